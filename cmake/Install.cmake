# Installation: the program with its data files beside it (in a directory of
# its own), a launcher on the path, a desktop entry, the icons and the MIME
# type of the program's files. The marker file tells the program that it is
# an installed copy, so it keeps its save file in the user's data directory.
include(GNUInstallDirs)

set(MARLUNE_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/marlune)
set(MARLUNE_LAUNCHER marlune)
set(IMAGES ${CMAKE_BINARY_DIR}/resources/generated/images)
set(DESKTOP_DIR ${CMAKE_SOURCE_DIR}/resources/desktop)
set(DESKTOP_BINARY_DIR ${CMAKE_BINARY_DIR}/resources/desktop)

install(TARGETS marlune RUNTIME DESTINATION ${MARLUNE_PROGRAM_DIR})
install(FILES ${CMAKE_BINARY_DIR}/mlchs.dat ${CMAKE_BINARY_DIR}/mlchs16.dat DESTINATION ${MARLUNE_PROGRAM_DIR}
  OPTIONAL)
file(WRITE ${DESKTOP_BINARY_DIR}/marlune.installed
  "This copy of the program is installed: it keeps the save file in the user's data directory.\n")
install(FILES ${DESKTOP_BINARY_DIR}/marlune.installed DESTINATION ${MARLUNE_PROGRAM_DIR})

# bin/marlune points at the program, which finds its files beside itself.
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK \"../${MARLUNE_PROGRAM_DIR}/marlune\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/marlune\" SYMBOLIC)
")

configure_file(${DESKTOP_DIR}/marlune.desktop.in ${DESKTOP_BINARY_DIR}/marlune.desktop @ONLY)
install(FILES ${DESKTOP_BINARY_DIR}/marlune.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DESKTOP_DIR}/marlune-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME marlune.xml)
install(FILES ${IMAGES}/128.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME marlune.png)
install(FILES ${IMAGES}/129.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/mimetypes
  RENAME application-x-marlune-document.png)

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
