# The .NET assembly. `test-dotnet`, a leg of `make test`: the shared library,
# the reference agent and the assembly built with Mono in $(BUILD)/dotnet,
# and the NUnit tests run against the agent. `bench-dotnet`, part of
# `make bench`: a scalar get through the assembly against the same get
# through the C++ library, in one process against one agent.
.PHONY: dotnet-deps test-dotnet bench-dotnet

DOTNET_DEPS := mono-devel nunit-console libnunit-cil-dev

dotnet-deps:
	scripts/install-deps.sh $(DOTNET_DEPS)

test-dotnet: deps dotnet-deps
	$(call configure,dotnet,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_BUILD_DOTNET=ON -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=ON)
	cmake --build $(BUILD)/dotnet -j $(JOBS)
	ctest --test-dir $(BUILD)/dotnet -L dotnet --output-on-failure

bench-dotnet: deps dotnet-deps
	scripts/install-deps.sh $(BENCH_DEPS)
	$(call configure,bench-dotnet,-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_BUILD_DOTNET=ON -DVEXO_BUILD_BENCHMARKS=ON -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=OFF)
	cmake --build $(BUILD)/bench-dotnet -j $(JOBS) --target vexo_bench_agent vexo_bench_loop vexo_dotnet_bench
	bench/dotnet/run.sh $(BUILD)/bench-dotnet

bench: bench-dotnet
TEST_LEGS += test-dotnet
