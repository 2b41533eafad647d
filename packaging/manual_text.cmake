# Writes the manual page as plain text for a Windows reader, who has no
# man: its section "On Windows" first in the description, no word broken
# across lines, and CR LF line ends, as Notepad and type show them.
#   cmake -DGROFF=groff -DPAGE=man/travel_consumers.1 -DTEXT=out.txt -P manual_text.cmake
file(READ ${PAGE} page)
string(FIND "${page}" "\n.SS On Windows\n" windows)
string(FIND "${page}" "\n.SH EXIT STATUS\n" after)
string(FIND "${page}" "\n.SS " first)
if(windows LESS 0 OR after LESS windows OR first LESS 0)
  message(FATAL_ERROR "manual_text: ${PAGE} has no section On Windows before EXIT STATUS")
endif()
math(EXPR length "${after} - ${windows}")
string(SUBSTRING "${page}" ${windows} ${length} section)
string(SUBSTRING "${page}" 0 ${windows} before)
string(SUBSTRING "${page}" ${after} -1 rest)
string(SUBSTRING "${before}" 0 ${first} head)
string(SUBSTRING "${before}" ${first} -1 middle)
get_filename_component(folder ${TEXT} DIRECTORY)
set(reordered ${folder}/travel_consumers_windows.1)
file(WRITE ${reordered} "${head}${section}${middle}${rest}")
# hyphenation off (HY=0), no overstriking or underlining
execute_process(COMMAND ${GROFF} -t -man -rHY=0 -Tascii -P-c -P-b -P-u -P-o ${reordered}
                OUTPUT_VARIABLE text RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "manual_text: ${GROFF} failed on ${reordered}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
