#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The kinds of entry of `recpag` and what each kind means to the payables and receivables
// screen: its list item, the right that offers it, its SQL base condition, its colours, the
// rights of its buttons and columns, and its texts. One row per kind, walked by the screen
// and by the entry rules alike.

// A button's rule in a kind: hidden, shown, shown only with a right ('R'), or shown and
// enabled only with a right ('E').
struct RegraBotao
{
    enum class Modo { Oculto, Visivel, ComDireito, HabilitadoComDireito };
    Modo modo = Modo::Oculto;
    const char* direito = "";
};

struct TipoConta
{
    const char* codigo;            // `recpag`.`tipo`: "1" to "8"
    const char* item;              // the item of the kind list ("Pagar")
    const char* direitoVer;        // the right that offers the kind
    const char* condicao;          // the base condition on `recpag`
    const char* condicaoHistorico; // on `hstconta` (kinds with an archive), else empty
    char letra;                    // "D" debit, "R" credit, "A" not to pay
    const char* ordem;             // the order argument ("recpag.DataVencimento")
    QRgb painel;                   // the button bar and detail area
    QRgb corTipo, fonteTipo;       // the column titles
    const char* rotuloConta;       // the account caption ("Conta Saque")
    const char* rotuloCliente;     // the customer column's caption, which decides the F3 keys
    const char* tituloImpressao;   // the plural name of listings ("Contas a Pagar")
    const char* tituloJanela;      // the caption before the count ("Contas a Pagar => ")
    const char* arquivoTxt;        // the text listing's file; empty: unchanged
    const char* colunaValor;       // the value summed in the caption
    // Incluir, Alterar, Excluir (shown with the right; kind 7 hides them) and Preview.
    const char* direitoIncluir;
    const char* direitoAlterar;
    const char* direitoExcluir;
    const char* direitoImprimir;
    // Deleting: the label of the release text and its release key.
    const char* rotuloExclusao;
    const char* chaveExclusao;
    // Editing values of an existing entry: the planned value's right and its refusal, the
    // paid value's right and its refusal (empty right: taken freely).
    const char* direitoValorPrevisto;
    const char* recusaValorPrevisto;
    const char* direitoValorReal;
    // The columns the kind lets a right edit.
    const char* direitoNotaFiscal;
    const char* direitoTipoLancamento;
    const char* direitoProtocolo;
    // The kind's buttons.
    RegraBotao realizado, conciliado, historico, clonar, naoPagar, baixa, agrupar, recibo, rateio, distribuir,
        nfse, boleto, perdido, custodia, comissao, ativar, ativarPagar;
    // The computed columns shown, and whether the payment columns are hidden.
    bool diasAtraso, corrigido, semPagamento;
    // Whether the batch and NFS-e protocol columns and the activity filter can show.
    bool colunasCobranca;
};

// The kinds in the order the screen offers them: Pagar, Pagas, Receber, Recebido, Perdido,
// Não Pagar, Comiss Pagar, Comiss Paga.
const std::vector<TipoConta>& TiposConta();
// The row of a kind code or of a list item; null for none.
const TipoConta* TipoContaDoCodigo(const QString& codigo);
const TipoConta* TipoContaDoItem(const QString& item);

// The family of kinds that keep the filter fields when the screen changes between them:
// payables (1, 3), receivables (2, 4, 8) and commissions (5, 6); kind 7 has none.
int FamiliaTipo(const QString& codigo);

// The kind of an entry by its payment: with a paid value above 0 the paid kind (1 to 3, 2 to 4,
// 5 to 6, 8 to 4), without it the open kind (3 to 1, 4 to 2, 6 to 5); others stay.
QString TipoPeloPagamento(const QString& tipo, double valorReal);
// The kind of an automatic apportionment's parts: the paid kind of the entry's kind (1 and 3
// give 3, 2 and 4 give 4, 5 and 6 give 6); an entry of any other kind (8, 7, a letter) gives its
// parts its own kind, never an empty one.
QString TipoParteRateio(const QString& tipo);
// The other entry of a linked pair ("DOC"): kind 4 for a kind-3 entry, kind 3 otherwise.
QString TipoAssociado(const QString& tipo);

// The list grid's column widths in percent of the grid's width, by the kind and whether the
// company column leads; a column without a share keeps its width.
QList<int> PercentuaisGradeContas(const QString& tipo, bool comEmpresa);

// Auxiliary-document markers.
bool DocumentoVinculado(const QString& auxiliar); // "DOC": one of a paid/received pair
bool RateioAutomatico(const QString& auxiliar);   // "RTA"
bool Rateio(const QString& auxiliar);             // "RT", "RTA" included
inline const QString ContaInexistente = QStringLiteral("XXX-XXX-XXX-XXX");

// Money in the system's texts: two decimals, "." for thousands and "," for decimals.
QString TextoDinheiro(double valor);
