// Where a platform's redirected input ends and what it takes for text:
// a pipe's read of nothing, and an input that begins with the UTF-16LE
// byte-order mark, which Windows editors and shells write.  POSIX reads
// bytes as they are and takes a read of nothing for the end; Windows
// reads on where a pipe's writer wrote nothing, and refuses UTF-16 whole.
#include <gtest/gtest.h>

#include "child.h"
#include "transcript.h"

namespace {

const std::string rest = "what the next command reads\n";
const std::string utf16_error =
    read_error + "Input is UTF-16; answers are read as UTF-8\n";

wiring reading(source in, const std::string& read_plan = "") {
  wiring where{in, sink::pipe};
  where.read_plan = read_plan;
  return where;
}

// What a run on input gives: POSIX's bytes, or Windows's refusal, which
// takes nothing and leaves a file where it was.
stream_case byte_order_mark_first(const char* what, const wiring& where) {
  const record marked = with(ann, &record::name, "\xff\xfe\x01");
  const std::string used = answers(marked) + answers(bob);
  const bool file = where.in == source::file;
  if (utf16_input_refused) {
    return {what,        where, used + rest,  transcript(nobody, nobody),
            utf16_error, 1,     file ? 0 : -1};
  }
  return {what,
          where,
          used + rest,
          transcript(marked, bob),
          "",
          0,
          file ? static_cast<long long>(used.size()) : -1};
}

// The lines as UTF-16LE after its byte-order mark, CR LF ended, as
// Notepad saves "Unicode".
std::string notepad_unicode(const std::string& lines) {
  std::string file = "\xff\xfe";
  for (const char c : with_cr_lf(lines)) {
    file += c;
    file += '\0';
  }
  return file;
}

const stream_case cases[] = {
    byte_order_mark_first("byte_order_mark_in_a_file", reading(source::file)),
    byte_order_mark_first("byte_order_mark_through_a_pipe",
                          reading(source::pipe)),
    // A pipe may hand the mark's two bytes over in two reads.
    byte_order_mark_first("byte_order_mark_split_across_reads",
                          reading(source::pipe, "1")),
    byte_order_mark_first("byte_order_mark_in_a_file_read_by_bytes",
                          reading(source::file, "1,...")),
    // A first byte that might start the mark, and then a failed read: the
    // byte is the answer's, on every platform.
    {"first_byte_of_a_mark_then_a_failed_read", reading(source::pipe, "1,EIO"),
     "\xff\xfe" + typed,
     transcript(with(nobody, &record::name, "\xff"), nobody),
     read_error + "Input/output error\n", 1},
};

class platform_input : public testing::TestWithParam<stream_case> {};

TEST_P(platform_input, takes_what_its_platform_takes_for_text) {
  expect_outcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(marks, platform_input, testing::ValuesIn(cases),
                         [](const auto& p) { return p.param.what; });

// What Notepad's "Unicode" gives the operator on Windows: no record
// filled with the wrong bytes, a message, and the file where it was.
TEST(platform_input, utf16_file_is_refused_on_windows) {
  if (!utf16_input_refused) {
    GTEST_SKIP() << "POSIX reads the file as bytes, as "
                    "byte_order_mark_in_a_file shows";
  }
  expect_outcome({"utf16_file", reading(source::file),
                  notepad_unicode(typed) + rest, transcript(nobody, nobody),
                  utf16_error, 1, 0});
}

// A writer's write of nothing: POSIX's pipe has no such thing, and its
// read of nothing is the end; Windows completes the read with nothing
// and the pipe goes on.
TEST(platform_input, pipe_read_of_nothing) {
  const wiring where = reading(source::pipe, "0,0,0,-");
  if (!pipe_read_of_nothing_ends_input) {
    expect_outcome({"pipe_read_of_nothing_is_no_end", where, typed,
                    transcript(ann, bob), "", 0});
  } else {
    expect_outcome({"pipe_read_of_nothing_is_the_end", where, typed,
                    transcript(nobody, nobody), "", 0});
  }
}

// A file that gives nothing has ended, on every platform.
TEST(platform_input, file_read_of_nothing_is_the_end) {
  expect_outcome({"file_read_of_nothing", reading(source::file, "0,-"),
                  typed + rest, transcript(nobody, nobody), "", 0, 0});
}

}  // namespace
