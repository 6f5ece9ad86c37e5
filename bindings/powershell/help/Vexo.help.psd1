# The help texts of the module's cmdlets; New-MamlHelp.ps1 turns them into
# Vexo.PowerShell.dll-Help.xml with the syntax of the cmdlets themselves.
@{
    CommonParameters = @{
        TimeoutSec = 'Seconds to wait for each answer of the agent (default 10); 0 waits without a limit. An exchange that has had no answer within it ends with an error of the category OperationTimeout. Connecting waits up to 2 s more while every instance of the agent''s pipe is busy. The limit is the process''s: cmdlets of one process that run at the same time in several runspaces share it.'
    }

    'Get-VexoSetting' = @{
        Synopsis    = 'Reads settings of the Vexo agent.'
        Description = @'
Reads the settings that the agent holds in scalar items, by the names vexoctl uses (vexoctl help get): enabled, daytime-sleep, nighttime-sleep, dusk, dawn, remote-wake, enterprise-mode, hibernate-option, bios-password, and the read-only cycles, error-count, feature-availability, feature-capability, rw-on-s4-capability, wake-from-s4, hibernate-timeout, outlook-connect-time, launch-condition, check-update-state and software-update-status.

Each setting is one VexoSetting object with Name (vexoctl's name), Value (a bool for a switch, seconds for a duration, "HH:MM" for a time of day, a number otherwise), Text (the value as vexoctl prints it, "15m (900 s)"), Label, Key (the key in the settings document) and Writable.

A setting the agent refuses to read is an error of the category ReadError, and the others are still read.
'@
        Parameters  = @{
            Name = 'The names of the settings, without regard to case; wildcards are allowed (*sleep). Without it, every setting. A name that names no setting is an error of the category ObjectNotFound that suggests the closest names.'
        }
        Inputs      = 'System.String (names of settings)'
        Outputs     = 'Vexo.PowerShell.VexoSetting'
        Examples    = @(
            @{ Code = 'Get-VexoSetting'; Remarks = 'Every setting, one line each, with its value as vexoctl prints it.' }
            @{ Code = 'Get-VexoSetting -Name dusk, dawn'; Remarks = 'Night begins at dusk and ends at dawn; both are times of day.' }
            @{ Code = '(Get-VexoSetting daytime-sleep).Value'; Remarks = 'The day-time sleep in seconds, for a script.' }
            @{ Code = 'Get-VexoSetting *sleep | Format-List *'; Remarks = 'Both sleep durations with every property.' }
        )
        Related     = @('Set-VexoSetting', 'Test-VexoSetting', 'Export-VexoSetting')
    }

    'Set-VexoSetting' = @{
        Synopsis    = 'Changes one setting of the Vexo agent.'
        Description = @'
Puts one value of a writable setting, named as vexoctl names it, without regard to case. Values take vexoctl's forms: a switch on or off (also true/false, yes/no, 1/0, enable/disable, or a PowerShell bool); a duration as plain seconds or with the units h, m and s in that order (90s, 15m, 1h30m); a time of day as HH:MM or as minutes after midnight (21:30, 1290).

A value that is not of the setting's form is refused before anything is sent, with vexoctl's message, as an error of the category InvalidArgument. A value that the agent refuses (a sleep outside what it takes) is an error of the category InvalidArgument with the agent's status.

Name and Value are taken from the pipeline by property name, so the objects of Get-VexoSetting, or any objects with Name and Value, can be piped in.
'@
        Parameters  = @{
            Name     = 'The name of a writable setting: enabled, daytime-sleep, nighttime-sleep, dusk, dawn, remote-wake, enterprise-mode, hibernate-option or bios-password.'
            Value    = 'The value, in one of the forms described above; a number for a duration is seconds, for a time of day minutes after midnight.'
            PassThru = 'Writes the setting as a VexoSetting object once the agent has taken it.'
            WhatIf   = 'Shows what would be put, and puts nothing.'
            Confirm  = 'Asks before the value is put.'
        }
        Inputs      = 'Objects with the properties Name and Value'
        Outputs     = 'None, or Vexo.PowerShell.VexoSetting with -PassThru'
        Examples    = @(
            @{ Code = 'Set-VexoSetting -Name daytime-sleep -Value 20m'; Remarks = 'Sleep for 20 minutes during the day.' }
            @{ Code = 'Set-VexoSetting dusk 21:30 -PassThru'; Remarks = 'Night begins at half past nine; the setting is written back as the agent holds it.' }
            @{ Code = 'Set-VexoSetting remote-wake on -WhatIf'; Remarks = 'Shows the change and sends nothing.' }
            @{ Code = @'
Get-VexoSetting dusk, dawn |
    ForEach-Object { $_.Value = ([TimeSpan]$_.Value).Add([TimeSpan]::FromMinutes(30)).ToString('hh\:mm'); $_ } |
    Set-VexoSetting
'@; Remarks = 'Moves dusk and dawn half an hour later: the objects of Get-VexoSetting go back through the pipeline.' }
            @{ Code = '[pscustomobject]@{ Name = ''enabled''; Value = $false } | Set-VexoSetting -Confirm'; Remarks = 'Turns the agent off, after asking.' }
        )
        Related     = @('Get-VexoSetting', 'Test-VexoSetting', 'Import-VexoSetting')
    }

    'Test-VexoSetting' = @{
        Synopsis    = 'Tells whether the Vexo agent holds a value.'
        Description = @'
Reads one setting and writes $true when the agent holds the value given, in any form that Set-VexoSetting takes (20m and 1200 are one value), $false otherwise. For a read-only setting, the value is a number (or yes/no for wake-from-s4).

Useful as a detection script: it changes nothing.
'@
        Parameters  = @{
            Name  = 'The name of the setting, without regard to case.'
            Value = 'The value to compare with what the agent holds.'
        }
        Inputs      = 'Objects with the properties Name and Value'
        Outputs     = 'System.Boolean'
        Examples    = @(
            @{ Code = 'Test-VexoSetting -Name daytime-sleep -Value 20m'; Remarks = '$true when the day-time sleep is 20 minutes (1200 s).' }
            @{ Code = 'if (-not (Test-VexoSetting enabled on)) { exit 1 }'; Remarks = 'Exits with 1 when the agent is off.' }
        )
        Related     = @('Get-VexoSetting', 'Set-VexoSetting')
    }

    'Export-VexoSetting' = @{
        Synopsis    = 'Writes the Vexo agent''s settings to a settings document.'
        Description = @'
Reads every writable setting and both modes (night-time and weekend) and writes them as the JSON document that vexoctl export writes and vexoctl import and Import-VexoSetting read (format "vexoctl-settings/2"), UTF-8 without a byte order mark.

The file is written only when every setting could be read, and replaced as a whole: a reader never sees half of it.
'@
        Parameters  = @{
            Path      = 'The file to write.'
            NoClobber = 'Refuses to replace a file that exists.'
            PassThru  = 'Writes the file''s FileInfo.'
            WhatIf    = 'Reads the settings and shows the file it would write, and writes nothing.'
            Confirm   = 'Asks before the file is written.'
        }
        Inputs      = 'None'
        Outputs     = 'None, or System.IO.FileInfo with -PassThru'
        Examples    = @(
            @{ Code = 'Export-VexoSetting -Path C:\ProgramData\Vexo\baseline.json'; Remarks = 'Keeps this machine''s settings as a baseline for others.' }
            @{ Code = 'Export-VexoSetting before.json; Set-VexoSetting dusk 21:00; Import-VexoSetting before.json'; Remarks = 'Changes dusk for a while and puts everything back as it was.' }
        )
        Related     = @('Import-VexoSetting', 'Get-VexoSetting')
    }

    'Import-VexoSetting' = @{
        Synopsis    = 'Applies a settings document to the Vexo agent, all or nothing.'
        Description = @'
Reads a document that vexoctl export or Export-VexoSetting wrote (formats "vexoctl-settings/2" and "vexoctl-settings/1"), checks all of it first and names every problem, then reads what each setting holds and puts only the settings whose value differs (all of them with -Force), the scalars in vexoctl's order, then the night-time and the weekend mode.

All or nothing: when the agent refuses a value, gives no answer in time, or the import is stopped with Ctrl+C, the settings already changed are put back, newest first. A document with a problem changes nothing. The settings that could not be put back are named in the error.

With -WhatIf, the settings are read and the plan is shown (each setting's current and wanted value), and nothing is put.

Writes one VexoImportItem per setting of the document: Setting (its key), Old, New and Outcome: applied, unchanged, refused, restored, not_restored, not_sent or unknown (the exchange of the put failed, so whether the agent took it is not known).
'@
        Parameters  = @{
            Path    = 'The document; also taken from the pipeline as FullName (Get-ChildItem).'
            Force   = 'Puts every setting of the document, also those that hold its value already.'
            WhatIf  = 'Shows the plan, and puts nothing.'
            Confirm = 'Shows the plan and asks before anything is put.'
        }
        Inputs      = 'System.String, or files (FullName) from Get-ChildItem'
        Outputs     = 'Vexo.PowerShell.VexoImportItem'
        Examples    = @(
            @{ Code = 'Import-VexoSetting -Path baseline.json'; Remarks = 'Applies the baseline; what already holds its value is not put.' }
            @{ Code = 'Import-VexoSetting baseline.json -WhatIf'; Remarks = 'Shows which settings would change, from what to what.' }
            @{ Code = 'Import-VexoSetting baseline.json | Where-Object Outcome -eq applied'; Remarks = 'The settings that were changed.' }
        )
        Related     = @('Export-VexoSetting', 'Set-VexoSetting')
    }

    'Get-VexoStatus' = @{
        Synopsis    = 'Shows the Vexo agent at a glance.'
        Description = 'The agent''s settings, modes, features, counters, last cycle and last error in one object, as vexoctl status shows them, with the endpoint and the version of the client library. A part that the agent refuses to read is left empty and written as an error.'
        Parameters  = @{}
        Inputs      = 'None'
        Outputs     = 'Vexo.PowerShell.VexoStatus'
        Examples    = @(
            @{ Code = 'Get-VexoStatus'; Remarks = 'Everything on one screen.' }
            @{ Code = 'try { Get-VexoStatus -TimeoutSec 3 | Out-Null; ''reachable'' } catch { $_.CategoryInfo.Category }'; Remarks = 'Whether the agent answers within 3 s, or why not: ResourceUnavailable (absent or busy), SecurityError (an agent under an account that is not trusted) or OperationTimeout.' }
        )
        Related     = @('Get-VexoSetting', 'Get-VexoCycle', 'Get-VexoError')
    }

    'Get-VexoCycle' = @{
        Synopsis    = 'Reads the Vexo agent''s last and previous sleep/wake cycles.'
        Description = 'One VexoCycle per cycle the agent has: when the platform slept and woke (UTC), how long it stayed awake, why it woke and why it went to sleep, in the agent''s words, and the whole record in Record.'
        Parameters  = @{
            Last = 'Only the last cycle.'
        }
        Inputs      = 'None'
        Outputs     = 'Vexo.PowerShell.VexoCycle'
        Examples    = @(
            @{ Code = 'Get-VexoCycle'; Remarks = 'The last and the previous cycle.' }
            @{ Code = '(Get-VexoCycle -Last).WakeReasonText'; Remarks = 'Why the platform woke last, in the agent''s words.' }
        )
        Related     = @('Get-VexoError', 'Get-VexoStatus')
    }

    'Get-VexoError' = @{
        Synopsis    = 'Reads the Vexo agent''s last and previous errors, overall and per feature.'
        Description = 'One VexoError per entry the agent has (an entry it does not have is left out): Which, Time (UTC), Code, CodeName and the agent''s Text for the code.'
        Parameters  = @{
            Which = 'Only these entries: Last, Previous, LastPeriodicWake, PreviousPeriodicWake, LastNetDetect, PreviousNetDetect, LastRemoteWake, PreviousRemoteWake.'
        }
        Inputs      = 'None'
        Outputs     = 'Vexo.PowerShell.VexoError'
        Examples    = @(
            @{ Code = 'Get-VexoError'; Remarks = 'Every error entry the agent has.' }
            @{ Code = 'Get-VexoError -Which LastRemoteWake | Select-Object Time, Text'; Remarks = 'When remote wake failed last, and why.' }
        )
        Related     = @('Get-VexoCycle', 'Get-VexoStatus')
    }

    'Restore-VexoDefault' = @{
        Synopsis    = 'Brings back the Vexo agent''s default settings.'
        Description = 'Asks the agent to restore its defaults. Its impact is high: it asks for confirmation unless -Confirm:$false is given. Export-VexoSetting first keeps what is there now.'
        Parameters  = @{
            WhatIf  = 'Shows what would be done, and sends nothing.'
            Confirm = 'Asks before the defaults are restored (the default); -Confirm:$false does not ask.'
        }
        Inputs      = 'None'
        Outputs     = 'None'
        Examples    = @(
            @{ Code = 'Restore-VexoDefault'; Remarks = 'Asks, then restores the defaults.' }
            @{ Code = 'Export-VexoSetting before.json; Restore-VexoDefault -Confirm:$false'; Remarks = 'Keeps the current settings in a file, then restores the defaults without asking.' }
        )
        Related     = @('Export-VexoSetting', 'Import-VexoSetting')
    }
}
