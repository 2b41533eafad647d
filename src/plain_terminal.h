// Where the line editor cannot drive the terminal (TERM dumb, unknown or
// unset, a locale of other characters), the terminal's own line editing
// hands over each line; where standard output goes elsewhere, the
// prompts and banners are written plainly on the terminal, so that the
// operator sees what is asked.  POSIX only.
#ifndef TRAVEL_CONSUMERS_PLAIN_TERMINAL_H
#define TRAVEL_CONSUMERS_PLAIN_TERMINAL_H

#include "stream_buffers.h"

struct plain_terminal {
  int fd;
  bool own_fd;  // the terminal, opened for the run
  line_source lines;
};

// The source that reads the lines as they come and writes the prompts on
// the terminal, where standard output is not the terminal read and the
// terminal can be written; nullptr otherwise, as the lines then need
// nothing but the descriptor.
const line_source* plain_prompts(plain_terminal& plain);

void close_plain(plain_terminal& plain);

#endif
