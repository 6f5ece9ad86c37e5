# `make bench`: the exchange against the transport's own limit. Builds the
# benchmarks (Release, $(BUILD)/bench) and the shared library for the Python
# case on the same endpoint ($(BUILD)/bench-python), runs them pinned on two
# cores and on one core, and prints the results table. Not a leg of
# `make test`: timed figures are no tests.
.PHONY: bench bench-build

BENCH_DEPS   := strace valgrind util-linux python3
BENCH_PYTHON := $(BUILD)/bench-python

bench-build: deps
	scripts/install-deps.sh $(BENCH_DEPS)
	$(call configure,bench,-DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_BENCHMARKS=ON \
	  -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=OFF)
	cmake --build $(BUILD)/bench -j $(JOBS)
	cmake -S . -B $(BENCH_PYTHON) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVEXO_WARNINGS_AS_ERRORS=ON \
	  -DVEXO_PIPE_DIR=$(abspath $(BUILD)/bench)/pipe -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=OFF
	cmake --build $(BENCH_PYTHON) -j $(JOBS) --target vexo_agent_connect

bench: bench-build
	bench/run.sh $(BUILD)/bench $(BENCH_PYTHON)/libvexo_agent_connect.so.5
