// A program built for the tests of the fault layer: it makes the calls
// the layer stands in for on the standard descriptors, and handles
// nothing, so that every step of a plan shows in what it tells.
//
//   fault_probe read|write|seek
//
// Two reads of at most 8 bytes of standard input, two writes of
// "abcdefgh" to standard output, or two moves of standard input's offset
// by nothing; for each call, a line on standard error: the bytes it
// moved (for a move, the offset it gave), or the name of its error, in
// brackets: [8], [EINTR].
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void tell(long long result) {
  const struct {
    int error;
    const char* name;
  } names[] = {{EIO, "EIO"},       {EINTR, "EINTR"}, {EAGAIN, "EAGAIN"},
               {ESPIPE, "ESPIPE"}, {EPIPE, "EPIPE"}, {EFBIG, "EFBIG"}};
  if (result >= 0) {
    std::fprintf(stderr, "[%lld]\n", result);
    return;
  }
  for (const auto& n : names) {
    if (n.error == errno) {
      std::fprintf(stderr, "[%s]\n", n.name);
      return;
    }
  }
  std::fprintf(stderr, "[%s]\n", std::strerror(errno));
}

long long call(const char* which) {
  char bytes[8];
  if (std::strcmp(which, "read") == 0) {
    return read(STDIN_FILENO, bytes, sizeof bytes);
  }
  if (std::strcmp(which, "write") == 0) {
    return write(STDOUT_FILENO, "abcdefgh", 8);
  }
  return lseek(STDIN_FILENO, 0, SEEK_CUR);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  for (int i = 0; i < 2; ++i) {
    tell(call(argv[1]));
  }
  return 0;
}
