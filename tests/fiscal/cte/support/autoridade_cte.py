#!/usr/bin/env python3
"""Stand-in for SEFAZ's CT-e web services in the tests: the NF-e tests' authority (autoridade_nfe.py,
imported) with the CT-e's own messages in place of the NF-e's. Same HTTPS with the test CA's client
certificate, same checks (xmllint against the shipped 4.00 schema of the root, xmlsec1 --verify on
each signed element), same script of behaviour (roteiro.json by root element) and request log.

Answers, by the root of the message:
  consStatServCTe -> 107 ("rejeitar" gives another status);
  CTe (synchronous, gzip and Base64) -> 100, or 150 with "cStat", or the status "rejeitar" names;
  enviCTe (batch) -> 103 with a receipt; consReciCTe -> 105 "processamentos" times, then 104 with
  the protocols; consSitCTe -> 100 with the protocol, 101 once cancelled (or its "cStat"), the events after it,
  217 for an unknown key; inutCTe -> 102 (563 for a range already voided); eventoCTe -> 135 (134
  with "vinculado" false, 136 with "cStat": 136, or the status "rejeitar" names; 573 repeated);
  ConsCad -> 111; distDFeInt -> 138 with what was authorised and registered, 137 when nothing new.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "nfe", "support"))
import autoridade_nfe as base  # noqa: E402

NS = "http://www.portalfiscal.inf.br/cte"
base.NS = NS
campo, atributo, elementos, agora, proximo, ret = (base.campo, base.atributo, base.elementos, base.agora,
                                                   base.proximo, base.ret)
estado = base.estado
estado.update({"ctes": {}, "eventos_cte": {}, "cancelados": set()})
MOTIVOS = dict(base.MOTIVOS)
MOTIVOS.update({100: "Autorizado o uso do CT-e", 101: "Cancelamento de CT-e homologado",
                134: "Evento registrado e vinculado ao CT-e com alerta para situacao do documento",
                135: "Evento registrado e vinculado a CT-e", 136: "Evento registrado, mas nao vinculado a CT-e",
                150: "Autorizado o uso do CT-e, autorizacao fora de prazo",
                217: "Rejeicao: CT-e nao consta na base de dados da SEFAZ",
                539: "Rejeicao: Duplicidade de CT-e com diferenca na Chave de Acesso"})
VERAPLIC = "RS20240101"


def protocolo(chave, digest, cstat):
    n = proximo()
    return ('<protCTe versao="4.00"><infProt Id="CTe%s"><tpAmb>2</tpAmb><verAplic>%s</verAplic><chCTe>%s</chCTe>'
            "<dhRecbto>%s</dhRecbto><nProt>%s</nProt><digVal>%s</digVal><cStat>%d</cStat><xMotivo>%s</xMotivo>"
            "</infProt></protCTe>" % (n, VERAPLIC, chave, agora(), n, digest, cstat, MOTIVOS.get(cstat, "Rejeicao")))


PROCESSADOS = {"CTe": ("procCTe_v4.00.xsd", "cteProc"), "CTeOS": ("procCTeOS_v4.00.xsd", "cteOSProc"),
               "GTVe": ("procGTVe_v4.00.xsd", "GTVeProc"), "CTeSimp": ("procCTeSimp_v4.00.xsd", "cteSimpProc")}


def autorizar(cte, opcoes):
    chave = atributo(cte, "infCte", "Id")[3:]
    cstat = opcoes.get("rejeitar") or opcoes.get("cStat", 100)
    if chave in estado["ctes"] and cstat in (100, 150):
        cstat = 539
    prot = protocolo(chave, campo(cte, "DigestValue"), cstat)
    if cstat in (100, 150):
        estado["ctes"][chave] = {"cte": cte, "prot": prot}
        # Each kind is distributed under its own processed root and schema.
        esquema, raiz = PROCESSADOS.get(cte.lstrip()[1:].split(" ", 1)[0].split(">", 1)[0],
                                        PROCESSADOS["CTe"])
        base.distribuir(esquema, '<%s xmlns="%s" versao="4.00">%s%s</%s>' % (raiz, NS, cte, prot, raiz))
    return prot


def responder_status(req, opcoes):
    cstat = opcoes.get("rejeitar", 107)
    # The older layouts name the reply as their request: retConsStatServCte.
    antigo = "<consStatServCte" in req
    return "cteStatusServicoCTResult", ret("retConsStatServCte" if antigo else "retConsStatServCTe",
                                           "3.00" if antigo else "4.00",
                                           "<tpAmb>2</tpAmb><verAplic>%s</verAplic><cStat>%d</cStat><xMotivo>%s"
                                           "</xMotivo><cUF>%s</cUF><dhRecbto>%s</dhRecbto><tMed>2</tMed>"
                                           % (VERAPLIC, cstat, MOTIVOS.get(cstat, "Paralisado"),
                                              campo(req, "cUF") or "43", agora()))


def responder_cte(req, opcoes):
    prot = autorizar(req, opcoes)
    return "cteRecepcaoSincResult", ret("retCTe", "4.00", "<tpAmb>2</tpAmb><cUF>%s</cUF><verAplic>%s</verAplic>"
                                        "<cStat>104</cStat><xMotivo>Lote processado</xMotivo>%s"
                                        % (atributo(req, "infCte", "Id")[3:5], VERAPLIC, prot))


def responder_documento(raiz_retorno, resultado):
    """The one-document sends of the CT-e OS, GTV-e and simplified CT-e: their reply root."""
    def responder(req, opcoes):
        prot = autorizar(req, opcoes)
        return resultado, ret(raiz_retorno, "4.00", "<tpAmb>2</tpAmb><cUF>%s</cUF><verAplic>%s</verAplic>"
                              "<cStat>104</cStat><xMotivo>Lote processado</xMotivo>%s"
                              % (atributo(req, "infCte", "Id")[3:5], VERAPLIC, prot))
    return responder


def responder_lote(req, opcoes):
    protocolos = [autorizar(c, opcoes) for c in elementos(req, "CTe")]
    recibo = "43" + proximo()[2:]
    estado["recibos"][recibo] = {"protocolos": protocolos, "consultas": 0,
                                 "processamentos": opcoes.get("processamentos", 1)}
    return "cteRecepcaoLoteResult", ret("retEnviCte", "3.00",
                                        "<tpAmb>2</tpAmb><cUF>43</cUF><verAplic>%s</verAplic><cStat>103</cStat>"
                                        "<xMotivo>%s</xMotivo><infRec><nRec>%s</nRec><dhRecbto>%s</dhRecbto>"
                                        "<tMed>1</tMed></infRec>" % (VERAPLIC, MOTIVOS[103], recibo, agora()))


def responder_recibo(req, opcoes):
    recibo = campo(req, "nRec")
    r = estado["recibos"].get(recibo)
    corpo = "<tpAmb>2</tpAmb><verAplic>%s</verAplic><nRec>%s</nRec>" % (VERAPLIC, recibo)
    if r is None:
        return "cteRetRecepcaoResult", ret("retConsReciCTe", "3.00", corpo + "<cStat>106</cStat><xMotivo>Rejeicao: "
                                           "Lote nao localizado</xMotivo><cUF>43</cUF>")
    r["consultas"] += 1
    if r["consultas"] <= r["processamentos"]:
        return "cteRetRecepcaoResult", ret("retConsReciCTe", "3.00", corpo + "<cStat>105</cStat><xMotivo>%s"
                                           "</xMotivo><cUF>43</cUF>" % MOTIVOS[105])
    return "cteRetRecepcaoResult", ret("retConsReciCTe", "3.00", corpo + "<cStat>104</cStat><xMotivo>%s</xMotivo>"
                                       "<cUF>43</cUF>%s" % (MOTIVOS[104], "".join(r["protocolos"])))


def responder_consulta(req, opcoes):
    chave = campo(req, "chCTe")
    c = estado["ctes"].get(chave)
    corpo = "<tpAmb>2</tpAmb><verAplic>%s</verAplic>" % VERAPLIC
    if c is None:
        return "cteConsultaCTResult", ret("retConsSitCTe", "4.00", corpo + "<cStat>217</cStat><xMotivo>%s</xMotivo>"
                                          "<cUF>%s</cUF>" % (MOTIVOS[217], chave[:2]))
    eventos = "".join(v for (k, _, _), v in estado["eventos_cte"].items() if k == chave)
    cstat = opcoes.get("cStat") or (101 if chave in estado["cancelados"] else 100)
    return "cteConsultaCTResult", ret("retConsSitCTe", "4.00", corpo + "<cStat>%d</cStat><xMotivo>%s</xMotivo>"
                                      "<cUF>%s</cUF>%s%s" % (cstat, MOTIVOS.get(cstat, "Rejeicao"), chave[:2], c["prot"], eventos))


def responder_inutilizacao(req, opcoes):
    inf = campo(req, "infInut")
    ident = atributo(req, "infInut", "Id")
    cstat = opcoes.get("rejeitar") or (563 if ident in estado["inutilizados"] else 102)
    estado["inutilizados"][ident] = True
    n = proximo()
    corpo = ('<infInut Id="ID%s"><tpAmb>2</tpAmb><verAplic>%s</verAplic><cStat>%d</cStat><xMotivo>%s</xMotivo>'
             "<cUF>%s</cUF><ano>%s</ano><CNPJ>%s</CNPJ><mod>%s</mod><serie>%s</serie><nCTIni>%s</nCTIni>"
             "<nCTFin>%s</nCTFin><dhRecbto>%s</dhRecbto><nProt>%s</nProt></infInut>"
             % (n, VERAPLIC, cstat, MOTIVOS.get(cstat, "Rejeicao"), campo(inf, "cUF"), campo(inf, "ano"),
                campo(inf, "CNPJ"), campo(inf, "mod"), campo(inf, "serie"), campo(inf, "nCTIni"),
                campo(inf, "nCTFin"), agora(), n))
    return "cteInutilizacaoCTResult", ret("retInutCTe", "3.00", corpo)


def responder_evento(req, opcoes):
    chave = campo(req, "chCTe")
    tipo = campo(req, "tpEvento")
    seq = campo(req, "nSeqEvento")
    cstat = opcoes.get("rejeitar") or opcoes.get("cStat")
    if not cstat:
        if (chave, tipo, seq) in estado["eventos_cte"]:
            cstat = 573
        elif chave not in estado["ctes"]:
            cstat = 136
        else:
            cstat = 135
    n = proximo()
    inf = ('<infEvento Id="ID%s"><tpAmb>2</tpAmb><verAplic>%s</verAplic><cOrgao>%s</cOrgao><cStat>%d</cStat>'
           "<xMotivo>%s</xMotivo><chCTe>%s</chCTe><tpEvento>%s</tpEvento><xEvento>%s</xEvento>"
           "<nSeqEvento>%s</nSeqEvento><dhRegEvento>%s</dhRegEvento><nProt>%s</nProt></infEvento>"
           % (n, VERAPLIC, campo(req, "cOrgao"), cstat, MOTIVOS.get(cstat, "Rejeicao"), chave, tipo,
              campo(req, "descEvento"), seq, agora(), n))
    if cstat in (134, 135, 136):
        proc = ('<procEventoCTe xmlns="%s" versao="4.00">%s<retEventoCTe versao="4.00">%s</retEventoCTe>'
                "</procEventoCTe>" % (NS, req.replace(' xmlns="%s"' % NS, "", 1), inf))
        estado["eventos_cte"][(chave, tipo, seq)] = proc
        if tipo == "110111":
            estado["cancelados"].add(chave)
        base.distribuir("procEventoCTe_v4.00.xsd", proc)
    return "cteRecepcaoEventoResult", ret("retEventoCTe", "4.00", inf)


def responder_distribuicao(req, opcoes):
    resultado, corpo = base.responder_distribuicao(req, opcoes)
    return "cteDistDFeInteresseResult", corpo


def responder_cadastro(req, opcoes):
    return "consultaCadastro4Result", base.responder_cadastro(req, opcoes)[1]


base.RESPOSTAS.clear()
base.RESPOSTAS.update({"CTeOS": responder_documento("retCTeOS", "cteRecepcaoOSResult"),
                       "GTVe": responder_documento("retGTVe", "CTeRecepcaoGTVeResult"),
                       "CTeSimp": responder_documento("retCTeSimp", "cteRecepcaoSimpResult")})
base.RESPOSTAS.update({"consStatServCTe": responder_status, "consStatServCte": responder_status, "CTe": responder_cte, "enviCTe": responder_lote,
                       "consReciCTe": responder_recibo, "consSitCTe": responder_consulta,
                       "inutCTe": responder_inutilizacao, "eventoCTe": responder_evento, "ConsCad": responder_cadastro,
                       "distDFeInt": responder_distribuicao})
base.ESQUEMAS.clear()
base.ESQUEMAS.update({"consStatServCTe": "consStatServCTe_v{v}.xsd", "CTe": "cte_v4.00.xsd",
                      "CTeOS": "cteOS_v4.00.xsd", "GTVe": "GTVe_v4.00.xsd", "CTeSimp": "cteSimp_v4.00.xsd",
                      "consSitCTe": "consSitCTe_v{v}.xsd", "eventoCTe": "eventoCTe_v{v}.xsd"})
base.ASSINADOS.clear()
base.ASSINADOS.update({"CTe": ("CTe", "infCte"), "CTeOS": ("CTeOS", "infCte"), "GTVe": ("GTVe", "infCte"),
                       "CTeSimp": ("CTeSimp", "infCte"), "enviCTe": ("CTe", "infCte"), "inutCTe": ("inutCTe", "infInut"),
                       "eventoCTe": ("eventoCTe", "infEvento")})

if __name__ == "__main__":
    sys.exit(base.main())
