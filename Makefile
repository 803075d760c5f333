# Thin front over the CMake presets; each target does its own set-up.
JOBS ?= $(shell nproc)

.PHONY: setup build build-asan run test test-plain test-asan bench format clean

setup:
	@scripts/setup.sh

build: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

run: build
	build/default/src/tools/reuso-inspect/reuso-inspect identity

test: test-plain test-asan

test-plain: build
	ctest --preset default -j $(JOBS)

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

bench: build
	cmake --build --preset default --target benchmarks -j $(JOBS)
	dir=$$(mktemp -d) && TMPDIR=$$dir build/default/bench/symbol_cache_benchmark; status=$$?; rm -rf "$$dir"; exit $$status

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
