#include "tables/ui/janelas_tabelas.h"

#include "tables/descricao_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/services/janelas_registradas.h"

#include <QWidget>

void RegistrarJanelasTabelas()
{
    for (const DescricaoTabela& d : DescricoesTabelas()) {
        // A variant opens through its editor's name and the caller's mode word (AbrirEditorTabela).
        if (!d.variante.isEmpty())
            continue;
        const QString editor = d.editor;
        // The tables menu opens the dollar table modal; the others without waiting.
        const QString modoMenu = editor == "EditarDolar" ? QStringLiteral("M") : QString();
        RegistrarJanela(editor, [editor, modoMenu] { AbrirEditorTabela(editor, modoMenu); });
        RegistrarJanela("TTabelasAdmin." + editor, [editor] { AbrirEditorTabela(editor, "M"); });
        // The IBPT table opened by its table name carries the caller's caption suffix.
        if (editor == "EditarIbpTax")
            RegistrarAbridorDocumento("TTabelasAdmin." + editor, [editor](const PedidoDocumento& p) {
                AbrirEditorTabela(editor, "M", p.sufixoTitulo);
            });
        // The union records open as documents of their table's kind, one record alone (the
        // document opener and the organizer's links to them); the calling form comes back.
        if (d.registroUnico && d.tabela.startsWith(QStringLiteral("sindicato")))
            RegistrarAbridorDocumento(d.tabela, [editor](const PedidoDocumento& p) {
                AbrirEditorTabela(editor, "M", {}, p.registro);
                if (p.formulario)
                    p.formulario->setWindowState(Qt::WindowMaximized);
            });
    }
}
