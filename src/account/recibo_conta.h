#pragma once

#include "account/baixa_cliente.h"

#include <QStringList>

// The 48-column texts of the customer account's receipts: the payment receipt ("Recibo de
// Pagamento de Faturas") and the extension receipt ("Recibo de Prorrogacao de Pagamento").

struct CabecalhoRecibo
{
    QString empresa, endereco, moeda = "R$", cidade, usuario, maquina, fantasia;
    QDate hoje;
    QString hora;
    double saldo = 0;  // the customer's debtor balance after the settlement
    double limite = 0; // the customer's credit limit
};

// A centred line: a blank, then (46 - length) / 2 blanks, then the text without accents.
QString LinhaCentradaRecibo(const QString& texto);
// A row line: document (to 15), issue and due dates as dd/mm/yy, the value right-aligned in 8.
QString LinhaParcelaRecibo(const LinhaRecibo& l);

// The payment receipt of `recebido`. It takes the partial wording when the amount received falls
// short of `devido`, the amount due of the entries settled; otherwise the full-discharge wording.
QStringList ReciboPagamento(const CabecalhoRecibo& c, double recebido, double devido,
                            const std::vector<LinhaRecibo>& linhas);

// One copy of the extension receipt: the customer's (`viaCliente`) or the cash desk's. A
// renegotiation's (`distribuido`) lists the extended and the new instalments apart and leaves
// out an empty listing.
QStringList ReciboProrrogacao(const CabecalhoRecibo& c, const std::vector<LinhaRecibo>& linhas,
                              bool viaCliente, bool distribuido);

// The receipt of one entry of the debts list, as it stands.
struct EntradaRecibo
{
    QString documento, referencia, forma;
    QDate vencimento;
    double valorReal = 0, valorPrevisto = 0;
};
// The amount is what was paid when above zero, else what is due.
QStringList ReciboEntrada(const CabecalhoRecibo& c, const EntradaRecibo& e);
