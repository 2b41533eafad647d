// An operator at a terminal that the line editor does not drive (TERM
// dumb), where the terminal's own line discipline hands over each line:
// every prompt must be on the screen before the program waits for its
// answer, and the keys that end the input end it as they do there.  And
// the records on a terminal, whatever the input: what an answer holds
// is shown, not handed to the terminal to act on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "child.h"
#include "named_case.h"
#include "pseudo_terminal.h"
#include "transcript.h"

namespace {

terminal_run line_discipline() {
  terminal_run how;
  how.term = "dumb";
  return how;
}

std::string fields(const record& r, int i) {
  return r.*in_order[i];
}

// Answers one customer question by question; returns the expected screen.
std::string answer(pseudo_terminal& terminal, const char* banner,
                   const char* const (&questions)[7], const record& r) {
  std::string expected = with_cr_lf(banner);
  EXPECT_TRUE(terminal.wait_for(expected));
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(terminal.wait_for(questions[i])) << questions[i];
    terminal.type(fields(r, i));
    expected += questions[i] + fields(r, i) + "\r\n";
  }
  return expected;
}

// Each typed line is one read, and before each the prompt is written.
TEST(operator_at_a_terminal, sees_each_prompt_before_answering_it) {
  terminal_run how = line_discipline();
  how.tally = tally_file();
  pseudo_terminal terminal(how);
  std::string expected = answer(terminal, airline_banner, airline_prompts, ann);
  expected += answer(terminal, rental_banner, rental_prompts, bob);
  expected += with_cr_lf(display(ann, bob));
  EXPECT_EQ(terminal.read_to_end(), expected);
  EXPECT_EQ(terminal.exit_status(), 0);
  outcome run{};
  read_tally(how.tally, run);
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
  pseudo_terminal terminal(line_discipline());
  std::string expected;
  for (int i = 0; i < 14; ++i) {
    const bool airline = i < 7;
    expected += with_cr_lf(i == 0   ? airline_banner
                           : i == 7 ? rental_banner
                                    : "");
    const char* prompt = airline ? airline_prompts[i] : rental_prompts[i - 7];
    expected += prompt;
    if (i < c.answered) {
      ASSERT_TRUE(terminal.wait_for(prompt)) << prompt;
      const std::string line = fields(airline ? ann : bob, i % 7);
      terminal.type(line);
      expected += line + "\r\n";
    } else if (i == c.answered) {
      ASSERT_TRUE(terminal.wait_for(prompt)) << prompt;
      terminal.press(c.keys);
      // The terminal echoes what was typed, but not Ctrl-D.
      expected += c.keys.substr(0, c.keys.find(ctrl_d));
    }
  }
  expected += with_cr_lf(display(c.air, c.car));
  EXPECT_EQ(terminal.read_to_end(), expected);
  EXPECT_EQ(terminal.exit_status(), 0);
}

INSTANTIATE_TEST_SUITE_P(keys, input_ended_at_a_terminal,
                         testing::ValuesIn(endings),
                         [](const auto& p) { return p.param.what; });

// Answers fed from a file, with what would retitle the window, ring its
// bell and clear the screen, shown on a terminal: visibly, so that the
// screen shows what was kept.  The same answers into a file or a pipe
// are kept byte for byte (see transcript_test).
TEST(records_at_a_terminal, show_an_answers_control_characters_visibly) {
  char path[] = "/tmp/travel_consumers_answers.XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  const record hostile =
      with(with(ann, &record::name, "Ann\x1b]0;pwned\a\x1b[2J"), &record::city,
           "Spring\rfield\x7f");
  const std::string lines = answers(hostile) + answers(bob);
  ASSERT_EQ(write(file, lines.data(), lines.size()),
            static_cast<ssize_t>(lines.size()));
  close(file);
  terminal_run how;
  how.input_file = path;
  pseudo_terminal terminal(how);
  const record shown = with(with(ann, &record::name, "Ann^[]0;pwned^G^[[2J"),
                            &record::city, "Spring^Mfield^?");
  EXPECT_EQ(terminal.read_to_end(), with_cr_lf(transcript(shown, bob)));
  EXPECT_EQ(terminal.exit_status(), 0);
  std::remove(path);
}

}  // namespace
