// Input that cannot be read and output that cannot be written must not
// pass for success: the run goes through, then says why and exits 1.
#include <gtest/gtest.h>

#include "child.h"
#include "transcript.h"

namespace {

struct failure_case {
  const char* what;
  wiring where;
  std::string input;
  std::string out;
  const char* message;
  friend void PrintTo(const failure_case& c, std::ostream* os) {
    *os << c.what;
  }
};

const failure_case failures[] = {
    {"stdout_full", wiring::stdout_full, answers(ann) + answers(bob), "",
     "travel_consumers: write error: No space left on device\n"},
    {"stdout_full_without_input", wiring::stdout_full, "", "",
     "travel_consumers: write error: No space left on device\n"},
    {"stdout_closed", wiring::stdout_closed, answers(ann) + answers(bob), "",
     "travel_consumers: write error: Bad file descriptor\n"},
    {"stdin_a_directory", wiring::stdin_directory, "",
     transcript(nobody, nobody),
     "travel_consumers: read error: Is a directory\n"},
    {"stdin_closed", wiring::stdin_closed, "", transcript(nobody, nobody),
     "travel_consumers: read error: Bad file descriptor\n"},
};

class unusable_stream : public testing::TestWithParam<failure_case> {};

TEST_P(unusable_stream, is_reported_once_with_status_1) {
  const failure_case& c = GetParam();
  const outcome run = run_program(c.input, c.where);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.message);
  EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(streams, unusable_stream, testing::ValuesIn(failures),
                         [](const auto& p) { return p.param.what; });

}  // namespace
