"""The package's enumerations and record layouts against the C interface's
header <vexo/vexo.h>: the same members and values, the same sizes, offsets
and text size."""

import ctypes
import os
import re
import shutil
import subprocess

import pytest

import vexo
from conftest import SOURCE_DIR
from vexo import _layouts, _native

INCLUDE = os.path.join(SOURCE_DIR, "include")

# Each enumeration with the common prefix of its C members.
ENUMERATIONS = [
    (vexo.ConfigStatus, "VEXO_CONFIG_STATUS_"),
    (vexo.ErrorCode, ""),
    (vexo.FeatureAvailability, "E_VEXO_FEATURE_AVAILABLE_"),
    (vexo.FeatureCapability, "E_VEXO_FEATURE_CAPABLE_"),
    (vexo.IsvAppLaunchCondition, "E_VEXO_ISV_APP_LAUNCH_CONDITION_"),
    (vexo.RemoteWakeNicSelection, "E_VEXO_RW_NIC_SELECT_"),
    (vexo.SystemPowerSource, "E_VEXO_POWER_SOURCE_"),
    (vexo.CustomerReportMethodChoice, "VEXO_CUSTOMER_REPORT_"),
    (vexo.SuspendReason, "SUSPEND_"),
    (vexo.WakeupReason, "WAKEUP_"),
    (vexo.VexoState, "STATE_"),
    (vexo.BroadcastEvent, "VEXO_"),
    (vexo.WeekdaySelect, "E_VEXO_WEEKDAY_"),
]


def header_enumerations():
    """Every enumeration body of <vexo/vexo.h>, as a list of (member, value) lists."""
    with open(os.path.join(INCLUDE, "vexo", "vexo.h")) as header:
        text = re.sub(r"//[^\n]*|/\*.*?\*/", "", header.read(), flags=re.S)
    return [[(member, int(value, 0)) for member, value in
             re.findall(r"(\w+)\s*=\s*(0x[0-9A-Fa-f]+|-?\d+)", body)]
            for body in re.findall(r"\benum\b[^{;]*\{(.*?)\}", text, re.S)]


@pytest.mark.parametrize("enumeration, prefix", ENUMERATIONS, ids=[e.__name__ for e, _ in ENUMERATIONS])
def test_enumeration_has_the_headers_members(enumeration, prefix):
    members = [(prefix + name, int(member)) for name, member in enumeration.__members__.items()]
    bodies = [body for body in header_enumerations() if body and body[0][0] == members[0][0]]
    assert bodies == [members]


def compiler():
    for name in (os.environ.get("CC"), "cc", "gcc", "clang"):
        if name and shutil.which(name):
            return name
    pytest.skip("no C compiler")


LAYOUTS = [
    ("struct vexo_outlook_update_data", _layouts.OUTLOOK_UPDATE_DATA),
    ("struct vexo_error_data", _layouts.ERROR_DATA),
    ("struct vexo_cycle_data", _layouts.CYCLE_DATA),
    ("struct vexo_customer_report_method", _layouts.CUSTOMER_REPORT_METHOD),
    ("struct vexo_nighttime_mode", _layouts.NIGHTTIME_MODE),
    ("struct vexo_weekend_mode", _layouts.WEEKEND_MODE),
    ("struct vexo_software_update_detail", _layouts.SOFTWARE_UPDATE_DETAIL),
    ("struct vexo_guid", None),
]


# The kind of a field's type, in C by _Generic (arrays decay to pointers), in ctypes by type.
KIND = ('#define KIND(x) _Generic((x), uint8_t: "u8", uint16_t: "u16", int32_t: "s32", '
        'uint32_t: "u32", int64_t: "s64", char*: "text", uint8_t*: "bytes", default: "struct")')
KINDS = {ctypes.c_uint8: "u8", ctypes.c_uint16: "u16", ctypes.c_int32: "s32", ctypes.c_uint32: "u32",
         ctypes.c_int64: "s64"}


def kind(ctype):
    if issubclass(ctype, ctypes.Array):
        return "text" if ctype._type_ is ctypes.c_char else "bytes"
    return KINDS.get(ctype, "struct")


@pytest.fixture(scope="module")
def compiled(tmp_path_factory):
    """{(record, field or None): (offset or size, size or alignment, kind)} and
    the text size, as a C compiler reads the header."""
    lines = ['printf("VEXO_TEXT_SIZE - %zu 0 -\\n", (size_t)VEXO_TEXT_SIZE);']
    for record, codec in LAYOUTS:
        layout = codec.layout if codec else _layouts.Guid
        key = record.split()[1]
        lines.append('printf("%s - %%zu %%zu -\\n", sizeof(%s), _Alignof(%s));' % (key, record, record))
        for field, _ in layout._fields_:
            member = "((%s*)0)->%s" % (record, field)
            lines.append('printf("%s %s %%zu %%zu %%s\\n", offsetof(%s, %s), sizeof(%s), KIND(%s));'
                         % (key, field, record, field, member, member))
    work = tmp_path_factory.mktemp("layouts")
    source = work / "layouts.c"
    source.write_text("#include <stddef.h>\n#include <stdio.h>\n#include <vexo/vexo.h>\n%s\n"
                      "int main(void) {\n%s\nreturn 0;\n}\n" % (KIND, "\n".join(lines)))
    program = str(work / "layouts")
    subprocess.run([compiler(), "-std=c11", "-I", INCLUDE, str(source), "-o", program], check=True)
    found = {}
    for line in subprocess.run([program], check=True, capture_output=True, text=True).stdout.splitlines():
        record, field, first, second, its_kind = line.split()
        found[record, None if field == "-" else field] = (int(first), int(second), its_kind)
    return found


@pytest.mark.parametrize("record, codec", LAYOUTS, ids=[r.split()[1] for r, _ in LAYOUTS])
def test_layout_is_the_headers(compiled, record, codec):
    layout = codec.layout if codec else _layouts.Guid
    key = record.split()[1]
    assert compiled[key, None] == (ctypes.sizeof(layout), ctypes.alignment(layout), "-")
    for field, ctype in layout._fields_:
        expected = (getattr(layout, field).offset, ctypes.sizeof(ctype), kind(ctype))
        assert compiled[key, field] == expected, field


def test_text_size_is_the_headers(compiled):
    assert compiled["VEXO_TEXT_SIZE", None] == (_native.TEXT_SIZE, 0, "-")
