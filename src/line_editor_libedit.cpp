// The line editor at a POSIX terminal, with BSD libedit in its emacs
// keys.  libedit reads the keys through read_key, which decodes UTF-8 of
// its own (any byte survives the trip, as U+DC80 to U+DCFF) and keeps
// a line within its field; it draws through a stream of ours, so that
// its writes go through write_bytes and a failed one is known.  libedit's
// own signal handling is left off: it forwards a signal to the whole
// process group and gives back only its own idea of the terminal's
// settings.  Here the caller's settings are given back before any signal
// ends or stops the run, and a stopped run takes the terminal again when
// it goes on.  No history or settings file is read or written: the
// answers are customers' personal details.
#include <histedit.h>
#include <langinfo.h>
#include <sys/select.h>
#include <termcap.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <initializer_list>

#include "descriptor.h"
#include "line_editor.h"
#include "utf8.h"

namespace {

// The run's earlier answers: thirteen at most, before the last question.
constexpr int answers_kept = 14;

struct editor_state {
  EditLine* edit = nullptr;
  HistoryW* history = nullptr;
  std::FILE* out = nullptr;
  char drawn[4096]{};  // what libedit has drawn and not yet written
  char prompt[64]{};   // longer than any question's
  std::size_t room = 0;
  // The line being handed on, and the bytes of its character that the
  // last read had no room for.
  const wchar_t* line = nullptr;
  std::size_t left = 0;
  char held[4]{};
  std::size_t held_at = 0;
  std::size_t held_size = 0;
  // Bytes read from the terminal that do not yet make a character.
  char typed[4]{};
  std::size_t typed_size = 0;
  int read_error = 0;
  int write_error = 0;
};

editor_state editor;

// What a signal handler reaches: the settings to give back, and what a
// signal left for the editor to do once its read is broken off.
termios callers_settings{};
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t redraw = 0;

void set_terminal(const termios& settings, int when) {
  while (tcsetattr(STDIN_FILENO, when, &settings) != 0 && errno == EINTR) {
  }
}

// Ends or stops the process as the signal would have without a handler.
void act_by_default(int number) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(number, &plain, nullptr);
  sigset_t just{};
  sigemptyset(&just);
  sigaddset(&just, number);
  sigprocmask(SIG_UNBLOCK, &just, nullptr);
  // Returns only once a stop is over.
  static_cast<void>(raise(number));
}

void on_ending(int number) {
  set_terminal(callers_settings, TCSANOW);
  act_by_default(number);
}

void catch_signal(int number);

// Stops with the caller's settings on the terminal; on going on, takes
// the terminal again as it was at the stop (SIGCONT then has the line
// drawn anew).
void on_stop(int number) {
  const int saved_errno = errno;
  termios at_stop{};
  const bool known = tcgetattr(STDIN_FILENO, &at_stop) == 0;
  set_terminal(callers_settings, TCSANOW);
  act_by_default(number);
  catch_signal(number);
  if (known) {
    set_terminal(at_stop, TCSANOW);
  }
  errno = saved_errno;
}

void on_continue(int /*number*/) {
  redraw = 1;
}

void on_resize(int /*number*/) {
  resized = 1;
}

struct caught_signal {
  struct sigaction callers;
  void (*handler)(int);
  int number;
  bool caught;
};

caught_signal caught[] = {
    {{}, on_ending, SIGHUP, false},    {{}, on_ending, SIGINT, false},
    {{}, on_ending, SIGQUIT, false},   {{}, on_ending, SIGTERM, false},
    {{}, on_ending, SIGALRM, false},   {{}, on_ending, SIGUSR1, false},
    {{}, on_ending, SIGUSR2, false},   {{}, on_stop, SIGTSTP, false},
    {{}, on_continue, SIGCONT, false}, {{}, on_resize, SIGWINCH, false}};

// Without SA_RESTART, so that a read that a signal breaks off returns to
// read_key, which does what the signal left to do.  No handler runs
// inside another.
void catch_signal(int number) {
  struct sigaction ours {};
  sigemptyset(&ours.sa_mask);
  for (const caught_signal& each : caught) {
    sigaddset(&ours.sa_mask, each.number);
    if (each.number == number) {
      ours.sa_handler = each.handler;
    }
  }
  sigaction(number, &ours, nullptr);
}

// A signal that the caller ignores stays ignored: nohup's SIGHUP, the
// SIGINT of a job started in the background by a shell without job
// control.
void catch_signals() {
  for (caught_signal& each : caught) {
    each.caught = sigaction(each.number, nullptr, &each.callers) == 0 &&
                  each.callers.sa_handler != SIG_IGN;
    if (each.caught) {
      catch_signal(each.number);
    }
  }
}

void release_signals() {
  for (caught_signal& each : caught) {
    if (each.caught) {
      sigaction(each.number, &each.callers, nullptr);
      each.caught = false;
    }
  }
}

// A terminal the editor can drive moves the cursor back over what it
// drew; dumb, an unknown TERM or none gives the lines as they come.
bool drivable_terminal() {
  const char* const name = std::getenv("TERM");
  if (name == nullptr || *name == '\0') {
    return false;
  }
  char entry[2048];
  char strings[2048];
  char* area = strings;
  return tgetent(entry, name) == 1 &&
         (tgetstr("le", &area) != nullptr || tgetflag("bs") == 1);
}

// The C locale's characters, which the rest of the run knows.
void plain_characters() {
  static_cast<void>(std::setlocale(LC_CTYPE, "C"));
}

// The editor draws and measures characters by the locale's lights, which
// must be UTF-8's; the C locale knows only ASCII, and the terminal is
// then taken for UTF-8, as nearly every one is.  A locale of another
// character set gives the lines as they come.
bool utf8_locale() {
  const char* const chosen = std::setlocale(LC_CTYPE, "");
  if (chosen != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    return true;
  }
  const bool plain = chosen == nullptr || std::strcmp(chosen, "C") == 0 ||
                     std::strcmp(chosen, "POSIX") == 0;
  if (plain && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
    return true;
  }
  plain_characters();
  return false;
}

// libedit's writes, each through to the terminal; after a failed one,
// none.
ssize_t write_drawn(void* /*cookie*/, const char* bytes, std::size_t size) {
  for (std::size_t done = 0; done < size && editor.write_error == 0;) {
    int error = 0;
    const std::ptrdiff_t put =
        write_bytes(standard_output_fd, bytes + done, size - done, error);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
    } else {
      editor.write_error = put == 0 ? EIO : error;
    }
  }
  return editor.write_error == 0 ? static_cast<ssize_t>(size) : -1;
}

std::size_t line_size(const LineInfoW& line) {
  std::size_t size = 0;
  for (const wchar_t* c = line.buffer; c < line.lastchar; ++c) {
    size += encoded_size(static_cast<char32_t>(*c));
  }
  return size;
}

bool fits(EditLine* edit, char32_t c) {
  return line_size(*el_wline(edit)) + encoded_size(c) <= editor.room;
}

// The bell goes out at once; a failed write of it is kept by
// write_drawn.
void refuse(EditLine* edit) {
  el_beep(edit);
  static_cast<void>(std::fflush(editor.out));
}

// What a signal left to do, now that the editor's read is broken off.
void after_signals(EditLine* edit) {
  if (resized != 0) {
    resized = 0;
    el_resize(edit);
    redraw = 1;
  }
  if (redraw != 0) {
    redraw = 0;
    el_set(edit, EL_REFRESH);
  }
}

// A character that the bytes read make, taken from them.
bool typed_character(char32_t& c) {
  const std::size_t used =
      editor.typed_size == 0 ? 0
                             : decode_start(editor.typed, editor.typed_size, c);
  editor.typed_size -= used;
  std::memmove(editor.typed, editor.typed + used, editor.typed_size);
  return used > 0;
}

// The signals whose work is done between keys: a resize, and going on
// after a stop, which redraw the line.
sigset_t deferred_signals() {
  sigset_t deferred{};
  sigemptyset(&deferred);
  sigaddset(&deferred, SIGWINCH);
  sigaddset(&deferred, SIGCONT);
  return deferred;
}

// Waits until a byte typed can be read: 1, or 0 where a signal broke the
// wait off, -1 where it failed, with errno.  What a signal left to do is
// done first, with the signals that leave work held off until the wait
// (pselect) lets them through, so that none comes unseen between the
// doing and the wait, to be acted on only at the next key.
int wait_for_byte(EditLine* edit) {
  static const sigset_t deferred = deferred_signals();
  sigset_t waiting{};
  sigprocmask(SIG_BLOCK, &deferred, &waiting);
  after_signals(edit);
  fd_set input{};
  FD_ZERO(&input);
  FD_SET(STDIN_FILENO, &input);
  const int ready = editor.write_error != 0
                        ? 1
                        : pselect(STDIN_FILENO + 1, &input, nullptr, nullptr,
                                  nullptr, &waiting);
  const int waited = errno;
  sigprocmask(SIG_SETMASK, &waiting, nullptr);
  errno = waited;
  return ready < 0 && waited == EINTR ? 0 : ready;
}

// The next byte typed, into the bytes that are to make a character: 1,
// 0 at the end (a terminal hung up: the line typed is lost), -1 on a
// failure, 2 where a signal broke the wait or the read off.
int next_byte(EditLine* edit) {
  const int ready = wait_for_byte(edit);
  if (editor.write_error != 0) {
    return 0;
  }
  if (ready <= 0) {
    editor.read_error = ready < 0 ? errno : 0;
    return ready < 0 ? -1 : 2;
  }
  char byte = 0;
  const ssize_t got = read(STDIN_FILENO, &byte, 1);
  if (got > 0) {
    editor.typed[editor.typed_size++] = byte;
    return 1;
  }
  if (got < 0 && errno != EINTR) {
    editor.read_error = errno;
    return -1;
  }
  return got < 0 ? 2 : 0;
}

// The next character typed, a byte at a time so that what is typed ahead
// stays in the terminal for the lines after this one.  libedit looks up
// only the first 256 characters among its keys and inserts every other,
// so one of those that does not fit is refused here; the others are
// refused by insert_typed.  1 with a character, 0 at the end, -1 on a
// failure.
int read_key(EditLine* edit, wchar_t* key) {
  for (;;) {
    char32_t c = 0;
    if (typed_character(c)) {
      if (c >= 0x100U && !fits(edit, c)) {
        refuse(edit);
        continue;
      }
      *key = static_cast<wchar_t>(c);
      return 1;
    }
    const int got = next_byte(edit);
    if (got <= 0) {
      return got;
    }
  }
}

// A key that inserts itself, where the field has room for it.
unsigned char insert_typed(EditLine* edit, int key) {
  const wchar_t text[] = {static_cast<wchar_t>(key), L'\0'};
  return fits(edit, static_cast<char32_t>(key)) &&
                 el_winsertstr(edit, text) == 0
             ? CC_REFRESH
             : CC_ERROR;
}

// Ctrl-D as in a shell's line: the end of input on an empty line, the
// character under the cursor deleted within one, nothing at its end.
unsigned char delete_or_end(EditLine* edit, int /*key*/) {
  const LineInfoW& line = *el_wline(edit);
  if (line.buffer == line.lastchar) {
    return CC_EOF;
  }
  if (line.cursor == line.lastchar) {
    return CC_NORM;
  }
  el_cursor(edit, 1);
  el_wdeletestr(edit, 1);
  return CC_REFRESH;
}

char* prompt_of(EditLine* /*edit*/) {
  return editor.prompt;
}

// Through the wide call, which keeps the names as given: the narrow one
// copies them and never frees the copies.
void add_command(EditLine* edit, const wchar_t* name, const wchar_t* help,
                 unsigned char (*command)(EditLine*, int)) {
  el_wset(edit, EL_ADDFN, name, help, command);
}

// A key as libedit names it by its code: \ooo.
struct named_key {
  char text[5];
};
named_key key_name(unsigned key) {
  return {{'\\', static_cast<char>('0' + ((key >> 6U) & 3U)),
           static_cast<char>('0' + ((key >> 3U) & 7U)),
           static_cast<char>('0' + (key & 7U)), '\0'}};
}

void bind(EditLine* edit, const char* keys, const char* command) {
  el_set(edit, EL_BIND, keys, command, nullptr);
}

// Every key that inserts itself goes through insert_typed: TAB, which
// completes nothing here, and the printable ones of the first 256 (the
// others always insert themselves), but for the terminal's own erase and
// kill characters, should they be printable, which keep their work.
void bind_typed_keys(EditLine* edit) {
  add_command(edit, L"insert-typed", L"Insert the key if the field has room",
              insert_typed);
  const cc_t* const special = callers_settings.c_cc;
  for (unsigned key = '\t'; key <= 0xffU; ++key) {
    const bool own = key == special[VERASE] || key == special[VKILL] ||
                     key == special[VWERASE];
    if ((key == '\t' || std::iswprint(key) != 0) && !own) {
      bind(edit, key_name(key).text, "insert-typed");
    }
  }
}

// The keys of a shell's line that libedit's emacs keys lack or give
// otherwise: Ctrl-D, Ctrl-U killing back to the start, and Home, End
// and Delete as terminals other than the one named may send them.
void bind_shell_keys(EditLine* edit) {
  add_command(edit, L"delete-or-end",
              L"Delete the character under the cursor, or end the input",
              delete_or_end);
  bind(edit, "^D", "delete-or-end");
  bind(edit, "^U", "vi-kill-line-prev");
  for (const char* home : {"\\e[1~", "\\e[7~"}) {
    bind(edit, home, "ed-move-to-beg");
  }
  for (const char* end : {"\\e[4~", "\\e[8~"}) {
    bind(edit, end, "ed-move-to-end");
  }
  bind(edit, "\\e[3~", "ed-delete-next-char");
  // The terminal's own word-erase character, which libedit leaves to its
  // emacs keys; its erase and kill characters it binds itself.
  const cc_t word_erase = callers_settings.c_cc[VWERASE];
  if (word_erase != _POSIX_VDISABLE) {
    bind(edit, key_name(word_erase).text, "ed-delete-prev-word");
  }
}

bool set_up(EditLine* edit, HistoryW* history) {
  HistEventW event{};
  if (history_w(history, &event, H_SETSIZE, answers_kept) != 0) {
    return false;
  }
  el_set(edit, EL_EDITOR, "emacs");
  el_set(edit, EL_SIGNAL, 0);
  el_wset(edit, EL_HIST, history_w, history);
  el_set(edit, EL_PROMPT, prompt_of);
  el_wset(edit, EL_GETCFN, read_key);
  bind_typed_keys(edit);
  bind_shell_keys(edit);
  return true;
}

void release() {
  if (editor.edit != nullptr) {
    // So that ending libedit neither sets the terminal nor throws away
    // what was typed ahead (it would flush the input).
    el_set(editor.edit, EL_EDITMODE, 0);
    el_end(editor.edit);
  }
  if (editor.history != nullptr) {
    history_wend(editor.history);
  }
  if (editor.out != nullptr) {
    // Its buffer is flushed already, and nothing is left to fail.
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
    static_cast<void>(std::fclose(editor.out));
  }
  editor.edit = nullptr;
  editor.history = nullptr;
  editor.out = nullptr;
  release_signals();
}

bool take_terminal() {
  catch_signals();
  const cookie_io_functions_t drawing{nullptr, write_drawn, nullptr, nullptr};
  editor.out = fopencookie(nullptr, "w", drawing);
  if (editor.out == nullptr || std::setvbuf(editor.out, editor.drawn, _IOFBF,
                                            sizeof editor.drawn) != 0) {
    return false;
  }
  editor.edit = el_init_fd("travel_consumers", stdin, editor.out, stderr,
                           STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
  editor.history = history_winit();
  return editor.edit != nullptr && editor.history != nullptr &&
         set_up(editor.edit, editor.history);
}

// The terminal is the editor's before the prompt is drawn: libedit would
// draw it first, and keys typed on seeing it would meet the terminal's
// own line editing and echo.
bool next_line(int& error) {
  el_set(editor.edit, EL_PREP_TERM, 1);
  int count = 0;
  const wchar_t* const line = el_wgets(editor.edit, &count);
  if (line == nullptr || count <= 0) {
    error = editor.read_error;
    return false;
  }
  editor.line = line;
  editor.left = static_cast<std::size_t>(count);
  return true;
}

}  // namespace

bool line_editor_started = false;

bool start_line_editor() {
  if (!is_terminal(standard_input_fd) || !drivable_terminal()) {
    return false;
  }
  if (!utf8_locale()) {
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &callers_settings) != 0) {
    plain_characters();
    return false;
  }
  // libedit sets the terminal as it starts.
  if (!take_terminal()) {
    release();
    set_terminal(callers_settings, TCSADRAIN);
    plain_characters();
    return false;
  }
  line_editor_started = true;
  return true;
}

void finish_line_editor() {
  if (!line_editor_started) {
    return;
  }
  line_editor_started = false;
  static_cast<void>(std::fflush(editor.out));
  set_terminal(callers_settings, TCSADRAIN);
  release();
}

void ask_edited(const char* prompt, std::size_t room) {
  std::strncpy(editor.prompt, prompt, sizeof editor.prompt - 1);
  editor.room = room;
}

std::ptrdiff_t read_edited(char* bytes, std::size_t most, int& error) {
  if (editor.left == 0 && editor.held_at == editor.held_size &&
      !next_line(error)) {
    return error != 0 ? -1 : 0;
  }
  std::size_t given = 0;
  while (given < most) {
    if (editor.held_at == editor.held_size) {
      if (editor.left == 0) {
        break;
      }
      editor.held_size =
          encode(static_cast<char32_t>(*editor.line++), editor.held);
      editor.held_at = 0;
      --editor.left;
    }
    bytes[given++] = editor.held[editor.held_at++];
  }
  return static_cast<std::ptrdiff_t>(given);
}

void remember_answer(const char* answer) {
  if (*answer == '\0') {
    return;
  }
  // The longest field keeps 58 bytes, so many characters at most.
  wchar_t wide[64];
  std::size_t count = 0;
  const std::size_t size = std::strlen(answer);
  for (std::size_t at = 0;
       at < size && count + 1 < sizeof wide / sizeof *wide;) {
    char32_t c = 0;
    at += decode(answer + at, size - at, c);
    wide[count++] = static_cast<wchar_t>(c);
  }
  wide[count] = L'\0';
  HistEventW event{};
  history_w(editor.history, &event, H_ENTER, wide);
}

int line_editor_error() {
  return editor.write_error;
}
