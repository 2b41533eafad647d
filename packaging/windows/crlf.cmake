# Copies a text with CR LF line ends, as Windows's readers take them:
#   cmake -DIN=LICENSE -DOUT=LICENSE.txt -P crlf.cmake
file(READ ${IN} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
