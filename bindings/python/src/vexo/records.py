"""The records that travel in payloads, as frozen dataclasses.

Field names are the record's field names in snake case, in record order.
Numbers are :class:`int`, one-byte booleans :class:`bool`, texts :class:`str`,
the GUID a :class:`uuid.UUID`, and enumerated fields the enumeration's member
when the value names one (else the plain :class:`int`). Reserved bytes are not
shown. Records are values: make a changed copy with
:func:`dataclasses.replace`.

Texts in records are 8-bit texts in the platform's code page (UTF-8 on POSIX,
the ANSI code page on Windows), read up to the first NUL or the whole field;
bytes that are not a character of the code page read as U+FFFD.
"""

import uuid
from dataclasses import dataclass
from typing import Union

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


@dataclass(frozen=True)
class OutlookUpdateData:
    """The mail client's state, reported to the agent (``struct vexo_outlook_update_data``)."""

    total_emails: int  #: total number of mails, 32-bit unsigned
    total_unread_emails: int  #: number of unread mails, 32-bit unsigned
    email_received: int  #: number of mails received, 32-bit unsigned
    email_sent: int  #: number of mails sent, 32-bit unsigned
    outlook_online: bool  #: the mail client is online
    vpn_used: bool  #: a VPN connection is in use


@dataclass(frozen=True)
class ErrorData:
    """One entry of the agent's error history (``struct vexo_error_data``)."""

    error_time_stamp: int  #: when the error was recorded, in the agent's unit
    error_code: Union[ErrorCode, int]


@dataclass(frozen=True)
class CycleData:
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
class CustomerReportMethod:
    """How a customer reports a problem (``struct vexo_customer_report_method``)."""

    report_method: Union[CustomerReportMethodChoice, int]
    report_media: str  #: the address, site or number that goes with the method


@dataclass(frozen=True)
class NighttimeMode:
    """The night-time mode settings (``struct vexo_nighttime_mode``)."""

    enable_state: bool
    sleep_duration: int  #: seconds, 32-bit unsigned
    dusk_minutes: int  #: minutes after midnight when night begins, 32-bit unsigned
    dawn_minutes: int  #: minutes after midnight when night ends, 32-bit unsigned


@dataclass(frozen=True)
class WeekendMode:
    """The weekend mode settings (``struct vexo_weekend_mode``)."""

    enable_state: bool
    days_selected: Union[WeekdaySelect, int]  #: the days that count as weekend, 32-bit signed
    sleep_duration: int  #: seconds, 32-bit unsigned


@dataclass(frozen=True)
class SoftwareUpdateDetail:
    """The software update the agent offers (``struct vexo_software_update_detail``)."""

    version_string: str
    download_url: str
