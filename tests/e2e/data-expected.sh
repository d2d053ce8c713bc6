#!/usr/bin/env bash
# What the data probe must say: every file under tests/data by its name (relative to tests/, where
# its add_effect line stands), size and FNV-1a hash.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
cd tests && find data -type f | LC_ALL=C sort | python3 -c '
import sys
for name in sys.stdin.read().splitlines():
    data = open(name, "rb").read()
    h = 2166136261
    for b in data:
        h = ((h ^ b) * 16777619) & 0xFFFFFFFF
    print("data %s %d %08x" % (name, len(data), h))
print("unknown null")
print("end")'
