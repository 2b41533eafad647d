#include <gtest/gtest.h>

#include "child.h"

void expect_outcome(const stream_case& c) {
  if (const char* why = unsupported(c.where)) {
    GTEST_SKIP() << why;
  }
  const outcome run = run_program(c.input, c.where);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.status);
  if (c.used >= 0) {
    EXPECT_EQ(run.offset, c.used);
  }
}
