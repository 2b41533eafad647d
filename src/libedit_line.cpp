#include "libedit_line.h"

#include <algorithm>

#include "utf8.h"

void read_line(EditLine* edit, edit_line& line) {
  const LineInfoW& shown = *el_wline(edit);
  set_line(line, shown.buffer,
           static_cast<std::size_t>(shown.lastchar - shown.buffer));
  line.cursor = std::min(static_cast<std::size_t>(shown.cursor - shown.buffer),
                         line.size);
}

// The whole line taken out, from its end, and the new one put in, after
// which libedit's cursor is at its end.
void write_line(EditLine* edit, const edit_line& line) {
  const LineInfoW& shown = *el_wline(edit);
  const int size = static_cast<int>(shown.lastchar - shown.buffer);
  el_cursor(edit, static_cast<int>(shown.lastchar - shown.cursor));
  if (size > 0) {
    el_wdeletestr(edit, size);
  }
  wchar_t text[line_most + 1];
  std::copy_n(line.text, line.size, text);
  text[line.size] = L'\0';
  if (line.size > 0) {
    el_winsertstr(edit, text);
  }
  move_cursor(edit, line.size, line.cursor);
}

void move_cursor(EditLine* edit, std::size_t from, std::size_t to) {
  el_cursor(edit, static_cast<int>(to) - static_cast<int>(from));
}

bool fits_line(EditLine* edit, char32_t c, std::size_t room) {
  const LineInfoW& shown = *el_wline(edit);
  const auto size = static_cast<std::size_t>(shown.lastchar - shown.buffer);
  // A character is four bytes at most: a line that short is not counted.
  const std::size_t most = 4;
  if (size < line_most && (size + 1) * most <= room) {
    return true;
  }
  return size < line_most &&
         text_bytes(shown.buffer, size) + encoded_size(c) <= room;
}

bool empty_line(EditLine* edit) {
  const LineInfoW& shown = *el_wline(edit);
  return shown.buffer == shown.lastchar;
}
