// Counts the instructions a command executes in user space, on the real
// processor, by single-stepping it with ptrace: for machines where the
// processor's counters are out of reach and valgrind's own start-up would
// be counted too.
//
//   count_instructions FILE command [argument ...]
//
// The command keeps the standard streams; the count goes into FILE.  A
// repeated string instruction counts once per repetition.  Exit status:
// 0 counted; 1 counted, but the command failed (its status is told); 2
// nothing counted (the reason is told), as where this process is traced
// itself and may not trace another.
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

int cannot_count(const char* why, int error) {
  std::fprintf(stderr, "count_instructions: could not count: %s: %s\n", why,
               std::strerror(error));
  return 2;
}

// Runs in the child: asks to be traced, then becomes the command.  A
// refusal is told through the status, as nothing is traced to stop.
[[noreturn]] void become(char** command) {
  if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
    _exit(126);
  }
  execvp(command[0], command);
  _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: count_instructions FILE command [argument ...]\n",
               stderr);
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) {
    return cannot_count("fork", errno);
  }
  if (child == 0) {
    become(argv + 2);
  }
  int status = 0;
  waitpid(child, &status, 0);  // stopped at the start of the new program
  if (!WIFSTOPPED(status)) {
    const bool refused = WIFEXITED(status) && WEXITSTATUS(status) == 126;
    return cannot_count(
        refused ? "ptrace refused" : "the command did not start",
        refused ? EPERM : ENOENT);
  }
  unsigned long long steps = 0;
  int signal_to_pass = 0;
  while (WIFSTOPPED(status)) {
    ++steps;
    if (ptrace(PTRACE_SINGLESTEP, child, nullptr, signal_to_pass) != 0) {
      const int error = errno;
      kill(child, SIGKILL);
      return cannot_count("single step", error);
    }
    waitpid(child, &status, 0);
    signal_to_pass = WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP
                         ? WSTOPSIG(status)
                         : 0;
  }
  FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr || std::fprintf(out, "%llu\n", steps) < 0 ||
      std::fclose(out) != 0) {
    return cannot_count(argv[1], errno);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    return 0;
  }
  std::fprintf(stderr, "count_instructions: %s exited with %s %d\n", argv[2],
               WIFEXITED(status) ? "status" : "signal",
               WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
  return 1;
}
