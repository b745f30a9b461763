# libFuzzer targets (tests/fuzz), built by the `fuzz` preset with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer. Our libraries get the fuzzer's coverage hooks so it can
# steer into their branches; each target links libFuzzer's main. `make fuzz` runs them for
# a while, the debug tree's ctest label `fuzz` replays their corpora (scripts/fuzz).

set(_velmora_fuzz_cov -fsanitize=fuzzer-no-link)
foreach(_lib IN ITEMS velmora_platform velmora_game velmora_runner)
    target_compile_options(${_lib} PRIVATE ${_velmora_fuzz_cov})
endforeach()

# One target: tests/fuzz/<Source>.cpp becomes build/fuzz/velmora_fuzz_<name>.
function(velmora_add_fuzz_target name source library)
    set(_target velmora_fuzz_${name})
    add_executable(${_target} "${CMAKE_SOURCE_DIR}/tests/fuzz/${source}")
    target_include_directories(${_target} PRIVATE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${_target} PRIVATE ${library})
    target_compile_options(${_target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${_target} PRIVATE -fsanitize=fuzzer)
    velmora_target_flags(${_target})
endfunction()

velmora_add_fuzz_target(script_parser ScriptParserFuzz.cpp velmora_runner)
velmora_add_fuzz_target(script_runner ScriptRunnerFuzz.cpp velmora_runner)
velmora_add_fuzz_target(court_config CourtConfigFuzz.cpp velmora_game)
velmora_add_fuzz_target(pref_text_codec PrefTextCodecFuzz.cpp velmora_platform)
velmora_add_fuzz_target(sqlite_store SqliteStoreFuzz.cpp velmora_platform)

# A small valid store as a seed, made by the store itself so it always has today's schema.
add_executable(velmora_fuzz_make_seed_store "${CMAKE_SOURCE_DIR}/tests/fuzz/MakeSeedStore.cpp")
target_link_libraries(velmora_fuzz_make_seed_store PRIVATE velmora_platform)
velmora_target_flags(velmora_fuzz_make_seed_store)
set(_velmora_seed_store "${CMAKE_BINARY_DIR}/seeds/sqlite_store/valid.sqlite3")
add_custom_command(OUTPUT "${_velmora_seed_store}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/seeds/sqlite_store"
    COMMAND velmora_fuzz_make_seed_store "${_velmora_seed_store}"
    DEPENDS velmora_fuzz_make_seed_store
    COMMENT "Making the seed preference store")
add_custom_target(velmora_fuzz_seeds ALL DEPENDS "${_velmora_seed_store}")
