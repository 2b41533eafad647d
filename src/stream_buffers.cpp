#include "stream_buffers.h"

#include <cerrno>
#include <typeinfo>

#include "descriptor.h"

// The arrays are left as they are: no byte is used before it is read or
// written.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
input_buffer::input_buffer(int fd, std::streambuf* tied, std::size_t most)
    : fd_(fd), tied_(tied), most_(most < sizeof bytes_ ? most : sizeof bytes_) {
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
      written ? read_bytes(fd_, bytes_, most_, error_) : 0;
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

void input_buffer::give_back() {
  seek_back(fd_, static_cast<std::size_t>(egptr() - gptr()));
  setg(bytes_, bytes_, bytes_);
}

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
output_buffer::output_buffer(int fd) : fd_(fd) {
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

namespace {

// A comparison of types, not dynamic_cast's search of the hierarchy: this
// runs at every number question, and the run's whole cost is its start.
input_buffer* own_buffer(std::streambuf* buffer) {
  if (buffer == nullptr || typeid(*buffer) != typeid(input_buffer)) {
    return nullptr;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
  return static_cast<input_buffer*>(buffer);
}

}  // namespace

lookahead::lookahead(std::istream& in)
    : in_(in), own_(own_buffer(in.rdbuf())) {}

std::string_view lookahead::window() {
  if (in_.eof()) {
    return {};
  }
  if (own_ != nullptr) {
    const std::string_view ahead = own_->window();
    if (ahead.empty()) {
      in_.setstate(std::ios::eofbit);
    }
    return ahead;
  }
  const std::streambuf::int_type c = in_.rdbuf()->sgetc();
  if (std::streambuf::traits_type::eq_int_type(
          c, std::streambuf::traits_type::eof())) {
    in_.setstate(std::ios::eofbit);
    return {};
  }
  one_ = std::streambuf::traits_type::to_char_type(c);
  return {&one_, 1};
}

void lookahead::advance(std::size_t count) {
  if (own_ != nullptr) {
    own_->advance(count);
  } else if (count != 0) {
    in_.rdbuf()->sbumpc();
  }
}
