// The command line: -h, --help and --version as the first argument are
// answered without reading any input, and the platform's own words for
// help; any other first argument is refused before anything is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child.h"
#include "named_case.h"
#include "transcript.h"

namespace {

// Windows's usage names /?, its own word for help, too.
const std::string usage =
    slash_question_mark_is_help
        ? "Usage: travel_consumers [-h | --help | /? | --version]\n"
        : "Usage: travel_consumers [-h | --help | --version]\n";

const std::string help =
    usage +
    "Asks for an airline customer and a rental-car customer (name, street, "
    "city,\n"
    "state, zip code, type and mileage), one question at a time, and takes "
    "each\n"
    "answer from a line of standard input; then shows both records on "
    "standard\n"
    "output.  Only the first argument is looked at; one that is none of these "
    "is\n"
    "refused.\n"
    "\n"
    "  -h, --help  show this help and exit\n" +
    (slash_question_mark_is_help
         ? "  /?, /h, -?  show this help and exit, as --help does, in either "
           "case\n"
         : "") +
    "  --version   show the version and exit\n"
    "\n"
    "The manual:\n"
    "  man travel_consumers             where it is installed\n"
    "  man ./man/travel_consumers.1     in the sources\n"
    "  travel_consumers.txt             in the Windows zip\n";

std::string refused(const std::string& argument) {
  return "travel_consumers: unknown option '" + argument + "'\n" + usage;
}

// Input defaults to a file because a file keeps an offset, which shows afterwards how much the run
// read.
wiring given(const std::vector<std::string>& arguments,
             source in = source::file, sink out = sink::pipe) {
  wiring where{in, out};
  where.arguments = arguments;
  return where;
}

// Which version it is, the documents say (documents_test.cpp).
TEST(command_line, version_reads_nothing) {
  const outcome run = run_program(typed, given({"--version"}));
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the version itself free.
  EXPECT_EQ(run.out.rfind("travel_consumers ", 0), 0U);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  // The file holds a full set of answers, so an offset of 0 means that none were taken, not that
  // there were none.
  EXPECT_EQ(run.offset, 0);
}

TEST(command_line, version_ignores_what_follows_it) {
  const outcome run = run_program(typed, given({"--version", "x"}));
  EXPECT_EQ(run.out, run_program(typed, given({"--version"})).out);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(command_line, help_tells_usage_and_the_manual_and_reads_nothing) {
  const outcome run = run_program(typed, given({"--help"}));
  EXPECT_EQ(run.out, help);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.offset, 0);
}

const stream_case arguments[] = {
    {"what_follows_help_ignored", given({"--help", "--version"}), "", help, "",
     0},
    {"minus_h_is_help", given({"-h"}), typed, help, "", 0, 0},
    {"help_into_a_closed_output", given({"--help"}, source::file, sink::closed),
     typed, "", write_error + "Bad file descriptor\n", 1, 0},
};

// Instantiated under a prefix, this suite is arguments/command_line, distinct from the plain
// command_line tests above.
class command_line : public testing::TestWithParam<stream_case> {};

TEST_P(command_line, is_answered_as_promised) {
  expect_outcome(GetParam());
}

// The row's name becomes the test's suffix, as in is_answered_as_promised/hel_is_not_help, so it
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(arguments, command_line, testing::ValuesIn(arguments),
                         [](const auto& p) { return p.param.what; });

// What Windows programs take for their help, which POSIX's take for an
// operand like any other.
struct first_argument {
  const char* what;
  std::vector<std::string> arguments;
  bool help_on_windows;
  SHOWN_BY_WHAT(first_argument)
};

const first_argument firsts[] = {
    {"bogus", {"--bogus"}, false},
    {"misspelt_version", {"--verison"}, false},
    {"an_operand", {"x"}, false},
    {"a_dash", {"-"}, false},
    {"an_operand_and_more", {"--verbose", "answers.txt"}, false},
    {"help_not_first", {"-", "--help"}, false},
    {"version_not_first", {"x", "--version"}, false},
    // Only the options as written are answered; a near miss is refused.
    {"helpful", {"--helpful"}, false},
    {"hel", {"--hel"}, false},
    {"one_dash_help", {"-help"}, false},
    {"versions", {"--versions"}, false},
    {"capital_h", {"-H"}, false},
    {"slash_question_mark", {"/?"}, true},
    {"dash_question_mark", {"-?"}, true},
    {"slash_h", {"/h"}, true},
    {"slash_capital_h", {"/H"}, true},
    {"slash_help_in_capitals", {"/HELP"}, true},
    {"slash_question_mark_and_more", {"/?x"}, false},
    {"slash_question_mark_not_first", {"x", "/?"}, false},
};

class refused_unless_help : public testing::TestWithParam<first_argument> {};

// Refused: the argument and the usage on standard error, status 2, and
// not a read of standard input made, its answers left for whoever reads
// after.
TEST_P(refused_unless_help, reads_nothing) {
  const first_argument& c = GetParam();
  wiring where = given(c.arguments);
  where.count_calls = true;
  const outcome run = run_program(typed, where);
  EXPECT_EQ(run.reads, 0);
  EXPECT_EQ(run.offset, 0);
  if (c.help_on_windows && slash_question_mark_is_help) {
    EXPECT_EQ(run.out, help);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    return;
  }
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, refused(c.arguments.front()));
  EXPECT_EQ(run.status, 2);
}

INSTANTIATE_TEST_SUITE_P(arguments, refused_unless_help,
                         testing::ValuesIn(firsts),
                         [](const auto& p) { return p.param.what; });

}  // namespace
