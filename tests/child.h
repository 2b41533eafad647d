// Runs the program as a child process, the way a script would: answers on
// its standard input, its two output streams and exit status collected.
// child_posix.cpp does it with fork and exec, child_win32.cpp with
// CreateProcess.
#ifndef TRAVEL_CONSUMERS_TESTS_CHILD_H
#define TRAVEL_CONSUMERS_TESTS_CHILD_H

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "named_case.h"

struct outcome {
  std::string out;
  std::string err;
  int status;        // exit status, or 128 + signal number
  long long offset;  // where a file on standard input was left, from
                     // where the answers start, or -1
  // The program's reads of standard input and writes of standard output,
  // where the wiring asked for them to be counted; otherwise -1.
  long reads = -1;
  long writes = -1;
  long error_writes = -1;  // of standard error
};

// Where the program's standard input comes from: the answers through a
// pipe or in a file, or something that cannot be read: a directory, no
// descriptor at all, one the process has no valid handle for, one open
// for writing only, a non-blocking pipe with nothing in it, or a pipe
// that its writer has disconnected; on Windows also a message-mode pipe
// that carries all the answers as one message.
enum class source {
  pipe,
  message_pipe,
  file,
  directory,
  closed,
  not_a_handle,
  write_only,
  empty_nonblocking_pipe,
  disconnected_pipe
};

// Where its standard output goes: a pipe, a file that takes only so many
// bytes (a write beyond them fails: File too large; on Windows, which has
// no such limit, a pipe whose writes the fault layer so limits), or
// something that
// cannot be written: a device that is always full, no descriptor, a pipe
// nobody reads, one open for reading only, a non-blocking pipe that is
// full and that nobody reads.
enum class sink {
  pipe,
  limited_file,
  full,
  closed,
  unread_pipe,
  read_only,
  full_nonblocking_pipe
};

struct wiring {
  source in = source::pipe;
  sink out = sink::pipe;
  std::size_t limit = 0;  // the bytes a limited file takes
  // Where in a file the answers start, after a hole; the program is
  // handed the file at that offset.
  long long file_offset = 0;
  // The program starts with SIGPIPE ignored, as the tests run, unless
  // this asks for the default, which ends it at a write to an unread pipe.
  bool default_sigpipe = false;
  // Faults injected into the program's reads of standard input and writes
  // of standard output, as plans of the tests' fault layer (see
  // fault_plan.h); a plan runs the program's twin that the layer reaches:
  // the dynamically linked one on POSIX, the one linked with the layer on
  // Windows.
  std::string read_plan{};
  std::string write_plan{};
  std::string seek_plan{};   // for the moves of standard input's offset
  bool count_calls = false;  // also runs the twin
  // Runs, in place of the program, the probe of the fault layer's own
  // tests (fault_probe_*.cpp), under the layer.
  bool probe = false;
  std::vector<std::string> arguments{};  // given to the program

  // Whether the run needs the fault layer, and so the twin.
  bool injects() const {
    return !read_plan.empty() || !write_plan.empty() || !seek_plan.empty() ||
           count_calls || probe;
  }
};

// Whether a CR directly before an LF belongs to the line end, as on
// Windows, or is an answer's own byte, as on POSIX.
extern const bool lines_end_in_cr_lf;

// Whether a read that succeeds with nothing ends a pipe's input, as on
// POSIX, or is a writer's write of nothing, as on Windows.
extern const bool pipe_read_of_nothing_ends_input;

// Whether a redirected input's byte-order mark is taken as Windows's own
// readers take it, UTF-8's passed over and UTF-16's refused, or read as
// bytes, as on POSIX.
extern const bool byte_order_marks_taken;

// Whether /? asks for the help, as on Windows, or is an argument like
// any other, as on POSIX.
extern const bool slash_question_mark_is_help;

// What the fault layer's probe tells of a call failed by the plan's
// NO_DATA: on Windows its own ERROR_NO_DATA, EAGAIN's error there; on
// POSIX, EPIPE.
extern const char* const no_data_told;

// The smallest descriptor beyond the standard three that the platform
// layer refuses by its number: 3 on Windows, where it indexes the three
// standard handles; -1 on POSIX, which reads any descriptor there is.
extern const int first_guarded_descriptor;

// Why a wiring cannot be made on this platform, or nullptr if it can.
const char* unsupported(const wiring& where);

outcome run_program(const std::string& input, const wiring& where = {});

// A run of the program and all it must give back: its output, its
// messages, its status, and, for a file on standard input, where it left
// the file.
struct stream_case {
  const char* what;
  wiring where;
  std::string input;
  std::string out;
  std::string err;
  int status;
  long long used = -1;  // the offset a file must be left at, if checked
  SHOWN_BY_WHAT(stream_case)
};

// Runs c and checks everything it names, or skips it where its wiring
// cannot be made.
void expect_outcome(const stream_case& c);

// A new file for a tally, and the counts that one holds, into run; the
// file is then removed.
std::string tally_file();
void read_tally(const std::string& tally, outcome& run);

// On POSIX only, for the terminal test:
//
// Has the program that this process is about to become, the dynamically
// linked one, run with faults injected as the plans say and its calls
// counted into the file tally, if one is named.
void inject_faults(const wiring& where, const std::string& tally);

// Writes all of text to fd, or as much as it takes before it fails.
void put_all(int fd, const std::string& text);

// Waits for the child process and gives its exit status, or 128 + the
// number of the signal that ended it, as a shell does.
int exit_status(int child);

// The command that starts program: in a cross build, through the
// emulator the build names; TRAVEL_CONSUMERS_WRAPPER, when set, names a
// command (valgrind, say) put in front of it, split on blanks.
std::vector<std::string> program_command(const char* program);

// Replaces the calling process with the program; returns only on failure.
void exec_program(const char* program = TRAVEL_CONSUMERS,
                  const std::vector<std::string>& arguments = {});

#endif
