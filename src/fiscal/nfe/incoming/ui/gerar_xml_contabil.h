#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Gerar XML para contabilidade": the period's NF-e and NFC-e XML of a company, zipped and, on
// request, e-mailed to its accountant.
class TFrmGerarXml : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmGerarXml(QWidget* parent = nullptr);

    void ExportarXmlContabil_NFeNFCe();
    // Sends the zip to the company's accountant with the shop's account; true when sent. A
    // missing accountant address or an incomplete account is told and ends the caller.
    bool EnviarEmailXmlContabilidade(const QString& zip);
    // At least one kind is always chosen; separating by model takes both.
    void CkMarcar(QCheckBox* origem);
    void NewLupaClick();
    // The labels of the period pop the calendar up for the start or the end date.
    void LbInicioClick();
    void LbFimClick();

    QComboBox* CbEmpresa;
    QComboBox* CbExportContabNFeNFCe;
    QLineEdit* InicioEspecial;
    QLineEdit* FimEspecial;
    QLabel* LbInicio;
    QLabel* LbFim;
    QCheckBox* CkNFeXmlCont;
    QCheckBox* CkNFCeXmlCont;
    QCheckBox* CkExpXmSepararPorModelo;
    QCheckBox* CkEmailContabilidade;
    QLineEdit* EdtPathExpXmlContabil;
    QProgressBar* Progresso;
    QPushButton* BtSiga;
    QPushButton* BtSaida;
    QPushButton* NewLupa;

private:
    QString emailContador_;
};
