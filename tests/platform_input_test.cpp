// Where a platform's redirected input ends and what it takes for text:
// a pipe's read of nothing, a message pipe's long message, and an input
// that begins with a byte-order mark, which Windows editors and shells
// write.  POSIX reads bytes as they are and takes a read of nothing for
// the end; Windows reads on where a pipe's writer wrote nothing, passes
// over UTF-8's mark as Windows's own readers do, and refuses UTF-16 whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child.h"
#include "transcript.h"

namespace {

const std::string rest = "what the next command reads\n";
const std::string utf16_error =
    read_error + "Input is UTF-16; answers are read as UTF-8\n";
const std::string utf8_mark = "\xef\xbb\xbf";

wiring reading(source in, const std::string& read_plan = "") {
  wiring where{in, sink::pipe};
  where.read_plan = read_plan;
  return where;
}

long long left_at(const wiring& where, std::size_t offset) {
  return where.in == source::file ? static_cast<long long>(offset) : -1;
}

// What a run on input that begins with a UTF-16 mark gives: POSIX's
// bytes, or Windows's refusal, which takes nothing and leaves a file
// where it was.
stream_case utf16_mark_first(const char* what, const std::string& mark,
                             const wiring& where) {
  const record marked = with(ann, &record::name, mark + "\x01");
  const std::string used = answers(marked) + answers(bob);
  if (byte_order_marks_taken) {
    return {what,        where, used + rest,      transcript(nobody, nobody),
            utf16_error, 1,     left_at(where, 0)};
  }
  return {what,
          where,
          used + rest,
          transcript(marked, bob),
          "",
          0,
          left_at(where, used.size())};
}

// What a run on input that begins with UTF-8's mark gives: on Windows
// the records of the text after it, the mark counted as read; on POSIX
// the mark is the name's first three bytes.  A name of the most bytes it
// keeps loses none of them to the mark.
stream_case utf8_mark_first(const char* what, const wiring& where,
                            const std::string& name = ann.name) {
  const std::string used =
      utf8_mark + answers(with(ann, &record::name, name)) + answers(bob);
  const std::string kept =
      byte_order_marks_taken
          ? name
          : (utf8_mark + name).substr(0, most_kept(&record::name));
  return {what,
          where,
          used + rest,
          transcript(with(ann, &record::name, kept), bob),
          "",
          0,
          left_at(where, used.size())};
}

const std::string full_name = filling(&record::name, 'A');

const stream_case cases[] = {
    utf16_mark_first("utf16le_mark_in_a_file", "\xff\xfe",
                     reading(source::file)),
    utf16_mark_first("utf16be_mark_in_a_file", "\xfe\xff",
                     reading(source::file)),
    utf16_mark_first("utf16le_mark_through_a_pipe", "\xff\xfe",
                     reading(source::pipe)),
    utf16_mark_first("utf16be_mark_through_a_pipe", "\xfe\xff",
                     reading(source::pipe)),
    // A pipe may hand the mark over a byte at a time.
    utf16_mark_first("utf16le_mark_split_across_reads", "\xff\xfe",
                     reading(source::pipe, "1")),
    utf16_mark_first("utf16be_mark_split_across_reads", "\xfe\xff",
                     reading(source::pipe, "1")),
    utf16_mark_first("utf16le_mark_in_a_file_read_by_bytes", "\xff\xfe",
                     reading(source::file, "1,...")),
    utf8_mark_first("utf8_mark_in_a_file", reading(source::file)),
    utf8_mark_first("utf8_mark_through_a_pipe", reading(source::pipe)),
    utf8_mark_first("utf8_mark_split_across_reads",
                    reading(source::pipe, "1,1")),
    utf8_mark_first("utf8_mark_in_a_file_read_by_bytes",
                    reading(source::file, "1,...")),
    utf8_mark_first("utf8_mark_alone_in_the_first_read",
                    reading(source::file, "3")),
    utf8_mark_first("utf8_mark_takes_none_of_the_names_room",
                    reading(source::file), full_name),
    utf8_mark_first("utf8_mark_then_the_longest_name_by_bytes",
                    reading(source::pipe, "1,..."), full_name),
    // Bytes that begin a mark but are not one are the answer's, on every
    // platform: a mark cut short by a failed read, by the end of input,
    // or by the byte after it.
    {"first_byte_of_a_mark_then_a_failed_read", reading(source::pipe, "1,EIO"),
     "\xff\xfe" + typed,
     transcript(with(nobody, &record::name, "\xff"), nobody),
     read_error + "Input/output error\n", 1},
    {"two_bytes_of_utf8s_mark_then_a_failed_read",
     reading(source::pipe, "1,1,EIO"), utf8_mark + typed,
     transcript(with(nobody, &record::name, "\xef\xbb"), nobody),
     read_error + "Input/output error\n", 1},
    {"two_bytes_of_utf8s_mark_then_the_end", reading(source::file), "\xef\xbb",
     transcript(with(nobody, &record::name, "\xef\xbb"), nobody), "", 0, 2},
    {"two_bytes_of_utf8s_mark_then_an_answer", reading(source::file),
     "\xef\xbb" + typed,
     transcript(with(ann, &record::name, "\xef\xbb" + ann.name), bob), "", 0,
     static_cast<long long>(typed.size() + 2)},
    // The mark whole, then the read for the answers fails: Windows has
    // nothing to hand on but the failure.
    {"utf8_mark_then_a_failed_read", reading(source::pipe, "3,EIO"),
     utf8_mark + typed,
     transcript(
         with(nobody, &record::name, byte_order_marks_taken ? "" : utf8_mark),
         nobody),
     read_error + "Input/output error\n", 1},
    {"utf8_mark_alone", reading(source::file), utf8_mark,
     transcript(
         with(nobody, &record::name, byte_order_marks_taken ? "" : utf8_mark),
         nobody),
     "", 0, 3},
};

class platform_input : public testing::TestWithParam<stream_case> {};

TEST_P(platform_input, takes_what_its_platform_takes_for_text) {
  expect_outcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(marks, platform_input, testing::ValuesIn(cases),
                         [](const auto& p) { return p.param.what; });

// The files that Windows's editors and shells save, each read from the
// file: Notepad's ANSI, UTF-8, UTF-8 with BOM, UTF-16 LE and UTF-16 BE,
// Windows PowerShell 5.1's > (UTF-16 LE) and Out-File -Encoding utf8
// (UTF-8 with BOM), every line ended in CR LF.
struct saved_file {
  const char* what;
  const char* mark;
  enum { ansi, utf8, utf16le, utf16be } encoding;
  SHOWN_BY_WHAT(saved_file)
};

const record accented = with(with(ann, &record::name, "Ann L\u00e9e"),
                             &record::city, "Z\u00fcrich");
// The same in Windows-1252, Notepad's ANSI on a Western machine.
const record accented_ansi = with(with(ann, &record::name,
                                       "Ann L\xe9"
                                       "e"),
                                  &record::city, "Z\xfcrich");

std::string in_utf16(const std::string& ascii, bool big_endian) {
  std::string text;
  for (const char c : ascii) {
    text += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return text;
}

const saved_file saved[] = {
    {"notepad_ansi", "", saved_file::ansi},
    {"notepad_utf8", "", saved_file::utf8},
    {"notepad_utf8_with_bom", "\xef\xbb\xbf", saved_file::utf8},
    {"notepad_utf16_le", "\xff\xfe", saved_file::utf16le},
    {"notepad_utf16_be", "\xfe\xff", saved_file::utf16be},
    {"powershell_redirection", "\xff\xfe", saved_file::utf16le},
    {"powershell_out_file_utf8", "\xef\xbb\xbf", saved_file::utf8},
};

bool in_utf16(const saved_file& f) {
  return f.encoding == saved_file::utf16le || f.encoding == saved_file::utf16be;
}

// The files of the table that this platform takes as Windows does: all,
// where it takes byte-order marks; elsewhere UTF-16 is bytes like any
// other, as the utf16 rows of marks/platform_input show, and its files
// are no rows here.
std::vector<saved_file> taken_as_windows_takes_them() {
  std::vector<saved_file> files;
  for (const saved_file& f : saved) {
    if (byte_order_marks_taken || !in_utf16(f)) {
      files.push_back(f);
    }
  }
  return files;
}

class saved_by_windows : public testing::TestWithParam<saved_file> {};

TEST_P(saved_by_windows, gives_its_text_or_is_refused) {
  const saved_file& f = GetParam();
  if (in_utf16(f)) {
    const std::string file =
        f.mark + in_utf16(with_cr_lf(typed), f.encoding == saved_file::utf16be);
    expect_outcome({f.what, reading(source::file), file + rest,
                    transcript(nobody, nobody), utf16_error, 1, 0});
    return;
  }
  const record air = f.encoding == saved_file::ansi ? accented_ansi : accented;
  const std::string file = f.mark + with_cr_lf(answers(air) + answers(bob));
  const record shown_air =
      lines_end_in_cr_lf
          ? air
          : with(with_each_cr(air), &record::name, f.mark + air.name + "\r");
  const record shown_car = lines_end_in_cr_lf ? bob : with_each_cr(bob);
  expect_outcome({f.what, reading(source::file), file + rest,
                  transcript(shown_air, shown_car), "", 0,
                  static_cast<long long>(file.size())});
}

INSTANTIATE_TEST_SUITE_P(files, saved_by_windows,
                         testing::ValuesIn(taken_as_windows_takes_them()),
                         [](const auto& p) { return p.param.what; });

// A message-mode pipe, where the platform has one: POSIX has none, and
// its row is none there.
std::vector<source> message_pipes() {
  wiring where;
  where.in = source::message_pipe;
  if (unsupported(where) != nullptr) {
    return {};
  }
  return {source::message_pipe};
}

class through_a_message_pipe : public testing::TestWithParam<source> {};

// A message-mode pipe fills a read with the first part of a longer
// message and says there is more: the read succeeded, and the answer
// goes on in the next.
TEST_P(through_a_message_pipe, a_message_longer_than_a_read_goes_on) {
  const std::string name(70'000, 'N');
  expect_outcome(
      {"long_message", reading(GetParam()),
       answers(with(ann, &record::name, name)) + answers(bob),
       transcript(with(ann, &record::name, filling(&record::name, 'N')), bob),
       "", 0});
}

INSTANTIATE_TEST_SUITE_P(platform_input, through_a_message_pipe,
                         testing::ValuesIn(message_pipes()),
                         [](const auto& /*p*/) { return "message_mode"; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(through_a_message_pipe);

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
