#!/usr/bin/env python3
"""The house's layers, held: no include runs from a lower area to a higher one, and an effect
(the gallery, and every example in the README and docs/) includes fxframe.h and nothing else of
ours.   Usage: layers.py ROOT"""
import re
import sys
from pathlib import Path

# Each area's floor, from the ground up: an area may include its own headers and those of areas
# on a lower floor. fxframe.h, the effects' contract, includes nothing of ours and may be
# included from any floor.
FLOORS = {
    "platform": 0,
    "fail": 1, "data": 1,
    "display": 2,
    "frame": 3, "input": 3, "picture": 3, "sound": 3, "sync": 3,
    "app": 4,
    "render": 5, "live": 5, "bench": 5,
    "effect": 6,
}
# The providers' own mains sit beneath the shell but start it, as Windows' start-up code starts
# WinMain: they may reach the door the hosts use, and nothing else above them.
MAINS = {"platform/sdl/main.cpp", "platform/web/main.cpp"}
# The hosts (the renderer, the live host, the benchmarks) reach the shell through its one door,
# and the display and the providers' own headers not at all.
HOSTS = {"render", "live", "bench"}
DOOR = "app/host.h"
# What the core sees of the platform: the seam and the fit rule. The rest is the providers' own.
SEAM = {"platform/api.h", "platform/fit.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def area(path):
    return path.split("/", 1)[0] if "/" in path else None


def check_tree(root):
    faults = []
    for file in sorted(root.rglob("*")):
        rel = file.relative_to(root).as_posix()
        if file.suffix not in (".h", ".cpp") or area(rel) not in FLOORS:
            continue
        for name in INCLUDE.findall(file.read_text(errors="replace")):
            if name == "fxframe.h" or (root / rel).parent.joinpath(name).exists() and "/" not in name:
                continue
            to, at = area(name), area(rel)
            if to not in FLOORS:
                continue
            if FLOORS[to] > FLOORS[at] and not (rel in MAINS and name == DOOR):
                faults.append(f"{rel} includes {name}: {to}/ is above {at}/")
            elif at in HOSTS and (to == "display" or to == "app" and name != DOOR):
                faults.append(f"{rel} includes {name}: a host reaches the shell by {DOOR} alone")
            elif to == "platform" and at != "platform" and name not in SEAM:
                faults.append(f"{rel} includes {name}: a provider's own header")
    own = INCLUDE.findall((root / "fxframe.h").read_text())
    faults += [f"fxframe.h includes {name}: it must include nothing of ours" for name in own]
    return faults


def check_effects(root):
    faults = []
    sources = [(p.relative_to(root).as_posix(), p.read_text()) for p in (root / "effect").rglob("*.cpp")]
    for doc in [root / "README.md", *sorted((root / "docs").glob("*.md"))]:
        for block in re.findall(r"```cpp\n(.*?)```", doc.read_text(), re.S):
            sources.append((doc.relative_to(root).as_posix() + " (an example)", block))
    for where, text in sources:
        for name in INCLUDE.findall(text):
            if name != "fxframe.h" and not name.startswith(Path(where).stem + "/"):
                faults.append(f"{where} includes {name}: an effect includes fxframe.h alone")
    return faults


def main():
    root = Path(sys.argv[1])
    faults = check_tree(root) + check_effects(root)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) out of place" if faults else "every include in its place")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
