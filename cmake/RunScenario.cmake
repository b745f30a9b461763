# Runs one scenario script in a fresh data folder: ctest calls this with RUNNER, SCRIPT, DIR.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(ENV{XDG_DATA_HOME} "${DIR}")
execute_process(COMMAND "${RUNNER}" script "${SCRIPT}"
                WORKING_DIRECTORY "${DIR}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "scenario ${SCRIPT} failed (exit ${result})")
endif()
