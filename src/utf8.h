// What UTF-8 says about a byte, once for every place that must not split
// a character: the cut of an over-long answer and the console's output.
#ifndef TRAVEL_CONSUMERS_UTF8_H
#define TRAVEL_CONSUMERS_UTF8_H

#include <cstddef>

inline bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xc0U) == 0x80U;
}

// How many continuation bytes a lead byte announces: C2 to DF one, E0 to
// EF two, F0 to F4 three; 0 for a byte that leads nothing (ASCII, a
// continuation byte, C0, C1, F5 to FF).
inline std::size_t announced(char c) {
  const auto lead = static_cast<unsigned char>(c);
  return lead >= 0xc2U && lead <= 0xdfU   ? 1
         : lead >= 0xe0U && lead <= 0xefU ? 2
         : lead >= 0xf0U && lead <= 0xf4U ? 3
                                          : 0;
}

// The length of text without a character that its end cuts short: a lead
// byte and fewer continuation bytes than it announces.  Bytes that are
// not UTF-8 are whole characters of their own.
inline std::size_t whole_characters(const char* text, std::size_t size) {
  std::size_t start = size;
  while (start > 0 && size - start < 3 && is_continuation(text[start - 1])) {
    --start;
  }
  return start > 0 && announced(text[start - 1]) > size - start ? start - 1
                                                                : size;
}

#endif
