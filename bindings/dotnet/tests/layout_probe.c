/* Prints the layout of every record of the C interface, one line per field,
 * "record field offset size", and one line "record - 0 size" per record. */
#include <stddef.h>
#include <stdio.h>

#include <vexo/vexo.h>

/* The argument is the bare struct tag: it is turned into text for the output and follows the
   struct keyword inside sizeof. Adjacent literals join into one format string, so the name is part
   of the format and only the size is passed. */
#define RECORD(record) printf(#record " - 0 %zu\n", sizeof(struct record))
/* The operand of sizeof is not evaluated, so the null pointer is never followed; it merely names
   the member's type. For an array member this gives the size of the whole array. */
#define FIELD(record, field)                                                \
    printf(#record " " #field " %zu %zu\n", offsetof(struct record, field), \
           sizeof(((struct record*)0)->field))

/* C cannot enumerate a struct's members, so each is listed by hand. A member renamed or removed in
   the header stops the compilation, but a new one gets no line until it is added here. */
int main(void) {
    /* The record's line comes before those of its fields. Padding at the end of a struct shows
       only here, as a size larger than the end of its last field. */
    RECORD(vexo_outlook_update_data);
    FIELD(vexo_outlook_update_data, TotalEmails);
    FIELD(vexo_outlook_update_data, TotalUnreadEmails);
    FIELD(vexo_outlook_update_data, EmailReceived);
    FIELD(vexo_outlook_update_data, EmailSent);
    FIELD(vexo_outlook_update_data, OutlookOnline);
    FIELD(vexo_outlook_update_data, VPNUsed);
    /* Reserved members are listed too, because they occupy space and a binding that left one out
       could shift what follows. */
    FIELD(vexo_outlook_update_data, Reserved);

    RECORD(vexo_error_data);
    FIELD(vexo_error_data, ErrorTimeStamp);
    FIELD(vexo_error_data, ErrorCode);
    FIELD(vexo_error_data, Reserved);

    RECORD(vexo_cycle_data);
    FIELD(vexo_cycle_data, SleepTimeStamp);
    FIELD(vexo_cycle_data, WakeTimeStamp);
    FIELD(vexo_cycle_data, WakeDuration);
    FIELD(vexo_cycle_data, WakeReason);
    FIELD(vexo_cycle_data, SleepReason);
    FIELD(vexo_cycle_data, IPConnectionSeconds);
    FIELD(vexo_cycle_data, OutlookEmailReceived);
    FIELD(vexo_cycle_data, OutlookEmailSent);
    FIELD(vexo_cycle_data, POP3PacketReceived);
    FIELD(vexo_cycle_data, IMAPPacketReceived);
    FIELD(vexo_cycle_data, MediaTrafficDetected);
    FIELD(vexo_cycle_data, HasNetworkConnection);
    FIELD(vexo_cycle_data, HasInternetConnection);
    FIELD(vexo_cycle_data, RadioStateOn);
    FIELD(vexo_cycle_data, Reserved);
    FIELD(vexo_cycle_data, SystemPowerStateBeforeWakeup);
    FIELD(vexo_cycle_data, VEXOStateBeforeSuspend);
    FIELD(vexo_cycle_data, NicSelectedForRW);
    FIELD(vexo_cycle_data, PowerSource);
    FIELD(vexo_cycle_data, RemoteWakeEnabled);
    FIELD(vexo_cycle_data, NetDetectEnabled);
    /* The name must be spelled exactly as in the struct, since offsetof takes it as a member; the
       same spelling is printed. */
    FIELD(vexo_cycle_data, PerioidicWakeEnabled);
    FIELD(vexo_cycle_data, OverTemperatureDetected);
    FIELD(vexo_cycle_data, BatteryLevel);
    FIELD(vexo_cycle_data, SessionId);
    FIELD(vexo_cycle_data, WakeRequestURI);
    FIELD(vexo_cycle_data, RegistrationServerName);
    FIELD(vexo_cycle_data, KeepAliveServerName);
    FIELD(vexo_cycle_data, TimeToRegisterSession);
    FIELD(vexo_cycle_data, PlatformWakeState);
    FIELD(vexo_cycle_data, PlatformWakeSubstateLAN);
    FIELD(vexo_cycle_data, PlatformWakeSubstateWLAN);
    FIELD(vexo_cycle_data, PlatformWakeSubstateOther);
    /* A second reserved member, apart from Reserved above, with its own offset and size. */
    FIELD(vexo_cycle_data, Reserved1);

    RECORD(vexo_customer_report_method);
    FIELD(vexo_customer_report_method, ReportMethod);
    FIELD(vexo_customer_report_method, ReportMedia);

    RECORD(vexo_nighttime_mode);
    FIELD(vexo_nighttime_mode, EnableState);
    FIELD(vexo_nighttime_mode, Reserved);
    FIELD(vexo_nighttime_mode, SleepDuration);
    FIELD(vexo_nighttime_mode, DuskMinutes);
    FIELD(vexo_nighttime_mode, DawnMinutes);

    RECORD(vexo_weekend_mode);
    FIELD(vexo_weekend_mode, EnableState);
    FIELD(vexo_weekend_mode, Reserved);
    FIELD(vexo_weekend_mode, DaysSelected);
    FIELD(vexo_weekend_mode, SleepDuration);

    RECORD(vexo_software_update_detail);
    FIELD(vexo_software_update_detail, VersionString);
    FIELD(vexo_software_update_detail, DownloadUrl);

    /* Only the size is printed for this record, so a difference among its members would not show
       in the output. */
    RECORD(vexo_guid);
    return 0;
}
