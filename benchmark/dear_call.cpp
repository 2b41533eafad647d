// The program made dear on purpose by one system call, which the cost
// check must refuse: the program's own code, linked with this file,
// whose static initialiser reads nothing from standard input
// (DEAR_WRITE 0) or writes nothing to standard output (DEAR_WRITE 1),
// one call more of the kind that the counts of calls, reads and writes
// must each catch.
#include <unistd.h>

namespace {

struct dear_call {
  dear_call() {
    char none[1] = {0};
    const ssize_t done = DEAR_WRITE != 0 ? write(1, none, 0) : read(0, none, 0);
    static_cast<void>(done);
  }
};

const dear_call call;

}  // namespace
