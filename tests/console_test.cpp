// An operator at a Windows console, through a pseudo console: typed text
// arrives as UTF-8 whatever the console's code page, Enter ends an answer
// and is not part of it, Ctrl-Z then Enter at the start of an answer is
// the end of input, and the records show the same characters.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child.h"
#include "child_win32.h"
#include "named_case.h"
#include "transcript.h"

namespace {

// The text a console's output shows, line by line, without the terminal
// controls it is drawn with: a cursor moved right stands for blanks, and
// blanks at the end of a line are not drawn at all.
std::string as_text(const std::string& drawn) {
  std::string text;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i] == '\x1b' && i + 1 < drawn.size() && drawn[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < drawn.size() && (drawn[end] < 0x40 || drawn[end] > 0x7e)) {
        ++end;
      }
      if (end < drawn.size() && drawn[end] == 'C') {
        const int count = std::atoi(drawn.substr(i + 2, end - i - 2).c_str());
        text.append(count > 0 ? static_cast<std::size_t>(count) : 1, ' ');
      }
      i = end;
    } else if (drawn[i] == '\x1b' && i + 1 < drawn.size() &&
               drawn[i + 1] == ']') {
      i = drawn.find('\a', i);  // a window title, up to its bell
      if (i == std::string::npos) {
        break;
      }
    } else if (drawn[i] != '\r') {
      text += drawn[i];
    }
  }
  std::istringstream lines(text);
  std::string shown;
  for (std::string line; std::getline(lines, line);) {
    shown += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return shown;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

std::wstring scratch_name() {
  wchar_t folder[MAX_PATH];
  wchar_t name[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  GetTempFileNameW(folder, L"tc", 0, name);
  return name;
}

std::string contents(const std::wstring& path) {
  std::string text;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0 && got > 0) {
    text.append(chunk, got);
  }
  CloseHandle(file);
  return text;
}

std::wstring in_quotes(const std::wstring& text) {
  return L"\"" + text + L"\"";
}

// The program on a pseudo console of its own, wide enough that no line
// of it wraps, started by console_host with the given options; its twin
// with the fault layer where the wiring's plans ask for faults.  Where
// asked, console_host saves the console's rows into a file of the
// session's own once the program has ended (screen()).
enum class with_screen : bool { no, yes };

class console_session {
 public:
  explicit console_session(const std::wstring& host_options,
                           const wiring& where = {},
                           with_screen saved = with_screen::no)
      : host_options_(host_options),
        where_(where),
        screen_file_(saved == with_screen::yes ? scratch_name() : L"") {
    if (!screen_file_.empty()) {
      host_options_ += L" --screen " + in_quotes(screen_file_);
    }
    HANDLE input_read = nullptr;
    HANDLE output_write = nullptr;
    CreatePipe(&input_read, &input_, nullptr, 0);
    CreatePipe(&output_, &output_write, nullptr, 0);
    started_ = SUCCEEDED(CreatePseudoConsole(COORD{600, 80}, input_read,
                                             output_write, 0, &console_));
    CloseHandle(input_read);
    CloseHandle(output_write);
    reader_ = std::thread([this] { read_all(); });
    if (started_) {
      started_ = start();
    }
  }

  console_session(const console_session&) = delete;
  console_session& operator=(const console_session&) = delete;

  ~console_session() {
    if (child_.hProcess != nullptr) {
      TerminateProcess(child_.hProcess, 1);
      CloseHandle(child_.hProcess);
      CloseHandle(child_.hThread);
    }
    close_console();
    done_ = true;
    reader_.join();
    CloseHandle(input_);
    CloseHandle(output_);
    if (!screen_file_.empty()) {
      DeleteFileW(screen_file_.c_str());
    }
  }

  bool started() const { return started_; }

  // Waits until the console has drawn the given number of prompts, or
  // gives up once it has drawn nothing for a while.
  bool wait_for_prompts(std::size_t count) {
    std::unique_lock<std::mutex> hold(lock_);
    return drawing_.wait_for(hold, std::chrono::seconds(20), [this, count] {
      return count_of(as_text(drawn_), "Enter ") >= count;
    });
  }

  // Types keys, as UTF-8, and Enter.
  void type(const std::string& keys) { press(keys + "\r"); }

  // Types keys, as UTF-8.
  void press(const std::string& line) {
    DWORD put = 0;
    WriteFile(input_, line.data(), static_cast<DWORD>(line.size()), &put,
              nullptr);
  }

  // Waits for the program to end; its exit status.
  int finish() {
    DWORD status = 0;
    if (!ended(status)) {
      return -1;
    }
    // What the console still has to draw, before its title is drawn.
    {
      std::unique_lock<std::mutex> hold(lock_);
      const std::string ended = std::string("\x1b]0;") + ended_title;
      if (!drawing_.wait_for(hold, std::chrono::seconds(20), [this, &ended] {
            return drawn_.find(ended) != std::string::npos;
          })) {
        ADD_FAILURE() << "the console never drew its title at the end";
      }
    }
    close_console();
    return static_cast<int>(status);
  }

  // Waits until the console has drawn text, or gives up once it has
  // drawn nothing for a while.
  bool wait_for(const std::string& text) {
    std::unique_lock<std::mutex> hold(lock_);
    return drawing_.wait_for(hold, std::chrono::seconds(20), [this, &text] {
      return as_text(drawn_).find(text) != std::string::npos;
    });
  }

  bool running() const {
    return WaitForSingleObject(child_.hProcess, 0) == WAIT_TIMEOUT;
  }

  // Waits for a program that the host left alone on the console to end,
  // which nothing then draws after: its exit status.
  int finish_alone() {
    DWORD status = 0;
    if (!ended(status)) {
      return -1;
    }
    close_console();
    return static_cast<int>(status);
  }

  std::string text() {
    const std::lock_guard<std::mutex> hold(lock_);
    return as_text(drawn_);
  }

  // The console's rows before its cursor, once the program has ended.
  std::string screen() const { return contents(screen_file_); }

 private:
  // Waits for the host to end, with the program's status, and lets go
  // of it; false where it has not ended in 20 seconds.
  bool ended(DWORD& status) {
    if (WaitForSingleObject(child_.hProcess, 20000) != WAIT_OBJECT_0) {
      return false;
    }
    GetExitCodeProcess(child_.hProcess, &status);
    CloseHandle(child_.hProcess);
    CloseHandle(child_.hThread);
    child_ = {};
    return true;
  }

  bool start() {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> space(size);
    auto* attributes =
        reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(space.data());
    InitializeProcThreadAttributeList(attributes, 1, 0, &size);
    UpdateProcThreadAttribute(attributes, 0,
                              PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE, console_,
                              sizeof console_, nullptr, nullptr);
    STARTUPINFOEXW start{};
    start.StartupInfo.cb = sizeof start;
    start.lpAttributeList = attributes;
    // The host takes the command line as one argument: the program's
    // path quoted within it, then the program's arguments.
    std::wstring line =
        L"\\\"" + beside_the_tests(program_for(where_)) + L"\\\"";
    for (const std::string& argument : where_.arguments) {
      line += L" " + widened(argument);
    }
    std::wstring command = L"\"" + beside_the_tests(CONSOLE_HOST_FROM_TESTS) +
                           L"\" " + host_options_ + L" \"" + line + L"\"";
    set_plans(where_, "");
    const bool made =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                       EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                       &start.StartupInfo, &child_) != 0;
    set_plans({}, "");
    DeleteProcThreadAttributeList(attributes);
    return made;
  }

  // Reads only what the pipe holds, until the session is done with it: a
  // process that Wine starts for the first console of its server (its
  // desktop) can hold the pipe's other end open long after the console
  // is gone, and a read would wait for it for good.
  void read_all() {
    char chunk[4096];
    for (DWORD ready = 0;
         PeekNamedPipe(output_, nullptr, 0, nullptr, &ready, nullptr) != 0;) {
      DWORD got = 0;
      if (ready == 0) {
        if (done_) {
          return;
        }
        Sleep(10);
      } else if (ReadFile(output_, chunk, sizeof chunk, &got, nullptr) != 0) {
        const std::lock_guard<std::mutex> hold(lock_);
        drawn_.append(chunk, got);
        drawing_.notify_all();
      }
    }
  }

  void close_console() {
    if (console_ != nullptr) {
      ClosePseudoConsole(console_);
      console_ = nullptr;
    }
  }

  std::wstring host_options_;
  wiring where_;
  std::wstring screen_file_;
  HANDLE input_ = nullptr;
  HANDLE output_ = nullptr;
  HPCON console_ = nullptr;
  PROCESS_INFORMATION child_{};
  bool started_ = false;
  std::atomic<bool> done_{false};
  std::thread reader_;
  std::mutex lock_;
  std::condition_variable drawing_;
  std::string drawn_;
};

// The end of what a console shows, where the records or a message are.
void expect_ending(const std::string& shown, const std::string& end) {
  ASSERT_GE(shown.size(), end.size()) << shown;
  EXPECT_EQ(shown.substr(shown.size() - end.size()), end) << shown;
}

// The shown records as the console draws them.
std::string drawn_records(const record& air, const record& car) {
  return as_text(display(air, car));
}

struct console_case {
  const char* what;
  std::vector<std::string> typed;  // a line for each question answered
  record air;
  record car;
  // Standard output into a file, to be compared byte for byte: a CR of
  // the Enter key kept in an answer would show there, and any byte that
  // is not the UTF-8 typed.
  bool output_to_a_file;
  // Typed by console_host, as key presses that it writes into the
  // console's input before the program starts, rather than through the
  // pseudo console: so a character beyond the basic plane arrives as the
  // surrogate pair an input method gives.
  bool typed_as_key_presses;
  // How else console_host sets the console up (see console_host.cpp).
  const wchar_t* host_options;
  // Faults in the program's console reads (see inject_faults_win32.cpp).
  std::string read_plan{};
  SHOWN_BY_WHAT(console_case)
};

std::vector<std::string> lines_of(const record& air, const record& car) {
  std::vector<std::string> lines;
  for (const record* r : {&air, &car}) {
    for (std::string record::*field : in_order) {
      lines.push_back(r->*field);
    }
  }
  return lines;
}

const record accented = with(with(ann, &record::name, "Ann L\u00e9e"),
                             &record::city, "Z\u00fcrich");
const record beyond_the_bmp = with(ann, &record::name, "Ann \U0001f600");
const std::string ctrl_z = "\x1a";

const console_case sessions[] = {
    {"typed_text_arrives_as_utf8", lines_of(accented, bob), accented, bob,
     false, false, L""},
    {"cut_in_bytes_never_inside_a_character",
     lines_of(with(ann, &record::city, "Z\u00fcrich-Altstetten-Ost"), bob),
     with(ann, &record::city, "Z\u00fcrich-Altstetten"), bob, false, false,
     L""},
    {"ctrl_z_at_a_text_question",
     {ann.name, ann.street, ctrl_z},
     {ann.name, ann.street, "", "", "", "", "0"},
     nobody,
     false,
     false,
     L""},
    {"ctrl_z_at_the_air_mileage",
     {ann.name, ann.street, ann.city, ann.state, ann.zip, ann.type, ctrl_z},
     with(ann, &record::mileage, "0"),
     nobody,
     false,
     false,
     L""},
    {"character_beyond_the_basic_plane", lines_of(beyond_the_bmp, bob),
     beyond_the_bmp, bob, false, true, L""},
    {"typed_text_into_a_file_as_utf8_without_the_enter_key",
     lines_of(accented, bob), accented, bob, true, false, L""},
    {"ctrl_z_with_the_output_in_a_file",
     {ann.name, ctrl_z},
     {ann.name, "", "", "", "", "", "0"},
     nobody,
     true,
     false,
     L""},
    {"beyond_the_basic_plane_into_a_file", lines_of(beyond_the_bmp, bob),
     beyond_the_bmp, bob, true, true, L""},
    // Consoles that another parent set up.
    {"console_open_for_writing_only", lines_of(accented, bob), accented, bob,
     false, false, L"--write-only"},
    {"console_left_without_line_input", lines_of(accented, bob), accented, bob,
     false, false, L"--raw-input"},
    {"console_left_without_processed_output", lines_of(accented, bob), accented,
     bob, false, false, L"--raw-output"},
    // The first half of a pair ends a read, and the read after it is
    // broken off, as Ctrl-C does where it is ignored: the pair is whole.
    {"pair_held_over_a_broken_off_read", lines_of(beyond_the_bmp, bob),
     beyond_the_bmp, bob, true, true, L"", "5,EINTR"},
};

// The lines as a file for console_host to type.
std::wstring typing_file(const std::vector<std::string>& lines) {
  const std::wstring name = scratch_name();
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, 0, nullptr);
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  DWORD put = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &put, nullptr);
  CloseHandle(file);
  return name;
}

class operator_at_a_console : public testing::TestWithParam<console_case> {};

TEST_P(operator_at_a_console, sees_the_records_as_typed) {
  const console_case& c = GetParam();
  if (c.typed_as_key_presses && !c.output_to_a_file && under_wine()) {
    GTEST_SKIP() << "Wine's pseudo console draws a character beyond the "
                    "basic plane as two unknown ones; the row with the "
                    "output in a file shows the program's bytes";
  }
  const std::wstring file = c.output_to_a_file ? scratch_name() : L"";
  const std::wstring keys = c.typed_as_key_presses ? typing_file(c.typed) : L"";
  std::wstring options = c.host_options;
  options += file.empty() ? L"" : L" --output " + in_quotes(file);
  options += keys.empty() ? L"" : L" --type " + in_quotes(keys);
  wiring where;
  where.read_plan = c.read_plan;
  console_session session(options, where);
  ASSERT_TRUE(session.started()) << "no pseudo console";
  for (std::size_t i = 0; keys.empty() && i < c.typed.size(); ++i) {
    // With the output elsewhere the answers are typed ahead, which the
    // console keeps until they are read.
    if (file.empty()) {
      ASSERT_TRUE(session.wait_for_prompts(i + 1)) << session.text();
    }
    session.type(c.typed[i]);
  }
  EXPECT_EQ(session.finish(), 0) << session.text();
  DeleteFileW(keys.c_str());
  if (!file.empty()) {
    EXPECT_EQ(contents(file), transcript(c.air, c.car)) << session.text();
    // The operator still sees each question asked at the console, up to
    // the end of the input.
    EXPECT_EQ(count_of(session.text(), "Enter "),
              std::min<std::size_t>(c.typed.size(), 14))
        << session.text();
    DeleteFileW(file.c_str());
    return;
  }
  const std::string shown = session.text();
  expect_ending(shown, drawn_records(c.air, c.car));
  EXPECT_EQ(count_of(shown, "Enter "), 14U) << shown;
  // Each answer is shown as it is typed, after its prompt, whatever echo
  // the parent left.
  for (std::size_t i = 0; keys.empty() && i < c.typed.size(); ++i) {
    const std::size_t airline = std::size(airline_prompts);
    const char* prompt =
        i < airline ? airline_prompts[i] : rental_prompts[i - airline];
    if (c.typed[i] != ctrl_z) {
      EXPECT_EQ(count_of(shown, prompt + c.typed[i] + "\n"), 1U) << shown;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(keys, operator_at_a_console,
                         testing::ValuesIn(sessions),
                         [](const auto& p) { return p.param.what; });

// The fault layer at a console: each step on the console's own read and
// write changes what a probe that handles nothing does (the rows of a
// pipe and a file are fault_layer_test.cpp's).
struct console_bite_case {
  const char* what;
  const char* call;
  std::string plan;
  std::string told;  // the probe's screen, without the line typed
  SHOWN_BY_WHAT(console_bite_case)
};

const console_bite_case console_bites[] = {
    {"read_goes_through", "read", "-", "[8]\n[8]\n"},
    {"read_short", "read", "3", "[3]\n[8]\n"},
    {"read_of_nothing", "read", "0", "[0]\n[8]\n"},
    {"read_broken_off", "read", "EINTR", "[EINTR]\n[8]\n"},
    {"read_fails", "read", "EIO", "[EIO]\n[8]\n"},
    {"read_ended_as_ctrl_c_ends_it", "read", "aborted", "[0 aborted]\n[8]\n"},
    {"write_goes_through", "write", "-", "abcdefgh[8]\nabcdefgh[8]\n"},
    {"write_short", "write", "3", "abc[3]\nabcdefgh[8]\n"},
    {"write_of_nothing", "write", "0", "[0]\nabcdefgh[8]\n"},
    {"write_fails", "write", "EIO", "[EIO]\nabcdefgh[8]\n"},
};

class fault_layer_at_a_console
    : public testing::TestWithParam<console_bite_case> {};

TEST_P(fault_layer_at_a_console, step_changes_what_the_call_does) {
  const console_bite_case& c = GetParam();
  const std::string line = "abcdefghijklmnop";
  const std::wstring keys = typing_file({line});
  wiring where;
  where.probe = true;
  where.arguments = {c.call};
  (std::string(c.call) == "read" ? where.read_plan : where.write_plan) = c.plan;
  console_session session(L"--type " + in_quotes(keys), where,
                          with_screen::yes);
  ASSERT_TRUE(session.started()) << "no pseudo console";
  EXPECT_EQ(session.finish(), 0) << session.text();
  std::istringstream rows(session.screen());
  DeleteFileW(keys.c_str());
  std::string told;
  for (std::string row; std::getline(rows, row);) {
    told += row == line ? "" : row + "\n";
  }
  EXPECT_EQ(told, c.told);
}

INSTANTIATE_TEST_SUITE_P(plans, fault_layer_at_a_console,
                         testing::ValuesIn(console_bites),
                         [](const auto& p) { return p.param.what; });

// Ctrl-C, and Ctrl-Break, end the run, as Windows ends an interrupted
// process: no prompt after it, no record, and the console given back as
// the parent left it (console_host's status is its own where it is not).
// console_host sends it to the console's processes once the program waits
// for an answer.
struct interrupt_case {
  const char* what;
  const wchar_t* host_options;
  // Faults in the program's console reads: Ctrl-C's own shape of a read
  // it ends, which Wine's console does not give.  Without one, a name is
  // typed first and Ctrl-C comes at the second question.
  std::string read_plan;
  SHOWN_BY_WHAT(interrupt_case)
};

const interrupt_case interrupts[] = {
    {"pressed_at_the_second_question", L"", ""},
    {"ctrl_break_at_the_second_question", L"--break", ""},
    {"with_the_parents_modes_given_back", L"--raw-input --raw-output", ""},
    // The read ends with nothing and ERROR_OPERATION_ABORTED before the
    // handler has run: no end of input, and nothing more is written.
    {"ending_the_read_it_came_to", L"", "aborted"},
    {"ending_the_read_with_the_parents_modes_given_back",
     L"--raw-input --raw-output", "aborted"},
};

class interrupted_at_a_console : public testing::TestWithParam<interrupt_case> {
};

TEST_P(interrupted_at_a_console, ends_the_run_at_ctrl_c) {
  const interrupt_case& c = GetParam();
  if (under_wine() && std::wstring(c.host_options).find(L"--break") == 0) {
    GTEST_SKIP() << "Wine's console sends no Ctrl-Break to its processes";
  }
  const std::wstring name =
      L"travel_consumers_interrupt_" + std::to_wstring(GetCurrentProcessId());
  const HANDLE interrupt = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
  // The twin, whose fault layer tells each read as it begins.
  const std::wstring begun = name + L"_reads";
  const HANDLE reads_begun = CreateSemaphoreW(nullptr, 0, 16, begun.c_str());
  wiring where;
  where.read_plan = c.read_plan.empty() ? "-" : c.read_plan;
  SetEnvironmentVariableW(L"INJECT_READS_BEGUN", begun.c_str());
  console_session session(
      std::wstring(c.host_options) + L" --interrupt " + name, where);
  SetEnvironmentVariableW(L"INJECT_READS_BEGUN", nullptr);
  ASSERT_TRUE(session.started()) << "no pseudo console";
  ASSERT_TRUE(session.wait_for_prompts(1)) << session.text();
  const bool name_typed = c.read_plan.empty();
  const std::size_t asked = name_typed ? 2 : 1;
  if (name_typed) {
    session.type(ann.name);
    ASSERT_TRUE(session.wait_for_prompts(2)) << session.text();
  }
  // Ctrl-C comes once the program is at the read of its last question.
  for (std::size_t read = 0; read < asked; ++read) {
    ASSERT_EQ(WaitForSingleObject(reads_begun, 20000), WAIT_OBJECT_0);
  }
  SetEvent(interrupt);
  EXPECT_EQ(static_cast<DWORD>(session.finish()), STATUS_CONTROL_C_EXIT)
      << session.text();
  CloseHandle(interrupt);
  CloseHandle(reads_begun);
  const std::string shown = session.text();
  EXPECT_EQ(count_of(shown, "Enter "), asked) << shown;
  EXPECT_EQ(count_of(shown, "Rental Car Type: "), 0U) << shown;
}

INSTANTIATE_TEST_SUITE_P(keys, interrupted_at_a_console,
                         testing::ValuesIn(interrupts),
                         [](const auto& p) { return p.param.what; });

// A console handle that cannot be read, as POSIX has a terminal opened
// for writing only.
TEST(operator_at_a_console, is_told_a_console_input_that_cannot_be_read) {
  console_session session(L"--screen-input");
  ASSERT_TRUE(session.started()) << "no pseudo console";
  EXPECT_EQ(session.finish(), 1) << session.text();
  EXPECT_EQ(count_of(session.text(),
                     "travel_consumers: read error: Bad file descriptor"),
            1U)
      << session.text();
}

// A console that takes nothing of a write is failing, as a file that
// takes nothing is: the run is told so, and does not ask again for good.
TEST(operator_at_a_console, is_told_a_console_that_takes_nothing) {
  wiring where;
  where.write_plan = "0";
  console_session session(L"", where);
  ASSERT_TRUE(session.started()) << "no pseudo console";
  EXPECT_EQ(session.finish(), 1) << session.text();
  EXPECT_EQ(count_of(session.text(), write_error + "Input/output error"), 1U)
      << session.text();
}

// A console that takes part of a write, up to the first half of a pair,
// is given the whole pair next: no write starts with a second half,
// which the fault layer, as a console would, cannot join to the first.
TEST(operator_at_a_console, gets_a_surrogate_pair_in_one_write) {
  const std::string shown = transcript(beyond_the_bmp, bob);
  const std::string last_prompt = rental_prompts[6];
  const std::string records =
      shown.substr(shown.rfind(last_prompt) + last_prompt.size());
  // Every write taken up to the first half of the pair in the records.
  const std::size_t before = records.find("\U0001f600");
  const int units = MultiByteToWideChar(CP_UTF8, 0, records.data(),
                                        static_cast<int>(before), nullptr, 0);
  wiring where;
  where.write_plan = std::to_string(units + 1) + ",...";
  const std::wstring keys = typing_file(lines_of(beyond_the_bmp, bob));
  console_session session(L"--type " + in_quotes(keys), where);
  ASSERT_TRUE(session.started()) << "no pseudo console";
  EXPECT_EQ(session.finish(), 0) << session.text();
  DeleteFileW(keys.c_str());
  EXPECT_EQ(count_of(session.text(), "travel_consumers:"), 0U)
      << session.text();
}

// Left without processed output, a console draws each LF as a character
// and the whole run on one row; the run sets it to start a line at each.
// Answers fed from a file, with what would ring the bell, move back over
// the record's label and retitle or clear a console that takes escape
// sequences, shown on the console: visibly, as on a terminal.
TEST(records_at_a_console, show_an_answers_control_characters_visibly) {
  const record hostile =
      with(with(ann, &record::name, "Ann\x1b]0;pwned\a\x1b[2J"), &record::city,
           "Spring\bfield\x7f");
  const std::wstring answers_file = typing_file(lines_of(hostile, bob));
  console_session session(L"--input " + in_quotes(answers_file), {},
                          with_screen::yes);
  ASSERT_TRUE(session.started()) << "no pseudo console";
  EXPECT_EQ(session.finish(), 0) << session.text();
  DeleteFileW(answers_file.c_str());
  expect_ending(
      session.screen(),
      drawn_records(with(with(ann, &record::name, "Ann^[]0;pwned^G^[[2J"),
                         &record::city, "Spring^Hfield^?"),
                    bob));
}

TEST(operator_at_a_console, starts_a_line_at_each_lf_whatever_the_parent_left) {
  console_session session(L"--raw-output", {}, with_screen::yes);
  ASSERT_TRUE(session.started()) << "no pseudo console";
  for (const std::string& line : lines_of(accented, bob)) {
    session.type(line);
  }
  EXPECT_EQ(session.finish(), 0) << session.text();
  expect_ending(session.screen(), drawn_records(accented, bob));
}

// Alone on its console, as Explorer starts it, the run keeps the window
// open under its records until Enter, or the end of input; with its input
// from a file, as a script runs it, it never waits.
const std::string closing = "Press Enter to close this window.";

struct alone_case {
  const char* what;
  std::string last_key;  // after the records, typed as the run waits
  SHOWN_BY_WHAT(alone_case)
};

class alone_on_a_console : public testing::TestWithParam<alone_case> {};

TEST_P(alone_on_a_console, waits_under_the_records) {
  console_session session(L"--leave");
  ASSERT_TRUE(session.started()) << "no pseudo console";
  const std::vector<std::string> lines = lines_of(ann, bob);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_TRUE(session.wait_for_prompts(i + 1)) << session.text();
    session.type(lines[i]);
  }
  ASSERT_TRUE(session.wait_for(closing)) << session.text();
  EXPECT_TRUE(session.running()) << session.text();
  const std::string shown = session.text();
  EXPECT_NE(shown.find(drawn_records(ann, bob)), std::string::npos) << shown;
  EXPECT_LT(shown.find(drawn_records(ann, bob)), shown.find(closing)) << shown;
  session.press(GetParam().last_key);
  EXPECT_EQ(session.finish_alone(), 0) << session.text();
}

const alone_case alone_cases[] = {
    {"enter", "\r"},
    {"the_end_of_input", "\x1a\r"},
};

INSTANTIATE_TEST_SUITE_P(keys, alone_on_a_console,
                         testing::ValuesIn(alone_cases),
                         [](const auto& p) { return p.param.what; });

TEST(alone_on_a_console, never_waits_with_its_input_from_a_file) {
  const std::wstring answers_file = typing_file(lines_of(ann, bob));
  console_session session(L"--leave --input " + in_quotes(answers_file));
  ASSERT_TRUE(session.started()) << "no pseudo console";
  EXPECT_EQ(session.finish_alone(), 0) << session.text();
  DeleteFileW(answers_file.c_str());
  EXPECT_EQ(session.text().find(closing), std::string::npos) << session.text();
}

// The message of a failure, told last, goes out on the console as the run
// set it: on a line of its own.
TEST(operator_at_a_console, is_told_a_failure_on_a_line_of_its_own) {
  console_session session(L"--raw-output --screen-input", {}, with_screen::yes);
  ASSERT_TRUE(session.started()) << "no pseudo console";
  EXPECT_EQ(session.finish(), 1) << session.text();
  expect_ending(session.screen(), drawn_records(nobody, nobody) + read_error +
                                      "Bad file descriptor\n");
}

}  // namespace
