#pragma once

#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/soap_item.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// A provider layout is a description: a table of its operations by alias, walked by the generic
// items of the engine, plus hooks for the rules that are its own. A member names its base and
// lists only what differs: an entry whose alias the base has keeps every field it leaves unset
// (a null text, an unset optional, a negative number, an empty hook) from the base's entry.

// The kind of generic item that runs an operation.
enum class TznTipoItem {
    Herdar,           // a member's entry: the base's kind
    Soap,             // a request from a template, sent through the SOAP pipeline
    GerarXmlPorTx2,   // TX2 to the layout's XML through its mapping file
    AssinarLote,      // a ListaRps to the signed lote, wrapped for sending
    AssinarDocumento, // the caller's whole document signed through the signer
    Corrigir,         // the correction every request passes through
    Resposta,         // answers a parameter, a setting or a constant
    Recusado,         // an operation the provider does not offer
    Proprio,          // an item class of the layout's own (see `fabrica`)
    // The provider-independent road ("_ViaProxy" aliases): each drives the regular items of the
    // same collection by alias and answers in a form the caller reads without knowing the layout.
    ProxyTx2,            // TX2 to XML (mapping section "ENVIAR"), RPS delimiter on request
    ProxyAssinar,        // signs every element named in `elementosAssinados`
    ProxyEnviar,         // the lote to `alvo`: the protocol, or "-1;" and the reply log
    ProxyEnviarSincrono, // the document to `alvo`: the reply, or "-1;" and the reply log
    ProxyConsultarLote,  // the lote query by protocol, unescaped, with a header on request
    ProxyRepassar,       // parameters handed to `alvo` as `repasse` says; its reply answered
    ProxyCancelar        // the cancellation of a key "Numero_Codigo", with a header on request
};

// How a proxy send checks the document before it goes: the component's "Enviar" schema check,
// or the schema the layout's mapping names (section "ENVIAR").
// or the schema the layout's mapping names (section "ENVIAR"); or none: the caller's document goes
// to the target as it is (no check, no escaping, no wrapper), its Extras with it; or the layout's
// own check in its `prepararEnvio` hook, then escaped and wrapped as usual.
enum class TznValidacaoProxy { Envio, Mapping, Nenhuma, DoLayout };

// Where a template argument takes its value:
//   "Nome"            the parameter's value;  "Nome!" a required parameter;  "Nome=0" with a default
//   "@CNPJ" ...       a component value: @CNPJ, @CNPJFortaleza, @InscricaoMunicipal, @Cidade,
//                     @CodigoIBGE, @IdTag, @QuantidadeRPS, @LineBreak, @Amanha, @Hoje, @TresAnosAtras,
//                     @OnzeMesesAtras
//                     (dates "yyyy-MM-dd"), @DocumentoCNPJ (the CNPJ
//                     in the "Cnpj.xml" or "Cpf.xml" block; a fragment)
//   "'texto"          a constant; "{Nome}" or "{@CNPJ}" inside it are replaced by those values
//   "#Bloco"          a block of the operation, built from its own template (a fragment)
//   "Extras:Nome"     a value of the "Extras" list, trimmed ("Extras:Nome!" required: when blank the
//                     operation fails with its `mensagemExtras` before anything is built;
//                     "Extras:Nome=@CodigoIBGE" with a default; a parameter's default may be one)
//   "&Nome"           the CPF-or-CNPJ block ("Cnpj.xml" or "Cpf.xml") of a parameter's value, which
//                     may have a default ("&Nome=@CNPJ"; a fragment); "&Nome>Prefixo" takes
//                     "PrefixoCnpj.xml" or "PrefixoCpf.xml"
//   "$assinatura"     the signature template filled with the operation's idAssinatura and
//                     referenciaAssinatura (themselves sources, e.g. "'Ass_{NumeroNFSe}")
// A leading "?Flag:" (or "?!Flag:") keeps the argument only while the city setting is on (off):
// GerarAssinaturaXml, GerarAssinaturaRps, IdRpsAutomatico, UsarIdLoteRps, UsarIdCancelamento,
// EscaparXml, Producao.
// Text values are XML-escaped when filled in; fragments go in as they are.
struct TznArgumento
{
    QString origem;
    bool fragmento = false;
};
inline TznArgumento Txt(const QString& origem)
{
    return {origem, false};
}
inline TznArgumento Frag(const QString& origem)
{
    return {origem, true};
}

// An optional part of a request, built only when every parameter of `exige` (or component value,
// "@CNPJ") has a value.
struct TznBloco
{
    QString nome;
    QString template_;
    std::vector<TznArgumento> argumentos;
    QStringList exige;
    // Texts removed from the built block (any letter case), e.g. an empty element.
    QStringList remover;
    // The block stays out when each of these parameters holds a value and none of the block's own
    // arguments was given (its defaults alone would fill it): a period the schema takes in place
    // of another one the caller asked for.
    QStringList cedeA = {};
};

// How the reply becomes the item's Response.
enum class TznExtracao {
    Bruta,         // as the server answered
    CorpoSoap,     // the first element inside the SOAP Body
    Escapada,      // the CDATA content or the escaped XML, unescaped
    CorpoEscapada, // the Body's first element, then its escaped content
    Elemento       // the XML of the element named by `elementoRetorno`
};

// The classes an operation the provider refuses can raise.
// How a refused operation fails: NaoSuportada is the "not supported" of a collection
// (EznNFSeCollectionException), OperacaoIndisponivel the engine's own (both with "Essa operação não
// é suportada para esta cidade." unless the entry words it).
enum class TznRecusa {
    Indisponivel,
    OperacaoIndisponivel,
    NaoSuportada,
    SincronoInexistente,
    AssincronoInexistente
};

class TznItemDescrito;
using TznGancho =
    std::function<QString(TznCustomNFSe& componente, TznItemDescrito& item, const QString& xml)>;

struct TznDescricaoOperacao
{
    QString apelido;
    TznTipoItem tipo = TznTipoItem::Herdar;
    // Declared parameters in order ("Nome" or "Nome=padrão"); a leading "*" marks a credential,
    // whose value never reaches a log or an error text ("*Extras:Login" marks a value of the
    // Extras list without declaring anything).
    std::optional<QStringList> parametros;
    // The message of the failure raised when a required Extras value (or a part of the proxy
    // cancellation's key, "Chave:N") is missing; raised as the collection's failure
    // (EznNFSeCollectionException) when `extrasFaltandoNaColecao`, else as the proxy's.
    QString mensagemExtras;
    std::optional<bool> extrasFaltandoNaColecao;

    // Request building (Soap): the template and its arguments, optional blocks, and the wrapper
    // the built request goes into (the production wrapper when it differs).
    QString template_;
    std::optional<std::vector<TznArgumento>> argumentos;
    std::optional<std::vector<TznBloco>> blocos;
    QString envoltorio, envoltorioProducao;
    // On the proxy road the wrapper takes the operation's arguments before the document, not after
    // it (a header the provider wants first).
    std::optional<bool> argumentosAntesDoDocumento;
    // The request signed after filling (its one signature template, "$assinatura").
    std::optional<bool> assinar;
    QString idAssinatura, referenciaAssinatura;
    // Checked against the layout's schema of this command before sending (when the settings ask):
    // the caller's document ("XML") where the operation takes one, else the request.
    QString comandoEsquema;

    // Sending.
    int tipoServico = -1; // 0 to 5 the ABRASF services, 6 any other (nomeServico, acaoSoap)
    QString nomeServico, acaoSoap;
    std::optional<TznVersaoSoap> versaoSoap;
    QString envelope; // the envelope template ("envelope_soap.xml" / "envelope_soap12.xml")
    QString prefixoLog;
    QString xpathIdentificador; // the value that names the log files ("A + B": "a-b")
    QString elementoMensagem;   // the element holding the request proper, read first ("nfseDadosMsg")
    // That element must hold readable XML: a request without it, or with text the XML loader
    // refuses there, ends with the loader's error before anything is logged or sent.
    std::optional<bool> mensagemExigida;

    // The reply.
    std::optional<TznExtracao> extracao;
    QString elementoRetorno;
    QString xpathProtocolo; // a protocol in the reply means the request was taken
    QString xpathMensagens; // each matching element is one message (Codigo, Mensagem, Correcao)
    std::optional<bool> ponteirosImpressao; // after a lote is taken: one pointer file per RPS
    std::optional<bool> rpsSemSerie;        // the pointer files name an RPS by CNPJ, number and type
    // An NFS-e number in the reply (a synchronous issue): pointer files as after a taken lote.
    QString xpathNotaEmitida;

    // GerarXmlPorTx2: the mapping section; AssinarLote: the lote template.
    QString secaoMapping;
    QString templateLote;
    // AssinarDocumento: the signer's numbered options (see TznSignerX).
    int tagRps = -1, tagLote = -1, tipoAssinatura = -1, modoAssinatura = -1;
    // The RPS elements that get an identifier, and the expression listing the identifiers signed.
    QString xpathNoAssinatura, xpathIdRps;
    // The identifier attribute the signer looks for, whatever the city's IdTag says; whether it
    // removes accents whatever the component's setting.
    QString atributoIdAssinatura;
    std::optional<bool> removerAcentosAssinatura;
    // The automatic RPS identifiers leave an RPS that already has one as it is.
    std::optional<bool> manterIdsRps;
    // The roots of the requests whose RPS get automatic identifiers (none: every RPS request).
    std::optional<QStringList> raizesIdRps;

    // Parameter values the provider reads otherwise: "Nome:de>para" gives "para" where the
    // parameter's trimmed value is "de" (a code the provider does not take).
    std::optional<QStringList> substituicoes;

    // Resposta: the argument answered; Recusado: the class and message.
    std::optional<TznRecusa> recusa;
    QString mensagem;

    // The proxy road: the regular item driven, the parameters handed to it ("Origem>Destino",
    // "Extras:Nome>Destino" for a value of the Extras list; a trailing "!" on the origin makes it
    // required), the XPaths that read its reply, and the elements the proxy signer signs
    // ("Flag:Elemento", the element signed while the city setting is on).
    QString alvo;
    std::optional<QStringList> repasse;
    std::optional<TznValidacaoProxy> validacaoProxy;
    QString xpathRetorno, xpathErro, xpathNumeroNfse, xpathNotaCancelada, xpathSituacao;
    QString xpathSucesso, xpathFalha, xpathMensagemFalha, xpathRps;
    // The RPS delimiter of a TX2 conversion by the list's own text: before the first RPS of
    // "<ListaRps>", between two RPS and before "</ListaRps>" (a 2.x RPS holds an "Rps" of its own,
    // which the delimiter must not split); taken from the first of `extrasDelimitador` (the
    // Extras names, "Delimitador" when unset) that has a value.
    std::optional<bool> delimitarListaRps;
    std::optional<QStringList> extrasDelimitador;
    std::optional<QStringList> elementosAssinados;
    // A lote query's state as the provider writes it: the first `xpathSituacao` of the reply
    // (empty when absent) instead of the codes "4", "3" and "1".
    std::optional<bool> situacaoDaResposta;
    // A lote reply that holds neither invoices nor codes: the state is asked of the provider's
    // situation query ("ConsultarSituacaoLoteRPS", the same protocol), read at `xpathSituacao`.
    std::optional<bool> situacaoPelaConsulta;
    // Error codes of a lote query that mean the lote is still being processed (state "2").
    std::optional<QStringList> errosEmProcessamento;
    // Texts of a lote query's reply that give its state when it holds neither invoices nor error
    // codes: "S:texto" state S when the reply holds the text (any letter case) or, for a text
    // starting with "//", when that XPath finds a node; "S!:texto" only when the reply is a SOAP
    // fault; "S*:texto" in a reply and in a SOAP fault alike (the fault is then read as the
    // reply); "S?:texto" gives the state without a verdict (TipoRetorno "undefined"); an empty
    // text always holds; the first that holds wins.
    std::optional<QStringList> textosSituacaoLote;
    // Without the "Cabecalho" header the lote query answers the provider's reply exactly as it
    // came (its SOAP envelope included).
    std::optional<bool> loteComoVeio;
    // The proxy cancellation fills the target's parameters but does not hand it its Extras: the
    // target reads the Extras it was given itself (none until a caller sets them).
    std::optional<bool> cancelamentoSemExtras;
    // A proxy send with an empty wrapper still escapes the caller's document when the city asks
    // ("EscapeXml"): the provider takes it as text, only without the ABRASF wrapper around it.
    std::optional<bool> escaparSemEnvoltorio;
    // With the header, the lote query's unescaped reply keeps its ampersands as they are: its
    // entities ("&#xD;", "&lt;") are not escaped a second time.
    std::optional<bool> loteSemEscaparEComercial;
    // A synchronous send's reply is taken only when this finds a node in it (the provider's reply
    // element): any other reply, a page or an empty body, is a failed send.
    QString xpathRetornoExigido;
    // A parameter of the target set to "true" while a synchronous send runs ("EnvioSincrono").
    QString parametroSincrono;
    // The mapping file a TX2 conversion uses for a synchronous send ("EnvioSincrono=true" in its
    // Extras); for that conversion only.
    QString mappingSincrono;

    // Hooks: before the wrapper (a document before the signer signs it; on the proxy road: the
    // caller's document before it is checked,
    // the key before a cancellation, nothing before a query: a layout's refusal), on the raw reply
    // (before it is logged; on the proxy road: a lote query's or a cancellation's reply before it
    // is read), on the reply into Response (on the proxy road: a synchronous send's or a lote
    // query's reply once unescaped), and the correction of every request.
    TznGancho prepararEnvio, tratarRetorno, extrairRetorno, corrigir;
    // The reply's content as a send reads it for its protocol, its messages and the NFS-e of a
    // synchronous issue (unset: its escaped content, unescaped); a provider whose content comes
    // back no XML until repaired repairs it here, the reply itself left as it came.
    TznGancho conteudoRetorno;
    // A TX2 conversion: the TX2 completed before it is converted (values the layout's schema
    // requires that the screen's TX2 does not write).
    TznGancho prepararTx2;
    // An item class of the layout's own.
    std::function<std::unique_ptr<TznCollectionItem>()> fabrica;
};

// How the screen reads a provider's replies (the send's protocol, the invoices of a query or of a
// synchronous send, the provider's messages): XPaths over local names; a member without readers
// of its own reads as its base does.
struct TznLeitorRetorno
{
    QString protocolo = QStringLiteral("//*[local-name()=\"Protocolo\"]");
    QString mensagem = QStringLiteral("//*[local-name()=\"MensagemRetorno\"]");
    // Situation of a lote still being processed (1 not received, 2 not processed yet).
    QString situacao = QStringLiteral("//*[local-name()=\"Situacao\"]");
    // A lote still being processed told by an error code of the provider's own (Betha's "E92",
    // GINFES's "A02"): the codes and where the reply's first code is (the lote query's).
    QStringList codigosEmProcessamento;
    QString xpathCodigo;
    QString nota = QStringLiteral("//*[local-name()=\"CompNfse\"]");
    // Inside a note (relative XPaths).
    QString numero = QStringLiteral(".//*[local-name()=\"InfNfse\"]/*[local-name()=\"Numero\"]");
    QString dataEmissao = QStringLiteral(".//*[local-name()=\"InfNfse\"]/*[local-name()=\"DataEmissao\"]");
    QString codigoVerificacao =
        QStringLiteral(".//*[local-name()=\"InfNfse\"]/*[local-name()=\"CodigoVerificacao\"]");
    QString cnpj = QStringLiteral(".//*[local-name()=\"PrestadorServico\" or local-name()=\"Prestador\"]"
                                  "//*[local-name()=\"Cnpj\" or local-name()=\"Cpf\"]");
    QString inscricaoMunicipal =
        QStringLiteral(".//*[local-name()=\"PrestadorServico\" or "
                       "local-name()=\"Prestador\"]//*[local-name()=\"InscricaoMunicipal\"]");
    QString serieRps = QStringLiteral(".//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Serie\"]");
    QString numeroRps = QStringLiteral(".//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Numero\"]");
    QString tipoRps = QStringLiteral(".//*[local-name()=\"IdentificacaoRps\"]/*[local-name()=\"Tipo\"]");
    // What marks a cancelled note, with or without the date.
    QString cancelamento = QStringLiteral(".//*[local-name()=\"NfseCancelamento\"]");
    // The cancellation's date: "DataHoraCancelamento" of the 1.0 documents, the confirmation's
    // "DataHora" of the 2.x ones.
    QString dataCancelamento =
        QStringLiteral(".//*[local-name()=\"DataHoraCancelamento\"]|.//*[local-name()=\"NfseCancelamento\"]"
                       "/*[local-name()=\"Confirmacao\"]/*[local-name()=\"DataHora\"]");
    QString codigoCancelamento = QStringLiteral(".//*[local-name()=\"CodigoCancelamento\"]");
};

// Where the printout finds its fields in a layout whose documents are no ABRASF ones: the element
// of each invoice and of each RPS, and the XPath of a printout field by its name (relative to the
// record, local names); a field the layout does not name is read as in the ABRASF documents.
struct TznImpressaoLayout
{
    QString registroNFSe, registroRps;
    std::vector<std::pair<QString, QString>> campos;
};

struct TznDescricaoLayout
{
    QString nome;
    QString base;
    std::vector<TznDescricaoOperacao> operacoes;
    std::optional<TznLeitorRetorno> leitor;
    std::optional<TznImpressaoLayout> impressao;
    // The aliases the layout offers when its base offers more: those of the base it does not name
    // are left out, and asking for one fails as for any alias the collection does not have.
    std::optional<QStringList> apelidos;
};

// The readers of a layout (its own, its base's, or the ABRASF readers).
TznLeitorRetorno LeitorDoLayout(const QString& nome);
// The print paths of a layout (its own or its base's); empty for the ABRASF documents.
TznImpressaoLayout ImpressaoDoLayout(const QString& nome);
// The path of a print field: the first element below the record of one of these local names.
QString XPathCampoImpressao(std::initializer_list<const char*> nomes);

// Registers a layout under its name in the collection factory; its base must be registered
// first. Fails like RegisterCollection on a repeated name.
void RegistrarLayoutNFSe(const TznDescricaoLayout& layout);
// The layouts the program carries (providers/layouts_do_sistema.cpp), registered once per process
// before the first collection is looked up.
std::vector<TznDescricaoLayout (*)()> LayoutsDoSistema();
void GarantirLayoutsNFSe();
void RemoverLayoutNFSe(const QString& nome);
// The effective operations of a layout, its base's merged in.
std::vector<TznDescricaoOperacao> OperacoesDoLayout(const QString& nome);
const TznDescricaoLayout* DescricaoDoLayout(const QString& nome);
// The credentials a layout reads from the caller's Extras list (its operations' "*Extras:Nome"
// parameters: a login, a password, an access key...), each name once, in the order first declared.
QStringList CredenciaisDoLayout(const QString& nome);
// A member's entry merged onto its base's.
TznDescricaoOperacao MesclarOperacao(const TznDescricaoOperacao& base, const TznDescricaoOperacao& membro);

// The wrapper of an operation for the component's environment (the production one when it
// differs and the component is in production).
QString EnvoltorioDoAmbiente(const TznCustomNFSe& componente, const TznDescricaoOperacao& operacao);

// A city setting by the name the descriptions use (GerarAssinaturaXml, EscaparXml, Producao...).
bool OpcaoDaCidadeNFSe(const TznCustomNFSe& componente, const QString& opcao);
// A TX2 file named by a path relative to the program folder, as that folder's file (the process's
// current folder is never changed for it); a TX2 text, an absolute path or a relative one that the
// program folder does not hold, as given.
QString Tx2NaPastaDoPrograma(const QString& tx2);
// A TX2 (file or text; the items resolve a relative path with Tx2NaPastaDoPrograma before their
// layout's own preparation) to XML through the mapping section; the print settings' line delimiter
// in values becomes the layout's line-break text ("RetornaStringQuebraDeLinha").
QString GerarXmlDoTx2(TznCustomNFSe& componente, const QString& tx2, const QString& secao);
// A reply or request as the body of a header document: the layout's line-break text turned back
// into the print settings' delimiter, and without its XML declaration, which in the middle of
// the header would leave it no XML at all.
QString CorpoDoCabecalhoNFSe(TznCustomNFSe& componente, const QString& texto);
// The print register of the ABRASF layouts ("GerarRegisterXml", registro_impressao.cpp): the
// component's print mode 2 lists the RPS, 3 pairs each invoice with the RPS it came from.
// `completarNotas`, when given, rewrites a reply's text before its invoices are looked for (a
// provider that answers with invoices outside the "CompNfse" the register reads).
std::unique_ptr<TznCollectionItem>
CriarItemRegistroImpressao(std::function<QString(const QString&)> completarNotas = {});
// What a provider's register does otherwise.
struct TznOpcoesRegistroImpressao
{
    std::function<QString(const QString&)> completarNotas;
    // Given the text to print: the invoices of a reply ("CompNfse" when empty; each one's XML
    // goes inside "<Nfse>"), and the RPS of a request (those with "InfRps" when empty).
    std::function<QString(const QString&)> xpathNotas;
    std::function<QString(const QString&)> xpathRps;
    // The records that go with an invoice inside its "<Nfse>" (its cancellation, its substitution).
    std::function<std::vector<xmlNode*>(TznXPath&, xmlNode*)> acompanhantes;
    // An invoice's XML as it goes in, and the whole register of invoices (print mode 3).
    std::function<QString(const QString&)> tratarNota;
    std::function<QString(const QString&)> tratarRegistro;
    // The RPS is named by CNPJ (14 digits), number and type: the pointer file and the log look-up.
    bool rpsSemSerie = false;
    // The request log as the RPS is looked for in it (a provider whose log holds the lote inside a
    // message element of its own, or beside text that is no XML).
    std::function<QString(const QString&)> tratarLog;
    // The group of the invoice the provider's CNPJ is read from ("Prestador"); empty: its
    // "IdentificacaoPrestador", else its "PrestadorServico".
    QString grupoCnpjPrestador;
};
std::unique_ptr<TznCollectionItem> CriarItemRegistroImpressao(TznOpcoesRegistroImpressao opcoes);
// The item of a "_ViaProxy" operation (itens_proxy.cpp).
std::unique_ptr<TznCollectionItem> CriarItemProxy(const TznDescricaoOperacao& descricao);
// The schema check of a request against the XSD file the layout's mapping names in its section
// "ENVIAR" (only while the component checks schemas before sending).
void ValidarXmlEnvioPeloMapping(TznCustomNFSe& componente, const QString& xml);

// The provider's messages, one per element: "Codigo - Mensagem" (and " - Correcao" when given).
QStringList MensagensDoProvedor(const std::vector<xmlNode*>& mensagens);

// What a reply said, as the description reads it.
struct TznClassificacaoRetorno
{
    bool Aceito = false;
    QString Protocolo;
    QStringList Mensagens; // "Codigo - Mensagem" (and " - Correcao" when given)
    QString Aviso;         // a taken lote whose print pointer files could not be written
};

// The generic items.
class TznItemDescrito
{
public:
    explicit TznItemDescrito(TznDescricaoOperacao d) : descricao_(std::move(d)) {}
    virtual ~TznItemDescrito() = default;
    const TznDescricaoOperacao& Descricao() const { return descricao_; }
    // The value of an argument's source for this item (see TznArgumento).
    QString ValorDe(TznCustomNFSe& componente, const TznParams& parametros, const QString& origem,
                    bool* incluir = nullptr) const;
    QStringList Argumentos(TznCustomNFSe& componente, const TznParams& parametros,
                           const std::vector<TznArgumento>& argumentos) const;
    void DeclararParametros(TznParams& parametros) const;

protected:
    TznDescricaoOperacao descricao_;
};

class TznItemSoapDescrito : public TznSOAPItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override;
    QString NomeClasse() const override { return QStringLiteral("TznItemSoapDescrito"); }
    QString RetornaNomeServico() const override;
    QString RetornaPrefixoArquivo() const override { return descricao_.prefixoLog; }
    QString RetornaSoapActionName() const override { return descricao_.acaoSoap; }
    QString RetornaNomeTemplate() const override { return descricao_.template_; }
    TznVersaoSoap RetornaVersaoSoap() const override;
    int RetornaTipoServico() const override
    {
        return descricao_.tipoServico < 0 ? 6 : descricao_.tipoServico;
    }
    QString MontarXMLEnvio(TznCustomNFSe& componente) override;
    QString PrepararXMLEnvio(TznCustomNFSe& componente, const QString& xml) override;
    QString Envelopar(TznCustomNFSe& componente, const QString& requisicao) override;
    QString ObterIdentificadorEnvio(const QString& requisicao) override;
    QString TratarRetorno(TznCustomNFSe& componente, const QString& resposta) override;
    QString ExtrairRetorno(TznCustomNFSe& componente, const QString& resposta) override;
    void Enviar(TznCustomNFSe& componente, const QString& requisicao) override;
    void ListarRpsDoLote(const QString& xml, QStringList& lista) override;
    const TznClassificacaoRetorno& Classificacao() const { return classificacao_; }

private:
    TznClassificacaoRetorno classificacao_;
};

// The ListaRps of a TX2-made XML to the signed lote (every RPS wrapped in "Rps.xml" and signed
// when the city signs RPS, the lote template filled and signed, checked against the schema,
// escaped when the city asks, and put in the wrapper).
class TznItemAssinarLoteDescrito : public TznXMLItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override;
    void Execute(TznCustomNFSe& componente) override;
    QString NomeClasse() const override { return QStringLiteral("TznItemAssinarLoteDescrito"); }
};

// The request proper inside a request's message element (empty: "nfseDadosMsg"), unescaped;
// empty when the request has no such element.
QString MensagemDaRequisicao(const QString& requisicao, const QString& elemento = {});
// Helpers the RPS look-ups of replies and requests share: the RPS elements whose identification
// (and provider CNPJ, when given) equals the values, compared in code so a value with a quote
// in it is matched, never pasted into an expression.
std::vector<xmlNode*> ProcurarRps(TznXPath& documento, const QString& cnpj, const QString& numero,
                                  const QString& serie, const QString& tipo, bool compararSerie = true);
// The key "CNPJ_Numero_Serie_Tipo" of every RPS of a request (the pointer files' names);
// "CNPJ_Numero_Tipo" for a provider that names its RPS without the series.
QStringList ChavesRpsDoLote(const QString& xml, bool comSerie = true);
