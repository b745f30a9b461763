# velmora-headless built for speed. Tuning loops play thousands of matches with it, and its
# frame is a few thousand instructions spread over many small functions, so how GCC lays
# out branches and where it inlines matters more than any one function: the program gets
# its own copy of the engine, the game and the runner, compiled with the branch counts of a
# training autoplay (profile-guided optimisation) and optimised across files at the link.
#
#   VELMORA_TUNE=train  the copy counts its branches; running it writes the counts into
#                       VELMORA_TUNE_DIR (scripts/tune-profile builds and runs it)
#   VELMORA_TUNE=use    the copy is compiled with those counts and linked with LTO; a file
#                       without counts (none made yet, or a source changed since) is built
#                       as usual, with a warning at most
#   VELMORA_TUNE=""     velmora-headless links the shared libraries like every other program
#
# The counts are found by the objects' paths inside the build tree, so the training tree
# and the trees that use its counts must build this copy under the same target name.
set(VELMORA_TUNE "" CACHE STRING "Profile-guided velmora-headless: empty, 'train' or 'use'")
set_property(CACHE VELMORA_TUNE PROPERTY STRINGS "" train use)
set(VELMORA_TUNE_DIR "${CMAKE_SOURCE_DIR}/build/tune-profile" CACHE PATH
    "Where the training autoplay's branch counts are written and read")

if(NOT VELMORA_TUNE STREQUAL "" AND NOT VELMORA_TUNE MATCHES "^(train|use)$")
    message(FATAL_ERROR "VELMORA_TUNE must be empty, 'train' or 'use', not '${VELMORA_TUNE}'")
endif()

# Whether this tree builds the tuned copy (GCC only; the sanitizers' trees stay plain).
set(VELMORA_TUNED_HEADLESS OFF)
if(NOT VELMORA_TUNE STREQUAL "" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND VELMORA_SANITIZER STREQUAL "" AND NOT EMSCRIPTEN)
    set(VELMORA_TUNED_HEADLESS ON)
elseif(NOT VELMORA_TUNE STREQUAL "")
    message(STATUS "velmora: VELMORA_TUNE=${VELMORA_TUNE} needs GCC and no sanitizer; "
                   "velmora-headless is built as usual")
endif()

# The profile options for one target of the tuned program.
function(velmora_tune_target target)
    set(_where -fprofile-dir=${VELMORA_TUNE_DIR} -fprofile-prefix-path=${CMAKE_BINARY_DIR})
    if(VELMORA_TUNE STREQUAL "train")
        target_compile_options(${target} PRIVATE -fprofile-generate ${_where})
        target_link_options(${target} PRIVATE -fprofile-generate)
    else()
        # Code the training never ran is compiled as it would be without counts, not for
        # size; a stale count (a source changed since the training) is dropped, not fatal.
        target_compile_options(${target} PRIVATE -fprofile-use -fprofile-partial-training
            ${_where} -Wno-missing-profile -Wno-error=coverage-mismatch)
        set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
    endif()
endfunction()

# The tuned copy of everything velmora-headless calls: one static library from the same
# folders, include paths, definitions and libraries as velmora_platform, velmora_game and
# velmora_runner.
function(velmora_add_tuned_headless_code name)
    velmora_glob_sources(_sources src/platform src/game src/match src/career src/menus
                         src/services src/scenes src/runner)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_compile_definitions(${name} PUBLIC VELMORA_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets")
    target_link_libraries(${name} PUBLIC SQLite::SQLite3 Threads::Threads
                          nlohmann_json::nlohmann_json)
    target_compile_options(${name} PRIVATE -ffunction-sections -fdata-sections)
    velmora_target_flags(${name})
    velmora_tune_target(${name})
endfunction()
