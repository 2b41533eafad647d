// The run's earlier answers in-process: Up and Down through them with an
// edit kept, and Ctrl-R's search, the newest first, on to older ones,
// back to less, given up, and at a match at an answer's end; each row
// the answers kept, the keys, and the line they leave, with | where the
// cursor is.
#include "answers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "named_case.h"

namespace {

// One result for two sorts of answer: step tells true or false, the search functions a searched
// value, and the test turns both into this.
enum class step_result { shown, bell, ended };

struct answers_case {
  const char* what;
  std::vector<const char*> kept;  // oldest first
  std::vector<key> keys;
  std::wstring line;  // with | at the cursor
  // The result of the last key that went to step, search or search_key; a key that goes to apply
  // leaves it as it was.
  step_result last;
  bool searching;
  SHOWN_BY_WHAT(answers_case)
};

std::wstring marked(const edit_line& line) {
  // Built from text and size, so the line needs no null at its end. The cursor may equal the size,
  // and the mark then goes last, as in Ann Lee|; beyond the size, insert throws.
  std::wstring text(line.text, line.size);
  return text.insert(line.cursor, 1, L'|');
}

key typed(char32_t c) {
  return {work::insert, c};
}
const key up{work::older, 0};
const key down{work::newer, 0};
const key ctrl_r{work::search, 0};
const key backspace{work::back, 0};
const key escape{work::give_up, 0};
const key enter{work::accept, 0};

// One key a byte after Ctrl-R, so text must be ASCII: "St" gives Ctrl-R, S, t.
std::vector<key> searching_for(const char* text) {
  std::vector<key> keys{ctrl_r};
  for (const char* c = text; *c != '\0'; ++c) {
    // Through unsigned char, since a byte above 7F would be sign-extended where char is signed.
    keys.push_back(typed(static_cast<unsigned char>(*c)));
  }
  return keys;
}

// Takes keys by value, so calls nest and the list passed in stays as it was.
std::vector<key> then(std::vector<key> keys, const std::vector<key>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The rows expect a match to leave the cursor on its first character, so e in Ann Lee gives Ann
// L|ee, and a failed search to leave it after the answer shown.
const answers_case cases[] = {
    {"up_shows_the_newest",
     {"Ann Lee", "Bob Roe"},
     {up},
     L"Bob Roe|",
     step_result::shown,
     false},
    {"up_twice_shows_the_older",
     {"Ann Lee", "Bob Roe"},
     {up, up},
     L"Ann Lee|",
     step_result::shown,
     false},
    {"up_beyond_the_oldest_rings",
     {"Ann Lee"},
     {up, up},
     L"Ann Lee|",
     step_result::bell,
     false},
    {"down_at_the_new_line_rings",
     {"Ann Lee"},
     {down},
     L"|",
     step_result::bell,
     false},
    {"down_comes_back_to_what_was_typed",
     {"Ann Lee"},
     {typed(U'x'), up, down},
     L"x|",
     step_result::shown,
     false},
    {"an_answer_edited_keeps_its_edit",
     {"Ann Lee"},
     {up, typed(U'!'), down, up},
     L"Ann Lee!|",
     step_result::shown,
     false},
    {"search_finds_the_newest",
     {"Ann Lee", "Bob Roe"},
     searching_for("o"),
     L"B|ob Roe",
     step_result::shown,
     true},
    {"search_again_finds_an_older_one",
     {"Ann Lee", "Bob Roe"},
     then(searching_for("e"), {ctrl_r}),
     L"Ann L|ee",
     step_result::shown,
     true},
    // Where the search finds nothing, the answer shown is shown again.
    {"search_again_beyond_the_oldest_rings",
     {"Ann Lee", "Bob Roe"},
     then(searching_for("e"), {ctrl_r, ctrl_r}),
     L"Ann Lee|",
     step_result::bell,
     true},
    {"search_finds_a_match_at_the_end",
     {"1 Main St", "2 Elm St", "Dover"},
     searching_for("St"),
     L"2 Elm |St",
     step_result::shown,
     true},
    {"a_character_that_matches_nothing_rings",
     {"Ann Lee"},
     searching_for("Lz"),
     L"Ann Lee|",
     step_result::bell,
     true},
    {"backspace_searches_for_less_from_the_newest",
     {"Ann Lee", "Ann Roe", "Bob"},
     then(searching_for("Ann L"), {backspace}),
     L"|Ann Roe",
     step_result::shown,
     true},
    {"escape_gives_the_line_back",
     {"Ann Lee", "Bob Roe"},
     then(then({typed(U'x')}, searching_for("o")), {escape}),
     L"x|",
     step_result::ended,
     false},
    // Ctrl-R with nothing typed searches for what the last search that
    // ended was for, as a shell's line does.
    {"ctrl_r_twice_searches_again_for_the_last",
     {"Ann Lee", "Bob Roe"},
     then(searching_for("e"), {enter, ctrl_r, ctrl_r, ctrl_r}),
     L"Ann L|ee",
     step_result::shown,
     true},
    {"ctrl_r_twice_without_a_search_before_rings",
     {"Ann Lee"},
     {ctrl_r, ctrl_r},
     L"|",
     step_result::bell,
     true},
    {"a_search_given_up_is_not_searched_again",
     {"Ann Lee", "Bob Roe"},
     then(searching_for("Ann"), {escape, ctrl_r, ctrl_r}),
     L"|",
     step_result::bell,
     true},
    {"another_key_ends_the_search_with_the_answer",
     {"Ann Lee", "Bob Roe"},
     then(searching_for("Ann"), {enter}),
     L"|Ann Lee",
     step_result::ended,
     false},
};

class earlier_answers : public testing::TestWithParam<answers_case> {
 protected:
  static void SetUpTestSuite() { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};

TEST_P(earlier_answers, leave_the_line_as_shown) {
  const answers_case& c = GetParam();
  // Made anew for each row, so that no answer or search of one row reaches the next.
  run_answers run{};
  for (const char* answer : c.kept) {
    keep_answer(run, answer);
  }
  // Comes after the answers are kept and before the first key: the rows count on Up giving the
  // last one kept and on Down ringing at once.
  new_question(run);
  edit_line line{};
  killed_text killed{};
  step_result last = step_result::shown;
  for (const key& k : c.keys) {
    // A search under way takes every key, Enter and Escape too; outside one, Ctrl-R starts it.
    // With x, Ctrl-R, o, Escape, the x goes to apply, Ctrl-R to search, and the other two to
    // search_key.
    if (run.searching || k.what == work::search) {
      const searched done =
          run.searching ? search_key(run, k, line) : search(run, line);
      last = done == searched::bell    ? step_result::bell
             : done == searched::ended ? step_result::ended
                                       : step_result::shown;
    } else if (k.what == work::older || k.what == work::newer) {
      // Minus one goes to an older answer, one to a newer; false from step is the bell.
      last = step(run, k.what == work::older ? -1 : 1, line)
                 ? step_result::shown
                 : step_result::bell;
    } else {
      apply(k.what, k.c, 58, line, killed);
    }
  }
  EXPECT_EQ(marked(line), c.line);
  EXPECT_EQ(last, c.last);
  EXPECT_EQ(run.searching, c.searching);
}

// The row's what becomes the test's name, so it must be unique here and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(answers, earlier_answers, testing::ValuesIn(cases),
                         [](const auto& p) { return p.param.what; });

}  // namespace
