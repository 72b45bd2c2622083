#pragma once

#include <QDialog>
#include <memory>

class Dataset;
class DatasetModel;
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

    QComboBox* CbOrigem;
    QComboBox* CbDestino;
    QLineEdit* EdPeso;
    QPushButton* CapturarTransfere;
    QPushButton* SigaTransfere;
    QPushButton* ExcluirTransfere;
    QPushButton* SaidaTransfere;
    QTableView* DbgOrigem;
    QFrame* PnEmpCap;
    QComboBox* CbCapOrigem;
    QComboBox* CbCapDestino;
    QListWidget* CkGrupo;
    QListWidget* CkSubGrupo;
    QListWidget* CkFornecedor;
    QPushButton* SigaCap;

private:
    std::unique_ptr<Dataset> lista_;
    DatasetModel* modelo_ = nullptr;
};
