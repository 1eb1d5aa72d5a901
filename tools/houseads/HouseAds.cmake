# The local house-ad service (tools/houseads): a library the tests start in-process, and the
# houseads program that ./play --house-ads runs. Its sample list promotes the publisher's other
# games; the banners are SVG under sample/, rasterised into the build.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
set(NR_HOUSEADS_DIR ${CMAKE_CURRENT_LIST_DIR})
set(NR_HOUSEADS_SAMPLE ${CMAKE_BINARY_DIR}/houseads-sample)

add_library(nr_houseads_lib STATIC ${NR_HOUSEADS_DIR}/HouseAdService.cpp)
target_include_directories(nr_houseads_lib PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(nr_houseads_lib PRIVATE ${NR_WARNINGS})
target_link_libraries(nr_houseads_lib PUBLIC PkgConfig::HTTPLIB Threads::Threads)
target_compile_definitions(nr_houseads_lib INTERFACE NR_HOUSEADS_SAMPLE="${NR_HOUSEADS_SAMPLE}")

add_executable(houseads ${NR_HOUSEADS_DIR}/main.cpp)
target_compile_options(houseads PRIVATE ${NR_WARNINGS})
target_link_libraries(houseads PRIVATE nr_houseads_lib)

# The sample folder: ads.json as it is, each banner SVG as a PNG of its own size.
file(GLOB nr_houseads_banners CONFIGURE_DEPENDS ${NR_HOUSEADS_DIR}/sample/images/*.svg)
set(nr_houseads_outputs ${NR_HOUSEADS_SAMPLE}/ads.json)
add_custom_command(OUTPUT ${NR_HOUSEADS_SAMPLE}/ads.json
  COMMAND ${CMAKE_COMMAND} -E copy ${NR_HOUSEADS_DIR}/sample/ads.json ${NR_HOUSEADS_SAMPLE}/ads.json
  DEPENDS ${NR_HOUSEADS_DIR}/sample/ads.json VERBATIM)
foreach(svg IN LISTS nr_houseads_banners)
  get_filename_component(stem ${svg} NAME_WE)
  set(png ${NR_HOUSEADS_SAMPLE}/images/${stem}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${NR_HOUSEADS_SAMPLE}/images
    COMMAND rsvg-convert -o ${png} ${svg}
    DEPENDS ${svg} COMMENT "Rasterising house-ad banner ${stem}" VERBATIM)
  list(APPEND nr_houseads_outputs ${png})
endforeach()
add_custom_target(nr_houseads_sample ALL DEPENDS ${nr_houseads_outputs})
add_dependencies(houseads nr_houseads_sample)

list(APPEND NR_TEST_EXTRA_LIBS nr_houseads_lib)
