#One GoogleTest program a folder of tests / (tests / match->velmora_tests_match), its tests
#labelled with the folder's name (`ctest -L match`), and one ctest per scenario script
#tests / scenarios/*.vms, run through the headless runner (label `scenario`).

include(GoogleTest)
find_package(GTest REQUIRED)

# Tests write their preferences and logs here, never into the user's data folder.
set(VELMORA_TEST_DATA_DIR "${CMAKE_BINARY_DIR}/test-data")
file(MAKE_DIRECTORY "${VELMORA_TEST_DATA_DIR}")

# The tests of one folder as one program.
function(velmora_add_test_folder folder)
    velmora_glob_sources(_sources tests/${folder})
    set(_target velmora_tests_${folder})
    add_executable(${_target} ${_sources})
    target_include_directories(${_target} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
    target_link_libraries(${_target} PRIVATE velmora_runner GTest::gmock GTest::gtest_main)
    # Whole-flow tests run the headless runner: build it with them.
    target_compile_definitions(${_target} PRIVATE VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        VELMORA_HEADLESS_BIN="$<TARGET_FILE:velmora-headless>")
    add_dependencies(${_target} velmora-headless)
    if(folder STREQUAL "frontend")
        # The front end's tests, the desktop program's among them (under Xvfb).
        target_link_libraries(${_target} PRIVATE velmora_frontend)
        target_compile_definitions(${_target} PRIVATE
            VELMORA_FONT_PATH="${VELMORA_FONT_FILE}" VELMORA_DESKTOP_BIN="$<TARGET_FILE:velmora>")
        add_dependencies(${_target} velmora)
    endif()
    velmora_target_flags(${_target})
    # PRE_TEST: the test list is read when ctest runs, so a crash while listing shows up
    # as a failing test instead of breaking the build. NO_PRETTY_VALUES: parameterised
    # cases are named by index, not by a dump of their values.
    gtest_discover_tests(${_target}
        NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY "${VELMORA_TEST_DATA_DIR}"
        PROPERTIES LABELS ${folder} ENVIRONMENT "XDG_DATA_HOME=${VELMORA_TEST_DATA_DIR}")
endfunction()

file(GLOB _velmora_test_entries RELATIVE "${CMAKE_SOURCE_DIR}/tests" CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/tests/*")
list(SORT _velmora_test_entries)
set(_velmora_test_folders "")
foreach(_entry IN LISTS _velmora_test_entries)
    # tests/fuzz holds libFuzzer targets (the fuzz tree), not GoogleTest sources.
    if(NOT IS_DIRECTORY "${CMAKE_SOURCE_DIR}/tests/${_entry}" OR _entry STREQUAL "scenarios"
       OR _entry STREQUAL "fuzz")
        continue()
    endif()
    velmora_glob_sources(_velmora_folder_sources tests/${_entry})
    if(NOT _velmora_folder_sources)
        continue()  # headers the other folders share (tests/support)
    endif()
    if(_entry STREQUAL "frontend" AND NOT TARGET velmora_frontend)
        message(STATUS "velmora: tests/frontend left out: the desktop program is not built")
        continue()
    endif()
    velmora_add_test_folder(${_entry})
    list(APPEND _velmora_test_folders ${_entry})
endforeach()
list(JOIN _velmora_test_folders ", " _velmora_folder_text)
message(STATUS "velmora: test programs for ${_velmora_folder_text}")

file(GLOB VELMORA_SCENARIOS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/scenarios/*.vms")
list(SORT VELMORA_SCENARIOS)
foreach(_script IN LISTS VELMORA_SCENARIOS)
    get_filename_component(_name "${_script}" NAME_WE)
    # Each script gets its own folder, so scripts running in parallel share no files.
    # The folder starts empty at every run, so a script always sees a first run.
    set(_dir "${VELMORA_TEST_DATA_DIR}/scenario-${_name}")
    add_test(NAME scenario.${_name}
        COMMAND "${CMAKE_COMMAND}" -DRUNNER=$<TARGET_FILE:velmora-headless>
                -DSCRIPT=${_script} -DDIR=${_dir}
                -P "${CMAKE_SOURCE_DIR}/cmake/RunScenario.cmake")
    set_tests_properties(scenario.${_name} PROPERTIES
        LABELS scenario ENVIRONMENT "XDG_DATA_HOME=${_dir}")
endforeach()

# The fuzz targets' corpora, crash inputs included, replayed from the fuzz tree (build/fuzz,
# clang only) with a short burst of mutations (label `fuzz`). Built nothing here: without the
# fuzz tree they are skipped.
# Mutations per target: opening a store file writes to the disk, so it gets fewer.
foreach(_fuzz_check IN ITEMS script_parser:2000 script_runner:2000 court_config:2000
                             pref_text_codec:2000 sqlite_store:200)
    string(REPLACE ":" ";" _fuzz_check "${_fuzz_check}")
    list(GET _fuzz_check 0 _fuzz_target)
    list(GET _fuzz_check 1 _fuzz_runs)
    add_test(NAME fuzz.${_fuzz_target}
        COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/fuzz" --check ${_fuzz_target} --runs ${_fuzz_runs}
                --tree "${CMAKE_SOURCE_DIR}/build/fuzz"
                --scratch "${VELMORA_TEST_DATA_DIR}/fuzz-${_fuzz_target}")
    set_tests_properties(fuzz.${_fuzz_target} PROPERTIES LABELS fuzz SKIP_RETURN_CODE 77)
endforeach()
