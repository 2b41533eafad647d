// The standard descriptors as the platform reads and writes them, and its
// own way of asking for help: one file a platform (descriptor_posix.cpp,
// descriptor_win32.cpp).  The line editor is the other place where the
// program differs from one system to another (line_editor.h).
#ifndef TRAVEL_CONSUMERS_DESCRIPTOR_H
#define TRAVEL_CONSUMERS_DESCRIPTOR_H

#include <cstddef>

constexpr int standard_input_fd = 0;
constexpr int standard_output_fd = 1;
constexpr int standard_error_fd = 2;

// Readies the standard descriptors for the run: bytes carried as they
// are, where the platform would otherwise translate line ends, and a
// console set to hand over whole lines as they are typed.
void prepare_standard_streams();

// Gives a console back as the run found it.
void finish_standard_streams();

// True where fd is a terminal, or on Windows a console: what is written
// there is drawn, and a control character in it would act.
bool is_terminal(int fd);

// True where a text line ends in CR LF as well as in LF, as it does on
// Windows: a CR directly before an LF then belongs to the line end.
bool cr_lf_ends_a_line();

// Not an errno but a reason of the program's own: on Windows, an input
// in UTF-16 with its byte-order mark, which it refuses.
constexpr int utf16_input = -1;

// True where argument is how the platform's own programs are asked for
// their help, as -h and --help are everywhere: /?, -?, /h and /help on
// Windows, in either case.
bool is_platform_help(const char* argument);
// What the help says of that word: in its usage line (" | /?"), and a line
// of its own; "" where the platform has none.
const char* platform_help_usage();
const char* platform_help_line();

// Reads at most most bytes into bytes: how many were read, 0 at the end
// of input, or -1 with error set to the reason (an errno, or
// utf16_input).  An interrupted read is made again.
std::ptrdiff_t read_bytes(int fd, char* bytes, std::size_t most, int& error);

// Writes at most count bytes: how many were written, or -1 with error set
// to the reason.  An interrupted write is made again.
std::ptrdiff_t write_bytes(int fd, const char* bytes, std::size_t count,
                           int& error);

// Moves a seekable input back over count bytes read but not used, and
// any that the platform read and refused itself; leaves a pipe or a
// terminal as it is.  Returns 0, or the reason the move failed: the next
// reader then starts where this one stopped reading.
int seek_back(int fd, std::size_t count);

#endif
