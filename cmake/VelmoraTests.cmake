# The GoogleTest executable `velmora_tests` (every tests/**.cpp) and one ctest per
# scenario script tests/scenarios/*.vms, run through the headless runner.

include(GoogleTest)

# Tests write their preferences and logs here, never into the user's data folder.
set(VELMORA_TEST_DATA_DIR "${CMAKE_BINARY_DIR}/test-data")
file(MAKE_DIRECTORY "${VELMORA_TEST_DATA_DIR}")

velmora_glob_sources(VELMORA_TEST_SOURCES tests)
if(VELMORA_TEST_SOURCES)
    find_package(GTest REQUIRED)
    add_executable(velmora_tests ${VELMORA_TEST_SOURCES})
    target_include_directories(velmora_tests PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
    target_link_libraries(velmora_tests PRIVATE velmora_runner GTest::gmock GTest::gtest_main)
    target_compile_definitions(velmora_tests PRIVATE VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(TARGET velmora-headless)
        # Scenario tests run the runner: make sure it is built with the tests.
        target_compile_definitions(velmora_tests PRIVATE
            VELMORA_HEADLESS_BIN="$<TARGET_FILE:velmora-headless>")
        add_dependencies(velmora_tests velmora-headless)
    endif()
    velmora_target_flags(velmora_tests)
    # PRE_TEST: the test list is read when ctest runs, so a crash while listing shows up
    # as a failing test instead of breaking the build.
    gtest_discover_tests(velmora_tests
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY "${VELMORA_TEST_DATA_DIR}"
        PROPERTIES LABELS unit ENVIRONMENT "XDG_DATA_HOME=${VELMORA_TEST_DATA_DIR}")
else()
    message(STATUS "velmora: no sources in tests/ yet, skipping velmora_tests")
endif()

file(GLOB VELMORA_SCENARIOS CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/scenarios/*.vms")
list(SORT VELMORA_SCENARIOS)
if(VELMORA_SCENARIOS AND NOT TARGET velmora-headless)
    message(WARNING "velmora: scenario scripts found but no velmora-headless to run them")
elseif(VELMORA_SCENARIOS)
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
    list(LENGTH VELMORA_SCENARIOS _count)
    message(STATUS "velmora: ${_count} scenario scripts")
endif()
