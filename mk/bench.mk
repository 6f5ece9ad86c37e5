# `make bench`: the exchange against the transport's own limit. Builds the
# benchmarks (Release, $(BUILD)/bench), runs them pinned on two cores and on
# one core, and prints the results table. Not a leg of `make test`: timed
# figures are no tests.
.PHONY: bench bench-build

BENCH_DEPS := strace valgrind util-linux python3

bench-build: deps
	scripts/install-deps.sh $(BENCH_DEPS)
	$(call configure,bench,-DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_BENCHMARKS=ON \
	  -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=OFF)
	cmake --build $(BUILD)/bench -j $(JOBS)

bench: bench-build
	bench/run.sh $(BUILD)/bench
