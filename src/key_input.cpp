#include "key_input.h"

#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "terminal_signals.h"
#include "utf8.h"

namespace {

// Waits until a byte typed can be read: 1, or 0 where a signal broke the
// wait off, -1 where it failed, with errno.  What a signal left to do is
// done first, with the signals that leave work held off until the wait
// (pselect) lets them through, so that none comes unseen between the
// doing and the wait, to be acted on only at the next key.  With
// at_once, it only looks whether a byte is there.
int wait_for_byte(line_drawing& drawing, EditLine* edit, bool at_once) {
  static const sigset_t deferred = deferred_signals();
  sigset_t waiting{};
  sigprocmask(SIG_BLOCK, &deferred, &waiting);
  after_signals(drawing, edit);
  draw(drawing);
  fd_set input{};
  FD_ZERO(&input);
  FD_SET(STDIN_FILENO, &input);
  timespec now{};
  const int ready = drawing.write_error != 0
                        ? 1
                        : pselect(STDIN_FILENO + 1, &input, nullptr, nullptr,
                                  at_once ? &now : nullptr, &waiting);
  const int waited = errno;
  sigprocmask(SIG_SETMASK, &waiting, nullptr);
  errno = waited;
  return ready < 0 && waited == EINTR ? 0 : ready;
}

// The next byte typed, into the bytes that are to make a character: 1,
// 0 at the end (a terminal hung up: the line typed is lost), -1 on a
// failure, 2 where a signal broke the wait or the read off.
int next_byte(key_input& input, line_drawing& drawing, EditLine* edit) {
  const int ready = wait_for_byte(drawing, edit, false);
  if (drawing.write_error != 0) {
    return 0;
  }
  if (ready <= 0) {
    input.read_error = ready < 0 ? errno : 0;
    return ready < 0 ? -1 : 2;
  }
  char byte = 0;
  const ssize_t got = read(STDIN_FILENO, &byte, 1);
  if (got > 0) {
    input.typed[input.typed_size++] = byte;
    return 1;
  }
  if (got < 0 && errno != EINTR) {
    input.read_error = errno;
    return -1;
  }
  return got < 0 ? 2 : 0;
}

// A character that the bytes read make, taken from them.
bool typed_character(key_input& input, char32_t& c) {
  const std::size_t used = input.typed_size == 0
                               ? 0
                               : decode_start(input.typed, input.typed_size, c);
  input.typed_size -= used;
  std::memmove(input.typed, input.typed + used, input.typed_size);
  return used > 0;
}

// The next character typed: 1, 0 at the end, -1 on a failure.
int next_character(key_input& input, line_drawing& drawing, EditLine* edit,
                   char32_t& c) {
  while (!typed_character(input, c)) {
    const int got = next_byte(input, drawing, edit);
    if (got <= 0) {
      return got;
    }
  }
  return 1;
}

}  // namespace

int next_key(key_input& input, line_drawing& drawing, EditLine* edit,
             bool searching, key& k) {
  for (;;) {
    if (searching && input.keys.at_escape() && input.typed_size == 0 &&
        wait_for_byte(drawing, edit, true) <= 0) {
      input.keys.reset();
      k = {work::give_up, 0};
      return 1;
    }
    char32_t c = 0;
    const int got = next_character(input, drawing, edit, c);
    if (got <= 0) {
      return got;
    }
    if (input.keys.take(c, k)) {
      return 1;
    }
  }
}
