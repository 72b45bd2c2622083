#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/rps_do_tx2.h"
#include "fiscal/nfse/providers/saatri_comum.h"

#include <QRegularExpression>

// SISTEMAS4R: an ABRASF 1.0 member whose lotes are the provider's 2.0 documents (the shipped
// ISSONLINE4R schema: the synchronous lote, each RPS a declaration of the service without an
// identifier). The provider works synchronously only: the TX2 is converted only for a synchronous
// send ("EnvioSincrono=true" in the Extras), the asynchronous send and the NFS-e query are refused,
// the lote query answers in production only. Nothing is signed: the proxy road's signing gives the
// document back as it came. The cancellation goes in the layout's envelope as it is, unsigned,
// named by the city's IBGE code ("0" when the city has none); its code "0" goes as "1". Accents as the
// component says on every request; CR LF line breaks.

namespace {

// The TX2 conversion serves the synchronous send only.
QString somenteSincronoSistemas4R(TznCustomNFSe&, TznItemDescrito& item, const QString& tx2)
{
    const QString extras =
        dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras"));
    if (!extras.contains(QStringLiteral("EnvioSincrono=true"), Qt::CaseInsensitive))
        Lancar<EznNFSeEnvioAssincronoInexistente>(
            QStringLiteral("Geração de Xml Assíncrono não suportado pelo padrão Sistemas4R."));
    // The provider's lote holds one RPS: a second one would be written over the first.
    if (RpsNoTx2(tx2) > 1)
        Lancar<EznNFSeException>(QStringLiteral("O padrão Sistemas4R aceita um só RPS por lote."));
    return tx2;
}

// The document made fit for the schema; the competence is a date and time there, the screen
// writes the date alone.
QString competenciaSistemas4R(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    static const QRegularExpression soData(
        QStringLiteral("<Competencia>(\\d{4}-\\d{2}-\\d{2})</Competencia>"));
    return AjustarXmlDoTx2Abrasf(c, xml, false)
        .replace(soData, QStringLiteral("<Competencia>\\1T00:00:00</Competencia>"));
}

// The schema check before sending, when the component asks: the provider takes its documents
// unsigned, but its schema lists a signature after each declaration and after the lote; for the check
// alone an empty one stands there, so every other rule of the schema is still checked.
QString validadoSistemas4R(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    if (!c.ValidarEsquemaAntesEnvio)
        return xml;
    static const QString assinaturaVazia = QStringLiteral(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"\"><DigestMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue></DigestValue></Reference>"
        "</SignedInfo><SignatureValue></SignatureValue></Signature>");
    QString copia = xml;
    for (const QString& fim :
         {QStringLiteral("</InfDeclaracaoPrestacaoServico>"), QStringLiteral("</LoteRps>")})
        copia.replace(fim, fim + assinaturaVazia);
    QString erros;
    const QString esquema = QStringLiteral("nfse-municipal/ISSONLINE4R/nfsev20.xsd");
    ValidarXmlComEsquema(copia, QStringLiteral("http://www.abrasf.org.br/nfse.xsd"), PastaSchemasCom(esquema),
                         QString(), esquema, erros);
    return xml;
}

QString loteSoEmProducaoSistemas4R(TznCustomNFSe& c, TznItemDescrito&, const QString& texto)
{
    if (c.Ambiente != akProducao)
        Lancar<EznNFSeOperacaoIndisponivelException>(
            QStringLiteral("Consulta de Lote não disponível no ambiente de homologação."));
    return texto;
}

QString acentosSistemas4R(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    return TznXMLItem::TratarAcentos(xml, c.RemoverAcentos);
}

// The cancellation in the layout's envelope as it is: the number, the company, the city's IBGE code
// and the code ("0" as "1"). A city without an IBGE code goes as "0": the provider answers for it.
class TznCancelarNFSeSistemas4R : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznCancelarNFSeSistemas4R"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const QString numero = Parametros().ReadParamValue(QStringLiteral("NumeroNFSe"), true).trimmed();
        QString codigo = Parametros().GetParamValue(QStringLiteral("CodigoCancelamento")).trimmed();
        if (codigo == QStringLiteral("0"))
            codigo = QStringLiteral("1");
        try {
            QString municipio = c.CodigoIBGEDaCidade().trimmed();
            if (municipio.isEmpty())
                municipio = QStringLiteral("0");
            const QString pedido = c.FormatarTemplate(QStringLiteral("CancelarNfse.xml"),
                                                      {EscaparTextoXml(numero), EscaparTextoXml(c.CNPJ),
                                                       EscaparTextoXml(c.InscricaoMunicipal),
                                                       EscaparTextoXml(municipio), EscaparTextoXml(codigo)});
            return PrepararXMLEnvio(c, c.FormatarTemplate(QStringLiteral("envelope_soap.xml"),
                                                          {TznCustomNFSe::RemoverQuebrasDeLinha(pedido)}));
        } catch (const EznNFSeException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
};

} // namespace

TznDescricaoLayout LayoutSistemas4R()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("SISTEMAS4R");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.prepararTx2 = &somenteSincronoSistemas4R;
    tx2.prepararEnvio = &competenciaSistemas4R;
    // A 2.x RPS holds an "Rps" of its own: the delimiter goes by the list's text.
    tx2.delimitarListaRps = true;
    ops.push_back(tx2);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Proprio);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento"};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    cancelar.fabrica = [cancelar] { return std::make_unique<TznCancelarNFSeSistemas4R>(cancelar); };
    ops.push_back(cancelar);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.validacaoProxy = TznValidacaoProxy::DoLayout;
    sincrono.prepararEnvio = &validadoSistemas4R;
    ops.push_back(sincrono);

    auto assincrono = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    assincrono.parametros = QStringList{"XML", "Extras"};
    assincrono.recusa = TznRecusa::AssincronoInexistente;
    assincrono.mensagem = QStringLiteral("Envio Assíncrono de NFS-e não disponível para este padrão");
    ops.push_back(assincrono);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\r\n")));
    ops.push_back(OperacaoRecusada("ConsultarNFSe", {"NumeroNFSe", "DataInicial", "DataFinal"}));

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Herdar);
    lote.prepararEnvio = &loteSoEmProducaoSistemas4R;
    ops.push_back(lote);

    // The print register reads the 2.x lote's RPS and the replies' "CompNfse".
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathRps = [](const QString&) {
            return QStringLiteral("//*[local-name()=\"ListaRps\"]/*[local-name()=\"Rps\"]");
        };
        opcoes.xpathNotas = [](const QString&) { return QStringLiteral("//*[local-name()=\"CompNfse\"]"); };
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Corrigir);
    corrigir.corrigir = &acentosSistemas4R;
    ops.push_back(corrigir);

    ops.push_back(OperacaoAssinaturaSaatri());
    return l;
}
