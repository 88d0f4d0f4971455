# Writes LEEME.txt for Windows from docs/LEEME-windows.txt: UTF-8 with its
# mark and CRLF line ends, as the Notepad of every Windows reads it.
#   cmake -DSOURCE=docs/LEEME-windows.txt -DTARGET=LEEME.txt -P leeme.cmake
file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 mark)
file(WRITE "${TARGET}" "${mark}${text}")
