# vexoctl and the reference agent: the packages they need, and `make demo`.
# Their end-to-end tests run in test-native and test-asan with the rest; they
# check the JSON against its schema (python3-jsonschema), the manual pages
# (man-db) and the completion scripts (bash, zsh, fish; PowerShell below).

HOST_DEPS += libcli11-dev nlohmann-json3-dev python3-jsonschema man-db zsh fish

# PowerShell for the test of its completion script: the .NET tool from the
# NuGet registry, into the build folder, where dotnet is there to install it.
# The version is named, as the registry may lack the runtime package of the
# newest; without it the test says that it is skipped.
PWSH_VERSION ?= 7.6.10
deps: powershell
.PHONY: powershell
powershell:
	@test -x $(BUILD)/powershell/pwsh || ! command -v dotnet >/dev/null || \
	  dotnet tool install --tool-path $(BUILD)/powershell PowerShell --version $(PWSH_VERSION) >/dev/null || \
	  echo "PowerShell could not be installed; the test of its completion is skipped"

# Builds the two tools alone (no tests, nothing else installed), starts the
# reference agent on the demo tree's endpoint, runs a few vexoctl commands
# against it and stops the agent again.
DEMO_DEPS := cmake ninja-build g++ libcli11-dev nlohmann-json3-dev

demo:
	scripts/install-deps.sh $(DEMO_DEPS)
	$(call configure,demo,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_BUILD_TESTS=OFF)
	cmake --build $(BUILD)/demo -j $(JOBS) --target vexoctl vexo-agent-sim
	tools/demo.sh $(BUILD)/demo
