"""A local SMTP server for the e-mail tests (Debian's aiosmtpd).

Usage: smtp_server.py MODE CERT KEY OUTDIR USER PASSWORD [MECHANISMS]
MODE: "starttls" (plain connection, STARTTLS required before AUTH and mail) or "tls"
(encrypted from the first byte). MECHANISMS, a comma-separated list ("LOGIN"), are the only
authentication methods that may succeed; the others are refused with 535, as some providers do.
Prints the port it listens on, then serves until stdin closes.
Each accepted message is written to OUTDIR as N.eml, its envelope as N.env; every AUTH attempt
appends its method to OUTDIR/auth.log. A recipient "inexistente@..." is refused with 550.
"""
import asyncio
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

mode, cert, key, outdir, user, password = sys.argv[1:7]
mechanisms = sys.argv[7].split(",") if len(sys.argv) > 7 and sys.argv[7] else None
context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)


class Handler:
    count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        # A mailbox the server does not know, for the tests of a refused recipient.
        if address.startswith("inexistente@"):
            return "550 5.1.1 Caixa postal inexistente"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        base = os.path.join(outdir, str(Handler.count))
        with open(base + ".env", "w") as f:
            f.write("FROM " + envelope.mail_from + "\n")
            for r in envelope.rcpt_tos:
                f.write("RCPT " + r + "\n")
            # The implicit-TLS listener speaks nothing but TLS.
            f.write("TLS " + ("yes" if session.ssl or mode == "tls" else "no") + "\n")
            f.write("AUTH " + ("yes" if session.authenticated else "no") + "\n")
        with open(base + ".eml.part", "wb") as f:
            f.write(envelope.original_content)
        os.rename(base + ".eml.part", base + ".eml")
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    with open(os.path.join(outdir, "auth.log"), "a") as f:
        f.write(mechanism + "\n")
    ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user \
        and auth_data.password.decode() == password \
        and (mechanisms is None or mechanism in mechanisms)
    # Not "handled": the server itself answers, 235 or 535, as a real one does.
    return AuthResult(success=ok, handled=False)


s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()
kwargs = dict(hostname="127.0.0.1", port=port, authenticator=authenticator, auth_required=bool(user))
if mode == "tls":
    kwargs.update(ssl_context=context, auth_require_tls=False)
else:
    kwargs.update(tls_context=context, require_starttls=True, auth_require_tls=True)
controller = Controller(Handler(), **kwargs)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
