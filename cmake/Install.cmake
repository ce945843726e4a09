# Installation: the program with its modules (the statistics window's and
# the sound's) in a directory of its own, its data files under share/, a
# launcher, a desktop entry, the icons, the MIME type of the program's files,
# the AppStream metainfo, the licence and the changelog. The program's,
# data's and launcher's directories are those of a game, as Debian's policy
# and the file system hierarchy have them: lib/games/marlune,
# share/games/marlune and games/ (on the path of Debian's users for /usr
# and /usr/local).
# The marker file tells the program that it is an installed copy, so it
# keeps its save file in the user's data directory, and where its data files
# are. Everything is found relative to the program, so an installed tree also
# works where it is unpacked (a package taken apart with dpkg -x).
include(GNUInstallDirs)

set(MARLUNE_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/games/marlune)
set(MARLUNE_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/games/marlune)
set(MARLUNE_LAUNCHER_DIR games)
set(MARLUNE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/marlune)
set(MARLUNE_LAUNCHER marlune)
set(IMAGES ${CMAKE_BINARY_DIR}/resources/generated/images)
set(DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(DESKTOP_BINARY_DIR ${CMAKE_BINARY_DIR}/resources/desktop)

install(TARGETS marlune RUNTIME DESTINATION ${MARLUNE_PROGRAM_DIR})
install(TARGETS marlune_stats marlune_sound LIBRARY DESTINATION ${MARLUNE_PROGRAM_DIR})
get_property(data_files GLOBAL PROPERTY MARLUNE_DATA_FILES)
install(FILES ${data_files} DESTINATION ${MARLUNE_DATA_INSTALL_DIR})

# The marker names the data directory relative to the program's (or by its
# full path when the data directory is given as one).
if(IS_ABSOLUTE "${MARLUNE_DATA_INSTALL_DIR}")
  set(marked_data_dir "${MARLUNE_DATA_INSTALL_DIR}")
else()
  file(RELATIVE_PATH marked_data_dir "/prefix/${MARLUNE_PROGRAM_DIR}" "/prefix/${MARLUNE_DATA_INSTALL_DIR}")
endif()
file(WRITE ${DESKTOP_BINARY_DIR}/marlune.installed
  "This copy of the program is installed: it keeps the save file in the user's data directory\n"
  "and reads its data files from the directory below (relative to its own).\n"
  "data=${marked_data_dir}\n")
install(FILES ${DESKTOP_BINARY_DIR}/marlune.installed DESTINATION ${MARLUNE_PROGRAM_DIR})

# games/marlune points at the program, which finds its files from its own
# directory.
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MARLUNE_LAUNCHER_DIR}\")
  file(CREATE_LINK \"../${MARLUNE_PROGRAM_DIR}/marlune\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MARLUNE_LAUNCHER_DIR}/${MARLUNE_LAUNCHER}\" SYMBOLIC)
")

# The desktop entry and the MIME type are written at install time: the
# entry names the launcher by the prefix installed to, and the MIME type
# depends on the types the system already has. Both, the icon and the
# metainfo are named by the application's id.
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(CODE "
  set(MARLUNE_DESKTOP_DIR \"${DESKTOP_DIR}\")
  set(MARLUNE_LAUNCHER_PATH \"${MARLUNE_LAUNCHER_DIR}/${MARLUNE_LAUNCHER}\")
  set(MARLUNE_DATA_DIR \"${CMAKE_INSTALL_DATADIR}\")
  set(MARLUNE_APP_ID \"${MARLUNE_APP_ID}\")
")
install(SCRIPT ${DESKTOP_DIR}/InstallDesktopFiles.cmake)
foreach(size ${MARLUNE_DESKTOP_ICON_SIZES})
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size})
  install(FILES ${IMAGES}/128-${size}px.png DESTINATION ${icons}/apps RENAME ${MARLUNE_APP_ID}.png)
  install(FILES ${IMAGES}/129-${size}px.png DESTINATION ${icons}/mimetypes RENAME application-x-marlune-document.png)
endforeach()
configure_file(${DESKTOP_DIR}/marlune.metainfo.xml.in ${DESKTOP_BINARY_DIR}/${MARLUNE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${DESKTOP_BINARY_DIR}/${MARLUNE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, the licence of the program and of the data it is built
# from, and the changelog; the page and the changelog compressed as Debian
# keeps them (without a time stamp, so the same sources give the same file).
function(marlune_gzip file)
  execute_process(COMMAND gzip -9nc ${file} OUTPUT_FILE ${DESKTOP_BINARY_DIR}/${ARGN}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
marlune_gzip(${DESKTOP_DIR}/marlune.6 marlune.6.gz)
install(FILES ${DESKTOP_BINARY_DIR}/marlune.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION ${MARLUNE_DOC_DIR})
execute_process(COMMAND date -u -R -d ${MARLUNE_RELEASE_DATE} OUTPUT_VARIABLE release_time
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_SOURCE_DIR}/debian/changelog.in ${DESKTOP_BINARY_DIR}/changelog @ONLY)
marlune_gzip(${DESKTOP_BINARY_DIR}/changelog changelog.gz)
install(FILES ${DESKTOP_BINARY_DIR}/changelog.gz DESTINATION ${MARLUNE_DOC_DIR})

# Let the desktop know at once, when installing for real (packagers run
# these themselves, and Debian's triggers do it for the package).
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(UPDATE_MIME update-mime-database)
    find_program(UPDATE_DESKTOP update-desktop-database)
    if(UPDATE_MIME)
      execute_process(COMMAND \${UPDATE_MIME} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\")
    endif()
    if(UPDATE_DESKTOP)
      execute_process(COMMAND \${UPDATE_DESKTOP} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    endif()
  endif()
")
