#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

// Distribution of marked entries into new instalments, written without a window. The marked
// entries are closed ("DISTRIBUIDO", reconciled, settled) and the instalments written as
// "DISTRIBUIDOR" entries under one distribution number of kind "DT", all in one unit of work:
// a failure leaves nothing half written.

// One instalment typed into the distribution grid.
struct ParcelaDistribuicao
{
    QString empresa, cliente;
    QDate dataDocumento, dataVencimento;
    double valorPrevisto = 0;
    QDate dataPagamento;
    double valorReal = 0;
    QString custoSecundario, custoPrincipal, formaPagamento, clienteConta, numeroDocumento, historico;
    QString recno; // the work row's own key, named when its entry cannot be written
};

// What a distribution writes on top of its rows: the entry under the cursor gives the kind the
// instalments take and its note number.
struct PedidoDistribuicao
{
    QStringList marcados; // recno of each marked entry
    std::vector<ParcelaDistribuicao> parcelas;
    QString tipoAtual; // the kind of the entry under the cursor
    QString nf;        // its note number
    QString empresa;   // the company whose counter numbers the distribution
    QString operador;
    QDate hoje;
};

// The kind an entry closes into: paid, received, commission paid; empty for other kinds.
QString TipoFechado(const QString& tipo);
// The kind an entry reopens into: to pay, to receive, commission to pay; empty for other kinds.
QString TipoAberto(const QString& tipo);

// The amount a marked entry brings to a distribution: its paid amount when above zero, else
// its expected amount. Summed over the marks, in cents.
double ValorADistribuir(Connection& conexao, const QStringList& marcados);

// The refusal of starting a distribution from the current entry (empty when it may start): an
// entry already part of one, or one that is not "NORMAL" when the button asked.
QString RecusaDistribuir(const QString& documentoAuxiliar, const QString& tipoLancamento, bool peloBotao);

// Whether the typed instalments add up to the amount to distribute, compared in cents.
bool DistribuicaoFecha(double aDistribuir, double distribuido);

// A distribution or apportionment refused once its entries were locked (another workstation
// got there first); nothing is written. The text is the refusal the user is shown.
class DistribuicaoRecusada : public std::runtime_error
{
public:
    explicit DistribuicaoRecusada(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// Writes the distribution and returns its number. Throws SqlError when the server refuses, and
// DistribuicaoRecusada when a marked entry is already part of a distribution or the instalments
// do not add up, to the cent, to what the marked entries bring as they stand under lock; either
// way nothing is written.
QString ExecutarDistribuicao(Connection& conexao, const PedidoDistribuicao& pedido);

// The distribution number of a closed or new entry's auxiliary document ("" when none).
QString NumeroDistribuicao(const QString& documentoAuxiliar);

// Undoes the distribution the entry belongs to: its instalments deleted, its closed entries
// reopened (those that had been paid keep their payment). One unit of work. Returns the number
// of entries reopened.
int DesfazerDistribuicao(Connection& conexao, const QString& documentoAuxiliar, const QString& operador);

// The manual apportionment of one entry by result centre: one settled, reconciled "DISTRIBUIDO"
// part per row under a number of kind "RT", the source becoming their "DISTRIBUIDOR". One unit
// of work: a refused part leaves the source "NORMAL" and no part written.
struct PedidoRateio
{
    QString recno, documento, nf, tipo; // the source entry
    std::vector<ParcelaDistribuicao> parcelas;
    QString empresa, operador;
};
QString RecusaRatear(const QString& tipoLancamento);
// Throws DistribuicaoRecusada when the source is no longer "NORMAL" or the parts do not add up, to
// the cent, to its amount as it stands under lock, and SqlError when the server refuses; a part
// the server refused leaves its work row's key in `linhaRecusada`.
QString ExecutarRateio(Connection& conexao, const PedidoRateio& pedido, QString* linhaRecusada = nullptr);
// Undoes the apportionment `documentoAuxiliar` whose source is `recno`: its parts deleted, the
// source "NORMAL". Read under lock: nothing changes when the source is no longer an
// apportionment's "DISTRIBUIDOR", and DistribuicaoRecusada is thrown, nothing written, when it
// now holds another apportionment than the one shown.
void DesfazerRateio(Connection& conexao, const QString& recno, const QString& documentoAuxiliar,
                    const QString& operador);
