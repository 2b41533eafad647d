#include "line_operations.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "utf8.h"

namespace {

// A mark that combines with the character before it goes with it.
bool combines(wchar_t c) {
  return c != 0 && wcwidth(c) == 0;
}

// Where the character that ends at, or starts at, the position does,
// marks that combine with it included.
std::size_t whole_before(const edit_line& line, std::size_t at) {
  while (at > 0 && combines(line.text[at - 1])) {
    --at;
  }
  return at > 0 ? at - 1 : at;
}

std::size_t whole_after(const edit_line& line, std::size_t at) {
  if (at < line.size) {
    ++at;
  }
  while (at < line.size && combines(line.text[at])) {
    ++at;
  }
  return at;
}

bool is_blank(wchar_t c) {
  return c == L' ' || c == L'\t';
}

bool not_blank(wchar_t c) {
  return !is_blank(c);
}

// A shell's word: letters and digits.
bool in_word(wchar_t c) {
  return std::iswalnum(static_cast<wint_t>(c)) != 0;
}

// The start of the word before the position: back over what is not of a
// word, then over the word, as the test tells.
std::size_t word_start(const edit_line& line, std::size_t at,
                       bool (*of_word)(wchar_t)) {
  while (at > 0 && !of_word(line.text[at - 1])) {
    --at;
  }
  while (at > 0 && of_word(line.text[at - 1])) {
    --at;
  }
  return at;
}

std::size_t word_end(const edit_line& line, std::size_t at) {
  while (at < line.size && !in_word(line.text[at])) {
    ++at;
  }
  while (at < line.size && in_word(line.text[at])) {
    ++at;
  }
  return at;
}

// Takes from..to out of the line, the cursor where they were.
void take_out(edit_line& line, std::size_t from, std::size_t to) {
  std::copy(line.text + to, line.text + line.size, line.text + from);
  line.size -= to - from;
  line.cursor = from;
}

// Puts text in at the cursor, as much as the line holds, the cursor
// after it.
void put_in(edit_line& line, const wchar_t* text, std::size_t size) {
  size = std::min(size, line_most - line.size);
  std::copy_backward(line.text + line.cursor, line.text + line.size,
                     line.text + line.size + size);
  std::copy_n(text, size, line.text + line.cursor);
  line.size += size;
  line.cursor += size;
}

// A move or a deletion of a character that has none to take rings.
edited moved(edit_line& line, std::size_t to) {
  if (to == line.cursor) {
    return edited::bell;
  }
  line.cursor = to;
  return edited::moved;
}

edited taken(edit_line& line, std::size_t from, std::size_t to) {
  if (from == to) {
    return edited::bell;
  }
  take_out(line, from, to);
  return edited::changed;
}

// A kill keeps what it takes for Ctrl-Y; one of nothing does nothing.
edited killed(edit_line& line, std::size_t from, std::size_t to,
              killed_text& kept) {
  if (from == to) {
    return edited::nothing;
  }
  kept.size = to - from;
  std::copy_n(line.text + from, kept.size, kept.text);
  take_out(line, from, to);
  return edited::changed;
}

// Ctrl-T: the two characters before the cursor swap, or at its end the
// last two.
edited transpose(edit_line& line) {
  const std::size_t middle =
      line.cursor == line.size ? whole_before(line, line.cursor) : line.cursor;
  const std::size_t first = whole_before(line, middle);
  const std::size_t last = whole_after(line, middle);
  if (first == middle || middle == last) {
    return edited::bell;
  }
  wchar_t swapped[line_most];
  const std::size_t second_size = last - middle;
  const std::size_t first_size = middle - first;
  std::copy_n(line.text + middle, second_size, swapped);
  std::copy_n(line.text + first, first_size, swapped + second_size);
  std::copy_n(swapped, first_size + second_size, line.text + first);
  line.cursor = last;
  return edited::changed;
}

edited insert(edit_line& line, char32_t c, std::size_t room) {
  if (line_bytes(line) + encoded_size(c) > room || line.size == line_most) {
    return edited::bell;
  }
  const wchar_t text = static_cast<wchar_t>(c);
  put_in(line, &text, 1);
  return edited::changed;
}

}  // namespace

std::size_t line_bytes(const edit_line& line) {
  return text_bytes(line.text, line.size);
}

std::size_t text_bytes(const wchar_t* text, std::size_t size) {
  std::size_t bytes = 0;
  for (std::size_t at = 0; at < size; ++at) {
    bytes += encoded_size(static_cast<char32_t>(text[at]));
  }
  return bytes;
}

void set_line(edit_line& line, const wchar_t* text, std::size_t size) {
  line.size = std::min(size, line_most);
  std::copy_n(text, line.size, line.text);
  line.cursor = line.size;
}

edited apply(work what, char32_t c, std::size_t room, edit_line& line,
             killed_text& kept) {
  const std::size_t at = line.cursor;
  switch (what) {
    case work::insert:
      return insert(line, c, room);
    case work::left:
      return moved(line, whole_before(line, at));
    case work::right:
      return moved(line, whole_after(line, at));
    case work::word_left:
      return moved(line, word_start(line, at, in_word));
    case work::word_right:
      return moved(line, word_end(line, at));
    case work::home:
      return moved(line, 0);
    case work::end:
      return moved(line, line.size);
    case work::back:
      return taken(line, whole_before(line, at), at);
    case work::forward:
      return taken(line, at, whole_after(line, at));
    case work::delete_or_end:
      return taken(line, at, whole_after(line, at)) == edited::changed
                 ? edited::changed
                 : edited::nothing;
    case work::kill_to_end:
      return killed(line, at, line.size, kept);
    case work::kill_to_start:
      return killed(line, 0, at, kept);
    case work::kill_blank_word:
      return killed(line, word_start(line, at, not_blank), at, kept);
    case work::kill_word_back:
      return killed(line, word_start(line, at, in_word), at, kept);
    case work::kill_word_forward:
      return killed(line, at, word_end(line, at), kept);
    case work::yank:
      if (kept.size == 0) {
        return edited::nothing;
      }
      put_in(line, kept.text, kept.size);
      return edited::changed;
    case work::transpose:
      return transpose(line);
    default:
      return edited::nothing;
  }
}
