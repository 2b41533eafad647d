// Runs the whole dialogue in-process with the fuzzer's bytes as standard
// input and checks what must hold for any input: every prompt once and in
// order, both records shown completely, no field longer than it keeps, and
// the same output however the input arrives and however often it is run,
// through the program's own descriptor buffer or through any other, and
// nothing taken after the input has once ended.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "stream_buffers.h"
#include "transcript.h"

void run_dialogue();

namespace {

// Hands the input out a few bytes at a time, as a terminal or a pipe does,
// so that answers and blank lines straddle buffer refills.  Given a pause,
// it ends once there and then hands out the rest, as a terminal does after
// Ctrl-D: what comes after that end is not the run's.
class trickle : public std::streambuf {
 public:
  trickle(const std::string& input, std::size_t chunk,
          std::size_t pause = std::string::npos)
      : input_(input), chunk_(chunk), pause_(std::min(pause, input.size())) {}

 private:
  int_type underflow() override {
    const std::size_t end = paused_ ? input_.size() : pause_;
    if (at_ >= end) {
      paused_ = true;
      return traits_type::eof();
    }
    char* begin = const_cast<char*>(input_.data()) + at_;
    const std::size_t size = std::min(chunk_, end - at_);
    at_ += size;
    setg(begin, begin, begin + size);
    return traits_type::to_int_type(*begin);
  }

  const std::string& input_;
  std::size_t chunk_;
  std::size_t pause_;
  std::size_t at_ = 0;
  bool paused_ = false;
};

std::string run(std::streambuf& input) {
  std::ostringstream output;
  std::streambuf* const old_in = std::cin.rdbuf(&input);
  std::streambuf* const old_out = std::cout.rdbuf(output.rdbuf());
  run_dialogue();
  std::cin.rdbuf(old_in);
  std::cout.rdbuf(old_out);
  return output.str();
}

void require(bool holds, const char* what) {
  if (!holds) {
    std::cerr << "broken: " << what << '\n';
    std::abort();
  }
}

// The same bytes from a pipe through the program's own buffer, taken at
// most `most` bytes a read, so that its scans straddle refills.
std::string run_through_a_pipe(const std::string& input, std::size_t most) {
  int ends[2];
  require(pipe(ends) == 0, "a pipe");
  const ssize_t put = write(ends[1], input.data(), input.size());
  require(put == static_cast<ssize_t>(input.size()), "the input in a pipe");
  close(ends[1]);
  input_buffer from_pipe(ends[0], nullptr, most);
  std::string output = run(from_pipe);
  require(from_pipe.error() == 0, "the pipe read");
  close(ends[0]);
  return output;
}

struct shown_line {
  const char* label;
  std::size_t longest;
};

const shown_line address_lines[] = {{"Name: ", 58},
                                    {"Street: ", 58},
                                    {"City: ", 18},
                                    {"State: ", 13},
                                    {"Zip: ", 8}};

// Takes text from the front of rest, or fails.
void expect(std::string& rest, const std::string& text, const char* what) {
  require(rest.compare(0, text.size(), text) == 0, what);
  rest.erase(0, text.size());
}

bool is_number(const std::string& value) {
  return !value.empty() &&
         value.find_first_not_of("0123456789.e+-") == std::string::npos;
}

// Takes one shown line from the front of rest and returns its value.
std::string take_line(std::string& rest, const char* label) {
  expect(rest, label, "label");
  const std::size_t end = rest.find('\n');
  require(end != std::string::npos, "line end");
  std::string value = rest.substr(0, end);
  rest.erase(0, end + 1);
  return value;
}

void expect_record(std::string& rest, const char* banner,
                   const char* type_label, const char* mileage_label) {
  expect(rest, banner, "banner");
  for (const shown_line& line : address_lines) {
    require(take_line(rest, line.label).size() <= line.longest,
            "field within its length");
  }
  require(take_line(rest, type_label).size() <= 18, "type within its length");
  require(is_number(take_line(rest, mileage_label)), "mileage is a number");
}

void check_transcript(std::string rest) {
  expect(rest, prompts, "the fourteen prompts");
  expect_record(rest, "\n--Airline Consumer--\n",
                "Airline Type: ", "Accumulated Air Mileage: ");
  expect_record(rest, "\n--Rental Car Consumer--\n",
                "Rental Car Type: ", "Accumulated Mileage: ");
  require(rest == "\n", "the final empty line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::stringbuf whole(input);
  const std::string first = run(whole);
  check_transcript(first);
  std::stringbuf again(input);
  require(run(again) == first, "same output on a second run");
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}}) {
    trickle pieces(input, chunk);
    require(run(pieces) == first, "same output whatever the buffering");
  }
  const std::size_t cut = input.size() / 2;
  trickle ended_once(input, 3, cut);
  std::stringbuf before_the_end(input.substr(0, cut));
  require(run(ended_once) == run(before_the_end),
          "nothing taken after the end of input");
  // A pipe holds 64 KiB at least; a larger input is left to the rest.
  if (input.size() <= 65536) {
    for (const std::size_t most :
         {std::size_t{1}, std::size_t{7}, std::size_t{65536}}) {
      require(run_through_a_pipe(input, most) == first,
              "same output through the descriptor buffer");
    }
  }
  return 0;
}
