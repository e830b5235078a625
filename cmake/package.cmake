# Installation and the Debian package: the player, its menu entry and icon, and the demo
# story, which the player copies into the reader's data folder before playing it.
include(GNUInstallDirs)

if(TARGET storyplayer)
  install(TARGETS storyplayer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS storyplayer_sound RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR}/storyplayer)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/storyplayer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/storyplayer.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/stories/demo/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/storyplayer/demo
        PATTERN "Log.txt" EXCLUDE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME storyplayer)
set(CPACK_PACKAGE_VERSION 1.1.0)
set(CPACK_PACKAGE_VENDOR "Story Player")
set(CPACK_PACKAGE_CONTACT "Story Player maintainers <storyplayer@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Player for branching illustrated gamebooks")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Reads story folders (story.pas, operators.txt, map.txt, save.txt with pictures\nand sounds): pages, dice battles and a map campaign, in Russian. Comes with a\ndemo story.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The libraries come from dpkg-shlibdeps; the plugins Qt loads at run time (the window
# system, GStreamer sound) and their GStreamer elements are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
