#include "shell/main/frame_menu.h"

#include "core/services/janelas_registradas.h"
#include "shell/main/menu_pictures.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/variaveis.h"
#include "widgets/glyphs.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>

TFrameMenu::TFrameMenu(TMenuPrincipal* principal, const QString& nome)
    : TFrameTransparent(principal), principal_(principal)
{
    setObjectName(nome);
    // The frame places itself right of the menu column.
    setProperty("posicionado", true);
    Pn1 = new QFrame(this);
    Pn1->setObjectName("Pn1");
    ImBase = new QLabel(Pn1);
    ImBase->setObjectName("ImBase");
    ImBase->setScaledContents(true);
    ImBase->lower();
    ImBase->installEventFilter(this);
    hide();
}

QToolButton* TFrameMenu::Botao(const char* nome, const QString& legenda, const QString& dica,
                               const QString& glifo)
{
    auto* b = new QToolButton(Pn1);
    b->setObjectName(nome);
    b->setText(legenda);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setIcon(QIcon(QPixmap::fromImage(DesenharGlifo(glifo, 48))));
    b->setIconSize({48, 48});
    b->setFixedSize(110, 84);
    b->setCursor(Qt::PointingHandCursor);
    b->installEventFilter(this);
    b->move(10 + int(Botoes.size()) * 116, 8);
    Botoes << b;
    return b;
}

void TFrameMenu::AplicarTema(const QList<Tema>& temas)
{
    TVariaveis& v = VariaveisGlobais();
    const QString modulo = v.NomeModulo;
    for (const Tema& tema : temas)
        for (const QString& palavra : tema.palavras)
            if (modulo.contains(palavra)) {
                if (tema.base) {
                    NomeBase = tema.base;
                    ImBase->setPixmap(QPixmap::fromImage(DesenharBase(NomeBase, {800, 100})));
                }
                if (tema.sistemaAtivo)
                    v.AlterarTexto(&TVariaveis::SistemaAtivo, QString::fromUtf8(tema.sistemaAtivo));
                return;
            }
}

void TFrameMenu::LiberarAtivacao()
{
    VariaveisGlobais().AtivacaoFeita = false;
}

int TFrameMenu::BotoesPorLinha(int maximo) const
{
    const int espaco =
        parentWidget() ? parentWidget()->width() - (principal_->LarguraMenu + 30) - 10 : 10 + maximo * 116;
    return std::clamp((espaco - 10) / 116, 1, std::max(1, maximo));
}

QSize TFrameMenu::DisporEmLinhas(const QList<QToolButton*>& botoes, int porLinha, int topo, int passo)
{
    int coluna = 0, linha = 0, largura = 0, altura = 0;
    for (QToolButton* b : botoes) {
        // A button the area hid keeps no place.
        if (b->isHidden() && b->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        if (coluna == porLinha) {
            coluna = 0;
            ++linha;
        }
        b->move(10 + coluna * 116, topo + linha * passo);
        largura = std::max(largura, 10 + (coluna + 1) * 116);
        altura = std::max(altura, topo + linha * passo + b->height());
        ++coluna;
    }
    return {largura, altura};
}

void TFrameMenu::Dispor(int largura, int maximoPorLinha)
{
    // The buttons run in one row when the room right of the menu column holds it, and wrap
    // into more rows on a narrower screen, so that none lies outside the window.
    const int maximo = maximoPorLinha > 0 ? maximoPorLinha : int(Botoes.size());
    const QSize ocupado = DisporEmLinhas(Botoes, BotoesPorLinha(maximo), 8, 92);
    const int larguraFinal = std::max(largura, ocupado.width() + 10);
    const int altura = std::max(100, ocupado.height() + 8);
    Pn1->setGeometry(0, 0, larguraFinal, altura);
    ImBase->setGeometry(0, 0, larguraFinal, altura);
    setGeometry(principal_->LarguraMenu + 30, 80, larguraFinal, altura);
    show();
}

bool TFrameMenu::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ImBase && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        ImBaseClick();
        return true;
    }
    if (evento->type() == QEvent::MouseButtonPress && Botoes.contains(static_cast<QToolButton*>(objeto)))
        MenuAjudaControle(static_cast<QWidget*>(objeto), principal_,
                          static_cast<QMouseEvent*>(evento)->button(), "help_nivaro_operacional");
    return TFrameTransparent::eventFilter(objeto, evento);
}

void AbrirOuMostrar(const QString& nomeForm, int estado, const QString& janela, const QString& funcao)
{
    if (FormAbertoPorNome(nomeForm, estado, true))
        return;
    AbrirJanela(janela, funcao);
}

void AbrirJanelaMinimizando(TMenuPrincipal* principal, const QString& janela, const QString& funcao)
{
    if (!JanelaRegistrada(janela)) {
        AbrirJanela(janela, funcao);
        return;
    }
    principal->showMinimized();
    AbrirJanela(janela, funcao);
    principal->showMaximized();
}
