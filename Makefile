# Thin front over the CMake presets; each target does its own set-up.
JOBS ?= $(shell nproc)

.PHONY: setup setup-browser build build-asan run install test test-plain test-asan bench fuzz format clean

setup:
	@scripts/setup.sh

# What the browser test needs besides the build (chromium, chromium-driver, python3);
# only the test targets ask for it, so `make run` stays light.
setup-browser: setup
	@scripts/setup.sh --browser

build: setup
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

run: build
	build/default/src/tools/reuso-inspect/reuso-inspect identity

# Installs reuso-inspect into PREFIX/bin with what it loads (the plug-in, its inspection
# module and the reference host) in PREFIX/lib/schematicreuso and the examples in
# PREFIX/share/schematicreuso; the installed inspector runs from any folder.
PREFIX ?= /usr/local
install: build
	cmake --install build/default --prefix $(PREFIX)

test: test-plain test-asan

test-plain: build setup-browser
	ctest --preset default -j $(JOBS)

test-asan: build-asan setup-browser
	ctest --preset asan -j $(JOBS)

bench: build
	cmake --build --preset default --target benchmarks -j $(JOBS)
	dir=$$(mktemp -d) && TMPDIR=$$dir build/default/bench/symbol_cache_benchmark && TMPDIR=$$dir build/default/bench/html_page_benchmark && TMPDIR=$$dir build/default/bench/library_check_benchmark; status=$$?; rm -rf "$$dir"; exit $$status

# Builds the fuzz preset (clang) and runs each fuzz target for FUZZ_SECONDS from its seeds in
# fuzz/corpus/<target>/; what a run finds (crash-*, leak-*, ...) lands in build/fuzz/findings/.
FUZZ_SECONDS ?= 20
FUZZ_TARGETS = fuzz_snapshot fuzz_xml_services fuzz_schematic_configuration \
	fuzz_symbol_names fuzz_symbol_archive

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build/fuzz/findings
	set -e; for target in $(FUZZ_TARGETS); do \
		work=$$(mktemp -d); mkdir $$work/corpus $$work/tmp; \
		cp -R fuzz/corpus/$$target/. $$work/corpus/; \
		echo "== $$target ($(FUZZ_SECONDS) s)"; \
		ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 TMPDIR=$$work/tmp \
			build/fuzz/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) \
			-artifact_prefix=build/fuzz/findings/$$target- $$work/corpus; \
		rm -rf $$work; \
	done

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
