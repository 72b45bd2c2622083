/*
 * Turns table-like layout descriptions into working NFS-e command collections. A description names
 * a base layout and a list of operations; registration stores it and gives the collection factory
 * a builder, and the builder later merges the chain of bases and creates one item per resulting
 * operation. At run time the items share one small origin language, read by ValorDe and
 * Argumentos, which fills request templates from parameters, component values and city options. A
 * SOAP item then builds, signs, validates, wraps and sends the request and classifies the answer,
 * while other items generate, sign, correct, answer or refuse. A base must be registered before
 * the layouts that inherit from it, and description pointers last no longer than the next change
 * to the registry.
 */
#include "fiscal/nfse/engine/layout.h"

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/assinador.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/nfse_dataset.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>
#include <mutex>

namespace {

// A function-local static is built on first use, so a call made during another unit's static
// initialisation still finds a constructed vector. The pointers DescricaoDoLayout returns point
// into it: any push_back or erase may leave them dangling.
std::vector<TznDescricaoLayout>& layoutsRegistrados()
{
    static std::vector<TznDescricaoLayout> r;
    return r;
}

// Copies a member's field over the inherited one when the member has set it. "Set" depends on the
// type: a string that is not null, an int of zero or more, a callable that holds a target, an
// optional that holds a value. A string that is empty but not null therefore counts as set and
// blanks what the base gave.
template <class T> void herdar(T& destino, const T& membro)
{
    if constexpr (std::is_same_v<T, QString>) {
        if (!membro.isNull())
            destino = membro;
    } else if constexpr (std::is_same_v<T, int>) {
        // Zero is a real value here; a negative number means "not given". With 2 in the base, a
        // member's 0 gives 0 and a member's -1 leaves 2.
        if (membro >= 0)
            destino = membro;
    } else if constexpr (std::is_same_v<T, TznGancho> ||
                         std::is_same_v<T, std::function<std::unique_ptr<TznCollectionItem>()>>) {
        if (membro)
            destino = membro;
    } else {
        if (membro.has_value())
            destino = membro;
    }
}

// Maps an option name in a layout text to the city's setting. Names match exactly, case included,
// and an unknown one throws, so a misspelt condition shows up at the first use instead of quietly
// reading as false.
bool flagDaCidade(const TznCustomNFSe& c, const QString& flag)
{
    const TConfiguracoesWebService& w = c.ConfiguracoesWebService;
    if (flag == QStringLiteral("GerarAssinaturaXml"))
        return w.GerarAssinaturaXml;
    if (flag == QStringLiteral("GerarAssinaturaRps"))
        return w.GerarAssinaturaRps;
    if (flag == QStringLiteral("IdRpsAutomatico"))
        return w.IdRpsAutomatico;
    if (flag == QStringLiteral("UsarIdLoteRps"))
        return w.UsarIdLoteRps;
    if (flag == QStringLiteral("UsarIdCancelamento"))
        return w.UsarIdCancelamento;
    if (flag == QStringLiteral("EscaparXml"))
        return w.EscaparXml;
    if (flag == QStringLiteral("Producao"))
        return c.Ambiente == akProducao;
    Lancar<EznNFSeCollectionException>(
        QStringLiteral("Opção \"%1\" desconhecida na descrição do layout").arg(flag));
}

// Resolves the name that follows "@" in an origin. Values come back unescaped, since Argumentos
// escapes them later. "DocumentoCNPJ" is the exception: it yields a finished XML block, so an
// argument that uses it directly must be marked as a fragment or its tags would be escaped.
QString valorDoComponente(TznCustomNFSe& c, const QString& nome)
{
    if (nome == QStringLiteral("CNPJ"))
        return c.CNPJ;
    if (nome == QStringLiteral("CNPJFortaleza"))
        return AjustarDocumentoFortaleza(c.Cidade(), c.CNPJ);
    if (nome == QStringLiteral("InscricaoMunicipal"))
        return c.InscricaoMunicipal;
    if (nome == QStringLiteral("Cidade"))
        return c.Cidade();
    if (nome == QStringLiteral("CodigoIBGE"))
        return c.CodigoIBGEDaCidade();
    if (nome == QStringLiteral("IdTag"))
        return c.ConfiguracoesWebService.IdTag;
    if (nome == QStringLiteral("QuantidadeRPS"))
        return QString::number(c.QuantidadeRPS());
    if (nome == QStringLiteral("LineBreak"))
        return c.ConfiguracoesWebService.StringQuebraDeLinha;
    if (nome == QStringLiteral("Amanha"))
        return QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    if (nome == QStringLiteral("Hoje"))
        return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Qt clamps a day the target month lacks: three years before 29 February 2024 is 28 February
    // 2021.
    if (nome == QStringLiteral("TresAnosAtras"))
        return QDate::currentDate().addYears(-3).toString(QStringLiteral("yyyy-MM-dd"));
    // The same clamping applies to months: eleven months before 31 March 2024 is 30 April 2023.
    if (nome == QStringLiteral("OnzeMesesAtras"))
        return QDate::currentDate().addMonths(-11).toString(QStringLiteral("yyyy-MM-dd"));
    if (nome == QStringLiteral("DocumentoCNPJ"))
        // The CPF-or-CNPJ block of the 2.x requests: "Cnpj.xml" for 14 characters, else "Cpf.xml".
        return c.FormatarTemplate(c.CNPJ.size() == 14 ? QStringLiteral("Cnpj.xml")
                                                      : QStringLiteral("Cpf.xml"),
                                  {EscaparTextoXml(c.CNPJ)});
    Lancar<EznNFSeCollectionException>(
        QStringLiteral("Valor \"@%1\" desconhecido na descrição do layout").arg(nome));
}

// Cuts the useful part out of a response. The element name counts for the Elemento mode and is
// ignored by the other modes.
QString extrairPor(TznExtracao e, const QString& resposta, const QString& elemento)
{
    switch (e) {
    case TznExtracao::Bruta:
        return resposta;
    case TznExtracao::CorpoSoap:
        return ExtrairCorpoSoap(resposta);
    case TznExtracao::Escapada:
        return ExtrairConteudoEscapado(resposta);
    case TznExtracao::CorpoEscapada:
        return ExtrairConteudoEscapado(ExtrairCorpoSoap(resposta));
    case TznExtracao::Elemento: {
        // The first element whose local name matches is taken, whatever its prefix. A response
        // that does not parse, or that lacks the element, is returned whole, so the caller still
        // has the provider's text to show or log.
        try {
            TznXPath doc(resposta);
            for (xmlNode* n : doc.Selecionar(QStringLiteral("//*"))) {
                if (NomeLocal(n) == elemento)
                    return XmlDoElemento(n);
            }
        } catch (const std::exception&) {
        }
        return resposta;
    }
    }
    return resposta;
}

class TznColecaoDescrita : public TznNFSeCollection
{
public:
    explicit TznColecaoDescrita(QString nome) : nome_(std::move(nome)) {}
    void RegisterItems() override;

private:
    // The name is kept rather than a pointer to the description, because the registry's vector may
    // move its elements between the creation of the collection and RegisterItems.
    QString nome_;
};

// Generates the request XML from a TX2, with one layout hook before the conversion and one after
// it.
class TznItemTx2Descrito : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznItemTx2Descrito"); }
    void Execute(TznCustomNFSe& componente) override
    {
        QString tx2 = Tx2NaPastaDoPrograma(Parametros().ReadParamValue(QStringLiteral("ArquivoTX2"), true));
        // The hook runs after the path has been resolved, so it receives either the located file's
        // path or the TX2 text itself, and what it returns is what gets converted.
        if (descricao_.prepararTx2)
            tx2 = descricao_.prepararTx2(componente, *this, tx2);
        // The test is for null, not for empty: a layout that sets an empty section name has it
        // passed on as it is, and one that sets nothing gets "XMLENVIO".
        QString xml = GerarXmlDoTx2(componente, tx2,
                                    descricao_.secaoMapping.isNull() ? QStringLiteral("XMLENVIO")
                                                                     : descricao_.secaoMapping);
        if (descricao_.prepararEnvio)
            xml = descricao_.prepararEnvio(componente, *this, xml);
        SetResponse(xml);
    }
};

// Signs a document with the inherited signer item, overriding the signer's settings where the
// layout states its own.
class TznItemAssinadorDescrito : public TznAssinar_ProxyNFSe_SignerX, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznItemAssinadorDescrito"); }
    // The layout's rewriting of the document before it is signed (a namespace, a root's name).
    void Execute(TznCustomNFSe& componente) override
    {
        // The rewritten document goes back into the XML parameter before the inherited Execute
        // runs, so that the signature covers the rewritten text. Rewriting after signing would
        // invalidate it.
        if (descricao_.prepararEnvio)
            Parametros().SetParamValue(
                QStringLiteral("XML"),
                descricao_.prepararEnvio(componente, *this,
                                         Parametros().ReadParamValue(QStringLiteral("XML"), true)));
        TznAssinar_ProxyNFSe_SignerX::Execute(componente);
    }
    void ConfigurarAssinador(TznSignerX& assinador, TznCustomNFSe& componente) override
    {
        // The base configures the signer first and the layout's values go on top. In the opposite
        // order the base could overwrite them. A negative number, an empty string or an absent
        // optional leaves the base's setting alone.
        TznAssinarXML::ConfigurarAssinador(assinador, componente);
        if (descricao_.tipoAssinatura >= 0)
            assinador.TipoAssinatura = descricao_.tipoAssinatura;
        if (descricao_.modoAssinatura >= 0)
            assinador.ModoAssinatura = descricao_.modoAssinatura;
        if (!descricao_.xpathNoAssinatura.isEmpty())
            assinador.XPathNoAssinatura = descricao_.xpathNoAssinatura;
        if (!descricao_.atributoIdAssinatura.isEmpty())
            assinador.IdTag = descricao_.atributoIdAssinatura;
        if (descricao_.removerAcentosAssinatura)
            assinador.RemoverAcentos = *descricao_.removerAcentosAssinatura;
        // These two are assigned even when the layout is silent: absence means false and an empty
        // list, whatever the signer held before.
        assinador.ManterIdsRps = descricao_.manterIdsRps.value_or(false);
        assinador.RaizesIdRps = descricao_.raizesIdRps.value_or(QStringList{});
    }
    QString RetornaNomeTagRps() const override { return descricao_.xpathIdRps; }
    // Zero is accepted as a layout's choice; the defaults of 1 here and 2 for the lote apply to
    // negative values.
    int RetornaTagRps() const override { return descricao_.tagRps >= 0 ? descricao_.tagRps : 1; }
    int RetornaTagLote() const override { return descricao_.tagLote >= 0 ? descricao_.tagLote : 2; }
};

// Runs the layout's correction over a document. Without a correction the document passes through
// unchanged, so the operation still exists for its callers.
class TznItemCorrigirDescrito : public TznXMLItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznItemCorrigirDescrito"); }
    void Execute(TznCustomNFSe& componente) override
    {
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        SetResponse(descricao_.corrigir ? descricao_.corrigir(componente, *this, xml) : xml);
    }
};

// Answers without contacting the provider: the response is put together from the operation's own
// arguments.
class TznItemRespostaDescrito : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznItemRespostaDescrito"); }
    void Execute(TznCustomNFSe& componente) override
    {
        // The pieces are joined with no separator, so spaces or tags between them must be
        // arguments themselves. Those not marked as fragments arrive escaped, as Argumentos does
        // for requests.
        QString r =
            Argumentos(componente, Parametros(), descricao_.argumentos.value_or(std::vector<TznArgumento>{}))
                .join(QString());
        // Extraction comes before the layout's hook, so the hook sees the cut-out part. With no
        // extraction set, it sees the joined text.
        if (descricao_.extracao)
            r = extrairPor(*descricao_.extracao, r, descricao_.elementoRetorno);
        if (descricao_.extrairRetorno)
            r = descricao_.extrairRetorno(componente, *this, r);
        SetResponse(r);
    }
};

// Stands for an operation the provider does not offer. Execute throws on every path; the kind of
// refusal picks the exception type, so callers can tell a missing synchronous send from a missing
// operation.
class TznItemRecusadoDescrito : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznItemRecusadoDescrito"); }
    void Execute(TznCustomNFSe&) override
    {
        const QString m = descricao_.mensagem;
        switch (descricao_.recusa.value_or(TznRecusa::OperacaoIndisponivel)) {
        case TznRecusa::Indisponivel:
            // This refusal passes the layout's message on even when it is empty. The others fall
            // back to a standard text.
            Lancar<EznNFSeUnavailableService>(m);
        case TznRecusa::SincronoInexistente:
            Lancar<EznNFSeEnvioSincronoInexistente>(
                m.isEmpty() ? QStringLiteral("Envio Síncrono de NFS-e não disponível para este padrão") : m);
        case TznRecusa::AssincronoInexistente:
            Lancar<EznNFSeEnvioAssincronoInexistente>(
                m.isEmpty() ? QStringLiteral("Envio Assíncrono de NFS-e não disponível para este padrão.")
                            : m);
        case TznRecusa::NaoSuportada:
            Lancar<EznNFSeCollectionException>(
                m.isEmpty() ? QStringLiteral("Essa operação não é suportada para esta cidade.") : m);
        // Leaves the switch for the throw below it, which also serves an operation that names no
        // refusal, since value_or gives this kind.
        case TznRecusa::OperacaoIndisponivel:
            break;
        }
        Lancar<EznNFSeOperacaoIndisponivelException>(
            m.isEmpty() ? QStringLiteral("Essa operação não é suportada para esta cidade.") : m);
    }
};

// Chooses the item class for an operation's kind. The description is expected to be merged
// already, as RegisterItems does before calling it.
std::unique_ptr<TznCollectionItem> criarItem(const TznDescricaoOperacao& d)
{
    switch (d.tipo) {
    case TznTipoItem::Soap:
        return std::make_unique<TznItemSoapDescrito>(d);
    case TznTipoItem::GerarXmlPorTx2:
        return std::make_unique<TznItemTx2Descrito>(d);
    case TznTipoItem::AssinarLote:
        return std::make_unique<TznItemAssinarLoteDescrito>(d);
    case TznTipoItem::AssinarDocumento:
        return std::make_unique<TznItemAssinadorDescrito>(d);
    case TznTipoItem::Corrigir:
        return std::make_unique<TznItemCorrigirDescrito>(d);
    case TznTipoItem::Resposta:
        return std::make_unique<TznItemRespostaDescrito>(d);
    case TznTipoItem::Recusado:
        return std::make_unique<TznItemRecusadoDescrito>(d);
    // An item of the layout's own needs its factory function; without one it falls through to the
    // error at the end, as an undecided kind does.
    case TznTipoItem::Proprio:
        if (d.fabrica)
            return d.fabrica();
        break;
    case TznTipoItem::ProxyTx2:
    case TznTipoItem::ProxyAssinar:
    case TznTipoItem::ProxyEnviar:
    case TznTipoItem::ProxyEnviarSincrono:
    case TznTipoItem::ProxyConsultarLote:
    case TznTipoItem::ProxyRepassar:
    case TznTipoItem::ProxyCancelar:
        return CriarItemProxy(d);
    // Merging replaces this kind with the base's. It remains when the alias matched nothing in the
    // bases, a case RegistrarLayoutNFSe does not detect because it checks just that a base is
    // named. The error below then reports the alias.
    case TznTipoItem::Herdar:
        break;
    }
    Lancar<EznNFSeCollectionException>(
        QStringLiteral("A operação \"%1\" do layout não diz que item a executa").arg(d.apelido));
}

void TznColecaoDescrita::RegisterItems()
{
    // The base's items first, then the member's, replacing an alias in use (it moves to the end);
    // a layout that names its aliases leaves out those of its bases it does not name.
    const TznDescricaoLayout* layout = DescricaoDoLayout(nome_);
    // Holds the chain root first. Walking goes from the member up to its bases, so each one is
    // inserted at the front: C based on B based on A gives A, B, C, and later entries override
    // earlier ones.
    std::vector<const TznDescricaoLayout*> cadeia;
    for (; layout; layout = layout->base.isEmpty() ? nullptr : DescricaoDoLayout(layout->base))
        cadeia.insert(cadeia.begin(), layout);
    std::vector<std::pair<QString, TznDescricaoOperacao>> efetivas;
    for (const TznDescricaoLayout* l : cadeia) {
        for (const TznDescricaoOperacao& op : l->operacoes) {
            // Aliases are compared without regard to case, so "enviar" in a member redescribes
            // "Enviar" of the base instead of adding a second command.
            auto it = std::find_if(efetivas.begin(), efetivas.end(), [&](const auto& e) {
                return e.second.apelido.compare(op.apelido, Qt::CaseInsensitive) == 0;
            });
            if (it == efetivas.end()) {
                efetivas.emplace_back(op.apelido, op);
            } else {
                // Merged into a copy before the erase, because erasing invalidates the iterator
                // the base entry is read through.
                TznDescricaoOperacao mesclada = MesclarOperacao(it->second, op);
                efetivas.erase(it);
                efetivas.emplace_back(op.apelido, mesclada);
            }
        }
        // The filter runs at each level, after that level's operations. An alias dropped by a
        // middle layout can come back if a later one describes it again, but then it has nothing
        // to inherit and must name its kind.
        if (l->apelidos)
            std::erase_if(efetivas, [&](const auto& e) {
                return !l->apelidos->contains(e.second.apelido, Qt::CaseInsensitive);
            });
    }
    for (const auto& [apelido, op] : efetivas)
        GetItems().RegisterItem(criarItem(op), apelido, false);
}

} // namespace

// Decides whether a TX2 argument is a path to look up or something to leave alone. Empty,
// multi-line and absolute values come back untouched; a relative one-line value is tried in the
// program's folder.
QString Tx2NaPastaDoPrograma(const QString& tx2)
{
    // A path is one line; the TX2 text itself is left as it is.
    if (tx2.isEmpty() || tx2.contains(QLatin1Char('\n')) || tx2.contains(QLatin1Char('\r')) ||
        !QFileInfo(tx2).isRelative())
        return tx2;
    const QString noPrograma = QDir(ServicosDFeInstalados().PastaPrograma()).filePath(tx2);
    // The program folder wins when the file exists there. Otherwise the caller's text is returned,
    // so a relative path is then resolved against the working directory, or fails with the name
    // the caller gave.
    return QFileInfo(noPrograma).isFile() ? noPrograma : tx2;
}

// Converts a TX2 into XML by way of the dataset and its mapping. Invalid input is refused first,
// before any mapping is located.
QString GerarXmlDoTx2(TznCustomNFSe& componente, const QString& tx2, const QString& secao)
{
    ValidarTx2(tx2);
    TznNFSeDataSet dataset;
    // The section and the mapping's name have to be in place before the mapping is loaded, and the
    // mapping before the TX2 file whose fields it translates.
    dataset.ConfigSection = secao;
    dataset.MappingFileName = componente.LocalizarMapping();
    dataset.CarregarMapping();
    dataset.CarregarArquivo(tx2);
    QString xml = dataset.GetXML();
    // The print settings' delimiter inside a value stands for a line break: the layout's own.
    const QString delimitador = componente.ConfiguracoesImpressao.LineDelimiter;
    // The cast gives null for a component of another family, and a collection may not be set yet.
    // In both cases, as when the layout has no line-break command, delimiters stay in the XML as
    // they came.
    auto* abrasf = dynamic_cast<TznNFSeAbrasf*>(&componente);
    const bool temQuebra = abrasf && abrasf->Colecao() &&
                           abrasf->Colecao()->GetItems().Existe(QStringLiteral("RetornaStringQuebraDeLinha"));
    // The empty test matters: contains is true for an empty string, so without it the replacement
    // would run with nothing to look for. The layout's command is executed when the delimiter
    // really occurs.
    if (temQuebra && !delimitador.isEmpty() && xml.contains(delimitador, Qt::CaseInsensitive)) {
        const QString quebra = componente.ExecutarComando(QStringLiteral("RetornaStringQuebraDeLinha"));
        xml.replace(delimitador, quebra, Qt::CaseInsensitive);
    }
    return xml;
}

// Finds the return reader for a layout: the nearest one going from the layout up through its
// bases, taken whole. An unknown name gives a default reader.
TznLeitorRetorno LeitorDoLayout(const QString& nome)
{
    TznLeitorRetorno r;
    for (const TznDescricaoLayout* l = DescricaoDoLayout(nome); l;
         l = l->base.isEmpty() ? nullptr : DescricaoDoLayout(l->base))
        if (l->leitor) {
            r = *l->leitor;
            break;
        }
    // The codes by which the layout's lote query knows a lote still in process.
    for (const TznDescricaoOperacao& op : OperacoesDoLayout(nome))
        if (op.apelido.compare(QStringLiteral("ConsultarLote_ViaProxy"), Qt::CaseInsensitive) == 0 &&
            op.errosEmProcessamento && !op.xpathErro.isEmpty()) {
            r.codigosEmProcessamento = *op.errosEmProcessamento;
            r.xpathCodigo = op.xpathErro;
        }
    return r;
}

// The nearest print description wins whole; its fields are not mixed with those of the bases. A
// layout that changes one field has to repeat the rest.
TznImpressaoLayout ImpressaoDoLayout(const QString& nome)
{
    for (const TznDescricaoLayout* l = DescricaoDoLayout(nome); l;
         l = l->base.isEmpty() ? nullptr : DescricaoDoLayout(l->base))
        if (l->impressao)
            return *l->impressao;
    return {};
}

QString XPathCampoImpressao(std::initializer_list<const char*> nomes)
{
    QStringList condicoes;
    for (const char* nome : nomes)
        condicoes << QStringLiteral("local-name()=\"%1\"").arg(QLatin1String(nome));
    return QStringLiteral(".//*[%1]").arg(condicoes.join(QStringLiteral(" or ")));
}

// The production wrapper applies when the component is in production and the layout has one.
// Otherwise the common wrapper is used, so a layout whose environments agree describes just that
// one.
QString EnvoltorioDoAmbiente(const TznCustomNFSe& componente, const TznDescricaoOperacao& operacao)
{
    return componente.Ambiente == akProducao && !operacao.envoltorioProducao.isEmpty()
               ? operacao.envoltorioProducao
               : operacao.envoltorio;
}

// Makes one line of text per provider message. The parts follow the order code, message,
// correction, whatever their order in the XML, and blank ones are skipped: code E10 with message
// "RPS repetido" and an empty correction gives "E10 - RPS repetido".
QStringList MensagensDoProvedor(const std::vector<xmlNode*>& mensagens)
{
    QStringList r;
    for (xmlNode* m : mensagens) {
        QStringList partes;
        for (const char* nome : {"Codigo", "Mensagem", "Correcao"})
            for (xmlNode* f = m->children; f; f = f->next)
                if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String(nome) &&
                    !ValorDoNo(f).trimmed().isEmpty())
                    partes << ValorDoNo(f).trimmed();
        // A message node with none of the three children still yields its own text, so a
        // provider's plain message is not lost. The entry is kept even if that text is empty, and
        // Enviar then counts it as a message.
        r << (partes.isEmpty() ? ValorDoNo(m).trimmed() : partes.join(QStringLiteral(" - ")));
    }
    return r;
}

// Gives code outside this unit the same option lookup that layout conditions use, including the
// exception for an unknown name.
bool OpcaoDaCidadeNFSe(const TznCustomNFSe& c, const QString& flag)
{
    return flagDaCidade(c, flag);
}

// Lays a member's operation over the base's. The alias and the kind are not among the merged
// fields: the result keeps the base's kind and the base's spelling of the alias.
TznDescricaoOperacao MesclarOperacao(const TznDescricaoOperacao& base, const TznDescricaoOperacao& m)
{
    TznDescricaoOperacao r = base;
    if (m.tipo != TznTipoItem::Herdar) {
        // A member that names a kind replaces the entry whole.
        return m;
    }
    // Every inheritable field needs its line in this list; a field added to the description
    // without one would silently keep the base's value. Lists are replaced whole, not appended to,
    // so a member that adds one parameter has to repeat the inherited ones.
    herdar(r.parametros, m.parametros);
    herdar(r.mensagemExtras, m.mensagemExtras);
    herdar(r.extrasFaltandoNaColecao, m.extrasFaltandoNaColecao);
    herdar(r.template_, m.template_);
    herdar(r.argumentos, m.argumentos);
    herdar(r.blocos, m.blocos);
    herdar(r.envoltorio, m.envoltorio);
    herdar(r.envoltorioProducao, m.envoltorioProducao);
    herdar(r.argumentosAntesDoDocumento, m.argumentosAntesDoDocumento);
    // An optional that holds false counts as set, so a member can switch off signing that its base
    // asks for. Leaving it unset keeps the base's choice.
    herdar(r.assinar, m.assinar);
    herdar(r.idAssinatura, m.idAssinatura);
    herdar(r.referenciaAssinatura, m.referenciaAssinatura);
    herdar(r.comandoEsquema, m.comandoEsquema);
    herdar(r.tipoServico, m.tipoServico);
    herdar(r.nomeServico, m.nomeServico);
    herdar(r.acaoSoap, m.acaoSoap);
    herdar(r.versaoSoap, m.versaoSoap);
    herdar(r.envelope, m.envelope);
    herdar(r.prefixoLog, m.prefixoLog);
    herdar(r.xpathIdentificador, m.xpathIdentificador);
    herdar(r.elementoMensagem, m.elementoMensagem);
    herdar(r.mensagemExigida, m.mensagemExigida);
    herdar(r.extracao, m.extracao);
    herdar(r.elementoRetorno, m.elementoRetorno);
    herdar(r.xpathProtocolo, m.xpathProtocolo);
    herdar(r.xpathMensagens, m.xpathMensagens);
    herdar(r.ponteirosImpressao, m.ponteirosImpressao);
    herdar(r.xpathNotaEmitida, m.xpathNotaEmitida);
    herdar(r.rpsSemSerie, m.rpsSemSerie);
    herdar(r.secaoMapping, m.secaoMapping);
    herdar(r.templateLote, m.templateLote);
    herdar(r.tagRps, m.tagRps);
    herdar(r.tagLote, m.tagLote);
    herdar(r.tipoAssinatura, m.tipoAssinatura);
    herdar(r.modoAssinatura, m.modoAssinatura);
    herdar(r.xpathNoAssinatura, m.xpathNoAssinatura);
    herdar(r.xpathIdRps, m.xpathIdRps);
    herdar(r.atributoIdAssinatura, m.atributoIdAssinatura);
    herdar(r.removerAcentosAssinatura, m.removerAcentosAssinatura);
    herdar(r.manterIdsRps, m.manterIdsRps);
    herdar(r.raizesIdRps, m.raizesIdRps);
    herdar(r.substituicoes, m.substituicoes);
    herdar(r.errosEmProcessamento, m.errosEmProcessamento);
    herdar(r.textosSituacaoLote, m.textosSituacaoLote);
    herdar(r.loteComoVeio, m.loteComoVeio);
    herdar(r.cancelamentoSemExtras, m.cancelamentoSemExtras);
    herdar(r.escaparSemEnvoltorio, m.escaparSemEnvoltorio);
    herdar(r.loteSemEscaparEComercial, m.loteSemEscaparEComercial);
    herdar(r.recusa, m.recusa);
    herdar(r.mensagem, m.mensagem);
    // An empty hook means "inherit", so a member cannot remove a base's hook by leaving it out. It
    // has to supply one that returns its input, or name a kind and describe the whole operation
    // again.
    herdar(r.prepararEnvio, m.prepararEnvio);
    herdar(r.prepararTx2, m.prepararTx2);
    herdar(r.tratarRetorno, m.tratarRetorno);
    herdar(r.extrairRetorno, m.extrairRetorno);
    herdar(r.conteudoRetorno, m.conteudoRetorno);
    herdar(r.corrigir, m.corrigir);
    herdar(r.fabrica, m.fabrica);
    herdar(r.alvo, m.alvo);
    herdar(r.repasse, m.repasse);
    herdar(r.validacaoProxy, m.validacaoProxy);
    herdar(r.xpathRetorno, m.xpathRetorno);
    herdar(r.xpathErro, m.xpathErro);
    herdar(r.xpathNumeroNfse, m.xpathNumeroNfse);
    herdar(r.xpathNotaCancelada, m.xpathNotaCancelada);
    herdar(r.xpathSituacao, m.xpathSituacao);
    herdar(r.xpathSucesso, m.xpathSucesso);
    herdar(r.xpathFalha, m.xpathFalha);
    herdar(r.xpathMensagemFalha, m.xpathMensagemFalha);
    herdar(r.xpathRps, m.xpathRps);
    herdar(r.delimitarListaRps, m.delimitarListaRps);
    herdar(r.situacaoDaResposta, m.situacaoDaResposta);
    herdar(r.situacaoPelaConsulta, m.situacaoPelaConsulta);
    herdar(r.extrasDelimitador, m.extrasDelimitador);
    herdar(r.elementosAssinados, m.elementosAssinados);
    herdar(r.parametroSincrono, m.parametroSincrono);
    herdar(r.xpathRetornoExigido, m.xpathRetornoExigido);
    herdar(r.mappingSincrono, m.mappingSincrono);
    return r;
}

// Adds a layout to the factory and to the registry. All checks come before either change, so a
// rejected layout leaves both as they were.
void RegistrarLayoutNFSe(const TznDescricaoLayout& layout)
{
    // This fixes the order of registration: a base comes before its members. It also rules out
    // cycles, since a layout cannot name a base that is not there yet.
    if (!layout.base.isEmpty() && !DescricaoDoLayout(layout.base))
        Lancar<EznNFSeCollectionException>(
            QStringLiteral("Coleção \"%1\" não foi encontrada.").arg(layout.base));
    for (const TznDescricaoOperacao& op : layout.operacoes)
        if (op.tipo == TznTipoItem::Herdar && layout.base.isEmpty())
            Lancar<EznNFSeCollectionException>(
                QStringLiteral("A operação \"%1\" herda de um layout sem base").arg(op.apelido));
    const QString nome = layout.nome;
    // The builder captures its own copy of the name, because it runs long after this call and the
    // caller's description may be gone by then. The description is looked up again when the
    // collection registers its items.
    TznCollectionFactory::Instancia().RegisterCollection(
        nome, [nome] { return std::make_unique<TznColecaoDescrita>(nome); });
    layoutsRegistrados().push_back(layout);
}

// Registers the built-in layouts once per process. Threads that arrive during the first call wait
// for it to finish, so none of them goes on with a partly filled registry. The list must give
// bases before members.
void GarantirLayoutsNFSe()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        for (auto descrever : LayoutsDoSistema())
            RegistrarLayoutNFSe(descrever());
    });
}

// Takes the layout out of both places RegistrarLayoutNFSe filled. Erasing shifts the remaining
// descriptions, so pointers obtained earlier from DescricaoDoLayout must not be used afterwards.
void RemoverLayoutNFSe(const QString& nome)
{
    TznCollectionFactory::Instancia().RemoverRegistro(nome);
    std::erase_if(layoutsRegistrados(), [&](const TznDescricaoLayout& l) {
        return l.nome.compare(nome, Qt::CaseInsensitive) == 0;
    });
}

// Searches without regard to case and returns the first match, or null. The pointer belongs to the
// registry: use it at once and do not keep it across a registration or a removal.
const TznDescricaoLayout* DescricaoDoLayout(const QString& nome)
{
    for (const TznDescricaoLayout& l : layoutsRegistrados())
        if (l.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

// Gives a layout's effective operations as data, without creating items. It follows the same rules
// as TznColecaoDescrita::RegisterItems, so a change to the merging order or to the alias filter
// must be made in both. An unknown name gives an empty list.
std::vector<TznDescricaoOperacao> OperacoesDoLayout(const QString& nome)
{
    std::vector<TznDescricaoOperacao> r;
    const TznDescricaoLayout* l = DescricaoDoLayout(nome);
    if (!l)
        return r;
    // The recursion returns the base's list already merged and filtered, so the member's
    // operations meet the same state as in the chain walk.
    if (!l->base.isEmpty())
        r = OperacoesDoLayout(l->base);
    for (const TznDescricaoOperacao& op : l->operacoes) {
        auto it = std::find_if(r.begin(), r.end(), [&](const TznDescricaoOperacao& e) {
            return e.apelido.compare(op.apelido, Qt::CaseInsensitive) == 0;
        });
        if (it == r.end()) {
            r.push_back(op);
        } else {
            // A redescribed operation moves to the end: a base with A, B and C and a member that
            // changes B give A, C, B. The merge comes first because the erase invalidates the
            // iterator.
            TznDescricaoOperacao m = MesclarOperacao(*it, op);
            r.erase(it);
            r.push_back(m);
        }
    }
    if (l->apelidos)
        std::erase_if(r, [&](const TznDescricaoOperacao& e) {
            return !l->apelidos->contains(e.apelido, Qt::CaseInsensitive);
        });
    return r;
}

// Lists the credentials a user has to fill in for a layout, taken from the parameter entries
// marked "*Extras:". Each name appears once, in the order of the operations.
QStringList CredenciaisDoLayout(const QString& nome)
{
    GarantirLayoutsNFSe();
    QStringList r;
    const QString marca = QStringLiteral("*Extras:");
    for (const TznDescricaoOperacao& op : OperacoesDoLayout(nome)) {
        for (const QString& p : op.parametros.value_or(QStringList{})) {
            if (!p.startsWith(marca, Qt::CaseInsensitive))
                continue;
            // Drops the default and the "required" mark: "*Extras:senha!" leaves "senha!", then
            // "senha", and is listed as "Senha".
            QString credencial = p.mid(marca.size()).section(QLatin1Char('='), 0, 0).trimmed();
            if (credencial.endsWith(QLatin1Char('!')))
                credencial.chop(1);
            // Also guards the line that reads the first character, which an empty name does not
            // have.
            if (credencial.isEmpty() || r.contains(credencial, Qt::CaseInsensitive))
                continue;
            // The Extras list is read without regard to case: "senha" and "Senha" are one field.
            credencial[0] = credencial.at(0).toUpper();
            r << credencial;
        }
    }
    return r;
}

// ---- generic items -------------------------------------------------------------------------

void TznItemDescrito::DeclararParametros(TznParams& parametros) const
{
    // An entry reads as an optional "*" for a credential, the name, and an optional "=default".
    // "*Usuario=teste" registers Usuario with the default "teste" and marks it as a credential.
    // The loop takes a copy of each entry because the star is cut off in place.
    for (QString p : descricao_.parametros.value_or(QStringList{})) {
        const bool credencial = p.startsWith(QLatin1Char('*'));
        if (credencial)
            p.remove(0, 1);
        // An Extras entry is a key inside the single Extras parameter, not a parameter of its own,
        // so nothing is registered for it. Its credential mark is still recorded, under the full
        // "Extras:" text.
        if (p.startsWith(QStringLiteral("Extras:"), Qt::CaseInsensitive)) {
            if (credencial)
                parametros.MarcarCredencial(p);
            continue;
        }
        const qsizetype igual = p.indexOf(QLatin1Char('='));
        const QString nome = igual < 0 ? p : p.left(igual);
        // A parameter registered earlier, by the item's base class for instance, keeps its
        // registration and default; the layout's default is then not applied. The credential mark
        // below is added in either case.
        if (!parametros.ParamExists(nome))
            parametros.RegisterParam(nome, igual < 0 ? QString() : p.mid(igual + 1));
        if (credencial)
            parametros.MarcarCredencial(nome);
    }
}

// Turns one origin text into its value. The first characters select the form: "?" a condition, "@"
// a component value, "Extras:" an entry of the Extras list, a quote a literal text, "#" a block,
// "$assinatura" the signature block, "&" a CPF or CNPJ block; anything else is a parameter name.
// The forms nest by recursion. The incluir flag turns false when a condition fails, which differs
// from a value that is merely empty.
QString TznItemDescrito::ValorDe(TznCustomNFSe& componente, const TznParams& parametros,
                                 const QString& origemEntrada, bool* incluir) const
{
    QString origem = origemEntrada;
    if (incluir)
        *incluir = true;
    if (origem.isEmpty())
        return {};
    if (origem.startsWith(QLatin1Char('?'))) {
        // In "?UsarIdLoteRps:@IdTag" the colon is at index 14, so the flag is the 13 characters
        // after the "?", and "@IdTag" is left as the origin to resolve. A "!" before the flag
        // reverses the condition.
        const qsizetype doisPontos = origem.indexOf(QLatin1Char(':'));
        QString flag = origem.mid(1, doisPontos - 1);
        const bool negado = flag.startsWith(QLatin1Char('!'));
        if (negado)
            flag.remove(0, 1);
        origem = origem.mid(doisPontos + 1);
        // Equal means excluded: a plain condition has negado false and drops out when the flag is
        // false, a negated one drops out when the flag is true.
        if (flagDaCidade(componente, flag) == negado) {
            if (incluir)
                *incluir = false;
            return {};
        }
    }
    if (origem.startsWith(QLatin1Char('@')))
        return valorDoComponente(componente, origem.mid(1));
    if (origem.startsWith(QStringLiteral("Extras:"))) {
        const bool exigido = origem.endsWith(QLatin1Char('!'));
        // The 7 is the length of "Extras:". "Extras:Senha!" has 13 characters, so 13 - 7 - 1 = 5
        // are taken, giving "Senha".
        QString nome = origem.mid(7, origem.size() - 7 - (exigido ? 1 : 0));
        const qsizetype igual = nome.indexOf(QLatin1Char('='));
        const QString padrao = igual < 0 ? QString() : nome.mid(igual + 1);
        if (igual >= 0)
            nome.truncate(igual);
        const QString v =
            ObterParametroExtra(parametros.GetParamValue(QStringLiteral("Extras")), nome, false).trimmed();
        // The default is an origin too, so a fixed text needs its quote: "Extras:Tipo='1" gives 1,
        // whereas "Extras:Tipo=1" would look for a parameter named 1. Because the default is
        // resolved before the required check, an entry with a default does not reach the failure
        // below.
        if (v.isEmpty() && !padrao.isEmpty())
            return ValorDe(componente, parametros, padrao);
        if (exigido && v.isEmpty()) {
            // Without a message of the layout's own it is the missing entry of the Extras list,
            // the same failure as ObterParametroExtra's: a parameter failure.
            if (descricao_.mensagemExtras.isEmpty())
                Lancar<EznNFSeCheckParams>(
                    QStringLiteral("Parâmetro Extra \"%1\" não possui valor").arg(nome));
            // With a message of its own, the layout also chooses the type of failure: a collection
            // error if it asks for one, else a proxy error. Callers that catch by type depend on
            // this.
            if (descricao_.extrasFaltandoNaColecao.value_or(false))
                Lancar<EznNFSeCollectionException>(descricao_.mensagemExtras);
            Lancar<EznNFSeProxyException>(descricao_.mensagemExtras);
        }
        return v;
    }
    // A literal text with places in braces: "'Lote-{NumeroLote}" gives "Lote-15" when NumeroLote
    // is 15. Each place holds an origin, so it can carry a default or a "@" name.
    if (origem.startsWith(QLatin1Char('\''))) {
        QString r = origem.mid(1);
        for (qsizetype a = r.indexOf(QLatin1Char('{')); a >= 0; a = r.indexOf(QLatin1Char('{'), a)) {
            const qsizetype f = r.indexOf(QLatin1Char('}'), a);
            // A brace that is not closed ends the expansion, and the rest stays in the text as
            // written.
            if (f < 0)
                break;
            const QString v = ValorDe(componente, parametros, r.mid(a + 1, f - a - 1));
            r.replace(a, f - a + 1, v);
            // Continues after the inserted value, so braces inside a parameter's value are kept as
            // text and not expanded in turn.
            a += v.size();
        }
        return r;
    }
    // An optional piece of the request with its own template. It comes out empty when something it
    // requires is blank, so the request has no empty element in its place.
    if (origem.startsWith(QLatin1Char('#'))) {
        const QString nome = origem.mid(1);
        for (const TznBloco& b : descricao_.blocos.value_or(std::vector<TznBloco>{})) {
            if (b.nome != nome)
                continue;
            // A value of blanks only is no value given: the block stays out.
            for (const QString& p : b.exige)
                if ((p.startsWith(QLatin1Char('@')) ? valorDoComponente(componente, p.mid(1))
                                                    : parametros.GetParamValue(p))
                        .trimmed()
                        .isEmpty())
                    return {};
            // The block gives way to an alternative: it is left out when every parameter named in
            // cedeA has a value and none of the block's own parameters has one. If the caller
            // filled both sides, the block stays.
            if (!b.cedeA.isEmpty()) {
                bool pedido = true;
                for (const QString& p : b.cedeA)
                    pedido &= !parametros.GetParamValue(p).trimmed().isEmpty();
                bool proprio = false;
                for (const TznArgumento& a : b.argumentos) {
                    // Reduces an argument to its parameter name, "Numero=1!" to "Numero". Forms
                    // that begin with a sign, such as "@" or "#", are not the caller's own input
                    // and do not count, and neither does a name that is not registered.
                    const QString nome = a.origem.section(QLatin1Char('='), 0, 0).remove(QLatin1Char('!'));
                    if (!nome.isEmpty() && nome.front().isLetter() && parametros.ParamExists(nome))
                        proprio |= !parametros.GetParamValue(nome).trimmed().isEmpty();
                }
                if (pedido && !proprio)
                    return {};
            }
            QString bloco =
                componente.FormatarTemplate(b.template_, Argumentos(componente, parametros, b.argumentos));
            // Each entry removes its first occurrence, ignoring case, from the finished block. A
            // text that should go twice has to be listed twice.
            for (const QString& r : b.remover) {
                const qsizetype i = bloco.indexOf(r, 0, Qt::CaseInsensitive);
                if (i >= 0)
                    bloco.remove(i, r.size());
            }
            return bloco;
        }
        // Reached when no block has the name. It is an error in the description, so it is raised
        // instead of sending a request with a piece missing.
        Lancar<EznNFSeCollectionException>(
            QStringLiteral("Bloco \"%1\" não descrito na operação \"%2\"").arg(nome, descricao_.apelido));
    }
    // The id and the reference are origins themselves, resolved here and escaped, because the
    // block as a whole is inserted into the request unescaped.
    if (origem == QStringLiteral("$assinatura")) {
        return componente.FormatarTemplate(
            QStringLiteral("signature_info.xml"),
            {EscaparTextoXml(ValorDe(componente, parametros, descricao_.idAssinatura)),
             EscaparTextoXml(ValorDe(componente, parametros, descricao_.referenciaAssinatura))});
    }
    if (origem.startsWith(QLatin1Char('&'))) {
        // The document's digits decide the block: a masked CPF ("123.456.789-09") is fourteen
        // characters long and must not be sent as a CNPJ.
        // No document gives no block; a count of digits that is neither a CPF's nor a CNPJ's is
        // refused rather than sent as a CPF.
        // "&Nome>Prefixo" takes the pair "PrefixoCnpj.xml" and "PrefixoCpf.xml" instead, for a
        // layout whose members' "Cnpj.xml" holds another block.
        const QString fonte = origem.mid(1).section(QLatin1Char('>'), 0, 0);
        const QString prefixo = origem.mid(1).section(QLatin1Char('>'), 1);
        // The source is resolved as any origin, so it may have a default or be a "@" name. The
        // mask goes before the length is judged: "123.456.789-09" becomes 11 digits and selects
        // the CPF block.
        const QString documento = RemoverMascaraDocumento(ValorDe(componente, parametros, fonte)).trimmed();
        if (documento.isEmpty())
            return {};
        if (documento.size() != 11 && documento.size() != 14)
            Lancar<EznNFSeException>(
                QStringLiteral("Tamanho do parâmetro %1 não é válido. Informe um CPF, CNPJ ou vazio.")
                    .arg(fonte.section(QLatin1Char('='), 0, 0)));
        return componente.FormatarTemplate(
            prefixo + (documento.size() == 14 ? QStringLiteral("Cnpj.xml") : QStringLiteral("Cpf.xml")),
            {EscaparTextoXml(documento)});
    }
    // A plain parameter reads "Name=default!", with the mark last: "Serie=1!" gives the name
    // Serie, the default 1 and a required value.
    const bool obrigatorio = origem.endsWith(QLatin1Char('!'));
    if (obrigatorio)
        origem.chop(1);
    const qsizetype igual = origem.indexOf(QLatin1Char('='));
    const QString padrao = igual < 0 ? QString() : origem.mid(igual + 1);
    const QString nome = igual < 0 ? origem : origem.left(igual);
    QString v = parametros.ReadParamValue(nome, obrigatorio, padrao);
    // An entry "Tipo:1>RPS" changes the value 1 of Tipo into RPS: the colon is at 4 and the ">" at
    // 6, so one character between them is compared. Entries apply in sequence, so "Tipo:1>2"
    // followed by "Tipo:2>3" turns 1 into 3. Malformed entries are skipped.
    for (const QString& s : descricao_.substituicoes.value_or(QStringList{})) {
        const qsizetype dois = s.indexOf(QLatin1Char(':')), seta = s.indexOf(QLatin1Char('>'));
        if (dois > 0 && seta > dois && s.left(dois) == nome &&
            v.trimmed() == s.mid(dois + 1, seta - dois - 1))
            v = s.mid(seta + 1);
    }
    if (!v.isEmpty() || padrao.isEmpty())
        return v;
    // A default may be a component value ("DataFinal=@Amanha") or a value of the Extras list,
    // itself with a default ("CodigoMunicipioIBGE=Extras:CodigoMunicipio=@CodigoIBGE").
    if (padrao.startsWith(QLatin1Char('@')))
        return valorDoComponente(componente, padrao.mid(1));
    // A default without a special start is returned as literal text, unlike the default of an
    // Extras entry, which is resolved as an origin.
    return padrao.startsWith(QStringLiteral("Extras:")) ? ValorDe(componente, parametros, padrao) : padrao;
}

// Resolves the arguments of a template in their described order. One whose condition fails is left
// out, not passed as empty, so the values after it move up a place; the template has to match the
// resulting count.
QStringList TznItemDescrito::Argumentos(TznCustomNFSe& componente, const TznParams& parametros,
                                        const std::vector<TznArgumento>& argumentos) const
{
    QStringList r;
    for (const TznArgumento& a : argumentos) {
        bool incluir = true;
        const QString v = ValorDe(componente, parametros, a.origem, &incluir);
        if (!incluir)
            continue;
        // Values reach the request as text: markup in them cannot change its structure.
        const bool fragmento = a.fragmento || a.origem.contains(QLatin1Char('#')) ||
                               a.origem.startsWith(QLatin1Char('&')) ||
                               a.origem.endsWith(QStringLiteral("$assinatura"));
        // Fragments are XML already, with their values escaped when they were built, so escaping
        // them again would show their tags as text. Blocks and the signature are recognised behind
        // a condition too, as in "?GerarAssinaturaXml:$assinatura"; a "&" origin behind one needs
        // its argument marked as a fragment.
        r << (fragmento ? v : EscaparTextoXml(v));
    }
    return r;
}

void TznItemSoapDescrito::RegisterParams()
{
    // No list at all means the standard SOAP parameters. A list that is set but empty is
    // different: it declares none.
    if (!descricao_.parametros) {
        TznSOAPItem::RegisterParams();
        return;
    }
    DeclararParametros(Parametros());
}

QString TznItemSoapDescrito::RetornaNomeServico() const
{
    return descricao_.nomeServico;
}

// SOAP 1.1 applies unless the layout names a version.
TznVersaoSoap TznItemSoapDescrito::RetornaVersaoSoap() const
{
    return descricao_.versaoSoap.value_or(TznVersaoSoap::Soap11);
}

// Builds the full request in a fixed order: fill the template, sign, validate against the schema,
// apply the layout's hook and wrapper, put on the envelope. Each step works on the text the one
// before it left.
QString TznItemSoapDescrito::MontarXMLEnvio(TznCustomNFSe& componente)
{
    // The Extras values the request needs (a login, a password) are checked before anything
    // else, so their absence is reported as such and not as a missing protocol or number.
    for (const TznArgumento& a : descricao_.argumentos.value_or(std::vector<TznArgumento>{}))
        if (a.origem.startsWith(QStringLiteral("Extras:")) && a.origem.endsWith(QLatin1Char('!')))
            ValorDe(componente, Parametros(), a.origem);
    try {
        QString xml;
        if (descricao_.template_.isEmpty()) {
            // A request the caller built ("XML"), as the lote send takes it.
            xml = Parametros().ReadParamValue(QStringLiteral("XML"), true);
        } else {
            xml = componente.FormatarTemplate(
                descricao_.template_,
                Argumentos(componente, Parametros(),
                           descricao_.argumentos.value_or(std::vector<TznArgumento>{})));
            // Line breaks go before signing because the end of this method removes them from a
            // templated request; taking them out of signed content afterwards could invalidate the
            // signature.
            if (descricao_.assinar.value_or(false))
                xml = componente.AssinarXml(TznCustomNFSe::RemoverQuebrasDeLinha(xml));
        }
        // The caller's document is what the schema describes, not the request wrapped around it.
        if (!descricao_.comandoEsquema.isEmpty())
            componente.ValidarXml(Parametros().ParamExists(QStringLiteral("XML"))
                                      ? Parametros().GetParamValue(QStringLiteral("XML"))
                                      : xml,
                                  descricao_.comandoEsquema);
        // The hook and the wrapper come after signing and validation. A hook that runs here must
        // leave signed content alone, and its changes are not checked against the schema.
        xml = PrepararXMLEnvio(componente, xml);
        // A document the caller built and signed keeps its line breaks: one inside a value (the
        // 2.x layouts' line break in a description) is part of what the signature covers. The
        // templates and the envelope lose theirs when they are loaded.
        if (descricao_.template_.isEmpty())
            return Envelopar(componente, xml);
        return TznCustomNFSe::RemoverQuebrasDeLinha(Envelopar(componente, xml));
    } catch (const EznNFSeException&) {
        // Rethrown untouched so that the specific type, such as a missing parameter, reaches the
        // caller. Other standard exceptions are converted below and keep their message.
        throw;
    } catch (const std::exception& e) {
        Lancar<EznNFSeException>(MensagemDe(e));
    }
}

QString TznItemSoapDescrito::PrepararXMLEnvio(TznCustomNFSe& componente, const QString& xmlEntrada)
{
    QString xml = xmlEntrada;
    // The hook sees the bare request, before the wrapper; with no wrapper its result is the whole
    // body of the message.
    if (descricao_.prepararEnvio)
        xml = descricao_.prepararEnvio(componente, *this, xml);
    const QString envoltorio = EnvoltorioDoAmbiente(componente, descricao_);
    if (envoltorio.isEmpty())
        return xml;
    return FormatarComTemplate(componente, xml, envoltorio);
}

QString TznItemSoapDescrito::Envelopar(TznCustomNFSe& componente, const QString& requisicao)
{
    return componente.Envelopar(requisicao, RetornaVersaoSoap(), descricao_.envelope);
}

// Finds the value that names a request's log. It returns an empty text when the layout gives no
// expression or when the first expression finds nothing.
QString TznItemSoapDescrito::ObterIdentificadorEnvio(const QString& requisicao)
{
    if (descricao_.xpathIdentificador.isEmpty())
        return {};
    // The request proper may go escaped inside a message element beside an escaped header
    // ("nfseDadosMsg" after "nfseCabecMsg", "arg1" after "arg0"): that element's content first.
    const QString dados = MensagemDaRequisicao(requisicao, descricao_.elementoMensagem);
    if (descricao_.mensagemExigida.value_or(false))
        TznXPath(dados).Raiz(); // the loader's error when the message is missing or unreadable
    const QString conteudo = ExtrairConteudoEscapado(requisicao);
    // Several expressions joined by " + " give their values joined by "-" (an RPS's number,
    // series and type), an empty one when the first of them finds no value (an RPS without its
    // number names no log); the others may be empty inside the form.
    QStringList partes;
    bool achou = false;
    for (const QString& xpath : descricao_.xpathIdentificador.split(QStringLiteral(" + "))) {
        QString valor;
        // Three readings of the request are tried in turn: the content of the message element, the
        // first escaped content, and the request as it stands. A value in the first hides the same
        // element in the later ones.
        const bool aqui = (!dados.isEmpty() && ObterValorXPath(dados, xpath, valor)) ||
                          ObterValorXPath(conteudo, xpath, valor) ||
                          ObterValorXPath(requisicao, xpath, valor);
        if (partes.isEmpty())
            achou = aqui;
        partes << (aqui ? valor : QString());
    }
    // The first expression decides whether there is an identifier at all. Number 12, no series and
    // type 1 give "12--1"; without the number the result is empty, even if the type was found.
    return achou ? partes.join(QLatin1Char('-')) : QString();
}

QString TznItemSoapDescrito::TratarRetorno(TznCustomNFSe& componente, const QString& resposta)
{
    return descricao_.tratarRetorno ? descricao_.tratarRetorno(componente, *this, resposta) : resposta;
}

// Extraction runs first and the layout's hook refines its result. With no mode set the raw
// response goes to the hook.
QString TznItemSoapDescrito::ExtrairRetorno(TznCustomNFSe& componente, const QString& resposta)
{
    QString r =
        extrairPor(descricao_.extracao.value_or(TznExtracao::Bruta), resposta, descricao_.elementoRetorno);
    if (descricao_.extrairRetorno)
        r = descricao_.extrairRetorno(componente, *this, r);
    return r;
}

namespace {

// The lote inside a request: the request itself when its RPS are elements of it (a provider that
// takes the lote as XML beside escaped values such as a password), else its escaped content.
QString loteDaRequisicao(const QString& requisicao, const QString& elementoMensagem)
{
    // Well-formedness is tested before the XPath search, because text that does not parse is an
    // expected case here and must go on to the steps below.
    if (XmlBemFormado(requisicao)) {
        TznXPath doc(requisicao);
        if (!doc.Selecionar(QStringLiteral("//*[local-name()=\"LoteRps\"]")).empty())
            return requisicao;
    }
    // A wrapper whose prefix is declared only by the envelope (DBSeller's "hom:" and "prod:")
    // leaves the request text unparsable as it stands: the lote element inside it still is.
    static const QRegularExpression envioDoLote(
        QStringLiteral("<(?:[\\w.-]+:)?EnviarLoteRpsEnvio[\\s>].*</(?:[\\w.-]+:)?EnviarLoteRpsEnvio>"),
        QRegularExpression::DotMatchesEverythingOption);
    // The pattern is greedy and its dot crosses line breaks, so the match runs from the opening
    // tag to the last closing tag, both included. The piece is accepted if it parses by itself.
    const QRegularExpressionMatch lote = envioDoLote.match(requisicao);
    if (lote.hasMatch() && XmlBemFormado(lote.captured(0)))
        return lote.captured(0);
    // The lote, or a synchronous request's single RPS, escaped in the message element beside an
    // escaped header (Belo Horizonte's "nfseDadosMsg"): the first escaped content would be the header.
    const QString mensagem = MensagemDaRequisicao(requisicao, elementoMensagem);
    if ((mensagem.contains(QStringLiteral("LoteRps")) ||
         mensagem.contains(QStringLiteral("IdentificacaoRps"))) &&
        XmlBemFormado(mensagem))
        return mensagem;
    return ExtrairConteudoEscapado(requisicao);
}

} // namespace

// Sends through the base class and then classifies the answer: protocol, provider messages,
// accepted or not. For a lote the provider took, it also writes the files that lead a later
// printout back to the RPS.
void TznItemSoapDescrito::Enviar(TznCustomNFSe& componente, const QString& requisicao)
{
    // Cleared before sending, so that a send that throws does not leave the previous answer's
    // classification behind.
    classificacao_ = TznClassificacaoRetorno();
    TznSOAPItem::Enviar(componente, requisicao);
    // Without a protocol or a message expression there is nothing to classify, and the pointer
    // files are not written either.
    if (descricao_.xpathProtocolo.isEmpty() && descricao_.xpathMensagens.isEmpty())
        return;
    // Works on a copy, so the stored response keeps the carriage return references that the
    // provider sent.
    const QString semCr = QString(GetResponse()).remove(QStringLiteral("&#xD;"));
    const QString conteudo = descricao_.conteudoRetorno ? descricao_.conteudoRetorno(componente, *this, semCr)
                                                        : ExtrairConteudoEscapado(semCr);
    QString notaEmitida;
    try {
        TznXPath doc(conteudo);
        if (!descricao_.xpathProtocolo.isEmpty()) {
            const auto p = doc.Selecionar(descricao_.xpathProtocolo);
            if (!p.empty())
                classificacao_.Protocolo = ValorDoNo(p.front()).trimmed();
        }
        if (!descricao_.xpathMensagens.isEmpty())
            classificacao_.Mensagens << MensagensDoProvedor(doc.Selecionar(descricao_.xpathMensagens));
    } catch (const std::exception&) {
        // An unreadable answer becomes a message, which also makes the send count as not accepted,
        // instead of an exception after the request has already gone out.
        classificacao_.Mensagens << QStringLiteral("Retorno do servidor não é um XML válido");
    }
    // The NFS-e may come escaped or inside a CDATA section of the operation's result.
    if (!descricao_.xpathNotaEmitida.isEmpty())
        for (const QString& candidato : {conteudo, ExtrairConteudoEscapado(RemoverCDATA(GetResponse()))}) {
            // Each candidate has its own try block: one that does not parse must not prevent the
            // next from being examined. The search stops at the first value that is not blank.
            QString valor;
            try {
                if (ObterValorXPath(candidato, descricao_.xpathNotaEmitida, valor) &&
                    !valor.trimmed().isEmpty()) {
                    notaEmitida = valor.trimmed();
                    break;
                }
            } catch (const std::exception&) {
            }
        }
    const QString& p = classificacao_.Protocolo;
    // Accepted needs all three: a protocol, one other than "0", and no provider message. Protocol
    // 123 beside an error message is not accepted.
    classificacao_.Aceito = !p.isEmpty() && p != QStringLiteral("0") && classificacao_.Mensagens.isEmpty();
    // A synchronous issue answers with the NFS-e itself instead of a protocol: its RPS are as
    // much the provider's, and their printout needs the way back to them just the same.
    if ((classificacao_.Aceito || !notaEmitida.isEmpty()) && descricao_.ponteirosImpressao.value_or(false)) {
        // The lote is the provider's now: a pointer file that cannot be written costs only the
        // printout's way back to the RPS, so it is logged (the exception log) and kept as a
        // warning, never turned into a failed send.
        try {
            QStringList chaves;
            ListarRpsDoLote(loteDaRequisicao(requisicao, descricao_.elementoMensagem), chaves);
            GerarXmlImpressao(GetArquivoEnvio(), chaves);
        } catch (const EznException& e) {
            classificacao_.Aviso = e.Mensagem();
        } catch (const std::exception& e) {
            classificacao_.Aviso = MensagemDe(e);
        }
    }
}

// Used for the pointer files; a layout whose RPS carry no series has it left out of the keys, so
// its absence is not reported as an error.
void TznItemSoapDescrito::ListarRpsDoLote(const QString& xml, QStringList& lista)
{
    lista = ChavesRpsDoLote(xml, !descricao_.rpsSemSerie.value_or(false));
}

// ---- lote signing --------------------------------------------------------------------------

void TznItemAssinarLoteDescrito::RegisterParams()
{
    // The layout's parameters are declared last, as DeclararParametros skips names that exist
    // already. A layout may thus list NumeroLote without registering it twice.
    TznXMLItem::RegisterParams();
    Parametros().RegisterParam(QStringLiteral("NumeroLote"));
    DeclararParametros(Parametros());
}

// Signs the RPS list, places it in the lote template, signs the lote and prepares it for sending.
// The city's options decide on the lote's signature, its id and the escaping.
void TznItemAssinarLoteDescrito::Execute(TznCustomNFSe& componente)
{
    const QString numeroLote = Parametros().ReadParamValue(QStringLiteral("NumeroLote"), false);
    // Accents are treated before anything is signed, since a later change of text would invalidate
    // the signatures.
    QString xml =
        TratarAcentos(Parametros().ReadParamValue(QStringLiteral("XML"), false), componente.RemoverAcentos);
    xml = componente.CorrigirXml(xml);
    // The signed RPS stay trees when they can, and the lote's tree is made of them.
    std::vector<XmlDocPtr> arvores;
    const QString listaRps = componente.PrepararListaRps(xml, &arvores);
    const TConfiguracoesWebService& w = componente.ConfiguracoesWebService;
    const QString modelo = descricao_.templateLote.isEmpty() ? QStringLiteral("EnviarLoteRpsEnvio.xml")
                                                             : descricao_.templateLote;
    // The id "Ass_Lote_" plus the lote's number appears here and again in both signing calls
    // below. The two must stay the same, as it is how the call names the signature block this
    // template puts into the lote.
    QString assinatura;
    if (w.GerarAssinaturaXml)
        assinatura = componente.FormatarTemplate(QStringLiteral("signature_info.xml"),
                                                 {QStringLiteral("Ass_Lote_") + EscaparTextoXml(numeroLote),
                                                  w.UsarIdLoteRps ? QStringLiteral("#L1") : QString()});
    QStringList argumentos;
    if (w.UsarIdLoteRps)
        argumentos << EscaparTextoXml(w.IdTag);
    argumentos << EscaparTextoXml(numeroLote) << EscaparTextoXml(componente.CNPJ)
               << EscaparTextoXml(componente.InscricaoMunicipal)
               << QString::number(componente.QuantidadeRPS()) << listaRps << assinatura;
    // Counted from the end because the id argument at the front is optional: with it there are 7
    // arguments and the list is at 5, without it 6 and the list is at 4. The list must stay the
    // last but one.
    const qsizetype posicaoLista = argumentos.size() - 2;
    QString lote;
    if (!arvores.empty() && w.GerarAssinaturaXml)
        lote = componente.AssinarLoteDasArvores(modelo, argumentos, posicaoLista, arvores,
                                                QStringLiteral("Ass_Lote_") + numeroLote);
    // Null means the lote was not made from trees: there were none, the lote is not to be signed,
    // or the tree method gave no result. It is then built as text.
    if (lote.isNull()) {
        // When the RPS were kept as trees, the list argument has to be written out from them
        // before the text template is filled.
        if (!arvores.empty())
            argumentos[posicaoLista] = TznCustomNFSe::ListaDasArvores(arvores);
        lote = componente.FormatarTemplate(modelo, argumentos);
        if (w.GerarAssinaturaXml)
            lote = componente.AssinarXml(lote, QStringLiteral("Ass_Lote_") + numeroLote);
    }
    // Validated before the escaping, because escaped text is no longer the XML that the schema
    // describes. The hook and the wrapper follow, so with escaping on the hook receives the
    // escaped text.
    lote = componente.ValidarEnvio(lote);
    if (w.EscaparXml)
        lote = TznCustomNFSe::CodificarXml(lote);
    if (descricao_.prepararEnvio)
        lote = descricao_.prepararEnvio(componente, *this, lote);
    const QString envoltorio = EnvoltorioDoAmbiente(componente, descricao_);
    SetResponse(envoltorio.isEmpty() ? lote : componente.FormatarTemplate(envoltorio, {lote}));
}

// ---- RPS look-ups --------------------------------------------------------------------------

namespace {

// Depth first: a child's whole subtree is searched before its next sibling, so the match that
// comes first in the document is returned. A null node gives null, which lets callers chain
// look-ups.
xmlNode* primeiroDescendente(xmlNode* no, const char* nome)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (NomeLocal(f) == QLatin1String(nome))
            return f;
        if (xmlNode* r = primeiroDescendente(f, nome))
            return r;
    }
    return nullptr;
}

// Looks at direct children and trims the value. A missing element and an empty one both give an
// empty text; a caller that must tell them apart has to test for the element itself.
QString valorFilho(xmlNode* no, const char* nome)
{
    for (xmlNode* f = no ? no->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String(nome))
            return ValorDoNo(f).trimmed();
    return {};
}

// The CNPJ is preferred and the CPF is used when no "Cnpj" element exists under the provider.
// Without either the result is empty.
QString cnpjDoPrestador(xmlNode* rps)
{
    xmlNode* prestador = primeiroDescendente(rps, "Prestador");
    if (!prestador)
        return {};
    xmlNode* cnpj = primeiroDescendente(prestador, "Cnpj");
    if (!cnpj)
        cnpj = primeiroDescendente(prestador, "Cpf");
    return cnpj ? ValorDoNo(cnpj).trimmed() : QString();
}

// The RPS of a 2.x lote holds its declaration, which holds an "Rps" of its own: that one is part
// of the RPS, not another.
bool dentroDeOutroRps(xmlNode* rps)
{
    // The climb ends at the document node, which is the parent of the root but not an element.
    for (xmlNode* p = rps->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent)
        if (NomeLocal(p) == QLatin1String("Rps"))
            return true;
    return false;
}

} // namespace

// Takes the content of the message element by plain text search, so it also works on a request
// that does not parse. The opening tag must match exactly, with no attributes or prefix other than
// those in the given name.
QString MensagemDaRequisicao(const QString& requisicao, const QString& elemento)
{
    const QString nome = elemento.isEmpty() ? QStringLiteral("nfseDadosMsg") : elemento;
    const QString inicio = QLatin1Char('<') + nome + QLatin1Char('>');
    const qsizetype abre = requisicao.indexOf(inicio);
    const qsizetype fecha = requisicao.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'));
    if (abre < 0 || fecha <= abre)
        return {};
    // For "arg1" the opening tag has 6 characters: opened at 10 and closed at 30, the content
    // starts at 16 and is 30 - 10 - 6 = 14 long.
    return ExtrairConteudoEscapado(requisicao.mid(abre + inicio.size(), fecha - abre - inicio.size()));
}

// Finds the RPS that match an identification. Values are compared as text, so "007" does not match
// "7". The nodes belong to the document and must not be used after it is destroyed.
std::vector<xmlNode*> ProcurarRps(TznXPath& documento, const QString& cnpj, const QString& numero,
                                  const QString& serie, const QString& tipo, bool compararSerie)
{
    std::vector<xmlNode*> r;
    for (xmlNode* rps : documento.Selecionar(QStringLiteral("//*[local-name()=\"Rps\"]"))) {
        xmlNode* ident = primeiroDescendente(rps, "IdentificacaoRps");
        if (!ident)
            continue;
        if (valorFilho(ident, "Numero") != numero || (compararSerie && valorFilho(ident, "Serie") != serie) ||
            valorFilho(ident, "Tipo") != tipo)
            continue;
        // An empty cnpj means any provider; otherwise an RPS without a provider document is
        // rejected as well.
        if (!cnpj.isEmpty() && cnpjDoPrestador(rps) != cnpj)
            continue;
        r.push_back(rps);
    }
    return r;
}

// Makes one key per RPS: the provider's document, number, series and type joined by "_", as in
// CNPJ_15_A_1, or CNPJ_15_1 without the series. One incomplete RPS fails the whole list, which
// Enviar records as a warning.
QStringList ChavesRpsDoLote(const QString& xml, bool comSerie)
{
    QStringList r;
    TznXPath doc(xml);
    for (xmlNode* rps : doc.Selecionar(QStringLiteral("//*[local-name()=\"Rps\"]"))) {
        if (dentroDeOutroRps(rps))
            continue;
        const QString cnpj = cnpjDoPrestador(rps);
        if (cnpj.isEmpty())
            Lancar<EznNFSeException>(QStringLiteral("Erro ao processar o retorno do envio: não foi possível "
                                                    "encontrar o CNPJ do Prestador no XML de envio"));
        xmlNode* ident = primeiroDescendente(rps, "IdentificacaoRps");
        QStringList partes{cnpj};
        for (const char* nome : {"Numero", "Serie", "Tipo"}) {
            if (!comSerie && qstrcmp(nome, "Serie") == 0)
                continue;
            // Existence is checked apart from the value: an empty Serie element is accepted and
            // leaves an empty place, as in CNPJ_15__1, while a missing one is an error. An RPS
            // without its identification fails at the number.
            bool existe = false;
            for (xmlNode* f = ident ? ident->children : nullptr; f; f = f->next)
                existe |= f->type == XML_ELEMENT_NODE && NomeLocal(f) == QLatin1String(nome);
            if (!existe)
                Lancar<EznNFSeException>(
                    QStringLiteral(
                        "Erro ao gerar arquivos-ponteiros: não foi possível encontrar valor chave \"%1\"")
                        .arg(QLatin1String(nome)));
            partes << valorFilho(ident, nome);
        }
        r << partes.join(QLatin1Char('_'));
    }
    return r;
}
