// The buffers beneath std::cin and std::cout: each over a file descriptor,
// each with a fixed array, each keeping the reason of its first failure.
#ifndef TRAVEL_CONSUMERS_STREAM_BUFFERS_H
#define TRAVEL_CONSUMERS_STREAM_BUFFERS_H

#include <cstddef>
#include <streambuf>
#include <string_view>

// The most a read of standard input takes at a time.
constexpr std::size_t input_buffer_size = std::size_t{1} << 16U;

// Where an input buffer's bytes come from, and who is told each question
// and each answer: the descriptor itself, or a line editor that reads a
// terminal a line at a time and draws each prompt with its line.  Each
// call is handed the source's own state, its context.
struct line_source {
  void* context;
  // As read_bytes: the next bytes, 0 at the end, -1 with error set.
  std::ptrdiff_t (*read)(void* context, int fd, char* bytes, std::size_t most,
                         int& error);
  // The prompt of the next line, and the most bytes its field keeps:
  // true where the source has drawn the prompt on standard output, which
  // then needs no copy of it; nullptr where the source draws nothing.
  bool (*ask)(void* context, const char* prompt, std::size_t room);
  // An answer as its field kept it, to be brought back; nullptr where
  // the source keeps none.
  void (*keep)(void* context, const char* answer);
  // A banner of the dialogue, which a source that draws its prompts
  // elsewhere than standard output draws there too; nullptr where it
  // draws nothing.
  void (*show)(void* context, const char* text, std::size_t size);
};

// read_bytes, as a source's read.
std::ptrdiff_t read_descriptor(void* context, int fd, char* bytes,
                               std::size_t most, int& error);

// The descriptor itself, which draws nothing and keeps nothing.
extern const line_source descriptor_lines;

// The one place that knows whether the input has ended: once a read has
// given nothing or failed, the buffer reads no more, for good.  A
// terminal gives data again after Ctrl-D; that no longer belongs to this
// run.  It reads through its line source, the descriptor unless a line
// editor has taken the terminal.
class input_buffer : public std::streambuf {
 public:
  // tied: flushed before every read, so that what was written is out
  // before the program waits, as a stream tied to another flushes it;
  // most: the largest read asked of the descriptor, at most the array's
  // size; smaller reads put every scan across many refills.
  explicit input_buffer(int fd, std::streambuf* tied = nullptr,
                        std::size_t most = input_buffer_size);

  // The bytes read ahead and not yet taken, refilled when none are left:
  // at least one, or none once the input has ended.
  std::string_view window();
  // Takes count bytes, at most the size of the last window.
  void advance(std::size_t count);
  // True once the input has ended or a read has failed.
  bool ended() const { return ended_; }

  // Reads from now on through source, which must outlive the buffer's
  // reads.
  void read_through(const line_source& source) { source_ = &source; }
  // Tells the source the next question: true where it has drawn the
  // prompt where the output would have.  Once the input has ended, the
  // prompts are the output's again.
  bool ask(const char* prompt, std::size_t room) {
    return source_->ask != nullptr && !ended_ &&
           source_->ask(source_->context, prompt, room);
  }
  // Whether the source keeps answers, and keeping one.
  bool keeps_answers() const { return source_->keep != nullptr; }
  void keep(const char* answer) { source_->keep(source_->context, answer); }
  // Tells the source a banner of the questions to come, until the input
  // has ended.
  void show(const char* text, std::size_t size) {
    if (source_->show != nullptr && !ended_) {
      source_->show(source_->context, text, size);
    }
  }

  // Takes, window after window, the stretch at the start of each that
  // scan measures, handing each piece to use before it is taken; stops at
  // the first window that holds more than its stretch, or at the end.
  template <typename scan_fn, typename use_fn>
  void take_run(scan_fn&& scan, use_fn&& use) {
    for (std::string_view ahead = window(); !ahead.empty(); ahead = window()) {
      const std::size_t n = scan(ahead);
      use(ahead.substr(0, n));
      advance(n);
      if (n < ahead.size()) {
        return;
      }
    }
  }

  // Puts what was read ahead but not taken back into a seekable input,
  // so that the next reader of the descriptor starts there.  Returns 0,
  // or errno of the seek that failed to.
  int give_back();

  // The reason of the first failed read (see read_bytes), 0 if none failed.
  int error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::streambuf* tied_;
  const line_source* source_ = &descriptor_lines;
  int error_ = 0;
  bool ended_ = false;
  std::size_t most_;
  char bytes_[input_buffer_size];
};

class output_buffer : public std::streambuf {
 public:
  explicit output_buffer(int fd);

  // errno of the first failed write, 0 if none failed.  Once a write
  // has failed, nothing more is written.
  int error() const { return error_; }
  // True where what is written is drawn on a terminal.
  bool to_terminal() const { return terminal_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();

  int fd_;
  bool terminal_;
  int error_ = 0;
  char bytes_[4096];
};

#endif
