#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/registro_por_ponteiro.h"
#include "fiscal/nfse/providers/sigiss_comum.h"

#include <QRegularExpression>

// Osasco: a layout of the city's own, not ABRASF. A note is issued synchronously by the provider's
// "Emitir" from a "NotaFiscal" document the send completes with the environment flag
// ("Homologacao", before each "InformacoesAdicionais") and the authentication key
// ("ChaveAutenticacao", after each "Atividade", with the empty place of service the provider
// expects); the key is a credential, masked in every log. Nothing is signed. The reply carries
// "EmitirResult" with "NotaFiscalGerada"/"Numero" or "MensagemErro"; the cancellation's reply
// "Erro" ("false": cancelled) and "MensagemErro"; the print link a "Link". Only the synchronous
// send, the cancellation, the print link and the TX2 conversion reach the provider: every query
// and the asynchronous send are refused. Line break CR LF.

namespace {

const QString kChaveVaziaOsasco = QStringLiteral("Chave de Autenticação vazia.");

QString ambienteOsasco(const TznCustomNFSe& c)
{
    return c.Ambiente == akHomologacao ? QStringLiteral("true") : QStringLiteral("false");
}

// The namespace of the provider's data contract: the city's setting, else the one the document
// declares on its root.
QString namespaceDadosOsasco(TznCustomNFSe& c, const QString& xml)
{
    const QString cidade = c.LocaisIni().LerTexto(c.Cidade(), QStringLiteral("NameSpaceCidade")).trimmed();
    if (!cidade.isEmpty())
        return cidade;
    if (XmlBemFormado(xml)) {
        TznXPath doc(xml);
        for (xmlNode* n : doc.Selecionar(QStringLiteral("//*[local-name()=\"NotaFiscal\"]")))
            return UriNamespace(n);
    }
    return {};
}

QString comNamespace(const QString& ns)
{
    return ns.isEmpty() ? QString() : QStringLiteral(" xmlns=\"%1\"").arg(EscaparTextoXml(ns));
}

// The note completed for "Emitir": the environment flag before every "InformacoesAdicionais", the
// key block after every "Atividade" (a note without one is refused).
QString completarNotaOsasco(TznCustomNFSe& c, const QString& xml, const QString& chave)
{
    const QString ns = comNamespace(namespaceDadosOsasco(c, xml));
    QString r = xml;
    static const QRegularExpression informacoes(QStringLiteral("<InformacoesAdicionais(?=[\\s/>])"));
    r.replace(
        informacoes,
        QStringLiteral("<Homologacao%1>%2</Homologacao><InformacoesAdicionais").arg(ns, ambienteOsasco(c)));
    if (!r.contains(QStringLiteral("</Atividade>")))
        Lancar<EznNFSeXmlInvalidoServico>(QStringLiteral("O campo atividade deve ser informado"));
    r.replace(QStringLiteral("</Atividade>"),
              QStringLiteral("</Atividade><CEPPrestacaoServico/><ChaveAutenticacao%1>%2</ChaveAutenticacao>"
                             "<CidadePrestacaoServico/><EnderecoPrestacaoServico/><EstadoPrestacaoServico/>")
                  .arg(ns, EscaparTextoXml(chave)));
    return r;
}

QString chaveOsasco(TznParams& p)
{
    const QString chave = p.GetParamValue(QStringLiteral("ChaveAutenticacao")).trimmed();
    if (chave.isEmpty())
        Lancar<EznNFSeCollectionException>(kChaveVaziaOsasco);
    return chave;
}

// "EnviarLoteRPS": the note in "Envio.xml", completed with the flag and the key.
class TznEnviarOsasco : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSOsasco"); }
    QString PrepararXMLEnvio(TznCustomNFSe& c, const QString& xml) override
    {
        const QString chave = chaveOsasco(Parametros());
        QString nota = xml;
        try {
            nota = RemoverDeclaracaoXml(xml);
        } catch (const std::exception&) {
        }
        return c.FormatarTemplate(QStringLiteral("Envio.xml"), {completarNotaOsasco(c, nota, chave)});
    }
};

// "CancelarNFSe": the number, the key and the environment flag in "PedidoCancelamento.xml".
class TznCancelarOsasco : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznCancelarNFSeOsasco"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const QString numero = Parametros().ReadParamValue(QStringLiteral("NumeroNFSe"), true);
        const QString chave = chaveOsasco(Parametros());
        try {
            return TznCustomNFSe::RemoverQuebrasDeLinha(Envelopar(
                c, c.FormatarTemplate(QStringLiteral("PedidoCancelamento.xml"),
                                      {EscaparTextoXml(chave), ambienteOsasco(c), EscaparTextoXml(numero)})));
        } catch (const EznNFSeException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
};

// "CancelarNota_ViaProxy": the key's number and the Extras' authentication key to "CancelarNFSe";
// the reply's SOAP body, or with the "Cabecalho" header its verdict by "Erro" ("false": cancelled,
// "true": refused with "MensagemErro"; no "Erro": no verdict).
class TznCancelarProxyOsasco : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznCancelarNota_ProxyNFSeOsasco"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString chaveNota = Parametros().GetParamValue(QStringLiteral("ChaveNota")).trimmed();
        if (chaveNota.isEmpty())
            Lancar<EznNFSeCollectionException>(QStringLiteral("Informar Número da NFSe."));
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        TznParams& alvo = c.ObterItem(QStringLiteral("CancelarNFSe")).Parametros();
        alvo.SetParamValue(QStringLiteral("NumeroNFSe"), chaveNota.section(QLatin1Char('_'), 0, 0));
        alvo.SetParamValue(QStringLiteral("ChaveAutenticacao"),
                           ObterParametroExtra(extras, QStringLiteral("ChaveAutenticacao"), false).trimmed());
        const QString corpo = ExtrairCorpoSoap(c.ExecutarComando(QStringLiteral("CancelarNFSe")));
        if (ObterParametroExtra(extras, QStringLiteral("Cabecalho"), false)
                .trimmed()
                .compare(QStringLiteral("true"), Qt::CaseInsensitive) != 0) {
            SetResponse(corpo);
            return;
        }
        QString texto = TznCustomNFSe::ExtrairRetornoEscapado(corpo);
        try {
            texto = RemoverDeclaracaoXml(texto);
        } catch (const std::exception&) {
        }
        QString erro, obs, cancelada;
        const bool temErro = XmlBemFormado(texto) &&
                             ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"Erro\"]"), erro);
        if (temErro) {
            erro = erro.trimmed();
            if (erro.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
                cancelada = QStringLiteral("true");
            } else if (erro.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
                cancelada = QStringLiteral("false");
                ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"MensagemErro\"]"), obs);
            } else {
                cancelada = QStringLiteral("undefined");
            }
        }
        SetResponse(QStringLiteral("<CancelarNota><Header><Cancelada>%1</Cancelada><Obs>%2</Obs></Header>"
                                   "<Cancelamento>%3</Cancelamento></CancelarNota>")
                        .arg(cancelada, EscaparTextoXml(obs.trimmed()), texto));
    }
};

// "AssinarXML_ViaProxy": nothing is signed; the accents of the note removed when the settings ask.
class TznAssinarProxyOsasco : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznAssinar_ProxyNFSeOsasco"); }
    void Execute(TznCustomNFSe& c) override
    {
        SetResponse(TznXMLItem::TratarAcentos(Parametros().ReadParamValue(QStringLiteral("XML"), true),
                                              c.RemoverAcentos));
    }
};

// The notes of a TX2 as the provider reads them: amounts with a decimal point, the taker's
// document with its digits only.
QString ajustarNotasOsasco(const QString& xml)
{
    static const QRegularExpression valor(QStringLiteral("<(Aliquota|Valor)>([^<]*)</\\1>"));
    static const QRegularExpression documento(QStringLiteral("<DocumentoTomador>([^<]*)</DocumentoTomador>"));
    QString r;
    qsizetype inicio = 0;
    for (auto m = valor.globalMatch(xml); m.hasNext();) {
        const auto achado = m.next();
        r += xml.mid(inicio, achado.capturedStart() - inicio) +
             QStringLiteral("<%1>%2</%1>")
                 .arg(achado.captured(1), QString(achado.captured(2)).replace(',', '.'));
        inicio = achado.capturedEnd();
    }
    r += xml.mid(inicio);
    QString final_;
    inicio = 0;
    for (auto m = documento.globalMatch(r); m.hasNext();) {
        const auto achado = m.next();
        final_ += r.mid(inicio, achado.capturedStart() - inicio) +
                  QStringLiteral("<DocumentoTomador>%1</DocumentoTomador>")
                      .arg(RemoverMascaraDocumento(achado.captured(1)));
        inicio = achado.capturedEnd();
    }
    return final_ + r.mid(inicio);
}

TznDescricaoOperacao recusadaOsasco(const QString& apelido, const QStringList& parametros)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Recusado);
    o.parametros = parametros;
    o.recusa = TznRecusa::OperacaoIndisponivel;
    o.mensagem = QStringLiteral("Essa operação não é suportada para esta cidade.");
    return o;
}

} // namespace

TznDescricaoLayout LayoutOsasco()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Osasco");
    auto& ops = l.operacoes;

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    enviar.parametros = QStringList{"XML", "Extras", "*ChaveAutenticacao"};
    enviar.tipoServico = 0;
    enviar.nomeServico = "Emitir";
    enviar.acaoSoap = QStringLiteral("");
    enviar.prefixoLog = "enviar_lote_rps_";
    enviar.xpathIdentificador = QStringLiteral("");
    enviar.xpathProtocolo = "//*[local-name()=\"Numero\"]";
    enviar.fabrica = [enviar] { return std::make_unique<TznEnviarOsasco>(enviar); };
    ops.push_back(enviar);

    ops.push_back(MesclarOperacao(
        OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("RetornaStringQuebraDeLinha")),
        OperacaoQuebraDeLinha(QStringLiteral("\r\n"))));

    // The print register: each note of a reply (the parent of each "Numero") with the first
    // "NotaFiscal" of the send log the caller gives; no pointer files.
    TznRegistroPorPonteiro registro;
    registro.xpathRps = QStringLiteral("//*[local-name()=\"NotaFiscal\"]");
    registro.xpathNotas = QStringLiteral("//*[local-name()=\"Numero\"]/..");
    registro.chave = [](TznCustomNFSe&, xmlNode* nota) -> QStringList {
        const QString numero = ValorDoFilhoNFSe(nota, QStringLiteral("Numero"));
        return numero.isEmpty() ? QStringList{} : QStringList{QStringLiteral("Osasco"), numero};
    };
    registro.rpsNoLog = [](TznXPath& log, const QStringList&) -> xmlNode* {
        const auto notas = log.Selecionar(QStringLiteral("//*[local-name()=\"NotaFiscal\"]"));
        return notas.empty() ? nullptr : notas.front();
    };
    auto gerarRegistro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    gerarRegistro.fabrica = [registro] { return CriarRegistroPorPonteiro(registro); };
    ops.push_back(gerarRegistro);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Proprio);
    cancelar.parametros = QStringList{"NumeroNFSe", "*ChaveAutenticacao"};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    cancelar.fabrica = [cancelar] { return std::make_unique<TznCancelarOsasco>(cancelar); };
    ops.push_back(cancelar);

    ops.push_back(OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("CorrigirXml")));
    ops.push_back(OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("RetornaChave")));
    ops.push_back(recusadaOsasco("ConsultarLoteRPS", {"Protocolo", "Extras"}));
    ops.push_back(recusadaOsasco("ConsultarNFSePorRPS", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));
    ops.push_back(recusadaOsasco("ConsultarNFSe", {"NumeroNFSe", "DataInicial", "DataFinal", "TomadorCPFCNPJ",
                                                   "TomadorIM", "IntermediarioRazaoSocial",
                                                   "IntermediarioCPFCNPJ", "IntermediarioIM", "Extras"}));

    auto assinarProxy = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::Proprio);
    assinarProxy.parametros = QStringList{"XML", "Extras"};
    assinarProxy.fabrica = [assinarProxy] { return std::make_unique<TznAssinarProxyOsasco>(assinarProxy); };
    ops.push_back(assinarProxy);

    ops.push_back(recusadaOsasco("Enviar_ViaProxy", {"XML", "Extras"}));

    // The synchronous send: the caller's note as it is, the key of its Extras to the send.
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono);
    sincrono.parametros = QStringList{"XML", "Extras", "*ChaveAutenticacao", "*Extras:ChaveAutenticacao"};
    sincrono.alvo = "EnviarLoteRPS";
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincrono.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& xml) {
        const QString extras =
            dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras"));
        c.ObterItem(QStringLiteral("EnviarLoteRPS"))
            .Parametros()
            .SetParamValue(QStringLiteral("ChaveAutenticacao"),
                           ObterParametroExtra(extras, QStringLiteral("ChaveAutenticacao"), false).trimmed());
        return xml;
    };
    const QString resultado = "//*[local-name()=\"EmitirResponse\"]/*[local-name()=\"EmitirResult\"]";
    sincrono.xpathErro = "//*[local-name()=\"faultstring\"]|" + resultado +
                         "/*[local-name()=\"MensagemErro\"][normalize-space(.)!=\"\"]";
    sincrono.xpathNumeroNfse = resultado + "/*[local-name()=\"NotaFiscalGerada\"]/*[local-name()=\"Numero\"]";
    ops.push_back(sincrono);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Proprio);
    cancelarProxy.parametros = QStringList{"ChaveNota", "Extras", "*Extras:ChaveAutenticacao"};
    cancelarProxy.fabrica = [cancelarProxy] {
        return std::make_unique<TznCancelarProxyOsasco>(cancelarProxy);
    };
    ops.push_back(cancelarProxy);

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::ProxyTx2);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.secaoMapping = "ENVIAR";
    tx2.xpathRps = "//*[local-name()=\"NotaFiscal\"]";
    tx2.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        return ajustarNotasOsasco(xml);
    };
    ops.push_back(tx2);

    for (const char* apelido :
         {"ConsultarLote_ViaProxy", "ConsultarNota_ViaProxy", "ConsultarNFSePorRPS_ViaProxy"})
        ops.push_back(OperacaoDoLayout(QStringLiteral("ABRASF"), QLatin1String(apelido)));

    auto link = OperacaoAbrasf("ObterLinkImpressaoNfse", TznTipoItem::Resposta);
    link.parametros = QStringList{"XML"};
    link.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    link.extrairRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& texto) {
        return LinkDaResposta(texto, QStringLiteral("Link"), QStringLiteral("b:Link"));
    };
    ops.push_back(link);
    // The printout reads the provider's own "NotaFiscal" (the RPS) and the note the reply names by
    // its "Numero".
    l.impressao = TznImpressaoLayout{{},
                                     QStringLiteral("NotaFiscal"),
                                     {{"NumeroNfse", XPathCampoImpressao({"Numero"})},
                                      {"NumeroRps", XPathCampoImpressao({"NumeroRps"})},
                                      {"TomadorCpfCnpj", XPathCampoImpressao({"DocumentoTomador"})},
                                      {"TomadorRazaoSocial", XPathCampoImpressao({"NomeTomador"})},
                                      {"ItemListaServico", XPathCampoImpressao({"Atividade"})},
                                      {"Discriminacao", XPathCampoImpressao({"InformacoesAdicionais"})},
                                      {"ValorServicos", XPathCampoImpressao({"Valor"})},
                                      {"Aliquota", XPathCampoImpressao({"Aliquota"})}}};
    return l;
}
