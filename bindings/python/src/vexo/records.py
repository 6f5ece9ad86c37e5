"""The records that travel in payloads, as frozen dataclasses.

Field names are the record's field names in snake case, in record order.
Numbers are :class:`int`, one-byte booleans :class:`bool`, texts :class:`str`,
the GUID a :class:`uuid.UUID`, and enumerated fields the enumeration's member
when the value names one (else the plain :class:`int`). Reserved bytes are not
shown. Records are values: make a changed copy with
:func:`dataclasses.replace`.

:meth:`to_dict` gives a record's fields in a form that :func:`json.dumps`
takes: the GUID as its text, an enumerated field as ``{"name": ..., "value": ...}``.

Texts in records are 8-bit texts in the platform's code page (UTF-8 on POSIX,
the ANSI code page on Windows), read up to the first NUL; a field without a NUL
reads as an empty text, as in the library's views. Bytes that are not a
character of the code page read as U+FFFD.
"""

import dataclasses
import enum
import typing
import uuid
from dataclasses import dataclass
from typing import Any, Dict, List, Optional, Union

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

__all__ = [
    "OutlookUpdateData",
    "ErrorData",
    "CycleData",
    "CustomerReportMethod",
    "NighttimeMode",
    "WeekendMode",
    "SoftwareUpdateDetail",
]


def _flag_name(value: enum.IntFlag) -> Optional[str]:
    """The names of a bit set's bits joined by "|", the name of its empty
    member for 0; None when a bit names no member."""
    number = int(value)
    if number <= 0:
        named = [name for name, member in type(value).__members__.items() if number == member == 0]
        return named[0] if named else None
    names: List[str] = []
    covered = 0
    for name, member in type(value).__members__.items():
        bit = int(member)
        if bit > 0 and bit & (bit - 1) == 0 and number & bit:
            names.append(name)
            covered |= bit
    return "|".join(names) if covered == number else None


def _enumerated(hint: Any) -> bool:
    """A field's type is an enumeration, or an enumeration or int."""
    types = typing.get_args(hint) or (hint,)
    return any(isinstance(t, type) and issubclass(t, enum.Enum) for t in types)


class _Record:
    """What every record has besides its fields."""

    def to_dict(self) -> Dict[str, Any]:
        """The fields by name, in record order, as :func:`json.dumps` takes them:
        numbers, booleans and texts as they are, the GUID as its text
        (``"0badcafe-1234-..."``), and an enumerated field as
        ``{"name": "REMOTEWAKE_WLAN", "value": 6}``: for a bit set the names of
        its bits joined by ``|``; ``"name"`` is ``None`` for a value (or a
        bit) that names no member."""
        hints = typing.get_type_hints(type(self))
        document: Dict[str, Any] = {}
        for field in dataclasses.fields(self):
            value = getattr(self, field.name)
            if isinstance(value, uuid.UUID):
                value = str(value)
            elif isinstance(value, enum.IntFlag):
                value = {"name": _flag_name(value), "value": int(value)}
            elif isinstance(value, enum.IntEnum):
                value = {"name": value.name, "value": int(value)}
            elif _enumerated(hints[field.name]):
                value = {"name": None, "value": value}
            document[field.name] = value
        return document


@dataclass(frozen=True)
class OutlookUpdateData(_Record):
    """The mail client's state, reported to the agent (``struct vexo_outlook_update_data``)."""

    total_emails: int  #: total number of mails, 32-bit unsigned
    total_unread_emails: int  #: number of unread mails, 32-bit unsigned
    email_received: int  #: number of mails received, 32-bit unsigned
    email_sent: int  #: number of mails sent, 32-bit unsigned
    outlook_online: bool  #: the mail client is online
    vpn_used: bool  #: a VPN connection is in use


@dataclass(frozen=True)
class ErrorData(_Record):
    """One entry of the agent's error history (``struct vexo_error_data``)."""

    error_time_stamp: int  #: when the error was recorded, in the agent's unit
    error_code: Union[ErrorCode, int]


@dataclass(frozen=True)
class CycleData(_Record):
    """One sleep/wake cycle of the platform (``struct vexo_cycle_data``)."""

    sleep_time_stamp: int
    wake_time_stamp: int
    wake_duration: int
    wake_reason: Union[WakeupReason, int]
    sleep_reason: Union[SuspendReason, int]
    ip_connection_seconds: int
    outlook_email_received: int
    outlook_email_sent: int
    pop3_packet_received: int
    imap_packet_received: int
    media_traffic_detected: int
    has_network_connection: bool
    has_internet_connection: bool
    radio_state_on: bool
    system_power_state_before_wakeup: int
    vexo_state_before_suspend: Union[VexoState, int]
    nic_selected_for_rw: Union[RemoteWakeNicSelection, int]
    power_source: Union[SystemPowerSource, int]
    remote_wake_enabled: bool
    net_detect_enabled: bool
    perioidic_wake_enabled: bool
    over_temperature_detected: bool
    battery_level: int
    session_id: uuid.UUID
    wake_request_uri: str
    registration_server_name: str
    keep_alive_server_name: str
    time_to_register_session: int
    platform_wake_state: int
    platform_wake_substate_lan: int
    platform_wake_substate_wlan: int
    platform_wake_substate_other: int


@dataclass(frozen=True)
class CustomerReportMethod(_Record):
    """How a customer reports a problem (``struct vexo_customer_report_method``)."""

    report_method: Union[CustomerReportMethodChoice, int]
    report_media: str  #: the address, site or number that goes with the method


@dataclass(frozen=True)
class NighttimeMode(_Record):
    """The night-time mode settings (``struct vexo_nighttime_mode``)."""

    enable_state: bool
    sleep_duration: int  #: seconds, 32-bit unsigned
    dusk_minutes: int  #: minutes after midnight when night begins, 32-bit unsigned
    dawn_minutes: int  #: minutes after midnight when night ends, 32-bit unsigned


@dataclass(frozen=True)
class WeekendMode(_Record):
    """The weekend mode settings (``struct vexo_weekend_mode``)."""

    enable_state: bool
    days_selected: WeekdaySelect  #: the days that count as weekend, 32-bit signed
    sleep_duration: int  #: seconds, 32-bit unsigned


@dataclass(frozen=True)
class SoftwareUpdateDetail(_Record):
    """The software update the agent offers (``struct vexo_software_update_detail``)."""

    version_string: str
    download_url: str
