#include "pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "child.h"

namespace {

// How long the program may go quiet before a wait gives up: long enough
// for a run under valgrind or an emulator.
constexpr int patience_ms = 20000;

void set_environment(const terminal_run& how) {
  if (how.term != nullptr) {
    setenv("TERM", how.term, 1);
  } else {
    unsetenv("TERM");
  }
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  setenv("LANG", how.lang, 1);
  if (*TARGET_LOCALES != '\0') {
    setenv("LOCPATH", TARGET_LOCALES, 1);
  }
  if (!how.locale_path.empty()) {
    setenv("LOCPATH", how.locale_path.c_str(), 1);
  }
  if (!how.home.empty()) {
    setenv("HOME", how.home.c_str(), 1);
  }
}

[[noreturn]] void become_program(const terminal_run& how) {
  set_environment(how);
  // A signal that dumps core ends the program as the row expects without
  // leaving a core file behind.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  // As an operator's shell starts it, whatever the test ignores itself.
  signal(SIGPIPE, SIG_DFL);
  if (how.ignored != 0) {
    signal(how.ignored, SIG_IGN);
  }
  if (!how.input_file.empty()) {
    const int file = open(how.input_file.c_str(), O_RDONLY);
    dup2(file, STDIN_FILENO);
    close(file);
  }
  const std::pair<const std::string*, int> outputs[] = {
      {&how.output_file, STDOUT_FILENO}, {&how.error_file, STDERR_FILENO}};
  for (const auto& [path, fd] : outputs) {
    if (!path->empty()) {
      const int file = open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(file, fd);
      close(file);
    }
  }
  if (how.error_to_output) {
    dup2(STDOUT_FILENO, STDERR_FILENO);
  }
  if (how.output_closed) {
    close(STDOUT_FILENO);
  }
  if (!how.read_plan.empty() || !how.write_plan.empty() || !how.tally.empty() ||
      !how.resize_after.empty() || !how.order.empty()) {
    wiring faults;
    faults.read_plan = how.read_plan;
    faults.write_plan = how.write_plan;
    inject_faults(faults, how.tally);
    setenv("INJECT_RESIZE_AFTER", how.resize_after.c_str(), 1);
    setenv("INJECT_ORDER", how.order.c_str(), 1);
    exec_program(TRAVEL_CONSUMERS_DYNAMIC);
  } else {
    exec_program();
  }
  _exit(127);
}

// What a shell with job control does around a job in the foreground: it
// gives the job a process group of its own and the terminal, tells the
// test the job's number, takes the terminal back when the job stops,
// tells the test so, and on the test's word gives it back and continues
// the job (fg).  It ends with the job's status.
[[noreturn]] void be_a_shell(const terminal_run& how, int to_test,
                             int from_test) {
  signal(SIGTTOU, SIG_IGN);
  int go[2];
  if (pipe(go) != 0) {
    _exit(126);
  }
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    char word = 0;
    if (read(go[0], &word, 1) != 1) {
      _exit(126);
    }
    signal(SIGTTOU, SIG_DFL);
    become_program(how);
  }
  setpgid(job, job);
  tcsetpgrp(STDIN_FILENO, job);
  if (write(to_test, &job, sizeof job) != sizeof job ||
      write(go[1], "g", 1) != 1) {
    _exit(126);
  }
  for (;;) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) < 0) {
      _exit(126);
    }
    if (!WIFSTOPPED(status)) {
      _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    tcsetpgrp(STDIN_FILENO, getpgrp());
    char word = 's';
    if (write(to_test, &word, 1) != 1 || read(from_test, &word, 1) != 1) {
      _exit(125);
    }
    tcsetpgrp(STDIN_FILENO, job);
    kill(-job, SIGCONT);
  }
}

// The end of a child is told through a pipe, so that a read of the
// terminal waits for either the program's output or its end, and for
// nothing else: with the test holding the terminal, the program's end
// does not end the terminal's output.
int ends[2] = {-1, -1};

void on_child_ended(int /*number*/) {
  const int saved = errno;
  const char word = 'e';
  static_cast<void>(write(ends[1], &word, 1));
  errno = saved;
}

// Restarting the calls it breaks off, as the rest of the tests expect.
void watch_children() {
  static const bool watching = [] {
    if (pipe(ends) != 0) {
      return false;
    }
    for (const int fd : ends) {
      fcntl(fd, F_SETFD, FD_CLOEXEC);
      fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    struct sigaction told {};
    told.sa_handler = on_child_ended;
    told.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&told.sa_mask);
    return sigaction(SIGCHLD, &told, nullptr) == 0;
  }();
  static_cast<void>(watching);
}

// What a login does with a terminal: a session of the child's own, the
// terminal its controlling one, and its three standard descriptors.
void take_the_terminal(int slave) {
  if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) {
    _exit(126);
  }
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (dup2(slave, fd) != fd) {
      _exit(126);
    }
  }
  close(slave);
}

int status_of(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// poll, made again when a child's end breaks it off.
int poll_for(pollfd* fds, nfds_t count) {
  int ready = 0;
  while ((ready = poll(fds, count, patience_ms)) < 0 && errno == EINTR) {
  }
  return ready;
}

}  // namespace

// The kernel's settings for a new pseudo-terminal, with two that libedit
// sets otherwise for its own use (ECHOCTL on, NOFLSH off) changed, so
// that a program giving back libedit's idea of them, not the caller's,
// is seen to.
termios pseudo_terminal::callers_settings() {
  int master = -1;
  int slave = -1;
  termios settings{};
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
    tcgetattr(slave, &settings);
    close(master);
    close(slave);
  }
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
  settings.c_lflag |= NOFLSH;
  return settings;
}

pseudo_terminal::pseudo_terminal(const terminal_run& how)
    : screen_(how.rows, how.columns) {
  watch_children();
  int to_test[2] = {-1, -1};
  int from_test[2] = {-1, -1};
  if (how.as_a_job && (pipe(to_test) != 0 || pipe(from_test) != 0)) {
    return;
  }
  termios settings = callers_settings();
  settings.c_cc[VERASE] = how.erase != 0 ? how.erase : settings.c_cc[VERASE];
  settings.c_cc[VKILL] = how.kill != 0 ? how.kill : settings.c_cc[VKILL];
  settings.c_cc[VWERASE] =
      how.word_erase != 0 ? how.word_erase : settings.c_cc[VWERASE];
  winsize size{};
  size.ws_row = static_cast<unsigned short>(how.rows);
  size.ws_col = static_cast<unsigned short>(how.columns);
  if (openpty(&master_, &slave_, nullptr, &settings, &size) != 0) {
    return;
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  tcgetattr(slave_, &at_start_);
  child_ = fork();
  if (child_ == 0) {
    close(master_);
    take_the_terminal(slave_);
    if (how.as_a_job) {
      close(to_test[0]);
      close(from_test[1]);
      be_a_shell(how, to_test[1], from_test[0]);
    }
    become_program(how);
  }
  if (how.as_a_job) {
    close(to_test[1]);
    close(from_test[0]);
    from_shell_ = to_test[0];
    to_shell_ = from_test[1];
    if (read(from_shell_, &job_, sizeof job_) != sizeof job_) {
      job_ = -1;
    }
  }
}

// A program still running when a test ends, passed or failed, is ended
// with everything it started.
pseudo_terminal::~pseudo_terminal() {
  if (child_ > 0) {
    for (const pid_t group : {job_, child_}) {
      if (group > 0) {
        kill(-group, SIGKILL);
      }
    }
    // A child that has not yet made its own session is in none of those
    // groups: ended by its own id, as waiting for it would never end.
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  for (const int fd : {master_, slave_, from_shell_, to_shell_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

// Once the program has ended, its settings are kept and the test lets go
// of the terminal, so that reading it ends once all was read.
void pseudo_terminal::reaped(int status) {
  status_ = status_of(status);
  child_ = -1;
  tcgetattr(slave_, &at_end_);
  close(slave_);
  slave_ = -1;
}

bool pseudo_terminal::read_some() {
  for (;;) {
    pollfd ready[2] = {{master_, POLLIN, 0}, {ends[0], POLLIN, 0}};
    if (poll_for(ready, child_ > 0 ? 2 : 1) <= 0) {
      return false;
    }
    if ((ready[1].revents & POLLIN) != 0) {
      char words[64];
      while (read(ends[0], words, sizeof words) > 0) {
      }
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) {
        reaped(status);
      }
    }
    if (ready[0].revents == 0) {
      continue;
    }
    char chunk[4096];
    const ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0) {
      return false;  // the program has ended and all it wrote was read
    }
    const std::string piece(chunk, static_cast<std::size_t>(got));
    drawn_ += piece;
    screen_.draw(piece);
    return true;
  }
}

bool pseudo_terminal::wait_for(const std::string& text) {
  while (drawn_.find(text, seen_) == std::string::npos) {
    if (!read_some()) {
      return false;
    }
  }
  seen_ = drawn_.find(text, seen_) + text.size();
  return true;
}

bool pseudo_terminal::shows(const std::string& text) {
  for (;;) {
    for (const std::string& row : screen_.rows()) {
      if (row.find(text) != std::string::npos) {
        return true;
      }
    }
    if (!read_some()) {
      return false;
    }
  }
}

void pseudo_terminal::press(const std::string& keys) {
  put_all(master_, keys);
}

const std::string& pseudo_terminal::read_to_end() {
  while (read_some()) {
  }
  return drawn_;
}

termios pseudo_terminal::settings() const {
  if (slave_ < 0) {
    return at_end_;
  }
  termios now{};
  tcgetattr(slave_, &now);
  return now;
}

std::string pseudo_terminal::device() const {
  const char* const name = ptsname(master_);
  return name != nullptr ? name : "";
}

void pseudo_terminal::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  screen_.resize(rows, columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void pseudo_terminal::signal(int number) {
  kill(child_, number);
}

bool pseudo_terminal::stopped() {
  pollfd ready{from_shell_, POLLIN, 0};
  char word = 0;
  return poll_for(&ready, 1) > 0 && read(from_shell_, &word, 1) == 1;
}

void pseudo_terminal::goes_on() {
  if (write(to_shell_, "g", 1) != 1) {
    return;
  }
}

// A program that has not ended by the time its end is told, within the
// test's patience, fails the row (-1) rather than hangs it; the
// destructor then ends it.
int pseudo_terminal::exit_status() {
  while (child_ > 0) {
    int status = 0;
    if (waitpid(child_, &status, WNOHANG) == child_) {
      reaped(status);
      break;
    }
    pollfd ended{ends[0], POLLIN, 0};
    if (poll_for(&ended, 1) <= 0) {
      return -1;
    }
    char words[64];
    while (read(ends[0], words, sizeof words) > 0) {
    }
  }
  return status_;
}
