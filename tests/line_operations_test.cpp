// The line's operations in-process: each key's work on a line and its
// cursor, at the start, the end, over a mark that combines with the
// character before it, a character two columns wide, and a field's room,
// written as the line with | where the cursor is.
#include "line_operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>

#include "named_case.h"

namespace {

// Rows are brace-listed, so members are filled in the order declared here. A row that leaves off
// the last three expects the killed text to be empty both before and after the key, and has room
// for 8.
struct operation_case {
  const char* what;
  std::wstring before;  // with | at the cursor
  work key;
  // 0 in each row whose key is not insert; it is handed to apply all the same.
  char32_t typed;  // the character, for insert
  std::wstring after;
  // In these rows bell and nothing both leave text and cursor as they were, so only this value
  // tells them apart.
  edited outcome;
  // What an earlier kill left. kill_to_end_at_the_end begins with x and must still hold x: a kill
  // that finds nothing to take keeps the old text.
  std::wstring killed_before = L"";
  std::wstring killed_after = L"";
  // Counted in UTF-8 bytes, not characters: six letters and a two-byte character make 8 and fit,
  // seven letters and the same character make 9 and ring the bell.
  std::size_t room = 8;
  SHOWN_BY_WHAT(operation_case)
};

// Needs exactly one | in the text: with none, find gives npos and erase throws; a second would
// stay as text. From a|bc it makes the text abc with the cursor at 1, counted in wchar_t, not in
// columns or bytes.
edit_line line_of(const std::wstring& marked) {
  edit_line line{};
  const std::size_t at = marked.find(L'|');
  std::wstring text = marked;
  text.erase(at, 1);
  set_line(line, text.data(), text.size());
  line.cursor = at;
  return line;
}

// The inverse of line_of, so a result can be compared with a row as written. A cursor equal to the
// size puts the | last; one beyond it makes insert throw.
std::wstring marked(const edit_line& line) {
  std::wstring text(line.text, line.size);
  return text.insert(line.cursor, 1, L'|');
}

// Two wchar_t that move as one: left from behind them must take the cursor from 2 to 0, never to
// 1, between the letter and its mark.
const wchar_t* const acute = L"e\u0301";  // e and a mark on it
const wchar_t* const wide = L"\u4e00";    // two columns

// The two backward kills differ in where they stop: from the end of foo bar-baz, kill_blank_word
// takes bar-baz, kill_word_back only baz. Transpose swaps the characters on either side of the
// cursor and steps past them, but at the end it swaps the last two.
const operation_case operations[] = {
    {"insert", L"ab|", work::insert, U'c', L"abc|", edited::changed},
    {"insert_inside", L"a|b", work::insert, U'x', L"ax|b", edited::changed},
    {"insert_into_a_full_field", L"abcdefgh|", work::insert, U'x', L"abcdefgh|",
     edited::bell},
    {"two_bytes_that_fill_the_field", L"abcdef|", work::insert, U'\u00e9',
     L"abcdef\u00e9|", edited::changed},
    {"two_bytes_with_room_for_one", L"abcdefg|", work::insert, U'\u00e9',
     L"abcdefg|", edited::bell},
    {"left", L"ab|", work::left, 0, L"a|b", edited::moved},
    {"left_at_the_start", L"|ab", work::left, 0, L"|ab", edited::bell},
    {"left_over_a_mark", std::wstring(acute) + L"|", work::left, 0,
     std::wstring(L"|") + acute, edited::moved},
    {"left_over_a_wide_character", std::wstring(wide) + L"|", work::left, 0,
     std::wstring(L"|") + wide, edited::moved},
    {"right", L"|ab", work::right, 0, L"a|b", edited::moved},
    {"right_at_the_end", L"ab|", work::right, 0, L"ab|", edited::bell},
    {"right_over_a_mark", std::wstring(L"|") + acute + L"x", work::right, 0,
     std::wstring(acute) + L"|x", edited::moved},
    {"word_left", L"foo bar|", work::word_left, 0, L"foo |bar", edited::moved},
    {"word_left_over_blanks", L"foo |bar", work::word_left, 0, L"|foo bar",
     edited::moved},
    {"word_left_at_the_start", L"|foo", work::word_left, 0, L"|foo",
     edited::bell},
    {"word_right", L"|foo bar", work::word_right, 0, L"foo| bar",
     edited::moved},
    {"word_right_over_blanks", L"foo| bar", work::word_right, 0, L"foo bar|",
     edited::moved},
    {"word_right_at_the_end", L"foo|", work::word_right, 0, L"foo|",
     edited::bell},
    {"home", L"ab|c", work::home, 0, L"|abc", edited::moved},
    {"home_at_the_start", L"|abc", work::home, 0, L"|abc", edited::bell},
    {"end", L"a|bc", work::end, 0, L"abc|", edited::moved},
    {"end_at_the_end", L"abc|", work::end, 0, L"abc|", edited::bell},
    {"back", L"ab|", work::back, 0, L"a|", edited::changed},
    {"back_at_the_start", L"|ab", work::back, 0, L"|ab", edited::bell},
    {"back_over_a_mark", std::wstring(L"a") + acute + L"|", work::back, 0,
     L"a|", edited::changed},
    {"forward", L"|ab", work::forward, 0, L"|b", edited::changed},
    {"forward_at_the_end", L"ab|", work::forward, 0, L"ab|", edited::bell},
    {"delete_within", L"a|b", work::delete_or_end, 0, L"a|", edited::changed},
    {"delete_at_the_end", L"ab|", work::delete_or_end, 0, L"ab|",
     edited::nothing},
    {"kill_to_end", L"a|bc", work::kill_to_end, 0, L"a|", edited::changed, L"",
     L"bc"},
    {"kill_to_end_at_the_end", L"ab|", work::kill_to_end, 0, L"ab|",
     edited::nothing, L"x", L"x"},
    {"kill_to_start", L"ab|c", work::kill_to_start, 0, L"|c", edited::changed,
     L"", L"ab"},
    {"kill_to_start_at_the_start", L"|ab", work::kill_to_start, 0, L"|ab",
     edited::nothing},
    {"kill_back_to_a_blank", L"foo bar-baz|", work::kill_blank_word, 0,
     L"foo |", edited::changed, L"", L"bar-baz"},
    {"kill_a_word_back", L"foo bar-baz|", work::kill_word_back, 0, L"foo bar-|",
     edited::changed, L"", L"baz"},
    {"kill_a_word_forward", L"|foo bar", work::kill_word_forward, 0, L"| bar",
     edited::changed, L"", L"foo"},
    {"kill_a_word_forward_at_the_end", L"foo|", work::kill_word_forward, 0,
     L"foo|", edited::nothing},
    {"yank", L"a|b", work::yank, 0, L"axy|b", edited::changed, L"xy", L"xy"},
    {"yank_of_nothing", L"a|b", work::yank, 0, L"a|b", edited::nothing},
    {"transpose", L"ab|c", work::transpose, 0, L"acb|", edited::changed},
    {"transpose_at_the_end", L"abc|", work::transpose, 0, L"acb|",
     edited::changed},
    {"transpose_at_the_start", L"|ab", work::transpose, 0, L"|ab",
     edited::bell},
    {"transpose_of_one", L"a|", work::transpose, 0, L"a|", edited::bell},
    {"transpose_a_wide_character", std::wstring(wide) + L"b|", work::transpose,
     0, std::wstring(L"b") + wide + L"|", edited::changed},
    {"transpose_a_mark_with_its_character", std::wstring(L"a") + acute + L"|",
     work::transpose, 0, std::wstring(acute) + L"a|", edited::changed},
    {"not_the_lines_work", L"a|b", work::older, 0, L"a|b", edited::nothing},
};

// The widths of characters beyond ASCII, a mark's among them, are the
// locale's; qemu-user running a big-endian program finds only the
// machine's own locales, which it cannot read.
bool in_utf8_locale() {
  // Tried once, at the first call; the locale then holds for the whole process.
  static const bool set = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  return set;
}

bool beyond_ascii(const std::wstring& text) {
  return std::any_of(text.begin(), text.end(),
                     [](wchar_t c) { return c > 0x7f; });
}

class line_operation : public testing::TestWithParam<operation_case> {};

TEST_P(line_operation, leaves_the_line_as_shown) {
  const operation_case& c = GetParam();
  // The locale is asked for first, so that it is set even for a row in plain ASCII. Only before is
  // looked at: the rows that insert a two-byte character run without the locale too.
  if (!in_utf8_locale() && beyond_ascii(c.before)) {
    GTEST_SKIP() << "no C.UTF-8 locale here that this program can read";
  }
  edit_line line = line_of(c.before);
  killed_text killed{};
  killed.size = c.killed_before.size();
  // copy writes no terminator; the size set above is what bounds the text.
  c.killed_before.copy(killed.text, killed.size);
  // apply changes line and killed in place, so it must run before the two comparisons below. A
  // wrong outcome does not stop the test, and they still report.
  EXPECT_EQ(apply(c.key, c.typed, c.room, line, killed), c.outcome);
  EXPECT_EQ(marked(line), c.after);
  EXPECT_EQ(std::wstring(killed.text, killed.size), c.killed_after);
}

// Each what becomes part of a test's name, so it must be unique in the table and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(lines, line_operation, testing::ValuesIn(operations),
                         [](const auto& p) { return p.param.what; });

}  // namespace
