// The plans of the tests' fault layers, inject_faults.cpp on POSIX and
// inject_faults_win32.cpp on Windows: one comma-separated step a call,
// read from an environment variable when the first call comes (see
// inject_faults.cpp for the words).
#ifndef TRAVEL_CONSUMERS_TESTS_FAULT_PLAN_H
#define TRAVEL_CONSUMERS_TESTS_FAULT_PLAN_H

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fault_plan {

struct step {
  enum { pass, most, fail } kind = pass;
  std::size_t bytes = 0;
  int error = 0;               // of a failing step, its errno
  const char* word = nullptr;  // and its word, for a layer's own errors
  // Of a step that moves nothing: Windows's Ctrl-C at a console read,
  // which succeeds and leaves ERROR_OPERATION_ABORTED.
  bool aborted = false;
};

class plan {
 public:
  explicit plan(const char* variable) : variable_(variable) {}

  step next() {
    if (!loaded_) {
      loaded_ = true;
      whole_ = std::getenv(variable_);
      at_ = whole_;
    }
    if (at_ == nullptr || *at_ == '\0') {
      return {};
    }
    if (std::strncmp(at_, "...", 3) == 0) {
      at_ = whole_;
    }
    const char* const word = at_;
    const std::size_t length = std::strcspn(word, ",");
    at_ = word + length + (word[length] == ',' ? 1 : 0);
    return parse(word, length);
  }

 private:
  step parse(const char* word, std::size_t length) {
    const auto is = [word, length](const char* name) {
      return std::strlen(name) == length &&
             std::strncmp(word, name, length) == 0;
    };
    step s;
    // NO_DATA is Windows's own ERROR_NO_DATA, which Wine gives a write to
    // a pipe whose reader has gone; POSIX says EPIPE.
    const struct {
      const char* name;
      int error;
    } errors[] = {{"EIO", EIO},       {"EINTR", EINTR}, {"EAGAIN", EAGAIN},
                  {"ESPIPE", ESPIPE}, {"EPIPE", EPIPE}, {"NO_DATA", EPIPE}};
    for (const auto& e : errors) {
      if (is(e.name)) {
        s.kind = step::fail;
        s.error = e.error;
        s.word = e.name;
        return s;
      }
    }
    if (is("aborted")) {
      s.kind = step::most;
      s.aborted = true;
    } else if (is("random")) {
      random_ = random_ * 1103515245U + 12345U;
      s.kind = step::most;
      s.bytes = 1 + (random_ >> 16U) % 64U;
    } else if (!is("-")) {
      s.kind = step::most;
      s.bytes = std::strtoul(word, nullptr, 10);
    }
    return s;
  }

  const char* variable_;
  const char* whole_ = nullptr;
  const char* at_ = nullptr;
  bool loaded_ = false;
  unsigned random_ = 2026;
};

// The calls on standard input and output, counted and written down as
// the program ends, into the file INJECT_TALLY names: "reads N writes M
// errors K", the last the writes of standard error.
struct tally {
  unsigned long reads = 0;
  unsigned long writes = 0;
  unsigned long errors = 0;
  tally() = default;
  tally(const tally&) = delete;
  tally& operator=(const tally&) = delete;
  ~tally() {
    const char* path = std::getenv("INJECT_TALLY");
    if (path == nullptr || *path == '\0') {
      return;
    }
    if (FILE* file = std::fopen(path, "w")) {
      std::fprintf(file, "reads %lu writes %lu errors %lu\n", reads, writes,
                   errors);
      std::fclose(file);
    }
  }
};

// Takes the next step of p for a call of count units: the step, with
// count lowered to what it may move (0: nothing) unless it fails.
template <typename count_type>
step next_step(plan& p, count_type& count) {
  const step s = p.next();
  if (s.kind == step::most && s.bytes < count) {
    count = static_cast<count_type>(s.bytes);
  }
  return s;
}

// What a layer follows and counts: a plan for each kind of call, and the
// tally of the calls.
struct layer {
  plan reads{"INJECT_READ"};
  plan writes{"INJECT_WRITE"};
  plan seeks{"INJECT_SEEK"};
  tally calls;
};

}  // namespace fault_plan

#endif
