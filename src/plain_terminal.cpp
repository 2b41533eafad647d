/*
 * Picks a descriptor for the terminal and wraps it in a line source whose callbacks write there
 * through the plain_terminal passed as context; close_plain undoes the choice.
 */
#include "plain_terminal.h"

#include <unistd.h>

#include <cstring>

#include "descriptor.h"
#include "terminal_probe.h"

namespace {

void show_plainly(void* context, const char* text, std::size_t size) {
  const plain_terminal& plain = *static_cast<plain_terminal*>(context);
  for (std::size_t done = 0; done < size;) {
    int error = 0;
    const std::ptrdiff_t put =
        write_bytes(plain.fd, text + done, size - done, error);
    // A failed write drops the rest of the text, and its error goes no further.
    if (put <= 0) {
      return;
    }
    done += static_cast<std::size_t>(put);
  }
}

bool ask_plainly(void* context, const char* prompt, std::size_t /*room*/) {
  show_plainly(context, prompt, std::strlen(prompt));
  // False has the caller still write the prompt to standard output.
  return false;
}

}  // namespace

const line_source* plain_prompts(plain_terminal& plain) {
  plain = plain_terminal{-1, false, {}};
  if (same_terminal(standard_output_fd)) {
    return nullptr;
  }
  if (same_terminal(standard_error_fd)) {
    plain.fd = standard_error_fd;
  } else {
    plain.fd = open_terminal();
    plain.own_fd = plain.fd >= 0;
    if (plain.own_fd && !same_terminal(plain.fd)) {
      close_plain(plain);
    }
  }
  // The context points at plain itself, so plain must stay in place while the source is used.
  plain.lines = {&plain, read_descriptor, ask_plainly, nullptr, show_plainly};
  return plain.fd >= 0 ? &plain.lines : nullptr;
}

void close_plain(plain_terminal& plain) {
  // Standard error is borrowed, so it stays open.
  if (plain.own_fd) {
    close(plain.fd);
  }
  plain.fd = -1;
  plain.own_fd = false;
}
