// Preloaded into the program, this stands between it and the C library's
// read of standard input and write of standard output, and makes each
// call do what a plan in the environment says, one step a call:
//
//   INJECT_READ, INJECT_WRITE, INJECT_SEEK
//                  comma-separated steps, e.g. "1,EINTR,...": for the
//                  reads of standard input, the writes of standard
//                  output, the moves of standard input's offset
//
//   N        the call moves at most N bytes (N > 0): a short read or write
//   0        a read returns 0, as a terminal does at Ctrl-D, and then goes
//            on giving data
//   EIO, EINTR, EAGAIN, ESPIPE, EPIPE
//            the call fails with that error and moves nothing
//   NO_DATA  as EPIPE here; on Windows, its own ERROR_NO_DATA
//   aborted  as 0 here; on Windows, Ctrl-C's console read
//   random   at most 1 to 64 bytes, from a fixed sequence
//   -        the call goes through as it was asked
//   ...      (last) the plan starts again from its first step
//
// Calls after the last step go through as they were asked.
//
//   INJECT_TALLY   a file that gets, when the program ends, how many
//                  calls it made: "reads N writes M errors K", the last
//                  the writes of standard error
//
//   INJECT_ORDER   a file that gets, when the program ends, the order of
//                  its first writes of standard output (w) and settings
//                  of standard input's terminal (t), as in "wtw"
//
//   INJECT_RESIZE_AFTER   N: once N bytes of standard input have been
//                  read, the window is resized (SIGWINCH is raised) as
//                  the program next begins to wait for standard input,
//                  a read of it or a pselect that waits for it: the
//                  moment between the program's last look at what its
//                  signals left to do and its wait
// Both names of the offset call are stood in for, so its own off_t is
// the one the C library's headers give without a wider one asked for.
#undef _FILE_OFFSET_BITS
#include <dlfcn.h>
#include <sys/select.h>
#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fault_plan.h"

namespace {

using fault_plan::plan;

fault_plan::layer faults;

template <typename call_fn>
call_fn real(const char* name) {
  return reinterpret_cast<call_fn>(dlsym(RTLD_NEXT, name));
}

// Applies the next step of p to a call asking for count bytes: the count
// to pass on, or -1 with errno set; a count of 0 means "move nothing".
ssize_t apply(plan& p, std::size_t& count) {
  const int error = fault_plan::next_step(p, count).error;
  if (error != 0) {
    errno = error;
  }
  return error != 0 ? -1 : 0;
}

// The first writes and settings, in order, written down as the program
// ends.
struct call_order {
  char calls[64] = {};
  std::size_t count = 0;
  void add(char call) {
    if (count < sizeof calls - 1) {
      calls[count++] = call;
    }
  }
  call_order() = default;
  call_order(const call_order&) = delete;
  call_order& operator=(const call_order&) = delete;
  ~call_order() {
    const char* path = std::getenv("INJECT_ORDER");
    if (path == nullptr || *path == '\0') {
      return;
    }
    if (FILE* file = std::fopen(path, "w")) {
      std::fprintf(file, "%s\n", calls);
      std::fclose(file);
    }
  }
} order;

// The bytes of standard input read so far, and whether the window was
// resized as INJECT_RESIZE_AFTER asks.
unsigned long long bytes_read = 0;
bool resized = false;

void resize_if_due() {
  static const char* const after = std::getenv("INJECT_RESIZE_AFTER");
  if (!resized && after != nullptr && *after != '\0' &&
      bytes_read >= std::strtoull(after, nullptr, 10)) {
    resized = true;
    raise(SIGWINCH);
  }
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, std::size_t count) {
  static const auto next_read =
      real<ssize_t (*)(int, void*, std::size_t)>("read");
  if (fd == STDIN_FILENO && count > 0) {
    ++faults.calls.reads;
    resize_if_due();
    if (apply(faults.reads, count) < 0) {
      return -1;
    }
    if (count == 0) {
      return 0;
    }
  }
  const ssize_t got = next_read(fd, buffer, count);
  bytes_read +=
      fd == STDIN_FILENO && got > 0 ? static_cast<unsigned long long>(got) : 0;
  return got;
}

extern "C" int pselect(int count, fd_set* readable, fd_set* writable,
                       fd_set* failed, const timespec* timeout,
                       const sigset_t* mask) {
  static const auto next =
      real<int (*)(int, fd_set*, fd_set*, fd_set*, const timespec*,
                   const sigset_t*)>("pselect");
  if (readable != nullptr && count > STDIN_FILENO &&
      FD_ISSET(STDIN_FILENO, readable)) {
    resize_if_due();
  }
  return next(count, readable, writable, failed, timeout, mask);
}

// What read becomes where the compiler checks buffer sizes.
extern "C" ssize_t __read_chk(int fd, void* buffer, std::size_t count,
                              std::size_t /*size*/) {
  return read(fd, buffer, count);
}

extern "C" ssize_t write(int fd, const void* bytes, std::size_t count) {
  static const auto next_write =
      real<ssize_t (*)(int, const void*, std::size_t)>("write");
  faults.calls.errors += fd == STDERR_FILENO ? 1 : 0;
  if (fd == STDOUT_FILENO) {
    order.add('w');
  }
  if (fd == STDOUT_FILENO && count > 0) {
    ++faults.calls.writes;
    if (apply(faults.writes, count) < 0) {
      return -1;
    }
    if (count == 0) {
      return 0;
    }
  }
  return next_write(fd, bytes, count);
}

// True if the next step of the seek plan fails this move of fd.
bool seek_fails(int fd) {
  std::size_t unused = 1;
  return fd == STDIN_FILENO && apply(faults.seeks, unused) < 0;
}

extern "C" off_t lseek(int fd, off_t by, int whence) {
  static const auto next = real<off_t (*)(int, off_t, int)>("lseek");
  return seek_fails(fd) ? -1 : next(fd, by, whence);
}

extern "C" off64_t lseek64(int fd, off64_t by, int whence) {
  static const auto next = real<off64_t (*)(int, off64_t, int)>("lseek64");
  return seek_fails(fd) ? -1 : next(fd, by, whence);
}

extern "C" int tcsetattr(int fd, int when, const termios* settings) {
  static const auto next = real<int (*)(int, int, const termios*)>("tcsetattr");
  if (fd == STDIN_FILENO) {
    order.add('t');
  }
  return next(fd, when, settings);
}
