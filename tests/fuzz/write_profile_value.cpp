// Any settings file, then one value written into it: reading never fails,
// and the value written is the value read back.
#include "fuzz_check.h"
#include "profile_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = TextOf(data, size);
  std::size_t at = 0;
  const std::string key = NextPiece(text, at);
  const std::string value = NextPiece(text, at);
  const std::string file = text.substr(at);

  const std::string before = ReadProfileValue(file, "Section", key);
  FUZZ_CHECK(before.size() <= 255);
  const std::optional<std::string> after = WriteProfileValue(file, "Section", key, value);
  const std::string read = ReadProfileValue(after.value_or(file), "Section", key);

  // Only a plain value reads back as it was: no blanks around it, no quotes,
  // no line end, within the read buffer, a key that can be found again.
  bool plain = !key.empty() && value.size() < 128 && key.size() < 64;
  for (const char ch : key + value) {
    const auto byte = static_cast<unsigned char>(ch);
    plain = plain && byte >= 0x21 && byte < 0x7F && ch != '=' && ch != '[' && ch != ']' &&
            ch != '"' && ch != '\'';
  }
  if (plain) FUZZ_CHECK(read == value);
  return 0;
}
