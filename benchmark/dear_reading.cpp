// The program made dear on purpose in its reading, which the cost check
// must refuse: the program's own code, linked with this file, to which
// the linker hands the C library's read (--wrap=read), the call through
// which the program takes its input; each byte read is looked at once
// more, a cost a byte that the dialogue's and the over-long inputs'
// measures must catch.
#include <sys/types.h>

#include <cstddef>

namespace {

// The last byte looked at, where the compiler cannot leave it unwritten.
volatile char seen = 0;

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" ssize_t __real_read(int fd, void* bytes, std::size_t most);

extern "C" ssize_t __wrap_read(int fd, void* bytes, std::size_t most) {
  const ssize_t got = __real_read(fd, bytes, most);
  const char* const taken = static_cast<const char*>(bytes);
  for (ssize_t at = 0; at < got; ++at) {
    seen = taken[at];
  }
  return got;
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
