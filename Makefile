# Front door for building, testing and playing. Every target first makes sure the
# Debian packages are there (scripts/bootstrap is silent when they are).
#
#   make test     debug build, then every unit test and scenario script (what CI runs)
#   make build    debug build only
#   make play     release build; the desktop program if there is a display, else headless autoplay
#   make bench    release build, then the benchmarks
#   make web      the browser version (Emscripten) into build/web/site
#   make serve    build it and serve it on 127.0.0.1 (WEB_HOST=0.0.0.0 for a phone)
#   make asan     build and test with AddressSanitizer + UndefinedBehaviorSanitizer
#   make tsan     build and test with ThreadSanitizer
#   make format   clang-format every source under src, tests and bench
#   make clean    remove build/

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BOOTSTRAP ?= bash scripts/bootstrap
PLAY_ARGS ?=
BENCH_ARGS ?=
FORMAT_DIRS := $(wildcard src tests bench)

.PHONY: all bootstrap build release test play bench asan tsan format format-check clean web serve

all: build

bootstrap:
	@$(BOOTSTRAP)

# configure+build one preset: $(call preset_build,NAME)
define preset_build
	cmake --preset $(1)
	cmake --build --preset $(1) -j $(JOBS)
endef

build: bootstrap
	$(call preset_build,debug)

release: bootstrap
	$(call preset_build,release)

test: build
	bash scripts/web-build --if-available --with-test-tools
	ctest --preset debug -j $(JOBS)

asan: bootstrap
	$(call preset_build,asan)
	ctest --preset asan -j $(JOBS)

tsan: bootstrap
	$(call preset_build,tsan)
	ctest --preset tsan -j $(JOBS)

bench: release
	@test -x build/release/velmora_bench || { echo "make bench: no benchmarks built yet (bench/ has no sources)"; exit 1; }
	build/release/velmora_bench $(BENCH_ARGS)

play: release
	@if [ -x build/release/velmora ] && [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	    echo "make play: starting the desktop program"; \
	    exec build/release/velmora $(PLAY_ARGS); \
	fi; \
	if [ ! -x build/release/velmora ]; then \
	    echo "make play: no desktop build yet (no desktop sources, or its libraries are missing)"; \
	else \
	    echo "make play: this machine has no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"; \
	fi; \
	if [ ! -x build/release/velmora-headless ]; then \
	    echo "make play: no headless runner built yet either (src/app/headless has no sources)"; exit 1; \
	fi; \
	echo "make play: running headless: build/release/velmora-headless autoplay$(if $(PLAY_ARGS), $(PLAY_ARGS))"; \
	exec build/release/velmora-headless autoplay $(PLAY_ARGS)

web: bootstrap
	bash scripts/web-build

WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
serve: web
	bash scripts/web-serve --host $(WEB_HOST) --port $(WEB_PORT)

format:
	@files="$$(find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) 2>/dev/null)"; \
	if [ -n "$$files" ]; then echo "$$files" | xargs clang-format -i; fi

format-check:
	@files="$$(find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) 2>/dev/null)"; \
	if [ -n "$$files" ]; then echo "$$files" | xargs clang-format --dry-run -Werror; fi

clean:
	rm -rf build
