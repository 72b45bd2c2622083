#include "shell/main/frame_menu_atualiza.h"

#include "core/services/janelas_registradas.h"

#include <QToolButton>

TFrameMenuAtualiza::TFrameMenuAtualiza(TMenuPrincipal* principal) : TFrameMenu(principal, "FrameMenuAtualiza")
{
    BtAtualiza = Botao("BtAtualiza", "Atualizar Versão", "Atualizar Versão do Sistema", "download48");
    connect(BtAtualiza, &QToolButton::clicked, this, &TFrameMenuAtualiza::BtAtualizaClick);
}

void TFrameMenuAtualiza::MontaMenu()
{
    LiberarAtivacao();
    AplicarTema({
        {{"Pet"}, "Pet", "BaseVerde1"},
        {{"Estoque"}, nullptr, "BaseMarrom1"},
        {{"Caixa"}, nullptr, "BaseAzul1"},
        {{"Produção"}, "Producao", "BaseCinza1"},
        {{"Zefra"}, "Zefra", "BaseAmarelo1"},
        {{"Financeiro"}, nullptr, "BaseAzul1"},
        {{"Oficina"}, nullptr, "BaseAmarelo1"},
        {{"Tarvel", "Sindicato", "Vantos"}, nullptr, "BaseMarrom1"},
        {{"Relatório"}, nullptr, "BaseCinza1"},
    });
    Dispor(BtAtualiza->x() + BtAtualiza->width() + 20);
}

void TFrameMenuAtualiza::BtAtualizaClick()
{
    AbrirJanela("TFrmAtualiza", "Atualizar Versão");
}
