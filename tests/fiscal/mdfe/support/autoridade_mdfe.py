#!/usr/bin/env python3
"""Stand-in for the authority's MDF-e web services in the tests.

The NF-e stand-in (tests/fiscal/nfe/support/autoridade_nfe.py: HTTPS with the test CA's client
certificate, xmllint and xmlsec1 on every request, the scripted late, lost and failed replies)
with answer functions for the manifest's messages: consStatServMDFe, MDFe (the synchronous
reception, sent compressed), consReciMDFe, consSitMDFe, eventoMDFe, consMDFeNaoEnc and the
distribution (distDFeInt in the MDF-e namespace). A manifest is checked against mdfe_v3.00.xsd and
its modal group against the modal's schema; an event against eventoMDFe_v3.00.xsd and its detail
against the schema of its kind.

What it authorised (manifests, events, closings and cancellations) stays for the life of the
process. Options of roteiro.json by root element, besides the NF-e stand-in's:
  "rejeitar": a status for the reception or the event (e.g. 611), or for a status answer;
  "documentos": [[schema, content], ...] distributed before the authority's own documents;
  "digest": the digest the reception's protocol gives instead of the manifest's own.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "nfe", "support"))
import autoridade_nfe as base  # noqa: E402

NS = "http://www.portalfiscal.inf.br/mdfe"
PASTA = None  # the MDF-e schema folder, from --esquemas-mdfe

base.MOTIVOS.update({
    100: "Autorizado o uso do MDF-e",
    101: "Cancelamento de MDF-e homologado",
    107: "Servico em Operacao",
    111: "Consulta MDF-e nao encerrados localizou MDF-e",
    112: "Consulta MDF-e nao encerrados nao localizou MDF-e",
    132: "Encerramento de MDF-e homologado",
    135: "Evento registrado e vinculado a MDF-e",
    204: "Rejeicao: Duplicidade de MDF-e",
    217: "Rejeicao: MDF-e nao consta na base de dados da SEFAZ",
    611: "Rejeicao: Existe MDF-e nao encerrado para esta placa",
    631: "Rejeicao: Duplicidade de evento",
    609: "Rejeicao: MDF-e ja encerrado ou cancelado",
})
mdfes = {}    # key -> {"mdfe", "prot", "cnpj", "situacao": 100 | 101 | 132}
eventos = {}  # (key, type, seq) -> procEventoMDFe text

MODAIS = {"rodo": "mdfeModalRodoviario", "aereo": "mdfeModalAereo", "aquav": "mdfeModalAquaviario",
          "ferrov": "mdfeModalFerroviario"}
DETALHES = {"110111": ("evCancMDFe", "evCancMDFe"), "110112": ("evEncMDFe", "evEncMDFe"),
            "110114": ("evIncCondutorMDFe", "evIncCondutorMDFe"),
            "110115": ("evIncDFeMDFe", "evInclusaoDFeMDFe"), "110116": ("evPagtoOperMDFe", "evPagtoOperMDFe"),
            "110117": ("evConfirmaServMDFe", "evConfirmaServMDFe"),
            "110118": ("evAlteracaoPagtoServMDFe", "evAlteracaoPagtoServMDFe")}


def esquema(nome):
    return os.path.join(PASTA, nome)


def partes_do_manifesto(req):
    """The manifest against its schema, and its modal group against the modal's."""
    versao = base.atributo(req, "infMDFe", "versao")
    partes = [(req, esquema("mdfe_v%s.xsd" % versao))]
    m = re.search(r"<infModal[^>]*>\s*<(rodo|aereo|aquav|ferrov)>(.*)</\1>\s*</infModal>", req, re.S)
    if m:
        partes.append(('<%s xmlns="%s">%s</%s>' % (m.group(1), NS, m.group(2), m.group(1)),
                       esquema("%s_v%s.xsd" % (MODAIS[m.group(1)], versao))))
    else:
        partes.append(("<semModal/>", esquema("mdfeModalRodoviario_v%s.xsd" % versao)))
    return partes


def partes_do_evento(req):
    versao = base.atributo(req, "eventoMDFe", "versao")
    partes = [(req, esquema("eventoMDFe_v%s.xsd" % versao))]
    detalhe = DETALHES.get(base.campo(req, "tpEvento"))
    if detalhe:
        partes.append(('<%s xmlns="%s">%s</%s>' % (detalhe[0], NS, base.campo(req, detalhe[0]), detalhe[0]),
                       esquema("%s_v%s.xsd" % (detalhe[1], versao))))
    return partes


def simples(nome):
    return lambda req: [(req, esquema(nome % base.atributo(req, re.match(r"\s*<(\w+)", req).group(1), "versao")))]


def ret(tag, versao, corpo):
    return '<%s xmlns="%s" versao="%s">%s</%s>' % (tag, NS, versao, corpo, tag)


def protocolo(chave, digest, cstat):
    n = base.proximo()
    return ('<protMDFe versao="3.00"><infProt Id="MDFe%s"><tpAmb>2</tpAmb><verAplic>RS20240101</verAplic>'
            "<chMDFe>%s</chMDFe><dhRecbto>%s</dhRecbto><nProt>9%s</nProt><digVal>%s</digVal><cStat>%d</cStat>"
            "<xMotivo>%s</xMotivo></infProt></protMDFe>"
            % (n, chave, base.agora(), n[1:], digest, cstat, base.MOTIVOS.get(cstat, "Rejeicao")))


def responder_status(req, opcoes):
    cstat = opcoes.get("rejeitar", 107)
    return "mdfeStatusServicoMDFResult", ret(
        "retConsStatServMDFe", "3.00",
        "<tpAmb>2</tpAmb><verAplic>RS20240101</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo><cUF>43</cUF>"
        "<dhRecbto>%s</dhRecbto><tMed>1</tMed>" % (cstat, base.MOTIVOS.get(cstat, "Paralisado"), base.agora()))


def responder_recepcao(req, opcoes):
    chave = base.atributo(req, "infMDFe", "Id")[4:]
    digest = opcoes.get("digest") or base.campo(req, "DigestValue")
    cstat = opcoes.get("rejeitar") or (204 if chave in mdfes else 100)
    corpo = "<tpAmb>2</tpAmb><cUF>%s</cUF><verAplic>RS20240101</verAplic>" % chave[:2]
    if cstat != 100:
        return "mdfeRecepcaoResult", ret("retMDFe", "3.00", corpo + "<cStat>%d</cStat><xMotivo>%s</xMotivo>"
                                         % (cstat, base.MOTIVOS.get(cstat, "Rejeicao")))
    prot = protocolo(chave, digest, 100)
    emit = base.campo(req, "emit")
    mdfes[chave] = {"mdfe": req, "prot": prot, "cnpj": base.campo(emit, "CNPJ") or base.campo(emit, "CPF"),
                    "situacao": 100}
    base.distribuir("procMDFe_v3.00.xsd", '<mdfeProc xmlns="%s" versao="3.00">%s%s</mdfeProc>' % (NS, req, prot))
    return "mdfeRecepcaoResult", ret("retMDFe", "3.00", corpo + "<cStat>100</cStat><xMotivo>%s</xMotivo>%s"
                                     % (base.MOTIVOS[100], prot))


def responder_recibo(req, opcoes):
    return "mdfeRetRecepcaoResult", ret(
        "retConsReciMDFe", "3.00", "<tpAmb>2</tpAmb><verAplic>RS20240101</verAplic><nRec>%s</nRec>"
        "<cStat>106</cStat><xMotivo>Rejeicao: Lote nao localizado</xMotivo><cUF>43</cUF>" % base.campo(req, "nRec"))


def responder_consulta(req, opcoes):
    chave = base.campo(req, "chMDFe")
    m = mdfes.get(chave)
    corpo = "<tpAmb>2</tpAmb><verAplic>RS20240101</verAplic>"
    if m is None:
        return "mdfeConsultaMDFResult", ret("retConsSitMDFe", "3.00", corpo + "<cStat>217</cStat><xMotivo>%s"
                                            "</xMotivo><cUF>%s</cUF>" % (base.MOTIVOS[217], chave[:2]))
    procs = "".join(v for (k, _, _), v in sorted(eventos.items()) if k == chave)
    cstat = m["situacao"]
    return "mdfeConsultaMDFResult", ret("retConsSitMDFe", "3.00", corpo + "<cStat>%d</cStat><xMotivo>%s</xMotivo>"
                                        "<cUF>%s</cUF>%s%s" % (cstat, base.MOTIVOS[cstat], chave[:2], m["prot"], procs))


def responder_evento(req, opcoes):
    chave = base.campo(req, "chMDFe")
    tipo = base.campo(req, "tpEvento")
    seq = base.campo(req, "nSeqEvento")
    m = mdfes.get(chave)
    if opcoes.get("rejeitar"):
        cstat = opcoes["rejeitar"]
    elif m is None:
        cstat = 217
    elif (chave, tipo, seq) in eventos:
        cstat = 631
    elif m["situacao"] != 100 and tipo in ("110111", "110112"):
        cstat = 609
    else:
        cstat = 135
    n = base.proximo()
    inf = ('<infEvento Id="ID%s"><tpAmb>2</tpAmb><verAplic>RS20240101</verAplic><cOrgao>%s</cOrgao>'
           "<cStat>%d</cStat><xMotivo>%s</xMotivo><chMDFe>%s</chMDFe><tpEvento>%s</tpEvento><xEvento>%s</xEvento>"
           "<nSeqEvento>%s</nSeqEvento><dhRegEvento>%s</dhRegEvento><nProt>9%s</nProt></infEvento>"
           % (n, base.campo(req, "cOrgao"), cstat, base.MOTIVOS.get(cstat, "Rejeicao"), chave, tipo,
              base.campo(req, "descEvento"), seq, base.agora(), n[1:]))
    resposta = ret("retEventoMDFe", "3.00", inf)
    if cstat == 135:
        proc = ('<procEventoMDFe xmlns="%s" versao="3.00">%s<retEventoMDFe versao="3.00">%s</retEventoMDFe>'
                "</procEventoMDFe>" % (NS, req.replace(' xmlns="%s"' % NS, "", 1), inf))
        eventos[(chave, tipo, seq)] = proc
        if tipo == "110111":
            m["situacao"] = 101
        elif tipo == "110112":
            m["situacao"] = 132
        base.distribuir("procEventoMDFe_v3.00.xsd", proc)
    return "mdfeRecepcaoEventoResult", resposta


def responder_nao_encerrados(req, opcoes):
    cnpj = base.campo(req, "CNPJ") or base.campo(req, "CPF")
    abertos = [(k, base.campo(m["prot"], "nProt")) for k, m in sorted(mdfes.items())
               if m["cnpj"] == cnpj and m["situacao"] == 100]
    cstat = 111 if abertos else 112
    lista = "".join("<infMDFe><chMDFe>%s</chMDFe><nProt>%s</nProt></infMDFe>" % a for a in abertos)
    return "mdfeConsNaoEncResult", ret("retConsMDFeNaoEnc", "3.00",
                                       "<tpAmb>2</tpAmb><verAplic>RS20240101</verAplic><cStat>%d</cStat>"
                                       "<xMotivo>%s</xMotivo><cUF>35</cUF>%s" % (cstat, base.MOTIVOS[cstat], lista))


distribuicao_nfe = base.RESPOSTAS["distDFeInt"]


def responder_distribuicao(req, opcoes):
    if NS not in req:
        return distribuicao_nfe(req, opcoes)
    for schema, conteudo in opcoes.pop("documentos", []):
        base.distribuir(schema, conteudo)
    resultado, corpo = distribuicao_nfe(req, opcoes)
    return "mdfeDistDFeInteresseResult", corpo.replace(base.NS, NS)


base.RESPOSTAS.update({
    "consStatServMDFe": responder_status,
    "MDFe": responder_recepcao,
    "consReciMDFe": responder_recibo,
    "consSitMDFe": responder_consulta,
    "eventoMDFe": responder_evento,
    "consMDFeNaoEnc": responder_nao_encerrados,
    "distDFeInt": responder_distribuicao,
})
base.ESQUEMAS.update({
    "consStatServMDFe": simples("consStatServMDFe_v%s.xsd"),
    "MDFe": partes_do_manifesto,
    "consReciMDFe": simples("consReciMDFe_v%s.xsd"),
    "consSitMDFe": simples("consSitMDFe_v%s.xsd"),
    "eventoMDFe": partes_do_evento,
    "consMDFeNaoEnc": simples("consMDFeNaoEnc_v%s.xsd"),
})
esquema_distribuicao_nfe = base.ESQUEMAS["distDFeInt"]


def partes_da_distribuicao(req):
    # The MDF-e's own distribution request has no shipped schema; the NF-e's keeps its own.
    if NS in req:
        return []
    return [(req, esquema_distribuicao_nfe.format(v=base.atributo(req, "distDFeInt", "versao")))]


base.ESQUEMAS["distDFeInt"] = partes_da_distribuicao
base.ASSINADOS.update({"MDFe": ("MDFe", "infMDFe"), "eventoMDFe": ("eventoMDFe", "infEvento")})

if __name__ == "__main__":
    i = sys.argv.index("--esquemas-mdfe")
    PASTA = sys.argv[i + 1]
    del sys.argv[i:i + 2]
    sys.exit(base.main())
