# `cmake --install build [--prefix DIR]`: the program in bin/, its data in
# share/stickfall/assets (where the program looks for it, relative to itself), and the
# desktop entry and icon where desktops look for them.
include(GNUInstallDirs)
install(TARGETS stickfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${STICKFALL_ASSETS_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/stickfall/assets)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/stickfall.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/stickfall.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
