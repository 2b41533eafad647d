// Answers typed at a terminal, each read through a line editor: the keys
// of a shell's line, the run's earlier answers on Up and Down and Ctrl-R,
// and no more typed into a line than its field keeps.
// line_editor_libedit.cpp edits with BSD libedit, and where it cannot
// drive the terminal leaves each line to the terminal's own editing,
// writing the prompts and banners there where standard output goes
// elsewhere; line_editor_console_win32.cpp leaves each line to a Windows
// console, which edits its own, and shows the prompts and banners there
// where standard output goes elsewhere; line_editor_none.cpp is no editor
// at all, for builds without one and the fuzzer.
#ifndef TRAVEL_CONSUMERS_LINE_EDITOR_H
#define TRAVEL_CONSUMERS_LINE_EDITOR_H

#include "stream_buffers.h"

// Takes the terminal on standard input for the run, where it is one that
// the editor can drive in a locale of UTF-8 characters, and the editor
// can draw on it (standard output or standard error where either is that
// terminal, else the terminal itself): the source to read standard input
// through.  At a terminal it cannot drive, with standard output elsewhere,
// a source that reads the lines as they come and writes the prompts on
// the terminal; otherwise nothing is set up, and nullptr.
const line_source* start_line_editor();

// Gives the terminal back with its settings exactly as the start found
// them, and leaves what was typed ahead to the next reader.
void finish_line_editor();

// Where the run is the only process on a console that each standard
// stream is, its window closes as the run ends (a double-click, Explorer,
// a shortcut on Windows): says so, and waits for Enter or the end of
// input, so that the operator sees the records.  Elsewhere nothing.
void keep_window_open();

// errno of the first of the editor's writes to the terminal that
// failed, after which its input ends; 0 if none did.
int line_editor_error();

#endif
