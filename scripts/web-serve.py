#!/usr/bin/env python3
"""A small static file server for the web build.

Serves one folder with the types browsers insist on (application/wasm for the game's
code), sends the brotli or gzip copy beside a file (web-pack.py writes them) when the
browser accepts it, lets browsers keep the files named after their contents for good and
makes them ask again for the page, and prints the address to open. Binds to 127.0.0.1 unless --host names another address; with --host 0.0.0.0 it also
prints this machine's network addresses, for opening the game on a phone on the same
network.
"""
import argparse
import functools
import http.server
import os
import re
import socket
import sys

# The copies beside a file, in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


def choose_encoding(accept_encoding, available):
    """brotli, else gzip, whichever is in `available` and Accept-Encoding allows (q=0
    refuses, * stands for any not named); None for the file as it is."""
    quality = {}
    for part in (accept_encoding or "").split(","):
        name, *params = part.strip().lower().split(";")
        if not name:
            continue
        q = 1.0
        for param in params:
            param = param.strip()
            if param.startswith("q="):
                try:
                    q = float(param[2:])
                except ValueError:
                    q = 0.0
        quality[name] = q
    for encoding, _ in ENCODINGS:
        if encoding in available and quality.get(encoding, quality.get("*", 0.0)) > 0:
            return encoding
    return None


def cache_control(path):
    """For good for a file named after its contents' hash; the page is asked for each time."""
    return "public, max-age=31536000, immutable" if HASHED.search(path) else "no-cache"


class GameRequestHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        available = [e for e, suffix in ENCODINGS if os.path.isfile(path + suffix)]
        encoding = choose_encoding(self.headers.get("Accept-Encoding"), available)
        body = path + dict(ENCODINGS)[encoding] if encoding else path
        try:
            f = open(body, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Cache-Control", cache_control(path))
        if available:
            self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def network_addresses():
    """This machine's IPv4 addresses other than loopback, best effort."""
    found = set()
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", required=True, help="the folder to serve")
    parser.add_argument("--host", default="127.0.0.1", help="address to bind (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8080, help="port (0 picks a free one)")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    args = parser.parse_args()

    handler = functools.partial(GameRequestHandler, directory=os.path.abspath(args.dir))
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as error:
        print("web-serve: cannot listen on %s:%d: %s" % (args.host, args.port, error), file=sys.stderr)
        return 1
    server.verbose = args.verbose
    port = server.server_address[1]
    shown = "127.0.0.1" if args.host in ("0.0.0.0", "") else args.host
    print("web-serve: serving %s on http://%s:%d/" % (args.dir, shown, port), flush=True)
    if args.host in ("0.0.0.0", ""):
        for address in network_addresses():
            print("web-serve: on a phone on the same network: http://%s:%d/" % (address, port), flush=True)
    print("web-serve: Ctrl-C stops it", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
