// What every fuzz target shares: the input as text, and a check that stops
// the run with the failed condition named.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                      \
  do {                                                             \
    if (!(condition)) {                                            \
      std::fprintf(stderr, "check failed: %s\n", #condition);      \
      std::abort();                                                \
    }                                                              \
  } while (0)

inline std::string TextOf(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The input cut into pieces at each `separator` byte.
inline std::string NextPiece(const std::string& text, std::size_t& at, char separator = '\0') {
  const std::size_t end = std::min(text.find(separator, at), text.size());
  std::string piece = text.substr(at, end - at);
  at = end < text.size() ? end + 1 : end;
  return piece;
}
