// What a terminal is shown of an answer: every character that would act
// on it rather than be drawn, in the form a terminal's own echo gives it.
#ifndef TRAVEL_CONSUMERS_VISIBLE_FORM_H
#define TRAVEL_CONSUMERS_VISIBLE_FORM_H

#include <cstddef>

// The most bytes that one byte of text becomes.
constexpr std::size_t visible_growth = 4;

// Writes text to out, which has room for visible_growth times its size,
// with each control character but TAB in a visible form: C0 and DEL as
// ^A, ^[, ^?; C1, as a UTF-8 character or as a lone byte that a terminal
// may take for one, as M-^[ (the form of cat -v).  Everything else, UTF-8
// text and bytes that are not UTF-8, goes as it stands.  Returns how many
// bytes it wrote.
std::size_t visible_form(const char* text, std::size_t size, char* out);

#endif
