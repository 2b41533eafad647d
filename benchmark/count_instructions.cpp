// Counts the instructions a command executes in user space, on the real
// processor, by single-stepping it with ptrace: for machines where the
// processor's counters are out of reach and valgrind's own start-up would
// be counted too.  Its peak memory is taken as it exits: the most of its
// own that was ever resident (see peak_kib), which does not count what
// this counter held before it became the command.  The command runs without
// address-space randomisation, so that both repeat from run to run: where
// it is placed moves which string-function paths run and how many pages
// the kernel maps around each fault.
//
//   count_instructions [--peak-only] FILE command [argument ...]
//
// The command keeps the standard streams; the count (0 with --peak-only,
// which runs the command without stepping it) and the peak in KiB go into
// FILE, on one line.  An instruction is counted where the instruction
// pointer moves, so that a repeated string instruction (rep stosb) counts
// once, however many bytes it takes: how many times it repeats is the
// C library's choice, which moves with the processor's caches.  Exit
// status: 0 counted; 1 counted, but the command failed (its status is
// told); 2 nothing counted (the reason is told), as where this process is
// traced itself and may not trace another.
#include <sys/personality.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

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

// The most memory the command ever held of its own, in KiB, read while
// it is stopped on its way out: its peak (VmHWM) less what files and
// shared memory map then (RssFile, RssShmem), which is what the kernel
// happened to map around each fault of a library or of the program's own
// file and moves from machine to machine; 0 where it cannot be read.
unsigned long long peak_kib(pid_t child) {
  std::ifstream status("/proc/" + std::to_string(child) + "/status");
  unsigned long long peak = 0;
  unsigned long long mapped = 0;
  bool seen = false;
  for (std::string line; std::getline(status, line);) {
    const std::size_t colon = line.find(':');
    const std::string key = line.substr(0, colon);
    if (key == "VmHWM") {
      peak = std::stoull(line.substr(colon + 1));
      seen = true;
    } else if (key == "RssFile" || key == "RssShmem") {
      mapped += std::stoull(line.substr(colon + 1));
    }
  }
  return seen && peak > mapped ? peak - mapped : 0;
}

// Where the stopped child's next instruction is, or 0 where that cannot
// be read.
unsigned long long instruction_pointer(pid_t child) {
  errno = 0;
  const long at =
      ptrace(PTRACE_PEEKUSER, child, offsetof(user_regs_struct, rip), nullptr);
  return errno == 0 ? static_cast<unsigned long long>(at) : 0;
}

bool exiting(int status) {
  return WIFSTOPPED(status) &&
         (status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8));
}

}  // namespace

int main(int argc, char** argv) {
  const bool stepped = argc < 2 || std::strcmp(argv[1], "--peak-only") != 0;
  if (!stepped) {
    --argc;
    ++argv;
  }
  if (argc < 3) {
    std::fputs(
        "usage: count_instructions [--peak-only] FILE command "
        "[argument ...]\n",
        stderr);
    return 2;
  }
  // Kept by the child and across its exec.
  const int persona = personality(0xffffffff);
  if (persona == -1 || personality(static_cast<unsigned long>(persona) |
                                   ADDR_NO_RANDOMIZE) == -1) {
    return cannot_count("address-space randomisation not turned off", errno);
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
  if (ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACEEXIT) != 0) {
    const int error = errno;
    kill(child, SIGKILL);
    return cannot_count("exit stop", error);
  }
  unsigned long long steps = 0;
  unsigned long long peak = 0;
  unsigned long long was_at = stepped ? instruction_pointer(child) : 0;
  int signal_to_pass = 0;
  while (WIFSTOPPED(status)) {
    if (exiting(status)) {
      peak = peak_kib(child);
    }
    if (ptrace(stepped ? PTRACE_SINGLESTEP : PTRACE_CONT, child, nullptr,
               signal_to_pass) != 0) {
      const int error = errno;
      kill(child, SIGKILL);
      return cannot_count(stepped ? "single step" : "resume", error);
    }
    waitpid(child, &status, 0);
    if (stepped && WIFSTOPPED(status)) {
      const unsigned long long now_at = instruction_pointer(child);
      steps += now_at != was_at ? 1 : 0;
      was_at = now_at;
    }
    signal_to_pass =
        WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP && !exiting(status)
            ? WSTOPSIG(status)
            : 0;
  }
  if (peak == 0) {
    return cannot_count("peak memory", ENOENT);
  }
  FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr || std::fprintf(out, "%llu %llu\n", steps, peak) < 0 ||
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
