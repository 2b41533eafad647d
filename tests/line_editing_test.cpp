// An operator at a terminal that the line editor drives: the keys of a
// shell's line, the run's earlier answers on Up and Down, the field's room,
// the ends and the signals, each pressed as xterm sends it, and the
// records as the screen then shows them.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "child.h"
#include "named_case.h"
#include "pseudo_terminal.h"
#include "transcript.h"

namespace {

using key::ctrl;

// The keys pressed at each of the fourteen questions, Enter included.
using keys_at = std::vector<std::string>;

const char* prompt_of(std::size_t question) {
  return question < 7 ? airline_prompts[question]
                      : rental_prompts[question - 7];
}

keys_at typed(const record& air, const record& car) {
  keys_at keys;
  for (const record* r : {&air, &car}) {
    for (std::string record::*field : in_order) {
      keys.push_back(r->*field + key::enter);
    }
  }
  return keys;
}

// The keys of every question pressed at once, as a paste sends them.
std::string all_at_once(const keys_at& keys) {
  std::string all;
  for (const std::string& line : keys) {
    all += line;
  }
  return all;
}

// Where the keys at one question are other than the answer typed.
keys_at typed_but(std::size_t question, const std::string& keys) {
  keys_at all = typed(ann, bob);
  all[question] = keys;
  return all;
}

struct editing_run {
  std::string drawn;
  std::vector<std::string> rows;
  int bells;
  int status;
  std::string unknown;
};

// Waits for each question's prompt before pressing its keys, as an
// operator does; what is done first at a question, if anything, is done
// once its prompt is shown.
void answer_each(pseudo_terminal& terminal, const keys_at& keys,
                 const std::function<void(std::size_t)>& first = {}) {
  for (std::size_t question = 0; question < keys.size(); ++question) {
    EXPECT_TRUE(terminal.wait_for(prompt_of(question))) << prompt_of(question);
    if (first) {
      first(question);
    }
    terminal.press(keys[question]);
  }
}

editing_run press_at_each(const keys_at& keys, const terminal_run& how = {}) {
  pseudo_terminal terminal(how);
  answer_each(terminal, keys);
  terminal.read_to_end();
  const screen& shown = terminal.shown();
  return {terminal.drawn(), shown.rows(), shown.bells(), terminal.exit_status(),
          shown.unknown()};
}

// The rows a screen shows of text: a row a line, without blanks at its
// end.
std::vector<std::string> as_rows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    std::string line = text.substr(start, end - start);
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  while (!rows.empty() && rows.back().empty()) {
    rows.pop_back();
  }
  return rows;
}

// The rows of the records, from the first banner's; the line end before
// it ends the last prompt's row, which may or may not be empty.
std::vector<std::string> records_rows(const record& air, const record& car) {
  std::vector<std::string> rows = as_rows(display(air, car));
  rows.erase(rows.begin());
  return rows;
}

// The last rows of the screen, as many as the records take.
std::vector<std::string> records_shown(const editing_run& run) {
  const std::size_t count = records_rows(nobody, nobody).size();
  return run.rows.size() < count
             ? run.rows
             : std::vector<std::string>(
                   run.rows.end() - static_cast<long>(count), run.rows.end());
}

void expect_records(const editing_run& run, const record& air,
                    const record& car) {
  EXPECT_EQ(records_shown(run), records_rows(air, car));
  EXPECT_EQ(run.unknown, "") << "sequences the screen does not know";
  EXPECT_EQ(run.status, 0);
}

bool editor_built() {
  return TRAVEL_CONSUMERS_LINE_EDITOR != 0;
}

// A build that has the editor says so to its tests (tests/CMakeLists.txt):
// there, no row is skipped for want of it.
#define SKIP_WITHOUT_EDITOR()                                                 \
  if (!editor_built()) {                                                      \
    if (std::getenv("TRAVEL_CONSUMERS_EDITOR_BUILT") != nullptr) {            \
      FAIL() << "the build has the line editor, the rows were built without"; \
    }                                                                         \
    GTEST_SKIP() << "built without the line editor";                          \
  }

// The key, a line's worth of answers keyed as an operator mends them.
struct key_case {
  const char* what;
  std::size_t question;  // of the fourteen
  std::string keys;
  std::string kept;  // what the record then shows
  int bells;
  SHOWN_BY_WHAT(key_case)
};

std::string times(const std::string& keys, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) {
    all += keys;
  }
  return all;
}

constexpr std::size_t name = 0, street = 1, city = 2, state = 3, zip = 4,
                      air_mileage = 6, rental_name = 7, rental_city = 9,
                      rental_type = 12;

const key_case key_cases[] = {
    {"left_then_a_letter", name, "Ann Lee" + key::left + key::left + "X",
     "Ann LXee", 0},
    {"home_then_end", street, "1 Main St" + key::home + "Z" + key::end + "!",
     "Z1 Main St!", 0},
    {"home_and_end_as_other_terminals_send_them", street,
     "1 Main St\x1b[1~Z\x1b[4~!", "Z1 Main St!", 0},
    {"left_over_a_character_of_two_bytes", city,
     "Zo\xc3\xab" + key::left + key::left + "X", "ZXo\xc3\xab", 0},
    {"left_over_a_wide_character", city,
     "\xe4\xb8\xad\xe6\x96\x87" + key::left + "X", "\xe4\xb8\xadX\xe6\x96\x87",
     0},
    {"right_after_left", name, "Bb" + key::left + "o" + key::right + " Roe",
     "Bob Roe", 0},
    {"ctrl_a_and_ctrl_e", state, "llinois" + ctrl('a') + "I" + ctrl('e') + "!",
     "Illinois!", 0},
    {"delete_under_the_cursor", street, "2 Elm Stt" + key::left + key::del,
     "2 Elm St", 0},
    {"backspace", city, "Dovx" + key::backspace + "er", "Dover", 0},
    {"ctrl_k_kills_to_the_end", city,
     "Dover Street" + times(key::left, 7) + ctrl('k'), "Dover", 0},
    {"ctrl_u_kills_back_to_the_start", city,
     "xx Dover" + times(key::left, 5) + ctrl('u'), "Dover", 0},
    {"ctrl_w_deletes_the_word_before", city, "Dover Dover" + ctrl('w'),
     "Dover ", 0},
    {"ctrl_d_deletes_under_the_cursor", city,
     "Dovxer" + times(key::left, 3) + ctrl('d'), "Dover", 0},
    {"ctrl_d_at_the_end_of_a_line_does_nothing", city, "Dover" + ctrl('d'),
     "Dover", 0},
    {"ctrl_l_redraws_the_line", city, "Dov" + ctrl('l') + "er", "Dover", 0},
    {"ctrl_v_takes_a_control_character_in", name,
     "Ann" + ctrl('v') + ctrl('a') + ctrl('v') + "\x1b", "Ann^A^[", 0},
    // The field's room.
    {"typing_beyond_the_field_rings_the_bell", zip, "123456789", "12345678", 1},
    {"a_character_of_two_bytes_beyond_the_field", zip,
     "1234567\xc3\xab"
     "8",
     "12345678", 1},
    {"a_wide_character_beyond_the_field", zip,
     "123456\xe4\xb8\xad"
     "7",
     "1234567", 1},
    {"a_yank_beyond_the_field_is_cut", zip,
     "12345678" + ctrl('u') + ctrl('y') + ctrl('y'), "12345678", 0},
    // The run's earlier answers.
    {"up_seven_times_at_the_rental_city", rental_city, times(key::up, 7),
     "Springfield", 0},
    {"down_back_to_what_was_typed", rental_city,
     "Dov" + key::up + key::up + key::down + key::down + "er", "Dover", 0},
    {"up_beyond_the_first_answer_rings_the_bell", street, key::up + key::up,
     "Ann Lee", 1},
    {"up_brings_a_longer_answer_into_a_field_that_cuts_it", zip,
     key::up + key::up, "Springfi", 0},
};

class key_at_a_terminal : public testing::TestWithParam<key_case> {};

TEST_P(key_at_a_terminal, shows_the_answer_as_edited) {
  SKIP_WITHOUT_EDITOR();
  const key_case& c = GetParam();
  const editing_run run =
      press_at_each(typed_but(c.question, c.keys + key::enter));
  record air = ann;
  record car = bob;
  record& r = c.question < 7 ? air : car;
  r.*in_order[c.question % 7] = c.kept;
  expect_records(run, air, car);
  EXPECT_EQ(run.bells, c.bells);
}

INSTANTIATE_TEST_SUITE_P(keys, key_at_a_terminal, testing::ValuesIn(key_cases),
                         [](const auto& p) { return p.param.what; });

// The line as the screen shows it while it is edited: a character of two
// bytes takes one column, a wide one two, and the cursor moves over them
// so; a wrong count would draw X over half a character.
TEST(line_editing, draws_each_character_in_its_columns) {
  SKIP_WITHOUT_EDITOR();
  const std::string wide = "\xe4\xb8\xad\xe6\x96\x87";
  keys_at keys = typed_but(city, wide + key::left + "X" + key::enter);
  keys[state] = "Zo\xc3\xab" + key::left + key::left + "X" + key::enter;
  const editing_run run = press_at_each(keys);
  EXPECT_NE(
      std::find(run.rows.begin(), run.rows.end(),
                std::string(prompt_of(city)) + "\xe4\xb8\xadX\xe6\x96\x87"),
      run.rows.end());
  EXPECT_NE(std::find(run.rows.begin(), run.rows.end(),
                      std::string(prompt_of(state)) + "ZXo\xc3\xab"),
            run.rows.end());
  EXPECT_EQ(run.unknown, "");
}

// A cut answer comes back as it was cut: the airline zip code, given the
// city (cut to eight bytes), is brought back at the rental name.
TEST(earlier_answers, come_back_as_their_fields_kept_them) {
  SKIP_WITHOUT_EDITOR();
  keys_at keys = typed_but(zip, times(key::up, 2) + key::enter);
  keys[rental_name] = times(key::up, 3) + key::enter;
  // The airline mileage, 12 miles, is kept and comes back as 12.
  keys[air_mileage] = "12 miles" + key::enter;
  keys[rental_type] = times(key::up, 6) + key::enter;
  const editing_run run = press_at_each(keys);
  record air =
      with(with(ann, &record::zip, "Springfi"), &record::mileage, "12");
  record car = with(with(bob, &record::name, "Springfi"), &record::type, "12");
  expect_records(run, air, car);
}

// No settings file is read and no history written: the answers are
// customers' personal details.
TEST(earlier_answers, are_kept_in_memory_only) {
  SKIP_WITHOUT_EDITOR();
  char folder[] = "/tmp/travel_consumers_home.XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string settings = std::string(folder) + "/.editrc";
  std::ofstream(settings) << "bind ^A ed-move-to-end\nhistory file " << folder
                          << "/kept\n";
  terminal_run how;
  how.home = folder;
  const editing_run run = press_at_each(
      typed_but(state, "llinois" + ctrl('a') + "I" + key::enter), how);
  expect_records(run, ann, bob);
  std::vector<std::string> files;
  if (DIR* listing = opendir(folder)) {
    while (const dirent* entry = readdir(listing)) {
      if (entry->d_name[0] != '.' || std::string(entry->d_name) == ".editrc") {
        files.emplace_back(entry->d_name);
      }
    }
    closedir(listing);
  }
  EXPECT_EQ(files, std::vector<std::string>{".editrc"});
  std::remove(settings.c_str());
  rmdir(folder);
}

// The terminal's own erase, kill and word-erase characters, as stty sets
// them: others than the kernel's, those of today's terminals and
// printable ones, as old ones had.
struct settings_case {
  const char* what;
  char erase;
  char kill;
  char word_erase;
  SHOWN_BY_WHAT(settings_case)
};

const settings_case erase_and_kill[] = {
    {"control", 'H' & 0x1f, 'X' & 0x1f, 'G' & 0x1f},
    {"printable", '#', '@', '%'}};

class terminal_settings : public testing::TestWithParam<settings_case> {};

TEST_P(terminal_settings, keep_the_terminals_own_editing_characters) {
  SKIP_WITHOUT_EDITOR();
  const settings_case& c = GetParam();
  terminal_run how;
  how.erase = static_cast<cc_t>(c.erase);
  how.kill = static_cast<cc_t>(c.kill);
  how.word_erase = static_cast<cc_t>(c.word_erase);
  keys_at keys =
      typed_but(city, "Doveq" + std::string(1, c.erase) + "r" + key::enter);
  keys[state] = "junk" + std::string(1, c.kill) + "Delaware" + key::enter;
  keys[rental_type] = "Compact van" + std::string(1, c.word_erase) + key::enter;
  const editing_run run = press_at_each(keys, how);
  expect_records(
      run, with(with(ann, &record::city, "Dover"), &record::state, "Delaware"),
      with(bob, &record::type, "Compact "));
}

INSTANTIATE_TEST_SUITE_P(stty, terminal_settings,
                         testing::ValuesIn(erase_and_kill),
                         [](const auto& p) { return p.param.what; });

// A tab is an answer's character, not a completion.
TEST(line_editing, takes_a_tab_into_the_answer) {
  SKIP_WITHOUT_EDITOR();
  const editing_run run =
      press_at_each(typed_but(city, "Do\tver" + key::enter));
  EXPECT_NE(run.drawn.find("City: Do\tver\r\n"), std::string::npos);
  EXPECT_EQ(run.bells, 0);
}

// Fourteen lines pasted at once are the fourteen answers.
TEST(line_editing, takes_fourteen_pasted_lines_as_fourteen_answers) {
  SKIP_WITHOUT_EDITOR();
  pseudo_terminal terminal({});
  ASSERT_TRUE(terminal.wait_for(airline_prompts[0]));
  terminal.press(all_at_once(typed(ann, bob)));
  terminal.read_to_end();
  const screen& shown = terminal.shown();
  expect_records({terminal.drawn(), shown.rows(), shown.bells(),
                  terminal.exit_status(), shown.unknown()},
                 ann, bob);
}

// The prompt is the editor's: a line that wraps, and a window made
// narrower, redraw it with the line.
TEST(line_editing, keeps_the_prompt_on_a_line_that_wraps) {
  SKIP_WITHOUT_EDITOR();
  // Beyond the 80 columns with its prompt, within the field.
  const std::string long_name(50, 'n');
  const editing_run run = press_at_each(
      typed_but(name, long_name + times(key::left, 10) + "X" + key::enter));
  const std::string prompt = airline_prompts[0];
  const std::string edited =
      long_name.substr(0, 40) + "X" + long_name.substr(40);
  expect_records(run, with(ann, &record::name, edited), bob);
  const auto first = std::find(run.rows.begin(), run.rows.end(),
                               prompt + edited.substr(0, 80 - prompt.size()));
  ASSERT_NE(first, run.rows.end());
  EXPECT_EQ(*(first + 1), edited.substr(80 - prompt.size()));
}

TEST(line_editing, redraws_the_prompt_when_the_window_is_resized) {
  SKIP_WITHOUT_EDITOR();
  pseudo_terminal terminal({});
  answer_each(
      terminal, typed_but(city, "field" + key::enter),
      [&terminal](std::size_t question) {
        if (question == city) {
          terminal.press("Spring");
          ASSERT_TRUE(terminal.shows(std::string(prompt_of(city)) + "Spring"));
          terminal.resize(24, 40);
          ASSERT_TRUE(
              terminal.wait_for(std::string(prompt_of(city)) + "Spring"));
        }
      });
  terminal.read_to_end();
  EXPECT_EQ(terminal.exit_status(), 0);
  EXPECT_NE(terminal.drawn().find("City: Springfield\r\n"), std::string::npos);
}

// A resize that comes as the editor is about to wait for the next key,
// after its last look at what signals left to do, redraws the line at
// once, not only at the next key: the window is resized once the name,
// the street and "Spring" have been read.
TEST(line_editing, redraws_at_a_resize_just_before_it_waits) {
  SKIP_WITHOUT_EDITOR();
  const keys_at answers = typed(ann, bob);
  terminal_run how;
  how.resize_after =
      std::to_string(answers[name].size() + answers[street].size() + 6);
  pseudo_terminal terminal(how);
  answer_each(terminal, typed_but(city, "field" + key::enter),
              [&terminal](std::size_t question) {
                if (question == city) {
                  terminal.press("Spring");
                  ASSERT_TRUE(terminal.wait_for(std::string(prompt_of(city)) +
                                                "Spring"))
                      << "the line drawn again";
                }
              });
  terminal.read_to_end();
  EXPECT_EQ(terminal.exit_status(), 0);
  EXPECT_NE(terminal.drawn().find("City: Springfield\r\n"), std::string::npos);
}

// Ctrl-D on an empty line ends the input: the questions left are asked
// without a wait, and both records follow.
TEST(line_editing, ends_the_input_at_ctrl_d_on_an_empty_line) {
  SKIP_WITHOUT_EDITOR();
  pseudo_terminal terminal({});
  const keys_at answers = typed(ann, bob);
  answer_each(terminal, keys_at(answers.begin(), answers.begin() + city));
  ASSERT_TRUE(terminal.wait_for(prompt_of(city)));
  terminal.press(ctrl('d'));
  const std::string rest = std::string(airline_prompts[3]) +
                           airline_prompts[4] + airline_prompts[5] +
                           airline_prompts[6] + with_cr_lf(rental_banner) +
                           joined(rental_prompts);
  EXPECT_TRUE(terminal.wait_for(rest));
  terminal.read_to_end();
  const screen& shown = terminal.shown();
  record air = nobody;
  air.name = ann.name;
  air.street = ann.street;
  expect_records({terminal.drawn(), shown.rows(), shown.bells(),
                  terminal.exit_status(), shown.unknown()},
                 air, nobody);
}

// The settings as stty -g gives them.
std::string stty_g(const termios& settings) {
  char text[512];
  int size =
      std::snprintf(text, sizeof text, "%x:%x:%x:%x", settings.c_iflag,
                    settings.c_oflag, settings.c_cflag, settings.c_lflag);
  for (const cc_t c : settings.c_cc) {
    size += std::snprintf(
        text + size, sizeof text - static_cast<std::size_t>(size), ":%x", c);
  }
  return text;
}

struct ending_case {
  const char* what;
  std::string keys;  // pressed within an answer, or
  int signal;        // sent to the program there
  int status;
  SHOWN_BY_WHAT(ending_case)
};

const ending_case endings[] = {
    {"ctrl_c", ctrl('c'), 0, 128 + SIGINT},
    {"sigterm", "", SIGTERM, 128 + SIGTERM},
    {"sighup", "", SIGHUP, 128 + SIGHUP},
};

class signal_at_a_terminal : public testing::TestWithParam<ending_case> {};

// The terminal's settings are given back, exactly, before the signal
// ends the run.
TEST_P(signal_at_a_terminal, ends_the_run_with_the_settings_given_back) {
  SKIP_WITHOUT_EDITOR();
  const ending_case& c = GetParam();
  pseudo_terminal terminal({});
  const std::string callers = stty_g(pseudo_terminal::callers_settings());
  ASSERT_EQ(stty_g(terminal.settings_at_start()), callers);
  ASSERT_TRUE(terminal.wait_for(airline_prompts[0]));
  terminal.press("Ann");
  ASSERT_TRUE(terminal.shows(std::string(airline_prompts[0]) + "Ann"));
  EXPECT_NE(stty_g(terminal.settings()), callers) << "the editor's own";
  if (c.signal != 0) {
    terminal.signal(c.signal);
  } else {
    terminal.press(c.keys);
  }
  EXPECT_EQ(terminal.exit_status(), c.status);
  EXPECT_EQ(stty_g(terminal.settings()), callers);
}

INSTANTIATE_TEST_SUITE_P(ends, signal_at_a_terminal, testing::ValuesIn(endings),
                         [](const auto& p) { return p.param.what; });

TEST(line_editing, gives_the_settings_back_at_the_end_of_the_run) {
  SKIP_WITHOUT_EDITOR();
  pseudo_terminal terminal({});
  answer_each(terminal, typed(ann, bob));
  terminal.read_to_end();
  EXPECT_EQ(terminal.exit_status(), 0);
  EXPECT_EQ(stty_g(terminal.settings()),
            stty_g(pseudo_terminal::callers_settings()));
}

// Ctrl-Z gives the shell the terminal as the run found it; fg takes it
// again and draws the line anew, which is then answered as before.
TEST(line_editing, stops_at_ctrl_z_and_goes_on_at_fg) {
  SKIP_WITHOUT_EDITOR();
  if (std::getenv("TRAVEL_CONSUMERS_WRAPPER") != nullptr) {
    GTEST_SKIP() << "valgrind does not stop a program that stops itself";
  }
  terminal_run as_a_job;
  as_a_job.as_a_job = true;
  pseudo_terminal terminal(as_a_job);
  const std::string callers = stty_g(pseudo_terminal::callers_settings());
  answer_each(
      terminal, typed_but(city, "field" + key::enter),
      [&terminal, &callers](std::size_t question) {
        if (question != city) {
          return;
        }
        terminal.press("Spring");
        ASSERT_TRUE(terminal.shows(std::string(prompt_of(city)) + "Spring"));
        terminal.press(ctrl('z'));
        ASSERT_TRUE(terminal.stopped());
        EXPECT_EQ(stty_g(terminal.settings()), callers);
        terminal.goes_on();
        ASSERT_TRUE(terminal.wait_for(std::string(prompt_of(city)) + "Spring"));
        EXPECT_NE(stty_g(terminal.settings()), callers) << "the editor's again";
      });
  terminal.read_to_end();
  EXPECT_EQ(terminal.exit_status(), 0);
  EXPECT_EQ(stty_g(terminal.settings()), callers);
  EXPECT_NE(terminal.drawn().find("City: Springfield\r\n"), std::string::npos);
}

// A hangup that the caller ignores, as nohup does, is ignored.
TEST(line_editing, keeps_a_signal_the_caller_ignores_ignored) {
  SKIP_WITHOUT_EDITOR();
  terminal_run how;
  how.ignored = SIGHUP;
  pseudo_terminal terminal(how);
  answer_each(terminal, typed(ann, bob), [&terminal](std::size_t question) {
    if (question == city) {
      terminal.signal(SIGHUP);
    }
  });
  terminal.read_to_end();
  EXPECT_EQ(terminal.exit_status(), 0);
}

// What is typed after the last answer is the next reader's: the program
// takes none of it, and giving the terminal back throws none away.
TEST(line_editing, leaves_what_was_typed_ahead_to_the_next_reader) {
  SKIP_WITHOUT_EDITOR();
  pseudo_terminal terminal({});
  const int next_reader = open(terminal.device().c_str(), O_RDONLY | O_NOCTTY);
  ASSERT_GE(next_reader, 0);
  ASSERT_TRUE(terminal.wait_for(airline_prompts[0]));
  terminal.press(all_at_once(typed(ann, bob)) + "rest" + key::enter);
  EXPECT_TRUE(terminal.wait_for("Accumulated Mileage: 250\r\n\r\n"));
  EXPECT_EQ(terminal.exit_status(), 0);
  fcntl(next_reader, F_SETFL, O_NONBLOCK);
  char left[64];
  const ssize_t got = read(next_reader, left, sizeof left);
  EXPECT_EQ(
      std::string(left, static_cast<std::size_t>(std::max<ssize_t>(got, 0))),
      "rest\n");
  close(next_reader);
}

// A terminal the editor cannot drive gets the lines as the terminal's own
// line discipline hands them over: a key's sequence is part of the answer,
// and the record shows it visibly.
struct undriven_case {
  const char* what;
  const char* term;
  SHOWN_BY_WHAT(undriven_case)
};

const undriven_case undriven[] = {
    {"dumb", "dumb"}, {"unset", nullptr}, {"unknown", "no-such-terminal"}};

class terminal_without_the_editor
    : public testing::TestWithParam<undriven_case> {};

TEST_P(terminal_without_the_editor, reads_the_lines_as_they_come) {
  terminal_run how;
  how.term = GetParam().term;
  const editing_run run = press_at_each(
      typed_but(name, "Ann Lee" + key::left + key::left + "X" + key::enter),
      how);
  expect_records(run, with(ann, &record::name, "Ann Lee^[[D^[[DX"), bob);
}

INSTANTIATE_TEST_SUITE_P(terms, terminal_without_the_editor,
                         testing::ValuesIn(undriven),
                         [](const auto& p) { return p.param.what; });

// In the C locale, which knows only ASCII, the terminal is taken for UTF-8.
TEST(line_editing, takes_the_c_locales_terminal_for_utf8) {
  SKIP_WITHOUT_EDITOR();
  terminal_run how;
  how.lang = "C";
  const editing_run run = press_at_each(
      typed_but(city, "Zo\xc3\xab" + key::left + key::left + "X" + key::enter),
      how);
  expect_records(run, with(ann, &record::city, "ZXo\xc3\xab"), bob);
}

// The editor's reads and writes through the tests' fault layer: an
// interrupted read is made again; a failed one ends the input and is
// told; so is a failed write of the editor's own, after which it reads
// nothing more.
TEST(line_editing, reads_on_after_an_interrupted_read) {
  SKIP_WITHOUT_EDITOR();
  terminal_run how;
  how.read_plan = "EINTR,-,...";
  expect_records(press_at_each(typed(ann, bob), how), ann, bob);
}

TEST(line_editing, tells_a_failed_read_and_ends_the_input) {
  SKIP_WITHOUT_EDITOR();
  terminal_run how;
  how.read_plan = "-,-,-,EIO";
  pseudo_terminal terminal(how);
  ASSERT_TRUE(terminal.wait_for(airline_prompts[0]));
  terminal.press("Ann" + key::enter);
  terminal.read_to_end();
  EXPECT_EQ(terminal.exit_status(), 1);
  EXPECT_NE(terminal.drawn().find(read_error + "Input/output error\r\n"),
            std::string::npos);
  EXPECT_NE(terminal.drawn().find("Name: \r\n"), std::string::npos);
}

TEST(line_editing, tells_a_failed_write_of_its_own_and_ends_the_input) {
  SKIP_WITHOUT_EDITOR();
  terminal_run how;
  how.write_plan = "-,EIO";  // the banner, then the first prompt
  pseudo_terminal terminal(how);
  terminal.read_to_end();
  EXPECT_EQ(terminal.exit_status(), 1);
  const std::string& drawn = terminal.drawn();
  EXPECT_EQ(drawn.find(airline_prompts[0]), drawn.rfind(airline_prompts[0]))
      << "the first prompt once, the rental customer's";
  EXPECT_NE(drawn.find(airline_prompts[1]), std::string::npos);
  EXPECT_NE(drawn.find(write_error + "Input/output error\r\n"),
            std::string::npos);
}

}  // namespace
