# Install rules and the Debian package. The installed game is relocatable: the binary finds
# its assets at ../share/ninerooms/ from its own folder.
#   cmake --install build/release --prefix P
#   cpack --config build/release/CPackConfig.cmake -B build/release/package
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/Icon.cmake)

set(NR_APP_ID com.vettle.NineRooms)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${NR_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${NR_APP_ID}.metainfo.xml
               @ONLY)

install(TARGETS ninerooms RUNTIME DESTINATION bin)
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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Point-and-click escape game: nine prison rooms and a captive white cat")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Nine Rooms developers <ninerooms@vettle.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Library dependencies come from the shared libraries the binary links (dpkg-shlibdeps); the
# font the labels are drawn with at run time is not linked, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
