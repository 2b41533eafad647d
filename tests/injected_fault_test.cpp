// What the system calls beneath the streams may do, made to happen: short
// and interrupted reads and writes, a read that fails once, a descriptor
// that ends and then gives data again.  None may change what is shown or
// where a seekable input is left, and each failure is told.
#include <gtest/gtest.h>

#include "child.h"
#include "stream_buffers.h"
#include "transcript.h"

namespace {

const std::string rest = "what the next command reads\n";

wiring plans(source in, const std::string& read_plan,
             const std::string& write_plan) {
  wiring where{in, sink::pipe};
  where.read_plan = read_plan;
  where.write_plan = write_plan;
  return where;
}

// count reads of one byte each, then the given steps.
std::string after_bytes(std::size_t count, const std::string& steps) {
  std::string plan;
  for (std::size_t i = 0; i < count; ++i) {
    plan += "1,";
  }
  return plan + steps;
}

long long at(std::size_t offset) {
  return static_cast<long long>(offset);
}

// Where the air mileage answer starts, and the city answer.
const std::size_t air_mileage = answers(ann).size() - ann.mileage.size() - 1;
const std::size_t city = answers(ann).find(ann.city);

// The first read is filled with the digits of a name, and the second
// ends where the digits of the air mileage end: the bytes beyond it in
// the buffer are digits too, and must not be taken for the number.
stream_case digits_at_the_end_of_a_short_read(const char* what,
                                              const std::string& digits,
                                              const std::string& shown) {
  const std::string name(input_buffer_size - 1, '9');
  const std::string up_to_digits =
      "1 Main St\nSpringfield\nIllinois\n62701\nJetaway\n" + digits;
  const std::string used = name + "\n" + up_to_digits + "\n" + answers(bob);
  return {what,
          plans(source::file, "-," + std::to_string(up_to_digits.size()), ""),
          used + rest,
          transcript(with(with(ann, &record::name, filling(&record::name, '9')),
                          &record::mileage, shown),
                     bob),
          "",
          0,
          at(used.size())};
}

wiring seeks(source in, const std::string& seek_plan) {
  wiring where{in, sink::pipe};
  where.seek_plan = seek_plan;
  return where;
}

const stream_case faults[] = {
    {"interrupted_on_every_other_call",
     plans(source::file, "EINTR,-,...", "EINTR,-,..."), typed + rest,
     transcript(ann, bob), "", 0, at(typed.size())},
    {"one_byte_reads_and_writes", plans(source::file, "1,...", "1,..."),
     typed + rest, transcript(ann, bob), "", 0, at(typed.size())},
    {"random_short_reads_and_writes",
     plans(source::file, "random,...", "random,..."), typed + rest,
     transcript(ann, bob), "", 0, at(typed.size())},
    {"short_first_write", plans(source::pipe, "", "5"), typed,
     transcript(ann, bob), "", 0},
    // A failed read is the end of input, even if the next would succeed.
    {"read_fails_once_at_a_number_question",
     plans(source::file, after_bytes(air_mileage, "EIO,1,..."), ""),
     typed + rest, transcript(with(ann, &record::mileage, "0"), nobody),
     read_error + "Input/output error\n", 1, at(air_mileage)},
    {"read_would_block", plans(source::pipe, "EAGAIN", ""), typed,
     transcript(nobody, nobody),
     read_error + "Resource temporarily unavailable\n", 1},
    {"write_would_block", plans(source::file, "", "EAGAIN"), typed, "",
     write_error + "Resource temporarily unavailable\n", 1, 0},
    {"first_write_fails", plans(source::file, "", "EIO"), typed, "",
     write_error + "Input/output error\n", 1, 0},
    // The output before a read is written first; when that fails,
    // nothing more is read.
    {"write_fails_before_a_read", plans(source::file, "1,...", "-,EIO"),
     typed + rest, airline_banner + std::string(airline_prompts[0]),
     write_error + "Input/output error\n", 1, at(ann.name.size() + 1)},
    {"write_moves_nothing", plans(source::file, "", "0"), typed, "",
     write_error + "Input/output error\n", 1, 0},
    // A terminal gives data again after Ctrl-D; it is not this run's.
    {"input_ends_within_a_text_answer_then_goes_on",
     plans(source::file, after_bytes(city + 6, "0,1,..."), ""), typed + rest,
     transcript(record{ann.name, ann.street, "Spring", "", "", "", "0"},
                nobody),
     "", 0, at(city + 6)},
    {"input_ends_within_a_number_then_goes_on",
     plans(source::file, after_bytes(air_mileage + 4, "0,1,..."), ""),
     typed + rest, transcript(with(ann, &record::mileage, "1234"), nobody), "",
     0, at(air_mileage + 4)},
    // The records are shown as usual; the next reader then starts where
    // this one stopped reading, and is told so.
    {"seek_back_fails", seeks(source::file, "EIO"), typed + rest,
     transcript(ann, bob), seek_error + "Input/output error\n", 1,
     at(typed.size() + rest.size())},
    {"seek_back_interrupted", seeks(source::file, "EINTR"), typed + rest,
     transcript(ann, bob), "", 0, at(typed.size())},
    // An input with no offset has nothing to hand back.
    {"seek_back_has_no_offset", seeks(source::file, "ESPIPE"), typed + rest,
     transcript(ann, bob), "", 0, at(typed.size() + rest.size())},
    {"pipe_has_no_offset", plans(source::pipe, "", ""), typed + rest,
     transcript(ann, bob), "", 0},
    digits_at_the_end_of_a_short_read("a_word_of_digits_ends_a_short_read",
                                      "12345678", "1.23457e+07"),
    digits_at_the_end_of_a_short_read("less_than_a_word_ends_a_short_read",
                                      "1234567", "1.23457e+06"),
};

class injected_fault : public testing::TestWithParam<stream_case> {};

TEST_P(injected_fault, leaves_the_transcript_offset_and_status_as_promised) {
  expect_outcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(calls, injected_fault, testing::ValuesIn(faults),
                         [](const auto& p) { return p.param.what; });

}  // namespace
