// Answers typed at a terminal, each read through a line editor: the keys
// of a shell's line, the run's earlier answers on Up and Down, and no
// more typed into a line than its field keeps.  line_editor_libedit.cpp
// edits with BSD libedit; line_editor_none.cpp leaves every line to the
// platform, as on Windows, whose console edits its own lines.
#ifndef TRAVEL_CONSUMERS_LINE_EDITOR_H
#define TRAVEL_CONSUMERS_LINE_EDITOR_H

#include <cstddef>

// Takes the terminal on standard input for the run, standard output
// being one too: true where it is a terminal that the editor can drive,
// in a locale of UTF-8 characters; otherwise nothing is set up, and
// lines are read as they come.
bool start_line_editor();

// True from a start that took the terminal until finish_line_editor;
// asked at every question, so read where it is kept.
extern bool line_editor_started;
inline bool editing() {
  return line_editor_started;
}

// Gives the terminal back with its settings exactly as the start found
// them, and leaves what was typed ahead to the next reader.
void finish_line_editor();

// The prompt of the next line, which the editor draws, and the most
// bytes its field keeps: typing more than that is refused.
void ask_edited(const char* prompt, std::size_t room);

// As read_bytes does: the next bytes of the line being edited, its LF
// last, as UTF-8; 0 once the operator has ended the input.
std::ptrdiff_t read_edited(char* bytes, std::size_t most, int& error);

// An answer as its field kept it, for Up to bring back during the run;
// an empty one is not kept.  Only while editing.
void remember_answer(const char* answer);

// errno of the first of the editor's writes to the terminal that
// failed, after which its input ends; 0 if none did.
int line_editor_error();

#endif
