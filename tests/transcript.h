// What the tests share: the texts the program writes, the two customers of
// a well-formed run and the records built from them, and the one shape of
// a case that runs the program and compares all it gives back.
#ifndef TRAVEL_CONSUMERS_TESTS_TRANSCRIPT_H
#define TRAVEL_CONSUMERS_TESTS_TRANSCRIPT_H

#include <cstddef>
#include <string>

struct record {
  std::string name, street, city, state, zip, type, mileage;
};

// The fields in the order they are asked for.
inline std::string record::*const in_order[] = {
    &record::name, &record::street, &record::city,   &record::state,
    &record::zip,  &record::type,   &record::mileage};

inline const char* const airline_prompts[] = {
    "Enter The Consumer's Full Name: ",
    "Enter The Street Address: ",
    "Enter The City: ",
    "Enter The State: ",
    "Enter The Five Digit Zip Code: ",
    "Enter Airline Type: ",
    "Enter Accumulated Air Mileage: "};
inline const char* const rental_prompts[] = {
    "Enter The Consumer's Full Name: ",
    "Enter The Street Address: ",
    "Enter The City: ",
    "Enter The State: ",
    "Enter The Five Digit Zip Code: ",
    "Enter Rental_car Type: ",
    "Enter Accumulated Road Mileage: "};

inline const char* const airline_banner = "\n--Airline Consumer--\n";
inline const char* const rental_banner = "\n--Rental Car Consumer--\n";

inline std::string joined(const char* const (&texts)[7]) {
  std::string text;
  for (const char* part : texts) {
    text += part;
  }
  return text;
}

// The fourteen prompts of every run, under their banners.
inline const std::string prompts = airline_banner + joined(airline_prompts) +
                                   rental_banner + joined(rental_prompts);

inline std::string shown_address(const record& r) {
  return "Name: " + r.name + "\nStreet: " + r.street + "\nCity: " + r.city +
         "\nState: " + r.state + "\nZip: " + r.zip + "\n";
}

inline std::string display(const record& air, const record& car) {
  return airline_banner + shown_address(air) + "Airline Type: " + air.type +
         "\nAccumulated Air Mileage: " + air.mileage + "\n" + rental_banner +
         shown_address(car) + "Rental Car Type: " + car.type +
         "\nAccumulated Mileage: " + car.mileage + "\n\n";
}

inline std::string transcript(const record& air, const record& car) {
  return prompts + display(air, car);
}

// The most bytes each text field keeps, one less than its question's
// read count; a mileage keeps a number.  Every test takes a limit from
// here, never from the program's own definitions.
struct field_limit {
  std::string record::*field;
  std::size_t longest;
};
inline const field_limit text_limits[] = {
    {&record::name, 58},  {&record::street, 58}, {&record::city, 18},
    {&record::state, 13}, {&record::zip, 8},     {&record::type, 18}};

inline std::size_t most_kept(std::string record::*field) {
  for (const field_limit& limit : text_limits) {
    if (limit.field == field) {
      return limit.longest;
    }
  }
  return 0;
}

// An answer to field of the most bytes it keeps, and beyond that many
// more, all of them c.
inline std::string filling(std::string record::*field, char c,
                           std::size_t beyond = 0) {
  return std::string(most_kept(field) + beyond, c);
}

// Two customers as typed in a well-formed run.
inline const record ann{"Ann Lee", "1 Main St", "Springfield", "Illinois",
                        "62701",   "Jetaway",   "1234.5"};
inline const record bob{"Bob Roe", "2 Elm St", "Dover", "Delaware",
                        "19901",   "Compact",  "250"};
inline const record nobody{"", "", "", "", "", "", "0"};

// r with one of its fields answered otherwise.
inline record with(record r, std::string record::*field,
                   const std::string& value) {
  r.*field = value;
  return r;
}

// The answer lines that enter r, each ended by a line end.
inline std::string answers(const record& r) {
  std::string lines;
  for (std::string record::*field : in_order) {
    lines += r.*field + "\n";
  }
  return lines;
}

// Both customers' answers, as a well-formed run types them.
inline const std::string typed = answers(ann) + answers(bob);

// The same lines each ended by CR LF: as a Windows editor writes them, and
// as a terminal shows the program's output.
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
  for (std::string record::*field : in_order) {
    r.*field += field == &record::mileage ? "" : "\r";
  }
  return r;
}

inline const std::string read_error = "travel_consumers: read error: ";
inline const std::string write_error = "travel_consumers: write error: ";
inline const std::string seek_error = "travel_consumers: seek error: ";

#endif
