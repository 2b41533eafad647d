// What the Windows tests share beyond child.h.
#ifndef TRAVEL_CONSUMERS_TESTS_CHILD_WIN32_H
#define TRAVEL_CONSUMERS_TESTS_CHILD_WIN32_H

#include <string>

// A path relative to the folder of this test program, as the build placed
// the programs it starts; the same on Windows and under Wine.
std::wstring beside_the_tests(const char* relative);

// Whether the tests run under Wine rather than on Windows.
bool under_wine();

#endif
