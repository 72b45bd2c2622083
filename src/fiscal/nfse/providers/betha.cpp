#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// BETHA: an ABRASF 1.0 member. Its cancellation names the municipality of the company's city
// whatever the caller passes, a lote still waiting ("E92", exactly) is a lote state, line breaks
// are CR LF, and there is no synchronous send. Its replies hold their invoices in "ComplNfse",
// its proxy send checks the lote against the provider's own schema, and its proxy signer always
// removes accents and signs the third way.

namespace {

// The provider's "ComplNfse" read as the register's "CompNfse"; bare InfNfse invoices (a start tag
// without attributes) wrapped.
QString completarCompNfseBetha(const QString& xml)
{
    QString r = xml;
    if (r.contains(QStringLiteral("<ComplNfse"), Qt::CaseInsensitive)) {
        r.replace(QStringLiteral("<ComplNfse"), QStringLiteral("<CompNfse"), Qt::CaseInsensitive);
        r.replace(QStringLiteral("</ComplNfse>"), QStringLiteral("</CompNfse>"), Qt::CaseInsensitive);
        return r;
    }
    if (!r.contains(QStringLiteral("<InfNfse>"), Qt::CaseInsensitive))
        return r;
    r.replace(QStringLiteral("<InfNfse>"), QStringLiteral("<CompNfse><Nfse><InfNfse>"), Qt::CaseInsensitive);
    r.replace(QStringLiteral("</InfNfse>"), QStringLiteral("</InfNfse></Nfse></CompNfse>"),
              Qt::CaseInsensitive);
    return r;
}

// The first OutrasInformacoes of an invoice in a CDATA section, for the printout to take the
// provider's free text as it is. The text goes in unescaped (a CDATA section reads "&amp;" as it
// stands), and a "]]>" inside it is split across two sections.
QString outrasInformacoesEmCdataBetha(const QString& nota)
{
    static const QString abre = QStringLiteral("<OutrasInformacoes>");
    static const QString fecha = QStringLiteral("</OutrasInformacoes>");
    const qsizetype p = nota.indexOf(abre);
    const qsizetype q = p < 0 ? -1 : nota.indexOf(fecha, p + abre.size());
    if (q < 0)
        return nota;
    QString texto = DecodificarEntidadesNFSe(nota.mid(p + abre.size(), q - p - abre.size()));
    texto.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return nota.left(p) + abre + QStringLiteral("<![CDATA[") + texto + QStringLiteral("]]>") + fecha +
           nota.mid(q + fecha.size());
}

} // namespace

TznDescricaoLayout LayoutBETHA()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("BETHA");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.argumentos = std::vector<TznArgumento>{Txt("?UsarIdCancelamento:'Cancelamento_{NumeroNFSe}"),
                                                    Txt("NumeroNFSe!"),
                                                    Txt("@CNPJ"),
                                                    Txt("@InscricaoMunicipal"),
                                                    Txt("@CodigoIBGE"),
                                                    Txt("CodigoCancelamento"),
                                                    Frag("$assinatura")};
    ops.push_back(cancelar);

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));

    ops.push_back(OperacaoSincronoRecusado());

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.errosEmProcessamento = QStringList{"E92"};
    ops.push_back(lote);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Herdar);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.completarNotas = &completarCompNfseBetha;
        opcoes.tratarNota = &outrasInformacoesEmCdataBetha;
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::AssinarDocumento);
    assinar.tipoAssinatura = 3;
    assinar.removerAcentosAssinatura = true;
    ops.push_back(assinar);

    // The lote against the provider's own schema (while the city checks before sending).
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.validacaoProxy = TznValidacaoProxy::DoLayout;
    enviarProxy.prepararEnvio = ValidacaoNoEsquemaDoProvedor(
        QStringLiteral("http://www.betha.com.br/e-nota-contribuinte-ws"),
        QStringLiteral("nfse-municipal/BETHA/servico_enviar_lote_rps_envio_v01.xsd"));
    ops.push_back(enviarProxy);
    return l;
}
