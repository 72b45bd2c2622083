#pragma once

#include "registries/staff/vendedor_regras.h"
#include "registries/ui/cadastro_base.h"

#include "core/services/progresso.h"

#include <QImage>
#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

// The staff registry: salespeople, employees and the program's users with their rights, on the
// registry form cycle. Opened by other screens through `EditarFuncionario`.
class TCadastroVendedor : public TCadastroBase
{
    Q_OBJECT
public:
    explicit TCadastroVendedor(QWidget* parent = nullptr);
    ~TCadastroVendedor() override;

    // Lists the people whose name begins with `nome` (none: the active people), on the page
    // "Internet" for the mode "senha"; `controle` gets the focus back afterwards.
    void EditarFuncionario(const QString& nome = {}, QWidget* controle = nullptr, const QString& modo = {});

    // --- Rights page ---
    void MostrarDireitos();             // the page refresh: synchronise, fill the groups, build the tree
    void MontarArvoreGrupo(int indice); // the tree of one group of the list
    void ArvoreDireitosDblClick(QTreeWidgetItem* no);
    void DireitoTotalClick();
    void NenhumDireitoClick();
    void CriarDireitosClick(bool conceder);
    void CopiarPerfilClick(); // shows the copy panel
    void BtEscolherVendedorSigaClick();
    void BtLocalizarClick();
    void BtFiltrarDireitoClick(); // who holds the right of the selected leaf
    void BtSalvarSenhaClick();
    void MontarArvoreTablet();

    // --- Other pages ---
    void TestarFormulaClick();
    void BtIncluirObsClick();
    void BtImportarSetorClick();
    // "&Refresh" (Alt+R): the list read again, on the same person, while nothing is pending.
    void RefreshClick();
    // The activities page's own buttons, each under its right ("&Salvar" with either of the
    // first two).
    void BtIncluirAtividadeClick();
    void BtAlterarAtividadeClick();
    void BtSalvarAtividadeClick();
    void BtExcluirAtividadeClick();
    void BtIncluirEmpresaClick();
    void BtAlterarEmpresaClick();
    void BtSalvarEmpresaClick();
    void BtExcluirEmpresaClick();
    QPushButton *BtIncluirAtividade = nullptr, *BtAlterarAtividade = nullptr, *BtSalvarAtividade = nullptr,
                *BtExcluirAtividade = nullptr;
    QPushButton *BtIncluirRotina = nullptr, *BtAlterarRotina = nullptr, *BtSalvarRotina = nullptr,
                *BtExcluirRotina = nullptr;
    // The organizer page's dates: the calendar for the column's date, the record put in edit,
    // beside the caption clicked.
    void CalendarioParlenk(const QString& coluna, QWidget* rotulo);
    void CarregarFoto(int lado);
    // The signature from a file, from the clipboard ("Capturar Foto de Câmera") or cleared: each
    // saved with the record's rules.
    void CapturarAssinaturaClick();
    void ColarAssinaturaClick();
    void LimparAssinaturaClick();
    void SigaImprimirVendedor();
    // F3 in the companies and activities grids: the choice goes into the current row.
    void EscolherEmpresaAcessivel();
    void EscolherAtividade();
    // The lookup labels: the auxiliary table's editor, when the user may see it.
    void ImAcessoTabela(const QString& tabela, const QString& direito);

    // The edit of a column on the pages or the identity strip (nullptr when none).
    QLineEdit* campo(const QString& coluna) const { return campos_.value(coluna.toLower()); }
    QLineEdit* filtro(const QString& nome) const { return filtros_.value(nome); }
    QWidget* pagina(const QString& legenda) const;
    void mostrarPagina(const QString& legenda);

    QListWidget* LbTree = nullptr;
    QTreeWidget *TreeDir = nullptr, *TreeTablet = nullptr;
    QProgressBar *GaugeDireitos = nullptr, *GaugeTablet = nullptr;
    QLineEdit *EdSenhaDireito = nullptr, *EdLocalizarDireito = nullptr, *EdDireitoFiltrar = nullptr,
              *EdPerfilOrigem = nullptr;
    QComboBox* CbTipoUsuario = nullptr;
    QComboBox* CbSetor = nullptr;         // the sectors of table `setor`
    QComboBox* CbSituacaoSaude = nullptr; // the kinds of disability
    // Fills the sector choices from table `setor`, keeping the record's sector.
    void CarregarSetores();
    QPushButton *BtDireitoTotal = nullptr, *BtNenhumDireito = nullptr, *BtSalvarSenha = nullptr,
                *BtLocalizar = nullptr, *BtFiltrarDireito = nullptr, *BtClonar = nullptr,
                *BtRefresh = nullptr, *BtEscolherVendedorSiga = nullptr;
    QFrame* PnCopiarPerfil = nullptr;
    QLineEdit *EdFormula = nullptr, *EdTransformado = nullptr;
    QLabel *LbNumero = nullptr, *LbSenha = nullptr, *LbTotalMensal = nullptr, *LbLegenda = nullptr,
           *ImAssinatura = nullptr;
    QPlainTextEdit *DbObservacao = nullptr, *MemoRotina = nullptr;
    QCheckBox *FiltroAtivo = nullptr, *FiltroDemitido = nullptr, *FiltroSalario = nullptr;
    QComboBox* FiltroMesAdmissao = nullptr;
    QMap<int, QLabel*> Fotos; // by side: 100, 48, 32, 22
    // The unbound boxes of secrets: typed to change, never filled from the row.
    QMap<QString, QLineEdit*> Segredos;
    Dataset& atividades() { return *atividades_; }
    Dataset& empresas() { return *empresas_; }

protected:
    void VerificarAntesGravar(Dataset& ds) override;
    void CascataGravacao(const QString& recno, const QString& nomeAntigo) override;
    void VerificarExclusao() override;
    void MontarFiltro(FiltroCadastro& filtro) override;
    void MontaImpressao(TImpGenerico03& cartoes) override;
    void Scroll() override;
    void atualizarTitulo();
    void PreencherPadroes(Dataset& ds) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    bool TeclaF3(const QString& coluna) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montarIdentidade();
    void montarPaginas();
    void montarDireitos(QWidget* pagina);
    void montarFiltros();
    void aplicarDireitosPaginas();
    void paginaVendedorMudou();
    void ligarRegrasCampos();
    void abrirAtividades();
    void MostrarRotinaAtividade();
    void abrirEmpresas();
    void abrirFotos();
    void gravarAssinatura(const QImage& imagem);
    QString idAtual() const;
    void aplicarFiltroLista();

    QMap<QString, QLineEdit*> campos_;
    QMap<QString, QLineEdit*> filtros_;
    std::unique_ptr<Dataset> atividades_, empresas_, fotos_;
    std::unique_ptr<AlertaAberto> salvando_; // "salvando informações..." while a save runs
    void verificarVendedor(Dataset& ds);
    QString nomeNovo_;
    QString apelidoGravado_; // the nickname as stored before this save (empty for a new person)
    bool modelo_ = false;
    bool montado_ = false; // the pages exist: moving in the list may refresh them
};

// Registers the staff registry's window under its class name, for the menus that open it.
void RegistrarJanelasVendedor();
