// Runs the program as a child process, the way a script would: answers on
// its standard input, its two output streams and exit status collected.
#ifndef TRAVEL_CONSUMERS_TESTS_CHILD_H
#define TRAVEL_CONSUMERS_TESTS_CHILD_H

#include <string>
#include <vector>

struct outcome {
  std::string out;
  std::string err;
  int status;  // exit status, or 128 + signal number
};

// Where the program's standard input and output lead; pipes to the test
// unless one of them is named otherwise.
enum class wiring {
  pipes,
  stdout_full,
  stdout_closed,
  stdin_directory,
  stdin_closed
};

// The command that starts the program; TRAVEL_CONSUMERS_WRAPPER, when set,
// names a command (valgrind, say) put in front of it, split on blanks.
std::vector<std::string> program_command();

// Replaces the calling process with the program; returns only on failure.
void exec_program();

outcome run_program(const std::string& input, wiring where = wiring::pipes);

#endif
