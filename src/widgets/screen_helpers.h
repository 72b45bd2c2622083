#pragma once

#include "core/services/aviso.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

class QLabel;
class QWidget;
class TImageGen;

// The shared routines every form goes through: look set-up, focusing, pop-up panels, the
// entry/exit colours of edit boxes, button pictures, the help menu and the marks list.

// Colours the forms pass to CorEntradaSaida.
inline const QColor CorEntrada{255, 255, 128};      // pale yellow of the box being typed in
inline const QColor CorSaidaLeitura{192, 192, 192}; // silver of a read-only box left

// Window states as the platform numbers them.
enum EstadoJanela { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

// How AjustarTela scales a form on a screen of w x h pixels: by 100 / divisor, or not at
// all (divisor 0); on a 640-pixel-wide screen only the font changes.
struct FatorTela
{
    int divisor = 0;
    bool somenteFonte = false;
};
FatorTela EscalaDaTela(int largura, int altura);

// The smallest screen the forms are laid out for: a laptop's 1366 by 768, less a panel and a
// title bar.
inline constexpr QSize TelaMinima{1366, 768 - 40};
// A window whose controls ask for more than that gets them in a scroll area, so that it fits the
// laptop and every control can still be scrolled into view; a window that fits is left alone.
void CaberNaTela(QWidget* janela);
// Has every window of the program go through CaberNaTela when it is first shown (the program
// does it at its start; AjustarTela does it too).
void InstalarAjusteTelas();

// Look set-up called by the creation handler of every form: separators, scaling by the
// screen size, and the common keyboard and colour behaviour of the system's forms:
// - Enter moves to the next control (on a button it presses it; memos keep their Enter);
// - Esc closes the form, unless it is a main window;
// - entering an edit box paints it pale yellow and selects its text; leaving paints it back.
// A control with the property "enterProprio" set handles Enter itself; a form with
// "semEsc" set is not closed by Esc.
void AjustarTela(QWidget* form);
// A function key (or any key sequence) that runs an action while the form is active.
void AtalhoTecla(QWidget* form, const QKeySequence& tecla, std::function<void()> acao);

// Gives the control the focus (skipped silently when it cannot take it); with the flag "S"
// (any case) the running handler ends through the silent abort.
void FocarControle(QWidget* controle, const QString& flag);
void CentralizarPainel(QWidget* painel, QWidget* controle, int largura, int altura, bool mostrar,
                       const QString& flag);
// Paints a box's background (a list's or grid's viewport too) in `cor`.
void PintarFundo(QWidget* controle, const QColor& cor);
// tipo "1" entering, anything else leaving.
void CorEntradaSaida(const QString& tipo, QWidget* controle, const QColor& entrada, const QColor& saida,
                     const QColor& entradaLeitura, const QColor& saidaLeitura);
// The mouse cursor back to the default arrow.
void CursorPadrao();

// The program's open forms (top-level windows, hidden ones included; a form that frees
// itself on closing and is no longer visible is on its way out and not counted).
QList<QWidget*> FormulariosAbertos();
// Closes every window of that object name now shown: true when one of them closed.
bool FecharJanelasVisiveis(const QString& nome);
// Each window of that object name now shown stands modal over the program until it is closed.
void EsperarJanelasModais(const QString& nome);
bool ProcurarFormPorTitulo(const QString& texto, int estado, bool fechar, const QString& exato);
// The controls of the global-state form that every screen uses: the help pop-up menu with its
// two items, and the button whose width is the reference width of a 32-pixel button. The form
// hands them in at its creation.
struct ControlesGlobais
{
    QPointer<QMenu> CursoMenu;
    QPointer<QAction> HelpFoco;
    QPointer<QAction> HelpTotal;
    QPointer<QWidget> BtBase32;
};
ControlesGlobais& ControlesTela();

void MenuAjudaControle(QWidget* controle, QWidget* form, Qt::MouseButton botao, const QString& modulo);
// The right button on a button or caption of the window (with `caixas`, on its typing boxes,
// lists and grids too) opens the help file at the control's name (the file's start for a name
// that is no topic number), in place of the control's own menu.
void AjudaPeloBotaoDireito(QWidget* janela, bool caixas = false);
void FundoAleatorio(QLabel* imagem);

// With `comPadrao`, a base that lacks either picture first has the pair fetched (BaixarImagemBotao)
// from the part of the base after "btn/": module, then picture name.
void CarregarImagemBotao(TImageGen* botao, const QString& base, QWidget* legenda, bool comPadrao,
                         const QString& tamanho);
// Fetches nome + "1.bmp" and nome + "2.bmp" (each only when absent from `pasta`) from the maker's
// download area "/public/btn/" + modulo + "/"; the three texts are lower-cased first. An
// installation that names no download server has nothing to fetch from.
void BaixarImagemBotao(const QString& pasta, const QString& nome, const QString& modulo);
void CarregarPngBotao(QWidget* alvo, const QString& arquivo);

int IndiceMarca(const QString& texto);
bool AdicionarMarca(const QString& texto);
bool RemoverMarca(const QString& texto);
