# Packs the module folder Vexo as Vexo.<version>.nupkg into a folder, with
# PSResourceGet's Publish-PSResource to a folder repository:
#   pack.ps1 -Module DIR/Vexo -OutDir DIR
# The repository is registered in the PSResourceGet settings under HOME:
# the make targets run it with a HOME of the build tree's own.
param(
    [Parameter(Mandatory)] [string] $Module,
    [Parameter(Mandatory)] [string] $OutDir
)
$ErrorActionPreference = 'Stop'
$Module = (Resolve-Path $Module).Path
New-Item -ItemType Directory -Force $OutDir | Out-Null
$OutDir = (Resolve-Path $OutDir).Path
$version = (Import-PowerShellDataFile (Join-Path $Module 'Vexo.psd1')).ModuleVersion
Remove-Item (Join-Path $OutDir "Vexo.$version.nupkg") -ErrorAction SilentlyContinue
$name = 'VexoBuild' + [guid]::NewGuid().ToString('N').Substring(0, 8)
Register-PSResourceRepository -Name $name -Uri $OutDir -Trusted
try {
    Publish-PSResource -Path $Module -Repository $name -SkipDependenciesCheck
} finally {
    Unregister-PSResourceRepository -Name $name
}
Get-Item (Join-Path $OutDir "Vexo.$version.nupkg")
