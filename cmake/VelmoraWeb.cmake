# The web build (Emscripten from Debian, configured with emcmake; scripts/web-build does
# it): the game as WebAssembly drawing with WebGL2 through the desktop's renderer and
# shaders, in the page build/web/site/ = index.html (web/), velmora.js, velmora.wasm and
# velmora.data (the tuning data and the font cut to the game's characters), each named
# after its contents and with compressed copies beside it.
#
# What differs from the native build, and why:
#   - no SQLite: preferences live in localStorage (SqlitePreferences.cpp is left out);
#   - emcc must not search /usr/include (glibc's headers would shadow its own), so the
#     header-only libraries (nlohmann-json, stb) are copied into the build tree;
#   - Emscripten 3.1.6's standard library lacks <coroutine>, std::bit_cast and the
#     floating-point <charconv>: src/app/web/compat/ fills those in;
#   - C++ exceptions are on (the engine catches MissingReference per hook), as WebAssembly's
#     own exception handling: Emscripten's older JavaScript exceptions wrap every call that
#     might throw in a call out to JavaScript, which made the code larger and slower;
#   - the game, the engine and the page are built for size (-Os: the download is mostly
#     code), except the drawing code and the engine's textures, whose pixel loops paint the
#     start's flags, uniforms and fonts (at -Os those took three times as long).

set(VELMORA_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site")
set(VELMORA_WEB_INCLUDE_DIR "${CMAKE_BINARY_DIR}/web-include")
set(VELMORA_WEB_COMPAT_DIR "${CMAKE_SOURCE_DIR}/src/app/web/compat")

# ---- Header-only libraries from Debian, copied ------------------------------------------
find_path(VELMORA_WEB_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(VELMORA_WEB_STB_DIR stb_truetype.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VELMORA_WEB_JSON_DIR OR NOT VELMORA_WEB_STB_DIR)
    message(FATAL_ERROR "velmora web: needs Debian's nlohmann-json3-dev and libstb-dev (run scripts/bootstrap)")
endif()
file(COPY "${VELMORA_WEB_JSON_DIR}/nlohmann" DESTINATION "${VELMORA_WEB_INCLUDE_DIR}")
file(MAKE_DIRECTORY "${VELMORA_WEB_INCLUDE_DIR}/stb")
foreach(_header stb_truetype.h stb_rect_pack.h stb_image_write.h)
    file(COPY "${VELMORA_WEB_STB_DIR}/${_header}" DESTINATION "${VELMORA_WEB_INCLUDE_DIR}/stb")
endforeach()
if(NOT TARGET nlohmann_json::nlohmann_json)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
    target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${VELMORA_WEB_INCLUDE_DIR}")
endif()

# ---- The core, as in the native build, minus SQLite -------------------------------------
get_target_property(_velmora_platform_sources velmora_platform SOURCES)
list(FILTER _velmora_platform_sources EXCLUDE REGEX "/SqlitePreferences\\.cpp$")
set_property(TARGET velmora_platform PROPERTY SOURCES ${_velmora_platform_sources})
# Everything that links the engine sees the standard-library fill-ins first and throws
# real exceptions.
target_include_directories(velmora_platform SYSTEM BEFORE PUBLIC "${VELMORA_WEB_COMPAT_DIR}")
target_compile_options(velmora_platform PUBLIC -fwasm-exceptions)
# The game's code built for size in a release build (after the build type's -O3, so this
# counts).
set(VELMORA_WEB_SIZE_FLAG "$<$<CONFIG:Release>:-Os>")
set(VELMORA_WEB_SPEED_FLAG "$<$<CONFIG:Release>:-O2>")
target_compile_options(velmora_game PRIVATE ${VELMORA_WEB_SIZE_FLAG})

# ---- The font, cut to the characters the game can show -----------------------------------
find_program(VELMORA_PYFTSUBSET pyftsubset)
find_program(VELMORA_PYTHON3 NAMES python3)
set(_velmora_fonts "")
foreach(_face DejaVuSans DejaVuSans-Bold)
    find_file(VELMORA_WEB_FONT_${_face} ${_face}.ttf
        PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT VELMORA_WEB_FONT_${_face})
        message(FATAL_ERROR "velmora web: ${_face}.ttf not found (Debian's fonts-dejavu-core)")
    endif()
    set(_out "${CMAKE_BINARY_DIR}/web-fonts/${_face}.ttf")
    add_custom_command(OUTPUT "${_out}"
        COMMAND "${VELMORA_PYTHON3}" "${CMAKE_SOURCE_DIR}/scripts/web-font-subset.py"
                --font "${VELMORA_WEB_FONT_${_face}}" --out "${_out}" --pyftsubset "${VELMORA_PYFTSUBSET}"
                --scan "${CMAKE_SOURCE_DIR}/src" --scan "${CMAKE_SOURCE_DIR}/assets"
        DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-font-subset.py" "${VELMORA_WEB_FONT_${_face}}"
        COMMENT "Cutting ${_face} to the game's characters"
        VERBATIM)
    list(APPEND _velmora_fonts "${_out}")
endforeach()
if(NOT VELMORA_PYFTSUBSET)
    message(FATAL_ERROR "velmora web: pyftsubset not found (Debian's fonttools; run scripts/bootstrap)")
endif()
add_custom_target(velmora_web_fonts DEPENDS ${_velmora_fonts})

# ---- The program -----------------------------------------------------------------------------
# The front-end folders the page shares with the desktop (drawing, input, sound) and
# the page's own sources; desktop/ (the GLFW window) stays out: the page makes the WebGL2
# context and reads the browser's input itself.
velmora_glob_sources(VELMORA_WEB_SOURCES
    src/frontend/gl src/frontend/input src/frontend/audio src/app/web)

# The headless runner's state dump answers the page's state hook; the rest of the runner
# (its SQLite session, the bot) stays native.
list(APPEND VELMORA_WEB_SOURCES "${CMAKE_SOURCE_DIR}/src/runner/StateDump.cpp")

add_executable(velmora_web ${VELMORA_WEB_SOURCES})
# The engine and the page for size too, but for the pixel loops of the drawing code and the
# engine's textures, at -O2 (as fast as -O3 here, and smaller). emcc does not let a later -O3
# undo an -Os, so each source gets one flag of its own rather than the targets one for all.
set(_velmora_web_small_sources ${_velmora_platform_sources} ${VELMORA_WEB_SOURCES})
set(_velmora_web_fast_sources ${_velmora_web_small_sources})
list(FILTER _velmora_web_small_sources EXCLUDE REGEX "/src/(frontend/gl|platform/render)/")
list(FILTER _velmora_web_fast_sources INCLUDE REGEX "/src/(frontend/gl|platform/render)/")
set_source_files_properties(${_velmora_web_small_sources}
    PROPERTIES COMPILE_OPTIONS "${VELMORA_WEB_SIZE_FLAG}")
set_source_files_properties(${_velmora_web_fast_sources}
    PROPERTIES COMPILE_OPTIONS "${VELMORA_WEB_SPEED_FLAG}")
target_include_directories(velmora_web PRIVATE "${CMAKE_SOURCE_DIR}/src")
target_include_directories(velmora_web SYSTEM PRIVATE "${VELMORA_WEB_INCLUDE_DIR}/stb")
target_link_libraries(velmora_web PRIVATE velmora_game nlohmann_json::nlohmann_json)
velmora_target_flags(velmora_web)
add_dependencies(velmora_web velmora_web_fonts)

file(GLOB_RECURSE _velmora_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(_preload
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/web-fonts/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
target_link_options(velmora_web PRIVATE
    -fwasm-exceptions
    ${VELMORA_WEB_SIZE_FLAG}
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall
    -lopenal
    ${_preload})
set_target_properties(velmora_web PROPERTIES
    OUTPUT_NAME velmora
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/program"
    LINK_DEPENDS "${_velmora_fonts};${_velmora_assets}")

# The page to serve: the program's files named after their contents, the page naming
# them, and brotli and gzip copies of each (scripts/web-pack.py).
find_program(VELMORA_BROTLI brotli)
if(NOT VELMORA_BROTLI)
    message(FATAL_ERROR "velmora web: brotli not found (Debian's brotli; run scripts/bootstrap)")
endif()
set(_velmora_site_stamp "${CMAKE_BINARY_DIR}/site.stamp")
add_custom_command(OUTPUT "${_velmora_site_stamp}"
    COMMAND "${VELMORA_PYTHON3}" "${CMAKE_SOURCE_DIR}/scripts/web-pack.py"
            --built "${CMAKE_BINARY_DIR}/program" --page "${CMAKE_SOURCE_DIR}/web/index.html"
            --site "${VELMORA_WEB_SITE_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${_velmora_site_stamp}"
    DEPENDS velmora_web "${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_SOURCE_DIR}/scripts/web-pack.py"
    COMMENT "Laying out the page in ${VELMORA_WEB_SITE_DIR}"
    VERBATIM)
add_custom_target(velmora_web_site ALL DEPENDS "${_velmora_site_stamp}")

message(STATUS "velmora: web build into ${VELMORA_WEB_SITE_DIR}")
