#pragma once

#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/soap_item.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QString>
#include <QStringList>
#include <functional>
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
    Proprio           // an item class of the layout's own (see `fabrica`)
};

// Where a template argument takes its value:
//   "Nome"            the parameter's value;  "Nome!" a required parameter;  "Nome=0" with a default
//   "@CNPJ" ...       a component value: @CNPJ, @CNPJFortaleza, @InscricaoMunicipal, @Cidade,
//                     @CodigoIBGE, @IdTag, @QuantidadeRPS, @LineBreak
//   "'texto"          a constant; "{Nome}" or "{@CNPJ}" inside it are replaced by those values
//   "#Bloco"          a block of the operation, built from its own template (a fragment)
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

// An optional part of a request, built only when every parameter of `exige` has a value.
struct TznBloco
{
    QString nome;
    QString template_;
    std::vector<TznArgumento> argumentos;
    QStringList exige;
    // Texts removed from the built block (any letter case), e.g. an empty element.
    QStringList remover;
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
enum class TznRecusa { Indisponivel, OperacaoIndisponivel, SincronoInexistente, AssincronoInexistente };

class TznItemDescrito;
using TznGancho =
    std::function<QString(TznCustomNFSe& componente, TznItemDescrito& item, const QString& xml)>;

struct TznDescricaoOperacao
{
    QString apelido;
    TznTipoItem tipo = TznTipoItem::Herdar;
    // Declared parameters in order ("Nome" or "Nome=padrão"); a leading "*" marks a credential,
    // whose value never reaches a log or an error text.
    std::optional<QStringList> parametros;

    // Request building (Soap): the template and its arguments, optional blocks, and the wrapper
    // the built request goes into (the production wrapper when it differs).
    QString template_;
    std::optional<std::vector<TznArgumento>> argumentos;
    std::optional<std::vector<TznBloco>> blocos;
    QString envoltorio, envoltorioProducao;
    // The request signed after filling (its one signature template, "$assinatura").
    std::optional<bool> assinar;
    QString idAssinatura, referenciaAssinatura;
    // Checked against the layout's schema of this command before sending (when the settings ask).
    QString comandoEsquema;

    // Sending.
    int tipoServico = -1; // 0 to 5 the ABRASF services, 6 any other (nomeServico, acaoSoap)
    QString nomeServico, acaoSoap;
    std::optional<TznVersaoSoap> versaoSoap;
    QString envelope; // the envelope template ("envelope_soap.xml" / "envelope_soap12.xml")
    QString prefixoLog;
    QString xpathIdentificador; // the value that names the log files

    // The reply.
    std::optional<TznExtracao> extracao;
    QString elementoRetorno;
    QString xpathProtocolo; // a protocol in the reply means the request was taken
    QString xpathMensagens; // each matching element is one message (Codigo, Mensagem, Correcao)
    std::optional<bool> ponteirosImpressao; // after a lote is taken: one pointer file per RPS

    // GerarXmlPorTx2: the mapping section; AssinarLote: the lote template.
    QString secaoMapping;
    QString templateLote;
    // AssinarDocumento: the signer's numbered options (see TznSignerX).
    int tagRps = -1, tagLote = -1, tipoAssinatura = -1, modoAssinatura = -1;
    // The RPS elements that get an identifier, and the expression listing the identifiers signed.
    QString xpathNoAssinatura, xpathIdRps;

    // Resposta: the argument answered; Recusado: the class and message.
    std::optional<TznRecusa> recusa;
    QString mensagem;

    // Hooks: before the wrapper, on the raw reply (before it is logged), on the reply into
    // Response, and the correction of every request.
    TznGancho prepararEnvio, tratarRetorno, extrairRetorno, corrigir;
    // An item class of the layout's own.
    std::function<std::unique_ptr<TznCollectionItem>()> fabrica;
};

struct TznDescricaoLayout
{
    QString nome;
    QString base;
    std::vector<TznDescricaoOperacao> operacoes;
};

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
// A member's entry merged onto its base's.
TznDescricaoOperacao MesclarOperacao(const TznDescricaoOperacao& base, const TznDescricaoOperacao& membro);

// What a reply said, as the description reads it.
struct TznClassificacaoRetorno
{
    bool Aceito = false;
    QString Protocolo;
    QStringList Mensagens; // "Codigo - Mensagem" (and " - Correcao" when given)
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

// Helpers the RPS look-ups of replies and requests share: the RPS elements whose identification
// (and provider CNPJ, when given) equals the values, compared in code so a value with a quote
// in it is matched, never pasted into an expression.
std::vector<xmlNode*> ProcurarRps(TznXPath& documento, const QString& cnpj, const QString& numero,
                                  const QString& serie, const QString& tipo);
// The key "CNPJ_Numero_Serie_Tipo" of every RPS of a request (the pointer files' names).
QStringList ChavesRpsDoLote(const QString& xml);
