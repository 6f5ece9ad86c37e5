"""The Python package in step with the native library: the ctypes declarations
of every C function, the enumerations, the record layouts and the members
marked as failure markers, against the list of the C interface that the build
writes from the operation table and <vexo/vexo.h> (VEXO_INTERFACE_LIST). The
package's functions are read as it declares them on the loaded library
(VEXO_LIBRARY)."""

import ctypes
import enum
import inspect
import json
import os
import re
import unittest

from vexo import _native, enumerations

with open(os.environ["VEXO_INTERFACE_LIST"], encoding="utf-8") as _file:
    LIST = json.load(_file)

SCALARS = {
    "uint8_t": ctypes.c_uint8,
    "uint16_t": ctypes.c_uint16,
    "uint32_t": ctypes.c_uint32,
    "int32_t": ctypes.c_int32,
    "int64_t": ctypes.c_int64,
    "size_t": ctypes.c_size_t,
    "const char*": ctypes.c_char_p,
    "char*": ctypes.c_char_p,
    "int": ctypes.c_int,
}

# The package's name of each C enumeration.
PYTHON_ENUMERATIONS = {
    "VEXO_ERROR_CODE": "ErrorCode",
    "VEXO_CONFIG_STATUS": "ConfigStatus",
    "FeatureAvailability": "FeatureAvailability",
    "FeatureCapability": "FeatureCapability",
    "IsvAppLaunchCondition": "IsvAppLaunchCondition",
    "RemoteWakeNicSelection": "RemoteWakeNicSelection",
    "SystemPowerSource": "SystemPowerSource",
    "VEXO_CUSTOMER_REPORT_METHOD_CHOICE": "CustomerReportMethodChoice",
    "VEXO_SUSPEND_REASON": "SuspendReason",
    "VEXO_WAKEUP_REASON": "WakeupReason",
    "VEXO_STATES": "VexoState",
    "VEXO_BROADCAST_ENUM": "BroadcastEvent",
    "VEXO_WEEKDAY_SELECT": "WeekdaySelect",
}


def fail_with(problems):
    if problems:
        raise AssertionError("%d differences from the C interface:\n%s" % (len(problems), "\n".join(problems)))


def layout_problems(name, layout, structure):
    """What of a ctypes structure differs from the C record `name`."""
    problems = []
    if ctypes.sizeof(structure) != layout["size"]:
        problems.append("%s: %d bytes, not %d" % (name, ctypes.sizeof(structure), layout["size"]))
    declared = [field[0] for field in structure._fields_]
    expected = [field["name"] for field in layout["fields"]]
    if declared != expected:
        problems.append("%s: fields %s, not %s" % (name, declared, expected))
        return problems
    for field, (field_name, ctype) in zip(layout["fields"], structure._fields_):
        where = "%s.%s" % (name, field_name)
        offset = getattr(structure, field_name).offset
        if offset != field["offset"] or ctypes.sizeof(ctype) != field["size"]:
            problems.append("%s: at %d, %d bytes, not at %d, %d bytes"
                            % (where, offset, ctypes.sizeof(ctype), field["offset"], field["size"]))
        c = field["type"]
        array = re.fullmatch(r"(\w+)\[(\d+)\]", c)
        if c.startswith("struct "):
            problems += layout_problems(c[7:], LIST["records"][c[7:]], ctype)
        elif array:
            element = ctypes.c_char if array.group(1) == "char" else SCALARS[array.group(1)]
            if not (issubclass(ctype, ctypes.Array) and ctype._type_ is element
                    and ctype._length_ == int(array.group(2))):
                problems.append("%s: %s for %s" % (where, ctype.__name__, c))
        elif ctype is not SCALARS[c]:
            problems.append("%s: %s for %s" % (where, ctype.__name__, c))
    return problems


def argument_problems(name, argument, declared):
    c = argument["type"]
    if "record" in argument:
        if not (hasattr(declared, "_type_") and isinstance(declared._type_, type)
                and issubclass(declared._type_, ctypes.Structure)):
            return ["%s: %s for %s" % (name, getattr(declared, "__name__", declared), c)]
        return layout_problems(argument["record"], LIST["records"][argument["record"]], declared._type_)
    if c == "int (*)(void)":
        if not (isinstance(declared, type) and issubclass(declared, ctypes._CFuncPtr)
                and declared._restype_ is ctypes.c_int and declared._argtypes_ == ()):
            return ["%s: %s for %s" % (name, getattr(declared, "__name__", declared), c)]
        return []
    if c.endswith("*") and c not in SCALARS:
        expected = ctypes.POINTER(SCALARS[c[:-1]])
    else:
        expected = SCALARS[c]
    if declared is not expected:
        return ["%s: %s for %s" % (name, getattr(declared, "__name__", declared), c)]
    return []


def every_function_of_the_c_interface_is_declared_with_the_c_signature():
    library = _native.library()
    problems = []
    listed = set()
    # Every operation, and those of the additions for bindings that the package declares.
    additions = [addition for addition in LIST["additions"] if addition["c_name"] in library.__dict__]
    for operation in LIST["operations"] + additions:
        name = operation["c_name"]
        listed.add(name)
        function = library.__dict__.get(name)
        if function is None or function.argtypes is None:
            problems.append("%s: not declared" % name)
            continue
        if function.restype is not SCALARS[operation["result"]]:
            problems.append("%s: returns %s for %s" % (name, function.restype, operation["result"]))
        arguments = operation["arguments"]
        if len(function.argtypes) != len(arguments):
            problems.append("%s: %d argument types for %d arguments"
                            % (name, len(function.argtypes), len(arguments)))
            continue
        for position, (argument, declared) in enumerate(zip(arguments, function.argtypes), 1):
            problems += argument_problems("%s, argument %d" % (name, position), argument, declared)
    extra = sorted(name for name in library.__dict__ if name.startswith("vexo_") and name not in listed)
    problems += ["%s: declared, but no C function of the list" % name for name in extra]
    fail_with(problems)


def common_prefix(names):
    """The members' common prefix up to its last underscore: what the package leaves out."""
    prefix = os.path.commonprefix(names)
    return prefix[: prefix.rfind("_") + 1]


def every_enumeration_has_the_c_members_and_values():
    problems = []
    assert set(PYTHON_ENUMERATIONS) == set(LIST["enumerations"]), "an enumeration without its Python name"
    for c_name, members in LIST["enumerations"].items():
        python = getattr(enumerations, PYTHON_ENUMERATIONS[c_name], None)
        if python is None or not issubclass(python, enum.Enum):
            problems.append("%s: no enumeration %s" % (c_name, PYTHON_ENUMERATIONS[c_name]))
            continue
        prefix = common_prefix(list(members))
        expected = {name[len(prefix):]: value for name, value in members.items()}
        actual = {member.name: int(member.value) for member in python.__members__.values()}
        for name, value in expected.items():
            if name not in actual:
                problems.append("%s.%s (%s%s): missing" % (python.__name__, name, prefix, name))
            elif actual[name] != value:
                problems.append("%s.%s (%s%s): %d, not %d"
                                % (python.__name__, name, prefix, name, actual[name], value))
        problems += ["%s.%s: not in vexo.h" % (python.__name__, name) for name in actual if name not in expected]
    fail_with(problems)


def failure_markers(python):
    """The members of an enumeration of the package documented as its failure marker."""
    return {match.group(1) for match in
            re.finditer(r"^\s*(\w+)\s*=.*#:\s*failure marker\s*$", inspect.getsource(python), re.MULTILINE)}


def the_failure_markers_are_the_getters_failure_values():
    """The members marked as failure markers are the failure values of the
    getters of their enumeration, what the C++ getter returns when the exchange
    fails (the package's reads raise then)."""
    problems = []
    expected = {name: set() for name in PYTHON_ENUMERATIONS.values()}
    for operation in LIST["operations"]:
        argument = operation["arguments"][0] if operation["family"] == "value_get" else {}
        if "enumeration" not in argument:
            continue
        python = getattr(enumerations, PYTHON_ENUMERATIONS[argument["enumeration"]])
        members = [name for name, member in python.__members__.items() if int(member) == operation["failure"]]
        if not members:
            problems.append("%s: its failure value %d is no member of %s"
                            % (operation["c_name"], operation["failure"], python.__name__))
        expected[python.__name__].update(members)
    for name, members in expected.items():
        marked = failure_markers(getattr(enumerations, name))
        problems += ["%s.%s: the failure value of a getter, not marked" % (name, member)
                     for member in sorted(members - marked)]
        problems += ["%s.%s: marked, but no getter's failure value" % (name, member)
                     for member in sorted(marked - members)]
    fail_with(problems)


class InStep(unittest.TestCase):
    def test_every_function_of_the_c_interface_is_declared_with_the_c_signature(self):
        every_function_of_the_c_interface_is_declared_with_the_c_signature()

    def test_every_enumeration_has_the_c_members_and_values(self):
        every_enumeration_has_the_c_members_and_values()

    def test_the_failure_markers_are_the_getters_failure_values(self):
        the_failure_markers_are_the_getters_failure_values()

    def test_the_text_size_is_the_headers(self):
        self.assertEqual(_native.TEXT_SIZE, LIST["text_size"])


if __name__ == "__main__":
    unittest.main()
