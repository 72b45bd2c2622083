/*
 * Chooses a row's colours in two passes: the first matching case by kind, payment and due date,
 * then the mark's colours, which replace that choice.
 */
#include "finance/cores_contas.h"

CoresLinha CoresLinhaConta(const LinhaConta& l, const QString& tipoTela, const QDate& hoje, bool marcasVazias,
                           bool historico)
{
    CoresLinha c;
    if (l.tipo == "8" && tipoTela == "2") {
        c = {Qt::red, Qt::white};
    } else if (!l.pago && l.vencimento.isValid() && l.vencimento < hoje) {
        c = {Qt::white, Qt::red};
    } else if (!l.pago && l.vencimento.isValid() && l.vencimento == hoje) {
        c = {Qt::white, Qt::blue};
    } else if (!l.pago && l.vencimento.isValid() && hoje.daysTo(l.vencimento) > 30) {
        // Open entries due in 1 to 30 days miss this case and fall through to the later ones; 31
        // days ahead is the first to turn green.
        c = {Qt::white, Qt::darkGreen};
    } else if ((l.valorReal > 0 && (tipoTela == "1" || tipoTela == "2" || tipoTela == "5")) ||
               (!l.pago && (tipoTela == "3" || tipoTela == "4" || tipoTela == "6"))) {
        c = {Qt::white, QColor(0x000080)};
    } else if (l.tipo == "7") {
        c = {Qt::white, Qt::black};
    } else if (historico) {
        c = {Qt::lightGray, {}};
    }
    // On a screen kind not named below, a marked row keeps its first colours unless its own kind
    // is "7".
    if (!marcasVazias && l.marcado) {
        if (l.tipo == "7" || tipoTela == "2" || tipoTela == "4")
            c = {QColor(0xFFFF9D), Qt::black};
        else if (tipoTela == "1" || tipoTela == "3" || tipoTela == "5" || tipoTela == "6")
            c = {QColor(0x00FFFF), Qt::black};
    }
    return c;
}
