# The desktop program `velmora`: GLFW window, OpenGL ES 3, OpenAL, stb, DejaVu font.
# Built only when its sources exist and every library is found; otherwise says why.

if(NOT VELMORA_DESKTOP)
    message(STATUS "velmora: desktop program off (VELMORA_DESKTOP=OFF)")
    return()
endif()

velmora_glob_sources(VELMORA_FRONTEND_SOURCES src/frontend)
velmora_glob_sources(_velmora_desktop_main src/app/desktop)
if(NOT _velmora_desktop_main)
    message(STATUS "velmora: no sources in src/app/desktop yet, skipping the desktop program")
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

# The front end (renderer, user interface drawing, window, input, sound) as a library:
# the program links it, and so do the unit tests of tests/frontend (below).
add_library(velmora_frontend STATIC ${VELMORA_FRONTEND_SOURCES})
target_include_directories(velmora_frontend PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_include_directories(velmora_frontend SYSTEM PUBLIC "${VELMORA_STB_INCLUDE_DIR}")
target_link_libraries(velmora_frontend PUBLIC velmora_game
    PkgConfig::VELMORA_GLFW PkgConfig::VELMORA_GLES PkgConfig::VELMORA_OPENAL)
velmora_target_flags(velmora_frontend)

# `velmora --script` plays scenario scripts with the headless runner's library.
add_executable(velmora ${_velmora_desktop_main})
target_include_directories(velmora PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(velmora PRIVATE velmora_frontend velmora_runner CLI11::CLI11)
target_compile_definitions(velmora PRIVATE VELMORA_FONT_PATH="${VELMORA_FONT_FILE}")
velmora_target_flags(velmora)
message(STATUS "velmora: desktop program enabled (font ${VELMORA_FONT_FILE})")

# The unit tests are made after this file (VelmoraTests): once they exist, they link the
# front end and learn where the program and the font are, for the tests under Xvfb.
function(velmora_link_frontend_tests)
    if(TARGET velmora_tests)
        target_link_libraries(velmora_tests PRIVATE velmora_frontend)
        target_compile_definitions(velmora_tests PRIVATE VELMORA_HAS_FRONTEND=1
            VELMORA_FONT_PATH="${VELMORA_FONT_FILE}" VELMORA_DESKTOP_BIN="$<TARGET_FILE:velmora>")
        add_dependencies(velmora_tests velmora)
    endif()
endfunction()
cmake_language(DEFER CALL velmora_link_frontend_tests)
