// Input that cannot be read and output that cannot be written must not
// pass for success.  A failed read goes on as at the end of input; the
// first failed write ends the run.  Each is told with its own reason, and
// the exit status is 1.
#include <gtest/gtest.h>

#include "child.h"
#include "transcript.h"

namespace {

const std::string all_shown = transcript(ann, bob);
const std::string nothing_entered = transcript(nobody, nobody);
const std::string rest = "what the next command reads\n";

// Standard output a pipe whose writes fail as the plan says.
wiring failing_writes(const char* plan) {
  wiring where{source::pipe, sink::pipe};
  where.write_plan = plan;
  return where;
}

const stream_case failures[] = {
    {"stdout_full",
     {source::pipe, sink::full},
     typed,
     "",
     write_error + "No space left on device\n",
     1},
    {"stdout_full_without_input",
     {source::pipe, sink::full},
     "",
     "",
     write_error + "No space left on device\n",
     1},
    {"stdout_closed",
     {source::pipe, sink::closed},
     typed,
     "",
     write_error + "Bad file descriptor\n",
     1},
    {"stdin_a_directory",
     {source::directory, sink::pipe},
     "",
     nothing_entered,
     read_error + "Is a directory\n",
     1},
    {"stdin_closed",
     {source::closed, sink::pipe},
     "",
     nothing_entered,
     read_error + "Bad file descriptor\n",
     1},
    // Each cause in the same words on every platform.
    {"stdin_not_a_handle",
     {source::not_a_handle, sink::pipe},
     "",
     nothing_entered,
     read_error + "Bad file descriptor\n",
     1},
    {"stdin_open_for_writing_only",
     {source::write_only, sink::pipe},
     "",
     nothing_entered,
     read_error + "Bad file descriptor\n",
     1},
    {"stdin_an_empty_nonblocking_pipe",
     {source::empty_nonblocking_pipe, sink::pipe},
     "",
     nothing_entered,
     read_error + "Resource temporarily unavailable\n",
     1},
    {"stdout_open_for_reading_only",
     {source::pipe, sink::read_only},
     typed,
     "",
     write_error + "Bad file descriptor\n",
     1},
    // Nothing is read once the first prompt cannot be written.
    {"stdin_a_directory_and_stdout_full",
     {source::directory, sink::full},
     "",
     "",
     write_error + "No space left on device\n",
     1},
    {"stdin_closed_and_stdout_full",
     {source::closed, sink::full},
     "",
     "",
     write_error + "No space left on device\n",
     1},
    {"stdin_a_directory_and_stdout_closed",
     {source::directory, sink::closed},
     "",
     "",
     write_error + "Bad file descriptor\n",
     1},
    {"stdout_a_pipe_nobody_reads_with_sigpipe_ignored",
     {source::pipe, sink::unread_pipe},
     typed,
     "",
     write_error + "Broken pipe\n",
     1},
    // Each of the words Windows has for a reader that has gone, as
    // Linux tells it.
    {"stdout_a_broken_pipe", failing_writes("EPIPE"), typed, "",
     write_error + "Broken pipe\n", 1},
    {"stdout_a_pipe_being_closed", failing_writes("NO_DATA"), typed, "",
     write_error + "Broken pipe\n", 1},
    // No room, and none to come: POSIX's words on every platform.
    {"stdout_a_full_nonblocking_pipe",
     {source::pipe, sink::full_nonblocking_pipe},
     typed,
     "",
     write_error + "Resource temporarily unavailable\n",
     1},
    {"write_fails_inside_the_last_line",
     {source::pipe, sink::limited_file, all_shown.size() - 2},
     typed,
     all_shown.substr(0, all_shown.size() - 2),
     write_error + "File too large\n",
     1},
    {"read_fails_then_write_fails",
     {source::directory, sink::limited_file, nothing_entered.size() - 1},
     "",
     nothing_entered.substr(0, nothing_entered.size() - 1),
     read_error + "Is a directory\n" + write_error + "File too large\n",
     1},
    // A failed write does not keep the input from being handed on.
    {"file_left_past_the_answers_when_the_last_write_fails",
     {source::file, sink::limited_file, all_shown.size() - 2},
     typed + rest,
     all_shown.substr(0, all_shown.size() - 2),
     write_error + "File too large\n",
     1,
     static_cast<long long>(typed.size())},
};

class unusable_stream : public testing::TestWithParam<stream_case> {};

TEST_P(unusable_stream, is_reported_with_its_reason_and_status_1) {
  expect_outcome(GetParam());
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

// Each message goes to standard error in one write, so that it is not
// torn among other processes' lines.
TEST(unusable_stream, tells_each_failure_in_one_write) {
  wiring where{source::directory, sink::limited_file,
               nothing_entered.size() - 1};
  where.count_calls = true;
  if (const char* why = unsupported(where)) {
    GTEST_SKIP() << why;
  }
  const outcome run = run_program("", where);
  EXPECT_EQ(run.err,
            read_error + "Is a directory\n" + write_error + "File too large\n");
  EXPECT_EQ(run.error_writes, 2);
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
