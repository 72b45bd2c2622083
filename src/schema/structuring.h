#pragma once

#include "platform/sql/connection.h"

#include <QString>

// The structuring run: brings a database up to the table catalogue by calling the schema
// data module's creation methods group by group. Groups: "rede" (the shared tables of an
// edition: "Básico", "Sindicato", "Pet", "Tarvel", "Clínica", "Produção"), "maq" (this
// workstation's tables) and "tmp" (the scratch work tables). A filter rebuilds only the
// entries it names. An empty progress text ends the run with its finishing steps.
void EstruturarTabelas(const QString& texto, const QString& edicao, const QString& grupo,
                       const QString& filtro = {}, int maximo = 80, const QString& naoUsado = {});
// Makes sure this machine's local tables exist.
void EstruturarTabelasLocais(const QString& texto = {});
