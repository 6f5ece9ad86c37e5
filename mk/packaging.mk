# Packaging: `make package` builds the Debian packages (library with headers,
# and the tools) for the endpoint /run/vexo, and the Windows ZIP (DLL, its
# import libraries, headers, tools, the .NET assembly beside the DLL) from the
# mingw build. `test-packaging`, a leg of `make test`, builds and runs the
# example consumers (C++ and C) through find_package, pkg-config and
# add_subdirectory, and against the unpacked Debian package; and checks the
# shared library's exports with the C example linked against it, on the same
# endpoint. Its tree is built from nothing, the tools first and alone: their
# install must need nothing else of the build. `test-windows-zip`, another
# leg, checks the ZIP.
.PHONY: package package-deb package-windows package-windows-dll package-windows-agent \
        test-packaging test-windows-zip

PACKAGING_DEPS := pkgconf dpkg-dev python3 libcli11-dev nlohmann-json3-dev

test-packaging: deps
	scripts/install-deps.sh $(PACKAGING_DEPS)
	rm -rf $(BUILD)/packaging
	$(call configure,packaging,-DCMAKE_BUILD_TYPE=Release -DVEXO_BUILD_TESTS=OFF)
	cmake --build $(BUILD)/packaging -j $(JOBS) --target vexoctl vexo-agent-sim
	scripts/test-consumers.sh --tools-only $(BUILD)/packaging
	cmake --build $(BUILD)/packaging -j $(JOBS)
	$(call configure,packaging-shared,-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=OFF -DVEXO_PIPE_DIR=$(abspath $(BUILD)/packaging)/pipe)
	cmake --build $(BUILD)/packaging-shared -j $(JOBS)
	scripts/test-consumers.sh $(BUILD)/packaging $(BUILD)/packaging-shared
	tests/packaging/debian_packages_test.sh $(BUILD)/packaging-shared $(BUILD)/packaging
	tests/packaging/install_deps_test.sh

package-deb: deps
	scripts/install-deps.sh $(PACKAGING_DEPS)
	cmake -S . -B $(BUILD)/package $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_WARNINGS_AS_ERRORS=ON -DVEXO_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(BUILD)/package -j $(JOBS)
	cd $(BUILD)/package && cpack -G DEB
	@ls -l $(BUILD)/package/packages/*.deb

# The ZIP's mingw tree; nothing of its build runs a Windows program, so no
# Wine session. Its DLL alone is all that the NuGet package takes from it
# (package-nuget); test-nuget runs its reference agent too.
package-windows-dll: windows-deps dotnet-deps
	$(call configure_windows,package-mingw,-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=ON -DVEXO_BUILD_DOTNET=ON)
	cmake --build $(BUILD)/package-mingw -j $(JOBS) --target vexo_agent_connect

package-windows-agent: package-windows-dll
	cmake --build $(BUILD)/package-mingw -j $(JOBS) --target vexo-agent-sim

# The rest of the tree after the agent, so that test-nuget, which may run
# beside this, never builds in it at the same time.
package-windows: package-windows-agent
	cmake --build $(BUILD)/package-mingw -j $(JOBS)
	cd $(BUILD)/package-mingw && cpack -G ZIP
	@ls -l $(BUILD)/package-mingw/packages/*.zip

package: package-deb package-windows

# The ZIP as its reader finds it: its files and texts, the version resources
# and imports of its binaries, and under Wine its tools and a program built
# against it.
# A Wine prefix of its own: its server's pipes are apart from the other legs'.
test-windows-zip: package-windows
	scripts/wine-session.sh $(abspath $(BUILD)/package-mingw/wineprefix) \
	  python3 tests/packaging/windows_zip_test.py $(BUILD)/package-mingw

TEST_LEGS += test-packaging test-windows-zip
TEST_DEPS += $(PACKAGING_DEPS)
