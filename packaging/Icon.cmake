# The application icon: the white cat of the title logo peeking over a teal ledge on a stone
# tile, composed from assets/Images/Title/LogoCat.svg at configure time and rasterised in the
# hicolor sizes. Outputs land in NR_ICON_DIR/SIZExSIZE/apps/ninerooms.png.
set(NR_ICON_SIZES 48 64 128 256 512)
set(NR_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(nr_cat_svg ${NR_SRC_ASSETS}/Images/Title/LogoCat.svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${nr_cat_svg} ${CMAKE_CURRENT_LIST_DIR}/icon.svg.in)
file(READ ${nr_cat_svg} nr_cat)
# The cat's drawing without its own <svg> element, its title and comments.
string(REGEX REPLACE "^.*<svg[^>]*>" "" nr_cat "${nr_cat}")
string(REGEX REPLACE "</svg>.*$" "" nr_cat "${nr_cat}")
string(REGEX REPLACE "<title>[^<]*</title>" "" nr_cat "${nr_cat}")
string(REGEX REPLACE "<!--[^>]*-->" "" nr_cat "${nr_cat}")
set(NR_ICON_CAT "${nr_cat}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/icon.svg.in ${NR_ICON_DIR}/ninerooms.svg @ONLY)

set(nr_icon_outputs)
foreach(size IN LISTS NR_ICON_SIZES)
  set(out ${NR_ICON_DIR}/${size}x${size}/apps/ninerooms.png)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NR_ICON_DIR}/${size}x${size}/apps
    COMMAND ${NR_RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${out} ${NR_ICON_DIR}/ninerooms.svg
    DEPENDS ${NR_ICON_DIR}/ninerooms.svg
    COMMENT "Icon ${size}x${size}"
    VERBATIM)
  list(APPEND nr_icon_outputs ${out})
endforeach()
add_custom_target(nr_icons DEPENDS ${nr_icon_outputs})
add_dependencies(nr_assets nr_icons)
