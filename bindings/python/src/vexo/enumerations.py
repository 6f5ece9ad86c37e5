"""The statuses of the exchange and the enumerations that travel in payloads.

Member values are those of the C interface. Member names are the C names
without their family's common prefix (``VEXO_CONFIG_STATUS_INVALID_DATA`` is
``ConfigStatus.INVALID_DATA``, ``WAKEUP_RTC_TIMER`` is
``WakeupReason.RTC_TIMER``); the error codes share no prefix and keep their
names. Bit sets are :class:`enum.IntFlag`, so any combination of their bits is
a value of the type.

The agent may send values that name no member; the package passes them on
unchanged, as plain :class:`int` where an enumeration is expected (so does a
negative value of a bit set, which no combination of bits makes).
"""

from enum import IntEnum, IntFlag
from typing import Any, Dict, Tuple, Type, TypeVar

__all__ = [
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
]


_Flag = TypeVar("_Flag", bound="_BitSet")


def kept_bit_set(bit_set: "Type[_Flag]", value: int) -> "_Flag":
    """The bit set's value holding the number unchanged: its members, unknown
    bits kept; a negative number (which no combination of bits makes, and
    which IntFlag would turn into another number) as a value of its own."""
    if value >= 0:
        member = bit_set(value)
        if int(member) == value:
            return member
    kept: _Flag = int.__new__(bit_set, value)
    setattr(kept, "_name_", None)
    setattr(kept, "_value_", value)
    return kept


class _BitSet(IntFlag):
    """A bit set whose values keep their number through pickle and copy, a
    negative one too (which IntFlag would make into another number)."""

    def __reduce_ex__(self, protocol: Any) -> Tuple[Any, Tuple[Type["_BitSet"], int]]:
        return kept_bit_set, (type(self), int(self))

    def __copy__(self) -> "_BitSet":
        return self

    def __deepcopy__(self, memo: Dict[int, Any]) -> "_BitSet":
        return self


class ConfigStatus(IntEnum):
    """The status of an exchange (``VEXO_CONFIG_STATUS_...``).

    The library itself makes OK, FAILED (the transaction failed, or the answer
    was not the item's whole answer), INVALID_PARAMETER, PIPE_BUSY and
    UNABLE_TO_SET_STATE (connect) and OUT_OF_MEMORY; every other status is the
    agent's.
    """

    OK = 0
    FAILED = 1
    INVALID_PARAMETER = 2
    UNABLE_TO_OPEN_PIPE = 3
    PIPE_BUSY = 4
    UNABLE_TO_SET_STATE = 5
    PIPE_BROKEN = 6
    TIMEOUT = 7
    INVALID_ID = 8
    INVALID_DATA = 9
    OUT_OF_MEMORY = 10
    UNABLE_TO_UPDATE_REGISTRY = 11
    INVALID_ERROR_CODE = 12
    NO_MORE_DATA = 13
    INVALID = 14


class ErrorCode(IntEnum):
    """The agent's error codes (``VEXO_ERROR_CODE``), one range per wake feature.

    The ``*_LAST_ERROR_CODE`` members are the highest value of their range.
    """

    PW_ERROR_PERIODIC_WAKE_NOT_ENABLED = 1000
    PW_ERROR_OUTLOOK_SYNC_ERROR = 1001
    PW_ERROR_OUTLOOK_NOT_SUPPORTED = 1002
    PW_ERROR_VPN_SESSION_EXPIRED = 1003
    PW_ERROR_OUTLOOK_CONNECTION_FAILED = 1004
    PW_ERROR_MISSING_MODULES = 1005
    PW_ERROR_VEXO_ACPI_DRIVER_MISSING = 1006
    PW_ERROR_CREATE_WAKE_DURATION_TIMER = 1007
    PW_ERROR_CREATE_IP_TIMER = 1008
    PW_ERROR_CREATE_SLEEP_DURATION_TIMER = 1009
    PW_ERROR_FAILED_CREATE_EVENT = 1010
    PW_ERROR_BAD_HANDLES_IN_MAIN_SM = 1011
    PW_ERROR_UNRECOGNIZED_EVENT_IN_MAIN_SM = 1012
    PW_ERROR_UNABLE_TO_SUSPEND = 1013
    PW_ERROR_UNABLE_TO_CREATE_ASYNC_INIT_THREAD = 1014
    PW_ERROR_NWH_DLL_MISSING = 1015
    PW_ERROR_NWH_DLL_IS_WRONG = 1016
    PW_ERROR_OUTLOOK_NOT_RUNNING = 1017
    PW_ERROR_NO_NETWORK_CONNECTION = 1018
    PW_ERROR_OVER_TEMPERATURE_DETECTED = 1019
    PW_ERROR_BATTERY_LOW = 1020
    PW_ERROR_HIBERNATE_TIMER_TOO_SHORT = 1021
    PW_ERROR_LAST_ERROR_CODE = 1999
    ND_ERROR_INTIALIZATION_FAILED = 2000
    ND_ERROR_ENABLING_ND_FAILED = 2001
    ND_ERROR_INIT_NOT_FINISHED_INTIME = 2002
    ND_ERROR_NOT_CAPABLE = 2003
    ND_ERROR_WLAN_API_DLL_MISSING = 2004
    ND_ERROR_LAST_ERROR_CODE = 2999
    RW_ERROR_INITIALIZATION_FAILED = 3000
    RW_ERROR_UPGRADE_REQUIRED = 3001
    RW_ERROR_CERTIFICATE_FAILED = 3002
    RW_ERROR_DRIVER_UPGRADE_REQUIRED = 3003
    RW_ERROR_LAST_ERROR_CODE = 3999


class FeatureAvailability(_BitSet):
    """Bit set: the wake features that are available (``E_VEXO_FEATURE_AVAILABLE_...``)."""

    NONE = 0x0
    PW = 0x1  #: periodic wake
    ND = 0x2  #: net detect
    RW = 0x4  #: remote wake
    ERROR = 0x80  #: failure marker


class FeatureCapability(_BitSet):
    """Bit set: the wake features the platform is capable of (``E_VEXO_FEATURE_CAPABLE_...``)."""

    NONE = 0x0
    PW = 0x1  #: periodic wake
    ND = 0x2  #: net detect
    RW = 0x4  #: remote wake
    ERROR = 0x80  #: failure marker


class IsvAppLaunchCondition(_BitSet):
    """Bit set: when a cooperating application is launched (``E_VEXO_ISV_APP_LAUNCH_CONDITION_...``)."""

    NONE = 0x0
    ANY = 0x1
    AC = 0x2  #: on mains power
    DC = 0x4  #: on battery power
    DAILY = 0x8
    WEEKLY = 0x10
    MONTHLY = 0x20
    QUARTERLY = 0x40
    ERROR = 0x8000  #: failure marker


class RemoteWakeNicSelection(IntEnum):
    """The network adapter selected for remote wake (``E_VEXO_RW_NIC_SELECT_...``)."""

    NONE = 0
    LAN = 1
    WLAN = 2
    INVALID = 15


class SystemPowerSource(IntEnum):
    """The system's power source (``E_VEXO_POWER_SOURCE_...``)."""

    AC = 0
    DC = 1


class CustomerReportMethodChoice(IntEnum):
    """How the user is to report a problem (``VEXO_CUSTOMER_REPORT_...``)."""

    NOT_AVAILABLE = 0
    EMAIL = 1
    WEBSITE = 2
    PHONE = 3
    INVALID = 4


class SuspendReason(IntEnum):
    """Why the system was suspended (``VEXO_SUSPEND_REASON``, ``SUSPEND_...``)."""

    USER = 0
    NO_IP = 1
    WHITELIST = 2
    MAX_WAKE_DURATION_TIMEOUT = 3
    NWH = 4
    RW = 5
    ISV = 6
    THERMAL = 7
    BATTERY = 8
    UNKNOWN = 9


class WakeupReason(IntEnum):
    """Why the system woke (``VEXO_WAKEUP_REASON``, ``WAKEUP_...``)."""

    USER = 0
    RTC_TIMER = 1
    EXT_RTC_TIMER = 2
    BIOS_TIMER = 3
    NETDETECT = 4
    REMOTEWAKE_LAN = 5
    REMOTEWAKE_WLAN = 6
    REMOTEWAKE_HOUSEKEEPING = 7
    REMOTEWAKE_DHCP_EXPIRED = 8
    UNKNOWN = 9


class VexoState(IntEnum):
    """The state of the system as the agent sees it (``VEXO_STATES``, ``STATE_...``)."""

    S0 = 0
    S0_VEXO = 1  #: working, entered through the agent's own wake
    S0_RW = 2  #: working, entered through remote wake
    S3 = 3
    S0_UNKNOWN = 4


class BroadcastEvent(IntEnum):
    """Events that the agent announces (``VEXO_BROADCAST_ENUM``, ``VEXO_...``)."""

    INITIALIZED = 0
    ENTER_S0_VEXO_STATE = 1
    ENTER_S0_RW_STATE = 2
    ENTER_S0_STATE = 3
    SUSPENDING = 4
    SERVICE_STOPPING = 5


class WeekdaySelect(_BitSet):
    """Bit set: the days weekend mode applies to (``E_VEXO_WEEKDAY_...``); Sunday is the lowest bit."""

    NOT_SELECTED = 0x0
    SUNDAY = 0x1
    MONDAY = 0x2
    TUESDAY = 0x4
    WENDNESDAY = 0x8
    THURSDAY = 0x10
    FRIDAY = 0x20
    SATURDAY = 0x40
    INVALID = 0x8000  #: invalid marker
