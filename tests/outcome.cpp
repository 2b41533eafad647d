/*
 * Compares a run with its case, and reads a run's call counts back from a tally file.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "child.h"

void expect_outcome(const stream_case& c) {
  if (const char* why = unsupported(c.where)) {
    GTEST_SKIP() << why;
  }
  const outcome run = run_program(c.input, c.where);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.status);
  // A negative used leaves the offset unchecked.
  if (c.used >= 0) {
    EXPECT_EQ(run.offset, c.used);
  }
}

void read_tally(const std::string& tally, outcome& run) {
  if (FILE* file = std::fopen(tally.c_str(), "r")) {
    if (std::fscanf(file, "reads %ld writes %ld errors %ld", &run.reads,
                    &run.writes, &run.error_writes) != 3) {
      // A short match may have set some counts already, so all become -1.
      run.reads = run.writes = run.error_writes = -1;
    }
    std::fclose(file);
  }
  std::remove(tally.c_str());
}
