#!/usr/bin/env python3
"""Lays out the web build's page for serving.

Copies the program's files (velmora.js, .wasm, .data from emcc) into the site named after
their contents (velmora.<hash>.js ...), so a browser may keep them for good and a new build
is a new name; writes the page (web/index.html) with those names in its file table; and
writes a brotli (.br) and a gzip (.gz) copy next to every file, which the servers send to
browsers that accept them. Files of earlier builds are removed.

    web-pack.py --built DIR --page web/index.html --site DIR
"""
import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

PROGRAM_FILES = ("velmora.js", "velmora.wasm", "velmora.data")
# The page's file table: one line the page reads its file names and sizes from.
TABLE = re.compile(r'(<script id="files" type="application/json">)(.*?)(</script>)')


def hashed_name(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    stem, ext = os.path.splitext(os.path.basename(path))
    return "%s.%s%s" % (stem, digest.hexdigest()[:12], ext)


def compress(path):
    """Writes path.br and path.gz (best compression, no name or time stored)."""
    subprocess.run(["brotli", "--best", "--force", "--keep", "--output=" + path + ".br", path],
                   check=True)
    with open(path + ".gz", "wb") as out:
        subprocess.run(["gzip", "--best", "--no-name", "--stdout", path], stdout=out, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--built", required=True, help="folder with emcc's velmora.js/.wasm/.data")
    parser.add_argument("--page", required=True, help="the page to fill in (web/index.html)")
    parser.add_argument("--site", required=True, help="the folder to serve")
    args = parser.parse_args()

    for tool in ("brotli", "gzip"):
        if not shutil.which(tool):
            print("web-pack: %s is not installed (scripts/bootstrap installs it)" % tool,
                  file=sys.stderr)
            return 1
    os.makedirs(args.site, exist_ok=True)

    table = {}
    for name in PROGRAM_FILES:
        source = os.path.join(args.built, name)
        served = hashed_name(source)
        target = os.path.join(args.site, served)
        if not os.path.exists(target + ".br"):
            shutil.copyfile(source, target)
            compress(target)
        table[name] = {"name": served, "bytes": os.path.getsize(source)}

    with open(args.page, encoding="utf-8") as f:
        page = f.read()
    if not TABLE.search(page):
        print("web-pack: %s has no file table (<script id=\"files\" ...>)" % args.page,
              file=sys.stderr)
        return 1
    page = TABLE.sub(lambda m: m.group(1) + json.dumps(table, sort_keys=True) + m.group(3), page)
    # The early download of the script in the page's head.
    page = page.replace('href="velmora.js"', 'href="%s"' % table["velmora.js"]["name"])
    index = os.path.join(args.site, "index.html")
    with open(index, "w", encoding="utf-8") as f:
        f.write(page)
    compress(index)

    # What an earlier build left (other hashes, or emcc's own names) goes.
    keep = {entry["name"] for entry in table.values()}
    served = {name + suffix for name in keep | {"index.html"} for suffix in ("", ".br", ".gz")}
    for name in os.listdir(args.site):
        if name.startswith("velmora.") and name not in served:
            os.remove(os.path.join(args.site, name))
    print("web-pack: %s" % ", ".join(sorted(keep)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
