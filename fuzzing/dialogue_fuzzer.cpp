// Runs the whole program in-process, main and all, over the fuzzer's
// bytes as standard input (see fuzz_descriptor.h), and checks what must
// hold for any input: every prompt once and in order, both records shown
// completely, no field longer than it keeps; the same output however the
// input arrives and however often it is run; nothing taken after the
// input has once ended; the input left just past the last line used; a
// failed read or write told, with what came before it kept; CR LF
// lines, where they end a line, read as their LF form; and on a terminal,
// nothing that would act on it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "fuzz_descriptor.h"
#include "transcript.h"

// main, under another name: libFuzzer brings a main of its own.
int travel_consumers_main(int argc, char** argv);

namespace {

struct result {
  std::string out;
  std::string err;
  int status;
  std::size_t offset;
};

// In the checks' own test, a run is broken in one way after it is made,
// as a program with a fault would run (see self_test).
using breaker = void (*)(const fuzz_script& how, result& run);
breaker broken = nullptr;

result run(const fuzz_script& how) {
  script = how;
  char name[] = "travel_consumers";
  char* argv[] = {name, nullptr};
  const int status = travel_consumers_main(1, argv);
  result made{script.output, script.errors, status, script.at};
  if (broken != nullptr) {
    broken(how, made);
  }
  return made;
}

result run(std::string_view input, fuzz_script how = {}) {
  how.input = input;
  return run(how);
}

// What the checks' own test collects instead of stopping at the first.
bool self_testing = false;
std::string failed_checks;

void require(bool holds, const char* what) {
  if (holds) {
    return;
  }
  if (self_testing) {
    failed_checks += std::string(what) + '\n';
    return;
  }
  std::cerr << "broken: " << what << '\n';
  std::abort();
}

struct shown_line {
  const char* label;
  std::string record::*field;
};

const shown_line address_lines[] = {{"Name: ", &record::name},
                                    {"Street: ", &record::street},
                                    {"City: ", &record::city},
                                    {"State: ", &record::state},
                                    {"Zip: ", &record::zip}};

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
    require(take_line(rest, line.label).size() <= most_kept(line.field),
            "field within its length");
  }
  require(take_line(rest, type_label).size() <= most_kept(&record::type),
          "type within its length");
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

// Each question takes one line, so the fourteen answers end just past
// the fourteenth line end, or with the input.
std::size_t answers_end(std::string_view input) {
  std::size_t end = 0;
  for (int line = 0; line < 14 && end < input.size(); ++line) {
    const std::size_t found = input.find('\n', end);
    end = found == std::string_view::npos ? input.size() : found + 1;
  }
  return end;
}

// The lines without a CR directly before any line end, and the same lines
// as a Windows editor writes them.
std::string lf_form(std::string_view input) {
  std::string lines;
  for (const char c : input) {
    if (c == '\n') {
      while (!lines.empty() && lines.back() == '\r') {
        lines.pop_back();
      }
    }
    lines += c;
  }
  return lines;
}

void check_arrival(std::string_view input, const result& first) {
  require(run(input).out == first.out, "same output on a second run");
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}}) {
    fuzz_script pieces;
    pieces.chunk = chunk;
    const result trickled = run(input, pieces);
    require(trickled.out == first.out && trickled.offset == first.offset,
            "same output and offset whatever the buffering");
  }
}

// An end of input once in the middle, or a read that fails there, is
// where the run's input ends; the lines before it are the same.
void check_cut(std::string_view input, const result& first) {
  const std::size_t cut = input.size() / 2;
  const result before = run(input.substr(0, cut));
  fuzz_script ended;
  ended.pause = cut;
  const result paused = run(input, ended);
  require(paused.out == before.out && paused.status == 0,
          "nothing taken after the end of input");
  require(paused.offset == std::min(first.offset, cut),
          "left where the input ended");
  fuzz_script failing;
  failing.read_fails_at = cut;
  const result failed = run(input, failing);
  // The program reads there only while it still has answers to take.
  const std::string_view taken = input.substr(0, cut);
  const bool read_there = std::count(taken.begin(), taken.end(), '\n') < 14;
  require(failed.out == before.out, "a failed read ends the input");
  require(failed.err ==
              (read_there ? "travel_consumers: read error: Input/output error\n"
                          : ""),
          "a failed read is told");
  require(failed.status == (read_there ? 1 : 0), "status after a failed read");
}

void check_write_failure(std::string_view input, const result& first) {
  fuzz_script full;
  full.write_fails_after = first.out.size() / 2;
  const result failed = run(input, full);
  require(failed.out == first.out.substr(0, full.write_fails_after),
          "what was written before a failed write");
  require(
      failed.err == "travel_consumers: write error: No space left on device\n",
      "a failed write is told");
  require(failed.status == 1 && failed.offset <= first.offset,
          "nothing read after a failed write");
}

void check_cr_lf(std::string_view input) {
  const std::string lines = lf_form(input);
  fuzz_script windows;
  windows.cr_lf = true;
  const result lf = run(lines, windows);
  const std::string cr_lf_lines = with_cr_lf(lines);
  const result cr_lf = run(cr_lf_lines, windows);
  require(cr_lf.out == lf.out, "CR LF lines read as their LF form");
  require(cr_lf.offset == answers_end(cr_lf_lines), "offset after CR LF lines");
}

// What a terminal would act on: C0 but the line end and TAB, DEL, and a
// byte from 80 to 9F that no lead byte of a character other than C1's
// goes before (C2 80 to C2 9F is C1 in UTF-8; one alone is C1 to a
// terminal that takes bytes for characters).
bool acts_on_a_terminal(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto before = i > 0 ? static_cast<unsigned char>(text[i - 1]) : 0U;
    const bool after_a_lead = before >= 0xc3U && before <= 0xf4U;
    const bool after_a_continuation = before >= 0x80U && before <= 0xbfU;
    if ((c < 0x20U && c != '\n' && c != '\t') || c == 0x7fU ||
        (c >= 0x80U && c <= 0x9fU && !after_a_lead && !after_a_continuation)) {
      return true;
    }
  }
  return false;
}

// Text with no control character and no byte from 80 to 9F at all, which
// a terminal is shown as it stands.
bool shown_as_it_stands(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char byte) {
    const auto c = static_cast<unsigned char>(byte);
    return (c < 0x20U && c != '\n' && c != '\t') || (c >= 0x7fU && c <= 0x9fU);
  });
}

// On a terminal, what would act on it is shown instead; where nothing
// could, the records are the same as elsewhere.
void check_terminal(std::string_view input, const result& first) {
  fuzz_script terminal;
  terminal.terminal = true;
  const result shown = run(input, terminal);
  require(!acts_on_a_terminal(shown.out),
          "nothing reaches a terminal to act on it");
  require(!shown_as_it_stands(first.out) || shown.out == first.out,
          "the same records on a terminal where nothing needs showing");
}

void check_all(const std::string& input) {
  const result first = run(input);
  check_transcript(first.out);
  require(first.err.empty() && first.status == 0, "a run without failures");
  require(first.offset == answers_end(input), "left just past the answers");
  check_arrival(input, first);
  check_cut(input, first);
  check_write_failure(input, first);
  check_cr_lf(input);
  check_terminal(input, first);
}

bool plain(const fuzz_script& how) {
  return how.chunk == fuzz_script::never && how.pause == fuzz_script::never &&
         how.read_fails_at == fuzz_script::never &&
         how.write_fails_after == fuzz_script::never && !how.cr_lf &&
         !how.terminal;
}

// Each way a faulty program could run, and the check that must see it.
struct fault {
  const char* check;
  breaker breaks;
};

const fault faults[] = {
    {"the final empty line",
     [](const fuzz_script& how, result& r) {
       if (plain(how)) {
         r.out.pop_back();
       }
     }},
    {"left just past the answers",
     [](const fuzz_script& how, result& r) { r.offset += plain(how) ? 1 : 0; }},
    {"same output and offset whatever the buffering",
     [](const fuzz_script& how, result& r) {
       r.offset += how.chunk == 1 ? 1 : 0;
     }},
    {"nothing taken after the end of input",
     [](const fuzz_script& how, result& r) {
       r.out += how.pause != fuzz_script::never ? "x" : "";
     }},
    {"a failed read is told",
     [](const fuzz_script& how, result& r) {
       if (how.read_fails_at != fuzz_script::never) {
         r.err.clear();
       }
     }},
    {"a failed write is told",
     [](const fuzz_script& how, result& r) {
       if (how.write_fails_after != fuzz_script::never) {
         r.err.clear();
       }
     }},
    {"nothing reaches a terminal to act on it",
     [](const fuzz_script& how, result& r) {
       r.out += how.terminal ? "\x1b" : "";
     }},
    {"the same records on a terminal where nothing needs showing",
     [](const fuzz_script& how, result& r) {
       r.out += how.terminal ? "x" : "";
     }},
    {"CR LF lines read as their LF form",
     [](const fuzz_script& how, result& r) {
       const bool cr_lf_lines = how.input.find("\r\n") != std::string::npos;
       r.out += how.cr_lf && cr_lf_lines ? "x" : "";
     }},
};

// The checks themselves: each must pass an unbroken run, and fail the run
// broken in the way it exists to see.
int self_test() {
  self_testing = true;
  const std::string input =
      "Ann Lee\n1 Main St\nSpringfield\nIllinois\n62701\n"
      "Jetaway\n1234.5\nBob Roe\n2 Elm St\nDover\n"
      "Delaware\n19901\nCompact\n250\nrest\n";
  check_all(input);
  int failures = failed_checks.empty() ? 0 : 1;
  if (failures != 0) {
    std::cerr << "self test: an unbroken run failed:\n" << failed_checks;
  }
  for (const fault& f : faults) {
    failed_checks.clear();
    broken = f.breaks;
    check_all(input);
    broken = nullptr;
    if (failed_checks.find(std::string(f.check) + '\n') == std::string::npos) {
      std::cerr << "self test: \"" << f.check
                << "\" passed a run broken for it\n";
      failures = 1;
    } else {
      std::cerr << "self test: \"" << f.check
                << "\" fails a run broken for it\n";
    }
  }
  return failures;
}

}  // namespace

// With TRAVEL_CONSUMERS_FUZZ_SELF_TEST set, the fuzzer tests its own checks
// and ends, instead of fuzzing.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  if (std::getenv("TRAVEL_CONSUMERS_FUZZ_SELF_TEST") != nullptr) {
    std::exit(self_test());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  check_all(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
