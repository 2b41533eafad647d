// What the POSIX line editor keeps for the run, which libedit's
// callbacks take back from its client data (editor_keys.cpp) and the
// input buffer hands the editor's source as its context
// (line_editor_libedit.cpp).  POSIX only.
#ifndef TRAVEL_CONSUMERS_EDITOR_STATE_H
#define TRAVEL_CONSUMERS_EDITOR_STATE_H

#include <histedit.h>

#include <cstddef>

#include "answers.h"
#include "key_input.h"
#include "keys.h"
#include "line_drawing.h"
#include "line_operations.h"
#include "plain_terminal.h"
#include "stream_buffers.h"

// Everything the editor keeps for the run, handed to libedit as its
// client data, which its callbacks take it back from, and to the input
// buffer as the context of its source.
struct editor_state {
  EditLine* edit{};
  line_drawing drawing{};
  key_input input{};
  run_answers answers{};
  killed_text killed{};  // for Ctrl-Y
  std::size_t room{};    // of the question's field, in bytes
  // The line being handed on, and the bytes of its character that the
  // last read had no room for.
  const wchar_t* line{};
  std::size_t left{};
  char held[4]{};
  std::size_t held_at{};
  std::size_t held_size{};
  // The key read_key has taken, for perform_key, and one to come next
  // without a read.
  key pending{};
  key queued{};
  bool started{};
  line_source lines{};
  plain_terminal plain{};
};

// Binds the editor's keys and callbacks in libedit, which hands them the
// state given: false where libedit refuses.
bool set_up(editor_state& editor);

#endif
