// The keys a terminal sends, in-process: every form of each key that
// xterm, the Linux console, screen, rxvt and the VT220 send is taken
// whole, to its work, and nothing of a sequence is left to be inserted.
#include "keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "named_case.h"

namespace {

struct keys_case {
  const char* what;
  std::string typed;  // ASCII, as the terminal sends it
  std::vector<work> works;
  SHOWN_BY_WHAT(keys_case)
};

std::vector<work> works_of(const std::string& typed,
                           const own_characters& own = {0x7f, 0x15, 0x17}) {
  key_reader reader;
  reader.set_own(own);
  std::vector<work> works;
  for (const char c : typed) {
    key k{work::none, 0};
    if (reader.take(static_cast<unsigned char>(c), k)) {
      works.push_back(k.what);
      if (k.what == work::literal) {
        reader.take_next_as_it_is();
      }
    }
  }
  return works;
}

const keys_case keys_cases[] = {
    // xterm, and the arrows of its application mode.
    {"arrows",
     "\x1b[A\x1b[B\x1b[C\x1b[D",
     {work::older, work::newer, work::right, work::left}},
    {"arrows_in_application_mode",
     "\x1bOA\x1bOB\x1bOC\x1bOD",
     {work::older, work::newer, work::right, work::left}},
    {"home_and_end",
     "\x1b[H\x1b[F\x1bOH\x1bOF",
     {work::home, work::end, work::home, work::end}},
    {"ctrl_and_the_arrows",
     "\x1b[1;5D\x1b[1;5C",
     {work::word_left, work::word_right}},
    {"shift_alt_and_the_arrows",
     "\x1b[1;2D\x1b[1;3C\x1b[1;4A\x1b[1;6B",
     {work::bell, work::bell, work::bell, work::bell}},
    {"delete_and_ctrl_delete", "\x1b[3~\x1b[3;5~", {work::forward, work::bell}},
    {"insert_page_up_page_down",
     "\x1b[2~\x1b[5~\x1b[6~",
     {work::bell, work::bell, work::bell}},
    {"function_keys",
     "\x1bOP\x1bOS\x1b[15~\x1b[24~\x1b[24;2~",
     {work::bell, work::bell, work::bell, work::bell, work::bell}},
    {"paste_markers",
     "\x1b[200~a\x1b[201~",
     {work::none, work::insert, work::none}},
    // The Linux console, screen and the VT220: Home and End as ~ keys;
    // the console's own function keys.
    {"home_and_end_as_tilde_keys", "\x1b[1~\x1b[4~", {work::home, work::end}},
    {"the_consoles_function_keys", "\x1b[[A\x1b[[E", {work::bell, work::bell}},
    // rxvt.
    {"rxvts_home_and_end", "\x1b[7~\x1b[8~", {work::home, work::end}},
    {"rxvts_ctrl_and_the_arrows",
     "\x1bOd\x1bOc",
     {work::word_left, work::word_right}},
    // Alt, as Esc before a key.
    {"alt_and_the_words",
     "\x1b"
     "b\x1b"
     "f\x1b"
     "d\x1b\x7f",
     {work::word_left, work::word_right, work::kill_word_forward,
      work::kill_word_back}},
    {"alt_and_a_key_without_work",
     "\x1bx\x1b:\x1b\x1b",
     {work::bell, work::bell, work::bell}},
    // A sequence broken off by a control character is taken with it.
    {"a_sequence_broken_off", "\x1b[1\ra", {work::bell, work::insert}},
    {"parameters_beyond_any_key", "\x1b[99999999999~", {work::bell}},
    // The control characters.
    {"controls",
     "\x01\x05\x0b\x12\x14\x19\x18",
     {work::home, work::end, work::kill_to_end, work::search, work::transpose,
      work::yank, work::bell}},
    {"enter_either_way", "\r\n", {work::accept, work::accept}},
    {"a_line_end_after_ctrl_v",
     "\x16\n\x16\r\x16\x01",
     {work::literal, work::bell, work::literal, work::bell, work::literal,
      work::insert}},
    {"the_terminals_own_characters",
     "\x7f\x15\x17",
     {work::back, work::kill_to_start, work::kill_blank_word}},
};

class key_reading : public testing::TestWithParam<keys_case> {};

TEST_P(key_reading, takes_each_key_whole) {
  EXPECT_EQ(works_of(GetParam().typed), GetParam().works);
}

INSTANTIATE_TEST_SUITE_P(keys, key_reading, testing::ValuesIn(keys_cases),
                         [](const auto& p) { return p.param.what; });

// The terminal's characters as stty sets them, printable ones included,
// come before the table, and the defaults' keys keep their work.
TEST(key_reading, takes_the_terminals_own_characters_first) {
  EXPECT_EQ(works_of("#@%\x08\x15\x17", {'#', '@', '%'}),
            (std::vector<work>{work::back, work::kill_to_start,
                               work::kill_blank_word, work::back,
                               work::kill_to_start, work::kill_blank_word}));
}

}  // namespace
