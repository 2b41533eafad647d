# A copy of a text with one string in it replaced, for a check to refuse:
# included, replaced_copy(IN OUT FROM TO); as a script,
#   cmake -DIN=in -DOUT=out -DFROM=string -DTO=string -P replaced_copy.cmake
function(replaced_copy in out from to)
  file(READ ${in} text)
  string(REPLACE "${from}" "${to}" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "replaced_copy: ${in} holds no ${from}")
  endif()
  file(WRITE ${out} "${changed}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  replaced_copy(${IN} ${OUT} ${FROM} ${TO})
endif()
