# Run by cpack on the files it is about to package, so that the Debian
# package holds what Debian's policy asks of one: its copyright file, a
# changelog and the manual page compressed, and no compiler notes in the
# program.
# `cmake --install` is left to install the files as they are.
cmake_policy(VERSION 3.20)

if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# The package's dependencies are found by dpkg-shlibdeps, which reads the
# program with file; without either, CPack would make a package that
# depends on nothing, which installs and then cannot start.
set(lacking "")
foreach(tool dpkg-shlibdeps=dpkg-dev file=file)
  string(REPLACE "=" ";" tool ${tool})
  list(GET tool 0 name)
  list(GET tool 1 debian)
  find_program(found_${name} ${name} NO_DEFAULT_PATH PATHS ENV PATH)
  if(NOT found_${name})
    list(APPEND lacking "${name} (Debian: ${debian})")
  endif()
endforeach()
if(lacking)
  list(JOIN lacking " and " lacking)
  message(FATAL_ERROR "packaging: the package's dependencies cannot be found without "
          "${lacking}; prerequisites/install deb installs them")
endif()

set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(source "${CPACK_TRAVEL_CONSUMERS_SOURCE_DIR}")
set(doc "${stage}/share/doc/${CPACK_PACKAGE_NAME}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "packaging: ${ARGN}: failed")
  endif()
endfunction()

# -n keeps the file's name and time out of it, so the package repeats.
function(gzip_to from to)
  run(gzip -9n -c "${from}" OUTPUT_FILE "${to}")
  file(CHMOD "${to}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

# The version the program gives and the manual page's header name are
# the project's; NEWS.md's newest release must be the same one, or the
# package would ship an old changelog as new.  Its changelog is made from
# NEWS.md.
include("${source}/packaging/news.cmake")
set(version "${CPACK_PACKAGE_VERSION}")
news_require("${source}/NEWS.md" ${version})
set(page "${stage}/share/man/man1/travel_consumers.1")
gzip_to("${page}" "${page}.gz")
file(REMOVE "${page}")

file(COPY "${source}/packaging/copyright" DESTINATION "${doc}")
debian_changelog("${source}/NEWS.md" "${doc}/changelog")
gzip_to("${doc}/changelog" "${doc}/changelog.gz")
file(REMOVE "${doc}/changelog")

if(CPACK_TRAVEL_CONSUMERS_OBJCOPY)
  run("${CPACK_TRAVEL_CONSUMERS_OBJCOPY}" --remove-section=.comment
      "${stage}/bin/travel_consumers")
endif()
