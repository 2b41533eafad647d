// How gtest shows a case of a table in its messages and in the names it
// lists: by its what, as the tests are named.  gtest finds a printer only
// in a case's own namespace, so each case type names it for itself.
#ifndef TRAVEL_CONSUMERS_TESTS_NAMED_CASE_H
#define TRAVEL_CONSUMERS_TESTS_NAMED_CASE_H

#include <ostream>

// NOLINTNEXTLINE(cppcoreguidelines-macro-usage)
#define SHOWN_BY_WHAT(type)                              \
  friend void PrintTo(const type& c, std::ostream* os) { \
    *os << c.what;                                       \
  }

#endif
