#pragma once

#include <QPointer>
#include <QString>

class Dataset;
class QBoxLayout;
class QListWidget;
class QMetaObject;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWidget;
class ctrlTDBGrid;

// Small routines screens call around their controls.

// The screen a report set aside (minimised for a template preview), brought back when the
// preview closes.
extern QPointer<QWidget> FormularioRetorno;
// The control a screen wants focused when a report preview closes.
extern QPointer<QWidget> FocoRetornoRelatorio;
// The screen a report preview brings back maximised when it goes.
extern QPointer<QWidget> FormRetornoRelatorio;

// A button of a screen's command bar: its caption, its hint, added at the end of the bar.
QPushButton* BotaoNaBarra(QBoxLayout* barra, QWidget* pai, const QString& texto, const QString& dica);

// True when at least one item of the check list is checked.
bool AlgumMarcado(QListWidget* lista);
// Closes every open form of exactly that class; with liberar also frees it.
void FecharFormsDaClasse(const QMetaObject& classe, bool liberar);
bool FormAbertoPorTitulo(const QString& titulo);
// Brings back the screen a report set aside (`FormularioRetorno`) maximised and forgets it;
// with none, the messenger's user window when this machine keeps it open.
void RetornarFormularioAnterior();
// Caps Lock in the first panel ("MAIÚSCULAS" / "minúsculas"), Num Lock in the second ("NUM").
void StatusTeclado(QStatusBar* barra);
// The keyboard lock lights as the system reports them (false when it cannot tell).
bool CapsLockLigado();
bool NumLockLigado();

int IndiceNaLista(QListWidget* lista, const QString& texto);
int IndiceNoMemo(QPlainTextEdit* memo, const QString& texto);
bool ExisteNaLista(QListWidget* lista, const QString& texto);
// The first column showing that field (case-insensitive); -1 when none does.
int IndiceColuna(ctrlTDBGrid* grade, const QString& campo);
// Position 0-23 of the module among the first 24 of ListaModulos; 24 when absent.
int IndiceModulo(const QString& modulo);

// Detach a query's event handlers while code walks through it, and attach them again; while
// detached, the grids bound to the query do not follow its cursor (Dataset::disableControls),
// and after they show where the walk left it. There is one saved set: a second
// DesligarEventos before ReligarEventos overwrites it. Code that only needs the grids still
// takes a DisabledControls for the walk.
void DesligarEventos(Dataset& dataset);
void ReligarEventos(Dataset& dataset);
