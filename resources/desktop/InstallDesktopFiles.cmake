# Run at install time (after the launcher is in place): writes the desktop
# entry and the MIME type, which depend on where and onto what system the
# program is installed. Set before it runs: MARLUNE_DESKTOP_DIR (the
# templates), MARLUNE_LAUNCHER_PATH (the launcher, relative to the prefix or
# absolute), MARLUNE_DATA_DIR (share, relative to the prefix) and
# MARLUNE_APP_ID (the application's id, which names both files).

# The rules of this CMake version, not those of a script without any: @VAR@
# in a quoted argument stays text.
cmake_policy(VERSION 3.25)

set(data_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${MARLUNE_DATA_DIR}")

# The desktop entry starts the launcher by its full path: a launcher in a
# user's ~/.local/bin is on the path only from the next login on.
if(IS_ABSOLUTE "${MARLUNE_LAUNCHER_PATH}")
  set(exec "${MARLUNE_LAUNCHER_PATH}")
else()
  set(exec "${CMAKE_INSTALL_PREFIX}/${MARLUNE_LAUNCHER_PATH}")
endif()
# The Exec key's own quoting: a path with a reserved character is quoted,
# with ", `, $ and \ escaped inside; then % is doubled and, as in every
# string value, \ is escaped once more.
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" MARLUNE_EXEC "${exec}")
file(READ "${MARLUNE_DESKTOP_DIR}/marlune.desktop.in" entry)
string(CONFIGURE "${entry}" entry @ONLY)
set(entry_path "${data_dir}/applications/${MARLUNE_APP_ID}.desktop")
file(WRITE "${entry_path}" "${entry}")
message(STATUS "Installing: ${entry_path}")

# The MIME type recognises the program's files by their kind tag. It claims
# the *.ml names only while no other type owns them in the system's MIME
# database (Debian's gives them to OCaml sources).
set(mime_dirs "$ENV{XDG_DATA_DIRS}")
if(NOT mime_dirs)
  set(mime_dirs "/usr/local/share:/usr/share")
endif()
string(REPLACE ":" ";" mime_dirs "${mime_dirs}")
set(other_owner "")
foreach(dir ${mime_dirs})
  if(EXISTS "${dir}/mime/globs2")
    file(STRINGS "${dir}/mime/globs2" owners REGEX "^[0-9]+:[^:]+:\\*\\.ml$")
    foreach(line ${owners})
      string(REGEX REPLACE "^[0-9]+:([^:]+):.*" "\\1" type "${line}")
      if(NOT type STREQUAL "application/x-marlune-document")
        set(other_owner "${type}")
      endif()
    endforeach()
  endif()
endforeach()
file(READ "${MARLUNE_DESKTOP_DIR}/marlune-mime.xml" mime)
if(other_owner)
  string(REGEX REPLACE "\n *<glob pattern=\"\\*\\.ml\"[^\n]*" "" mime "${mime}")
  message(STATUS "*.ml belongs to ${other_owner}: the program's files are recognised by their content only")
endif()
set(mime_path "${data_dir}/mime/packages/${MARLUNE_APP_ID}.xml")
file(WRITE "${mime_path}" "${mime}")
message(STATUS "Installing: ${mime_path}")

list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry_path}" "${mime_path}")
