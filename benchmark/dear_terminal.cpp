// The program made dear on purpose at a terminal, which the cost check
// must refuse: the program's own code, linked with this file, to which
// the linker hands its start of the line editor (el_init_fd) and its
// wait for each key (pselect), each of which then does turns of a loop:
// START_TURNS, 2 % of a start at a terminal, and KEY_TURNS, 2 % of a key.
#include <histedit.h>
#include <sys/select.h>

#include <cstdio>

namespace {

void turn(unsigned turns) {
  volatile unsigned done = 0;
  while (done < turns) {
    done = done + 1;
  }
}

}  // namespace

// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" EditLine* __real_el_init_fd(const char* program, FILE* in, FILE* out,
                                       FILE* error, int in_fd, int out_fd,
                                       int error_fd);
extern "C" int __real_pselect(int count, fd_set* readable, fd_set* writable,
                              fd_set* failed, const timespec* timeout,
                              const sigset_t* mask);

extern "C" EditLine* __wrap_el_init_fd(const char* program, FILE* in, FILE* out,
                                       FILE* error, int in_fd, int out_fd,
                                       int error_fd) {
  turn(START_TURNS);
  return __real_el_init_fd(program, in, out, error, in_fd, out_fd, error_fd);
}

extern "C" int __wrap_pselect(int count, fd_set* readable, fd_set* writable,
                              fd_set* failed, const timespec* timeout,
                              const sigset_t* mask) {
  turn(KEY_TURNS);
  return __real_pselect(count, readable, writable, failed, timeout, mask);
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)
