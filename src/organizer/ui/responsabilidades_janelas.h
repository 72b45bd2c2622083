#pragma once

#include "organizer/responsabilidades_atividade.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

// "Minhas responsabilidades": the user's programmed activities with their procedures; a double
// click fetches and opens the procedure's PDF, the magnifier shows the summary enlarged.
class TFrmQvAtividade : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmQvAtividade(QWidget* parent = nullptr);

    void FormShow();
    void VendedorAtividadeAfterScroll();
    void DbgAtividadeDblClick();
    void BtMemoRegraAmpliarClick();

    QLabel *FotoEu, *PnNome, *PnResumo;
    QPlainTextEdit *MeAtividade, *MnResumo;
    QTableWidget* DbgAtividade;
    QPushButton* BtMemoRegraAmpliar;
    ResponsabilidadesUsuario Lista;

private:
    const ResponsabilidadeAtividade* atual() const;
};

// "Resumo pessoal estatistico das atividades": a window of its own, empty for now, on top.
class TParlenkOrganizerGestaoResumoPessoal : public QWidget
{
    Q_OBJECT
public:
    explicit TParlenkOrganizerGestaoResumoPessoal(QWidget* parent = nullptr);
    QPushButton* SaidaF2;
};

// "Compatibilidade": the chart choice, a modal window without content of its own.
class TParlenkOrganizerGraficoSelecao : public QDialog
{
    Q_OBJECT
public:
    explicit TParlenkOrganizerGraficoSelecao(QWidget* parent = nullptr);
};

// Registers "TFrmQvAtividade", "TParlenkOrganizerGestaoResumoPessoal" and
// "TParlenkOrganizerGraficoSelecao".
void RegistrarJanelasResponsabilidades();
