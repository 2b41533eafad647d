// Input that cannot be read and output that cannot be written must not
// pass for success.  A failed read goes on as at the end of input; the
// first failed write ends the run.  Each is told with its own reason, and
// the exit status is 1.
#include <gtest/gtest.h>

#include "child.h"
#include "transcript.h"

namespace {

struct failure_case {
  const char* what;
  wiring where;
  std::string input;
  std::string out;
  std::string message;
  friend void PrintTo(const failure_case& c, std::ostream* os) {
    *os << c.what;
  }
};

const std::string typed = answers(ann) + answers(bob);
const std::string all_shown = transcript(ann, bob);
const std::string nothing_entered = transcript(nobody, nobody);

const std::string read_error = "travel_consumers: read error: ";
const std::string write_error = "travel_consumers: write error: ";

const failure_case failures[] = {
    {"stdout_full",
     {source::pipe, sink::full},
     typed,
     "",
     write_error + "No space left on device\n"},
    {"stdout_full_without_input",
     {source::pipe, sink::full},
     "",
     "",
     write_error + "No space left on device\n"},
    {"stdout_closed",
     {source::pipe, sink::closed},
     typed,
     "",
     write_error + "Bad file descriptor\n"},
    {"stdin_a_directory",
     {source::directory, sink::pipe},
     "",
     nothing_entered,
     read_error + "Is a directory\n"},
    {"stdin_closed",
     {source::closed, sink::pipe},
     "",
     nothing_entered,
     read_error + "Bad file descriptor\n"},
    // Each cause in the same words on every platform.
    {"stdin_not_a_handle",
     {source::not_a_handle, sink::pipe},
     "",
     nothing_entered,
     read_error + "Bad file descriptor\n"},
    {"stdin_open_for_writing_only",
     {source::write_only, sink::pipe},
     "",
     nothing_entered,
     read_error + "Bad file descriptor\n"},
    {"stdin_an_empty_nonblocking_pipe",
     {source::empty_nonblocking_pipe, sink::pipe},
     "",
     nothing_entered,
     read_error + "Resource temporarily unavailable\n"},
    {"stdout_open_for_reading_only",
     {source::pipe, sink::read_only},
     typed,
     "",
     write_error + "Bad file descriptor\n"},
    // Nothing is read once the first prompt cannot be written.
    {"stdin_a_directory_and_stdout_full",
     {source::directory, sink::full},
     "",
     "",
     write_error + "No space left on device\n"},
    {"stdin_closed_and_stdout_full",
     {source::closed, sink::full},
     "",
     "",
     write_error + "No space left on device\n"},
    {"stdin_a_directory_and_stdout_closed",
     {source::directory, sink::closed},
     "",
     "",
     write_error + "Bad file descriptor\n"},
    {"stdout_a_pipe_nobody_reads_with_sigpipe_ignored",
     {source::pipe, sink::unread_pipe},
     typed,
     "",
     write_error + "Broken pipe\n"},
    {"write_fails_inside_the_last_line",
     {source::pipe, sink::limited_file, all_shown.size() - 2},
     typed,
     all_shown.substr(0, all_shown.size() - 2),
     write_error + "File too large\n"},
    {"read_fails_then_write_fails",
     {source::directory, sink::limited_file, nothing_entered.size() - 1},
     "",
     nothing_entered.substr(0, nothing_entered.size() - 1),
     read_error + "Is a directory\n" + write_error + "File too large\n"},
};

class unusable_stream : public testing::TestWithParam<failure_case> {};

TEST_P(unusable_stream, is_reported_with_its_reason_and_status_1) {
  const failure_case& c = GetParam();
  if (const char* why = unsupported(c.where)) {
    GTEST_SKIP() << why;
  }
  const outcome run = run_program(c.input, c.where);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.message);
  EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(streams, unusable_stream, testing::ValuesIn(failures),
                         [](const auto& p) { return p.param.what; });

// As with other tools, a reader that went away ends the program by the
// signal; only where SIGPIPE is ignored does the write fail instead.
TEST(unusable_stream, pipe_nobody_reads_ends_the_run_by_sigpipe) {
  wiring where{source::pipe, sink::unread_pipe};
  where.default_sigpipe = true;
  if (const char* why = unsupported(where)) {
    GTEST_SKIP() << why;
  }
  const outcome run = run_program(typed, where);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 128 + 13);  // SIGPIPE
}

// A pipe whose writer has gone, or disconnected it, has ended.
TEST(unusable_stream, disconnected_pipe_is_the_end_of_input) {
  const outcome run = run_program("", {source::disconnected_pipe, sink::pipe});
  EXPECT_EQ(run.out, nothing_entered);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(unusable_stream, output_that_fails_stops_the_run_before_it_reads_on) {
  const wiring where{source::file, sink::closed};
  const outcome run = run_program(typed, where);
  EXPECT_EQ(run.offset, 0);
  EXPECT_EQ(run.status, 1);
}

}  // namespace
