#pragma once

#include <QString>
#include <QStringList>

// May `quantidade` of the product leave the company's stock, counting what this machine's
// checkout already holds of it (less returned goods; the row being edited, `linhaIgnorada`, left
// out)? `origem` is "caixa" or "balcao". A shortage is said to the user, who may have the product
// recounted once; at the counter with "estoquenegativoorcamento" on it is only a warning.
// The product's row as the check read it (minimum, balance and kind, as text), when the check
// passed on that one read, with no message and no recount: the minimum-stock warning that follows
// at once needs to read nothing more.
struct EstoqueLidoNoSaldo
{
    bool lido = false;
    QStringList minimoSaldoTipo;
};
bool VerificarSaldoDisponivel(const QString& origem, const QString& empresa, const QString& codigo,
                              const QString& linhaIgnorada, double quantidade,
                              EstoqueLidoNoSaldo* lido = nullptr);

// The product's own units in `quantidade` sold in a related unit holding `qtdeRelacionada` of them
// (0, the product's own unit): a box of 12 takes 12 from the balance.
inline double UnidadesDoProduto(double quantidade, double qtdeRelacionada)
{
    return qtdeRelacionada > 0 ? quantidade * qtdeRelacionada : quantidade;
}

// What the checkout holds of the product: its rows not removed and not returned, less the
// returned ones.
double QuantidadeNoCaixa(const QString& empresa, const QString& codigo, const QString& linhaIgnorada);

// The minimum-stock warning of a product being sold (unless "AlertaSaldoNegativo" is on); the
// sale goes on.
void AvisarEstoqueMinimo(const QString& codigo, const QString& empresa, const EstoqueLidoNoSaldo& lido = {});

// The text of the cash desk's pending NFC-e panel: the company's NFC-e issued offline or awaiting
// authorisation in the last 30 days (or undated); empty when there is none.
QString ContarNfcePendente(const QString& empresa);
