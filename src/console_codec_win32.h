// A Windows console in its own wide characters, seen from the program as
// UTF-8 bytes, whatever the console's code page: typed text is read and
// converted a chunk at a time, output converted as it is written.  Each
// object keeps the state of one console handle.
#ifndef TRAVEL_CONSUMERS_CONSOLE_CODEC_WIN32_H
#define TRAVEL_CONSUMERS_CONSOLE_CODEC_WIN32_H

#include <windows.h>

#include <cstddef>

// What the console reads and writes at a time, in wide characters.
constexpr std::size_t wide_chunk = 4096;

class console_reader {
 public:
  // Reads at most most bytes of typed text: how many, 0 once Ctrl-Z has
  // ended the input, or -1 with failure set to the Win32 error; a read
  // that Ctrl-C broke off fails with ERROR_OPERATION_ABORTED and may be
  // made again.  The Enter key's CR LF is handed on as it is.
  std::ptrdiff_t read(HANDLE console, char* bytes, std::size_t most,
                      DWORD& failure);

 private:
  bool refill(HANDLE console, DWORD& failure);

  // A wide character becomes at most three bytes, and a surrogate pair
  // (two of them) four.
  char typed_[3 * (wide_chunk + 1)]{};
  std::size_t at_ = 0;
  std::size_t size_ = 0;
  wchar_t held_ = 0;  // the first half of a pair that a read ended with
  bool ended_ = false;
};

class console_writer {
 public:
  // Writes at most count bytes: how many were taken, or -1 with failure
  // set to the Win32 error (ERROR_WRITE_FAULT where the console took
  // nothing).  A character that the end of the bytes cuts short is shown
  // when the rest of it comes; a surrogate pair goes to the console in
  // one call.
  std::ptrdiff_t write(HANDLE console, const char* bytes, std::size_t count,
                       DWORD& failure);

 private:
  char cut_[4]{};
  std::size_t cut_size_ = 0;
};

#endif
