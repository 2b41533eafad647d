// What UTF-8 says about a byte, once for every place that must not split
// a character (the cut of an over-long answer, the console's output) or
// that takes text character by character (the line editor, what a
// terminal is shown).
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

// A byte that is not part of a well-formed character stands for itself
// as U+DC80 to U+DCFF (the bytes 80 to FF), so that any bytes decode to
// characters and encode back to the same bytes.
constexpr char32_t escaped_byte = 0xdc00;

inline bool is_escaped_byte(char32_t c) {
  return c >= escaped_byte + 0x80 && c <= escaped_byte + 0xff;
}

// Well-formed is as Unicode has it: no overlong form, no surrogate,
// nothing past U+10FFFF; so the second byte's range is narrower after
// E0, ED, F0 and F4.
inline bool second_byte_fits(unsigned char lead, char second) {
  const auto next = static_cast<unsigned char>(second);
  const unsigned low = lead == 0xe0U ? 0xa0U : lead == 0xf0U ? 0x90U : 0x80U;
  const unsigned high = lead == 0xedU ? 0x9fU : lead == 0xf4U ? 0x8fU : 0xbfU;
  return next >= low && next <= high;
}

// The character at the start of bytes (size > 0) into c: how many bytes
// it takes, or 0 where they are the start of a well-formed character
// that needs more of them.
inline std::size_t decode_start(const char* bytes, std::size_t size,
                                char32_t& c) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = announced(bytes[0]) + 1;
  if (length == 1) {
    c = lead < 0x80U ? lead : escaped_byte + lead;
    return 1;
  }
  char32_t value = lead & (0x7fU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i == size) {
      return 0;
    }
    if (i == 1 ? !second_byte_fits(lead, bytes[i])
               : !is_continuation(bytes[i])) {
      c = escaped_byte + lead;
      return 1;
    }
    value = value << 6U | (static_cast<unsigned char>(bytes[i]) & 0x3fU);
  }
  c = value;
  return length;
}

// As decode_start, for text that is all there is: a character that its
// end cuts short is bytes of their own.
inline std::size_t decode(const char* text, std::size_t size, char32_t& c) {
  const std::size_t used = decode_start(text, size, c);
  if (used == 0) {
    c = escaped_byte + static_cast<unsigned char>(text[0]);
    return 1;
  }
  return used;
}

inline std::size_t encoded_size(char32_t c) {
  return c < 0x80U || is_escaped_byte(c) ? 1
         : c < 0x800U                    ? 2
         : c < 0x10000U                  ? 3
                                         : 4;
}

// Writes the bytes of c to out, which has room for four: how many.
inline std::size_t encode(char32_t c, char* out) {
  const std::size_t size = encoded_size(c);
  if (is_escaped_byte(c)) {
    out[0] = static_cast<char>(c - escaped_byte);
    return 1;
  }
  constexpr unsigned char leads[] = {0, 0, 0xc0, 0xe0, 0xf0};
  for (std::size_t i = size - 1; i > 0; --i) {
    out[i] = static_cast<char>(0x80U | (c & 0x3fU));
    c >>= 6U;
  }
  out[0] = static_cast<char>(leads[size] | c);
  return size;
}

#endif
