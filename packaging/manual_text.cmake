# Writes the manual page as plain text, for a system without man:
#   cmake -DGROFF=groff -DPAGE=man/travel_consumers.1 -DTEXT=out.txt -P manual_text.cmake
execute_process(COMMAND ${GROFF} -t -man -Tascii -P-c -P-b -P-u -P-o ${PAGE}
                OUTPUT_FILE ${TEXT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "manual_text: ${GROFF} failed on ${PAGE}")
endif()
