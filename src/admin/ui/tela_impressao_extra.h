#pragma once

#include "admin/impressao_extra.h"

#include <QWidget>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The "Impressão Extra" page of the configuration screen: the grid of the shop's extra prints,
// the description of the chosen one under it, and its four buttons. Rows are added only by
// "&Incluir"; each row is written through its checks.
class TImpressaoExtra : public QWidget
{
    Q_OBJECT
public:
    explicit TImpressaoExtra(QWidget* parent = nullptr);

    void Carregar();
    void BtImpExtraIncluirClick();
    // Writes the current row; false when a check refused it (its message shown, the cell focused).
    bool BtImpExtraSalvarClick();
    // A row changed in the grid is written when the grid leaves it, as the row being edited
    // posts; a refused row keeps the grid on it.
    void BtImpExtraExcluirClick();
    void BtImpExtraDesignClick();
    const std::vector<LinhaImpressaoExtra>& Linhas() const { return linhas_; }

    QTableWidget* Grade;
    QPlainTextEdit* Descricao;
    QPushButton* BtImpExtraIncluir;
    QPushButton* BtImpExtraSalvar;
    QPushButton* BtImpExtraExcluir;
    QPushButton* BtImpExtraDesign;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MostrarLinha(int linha);
    void LerLinha(int linha);
    // A typed module must be one of the pick list's (ExigePickup).
    void ConferirModulo(int linha);
    bool GravarLinha(int linha);

    std::vector<LinhaImpressaoExtra> linhas_;
    std::vector<bool> alteradas_; // per row: changed since it was read or written
    bool carregando_ = false;
    bool saindoDaLinha_ = false;
};
