// The standard descriptors on Windows, through the Win32 API and what the
// C runtimes of MinGW-w64 and MSVC both offer.  Redirected, the bytes go
// through as they are, as on POSIX.  A console is read and written in its
// own wide characters, so that typed text arrives as UTF-8 and UTF-8
// output shows as the same characters, whatever the console's code page.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "descriptor.h"

namespace {

// What a console read is converted in, and what a console write.
constexpr std::size_t wide_chunk = 4096;

// The handle beneath fd, or nullptr if it has none: -1 is the C runtime's
// mark for a closed descriptor, -2 for a standard stream with no handle.
HANDLE handle_of(int fd) {
  const std::intptr_t handle = _get_osfhandle(fd);
  if (handle == -1 || handle == -2 || handle == 0) {
    return nullptr;
  }
  // The runtime hands handles out as integers; only a cast turns them back.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast,performance-no-int-to-ptr)
  return reinterpret_cast<HANDLE>(handle);
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

bool is_directory(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION about{};
  return GetFileInformationByHandle(handle, &about) != 0 &&
         (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The reasons in the words the C runtime has for them, as on POSIX.
int errno_for(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    default:
      return EIO;
  }
}

DWORD at_most(std::size_t count) {
  return static_cast<DWORD>(std::min<std::size_t>(count, 1U << 30U));
}

bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xc0U) == 0x80U;
}

// How many bytes a UTF-8 character of this lead byte has; 1 for any other.
std::size_t character_size(char c) {
  const auto lead = static_cast<unsigned char>(c);
  return lead >= 0xf0U ? 4 : lead >= 0xe0U ? 3 : lead >= 0xc0U ? 2 : 1;
}

// The bytes of text up to its last whole UTF-8 character: a character
// that a write cuts is shown once the rest of it comes.
std::size_t whole_characters(const char* text, std::size_t size) {
  std::size_t start = size;
  while (start > 0 && size - start < 3 && is_continuation(text[start - 1])) {
    --start;
  }
  if (start > 0 && character_size(text[start - 1]) > size - start + 1) {
    return start - 1;
  }
  return size;
}

// Typed text, converted and not yet handed on.
struct typed_text {
  char bytes[3 * (wide_chunk + 1)]{};
  std::size_t at = 0;
  std::size_t size = 0;
  wchar_t held = 0;  // the last character read, while its meaning waits
  bool ended = false;
} typed;

// The Enter key gives CR LF, which is one line end; a CR or the first half
// of a surrogate pair at the end of a read waits for what follows it.
// Ctrl-Z ends the input, after whatever was typed before it.
std::size_t as_typed(wchar_t* wide, std::size_t count) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const wchar_t c = wide[i];
    if (c == 0x1a) {
      typed.ended = true;
      return kept;
    }
    const bool last = i + 1 == count;
    if (last && (c == L'\r' || IS_HIGH_SURROGATE(c))) {
      typed.held = c;
    } else if (c != L'\r' || wide[i + 1] != L'\n') {
      wide[kept++] = c;
    }
  }
  return kept;
}

bool read_console(HANDLE console, int& error) {
  wchar_t wide[wide_chunk + 1];
  std::size_t count = 0;
  if (typed.held != 0) {
    wide[count++] = typed.held;
    typed.held = 0;
  }
  DWORD got = 0;
  if (ReadConsoleW(console, wide + count, static_cast<DWORD>(wide_chunk), &got,
                   nullptr) == 0) {
    error = errno_for(GetLastError());
    return false;
  }
  typed.ended = got == 0;
  count = as_typed(wide, count + got);
  typed.at = 0;
  typed.size = count == 0
                   ? 0
                   : static_cast<std::size_t>(WideCharToMultiByte(
                         CP_UTF8, 0, wide, static_cast<int>(count), typed.bytes,
                         sizeof typed.bytes, nullptr, nullptr));
  return true;
}

std::ptrdiff_t take_typed(HANDLE console, char* bytes, std::size_t most,
                          int& error) {
  while (typed.at == typed.size && !typed.ended) {
    if (!read_console(console, error)) {
      return -1;
    }
  }
  const std::size_t count = std::min(most, typed.size - typed.at);
  std::memcpy(bytes, typed.bytes + typed.at, count);
  typed.at += count;
  return static_cast<std::ptrdiff_t>(count);
}

// The first bytes of a character that a write cut, until the rest comes.
struct cut_character {
  char bytes[4]{};
  std::size_t size = 0;
} shown;

std::ptrdiff_t show(HANDLE console, const char* bytes, std::size_t count,
                    int& error) {
  char text[wide_chunk + sizeof shown.bytes];
  const std::size_t taken = std::min(count, wide_chunk);
  std::memcpy(text, shown.bytes, shown.size);
  std::memcpy(text + shown.size, bytes, taken);
  const std::size_t size = shown.size + taken;
  const std::size_t whole = whole_characters(text, size);
  shown.size = size - whole;
  std::memcpy(shown.bytes, text + whole, shown.size);
  wchar_t wide[wide_chunk + sizeof shown.bytes];
  const int length = whole == 0 ? 0
                                : MultiByteToWideChar(
                                      CP_UTF8, 0, text, static_cast<int>(whole),
                                      wide, static_cast<int>(std::size(wide)));
  for (int done = 0; done < length;) {
    DWORD put = 0;
    if (WriteConsoleW(console, wide + done, static_cast<DWORD>(length - done),
                      &put, nullptr) == 0) {
      error = errno_for(GetLastError());
      return -1;
    }
    done += static_cast<int>(put);
  }
  return static_cast<std::ptrdiff_t>(taken);
}

}  // namespace

void prepare_standard_streams() {
  for (const int fd : {0, 1, 2}) {
    if (handle_of(fd) != nullptr) {
      _setmode(fd, _O_BINARY);
    }
  }
}

std::ptrdiff_t read_bytes(int fd, char* bytes, std::size_t most, int& error) {
  HANDLE input = handle_of(fd);
  if (input == nullptr) {
    error = EBADF;
    return -1;
  }
  if (is_console(input)) {
    return take_typed(input, bytes, most, error);
  }
  DWORD got = 0;
  if (ReadFile(input, bytes, at_most(most), &got, nullptr) == 0) {
    const DWORD failure = GetLastError();
    // The writer of a pipe has closed it: the end of input.
    if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF) {
      return 0;
    }
    error = is_directory(input) ? EISDIR : errno_for(failure);
    return -1;
  }
  return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t write_bytes(int fd, const char* bytes, std::size_t count,
                           int& error) {
  HANDLE output = handle_of(fd);
  if (output == nullptr) {
    error = EBADF;
    return -1;
  }
  if (is_console(output)) {
    return show(output, bytes, count, error);
  }
  DWORD put = 0;
  if (WriteFile(output, bytes, at_most(count), &put, nullptr) == 0) {
    error = errno_for(GetLastError());
    return -1;
  }
  return static_cast<std::ptrdiff_t>(put);
}

void seek_back(int fd, std::size_t count) {
  HANDLE input = handle_of(fd);
  if (count > 0 && GetFileType(input) == FILE_TYPE_DISK) {
    LARGE_INTEGER back{};
    back.QuadPart = -static_cast<LONGLONG>(count);
    SetFilePointerEx(input, back, nullptr, FILE_CURRENT);
  }
}

const char* error_text(int error) {
  return std::strerror(error);
}
