"""Arguments are checked before anything is sent: TypeError for the wrong type,
ValueError outside the C parameter's range, each naming the argument."""

import dataclasses

import pytest

from vexo import AgentError, ErrorCode, NighttimeMode, OutlookUpdateData, WeekdaySelect, WeekendMode

NIGHT = NighttimeMode(enable_state=True, sleep_duration=3600, dusk_minutes=1320, dawn_minutes=390)
WEEKEND = WeekendMode(enable_state=False, days_selected=WeekdaySelect.SATURDAY, sleep_duration=7200)
MAIL = OutlookUpdateData(10, 2, 1, 1, True, False)

REJECTED = [
    # (method, argument, exception, text naming the argument and the problem)
    ("set_dusk_minutes", -1, ValueError, "minutes must be in 0..4294967295, not -1"),
    ("set_dusk_minutes", 1 << 32, ValueError, "minutes must be in 0..4294967295, not 4294967296"),
    ("set_dawn_minutes", 390.0, TypeError, "minutes must be an integer, not float"),
    ("set_daytime_sleep_duration", "900", TypeError, "seconds must be an integer, not str"),
    ("set_nighttime_sleep_duration", None, TypeError, "seconds must be an integer, not NoneType"),
    ("set_daytime_sleep_duration", True, TypeError, "seconds must be an integer, not bool"),
    ("set_external_error_code", 1 << 31, ValueError, "code must be in -2147483648..2147483647"),
    ("set_external_error_code", -(1 << 31) - 1, ValueError, "code must be in -2147483648..2147483647"),
    ("set_external_error_code", "PW_ERROR_BATTERY_LOW", TypeError, "code must be an integer, not str"),
    ("set_bios_or_disk_password_state", 1 << 31, ValueError, "has_password must be in"),
    ("set_bios_or_disk_password_state", "yes", TypeError, "has_password must be an integer, not str"),
    ("get_error_string_by_code", 1 << 40, ValueError, "code must be in"),
    ("get_name_string_of_vexo_state", 3.0, TypeError, "state must be an integer, not float"),
    ("get_name_string_of_suspend_reason", -(1 << 31) - 1, ValueError, "reason must be in"),
    ("get_name_string_of_wake_reason", b"\x01", TypeError, "reason must be an integer, not bytes"),
    ("configure_nighttime_mode", WEEKEND, TypeError, "mode must be a vexo.NighttimeMode, not WeekendMode"),
    ("configure_nighttime_mode", None, TypeError, "mode must be a vexo.NighttimeMode, not NoneType"),
    ("configure_nighttime_mode", dataclasses.replace(NIGHT, enable_state=1), TypeError,
     "mode.enable_state must be a bool, not int"),
    ("configure_nighttime_mode", dataclasses.replace(NIGHT, dawn_minutes=-390), ValueError,
     "mode.dawn_minutes must be in 0..4294967295, not -390"),
    ("configure_weekend_mode", dataclasses.replace(WEEKEND, days_selected=1 << 31), ValueError,
     "mode.days_selected must be in -2147483648..2147483647"),
    ("configure_weekend_mode", dataclasses.replace(WEEKEND, sleep_duration="2h"), TypeError,
     "mode.sleep_duration must be an integer, not str"),
    ("set_outlook_update_status", dataclasses.replace(MAIL, total_emails=1 << 32), ValueError,
     "status.total_emails must be in 0..4294967295"),
    ("set_outlook_update_status", dataclasses.replace(MAIL, vpn_used=None), TypeError,
     "status.vpn_used must be a bool, not NoneType"),
    ("set_outlook_update_status", (10, 2, 1, 1, True, False), TypeError,
     "status must be a vexo.OutlookUpdateData, not tuple"),
]


@pytest.mark.parametrize("method, argument, error, text", REJECTED,
                         ids=["%s(%r)" % (r[0], r[1]) for r in REJECTED])
def test_bad_argument_is_refused_before_sending(agent, connection, method, argument, error, text):
    with pytest.raises(error) as raised:
        getattr(connection, method)(argument)
    assert text in str(raised.value)
    assert agent.requests() == []


ACCEPTED = [
    # (method, argument, the 32-bit value as the agent logs it, signed)
    ("set_dusk_minutes", 0, 0),
    ("set_daytime_sleep_duration", 0xFFFFFFFF, -1),  # the agent refuses it; the package sends it
    ("set_external_error_code", ErrorCode.PW_ERROR_BATTERY_LOW, 1020),
    ("set_external_error_code", -(1 << 31), -(1 << 31)),
    ("set_bios_or_disk_password_state", False, 0),
    ("get_name_string_of_wake_reason", 0x7FFFFFFF, 0x7FFFFFFF),
]


@pytest.mark.parametrize("method, argument, logged", ACCEPTED,
                         ids=["%s(%r)" % a[:2] for a in ACCEPTED])
def test_values_at_the_edges_are_sent(agent, connection, method, argument, logged):
    try:
        getattr(connection, method)(argument)
    except AgentError:  # the agent's answer does not matter here
        pass
    [request] = agent.requests()
    assert (" value %d " % logged) in request


def test_closed_connection_sends_nothing(agent, connection):
    connection.close()
    for call in (connection.get_dusk_minutes, lambda: connection.set_dusk_minutes(1),
                 connection.get_last_cycle, lambda: connection.get_error_string_by_code(1020),
                 lambda: connection.configure_nighttime_mode(NIGHT)):
        with pytest.raises(ValueError, match="the connection is closed"):
            call()
    assert agent.requests() == []
