#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <functional>

// Entries derived from the current one (clones and payment differences) and the kind
// conversion the screen runs when it closes, written without a window, each in one unit of work.

// The entry a clone or a difference is derived from, as the list holds it.
struct LancamentoBase
{
    QString recno, empresa, cliente, documento;
    QDate dataDocumento, dataVencimento, dataPagamento;
    double valorPrevisto = 0, valorReal = 0;
    QString tipo, custoSecundario, custoPrincipal, historico, formaPagamento, clienteConta, tipoLancamento,
        numeroDocumento, nf;
};

struct PedidoClone
{
    int quantidade = 0;
    double juros = 0;   // per clone, in per cent (0: none)
    bool porMes = true; // "Incrementar o Mês"; else every `dias` days
    int dias = 0;
    bool incrementarEmissao = false;
    bool incrementarDocumento = false;
    bool numerar = false; // the setting "financeironumerarclone"
    QString textoHistorico;
    QString operador;
};

// The day `meses` months after `base`, keeping its day, or the last of up to three days before
// it that the month has (31/01 plus one month gives 28/02 or 29/02).
QDate MesesDepois(const QDate& base, int meses);
// A clone's document: the entry's, trimmed, "-C" and the index as two digits, cut to 20.
QString DocumentoClone(const QString& documento, int indice);
// The document of a difference's entries: the first 18 characters, trimmed, and "-D".
QString DocumentoDiferenca(const QString& documento);
// An amount with one step of interest, truncated to cents.
double ComJuros(double valor, double juros);

// The refusal of cloning the entry (empty when it may be cloned): none listed, a distributor
// without the right, a clone of a clone.
QString RecusaClone(const LancamentoBase& l, bool listaVazia, bool direitoDistribuidor);

// Writes the clones; returns how many. One unit of work.
int ClonarLancamento(Connection& conexao, const LancamentoBase& l, const PedidoClone& p);

// Where the difference goes (the six choices of the difference panel).
enum class DestinoDiferenca { APagar, AReceber, ComissaoPagar, Pago, Recebido, ComissaoPaga };

struct PedidoDiferenca
{
    DestinoDiferenca destino = DestinoDiferenca::APagar;
    QString principal, secundario, conta, tipoLancamento = "NORMAL";
    QDate vencimento; // the open choices' due date
    QString tipoTela; // the screen's kind
    QString operador;
};

// The message shown before a receivable's difference goes to the pay side; empty otherwise.
QString AvisoDiferenca(const PedidoDiferenca& p);
// Writes the difference of an entry already saved (the entry marked "D" and, for a closed
// choice, closed as "DISTRIBUIDOR"), in one unit of work. Returns the difference posted.
double LancarDiferenca(Connection& conexao, const LancamentoBase& l, const PedidoDiferenca& p);

// The kind conversion run when the screen closes after a save: interim kinds and settled or
// reopened entries moved to their kinds by their payment data, in one unit of work. With
// `limparMarcas` (the screen in kind "1") every "Z" mark is cleared first. `andamento` is told
// after each of the conversion's statements. Returns the rows moved.
quint64 Translacao(Connection& conexao, bool limparMarcas, const std::function<void()>& andamento = {});
