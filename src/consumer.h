// The customer records: what every customer shares, and the two travel
// kinds that add a type and an accumulated mileage to it.
#ifndef TRAVEL_CONSUMERS_CONSUMER_H
#define TRAVEL_CONSUMERS_CONSUMER_H

class consumer {
 public:
  void enter();
  void display() const;

 private:
  char name[60]{};
  char street[60]{};
  char city[20]{};
  char state[15]{};
  char zip[10]{};
};

// The travel kinds hide enter and display and call the base ones first;
// the caller always names the concrete kind, so nothing is virtual.
class airline_consumer : public consumer {
 public:
  void enter();
  void display() const;

 private:
  char type[20]{};
  float mileage{0.0F};
};

class rental_car_consumer : public consumer {
 public:
  void enter();
  void display() const;

 private:
  char type[20]{};
  float mileage{0.0F};
};

#endif
