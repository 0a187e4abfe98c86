# Two entry points: `make run` (install, build, play) and `make test` (install, build, test).
BUILD ?= build
JOBS ?= $(shell nproc)
WERROR ?= ON

.PHONY: deps build game run test validate bench clean format

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCANNERY_WERROR=$(WERROR)

# Everything: the game, the tests and the benchmarks.
build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The game alone; the tests and benchmarks wait for `make test` and `make bench`.
game: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target cannery

run: game
	$(BUILD)/cannery $(ARGS)

validate: game
	$(BUILD)/cannery --validate-content

test: build
	$(BUILD)/cannery --validate-content
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
