# Read by cpack before it builds a package.
# A package of one commit is the same byte for byte wherever it is built:
# without a SOURCE_DATE_EPOCH of the builder's, every time in it is that
# of the newest changelog entry, as Debian's own tools take it.
function(changelog_epoch out)
  file(STRINGS "${CPACK_TRAVEL_CONSUMERS_SOURCE_DIR}/packaging/changelog" trailers
       REGEX "^ -- ")
  list(GET trailers 0 newest)
  if(NOT newest MATCHES
     ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([+-])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "packaging: no date in the changelog's newest entry")
  endif()
  set(day ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_3})
  set(seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  set(zone "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
  list(FIND CPACK_TRAVEL_CONSUMERS_MONTHS ${CMAKE_MATCH_2} month)
  # Days since 1970-01-01 of a date in the civil calendar, in years that
  # start in March so that a leap day comes last.
  if(month LESS 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 10")
  else()
    math(EXPR month "${month} - 2")
  endif()
  math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
                  + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
  math(EXPR epoch "${days} * 86400 + ${seconds} - ${zone}")
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_TRAVEL_CONSUMERS_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  changelog_epoch(epoch)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()

# The static program's download unpacks into one folder of its name.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_TRAVEL_CONSUMERS_ARCHIVE_NAME})
endif()
