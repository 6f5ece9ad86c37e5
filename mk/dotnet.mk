# The .NET assembly, built with the .NET SDK (`dotnet` on PATH). `test-dotnet`,
# a leg of `make test`: the assembly and its xunit tests in the shared tree
# (mk/shared-library.mk) beside its library and reference agent, the tests run on the current .NET
# against the agent, with the checks that hold the .NET and Python bindings
# in step with the C interface; `test-dotnet-mono` (optional) runs the example
# under Mono with the netstandard2.0 assembly. `package-nuget`, part of `make package`:
# Vexo.AgentConnect.<version>.nupkg and its .snupkg, with the native libraries
# for linux-x64 (the portable library for /run/vexo of mk/shared-library.mk),
# win-x64 (the DLL of the mingw build of `package-windows`) and
# win-x86 (a 32-bit mingw build of the DLL alone). `test-nuget`, a leg: the
# package's files and native libraries; fresh projects that take it from a
# folder feed: a console program on .NET against the reference agent on the
# built-in /run/vexo (in a mount namespace of its own), the same published
# with Native AOT, a .NET Framework 4.6.2 program under Mono, the program
# published for win-x64 under Wine against the Windows reference agent; and
# the assembly built twice from copies of the tree at two paths, byte for byte. `bench-dotnet`, part of
# `make bench`: a scalar get through the assembly against the same get
# through the C++ library, in one process against one agent, on .NET and
# under Mono.
.PHONY: dotnet-deps dotnet-sdk dotnet-build test-dotnet test-dotnet-mono package-nuget package-nuget-dll32 \
        nuget-wine32 test-nuget bench-dotnet

DOTNET_DEPS := python3 unzip file
# The package's 32-bit DLL, its test under Mono, and Native AOT's linker.
NUGET_DEPS  := g++-mingw-w64-i686 mono-devel clang lld
MINGW32_TOOLCHAIN := $(abspath cmake/mingw-w64-i686.cmake)

dotnet-sdk:
	@command -v dotnet >/dev/null || { echo "The .NET SDK (dotnet, 8 or later) is needed on PATH" >&2; exit 1; }

dotnet-deps: dotnet-sdk
	scripts/install-deps.sh $(DOTNET_DEPS)

# What the tests run and load, and nothing else of the tree (no vexoctl): the
# shared library and the assembly (dependencies of the tests' projects), the
# reference agent and the two libraries of the loading tests.
DOTNET_TEST_TARGETS := vexo_dotnet_tests vexo-agent-sim vexo_dotnet_other_version vexo_dotnet_not_vexo

dotnet-build: dotnet-deps shared-build
	cmake --build $(SHARED_TREE) -j $(JOBS) --target $(DOTNET_TEST_TARGETS)

test-dotnet: dotnet-build
	ctest --test-dir $(SHARED_TREE) -L dotnet --output-on-failure -j $(JOBS)

# Optional, not a leg: the netstandard2.0 assembly under Mono.
test-dotnet-mono: dotnet-build
	scripts/install-deps.sh mono-devel
	bindings/dotnet/mono-check.sh $(SHARED_TREE)

# The package's 32-bit DLL: a mingw build of the DLL alone.
package-nuget-dll32: deps
	scripts/install-deps.sh $(NUGET_DEPS)
	cmake -S . -B $(BUILD)/package-mingw32 $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=$(MINGW32_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_WARNINGS_AS_ERRORS=ON -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=OFF
	cmake --build $(BUILD)/package-mingw32 -j $(JOBS) --target vexo_agent_connect

# The package, packed in the portable library's tree (mk/shared-library.mk)
# with the assembly there, written to $(NUGET_PACKAGES); its win-x64 library
# is the DLL of the ZIP's mingw tree, built alone. Nothing else builds in
# that tree once it has its library.
NUGET_PACKAGES := $(abspath $(BUILD))/package-nuget/packages

package-nuget: deps dotnet-deps portable-linux-library package-windows-dll package-nuget-dll32
	cmake -S . -B $(PORTABLE_TREE) -DVEXO_BUILD_DOTNET=ON -DVEXO_NUGET_DIR=$(NUGET_PACKAGES) \
	  -DVEXO_NUGET_WINDOWS_DLL=$(abspath $(BUILD)/package-mingw/vexo_agent_connect.dll) \
	  -DVEXO_NUGET_WINDOWS_X86_DLL=$(abspath $(BUILD)/package-mingw32/vexo_agent_connect.dll)
	cmake --build $(PORTABLE_TREE) --target vexo_nuget
	@ls -l $(NUGET_PACKAGES)/*.nupkg $(NUGET_PACKAGES)/*.snupkg

# 32-bit Wine for the package's 32-bit DLL, where Debian's i386 packages
# install; where they do not, test-windows.sh says so, and test-package.sh has
# checked the DLL's imports and exports. In `make test` with the other
# packages, before any leg runs Wine.
test-deps: nuget-wine32
nuget-wine32:
	-@dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
	-scripts/install-deps.sh wine32:i386

# The package, the assembly built twice at two paths, and under Wine against
# the Windows reference agent of the ZIP's mingw tree.
test-nuget: package-nuget package-windows-agent nuget-wine32 tools-build
	packaging/nuget/test-package.sh $(NUGET_PACKAGES) $(RELEASE_TREE)/tools/agent_sim/vexo-agent-sim
	packaging/nuget/test-reproducible.sh
	scripts/wine-session.sh $(abspath $(BUILD)/nuget-wineprefix) \
	  packaging/nuget/test-windows.sh $(NUGET_PACKAGES) $(BUILD)/package-mingw

bench-dotnet: deps dotnet-deps
	scripts/install-deps.sh $(BENCH_DEPS) mono-devel
	$(call configure,bench-dotnet,-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_BUILD_DOTNET=ON -DVEXO_BUILD_BENCHMARKS=ON -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=OFF)
	cmake --build $(BUILD)/bench-dotnet -j $(JOBS) --target vexo_bench_agent vexo_bench_loop vexo_dotnet_bench
	bench/dotnet/run.sh $(BUILD)/bench-dotnet

package: package-nuget
bench: bench-dotnet
TEST_LEGS += test-dotnet test-nuget
TEST_DEPS += $(DOTNET_DEPS) $(NUGET_DEPS)
