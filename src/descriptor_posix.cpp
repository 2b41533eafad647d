#include <unistd.h>

#include <cerrno>

#include "descriptor.h"

// Offsets past 2 GiB need a 64-bit off_t on 32-bit systems too.
static_assert(sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");

// POSIX has no text mode, and a terminal is left as the caller set it.
void prepare_standard_streams() {}

void finish_standard_streams() {}

bool is_terminal(int fd) {
  return isatty(fd) != 0;
}

// A line ends in LF alone; a CR before it is part of the answer.
bool cr_lf_ends_a_line() {
  return false;
}

// A POSIX program takes /? for an operand like any other.
bool is_platform_help(const char* /*argument*/) {
  return false;
}

const char* platform_help_usage() {
  return "";
}

const char* platform_help_line() {
  return "";
}

std::ptrdiff_t read_bytes(int fd, char* bytes, std::size_t most, int& error) {
  ssize_t got = 0;
  do {
    got = read(fd, bytes, most);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    error = errno;
  }
  return got;
}

std::ptrdiff_t write_bytes(int fd, const char* bytes, std::size_t count,
                           int& error) {
  ssize_t put = 0;
  do {
    put = write(fd, bytes, count);
  } while (put < 0 && errno == EINTR);
  if (put < 0) {
    error = errno;
  }
  return put;
}

// A pipe, a terminal or a socket has no offset to hand back (ESPIPE).
int seek_back(int fd, std::size_t count) {
  if (count == 0) {
    return 0;
  }
  off_t moved = 0;
  do {
    moved = lseek(fd, -static_cast<off_t>(count), SEEK_CUR);
  } while (moved < 0 && errno == EINTR);
  return moved < 0 && errno != ESPIPE ? errno : 0;
}
