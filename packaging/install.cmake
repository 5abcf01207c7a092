# Desktop integration: the program's menu entry, its icon and the MIME type of
# its document files (*.pcv), installed the freedesktop way.
set(_kestrova_pkg ${CMAKE_CURRENT_LIST_DIR})
install(FILES ${_kestrova_pkg}/kestrova.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_kestrova_pkg}/kestrova-pictav.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${_kestrova_pkg}/kestrova.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Refresh the desktop's caches when installing straight into a prefix; a
# package build (DESTDIR) leaves that to the package manager.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    set(_share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    find_program(_update_mime update-mime-database)
    if(_update_mime)
      execute_process(COMMAND \${_update_mime} \"\${_share}/mime\" OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(_update_desktop update-desktop-database)
    if(_update_desktop)
      execute_process(COMMAND \${_update_desktop} \"\${_share}/applications\" OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
")

# The usage guide (ヘルプ > 使い方) is looked up below the program's folder:
# copied beside the built program (and the tests that share its folder) and
# installed beside the installed one.
set(_kestrova_guide ${_kestrova_pkg}/Tukaikata/Tukaikata.htm)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/Tukaikata/Tukaikata.htm
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_kestrova_guide} ${CMAKE_BINARY_DIR}/Tukaikata/Tukaikata.htm
  DEPENDS ${_kestrova_guide}
  COMMENT "Copying the usage guide beside the program")
add_custom_target(kestrova_usage_guide DEPENDS ${CMAKE_BINARY_DIR}/Tukaikata/Tukaikata.htm)
add_dependencies(kestrova_gui kestrova_usage_guide)
install(FILES ${_kestrova_guide} DESTINATION ${CMAKE_INSTALL_BINDIR}/Tukaikata)
