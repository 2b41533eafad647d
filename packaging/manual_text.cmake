# Writes the manual page as plain text for a Windows reader, who has no
# man: its section "On Windows" first in the description, /? in the
# synopsis, left-aligned with no word broken across lines, each tag on a
# line of its own, as without bold a short one would run into its text,
# and CR LF line ends, as Notepad and type show them.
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
set(page "${head}${section}${middle}${rest}")
string(REPLACE "\\-\\-help \" | \" \\-\\-version" "\\-\\-help \" | \" /? \" | \" \\-\\-version"
       windows_page "${page}")
if(windows_page STREQUAL page)
  message(FATAL_ERROR "manual_text: ${PAGE} has no synopsis of --help | --version")
endif()
string(REGEX REPLACE "\n\\.TP\n([^\n]*)\n" "\n.TP\n\\1\n.br\n" windows_page "${windows_page}")
string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.ad l\n" windows_page "${windows_page}")
file(WRITE ${reordered} "${windows_page}")
# Hyphenation off (HY=0), no overstriking or underlining.
execute_process(COMMAND ${GROFF} -t -man -rHY=0 -Tascii -P-c -P-b -P-u -P-o ${reordered}
                OUTPUT_VARIABLE text RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "manual_text: ${GROFF} failed on ${reordered}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
