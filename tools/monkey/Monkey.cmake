# nrmonkey writes seeded random-input scripts; tools/monkey/run.sh plays them (see there).
add_executable(nrmonkey ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_compile_options(nrmonkey PRIVATE ${NR_WARNINGS})
