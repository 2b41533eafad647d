/*
 * Turns the bytes a program writes into a grid of cells with a cursor. The draw method queues
 * bytes in pending_ and cuts them into controls, escapes, control sequences and characters, each
 * handled by a method of its own that moves the cursor or changes cells. They share wrap_next_,
 * which puts off the move to the next row, and they keep each row of screen_ at width_ cells,
 * since cells are reached by index. Rows pushed off the top go to scrolled_, and rows() reads both
 * parts back as text.
 */
#include "screen.h"

#include <algorithm>
#include <cstdlib>

namespace {

const std::string blank = " ";
const std::string right_half;  // of a wide character
const std::string replacement = "\xef\xbf\xbd";

// The bytes a UTF-8 lead byte starts, or 0 for one that starts nothing.
std::size_t character_length(unsigned char lead) {
  // Continuation bytes (0x80 to 0xbf) start nothing, nor do 0xc0, 0xc1 and 0xf5 upwards, which no
  // valid UTF-8 contains.
  return lead < 0x80U                     ? 1
         : lead >= 0xc2U && lead <= 0xdfU ? 2
         : lead >= 0xe0U && lead <= 0xefU ? 3
         : lead >= 0xf0U && lead <= 0xf4U ? 4
                                          : 0;
}

char32_t code_point(const std::string& character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  // The mask below would cut a single byte too short: 0x7f >> 1 is 0x3f, which turns 'A' (0x41)
  // into 0x01.
  if (character.size() == 1) {
    return lead;
  }
  // The longer the character, the fewer bits its lead byte carries: for e2 82 ac the mask is 0x0f,
  // leaving 2, and the two rounds give 0x82 and then 0x20ac.
  char32_t c = lead & (0x7fU >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) {
    c = c << 6U | (static_cast<unsigned char>(character[i]) & 0x3fU);
  }
  return c;
}

// Two columns for the wide characters of East Asian scripts, as xterm
// draws them; the tests use no others that are wide.
int columns_of(char32_t c) {
  const bool wide =
      (c >= 0x1100U && c <= 0x115fU) || (c >= 0x2e80U && c <= 0xa4cfU) ||
      (c >= 0xac00U && c <= 0xd7a3U) || (c >= 0xf900U && c <= 0xfaffU) ||
      (c >= 0xff00U && c <= 0xff60U) || (c >= 0x20000U && c <= 0x3fffdU);
  return wide ? 2 : 1;
}

}  // namespace

screen::screen(int rows, int columns)
    : height_(rows),
      width_(columns),
      screen_(static_cast<std::size_t>(rows),
              row(static_cast<std::size_t>(columns), blank)) {}

void screen::resize(int rows, int columns) {
  for (row& each : screen_) {
    each.resize(static_cast<std::size_t>(columns), blank);
  }
  // The rows already there were cut or widened above, because this call gives the new width only
  // to rows it adds.
  screen_.resize(static_cast<std::size_t>(rows),
                 row(static_cast<std::size_t>(columns), blank));
  height_ = rows;
  width_ = columns;
  line_ = std::min(line_, height_ - 1);
  column_ = std::min(column_, width_ - 1);
  wrap_next_ = false;
}

void screen::draw(const std::string& bytes) {
  // Output arrives in chunks that can end inside a sequence or a character. Each break below
  // leaves the unfinished part in pending_, to be read again from its first byte when more has
  // come.
  pending_ += bytes;
  std::size_t at = 0;
  while (at < pending_.size()) {
    const auto c = static_cast<unsigned char>(pending_[at]);
    if (c == 0x1bU) {
      if (at + 1 >= pending_.size()) {
        break;
      }
      if (pending_[at + 1] != '[') {
        escape(pending_[at + 1]);
        at += 2;
        continue;
      }
      std::size_t end = at + 2;
      // Parameters run up to the first byte outside 0x20 to 0x3f, which is the final one: ESC [
      // 12;5H gives "12;5" and 'H'.
      while (end < pending_.size() && pending_[end] >= 0x20 &&
             pending_[end] <= 0x3f) {
        ++end;
      }
      if (end >= pending_.size()) {
        break;
      }
      sequence(pending_[end], pending_.substr(at + 2, end - at - 2));
      at = end + 1;
    } else if (c < 0x20U || c == 0x7fU) {
      control(static_cast<char>(c));
      ++at;
    } else {
      const std::size_t length = character_length(c);
      // One bad byte takes one column and is skipped alone, so that reading picks up again at the
      // next byte.
      if (length == 0) {
        put(replacement, 1);
        ++at;
        continue;
      }
      if (at + length > pending_.size()) {
        break;
      }
      const std::string character = pending_.substr(at, length);
      put(character, columns_of(code_point(character)));
      at += length;
    }
  }
  pending_.erase(0, at);
}

void screen::put(const std::string& character, int width) {
  // A wide character is never split: at column 79 of 80 it needs two cells, so it goes whole to
  // the next row.
  if (wrap_next_ || column_ + width > width_) {
    column_ = 0;
    line_feed();
  }
  wrap_next_ = false;
  // Taken only after the wrap, as line_feed() may erase and add rows, which would leave an earlier
  // reference dangling.
  row& here = screen_[static_cast<std::size_t>(line_)];
  const auto at = here.begin() + column_;
  if (inserting_) {
    here.insert(at, static_cast<std::size_t>(width), blank);
    // Cells pushed past the right edge are lost; they do not flow into the next row.
    here.resize(static_cast<std::size_t>(width_));
  }
  here[static_cast<std::size_t>(column_)] = character;
  if (width == 2) {
    here[static_cast<std::size_t>(column_) + 1] = right_half;
  }
  column_ += width;
  // With 80 columns, the 80th character leaves the cursor on column 79 and only sets the flag. A
  // carriage return and line feed after it then move down one row, not two.
  if (column_ >= width_) {
    column_ = width_ - 1;
    wrap_next_ = true;
  }
}

void screen::line_feed() {
  if (line_ < height_ - 1) {
    ++line_;
    return;
  }
  // At the bottom the cursor's row number stays and the rows move up instead, the top one saved
  // before it is erased.
  scrolled_.push_back(screen_.front());
  screen_.erase(screen_.begin());
  screen_.emplace_back(static_cast<std::size_t>(width_), blank);
}

void screen::control(char c) {
  switch (c) {
    case '\r':
      column_ = 0;
      break;
    case '\n':
      line_feed();
      break;
    case '\b':
      column_ = std::max(0, column_ - 1);
      break;
    case '\a':
      ++bells_;
      break;
    case '\t':
      // To the next multiple of 8, kept on the row: from column 3 to 8, from 8 to 16, and from 78
      // of 80 to 79, not 80.
      column_ = std::min(width_ - 1, (column_ / 8 + 1) * 8);
      break;
    default:
      unknown_ += "^" + std::string(1, static_cast<char>(c + 0x40)) + " ";
      break;
  }
  wrap_next_ = false;
}

void screen::escape(char c) {
  // Reverse index, screen's cursor up: at the top row, the rows below it
  // move down one, the last one off the screen.
  if (c == 'M') {
    wrap_next_ = false;
    if (line_ > 0) {
      --line_;
    } else {
      screen_.insert(screen_.begin(),
                     row(static_cast<std::size_t>(width_), blank));
      screen_.pop_back();
    }
    return;
  }
  // The keypad's modes change nothing that is drawn.
  if (c != '=' && c != '>') {
    unknown_ += "ESC " + std::string(1, c) + " ";
  }
}

int screen::parameter(const std::string& parameters, std::size_t index,
                      int otherwise) const {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    start = parameters.find(';', start);
    if (start == std::string::npos) {
      return otherwise;
    }
    ++start;
  }
  // The number ends at the next semicolon, where atoi stops: in "12;5", index 1 starts at the 5.
  // Missing, zero and unreadable parameters all give the fallback.
  const int value = std::atoi(parameters.c_str() + start);
  return value > 0 ? value : otherwise;
}

void screen::move_to(int line, int column) {
  line_ = std::clamp(line, 0, height_ - 1);
  column_ = std::clamp(column, 0, width_ - 1);
}

void screen::sequence(char final, const std::string& parameters) {
  wrap_next_ = false;
  const int n = parameter(parameters, 0, 1);
  row& here = screen_[static_cast<std::size_t>(line_)];
  const auto cursor = here.begin() + column_;
  switch (final) {
    case 'A':
      move_to(line_ - n, column_);
      break;
    case 'B':
      move_to(line_ + n, column_);
      break;
    case 'C':
      move_to(line_, column_ + n);
      break;
    case 'D':
      move_to(line_, column_ - n);
      break;
    case 'G':
      move_to(line_, n - 1);
      break;
    case 'H':
      move_to(n - 1, parameter(parameters, 1, 1) - 1);
      break;
    case 'J':
      if (parameter(parameters, 0, 0) == 2) {
        for (row& each : screen_) {
          std::fill(each.begin(), each.end(), blank);
        }
      } else {
        std::fill(cursor, here.end(), blank);
        for (std::size_t below = static_cast<std::size_t>(line_) + 1;
             below < screen_.size(); ++below) {
          std::fill(screen_[below].begin(), screen_[below].end(), blank);
        }
      }
      break;
    case 'K':
      std::fill(cursor, here.end(), blank);
      break;
    case 'P':
      // The count is held to what is left of the row, as erasing past its end is undefined: at
      // column 78 of 80, a count of 5 removes 2 cells.
      here.erase(cursor, cursor + std::min(n, width_ - column_));
      here.resize(static_cast<std::size_t>(width_), blank);
      break;
    case '@':
      here.insert(cursor, static_cast<std::size_t>(n), blank);
      here.resize(static_cast<std::size_t>(width_));
      break;
    case 'm':  // how characters look, not which
      break;
    case 'h':
    case 'l':
      // Mode 4 switches put() between inserting and overwriting. Private modes, those starting
      // with '?', pass without being noted as unknown.
      if (parameters == "4") {
        inserting_ = final == 'h';
      } else if (parameters.empty() || parameters[0] != '?') {
        unknown_ += "CSI " + parameters + final + " ";
      }
      break;
    default:
      unknown_ += "CSI " + parameters + final + " ";
      break;
  }
}

std::vector<std::string> screen::rows() const {
  std::vector<std::string> shown;
  for (const std::vector<row>* part : {&scrolled_, &screen_}) {
    for (const row& each : *part) {
      std::string text;
      for (const std::string& cell : each) {
        text += cell;
      }
      // In a row of blanks nothing is found, and npos + 1 wraps to 0, so the whole text is erased.
      text.erase(text.find_last_not_of(' ') + 1);
      shown.push_back(text);
    }
  }
  while (!shown.empty() && shown.back().empty()) {
    shown.pop_back();
  }
  return shown;
}

std::string screen::row_starting(const std::string& text) const {
  const std::vector<std::string> all = rows();
  // Searched from the bottom up, so that of several matching rows the latest drawn down the screen
  // wins over those scrolled off.
  const auto found =
      std::find_if(all.rbegin(), all.rend(), [&text](const std::string& r) {
        return r.compare(0, text.size(), text) == 0;
      });
  return found == all.rend() ? std::string() : *found;
}
