#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// FissLex: an ABRASF 1.0 member. The signed cancellation goes inside its envelope as escaped
// text, the invoice query keeps an empty taker registration and the company's CNPJ as it is,
// query replies are the SOAP body unescaped; on the proxy road the invoice query needs the
// taker's document, lote errors are read from "tcMensagemRetorno", the document is signed through
// the signer, and there is no synchronous send. Line breaks are CR LF.

TznDescricaoLayout LayoutABRASF();

namespace {

QString corpoDesescapadoFissLex(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    return DesescaparTextoXml(ExtrairCorpoSoap(resposta));
}

TznDescricaoOperacao consultaFissLex(const QString& apelido)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
    o.extracao = TznExtracao::Bruta;
    o.extrairRetorno = corpoDesescapadoFissLex;
    return o;
}

} // namespace

TznDescricaoLayout LayoutFissLex()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("FissLex");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    ops.push_back(OperacaoSincronoRecusado());

    // The taker's document comes from the Extras list and is required; the number may be blank.
    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.repasse = QStringList{"NumeroNota>NumeroNFSe", "Extras:TomadorCPFCNPJ!>TomadorCPFCNPJ"};
    nota.mensagemExtras = "Para realizar Consulta de NFSe no padrão FIssLex é obrigatório o CNPJ do tomador. "
                          "(Ex.: TomadorCPFCNPJ=99999999999999)";
    ops.push_back(nota);

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.xpathErro = "//*[local-name()=\"tcMensagemRetorno\"]/*[local-name()=\"Codigo\"]";
    ops.push_back(lote);

    ops.push_back(consultaFissLex("ConsultarLoteRPS"));
    ops.push_back(consultaFissLex("ConsultarNFSePorRPS"));

    // The taker block as the template makes it, an empty registration included; the CNPJ as the
    // company has it.
    auto consulta = consultaFissLex("ConsultarNFSe");
    for (const TznDescricaoOperacao& o : LayoutABRASF().operacoes)
        if (o.apelido == QLatin1String("ConsultarNFSe"))
            consulta.blocos = o.blocos;
    for (TznBloco& bloco : consulta.blocos.value())
        if (bloco.nome == QLatin1String("Tomador"))
            bloco.remover.clear();
    consulta.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJ"),     Txt("@InscricaoMunicipal"), Frag("#Numero"),
                                  Frag("#Periodo"), Frag("#Tomador"),           Frag("#Intermediario")};
    ops.push_back(consulta);

    // The signed request goes into the envelope as escaped text.
    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& pedido) {
        return EscaparTextoXml(pedido);
    };
    ops.push_back(cancelar);
    return l;
}
