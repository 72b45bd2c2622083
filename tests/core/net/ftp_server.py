"""A local FTP server for the transfer tests (Debian's pyftpdlib).

Usage: ftp_server.py ROOT USER PASSWORD [CERT KEY]
Prints the port it listens on (127.0.0.1), then serves ROOT until stdin closes.

With CERT and KEY it speaks TLS from the first byte ("ftps://", implicit TLS): pyftpdlib's TLS
handler answers AUTH TLS on a plain connection (explicit TLS); here the handshake starts as soon
as the client connects, before the greeting, and the data channel must be protected too
(PBSZ 0, PROT P). A removal of a file whose name starts with "recusar" is then refused, as a
server without the right would refuse it.
"""
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, user, password = sys.argv[1:4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
handler = FTPHandler

if len(sys.argv) > 5:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class ImplicitTlsData(TLS_DTPHandler):
        # The client starts the data connection's handshake as soon as it connects, before it
        # sends the transfer command; the plain handler reads any early bytes as a disconnection.
        def readable(self):
            return self._ssl_accepting or super().readable()

    class ImplicitTls(TLS_FTPHandler):
        dtp_handler = ImplicitTlsData
        tls_control_required = True
        tls_data_required = True

        def handle(self):
            self.secure_connection(self.ssl_context)
            super().handle()

        def ftp_DELE(self, path):
            if path.rsplit("/", 1)[-1].startswith("recusar"):
                self.respond("550 Permission denied.")
                return
            return super().ftp_DELE(path)

    ImplicitTls.certfile, ImplicitTls.keyfile = sys.argv[4:6]
    # The client resumes the control connection's TLS session on each data connection; a context
    # without a session id refuses that and resets the data connection.
    ImplicitTls.get_ssl_context().set_session_id(b"zefra-ftps")
    handler = ImplicitTls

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
