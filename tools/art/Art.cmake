# Sprite pipeline: every SVG under assets/ becomes a PNG of its native size under NR_GEN_ASSETS,
# at the same relative path. Each PNG has its own rule, so only changed sources are rasterised.

find_program(NR_RSVG_CONVERT rsvg-convert)
if(NOT NR_RSVG_CONVERT)
  message(FATAL_ERROR
    "rsvg-convert was not found. It rasterises the SVG sprites; install the Debian package "
    "librsvg2-bin (apt-get install -y librsvg2-bin).")
endif()

file(GLOB_RECURSE nr_svg_sources CONFIGURE_DEPENDS RELATIVE ${NR_SRC_ASSETS} ${NR_SRC_ASSETS}/*.svg)

set(nr_png_outputs)
foreach(rel IN LISTS nr_svg_sources)
  string(REGEX REPLACE "\\.svg$" ".png" png_rel "${rel}")
  set(src ${NR_SRC_ASSETS}/${rel})
  set(out ${NR_GEN_ASSETS}/${png_rel})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${NR_RSVG_CONVERT} --format=png --output=${out} ${src}
    DEPENDS ${src}
    COMMENT "Rasterising ${rel}"
    VERBATIM)
  list(APPEND nr_png_outputs ${out})
endforeach()

nr_remove_orphans(${NR_GEN_ASSETS}/*.png ${nr_png_outputs})

add_custom_target(nr_art DEPENDS ${nr_png_outputs})
add_dependencies(nr_assets nr_art)
