// The cost check must be seen to refuse a program that costs too much: a
// build given TRAVEL_CONSUMERS_MADE_DEAR (the preset dear, which only
// that check's own test builds) passes blanks one byte at a time and
// writes into every 256th byte of a table of 1 MiB as it starts.  No
// other build has either.
#ifndef TRAVEL_CONSUMERS_MADE_DEAR_H
#define TRAVEL_CONSUMERS_MADE_DEAR_H

#ifdef TRAVEL_CONSUMERS_MADE_DEAR
constexpr bool made_dear = true;
#else
constexpr bool made_dear = false;
#endif

#endif
