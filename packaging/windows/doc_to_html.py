#!/usr/bin/env python3
"""Writes a document of the Windows ZIP as HTML: a Markdown page of docs/
(with python3-markdown) or a manual page (with mandoc).

Usage: doc_to_html.py INPUT OUTPUT

Among the Markdown pages, links to NAME.md become links to NAME.html; a
relative link to anything else (a source file) does not reach into the ZIP
and is kept as its text.
"""
import html
import pathlib
import re
import subprocess
import sys

import markdown

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{title}</title>
<style>
body {{ font-family: sans-serif; max-width: 50em; margin: 2em auto; padding: 0 1em; }}
code, pre {{ font-family: monospace; }}
pre {{ background: #f4f4f4; padding: 0.5em; overflow-x: auto; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; }}
</style>
</head>
<body>
{body}
</body>
</html>
"""

LINK = re.compile(r'<a href="([^"]*)">(.*?)</a>', re.S)


def relink(match):
    target, text = match.group(1), match.group(2)
    if re.match(r"[a-z][a-z0-9+.-]*:|#", target):
        return match.group(0)
    page = re.fullmatch(r"([A-Za-z0-9_.-]+)\.md(#.*)?", target)
    if page:
        return f'<a href="{page.group(1)}.html{page.group(2) or ""}">{text}</a>'
    return text


def markdown_page(source):
    text = source.read_text(encoding="utf-8")
    heading = re.search(r"^# (.+)$", text, re.M)
    title = heading.group(1).replace("`", "") if heading else source.stem
    body = markdown.markdown(text, extensions=["fenced_code", "tables", "toc"])
    return PAGE.format(title=html.escape(title), body=LINK.sub(relink, body))


def manual_page(source):
    return subprocess.run(["mandoc", "-T", "html", str(source)], check=True,
                          capture_output=True, text=True).stdout


def main():
    source, output = map(pathlib.Path, sys.argv[1:3])
    page = markdown_page(source) if source.suffix == ".md" else manual_page(source)
    output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
