#!/usr/bin/env python3
"""Holds the doc comments of <vexo/vexo.h> and of the C++ headers in step.

C programmers read vexo.h, C++ programmers AgentConnect.h and Records.h; each
header documents its names in full, and what two of them say of the same thing
must agree. The pairs come from the operation table
(src/config_interface/operation_table.h):

- a C function and its C++ operation: the same head, that is the comment's
  first sentence up to its first ';' (an item and what it is: "Item 3: the
  day-time sleep duration in seconds"), and the same first sentence of @return.
  A C get is a checked read: its head is also that of the C++ checked read
  (<operation>Checked), and the C++ getter's in-band failure value follows its
  head after a ';'. Every other overload names the same item.
- a C record and its C++ record: the same head of the record's comment and the
  same comment on every field, reserved ones included.

Usage: header_docs_in_step.py SOURCE_DIR
"""

import os
import re
import sys

DECLARATION = re.compile(r"\b(\w+)\s*\(")
ITEM = re.compile(r"^Item (\d+)\b")


def declarations(path):
    """{name: [comment of each declaration, in order]} of the functions."""
    found = {}
    pending, declaration = [], None
    for line in open(path, encoding="utf-8"):
        text = line.strip()
        if declaration is None:
            if text.startswith("///") and not text.startswith("///<"):
                words = text[3:].strip()
                pending = [] if words.startswith(("@{", "@}", "@name")) else pending + [words]
                continue
            code = text.split("///<")[0]
            if not text or text.startswith(("#", "//")) or not DECLARATION.search(code):
                pending = []
                continue
            declaration = []
        declaration.append(text)
        if ";" in text.split("///<")[0] or "{" in text:
            code = " ".join(part.split("///<")[0] for part in declaration)
            trailing = [part.split("///<", 1)[1].strip() for part in declaration if "///<" in part]
            name = DECLARATION.search(code).group(1)
            found.setdefault(name, []).append(" ".join(pending + trailing))
            pending, declaration = [], None
    return found


def records(path):
    """{name: (comment, {field: comment})} of the structs."""
    text = open(path, encoding="utf-8").read()
    found = {}
    for comment, name, body in re.findall(r"((?:^///[^\n]*\n)*)struct (\w+) \{\n(.*?)^\};", text,
                                          re.S | re.M):
        doc = " ".join(line[3:].strip() for line in comment.splitlines())
        fields = dict(re.findall(r"(\w+)(?:\[\d+\])?;\s*///<\s*(.*)", body))
        if len(fields) != body.count(";"):
            sys.exit("%s: %s has a field without a comment" % (path, name))
        found[name] = (doc, fields)
    return found


def sentence(text):
    return re.split(r"\.(?:\s|$)", text, maxsplit=1)[0].strip()


def head(comment):
    """The first sentence of the description up to its first ';'; the names of
    parameters (@p name) are each header's own."""
    description = re.sub(r"@p \w+", "@p", comment.split("@return")[0])
    return sentence(description).split(";")[0].strip()


def returns(comment):
    return sentence(comment.split("@return", 1)[1]) if "@return" in comment else ""


def item(comment):
    match = ITEM.match(comment)
    return match.group(1) if match else None


def operation_entries(table):
    """(C++ operation, C function, family, record, C record) of every entry of
    the table; the records only for the families of a record."""
    text = open(table, encoding="utf-8").read()
    entries = []
    for family, body in re.findall(r"#define (VEXO_\w+)\(X\) \\\n(.*?)(?:\n\n|\n//)", text, re.S):
        if family == "VEXO_ALL_OPERATIONS":
            continue
        for arguments in re.findall(r"^\s*X\(([^)]*)\)", body, re.M):
            columns = [column.strip() for column in arguments.split(",")]
            if len(columns) < 2 or not columns[0][0].isalpha() or family == "VEXO_BINDING_ADDITIONS":
                continue
            record = (columns[3], columns[5]) if "RECORD" in family else (None, None)
            entries.append((columns[0], "vexo_" + columns[1], family, *record))
    return entries


def main(source):
    include = os.path.join(source, "include", "vexo")
    cxx = declarations(os.path.join(include, "AgentConnect.h"))
    c = declarations(os.path.join(include, "vexo.h"))
    entries = operation_entries(os.path.join(source, "src", "config_interface", "operation_table.h"))
    faults = []

    def agree(what, ours, theirs, our_name, their_name):
        if ours != theirs:
            faults.append("%s differs:\n  %s: %s\n  %s: %s" % (what, our_name, ours, their_name,
                                                             theirs))

    record_pairs = {("vexo_guid", "Guid")}
    for operation, function, family, record, c_record in entries:
        if operation not in cxx or function not in c:
            faults.append("%s / %s: no declaration with a comment" % (operation, function))
            continue
        c_doc = c[function][0]
        overloads = cxx[operation] + cxx.get(operation + "Checked", [])
        agree("the head of " + function, head(c_doc), head(cxx[operation][0]), "vexo.h",
              "AgentConnect.h " + operation)
        agree("the @return of " + function, returns(c_doc), returns(cxx[operation][0]), "vexo.h",
              "AgentConnect.h " + operation)
        if family.endswith("GETS"):
            agree("the head of " + function, head(c_doc), head(cxx[operation + "Checked"][0]),
                  "vexo.h", "AgentConnect.h %sChecked" % operation)
        for comment in overloads:
            agree("the item of an overload of " + operation, item(comment), item(c_doc), "vexo.h",
                  "AgentConnect.h")
        if record:
            record_pairs.add((c_record, record))

    c_records = records(os.path.join(include, "vexo.h"))
    cxx_records = {}
    for header in ("Records.h", "Guid.h"):
        cxx_records.update(records(os.path.join(include, header)))
    for name in sorted(set(c_records) - {pair[0] for pair in record_pairs}):
        faults.append("vexo.h: %s is the record of no operation" % name)
    for c_name, cxx_name in sorted(record_pairs):
        (c_doc, c_fields), (cxx_doc, cxx_fields) = c_records[c_name], cxx_records[cxx_name]
        agree("the head of " + c_name, head(c_doc), head(cxx_doc), "vexo.h", cxx_name)
        agree("the fields of " + c_name, list(c_fields), list(cxx_fields), "vexo.h", cxx_name)
        for field in sorted(c_fields.keys() & cxx_fields.keys()):
            agree("the comment of %s.%s" % (c_name, field), c_fields[field], cxx_fields[field],
                  "vexo.h", cxx_name)

    for fault in faults:
        print(fault)
    print("%d operations and %d records: %s" % (len(entries), len(record_pairs),
                                                 "%d differences" % len(faults) if faults else
                                                 "in step"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
