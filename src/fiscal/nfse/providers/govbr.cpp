#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>

// GOVBR: ABRASF 1.0 requests whose documents lose two default namespaces of the provider's split
// schemas and get the misspelt civil-construction element repaired; the lote situation is read
// unescaped, an empty invoice list is a lote still in process, no schema check before a proxy
// send, no synchronous send, CR LF line breaks; in homologation the proxy road needs the city's
// homologation servers.

namespace {

// In homologation the city needs homologation servers: without them the provider cannot be tried,
// and the caller is told how to test in production instead.
QString servidoresDeHomologacaoGovBR(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    if (c.Ambiente == akHomologacao &&
        c.ObterArquivoServidores().LerTexto(c.Cidade(), QStringLiteral("NFSe")).isEmpty())
        Lancar<EznNFSeProxyException>(QStringLiteral(
            "Não existem servidores de Homologação para esse município.\r\nPara testar a comunicação, "
            "utilize as seguintes configurações:\r\nComponente NFSe: Ambiente=1 ou NFSe.Ambiente = "
            "akProducao"));
    return xml;
}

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

    // The register of invoices without the escaped carriage returns of the provider's values.
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Herdar);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.tratarRegistro = [](const QString& registro) {
            QString r = registro;
            r.remove(QStringLiteral("&amp;#xD;"));
            r.remove(QStringLiteral("&amp;amp;#xD;"));
            return r;
        };
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    auto situacao = OperacaoAbrasf("ConsultarSituacaoLoteRPS", TznTipoItem::Herdar);
    situacao.extracao = TznExtracao::Escapada;
    ops.push_back(situacao);

    ops.push_back(OperacaoAssinaturaPeloAssinador());

    // The provider's schemas are not the ones a check before sending would use.
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        servidoresDeHomologacaoGovBR(c, item, xml);
        if (c.ValidarEsquemaAntesEnvio)
            Lancar<EznException>(QStringLiteral(
                "A opção de validar esquema antes do envio não está disponível para esta cidade."));
        return xml;
    };
    ops.push_back(enviarProxy);

    ops.push_back(OperacaoSincronoRecusado());

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.textosSituacaoLote = QStringList{"2://*[local-name()=\"ListaNfse\" and normalize-space(.)=\"\"]"};
    lote.prepararEnvio = servidoresDeHomologacaoGovBR;
    ops.push_back(lote);
    for (const char* apelido :
         {"ConsultarNota_ViaProxy", "ConsultarNFSePorRPS_ViaProxy", "CancelarNota_ViaProxy"}) {
        auto proxy = OperacaoAbrasf(apelido, TznTipoItem::Herdar);
        proxy.prepararEnvio = servidoresDeHomologacaoGovBR;
        ops.push_back(proxy);
    }
    return l;
}
