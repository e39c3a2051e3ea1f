/*
 * Serves screen readers for a control drawn inside one window. On a get-object request for the
 * client area, it wraps the system's standard accessible object in one that answers name, role,
 * state, description, default action, focus, location and child count from the control, and passes
 * every other call to the standard object. The control is looked up through the caller's
 * `controlOf` on every call and never held. The oleacc functions and the string allocator are
 * found at run time, and when one is missing the request goes unanswered. The Notify functions
 * raise the matching WinEvents so that clients read a part again.
 */
#include "accessible_object.h"

#include <oleacc.h>

#include "library_function.h"
#include "text.h"

namespace {

// oleacc is loaded when a screen reader first asks, not with the program:
// no start of the saver, in any mode, pays for it.
struct Oleacc {
  // AnswerGetObject declines the request when either of these is null.
  decltype(&CreateStdAccessibleObject) CreateStandardObject = nullptr;
  decltype(&LresultFromObject) ReferenceFromObject = nullptr;
};

// This is a function-local static, so the lookup runs on the first request only and is not retried
// if it found nothing.
const Oleacc& LoadOleacc() {
  static const Oleacc functions = {
      LibraryFunction<decltype(&CreateStdAccessibleObject)>(L"oleacc.dll",
                                                            "CreateStdAccessibleObject"),
      LibraryFunction<decltype(&LresultFromObject)>(L"oleacc.dll", "LresultFromObject")};
  return functions;
}

// BSTRs come from the automation library, which oleacc loads with itself;
// it is reached through that load rather than linked by the saver.
BSTR AllocateText(const std::string& utf8) {
  using Allocate = BSTR(WINAPI*)(const OLECHAR*, UINT);
  // Looked up once. GetModuleHandleW only finds a module that is already loaded; it does not load
  // one.
  static const auto allocate = reinterpret_cast<Allocate>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"oleaut32.dll"), "SysAllocStringLen")));
  // Without the allocator no text can be returned, and ReturnText then reports E_OUTOFMEMORY.
  if (allocate == nullptr) return nullptr;
  const std::wstring wide = WideFromUtf8(utf8);
  return allocate(wide.c_str(), static_cast<UINT>(wide.size()));
}

HRESULT ReturnText(const std::string& utf8, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  // An empty fact answers S_FALSE with a null string instead of allocating an empty BSTR.
  if (utf8.empty()) return S_FALSE;
  *out = AllocateText(utf8);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnNumber(long value, VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  V_VT(out) = VT_I4;
  V_I4(out) = value;
  return S_OK;
}

// The standard object around the control's window, with the control's own
// facts laid over it. Every call looks the control up again through the
// window, so that an object kept after the window went fails cleanly.
class AccessibleObject final : public IAccessible {
 public:
  // Takes over the one reference to `standard` that its creator obtained; the destructor gives it
  // back.
  AccessibleObject(HWND window, AccessibleControlOf controlOf, IAccessible* standard)
      : window_(window), controlOf_(controlOf), standard_(standard) {}
  ~AccessibleObject() { standard_->Release(); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // All three interfaces return the same pointer, since IAccessible derives from IDispatch,
    // which derives from IUnknown.
    if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
        IsEqualIID(iid, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    // The last Release deletes the object, and its destructor in turn releases the standard
    // object.
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch: the standard object's.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, badArgument);
  }

  // IAccessible: the control's own facts.
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    AccessibleControl* control = Control();
    if (control == nullptr) return CO_E_OBJNOTCONNECTED;
    // A control without parts keeps the standard object's count, so its child windows still show.
    if (control->PartCount() == 0) return standard_->get_accChildCount(count);
    if (count == nullptr) return E_POINTER;
    *count = control->PartCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    // Only numbered parts are answered here; self and child windows stay with the standard object.
    if (!IsOwnPart(child)) return standard_->get_accChild(child, object);
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    return S_FALSE;  // a part is a simple element of this object
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return TextFact(child, name, &AccessibleFacts::Name, &IAccessible::get_accName);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return NumberFact(child, role, &AccessibleFacts::Role, &IAccessible::get_accRole);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return NumberFact(child, state, &AccessibleFacts::State, &IAccessible::get_accState);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return TextFact(child, action, &AccessibleFacts::DefaultAction,
                    &IAccessible::get_accDefaultAction);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override {
    return TextFact(child, text, &AccessibleFacts::Description, &IAccessible::get_accDescription);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    AccessibleControl* control = Control();
    if (control == nullptr) return CO_E_OBJNOTCONNECTED;
    // Self and the parts go to the control, self arriving as CHILDID_SELF and a part as its
    // number. A false result from the control becomes DISP_E_MEMBERNOTFOUND.
    if (!IsOwnPart(child) && !IsSelf(child)) return standard_->accDoDefaultAction(child);
    return control->DoDefaultAction(V_I4(&child)) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    AccessibleControl* control = Control();
    if (control == nullptr) return CO_E_OBJNOTCONNECTED;
    // A part is reported as focused only while this window has keyboard focus and the control has
    // parts. With focus elsewhere, the standard object answers.
    if (control->PartCount() == 0 || GetFocus() != window_) return standard_->get_accFocus(focus);
    return ReturnNumber(control->FocusedPart(), focus);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    if (!IsOwnPart(child)) return standard_->accLocation(left, top, width, height, child);
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    // The RECT's edges become a width and height: left 10 and right 90 give a width of 80.
    const RECT place = Control()->PartLocation(V_I4(&child));
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }

  // The rest: the standard object's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override {
    return standard_->get_accKeyboardShortcut(child, keys);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) override {
    return standard_->accHitTest(x, y, found);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // A destroyed window gives null before `controlOf_` is asked, so calls then fail with
  // CO_E_OBJNOTCONNECTED or fall to the standard object.
  AccessibleControl* Control() const { return IsWindow(window_) ? controlOf_(window_) : nullptr; }

  static bool IsSelf(const VARIANT& child) {
    return V_VT(&child) == VT_I4 && V_I4(&child) == CHILDID_SELF;
  }
  bool IsOwnPart(const VARIANT& child) const {
    AccessibleControl* control = Control();
    // Parts are numbered from 1 to PartCount. With three parts, ids 1, 2 and 3 are parts while 0,
    // 4 and any non-VT_I4 value are not.
    return control != nullptr && V_VT(&child) == VT_I4 && V_I4(&child) >= 1 &&
           V_I4(&child) <= control->PartCount();
  }

  using TextGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
  using NumberGetter = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, VARIANT*);

  // One fact of `child`: the control's, or the standard object's answer.
  HRESULT TextFact(VARIANT child, BSTR* out, std::string AccessibleFacts::*fact,
                   TextGetter standard) const {
    AccessibleFacts facts;
    // Child windows and a control that has gone get the standard object's answer, through the
    // matching getter.
    if (!Describe(child, facts)) return (standard_->*standard)(child, out);
    return ReturnText(facts.*fact, out);
  }
  HRESULT NumberFact(VARIANT child, VARIANT* out, long AccessibleFacts::*fact,
                     NumberGetter standard) const {
    AccessibleFacts facts;
    if (!Describe(child, facts)) return (standard_->*standard)(child, out);
    return ReturnNumber(facts.*fact, out);
  }

  // The control's facts of `child`; false when the standard object answers
  // (a child window, or a control that has gone).
  bool Describe(const VARIANT& child, AccessibleFacts& facts) const {
    AccessibleControl* control = Control();
    if (control == nullptr || (!IsSelf(child) && !IsOwnPart(child))) return false;
    // The standard object's own role and state go to the control as defaults, so it can keep them
    // or change them.
    AccessibleFacts standard;
    VARIANT self;
    V_VT(&self) = VT_I4;
    V_I4(&self) = CHILDID_SELF;
    VARIANT value;
    // `value` is read only when the call succeeded with a VT_I4; otherwise the default from
    // AccessibleFacts stays.
    if (standard_->get_accRole(self, &value) == S_OK && V_VT(&value) == VT_I4) {
      standard.Role = V_I4(&value);
    }
    if (standard_->get_accState(self, &value) == S_OK && V_VT(&value) == VT_I4) {
      standard.State = V_I4(&value);
    }
    // For self, V_I4 is CHILDID_SELF (0), so the control sees 0 for itself and 1 to PartCount for
    // its parts.
    facts = control->Describe(V_I4(&child), standard);
    return true;
  }

  // Starts at 1 for the reference that AnswerGetObject holds until it hands the object on.
  LONG references_ = 1;
  HWND window_;
  AccessibleControlOf controlOf_;
  IAccessible* standard_;
};

}  // namespace

LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleControlOf controlOf) {
  // Only the client object is answered, and only for a window whose control is found; returning 0
  // leaves the request to default handling.
  if (static_cast<LONG>(lParam) != OBJID_CLIENT || controlOf(window) == nullptr) return 0;
  const Oleacc& oleacc = LoadOleacc();
  if (oleacc.CreateStandardObject == nullptr || oleacc.ReferenceFromObject == nullptr) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(oleacc.CreateStandardObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))) {
    return 0;
  }
  auto* object = new AccessibleObject(window, controlOf, standard);
  // LresultFromObject takes its own reference for the client, and Release then drops the
  // creator's, so the client's becomes the only one.
  const LRESULT answer = oleacc.ReferenceFromObject(__uuidof(IAccessible), wParam, object);
  object->Release();
  // A negative result is a failure HRESULT and is turned into 0, as for an unanswered request.
  return answer < 0 ? 0 : answer;
}

void NotifyFocus(HWND window, long part) {
  // `part` goes out as the child id, so CHILDID_SELF names the control itself and 1 to PartCount
  // name its parts.
  NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, part);
}

void NotifyStateChange(HWND window, long part) {
  NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, part);
}

void NotifyNameChange(HWND window, long part) {
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, part);
}

void NotifyDescriptionChange(HWND window, long part) {
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, part);
}
