# The tools a build's checks run, found when it is configured: a build
# that defines a check can run it, and one that cannot fails here, naming
# each tool missing and the Debian package that has it, rather than at
# ctest.  Each argument is TOOL=PACKAGE.
#   required_tools(valgrind=valgrind hardening-check=devscripts ...)
function(required_tools)
  set(missing "")
  foreach(pair ${ARGN})
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 tool)
    list(GET pair 1 package)
    string(MAKE_C_IDENTIFIER "TRAVEL_CONSUMERS_TOOL_${tool}" found)
    find_program(${found} ${tool})
    if(NOT ${found})
      # Not kept, so that configuring again once it is installed finds it.
      unset(${found} CACHE)
      list(APPEND missing "${tool} (Debian: ${package})")
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "the checks of this build (TRAVEL_CONSUMERS_CHECKS) need ${missing}; "
            "prerequisites/ has the list of each CI stage's build, which prerequisites/install "
            "installs")
  endif()
endfunction()
