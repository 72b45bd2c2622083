#pragma once

#include "platform/sql/dataset.h"
#include "products/grid/distribuicao_grade.h"

#include <QDialog>
#include <memory>

class ctrlTDBGrid;
class ModeloGradeEditavel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// The "Grade" dialog: splits a document item's quantity over the product's grid cells. A cell's
// quantity is typed in the grid's "Qtde" column (or in the box below it).
class TGradeLancamento : public QDialog
{
    Q_OBJECT
public:
    explicit TGradeLancamento(const PedidoGrade& pedido, QWidget* parent = nullptr);
    ~TGradeLancamento() override;

    // Shows the dialog modally and returns the item id of the recorded distribution, or "0"
    // when the user left without completing it.
    static QString AbrirCamposGrade(const QString& IdItem, const QString& Codigo, const QString& Empresa,
                                    const QString& Numero, const QString& Qtde, const QString& Tipo,
                                    const QString& Origem, QWidget* parent = nullptr);

    DistribuicaoGrade& distribuicao() { return *distribuicao_; }
    QString resultado(); // the answer after the dialog closed

    ctrlTDBGrid* DbgGradeMovimento = nullptr;
    QTableWidget* DbgGradeSelecao = nullptr;
    QWidget* PnEscolhaItemGrade = nullptr;
    QLineEdit* EdtQtdeSolicitadaMovimento = nullptr;
    QLineEdit* EdQtde = nullptr;
    QPushButton *BtIncluirItenGrade = nullptr, *BtExcluirIten = nullptr, *BtSalvar = nullptr,
                *BtSiga = nullptr, *BtSaldo = nullptr, *BtSair = nullptr;
    QPushButton *BtSigaSelecao = nullptr, *BtSairSelecao = nullptr;

    // The cell list, for a new row or for the work row `linha`, which the chosen cell replaces.
    void MontaSelecao(const QString& linha = {});
    void DbgGradeSelecaoDblClick();
    // The cell list closed without a choice: the rows are read again and the grid takes the focus.
    void BtSairSelecaoClick();
    // The balance of each of the product's cells.
    void BtSaldoClick();
    void BtSalvarClick();
    void BtExcluirItenClick();
    void EfetivaTransferencia();
    void BtSairClick();

    // Enter in the grid: on "Qtde" a typed quantity is saved (the next cell is asked for, or the
    // distribution completed), else the grid moves to "Descrição 1 [F3]".
    void EnterGrade();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void atualizar();
    // After a cell's quantity is saved (`gravou`) or a row deleted: the distribution is completed
    // when nothing is left; else a save asks for the next cell.
    void depoisDeGravar(bool gravou = true);
    QString linhaAtual();

    std::unique_ptr<DistribuicaoGrade> distribuicao_;
    Dataset movimento_;
    ModeloGradeEditavel* modelo_ = nullptr;
    bool qtdeDigitada_ = false; // a quantity typed in the grid since the last Enter
    bool saiuComEsc_ = false;
    QString resposta_;
    QString linhaTroca_; // the work row whose cell the list is choosing; empty: a new row
};
