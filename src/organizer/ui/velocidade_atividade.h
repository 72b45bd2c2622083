#pragma once

#include "organizer/estatistica_atividade.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

class QChartView;
class QShowEvent;
class QToolButton;

// The organizer's statistics screen (" Statistica de Atividades da Nivaro"): the period, the
// charts of what is unseen, unacknowledged, pending, concluded and created, the activity names,
// the average times and the ranking. The figures come from estatistica_atividade.
class TQvVelocidade : public QWidget
{
    Q_OBJECT
public:
    explicit TQvVelocidade(QWidget* parent = nullptr);
    void SigaGraficoClick();
    // Opens the activity of the row of the average times' activities in the organizer.
    void DbgAtendimentoDblClick(int linha);
    void MediaAtendimentoAfterScroll(int linha);

    QLineEdit *GraficoInicio, *GraficoFim;
    // The calendar pictures of the end (Image1) and of the start (Image2).
    QToolButton *Image1, *Image2;
    QPushButton *Siga, *Saida;
    QTabWidget* Paginas;
    QTableWidget *DbgVelocidade, *DbgMedia, *DbgFuncionario, *DbgAtendimento;
    // The captioned panels of the company averages ("Média da Empresa", with the overall average
    // once computed) and of the chosen responsible's activities ("Total por Responsável").
    QGroupBox *PnMedia, *PnAtendimento;
    QChartView *GraficoNaoCiente, *GraficoNaoVisto, *GraficoPendente, *GraficoConclusao, *GraficoCriacao,
        *GraficoAtividade, *GraficoDolmex, *GraficoTempoMedio, *GraficoMedia;
    EstatisticaAtividade Resultado;
    QList<DuracaoAtividade> Atendimentos; // the rows of DbgAtendimento

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
};
