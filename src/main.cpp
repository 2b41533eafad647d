#include <iostream>

#include "consumer.h"
#include "descriptor.h"
#include "stream_buffers.h"

namespace {

// The fixed sequence of a run.
void run_dialogue() {
  airline_consumer jetaway;
  rental_car_consumer varooom;

  std::cout << "\n--Airline Consumer--\n";
  jetaway.enter();
  std::cout << "\n--Rental Car Consumer--\n";
  varooom.enter();

  std::cout << "\n--Airline Consumer--\n";
  jetaway.display();
  std::cout << "\n--Rental Car Consumer--\n";
  varooom.display();
  std::cout << std::endl;
}

int report(const char* what, int error) {
  if (error == 0) {
    return 0;
  }
  std::cerr << "travel_consumers: " << what << ": " << error_text(error)
            << '\n';
  return 1;
}

}  // namespace

int main() {
  prepare_standard_streams();
  output_buffer output(standard_output_fd);
  input_buffer input(standard_input_fd, &output);
  std::streambuf* const standard_input = std::cin.rdbuf(&input);
  std::streambuf* const standard_output = std::cout.rdbuf(&output);

  run_dialogue();
  // The records are out by now, through the final endl; this flush says
  // so where it matters, before the report that tells whether writing
  // them failed, whatever the dialogue wrote last.
  std::cout.flush();

  input.give_back();
  finish_standard_streams();
  std::cin.rdbuf(standard_input);
  std::cout.rdbuf(standard_output);
  const int unread = report("read error", input.error());
  const int unwritten = report("write error", output.error());
  return unread | unwritten;
}
