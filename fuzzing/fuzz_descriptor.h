// The standard descriptors as the fuzzer plays them: an input that it
// hands out as a script says (short reads, an end once that a terminal
// gives at Ctrl-D, a failed read), an output that it keeps (and can make
// fail), a seekable input whose offset it keeps.  The program's own
// buffers and main run over it unchanged.
#ifndef TRAVEL_CONSUMERS_FUZZ_DESCRIPTOR_H
#define TRAVEL_CONSUMERS_FUZZ_DESCRIPTOR_H

#include <cstddef>
#include <string>
#include <string_view>

struct fuzz_script {
  static constexpr std::size_t never = std::string_view::npos;

  std::string_view input;
  std::size_t chunk = never;          // the most a read or write moves
  std::size_t pause = never;          // a read there gives 0 once, then goes on
  std::size_t read_fails_at = never;  // a read there fails: EIO
  std::size_t write_fails_after = never;  // bytes written before ENOSPC
  bool cr_lf = false;     // lines end in CR LF as well, as on Windows
  bool terminal = false;  // standard output is a terminal

  // What the run did: how far the input was read, less what was given
  // back, and what was written to each output.
  std::size_t at = 0;
  bool paused = false;
  std::string output;
  std::string errors;  // what was written to standard error
};

extern fuzz_script script;

#endif
