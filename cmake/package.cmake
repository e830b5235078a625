# Installation and the Debian package: the player, its sound helper, menu entry, icons,
# AppStream metadata, manual page and the demo story (which the player copies into the
# reader's data folder before playing it). scripts/package builds the .deb with Debian's
# build flags, the program in /usr/games.
include(GNUInstallDirs)

if(TARGET storyplayer)
  install(TARGETS storyplayer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Not a library: a program only the player starts, so no ldconfig is involved.
  install(TARGETS storyplayer_sound RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR}/storyplayer)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/storyplayer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/storyplayer.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/storyplayer-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME storyplayer.png)
endforeach()
# Kate, KWrite and Qt Creator colour story.pas with it.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/syntax/storyplayer.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/org.kde.syntax-highlighting/syntax)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/stories/demo/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/storyplayer/demo
        PATTERN "Log.txt" EXCLUDE)

# The web reader, for storyplayer --export-web, when the packager built it (web/build.sh DIR):
# its page, modules, map picture and engine go to share/storyplayer/web, where the player
# looks for them. Emscripten builds it apart, so the package does not build it itself.
set(STORYPLAYER_WEB_READER_DIR "" CACHE PATH "web/build.sh's folder, installed for --export-web")
if(STORYPLAYER_WEB_READER_DIR)
  foreach(file index.html reader.css storyplayer.js storyplayer.wasm)
    if(NOT EXISTS ${STORYPLAYER_WEB_READER_DIR}/${file})
      message(FATAL_ERROR "${STORYPLAYER_WEB_READER_DIR} has no ${file}: run web/build.sh")
    endif()
    install(FILES ${STORYPLAYER_WEB_READER_DIR}/${file}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/storyplayer/web)
  endforeach()
  install(DIRECTORY ${STORYPLAYER_WEB_READER_DIR}/reader/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/storyplayer/web/reader)
endif()

# Screenshots for software centres must be web addresses; the project publishes none yet, so
# the metadata lists them only when a packager gives where tools/make_screenshots.sh's
# pictures are served.
set(STORYPLAYER_SCREENSHOT_URL "" CACHE STRING
    "Web folder holding tools/make_screenshots.sh's pictures, for the AppStream metadata")
set(SCREENSHOTS "")
if(STORYPLAYER_SCREENSHOT_URL)
  set(type " type=\"default\"")
  foreach(shot IN ITEMS "page|A page of the demo story" "battle|A dice battle"
                        "map|The campaign map")
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 name)
    list(GET shot 1 caption)
    string(APPEND SCREENSHOTS "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
           "      <image>${STORYPLAYER_SCREENSHOT_URL}/${name}.png</image>\n    </screenshot>\n")
    set(type "")
  endforeach()
  set(SCREENSHOTS "  <screenshots>\n${SCREENSHOTS}  </screenshots>\n")
endif()
set(generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/io.github.storyplayer.metainfo.xml.in
               ${generated}/io.github.storyplayer.metainfo.xml @ONLY)
install(FILES ${generated}/io.github.storyplayer.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian wants them: no name or time stamp
# in the gzip header, so the package is the same from build to build.
function(gzip_file source output)
  configure_file(${source} ${generated}/plain/${output} @ONLY)
  execute_process(COMMAND gzip -9nc ${generated}/plain/${output}
                  OUTPUT_FILE ${generated}/${output}.gz COMMAND_ERROR_IS_FATAL ANY)
endfunction()
gzip_file(${CMAKE_SOURCE_DIR}/packaging/storyplayer.6.in storyplayer.6)
gzip_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in changelog)
install(FILES ${generated}/storyplayer.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/storyplayer)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME storyplayer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Story Player developers")
set(CPACK_PACKAGE_CONTACT
    "The Story Player developers <maintainers@users.noreply.c-seed-04287b39.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for branching illustrated gamebooks")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Reads gamebooks page by page: a title, a text that may appear letter by\n"
    "letter, a framed picture, up to five choices and a looping sound. Between\n"
    "pages a story may hold dice battles against a computer opponent, a\n"
    "campaign on a map of 33 regions and small programs over its variables.\n"
    "Progress is saved after every page, and the reader can go back and keep\n"
    "bookmarks. Authors check, graph and play-test their stories with the\n"
    "same program. The interface is in Russian or English. A demo story is\n"
    "included.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; the plugins Qt loads at run time (the window
# system, GStreamer sound) and their GStreamer elements are named here, and Qt's own texts
# in Russian.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
