// What the Windows tests and their console host both open or create with:
// a handle that a started process inherits.
#ifndef TRAVEL_CONSUMERS_TESTS_INHERITABLE_WIN32_H
#define TRAVEL_CONSUMERS_TESTS_INHERITABLE_WIN32_H

#include <windows.h>

inline SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr,
                                       TRUE};

#endif
