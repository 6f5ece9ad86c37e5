# The module Vexo on PowerShell 7 against the reference agent: every cmdlet's
# main path, the pipeline, -WhatIf, refusals, failed connects and time-outs
# with their error categories, import all or nothing, the settings document
# against vexoctl, the module's table and messages against vexoctl's, tab
# completion, the manifest and the help. run.ps1 passes the paths:
#   VEXO_PS_MODULES  the folder that holds the module folder Vexo
#   VEXO_PS_TOOLS    the build tree with vexoctl and vexo-agent-sim
#   VEXO_PS_PACKAGES the folder of Vexo.<version>.nupkg
BeforeAll {
    $script:modules = $env:VEXO_PS_MODULES
    $script:sim = Join-Path $env:VEXO_PS_TOOLS 'tools/agent_sim/vexo-agent-sim'
    $script:vexoctlPath = Join-Path $env:VEXO_PS_TOOLS 'tools/vexoctl/vexoctl'
    $script:stallingAgent = Join-Path $PSScriptRoot 'stalling_agent.py'
    $script:versionHeader = Get-Content (Join-Path $PSScriptRoot '../../../include/vexo/Version.h') -Raw
    Import-Module (Join-Path $modules 'Vexo/Vexo.psd1') -Force

    # The library reads VEXO_PIPE_DIR and VEXO_AGENT_ACCOUNTS from the process's
    # environment, which $env: does not change on Unix: both are set.
    if (-not ('VexoTest.Native' -as [type])) {
        Add-Type -Namespace VexoTest -Name Native -MemberDefinition @'
[System.Runtime.InteropServices.DllImport("libc")] public static extern int setenv(string name, string value, int overwrite);
[System.Runtime.InteropServices.DllImport("libc")] public static extern int unsetenv(string name);
'@
    }
    function script:Set-ProcessVariable([string] $Name, [AllowNull()] [string] $Value) {
        if ($null -eq $Value) {
            [void][VexoTest.Native]::unsetenv($Name)
            Remove-Item "env:$Name" -ErrorAction SilentlyContinue
        } else {
            [void][VexoTest.Native]::setenv($Name, $Value, 1)
            Set-Item "env:$Name" $Value
        }
    }

    function script:New-PrivateDirectory {
        $directory = Join-Path ([System.IO.Path]::GetTempPath()) ('vexo-ps-' + [guid]::NewGuid().ToString('N').Substring(0, 12))
        New-Item -ItemType Directory $directory | Out-Null
        $directory
    }

    # An agent in a directory of its own, serving once its first line says so;
    # VEXO_PIPE_DIR names that directory. -Stalling: stalling_agent.py, with
    # the arguments after its directory.
    function script:Start-Agent([string[]] $Arguments = @(), [switch] $Stalling) {
        $directory = New-PrivateDirectory
        $start = [System.Diagnostics.ProcessStartInfo]::new()
        if ($Stalling) {
            $start.FileName = 'python3'
            foreach ($argument in @($stallingAgent, $directory) + $Arguments) { $start.ArgumentList.Add($argument) }
            $start.RedirectStandardInput = $true
        } else {
            $start.FileName = $sim
            foreach ($argument in @('--pipe-dir', $directory) + $Arguments) { $start.ArgumentList.Add($argument) }
        }
        $start.RedirectStandardOutput = $true
        $start.UseShellExecute = $false
        $process = [System.Diagnostics.Process]::Start($start)
        $line = $process.StandardOutput.ReadLine()
        if ($line -notmatch 'serving') { throw "the agent did not start: $line" }
        Set-ProcessVariable VEXO_PIPE_DIR $directory
        [pscustomobject]@{ Process = $process; Directory = $directory; Stalling = [bool]$Stalling }
    }

    function script:Stop-Agent($Agent) {
        if (-not $Agent) { return }
        if ($Agent.Stalling) { $Agent.Process.StandardInput.Close() } else { & kill -TERM $Agent.Process.Id }
        $Agent.Process.WaitForExit()
        Remove-Item -Recurse -Force $Agent.Directory
        Set-ProcessVariable VEXO_PIPE_DIR $null
    }

    # vexoctl against the same endpoint: its exit code, standard output and error.
    function script:Invoke-Vexoctl([string[]] $Arguments) {
        $errorFile = [System.IO.Path]::GetTempFileName()
        $output = & $vexoctlPath @Arguments 2> $errorFile
        $result = [pscustomobject]@{
            ExitCode = $LASTEXITCODE
            Output   = @($output)
            Errors   = @(Get-Content $errorFile)
        }
        Remove-Item $errorFile
        $result
    }

    # The error record a command writes or throws.
    function script:Get-ErrorRecord([scriptblock] $Command) {
        try {
            & $Command -ErrorAction Stop | Out-Null
        } catch {
            return $_
        }
        throw 'no error'
    }

    function script:Write-Document([string] $Path, [string] $Json) {
        [System.IO.File]::WriteAllText($Path, $Json, [System.Text.UTF8Encoding]::new($false))
    }
}

Describe 'Against the reference agent' {
    BeforeEach { $script:agent = Start-Agent }
    AfterEach { Stop-Agent $agent }

    It 'Get-VexoSetting reads every setting, as vexoctl names and prints it' {
        $settings = Get-VexoSetting
        $lines = (Invoke-Vexoctl get).Output
        $settings.Count | Should -Be $lines.Count
        for ($i = 0; $i -lt $lines.Count; $i++) {
            $name, $text = $lines[$i] -split ':\s+', 2
            $settings[$i].Name | Should -Be $name
            $settings[$i].Text | Should -Be $text
        }
        $settings[0] | Should -BeOfType Vexo.PowerShell.VexoSetting
    }

    It 'Get-VexoSetting prints a table of names, values as vexoctl prints them, and labels' {
        $lines = (Get-VexoSetting | Out-String -Width 120) -split "`r?`n" | Where-Object { $_ }
        $lines[0] | Should -Match '^Name\s+Value\s+Setting$'
        $lines | Should -Contain ('{0,-22} {1,-46} {2}' -f 'daytime-sleep', '15m (900 s)', 'Day-time sleep')
        $lines | Should -Contain ('{0,-22} {1,-46} {2}' -f 'cycles', '42', 'Cycles (read-only)')
    }

    It 'Get-VexoSetting gives the values and keys of vexoctl get --json' {
        $json = (Invoke-Vexoctl get, --json).Output -join "`n" | ConvertFrom-Json -AsHashtable
        foreach ($setting in Get-VexoSetting) {
            $expected = $json[$setting.Key]
            if ($expected -is [hashtable]) { $expected = $expected.value }
            $setting.Value | Should -Be $expected -Because $setting.Name
        }
        @((Get-VexoSetting).Key) | Should -Be @($json.Keys)
    }

    It 'Get-VexoSetting takes names in any case and wildcards' {
        (Get-VexoSetting -Name DUSK, Dawn).Name | Should -Be @('dusk', 'dawn')
        (Get-VexoSetting '*SLEEP').Name | Should -Be @('daytime-sleep', 'nighttime-sleep')
        'remote-wake' | Get-VexoSetting | ForEach-Object Value | Should -BeFalse
    }

    It 'Set-VexoSetting puts values in vexoctl''s forms' -ForEach @(
        @{ Name = 'daytime-sleep'; Value = '20m'; Held = 1200 }
        @{ Name = 'Daytime-Sleep'; Value = 1800; Held = 1800 }
        @{ Name = 'nighttime-sleep'; Value = '1h30m'; Held = 5400 }
        @{ Name = 'dusk'; Value = '21:30'; Held = '21:30' }
        @{ Name = 'dawn'; Value = 405; Held = '06:45' }
        @{ Name = 'remote-wake'; Value = 'on'; Held = $true }
        @{ Name = 'enabled'; Value = $false; Held = $false }
        @{ Name = 'hibernate-option'; Value = 'disabled'; Held = $false }
        @{ Name = 'enterprise-mode'; Value = 'YES'; Held = $true }
    ) {
        Set-VexoSetting -Name $Name -Value $Value
        (Get-VexoSetting $Name).Value | Should -Be $Held
        Test-VexoSetting -Name $Name -Value $Value | Should -BeTrue
    }

    It 'Set-VexoSetting -PassThru writes the setting as set' {
        $set = Set-VexoSetting dusk 21:15 -PassThru
        $set.Name | Should -Be 'dusk'
        $set.Text | Should -Be '21:15'
    }

    It 'Test-VexoSetting compares in meaning, also for read-only settings' {
        Test-VexoSetting daytime-sleep 900 | Should -BeTrue
        Test-VexoSetting daytime-sleep 15m | Should -BeTrue
        Test-VexoSetting daytime-sleep 16m | Should -BeFalse
        Test-VexoSetting dusk 22:00 | Should -BeTrue
        Test-VexoSetting cycles 42 | Should -BeTrue
        Test-VexoSetting wake-from-s4 yes | Should -BeTrue
        Test-VexoSetting launch-condition 0xA | Should -BeTrue
    }

    It 'the objects of Get-VexoSetting go back through Set-VexoSetting' {
        Get-VexoSetting dusk, dawn |
            ForEach-Object { $_.Value = ([TimeSpan]$_.Value).Add([TimeSpan]::FromMinutes(30)).ToString('hh\:mm'); $_ } |
            Set-VexoSetting
        (Get-VexoSetting dusk, dawn).Value | Should -Be @('22:30', '07:00')

        $before = (Invoke-Vexoctl export).Output -join "`n"
        Get-VexoSetting | Where-Object Writable | Set-VexoSetting -ErrorAction Stop
        (Invoke-Vexoctl export).Output -join "`n" | Should -Be $before

        [pscustomobject]@{ Name = 'nighttime-sleep'; Value = '2h' }, [pscustomobject]@{ Name = 'remote-wake'; Value = $true } |
            Set-VexoSetting
        (Get-VexoSetting nighttime-sleep, remote-wake).Text | Should -Be @('2h (7200 s)', 'on')
        # The cmdlets of a pipeline leave the process's time limit as it was.
        [Vexo.AgentConnect]::vexoGetExchangeTimeout() | Should -Be 0
    }

    It '-WhatIf changes nothing' {
        $before = (Invoke-Vexoctl export).Output -join "`n"
        $document = Join-Path $agent.Directory 'plan.json'
        Write-Document $document '{"format": "vexoctl-settings/2", "settings": {"dusk": "20:00", "remote_wake": true}}'

        Set-VexoSetting dusk 20:00 -WhatIf
        Get-VexoSetting | Where-Object Writable | ForEach-Object { $_.Value = $_.Value; $_ } | Set-VexoSetting -WhatIf
        $plan = Import-VexoSetting $document -WhatIf 6>&1 | Out-String
        Restore-VexoDefault -WhatIf
        Export-VexoSetting (Join-Path $agent.Directory 'never.json') -WhatIf

        (Invoke-Vexoctl export).Output -join "`n" | Should -Be $before
        Test-Path (Join-Path $agent.Directory 'never.json') | Should -BeFalse
    }

    It 'Import-VexoSetting -WhatIf shows the plan' {
        $document = Join-Path $agent.Directory 'plan.json'
        Write-Document $document '{"format": "vexoctl-settings/2", "settings": {"dusk": "20:00", "dawn": "06:30"}}'
        $shown = pwsh -NoProfile -NonInteractive -Command "Import-Module '$modules/Vexo/Vexo.psd1'; Import-VexoSetting '$document' -WhatIf" 2>&1 | Out-String
        $shown | Should -Match 'What if: .*1 of 2 settings change'
        $shown | Should -Match 'dusk: 22:00 -> 20:00'
        $shown | Should -Match 'dawn: 06:30 \(unchanged\)'
        (Get-VexoSetting dusk).Value | Should -Be '22:00'
    }

    It 'Restore-VexoDefault restores the defaults, and asks by default' {
        Set-VexoSetting dusk 20:00
        $metadata = [System.Management.Automation.CommandMetadata]::new((Get-Command Restore-VexoDefault))
        $metadata.ConfirmImpact | Should -Be 'High'
        # Asked in a host that cannot ask, it fails and sends nothing.
        pwsh -NoProfile -NonInteractive -Command "Import-Module '$modules/Vexo/Vexo.psd1'; Restore-VexoDefault" 2>&1 | Out-Null
        $LASTEXITCODE | Should -Not -Be 0
        (Get-VexoSetting dusk).Value | Should -Be '20:00'
        Restore-VexoDefault -Confirm:$false
        (Get-VexoSetting dusk).Value | Should -Be '22:00'
    }

    It 'Get-VexoStatus shows what vexoctl status shows' {
        $status = Get-VexoStatus
        $status.Endpoint | Should -Be (Join-Path $agent.Directory 'vexoConfigPipe')
        $status.Enabled | Should -BeTrue
        $status.DaytimeSleepSeconds | Should -Be 900
        $status.Dusk | Should -Be '22:00'
        $text = (Invoke-Vexoctl status).Output
        $text | Should -Contain ('Night-time mode:        ' + $status.NighttimeMode)
        $text | Should -Contain ('Weekend mode:           ' + $status.WeekendMode)
        $status.LastCycle.WakeReasonText | Should -Be "The agent's wake timer"
        $status.LastError.CodeName | Should -Be 'PW_ERROR_OUTLOOK_NOT_RUNNING'
    }

    It 'Get-VexoCycle reads the last and previous cycles with the agent''s texts' {
        $cycles = Get-VexoCycle
        $cycles.Which | Should -Be @('Last', 'Previous')
        $cycles[0].WakeDuration | Should -Be ([TimeSpan]::FromSeconds(95))
        $cycles[0].WakeReason | Should -Be 'WAKEUP_RTC_TIMER'
        $cycles[0].SuspendReasonText | Should -Be 'The wake reached its longest allowed duration'
        $cycles[0].WakeTime | Should -BeGreaterThan $cycles[0].SleepTime
        (Get-VexoCycle -Last).Which | Should -Be 'Last'
    }

    It 'Get-VexoError reads the entries the agent has, with their texts' {
        $errors = Get-VexoError
        $errors.Which | Should -Not -Contain 'PreviousNetDetect'  # none at first
        $errors.Count | Should -Be 7
        ($errors | Where-Object Which -eq 'Previous').CodeName | Should -Be 'RW_ERROR_CERTIFICATE_FAILED'
        (Get-VexoError -Which LastNetDetect).Text | Should -Be 'Net detect was still starting when the platform went to sleep.'
    }

    It 'Export-VexoSetting writes what vexoctl import --check takes and vexoctl export writes' {
        $file = Join-Path $agent.Directory 'exported.json'
        Set-VexoSetting dusk 21:00
        Export-VexoSetting -Path $file
        $check = Invoke-Vexoctl import, --check, $file
        $check.ExitCode | Should -Be 0 -Because ($check.Errors -join "`n")
        Get-Content $file -Raw | Should -Be (((Invoke-Vexoctl export).Output -join "`n") + "`n")
    }

    It 'Import-VexoSetting takes what vexoctl export writes, and puts only what differs' {
        $file = Join-Path $agent.Directory 'exported.json'
        (Invoke-Vexoctl export).Output | Set-Content $file
        Set-VexoSetting dusk 20:00
        Set-VexoSetting daytime-sleep 30m
        $items = Import-VexoSetting $file
        ($items | Where-Object Outcome -eq applied).Setting | Should -Be @('daytime_sleep', 'dusk', 'nighttime_mode')
        ($items | Where-Object Outcome -eq unchanged).Count | Should -Be ($items.Count - 3)
        (Get-VexoSetting dusk, daytime-sleep).Value | Should -Be @('22:00', 900)
        (Import-VexoSetting $file | Where-Object Outcome -ne unchanged) | Should -BeNullOrEmpty
        (Import-VexoSetting $file -Force | Where-Object Outcome -ne applied) | Should -BeNullOrEmpty
    }

    It 'Import-VexoSetting puts every change back when the agent refuses one' {
        $file = Join-Path $agent.Directory 'refused.json'
        # The agent takes no sleep shorter than 60 s; the weekend mode comes last.
        Write-Document $file @'
{"format": "vexoctl-settings/2", "settings": {"daytime_sleep": "20m", "dusk": "21:00",
 "weekend_mode": {"EnableState": true, "DaysSelected": "sat,sun", "SleepDuration": 30}}}
'@
        $record = Get-ErrorRecord { Import-VexoSetting $file }
        $record.CategoryInfo.Category | Should -Be 'InvalidArgument'
        $record.Exception.Message | Should -Match 'weekend_mode: the agent answered VEXO_CONFIG_STATUS_INVALID_DATA \(9\)'
        $record.Exception.Message | Should -Match 'every change was put back'
        (Get-VexoSetting daytime-sleep, dusk).Value | Should -Be @(900, '22:00')
    }

    It 'Import-VexoSetting changes nothing for a document with a problem, as vexoctl names it' -ForEach @(
        @{ Json = '{"format": "vexoctl-settings/2", "settings": {"dusk": "21:00", "dawn": 1440}}' }
        @{ Json = '{"format": "vexoctl-settings/2", "settings": {"dusk": "21:00", "cycles": 3}}' }
        @{ Json = '{"format": "vexoctl-settings/2", "settings": {"dusk": "21:00", "enabled": "on"}}' }
        @{ Json = '{"format": "vexoctl-settings/2", "settings": {"dusk": "21:00", "dusk": "20:00"}}' }
        @{ Json = '{"format": "vexoctl-settings/3", "settings": {"dusk": "21:00"}, "extra": 1}' }
        @{ Json = '{"format": "vexoctl-settings/2", "settings": {}}' }
        @{ Json = '{"format": "vexoctl-settings/2", "settings": {"dusk": "21:00", "nighttime_mode": {"EnableState": true, "SleepDuration": "1h", "DuskMinutes": "22:00", "DawnMinutes": "06:30"}}}' }
        @{ Json = '{"format": "vexoctl-settings/2", "settings": {"weekend_mode": {"EnableState": true, "DaysSelected": ["sat", "sunday", "moon"], "SleepDuration": "2h"}}}' }
        @{ Json = '{"format": "vexoctl-settings/2", "settings": {"weekend_mode": {"EnableState": true, "SleepDuration": "2h"}}}' }
        @{ Json = '{"format": "vexoctl-settings/2", "settings": {"daytime_sleep": "2x"}}' }
        @{ Json = '' }
    ) {
        $file = Join-Path $agent.Directory 'wrong.json'
        Write-Document $file $Json
        $before = (Invoke-Vexoctl export).Output -join "`n"
        Push-Location $agent.Directory
        try {
            $expected = (Invoke-Vexoctl import, wrong.json).Errors -replace '^vexoctl: ', ''
            $record = Get-ErrorRecord { Import-VexoSetting wrong.json }
        } finally {
            Pop-Location
        }
        $record.CategoryInfo.Category | Should -Be 'InvalidData'
        $record.Exception.Message -split "`r?`n" | Should -Be $expected
        (Invoke-Vexoctl export).Output -join "`n" | Should -Be $before
    }

    It 'reads the document of the earlier format' {
        $file = Join-Path $agent.Directory 'old.json'
        Write-Document $file @'
{"format": "vexoctl-settings/1", "uncertain": [], "settings": {"dusk": "21:00",
 "weekend_mode": {"enabled": true, "days": "fri,sat,sun", "sleep": "3h"}}}
'@
        Import-VexoSetting $file | Out-Null
        (Get-VexoSetting dusk).Value | Should -Be '21:00'
        (Get-VexoStatus).WeekendMode | Should -Be 'on, fri,sat,sun, sleep 3h'
    }
}

Describe 'A value the agent refuses' {
    BeforeAll { $script:agent = Start-Agent '--refuse', 'DAYTIME_SLEEP_DURATION=INVALID_DATA' }
    AfterAll { Stop-Agent $agent }

    It 'is an InvalidArgument error with the agent''s status, and the rest goes on' {
        $record = Get-ErrorRecord { Set-VexoSetting daytime-sleep 20m }
        $record.CategoryInfo.Category | Should -Be 'InvalidArgument'
        $record.Exception.Message | Should -Be 'daytime-sleep: the agent answered VEXO_CONFIG_STATUS_INVALID_DATA (9)'
        $record.Exception.Status | Should -Be 'VEXO_CONFIG_STATUS_INVALID_DATA'
        $record.TargetObject | Should -Be 'daytime-sleep'
    }

    It 'a refused reading is a ReadError, and the other settings are read' {
        $settings = Get-VexoSetting -ErrorVariable failures -ErrorAction SilentlyContinue
        $settings.Name | Should -Not -Contain 'daytime-sleep'
        $settings.Count | Should -Be 19
        $failures[0].CategoryInfo.Category | Should -Be 'ReadError'
    }
}

Describe 'An agent that cannot be used' {
    BeforeEach { $script:agent = $null }
    AfterEach {
        Set-ProcessVariable VEXO_AGENT_ACCOUNTS $null
        Stop-Agent $script:agent
        $script:agent = $null
    }

    It 'absent: ResourceUnavailable, in vexoctl''s words' {
        $directory = New-PrivateDirectory
        Set-ProcessVariable VEXO_PIPE_DIR $directory
        try {
            foreach ($command in { Get-VexoSetting }, { Get-VexoStatus }, { Set-VexoSetting dusk 21:00 }, { Restore-VexoDefault -Confirm:$false }) {
                $record = Get-ErrorRecord $command
                $record.CategoryInfo.Category | Should -Be 'ResourceUnavailable'
                $record.Exception.Reason | Should -Be 'absent'
                $record.Exception.Message | Should -Be ("no agent: nothing serves $directory/vexoConfigPipe (no such file; no agent has created it)")
            }
        } finally {
            Remove-Item $directory
            Set-ProcessVariable VEXO_PIPE_DIR $null
        }
    }

    It 'untrusted: SecurityError naming its account, as vexoctl does' {
        $script:agent = Start-Agent
        Set-ProcessVariable VEXO_AGENT_ACCOUNTS nobody
        $record = Get-ErrorRecord { Get-VexoSetting dusk }
        $record.CategoryInfo.Category | Should -Be 'SecurityError'
        $record.Exception.Reason | Should -Be 'untrusted'
        $expected = (Invoke-Vexoctl get, dusk).Errors -replace '^vexoctl: ', ''
        $record.Exception.Message | Should -Be $expected
        Set-ProcessVariable VEXO_AGENT_ACCOUNTS $null
        (Get-VexoSetting dusk).Value | Should -Be '22:00'
    }

    It 'stalled: OperationTimeout within -TimeoutSec, for readings and puts' {
        $script:agent = Start-Agent -Stalling
        foreach ($command in { Get-VexoSetting dusk -TimeoutSec 1 }, { Set-VexoSetting dusk 21:00 -TimeoutSec 1 }) {
            $record = Get-ErrorRecord $command
            $record.CategoryInfo.Category | Should -Be 'OperationTimeout'
            $record.Exception.Message | Should -Match 'no answer from the agent at .*vexoConfigPipe within 1 s: VEXO_CONFIG_STATUS_TIMEOUT \(7\)'
        }
        # The process's own limit is left as it was.
        [Vexo.AgentConnect]::vexoGetExchangeTimeout() | Should -Be 0
    }
}

Describe 'An import that the agent stalls halfway' {
    BeforeAll {
        $script:agent = Start-Agent
        $header = Get-Content (Join-Path $PSScriptRoot '../../../include/vexo/ConfigId.h') -Raw
        $dusk = [regex]::Match($header, 'VEXO_CONFIG_ID_DUSK_MINUTES = (\d+)').Groups[1].Value
        # In front of the agent: the first put of dusk gets no answer.
        $script:proxy = Start-Agent -Stalling '--forward', $agent.Directory, '--hold', $dusk
    }
    AfterAll {
        Stop-Agent $proxy
        Set-ProcessVariable VEXO_PIPE_DIR $agent.Directory
        Stop-Agent $agent
    }

    It 'ends with OperationTimeout, and what was changed is put back' {
        $file = Join-Path $proxy.Directory 'stalled.json'
        Write-Document $file '{"format": "vexoctl-settings/2", "settings": {"daytime_sleep": "20m", "dusk": "21:00", "dawn": "07:00"}}'
        $record = Get-ErrorRecord { Import-VexoSetting $file -TimeoutSec 1 }
        $proxy.Process.StandardOutput.ReadLine() | Should -Match '^held '
        $record.CategoryInfo.Category | Should -Be 'OperationTimeout'
        $record.Exception.Message | Should -Match 'dusk: no answer from the agent'
        $record.Exception.Message | Should -Match 'every change was put back'
        Set-ProcessVariable VEXO_PIPE_DIR $agent.Directory
        (Get-VexoSetting daytime-sleep, dusk, dawn).Value | Should -Be @(900, '22:00', '06:30')
    }
}

Describe 'The module''s table is vexoctl''s' {
    BeforeAll { $script:agent = Start-Agent }
    AfterAll { Stop-Agent $agent }

    It 'names the settings vexoctl get names, in its order' {
        $help = (Invoke-Vexoctl help, get).Output -join ' '
        $listed = [regex]::Match($help, 'Settings to read: ([a-z0-9, -]+)').Groups[1].Value.Trim() -split ',\s*'
        (Get-VexoSetting).Name | Should -Be $listed
    }

    It 'refuses what vexoctl set refuses, with its message: <Name> <Value>' -ForEach @(
        @{ Name = 'dusk'; Value = '25:00' }
        @{ Name = 'dusk'; Value = '1440' }
        @{ Name = 'dawn'; Value = '7:5' }
        @{ Name = 'dawn'; Value = '-1' }
        @{ Name = 'daytime-sleep'; Value = '2x' }
        @{ Name = 'daytime-sleep'; Value = '4294967295' }
        @{ Name = 'daytime-sleep'; Value = '1m1h' }
        @{ Name = 'nighttime-sleep'; Value = '99999999999h' }
        @{ Name = 'enabled'; Value = 'maybe' }
        @{ Name = 'remote-wake'; Value = '2' }
        @{ Name = 'dusx'; Value = '1' }
        @{ Name = 'sleep'; Value = '1' }
        @{ Name = 'cycles'; Value = '3' }
    ) {
        $expected = (Invoke-Vexoctl set, $Name, $Value).Errors -replace '^vexoctl: ', ''
        $expected | Should -Not -BeNullOrEmpty
        $record = Get-ErrorRecord { Set-VexoSetting -Name $Name -Value $Value }
        $record.Exception.Message | Should -Be $expected
    }

    It 'puts what vexoctl set puts: <Name> <Value>' -ForEach @(
        @{ Name = 'daytime-sleep'; Value = '1H30M' }
        @{ Name = 'daytime-sleep'; Value = '90s' }
        @{ Name = 'dusk'; Value = '0' }
        @{ Name = 'dawn'; Value = '7:05' }
        @{ Name = 'bios-password'; Value = 'Enable' }
    ) {
        Invoke-Vexoctl set, $Name, $Value | Out-Null
        $byVexoctl = (Get-VexoSetting $Name).Text
        Restore-VexoDefault -Confirm:$false
        Set-VexoSetting $Name $Value
        (Get-VexoSetting $Name).Text | Should -Be $byVexoctl
    }
}

Describe 'Tab completion' {
    It 'completes the names of settings, and the values of switches' -ForEach @(
        @{ Line = 'Set-VexoSetting -Name da'; Expected = @('daytime-sleep', 'dawn') }
        @{ Line = 'Get-VexoSetting -Name feature'; Expected = @('feature-availability', 'feature-capability') }
        @{ Line = 'Set-VexoSetting -Name cyc'; Expected = @() }
        @{ Line = 'Set-VexoSetting -Name remote-wake -Value o'; Expected = @('on', 'off') }
        @{ Line = 'Test-VexoSetting -Name wake-from-s4 -Value '; Expected = @('yes', 'no') }
        @{ Line = 'Set-VexoSetting -Name dusk -Value '; Expected = @() }
    ) {
        $completions = (TabExpansion2 -inputScript $Line -cursorColumn $Line.Length).CompletionMatches
        @($completions.CompletionText) | Should -Be $Expected
    }
}

Describe 'The manifest and the help' {
    It 'Test-ModuleManifest takes the manifest, with the product version and both editions' {
        $manifest = Test-ModuleManifest (Join-Path $modules 'Vexo/Vexo.psd1')
        $version = [regex]::Match($versionHeader, 'VEXO_VERSION_STRING "([0-9.]+)"').Groups[1].Value
        $manifest.Version | Should -Be ([version]$version)
        $manifest.CompatiblePSEditions | Should -Be @('Desktop', 'Core')
        $data = Import-PowerShellDataFile (Join-Path $modules 'Vexo/Vexo.psd1')
        $data.CmdletsToExport | Should -Not -Match '\*'
        @($data.CmdletsToExport | Sort-Object) | Should -Be @((Get-Command -Module Vexo).Name | Sort-Object)
    }

    It 'every cmdlet has help with a synopsis, a description, its parameters and examples: <_>' -ForEach @(
        'Get-VexoSetting', 'Set-VexoSetting', 'Test-VexoSetting', 'Export-VexoSetting', 'Import-VexoSetting',
        'Get-VexoStatus', 'Get-VexoCycle', 'Get-VexoError', 'Restore-VexoDefault'
    ) {
        $help = Get-Help $_ -Full
        $help.Synopsis | Should -Not -Match "^\s*$_"
        $help.description.Text | Should -Not -BeNullOrEmpty
        @($help.examples.example).Count | Should -BeGreaterThan 0
        $help.parameters.parameter.name | Should -Contain 'TimeoutSec'
        foreach ($parameter in $help.parameters.parameter) { $parameter.description.Text | Should -Not -BeNullOrEmpty }
        (Get-Help $_ -Examples | Out-String) | Should -Match 'Example 1'
    }

    It 'about_Vexo is there, with an Intune detection and remediation pair' {
        $saved = $env:PSModulePath
        $env:PSModulePath = $modules + [System.IO.Path]::PathSeparator + $env:PSModulePath
        try {
            $about = Get-Help about_Vexo | Out-String
        } finally {
            $env:PSModulePath = $saved
        }
        $about | Should -Match 'detection'
        $about | Should -Match 'remediation'
    }

    It 'the -WhatIf and -Confirm of every cmdlet that changes something' {
        foreach ($name in 'Set-VexoSetting', 'Import-VexoSetting', 'Restore-VexoDefault', 'Export-VexoSetting') {
            (Get-Command $name).Parameters.Keys | Should -Contain 'WhatIf'
            (Get-Command $name).Parameters.Keys | Should -Contain 'Confirm'
        }
        foreach ($name in (Get-Command -Module Vexo).Name) {
            (Get-Command $name).Parameters['TimeoutSec'].ParameterType | Should -Be ([int])
        }
    }
}

Describe 'The package' {
    BeforeAll { $script:agent = Start-Agent }
    AfterAll { Stop-Agent $agent }

    # A HOME of the test's own: the repositories and the modules installed for the
    # current user land there, not in the user's profile.
    It '<Client> takes it from a folder repository, and the module it installs works' -ForEach @(
        @{ Client = 'Install-PSResource'; Script = 'Register-PSResourceRepository -Name Local -Uri $env:VEXO_PS_PACKAGES -Trusted; Install-PSResource -Name Vexo -Repository Local -Scope CurrentUser' }
        @{ Client = 'Install-Module'; Script = 'Register-PSRepository -Name Local -SourceLocation $env:VEXO_PS_PACKAGES -InstallationPolicy Trusted; Install-Module -Name Vexo -Repository Local -Scope CurrentUser' }
    ) {
        $home_ = New-PrivateDirectory
        $saved = $env:HOME, $env:PSModulePath, $env:APPDATA
        $env:HOME = $home_
        $env:PSModulePath = $null
        # PowerShellGet keeps its NuGet.Config under APPDATA, which Linux leaves unset:
        # it would land relative to the working directory.
        $env:APPDATA = $home_
        try {
            $command = "`$ErrorActionPreference = 'Stop'; $Script; Import-Module Vexo; (Get-Module Vexo).ModuleBase; (Get-VexoSetting dusk).Text"
            $output = pwsh -NoProfile -NonInteractive -WorkingDirectory $home_ -Command $command 2>&1
            $LASTEXITCODE | Should -Be 0 -Because ($output -join "`n")
            $output[-2] | Should -BeLike "$home_*"
            $output[-1] | Should -Be '22:00'
        } finally {
            $env:HOME, $env:PSModulePath, $env:APPDATA = $saved
            Remove-Item -Recurse -Force $home_
        }
    }
}
