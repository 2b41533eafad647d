// The command line: --help and --version as the first argument are
// answered without reading any input; no other argument is looked at.
#include <gtest/gtest.h>

#include "child.h"
#include "transcript.h"

namespace {

// Windows's help names /?, its own word for it, too.
const std::string help =
    std::string(slash_question_mark_is_help
                    ? "Usage: travel_consumers [--help | /? | --version]\n"
                    : "Usage: travel_consumers [--help | --version]\n") +
    "Asks for an airline customer and a rental-car customer (name, street, "
    "city,\n"
    "state, zip code, type and mileage), one question at a time, and takes "
    "each\n"
    "answer from a line of standard input; then shows both records on "
    "standard\n"
    "output.  Only the first argument is looked at; any other is ignored.\n"
    "\n"
    "  --help     show this help and exit\n" +
    (slash_question_mark_is_help
         ? "  /?         show this help and exit, as --help does\n"
         : "") +
    "  --version  show the version and exit\n"
    "\n"
    "The manual:\n"
    "  man travel_consumers             where it is installed\n"
    "  man ./man/travel_consumers.1     in the sources\n"
    "  travel_consumers.txt             in the Windows zip\n";

wiring given(const std::vector<std::string>& arguments,
             source in = source::file, sink out = sink::pipe) {
  wiring where{in, out};
  where.arguments = arguments;
  return where;
}

// Which version it is, the documents say (documents_test.cpp).
TEST(command_line, version_reads_nothing) {
  const outcome run = run_program(typed, given({"--version"}));
  EXPECT_EQ(run.out.rfind("travel_consumers ", 0), 0U);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.offset, 0);
}

TEST(command_line, help_tells_usage_and_the_manual_and_reads_nothing) {
  const outcome run = run_program(typed, given({"--help"}));
  EXPECT_EQ(run.out, help);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.offset, 0);
}

const stream_case arguments[] = {
    {"other_arguments_ignored", given({"--verbose", "answers.txt"}), typed,
     transcript(ann, bob), "", 0},
    {"help_not_first_ignored", given({"-", "--help"}), typed,
     transcript(ann, bob), "", 0},
    {"version_not_first_ignored", given({"x", "--version"}), typed,
     transcript(ann, bob), "", 0},
    {"what_follows_help_ignored", given({"--help", "--version"}), "", help, "",
     0},
    // Only the options as written are answered; a near miss is any other
    // argument, and the dialogue runs.
    {"helpful_is_not_help", given({"--helpful"}), typed, transcript(ann, bob),
     "", 0},
    {"hel_is_not_help", given({"--hel"}), typed, transcript(ann, bob), "", 0},
    {"one_dash_help_is_not_help", given({"-help"}), typed, transcript(ann, bob),
     "", 0},
    {"versions_is_not_version", given({"--versions"}), typed,
     transcript(ann, bob), "", 0},
    // Windows programs take /? for their help; POSIX's, for an operand.
    {"slash_question_mark", given({"/?"}), typed,
     slash_question_mark_is_help ? help : transcript(ann, bob), "", 0,
     slash_question_mark_is_help ? 0 : static_cast<long long>(typed.size())},
    {"slash_question_mark_not_first_ignored", given({"x", "/?"}), typed,
     transcript(ann, bob), "", 0},
    {"slash_h_is_not_help", given({"/h"}), typed, transcript(ann, bob), "", 0},
    {"slash_question_mark_and_more_is_not_help", given({"/?x"}), typed,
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
