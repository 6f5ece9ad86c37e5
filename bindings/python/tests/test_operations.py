"""Every method of vexo.Connection once through a real exchange with the
reference agent: the request it sends and the value it returns."""

import dataclasses
import json
import re
import uuid

import pytest

import vexo
from vexo import (
    CustomerReportMethod,
    CustomerReportMethodChoice,
    CycleData,
    ErrorCode,
    ErrorData,
    FeatureAvailability,
    FeatureCapability,
    IsvAppLaunchCondition,
    NighttimeMode,
    OutlookUpdateData,
    RemoteWakeNicSelection,
    SoftwareUpdateDetail,
    SuspendReason,
    SystemPowerSource,
    VexoState,
    WakeupReason,
    WeekdaySelect,
    WeekendMode,
)

# An agent whose every value differs from its defaults, and from each other
# where two getters could be confused.
SETTINGS = dict(
    enabled=True, daytime_sleep_seconds=1201, nighttime_sleep_seconds=3602, dusk_minutes=1303,
    dawn_minutes=404, nighttime_mode=True, remote_wake=False, bios_or_disk_password=True,
    enterprise_mode=True, hibernate_disabled=True, weekend_mode=True, weekend_days=0x61,
    weekend_sleep_seconds=7205,
)
PLATFORM = dict(
    feature_capability=7, remote_wake_on_s4_capability=6, wake_from_s4_supported=1,
    hibernate_timeout_seconds=10807, outlook_connect_seconds=18, isv_launch_condition=0x12,
    check_update_state=9, report_method=3, report_media="+41 44 555 01 23 (Zürich, 8–18 Uhr)",
)
ERRORS = [
    dict(time=1000, code=1020), dict(time=900, code=3002), dict(time=800, code=2003),
    dict(time=700, code=1018), dict(time=600, code=2001), dict(time=500, code=3000),
]
UPDATE = dict(status=1, version="5.2.0.4000", url="https://updates.example.com/vexo/größe/setup.exe")
SESSION = uuid.UUID("0badcafe-1234-5678-9abc-def012345678")
LAST_CYCLE = CycleData(
    sleep_time_stamp=-5, wake_time_stamp=1 << 40, wake_duration=95,
    wake_reason=WakeupReason.REMOTEWAKE_WLAN, sleep_reason=SuspendReason.THERMAL,
    ip_connection_seconds=86, outlook_email_received=3, outlook_email_sent=1,
    pop3_packet_received=-7, imap_packet_received=91, media_traffic_detected=2,
    has_network_connection=True, has_internet_connection=False, radio_state_on=True,
    system_power_state_before_wakeup=3, vexo_state_before_suspend=VexoState.S0_RW,
    nic_selected_for_rw=RemoteWakeNicSelection.WLAN, power_source=SystemPowerSource.DC,
    remote_wake_enabled=False, net_detect_enabled=True, perioidic_wake_enabled=False,
    over_temperature_detected=True, battery_level=64, session_id=SESSION,
    wake_request_uri="https://rw.example.com/wecken/München", registration_server_name="",
    keep_alive_server_name="keepalive.例え.jp", time_to_register_session=4, platform_wake_state=1,
    platform_wake_substate_lan=-2, platform_wake_substate_wlan=2, platform_wake_substate_other=0x7FFFFFFF,
)
# Values that name no member reach the caller as plain numbers.
PREVIOUS_CYCLE = dataclasses.replace(
    LAST_CYCLE, wake_reason=12, sleep_reason=-1, vexo_state_before_suspend=99, nic_selected_for_rw=3,
    power_source=2, session_id=uuid.UUID(int=1 << 96),
)

# The record's field names where they are not the snake-case names capitalised.
RECORD_NAMES = {
    "ip_connection_seconds": "IPConnectionSeconds", "pop3_packet_received": "POP3PacketReceived",
    "imap_packet_received": "IMAPPacketReceived", "vexo_state_before_suspend": "VEXOStateBeforeSuspend",
    "nic_selected_for_rw": "NicSelectedForRW", "wake_request_uri": "WakeRequestURI",
    "platform_wake_substate_lan": "PlatformWakeSubstateLAN",
    "platform_wake_substate_wlan": "PlatformWakeSubstateWLAN",
}


def cycle_document(cycle):
    """The state file's form of a cycle, under the record's field names."""
    document = {}
    for name, value in dataclasses.asdict(cycle).items():
        key = RECORD_NAMES.get(name, "".join(part.capitalize() for part in name.split("_")))
        if isinstance(value, uuid.UUID):
            value = str(value)
        elif not isinstance(value, (bool, str)):
            value = int(value)
        document[key] = value
    return document


@pytest.fixture
def state(state_file):
    return state_file(
        settings=SETTINGS, platform=PLATFORM, cycle_count=77, error_count=13, errors=ERRORS,
        software_update=UPDATE, cycles=[cycle_document(LAST_CYCLE), cycle_document(PREVIOUS_CYCLE)],
    )


@pytest.fixture
def agent(start_agent, state):
    return start_agent(state=state)


REQUEST = re.compile(r"(GET|PUT) \S+ \((\d+)\)(?: value (-?\d+))? ")


def requests(agent):
    """(direction, item, 4-byte value or None) of every request the agent logged."""
    found = []
    for line in agent.requests():
        direction, item, value = REQUEST.search(line).groups()
        found.append((direction, int(item), None if value is None else int(value)))
    return found


GETTERS = [
    ("get_enable_state", 2, True),
    ("get_daytime_sleep_duration", 3, 1201),
    ("get_nighttime_sleep_duration", 4, 3602),
    ("get_dusk_minutes", 5, 1303),
    ("get_dawn_minutes", 6, 404),
    ("get_number_of_cycles", 9, 77),
    ("get_remote_wake_state", 10, False),
    ("get_bios_or_disk_password_state", 11, True),
    ("get_platform_remote_wake_on_s4_capability", 12, 6),
    ("get_feature_availability", 13, FeatureAvailability.PW | FeatureAvailability.ND),
    ("get_feature_capability", 14, FeatureCapability.PW | FeatureCapability.ND | FeatureCapability.RW),
    ("get_number_of_errors", 17, 13),
    ("get_enterprise_mode", 29, True),
    ("get_outlook_connect_time", 30, 18),
    ("isv_get_app_launch_condition", 34, IsvAppLaunchCondition.AC | IsvAppLaunchCondition.WEEKLY),
    ("is_system_hibernate_policy_disabled", 38, True),
    ("get_check_update_state", 39, 9),
    ("get_software_update_status", 42, 1),
    ("get_hibernate_timeout_value", 45, 10807),
    ("is_wake_from_s4_supported", 46, True),
]


@pytest.mark.parametrize("method, item, expected", GETTERS, ids=[g[0] for g in GETTERS])
def test_getter_reads_its_item(agent, connection, method, item, expected):
    value = getattr(connection, method)()
    assert value == expected
    assert type(value) is type(expected)
    assert requests(agent) == [("GET", item, None)]


PUTS = [
    ("restore_defaults", (), 1, None),
    ("enable", (), 2, 1),
    ("disable", (), 2, 0),
    ("set_daytime_sleep_duration", (1500,), 3, 1500),
    ("set_nighttime_sleep_duration", (4000,), 4, 4000),
    ("set_dusk_minutes", (1300,), 5, 1300),
    ("set_dawn_minutes", (400,), 6, 400),
    ("enable_remote_wake", (), 10, 1),
    ("disable_remote_wake", (), 10, 0),
    ("set_bios_or_disk_password_state", (True,), 11, 1),
    ("set_bios_or_disk_password_state", (False,), 11, 0),
    ("set_bios_or_disk_password_state", (7,), 11, 1),
    ("set_bios_or_disk_password_state", (-1,), 11, 1),
    ("set_external_error_code", (ErrorCode.PW_ERROR_BATTERY_LOW,), 16, 1020),
    ("set_external_error_code", (2003,), 16, 2003),
    ("enable_enterprise_mode", (), 29, 1),
    ("disable_enterprise_mode", (), 29, 0),
    ("isv_app_sync_start", (), 31, None),
    ("isv_app_sync_done", (), 32, None),
    ("enable_hibernate_option", (), 38, 0),
    ("disable_hibernate_option", (), 38, 1),
    ("ignore_software_update", (), 44, None),
]


@pytest.mark.parametrize("method, arguments, item, sent", PUTS,
                         ids=["%s%r" % (p[0], p[1]) for p in PUTS])
def test_put_sends_its_item_and_value(agent, connection, method, arguments, item, sent):
    assert getattr(connection, method)(*arguments) is None
    assert requests(agent) == [("PUT", item, sent)]


def test_puts_change_what_getters_read(connection):
    connection.set_dusk_minutes(1111)
    connection.disable_hibernate_option()
    connection.enable_remote_wake()
    assert connection.get_dusk_minutes() == 1111
    assert connection.is_system_hibernate_policy_disabled() is True
    assert connection.get_remote_wake_state() is True
    connection.enable_hibernate_option()
    assert connection.is_system_hibernate_policy_disabled() is False
    connection.restore_defaults()
    assert connection.get_dusk_minutes() == 22 * 60


def test_an_on_off_reading_of_another_number_raises_with_the_number(start_agent, state_file):
    start_agent(state=state_file(platform=dict(PLATFORM, wake_from_s4_supported=2)))
    with vexo.connect() as connection:
        with pytest.raises(vexo.AgentError) as raised:
            connection.is_wake_from_s4_supported()
    assert raised.value.status is vexo.ConfigStatus.FAILED
    assert raised.value.value == 2  # the number as the agent delivered it
    assert str(raised.value) == ("is_wake_from_s4_supported: VEXO_CONFIG_STATUS_FAILED (1): "
                                 "the agent delivered 2, which is neither 0 nor 1")


ERROR_GETTERS = [
    ("get_last_error", 19, ERRORS[0]),
    ("get_previous_error", 20, ERRORS[1]),
    ("get_last_net_detect_error", 21, ERRORS[2]),
    ("get_previous_net_detect_error", 22, ERRORS[4]),
    ("get_last_remote_wake_error", 23, ERRORS[1]),
    ("get_previous_remote_wake_error", 24, ERRORS[5]),
    ("get_last_periodic_wake_error", 25, ERRORS[0]),
    ("get_previous_periodic_wake_error", 26, ERRORS[3]),
]


@pytest.mark.parametrize("method, item, entry", ERROR_GETTERS, ids=[g[0] for g in ERROR_GETTERS])
def test_error_getter_reads_its_entry(agent, connection, method, item, entry):
    error = getattr(connection, method)()
    assert error == ErrorData(error_time_stamp=entry["time"], error_code=ErrorCode(entry["code"]))
    assert isinstance(error.error_code, ErrorCode)
    assert requests(agent) == [("GET", item, None)]


@pytest.mark.parametrize("method, item, expected", [
    ("get_last_cycle", 27, LAST_CYCLE),
    ("get_previous_cycle", 28, PREVIOUS_CYCLE),
], ids=["last", "previous"])
def test_cycle_getter_decodes_every_field(agent, connection, method, item, expected):
    cycle = getattr(connection, method)()
    assert cycle == expected
    for name, value in expected.__dict__.items():  # members where the value names one
        assert type(getattr(cycle, name)) is type(value), name
    assert requests(agent) == [("GET", item, None)]


@pytest.mark.parametrize("method, item, expected", [
    ("get_customer_report_mechanism", 33,
     CustomerReportMethod(CustomerReportMethodChoice.PHONE, PLATFORM["report_media"])),
    ("get_software_update_detail", 43, SoftwareUpdateDetail(UPDATE["version"], UPDATE["url"])),
    ("get_nighttime_mode", 40, NighttimeMode(True, 3602, 1303, 404)),
    ("get_weekend_mode", 41, WeekendMode(True, WeekdaySelect.SATURDAY | WeekdaySelect.FRIDAY
                                         | WeekdaySelect.SUNDAY, 7205)),
], ids=lambda value: value if isinstance(value, str) else "")
def test_record_getter_decodes_its_record(agent, connection, method, item, expected):
    record = getattr(connection, method)()
    assert record == expected
    assert requests(agent) == [("GET", item, None)]


def test_record_puts_send_their_records(agent, connection, state):
    night = NighttimeMode(enable_state=False, sleep_duration=1800, dusk_minutes=1250, dawn_minutes=300)
    weekend = WeekendMode(enable_state=True, days_selected=WeekdaySelect.SATURDAY, sleep_duration=900)
    mail = OutlookUpdateData(total_emails=0xFFFFFFFF, total_unread_emails=9, email_received=4,
                             email_sent=2, outlook_online=True, vpn_used=False)
    assert connection.configure_nighttime_mode(night) is None
    assert connection.configure_weekend_mode(weekend) is None
    assert connection.set_outlook_update_status(mail) is None
    assert requests(agent) == [("PUT", 40, None), ("PUT", 41, None), ("PUT", 15, None)]

    assert connection.get_nighttime_mode() == night
    assert connection.get_weekend_mode() == weekend
    with open(state, encoding="utf-8") as persisted:
        received = json.load(persisted)["mail_status"]
    assert received == dict(total=0xFFFFFFFF, unread=9, received=4, sent=2, online=True, vpn=False)


TEXTS = [
    ("get_error_string_by_code", ErrorCode.PW_ERROR_OVER_TEMPERATURE_DETECTED, 18,
     "The platform was too hot (over 70 °C), so the wake was cut short."),
    ("get_name_string_of_vexo_state", VexoState.S3, 35, "Asleep"),
    ("get_name_string_of_suspend_reason", SuspendReason.USER, 36, "Put to sleep by the user"),
    ("get_name_string_of_wake_reason", 4, 37, "A known wireless network came in range"),
]


@pytest.mark.parametrize("method, value, item, text", TEXTS, ids=[t[0] for t in TEXTS])
def test_text_getter_returns_the_agents_text(agent, connection, method, value, item, text):
    assert getattr(connection, method)(value) == text
    assert requests(agent) == [("GET", item, int(value))]


def test_version_and_clients_need_no_agent():
    assert vexo.get_number_of_clients() == 0
    assert vexo.get_version() == "5.0.10.2719"


def test_version_and_clients_of_a_connection(agent, connection):
    assert connection.get_version() == vexo.get_version()
    assert connection.get_number_of_clients() == 1
    assert requests(agent) == []


def test_records_to_dict_are_json_documents(connection):
    last, previous = connection.get_last_cycle(), connection.get_previous_cycle()
    document = json.loads(json.dumps(last.to_dict()))
    assert list(document) == [field.name for field in dataclasses.fields(CycleData)]
    assert document["session_id"] == "0badcafe-1234-5678-9abc-def012345678"
    assert document["wake_reason"] == {"name": "REMOTEWAKE_WLAN", "value": 6}
    assert document["power_source"] == {"name": "DC", "value": 1}
    assert document["has_network_connection"] is True and document["wake_duration"] == 95
    assert document["keep_alive_server_name"] == "keepalive.例え.jp"
    assert json.loads(json.dumps(previous.to_dict()))["wake_reason"] == {"name": None, "value": 12}
    assert connection.get_weekend_mode().to_dict() == {
        "enable_state": True, "days_selected": {"name": "SUNDAY|FRIDAY|SATURDAY", "value": 0x61},
        "sleep_duration": 7205}
    assert WeekendMode(False, WeekdaySelect(0), 0).to_dict()["days_selected"] == {
        "name": "NOT_SELECTED", "value": 0}
    assert WeekendMode(False, WeekdaySelect(0x101), 0).to_dict()["days_selected"] == {
        "name": None, "value": 0x101}
    assert connection.get_last_error().to_dict() == {
        "error_time_stamp": 1000, "error_code": {"name": "PW_ERROR_BATTERY_LOW", "value": 1020}}
    # repr stays the dataclass's own
    assert repr(last).startswith("CycleData(sleep_time_stamp=-5, wake_time_stamp=1099511627776, ")
    assert "wake_reason=<WakeupReason.REMOTEWAKE_WLAN: 6>" in repr(last)
