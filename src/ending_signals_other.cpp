#include "ending_signals.h"

// Elsewhere (the BSDs, macOS) every signal that ends a process by
// default is one of POSIX's own: SIGIO and SIGINFO are passed over.
std::size_t system_ending_signals(int* /*signals*/, std::size_t /*most*/) {
  return 0;
}
