#!/usr/bin/env python3
"""A sync editor that never stops sending keys: it listens on a free port (written to PORT_FILE),
greets the demo that connects, then sends 100,000 keys in descending rows again and again until
the connection closes.   Usage: flood.py PORT_FILE"""
import socket
import struct
import sys

server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(1)
open(sys.argv[1], "w").write(str(server.getsockname()[1]))
connection, _ = server.accept()
connection.recv(19)
connection.sendall(b"hello, demo!")
keys = b"".join(struct.pack(">BiifB", 0, 0, row, 1.0, 1) for row in range(100000, 0, -1))
try:
    while True:
        connection.sendall(keys)
except OSError:
    pass
