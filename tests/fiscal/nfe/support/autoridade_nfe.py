#!/usr/bin/env python3
"""Stand-in for the tax authority's NF-e and NFC-e web services in the tests.

HTTPS on 127.0.0.1 that asks for a client certificate of the test CA. A request is told apart by
the root element of the SOAP body's message (consStatServ, enviNFe, consReciNFe, consSitNFe,
inutNFe, envEvento, ConsCad, admCscNFCe, distDFeInt); the path only ends up in the log. Every
request is checked as the authority does: xmllint against the shipped schema of its root and
version, and xmlsec1 --verify on every signed element (each NFe of a batch, each evento, the
inutNFe). A request that fails either check is answered 225 (schema) or 297 (signature) and noted.

The authority keeps what it authorised (notes, events, voided ranges, receipts) for the life of
the process, so a protocol query or a distribution finds what an earlier call sent. A note sent
again under its key is a duplicate (204). A denied note (110, 205, 301, 302) is kept as well: a
query by its key answers the denial, and the note sent again is told it is denied (205).

Behaviour on demand: the file roteiro.json in the work folder (reread on every request) maps a
root element to options:
  "atraso": seconds to wait before answering (a late reply);
  "perder": true - the request is processed, then the connection is dropped (a lost reply);
  "http500": true - an HTTP 500 with a SOAP fault;
  "rejeitar": a status for the protocol of every note or event (e.g. 539), or for the answer
              of a status query;
  "rejeitar_nNF": {"<note number>": status} - the same for single notes of a batch;
  "registrar": the status every event is registered with in place of 135 (155: a cancellation
              registered after its deadline); the event is held and distributed as a 135 is;
  "motivo": the reason text of a rejected note's protocol, in place of the table's;
  "motivo_autorizado": the same for an authorised note's protocol;
  "duplicidade_chave": true - a note under another key than one held for the same issuer, model,
              series and number is refused 539, its reason naming the key held ("[chNFe:...]"), as
              the authority does (off by default: cases that start their numbering again reuse
              numbers within one stand-in);
  "recibo_sempre": true - for enviNFe, an immediate send is answered as a batch taken for later
              (103 and a receipt), as an authority may;
  "processamentos": how many "105 in process" answers a receipt gets before its "104";
  "sequencia": [status, ...] - for consStatServ, the status of each request in turn, the last one
               repeated after;
  "relogio_minutos": for consStatServ, minutes the authority's clock runs ahead (negative: behind)
              in the reception time it answers;
  "trocar": [[text, replacement], ...] - replaced in the answer's XML (an answer that is not
            what the authority should send).

Adding a service: give its root element a function in RESPOSTAS that returns the answer's XML
(and the SOAP result element it travels in), and its schema in ESQUEMAS: a file name (relative to
--esquemas, "{v}" standing for the message's version), or a function of the request that gives the
(part, schema file) pairs to check, for a message checked in parts. A message whose body element
holds Base64 text instead of XML is unzipped first (gzip).

Every request is logged as one JSON line in requisicoes.jsonl: root, path, SOAP action,
schema verdict, signature verdict and their messages; the request body is kept in NNNN.xml.
"""
import argparse
import base64
import datetime
import gzip
import http.server
import json
import os
import re
import ssl
import subprocess
import sys
import tempfile
import threading
import time

NS = "http://www.portalfiscal.inf.br/nfe"
trava = threading.Lock()
estado = {
    "seq": 0,            # protocol and receipt numbers
    "notas": {},         # key -> {"nfe": signed NFe text, "prot": protNFe text, "cStat": int}
    "eventos": {},       # (key, type, seq) -> procEventoNFe text
    "cancelamentos": {}, # key -> retEvento infEvento of the cancellation
    "recibos": {},       # nRec -> {"protocolos": [...], "consultas": int}
    "inutilizados": {},  # range id -> True
    "nsu": 2147483640,   # NSU counter: past 32 bits on purpose
    "distribuidos": [],  # (NSU, schema, content)
    "requisicoes": 0,
    "sequencias": {},    # status sequence (its JSON text) -> requests answered from it
}

# The protocol codes of a denied note.
DENEGACOES = (110, 205, 301, 302)

MOTIVOS = {
    100: "Autorizado o uso da NF-e",
    101: "Cancelamento de NF-e homologado",
    102: "Inutilizacao de numero homologado",
    103: "Lote recebido com sucesso",
    104: "Lote processado",
    105: "Lote em processamento",
    107: "Servico em Operacao",
    108: "Servico Paralisado Momentaneamente (curto prazo)",
    109: "Servico Paralisado sem Previsao",
    110: "Uso Denegado",
    111: "Consulta cadastro com uma ocorrencia",
    113: "Servico SVC em operacao. Desativacao prevista para a UF em dd/mm/aa, as hh:mm horas",
    114: "SVC-AN desabilitado pela SEFAZ de Origem",
    128: "Lote de Evento Processado",
    135: "Evento registrado e vinculado a NF-e",
    155: "Cancelamento homologado fora de prazo",
    137: "Nenhum documento localizado",
    138: "Documento(s) localizado(s)",
    150: "Consulta CSC realizada com sucesso",
    151: "Novo CSC gerado com sucesso",
    152: "CSC revogado com sucesso",
    204: "Rejeicao: Duplicidade de NF-e",
    217: "Rejeicao: NF-e nao consta na base de dados da SEFAZ",
    225: "Rejeicao: Falha no Schema XML",
    297: "Rejeicao: Assinatura difere do calculado",
    205: "NF-e esta denegada na base de dados da SEFAZ",
    301: "Uso Denegado: Irregularidade fiscal do emitente",
    302: "Uso Denegado: Irregularidade fiscal do destinatario",
    539: "Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso",
    563: "Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao",
    573: "Rejeicao: Duplicidade de Evento",
}


def agora(minutos=0):
    momento = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=-3))) + datetime.timedelta(minutes=minutos)
    return momento.replace(microsecond=0).isoformat()


def proximo():
    estado["seq"] += 1
    return "135%012d" % estado["seq"]


def campo(texto, tag):
    m = re.search(r"<(?:\w+:)?%s(?:\s[^>]*)?>(.*?)</(?:\w+:)?%s>" % (tag, tag), texto, re.S)
    return m.group(1) if m else ""


def atributo(texto, elemento, nome):
    m = re.search(r"<(?:\w+:)?%s\b[^>]*\s%s=\"([^\"]*)\"" % (elemento, nome), texto)
    return m.group(1) if m else ""


def elementos(texto, tag):
    """Every `tag` element of the text, whole, as it stands."""
    return re.findall(r"<%s[\s>].*?</%s>" % (tag, tag), texto, re.S)


class Verificador:
    def __init__(self, pasta_esquemas, ca):
        self.esquemas = pasta_esquemas
        self.ca = ca

    def esquema(self, xml, arquivo):
        caminho = os.path.join(self.esquemas, arquivo)
        if not os.path.exists(caminho):
            return True, "sem esquema: " + arquivo
        with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8") as f:
            f.write(xml)
        try:
            r = subprocess.run(["xmllint", "--noout", "--nonet", "--schema", caminho, f.name],
                               capture_output=True, text=True)
            return r.returncode == 0, (r.stderr or r.stdout).strip()
        finally:
            os.unlink(f.name)

    def assinatura(self, xml, elemento_id):
        with tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False, encoding="utf-8") as f:
            f.write(xml)
        try:
            r = subprocess.run(["xmlsec1", "--verify", "--enabled-reference-uris", "same-doc",
                                "--id-attr:Id", elemento_id, "--trusted-pem", self.ca, f.name],
                               capture_output=True, text=True)
            return r.returncode == 0, (r.stderr or r.stdout).strip()
        finally:
            os.unlink(f.name)


ESQUEMAS = {
    "consStatServ": "consStatServ_v{v}.xsd",
    "enviNFe": "enviNFe_v{v}.xsd",
    "consReciNFe": "consReciNFe_v{v}.xsd",
    "consSitNFe": "consSitNFe_v{v}.xsd",
    "inutNFe": "inutNFe_v{v}.xsd",
    "envEvento": "envEvento_v{v}.xsd",
    "ConsCad": "consCad_v{v}.xsd",
    "distDFeInt": "distDFeInt_v{v}.xsd",
    "admCscNFCe": None,
}
# Signed elements of each message: (element, attribute id element).
ASSINADOS = {"enviNFe": ("NFe", "infNFe"), "inutNFe": ("inutNFe", "infInut"), "envEvento": ("evento", "infEvento")}


def ret(tag, versao, corpo):
    return '<%s xmlns="%s" versao="%s">%s</%s>' % (tag, NS, versao, corpo, tag)


def protocolo(chave, digest, cstat, versao="4.00", motivo=None):
    n = proximo()
    return ('<protNFe versao="%s"><infProt Id="ID%s"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>'
            "<chNFe>%s</chNFe><dhRecbto>%s</dhRecbto><nProt>%s</nProt><digVal>%s</digVal><cStat>%d</cStat>"
            "<xMotivo>%s</xMotivo></infProt></protNFe>"
            % (versao, n, chave, agora(), n, digest, cstat, motivo or MOTIVOS.get(cstat, "Rejeicao")))


def autorizar(nfe, opcoes):
    chave = atributo(nfe, "infNFe", "Id")[3:]
    rejeitar = opcoes.get("rejeitar") or opcoes.get("rejeitar_nNF", {}).get(campo(nfe, "nNF"))
    digest = campo(nfe, "DigestValue")
    motivo = opcoes.get("motivo") if rejeitar else opcoes.get("motivo_autorizado")
    # The same issuer's note of the same model, series and number under another key (a note
    # issued offline before, say): refused as the authority does, naming the key it holds.
    outra = next((k for k in estado["notas"] if k != chave and k[:2] == chave[:2] and k[6:34] == chave[6:34]),
                 None) if opcoes.get("duplicidade_chave") else None
    if rejeitar:
        cstat = rejeitar
    elif chave in estado["notas"]:
        cstat = 205 if estado["notas"][chave]["cStat"] in DENEGACOES else 204
    elif outra:
        cstat = 539
        motivo = "%s [chNFe:%s][nRec:%s]" % (MOTIVOS[539], outra, campo(estado["notas"][outra]["prot"], "nProt"))
    else:
        cstat = 100
    prot = protocolo(chave, digest, cstat, motivo=motivo)
    if cstat == 100:
        estado["notas"][chave] = {"nfe": nfe, "prot": prot, "cStat": 100}
        distribuir_nota(chave)
    elif cstat in DENEGACOES:
        # A denied note is held too (its number is spent): a query by its key answers the denial.
        estado["notas"][chave] = {"nfe": nfe, "prot": prot, "cStat": cstat}
    return prot


def distribuir(schema, conteudo):
    estado["nsu"] += 1
    estado["distribuidos"].append((estado["nsu"], schema, conteudo))


def distribuir_nota(chave):
    n = estado["notas"][chave]
    emit = campo(n["nfe"], "emit")
    resumo = ('<resNFe xmlns="%s" versao="1.01"><chNFe>%s</chNFe><CNPJ>%s</CNPJ><xNome>%s</xNome><IE>%s</IE>'
              "<dhEmi>%s</dhEmi><tpNF>%s</tpNF><vNF>%s</vNF><digVal>%s</digVal><dhRecbto>%s</dhRecbto>"
              "<nProt>%s</nProt><cSitNFe>1</cSitNFe></resNFe>"
              % (NS, chave, campo(emit, "CNPJ"), campo(emit, "xNome"), campo(emit, "IE"), campo(n["nfe"], "dhEmi"),
                 campo(n["nfe"], "tpNF"), campo(n["nfe"], "vNF"), campo(n["prot"], "digVal"),
                 campo(n["prot"], "dhRecbto"), campo(n["prot"], "nProt")))
    distribuir("resNFe_v1.01.xsd", resumo)
    distribuir("procNFe_v4.00.xsd", '<nfeProc xmlns="%s" versao="4.00">%s%s</nfeProc>'
               % (NS, n["nfe"], n["prot"]))


def responder_status(req, opcoes):
    cstat = opcoes.get("rejeitar", 107)
    sequencia = opcoes.get("sequencia")
    if sequencia:
        # One status per request, in order, the last one kept after (the SVC-AN check asks the
        # status in normal form, then in SCAN form).
        chave = json.dumps(sequencia)
        vez = estado["sequencias"].get(chave, 0)
        estado["sequencias"][chave] = vez + 1
        cstat = sequencia[min(vez, len(sequencia) - 1)]
    # An observation of the authority ("xObs") when the case asks for one.
    obs = "<xObs>%s</xObs>" % opcoes["xObs"] if "xObs" in opcoes else ""
    return "nfeResultMsg", ret("retConsStatServ", "4.00",
                               "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>%d</cStat>"
                               "<xMotivo>%s</xMotivo><cUF>%s</cUF><dhRecbto>%s</dhRecbto><tMed>1</tMed>%s"
                               % (cstat, MOTIVOS.get(cstat, "Paralisado"), campo(req, "cUF"),
                                  agora(opcoes.get("relogio_minutos", 0)), obs))


def responder_lote(req, opcoes):
    notas = elementos(req, "NFe")
    # "recibo_sempre": the authority takes even an immediate send for later (103 and a receipt).
    sincrono = campo(req, "indSinc") == "1" and not opcoes.get("recibo_sempre")
    protocolos = [autorizar(n, opcoes) for n in notas]
    base = "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
    if sincrono:
        return "nfeResultMsg", ret("retEnviNFe", "4.00", base + "<cStat>104</cStat><xMotivo>%s</xMotivo>"
                                   "<cUF>35</cUF><dhRecbto>%s</dhRecbto>%s" % (MOTIVOS[104], agora(), protocolos[0]))
    recibo = "35" + proximo()[2:]
    estado["recibos"][recibo] = {"protocolos": protocolos, "consultas": 0,
                                 "processamentos": opcoes.get("processamentos", 1)}
    return "nfeResultMsg", ret("retEnviNFe", "4.00", base + "<cStat>103</cStat><xMotivo>%s</xMotivo><cUF>35</cUF>"
                               "<dhRecbto>%s</dhRecbto><infRec><nRec>%s</nRec><tMed>1</tMed></infRec>"
                               % (MOTIVOS[103], agora(), recibo))


def responder_recibo(req, opcoes):
    recibo = campo(req, "nRec")
    r = estado["recibos"].get(recibo)
    base = "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><nRec>%s</nRec>" % recibo
    if r is None:
        return "nfeResultMsg", ret("retConsReciNFe", "4.00", base + "<cStat>106</cStat><xMotivo>Rejeicao: Lote nao "
                                   "localizado</xMotivo><cUF>35</cUF>")
    r["consultas"] += 1
    if r["consultas"] <= r["processamentos"]:
        return "nfeResultMsg", ret("retConsReciNFe", "4.00", base + "<cStat>105</cStat><xMotivo>%s</xMotivo>"
                                   "<cUF>35</cUF>" % MOTIVOS[105])
    return "nfeResultMsg", ret("retConsReciNFe", "4.00", base + "<cStat>104</cStat><xMotivo>%s</xMotivo><cUF>35</cUF>"
                               "<dhRecbto>%s</dhRecbto>%s" % (MOTIVOS[104], agora(), "".join(r["protocolos"])))


def responder_consulta(req, opcoes):
    chave = campo(req, "chNFe")
    n = estado["notas"].get(chave)
    base = "<tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
    if n is None:
        return "nfeResultMsg", ret("retConsSitNFe", "4.00", base + "<cStat>217</cStat><xMotivo>%s</xMotivo>"
                                   "<cUF>%s</cUF><dhRecbto>%s</dhRecbto><chNFe>%s</chNFe>"
                                   % (MOTIVOS[217], chave[:2], agora(), chave))
    eventos = "".join(v for (k, _, _), v in estado["eventos"].items() if k == chave)
    cstat = 101 if chave in estado["cancelamentos"] else n["cStat"]
    return "nfeResultMsg", ret("retConsSitNFe", "4.00", base + "<cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>%s</cUF>"
                               "<dhRecbto>%s</dhRecbto><chNFe>%s</chNFe>%s%s"
                               % (cstat, MOTIVOS[cstat], chave[:2], agora(), chave, n["prot"], eventos))


def responder_inutilizacao(req, opcoes):
    inf = campo(req, "infInut")
    ident = atributo(req, "infInut", "Id")
    cstat = 563 if ident in estado["inutilizados"] else 102
    estado["inutilizados"][ident] = True
    cnpj = "<CNPJ>%s</CNPJ>" % campo(inf, "CNPJ") if campo(inf, "CNPJ") else "<CPF>%s</CPF>" % campo(inf, "CPF")
    n = proximo()
    corpo = ('<infInut Id="ID%s"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>%d</cStat>'
             "<xMotivo>%s</xMotivo><cUF>%s</cUF><ano>%s</ano>%s<mod>%s</mod><serie>%s</serie><nNFIni>%s</nNFIni>"
             "<nNFFin>%s</nNFFin><dhRecbto>%s</dhRecbto><nProt>%s</nProt></infInut>"
             % (n, cstat, MOTIVOS[cstat], campo(inf, "cUF"), campo(inf, "ano"), cnpj, campo(inf, "mod"),
                campo(inf, "serie"), campo(inf, "nNFIni"), campo(inf, "nNFFin"), agora(), n))
    return "nfeResultMsg", ret("retInutNFe", "4.00", corpo)


def responder_evento(req, opcoes):
    resultados = []
    for evento in elementos(req, "evento"):
        chave = campo(evento, "chNFe")
        tipo = campo(evento, "tpEvento")
        seq = campo(evento, "nSeqEvento")
        rejeitar = opcoes.get("rejeitar")
        if rejeitar:
            cstat = rejeitar
        elif (chave, tipo, seq) in estado["eventos"]:
            cstat = 573
        else:
            cstat = opcoes.get("registrar") or 135
        n = proximo()
        inf = ('<infEvento Id="ID%s"><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>%s</cOrgao>'
               "<cStat>%d</cStat><xMotivo>%s</xMotivo><chNFe>%s</chNFe><tpEvento>%s</tpEvento>"
               "<xEvento>%s</xEvento><nSeqEvento>%s</nSeqEvento><dhRegEvento>%s</dhRegEvento><nProt>%s</nProt>"
               "</infEvento>" % (n, campo(evento, "cOrgao"), cstat, MOTIVOS.get(cstat, "Rejeicao"), chave, tipo,
                                 campo(evento, "descEvento"), seq, agora(), n))
        resultados.append('<retEvento versao="1.00">%s</retEvento>' % inf)
        if cstat in (135, 136, 155):
            proc = ('<procEventoNFe xmlns="%s" versao="1.00">%s<retEvento versao="1.00">%s</retEvento>'
                    "</procEventoNFe>" % (NS, evento.replace(' xmlns="%s"' % NS, "", 1), inf))
            estado["eventos"][(chave, tipo, seq)] = proc
            if tipo == "110111":
                estado["cancelamentos"][chave] = inf
            distribuir("procEventoNFe_v1.00.xsd", proc)
            distribuir("resEvento_v1.01.xsd",
                       '<resEvento xmlns="%s" versao="1.01"><cOrgao>%s</cOrgao><CNPJ>%s</CNPJ><chNFe>%s</chNFe>'
                       "<dhEvento>%s</dhEvento><tpEvento>%s</tpEvento><nSeqEvento>%s</nSeqEvento>"
                       "<xEvento>%s</xEvento><dhRecbto>%s</dhRecbto><nProt>%s</nProt></resEvento>"
                       % (NS, campo(evento, "cOrgao"), campo(evento, "CNPJ"), chave, campo(evento, "dhEvento"),
                          tipo, seq, campo(evento, "descEvento"), agora(), n))
    return "nfeResultMsg", ret("retEnvEvento", "1.00",
                               "<idLote>%s</idLote><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic>"
                               "<cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>%s</xMotivo>%s"
                               % (campo(req, "idLote"), MOTIVOS[128], "".join(resultados)))


def responder_cadastro(req, opcoes):
    uf = campo(req, "UF")
    ident = "".join("<%s>%s</%s>" % (t, campo(req, t), t) for t in ("IE", "CNPJ", "CPF") if campo(req, t))
    cad = ("<infCad><IE>110042490114</IE><CNPJ>11222333000181</CNPJ><UF>%s</UF><cSit>1</cSit>"
           "<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>FARMACIA TESTE LTDA</xNome>"
           "<xRegApur>NORMAL - REGIME PERIÓDICO DE APURAÇÃO</xRegApur><CNAE>4771701</CNAE>"
           "<dIniAtiv>2010-05-03</dIniAtiv><ender><xLgr>RUA DAS ACACIAS</xLgr><nro>120</nro>"
           "<xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>1001000</CEP></ender></infCad>"
           % uf)
    return "nfeResultMsg", ret("retConsCad", "2.00",
                               "<infCons><verAplic>SP-CAD_PL_200</verAplic><cStat>111</cStat><xMotivo>%s</xMotivo>"
                               "<UF>%s</UF>%s<dhCons>%s</dhCons><cUF>35</cUF>%s</infCons>"
                               % (MOTIVOS[111], uf, ident, agora(), cad))


def responder_csc(req, opcoes):
    op = campo(req, "indOp")
    cstat = {"1": 150, "2": 151, "3": 152}.get(op, 150)
    codigos = ""
    if op in ("1", "2"):
        codigos = ("<dadosCsc><idCsc>000001</idCsc><codigoCsc>A1B2C3D4E5F6A7B8C9D0E1F2A3B4C5D6</codigoCsc></dadosCsc>"
                   "<dadosCsc><idCsc>000002</idCsc><codigoCsc>F0E1D2C3B4A5968778695A4B3C2D1E0F</codigoCsc></dadosCsc>")
    return "admCscNFCeResult", ret("retAdmCscNFCe", "1.00", "<tpAmb>2</tpAmb><indOp>%s</indOp><cStat>%d</cStat>"
                                   "<xMotivo>%s</xMotivo>%s" % (op, cstat, MOTIVOS[cstat], codigos))


def responder_distribuicao(req, opcoes):
    # "extra": [[schema, content], ...] distributed before answering (what another issuer sent).
    for schema, conteudo in opcoes.get("extra", []):
        distribuir(schema, conteudo)
    opcoes["extra"] = []
    ult = int(campo(req, "ultNSU") or 0)
    docs = [d for d in estado["distribuidos"] if d[0] > ult][:50]
    maximo = estado["distribuidos"][-1][0] if estado["distribuidos"] else ult
    corpo = "<tpAmb>2</tpAmb><verAplic>1.4.0</verAplic>"
    if not docs:
        return "nfeDistDFeInteresseResult", ret("retDistDFeInt", "1.01", corpo + "<cStat>137</cStat><xMotivo>%s"
                                                "</xMotivo><dhResp>%s</dhResp><ultNSU>%015d</ultNSU>"
                                                "<maxNSU>%015d</maxNSU>" % (MOTIVOS[137], agora(), ult, maximo))
    lote = "".join('<docZip NSU="%015d" schema="%s">%s</docZip>'
                   % (nsu, schema, base64.b64encode(gzip.compress(conteudo.encode("utf-8"))).decode("ascii"))
                   for nsu, schema, conteudo in docs)
    return "nfeDistDFeInteresseResult", ret("retDistDFeInt", "1.01", corpo + "<cStat>138</cStat><xMotivo>%s</xMotivo>"
                                            "<dhResp>%s</dhResp><ultNSU>%015d</ultNSU><maxNSU>%015d</maxNSU>"
                                            "<loteDistDFeInt>%s</loteDistDFeInt>"
                                            % (MOTIVOS[138], agora(), docs[-1][0], maximo, lote))


RESPOSTAS = {
    "consStatServ": responder_status,
    "enviNFe": responder_lote,
    "consReciNFe": responder_recibo,
    "consSitNFe": responder_consulta,
    "inutNFe": responder_inutilizacao,
    "envEvento": responder_evento,
    "ConsCad": responder_cadastro,
    "admCscNFCe": responder_csc,
    "distDFeInt": responder_distribuicao,
}


def envelope(resultado, corpo):
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope">'
            '<soap:Body><%s xmlns="%s/wsdl">%s</%s></soap:Body></soap:Envelope>' % (resultado, NS, corpo, resultado))


class Tratador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def responder(self, status, corpo):
        dados = corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/soap+xml; charset=utf-8")
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def mensagem(self, soap):
        """The message of the SOAP body (unzipped when it came compressed) and its root element."""
        m = re.search(r"<(?:\w+:)?Body[^>]*>\s*<(\w+)[^>]*>(.*)</\1>\s*</(?:\w+:)?Body>", soap, re.S)
        if not m:
            return None, None
        conteudo = m.group(2).strip()
        if m.group(1) == "nfeDadosMsgZip":
            conteudo = gzip.decompress(base64.b64decode(conteudo)).decode("utf-8")
            conteudo = re.sub(r"^<\?xml[^>]*\?>", "", conteudo)
            self.compactado = True
        if conteudo and not conteudo.startswith("<"):
            # A message sent compressed in the body element itself (the MDF-e's and the CT-e's
            # synchronous reception): Base64 of a gzip member.
            try:
                conteudo = gzip.decompress(base64.b64decode(conteudo)).decode("utf-8")
                conteudo = re.sub(r"^<\?xml[^>]*\?>", "", conteudo).strip()
                self.compactado = True
            except (ValueError, OSError):
                return None, None
        interno = re.match(r"\s*<(nfe|cte)DadosMsg[^>]*>(.*)</\1DadosMsg>\s*$", conteudo, re.S)
        if interno:
            conteudo = interno.group(2)
        raiz = re.match(r"\s*<(\w+)", conteudo)
        return conteudo, raiz.group(1) if raiz else None

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length", "0"))
        soap = self.rfile.read(tamanho).decode("utf-8")
        self.compactado = False
        requisicao, raiz = self.mensagem(soap)
        try:
            with open(self.server.roteiro, encoding="utf-8") as f:
                roteiro = json.load(f)
        except (OSError, ValueError):
            roteiro = {}
        opcoes = roteiro.get(raiz or "", {})
        registro = {"raiz": raiz, "caminho": self.path, "soapaction": self.headers.get("SOAPAction", ""),
                    "tipo": self.headers.get("Content-Type", ""), "esquema": True, "assinatura": True, "erros": [],
                    "compactado": self.compactado, "cabecalho": bool(re.search(r"<(?:\w+:)?Header", soap)),
                    "prefixo": (re.match(r"(?:<\?xml[^>]*\?>)?\s*<(\w+):Envelope", soap) or [None, ""])[1]}
        with trava:
            estado["requisicoes"] += 1
            numero = estado["requisicoes"]
        if requisicao is None or raiz not in RESPOSTAS:
            registro["esquema"] = False
            registro["erros"].append("mensagem desconhecida")
            self.registrar(numero, registro, soap)
            return self.responder(500, envelope("Fault", "<erro>mensagem desconhecida</erro>"))
        v = self.server.verificador
        arquivo = ESQUEMAS.get(raiz)
        if callable(arquivo):
            verificacoes = arquivo(requisicao)
        elif arquivo:
            verificacoes = [(requisicao, arquivo.format(v=atributo(requisicao, raiz, "versao")))]
        else:
            verificacoes = []
        for parte, esquema in verificacoes:
            ok, texto = v.esquema(parte, esquema)
            if not ok:
                registro["esquema"] = False
                registro["erros"].append(texto)
        if raiz in ASSINADOS:
            elemento, ident = ASSINADOS[raiz]
            partes = [requisicao] if elemento == raiz else elementos(requisicao, elemento)
            for parte in partes:
                ok, texto = v.assinatura(parte, ident)
                if not ok:
                    registro["assinatura"] = False
                    registro["erros"].append(texto)
        self.registrar(numero, registro, requisicao)
        if opcoes.get("http500"):
            return self.responder(500, envelope("Fault", "<erro>falha interna do servidor</erro>"))
        if not registro["esquema"] or not registro["assinatura"]:
            cstat = 225 if not registro["esquema"] else 297
            resultado, corpo = "nfeResultMsg", ret("ret" + raiz[0].upper() + raiz[1:], "4.00",
                                                   "<tpAmb>2</tpAmb><cStat>%d</cStat><xMotivo>%s</xMotivo>"
                                                   % (cstat, MOTIVOS[cstat]))
        else:
            with trava:
                resultado, corpo = RESPOSTAS[raiz](requisicao, opcoes)
        for de, para in opcoes.get("trocar", []):
            corpo = corpo.replace(de, para)
        if opcoes.get("atraso"):
            time.sleep(float(opcoes["atraso"]))
        if opcoes.get("perder"):
            # The request was taken and processed; the answer never leaves.
            self.close_connection = True
            try:
                self.connection.shutdown(2)
            except OSError:
                pass
            return
        self.responder(200, envelope(resultado, corpo))

    def registrar(self, numero, registro, corpo):
        pasta = self.server.pasta
        with open(os.path.join(pasta, "%04d.xml" % numero), "w", encoding="utf-8") as f:
            f.write(corpo)
        with trava:
            with open(os.path.join(pasta, "requisicoes.jsonl"), "a", encoding="utf-8") as f:
                f.write(json.dumps(registro) + "\n")


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--cert", required=True)
    a.add_argument("--key", required=True)
    a.add_argument("--ca", required=True)
    a.add_argument("--esquemas", required=True)
    a.add_argument("--pasta", required=True)
    args = a.parse_args()
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Tratador)
    servidor.daemon_threads = True
    servidor.pasta = args.pasta
    servidor.roteiro = os.path.join(args.pasta, "roteiro.json")
    servidor.verificador = Verificador(args.esquemas, args.ca)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.minimum_version = ssl.TLSVersion.TLSv1_2
    ctx.load_cert_chain(args.cert, args.key)
    ctx.load_verify_locations(args.ca)
    ctx.verify_mode = ssl.CERT_REQUIRED
    servidor.socket = ctx.wrap_socket(servidor.socket, server_side=True)
    print("PORTA %d" % servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
