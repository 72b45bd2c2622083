#pragma once

// The CT-e screen: the register of the companies' transport documents with its toolbar (issue,
// preview, status, query, cancel, e-mail, export, include, save, delete, edit, filter, vehicles,
// settings) and its panels (filter, cancellation, settings, detail). Not modal; one at a time.
// Its rules are EmissaoCTe's; the screen reads its controls, calls a rule and shows the answer.

#include "fiscal/cte/issuing/detalhe_cte.h"
#include "fiscal/cte/issuing/emissao_cte.h"
#include "fiscal/danfe/dacte_rl.h"
#include "fiscal/transport/ui/tela_transporte.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>

class QComboBox;
class QFormLayout;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TZEDiCTe;

class TFormCTe : public TelaTransporte
{
    Q_OBJECT

public:
    explicit TFormCTe(LeitorCertificadoCTe certificado, QWidget* parent = nullptr);
    ~TFormCTe() override;

    EmissaoCTe& Regras() { return *emissao_; }
    TZEDiCTe& Componente() { return *componente_; }
    TZEDiCTeDACTeRL& DACTE() { return dacte_; }
    QFrame* Painel(const QString& nome) const;
    // The detail panel of a register row; an empty recno: a new row.
    void Detalhar(const QString& recno);
    QWidget* CampoDetalhe(const QString& nome) const { return campos_.at(nome); }
    QComboBox* SituacaoTributaria() const { return situacao_; }
    QLineEdit* CampoImposto(const QString& coluna) const { return imposto_.at(coluna); }
    QTableWidget* GradeDetalhe(const QString& grade) const { return grades_.at(grade); }
    // A page of the detail panel by its path ("Rodoviário|Dados Gerais"), and the pages of a page
    // that has its own (the panel's first level for an empty name).
    QWidget* PaginaDetalhe(const QString& caminho) const { return paginas_.at(caminho); }
    QTabWidget* AbasDetalhe(const QString& pagina = {}) const { return abas_.at(pagina); }
    // The last reply of a service, shown formatted on the hidden answer page.
    QString RespostaFormatada() const;

    using EditorAuxiliarCTe = EditorAuxiliarTransporte;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    std::pair<QColor, QVariant> estadoRegistro(const QString& autorizacao) const override;

private:
    void montarBarra();
    void montarFiltro();
    void montarConfiguracao();
    void montarDetalhe();
    void gerar();
    void imprimir();
    void statusServico();
    void consultar();
    void cancelar();
    void exportar();
    void excluir();
    void filtrar();
    void salvar();
    void configurar();
    bool carregarEmpresa(const QString& empresa);
    // The warning of a certificate that ends within ten days, under the company loaded last.
    void avisarVencimento();
    void gravarConfiguracao();
    void abrirDetalhes();
    void montarImposto();
    QWidget* pagina(const QString& caminho);
    // The form of a page, or of a boxed group of it, made at its first use.
    QFormLayout* formulario(const QString& caminho, const QString& grupo);
    void montarGrade(const DetalheCTe& d);
    // A row added through the grid's editor (or an empty one to type), deleted after the grid's
    // question; the typed rows written (false: one was refused, nothing written).
    void incluirLinha(const DetalheCTe& d);
    void excluirLinha(const DetalheCTe& d);
    bool gravarGrade(const DetalheCTe& d, bool avisar);
    void mostrarEmitente();
    // What the panel's fields and ICMS row hold, to tell whether the row was edited since it opened.
    QStringList textosDetalhe() const;
    void abrirImposto();
    // The key a detail grid's rows hang on: the CT-e's id, or its parent grid's current row's.
    QString chaveGrade(const DetalheCTe& d) const;
    void carregarGrade(const DetalheCTe& d);
    void carregarFilhas(const DetalheCTe& pai);
    QString idDetalhe() const;
    void mostrarResposta(const RespostaCTe& r);
    void guardarResposta(const QString& resposta);
    void sairPaineis();

    LeitorCertificadoCTe certificado_;
    std::unique_ptr<TZEDiCTe> componente_;
    TZEDiCTeDACTeRL dacte_;
    std::unique_ptr<EmissaoCTe> emissao_;
    QString recnoDetalhe_, ultimaResposta_;
    QFrame *pnFiltro_ = nullptr, *pnConfiguracao_ = nullptr, *pnDetalhe_ = nullptr;
    QLineEdit *filtroNumero_ = nullptr, *filtroChave_ = nullptr, *filtroInicio_ = nullptr,
              *filtroFim_ = nullptr;
    QComboBox *filtroStatus_ = nullptr, *filtroEmpresa_ = nullptr, *cbEmpresa_ = nullptr;
    QPlainTextEdit* resposta_ = nullptr;
    std::map<QString, QWidget*> campos_;
    std::map<QString, QWidget*> configuracao_;
    QTabWidget* pgConfig_ = nullptr;
    std::map<QString, QTableWidget*> grades_;
    QComboBox* situacao_ = nullptr;
    std::map<QString, QLineEdit*> imposto_;
    std::map<QString, std::vector<LinhaSql>> linhasGrade_;
    std::map<QString, QWidget*> paginas_;
    std::map<QString, QTabWidget*> abas_;
    std::map<QString, QFormLayout*> formularios_;
    std::map<QString, QLineEdit*> emitente_;
    // Typed grids with changes not yet written; the documents page's grid entered last.
    std::set<QString> alteradas_;
    QStringList abertos_;
    const DetalheCTe* documento_ = nullptr;
    QToolButton *gravarDocumento_ = nullptr, *excluirDocumento_ = nullptr;
};

// Registers the screen under "TFormCTe" for the stock menu's "CTE" button.
void RegistrarJanelasCTe(LeitorCertificadoCTe certificado);
