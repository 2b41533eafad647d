#include "console.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iostream>
#include <limits>
#include <string_view>

#include "descriptor.h"
#include "number_reader.h"
#include "stream_buffers.h"
#include "utf8.h"
#include "visible_form.h"

// Answers are read from std::cin's buffer a window at a time.  That
// buffer alone knows whether the input has ended, after which every later
// question reads nothing; std::cin's own state is not kept beside it, as
// nothing would read it.  The buffer flushes std::cout before it waits
// for input, as the tie would, so the reads need no sentry of their own.

namespace {

// The character that follows every answer: finish_answer takes it, and
// tells by it an answer that fitted (its line end) from one longer than
// its field.
char line_end = 0;

// The buffers the entry routine hands the dialogue, and those the
// streams had before.
struct console_buffers {
  input_buffer* input = nullptr;
  output_buffer* output = nullptr;
  std::streambuf* input_before = nullptr;
  std::streambuf* output_before = nullptr;
};
console_buffers attached;

input_buffer& standard_input() {
  return *attached.input;
}

output_buffer& standard_output() {
  return *attached.output;
}

// Text goes into std::cout's buffer as std::cout would put it there,
// without the stream's sentry and formatting, which would cost more than
// the copy; a failed write is the buffer's to keep and to tell.
bool put(const char* text, std::size_t size) {
  return standard_output().sputn(text, static_cast<std::streamsize>(size)) ==
         static_cast<std::streamsize>(size);
}

// Where a line editor reads the answer, it draws the prompt itself, so
// that a redraw keeps it on the screen, and standard output needs it only
// where the editor draws elsewhere.  A prompt that could not be written
// ends the dialogue: nothing more is read.
bool prompt_shown(input_buffer& input, const char* prompt, std::size_t room) {
  return input.ask(prompt, room) || put(prompt, std::strlen(prompt));
}

std::size_t line_end_in(std::string_view text) {
  const void* found = std::memchr(text.data(), '\n', text.size());
  return found == nullptr ? text.size()
                          : static_cast<std::size_t>(
                                static_cast<const char*>(found) - text.data());
}

bool next_is(input_buffer& input, char c) {
  const std::string_view ahead = input.window();
  return !ahead.empty() && ahead.front() == c;
}

// Stores at most most bytes of the answer, in front of its line end, and
// a terminating zero after them; returns how many were stored.  Where a
// line may end in CR LF, a CR directly before the LF is the line end's,
// not the answer's, also when the two come in different reads.
std::size_t get_text(input_buffer& input, char* field, std::size_t most) {
  std::size_t stored = 0;
  input.take_run(
      [&stored, most](std::string_view ahead) {
        return line_end_in(ahead.substr(0, most - stored));
      },
      [&stored, field](std::string_view piece) {
        std::memcpy(field + stored, piece.data(), piece.size());
        stored += piece.size();
      });
  if (stored > 0 && field[stored - 1] == '\r' && cr_lf_ends_a_line() &&
      next_is(input, '\n')) {
    --stored;
  }
  field[stored] = '\0';
  return stored;
}

void ignore(std::string_view /*piece*/) {}

// The rest of the line, its line end included.
void drop_line(input_buffer& input) {
  input.take_run(line_end_in, ignore);
  if (!input.window().empty()) {
    input.advance(1);
  }
}

// Takes the character after the answer into line_end, then the rest of
// its line, so that nothing an answer leaves over reaches the next
// question.  True if the answer was longer than its field.
bool finish_answer(input_buffer& input) {
  const std::string_view ahead = input.window();
  if (input.ended()) {
    return false;
  }
  line_end = ahead.front();
  input.advance(1);
  if (line_end == '\r' && cr_lf_ends_a_line() && next_is(input, '\n')) {
    input.advance(1);
    line_end = '\n';
  }
  if (line_end == '\n') {
    return false;
  }
  drop_line(input);
  return true;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The length of the blanks at the start of text; runs of spaces are
// passed over a word at a time.
std::size_t blank_run(std::string_view text) {
  constexpr char spaces[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::size_t n = 0;
  while (text.size() - n >= sizeof spaces &&
         std::memcmp(text.data() + n, spaces, sizeof spaces) == 0) {
    n += sizeof spaces;
  }
  while (n < text.size() && is_blank(text[n])) {
    ++n;
  }
  return n;
}

// Blanks before a number, only on the answer's own line: a line end is
// the end of the answer.
void skip_blanks(input_buffer& input) {
  input.take_run(blank_run, ignore);
}

// At a terminal, a control character of an answer is shown for what it
// is rather than handed to the terminal to act on.  The value goes in
// pieces of whole characters, in case it is longer than any field.
void show_visibly(const char* label, const char* value) {
  constexpr std::size_t piece_size = 64;
  char shown[visible_growth * piece_size];
  put(label, std::strlen(label));
  for (std::size_t left = std::strlen(value); left > 0;) {
    const std::size_t piece =
        left <= piece_size ? left : whole_characters(value, piece_size);
    put(shown, visible_form(value, piece, shown));
    value += piece;
    left -= piece;
  }
  put("\n", 1);
}

// The stream's default floating format is printf's %g with six digits,
// which to_chars writes to the letter without the stream's locale work,
// the larger part of a run's own cost.
constexpr std::size_t number_text_size = 32;

const char* number_text(float value, char (&text)[number_text_size]) {
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text - 1, static_cast<double>(value),
                    std::chars_format::general, 6);
  *written.ptr = '\0';
  return text;
}

}  // namespace

void attach_console(input_buffer& input, output_buffer& output) {
  attached.input = &input;
  attached.output = &output;
  attached.input_before = std::cin.rdbuf(&input);
  attached.output_before = std::cout.rdbuf(&output);
}

void release_console() {
  std::cin.rdbuf(attached.input_before);
  std::cout.rdbuf(attached.output_before);
  attached = console_buffers{};
}

void ask_text(const char* prompt, char* field, std::streamsize count) {
  field[0] = '\0';
  input_buffer& input = standard_input();
  const auto most = static_cast<std::size_t>(count > 1 ? count - 1 : 0);
  if (!prompt_shown(input, prompt, most) || input.ended()) {
    return;
  }
  const std::size_t stored = get_text(input, field, most);
  // A cut that falls inside a UTF-8 character would keep its first bytes,
  // which no terminal can show: they go too.  Only a cut answer is
  // touched; one that fits is kept byte for byte, whatever its bytes are.
  if (finish_answer(input)) {
    field[whole_characters(field, stored)] = '\0';
  }
  if (input.keeps_answers()) {
    input.keep(field);
  }
}

void ask_number(const char* prompt, float& field) {
  input_buffer& input = standard_input();
  if (!prompt_shown(input, prompt, std::numeric_limits<std::size_t>::max()) ||
      input.ended()) {
    return;
  }
  skip_blanks(input);
  const bool read = read_number(input, field);
  finish_answer(input);
  // As the record shows it.
  if (read && input.keeps_answers()) {
    char text[number_text_size];
    input.keep(number_text(field, text));
  }
}

// The line goes to the stream in one piece: each insertion pays for a
// sentry of its own.  It is flushed with the rest when the program next
// waits for input, or at the end.
void show_text(const char* text, std::size_t size) {
  put(text, size);
}

void show_heading(const char* text, std::size_t size) {
  put(text, size);
  standard_input().show(text, size);
}

void show_line(const char* label, const char* value) {
  if (standard_output().to_terminal()) {
    show_visibly(label, value);
    return;
  }
  char line[128];
  const std::size_t label_size = std::strlen(label);
  const std::size_t value_size = std::strlen(value);
  // Longer than any label and field of a record: it goes in parts.
  if (label_size + value_size >= sizeof line) {
    put(label, label_size);
    put(value, value_size);
    put("\n", 1);
    return;
  }
  char* const end =
      std::copy_n(value, value_size, std::copy_n(label, label_size, line));
  *end = '\n';
  put(line, static_cast<std::size_t>(end + 1 - line));
}

void show_line(const char* label, float value) {
  char text[number_text_size];
  show_line(label, number_text(value, text));
}
