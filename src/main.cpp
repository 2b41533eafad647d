#include <iostream>

#include "console.h"
#include "consumer.h"

int main() {
  // Nothing here uses C stdio, and unsynchronised streams are buffered:
  // a huge answer then costs one read per buffer, not one per character.
  std::ios_base::sync_with_stdio(false);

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

  return exit_status();
}
