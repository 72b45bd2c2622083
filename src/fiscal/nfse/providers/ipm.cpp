#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/postagem_http.h"
#include "fiscal/nfse/providers/sem_homologacao.h"
#include "fiscal/nfse/providers/sigiss_comum.h"

// IPM: the provider speaks no SOAP. Every request is a document of its own ("nfse", answered with
// "mensagem/codigo", "link_nfse", "codigo_html") uploaded as the file "f1" of a multipart form
// beside the user's login and password (the Extras keys "Login" and "Senha", masked in every log)
// and the provider's code of the city ("CodMunicipio", else the table). The lote goes
// synchronously, production only; the NFS-e is asked by its number and series or by its
// authenticity code, cancelled by its number. Documents are signed only where the city's
// "ASSINATURA" is "1". Printing is by the link or the HTML the provider answers. Line break
// "&lt;br /&gt;".

namespace {

const QString kXPathNfseIpm = QStringLiteral("//*[local-name()=\"nfse\"]");
const QString kSucessoIpm = QStringLiteral("00001 - Sucesso");

// The provider's code of the city: the caller's, else the table's, else none.
QString codigoCidadeIpm(const QString& cidade, const QString& extras)
{
    const QString dado = ObterParametroExtra(extras, QStringLiteral("CodMunicipio"), false).trimmed();
    if (!dado.isEmpty())
        return dado;
    static const std::pair<const char*, const char*> kCidades[] = {{"PINHAIS", "5453"},
                                                                   {"MARECHALCANDIDORONDON", "7683"},
                                                                   {"CAMPOMOURAO", "7483"},
                                                                   {"GUAIRAPR", "7571"},
                                                                   {"CAMPOLARGOPR", "7481"},
                                                                   {"VIDEIRASC", "8379"},
                                                                   {"SANTAROSARS", "8847"},
                                                                   {"PALHOCA", "8233"},
                                                                   {"CASTROPR", "7495"},
                                                                   {"CONCORDIASC", "8083"},
                                                                   {"COLOMBOPR", "7513"},
                                                                   {"GRAVATAIRS", "8683"},
                                                                   {"BALNEARIOPICARRASSC", "8251"},
                                                                   {"ARAPONGAS", "7427"},
                                                                   {"PARANAGUA", "7745"}};
    for (const auto& [nome, codigo] : kCidades)
        if (cidade.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(codigo);
    return {};
}

QString extraObrigatorioIpm(const TznParams& p, const QString& nome)
{
    const QString v = ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")), nome, false).trimmed();
    if (v.isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro %1 é obrigatório.").arg(nome));
    return v;
}

// The form: login, password and city, then the request as the file "f1".
TznCorpoPostagem formularioIpm(TznCustomNFSe& c, TznParams& p, const QString& requisicao)
{
    const QString login = extraObrigatorioIpm(p, QStringLiteral("Login"));
    const QString senha = extraObrigatorioIpm(p, QStringLiteral("Senha"));
    return FormularioMultipartNFSe(
        {{QStringLiteral("login"), login},
         {QStringLiteral("senha"), senha},
         {QStringLiteral("cidade"), codigoCidadeIpm(c.Cidade(), p.GetParamValue(QStringLiteral("Extras")))}},
        QStringLiteral("f1"), QStringLiteral("requisicao.xml"), QStringLiteral("plain/text"),
        BytesDaDeclaracaoXml(requisicao));
}

const QString kFalhaIpm = QStringLiteral("Ocorreu um erro durante a comunicação com o servidor: ");

bool cidadeAssinaIpm(const TznCustomNFSe& c)
{
    return c.LocaisIni().LerTexto(c.Cidade(), QStringLiteral("ASSINATURA")).trimmed() == QLatin1String("1");
}

// "&amp;", "&lt;", "&gt;", "&quot;" and a "<br />" before CR LF, in that order over the whole text.
QString decodificarEntidadesIpm(QString texto)
{
    texto.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    texto.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    texto.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    texto.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    texto.replace(QStringLiteral("<br />\r\n"), QStringLiteral("\r\n"));
    return texto;
}

// The document's "nfse" signed (tag 29, the signer's way 3) when the city asks.
QString assinarDocumentoIpm(TznCustomNFSe& c, const QString& xml, const QString& referencia)
{
    return AssinarComAssinadorProprio(c, xml, 29, 3, c.ConfiguracoesWebService.IdTag, referencia);
}

QString assinarCancelamentoIpm(TznCustomNFSe& c, TznItemDescrito&, const QString& xml)
{
    return cidadeAssinaIpm(c) ? assinarDocumentoIpm(c, TznCustomNFSe::RemoverQuebrasDeLinha(xml), QString())
                              : xml;
}

// "AssinarXML": the document untouched unless the city signs; then corrected, without accents as
// the component says, its "nfse" signed by the lote's identifier ("L1" given when it has none) or
// without one.
class TznAssinarXMLIPM : public TznXMLItem
{
public:
    void RegisterParams() override
    {
        TznXMLItem::RegisterParams();
        Parametros().RegisterParam(QStringLiteral("ElementoXML"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznAssinarXMLIPM"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        if (!cidadeAssinaIpm(c)) {
            SetResponse(xml);
            return;
        }
        try {
            QString documento = TratarAcentos(c.CorrigirXml(RemoverQuebrasDeLinhaXml(xml)), c.RemoverAcentos);
            if (!c.ConfiguracoesWebService.GerarAssinaturaXml) {
                SetResponse(documento);
                return;
            }
            QString referencia;
            if (c.ConfiguracoesWebService.UsarIdLoteRps) {
                TznXPath doc(documento);
                const auto nfse = doc.Selecionar(kXPathNfseIpm);
                if (nfse.empty())
                    Lancar<EznNFSeSignatureException>(
                        QStringLiteral("Não foi possível localizar a tag do lote (LoteRps) no XML"));
                referencia = AtributoDoNo(nfse.front(), c.ConfiguracoesWebService.IdTag);
                if (referencia.isEmpty()) {
                    referencia = QStringLiteral("L1");
                    DefinirAtributoNo(nfse.front(), c.ConfiguracoesWebService.IdTag, referencia);
                    documento = doc.GetXML();
                }
            }
            SetResponse(assinarDocumentoIpm(c, documento, referencia));
        } catch (const EznException& e) {
            Lancar<EznNFSeSignatureException>(e.Mensagem());
        } catch (const std::exception& e) {
            Lancar<EznNFSeSignatureException>(MensagemDe(e));
        }
    }
};

// The note's HTML: "codigo_html" of the reply (or "html" of a text that is not XML), decoded when
// it came escaped.
QString htmlImpressaoIpm(TznCustomNFSe&, TznItemDescrito&, const QString& texto)
{
    QString html;
    if (XmlBemFormado(texto)) {
        ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"codigo_html\"]"), html);
    } else {
        html = ExtrairValorTag(QStringLiteral("codigo_html"), texto);
        if (html.isEmpty())
            html = ExtrairValorTag(QStringLiteral("html"), texto);
    }
    if (html.contains(QStringLiteral("&gt;&lt;html")))
        html = decodificarEntidadesIpm(html);
    if (html.trimmed().isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Erro ao ober o Html da nfse. Verifique o parâmetro Xml."));
    return html;
}

// Print mode 3 (the register from the send's log) is no operation of the provider: its link is.
class TznRegistroPeloLinkIpm : public TznCollectionItem
{
public:
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarRegisterXmlNFSeIPM"); }
    void Execute(TznCustomNFSe& c) override
    {
        TznCollectionItem& link = c.ObterItem(QStringLiteral("ObterLinkImpressaoNfse"));
        link.Parametros().SetParamValue(QStringLiteral("XML"),
                                        Parametros().GetParamValue(QStringLiteral("XML")));
        const QString endereco = c.ExecutarComando(QStringLiteral("ObterLinkImpressaoNfse"));
        Lancar<EznNFSeOperacaoIndisponivelException>(
            QStringLiteral("Para impressão, utilize os comando auxiliares: ObterLinkImpressaoNfse ou "
                           "ObterHtmlImpressaoNfse. Link da impressão:\n") +
            endereco + QLatin1Char('\n'));
    }
};

TznDescricaoOperacao operacaoPostadaIpm(const char* apelido, const char* modelo, int tipoServico,
                                        const char* nomeServico, const char* prefixoLog)
{
    auto op = OperacaoAbrasf(apelido, TznTipoItem::Soap);
    op.template_ = modelo;
    op.tipoServico = tipoServico;
    op.nomeServico = nomeServico;
    op.prefixoLog = prefixoLog;
    return op;
}

} // namespace

TznDescricaoLayout LayoutIPM()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("IPM");
    auto& ops = l.operacoes;
    const QStringList credenciais{"Extras", "*Extras:Login", "*Extras:Senha"};

    auto envio = operacaoPostadaIpm("EnviarLoteRPS", "", 0, "", "enviar_lote_rps_");
    envio.tipo = TznTipoItem::Proprio;
    envio.parametros = QStringList{"XML"} + credenciais;
    envio.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        return QStringLiteral("<?xml version='1.0' encoding='iso-8859-1'?>") + xml;
    };
    envio.fabrica = [envio] { return CriarItemPostagemNFSe(envio, &formularioIpm, kFalhaIpm); };
    ops.push_back(envio);

    for (const char* apelido : {"CorrigirXml", "ConsultarSituacaoLoteRPS"})
        ops.push_back(OperacaoDoLayout(QStringLiteral("ABRASF"), QLatin1String(apelido)));

    auto assinar = OperacaoAbrasf("AssinarXML", TznTipoItem::Proprio);
    assinar.fabrica = [] { return std::make_unique<TznAssinarXMLIPM>(); };
    ops.push_back(assinar);

    // By number and series, or by the authenticity code when no series is given.
    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Proprio);
    consulta.fabrica = [credenciais] {
        auto porSerie =
            operacaoPostadaIpm("ConsultarNFSe", "ConsultarNfse.xml", 4, "ConsultarNFSe", "consultar_nfse_");
        porSerie.parametros = QStringList{"NumeroNFSe", "SerieNFSe"} + credenciais;
        porSerie.argumentos =
            std::vector<TznArgumento>{Txt("NumeroNFSe!"), Txt("SerieNFSe"), Txt("@InscricaoMunicipal")};
        porSerie.xpathIdentificador = "//*[local-name()=\"numero\"]";
        auto porCodigo = porSerie;
        porCodigo.template_ = "ConsultarNfseCodAutenticidade.xml";
        porCodigo.argumentos = std::vector<TznArgumento>{Txt("NumeroNFSe!")};
        porCodigo.xpathIdentificador = "//*[local-name()=\"codigo_autenticidade\"]";
        std::vector<std::unique_ptr<TznCollectionItem>> itens;
        itens.push_back(
            CriarItemPostagemNFSe(porSerie, &formularioIpm, kFalhaIpm, [](TznCustomNFSe& c, TznParams&) {
                if (c.InscricaoMunicipal.trimmed().isEmpty())
                    Lancar<EznNFSeException>(
                        QStringLiteral("Inscricão municipal é obrigatória para este tipo de consulta."));
            }));
        itens.push_back(CriarItemPostagemNFSe(porCodigo, &formularioIpm, kFalhaIpm));
        return CriarItemEscolhido(QStringList{"NumeroNFSe", "SerieNFSe"} + credenciais, std::move(itens),
                                  [](TznCustomNFSe&, TznParams& p) {
                                      return p.GetParamValue(QStringLiteral("SerieNFSe")).trimmed().isEmpty()
                                                 ? 1
                                                 : 0;
                                  });
    };
    ops.push_back(consulta);

    auto cancelar =
        operacaoPostadaIpm("CancelarNFSe", "CancelarNfse.xml", 5, "CancelarNFSe", "cancelar_nfse_");
    cancelar.tipo = TznTipoItem::Proprio;
    cancelar.parametros = QStringList{"NumeroNFSe"} + credenciais;
    cancelar.argumentos = std::vector<TznArgumento>{
        Txt("NumeroNFSe!"), Txt("Extras:MotivoCancelamento='NFSe cancelada a pedido do prestador."),
        Txt("@CNPJ")};
    cancelar.xpathIdentificador = "//*[local-name()=\"numero\"]";
    cancelar.prepararEnvio = &assinarCancelamentoIpm;
    cancelar.fabrica = [cancelar] { return CriarItemPostagemNFSe(cancelar, &formularioIpm, kFalhaIpm); };
    ops.push_back(cancelar);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathNotas = [](const QString&) { return kXPathNfseIpm; };
        opcoes.xpathRps = [](const QString&) { return kXPathNfseIpm; };
        std::vector<std::unique_ptr<TznCollectionItem>> itens;
        itens.push_back(CriarItemRegistroImpressao(std::move(opcoes)));
        itens.push_back(std::make_unique<TznRegistroPeloLinkIpm>());
        return CriarItemEscolhido(
            QStringList{"XML", "RpsLogEnvio"}, std::move(itens),
            [](TznCustomNFSe& c, TznParams&) { return c.ConfiguracoesImpressao.ModoImpressao == 3 ? 1 : 0; });
    };
    ops.push_back(registro);

    for (const char* apelido : {"RetornaChave", "RetornaCampoComum"})
        ops.push_back(OperacaoDoLayout(QStringLiteral("ABRASF"), QLatin1String(apelido)));
    for (TznDescricaoOperacao& op : OperacoesUtilitariasAbrasf(QStringLiteral("&lt;br /&gt;")))
        if (op.apelido == QLatin1String("RetornaStringQuebraDeLinha"))
            ops.push_back(std::move(op));

    auto escapado = OperacaoAbrasf("ExtractEscapedContent", TznTipoItem::Resposta);
    escapado.parametros = QStringList{"XML"};
    escapado.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    ops.push_back(escapado);

    // The document's "&amp;amp;" made "&amp;" once more than the other layouts do: a text the TX2
    // brought escaped twice reaches the provider escaped once.
    auto tx2 = OperacaoTx2DelimitadaSigiss(kXPathNfseIpm, true);
    tx2.prepararEnvio = [delimitar = tx2.prepararEnvio](TznCustomNFSe& c, TznItemDescrito& item,
                                                        const QString& xml) {
        return delimitar(c, item, xml).replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
    };
    ops.push_back(tx2);

    auto assinarProxy = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Resposta);
    assinarProxy.parametros = QStringList{"XML", "Extras"};
    assinarProxy.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    assinarProxy.extrairRetorno = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        TznParams& p = c.ObterItem(QStringLiteral("AssinarXML")).Parametros();
        p.SetParamValue(QStringLiteral("XML"), AjustarLinhasXml(xml));
        p.SetParamValue(QStringLiteral("ElementoXML"), QStringLiteral("nfse"));
        return c.ExecutarComando(QStringLiteral("AssinarXML"));
    };
    ops.push_back(assinarProxy);

    auto refusado = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    refusado.parametros = QStringList{"XML", "Extras"};
    refusado.recusa = TznRecusa::AssincronoInexistente;
    ops.push_back(refusado);

    // Taken only when the provider's first code says so: any other reply is "-1;" and its log.
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono);
    sincrono.parametros = QStringList{"XML", "Extras"};
    sincrono.alvo = "EnviarLoteRPS";
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincrono.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        RecusarHomologacaoNFSe(c, item, xml);
        if (c.ValidarEsquemaAntesEnvio)
            Lancar<EznNFSeOperacaoIndisponivelException>(QStringLiteral(
                "A opção de validar esquema antes do envio não está disponível para esta cidade."));
        return c.ConfiguracoesWebService.EscaparXml ? TznCustomNFSe::CodificarXml(xml) : xml;
    };
    const QString sucesso =
        QStringLiteral("(//*[local-name()=\"mensagem\"]/*[local-name()=\"codigo\"])[1][contains("
                       "translate(., \"SUCESO\", \"suceso\"), \"00001 - sucesso\")]");
    sincrono.xpathNumeroNfse = sucesso;
    sincrono.xpathErro = QStringLiteral("/*[not(") + sucesso + QStringLiteral(")]");
    ops.push_back(sincrono);

    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::ProxyRepassar);
    nota.parametros = QStringList{"NumeroNota", "Extras"};
    nota.alvo = "ConsultarNFSe";
    nota.prepararEnvio = &RecusarHomologacaoNFSe;
    nota.repasse = QStringList{"NumeroNota!>NumeroNFSe", "Extras:SerieNFSe>SerieNFSe", "Extras>Extras"};
    ops.push_back(nota);

    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar);
    cancelarProxy.parametros = QStringList{"ChaveNota", "Extras"};
    cancelarProxy.alvo = "CancelarNFSe";
    cancelarProxy.prepararEnvio = &RecusarHomologacaoNFSe;
    cancelarProxy.repasse = QStringList{"Extras>Extras"};
    cancelarProxy.xpathSucesso =
        QStringLiteral("(//*[local-name()=\"codigo\"])[1][text()=\"") + kSucessoIpm + QStringLiteral("\"]");
    cancelarProxy.xpathFalha = "(//*[local-name()=\"codigo\"])[1][normalize-space()!=\"\"]";
    cancelarProxy.xpathMensagemFalha = "(//*[local-name()=\"codigo\"])[1]";
    // Without the header the provider's reply comes with its entities decoded; the header's
    // document stays XML.
    auto cancelarDecodificado = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Proprio);
    cancelarDecodificado.parametros = cancelarProxy.parametros;
    cancelarDecodificado.fabrica = [cancelarProxy] {
        return CriarItemReescrito(CriarItemProxy(cancelarProxy), {}, [](const QString& resposta) {
            return resposta.startsWith(QStringLiteral("<CancelarNota><Header>"))
                       ? resposta
                       : decodificarEntidadesIpm(resposta);
        });
    };
    ops.push_back(cancelarDecodificado);

    auto link = OperacaoAbrasf("ObterLinkImpressaoNfse", TznTipoItem::Resposta);
    link.parametros = QStringList{"XML"};
    link.argumentos = std::vector<TznArgumento>{Frag("XML")};
    link.extrairRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& texto) {
        return LinkDaResposta(texto, QStringLiteral("link_nfse"), QStringLiteral("link_nfse"));
    };
    ops.push_back(link);

    auto html = OperacaoAbrasf("ObterHtmlImpressaoNfse", TznTipoItem::Resposta);
    html.parametros = QStringList{"XML"};
    html.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    html.extrairRetorno = &htmlImpressaoIpm;
    ops.push_back(html);
    // The RPS preview reads the provider's own "nfse" document (the invoice itself is printed by
    // the provider's link).
    auto em = [](const char* pai, const char* nome) {
        return QStringLiteral(".//*[local-name()=\"%1\"]/*[local-name()=\"%2\"]")
            .arg(QLatin1String(pai), QLatin1String(nome));
    };
    l.impressao = TznImpressaoLayout{{},
                                     QStringLiteral("nfse"),
                                     {{"NumeroRps", em("rps", "nro_recibo_provisorio")},
                                      {"SerieRps", em("rps", "serie_recibo_provisorio")},
                                      {"DataEmissao", em("rps", "data_emissao_recibo_provisorio")},
                                      {"PrestadorCnpj", em("prestador", "cpfcnpj")},
                                      {"TomadorCpfCnpj", em("tomador", "cpfcnpj")},
                                      {"TomadorRazaoSocial", em("tomador", "nome_razao_social")},
                                      {"TomadorEndereco", em("tomador", "logradouro")},
                                      {"Discriminacao", em("lista", "descritivo")},
                                      {"ItemListaServico", em("lista", "codigo_item_lista_servico")},
                                      {"Aliquota", em("lista", "aliquota_item_lista_servico")},
                                      {"ValorServicos", em("nf", "valor_total")}}};
    return l;
}
