/*
 * Starts the program with inherited standard handles, made as the wiring asks, and gathers its
 * output, errors, exit code and input offset. Fault plans travel in this process's own
 * environment, set just before the start and cleared just after it. The handles in ends stay open
 * past the start where the program needs the other side of a pipe alive, while this process's
 * copies of the program's own output ends are closed, since the output pipes would otherwise never
 * end. Two threads feed the input and drain the errors beside the main one; both are joined before
 * the exit code is read.
 */
#include "child_win32.h"

#include <windows.h>
#include <winioctl.h>

#include <string>
#include <thread>

#include "child.h"
#include "inheritable_win32.h"

namespace {

// A handle of the test's own, closed when it goes.
class owned {
 public:
  owned() = default;
  explicit owned(HANDLE handle) : handle_(handle) {}
  // Not copied, so that one object alone closes a handle.
  owned(const owned&) = delete;
  owned& operator=(const owned&) = delete;
  ~owned() { close(); }
  HANDLE get() const { return handle_; }
  // Closes what was held, then gives the address for a call to fill or for an assignment through
  // it.
  HANDLE* put() {
    close();
    return &handle_;
  }
  void close() {
    // Both values mean no handle: CreateFileW fails with INVALID_HANDLE_VALUE, CreateEventW with
    // null.
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
      CloseHandle(handle_);
    }
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// A pipe whose one end the child inherits.
void make_pipe(owned& read_end, owned& write_end, bool child_reads) {
  CreatePipe(read_end.put(), write_end.put(), &inheritable, 0);
  // Both ends are made inheritable, so the test's own is taken back here. If the program inherited
  // the write end of its own input, that input would never end.
  SetHandleInformation(child_reads ? write_end.get() : read_end.get(),
                       HANDLE_FLAG_INHERIT, 0);
}

// A file of the test's own, gone once every handle of it is closed.
HANDLE scratch_file() {
  wchar_t folder[MAX_PATH];
  wchar_t name[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  GetTempFileNameW(folder, L"tc", 0, name);
  // GetTempFileNameW has already created the file to claim the name, so it is opened with
  // CREATE_ALWAYS and not CREATE_NEW.
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &inheritable, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                     nullptr);
}

void move_to(HANDLE file, long long offset) {
  LARGE_INTEGER at{};
  at.QuadPart = offset;
  SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
}

void put_all(HANDLE to, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    DWORD put = 0;
    if (WriteFile(to, text.data() + sent,
                  static_cast<DWORD>(text.size() - sent), &put, nullptr) == 0) {
      return;  // the program has stopped reading
    }
    sent += put;
  }
}

void take_all(HANDLE from, std::string& into) {
  char chunk[65536];
  DWORD got = 0;
  // A pipe whose writers are all gone makes the read fail, which ends the loop; so does a read
  // that gives nothing.
  while (ReadFile(from, chunk, sizeof chunk, &got, nullptr) != 0 && got > 0) {
    into.append(chunk, got);
  }
}

// The answers in a file, the program handed it where they start; a hole
// before them is left sparse.
HANDLE answers_in_a_file(const std::string& input, long long offset) {
  const HANDLE file = scratch_file();
  DWORD unused = 0;
  // Set before the pointer moves and the answers are written, so that the gap before them takes no
  // room on disk.
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused,
                  nullptr);
  move_to(file, offset);
  put_all(file, input);
  // The inherited handle shares this pointer, so the program starts reading here.
  move_to(file, offset);
  return file;
}

// The handles a wiring's ends need beyond the test's pipes, held until
// the program has ended.
struct ends {
  // The names are loose: file also holds a directory or an event, and client may be the write end
  // of a plain pipe.
  owned file, server, client, other, unread, unread_write;
};

// Both ends of a named pipe of the test's own, with buffers of size
// bytes, the client's inheritable: the client reads, or writes.
void named_pipe(owned& server, owned& client, DWORD client_mode,
                bool client_reads = true, DWORD size = 4096,
                DWORD type = PIPE_TYPE_BYTE) {
  wchar_t name[64];
  static unsigned made = 0;
  // Process id and counter keep names apart, within a run and between runs at the same time: the
  // third pipe of process 1234 ends in 1234_2.
  swprintf(name, 64, L"\\\\.\\pipe\\travel_consumers_%lu_%u",
           GetCurrentProcessId(), made++);
  *server.put() = CreateNamedPipeW(
      name, client_reads ? PIPE_ACCESS_OUTBOUND : PIPE_ACCESS_INBOUND, type, 1,
      size, size, 0, nullptr);
  *client.put() =
      CreateFileW(name,
                  client_reads ? GENERIC_READ | FILE_WRITE_ATTRIBUTES
                               : GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                  0, &inheritable, OPEN_EXISTING, 0, nullptr);
  // Setting the mode needs FILE_WRITE_ATTRIBUTES, which GENERIC_READ lacks, hence the extra right
  // above. It changes the client's end; the server's still blocks.
  SetNamedPipeHandleState(client.get(), &client_mode, nullptr, nullptr);
}

// A non-blocking pipe that nobody reads, filled until it takes nothing.
HANDLE full_nonblocking_pipe(ends& held) {
  named_pipe(held.unread, held.unread_write, PIPE_READMODE_BYTE | PIPE_NOWAIT,
             false, 1);
  const char filling[4096] = {};
  // Without room, a write to a PIPE_NOWAIT pipe succeeds with nothing put, so the count ends the
  // loop. Single bytes fill what is left after the large writes.
  for (const DWORD size : {DWORD{sizeof filling}, DWORD{1}}) {
    DWORD put = 0;
    while (WriteFile(held.unread_write.get(), filling, size, &put, nullptr) !=
               0 &&
           put > 0) {
    }
  }
  return held.unread_write.get();
}

// The handle returned still belongs to held or pipe_read, and the caller must not close it; null
// stands for no handle.
HANDLE input_handle(const wiring& where, const std::string& input, ends& held,
                    owned& pipe_read) {
  switch (where.in) {
    case source::pipe:
      return pipe_read.get();
    case source::file:
      *held.file.put() = answers_in_a_file(input, where.file_offset);
      return held.file.get();
    // A directory opens only with FILE_FLAG_BACKUP_SEMANTICS.
    case source::directory:
      *held.file.put() = CreateFileW(
          L".", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
      return held.file.get();
    case source::not_a_handle:
      // A handle, but of an event, which no read can take from.
      *held.file.put() = CreateEventW(&inheritable, TRUE, FALSE, nullptr);
      return held.file.get();
    case source::write_only:
      // Told that the child writes, make_pipe leaves the write end inheritable, and that end
      // becomes the standard input.
      make_pipe(held.other, held.client, false);
      return held.client.get();
    case source::empty_nonblocking_pipe:
      // The server's end stays open in held and is never written, so a read finds no data rather
      // than a broken pipe.
      named_pipe(held.server, held.client, PIPE_READMODE_BYTE | PIPE_NOWAIT);
      return held.client.get();
    case source::message_pipe:
      named_pipe(held.server, held.client, PIPE_READMODE_MESSAGE | PIPE_WAIT,
                 true, 4096, PIPE_TYPE_MESSAGE);
      return held.client.get();
    case source::disconnected_pipe:
      named_pipe(held.server, held.client, PIPE_READMODE_BYTE | PIPE_WAIT);
      // Comes after the client has connected, so the program gets a handle that is valid but whose
      // reads fail.
      DisconnectNamedPipe(held.server.get());
      return held.client.get();
    case source::closed:
      break;
  }
  return nullptr;
}

HANDLE output_handle(const wiring& where, owned& pipe_write, ends& held) {
  switch (where.out) {
    case sink::pipe:
      return pipe_write.get();
    case sink::unread_pipe:
      make_pipe(held.unread, held.unread_write, false);
      // With the reader gone before the program starts, its first write to the pipe fails.
      held.unread.close();
      return held.unread_write.get();
    case sink::read_only:
      make_pipe(held.unread, held.unread_write, true);
      return held.unread.get();
    case sink::full:
      // Wine's Z: is the root of the POSIX file system.
      *held.unread_write.put() =
          CreateFileW(L"Z:\\dev\\full", GENERIC_WRITE, FILE_SHARE_WRITE,
                      &inheritable, OPEN_EXISTING, 0, nullptr);
      return held.unread_write.get();
    case sink::full_nonblocking_pipe:
      return full_nonblocking_pipe(held);
    // An ordinary pipe: the limit comes from INJECT_FILE_SIZE in set_plans, which is why
    // program_for picks the twin for this sink.
    case sink::limited_file:
      return pipe_write.get();
    case sink::closed:
      break;
  }
  return nullptr;
}

}  // namespace

std::wstring widened(const std::string& text) {
  // UTF-16 never needs more units than UTF-8 has bytes, so this is room enough: an e with an acute
  // accent takes two bytes and one unit. The string is then cut to what was written.
  std::wstring wide(text.size(), L'\0');
  const int size = MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
      static_cast<int>(wide.size()));
  wide.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  return wide;
}

bool under_wine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") !=
         nullptr;
}

std::wstring beside_the_tests(const char* relative) {
  wchar_t self[MAX_PATH];
  const DWORD size = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, size);
  // Keeps the last separator: C:\t\tests.exe becomes C:\t\. With no separator, npos + 1 is 0 and
  // the whole name goes.
  path.erase(path.find_last_of(L"\\/") + 1);
  return path + widened(relative);
}

const bool lines_end_in_cr_lf = true;
const bool pipe_read_of_nothing_ends_input = false;
const bool byte_order_marks_taken = true;
const bool slash_question_mark_is_help = true;
const char* const no_data_told = "[EAGAIN]\n";

const int first_guarded_descriptor = 3;

const char* unsupported(const wiring& where) {
  if (where.out == sink::full && !under_wine()) {
    return "Windows has no device that is always full";
  }
  if (where.default_sigpipe) {
    return "Windows has no SIGPIPE";
  }
  if (where.write_plan.find("EAGAIN") != std::string::npos) {
    return "a Windows write does not fail for want of room: a full "
           "non-blocking pipe takes nothing (full_nonblocking_pipe)";
  }
  return nullptr;
}

const char* program_for(const wiring& where) {
  if (where.probe) {
    return PROBE_FROM_TESTS;
  }
  // A limited file needs the twin even though injects() does not count it.
  return where.injects() || where.out == sink::limited_file
             ? FAULTS_FROM_TESTS
             : TRAVEL_CONSUMERS_FROM_TESTS;
}

void set_plans(const wiring& where, const std::string& tally) {
  // A named string, as plans keeps references and a temporary would be gone before the loop. A
  // limit of 0 gives "0", which is not empty and so is still set.
  const std::string file_size =
      where.out == sink::limited_file ? std::to_string(where.limit) : "";
  const struct {
    const char* name;
    const std::string& value;
  } plans[] = {{"INJECT_READ", where.read_plan},
               {"INJECT_WRITE", where.write_plan},
               {"INJECT_SEEK", where.seek_plan},
               {"INJECT_FILE_SIZE", file_size},
               {"INJECT_TALLY", tally}};
  for (const auto& plan : plans) {
    // Null removes the variable, so a plan from an earlier run cannot linger.
    SetEnvironmentVariableA(plan.name,
                            plan.value.empty() ? nullptr : plan.value.c_str());
  }
}

std::string tally_file() {
  char folder[MAX_PATH];
  char name[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  GetTempFileNameA(folder, "tc", 0, name);
  return name;
}

outcome run_program(const std::string& input, const wiring& where) {
  outcome result{"", "", -1, -1};
  owned in_read, in_write, out_read, out_write, err_read, err_write;
  ends held;
  make_pipe(in_read, in_write, true);
  make_pipe(out_read, out_write, false);
  make_pipe(err_read, err_write, false);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  // Without this flag the three handles below are ignored.
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = input_handle(where, input, held, in_read);
  start.hStdOutput = output_handle(where, out_write, held);
  start.hStdError = err_write.get();
  const std::string tally = where.count_calls ? tally_file() : std::string();
  // Must come before CreateProcessW, whose null environment argument gives the child a copy of
  // this process's.
  set_plans(where, tally);
  std::wstring command = L"\"" + beside_the_tests(program_for(where)) + L"\"";
  for (const std::string& argument : where.arguments) {
    command += L" \"" + widened(argument) + L"\"";
  }
  PROCESS_INFORMATION child{};
  const bool started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                     nullptr, nullptr, &start, &child) != 0;
  // Default wiring and no tally remove all five variables, whether or not the start succeeded.
  set_plans({}, "");
  if (!started) {
    result.err = "CreateProcess failed: " + std::to_string(GetLastError());
    return result;
  }
  // The program has its own copies by now. Kept open here, out_write and err_write would leave
  // both drains waiting after it has ended.
  in_read.close();
  out_write.close();
  err_write.close();
  held.unread_write.close();
  if (where.in == source::message_pipe) {
    held.client.close();  // so that a write to it ends with the program
  }
  // Windows pipes cannot be polled: a thread each feeds the input and
  // drains the errors while this one drains the output.  A message
  // pipe's answers go in one write, one message.
  std::thread feeder([&] {
    // For every other source the thread just closes in_write.
    if (where.in == source::pipe) {
      put_all(in_write.get(), input);
    } else if (where.in == source::message_pipe) {
      DWORD put = 0;
      WriteFile(held.server.get(), input.data(),
                static_cast<DWORD>(input.size()), &put, nullptr);
      FlushFileBuffers(held.server.get());  // until the program has read it
      held.server.close();
    }
    in_write.close();
  });
  // Fills result.err while this thread fills result.out, so they need no lock; result.err is
  // complete after the join.
  std::thread errors([&] { take_all(err_read.get(), result.err); });
  take_all(out_read.get(), result.out);
  feeder.join();
  errors.join();
  // The outputs may end before the process does, and until then its exit code reads as
  // STILL_ACTIVE.
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  result.status = static_cast<int>(status);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  if (where.in == source::file) {
    LARGE_INTEGER at{};
    LARGE_INTEGER none{};
    // A move by nothing tells the pointer, which the program's handle shares: started at 100 and
    // left at 103, it gives an offset of 3.
    SetFilePointerEx(held.file.get(), none, &at, FILE_CURRENT);
    result.offset = at.QuadPart - where.file_offset;
  }
  if (where.count_calls) {
    read_tally(tally, result);
  }
  return result;
}
