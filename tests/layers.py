#!/usr/bin/env python3
"""The house's layers, held: no include runs from a lower area to a higher one, and an effect
(the gallery, and every example in the README and docs/) includes fxframe.h and nothing else of
ours.   Usage: layers.py ROOT | --self-test"""
import re
import sys
from pathlib import Path

# Each area's floor, from the ground up: an area may include its own headers and those of areas
# on a lower floor. fxframe.h, the effects' contract, includes nothing of ours and may be
# included from any floor.
FLOORS = {
    "platform": 0, "os": 0,
    "fail": 1, "data": 1,
    "display": 2,
    "frame": 3, "input": 3, "picture": 3, "sound": 3, "sync": 3,
    "kit": 4,
    "app": 5,
    "render": 6, "live": 6, "bench": 6, "demo": 6, "editor": 6,
    "effect": 7,
}
# The providers' own mains sit beneath the shell but start it, as Windows' start-up code starts
# WinMain: they may reach the door the hosts use, and nothing else above them.
MAINS = {"platform/sdl/main.cpp", "platform/web/main.cpp"}
# The hosts (the renderer, the live host, the benchmarks) reach the shell through its one door,
# and the display and the providers' own headers not at all.
HOSTS = {"render", "live", "bench", "editor"}
DOOR = "app/host.h"
# What the core sees of the platform: the seam, the fit rule and the font. The rest is the
# providers' own. The system's services (os/) are an area of their own on the same floor.
SEAM = {"platform/api.h", "platform/fit.h", "platform/font.h"}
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


def self_test():
    """A small tree with one fault of each kind, and one of each kind that is allowed: every
    fault must be found, and nothing else."""
    import tempfile
    files = {
        "fxframe.h": "#include <stdint.h>\n",
        "sound/music.cpp": '#include "app/app.h"\n#include "fail/fail.h"\n#include "fxframe.h"\n',
        "live/main.cpp": '#include "display/ddraw.h"\n#include "app/host.h"\n#include "sound/sound.h"\n',
        "render/render.cpp": '#include "app/app.h"\n#include "platform/sdl/sdl.h"\n#include "platform/api.h"\n',
        "platform/web/main.cpp": '#include "app/host.h"\n#include "platform/web/web.h"\n',
        "platform/sdl/x11.cpp": '#include "display/ddraw.h"\n',
        "effect/ok.cpp": '#include "fxframe.h"\n#include "ok/local.h"\n',
        "effect/bad.cpp": '#include "frame/frame.h"\n',
        "README.md": '```cpp\n#include "input/input.h"\n```\n',
        "docs/a.md": '```cpp\n#include "fxframe.h"\n```\n',
    }
    expected = {
        "sound/music.cpp includes app/app.h",
        "live/main.cpp includes display/ddraw.h",
        "render/render.cpp includes app/app.h",
        "render/render.cpp includes platform/sdl/sdl.h",
        "platform/sdl/x11.cpp includes display/ddraw.h",
        "effect/bad.cpp includes frame/frame.h",
        "README.md (an example) includes input/input.h",
    }
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        found = {fault.split(":")[0] for fault in check_tree(root) + check_effects(root)}
    for missed in sorted(expected - found):
        print("not found:", missed)
    for extra in sorted(found - expected):
        print("found, though allowed:", extra)
    print("the check finds what it should" if found == expected else "the check is wrong")
    return 0 if found == expected else 1


def main():
    if sys.argv[1] == "--self-test":
        return self_test()
    root = Path(sys.argv[1])
    faults = check_tree(root) + check_effects(root)
    for fault in faults:
        print(fault)
    print(f"{len(faults)} include(s) out of place" if faults else "every include in its place")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
