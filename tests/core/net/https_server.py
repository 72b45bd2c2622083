"""A local HTTPS server for the CEP and download tests (Python's http.server with ssl).

Usage: https_server.py ROOT CERT KEY
Serves the files of ROOT; "/cep?key=K&val=V" answers the file "cep/V.xml" of ROOT (404 when
missing) and records the query in ROOT/cep/last.txt (and, one a line, every query in
ROOT/cep/consultas.txt). Prints its port, serves until stdin closes.
Hostile answers for the download tests:
  /redir/N/PATH   redirects N times, then serves PATH
  /semdestino     a redirect page without a place to go
  /gotejar        announces 60 bytes and sends one every half second
  /semfim         announces no length and sends 64 MB, as fast as the client takes them
  /devagar        announces no length and sends 600 bytes a second, for two minutes
"""
import http.server
import os
import socket
import ssl
import sys
import threading
import time
import urllib.parse

root, cert, key = sys.argv[1:4]


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def log_message(self, *args):
        pass

    def hostile(self, body):
        """Answers the hostile paths; False for any other path."""
        path = urllib.parse.urlparse(self.path).path
        if path.startswith("/redir/"):
            _, _, n, rest = path.split("/", 3)
            n = int(n)
            target = "/" + rest if n <= 0 else "/redir/%d/%s" % (n - 1, rest)
            if n <= 0:
                self.path = target
                return False
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return True
        if path == "/semdestino":
            page = b"<html><body>Moved</body></html>"
            self.send_response(302)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            if body:
                self.wfile.write(page)
            return True
        if path == "/gotejar":
            self.send_response(200)
            self.send_header("Content-Length", "60")
            self.end_headers()
            if body:
                try:
                    for _ in range(60):
                        self.wfile.write(b"x")
                        self.wfile.flush()
                        time.sleep(0.5)
                except OSError:
                    pass
            return True
        if path in ("/semfim", "/devagar"):
            # No length announced: the body ends when the connection closes.
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.end_headers()
            if body:
                try:
                    if path == "/semfim":
                        bloco = b"x" * 65536
                        for _ in range(1024):
                            self.wfile.write(bloco)
                    else:
                        for _ in range(1200):
                            self.wfile.write(b"y" * 60)
                            self.wfile.flush()
                            time.sleep(0.1)
                except OSError:
                    pass
            self.close_connection = True
            return True
        return False

    def do_HEAD(self):
        if not self.hostile(False):
            super().do_HEAD()

    def do_GET(self):
        if self.hostile(True):
            return
        url = urllib.parse.urlparse(self.path)
        if url.path == "/cep":
            q = urllib.parse.parse_qs(url.query)
            os.makedirs(os.path.join(root, "cep"), exist_ok=True)
            with open(os.path.join(root, "cep", "last.txt"), "w") as f:
                f.write(url.query)
            with open(os.path.join(root, "cep", "consultas.txt"), "a") as f:
                f.write(url.query + "\n")
            name = os.path.join(root, "cep", q.get("val", [""])[0] + ".xml")
            if not os.path.isfile(name):
                self.send_error(404)
                return
            data = open(name, "rb").read()
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            return
        super().do_GET()


context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(port, flush=True)
sys.stdin.read()
server.shutdown()
