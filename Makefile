# Two entry points: `make run` (install, build, play) and `make test` (install, build, test).
BUILD ?= build
JOBS ?= $(shell nproc)
WERROR ?= ON

.PHONY: deps build run test validate bench clean format

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCANNERY_WERROR=$(WERROR)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/cannery $(ARGS)

test: build
	$(BUILD)/cannery --validate-content
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
