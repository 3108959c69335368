# cmake --install build --prefix P: the game as a desktop program of the
# platform. P/bin/trackguard finds its data in P/share/trackguard (see
# src/platform/app/DataFolder.h); the desktop entry and the icons follow the
# freedesktop layout, so menus and docks show the game.
install(TARGETS trackguard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${TG_DATA_INSTALL_DIR}
  PATTERN README.md EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/trackguard.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN ITEMS 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/icons/trackguard-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME trackguard.png)
endforeach()
