#!/usr/bin/env python3
"""Stand-in for the municipal NFS-e web services of the engine's tests: HTTPS with client
certificate authentication, SOAP 1.1 and 1.2, canned replies per path (plain, escaped or CDATA
bodies, faults), each request kept in a folder for the test to check.

One process serves a whole test program: the case that holds it writes its routes and the folder
of its requests to the control file (replaced whole, by a rename), which every request reads, so
each case meets a server that knows only its own routes and numbers its own requests from 1."""
import argparse
import email.parser
import email.policy
import html
import http.server
import json
import os
import re
import ssl
import sys
import threading
import xml.etree.ElementTree as ElementTree

SOAP11 = "http://schemas.xmlsoap.org/soap/envelope/"
SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
trava = threading.Lock()
# The requests received per lending of the server, so that each case's are numbered from 1.
contadores = {}


def controle(arquivo):
    """The routes and the requests folder of the case that holds the server."""
    with open(arquivo, encoding="utf-8") as f:
        dados = json.load(f)
    return dados.get("roteiro", {}), dados.get("pasta"), dados.get("vez")


def envelope(versao, corpo):
    if versao == "1.2":
        return '<soap12:Envelope xmlns:soap12="%s"><soap12:Body>%s</soap12:Body></soap12:Envelope>' % (SOAP12, corpo)
    return '<soap:Envelope xmlns:soap="%s"><soap:Body>%s</soap:Body></soap:Envelope>' % (SOAP11, corpo)


def falha(versao, texto):
    if versao == "1.2":
        return envelope("1.2", '<soap12:Fault><soap12:Code><soap12:Value>soap12:Receiver</soap12:Value>'
                               '</soap12:Code><soap12:Reason><soap12:Text xml:lang="pt">%s</soap12:Text>'
                               '</soap12:Reason></soap12:Fault>' % html.escape(texto))
    return envelope("1.1", '<soap:Fault><faultcode>soap:Server</faultcode><faultstring>%s</faultstring>'
                           '</soap:Fault>' % html.escape(texto))


def formulario(tipo, corpo):
    """The fields of a multipart form, and its file part (name, content type, text)."""
    if not tipo.startswith("multipart/form-data"):
        return {}, None
    mensagem = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        ("Content-Type: %s\r\n\r\n" % tipo).encode("latin-1") + corpo)
    campos, arquivo = {}, None
    for parte in mensagem.iter_parts():
        nome = parte.get_param("name", header="content-disposition")
        if parte.get_filename() is not None:
            # An uploaded XML is read in the encoding its declaration names, as the provider does.
            dados = parte.get_payload(decode=True)
            declarada = re.match(rb"\s*<\?xml[^>]*encoding=['\"]([A-Za-z0-9._-]+)['\"]", dados)
            codificacao = declarada.group(1).decode("ascii") if declarada else "utf-8"
            arquivo = {"campo": nome, "nome": parte.get_filename(), "tipo": parte.get_content_type(),
                       "conteudo": dados.decode(codificacao, errors="replace")}
        else:
            campos[nome] = parte.get_payload(decode=True).decode("utf-8")
    return campos, arquivo


class Tratador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def responder(self, status, corpo, tipo):
        dados = corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    @staticmethod
    def login_aceito(corpo, esperado):
        """A provider that knows the company by the login and password of the envelope's header
        (any prefix), compared after the XML is read, so an escaped value counts as its text."""
        try:
            raiz = ElementTree.fromstring(corpo)
        except ElementTree.ParseError:
            return False
        valores = {}
        for no in raiz.iter():
            nome = no.tag.rsplit("}", 1)[-1]
            if nome in ("Login", "Senha") and nome not in valores:
                valores[nome] = no.text or ""
        return valores.get("Login") == esperado[0] and valores.get("Senha") == esperado[1]

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length", "0"))
        bruto = self.rfile.read(tamanho)
        campos, arquivo = formulario(self.headers.get("Content-Type", ""), bruto)
        # A form's file part is in the encoding its own declaration names: the body as a whole is
        # kept as text only for what is recorded of it.
        # A plain body is read in the charset its content type declares, as a provider reads it.
        declarado = re.search(r'charset="?([A-Za-z0-9._-]+)', self.headers.get("Content-Type", ""))
        corpo = bruto.decode(declarado.group(1) if declarado and arquivo is None else "utf-8",
                             errors="strict" if arquivo is None else "replace")
        with trava:
            roteiro, pasta, vez = controle(self.server.controle)
            if pasta is None:
                return self.responder(503, "servidor livre", "text/plain")
            contadores[vez] = contadores.get(vez, 0) + 1
            n = contadores[vez]
        base = os.path.join(pasta, "%04d" % n)
        with open(base + ".xml", "w", encoding="utf-8") as f:
            f.write(corpo)
        with open(base + ".json", "w", encoding="utf-8") as f:
            json.dump({"caminho": self.path, "soapaction": self.headers.get("SOAPAction", ""),
                       "tipo": self.headers.get("Content-Type", ""), "campos": campos, "arquivo": arquivo}, f)
        rota = roteiro.get(self.path)
        if rota is None:
            return self.responder(404, "nao encontrado", "text/plain")
        versao = rota.get("soap", "1.1")
        tipo = ("application/soap+xml; charset=utf-8" if versao == "1.2" else "text/xml; charset=utf-8")
        modo = rota.get("modo", "xml")
        if modo == "falha":
            return self.responder(500, falha(versao, rota["corpo"]), tipo)
        if "login" in rota and not self.login_aceito(corpo, rota["login"]):
            return self.responder(500, falha(versao, "Login ou senha invalidos"), tipo)
        if "formulario" in rota and [campos.get(n) for n in ("login", "senha", "cidade")] != rota["formulario"]:
            return self.responder(403, "Login ou senha invalidos", "text/plain")
        if modo == "bruto":
            return self.responder(200, rota["corpo"], "text/xml; charset=utf-8")
        if modo == "http500":
            return self.responder(500, rota["corpo"], "text/plain")
        resultado = rota.get("resultado", "Resultado")
        if modo == "escapado":
            interno = "<%s>%s</%s>" % (resultado, html.escape(rota["corpo"], quote=False), resultado)
        elif modo == "cdata":
            interno = "<%s><![CDATA[%s]]></%s>" % (resultado, rota["corpo"], resultado)
        else:
            interno = "<%s>%s</%s>" % (resultado, rota["corpo"], resultado)
        resposta = '<%sResponse xmlns="http://tempuri.org/">%s</%sResponse>' % (resultado, interno, resultado)
        self.responder(200, envelope(versao, resposta), tipo)


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--cert")
    a.add_argument("--key")
    a.add_argument("--ca")
    # A provider reached over plain HTTP (a city's service on the shop's own network).
    a.add_argument("--sem-tls", action="store_true")
    a.add_argument("--controle", required=True)
    args = a.parse_args()
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Tratador)
    servidor.controle = args.controle
    if not args.sem_tls:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.minimum_version = ssl.TLSVersion.TLSv1_2
        ctx.load_cert_chain(args.cert, args.key)
        ctx.load_verify_locations(args.ca)
        ctx.verify_mode = ssl.CERT_REQUIRED
        servidor.socket = ctx.wrap_socket(servidor.socket, server_side=True)
    # The server lives as long as the test program: its standard input closes when the program
    # ends, even when it ends by a crash or a kill.
    threading.Thread(target=lambda: (sys.stdin.buffer.read(), os._exit(0)), daemon=True).start()
    print("PORTA %d" % servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
