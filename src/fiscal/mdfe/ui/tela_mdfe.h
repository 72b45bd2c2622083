#pragma once

// The MDF-e screen: the register of the company's cargo manifests with its toolbar (issue, print,
// close, cancel, query, export, filter, settings) and its panels. Not modal; one at a time.

#include "fiscal/danfe/damdfe_rl.h"
#include "fiscal/mdfe/issuing/detalhe_mdfe.h"
#include "fiscal/mdfe/issuing/emissao_mdfe.h"
#include "fiscal/transport/ui/tela_transporte.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QLabel;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QFrame;

// Where the screen reads the company's A1 certificate (the fiscal settings keep it).
using LeitorCertificadoMDFe = std::function<CertificadoMDFe(const QString& empresa)>;

// The states of the screen's lists (the manifest's, the authorising authority's).
extern const QStringList UfsDetalheMDFe;

class TFrmMDFe : public TelaTransporte
{
    Q_OBJECT

public:
    explicit TFrmMDFe(LeitorCertificadoMDFe certificado, QWidget* parent = nullptr);
    ~TFrmMDFe() override;

    // Loads the company unless it is the one loaded already (the register's newest row, the
    // manifest about to be sent).
    void DefinirEmpresa(const QString& empresa);
    // Reads the company's emitter data and settings into the screen and configures the component.
    void CarregarEmpresa(const QString& empresa);
    EmissaoMDFe& Regras() { return *emissao_; }
    TZEDiMDFe& Componente() { return *componente_; }

    // The detail panel of a register row (its transport rows in grids); an empty recno: a new row.
    void Detalhar(const QString& recno);
    QFrame* PainelDetalhe() const { return pnDetalhe_; }
    QTabWidget* Paginas() const { return paginas_; }
    QTableWidget* GradeDetalhe(GradeMDFe g) const { return grades_.at(g); }
    QWidget* CampoDetalhe(const QString& nome) const { return detalhe_.at(nome); }
    // Whether the detail panel holds what its row does not: a new row, or a field changed since
    // it was shown or stored.
    bool DetalheEmEdicao() const;
    // Which grid of the documents page the include and delete buttons act on (1 unloading
    // places ... 6 cargo-unit seals).
    int FocoDocumentos() const { return focoDocumentos_; }

    using EditorAuxiliarMDFe = EditorAuxiliarTransporte;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    std::pair<QColor, QVariant> estadoRegistro(const QString& autorizacao) const override;
    QString textoRegistro(const QString& coluna, const QString& valor) const override;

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
    void cancelarAlteracao();
    void filtrar();
    void MostrarConfiguracao(const ConfiguracaoMDFeTela& c);
    void gravarConfiguracao();
    void montarDetalhe();
    QWidget* montarGrade(QWidget* dono, GradeMDFe g, bool botoes);
    void abrirGrade(GradeMDFe g, const QString& chave);
    LinhaMDFe linhaAtual(GradeMDFe g) const;
    void incluirDetalhe(GradeMDFe g);
    void excluirDetalhe(GradeMDFe g);
    void abrirVeiculo();
    void mostrarTotais();
    void mostrarEmitente();
    // Stores the detail panel's fields into its row (the register's checks first); the row's
    // recno, or empty when a check refused it (its message shown).
    QString gravarDetalhe();
    // Before the panel shows another row: what was typed in it is stored (its checks first);
    // false when they refused it. A new row stored becomes `alvo`.
    bool gravarPendente(QString& alvo);
    // The row printing, closing, cancelling and querying act on: the detail panel's while it is
    // open, else the register's current row.
    QString recnoEmUso() const;
    void salvarDetalhe();
    // What the panel's fields show now, to tell a change from it later.
    void lembrarDetalhe();
    void pesquisarF3(QWidget* campo);
    void pesquisarF3(QWidget* campo, bool empresa);
    // F3 on the register's company or vehicle: the lookup's choice stored into the row.
    void pesquisarRegistro(int linha, int coluna);
    bool teclaRegistro(int tecla);
    void fecharDetalhe();
    // Every panel's "Saída": the detail's rows put away, the panels hidden, the register focused.
    void saidaGeral();
    void escolherPastaSchemas();
    void escolherLogo();
    void mostrarResposta(const RespostaMDFe& r);
    void perguntarImpressaoEvento();

    LeitorCertificadoMDFe certificado_;
    std::unique_ptr<TZEDiMDFe> componente_;
    TZEDiMDFeDAMDFeRL damdfe_;
    std::unique_ptr<Connection> reservado_;
    std::unique_ptr<EmissaoMDFe> emissao_;
    QString empresa_;
    QComboBox* cbEmpresa_ = nullptr;
    QComboBox* ufWebService_ = nullptr;
    QLineEdit* validadeCertificado_ = nullptr;
    QLineEdit* pastaLogs_ = nullptr;
    QFrame* pnFiltro_ = nullptr;
    QFrame* pnConfiguracao_ = nullptr;
    QFrame* pnDetalhe_ = nullptr;
    QLineEdit *filtroNumero_ = nullptr, *filtroChave_ = nullptr, *filtroInicio_ = nullptr,
              *filtroFim_ = nullptr;
    QComboBox *filtroStatus_ = nullptr, *filtroEmpresa_ = nullptr;
    ConfiguracaoMDFeTela configuracao_;
    std::map<QString, QLineEdit*> campos_;
    std::map<QString, QCheckBox*> marcas_;
    std::map<QString, QButtonGroup*> grupos_;
    QString idMdfe_;
    int focoDocumentos_ = 1;
    QTabWidget* paginas_ = nullptr;
    std::map<GradeMDFe, QTableWidget*> grades_;
    std::map<GradeMDFe, std::vector<LinhaMDFe>> linhas_;
    std::map<QString, QWidget*> detalhe_;
    QHash<QString, QString> mostrados_;
    std::map<QString, QLineEdit*> veiculo_;
    // The company's registry data on the "Dados Emitente" page, read-only.
    std::map<QString, QLineEdit*> emitente_;
    QWidget* paginaDados_ = nullptr;
    QTabWidget* pgRodoviario_ = nullptr;
    QSet<QString> campoRealcado_;
    // The date-times the masked edits show to the minute, and the cargo value shown at two places,
    // with the whole value behind each: an edit left as shown stores that value back, seconds and
    // every decimal place included.
    std::map<QString, std::pair<QString, QString>> datasMostradas_;
};

// Registers the screen under "TFrmMDFe" for the stock menu's "MDFE" button.
void RegistrarJanelasMDFe(LeitorCertificadoMDFe certificado);
