#!/usr/bin/env python3
"""Polish translations of programs (gettext .mo files) as one text for measuring the restorer.

They are never training data: this text only checks the restorer on writing it has never seen.
Each file becomes one document (documents end with a page break); only messages written with
Polish letters are kept, without format directives and keyboard accelerators.
"""
import os
import re
import struct
import sys

POLISH = re.compile("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]")
DIRECTIVE = re.compile(r"%[-+ #0-9.*$lhzjtL]*[a-zA-Z%]|\{[^}]*\}|&(?=\w)|_(?=\w)")


def messages(path):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 28:
        return
    magic = struct.unpack("<I", data[:4])[0]
    endian = "<" if magic == 0x950412DE else ">" if magic == 0xDE120495 else None
    if endian is None:
        return
    count, _, translations = struct.unpack(endian + "III", data[8:20])
    for i in range(count):
        length, offset = struct.unpack(endian + "II", data[translations + 8 * i:translations + 8 * i + 8])
        for text in data[offset:offset + length].split(b"\0"):
            try:
                yield text.decode("utf-8")
            except UnicodeDecodeError:
                pass


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: mo_text.py LOCALE_MESSAGES_DIR OUT")
    folder, out = sys.argv[1], sys.argv[2]
    with open(out, "w", encoding="utf-8") as f:
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if not name.endswith(".mo"):
                continue
            kept = [DIRECTIVE.sub("", m).strip() for m in messages(os.path.join(folder, name)) if POLISH.search(m)]
            kept = [m for m in kept if len(m.split()) >= 3 and not m.startswith(("Content-Type", "Project-Id"))]
            if kept:
                f.write("\n".join(kept) + "\n\f\n")


if __name__ == "__main__":
    main()
