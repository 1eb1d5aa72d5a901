# Install rules and the Debian package. The installed game is relocatable: the binary finds
# its assets at ../share/ninerooms/ from its own folder (games/, as Debian places games).
#   cmake --install build/release --prefix P
#   cpack --config build/release/CPackConfig.cmake -B build/release/package
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Icon.cmake)

set(NR_APP_ID com.vettle.NineRooms)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${NR_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${NR_APP_ID}.metainfo.xml
               @ONLY)

install(TARGETS ninerooms RUNTIME DESTINATION games)
# The manual page, the changelog and the copyright file as Debian keeps them: compressed without
# a time stamp, so that two builds make the same package.
set(nr_pkg_doc ${CMAKE_BINARY_DIR}/packaging)
foreach(doc ninerooms.6 changelog)
  add_custom_command(OUTPUT ${nr_pkg_doc}/${doc}.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/debian/${doc} > ${nr_pkg_doc}/${doc}.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/${doc} VERBATIM)
endforeach()
add_custom_target(nr_package_docs ALL DEPENDS ${nr_pkg_doc}/ninerooms.6.gz ${nr_pkg_doc}/changelog.gz)
install(FILES ${nr_pkg_doc}/ninerooms.6.gz DESTINATION share/man/man6)
install(FILES ${nr_pkg_doc}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION share/doc/ninerooms)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides DESTINATION share/lintian/overrides RENAME ninerooms)
install(DIRECTORY ${NR_GEN_ASSETS}/ DESTINATION share/ninerooms/generated)
install(DIRECTORY ${NR_SRC_ASSETS}/ DESTINATION share/ninerooms/assets)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${NR_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${NR_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS NR_ICON_SIZES)
  install(FILES ${NR_ICON_DIR}/${size}x${size}/apps/ninerooms.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${NR_ICON_DIR}/ninerooms.svg DESTINATION share/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ninerooms)
set(CPACK_PACKAGE_VENDOR Vettle)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click escape game: nine prison rooms and a captive white cat")
# The extended description, shown under the summary.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Nine Rooms is a point-and-click escape game for a portrait screen. Starting
in a cell, the player explores nine prison rooms: taps on objects show short
lines of text, open close-ups and pick up items, which are combined with each
other and used on the rooms. Five answer-check puzzles guard the way, and a
captive white cat waits to be freed at the end.

A comic opens and closes the story, a hint screen helps when the player is
stuck, and every text is in Japanese, English and Chinese, chosen from the
locale. The game plays with the mouse, a touch screen or the keys.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Nine Rooms developers <ninerooms@vettle.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# Library dependencies come from the shared libraries the binary links (dpkg-shlibdeps); the
# fonts the labels are drawn with at run time are not linked, so they are named here, and so is
# libcurl, loaded at the first request (7.85 brought the protocol lists the requests set).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-comfortaa, libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
