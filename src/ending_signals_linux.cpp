#include <csignal>
#include <initializer_list>

#include "ending_signals.h"

// Linux's own: the old I/O and power signals, the coprocessor's, and the
// real-time ones, all ending a process by default.  The C library keeps
// the first real-time numbers for itself; SIGRTMIN is the first it
// leaves to a program.
std::size_t system_ending_signals(int* signals, std::size_t most) {
  std::size_t count = 0;
  for (const int number : {SIGIO, SIGPWR, SIGSTKFLT}) {
    if (count < most) {
      signals[count++] = number;
    }
  }
  for (int number = SIGRTMIN; number <= SIGRTMAX && count < most; ++number) {
    signals[count++] = number;
  }
  return count;
}
