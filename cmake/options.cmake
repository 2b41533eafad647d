# Every option the program's own code is built with, in one interface
# target: warnings, no exceptions, and the usual hardening where the
# toolchain has it.  A flag counts as had only if it compiles or links
# without a word: a toolchain that takes a flag with a warning would
# break every build with warnings as errors.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

# The warnings, for the tests' code too.
add_library(travel_consumers_warnings INTERFACE)
target_compile_options(travel_consumers_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wold-style-cast -Wcast-qual -Wformat=2 -Wundef -Wnon-virtual-dtor
  $<$<BOOL:${TRAVEL_CONSUMERS_WERROR}>:-Werror>)

add_library(travel_consumers_options INTERFACE)
target_link_libraries(travel_consumers_options INTERFACE travel_consumers_warnings)
# The program's own code raises and handles no exceptions.
target_compile_options(travel_consumers_options INTERFACE -fno-exceptions)

# Off only to show that hardening/check fails on a program built without.
option(TRAVEL_CONSUMERS_HARDEN "Build with the toolchain's hardening" ON)
if(NOT TRAVEL_CONSUMERS_HARDEN)
  return()
endif()

set(CMAKE_REQUIRED_FLAGS -Werror)
# Landing pads for indirect branches are -fcf-protection on x86 and
# -mbranch-protection on 64-bit ARM; each compiler takes only its target's.
set(hardening_flags -fstack-protector-strong -fcf-protection
                    -mbranch-protection=standard)
# Windows code probes every page of a large frame already (__chkstk), and
# MinGW-w64's g++ 12 fails on the flag with its unwind tables.
if(NOT WIN32)
  list(APPEND hardening_flags -fstack-clash-protection)
endif()
foreach(flag ${hardening_flags})
  string(MAKE_C_IDENTIFIER "TRAVEL_CONSUMERS_HAVE${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    target_compile_options(travel_consumers_options INTERFACE ${flag})
  endif()
endforeach()
# Given to the link too, the stack protector brings its own library where
# the C library does not have it (MinGW-w64).
if(TRAVEL_CONSUMERS_HAVE_fstack_protector_strong)
  target_link_options(travel_consumers_options INTERFACE -fstack-protector-strong)
endif()
# Fortified calls need optimisation.
target_compile_options(travel_consumers_options INTERFACE
  "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
# A linker that does not know a -z option only warns, unless warnings are
# fatal, which they must be before the option.
foreach(flag relro now)
  check_linker_flag(CXX "LINKER:--fatal-warnings,-z,${flag}"
                    TRAVEL_CONSUMERS_HAVE_Z_${flag})
  if(TRAVEL_CONSUMERS_HAVE_Z_${flag})
    target_link_options(travel_consumers_options INTERFACE LINKER:-z,${flag})
  endif()
endforeach()
unset(CMAKE_REQUIRED_FLAGS)
