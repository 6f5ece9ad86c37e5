"""A status other than OK raises vexo.AgentError with that status, for every
family of operations; the agent refuses through --refuse ITEM=STATUS."""

import pytest

import vexo
from vexo import AgentError, ConfigStatus, NighttimeMode, OutlookUpdateData

NIGHT = NighttimeMode(enable_state=True, sleep_duration=3600, dusk_minutes=1320, dawn_minutes=390)
MAIL = OutlookUpdateData(10, 2, 1, 1, True, False)

REFUSALS = [
    # (--refuse, method, arguments, status raised)
    ("dusk_minutes=INVALID_DATA", "get_dusk_minutes", (), ConfigStatus.INVALID_DATA),
    ("dusk_minutes=UNABLE_TO_UPDATE_REGISTRY", "set_dusk_minutes", (1300,),
     ConfigStatus.UNABLE_TO_UPDATE_REGISTRY),
    ("restore_defaults=TIMEOUT", "restore_defaults", (), ConfigStatus.TIMEOUT),
    ("feature_availability=FAILED", "get_feature_availability", (), ConfigStatus.FAILED),
    ("hibernate_option=INVALID", "is_system_hibernate_policy_disabled", (), ConfigStatus.INVALID),
    ("last_cycle=NO_MORE_DATA", "get_last_cycle", (), ConfigStatus.NO_MORE_DATA),
    ("last_error", "get_last_error", (), ConfigStatus.INVALID_ID),
    ("nighttime_mode=PIPE_BROKEN", "configure_nighttime_mode", (NIGHT,), ConfigStatus.PIPE_BROKEN),
    ("weekend_mode=INVALID_PARAMETER", "get_weekend_mode", (), ConfigStatus.INVALID_PARAMETER),
    ("outlook_update_status=OUT_OF_MEMORY", "set_outlook_update_status", (MAIL,),
     ConfigStatus.OUT_OF_MEMORY),
    ("error_string=INVALID_ERROR_CODE", "get_error_string_by_code", (1020,),
     ConfigStatus.INVALID_ERROR_CODE),
    ("wake_reason_name_string=99", "get_name_string_of_wake_reason", (1,), 99),
]


@pytest.mark.parametrize("refusal, method, arguments, status", REFUSALS, ids=[r[0] for r in REFUSALS])
def test_refusal_raises_the_agents_status(start_agent, refusal, method, arguments, status):
    agent = start_agent("--refuse", refusal)
    with vexo.connect() as connection:
        with pytest.raises(AgentError) as raised:
            getattr(connection, method)(*arguments)
        assert connection.get_enable_state() == 1  # one refusal leaves the connection usable
    assert raised.value.status == status
    assert type(raised.value.status) is type(status)
    assert raised.value.operation == method
    assert method in str(raised.value)
    assert len(agent.requests()) == 2


def test_agent_error_is_a_vexo_error(start_agent):
    start_agent("--refuse", "dusk_minutes=INVALID_DATA")
    with vexo.connect() as connection:
        with pytest.raises(vexo.VexoError, match=r"get_dusk_minutes: VEXO_CONFIG_STATUS_INVALID_DATA \(9\)"):
            connection.get_dusk_minutes()


def test_agent_refusing_values_it_does_not_know(connection):
    with pytest.raises(AgentError) as raised:
        connection.set_dusk_minutes(24 * 60)
    assert raised.value.status is ConfigStatus.INVALID_DATA
    with pytest.raises(AgentError) as raised:
        connection.get_error_string_by_code(0)
    assert raised.value.status is ConfigStatus.INVALID_ERROR_CODE
