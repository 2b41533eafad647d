// The signals that end a process by default and that a handler can
// catch, beyond those every POSIX system has: each system's own, as its
// default actions differ (SIGIO ends a process on Linux, and is passed
// over on the BSDs and macOS).  One file a system: ending_signals_linux.cpp,
// ending_signals_other.cpp.
#ifndef TRAVEL_CONSUMERS_ENDING_SIGNALS_H
#define TRAVEL_CONSUMERS_ENDING_SIGNALS_H

#include <cstddef>

// Writes the numbers into signals, at most most of them: how many there
// are.
std::size_t system_ending_signals(int* signals, std::size_t most);

#endif
