// The gradient button's property store: any text loads, and what is saved
// loads back with the same values.
#include "fuzz_check.h"
#include "property_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = TextOf(data, size);
  const std::string saved = PropertyStore::Load(text).Save();
  FUZZ_CHECK(PropertyStore::Load(saved).Save() == saved);

  // The control's own keys with any values.
  const char* const names[] = {"Enabled", "Caption", "Font", "FirstRun", "FontColour", "Visible"};
  const std::string absent = "\x01 absent";
  PropertyStore store;
  std::size_t at = 0;
  std::string values[6];
  for (int i = 0; i < 6; ++i) {
    values[i] = NextPiece(text, at);
    store.WriteProperty(names[i], values[i], absent);
  }
  const PropertyStore loaded = PropertyStore::Load(store.Save());
  for (int i = 0; i < 6; ++i) FUZZ_CHECK(loaded.ReadProperty(names[i], absent) == values[i]);
  return 0;
}
