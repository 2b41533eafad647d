// At a Windows console the console edits its own lines (the arrow keys,
// Home and End, earlier lines on Up); the program's part is to show each
// prompt at the console where standard output goes elsewhere, a file or
// a pipe, which then still gets the prompts, as the operator would
// otherwise answer questions never seen.
#include <windows.h>

#include <cstring>

#include "descriptor.h"
#include "line_editor.h"

namespace {

HANDLE console_output = nullptr;
bool opened = false;

bool show_prompt(const char* prompt, std::size_t /*room*/) {
  DWORD put = 0;
  static_cast<void>(WriteConsoleA(console_output, prompt,
                                  static_cast<DWORD>(std::strlen(prompt)), &put,
                                  nullptr));
  return false;
}

const line_source console_prompts{read_bytes, show_prompt, nullptr};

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

int line_editor_error() {
  return 0;
}
