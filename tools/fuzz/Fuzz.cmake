# The libFuzzer targets that need the whole system (its component types, commands and receivers
# register themselves): built on every layer when NR_FUZZ is on, with clang; tools/fuzz/run.sh
# configures such a build. The smaller targets are built by run.sh alone.
foreach(target content nativemessage automation config prefsfile)
  if(target STREQUAL "nativemessage")
    set(src NativeMessageFuzzer.cpp)
  elseif(target STREQUAL "prefsfile")
    set(src PrefsFileFuzzer.cpp)
  else()
    string(SUBSTRING ${target} 0 1 first)
    string(TOUPPER ${first} first)
    string(SUBSTRING ${target} 1 -1 rest)
    set(src ${first}${rest}Fuzzer.cpp)
  endif()
  add_executable(${target}-fuzzer ${CMAKE_SOURCE_DIR}/tools/fuzz/${src})
  target_link_libraries(${target}-fuzzer PRIVATE ${NR_ALL_LAYERS})
  target_link_options(${target}-fuzzer PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${target}-fuzzer PRIVATE NR_SOURCE_ASSETS="${NR_SRC_ASSETS}")
endforeach()
