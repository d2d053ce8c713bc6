#!/usr/bin/env python3
"""A scripted sync editor for the tests: listens on 127.0.0.1:PORT, greets a demo as editors do
(then pause and row 0), logs what the demo sends ("track NAME", "row N", one a line, to LOG),
and sends what its standard input asks, a command a line:
  key TRACK ROW VALUE TYPE | delete TRACK ROW | row N | pause | play | save | bad | close
("close" ends the connection and waits for the demo to come again).  Usage: editor.py PORT LOG"""
import socket
import struct
import sys
import threading

port, log_path = int(sys.argv[1]), sys.argv[2]
log = open(log_path, "a", buffering=1)
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", port))
server.listen(1)
tracks = []
current = None


def receive_exactly(conn, n):
    data = b""
    while len(data) < n:
        part = conn.recv(n - len(data))
        if not part:
            raise EOFError
        data += part
    return data


def serve():
    global current, tracks
    while True:
        conn, _ = server.accept()
        try:
            if receive_exactly(conn, 19) != b"hello, synctracker!":
                conn.close()
                continue
            conn.sendall(b"hello, demo!" + b"\x04\x01" + b"\x03" + struct.pack(">I", 0))
            tracks = []
            current = conn
            log.write("connected\n")
            while True:
                command = receive_exactly(conn, 1)[0]
                if command == 2:
                    (length,) = struct.unpack(">I", receive_exactly(conn, 4))
                    name = receive_exactly(conn, length).decode()
                    tracks.append(name)
                    log.write("track %s\n" % name)
                elif command == 3:
                    (row,) = struct.unpack(">I", receive_exactly(conn, 4))
                    log.write("row %d\n" % row)
                else:
                    log.write("unknown %d\n" % command)
        except (EOFError, OSError):
            log.write("disconnected\n")
            current = None


threading.Thread(target=serve, daemon=True).start()
for line in sys.stdin:
    words = line.split()
    if not words or current is None:
        continue
    w = words[0]
    if w == "key":
        data = b"\x00" + struct.pack(">IIfB", tracks.index(words[1]), int(words[2]),
                                     float(words[3]), int(words[4]))
    elif w == "delete":
        data = b"\x01" + struct.pack(">II", tracks.index(words[1]), int(words[2]))
    elif w == "row":
        data = b"\x03" + struct.pack(">I", int(words[1]))
    elif w in ("pause", "play"):
        data = b"\x04" + bytes([w == "pause"])
    elif w == "save":
        data = b"\x05"
    elif w == "bad":
        data = b"\x09"
    elif w == "close":
        conn = current  # the reading thread forgets it as soon as it sees the end
        conn.shutdown(socket.SHUT_RDWR)
        conn.close()
        continue
    else:
        continue
    conn = current
    if conn is None:
        continue
    conn.sendall(data)
    log.write("sent %s\n" % line.strip())
