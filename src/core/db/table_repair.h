#pragma once

#include <QString>
#include <memory>

// Creating a table that a routine found missing. The table declarations live above the
// routines that use the tables, so the schema installs the real repair at its creation; until
// then a missing table stays missing.
class ReparoTabelas
{
public:
    virtual ~ReparoTabelas() = default;
    // tipo: "tmp" for this machine's scratch database, any other word for its own database.
    virtual void CriarTabelaAusente(const QString& tabela, const QString& tipo)
    {
        (void)tabela;
        (void)tipo;
    }

    static ReparoTabelas& atual();
    // Installs a repair and returns the one it replaces (null: back to the do-nothing one).
    static std::unique_ptr<ReparoTabelas> instalar(std::unique_ptr<ReparoTabelas> reparo);
};
