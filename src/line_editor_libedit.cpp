// The line editor at a POSIX terminal, with BSD libedit keeping the line
// and drawing it, as the input buffer's source: it takes the terminal
// for the run, hands on each line edited as bytes, draws each prompt and
// banner, and gives the terminal back.  Its state: editor_state.h; the
// keys' work: editor_keys.cpp; what is drawn, and where: line_drawing.h;
// the terminal's settings and the signals: terminal_signals.h; a terminal
// it cannot drive: plain_terminal.h.  No history or settings file is read
// or written: the answers are customers' personal details.
#include <histedit.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "descriptor.h"
#include "editor_state.h"
#include "line_editor.h"
#include "terminal_probe.h"
#include "terminal_signals.h"
#include "utf8.h"

namespace {

void release(editor_state& editor) {
  if (editor.edit != nullptr) {
    // So that ending libedit neither sets the terminal nor throws away
    // what was typed ahead (it would flush the input).
    el_set(editor.edit, EL_EDITMODE, 0);
    el_end(editor.edit);
  }
  close_drawing(editor.drawing);
  editor.edit = nullptr;
  release_signals();
}

bool take_terminal(editor_state& editor) {
  catch_signals();
  line_drawing& drawing = editor.drawing;
  if (!open_drawing(drawing)) {
    return false;
  }
  editor.edit = el_init_fd("travel_consumers", stdin, drawing.out, stderr,
                           STDIN_FILENO, drawing.fd, STDERR_FILENO);
  return editor.edit != nullptr && set_up(editor);
}

// The terminal is taken here, before libedit draws the prompt, so that
// the order does not rest on where inside el_wgets libedit sets it: keys
// typed on seeing the prompt must never meet the terminal's own line
// editing and echo.
bool next_line(editor_state& editor, int& error) {
  el_set(editor.edit, EL_PREP_TERM, 1);
  int count = 0;
  const wchar_t* const line = el_wgets(editor.edit, &count);
  draw(editor.drawing);
  if (line == nullptr || count <= 0) {
    error = editor.input.read_error;
    return false;
  }
  editor.line = line;
  editor.left = static_cast<std::size_t>(count);
  return true;
}

// As read_bytes does: the next bytes of the line being edited, its LF
// last, as UTF-8; 0 once the operator has ended the input.
std::ptrdiff_t read_edited(void* context, int /*fd*/, char* bytes,
                           std::size_t most, int& error) {
  editor_state& editor = *static_cast<editor_state*>(context);
  if (editor.left == 0 && editor.held_at == editor.held_size &&
      !next_line(editor, error)) {
    return error != 0 ? -1 : 0;
  }
  std::size_t given = 0;
  while (given < most) {
    if (editor.held_at == editor.held_size) {
      if (editor.left == 0) {
        break;
      }
      editor.held_size =
          encode(static_cast<char32_t>(*editor.line++), editor.held);
      editor.held_at = 0;
      --editor.left;
    }
    bytes[given++] = editor.held[editor.held_at++];
  }
  return static_cast<std::ptrdiff_t>(given);
}

// The prompt of the next line, which the editor draws, and the most
// bytes its field keeps: typing more than that is refused.  A new line
// is shown, empty, the earlier answers as their fields kept them.
bool ask_edited(void* context, const char* prompt, std::size_t room) {
  editor_state& editor = *static_cast<editor_state*>(context);
  set_prompt(editor.drawing, prompt);
  editor.room = room;
  new_question(editor.answers);
  return editor.drawing.fd == standard_output_fd;
}

// An answer as its field kept it, for Up and Ctrl-R to bring back during
// the run.
void keep_edited(void* context, const char* answer) {
  keep_answer(static_cast<editor_state*>(context)->answers, answer);
}

// A banner of the questions to come, drawn where the prompts are where
// that is not standard output, which has it already.
void show_edited(void* context, const char* text, std::size_t size) {
  line_drawing& drawing = static_cast<editor_state*>(context)->drawing;
  if (drawing.fd == standard_output_fd) {
    return;
  }
  static_cast<void>(std::fwrite(text, 1, size, drawing.out));
  draw(drawing);
}

char32_t own_character(int index) {
  const cc_t c = callers_settings().c_cc[index];
  return c == _POSIX_VDISABLE ? 0 : c;
}

// The run's one editor, made here and handed on from here alone.
editor_state& the_editor() {
  static editor_state editor{};
  return editor;
}

const line_source* without_the_editor(editor_state& editor) {
  return plain_prompts(editor.plain);
}

}  // namespace

const line_source* start_line_editor() {
  editor_state& editor = the_editor();
  if (!is_terminal(standard_input_fd)) {
    return nullptr;
  }
  if (!drivable_terminal(editor.drawing.moves) || !utf8_locale()) {
    return without_the_editor(editor);
  }
  if (!keep_callers_settings()) {
    plain_characters();
    return without_the_editor(editor);
  }
  editor.input.keys.set_own(
      {own_character(VERASE), own_character(VKILL), own_character(VWERASE)});
  // libedit sets the terminal as it starts.
  if (!take_terminal(editor)) {
    release(editor);
    set_terminal(callers_settings(), TCSADRAIN);
    plain_characters();
    return without_the_editor(editor);
  }
  editor.started = true;
  editor.lines = {&editor, read_edited, ask_edited, keep_edited, show_edited};
  return &editor.lines;
}

void finish_line_editor() {
  editor_state& editor = the_editor();
  close_plain(editor.plain);
  if (!editor.started) {
    return;
  }
  editor.started = false;
  draw(editor.drawing);
  set_terminal(callers_settings(), TCSADRAIN);
  release(editor);
}

// A terminal's window is its shell's, which outlives the run.
void keep_window_open() {}

int line_editor_error() {
  return the_editor().drawing.write_error;
}
