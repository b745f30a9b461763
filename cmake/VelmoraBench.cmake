# The Google Benchmark executable `velmora_bench` (every bench/**.cpp). Built by default,
# never run by ctest: `make bench` runs it on the release build.

find_package(benchmark REQUIRED)
velmora_glob_sources(VELMORA_BENCH_SOURCES bench)
list(FILTER VELMORA_BENCH_SOURCES EXCLUDE REGEX "/bench/peer/")
add_executable(velmora_bench ${VELMORA_BENCH_SOURCES})
target_include_directories(velmora_bench PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/bench")
# The whole-match benchmark plays with the headless runner's bot and session.
target_link_libraries(velmora_bench PRIVATE velmora_runner benchmark::benchmark_main)
target_compile_definitions(velmora_bench PRIVATE VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
velmora_target_flags(velmora_bench)

# Side by side with Debian's Bullet (libbullet-dev, a benchmark-only dependency: the game
# never links it). Built only when pkg-config finds it.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
    pkg_check_modules(BULLET QUIET IMPORTED_TARGET bullet)
endif()
if(BULLET_FOUND)
    velmora_glob_sources(VELMORA_PEER_BENCH_SOURCES bench/peer)
    add_executable(velmora_physics_peer_bench ${VELMORA_PEER_BENCH_SOURCES})
    target_include_directories(velmora_physics_peer_bench PRIVATE "${CMAKE_SOURCE_DIR}/src"
                                                                  "${CMAKE_SOURCE_DIR}/bench")
    target_link_libraries(velmora_physics_peer_bench PRIVATE velmora_platform PkgConfig::BULLET)
    velmora_target_flags(velmora_physics_peer_bench)
else()
    message(STATUS "Bullet not found (pkg-config bullet): the physics peer benchmark is not built")
endif()
