# The PowerShell module Vexo (bindings/powershell): a binary module over the
# .NET assembly, for Windows PowerShell 5.1 and PowerShell 7.
# `test-powershell`, a leg of `make test`: the module laid out in
# $(BUILD)/powershell-test with the library of the shared tree
# (mk/shared-library.mk), packed, and its Pester tests run on PowerShell 7
# (the .NET tool of `make powershell`) against the reference agent, each
# test's agent in a private directory, beside vexoctl of the release tree.
# `package-powershell`, part of `make package`: the module with the libraries
# for linux-x64 (the portable library for /run/vexo of mk/shared-library.mk),
# win-x64 (the DLL of the ZIP's mingw tree) and win-x86 (the 32-bit mingw
# build of the NuGet package), as a folder, which the Windows ZIP carries in
# share/powershell/Modules/, and as Vexo.<version>.nupkg in
# $(BUILD)/package-powershell/packages.
.PHONY: powershell-deps pester test-powershell package-powershell

POWERSHELL_DEPS := python3
PESTER_VERSION ?= 5.7.1
PWSH = $(abspath $(BUILD))/powershell/pwsh
PS_TEST = $(BUILD)/powershell-test
PS_PACKAGE = $(BUILD)/package-powershell

powershell-deps: deps dotnet-sdk
	scripts/install-deps.sh $(POWERSHELL_DEPS)
	@test -x $(PWSH) || { echo "PowerShell is needed in $(BUILD)/powershell (make powershell)" >&2; exit 1; }

# The module from the library of tree $(1): the assembly for both frameworks,
# the binary module, its help from bindings/powershell/help, the folder
# $(1)/module/Vexo with the native libraries $(2) (linux-x64), $(3) (win-x64)
# and $(4) (win-x86), each left out when empty; then Vexo.<version>.nupkg in
# $(1)/packages, packed with a HOME, and in a folder, of the tree's own (the
# publish leaves a NuGet/NuGet.Config in its working folder).
define powershell_module
	dotnet build bindings/dotnet/src/Vexo.AgentConnect.csproj -c Release -nologo -v:quiet --artifacts-path $(abspath $(1))/artifacts
	dotnet build bindings/powershell/src/Vexo.PowerShell.csproj -c Release -nologo -v:quiet --artifacts-path $(abspath $(1))/artifacts
	mkdir -p $(1)/artifacts/help $(1)/home
	$(PWSH) -NoProfile -NonInteractive -File bindings/powershell/help/New-MamlHelp.ps1 \
	  -Assembly $(abspath $(1))/artifacts/bin/Vexo.PowerShell/release/Vexo.PowerShell.dll \
	  -OutFile $(abspath $(1))/artifacts/help/Vexo.PowerShell.dll-Help.xml
	bindings/powershell/layout.sh $(1)/artifacts $(1)/module/Vexo "$(2)" "$(3)" "$(4)"
	cd $(abspath $(1))/home && HOME=$$PWD $(PWSH) -NoProfile -NonInteractive \
	  -File $(CURDIR)/bindings/powershell/pack.ps1 \
	  -Module $(abspath $(1))/module/Vexo -OutDir $(abspath $(1))/packages
endef

pester: dotnet-sdk
	bindings/powershell/tests/get-pester.sh $(PESTER_VERSION) $(BUILD)/pester

test-powershell: powershell-deps pester shared-build tools-build
	$(call powershell_module,$(PS_TEST),$(SHARED_TREE)/libvexo_agent_connect.so)
	$(PWSH) -NoProfile -NonInteractive -File bindings/powershell/tests/run.ps1 \
	  -Pester $(BUILD)/pester/Pester -Modules $(PS_TEST)/module -Tools $(RELEASE_TREE) \
	  -Packages $(PS_TEST)/packages

package-powershell: powershell-deps portable-linux-library package-windows-dll package-nuget-dll32
	$(call powershell_module,$(PS_PACKAGE),$(PORTABLE_TREE)/libvexo_agent_connect.so,$(abspath $(BUILD))/package-mingw/vexo_agent_connect.dll,$(abspath $(BUILD))/package-mingw32/vexo_agent_connect.dll)
	@ls -l $(PS_PACKAGE)/packages/*.nupkg

# The ZIP's install takes the module folder from $(PS_PACKAGE)/module.
package-windows: package-powershell
package: package-powershell
TEST_LEGS += test-powershell
TEST_DEPS += $(POWERSHELL_DEPS)
