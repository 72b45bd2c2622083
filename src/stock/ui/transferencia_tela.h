#pragma once

#include <QDialog>
#include <memory>

class Dataset;
class ModeloGradeEditavel;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

// " Transferência de Produtos entre Filiais": captures this workstation's list of products the
// destination company lacks, lets the user adjust it, and writes the transfer.
class TEstoqueTransferencia : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueTransferencia(QWidget* parent = nullptr);
    ~TEstoqueTransferencia() override;

    // Offers the recount first, then shows the window modally.
    void MostraTransfere();
    void CapturarTransfereClick();
    void SigaCapClick();
    void SigaTransfereClick();
    void ExcluirTransfereClick();
    void AbrirLista();
    // Prints the list as it stands, with the line amounts and their sum.
    void PreviewTransfereClick();
    // F3 on the unit column, with related units in use: the product's related unit becomes the
    // line's unit, with its quantity. False (after a message) when none was chosen.
    bool EscolherUnidadeLinha();
    // Space on a line: its selection turns between "S" and "N" and the line is saved.
    void AlternarTransfere();
    // Saves the line being typed into.
    void SalvarTransfereClick();

    QComboBox* CbOrigem;
    QComboBox* CbDestino;
    QLineEdit* EdPeso;
    QPushButton* CapturarTransfere;
    QPushButton* SigaTransfere;
    QPushButton* ExcluirTransfere;
    QPushButton* PreviewTransfere;
    QPushButton* SalvarTransfere;
    QPushButton* SaidaTransfere;
    QTableView* DbgOrigem;
    QFrame* PnEmpCap;
    QComboBox* CbCapOrigem;
    QComboBox* CbCapDestino;
    QListWidget* CkGrupo;
    QListWidget* CkSubGrupo;
    QListWidget* CkFornecedor;
    QPushButton* SigaCap;
    QPushButton* SaidaCap;
    // "Todos" and "Nenhum" of the group, subgroup and supplier lists, in that order.
    QPushButton *BtGrupoTodos, *BtGrupoNenhum, *BtSubGrupoTodos, *BtSubGrupoNenhum, *BtFornecTodos,
        *BtFornecNenhum;
    // A click on a column title orders the list by that column.
    void DbgOrigemTitleClick(int coluna);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<Dataset> lista_;
    ModeloGradeEditavel* modelo_ = nullptr;
    QString ordem_ = "transfere desc"; // the list's order
};
