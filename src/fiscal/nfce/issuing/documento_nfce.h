#pragma once

#include "core/documents/impostos_movimento.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "platform/sql/connection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A sale (`venda`/`vendadet`) or service order (`os`/`osdet`) loaded for its NFC-e: what the
// NFC-e form shows in its edits and what the note is built from. The loaders read the movement,
// the company, the recipient and the transport weights, and bring the movement in line with the
// note already recorded for it (number, random code, series).

// The shop's options a build reads and the network's defaults (`configgeral`).
struct OpcoesLojaNFCe
{
    bool FormulaPersonalizada = false; // "usarformulapersonalizadaicm"
    bool CodigoFornecedor = false;     // "nfceenviarcodfornecedor"
    bool Seriais = false;              // "nfeexibirseriaisitens"
    bool CfopObrigatorio = false;      // "cfopobrigatorionositens"
    QString AtividadesIpi, CstPis, CstCofins;
};

// What the preparation reads for the build that follows it at once, each value as the build
// itself would read it (a null as the empty text its reading gives).
struct LeiturasPreparoNFCe
{
    QString Natureza, Autorizacao; // the CFOP's description; the state of the note recorded
    double FreteVenda = 0, TotalItens = 0, DescontoTotal = 0;
    // The items' total left to the build, which sums the items it reads (TotalItens not read).
    bool TotalDosItens = false;
    // The shop's options and defaults, and the movement's referenced documents counted (none: the
    // build has none to read), when the same reading brought them.
    std::optional<OpcoesLojaNFCe> Opcoes;
    std::optional<qint64> Referencias;
    // The header's totals, read only while the loader's tax figures stand (nothing rewrote them).
    std::optional<CabecalhoTotaisNFCe> Cabecalho;
    // A sale's items as the build reads them (ColunasItemLidasNFCe, in the build's order) and their
    // products' stock rows (`codigo` and the build's columns), read with the checks while nothing
    // had rewritten them.
    std::optional<ResultSet> Itens, Produtos;
};

// A sale read once (preparo_emissao_nfce.h): every item with its stock and tax code rows, with the
// columns of the preparation's checks and of the build, and of the movement alike on every row.
// `ComCabecalho`: with the header's totals; `ComOpcoes`: with the shop's options.
struct LeituraVendaNFCe
{
    ResultSet Linhas;
    bool ComCabecalho = false, ComOpcoes = false;
};

struct DocumentoNFCe
{
    QString Tabela; // "venda" or "os"; the items are in this name + "det"
    QString Empresa, Numero, Maquina, Cliente;
    int Recno = 0;
    QString NumeroNF; // six digits with leading zeros (plain from 1000000 on)
    QString Cfop;
    QString CodigoNumerico; // the note's random code
    // The random code as the silent loader found it on the movement (`cnf`, its text): the build
    // stores its code only when the movement holds another. None: the build stores it.
    std::optional<QString> CodigoNumericoGravado;
    QString DataSaida, HoraSaida, DataHoraEmissao;
    QString AcrescimoTotal, Importacao; // "#,##0.00"
    // The note's additional-information lines: the movement's observation and, where the shop
    // shows it, its salesperson with the phone; the visible loader adds the caller's observation.
    QStringList Observacoes;
    QString Ordem;      // the items' order column
    QString FreteValor; // the items' freight, "#,##0.00"
    bool FreteSomenteLeitura = false;
    double CreditoTroca = 0;      // the silent loader's `totaltroca`
    bool Exportacao = false;      // CFOP 7xxx: the shipping place is asked
    bool ItensImportacao = false; // "CP", "CC", "DF": the import declaration's items are shown
    bool PreviaRecibo = true;
    QString Modelo, Serie;
    // Issuer and recipient as the note names them (LeitoresXml: the parties allowed to download it).
    ContextoNFCe Partes;
    // The document tax computation the silent loader ran, for the build that follows it at once:
    // the preparation drops it when it changes an item, the build takes it (once) instead of
    // computing the same figures again. Empty: the build computes them.
    std::optional<TotaisImpostos> ImpostosCalculados;
    // The company's row the silent loader read (lower-case names), taken by the build that
    // follows it at once (once, as the taxes above) instead of reading the company's options again.
    std::optional<QHash<QString, QString>> EmpresaCarregada;
    // The company's default NCM of sale as the silent loader read its fiscal settings, taken by the
    // preparation that follows it (once) for the items' taxation refresh.
    std::optional<QString> NcmPadraoCarregado;
    // This machine's transport row as the silent loader left it unchanged, taken by the build that
    // follows it (once) for the note's volume.
    std::optional<TransporteNFCe> TransporteCarregado;
    // What the preparation read for the build that follows it (once).
    std::optional<LeiturasPreparoNFCe> PreparoLido;
    // The sale as the silent loader read it once for its tax computation, taken by the preparation
    // that follows it (once) while nothing has written to it since.
    std::optional<LeituraVendaNFCe> VendaCarregada;
    // The columns of the sale's one reading alike on every row, as the silent loader's reading of the
    // movement brought them (one row), taken by its tax computation (once), which reads the items.
    std::optional<ResultSet> DocumentoVendaLido;

    // Drops what the silent loader and the preparation hand on (the six above, and the random code
    // found): a caller that shows the movement before building lets the build read
    // it all again.
    void EsquecerLeiturasDaCarga()
    {
        CodigoNumericoGravado.reset();
        ImpostosCalculados.reset();
        EmpresaCarregada.reset();
        NcmPadraoCarregado.reset();
        TransporteCarregado.reset();
        PreparoLido.reset();
        VendaCarregada.reset();
        DocumentoVendaLido.reset();
    }
};

// The movement already holds its note number (a number drawn is never drawn again).
bool NumeradoNFCe(const DocumentoNFCe& doc);

// The emission day ("dd/MM/yyyy") and moment of a movement's `emissao` as stored; a movement
// without one is dated now by the database server's clock, the one every workstation dates by.
struct EmissaoMovimentoNFCe
{
    QString data, dataHora;
};
EmissaoMovimentoNFCe EmissaoDoMovimentoNFCe(const QString& emissao);

enum class CargaNFCe {
    Carregada,            // loaded and may be sent
    NaoEncontrada,        // the movement is missing: the form closes without a word
    XmlDeOutroModelo,     // the recorded note is of another model: the send is disabled
    ModeloDiferente,      // the movement is of another model
    ProblemaConfiguracao, // no series on the movement nor on the company
};

// The header table of a document number: "os" when the number holds "OS" anywhere or begins with
// "DAV", else "venda".
QString TabelaDocumentoNFCe(const QString& numero);

// The visible loader: loads the movement, checks the recorded note's model and the movement's
// model and series (with the messages of each), and synchronises the movement with the note
// recorded for it. `chamador` is the calling form's name (it decides the receipt's preview);
// `caixa` what the checkout knows of the consumer (its CPF names the recipient).
CargaNFCe MostrarDocumentoNFCe(DocumentoNFCe& doc, const QString& empresa, const QString& numero,
                               const QString& cliente, const QString& ordem, const QString& observacao,
                               const QString& chamador, const VendaCaixaNFCe& caixa = {});

// What follows a visible load, by the calling form's name: the NFC-e form itself and the stock
// exit show the form themselves; the cash desk's movement note, and a sale ended where the
// edition issues its NFC-e at the end of the sale (option "emitirnfcefinalvenda"), is built and
// sent at once; otherwise the form is shown modally when asked.
enum class DestinoCargaNFCe {
    ChamadorMostra,
    EnviarAgora,
    MostrarModal,
    Nada,
};
DestinoCargaNFCe DestinoDaCargaNFCe(const QString& chamador, bool mostrarModal);

// The silent loader of the re-send and the repair: the same movement, recipient and weights
// without checks nor messages; it reads the exchange credit.
// `lerVenda`: a sale's tax computation over the reading the preparation takes (VendaCarregada);
// off, by a reading of the computation's own (the NF-e reads the items its own way).
CargaNFCe CarregarDocumentoNFCe(DocumentoNFCe& doc, const QString& empresa, const QString& numero,
                                const QString& cliente, const QString& ordem,
                                const VendaCaixaNFCe& caixa = {}, bool lerVenda = true);

// The key a recipient's trade name is looked up by (an "&" in it stands for any text there).
QString ChaveDestinatarioNFCe(const QString& cliente);

// The movement number of `arquivoTabela` ("venda" or "os") whose customer and note number are
// those of the XML text; `numero` is left as it was when none is found.
void NumeroVN(const QString& xml, const QString& arquivoTabela, QString& numero);

// The index of the first entry of the list that holds the text, or -1.
int LocalizarNaLista(const QStringList& lista, const QString& texto);

// The items of an entry from abroad ("CP", "CC", "DF") as the import tab lists them: each item's
// manufacturer code, description and discount, in the movement's item order; none for any other.
struct ItemDeclaracaoImportacaoNFCe
{
    QString CodigoFabricante, Descricao, Desconto;
};
QList<ItemDeclaracaoImportacaoNFCe> ItensDeclaracaoImportacaoNFCe(const DocumentoNFCe& doc);
