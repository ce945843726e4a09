# Run by the build for one folder of src/: stops it when a file there
# includes a header from a folder of src/ that its library does not link,
# that is from a folder above it.
#   FILES    the folder's sources and headers
#   FOLDER   the folder, relative to src/
#   ALLOWED  the folder itself and the folders of the libraries it links
#   KNOWN    every folder of src/ that is a library
#   STAMP    touched when every include is allowed
# Lists are separated by "|".
cmake_minimum_required(VERSION 3.25)
foreach(list FILES ALLOWED KNOWN)
  string(REPLACE "|" ";" ${list} "${${list}}")
endforeach()

set(errors "")
foreach(file ${FILES})
  file(STRINGS ${file} includes REGEX "^#include \"")
  foreach(include ${includes})
    if(include MATCHES "^#include \"((.+)/[^/]+)\"")
      set(header ${CMAKE_MATCH_1})
      set(folder ${CMAKE_MATCH_2})
      if(folder IN_LIST KNOWN AND NOT folder IN_LIST ALLOWED)
        string(APPEND errors "  ${file} includes \"${header}\"\n")
      endif()
    endif()
  endforeach()
endforeach()

if(errors)
  list(JOIN ALLOWED ", " below)
  message(FATAL_ERROR "src/${FOLDER}/ may include only headers of ${below}:\n${errors}")
endif()
file(WRITE ${STAMP} "")
