/*
 * Fills and prints the customer records through the console steps, one input line to a question,
 * so redirected input must follow the order of the questions.
 */
#include "consumer.h"

#include "console.h"

void consumer::enter() {
  ask_text("Enter The Consumer's Full Name: ", name);
  ask_text("Enter The Street Address: ", street);
  ask_text("Enter The City: ", city);
  ask_text("Enter The State: ", state);
  // zip has ten bytes and is read with a count of nine, so eight are kept: 12345-6789 becomes
  // 12345-67.
  ask_text("Enter The Five Digit Zip Code: ", zip);
}

void consumer::display() const {
  show_line("Name: ", name);
  show_line("Street: ", street);
  show_line("City: ", city);
  show_line("State: ", state);
  show_line("Zip: ", zip);
}

void airline_consumer::enter() {
  // Without the qualifier this would call itself for ever.
  consumer::enter();
  ask_text("Enter Airline Type: ", type);
  ask_number("Enter Accumulated Air Mileage: ", mileage);
}

void airline_consumer::display() const {
  consumer::display();
  show_line("Airline Type: ", type);
  show_line("Accumulated Air Mileage: ", mileage);
}

void rental_car_consumer::enter() {
  consumer::enter();
  ask_text("Enter Rental_car Type: ", type);
  // A line with no number leaves mileage as it was, 0 in a new record.
  ask_number("Enter Accumulated Road Mileage: ", mileage);
}

void rental_car_consumer::display() const {
  consumer::display();
  show_line("Rental Car Type: ", type);
  show_line("Accumulated Mileage: ", mileage);
}
