// What the line editor asks of the terminal before it takes it: whether
// its description lets the cursor move back over what was drawn, and
// with what; whether the locale's characters are UTF-8's; and which
// descriptor is standard input's terminal, or the terminal itself opened
// for the run.  POSIX only.
#ifndef TRAVEL_CONSUMERS_TERMINAL_PROBE_H
#define TRAVEL_CONSUMERS_TERMINAL_PROBE_H

// The terminal's cursor up and clear to the end of the screen, "" where
// its description has none.
struct terminal_moves {
  char up[32];
  char clear_below[32];
};

// True where TERM names a description whose cursor can move back; its
// moves into moves.  Dumb, an unknown TERM or none give the lines as
// they come.
bool drivable_terminal(terminal_moves& moves);

// Takes the characters of the user's locale where they are UTF-8's, and
// in the C locale, which knows only ASCII, C.UTF-8's; false otherwise,
// with the C locale's characters again.
bool utf8_locale();

// The C locale's characters, which the rest of the run knows.
void plain_characters();

// Whether fd is the terminal standard input is.
bool same_terminal(int fd);

// The terminal standard input is, opened for the run above the standard
// descriptors; -1 where it cannot be.
int open_terminal();

#endif
