# Compiler settings shared by every target of ours, and the sanitizer switch.

# Off for a user's own build (`make play`, `make release`, a plain cmake): a new compiler's
# new warning must not stop anyone playing. The developer and CI presets turn it on.
option(VELMORA_WERROR "Treat compiler warnings as errors on our targets" OFF)

set(VELMORA_SANITIZER "" CACHE STRING "Sanitizer build: empty, 'asan' (address+undefined) or 'tsan'")
set_property(CACHE VELMORA_SANITIZER PROPERTY STRINGS "" asan tsan)

# Sanitizers apply to everything linked into our programs, so they are global.
if(VELMORA_SANITIZER STREQUAL "asan")
    # GCC's 'undefined' leaves out float-to-int overflow; a NaN or huge coordinate turned
    # into a grid cell or pixel index is exactly the fault we want caught.
    set(_velmora_san -fsanitize=address,undefined,float-cast-overflow
                     -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
    add_compile_options(${_velmora_san})
    add_link_options(${_velmora_san})
elseif(VELMORA_SANITIZER STREQUAL "tsan")
    set(_velmora_san -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${_velmora_san})
    add_link_options(${_velmora_san})
    # GCC 12's ThreadSanitizer instrumentation at -O2 makes it report a false
    # -Wmaybe-uninitialized inside std::optional<std::string>'s copy (libstdc++ headers).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
elseif(NOT VELMORA_SANITIZER STREQUAL "")
    message(FATAL_ERROR "VELMORA_SANITIZER must be empty, 'asan' or 'tsan', not '${VELMORA_SANITIZER}'")
endif()

# Warnings and deterministic floating point for one of our targets. System headers
# (GoogleTest, stb, GL) come in through SYSTEM include dirs and stay quiet.
function(velmora_target_flags target)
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

# Collects the C++ sources under the given folders (relative to the source dir). New files
# are picked up at the next build without editing CMake.
function(velmora_glob_sources out_var)
    set(_patterns "")
    foreach(_dir IN LISTS ARGN)
        list(APPEND _patterns "${CMAKE_SOURCE_DIR}/${_dir}/*.cpp")
    endforeach()
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${_patterns})
    list(SORT _files)
    set(${out_var} "${_files}" PARENT_SCOPE)
endfunction()

# A static library of ours from the sources under the given folders.
function(velmora_add_library name)
    velmora_glob_sources(_sources ${ARGN})
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    velmora_target_flags(${name})
endfunction()
