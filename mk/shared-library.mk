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
