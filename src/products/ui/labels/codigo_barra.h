#pragma once

#include "products/labels/configuracao_etiqueta.h"
#include "products/labels/opcoes_etiqueta.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class ctrlTDBGrid;
class Dataset;
class ModeloGradeEditavel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The label screen: this machine's list of labels to print, its print options and the print.
class TCodigoBarra : public QDialog
{
    Q_OBJECT
public:
    explicit TCodigoBarra(QWidget* parent = nullptr);
    ~TCodigoBarra() override;

    // Loads the settings and the list and shows the screen modally.
    void MostraCpEtiqueta();
    // The opening without the window (settings, rows without description removed, list open).
    void Carregar();
    void CargaConfiguracaoEtiqueta();

    void BtEtiquetaSigaClick();
    void SigaCpTeste();
    void BtEtiquetaIncluirClick();
    void BtEtiquetaExcluirClick();
    void BtEtiquetaSalvarClick();
    void BtEtiquetaSerialClick();
    void BtEtiquetaLimparClick();
    void BtEtiquetaSaidaClick();
    void ConfigFormClick();
    void FontSizeExit(QLineEdit* edit);
    // The options of the screen as the layouts read them.
    OpcoesEtiqueta Opcoes() const;

    // What "Siga" runs: the print, or the test print of the settings screen.
    std::function<void()> AcaoSiga;

    ctrlTDBGrid* DbgCpEtiqueta;
    QPushButton *BtSiga, *BtIncluir, *BtExcluir, *BtSalvar, *BtSerial, *BtLimpar, *BtSaida, *ConfigForm;
    QLineEdit *FontSize, *FontPreco, *EdImpressoraBarra;
    QCheckBox *CkLocal, *CkLinha, *CkSemPreco, *CkCodigoFabrica, *CKMostrarExtra, *CkImprimaPrecoAcima,
        *CkImprimaPrecoAbaixo;
    QRadioButton *CodigoInterno, *CodigoFabrica;
    QComboBox* CbTipoCodBarra;
    QLineEdit *EdPrecoVenda, *EdPrecoPromocao, *EdPrecoRevenda, *EdPromocaoRevenda;
    std::array<QLineEdit*, 4> Qt_{};

    Dataset& CpEtiqueta() { return *cpEtiqueta_; }
    const ConfiguracaoEtiqueta& Configuracao() const { return config_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Opens the list on `sql` with the title of column `destaque` highlighted.
    void abrirLista(const QString& sql, int destaque = 0);
    std::unique_ptr<Dataset> cpEtiqueta_;
    ModeloGradeEditavel* modelo_ = nullptr;
    ConfiguracaoEtiqueta config_;
};
