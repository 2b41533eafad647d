#include "visible_form.h"

#include <cstring>

#include "utf8.h"

namespace {

// A lone byte from 80 to 9F is the C1 character of its value to a
// terminal that takes bytes for characters; one above that is drawn.
char32_t as_a_terminal_takes_it(char32_t c) {
  return is_escaped_byte(c) ? c - escaped_byte : c;
}

char* caret_form(char32_t control, char* out) {
  *out++ = '^';
  *out++ = control == 0x7fU ? '?' : static_cast<char>(control + 0x40U);
  return out;
}

}  // namespace

std::size_t visible_form(const char* text, std::size_t size, char* out) {
  char* const start = out;
  for (std::size_t at = 0; at < size;) {
    char32_t c = 0;
    const std::size_t used = decode(text + at, size - at, c);
    c = as_a_terminal_takes_it(c);
    if ((c < 0x20U && c != '\t') || c == 0x7fU) {
      out = caret_form(c, out);
    } else if (c >= 0x80U && c < 0xa0U) {
      *out++ = 'M';
      *out++ = '-';
      out = caret_form(c - 0x80U, out);
    } else {
      std::memcpy(out, text + at, used);
      out += used;
    }
    at += used;
  }
  return static_cast<std::size_t>(out - start);
}
