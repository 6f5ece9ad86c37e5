"""The shared library and the declarations of its C interface (<vexo/vexo.h>).

The library is loaded on first use, from the path in VEXO_LIBRARY when that is
set, else the one beside the package when it carries one (a platform wheel),
else by its platform name through the system's library search.
"""

import ctypes
import os
import sys
import threading
from typing import Any, Iterator, Optional, Sequence, Tuple

from . import _layouts
from .errors import LibraryError

# The library's major version that this package is written for: another
# major version changes its interface, and is refused when loaded.
MAJOR_VERSION = 5

if os.name == "nt":
    LIBRARY_NAME = "vexo_agent_connect.dll"
elif sys.platform == "darwin":
    LIBRARY_NAME = "libvexo_agent_connect.%d.dylib" % MAJOR_VERSION
else:
    LIBRARY_NAME = "libvexo_agent_connect.so.%d" % MAJOR_VERSION

# VEXO_TEXT_SIZE: holds every text of the agent as NUL-terminated UTF-8, its
# 2042 UTF-16 code units of at most 3 bytes each and the NUL.
TEXT_SIZE = 2042 * 3 + 1

_u32, _s32 = ctypes.c_uint32, ctypes.c_int32
_P = ctypes.POINTER

# Every function returns uint32_t (a status, or a count), except vexo_get_version.
_DECLARATIONS: Sequence[Tuple[Sequence[str], Sequence[Any]]] = (
    (
        (
            "vexo_connect",
            "vexo_disconnect",
            "vexo_get_number_of_clients",
            "vexo_restore_defaults",
            "vexo_enable",
            "vexo_disable",
            "vexo_enable_remote_wake",
            "vexo_disable_remote_wake",
            "vexo_enable_enterprise_mode",
            "vexo_disable_enterprise_mode",
            "vexo_isv_app_sync_start",
            "vexo_isv_app_sync_done",
            "vexo_enable_hibernate_option",
            "vexo_disable_hibernate_option",
            "vexo_ignore_software_update",
        ),
        (),
    ),
    (
        (
            "vexo_set_daytime_sleep_duration",
            "vexo_set_nighttime_sleep_duration",
            "vexo_set_dusk_minutes",
            "vexo_set_dawn_minutes",
        ),
        (_u32,),
    ),
    (("vexo_set_bios_or_disk_password_state", "vexo_set_external_error_code"), (_s32,)),
    (
        (
            "vexo_get_enable_state",
            "vexo_get_daytime_sleep_duration",
            "vexo_get_nighttime_sleep_duration",
            "vexo_get_dusk_minutes",
            "vexo_get_dawn_minutes",
            "vexo_get_number_of_cycles",
            "vexo_get_remote_wake_state",
            "vexo_get_bios_or_disk_password_state",
            "vexo_get_platform_remote_wake_on_s4_capability",
            "vexo_get_number_of_errors",
            "vexo_get_enterprise_mode",
            "vexo_get_outlook_connect_time",
            "vexo_get_check_update_state",
            "vexo_get_hibernate_timeout_value",
        ),
        (_P(_u32),),
    ),
    (
        (
            "vexo_get_feature_availability",
            "vexo_get_feature_capability",
            "vexo_isv_get_app_launch_condition",
            "vexo_is_system_hibernate_policy_disabled",
            "vexo_get_software_update_status",
            "vexo_is_wake_from_s4_supported",
        ),
        (_P(_s32),),
    ),
    (
        (
            "vexo_get_last_error",
            "vexo_get_previous_error",
            "vexo_get_last_net_detect_error",
            "vexo_get_previous_net_detect_error",
            "vexo_get_last_remote_wake_error",
            "vexo_get_previous_remote_wake_error",
            "vexo_get_last_periodic_wake_error",
            "vexo_get_previous_periodic_wake_error",
        ),
        (_P(_layouts.ErrorDataLayout),),
    ),
    (("vexo_get_last_cycle", "vexo_get_previous_cycle"), (_P(_layouts.CycleDataLayout),)),
    (("vexo_get_customer_report_mechanism",), (_P(_layouts.CustomerReportMethodLayout),)),
    (("vexo_get_nighttime_mode", "vexo_configure_nighttime_mode"), (_P(_layouts.NighttimeModeLayout),)),
    (("vexo_get_weekend_mode", "vexo_configure_weekend_mode"), (_P(_layouts.WeekendModeLayout),)),
    (("vexo_get_software_update_detail",), (_P(_layouts.SoftwareUpdateDetailLayout),)),
    (("vexo_set_outlook_update_status",), (_P(_layouts.OutlookUpdateDataLayout),)),
    (
        (
            "vexo_get_error_string_by_code",
            "vexo_get_name_string_of_vexo_state",
            "vexo_get_name_string_of_suspend_reason",
            "vexo_get_name_string_of_wake_reason",
        ),
        (_s32, ctypes.c_char_p, ctypes.c_size_t),
    ),
)


# The exchange time limit, declared where the library has it. A library with
# it also keeps a forked child off the parent's connection by itself, even
# with an exchange running at the fork.
_TIME_LIMIT_FUNCTIONS = (("vexo_set_exchange_timeout", (_u32,)), ("vexo_get_exchange_timeout", ()))

_INTERRUPT_CHECK = ctypes.CFUNCTYPE(ctypes.c_int)

# The additions for language bindings, declared where the library has them.
_BINDING_FUNCTIONS = (
    ("vexo_set_interrupt_check", (_INTERRUPT_CHECK,)),
    ("vexo_get_endpoint_directory", (ctypes.c_char_p, ctypes.c_size_t)),
    ("vexo_get_transaction_error", ()),
)


def bundled_library() -> Optional[str]:
    """The library that a platform wheel carries beside the package, if any."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), LIBRARY_NAME)
    return path if os.path.isfile(path) else None


# An exception that a signal handler raised in the interrupt check, for the
# main thread's exchange that the check ended to raise.
_interruption: Optional[BaseException] = None
def _signal_handlers() -> Iterator[int]:
    """The steps of the library's interrupt check, on the main thread: the
    pending signal handlers run where the generator resumes, inside its try
    (a function's entry would run them before any try of its own); one that
    raises ends the exchange, which then raises that."""
    global _interruption
    ended = 0
    while True:
        try:
            yield ended
            ended = 0
        except GeneratorExit:  # the interpreter's end
            return
        except BaseException as raised:  # KeyboardInterrupt, or whatever a handler raised
            _interruption = raised
            ended = 1


_steps = _signal_handlers()
next(_steps)
_interrupt_check = _INTERRUPT_CHECK(_steps.__next__)
_check_installed = False


def install_interrupt_check() -> None:
    """Gives the library the check, from the main thread, the one thread on
    which Python runs signal handlers and for whose exchanges it is called."""
    global _check_installed
    if _check_installed or threading.current_thread() is not threading.main_thread():
        return
    check = getattr(_loaded, "vexo_set_interrupt_check", None)
    if check is not None:
        check(_interrupt_check)
    _check_installed = True


def take_interruption() -> Optional[BaseException]:
    """What a signal handler raised while the main thread's exchange waited."""
    global _interruption
    if _interruption is None or threading.current_thread() is not threading.main_thread():
        return None
    taken, _interruption = _interruption, None
    return taken


def endpoint_directory() -> Optional[str]:
    """The directory in which the loaded library looks for the agent now, if it says."""
    function = getattr(_loaded, "vexo_get_endpoint_directory", None)
    if function is None:
        return None
    text = ctypes.create_string_buffer(4096)
    if function(text, len(text)):
        return None
    return os.fsdecode(text.value)


def transaction_error() -> int:
    """Why the calling thread's latest failed exchange failed: the platform's
    error number of its transaction, 0 when the agent answered it or when the
    loaded library does not say."""
    function = getattr(_loaded, "vexo_get_transaction_error", None)
    return 0 if function is None else int(function())


def distribution_version() -> str:
    """The version of the installed distribution vexo-agent-connect."""
    from importlib import metadata

    try:
        return metadata.version("vexo-agent-connect")
    except metadata.PackageNotFoundError:  # used from a source tree
        return "0+unknown"


def _declare(library: ctypes.CDLL, where: str) -> None:
    def function(name: str) -> Any:
        try:
            return getattr(library, name)
        except AttributeError:
            raise LibraryError(
                "%s does not export %s: it is not the Vexo agent library, or not a version "
                "with the C interface" % (where, name)
            ) from None

    version = function("vexo_get_version")
    version.argtypes = ()
    version.restype = ctypes.c_char_p
    text = (version() or b"").decode("ascii", "replace")
    if text.split(".")[0] != str(MAJOR_VERSION):
        raise LibraryError(
            "%s is the agent library %s, but vexo-agent-connect %s needs one of major version %d"
            % (where, text or "of no version", distribution_version(), MAJOR_VERSION)
        )
    for names, argument_types in _DECLARATIONS:
        for name in names:
            declared = function(name)
            declared.argtypes = argument_types
            declared.restype = _u32
    for name, argument_types in _TIME_LIMIT_FUNCTIONS + _BINDING_FUNCTIONS:
        declared = getattr(library, name, None)
        if declared is not None:
            declared.argtypes = argument_types
            declared.restype = _u32


_loaded: Optional[ctypes.CDLL] = None
_loading = threading.Lock()


def loaded() -> Optional[ctypes.CDLL]:
    """The shared library when it has been loaded."""
    return _loaded


def forks_cleanly() -> bool:
    """Whether the loaded library keeps a child forked during an exchange off
    the parent's connection (else the package lets no exchange run at a fork)."""
    return _loaded is not None and hasattr(_loaded, "vexo_set_exchange_timeout")


def before_fork() -> None:
    _loading.acquire()


def after_fork(in_child: bool = False) -> None:
    global _loading
    if in_child:
        _loading = threading.Lock()
    else:
        _loading.release()


def library() -> ctypes.CDLL:
    """The shared library with its functions declared; LibraryError when it cannot be used."""
    global _loaded
    with _loading:
        if _loaded is None:
            path = os.environ.get("VEXO_LIBRARY")
            if path:
                where = "VEXO_LIBRARY=%s" % path
                if not os.path.exists(path):
                    raise LibraryError("%s: no such file" % where)
                if not os.path.isfile(path):
                    raise LibraryError("%s: not a file" % where)
                path = os.path.abspath(path)
            else:
                bundled = bundled_library()
                if bundled is not None:
                    path, where = bundled, bundled
                else:
                    path, where = LIBRARY_NAME, LIBRARY_NAME
            try:
                loaded = ctypes.CDLL(path)
            except OSError as error:
                hint = "" if os.environ.get("VEXO_LIBRARY") else " (set VEXO_LIBRARY to its path)"
                raise LibraryError("cannot load %s: %s%s" % (where, error, hint)) from None
            _declare(loaded, where)
            _loaded = loaded
    # Signal handlers that raise (Ctrl+C) end an exchange that waits.
    install_interrupt_check()
    return _loaded
