# Starts or stops the one Wine server the Windows suite runs under:
#
#   cmake -DWINE=wine -DWINESERVER=wineserver -DACTION=start|stop -P wine_server.cmake
#
# Without a persistent server every program starts one of its own and
# waits for the last one's to let go.  It is started once the prefix
# exists and the server that made it has gone; a first program under it
# then starts Wine's services and its desktop, with nothing of the tests'
# to hold open, as a test that started them would hold its own output.
function(quietly)
  execute_process(COMMAND ${ARGN} INPUT_FILE /dev/null OUTPUT_FILE /dev/null
                  ERROR_FILE /dev/null RESULT_VARIABLE status)
  set(status ${status} PARENT_SCOPE)
endfunction()

if(ACTION STREQUAL "start")
  quietly(${WINE} cmd /c exit)
  quietly(${WINESERVER} -w)
  quietly(${WINESERVER} -p)
  quietly(${WINE} cmd /c exit)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "wine_server: Wine does not start a program (status ${status})")
  endif()
elseif(ACTION STREQUAL "stop")
  quietly(${WINESERVER} -k)
else()
  message(FATAL_ERROR "wine_server: ACTION must be start or stop")
endif()
