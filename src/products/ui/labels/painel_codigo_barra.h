#pragma once

#include <QFrame>
#include <functional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The product registry's label panel ("Geração de Código de Barras"): which products get labels and
// how many, handed to the label screen. The registry tells it its current list query and ordering.
class TPainelCodigoBarra : public QFrame
{
    Q_OBJECT
public:
    explicit TPainelCodigoBarra(QWidget* parent = nullptr);

    // Shows the grid option only when products have grids, resets the gauge and shows the panel.
    void BtCodigoBarraClick();
    // Runs the selection and opens the label screen on it.
    void SigaCodigoBarraClick();

    std::function<QString()> consultaLista;           // the registry list's current query
    std::function<QString()> campoOrdem;              // its ordering column
    std::function<void(const QString&)> reabrirLista; // shows the products with labels
    // Opens the label screen (replaced by the tests).
    std::function<void(bool codigoFabrica)> abrirEtiquetas;
    // Opens the registry's grid combination panel; without it the button says it is not available.
    std::function<void()> criarGrade;

    QPushButton *SigaCodigoBarra, *SaidaBarra, *BtCriarGrade, *ImInicioCompra, *ImFimCompra;
    QCheckBox *Zerar, *CkUmaEtiqueta, *CkGerarCompra, *CkGerarEntradaInterna, *CkGerarPorGrade;
    QRadioButton *CodigoInterno, *CodigoFabrica;
    QLineEdit *InicioCompra, *FimCompra;
    QProgressBar* Progresso;
};
