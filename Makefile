# make run  — set up this machine, build, start the client
# make test — set up this machine, build, run every test suite
# make lint — the linters and format checks; make format rewrites the format
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
# Extra CMake settings, e.g. CMAKE_EXTRA=-DDRUVO_WERROR=ON (CI).
CMAKE_EXTRA ?=

.PHONY: all setup web build run run-web test test-cpp test-web test-e2e test-a11y test-asan fuzz bench clean lint format

all: build

setup:
	@bash scripts/setup.sh

web: setup
	cd web && npm run build

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release $(CMAKE_EXTRA)

build: web $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The desktop client. Without DRUVO_BACKEND_URL the local dev back end is
# started and the client is built against it; with it, against that
# deployment. The client starts and supervises the local executor.
run: setup
	JOBS=$(JOBS) bash scripts/run-desktop.sh

# The same user interface in a browser, served on localhost.
run-web: build
	cd web && npm run run-local -- ../$(BUILD)/web-local

# Every suite runs even when an earlier one fails; the exit code is non-zero
# when any of them failed.
test: build
	@status=0; \
	echo "== C++ tests (ctest)"; \
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) || status=1; \
	echo "== web tests (vitest)"; \
	(cd web && npx vitest run) || status=1; \
	echo "== web end-to-end tests (chromium)"; \
	(cd web && npm run e2e) || status=1; \
	exit $$status

# The C++ sources the format covers (the generated headers stay as generated).
CPP_SOURCES = $(shell git ls-files '*.cpp' '*.hpp' '*.h' ':!:context/generated/*')
# Every C++ source of the build for clang-tidy: the program, its tests, benchmarks
# and fuzz targets (tests/.clang-tidy relaxes what test code does on purpose).
TIDY_FILES := '^$(CURDIR)/(src|webshell|context|executor|tools|tests|bench|fuzz)/'
# The plain scripts outside web/, under web/'s Prettier and ESLint. The fixture
# pages' assets stay byte for byte as they are (a page's policy lists
# frame.js's hash; dist/ stands in for a built front end).
SCRIPT_SOURCES = $(shell git ls-files '*.js' '*.mjs' ':!:web/*' ':!:tests/fixtures/dist/*')
PRETTIER_SCRIPTS = $(filter-out tests/fixtures/gui_dist/frame.js,$(SCRIPT_SOURCES))

# Every check runs even when an earlier one fails; the exit code is non-zero
# when any of them failed. clang-tidy needs the compilation database of a
# configured build ($(BUILD)/compile_commands.json).
lint: setup $(BUILD)/build.ninja
	@status=0; \
	echo "== eslint"; (cd web && npx eslint --max-warnings=-1 .) || status=1; \
	web/node_modules/.bin/eslint --max-warnings=-1 -c web/eslint.scripts.config.js $(SCRIPT_SOURCES) || status=1; \
	echo "== prettier"; (cd web && npx prettier --check --log-level warn .) || status=1; \
	web/node_modules/.bin/prettier --config web/.prettierrc.json --check --log-level warn $(PRETTIER_SCRIPTS) || status=1; \
	echo "== stylelint"; (cd web && npx stylelint '**/*.css') || status=1; \
	echo "== tsc"; (cd web && npx tsc -b) || status=1; \
	echo "== clang-format"; clang-format --dry-run -Werror $(CPP_SOURCES) 2> $(BUILD)/clang-format.log \
	  || { sed -n 's/^\([^: ]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1 is not formatted (make format)/p' \
	       $(BUILD)/clang-format.log | sort -u; status=1; }; \
	echo "== clang-tidy"; run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet -extra-arg=-Wno-error $(TIDY_FILES) > $(BUILD)/clang-tidy.log 2>&1 \
	  || { grep -E '(error|warning): ' $(BUILD)/clang-tidy.log | sort -u; status=1; }; \
	exit $$status

format: setup
	cd web && npx prettier --write --log-level warn .
	web/node_modules/.bin/prettier --config web/.prettierrc.json --write --log-level warn $(PRETTIER_SCRIPTS)
	clang-format -i $(CPP_SOURCES)

test-cpp: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-web: setup
	cd web && npx vitest run

test-e2e: setup
	cd web && npm run e2e

# axe-core's rules over every view in both themes, in Chromium and in the
# desktop window (scripts/a11y-check.sh).
test-a11y: build
	bash scripts/a11y-check.sh

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DDRUVO_SANITIZE=ON $(CMAKE_EXTRA)

# The whole C++ suite under AddressSanitizer and UBSan, the window tests
# included: each runs under a virtual display and a session bus of its own.
# (The client's end-to-end test with the real user interface is built in the
# plain build only.)
test-asan: web $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Benchmarks print their ratios against a peer measured in the same run;
# then the pages in Chromium against the dev back end with a large organisation.
bench: build
	@for b in $(BUILD)/bin/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done
	cd web && npm run bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) web/dist

# The parsers under libFuzzer with AddressSanitizer and UBSan, each for
# FUZZ_SECONDS (a minute); not part of `make test`. Corpora stay in
# $(FUZZ_BUILD)/corpus, so later runs go on from there.
$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DDRUVO_FUZZ=ON -DDRUVO_BUILD_TESTS=OFF

fuzz: web $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all
	@for f in $(FUZZ_BUILD)/fuzz/fuzz_*; do \
	  name=$$(basename $$f); mkdir -p $(FUZZ_BUILD)/corpus/$$name; echo "== $$name"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -print_final_stats=1 $(FUZZ_BUILD)/corpus/$$name \
	    || exit 1; \
	done
