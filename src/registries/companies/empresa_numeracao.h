#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The document counters of a company as the page "Numeração" shows them: the last number used
// of each document kind, in the page's order with its caption.
struct ContadorEmpresa
{
    const char* coluna;
    const char* titulo;
};
const std::vector<ContadorEmpresa>& ContadoresEmpresa();

// The counters of the company row, in the order above (empty texts when the row is gone).
QStringList LerNumeracaoEmpresa(const QString& recno);

// Writes the counters the user changed: `lidos` are the values the page showed, `novos` what it
// holds now, both in the order above. Only changed counters are written, and each only while it
// still holds the value read: the document numbering advances these counters from every
// workstation, and a page left open must not move one back under a number already issued.
struct ResultadoNumeracao
{
    QString motivo;          // why nothing was written (after the user's name), or empty
    bool recarregar = false; // another workstation moved a counter: the page reads them again
};
ResultadoNumeracao GravarNumeracaoEmpresa(const QString& recno, const QStringList& lidos,
                                          const QStringList& novos);
