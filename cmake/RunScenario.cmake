# Runs one scenario script in a fresh data folder: ctest calls this with RUNNER, SCRIPT, DIR.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(ENV{XDG_DATA_HOME} "${DIR}")
# A first line "#! ARGS" gives the run its command-line options (e.g. "#! --boot").
file(STRINGS "${SCRIPT}" _first LIMIT_COUNT 1)
set(_args "")
if(_first MATCHES "^#! (.*)$")
    separate_arguments(_args UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(COMMAND "${RUNNER}" script "${SCRIPT}" ${_args}
                WORKING_DIRECTORY "${DIR}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${result})")
endif()
