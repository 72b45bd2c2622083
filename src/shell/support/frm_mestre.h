#pragma once

#include "platform/sql/dataset.h"

#include <QDialog>
#include <functional>
#include <memory>

class DatasetModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ctrlTDBGrid;

// The video lessons: the lessons of a module, from the table `videoaula` of the maker's cloud
// server, listed newest first; "Tocar" opens the chosen lesson's web address in the desktop's
// browser. The maker's staff may add, change and delete lessons.
class TFrmMestre : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmMestre(QWidget* parent = nullptr);
    ~TFrmMestre() override;

    // False when creation refused the window (no internet link): it must not be shown.
    bool criada() const { return criada_; }
    bool edicao() const { return edicao_; }
    // Creates the window and shows it modally; nothing when it could not be created.
    static void AbrirVideoAulas(QWidget* parent = nullptr);

    QComboBox* CbModulo = nullptr;
    QLabel* LbAulas = nullptr;
    ctrlTDBGrid* DbgGeral = nullptr;
    QLineEdit* DbTitulo = nullptr;
    QLineEdit* DbLocal = nullptr;
    QLineEdit* DbModulo = nullptr;
    QPlainTextEdit* MemoDescricao = nullptr;
    QPushButton* BtIncluir = nullptr;
    QPushButton* BtCancelar = nullptr;
    QPushButton* BtGravar = nullptr;
    QPushButton* BtExcluir = nullptr;
    QPushButton* BtSaida = nullptr;
    QPushButton* BtPlay = nullptr;
    Dataset VideoAula;

    void CbModuloChange();
    void MontaIndice(int coluna);
    void DefinirTela();
    void BtPlayClick();
    void BtIncluirClick();
    void BtGravarClick();
    void BtCancelarClick();
    void BtExcluirClick();

    // What opens a lesson's address; the desktop's browser by default, tests put their own.
    static std::function<bool(const QUrl&)> AbridorEndereco;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void listar(const QString& ordem);
    void mostrarAtual();
    void desligarEdicao();

    std::unique_ptr<DatasetModel> modelo_;
    bool criada_ = false;
    bool edicao_ = true;
    bool incluindo_ = false;
};
