// The three console steps every record is built from: a text question, a
// number question and a labelled line, and the banners' text.  They read
// and write the buffers that attach_console puts beneath std::cin and
// std::cout, directly: neither stream is read or written itself.
#ifndef TRAVEL_CONSUMERS_CONSOLE_H
#define TRAVEL_CONSUMERS_CONSOLE_H

#include <cstddef>
#include <ios>

class input_buffer;
class output_buffer;

// Puts the program's buffers beneath std::cin and std::cout for the
// dialogue, where every step reads and writes through them, until
// release_console gives the streams back the buffers they had.
void attach_console(input_buffer& input, output_buffer& output);
void release_console();

// Writes the prompt and stores at most count - 1 bytes of one input line
// into field, which always ends up terminated; a cut never ends inside a
// UTF-8 character.  The rest of the line is dropped, so each question
// takes exactly one line.  count is at least 2, room for one byte and the
// terminator; a smaller one stores nothing and still takes the line.
void ask_text(const char* prompt, char* field, std::streamsize count);

// Every field is read with a count one less than its capacity.
template <std::size_t capacity>
void ask_text(const char* prompt, char (&field)[capacity]) {
  static_assert(capacity >= 3, "a field keeps at least one byte of an answer");
  ask_text(prompt, field, static_cast<std::streamsize>(capacity - 1));
}

// Writes the prompt and takes the number at the start of one input line,
// after blanks; field keeps its value when the line holds no number, or
// one beyond the range of a float.
void ask_number(const char* prompt, float& field);

// Writes a text as it stands; a banner is one of its own lines, its size
// known where it is written.
void show_text(const char* text, std::size_t size);

template <std::size_t size>
void show_banner(const char (&text)[size]) {
  show_text(text, size - 1);
}

// A banner of the questions that follow it, which a line editor that
// draws elsewhere than standard output shows there as well.
void show_heading(const char* text, std::size_t size);

template <std::size_t size>
void show_heading(const char (&text)[size]) {
  show_heading(text, size - 1);
}

void show_line(const char* label, const char* value);
void show_line(const char* label, float value);

#endif
