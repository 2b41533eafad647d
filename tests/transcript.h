// Whole expected transcripts: every run writes the fourteen prompts, then
// shows both records, whatever the answers were.
#ifndef TRAVEL_CONSUMERS_TESTS_TRANSCRIPT_H
#define TRAVEL_CONSUMERS_TESTS_TRANSCRIPT_H

#include <string>

struct record {
  std::string name, street, city, state, zip, type, mileage;
};

inline const std::string prompts =
    "\n--Airline Consumer--\n"
    "Enter The Consumer's Full Name: "
    "Enter The Street Address: "
    "Enter The City: "
    "Enter The State: "
    "Enter The Five Digit Zip Code: "
    "Enter Airline Type: "
    "Enter Accumulated Air Mileage: "
    "\n--Rental Car Consumer--\n"
    "Enter The Consumer's Full Name: "
    "Enter The Street Address: "
    "Enter The City: "
    "Enter The State: "
    "Enter The Five Digit Zip Code: "
    "Enter Rental_car Type: "
    "Enter Accumulated Road Mileage: ";

inline std::string shown_address(const record& r) {
  return "Name: " + r.name + "\nStreet: " + r.street + "\nCity: " + r.city +
         "\nState: " + r.state + "\nZip: " + r.zip + "\n";
}

inline std::string display(const record& air, const record& car) {
  return "\n--Airline Consumer--\n" + shown_address(air) +
         "Airline Type: " + air.type +
         "\nAccumulated Air Mileage: " + air.mileage + "\n" +
         "\n--Rental Car Consumer--\n" + shown_address(car) +
         "Rental Car Type: " + car.type +
         "\nAccumulated Mileage: " + car.mileage + "\n\n";
}

inline std::string transcript(const record& air, const record& car) {
  return prompts + display(air, car);
}

// Two customers as typed in a well-formed run.
inline const record ann{"Ann Lee", "1 Main St", "Springfield", "Illinois",
                        "62701",   "Jetaway",   "1234.5"};
inline const record bob{"Bob Roe", "2 Elm St", "Dover", "Delaware",
                        "19901",   "Compact",  "250"};
inline const record nobody{"", "", "", "", "", "", "0"};

// The answer lines that enter r, each ended by a line end.
inline std::string answers(const record& r) {
  return r.name + "\n" + r.street + "\n" + r.city + "\n" + r.state + "\n" +
         r.zip + "\n" + r.type + "\n" + r.mileage + "\n";
}

// The same lines as a Windows editor writes them, each ended by CR LF.
inline std::string with_cr_lf(const std::string& lines) {
  std::string text;
  for (const char c : lines) {
    text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  return text;
}

// r with a CR after each text field, as POSIX keeps the CR of a CR LF
// line that fits.
inline record with_each_cr(record r) {
  for (std::string record::*field :
       {&record::name, &record::street, &record::city, &record::state,
        &record::zip, &record::type}) {
    r.*field += "\r";
  }
  return r;
}

#endif
