"""The exceptions of the package.

Every exception pickles and copies with its attributes, so that one raised in
a worker process (``multiprocessing``, ``concurrent.futures``) reaches the
parent as the same exception.
"""

import errno
import os
from typing import Any, Dict, Optional, Tuple, Union

from .enumerations import ConfigStatus

__all__ = [
    "VexoError",
    "AgentError",
    "AgentTimeoutError",
    "AgentPipeError",
    "ConnectError",
    "LibraryError",
]

# The agent's endpoint as the library names it. On POSIX the pipe namespace
# stands for the endpoint directory the library was built with.
ENDPOINT = "\\\\.\\pipe\\vexoConfigPipe"


def _status(value: int) -> Union[ConfigStatus, int]:
    try:
        return ConfigStatus(value)
    except ValueError:
        return value


def _describe(status: Union[ConfigStatus, int]) -> str:
    if isinstance(status, ConfigStatus):
        return "VEXO_CONFIG_STATUS_%s (%d)" % (status.name, status)
    return "status %d" % status


class VexoError(Exception):
    """The base of every error the package raises for the library or the agent."""


class AgentError(VexoError):
    """An operation returned a status other than OK.

    ``status`` is a :class:`ConfigStatus` (a plain :class:`int` for a value
    that names no member); ``operation`` is the method that failed.
    ``ConfigStatus.FAILED`` means the exchange failed, or the agent's answer
    was for another item or lacked the item's payload, or an on/off reading
    was neither 0 nor 1: ``value`` is then the number the agent delivered
    (else ``None``). ``ConfigStatus.TIMEOUT`` means the agent did not answer
    within the limit of :func:`vexo.set_exchange_timeout`: the error is then
    an :class:`AgentTimeoutError`, also a built-in :class:`TimeoutError`.
    A status that says the pipe broke or could not be opened
    (``PIPE_BROKEN``, ``UNABLE_TO_OPEN_PIPE``, ``PIPE_BUSY``) makes an
    :class:`AgentPipeError`, also a built-in :class:`ConnectionError`; so
    does ``ConfigStatus.FAILED`` when the exchange's transaction failed on a
    pipe that the agent broke, that is closed, or that could not be opened
    anew.
    """

    status: Union[ConfigStatus, int]
    operation: str
    value: Optional[int]

    def __new__(cls, operation: str, status: int, value: Optional[int] = None) -> "AgentError":
        if cls is AgentError:
            cls = _KINDS.get(int(status), AgentError)
        # No arguments: OSError's would take them for an errno and its text.
        made: AgentError = super().__new__(cls)
        return made

    def __init__(self, operation: str, status: int, value: Optional[int] = None) -> None:
        self.operation = operation
        self.status = _status(status)
        self.value = value
        message = "%s: %s" % (operation, _describe(self.status))
        if value is not None:
            message += ": the agent delivered %d, which is neither 0 nor 1" % value
        super().__init__(message)
        self.args = (message,)  # also where OSError's __init__ keeps none

    def __reduce__(self) -> Tuple[Any, Tuple[str, int, Optional[int]], Dict[str, Any]]:
        return type(self), (self.operation, int(self.status), self.value), self.__dict__


class AgentTimeoutError(AgentError, TimeoutError):
    """An :class:`AgentError` with ``ConfigStatus.TIMEOUT``: no answer within
    the time limit. Also a built-in :class:`TimeoutError`."""


class AgentPipeError(AgentError, ConnectionError):
    """An :class:`AgentError` for the agent's pipe that broke or could not be
    opened: a status that says so, or ``ConfigStatus.FAILED`` for an exchange
    whose transaction failed on a broken, closed or absent pipe. Also a
    built-in :class:`ConnectionError`."""


_KINDS = {
    int(ConfigStatus.TIMEOUT): AgentTimeoutError,
    int(ConfigStatus.PIPE_BROKEN): AgentPipeError,
    int(ConfigStatus.UNABLE_TO_OPEN_PIPE): AgentPipeError,
    int(ConfigStatus.PIPE_BUSY): AgentPipeError,
}

# The errors of a transaction on a pipe that the agent broke, that is closed,
# or that could not be opened anew, as the library notes them.
if os.name == "nt":
    _PIPE_ERRORS = frozenset({
        2,  # ERROR_FILE_NOT_FOUND: no pipe to open anew
        5,  # ERROR_ACCESS_DENIED: the pipe opened anew is not a trusted agent's
        6,  # ERROR_INVALID_HANDLE: no connection
        109,  # ERROR_BROKEN_PIPE
        230,  # ERROR_BAD_PIPE, as Wine reports a pipe whose server has gone
        231,  # ERROR_PIPE_BUSY: no instance free to open anew
        232,  # ERROR_NO_DATA
        233,  # ERROR_PIPE_NOT_CONNECTED
        995,  # ERROR_OPERATION_ABORTED: the last disconnect cut the exchange
    })
else:
    _PIPE_ERRORS = frozenset({
        errno.EPIPE,  # the agent closed its end
        errno.ECONNRESET,
        errno.ENOTCONN,
        errno.ENOENT,  # no endpoint to open anew
        errno.ECONNREFUSED,  # an endpoint that nothing serves
        errno.EACCES,  # the endpoint opened anew is not a trusted agent's
        231,  # the library's own number for an endpoint with no instance free
        errno.EBADF,  # no connection
        errno.ECANCELED,  # the last disconnect cut the exchange
    })


def _exchange_error(operation: str, status: int, transaction_error: int) -> AgentError:
    """The error of an operation that returned `status`, the calling thread's
    latest failed exchange having failed with `transaction_error`."""
    if int(status) == ConfigStatus.FAILED and transaction_error in _PIPE_ERRORS:
        return AgentPipeError(operation, status)
    return AgentError(operation, status)


def _endpoint() -> str:
    """The agent's endpoint as the loaded library names it now, and where that
    directory comes from; as far as the environment tells with an older library."""
    from . import _native

    variable = os.environ.get("VEXO_PIPE_DIR")
    directory = _native.endpoint_directory()
    if directory is not None:
        origin = "from VEXO_PIPE_DIR" if variable == directory else "the library's built-in directory"
        return "%s (%s)" % (os.path.join(directory, "vexoConfigPipe"), origin)
    if variable:
        return "%s (from VEXO_PIPE_DIR)" % os.path.join(variable, "vexoConfigPipe")
    return "the socket vexoConfigPipe in the endpoint directory the library was built with"


def _connect_hint(result: Union[ConfigStatus, int]) -> str:
    if result == ConfigStatus.PIPE_BUSY:
        where = "the pipe %s" % ENDPOINT if os.name == "nt" else _endpoint()
        return (
            ": nothing could be opened at %s, or every instance stayed busy; check that the agent "
            "is running, that it serves that endpoint, and that the account it runs under is "
            "trusted (VEXO_AGENT_ACCOUNTS)" % where
        )
    if result == ConfigStatus.UNABLE_TO_SET_STATE:
        return ": the pipe opened, but its message mode could not be set"
    return ""


class ConnectError(VexoError, ConnectionError):
    """:func:`vexo.connect` failed; ``result`` is what the library's connect returned.

    Also a built-in :class:`ConnectionError`. ``ConfigStatus.PIPE_BUSY``: the
    agent's pipe could not be opened (no agent, an agent that serves another
    endpoint directory, every instance kept busy, or an agent under an account
    the library does not trust); ``ConfigStatus.UNABLE_TO_SET_STATE``: its
    message mode could not be set. The message says what to check.
    """

    result: Union[ConfigStatus, int]

    def __init__(self, result: int) -> None:
        self.result = _status(result)
        message = "cannot connect to the agent: %s" % _describe(self.result)
        super().__init__(message + _connect_hint(self.result))

    def __reduce__(self) -> Tuple[Any, Tuple[int], Dict[str, Any]]:
        return type(self), (int(self.result),), self.__dict__


class LibraryError(VexoError):
    """The shared library could not be loaded, is not the agent library, or is
    of another major version than the package."""
