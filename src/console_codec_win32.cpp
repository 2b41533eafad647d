#include "console_codec_win32.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "utf8.h"

namespace {

constexpr wchar_t ctrl_z = 0x1a;

// The wide characters of a read up to Ctrl-Z, which ends the input after
// whatever was typed before it.
std::size_t before_ctrl_z(const wchar_t* wide, std::size_t count, bool& ended) {
  const wchar_t* const end = std::find(wide, wide + count, ctrl_z);
  ended = ended || end != wide + count;
  return static_cast<std::size_t>(end - wide);
}

// True where a console took, of a surrogate pair, its first half and
// more: the whole pair is then given again, so that no write starts with
// a second half, which a console cannot join to the first.  A console
// that took the first half alone gets the second on its own, since
// giving it the pair again would go on for good.
bool taken_half(const wchar_t* wide, int done, DWORD put) {
  return put > 1 && IS_HIGH_SURROGATE(wide[done - 1]);
}

}  // namespace

bool console_reader::refill(HANDLE console, DWORD& failure) {
  wchar_t wide[wide_chunk + 1];
  // A held half stays held until a read succeeds: one that fails or is
  // broken off may be made again.
  std::size_t count = held_ != 0 ? 1 : 0;
  wide[0] = held_;
  DWORD got = 0;
  SetLastError(ERROR_SUCCESS);
  if (ReadConsoleW(console, wide + count, static_cast<DWORD>(wide_chunk), &got,
                   nullptr) == 0) {
    failure = GetLastError();
    return false;
  }
  // Ctrl-C breaks a read off with nothing read; it is no end of input.
  if (got == 0 && GetLastError() == ERROR_OPERATION_ABORTED) {
    failure = ERROR_OPERATION_ABORTED;
    return false;
  }
  held_ = 0;
  ended_ = got == 0;
  count = before_ctrl_z(wide, count + got, ended_);
  // A pair's second half is in the next read.
  if (!ended_ && count > 0 && IS_HIGH_SURROGATE(wide[count - 1])) {
    held_ = wide[--count];
  }
  at_ = 0;
  size_ = count == 0 ? 0
                     : static_cast<std::size_t>(WideCharToMultiByte(
                           CP_UTF8, 0, wide, static_cast<int>(count), typed_,
                           sizeof typed_, nullptr, nullptr));
  return true;
}

std::ptrdiff_t console_reader::read(HANDLE console, char* bytes,
                                    std::size_t most, DWORD& failure) {
  while (at_ == size_ && !ended_) {
    if (!refill(console, failure)) {
      return -1;
    }
  }
  const std::size_t count = std::min(most, size_ - at_);
  std::memcpy(bytes, typed_ + at_, count);
  at_ += count;
  return static_cast<std::ptrdiff_t>(count);
}

std::ptrdiff_t console_writer::write(HANDLE console, const char* bytes,
                                     std::size_t count, DWORD& failure) {
  char text[wide_chunk + sizeof cut_];
  const std::size_t taken = std::min(count, wide_chunk);
  std::memcpy(text, cut_, cut_size_);
  std::memcpy(text + cut_size_, bytes, taken);
  const std::size_t size = cut_size_ + taken;
  const std::size_t whole = whole_characters(text, size);
  cut_size_ = size - whole;
  std::memcpy(cut_, text + whole, cut_size_);
  wchar_t wide[wide_chunk + sizeof cut_];
  const int length = whole == 0 ? 0
                                : MultiByteToWideChar(
                                      CP_UTF8, 0, text, static_cast<int>(whole),
                                      wide, static_cast<int>(std::size(wide)));
  for (int done = 0; done < length;) {
    DWORD put = 0;
    if (WriteConsoleW(console, wide + done, static_cast<DWORD>(length - done),
                      &put, nullptr) == 0) {
      failure = GetLastError();
      return -1;
    }
    // A console that takes nothing would be asked again for good.
    if (put == 0) {
      failure = ERROR_WRITE_FAULT;
      return -1;
    }
    done += static_cast<int>(put);
    done -= taken_half(wide, done, put) ? 1 : 0;
  }
  return static_cast<std::ptrdiff_t>(taken);
}
