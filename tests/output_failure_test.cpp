// Output that cannot be written must not pass for success.
#include <gtest/gtest.h>

#include "child.h"
#include "transcript.h"

namespace {

struct failure_case {
  const char* what;
  output_to where;
  const char* message;
  // gtest finds this friend by argument-dependent lookup and prints the case's name instead of its
  // bytes.
  friend void PrintTo(const failure_case& c, std::ostream* os) {
    *os << c.what;
  }
};

// Each message ends in the C library's text for the errno, ENOSPC or EBADF.
const failure_case failures[] = {
    {"full_device", output_to::full_device,
     "travel_consumers: write error: No space left on device\n"},
    {"closed", output_to::closed,
     "travel_consumers: write error: Bad file descriptor\n"},
};

class unwritable_output : public testing::TestWithParam<failure_case> {};

TEST_P(unwritable_output, is_reported_once_with_status_1) {
  const failure_case& c = GetParam();
  // With no answers at all the program still writes its questions, so the failure must show there
  // too.
  for (const std::string& input :
       {answers(ann) + answers(bob), std::string()}) {
    const outcome run = run_program(input, c.where);
    // The whole of the error output is compared, so a message repeated at a later write fails.
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.status, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(stdout, unwritable_output, testing::ValuesIn(failures),
                         [](const auto& p) { return p.param.what; });

}  // namespace
