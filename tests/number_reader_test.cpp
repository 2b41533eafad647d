// The number reader in-process: the float it stores, compared bit for bit,
// where the six digits a mileage is shown with would hide a last bit
// gone wrong; and what it leaves of the input, read at once or a byte at
// a time.
#include "number_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "named_case.h"
#include "number_rows.h"

namespace {

struct parse_case {
  const char* what;
  std::string text;
  bool taken;          // whether a float is stored
  std::uint32_t bits;  // of the float stored, or of the one kept
  char next;           // the first byte left, or 0 at the end
  SHOWN_BY_WHAT(parse_case)
};

// Beside the rows the records' tests take too (number_rows.h).
const parse_case own_parses[] = {
    {"one_tenth", "0.1", true, 0x3dcccccdU, 0},
    {"three_tenths", "0.3", true, 0x3e99999aU, 0},
    {"rounded_to_nearest", "123456789", true, 0x4ceb79a3U, 0},
    {"tie_to_even_below", "16777217", true, 0x4b800000U, 0},
    {"tie_to_even_above", "16777219", true, 0x4b800002U, 0},
    {"half_to_even_below", "8388608.5", true, 0x4b000000U, 0},
    {"half_to_even_above", "8388609.5", true, 0x4b000002U, 0},
    {"just_above_a_tie", "16777217.000000001", true, 0x4b800001U, 0},
    {"tie_kept_past_the_kept_digits", "16777217." + std::string(200, '0'), true,
     0x4b800000U, 0},
    // (2^24 + 3) * 2^-150, halfway between two floats, written out whole:
    // 113 significant digits, the most a halfway point has; without its
    // last digit it would be below the tie and round down.
    {"halfway_point_of_113_digits",
     "0.00000000000000000000000000000000000001175494561017057156691297175781"
     "6831713060852488113788029861174698386598429233895757306527229957282543"
     "182373046875",
     true, 0x00800002U, 0},
    {"smallest_normal", "1.17549435e-38", true, 0x00800000U, 0},
    {"smallest_subnormal", "1e-45", true, 0x00000001U, 0},
    {"below_half_the_smallest", "7e-46", true, 0x00000000U, 0},
    {"stops_in_front_of_a_second_point", "1.5.2", true, 0x3fc00000U, '.'},
};

std::vector<parse_case> all_parses() {
  std::vector<parse_case> all(std::begin(own_parses), std::end(own_parses));
  for (const number_row& row : shared_number_rows) {
    all.push_back({row.what, row.typed, row.taken, row.bits, row.next});
  }
  return all;
}

// Reads text as the dialogue would, from a pipe, in reads of at most most
// bytes; the float's bits, and the first byte left.
std::uint32_t parse(const std::string& text, std::size_t most, bool& taken,
                    char& next) {
  int ends[2];
  if (pipe(ends) != 0 || write(ends[1], text.data(), text.size()) !=
                             static_cast<ssize_t>(text.size())) {
    ADD_FAILURE() << "no pipe";
    return 0;
  }
  close(ends[1]);
  float value = -1.0F;
  {
    input_buffer input(ends[0], nullptr, most);
    taken = read_number(input, value);
    const std::string_view rest = input.window();
    next = rest.empty() ? '\0' : rest.front();
  }
  close(ends[0]);
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class number_reader : public testing::TestWithParam<parse_case> {};

TEST_P(number_reader, stores_the_nearest_float_bit_for_bit) {
  const parse_case& c = GetParam();
  for (const std::size_t most : {input_buffer_size, std::size_t{1}}) {
    bool taken = false;
    char next = '\0';
    EXPECT_EQ(parse(c.text, most, taken, next), c.bits) << "reads of " << most;
    EXPECT_EQ(taken, c.taken) << "reads of " << most;
    EXPECT_EQ(next, c.next) << "reads of " << most;
  }
}

INSTANTIATE_TEST_SUITE_P(texts, number_reader, testing::ValuesIn(all_parses()),
                         [](const auto& p) { return p.param.what; });

}  // namespace
