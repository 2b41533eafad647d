// The standard descriptors on Windows, through the Win32 API and what
// MinGW-w64's C runtime offers.  Redirected, the bytes go through as they
// are, as on POSIX, but for a byte-order mark at the start; a console
// goes through its codec.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "console_codec_win32.h"
#include "descriptor.h"

namespace {

// A standard handle as the run found it, once: whether it is a console,
// the codec's state for a console, and the console mode the caller had
// set, to give back.
struct standard_handle {
  HANDLE handle = nullptr;
  bool console = false;
  console_reader reader;
  console_writer writer;
  DWORD caller_mode = 0;
  bool mode_set = false;
  // Of an input: whether its first bytes have been read, how many were
  // read and refused, to be given back with the rest, and the reason of
  // a read that failed behind a byte still to hand on.
  bool begun = false;
  std::size_t refused = 0;
  int failed = 0;
};

standard_handle standard[3];

// The standard handle of fd, or none for a descriptor that is not one of
// the three: it has no handle to read, write or move.
standard_handle& standard_of(int fd) {
  static standard_handle none;
  return fd >= 0 && fd < 3 ? standard[fd] : none;
}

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

// A socket is of the pipe type too, but only a pipe answers for itself as
// one; a socket's read of nothing is its end.
bool is_pipe(HANDLE handle) {
  return GetFileType(handle) == FILE_TYPE_PIPE &&
         GetNamedPipeInfo(handle, nullptr, nullptr, nullptr, nullptr) != 0;
}

// GetNamedPipeHandleState says whether a pipe is non-blocking on Windows,
// but not under Wine; the call beneath it, with its documented pipe
// information (FilePipeInformation, 23), says so on both.
bool is_nonblocking(HANDLE pipe) {
  struct {
    ULONG read_mode;
    ULONG completion_mode;  // 1: FILE_PIPE_COMPLETE_OPERATION
  } about{};
  IO_STATUS_BLOCK status{};
  return NtQueryInformationFile(pipe, &status, &about, sizeof about,
                                static_cast<FILE_INFORMATION_CLASS>(23)) >= 0 &&
         about.completion_mode == 1;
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

// A writer's write of nothing completes a pipe's read with nothing while
// the pipe stays open: only a broken pipe is its end.  A message pipe
// fills the buffer with the first part of a longer message and says
// ERROR_MORE_DATA: the read succeeded, and the next one takes the rest.
// A read that another thread broke off (CancelSynchronousIo, Windows's
// interrupted call) is made again.
std::ptrdiff_t read_handle(standard_handle& input, char* bytes,
                           std::size_t most, int& error) {
  for (;;) {
    DWORD got = 0;
    const bool read =
        ReadFile(input.handle, bytes, at_most(most), &got, nullptr) != 0;
    const DWORD failure = read ? ERROR_SUCCESS : GetLastError();
    if (read || failure == ERROR_MORE_DATA) {
      if (got > 0 || !is_pipe(input.handle)) {
        return static_cast<std::ptrdiff_t>(got);
      }
    } else if (failure != ERROR_OPERATION_ABORTED) {
      return failed_read(input.handle, failure, error);
    }
  }
}

// Windows's own readers (Notepad, .NET's StreamReader, the C runtime's
// ccs= modes) take a byte-order mark at the start for the encoding, not
// for text.  UTF-8's is passed over, as read: Notepad's "UTF-8 with BOM"
// and PowerShell 5.1's -Encoding UTF8 write it.  UTF-16's, in either
// order, are Notepad's "Unicode" and "Unicode big endian" and the > of
// PowerShell 5.1: taken as bytes, every answer would run into the first,
// as no line ends in a lone LF byte.  Such an input is refused whole,
// and a file handed back where it was.
struct byte_order_mark {
  const char* bytes;
  std::size_t size;
  bool refused;
};
constexpr byte_order_mark marks[] = {
    {"\xef\xbb\xbf", 3, false}, {"\xff\xfe", 2, true}, {"\xfe\xff", 2, true}};

// The mark that bytes begin with, all of it (whole) or only as much of
// it as they hold; nullptr if none.
const byte_order_mark* mark_of(const char* bytes, std::size_t got, bool whole) {
  for (const byte_order_mark& mark : marks) {
    const std::size_t size = std::min(mark.size, got);
    if ((!whole || got >= mark.size) && size > 0 &&
        std::memcmp(bytes, mark.bytes, size) == 0) {
      return &mark;
    }
  }
  return nullptr;
}

// Whether bytes are a mark's first ones, but not all of it yet.
bool begins_a_mark(const char* bytes, std::size_t got) {
  return mark_of(bytes, got, false) != nullptr &&
         mark_of(bytes, got, true) == nullptr;
}

// The first read of an input, long enough to tell its byte-order mark: a
// pipe may give it a byte at a time.  A failure of the read for the rest
// is told at the next read, after what came is handed on.
std::ptrdiff_t read_first(standard_handle& input, char* bytes, std::size_t most,
                          int& error) {
  input.begun = true;
  std::ptrdiff_t got = read_handle(input, bytes, most, error);
  while (got > 0 && static_cast<std::size_t>(got) < most &&
         begins_a_mark(bytes, static_cast<std::size_t>(got))) {
    const std::ptrdiff_t more = read_handle(
        input, bytes + got, most - static_cast<std::size_t>(got), input.failed);
    if (more <= 0) {
      break;
    }
    got += more;
  }
  const byte_order_mark* mark =
      got > 0 ? mark_of(bytes, static_cast<std::size_t>(got), true) : nullptr;
  if (mark == nullptr) {
    return got;
  }
  if (mark->refused) {
    input.refused = static_cast<std::size_t>(got);
    error = utf16_input;
    return -1;
  }
  got -= static_cast<std::ptrdiff_t>(mark->size);
  std::memmove(bytes, bytes + mark->size, static_cast<std::size_t>(got));
  // The mark alone has given the reader nothing to hand on yet.  It was
  // read whole, so no read has failed behind it.
  return got > 0 ? got : read_handle(input, bytes, most, error);
}

// A pipe that takes nothing of a write has no room, which only a
// non-blocking pipe tells by taking nothing: POSIX's EAGAIN.  Another
// handle that takes nothing is failing.
std::ptrdiff_t write_handle(HANDLE output, const char* bytes, std::size_t count,
                            int& error) {
  for (;;) {
    DWORD put = 0;
    if (WriteFile(output, bytes, at_most(count), &put, nullptr) != 0) {
      if (put == 0 && count > 0 && is_pipe(output) && is_nonblocking(output)) {
        error = EAGAIN;
        return -1;
      }
      return static_cast<std::ptrdiff_t>(put);
    }
    if (const DWORD failure = GetLastError();
        failure != ERROR_OPERATION_ABORTED) {
      error = errno_for(failure);
      return -1;
    }
  }
}

// Ctrl-C or Ctrl-Break: the console given back as the caller set it, and
// the process ended with the status Windows gives an interrupted one
// (Wine's own last handler would end it with 0).  TerminateProcess ends
// it without running, on this thread, the code that ExitProcess runs
// while the main thread may be inside a console call.  A console read
// that the interrupt broke off waits for this in read_console: that is no
// end of input, and nothing more is written.
BOOL WINAPI on_interrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
    return FALSE;
  }
  finish_standard_streams();
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
  return TRUE;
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

// Adds to a console's mode what the run needs of it, keeping the
// caller's to give back.
void add_mode(standard_handle& console, DWORD needed) {
  console.mode_set =
      GetConsoleMode(console.handle, &console.caller_mode) != 0 &&
      SetConsoleMode(console.handle, console.caller_mode | needed) != 0;
}

// Line input, its echo and Ctrl-C as an interrupt are what the dialogue
// needs of a console's input: without line input the Enter key gives a
// lone CR, which would be data, and no answer would ever end.  Its
// output needs the LF to start a line, and a long line to wrap, as on a
// terminal; without processed output the console draws each LF as a
// character.
DWORD needed_mode(int fd) {
  return fd == standard_input_fd
             ? ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT
             : ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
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
    standard_handle& each = standard[fd];
    each.handle = handle_of(fd);
    each.console = each.handle != nullptr && is_console(each.handle);
    if (each.console) {
      add_mode(each, needed_mode(fd));
    }
  }
  SetConsoleCtrlHandler(on_interrupt, TRUE);
}

// Output and error may be one console: the modes go back in the reverse
// order, the caller's last.
void finish_standard_streams() {
  for (const int fd :
       {standard_error_fd, standard_output_fd, standard_input_fd}) {
    if (standard[fd].mode_set) {
      SetConsoleMode(standard[fd].handle, standard[fd].caller_mode);
    }
  }
}

bool is_terminal(int fd) {
  return standard_of(fd).console;
}

bool cr_lf_ends_a_line() {
  return true;
}

// /? and its kin, as Windows programs take them, in either case.
bool is_platform_help(const char* argument) {
  for (const char* help : {"/?", "-?", "/h", "/help"}) {
    std::size_t at = 0;
    while (help[at] != '\0' && (argument[at] == help[at] ||
                                (help[at] >= 'a' && help[at] <= 'z' &&
                                 argument[at] == help[at] - 'a' + 'A'))) {
      ++at;
    }
    if (help[at] == '\0' && argument[at] == '\0') {
      return true;
    }
  }
  return false;
}

const char* platform_help_usage() {
  return " | /?";
}

const char* platform_help_line() {
  return "  /?, /h, -?  show this help and exit, as --help does, in either "
         "case\n";
}

std::ptrdiff_t read_bytes(int fd, char* bytes, std::size_t most, int& error) {
  standard_handle& input = standard_of(fd);
  if (input.handle == nullptr) {
    error = EBADF;
    return -1;
  }
  if (input.console) {
    return read_console(input, bytes, most, error);
  }
  if (input.failed != 0) {
    error = input.failed;
    return -1;
  }
  return input.begun ? read_handle(input, bytes, most, error)
                     : read_first(input, bytes, most, error);
}

std::ptrdiff_t write_bytes(int fd, const char* bytes, std::size_t count,
                           int& error) {
  standard_handle& output = standard_of(fd);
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
  return write_handle(output.handle, bytes, count, error);
}

// A 64-bit move, so that an input past 4 GiB is handed on where it was.
// Only a file has an offset to hand back; a device that has none says so
// as ESPIPE does.  A move broken off is made again.
int seek_back(int fd, std::size_t count) {
  const standard_handle& input = standard_of(fd);
  const std::size_t unused = count + input.refused;
  if (unused == 0) {
    return 0;
  }
  if (input.handle == nullptr) {
    return EBADF;
  }
  if (GetFileType(input.handle) != FILE_TYPE_DISK) {
    return 0;
  }
  LARGE_INTEGER back{};
  back.QuadPart = -static_cast<LONGLONG>(unused);
  for (;;) {
    if (SetFilePointerEx(input.handle, back, nullptr, FILE_CURRENT) != 0) {
      return 0;
    }
    if (const DWORD failure = GetLastError();
        failure != ERROR_OPERATION_ABORTED) {
      return failure == ERROR_SEEK_ON_DEVICE ? 0 : errno_for(failure);
    }
  }
}
