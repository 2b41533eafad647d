// The fixture of the counter's check: one repeated string instruction
// (rep stosb) that fills as many bytes of a table as its argument, of
// seven digits, says, so that runs of one byte and of 64 KiB differ in
// nothing but how many times it repeats.  x86-64 only, as the counter is.
#include <cstdlib>

namespace {

char table[1 << 20];

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1;
  count = count > sizeof table ? sizeof table : count;
  void* at = table;
  asm volatile("rep stosb" : "+D"(at), "+c"(count) : "a"(0) : "memory");
  return table[0];
}
