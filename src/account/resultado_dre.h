#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

// The income statement: revenue and expenses month by month, one row per result centre
// (recpag.custoprincipal), with a subtotal per side, the balance and a total column. Every
// result centre gets its row, however many there are.

// The company condition of one side from the ticked companies: all ticked, any company but the
// empty one; some, those; none, nothing.
QString CondicaoEmpresasDre(const QStringList& marcadas, int totalEmpresas);

// The centre's label: the first letter of each word capital.
QString NomeCentroDre(const QString& centro);

// Result centres as the server groups and orders them: without regard to case or to trailing
// blanks. A centre keeps the spelling it was first read with.
struct CentroDreMenor
{
    bool operator()(const QString& a, const QString& b) const;
};

struct ValoresDre
{
    QStringList meses; // "yyyy/mm", ascending
    // By kind ("1" revenue, "2" expense), then by centre, then by month.
    std::map<QString, std::map<QString, std::map<QString, double>, CentroDreMenor>> valores;
};

// Computes the months from the start's month to the end's (the first always), from the entries
// table: a month's revenue is what was received in it plus what falls due in it still open; in
// the current month only what was received up to today plus what falls due from today to the
// month's end. Entries of type "distribuidor" never count. `aoAvancar`, when given, is told each
// month the loop advances to.
ValoresDre CalcularDre(Connection& conexao, const QDate& inicio, const QDate& fim, const QDate& hoje,
                       const QString& condicaoReceita, const QString& condicaoDespesa,
                       const std::function<void(const QDate&)>& aoAvancar = {});

enum class LinhaDreTipo { Receita, SubTotalReceita, Despesa, SubTotalDespesa, Saldo };
struct LinhaGradeDre
{
    LinhaDreTipo tipo;
    QString rotulo, centro;
    std::vector<double> celulas; // one per month, then the total
};
// The grid's rows: revenue centres, "  (+) Sub Total ", expense centres, "  (-) Sub Total ",
// "  Saldo ". A side with no centre has no rows and no subtotal.
std::vector<LinhaGradeDre> MontarGradeDre(const ValoresDre& v);

// The entry kinds the drill-down opens for a month column, seen from the current month: open
// entries for a later month, settled ones otherwise ("2"/"4" revenue, "15"/"36" expense).
QString ModoDrillDre(bool receita, const QString& mesAno, const QDate& hoje);

// This machine's work table ("tempdre" and the machine code): the last calculation, kept until
// the next one, so a new window shows it before "Siga". Written whole in one unit of work.
void GravarTrabalhoDre(Connection& trabalho, const QString& tabela, const ValoresDre& v);
ValoresDre LerTrabalhoDre(Connection& trabalho, const QString& tabela);

// Each user's companies of the two sides, stored in his `vendedor` row one per line (CR LF): an
// empty text ticks every visible company, otherwise the visible ones stored.
QStringList EmpresasMarcadasDre(const QStringList& visiveis, const QString& guardadas);
struct EmpresasDre
{
    QString receita, despesa;
};
EmpresasDre LerEmpresasDre(Connection& rede, const QString& idVendedor);
// Both sides stored in one unit of work.
void GravarEmpresasDre(Connection& rede, const QString& idVendedor, const QStringList& receita,
                       const QStringList& despesa);
