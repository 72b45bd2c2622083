#pragma once

#include "platform/widgets/frame_transparent.h"

#include <QList>
#include <QString>
#include <QStringList>

class QFrame;
class QLabel;
class QToolButton;
class TMenuPrincipal;

// The common ground of the module menu frames: a panel `Pn1` with the background picture
// `ImBase` and big buttons (glyph above caption). The main window creates a frame for the
// area chosen in its list and calls MontaMenu; the buttons open the area's windows.
class TFrameMenu : public TFrameTransparent
{
    Q_OBJECT
public:
    TFrameMenu(TMenuPrincipal* principal, const QString& nome);

    virtual void MontaMenu() = 0;
    // A click on the background picture; most frames do nothing with it.
    virtual void ImBaseClick() {}

    QFrame* Pn1;
    QLabel* ImBase;
    QList<QToolButton*> Botoes;

    // The background chosen by the theme ("BaseAmarelo1", ...), empty while none is.
    QString NomeBase;

    // One theme word: the words tried, the text SistemaAtivo takes (null: unchanged) and the
    // background picture (null: unchanged).
    struct Tema
    {
        QStringList palavras;
        const char* sistemaAtivo;
        const char* base;
    };

protected:
    QToolButton* Botao(const char* nome, const QString& legenda, const QString& dica, const QString& glifo);
    // The first word found inside the module name sets the background and SistemaAtivo.
    void AplicarTema(const QList<Tema>& temas);
    // Clears the database activation's once-flag, so that the theme's change of SistemaAtivo
    // re-applies the edition.
    void LiberarAtivacao();
    // Pn1 and ImBase as wide as given, the frame right of the menu column, shown; at most
    // `maximoPorLinha` buttons side by side when given (an area laid out in rows of its own).
    void Dispor(int largura, int maximoPorLinha = 0);
    // How many buttons fit side by side right of the menu column (at most `maximo`).
    int BotoesPorLinha(int maximo) const;
    // Places the buttons in rows of `porLinha` from `topo`, `passo` apart; the size they take.
    static QSize DisporEmLinhas(const QList<QToolButton*>& botoes, int porLinha, int topo, int passo);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    TMenuPrincipal* principal_;
};

// A window of another area opened with the main window minimised, as the full-screen windows
// of the video lessons and the time clock want; the main window is maximised again after.
void AbrirJanelaMinimizando(TMenuPrincipal* principal, const QString& janela, const QString& funcao);
// The window of another area, unless a window of that form name is open (then it is shown).
void AbrirOuMostrar(const QString& nomeForm, int estado, const QString& janela, const QString& funcao);
