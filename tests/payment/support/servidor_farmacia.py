"""The pharmacy programme's authorisation service for the tests: HTTPS (TLS 1.2 or later) with the
test authority's certificate, SOAP 1.1 RPC/encoded.

Usage: servidor_farmacia.py ROOT CERT KEY NAMESPACE
Prints its port and serves until stdin closes. Every request is checked (envelope, encoding
style, the operation in NAMESPACE, in0 typed as the operation's message, the array's declared
size, the four credential fields of in1) and written as one JSON line to ROOT/pedidos.log (with
"order": the element names of in0 and of each medicine, as sent); a
request that fails a check gets a SOAP fault naming what failed. Behaviour files in ROOT:
  recusar_solicitacao   executarSolicitacao answers "99S"
  autorizacao.txt       the authorisation number executarSolicitacao grants (else AUT-123456)
  medicamentos.txt      the medicines of the confirmation, "barcode;qt;ms;patient" a line, in
                        the order given (the reply names each by its barcode)
  mensagem_recebimento.txt  the message confirmarRecebimento answers with (else "Recebido")
Replies use multi-reference values at the root of the body, as the programme's server does.
"""
import http.server
import json
import os
import socket
import ssl
import sys
import threading
import time
import xml.etree.ElementTree as ET

root, cert, key, namespace = sys.argv[1:5]
SOAPENV = "http://schemas.xmlsoap.org/soap/envelope/"
SOAPENC = "http://schemas.xmlsoap.org/soap/encoding/"
XSI = "http://www.w3.org/2001/XMLSchema-instance"
MESSAGES = {
    "executarSolicitacao": "SolicitacaoDTO",
    "confirmarAutorizacao": "ConfirmacaoDTO",
    "confirmarRecebimento": "RecebimentoDTO",
    "executarEstorno": "EstornoDTO",
    "pesquisarAutorizacoes": "PesquisaDTO",
}


def local(tag):
    return tag.split("}", 1)[-1]


def check(body):
    """The operation, its in0 fields, medicines and credentials; raises ValueError."""
    env = ET.fromstring(body)
    if env.tag != "{%s}Envelope" % SOAPENV:
        raise ValueError("not a SOAP 1.1 envelope")
    soap_body = env.find("{%s}Body" % SOAPENV)
    if soap_body is None or soap_body.get("{%s}encodingStyle" % SOAPENV) != SOAPENC:
        raise ValueError("body without SOAP encoding")
    op = soap_body[0]
    if not op.tag.startswith("{%s}" % namespace):
        raise ValueError("operation outside the namespace: " + op.tag)
    name = local(op.tag)
    if name not in MESSAGES:
        raise ValueError("unknown operation " + name)
    in0, in1 = op.find("in0"), op.find("in1")
    if in0 is None or in1 is None:
        raise ValueError("in0 or in1 missing")
    if in0.get("{%s}type" % XSI) != "ns1:" + MESSAGES[name]:
        raise ValueError("in0 typed " + str(in0.get("{%s}type" % XSI)))
    if in1.get("{%s}type" % XSI) != "ns1:UsuarioFarmaciaDTO":
        raise ValueError("in1 typed " + str(in1.get("{%s}type" % XSI)))
    fields, meds, order = {}, [], {"in0": [local(c.tag) for c in in0], "meds": []}
    for child in in0:
        if child.tag == "arrMedicamentoDTO":
            declared = child.get("{%s}arrayType" % SOAPENC, "")
            if not declared.endswith("[%d]" % len(child)):
                raise ValueError("array declares %s for %d items" % (declared, len(child)))
            for item in child:
                meds.append({local(f.tag): f.text or "" for f in item})
                order["meds"].append([local(f.tag) for f in item])
        else:
            fields[child.tag] = child.text or ""
    user = {f.tag: f.text or "" for f in in1}
    if sorted(user) != ["senhaFarmacia", "senhaVendedor", "usuarioFarmacia", "usuarioVendedor"]:
        raise ValueError("credentials " + ",".join(sorted(user)))
    return name, fields, meds, user, order


def envelope(op, fields, meds=()):
    """A reply with its return value and medicines as multi-reference values."""
    refs = []
    items = []
    for i, m in enumerate(meds):
        ident = "m%d" % i
        items.append('<item href="#%s"/>' % ident)
        inner = "".join("<%s>%s</%s>" % (k, v, k) for k, v in m.items())
        refs.append('<multiRef id="%s" soapenc:root="0" xsi:type="ns1:MedicamentoDTO">%s</multiRef>' % (ident, inner))
    inner = "".join("<%s>%s</%s>" % (k, v, k) for k, v in fields.items())
    if meds:
        inner = '<arrMedicamentoDTO soapenc:arrayType="ns1:MedicamentoDTO[%d]">%s</arrMedicamentoDTO>' % (
            len(meds), "".join(items)) + inner
    return ('<?xml version="1.0" encoding="UTF-8"?>'
            '<soapenv:Envelope xmlns:soapenv="%s" xmlns:soapenc="%s" xmlns:xsi="%s" xmlns:ns1="%s">'
            '<soapenv:Body soapenv:encodingStyle="%s">'
            '<ns1:%sResponse><%sReturn href="#r0"/></ns1:%sResponse>'
            '<multiRef id="r0" soapenc:root="0">%s</multiRef>%s'
            '</soapenv:Body></soapenv:Envelope>' % (SOAPENV, SOAPENC, XSI, namespace, SOAPENC, op, op, op, inner,
                                                    "".join(refs))).encode("utf-8")


def fault(text):
    return ('<?xml version="1.0" encoding="UTF-8"?><soapenv:Envelope xmlns:soapenv="%s"><soapenv:Body>'
            '<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>%s</faultstring></soapenv:Fault>'
            '</soapenv:Body></soapenv:Envelope>' % (SOAPENV, text)).encode("utf-8")


def answer(name, fields, meds):
    if name == "executarSolicitacao":
        if os.path.exists(os.path.join(root, "recusar_solicitacao")):
            return envelope(name, {"inAutorizacaoSolicitacao": "99S", "descMensagemErro": "Receita vencida",
                                   "nuAutorizacao": ""})
        numero = "AUT-123456"
        path = os.path.join(root, "autorizacao.txt")
        if os.path.exists(path):
            numero = open(path, encoding="utf-8").read()
        return envelope(name, {"inAutorizacaoSolicitacao": "00S", "descMensagemErro": "Autorizado",
                               "nuAutorizacao": numero})
    if name == "confirmarAutorizacao":
        reply = []
        path = os.path.join(root, "medicamentos.txt")
        if os.path.exists(path):
            for line in open(path, encoding="utf-8").read().split("\n"):
                if line.strip():
                    code, qt, ms, pac = line.split(";")
                    reply.append({"coCodigoBarra": code, "qtAutorizada": qt, "vlPrecoSubsidiadoMS": ms,
                                  "vlPrecoSubsidiadoPaciente": pac})
        return envelope(name, {"inAutorizacaoSolicitacao": "00A", "descMensagemErro": "Confirmado",
                               "nuAutorizacao": fields.get("nuAutorizacao", ""),
                               "statusConfirmacao": "CONFIRMADA"}, reply)
    if name == "confirmarRecebimento":
        # "falhar_recebimento": the call fails; "segurar_recebimento": the answer waits, after
        # saying the request arrived, until the test takes the file away.
        if os.path.exists(os.path.join(root, "falhar_recebimento")):
            raise ServerFault("servico indisponivel")
        hold = os.path.join(root, "segurar_recebimento")
        if os.path.exists(hold):
            open(os.path.join(root, "recebimento_chegou"), "w").close()
            deadline = time.monotonic() + 60
            while os.path.exists(hold) and time.monotonic() < deadline:
                time.sleep(0.01)
        mensagem = "Recebido"
        path = os.path.join(root, "mensagem_recebimento.txt")
        if os.path.exists(path):
            mensagem = open(path, encoding="utf-8").read()
        return envelope(name, {"codigoRetorno": "00R", "mensagemRetorno": mensagem,
                               "statusRecebimento": "RECEBIDA",
                               "cupomVinculado": "CUPOM VINCULADO@VALOR SUS 45,00@sem fim"})
    if name == "executarEstorno":
        return envelope(name, {"descMensagemErro": "Estorno feito", "inSituacaoEstorno": "ESTORNADA",
                               "nuEstorno": "EST-77"})
    return envelope(name, {"codigoRetorno": "00", "mensagemRetorno": "Nenhuma", "totalTransacoes": "0"})


class ServerFault(Exception):
    pass


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        entry = {"soapaction": self.headers.get("SOAPAction"), "content_type": self.headers.get("Content-Type")}
        try:
            if not (self.headers.get("Content-Type", "").startswith("text/xml")):
                raise ValueError("content type " + str(self.headers.get("Content-Type")))
            if self.headers.get("SOAPAction") is None:
                raise ValueError("no SOAPAction")
            name, fields, meds, user, order = check(body)
            entry.update({"op": name, "in0": fields, "meds": meds, "user": user, "order": order, "ok": True})
            status, reply = 200, answer(name, fields, meds)
        except ServerFault as e:
            entry.update({"ok": False, "error": str(e)})
            status, reply = 500, fault(str(e))
        except (ValueError, ET.ParseError) as e:
            entry.update({"ok": False, "error": str(e)})
            status, reply = 500, fault("envelope invalido: " + str(e))
        with open(os.path.join(root, "pedidos.log"), "a", encoding="utf-8") as log:
            log.write(json.dumps(entry, ensure_ascii=False) + "\n")
        self.send_response(status)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)


context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.minimum_version = ssl.TLSVersion.TLSv1_2
context.load_cert_chain(cert, key)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
server.shutdown()
