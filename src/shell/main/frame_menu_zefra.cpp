#include "shell/main/frame_menu_zefra.h"

#include "core/services/janelas_registradas.h"
#include "core/session/company_lists.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "shell/main/menu_principal.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QPointer>
#include <QToolButton>

namespace {
// Every screen of the pharmacy works for this machine's cash desk and the default company, so
// neither may be missing. The main window steps aside for the screen; the button stays off while
// its window opens, so a double click never opens two. The cash desk and the counter bring their
// open screen back themselves; for the pharmacy's own screens (`nomeAberta`, their object name)
// the open one comes to the front, maximised, rather than a second one, and the shell works as
// "Zefra" again.
void AbrirDoMenuZefra(TMenuPrincipal* principal, QToolButton* botao, const QString& janela,
                      const QString& funcao, const QString& nomeAberta = {})
{
    ExigirNumeroCaixa();
    ExigirEmpresaPadrao();
    QPointer<QToolButton> vivo(botao);
    botao->setEnabled(false);
    // The screen takes the desktop; the main window comes back maximised when restored.
    if (principal)
        principal->showMinimized();
    if (nomeAberta.isEmpty())
        AbrirJanela(janela, funcao);
    else if (!FormAbertoPorNome(nomeAberta, wsMaximized, true)) {
        EstadoVariaveis().SistemaAtivo = "Zefra";
        AbrirJanela(janela, funcao);
    }
    if (vivo)
        vivo->setEnabled(true);
}
} // namespace

TFrameMenuZefra::TFrameMenuZefra(TMenuPrincipal* principal) : TFrameMenu(principal, "FrameMenuZefra")
{
    ImMenuCaixa = Botao("ImMenuCaixa", "Zefra", "Venda de Caixa", "Caixa48");
    ImMenuBalcao = Botao("ImMenuBalcao", "Balcão", "Vendas de Balcão", "Balcao48");
    ImMenuReceita = Botao("ImMenuReceita", "Receita retida", "Receita Retida", "Documento48");
    ImMenuPreco = Botao("ImMenuPreco", "Atualizar Preço", "Atualizar preço", "Expedicao48");
    connect(ImMenuCaixa, &QToolButton::clicked, this,
            [this] { AbrirDoMenuZefra(principal_, ImMenuCaixa, "TBalcao", "Zefra (caixa)"); });
    connect(ImMenuBalcao, &QToolButton::clicked, this, [this] {
        AbrirDoMenuZefra(principal_, ImMenuBalcao, "TCaixaBalcao",
                         "Balcão (ponto de venda: balcão e diálogos)");
    });
    connect(ImMenuReceita, &QToolButton::clicked, this, [this] {
        AbrirDoMenuZefra(principal_, ImMenuReceita, "TZefraReceitaRetida", "Receita retida",
                         "ZefraReceitaRetida");
    });
    connect(ImMenuPreco, &QToolButton::clicked, this, [this] {
        AbrirDoMenuZefra(principal_, ImMenuPreco, "TRelImportFarmacia", "Atualizar Preço",
                         "RelImportFarmacia");
    });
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
