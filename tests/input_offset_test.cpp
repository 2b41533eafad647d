// A script that runs the program on a file and then reads on from the same
// file must find everything after the last answer the program used.
#include <gtest/gtest.h>

#include "child.h"
#include "named_case.h"
#include "transcript.h"

namespace {

struct offset_case {
  const char* what;
  std::string used;
  std::string rest;
  SHOWN_BY_WHAT(offset_case)
};

const std::string long_rest(150'000, 'r');  // more than one read

const offset_case offsets[] = {
    {"rest_after_the_last_answer", typed, "more\nlines\n"},
    {"one_byte_after_the_last_answer", typed, "x"},
    {"rest_beyond_one_read", typed, long_rest + "\n"},
    {"last_answer_too_long", typed.substr(0, typed.size() - 1) + " miles\n",
     "next\n"},
    {"input_ends_early", answers(ann), ""},
    {"input_ends_without_line_end", answers(ann) + "Bob", ""},
    {"cr_lf_lines", with_cr_lf(typed), with_cr_lf("more\n")},
    {"cr_lf_lines_with_a_last_answer_too_long",
     with_cr_lf(typed.substr(0, typed.size() - 1) + " miles\n"), "next\r\n"},
};

class seekable_input : public testing::TestWithParam<offset_case> {};

TEST_P(seekable_input, is_left_just_past_the_last_byte_used) {
  const offset_case& c = GetParam();
  const outcome run = run_program(c.used + c.rest, {source::file});
  EXPECT_EQ(run.offset, static_cast<long long>(c.used.size()));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(files, seekable_input, testing::ValuesIn(offsets),
                         [](const auto& p) { return p.param.what; });

// Past 4 GiB an offset does not fit 32 bits, on 32-bit systems either.
TEST(seekable_input, is_left_just_past_the_last_byte_used_beyond_4_gib) {
  wiring where{source::file};
  where.file_offset = 4'831'838'208;  // 4.5 GiB
  for (const std::string& lines : {typed, with_cr_lf(typed)}) {
    const outcome run = run_program(lines + "rest\n", where);
    EXPECT_EQ(run.offset, static_cast<long long>(lines.size()));
    EXPECT_EQ(run.out, lines_end_in_cr_lf || lines == typed
                           ? transcript(ann, bob)
                           : transcript(with_each_cr(ann), with_each_cr(bob)));
    EXPECT_EQ(run.status, 0);
  }
}

}  // namespace
