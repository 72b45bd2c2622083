#pragma once

#include "fiscal/danfe/danfe_rl.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class TNotaEntradaXml;

// " Gerenciamento de NFe destinadas ao destinatário": the NF-e suppliers issued against one of the
// shop's companies, as the distribution service gives them, with the recipient's manifestation and
// the capture of a full XML as a purchase.
class TFormNfe_DownXmlManifestada : public QDialog
{
    Q_OBJECT
public:
    TFormNfe_DownXmlManifestada(const QString& empresa, TNotaEntradaXml* entrada, QWidget* parent = nullptr);

    // Opens the list with the statement given (the company's 50 latest, or the filter).
    void AbrirListaManifesto(const QString& sql);
    // The company's certificate, state and folders in the component.
    void ConfigurarComponenteManifesto();
    void BtnRefreshListaManifestoClick();
    void BtSigaManifestarClick();
    void BtSigaCapturaEntradaClick();
    void BtnSigaFiltroClick();
    // A tick after a DANFE preview: waits while a report window is open, then brings the form
    // to the front.
    void Timer1Timer();
    // The row focused in the grid: its recno, empty when the list is empty.
    QString RecnoFocado() const;

    QTableWidget* DbGridXmlManif;
    QPushButton* BtnRefreshListaManifesto;
    QPushButton* btManifesto;
    QPushButton* btnVisualizarNfe;
    QPushButton* BtSigaCapturaEntrada;
    QPushButton* BtnFiltro;
    QPushButton* BtSaida;
    QFrame* pnManifestoNota;
    QRadioButton* RbManifDestConfirmacao;
    QRadioButton* RbManifDestDesconhecimento;
    QRadioButton* RbManifDestCiencia;
    QPushButton* BtSigaManifestar;
    QPushButton* BtSaidaPainel;
    QFrame* PnFiltro;
    QLineEdit* EdtEmissaoInicioFiltro;
    QLineEdit* EdtEmissaoFimFiltro;
    QLineEdit* EdtFiltroCnpj;
    QLineEdit* EdtFiltroChave;
    QComboBox* CbSituacao;
    QPushButton* BtnSigaFiltro;
    QPushButton* BtnSairFiltro;
    QTimer* Timer1;

    TZEDiNFe ZEDiNFe1;
    // The A4 DANFE of the notes the form previews.
    TZEDiNFeDANFeRL ZEDiNFeDANFeRL1;
    QString Empresa, RazaoSocial, Cnpj, Uf;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void done(int resultado) override;

private:
    QString sql_;
    TNotaEntradaXml* entrada_;
};

// Opens the form for the company (or this workstation's) over the calling purchase entry.
void MostrarNfeDestinadas(const QString& empresa, TNotaEntradaXml* entrada);
