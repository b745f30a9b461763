#!/usr/bin/env python3
"""A small static file server for the web build.

Serves one folder with the types browsers insist on (application/wasm for the game's
code), tells them not to keep stale copies between builds, and prints the address to
open. Binds to 127.0.0.1 unless --host names another address; with --host 0.0.0.0 it also
prints this machine's network addresses, for opening the game on a phone on the same
network.
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class GameRequestHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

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
