// The command line: --help and --version as a first argument are answered
// without reading any input; every other argument is ignored.
#include <gtest/gtest.h>

#include "child.h"
#include "transcript.h"

namespace {

const std::string usage = "Usage: travel_consumers [--help | --version]\n";

wiring given(const std::vector<std::string>& arguments,
             source in = source::file, sink out = sink::pipe) {
  wiring where{in, out};
  where.arguments = arguments;
  return where;
}

TEST(command_line, version_is_the_projects_and_reads_nothing) {
  const outcome run = run_program(typed, given({"--version"}));
  EXPECT_EQ(run.out, "travel_consumers " TRAVEL_CONSUMERS_VERSION "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.offset, 0);
}

TEST(command_line, help_tells_usage_and_the_manual_and_reads_nothing) {
  const outcome run = run_program(typed, given({"--help"}));
  EXPECT_EQ(run.out.substr(0, usage.size()), usage);
  EXPECT_NE(run.out.find("man travel_consumers\n"), std::string::npos);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.offset, 0);
}

const stream_case arguments[] = {
    {"other_arguments_ignored", given({"--verbose", "answers.txt"}), typed,
     transcript(ann, bob), "", 0},
    {"help_not_first_ignored", given({"-", "--help"}), typed,
     transcript(ann, bob), "", 0},
    {"help_into_a_closed_output", given({"--help"}, source::file, sink::closed),
     typed, "", write_error + "Bad file descriptor\n", 1, 0},
};

class command_line : public testing::TestWithParam<stream_case> {};

TEST_P(command_line, is_answered_as_promised) {
  expect_outcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(arguments, command_line, testing::ValuesIn(arguments),
                         [](const auto& p) { return p.param.what; });

}  // namespace
