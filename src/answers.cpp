/*
 * Lets whoever types go back through a run's earlier answers and search them from newest to
 * oldest. The kept answers are not changed by this: a line edited while shown is set aside in
 * edits under its index, until new_question clears it. Index run.count stands for the new line, so
 * keep_answer must come before new_question, which sets shown from that count. step and search
 * then move shown and refill the line; once a search has begun, search_key takes the keys until it
 * returns ended.
 */
#include "answers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "utf8.h"

namespace {

// An earlier answer as the field kept it, or as it was edited while
// shown, the cursor at its end.
void show(const run_answers& run, int index, edit_line& line) {
  // The new line has no row in answers, so it comes from edits even when not marked edited.
  if (run.edited[index] || index == run.count) {
    set_line(line, run.edits[index].text, run.edits[index].size);
    return;
  }
  wchar_t wide[64]{};
  std::size_t count = 0;
  const char* const answer = run.answers[index];
  const std::size_t size = std::strlen(answer);
  for (std::size_t at = 0; at < size && count < 63;) {
    char32_t c = 0;
    at += decode(answer + at, size - at, c);
    wide[count++] = static_cast<wchar_t>(c);
  }
  set_line(line, wide, count);
}

void keep_shown(run_answers& run, const edit_line& line) {
  run.edits[run.shown] = line;
  run.edited[run.shown] = true;
}

// The newest answer from the one given back that holds what is
// searched for: shown, with the cursor where it is found; where none
// does, the one shown before.
bool find_from(run_answers& run, int from, edit_line& line) {
  for (int index = from; index >= 0; --index) {
    show(run, index, line);
    for (std::size_t at = 0; at + run.query_size <= line.size; ++at) {
      if (std::equal(run.query, run.query + run.query_size, line.text + at)) {
        run.shown = index;
        line.cursor = at;
        return true;
      }
    }
  }
  // The tries above overwrote the line, so the one shown before is put back; a from of -1 comes
  // straight here.
  show(run, run.shown, line);
  return false;
}

// A search for more takes in the answer shown, the new line's excepted.
int newest_to_search(const run_answers& run) {
  return run.shown == run.count ? run.shown - 1 : run.shown;
}

}  // namespace

void keep_answer(run_answers& run, const char* answer) {
  if (*answer == '\0') {
    return;
  }
  if (run.count == answers_kept) {
    // When full, the oldest row is dropped and the others move down one, which keeps them oldest
    // first.
    std::memmove(run.answers, run.answers + 1,
                 sizeof run.answers - sizeof *run.answers);
    --run.count;
  }
  std::strncpy(run.answers[run.count], answer, sizeof *run.answers - 1);
  // strncpy writes no end where the answer fills the row.
  run.answers[run.count][sizeof *run.answers - 1] = '\0';
  ++run.count;
}

void new_question(run_answers& run) {
  for (int index = 0; index <= answers_kept; ++index) {
    run.edits[index].size = 0;
    run.edits[index].cursor = 0;
    run.edited[index] = false;
  }
  run.shown = run.count;
}

bool step(run_answers& run, int by, edit_line& line) {
  const int to = run.shown + by;
  if (to < 0 || to > run.count) {
    return false;
  }
  // Must come before shown changes, since the edit is stored under that index.
  keep_shown(run, line);
  run.shown = to;
  show(run, to, line);
  return true;
}

searched search(run_answers& run, edit_line& line) {
  if (!run.searching) {
    run.searching = true;
    run.query_size = 0;
    run.before_search = line;
    run.shown_before_search = run.shown;
    keep_shown(run, line);
    return searched::shown;
  }
  if (run.query_size == 0) {
    if (run.last_query_size == 0) {
      return searched::bell;
    }
    std::copy_n(run.last_query, run.last_query_size, run.query);
    run.query_size = run.last_query_size;
    return find_from(run, newest_to_search(run), line) ? searched::shown
                                                       : searched::bell;
  }
  // Starts one older than the answer shown, so that asking again with the same query moves past
  // its match.
  return find_from(run, run.shown - 1, line) ? searched::shown : searched::bell;
}

searched search_key(run_answers& run, const key& k, edit_line& line) {
  constexpr std::size_t query_most = sizeof run.query / sizeof *run.query;
  if (k.what == work::insert && run.query_size < query_most) {
    run.query[run.query_size++] = static_cast<wchar_t>(k.c);
    if (find_from(run, newest_to_search(run), line)) {
      return searched::shown;
    }
    --run.query_size;
    return searched::bell;
  }
  if (k.what == work::back && run.query_size > 0) {
    --run.query_size;
    // A shorter query may match newer answers, so the search starts again from where it began, not
    // from the answer shown.
    find_from(run, run.shown_before_search - 1, line);
    return searched::shown;
  }
  if (k.what == work::search) {
    return search(run, line);
  }
  if (k.what == work::give_up) {
    run.shown = run.shown_before_search;
    set_line(line, run.before_search.text, run.before_search.size);
  } else if (run.query_size > 0) {
    std::copy_n(run.query, run.query_size, run.last_query);
    run.last_query_size = run.query_size;
  }
  run.searching = false;
  return searched::ended;
}

void search_prompt(const run_answers& run, char* prompt, std::size_t size) {
  // UTF-8 takes at most 4 bytes a character, and one more ends the string.
  char query[sizeof run.query / sizeof *run.query * 4 + 1];
  std::size_t length = 0;
  for (std::size_t i = 0; i < run.query_size; ++i) {
    length += encode(static_cast<char32_t>(run.query[i]), query + length);
  }
  query[length] = '\0';
  static_cast<void>(
      std::snprintf(prompt, size, "(reverse-i-search)`%s': ", query));
}
