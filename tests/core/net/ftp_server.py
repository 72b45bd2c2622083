"""A local FTP server for the transfer tests (Debian's pyftpdlib).

Usage: ftp_server.py ROOT USER PASSWORD [CERT KEY]
Prints the port it listens on (127.0.0.1), then serves ROOT until stdin closes. Given a
certificate and its key it speaks FTPS with TLS from the first byte (what an "ftps://" address
asks for): pyftpdlib itself only knows AUTH TLS on a clear connection, so the handler below
starts the handshake as the client connects and greets once it is done; the data connections
are protected as the client asks (PBSZ 0, PROT P). There a removal of a file whose name starts
with "recusar" is refused, as a server without the right would refuse it.
On the plain server the user "lento" (same password) has the same folder, but the server takes
what that user sends at 600 bytes a second, as a congested or hostile server would.
"""
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

root, user, password = sys.argv[1:4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
authorizer.add_user("lento", password, root, perm="elradfmwMT")


class SlowReceiving(ThrottledDTPHandler):
    read_limit = 600


class PlainHandler(FTPHandler):
    def on_login(self, username):
        if username == "lento":
            self.dtp_handler = SlowReceiving


handler = PlainHandler
if len(sys.argv) > 5:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class ImplicitTlsData(TLS_DTPHandler):
        # The client opens TLS on a data connection as soon as it connects, before it sends the
        # transfer command; pyftpdlib would take those early bytes for a dropped connection.
        def readable(self):
            if not self.receive and not self._initialized and (self._ssl_accepting or self._ssl_established):
                return self._ssl_accepting or self._ssl_want_read
            return super().readable()

    class ImplicitTlsHandler(TLS_FTPHandler):
        dtp_handler = ImplicitTlsData

        def handle(self):
            self.secure_connection(self.ssl_context)

        def handle_ssl_established(self):
            TLS_FTPHandler.handle(self)

        def ftp_DELE(self, path):
            if path.rsplit("/", 1)[-1].startswith("recusar"):
                self.respond("550 Permission denied.")
                return
            return super().ftp_DELE(path)

    handler = ImplicitTlsHandler
    handler.certfile = sys.argv[4]
    handler.keyfile = sys.argv[5]
handler.authorizer = authorizer
s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()
server = FTPServer(("127.0.0.1", port), handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(port, flush=True)
sys.stdin.read()
server.close_all()
