# Every option the program's own code is built with, in one interface
# target: warnings, no exceptions, and the usual hardening where the
# toolchain has it.  A flag counts as had only if it compiles or links
# without a word: a toolchain that takes a flag with a warning would
# break every build with warnings as errors.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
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
# Fortified calls, where neither the builder's flags nor the compiler set
# a level already: the highest the C library has.  A packager's level is
# theirs, and is never lowered.  They need optimisation, which a Debug
# build has not.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
check_cxx_source_compiles([[
  #ifdef _FORTIFY_SOURCE
  #error the compiler sets a level
  #endif
  int main() { return 0; }
]] TRAVEL_CONSUMERS_COMPILER_LEAVES_FORTIFY)
if(NOT given_flags MATCHES "_FORTIFY_SOURCE" AND TRAVEL_CONSUMERS_COMPILER_LEAVES_FORTIFY)
  set(CMAKE_REQUIRED_DEFINITIONS -O2 -D_FORTIFY_SOURCE=3)
  check_cxx_source_compiles([[
    #include <cstdio>
    #if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < 3
    #error no third level
    #endif
    int main() { return 0; }
  ]] TRAVEL_CONSUMERS_HAVE_FORTIFY_3)
  unset(CMAKE_REQUIRED_DEFINITIONS)
  set(fortify_level 2)
  if(TRAVEL_CONSUMERS_HAVE_FORTIFY_3)
    set(fortify_level 3)
  endif()
  target_compile_definitions(travel_consumers_options INTERFACE
    "$<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=${fortify_level}>")
endif()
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
