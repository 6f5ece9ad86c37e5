# Entry points: `make demo` shows the tool against the reference agent,
# `make test` runs the whole test suite from a fresh machine.
.PHONY: all deps build test test-format test-native test-asan format demo clean

BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
HOST_DEPS  := cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev

# One build tree per configuration; each has its endpoint directory inside.
define configure
	cmake -S . -B $(BUILD)/$(1) $(CMAKE_GEN) -DVEXO_WARNINGS_AS_ERRORS=ON \
	  -DVEXO_PIPE_DIR=$(abspath $(BUILD)/$(1))/pipe $(2)
endef

all: build

deps:
	scripts/install-deps.sh $(HOST_DEPS)

build: deps
	$(call configure,release,-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	cmake --build $(BUILD)/release -j $(JOBS)

test-native: build
	ctest --test-dir $(BUILD)/release --output-on-failure

test-asan: deps
	$(call configure,asan,-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=address$(,)undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
	cmake --build $(BUILD)/asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD)/asan --output-on-failure

# Further legs of `make test` come from mk/*.mk, each adding itself to TEST_LEGS.
TEST_LEGS := test-format test-native test-asan
-include mk/*.mk

test: $(TEST_LEGS)

# The code as clang-format (configuration in .clang-format) writes it.
SOURCES = $(shell git ls-files '*.c' '*.cpp' '*.h')

test-format:
	@clang-format --dry-run --Werror $(SOURCES) && echo "clang-format: $(words $(SOURCES)) files as formatted"

format:
	clang-format -i $(SOURCES)

clean:
	rm -rf $(BUILD)

, := ,
