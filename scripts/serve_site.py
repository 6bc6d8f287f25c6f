#!/usr/bin/env python3
"""Serves the browser build's site on this machine, compressed as a phone on a slow link needs.

    python3 scripts/serve_site.py SITE_FOLDER PORT [--bind ADDRESS]

A file with a gzipped twin beside it (index.wasm.gz, written by scripts/web.sh) goes out as
that twin with "Content-Encoding: gzip" to a browser that accepts gzip, and as it is to one
that does not; "Vary: Accept-Encoding" tells caches the two apart. Every answer says
"Cache-Control: no-cache", so the browser asks again each visit (a 304 when nothing changed)
and a new build reaches the page and its service worker at once. Only files inside the site
folder are served: a path that leads outside it, or to a folder, gets a 404.
"""
import email.utils
import http.server
import mimetypes
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


def MakeHandler(t_Site):
    site = os.path.realpath(t_Site)

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_HEAD(self):
            self.Answer(t_Body=False)

        def do_GET(self):
            self.Answer(t_Body=True)

        def log_message(self, t_Format, *t_Args):
            pass

        def Answer(self, t_Body):
            path = self.path.split("?", 1)[0].split("#", 1)[0]
            if path.endswith("/"):
                path += "index.html"
            wanted = os.path.realpath(os.path.join(site, path.lstrip("/")))
            if os.path.commonpath([site, wanted]) != site or not os.path.isfile(wanted):
                self.send_error(404)
                return
            packed = wanted + ".gz"
            gzip = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(packed)
            served = packed if gzip else wanted
            modified = int(os.path.getmtime(served))
            since = self.headers.get("If-Modified-Since")
            if since:
                try:
                    if int(email.utils.parsedate_to_datetime(since).timestamp()) >= modified:
                        self.send_response(304)
                        self.send_header("Vary", "Accept-Encoding")
                        self.end_headers()
                        return
                except (TypeError, ValueError):
                    pass
            extension = os.path.splitext(wanted)[1]
            kind = TYPES.get(extension) or mimetypes.guess_type(wanted)[0] or "application/octet-stream"
            with open(served, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", kind)
            if gzip:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if t_Body:
                self.wfile.write(body)

    return Handler


def Main():
    args = sys.argv[1:]
    bind = "127.0.0.1"
    if "--bind" in args:
        at = args.index("--bind")
        bind = args[at + 1] if at + 1 < len(args) else bind
        del args[at : at + 2]
    if len(args) != 2 or not args[1].isdigit():
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    site, port = args[0], int(args[1])
    if not os.path.isdir(site):
        print(f"serve_site: no site folder at {site}", file=sys.stderr)
        return 1
    server = http.server.ThreadingHTTPServer((bind, port), MakeHandler(site))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(Main())
