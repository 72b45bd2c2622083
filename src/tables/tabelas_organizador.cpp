#include "tables/tabelas_organizador.h"

#include "tables/descricao_tabela.h"
#include "tables/tabelas_admin.h"

#include <QLineEdit>

// The activity organizer's own lookup tables: the subjects and the priorities of an activity.

std::vector<DescricaoTabela> DescricoesOrganizador()
{
    return {
        {.editor = "EditarAssunto",
         .tabela = "assunto",
         .sql = "select * from assunto order by assunto",
         .titulo = "Assunto do Parlenk",
         .direito = "parlenkassunto",
         .protegidos = "EIA",
         .ligados = "F",
         .modo = ModoEditor::SemEspera,
         .ocultas = {"recno"},
         .memo = "descricao",
         .tituloMemo = "Descrição do Assunto"},
        // Anyone adds a priority; changing or removing one is a supervisor's.
        {.editor = "EditarPriori",
         .tabela = "priori",
         .sql = "select * from priori order by prioridade",
         .titulo = "Tipo de Prioridade",
         .ligados = "I",
         .modo = ModoEditor::Modal,
         .ocultas = {"recno"},
         .somenteSupervisor = true},
    };
}

void AbrirEditorAssunto(const QString& assunto)
{
    const DescricaoTabela* d = DescricaoDoEditor("EditarAssunto");
    if (!d)
        return;
    auto* tela = new TTabelasAdmin;
    tela->Editar(*d, {});
    if (assunto.trimmed().isEmpty())
        return;
    if (auto* filtro = tela->findChild<QLineEdit*>("FtAssunto")) {
        filtro->setText(assunto);
        tela->SigaFiltrarClick();
    }
}
