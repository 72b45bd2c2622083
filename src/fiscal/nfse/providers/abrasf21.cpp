/*
 * Builds operation descriptors for the ABRASF 2.x layouts, together with the items behind those
 * that need code of their own. A descriptor of kind Proprio carries a factory, and each call of
 * that factory creates a new item; what the item needs, such as an inner descriptor, is captured
 * by value, so it outlives the function that built it. Two wrapper items hold other items,
 * initialise them on construction, copy parameter values into them before running them and take
 * over their response afterwards. LayoutAbrasf21 at the end gathers four of the operations into a
 * layout based on ABRASF22.
 */
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

// Abrasf21: the 2.x layout with the synchronous lote sent to "RecepcionarLoteRpsSincrono", the
// line break written as an escaped HTML break, a print register whose cancellation elements lose
// their "Cancelamento" suffix, and the substitution of an NFS-e by a new RPS, which the other 2.x
// members reuse.

namespace {

// Only the word true counts, with case and surrounding blanks ignored: " True " selects the
// synchronous form, while "1" or an empty value does not. The three overrides below all ask here,
// so service name, SOAP action and service kind switch together.
bool sincronoAbrasf21(const TznParams& parametros)
{
    return parametros.GetParamValue(QStringLiteral("EnvioSincrono"))
               .trimmed()
               .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// The 2.x lote send whose synchronous form goes to a service of the layout's own (the service
// name and the SOAP action), service kind 6.
class TznEnviarLoteRPSSincronoProprio : public TznItemSoapDescrito
{
public:
    TznEnviarLoteRPSSincronoProprio(TznDescricaoOperacao d, QString servico, QString acao)
        : TznItemSoapDescrito(std::move(d)), servico_(std::move(servico)), acao_(std::move(acao))
    {}
    QString NomeClasse() const override { return QStringLiteral("TznEnviarLoteRPSSincronoProprio"); }
    // Decided on each call from the current parameter value, so EnvioSincrono may change between
    // runs of the same item. When it is not true, the name from the descriptor applies.
    QString RetornaNomeServico() const override
    {
        return sincronoAbrasf21(Parametros()) ? servico_ : TznItemSoapDescrito::RetornaNomeServico();
    }
    QString RetornaSoapActionName() const override
    {
        return sincronoAbrasf21(Parametros()) ? acao_ : TznItemSoapDescrito::RetornaSoapActionName();
    }
    int RetornaTipoServico() const override
    {
        return sincronoAbrasf21(Parametros()) ? 6 : TznItemSoapDescrito::RetornaTipoServico();
    }

private:
    QString servico_, acao_;
};

// Cancels one NFS-e and sends the RPS that replaces it in a single request. The base class takes
// the service data from the descriptor; this class builds the XML, because it needs two signatures
// and an RPS cut out of the caller's document. An empty assinarRps_ selects the layout's own
// signing.
class TznSubstituirNFSeAbrasf21 : public TznItemSoapDescrito
{
public:
    TznSubstituirNFSeAbrasf21(TznDescricaoOperacao d, QString codigoPadrao, bool municipioDoParametro,
                              TznGancho assinarRps)
        : TznItemSoapDescrito(std::move(d)), codigoPadrao_(std::move(codigoPadrao)),
          municipioDoParametro_(municipioDoParametro), assinarRps_(std::move(assinarRps))
    {}
    QString NomeClasse() const override { return QStringLiteral("TznSubstituirNFSeAbrasf21"); }

    // Reads the parameters, extracts the single RPS, fills the inner template, signs twice, and
    // only then wraps the result in the outer template and the envelope. Both signatures are
    // therefore made on the inner request.
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const TznParams& p = Parametros();
        const QString numero = p.ReadParamValue(QStringLiteral("NumeroNFSe"), true);
        // A blank code takes the city's; only when both are blank does the check fail.
        const QString municipio =
            municipioDoParametro_
                ? p.ReadParamValue(QStringLiteral("CodigoMunicipioIBGE"), true, c.CodigoIBGEDaCidade())
                : c.CodigoIBGEDaCidade();
        // The default code serves here when the parameter is blank, besides being the value it is
        // registered with, so a caller who clears it still sends codigoPadrao_.
        const QString codigo = p.ReadParamValue(QStringLiteral("CodigoCancelamento"), true, codigoPadrao_);
        TznXPath documento(p.ReadParamValue(QStringLiteral("XML"), true));
        // The node points into the tree of documento, which therefore has to stay alive until
        // XmlDoElemento has turned it into text below.
        xmlNode* rps = RpsDaSubstituicao(documento);
        // The values are positional, so their order has to match the template. Plain text is
        // escaped, but the RPS goes in as markup: escaping it would turn its elements into text.
        QString pedido = c.FormatarTemplate(
            QStringLiteral("SubstituirNfseEnvio.xml"),
            QStringList{EscaparTextoXml(numero), ValorDe(c, p, QStringLiteral("@DocumentoCNPJ")),
                        EscaparTextoXml(c.InscricaoMunicipal), EscaparTextoXml(municipio),
                        EscaparTextoXml(codigo), XmlDoElemento(rps)});
        pedido = TznSOAPItem::PrepararXMLEnvio(c, pedido);
        // The cancellation request first, then the new RPS (by the layout's own signing entry
        // unless the member signs otherwise).
        pedido = AssinarComAssinadorProprio(c, pedido, 5, 3, c.ConfiguracoesWebService.IdTag,
                                            QStringLiteral("C1"));
        if (assinarRps_) {
            pedido = assinarRps_(c, *this, pedido);
        } else {
            // The command reads its input from the item's XML parameter, so the request must be
            // stored there before the command runs; its result then replaces the request.
            c.ObterItem(QStringLiteral("AssinarXML_ViaProxy"))
                .Parametros()
                .SetParamValue(QStringLiteral("XML"), pedido);
            pedido = c.ExecutarComando(QStringLiteral("AssinarXML_ViaProxy"));
        }
        return Envelopar(c, FormatarComTemplate(c, pedido, QStringLiteral("SubstituirNfse.xml")));
    }

private:
    QString codigoPadrao_;
    bool municipioDoParametro_;
    TznGancho assinarRps_;
};

} // namespace

// Returns the declaration element inside the RPS, not the Rps element around it. Matching by
// local-name() finds it under any namespace or prefix. None or more than one raises an exception,
// so a caller that gets a node back knows it was the only one.
xmlNode* RpsDaSubstituicao(TznXPath& documento)
{
    const auto rps =
        documento.Selecionar(QStringLiteral("//*[local-name()=\"InfDeclaracaoPrestacaoServico\"]"));
    if (rps.empty())
        Lancar<EznNFSeXmlInvalidoServico>(QStringLiteral("Não foi encontrado RPS no XML de substituição"));
    if (rps.size() > 1)
        Lancar<EznNFSeXmlInvalidoServico>(
            QStringLiteral("Não é permitido mais de um RPS no XML de substituição"));
    return rps.front();
}

// Cuts the element out of the XML when it is the last child of Rps, and otherwise returns the text
// unchanged. The result is trimmed only when something was cut.
QString SemNumeroNfseSubstituida(const QString& xml)
{
    const QString nome = QStringLiteral("NumeroNfseSubstituida");
    // This test ignores case but the searches below do not, so a name in another casing gets past
    // here and is returned unchanged by the position check.
    if (!xml.contains(nome, Qt::CaseInsensitive))
        return xml;
    const qsizetype inicio = xml.indexOf(QLatin1Char('<') + nome);
    const QString fim = QStringLiteral("</%1></Rps>").arg(nome);
    const qsizetype final_ = xml.indexOf(fim);
    // A missing end mark gives -1, which is below any valid start, so the second test covers that
    // case as well as a wrong order.
    if (inicio < 0 || final_ < inicio)
        return xml;
    // The "</Rps>" stays.
    return (xml.left(inicio) + xml.mid(final_ + fim.size() - 6)).trimmed();
}

// Starts from the ABRASF 2.2 lote send and replaces its return handler, even with an empty one.
// The asynchronous form keeps the service name of that descriptor.
TznDescricaoOperacao OperacaoEnvioLoteSincronoProprio(const QString& servico, const QString& acao,
                                                      const TznGancho& tratarRetorno)
{
    TznDescricaoOperacao descricao = OperacaoEnvioLoteAbrasf22();
    descricao.tratarRetorno = tratarRetorno;
    return OperacaoEnvioLoteSincronoDescrito(descricao, servico, acao);
}

// Two descriptors are involved: the outer one carries the parameters and the factory, while the
// inner one travels into the item and supplies what the asynchronous form uses.
TznDescricaoOperacao OperacaoEnvioLoteSincronoDescrito(const TznDescricaoOperacao& descricao,
                                                       const QString& servico, const QString& acao)
{
    auto enviar = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Proprio);
    enviar.parametros = descricao.parametros;
    // An empty action means it equals the service name: "RecepcionarLoteRpsSincrono" alone serves
    // as both.
    const QString acaoSincrona = acao.isEmpty() ? servico : acao;
    enviar.fabrica = [descricao, servico, acaoSincrona] {
        return std::make_unique<TznEnviarLoteRPSSincronoProprio>(descricao, servico, acaoSincrona);
    };
    return enviar;
}

TznDescricaoOperacao OperacaoConsultaFaixaAbrasf2x(const TznGancho& tratarRetorno)
{
    auto nota = OperacaoAbrasf("ConsultarNFSe", TznTipoItem::Soap);
    nota.parametros = QStringList{"NumeroNFSe"};
    nota.template_ = "ConsultarNfse.xml";
    // The one number is passed twice, as first and last of the range, so asking for 150 queries
    // from 150 to 150.
    nota.argumentos =
        std::vector<TznArgumento>{Frag("@DocumentoCNPJ"), Txt("NumeroNFSe!"), Txt("NumeroNFSe!")};
    nota.tipoServico = 4;
    nota.nomeServico = "ConsultarNFSe";
    nota.prefixoLog = "consultar_nfse_";
    nota.xpathIdentificador = "//*[local-name()=\"NumeroNfseInicial\"]";
    nota.tratarRetorno = tratarRetorno;
    nota.extracao = TznExtracao::CorpoSoap;
    return nota;
}

// Describes an operation that exists by name and accepts its parameters but is refused with the
// given message, so no service or template is set.
TznDescricaoOperacao OperacaoRecusada(const QString& apelido, const QStringList& parametros,
                                      const QString& mensagem)
{
    auto o = OperacaoAbrasf(apelido, TznTipoItem::Recusado);
    o.parametros = parametros;
    o.recusa = TznRecusa::OperacaoIndisponivel;
    o.mensagem = mensagem;
    return o;
}

// Returns a copy of the proxy descriptor with exactly this name, or a default-constructed one if
// the list has none.
TznDescricaoOperacao OperacaoConsultaNotaProxyAbrasf10()
{
    for (const TznDescricaoOperacao& proxy : OperacoesProxyAbrasf())
        if (proxy.apelido == QLatin1String("ConsultarNota_ViaProxy"))
            return proxy;
    return {};
}

TznDescricaoOperacao OperacaoSubstituicaoAbrasf2x(const QString& codigoPadrao, bool municipioDoParametro,
                                                  const QString& servico, const TznGancho& assinarRps)
{
    auto substituir = OperacaoAbrasf("SubstituirNFSe", TznTipoItem::Proprio);
    TznDescricaoOperacao d = OperacaoAbrasf("SubstituirNFSe", TznTipoItem::Soap);
    // The text after the equals sign is the registered default: with codigoPadrao "1" the entry
    // becomes "CodigoCancelamento=1".
    d.parametros = QStringList{"XML", "NumeroNFSe", "CodigoCancelamento=" + codigoPadrao};
    // The same flag goes to the item, which reads CodigoMunicipioIBGE only when it is set, so the
    // parameter is registered exactly when it is used.
    if (municipioDoParametro)
        d.parametros->append(QStringLiteral("CodigoMunicipioIBGE"));
    d.tipoServico = 6;
    d.nomeServico = servico;
    d.acaoSoap = servico;
    d.prefixoLog = "substituir_nfse_";
    d.xpathIdentificador = "//*[local-name()=\"IdentificacaoNfse\"]/*[local-name()=\"Numero\"]";
    d.extracao = TznExtracao::CorpoSoap;
    // Copied after the optional append, so that the outer descriptor lists the municipality
    // parameter too.
    substituir.parametros = d.parametros;
    substituir.fabrica = [d, codigoPadrao, municipioDoParametro, assinarRps] {
        return std::make_unique<TznSubstituirNFSeAbrasf21>(d, codigoPadrao, municipioDoParametro, assinarRps);
    };
    return substituir;
}

TznDescricaoOperacao OperacaoSubstituicaoAbrasf21()
{
    return OperacaoSubstituicaoAbrasf2x(QStringLiteral("1"), true, QStringLiteral("SubstituirNfse"), {});
}

namespace {

// An item that runs another one: its parameters handed on, the XML rewritten before, the answer
// after.
class TznItemReescrito : public TznCollectionItem
{
public:
    TznItemReescrito(std::unique_ptr<TznCollectionItem> base, std::function<QString(const QString&)> entrada,
                     std::function<QString(const QString&)> saida)
        : base_(std::move(base)), entrada_(std::move(entrada)), saida_(std::move(saida))
    {
        // RegisterParams and Execute both walk the base's parameter list, so the base is
        // initialised before either can run.
        base_->Inicializar();
    }
    QString NomeClasse() const override { return base_->NomeClasse(); }
    void RegisterParams() override
    {
        // Each with the base's default.
        for (int i = 0; i < base_->Parametros().ParamCount(); ++i) {
            const QString linha = base_->Parametros().GetParamLine(i);
            // Splits at the first equals sign only, so a default that itself contains one
            // survives: "A=b=c" gives the name A and the default "b=c".
            Parametros().RegisterParam(linha.section(QLatin1Char('='), 0, 0),
                                       linha.section(QLatin1Char('='), 1));
        }
    }
    void Execute(TznCustomNFSe& c) override
    {
        for (int i = 0; i < base_->Parametros().ParamCount(); ++i) {
            const QString nome = base_->Parametros().GetParamLine(i).section(QLatin1Char('='), 0, 0);
            QString valor = Parametros().GetParamValue(nome);
            // Only the XML parameter is rewritten, and only in the base's copy; this item's own
            // parameter keeps the caller's text. An empty function means no rewriting, here and
            // for the answer.
            if (entrada_ && nome.compare(QStringLiteral("XML"), Qt::CaseInsensitive) == 0)
                valor = entrada_(valor);
            base_->Parametros().SetParamValue(nome, valor);
        }
        base_->Execute(c);
        SetResponse(saida_ ? saida_(base_->Response()) : base_->Response());
    }

private:
    std::unique_ptr<TznCollectionItem> base_;
    std::function<QString(const QString&)> entrada_, saida_;
};

// Holds several ready items and lets a function pick which one runs, from the parameters given at
// that moment. The list must not be empty, since the class name is taken from its first item
// whichever one runs later.
class TznItemEscolhido : public TznCollectionItem
{
public:
    TznItemEscolhido(QStringList parametros, std::vector<std::unique_ptr<TznCollectionItem>> itens,
                     std::function<int(TznCustomNFSe&, TznParams&)> escolher)
        : parametros_(std::move(parametros)), itens_(std::move(itens)), escolher_(std::move(escolher))
    {
        for (auto& item : itens_)
            item->Inicializar();
    }
    QString NomeClasse() const override { return itens_.front()->NomeClasse(); }
    void RegisterParams() override
    {
        for (const QString& nome : parametros_)
            Parametros().RegisterParam(nome);
    }
    void Execute(TznCustomNFSe& c) override
    {
        // The function returns a zero-based index. Because of at(), an index outside the list
        // throws instead of reading past it; a negative one becomes a huge unsigned number and
        // throws as well.
        TznCollectionItem& item = *itens_.at(std::size_t(escolher_(c, Parametros())));
        // The alternatives may take different parameters, so a name the chosen item does not know
        // is skipped.
        for (const QString& nome : parametros_)
            if (item.Parametros().ParamExists(nome))
                item.Parametros().SetParamValue(nome, Parametros().GetParamValue(nome));
        item.Execute(c);
        SetResponse(item.Response());
    }

private:
    QStringList parametros_;
    std::vector<std::unique_ptr<TznCollectionItem>> itens_;
    std::function<int(TznCustomNFSe&, TznParams&)> escolher_;
};

} // namespace

std::unique_ptr<TznCollectionItem> CriarItemEscolhido(QStringList parametros,
                                                      std::vector<std::unique_ptr<TznCollectionItem>> itens,
                                                      std::function<int(TznCustomNFSe&, TznParams&)> escolher)
{
    return std::make_unique<TznItemEscolhido>(std::move(parametros), std::move(itens), std::move(escolher));
}

std::unique_ptr<TznCollectionItem> CriarItemReescrito(std::unique_ptr<TznCollectionItem> base,
                                                      std::function<QString(const QString&)> entrada,
                                                      std::function<QString(const QString&)> saida)
{
    return std::make_unique<TznItemReescrito>(std::move(base), std::move(entrada), std::move(saida));
}

TznDescricaoOperacao OperacaoRegistroAbrasf21()
{
    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        // Case-sensitive, every occurrence: a prefixed ConfirmacaoCancelamento keeps its prefix; a
        // prefixed PedidoCancelamento is left as it is.
        return CriarItemReescrito(CriarItemRegistroImpressao(), {}, [](const QString& texto) {
            QString r = texto;
            // Without an opening bracket in the pattern, one replacement serves both the start and
            // the end tag.
            r.replace(QStringLiteral("ConfirmacaoCancelamento>"), QStringLiteral("Confirmacao>"));
            r.replace(QStringLiteral("<PedidoCancelamento>"), QStringLiteral("<Pedido>"));
            r.replace(QStringLiteral("</PedidoCancelamento>"), QStringLiteral("</Pedido>"));
            return r;
        });
    };
    return registro;
}

TznDescricaoLayout LayoutAbrasf21()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("Abrasf21");
    l.base = QStringLiteral("ABRASF22");
    // The line break is escaped twice: one round of XML unescaping leaves an escaped br tag, and a
    // second yields the tag itself.
    l.operacoes = {OperacaoEnvioLoteSincronoProprio(QStringLiteral("RecepcionarLoteRpsSincrono")),
                   OperacaoRegistroAbrasf21(), OperacaoQuebraDeLinha(QStringLiteral("&amp;lt;br /&amp;gt;")),
                   OperacaoSubstituicaoAbrasf21()};
    return l;
}
