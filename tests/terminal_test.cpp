// An operator at a terminal: every prompt must be on the screen before the
// program waits for its answer.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "child.h"
#include "named_case.h"
#include "transcript.h"

namespace {

class terminal {
 public:
  explicit terminal(int master) : master_(master) {}

  // Reads until text is on the screen after what was waited for before;
  // false if the program goes quiet without showing it.
  bool wait_for(const std::string& text) {
    while (screen_.find(text, seen_) == std::string::npos) {
      if (!read_some(10000)) {
        return false;
      }
    }
    seen_ = screen_.find(text, seen_) + text.size();
    return true;
  }

  void type(const std::string& line) { press(line + "\n"); }

  void press(const std::string& keys) {
    EXPECT_EQ(write(master_, keys.data(), keys.size()),
              static_cast<ssize_t>(keys.size()));
  }

  const std::string& read_to_end() {
    while (read_some(10000)) {
    }
    return screen_;
  }

 private:
  bool read_some(int timeout_ms) {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, timeout_ms) <= 0) {
      return false;
    }
    char chunk[4096];
    const ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0) {
      return false;  // the program has ended and closed the terminal
    }
    screen_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int master_;
  std::string screen_;
  std::size_t seen_ = 0;
};

std::string fields(const record& r, int i) {
  return r.*in_order[i];
}

// Answers one customer question by question; returns the expected screen.
std::string answer(terminal& screen, const char* banner,
                   const char* const (&questions)[7], const record& r) {
  std::string expected = with_cr_lf(banner);
  EXPECT_TRUE(screen.wait_for(expected));
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(screen.wait_for(questions[i])) << questions[i];
    screen.type(fields(r, i));
    expected += questions[i] + fields(r, i) + "\r\n";
  }
  return expected;
}

// With a tally file named, the program's calls are counted into it.
pid_t start_on_a_terminal(int& master, const std::string& tally = "") {
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    if (tally.empty()) {
      exec_program();
    } else {
      inject_faults({}, tally);
      exec_program(TRAVEL_CONSUMERS_DYNAMIC);
    }
    _exit(127);
  }
  return child;
}

// Each typed line is one read, and before each the prompt is written.
TEST(operator_at_a_terminal, sees_each_prompt_before_answering_it) {
  int master = -1;
  const std::string tally = tally_file();
  const pid_t child = start_on_a_terminal(master, tally);
  ASSERT_GE(child, 0);
  terminal screen(master);
  std::string expected = answer(screen, airline_banner, airline_prompts, ann);
  expected += answer(screen, rental_banner, rental_prompts, bob);
  expected += with_cr_lf(display(ann, bob));
  EXPECT_EQ(screen.read_to_end(), expected);
  close(master);
  EXPECT_EQ(exit_status(child), 0);
  outcome run{};
  read_tally(tally, run);
  EXPECT_EQ(run.reads, 14);
  EXPECT_EQ(run.writes, 15);
}

// What ends the input at a terminal, pressed at one question after the
// ones before it were answered as typed.
struct ending_case {
  const char* what;
  int answered;      // questions answered before, of the fourteen
  std::string keys;  // pressed at the next one
  record air;        // what the two records then show
  record car;
  SHOWN_BY_WHAT(ending_case)
};

const char ctrl_d = '\x04';
const std::string twice = {ctrl_d, ctrl_d};

// r as far as its first questions were answered; a mileage never
// answered is shown as 0.
record answered_until(const record& r, int questions) {
  record partial = nobody;
  for (int i = 0; i < questions; ++i) {
    partial.*in_order[i] = r.*in_order[i];
  }
  return partial;
}

// Ctrl-D at the start of an answer ends the input at once; within an
// answer the first hands over what was typed and the second ends it.
// Either way no key more is needed: the questions left are answered
// empty, and both records follow.
const ending_case endings[] = {
    {"at_a_text_question", 2, {ctrl_d}, answered_until(ann, 2), nobody},
    {"within_a_text_answer", 2, "Spring" + twice,
     with(answered_until(ann, 2), &record::city, "Spring"), nobody},
    {"after_an_over_long_text_answer", 0, std::string(70, 'x') + twice,
     with(nobody, &record::name, filling(&record::name, 'x')), nobody},
    {"at_the_air_mileage",
     6,
     {ctrl_d},
     with(ann, &record::mileage, "0"),
     nobody},
    {"after_digits_at_the_air_mileage", 6, "12" + twice,
     with(ann, &record::mileage, "12"), nobody},
    {"after_blanks_at_the_air_mileage", 6, "   " + twice,
     with(ann, &record::mileage, "0"), nobody},
    {"at_the_road_mileage",
     13,
     {ctrl_d},
     ann,
     with(bob, &record::mileage, "0")},
};

class input_ended_at_a_terminal : public testing::TestWithParam<ending_case> {};

TEST_P(input_ended_at_a_terminal, shows_the_rest_without_another_key) {
  const ending_case& c = GetParam();
  int master = -1;
  const pid_t child = start_on_a_terminal(master);
  ASSERT_GE(child, 0);
  terminal screen(master);
  std::string expected;
  for (int i = 0; i < 14; ++i) {
    const bool airline = i < 7;
    expected += with_cr_lf(i == 0   ? airline_banner
                           : i == 7 ? rental_banner
                                    : "");
    const char* prompt = airline ? airline_prompts[i] : rental_prompts[i - 7];
    expected += prompt;
    if (i < c.answered) {
      ASSERT_TRUE(screen.wait_for(prompt)) << prompt;
      const std::string line = fields(airline ? ann : bob, i % 7);
      screen.type(line);
      expected += line + "\r\n";
    } else if (i == c.answered) {
      ASSERT_TRUE(screen.wait_for(prompt)) << prompt;
      screen.press(c.keys);
      // The terminal echoes what was typed, but not Ctrl-D.
      expected += c.keys.substr(0, c.keys.find(ctrl_d));
    }
  }
  expected += with_cr_lf(display(c.air, c.car));
  EXPECT_EQ(screen.read_to_end(), expected);
  close(master);
  EXPECT_EQ(exit_status(child), 0);
}

INSTANTIATE_TEST_SUITE_P(keys, input_ended_at_a_terminal,
                         testing::ValuesIn(endings),
                         [](const auto& p) { return p.param.what; });

}  // namespace
