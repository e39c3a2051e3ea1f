/*
 * Keeps named text properties as pairs in insertion order, searched one by one, and turns them
 * into and out of name=value lines. WriteProperty drops any value equal to its default, so a saved
 * store holds only values that differ. Helpers read and write integers, 16-bit booleans and fonts
 * through the store, and a font travels as one semicolon-separated text.
 */
#include "property_store.h"

#include <algorithm>
#include <locale>
#include <sstream>

bool operator==(const FontObject& a, const FontObject& b) {
  return a.FaceName == b.FaceName && a.Size == b.Size && a.Weight == b.Weight &&
         a.Italic == b.Italic && a.Underline == b.Underline && a.Strikethrough == b.Strikethrough &&
         a.Charset == b.Charset;
}

namespace {

// The whole text must read as a single positive number in the classic locale, so the decimal point
// is always '.'; trailing characters, zero and negative sizes all fail.
std::optional<double> SizeFromText(const std::string& text) {
  std::istringstream input(text);
  input.imbue(std::locale::classic());
  double size = 0;
  if (!(input >> size) || !input.eof() || size <= 0) return std::nullopt;
  return size;
}

std::string SizeToText(double size, int digits) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text.precision(digits);
  text << size;
  return text.str();
}

// Fifteen digits where they read back as the same size (9, 10.5), all
// seventeen a double may need otherwise, so a stored size never drifts.
std::string SizeToText(double size) {
  const std::string shortText = SizeToText(size, 15);
  return SizeFromText(shortText) == size ? shortText : SizeToText(size, 17);
}

// Backslash, newline and carriage return become two-character escapes so that each value stays on
// one line of Save's output: a value holding a line break is saved with a backslash followed by n
// in its place.
std::string EscapeValue(const std::string& value) {
  std::string escaped;
  for (char ch : value) {
    if (ch == '\\') {
      escaped += "\\\\";
    } else if (ch == '\n') {
      escaped += "\\n";
    } else if (ch == '\r') {
      escaped += "\\r";
    } else {
      escaped += ch;
    }
  }
  return escaped;
}

std::string UnescapeValue(const std::string& escaped) {
  std::string value;
  for (size_t i = 0; i < escaped.size(); ++i) {
    // A backslash as the last character has nothing to escape and is kept as it is; any other
    // escaped character stands for itself.
    if (escaped[i] != '\\' || i + 1 == escaped.size()) {
      value += escaped[i];
      continue;
    }
    const char next = escaped[++i];
    value += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return value;
}

}  // namespace

// The field order must match the indices FontFromText reads. The face name comes last, so a
// semicolon inside it needs no escape, as in 9;400;0;0;0;0;Arial.
std::string FontToText(const FontObject& font) {
  return SizeToText(font.Size) + ";" + std::to_string(font.Weight) + ";" +
         (font.Italic ? "1" : "0") + ";" + (font.Underline ? "1" : "0") + ";" +
         (font.Strikethrough ? "1" : "0") + ";" + std::to_string(font.Charset) + ";" +
         font.FaceName;
}

std::optional<FontObject> FontFromText(const std::string& text) {
  // Six numbers, then the face name, which may itself hold any character.
  std::vector<std::string> fields;
  size_t start = 0;
  // Exactly six semicolons are consumed; with fewer the text fails, and everything after the sixth
  // is the face name.
  while (fields.size() < 6) {
    const size_t end = text.find(';', start);
    if (end == std::string::npos) return std::nullopt;
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  FontObject font;
  font.FaceName = text.substr(start);
  const std::optional<double> size = SizeFromText(fields[0]);
  const std::optional<std::int64_t> weight = ParseInteger(fields[1]);
  const std::optional<std::int64_t> charset = ParseInteger(fields[5]);
  // Weight must lie in 0..1000 and charset in 0..255, each checked before its narrowing cast
  // below.
  if (!size || !weight || *weight < 0 || *weight > 1000 || !charset || *charset < 0 ||
      *charset > 255) {
    return std::nullopt;
  }
  bool* flags[] = {&font.Italic, &font.Underline, &font.Strikethrough};
  for (int i = 0; i < 3; ++i) {
    const std::string& flag = fields[2 + i];
    // Each flag must be exactly 0 or 1; anything else, even 2, rejects the whole font.
    if (flag != "0" && flag != "1") return std::nullopt;
    *flags[i] = flag == "1";
  }
  font.Size = *size;
  font.Weight = static_cast<int>(*weight);
  font.Charset = static_cast<int>(*charset);
  return font;
}

std::string PropertyStore::ReadProperty(const std::string& name,
                                        const std::string& defaultText) const {
  for (const auto& value : values_) {
    if (value.first == name) return value.second;
  }
  return defaultText;
}

void PropertyStore::WriteProperty(const std::string& name, const std::string& valueText,
                                  const std::string& defaultText) {
  auto found = std::find_if(values_.begin(), values_.end(),
                            [&](const auto& value) { return value.first == name; });
  // A value equal to its default is removed instead of stored. An existing entry is updated in
  // place and keeps its position.
  if (valueText == defaultText) {
    if (found != values_.end()) values_.erase(found);
  } else if (found != values_.end()) {
    found->second = valueText;
  } else {
    values_.emplace_back(name, valueText);
  }
}

bool PropertyStore::Contains(const std::string& name) const {
  return std::any_of(values_.begin(), values_.end(),
                     [&](const auto& value) { return value.first == name; });
}

std::string PropertyStore::Save() const {
  std::string text;
  // Values are escaped but names are not, and Load splits at the first '=', so a name holding '='
  // or a line break does not read back.
  for (const auto& value : values_) text += value.first + "=" + EscapeValue(value.second) + "\n";
  return text;
}

PropertyStore PropertyStore::Load(const std::string& text) {
  PropertyStore store;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    const std::string name = line.substr(0, equals);
    const std::string value = UnescapeValue(line.substr(equals + 1));
    auto found = std::find_if(store.values_.begin(), store.values_.end(),
                              [&](const auto& entry) { return entry.first == name; });
    // A repeated name overwrites the earlier value but keeps the earlier position.
    if (found != store.values_.end()) {
      found->second = value;
    } else {
      store.values_.emplace_back(name, value);
    }
  }
  return store;
}

std::optional<std::int64_t> ParseInteger(const std::string& text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  // At most 18 digits may follow the sign, so value * 10 cannot overflow int64. An empty text or a
  // bare sign fails.
  if (i == text.size() || text.size() - i > 18) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

std::optional<std::int64_t> ReadInteger(const PropertyStore& store, const std::string& name,
                                        const std::string& defaultText, std::int64_t lowest,
                                        std::int64_t highest) {
  const std::optional<std::int64_t> value = ParseInteger(store.ReadProperty(name, defaultText));
  if (!value || *value < lowest || *value > highest) return std::nullopt;
  return value;
}

std::optional<std::int16_t> ReadBoolean(const PropertyStore& store, const std::string& name,
                                        bool defaultValue) {
  const std::optional<std::int64_t> value =
      ReadInteger(store, name, defaultValue ? "-1" : "0", -32768, 32767);
  if (!value) return std::nullopt;
  return static_cast<std::int16_t>(*value != 0 ? -1 : 0);
}

std::optional<FontRef> ReadFont(const PropertyStore& store, const std::string& name,
                                const FontRef& defaultFont) {
  // An absent property gives the default reference itself, shared. A present one that does not
  // parse gives nullopt, and otherwise the result is a new object.
  if (!store.Contains(name)) return defaultFont;
  const std::optional<FontObject> font = FontFromText(store.ReadProperty(name, ""));
  if (!font) return std::nullopt;
  return std::make_shared<FontObject>(*font);
}

void WriteInteger(PropertyStore& store, const std::string& name, std::int64_t value,
                  const std::string& defaultText) {
  const std::optional<std::int64_t> defaultValue = ParseInteger(defaultText);
  const std::string text = std::to_string(value);
  // When the value equals the parsed default, passing its own text as the default removes the
  // entry. Otherwise the empty default never matches a number's text, so the value is stored: with
  // default "0", value 0 is removed and value 5 stores "5".
  store.WriteProperty(name, text, defaultValue && *defaultValue == value ? text : "");
}

void WriteBoolean(PropertyStore& store, const std::string& name, bool value, bool defaultValue) {
  const std::string text = value ? "-1" : "0";
  store.WriteProperty(name, text, value == defaultValue ? text : "");
}

void WriteFont(PropertyStore& store, const std::string& name, const FontRef& font,
               const FontRef& defaultFont) {
  // Fonts match when they are the same object or, when both are set, have equal fields. A null
  // font is treated like the default, and its entry is removed.
  const bool same = font == defaultFont || (font && defaultFont && *font == *defaultFont);
  if (!font || same) {
    store.WriteProperty(name, "", "");  // left out
    return;
  }
  store.WriteProperty(name, FontToText(*font), defaultFont ? FontToText(*defaultFont) : "");
}
