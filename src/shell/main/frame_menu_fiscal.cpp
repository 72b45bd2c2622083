#include "shell/main/frame_menu_fiscal.h"

#include "shell/main/frame_menu_modulos.h"
#include "shell/startup/variaveis.h"

#include <QToolButton>

TFrameMenuFiscal::TFrameMenuFiscal(TMenuPrincipal* principal) : TFrameMenu(principal, "FrameMenuFiscal")
{
    BtSpedPisCofins = Botao("BtSpedPisCofins", "Sped Pis Cofins", "Gerar Sped Pis Cofins", "Piscofins48");
    BtSped = Botao("BtSped", "Sped Fiscal", "Gerar Sped Fiscal", "Sped48");
    BtSintegra = Botao("BtSintegra", "Sintegra", "Gerar Sintegra", "Sintegra48");
    connect(BtSpedPisCofins, &QToolButton::clicked, this,
            [] { AbrirModulo("SpedPisCofins", "Sped Pis Cofins"); });
    connect(BtSped, &QToolButton::clicked, this, [] { AbrirModulo("Sped", "Sped Fiscal"); });
    connect(BtSintegra, &QToolButton::clicked, this, [] { AbrirModulo("Sintegra", "Sintegra"); });
}

void TFrameMenuFiscal::MontaMenu()
{
    AplicarTema({
        {{"Relatório"}, "Relatorio", "BaseCinza1"},
        {{"Cobrança"}, "Cobrança", "BaseVerde0"},
        {{"Financeiro", "Sped", "Sintegra"}, nullptr, "BaseAzul1"},
        {{"Oficina"}, nullptr, "BaseAmarelo1"},
        {{"Zefra"}, "Zefra", "BaseAmarelo1"},
        {{"Pet"}, "Pet", "BaseVerde1"},
        {{"Ótica"}, "Otica", nullptr},
        {{"Zuzuverida"}, nullptr, "BaseAzul1"},
        {{"Estoque"}, nullptr, "BaseMarrom1"},
        {{"Caixa"}, "Frente de Caixa", "BaseAzul1"},
        {{"Tarvel", "Vantos"}, nullptr, "BaseMarrom1"},
        {{"Produção"}, "Producao", "BaseCinza1"},
    });
    Dispor(BtSintegra->x() + BtSintegra->width() + 20);
    // A module named after one of the files offers that file alone.
    const QString modulo = VariaveisGlobais().NomeModulo.toUpper();
    const bool sped = modulo.contains("SPED");
    const bool sintegra = !sped && modulo.contains("SINTEGRA");
    const bool cofins = !sped && !sintegra && modulo.contains("COFINS");
    const bool todos = !sped && !sintegra && !cofins;
    BtSped->setVisible(todos || sped);
    BtSintegra->setVisible(todos || sintegra);
    BtSpedPisCofins->setVisible(todos || cofins);
}
