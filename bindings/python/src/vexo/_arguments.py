"""Checks of the arguments before anything is sent: TypeError for a value of
the wrong type, ValueError for one outside the C parameter's range, both
naming the argument."""

import ctypes
import operator
from typing import Any, Tuple

Range = Tuple[int, int]

UINT32: Range = (0, 0xFFFFFFFF)
INT32: Range = (-0x80000000, 0x7FFFFFFF)


def range_of(ctype: Any) -> Range:
    """The values of a ctypes integer type."""
    bits = 8 * ctypes.sizeof(ctype)
    if ctype(-1).value == -1:
        return -(1 << (bits - 1)), (1 << (bits - 1)) - 1
    return 0, (1 << bits) - 1


def integer(name: str, value: Any, bounds: Range) -> int:
    """An integer (not a bool) within bounds; enumeration members are integers."""
    if isinstance(value, bool):
        raise TypeError("%s must be an integer, not bool" % name)
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError("%s must be an integer, not %s" % (name, type(value).__name__)) from None
    low, high = bounds
    if not low <= number <= high:
        raise ValueError("%s must be in %d..%d, not %d" % (name, low, high, number))
    return number


def boolean(name: str, value: Any) -> bool:
    if not isinstance(value, bool):
        raise TypeError("%s must be a bool, not %s" % (name, type(value).__name__))
    return value


def flag(name: str, value: Any) -> int:
    """A bool, or an integer used as one (the C parameter is 32-bit signed)."""
    if isinstance(value, bool):
        return int(value)
    return integer(name, value, INT32)
