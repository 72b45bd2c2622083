#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// Moving closed records between the active tables and their history tables ("hst"): archiving
// sends them to the history, activation brings them back. Each table's rows move over one locked
// set: the rows the condition finds are locked, copied and deleted together, so a row another
// workstation writes meanwhile is neither lost nor deleted uncopied; a page's moves together are
// one unit of work where its tables take transactions.

enum class SentidoArquivo { Arquivar, Ativar };

// The choices of the screen: the page ("Financeiro", "Caixa", "Estoque", "Producao", "Dental",
// "PgDanfe"), the list items ticked on it, the company (empty: all) and the period.
struct PedidoArquivamento
{
    SentidoArquivo sentido = SentidoArquivo::Arquivar;
    QString pagina;
    QStringList marcados;
    bool todos = false; // "Todos os tipos" of the stock page
    QString empresa;
    QDate inicio;
    QDate fim;
};

struct ResultadoArquivamento
{
    QString recusa;        // the page's "Defina primeiro ..." when nothing to move was ticked
    QString erro;          // the server's text of a move that failed (its table stayed whole)
    QStringList movidas;   // "<origin> -> <destination>: <rows>" per table moved
    bool recontar = false; // the stock balances must be recounted (stock moves)
    struct Sucesso
    {
        QString texto;
        qint64 segundos = 0; // whole seconds the run had taken when its part ended
    };
    QList<Sucesso> sucessos; // the success text of each part that ended, in order
};

// The condition of the type terms, dates and company for a page, as the system writes it.
QString CondicaoArquivamento(const PedidoArquivamento& pedido);

// Moves the rows of `origem` that meet the condition into `destino`, in one unit of work (one
// transaction over the locked rows, or both tables locked when one has no transactions); the
// rows moved. Each copied row takes a new recno in the destination. `antesDeApagar`, when given,
// runs between the copy and the delete (the notice of the delete).
int MoverLinhas(Connection& conexao, const QString& origem, const QString& destino, const QString& condicao,
                const std::function<void()>& antesDeApagar = {});

// Runs the page's moves on the shared connection, logging the start and the end.
ResultadoArquivamento ExecutarArquivamento(const PedidoArquivamento& pedido, Connection& conexao);
