// Counts the instructions a command executes in user space, on the real
// processor, by single-stepping it with ptrace: for machines where the
// processor's counters are out of reach and valgrind's own start-up would
// be counted too.
//
//   count_instructions command [argument ...]
//
// The command keeps the standard streams; the count goes to standard
// error.  A repeated string instruction counts once per repetition.
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: count_instructions command [argument ...]\n", stderr);
    return 2;
  }
  const pid_t child = fork();
  if (child == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);  // stopped at the start of the new program
  unsigned long long steps = 0;
  int signal_to_pass = 0;
  while (WIFSTOPPED(status)) {
    ++steps;
    ptrace(PTRACE_SINGLESTEP, child, nullptr, signal_to_pass);
    waitpid(child, &status, 0);
    signal_to_pass = WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP
                         ? WSTOPSIG(status)
                         : 0;
  }
  std::fprintf(stderr, "%llu\n", steps);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
