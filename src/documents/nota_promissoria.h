#pragma once

#include "platform/sql/connection.h"

#include <QDate>
#include <QString>
#include <vector>

// One promissory note per instalment of a document: the customer (the issuer) promises the
// company the instalment's amount on its due date.
struct NotaPromissoria
{
    QString documento;
    double valor = 0;
    QString cliente;
    QDate dataDocumento, vencimento;
    QString dia, mes, ano; // the due date's parts, the month by name
    QString valorExtenso;
    QString emitenteNome, emitenteCpf, emitenteEndereco;
    QString empresaNome, empresaCpf, empresaEndereco;
};

// The notes of the instalments whose document begins with `numero` (of `empresa`, when given).
std::vector<NotaPromissoria> MontarNotasPromissorias(Connection& rede, const QString& empresa,
                                                     const QString& numero);
