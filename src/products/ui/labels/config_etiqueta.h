#pragma once

#include "products/labels/configuracao_etiqueta.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The label settings of this workstation: layout, geometry of labels and bar codes, font sizes,
// texts printed and the generic layout's bar-code kind.
class TEstoqueConfigEtiqueta : public QDialog
{
    Q_OBJECT
public:
    explicit TEstoqueConfigEtiqueta(QWidget* parent = nullptr);

    // Reads the settings row and the template titles into the screen.
    void FormShow();
    void CbTermicaChange();
    void CbTipoEANcodbarraChange();
    void BtGravarClick();
    void GeraCodigoTesteClick();
    // The settings as the screen holds them.
    ConfiguracaoEtiqueta Lida() const;

    QComboBox *CbTermica, *CbTipoEANcodbarra;
    QLineEdit *DbQtde, *DbAlturaBarra, *DbComprimentoBarra, *DbDistanciaBarra, *DbAlturaPagina, *DbTopo,
        *DbMargem, *DbDistancia, *DbAlturaEtiqueta, *DbMargemInferior, *DBEdit14, *DBEdit15;
    QCheckBox *CkPreco, *CkNomeBarra, *CkPrecoLado, *CkPrecoAcima, *CkPrecoAbaixo;
    QLabel* LbTipoEAN;
    QPushButton *BtGravar, *BtSaida, *GeraCodigoTeste;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    bool gravar();
    bool lendo_ = false;
};
