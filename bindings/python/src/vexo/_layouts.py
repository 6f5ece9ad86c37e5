"""The C layouts of the records, field for field as in <vexo/vexo.h>, and the
conversions between them and the dataclasses of :mod:`vexo.records`."""

import ctypes
import dataclasses
import enum
import os
import re
import uuid
from typing import Any, Callable, Dict, Generic, List, Optional, Tuple, Type, TypeVar, Union

from . import _arguments, enumerations
from .enumerations import (
    CustomerReportMethodChoice,
    ErrorCode,
    RemoteWakeNicSelection,
    SuspendReason,
    SystemPowerSource,
    VexoState,
    WakeupReason,
    WeekdaySelect,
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

# The platform's 8-bit code page, as the library's own conversions read it.
TEXT_ENCODING = "mbcs" if os.name == "nt" else "utf-8"

_u8, _u16, _u32 = ctypes.c_uint8, ctypes.c_uint16, ctypes.c_uint32
_s32, _s64 = ctypes.c_int32, ctypes.c_int64


def _text(width: int) -> Any:
    return ctypes.c_char * width


class Guid(ctypes.Structure):
    _fields_ = [("Data1", _u32), ("Data2", _u16), ("Data3", _u16), ("Data4", _u8 * 8)]


class OutlookUpdateDataLayout(ctypes.Structure):
    _fields_ = [
        ("TotalEmails", _u32),
        ("TotalUnreadEmails", _u32),
        ("EmailReceived", _u32),
        ("EmailSent", _u32),
        ("OutlookOnline", _u8),
        ("VPNUsed", _u8),
        ("Reserved", _u8 * 2),
    ]


class ErrorDataLayout(ctypes.Structure):
    _fields_ = [("ErrorTimeStamp", _s64), ("ErrorCode", _s32), ("Reserved", _u8 * 4)]


class CycleDataLayout(ctypes.Structure):
    _fields_ = [
        ("SleepTimeStamp", _s64),
        ("WakeTimeStamp", _s64),
        ("WakeDuration", _s32),
        ("WakeReason", _s32),
        ("SleepReason", _s32),
        ("IPConnectionSeconds", _s32),
        ("OutlookEmailReceived", _s32),
        ("OutlookEmailSent", _s32),
        ("POP3PacketReceived", _s32),
        ("IMAPPacketReceived", _s32),
        ("MediaTrafficDetected", _s32),
        ("HasNetworkConnection", _u8),
        ("HasInternetConnection", _u8),
        ("RadioStateOn", _u8),
        ("Reserved", _u8),
        ("SystemPowerStateBeforeWakeup", _s32),
        ("VEXOStateBeforeSuspend", _s32),
        ("NicSelectedForRW", _s32),
        ("PowerSource", _s32),
        ("RemoteWakeEnabled", _u8),
        ("NetDetectEnabled", _u8),
        ("PerioidicWakeEnabled", _u8),
        ("OverTemperatureDetected", _u8),
        ("BatteryLevel", _s32),
        ("SessionId", Guid),
        ("WakeRequestURI", _text(260)),
        ("RegistrationServerName", _text(260)),
        ("KeepAliveServerName", _text(260)),
        ("TimeToRegisterSession", _s32),
        ("PlatformWakeState", _s32),
        ("PlatformWakeSubstateLAN", _s32),
        ("PlatformWakeSubstateWLAN", _s32),
        ("PlatformWakeSubstateOther", _s32),
        ("Reserved1", _u8 * 8),
    ]


class CustomerReportMethodLayout(ctypes.Structure):
    _fields_ = [("ReportMethod", _s32), ("ReportMedia", _text(256))]


class NighttimeModeLayout(ctypes.Structure):
    _fields_ = [
        ("EnableState", _u8),
        ("Reserved", _u8 * 3),
        ("SleepDuration", _u32),
        ("DuskMinutes", _u32),
        ("DawnMinutes", _u32),
    ]


class WeekendModeLayout(ctypes.Structure):
    _fields_ = [
        ("EnableState", _u8),
        ("Reserved", _u8 * 3),
        ("DaysSelected", _s32),
        ("SleepDuration", _u32),
    ]


class SoftwareUpdateDetailLayout(ctypes.Structure):
    _fields_ = [("VersionString", _text(32)), ("DownloadUrl", _text(256))]


def snake_case(name: str) -> str:
    """``IPConnectionSeconds`` -> ``ip_connection_seconds``."""
    name = re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name)
    return re.sub(r"(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()


Member = TypeVar("Member", bound=int)
Flag = TypeVar("Flag", bound=enum.IntFlag)
Record = TypeVar("Record")


def as_member(enumeration: Type[Member], value: int) -> Union[Member, int]:
    """The enumeration's member for a value, or the plain int when no member
    holds it unchanged."""
    try:
        member = enumeration(value)
    except ValueError:
        return value
    return member if int(member) == value else value


def as_flag(bit_set: Type[Flag], value: int) -> Flag:
    """The bit set's value holding the number unchanged: its members, unknown
    bits kept; a negative number (which no combination of bits makes, and
    which IntFlag would turn into another number) as a value of its own."""
    flag: Flag = enumerations.kept_bit_set(bit_set, value)  # type: ignore[type-var]
    return flag


def member_or_int(enumeration: Any) -> Callable[[int], Any]:
    """Reads a value with as_flag() for a bit set, else as_member()."""
    if issubclass(enumeration, enum.Flag):
        return lambda value: as_flag(enumeration, value)
    return lambda value: as_member(enumeration, value)


def decode_text(raw: bytes) -> str:
    return raw.decode(TEXT_ENCODING, "replace")


def _decode_guid(raw: Guid) -> uuid.UUID:
    node = bytes(raw.Data4)
    return uuid.UUID(
        fields=(raw.Data1, raw.Data2, raw.Data3, node[0], node[1], int.from_bytes(node[2:], "big"))
    )


def _reader(ctype: Any) -> Callable[[Any], Any]:
    if ctype is _u8:
        return bool
    if ctype is Guid:
        return _decode_guid
    if issubclass(ctype, ctypes.Array):
        # A text: ctypes has cut it at its first NUL. A field without a NUL
        # holds no text of at most its width less one and reads as empty, as
        # in the library's views.
        width = ctype._length_
        return lambda raw: "" if len(raw) >= width else decode_text(raw)
    return int


_Field = Tuple[str, str, Any, Callable[[Any], Any]]


class Codec(Generic[Record]):
    """One record: its dataclass, its C layout, and per field the two names,
    the C type and how a value is read."""

    def __init__(
        self,
        record: Type[Record],
        layout: Type[ctypes.Structure],
        enumerations: Optional[Dict[str, Any]] = None,
    ) -> None:
        self.record = record
        self.layout = layout
        named = [(f[0], f[1]) for f in layout._fields_ if not f[0].startswith("Reserved")]
        names = [field.name for field in dataclasses.fields(record)]
        if names != [snake_case(c) for c, _ in named]:
            raise AssertionError("%s does not follow its C layout" % record.__name__)
        enumerations = enumerations or {}
        self.fields: List[_Field] = []
        for name, (c, ctype) in zip(names, named):
            read = member_or_int(enumerations[name]) if name in enumerations else _reader(ctype)
            self.fields.append((name, c, ctype, read))

    def decode(self, raw: ctypes.Structure) -> Record:
        return self.record(**{name: read(getattr(raw, c)) for name, c, _, read in self.fields})

    def encode(self, record: Record, argument: str) -> ctypes.Structure:
        """The C record of a dataclass record; TypeError or ValueError naming the field."""
        if not isinstance(record, self.record):
            raise TypeError(
                "%s must be a vexo.%s, not %s"
                % (argument, self.record.__name__, type(record).__name__)
            )
        raw = self.layout()
        for name, c, ctype, _ in self.fields:
            value = getattr(record, name)
            qualified = "%s.%s" % (argument, name)
            if ctype is _u8:
                setattr(raw, c, _arguments.boolean(qualified, value))
            else:
                setattr(raw, c, _arguments.integer(qualified, value, _arguments.range_of(ctype)))
        return raw


OUTLOOK_UPDATE_DATA = Codec(OutlookUpdateData, OutlookUpdateDataLayout)
ERROR_DATA = Codec(ErrorData, ErrorDataLayout, {"error_code": ErrorCode})
CYCLE_DATA = Codec(
    CycleData,
    CycleDataLayout,
    {
        "wake_reason": WakeupReason,
        "sleep_reason": SuspendReason,
        "vexo_state_before_suspend": VexoState,
        "nic_selected_for_rw": RemoteWakeNicSelection,
        "power_source": SystemPowerSource,
    },
)
CUSTOMER_REPORT_METHOD = Codec(
    CustomerReportMethod, CustomerReportMethodLayout, {"report_method": CustomerReportMethodChoice}
)
NIGHTTIME_MODE = Codec(NighttimeMode, NighttimeModeLayout)
WEEKEND_MODE = Codec(WeekendMode, WeekendModeLayout, {"days_selected": WeekdaySelect})
SOFTWARE_UPDATE_DETAIL = Codec(SoftwareUpdateDetail, SoftwareUpdateDetailLayout)
