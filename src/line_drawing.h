// What the line editor draws: libedit draws into a buffer of the
// editor's own (fmemopen), which is written to the terminal at once, so
// that a failed write is known with its reason; the prompt libedit draws,
// the question's or the search's; and the line drawn again in place after
// a resize or a stop.  POSIX only.
#ifndef TRAVEL_CONSUMERS_LINE_DRAWING_H
#define TRAVEL_CONSUMERS_LINE_DRAWING_H

#include <histedit.h>

#include <cstddef>
#include <cstdio>

#include "terminal_probe.h"

struct line_drawing {
  std::FILE* out;
  int fd;                  // where it draws, once out is open
  bool own_fd;             // the terminal, opened for the run
  char drawn[8192];        // what libedit has drawn and not yet written
  char staged[4096];       // and the stream's buffer before it
  char prompt[64];         // longer than any question's
  char shown_prompt[200];  // the prompt, or the search's
  int write_error;
  terminal_moves moves;
};

// Where to draw, found and opened, and the buffer libedit draws into:
// false where either cannot be had.
bool open_drawing(line_drawing& drawing);
void close_drawing(line_drawing& drawing);

// Writes what was drawn to the terminal; after a failed write, nothing
// more.
void draw(line_drawing& drawing);

// The question's own prompt is shown, and the one given becomes it.
void show_prompt(line_drawing& drawing);
void set_prompt(line_drawing& drawing, const char* prompt);

// What a signal left to do, once the editor's wait is broken off: after a
// resize, the line drawn again once, in place, at the new width; after a
// stop, drawn anew.
void after_signals(line_drawing& drawing, EditLine* edit);

#endif
