# NEWS.md, the changelog a user reads, as the build and the packages
# need it: its newest release, and the Debian changelog made from it.
# Each release is a heading "## VERSION (YYYY-MM-DD HH:MM UTC)" and its
# changes, each a line "- ..." and the lines after it indented by two.
#
# Included: news_newest(NEWS VERSION DATE EPOCH) sets the newest
# release's version, its date (YYYY-MM-DD) and the seconds since 1970 of
# its time; news_require(NEWS VERSION) fails unless the newest release is
# VERSION; debian_changelog(NEWS OUT) writes the Debian changelog.  As a
# script, the Debian changelog of NEWS into OUT, and with VERSION the
# check that NEWS's newest release is that one:
#   cmake -DNEWS=NEWS.md [-DOUT=debian/changelog] [-DVERSION=1.6.0] -P news.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_policy(VERSION 3.20)
endif()
set(news_heading "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9]) ([0-9][0-9]):([0-9][0-9]) UTC\\)$")

# Days since 1970-01-01 of a date in the civil calendar, in years that
# start in March so that a leap day comes last.
function(news_days year month day out)
  math(EXPR month "${month} - 1")
  if(month LESS 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 10")
  else()
    math(EXPR month "${month} - 2")
  endif()
  math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
                  + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# The lines of NEWS as a list, each ; [ and ] in them stood for by a
# control character, as a list takes those for its own; news_text gives
# a line's text back.
string(ASCII 1 news_semicolon)
string(ASCII 2 news_open)
string(ASCII 3 news_close)
function(news_lines news out)
  file(READ ${news} text)
  string(REPLACE ";" "${news_semicolon}" text "${text}")
  string(REPLACE "[" "${news_open}" text "${text}")
  string(REPLACE "]" "${news_close}" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
function(news_text line out)
  string(REPLACE "${news_semicolon}" ";" line "${line}")
  string(REPLACE "${news_open}" "[" line "${line}")
  string(REPLACE "${news_close}" "]" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# The headings of NEWS, newest first.
function(news_headings news out)
  news_lines(${news} lines)
  list(FILTER lines INCLUDE REGEX "^## ")
  set(headings "${lines}")
  foreach(heading ${headings})
    if(NOT heading MATCHES "${news_heading}")
      message(FATAL_ERROR "news: ${news}: not a release's heading: ${heading}")
    endif()
  endforeach()
  if(NOT headings)
    message(FATAL_ERROR "news: ${news} names no release")
  endif()
  set(${out} "${headings}" PARENT_SCOPE)
endfunction()

function(news_newest news version date epoch)
  news_headings(${news} headings)
  list(GET headings 0 newest)
  string(REGEX MATCH "${news_heading}" newest "${newest}")
  news_days(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} days)
  math(EXPR seconds "${days} * 86400 + ${CMAKE_MATCH_5} * 3600 + ${CMAKE_MATCH_6} * 60")
  set(${version} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${date} "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}" PARENT_SCOPE)
  set(${epoch} ${seconds} PARENT_SCOPE)
endfunction()

function(news_require news version)
  news_newest(${news} newest date epoch)
  if(NOT newest STREQUAL version)
    message(FATAL_ERROR "news: ${news} has no entry for ${version}, the version in "
            "project(): its newest is ${newest} (docs/changing.md, a new version)")
  endif()
endfunction()

function(debian_changelog news out)
  set(weekdays Thu Fri Sat Sun Mon Tue Wed)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(trailer " -- travel_consumers developers <maintainers@travel-consumers.invalid>  ")
  news_lines(${news} lines)
  set(changelog "")
  set(entry "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${news_heading}")
      string(APPEND changelog "${entry}")
      set(version ${CMAKE_MATCH_1})
      news_days(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} days)
      math(EXPR weekday "${days} % 7")
      list(GET weekdays ${weekday} weekday)
      math(EXPR month "${CMAKE_MATCH_3} - 1")
      list(GET months ${month} month)
      set(when "${weekday}, ${CMAKE_MATCH_4} ${month} ${CMAKE_MATCH_2} ${CMAKE_MATCH_5}:${CMAKE_MATCH_6}:00 +0000")
      string(APPEND changelog "travel-consumers (${version}) unstable; urgency=medium\n\n")
      set(entry "\n${trailer}${when}\n\n")
    elseif(line MATCHES "^- (.*)$" AND entry)
      news_text("${CMAKE_MATCH_1}" text)
      string(APPEND changelog "  * ${text}\n")
    elseif(line MATCHES "^  (.*)$" AND entry)
      news_text("${CMAKE_MATCH_1}" text)
      string(APPEND changelog "    ${text}\n")
    elseif(entry AND NOT line STREQUAL "")
      message(FATAL_ERROR "news: ${news}: not a change of ${version}: ${line}")
    endif()
  endforeach()
  string(APPEND changelog "${entry}")
  string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
  file(WRITE ${out} "${changelog}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(DEFINED VERSION)
    news_require(${NEWS} ${VERSION})
  endif()
  if(DEFINED OUT)
    debian_changelog(${NEWS} ${OUT})
  endif()
endif()
