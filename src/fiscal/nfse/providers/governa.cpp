#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/registro_por_ponteiro.h"
#include "fiscal/nfse/providers/rps_do_tx2.h"

#include <QRegularExpression>

// Governa: an ABRASF 1.0 member whose provider takes documents of its own ("ts"/"tc" names: an
// RPS is a "tcInfRps" with "tsNumRps" and "tsCodVer", the provider's registration "tsCodCadBic",
// the access key "tsChvAcs"). One RPS per lote; nothing is signed (the signer only corrects the
// document: the first empty "tsVrsArq" gets "3"); the access key ("ChaveAcesso") is filled into the
// lote's empty "tsChvAcs" and carried by the RPS query and the cancellation: it is a credential,
// masked in every log. The lote, situation and NFS-e queries and the asynchronous proxy send are
// refused. Success and failure are the provider's flags ("tsFlgRet", "tsFlgEtt": "V" or "F") and
// its texts ("tsDesOco"). The print register finds an invoice's RPS through the pointer file named
// by registration, RPS number and verification code. Line break CR LF.

namespace {

const QString kUmRpsGoverna = QStringLiteral("Não é suportado o envio de mais de 1 RPS por lote");
const QStringList kCredenciaisGoverna{"*Extras:ChaveAcesso", "*Extras:Senha", "*Extras:Login"};

void verificarRpsUnicoGoverna(const QString& xml)
{
    TznXPath doc(QString(xml).remove(QStringLiteral("tem:")));
    if (doc.Selecionar(QStringLiteral("//*[local-name()=\"tcInfRps\"]")).size() > 1)
        Lancar<EznNFSeCollectionException>(kUmRpsGoverna);
}

QString tx2Governa(TznCustomNFSe&, TznItemDescrito&, const QString& tx2)
{
    if (RpsNoTx2(tx2) > 1)
        Lancar<EznNFSeCollectionException>(kUmRpsGoverna);
    return tx2;
}

// The XML a TX2 became, fit for the lote's description: amounts and the rate with a decimal point,
// the taker's document in digits, the issue date without its time, the empty version and key.
void definirValorGoverna(xmlNode* no, const QString& valor)
{
    if (valor != ValorDoNo(no))
        xmlNodeSetContent(no, BAD_CAST EscaparTextoXml(valor).toUtf8().constData());
}

QString ajustarTx2Governa(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    TznXPath doc;
    try {
        doc.LoadXML(xml);
    } catch (const std::exception&) {
        return xml;
    }
    for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[starts-with(local-name(), \"tsVlr\") or "
                                                    "local-name()=\"tsPctAlq\"]")))
        if (ValorDoNo(n).contains(QLatin1Char(',')))
            definirValorGoverna(
                n,
                ValorDoNo(n).trimmed().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
    for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"tsNumDocTmd\"]")))
        definirValorGoverna(n, ValorDoNo(n).remove(QRegularExpression(QStringLiteral("\\D"))));
    for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"tsDatEmsRps\"]")))
        definirValorGoverna(n, ValorDoNo(n).trimmed().left(10));
    // The version and the access key stand empty after the registration: the correction writes
    // the one, the send fills the other.
    QString r = doc.GetXML();
    const auto inserirDepois = [&r](const QString& anterior, const QString& nome) {
        const QString fim = QStringLiteral("</%1>").arg(anterior);
        const qsizetype i = r.indexOf(fim);
        if (i >= 0 && !r.contains(QStringLiteral("<%1").arg(nome)))
            r.insert(i + fim.size(), QStringLiteral("<%1></%1>").arg(nome));
    };
    inserirDepois(QStringLiteral("tsCodCadBic"), QStringLiteral("tsVrsArq"));
    inserirDepois(QStringLiteral("tsVrsArq"), QStringLiteral("tsChvAcs"));
    return r;
}

QString corrigirGoverna(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    verificarRpsUnicoGoverna(xml);
    QString r = xml;
    const QString vazio = QStringLiteral("<tsVrsArq></tsVrsArq>");
    const qsizetype i = r.indexOf(vazio);
    if (i >= 0)
        r.replace(i, vazio.size(), QStringLiteral("<tsVrsArq>3</tsVrsArq>"));
    return r;
}

// The access key into the lote's first empty "tsChvAcs" (required only when there is one).
QString preencherChaveGoverna(const QString& xml, const std::function<QString()>& chave)
{
    const QString vazio = QStringLiteral("<tsChvAcs></tsChvAcs>");
    const qsizetype i = xml.indexOf(vazio);
    if (i < 0)
        return xml;
    return QString(xml).replace(i, vazio.size(),
                                QStringLiteral("<tsChvAcs>%1</tsChvAcs>").arg(EscaparTextoXml(chave())));
}

// The lote send: one RPS, the access key filled; the pointer files "IM_tsNumRps_tsCodVer".
class TznEnviarGoverna : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSGoverna"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        QString xml = Parametros().GetParamValue(QStringLiteral("XML"));
        verificarRpsUnicoGoverna(xml);
        xml = preencherChaveGoverna(
            xml, [this] { return Parametros().ReadParamValue(QStringLiteral("ChaveAcesso"), true); });
        return Envelopar(c, xml);
    }
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override
    {
        lista.clear();
        TznXPath doc(xml);
        QString inscricao;
        if (!ObterValorXPath(xml, QStringLiteral("//*[local-name()=\"tsCodCadBic\"]"), inscricao))
            Lancar<EznNFSeException>(
                QStringLiteral("Erro ao processar o retorno do envio: não foi possível encontrar "
                               "a Inscrição Municipal do Prestador no XML de envio"));
        for (xmlNode* rps : doc.Selecionar(QStringLiteral("//*[local-name()=\"tcInfRps\"]"))) {
            QStringList chave{inscricao.trimmed()};
            for (const QString& campo : {QStringLiteral("tsNumRps"), QStringLiteral("tsCodVer")}) {
                const QString valor = ValorDoFilhoNFSe(rps, campo);
                if (valor.isEmpty())
                    Lancar<EznNFSeException>(
                        QStringLiteral(
                            "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                            .arg(campo));
                chave << valor;
            }
            lista << chave.join(QLatin1Char('_'));
        }
    }
};

// The proxy road's signer: the collection's "AssinarXML" (the correction) on the caller's document.
class TznAssinarProxyGoverna : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznAssinar_ProxyNFSeGoverna"); }
    void Execute(TznCustomNFSe& c) override
    {
        c.ObterItem(QStringLiteral("AssinarXML"))
            .Parametros()
            .SetParamValue(QStringLiteral("XML"), Parametros().GetParamValue(QStringLiteral("XML")));
        SetResponse(c.ExecutarComando(QStringLiteral("AssinarXML")));
    }
};

TznDescricaoOperacao recusadaGoverna(const QString& apelido, const QStringList& parametros)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Recusado);
    o.parametros = parametros;
    o.recusa = TznRecusa::OperacaoIndisponivel;
    o.mensagem = "Essa operação não é suportada para esta cidade.";
    return o;
}

QString extrasGoverna(TznItemDescrito& item)
{
    return dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras"));
}

QString chaveDosExtrasGoverna(const QString& extras, const QString& alternativa)
{
    QString chave = ObterParametroExtra(extras, QStringLiteral("ChaveAcesso"), false).trimmed();
    if (chave.isEmpty())
        chave = ObterParametroExtra(extras, alternativa, false).trimmed();
    if (chave.isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro Extra \"ChaveAcesso\" não possui valor"));
    return chave;
}

} // namespace

TznDescricaoLayout LayoutGoverna()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Governa");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    // The TX2 onto the provider's own lote (nfse/Esquemas/Governa), one RPS.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::Herdar);
    tx2.prepararTx2 = &tx2Governa;
    tx2.prepararEnvio = &ajustarTx2Governa;
    ops.push_back(tx2);
    auto tx2Proxy = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2Proxy.prepararTx2 = &tx2Governa;
    tx2Proxy.prepararEnvio = &ajustarTx2Governa;
    // The delimiter around the lote's one RPS.
    tx2Proxy.xpathRps = "//*[local-name()=\"tcRps\"]";
    ops.push_back(tx2Proxy);

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Corrigir);
    corrigir.parametros = QStringList{"XML"};
    corrigir.corrigir = &corrigirGoverna;
    ops.push_back(corrigir);
    // Nothing is signed: the signer only corrects the document.
    auto assinar = corrigir;
    assinar.apelido = "AssinarXML";
    ops.push_back(assinar);
    auto assinarProxy = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Proprio);
    assinarProxy.parametros = QStringList{"XML", "Extras"};
    assinarProxy.fabrica = [assinarProxy] { return std::make_unique<TznAssinarProxyGoverna>(assinarProxy); };
    ops.push_back(assinarProxy);

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    enviar.parametros = QStringList{"XML", "*ChaveAcesso"};
    enviar.tipoServico = 0;
    enviar.prefixoLog = "enviar_lote_rps_";
    enviar.xpathIdentificador = "//*[local-name()=\"tsNumRps\"]";
    enviar.xpathProtocolo =
        "//*[local-name()=\"tsFlgRet\" and text()=\"V\"]/../*[local-name()=\"tsDesOco\" and "
        "text()=\"RPS Importado com sucesso.\"]/../*[local-name()=\"tsNumNot\"]";
    enviar.ponteirosImpressao = true;
    enviar.fabrica = [enviar] { return std::make_unique<TznEnviarGoverna>(enviar); };
    ops.push_back(enviar);

    ops.push_back(recusadaGoverna("ConsultarSituacaoLoteRPS", {"Protocolo"}));
    ops.push_back(recusadaGoverna("ConsultarLoteRPS", {"Protocolo"}));
    ops.push_back(recusadaGoverna("ConsultarNFSe", {"NumeroNFSe"}));

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Soap);
    porRps.parametros = QStringList{"NumeroRPS", "CodigoVerificacao", "*ChaveAcesso"};
    porRps.template_ = "ConsultarNfsePorRps.xml";
    porRps.argumentos = std::vector<TznArgumento>{Txt("@InscricaoMunicipal"), Txt("ChaveAcesso"),
                                                  Txt("NumeroRPS"), Txt("CodigoVerificacao")};
    porRps.tipoServico = 3;
    porRps.nomeServico = "ConsultarNFsePorRps";
    porRps.prefixoLog = "consultar_nfse_rps_";
    porRps.xpathIdentificador = "//*[local-name()=\"tsNumRPS\"] + //*[local-name()=\"tsCodVer\"]";
    ops.push_back(porRps);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros =
        QStringList{"NumeroNFSe", "CodigoVerificacao", "*ChaveAcesso", "MotivoCancelamento=Cancelamento"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("@InscricaoMunicipal"), Txt("ChaveAcesso!"), Txt("NumeroNFSe!"),
                                  Txt("CodigoVerificacao!"), Txt("MotivoCancelamento=Cancelamento")};
    cancelar.assinar = false;
    cancelar.envoltorio = QStringLiteral("");
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"tsNumNot\"]";
    ops.push_back(cancelar);

    TznRegistroPorPonteiro registro;
    registro.xpathRps = QStringLiteral("//*[local-name()=\"tcInfRps\"]");
    registro.xpathNotas = QStringLiteral("//*[local-name()=\"tcInfRetConsultaRPS\"]");
    registro.chave = [](TznCustomNFSe& c, xmlNode* nota) -> QStringList {
        const QString numero = ValorDoFilhoNFSe(nota, QStringLiteral("tsNumRps"));
        const QString codigo = ValorDoFilhoNFSe(nota, QStringLiteral("tsCodVer"));
        if (c.InscricaoMunicipal.trimmed().isEmpty() || numero.isEmpty() || codigo.isEmpty())
            return {};
        return {c.InscricaoMunicipal.trimmed(), numero, codigo};
    };
    // A log holds one RPS: the first.
    registro.rpsNoLog = [](TznXPath& log, const QStringList&) -> xmlNode* {
        const auto rps = log.Selecionar(QStringLiteral("//*[local-name()=\"tcInfRps\"]"));
        return rps.empty() ? nullptr : rps.front();
    };
    // Print mode 2 puts each RPS of the lote in an "Rps" element of its record, as mode 3 does.
    registro.xmlDoRps = [](TznCustomNFSe&, TznXPath&, xmlNode* rps, bool doLog) {
        return doLog ? XmlDoElemento(rps)
                     : QStringLiteral("<Rps>") + XmlDoElemento(rps) + QStringLiteral("</Rps>");
    };
    auto gerarRegistro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    gerarRegistro.fabrica = [registro] { return CriarRegistroPorPonteiro(registro); };
    ops.push_back(gerarRegistro);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\r\n")));

    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    enviarProxy.parametros = QStringList{"XML", "Extras"};
    enviarProxy.recusa = TznRecusa::AssincronoInexistente;
    enviarProxy.mensagem = "Envio Assíncrono de NFS-e não disponível para este padrão.";
    ops.push_back(enviarProxy);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.parametros = QStringList{"XML", "Extras"} + kCredenciaisGoverna;
    // One RPS; the access key of the Extras (its "Senha" read as the key) into the empty "tsChvAcs".
    sincrono.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        verificarRpsUnicoGoverna(xml);
        const QString extras = extrasGoverna(item);
        return preencherChaveGoverna(xml, [&] {
            const QString chave = chaveDosExtrasGoverna(extras, QStringLiteral("Senha"));
            // The send's credential: masked in its logs.
            c.ObterItem(QStringLiteral("EnviarLoteRPS"))
                .Parametros()
                .SetParamValue(QStringLiteral("ChaveAcesso"), chave);
            return chave;
        });
    };
    sincrono.xpathErro =
        "//*[local-name()=\"tsFlgRet\" and text()=\"F\"]|//*[local-name()=\"tsFlgEtt\" and "
        "text()=\"F\"]|//*[local-name()=\"tsFlgRet\" and text()=\"V\"]/../*[local-name()=\"tsDesOco\" "
        "and text()=\"RPS já Importado.\"]";
    sincrono.xpathNumeroNfse = "//*[local-name()=\"tsNumNot\"]";
    ops.push_back(sincrono);

    auto porRpsProxy = OperacaoAbrasf("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::Herdar);
    porRpsProxy.parametros = QStringList{"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"} + kCredenciaisGoverna;
    porRpsProxy.repasse = QStringList{"NumeroRPS>NumeroRPS", "TipoRPS>CodigoVerificacao"};
    // The access key of the Extras, or its login (with the password after it, when given).
    porRpsProxy.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& texto) {
        const QString extras = extrasGoverna(item);
        QString chave = ObterParametroExtra(extras, QStringLiteral("ChaveAcesso"), false).trimmed();
        if (chave.isEmpty())
            chave = ObterParametroExtra(extras, QStringLiteral("Login"), false).trimmed() +
                    ObterParametroExtra(extras, QStringLiteral("Senha"), false).trimmed();
        if (chave.isEmpty())
            Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro Extra \"ChaveAcesso\" não possui valor"));
        c.ObterItem(QStringLiteral("ConsultarNFSePorRPS"))
            .Parametros()
            .SetParamValue(QStringLiteral("ChaveAcesso"), chave);
        return texto;
    };
    ops.push_back(porRpsProxy);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.parametros = QStringList{"ChaveNota", "Extras"} + kCredenciaisGoverna;
    // The verification code: the key's second part, else the Extras' (required then). The access
    // key of the Extras; a blank one followed at once by the password ("ChaveAcesso=;Senha=...")
    // is that password, as the provider's own forms write it.
    cancelarProxy.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& chave) {
        const QString extras = extrasGoverna(item);
        QString acesso = ObterParametroExtra(extras, QStringLiteral("ChaveAcesso"), false).trimmed();
        if (acesso.isEmpty() && extras.contains(QStringLiteral("ChaveAcesso=;Senha=")))
            acesso = ObterParametroExtra(extras, QStringLiteral("Senha"), false).trimmed();
        if (acesso.isEmpty())
            Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro Extra \"ChaveAcesso\" não possui valor"));
        c.ObterItem(QStringLiteral("CancelarNFSe"))
            .Parametros()
            .SetParamValue(QStringLiteral("ChaveAcesso"), acesso);
        if (chave.split(QLatin1Char('_'), Qt::SkipEmptyParts).size() < 2) {
            const QString codigo =
                ObterParametroExtra(extrasGoverna(item), QStringLiteral("CodigoVerificacao"), false)
                    .trimmed();
            if (codigo.isEmpty())
                Lancar<EznNFSeCheckParams>(
                    QStringLiteral("Parâmetro Extra \"CodigoVerificacao\" não possui valor"));
            c.ObterItem(QStringLiteral("CancelarNFSe"))
                .Parametros()
                .SetParamValue(QStringLiteral("CodigoVerificacao"), codigo);
        }
        return chave;
    };
    cancelarProxy.repasse =
        QStringList{"Chave:1>CodigoVerificacao", "Extras:MotivoCancelamento>MotivoCancelamento"};
    cancelarProxy.xpathSucesso =
        "//*[local-name()=\"tsFlgRet\" and text()=\"V\"]/../*[local-name()=\"tsDesOco\" and "
        "text()=\"Nota Fiscal cancelada com sucesso.\"]";
    cancelarProxy.xpathFalha =
        "//*[local-name()=\"tsFlgEtt\" and text()=\"F\"]|//*[local-name()=\"tsFlgRet\" and "
        "text()=\"F\"]";
    cancelarProxy.xpathMensagemFalha =
        "//*[local-name()=\"tsFlgEtt\" and text()=\"F\"]/../*[local-name()=\"tsDesOco\"]|//*[local-name()="
        "\"tsFlgRet\" and text()=\"F\"]/../*[local-name()=\"tsDesOco\"]";
    ops.push_back(cancelarProxy);
    // The printout reads the provider's own documents: each "tcInfRetConsultaRPS" of a reply, each
    // "tcInfRps" of a lote (the provider knows the company by its registration alone).
    l.impressao = TznImpressaoLayout{QStringLiteral("tcInfRetConsultaRPS"),
                                     QStringLiteral("tcInfRps"),
                                     {{"NumeroNfse", XPathCampoImpressao({"tsNumNot"})},
                                      {"CodigoVerificacao", XPathCampoImpressao({"tsCodVer"})},
                                      {"DataEmissao", XPathCampoImpressao({"tsDatEmsRps"})},
                                      {"NumeroRps", XPathCampoImpressao({"tsNumRps"})},
                                      {"PrestadorInscricaoMunicipal", XPathCampoImpressao({"tsCodCadBic"})},
                                      {"TomadorCpfCnpj", XPathCampoImpressao({"tsNumDocTmd"})},
                                      {"TomadorRazaoSocial", XPathCampoImpressao({"tsNomTmd"})},
                                      {"TomadorEndereco", XPathCampoImpressao({"tsDesEndTmd"})},
                                      {"Discriminacao", XPathCampoImpressao({"tsDesSvc"})},
                                      {"ItemListaServico", XPathCampoImpressao({"tsCodAti"})},
                                      {"ValorServicos", XPathCampoImpressao({"tsVlrSvc"})},
                                      {"ValorDeducoes", XPathCampoImpressao({"tsVlrDed"})},
                                      {"Aliquota", XPathCampoImpressao({"tsPctAlq"})}}};
    return l;
}
