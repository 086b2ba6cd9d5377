# The two everyday commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEBUG := build/debug

.PHONY: play test test-release test-fuzz bench difficulty fuzz fuzz-build setup release debug clean web play-web test-web web-speed

setup:
	@bash scripts/setup.sh

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# Opens the game in a window.
play: release
	$(RELEASE)/app/vantor $(ARGS)

# Builds both flavours and runs every test in the sanitizer build and the optimised build, then
# keeps the libFuzzer build built and runs its targets once over every checked-in input, then
# the browser build's test in headless Chromium.
test: debug release
	ctest --preset debug -j $(JOBS)
	ctest --preset release -j $(JOBS)
	@$(MAKE) --no-print-directory test-fuzz
	@JOBS=$(JOBS) bash web/test.sh

# The fuzz build (clang) fails on things the other builds never see; built here so no change
# breaks it unseen. The game's libraries, the bot and the runner are in it, not the app, tools or tests.
test-fuzz: fuzz-build
	@FUZZ_CHECK=1 bash scripts/fuzz.sh

# The game for the browser in build/web/site (the libraries are built once per machine first).
web: setup
	@JOBS=$(JOBS) bash web/build.sh

# Serves build/web/site on port PORT (8080) of every network address of this machine.
PORT ?= 8080
play-web: web
	@echo "On this machine: http://localhost:$(PORT)/"
	@for ip in $$(hostname -I 2>/dev/null); do echo "A phone on the same network: http://$$ip:$(PORT)/"; done
	@node web/test/serve.mjs build/web/site $(PORT) 0.0.0.0

test-web: setup
	@JOBS=$(JOBS) bash web/test.sh

# The headless session's speed in wasm (under node) against the desktop build.
web-speed: web release
	@JOBS=$(JOBS) bash web/speed.sh

bench: release
	@for b in $(RELEASE)/bench/*/bench_*; do [ -x "$$b" ] && "$$b" $(BENCH_ARGS); done

# The bot plays every level with several seeds (SEEDS=5): build/difficulty/difficulty.md and .png.
# LEVELS=30-31 (map indices, ranges and lists) plays only those.
SEEDS ?= 5
difficulty: release
	$(RELEASE)/tools/botreport/botreport --assets assets --seeds $(SEEDS) $(if $(LEVELS),--levels $(LEVELS)) --out build/difficulty

# Builds the libFuzzer targets (clang) in build/fuzz and runs each for FUZZ_SECONDS (default 60).
fuzz: fuzz-build
	@bash scripts/fuzz.sh

fuzz-build:
	@bash scripts/setup.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

clean:
	rm -rf build
