// The floor of the cost check: a program that does nothing, built and
// linked as travel_consumers is, so that what starting and ending any
// such program costs on this processor, with this C library, is counted
// once and taken away from a run.
int main() {
  return 0;
}
