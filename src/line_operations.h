// The line being edited as the editor keeps it, its cursor, and what was
// last taken out of it, and each key's work on them as a function of
// them alone: it moves the cursor, changes the line, or has nothing to do
// and rings.  A character with the marks that combine with it is one
// step; a word is letters and digits, or for Ctrl-W anything between
// blanks.  The line editor hands libedit the line each leaves.
#ifndef TRAVEL_CONSUMERS_LINE_OPERATIONS_H
#define TRAVEL_CONSUMERS_LINE_OPERATIONS_H

#include <cstddef>

#include "keys.h"

// The most characters a line is kept with; a field keeps 58 bytes at most.
constexpr std::size_t line_most = 256;

struct edit_line {
  wchar_t text[line_most];
  std::size_t size;
  std::size_t cursor;
};

struct killed_text {
  wchar_t text[line_most];
  std::size_t size;
};

enum class edited { nothing, moved, changed, bell };

// The work of a key that moves over the line, takes from it or puts into
// it: insert puts c in where the line, in UTF-8, keeps room bytes at
// most; a kill keeps what it takes in kept, which yank puts back.
// Other work is not the line's: nothing.
edited apply(work what, char32_t c, std::size_t room, edit_line& line,
             killed_text& kept);

// The line's size in the bytes of its field, and that of size characters
// of text.
std::size_t line_bytes(const edit_line& line);
std::size_t text_bytes(const wchar_t* text, std::size_t size);

// The line made of text, its cursor at the end; cut at line_most.
void set_line(edit_line& line, const wchar_t* text, std::size_t size);

#endif
