// No line editor of the program's own: on Windows the console's line
// input edits each answer (the arrow keys, Home and End, earlier lines on
// Up), and where no terminal is ever read, as under the fuzzer, there is
// nothing to edit.
#include "line_editor.h"

const line_source* start_line_editor() {
  return nullptr;
}

void finish_line_editor() {}

int line_editor_error() {
  return 0;
}
