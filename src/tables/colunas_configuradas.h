#pragma once

#include "tables/descricao_tabela.h"

#include <QString>
#include <QStringList>
#include <vector>

// The column settings a lookup table keeps apart from its editor (fiscal, tax, transport,
// clinic, pet, production, organizer, union and system tables): applied when the editor opening
// the table states no columns of its own.
struct ColunasConfiguradas
{
    QString tabela;
    QStringList ocultas;
    std::vector<ColunaTabela> colunas;
};

// The settings of the table (any letter case); null when it has none here.
const ColunasConfiguradas* ColunasConfiguradasDe(const QString& tabela);

// The fields of a table that has a screen layout of its own (result centres, kits, the clinic's,
// the organizer's and the union's tables); null when it has none.
const ColunasConfiguradas* ColunasConsultaFixaDe(const QString& tabela);

// The editor's description with the table's settings when it states no columns of its own, its
// captions with the currency symbol of the settings loaded.
DescricaoTabela ComColunasConfiguradas(const DescricaoTabela& descricao);
