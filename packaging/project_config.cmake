# Read by cpack before it builds a package.  A static program depends on
# no other package, and cpack's Debian generator reports that as
# "CPACK_DEBIAN_PACKAGE_DEPENDS not set", which reads like a fault; that
# one line is left out.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_TRAVEL_CONSUMERS_STATIC)
  function(message)
    if(NOT ARGV1 MATCHES "^CPACK_DEBIAN_PACKAGE_DEPENDS not set")
      _message(${ARGV})
    endif()
  endfunction()
endif()
