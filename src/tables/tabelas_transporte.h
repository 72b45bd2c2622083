#pragma once

#include "tables/descricao_tabela.h"

#include <QStringList>
#include <optional>

// The row editors of the CT-e and MDF-e documents: each group of a document (drivers, towed
// vehicles, toll vouchers, seals, units, referenced keys, places, route states, persons allowed
// to download the XML) is edited on the lookup-table screen, filtered to the rows of one document
// or of one parent row; the vehicles have a registry of their own.

struct EditorTransporte
{
    DescricaoTabela descricao;
    ContextoDocumento documento;
};

// The editor of an entry method ("EditarCondutores", "TTabelasAdmin.EditarLacres") called with
// the parent id, the document kind ("CTe", "MDFe") and, for places, units and seals, a third
// text: its statement with those values quoted, its caption and the context a new row is linked
// by. Nothing when the method is not one of these or lacks its arguments.
std::optional<EditorTransporte> MontarEditorTransporte(const QString& editor, const QStringList& argumentos);
