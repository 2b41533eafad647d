// The program on a pseudo-terminal, as an operator at a terminal runs it:
// the test presses keys by sending the bytes that a terminal sends for
// them, and reads what the program draws, raw and as a screen shows it.
#ifndef TRAVEL_CONSUMERS_TESTS_PSEUDO_TERMINAL_H
#define TRAVEL_CONSUMERS_TESTS_PSEUDO_TERMINAL_H

#include <sys/types.h>
#include <termios.h>

#include <string>

#include "screen.h"

// xterm's keys.
namespace key {
inline const std::string enter = "\r";
inline const std::string left = "\x1b[D";
inline const std::string right = "\x1b[C";
inline const std::string up = "\x1b[A";
inline const std::string down = "\x1b[B";
inline const std::string home = "\x1bOH";
inline const std::string end = "\x1bOF";
inline const std::string del = "\x1b[3~";
inline const std::string backspace = "\x7f";
inline std::string ctrl(char c) {
  return std::string(1, static_cast<char>(c & 0x1f));
}
}  // namespace key

struct terminal_run {
  const char* term = "xterm";  // TERM, or nullptr for none
  const char* lang = "C.UTF-8";
  std::string locale_path{};  // LOCPATH, where the locale is one of the test's
  int rows = 24;
  int columns = 80;
  // The terminal's erase, kill and word-erase characters, where not the
  // kernel's.
  cc_t erase = 0;
  cc_t kill = 0;
  cc_t word_erase = 0;
  // Standard input from this file (/dev/tty too), standard output and
  // standard error into those, rather than the terminal; standard
  // output closed.
  std::string input_file{};
  std::string output_file{};
  std::string error_file{};
  bool error_to_output = false;  // standard error where standard output is
  bool output_closed = false;
  std::string home{};  // HOME, if not the test's own
  // A signal the program starts with ignored, as under nohup.
  int ignored = 0;
  // The dynamically linked twin with the tests' fault layer: its plans,
  // a file for the tally of its calls (see fault_plan.h), and the bytes
  // read after which the window is resized as the program waits again
  // (see inject_faults.cpp).
  std::string read_plan{};
  std::string write_plan{};
  std::string tally{};
  std::string resize_after{};
  std::string order{};  // a file for the order of its writes and settings
  // Started by a shell of the test's own with job control, which takes
  // the terminal back when the program stops (see stopped()).
  bool as_a_job = false;
};

class pseudo_terminal {
 public:
  explicit pseudo_terminal(const terminal_run& how);
  ~pseudo_terminal();
  pseudo_terminal(const pseudo_terminal&) = delete;
  pseudo_terminal& operator=(const pseudo_terminal&) = delete;

  // The terminal's settings as the test makes them for the program,
  // which it must give back.
  static termios callers_settings();
  // The settings the terminal had when the program was started, read
  // before it could change them.
  const termios& settings_at_start() const { return at_start_; }

  // Reads until text has been drawn after what was waited for before;
  // false if the program goes quiet without drawing it.
  bool wait_for(const std::string& text);
  // Reads until a row of the screen holds text.
  bool shows(const std::string& text);
  void press(const std::string& keys);
  void type(const std::string& line) { press(line + key::enter); }
  // Everything drawn, once the program has ended and all it wrote has
  // been read.
  const std::string& read_to_end();
  const std::string& drawn() const { return drawn_; }
  const screen& shown() const { return screen_; }

  // The terminal's settings now, or as the program left them once it
  // has ended: read through a descriptor of the test's own, which holds
  // the terminal as the shell that started the program would, so that
  // the kernel keeps the settings after the program lets go.
  termios settings() const;
  // The terminal's device, for a reader of the test's own.
  std::string device() const;
  void resize(int rows, int columns);
  void signal(int number);
  // As a job: waits until the program has stopped and the shell has the
  // terminal again; then goes_on() is fg.
  bool stopped();
  void goes_on();
  // Waits for the program: its exit status, or 128 + the signal's number.
  int exit_status();

 private:
  bool read_some();
  void reaped(int status);

  int master_ = -1;
  int slave_ = -1;
  pid_t child_ = -1;
  pid_t job_ = -1;  // as a job: the program, in its own process group
  int status_ = -1;
  termios at_start_{};
  termios at_end_{};
  int from_shell_ = -1;
  int to_shell_ = -1;
  std::string drawn_;
  std::size_t seen_ = 0;
  screen screen_;
};

#endif
