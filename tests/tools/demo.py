#!/usr/bin/env python3
"""A scripted demo for the tests, speaking only the bytes of the public sync protocol: connects to
an editor on 127.0.0.1:PORT (trying for up to 30 s), greets it, asks for each TRACK in turn, and
prints what the editor sends for SECONDS, a line each: "key TRACK ROW VALUE TYPE",
"delete TRACK ROW", "row N", "pause N", "export".   Usage: demo.py PORT SECONDS TRACK..."""
import socket
import struct
import sys
import time

port, seconds, tracks = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
deadline = time.time() + 30
while True:
    try:
        conn = socket.create_connection(("127.0.0.1", port), timeout=2)
        break
    except OSError:
        if time.time() > deadline:
            sys.exit("no editor at port %d" % port)
        time.sleep(0.2)
conn.sendall(b"hello, synctracker!")
conn.settimeout(10)
answer = b""
while len(answer) < 12:
    part = conn.recv(12 - len(answer))
    if not part:
        sys.exit("the editor closed the connection at the greeting")
    answer += part
if answer != b"hello, demo!":
    sys.exit("not a sync editor: %r" % answer)
print("greeted", flush=True)
for name in tracks:
    data = name.encode()
    conn.sendall(b"\x02" + struct.pack(">I", len(data)) + data)
heard = b""
end = time.time() + seconds
conn.settimeout(0.1)
while time.time() < end:
    try:
        part = conn.recv(4096)
        if not part:
            break
        heard += part
    except socket.timeout:
        pass
    while heard:
        kind = heard[0]
        size = {0: 14, 1: 9, 3: 5, 4: 2, 5: 1}.get(kind)
        if size is None:
            sys.exit("an unknown command %d" % kind)
        if len(heard) < size:
            break
        body, heard = heard[1:size], heard[size:]
        if kind == 0:
            track, row, value, kind_ = struct.unpack(">IIfB", body)
            print("key %s %d %g %d" % (tracks[track], row, value, kind_), flush=True)
        elif kind == 1:
            track, row = struct.unpack(">II", body)
            print("delete %s %d" % (tracks[track], row), flush=True)
        elif kind == 3:
            print("row %d" % struct.unpack(">I", body), flush=True)
        elif kind == 4:
            print("pause %d" % body[0], flush=True)
        else:
            print("export", flush=True)
