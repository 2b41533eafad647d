// At a Windows console the console edits its own lines (the arrow keys,
// Home and End, earlier lines on Up); the program's part is to show each
// prompt, and the banner before each customer's, at the console where
// standard output goes elsewhere, a file or a pipe, which then still
// gets them, as the operator would otherwise answer questions never seen;
// and to keep a window of the run's own open until the operator has seen
// the records.
#include <windows.h>

#include <cstring>

#include "descriptor.h"
#include "line_editor.h"

namespace {

HANDLE console_output = nullptr;
bool opened = false;

void show_at_console(void* /*context*/, const char* text, std::size_t size) {
  DWORD put = 0;
  static_cast<void>(WriteConsoleA(console_output, text,
                                  static_cast<DWORD>(size), &put, nullptr));
}

bool show_prompt(void* context, const char* prompt, std::size_t /*room*/) {
  show_at_console(context, prompt, std::strlen(prompt));
  return false;
}

std::ptrdiff_t read_lines(void* /*context*/, int fd, char* bytes,
                          std::size_t most, int& error) {
  return read_bytes(fd, bytes, most, error);
}

const line_source console_prompts{nullptr, read_lines, show_prompt, nullptr,
                                  show_at_console};

}  // namespace

// The console's output is standard error's where that is the console,
// else the console itself.
const line_source* start_line_editor() {
  if (!is_terminal(standard_input_fd) || is_terminal(standard_output_fd)) {
    return nullptr;
  }
  opened = !is_terminal(standard_error_fd);
  console_output = opened
                       ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr)
                       : GetStdHandle(STD_ERROR_HANDLE);
  if (console_output == INVALID_HANDLE_VALUE || console_output == nullptr) {
    opened = false;
    return nullptr;
  }
  return &console_prompts;
}

void finish_line_editor() {
  if (opened) {
    CloseHandle(console_output);
    opened = false;
  }
  console_output = nullptr;
}

// GetConsoleProcessList counts this process with any other on the
// console, a shell or a script that started it among them.
void keep_window_open() {
  DWORD processes[2]{};
  if (!is_terminal(standard_input_fd) || !is_terminal(standard_output_fd) ||
      !is_terminal(standard_error_fd) ||
      GetConsoleProcessList(processes, 2) != 1) {
    return;
  }
  static const char closing[] = "\nPress Enter to close this window.";
  int error = 0;
  if (write_bytes(standard_output_fd, closing, sizeof closing - 1, error) < 0) {
    return;
  }
  char line[256];
  for (std::ptrdiff_t got = 0;
       (got = read_bytes(standard_input_fd, line, sizeof line, error)) > 0;) {
    if (std::memchr(line, '\n', static_cast<std::size_t>(got)) != nullptr) {
      return;
    }
  }
}

int line_editor_error() {
  return 0;
}
