#pragma once

// A valid access key of the test company (São Paulo, May 2026, CNPJ 11.222.333/0001-81, series 1)
// for document number n, of the given model at positions 21-22, with its check digit.

#include <QString>

inline QString ChaveNFeTeste(int n, const char* modelo = "55")
{
    QString k = QStringLiteral("35260511222333000181") + QLatin1String(modelo) + QStringLiteral("001") +
                QStringLiteral("%1").arg(n, 9, 10, QChar('0')) + QLatin1Char('1') +
                QString::number(10000000 + n).right(8);
    int soma = 0, peso = 2;
    for (int i = int(k.size()) - 1; i >= 0; --i) {
        soma += k[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    return k + QString::number(dv >= 10 ? 0 : dv);
}
