"""The connection to the agent and its operations."""

import ctypes
import math
import os
import threading
import time
import warnings
import weakref
from types import TracebackType
from typing import Any, List, Optional, Type, TypeVar, Union

from . import _arguments, _layouts, _native
from ._arguments import INT32, UINT32
from .enumerations import (
    ConfigStatus,
    ErrorCode,
    FeatureAvailability,
    FeatureCapability,
    IsvAppLaunchCondition,
    SuspendReason,
    VexoState,
    WakeupReason,
)
from .errors import AgentError, ConnectError, LibraryError, _exchange_error
from .records import (
    CustomerReportMethod,
    CycleData,
    ErrorData,
    NighttimeMode,
    OutlookUpdateData,
    SoftwareUpdateDetail,
    WeekendMode,
)

__all__ = [
    "Connection",
    "connect",
    "get_version",
    "get_number_of_clients",
    "set_exchange_timeout",
    "get_exchange_timeout",
]

# The library's connect and disconnect share one handle and one client count
# without a lock of their own; callers serialise them. Reentrant, for a
# connection that the collector finalises while its thread holds the lock.
_connecting = threading.RLock()

# The connections of this process that are open, for a forked child to forget.
_open_connections: "weakref.WeakSet[Connection]" = weakref.WeakSet()


class _Exchanges:
    """The exchanges running through the package, so that none begins while
    the process forks and, with a library that does not keep a forked child
    off the parent's connection by itself, a fork waits until none runs: a
    child then never inherits the connection in the middle of an exchange.

    An exchange costs one append and one pop of a list, which are atomic, and
    a read of a flag; only an exchange that meets a fork waits.

    The library runs one exchange at a time; ``turn`` queues them here, where
    a signal handler that raises (Ctrl+C) interrupts the wait for a turn.
    """

    def __init__(self) -> None:
        self.turn = threading.Lock()
        self.running: List[None] = []
        self.forking = False
        self.resumed = threading.Event()
        self.resumed.set()

    def wait_for_fork(self) -> None:
        """Steps back from a fork that began as the exchange was entered, and
        enters again once it is done."""
        running = self.running
        while self.forking:
            running.pop()
            self.resumed.wait()
            running.append(None)

    def close_for_fork(self, wait: bool) -> None:
        self.resumed.clear()
        self.forking = True
        while wait and self.running:
            time.sleep(0.0005)

    def reopen(self) -> None:
        self.forking = False
        self.resumed.set()


_exchanges = _Exchanges()

# Threads that fork at once pass the package one after the other.
_forking = threading.Lock()


def _before_fork() -> None:
    _forking.acquire()
    _exchanges.close_for_fork(wait=not _native.forks_cleanly())
    _connecting.acquire()
    _native.before_fork()


def _after_fork_in_parent() -> None:
    _native.after_fork()
    _connecting.release()
    _exchanges.reopen()
    _forking.release()


def _after_fork_in_child() -> None:
    """The child starts with no connection: the parent's connections are
    closed here without a disconnect of theirs, and the library is brought
    to no client, so that the child's connect opens a connection of its own."""
    global _connecting, _exchanges, _forking
    _native.after_fork(in_child=True)
    _connecting = threading.RLock()
    _exchanges = _Exchanges()
    _forking = threading.Lock()
    for connection in list(_open_connections):
        connection._open = False
        connection._inherited = True
    _open_connections.clear()
    library = _native.loaded()
    if library is not None:
        for _ in range(library.vexo_get_number_of_clients()):
            library.vexo_disconnect()


if hasattr(os, "register_at_fork"):
    os.register_at_fork(
        before=_before_fork,
        after_in_parent=_after_fork_in_parent,
        after_in_child=_after_fork_in_child,
    )


Record = TypeVar("Record")


def _operation(function: Any) -> str:
    name: str = function.__name__
    return name[len("vexo_") :]


def _check(function: Any, status: int) -> None:
    if status:
        _fail(function, status)


def _fail(function: Any, status: int) -> None:
    # An exchange that a signal handler ended raises what the handler raised;
    # its connection is stale then, and the next exchange opens the pipe anew.
    interruption = _native.take_interruption()
    if interruption is not None and status == ConfigStatus.FAILED:
        raise interruption
    # The library's note of why this thread's exchange failed tells a broken
    # pipe from an answer that failed it, which share the status FAILED.
    raise _exchange_error(_operation(function), status, _native.transaction_error())


def _exchange(function: Any, *arguments: Any) -> int:
    """Calls a function of the library that exchanges with the agent."""
    exchanges = _exchanges
    running = exchanges.running
    running.append(None)
    try:
        if exchanges.forking:
            exchanges.wait_for_fork()
        with exchanges.turn:
            status: int = function(*arguments)
    finally:
        running.pop()
    return status


class Connection:
    """One client of the agent: connects when made, disconnects once on :meth:`close`.

    Every operation sends one request to the agent and reads its answer, and
    raises :class:`vexo.AgentError` for any status other than OK. Arguments are
    checked first: a value of the wrong type raises :class:`TypeError`, one
    outside the C parameter's range :class:`ValueError`, and then nothing is
    sent. A closed connection raises :class:`ValueError`.

    All connections of a process share the library's one pipe to the agent;
    the last one closed closes it. A connection may be used from several
    threads at once. A child process made by ``fork()`` starts with none:
    there the parent's connections are closed, and :func:`vexo.connect`
    opens the child's own.
    """

    def __init__(self) -> None:
        """Connects; :class:`vexo.ConnectError` when the agent cannot be reached,
        :class:`vexo.LibraryError` when the shared library cannot be loaded.

        Waits up to 2 s per attempt while every instance of the agent's pipe
        is busy.
        """
        self._open = False
        self._inherited = False
        self._library = _native.library()
        with _connecting:
            result = self._library.vexo_connect()
            if result:
                raise ConnectError(result)
            self._open = True
            _open_connections.add(self)

    def close(self) -> None:
        """Disconnects, once: closing again does nothing. In a forked child, a
        connection of the parent is closed already."""
        with _connecting:
            if self._open:
                self._open = False
                _open_connections.discard(self)
                self._library.vexo_disconnect()

    @property
    def closed(self) -> bool:
        """True once :meth:`close` has run."""
        return not self._open

    def __enter__(self) -> "Connection":
        return self

    def __exit__(
        self,
        kind: Optional[Type[BaseException]],
        value: Optional[BaseException],
        traceback: Optional[TracebackType],
    ) -> None:
        self.close()

    def __del__(self) -> None:
        if getattr(self, "_open", False):
            warnings.warn("unclosed vexo.Connection", ResourceWarning, source=self)
            self.close()

    def __repr__(self) -> str:
        return "<vexo.Connection %s>" % ("closed" if self.closed else "open")

    def _not_copyable(self, *arguments: Any) -> Any:
        raise TypeError(
            "a vexo.Connection cannot be copied or pickled: it stands for this process's "
            "connection to the agent; connect with vexo.connect() where it is needed"
        )

    __copy__ = __deepcopy__ = __reduce__ = __reduce_ex__ = __getstate__ = _not_copyable

    # The families of operations.

    def _function(self, name: str) -> Any:
        if not self._open:
            if self._inherited:
                raise ValueError(
                    "the connection was opened by the parent of this forked process; "
                    "connect again in this process"
                )
            raise ValueError("the connection is closed")
        return getattr(self._library, name)

    def _put(self, name: str, *arguments: int) -> None:
        function = self._function(name)
        _check(function, _exchange(function, *arguments))

    def _read(self, name: str, ctype: Any) -> int:
        function = self._function(name)
        value = ctype()
        _check(function, _exchange(function, ctypes.byref(value)))
        read: int = value.value
        return read

    def _on_off(self, name: str, ctype: Any) -> bool:
        """A reading of 1 (on) or 0 (off); any other number fails the reading
        with ConfigStatus.FAILED and the number."""
        value = self._read(name, ctype)
        if value == 0 or value == 1:
            return value == 1
        raise AgentError(name[len("vexo_") :], ConfigStatus.FAILED, value)

    def _get_record(self, name: str, codec: "_layouts.Codec[Record]") -> Record:
        function = self._function(name)
        raw = codec.layout()
        _check(function, _exchange(function, ctypes.byref(raw)))
        return codec.decode(raw)

    def _put_record(
        self, name: str, codec: "_layouts.Codec[Record]", record: Record, argument: str
    ) -> None:
        raw = codec.encode(record, argument)
        function = self._function(name)
        _check(function, _exchange(function, ctypes.byref(raw)))

    def _text(self, name: str, value: int) -> str:
        """The agent's text for a value: UTF-8 from the library, decoded."""
        function = self._function(name)
        text = ctypes.create_string_buffer(_native.TEXT_SIZE)
        _check(function, _exchange(function, value, text, _native.TEXT_SIZE))
        return text.value.decode("utf-8", "replace")

    # No agent needed.

    def get_version(self) -> str:
        """The library's version text, ``"5.0.10.2719"``; sends nothing."""
        return get_version()

    def get_number_of_clients(self) -> int:
        """The number of connections of this process; sends nothing."""
        return get_number_of_clients()

    # Setting puts.

    def restore_defaults(self) -> None:
        """Restores the agent's default settings (item 1)."""
        self._put("vexo_restore_defaults")

    def enable(self) -> None:
        """Enables the agent (item 2, sends 1)."""
        self._put("vexo_enable")

    def disable(self) -> None:
        """Disables the agent (item 2, sends 0)."""
        self._put("vexo_disable")

    def set_daytime_sleep_duration(self, seconds: int) -> None:
        """Sets the day-time sleep duration in seconds (item 3), 32-bit unsigned."""
        self._put("vexo_set_daytime_sleep_duration", _arguments.integer("seconds", seconds, UINT32))

    def set_nighttime_sleep_duration(self, seconds: int) -> None:
        """Sets the night-time sleep duration in seconds (item 4), 32-bit unsigned."""
        self._put(
            "vexo_set_nighttime_sleep_duration", _arguments.integer("seconds", seconds, UINT32)
        )

    def set_dusk_minutes(self, minutes: int) -> None:
        """Sets dusk, in minutes after midnight (item 5), 32-bit unsigned."""
        self._put("vexo_set_dusk_minutes", _arguments.integer("minutes", minutes, UINT32))

    def set_dawn_minutes(self, minutes: int) -> None:
        """Sets dawn, in minutes after midnight (item 6), 32-bit unsigned."""
        self._put("vexo_set_dawn_minutes", _arguments.integer("minutes", minutes, UINT32))

    def enable_remote_wake(self) -> None:
        """Enables remote wake (item 10, sends 1)."""
        self._put("vexo_enable_remote_wake")

    def disable_remote_wake(self) -> None:
        """Disables remote wake (item 10, sends 0)."""
        self._put("vexo_disable_remote_wake")

    def set_bios_or_disk_password_state(self, has_password: Union[bool, int]) -> None:
        """Reports whether a BIOS or disk password is set (item 11).

        ``has_password`` is a bool, or a 32-bit signed integer of which any
        non-zero value sends 1.
        """
        self._put(
            "vexo_set_bios_or_disk_password_state", _arguments.flag("has_password", has_password)
        )

    def set_external_error_code(self, code: Union[ErrorCode, int]) -> None:
        """Reports an error code to the agent (item 16): an :class:`ErrorCode`,
        or any 32-bit signed integer, sent unchanged."""
        self._put("vexo_set_external_error_code", _arguments.integer("code", code, INT32))

    def enable_enterprise_mode(self) -> None:
        """Enables enterprise mode (item 29, sends 1)."""
        self._put("vexo_enable_enterprise_mode")

    def disable_enterprise_mode(self) -> None:
        """Disables enterprise mode (item 29, sends 0)."""
        self._put("vexo_disable_enterprise_mode")

    def isv_app_sync_start(self) -> None:
        """Signals that a cooperating application starts its synchronisation (item 31)."""
        self._put("vexo_isv_app_sync_start")

    def isv_app_sync_done(self) -> None:
        """Signals that a cooperating application has finished its synchronisation (item 32)."""
        self._put("vexo_isv_app_sync_done")

    def enable_hibernate_option(self) -> None:
        """Enables the hibernate option (item 38, sends 0: the item holds a disabled flag)."""
        self._put("vexo_enable_hibernate_option")

    def disable_hibernate_option(self) -> None:
        """Disables the hibernate option (item 38, sends 1)."""
        self._put("vexo_disable_hibernate_option")

    def ignore_software_update(self) -> None:
        """Ignores the software update on offer (item 44)."""
        self._put("vexo_ignore_software_update")

    # Setting getters.

    def get_enable_state(self) -> bool:
        """Whether the agent is enabled (item 2): the agent's 1 or 0."""
        return self._on_off("vexo_get_enable_state", ctypes.c_uint32)

    def get_daytime_sleep_duration(self) -> int:
        """The day-time sleep duration in seconds (item 3)."""
        return self._read("vexo_get_daytime_sleep_duration", ctypes.c_uint32)

    def get_nighttime_sleep_duration(self) -> int:
        """The night-time sleep duration in seconds (item 4)."""
        return self._read("vexo_get_nighttime_sleep_duration", ctypes.c_uint32)

    def get_dusk_minutes(self) -> int:
        """Dusk, in minutes after midnight (item 5)."""
        return self._read("vexo_get_dusk_minutes", ctypes.c_uint32)

    def get_dawn_minutes(self) -> int:
        """Dawn, in minutes after midnight (item 6)."""
        return self._read("vexo_get_dawn_minutes", ctypes.c_uint32)

    def get_number_of_cycles(self) -> int:
        """The number of sleep/wake cycles the agent has counted (item 9)."""
        return self._read("vexo_get_number_of_cycles", ctypes.c_uint32)

    def get_remote_wake_state(self) -> bool:
        """Whether remote wake is enabled (item 10): the agent's 1 or 0."""
        return self._on_off("vexo_get_remote_wake_state", ctypes.c_uint32)

    def get_bios_or_disk_password_state(self) -> bool:
        """Whether a BIOS or disk password is set, as the agent holds it (item 11):
        the agent's 1 or 0."""
        return self._on_off("vexo_get_bios_or_disk_password_state", ctypes.c_uint32)

    def get_platform_remote_wake_on_s4_capability(self) -> int:
        """The platform's capability of remote wake from hibernation (item 12)."""
        return self._read("vexo_get_platform_remote_wake_on_s4_capability", ctypes.c_uint32)

    def get_feature_availability(self) -> FeatureAvailability:
        """The wake features that are available (item 13)."""
        return _layouts.as_flag(
            FeatureAvailability, self._read("vexo_get_feature_availability", ctypes.c_int32)
        )

    def get_feature_capability(self) -> FeatureCapability:
        """The wake features the platform is capable of (item 14)."""
        return _layouts.as_flag(
            FeatureCapability, self._read("vexo_get_feature_capability", ctypes.c_int32)
        )

    def get_number_of_errors(self) -> int:
        """The number of errors the agent has counted (item 17)."""
        return self._read("vexo_get_number_of_errors", ctypes.c_uint32)

    def get_enterprise_mode(self) -> bool:
        """Whether enterprise mode is enabled (item 29): the agent's 1 or 0."""
        return self._on_off("vexo_get_enterprise_mode", ctypes.c_uint32)

    def get_outlook_connect_time(self) -> int:
        """The mail client's connect time, in the agent's unit (item 30)."""
        return self._read("vexo_get_outlook_connect_time", ctypes.c_uint32)

    def isv_get_app_launch_condition(self) -> IsvAppLaunchCondition:
        """When a cooperating application is launched (item 34)."""
        return _layouts.as_flag(
            IsvAppLaunchCondition, self._read("vexo_isv_get_app_launch_condition", ctypes.c_int32)
        )

    def is_system_hibernate_policy_disabled(self) -> bool:
        """Whether the system's hibernate policy is disabled (item 38, any non-zero value)."""
        return bool(self._read("vexo_is_system_hibernate_policy_disabled", ctypes.c_int32))

    def get_check_update_state(self) -> int:
        """The state of the agent's update checks (item 39)."""
        return self._read("vexo_get_check_update_state", ctypes.c_uint32)

    def get_software_update_status(self) -> int:
        """The status of the software update on offer (item 42), 32-bit signed."""
        return self._read("vexo_get_software_update_status", ctypes.c_int32)

    def get_hibernate_timeout_value(self) -> int:
        """The hibernate timeout, in the agent's unit (item 45)."""
        return self._read("vexo_get_hibernate_timeout_value", ctypes.c_uint32)

    def is_wake_from_s4_supported(self) -> bool:
        """Whether waking from hibernation is supported (item 46): the agent's 1 or 0."""
        return self._on_off("vexo_is_wake_from_s4_supported", ctypes.c_int32)

    # Record operations.

    def set_outlook_update_status(self, status: OutlookUpdateData) -> None:
        """Reports the mail client's state to the agent (item 15)."""
        self._put_record("vexo_set_outlook_update_status", _layouts.OUTLOOK_UPDATE_DATA, status, "status")

    def get_last_error(self) -> ErrorData:
        """The last error of the agent's history (item 19)."""
        return self._get_record("vexo_get_last_error", _layouts.ERROR_DATA)

    def get_previous_error(self) -> ErrorData:
        """The error before the last (item 20)."""
        return self._get_record("vexo_get_previous_error", _layouts.ERROR_DATA)

    def get_last_net_detect_error(self) -> ErrorData:
        """The last net detect error (item 21)."""
        return self._get_record("vexo_get_last_net_detect_error", _layouts.ERROR_DATA)

    def get_previous_net_detect_error(self) -> ErrorData:
        """The net detect error before the last (item 22)."""
        return self._get_record("vexo_get_previous_net_detect_error", _layouts.ERROR_DATA)

    def get_last_remote_wake_error(self) -> ErrorData:
        """The last remote wake error (item 23)."""
        return self._get_record("vexo_get_last_remote_wake_error", _layouts.ERROR_DATA)

    def get_previous_remote_wake_error(self) -> ErrorData:
        """The remote wake error before the last (item 24)."""
        return self._get_record("vexo_get_previous_remote_wake_error", _layouts.ERROR_DATA)

    def get_last_periodic_wake_error(self) -> ErrorData:
        """The last periodic wake error (item 25)."""
        return self._get_record("vexo_get_last_periodic_wake_error", _layouts.ERROR_DATA)

    def get_previous_periodic_wake_error(self) -> ErrorData:
        """The periodic wake error before the last (item 26)."""
        return self._get_record("vexo_get_previous_periodic_wake_error", _layouts.ERROR_DATA)

    def get_last_cycle(self) -> CycleData:
        """The last sleep/wake cycle (item 27)."""
        return self._get_record("vexo_get_last_cycle", _layouts.CYCLE_DATA)

    def get_previous_cycle(self) -> CycleData:
        """The sleep/wake cycle before the last (item 28)."""
        return self._get_record("vexo_get_previous_cycle", _layouts.CYCLE_DATA)

    def get_customer_report_mechanism(self) -> CustomerReportMethod:
        """How a customer reports a problem (item 33)."""
        return self._get_record("vexo_get_customer_report_mechanism", _layouts.CUSTOMER_REPORT_METHOD)

    def configure_nighttime_mode(self, mode: NighttimeMode) -> None:
        """Sets the night-time mode (item 40)."""
        self._put_record("vexo_configure_nighttime_mode", _layouts.NIGHTTIME_MODE, mode, "mode")

    def get_nighttime_mode(self) -> NighttimeMode:
        """The night-time mode (item 40)."""
        return self._get_record("vexo_get_nighttime_mode", _layouts.NIGHTTIME_MODE)

    def configure_weekend_mode(self, mode: WeekendMode) -> None:
        """Sets the weekend mode (item 41)."""
        self._put_record("vexo_configure_weekend_mode", _layouts.WEEKEND_MODE, mode, "mode")

    def get_weekend_mode(self) -> WeekendMode:
        """The weekend mode (item 41)."""
        return self._get_record("vexo_get_weekend_mode", _layouts.WEEKEND_MODE)

    def get_software_update_detail(self) -> SoftwareUpdateDetail:
        """The software update the agent offers (item 43)."""
        return self._get_record("vexo_get_software_update_detail", _layouts.SOFTWARE_UPDATE_DETAIL)

    # Texts.

    def get_error_string_by_code(self, code: Union[ErrorCode, int]) -> str:
        """The agent's text for an error code (item 18); any 32-bit signed integer is sent."""
        return self._text("vexo_get_error_string_by_code", _arguments.integer("code", code, INT32))

    def get_name_string_of_vexo_state(self, state: Union[VexoState, int]) -> str:
        """The agent's name of a state (item 35); any 32-bit signed integer is sent."""
        return self._text(
            "vexo_get_name_string_of_vexo_state", _arguments.integer("state", state, INT32)
        )

    def get_name_string_of_suspend_reason(self, reason: Union[SuspendReason, int]) -> str:
        """The agent's name of a suspend reason (item 36); any 32-bit signed integer is sent."""
        return self._text(
            "vexo_get_name_string_of_suspend_reason", _arguments.integer("reason", reason, INT32)
        )

    def get_name_string_of_wake_reason(self, reason: Union[WakeupReason, int]) -> str:
        """The agent's name of a wake reason (item 37); any 32-bit signed integer is sent."""
        return self._text(
            "vexo_get_name_string_of_wake_reason", _arguments.integer("reason", reason, INT32)
        )


def connect() -> Connection:
    """Connects to the agent: the same as ``Connection()``.

    Use it in a ``with`` block, or call :meth:`Connection.close` when done.
    Raises :class:`vexo.ConnectError` when the agent cannot be reached and
    :class:`vexo.LibraryError` when the shared library cannot be loaded.
    """
    return Connection()


def get_version() -> str:
    """The library's version text, ``"5.0.10.2719"``; needs no connection."""
    version: bytes = _native.library().vexo_get_version()
    return version.decode("ascii")


def get_number_of_clients() -> int:
    """The number of open connections of this process; needs no connection."""
    library = _native.library()
    with _connecting:
        count: int = library.vexo_get_number_of_clients()
    return count


def _time_limit_function(name: str) -> Any:
    library = _native.library()
    function = getattr(library, name, None)
    if function is None:
        raise LibraryError(
            "the agent library %s has no exchange time limit (%s): it needs a newer build of "
            "version %d" % (library.vexo_get_version().decode("ascii"), name, _native.MAJOR_VERSION)
        )
    return function


def set_exchange_timeout(seconds: Optional[float]) -> None:
    """Sets the time limit of every exchange of this process with the agent.

    ``None`` sets no limit, the default: an exchange then waits for the
    agent's answer as long as it takes. With a limit, an operation whose
    answer has not come within it raises :class:`vexo.AgentError` with
    ``ConfigStatus.TIMEOUT`` (also a :class:`TimeoutError`); an answer that
    comes later is never taken for another exchange's. The limit is kept in
    whole milliseconds, rounded up, so at least 1 ms, and at most
    4294967.295 s; 0 or a negative number is a :class:`ValueError`, as 0
    would mean "do not wait" to Python's sockets. Needs no connection.
    """
    if seconds is None:
        milliseconds = 0
    else:
        if isinstance(seconds, bool) or not isinstance(seconds, (int, float)):
            raise TypeError("seconds must be a number or None, not %s" % type(seconds).__name__)
        if not seconds > 0:  # also NaN
            raise ValueError(
                "seconds must be more than 0 (None for no limit), not %r" % seconds
            )
        if not math.isfinite(seconds):
            raise ValueError("seconds must be finite, not %r" % seconds)
        # Whole milliseconds, rounded up; to the microsecond first, so that
        # the float's error (0.07 * 1000 is 70.00000000000001) adds nothing.
        milliseconds = max(1, math.ceil(round(seconds * 1000, 3)))
        if milliseconds > UINT32[1]:
            raise ValueError("seconds must be at most %r, not %r" % (UINT32[1] / 1000, seconds))
    function = _time_limit_function("vexo_set_exchange_timeout")
    _check(function, function(milliseconds))


def get_exchange_timeout() -> Optional[float]:
    """The time limit of an exchange in seconds, ``None`` when there is none."""
    milliseconds: int = _time_limit_function("vexo_get_exchange_timeout")()
    return milliseconds / 1000 if milliseconds else None
