// The standard descriptors on Windows, through the Win32 API and what the
// C runtimes of MinGW-w64 and MSVC both offer.  Redirected, the bytes go
// through as they are, as on POSIX; a console goes through its codec.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "console_codec_win32.h"
#include "descriptor.h"

namespace {

// A standard handle as the run found it, once: whether it is a console,
// and the codec's state for it.
struct standard_handle {
  HANDLE handle = nullptr;
  bool console = false;
  console_reader reader;
  console_writer writer;
};

standard_handle standard[3];

// What the console's input mode was before the run, to give it back.
DWORD caller_input_mode = 0;
bool input_mode_set = false;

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

// A console handle opened for writing only (CONOUT$ so opened, or > CON)
// has no mode to ask for; it is a character device that takes a console
// write.
bool is_console(HANDLE handle) {
  DWORD mode = 0;
  DWORD put = 0;
  return GetConsoleMode(handle, &mode) != 0 ||
         (GetFileType(handle) == FILE_TYPE_CHAR &&
          WriteConsoleW(handle, L"", 0, &put, nullptr) != 0);
}

bool is_directory(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION about{};
  return GetFileInformationByHandle(handle, &about) != 0 &&
         (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The reasons in the words the C runtime has for them, which are those of
// POSIX for the same cause.
int errno_for(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    // A handle not valid in the process, or one of the other direction.
    case ERROR_INVALID_HANDLE:
    case ERROR_ACCESS_DENIED:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    default:
      return EIO;
  }
}

// A read has its own words for a pipe: a non-blocking one with nothing in
// it has nothing ready, and one whose writer is gone has ended.
std::ptrdiff_t failed_read(HANDLE input, DWORD failure, int& error) {
  if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF ||
      failure == ERROR_PIPE_NOT_CONNECTED) {
    return 0;
  }
  error = failure == ERROR_NO_DATA ? EAGAIN
          : is_directory(input)    ? EISDIR
                                   : errno_for(failure);
  return -1;
}

DWORD at_most(std::size_t count) {
  return static_cast<DWORD>(std::min<std::size_t>(count, 1U << 30U));
}

// Ctrl-C or Ctrl-Break: the process ends with the status Windows gives an
// interrupted one (Wine's own last handler would end it with 0).  A
// console read that it broke off waits for it in read_console: that is no
// end of input, and nothing more is written.  The console's mode is left as the
// run set it, with line input: setting it here could wait behind the read
// that the interrupt came to.
BOOL WINAPI on_interrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    return FALSE;
  }
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

std::ptrdiff_t read_console(standard_handle& input, char* bytes,
                            std::size_t most, int& error) {
  for (;;) {
    DWORD failure = 0;
    const std::ptrdiff_t got =
        input.reader.read(input.handle, bytes, most, failure);
    if (got >= 0 || failure != ERROR_OPERATION_ABORTED) {
      error = got < 0 ? errno_for(failure) : error;
      return got;
    }
    // The handler, on a thread of its own, ends the process meanwhile; if
    // none runs (the caller has Ctrl-C ignored), the read is made again.
    Sleep(1000);
  }
}

// Line input, its echo and Ctrl-C as an interrupt are what the dialogue
// needs of a console: without line input the Enter key gives a lone CR,
// which would be data, and no answer would ever end.
void set_input_mode(HANDLE console) {
  input_mode_set =
      GetConsoleMode(console, &caller_input_mode) != 0 &&
      SetConsoleMode(console, caller_input_mode | ENABLE_LINE_INPUT |
                                  ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT) !=
          0;
}

}  // namespace

void prepare_standard_streams() {
  for (const int fd : {0, 1, 2}) {
    if (handle_of(fd) != nullptr) {
      _setmode(fd, _O_BINARY);
    }
  }
  for (const int fd :
       {standard_input_fd, standard_output_fd, standard_error_fd}) {
    standard[fd].handle = handle_of(fd);
    standard[fd].console =
        standard[fd].handle != nullptr && is_console(standard[fd].handle);
  }
  SetConsoleCtrlHandler(on_interrupt, TRUE);
  if (standard[standard_input_fd].console) {
    set_input_mode(standard[standard_input_fd].handle);
  }
}

void finish_standard_streams() {
  if (input_mode_set) {
    SetConsoleMode(standard[standard_input_fd].handle, caller_input_mode);
  }
}

bool cr_lf_ends_a_line() {
  return true;
}

std::ptrdiff_t read_bytes(int fd, char* bytes, std::size_t most, int& error) {
  standard_handle& input = standard[fd];
  if (input.handle == nullptr) {
    error = EBADF;
    return -1;
  }
  if (input.console) {
    return read_console(input, bytes, most, error);
  }
  DWORD got = 0;
  if (ReadFile(input.handle, bytes, at_most(most), &got, nullptr) == 0) {
    return failed_read(input.handle, GetLastError(), error);
  }
  return static_cast<std::ptrdiff_t>(got);
}

std::ptrdiff_t write_bytes(int fd, const char* bytes, std::size_t count,
                           int& error) {
  standard_handle& output = standard[fd];
  if (output.handle == nullptr) {
    error = EBADF;
    return -1;
  }
  if (output.console) {
    DWORD failure = 0;
    const std::ptrdiff_t taken =
        output.writer.write(output.handle, bytes, count, failure);
    error = taken < 0 ? errno_for(failure) : error;
    return taken;
  }
  DWORD put = 0;
  if (WriteFile(output.handle, bytes, at_most(count), &put, nullptr) == 0) {
    error = errno_for(GetLastError());
    return -1;
  }
  return static_cast<std::ptrdiff_t>(put);
}

// A 64-bit move, so that an input past 4 GiB is handed on where it was.
// Only a file has an offset to hand back.
int seek_back(int fd, std::size_t count) {
  HANDLE input = standard[fd].handle;
  if (count == 0 || GetFileType(input) != FILE_TYPE_DISK) {
    return 0;
  }
  LARGE_INTEGER back{};
  back.QuadPart = -static_cast<LONGLONG>(count);
  return SetFilePointerEx(input, back, nullptr, FILE_CURRENT) != 0
             ? 0
             : errno_for(GetLastError());
}
