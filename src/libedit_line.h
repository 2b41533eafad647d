// The line as libedit keeps it, read into the line the editor's
// operations take (line_operations.h) and written back from it.  POSIX
// only.
#ifndef TRAVEL_CONSUMERS_LIBEDIT_LINE_H
#define TRAVEL_CONSUMERS_LIBEDIT_LINE_H

#include <histedit.h>

#include "line_operations.h"

void read_line(EditLine* edit, edit_line& line);

// libedit's line made the line given, its cursor where that is.
void write_line(EditLine* edit, const edit_line& line);

// libedit's cursor moved by so many characters.
void move_cursor(EditLine* edit, std::size_t from, std::size_t to);

// Whether c put into libedit's line leaves it within room bytes and
// line_most characters: measured where libedit keeps it, for the
// insertion every key typed asks about.
bool fits_line(EditLine* edit, char32_t c, std::size_t room);

// Whether libedit's line is empty.
bool empty_line(EditLine* edit);

#endif
