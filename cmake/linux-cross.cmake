# Cross-compiles for Linux on another processor from Debian, with clang's
# --target and Debian's cross binutils and libraries (binutils-TRIPLET,
# libc6-dev-ARCH-cross, libstdc++-12-dev-ARCH-cross), and runs what it
# builds under qemu-user (qemu-user-static):
#
#   cmake -S . -B build-aarch64 -DTRAVEL_CONSUMERS_TARGET=aarch64-linux-gnu \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake
#
# TRAVEL_CONSUMERS_TARGET is the GNU triplet: aarch64-linux-gnu,
# arm-linux-gnueabihf, powerpc64le-linux-gnu, riscv64-linux-gnu or
# s390x-linux-gnu.  The g++-TRIPLET cross compilers would do as well, but
# they cannot be installed beside gcc-multilib, which the 32-bit x86 build
# needs.
set(CMAKE_SYSTEM_NAME Linux)
# Each check that compiles a test program sees the same target.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRAVEL_CONSUMERS_TARGET)

# The target's processor, as qemu and as Debian name it.
set(targets aarch64-linux-gnu arm-linux-gnueabihf powerpc64le-linux-gnu
            riscv64-linux-gnu s390x-linux-gnu)
set(processors aarch64 arm ppc64le riscv64 s390x)
set(architectures arm64 armhf ppc64el riscv64 s390x)
list(FIND targets "${TRAVEL_CONSUMERS_TARGET}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "TRAVEL_CONSUMERS_TARGET must be one of: ${targets}")
endif()
list(GET processors ${at} qemu_cpu)
list(GET architectures ${at} TRAVEL_CONSUMERS_DEBIAN_ARCHITECTURE)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${TRAVEL_CONSUMERS_TARGET}")

set(triplet ${TRAVEL_CONSUMERS_TARGET})
set(sysroot /usr/${triplet})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${triplet})
set(CMAKE_CXX_COMPILER_TARGET ${triplet})
set(CMAKE_FIND_ROOT_PATH ${sysroot})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The binutils of the target: clang finds its linker and assembler by the
# triplet; the archiver and the readers come from the same package.
foreach(tool ar ranlib nm objdump readelf strip objcopy)
  string(TOUPPER ${tool} variable)
  find_program(CMAKE_${variable} ${triplet}-${tool} REQUIRED)
endforeach()

# The static qemu: a dynamically linked one would take the tests' fault
# library, preloaded for the program, into itself.  Started directly, not
# through binfmt, whose flags differ from one system to another.
find_program(TRAVEL_CONSUMERS_QEMU qemu-${qemu_cpu}-static)
if(TRAVEL_CONSUMERS_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TRAVEL_CONSUMERS_QEMU} -L ${sysroot})
endif()
