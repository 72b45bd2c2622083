#include "shell/main/frame_menu_zefra.h"

#include "core/services/janelas_registradas.h"
#include "core/session/rights_checks.h"

#include <QToolButton>

namespace {
// The button stays off while its window opens, so a double click never opens two.
void AbrirDoMenuZefra(QToolButton* botao, const QString& janela, const QString& funcao)
{
    botao->setEnabled(false);
    AbrirJanela(janela, funcao);
    botao->setEnabled(true);
}
} // namespace

TFrameMenuZefra::TFrameMenuZefra(TMenuPrincipal* principal) : TFrameMenu(principal, "FrameMenuZefra")
{
    ImMenuCaixa = Botao("ImMenuCaixa", "Zefra", "Venda de Caixa", "Caixa48");
    ImMenuBalcao = Botao("ImMenuBalcao", "Balcão", "Vendas de Balcão", "Balcao48");
    ImMenuReceita = Botao("ImMenuReceita", "Receita retida", "Receita Retida", "Documento48");
    ImMenuPreco = Botao("ImMenuPreco", "Atualizar Preço", "Atualizar preço", "Expedicao48");
    connect(ImMenuCaixa, &QToolButton::clicked, this,
            [this] { AbrirDoMenuZefra(ImMenuCaixa, "TBalcao", "Zefra (caixa)"); });
    connect(ImMenuBalcao, &QToolButton::clicked, this, [this] {
        AbrirDoMenuZefra(ImMenuBalcao, "TCaixaBalcao", "Balcão (ponto de venda: balcão e diálogos)");
    });
    connect(ImMenuReceita, &QToolButton::clicked, this,
            [this] { AbrirDoMenuZefra(ImMenuReceita, "TZefraReceitaRetida", "Receita retida"); });
    connect(ImMenuPreco, &QToolButton::clicked, this,
            [this] { AbrirDoMenuZefra(ImMenuPreco, "TRelImportFarmacia", "Atualizar Preço"); });
}

void TFrameMenuZefra::MontaMenu()
{
    ImMenuCaixa->setEnabled(TemDireito("caixaver", false));
    ImMenuBalcao->setEnabled(TemDireito("balcaover", false));
    ImMenuReceita->setEnabled(TemDireito("zefradocumentover", false));
    ImMenuPreco->setEnabled(true);
    AplicarTema({{{"Zefra"}, "Zefra", "BaseAmarelo1"}});
    Dispor(ImMenuPreco->x() + ImMenuPreco->width() + 32);
}
