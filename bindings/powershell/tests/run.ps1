# Runs the module's Pester tests: run.ps1 PESTER MODULES TOOLS PACKAGES
# (Pester's module folder, the folder holding the module folder Vexo, the
# build tree of vexoctl and vexo-agent-sim, the folder of Vexo's .nupkg). Ends with "N passed, N failed"
# and a non-zero exit status when a test failed or none ran.
param(
    [Parameter(Mandatory)] [string] $Pester,
    [Parameter(Mandatory)] [string] $Modules,
    [Parameter(Mandatory)] [string] $Tools,
    [Parameter(Mandatory)] [string] $Packages
)
$ErrorActionPreference = 'Stop'
Import-Module (Join-Path (Resolve-Path $Pester).Path 'Pester.psd1') -MinimumVersion 5.0
$env:VEXO_PS_MODULES = (Resolve-Path $Modules).Path
$env:VEXO_PS_TOOLS = (Resolve-Path $Tools).Path
$env:VEXO_PS_PACKAGES = (Resolve-Path $Packages).Path
$configuration = New-PesterConfiguration
$configuration.Run.Path = Join-Path $PSScriptRoot 'Vexo.Tests.ps1'
$configuration.Run.PassThru = $true
$configuration.Output.Verbosity = 'Detailed'
$configuration.Output.RenderMode = 'Plaintext'
$configuration.Should.ErrorAction = 'Continue'
$result = Invoke-Pester -Configuration $configuration
"$($result.PassedCount) passed, $($result.FailedCount) failed, $($result.SkippedCount) skipped"
if ($result.FailedCount -gt 0 -or $result.PassedCount -eq 0 -or $result.Result -ne 'Passed') { exit 1 }
