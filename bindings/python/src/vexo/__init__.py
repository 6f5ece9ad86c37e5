"""Python access to the Vexo power-management agent, over the C interface of
its client library.

::

    import vexo

    with vexo.connect() as agent:
        agent.set_dusk_minutes(22 * 60)
        cycle = agent.get_last_cycle()
        print(agent.get_name_string_of_wake_reason(cycle.wake_reason))

The package loads the shared library from the path in the environment
variable ``VEXO_LIBRARY``, else by its platform name
(``libvexo_agent_connect.so.5``, ``vexo_agent_connect.dll``).
"""

from ._native import distribution_version as _distribution_version
from .connection import (
    Connection,
    connect,
    get_exchange_timeout,
    get_number_of_clients,
    get_version,
    set_exchange_timeout,
)
from .enumerations import (
    BroadcastEvent,
    ConfigStatus,
    CustomerReportMethodChoice,
    ErrorCode,
    FeatureAvailability,
    FeatureCapability,
    IsvAppLaunchCondition,
    RemoteWakeNicSelection,
    SuspendReason,
    SystemPowerSource,
    VexoState,
    WakeupReason,
    WeekdaySelect,
)
from .errors import (
    AgentError,
    AgentPipeError,
    AgentTimeoutError,
    ConnectError,
    LibraryError,
    VexoError,
)
from .records import (
    CustomerReportMethod,
    CycleData,
    ErrorData,
    NighttimeMode,
    OutlookUpdateData,
    SoftwareUpdateDetail,
    WeekendMode,
)


__version__ = _distribution_version()

__all__ = [
    "Connection",
    "connect",
    "get_version",
    "get_number_of_clients",
    "set_exchange_timeout",
    "get_exchange_timeout",
    "VexoError",
    "AgentError",
    "AgentTimeoutError",
    "AgentPipeError",
    "ConnectError",
    "LibraryError",
    "ConfigStatus",
    "ErrorCode",
    "FeatureAvailability",
    "FeatureCapability",
    "IsvAppLaunchCondition",
    "RemoteWakeNicSelection",
    "SystemPowerSource",
    "CustomerReportMethodChoice",
    "SuspendReason",
    "WakeupReason",
    "VexoState",
    "BroadcastEvent",
    "WeekdaySelect",
    "OutlookUpdateData",
    "ErrorData",
    "CycleData",
    "CustomerReportMethod",
    "NighttimeMode",
    "WeekendMode",
    "SoftwareUpdateDetail",
]
