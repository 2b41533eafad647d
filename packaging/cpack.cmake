# What the packages hold and say of themselves: a Debian package on
# Linux, a zip on Windows.

# Debian package names take no underscores.
set(CPACK_PACKAGE_NAME travel-consumers)
set(CPACK_PACKAGE_VENDOR "travel_consumers developers")
set(CPACK_PACKAGE_CONTACT "travel_consumers developers <maintainers@travel-consumers.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "take down two travel customers at the console and show them back")
set(CPACK_PACKAGE_DESCRIPTION
    "travel_consumers asks an operator, one question at a time, for an airline
customer and a rental-car customer (name, street, city, state, zip code,
type and accumulated mileage) and then shows both records as labelled
lines. It reads its answers from standard input and writes to standard
output, so scripts can feed it answer lines as well as a person can type
them.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Each package, download and zip has its SHA-256 beside it, written by the
# same run of cpack, in the form sha256sum -c reads (PACKAGE.sha256).
set(CPACK_PACKAGE_CHECKSUM SHA256)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
endif()
# The Debian package depends on the packages of the libraries the program
# is linked against, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The static program's download is named for the processor it runs on, as
# Debian names it: travel-consumers-VERSION-linux-ARCH.tar.gz.
set(architecture ${TRAVEL_CONSUMERS_DEBIAN_ARCHITECTURE})
if(NOT architecture)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/processors.tsv rows REGEX "^[^#]")
  foreach(row ${rows})
    if(row MATCHES "^([^\t]+)\t${CMAKE_SYSTEM_PROCESSOR}-")
      set(architecture ${CMAKE_MATCH_1})
    endif()
  endforeach()
endif()
set(CPACK_TRAVEL_CONSUMERS_ARCHIVE_NAME
    ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-linux-${architecture})
if(static)
  set(CPACK_GENERATOR TGZ)
elseif(NOT WIN32)
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_TRAVEL_CONSUMERS_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_TRAVEL_CONSUMERS_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/prepare_package.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/check_package.cmake)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/project_config.cmake)
include(CPack)
