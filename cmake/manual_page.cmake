# The manual page as the build installs it: the sources' page with a
# header that names the project's version and the date of the changelog's
# newest entry, which the sources' page leaves out, so that the version
# is written in project() alone.  The page is made again whenever either
# file changes.
set(source_page ${PROJECT_SOURCE_DIR}/man/travel_consumers.1)
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_page} ${changelog})
set(manual_page ${PROJECT_BINARY_DIR}/travel_consumers.1)

file(STRINGS ${changelog} newest REGEX "^ -- " LIMIT_COUNT 1)
if(NOT newest MATCHES ", ([0-9]+) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "no date in the changelog's newest entry: ${newest}")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})

file(READ ${source_page} page)
set(header ".TH TRAVEL_CONSUMERS 1 ${year}-${month}-${day} \"travel_consumers ${PROJECT_VERSION}\" \"User Commands\"")
string(REGEX REPLACE "\n\\.TH [^\n]*" "\n${header}" page "${page}")
file(WRITE ${PROJECT_BINARY_DIR}/travel_consumers.1.new "${page}")
# Copied only when it differs, so that an unchanged page is not rebuilt.
configure_file(${PROJECT_BINARY_DIR}/travel_consumers.1.new ${manual_page} COPYONLY)
