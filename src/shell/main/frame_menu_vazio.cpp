#include "shell/main/frame_menu_vazio.h"

#include "shell/main/menu_principal.h"

#include <QPalette>

const AreaVazia AreasVazias[] = {
    {"Financeiro", "FrameMenuFinanceiro", 0},
    {"Oficina", "FrameMenuOficina", 617},
    {"Tarvel", "FrameMenuGourmet", 0},
    {"Mercado", "FrameMenuMercado", 617},
    {"Cobrança", "FrameMenuCobranca", 0},
    {"Produção", "FrameMenuProducao", 0},
    {"Pet", "FrameMenuPet", 617},
    {"Ótica", "FrameMenuOtica", 617},
    {"Beauty", "FrameMenuBeauty", 617},
    {"Clínica", "FrameMenuDental", 617},
    {"Vantos", "FrameMenuVantos", 617},
    {"Sindicato", "FrameMenuSindicato", 0},
    {"Migrador", "FrameMenuMigrador", 461},
    {"Núcleo", "FrameMenuNucleo", 0},
    {"Tele Marketing", "FrameMenuTelemarketing", 0},
    {"Bens Patrimoniais", "FrameMenuBens", 0},
    {"Caixa", "FrameMenuCaixa", 617},
    {"Clean", "FrameMenuCaixa", 617},
    {"Sped", "FrameMenuSped", 0},
    {"Sintegra", "FrameMenuSintegra", 0},
};
const int QuantidadeAreasVazias = int(std::size(AreasVazias));

TFrameMenuVazio::TFrameMenuVazio(TMenuPrincipal* principal, const QString& nome, int largura)
    : TFrameMenu(principal, nome)
{
    Pn1->hide();
    if (largura <= 0)
        return;
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::blue);
    setPalette(p);
    setGeometry(principal->LarguraMenu + 30, 80, largura, 160);
    show();
}
