#include "terminal_probe.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <termcap.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "descriptor.h"

namespace {

// A capability of the terminal's description into to, "" if it has none.
template <std::size_t size>
void capability(const char* name, char (&to)[size]) {
  char strings[2048];
  char* area = strings;
  const char* const found = tgetstr(name, &area);
  const std::size_t length = found != nullptr ? std::strlen(found) : 0;
  if (length < size) {
    std::memcpy(to, found != nullptr ? found : "", length + 1);
  }
}

}  // namespace

bool drivable_terminal(terminal_moves& moves) {
  const char* const name = std::getenv("TERM");
  if (name == nullptr || *name == '\0') {
    return false;
  }
  char entry[2048];
  char strings[2048];
  char* area = strings;
  if (tgetent(entry, name) != 1 ||
      (tgetstr("le", &area) == nullptr && tgetflag("bs") != 1)) {
    return false;
  }
  capability("up", moves.up);
  capability("cd", moves.clear_below);
  return true;
}

void plain_characters() {
  static_cast<void>(std::setlocale(LC_CTYPE, "C"));
}

// The editor draws and measures characters by the locale's lights, which
// must be UTF-8's; the C locale knows only ASCII, and the terminal is
// then taken for UTF-8, as nearly every one is.
bool utf8_locale() {
  const char* const chosen = std::setlocale(LC_CTYPE, "");
  if (chosen != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    return true;
  }
  const bool bare = chosen == nullptr || std::strcmp(chosen, "C") == 0 ||
                    std::strcmp(chosen, "POSIX") == 0;
  if (bare && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
    return true;
  }
  plain_characters();
  return false;
}

// The same device, or, where either was opened as /dev/tty, whose device
// is /dev/tty's own, both the controlling terminal of this session, which
// no two terminals can be.
bool same_terminal(int fd) {
  struct stat input {};
  struct stat other {};
  if (!is_terminal(fd) || fstat(STDIN_FILENO, &input) != 0 ||
      fstat(fd, &other) != 0) {
    return false;
  }
  if (S_ISCHR(other.st_mode) && other.st_rdev == input.st_rdev) {
    return true;
  }
  const pid_t session = tcgetsid(STDIN_FILENO);
  return session != -1 && tcgetsid(fd) == session;
}

// By standard input's own name (/dev/tty where it has none), above the
// standard descriptors: one of them closed must stay closed, and its
// writes fail as they would.
int open_terminal() {
  const char* const name = ttyname(STDIN_FILENO);
  const int opened =
      open(name != nullptr ? name : "/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (opened < 0 || opened > standard_error_fd) {
    return opened;
  }
  const int above = fcntl(opened, F_DUPFD_CLOEXEC, standard_error_fd + 1);
  close(opened);
  return above;
}
