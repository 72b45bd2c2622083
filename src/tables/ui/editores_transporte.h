#pragma once

#include <QStringList>

// Opens the lookup-table screen on the CT-e or MDF-e row editor that `MontarEditorTransporte`
// builds (modal; the vehicle registry without waiting). False when there is no such editor.
bool AbrirEditorTransporte(const QString& editor, const QStringList& argumentos);
