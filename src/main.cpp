#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <numeric>

#include "console.h"
#include "consumer.h"
#include "descriptor.h"
#include "line_editor.h"
#include "stream_buffers.h"

namespace {

// The fixed sequence of a run.
void run_dialogue() {
  airline_consumer jetaway;
  rental_car_consumer varooom;

  show_heading("\n--Airline Consumer--\n");
  jetaway.enter();
  show_heading("\n--Rental Car Consumer--\n");
  varooom.enter();

  show_banner("\n--Airline Consumer--\n");
  jetaway.display();
  show_banner("\n--Rental Car Consumer--\n");
  varooom.display();
  // What endl does, without asking the locale to widen the line end (its
  // first use costs more than the rest of the records) or the stream's
  // sentry.
  show_banner("\n");
  std::cout.rdbuf()->pubsync();
}

// -h and --help (and the platform's own words for it) and --version, as
// the first argument, are answered instead of the dialogue, whatever
// follows them; any other first argument is refused before anything is
// read, as a user's guess at an option nobody defined.
enum class asked { dialogue, help, version, unknown };

asked asked_about(int argc, char** argv) {
  if (argc < 2) {
    return asked::dialogue;
  }
  const char* const first = argv[1];
  if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 ||
      is_platform_help(first)) {
    return asked::help;
  }
  return std::strcmp(first, "--version") == 0 ? asked::version : asked::unknown;
}

// The usage line, in two parts about the platform's own words for help,
// where it has them.
constexpr const char* usage_before = "Usage: travel_consumers [-h | --help";
constexpr const char* usage_after = " | --version]\n";

void show_help() {
  std::cout << usage_before << platform_help_usage() << usage_after
            << "Asks for an airline customer and a rental-car customer (name, "
               "street, city,\n"
               "state, zip code, type and mileage), one question at a time, "
               "and takes each\n"
               "answer from a line of standard input; then shows both records "
               "on standard\n"
               "output.  Only the first argument is looked at; one that is "
               "none of these is\n"
               "refused.\n"
               "\n"
               "  -h, --help  show this help and exit\n"
            << platform_help_line()
            << "  --version   show the version and exit\n"
               "\n"
               "The manual:\n"
               "  man travel_consumers             where it is installed\n"
               "  man ./man/travel_consumers.1     in the sources\n"
               "  travel_consumers.txt             in the Windows zip\n";
}

// Appends text to the line, as much of it as leaves room for a line end.
template <std::size_t capacity>
std::size_t append(char (&line)[capacity], std::size_t size, const char* text) {
  const std::size_t taken = std::min(std::strlen(text), capacity - 1 - size);
  std::memcpy(line + size, text, taken);
  return size + taken;
}

// The message goes out in one write, so that it is not torn on a standard
// error that other processes write to as well: what was refused, in
// quotes, and the usage.
void refuse(const char* argument) {
  char line[512];
  const auto parts = {"travel_consumers: unknown option '",
                      argument,
                      "'\n",
                      usage_before,
                      platform_help_usage(),
                      usage_after};
  std::size_t size = std::accumulate(parts.begin(), parts.end(), std::size_t{0},
                                     [&line](std::size_t at, const char* part) {
                                       return append(line, at, part);
                                     });
  // An argument too long for the line still leaves it ended.
  if (line[size - 1] != '\n') {
    line[size++] = '\n';
  }
  int unused = 0;
  write_bytes(standard_error_fd, line, size, unused);
}

// As above, one write.
int report(const char* what, int error) {
  if (error == 0) {
    return 0;
  }
  char line[256];
  // The C library's words, which are POSIX's on every platform, the
  // Windows runtime's included.
  const char* const reason = error == utf16_input
                                 ? "Input is UTF-16; answers are read as UTF-8"
                                 : std::strerror(error);
  const auto parts = {"travel_consumers: ", what, ": ", reason};
  std::size_t size = std::accumulate(parts.begin(), parts.end(), std::size_t{0},
                                     [&line](std::size_t at, const char* part) {
                                       return append(line, at, part);
                                     });
  line[size++] = '\n';
  int unused = 0;
  write_bytes(standard_error_fd, line, size, unused);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  prepare_standard_streams();
  output_buffer output(standard_output_fd);
  input_buffer input(standard_input_fd, &output);
  attach_console(input, output);

  const asked what = asked_about(argc, argv);
  if (what == asked::unknown) {
    release_console();
    refuse(argv[1]);
    keep_window_open();
    finish_standard_streams();
    return 2;
  }
  if (what == asked::help) {
    show_help();
  } else if (what == asked::version) {
    std::cout << "travel_consumers " TRAVEL_CONSUMERS_VERSION "\n";
  } else {
    // Where standard input is a terminal that the editor can drive, each
    // answer is edited as a shell's line is.
    if (const line_source* editor = start_line_editor()) {
      input.read_through(*editor);
    }
    run_dialogue();
    finish_line_editor();
  }
  // Whatever is still buffered goes out here (the help text; after the
  // records' final endl, nothing), before the report that tells whether
  // writing failed.
  std::cout.flush();

  const int unplaced = input.give_back();
  release_console();
  // The reports go out on the console as the run set it up.
  const int unread = report("read error", input.error());
  const int unwritten =
      report("write error",
             output.error() != 0 ? output.error() : line_editor_error());
  const int status = unread | unwritten | report("seek error", unplaced);
  keep_window_open();
  finish_standard_streams();
  return status;
}
