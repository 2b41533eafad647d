#include "terminal_signals.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>

#include "ending_signals.h"

namespace {

// What a signal handler reaches: the settings to give back, and what a
// signal left for the editor to do once its wait is broken off.
termios callers{};
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t redraw = 0;

// Ends or stops the process as the signal would have without a handler.
void act_by_default(int number) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(number, &plain, nullptr);
  sigset_t just{};
  sigemptyset(&just);
  sigaddset(&just, number);
  sigprocmask(SIG_UNBLOCK, &just, nullptr);
  // Returns only once a stop is over.
  static_cast<void>(raise(number));
}

void on_ending(int number) {
  set_terminal(callers, TCSANOW);
  act_by_default(number);
}

void catch_signal(int number);

// Stops with the caller's settings on the terminal; on going on, takes
// the terminal again as it was at the stop (SIGCONT then has the line
// drawn anew).
void on_stop(int number) {
  const int saved_errno = errno;
  termios at_stop{};
  const bool known = tcgetattr(STDIN_FILENO, &at_stop) == 0;
  set_terminal(callers, TCSANOW);
  act_by_default(number);
  catch_signal(number);
  if (known) {
    set_terminal(at_stop, TCSANOW);
  }
  errno = saved_errno;
}

void on_continue(int /*number*/) {
  redraw = 1;
}

void on_resize(int /*number*/) {
  resized = 1;
}

struct caught_signal {
  struct sigaction callers;
  void (*handler)(int);
  int number;
  bool caught;
};

// Every signal that would end the run with the terminal as the editor
// set it, POSIX's own and the system's (ending_signals.h); the stop, the
// going on and the resize.  The faults (SIGSEGV and its like) too: a
// fault in the run must not leave the terminal without its echo.
constexpr int posix_ending[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP,
                                SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
                                SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM, SIGXCPU,
                                SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
constexpr std::size_t most_caught = 96;

caught_signal caught[most_caught];
std::size_t caught_count = 0;
// All of them, held off while any handler runs.
sigset_t caught_mask{};

void add(void (*handler)(int), int number) {
  if (caught_count < most_caught) {
    caught[caught_count++] = {{}, handler, number, false};
    sigaddset(&caught_mask, number);
  }
}

// The table, made once, before any handler is set.
void list_caught() {
  if (caught_count != 0) {
    return;
  }
  sigemptyset(&caught_mask);
  for (const int number : posix_ending) {
    add(on_ending, number);
  }
  int own[most_caught];
  const std::size_t more =
      system_ending_signals(own, most_caught - caught_count - 3);
  for (std::size_t at = 0; at < more; ++at) {
    add(on_ending, own[at]);
  }
  add(on_stop, SIGTSTP);
  add(on_continue, SIGCONT);
  add(on_resize, SIGWINCH);
}

// Without SA_RESTART, so that a wait that a signal breaks off returns to
// read_key, which does what the signal left to do.  No handler runs
// inside another.
// Sets the handler, and takes what was set before into before, where
// given: one call a signal at the start, as there are fifty.
bool catch_with(int number, void (*handler)(int),
                struct sigaction* before = nullptr) {
  struct sigaction ours {};
  ours.sa_mask = caught_mask;
  ours.sa_handler = handler;
  return sigaction(number, &ours, before) == 0;
}

void catch_signal(int number) {
  for (std::size_t at = 0; at < caught_count; ++at) {
    if (caught[at].number == number) {
      catch_with(number, caught[at].handler);
    }
  }
}

}  // namespace

void set_terminal(const termios& settings, int when) {
  while (tcsetattr(STDIN_FILENO, when, &settings) != 0 && errno == EINTR) {
  }
}

bool keep_callers_settings() {
  return tcgetattr(STDIN_FILENO, &callers) == 0;
}

const termios& callers_settings() {
  return callers;
}

// A signal that the caller ignores stays ignored: nohup's SIGHUP, the
// SIGINT of a job started in the background by a shell without job
// control.
void catch_signals() {
  list_caught();
  for (std::size_t at = 0; at < caught_count; ++at) {
    caught_signal& each = caught[at];
    each.caught = catch_with(each.number, each.handler, &each.callers);
    if (each.caught && each.callers.sa_handler == SIG_IGN) {
      sigaction(each.number, &each.callers, nullptr);
      each.caught = false;
    }
  }
}

void release_signals() {
  for (std::size_t at = 0; at < caught_count; ++at) {
    caught_signal& each = caught[at];
    if (each.caught) {
      sigaction(each.number, &each.callers, nullptr);
      each.caught = false;
    }
  }
}

bool take_resize() {
  const bool was = resized != 0;
  resized = 0;
  return was;
}

bool take_redraw() {
  const bool was = redraw != 0;
  redraw = 0;
  return was;
}

// The signals whose work is done between keys: a resize, and going on
// after a stop, which redraw the line.
sigset_t deferred_signals() {
  sigset_t deferred{};
  sigemptyset(&deferred);
  sigaddset(&deferred, SIGWINCH);
  sigaddset(&deferred, SIGCONT);
  return deferred;
}
