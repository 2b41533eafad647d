#include "terminal_signals.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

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

caught_signal caught[] = {
    {{}, on_ending, SIGHUP, false},    {{}, on_ending, SIGINT, false},
    {{}, on_ending, SIGQUIT, false},   {{}, on_ending, SIGTERM, false},
    {{}, on_ending, SIGALRM, false},   {{}, on_ending, SIGUSR1, false},
    {{}, on_ending, SIGUSR2, false},   {{}, on_stop, SIGTSTP, false},
    {{}, on_continue, SIGCONT, false}, {{}, on_resize, SIGWINCH, false}};

// Without SA_RESTART, so that a wait that a signal breaks off returns to
// read_key, which does what the signal left to do.  No handler runs
// inside another.
void catch_signal(int number) {
  struct sigaction ours {};
  sigemptyset(&ours.sa_mask);
  for (const caught_signal& each : caught) {
    sigaddset(&ours.sa_mask, each.number);
    if (each.number == number) {
      ours.sa_handler = each.handler;
    }
  }
  sigaction(number, &ours, nullptr);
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
  for (caught_signal& each : caught) {
    each.caught = sigaction(each.number, nullptr, &each.callers) == 0 &&
                  each.callers.sa_handler != SIG_IGN;
    if (each.caught) {
      catch_signal(each.number);
    }
  }
}

void release_signals() {
  for (caught_signal& each : caught) {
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
