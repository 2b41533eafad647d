#include "console.h"

#include <cstring>
#include <iostream>
#include <string_view>

#include "number_reader.h"
#include "stream_buffers.h"

char line_end = 0;

namespace {

// The prompt must be on the screen before the wait, and a prompt that
// could not be written ends the dialogue: nothing more is read.
bool prompt_shown(const char* prompt) {
  std::cout << prompt << std::flush;
  return !std::cout.fail();
}

void drop_line(lookahead& input) {
  for (std::string_view ahead = input.window(); !ahead.empty();
       ahead = input.window()) {
    const void* end = std::memchr(ahead.data(), '\n', ahead.size());
    if (end != nullptr) {
      input.advance(static_cast<std::size_t>(static_cast<const char*>(end) -
                                             ahead.data()) +
                    1);
      return;
    }
    input.advance(ahead.size());
  }
}

// Takes the character after the answer into line_end, as a one-character
// get does, then the rest of its line, so that nothing an answer leaves
// over reaches the next question.  Its prompt is out already, so this
// read does without the get's sentry and its flush.  True if the answer
// was cut short.
bool finish_answer() {
  if (!std::cin.good()) {
    std::cin.setstate(std::ios::failbit);
    return false;
  }
  lookahead input(std::cin);
  const std::string_view ahead = input.window();
  if (ahead.empty()) {
    std::cin.setstate(std::ios::failbit);
    return false;
  }
  line_end = ahead.front();
  input.advance(1);
  if (line_end == '\n') {
    return false;
  }
  drop_line(input);
  return true;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Blanks before a number, only on the answer's own line: a line end is
// the end of the answer.  Runs of spaces are passed over a word at a time.
void skip_blanks(lookahead& input) {
  constexpr char spaces[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  for (std::string_view ahead = input.window(); !ahead.empty();
       ahead = input.window()) {
    std::size_t n = 0;
    while (ahead.size() - n >= sizeof spaces &&
           std::memcmp(ahead.data() + n, spaces, sizeof spaces) == 0) {
      n += sizeof spaces;
    }
    while (n < ahead.size() && is_blank(ahead[n])) {
      ++n;
    }
    input.advance(n);
    if (n < ahead.size()) {
      return;
    }
  }
}

}  // namespace

void ask_text(const char* prompt, char* field, std::streamsize count) {
  field[0] = '\0';
  if (!prompt_shown(prompt)) {
    return;
  }
  std::cin.get(field, count);
  if (std::cin.rdstate() == std::ios::failbit) {
    std::cin.clear();  // an empty line is an answer too
  }
  finish_answer();
}

void ask_number(const char* prompt, float& field) {
  if (!prompt_shown(prompt)) {
    return;
  }
  const std::istream::sentry ready(std::cin, true);
  if (ready) {
    lookahead input(std::cin);
    skip_blanks(input);
    read_number(input, field);
  }
  finish_answer();
}

void show_line(const char* label, const char* value) {
  std::cout << label << value << std::endl;
}

void show_line(const char* label, float value) {
  std::cout << label << value << std::endl;
}
