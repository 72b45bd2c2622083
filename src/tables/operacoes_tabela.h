#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Connection;

// The envelope numbers of the range that were made and those that already existed.
struct NumeracaoEnvelope
{
    int gerados = 0;
    QStringList existentes;
};
// Makes the envelopes numbered `inicial` to `final` that do not exist yet, all in one unit of
// work; the numbers' unique index keeps two workstations from making one number twice.
NumeracaoEnvelope GerarNumerosEnvelope(Connection& conexao, qint64 inicial, qint64 final);

// Blocks (or unblocks) the logged-in user of the row: only a supervisor, who never blocks himself.
// Returns false after the refusal message.
bool BloquearUsuario(Connection& conexao, const QString& recno, const QString& usuario, bool bloquear);

// The tag of a union record for the activity organizer ("Sdc=15[7]": the table's prefix, its
// number column, the record number in brackets) with the second value handed over with it.
struct EtiquetaOrganizador
{
    QString etiqueta;
    QString segundo;
};
// A table linked to the organizer: its prefix, the column numbering its tag and the one handed
// over; `sinal` when the grid shows the link's sign column (`imagemparlenk`).
struct TabelaOrganizador
{
    QString tabela;
    QString prefixo;
    QString numero;
    QString segundo;
    bool sinal = false;
};
const std::vector<TabelaOrganizador>& TabelasOrganizador();
// The tag of the row whose columns `valor` reads; nothing for a table the organizer does not link.
std::optional<EtiquetaOrganizador> EtiquetaDoRegistro(const QString& tabela,
                                                      const std::function<QString(const QString&)>& valor);
