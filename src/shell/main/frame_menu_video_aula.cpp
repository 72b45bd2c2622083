#include "shell/main/frame_menu_video_aula.h"

#include <QToolButton>

TFrameMenuVideoAula::TFrameMenuVideoAula(TMenuPrincipal* principal)
    : TFrameMenu(principal, "FrameMenuVideoAula")
{
    BtVideoAula = Botao("BtVideoAula", "Vídeo aula", "Treinamento com vídeo aula", "VideoAula48");
    connect(BtVideoAula, &QToolButton::clicked, this, &TFrameMenuVideoAula::BtVideoAulaClick);
}

void TFrameMenuVideoAula::MontaMenu()
{
    LiberarAtivacao();
    AplicarTema({
        {{"Relatório"}, "Relatorio", "BaseCinza1"},
        {{"Cobrança"}, "Cobrança", "BaseVerde1"},
        {{"Produção"}, "Producao", "BaseCinza1"},
        {{"Financeiro"}, nullptr, "BaseAzul1"},
        {{"Oficina"}, nullptr, "BaseAmarelo1"},
        {{"Zefra"}, "Zefra", "BaseAmarelo1"},
        {{"Pet"}, "Pet", "BaseVerde1"},
        {{"Sped"}, "Sped", "BaseAzul1"},
        {{"Ótica"}, "Otica", nullptr},
        {{"Zuzuverida"}, nullptr, "BaseAzul1"},
        {{"Sintegra"}, "Sintegra", "BaseAzul1"},
        {{"Caixa", "Núcleo"}, "Frente de Caixa", "BaseAzul1"},
        {{"Estoque", "Tarvel", "Sindicato", "Vantos"}, nullptr, "BaseMarrom1"},
    });
    Dispor(BtVideoAula->x() + BtVideoAula->width() + 20);
}

void TFrameMenuVideoAula::BtVideoAulaClick()
{
    AbrirJanelaMinimizando(principal_, "TFrmMestre", "Vídeo aula");
}
