#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/envio_proprio.h"

#include <QRegularExpression>

// AUAD: ABRASF 1.0 documents, but the provider knows the company by an access block, not by a
// signature: the caller's Extras key "Certificado" holds an XML "certificado" with its "nome",
// "cpfCnpj", "inscricaoMunicipal" and "uuid", which every request carries after its document inside
// the provider's operation. Nothing is signed: "AssinarXML" only gives the lote the ABRASF 1.0
// namespace where an older schema left its placeholders. Only the send, the query by RPS and the
// cancellation reach the provider; a send is taken when its reply's code says "ARQUIVO ENVIADO COM
// SUCESSO". The block's key ("uuid") is masked in every log. Line break "&#xD;".

namespace {

const QString kNsAbrasf10Auad = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// The placeholder namespaces an older lote schema leaves: the lote's becomes the ABRASF 1.0 one
// with the signature's beside it, the complex types' goes.
QString namespacesAuad(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    QString r = xml;
    const QString lote = QStringLiteral(" xmlns=\"http://tempuri.org/servico_enviar_lote_rps_envio.xsd\"");
    const qsizetype i = r.indexOf(lote);
    if (i >= 0)
        r.replace(i, lote.size(),
                  QStringLiteral(" xmlns=\"%1\" xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\"")
                      .arg(kNsAbrasf10Auad));
    r.remove(QStringLiteral(" xmlns=\"http://tempuri.org/tipos_complexos.xsd\""));
    return r;
}

// A document reformatted as the provider reads it, without the declaration the reformatting
// writes: inside the operation a declaration would make the request unreadable.
QString formatadoAuad(const QString& xml)
{
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>\\s*"));
    return FormatarXml(xml).remove(declaracao);
}

// A TX2-made lote made fit for the schema, then its namespaces fixed.
QString loteDoTx2Auad(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    return namespacesAuad(c, item, AjustarXmlDoTx2Abrasf(c, xml, false));
}

// The access block of the Extras, checked: an XML "certificado" with the four values. Its key goes
// to the item's credential "ChaveCertificado", so the logs mask it.
QString blocoAcessoAuad(TznParams& p)
{
    const QString bloco =
        ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")), QStringLiteral("Certificado"), false)
            .trimmed();
    if (bloco.isEmpty())
        Lancar<EznNFSeCollectionException>(QStringLiteral("Certificado vazio."));
    // Only a well-formed "certificado" goes into the request: anything else could change what the
    // provider reads around it.
    if (!XmlBemFormado(bloco))
        Lancar<EznNFSeCollectionException>(QStringLiteral("Certificado inválido."));
    TznXPath doc(bloco);
    if (NomeLocal(doc.Raiz()) != QStringLiteral("certificado"))
        Lancar<EznNFSeCollectionException>(QStringLiteral("Certificado inválido."));
    QString uuid;
    for (const QString& campo : {QStringLiteral("nome"), QStringLiteral("cpfCnpj"),
                                 QStringLiteral("inscricaoMunicipal"), QStringLiteral("uuid")}) {
        const auto nos = doc.Selecionar(QStringLiteral("/*/*[local-name()=\"%1\"]").arg(campo));
        const QString valor = nos.empty() ? QString() : ValorDoNo(nos.front()).trimmed();
        if (valor.isEmpty())
            Lancar<EznNFSeCollectionException>(QStringLiteral("Certificado inválido."));
        uuid = valor;
    }
    p.SetParamValue(QStringLiteral("ChaveCertificado"), uuid);
    return formatadoAuad(bloco);
}

// The text of a request before its access block.
QString antesDoBlocoAuad(const QString& requisicao)
{
    const qsizetype i = requisicao.indexOf(QStringLiteral("<certificado>"));
    return i < 0 ? QString() : requisicao.left(i);
}

// A request: the document (`documento`), then the access block, in the operation's template.
class TznItemComBlocoAuad : public TznItemSoapDescrito
{
public:
    using Documento = std::function<QString(TznCustomNFSe&, TznParams&)>;
    TznItemComBlocoAuad(TznDescricaoOperacao d, Documento documento)
        : TznItemSoapDescrito(std::move(d)), documento_(std::move(documento))
    {}
    QString NomeClasse() const override { return QStringLiteral("TznItemComBlocoAuad"); }
    // A required parameter missing is refused as such. Otherwise the send raises the access
    // block's refusal as it is; the query and the cancellation raise whatever failed while their
    // request was built (the block, a template) as a failure of the request, with its message.
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const bool envio = descricao_.apelido == QLatin1String("EnviarLoteRPS");
        try {
            const QString documento = documento_(c, Parametros());
            const QString bloco = blocoAcessoAuad(Parametros());
            const QString requisicao = c.FormatarTemplate(descricao_.template_, {documento, bloco});
            return Envelopar(c, TznCustomNFSe::RemoverQuebrasDeLinha(requisicao));
        } catch (const EznNFSeCheckParams&) {
            throw;
        } catch (const EznNFSeCollectionException& e) {
            if (envio)
                throw;
            Lancar<EznNFSeException>(e.Mensagem());
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
    QString ObterIdentificadorEnvio(const QString& requisicao) override
    {
        return TznItemSoapDescrito::ObterIdentificadorEnvio(antesDoBlocoAuad(requisicao));
    }
    // One print pointer file per RPS, named by the provider's CNPJ and the RPS's number, series and
    // type. An RPS whose provider has no CNPJ is named without it, so the other RPS of the lote keep
    // their files; one without its number, series or type is refused.
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override
    {
        lista.clear();
        TznXPath doc(xml);
        for (xmlNode* rps : doc.Selecionar(QStringLiteral("//*[local-name()=\"Rps\"]"))) {
            TznXPath um(XmlDoElemento(rps));
            QString cnpj;
            ObterValorXPath(um.GetXML(),
                            QStringLiteral("//*[local-name()=\"Prestador\"]//*[local-name()=\"Cnpj\"]"),
                            cnpj);
            QStringList partes{cnpj.trimmed()};
            for (const char* nome : {"Numero", "Serie", "Tipo"}) {
                const auto nos = um.Selecionar(
                    QStringLiteral("//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"%1\"]")
                        .arg(QLatin1String(nome)));
                if (nos.empty())
                    Lancar<EznNFSeException>(
                        QStringLiteral(
                            "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                            .arg(QLatin1String(nome)));
                partes << ValorDoNo(nos.front()).trimmed();
            }
            lista << partes.join(QLatin1Char('_'));
        }
    }

private:
    Documento documento_;
};

TznDescricaoOperacao comBlocoAuad(TznDescricaoOperacao o, TznItemComBlocoAuad::Documento documento)
{
    o.tipo = TznTipoItem::Proprio;
    QStringList parametros = o.parametros.value_or(QStringList{});
    parametros << QStringLiteral("Extras") << QStringLiteral("*ChaveCertificado");
    o.parametros = parametros;
    o.fabrica = [o, documento] { return std::make_unique<TznItemComBlocoAuad>(o, documento); };
    return o;
}

// The proxy road's send is taken only when the reply names a protocol and its code says the file
// was sent.
QString protocoloDoEnvioAuad(const QString&, TznCollectionItem& alvo)
{
    const QString resposta =
        ExtrairConteudoEscapado(QString(alvo.Response()).remove(QStringLiteral("&#xD;")));
    QString protocolo, codigo;
    ObterValorXPath(resposta, QStringLiteral("//*[local-name()=\"Protocolo\"]"), protocolo);
    ObterValorXPath(
        resposta,
        QStringLiteral("//*[local-name()=\"ListaMensagemRetorno\"]/*[local-name()=\"MensagemRetorno\"]/"
                       "*[local-name()=\"Codigo\"]"),
        codigo);
    return codigo == QStringLiteral("ARQUIVO ENVIADO COM SUCESSO") ? protocolo : QString();
}

TznDescricaoOperacao assinarAuad(const char* apelido)
{
    auto assinar = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Resposta);
    assinar.parametros = QStringList{"XML", "Extras"};
    assinar.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    assinar.extrairRetorno = &namespacesAuad;
    return assinar;
}

} // namespace

TznDescricaoLayout LayoutAuad()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("AUAD");
    l.base = QStringLiteral("ABRASF");
    // Every ABRASF 1.0 operation but the common field.
    l.apelidos = QStringList{"GerarXMLPorTX2",
                             "AssinarXML",
                             "EnviarLoteRPS",
                             "ConsultarLoteRPS",
                             "ConsultarNFSe",
                             "ConsultarNFSePorRPS",
                             "CancelarNFSe",
                             "RetornaStringQuebraDeLinha",
                             "CorrigirXml",
                             "GerarRegisterXml",
                             "ConsultarSituacaoLoteRPS",
                             "ExtractEscapedContent",
                             "RetornaChave",
                             "GerarXMLPorTX2_ViaProxy",
                             "Enviar_ViaProxy",
                             "EnviarSincrono_ViaProxy",
                             "AssinarXML_ViaProxy",
                             "ConsultarLote_ViaProxy",
                             "ConsultarNota_ViaProxy",
                             "ConsultarNFSePorRPS_ViaProxy",
                             "CancelarNota_ViaProxy"};
    auto& ops = l.operacoes;

    ops.push_back(assinarAuad("AssinarXML"));
    ops.push_back(assinarAuad("AssinarXML_ViaProxy"));

    // Both TX2 conversions give the lote its namespaces.
    auto tx2Direto = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::Herdar);
    tx2Direto.prepararEnvio = &loteDoTx2Auad;
    ops.push_back(tx2Direto);

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.prepararEnvio = &loteDoTx2Auad;
    ops.push_back(tx2);

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Herdar);
    envio.parametros = QStringList{"XML"};
    envio.template_ = "RecepcionarLoteRps.xml";
    envio.tipoServico = 0;
    envio.prefixoLog = "enviar_lote_rps_";
    envio.xpathIdentificador = "//*[local-name()=\"NumeroLote\"]";
    envio.xpathProtocolo = "//*[local-name()=\"Protocolo\"]";
    // The provider's word that the file was sent is no refusal.
    envio.xpathMensagens = "//*[local-name()=\"MensagemRetorno\"][not(*[local-name()=\"Codigo\"]=\"ARQUIVO "
                           "ENVIADO COM SUCESSO\")]";
    envio.ponteirosImpressao = true;
    ops.push_back(comBlocoAuad(envio, [](TznCustomNFSe&, TznParams& p) {
        return formatadoAuad(p.ReadParamValue(QStringLiteral("XML"), false));
    }));

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Herdar);
    porRps.parametros = QStringList{"NumeroRPS", "SerieRPS", "TipoRPS"};
    porRps.template_ = "ConsultarNfsePorRps.xml";
    porRps.tipoServico = 3;
    porRps.nomeServico = "ConsultarNFsePorRps";
    porRps.prefixoLog = "consultar_nfse_rps_";
    porRps.xpathIdentificador = "(//*[local-name()=\"Numero\"])[1] + (//*[local-name()=\"Serie\"])[1] + "
                                "(//*[local-name()=\"Tipo\"])[1]";
    ops.push_back(comBlocoAuad(porRps, [](TznCustomNFSe& c, TznParams& p) {
        return formatadoAuad(
            c.FormatarTemplate(QStringLiteral("ConsultarNfsePorRpsEnvio.xml"),
                               {EscaparTextoXml(p.GetParamValue(QStringLiteral("NumeroRPS"))),
                                EscaparTextoXml(p.GetParamValue(QStringLiteral("SerieRPS"))),
                                EscaparTextoXml(p.GetParamValue(QStringLiteral("TipoRPS"))),
                                EscaparTextoXml(c.CNPJ), EscaparTextoXml(c.InscricaoMunicipal)}));
    }));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Herdar);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    ops.push_back(comBlocoAuad(cancelar, [](TznCustomNFSe& c, TznParams& p) {
        const QString numero = p.ReadParamValue(QStringLiteral("NumeroNFSe"), true).trimmed();
        QString municipio = p.GetParamValue(QStringLiteral("CodigoMunicipioIBGE")).trimmed();
        if (municipio.isEmpty())
            municipio = c.CodigoIBGEDaCidade().trimmed();
        QString codigo = p.GetParamValue(QStringLiteral("CodigoCancelamento")).trimmed();
        if (codigo.isEmpty())
            codigo = QStringLiteral("2");
        return formatadoAuad(c.FormatarTemplate(QStringLiteral("CancelarNfseEnvio.xml"),
                                                {EscaparTextoXml(numero), EscaparTextoXml(c.CNPJ),
                                                 EscaparTextoXml(c.InscricaoMunicipal),
                                                 EscaparTextoXml(municipio), EscaparTextoXml(codigo)}));
    }));

    ops.push_back(OperacaoEnvioProxyProprio(&protocoloDoEnvioAuad));

    auto porRpsProxy = OperacaoAbrasf("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::ProxyRepassar);
    porRpsProxy.parametros = QStringList{"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"};
    porRpsProxy.alvo = "ConsultarNFSePorRPS";
    porRpsProxy.repasse =
        QStringList{"NumeroRPS>NumeroRPS", "SerieRPS>SerieRPS", "TipoRPS>TipoRPS", "Extras>Extras"};
    ops.push_back(porRpsProxy);

    // The code "2" when the caller gives none; the provider's refusal read before its confirmation.
    auto cancelarNota = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar);
    cancelarNota.parametros = QStringList{"ChaveNota", "Extras"};
    cancelarNota.alvo = "CancelarNFSe";
    cancelarNota.repasse = QStringList{"Extras:CodigoCancelamento='2>CodigoCancelamento"};
    cancelarNota.xpathSucesso =
        "//*[local-name()=\"InfConfirmacaoCancelamento\"][not(//*[local-name()=\"MensagemRetorno\"])]";
    cancelarNota.xpathFalha = "//*[local-name()=\"MensagemRetorno\"]";
    cancelarNota.xpathMensagemFalha = "//*[local-name()=\"MensagemRetorno\"]//*[local-name()=\"Mensagem\"]";
    ops.push_back(cancelarNota);

    ops.push_back(OperacaoRecusada("ConsultarLoteRPS", {"Protocolo"}));
    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    const QString porRpsApenas =
        QStringLiteral("Essa operação não é suportada para esta cidade. Utilize a consulta por RPS.");
    ops.push_back(OperacaoRecusada("ConsultarNFSe",
                                   {"NumeroNFSe", "DataInicial", "DataFinal", "TomadorCPFCNPJ", "Extras"},
                                   porRpsApenas));
    ops.push_back(OperacaoRecusada("ConsultarNota_ViaProxy",
                                   {"NumeroNota", "Extras", "DataInicial", "DataFinal", "TomadorCPFCNPJ"},
                                   porRpsApenas));

    auto situacao = OperacaoAbrasf("ConsultarSituacaoLoteRPS", TznTipoItem::Recusado);
    situacao.parametros = QStringList{"Protocolo"};
    situacao.recusa = TznRecusa::Indisponivel;
    situacao.mensagem = QStringLiteral("Consulta de Situação do Lote não disponível para este padrão");
    ops.push_back(situacao);

    ops.push_back(
        OperacaoSincronoRecusado(QStringLiteral("Envio Síncrono de NFS-e não disponível para este padrão.")));
    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("&#xD;")));
    return l;
}
