// The keys' work, as libedit's callbacks do it: read_key takes each key
// whole (key_input.h) and hands libedit a key of its own for each, so
// that no key reaches a command of libedit's own but Enter's and
// Ctrl-L's, and a character that fits goes to its own insertion; every
// other key's work is done by one command, perform_key, bound to the one
// key bound: on the line (line_operations.h), or among the run's answers
// (answers.h).
#include "editor_state.h"
#include "libedit_line.h"

namespace {

// The one key that read_key hands libedit for a key of its own.
constexpr wchar_t own_key = L'\x1d';

editor_state& state_of(EditLine* edit) {
  // The wide call: the narrow one hands every request on to it.
  void* data = nullptr;
  el_wget(edit, EL_CLIENTDATA, &data);
  return *static_cast<editor_state*>(data);
}

// Up and Down: another answer shown, or the bell.
unsigned char step_through(editor_state& editor, int by) {
  edit_line line{};
  read_line(editor.edit, line);
  if (!step(editor.answers, by, line)) {
    return CC_ERROR;
  }
  write_line(editor.edit, line);
  return CC_REFRESH;
}

// The search's turn of a key, or Ctrl-R's: the line and the prompt as it
// leaves them; a key that ends the search is left to do its work next,
// but Esc's and Ctrl-G's.
unsigned char searching(editor_state& editor, const key& k) {
  edit_line line{};
  read_line(editor.edit, line);
  const searched done = editor.answers.searching
                            ? search_key(editor.answers, k, line)
                            : search(editor.answers, line);
  write_line(editor.edit, line);
  line_drawing& drawing = editor.drawing;
  if (done == searched::ended) {
    if (k.what != work::give_up) {
      editor.queued = k;
    }
    show_prompt(drawing);
    return CC_REDISPLAY;
  }
  search_prompt(editor.answers, drawing.shown_prompt,
                sizeof drawing.shown_prompt);
  return done == searched::bell ? CC_ERROR : CC_REDISPLAY;
}

// The work of a key on the line itself: the cursor moved, or the line put
// in anew.
unsigned char on_the_line(editor_state& editor, const key& k) {
  edit_line line{};
  read_line(editor.edit, line);
  const std::size_t was_at = line.cursor;
  switch (apply(k.what, k.c, editor.room, line, editor.killed)) {
    case edited::moved:
      move_cursor(editor.edit, was_at, line.cursor);
      return CC_CURSOR;
    case edited::changed:
      write_line(editor.edit, line);
      return CC_REFRESH;
    case edited::bell:
      return CC_ERROR;
    default:
      return CC_NORM;
  }
}

// The work of the key that read_key has taken.
unsigned char perform_key(EditLine* edit, int /*key*/) {
  editor_state& editor = state_of(edit);
  const key& k = editor.pending;
  if (editor.answers.searching) {
    return searching(editor, k);
  }
  switch (k.what) {
    case work::literal:
      editor.input.keys.take_next_as_it_is();
      return CC_NORM;
    case work::delete_or_end:
      return empty_line(edit) ? CC_EOF : on_the_line(editor, k);
    case work::older:
      return step_through(editor, -1);
    case work::newer:
      return step_through(editor, 1);
    case work::search:
      return searching(editor, k);
    case work::none:
      return CC_NORM;
    case work::bell:
    case work::give_up:
      return CC_ERROR;
    default:
      return on_the_line(editor, k);
  }
}

// The key libedit is handed for a key taken: Enter and Ctrl-L go to
// libedit's own commands; a character that fits goes to libedit's own
// insertion, which draws it without drawing the line again, where
// libedit's keys have no other work for it (ASCII, and from U+0100 up,
// as from 80 to FF its emacs keys give Alt's work); every other key to
// perform_key.
wchar_t handed_key(editor_state& editor, const key& k) {
  if (editor.answers.searching) {
    return own_key;
  }
  switch (k.what) {
    case work::accept:
      return L'\r';
    case work::clear:
      return L'\f';
    case work::insert: {
      const bool plain = (k.c >= 0x20 && k.c < 0x7f) || k.c >= 0x100;
      return plain && fits_line(editor.edit, k.c, editor.room)
                 ? static_cast<wchar_t>(k.c)
                 : own_key;
    }
    default:
      return own_key;
  }
}

// The next key, as handed_key hands it: 1 with a key, 0 at the end, -1
// on a failure.
int read_key(EditLine* edit, wchar_t* handed) {
  editor_state& editor = state_of(edit);
  key k = editor.queued;
  editor.queued = {work::none, 0};
  if (k.what == work::none) {
    const int got = next_key(editor.input, editor.drawing, edit,
                             editor.answers.searching, k);
    if (got <= 0) {
      return got;
    }
  }
  draw(editor.drawing);
  if (editor.drawing.write_error != 0) {
    return 0;
  }
  editor.pending = k;
  *handed = handed_key(editor, k);
  return 1;
}

char* prompt_of(EditLine* edit) {
  return state_of(edit).drawing.shown_prompt;
}

}  // namespace

bool set_up(editor_state& editor) {
  EditLine* const edit = editor.edit;
  el_set(edit, EL_CLIENTDATA, &editor);
  el_set(edit, EL_EDITOR, "emacs");
  el_set(edit, EL_SIGNAL, 0);
  el_set(edit, EL_PROMPT, prompt_of);
  el_wset(edit, EL_GETCFN, read_key);
  // Through the wide call, which keeps the names as given: the narrow one
  // copies them and never frees the copies.
  el_wset(edit, EL_ADDFN, L"perform-key", L"A key of the editor's own",
          perform_key);
  const wchar_t name[] = {own_key, L'\0'};
  return el_wset(edit, EL_BIND, name, L"perform-key", nullptr) == 0;
}
