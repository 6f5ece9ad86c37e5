# Entry points: `make demo` shows the tool against the reference agent,
# `make test` runs the whole test suite from a fresh machine.
.PHONY: all deps build test test-format test-native test-asan format demo clean

BUILD      ?= build
CORES      := $(shell nproc)
JOBS       ?= $(CORES)
# `make test` runs this many legs at once, each with its share of the cores
# for its builds and tests; beyond 8 cores twice its share, since a leg spends
# much of its time on one core (a configure, a Wine start, a long compile) or
# waiting.
LEGS_AT_ONCE ?= $(if $(filter 1 2,$(CORES)),2,$(if $(filter 3 4 5 6 7 8,$(CORES)),3,4))
LEG_SHARE    := $(if $(filter 1 2 3 4 5 6 7 8,$(CORES)),1,2)
LEG_JOBS     := $(shell echo $$(( $(LEG_SHARE) * $(CORES) / $(LEGS_AT_ONCE) + 1 )))
CMAKE_GEN  := -G Ninja
HOST_DEPS  := cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev

# The trees built here keep line tables only (-g1): backtraces and the
# sanitizers' and valgrind's reports name file and line, and a build takes
# about a quarter less than with full debug information. (The packages'
# trees set their own flags.)
LINE_TABLES := "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
               "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_DEBUG=-g1

# One build tree per configuration; each has its endpoint directory inside.
define configure
	cmake -S . -B $(BUILD)/$(1) $(CMAKE_GEN) -DVEXO_WARNINGS_AS_ERRORS=ON $(LINE_TABLES) \
	  -DVEXO_PIPE_DIR=$(abspath $(BUILD)/$(1))/pipe $(2)
endef

all: build

deps:
	scripts/install-deps.sh $(HOST_DEPS)

# The release tree; its vexoctl and reference agent first, which the legs
# that run only the tools take from it.
.PHONY: tools-build
RELEASE_TREE := $(abspath $(BUILD))/release
tools-build: deps
	$(call configure,release,-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	cmake --build $(BUILD)/release -j $(JOBS) --target vexoctl vexo-agent-sim

build: tools-build
	cmake --build $(BUILD)/release -j $(JOBS)

# TEST=PATTERN runs only the tests whose names match.
CTEST = ctest --output-on-failure -j $(JOBS) $(if $(TEST),-R '$(TEST)')

test-native: build
	$(CTEST) --test-dir $(BUILD)/release

test-asan: deps
	$(call configure,asan,-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=address$(,)undefined -fno-sanitize-recover=all -fno-omit-frame-pointer")
	cmake --build $(BUILD)/asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(CTEST) --test-dir $(BUILD)/asan

# Further legs of `make test` come from mk/*.mk, each adding itself to
# TEST_LEGS and the Debian packages it needs to TEST_DEPS.
TEST_LEGS := test-format test-native test-asan
TEST_DEPS := $(HOST_DEPS)
-include mk/*.mk

# Every package first, in one go, so that the legs do not queue for apt, while
# the release tree's tools, which need only the host's packages, build; then
# the legs side by side, the longest first, each one's output in one piece.
FIRST_LEGS := test-asan test-windows test-valgrind test-fuzz test-native
.PHONY: test-deps
test-deps: deps
	scripts/install-deps.sh $(sort $(TEST_DEPS))

test: deps
	@$(MAKE) --no-print-directory -j 2 --output-sync=target test-deps tools-build
	@$(MAKE) --no-print-directory -j $(LEGS_AT_ONCE) --output-sync=target JOBS=$(LEG_JOBS) \
	  $(foreach leg,$(FIRST_LEGS),$(filter $(leg),$(TEST_LEGS))) $(filter-out $(FIRST_LEGS),$(TEST_LEGS))

# The code as clang-format (configuration in .clang-format) writes it.
SOURCES = $(shell git ls-files '*.c' '*.cpp' '*.h')

test-format:
	@clang-format --dry-run --Werror $(SOURCES) && echo "clang-format: $(words $(SOURCES)) files as formatted"

format:
	clang-format -i $(SOURCES)

clean:
	rm -rf $(BUILD)

, := ,
