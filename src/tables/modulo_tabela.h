#pragma once

#include "tables/descricao_tabela.h"

#include "platform/sql/dataset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

// The data module of the lookup-table screen: the generic query of the open table, its row
// cycle (insert with defaults, edit with the old key text kept, save with the cascade of
// renamed texts, delete after the reference check) and the column rules. It runs without a
// window: the screen reads its controls and calls it; refusals go through the message service
// and end with the silent abort.
class Connection;

// The last saved kit (code, description, company), apportionment (account, company) and
// supplying company of a kit's material: a new row starts from them on any screen of the session.
extern QStringList& UltimoKit;
extern QStringList& UltimoRateio;
extern QString& UltimaEmpresaBaixa;

// The connection a description's table is read on: this machine's own database for a table kept
// per machine, the shared one otherwise (work tables go to the scratch database when opened).
Connection& ConexaoDaTabela(const DescricaoTabela& descricao);

class TTabela
{
public:
    TTabela();

    Dataset TabGen;
    // The detail rows of the current master row (the detail grid), when the table has a list.
    Dataset AuxGen;
    // The detail list's order (a title click on the detail grid); empty: its own.
    QString OrdemDetalhe;
    // The detail insert right (the detail buttons' state).
    bool PodeIncluirDetalhe = false;
    // The lines a listing packs into this machine's print work table (scratch database).
    Dataset ImpTab;

    // The transport document the screen was opened for (empty for every other table).
    ContextoDocumento Documento;

    // The buttons' state the gates read (the screen keeps them in step with its buttons).
    bool PodeIncluir = false;
    bool PodeAlterar = false;
    bool PodeExcluir = false;
    bool ConfirmaExclusao = false;

    // How many pictures the program draws itself before those of a food-service picture table
    // (the screen knows them): a shop's first picture is numbered after them, the next ones after
    // the greatest number kept.
    std::function<int(const QString& tabela)> figurasProprias;

    // The column a refused save names: the screen selects it in its grid (empty: none).
    std::function<void(const QString& coluna)> aoRecusarColuna;
    // A refused deletion of a kit whose items are still there: the screen focuses the items' grid.
    std::function<void()> aoRecusarDetalhe;

    // The first and fourth panels of the screen's status bar.
    QString Status;
    std::function<void()> aoMudarStatus;

    // Opens the table of the description, with an extra condition ("where ...") before its order
    // when given, and attaches the column rules. Returns the row count.
    // A view of a work table of this machine reads the scratch database, the table created there
    // when missing.
    int Abrir(const DescricaoTabela& descricao, const QString& condicao = {});
    // Reopens the open table with the condition (a filter), keeping the description.
    int Filtrar(const QString& condicao);
    // Re-reads the rows in the order of a column (a title click): the query's text up to its
    // first "order by", then " order by " and the column. A pending row is lost only when the user
    // answers "SIM"; a column with no field of its own orders by its "id_" twin at the next read,
    // or cannot order at all. The current row stays current. Returns the row count, or -1 when
    // nothing was re-read.
    int Ordenar(const QString& campo);
    // The order the reads after a title click keep (a filter, its cancel): the column, its "id_"
    // twin or the expression it orders by; empty, the editor's own order.
    QString CampoOrdem;
    const DescricaoTabela* Descricao() const { return descricao_; }
    QString NomeTabela() const;
    // The pick lists of the open table (its grid drops them down; their columns' checks read them).
    const std::vector<ListaEscolha>& Escolhas() const { return escolhas_; }

    void Incluir();
    void Alterar();
    void Cancelar();
    // Saves the pending row and, in the same unit of work, carries a renamed key text into every
    // copy. A refused or failed save leaves the row pending and ends with the silent abort.
    void Gravar();
    // Deletes the current row after the reference check (and the confirmation when asked for).
    void Excluir();

    // Reads the detail rows of the current master row (nothing when the table has no list).
    void AbrirDetalhe();
    // A new detail row linked to the master row; refused while the current material of a kit has
    // no supplying company.
    void IncluirDetalhe();
    // A typed quantity of a kit's material: stored when above 0, else refused.
    void DigitarQuantidadeDetalhe(const QString& texto);
    // Checks and saves the pending detail row and the kit's totals in one unit of work; a refusal
    // or a failure leaves the row pending with its message and ends with the silent abort.
    // `aoRecusar` gets the column the user is sent to.
    void GravarDetalhe(const std::function<void(const QString& coluna)>& aoRecusar = {});
    // Deletes the current detail row and brings the kit's totals in step in one unit of work, as
    // a save does; a failure is told and changes nothing.
    void ExcluirDetalhe();

    // The key text kept when the edit of the row began (the cascade's old value).
    QString ValorAnterior(const QString& tabela) const;
    void LimparVar(const QString& tabela);

private:
    void ligarRegras();
    // The column checks of a few tables: the PIS/COFINS rate or amount, an account's switches,
    // one kit per product.
    void ligarValidacoes();
    void aplicarPadroes();
    void mostrarStatus(const QString& texto);
    // After a detail row was saved or deleted: the lists read again on the row, the kit of
    // processes' total left on its master row for the user to save.
    void mostrarDetalheGravado(const QString& mestre, const QString& recno, double custoProcessos);
    QString sqlComCondicao(const QString& condicao) const;

    // While a new row takes its defaults the column checks stay quiet: a default is no typing.
    bool aplicandoPadroes_ = false;
    // While the grid is read again on the row just saved, a detail row being typed stays.
    bool relendoGravado_ = false;
    void lembrarUltimos();

    const DescricaoTabela* descricao_ = nullptr;
    DescricaoTabela descricaoEfetiva_{}; // the editor's description with its table's run-time columns
    std::map<QString, QString> valorAnterior_;
    std::vector<ListaEscolha> escolhas_;
};
