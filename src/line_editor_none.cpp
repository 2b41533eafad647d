// No line editor of the program's own: on Windows the console's line
// input edits each answer (the arrow keys, Home and End, earlier lines on
// Up), and where no terminal is ever read, as under the fuzzer, there is
// nothing to edit.
#include "line_editor.h"

bool line_editor_started = false;

bool start_line_editor() {
  return false;
}

void finish_line_editor() {}

void ask_edited(const char* /*prompt*/, std::size_t /*room*/) {}

std::ptrdiff_t read_edited(char* /*bytes*/, std::size_t /*most*/,
                           int& /*error*/) {
  return 0;
}

void remember_answer(const char* /*answer*/) {}

int line_editor_error() {
  return 0;
}
