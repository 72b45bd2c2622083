#include "tables/ui/tabelas_organizador.h"

#include "tables/descricao_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include <QLineEdit>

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
