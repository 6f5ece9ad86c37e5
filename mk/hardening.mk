# Hardening: the fuzzer, the thread-sanitizer leg, the soak and valgrind.
#
#   make fuzz     FUZZ_SECONDS=600          fuzz for as long as asked
#   make soak     SOAK_EXCHANGES=1000000 SOAK_CYCLES=100000
#   make valgrind                           the whole suite and a small soak under memcheck
#
# In `make test`: a bounded fuzz pass, the tests with threads under
# ThreadSanitizer, a short soak and valgrind over the hardening tests and
# the tests with threads.
.PHONY: fuzz-build fuzz test-fuzz test-tsan soak test-soak valgrind-build valgrind test-valgrind

FUZZ_SECONDS      ?= 600
FUZZ_TEST_SECONDS ?= 60
SOAK_EXCHANGES    ?= 1000000
SOAK_CYCLES       ?= 100000

# The sanitizer and libFuzzer runtimes of clang, and valgrind.
CLANG_RT         := libclang-rt-14-dev
HARDENING_CONFIG := -DVEXO_BUILD_TOOLS=OFF -DVEXO_BUILD_BENCHMARKS=OFF
SANITIZER_FLAGS  := -fno-sanitize-recover=all -fno-omit-frame-pointer

FUZZER      := $(BUILD)/fuzz/tests/fuzz/vexo_agent_answer_fuzzer
FUZZ_WORK   := $(BUILD)/fuzz/work
SOAK        := tests/hardening/vexo_soak
VALGRIND    := valgrind;--soname-synonyms=somalloc=nouserintercepts;--suppressions=$(CURDIR)/tests/hardening/valgrind.supp;--error-exitcode=99;--leak-check=full;--show-leak-kinds=definite,indirect;--errors-for-leak-kinds=definite,indirect;--track-origins=yes;--quiet

fuzz-build: deps
	scripts/install-deps.sh $(CLANG_RT)
	$(call configure,fuzz,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DVEXO_BUILD_FUZZERS=ON -DVEXO_BUILD_TESTS=OFF $(HARDENING_CONFIG) \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=address$(,)undefined$(,)fuzzer-no-link $(SANITIZER_FLAGS)")
	cmake --build $(BUILD)/fuzz -j $(JOBS) --target vexo_agent_answer_fuzzer

# Grows a corpus of its own in the build tree from the committed seeds; a
# finding is written to $(FUZZ_WORK)/ and fails the run.
define run_fuzzer
	mkdir -p $(FUZZ_WORK)/corpus
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  $(FUZZER) -max_total_time=$(1) -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
	  -print_final_stats=1 -artifact_prefix=$(FUZZ_WORK)/ $(FUZZ_WORK)/corpus tests/fuzz/corpus
endef

test-fuzz: fuzz-build
	$(call run_fuzzer,$(FUZZ_TEST_SECONDS))

fuzz: fuzz-build
	$(call run_fuzzer,$(FUZZ_SECONDS))

# Only the tests with threads: the rest of the suite is single-threaded.
test-tsan: deps
	scripts/install-deps.sh $(CLANG_RT)
	$(call configure,tsan,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  $(HARDENING_CONFIG) "-DCMAKE_CXX_FLAGS=-fsanitize=thread $(SANITIZER_FLAGS)")
	cmake --build $(BUILD)/tsan -j $(JOBS) --target vexo_shared_connection_test
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --test-dir $(BUILD)/tsan -L threads --no-tests=error --output-on-failure -j $(JOBS)

test-soak: build
	SOAK_EXCHANGES=100000 SOAK_CYCLES=10000 $(BUILD)/release/$(SOAK)

soak: build
	SOAK_EXCHANGES=$(SOAK_EXCHANGES) SOAK_CYCLES=$(SOAK_CYCLES) $(BUILD)/release/$(SOAK)

# Every test runs under memcheck: ctest starts it through valgrind.
# $(1): the targets to build, all when empty.
define valgrind_build
	scripts/install-deps.sh valgrind
	$(call configure,valgrind,-DCMAKE_BUILD_TYPE=Debug $(HARDENING_CONFIG) \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(VALGRIND)")
	cmake --build $(BUILD)/valgrind -j $(JOBS) $(if $(1),--target $(1))
endef

valgrind-build: deps
	$(call valgrind_build,)

valgrind: valgrind-build
	ctest --test-dir $(BUILD)/valgrind --output-on-failure -j $(JOBS)
	SOAK_EXCHANGES=20000 SOAK_CYCLES=2000 SOAK_RSS_SLACK_KB=8192 \
	  $(subst ;, ,$(VALGRIND)) $(BUILD)/valgrind/$(SOAK)

# The leg builds only the programs of the tests it runs.
test-valgrind: deps
	$(call valgrind_build,vexo_hardening_tests vexo_shared_connection_test)
	ctest --test-dir $(BUILD)/valgrind --output-on-failure -j $(JOBS) -L 'hardening|threads' \
	  --no-tests=error

TEST_LEGS += test-fuzz test-tsan test-soak test-valgrind
TEST_DEPS += $(CLANG_RT) valgrind
