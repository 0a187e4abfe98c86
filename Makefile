# Two entry points: `make run` (install, build, play) and `make check` (install, build, every test
# and a short fuzzing run); `make test` is the suite alone.
BUILD ?= build
JOBS ?= $(shell nproc)
WERROR ?= ON

SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
# Seconds per fuzz target in `make check` (a smoke run; `make fuzz-run` is the real one).
CHECK_FUZZ_SECONDS ?= 10
SANITIZERS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

.PHONY: deps dev-deps build game run test check validate bench sanitize tidy release clean format install fuzz fuzz-run

deps:
	@scripts/install-deps

# clang, clang-tidy and the sanitizer runtimes, for `make sanitize` and `make tidy`.
dev-deps:
	@scripts/install-deps --dev

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCANNERY_WERROR=$(WERROR)

# Everything: the game, the tests and the benchmarks.
build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The game alone; the tests and benchmarks wait for `make test` and `make bench`.
game: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target cannery

# The game, its content, the desktop entry and the icon under PREFIX (DESTDIR is honoured).
PREFIX ?= /usr/local
install: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target cannery cannery_icon
	cmake --install $(BUILD) --prefix "$(PREFIX)"

run: game
	$(BUILD)/cannery $(ARGS)

validate: game
	$(BUILD)/cannery --validate-content

test: build
	$(BUILD)/cannery --validate-content
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# What CI runs: every test, then each fuzz target for a few seconds on its corpus of real files.
check: test fuzz
	scripts/fuzz --build $(FUZZ_BUILD) --seconds $(CHECK_FUZZ_SECONDS) --jobs $(JOBS)

# The tests built with clang under AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# folder of their own; any report fails the test that caused it. Leaks inside system libraries
# that are none of ours are listed, with why, in scripts/lsan.supp.
sanitize: deps dev-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCANNERY_WERROR=$(WERROR) \
	  -DCANNERY_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$(SANITIZERS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZERS)"
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The fuzz targets of fuzz/ (libFuzzer, ASan, UBSan) in a build folder of their own.
fuzz: deps dev-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCANNERY_WERROR=$(WERROR) -DCANNERY_FUZZ=ON \
	  -DCANNERY_BUILD_TESTS=OFF -DCANNERY_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# Every fuzz target for FUZZ_SECONDS each (300: the documented run), JOBS at a time, on a corpus
# seeded from the shipped content and fuzz/corpus; fails when one of them finds something.
fuzz-run: fuzz
	scripts/fuzz --build $(FUZZ_BUILD) --seconds $(FUZZ_SECONDS) --jobs $(JOBS)

# clang-tidy over src/; fails on any finding and on any file it cannot parse.
tidy: deps dev-deps
	JOBS=$(JOBS) scripts/tidy

# An optimised build with warnings as errors (GCC warns differently at -O3).
release: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCANNERY_WERROR=ON
	cmake --build build-release -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) build-tidy build-release
