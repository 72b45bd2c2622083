#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/registro_por_ponteiro.h"
#include "fiscal/nfse/providers/rps_do_tx2.h"
#include "fiscal/nfse/providers/saatri_comum.h"

#include <QFile>
#include <QRegularExpression>

// CONAM: the provider speaks its own XML: the lote is an "SDTRPS" (the provider's "CPFCNPJ", each
// RPS a "Reg20Item" with "NumRps" and "SerRps") inside its operation "ws_nfe.PROCESSARPS", and
// every request carries the login block of the Extras' "CodigoUsuario" and "CodigoContribuinte"
// (both masked in every log). One RPS per lote, the asynchronous send only, nothing signed, the
// lote and the cancellation without accents. The lote query's state is read from "XML_Notas"
// (notes) or "Description" (an error, or a lote still in process when it says "processamento");
// the cancellation's from "Sdt_retornocancelanfe/Retorno". Line break: two backslashes.

namespace {

const QStringList kCredenciaisConam{"*Extras:CodigoUsuario", "*Extras:CodigoContribuinte"};

// The login block of the Extras, plain or in the provider's "nfe" prefix.
QString loginConam(const TznParams& p, bool prefixado)
{
    const QString extras = p.GetParamValue(QStringLiteral("Extras"));
    const QString usuario = ObterParametroExtra(extras, QStringLiteral("CodigoUsuario"), false).trimmed();
    const QString contribuinte =
        ObterParametroExtra(extras, QStringLiteral("CodigoContribuinte"), false).trimmed();
    if (usuario.isEmpty() || contribuinte.isEmpty())
        Lancar<EznNFSeCheckParams>(
            QStringLiteral("Parâmetros CodigoUsuario e CodigoContribuinte são obrigatórios."));
    const QString modelo =
        prefixado ? QStringLiteral("<nfe:Login><nfe:CodigoUsuario>%1</nfe:CodigoUsuario>"
                                   "<nfe:CodigoContribuinte>%2</nfe:CodigoContribuinte></nfe:Login>")
                  : QStringLiteral("<Login><CodigoUsuario>%1</CodigoUsuario><CodigoContribuinte>%2"
                                   "</CodigoContribuinte></Login>");
    return modelo.arg(EscaparTextoXml(usuario), EscaparTextoXml(contribuinte));
}

// The lote without accents, in the provider's operation (named once, whatever the caller wrote),
// the login block right before its "SDTRPS".
QString loteConam(TznCustomNFSe&, TznItemDescrito& item, const QString& xml)
{
    const QString login = loginConam(dynamic_cast<TznCollectionItem&>(item).Parametros(), false);
    static const QRegularExpression operacao(QStringLiteral("(?<!ws_nfe\\.)PROCESSARPS"));
    QString r = TznXMLItem::TratarAcentos(xml, true);
    r.replace(operacao, QStringLiteral("ws_nfe.PROCESSARPS"));
    r.replace(QStringLiteral("<SDTRPS>"), login + QStringLiteral("<SDTRPS>"));
    return r;
}

// The lote send: its print pointer file "CPFCNPJ_NumRps_SerRps" once the provider gave a protocol.
class TznEnviarLoteConam : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSConam"); }
    void ListarRpsDoLote(const QString& requisicao, QStringList& lista) override
    {
        lista.clear();
        const QString texto = XmlBemFormado(requisicao) ? requisicao : DesescaparTextoXml(requisicao);
        QString documento, numero, serie;
        if (!ObterValorXPath(texto,
                             QStringLiteral("//*[local-name()=\"SDTRPS\"]//*[local-name()=\"CPFCNPJ\"]"),
                             documento))
            Lancar<EznNFSeException>(QStringLiteral("Erro ao processar o retorno do envio: não foi possível "
                                                    "encontrar o CNPJ do Prestador no XML de envio"));
        for (const auto& [campo, valor] : {std::pair<QString, QString*>{QStringLiteral("NumRps"), &numero},
                                           std::pair<QString, QString*>{QStringLiteral("SerRps"), &serie}})
            if (!ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"%1\"]").arg(campo), *valor))
                Lancar<EznNFSeException>(
                    QStringLiteral(
                        "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                        .arg(campo));
        lista << documento.trimmed() + QLatin1Char('_') + numero.trimmed() + QLatin1Char('_') +
                     serie.trimmed();
    }
};

// The lote query and the cancellation: the request filled from its template with the login block.
class TznItemComLoginConam : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznItemComLoginConam"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        for (const TznArgumento& a : descricao_.argumentos.value_or(std::vector<TznArgumento>{}))
            if (a.origem.endsWith(QLatin1Char('!')))
                Parametros().ReadParamValue(a.origem.chopped(1), true);
        try {
            Parametros().SetParamValue(QStringLiteral("Login"), loginConam(Parametros(), true));
            return TznItemSoapDescrito::MontarXMLEnvio(c);
        } catch (const EznNFSeCheckParams&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
};

TznDescricaoOperacao comLoginConam(TznDescricaoOperacao o)
{
    o.tipo = TznTipoItem::Proprio;
    o.parametros = o.parametros.value_or(QStringList{}) + QStringList{"Extras", "Login"} + kCredenciaisConam;
    o.fabrica = [o] { return std::make_unique<TznItemComLoginConam>(o); };
    return o;
}

QString semAcentosConam(TznCustomNFSe&, TznItemDescrito&, const QString& xml)
{
    return TznXMLItem::TratarAcentos(xml, true);
}

// The TX2 of one RPS only, for the asynchronous send only.
QString tx2Conam(TznCustomNFSe&, TznItemDescrito& item, const QString& tx2)
{
    if (RpsNoTx2(tx2) > 1)
        Lancar<EznNFSeException>(QStringLiteral("Padrão Conam não aceita inclusão em lote."));
    const QString extras =
        dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras"));
    if (ObterParametroExtra(extras, QStringLiteral("EnvioSincrono"), false)
            .trimmed()
            .compare("true", Qt::CaseInsensitive) == 0)
        Lancar<EznNFSeOperacaoIndisponivelException>(
            QStringLiteral("Geração de XML síncrono não disponível para o padrão CONAM."));
    return tx2;
}

// The lote query of the proxy road: the reply's body with its ampersands made entities (not
// unescaped), its state by the notes or the provider's description.
class TznConsultarLoteProxyConam : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznConsultarLote_ProxyNFSeConam"); }
    void Execute(TznCustomNFSe& c) override
    {
        TznCollectionItem& alvo = c.ObterItem(QStringLiteral("ConsultarLoteRPS"));
        alvo.Parametros().SetParamValue(QStringLiteral("Protocolo"),
                                        Parametros().GetParamValue(QStringLiteral("Protocolo")));
        alvo.Parametros().SetParamValue(QStringLiteral("Extras"),
                                        Parametros().GetParamValue(QStringLiteral("Extras")));
        QString texto = c.ExecutarComando(QStringLiteral("ConsultarLoteRPS"));
        if (!texto.contains(QStringLiteral("</faultstring>"), Qt::CaseInsensitive)) {
            texto = ExtrairCorpoSoap(texto);
            texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
            texto.replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
        }
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        if (ObterParametroExtra(extras, QStringLiteral("Cabecalho"), false)
                .trimmed()
                .compare("true", Qt::CaseInsensitive) != 0) {
            SetResponse(texto);
            return;
        }
        // The header's body as the ABRASF one, the cancelled notes listed.
        const QString corpo = CorpoDoCabecalhoNFSe(c, texto);
        QString canceladas;
        try {
            TznXPath doc(corpo);
            for (xmlNode* n : doc.Selecionar(QStringLiteral(
                     "//*[local-name()=\"NfseCancelamento\"]//*[local-name()=\"IdentificacaoNfse\"]"
                     "/*[local-name()=\"Numero\"]")))
                canceladas +=
                    QStringLiteral("<NumeroNfse>%1</NumeroNfse>").arg(EscaparTextoXml(ValorDoNo(n)));
        } catch (const std::exception&) {
        }
        if (!canceladas.isEmpty())
            canceladas = QStringLiteral("<NotasCanceladas>%1</NotasCanceladas>").arg(canceladas);
        QString tipo = QStringLiteral("undefined"), situacao = QStringLiteral("1"), descricao;
        QString notas;
        if (ObterValorXPath(corpo, QStringLiteral("//*[local-name()=\"XML_Notas\"]"), notas)) {
            tipo = QStringLiteral("LoteNotas");
            situacao = QStringLiteral("4");
        } else if (ObterValorXPath(corpo, QStringLiteral("//*[local-name()=\"Description\"]"), descricao)) {
            tipo = QStringLiteral("ListaErros");
            situacao = descricao.contains(QStringLiteral("processamento"), Qt::CaseInsensitive)
                           ? QStringLiteral("2")
                           : QStringLiteral("3");
        }
        SetResponse(QStringLiteral(
                        "<ConsultarLote><Header><TipoRetorno>%1</TipoRetorno><SituacaoLote>%2</SituacaoLote>"
                        "%3</Header><ConsultaLote>%4</ConsultaLote></ConsultarLote>")
                        .arg(tipo, situacao, canceladas, corpo));
    }
};

} // namespace

TznDescricaoLayout LayoutConam()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("CONAM");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    envio.parametros = QStringList{"XML", "Extras"} + kCredenciaisConam;
    envio.prepararEnvio = &loteConam;
    envio.tipoServico = 0;
    envio.prefixoLog = "enviar_lote_rps_";
    envio.xpathIdentificador = "//*[local-name()=\"NumRps\"]";
    envio.xpathProtocolo = "//*[local-name()=\"Protocolo\"]";
    envio.ponteirosImpressao = true;
    envio.fabrica = [envio] { return std::make_unique<TznEnviarLoteConam>(envio); };
    ops.push_back(envio);

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Soap);
    lote.parametros = QStringList{"Protocolo"};
    lote.template_ = "ConsultarLoteRPS.xml";
    lote.argumentos = std::vector<TznArgumento>{Txt("Protocolo!"), Frag("Login")};
    lote.tipoServico = 2;
    lote.prefixoLog = "consultar_lote_rps_";
    lote.xpathIdentificador = "//*[local-name()=\"Protocolo\"]";
    ops.push_back(comLoginConam(lote));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento",
                                      "SerieNota",  "MotivoCancelamento",  "SerieRPS",
                                      "NumeroRPS",  "ValorNota",           "PodeCancelarGuia"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos = std::vector<TznArgumento>{
        Frag("Login"),    Txt("SerieNota"), Txt("NumeroNFSe!"),        Txt("SerieRPS"),
        Txt("NumeroRPS"), Txt("ValorNota"), Txt("MotivoCancelamento"), Txt("PodeCancelarGuia")};
    cancelar.prepararEnvio = &semAcentosConam;
    cancelar.tipoServico = 5;
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"NumeroNota\"]";
    ops.push_back(comLoginConam(cancelar));

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::ProxyTx2);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.secaoMapping = "ENVIAR";
    tx2.xpathRps = "//*[local-name()=\"Reg20Item\"]";
    tx2.prepararTx2 = &tx2Conam;
    ops.push_back(tx2);

    // The caller's document goes to the send as it is: the send builds the provider's operation.
    auto enviar = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    enviar.envoltorio = QStringLiteral("");
    ops.push_back(enviar);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Recusado);
    sincrono.parametros = QStringList{"XML", "Extras"};
    sincrono.recusa = TznRecusa::OperacaoIndisponivel;
    sincrono.mensagem = QStringLiteral("Envio Síncrono não disponível.\rUse o serviço de Envio Assíncrono.");
    ops.push_back(sincrono);

    ops.push_back(OperacaoAssinaturaSaatri());

    auto consultaLote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Proprio);
    consultaLote.parametros = QStringList{"Protocolo", "Extras"} + kCredenciaisConam;
    consultaLote.fabrica = [consultaLote] {
        return std::make_unique<TznConsultarLoteProxyConam>(consultaLote);
    };
    ops.push_back(consultaLote);

    ops.push_back(OperacaoRecusada("ConsultarNota_ViaProxy", {"NumeroNota", "Extras"}));
    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));

    // The key "NumeroNFSe_SerieNota_SerieRPS_NumeroRPS_ValorNota"; the reason and whether the
    // guide may be cancelled from the Extras, with the provider's defaults.
    auto cancelarNota = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar);
    cancelarNota.parametros = QStringList{"ChaveNota", "Extras"} + kCredenciaisConam;
    cancelarNota.alvo = "CancelarNFSe";
    cancelarNota.repasse =
        QStringList{"Chave:1!>SerieNota",
                    "Chave:2!>SerieRPS",
                    "Chave:3!>NumeroRPS",
                    "Chave:4!>ValorNota",
                    "Extras:PodeCancelarGuia='N>PodeCancelarGuia",
                    "Extras:MotivoCancelamento='NFSe cancelada à pedido do prestador.>MotivoCancelamento"};
    const QString retorno = "//*[local-name()=\"Sdt_retornocancelanfe\"]//*[local-name()=\"Retorno\"][1]";
    cancelarNota.xpathSucesso = retorno + "[translate(normalize-space(.),\"TRUE\",\"true\")=\"true\"]";
    cancelarNota.xpathFalha = retorno + "[translate(normalize-space(.),\"FALSE\",\"false\")=\"false\"]";
    cancelarNota.xpathMensagemFalha = "//*[local-name()=\"Description\"]";
    ops.push_back(cancelarNota);

    // The print register: each note of "XML_Notas" with its RPS (the company's document, the RPS's
    // number and series) through the pointer file the send left.
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznRegistroPorPonteiro r;
        r.xpathRps = QStringLiteral("//*[local-name()=\"SDTRPS\"]");
        r.xpathNotas = QStringLiteral("//*[local-name()=\"XML_Notas\"]/*");
        // The provider's "SDTRPS" stands in the record by itself.
        r.rpsSemElemento = true;
        r.chave = [](TznCustomNFSe& c, xmlNode* nota) {
            TznXPath doc(XmlDoElemento(nota));
            const auto itens = doc.Selecionar(QStringLiteral("//*[local-name()=\"Reg20Item\"]"));
            const QString numero =
                itens.empty() ? QString() : ValorDoFilhoNFSe(itens.front(), QStringLiteral("NumRps"));
            const QString serie =
                itens.empty() ? QString() : ValorDoFilhoNFSe(itens.front(), QStringLiteral("SerRps"));
            const QString cnpj = c.CNPJ.trimmed();
            if (cnpj.isEmpty() || numero.isEmpty() || serie.isEmpty())
                return QStringList{};
            // The send names the pointer file by the document its lote carries, which for a CPF
            // may be the provider's field of 14 digits, three zeros before the CPF.
            const auto ponteiro = [&](const QString& documento) {
                return QFile::exists(IncluirBarraFinal(TznCustomNFSe::DiretorioXmlImpressao()) +
                                     NomeArquivoSeguroNFSe(QStringList{documento, numero, serie}.join('_')) +
                                     QStringLiteral(".txt"));
            };
            const QString preenchido = cnpj.rightJustified(14, QLatin1Char('0'));
            if (preenchido != cnpj && !ponteiro(cnpj) && ponteiro(preenchido))
                return QStringList{preenchido, numero, serie};
            return QStringList{cnpj, numero, serie};
        };
        // The provider's document as written there, 14 digits with leading zeros (a CPF too).
        r.rpsNoLog = [](TznXPath& log, const QStringList& chave) -> xmlNode* {
            const QString documento = chave.at(0).rightJustified(14, QLatin1Char('0'));
            for (xmlNode* lote : log.Selecionar(QStringLiteral("//*[local-name()=\"SDTRPS\"]"))) {
                if (ValorDoFilhoNFSe(lote, QStringLiteral("CPFCNPJ")).rightJustified(14, QLatin1Char('0')) !=
                    documento)
                    continue;
                TznXPath doc(XmlDoElemento(lote));
                for (xmlNode* item : doc.Selecionar(QStringLiteral("//*[local-name()=\"Reg20Item\"]")))
                    if (ValorDoFilhoNFSe(item, QStringLiteral("NumRps")) == chave.at(1) &&
                        ValorDoFilhoNFSe(item, QStringLiteral("SerRps")) == chave.at(2))
                        return lote;
            }
            return nullptr;
        };
        return CriarRegistroPorPonteiro(std::move(r));
    };
    ops.push_back(registro);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\\\\")));
    // The printout reads the provider's own documents: each note's "Reg20Item" of a reply, each
    // "SDTRPS" of a lote (its "CPFCNPJ" the provider's).
    l.impressao = TznImpressaoLayout{QStringLiteral("Reg20Item"),
                                     QStringLiteral("SDTRPS"),
                                     {{"NumeroNfse", XPathCampoImpressao({"NumNf"})},
                                      {"DataEmissao", XPathCampoImpressao({"DtEmi"})},
                                      {"NumeroRps", XPathCampoImpressao({"NumRps"})},
                                      {"SerieRps", XPathCampoImpressao({"SerRps"})},
                                      {"PrestadorCnpj", XPathCampoImpressao({"CPFCNPJ"})},
                                      {"TomadorCpfCnpj", XPathCampoImpressao({"CPFCNPJTom"})},
                                      {"TomadorRazaoSocial", XPathCampoImpressao({"RazSocTom"})},
                                      {"Discriminacao", XPathCampoImpressao({"DiscrSrv"})},
                                      {"ItemListaServico", XPathCampoImpressao({"CodSrv"})},
                                      {"ValorServicos", XPathCampoImpressao({"VlNFS"})},
                                      {"ValorDeducoes", XPathCampoImpressao({"VlDed"})},
                                      {"Aliquota", XPathCampoImpressao({"AlqIss"})}}};
    return l;
}
