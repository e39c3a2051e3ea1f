/*
 * Wraps the IAccessible object of a window's client area, so tests can query it from another
 * process as a screen reader does. Each query builds a VT_I4 child VARIANT: 0 names the object
 * itself and 1 upward its children. Any returned BSTR is converted to UTF-8 and freed. The queries
 * call through object_, so they need found() to be true.
 */
#include "accessible_reader.h"

namespace {

VARIANT Child(long child) {
  VARIANT id;
  VariantInit(&id);
  V_VT(&id) = VT_I4;
  V_I4(&id) = child;
  return id;
}

std::string Utf8Of(BSTR text) {
  if (text == nullptr) return "";
  // With -1 the length includes the terminating null, so the string is one too long until the null
  // is popped below; e.g. "BGM" gives length 4 and a 3-character result.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], length, nullptr, nullptr);
  utf8.pop_back();
  // The BSTR returned by the get_acc calls belongs to the caller and is freed here, so each string
  // must pass through Utf8Of only once.
  SysFreeString(text);
  return utf8;
}

}  // namespace

Accessible::Accessible(HWND window) {
  // If this fails, object_ stays null, which found() reports.
  AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                             reinterpret_cast<void**>(&object_));
}

Accessible::~Accessible() {
  if (object_ != nullptr) object_->Release();
}

std::string Accessible::Name(long child) const {
  BSTR text = nullptr;
  object_->get_accName(Child(child), &text);
  return Utf8Of(text);
}

std::string Accessible::Description(long child) const {
  BSTR text = nullptr;
  object_->get_accDescription(Child(child), &text);
  return Utf8Of(text);
}

std::string Accessible::DefaultAction(long child) const {
  BSTR text = nullptr;
  object_->get_accDefaultAction(Child(child), &text);
  return Utf8Of(text);
}

long Accessible::Role(long child) const { return Number(&IAccessible::get_accRole, child); }
long Accessible::State(long child) const { return Number(&IAccessible::get_accState, child); }

long Accessible::ChildCount() const {
  long count = -1;
  object_->get_accChildCount(&count);
  return count;
}

RECT Accessible::Location(long child) const {
  long left = 0, top = 0, width = 0, height = 0;
  // accLocation returns a width and a height, which are turned into right and bottom. Any result
  // other than S_OK, including S_FALSE, yields a zeroed rectangle.
  if (object_->accLocation(&left, &top, &width, &height, Child(child)) != S_OK) return {};
  return {left, top, left + width, top + height};
}

HRESULT Accessible::DoDefaultAction(long child) const {
  return object_->accDoDefaultAction(Child(child));
}

long Accessible::Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*),
                        long child) const {
  VARIANT value;
  VariantInit(&value);
  // -1 signals a failed call or a result that is not an integer, for example a role given as a
  // string.
  if ((object_->*get)(Child(child), &value) != S_OK || V_VT(&value) != VT_I4) return -1;
  return V_I4(&value);
}
