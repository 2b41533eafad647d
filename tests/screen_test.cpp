// The tests' screen in-process: what the rows at a terminal are read
// through must itself draw as xterm draws, and count each bell, or a
// row that expects one bell would pass a program that rings two.
#include "screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "named_case.h"

namespace {

struct drawing_case {
  const char* what;
  std::string drawn;
  std::vector<std::string> rows;
  int bells;
  SHOWN_BY_WHAT(drawing_case)
};

const drawing_case drawings[] = {
    {"text_on_rows", "Ann\r\nLee", {"Ann", "Lee"}, 0},
    {"one_bell", "Ann\a", {"Ann"}, 1},
    {"two_bells_in_one_write", "A\a\aB", {"AB"}, 2},
    {"a_bell_in_each_piece", "\a\r\n\a", {}, 2},
    {"cursor_back_then_over", "Ann Lee\x1b[3DXY", {"Ann XYe"}, 0},
    {"erased_to_the_end", "Ann Lee\r\x1b[4C\x1b[K", {"Ann"}, 0},
    {"two_columns_wide",
     "\xe4\xb8\xad"
     "b\x1b[Da",
     {"\xe4\xb8\xad"
      "a"},
     0},
    {"reverse_index_moves_up", "Ann\r\nLee\x1bMX", {"AnnX", "Lee"}, 0},
    {"wraps_at_the_last_column", std::string(12, 'x'), {"xxxxxxxxxx", "xx"}, 0},
};

class screen_drawing : public testing::TestWithParam<drawing_case> {};

TEST_P(screen_drawing, shows_what_xterm_shows) {
  const drawing_case& c = GetParam();
  screen shown(4, 10);
  shown.draw(c.drawn);
  EXPECT_EQ(shown.rows(), c.rows);
  EXPECT_EQ(shown.bells(), c.bells);
  EXPECT_EQ(shown.unknown(), "");
}

INSTANTIATE_TEST_SUITE_P(screen, screen_drawing, testing::ValuesIn(drawings),
                         [](const auto& p) { return p.param.what; });

// Bytes that come in pieces, a sequence or a character split between
// two writes, draw as they would in one.
TEST(screen, draws_a_sequence_split_between_writes) {
  screen shown(4, 10);
  shown.draw("Ann Lee\x1b[");
  shown.draw("3D\xe4\xb8");
  shown.draw("\xad\a");
  EXPECT_EQ(shown.rows(), std::vector<std::string>{"Ann \xe4\xb8\xad"
                                                   "e"});
  EXPECT_EQ(shown.bells(), 1);
}

}  // namespace
