// The platform layer in-process, where the program's own calls never go:
// a descriptor that is none of the three standard ones has nothing to
// read, write or move, on every platform, however far from them it is.
#include "descriptor.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "child.h"

namespace {

TEST(descriptor, beyond_the_standard_ones_is_refused) {
  for (const int fd : {-1, first_guarded_descriptor, 1 << 20}) {
    char bytes[4];
    int error = 0;
    EXPECT_EQ(read_bytes(fd, bytes, sizeof bytes, error), -1) << fd;
    EXPECT_EQ(error, EBADF) << fd;
    error = 0;
    EXPECT_EQ(write_bytes(fd, "abc", 3, error), -1) << fd;
    EXPECT_EQ(error, EBADF) << fd;
    EXPECT_EQ(seek_back(fd, 1), EBADF) << fd;
    EXPECT_FALSE(is_terminal(fd)) << fd;
  }
}

}  // namespace
