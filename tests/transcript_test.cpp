// Scripted runs: answers piped in, the whole output compared byte for byte.
#include "transcript.h"

#include <gtest/gtest.h>

#include "child.h"
#include "named_case.h"
#include "number_rows.h"
#include "stream_buffers.h"

namespace {

struct run_case {
  const char* what;
  std::string input;
  record air;
  record car;
  SHOWN_BY_WHAT(run_case)
};

std::string repeat(char c, std::size_t n) {
  return std::string(n, c);
}

// Answers one character longer than a field keeps, for every capacity.
const record one_over{filling(&record::name, 'n', 1),
                      filling(&record::street, 's', 1),
                      filling(&record::city, 'c', 1),
                      filling(&record::state, 't', 1),
                      "123456789",
                      filling(&record::type, 'y', 1),
                      "100"};
const record two_over{filling(&record::name, 'N', 2),
                      filling(&record::street, 'S', 2),
                      filling(&record::city, 'C', 2),
                      filling(&record::state, 'T', 2),
                      "62701-1234",
                      filling(&record::type, 'Y', 2),
                      "200"};
const record longest{filling(&record::name, 'n'),
                     filling(&record::street, 's'),
                     filling(&record::city, 'c'),
                     filling(&record::state, 't'),
                     "12345678",
                     filling(&record::type, 'y'),
                     "100"};
const record longest_caps{filling(&record::name, 'N'),
                          filling(&record::street, 'S'),
                          filling(&record::city, 'C'),
                          filling(&record::state, 'T'),
                          "62701-12",
                          filling(&record::type, 'Y'),
                          "200"};

// A name of a's, short bytes short of the most a name keeps, and then
// tail, which the cut leaves as those a's and then kept.
run_case cut_name(const char* what, std::size_t short_of,
                  const std::string& tail, const std::string& kept) {
  const std::size_t count = most_kept(&record::name) - short_of;
  return {what,
          answers(with(ann, &record::name, repeat('a', count) + tail)) +
              answers(bob),
          with(ann, &record::name, repeat('a', count) + kept), bob};
}

// More than the program reads at a time, so that a scan meets a refill.
constexpr std::size_t beyond_a_buffer = 200'000;
static_assert(beyond_a_buffer > input_buffer_size, "more than a read");

const run_case runs[] = {
    {"well_formed", answers(ann) + answers(bob), ann, bob},
    {"empty_input", "", nobody, nobody},
    {"ends_between_answers",
     "Ann Lee\n1 Main St\nSpringfield\n",
     {"Ann Lee", "1 Main St", "Springfield", "", "", "", "0"},
     nobody},
    {"ends_inside_an_answer",
     "Ann Lee\n1 Main St\nSpring",
     {"Ann Lee", "1 Main St", "Spring", "", "", "", "0"},
     nobody},
    {"ends_inside_a_number",
     "Ann Lee\n1 Main St\nSpringfield\nIllinois\n62701\nJetaway\n12",
     {"Ann Lee", "1 Main St", "Springfield", "Illinois", "62701", "Jetaway",
      "12"},
     nobody},
    {"ends_before_the_second_customer", answers(ann), ann, nobody},
    {"ends_at_the_last_number",
     answers(ann) + answers(bob).substr(0, 46),
     ann,
     {"Bob Roe", "2 Elm St", "Dover", "Delaware", "19901", "Compact", "0"}},
    {"longest_answers_kept_whole", answers(longest) + answers(longest_caps),
     longest, longest_caps},
    {"answers_too_long_are_cut_and_their_lines_dropped",
     answers(one_over) + answers(two_over), longest, longest_caps},
    {"empty_answers",
     "\n\n\n\n\n\n5\n" + answers(bob),
     {"", "", "", "", "", "", "5"},
     bob},
    {"empty_name_then_the_rest", "\n" + answers(ann).substr(8) + answers(bob),
     with(ann, &record::name, ""), bob},
    {"blanks_kept_as_typed",
     answers(with(ann, &record::name, "  Ann   Lee  ")) +
         answers(with(bob, &record::name, "\t")),
     with(ann, &record::name, "  Ann   Lee  "), with(bob, &record::name, "\t")},
    {"nul_ends_the_shown_text",
     answers(with(ann, &record::name, std::string("Ann\0Lee", 7))) +
         answers(bob),
     with(ann, &record::name, "Ann"), bob},
    {"bytes_that_are_not_text_kept",
     answers(with(ann, &record::name, "\xc0\xff\xfe\x01")) + answers(bob),
     with(ann, &record::name, "\xc0\xff\xfe\x01"), bob},
    // Into a pipe, an answer's controls stay the bytes they are (a
    // terminal is shown them visibly: see terminal_test).
    {"controls_kept_as_bytes",
     answers(with(ann, &record::name, "Ann\x1b]0;pwned\a\x1b[2J\x7f\xc2\x9b")) +
         answers(bob),
     with(ann, &record::name, "Ann\x1b]0;pwned\a\x1b[2J\x7f\xc2\x9b"), bob},
    {"answer_longer_than_a_buffer",
     answers(with(ann, &record::name, repeat('x', beyond_a_buffer))) +
         answers(bob),
     with(ann, &record::name, filling(&record::name, 'x')), bob},
    {"empty_line_at_each_mileage",
     answers(with(ann, &record::mileage, "")) +
         answers(with(bob, &record::mileage, "")),
     with(ann, &record::mileage, "0"), with(bob, &record::mileage, "0")},
    {"blank_line_at_each_mileage",
     answers(with(ann, &record::mileage, " \t\r\v\f")) +
         answers(with(bob, &record::mileage, "   ")),
     with(ann, &record::mileage, "0"), with(bob, &record::mileage, "0")},
    // A cut inside a UTF-8 character drops the part of it that was kept.
    cut_name("cut_inside_a_two_byte_character", 1, "\u00e9", ""),
    cut_name("cut_inside_a_three_byte_character", 2, "\u20ac", ""),
    cut_name("cut_inside_a_four_byte_character", 3, "\U0001f600", ""),
    cut_name("character_ending_at_the_limit_kept_whole", 2, "\u00e9bc",
             "\u00e9"),
    // The last byte the zip keeps is the first of a character of two.
    {"zip_cut_inside_a_character",
     answers(with(ann, &record::zip,
                  filling(&record::zip, '7').substr(1) + "\u00fc")) +
         answers(bob),
     with(ann, &record::zip, filling(&record::zip, '7').substr(1)), bob},
    // The city keeps as many bytes as ever, one character fewer, where
    // one of them takes two bytes.
    {"city_keeps_bytes_not_characters",
     answers(with(ann, &record::city,
                  "Z\u00fc" + filling(&record::city, 'r').substr(3) + "-Ost")) +
         answers(bob),
     with(ann, &record::city,
          "Z\u00fc" + filling(&record::city, 'r').substr(3)),
     bob},
    cut_name("invalid_utf8_that_fits_kept_as_typed", 3, "\xc3\xe2\x82",
             "\xc3\xe2\x82"),
    cut_name("continuation_bytes_without_a_lead_kept", 4, "\x80\x80\x80\x80xyz",
             "\x80\x80\x80\x80"),
    // Each edge of the lead bytes: C2 to DF lead two bytes, E0 to EF
    // three, F0 to F4 four; C0, C1 and F5 to FF lead nothing.
    cut_name("cut_after_c1_which_leads_nothing", 1, "\xc1zz", "\xc1"),
    cut_name("cut_after_df_drops_it", 1, "\xdf\xbf", ""),
    cut_name("cut_after_e0_drops_it", 1, "\xe0\xa0\x80", ""),
    cut_name("cut_inside_an_ef_character_drops_it", 2, "\xef\xbf\xbd", ""),
    cut_name("cut_inside_an_f4_character_drops_it", 3, "\xf4\x8f\xbf\xbf", ""),
    cut_name("cut_after_f5_which_leads_nothing", 1, "\xf5\x80", "\xf5"),
    // Where text mode would take it for the end of input.
    {"ctrl_z_byte_kept",
     answers(with(ann, &record::name, "Ann\x1aLee")) + answers(bob),
     with(ann, &record::name, "Ann\x1aLee"), bob},
    {"both_mileages_unanswered_shown_as_zero",
     answers(with(ann, &record::mileage, "none")) +
         answers(with(bob, &record::mileage, "none")),
     with(ann, &record::mileage, "0"), with(bob, &record::mileage, "0")},
    {"what_follows_the_last_answer_ignored", typed + "more\n", ann, bob},
    {"lone_carriage_return_kept",
     answers(with(ann, &record::name, "Ann\rLee")) + answers(bob),
     with(ann, &record::name, "Ann\rLee"), bob},
};

// One answer of the airline customer on a line that ends in CR LF: on
// Windows the CR belongs to the line end, never stored nor counted
// against the field; on POSIX it is the answer's last byte.
run_case cr_lf_answer(const char* what, std::string record::*field,
                      const std::string& typed, const std::string& on_windows,
                      const std::string& on_posix) {
  return {what, answers(with(ann, field, typed + "\r")) + answers(bob),
          with(ann, field, lines_end_in_cr_lf ? on_windows : on_posix), bob};
}

const std::string longest_name = filling(&record::name, 'n');
const std::string one_below_a_name = longest_name.substr(1);

const run_case cr_lf_runs[] = {
    {"every_line", with_cr_lf(answers(ann) + answers(bob)),
     lines_end_in_cr_lf ? ann : with_each_cr(ann),
     lines_end_in_cr_lf ? bob : with_each_cr(bob)},
    cr_lf_answer("fits", &record::name, "Ann Lee", "Ann Lee", "Ann Lee\r"),
    cr_lf_answer("one_below_the_limit", &record::name, one_below_a_name,
                 one_below_a_name, one_below_a_name + "\r"),
    cr_lf_answer("at_the_limit", &record::name, longest_name, longest_name,
                 longest_name),
    cr_lf_answer("over_the_limit", &record::name,
                 filling(&record::name, 'n', 12), longest_name, longest_name),
    cr_lf_answer("zip_at_the_limit", &record::zip, "62701-12", "62701-12",
                 "62701-12"),
    cr_lf_answer("empty_line", &record::name, "", "", "\r"),
    cr_lf_answer("lone_carriage_return_kept", &record::name, "Ann\rLee",
                 "Ann\rLee", "Ann\rLee\r"),
    cr_lf_answer("carriage_return_at_the_cut_kept", &record::name,
                 one_below_a_name + "\rxyz", one_below_a_name + "\r",
                 one_below_a_name + "\r"),
    {"input_ends_after_a_carriage_return",
     "Ann Lee\n1 Main St\nSpring\r",
     {"Ann Lee", "1 Main St", "Spring\r", "", "", "", "0"},
     nobody},
    cr_lf_answer("carriage_return_before_it_kept", &record::name, "Ann Lee\r",
                 "Ann Lee\r", "Ann Lee\r\r"),
    // Not cut on Windows, so kept byte for byte; cut on POSIX.
    cr_lf_answer("partial_character_at_the_limit", &record::name,
                 one_below_a_name + "\xc3", one_below_a_name + "\xc3",
                 one_below_a_name),
    cr_lf_answer("mileage", &record::mileage, "1234.5", "1234.5", "1234.5"),
    cr_lf_answer("empty_mileage", &record::mileage, "", "0", "0"),
};

class scripted_run : public testing::TestWithParam<run_case> {};

TEST_P(scripted_run, writes_the_whole_transcript) {
  const run_case& c = GetParam();
  const outcome run = run_program(c.input);
  EXPECT_EQ(run.out, transcript(c.air, c.car));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(answers, scripted_run, testing::ValuesIn(runs),
                         [](const auto& p) { return p.param.what; });
INSTANTIATE_TEST_SUITE_P(cr_lf, scripted_run, testing::ValuesIn(cr_lf_runs),
                         [](const auto& p) { return p.param.what; });

// A mileage answer and how it is shown; the rental-car customer after it
// proves that the dialogue stayed in step.
struct mileage_case {
  const char* what;
  std::string typed;
  std::string shown;
  SHOWN_BY_WHAT(mileage_case)
};

// 2 to the power -150, exactly: 45 zeros and 105 significant digits.
const std::string half_the_smallest =
    repeat('0', 45) +
    "7006492321624085354618647916449580656401309709382578858785341419448955"
    "41342930300743319094181060791015625";

// Beside the rows the number reader's tests take too (number_rows.h).
const mileage_case own_mileages[] = {
    {"whole", "250", "250"},
    {"fraction", "2.5", "2.5"},
    {"zero", "0", "0"},
    {"negative", "-250", "-250"},
    {"plus_sign", "+7", "7"},
    {"no_integer_part", ".5", "0.5"},
    {"six_significant_digits", "123.4567", "123.457"},
    {"exponent", "2.5e3", "2500"},
    {"a_million", "1000000", "1e+06"},
    {"below_the_smallest_float", "1e-50", "0"},
    {"just_below_the_rounding_limit_with_an_exponent",
     "3.40282356779733661637539395458142568447e38", "3.40282e+38"},
    {"at_the_rounding_limit", "3.40282356779733661637539395458142568448e38",
     "0"},
    {"beyond_the_float_range_below_zero", "-3.5e38", "0"},
    {"below_half_the_smallest_float",
     "7.006492321624085354618647916449580656401309709382578858785341419e-46",
     "0"},
    {"above_half_the_smallest_float", "7.0064923216240854e-46", "1.4013e-45"},
    // Exactly half the smallest float, then zeros past the digits kept: a
    // tie, to even; a last 1 beyond them tips it up.
    {"tie_decided_past_the_kept_digits",
     "0." + half_the_smallest + repeat('0', 20), "0"},
    {"tie_tipped_past_the_kept_digits",
     "0." + half_the_smallest + repeat('0', 20) + "1", "1.4013e-45"},
    // Read a byte at a time, the zeros after the 1 come in reads of
    // their own, which must keep what it tipped.
    {"half_the_smallest_tipped_past_the_kept_digits_then_zeros",
     "0." + half_the_smallest + repeat('0', 20) + "1" + repeat('0', 50),
     "1.4013e-45"},
    {"negative_zero_under_a_saturated_exponent", "-0.01e-99999999999999999999",
     "-0"},
    {"near_tie_shown_rounded_up", "999999.46875000001", "1e+06"},
    {"exponent_beyond_64_bits", "1e18446744073709551617", "0"},
    {"negative_exponent_beyond_64_bits", "1e-18446744073709551617", "0"},
    {"digits_longer_than_a_buffer", "1" + repeat('0', beyond_a_buffer), "0"},
    {"zeros_longer_than_a_buffer_then_exponent",
     "0." + repeat('0', beyond_a_buffer) + "1e200001", "1"},
    {"far_beyond_the_float_range", "1e99999999999999999999", "0"},
    {"many_digits", "1" + repeat('0', 30), "1e+30"},
    {"more_digits_than_a_float_needs", "0.1" + repeat('0', 200) + "1", "0.1"},
    {"many_leading_zeros", "0." + repeat('0', 300) + "1", "0"},
    {"trailing_letters", "12east", "12"},
    {"blanks_around", "  \t 42  ", "42"},
    {"blanks_longer_than_a_buffer", repeat(' ', beyond_a_buffer) + "42", "42"},
    {"carriage_return_before", "\r42\r", "42"},
    {"vertical_tab_before", "\v42", "42"},
    {"form_feed_before", "\f42", "42"},
    {"colons_inside_a_digit_word", "12:34:56", "12"},
    {"question_mark_inside_a_digit_word", "1234567?", "1.23457e+06"},
    {"comma_ends_the_number", "1,200", "1"},
};

std::vector<mileage_case> all_mileages() {
  std::vector<mileage_case> all(std::begin(own_mileages),
                                std::end(own_mileages));
  for (const number_row& row : shared_number_rows) {
    all.push_back({row.what, row.typed, row.shown});
  }
  return all;
}

class mileage_answer : public testing::TestWithParam<mileage_case> {};

// Each answer is read whole, and a byte at a time, where every digit
// comes in a read of its own.
TEST_P(mileage_answer, is_shown_and_the_dialogue_goes_on) {
  const mileage_case& c = GetParam();
  record air = ann;
  air.mileage = c.typed;
  const std::string input = answers(air) + answers(bob);
  air.mileage = c.shown;
  wiring byte_at_a_time;
  byte_at_a_time.read_plan = "1,...";
  for (const wiring& where : {wiring{}, byte_at_a_time}) {
    SCOPED_TRACE(where.read_plan.empty() ? "read whole" : "a byte at a time");
    const outcome run = run_program(input, where);
    EXPECT_EQ(run.out, transcript(air, bob));
    EXPECT_EQ(run.status, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(forms, mileage_answer,
                         testing::ValuesIn(all_mileages()),
                         [](const auto& p) { return p.param.what; });

// A file is read a buffer at a time: an answer that starts a few bytes
// before the end of the first read is finished from the second.
struct straddle_case {
  const char* what;
  std::string record::*field;  // answered across the two reads
  std::string typed;
  std::string kept;
  std::size_t before;  // of its bytes in the first read
  SHOWN_BY_WHAT(straddle_case)
};

const straddle_case straddles[] = {
    {"street_that_fits", &record::street, "1 Main Street", "1 Main Street", 5},
    {"street_too_long", &record::street, repeat('s', 5) + repeat('S', 65),
     repeat('s', 5) + filling(&record::street, 'S').substr(5), 5},
    {"street_cut_at_the_read", &record::street, repeat('s', 70),
     filling(&record::street, 's'), most_kept(&record::street)},
    {"mileage_digits", &record::mileage, "1234.5", "1234.5", 2},
    {"mileage_exponent", &record::mileage, "25e-1", "2.5", 3},
    // The CR of a CR LF line end in one read, its LF in the next.
    {"cr_and_lf_in_two_reads", &record::street, "1 Main St\r",
     lines_end_in_cr_lf ? "1 Main St" : "1 Main St\r", 10},
    {"cr_and_lf_of_a_mileage_in_two_reads", &record::mileage, "1234.5\r",
     "1234.5", 7},
};

class answer_across_a_read : public testing::TestWithParam<straddle_case> {};

TEST_P(answer_across_a_read, is_taken_whole) {
  const straddle_case& c = GetParam();
  record air = with(ann, c.field, c.typed);
  const std::string lines = answers(air);
  // A name long enough to put the answer where it belongs.
  const std::size_t starts = lines.find(c.typed, ann.name.size());
  air.name =
      repeat('n', input_buffer_size - c.before - (starts - ann.name.size()));
  const outcome run = run_program(answers(air) + answers(bob), {source::file});
  air.name = filling(&record::name, 'n');
  air.*c.field = c.kept;
  EXPECT_EQ(run.out, transcript(air, bob));
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(files, answer_across_a_read,
                         testing::ValuesIn(straddles),
                         [](const auto& p) { return p.param.what; });

}  // namespace
