# Compiler settings shared by every target of ours, and the sanitizer switch.

option(VELMORA_WERROR "Treat compiler warnings as errors on our targets" ON)

set(VELMORA_SANITIZER "" CACHE STRING "Sanitizer build: empty, 'asan' (address+undefined) or 'tsan'")
set_property(CACHE VELMORA_SANITIZER PROPERTY STRINGS "" asan tsan)

# Sanitizers apply to everything linked into our programs, so they are global.
if(VELMORA_SANITIZER STREQUAL "asan")
    set(_velmora_san -fsanitize=address,undefined -fno-sanitize-recover=undefined
                     -fno-omit-frame-pointer)
    add_compile_options(${_velmora_san})
    add_link_options(${_velmora_san})
elseif(VELMORA_SANITIZER STREQUAL "tsan")
    set(_velmora_san -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${_velmora_san})
    add_link_options(${_velmora_san})
elseif(NOT VELMORA_SANITIZER STREQUAL "")
    message(FATAL_ERROR "VELMORA_SANITIZER must be empty, 'asan' or 'tsan', not '${VELMORA_SANITIZER}'")
endif()

# Warnings and deterministic floating point for one of our targets. System headers
# (GoogleTest, stb, GL) come in through SYSTEM include dirs and stay quiet.
function(velmora_target_flags target)
    get_target_property(_type ${target} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(VELMORA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # GCC 12 at -O2 and above reports a false -Wrestrict inside std::string's operator+
    # ("literal" + std::string&&); it is a known compiler fault, not ours.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    # No fused multiply-add contraction: the same inputs give the same rally everywhere.
    target_compile_options(${target} PRIVATE -ffp-contract=off)
endfunction()

# Collects the C++ sources under the given folders (relative to the source dir; missing
# folders are fine). New files are picked up at the next build without editing CMake.
function(velmora_glob_sources out_var)
    set(_patterns "")
    foreach(_dir IN LISTS ARGN)
        list(APPEND _patterns "${CMAKE_SOURCE_DIR}/${_dir}/*.cpp")
    endforeach()
    set(_files "")
    if(_patterns)
        file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${_patterns})
    endif()
    list(SORT _files)
    set(${out_var} "${_files}" PARENT_SCOPE)
endfunction()

# A library of ours from the sources under the given folders: STATIC when there are
# sources, INTERFACE (headers and usage requirements only) while the folders are empty.
# Sets ${name}_SCOPE to PUBLIC or INTERFACE: the keyword for its usage requirements.
function(velmora_add_library name)
    velmora_glob_sources(_sources ${ARGN})
    if(_sources)
        add_library(${name} STATIC ${_sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        velmora_target_flags(${name})
        set(${name}_SCOPE PUBLIC PARENT_SCOPE)
        list(LENGTH _sources _count)
        message(STATUS "velmora: ${name}: ${_count} source files")
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        set(${name}_SCOPE INTERFACE PARENT_SCOPE)
        message(STATUS "velmora: ${name}: no sources yet, header-only interface")
    endif()
endfunction()
