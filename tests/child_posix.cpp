/*
 * Forks, puts the child's standard streams on pipes or on what the wiring asks for, and has it
 * become the program, while the parent gathers what it writes and how it ends. Answers for a file
 * are written before the fork; those for a pipe are fed by a poll loop that also drains both
 * outputs. The child sets fault plans in its own environment, so the parent's stays as it was. The
 * parent waits for the exit status after the outputs have ended, and then reads the input offset,
 * a limited file and the tally.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "child.h"

// The extern declarations in child.h give these constants external linkage; without them a const
// here would be local to the file.
const bool lines_end_in_cr_lf = false;
const bool pipe_read_of_nothing_ends_input = true;
const bool byte_order_marks_taken = false;
const bool slash_question_mark_is_help = false;
const char* const no_data_told = "[EPIPE]\n";

const int first_guarded_descriptor = -1;

const char* unsupported(const wiring& where) {
  return where.in == source::message_pipe ? "POSIX has no message-mode pipe"
                                          : nullptr;
}

namespace {

// Splits on any run of blanks and knows no quotes, so a quoted path with a blank in it becomes two
// words; empty text adds none.
void append_words(std::vector<std::string>& words, const char* text) {
  std::istringstream split(text);
  for (std::string word; split >> word;) {
    words.push_back(word);
  }
}

}  // namespace

std::vector<std::string> program_command(const char* program) {
  std::vector<std::string> words;
  append_words(words, TRAVEL_CONSUMERS_EMULATOR);
  if (const char* wrapper = std::getenv("TRAVEL_CONSUMERS_WRAPPER")) {
    append_words(words, wrapper);
  }
  // Added whole, after the emulator and the wrapper, so a blank in its path does not split it.
  words.emplace_back(program);
  return words;
}

void exec_program(const char* program,
                  const std::vector<std::string>& arguments) {
  std::vector<std::string> words = program_command(program);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    // These pointers go into words, which must therefore be complete before the first is taken.
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
}

// The sanitizers' runtime wants to be loaded first; here the fault
// library must be, and is, without harm to what the sanitizers check.
void inject_faults(const wiring& where, const std::string& tally) {
  // Execvp hands on this process's environment, so an emulator or wrapper gets these too. An empty
  // plan still replaces an inherited value.
  setenv("LD_PRELOAD", INJECT_FAULTS, 1);
  setenv("INJECT_READ", where.read_plan.c_str(), 1);
  setenv("INJECT_WRITE", where.write_plan.c_str(), 1);
  setenv("INJECT_SEEK", where.seek_plan.c_str(), 1);
  setenv("INJECT_TALLY", tally.c_str(), 1);
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options =
      std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
  setenv("ASAN_OPTIONS", options.c_str(), 1);
}

void put_all(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    // A write may take just part: of 10 bytes with 4 taken, the next offers the 6 from offset 4.
    const ssize_t put = write(fd, text.data() + sent, text.size() - sent);
    if (put <= 0) {
      return;
    }
    sent += static_cast<std::size_t>(put);
  }
}

int exit_status(int child) {
  int status = 0;
  waitpid(child, &status, 0);
  // A program that returns 3 gives 3; one ended by SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string tally_file() {
  char path[] = "/tmp/travel_consumers_tally.XXXXXX";
  const int fd = mkstemp(path);
  if (fd >= 0) {
    close(fd);
  }
  return path;
}

namespace {

// A file of the test's own, already unlinked, read and written through fd.
struct scratch_file {
  FILE* file = std::tmpfile();
  int fd() const { return file != nullptr ? fileno(file) : -1; }
  ~scratch_file() {
    if (file != nullptr) {
      std::fclose(file);
    }
  }
};

std::string read_all(int fd) {
  std::string text;
  // The child wrote through the same open file, so the offset stands where it stopped.
  lseek(fd, 0, SEEK_SET);
  char chunk[65536];
  for (ssize_t got; (got = read(fd, chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return text;
}

void redirect(const char* path, int flags, int fd) {
  const int opened = open(path, flags);
  dup2(opened, fd);
  close(opened);
}

// One end of a new pipe as fd; the other end is closed, or left open for
// the program to hold.
void pipe_end(int fd, bool read_end, bool keep_other) {
  int ends[2];
  if (pipe(ends) != 0) {
    return;
  }
  // The copy replaces the pipe that run_program had put at fd; the first descriptor is then
  // closed, so that the program does not inherit it as well.
  dup2(ends[read_end ? 0 : 1], fd);
  close(ends[read_end ? 0 : 1]);
  if (!keep_other) {
    close(ends[read_end ? 1 : 0]);
  }
}

void wire_input(const wiring& where, int file) {
  switch (where.in) {
    case source::file:
      // A duplicate shares its offset with the parent's descriptor, which is how run_program
      // learns where the program left the file.
      dup2(file, STDIN_FILENO);
      break;
    case source::directory:
      redirect("/", O_RDONLY | O_DIRECTORY, STDIN_FILENO);
      break;
    case source::closed:
    case source::not_a_handle:
      close(STDIN_FILENO);
      break;
    case source::write_only:
      pipe_end(STDIN_FILENO, false, false);
      break;
    case source::empty_nonblocking_pipe:
      // The program holds the write end itself, so a read finds the pipe empty rather than ended.
      pipe_end(STDIN_FILENO, true, true);
      fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK);
      break;
    case source::disconnected_pipe:
      pipe_end(STDIN_FILENO, true, false);
      break;
    case source::pipe:
    case source::message_pipe:
      break;
  }
}

void wire_output(const wiring& where, int file) {
  if (where.out == sink::limited_file) {
    dup2(file, STDOUT_FILENO);
    // The limit holds for files, not pipes, so messages on standard error still pass. With a limit
    // of 10, a first write of 16 puts 10 bytes and the next fails.
    const rlimit most{where.limit, where.limit};
    setrlimit(RLIMIT_FSIZE, &most);
    signal(SIGXFSZ, SIG_IGN);  // the write fails instead: File too large
  } else if (where.out == sink::full) {
    redirect("/dev/full", O_WRONLY, STDOUT_FILENO);
  } else if (where.out == sink::closed) {
    close(STDOUT_FILENO);
  } else if (where.out == sink::unread_pipe) {
    pipe_end(STDOUT_FILENO, false, false);
  } else if (where.out == sink::read_only) {
    pipe_end(STDOUT_FILENO, true, false);
  } else if (where.out == sink::full_nonblocking_pipe) {
    // Filled by whole pages, then by single bytes, until it takes none.
    pipe_end(STDOUT_FILENO, false, true);
    // Set before the filling, which would otherwise block once the pipe is full.
    fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK);
    const char filling[4096] = {};
    for (const std::size_t size : {sizeof filling, std::size_t{1}}) {
      while (write(STDOUT_FILENO, filling, size) > 0) {
      }
    }
  }
  if (where.default_sigpipe) {
    // The parent ignores SIGPIPE before the fork, and an ignored signal stays ignored across exec.
    signal(SIGPIPE, SIG_DFL);
  }
}

bool drain(int fd, std::string& into) {
  char chunk[65536];
  const ssize_t got = read(fd, chunk, sizeof chunk);
  if (got > 0) {
    into.append(chunk, static_cast<std::size_t>(got));
  }
  // False at the end of the stream or on an error, when exchange closes it; an interrupted read
  // counts as still open.
  return got > 0 || (got < 0 && errno == EINTR);
}

// Feeds the input while reading both outputs, so that neither side can
// block the other however much either writes.
void exchange(int in, int out, int err, const std::string& input,
              outcome& result) {
  std::size_t sent = 0;
  if (input.empty()) {
    close(in);
    in = -1;
  }
  while (in >= 0 || out >= 0 || err >= 0) {
    // Poll passes over a negative descriptor and clears its revents, so setting a stream to -1
    // takes it out of the loop.
    pollfd fds[3] = {{in, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      continue;
    }
    if (fds[0].revents != 0) {
      const ssize_t put = write(in, input.data() + sent, input.size() - sent);
      sent += put > 0 ? static_cast<std::size_t>(put) : 0;
      // A program that ended without reading makes the write fail, which closes the pipe too.
      // Closing it after the last byte is what tells the program that its input ends.
      if (put < 0 || sent == input.size()) {
        close(in);
        in = -1;
      }
    }
    if (fds[1].revents != 0 && !drain(out, result.out)) {
      close(out);
      out = -1;
    }
    if (fds[2].revents != 0 && !drain(err, result.err)) {
      close(err);
      err = -1;
    }
  }
}

}  // namespace

outcome run_program(const std::string& input, const wiring& where) {
  signal(SIGPIPE, SIG_IGN);  // the program need not read all it is given
  const scratch_file in_file;
  const scratch_file out_file;
  int in[2];
  int out[2];
  int err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0 || in_file.fd() < 0 ||
      out_file.fd() < 0) {
    return {"", "pipe failed", -1, -1};
  }
  const bool from_file = where.in == source::file;
  const std::string tally = where.count_calls ? tally_file() : std::string();
  if (from_file) {
    lseek(in_file.fd(), where.file_offset, SEEK_SET);
    put_all(in_file.fd(), input);
    // Back to where the answers start, as writing moved the offset: with file_offset 100 and 5
    // bytes, from 105 to 100.
    lseek(in_file.fd(), where.file_offset, SEEK_SET);
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // Closes the child's write end of its own input too; kept open, it would hide the input's end
    // from the program.
    for (int* ends : {in, out, err}) {
      close(ends[0]);
      close(ends[1]);
    }
    wire_input(where, in_file.fd());
    wire_output(where, out_file.fd());
    if (where.injects()) {
      inject_faults(where, tally);
      exec_program(where.probe ? FAULT_PROBE : TRAVEL_CONSUMERS_DYNAMIC,
                   where.arguments);
    } else {
      exec_program(TRAVEL_CONSUMERS, where.arguments);
    }
    // Reached when exec fails; _exit leaves the parent's buffers and exit handlers, copied by the
    // fork, alone.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Affects the parent's write end alone; the program's read end still blocks.
  fcntl(in[1], F_SETFL, O_NONBLOCK);
  outcome result{"", "", -1, -1};
  exchange(in[1], out[0], err[0], from_file ? "" : input, result);
  result.status = exit_status(child);
  if (from_file) {
    result.offset = lseek(in_file.fd(), 0, SEEK_CUR) - where.file_offset;
  }
  if (where.out == sink::limited_file) {
    result.out = read_all(out_file.fd());
  }
  if (where.count_calls) {
    read_tally(tally, result);
  }
  return result;
}
