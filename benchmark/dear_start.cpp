// The program made dear on purpose at its start, which the cost check
// must refuse: the program's own code, linked with this file, whose
// static initialiser touches 64 KiB more (sixteen pages of a table the
// program never needed) and then does DEAR_TURNS turns of a loop, 2 % of
// a whole run.  The pointer and the counter are volatile, so that the
// compiler must do it all.
#include <cstddef>

namespace {

constexpr std::size_t page = 4096;
char table[64 * 1024];

struct dear_start {
  dear_start() {
    char* volatile where = table;
    for (std::size_t at = 0; at < sizeof table; at += page) {
      where[at] = 1;
    }
    volatile unsigned turns = 0;
    while (turns < DEAR_TURNS) {
      turns = turns + 1;
    }
  }
};

const dear_start start;

}  // namespace
