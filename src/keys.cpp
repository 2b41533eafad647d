#include "keys.h"

namespace {

constexpr char32_t escape = 0x1b;

// The control characters, as a shell's line takes them.
work control_key(char32_t c) {
  static constexpr work controls[] = {
      work::bell,          work::home,          work::left,
      work::bell,          work::delete_or_end, work::end,
      work::right,         work::give_up,       work::back,
      work::insert,        work::accept,        work::kill_to_end,
      work::clear,         work::accept,        work::newer,
      work::bell,          work::older,         work::bell,
      work::search,        work::bell,          work::transpose,
      work::kill_to_start, work::literal,       work::kill_blank_word,
      work::bell,          work::yank,          work::bell,
      work::bell,          work::bell,          work::bell,
      work::bell,          work::bell};
  return c < 0x20 ? controls[c] : c == 0x7f ? work::back : work::insert;
}

// A key given with Alt (Esc before it): the words.
work meta_key(char32_t c) {
  switch (c) {
    case 'b':
    case 'B':
      return work::word_left;
    case 'f':
    case 'F':
      return work::word_right;
    case 'd':
    case 'D':
      return work::kill_word_forward;
    case 0x7f:
    case 0x08:
      return work::kill_word_back;
    default:
      return work::bell;
  }
}

// A sequence ending in ~, by its first parameter, without a modifier:
// Home, End and Delete as the Linux console, screen, rxvt and the VT220
// send them; the markers of a paste, which do nothing.
work tilde_key(int first, int modifiers) {
  switch (modifiers <= 1 ? first : 0) {
    case 1:
    case 7:
      return work::home;
    case 4:
    case 8:
      return work::end;
    case 3:
      return work::forward;
    case 200:
    case 201:
      return work::none;
    default:
      return work::bell;
  }
}

// A sequence ending in a letter: the arrows, Home and End (rxvt's SS3 c
// and d are its Ctrl and the arrows).
work plain_letter(char32_t final) {
  switch (final) {
    case 'A':
      return work::older;
    case 'B':
      return work::newer;
    case 'C':
      return work::right;
    case 'D':
      return work::left;
    case 'H':
      return work::home;
    case 'F':
      return work::end;
    case 'c':
      return work::word_right;
    case 'd':
      return work::word_left;
    default:
      return work::bell;
  }
}

// With Ctrl, the arrows that move by words; with another modifier, none.
work letter_key(char32_t final, int modifiers) {
  if (modifiers == 5) {
    return final == 'C'   ? work::word_right
           : final == 'D' ? work::word_left
                          : work::bell;
  }
  return modifiers > 1 ? work::bell : plain_letter(final);
}

}  // namespace

bool key_reader::take(char32_t c, key& k) {
  k = {work::insert, c};
  switch (state_) {
    case state::start:
      return start(c, k);
    case state::literal:
      state_ = state::start;
      k.what = c == '\n' || c == '\r' ? work::bell : work::insert;
      return true;
    case state::escape:
      state_ = c == '[' ? state::csi : c == 'O' ? state::ss3 : state::start;
      parameters_[0] = parameters_[1] = 0;
      at_ = 0;
      k.what = meta_key(c);
      return state_ == state::start;
    case state::function:
      state_ = state::start;
      k.what = work::bell;
      return true;
    default:
      return in_sequence(c, k);
  }
}

bool key_reader::start(char32_t c, key& k) {
  if (c != 0 && (c == own_.erase || c == own_.kill || c == own_.word_erase)) {
    k.what = c == own_.erase  ? work::back
             : c == own_.kill ? work::kill_to_start
                              : work::kill_blank_word;
    return true;
  }
  if (c == escape) {
    state_ = state::escape;
    return false;
  }
  k.what = control_key(c);
  return true;
}

// Within a CSI sequence (parameters, intermediates, then its final byte)
// or an SS3 one; the Linux console's function keys are Esc [ [ and a
// letter.  A control character breaks a sequence off.
bool key_reader::in_sequence(char32_t c, key& k) {
  if (c >= '0' && c <= '9') {
    int& parameter = parameters_[at_];
    parameter = parameter < 10000 ? parameter * 10 + static_cast<int>(c - '0')
                                  : parameter;
    return false;
  }
  if (c == ';' || c == ':') {
    at_ = 1;
    return false;
  }
  if (c == '[' && state_ == state::csi && parameters_[0] == 0) {
    state_ = state::function;
    return false;
  }
  if (c >= 0x20 && c < 0x40) {
    return false;  // an intermediate byte
  }
  const bool tilde = c == '~';
  const bool letter = c >= 0x40 && c <= 0x7e;
  state_ = state::start;
  k.what = tilde    ? tilde_key(parameters_[0], parameters_[1])
           : letter ? letter_key(c, parameters_[1])
                    : work::bell;
  return true;
}
