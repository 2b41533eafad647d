# The manual page as the build installs it: the sources' page with a
# header that names the project's version and the date of its release in
# NEWS.md, which the sources' page leaves out, so that the version is
# written in project() alone.  A version that NEWS.md has no entry for
# fails here.  The page is made again whenever either file changes.
include(${PROJECT_SOURCE_DIR}/packaging/news.cmake)
set(source_page ${PROJECT_SOURCE_DIR}/man/travel_consumers.1)
set(news ${PROJECT_SOURCE_DIR}/NEWS.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_page} ${news})
set(manual_page ${PROJECT_BINARY_DIR}/travel_consumers.1)

news_require(${news} ${PROJECT_VERSION})
news_newest(${news} version released epoch)

file(READ ${source_page} page)
set(header ".TH TRAVEL_CONSUMERS 1 ${released} \"travel_consumers ${PROJECT_VERSION}\" \"User Commands\"")
string(REGEX REPLACE "\n\\.TH [^\n]*" "\n${header}" page "${page}")
file(WRITE ${PROJECT_BINARY_DIR}/travel_consumers.1.new "${page}")
# Copied only when it differs, so that an unchanged page is not rebuilt.
configure_file(${PROJECT_BINARY_DIR}/travel_consumers.1.new ${manual_page} COPYONLY)
