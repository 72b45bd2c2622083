#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/envio_proprio.h"
#include "fiscal/nfse/providers/rps_do_tx2.h"

#include <QUrl>

// GOIANIA: a layout of its own (no base: what the provider does not offer is no alias at all) on
// ABRASF 2.x documents, with two operations only: the synchronous generation of one NFS-e
// ("GerarNfse") and the query by RPS. Every send is a "GerarNfse.xml" request (the synchronous proxy
// wraps it itself, so the send item then takes the document as it is); the RPS is signed on its
// "Rps" by the identifier it carries, an already signed document left alone; the synchronous reply
// takes the code "L000" as success; the lote query, the NFS-e query and the cancellation are refused
// with one message naming the two operations; invoices are printed only through a link to the
// city's print page; the homologation environment is refused, as the city keeps no test servers
// (its TESTE mode runs on the production servers). Line break "\s\n".

namespace {

const QString kHomologacaoGoiania = QStringList{
    QStringLiteral("Não existem servidores de Homologação para esse município."),
    QStringLiteral("Para testar a comunicação, habilite junto à prefeitura o modo TESTE"),
    QStringLiteral("O ambiente do web service é apenas de PRODUÇÃO onde o banco de dados utilizado é sempre o "
                   "de produção."),
    QStringLiteral("Em modo TESTE todas as validações e críticas são reais, porém, nenhuma Nota é gerada e, "),
    QStringLiteral("caso não existam críticas, sempre um mesmo XML com dados de uma Nota Fictícia é retornado."),
    QStringLiteral("Em modo PRODUÇÃO, após as validações e críticas, a Nota Fiscal é efetivamente gerada "),
    QStringLiteral("e o XML com os dados da Nota gerada é retornado.")}.join(QLatin1Char('\r'));

const QString kIndisponivelGoiania =
    QStringLiteral("Operação não suportada para esse município. Operações disponíveis: Geração síncrona de "
                   "NFS-e e Consulta síncrona de NFS-e por RPS");

// The host of the city's print page.
const QString kImpressaoGoiania = QStringLiteral("http://www2.goiania.go.gov.br");

void recusarHomologacaoGoiania(const TznCustomNFSe& c)
{
    if (c.Ambiente == akHomologacao)
        Lancar<EznNFSeProxyException>(kHomologacaoGoiania);
}

bool sincronoGoiania(const TznParams& p)
{
    return p.GetParamValue(QStringLiteral("EnvioSincrono")).trimmed().compare(QStringLiteral("true"),
                                                                              Qt::CaseInsensitive) == 0;
}

// The send: the document wrapped in "GerarNfse.xml", unless the synchronous proxy already did.
class TznEnviarLoteRPSGoiania : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSGoiania"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        QString xml = Parametros().GetParamValue(QStringLiteral("XML"));
        if (!sincronoGoiania(Parametros()))
            xml = PrepararXMLEnvio(c, xml);
        return Envelopar(c, xml);
    }
    QString PrepararXMLEnvio(TznCustomNFSe& c, const QString& xml) override
    {
        recusarHomologacaoGoiania(c);
        return c.FormatarTemplate(QStringLiteral("GerarNfse.xml"), {xml});
    }
};

// The query by RPS, refused in homologation before anything is built.
class TznConsultarNFSePorRpsGoiania : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznConsultarNFSePorRpsGoiania"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        recusarHomologacaoGoiania(c);
        try {
            return TznItemSoapDescrito::MontarXMLEnvio(c);
        } catch (const EznNFSeException&) {
            throw;
        } catch (const EznException& e) {
            Lancar<EznNFSeException>(e.Mensagem());
        }
    }
};

// The proxy road's signer: the RPS signed on its "Rps" by the identifier it carries; a document
// whose RPS already holds a signature is not signed again (the item keeps its last answer).
class TznAssinarProxyGoiania : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznAssinar_ProxyNFSeGoiania"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        if (!XmlBemFormado(xml))
            Lancar<EznNFSeException>(QStringLiteral("XML inválido"));
        TznXPath doc(xml);
        // Already signed: the document as given (never the answer of an earlier call, which
        // would hand another document to the send).
        if (!doc.Selecionar(QStringLiteral("//*[local-name()=\"Rps\"]//*[local-name()=\"Signature\"]"))
                 .empty()) {
            SetResponse(xml);
            return;
        }
        const QString idTag = c.ConfiguracoesWebService.IdTag;
        QString referencia;
        for (xmlNode* rps : doc.Selecionar(QStringLiteral("//*[local-name()=\"Rps\"]"))) {
            referencia = AtributoDoNo(rps, idTag);
            if (!referencia.isEmpty())
                break;
        }
        if (referencia.isEmpty())
            Lancar<EznNFSeSignatureException>(QStringLiteral("Id do RPS (parâmetro IdRps) não foi localizado"));
        TznSignerX assinador;
        TznAssinarXML().ConfigurarAssinador(assinador, c);
        assinador.SetElementoAssinatura(QStringLiteral("Rps"));
        assinador.IdTag = idTag;
        assinador.XPathNoAssinatura =
            QStringLiteral("//*[local-name()=\"GerarNfseEnvio\"]//*[local-name()=\"Rps\"]");
        assinador.TipoAssinatura = 3;
        assinador.ModoAssinatura = 0;
        SetResponse(assinador.Assinar(c, TznXMLItem::TratarAcentos(xml, c.RemoverAcentos), referencia));
    }
};

// The proxy send: the caller's document as it is to the send item; the reply's whole content when
// it holds the invoices ("ListaNfse"), else "-1;" and the reply log.
class TznEnviarProxyGoiania : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznEnviar_ProxyNFSeGoiania"); }
    void Execute(TznCustomNFSe& c) override
    {
        TznCollectionItem& alvo = c.ObterItem(QStringLiteral("EnviarLoteRPS"));
        alvo.Parametros().SetParamValue(QStringLiteral("XML"),
                                        Parametros().ReadParamValue(QStringLiteral("XML"), false));
        c.ExecutarComando(QStringLiteral("EnviarLoteRPS"));
        QString conteudo;
        bool comNotas = false;
        try {
            conteudo = ExtrairConteudoEscapado(alvo.Response()).remove(QStringLiteral("&#xD;"));
            comNotas = XmlBemFormado(conteudo) &&
                       !TznXPath(conteudo).Selecionar(QStringLiteral("//*[local-name()=\"ListaNfse\"]")).empty();
        } catch (const EznException& e) {
            Lancar<EznNFSeException>(e.Mensagem());
        }
        SetResponse(comNotas ? conteudo : FalhaComLogDoAlvo(alvo));
    }
};

// The print link of the first invoice of a reply: the city's page with the provider's registration,
// the number and the verification code (each percent-encoded, so a value cannot add a parameter).
class TznGerarLinkNfseGoiania : public TznCollectionItem
{
public:
    void RegisterParams() override { Parametros().RegisterParam(QStringLiteral("XML")); }
    QString NomeClasse() const override { return QStringLiteral("TznGerarLinkNfse"); }
    void Execute(TznCustomNFSe&) override
    {
        const QString xml = ExtrairConteudoEscapado(Parametros().ReadParamValue(QStringLiteral("XML"), true));
        if (!XmlBemFormado(xml))
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar NFS-e no XML"));
        TznXPath doc(xml);
        if (doc.Selecionar(QStringLiteral("//*[local-name()=\"CompNfse\"]")).empty())
            Lancar<EznNFSeImpressaoException>(QStringLiteral("Não foi possível encontrar NFS-e no XML"));
        const auto valor = [&doc](const QString& xpath, const QString& falha) {
            const auto nos = doc.Selecionar(xpath);
            if (nos.empty())
                Lancar<EznNFSeException>(falha);
            return QString::fromLatin1(QUrl::toPercentEncoding(ValorDoNo(nos.front()).trimmed()));
        };
        const QString inscricao =
            valor(QStringLiteral("//*[local-name()=\"CompNfse\"]//*[local-name()=\"Prestador\"]//*[local-name()="
                                 "\"InscricaoMunicipal\"]"),
                  QStringLiteral("Erro ao obter a Inscrição Municipal do Prestador"));
        const QString numero = valor(QStringLiteral("//*[local-name()=\"CompNfse\"]//*[local-name()=\"InfNfse\"]/"
                                                    "*[local-name()=\"Numero\"]"),
                                     QStringLiteral("Erro ao obter o Número da Nota"));
        const QString codigo = valor(QStringLiteral("//*[local-name()=\"CompNfse\"]//*[local-name()=\"InfNfse\"]/"
                                                    "*[local-name()=\"CodigoVerificacao\"]"),
                                     QStringLiteral("Erro ao obter o Código de Verificacão"));
        SetResponse(kImpressaoGoiania +
                    QStringLiteral("/sistemas/snfse/asp/snfse00200w0.asp?inscricao=%1&nota=%2&verificador=%3")
                        .arg(inscricao, numero, codigo));
    }
};

// The print register: the RPS of a request in print mode 2; in mode 3 the invoices are printed only
// through the city's page, so the register answers with the link as its failure.
class TznGerarRegisterXmlNFSeGoiania : public TznCollectionItem
{
public:
    explicit TznGerarRegisterXmlNFSeGoiania(std::unique_ptr<TznCollectionItem> base) : base_(std::move(base)) {}
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
        base_->RegisterParams();
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarRegisterXmlNFSeGoiania"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().GetParamValue(QStringLiteral("XML"));
        for (const QString& nome : {QStringLiteral("XML"), QStringLiteral("RpsLogEnvio")})
            base_->Parametros().SetParamValue(nome, Parametros().GetParamValue(nome));
        base_->Execute(c);
        if (c.ConfiguracoesImpressao.ModoImpressao == 2) {
            SetResponse(base_->Response());
            return;
        }
        c.ObterItem(QStringLiteral("GerarLinkImpressaoNfse")).Parametros().SetParamValue(QStringLiteral("XML"), xml);
        const QString link = c.ExecutarComando(QStringLiteral("GerarLinkImpressaoNfse"));
        Lancar<EznNFSeProxyException>(
            QStringLiteral("A impressão de NFS-e para esse município, só é permitida através deste link: \r") +
            link + QStringLiteral("\r- Para gerar o Link utilize o comando: GerarLinkImpressaoNfse"));
    }

private:
    std::unique_ptr<TznCollectionItem> base_;
};

// The proxy road's TX2: the delimiter around the first RPS only.
QString tx2ProxyGoiania(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    QString r = AjustarXmlDoTx2Abrasf(c, xml, true);
    const QString delimitador = ObterParametroExtra(
        dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras")),
        QStringLiteral("Delimitador"), false);
    if (delimitador.isEmpty())
        return r;
    const QString inicio = QStringLiteral("<Rps><InfDeclaracaoPrestacaoServico");
    const qsizetype i = r.indexOf(inicio);
    if (i >= 0)
        r.insert(i, delimitador);
    const QString fim = QStringLiteral("</InfDeclaracaoPrestacaoServico></Rps>");
    const qsizetype f = r.indexOf(fim);
    if (f >= 0)
        r.insert(f + fim.size(), delimitador);
    return r;
}

TznDescricaoOperacao recusadaGoiania(const QString& apelido, const QStringList& parametros)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Recusado);
    o.parametros = parametros;
    o.recusa = TznRecusa::Indisponivel;
    o.mensagem = kIndisponivelGoiania;
    return o;
}

// The screen's TX2 leaves each RPS's Id empty, and the provider's signature references the RPS by
// it: an RPS without one is named by its number ("rps77").
QString tx2ComIdGoiania(TznCustomNFSe&, TznItemDescrito&, const QString& tx2)
{
    QStringList linhas = TextoDoTx2(tx2).split(QLatin1Char('\n'));
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas.at(i).trimmed();
        if (linha.compare(QStringLiteral("INCLUIRRPS"), Qt::CaseInsensitive) == 0)
            inicio = i;
        if (inicio < 0 || linha.compare(QStringLiteral("SALVARRPS"), Qt::CaseInsensitive) != 0)
            continue;
        qsizetype id = -1;
        QString numero;
        for (qsizetype j = inicio; j < i; ++j) {
            const QString campo = linhas.at(j).trimmed();
            if (campo.startsWith(QStringLiteral("IdRps="), Qt::CaseInsensitive))
                id = j;
            else if (campo.startsWith(QStringLiteral("NumeroRps="), Qt::CaseInsensitive))
                numero = campo.mid(10).trimmed();
        }
        if (id >= 0 && linhas.at(id).trimmed().size() == 6 && !numero.isEmpty()) {
            const bool cr = linhas.at(id).endsWith(QLatin1Char('\r'));
            linhas[id] = QStringLiteral("IdRps=rps") + numero + (cr ? QStringLiteral("\r") : QString());
        }
        inicio = -1;
    }
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

TznDescricaoLayout LayoutGoiania()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("GOIANIA");
    auto& ops = l.operacoes;
    const auto proxyAbrasf = OperacoesProxyAbrasf();
    const auto doProxy = [&proxyAbrasf](const char* apelido) {
        return OperacaoDaLista(proxyAbrasf, QLatin1String(apelido));
    };
    const auto utilitarias = OperacoesUtilitariasAbrasf(QStringLiteral("\\s\\n"));
    const auto utilitaria = [&utilitarias](const char* apelido) {
        return OperacaoDaLista(utilitarias, QLatin1String(apelido));
    };

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::GerarXmlPorTx2);
    tx2.parametros = QStringList{"ArquivoTX2"};
    tx2.secaoMapping = "XMLENVIO";
    tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return AjustarXmlDoTx2Abrasf(c, xml, true);
    };
    ops.push_back(tx2);

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    enviar.parametros = QStringList{"XML", "EnvioSincrono"};
    enviar.tipoServico = 0;
    enviar.prefixoLog = "enviar_lote_rps_";
    enviar.elementoMensagem = "ArquivoXML";
    enviar.xpathIdentificador = "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Numero\"]";
    enviar.xpathProtocolo = "//*[local-name()=\"GerarNfseResposta\"]";
    // "L000" is the provider's note of success, no refusal.
    enviar.xpathMensagens =
        "//*[local-name()=\"MensagemRetorno\"][normalize-space(*[local-name()=\"Codigo\"])!=\"L000\"]";
    enviar.ponteirosImpressao = true;
    enviar.fabrica = [enviar] { return std::make_unique<TznEnviarLoteRPSGoiania>(enviar); };
    ops.push_back(enviar);

    ops.push_back(OperacaoAbrasf("CorrigirXml", TznTipoItem::Corrigir));

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Proprio);
    porRps.parametros = QStringList{"Extras", "NumeroRPS", "SerieRPS", "TipoRPS"};
    porRps.template_ = "ConsultarNfsePorRps.xml";
    porRps.blocos = std::vector<TznBloco>{{"CpfCnpj", "CpfCnpj.xml", {Frag("@DocumentoCNPJ")}, {}, {}},
                                          {"InscricaoMunicipal", "InscricaoMunicipal.xml",
                                           {Txt("@InscricaoMunicipal")}, {}, {}}};
    porRps.argumentos = std::vector<TznArgumento>{Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"),
                                                  Frag("#CpfCnpj"), Frag("#InscricaoMunicipal")};
    porRps.tipoServico = 3;
    porRps.nomeServico = "ConsultarNFsePorRps";
    porRps.prefixoLog = "consultar_nfse_rps_";
    porRps.elementoMensagem = "ArquivoXML";
    porRps.xpathIdentificador = "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Numero\"] + "
                                "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Serie\"] + "
                                "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Tipo\"]";
    porRps.fabrica = [porRps] { return std::make_unique<TznConsultarNFSePorRpsGoiania>(porRps); };
    ops.push_back(porRps);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] { return std::make_unique<TznGerarRegisterXmlNFSeGoiania>(CriarItemRegistroImpressao()); };
    ops.push_back(registro);

    ops.push_back(utilitaria("ExtractEscapedContent"));

    auto tx2Proxy = doProxy("GerarXMLPorTX2_ViaProxy");
    tx2Proxy.prepararTx2 = &tx2ComIdGoiania;
    tx2Proxy.prepararEnvio = &tx2ProxyGoiania;
    tx2Proxy.extrasDelimitador = QStringList{};
    ops.push_back(tx2Proxy);

    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Proprio);
    assinar.parametros = QStringList{"XML", "Extras"};
    assinar.fabrica = [assinar] { return std::make_unique<TznAssinarProxyGoiania>(assinar); };
    ops.push_back(assinar);

    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Proprio);
    enviarProxy.parametros = QStringList{"XML", "Extras"};
    enviarProxy.fabrica = [enviarProxy] { return std::make_unique<TznEnviarProxyGoiania>(enviarProxy); };
    ops.push_back(enviarProxy);

    ops.push_back(recusadaGoiania("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    ops.push_back(doProxy("ConsultarNFSePorRPS_ViaProxy"));
    ops.push_back(recusadaGoiania("ConsultarNota_ViaProxy", {"NumeroNota", "Extras"}));
    ops.push_back(recusadaGoiania("CancelarNota_ViaProxy", {"ChaveNota", "Extras"}));

    // The synchronous send: "GerarNfse.xml" around the document, the send item told to take it as
    // it is; the first code "L000" is no error.
    auto sincrono = doProxy("EnviarSincrono_ViaProxy");
    sincrono.parametros = QStringList{"XML", "Extras", "EnvioSincrono"};
    sincrono.envoltorio = "GerarNfse.xml";
    sincrono.parametroSincrono = "EnvioSincrono";
    sincrono.xpathErro = "(//*[local-name()=\"MensagemRetorno\"]/*[local-name()=\"Codigo\"])[1][normalize-space()"
                         "!=\"L000\"]";
    ops.push_back(sincrono);

    ops.push_back(utilitaria("RetornaStringQuebraDeLinha"));

    auto link = OperacaoAbrasf("GerarLinkImpressaoNfse", TznTipoItem::Proprio);
    link.fabrica = [] { return std::make_unique<TznGerarLinkNfseGoiania>(); };
    ops.push_back(link);
    return l;
}
