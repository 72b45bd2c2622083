#include "tables/ui/editores_transporte.h"

#include "tables/tabelas_transporte.h"
#include "tables/ui/tabelas_admin.h"

bool AbrirEditorTransporte(const QString& editor, const QStringList& argumentos)
{
    const std::optional<EditorTransporte> e = MontarEditorTransporte(editor, argumentos);
    if (!e)
        return false;
    // The vehicle registry stays open after the call: it keeps the screen's own description.
    if (e->descricao.modo == ModoEditor::SemEspera)
        return AbrirEditorTabela(e->descricao.editor, {});
    auto* tela = new TTabelasAdmin;
    // The module links each new row to the document the screen was opened for.
    tela->Tabela.Documento = e->documento;
    tela->Editar(e->descricao, "M");
    return true;
}
