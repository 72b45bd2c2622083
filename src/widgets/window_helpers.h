#pragma once

#include <QColor>
#include <QString>

class QTimer;
class QWidget;
class ctrlTDBGrid;

// Keeping the user informed and managing windows: the progress window, the floating alert,
// whether a window is open, the background timers, grid titles and the menu column width.

// The width in pixels of the main window's menu column, set by EscalaTela.
extern int PercentualTela;

// A call with the caption or the text "fechar" (any case) closes the progress window.
void MostrarProgresso(const QString& titulo, const QString& texto, int topo, int maximo, int etapa);
// Commands "fechar", "remontar", "criar" and "andamento" (any case); errors are ignored.
void ControlarProgresso(const QString&, const QString& comando, const QString&, int maximo, int);
// An empty text closes the alert; seconds below 1 keep it until it is closed.
void MostrarAlerta(const QString& texto, int segundos);

// estado: 0 normal, 1 minimised, 2 maximised.
bool FormAbertoPorNome(const QString& nome, int estado, bool mostrar);
bool FormAberto(QWidget* form, int estado, int mostrar, const QString& = {});

void PararTimers();
void ReiniciarTimer(QTimer* timer);
void FormatarTitulosGrade(ctrlTDBGrid* grade, const QColor& corTitulo, const QColor& corFonte, int indice);
void EscalaTela();
// The menu column width for a screen width.
int PercentualParaLargura(int largura);
