# The Google Benchmark executable `velmora_bench` (every bench/**.cpp). Built by default,
# never run by ctest: `make bench` runs it on the release build.

find_package(benchmark REQUIRED)
velmora_glob_sources(VELMORA_BENCH_SOURCES bench)
add_executable(velmora_bench ${VELMORA_BENCH_SOURCES})
target_include_directories(velmora_bench PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/bench")
# The whole-match benchmark plays with the headless runner's bot and session.
target_link_libraries(velmora_bench PRIVATE velmora_runner benchmark::benchmark_main)
target_compile_definitions(velmora_bench PRIVATE VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
velmora_target_flags(velmora_bench)
