// Reads a decimal number from the input, of any length, into the nearest
// single-precision float.
#ifndef TRAVEL_CONSUMERS_NUMBER_READER_H
#define TRAVEL_CONSUMERS_NUMBER_READER_H

#include "stream_buffers.h"

// Takes the longest prefix of the input of the form
// [sign] digits [. digits] [e [sign] digits], at least one digit before
// the exponent, and stores the float nearest to it into value.  Returns
// false, leaving value as it was, when there is no such prefix or the
// number is beyond the range of a float; one below half the smallest
// float is 0.
bool read_number(input_buffer& input, float& value);

#endif
