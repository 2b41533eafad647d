#include "libedit_line.h"

#include <algorithm>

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

bool empty_line(EditLine* edit) {
  const LineInfoW& shown = *el_wline(edit);
  return shown.buffer == shown.lastchar;
}
