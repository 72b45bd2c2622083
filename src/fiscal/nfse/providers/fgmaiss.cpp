#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/saatri_comum.h"
#include "fiscal/nfse/providers/sem_homologacao.h"
#include "fiscal/nfse/providers/sigiss_comum.h"

#include <QRegularExpression>

// FGMAISS: messages of the provider's own, none signed, production only. The caller's document
// ("EnvNfe") goes as it is, synchronously, once its user document ("usr") is cleaned and its empty
// login ("usuario"), password ("pass") and municipality CNPJ ("prf") are filled; the query and the
// cancellation are templates of the login, the password, the municipality's CNPJ, the company's
// CNPJ and the number ("ctr", which names every log). A reply's "okk" is "OK" on success (a
// cancellation's, the link of the cancelled note); printing is by that link. The municipality's
// CNPJ is the caller's or, for the four cities the provider serves, the table's. The login and the
// password are masked in every log.

namespace {

// The municipalities the provider serves, by the component's city (any letter case).
QString cnpjDaTabelaFGMaiss(const QString& cidade)
{
    static const std::pair<const char*, const char*> kPrefeituras[] = {
        {"Buritama", "44.435.121/0001-31"},
        {"BilacSP", "44.430.783/0001-19"},
        {"Penapolis", "49.576.416/0001-41"},
        {"ValparaisoSP", "72.836.588/0001-29"}};
    for (const auto& [nome, cnpj] : kPrefeituras)
        if (cidade.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(cnpj);
    Lancar<EznNFSeCollectionException>(QStringLiteral("CNPJ da Prefeitura de ") + cidade +
                                       QStringLiteral("não encontrado."));
}

// 14 characters as a CNPJ's mask ("11.222.333/0001-81"); any other length as it is.
QString mascaraCnpjFGMaiss(const QString& valor)
{
    if (valor.size() != 14)
        return valor;
    return valor.mid(0, 2) + QLatin1Char('.') + valor.mid(2, 3) + QLatin1Char('.') + valor.mid(5, 3) +
           QLatin1Char('/') + valor.mid(8, 4) + QLatin1Char('-') + valor.mid(12, 2);
}

// The municipality's CNPJ of a request: the parameter as given (masked for the lote), else the
// table's.
QString cnpjPrefeituraFGMaiss(TznCustomNFSe& c, const TznParams& p, bool mascarar)
{
    const QString dado = p.GetParamValue(QStringLiteral("cnpj_prefeitura"));
    if (dado.isEmpty())
        return cnpjDaTabelaFGMaiss(c.Cidade());
    return mascarar ? mascaraCnpjFGMaiss(dado) : dado;
}

// `de` (its first occurrence) replaced by `para`.
void trocarPrimeiroFGMaiss(QString& texto, const QString& de, const QString& para)
{
    const qsizetype i = texto.indexOf(de);
    if (i >= 0)
        texto.replace(i, de.size(), para);
}

// The lote: the user document without punctuation (a CNPJ masked again), then the login, the
// password and the municipality's CNPJ in their empty elements, each escaped as text.
QString loteComCredenciaisFGMaiss(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    TznParams& p = dynamic_cast<TznCollectionItem&>(item).Parametros();
    const QString login = p.ReadParamValue(QStringLiteral("login"), true);
    const QString senha = p.ReadParamValue(QStringLiteral("senha"), true);
    const QString prefeitura = cnpjPrefeituraFGMaiss(c, p, true);
    if (c.ValidarEsquemaAntesEnvio)
        Lancar<EznNFSeOperacaoIndisponivelException>(QStringLiteral(
            "A opção de validar esquema antes do envio não está disponível para esta cidade."));
    const QString usuario = ExtrairValorTag(QStringLiteral("usr"), xml);
    QString documento = usuario;
    documento.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    QString r = xml;
    trocarPrimeiroFGMaiss(r, QStringLiteral("<usr>") + usuario + QStringLiteral("</usr>"),
                          QStringLiteral("<usr>") + mascaraCnpjFGMaiss(documento) + QStringLiteral("</usr>"));
    trocarPrimeiroFGMaiss(r, QStringLiteral("<usuario></usuario>"),
                          QStringLiteral("<usuario>") + EscaparTextoXml(login) +
                              QStringLiteral("</usuario>"));
    trocarPrimeiroFGMaiss(r, QStringLiteral("<pass></pass>"),
                          QStringLiteral("<pass>") + EscaparTextoXml(senha) + QStringLiteral("</pass>"));
    trocarPrimeiroFGMaiss(r, QStringLiteral("<prf></prf>"),
                          QStringLiteral("<prf>") + EscaparTextoXml(prefeitura) + QStringLiteral("</prf>"));
    return r;
}

// The synchronous proxy: production only, the Extras' credentials and municipality set on the send.
QString credenciaisDoSincronoFGMaiss(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    RecusarHomologacaoNFSe(c, item, xml);
    TznParams& p = dynamic_cast<TznCollectionItem&>(item).Parametros();
    TznParams& envio = c.ObterItem(QStringLiteral("EnviarLoteRPS")).Parametros();
    envio.SetParamValue(QStringLiteral("senha"), item.ValorDe(c, p, QStringLiteral("Extras:senha!")));
    envio.SetParamValue(QStringLiteral("login"), item.ValorDe(c, p, QStringLiteral("Extras:login!")));
    envio.SetParamValue(QStringLiteral("cnpj_prefeitura"),
                        item.ValorDe(c, p, QStringLiteral("Extras:cnpj_prefeitura")));
    return xml.trimmed();
}

// A request of a template, its NFS-e number a 32-bit whole number, checked first.
TznDescricaoOperacao operacaoNotaFGMaiss(const char* apelido, const char* modelo, int tipoServico,
                                         const char* prefixoLog, QStringList parametros,
                                         std::vector<TznArgumento> argumentos)
{
    auto op = OperacaoAbrasf(apelido, TznTipoItem::Proprio);
    op.parametros = std::move(parametros);
    op.template_ = modelo;
    op.argumentos = std::move(argumentos);
    op.tipoServico = tipoServico;
    op.nomeServico = apelido;
    op.prefixoLog = prefixoLog;
    op.xpathIdentificador = "//*[local-name()=\"ctr\"]";
    op.fabrica = [op] {
        return CriarItemVerificadoSigiss(op, [](TznCustomNFSe& c, TznParams& p) {
            VerificarNumeroNFSeSigiss(p, false);
            p.ReadParamValue(QStringLiteral("login"), true);
            p.ReadParamValue(QStringLiteral("senha"), true);
            // The table's CNPJ when the caller gives none, unmasked when given.
            p.SetParamValue(QStringLiteral("cnpj_prefeitura"), cnpjPrefeituraFGMaiss(c, p, false));
        });
    };
    return op;
}

} // namespace

TznDescricaoLayout LayoutFGMaiss()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("FGMAISS");
    auto& ops = l.operacoes;

    for (TznDescricaoOperacao& op : OperacoesComunsSigiss(QStringLiteral("\r\n")))
        ops.push_back(std::move(op));

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Soap);
    envio.parametros = QStringList{"XML", "*login", "*senha", "cnpj_prefeitura"};
    envio.prepararEnvio = &loteComCredenciaisFGMaiss;
    envio.tipoServico = 0;
    envio.prefixoLog = "enviar_lote_rps_";
    envio.xpathIdentificador = "//*[local-name()=\"ctr\"]";
    ops.push_back(envio);

    ops.push_back(
        operacaoNotaFGMaiss("ConsultarNFSe", "ConsultarNfse.xml", 4, "consultar_nfse_",
                            {"*login", "*senha", "NumeroNFSe", "cnpj_prefeitura", "cnpj_emitente", "tipo"},
                            {Txt("login!"), Txt("senha!"), Txt("cnpj_prefeitura"), Txt("@CNPJ"),
                             Txt("NumeroNFSe!"), Txt("tipo")}));

    ops.push_back(operacaoNotaFGMaiss(
        "CancelarNFSe", "CancelarNfse.xml", 5, "cancelar_nfse_",
        {"NumeroNFSe", "*login", "*senha", "cnpj_prefeitura", "cnpj_emitente", "tipo", "observacao"},
        {Txt("login!"), Txt("senha!"), Txt("cnpj_prefeitura"), Txt("@CNPJ"), Txt("NumeroNFSe!"), Txt("tipo"),
         Txt("observacao!")}));

    ops.push_back(OperacaoRegistroPeloLinkSigiss(QStringLiteral("//*[local-name()=\"EnvNfe\"]")));

    auto link = OperacaoAbrasf("ObterLinkImpressaoNfse", TznTipoItem::Resposta);
    link.parametros = QStringList{"XML"};
    link.argumentos = std::vector<TznArgumento>{Frag("XML")};
    link.extrairRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& texto) {
        return LinkDaResposta(texto, QStringLiteral("okk"), QStringLiteral("okk"));
    };
    ops.push_back(link);

    // The mapping writes no empty element: each document gets the empty login, password and
    // municipality the send fills.
    auto tx2 = OperacaoTx2DelimitadaSigiss(QStringLiteral("//*[local-name()=\"EnvNfe\"]"), true);
    tx2.prepararEnvio = [delimitar = tx2.prepararEnvio](TznCustomNFSe& c, TznItemDescrito& item,
                                                        const QString& xml) {
        static const QRegularExpression semCredenciais(QStringLiteral("</usr>(?!<usuario)"));
        return delimitar(c, item, xml)
            .replace(semCredenciais, QStringLiteral("</usr><usuario></usuario><pass></pass><prf></prf>"));
    };
    ops.push_back(tx2);
    ops.push_back(OperacaoAssinaturaSaatri());

    auto refusado = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    refusado.parametros = QStringList{"XML", "Extras"};
    refusado.recusa = TznRecusa::AssincronoInexistente;
    ops.push_back(refusado);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono);
    sincrono.parametros = QStringList{"XML", "Extras", "*Extras:login", "*Extras:senha"};
    sincrono.alvo = "EnviarLoteRPS";
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincrono.prepararEnvio = &credenciaisDoSincronoFGMaiss;
    sincrono.xpathErro = "//*[local-name() = \"okk\" and text() != \"OK\"]";
    sincrono.xpathNumeroNfse = "//*[local-name() = \"okk\" and text() = \"OK\"]";
    ops.push_back(sincrono);

    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::ProxyRepassar);
    nota.parametros = QStringList{"NumeroNota", "Extras", "*Extras:login", "*Extras:senha"};
    nota.alvo = "ConsultarNFSe";
    nota.prepararEnvio = &RecusarHomologacaoNFSe;
    nota.repasse = QStringList{"Extras:login!>login",
                               "Extras:senha!>senha",
                               "Extras:cnpj_prefeitura>cnpj_prefeitura",
                               "Extras:cnpj_emitente>cnpj_emitente",
                               "Extras:tipo>tipo",
                               "NumeroNota!>NumeroNFSe"};
    ops.push_back(nota);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar);
    cancelarProxy.parametros = QStringList{"ChaveNota", "Extras", "*Extras:login", "*Extras:senha"};
    cancelarProxy.alvo = "CancelarNFSe";
    cancelarProxy.prepararEnvio = &RecusarHomologacaoNFSe;
    cancelarProxy.repasse = QStringList{"Extras:login!>login",
                                        "Extras:senha!>senha",
                                        "Extras:cnpj_prefeitura>cnpj_prefeitura",
                                        "Extras:cnpj_emitente>cnpj_emitente",
                                        "Extras:tipo>tipo",
                                        "Extras:observacao!>observacao"};
    cancelarProxy.xpathSucesso = "//*[local-name() = \"okk\" and contains(text(), \"http://\")]";
    cancelarProxy.xpathFalha = "//*[local-name() = \"okk\" and not (contains(text(), \"http://\"))]";
    cancelarProxy.xpathMensagemFalha = cancelarProxy.xpathFalha;
    ops.push_back(cancelarProxy);
    // The RPS printout reads the provider's own "EnvNfe" (the invoice is printed by the provider's
    // link).
    l.impressao = TznImpressaoLayout{{},
                                     QStringLiteral("EnvNfe"),
                                     {{"NumeroRps", XPathCampoImpressao({"ctr"})},
                                      {"PrestadorCnpj", XPathCampoImpressao({"usr"})},
                                      {"TomadorCpfCnpj", XPathCampoImpressao({"cnpj"})},
                                      {"TomadorRazaoSocial", XPathCampoImpressao({"nome"})},
                                      {"TomadorEndereco", XPathCampoImpressao({"end"})},
                                      {"ItemListaServico", XPathCampoImpressao({"cod"})},
                                      {"Aliquota", XPathCampoImpressao({"alq"})},
                                      {"ValorServicos", XPathCampoImpressao({"val"})},
                                      {"Discriminacao", XPathCampoImpressao({"txt"})}}};
    return l;
}
