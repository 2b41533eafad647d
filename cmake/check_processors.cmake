# Fails, naming what is missing, where the processor table and the presets
# disagree: each processor that qemu runs (a row of processors.tsv with a
# qemu name) needs a configure, a build, a test and a workflow preset
# named for its Debian architecture, and the same four named
# unhardened-ARCHITECTURE, and each preset that builds for another
# processor (inherits "cross") needs its row.
#
#   cmake -DSOURCE_DIR=. -P cmake/check_processors.cmake
cmake_minimum_required(VERSION 3.20)

file(STRINGS ${SOURCE_DIR}/cmake/processors.tsv rows REGEX "^[^#]")
set(crossed "")
foreach(row ${rows})
  string(REPLACE "\t" ";" columns "${row}")
  list(GET columns 0 architecture)
  list(GET columns 2 qemu)
  if(NOT qemu STREQUAL "-")
    list(APPEND crossed ${architecture})
  endif()
endforeach()

file(READ ${SOURCE_DIR}/CMakePresets.json presets)
set(problems "")
foreach(kind configurePresets buildPresets testPresets workflowPresets)
  set(${kind} "")
  string(JSON count LENGTH "${presets}" ${kind})
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${presets}" ${kind} ${i} name)
    list(APPEND ${kind} ${name})
    if(kind STREQUAL "configurePresets")
      string(JSON inherits ERROR_VARIABLE none GET "${presets}" ${kind} ${i} inherits)
      if(inherits STREQUAL "cross" AND NOT name IN_LIST crossed)
        list(APPEND problems "the preset ${name} builds for another processor, but cmake/processors.tsv has no row for it with a qemu name")
      endif()
    endif()
  endforeach()
endforeach()
# Each, and its build without hardening, which hardening/check must
# refuse, is built, tested and run as a workflow.
foreach(architecture ${crossed})
  foreach(name ${architecture} unhardened-${architecture})
    foreach(kind configurePresets buildPresets testPresets workflowPresets)
      if(NOT name IN_LIST ${kind})
        string(REGEX REPLACE "Presets$" "" what ${kind})
        list(APPEND problems "cmake/processors.tsv names ${architecture}, but CMakePresets.json has no ${what} preset ${name}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  string(REPLACE ";" "\n  " problems "${problems}")
  message(FATAL_ERROR "the processors and the presets disagree:\n  ${problems}")
endif()
list(JOIN crossed ", " crossed)
message(STATUS "each of ${crossed} has its row and its presets and workflows, with and without hardening")
