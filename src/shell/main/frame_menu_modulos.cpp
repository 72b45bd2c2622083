#include "shell/main/frame_menu_modulos.h"

#include "core/services/janelas_registradas.h"

#include <QToolButton>

void AbrirModulo(const QString& modulo, const QString& legenda)
{
    AbrirJanela("Modulo" + modulo, legenda);
}

TFrameMenuModulos::TFrameMenuModulos(TMenuPrincipal* principal) : TFrameMenu(principal, "FrameMenuModulos")
{
    BtFinanceiro = Botao("BtFinanceiro", "Financeiro", "Acesso ao módulo Financeiro", "financeiro48");
    BtCobranca = Botao("BtCobranca", "Cobrança", "Acesso ao módulo de Cobrança", "cobranca48");
    BtEstoque = Botao("BtEstoque", "Estoque", "Acesso ao módulo de Estoque", "Estoque48");
    Relatorio = Botao("Relatorio", "Relatório + Gráfico", "Relatórios", "relatoriografico48");
    connect(BtFinanceiro, &QToolButton::clicked, this, [] { AbrirModulo("Financeiro", "Financeiro"); });
    connect(BtCobranca, &QToolButton::clicked, this, [] { AbrirModulo("Cobrança", "Cobrança"); });
    connect(BtEstoque, &QToolButton::clicked, this, [] { AbrirModulo("Estoque", "Estoque"); });
    // The button does what the frame's background does: a button that answers nothing looks broken.
    connect(Relatorio, &QToolButton::clicked, this, [this] { ImBaseClick(); });
}

void TFrameMenuModulos::MontaMenu()
{
    AplicarTema({
        {{"Relatório"}, "Relatorio", "BaseCinza1"},
        {{"Cobrança"}, "Cobrança", "BaseVerde0"},
        {{"Financeiro", "Sped"}, nullptr, "BaseAzul1"},
        {{"Oficina"}, nullptr, "BaseAmarelo1"},
        {{"Zefra"}, "Zefra", "BaseAmarelo1"},
        {{"Pet"}, "Pet", "BaseVerde1"},
        {{"Ótica"}, "Otica", nullptr},
        {{"Zuzuverida"}, nullptr, "BaseAzul1"},
        {{"Caixa"}, "Frente de Caixa", "BaseAzul1"},
        {{"Estoque", "Tarvel", "Vantos", "Sindicato"}, nullptr, "BaseMarrom1"},
        {{"Produção"}, "Producao", "BaseCinza1"},
    });
    Dispor(BtEstoque->x() + BtEstoque->width() + 20);
}

void TFrameMenuModulos::ImBaseClick()
{
    AbrirModulo("Relatório", "Relatório + Gráfico");
}
