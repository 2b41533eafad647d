#include "number_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>

namespace {

// Enough significant digits to round any decimal to the nearest float: a
// halfway point between two floats is an odd multiple of 2^-150 below
// 2^128, at most 113 significant digits, as (2^24 + 3) * 2^-150 has; a
// digit dropped after them only tips a tie, which a sticky 1 keeps.
constexpr int kept_digits = 120;

// What an exponent is held to: far outside the float range either way.
// The point moves by one a digit read besides, so it stays within the
// input's length of it, far from overflowing 64 bits.
constexpr std::int64_t saturated = 1'000'000'000'000'000'000;

// The number read so far: [-] 0.digits times ten to the power point.
struct decimal {
  char digits[kept_digits + 1];
  int kept;
  bool sticky;
  bool seen_digit;
  bool negative;
  std::int64_t point;
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::uint64_t word_at(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, sizeof word);
  return word;
}

constexpr std::uint64_t each_byte(std::uint64_t byte) {
  return byte * 0x0101010101010101ULL;
}

// Zero only if every byte of word is a digit: its high half is 3 and
// adding 6 leaves it so.  A byte over 0xf9 may carry into the next one,
// but it fails the first test itself, so the word is not taken for
// digits either way.
std::uint64_t non_digits(std::uint64_t word) {
  const std::uint64_t high = each_byte(0xf0);
  return ((word & high) ^ each_byte(0x30)) |
         (((word + each_byte(0x06)) & high) ^ each_byte(0x30));
}

// The length of the run of digits at the start of text, eight at a time.
std::size_t digit_run(std::string_view text) {
  std::size_t n = 0;
  while (text.size() - n >= 8 && non_digits(word_at(text.data() + n)) == 0) {
    n += 8;
  }
  while (n < text.size() && is_digit(text[n])) {
    ++n;
  }
  return n;
}

std::size_t zero_run(std::string_view digits) {
  std::size_t n = 0;
  while (digits.size() - n >= 8 &&
         word_at(digits.data() + n) == each_byte('0')) {
    n += 8;
  }
  while (n < digits.size() && digits[n] == '0') {
    ++n;
  }
  return n;
}

// Adds one run of digits, all of it in the input's window.  Zeros before
// the first significant digit only move the point, in a fraction; digits
// after the kept ones only move it, in an integer part, and make a tie
// sticky when any of them is not zero.
void add_digits(decimal& d, std::string_view run, bool fraction) {
  d.seen_digit = d.seen_digit || !run.empty();
  if (d.kept == 0) {
    const std::size_t zeros = zero_run(run);
    d.point -= fraction ? static_cast<std::int64_t>(zeros) : 0;
    run.remove_prefix(zeros);
  }
  while (!run.empty() && d.kept < kept_digits) {
    d.digits[d.kept++] = run.front();
    d.point += fraction ? 0 : 1;
    run.remove_prefix(1);
  }
  d.sticky = d.sticky || zero_run(run) != run.size();
  d.point += fraction ? 0 : static_cast<std::int64_t>(run.size());
}

int peek(input_buffer& input) {
  const std::string_view ahead = input.window();
  return ahead.empty() ? -1 : static_cast<unsigned char>(ahead.front());
}

bool take_if(input_buffer& input, char c) {
  if (peek(input) != static_cast<unsigned char>(c)) {
    return false;
  }
  input.advance(1);
  return true;
}

// An optional sign; true if it is a minus.
bool take_sign(input_buffer& input) {
  if (take_if(input, '-')) {
    return true;
  }
  take_if(input, '+');
  return false;
}

std::int64_t read_exponent(input_buffer& input) {
  const bool negative = take_sign(input);
  std::int64_t exponent = 0;
  input.take_run(digit_run, [&exponent](std::string_view run) {
    exponent = std::accumulate(
        run.begin(), run.end(), exponent, [](std::int64_t sum, char c) {
          return sum < saturated / 10 ? sum * 10 + (c - '0') : saturated;
        });
  });
  return negative ? -exponent : exponent;
}

// A number of 0.1e40 or more is beyond the largest float; one below
// 0.1e-46 is below half the smallest.
constexpr std::int64_t point_beyond = 40;
constexpr std::int64_t point_below = -46;

bool convert(decimal& d, float& value) {
  if (d.kept == 0 || d.point < point_below) {
    value = d.negative ? -0.0F : 0.0F;
    return true;
  }
  if (d.point >= point_beyond) {
    return false;
  }
  // Short enough for any number: sign, 0., the digits, the sticky 1 and
  // an exponent of two digits.
  char text[kept_digits + 16];
  char* end = text;
  end = d.negative ? std::copy_n("-", 1, end) : end;
  end = std::copy_n("0.", 2, end);
  end = std::copy_n(d.digits, d.kept, end);
  end = d.sticky ? std::copy_n("1", 1, end) : end;
  end = std::copy_n("e", 1, end);
  *std::to_chars(end, text + sizeof text - 1, d.point).ptr = '\0';
  // strtof is correctly rounded, subnormals included, and reads the point
  // of the C locale's numbers, which this program never leaves: the line
  // editor sets the characters' locale alone (LC_CTYPE).  One beyond the
  // range comes back infinite.
  const float result = std::strtof(text, nullptr);
  if (std::isinf(result)) {
    return false;
  }
  value = result;
  return true;
}

}  // namespace

bool read_number(input_buffer& input, float& value) {
  decimal d{};
  d.negative = take_sign(input);
  input.take_run(digit_run,
                 [&d](std::string_view run) { add_digits(d, run, false); });
  if (take_if(input, '.')) {
    input.take_run(digit_run,
                   [&d](std::string_view run) { add_digits(d, run, true); });
  }
  if (!d.seen_digit) {
    return false;
  }
  if (take_if(input, 'e') || take_if(input, 'E')) {
    d.point += read_exponent(input);
  }
  return convert(d, value);
}
