# Run by the build for one folder of src/: stops it when a file there
# includes a header from a folder of src/ that its library does not link,
# that is from a folder above it, or names a header of src/ without its
# folder ("Host.h" for "platform/Host.h"): every header of src/ is included
# as "folder/File.h", so that the folder it comes from is checked. Headers
# the build generates outside src/ ("BuildSettings.h") have no folder.
#   SOURCE   the source tree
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

# The headers of src/ by file name, each with the folders that hold one.
file(GLOB_RECURSE headers RELATIVE ${SOURCE}/src ${SOURCE}/src/*.h)
set(names "")
foreach(header ${headers})
  get_filename_component(name ${header} NAME)
  list(APPEND names ${name})
endforeach()

set(errors "")
set(bare "")
foreach(file ${FILES})
  file(STRINGS ${file} includes REGEX "^#include \"")
  foreach(include ${includes})
    if(include MATCHES "^#include \"((.+)/[^/]+)\"")
      set(header ${CMAKE_MATCH_1})
      set(folder ${CMAKE_MATCH_2})
      if(folder IN_LIST KNOWN AND NOT folder IN_LIST ALLOWED)
        string(APPEND errors "  ${file} includes \"${header}\"\n")
      endif()
    elseif(include MATCHES "^#include \"([^/]+)\"")
      if(CMAKE_MATCH_1 IN_LIST names)
        string(APPEND bare "  ${file} includes \"${CMAKE_MATCH_1}\"\n")
      endif()
    endif()
  endforeach()
endforeach()

set(message "")
if(errors)
  list(JOIN ALLOWED ", " below)
  string(APPEND message "src/${FOLDER}/ may include only headers of ${below}:\n${errors}")
endif()
if(bare)
  string(APPEND message "src/${FOLDER}/ names headers of src/ without their folder (write \"folder/File.h\"):\n${bare}")
endif()
if(message)
  message(FATAL_ERROR "${message}")
endif()
file(WRITE ${STAMP} "")
