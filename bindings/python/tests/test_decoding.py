"""Records and texts decoded from answers the reference agent never gives:
invalid bytes, texts without a NUL, odd booleans, the GUID's byte order,
answers for another item. A scripted agent on the endpoint sends them."""

import copy
import pickle
import struct
import uuid

import pytest

import vexo
from conftest import answer
from vexo import AgentError, ConfigStatus, _layouts

GET = 0
DUSK, FEATURE_AVAILABILITY, ERROR_STRING, LAST_CYCLE, REPORT_METHOD, WEEKEND_MODE = 5, 13, 18, 27, 33, 41


def cycle_record():
    record = bytearray(904)
    struct.pack_into("<i", record, 20, 10)  # a wake reason that names no member
    record[52:56] = b"\x02\xff\x00\x07"  # two odd booleans, false, and a reserved byte
    record[80:84] = b"\x01\x00\x00\x00"  # the GUID's first 32-bit group, little-endian
    texts = {96: b"caf\xc3\xa9 \xff\xfe \xe2\x82 end\0", 356: b"a" * 260, 616: b"first\0second\0"}
    for offset, text in texts.items():
        record[offset : offset + len(text)] = text
    record[896:904] = b"\xee" * 8
    return bytes(record)


def utf16(text, width=4084):
    return text.encode("utf-16-le", "surrogatepass").ljust(width, b"\0")


@pytest.fixture
def talk_to(scripted_agent):
    """talk_to(answers) serves {item: answer message} and returns a connection."""
    connections = []

    def start(answers):
        scripted_agent(lambda item, direction, payload:
                       answers[item]() if callable(answers[item]) else answers[item])
        connections.append(vexo.connect())
        return connections[-1]

    yield start
    for connection in connections:
        connection.close()


def test_cycle_fields_decoded_from_raw_bytes(talk_to):
    cycle = talk_to({LAST_CYCLE: answer(LAST_CYCLE, 0, cycle_record())}).get_last_cycle()
    assert cycle.wake_reason == 10 and type(cycle.wake_reason) is int
    assert (cycle.has_network_connection, cycle.has_internet_connection, cycle.radio_state_on) == (
        True, True, False)
    assert cycle.session_id == uuid.UUID("00000001-0000-0000-0000-000000000000")
    assert cycle.wake_request_uri == "café \ufffd\ufffd \ufffd end"  # invalid UTF-8 replaced
    assert cycle.registration_server_name == ""  # no NUL: no text
    assert cycle.keep_alive_server_name == "first"


def test_guid_groups_follow_the_record_byte_order(talk_to):
    record = bytearray(904)
    record[80:96] = bytes(range(1, 17))
    cycle = talk_to({LAST_CYCLE: answer(LAST_CYCLE, 0, bytes(record))}).get_last_cycle()
    assert str(cycle.session_id) == "04030201-0605-0807-090a-0b0c0d0e0f10"


def test_report_method_text_of_the_full_width(talk_to):
    record = struct.pack("<i", 5) + "ü".encode() * 127 + b"x\0"
    method = talk_to({REPORT_METHOD: answer(REPORT_METHOD, 0, record)}).get_customer_report_mechanism()
    assert method == vexo.CustomerReportMethod(report_method=5, report_media="ü" * 127 + "x")


@pytest.mark.parametrize("text, expected", [
    ("€" * 2041, "€" * 2041),  # the longest text, 3 bytes a character in UTF-8
    ("G clef \U0001d11e.", "G clef \U0001d11e."),  # a surrogate pair
    ("lone \ud800 surrogate", "lone \ufffd surrogate"),
    ("", ""),
], ids=["longest", "surrogate pair", "lone surrogate", "empty"])
def test_agent_texts_decoded(talk_to, text, expected):
    connection = talk_to({ERROR_STRING: answer(ERROR_STRING, 0, utf16(text))})
    assert connection.get_error_string_by_code(1020) == expected


@pytest.mark.parametrize("reply, status", [
    (answer(LAST_CYCLE + 1, 0, cycle_record()), ConfigStatus.FAILED),  # for another item
    (answer(LAST_CYCLE, 0), ConfigStatus.FAILED),  # OK without the record
    (answer(LAST_CYCLE, 9, cycle_record()), ConfigStatus.INVALID_DATA),
], ids=["another item", "no payload", "status 9"])
def test_cycle_answer_not_for_the_request_raises(talk_to, reply, status):
    with pytest.raises(AgentError) as raised:
        talk_to({LAST_CYCLE: reply}).get_last_cycle()
    assert raised.value.status is status


@pytest.mark.parametrize("reply, status", [
    (answer(DUSK + 1, 0, struct.pack("<I", 7)), ConfigStatus.FAILED),
    (answer(DUSK, 13, struct.pack("<I", 7)), ConfigStatus.NO_MORE_DATA),
], ids=["another item", "status 13"])
def test_scalar_answer_not_for_the_request_raises(talk_to, reply, status):
    with pytest.raises(AgentError) as raised:
        talk_to({DUSK: reply}).get_dusk_minutes()
    assert raised.value.status is status


@pytest.mark.parametrize("bits, has_sunday", [
    (0x41, True),
    (0x100, False),  # bits without a member of their own are kept
    (-0x80000000, False),  # no combination of bits, which IntFlag would make another number of
    (-2, False),
    (-1, True),
], ids=["members", "unknown bit", "negative", "negative -2", "every bit"])
def test_bit_set_values_reach_the_caller_unchanged(scripted_agent, bits, has_sunday):
    agent_answers = {
        WEEKEND_MODE: answer(WEEKEND_MODE, 0, struct.pack("<B3xiI", 1, bits, 3600)),
        FEATURE_AVAILABILITY: answer(FEATURE_AVAILABILITY, 0, struct.pack("<i", bits)),
    }
    agent = scripted_agent(lambda item, direction, payload: agent_answers[item])
    with vexo.connect() as connection:
        mode = connection.get_weekend_mode()
        availability = connection.get_feature_availability()
        agent_answers[WEEKEND_MODE] = answer(WEEKEND_MODE)
        connection.configure_weekend_mode(mode)  # sent back as the same number
    assert agent.requests[-1][2][4:8] == struct.pack("<i", bits)
    for value, bit_set in ((mode.days_selected, vexo.WeekdaySelect),
                           (availability, vexo.FeatureAvailability)):
        assert value == bits and int(value) == bits
        assert isinstance(value, bit_set)
        assert (bit_set(1) in value) is has_sunday
    # Through pickle and copy, the record and the value keep the number.
    for duplicate in (lambda v: pickle.loads(pickle.dumps(v)), copy.copy, copy.deepcopy):
        for value, bit_set in ((duplicate(mode).days_selected, vexo.WeekdaySelect),
                               (duplicate(availability), vexo.FeatureAvailability)):
            assert int(value) == bits and type(value) is bit_set


def test_scalar_read_of_every_bit(talk_to):
    connection = talk_to({DUSK: answer(DUSK, 0, struct.pack("<I", 0xFFFFFFFF))})
    assert connection.get_dusk_minutes() == 0xFFFFFFFF  # a reading, not a failure


# (method, item, the C type of its reading)
ON_OFF = [("get_enable_state", 2, "<I"), ("get_remote_wake_state", 10, "<I"),
          ("get_bios_or_disk_password_state", 11, "<I"), ("get_enterprise_mode", 29, "<I"),
          ("is_wake_from_s4_supported", 46, "<i")]


@pytest.mark.parametrize("method, item, ctype", ON_OFF, ids=[m for m, _, _ in ON_OFF])
def test_on_off_readings_are_bool_and_other_numbers_fail(talk_to, method, item, ctype):
    delivered = []
    connection = talk_to({item: lambda: answer(item, 0, struct.pack("<I", delivered[-1]))})
    for number, reading in ((0, False), (1, True)):
        delivered.append(number)
        assert getattr(connection, method)() is reading
    for number in (2, 0xFFFFFFFF):
        delivered.append(number)
        with pytest.raises(AgentError) as raised:
            getattr(connection, method)()
        assert raised.value.status is ConfigStatus.FAILED
        assert raised.value.value == struct.unpack(ctype, struct.pack("<I", number))[0]


def test_an_ok_answer_without_a_payload_of_up_to_8_bytes_reads_the_padding(talk_to):
    connection = talk_to({item: answer(item) for item in (DUSK, 2, FEATURE_AVAILABILITY, ERROR_STRING)})
    assert connection.get_dusk_minutes() == 0
    assert connection.get_enable_state() is False
    assert connection.get_feature_availability() == vexo.FeatureAvailability.NONE
    assert connection.get_error_string_by_code(1020) == ""  # the answer stops after the NUL
