// The terminal's settings as the caller left them, and the signals the
// line editor catches while it has the terminal, so that the caller's
// settings are given back before any signal ends or stops the run, and a
// stopped run takes the terminal again when it goes on.  libedit's own
// signal handling is not used: it forwards a signal to the whole process
// group and gives back only its own idea of the terminal's settings.
#ifndef TRAVEL_CONSUMERS_TERMINAL_SIGNALS_H
#define TRAVEL_CONSUMERS_TERMINAL_SIGNALS_H

#include <signal.h>
#include <termios.h>

// Reads the settings of standard input's terminal as the caller left
// them: false where they cannot be read.
bool keep_callers_settings();
const termios& callers_settings();

// Sets standard input's terminal, again where a signal breaks it off.
void set_terminal(const termios& settings, int when);

// Catches the signals that end or stop the run, going on after a stop
// and a resize, but those the caller ignores; and lets them go.
void catch_signals();
void release_signals();

// What a signal left the editor to do, once: draw the line again at a
// new size, or after a stop.
bool take_resize();
bool take_redraw();

// The signals whose work is done between keys, held off but while the
// editor waits for one.
sigset_t deferred_signals();

#endif
