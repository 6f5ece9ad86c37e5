# `make bench-windows`: the benchmark of the Windows build (Release,
# $(BUILD)/mingw-bench) run under Wine, in the Windows leg's prefix, against
# the Windows bench agent; prints the results table and fails when a target
# is missed. Not a leg of `make test` (its build is part of test-windows).
.PHONY: bench-windows bench-windows-build

bench-windows-build: windows-deps
	scripts/install-deps.sh util-linux
	$(call configure_windows,mingw-bench,-DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_BENCHMARKS=ON \
	  -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=OFF)
	cmake --build $(BUILD)/mingw-bench -j $(JOBS)

bench-windows: bench-windows-build
	bench/windows/run.sh $(BUILD)/mingw-bench $(WINDOWS_PREFIX)
