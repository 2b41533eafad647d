// In-process: bytes taken as UTF-8 characters, as the line editor takes
// them, and what a terminal is shown of an answer, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "named_case.h"
#include "utf8.h"
#include "visible_form.h"

namespace {

struct decode_case {
  const char* what;
  std::string bytes;
  char32_t first;     // the character they start with
  std::size_t takes;  // of their bytes; 0: more are needed
  SHOWN_BY_WHAT(decode_case)
};

// A byte that is part of no valid character is expected as 0xdc00 plus its value, so 0x80 becomes
// 0xdc80. That lies among the surrogates, which are themselves refused as characters below, so it
// cannot be taken for a real one.
constexpr char32_t byte(unsigned value) {
  return 0xdc00U + value;
}

// Several cases sit on either side of a limit: e0 a0 80 is 0x800, while e0 9f bf is refused. A
// refused sequence gives up only its first byte, so that what follows is decoded afresh. "\xc3"
// and "A" are separate literals because the A would otherwise be read as another hex digit of the
// escape.
const decode_case decodings[] = {
    {"ascii", "A", 'A', 1},
    {"the_least_of_two_bytes", "\xc2\x80", 0x80, 2},
    {"e_with_diaeresis", "\xc3\xab", 0xeb, 2},
    {"the_most_of_two_bytes", "\xdf\xbf", 0x7ff, 2},
    {"the_least_of_three_bytes", "\xe0\xa0\x80", 0x800, 3},
    {"a_wide_character", "\xe4\xb8\xad", 0x4e2d, 3},
    {"the_last_before_the_surrogates", "\xed\x9f\xbf", 0xd7ff, 3},
    {"the_least_of_four_bytes", "\xf0\x90\x80\x80", 0x10000, 4},
    {"the_last_character", "\xf4\x8f\xbf\xbf", 0x10ffff, 4},
    {"a_lead_byte_alone_needs_more", "\xe4\xb8", 0, 0},
    {"a_continuation_byte_alone", "\x80", byte(0x80), 1},
    {"an_overlong_form_of_two_bytes", "\xc1\xbf", byte(0xc1), 1},
    {"an_overlong_form_of_three_bytes", "\xe0\x9f\xbf", byte(0xe0), 1},
    {"a_surrogate", "\xed\xa0\x80", byte(0xed), 1},
    {"past_the_last_character", "\xf4\x90\x80\x80", byte(0xf4), 1},
    {"a_byte_that_leads_nothing", "\xff", byte(0xff), 1},
    {"a_lead_byte_before_ascii",
     "\xc3"
     "A",
     byte(0xc3), 1},
};

class utf8_decoding : public testing::TestWithParam<decode_case> {};

TEST_P(utf8_decoding, takes_the_first_character) {
  const decode_case& c = GetParam();
  char32_t first = 0;
  EXPECT_EQ(decode_start(c.bytes.data(), c.bytes.size(), first), c.takes);
  // With 0 no character has been decoded yet, so there is none to compare.
  if (c.takes > 0) {
    EXPECT_EQ(first, c.first);
  }
}

INSTANTIATE_TEST_SUITE_P(bytes, utf8_decoding, testing::ValuesIn(decodings),
                         [](const auto& p) { return p.param.what; });

// Decoded and encoded again, any bytes are what they were.
std::string round_trip(const std::string& bytes) {
  std::string again;
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t c = 0;
    // The loop ends only if decode() takes at least one byte, even from a character cut short at
    // the end, where decode_start() takes 0.
    at += decode(bytes.data() + at, bytes.size() - at, c);
    char out[4];
    again.append(out, encode(c, out));
  }
  return again;
}

TEST(utf8_decoding, gives_back_any_bytes_unchanged) {
  for (unsigned first = 0; first < 256; ++first) {
    for (unsigned second = 0; second < 256; ++second) {
      const std::string pair = {static_cast<char>(first),
                                static_cast<char>(second)};
      ASSERT_EQ(round_trip(pair), pair) << first << " " << second;
      // The tails complete what some pairs begin and break off others: 80 completes e4 b8, bf 80
      // completes f0 90, and A cuts both short.
      for (const char* tail : {"\x80", "\xbf\x80", "\x80\x80\x80", "A"}) {
        const std::string longer = pair + tail;
        ASSERT_EQ(round_trip(longer), longer) << first << " " << second;
      }
    }
  }
}

struct shown_case {
  const char* what;
  std::string text;
  std::string shown;
  SHOWN_BY_WHAT(shown_case)
};

// A control character shows as ^ and its code with the 0x40 bit flipped: 0x1b gives ^[ and 0x7f
// gives ^?. From 0x80 to 0x9f, as a character or a lone byte, M- goes in front and 0x80 comes off
// first, so 0x9b gives M-^[. The nul is built by count because a string made from a literal would
// end before it.
const shown_case shown[] = {
    {"nul", std::string(1, '\0'), "^@"},
    {"ctrl_a", "\x01", "^A"},
    {"bell", "\a", "^G"},
    {"carriage_return", "\r", "^M"},
    {"escape", "\x1b", "^["},
    {"unit_separator", "\x1f", "^_"},
    {"delete", "\x7f", "^?"},
    {"tab_as_it_stands", "\t", "\t"},
    {"printable_ascii_as_it_stands", " A~", " A~"},
    {"the_first_c1_character", "\xc2\x80", "M-^@"},
    {"the_c1_csi", "\xc2\x9b", "M-^["},
    {"the_last_c1_character", "\xc2\x9f", "M-^_"},
    {"no_break_space_as_it_stands", "\xc2\xa0", "\xc2\xa0"},
    {"a_lone_byte_taken_for_csi", "\x9b", "M-^["},
    {"a_lone_byte_taken_for_the_first_c1", "\x80", "M-^@"},
    {"a_lone_byte_above_c1_as_it_stands", "\xa0\xe9", "\xa0\xe9"},
    {"utf8_text_as_it_stands", "Zo\xc3\xab \xe4\xb8\xad \xf0\x9f\x98\x80",
     "Zo\xc3\xab \xe4\xb8\xad \xf0\x9f\x98\x80"},
    {"a_character_cut_short_as_it_stands", "A\xe4\xb8", "A\xe4\xb8"},
    {"a_retitle_and_a_clear", "Ann\x1b]0;pwned\a\x1b[2J",
     "Ann^[]0;pwned^G^[[2J"},
};

class visible_form_of_text : public testing::TestWithParam<shown_case> {};

TEST_P(visible_form_of_text, shows_what_would_act_on_a_terminal) {
  const shown_case& c = GetParam();
  // visible_growth must be at least 4, since the single byte 0x9b becomes the four of M-^[. The
  // result is cut to the length visible_form() returns; if that were more than it wrote, a '?' of
  // the filling would show up in the comparison.
  std::string out(visible_growth * c.text.size(), '?');
  out.resize(visible_form(c.text.data(), c.text.size(), out.data()));
  EXPECT_EQ(out, c.shown);
}

INSTANTIATE_TEST_SUITE_P(characters, visible_form_of_text,
                         testing::ValuesIn(shown),
                         [](const auto& p) { return p.param.what; });

}  // namespace
