/*
 * Plays the operating system's side of reading and writing from one global script, so that a run
 * touches no real descriptor. Reads move script.at through the input, seek_back moves it back, and
 * writes collect in script.output and script.errors. The offset, the pause flag and both outputs
 * carry over, so each run needs a fresh script.
 */
#include "fuzz_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "descriptor.h"

fuzz_script script;

void prepare_standard_streams() {}

void finish_standard_streams() {}

bool is_terminal(int fd) {
  return fd == standard_output_fd && script.terminal;
}

bool cr_lf_ends_a_line() {
  return script.cr_lf;
}

// The fuzzed runs are given no argument.
bool is_platform_help(const char* /*argument*/) {
  return false;
}

const char* platform_help_usage() {
  return "";
}

const char* platform_help_line() {
  return "";
}

namespace {

// The bytes a read may take before the next event of the script.
std::size_t before_next_event(std::size_t most) {
  std::size_t n =
      std::min({most, script.chunk, script.input.size() - script.at});
  for (const std::size_t event : {script.pause, script.read_fails_at}) {
    // An event ahead ends the read exactly on it, as read_bytes tests for equality: from 0, with a
    // pause at 5 and a chunk of 7, 5 bytes are taken.
    if (event > script.at) {
      n = std::min(n, event - script.at);
    }
  }
  return n;
}

}  // namespace

std::ptrdiff_t read_bytes(int fd, char* bytes, std::size_t most, int& error) {
  if (fd != standard_input_fd || script.at == script.read_fails_at) {
    error = fd != standard_input_fd ? EBADF : EIO;
    return -1;
  }
  if (script.at == script.pause && !script.paused) {
    script.paused = true;
    return 0;
  }
  const std::size_t n = before_next_event(most);
  std::memcpy(bytes, script.input.data() + script.at, n);
  script.at += n;
  return static_cast<std::ptrdiff_t>(n);
}

std::ptrdiff_t write_bytes(int fd, const char* bytes, std::size_t count,
                           int& error) {
  if (fd == standard_error_fd) {
    script.errors.append(bytes, count);
    return static_cast<std::ptrdiff_t>(count);
  }
  if (fd != standard_output_fd ||
      script.output.size() >= script.write_fails_after) {
    error = fd != standard_output_fd ? EBADF : ENOSPC;
    return -1;
  }
  // The subtraction cannot wrap, as output at the limit was refused above. With a limit of 100 and
  // 90 written, 30 bytes become 10.
  const std::size_t n = std::min(
      {count, script.chunk, script.write_fails_after - script.output.size()});
  script.output.append(bytes, n);
  return static_cast<std::ptrdiff_t>(n);
}

int seek_back(int /*fd*/, std::size_t count) {
  script.at -= count;
  return 0;
}
