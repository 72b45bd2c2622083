#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// GovBR20: the ABRASF 2.x layout whose synchronous lote goes to "EnviarLoteRpsSincrono" (action
// "INFSEGeracao/EnviarLoteRpsSincrono"), whose NFS-e query asks for a range of one number, whose
// cancellation is not signed and defaults to code "2", whose replies carry an escaped XML
// declaration that is dropped, and whose codes "CE95" (lote in process) and "CA1" (already
// cancelled) the proxy road reads. The lote's root is signed without the ABRASF namespace.
// Line break "&#xD;".

namespace {

QString semDeclaracaoGovBR20(TznCustomNFSe&, TznItemDescrito&, const QString& resposta)
{
    QString r = resposta;
    r.remove(QStringLiteral("?&lt;?xml version=\"1.0\" encoding=\"utf-8\"?&gt;&#xD;"));
    r.remove(QStringLiteral("&lt;?xml version=\"1.0\" encoding=\"utf-8\"?&gt;&#xD;"));
    return r;
}

} // namespace

TznDescricaoLayout LayoutGovBR20()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("GovBR20");
    l.base = QStringLiteral("ABRASF22");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoEnvioLoteSincronoProprio(QStringLiteral("EnviarLoteRpsSincrono"),
                                                   QStringLiteral("INFSEGeracao/EnviarLoteRpsSincrono"),
                                                   &semDeclaracaoGovBR20));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("'C1"),
                                  Txt("NumeroNFSe!"),
                                  Frag("@DocumentoCNPJ"),
                                  Txt("@InscricaoMunicipal"),
                                  Txt("CodigoMunicipioIBGE=Extras:CodigoMunicipio=@CodigoIBGE"),
                                  Txt("CodigoCancelamento!")};
    cancelar.assinar = false;
    cancelar.substituicoes = QStringList{"CodigoCancelamento:0>2"};
    ops.push_back(cancelar);

    ops.push_back(OperacaoConsultaFaixaAbrasf2x(&semDeclaracaoGovBR20));

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&#xD;")));

    ops.push_back(OperacaoConsultaNotaProxyAbrasf10());

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.errosEmProcessamento = QStringList{"CE95"};
    ops.push_back(lote);

    // A note the provider already cancelled ("CA1" as the reply's first code) counts as cancelled.
    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.xpathSucesso = "//*[local-name()=\"InfPedidoCancelamento\"]|(//*[local-name()="
                                 "\"MensagemRetorno\"]/*[local-name()=\"Codigo\"])[1][text()=\"CA1\"]";
    ops.push_back(cancelarProxy);

    // The lote's root loses the ABRASF namespace before it is signed (its RPS keep theirs).
    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Herdar);
    assinar.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        QString r = xml;
        for (const char* raiz : {"EnviarLoteRpsEnvio", "EnviarLoteRpsSincronoEnvio"})
            r.replace(
                QStringLiteral("<%1 xmlns=\"http://www.abrasf.org.br/nfse.xsd\">").arg(QLatin1String(raiz)),
                QStringLiteral("<%1>").arg(QLatin1String(raiz)));
        return r;
    };
    ops.push_back(assinar);

    // The RPS delimiter goes by the list's text, so an RPS's own "Rps" is not split.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.delimitarListaRps = true;
    ops.push_back(tx2);
    return l;
}
