# Native side of the web build: one ctest, web.e2e, that plays the browser build
# (build/web/site, made by `make web` or `make test`) in headless Chromium through
# web/e2e/run.mjs. It skips, saying why, when emcc or chromium is missing on the machine.
