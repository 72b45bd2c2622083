#pragma once

#include "core/documents/contagem_estoque.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// "Contagem de Estoque": runs the recount on a connection of its own in a worker thread while
// this window shows each step. "Siga" runs the full count (repair, counters, history when
// ticked, balances); the quick count (no repair) runs for the callers that only need balances,
// and on Alt+S.
class TFrmContagemEstoque : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmContagemEstoque(QWidget* parent = nullptr);

    // Ticks "Contar histórico" as asked; "M" shows the window modally (the user then presses
    // "Siga"), anything else shows it without waiting.
    void MostraContagem(bool contarHistorico, const QString& modo);
    // The full run (`completa`) or the quick run, which closes the window when it ends.
    ResultadoContagem BtSigaClick(bool completa);

    QLabel* LbProgresso;
    QPushButton* BtSiga;
    QPushButton* BtSaida;
    QCheckBox* CkContarHistorico;
    // Shown while a count runs: `Etapa` one step per stage of the full count (ten), `Progresso`
    // the steps within.
    QFrame* PnProgresso;
    QProgressBar* Etapa;
    QProgressBar* Progresso;
    QPlainTextEdit* Memo1;
    QTimer* TempoSaida; // closes the window 20 seconds after a full count

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    ResultadoContagem
    executar(const std::function<ResultadoContagem(Connection&, const StatusContagem&)>& trabalho);
    void AvancarEtapa();
    int passos_ = 0;
};

// Runs a count in a worker thread on its own connection, showing its steps in `andamento`
// (may be null); returns when it ends, keeping the window responsive meanwhile.
ResultadoContagem
ContagemEmSegundoPlano(const std::function<ResultadoContagem(Connection&, const StatusContagem&)>& trabalho,
                       const std::function<void(const QString&)>& andamento);
