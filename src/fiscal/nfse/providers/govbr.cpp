#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// GOVBR: ABRASF 1.0 requests whose documents lose two default namespaces of the provider's split
// schemas and get the misspelt civil-construction element repaired; the lote situation is read
// unescaped, an empty invoice list is a lote still in process, no schema check before a proxy
// send, no synchronous send, CR LF line breaks.

namespace {

QString corrigirXmlGovBR(const QString& xml)
{
    QString r = xml;
    static const QRegularExpression lote(
        QStringLiteral(" xmlns=\"[^\"]*servico_enviar_lote_rps_envio\\.xsd\""));
    const QRegularExpressionMatch m = lote.match(r);
    if (m.hasMatch())
        r.remove(m.capturedStart(), m.capturedLength());
    static const QRegularExpression tipos(QStringLiteral(" xmlns=\"[^\"]*tipos_complexos\\.xsd\""));
    r.remove(tipos);
    r.replace(QStringLiteral("ContrucaoCivil>"), QStringLiteral("ConstrucaoCivil>"));
    return r;
}

} // namespace

TznDescricaoLayout LayoutGOVBR()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("GOVBR");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    for (const char* apelido : {"GerarXMLPorTX2", "GerarXMLPorTX2_ViaProxy"}) {
        auto tx2 = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
        tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
            return corrigirXmlGovBR(AjustarXmlDoTx2Abrasf(c, xml, false));
        };
        ops.push_back(tx2);
    }

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Herdar);
    corrigir.corrigir = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        return corrigirXmlGovBR(xml);
    };
    ops.push_back(corrigir);

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    auto situacao = OperacaoAbrasf("ConsultarSituacaoLoteRPS", TznTipoItem::Herdar);
    situacao.extracao = TznExtracao::Escapada;
    ops.push_back(situacao);

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    // The provider's schemas are not the ones a check before sending would use.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        if (c.ValidarEsquemaAntesEnvio)
            Lancar<EznException>(QStringLiteral(
                "A opção de validar esquema antes do envio não está disponível para esta cidade."));
        return xml;
    };
    ops.push_back(enviarProxy);

    ops.push_back(OperacaoSincronoRecusado());

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.textosSituacaoLote = QStringList{"2://*[local-name()=\"ListaNfse\" and normalize-space(.)=\"\"]"};
    ops.push_back(lote);
    return l;
}
