# Front door for building, testing and playing. Every target first makes sure the
# Debian packages are there (scripts/bootstrap is silent when they are).
#
#   make test     what CI runs: the format check, the debug build and the release tree with
#                 warnings as errors (tests and benchmarks included), one headless match on
#                 the release tree, then every unit test, scenario script and browser test
#   make build    debug build only (warnings are errors)
#   make release  release build (warnings do not stop it)
#   make play     release build; the desktop program if there is a display, else headless autoplay
#   make bench    release build, then the benchmarks
#   make balance  release build, then the play-feel table of docs/balance.md (some minutes)
#   make clang    debug build with Debian's clang, warnings as errors
#   make tidy     clang-tidy over src/ with the checks of .clang-tidy
#   make web      the browser version (Emscripten) into build/web/site
#   make serve    build it and serve it on 127.0.0.1 (WEB_HOST=0.0.0.0 for a phone)
#   make asan     build and test with AddressSanitizer + UndefinedBehaviorSanitizer (and the
#                 web build, so the browser checks run as in make test)
#   make tsan     build and test with ThreadSanitizer
#   make fuzz     build the libFuzzer targets (clang) and fuzz each for FUZZ_SECONDS, JOBS at once
#   make fuzz-smoke  build them and replay each corpus with a short burst (ctest -L fuzz)
#   make format   clang-format every source under src, tests and bench (format-check: only check)
#   make clean    remove build/

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BOOTSTRAP ?= bash scripts/bootstrap
PLAY_ARGS ?=
BENCH_ARGS ?=
BALANCE_ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all bootstrap build release release-check test play bench balance asan tsan format format-check \
        clang tidy clean web serve fuzz fuzz-build fuzz-smoke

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

# Both release trees build velmora-headless with the branch counts of a training autoplay
# (scripts/tune-profile, a few seconds once its tree is built).
release: bootstrap
	bash scripts/tune-profile $(JOBS)
	$(call preset_build,release)

# The release tree as a user builds it, but with warnings as errors, so that a fault only an
# optimised build shows (a warning at -O3, say) fails here and not on a player's machine.
release-check: bootstrap
	bash scripts/tune-profile $(JOBS)
	$(call preset_build,release-check)

clang: bootstrap
	$(call preset_build,clang)

test: format-check build release-check fuzz-build
	bash scripts/play --tree build/release-check --headless --matches 1 --seed 1 --quiet
	bash scripts/web-build --if-available --with-test-tools
	ctest --preset debug -j $(JOBS)

asan: bootstrap
	$(call preset_build,asan)
	bash scripts/web-build --if-available --with-test-tools
	ctest --preset asan -j $(JOBS)

tsan: bootstrap
	$(call preset_build,tsan)
	bash scripts/web-build --if-available --with-test-tools
	ctest --preset tsan -j $(JOBS)

# The fuzz tree (build/fuzz) needs clang; without it make test's fuzz checks are skipped.
fuzz-build: bootstrap
	@if command -v clang++ >/dev/null 2>&1; then \
	    cmake --preset fuzz >/dev/null && cmake --build --preset fuzz -j $(JOBS); \
	else echo "fuzz-build: no clang++; the fuzz checks will be skipped"; fi

fuzz: bootstrap
	$(call preset_build,fuzz)
	bash scripts/fuzz --seconds $(FUZZ_SECONDS) --jobs $(JOBS)

fuzz-smoke: build
	$(call preset_build,fuzz)
	ctest --preset debug -L fuzz -j $(JOBS)

bench: release
	build/release/velmora_bench $(BENCH_ARGS)

balance: release
	bash scripts/balance --tree build/release $(BALANCE_ARGS)

play: release
	@bash scripts/play --tree build/release $(PLAY_ARGS)

web: bootstrap
	bash scripts/web-build

WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
serve: web
	bash scripts/web-serve --host $(WEB_HOST) --port $(WEB_PORT)

SOURCES = $(shell find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \))

format: bootstrap
	@clang-format -i $(SOURCES)

format-check: bootstrap
	@echo "format-check: clang-format over src, tests and bench"
	@clang-format --dry-run -Werror $(SOURCES)

# Needs the debug tree's compile_commands.json (make build makes it).
tidy: build
	bash scripts/tidy build/debug

clean:
	rm -rf build
