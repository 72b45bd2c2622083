#include "shell/main/frame_menu_relato.h"

#include "core/services/janelas_registradas.h"
#include "core/session/rights_checks.h"
#include "shell/main/frame_menu_modulos.h"
#include "shell/startup/variaveis.h"

#include <QToolButton>

TFrameMenuRelato::TFrameMenuRelato(TMenuPrincipal* principal) : TFrameMenu(principal, "FrameMenuRelato")
{
    Relatorio = Botao("Relatorio", "Relatório + Gráfico", "Relatórios", "relatoriografico48");
    BtDre = Botao("BtDre", "DRE", "DRE", "Dre48");
    connect(Relatorio, &QToolButton::clicked, this, &TFrameMenuRelato::RelatorioClick);
    connect(BtDre, &QToolButton::clicked, this, &TFrameMenuRelato::BtDreClick);
}

void TFrameMenuRelato::MontaMenu()
{
    AplicarTema({
        {{"Pet"}, "Pet", "BaseVerde1"},
        {{"Estoque", "Sindicato"}, nullptr, "BaseMarrom1"},
        {{"Caixa"}, "Frente de Caixa", "BaseAzul1"},
        {{"Financeiro"}, nullptr, "BaseAzul1"},
        {{"Zefra"}, "Zefra", "BaseAmarelo1"},
        {{"Relatório"}, nullptr, "BaseCinza1"},
        {{"Tarvel", "Vantos"}, nullptr, "BaseMarrom1"},
        {{"Oficina"}, nullptr, "BaseAmarelo1"},
        {{"Produção"}, "Producao", "BaseCinza1"},
    });
    Relatorio->setEnabled(TemDireito("geralrelatoriover", false) || TemDireito("graficover", false));
    BtDre->setEnabled(TemDireito("drever", false));
    Dispor(BtDre->x() + BtDre->width() + 20);
}

void TFrameMenuRelato::RelatorioClick()
{
    if (VariaveisGlobais().NomeModulo.contains("Relatório"))
        AbrirJanelaMinimizando(principal_, "TMenuRelatorio", "Relatório + Gráfico");
    else
        AbrirModulo("Relatório", "Relatório + Gráfico");
}

void TFrameMenuRelato::BtDreClick()
{
    AbrirOuMostrar("FormDre", 0, "TFormDre", "DRE");
}
