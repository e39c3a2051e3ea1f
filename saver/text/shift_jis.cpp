/*
 * Converts between code page 932 bytes and UTF-16, using a decode table of double-byte pairs and a
 * reverse table built from it on first use. Decoding walks the bytes, takes a second byte after
 * each lead byte and puts U+30FB wherever nothing is defined. Encoding looks each unit up in the
 * reverse table. The strict form gives up on the first unit without bytes; the lenient one writes
 * a question mark instead.
 */
#include "shift_jis.h"

#include <array>

#include "shift_jis_table.h"
#include "utf_text.h"

namespace {

constexpr char16_t NoCharacter = 0x30FB;  // "・", the system's stand-in

// The single bytes above 0x7F that mean something besides the half-width
// katakana 0xA1-0xDF: the system gives them code points of their own.
struct SingleByte {
  unsigned char byte;
  char16_t unit;
};
constexpr SingleByte ExtraSingleBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// Lead bytes 0x81-0x9F become 0-30 and 0xE0-0xFC become 31-59; only lead bytes may be passed.
int LeadIndex(unsigned char lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }
unsigned char LeadOfIndex(int index) {
  return static_cast<unsigned char>(index < 31 ? 0x81 + index : 0xE0 + index - 31);
}
// Trail bytes skip 0x7F: 0x7E gives 62, 0x80 gives 63 and 0xFC gives 187; anything outside
// 0x40-0xFC, or 0x7F itself, gives -1.
int TrailIndex(unsigned char trail) {
  if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return -1;
  return trail < 0x7F ? trail - 0x40 : trail - 0x41;
}
// Inverse of TrailIndex: index 63 jumps past 0x7F to 0x80.
unsigned char TrailOfIndex(int index) {
  return static_cast<unsigned char>(index < 0x3F ? 0x40 + index : 0x41 + index);
}

char16_t SingleByteUnit(unsigned char byte) {
  if (byte < 0x80) return byte;
  // Half-width katakana run in order from U+FF61, so 0xDF gives U+FF9F.
  if (byte >= 0xA1 && byte <= 0xDF) return static_cast<char16_t>(0xFF61 + byte - 0xA1);
  for (const SingleByte& extra : ExtraSingleBytes) {
    if (extra.byte == byte) return extra.unit;
  }
  return NoCharacter;
}

// Every UTF-16 unit to its bytes (high byte 0 for a single byte), 0 for
// none. Where several pairs mean one unit, the lowest outside the rows
// 0xED and 0xEE wins, as the system chooses.
using Encodings = std::array<std::uint16_t, 0x10000>;

Encodings MakeEncodingTable() {
  Encodings encoding = {};
  // Byte 0 is skipped because 0 marks an empty slot, and AppendUnit handles NUL itself. Single
  // bytes go in first, so no pair can take a unit they already encode.
  for (unsigned byte = 0x01; byte <= 0xFF; ++byte) {
    if (IsShiftJisLeadByte(static_cast<unsigned char>(byte))) continue;
    const char16_t unit = SingleByteUnit(static_cast<unsigned char>(byte));
    if (unit != NoCharacter) encoding[unit] = static_cast<std::uint16_t>(byte);
  }
  // Two passes: rows other than 0xED and 0xEE first, then those two. Each fills only empty slots,
  // so within a pass the lowest pair wins.
  for (const bool necSelectedRows : {false, true}) {
    for (int lead = 0; lead < ShiftJisTable::LeadCount; ++lead) {
      const unsigned char leadByte = LeadOfIndex(lead);
      if ((leadByte == 0xED || leadByte == 0xEE) != necSelectedRows) continue;
      for (int trail = 0; trail < ShiftJisTable::TrailCount; ++trail) {
        const char16_t unit = ShiftJisTable::DoubleByte[lead * ShiftJisTable::TrailCount + trail];
        if (unit != 0 && encoding[unit] == 0) {
          encoding[unit] = static_cast<std::uint16_t>(leadByte << 8 | TrailOfIndex(trail));
        }
      }
    }
  }
  return encoding;
}

const Encodings& EncodingTable() {
  // Built once, on first use: 65,536 entries of two bytes each.
  static const Encodings table = MakeEncodingTable();
  return table;
}

// The bytes of one unit, false when it has none.
bool AppendUnit(std::string& bytes, char16_t unit) {
  if (unit == 0) {
    bytes += '\0';
    return true;
  }
  const std::uint16_t code = EncodingTable()[unit];
  if (code == 0) return false;
  // A two-byte code is written lead byte first.
  if (code > 0xFF) bytes += static_cast<char>(code >> 8);
  bytes += static_cast<char>(code & 0xFF);
  return true;
}

}  // namespace

bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::u16string Utf16FromShiftJis(const std::string& bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (!IsShiftJisLeadByte(byte)) {
      text += SingleByteUnit(byte);
    } else if (at + 1 == bytes.size()) {
      text += NoCharacter;
    } else {
      // The lead byte takes the next byte even when it is not a valid trail; the pair then reads
      // as U+30FB.
      const int trail = TrailIndex(static_cast<unsigned char>(bytes[++at]));
      const char16_t unit =
          trail < 0 ? 0 : ShiftJisTable::DoubleByte[LeadIndex(byte) * ShiftJisTable::TrailCount + trail];
      text += unit != 0 ? unit : NoCharacter;
    }
  }
  return text;
}

std::string Utf8FromShiftJis(const std::string& bytes) {
  return Utf8FromUtf16(Utf16FromShiftJis(bytes));
}

std::optional<std::string> ShiftJisFromUtf16(const std::u16string& text) {
  std::string bytes;
  // At most two bytes per unit.
  bytes.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    // One unit without bytes fails the whole text.
    if (!AppendUnit(bytes, unit)) return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> ShiftJisFromUtf8(const std::string& utf8) {
  return ShiftJisFromUtf16(Utf16FromUtf8(utf8));
}

std::string ShiftJisOrQuestionMarks(const std::u16string& text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (AppendUnit(bytes, text[at])) continue;
    bytes += '?';
    // A surrogate pair is one character.
    if (text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < text.size() &&
        text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF) {
      ++at;
    }
  }
  return bytes;
}
