// The buffers beneath std::cin and std::cout: each over a file descriptor,
// each with a fixed array, each keeping the reason of its first failure.
#ifndef TRAVEL_CONSUMERS_STREAM_BUFFERS_H
#define TRAVEL_CONSUMERS_STREAM_BUFFERS_H

#include <cstddef>
#include <streambuf>
#include <string_view>

// The most a read of standard input takes at a time.
constexpr std::size_t input_buffer_size = std::size_t{1} << 16U;

// The one place that knows whether the input has ended: once a read has
// given nothing or failed, the buffer reads no more, for good.  A
// terminal gives data again after Ctrl-D; that no longer belongs to this
// run.  Standard input, where the line editor has it, is read through
// the editor a line at a time.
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
