"""Writes an 8-bit PCX: a header, run-length rows and the 256-colour palette after a 12."""
import struct


def rle(row):
    out = bytearray()
    i = 0
    while i < len(row):
        run = 1
        while i + run < len(row) and row[i + run] == row[i] and run < 63:
            run += 1
        if run > 1 or row[i] >= 0xC0:
            out += bytes((0xC0 | run, row[i]))
        else:
            out.append(row[i])
        i += run
    return out


def write(path, width, height, rows, palette):
    """rows: height rows of width indices each; palette: 768 bytes of red, green, blue."""
    header = struct.pack("<BBBBHHHHHH", 0x0A, 5, 1, 8, 0, 0, width - 1, height - 1, 72, 72)
    header += bytes(48) + bytes((0, 1)) + struct.pack("<HH", width + (width & 1), 1)
    header += bytes(128 - len(header))
    body = bytearray()
    for row in rows:
        row = bytes(row) + bytes(width & 1) # each line an even count of bytes
        body += rle(row)
    with open(path, "wb") as f:
        f.write(header + body + bytes((12,)) + bytes(palette))
