#!/usr/bin/env python3
"""What a Wine prefix holds, one line per item, for comparing two states:
   prefix-snapshot.py <prefix>
Registry (system.reg, user.reg, userdef.reg, as wineserver saved them): a line
per key and per value, in Windows spelling (HKLM\\..., HKCU\\...), values with
their data as saved; key times and comments left out. Files: a line per file,
folder and link under drive_c, with its size or target."""
import os
import re
import sys

HIVES = {"system.reg": "HKLM", "user.reg": "HKCU", "userdef.reg": "HKU\\.Default"}


def registry(path, hive):
    lines = []
    key = None
    pending = ""
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        for raw in f:
            line = pending + raw.rstrip("\n")
            # A value's data may go on over several lines ending with a backslash.
            if line.endswith("\\") and not line.startswith("["):
                pending = line[:-1]
                continue
            pending = ""
            if line.startswith("["):
                end = line.rindex("]")
                key = hive + "\\" + line[1:end].replace("\\\\", "\\")
                lines.append("key " + key)
            elif key and line and not line.startswith(("#", ";", "WINE REGISTRY")):
                lines.append("value " + key + " :: " + re.sub(r"^\s+", "", line))
    return lines


def files(root):
    lines = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        for name in dirnames + filenames:
            full = os.path.join(dirpath, name)
            relname = os.path.normpath(os.path.join(rel, name))
            if os.path.islink(full):
                lines.append("link %s -> %s" % (relname, os.readlink(full)))
            elif os.path.isdir(full):
                lines.append("folder " + relname)
            else:
                lines.append("file %s %d" % (relname, os.path.getsize(full)))
        dirnames[:] = [d for d in dirnames if not os.path.islink(os.path.join(dirpath, d))]
    return lines


def main():
    prefix = sys.argv[1]
    out = []
    for name, hive in HIVES.items():
        out += registry(os.path.join(prefix, name), hive)
    out += files(os.path.join(prefix, "drive_c"))
    sys.stdout.buffer.write(("\n".join(sorted(out)) + "\n").encode("utf-8", "surrogateescape"))


main()
