#!/usr/bin/env python3
"""Checks the game folders' includes against the "may include" column of docs/architecture.md.

Each row of the table under "## The game folder (Brookfen)" names a folder of Brookfen/ and, in its last
column, the other game folders its sources may include, comma-separated. A source belongs to the row of the
deepest folder that holds it (Brookfen/Ui/Hud/x.cpp to `Ui/Hud`, Brookfen/Ui/x.cpp to `Ui`). Exit 1, with
one line per offending include, when a source includes a game folder its row does not allow, when a folder
with sources has no row, or when the column names a folder that is not there.

    check-includes.py [--root DIR]   the tree to check (default: the project)
    check-includes.py --self-test    shows that an include the column does not allow fails
"""
import os
import re
import sys
import tempfile

HEADING = "## The game folder (Brookfen)"
INCLUDE = re.compile(r'^\s*#\s*include\s+"Brookfen/(.+)/[^/]+"')


def read_rows(doc_path):
    rows = {}
    in_section = False
    with open(doc_path, encoding="utf-8") as doc:
        for line in doc:
            if line.startswith("## "):
                in_section = line.strip() == HEADING
                continue
            if not in_section or not line.startswith("| `"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            folder = cells[0].strip("`")
            allowed = [a.strip().strip("`") for a in cells[-1].split(",") if a.strip()]
            rows[folder] = set(allowed)
    return rows


def row_of(rows, folder):
    best = None
    for r in rows:
        if (folder == r or folder.startswith(r + "/")) and (best is None or len(r) > len(best)):
            best = r
    return best


def check(root):
    doc_path = os.path.join(root, "docs", "architecture.md")
    rows = read_rows(doc_path)
    problems = []
    if not rows:
        problems.append(f"{doc_path}: no folder table under \"{HEADING}\"")
    for folder, allowed in sorted(rows.items()):
        for a in sorted(allowed - set(rows)):
            problems.append(f"{doc_path}: row `{folder}` allows `{a}`, which is no row of the table")
    game = os.path.join(root, "Brookfen")
    for dirpath, _, files in sorted(os.walk(game)):
        rel_dir = os.path.relpath(dirpath, game)
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root)
            own = row_of(rows, rel_dir)
            if own is None:
                problems.append(f"{rel}: its folder has no row in the table")
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = row_of(rows, match.group(1))
                    if target is not None and target != own and target not in rows[own]:
                        problems.append(f"{rel}:{number}: `{own}` includes `{target}`, "
                                        f"which its \"may include\" column does not allow")
    return problems


def self_test():
    doc = ("# Architecture\n\n" + HEADING + "\n\n| folder | subsystem | what lives there | may include |\n"
           "| --- | --- | --- | --- |\n| `Client` | c | c | Data |\n| `Data` | d | d | |\n")
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "architecture.md"), "w", encoding="utf-8") as f:
            f.write(doc)
        for folder in ("Client", "Data"):
            os.makedirs(os.path.join(root, "Brookfen", folder))
        with open(os.path.join(root, "Brookfen", "Client", "A.cpp"), "w") as f:
            f.write('#include "Brookfen/Client/A.h"\n#include "Brookfen/Data/B.h"\n')
        with open(os.path.join(root, "Brookfen", "Data", "B.cpp"), "w") as f:
            f.write('#include "Brookfen/Data/B.h"\n')
        if check(root):
            print("self-test: allowed includes were refused", file=sys.stderr)
            return 1
        with open(os.path.join(root, "Brookfen", "Data", "B.cpp"), "a") as f:
            f.write('#include "Brookfen/Client/A.h"\n')
        problems = check(root)
        if len(problems) != 1 or "Brookfen/Data/B.cpp:2: `Data` includes `Client`" not in problems[0]:
            print("self-test: the include Data -> Client was not refused alone: %s" % problems, file=sys.stderr)
            return 1
    print("self-test: an include the column does not allow fails")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if len(argv) == 3 and argv[1] == "--root":
        root = argv[2]
    elif len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check(os.path.normpath(root))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print("includes of the game folders: as docs/architecture.md allows")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
