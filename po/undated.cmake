# Copies the template IN to OUT without its creation date, and only when a text changed, so that
# the committed template changes only with the sources' texts.
# cmake -DIN=made.pot -DOUT=po/super-vorandel.pot -P po/undated.cmake
file(READ "${IN}" template)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" template "${template}")
set(before "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" before)
endif()
if(NOT template STREQUAL before)
  file(WRITE "${OUT}" "${template}")
endif()
