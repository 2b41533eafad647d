# Copies a text with one string in it replaced, for a check to refuse:
#   cmake -DIN=in -DOUT=out -DFROM=string -DTO=string -P replace.cmake
file(READ ${IN} text)
string(REPLACE "${FROM}" "${TO}" changed "${text}")
if(changed STREQUAL text)
  message(FATAL_ERROR "replace: ${IN} holds no ${FROM}")
endif()
file(WRITE ${OUT} "${changed}")
