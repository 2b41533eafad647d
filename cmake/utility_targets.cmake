# The targets that make files rather than programs, in FOLDER and every
# folder below it.
function(utility_targets_under folder result)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  set(found "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL UTILITY)
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below IN LISTS folders)
    utility_targets_under(${below} more)
    list(APPEND found ${more})
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# Those of the whole project, given back in RESULT and written one a line
# to the build's utility_targets.txt, where checks/builds_alone finds
# them.  Called last, once every folder is read.
function(write_utility_targets result)
  utility_targets_under(${PROJECT_SOURCE_DIR} found)
  list(JOIN found "\n" lines)
  file(WRITE ${PROJECT_BINARY_DIR}/utility_targets.txt "${lines}")
  set(${result} ${found} PARENT_SCOPE)
endfunction()
