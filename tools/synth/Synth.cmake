# Sound pipeline: the nrsynth host tool renders every recipe assets/Sounds/**/NAME.synth.json to
# ${NR_GEN_ASSETS}/Sounds/**/NAME.wav. A WAV is rebuilt only when its recipe or the tool changes.

set(NR_SYNTH_DIR ${CMAKE_CURRENT_LIST_DIR})
get_filename_component(NR_SYNTH_ROOT ${NR_SYNTH_DIR}/../.. ABSOLUTE)

add_library(nr_synth_lib STATIC
  ${NR_SYNTH_DIR}/Cli.cpp
  ${NR_SYNTH_DIR}/Dsp.cpp
  ${NR_SYNTH_DIR}/Notes.cpp
  ${NR_SYNTH_DIR}/Recipe.cpp
  ${NR_SYNTH_DIR}/Render.cpp
  ${NR_SYNTH_DIR}/Wav.cpp)
target_include_directories(nr_synth_lib PUBLIC ${NR_SYNTH_ROOT})
# The renderer runs on every build that touches a recipe; keep it optimized in debug builds too
# (sanitizer checks stay in), or the music alone takes half a minute under the sanitizers.
target_compile_options(nr_synth_lib PRIVATE ${NR_WARNINGS} $<$<CONFIG:Debug>:-O2>)
target_link_libraries(nr_synth_lib PUBLIC nlohmann_json::nlohmann_json)
# Where the tests find the shipped recipes and the rendered clips.
target_compile_definitions(nr_synth_lib INTERFACE
  NR_SYNTH_RECIPES="${NR_SRC_ASSETS}/Sounds"
  NR_SYNTH_OUTPUT="${NR_GEN_ASSETS}/Sounds")

add_executable(nrsynth ${NR_SYNTH_DIR}/main.cpp)
target_compile_options(nrsynth PRIVATE ${NR_WARNINGS})
target_link_libraries(nrsynth PRIVATE nr_synth_lib)

list(APPEND NR_TEST_EXTRA_LIBS nr_synth_lib)

file(GLOB_RECURSE nr_synth_recipes CONFIGURE_DEPENDS ${NR_SRC_ASSETS}/Sounds/*.synth.json)
set(nr_synth_wavs)
foreach(recipe IN LISTS nr_synth_recipes)
  file(RELATIVE_PATH rel ${NR_SRC_ASSETS} ${recipe})
  string(REGEX REPLACE "\\.synth\\.json$" ".wav" rel_wav ${rel})
  set(wav ${NR_GEN_ASSETS}/${rel_wav})
  add_custom_command(
    OUTPUT ${wav}
    COMMAND nrsynth ${recipe} ${wav}
    DEPENDS ${recipe} nrsynth
    COMMENT "Synthesizing ${rel_wav}"
    VERBATIM)
  list(APPEND nr_synth_wavs ${wav})
endforeach()
nr_remove_orphans(${NR_GEN_ASSETS}/Sounds/*.wav ${nr_synth_wavs})

add_custom_target(nr_sounds DEPENDS ${nr_synth_wavs})
add_dependencies(nr_assets nr_sounds)
