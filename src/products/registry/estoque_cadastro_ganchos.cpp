// The registry's commands whose windows are built apart. Each shows the system's notice that
// the function is not available until its piece replaces the body here.
#include "products/registry/estoque_cadastro.h"

#include "products/clone/estoque_clone.h"
#include "products/serials/estoque_serial.h"

#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"

#include <QPushButton>

// Carries out the registry's button commands, either on the current row of the product list or by
// opening a window by its registered name. The row commands first check that the list is open and
// not empty; cloning tells the user when it is not, the others just return. Cloning saves a
// pending edit first, whereas the tax capture puts the row into edit.
void TEstoqueCadastro::BtEstoqueClonarClick()
{
    Dataset& lista = arquivos().Estoque;
    if (!lista.active() || lista.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não existem Produtos Para Clonar !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    if (lista.state() != Dataset::State::Browse)
        GravarClick();
    // Kept before the refresh so that the list can return to the product that was cloned.
    const QString recno = lista.fieldByName("recno").asString();
    TEstoqueClone::Executar(lista.sql(), recno, this);
    lista.refresh();
    lista.locate({"recno"}, {recno});
}

void TEstoqueCadastro::BtCodigoBarraClick()
{
    AbrirJanela("TEstoqueCodigoBarra", "Código de Barra");
}

void TEstoqueCadastro::BtSerieClick()
{
    Dataset& lista = arquivos().Estoque;
    if (!lista.active() || lista.isEmpty())
        return;
    TEstoqueSerial::Executar(lista.fieldByName("empresa").asString(), lista.fieldByName("codigo").asString(),
                             this);
}

void TEstoqueCadastro::ConfigClick()
{
    // The button's state is tested here too, so a call that does not come from a click still obeys
    // it. DefineImprimir does the same.
    if (BtConfig->isEnabled())
        AbrirJanela("TEstoqueConfigEtiqueta", "Configuração de etiqueta");
}

void TEstoqueCadastro::DefineImprimir()
{
    if (BtImprimir->isEnabled())
        AbrirJanela("TEstoqueImpressao", "Preview de Impressão");
}

void TEstoqueCadastro::CapturarImpostoClick()
{
    Dataset& lista = arquivos().Estoque;
    if (!lista.active() || lista.isEmpty())
        return;
    // A row already in edit or insert keeps its state, so values typed so far stay pending while
    // IncluirImpostos runs.
    if (lista.state() == Dataset::State::Browse)
        lista.edit();
    arquivos().IncluirImpostos();
}
