# Installation: the program with its modules (the statistics window's and
# the sound's) and its data files beside it (in a directory of its own), a
# launcher on the path, a desktop entry, the icons and the MIME type of the
# program's files. The marker file tells the program that it is an installed
# copy, so it keeps its save file in the user's data directory.
include(GNUInstallDirs)

set(MARLUNE_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/marlune)
set(MARLUNE_LAUNCHER marlune)
set(IMAGES ${CMAKE_BINARY_DIR}/resources/generated/images)
set(DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(DESKTOP_BINARY_DIR ${CMAKE_BINARY_DIR}/resources/desktop)

install(TARGETS marlune RUNTIME DESTINATION ${MARLUNE_PROGRAM_DIR})
install(TARGETS marlune_stats marlune_sound LIBRARY DESTINATION ${MARLUNE_PROGRAM_DIR})
install(FILES ${CMAKE_BINARY_DIR}/mlchs.dat ${CMAKE_BINARY_DIR}/mlchs16.dat ${CMAKE_BINARY_DIR}/marlune-hints.dat
  DESTINATION ${MARLUNE_PROGRAM_DIR} OPTIONAL)
file(WRITE ${DESKTOP_BINARY_DIR}/marlune.installed
  "This copy of the program is installed: it keeps the save file in the user's data directory.\n")
install(FILES ${DESKTOP_BINARY_DIR}/marlune.installed DESTINATION ${MARLUNE_PROGRAM_DIR})

# bin/marlune points at the program, which finds its files beside itself.
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK \"../${MARLUNE_PROGRAM_DIR}/marlune\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/marlune\" SYMBOLIC)
")

# The desktop entry and the MIME type are written at install time: the
# entry names the launcher by the prefix installed to, and the MIME type
# depends on the types the system already has.
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(CODE "
  set(MARLUNE_DESKTOP_DIR \"${DESKTOP_DIR}\")
  set(MARLUNE_LAUNCHER_PATH \"${CMAKE_INSTALL_BINDIR}/${MARLUNE_LAUNCHER}\")
  set(MARLUNE_DATA_DIR \"${CMAKE_INSTALL_DATADIR}\")
")
install(SCRIPT ${DESKTOP_DIR}/InstallDesktopFiles.cmake)
foreach(size ${MARLUNE_DESKTOP_ICON_SIZES})
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size})
  install(FILES ${IMAGES}/128-${size}px.png DESTINATION ${icons}/apps RENAME marlune.png)
  install(FILES ${IMAGES}/129-${size}px.png DESTINATION ${icons}/mimetypes RENAME application-x-marlune-document.png)
endforeach()

# Let the desktop know at once, when installing for real (packagers run
# these themselves).
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\")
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
