#pragma once

#include <QDialog>

#include <optional>

#include "fiscal/dfe/issuing/config_fiscal.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// "Certificado digital": a company's certificate (a PFX file, a PFX kept in the database, or a
// certificate on a token through PKCS#11), its security libraries, and the NF-e and NFC-e
// settings, each page enabled by its own right. The rules and the row are config_fiscal.h's;
// the dialog reads its controls, calls them and shows the answer.
class TCertificadoDigital : public QDialog
{
    Q_OBJECT
public:
    TCertificadoDigital(const EmpresaFiscal& empresa, QWidget* parent = nullptr);

    // One fiscal page's controls.
    struct PaginaFiscal
    {
        QWidget* pagina = nullptr;
        QRadioButton* producao = nullptr;
        QRadioButton* homologacao = nullptr;
        QComboBox* formaEmissao = nullptr;
        QRadioButton* retrato = nullptr;
        QRadioButton* paisagem = nullptr;
        QLineEdit* dataHoraContingencia = nullptr;
        QLineEdit* motivoContingencia = nullptr;
        QComboBox* crt = nullptr;
        QComboBox* schemas = nullptr;
        QPushButton* salvar = nullptr;
        QLabel* semDireito = nullptr;
    };

    QTabWidget* PgConfig = nullptr;
    PaginaFiscal PgNFe, PgNFCe;
    QLineEdit* edtNcmPadraoVendaNFCe = nullptr;
    QLineEdit* edtCstPadraoVendaNFCe = nullptr;
    QLineEdit* edtCfopPadraoVendaNFCe = nullptr;

    QWidget* PgCertificado = nullptr;
    QComboBox* cbSSLLib = nullptr;
    QComboBox* cbCryptLib = nullptr;
    QComboBox* cbHttpLib = nullptr;
    QComboBox* cbXmlSignLib = nullptr;
    QComboBox* cbSSLType = nullptr;
    QLineEdit* DbeEdtCaminhoCertificado = nullptr;
    QLineEdit* DbeEdtSerialCertificado = nullptr;
    QLineEdit* DbEdtSenhaCertificado = nullptr;
    QPushButton* btnCertificadoCaminho = nullptr;
    QPushButton* btnCertificadoBanco = nullptr;
    QPushButton* btnCertificadoSerial = nullptr;
    QPushButton* BtnLimparCertificado = nullptr;
    QPushButton* BtSalvarCertificado = nullptr;
    QLabel* ImageCertificado = nullptr;
    QLabel* LbDadosCertificado = nullptr;
    QLabel* Label10 = nullptr;

    void CarregarDadosCertificado();
    void CarregarDadosNFe() { CarregarPagina(ModeloConfigFiscal::NFe); }
    void CarregarDadosNFCe() { CarregarPagina(ModeloConfigFiscal::NFCe); }
    void btnSalvarNFeClick() { SalvarPagina(ModeloConfigFiscal::NFe); }
    void btnNFCeClick() { SalvarPagina(ModeloConfigFiscal::NFCe); }
    void btnCertificadoCaminhoClick() { EscolherArquivo(false); }
    void btnCertificadoBancoClick() { EscolherArquivo(true); }
    void btnCertificadoSerialClick();
    void BtnLimparCertificadoClick();
    void BtSalvarCertificadoClick();
    // The library combos changed: normalised by a document component (a library chosen sets its
    // providers; a provider chosen recomputes the library) and stored.
    void AtualizaSSLLibsCombo(bool bibliotecaEscolhida);

private:
    PaginaFiscal CriarPagina(ModeloConfigFiscal modelo);
    PaginaFiscal& Pagina(ModeloConfigFiscal modelo)
    {
        return modelo == ModeloConfigFiscal::NFe ? PgNFe : PgNFCe;
    }
    void CarregarPagina(ModeloConfigFiscal modelo);
    void SalvarPagina(ModeloConfigFiscal modelo);
    void EscolherArquivo(bool noBanco);
    void AplicarDireitos();
    // Shows a refusal (empty: nothing) and reloads the certificate page.
    void Responder(const QString& recusa);

    EmpresaFiscal empresa_;
    bool carregando_ = false;
};

// Shows the dialog modally for the company of that description. The company registry's
// "Definir Certificado" opens it; the NF-e and NFC-e forms will open it through this same call.
void ConfigurarCertificadoEmpresa(const QString& empresa, QWidget* dono);
