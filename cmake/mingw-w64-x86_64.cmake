# Cross-compiles for 64-bit Windows from Debian with MinGW-w64
# (g++-mingw-w64-x86-64), and runs what it builds under Wine:
#
#   cmake -S . -B build-windows \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The POSIX thread model of the compiler is the one GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(TRAVEL_CONSUMERS_WINE NAMES wine64 wine)
find_program(TRAVEL_CONSUMERS_SETARCH setarch)
# Wine maps a page of its own at a fixed address; with the address space
# randomised, something else now and then lies there first and the
# program does not start ("failed to map the shared user data"), as a
# program it starts then does not either.  Without randomisation the
# layout is the same every time.
if(TRAVEL_CONSUMERS_WINE AND TRAVEL_CONSUMERS_SETARCH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TRAVEL_CONSUMERS_SETARCH} -R
                                    ${TRAVEL_CONSUMERS_WINE})
elseif(TRAVEL_CONSUMERS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TRAVEL_CONSUMERS_WINE})
endif()
