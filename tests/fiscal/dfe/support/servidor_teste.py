#!/usr/bin/env python3
"""HTTPS peer of the fiscal layer's tests: SOAP echo, redirects, slow replies and the IBGE
localities service, with optional client-certificate authentication."""
import argparse
import gzip
import http.server
import json
import ssl
import sys
import threading
import time

ESTADOS = [
    (11, "RO", "Rondônia", "N", "Norte"), (12, "AC", "Acre", "N", "Norte"), (13, "AM", "Amazonas", "N", "Norte"),
    (14, "RR", "Roraima", "N", "Norte"), (15, "PA", "Pará", "N", "Norte"), (16, "AP", "Amapá", "N", "Norte"),
    (17, "TO", "Tocantins", "N", "Norte"), (21, "MA", "Maranhão", "NE", "Nordeste"),
    (22, "PI", "Piauí", "NE", "Nordeste"), (23, "CE", "Ceará", "NE", "Nordeste"),
    (24, "RN", "Rio Grande do Norte", "NE", "Nordeste"), (25, "PB", "Paraíba", "NE", "Nordeste"),
    (26, "PE", "Pernambuco", "NE", "Nordeste"), (27, "AL", "Alagoas", "NE", "Nordeste"),
    (28, "SE", "Sergipe", "NE", "Nordeste"), (29, "BA", "Bahia", "NE", "Nordeste"),
    (31, "MG", "Minas Gerais", "SE", "Sudeste"), (32, "ES", "Espírito Santo", "SE", "Sudeste"),
    (33, "RJ", "Rio de Janeiro", "SE", "Sudeste"), (35, "SP", "São Paulo", "SE", "Sudeste"),
    (41, "PR", "Paraná", "S", "Sul"), (42, "SC", "Santa Catarina", "S", "Sul"),
    (43, "RS", "Rio Grande do Sul", "S", "Sul"), (50, "MS", "Mato Grosso do Sul", "CO", "Centro-Oeste"),
    (51, "MT", "Mato Grosso", "CO", "Centro-Oeste"), (52, "GO", "Goiás", "CO", "Centro-Oeste"),
    (53, "DF", "Distrito Federal", "CO", "Centro-Oeste"),
]
MUNICIPIOS = {
    35: [(3550308, "São Paulo"), (3509502, "Campinas"), (3548500, "Santos"), (3548708, "São Bernardo do Campo"),
         (3547809, "Santo André")],
    33: [(3304557, "Rio de Janeiro"), (3303302, "Niterói")],
}
contagem = {}
trava = threading.Lock()


def uf_json(codigo):
    e = next(x for x in ESTADOS if x[0] == codigo)
    return {"id": e[0], "sigla": e[1], "nome": e[2], "regiao": {"id": 1, "sigla": e[3], "nome": e[4]}}


def municipio_json(codigo_uf, codigo, nome):
    uf = uf_json(codigo_uf)
    if codigo_uf == 33:  # newer records: no micro-region, the state under the immediate region
        return {"id": codigo, "nome": nome, "microrregiao": None,
                "regiao-imediata": {"regiao-intermediaria": {"UF": uf}}}
    return {"id": codigo, "nome": nome, "microrregiao": {"mesorregiao": {"UF": uf}}}


class Tratador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def responder(self, status, corpo, tipo="text/plain; charset=utf-8", extras=None):
        if isinstance(corpo, str):
            corpo = corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        for k, v in (extras or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(corpo)

    def contar(self):
        with trava:
            contagem[self.path] = contagem.get(self.path, 0) + 1

    def do_GET(self):
        self.contar()
        p = self.path
        if p == "/protocolo":
            alpn = self.connection.selected_alpn_protocol() if hasattr(self.connection, "selected_alpn_protocol") else None
            return self.responder(200, "%s %s" % (self.request_version, alpn or "-"))
        if p == "/contagem":
            return self.responder(200, json.dumps(contagem), "application/json")
        if p == "/status/404":
            return self.responder(404, "nao encontrado")
        if p == "/redir-mesmo":
            return self.responder(302, "", extras={"Location": "/destino"})
        if p == "/redir-outro":
            return self.responder(302, "", extras={"Location": "https://outro.invalid/destino"})
        if p == "/destino":
            return self.responder(200, "redirecionado")
        if p == "/lento":
            time.sleep(4)
            return self.responder(200, "tarde demais")
        if p == "/pfx" and self.server.pfx:
            with open(self.server.pfx, "rb") as f:
                return self.responder(200, f.read(), "application/x-pkcs12")
        if p in ("/ibpt.csv", "/ibpt-1252.csv"):
            # The approximate-tax table as IBPT publishes it, in UTF-8 or in the older code page.
            utf8 = p == "/ibpt.csv"
            texto = ("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
                     "vigenciainicio;vigenciafim;chave;versao;fonte\r\n"
                     "30049099;;0;MEDICAMENTOS PARA USO HUMANO;13,45;15,30;18,00;0;01/01/2026;30/06/2026;"
                     "A1B2C3;26.1.A;IBPT\r\n"
                     "30021590;01;0;SOROS E VACINAS ANTÍGENOS;1,50;2,50;12,00;0;01/01/2026;30/06/2026;"
                     "A1B2C3;26.1.A;IBPT\r\n")
            tipo = "text/csv; charset=utf-8" if utf8 else "text/csv; charset=windows-1252"
            return self.responder(200, texto.encode("utf-8" if utf8 else "cp1252"), tipo)
        if p == "/api/v1/localidades/estados/":
            return self.responder(200, json.dumps([uf_json(e[0]) for e in ESTADOS]), "application/json")
        if p.startswith("/api/v1/localidades/estados/") and p.endswith("/municipios"):
            uf = int(p.split("/")[5])
            dados = json.dumps([municipio_json(uf, c, n) for c, n in MUNICIPIOS.get(uf, [])]).encode()
            # The service may answer compressed without saying so.
            return self.responder(200, gzip.compress(dados) if uf == 35 else dados, "application/json; charset=utf-8")
        if p == "/api/v1/localidades/municipios":
            todos = [municipio_json(uf, c, n) for uf, lista in MUNICIPIOS.items() for c, n in lista]
            return self.responder(200, json.dumps(todos), "application/json; charset=utf-8")
        return self.responder(404, "nao encontrado")

    def do_POST(self):
        self.contar()
        tamanho = int(self.headers.get("Content-Length", "0"))
        corpo = self.rfile.read(tamanho).decode("utf-8")
        if self.path == "/lento":
            time.sleep(4)
        if self.path == "/erro500":
            return self.responder(500, "<erro>falhou</erro>", "application/soap+xml")
        cliente = ""
        cert = self.connection.getpeercert() if hasattr(self.connection, "getpeercert") else None
        if cert:
            for rdn in cert.get("subject", ()):
                for k, v in rdn:
                    if k == "commonName":
                        cliente = v
        acao = self.headers.get("SOAPAction", "")
        resposta = ("<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                    "<retorno><cliente>%s</cliente><acao>%s</acao><tipo>%s</tipo><tamanho>%d</tamanho>"
                    "<inicio>%s</inicio></retorno></soap12:Body></soap12:Envelope>"
                    % (cliente, acao.replace('"', "'"), self.headers.get("Content-Type", ""), len(corpo),
                       corpo[:38].replace("<", "[").replace(">", "]")))
        self.responder(200, resposta, "application/soap+xml; charset=utf-8")


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--cert")
    a.add_argument("--key")
    a.add_argument("--ca")
    a.add_argument("--pfx")
    a.add_argument("--http", action="store_true")
    # Offers HTTP/2 too, as the authorities' servers do: a client that does not pin HTTP/1.1 is
    # then taken to HTTP/2, which this server does not speak.
    a.add_argument("--alpn-h2", action="store_true")
    args = a.parse_args()
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Tratador)
    servidor.pfx = args.pfx
    if not args.http:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.minimum_version = ssl.TLSVersion.TLSv1_2
        ctx.load_cert_chain(args.cert, args.key)
        if args.alpn_h2:
            ctx.set_alpn_protocols(["h2", "http/1.1"])
        if args.ca:
            ctx.load_verify_locations(args.ca)
            ctx.verify_mode = ssl.CERT_REQUIRED
        servidor.socket = ctx.wrap_socket(servidor.socket, server_side=True)
    print("PORTA %d" % servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
