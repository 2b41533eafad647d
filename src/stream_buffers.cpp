#include "stream_buffers.h"

#include <cerrno>

#include "descriptor.h"

std::ptrdiff_t read_descriptor(void* /*context*/, int fd, char* bytes,
                               std::size_t most, int& error) {
  return read_bytes(fd, bytes, most, error);
}

const line_source descriptor_lines{nullptr, read_descriptor, nullptr, nullptr,
                                   nullptr};

// The arrays are left as they are: no byte is used before it is read or
// written.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
input_buffer::input_buffer(int fd, std::streambuf* tied, std::size_t most)
    : fd_(fd),
      tied_(tied),
      most_(most < input_buffer_size ? most : input_buffer_size) {
  setg(bytes_, bytes_, bytes_);
}

// A failed read is kept and then taken for the end of input, so that the
// run goes on as it does there and the reason is told at its end.  Output
// that cannot be written ends the input before the read it precedes.
input_buffer::int_type input_buffer::underflow() {
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  if (ended_) {
    return traits_type::eof();
  }
  const bool written = tied_ == nullptr || tied_->pubsync() == 0;
  const std::ptrdiff_t got =
      written ? source_->read(source_->context, fd_, bytes_, most_, error_) : 0;
  ended_ = got <= 0;
  setg(bytes_, bytes_, bytes_ + (ended_ ? 0 : got));
  return ended_ ? traits_type::eof() : traits_type::to_int_type(*bytes_);
}

std::string_view input_buffer::window() {
  if (gptr() == egptr()) {
    underflow();
  }
  return {gptr(), static_cast<std::size_t>(egptr() - gptr())};
}

void input_buffer::advance(std::size_t count) {
  setg(eback(), gptr() + count, egptr());
}

int input_buffer::give_back() {
  const int failed = seek_back(fd_, static_cast<std::size_t>(egptr() - gptr()));
  setg(bytes_, bytes_, bytes_);
  return failed;
}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
output_buffer::output_buffer(int fd) : fd_(fd), terminal_(is_terminal(fd)) {
  setp(bytes_, bytes_ + sizeof bytes_);
}

bool output_buffer::drain() {
  const char* next = pbase();
  while (error_ == 0 && next < pptr()) {
    const std::ptrdiff_t put =
        write_bytes(fd_, next, static_cast<std::size_t>(pptr() - next), error_);
    if (put > 0) {
      next += put;
    } else if (put == 0) {
      error_ = EIO;
    }
  }
  setp(bytes_, bytes_ + sizeof bytes_);
  return error_ == 0;
}

output_buffer::int_type output_buffer::overflow(int_type c) {
  if (!drain()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int output_buffer::sync() {
  return drain() ? 0 : -1;
}
