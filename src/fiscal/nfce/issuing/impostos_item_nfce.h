#pragma once

#include "core/documents/impostos_movimento.h"
#include "fiscal/dfe/decimal.h"
#include "platform/sql/case_folded_names.h"
#include "platform/sql/connection.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class Dataset;
class Field;

struct DocumentoNFCe;
struct LeiturasPreparoNFCe;
struct OpcoesLojaNFCe;
struct SomasItensNFCe;
namespace nfe {
class TZEDiIBPTax;
struct TDetCollectionItem;
} // namespace nfe

// The taxes of each item of an NFC-e: the approximate-tax share, the plausibility questions of the
// CFOP and rates, and the groups ICMS (CSOSN for Simples Nacional, CST for Regime Normal, with its
// substitution part), ISSQN for a service, IPI, import tax, PIS and COFINS with their ST parts.
// The groups are rows of one table walked in order for every item; PIS and COFINS are one rule
// over two descriptions of their columns. Which fields of a group go into the XML is the NF-e
// writer's description of that group, by CST or CSOSN.

// The item's columns by name, in any case, as read from `vendadet`/`osdet`: a blank text is a value
// not given, which the stored-values rule tells from "0". Over a dataset's current record it reads
// only the columns asked for: an item row has some hundred and fifty columns and the taxes read a
// few dozen, so the places of the names are found once for the whole note and a number is read from
// the server's text once. A text given by hand (a test's item) wins over the record's.
class ColunasItemNFCe
{
public:
    ColunasItemNFCe() = default;
    ColunasItemNFCe(std::initializer_list<std::pair<QString, QString>> textos);
    // Over the current record of `linhas`, whichever record that is when a column is read.
    // `colunasEscolhidas`: `linhas` was read by a list of columns rather than all of them, so a
    // name it lacks is a column left out of the list, not one the table lacks: asking it throws
    // ColunaItemForaDaLeituraNFCe instead of giving an empty value.
    explicit ColunasItemNFCe(const Dataset& linhas, bool colunasEscolhidas = false);

    // The column's text as the record shows it (a float with a comma); empty when absent or null.
    QString texto(const char* nome) const;
    // The column as a number, the point or the comma before the decimals; 0 when absent or blank.
    double valor(const char* nome) const;
    // No value given: absent, null or blank.
    bool vazio(const char* nome) const;
    // The record's field of the column, null when the record has none.
    const Field* campo(const char* nome) const;
    // A text given by hand for the column.
    QString& operator[](const QString& nome);

private:
    const QString* dado(const char* nome) const;

    const Dataset* linhas_ = nullptr;
    bool colunasEscolhidas_ = false;
    // The record's column names, the last of a name repeated the one read: a name asked is found
    // without building a text.
    CaseFoldedNames nomes_;
    QHash<QString, QString> textos_;
};

// A column asked of items read by a list of columns that left it out.
class ColunaItemForaDaLeituraNFCe : public std::runtime_error
{
public:
    explicit ColunaItemForaDaLeituraNFCe(const char* nome);
};

// The item columns the build of a note reads, and only those, for the NFC-e and the NF-e alike:
// the shared build, the tax groups (with the columns of their description tables), the NF-e's
// additions and the document's tax computation. Every item table (`vendadet`, `osdet`) has them
// all. The items are read by these alone: a row holds some hundred and fifty columns and a note
// of a hundred items spent more time in the others than in these. A column read anywhere in the
// build goes in this list; one missing is caught when asked, and the build reads every column.
inline constexpr const char* ColunasItemLidasNFCe[] = {
    // The item and its product.
    "recno", "empresa", "numero", "codigo", "tipo", "codigofornecedor", "descricao", "detalhada", "unidade",
    "lote", "natureza", "xped", "nitemped",
    // Quantities and amounts.
    "qtde", "precovenda", "total", "vldesconto", "vlacrescimo", "valorfrete",
    // ICMS, with its substitution, and the values typed on the item.
    "sittrib", "icms", "reducaobase", "icmssubstituicao", "reducaoicmssubstituicao", "mva", "useraltbasereg",
    "valorbcicms", "valoricms", "valorbcicmsst", "valoricmsst",
    // IPI and import.
    "ipi", "vlipi", "ipicst", "valorimportacao", "despesaaduaneira",
    // ISS and the ISSQN group.
    "iss", "vissqn", "cmunfg", "clistserv", "vdeducao", "voutro", "vdescincond", "vdesccond", "vissret",
    "indiss", "cservico", "cmun", "cpais", "nprocesso", "indincentivo",
    // PIS and COFINS, with their substitution.
    "piscst", "tipodecalculopis", "pisvbc", "pisppis", "pisvpis", "pisvaliqprod", "tipodecalculopisst",
    "pisstvbc", "pisstppis", "pisstvpis", "pisstvaliqprod", "cofcst", "tipodecalculocofins", "cofvbc",
    "cofpcofins", "cofvcofins", "cofvaliqprod", "tipodecalculocofinsst", "cofstvbc", "cofstpcofins",
    "cofstvcofins", "cofstvaliqprod",
    // The NF-e's: how the ST base was determined, the interstate share of a final consumer's ICMS
    // and the IPI of a returned good.
    "modbcst", "vbcufdest", "pfcpufdest", "picmsufdest", "picmsinter", "picmsinterpart", "vfcpufdest",
    "vicmsufdest", "vicmsufremet", "pdevol", "vipidevol"};

// A number as the note's model keeps money and quantities: four decimals, an exact half rounded
// away from zero. And back, the model's value as a number.
dfe::Decimal DecimalQuatroCasasNFCe(double valor);
double ValorQuatroCasasNFCe(const dfe::Decimal& valor);

// The company's CRT text as an NFC-e declares it: "1" Simples Nacional, "2" Simples Nacional over
// its revenue limit, any other text (a blank one too) the normal regime, 3. The note's issuer and
// the check of each item's tax situation read it alike.
int CodigoCrtNFCe(const QString& crt);

// An item's value-added margin as the note declares it (`pMVAST`): the item keeps the margin as
// the fraction its ST base is raised by (0,40), the layout takes the percentage (40.0000).
dfe::Decimal MargemStDaNotaNFCe(double mva);

// The registry's part of an item (`estoque`).
struct ProdutoImpostoNFCe
{
    bool Existe = false;
    QString Ncm, CodigoServico, CodigoCnae;
    bool Servico = false; // `tipoproduto` "Serviço" or "Locação": the approximate-tax kind
};

// What every item's taxes read of the note: the movement, the recipient, the options of the
// company and of the network, the IBPT table loaded for the issuer's state.
struct NotaImpostosNFCe
{
    QString Empresa, Numero, Crt = QStringLiteral("3"), CfopDocumento, PaisDestinatario;
    bool Entrada = false; // tpNF 0
    bool DestinatarioComCpf = false;
    bool AtividadeNaListaIpi = false; // the recipient's activity is in `atividadenfeipibaseicms`
    int CodigoCidadeEmitente = 0;
    double FreteVenda = 0, AcrescimoTotal = 0, ImportacaoTotal = 0, TotalItens = 0;
    // Each item's share (by its recno) of the header's freight and surcharge, which its base takes
    // rather than the whole: the shares of the document's tax computation. Read when the header has
    // either; empty, an item takes the whole.
    QHash<QString, ParteCabecalhoItem> PartesCabecalho;
    double DescontoTotal = 0; // the header's discount, which an item's own discount may not join
    const nfe::TZEDiIBPTax* Ibpt = nullptr;
    bool PerguntarSemIbpt = true; // false at the end of a counter sale, in contingency, in some editions
    // A service is an item with ISS (the NF-e), rather than an item whose product has a service code.
    bool ServicoPeloIss = false;
    // The retained ST of a sale's Regime Normal item is its ST less its own ICMS as computed, before
    // the values typed on the item (the NF-e), rather than after them.
    bool RetidoNaSubstituicao = false;
    // The NF-e's own item rules: its wording (in red) when the CRT does not fit the code family, the
    // values typed on the item taken only above 0 (the ICMS value of an item whose figures the user
    // typed, `useraltbasereg` "S", as it stands, its 0 too), and a CSOSN 202 item carrying the
    // figures the document tax computation left on its row.
    bool RegrasNFe = false;
    bool FormulaPersonalizada = false, BaseComIpi = false, BaseComFrete = false, BaseComAcrescimo = false,
         CalcularRetido = false, SemDestaqueIcms = false, ImportacaoAlternativa = false;
    QString CstPisPadrao, CstCofinsPadrao;
    // The recipient is abroad: a country given and not "BRASIL".
    bool Exterior() const;
    // The movement is a purchase, a consigned purchase or a transfer ("CP", "CC", "DF").
    bool EntradaImportacao() const;
};

// The options of the shop and of the company a build reads, with the issuer's CNAE and municipal
// registration, taken in one statement when the build starts: a setting changed afterwards (from
// another workstation too) reaches the next build.
struct OpcoesMontagemNFCe
{
    bool FormulaPersonalizada = false; // "usarformulapersonalizadaicm"
    bool CodigoFornecedor = false;     // "nfceenviarcodfornecedor"
    bool Seriais = false;              // "nfeexibirseriaisitens"
    bool CfopObrigatorio = false;      // "cfopobrigatorionositens"
    bool BaseComIpi = false, BaseComFrete = false, BaseComAcrescimo = false, CalcularRetido = false,
         SemDestaqueIcms = false, ImportacaoAlternativa = false; // the company's, as NotaImpostosNFCe
    QString Cnae, InscricaoMunicipal;
};
// `empresaLida`: the company's row already read (lower-case names), taken instead of reading it.
// `loja`: the shop's options already read, taken instead of reading them.
OpcoesMontagemNFCe LerOpcoesMontagemNFCe(const QString& empresa,
                                         const QHash<QString, QString>* empresaLida = nullptr,
                                         const OpcoesLojaNFCe* loja = nullptr);
// The sale's freight, the items' total and the header's discount, as three columns of another
// reading. `venda`: where that reading joins the sale's own row (by its company and number, both
// given) under this name, the freight and the discount are taken from it. `semTotal`: the items'
// total is left to the build (a null in its place; LeiturasPreparoNFCe::TotalDosItens).
QString ColunasSomasNotaNFCe(const DocumentoNFCe& doc, const QString& venda = {}, bool semTotal = false);
// The shop's options and defaults and the movement's references counted, as the columns of another
// reading; and back from that reading's cells, counted from
// the first of them, into what the build is handed.
// `outra`: one more of the shop's options asked with them, by its name, whose status the line's
// reading hands back in `statusOutra` (empty without a row).
QString ColunasOpcoesLojaNFCe(const DocumentoNFCe& doc, const char* outra = nullptr);
// How many columns those are: a reading ending with them finds the first by counting back.
inline constexpr size_t QuantasColunasOpcoesLojaNFCe = 3;
// The same three columns computed over single rows a reading of one row joins beside its own
// (JuncoesOpcoesLojaNFCe): each option's first row, the defaults' first row, the references counted.
QStringList ColunasOpcoesLojaJuntadasNFCe(const DocumentoNFCe& doc);
QString JuncoesOpcoesLojaNFCe();
void OpcoesLojaDaLinhaNFCe(const std::function<QString(int)>& celula, LeiturasPreparoNFCe& lido,
                           const char* outra = nullptr, QString* statusOutra = nullptr);
// A reading with those columns among its own, kept prepared on the server as it runs for every
// sale (Connection::queryKept), or none where one of their tables is missing (a database not
// structured yet) or a unit of work is open, which a refused statement would break: the caller
// reads without them, and the build asks them itself, creating what is missing.
std::optional<ResultSet> LeituraComOpcoesLojaNFCe(Connection& rede, const QString& sql);

// The note's part of the taxes for a loaded movement: the options of its company, the defaults of
// `configgeral` and the recipient's activity. The IBPT table and the question's choice are the
// caller's.
NotaImpostosNFCe LerNotaImpostosNFCe(const DocumentoNFCe& doc);
// The same with the build's options already read, and what the preparation read (none: read now).
NotaImpostosNFCe LerNotaImpostosNFCe(const DocumentoNFCe& doc, const OpcoesMontagemNFCe& opcoes,
                                     const LeiturasPreparoNFCe* preparo = nullptr);

// Fills the item's taxes (det.Imposto) and adds to the note's sums what the totals read besides
// the model (approximate-tax shares, the ST base, the reference rate, the item's kind). False when
// the note cannot go on: the user was told (wrong CRT for the code family, no PIS or COFINS code,
// a refused formula) or answered a question so.
bool ImpostosItemNFCe(const NotaImpostosNFCe& nota, const ColunasItemNFCe& item,
                      const ProdutoImpostoNFCe& produto, nfe::TDetCollectionItem& det, SomasItensNFCe& somas);

// The plausibility questions of a CFOP and the rates of an item; false when the user chose to stop
// ("SIM"). `tipoNota` is "0" for an entry, "1" for an exit.
bool ValidarCodigoTributario(double icms, double icmsSt, const QString& tipoNota, const QString& cfop,
                             const QString& codigo, const QString& sitTrib, bool calcularRetido);
