# The desktop program `velmora`: GLFW window, OpenGL ES 3, OpenAL, stb, DejaVu font.
# Built only when every library is found; otherwise says which are missing.
#
# The front end is one static library per folder of src/frontend/, so each backend is
# one folder and the web build (VelmoraWeb) can take the folders it shares by name:
#   velmora_frontend_gl       gl/       drawing with GL ES 3 (WebGL2 on the web)
#   velmora_frontend_input    input/    the game's keys and pointer, shared with the web
#   velmora_frontend_audio    audio/    the OpenAL backend (Emscripten has one too)
#   velmora_frontend_desktop  desktop/  the GLFW window; the only folder that uses GLFW
# velmora_frontend gathers the four for the program and the unit tests.

if(NOT VELMORA_DESKTOP)
    message(STATUS "velmora: desktop program off (VELMORA_DESKTOP=OFF)")
    return()
endif()

find_package(PkgConfig)
set(_velmora_desktop_missing "")
if(PkgConfig_FOUND)
    pkg_check_modules(VELMORA_GLFW QUIET IMPORTED_TARGET glfw3)
    pkg_check_modules(VELMORA_GLES QUIET IMPORTED_TARGET glesv2)
    pkg_check_modules(VELMORA_OPENAL QUIET IMPORTED_TARGET openal)
    foreach(_lib GLFW GLES OPENAL)
        if(NOT VELMORA_${_lib}_FOUND)
            list(APPEND _velmora_desktop_missing ${_lib})
        endif()
    endforeach()
else()
    list(APPEND _velmora_desktop_missing pkg-config)
endif()

find_path(VELMORA_STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb NO_DEFAULT_PATH)
if(NOT VELMORA_STB_INCLUDE_DIR)
    list(APPEND _velmora_desktop_missing "stb headers")
endif()
find_file(VELMORA_FONT_FILE DejaVuSans.ttf
    PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu NO_DEFAULT_PATH)
if(NOT VELMORA_FONT_FILE)
    list(APPEND _velmora_desktop_missing "DejaVu font")
endif()

if(_velmora_desktop_missing)
    list(JOIN _velmora_desktop_missing ", " _velmora_missing_text)
    message(STATUS "velmora: skipping the desktop program, not found: ${_velmora_missing_text}"
                   " (run scripts/bootstrap)")
    return()
endif()

# One front-end folder, src/frontend/<folder>, as a static library linking the rest of
# the arguments. The front end reads the scene through the engine layer only, so the
# folders link the platform, never the game.
function(velmora_frontend_folder name folder)
    velmora_glob_sources(_sources src/frontend/${folder})
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
    velmora_target_flags(${name})
endfunction()

velmora_frontend_folder(velmora_frontend_gl gl velmora_platform PkgConfig::VELMORA_GLES)
target_include_directories(velmora_frontend_gl SYSTEM PUBLIC "${VELMORA_STB_INCLUDE_DIR}")
velmora_frontend_folder(velmora_frontend_input input velmora_platform)
velmora_frontend_folder(velmora_frontend_audio audio velmora_platform PkgConfig::VELMORA_OPENAL)
velmora_frontend_folder(velmora_frontend_desktop desktop velmora_frontend_gl velmora_frontend_input
    PkgConfig::VELMORA_GLFW)

# The whole desktop front end: the program links it, and so do the unit tests of
# tests/frontend (below).
add_library(velmora_frontend INTERFACE)
target_link_libraries(velmora_frontend INTERFACE velmora_frontend_gl velmora_frontend_input
    velmora_frontend_audio velmora_frontend_desktop)

# `velmora --script` plays scenario scripts with the headless runner's library.
velmora_glob_sources(_velmora_desktop_main src/app/desktop)
add_executable(velmora ${_velmora_desktop_main})
target_include_directories(velmora PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(velmora PRIVATE velmora_frontend velmora_runner CLI11::CLI11)
target_compile_definitions(velmora PRIVATE VELMORA_FONT_PATH="${VELMORA_FONT_FILE}")
velmora_target_flags(velmora)
message(STATUS "velmora: desktop program enabled (font ${VELMORA_FONT_FILE})")
