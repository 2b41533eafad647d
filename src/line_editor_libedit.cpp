// The line editor at a POSIX terminal, with BSD libedit keeping the line
// and drawing it.  The keys are the editor's own: read_key reads the
// terminal a byte at a time, takes each key whole (keys.cpp) and hands
// libedit a key of its own for each, so that no key reaches a command of
// libedit's own but Enter's and Ctrl-L's, and a character that fits goes
// to its own insertion; every other key's work is done by one command,
// perform_key, bound to the one key bound.  The run's earlier answers and
// what was killed are kept here, in fixed arrays.  libedit draws into a
// buffer of ours (fmemopen), which is written here, so that a failed
// write is known with its reason.  The caller's settings and the signals
// are terminal_signals.cpp's.  No history or settings file is read or
// written: the answers are customers' personal details.
#include <fcntl.h>
#include <histedit.h>
#include <langinfo.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <termcap.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "answers.h"
#include "descriptor.h"
#include "keys.h"
#include "line_editor.h"
#include "line_operations.h"
#include "terminal_signals.h"
#include "utf8.h"

namespace {

// The one key that read_key hands libedit for a key of its own.
constexpr wchar_t own_key = L'\x1d';

struct editor_state {
  EditLine* edit = nullptr;
  std::FILE* out = nullptr;
  int draw_fd = 0;           // where the editor draws, once out is open
  bool own_fd = false;       // the terminal, opened for the run
  char drawn[8192]{};        // what libedit has drawn and not yet written
  char staged[4096]{};       // and the stream's buffer before it
  char prompt[64]{};         // longer than any question's
  char shown_prompt[200]{};  // the prompt, or the search's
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
  // The run's earlier answers, Up, Down and Ctrl-R's (answers.h).
  run_answers answers{};
  // What Ctrl-K, Ctrl-U, Ctrl-W and their like took, for Ctrl-Y.
  killed_text killed{};
  // The keys as they are typed; the key read_key has taken, for
  // perform_key, and one to come next without a read.
  key_reader keys;
  key pending{work::none, 0};
  key queued{work::none, 0};
  // The terminal's cursor up and clear to the end of the screen.
  char up[32]{};
  char clear_below[32]{};
};

editor_state editor;

// A capability of the terminal's description into to, "" if it has none.
template <std::size_t size>
void capability(const char* name, char (&to)[size]) {
  char strings[2048];
  char* area = strings;
  const char* const found = tgetstr(name, &area);
  const std::size_t length = found != nullptr ? std::strlen(found) : 0;
  if (length < size) {
    std::memcpy(to, found != nullptr ? found : "", length + 1);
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
  if (tgetent(entry, name) != 1 ||
      (tgetstr("le", &area) == nullptr && tgetflag("bs") != 1)) {
    return false;
  }
  capability("up", editor.up);
  capability("cd", editor.clear_below);
  return true;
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

// Whether fd is the terminal standard input is: the same device, or,
// where either was opened as /dev/tty, whose device is /dev/tty's own,
// both the controlling terminal of this session, which no two terminals
// can be.
bool same_terminal(int fd) {
  struct stat input {};
  struct stat other {};
  if (!is_terminal(fd) || fstat(STDIN_FILENO, &input) != 0 ||
      fstat(fd, &other) != 0) {
    return false;
  }
  if (S_ISCHR(other.st_mode) && other.st_rdev == input.st_rdev) {
    return true;
  }
  const pid_t session = tcgetsid(STDIN_FILENO);
  return session != -1 && tcgetsid(fd) == session;
}

// The terminal standard input is, opened for the run by its own name
// (/dev/tty where it has none), above the standard descriptors: one of
// them closed must stay closed, and its writes fail as they would.
int open_terminal() {
  const char* const name = ttyname(STDIN_FILENO);
  const int opened =
      open(name != nullptr ? name : "/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (opened < 0 || opened > standard_error_fd) {
    return opened;
  }
  const int above = fcntl(opened, F_DUPFD_CLOEXEC, standard_error_fd + 1);
  close(opened);
  return above;
}

// Where the editor draws: standard output where it is the terminal being
// read, standard error where that is, else the terminal itself, opened
// for the run; -1 where it cannot be reached.
int drawing_fd() {
  for (const int fd : {standard_output_fd, standard_error_fd}) {
    if (same_terminal(fd)) {  // cppcheck-suppress useStlAlgorithm
      return fd;
    }
  }
  const int terminal = open_terminal();
  if (terminal >= 0 && !same_terminal(terminal)) {
    close(terminal);
    return -1;
  }
  editor.own_fd = terminal >= 0;
  return terminal;
}

// Writes what libedit has drawn, and what the editor added, to the
// terminal; after a failed write, nothing more.
void draw() {
  static_cast<void>(std::fflush(editor.out));
  const long size = std::ftell(editor.out);
  for (long done = 0; done < size && editor.write_error == 0;) {
    int error = 0;
    const std::ptrdiff_t put =
        write_bytes(editor.draw_fd, editor.drawn + done,
                    static_cast<std::size_t>(size - done), error);
    if (put > 0) {
      done += put;
    } else {
      editor.write_error = put == 0 ? EIO : error;
    }
  }
  static_cast<void>(std::fseek(editor.out, 0, SEEK_SET));
}

void put_text(const char* text) {
  static_cast<void>(std::fputs(text, editor.out));
}

// The columns a character takes as libedit draws it: a control
// character as ^ and a letter, a mark that combines with the one before
// not at all.
std::size_t drawn_width(wchar_t c) {
  const int width = wcwidth(c);
  if (width >= 0) {
    return static_cast<std::size_t>(width);
  }
  return c < 0x100 ? 2 : 8;
}

// After a resize, the cursor goes back to where the prompt starts, at
// the width the line was drawn at, and everything below is cleared, so
// that the line is drawn again once, in place.
void back_to_the_prompt(EditLine* edit) {
  int columns = 0;
  if (el_get(edit, EL_GETTC, "co", &columns) != 0 || columns <= 0 ||
      editor.clear_below[0] == '\0') {
    return;
  }
  const LineInfoW& line = *el_wline(edit);
  std::size_t cells = std::strlen(editor.shown_prompt);
  for (const wchar_t* c = line.buffer; c < line.cursor; ++c) {
    cells += drawn_width(*c);
  }
  put_text("\r");
  for (std::size_t rows = cells / static_cast<std::size_t>(columns); rows > 0;
       --rows) {
    put_text(editor.up);
  }
  put_text(editor.clear_below);
}

// What a signal left to do, now that the editor's wait is broken off.
void after_signals(EditLine* edit) {
  const bool resize = take_resize();
  if (resize) {
    back_to_the_prompt(edit);
    el_resize(edit);
  }
  if (take_redraw() || resize) {
    el_set(edit, EL_REFRESH);
  }
}

// Waits until a byte typed can be read: 1, or 0 where a signal broke the
// wait off, -1 where it failed, with errno.  What a signal left to do is
// done first, with the signals that leave work held off until the wait
// (pselect) lets them through, so that none comes unseen between the
// doing and the wait, to be acted on only at the next key.  With
// at_once, it only looks whether a byte is there.
int wait_for_byte(EditLine* edit, bool at_once = false) {
  static const sigset_t deferred = deferred_signals();
  sigset_t waiting{};
  sigprocmask(SIG_BLOCK, &deferred, &waiting);
  after_signals(edit);
  draw();
  fd_set input{};
  FD_ZERO(&input);
  FD_SET(STDIN_FILENO, &input);
  timespec now{};
  const int ready = editor.write_error != 0
                        ? 1
                        : pselect(STDIN_FILENO + 1, &input, nullptr, nullptr,
                                  at_once ? &now : nullptr, &waiting);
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

// A character that the bytes read make, taken from them.
bool typed_character(char32_t& c) {
  const std::size_t used =
      editor.typed_size == 0 ? 0
                             : decode_start(editor.typed, editor.typed_size, c);
  editor.typed_size -= used;
  std::memmove(editor.typed, editor.typed + used, editor.typed_size);
  return used > 0;
}

// The next character typed: 1, 0 at the end, -1 on a failure.
int next_character(EditLine* edit, char32_t& c) {
  while (!typed_character(c)) {
    const int got = next_byte(edit);
    if (got <= 0) {
      return got;
    }
  }
  return 1;
}

// The next key, whole: 1, 0 at the end, -1 on a failure.  In a search,
// Esc with nothing after it gives the search up at once.
int next_key(EditLine* edit, key& k) {
  for (;;) {
    if (editor.answers.searching && editor.keys.at_escape() &&
        editor.typed_size == 0 && wait_for_byte(edit, true) <= 0) {
      editor.keys.reset();
      k = {work::give_up, 0};
      return 1;
    }
    char32_t c = 0;
    const int got = next_character(edit, c);
    if (got <= 0) {
      return got;
    }
    if (editor.keys.take(c, k)) {
      return 1;
    }
  }
}

// Characters of the line, as libedit keeps it.
struct line_view {
  const wchar_t* begin;
  const wchar_t* cursor;
  const wchar_t* end;
};

line_view view(EditLine* edit) {
  const LineInfoW& line = *el_wline(edit);
  return {line.buffer, line.cursor, line.lastchar};
}

void move_to(EditLine* edit, const wchar_t* to) {
  const line_view line = view(edit);
  el_cursor(edit, static_cast<int>(to - line.cursor));
}

// Takes the characters from from to to (either side of the cursor) out
// of the line.
void take_out(EditLine* edit, const wchar_t* from, const wchar_t* to) {
  if (from == to) {
    return;
  }
  const int count = static_cast<int>(to - from);
  move_to(edit, to);
  el_wdeletestr(edit, count);
}

void put_in(EditLine* edit, const wchar_t* text, std::size_t size) {
  wchar_t piece[line_most + 1];
  std::copy_n(text, size, piece);
  piece[size] = L'\0';
  if (size > 0) {
    el_winsertstr(edit, piece);
  }
}

// The line libedit keeps, as the line's operations take it.
void read_line(EditLine* edit, edit_line& line) {
  const line_view shown = view(edit);
  set_line(line, shown.begin,
           static_cast<std::size_t>(shown.end - shown.begin));
  line.cursor =
      std::min(static_cast<std::size_t>(shown.cursor - shown.begin), line.size);
}

// The line wholly replaced by text.
void replace_line(EditLine* edit, const wchar_t* text, std::size_t size) {
  const line_view line = view(edit);
  take_out(edit, line.begin, line.end);
  put_in(edit, text, size);
}

// libedit's line made the line given, its cursor where that is.
void write_line(EditLine* edit, const edit_line& line) {
  replace_line(edit, line.text, line.size);
  el_cursor(edit, static_cast<int>(line.cursor) - static_cast<int>(line.size));
}

// Up and Down (answers.h): another answer shown, or the bell.
unsigned char step_through(EditLine* edit, int by) {
  edit_line line{};
  read_line(edit, line);
  if (!step(editor.answers, by, line)) {
    return CC_ERROR;
  }
  write_line(edit, line);
  return CC_REFRESH;
}

// The question's own prompt is shown again.
void show_prompt() {
  static_assert(sizeof editor.shown_prompt >= sizeof editor.prompt);
  std::memcpy(editor.shown_prompt, editor.prompt, sizeof editor.prompt);
}

// The search's turn of a key, or Ctrl-R's (answers.h): the line and the
// prompt as it leaves them; a key that ends the search is left to do its
// work next, but Esc's and Ctrl-G's.
unsigned char searching(EditLine* edit, const key& k) {
  edit_line line{};
  read_line(edit, line);
  const searched done = editor.answers.searching
                            ? search_key(editor.answers, k, line)
                            : search(editor.answers, line);
  write_line(edit, line);
  if (done == searched::bell) {
    search_prompt(editor.answers, editor.shown_prompt,
                  sizeof editor.shown_prompt);
    return CC_ERROR;
  }
  if (done == searched::ended) {
    if (k.what != work::give_up) {
      editor.queued = k;
    }
    show_prompt();
  } else {
    search_prompt(editor.answers, editor.shown_prompt,
                  sizeof editor.shown_prompt);
  }
  return CC_REDISPLAY;
}

// The work of a key on the line itself (line_operations.h), handed to
// libedit: the cursor moved, or the line put in anew.
unsigned char on_the_line(EditLine* edit, const key& k) {
  edit_line line{};
  read_line(edit, line);
  const std::size_t was_at = line.cursor;
  switch (apply(k.what, k.c, editor.room, line, editor.killed)) {
    case edited::moved:
      el_cursor(edit, static_cast<int>(line.cursor) - static_cast<int>(was_at));
      return CC_CURSOR;
    case edited::changed:
      replace_line(edit, line.text, line.size);
      el_cursor(edit,
                static_cast<int>(line.cursor) - static_cast<int>(line.size));
      return CC_REFRESH;
    case edited::bell:
      return CC_ERROR;
    default:
      return CC_NORM;
  }
}

// The work of a key that read_key has taken.
unsigned char perform(EditLine* edit, const key& k) {
  if (editor.answers.searching) {
    return searching(edit, k);
  }
  switch (k.what) {
    case work::literal:
      editor.keys.take_next_as_it_is();
      return CC_NORM;
    case work::delete_or_end:
      if (view(edit).begin == view(edit).end) {
        return CC_EOF;
      }
      return on_the_line(edit, k);
    case work::older:
      return step_through(edit, -1);
    case work::newer:
      return step_through(edit, 1);
    case work::search:
      return searching(edit, k);
    case work::none:
      return CC_NORM;
    case work::bell:
    case work::give_up:
      return CC_ERROR;
    default:
      return on_the_line(edit, k);
  }
}

unsigned char perform_key(EditLine* edit, int /*key*/) {
  return perform(edit, editor.pending);
}

// The key libedit is handed for a key taken: Enter and Ctrl-L go to
// libedit's own commands; a character that fits goes to libedit's own
// insertion, which draws it without drawing the line again, where
// libedit's keys have no other work for it (ASCII, and from U+0100 up,
// as from 80 to FF its emacs keys give Alt's work); every other key to
// perform_key.
wchar_t handed_key(EditLine* edit, const key& k) {
  if (editor.answers.searching) {
    return own_key;
  }
  switch (k.what) {
    case work::accept:
      return L'\r';
    case work::clear:
      return L'\f';
    case work::insert: {
      const bool plain = (k.c >= 0x20 && k.c < 0x7f) || k.c >= 0x100;
      edit_line line{};
      read_line(edit, line);
      const bool fits = line_bytes(line) + encoded_size(k.c) <= editor.room &&
                        line.size < line_most;
      return plain && fits ? static_cast<wchar_t>(k.c) : own_key;
    }
    default:
      return own_key;
  }
}

// The next key, as handed_key hands it: 1 with a key, 0 at the end, -1
// on a failure.
int read_key(EditLine* edit, wchar_t* handed) {
  key k = editor.queued;
  editor.queued = {work::none, 0};
  if (k.what == work::none) {
    const int got = next_key(edit, k);
    if (got <= 0) {
      return got;
    }
  }
  draw();
  if (editor.write_error != 0) {
    return 0;
  }
  editor.pending = k;
  *handed = handed_key(edit, k);
  return 1;
}

char* prompt_of(EditLine* /*edit*/) {
  return editor.shown_prompt;
}

bool set_up(EditLine* edit) {
  el_set(edit, EL_EDITOR, "emacs");
  el_set(edit, EL_SIGNAL, 0);
  el_set(edit, EL_PROMPT, prompt_of);
  el_wset(edit, EL_GETCFN, read_key);
  // Through the wide call, which keeps the names as given: the narrow one
  // copies them and never frees the copies.
  el_wset(edit, EL_ADDFN, L"perform-key", L"A key of the editor's own",
          perform_key);
  const wchar_t name[] = {own_key, L'\0'};
  return el_wset(edit, EL_BIND, name, L"perform-key", nullptr) == 0;
}

void release() {
  if (editor.edit != nullptr) {
    // So that ending libedit neither sets the terminal nor throws away
    // what was typed ahead (it would flush the input).
    el_set(editor.edit, EL_EDITMODE, 0);
    el_end(editor.edit);
  }
  if (editor.out != nullptr) {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
    static_cast<void>(std::fclose(editor.out));
  }
  if (editor.own_fd) {
    close(editor.draw_fd);
  }
  editor.edit = nullptr;
  editor.out = nullptr;
  editor.own_fd = false;
  release_signals();
}

bool take_terminal() {
  catch_signals();
  editor.draw_fd = drawing_fd();
  if (editor.draw_fd < 0) {
    return false;
  }
  // Buffered, so that what libedit writes a character at a time goes into
  // the drawing a redraw at a time.
  editor.out = fmemopen(editor.drawn, sizeof editor.drawn, "w");
  if (editor.out == nullptr || std::setvbuf(editor.out, editor.staged, _IOFBF,
                                            sizeof editor.staged) != 0) {
    return false;
  }
  editor.edit = el_init_fd("travel_consumers", stdin, editor.out, stderr,
                           STDIN_FILENO, editor.draw_fd, STDERR_FILENO);
  return editor.edit != nullptr && set_up(editor.edit);
}

// The terminal is taken here, before libedit draws the prompt, so that
// the order does not rest on where inside el_wgets libedit sets it: keys
// typed on seeing the prompt must never meet the terminal's own line
// editing and echo.
bool next_line(int& error) {
  el_set(editor.edit, EL_PREP_TERM, 1);
  int count = 0;
  const wchar_t* const line = el_wgets(editor.edit, &count);
  draw();
  if (line == nullptr || count <= 0) {
    error = editor.read_error;
    return false;
  }
  editor.line = line;
  editor.left = static_cast<std::size_t>(count);
  return true;
}

// As read_bytes does: the next bytes of the line being edited, its LF
// last, as UTF-8; 0 once the operator has ended the input.
std::ptrdiff_t read_edited(int /*fd*/, char* bytes, std::size_t most,
                           int& error) {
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

// The prompt of the next line, which the editor draws, and the most
// bytes its field keeps: typing more than that is refused.  A new line
// is shown, empty, the earlier answers as their fields kept them.
bool ask_edited(const char* prompt, std::size_t room) {
  std::strncpy(editor.prompt, prompt, sizeof editor.prompt - 1);
  show_prompt();
  editor.room = room;
  new_question(editor.answers);
  return editor.draw_fd == standard_output_fd;
}

// An answer as its field kept it, for Up and Ctrl-R to bring back during
// the run.
void keep_edited(const char* answer) {
  keep_answer(editor.answers, answer);
}

// A banner of the questions to come, drawn where the prompts are where
// that is not standard output, which has it already.
void show_edited(const char* text, std::size_t size) {
  if (editor.draw_fd == standard_output_fd) {
    return;
  }
  static_cast<void>(std::fwrite(text, 1, size, editor.out));
  draw();
}

const line_source edited_lines{read_edited, ask_edited, keep_edited,
                               show_edited};

// Where the editor cannot drive the terminal (TERM dumb, unknown or
// unset, a locale of other characters), the terminal's own line editing
// hands over each line; where standard output goes elsewhere, the
// prompts and banners are written plainly where the editor would draw
// them, so that the operator sees what is asked.
struct plain_terminal {
  int fd = -1;
  bool own_fd = false;
};

plain_terminal unedited;

void show_plainly(const char* text, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    int error = 0;
    const std::ptrdiff_t put =
        write_bytes(unedited.fd, text + done, size - done, error);
    if (put <= 0) {
      return;
    }
    done += static_cast<std::size_t>(put);
  }
}

bool ask_plainly(const char* prompt, std::size_t /*room*/) {
  show_plainly(prompt, std::strlen(prompt));
  return false;
}

const line_source plain_lines{read_bytes, ask_plainly, nullptr, show_plainly};

// The plain source, where standard output is not the terminal read and
// the terminal can be drawn on; nullptr otherwise, as the lines then need
// nothing but the descriptor.
const line_source* plain_prompts() {
  if (same_terminal(standard_output_fd)) {
    return nullptr;
  }
  unedited.fd = same_terminal(standard_error_fd) ? standard_error_fd : -1;
  if (unedited.fd < 0) {
    unedited.fd = open_terminal();
    unedited.own_fd = unedited.fd >= 0;
    if (unedited.own_fd && !same_terminal(unedited.fd)) {
      close(unedited.fd);
      unedited = plain_terminal{};
    }
  }
  return unedited.fd >= 0 ? &plain_lines : nullptr;
}

char32_t own_character(int index) {
  const cc_t c = callers_settings().c_cc[index];
  return c == _POSIX_VDISABLE ? 0 : c;
}

bool started = false;

}  // namespace

const line_source* start_line_editor() {
  if (!is_terminal(standard_input_fd)) {
    return nullptr;
  }
  if (!drivable_terminal() || !utf8_locale()) {
    return plain_prompts();
  }
  if (!keep_callers_settings()) {
    plain_characters();
    return plain_prompts();
  }
  editor.keys.set_own(
      {own_character(VERASE), own_character(VKILL), own_character(VWERASE)});
  // libedit sets the terminal as it starts.
  if (!take_terminal()) {
    release();
    set_terminal(callers_settings(), TCSADRAIN);
    plain_characters();
    return plain_prompts();
  }
  started = true;
  return &edited_lines;
}

void finish_line_editor() {
  if (unedited.own_fd) {
    close(unedited.fd);
  }
  unedited = plain_terminal{};
  if (!started) {
    return;
  }
  started = false;
  draw();
  set_terminal(callers_settings(), TCSADRAIN);
  release();
}

int line_editor_error() {
  return editor.write_error;
}
