#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;

// The activity-log viewer's work without its window: the filter's condition, the months a
// period visits and the gathering of their rows into one work table.

struct FiltroLog
{
    QString operacao;
    QString usuario;
    QString empresa;
    QString texto;
    QString sistema;
    QString inicio; // "dd/mm/yyyy hh:mm"; blank: no bound
    QString fim;
};

struct CondicaoLog
{
    QString condicao;  // SQL, every value quoted and its LIKE wildcards taken literally
    QString descricao; // "(Operação=...)(Usuário=...)..."
};
CondicaoLog MontarCondicaoLog(const FiltroLog& filtro);

// The monthly tables from the start's month while the month's first day at 00:00 is before the
// end.
QStringList MesesDoPeriodo(const QDateTime& inicio, const QDateTime& fim);

// Gathers the rows of every month of the period that meet the condition into the work table
// (dropped and made again with the log's layout); months without a table get an empty one. The
// rows gathered.
int MontarArquivoLog(Connection& conexao, const QString& trabalho, const FiltroLog& filtro);

// The operations of the month of `hoje`, from this machine's snapshot of them
// (lg<MM><YYYY><machine>), taken once from the month's log when it does not exist yet.
QStringList OperacoesDoMes(Connection& conexao, const QDate& hoje, const QString& maquina);
