"""The sync track file, written: a little-endian count of keys, then each key as its row (32-bit
integer), its value (32-bit float) and how it leads to the next (a byte)."""
import struct

STEP, LINEAR, SMOOTH, RAMP = 0, 1, 2, 3


def write(folder, tracks):
    """Writes FOLDER/sync_NAME.track for each NAME: [(row, value, kind), ...] of tracks."""
    for name, keys in tracks.items():
        with open(f"{folder}/sync_{name}.track", "wb") as f:
            f.write(struct.pack("<I", len(keys)))
            for row, value, kind in keys:
                f.write(struct.pack("<ifB", row, value, kind))
