#!/usr/bin/env python3
"""Writes the members of <vexo/vexo.h> that the compiler cannot list by itself
as X-macros: every member of every enumeration and every field of every
record, in the header's order, for interface_list.cpp to give their values,
offsets and sizes.

Usage: header_members.py include/vexo/vexo.h OUTPUT.h
"""

import re
import sys


def without_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def main(header, output):
    text = without_comments(open(header, encoding="utf-8").read())
    enumerations = re.findall(r"\benum\s+(\w+)\s+VEXO_ENUM_BASE\s*\{(.*?)\};", text, re.S)
    records = re.findall(r"\bstruct\s+(\w+)\s*\{(.*?)\};", text, re.S)
    if not enumerations or not records:
        sys.exit("%s: no enumerations or no records found" % header)
    lines = ["// Made by the build from include/vexo/vexo.h by bindings/interface/header_members.py.",
             "#pragma once", "", "// X(enumeration, member)", "#define VEXO_HEADER_ENUM_MEMBERS(X) \\"]
    for name, body in enumerations:
        members = re.findall(r"\b([A-Z][A-Z0-9_]*)\s*=", body)
        if not members:
            sys.exit("%s: enumeration %s has no members" % (header, name))
        lines += ["    X(%s, %s) \\" % (name, member) for member in members]
    lines += ["", "", "// X(record, field, \"C type\")", "#define VEXO_HEADER_RECORD_FIELDS(X) \\"]
    for name, body in records:
        fields = re.findall(r"((?:struct\s+)?\w+)\s+(\w+)\s*(\[\s*\d+\s*\])?\s*;", body)
        if not fields or len(fields) != body.count(";"):
            sys.exit("%s: record %s has a field this script cannot read" % (header, name))
        for ctype, field, extent in fields:
            lines.append('    X(%s, %s, "%s%s") \\' % (name, field, " ".join(ctype.split()),
                                                    extent.replace(" ", "")))
    lines += ["", ""]
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main(*sys.argv[1:])
