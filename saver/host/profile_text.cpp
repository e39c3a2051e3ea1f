/*
 * Turns raw profile-file bytes into UTF-16 text, splits it into lines and finds the first matching
 * section and key. Decode records the file's encoding so that Encode writes a changed file back
 * the same way. ReadProfileValue copies the found value as a 256-unit buffer would hold it.
 * WriteProfileValue uses the line positions from LinesOf to splice new text into the decoded file
 * before encoding it again.
 */
#include "profile_text.h"

#include <vector>

#include "shift_jis.h"
#include "utf_text.h"

namespace {

enum class Encoding { ShiftJis, Utf8, Utf16Le, Utf16Be };

struct FileText {
  Encoding encoding = Encoding::ShiftJis;
  std::u16string text;
};

const char Utf8Mark[] = "\xEF\xBB\xBF";
// One unit of the 256 goes to the terminating NUL, so at most 255 remain for a value.
constexpr std::size_t BufferSize = 256;

FileText Decode(const std::string& bytes) {
  FileText file;
  // A mark decides the encoding and is dropped from the text; Encode puts the same mark back in
  // front.
  if (bytes.compare(0, 3, Utf8Mark) == 0) {
    file.encoding = Encoding::Utf8;
    file.text = Utf16FromUtf8(bytes.substr(3));
    return file;
  }
  const bool little = bytes.compare(0, 2, "\xFF\xFE") == 0;
  const bool big = bytes.compare(0, 2, "\xFE\xFF") == 0;
  if (!little && !big) {
    file.text = Utf16FromShiftJis(bytes);
    return file;
  }
  file.encoding = little ? Encoding::Utf16Le : Encoding::Utf16Be;
  // Each unit takes two bytes after the two-byte mark, and an odd last byte is not read. In
  // little-endian order, bytes 0x41 0x00 give 0x0041.
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    file.text += static_cast<char16_t>(little ? (second << 8 | first) : (first << 8 | second));
  }
  return file;
}

std::string Encode(const FileText& file) {
  switch (file.encoding) {
    case Encoding::Utf8:
      return Utf8Mark + Utf8FromUtf16(file.text);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      const bool little = file.encoding == Encoding::Utf16Le;
      std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
      for (const char16_t unit : file.text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += little ? low : high;
        bytes += little ? high : low;
      }
      return bytes;
    }
    case Encoding::ShiftJis:
      break;
  }
  return ShiftJisOrQuestionMarks(file.text);
}

bool IsBlank(char16_t ch) { return (ch >= 0x09 && ch <= 0x0D) || ch == 0x1A || ch == 0x20; }

char16_t FoldCase(char16_t ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char16_t>(ch - 32) : ch; }

bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

// The text up to its first NUL: names and values are C strings to the system.
std::u16string UpToNul(const std::u16string& text) { return text.substr(0, text.find(u'\0')); }

std::u16string Trimmed(const std::u16string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// One line of the file: where it starts, where its text ends (blanks
// included) and where its line end (CR and LF) ends.
struct Line {
  std::size_t start;
  std::size_t textEnd;
  std::size_t end;
};

std::vector<Line> LinesOf(const std::u16string& text) {
  std::vector<Line> lines;
  // A run of several CR and LF counts as one line end, so blank lines do not become entries of
  // their own. For example, "a\r\n\r\nb" yields two lines, the first with textEnd 1 and end 5.
  for (std::size_t at = 0; at < text.size();) {
    Line line{at, at, at};
    while (line.textEnd < text.size() && text[line.textEnd] != '\r' && text[line.textEnd] != '\n') {
      ++line.textEnd;
    }
    line.end = line.textEnd;
    while (line.end < text.size() && (text[line.end] == '\r' || text[line.end] == '\n')) ++line.end;
    lines.push_back(line);
    at = line.end;
  }
  return lines;
}

// Where a key was found: the line, its name as written and its value, if
// the line has an "=".
struct KeyLine {
  std::size_t line;
  std::u16string name;
  std::optional<std::u16string> value;
};

// The first section named `section` and the first key named `key` in it.
struct Lookup {
  bool sectionFound = false;
  std::size_t lastLineOfSection = 0;  // the header or the last line with text
  std::optional<KeyLine> key;
};

Lookup Find(const std::u16string& text, const std::vector<Line>& lines,
            const std::u16string& section, const std::u16string& key) {
  Lookup found;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u16string content =
        Trimmed(text.substr(lines[i].start, lines[i].textEnd - lines[i].start));
    if (content.empty()) continue;
    // A "[" line with no "]" is not a header and falls through to be read as a key line.
    if (content[0] == '[') {
      const std::size_t close = content.rfind(u']');
      if (close != std::u16string::npos) {
        // A later header after the matching section ends the search, so only the first matching
        // section is read and later duplicates are ignored.
        if (found.sectionFound) return found;
        inSection = SameName(UpToNul(content.substr(1, close - 1)), section);
        if (inSection) {
          found.sectionFound = true;
          found.lastLineOfSection = i;
        }
        continue;
      }
    }
    if (!inSection) continue;
    // Every non-blank line of the section moves the insertion point that WriteProfileValue uses,
    // whether or not the key has already been found.
    found.lastLineOfSection = i;
    if (found.key) continue;
    const std::size_t equals = content.find(u'=');
    const std::u16string name = UpToNul(Trimmed(content.substr(0, equals)));
    if (!SameName(name, key)) continue;
    KeyLine line{i, name, std::nullopt};
    // A line that names the key but has no "=" gives a key without a value. It reads as empty, and
    // a write rewrites that line whole.
    if (equals != std::u16string::npos) line.value = UpToNul(Trimmed(content.substr(equals + 1)));
    found.key = line;
  }
  return found;
}

// What the wide call copies into a buffer of 256 characters: one pair of
// surrounding quotes removed when the closing one fits.
std::u16string CopyEntry(const std::u16string& value) {
  std::u16string from = value;
  bool quoted = false;
  // A value needs at least two characters with the same quote at both ends; a lone quote stays.
  if (!from.empty() && (from[0] == '\'' || from[0] == '"') && from.size() > 1 &&
      from.back() == from[0]) {
    quoted = true;
    from.erase(0, 1);
  }
  std::u16string copy = from.substr(0, BufferSize - 1);
  // For example, "abc" with its quotes becomes from = abc" and copy = abc" (four units, within
  // 255). The closing quote is then popped, leaving abc.
  if (quoted && BufferSize >= from.size() && !copy.empty()) copy.pop_back();
  return copy;
}

// Whole characters of `bytes` (code page 932) that fit in `limit` bytes.
std::string CutToWholeCharacters(const std::string& bytes, std::size_t limit) {
  std::size_t end = 0;
  while (end < bytes.size()) {
    // A lead byte counts as two bytes, so a double-byte character that would straddle the limit is
    // dropped rather than split.
    const std::size_t length = IsShiftJisLeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
    if (end + length > limit) break;
    end += length;
  }
  return bytes.substr(0, end);
}

}  // namespace

std::string ReadProfileValue(const std::string& fileBytes, const std::string& section,
                             const std::string& key) {
  const FileText file = Decode(fileBytes);
  const std::vector<Line> lines = LinesOf(file.text);
  // Section and key are trimmed here because Find compares them with trimmed names from the file.
  const Lookup found = Find(file.text, lines, Trimmed(Utf16FromShiftJis(section)),
                            Trimmed(Utf16FromShiftJis(key)));
  if (!found.key || !found.key->value) return std::string();
  const std::u16string copy = CopyEntry(*found.key->value);
  // The copy of up to 255 units is cut again in bytes, since a double-byte character takes two of
  // the 255 bytes.
  return CutToWholeCharacters(ShiftJisOrQuestionMarks(copy), BufferSize - 1);
}

std::optional<std::string> WriteProfileValue(const std::string& fileBytes,
                                             const std::string& section, const std::string& key,
                                             const std::string& value) {
  FileText file = Decode(fileBytes);
  const std::vector<Line> lines = LinesOf(file.text);
  const std::u16string sectionName = Trimmed(Utf16FromShiftJis(section));
  const std::u16string keyName = Utf16FromShiftJis(key);
  std::u16string newValue = Utf16FromShiftJis(value);
  // Only leading blanks are dropped; trailing blanks of the value are stored as given.
  std::size_t blanks = 0;
  while (blanks < newValue.size() && IsBlank(newValue[blanks])) ++blanks;
  newValue.erase(0, blanks);

  const Lookup found = Find(file.text, lines, sectionName, Trimmed(keyName));
  if (found.key) {
    if (found.key->value == newValue) return std::nullopt;
    const Line& line = lines[found.key->line];
    // The line's whole text, leading blanks included, becomes the name as written in the file,
    // then "=", then the new value; the line end stays.
    file.text.replace(line.start, line.textEnd - line.start, found.key->name + u"=" + newValue);
    return Encode(file);
  }
  // keyName is not trimmed here, so a new line carries the key exactly as it was passed.
  const std::u16string keyLine = keyName + u"=" + newValue + u"\r\n";
  if (found.sectionFound) {
    const Line& last = lines[found.lastLineOfSection];
    std::u16string insert = keyLine;
    // A last line that ends the file without CR or LF gets one first, so the new key starts on its
    // own line.
    if (last.textEnd == last.end) insert = u"\r\n" + insert;
    // After the last line's own line end: its first CR LF, CR or LF.
    std::size_t at = last.textEnd;
    if (at < last.end && file.text[at] == '\r') ++at;
    // For example, in "[S]\r\na=1\r\n\r\n[T]" the last line is "a=1". The new key goes right after
    // its first CR LF, ahead of the blank line before [T].
    if (at < last.end && file.text[at] == '\n') ++at;
    file.text.insert(at, insert);
    return Encode(file);
  }
  if (!file.text.empty() && file.text.back() != '\r' && file.text.back() != '\n') {
    file.text += u"\r\n";
  }
  file.text += u"[" + sectionName + u"]\r\n" + keyLine;
  return Encode(file);
}
