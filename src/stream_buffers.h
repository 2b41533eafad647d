// The buffers beneath std::cin and std::cout: each over a file descriptor,
// each with a fixed array, each keeping the reason of its first failure.
#ifndef TRAVEL_CONSUMERS_STREAM_BUFFERS_H
#define TRAVEL_CONSUMERS_STREAM_BUFFERS_H

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string_view>

class input_buffer : public std::streambuf {
 public:
  // tied: flushed before every read, so that what was written is out
  // before the program waits, as a stream tied to another flushes it;
  // most: the largest read asked of the descriptor, at most the array's
  // size; smaller reads put every scan across many refills.
  explicit input_buffer(int fd, std::streambuf* tied = nullptr,
                        std::size_t most = sizeof(bytes_));

  // The bytes read ahead and not yet taken, refilled when none are left;
  // empty once the input has ended or a read has failed, for good: a
  // terminal gives data again after Ctrl-D, which no longer belongs to
  // this run.
  std::string_view window();
  // Takes count bytes of the window.
  void advance(std::size_t count);

  // Puts what was read ahead but not taken back into a seekable input,
  // so that the next reader of the descriptor starts there.
  void give_back();

  // errno of the first failed read, 0 if none failed.
  int error() const { return error_; }

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::streambuf* tied_;
  int error_ = 0;
  bool ended_ = false;
  std::size_t most_;
  char bytes_[1 << 16];
};

class output_buffer : public std::streambuf {
 public:
  explicit output_buffer(int fd);

  // errno of the first failed write, 0 if none failed.  Once a write
  // has failed, nothing more is written.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();

  int fd_;
  int error_ = 0;
  char bytes_[4096];
};

// Looks ahead into whatever buffer an input stream reads from: the whole
// window of an input_buffer, one character at a time of any other.  The
// end of input sets the stream's eofbit, as its own reads would, and from
// then on the buffer beneath is not asked again.
class lookahead {
 public:
  explicit lookahead(std::istream& in);

  // At least one byte, or none at the end of input.
  std::string_view window();
  // Takes count bytes, at most the size of the last window.
  void advance(std::size_t count);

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

 private:
  std::istream& in_;
  input_buffer* own_;
  char one_ = 0;
};

#endif
