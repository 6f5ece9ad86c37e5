"""The package's enumerations and record layouts against the library's public
headers: the same members and values, the same sizes and offsets."""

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


def header_enumerations(*names):
    """Every enumeration body of the headers, as a list of (member, value) lists."""
    found = []
    for name in names:
        with open(os.path.join(INCLUDE, "vexo", name)) as header:
            text = re.sub(r"//[^\n]*|/\*.*?\*/", "", header.read(), flags=re.S)
        for body in re.findall(r"\benum\b[^{;]*\{(.*?)\}", text, re.S):
            found.append([(member, int(value, 0)) for member, value in
                          re.findall(r"(\w+)\s*=\s*(0x[0-9A-Fa-f]+|-?\d+)", body)])
    return found


@pytest.mark.parametrize("enumeration, prefix", ENUMERATIONS, ids=[e.__name__ for e, _ in ENUMERATIONS])
def test_enumeration_has_the_headers_members(enumeration, prefix):
    members = [(prefix + name, int(member)) for name, member in enumeration.__members__.items()]
    bodies = [body for body in header_enumerations("ConfigStatus.h", "Enumerations.h")
              if body and body[0][0] == members[0][0]]
    assert bodies == [members]


def compiler():
    for name in (os.environ.get("CXX"), "c++", "g++", "clang++"):
        if name and shutil.which(name):
            return name
    pytest.skip("no C++ compiler")


LAYOUTS = [
    ("Vexo::_Vexo_OUTLOOK_UPDATE_DATA", _layouts.OUTLOOK_UPDATE_DATA),
    ("Vexo::_VEXO_ERROR_DATA", _layouts.ERROR_DATA),
    ("Vexo::_VEXO_CYCLE_DATA", _layouts.CYCLE_DATA),
    ("Vexo::_VEXO_CUSTOMER_REPORT_METHOD", _layouts.CUSTOMER_REPORT_METHOD),
    ("Vexo::_VEXO_NIGHTTIME_MODE", _layouts.NIGHTTIME_MODE),
    ("Vexo::_VEXO_WEEKEND_MODE", _layouts.WEEKEND_MODE),
    ("_VEXO_MAILSLOT_MESSAGE_DATA_SOFTWARE_UPDATE", _layouts.SOFTWARE_UPDATE_DETAIL),
]


@pytest.fixture(scope="module")
def c_layouts(tmp_path_factory):
    """{(record, field or None): (offset, size)} as the compiler lays the records out."""
    lines = []
    for record, codec in LAYOUTS:
        lines.append('std::printf("%s - %%zu %%zu\\n", sizeof(%s), alignof(%s));' % (record, record, record))
        for field, _ in codec.layout._fields_:
            lines.append('std::printf("%s %s %%zu %%zu\\n", offsetof(%s, %s), sizeof(%s::%s));'
                         % (record, field, record, field, record, field))
    work = tmp_path_factory.mktemp("layouts")
    source = work / "layouts.cpp"
    source.write_text("#include <cstddef>\n#include <cstdio>\n#include <vexo/AgentConnect.h>\n"
                      "int main() {\n%s\n}\n" % "\n".join(lines))
    program = str(work / "layouts")
    subprocess.run([compiler(), "-std=c++17", "-I", INCLUDE, str(source), "-o", program], check=True)
    found = {}
    for line in subprocess.run([program], check=True, capture_output=True, text=True).stdout.splitlines():
        record, field, first, second = line.split()
        found[record, None if field == "-" else field] = (int(first), int(second))
    return found


@pytest.mark.parametrize("record, codec", LAYOUTS, ids=[r for r, _ in LAYOUTS])
def test_layout_is_the_headers(c_layouts, record, codec):
    layout = codec.layout
    assert c_layouts[record, None] == (ctypes.sizeof(layout), ctypes.alignment(layout))
    for field, ctype in layout._fields_:
        assert c_layouts[record, field] == (getattr(layout, field).offset, ctypes.sizeof(ctype)), field


def test_text_size_holds_the_longest_text():
    # 2041 UTF-16 code units, each at most 3 bytes of UTF-8, and the NUL.
    assert _native.TEXT_SIZE >= 2041 * 3 + 1
