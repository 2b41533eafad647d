#include "console.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>

char line_end = 0;

namespace {

// errno of the first failed read and write; later calls may overwrite it.
int read_errno = 0;
int write_errno = 0;

void keep_errno(const std::ios& stream, int& kept) {
  if (kept == 0 && stream.bad()) {
    kept = errno != 0 ? errno : EIO;
  }
}

void note_errors() {
  keep_errno(std::cin, read_errno);
  keep_errno(std::cout, write_errno);
}

int report(int kept, const char* what) {
  if (kept == 0) {
    return 0;
  }
  std::cerr << "travel_consumers: " << what << ": " << std::strerror(kept)
            << '\n';
  return 1;
}

// Takes the character after the answer, then the rest of its line, so that
// nothing an answer leaves over reaches the next question.
void finish_answer() {
  if (std::cin.get(line_end) && line_end != '\n') {
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  note_errors();
}

// std::streambuf shows its get area only to derived classes; a member
// pointer taken through one reaches the buffer of std::cin as well.  What
// the buffer already holds is scanned in place; refilling it is left to
// std::cin, which turns a failed read into its state.
class get_area : std::streambuf {
 public:
  static const char* next() { return (buffer().*&get_area::gptr)(); }
  static const char* end() { return (buffer().*&get_area::egptr)(); }
  // gbump takes an int, so a longer stretch is taken in int-sized steps.
  static void take(const char* upto) {
    constexpr std::ptrdiff_t most = std::numeric_limits<int>::max();
    for (std::ptrdiff_t left = upto - next(); left > 0; left -= most) {
      (buffer().*&get_area::gbump)(static_cast<int>(left < most ? left : most));
    }
  }

 private:
  static std::streambuf& buffer() { return *std::cin.rdbuf(); }
};

int look() {
  const char* next = get_area::next();
  if (next != get_area::end()) {
    return static_cast<unsigned char>(*next);
  }
  return std::cin.peek();
}

void take() {
  const char* next = get_area::next();
  if (next != get_area::end()) {
    get_area::take(next + 1);
  } else {
    std::cin.ignore();
  }
}

bool is_space(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

// Runs of empty lines, the common case, are passed over a word at a time.
const char* skip_line_ends(const char* next, const char* end) {
  constexpr std::uint64_t all_line_ends = 0x0a0a0a0a0a0a0a0aULL;
  std::uint64_t word = 0;
  while (end - next >= 8 &&
         (std::memcpy(&word, next, 8), word == all_line_ends)) {
    next += 8;
  }
  return next;
}

// Blank lines before a number are passed over a buffer at a time.
void skip_blanks() {
  while (is_space(look())) {
    const char* next = get_area::next();
    const char* end = get_area::end();
    next = skip_line_ends(next, end);
    while (next != end && is_space(static_cast<unsigned char>(*next))) {
      next = skip_line_ends(next + 1, end);
    }
    if (next == get_area::next()) {
      take();  // a buffer with no get area of its own
    } else {
      get_area::take(next);
    }
  }
}

// Enough significant digits to round any decimal to the nearest float;
// a digit dropped after them only tips a tie, which a sticky 1 preserves.
constexpr int kept_digits = 120;
constexpr long long exponent_cap = 1'000'000'000;

// A decimal number as [-]digits e scale, short enough for any input.
struct decimal {
  char text[kept_digits + 32];
  int length;
  int digits;
  long long scale;
  bool negative;
  bool seen_digit;
  bool lost_nonzero;
};

void add_digit(decimal& d, int c, bool fraction) {
  d.seen_digit = true;
  if (d.digits == 0 && c == '0') {
    d.scale -= fraction ? 1 : 0;
  } else if (d.digits < kept_digits) {
    d.text[d.length++] = static_cast<char>(c);
    ++d.digits;
    d.scale -= fraction ? 1 : 0;
  } else {
    d.scale += fraction ? 0 : 1;
    d.lost_nonzero = d.lost_nonzero || c != '0';
  }
}

void take_digits(decimal& d, bool fraction) {
  for (int c = look(); is_digit(c); c = look()) {
    add_digit(d, c, fraction);
    take();
  }
}

// An 'e' with no digits after it is not part of the number.
long long take_exponent() {
  take();
  bool negative = false;
  if (look() == '+' || look() == '-') {
    negative = look() == '-';
    take();
  }
  long long exponent = 0;
  for (int c = look(); is_digit(c); c = look()) {
    exponent = exponent < exponent_cap ? exponent * 10 + (c - '0') : exponent;
    take();
  }
  return negative ? -exponent : exponent;
}

bool convert(decimal& d, float& value) {
  const float zero = d.negative ? -0.0F : 0.0F;
  if (d.digits == 0) {
    value = zero;
    return true;
  }
  if (d.lost_nonzero) {
    d.text[d.length++] = '1';
    --d.scale;
  }
  d.text[d.length++] = 'e';
  char* const end = d.text + sizeof d.text;
  const auto written = std::to_chars(d.text + d.length, end, d.scale);
  float result = 0.0F;
  const auto read = std::from_chars(d.text, written.ptr, result);
  if (read.ec == std::errc::result_out_of_range) {
    if (d.scale + d.digits > 0) {
      return false;  // beyond the largest float
    }
    result = zero;
  }
  value = result;
  return true;
}

// The longest prefix of the form [sign] digits [. digits] [e [sign] digits].
bool read_number(float& value) {
  decimal d{};
  if (look() == '+' || look() == '-') {
    d.negative = look() == '-';
    take();
  }
  if (d.negative) {
    d.text[d.length++] = '-';
  }
  take_digits(d, false);
  if (look() == '.') {
    take();
    take_digits(d, true);
  }
  if (!d.seen_digit) {
    return false;
  }
  if (look() == 'e' || look() == 'E') {
    const long long exponent = take_exponent();
    d.scale += exponent;
  }
  return convert(d, value);
}

}  // namespace

void ask_text(const char* prompt, char* field, std::streamsize count) {
  std::cout << prompt;
  std::cin.get(field, count);
  if (std::cin.rdstate() == std::ios::failbit) {
    std::cin.clear();  // an empty line is an answer too
  }
  finish_answer();
}

void ask_number(const char* prompt, float& field) {
  std::cout << prompt;
  const std::istream::sentry ready(std::cin, true);
  if (ready) {
    skip_blanks();
    if (!read_number(field) && std::cin.eof()) {
      std::cin.setstate(std::ios::failbit);
    }
  }
  finish_answer();
}

void show_line(const char* label, const char* value) {
  std::cout << label << value << std::endl;
  note_errors();
}

void show_line(const char* label, float value) {
  std::cout << label << value << std::endl;
  note_errors();
}

int exit_status() {
  note_errors();
  const int unread = report(read_errno, "read error");
  const int unwritten = report(write_errno, "write error");
  return unread | unwritten;
}
