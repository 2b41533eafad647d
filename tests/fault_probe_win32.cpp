// The probe of fault_probe_posix.cpp on Windows, linked with the fault
// layer: the calls the layer stands in for on the standard handles, each
// made twice and none handled.
//
//   fault_probe read|write|seek
//
// A read of at most 8 units of standard input (ReadConsoleW at a
// console, ReadFile elsewhere), a write of "abcdefgh" to standard output
// (WriteConsoleW, WriteFile), or a move of standard input's offset by
// nothing (SetFilePointerEx); for each call, a line on standard error:
// the units it moved (for a move, the offset), or the plan word whose
// error it failed with, in brackets: [8], [EINTR]; a call that succeeds
// and leaves ERROR_OPERATION_ABORTED, as Ctrl-C's console read does, is
// told so: [0 aborted].
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

void tell(BOOL done, long long moved) {
  const struct {
    DWORD error;
    const char* name;
  } names[] = {{ERROR_IO_DEVICE, "EIO"},     {ERROR_OPERATION_ABORTED, "EINTR"},
               {ERROR_NO_DATA, "EAGAIN"},    {ERROR_SEEK_ON_DEVICE, "ESPIPE"},
               {ERROR_BROKEN_PIPE, "EPIPE"}, {ERROR_FILE_TOO_LARGE, "EFBIG"}};
  const DWORD error = GetLastError();
  if (done != 0) {
    // What Ctrl-C leaves of a console read that it ends.
    const char* aborted = error == ERROR_OPERATION_ABORTED ? " aborted" : "";
    std::fprintf(stderr, "[%lld%s]\n", moved, aborted);
    return;
  }
  for (const auto& n : names) {
    if (n.error == error) {
      std::fprintf(stderr, "[%s]\n", n.name);
      return;
    }
  }
  std::fprintf(stderr, "[error %lu]\n", error);
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

void call(const char* which) {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD moved = 0;
  BOOL done = FALSE;
  SetLastError(ERROR_SUCCESS);
  if (std::strcmp(which, "read") == 0) {
    wchar_t units[8];
    done = is_console(in) ? ReadConsoleW(in, units, 8, &moved, nullptr)
                          : ReadFile(in, units, 8, &moved, nullptr);
  } else if (std::strcmp(which, "write") == 0) {
    done = is_console(out) ? WriteConsoleW(out, L"abcdefgh", 8, &moved, nullptr)
                           : WriteFile(out, "abcdefgh", 8, &moved, nullptr);
  } else {
    LARGE_INTEGER at{};
    done = SetFilePointerEx(in, LARGE_INTEGER{}, &at, FILE_CURRENT);
    tell(done, at.QuadPart);
    return;
  }
  tell(done, moved);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  _setmode(_fileno(stderr), _O_BINARY);  // its lines end as POSIX's do
  for (int i = 0; i < 2; ++i) {
    call(argv[1]);
  }
  return 0;
}
