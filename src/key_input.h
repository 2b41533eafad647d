// The keys typed at the terminal, read a byte at a time and taken whole
// (keys.h): the editor waits for each byte in pselect, with what a signal
// left to do done first and drawn, and the signals that leave work let
// through only in the wait itself.  POSIX only.
#ifndef TRAVEL_CONSUMERS_KEY_INPUT_H
#define TRAVEL_CONSUMERS_KEY_INPUT_H

#include <histedit.h>

#include <cstddef>

#include "keys.h"
#include "line_drawing.h"

struct key_input {
  key_reader keys;
  // Bytes read from the terminal that do not yet make a character.
  char typed[4]{};
  std::size_t typed_size{};
  int read_error{};
};

// The next key, whole: 1, 0 at the end (the terminal hung up, or a write
// to it failed), -1 on a failure, with read_error set.  While searching,
// Esc with nothing after it gives the search up at once.
int next_key(key_input& input, line_drawing& drawing, EditLine* edit,
             bool searching, key& k);

#endif
