# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: all deps configure build run test asan bench format format-check clean fuzz soak

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only what the game needs: the tests and benchmarks wait for `make test` / `make bench`.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target gleamfall
	$(BUILD_DIR)/apps/gleamfall $(RUN_ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLEAMFALL_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# Formatting with the repository's .clang-format; the tests' drawn boards are laid out by hand.
FORMATTED = $(shell git ls-files 'src/*.cpp' 'src/*.h' 'apps/*.cpp' 'apps/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp')

format:
	@clang-format -i $(FORMATTED)

format-check:
	@clang-format --dry-run --Werror $(FORMATTED)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

# Not part of `make test`: the fuzzers and the soak run for minutes to hours (docs/reliability.md).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 6
# clang 14 cannot emit the function check together with the coverage counters ("a difference across sections").
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined \
	-fno-omit-frame-pointer

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DGLEAMFALL_FUZZ=ON -DGLEAMFALL_BUILD_TESTS=OFF -DGLEAMFALL_BUILD_BENCH=OFF -DGLEAMFALL_WERROR=OFF \
		"-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)"
	nice -n 10 cmake --build $(FUZZ_DIR) -j $(FUZZ_JOBS) --target fuzz_targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz $(FUZZ_DIR)

SOAK_PLAYS ?= 2000
SOAK_GENERATED ?= 300
SOAK_JOBS ?= 6

soak: configure
	nice -n 10 cmake --build $(BUILD_DIR) -j $(SOAK_JOBS) --target gleamfall-tool
	SOAK_PLAYS=$(SOAK_PLAYS) SOAK_GENERATED=$(SOAK_GENERATED) SOAK_JOBS=$(SOAK_JOBS) scripts/soak $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
