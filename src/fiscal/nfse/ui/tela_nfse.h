#pragma once

// The NFS-e screen of a movement ("Nota fiscal de Serviços"): the issuer and the taker, the
// company's NFS-e settings, and the road from the movement's TX2 through the city's layout to
// the provider, its replies shown three ways and written back to the movement and its
// receivables; then the query, the printout, the PDF and the e-mail.

#include "fiscal/nfse/issuing/emissao_nfse.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TznNFSe;
class TznProxyNFSe;

// The company's A1 certificate (file and password) where the company registry keeps it.
struct CertificadoNFSe
{
    QString arquivo, senha;
};
using LeitorCertificadoNFSe = std::function<CertificadoNFSe(const QString& empresa)>;

class TNFSEletronica : public QDialog
{
    Q_OBJECT

public:
    TNFSEletronica(LeitorCertificadoNFSe certificado, QWidget* parent = nullptr);
    ~TNFSEletronica() override;

    // Loads the movement; false (after its message) when there is nothing to invoice.
    bool MostrarNotaFiscal(QWidget* formMovimento, const QString& empresa, const QString& numero,
                           const QString& clienteFantasia, const QString& ordem = {});
    // The opening sequence: settings page, settings file, component set-up, and the query of a
    // movement that already has a protocol or a number. False, after its message and with the
    // screen closed, when the component's settings file cannot be written.
    bool Preparar();

    // The toolbar's and the settings page's actions.
    void GerarEEnviar();
    void Consultar();
    void GerarPrevia();
    // The printout on the default printer; the preview (after a query and of the RPS).
    void Imprimir();
    void VisualizarImpressao();
    void GerarPdf();
    void EnviarEmail();
    void SalvarConfiguracao();
    void Sair();
    void EscolherLogo();
    bool GerarTx2(bool enviar);

    QLineEdit* Edit(const QString& nome) const { return edits_.at(nome); }
    QComboBox* Combo(const QString& nome) const { return combos_.at(nome); }
    QPushButton* Botao(const QString& nome) const { return botoes_.at(nome); }
    QPlainTextEdit* Memo(const QString& nome) const { return memos_.at(nome); }
    QButtonGroup* Grupo(const QString& nome) const { return grupos_.at(nome); }
    QTabWidget* Paginas() const { return page_; }
    EmissaoNFSe& Regras() { return *emissao_; }
    TznNFSe& Componente() { return *nfse_; }
    QString LogResposta() const { return logResposta_; }
    // The settings the page shows.
    ConfiguracaoNFSe ConfiguracaoDaTela() const;
    // The provider's credentials on the settings page ("EdtCredencial" + name), as typed.
    CredenciaisNFSe CredenciaisDaTela() const;
    QLineEdit* Credencial(const QString& nome) const;
    QGroupBox* GrupoCredenciais() const { return gbCredenciais_; }
    QLabel* LogoEmitente() const { return imgLogoEmitente_; }

private:
    void montar();
    QWidget* paginaDados();
    QWidget* paginaConfiguracao();
    QWidget* paginaRespostas();
    void mostrarConfiguracao(const ConfiguracaoNFSe& c);
    // The issuer and the taker as the pages show them, the clerk's corrections included: what the
    // TX2 carries.
    void lerDadosDaTela();
    void definirDiretorios();
    // One field per credential the city's layout reads, filled from the company's.
    void montarCredenciais();
    // The company's city is not in the locals file: said by its name.
    void avisarCidadeAusente();
    // The logo named on the page is no file: said so (the path stays for the clerk to mend).
    void avisarLogoAusente();
    // The Extras every operation of the provider gets: the credentials, and the synchronous send
    // when asked.
    QString extras(bool sincrono = false) const;
    // False, after its message, when a credential holds what the Extras list cannot carry.
    bool credenciaisValidas();
    void exibirXml(const QString& texto);
    // A failed send in red on the formatted page; the reply log a send answer names.
    void mostrarFalha(const QString& texto);
    QString arquivoDaResposta(const QString& resposta) const;
    void enviarAssincrono();
    // True when the provider returned the invoice (written to the movement).
    bool enviarSincrono();
    void consultarNota();
    void mostrarNotas(const struct TznRetornoNotas& r, bool consulta);
    QString pastaSistema() const;
    QString lerArquivo(const QString& caminho) const;
    bool temXml(const QString& acao);
    QString gerarPdf(const QString& arquivo);

    LeitorCertificadoNFSe certificado_;
    std::unique_ptr<TznNFSe> nfse_;
    std::unique_ptr<TznProxyNFSe> proxy_;
    std::unique_ptr<EmissaoNFSe> emissao_;
    // The movement's form, shown again when the screen goes; it may close first.
    QPointer<QWidget> formMovimento_;
    QString clienteMovimento_, numeroMovimento_, logResposta_, cidadeSelecionada_;
    QTabWidget* page_ = nullptr;
    QTabWidget* pcMensagens_ = nullptr;
    QCheckBox* ckbEnviarEmailPDF_ = nullptr;
    QLabel* imgLogoEmitente_ = nullptr;
    QGroupBox* gbCredenciais_ = nullptr;
    QFormLayout* formCredenciais_ = nullptr;
    std::vector<std::pair<QString, QLineEdit*>> credenciais_;
    std::map<QString, QLineEdit*> edits_;
    std::map<QString, QComboBox*> combos_;
    std::map<QString, QPushButton*> botoes_;
    std::map<QString, QPlainTextEdit*> memos_;
    std::map<QString, QButtonGroup*> grupos_;
};

// Registers the screen's opener for the movement forms ("NFS-e": the movement's number, its
// company and the calling form in the document request).
void RegistrarJanelasNFSe(LeitorCertificadoNFSe certificado);
