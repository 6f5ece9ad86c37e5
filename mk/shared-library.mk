# The shared library, the reference agent and the list of the C interface
# (interface.json), built once for the legs that load the library from
# another language: Python, .NET and PowerShell. Where
# the .NET SDK is on PATH the tree has the .NET assembly and its tests too,
# which test-dotnet builds in it afterwards (never two builds in the tree at
# once: every other leg only reads it).
.PHONY: shared-build

SHARED_TREE := $(abspath $(BUILD))/shared

shared-build: deps
	$(call configure,shared,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
	  -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=ON -DVEXO_BUILD_INTERFACE_LIST=ON \
	  -DVEXO_BUILD_DOTNET=$(if $(shell command -v dotnet),ON,OFF))
	cmake --build $(SHARED_TREE) -j $(JOBS) --target vexo_agent_connect vexo-agent-sim vexo_interface_list

# The shared library for other Linux systems (VEXO_PORTABLE_LINUX: glibc
# 2.28, the C++ runtime inside), built for the endpoint directory /run/vexo:
# what the platform wheel, the NuGet package and the PowerShell module carry,
# each without its debug information (the NuGet package keeps it in its
# symbols package). package-nuget packs in this tree too.
PORTABLE_TREE    := $(abspath $(BUILD))/portable-linux
PORTABLE_LIBRARY := $(PORTABLE_TREE)/libvexo_agent_connect.so.5

.PHONY: portable-linux-library
portable-linux-library: deps
	cmake -S . -B $(PORTABLE_TREE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVEXO_WARNINGS_AS_ERRORS=ON -DBUILD_SHARED_LIBS=ON -DVEXO_PORTABLE_LINUX=ON \
	  -DVEXO_PIPE_DIR=/run/vexo -DVEXO_BUILD_TESTS=OFF -DVEXO_BUILD_TOOLS=OFF -DVEXO_INSTALL=OFF
	cmake --build $(PORTABLE_TREE) -j $(JOBS) --target vexo_agent_connect
