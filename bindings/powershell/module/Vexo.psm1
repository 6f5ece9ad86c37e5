# The cmdlets are in Vexo.PowerShell.dll, built for .NET Standard 2.0 and
# loaded beside the Vexo.AgentConnect.dll of this edition: the .NET one on
# PowerShell 7 (its loader resolves the native library under runtimes/), the
# .NET Standard one on Windows PowerShell 5.1.
$framework = if ($PSEdition -eq 'Core') { 'net8.0' } else { 'netstandard2.0' }
$binary = Import-Module -Name (Join-Path $PSScriptRoot "lib/$framework/Vexo.PowerShell.dll") -PassThru
Export-ModuleMember -Cmdlet @($binary.ExportedCmdlets.Keys)
