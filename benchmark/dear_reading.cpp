// The program made dear on purpose in its reading, which the cost check
// must refuse: the program's own code, linked with this file, to which
// the linker hands the program's reads (--wrap of read_bytes, by its
// x86-64 name); each byte read is looked at once more, a cost a byte that
// the dialogue's and the over-long inputs' budgets must catch.
#include <cstddef>

namespace {

// The last byte looked at, where the compiler cannot leave it unwritten.
volatile char seen = 0;

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" std::ptrdiff_t __real__Z10read_bytesiPcmRi(int fd, char* bytes,
                                                      std::size_t most,
                                                      int& error);

extern "C" std::ptrdiff_t __wrap__Z10read_bytesiPcmRi(int fd, char* bytes,
                                                      std::size_t most,
                                                      int& error) {
  const std::ptrdiff_t got =
      __real__Z10read_bytesiPcmRi(fd, bytes, most, error);
  for (std::ptrdiff_t at = 0; at < got; ++at) {
    seen = bytes[at];
  }
  return got;
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
