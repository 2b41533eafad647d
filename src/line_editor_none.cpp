// No line editor: a build without one reads a terminal's lines as the
// terminal edits them, and where no terminal is ever read, as under the
// fuzzer, there is nothing to edit.
#include "line_editor.h"

const line_source* start_line_editor() {
  return nullptr;
}

void finish_line_editor() {}

void keep_window_open() {}

int line_editor_error() {
  return 0;
}
