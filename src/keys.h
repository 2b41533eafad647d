// The keys a terminal sends, each taken whole from the characters it
// sends, and the work each does at a shell's line: a character; Esc and a
// key, as Alt gives it; a CSI or SS3 sequence with any parameters, in the
// forms xterm, the Linux console, screen, rxvt and the VT220 send.  A key
// that has no work rings the bell; none inserts the bytes of a sequence.
#ifndef TRAVEL_CONSUMERS_KEYS_H
#define TRAVEL_CONSUMERS_KEYS_H

#include <cstddef>

enum class work {
  none,
  insert,  // the key's character
  literal,
  accept,
  delete_or_end,
  left,
  right,
  word_left,
  word_right,
  home,
  end,
  back,
  forward,
  kill_to_end,
  kill_to_start,
  kill_blank_word,
  kill_word_back,
  kill_word_forward,
  yank,
  transpose,
  older,
  newer,
  search,
  give_up,
  clear,
  bell
};

struct key {
  work what;
  char32_t c;  // the character, for insert
};

// The terminal's own erase, kill and word-erase characters, as stty set
// them (0: none), which come before every key of the table.
struct own_characters {
  char32_t erase;
  char32_t kill;
  char32_t word_erase;
};

class key_reader {
 public:
  void set_own(const own_characters& own) { own_ = own; }
  // The next character after Ctrl-V goes in as it is, but a line end,
  // which would make one line two answers.
  void take_next_as_it_is() { state_ = state::literal; }

  // Takes the next character typed: true, with the key, once one is
  // whole.
  bool take(char32_t c, key& k);
  // True where all that was taken of the key is Esc.
  bool at_escape() const { return state_ == state::escape; }
  // Forgets a key begun.
  void reset() { state_ = state::start; }

 private:
  enum class state { start, escape, csi, ss3, function, literal };

  bool start(char32_t c, key& k);
  bool in_sequence(char32_t c, key& k);

  state state_ = state::start;
  int parameters_[2] = {0, 0};
  std::size_t at_ = 0;
  own_characters own_{0, 0, 0};
};

#endif
