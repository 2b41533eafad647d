// The run's earlier answers at a terminal, each as its field kept it,
// kept in memory for the run only: Up and Down step through them, a line
// edited while shown keeping its edit until Enter, and Ctrl-R searches
// them, the newest first.  Each step is a function of the answers and of
// the line shown, which it changes.
#ifndef TRAVEL_CONSUMERS_ANSWERS_H
#define TRAVEL_CONSUMERS_ANSWERS_H

#include <cstddef>

#include "keys.h"
#include "line_operations.h"

// Thirteen at most, before the last question.
constexpr int answers_kept = 13;

struct run_answers {
  // Oldest first; the line shown is one of them, or at count the new
  // one; and what was typed into each while another was shown.
  char answers[answers_kept][64];
  int count;
  int shown;
  edit_line edits[answers_kept + 1];
  bool edited[answers_kept + 1];
  // Ctrl-R: what is searched for, and the line shown before it began;
  // and what the last search that ended was for, which Ctrl-R searches
  // for again where nothing is typed yet.
  bool searching;
  wchar_t query[40];
  std::size_t query_size;
  wchar_t last_query[40];
  std::size_t last_query_size;
  edit_line before_search;
  int shown_before_search;
};

// An answer as its field kept it; an empty one is not kept.
void keep_answer(run_answers& run, const char* answer);

// A new question: its line is empty, and no edit is kept.
void new_question(run_answers& run);

// Up (by -1) and Down (by 1): the line shown is kept with its edits and
// another shown; false, nothing changed, beyond the first answer or the
// new line.
bool step(run_answers& run, int by, edit_line& line);

enum class searched { shown, bell, ended };

// Begins a search of the line shown, or searches on for an older answer;
// with nothing typed yet, for what the last search was for.
searched search(run_answers& run, edit_line& line);

// A key while searching: a character searches on, Backspace searches for
// less, Ctrl-R for an older one, Esc and Ctrl-G give the search up with
// the line as it was; any other key ends it with the answer found, and
// is left to do its work.  A character that makes a search no answer
// holds is not taken, and rings.
searched search_key(run_answers& run, const key& k, edit_line& line);

// The search's prompt, which shows what is searched for.
void search_prompt(const run_answers& run, char* prompt, std::size_t size);

#endif
