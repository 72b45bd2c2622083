#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// SIMPLISS: the login-in-the-body requests of CSM (its templates too), with the provider's own
// message for a missing login, and a synchronous issue ("GerarNfse", the request
// "GerarNovaNfseEnvio") whose wrapper carries the login beside the document. A synchronous request
// gets its own namespace correction: the root prefixed with the service's namespace, the provider
// and the invoice data in the schema's. The screen's TX2 becomes that request through its own
// mapping when the Extras ask for a synchronous send.

namespace {

// Each replacement on the first occurrence only, as the provider's documents need it once.
QString trocarPrimeiroSimpliss(const QString& texto, const QString& de, const QString& para)
{
    QString r = texto;
    const qsizetype i = r.indexOf(de);
    if (i >= 0)
        r.replace(i, de.size(), para);
    return r;
}

QString corrigirXmlSimpliss(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    if (!xml.contains(QStringLiteral("GerarNovaNfseEnvio")))
        return CorrigirNamespacesLoginNoCorpo(xml);
    const QString servico = NamespaceServicoLoginNoCorpo();
    const QString esquema = NamespaceEsquemaLoginNoCorpo();
    QString r =
        trocarPrimeiroSimpliss(xml, QStringLiteral("<GerarNovaNfseEnvio xmlns=\"%1\">").arg(esquema),
                               QStringLiteral("<sis:GerarNovaNfseEnvio  xmlns:sis=\"%1\">").arg(servico));
    r = trocarPrimeiroSimpliss(r, QStringLiteral("</GerarNovaNfseEnvio>"),
                               QStringLiteral("</sis:GerarNovaNfseEnvio>"));
    r = trocarPrimeiroSimpliss(r, QStringLiteral("<Prestador>"),
                               QStringLiteral("<Prestador xmlns=\"%1\">").arg(esquema));
    return trocarPrimeiroSimpliss(r, QStringLiteral("<InformacaoNfse id="),
                                  QStringLiteral("<InformacaoNfse xmlns=\"%1\" id=").arg(esquema));
}

QString extrasSimpliss(TznItemDescrito& item, const QString& nome)
{
    auto* colecao = dynamic_cast<TznCollectionItem*>(&item);
    return colecao && colecao->Parametros().ParamExists(QStringLiteral("Extras"))
               ? ObterParametroExtra(colecao->Parametros().GetParamValue(QStringLiteral("Extras")), nome,
                                     false)
               : QString();
}

xmlNode* filhoSimpliss(xmlNode* no, const char* nome)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String(nome))
            return f;
    return nullptr;
}

// The synchronous issue made from the screen's TX2 fit for the provider's schema: the values as
// the lote's are, the competence a date and time, and the one item the provider asks of every
// service (the screen issues one: its description, quantity one, the service's value).
QString ajustarSincronoSimpliss(TznCustomNFSe& c, const QString& xml)
{
    const QString ajustado = AjustarXmlDoTx2Abrasf(c, xml, false);
    if (!XmlBemFormado(ajustado))
        return ajustado;
    TznXPath doc(ajustado);
    for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"Competencia\"]"))) {
        QString v = ValorDoNo(n).trimmed();
        v = v.size() == 10 ? v + QStringLiteral("T00:00:00") : v.replace(QLatin1Char(' '), QLatin1Char('T'));
        xmlNodeSetContent(n, BAD_CAST EscaparTextoXml(v).toUtf8().constData());
    }
    for (xmlNode* servico : doc.Selecionar(QStringLiteral("//*[local-name()=\"Servico\"]"))) {
        if (filhoSimpliss(servico, "ItensServico"))
            continue;
        xmlNode* valores = filhoSimpliss(servico, "Valores");
        const QString descricao =
            ValorDoNo(filhoSimpliss(servico, "Discriminacao")).simplified().left(100).trimmed();
        const QString valor = ValorDoNo(filhoSimpliss(valores, "ValorServicos")).trimmed();
        xmlNode* item = xmlNewChild(servico, servico->ns, BAD_CAST "ItensServico", nullptr);
        xmlNewTextChild(item, servico->ns, BAD_CAST "Descricao", BAD_CAST descricao.toUtf8().constData());
        xmlNewTextChild(item, servico->ns, BAD_CAST "Quantidade", BAD_CAST "1");
        xmlNewTextChild(item, servico->ns, BAD_CAST "ValorUnitario", BAD_CAST valor.toUtf8().constData());
    }
    return doc.GetXML();
}

// The screen's TX2: the lote with the provider's namespaces, or the synchronous issue (its own
// mapping), which carries no RPS to delimit: the caller's delimiter goes around it whole.
QString tx2Simpliss(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    if (!xml.contains(QStringLiteral("GerarNovaNfseEnvio")))
        return CorrigirNamespacesLoginNoCorpo(AjustarXmlDoTx2Abrasf(c, xml, false));
    const QString r = ajustarSincronoSimpliss(c, xml);
    const QString delimitador = extrasSimpliss(item, QStringLiteral("Delimitador"));
    return delimitador.isEmpty() ? r : delimitador + r + delimitador;
}

// The lote item: with its parameter "EnvioSincrono" "true" the caller's request (the synchronous
// issue already wrapped beside the login) goes to the synchronous service; otherwise the lote goes
// as CSM sends it (the same item the layout also names "RetornaNomeArquivoTemplate").
class TznEnviarLoteRpsSimpliss : public TznCollectionItem
{
public:
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRpsSimpliss"); }
    void RegisterParams() override
    {
        for (const char* nome : {"XML", "Extras", "EnvioSincrono"})
            Parametros().RegisterParam(QLatin1String(nome));
    }
    void Execute(TznCustomNFSe& c) override
    {
        const bool sincrono = Parametros()
                                  .GetParamValue(QStringLiteral("EnvioSincrono"))
                                  .trimmed()
                                  .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
        const QString apelido =
            sincrono ? QStringLiteral("GerarNfse") : QStringLiteral("RetornaNomeArquivoTemplate");
        TznCollectionItem& alvo = c.ObterItem(apelido);
        for (const char* nome : {"XML", "Extras"})
            alvo.Parametros().SetParamValue(QLatin1String(nome),
                                            Parametros().GetParamValue(QLatin1String(nome)));
        alvo.Execute(c);
        SetResponse(alvo.Response());
    }
};

} // namespace

TznDescricaoLayout LayoutSimpliss()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("SIMPLISS");
    l.base = QStringLiteral("CSM");
    l.operacoes = OperacoesLoginNoCorpo(QStringLiteral("SIMPLISS"));
    auto& ops = l.operacoes;

    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Herdar);
    corrigir.corrigir = corrigirXmlSimpliss;
    ops.push_back(corrigir);

    // "EnvioSincrono=true" in the Extras: the synchronous issue's own mapping, for that conversion.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.mappingSincrono = "MappingEnvioSincrono.txt";
    tx2.prepararEnvio = tx2Simpliss;
    ops.push_back(tx2);
    // The direct conversion takes the Extras too, and gives the document as the provider reads it
    // (the synchronous issue's namespaces corrected as every request's are).
    auto tx2Direto = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::ProxyTx2);
    tx2Direto.parametros = tx2.parametros;
    tx2Direto.secaoMapping = "ENVIAR";
    tx2Direto.mappingSincrono = tx2.mappingSincrono;
    tx2Direto.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        return corrigirXmlSimpliss(c, item, tx2Simpliss(c, item, xml));
    };
    ops.push_back(tx2Direto);

    // The synchronous issue: the wrapped document as it comes, to the provider's own service.
    auto gerar = OperacaoAbrasf("GerarNfse", TznTipoItem::Soap);
    gerar.parametros = QStringList{"XML", "Extras", "*Extras:Login", "*Extras:Senha"};
    gerar.tipoServico = 6;
    gerar.nomeServico = "GerarNfse";
    gerar.acaoSoap = "GerarNfse";
    gerar.prefixoLog = "gerar_nfse_";
    gerar.xpathMensagens = "//*[local-name()=\"MensagemRetorno\"]";
    ops.push_back(gerar);

    auto lote = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    lote.parametros = QStringList{"XML", "Extras", "EnvioSincrono"};
    lote.fabrica = [] { return std::make_unique<TznEnviarLoteRpsSimpliss>(); };
    ops.push_back(lote);
    // The proxy road drives the provider's items themselves (their logs name a failure).
    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviarProxy.alvo = "RetornaNomeArquivoTemplate";
    ops.push_back(enviarProxy);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono);
    sincrono.parametros = QStringList{"XML", "Extras", "EnvioSincrono"};
    sincrono.alvo = "GerarNfse";
    sincrono.envoltorio = "GerarNovaNfseEnvio.xml";
    sincrono.argumentos = std::vector<TznArgumento>{Txt("Extras:Login!"), Txt("Extras:Senha!")};
    for (const TznDescricaoOperacao& o : ops)
        if (!o.mensagemExtras.isEmpty())
            sincrono.mensagemExtras = o.mensagemExtras;
    sincrono.validacaoProxy = TznValidacaoProxy::Envio;
    sincrono.xpathErro = "//*[local-name()=\"MensagemRetorno\"]/*[local-name()=\"Codigo\"]";
    sincrono.xpathNumeroNfse = "//*[local-name()=\"InfNfse\"]/*[local-name()=\"Numero\"]";
    ops.push_back(sincrono);

    // The print register also reads the synchronous issue: its request ("GerarNovaNfseEnvio") and
    // its reply's "NovaNfse".
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Herdar);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathRps = [](const QString& xml) {
            return xml.contains(QStringLiteral("GerarNovaNfseEnvio>"), Qt::CaseInsensitive)
                       ? QStringLiteral("//*[local-name()=\"GerarNovaNfseEnvio\"]")
                       : QString();
        };
        opcoes.xpathNotas = [](const QString& xml) {
            return xml.contains(QStringLiteral("GerarNfseResult>"), Qt::CaseInsensitive)
                       ? QStringLiteral("//*[local-name()=\"NovaNfse\"]")
                       : QString();
        };
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);
    return l;
}
