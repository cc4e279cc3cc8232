#!/usr/bin/env python3
"""Serves build-web/ (or DIR) to a browser: the game's page, its wasm and its art.

    tools/serve_web.py [--dir DIR] [--host HOST] [--port PORT]

Binds 127.0.0.1 by default (--host 0.0.0.0 lets a phone on the same network in); --port 0 picks
a free port. Prints the address on the first line of stdout. Answers GET and HEAD for files inside
DIR only, gzip-compressed when the browser accepts it (the .gz the build wrote beside a file, or
compressed once and kept), over keep-alive connections.

Caching: a file whose name carries its content's hash (game.3f2a9c01d4e5.wasm: tools/pack_web.py
names them) never changes, so it may be kept for good ("immutable"); every other file (the page,
assets.json, the pages the game opens) is revalidated at each use, with an ETag, so a rebuild
shows at the next reload and an unchanged file costs a 304 and no body.
"""
import argparse
import email.utils
import functools
import gzip
import hashlib
import http.server
import io
import os
import re
import sys
import threading

COMPRESSED = {".html", ".js", ".wasm", ".pack", ".json", ".css", ".svg", ".txt", ".webmanifest"}
TYPES = {".wasm": "application/wasm", ".pack": "application/octet-stream", ".js": "text/javascript",
         ".json": "application/json", ".mp3": "audio/mpeg", ".svg": "image/svg+xml", ".html": "text/html; charset=utf-8",
         ".png": "image/png", ".webmanifest": "application/manifest+json"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[A-Za-z0-9]+$")
FOR_GOOD = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"

_compressed = {}  # path -> (mtime, size, gzip bytes), for files the build did not compress
_lock = threading.Lock()


def gzipped(path, st):
    """The gzip form of `path`: the build's .gz beside it when it is as new, else made once."""
    gz = path + ".gz"
    try:
        if os.stat(gz).st_mtime >= st.st_mtime:
            with open(gz, "rb") as f:
                return f.read()
    except OSError:
        pass
    key = (st.st_mtime, st.st_size)
    with _lock:
        hit = _compressed.get(path)
        if hit and hit[0] == key:
            return hit[1]
    with open(path, "rb") as f:
        body = gzip.compress(f.read(), 9)
    with _lock:
        _compressed[path] = (key, body)
    return body


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def end_headers(self):
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def list_directory(self, path):
        self.send_error(404)
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's address
            path = index
        if not os.path.isfile(path) or path.endswith(".gz"):
            self.send_error(404)
            return None
        st = os.stat(path)
        ext = os.path.splitext(path)[1]
        gz = ext in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        tag = '"%s%s"' % (hashlib.sha1(f"{st.st_mtime_ns}:{st.st_size}".encode()).hexdigest()[:16], "-gz" if gz else "")
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_caching(path, tag)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        if gz:
            body = gzipped(path, st)
        else:
            with open(path, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if gz:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
        self.send_caching(path, tag)
        self.end_headers()
        return io.BytesIO(body)

    def send_caching(self, path, tag):
        self.send_header("Cache-Control", FOR_GOOD if HASHED.search(os.path.basename(path)) else REVALIDATE)
        self.send_header("ETag", tag)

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
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"http://{'localhost' if host in ('127.0.0.1', '::1') else host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
