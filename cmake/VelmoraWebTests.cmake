# Native side of the web build: one ctest, web.e2e, that plays the browser build
# (build/web/site, made by `make web`, and by `make test` before ctest runs) in headless
# Chromium through web/e2e/run.mjs: touch through the screens into a friendly match, a
# rally by touch, screenshots with pixel checks, progress kept over a reload and a
# browser restart. It skips (exit 77, saying why) only when emcc or chromium is missing
# on the machine; scripts/bootstrap installs both.

set(VELMORA_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web/site" CACHE PATH
    "The web build the browser tests play (scripts/web-build puts it there)")
add_test(NAME web.e2e
    COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/web-e2e" --site "${VELMORA_WEB_SITE}"
            --shots "${CMAKE_BINARY_DIR}/web-e2e-shots")
# The browser checks play in real time (a swipe within the shot window, say): they run
# alone, so a busy sanitizer or unit-test run cannot make them miss a beat.
set_tests_properties(web.e2e PROPERTIES
    LABELS web
    RUN_SERIAL TRUE
    SKIP_RETURN_CODE 77
    TIMEOUT 300)

# Both servers of the web build (the browser tests' and `make serve`'s) against one table:
# compressed copies only when accepted, and the cache rules. Needs node and python3 only.
find_program(VELMORA_NODE node)
if(VELMORA_NODE)
    add_test(NAME web.serve COMMAND "${VELMORA_NODE}" "${CMAKE_SOURCE_DIR}/web/e2e/serve-check.mjs")
    set_tests_properties(web.serve PROPERTIES LABELS web TIMEOUT 60)
endif()
