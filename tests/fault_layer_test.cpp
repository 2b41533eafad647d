// The fault layer itself: each word of a plan, on each call it stands in
// for, must change what a program that handles nothing does.  A step
// that did nothing would let every test of the program's handling of it
// pass with the handling gone.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "child.h"

namespace {

struct bite_case {
  std::string what;
  std::string call;  // the probe's: read, write or seek
  std::string plan;
  std::string told;  // the probe's line for each of its two calls
  std::string out;   // what its writes put through
  SHOWN_BY_WHAT(bite_case)
};

const std::string one = "abcdefgh";

// What the probe's second call tells, and what its writes put through,
// when its first moved nothing.
struct second_call {
  const char* call;
  const char* told;
  std::string out;
};
const second_call after_nothing[] = {
    {"read", "[8]\n", ""}, {"write", "[8]\n", one}, {"seek", "[0]\n", ""}};

// Every word that fails a call, on every call: it moves nothing, and the
// call after it goes through; then the steps that move part or nothing,
// and plans of more than one step.
std::vector<bite_case> bites() {
  std::vector<bite_case> rows;
  for (const second_call& second : after_nothing) {
    for (const char* error : {"EIO", "EINTR", "EAGAIN", "ESPIPE", "EPIPE"}) {
      rows.push_back({std::string(second.call) + "_fails_" + error, second.call,
                      error, "[" + std::string(error) + "]\n" + second.told,
                      second.out});
    }
  }
  const bite_case others[] = {
      {"read_goes_through", "read", "-", "[8]\n[8]\n", ""},
      {"read_short", "read", "3", "[3]\n[8]\n", ""},
      {"read_of_nothing", "read", "0", "[0]\n[8]\n", ""},
      {"read_plan_second_step", "read", "-,EINTR", "[8]\n[EINTR]\n", ""},
      {"read_plan_again", "read", "3,...", "[3]\n[3]\n", ""},
      {"write_goes_through", "write", "-", "[8]\n[8]\n", one + one},
      {"write_short", "write", "3", "[3]\n[8]\n", "abc" + one},
      {"write_of_nothing", "write", "0", "[0]\n[8]\n", one},
      {"write_plan_again", "write", "EINTR,...", "[EINTR]\n[EINTR]\n", ""},
      {"write_fails_NO_DATA", "write", "NO_DATA",
       no_data_told + std::string("[8]\n"), one},
      {"seek_goes_through", "seek", "-", "[0]\n[0]\n", ""},
      {"seek_plan_again", "seek", "EIO,...", "[EIO]\n[EIO]\n", ""},
  };
  rows.insert(rows.end(), std::begin(others), std::end(others));
  return rows;
}

class fault_layer : public testing::TestWithParam<bite_case> {};

TEST_P(fault_layer, step_changes_what_the_call_does) {
  const bite_case& c = GetParam();
  const std::string& call = c.call;
  wiring where{call == "seek" ? source::file : source::pipe};
  where.probe = true;
  where.count_calls = true;
  where.arguments = {call};
  (call == "read"    ? where.read_plan
   : call == "write" ? where.write_plan
                     : where.seek_plan) = c.plan;
  const outcome run = run_program("abcdefghijklmnopqrstuvwxyz", where);
  EXPECT_EQ(run.err, c.told);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.status, 0);
  // The tally counts the calls on the standard handles, moves aside.
  EXPECT_EQ(run.reads, call == "read" ? 2 : 0);
  EXPECT_EQ(run.writes, call == "write" ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(plans, fault_layer, testing::ValuesIn(bites()),
                         [](const auto& p) { return p.param.what; });

// A file that takes so many bytes: POSIX's own limit, and the layer's on
// Windows, which has none.  A write that would go beyond takes what is
// left; the one after fails.
TEST(fault_layer, file_size_takes_what_is_left_then_fails) {
  wiring where{source::pipe, sink::limited_file, 3};
  where.probe = true;
  where.arguments = {"write"};
  const outcome run = run_program("", where);
  EXPECT_EQ(run.err, "[3]\n[EFBIG]\n");
  EXPECT_EQ(run.out, "abc");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
