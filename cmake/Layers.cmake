# The library of one folder of src/ (marlune_<folder>, with "/" as "_"): its
# sources, the libraries it links, and AUTOMOC in the qt/ folders. Every
# layer's library is position-independent code, so that any of them can go
# into a module.
function(marlune_library folder)
  string(REPLACE "/" "_" name "marlune_${folder}")
  marlune_unit(${name} FOLDERS ${folder} LINKS ${ARGN})
endfunction()

# One library (`name`) of several folders of src/ whose code may call each
# other's: one layer in two or more folders, each folder's files kept apart
# by what they do, the includes of all of them checked as one layer's.
#   marlune_unit(NAME FOLDERS folder... LINKS library...)
function(marlune_unit name)
  cmake_parse_arguments(PARSE_ARGV 1 unit "" "" "FOLDERS;LINKS")
  set(sources "")
  foreach(folder ${unit_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
    if(folder MATCHES "qt$")
      set(automoc ON)
    endif()
  endforeach()
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(automoc)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  target_link_libraries(${name} PUBLIC ${unit_LINKS})
  marlune_layer(${name} ${unit_FOLDERS})
endfunction()

# A module of the program's own, loaded from beside it when first needed:
# the shared library <target> (file name `file`, in the build directory)
# made from the folder's `source` (its entry) over the folder's library, and
# <target>_entry, which gives the program the folder's headers only (the
# entry's declaration), nothing linked.
function(marlune_module target file folder source)
  string(REPLACE "/" "_" library "marlune_${folder}")
  add_library(${target} MODULE ${CMAKE_SOURCE_DIR}/src/${folder}/${source})
  target_link_libraries(${target} PRIVATE ${library})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME ${file}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # The C library is among the libraries every module names as needed, also
  # one that calls none of its functions itself (the sound module calls only
  # libpulse and the C++ library), as Debian's rules for libraries ask.
  target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed,-lc,--pop-state)
  add_library(${target}_entry INTERFACE)
  set_target_properties(${target}_entry PROPERTIES MARLUNE_FOLDER ${folder})
endfunction()

# Marks a target as the code of one or more folders of src/, for the include
# check.
function(marlune_layer target)
  set_target_properties(${target} PROPERTIES MARLUNE_FOLDER "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY MARLUNE_LAYERS ${target})
endfunction()

# Makes the build of each marked target stop when one of its files includes
# a header of a folder of src/ that the target does not link (one above it),
# or a header of src/ without its folder: the links stay the one statement
# of the layers. Call it once, after the last target.
function(marlune_check_includes)
  get_property(targets GLOBAL PROPERTY MARLUNE_LAYERS)
  set(known "")
  foreach(target ${targets})
    get_target_property(folders ${target} MARLUNE_FOLDER)
    list(APPEND known ${folders})
  endforeach()
  foreach(target ${targets})
    get_target_property(folders ${target} MARLUNE_FOLDER)
    set(allowed "")
    set(visited "")
    set(queue ${target})
    while(queue)
      list(POP_FRONT queue next)
      get_target_property(next_folders ${next} MARLUNE_FOLDER)
      if(next_folders AND NOT next IN_LIST visited)
        list(APPEND visited ${next})
        list(APPEND allowed ${next_folders})
        get_target_property(links ${next} LINK_LIBRARIES)
        foreach(link ${links})
          if(TARGET ${link})
            list(APPEND queue ${link})
          endif()
        endforeach()
      endif()
    endwhile()
    list(REMOVE_DUPLICATES allowed)
    set(files "")
    foreach(folder ${folders})
      file(GLOB folder_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.h ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
      list(APPEND files ${folder_files})
    endforeach()
    string(REPLACE ";" " and src/" folder "${folders}")
    set(stamp ${CMAKE_BINARY_DIR}/includes/${target}.checked)
    string(REPLACE ";" "|" files_arg "${files}")
    string(REPLACE ";" "|" allowed_arg "${allowed}")
    string(REPLACE ";" "|" known_arg "${known}")
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DFILES=${files_arg} -DFOLDER=${folder} -DALLOWED=${allowed_arg} -DKNOWN=${known_arg}
              -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
      COMMENT "Checking the includes of src/${folder}/"
      VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
  endforeach()
endfunction()
