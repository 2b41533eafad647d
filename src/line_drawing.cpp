#include "line_drawing.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <initializer_list>

#include "descriptor.h"
#include "terminal_signals.h"

namespace {

void put_text(line_drawing& drawing, const char* text) {
  static_cast<void>(std::fputs(text, drawing.out));
}

// Where the editor draws: standard output where it is the terminal being
// read, standard error where that is, else the terminal itself, opened
// for the run; -1 where it cannot be reached.
int drawing_fd(line_drawing& drawing) {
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
  drawing.own_fd = terminal >= 0;
  return terminal;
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
void back_to_the_prompt(line_drawing& drawing, EditLine* edit) {
  int columns = 0;
  if (el_get(edit, EL_GETTC, "co", &columns) != 0 || columns <= 0 ||
      drawing.moves.clear_below[0] == '\0') {
    return;
  }
  const LineInfoW& line = *el_wline(edit);
  std::size_t cells = std::strlen(drawing.shown_prompt);
  for (const wchar_t* c = line.buffer; c < line.cursor; ++c) {
    cells += drawn_width(*c);
  }
  put_text(drawing, "\r");
  for (std::size_t rows = cells / static_cast<std::size_t>(columns); rows > 0;
       --rows) {
    put_text(drawing, drawing.moves.up);
  }
  put_text(drawing, drawing.moves.clear_below);
}

}  // namespace

// Buffered, so that what libedit writes a character at a time goes into
// the drawing a redraw at a time.
bool open_drawing(line_drawing& drawing) {
  drawing.fd = drawing_fd(drawing);
  if (drawing.fd < 0) {
    return false;
  }
  drawing.out = fmemopen(drawing.drawn, sizeof drawing.drawn, "w");
  return drawing.out != nullptr &&
         std::setvbuf(drawing.out, drawing.staged, _IOFBF,
                      sizeof drawing.staged) == 0;
}

void close_drawing(line_drawing& drawing) {
  if (drawing.out != nullptr) {
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
    static_cast<void>(std::fclose(drawing.out));
  }
  if (drawing.own_fd) {
    close(drawing.fd);
  }
  drawing.out = nullptr;
  drawing.own_fd = false;
}

void draw(line_drawing& drawing) {
  static_cast<void>(std::fflush(drawing.out));
  const long size = std::ftell(drawing.out);
  // Most calls find nothing drawn, and a seek costs more than the rest.
  if (size <= 0) {
    return;
  }
  for (long done = 0; done < size && drawing.write_error == 0;) {
    int error = 0;
    const std::ptrdiff_t put =
        write_bytes(drawing.fd, drawing.drawn + done,
                    static_cast<std::size_t>(size - done), error);
    if (put > 0) {
      done += put;
    } else {
      drawing.write_error = put == 0 ? EIO : error;
    }
  }
  static_cast<void>(std::fseek(drawing.out, 0, SEEK_SET));
}

void show_prompt(line_drawing& drawing) {
  static_assert(sizeof drawing.shown_prompt >= sizeof drawing.prompt);
  std::memcpy(drawing.shown_prompt, drawing.prompt, sizeof drawing.prompt);
}

void set_prompt(line_drawing& drawing, const char* prompt) {
  std::strncpy(drawing.prompt, prompt, sizeof drawing.prompt - 1);
  show_prompt(drawing);
}

void after_signals(line_drawing& drawing, EditLine* edit) {
  const bool resize = take_resize();
  if (resize) {
    back_to_the_prompt(drawing, edit);
    el_resize(edit);
  }
  if (take_redraw() || resize) {
    el_set(edit, EL_REFRESH);
  }
}
