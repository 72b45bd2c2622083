#pragma once

#include "products/listings/catalogo_listagens.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QLabel;
class Dataset;

// The product listings screen: one of the 47 listing types of the registry's current products, for
// one company.
class TEstoqueImpressao : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueImpressao(QWidget* parent = nullptr);
    ~TEstoqueImpressao() override;

    // Keeps the registry's query, filter description and ordering column and shows the screen
    // modally.
    void Executar(const QString& sqlCadastro, const QString& descricaoFiltro, const QString& campoOrdem);
    // Stores them without showing the screen (the entry above and the tests).
    void Preparar(const QString& sqlCadastro, const QString& descricaoFiltro, const QString& campoOrdem);

    void BtSigaClick();
    void BtDefineImpressoraClick();
    void BtSairClick();

    QListWidget* CbTipoListagem;
    QComboBox* CbEmpresaPreview;
    QLabel *LbEmpresa, *LbSelecao;
    QPushButton *BtSiga, *BtDefineImpressora, *BtSaida;
    QProgressBar* ProgressoImpressao;

    QString SqlCadastro, DescricaoFiltro, CampoOrdem, CabecalhoListagem;
    NomesListagem Nomes;
    QString ModoSaida; // "" previews; the tests save instead

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    std::unique_ptr<Dataset> estoque_;
};
