#pragma once

#include <QColor>
#include <QString>

#include "core/services/progresso.h"
#include "core/session/qv_tempo.h"

class QTimer;
class QWidget;
class ctrlTDBGrid;

// Keeping the user informed and managing windows: the progress window, the floating alert,
// whether a window is open, the background timers, grid titles and the menu column width.

// The width in pixels of the main window's menu column, set by EscalaTela.
extern int& PercentualTela;

// The progress window and the floating alert, behind MostrarProgresso, ControlarProgresso and
// MostrarAlerta once installed as the progress service (at start-up).
void MostrarProgressoJanela(const QString& titulo, const QString& texto, int topo, int maximo, int etapa);
void ControlarProgressoJanela(const QString& comando, int maximo);
void MostrarAlertaJanela(const QString& texto, int segundos);
void InstalarJanelasProgresso();

// Someone moving the mouse over `janela` (any of its widgets) is at the keyboard: the messenger's
// exit countdown starts again. Lives as long as the window.
void ReiniciarMensageiroAoMover(QWidget* janela);

// estado: 0 normal, 1 minimised, 2 maximised.
bool FormAbertoPorNome(const QString& nome, int estado, bool mostrar);
bool FormAberto(QWidget* form, int estado, int mostrar, const QString& = {});

void FormatarTitulosGrade(ctrlTDBGrid* grade, const QColor& corTitulo, const QColor& corFonte, int indice);
void EscalaTela();
// The menu column width for a screen width.
int PercentualParaLargura(int largura);
