# Run by cpack on the packages it has made: a Debian package that depends
# on nothing would install and then fail to start for want of its
# libraries, so it is taken away and the packaging fails.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
foreach(package ${CPACK_PACKAGE_FILES})
  execute_process(COMMAND dpkg-deb -f ${package} Depends
                  OUTPUT_VARIABLE depends RESULT_VARIABLE failed)
  string(STRIP "${depends}" depends)
  if(failed OR depends STREQUAL "")
    file(REMOVE ${package})
    message(FATAL_ERROR "packaging: ${package} depends on nothing: taken away")
  endif()
endforeach()
