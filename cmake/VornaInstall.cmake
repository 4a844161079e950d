# The installed system: the programs side by side in one program folder
# (ProgrDir = <prefix>/lib/vorna) with the files they open from it, links to
# them in <prefix>/bin, and the launcher's desktop entry and icon.
include(GNUInstallDirs)
set(VORNA_PROGRAM_DIR lib/vorna)
set(list_file ${PROJECT_SOURCE_DIR}/resources/program_folder.txt)
vorna_read_program_folder_list(${list_file} programs pictures made)

foreach(p ${programs})
  if(NOT TARGET ${p})
    message(FATAL_ERROR "${list_file}: the program ${p} is not built")
  endif()
  install(TARGETS ${p} RUNTIME DESTINATION ${VORNA_PROGRAM_DIR})
endforeach()
foreach(name ${pictures} ${made})
  get_filename_component(sub ${name} DIRECTORY)
  install(FILES ${VORNA_PROGRAM_FOLDER_STAGE}/${name} DESTINATION ${VORNA_PROGRAM_DIR}/${sub})
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/vornaqe9.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Links in bin and the desktop entry name the prefix given to cmake --install.
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(MAKE_DIRECTORY \"\${root}/${CMAKE_INSTALL_BINDIR}\")
  foreach(p ${programs})
    file(CREATE_LINK \"../${VORNA_PROGRAM_DIR}/\${p}\" \"\${root}/${CMAKE_INSTALL_BINDIR}/\${p}\" SYMBOLIC)
  endforeach()
  file(READ \"${PROJECT_SOURCE_DIR}/resources/desktop/vornaqe9.desktop.in\" entry)
  string(REPLACE \"@VORNA_LAUNCHER@\" \"\${CMAKE_INSTALL_PREFIX}/${VORNA_PROGRAM_DIR}/vornaqe9\" entry \"\${entry}\")
  file(WRITE \"\${root}/${CMAKE_INSTALL_DATADIR}/applications/vornaqe9.desktop\" \"\${entry}\")
  message(STATUS \"Installing: \${root}/${CMAKE_INSTALL_DATADIR}/applications/vornaqe9.desktop\")
")
