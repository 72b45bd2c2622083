#pragma once

// The MDF-e screen: the register of the company's cargo manifests with its toolbar (issue, print,
// close, cancel, query, export, filter, settings) and its panels. Not modal; one at a time.

#include "fiscal/danfe/damdfe_rl.h"
#include "fiscal/mdfe_emissao/emissao_mdfe.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QTableWidget;
class QToolButton;
class QFrame;

// Where the screen reads the company's A1 certificate (the fiscal settings keep it).
using LeitorCertificadoMDFe = std::function<CertificadoMDFe(const QString& empresa)>;

class TFrmMDFe : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmMDFe(LeitorCertificadoMDFe certificado, QWidget* parent = nullptr);
    ~TFrmMDFe() override;

    // The register reopened with the query (the filter's or the stock one).
    void AbrirRegistro(const QString& sql);
    QString SqlRegistro() const { return sql_; }
    QString RecnoAtual() const;
    void DefinirEmpresa(const QString& empresa);
    QToolButton* Botao(const QString& nome) const;
    QTableWidget* Grade() const { return grade_; }
    EmissaoMDFe& Regras() { return *emissao_; }
    TZEDiMDFe& Componente() { return *componente_; }

private:
    void montarBarra();
    void montarPaineis();
    void gerar();
    void imprimir();
    void encerrar();
    void cancelar();
    void naoEncerrados();
    void statusServico();
    void consultar();
    void exportar();
    void excluir();
    void incluir();
    void editar();
    void filtrar();
    void gravarConfiguracao();
    void mostrarResposta(const RespostaMDFe& r);
    void perguntarImpressaoEvento();
    void tratar(const std::function<void()>& operacao);

    LeitorCertificadoMDFe certificado_;
    std::unique_ptr<TZEDiMDFe> componente_;
    TZEDiMDFeDAMDFeRL damdfe_;
    std::unique_ptr<Connection> reservado_;
    std::unique_ptr<EmissaoMDFe> emissao_;
    QString sql_, empresa_;
    QTableWidget* grade_ = nullptr;
    QComboBox* cbEmpresa_ = nullptr;
    QFrame* pnFiltro_ = nullptr;
    QFrame* pnCancelamento_ = nullptr;
    QFrame* pnConfiguracao_ = nullptr;
    QFrame* pnDetalhe_ = nullptr;
    QLineEdit *filtroNumero_ = nullptr, *filtroStatus_ = nullptr, *filtroChave_ = nullptr,
              *filtroEmpresa_ = nullptr, *filtroInicio_ = nullptr, *filtroFim_ = nullptr;
    QPlainTextEdit* motivo_ = nullptr;
    QLabel* contador_ = nullptr;
    ConfiguracaoMDFeTela configuracao_;
    std::map<QString, QLineEdit*> campos_;
};

// Registers the screen under "TFrmMDFe" for the stock menu's "MDFE" button.
void RegistrarJanelasMDFe(LeitorCertificadoMDFe certificado);
