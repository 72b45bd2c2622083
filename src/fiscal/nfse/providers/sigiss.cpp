/*
 * Builds the SIGISS layout as a list of operation descriptions, together with the helpers that its
 * relatives reuse. Control enters by a "_ViaProxy" entry, whose `alvo` names the direct entry that
 * talks to the provider; parameters are copied from one to the other by `repasse` or by a hook.
 * The password takes its own path: the TX2 conversion leaves an empty "senha" in each RPS, the
 * synchronous proxy stores the Extras' password on "EnviarLoteRPS", and that item's hook writes it
 * into the wrapped document. Query and cancellation run their check first, so bad input fails
 * before a request exists. Entries find each other by alias text, so an alias and the places that
 * name it must change together.
 */
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/saatri_comum.h"
#include "fiscal/nfse/providers/sigiss_comum.h"

#include <QRegularExpression>

// SIGISS: messages of the provider's own, none of them signed. The caller's "DescricaoRps" goes
// synchronously in "RecepcionarLoteRps.xml" with the password in its first empty "senha"; the
// NFS-e query ("ConsultarNfse.xml") and the cancellation ("CancelarNfse.xml") name the company by
// its municipal registration, CNPJ and password and the NFS-e by its number ("Nota", "nota"); a
// reply's "Resultado" 1 is success, 0 a refusal. Printing is by the link the provider answers
// ("LinkImpressao"); no lote or RPS query, no asynchronous send, no schema check before sending
// (no schema of the provider ships). Line break "|". The password is masked in every log.
// Bauru (bauru.cpp) is a member of this layout.

namespace {

const QString kIndisponivelSigiss = QStringLiteral("Essa operação não é suportada para esta cidade.");

// The company and the NFS-e number (a 64-bit one), checked before any template is loaded.
void verificarNotaSigiss(TznCustomNFSe& c, TznParams& p)
{
    // A value of blanks counts as missing, for the CNPJ and the registration alike. The order of
    // the checks decides which message the caller sees when several values are missing: CNPJ,
    // registration, then number.
    if (c.CNPJ.trimmed().isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro \"CNPJ\" não possui valor"));
    if (c.InscricaoMunicipal.trimmed().isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro \"InscricaoMunicipal\" não possui valor"));
    VerificarNumeroNFSeSigiss(p, true);
}

// A request item whose own check runs before the template is filled.
class TznItemSoapVerificadoSigiss : public TznItemSoapDescrito
{
public:
    // The check must hold a callable, since calling an empty std::function throws
    // std::bad_function_call. Description and check are both taken by value and moved in, so the
    // item depends on nothing of its creator's.
    TznItemSoapVerificadoSigiss(TznDescricaoOperacao d, std::function<void(TznCustomNFSe&, TznParams&)> v)
        : TznItemSoapDescrito(std::move(d)), verificar_(std::move(v))
    {}
    QString NomeClasse() const override { return QStringLiteral("TznItemSoapVerificadoSigiss"); }
    QString MontarXMLEnvio(TznCustomNFSe& componente) override
    {
        // The check gets the item's live parameters, not a copy. Its exception leaves this method
        // before the base class builds the request.
        verificar_(componente, Parametros());
        return TznItemSoapDescrito::MontarXMLEnvio(componente);
    }

private:
    std::function<void(TznCustomNFSe&, TznParams&)> verificar_;
};

// The password in the first empty "senha" of the wrapped document (escaped as text); a document
// without one goes without it.
QString senhaNoLoteSigiss(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    // The hook receives the description side of the item, while the parameters belong to
    // TznCollectionItem. The cast crosses between the two bases, and as a reference cast it throws
    // std::bad_cast for an item that is not both.
    TznParams& p = dynamic_cast<TznCollectionItem&>(item).Parametros();
    // Read as required, and ahead of the schema option, so a missing password is the first thing
    // reported.
    const QString senha = p.ReadParamValue(QStringLiteral("senha"), true);
    // With the option on, the send is refused rather than going out unvalidated.
    if (c.ValidarEsquemaAntesEnvio)
        Lancar<EznNFSeOperacaoIndisponivelException>(QStringLiteral(
            "A opção de validar esquema antes do envio não está disponível para esta cidade."));
    QString r = c.FormatarTemplate(QStringLiteral("RecepcionarLoteRps.xml"), {xml});
    // The first empty "senha", written either way.
    QString vazio = QStringLiteral("<senha></senha>");
    // The search covers the template with the document already in it. Whichever spelling comes
    // first wins: with the short form at position 40 and the long one at 90, `i` becomes 40 and
    // `vazio` the short form, so that the replacement below removes the right number of
    // characters.
    qsizetype i = r.indexOf(vazio);
    const qsizetype curto = r.indexOf(QStringLiteral("<senha/>"));
    if (curto >= 0 && (i < 0 || curto < i)) {
        vazio = QStringLiteral("<senha/>");
        i = curto;
    }
    // Only this one occurrence is filled; a "senha" that already has content is not matched and
    // keeps it.
    if (i >= 0)
        r.replace(i, vazio.size(),
                  QStringLiteral("<senha>") + EscaparTextoXml(senha) + QStringLiteral("</senha>"));
    return r;
}

// The print link: a bare "&" of the reply made an entity first (one already escaped stays once).
QString linkImpressaoSigiss(TznCustomNFSe&, TznItemDescrito&, const QString& texto)
{
    QString xml = texto;
    // A bare ampersand, common in a link's query string, would make the reply malformed XML. The
    // two replacements must stay in this order: "a=1&b=2" gains its entity in the first, while an
    // ampersand already escaped is doubled by the first and brought back by the second.
    xml.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    xml.replace(QStringLiteral("&amp;amp;"), QStringLiteral("&amp;"));
    return LinkDaResposta(xml, QStringLiteral("LinkImpressao"), QStringLiteral("LinkImpressao"));
}

// The synchronous proxy: the Extras' password (required) set on the send, the document trimmed.
QString senhaDoSincronoSigiss(TznCustomNFSe& c, TznItemDescrito& item, const QString& xml)
{
    TznParams& p = dynamic_cast<TznCollectionItem&>(item).Parametros();
    // The "!" marks the value as required, so a send without the password in its Extras stops
    // here.
    const QString senha = item.ValorDe(c, p, QStringLiteral("Extras:senha!"));
    // The alias must be the one in `alvo` of "EnviarSincrono_ViaProxy": senhaNoLoteSigiss later
    // reads "senha" from that same item, and would find none if the password were stored
    // elsewhere.
    c.ObterItem(QStringLiteral("EnviarLoteRPS")).Parametros().SetParamValue(QStringLiteral("senha"), senha);
    return xml.trimmed();
}

// The register of invoices from the logged request is no operation of these providers: their
// link prints them.
class TznRegistroRecusadoSigiss : public TznCollectionItem
{
public:
    // The same two names that OperacaoRegistroPeloLinkSigiss lists for the choosing item, of which
    // this is one of the alternatives.
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("RpsLogEnvio"));
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarRegisterXmlNFSeSIGISS"); }
    void Execute(TznCustomNFSe&) override
    {
        // Throws whatever the parameters hold; neither of them is read.
        Lancar<EznNFSeOperacaoIndisponivelException>(kIndisponivelSigiss +
                                                     QStringLiteral("Para impressão, utilize o comando "
                                                                    "auxiliar ObterLinkImpressaoNfse."));
    }
};

} // namespace

// The conversion serves as the test and its result is dropped; the parameter itself is not
// rewritten. The width matters for long numbers: "3000000000" passes with `numero64`, but is
// refused without it because a 32-bit int ends at 2147483647.
void VerificarNumeroNFSeSigiss(TznParams& p, bool numero64)
{
    const QString numero = p.ReadParamValue(QStringLiteral("NumeroNFSe"), true).trimmed();
    bool ok = false;
    if (numero64)
        numero.toLongLong(&ok);
    else
        numero.toInt(&ok);
    if (!ok)
        Lancar<EznNFSeCheckParams>(QStringLiteral("Valor inválido para o parâmetro NumeroNFSe"));
}

// The caller owns the item. The class stays private to this file, so other layouts get the
// check-first behaviour through this function alone.
std::unique_ptr<TznCollectionItem>
CriarItemVerificadoSigiss(TznDescricaoOperacao descricao,
                          std::function<void(TznCustomNFSe&, TznParams&)> verificar)
{
    return std::make_unique<TznItemSoapVerificadoSigiss>(std::move(descricao), std::move(verificar));
}

std::vector<TznDescricaoOperacao> OperacoesComunsSigiss(const QString& quebra)
{
    std::vector<TznDescricaoOperacao> ops;
    auto corrigir = OperacaoAbrasf("CorrigirXml", TznTipoItem::Corrigir);
    // The accent setting is read from the component when the operation runs, so a later change of
    // it takes effect without rebuilding the layout.
    corrigir.corrigir = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return TznXMLItem::TratarAcentos(xml, c.RemoverAcentos);
    };
    ops.push_back(corrigir);
    // Only these two are picked from the shared utilities. The list also carries a
    // "GerarRegisterXml", which is left behind because LayoutSIGISS adds its own.
    for (TznDescricaoOperacao& op : OperacoesUtilitariasAbrasf(quebra))
        if (op.apelido == QLatin1String("RetornaStringQuebraDeLinha") ||
            op.apelido == QLatin1String("RetornaChave"))
            ops.push_back(std::move(op));
    auto escapado = OperacaoAbrasf("ExtractEscapedContent", TznTipoItem::Resposta);
    escapado.parametros = QStringList{"XML"};
    escapado.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    ops.push_back(escapado);
    return ops;
}

// Matching by local-name() finds the element whatever namespace or prefix the document uses. The
// print register and the TX2 conversion both take this path, so they agree on what an RPS is.
QString XPathRpsSigiss()
{
    return QStringLiteral("//*[local-name()=\"DescricaoRps\"]");
}

std::unique_ptr<TznCollectionItem> CriarRegistroRpsSigiss(const QString& xpathRps)
{
    TznOpcoesRegistroImpressao opcoes;
    // The path is captured by value because the function outlives this call; the argument it
    // receives is ignored.
    opcoes.xpathRps = [xpathRps](const QString&) { return xpathRps; };
    return CriarItemRegistroImpressao(std::move(opcoes));
}

TznDescricaoOperacao OperacaoRegistroPeloLinkSigiss(const QString& xpathRps)
{
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [xpathRps] {
        std::vector<std::unique_ptr<TznCollectionItem>> itens;
        // Position in this vector is what the selector below returns: print mode 2 gives 0, the
        // RPS register, and mode 3 gives 1, the refusal. Reordering the two lines without changing
        // the selector would swap them.
        itens.push_back(CriarRegistroRpsSigiss(xpathRps));
        itens.push_back(std::make_unique<TznRegistroRecusadoSigiss>());
        return CriarItemEscolhido(
            QStringList{"XML", "RpsLogEnvio"}, std::move(itens),
            [](TznCustomNFSe& c, TznParams&) { return c.ConfiguracoesImpressao.ModoImpressao == 3 ? 1 : 0; });
    };
    return registro;
}

// Configures the conversion and hangs a hook on it that works on the converted text: first the
// reduction to the RPS elements, if asked for, then the delimiter.
TznDescricaoOperacao OperacaoTx2DelimitadaSigiss(const QString& xpathRps, bool soOsRps)
{
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::ProxyTx2);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.secaoMapping = "ENVIAR";
    tx2.xpathRps = xpathRps;
    // The caller's delimiter frames the whole document, not each RPS.
    tx2.extrasDelimitador = QStringList{};
    tx2.prepararEnvio = [xpathRps, soOsRps](TznCustomNFSe&, TznItemDescrito& item,
                                            const QString& convertido) {
        QString xml = convertido;
        // Everything outside the selected elements, the list around them included, is dropped, and
        // the elements are joined with nothing between them. If the path selects none, the text
        // becomes empty.
        if (soOsRps) {
            xml.clear();
            TznXPath doc(convertido);
            for (xmlNode* rps : doc.Selecionar(xpathRps))
                xml += XmlDoElemento(rps);
        }
        // The delimiter is optional, hence the false.
        const QString delimitador = ObterParametroExtra(
            dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras")),
            QStringLiteral("Delimitador"), false);
        // Trimming happens only when there is a delimiter: with "#" the text " AB " becomes
        // "#AB#", and without one it is returned with its blanks.
        return delimitador.isEmpty() ? xml : delimitador + xml.trimmed() + delimitador;
    };
    return tx2;
}

// Looks in the request as it stands, then in its escaped content, since the RPS may travel as
// escaped text inside the envelope. An empty "rps_num" is passed over, so one beside an
// "id_sis_legado" of 77 yields "77".
QString IdentificadorEnvioSigiss(const QString& requisicao)
{
    QString valor;
    const QString conteudo = ExtrairConteudoEscapado(requisicao);
    for (const QString& texto : {requisicao, conteudo}) {
        if (ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"rps_num\"]"), valor) &&
            !valor.trimmed().isEmpty())
            return valor.trimmed();
        // Unlike "rps_num", this element ends the search as soon as it is found, so one in the
        // request itself is taken before the escaped content is looked at.
        if (ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"id_sis_legado\"]"), valor))
            return valor.trimmed();
    }
    return {};
}

namespace {

// Differs from the plain described item only in how a send is identified.
class TznEnviarLoteRPSSIGISS : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSSIGISS"); }
    QString ObterIdentificadorEnvio(const QString& requisicao) override
    {
        return IdentificadorEnvioSigiss(requisicao);
    }
};

} // namespace

TznDescricaoLayout LayoutSIGISS()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("SIGISS");
    auto& ops = l.operacoes;

    // The range is a temporary list that belongs to this loop, so its entries can be moved out
    // instead of copied.
    for (TznDescricaoOperacao& op : OperacoesComunsSigiss(QStringLiteral("|")))
        ops.push_back(std::move(op));

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    envio.parametros = QStringList{"XML", "*senha"};
    // No template or argument list is set on this entry, because the hook loads
    // "RecepcionarLoteRps.xml" itself.
    envio.prepararEnvio = &senhaNoLoteSigiss;
    envio.tipoServico = 0;
    envio.prefixoLog = "enviar_lote_rps_";
    // The lambda copies `envio` as it is at this point, before `fabrica` is assigned. A field set
    // after this line would reach the layout's entry but not the items the factory creates; the
    // query and the cancellation below follow the same rule.
    envio.fabrica = [envio] { return std::make_unique<TznEnviarLoteRPSSIGISS>(envio); };
    ops.push_back(envio);

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Proprio);
    consulta.parametros = QStringList{"NumeroNFSe", "*senha", "crc", "crc_estado", "aliquota_simples"};
    consulta.template_ = "ConsultarNfse.xml";
    // Arguments are matched to the template by position, so this order belongs to
    // "ConsultarNfse.xml"; the cancellation's template takes the number straight after the
    // password instead. "@" reads a property of the component and "!" makes a value required.
    consulta.argumentos = std::vector<TznArgumento>{
        Txt("@InscricaoMunicipal"), Txt("@CNPJ"),      Txt("senha!"), Txt("crc"), Txt("crc_estado"),
        Txt("aliquota_simples"),    Txt("NumeroNFSe!")};
    consulta.tipoServico = 4;
    consulta.nomeServico = "ConsultarNFSe";
    consulta.prefixoLog = "consultar_nfse_";
    // XPath compares names with case: the query carries "Nota" and the cancellation "nota", so the
    // two paths are not interchangeable.
    consulta.xpathIdentificador = "//*[local-name()=\"Nota\"]";
    consulta.fabrica = [consulta] {
        return CriarItemVerificadoSigiss(consulta,
                                         [](TznCustomNFSe& c, TznParams& p) { verificarNotaSigiss(c, p); });
    };
    ops.push_back(consulta);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Proprio);
    cancelar.parametros = QStringList{"NumeroNFSe", "*senha", "motivo", "email"};
    cancelar.template_ = "CancelarNfse.xml";
    cancelar.argumentos = std::vector<TznArgumento>{Txt("@InscricaoMunicipal"), Txt("@CNPJ"),  Txt("senha!"),
                                                    Txt("NumeroNFSe!"),         Txt("motivo"), Txt("email")};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"nota\"]";
    cancelar.fabrica = [cancelar] {
        return CriarItemVerificadoSigiss(cancelar,
                                         [](TznCustomNFSe& c, TznParams& p) { verificarNotaSigiss(c, p); });
    };
    ops.push_back(cancelar);

    auto link = OperacaoAbrasf("ObterLinkImpressaoNfse", TznTipoItem::Resposta);
    link.parametros = QStringList{"XML"};
    link.argumentos = std::vector<TznArgumento>{Frag("XML")};
    link.extrairRetorno = &linkImpressaoSigiss;
    ops.push_back(link);

    ops.push_back(OperacaoRegistroPeloLinkSigiss(XPathRpsSigiss()));
    // The proxy road: the TX2 conversion of the city's mapping.
    // The mapping writes no empty element: each RPS gets the empty "senha" the send fills.
    auto tx2 = OperacaoTx2DelimitadaSigiss(XPathRpsSigiss(), true);
    // The capture copies the existing hook before the assignment replaces it, so the new hook
    // wraps the old one. The empty "senha" goes in first, and the result then passes through the
    // RPS selection and the delimiter.
    tx2.prepararEnvio = [delimitar = tx2.prepararEnvio](TznCustomNFSe& c, TznItemDescrito& item,
                                                        const QString& xml) {
        // The lookahead skips a "cnpj" already followed by a "senha", so none is doubled. The
        // taker's "tomador_cnpj" has a different closing tag and is not touched.
        static const QRegularExpression semSenha(QStringLiteral("</cnpj>(?!<senha)"));
        return delimitar(c, item, QString(xml).replace(semSenha, QStringLiteral("</cnpj><senha></senha>")));
    };
    ops.push_back(tx2);

    ops.push_back(OperacaoAssinaturaSaatri());

    // The provider has no asynchronous send, so this alias exists to answer with a refusal; sends
    // go through "EnviarSincrono_ViaProxy".
    auto refusado = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    refusado.parametros = QStringList{"XML", "Extras"};
    refusado.recusa = TznRecusa::AssincronoInexistente;
    ops.push_back(refusado);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono);
    sincrono.parametros = QStringList{"XML", "Extras", "*Extras:senha"};
    sincrono.alvo = "EnviarLoteRPS";
    // Matches the send itself, which refuses to run when schema validation is requested.
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincrono.prepararEnvio = &senhaDoSincronoSigiss;
    sincrono.xpathErro = "//*[local-name() = \"Resultado\" and text() = \"0\"]";
    // This selects the success flag, so what it finds is the text "1" and not an invoice number.
    // Both paths compare the whole text of "Resultado" exactly.
    sincrono.xpathNumeroNfse = "//*[local-name() = \"Resultado\" and text() = \"1\"]";
    ops.push_back(sincrono);

    ops.push_back(OperacaoRecusada("ConsultarLote_ViaProxy", {"Protocolo", "Extras"}));
    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS_ViaProxy", {"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"}));

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::ProxyRepassar);
    nota.parametros = QStringList{"NumeroNota", "Extras", "*Extras:senha"};
    nota.alvo = "ConsultarNFSe";
    // Each entry reads source, then target: a "NumeroNota" of 123 becomes "NumeroNFSe" 123 on
    // "ConsultarNFSe", whose own check then judges it. The three values without "!" may be absent.
    nota.repasse = QStringList{"NumeroNota!>NumeroNFSe", "Extras:senha!>senha", "Extras:crc>crc",
                               "Extras:crc_estado>crc_estado", "Extras:aliquota_simples>aliquota_simples"};
    ops.push_back(nota);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar);
    cancelarProxy.parametros = QStringList{"ChaveNota", "Extras", "*Extras:senha"};
    cancelarProxy.alvo = "CancelarNFSe";
    // The password is required, while reason and e-mail are passed on only as the caller gave
    // them.
    cancelarProxy.repasse = QStringList{"Extras:senha!>senha", "Extras:motivo>motivo", "Extras:email>email"};
    cancelarProxy.xpathSucesso = "//*[local-name() = \"Resultado\" and text() = \"1\"]";
    cancelarProxy.xpathFalha = "//*[local-name() = \"Resultado\" and text() = \"0\"]";
    // Reads the refusal's text from the error list, for replies that `xpathFalha` recognises.
    cancelarProxy.xpathMensagemFalha =
        "//*[local-name()=\"DescricaoErros\"]//*[local-name()=\"DescricaoErro\"]";
    ops.push_back(cancelarProxy);
    // The RPS preview reads the provider's own "DescricaoRps" (the invoice is printed by the
    // provider's link).
    l.impressao = TznImpressaoLayout{{},
                                     QStringLiteral("DescricaoRps"),
                                     {{"NumeroRps", XPathCampoImpressao({"rps_num"})},
                                      {"SerieRps", XPathCampoImpressao({"rps_serie"})},
                                      {"PrestadorCnpj", XPathCampoImpressao({"cnpj"})},
                                      {"PrestadorInscricaoMunicipal", XPathCampoImpressao({"ccm"})},
                                      {"TomadorCpfCnpj", XPathCampoImpressao({"tomador_cnpj"})},
                                      {"TomadorRazaoSocial", XPathCampoImpressao({"tomador_razao"})},
                                      {"TomadorEndereco", XPathCampoImpressao({"tomador_endereco"})},
                                      {"Discriminacao", XPathCampoImpressao({"descricaoNF"})},
                                      {"ItemListaServico", XPathCampoImpressao({"servico"})},
                                      {"ValorServicos", XPathCampoImpressao({"valor"})},
                                      {"BaseCalculo", XPathCampoImpressao({"base"})}}};
    return l;
}
