#pragma once

#include "fiscal/danfe/danfe_rl.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/incoming/opcoes_captura.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Entrada de nota pelo Xml - mod. 55": a purchase entered from a supplier's NF-e XML, taken from
// the purchase folder, downloaded by its access key with the company's certificate, read from the
// national portal's page, or picked from the notes issued to the company.
class TNotaEntradaXml : public QDialog
{
    Q_OBJECT
public:
    explicit TNotaEntradaXml(QWidget* parent = nullptr);
    ~TNotaEntradaXml() override;

    // Opens the form modally; a calling form stays minimised meanwhile. Returns the modal result.
    static int NotaEletronicaCompra(QWidget* chamador);

    // The options file: the program's INI, section "nfecaptura".
    void GravarDadosTela();
    void LerDadosTela();
    OpcoesCaptura OpcoesDaTela() const;

    // The posting of the XML in EdNomeXml for the company in CbEmpresa.
    void SigaCapturaXmlClick();
    void CapturarXMLClick();
    void BtnCapturarXmlCertificadoClick();
    void btnVisualizarNfeClick();
    void CarregarEmpresas();
    // Prepares the component for a download with the company's data and certificate.
    void ConfigurarComponenteCaptura();
    // The layout version 4.00 with its schema folder, and the document model the access key names
    // (NF-e for an empty key).
    void DefinirModeloPelaChave(const QString& chave);
    // The component's state as a floating notice while it reads or sends: the idle state closes it.
    void ZEDiNFe1StatusChange(int status);
    static QString TextoStatusComponente(int status);
    // The purchase folder of the program folder.
    static QString PastaXmlCompra();

    QComboBox* CbEmpresa;
    QLineEdit* EdNomeXml;
    QRadioButton* CkProdInterno;
    QRadioButton* CkProdFabrica;
    QRadioButton* CkFabricaEanInterno;
    QRadioButton* CkFabricaEanFabrica;
    QRadioButton* CkRelaciona;
    QCheckBox* CkUsarDetalhadaExistente;
    QCheckBox* CkDividirMVA;
    QCheckBox* CkNoCadastroPreencherExtra1ComCprod;
    QPushButton* BtSiga;
    QPushButton* BtSaida;
    QPushButton* BtOnLine;
    QPushButton* BtCapturarXML;
    QPushButton* btManifesto;
    QPushButton* BtEditar;
    QPushButton* btnVisualizarNfe;
    QFrame* pnChaveAcesso;
    QLineEdit* EdtChaveDeAcesso;
    QRadioButton* RbDowMetodoDireto;
    QRadioButton* RbDowMetodoMontado;
    QPushButton* BtCapturarXmlCertificado;
    QPushButton* BtSairChave;

    TZEDiNFe ZEDiNFe1;
    // The A4 DANFE of the notes the form previews.
    TZEDiNFeDANFeRL ZEDiNFeDANFeRL1;
    // The options file; the program's INI unless a caller sets another.
    QString ArquivoOpcoes;

protected:
    // The company, the file and the key light up (light yellow) while they hold the focus.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Recusar(const QString& texto, QWidget* foco);
    void FecharPainelChave();
};
