#!/usr/bin/env python3
"""Serves build-web/ (or DIR) to a browser: the game's page, its wasm and its art.

    tools/serve_web.py [--dir DIR] [--host HOST] [--port PORT]

Binds 127.0.0.1 by default (--host 0.0.0.0 lets a phone on the same network in); --port 0 picks
a free port. Prints the address on the first line of stdout. Answers GET and HEAD for files inside
DIR only, gzip-compressed when the browser accepts it, and never caches, so a rebuild shows at
the next reload.
"""
import argparse
import functools
import gzip
import io
import http.server
import os
import sys

COMPRESSED = {".html", ".js", ".wasm", ".data", ".css", ".json", ".svg"}
TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream", ".js": "text/javascript",
         ".mp3": "audio/mpeg", ".svg": "image/svg+xml"}


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def list_directory(self, path):
        self.send_error(404)
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        ext = os.path.splitext(path)[1]
        gz = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (gz and ext in COMPRESSED and os.path.isfile(path)):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), 6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, fmt, *args):
        if os.environ.get("TD_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description="Serves the web build of the game.")
    ap.add_argument("--dir", default=os.path.join(here, "..", "build-web"))
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8800)
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.dir, "index.html")):
        sys.exit(f"serve_web: there is no web build in {a.dir}: run ./play --web")
    server = http.server.ThreadingHTTPServer((a.host, a.port), functools.partial(Handler, directory=a.dir))
    host, port = server.server_address[:2]
    print(f"http://{'localhost' if host in ('127.0.0.1', '::1') else host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
