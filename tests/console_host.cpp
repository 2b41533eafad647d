// Starts a command with the console this runs on as its standard input,
// output and error, waits for it and ends with its exit status.  A process
// started on a pseudo console gets that console as its standard handles
// on Windows, but not under Wine when its parent's are pipes, as the
// tests' are; this step between makes both alike.  Its options set the
// console up as another parent might have:
//
//   console_host [option ...] "command line"
//
//   --input FILE     the command's standard input comes from FILE
//   --output FILE    the command's standard output goes to FILE
//   --write-only     its standard output is the console opened for
//                    writing only, as > CON gives it
//   --screen-input   its standard input is the console's screen buffer,
//                    a console handle that no read can take from
//   --raw-input      the console's input is left without line input,
//                    echo and processed input, and must be so again
//                    when the command has ended (else the status is 99)
//   --raw-output     the console's output is left without processed
//                    output and wrap at the end of a line, and must be
//                    so again when the command has ended (else 98)
//   --screen FILE    once the command has ended, the rows of the
//                    console's screen before its cursor are written to
//                    FILE (UTF-8, blanks at their ends left out)
//   --type FILE      the lines of FILE (UTF-8) are typed into the
//                    console as key presses, each followed by Enter
//   --interrupt NAME once the event of that name is set, Ctrl-C is
//                    sent to every process on the console
//   --break          Ctrl-Break is sent there instead
//   --leave          once the command has started, this leaves the
//                    console, as Explorer leaves the one a program it
//                    starts is given: the command is alone on it
//
// Once the command has ended, the console's title is set to ended_title
// (child_win32.h), which a pseudo console draws after everything the
// command wrote: the test then knows it has read all of it.  With
// --leave it cannot.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "child_win32.h"
#include "inheritable_win32.h"

namespace {

HANDLE open_console(const wchar_t* name, DWORD access) {
  return CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inheritable, OPEN_EXISTING, 0, nullptr);
}

void press(HANDLE input, wchar_t c, WORD key) {
  INPUT_RECORD events[2]{};
  for (int i = 0; i < 2; ++i) {
    events[i].EventType = KEY_EVENT;
    events[i].Event.KeyEvent.bKeyDown = i == 0;
    events[i].Event.KeyEvent.wRepeatCount = 1;
    events[i].Event.KeyEvent.wVirtualKeyCode = key;
    events[i].Event.KeyEvent.uChar.UnicodeChar = c;
  }
  DWORD written = 0;
  WriteConsoleInputW(input, events, 2, &written);
}

// Each UTF-16 unit of the file's text is a key press of its own, as a
// surrogate pair arrives from an input method; a line end is Enter.
void type_file(HANDLE input, const wchar_t* path) {
  const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  char bytes[8192];
  DWORD got = 0;
  ReadFile(file, bytes, sizeof bytes, &got, nullptr);
  CloseHandle(file);
  wchar_t wide[8192];
  const int count =
      MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(got), wide, 8192);
  for (int i = 0; i < count; ++i) {
    if (wide[i] == L'\n') {
      press(input, L'\r', VK_RETURN);
    } else {
      press(input, wide[i], 0);
    }
  }
}

// What the screen shows, row by row, into a file: the console's own
// cells, which tell a line started from an LF drawn as a character.
void save_screen(HANDLE screen, const wchar_t* path) {
  CONSOLE_SCREEN_BUFFER_INFO about{};
  GetConsoleScreenBufferInfo(screen, &about);
  const HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, 0, nullptr);
  const COORD cursor = about.dwCursorPosition;
  for (SHORT row = 0; row < cursor.Y || (row == cursor.Y && cursor.X > 0);
       ++row) {
    wchar_t cells[1024];
    DWORD got = 0;
    const DWORD width = std::min<DWORD>(static_cast<DWORD>(about.dwSize.X),
                                        sizeof cells / sizeof *cells);
    ReadConsoleOutputCharacterW(screen, cells, width, COORD{0, row}, &got);
    while (got > 0 && cells[got - 1] == L' ') {
      --got;
    }
    char line[4096];
    int size = WideCharToMultiByte(CP_UTF8, 0, cells, static_cast<int>(got),
                                   line, sizeof line - 1, nullptr, nullptr);
    line[size++] = '\n';
    DWORD put = 0;
    WriteFile(file, line, static_cast<DWORD>(size), &put, nullptr);
  }
  CloseHandle(file);
}

// The console's mode without the given flags, set so.
DWORD set_without(HANDLE console, DWORD flags) {
  DWORD mode = 0;
  GetConsoleMode(console, &mode);
  SetConsoleMode(console, mode & ~flags);
  return mode & ~flags;
}

bool is_in_mode(HANDLE console, DWORD mode) {
  DWORD now = 0;
  return GetConsoleMode(console, &now) != 0 && now == mode;
}

// Ctrl-C reaches every process on the console; this one outlives it to
// hand on the status the command ended with.
BOOL WINAPI outlive(DWORD /*event*/) {
  return TRUE;
}

HANDLE interrupt = nullptr;
DWORD interrupting = CTRL_C_EVENT;

DWORD WINAPI interrupt_when_set(void* /*unused*/) {
  WaitForSingleObject(interrupt, INFINITE);
  GenerateConsoleCtrlEvent(interrupting, 0);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const wchar_t* input_file = nullptr;
  const wchar_t* output = nullptr;
  const wchar_t* typed = nullptr;
  const wchar_t* screen_file = nullptr;
  bool write_only = false;
  bool screen_input = false;
  bool raw_input = false;
  bool raw_output = false;
  bool leave = false;
  int arg = 1;
  for (; arg < argc - 1; ++arg) {
    const std::wstring option = argv[arg];
    if (option == L"--input") {
      input_file = argv[++arg];
    } else if (option == L"--output") {
      output = argv[++arg];
    } else if (option == L"--screen") {
      screen_file = argv[++arg];
    } else if (option == L"--type") {
      typed = argv[++arg];
    } else if (option == L"--break") {
      interrupting = CTRL_BREAK_EVENT;
    } else if (option == L"--interrupt") {
      interrupt = OpenEventW(SYNCHRONIZE, FALSE, argv[++arg]);
    } else if (option == L"--write-only") {
      write_only = true;
    } else if (option == L"--screen-input") {
      screen_input = true;
    } else if (option == L"--raw-input") {
      raw_input = true;
    } else if (option == L"--raw-output") {
      raw_output = true;
    } else if (option == L"--leave") {
      leave = true;
    } else {
      // A misspelt option would test a default console unseen.
      std::fwprintf(stderr, L"console_host: no option %ls\n", argv[arg]);
      return 2;
    }
  }
  if (arg != argc - 1) {
    std::fwprintf(stderr,
                  L"console_host: usage: [option ...] \"command line\"\n");
    return 2;
  }
  SetConsoleCtrlHandler(outlive, TRUE);
  const HANDLE input = open_console(L"CONIN$", GENERIC_READ | GENERIC_WRITE);
  const HANDLE screen = open_console(L"CONOUT$", GENERIC_READ | GENERIC_WRITE);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = input_file != nullptr
                        ? CreateFileW(input_file, GENERIC_READ, FILE_SHARE_READ,
                                      &inheritable, OPEN_EXISTING, 0, nullptr)
                    : screen_input ? screen
                                   : input;
  start.hStdOutput = write_only ? open_console(L"CONOUT$", GENERIC_WRITE)
                     : output
                         ? CreateFileW(output, GENERIC_WRITE, FILE_SHARE_READ,
                                       &inheritable, CREATE_ALWAYS, 0, nullptr)
                         : screen;
  // A handle of its own, as a shell's 2> would give: so a layer beneath
  // the command can tell its errors from its output.
  start.hStdError = open_console(L"CONOUT$", GENERIC_READ | GENERIC_WRITE);
  const DWORD raw =
      raw_input ? set_without(input, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                         ENABLE_PROCESSED_INPUT)
                : 0;
  const DWORD raw_screen =
      raw_output ? set_without(screen, ENABLE_PROCESSED_OUTPUT |
                                           ENABLE_WRAP_AT_EOL_OUTPUT)
                 : 0;
  if (typed != nullptr) {
    type_file(input, typed);
  }
  PROCESS_INFORMATION child{};
  if (CreateProcessW(nullptr, argv[arg], nullptr, nullptr, TRUE, 0, nullptr,
                     nullptr, &start, &child) == 0) {
    return 127;
  }
  if (leave) {
    FreeConsole();
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    return static_cast<int>(status);
  }
  if (interrupt != nullptr) {
    CloseHandle(
        CreateThread(nullptr, 0, interrupt_when_set, nullptr, 0, nullptr));
  }
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  if (screen_file != nullptr) {
    save_screen(screen, screen_file);
  }
  SetConsoleTitleA(ended_title);
  if (raw_input && !is_in_mode(input, raw)) {
    return 99;
  }
  if (raw_output && !is_in_mode(screen, raw_screen)) {
    return 98;
  }
  return static_cast<int>(status);
}
