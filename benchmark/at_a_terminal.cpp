// Runs a command on a pseudo-terminal of its own, as an operator at a
// terminal runs the program: once the first prompt is drawn, the keys
// that the file KEYS holds are typed, all at once (Ctrl-D where it is
// -), and everything drawn is read until the command lets go of the
// terminal.  For the cost check, which counts a start at a terminal and
// the keys typed there.
//
//   at_a_terminal KEYS command [argument ...]
//
// Exit status: the command's, or 125 where the terminal could not be
// made, 124 where the first prompt was never drawn.
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    return 125;
  }
  std::string typed = "\x04";
  if (std::string(argv[1]) != "-") {
    std::ifstream keys(argv[1], std::ios::binary);
    typed.assign(std::istreambuf_iterator<char>(keys),
                 std::istreambuf_iterator<char>());
  }
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) {
    return 125;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  std::string drawn;
  bool prompted = false;
  char chunk[4096];
  for (ssize_t got; (got = read(master, chunk, sizeof chunk)) > 0;) {
    drawn.append(chunk, static_cast<std::size_t>(got));
    if (!prompted && drawn.find("Full Name: ") != std::string::npos) {
      prompted = true;
      if (write(master, typed.data(), typed.size()) !=
          static_cast<ssize_t>(typed.size())) {
        break;
      }
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!prompted) {
    return 124;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
