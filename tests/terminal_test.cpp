// An operator at a terminal: every prompt must be on the screen before the
// program waits for its answer.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "child.h"
#include "transcript.h"

namespace {

// What the terminal shows for text the program writes: line ends become
// carriage return and line feed.
std::string on_screen(const std::string& text) {
  std::string screen;
  for (char c : text) {
    screen += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return screen;
}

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

const char* const airline_prompts[] = {"Enter The Consumer's Full Name: ",
                                       "Enter The Street Address: ",
                                       "Enter The City: ",
                                       "Enter The State: ",
                                       "Enter The Five Digit Zip Code: ",
                                       "Enter Airline Type: ",
                                       "Enter Accumulated Air Mileage: "};
const char* const rental_prompts[] = {"Enter The Consumer's Full Name: ",
                                      "Enter The Street Address: ",
                                      "Enter The City: ",
                                      "Enter The State: ",
                                      "Enter The Five Digit Zip Code: ",
                                      "Enter Rental_car Type: ",
                                      "Enter Accumulated Road Mileage: "};

std::string fields(const record& r, int i) {
  const std::string* all[] = {&r.name,  &r.zip,  &r.street, &r.city,
                              &r.state, &r.type, &r.mileage};
  const int order[] = {0, 2, 3, 4, 1, 5, 6};
  return *all[order[i]];
}

// Answers one customer question by question; returns the expected screen.
std::string answer(terminal& screen, const char* banner,
                   const char* const (&questions)[7], const record& r) {
  std::string expected = on_screen(banner);
  EXPECT_TRUE(screen.wait_for(expected));
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(screen.wait_for(questions[i])) << questions[i];
    screen.type(fields(r, i));
    expected += questions[i] + fields(r, i) + "\r\n";
  }
  return expected;
}

pid_t start_on_a_terminal(int& master) {
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    exec_program();
    _exit(127);
  }
  return child;
}

int exit_status(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(operator_at_a_terminal, sees_each_prompt_before_answering_it) {
  int master = -1;
  const pid_t child = start_on_a_terminal(master);
  ASSERT_GE(child, 0);
  terminal screen(master);
  std::string expected =
      answer(screen, "\n--Airline Consumer--\n", airline_prompts, ann);
  expected +=
      answer(screen, "\n--Rental Car Consumer--\n", rental_prompts, bob);
  expected += on_screen(display(ann, bob));
  EXPECT_EQ(screen.read_to_end(), expected);
  close(master);
  EXPECT_EQ(exit_status(child), 0);
}

// Ctrl-D at the start of a line is the end of input: the questions left
// are answered empty at once, and both records are shown.
TEST(operator_at_a_terminal, ends_the_input_with_ctrl_d) {
  int master = -1;
  const pid_t child = start_on_a_terminal(master);
  ASSERT_GE(child, 0);
  terminal screen(master);
  ASSERT_TRUE(screen.wait_for(airline_prompts[0]));
  screen.type(ann.name);
  ASSERT_TRUE(screen.wait_for(airline_prompts[1]));
  screen.type(ann.street);
  ASSERT_TRUE(screen.wait_for(airline_prompts[2]));
  screen.press("\x04");
  const record entered{ann.name, ann.street, "", "", "", "", "0"};
  std::string skipped;
  for (int i = 3; i < 7; ++i) {
    skipped += airline_prompts[i];
  }
  skipped += "\n--Rental Car Consumer--\n";
  for (const char* prompt : rental_prompts) {
    skipped += prompt;
  }
  const std::string expected =
      on_screen("\n--Airline Consumer--\n") + airline_prompts[0] + ann.name +
      "\r\n" + airline_prompts[1] + ann.street + "\r\n" + airline_prompts[2] +
      on_screen(skipped + display(entered, nobody));
  EXPECT_EQ(screen.read_to_end(), expected);
  close(master);
  EXPECT_EQ(exit_status(child), 0);
}

}  // namespace
