#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;
class QPushButton;

// "Configuração de Etiqueta": this workstation's label sheet (columns, label sizes, gaps,
// margins, paper) in its own configuration row, with a test sheet. The customer registry's
// "Configurar" opens it.
class TConfiguracaoEtiqueta : public QDialog
{
    Q_OBJECT
public:
    explicit TConfiguracaoEtiqueta(QWidget* parent = nullptr);

    // Shows the window modally on this workstation's layout.
    static void ConfigurarEtiqueta();
    // Reads the layout row; false when it cannot be read.
    bool Carregar();
    // Stores the layout as typed and appends four rows of sample labels to the label work table.
    bool GravarTeste();
    // "Teste de Impressão": stores, appends the samples and previews the sheet.
    void ImprimirMalaDiretaClick();

    QSpinBox* EtqColuna;
    QSpinBox* EtqAltura;
    QSpinBox* EtqComprimento;
    QSpinBox* EtqDistLat;
    QSpinBox* EtqDistAlt;
    QSpinBox* EtqTopo;
    QSpinBox* EtqMargem;
    QDoubleSpinBox* EtqAlturaPapel;
    QDoubleSpinBox* EtqLarguraPapel;
    QPushButton* ImprimirMalaDireta;
    QPushButton* SaidaConfiguracao;
};
