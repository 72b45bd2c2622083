// The registry opened by the purchase entry from a supplier's XML, once per product it creates.
#include "products/ui/registry/estoque_cadastro.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/ui/dialog_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

bool TEstoqueCadastro::importacaoXml() const
{
    // The mode is told by the filter command: the product to complete is the only one listed.
    return !BtFiltro->isEnabled();
}

void TEstoqueCadastro::IniciarImportacaoXml()
{
    // Closing after each product only hides the screen, keeping it and its data module.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (arquivos_->config.naoAlterarCodigo)
        if (QLineEdit* codigo = campo("codigo"))
            codigo->setReadOnly(true);
    for (QPushButton* b : {BtEstoqueClonar, BtImprimir, Preview, BtExcluir, BtConfig, BtIncluir})
        b->setEnabled(false);
}

void TEstoqueCadastro::AbrirProdutoXml(const QString& codigo, const QString& empresa)
{
    BtFiltro->setEnabled(true);
    FiltrarProduto(codigo, empresa);
    BtFiltro->setEnabled(false);
    FormShow();
}

void TEstoqueCadastro::MostrarProdutoXml(const QString& codigo, const QString& empresa)
{
    setWindowModality(Qt::ApplicationModal);
    AbrirProdutoXml(codigo, empresa);
    // Closing the screen (it stays for the next product) hides it and ends the wait.
    DialogService::current().waitUntilClosed(*this);
    setWindowModality(Qt::NonModal);
}

void TEstoqueCadastro::EncerrarImportacaoXml()
{
    BtFiltro->setEnabled(true);
    setAttribute(Qt::WA_DeleteOnClose, true);
    // Hidden after the last product, the screen is closed and freed all the same.
    if (!close())
        return;
    if (!isVisible())
        deleteLater();
}
