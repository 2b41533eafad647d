// What every run of travel_consumers costs before its first question: the
// process started and ended with the same compiler, C++ library and link,
// the standard streams readied, put on the program's own buffers, flushed
// and given back, and no dialogue.  The budget check counts what the
// program costs beyond this, so that what the processor and the C library
// spend on starting a process, which differs from one machine to the
// next, is taken out of the figure.
#include <iostream>

#include "descriptor.h"
#include "stream_buffers.h"

int main() {
  prepare_standard_streams();
  output_buffer output(standard_output_fd);
  input_buffer input(standard_input_fd, &output);
  std::streambuf* const standard_input = std::cin.rdbuf(&input);
  std::streambuf* const standard_output = std::cout.rdbuf(&output);
  std::cout.flush();
  input.give_back();
  finish_standard_streams();
  std::cin.rdbuf(standard_input);
  std::cout.rdbuf(standard_output);
  return input.error() | output.error();
}
