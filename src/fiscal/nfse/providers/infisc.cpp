/*
 * Describes the INFISC layout as a table of operations laid over the "ABRASF" base, with item
 * classes for the steps a plain description cannot express. A direct request is filled from its
 * template, cleaned of line breaks, signed and then wrapped, so whatever alters the inner text has
 * to come before the signature. The proxy lote query copies its parameters to the direct one, runs
 * it by name and reshapes the reply. The send and the print register are tied by the pointer key
 * of CNPJ, number and model: both pad the number to nine digits, and a change to one side needs
 * the same change in the other.
 */
#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/registro_por_ponteiro.h"

#include <QDateTime>

// INFISC: a provider (cities of Rio Grande do Sul) whose documents are not ABRASF's: a note is an
// "NFS-e" with "infNFSe" and its "Id" ("nNFS-e", "mod"), the lote an "envioLote", each query or
// cancellation an inner request ("pedidoNFSe", "pedidoStatusLote", "pedCancelaNFSe"...) signed
// whole (RSA-SHA1, the reference empty) while the city signs, then put into the provider's
// operation ("obterNotaFiscal"...). Replies tell a note's or a lote's state in "sit" (100 taken, 200
// and 300 refused) with the reason in "mot". Three operations of its own: the state of a note by
// its access key, the PNG of a range of notes, the invalidation of a range of numbers. No
// synchronous send and no query by RPS. The lote's number ("cLote") is the send's protocol; one
// print pointer file per note, "CNPJ_nNFS-e_mod" (the number in nine digits). Line break CR LF.

namespace {

// An inner request signed whole on its element while the city signs (its text as it is when not).
QString assinarPedidoInfisc(TznCustomNFSe& c, const QString& xml, const QString& elemento)
{
    // Callers need not test the flag themselves: while the city does not sign, the request comes
    // back untouched and goes on to the wrapper.
    if (!c.ConfiguracoesWebService.GerarAssinaturaXml)
        return xml;
    // A signer failure of the general EznException kind leaves here as EznNFSeException with the
    // same message, which is the type TznInutilizaInfisc passes on unchanged. Other exceptions go
    // through as they are.
    try {
        TznSignerX assinador;
        TznAssinarXML().ConfigurarAssinador(assinador, c);
        // These settings come after ConfigurarAssinador so that they are the ones in force when
        // Assinar runs; moved before it, the general configuration could overwrite them.
        assinador.SetElementoAssinatura(elemento);
        assinador.TipoAssinatura = 3;
        assinador.ModoAssinatura = 0;
        assinador.IdTag.clear();
        return assinador.Assinar(c, xml, QString());
    } catch (const EznException& e) {
        // Lancar throws, which is why no return follows it on this path.
        Lancar<EznNFSeException>(e.Mensagem());
    }
}

// A web-service request of the provider: the inner request of `template_` signed on `elemento`
// (none: unsigned) before it goes into the operation's wrapper.
class TznItemInfisc : public TznItemSoapDescrito
{
public:
    // The accent flag takes effect together with an element to sign: with an empty element
    // PrepararXMLEnvio skips both steps.
    TznItemInfisc(TznDescricaoOperacao d, QString elemento, bool semAcentos)
        : TznItemSoapDescrito(std::move(d)), elemento_(std::move(elemento)), semAcentos_(semAcentos)
    {}
    QString NomeClasse() const override { return QStringLiteral("TznBaseInfiscItem"); }
    // Runs between the filled template and the wrapper. Line breaks go first, then accents, then
    // the signature, and last the base class gets the signed text. Removing breaks or accents
    // after signing would change the signed content and void the signature.
    QString PrepararXMLEnvio(TznCustomNFSe& c, const QString& xml) override
    {
        QString pedido = TznCustomNFSe::RemoverQuebrasDeLinha(xml);
        if (!elemento_.isEmpty()) {
            if (semAcentos_)
                pedido = TznXMLItem::TratarAcentos(pedido, c.RemoverAcentos);
            pedido = assinarPedidoInfisc(c, pedido, elemento_);
        }
        return TznItemSoapDescrito::PrepararXMLEnvio(c, pedido);
    }

protected:
    // Not const, because TznConsultarNFSeInfisc chooses the element again on each query.
    QString elemento_;
    bool semAcentos_;
};

// "ConsultarNFSe": one note by its number, or a range (numbers, dates or a series) in the
// provider's lote request.
class TznConsultarNFSeInfisc : public TznItemInfisc
{
public:
    using TznItemInfisc::TznItemInfisc;
    QString NomeClasse() const override { return QStringLiteral("TznConsultarNFSeInfisc"); }
    // Turns one operation into two requests by rewriting the item's own description before the
    // base builds from it. Both branches set the template, the arguments, the wrapper and the
    // signed element, so an item used first for a range and then for one note keeps nothing of the
    // earlier query. A new field set in one branch has to be set in the other too.
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        // Trimmed, so a parameter of blanks counts as not given.
        const auto valor = [this](const char* nome) {
            return Parametros().GetParamValue(QLatin1String(nome)).trimmed();
        };
        // A pair makes a range when both its ends are given; a series is enough alone. With
        // NumeroNfseInicial "10", no final number, no dates and no series, the query falls to the
        // single note and reads NumeroNfse instead.
        const bool faixa = (!valor("DataInicial").isEmpty() && !valor("DataFinal").isEmpty()) ||
                           (!valor("NumeroNfseInicial").isEmpty() && !valor("NumeroNfseFinal").isEmpty()) ||
                           !valor("SerieNfse").isEmpty();
        if (faixa) {
            descricao_.template_ = QStringLiteral("ConsultarNfseFaixa.xml");
            descricao_.argumentos = std::vector<TznArgumento>{
                Txt("@CNPJ"),       Txt("NumeroNfseInicial"), Txt("NumeroNfseFinal"),
                Txt("DataInicial"), Txt("DataFinal"),         Txt("SerieNfse")};
            descricao_.envoltorio = QStringLiteral("obterLoteNotaFiscal.xml");
            elemento_ = QStringLiteral("pedidoLoteNFSe");
        } else {
            descricao_.template_ = QStringLiteral("ConsultarNfse.xml");
            descricao_.argumentos = std::vector<TznArgumento>{Txt("@CNPJ"), Txt("NumeroNfse")};
            descricao_.envoltorio = QStringLiteral("obterNotaFiscal.xml");
            elemento_ = QStringLiteral("pedidoNFSe");
        }
        // Must come last: the base reads the description and the element chosen above.
        return TznItemInfisc::MontarXMLEnvio(c);
    }
};

// Refuses a range so large that listing it would exhaust the memory (a mistyped final number).
const qint64 kMaiorFaixaInutilizacao = 100000;

// Takes the whole text as one number after trimming: " 12 " gives 12, while an empty text, "12,5"
// or a value beyond 64 bits is refused, with the text as the caller wrote it in the message.
qint64 inteiroInfisc(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok)
        Lancar<EznNFSeException>(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return n;
}

// "InutilizarNumeracao": every number of the range as an "inutilizar" element, the request signed
// on "solicitacaoInutilizacao" and put into the provider's "inutilizacao" operation.
class TznInutilizaInfisc : public TznItemInfisc
{
public:
    using TznItemInfisc::TznItemInfisc;
    QString NomeClasse() const override { return QStringLiteral("TznInutilizaInfisc"); }
    // Builds, signs and wraps the request by itself instead of going through the steps of
    // TznItemInfisc, since the body is a list of elements as long as the range rather than a fixed
    // set of arguments.
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        TznParams& p = Parametros();
        // The range and the series are required, and they are read before anything is built or
        // signed.
        const QString inicial = p.ReadParamValue(QStringLiteral("NumeroNfseInicial"), true);
        const QString final_ = p.ReadParamValue(QStringLiteral("NumeroNfseFinal"), true);
        const QString serie = p.ReadParamValue(QStringLiteral("SerieNfse"), true);
        QString cnpj = p.GetParamValue(QStringLiteral("CNPJContribuinte")).trimmed();
        // A blank CNPJ falls back to the one configured in the component.
        if (cnpj.isEmpty())
            cnpj = c.CNPJ;
        // Compared as numbers and not as texts, so "9" comes before "10".
        const qint64 de = inteiroInfisc(inicial), ate = inteiroInfisc(final_);
        // Equal ends pass: they are a range of one number.
        if (ate < de)
            Lancar<EznNFSeInutilizarException>(
                QStringLiteral("O número inicial deve ser menor ou igual ao número final."));
        // The range holds ate - de + 1 numbers, hence ">=". From 1 to 100000 the difference is
        // 99999 and the request passes with 100000 numbers; from 1 to 100001 it is 100000 and is
        // refused. This has to stand before the loop that builds the text.
        if (ate - de >= kMaiorFaixaInutilizacao)
            Lancar<EznNFSeInutilizarException>(
                QStringLiteral("A faixa a inutilizar não pode ter mais de %1 números.")
                    .arg(kMaiorFaixaInutilizacao));
        // The refusals above are thrown outside this block and keep their own type. Inside it, an
        // EznNFSeException is rethrown as it is and another standard exception becomes one with
        // the same message; the narrower handler must stay first, or the general one would take
        // both.
        try {
            QString faixa;
            // Both ends are included: 5 to 7 writes three elements. The numbers are written from
            // their values, so "007" goes out as 7. The series is escaped because it lands inside
            // an attribute, and the two-argument arg fills both places in one pass, so a "%1"
            // within the series stays text.
            for (qint64 n = de; n <= ate; ++n)
                faixa += QStringLiteral("<inutilizar numero=\"%1\" serie=\"%2\"/>")
                             .arg(QString::number(n), EscaparTextoXml(serie));
            // One reading of the local clock serves both the date and the time; two readings could
            // fall on either side of midnight and disagree.
            const QDateTime agora = QDateTime::currentDateTime();
            // The CNPJ is escaped as text, but the range goes in as it stands because it is
            // already markup.
            QString pedido = TznCustomNFSe::RemoverQuebrasDeLinha(
                c.FormatarTemplate(QStringLiteral("InutilizarNfse.xml"),
                                   {EscaparTextoXml(cnpj), agora.toString(QStringLiteral("yyyy-MM-dd")),
                                    agora.toString(QStringLiteral("HH:mm")), faixa}));
            // The accents are treated inside the call, before the signature is made over the
            // result.
            pedido = assinarPedidoInfisc(c, TznXMLItem::TratarAcentos(pedido, c.RemoverAcentos), elemento_);
            // The wrapper below binds its "ws" prefix to this namespace of the city, so the
            // request cannot be built without it.
            const QString ns =
                c.LocaisIni().LerTexto(c.Cidade(), QStringLiteral("NameSpaceCidade")).trimmed();
            if (ns.isEmpty())
                Lancar<EznNFSeLocaisIniException>(
                    QStringLiteral("NameSpaceCidade não encontrado no arquivo nfseLocais.ini."));
            // The signed request goes in as markup, unescaped. Namespace and request are filled in
            // a single pass, so percent signs in the request are not taken for places to fill.
            const QString operacao =
                QStringLiteral("<ws:inutilizacao xmlns:ws=\"%1\"><xml>%2</xml></ws:inutilizacao>")
                    .arg(EscaparTextoXml(ns), pedido);
            // The base version is named explicitly: the override in TznItemInfisc would sign
            // again, this time over the wrapped operation.
            return TznCustomNFSe::RemoverQuebrasDeLinha(
                Envelopar(c, TznItemSoapDescrito::PrepararXMLEnvio(c, operacao)));
        } catch (const EznNFSeException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
};

// "EnviarLoteRPS": the caller's signed lote as it is; one print pointer file per note.
class TznEnviarLoteRPSInfisc : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSInfisc"); }
    // Makes one pointer key per note of the lote, in document order. A lote with no CNPJ, or a
    // note lacking its number or model element, stops with an error instead of leaving a key that
    // the print register could not find.
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override
    {
        lista.clear();
        QString documento = xml;
        if (!XmlBemFormado(documento) || !documento.contains(QStringLiteral("NFS-e")))
            documento = ExtrairConteudoEscapado(xml);
        TznXPath doc(documento);
        // The first CNPJ in document order stands for the provider of the whole lote and opens the
        // key of each of its notes.
        const auto cnpjs = doc.Selecionar(QStringLiteral("//*[local-name()=\"CNPJ\"]"));
        if (cnpjs.empty())
            Lancar<EznNFSeException>(QStringLiteral("Erro ao processar o retorno do envio: não foi possível "
                                                    "encontrar o CNPJ do Prestador no XML de envio"));
        const QString cnpj = ValorDoNo(cnpjs.front()).trimmed();
        for (xmlNode* nota : doc.Selecionar(QStringLiteral("//*[local-name()=\"NFS-e\"]"))) {
            // Each note is parsed as a document of its own because an XPath starting with "//"
            // searches from the root: on the whole lote it would return the first note's fields
            // for each of them.
            TznXPath uma(XmlDoElemento(nota));
            QStringList chave{cnpj};
            // The order of the names is the order of the key: number, then model.
            for (const QString& campo : {QStringLiteral("nNFS-e"), QStringLiteral("mod")}) {
                const auto nos = uma.Selecionar(
                    QStringLiteral(
                        "//*[local-name()=\"infNFSe\"]//*[local-name()=\"Id\"]/*[local-name()=\"%1\"]")
                        .arg(campo));
                if (nos.empty())
                    Lancar<EznNFSeException>(
                        QStringLiteral(
                            "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                            .arg(campo));
                const QString v = ValorDoNo(nos.front()).trimmed();
                // The number is filled with zeros to nine digits and the model stays as written:
                // number 123 with model 90 ends the key in "_000000123_90". A number longer than
                // nine digits is not cut. The print register pads the same way.
                chave << (campo == QLatin1String("mod") ? v : v.rightJustified(9, QLatin1Char('0')));
            }
            lista << chave.join(QLatin1Char('_'));
        }
    }
};

// "AssinarXML" and "AssinarXML_ViaProxy": the lote signed on "envioLote" while the city signs, its
// notes named "NFS-e" (a TX2-made lote writes "NFS_e").
class TznAssinarInfisc : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznAssinar_ProxyNFSeInfisc"); }
    // While the city does not sign, the caller's XML is returned just as it came, with its element
    // names and accents unchanged.
    void Execute(TznCustomNFSe& c) override
    {
        QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        if (c.ConfiguracoesWebService.GerarAssinaturaXml) {
            // The pattern ends in ">", so one replacement covers both "<NFS_e>" and "</NFS_e>"; an
            // opening tag with attributes would not match. The renaming has to precede the
            // signature, which covers these names.
            xml.replace(QStringLiteral("NFS_e>"), QStringLiteral("NFS-e>"));
            xml = TznXMLItem::TratarAcentos(xml, c.RemoverAcentos).trimmed();
            xml = assinarPedidoInfisc(c, xml, QStringLiteral("envioLote"));
        }
        SetResponse(xml);
    }
};

// A lote reply refused with "sit" 200 may carry markup in the text of its reasons: the reply
// unescaped, and every "<" and ">" inside a "mot" removed, so the reply is a document again.
QString tratarRetornoLoteInfisc(const QString& resposta)
{
    // Unescaping comes first because the search below looks for literal "<mot>" tags, which are
    // still "&lt;mot&gt;" in the reply. A reason such as "Campo <b>CPF</b>" ends as "Campo
    // bCPF/b": the angle brackets go and the letters of the tags remain.
    QString texto = DesescaparTextoXml(ExtrairCorpoSoap(resposta));
    // Matches this exact spelling of the declaration; one with other case or quotes stays in the
    // text.
    texto.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const QString abre = QStringLiteral("<mot>"), fecha = QStringLiteral("</mot>");
    QString r;
    r.reserve(texto.size());
    // Everything before i has already been copied to r, and each turn of the loop keeps it so.
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype a = texto.indexOf(abre, i);
        // No further reason: the rest is copied as it is and the loop ends.
        if (a < 0) {
            r += texto.mid(i);
            break;
        }
        const qsizetype f = texto.indexOf(fecha, a + abre.size());
        // An opening tag without its closing one leaves the rest unchanged, since there is no
        // telling where the reason stops.
        if (f < 0) {
            r += texto.mid(i);
            break;
        }
        r += texto.mid(i, a - i);
        // The opening tag is 5 characters long: with a at 10 and f at 20, the reason is the 5
        // characters from position 15.
        QString motivo = texto.mid(a + abre.size(), f - a - abre.size());
        motivo.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
        r += abre + motivo + fecha;
        // Continues after the closing tag, so the loop advances on each turn and does not meet the
        // same reason again.
        i = f + fecha.size();
    }
    return r;
}

// "ConsultarLote_ViaProxy": the lote query; with the "Cabecalho" header, its state by the "sit" of
// the notes (100 taken, 200 or 300 refused; both: each note to be treated on its own).
class TznConsultarLoteProxyInfisc : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznConsultarLote_ProxyNFSeInfisc"); }
    // The direct query does the sending. Its parameters are set on the collection's item first,
    // because ExecutarComando receives just the operation's name.
    void Execute(TznCustomNFSe& c) override
    {
        const QString alvo = QStringLiteral("ConsultarLoteRPS");
        TznParams& destino = c.ObterItem(alvo).Parametros();
        destino.SetParamValue(QStringLiteral("Protocolo"),
                              Parametros().GetParamValue(QStringLiteral("Protocolo")));
        destino.SetParamValue(QStringLiteral("Extras"), Parametros().GetParamValue(QStringLiteral("Extras")));
        QString texto = c.ExecutarComando(alvo);
        // The reply is still escaped at this point, hence the escaped spelling in the test.
        // Replies without that state go on as they came.
        if (texto.contains(QStringLiteral("&lt;sit&gt;200&lt;/sit&gt;")))
            texto = tratarRetornoLoteInfisc(texto);
        SetResponse(comCabecalho(c, texto));
    }

private:
    QString comCabecalho(TznCustomNFSe& c, const QString& resposta)
    {
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        // The header is given on request alone: without "Cabecalho=true" in the Extras, in upper
        // or lower case, the caller gets the reply without the wrapper below.
        if (ObterParametroExtra(extras, QStringLiteral("Cabecalho"), false)
                .trimmed()
                .compare(QStringLiteral("true"), Qt::CaseInsensitive) != 0)
            return resposta;
        QString texto = resposta;
        // A SOAP fault is kept whole, so its faultstring reaches the caller; another reply is
        // reduced to the content of its body.
        if (!texto.contains(QStringLiteral("</faultstring>"), Qt::CaseInsensitive))
            texto = TznCustomNFSe::ExtrairRetornoEscapado(ExtrairCorpoSoap(texto));
        // Unescaped text may hold a bare "&", which would keep it from parsing. Each one is
        // escaped for the steps below and restored before the answer is built: "A & B" becomes "A
        // &amp; B" and then "A & B" again, and an "&amp;" already present also comes back as it
        // was.
        texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
        const QString quebra = c.ExecutarComando(QStringLiteral("RetornaStringQuebraDeLinha"));
        const QString delimitador = c.ConfiguracoesImpressao.LineDelimiter;
        // A line break made of white space, such as CR LF, is empty once trimmed, so nothing is
        // replaced; a visible break text is changed to the configured delimiter.
        if (!delimitador.isEmpty() && !quebra.trimmed().isEmpty())
            texto.replace(quebra, delimitador, Qt::CaseInsensitive);
        try {
            // A failure here is not fatal: the assignment does not happen and the text goes on
            // with its declaration.
            texto = RemoverDeclaracaoXml(texto);
        } catch (const std::exception&) {
        }
        QString canceladas;
        // The XPath of the cancelled notes is borrowed from the ABRASF layout's own lote query.
        // Without one, or when the text does not parse, the header simply carries no
        // "NotasCanceladas".
        const QString xpathCanceladas =
            OperacaoDoLayout(QStringLiteral("ABRASF"), QStringLiteral("ConsultarLote_ViaProxy"))
                .xpathNotaCancelada;
        if (!xpathCanceladas.isEmpty() && XmlBemFormado(texto)) {
            TznXPath doc(texto);
            for (xmlNode* n : doc.Selecionar(xpathCanceladas))
                canceladas +=
                    QStringLiteral("<NumeroNfse>%1</NumeroNfse>").arg(EscaparTextoXml(ValorDoNo(n)));
            if (!canceladas.isEmpty())
                canceladas = QStringLiteral("<NotasCanceladas>%1</NotasCanceladas>").arg(canceladas);
        }
        // The states are looked for in the plain text and not by XPath, so they are found even
        // when the reply is not well formed.
        const bool aceitas = texto.contains(QStringLiteral("<sit>100</sit>"), Qt::CaseInsensitive);
        const bool recusadas = texto.contains(QStringLiteral("<sit>200</sit>"), Qt::CaseInsensitive) ||
                               texto.contains(QStringLiteral("<sit>300</sit>"), Qt::CaseInsensitive);
        // With neither state present, as in a fault, the type stays "undefined" and the situation
        // empty. Otherwise 100 along with 200 or 300 gives situation 5, 100 without them gives 4,
        // and 200 or 300 without 100 gives 3.
        QString tipo = QStringLiteral("undefined"), situacao;
        if (aceitas && recusadas) {
            tipo = QStringLiteral("LoteNotasTratamentoIndividual");
            situacao = QStringLiteral("5");
        } else if (aceitas) {
            tipo = QStringLiteral("LoteNotas");
            situacao = QStringLiteral("4");
        } else if (recusadas) {
            tipo = QStringLiteral("ListaErros");
            situacao = QStringLiteral("3");
        }
        // Undoes the escaping made above, and so has to wait until the cancelled notes have been
        // read.
        texto.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // The four values are filled in one pass, so a "%2" within the provider's text is left
        // alone.
        return QStringLiteral(
                   "<ConsultarLote><Header><TipoRetorno>%1</TipoRetorno><SituacaoLote>%2</SituacaoLote>"
                   "%3</Header><ConsultaLote>%4</ConsultaLote></ConsultarLote>")
            .arg(tipo, situacao, canceladas, texto);
    }
};

// Turns a finished description into one served by TznItemInfisc. The factory keeps its own copy of
// the description, taken here, so the fields must be complete before the call: a change made to
// the returned value does not reach the items it creates.
TznDescricaoOperacao itemInfisc(TznDescricaoOperacao o, const QString& elemento, bool semAcentos = false)
{
    o.tipo = TznTipoItem::Proprio;
    o.fabrica = [o, elemento, semAcentos] {
        return std::make_unique<TznItemInfisc>(o, elemento, semAcentos);
    };
    return o;
}

// The common shape of the state, PNG and invalidation requests. The last passes no template and no
// arguments, because TznInutilizaInfisc fills its own.
TznDescricaoOperacao consultaInfisc(const QString& apelido, const QStringList& parametros,
                                    const QString& modelo, std::vector<TznArgumento> argumentos,
                                    const QString& prefixo)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Soap);
    o.parametros = parametros;
    o.template_ = modelo;
    o.argumentos = std::move(argumentos);
    o.tipoServico = 4;
    o.nomeServico = QStringLiteral("");
    o.prefixoLog = prefixo;
    o.xpathIdentificador = QStringLiteral("");
    return o;
}

const QString kXpathChaveInfisc = QStringLiteral("//*[local-name()=\"chvAcessoNFS-e\"]");
// Covers both names a cancellation reply may have. The success and the failure tests of the proxy
// cancellation are both built on it, so they look at the same state.
const QString kSituacaoCancelamentoInfisc = QStringLiteral(
    "//*[local-name()=\"resAnulaNFSe\" or local-name()=\"resCancelaNFSe\"]//*[local-name()=\"sit\"]");

} // namespace

TznDescricaoLayout LayoutINFISC()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("INFISC");
    l.base = QStringLiteral("ABRASF");
    // The provider's operations only: the ABRASF direct TX2 conversion and common fields read
    // documents of another shape (a common field would answer "<NULL>" for every note).
    l.apelidos = QStringList{"RetornaStringQuebraDeLinha",
                             "CancelarNota_ViaProxy",
                             "Enviar_ViaProxy",
                             "GerarXMLPorTX2_ViaProxy",
                             "CorrigirXml",
                             "ConsultarLoteRPS",
                             "ConsultarNota_ViaProxy",
                             "ConsultarNFSePorRPS_ViaProxy",
                             "AssinarXML_ViaProxy",
                             "ConsultarSituacaoLoteRPS",
                             "ConsultarLote_ViaProxy",
                             "EnviarSincrono_ViaProxy",
                             "InutilizarNumeracao_ViaProxy",
                             "AssinarXML",
                             "ConsultarNFSe",
                             "ConsultarNFSePorRPS",
                             "CancelarNFSe",
                             "ConsultarStatusNota",
                             "ConsultarLotePng",
                             "EnviarLoteRPS",
                             "GerarRegisterXml",
                             "ExtractEscapedContent",
                             "RetornaChave",
                             "InutilizarNumeracao"};
    auto& ops = l.operacoes;

    ops.push_back(OperacaoQuebraDeLinha(QStringLiteral("\r\n")));

    auto consulta = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Proprio);
    consulta.parametros = QStringList{"NumeroNfse",  "NumeroNfseInicial", "NumeroNfseFinal",
                                      "DataInicial", "DataFinal",         "SerieNfse"};
    consulta.tipoServico = 4;
    consulta.nomeServico = "ConsultarNFSe";
    consulta.prefixoLog = "consultar_nfse_";
    consulta.xpathIdentificador = kXpathChaveInfisc;
    // The lambda copies the description as it is here, so fields set after this line would be
    // missing from the items. The element given is just a start: MontarXMLEnvio sets it on each
    // query.
    consulta.fabrica = [consulta] {
        return std::make_unique<TznConsultarNFSeInfisc>(consulta, QStringLiteral("pedidoNFSe"), false);
    };
    ops.push_back(consulta);

    auto lote = OperacaoAbrasf("ConsultarLoteRPS", TznTipoItem::Soap);
    lote.parametros = QStringList{"Protocolo", "Extras"};
    lote.template_ = "ConsultarLoteRps.xml";
    // Read as "PROTOCOLO", the name a blank one is refused by.
    lote.argumentos = std::vector<TznArgumento>{Txt("@CNPJ"), Txt("PROTOCOLO!")};
    lote.envoltorio = "obterCriticaLote.xml";
    lote.tipoServico = 2;
    lote.nomeServico = "ConsultarLoteRps";
    lote.prefixoLog = "consultar_lote_rps_";
    lote.xpathIdentificador = "//*[local-name()=\"cLote\"]";
    // itemInfisc also changes the type from Soap to Proprio, which puts the signing step between
    // the template and the wrapper.
    ops.push_back(itemInfisc(lote, QStringLiteral("pedidoStatusLote")));

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Soap);
    cancelar.parametros = QStringList{"NumeroNFSe", "MotivoCancelamento"};
    cancelar.template_ = "PedidoCancelarNfse.xml";
    cancelar.argumentos =
        std::vector<TznArgumento>{Txt("@CNPJ"), Txt("NumeroNFSe!"), Txt("MotivoCancelamento")};
    cancelar.envoltorio = "CancelarNfse.xml";
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.xpathIdentificador = kXpathChaveInfisc;
    // The reason is free text typed by the user, so this request asks for the accent treatment
    // before it is signed; the lote query leaves it off.
    ops.push_back(itemInfisc(cancelar, QStringLiteral("pedCancelaNFSe"), true));

    // The empty element means that this request goes out unsigned, and so does the PNG one below.
    ops.push_back(
        itemInfisc(consultaInfisc("ConsultarStatusNota", {"CNPJ", "ChaveAcesso"}, "ConsultarSituacaoNfse.xml",
                                  {Txt("CNPJ=@CNPJ"), Txt("ChaveAcesso!")}, "consulta_situacao_nota_"),
                   QString()));
    ops.push_back(
        itemInfisc(consultaInfisc("ConsultarLotePng",
                                  {"CNPJ", "NumeroNfseInicial", "NumeroNfseFinal", "DataInicial", "DataFinal",
                                   "SerieNfse"},
                                  "ConsultarLotePng.xml",
                                  {Txt("CNPJ=@CNPJ"), Txt("NumeroNfseInicial!"), Txt("NumeroNfseFinal"),
                                   Txt("DataInicial"), Txt("DataFinal"), Txt("SerieNfse")},
                                  "consulta_lote_png_"),
                   QString()));

    // Both names get the same class, so the proxy operation builds the request itself instead of
    // passing it on to the direct one.
    for (const char* apelido : {"InutilizarNumeracao", "InutilizarNumeracao_ViaProxy"}) {
        auto inutilizar = consultaInfisc(
            QLatin1String(apelido), {"CNPJContribuinte", "NumeroNfseInicial", "NumeroNfseFinal", "SerieNfse"},
            QString(), {}, "inutiliza_nfse");
        // consultaInfisc describes a Soap item; the type has to change for the factory's own class
        // to be the one described.
        inutilizar.tipo = TznTipoItem::Proprio;
        inutilizar.fabrica = [inutilizar] {
            return std::make_unique<TznInutilizaInfisc>(inutilizar, QStringLiteral("solicitacaoInutilizacao"),
                                                        true);
        };
        ops.push_back(inutilizar);
    }

    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    enviar.parametros = QStringList{"XML"};
    enviar.tipoServico = 0;
    enviar.nomeServico = QStringLiteral("");
    enviar.prefixoLog = "enviar_lote_rps_";
    enviar.xpathIdentificador = "//*[local-name()=\"cLote\"]";
    // The protocol is read from the confirmation in the reply, whereas the identifier above
    // accepts a "cLote" wherever it stands.
    enviar.xpathProtocolo = "//*[local-name()=\"confirmaLote\"]/*[local-name()=\"cLote\"]";
    // Goes with ListarRpsDoLote, which supplies the names of these pointer files; the print
    // register below depends on them.
    enviar.ponteirosImpressao = true;
    enviar.fabrica = [enviar] { return std::make_unique<TznEnviarLoteRPSInfisc>(enviar); };
    ops.push_back(enviar);

    ops.push_back(
        OperacaoRecusada("ConsultarNFSePorRPS", {"NumeroRPS", "SerieRPS", "TipoRPS"},
                         QStringLiteral("Essa operação não é suportada para cidades do padrão INFISC")));
    // Changes the operation just added, so nothing may be pushed between the two statements.
    ops.back().recusa = TznRecusa::Indisponivel;
    ops.push_back(OperacaoSincronoRecusado("Envio Síncrono de NFS-e não disponível para este padrão"));

    for (const char* apelido : {"AssinarXML", "AssinarXML_ViaProxy"}) {
        auto assinar = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Proprio);
        assinar.parametros = QStringList{"XML", "Extras"};
        assinar.fabrica = [assinar] { return std::make_unique<TznAssinarInfisc>(assinar); };
        ops.push_back(assinar);
    }

    // The proxy road.
    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Herdar);
    // Names the element in its final spelling; the renaming below turns a TX2-made "NFS_e" into
    // it.
    tx2.xpathRps = "//*[local-name()=\"NFS-e\"]";
    tx2.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        return QString(xml).replace(QStringLiteral("NFS_e>"), QStringLiteral("NFS-e>"));
    };
    ops.push_back(tx2);

    auto enviarProxy = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Herdar);
    // The same path as the direct send's protocol, so both roads answer with the same lote number.
    enviarProxy.xpathRetorno = "//*[local-name()=\"confirmaLote\"]/*[local-name()=\"cLote\"]";
    ops.push_back(enviarProxy);

    auto loteProxy = OperacaoAbrasf("ConsultarLote_ViaProxy", TznTipoItem::Proprio);
    // These are the two parameters that Execute hands over to the direct lote query.
    loteProxy.parametros = QStringList{"Protocolo", "Extras"};
    loteProxy.fabrica = [loteProxy] { return std::make_unique<TznConsultarLoteProxyInfisc>(loteProxy); };
    ops.push_back(loteProxy);

    auto cancelarProxy = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelarProxy.repasse = QStringList{"Extras:MotivoCancelamento>MotivoCancelamento"};
    // The parentheses make [1] pick the first state of the whole reply; without them it would pick
    // the first under each parent. If the first state is 200 and a later one is 100, this does not
    // match and the failure path below does.
    cancelarProxy.xpathSucesso =
        QStringLiteral("(%1)[1][normalize-space(.)=\"100\"]").arg(kSituacaoCancelamentoInfisc);
    // A SOAP fault counts as a failure too, since it brings no state to compare.
    cancelarProxy.xpathFalha = QStringLiteral("(%1)[1][normalize-space(.)=\"200\" or "
                                              "normalize-space(.)=\"300\"]|//*[local-name()=\"faultstring\"]")
                                   .arg(kSituacaoCancelamentoInfisc);
    cancelarProxy.xpathMensagemFalha = QStringLiteral(
        "//*[local-name()=\"resAnulaNFSe\" or local-name()=\"resCancelaNFSe\"]//*[local-name()=\"mot\"]");
    ops.push_back(cancelarProxy);

    // The print register: each note of a reply with its lote's note, through the pointer file the
    // send left ("CNPJ_nNFS-e_mod", the CNPJ in 14 digits, the number in nine).
    TznRegistroPorPonteiro registro;
    registro.xpathRps = QStringLiteral("//*[local-name()=\"envioLote\"]");
    registro.xpathNotas = QStringLiteral("//*[local-name()=\"NFS-e\"]");
    // Rebuilds from a note of a reply the key under which the send left its pointer file. An empty
    // list stands for a note that lacks one of the three parts and so has no key.
    registro.chave = [](TznCustomNFSe&, xmlNode* nota) -> QStringList {
        // Parsed alone for the same reason as in the send: "//" would otherwise reach the other
        // notes of the reply.
        TznXPath doc(XmlDoElemento(nota));
        auto campo = [&doc](const QString& grupo, const QString& nome) {
            QString v;
            ObterValorXPath(
                doc.GetXML(),
                QStringLiteral(
                    "//*[local-name()=\"infNFSe\"]//*[local-name()=\"%1\"]//*[local-name()=\"%2\"]")
                    .arg(grupo, nome),
                v);
            return v.trimmed();
        };
        QString cnpj = campo(QStringLiteral("emit"), QStringLiteral("CNPJ"));
        // The provider may stand under "emit" or under "prest"; the first is preferred and the
        // second is read when it gives nothing.
        if (cnpj.isEmpty())
            cnpj = campo(QStringLiteral("prest"), QStringLiteral("CNPJ"));
        const QString numero = campo(QStringLiteral("Id"), QStringLiteral("nNFS-e"));
        const QString modelo = campo(QStringLiteral("Id"), QStringLiteral("mod"));
        if (cnpj.isEmpty() || numero.isEmpty() || modelo.isEmpty())
            return {};
        // The number is padded exactly as ListarRpsDoLote does it: 123 becomes "000000123" on both
        // sides. The order of the three parts is also what rpsNoLog below relies on.
        return {cnpj.rightJustified(14, QLatin1Char('0')), numero.rightJustified(9, QLatin1Char('0')),
                modelo};
    };
    // The note of the lote with the same provider, number (leading zeros aside) and model.
    registro.rpsNoLog = [](TznXPath& log, const QStringList& chave) -> xmlNode* {
        // The last character is kept, so "000" becomes "0" and not an empty text; "000000123"
        // becomes "123".
        const auto semZeros = [](QString v) {
            while (v.size() > 1 && v.startsWith(QLatin1Char('0')))
                v.remove(0, 1);
            return v;
        };
        // The node returned belongs to the log's document, not to the temporary copy parsed for
        // reading, so it stays valid after this function ends, for as long as the log does.
        for (xmlNode* nota : log.Selecionar(QStringLiteral("//*[local-name()=\"NFS-e\"]"))) {
            TznXPath uma(XmlDoElemento(nota));
            QString cnpj, numero, modelo;
            // Once a CNPJ has been found the next group is not read, which keeps the preference of
            // "emit" over "prest" used for the key.
            for (const char* grupo : {"emit", "prest"})
                if (cnpj.trimmed().isEmpty())
                    ObterValorXPath(uma.GetXML(),
                                    QStringLiteral("//*[local-name()=\"%1\"]//*[local-name()=\"CNPJ\"]")
                                        .arg(QLatin1String(grupo)),
                                    cnpj);
            ObterValorXPath(uma.GetXML(),
                            QStringLiteral("//*[local-name()=\"Id\"]/*[local-name()=\"nNFS-e\"]"), numero);
            ObterValorXPath(uma.GetXML(), QStringLiteral("//*[local-name()=\"Id\"]/*[local-name()=\"mod\"]"),
                            modelo);
            // Expects the three parts in the order built above. The CNPJ is padded to 14 digits to
            // match the key, while the number loses its zeros on both sides, so 123 in the lote
            // equals "000000123" in the key.
            if (cnpj.trimmed().rightJustified(14, QLatin1Char('0')) == chave.at(0) &&
                semZeros(numero.trimmed()) == semZeros(chave.at(1)) && modelo.trimmed() == chave.at(2))
                return nota;
        }
        // No note of this lote matches the key.
        return nullptr;
    };
    auto gerarRegistro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    // Copies the register's settings, so the two lambdas and the paths must be in place before
    // this line.
    gerarRegistro.fabrica = [registro] { return CriarRegistroPorPonteiro(registro); };
    ops.push_back(gerarRegistro);
    // The printout reads the provider's own "NFS-e" of a lote by its element names.
    l.impressao = TznImpressaoLayout{
        {},
        QStringLiteral("NFS-e"),
        {{"NumeroRps", XPathCampoImpressao({"nNFS-e"})},
         {"SerieRps", XPathCampoImpressao({"serie"})},
         {"DataEmissao", XPathCampoImpressao({"dEmi"})},
         {"PrestadorCnpj", QStringLiteral(".//*[local-name()=\"prest\"]/*[local-name()=\"CNPJ\"]")},
         {"PrestadorInscricaoMunicipal",
          QStringLiteral(".//*[local-name()=\"prest\"]/*[local-name()=\"IM\"]")},
         {"TomadorCpfCnpj",
          QStringLiteral(".//*[local-name()=\"TomS\"]/*[local-name()=\"CNPJ\" or local-name()=\"CPF\"]")},
         {"TomadorRazaoSocial", QStringLiteral(".//*[local-name()=\"TomS\"]/*[local-name()=\"xNome\"]")},
         {"ItemListaServico", XPathCampoImpressao({"cServ"})},
         {"Discriminacao", XPathCampoImpressao({"xServ"})},
         {"ValorServicos", XPathCampoImpressao({"vServ"})},
         {"Aliquota", XPathCampoImpressao({"pISSQN"})},
         {"ValorIss", XPathCampoImpressao({"vISS"})},
         {"ValorLiquidoNfse", XPathCampoImpressao({"vtLiq"})}}};
    return l;
}
