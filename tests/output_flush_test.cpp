// Output goes out when the program must wait for input, and at the end:
// a script that feeds every answer at once gets the whole transcript in
// two writes, however much it is.
#include <gtest/gtest.h>

#include "child.h"
#include "named_case.h"
#include "transcript.h"

namespace {

struct flush_case {
  const char* what;
  std::string input;
  long reads;
  std::string out;
  SHOWN_BY_WHAT(flush_case)
};

const std::string long_name(200'000, 'x');  // four reads of a file

const flush_case flushes[] = {
    {"all_answers_in_one_read", typed, 1, transcript(ann, bob)},
    {"no_input", "", 1, transcript(nobody, nobody)},
    // The reads within an answer have nothing new to write before them.
    {"an_answer_over_four_reads",
     long_name + answers(ann).substr(ann.name.size()) + answers(bob), 4,
     transcript(record{filling(&record::name, 'x'), ann.street, ann.city,
                       ann.state, ann.zip, ann.type, ann.mileage},
                bob)},
};

class redirected_run : public testing::TestWithParam<flush_case> {};

TEST_P(redirected_run, writes_before_its_first_read_and_at_the_end) {
  const flush_case& c = GetParam();
  wiring where{source::file};
  where.count_calls = true;
  if (const char* why = unsupported(where)) {
    GTEST_SKIP() << why;
  }
  const outcome run = run_program(c.input, where);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.reads, c.reads);
  EXPECT_EQ(run.writes, 2);
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(files, redirected_run, testing::ValuesIn(flushes),
                         [](const auto& p) { return p.param.what; });

}  // namespace
