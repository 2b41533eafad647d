// A terminal's screen as xterm draws it, for the tests to read what an
// operator sees: the characters that a program's output leaves on each
// row, after the cursor moves, insertions, deletions and erasures of the
// control sequences that xterm's terminal description gives a program.
// Rows that scroll off the top are kept above the screen.  A sequence it
// does not know is kept in unknown(), for a test to fail on: a screen
// that ignored one would show what no terminal shows.
#ifndef TRAVEL_CONSUMERS_TESTS_SCREEN_H
#define TRAVEL_CONSUMERS_TESTS_SCREEN_H

#include <cstddef>
#include <string>
#include <vector>

class screen {
 public:
  screen(int rows, int columns);

  void draw(const std::string& bytes);
  // The window made another size, as xterm makes it: each row cut or
  // widened with blanks, rows taken off the bottom or added there, the
  // cursor kept within.
  void resize(int rows, int columns);

  // Every row, those scrolled off first, without blanks at their ends
  // and without the empty rows below the last that holds something.
  std::vector<std::string> rows() const;
  // The row that starts with text, the last such; "" if none does.
  std::string row_starting(const std::string& text) const;
  int bells() const { return bells_; }
  const std::string& unknown() const { return unknown_; }

 private:
  // A cell holds one character's UTF-8 bytes; the right half of a wide
  // character holds none.
  using row = std::vector<std::string>;

  void put(const std::string& character, int width);
  void control(char c);
  void sequence(char final, const std::string& parameters);
  void escape(char c);
  void line_feed();
  int parameter(const std::string& parameters, std::size_t index,
                int otherwise) const;
  void move_to(int line, int column);

  int height_;
  int width_;
  std::vector<row> screen_;
  std::vector<row> scrolled_;
  int line_ = 0;
  int column_ = 0;
  bool wrap_next_ = false;  // xterm's deferred wrap at the last column
  bool inserting_ = false;
  int bells_ = 0;
  std::string unknown_;
  // A sequence or a character still coming in.
  std::string pending_;
};

#endif
