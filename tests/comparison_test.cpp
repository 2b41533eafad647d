// The helper that compares a run with what it must give sees each way a
// run can differ from it: a row that compared a result with itself would
// pass whatever the program did.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "child.h"
#include "transcript.h"

namespace {

// A well-formed run from a file, where it is left at the end of the
// answers, with one of its promises changed.
stream_case promised(const char* what) {
  return {what,
          {source::file},
          typed,
          transcript(ann, bob),
          "",
          0,
          static_cast<long long>(typed.size())};
}

struct differing_case {
  const char* what;
  stream_case promise;
  const char* told;  // what the helper's failure names
  SHOWN_BY_WHAT(differing_case)
};

differing_case differing(const char* what, void (*change)(stream_case&),
                         const char* told) {
  stream_case c = promised(what);
  change(c);
  return {what, c, told};
}

const differing_case differences[] = {
    differing(
        "output", [](stream_case& c) { c.out.back() = '!'; }, "run.out"),
    differing(
        "error_text",
        [](stream_case& c) { c.err = read_error + "Input/output error\n"; },
        "run.err"),
    differing(
        "status", [](stream_case& c) { c.status = 1; }, "run.status"),
    differing(
        "offset_short", [](stream_case& c) { c.used -= 1; }, "run.offset"),
    differing(
        "offset_past", [](stream_case& c) { c.used += 1; }, "run.offset"),
};

// EXPECT_NONFATAL_FAILURE takes no local variables.
stream_case under_test;

class comparison : public testing::TestWithParam<differing_case> {};

TEST_P(comparison, sees_a_run_that_differs) {
  under_test = GetParam().promise;
  EXPECT_NONFATAL_FAILURE(expect_outcome(under_test), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(helper, comparison, testing::ValuesIn(differences),
                         [](const auto& p) { return p.param.what; });

}  // namespace
