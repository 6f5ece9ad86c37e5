/* Every function of <vexo/vexo.h>, called from C (this file is C99) against
   the fake agent: the exact request, and the result and output for each
   outcome of an exchange. A get writes its output only for an OK answer for
   the item asked with the whole payload: a refusal is the agent's status,
   another item or a short answer is 1, a failed transaction is 1 with its
   trace, a null output is 2 with nothing sent, and a text that does not fit
   is 2 with an empty text. */
#include <stdio.h>
#include <string.h>

#include <vexo/vexo.h>

#include "tests/c_interface/harness.h"

/* HEADER is three 32-bit words, 3 * 4 = 12 bytes. With TEXT_BYTES it makes 4096, the longest
   answer a text call accepts in these tests; 4084 bytes hold 2042 UTF-16 units. */
enum { GET = 0, PUT = 1, HEADER = 12, TEXT_BYTES = 4084, TEXT_UNITS = TEXT_BYTES / 2 };

/* Stored in an output before a call, so that a write on failure shows, and so does an OK without a
   write. It must differ from the values the agent delivers in value_get_outcomes. */
static const uint32_t kMark = 0xA5A5A5A5u;

/* Shifting, rather than copying memory, gives little-endian bytes on any host: 1020 is 0x3FC and
   becomes FC 03 00 00. */
static void le32(uint8_t* out, uint32_t value) {
    int i;
    for (i = 0; i < 4; ++i) out[i] = (uint8_t)(value >> (8 * i));
}

/* A response header without payload: item, status, Reserved. */
static void header(uint8_t* out, int32_t item, uint32_t status) {
    le32(out, (uint32_t)item);
    le32(out + 4, status);
    le32(out + 8, 0);
}

/* The step of 7 is odd, so the bytes repeat only after 256 and neighbours differ: seed 15 gives
   15, 22, 29. A record that arrives shifted by a few bytes then fails the comparison. */
static void pattern(uint8_t* out, size_t size, uint8_t seed) {
    size_t i;
    for (i = 0; i < size; ++i) out[i] = (uint8_t)(seed + i * 7);
}

/* An answer of exactly the header and these payload bytes. */
static void answer_exactly(int32_t item, const void* payload, size_t size) {
    /* harness_answer_bytes copies what it is given, so one static buffer can serve call after
       call. The payload must not exceed 4096 bytes. Nothing is filled up to 20 bytes here as
       harness_answer does, which the cases with short answers depend on. */
    static uint8_t answer[HEADER + 4096];
    header(answer, item, 0);
    memcpy(answer + HEADER, payload, size);
    harness_answer_bytes(answer, HEADER + size);
}

/* A null output returns 2 and sends nothing; then the agent goes away: 1
   with its trace, the output untouched. */
static void null_output_then_agent_gone(uint32_t (*call)(void* out), void* out) {
    /* Taken just before the null call, because the cases have already made requests of their own
       by now. */
    const size_t sent = harness_requests();
    CHECK(call(NULL) == VEXO_CONFIG_STATUS_INVALID_PARAMETER);
    CHECK(harness_requests() == sent);
    /* Reading the traces also clears them, so the single trace expected below can only come from
       the closed connection. */
    CHECK(harness_traced_nothing());

    harness_close_instead();
    /* The output itself is not examined here: the callers compare it with their own mark once this
       function returns. */
    CHECK(call(out) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(harness_traced_agent_gone());
}

/* Drops whatever messages connecting left, so that the first harness_traced_nothing of a case
   judges its exchanges alone. */
static void connect_quietly(void) {
    CHECK(vexo_connect() == VEXO_CONFIG_STATUS_OK);
    harness_forget_traces();
}

/* --- Connection, version, records and enumerations ----------------------- */

static void connection_and_version(const void* row) {
    const char* version = vexo_get_version();
    (void)row;
    CHECK(strcmp(version, "5.0.10.2719") == 0);
    /* Compares the pointers, not the characters: a second call must return the same storage. */
    CHECK(vexo_get_version() == version);

    /* The count follows the calls, not the process: two connects make 2, and each disconnect takes
       one away, down to 0 again. */
    CHECK(vexo_get_number_of_clients() == 0);
    CHECK(vexo_connect() == VEXO_CONFIG_STATUS_OK);
    CHECK(vexo_connect() == VEXO_CONFIG_STATUS_OK);
    CHECK(vexo_get_number_of_clients() == 2);
    CHECK(vexo_disconnect() == VEXO_CONFIG_STATUS_OK);
    CHECK(vexo_get_number_of_clients() == 1);
    CHECK(vexo_disconnect() == VEXO_CONFIG_STATUS_OK);
    CHECK(vexo_get_number_of_clients() == 0);
    /* Connecting and disconnecting send no request. This has to be asked before the agent is
       stopped, since harness_requests returns 0 without an agent and the check would then prove
       nothing. */
    CHECK(harness_requests() == 0);

    harness_stop_agent();
    /* A connect that fails must not count as a client, or a later disconnect would be needed to
       balance it. */
    CHECK(vexo_connect() == VEXO_CONFIG_STATUS_PIPE_BUSY);
    CHECK(vexo_get_number_of_clients() == 0);
}

/* The records as a C compiler lays them out: the wire's sizes and offsets. */
static void record_layouts(const void* row) {
    (void)row;
    /* The library's records are compared with wire bytes as a whole in the cases below, so a
       changed field or packing breaks them; these checks name the field that moved. */
    CHECK(sizeof(struct vexo_guid) == 16 && offsetof(struct vexo_guid, Data4) == 8);
    CHECK(sizeof(struct vexo_outlook_update_data) == 20);
    CHECK(offsetof(struct vexo_outlook_update_data, OutlookOnline) == 16);
    CHECK(offsetof(struct vexo_outlook_update_data, Reserved) == 18);
    CHECK(sizeof(struct vexo_error_data) == 16);
    CHECK(offsetof(struct vexo_error_data, ErrorCode) == 8);
    CHECK(sizeof(struct vexo_cycle_data) == 904);
    /* The three texts start 260 bytes apart: 96 + 260 = 356, 356 + 260 = 616, and 616 + 260 = 876
       is where the fields after them resume. */
    CHECK(offsetof(struct vexo_cycle_data, Reserved) == 55);
    CHECK(offsetof(struct vexo_cycle_data, SystemPowerStateBeforeWakeup) == 56);
    CHECK(offsetof(struct vexo_cycle_data, RemoteWakeEnabled) == 72);
    CHECK(offsetof(struct vexo_cycle_data, SessionId) == 80);
    CHECK(offsetof(struct vexo_cycle_data, WakeRequestURI) == 96);
    CHECK(offsetof(struct vexo_cycle_data, RegistrationServerName) == 356);
    CHECK(offsetof(struct vexo_cycle_data, KeepAliveServerName) == 616);
    CHECK(offsetof(struct vexo_cycle_data, TimeToRegisterSession) == 876);
    CHECK(offsetof(struct vexo_cycle_data, PlatformWakeSubstateOther) == 892);
    CHECK(offsetof(struct vexo_cycle_data, Reserved1) == 896);
    CHECK(sizeof(struct vexo_customer_report_method) == 260);
    CHECK(offsetof(struct vexo_customer_report_method, ReportMedia) == 4);
    CHECK(sizeof(struct vexo_nighttime_mode) == 16);
    CHECK(offsetof(struct vexo_nighttime_mode, SleepDuration) == 4);
    CHECK(offsetof(struct vexo_nighttime_mode, DawnMinutes) == 12);
    CHECK(sizeof(struct vexo_weekend_mode) == 12);
    CHECK(offsetof(struct vexo_weekend_mode, DaysSelected) == 4);
    CHECK(sizeof(struct vexo_software_update_detail) == 288);
    CHECK(offsetof(struct vexo_software_update_detail, DownloadUrl) == 32);
}

/* The enumerations' specified names, spelling included, reach C. */
static void enumerations(const void* row) {
    (void)row;
    CHECK(VEXO_CONFIG_STATUS_OK == 0 && VEXO_CONFIG_STATUS_INVALID == 14);
    /* Using the names is part of the test: if the header changed a spelling, this file would no
       longer compile. */
    CHECK(PW_ERROR_BATTERY_LOW == 1020 && ND_ERROR_INTIALIZATION_FAILED == 2000);
    CHECK(RW_ERROR_LAST_ERROR_CODE == 3999);
    CHECK(E_VEXO_FEATURE_AVAILABLE_ERROR == 0x80 && E_VEXO_FEATURE_CAPABLE_RW == 4);
    CHECK(E_VEXO_ISV_APP_LAUNCH_CONDITION_ERROR == 0x8000);
    CHECK(E_VEXO_RW_NIC_SELECT_INVALID == 15 && E_VEXO_POWER_SOURCE_DC == 1);
    CHECK(VEXO_CUSTOMER_REPORT_PHONE == 3 && SUSPEND_UNKNOWN == 9 && WAKEUP_RTC_TIMER == 1);
    CHECK(STATE_S0_UNKNOWN == 4 && VEXO_SERVICE_STOPPING == 5);
    /* The weekdays are single bits that can be combined; 65 is 64 + 1, so the weekend days take
       bits 6 and 0. */
    CHECK(E_VEXO_WEEKDAY_WENDNESDAY == 8 &&
          (E_VEXO_WEEKDAY_SATURDAY | E_VEXO_WEEKDAY_SUNDAY) == 65);
}

/* The name must stay the first member, here and in the other row types, because c_test_name reads
   it through a pointer to the row without knowing the type. */
struct single {
    const char* name;
    void (*run)(const void* row);
};
static const struct single singles[] = {
    {"connection_and_version", connection_and_version},
    {"record_layouts", record_layouts},
    {"enumerations", enumerations},
};

/* Lets the single tests fit the family scheme: where the other families run one body over many
   rows, here each row brings its own body. */
static void run_single(const void* row) {
    ((const struct single*)row)->run(row);
}

/* --- Puts ------------------------------------------------------------------ */

/* X(name, call, item, payload length, payload value) */
#define PUTS(X)                                                                                    \
    X(restore_defaults, vexo_restore_defaults(), 1, 0, 0)                                          \
    X(enable, vexo_enable(), 2, 4, 1)                                                              \
    X(disable, vexo_disable(), 2, 4, 0)                                                            \
    X(set_daytime_sleep_duration, vexo_set_daytime_sleep_duration(900), 3, 4, 900)                 \
    X(set_nighttime_sleep_duration, vexo_set_nighttime_sleep_duration(0xFFFFFFFFu), 4, 4,          \
      0xFFFFFFFFu)                                                                                 \
    X(set_dusk_minutes, vexo_set_dusk_minutes(1230), 5, 4, 1230)                                   \
    X(set_dawn_minutes, vexo_set_dawn_minutes(420), 6, 4, 420)                                     \
    X(enable_remote_wake, vexo_enable_remote_wake(), 10, 4, 1)                                     \
    X(disable_remote_wake, vexo_disable_remote_wake(), 10, 4, 0)                                   \
    X(set_bios_or_disk_password_state_7, vexo_set_bios_or_disk_password_state(7), 11, 4, 1)        \
    X(set_bios_or_disk_password_state_minus_1, vexo_set_bios_or_disk_password_state(-1), 11, 4, 1) \
    X(set_bios_or_disk_password_state_0, vexo_set_bios_or_disk_password_state(0), 11, 4, 0)        \
    X(set_external_error_code, vexo_set_external_error_code(PW_ERROR_BATTERY_LOW), 16, 4, 1020)    \
    X(set_external_error_code_unnamed, vexo_set_external_error_code(-12345), 16, 4,                \
      (uint32_t)-12345)                                                                            \
    X(enable_enterprise_mode, vexo_enable_enterprise_mode(), 29, 4, 1)                             \
    X(disable_enterprise_mode, vexo_disable_enterprise_mode(), 29, 4, 0)                           \
    X(isv_app_sync_start, vexo_isv_app_sync_start(), 31, 0, 0)                                     \
    X(isv_app_sync_done, vexo_isv_app_sync_done(), 32, 0, 0)                                       \
    X(enable_hibernate_option, vexo_enable_hibernate_option(), 38, 4, 0)                           \
    X(disable_hibernate_option, vexo_disable_hibernate_option(), 38, 4, 1)                         \
    X(ignore_software_update, vexo_ignore_software_update(), 44, 0, 0)

/* The arguments are already fixed inside call, so it takes none. value is the expected payload as
   a number, and length says how many of its bytes are sent: 4, or 0 for a bare command. */
struct put {
    const char* name;
    uint32_t (*call)(void);
    int32_t item;
    size_t length;
    uint32_t value;
};

/* Turns the call expression of a row into a function body, since a table can hold a function
   pointer but not a call with arguments. The expression runs each time the function is called, not
   when the table is built. */
#define DEFINE_PUT(name, call, item, length, value) \
    static uint32_t put_##name(void) {              \
        return call;                                \
    }
/* The list is expanded once for the functions and once for the rows, so a line added to PUTS
   becomes a test case with no other change. */
PUTS(DEFINE_PUT)
#define PUT_ROW(name, call, item, length, value) {#name, put_##name, item, length, value},
static const struct put puts_[] = {PUTS(PUT_ROW)};

static void put_outcomes(const void* row_) {
    const struct put* row = (const struct put*)row_;
    uint8_t payload[4];
    /* Eight zero bytes are an item and a status of 0 but no complete header. As OK is 0, a library
       that read the status without checking the length would report success here. */
    uint8_t short_answer[8] = {0};
    le32(payload, row->value);

    connect_quietly();
    /* The answer is scripted before the call, because the call waits for the exchange and returns
       its result. */
    harness_answer(row->item, 0, NULL, 0);
    CHECK(row->call() == VEXO_CONFIG_STATUS_OK);
    /* Only length bytes of the payload are compared, so for a bare command the four prepared bytes
       play no part. */
    CHECK(harness_last_request_is(row->item, PUT, payload, row->length));
    /* The agent's status comes back as it is, and the payload that accompanies the refusal changes
       nothing. */
    harness_answer(row->item, 9, payload, 4);
    CHECK(row->call() == 9);
    harness_answer(row->item + 1, 0, NULL, 0);
    CHECK(row->call() == VEXO_CONFIG_STATUS_OK); /* a put's result is the status alone */
    harness_answer_bytes(short_answer, sizeof short_answer);
    CHECK(row->call() == VEXO_CONFIG_STATUS_FAILED);
    /* Covers all the calls since connecting: a refusal, an answer for another item and a short
       answer are not failed transactions and leave no trace. */
    CHECK(harness_traced_nothing());

    /* Comes last, so that the exchanges above have an open connection to run on. */
    harness_close_instead();
    CHECK(row->call() == VEXO_CONFIG_STATUS_FAILED);
    CHECK(harness_traced_agent_gone());
}

/* X(function, record type, item, record size) */
#define RECORD_PUTS(X)                                                         \
    X(vexo_set_outlook_update_status, struct vexo_outlook_update_data, 15, 20) \
    X(vexo_configure_nighttime_mode, struct vexo_nighttime_mode, 40, 16)       \
    X(vexo_configure_weekend_mode, struct vexo_weekend_mode, 41, 12)

/* size is the length expected on the wire, written in the table, while record_size is what the
   compiler makes of the type. Keeping both lets the test compare them before it relies on either. */
struct record_put {
    const char* name;
    uint32_t (*call)(const void* record);
    int32_t item;
    size_t size;
    size_t record_size;
};

/* Gives every record function the same signature, so that one body can call them all; the cast
   restores the type the function expects. */
#define DEFINE_RECORD_PUT(function, type, item, size)     \
    static uint32_t call_##function(const void* record) { \
        return function((const type*)record);             \
    }
RECORD_PUTS(DEFINE_RECORD_PUT)
#define RECORD_PUT_ROW(function, type, item, size) \
    {#function, call_##function, item, size, sizeof(type)},
static const struct record_put record_puts[] = {RECORD_PUTS(RECORD_PUT_ROW)};

/* Storage for any record, aligned for each. */
union any_record {
    struct vexo_outlook_update_data outlook;
    struct vexo_error_data error;
    struct vexo_cycle_data cycle;
    struct vexo_customer_report_method report;
    struct vexo_nighttime_mode nighttime;
    struct vexo_weekend_mode weekend;
    struct vexo_software_update_detail update;
    /* As large as the largest record, vexo_cycle_data. Through it a test fills and compares any
       record byte by byte, including bytes that belong to no named field. */
    uint8_t bytes[904];
};

static void record_put_outcomes(const void* row_) {
    const struct record_put* row = (const struct record_put*)row_;
    union any_record record;
    size_t sent;
    CHECK(row->record_size == row->size);
    /* The pattern makes no sensible settings, yet the calls below must return OK and send it
       unchanged: the library passes a record on without judging its values. */
    pattern(record.bytes, row->size, (uint8_t)row->item); /* reserved bytes included */

    connect_quietly();
    harness_answer(row->item, 0, NULL, 0);
    CHECK(row->call(&record) == VEXO_CONFIG_STATUS_OK);
    CHECK(harness_last_request_is(row->item, PUT, record.bytes, row->size));
    harness_answer(row->item, 11, NULL, 0);
    CHECK(row->call(&record) == 11);
    harness_answer(row->item + 1, 0, NULL, 0);
    CHECK(row->call(&record) == VEXO_CONFIG_STATUS_OK);

    /* A null record must be rejected before anything is sent, so the request count may not move. */
    sent = harness_requests();
    CHECK(row->call(NULL) == VEXO_CONFIG_STATUS_INVALID_PARAMETER);
    CHECK(harness_requests() == sent);
    CHECK(harness_traced_nothing());

    harness_close_instead();
    CHECK(row->call(&record) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(harness_traced_agent_gone());
}

/* --- Gets of a value --------------------------------------------------------- */

/* X(function, output type, item, folds to 1 or 0) */
#define VALUE_GETS(X)                                                  \
    X(vexo_get_enable_state, uint32_t, 2, 0)                           \
    X(vexo_get_daytime_sleep_duration, uint32_t, 3, 0)                 \
    X(vexo_get_nighttime_sleep_duration, uint32_t, 4, 0)               \
    X(vexo_get_dusk_minutes, uint32_t, 5, 0)                           \
    X(vexo_get_dawn_minutes, uint32_t, 6, 0)                           \
    X(vexo_get_number_of_cycles, uint32_t, 9, 0)                       \
    X(vexo_get_remote_wake_state, uint32_t, 10, 0)                     \
    X(vexo_get_bios_or_disk_password_state, uint32_t, 11, 0)           \
    X(vexo_get_platform_remote_wake_on_s4_capability, uint32_t, 12, 0) \
    X(vexo_get_feature_availability, int32_t, 13, 0)                   \
    X(vexo_get_feature_capability, int32_t, 14, 0)                     \
    X(vexo_get_number_of_errors, uint32_t, 17, 0)                      \
    X(vexo_get_enterprise_mode, uint32_t, 29, 0)                       \
    X(vexo_get_outlook_connect_time, uint32_t, 30, 0)                  \
    X(vexo_isv_get_app_launch_condition, int32_t, 34, 0)               \
    X(vexo_is_system_hibernate_policy_disabled, int32_t, 38, 1)        \
    X(vexo_get_check_update_state, uint32_t, 39, 0)                    \
    X(vexo_get_software_update_status, int32_t, 42, 0)                 \
    X(vexo_get_hibernate_timeout_value, uint32_t, 45, 0)               \
    X(vexo_is_wake_from_s4_supported, int32_t, 46, 0)

/* With folds set, the function reports any nonzero value from the agent as 1; otherwise the output
   must equal the delivered bits. */
struct value_get {
    const char* name;
    uint32_t (*call)(void* out); /* the output's bits, a uint32_t */
    int32_t item;
    int folds;
};

/* Some of the functions write an int32_t into the test's uint32_t. C allows access through the
   corresponding signed type, so the test can compare bits without caring about the sign. */
#define DEFINE_VALUE_GET(function, type, item, folds) \
    static uint32_t call_##function(void* out) {      \
        return function((type*)out);                  \
    }
VALUE_GETS(DEFINE_VALUE_GET)
#define VALUE_GET_ROW(function, type, item, folds) {#function, call_##function, item, folds},
static const struct value_get value_gets[] = {VALUE_GETS(VALUE_GET_ROW)};

static void value_get_outcomes(const void* row_) {
    const struct value_get* row = (const struct value_get*)row_;
    /* 0x12345678 reveals a wrong byte order, and 0xFFFFFFFF is -1 for the signed outputs. 2 tells
       folding from masking: it must fold to 1, while its lowest bit is 0. */
    static const uint32_t delivered[] = {0x12345678u, 0, 0xFFFFFFFFu, 2};
    uint8_t answer[9];
    uint8_t head[HEADER];
    uint32_t value;
    size_t i;

    connect_quietly();
    /* Every delivered value is a reading, the getters' failure values too. */
    for (i = 0; i < sizeof delivered / sizeof delivered[0]; ++i) {
        le32(answer, delivered[i]);
        harness_answer(row->item, 0, answer, 4);
        /* Marked anew in each round, so an OK that wrote nothing cannot pass on the value of the
           round before. */
        value = kMark;
        CHECK(row->call(&value) == VEXO_CONFIG_STATUS_OK);
        /* For a folding row the four values give 1, 0, 1 and 1. */
        CHECK(value == (row->folds ? (delivered[i] != 0) : delivered[i]));
        CHECK(harness_last_request_is(row->item, GET, NULL, 0));
    }

    /* Marked once for the five failures that follow. The first two carry a 7, which would replace
       the mark if it were copied out. */
    value = kMark;
    le32(answer, 7);
    harness_answer(row->item, 9, answer, 4);
    CHECK(row->call(&value) == 9);
    harness_answer(row->item + 1, 0, answer, 4);
    CHECK(row->call(&value) == VEXO_CONFIG_STATUS_FAILED);
    answer_exactly(row->item, answer, 0); /* OK without the value */
    CHECK(row->call(&value) == VEXO_CONFIG_STATUS_FAILED);
    answer_exactly(row->item, answer, 3); /* three bytes of it */
    CHECK(row->call(&value) == VEXO_CONFIG_STATUS_FAILED);
    /* The header names the right item and an OK status, so only its missing twelfth byte can make
       the call fail. */
    header(head, row->item, 0);
    harness_answer_bytes(head, HEADER - 1); /* not even a header */
    CHECK(row->call(&value) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(value == kMark);
    CHECK(harness_traced_nothing());

    /* 12 + 9 = 21 bytes, one more than fits. Unlike the short answers above, this fails the
       transaction itself and so leaves a trace. */
    memset(answer, 0, 9);
    answer_exactly(row->item, answer, 9); /* longer than the 20-byte record */
    CHECK(row->call(&value) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(harness_traced_answer_too_long());

    null_output_then_agent_gone(row->call, &value);
    /* Disconnecting still succeeds although the agent closed the connection. The next call then
       fails for want of a connection, with a different error number in its trace. */
    CHECK(vexo_disconnect() == VEXO_CONFIG_STATUS_OK);
    harness_forget_traces();
    CHECK(row->call(&value) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(harness_traced_no_connection());
    /* Holds for every failure since the mark was set, including the overlong answer and the calls
       without an agent. */
    CHECK(value == kMark);
}

/* --- Gets of a record --------------------------------------------------------- */

/* X(function, record type, item, record size) */
#define RECORD_GETS(X)                                                                 \
    X(vexo_get_last_error, struct vexo_error_data, 19, 16)                             \
    X(vexo_get_previous_error, struct vexo_error_data, 20, 16)                         \
    X(vexo_get_last_net_detect_error, struct vexo_error_data, 21, 16)                  \
    X(vexo_get_previous_net_detect_error, struct vexo_error_data, 22, 16)              \
    X(vexo_get_last_remote_wake_error, struct vexo_error_data, 23, 16)                 \
    X(vexo_get_previous_remote_wake_error, struct vexo_error_data, 24, 16)             \
    X(vexo_get_last_periodic_wake_error, struct vexo_error_data, 25, 16)               \
    X(vexo_get_previous_periodic_wake_error, struct vexo_error_data, 26, 16)           \
    X(vexo_get_last_cycle, struct vexo_cycle_data, 27, 904)                            \
    X(vexo_get_previous_cycle, struct vexo_cycle_data, 28, 904)                        \
    X(vexo_get_customer_report_mechanism, struct vexo_customer_report_method, 33, 260) \
    X(vexo_get_nighttime_mode, struct vexo_nighttime_mode, 40, 16)                     \
    X(vexo_get_weekend_mode, struct vexo_weekend_mode, 41, 12)                         \
    X(vexo_get_software_update_detail, struct vexo_software_update_detail, 43, 288)

struct record_get {
    const char* name;
    uint32_t (*call)(void* record);
    int32_t item;
    size_t size;
    size_t record_size;
};

/* As for the puts, one signature for all rows; the caller's storage must be large and aligned
   enough for the row's type, which any_record ensures. */
#define DEFINE_RECORD_GET(function, type, item, size) \
    static uint32_t call_##function(void* record) {   \
        return function((type*)record);               \
    }
RECORD_GETS(DEFINE_RECORD_GET)
#define RECORD_GET_ROW(function, type, item, size) \
    {#function, call_##function, item, size, sizeof(type)},
static const struct record_get record_gets[] = {RECORD_GETS(RECORD_GET_ROW)};

/* Looks for the 0xCC fill in the first size bytes only, which is the part a call for that record
   may write. */
static int untouched(const union any_record* record, size_t size) {
    size_t i;
    for (i = 0; i < size; ++i) {
        if (record->bytes[i] != 0xCC) return 0;
    }
    return 1;
}

static void record_get_outcomes(const void* row_) {
    const struct record_get* row = (const struct record_get*)row_;
    /* One byte more than the largest record, because the overlong answer below reads size + 1
       bytes from it. */
    static uint8_t payload[904 + 1];
    union any_record record;
    CHECK(row->record_size == row->size);
    pattern(payload, sizeof payload, (uint8_t)row->item);

    connect_quietly();
    memset(record.bytes, 0xCC, sizeof record.bytes);
    harness_answer(row->item, 0, payload, row->size);
    CHECK(row->call(&record) == VEXO_CONFIG_STATUS_OK);
    CHECK(memcmp(record.bytes, payload, row->size) == 0); /* reserved bytes included */
    CHECK(harness_last_request_is(row->item, GET, NULL, 0));

    /* The successful call has filled the record, so the fill is renewed before the failures, which
       must leave it whole. */
    memset(record.bytes, 0xCC, sizeof record.bytes);
    /* A refusal with a complete payload: the status decides, and the record must not be taken
       over. */
    harness_answer(row->item, 9, payload, row->size);
    CHECK(row->call(&record) == 9);
    harness_answer(row->item + 1, 0, payload, row->size);
    CHECK(row->call(&record) == VEXO_CONFIG_STATUS_FAILED);
    answer_exactly(row->item, payload, row->size - 1); /* one byte short */
    CHECK(row->call(&record) == VEXO_CONFIG_STATUS_FAILED);
    answer_exactly(row->item, payload, 0);
    CHECK(row->call(&record) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(untouched(&record, row->size));
    CHECK(harness_traced_nothing());

    /* One byte beyond the record is already too long, 12 + 904 + 1 = 917 for a cycle, so an answer
       is never cut to fit. */
    harness_answer(row->item, 0, payload, row->size + 1);
    CHECK(row->call(&record) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(harness_traced_answer_too_long());

    null_output_then_agent_gone(row->call, &record);
    /* Still the fill of before the failures, so not even the part of the overlong answer that
       would fit has reached the caller. */
    CHECK(untouched(&record, row->size));
}

/* --- Texts ----------------------------------------------------------------------- */

struct text_get {
    const char* name;
    uint32_t (*call)(int32_t value, char* text, size_t size);
    int32_t item;
    int32_t value; /* sent as the request's payload */
};

/* The texts come from the agent, so the library sends the value as it is and does not refuse one
   without a name, such as error code 0. */
static const struct text_get text_gets[] = {
    {"error_string", vexo_get_error_string_by_code, 18, PW_ERROR_LAST_ERROR_CODE},
    {"error_string_of_an_unnamed_code", vexo_get_error_string_by_code, 18, 0},
    {"state_name", vexo_get_name_string_of_vexo_state, 35, STATE_S3},
    {"suspend_reason_name", vexo_get_name_string_of_suspend_reason, 36, SUSPEND_THERMAL},
    {"wake_reason_name", vexo_get_name_string_of_wake_reason, 37, 12},
};

/* Two bytes longer than the longest payload, since the overlong case sends TEXT_BYTES + 1 bytes
   from it. */
static uint8_t text_payload[TEXT_BYTES + 2];
static char text[VEXO_TEXT_SIZE];

/* UTF-16 units into the payload, little-endian; returns their bytes. */
static size_t wide(const uint16_t* units, size_t count) {
    size_t i;
    /* Clearing the whole payload puts zeroes after the units. Callers rely on this when they send
       more bytes than this function returns, because the next unit is then the NUL. The unit
       0xD83C is stored as 3C D8. */
    memset(text_payload, 0, sizeof text_payload);
    for (i = 0; i < count; ++i) {
        text_payload[2 * i] = (uint8_t)(units[i] & 0xFF);
        text_payload[2 * i + 1] = (uint8_t)(units[i] >> 8);
    }
    return 2 * count;
}

static size_t repeated(uint16_t unit, size_t count) {
    /* Holds at most TEXT_UNITS units, which is a full payload with no room for a NUL. */
    static uint16_t units[TEXT_UNITS];
    size_t i;
    for (i = 0; i < count; ++i) units[i] = unit;
    return wide(units, count);
}

/* Fills the buffer with a letter that a written text or an emptied buffer would disturb. The last
   byte is a NUL, so the buffer remains a string, and text_untouched leaves it out. */
static void mark_text(void) {
    memset(text, 'u', sizeof text);
    text[sizeof text - 1] = '\0';
}

static int text_untouched(void) {
    size_t i;
    for (i = 0; i + 1 < sizeof text; ++i) {
        if (text[i] != 'u') return 0;
    }
    return 1;
}

static void text_get_outcomes(const void* row_) {
    const struct text_get* row = (const struct text_get*)row_;
    /* One unit beyond ASCII and one surrogate pair: 0xE9 becomes C3 A9, and 0xD83C 0xDF21 combine
       to U+1F321, which is F0 9F 8C A1 in UTF-8. */
    static const uint16_t thermal[] = {'T', 'h', 0xE9, 'r', 'm', 'a', 'l', ' ', 0xD83C, 0xDF21, 0};
    static const uint16_t ok[] = {'o', 'k', 0};
    static const uint16_t unpaired[] = {0xD800, 'x', 0};
    uint8_t value[4];
    size_t sent;
    le32(value, (uint32_t)row->value);

    connect_quietly();
    wide(thermal, 11);
    /* Sends the full payload, with zeroes after the text, so the conversion must stop at the first
       NUL. */
    harness_answer(row->item, 0, text_payload, TEXT_BYTES);
    CHECK(row->call(row->value, text, sizeof text) == VEXO_CONFIG_STATUS_OK);
    CHECK(strcmp(text, "Th\xC3\xA9rmal \xF0\x9F\x8C\xA1") == 0);
    CHECK(harness_last_request_is(row->item, GET, value, 4));

    /* An answer may end after the text's NUL; without it, it is short. */
    harness_answer(row->item, 0, text_payload, wide(ok, 3));
    CHECK(row->call(row->value, text, sizeof text) == VEXO_CONFIG_STATUS_OK);
    CHECK(strcmp(text, "ok") == 0);
    mark_text();
    /* Needs the exact form: harness_answer would fill the 12 + 4 bytes up to 20 with zeroes and so
       supply the NUL that has to be missing. */
    answer_exactly(row->item, text_payload, wide(ok, 2));
    CHECK(row->call(row->value, text, sizeof text) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(text_untouched());

    /* A buffer of the text's size and NUL suffices; one byte less is 2 and
       an empty text, after the exchange. */
    harness_answer(row->item, 0, text_payload, wide(ok, 3));
    CHECK(row->call(row->value, text, 3) == VEXO_CONFIG_STATUS_OK);
    CHECK(strcmp(text, "ok") == 0);
    sent = harness_requests();
    harness_answer(row->item, 0, text_payload, wide(ok, 3));
    CHECK(row->call(row->value, text, 2) == VEXO_CONFIG_STATUS_INVALID_PARAMETER);
    /* The k is left from the call before: only the first byte is written, and no shortened text is
       handed out. */
    CHECK(text[0] == '\0' && text[1] == 'k');
    CHECK(harness_requests() == sent + 1);

    /* VEXO_TEXT_SIZE holds the longest text, also one without its NUL. */
    harness_answer(row->item, 0, text_payload, repeated(0x20AC, TEXT_UNITS - 1) + 2);
    CHECK(row->call(row->value, text, sizeof text) == VEXO_CONFIG_STATUS_OK);
    /* 0x20AC takes three bytes in UTF-8, the most one unit can need, as a surrogate pair makes
       four bytes of two units. The length is 3 * 2041 = 6123. */
    CHECK(strlen(text) == 3 * (TEXT_UNITS - 1));
    harness_answer(row->item, 0, text_payload, repeated(0x20AC, TEXT_UNITS));
    CHECK(row->call(row->value, text, sizeof text) == VEXO_CONFIG_STATUS_OK);
    /* 3 * 2042 = 6126 bytes and the NUL make 6127. A payload that is full needs no NUL, while a
       shorter one without it was refused above. */
    CHECK(strlen(text) == 3 * TEXT_UNITS && 3 * TEXT_UNITS + 1 == VEXO_TEXT_SIZE);
    harness_answer(row->item, 0, text_payload, repeated(0x20AC, TEXT_UNITS));
    CHECK(row->call(row->value, text, sizeof text - 1) == VEXO_CONFIG_STATUS_INVALID_PARAMETER);
    CHECK(text[0] == '\0');

    /* A high surrogate without its partner becomes U+FFFD, EF BF BD in UTF-8, and the x after it
       is kept rather than swallowed. */
    harness_answer(row->item, 0, text_payload, wide(unpaired, 3));
    CHECK(row->call(row->value, text, sizeof text) == VEXO_CONFIG_STATUS_OK);
    CHECK(strcmp(text, "\xEF\xBF\xBDx") == 0);

    mark_text();
    wide(ok, 3);
    harness_answer(row->item, 12, text_payload, TEXT_BYTES);
    CHECK(row->call(row->value, text, sizeof text) == 12);
    harness_answer(row->item + 1, 0, text_payload, TEXT_BYTES);
    CHECK(row->call(row->value, text, sizeof text) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(text_untouched());
    CHECK(harness_traced_nothing());

    /* 12 + 4085 = 4097 bytes, one more than the longest answer accepted. */
    harness_answer(row->item, 0, text_payload, TEXT_BYTES + 1);
    CHECK(row->call(row->value, text, sizeof text) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(harness_traced_answer_too_long());

    sent = harness_requests();
    CHECK(row->call(row->value, NULL, sizeof text) == VEXO_CONFIG_STATUS_INVALID_PARAMETER);
    /* A size of 0 leaves no room even for the empty text, so it is refused like a null buffer,
       before anything is sent. */
    CHECK(row->call(row->value, text, 0) == VEXO_CONFIG_STATUS_INVALID_PARAMETER);
    CHECK(harness_requests() == sent);
    CHECK(harness_traced_nothing());

    harness_close_instead();
    CHECK(row->call(row->value, text, sizeof text) == VEXO_CONFIG_STATUS_FAILED);
    CHECK(harness_traced_agent_gone());
    CHECK(text_untouched());
}

/* --- The cases: each row of each table ------------------------------------------ */

struct family {
    /* Describes a table without its row type: row_size is what row_of steps by, and run casts the
       row back to the type it knows. */
    const char* name;
    const void* rows;
    size_t row_size;
    size_t count;
    void (*run)(const void* row);
};

/* rows must be the array itself; with a pointer, sizeof would give a wrong count. */
#define FAMILY(name, rows, run) \
    { name, rows, sizeof rows[0], sizeof rows / sizeof rows[0], run }
/* The order of the families and of their rows fixes the case indexes, and the family name becomes
   the prefix of the test name. */
static const struct family families[] = {
    FAMILY("c", singles, run_single),
    FAMILY("put", puts_, put_outcomes),
    FAMILY("record_put", record_puts, record_put_outcomes),
    FAMILY("value_get", value_gets, value_get_outcomes),
    FAMILY("record_get", record_gets, record_get_outcomes),
    FAMILY("text_get", text_gets, text_get_outcomes),
};
enum { FAMILIES = sizeof families / sizeof families[0] };

/* The family of case index, and the row within it. */
static const struct family* find(size_t* index) {
    /* Takes the count of each family it passes off the index. Index 25 loses 3 singles and 21 puts
       and ends as row 1 of record_put. The index must be below c_test_count(), as the callers use
       the result without a test for NULL. */
    size_t i;
    for (i = 0; i < FAMILIES; ++i) {
        if (*index < families[i].count) return &families[i];
        *index -= families[i].count;
    }
    return NULL;
}

static const void* row_of(const struct family* family, size_t row) {
    /* The row type is unknown here, so the step is made in bytes. */
    return (const char*)family->rows + row * family->row_size;
}

size_t c_test_count(void) {
    size_t i, count = 0;
    for (i = 0; i < FAMILIES; ++i) count += families[i].count;
    return count;
}

const char* c_test_name(size_t index) {
    /* Overwritten by the next call, so a caller has to copy the name if it wants to keep it. */
    static char name[128];
    /* A statement of its own, because find changes index to the row number, which the next
       statement needs. */
    const struct family* family = find(&index);
    /* Every row starts with its name. */
    snprintf(name, sizeof name, "%s_%s", family->name, *(const char* const*)row_of(family, index));
    return name;
}

/* Runs the shared body of the family on the one row, so each row is a test that starts from a
   fresh fixture. */
void c_test_run(size_t index) {
    const struct family* family = find(&index);
    family->run(row_of(family, index));
}
