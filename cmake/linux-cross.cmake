# Cross-compiles for Linux on another processor from Debian, with clang's
# --target and Debian's cross binutils and libraries (binutils-TRIPLET,
# libc6-dev-ARCH-cross, libstdc++-12-dev-ARCH-cross), and runs what it
# builds under qemu-user (qemu-user-static):
#
#   cmake -S . -B build-arm64 -DTRAVEL_CONSUMERS_TARGET=arm64 \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake
#
# TRAVEL_CONSUMERS_TARGET is the Debian architecture (arm64, as the
# presets name it) or the GNU triplet of a row of cmake/processors.tsv
# that has a qemu name.  The g++-TRIPLET cross
# compilers would do as well, but they cannot be installed beside
# gcc-multilib, which the 32-bit x86 build needs.
set(CMAKE_SYSTEM_NAME Linux)
# Each check that compiles a test program sees the same target.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TRAVEL_CONSUMERS_TARGET)

# The target's processor, as qemu and as Debian name it, from its row.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/processors.tsv rows REGEX "^[^#]")
set(targets "")
foreach(row ${rows})
  string(REPLACE "\t" ";" columns "${row}")
  list(GET columns 0 architecture)
  list(GET columns 1 target)
  list(GET columns 2 cpu)
  if(cpu STREQUAL "-")
    continue()
  endif()
  list(APPEND targets ${architecture})
  if(TRAVEL_CONSUMERS_TARGET STREQUAL architecture OR
     TRAVEL_CONSUMERS_TARGET STREQUAL target)
    set(qemu_cpu ${cpu})
    set(triplet ${target})
    set(TRAVEL_CONSUMERS_DEBIAN_ARCHITECTURE ${architecture})
  endif()
endforeach()
if(NOT qemu_cpu)
  message(FATAL_ERROR "TRAVEL_CONSUMERS_TARGET must be one of: ${targets}")
endif()
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${triplet}")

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
