// The mileage answers that both the number reader's rows (in-process, the
// float's bits) and the records' rows (what a record shows, the dialogue
// going on after it) take: each written once, with what each must give.
#ifndef TRAVEL_CONSUMERS_TESTS_NUMBER_ROWS_H
#define TRAVEL_CONSUMERS_TESTS_NUMBER_ROWS_H

#include <cstdint>
#include <string>

struct number_row {
  const char* what;
  std::string typed;
  bool taken;          // whether a float is stored
  std::uint32_t bits;  // of the float stored, or of the one kept
  char next;           // the first byte left after it, or 0 at the end
  std::string shown;   // what the record shows
};

// What a field holds before the number reader's question: -1.
constexpr std::uint32_t kept_bits = 0xbf800000U;

inline const number_row shared_number_rows[] = {
    {"negative_zero", "-0", true, 0x80000000U, 0, "-0"},
    {"exponent_with_plus_sign", "2.5e+3", true, 0x451c4000U, 0, "2500"},
    {"exponent_with_minus_sign", "25E-1", true, 0x40200000U, 0, "2.5"},
    {"fraction_of_a_float", "99999.95", true, 0x47c34ffaU, 0, "100000"},
    {"subnormal", "1e-40", true, 0x000116c2U, 0, "9.99995e-41"},
    {"largest_float", "3.4028235e38", true, 0x7f7fffffU, 0, "3.40282e+38"},
    {"just_below_the_rounding_limit", "340282356779733661637539395458142568447",
     true, 0x7f7fffffU, 0, "3.40282e+38"},
    // The digit that tips the tie comes past the 120 kept, and zeros
    // after it in later reads must not take it back.
    {"tie_tipped_past_the_kept_digits_then_zeros",
     "16777217." + std::string(115, '0') + "1" + std::string(50, '0'), true,
     0x4b800001U, 0, "1.67772e+07"},
    {"stops_in_front_of_a_blank", "12 miles", true, 0x41400000U, ' ', "12"},
    {"exponent_without_digits", "12e+x", true, 0x41400000U, 'x', "12"},
    {"beyond_the_float_range", "3.5e38", false, kept_bits, 0, "0"},
    {"not_a_number", "abc", false, kept_bits, 'a', "0"},
    {"sign_alone", "-", false, kept_bits, 0, "0"},
    {"point_alone", ".", false, kept_bits, 0, "0"},
};

#endif
