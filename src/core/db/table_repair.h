#pragma once

#include <QString>
#include <memory>

// Creating a table that a routine found missing: every routine that finds a table missing
// (opening a query, emptying a table, writing a log row) asks this one hook. The table
// declarations live above the routines that use the tables, so the schema installs the real
// repair at its creation; until then only the month's log tables, which this layer declares
// itself, are made, and any other missing table stays missing.
class ReparoTabelas
{
public:
    virtual ~ReparoTabelas() = default;
    // tipo: "tmp" for this machine's scratch database, "rede" for the shared one, any other word
    // for this machine's own database.
    virtual void CriarTabelaAusente(const QString& tabela, const QString& tipo);

    // A month's activity-log table: "lg" + two-digit month + four-digit year.
    static bool TabelaDeLog(const QString& tabela);

    static ReparoTabelas& atual();
    // Installs a repair and returns the one it replaces (null: back to the do-nothing one).
    static std::unique_ptr<ReparoTabelas> instalar(std::unique_ptr<ReparoTabelas> reparo);
};
