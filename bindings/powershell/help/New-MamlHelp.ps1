# Writes the MAML help of the module's cmdlets (Vexo.PowerShell.dll-Help.xml)
# from Vexo.help.psd1 beside this script and the cmdlets' own parameter
# metadata, so that the syntax in the help is always the cmdlets' syntax.
# Fails when a cmdlet, or a parameter of one, has no text in the data file.
param(
    [Parameter(Mandatory)] [string] $Assembly,
    [Parameter(Mandatory)] [string] $OutFile
)
$ErrorActionPreference = 'Stop'
$data = Import-PowerShellDataFile (Join-Path $PSScriptRoot 'Vexo.help.psd1')
$module = Import-Module $Assembly -PassThru
$common = [System.Management.Automation.Cmdlet]::CommonParameters
$missing = @()

function Para([System.Xml.XmlWriter] $w, [string] $text) {
    foreach ($paragraph in ($text.Trim() -split "\r?\n\s*\r?\n")) {
        $w.WriteElementString('maml', 'para', 'http://schemas.microsoft.com/maml/2004/10', ($paragraph -replace '\s*\r?\n\s*', ' '))
    }
}

$settings = [System.Xml.XmlWriterSettings]@{ Indent = $true; Encoding = [System.Text.UTF8Encoding]::new($false) }
$w = [System.Xml.XmlWriter]::Create($OutFile, $settings)
$maml = 'http://schemas.microsoft.com/maml/2004/10'
$command = 'http://schemas.microsoft.com/maml/dev/command/2004/10'
$dev = 'http://schemas.microsoft.com/maml/dev/2004/10'
$w.WriteStartDocument()
$w.WriteStartElement('helpItems', 'http://msh')
$w.WriteAttributeString('schema', 'maml')
$w.WriteAttributeString('xmlns', 'maml', $null, $maml)
$w.WriteAttributeString('xmlns', 'command', $null, $command)
$w.WriteAttributeString('xmlns', 'dev', $null, $dev)
foreach ($cmdlet in ($module.ExportedCmdlets.Values | Sort-Object Name)) {
    $help = $data[$cmdlet.Name]
    if (-not $help) { $missing += $cmdlet.Name; continue }
    $w.WriteStartElement('command', 'command', $command)
    $w.WriteStartElement('command', 'details', $command)
    $w.WriteElementString('command', 'name', $command, $cmdlet.Name)
    $w.WriteElementString('command', 'verb', $command, $cmdlet.Verb)
    $w.WriteElementString('command', 'noun', $command, $cmdlet.Noun)
    $w.WriteStartElement('maml', 'description', $maml); Para $w $help.Synopsis; $w.WriteEndElement()
    $w.WriteEndElement()
    $w.WriteStartElement('maml', 'description', $maml); Para $w $help.Description; $w.WriteEndElement()

    $parameters = $cmdlet.Parameters.Values | Where-Object { $common -notcontains $_.Name }
    $w.WriteStartElement('command', 'syntax', $command)
    foreach ($set in $cmdlet.ParameterSets) {
        $w.WriteStartElement('command', 'syntaxItem', $command)
        $w.WriteElementString('maml', 'name', $maml, $cmdlet.Name)
        foreach ($p in ($set.Parameters | Where-Object { $common -notcontains $_.Name })) {
            $w.WriteStartElement('command', 'parameter', $command)
            $w.WriteAttributeString('required', "$($p.IsMandatory)".ToLower())
            $w.WriteAttributeString('position', $(if ($p.Position -ge 0) { "$($p.Position + 1)" } else { 'named' }))
            $w.WriteElementString('maml', 'name', $maml, $p.Name)
            if ($p.ParameterType -ne [System.Management.Automation.SwitchParameter]) {
                $w.WriteElementString('command', 'parameterValue', $command, $p.ParameterType.Name)
            }
            $w.WriteEndElement()
        }
        $w.WriteEndElement()
    }
    $w.WriteEndElement()

    $w.WriteStartElement('command', 'parameters', $command)
    foreach ($p in ($parameters | Sort-Object Name)) {
        $text = $help.Parameters[$p.Name]
        if (-not $text) { $text = $data.CommonParameters[$p.Name] }
        if (-not $text) { $missing += "$($cmdlet.Name) -$($p.Name)"; continue }
        $attribute = $p.Attributes | Where-Object { $_ -is [System.Management.Automation.ParameterAttribute] } | Select-Object -First 1
        $w.WriteStartElement('command', 'parameter', $command)
        $w.WriteAttributeString('required', "$($attribute.Mandatory)".ToLower())
        $w.WriteAttributeString('pipelineInput', $(if ($attribute.ValueFromPipelineByPropertyName) { 'true (ByPropertyName)' } elseif ($attribute.ValueFromPipeline) { 'true (ByValue)' } else { 'false' }))
        $w.WriteAttributeString('position', $(if ($attribute.Position -ge 0) { "$($attribute.Position + 1)" } else { 'named' }))
        $w.WriteElementString('maml', 'name', $maml, $p.Name)
        $w.WriteStartElement('maml', 'description', $maml); Para $w $text; $w.WriteEndElement()
        $w.WriteElementString('command', 'parameterValue', $command, $p.ParameterType.Name)
        $w.WriteStartElement('dev', 'type', $dev); $w.WriteElementString('maml', 'name', $maml, $p.ParameterType.FullName); $w.WriteEndElement()
        $w.WriteEndElement()
    }
    $w.WriteEndElement()

    $w.WriteStartElement('command', 'inputTypes', $command)
    $w.WriteStartElement('command', 'inputType', $command)
    $w.WriteStartElement('dev', 'type', $dev); $w.WriteElementString('maml', 'name', $maml, $help.Inputs); $w.WriteEndElement()
    $w.WriteEndElement(); $w.WriteEndElement()
    $w.WriteStartElement('command', 'returnValues', $command)
    $w.WriteStartElement('command', 'returnValue', $command)
    $w.WriteStartElement('dev', 'type', $dev); $w.WriteElementString('maml', 'name', $maml, $help.Outputs); $w.WriteEndElement()
    $w.WriteEndElement(); $w.WriteEndElement()

    $w.WriteStartElement('command', 'examples', $command)
    $number = 0
    foreach ($example in $help.Examples) {
        $number++
        $w.WriteStartElement('command', 'example', $command)
        $w.WriteElementString('maml', 'title', $maml, "-------------------------- Example $number --------------------------")
        $w.WriteElementString('dev', 'code', $dev, $example.Code.Trim())
        $w.WriteStartElement('dev', 'remarks', $dev); Para $w $example.Remarks; $w.WriteEndElement()
        $w.WriteEndElement()
    }
    $w.WriteEndElement()
    $w.WriteStartElement('command', 'relatedLinks', $command)
    foreach ($link in @('about_Vexo') + @($help.Related)) {
        if (-not $link) { continue }
        $w.WriteStartElement('maml', 'navigationLink', $maml); $w.WriteElementString('maml', 'linkText', $maml, $link); $w.WriteEndElement()
    }
    $w.WriteEndElement()
    $w.WriteEndElement()
}
$w.WriteEndElement()
$w.WriteEndDocument()
$w.Close()
if ($missing) { throw "No help text for: $($missing -join ', ') (bindings/powershell/help/Vexo.help.psd1)" }
