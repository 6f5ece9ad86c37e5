"""The exceptions of the package."""

from typing import Union

from .enumerations import ConfigStatus

__all__ = ["VexoError", "AgentError", "ConnectError", "LibraryError"]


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
    was for another item or lacked the item's payload.
    """

    def __init__(self, operation: str, status: int) -> None:
        self.operation = operation
        self.status = _status(status)
        super().__init__("%s: %s" % (operation, _describe(self.status)))


class ConnectError(VexoError):
    """:func:`vexo.connect` failed; ``result`` is what the library's connect returned.

    ``ConfigStatus.PIPE_BUSY``: the agent's pipe could not be opened (no agent,
    or every instance stayed busy); ``ConfigStatus.UNABLE_TO_SET_STATE``: its
    message mode could not be set.
    """

    def __init__(self, result: int) -> None:
        self.result = _status(result)
        super().__init__("cannot connect to the agent: %s" % _describe(self.result))


class LibraryError(VexoError):
    """The shared library could not be loaded, or it is not the agent library."""
