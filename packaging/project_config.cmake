# Read by cpack before it builds a package, with the policies of the
# project's CMake.
cmake_policy(VERSION 3.20)
# A package of one commit is the same byte for byte wherever it is built:
# without a SOURCE_DATE_EPOCH of the builder's, every time in it is that
# of the newest release in NEWS.md, as Debian's own tools take the
# changelog's.
include("${CPACK_TRAVEL_CONSUMERS_SOURCE_DIR}/packaging/news.cmake")
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  news_newest("${CPACK_TRAVEL_CONSUMERS_SOURCE_DIR}/NEWS.md" version released epoch)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

# The static program's download unpacks into one folder of its name.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_TRAVEL_CONSUMERS_ARCHIVE_NAME})
endif()
