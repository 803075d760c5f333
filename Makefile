# Thin front over the CMake presets; each target does its own set-up.
#
# Build jobs: JOBS=N, else make's own -jN, else one per core. The targets themselves run one
# after another (the builds run their jobs in parallel), so -jN limits each build and nothing
# else; jobs is expanded in the recipes, where make's flags are known.
jobs = $(or $(JOBS),$(patsubst -j%,%,$(filter -j%,$(MAKEFLAGS))),$(shell nproc))
.NOTPARALLEL:

.PHONY: setup setup-tests setup-browser setup-fuzz configure build build-asan build-fuzz run \
	install test test-plain test-asan test-fuzz bench fuzz format clean

# What building the inspector needs: compiler, CMake, Ninja and the libraries it links.
setup:
	@scripts/setup.sh

# The test framework and the benchmark library besides.
setup-tests:
	@scripts/setup.sh --tests

# What the browser test needs besides the tests' build (chromium, chromium-driver, python3);
# only the test targets ask for it, so `make run` stays light.
setup-browser: setup-tests
	@scripts/setup.sh --browser

# What the fuzz targets need besides the build (clang and its fuzzer runtime).
setup-fuzz: setup
	@scripts/setup.sh --fuzz

configure: setup
	cmake --preset default

# Everything: the inspector and what it loads, the tests, the benchmarks.
build: setup-tests configure
	cmake --build --preset default -j $(jobs)

build-asan: setup-tests
	cmake --preset asan
	cmake --build --preset asan -j $(jobs)

# Builds only the inspector and what it loads (the plug-in, its inspection module and the
# reference host), then shows the bundled example.
run: configure
	cmake --build --preset default --target reuso-inspect -j $(jobs)
	build/default/bin/reuso-inspect identity

# Installs reuso-inspect into PREFIX/bin with what it loads (the plug-in, its inspection
# module and the reference host) in PREFIX/lib/schematicreuso, the examples in
# PREFIX/share/schematicreuso, its manual page in PREFIX/share/man/man1 and its bash, zsh and
# fish completion scripts where those shells look; the installed inspector runs from any folder.
PREFIX ?= /usr/local
install: configure
	cmake --build --preset default --target reuso-inspect reuso-inspect-docs -j $(jobs)
	cmake --install build/default --prefix $(PREFIX)

test: test-plain test-asan test-fuzz

test-plain: build setup-browser
	ctest --preset default -j $(jobs)

test-asan: build-asan setup-browser
	ctest --preset asan -j $(jobs)

# Builds only the benchmark executable and what it links and starts (the plug-in, the
# reference host, the inspector), runs every benchmark pinned to one core (BENCH_CPU, when
# the machine has more than one and taskset is there) in a temporary folder of its own, and
# prints the table of ratios against their targets last. BENCH_ARGS go to Google Benchmark
# (for example --benchmark_filter=Cached).
BENCH_CPU ?= 1
BENCH_ARGS ?=
BENCH_PIN = $(shell [ "$$(nproc)" -gt 1 ] && command -v taskset >/dev/null && echo taskset -c $(BENCH_CPU))

bench: setup-tests configure
	cmake --build --preset default --target reuso_bench -j $(jobs)
	dir=$$(mktemp -d) && TMPDIR=$$dir $(BENCH_PIN) build/default/bench/reuso_bench --benchmark_color=false $(BENCH_ARGS); status=$$?; rm -rf "$$dir"; exit $$status

# Builds the fuzz preset (clang) and runs each fuzz target for FUZZ_SECONDS from its seeds in
# fuzz/corpus/<target>/ with its dictionary fuzz/dict/<target>.dict, inputs up to FUZZ_MAX_LEN
# bytes, FUZZ_JOBS targets at a time (fuzz/run.sh); what a run finds (crash-*, leak-*, ...)
# lands in build/fuzz/findings/.
FUZZ_SECONDS ?= 20
FUZZ_MAX_LEN ?= 1048576
FUZZ_JOBS ?= 1
export FUZZ_MAX_LEN FUZZ_JOBS

build-fuzz: setup-fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzzers -j $(jobs)

fuzz: build-fuzz
	fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# Every fuzz target briefly, as many at a time as the machine has cores, so that each
# submission runs them all (make test); skipped with a message where clang++ cannot build a
# libFuzzer program.
FUZZ_TEST_SECONDS ?= 3
FUZZ_PROBE = printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
	| clang++ -x c++ -fsanitize=fuzzer,address,undefined - -o /dev/null >/dev/null 2>&1

test-fuzz: setup-fuzz
	@if $(FUZZ_PROBE); then \
		$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS) FUZZ_JOBS=$(jobs); \
	else \
		echo "test: fuzz targets skipped: clang++ cannot build a libFuzzer program here" \
			"(as root, scripts/setup.sh --fuzz installs clang and libclang-rt-dev)"; \
	fi

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
