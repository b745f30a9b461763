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

# The tuned copy of everything velmora-headless calls: one static library made of the given
# libraries' sources, with their include paths, definitions and outside libraries (read
# from the targets, so a folder or a dependency added to one of them comes along).
function(velmora_add_tuned_headless_code name)
    set(_sources "")
    set(_links "")
    foreach(_lib IN LISTS ARGN)
        get_target_property(_s ${_lib} SOURCES)
        list(APPEND _sources ${_s})
        get_target_property(_l ${_lib} INTERFACE_LINK_LIBRARIES)
        if(_l)
            list(APPEND _links ${_l})
        endif()
    endforeach()
    list(REMOVE_ITEM _links ${ARGN})  # the libraries copied are in the copy itself
    list(REMOVE_DUPLICATES _links)
    add_library(${name} STATIC ${_sources})
    foreach(_lib IN LISTS ARGN)
        foreach(_what INCLUDE_DIRECTORIES COMPILE_DEFINITIONS)
            get_target_property(_private ${_lib} ${_what})
            get_target_property(_public ${_lib} INTERFACE_${_what})
            if(_private)
                set_property(TARGET ${name} APPEND PROPERTY ${_what} ${_private})
            endif()
            if(_public)
                set_property(TARGET ${name} APPEND PROPERTY INTERFACE_${_what} ${_public})
            endif()
        endforeach()
    endforeach()
    target_link_libraries(${name} PUBLIC ${_links})
    target_compile_options(${name} PRIVATE -ffunction-sections -fdata-sections)
    velmora_target_flags(${name})
    velmora_tune_target(${name})
endfunction()
