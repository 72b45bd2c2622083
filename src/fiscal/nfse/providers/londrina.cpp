#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// LONDRINA: the provider issues each note synchronously ("GerarNota"): the caller's document holds
// one "DescricaoRps" per note, into which the user's CPF (the Extras key CpfUsuario, else Login)
// and password (Senha) go in the body, as the provider requires; every log masks both. The
// cancellation (code 2 or 4, an optional e-mail) and the NFS-e query carry them too. Nothing is
// signed; the schema check before sending is not on offer; a communication error is reported
// without the server's detail. Lote queries, the query by RPS and the asynchronous send are
// refused. Line break: a backslash and "n".

namespace {

const QString kAjudaEnvioLondrina = QStringLiteral(
    "Parâmetros Extras para envio: CpfUsuario=55555555555;Senha=1234 ou Login=55555555555;Senha=1234");
const QString kAjudaConsultaLondrina =
    QStringLiteral("Parâmetros Extras para Consulta de NFSe: CpfUsuario=55555555555;Senha=1234");
const QString kAjudaCancelamentoLondrina = QStringLiteral(
    "Parâmetros Extras para cancelamento: Login=55555555555 ou CpfUsuario=55555555555;Senha=1234;"
    "CodigoCancelamento=2 ou 4");
const QStringList kCredenciaisLondrina{"*Usuario", "*Senha", "*Extras:CpfUsuario", "*Extras:Login",
                                       "*Extras:Senha"};

QString extraLondrina(const TznParams& p, const QString& nome)
{
    return ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")), nome, false).trimmed();
}

// The request's user and password of the Extras, set as the item's credentials "Usuario" and
// "Senha"; either blank ends the operation with `ajuda`.
void credenciaisLondrina(TznParams& p, const QString& ajuda)
{
    QString usuario = extraLondrina(p, QStringLiteral("CpfUsuario"));
    if (usuario.isEmpty())
        usuario = extraLondrina(p, QStringLiteral("Login"));
    const QString senha = extraLondrina(p, QStringLiteral("Senha"));
    if (usuario.isEmpty() || senha.isEmpty())
        Lancar<EznNFSeCollectionException>(ajuda);
    p.SetParamValue(QStringLiteral("Usuario"), usuario);
    p.SetParamValue(QStringLiteral("Senha"), senha);
}

// The user and the password at the head of every note.
QString credenciaisNasNotasLondrina(TznCustomNFSe&, TznItemDescrito& item, const QString& xml)
{
    const TznParams& p = dynamic_cast<TznCollectionItem&>(item).Parametros();
    return QString(xml).replace(QStringLiteral("<DescricaoRps>"),
                                QStringLiteral("<DescricaoRps><cpf>%1</cpf><senha>%2</senha>")
                                    .arg(EscaparTextoXml(p.GetParamValue(QStringLiteral("Usuario"))),
                                         EscaparTextoXml(p.GetParamValue(QStringLiteral("Senha")))));
}

// A request of the provider: its credentials (and, for a cancellation, its code) checked first;
// no schema check; a communication error without the server's detail.
class TznItemLondrina : public TznItemSoapDescrito
{
public:
    enum class Tipo { Envio, Cancelamento, Consulta };
    TznItemLondrina(TznDescricaoOperacao d, Tipo tipo) : TznItemSoapDescrito(std::move(d)), tipo_(tipo) {}
    QString NomeClasse() const override { return QStringLiteral("TznItemLondrina"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        switch (tipo_) {
        case Tipo::Envio:
            credenciaisLondrina(Parametros(), kAjudaEnvioLondrina);
            break;
        case Tipo::Consulta:
            credenciaisLondrina(Parametros(), kAjudaConsultaLondrina);
            break;
        case Tipo::Cancelamento: {
            credenciaisLondrina(Parametros(), kAjudaCancelamentoLondrina);
            const QString codigo = extraLondrina(Parametros(), QStringLiteral("CodigoCancelamento"));
            if (codigo != QStringLiteral("2") && codigo != QStringLiteral("4"))
                Lancar<EznNFSeCollectionException>(kAjudaCancelamentoLondrina);
            break;
        }
        }
        if (tipo_ == Tipo::Envio)
            return TznItemSoapDescrito::MontarXMLEnvio(c);
        // The cancellation and the query report a failure of their template (a number missing, a
        // template not found) as a plain NFS-e failure with its message.
        try {
            return TznItemSoapDescrito::MontarXMLEnvio(c);
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
    void Enviar(TznCustomNFSe& c, const QString& requisicao) override
    {
        if (c.ValidarEsquemaAntesEnvio)
            Lancar<EznNFSeException>(QStringLiteral(
                "A opção de validar esquema antes do envio não está disponível para esta cidade."));
        try {
            TznItemSoapDescrito::Enviar(c, requisicao);
        } catch (const std::exception& e) {
            const QString mensagem = MensagemDe(e);
            if (tipo_ == Tipo::Envio &&
                mensagem.contains(QStringLiteral("Ocorreu um erro durante a comunicação com o servidor")))
                Lancar<EznNFSeException>(
                    QStringLiteral("Ocorreu um erro durante a comunicação com o servidor."));
            if (tipo_ != Tipo::Envio && mensagem.contains(QStringLiteral("Fatal error")))
                Lancar<EznNFSeException>(QStringLiteral("Falha na comunicação com o servidor."));
            Lancar<EznNFSeException>(mensagem);
        }
    }
    QString ObterIdentificadorEnvio(const QString& requisicao) override
    {
        if (tipo_ == Tipo::Envio)
            return TznItemSoapDescrito::ObterIdentificadorEnvio(requisicao);
        return Parametros().GetParamValue(QStringLiteral("NumeroNFSe")).trimmed();
    }

private:
    Tipo tipo_;
};

TznDescricaoOperacao itemLondrina(TznDescricaoOperacao o, TznItemLondrina::Tipo tipo)
{
    o.tipo = TznTipoItem::Proprio;
    o.parametros = o.parametros.value_or(QStringList{}) + kCredenciaisLondrina;
    o.fabrica = [o, tipo] { return std::make_unique<TznItemLondrina>(o, tipo); };
    return o;
}

// The NFS-e query's reply as the caller reads it: no CDATA, no declarations, the body unescaped.
class TznConsultarNotaLondrina : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznConsultarNota_ProxyNFSeLondrina"); }
    void Execute(TznCustomNFSe& c) override
    {
        TznCollectionItem& alvo = c.ObterItem(QStringLiteral("ConsultarNFSe"));
        alvo.Parametros().SetParamValue(QStringLiteral("Extras"),
                                        Parametros().GetParamValue(QStringLiteral("Extras")));
        alvo.Parametros().SetParamValue(QStringLiteral("NumeroNFSe"),
                                        Parametros().ReadParamValue(QStringLiteral("NumeroNota"), true));
        c.ExecutarComando(QStringLiteral("ConsultarNFSe"));
        QString texto = alvo.Response();
        texto.remove(QStringLiteral("<![CDATA["));
        texto.remove(QStringLiteral("]]>"));
        try {
            texto = RemoverDeclaracaoXml(texto);
        } catch (const std::exception&) {
        }
        texto = DesescaparTextoXml(ExtrairCorpoSoap(texto));
        texto.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
        SetResponse(texto);
    }
};

// The proxy road's delimiter before every note and after it.
QString notasDelimitadasLondrina(TznCustomNFSe&, TznItemDescrito& item, const QString& xml)
{
    const QString delimitador =
        extraLondrina(dynamic_cast<TznCollectionItem&>(item).Parametros(), QStringLiteral("Delimitador"));
    if (delimitador.isEmpty() || !xml.contains(QStringLiteral("<DescricaoRps>")))
        return xml;
    return QString(xml)
        .replace(QStringLiteral("<DescricaoRps>"), delimitador + QStringLiteral("<DescricaoRps>"))
        .replace(QStringLiteral("</DescricaoRps>"), QStringLiteral("</DescricaoRps>") + delimitador);
}

// Printing from the send log is the city's web system's: print mode 3 is refused.
class TznRegistroSoWebLondrina : public TznCollectionItem
{
public:
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    void Execute(TznCustomNFSe&) override
    {
        Lancar<EznNFSeOperacaoIndisponivelException>(
            QStringLiteral("Para o padrão LONDRINA, a impressão só é permitida através do sistema web "
                           "disponibilizado pela prefeitura do município."));
    }
};

} // namespace

TznDescricaoLayout LayoutLondrina()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("LONDRINA");
    l.base = QStringLiteral("ABRASF");
    // Every ABRASF 1.0 operation but the situation query and the common field.
    l.apelidos = QStringList{"GerarXMLPorTX2",
                             "AssinarXML",
                             "EnviarLoteRPS",
                             "CorrigirXml",
                             "CancelarNFSe",
                             "ConsultarLoteRPS",
                             "ConsultarNFSePorRPS",
                             "ConsultarNFSe",
                             "GerarRegisterXml",
                             "RetornaStringQuebraDeLinha",
                             "RetornaChave",
                             "ExtractEscapedContent",
                             "GerarXMLPorTX2_ViaProxy",
                             "AssinarXML_ViaProxy",
                             "Enviar_ViaProxy",
                             "EnviarSincrono_ViaProxy",
                             "ConsultarLote_ViaProxy",
                             "ConsultarNota_ViaProxy",
                             "ConsultarNFSePorRPS_ViaProxy",
                             "CancelarNota_ViaProxy"};
    auto& ops = l.operacoes;

    // The direct signer is the proxy road's: the caller's notes come back as they are (nothing of
    // the provider's is signed), never wrapped in the ABRASF lote and the send's envelope.
    auto assinar = OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("AssinarXML_ViaProxy"));
    assinar.apelido = QStringLiteral("AssinarXML");
    ops.push_back(assinar);

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Soap);
    envio.parametros = QStringList{"XML", "Extras"};
    envio.envoltorio = "RecepcionarLoteRps.xml";
    envio.prepararEnvio = &credenciaisNasNotasLondrina;
    // The provider's own operation, by its name and action: as one of the six ABRASF services the
    // action would be the city's configured lote action, not "GerarNota".
    envio.tipoServico = 6;
    envio.nomeServico = "GerarNota";
    envio.acaoSoap = "GerarNota";
    envio.prefixoLog = "enviar_lote_rps_";
    envio.xpathIdentificador = "//*[local-name()=\"NumeroLote\"]";
    ops.push_back(itemLondrina(envio, TznItemLondrina::Tipo::Envio));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"Extras", "NumeroNFSe"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos = std::vector<TznArgumento>{Txt("@InscricaoMunicipal"),
                                                    Txt("@CNPJ"),
                                                    Txt("Usuario"),
                                                    Txt("Senha"),
                                                    Txt("NumeroNFSe!"),
                                                    Txt("Extras:CodigoCancelamento"),
                                                    Txt("Extras:Email")};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    ops.push_back(itemLondrina(cancelar, TznItemLondrina::Tipo::Cancelamento));

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Soap);
    consulta.parametros = QStringList{"Extras", "NumeroNFSe"};
    consulta.template_ = "ConsultarNfse.xml";
    consulta.argumentos = std::vector<TznArgumento>{Txt("@InscricaoMunicipal"), Txt("@CNPJ"), Txt("Usuario"),
                                                    Txt("Senha"), Txt("NumeroNFSe!")};
    consulta.tipoServico = 4;
    consulta.nomeServico = "ConsultarNFSe";
    consulta.prefixoLog = "consultar_nfse_";
    ops.push_back(itemLondrina(consulta, TznItemLondrina::Tipo::Consulta));

    // The caller's document goes to the send as it is; taken only when the provider names a note.
    const QString nota =
        "//*[local-name()=\"GerarNotaResponse\"]/*[local-name()=\"RetornoNota\"]/*[local-name()=\"Nota\"]"
        "[normalize-space(.)!=\"0\"]";
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono);
    sincrono.parametros = QStringList{"XML", "Extras"} + kCredenciaisLondrina.mid(2);
    sincrono.alvo = "EnviarLoteRPS";
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincrono.xpathNumeroNfse = nota;
    sincrono.xpathErro = "/*[not(" + nota + ")]";
    ops.push_back(sincrono);

    auto consultaNota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Proprio);
    consultaNota.parametros = QStringList{"NumeroNota", "Extras"} + kCredenciaisLondrina.mid(2);
    consultaNota.fabrica = [consultaNota] {
        return std::make_unique<TznConsultarNotaLondrina>(consultaNota);
    };
    ops.push_back(consultaNota);

    auto cancelarNota = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar);
    cancelarNota.parametros = QStringList{"ChaveNota", "Extras"} + kCredenciaisLondrina.mid(2);
    cancelarNota.alvo = "CancelarNFSe";
    const QString resultado = "//*[local-name()=\"RetornoNota\"]//*[local-name()=\"Resultado\"]";
    cancelarNota.xpathSucesso = resultado + "[normalize-space(.)=\"1\"]";
    cancelarNota.xpathFalha = resultado + "[normalize-space(.)=\"0\"]";
    cancelarNota.xpathMensagemFalha =
        "//*[local-name()=\"DescricaoErros\"]//*[local-name()=\"DescricaoErro\"]";
    ops.push_back(cancelarNota);

    auto assincrono = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    assincrono.parametros = QStringList{"XML", "Extras"};
    assincrono.recusa = TznRecusa::AssincronoInexistente;
    assincrono.mensagem = QStringLiteral("Essa operação não é suportada para esta cidade.");
    ops.push_back(assincrono);
    ops.push_back(OperacaoRecusada("ConsultarLoteRPS", {"Protocolo"}));
    ops.push_back(OperacaoRecusada("ConsultarNFSePorRPS", {"NumeroRPS", "SerieRPS", "TipoRPS"}));
    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));

    // The TX2 onto the provider's notes (Esquemas/LONDRINA); the delimiter around each note.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::ProxyTx2);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.secaoMapping = "ENVIAR";
    // The notes are delimited by the layout's own rule, not the engine's.
    tx2.extrasDelimitador = QStringList{};
    tx2.prepararEnvio = &notasDelimitadasLondrina;
    ops.push_back(tx2);

    // The print register lists the notes of a document (print mode 2); mode 3 is refused.
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.xpathRps = [](const QString&) { return QStringLiteral("//*[local-name()=\"DescricaoRps\"]"); };
        std::vector<std::unique_ptr<TznCollectionItem>> itens;
        itens.push_back(CriarItemRegistroImpressao(std::move(opcoes)));
        itens.push_back(std::make_unique<TznRegistroSoWebLondrina>());
        return CriarItemEscolhido({"XML", "RpsLogEnvio"}, std::move(itens), [](TznCustomNFSe& c, TznParams&) {
            return c.ConfiguracoesImpressao.ModoImpressao == 3 ? 1 : 0;
        });
    };
    ops.push_back(registro);

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\\n")));
    // The RPS printout reads the provider's own "DescricaoRps" (the invoice is printed by the city's
    // web system).
    l.impressao = TznImpressaoLayout{{},
                                     QStringLiteral("DescricaoRps"),
                                     {{"NumeroRps", XPathCampoImpressao({"rps"})},
                                      {"SerieRps", XPathCampoImpressao({"serie"})},
                                      {"DataEmissao", XPathCampoImpressao({"data"})},
                                      {"PrestadorCnpj", XPathCampoImpressao({"cnpj"})},
                                      {"PrestadorInscricaoMunicipal", XPathCampoImpressao({"ccm"})},
                                      {"TomadorCpfCnpj", XPathCampoImpressao({"tomador_cnpj"})},
                                      {"TomadorRazaoSocial", XPathCampoImpressao({"tomador_nome"})},
                                      {"ItemListaServico", XPathCampoImpressao({"atividade"})},
                                      {"Discriminacao", XPathCampoImpressao({"descricao"})},
                                      {"ValorServicos", XPathCampoImpressao({"valor"})},
                                      {"Aliquota", XPathCampoImpressao({"aliquota"})}}};
    return l;
}
