// Linked into a twin of the program, this stands between it and the
// calls of its Windows layer on the standard handles, as inject_faults.cpp
// does on POSIX by being preloaded: before main, it points the program's
// imports of ReadFile, WriteFile, ReadConsoleW, WriteConsoleW and
// SetFilePointerEx at its own, which make each call do what a plan in
// the environment says (the words of inject_faults.cpp), one step a call:
//
//   INJECT_READ    for the reads of standard input, ReadFile or
//                  ReadConsoleW (whose N counts characters)
//   INJECT_WRITE   for the writes of standard output, WriteFile or
//                  WriteConsoleW (N characters)
//   INJECT_SEEK    for the moves of standard input's offset
//
// A step's error is the one Windows has for the cause: EIO is
// ERROR_IO_DEVICE; EAGAIN, a read of a non-blocking pipe with nothing in
// it (ERROR_NO_DATA); ESPIPE, a device with no offset
// (ERROR_SEEK_ON_DEVICE); EINTR, a call broken off by CancelSynchronousIo
// (ERROR_OPERATION_ABORTED); EPIPE, a pipe whose other end has gone
// (ERROR_BROKEN_PIPE); NO_DATA, ERROR_NO_DATA itself, which is what Wine
// gives a write to a pipe whose reader has gone.  A step of 0 is a call
// that succeeds and moves nothing: the end of a file, a pipe's write of
// nothing, a console that takes nothing; aborted is one that leaves
// ERROR_OPERATION_ABORTED too, as Ctrl-C ends a console read.
//
//   INJECT_FILE_SIZE   the writes of standard output (WriteFile) take
//                      that many bytes in all, as a file under POSIX's
//                      RLIMIT_FSIZE does: one that would go beyond takes
//                      what is left, and one after fails with
//                      ERROR_FILE_TOO_LARGE
//
// A console write that begins with the second half of a surrogate pair
// fails (ERROR_INVALID_PARAMETER): no console can join it to the first.
//
//   INJECT_TALLY   as on POSIX: "reads N writes M errors K"
//
//   INJECT_READS_BEGUN  the name of a semaphore, released as each read of
//                       standard input begins, so that a test can wait
//                       until the program is at a read
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fault_plan.h"

namespace {

using fault_plan::plan;

fault_plan::layer faults;

DWORD windows_error(const char* word) {
  const struct {
    const char* word;
    DWORD error;
  } errors[] = {{"EAGAIN", ERROR_NO_DATA},
                {"ESPIPE", ERROR_SEEK_ON_DEVICE},
                {"EINTR", ERROR_OPERATION_ABORTED},
                {"EPIPE", ERROR_BROKEN_PIPE},
                {"NO_DATA", ERROR_NO_DATA}};
  for (const auto& e : errors) {
    if (std::strcmp(word, e.word) == 0) {
      return e.error;
    }
  }
  return ERROR_IO_DEVICE;
}

// Applies the next step of p to a call asking for count units: false,
// with the last error set, if the call is to fail; otherwise count is
// what it may move, 0 for nothing, and a step like Ctrl-C's leaves its
// error behind.
bool apply(plan& p, DWORD& count) {
  const fault_plan::step s = fault_plan::next_step(p, count);
  if (s.kind == fault_plan::step::fail) {
    SetLastError(windows_error(s.word));
    return false;
  }
  if (s.aborted) {
    count = 0;
    SetLastError(ERROR_OPERATION_ABORTED);
  }
  return true;
}

// What is left of INJECT_FILE_SIZE, if it is set.
struct file_size {
  bool limited = false;
  unsigned long long left = 0;
  file_size() {
    const char* size = std::getenv("INJECT_FILE_SIZE");
    limited = size != nullptr && *size != '\0';
    left = limited ? std::strtoull(size, nullptr, 10) : 0;
  }
} output_file;

bool is(HANDLE handle, DWORD standard) {
  return handle != nullptr && handle == GetStdHandle(standard);
}

const HANDLE reads_begun = [] {
  const char* name = std::getenv("INJECT_READS_BEGUN");
  return name != nullptr && *name != '\0'
             ? OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, name)
             : nullptr;
}();

// Standard input, told as its read begins.
bool is_input(HANDLE handle) {
  const bool input = is(handle, STD_INPUT_HANDLE);
  if (input && reads_begun != nullptr) {
    ReleaseSemaphore(reads_begun, 1, nullptr);
  }
  return input;
}

decltype(&ReadFile) next_read_file = nullptr;
decltype(&WriteFile) next_write_file = nullptr;
decltype(&ReadConsoleW) next_read_console = nullptr;
decltype(&WriteConsoleW) next_write_console = nullptr;
decltype(&SetFilePointerEx) next_seek = nullptr;

// A call of count units on a handle that the plan p is for (on_it),
// counted into counter: failed, or made to move nothing, as the plan's
// next step says, or else made by call with as many units as it allows.
template <typename call_fn>
BOOL planned(bool on_it, plan& p, unsigned long& counter, DWORD count,
             DWORD* moved, call_fn call) {
  if (on_it && count > 0) {
    ++counter;
    if (!apply(p, count)) {
      return FALSE;
    }
    if (count == 0) {
      *moved = 0;
      return TRUE;
    }
  }
  return call(count);
}

BOOL WINAPI read_file(HANDLE file, void* bytes, DWORD count, DWORD* got,
                      OVERLAPPED* overlapped) {
  return planned(is_input(file), faults.reads, faults.calls.reads, count, got,
                 [&](DWORD most) {
                   return next_read_file(file, bytes, most, got, overlapped);
                 });
}

// A write of standard output within what is left of the file's size.
BOOL write_within(HANDLE file, const void* bytes, DWORD count, DWORD* put,
                  OVERLAPPED* overlapped) {
  if (!output_file.limited || !is(file, STD_OUTPUT_HANDLE)) {
    return next_write_file(file, bytes, count, put, overlapped);
  }
  if (count > 0 && output_file.left == 0) {
    SetLastError(ERROR_FILE_TOO_LARGE);
    return FALSE;
  }
  const BOOL done = next_write_file(
      file, bytes,
      static_cast<DWORD>(std::min<unsigned long long>(count, output_file.left)),
      put, overlapped);
  output_file.left -= done != 0 ? *put : 0;
  return done;
}

BOOL WINAPI write_file(HANDLE file, const void* bytes, DWORD count, DWORD* put,
                       OVERLAPPED* overlapped) {
  faults.calls.errors += is(file, STD_ERROR_HANDLE) ? 1U : 0U;
  return planned(is(file, STD_OUTPUT_HANDLE), faults.writes,
                 faults.calls.writes, count, put, [&](DWORD most) {
                   return write_within(file, bytes, most, put, overlapped);
                 });
}

// MinGW-w64 declares the control as LPVOID, as this does.
BOOL WINAPI read_console(HANDLE console, void* wide, DWORD count, DWORD* got,
                         void* control) {
  return planned(is_input(console), faults.reads, faults.calls.reads, count,
                 got, [&](DWORD most) {
                   return next_read_console(console, wide, most, got, control);
                 });
}

BOOL WINAPI write_console(HANDLE console, const void* wide, DWORD count,
                          DWORD* put, void* reserved) {
  if (count > 0 && IS_LOW_SURROGATE(static_cast<const wchar_t*>(wide)[0])) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  faults.calls.errors += is(console, STD_ERROR_HANDLE) ? 1U : 0U;
  return planned(is(console, STD_OUTPUT_HANDLE), faults.writes,
                 faults.calls.writes, count, put, [&](DWORD most) {
                   return next_write_console(console, wide, most, put,
                                             reserved);
                 });
}

BOOL WINAPI seek(HANDLE file, LARGE_INTEGER by, LARGE_INTEGER* at,
                 DWORD method) {
  DWORD unused = 1;
  if (is(file, STD_INPUT_HANDLE) && !apply(faults.seeks, unused)) {
    return FALSE;
  }
  return next_seek(file, by, at, method);
}

// The program's import of name from KERNEL32.dll, or nullptr.
void** import_of(const char* name) {
  auto* const base = reinterpret_cast<char*>(GetModuleHandleW(nullptr));
  const auto* const dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  const auto* const nt =
      reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* from = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(
           base + imports.VirtualAddress);
       from->Name != 0; ++from) {
    if (_stricmp(base + from->Name, "KERNEL32.dll") != 0) {
      continue;
    }
    auto* names =
        reinterpret_cast<IMAGE_THUNK_DATA*>(base + from->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + from->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
        continue;
      }
      const auto* by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(
          base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), name) ==
          0) {
        return reinterpret_cast<void**>(&slots->u1.Function);
      }
    }
  }
  return nullptr;
}

// Points the import at hook and keeps where it led in next; a program
// that does not import the call cannot be tested through it, and says so.
template <typename call_fn>
void stand_in(const char* name, call_fn hook, call_fn& next) {
  void** const slot = import_of(name);
  if (slot == nullptr) {
    std::fprintf(stderr, "inject_faults: the program imports no %s\n", name);
    std::exit(125);
  }
  DWORD was = 0;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &was);
  next = reinterpret_cast<call_fn>(*slot);
  *slot = reinterpret_cast<void*>(hook);
  VirtualProtect(slot, sizeof *slot, was, &was);
}

const bool standing_in = [] {
  stand_in("ReadFile", &read_file, next_read_file);
  stand_in("WriteFile", &write_file, next_write_file);
  stand_in("ReadConsoleW", &read_console, next_read_console);
  stand_in("WriteConsoleW", &write_console, next_write_console);
  stand_in("SetFilePointerEx", &seek, next_seek);
  return true;
}();

}  // namespace
