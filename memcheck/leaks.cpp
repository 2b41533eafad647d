// Loses a block as a fault of the program's own would, for the checks
// that memcheck/run refuses it: outright ("lost"), or keeping only a
// pointer into it ("inner"), which memcheck calls possibly lost.
#include <cstdlib>
#include <cstring>

namespace {
void* volatile last_block;
}

int main(int argc, char** argv) {
  last_block = std::malloc(64);
  if (argc > 1 && std::strcmp(argv[1], "inner") == 0) {
    last_block = static_cast<char*>(last_block) + 8;
  } else {
    last_block = nullptr;
  }
  return 0;
}
