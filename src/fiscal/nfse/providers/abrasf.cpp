/*
 * Describes the ABRASF 1.0 layout as data: a list of operations, each with its alias, item type,
 * template, arguments, service number and the XPaths that read its reply. The direct operations
 * come first, then the utilities, then the proxy ones, which name the direct operation they run in
 * alvo. Other layouts reuse the pieces by fetching a copy of an operation and changing it, or by
 * calling the small builders for common variations. Alongside the descriptions stands the code
 * they hook in: the clean-up of XML generated from TX2, the reader of common fields, the signing
 * helper and the lookup of an invoice link.
 */
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QRegularExpression>
#include <functional>

// The ABRASF 1.0 layout: the RPS lote received asynchronously, queries by protocol, by RPS, by
// NFS-e number or period, and the signed cancellation. Most provider layouts are its members.

namespace {

const QString kXPathProtocolo = QStringLiteral("//*[local-name()=\"Protocolo\"]");
const QString kXPathMensagens = QStringLiteral("//*[local-name()=\"MensagemRetorno\"]");
// Selects the code inside each message, while the expression above selects the whole message
// entry.
const QString kXPathErro = QStringLiteral("//*[local-name()=\"MensagemRetorno\"]/*[local-name()=\"Codigo\"]");
// Each step is a direct child, so the numbers of the RPS or of other blocks nested in the invoice
// are not taken for the invoice's.
const QString kXPathNumeroNfse =
    QStringLiteral("//*[local-name()=\"Nfse\"]/*[local-name()=\"InfNfse\"]/*[local-name()=\"Numero\"]");

// Goes by the element's name alone, and case matters: everything starting with "Valor" or
// "Desconto" counts as a decimal, besides the three names written out.
bool eValorDecimal(const QString& nome)
{
    return nome.startsWith(QStringLiteral("Valor")) || nome == QStringLiteral("BaseCalculo") ||
           nome == QStringLiteral("Aliquota") || nome.startsWith(QStringLiteral("Desconto")) ||
           nome == QStringLiteral("OutrasRetencoes");
}

// Normalises a node, its following siblings and everything below them, in place. Only decimals,
// CNPJ or CPF numbers and issue dates are touched; other values stay as they came.
void ajustarNos(xmlNode* no, bool soData)
{
    for (xmlNode* n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const QString nome = NomeLocal(n);
        // A leaf has exactly one child and that child is text. Empty elements, CDATA and elements
        // with children of their own are not rewritten.
        const bool folha = n->children && n->children->type == XML_TEXT_NODE && !n->children->next;
        if (folha) {
            QString v = ValorDoNo(n);
            const QString antes = v;
            if (eValorDecimal(nome)) {
                // Brazilian notation to XML notation: "1.234,56" loses its dot and becomes
                // "1234.56".
                v.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
                // Without a comma the dot already is the decimal point, and removing it would have
                // turned "1234.56" into "123456", so the original text returns.
                if (!antes.contains(QLatin1Char(',')))
                    v = antes;
            } else if (nome == QStringLiteral("Cnpj") || nome == QStringLiteral("Cpf")) {
                v = RemoverMascaraDocumento(v);
                // Eleven characters are the length of a CPF, so the element is renamed to match
                // its content. The reverse is not done: a "Cpf" element keeps its name whatever
                // its length.
                if (nome == QStringLiteral("Cnpj") && v.size() == 11)
                    xmlNodeSetName(n, BAD_CAST "Cpf");
            } else if (nome == QStringLiteral("DataEmissao")) {
                v = v.trimmed();
                // "2024-01-15 10:30:00" becomes "2024-01-15" when only the date is wanted, else
                // "2024-01-15T10:30:00", the form XML schema dates with a time take.
                v = soData ? v.left(10) : QString(v).replace(QLatin1Char(' '), QLatin1Char('T'));
            }
            // xmlNodeSetContent reads its text as XML content with entities, hence the escaping.
            // Unchanged values are not written back.
            if (v != antes)
                xmlNodeSetContent(n, BAD_CAST EscaparTextoXml(v).toUtf8().constData());
        }
        // The children are read again here, after a possible change of content, so a text node
        // that was just replaced is never followed.
        ajustarNos(n->children, soData);
    }
}

// One common field of a request or a reply ("CampoComum" the field's ordinal, "Indice" the
// record from 1), by the layout's nine XPaths ("%d" the record).
class TznRetornaCampoComum : public TznCollectionItem
{
public:
    TznRetornaCampoComum(QString nomeClasse, std::vector<QString> xpaths, QString xpathDocumentoPrestador)
        : nomeClasse_(std::move(nomeClasse)), xpaths_(std::move(xpaths)),
          xpathDocumentoPrestador_(std::move(xpathDocumentoPrestador))
    {}
    // Only "Indice" has a default: a caller that asks for no particular record gets the first.
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("XML"));
        Parametros().RegisterParam(QStringLiteral("CampoComum"));
        Parametros().RegisterParam(QStringLiteral("Indice"), QStringLiteral("1"));
    }
    QString NomeClasse() const override { return nomeClasse_; }
    // Cleans the XML, checks both numbers, puts the record number into the field's XPath and
    // answers with the value of the single node it selects. Every standard or library exception
    // leaves as an EznNFSeException, so callers have one type to handle.
    void Execute(TznCustomNFSe&) override
    {
        try {
            QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
            // The envelope comes off first and the escaped content is opened next, so the XPaths
            // meet the provider's own document.
            xml = ExtrairConteudoEscapado(ExtrairCorpoSoap(xml));
            ConverterTagsBr(xml);
            // Both are whole numbers: a text that is none is refused, never read as field or record 0.
            bool campoNumero = false, indiceNumero = false;
            const int campo =
                Parametros().ReadParamValue(QStringLiteral("CampoComum"), true).trimmed().toInt(&campoNumero);
            const QString textoIndice =
                Parametros().ReadParamValue(QStringLiteral("Indice"), true, QStringLiteral("1")).trimmed();
            const int indice = textoIndice.toInt(&indiceNumero);
            // The upper limit follows the list the item was built with: nine paths accept 0 to 8.
            const int ultimo = int(xpaths_.size()) - 1;
            const QString campoInvalido =
                QStringLiteral("Valor inválido para o parâmetro CampoComum (use um valor entre 0 e %1)")
                    .arg(ultimo);
            if (!campoNumero)
                Lancar<EznNFSeException>(campoInvalido);
            if (!indiceNumero)
                Lancar<EznNFSeException>(
                    QStringLiteral("Valor inválido para o parâmetro Indice: \"%1\" não é um número inteiro")
                        .arg(textoIndice));
            // Checked before the list is indexed, as the cast to size_t below would turn a
            // negative number into a huge index.
            if (campo < 0 || campo > ultimo)
                Lancar<EznNFSeException>(campoInvalido);
            // A copy: the layout's expression keeps its "%d" for the next record asked.
            QString xpath = campo == 4 && !xpathDocumentoPrestador_.isEmpty() ? xpathDocumentoPrestador_
                                                                              : xpaths_[size_t(campo)];
            // Record 2 turns "[%d]" into "[2]", which counts among matching elements under the
            // same parent. A path without "%d", such as the one for "QuantidadeRps", gives the
            // same answer for every record.
            xpath.replace(QStringLiteral("%d"), QString::number(indice));
            TznXPath doc(xml);
            const auto nos = doc.Selecionar(xpath);
            // The text "<NULL>" tells an absent field from one that is present but empty, which
            // answers with an empty string.
            if (nos.empty()) {
                SetResponse(QStringLiteral("<NULL>"));
                return;
            }
            // Two matches are refused, since taking the first could return another record's value;
            // the message carries the expression after the number went in.
            if (nos.size() > 1)
                Lancar<EznNFSeException>(
                    QStringLiteral("Erro na seleção do campo comum: encontrado mais de um campo "
                                   "para o comando de seleção.\rComando: ") +
                    xpath);
            SetResponse(ValorDoNo(nos.front()));
        } catch (const EznNFSeException&) {
            // Lets the errors raised above through unchanged, before the broader handlers below
            // can wrap them again.
            throw;
        } catch (const EznException& e) {
            Lancar<EznNFSeException>(e.Mensagem());
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }

private:
    QString nomeClasse_;
    // The position in the list is the "CampoComum" number, so inserting a path in the middle would
    // renumber the fields after it.
    std::vector<QString> xpaths_;
    QString xpathDocumentoPrestador_; // the provider's document (field 4), when the member reads it otherwise
};

// The ABRASF documents' common fields.
const char* const XpathsCampoComumAbrasf[] = {
    "//*[local-name()=\"Rps\" or local-name()=\"CompNfse\" or "
    "local-name()=\"ConsultarNfseRpsEnvio\"]"
    "[%d]//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Numero\"]",
    "//*[local-name()=\"Rps\" or local-name()=\"CompNfse\" or "
    "local-name()=\"ConsultarNfseRpsEnvio\"]"
    "[%d]//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Serie\"]",
    "//*[local-name()=\"Rps\" or local-name()=\"CompNfse\" or "
    "local-name()=\"ConsultarNfseRpsEnvio\"]"
    "[%d]//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Tipo\"]",
    "//*[local-name()=\"CompNfse\"][%d]//*[local-name()=\"InfNfse\"]/*[local-name()=\"Numero\"]|"
    "//*[local-name()=\"CancelarNfseEnvio\"]//*[local-name()=\"Numero\"]|"
    "//*[local-name()=\"ConsultarNfseEnvio\"]//*[local-name()=\"NumeroNfse\"]",
    "//*[local-name()=\"Rps\" or local-name()=\"CompNfse\"][%d]//*[local-name()=\"Prestador\" or "
    "local-name()=\"IdentificacaoPrestador\"]/*[local-name()=\"Cnpj\"]|//*[local-name()="
    "\"ConsultarSituacaoLoteRpsEnvio\" or local-name()=\"ConsultarNfseRpsEnvio\" or local-name()="
    "\"ConsultarNfseEnvio\" or local-name()=\"ConsultarLoteRpsEnvio\"]//*[local-name()=\"Cnpj\"]",
    "//*[local-name()=\"Rps\" or "
    "local-name()=\"CompNfse\"][%d]//*[local-name()=\"IdentificacaoTomador\""
    " or local-name()=\"Tomador\"]//*[local-name()=\"Cpf\" or local-name()=\"Cnpj\"]",
    "//*[local-name()=\"Rps\" or local-name()=\"CompNfse\"][%d]//*[local-name()=\"Tomador\" or "
    "local-name()=\"TomadorServico\"]/*[local-name()=\"RazaoSocial\"]",
    "//*[local-name()=\"QuantidadeRps\"]",
    "//*[local-name()=\"CompNfse\"][%d]//*[local-name()=\"DataEmissao\"]"};

} // namespace

// Wraps a bare invoice in the CompNfse and Nfse elements that paths such as kXPathNumeroNfse
// expect. It works on the text: with prefix "ns2", "<ns2:InfNfse>" opens all three elements and
// the closing tag closes them.
QString CompletarCompNfse(const QString& xml, const QString& prefixo)
{
    const QString abre = QStringLiteral("<%1:InfNfse>").arg(prefixo);
    const QString fecha = QStringLiteral("</%1:InfNfse>").arg(prefixo);
    // Only the exact tag counts, in any letter case. One that carries attributes does not match,
    // and the text then returns as it came.
    if (!xml.contains(abre, Qt::CaseInsensitive))
        return xml;
    QString r = xml;
    // Both replacements belong together, as each opens or closes the same three elements. The
    // prefix goes from these tags only; elements inside the invoice keep theirs.
    r.replace(abre, QStringLiteral("<CompNfse><Nfse><InfNfse>"), Qt::CaseInsensitive);
    r.replace(fecha, QStringLiteral("</InfNfse></Nfse></CompNfse>"), Qt::CaseInsensitive);
    return r;
}

// The hook keeps copies of both strings because it runs after this function has returned. It hands
// the XML on unaltered, whether or not the component asks for schema validation.
TznGancho ValidacaoNoEsquemaDoProvedor(const QString& namespaceUri, const QString& esquema)
{
    return [namespaceUri, esquema](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        if (c.ValidarEsquemaAntesEnvio) {
            QString erros;
            ValidarXmlComEsquema(xml, namespaceUri, PastaSchemasCom(esquema), QString(), esquema, erros);
        }
        return xml;
    };
}

// Fills in just the alias and the type; the other fields stay unset for the caller to complete.
TznDescricaoOperacao OperacaoAbrasf(const QString& apelido, TznTipoItem tipo)
{
    TznDescricaoOperacao o;
    o.apelido = apelido;
    o.tipo = tipo;
    return o;
}

// Returns a copy of the first operation with exactly this alias, case included. An unknown alias
// does not fail: it gives a default description, so a misspelt name shows only in what the
// operation lacks.
TznDescricaoOperacao OperacaoDaLista(const std::vector<TznDescricaoOperacao>& lista, const QString& apelido)
{
    for (const TznDescricaoOperacao& o : lista)
        if (o.apelido == apelido)
            return o;
    return {};
}

TznDescricaoOperacao OperacaoDaDescricao(const TznDescricaoLayout& layout, const QString& apelido)
{
    return OperacaoDaLista(layout.operacoes, apelido);
}

// Works from a layout's name, where the function above takes a description already in hand. The
// result is a copy, so a member can change it without touching the base layout: ABACO puts its own
// reply hook on the ABRASF cancellation this way.
TznDescricaoOperacao OperacaoDoLayout(const QString& layout, const QString& apelido)
{
    return OperacaoDaLista(OperacoesDoLayout(layout), apelido);
}

TznDescricaoOperacao OperacaoQuebraDeLinha(const QString& quebra)
{
    auto o = OperacaoAbrasf("RetornaStringQuebraDeLinha", TznTipoItem::Herdar);
    // A null text becomes an empty one, so the description always carries a non-null break.
    o.mensagem = quebra.isNull() ? QStringLiteral("") : quebra;
    return o;
}

// The parameters are still declared, matching the synchronous send this one stands in for, so
// callers can pass the same two.
TznDescricaoOperacao OperacaoSincronoRecusado(const QString& mensagem)
{
    auto o = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Recusado);
    o.parametros = QStringList{"XML", "Extras"};
    o.recusa = TznRecusa::SincronoInexistente;
    o.mensagem = mensagem;
    return o;
}

// Sets no envoltorio, unlike the AssinarXML of LayoutABRASF, which names the wrapper of the lote.
TznDescricaoOperacao OperacaoAssinaturaPeloAssinador(const QString& apelido)
{
    return OperacaoAbrasf(apelido, TznTipoItem::AssinarDocumento);
}

// Adds to the lists the operation already has. Where one is unset it starts empty, so the result
// holds only the two login entries; fill in the operation's own parameters and arguments before
// calling. A second call would add them again.
void ExigirLoginNoCorpo(TznDescricaoOperacao& operacao, const QString& mensagem)
{
    QStringList parametros = operacao.parametros.value_or(QStringList{});
    parametros << QStringLiteral("*Extras:Login") << QStringLiteral("*Extras:Senha");
    operacao.parametros = parametros;
    auto argumentos = operacao.argumentos.value_or(std::vector<TznArgumento>{});
    // Login and then Senha, after all other arguments: the template must have its places for them
    // in that order, at the end.
    argumentos.push_back(Txt("Extras:Login!"));
    argumentos.push_back(Txt("Extras:Senha!"));
    operacao.argumentos = argumentos;
    operacao.mensagemExtras = mensagem;
}

// Signs with a signer made for this call, so the tag, type and id attribute chosen here do not
// carry over to other signatures.
QString AssinarComAssinadorProprio(TznCustomNFSe& componente, const QString& xml, int tag, int tipo,
                                   const QString& atributoId, const QString& referencia)
{
    TznSignerX assinador;
    // The component's configuration goes in first; the settings below come after it so that the
    // caller's choices are the ones in force.
    TznAssinarXML().ConfigurarAssinador(assinador, componente);
    assinador.SetTagAssinatura(tag);
    assinador.TipoAssinatura = tipo;
    assinador.ModoAssinatura = 0;
    assinador.IdTag = atributoId;
    return assinador.Assinar(componente, xml, referencia);
}

// Prepares XML generated from TX2 in three steps: values are normalised, each lote without an
// identifier gets one, and with soData each lote also gets a layout version when it has none with
// a dot. The 1.0 operations here pass false and so keep the time in the issue date and leave the
// version alone.
QString AjustarXmlDoTx2Abrasf(TznCustomNFSe& componente, const QString& xml, bool soData)
{
    // One parse: a text that is not well-formed goes back as it came.
    TznXPath doc;
    try {
        doc.LoadXML(xml);
    } catch (const std::exception&) {
        return xml;
    }
    ajustarNos(doc.Raiz(), soData);
    // The attribute's name comes from the component's configuration, so the identifier is written
    // under the name that the city's setup uses.
    const QString idTag = componente.ConfiguracoesWebService.IdTag;
    std::vector<xmlNode*> lotes;
    // Collects every LoteRps at any depth before changing one. It goes through std::function
    // because a plain lambda cannot call itself by name.
    std::function<void(xmlNode*)> procurarLotes = [&](xmlNode* n) {
        for (; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE) {
                if (NomeLocal(n) == QLatin1String("LoteRps"))
                    lotes.push_back(n);
                procurarLotes(n->children);
            }
    };
    procurarLotes(doc.Raiz());
    for (xmlNode* lote : lotes) {
        // An identifier already present is kept, since a signature may refer to it.
        if (!AtributoDoNo(lote, idTag).isEmpty())
            continue;
        QString numero;
        // Looks at the lote's direct children only, so a NumeroLote deeper down is not considered.
        for (xmlNode* f = lote->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QStringLiteral("NumeroLote"))
                numero = ValorDoNo(f).trimmed();
        // Lote 15 gets "L15", and one without a number gets "L1". The letter is needed because an
        // XML identifier cannot start with a digit.
        DefinirAtributoNo(lote, idTag,
                          QStringLiteral("L") + (numero.isEmpty() ? QStringLiteral("1") : numero));
    }
    // The 2.x lote names its layout version ("2.02"), which a TX2 "Versao=1" does not give.
    if (soData)
        for (xmlNode* lote : lotes)
            if (!AtributoDoNo(lote, QStringLiteral("versao")).contains(QLatin1Char('.')))
                DefinirAtributoNo(lote, QStringLiteral("versao"), QStringLiteral("2.02"));
    return doc.GetXML();
}

// The small operations that answer from their arguments, together with the common fields and the
// print register. The caller supplies the line break to use when the city sets none.
std::vector<TznDescricaoOperacao> OperacoesUtilitariasAbrasf(const QString& quebraPadrao)
{
    std::vector<TznDescricaoOperacao> ops;
    auto chave = OperacaoAbrasf("RetornaChave", TznTipoItem::Resposta);
    chave.parametros = QStringList{"NumeroNFSe"};
    chave.argumentos = std::vector<TznArgumento>{Frag("NumeroNFSe!")};
    ops.push_back(chave);

    ops.push_back(OperacaoCampoComumAbrasf());

    // Each call of the factory makes a new register item with the default options; ABACO builds
    // its own version to pass a function that reduces the request first.
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] { return CriarItemRegistroImpressao(); };
    ops.push_back(registro);

    auto quebra = OperacaoAbrasf("RetornaStringQuebraDeLinha", TznTipoItem::Resposta);
    quebra.argumentos = std::vector<TznArgumento>{Frag("@LineBreak")};
    // The city's setting, else the layout's own line break.
    quebra.mensagem = quebraPadrao;
    // The fallback is read from the item's description at run time rather than captured, so a
    // description with another mensagem changes the break without needing a hook of its own.
    quebra.extrairRetorno = [](TznCustomNFSe&, TznItemDescrito& item, const QString& texto) {
        return texto.isEmpty() ? item.Descricao().mensagem : texto;
    };
    ops.push_back(quebra);

    // Gives callers the same extraction that the print register uses when a reply carries its
    // document escaped.
    auto escapado = OperacaoAbrasf("ExtractEscapedContent", TznTipoItem::Resposta);
    escapado.parametros = QStringList{"XML"};
    escapado.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    escapado.extrairRetorno = [](TznCustomNFSe&, TznItemDescrito&, const QString& texto) {
        return TznCustomNFSe::ExtrairRetornoEscapado(texto);
    };
    ops.push_back(escapado);
    return ops;
}

TznDescricaoOperacao OperacaoCampoComumAbrasf(const QString& xpathDocumentoPrestador)
{
    auto campo = OperacaoAbrasf("RetornaCampoComum", TznTipoItem::Proprio);
    // The lambda keeps a copy of the provider path and builds a fresh list from the shared table
    // for every item, so no two items share one.
    campo.fabrica = [xpathDocumentoPrestador] {
        return CriarItemCampoComum(QStringLiteral("TznRetornaCampoComumAbrasf"),
                                   {std::begin(XpathsCampoComumAbrasf), std::end(XpathsCampoComumAbrasf)},
                                   xpathDocumentoPrestador);
    };
    return campo;
}

// The way in for other layouts, as the class itself is local: they can pass an XPath list of their
// own, in the same field order, with "%d" where the record number goes. An empty provider path
// leaves field 4 to the list.
std::unique_ptr<TznCollectionItem> CriarItemCampoComum(const QString& nomeClasse, std::vector<QString> xpaths,
                                                       const QString& xpathDocumentoPrestador)
{
    return std::make_unique<TznRetornaCampoComum>(nomeClasse, std::move(xpaths), xpathDocumentoPrestador);
}

// The proxy operations take the caller's simple parameters plus "Extras". Those with an alvo name
// a direct operation by its alias, so renaming that operation means changing the alvo as well.
std::vector<TznDescricaoOperacao> OperacoesProxyAbrasf()
{
    std::vector<TznDescricaoOperacao> r;

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::ProxyTx2);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.secaoMapping = "ENVIAR";
    tx2.xpathRps = "//*[local-name()=\"Rps\"]";
    // The same adjustment as the direct TX2 operation, so both roads produce the same document.
    tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return AjustarXmlDoTx2Abrasf(c, xml, false);
    };
    r.push_back(tx2);

    auto assinar = OperacaoAbrasf("AssinarXML_ViaProxy", TznTipoItem::ProxyAssinar);
    assinar.parametros = QStringList{"XML", "Extras"};
    // Each entry pairs a name with the element it concerns: the declaration of a single RPS, and
    // the lote as a whole.
    assinar.elementosAssinados =
        QStringList{"GerarAssinaturaRps:InfDeclaracaoPrestacaoServico", "GerarAssinaturaXml:LoteRps"};
    r.push_back(assinar);

    auto enviar = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::ProxyEnviar);
    enviar.parametros = QStringList{"XML", "Extras"};
    // The wrapper is the one that the direct AssinarXML uses. What comes back is the protocol,
    // which ConsultarLote_ViaProxy takes as its parameter.
    enviar.alvo = "EnviarLoteRPS";
    enviar.envoltorio = "RecepcionarLoteRps.xml";
    enviar.validacaoProxy = TznValidacaoProxy::Envio;
    enviar.xpathRetorno = kXPathProtocolo;
    r.push_back(enviar);

    // Shares the target and the wrapper of the asynchronous send, but has paths for an error code
    // and an invoice number where the other has one for the protocol.
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::ProxyEnviarSincrono);
    sincrono.parametros = QStringList{"XML", "Extras"};
    sincrono.alvo = "EnviarLoteRPS";
    sincrono.envoltorio = "RecepcionarLoteRps.xml";
    sincrono.validacaoProxy = TznValidacaoProxy::Envio;
    sincrono.xpathErro = kXPathErro;
    sincrono.xpathNumeroNfse = kXPathNumeroNfse;
    r.push_back(sincrono);

    auto lote = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::ProxyConsultarLote);
    lote.parametros = QStringList{"Protocolo", "Extras"};
    lote.alvo = "ConsultarLoteRPS";
    lote.xpathErro = kXPathErro;
    lote.xpathNumeroNfse = kXPathNumeroNfse;
    // Finds the number inside the cancellation block, so an invoice counts as cancelled by what
    // accompanies it. A provider that reports this elsewhere replaces the path, as ABACO does with
    // the note in "OutrasInformacoes".
    lote.xpathNotaCancelada = "//*[local-name()=\"NfseCancelamento\"]//*[local-name()=\"IdentificacaoNfse\"]"
                              "/*[local-name()=\"Numero\"]";
    lote.xpathSituacao =
        "//*[local-name()=\"ConsultarSituacaoLoteRpsResposta\"]/*[local-name()=\"Situacao\"]";
    r.push_back(lote);

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::ProxyRepassar);
    nota.parametros = QStringList{"NumeroNota", "Extras"};
    nota.alvo = "ConsultarNFSe";
    // Source on the left, target on the right: the caller's "NumeroNota" reaches ConsultarNFSe as
    // "NumeroNFSe".
    nota.repasse = QStringList{"NumeroNota!>NumeroNFSe"};
    r.push_back(nota);

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS_ViaProxy", TznTipoItem::ProxyRepassar);
    porRps.parametros = QStringList{"NumeroRPS", "SerieRPS", "TipoRPS", "Extras"};
    porRps.alvo = "ConsultarNFSePorRPS";
    porRps.repasse = QStringList{"NumeroRPS>NumeroRPS", "SerieRPS>SerieRPS", "TipoRPS>TipoRPS"};
    r.push_back(porRps);

    auto cancelar = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar);
    cancelar.parametros = QStringList{"ChaveNota", "Extras"};
    cancelar.alvo = "CancelarNFSe";
    // Success shows in the echoed cancellation request, failure in a MensagemRetorno entry, and
    // the text for the user comes from the Mensagem inside that entry.
    cancelar.xpathSucesso = "//*[local-name()=\"InfPedidoCancelamento\"]";
    cancelar.xpathFalha = kXPathMensagens;
    cancelar.xpathMensagemFalha = "//*[local-name()=\"MensagemRetorno\"]//*[local-name()=\"Mensagem\"]";
    r.push_back(cancelar);
    return r;
}

// Builds the full list anew on each call. Lookups by alias take the first match, so an operation
// appended under an alias already present would not be found.
TznDescricaoLayout LayoutABRASF()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2", TznTipoItem::GerarXmlPorTx2);
    tx2.parametros = QStringList{"ArquivoTX2"};
    tx2.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        return AjustarXmlDoTx2Abrasf(c, xml, false);
    };
    ops.push_back(tx2);

    ops.push_back(OperacaoAbrasf("CorrigirXml", TznTipoItem::Corrigir));

    auto assinar = OperacaoAbrasf("AssinarXML", TznTipoItem::AssinarLote);
    assinar.envoltorio = "RecepcionarLoteRps.xml";
    ops.push_back(assinar);

    // Has no template or arguments, unlike the queries below, because the request is the lote that
    // the caller has already built and signed.
    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Soap);
    enviar.tipoServico = 0;
    enviar.prefixoLog = "enviar_lote_rps_";
    enviar.xpathIdentificador = "//*[local-name()=\"NumeroLote\"]";
    enviar.xpathProtocolo = kXPathProtocolo;
    enviar.xpathMensagens = kXPathMensagens;
    // Set on this operation alone in the layout, the one that sends the RPS.
    enviar.ponteirosImpressao = true;
    ops.push_back(enviar);

    auto situacao = OperacaoAbrasf("ConsultarSituacaoLoteRPS", TznTipoItem::Soap);
    situacao.parametros = QStringList{"Protocolo"};
    situacao.template_ = "ConsultarSituacaoLoteRps.xml";
    // The arguments follow the order of the places in the template, so the two must be changed
    // together.
    situacao.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJFortaleza"), Txt("@InscricaoMunicipal"), Txt("Protocolo!")};
    // The service numbers 0 to 5 belong to the operations, not to their place in the list:
    // ConsultarNFSe has 4 and is added before ConsultarNFSePorRPS, which has 3.
    situacao.tipoServico = 1;
    situacao.nomeServico = "ConsultarSituacaoLoteRps";
    situacao.prefixoLog = "consultar_situacao_lote_rps_";
    situacao.xpathIdentificador = "//*[local-name()=\"Protocolo\"]";
    ops.push_back(situacao);

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Soap);
    lote.parametros = QStringList{"Protocolo"};
    lote.template_ = "ConsultarLoteRPS.xml";
    // Read as "PROTOCOLO" (names compare without case): a missing protocol is refused by that name.
    lote.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJFortaleza"), Txt("@InscricaoMunicipal"), Txt("PROTOCOLO!")};
    lote.tipoServico = 2;
    lote.nomeServico = "ConsultarLoteRps";
    lote.prefixoLog = "consultar_lote_rps_";
    lote.xpathIdentificador = "//*[local-name()=\"Protocolo\"]";
    ops.push_back(lote);

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Soap);
    consulta.parametros = QStringList{"NumeroNFSe",           "DataInicial",    "DataFinal",
                                      "TomadorCPFCNPJ",       "TomadorIM",      "IntermediarioRazaoSocial",
                                      "IntermediarioCPFCNPJ", "IntermediarioIM"};
    consulta.template_ = "ConsultarNfse.xml";
    // An entry with "#" stands for the block of the same name in blocos below, so the four names
    // have to agree in both lists.
    consulta.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJFortaleza"), Txt("@InscricaoMunicipal"), Frag("#Numero"),
                                  Frag("#Periodo"),      Frag("#Tomador"),           Frag("#Intermediario")};
    // The taker's and the intermediary's document in its "Cpf" or "Cnpj" element, as its digits
    // say ("DocumentoCpf.xml", "DocumentoCnpj.xml": a member's "Cnpj.xml" may hold another block).
    consulta.blocos = std::vector<TznBloco>{
        {"Numero", "NumeroNfse.xml", {Txt("NumeroNFSe")}, {"NumeroNFSe"}, {}},
        {"Periodo",
         "PeriodoEmissao.xml",
         {Txt("DataInicial"), Txt("DataFinal")},
         {"DataInicial", "DataFinal"},
         {}},
        {"Tomador",
         "Tomador.xml",
         {Frag("&TomadorCPFCNPJ>Documento"), Txt("TomadorIM")},
         {"TomadorCPFCNPJ"},
         {"<InscricaoMunicipal></InscricaoMunicipal>"}},
        {"Intermediario",
         "IntermediarioServico.xml",
         {Txt("IntermediarioRazaoSocial"), Frag("&IntermediarioCPFCNPJ>Documento"), Txt("IntermediarioIM")},
         {"IntermediarioCPFCNPJ"},
         // As the taker's: the schema refuses the registration empty, and takes none.
         {"<InscricaoMunicipal></InscricaoMunicipal>"}}};
    consulta.tipoServico = 4;
    consulta.nomeServico = "ConsultarNFSe";
    consulta.prefixoLog = "consultar_nfse_";
    consulta.xpathIdentificador = "//*[local-name()=\"NumeroNfse\"]";
    ops.push_back(consulta);

    auto porRps = OperacaoAbrasf("ConsultarNFSePorRPS", TznTipoItem::Soap);
    porRps.parametros = QStringList{"NumeroRPS", "SerieRPS", "TipoRPS"};
    porRps.template_ = "ConsultarNfsePorRps.xml";
    // Here the RPS comes first and the provider's data last, the reverse of the other queries, as
    // this template has them.
    porRps.argumentos = std::vector<TznArgumento>{Txt("NumeroRPS"), Txt("SerieRPS"), Txt("TipoRPS"),
                                                  Txt("@CNPJFortaleza"), Txt("@InscricaoMunicipal")};
    porRps.tipoServico = 3;
    porRps.nomeServico = "ConsultarNFsePorRps";
    porRps.prefixoLog = "consultar_nfse_rps_";
    // The RPS's number, series and type ("%s-%s-%s").
    porRps.xpathIdentificador = "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Numero\"] + "
                                "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Serie\"] + "
                                "//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Tipo\"]";
    ops.push_back(porRps);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento"};
    cancelar.template_ = "PedidoCancelamento.xml";
    // The first argument is the identifier that the signature refers to. With UsarIdCancelamento
    // on, invoice 123 gives "Cancelamento_123" here and "#Cancelamento_123" in
    // referenciaAssinatura; the two must change together or the reference would point at nothing.
    cancelar.argumentos = std::vector<TznArgumento>{Txt("?UsarIdCancelamento:'Cancelamento_{NumeroNFSe}"),
                                                    Txt("NumeroNFSe!"),
                                                    Txt("@CNPJ"),
                                                    Txt("@InscricaoMunicipal"),
                                                    Txt("CodigoMunicipioIBGE=0"),
                                                    Txt("CodigoCancelamento"),
                                                    Frag("$assinatura")};
    cancelar.assinar = true;
    cancelar.idAssinatura = "'Assinatura_Cancelamento";
    cancelar.referenciaAssinatura = "?UsarIdCancelamento:'#Cancelamento_{NumeroNFSe}";
    cancelar.envoltorio = "CancelarNfse.xml";
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = "//*[local-name()=\"Numero\"]";
    ops.push_back(cancelar);

    // The layout's own line break is a blank.
    for (TznDescricaoOperacao& op : OperacoesUtilitariasAbrasf(" "))
        ops.push_back(std::move(op));

    // Each operation is moved out of the temporary list, which lives until the loop ends.
    for (TznDescricaoOperacao& op : OperacoesProxyAbrasf())
        ops.push_back(std::move(op));
    return l;
}

// Finds the invoice's link in a reply that may or may not be XML, and returns it trimmed and never
// blank.
QString LinkDaResposta(const QString& texto, const QString& elemento, const QString& tag)
{
    QString link;
    // Well-formed text is searched by elemento, in any namespace, and other text by tag. The
    // second way is not a retry: XML that lacks the element ends in the error below.
    if (XmlBemFormado(texto))
        ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"") + elemento + QStringLiteral("\"]"),
                        link);
    else
        link = ExtrairValorTag(tag, texto);
    // A missing link and a blank one raise the same error, which tells the user to check the Xml
    // parameter.
    if (link.trimmed().isEmpty())
        Lancar<EznNFSeCheckParams>(
            QStringLiteral("Erro ao obter o link da nfse. Verifique o parâmetro Xml."));
    return link.trimmed();
}
