// What the Windows tests share beyond child.h.
#ifndef TRAVEL_CONSUMERS_TESTS_CHILD_WIN32_H
#define TRAVEL_CONSUMERS_TESTS_CHILD_WIN32_H

#include <string>

// A path relative to the folder of this test program, as the build placed
// the programs it starts; the same on Windows and under Wine.
std::wstring beside_the_tests(const char* relative);

// UTF-8 text as the UTF-16 that Windows takes.
std::wstring widened(const std::string& text);

// Whether the tests run under Wine rather than on Windows.
bool under_wine();

// The title console_host gives its console once its command has ended.
inline constexpr char ended_title[] = "console_host: the command has ended";

struct wiring;

// The program a wiring runs, relative to the tests: the twin that links
// the fault layer (inject_faults_win32.cpp) where it injects faults.
const char* program_for(const wiring& where);

// Gives the programs started from now on the wiring's plans, and the
// tally file to count calls into (none if empty).
void set_plans(const wiring& where, const std::string& tally);

#endif
