#pragma once

#include "finance/gravacao_lancamento.h"

#include "platform/sql/dataset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

class TelaContas;

// This workstation's work table of distribution rows, in the scratch database.
QString TabelaDistribuicao();
// The amount of a late entry: planned + planned x fine% + planned x interest% per day x days.
double CorrigidoPorAtraso(double previsto, int diasAtraso, double multa, double juros);
// The due-date hint of an open entry: late, due today, or due in more than 30 days; else empty.
QString DicaVencimento(const QDate& vencimento, const QDate& hoje);

// The defaults of a new entry, read from `configpramvex` when the screen is created: per kind
// family, the result centre, plan of accounts, payment form, account, history, counterparty and
// posting type ("NORMAL" when empty).
struct PadroesLancamento
{
    struct Familia
    {
        QString principal, secundario, forma, conta, historico, cliente, lancamento = "NORMAL";
    };
    Familia pagar, receber, comissao;
    static PadroesLancamento Ler();
};

// The data module of the payables and receivables screen: the list of entries (`RecPag`) with
// the rules that decide what an entry may hold, how its kind follows its payment, what may no
// longer change and who may delete it; the work copy the prints read (`RecPagTp`); the
// distribution rows (`ArqDistr`) with their running totals; and the refusal of typing into the
// custody rows the screen shows.
//
// Every post, edit and delete asks all its checks and questions first, then writes everything it
// changes (the entry, its linked pair, its apportionment's parts and the log rows) in one unit
// of work under the entry's posting key: an abandoned post leaves nothing written, and a post
// repeated after a lost reply writes nothing twice. The list itself never writes.
class TArqPr
{
public:
    TArqPr(TelaContas& tela, Connection* rede = nullptr);
    ~TArqPr();
    TArqPr(const TArqPr&) = delete;
    TArqPr& operator=(const TArqPr&) = delete;

    Dataset RecPag;
    Dataset RecPagTp;
    Dataset ArqDistr;

    PadroesLancamento padroes;
    bool refreshAutomatico = false; // financeirorefreshautomatico
    bool algoGravado = false;       // something was saved since the screen opened
    // Today for the rules: the server's date read at login (a test fixes it here).
    QDate hojeFixo;
    QDate hoje() const;
    // Called after each opening of the list (the screen learns whether its marks are empty).
    std::function<void()> aposAbrir;

    // --- Events of RecPag (attached by the constructor) ---
    void RecPagBeforePost(Dataset& ds);
    void RecPagAfterPost(Dataset& ds);
    void RecPagBeforeEdit(Dataset& ds);
    void RecPagBeforeDelete(Dataset& ds);
    void RecPagAfterDelete(Dataset& ds);
    void RecPagAfterInsert(Dataset& ds);
    void RecPagAfterScroll(Dataset& ds);
    void RecPagCalcFields(Dataset& ds);
    void RecPagAfterCancel();
    void RecPagTpCalcFields(Dataset& ds);

    // The insertion guard: an insertion other than the screen's own (the list not empty, or
    // Incluir not available) is refused. The screen lifts it for its include action.
    bool guardaInclusao = true;
    // The posting rules are detached while the screen's own operations re-read the list.
    bool regrasAtivas = true;

    // --- Field rules ---
    // The change guard of the 15 watched fields, run before a typed value is taken; true when
    // the value may be taken.
    void NaoPodeAlterar(Field& campo, const QString& novo);
    // Attaches the read-only refusal to a field the user may not change in the screen's kind,
    // or lifts it; the customer's read-only refusal cancels the edit.
    void SomenteLeitura(const QString& campo, bool somenteLeitura);
    bool campoSomenteLeitura(const QString& campo) const;

    // The undo hints of the apportionment and distribution buttons (rights read at creation).
    bool direitoDesfazerRateio = false;
    bool direitoDesfazerDistribuir = false;

    // --- Distribution rows ---
    // The panel's totals: the amount to distribute (set by the screen when it opens the panel),
    // the sum so far and what remains; the execute button is allowed only when they agree.
    double aDistribuir = 0;
    double distribuido = 0;
    double restante() const { return aDistribuir - distribuido; }
    // Whether the payment-form column of the distribution grid is shown.
    bool formaDistribuicaoVisivel = true;
    // Whether a row's setting of the screen's kind makes it need a document or an issue date.
    bool DistribuicaoObriga(const char* chavePagar, const char* chaveReceber) const;
    void CalculaRestanteDistribuir();
    void ArqDistrAfterInsert(Dataset& ds);
    void ArqDistrBeforePost(Dataset& ds);
    void ArqDistrAfterPost(Dataset& ds);
    void ArqDistrAfterDelete(Dataset& ds);
    // Opens the distribution rows on this workstation's work table, made afresh.
    void AbrirDistribuicao();

    // A custody row changes only where it came from: typing into one is refused with this notice.
    void CustodiaOnly();

    // --- Re-batching ---
    // A new bank batch of the current entry; with "Sem Lote" ticked, offered to every filtered entry.
    void RecPagLotecontaChange(const QString& lote);

    // The status text of the distribution panel (panel 1) and its hint (panel 3).
    QString statusDistribuir[4];
    // What the distribution panel's grid focuses after a refusal ("" the grid, a column, or an
    // editor: "DistribuirPrincipal", "DistribuirSecundario").
    QString focoDistribuir;

    TelaContas& tela() { return tela_; }
    // Forgets the customers' rates read for the list (a new list reads them again).
    void esquecerTaxas() { taxas_.clear(); }

private:
    // A customer's own fine and interest, read while the filter is active.
    struct TaxasCliente
    {
        double multa = 0;
        double juros = 0;
        int diasJuros = 0;
    };
    const TaxasCliente* taxasDoCliente(const QString& cliente);
    std::map<QString, std::optional<TaxasCliente>> taxas_;

    [[noreturn]] void recusar(const QString& texto, const QString& alvo, const QString& titulo = "Atenção",
                              const QString& tipo = "OK");
    bool perguntar(const QString& texto, const QString& titulo = "Responda-me");

    // The field checks of a post (only while the list takes input), in their order.
    void VerificarCampos(Dataset& ds);
    void VerificarConta(Dataset& ds, bool obrigatorio);
    void VerificarForma(Dataset& ds, bool obrigatorio);
    void VerificarPlano(Dataset& ds, bool obrigatorio);
    void VerificarCentro(Dataset& ds, bool obrigatorio);
    void VerificarComissionado(Dataset& ds);
    void VerificarFornecedor(Dataset& ds);
    void VerificarCliente(Dataset& ds);
    // The company offer when an employee's company differs from the entry's.
    void OferecerEmpresaFuncionario(Dataset& ds, const QString& nome);
    void VerificarDiferenca(Dataset& ds);
    // The checks outside the list's field checks.
    std::optional<LinhaLog> VerificarDuplicidade(Dataset& ds);
    void AjustarVencimento(Dataset& ds);
    // What the post writes, from the dataset's record.
    GravacaoLancamento MontarGravacao(Dataset& ds);

    // Text handlers.
    void DataValida(Field& campo, const QString& texto);
    void DataPagamentoSetText(Field& campo, const QString& texto);
    void ValorPrevistoSetText(Field& campo, const QString& texto);
    void ValorRealSetText(Field& campo, const QString& texto);
    void NumeroDocumentoSetText(Field& campo, const QString& texto);
    void DocumentoSetText(Field& campo, const QString& texto);
    // The refusal of renaming a document bound to another document, or empty.
    QString VinculoDoDocumento(const QString& documento);
    void ligarCampos();

    TelaContas& tela_;
    Connection* rede_;
    QString chaveGravacao_;                     // the posting key of the pending post, kept across its tries
    QString chaveExclusao_;                     // likewise for a deletion
    bool inclusao_ = false;                     // the post under way is an insertion
    std::vector<std::optional<QString>> lidos_; // the entry's values when its edit began
    QStringList somenteLeitura_;                // fields the kind makes read-only (lower case)
    bool conciliadoAssociado(const QString& auxiliar, const QString& tipo);
};
