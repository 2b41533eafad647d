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
#include <iterator>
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

// What a run at a terminal left, once the program has ended.
editing_run finished(pseudo_terminal& terminal) {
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
                      rental_type = 12, rental_mileage = 13;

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
    {"characters_of_four_bytes_beyond_the_field", name,
     times("\xf0\x9f\x98\x80", 15), times("\xf0\x9f\x98\x80", 14), 1},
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
    // No key loses what was typed: Down at the new line keeps it, and an
    // edit to an earlier answer lasts until Enter.
    {"down_at_the_new_line_keeps_it", name, "Ann Lee" + key::down, "Ann Lee",
     1},
    {"ctrl_n_at_the_new_line_keeps_it", name, "Ann Lee" + ctrl('n'), "Ann Lee",
     1},
    {"an_edit_to_an_earlier_answer_kept_over_up_and_down", rental_city,
     key::up + "x" + key::up + key::down, "2 Elm Stx", 0},
    {"the_new_line_kept_over_up_and_down", rental_city,
     "Dov" + key::up + key::up + key::down + key::down + "er", "Dover", 0},
    {"thirteen_answers_back", rental_mileage,
     times(key::up, 13) + ctrl('u') + "7", "7", 0},
    // No key gives a command line or runs a command of libedit's own; a
    // key without work rings and changes nothing.
    {"esc_x_rings_and_opens_nothing", name, "Ann\x1bxLee", "AnnLee", 1},
    {"esc_colon_rings_and_opens_nothing", name, "Ann\x1b:Lee", "AnnLee", 1},
    {"ctrl_x_then_a_key", name, "Ann" + ctrl('x') + ctrl('x') + "Lee", "AnnLee",
     2},
    // Every sequence a terminal sends is taken whole.
    {"ctrl_left_moves_by_words", name,
     "Ann Lee Roe" + times("\x1b[1;5D", 2) + "X", "Ann XLee Roe", 0},
    {"ctrl_right_moves_by_words", name,
     "Ann Lee Roe" + key::home + "\x1b[1;5CX", "AnnX Lee Roe", 0},
    {"alt_b_and_alt_f_move_by_words", name,
     "Ann Lee Roe\x1b"
     "b\x1b"
     "bX\x1b"
     "fY",
     "Ann XLeeY Roe", 0},
    {"alt_d_deletes_the_word_after", name,
     "Ann Lee Roe" + key::home +
         "\x1b"
         "d",
     " Lee Roe", 0},
    {"alt_backspace_deletes_a_word_of_letters", name, "Ann Lee-Roe\x1b\x7f",
     "Ann Lee-", 0},
    {"keys_without_work_ring_and_insert_nothing", name,
     "Ann\x1b[2~\x1b[5~\x1b[6~\x1b[24~\x1b[1;2D\x1b[1;3D\x1bOP\x1b[[A", "Ann",
     8},
    {"home_and_end_as_rxvt_sends_them", street, "1 Main St\x1b[7~Z\x1b[8~!",
     "Z1 Main St!", 0},
    {"home_and_end_as_the_cursor_keys_send_them", street,
     "1 Main St\x1b[HZ\x1b[F!", "Z1 Main St!", 0},
    {"delete_as_the_vt220_sends_it", street,
     "1 Main Stt" + key::left + "\x1b[3~", "1 Main St", 0},
    {"paste_markers_do_nothing", city, "\x1b[200~Dover\x1b[201~", "Dover", 0},
    // Words as the shell's line takes them.
    {"ctrl_w_deletes_back_to_a_blank", name, "Ann O'Neil" + ctrl('w'), "Ann ",
     0},
    {"ctrl_w_over_punctuation", name, "Ann a/b-c.d" + ctrl('w'), "Ann ", 0},
    // One line is one answer.
    {"a_line_end_typed_as_it_is_is_refused", name,
     "Ann" + ctrl('v') + ctrl('j') + ctrl('v') + ctrl('m') + "Lee", "AnnLee",
     2},
    // Every character kept, and taken whole.
    {"a_c1_character_typed", name, "Ann\xc2\x9bLee", "AnnM-^[Lee", 0},
    {"backspace_takes_a_combining_mark_with_its_character", name,
     "Jose\xcc\x81" + key::backspace, "Jos", 0},
    {"left_goes_over_a_combining_mark_with_its_character", name,
     "Jose\xcc\x81" + key::left + "X", "JosXe\xcc\x81", 0},
    {"delete_takes_a_combining_mark_with_its_character", name,
     "Jose\xcc\x81!" + key::left + key::left + key::del, "Jos!", 0},
    // Ctrl-A then Ctrl-D on a typed line deletes, and does not end it.
    {"ctrl_d_at_the_start_of_a_typed_line", city,
     "Dover" + ctrl('a') + ctrl('d'), "over", 0},
    // The run's earlier answers searched, newest first.
    {"ctrl_r_finds_an_earlier_answer", rental_city, ctrl('r') + "Spr",
     "Springfield", 0},
    {"ctrl_r_again_finds_an_older_one", rental_city,
     ctrl('r') + "S" + ctrl('r'), "Springfield", 0},
    {"ctrl_g_gives_a_search_up", rental_city,
     "Dov" + ctrl('r') + "Spr" + ctrl('g') + "er", "Dover", 0},
    {"a_search_for_nothing_found_rings", rental_city, ctrl('r') + "zq", "", 2},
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

// An empty answer is not one of the earlier answers: Up at the city,
// after an empty street, brings back the name.
TEST(earlier_answers, leave_an_empty_answer_out) {
  SKIP_WITHOUT_EDITOR();
  keys_at keys = typed_but(street, key::enter);
  keys[city] = key::up + key::enter;
  expect_records(press_at_each(keys),
                 with(with(ann, &record::street, ""), &record::city, ann.name),
                 bob);
}

// The terminal is the editor's before the first prompt is drawn: keys
// typed on seeing it never meet the terminal's own editing and echo.
// The fault layer writes down the order of the program's writes and its
// settings of the terminal: libedit's settings as it starts, the banner,
// the settings of the line, then the prompt.
TEST(line_editing, takes_the_terminal_before_the_first_prompt) {
  SKIP_WITHOUT_EDITOR();
  terminal_run how;
  how.order = tally_file();
  expect_records(press_at_each(typed(ann, bob), how), ann, bob);
  std::ifstream written(how.order);
  std::string order;
  std::getline(written, order);
  EXPECT_EQ(order.substr(0, 4), "twtw") << order;
  std::remove(how.order.c_str());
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
    {"ctrl_backslash", "\x1c", 0, 128 + SIGQUIT},
    {"sigterm", "", SIGTERM, 128 + SIGTERM},
    {"sighup", "", SIGHUP, 128 + SIGHUP},
    {"sigquit", "", SIGQUIT, 128 + SIGQUIT},
    {"sigalrm", "", SIGALRM, 128 + SIGALRM},
    {"sigusr1", "", SIGUSR1, 128 + SIGUSR1},
    {"sigusr2", "", SIGUSR2, 128 + SIGUSR2},
    {"sigpipe", "", SIGPIPE, 128 + SIGPIPE},
    {"sigxcpu", "", SIGXCPU, 128 + SIGXCPU},
    {"sigxfsz", "", SIGXFSZ, 128 + SIGXFSZ},
    {"sigvtalrm", "", SIGVTALRM, 128 + SIGVTALRM},
    {"sigprof", "", SIGPROF, 128 + SIGPROF},
    {"sigsys", "", SIGSYS, 128 + SIGSYS},
    {"sigtrap", "", SIGTRAP, 128 + SIGTRAP},
    {"sigabrt", "", SIGABRT, 128 + SIGABRT},
    {"sigsegv", "", SIGSEGV, 128 + SIGSEGV},
    {"sigbus", "", SIGBUS, 128 + SIGBUS},
    {"sigfpe", "", SIGFPE, 128 + SIGFPE},
    {"sigill", "", SIGILL, 128 + SIGILL},
    // Linux's own.
    {"sigio", "", SIGIO, 128 + SIGIO},
    {"sigpwr", "", SIGPWR, 128 + SIGPWR},
    {"sigstkflt", "", SIGSTKFLT, 128 + SIGSTKFLT},
    {"sigrtmin", "", SIGRTMIN, 128 + SIGRTMIN},
    {"sigrtmax", "", SIGRTMAX, 128 + SIGRTMAX},
};

class signal_at_a_terminal : public testing::TestWithParam<ending_case> {};

volatile sig_atomic_t caught_here = 0;

// Whether this system hands the signal to a handler at all: qemu-user
// keeps the last real-time signal for itself, and a program it runs can
// neither catch nor be sent it.
bool delivered_here(int signal) {
  struct sigaction catching {};
  struct sigaction was {};
  catching.sa_handler = [](int) { caught_here = 1; };
  sigemptyset(&catching.sa_mask);
  caught_here = 0;
  if (sigaction(signal, &catching, &was) != 0) {
    return false;
  }
  raise(signal);
  sigaction(signal, &was, nullptr);
  return caught_here != 0;
}

// The settings the rows below hold the program to give back are not the
// ones libedit sets for itself: were they, a program that gave back
// libedit's idea of the terminal would pass.
TEST(line_editing, starts_with_settings_of_the_callers_own_unlike_libedits) {
  pseudo_terminal terminal({});
  const tcflag_t flags = terminal.settings_at_start().c_lflag;
  EXPECT_EQ(flags & ECHOCTL, 0U) << "libedit sets ECHOCTL";
  EXPECT_NE(flags & NOFLSH, 0U) << "libedit clears NOFLSH";
  EXPECT_EQ(stty_g(terminal.settings_at_start()),
            stty_g(pseudo_terminal::callers_settings()));
}

// The terminal's settings are given back, exactly, before the signal
// ends the run.
TEST_P(signal_at_a_terminal, ends_the_run_with_the_settings_given_back) {
  SKIP_WITHOUT_EDITOR();
  const ending_case& c = GetParam();
  // Under valgrind, these sent to the program never reach its handler:
  // the program ends otherwise (SIGTRAP) or not at all.
  if ((c.signal == SIGTRAP || c.signal == SIGSTKFLT || c.signal == SIGRTMAX) &&
      std::getenv("TRAVEL_CONSUMERS_WRAPPER") != nullptr) {
    GTEST_SKIP() << "valgrind takes this signal sent to its program for itself";
  }
  if (c.signal != 0 && !delivered_here(c.signal)) {
    GTEST_SKIP() << "this system delivers no such signal to a program "
                    "(an emulator keeps it)";
  }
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
// again and draws the line anew, which is then answered as before, and
// a second Ctrl-Z stops it again.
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
        // Twice: the stop is caught again once it is over.
        for (int stop = 0; stop < 2; ++stop) {
          terminal.press(ctrl('z'));
          ASSERT_TRUE(terminal.stopped()) << "stop " << stop;
          EXPECT_EQ(stty_g(terminal.settings()), callers);
          terminal.goes_on();
          ASSERT_TRUE(
              terminal.wait_for(std::string(prompt_of(city)) + "Spring"));
          EXPECT_NE(stty_g(terminal.settings()), callers)
              << "the editor's again";
        }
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

// In a locale of another character set than UTF-8's, the editor cannot
// measure what it draws: the terminal edits the lines itself.  The
// locale is made for the test, where localedef is at hand.
TEST(line_editing, leaves_a_latin_1_terminal_to_edit_its_lines) {
  if (*TARGET_LOCALES != '\0') {
    GTEST_SKIP() << "the target's locales are the tests' own";
  }
  char folder[] = "/tmp/travel_consumers_locales.XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string made = std::string("localedef -i en_US -f ISO-8859-1 ") +
                           folder + "/en_US.ISO-8859-1 >/dev/null 2>&1";
  if (std::system(made.c_str()) != 0) {
    GTEST_SKIP() << "no localedef here (Debian: locales)";
  }
  terminal_run how;
  how.lang = "en_US.ISO-8859-1";
  how.locale_path = folder;
  const editing_run run = press_at_each(
      typed_but(name, "Ann Lee" + key::left + key::left + "X" + key::enter),
      how);
  expect_records(run, with(ann, &record::name, "Ann Lee^[[D^[[DX"), bob);
  const std::string removed = std::string("rm -rf ") + folder;
  EXPECT_EQ(std::system(removed.c_str()), 0);
}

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

// Esc in a search gives it up at once, with the line as it was.
TEST(earlier_answers, esc_gives_a_search_up) {
  SKIP_WITHOUT_EDITOR();
  pseudo_terminal terminal({});
  const std::string city_prompt = prompt_of(rental_city);
  answer_each(terminal, typed_but(rental_city, "er" + key::enter),
              [&terminal, &city_prompt](std::size_t question) {
                if (question == rental_city) {
                  terminal.press("Dov" + ctrl('r') + "Spr");
                  ASSERT_TRUE(terminal.shows("`Spr': Springfield"));
                  terminal.press("\x1b");
                  ASSERT_TRUE(terminal.shows(city_prompt + "Dov"));
                }
              });
  expect_records(finished(terminal), ann, with(bob, &record::city, "Dover"));
}

// A paste under bracketed-paste mode, its markers around its lines, is
// its lines, one answer each.
TEST(line_editing, takes_a_bracketed_paste_as_its_lines) {
  SKIP_WITHOUT_EDITOR();
  pseudo_terminal terminal({});
  ASSERT_TRUE(terminal.wait_for(airline_prompts[0]));
  terminal.press("\x1b[200~" + all_at_once(typed(ann, bob)) + "\x1b[201~");
  const editing_run run = finished(terminal);
  expect_records(run, ann, bob);
  EXPECT_EQ(run.bells, 0);
}

// A refused character's bell is drawn at once, before another key.
TEST(line_editing, rings_at_once_when_a_field_is_full) {
  SKIP_WITHOUT_EDITOR();
  pseudo_terminal terminal({});
  answer_each(terminal, typed_but(zip, key::enter),
              [&terminal](std::size_t question) {
                if (question == zip) {
                  terminal.press("123456789");
                  ASSERT_TRUE(terminal.wait_for("\a"));
                }
              });
  expect_records(finished(terminal), with(ann, &record::zip, "12345678"), bob);
}

// A line that wraps, the window made narrower (40 columns) in the middle
// of it: the prompt and the line are drawn again once, in place, and the
// next key lands where the cursor is shown.
TEST(line_editing, redraws_a_wrapped_line_once_in_a_narrower_window) {
  SKIP_WITHOUT_EDITOR();
  const std::string prompt = airline_prompts[0];
  const std::string long_name(50, 'n');
  pseudo_terminal terminal({});
  ASSERT_TRUE(terminal.wait_for(prompt));
  terminal.press(long_name);
  ASSERT_TRUE(terminal.shows(prompt + long_name.substr(0, 80 - prompt.size())));
  terminal.resize(24, 40);
  ASSERT_TRUE(terminal.wait_for(prompt));
  ASSERT_TRUE(terminal.shows(std::string(40, 'n')));
  const std::vector<std::string> rows = terminal.shown().rows();
  EXPECT_EQ(std::count(rows.begin(), rows.end(),
                       prompt.substr(0, 32) + std::string(8, 'n')),
            1);
  terminal.press("X");
  ASSERT_TRUE(terminal.shows("nnX"));
  // Back to the start of the line, two rows up at 40 columns.
  terminal.press(key::home + "Y");
  ASSERT_TRUE(terminal.shows(prompt.substr(0, 32) + "Y" + std::string(7, 'n')));
  terminal.press(key::enter);
  const keys_at answers = typed(ann, bob);
  for (std::size_t question = 1; question < answers.size(); ++question) {
    ASSERT_TRUE(terminal.wait_for(prompt_of(question)));
    terminal.press(answers[question]);
  }
  // The records wrap at 40 columns too: they are read as written.
  const editing_run run = finished(terminal);
  EXPECT_NE(run.drawn.find("Name: Y" + long_name + "X\r\n"), std::string::npos);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.unknown, "");
}

// A read of nothing at the terminal is its end: the questions left are
// answered empty, and both records follow.
TEST(line_editing, ends_the_input_at_a_read_of_nothing) {
  SKIP_WITHOUT_EDITOR();
  terminal_run how;
  how.read_plan = "0";
  pseudo_terminal terminal(how);
  ASSERT_TRUE(terminal.wait_for(airline_prompts[0]));
  terminal.press("A");
  ASSERT_TRUE(terminal.wait_for("Accumulated Mileage: 0\r\n\r\n"));
  expect_records(finished(terminal), nobody, nobody);
}

// A scratch file, empty, that the row takes away when it ends.
class scratch_file {
 public:
  scratch_file() {
    const int fd = mkstemp(path_);
    if (fd >= 0) {
      close(fd);
    }
  }
  ~scratch_file() { std::remove(path_); }
  scratch_file(const scratch_file&) = delete;
  scratch_file& operator=(const scratch_file&) = delete;
  const char* path() const { return path_; }
  std::string text() const {
    std::ifstream file(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file),
            std::istreambuf_iterator<char>()};
  }

 private:
  char path_[40] = "/tmp/travel_consumers_scratch.XXXXXX";
};

// The operator at the terminal, standard output or standard error or
// both sent elsewhere: the screen shows the dialogue as a run at the
// terminal does, the banners and each prompt with its answer as typed,
// whether the editor draws the line or, at a terminal it cannot drive,
// the terminal's own line editing does; the file gets byte for byte what
// a run fed from a file writes.
struct redirected_case {
  const char* what;
  const char* term;  // nullptr for none
  bool output_to_a_file;
  bool error_to_a_file;
  bool error_with_the_output;  // > f 2>&1, as &> f
  SHOWN_BY_WHAT(redirected_case)
};

const redirected_case redirections[] = {
    {"output", "xterm", true, false, false},
    {"error", "xterm", false, true, false},
    {"output_and_error", "xterm", true, true, false},
    {"output_with_error", "xterm", true, false, true},
    {"output_at_a_dumb_terminal", "dumb", true, false, false},
    {"output_without_term", nullptr, true, false, false},
    {"output_and_error_at_a_dumb_terminal", "dumb", true, true, false},
    {"output_at_an_unknown_terminal", "no-such-terminal", true, false, false},
};

class redirected_at_a_terminal
    : public testing::TestWithParam<redirected_case> {};

TEST_P(redirected_at_a_terminal, shows_the_dialogue_on_the_screen) {
  SKIP_WITHOUT_EDITOR();
  const redirected_case& c = GetParam();
  const scratch_file output;
  const scratch_file error;
  terminal_run how;
  how.term = c.term;
  how.output_file = c.output_to_a_file ? output.path() : "";
  how.error_file = c.error_to_a_file ? error.path() : "";
  how.error_to_output = c.error_with_the_output;
  pseudo_terminal terminal(how);
  const keys_at keys = typed(ann, bob);
  for (std::size_t question = 0; question < keys.size(); ++question) {
    ASSERT_TRUE(terminal.wait_for(prompt_of(question))) << prompt_of(question);
    terminal.press(keys[question]);
  }
  const editing_run run = finished(terminal);
  EXPECT_EQ(run.status, 0);
  const auto shown = [&run](const std::string& row) {
    return std::find(run.rows.begin(), run.rows.end(), row) != run.rows.end();
  };
  EXPECT_TRUE(shown("--Airline Consumer--"));
  EXPECT_TRUE(shown("--Rental Car Consumer--"));
  for (std::size_t question = 0; question < keys.size(); ++question) {
    const std::string answer =
        keys[question].substr(0, keys[question].size() - 1);
    EXPECT_TRUE(shown(prompt_of(question) + answer)) << prompt_of(question);
  }
  EXPECT_EQ(output.text(), c.output_to_a_file ? transcript(ann, bob) : "");
  EXPECT_EQ(error.text(), "");
}

INSTANTIATE_TEST_SUITE_P(records_elsewhere, redirected_at_a_terminal,
                         testing::ValuesIn(redirections),
                         [](const auto& p) { return p.param.what; });

// Read from /dev/tty, the controlling terminal by that name, whose device
// is /dev/tty's own, standard output closed: the terminal the editor
// opens for itself takes no standard descriptor's place, so the first
// write of the output fails as it would anywhere, is told, and ends the
// run, nothing read.
TEST(records_elsewhere, standard_output_closed_is_told_whatever_input_is) {
  SKIP_WITHOUT_EDITOR();
  const scratch_file error;
  terminal_run how;
  how.input_file = "/dev/tty";
  how.output_closed = true;
  how.error_file = error.path();
  pseudo_terminal terminal(how);
  // Answered at once, so that a program that went on would end too.
  terminal.press(all_at_once(typed(ann, bob)));
  const editing_run run = finished(terminal);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(error.text(), write_error + "Bad file descriptor\n");
  EXPECT_EQ(std::find(run.rows.begin(), run.rows.end(), "Name: "),
            run.rows.end());
}

// The editor draws through each terminal's own description, the Linux
// console's, screen's, the VT220's and tmux's as well as xterm's, and
// takes the keys each sends for Home, End and Delete.
struct terminal_case {
  const char* what;
  const char* term;
  std::string home;
  std::string end;
  SHOWN_BY_WHAT(terminal_case)
};

const terminal_case terminals[] = {
    {"linux", "linux", "\x1b[1~", "\x1b[4~"},
    {"screen", "screen", "\x1b[1~", "\x1b[4~"},
    {"vt220", "vt220", "\x1b[1~", "\x1b[4~"},
    {"tmux", "tmux-256color", "\x1b[1~", "\x1b[4~"},
    {"xterm", "xterm", key::home, key::end},
};

class editing_at_each_terminal : public testing::TestWithParam<terminal_case> {
};

TEST_P(editing_at_each_terminal, edits_and_draws_the_line) {
  SKIP_WITHOUT_EDITOR();
  const terminal_case& c = GetParam();
  terminal_run how;
  how.term = c.term;
  keys_at keys =
      typed_but(street, "1 Main St" + c.home + "Z" + c.end + "!" + key::enter);
  keys[city] = "Springfieldd" + key::left + "\x1b[3~" + key::enter;
  keys[state] = "Illinois Ohio" + ctrl('w') + key::backspace + key::enter;
  keys[name] = std::string(50, 'n') + times(key::left, 10) + "X" + key::enter;
  const std::string edited(40, 'n');
  const editing_run run = press_at_each(keys, how);
  expect_records(run,
                 with(with(ann, &record::street, "Z1 Main St!"), &record::name,
                      edited + "X" + std::string(10, 'n')),
                 bob);
}

INSTANTIATE_TEST_SUITE_P(terms, editing_at_each_terminal,
                         testing::ValuesIn(terminals),
                         [](const auto& p) { return p.param.what; });

}  // namespace
