#!/usr/bin/env python3
"""Serves a folder of pages on 127.0.0.1 as a static web host does, sending the two headers that
isolate a page from other origins: with them the browser lets a program share its memory between
threads, and the pages run on every core. With --plain it sends neither, as a plain static host,
where the pages run on one thread.   Usage: serve.py FOLDER PORT [--plain]"""
import functools
import http.server
import sys


class Isolating(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


def main():
    args = sys.argv[1:]
    plain = "--plain" in args
    args = [a for a in args if a != "--plain"]
    if len(args) != 2 or not args[1].isdigit():
        sys.exit(__doc__.split("   ")[-1].strip())
    kind = http.server.SimpleHTTPRequestHandler if plain else Isolating
    handler = functools.partial(kind, directory=args[0])
    with http.server.ThreadingHTTPServer(("127.0.0.1", int(args[1])), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        pass
