#pragma once

#include "registries/cadastro_regras.h"
#include "registries/ui/glifo_botao.h"

#include "platform/sql/dataset.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class DatasetModel;
class ModeloGradeEditavel;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QVBoxLayout;
class TImpGenerico03;
class ctrlTDBGrid;

// What a registry sets to tell its window apart from the others.
struct OpcoesCadastro
{
    QString tabela;        // main table, lower case ("fornec")
    QString campoNome;     // name column: order, search, e-mail list, old name ("Fantasia")
    QString campoCodigo;   // id column proposed on a new row ("id_fornecedor"); empty: none
    QString colunas = "*"; // the list's columns (a registry may keep pictures or secrets out)
    QString campoEmail = "email";
    QString campoInativo;    // a set date here paints the row red ("inatividade"); empty: none
    QString titulo;          // caption of the list ("Fornecedor")
    QString plural;          // after the row count once filtered ("Fornecedore(s)")
    QString pluralTodos;     // after the row count of the whole list ("Fornecedores")
    QString tituloInclusao;  // caption of a window opened only to include one row
    QString moduloImpressao; // `impressaotipo`.`modulo` of its templates ("Cadastro Fornecedor")
    QString tituloPesquisar = "Pesquisar";
    QString rotuloBusca;          // the caption over the search edit; empty: none
    bool avisarBuscaVazia = true; // a search that finds nothing says so
    QString tituloFiltro;         // "Filtrar fornecedor"
    QString tituloImprimir;       // "Imprimir Fornecedor"
    QString dicaBusca = "Localizar ( Alt +B )";
    QString dicaFiltro = "Selecionar ( Alt + F )";

    // Right keys; empty means granted.
    QString direitoIncluir, direitoAlterar, direitoExcluir, direitoImprimir;

    enum class PerguntaEditar { ExcetoBotao, Sempre, Nunca };
    PerguntaEditar perguntaEditar = PerguntaEditar::ExcetoBotao;
    // The edit question after the user's name, and the refusal of an edit without the right
    // (after the user's name); `focarGradeSemDireito` sends the focus back to the list grid.
    QString perguntaAlterar = ", deseja realmente alterar este Arquivo ?";
    QString mensagemSemDireitoAlterar = " você não tem direito a alterar este arquivo, operação Abortada !!!";
    bool focarGradeSemDireito = true;
    enum class Esc { Navegando, Sempre };
    Esc esc = Esc::Navegando;
    // The delete question after the user's name; asked only under "confirmaexclusao" unless
    // `sempreConfirmarExclusao`.
    QString perguntaExclusao = ", deseja Excluir este Registro ?";
    bool sempreConfirmarExclusao = false;
    int codigoExclusao = 0; // the question's layout code
    // Said when "&Excluir" finds an empty list (after the user's name); empty: nothing is said.
    QString mensagemExcluirVazio;
    QString tituloExcluirVazio = "Atenção";
    QString tipoExcluirVazio = "OK";
    bool tabSaiDaGrade = true;  // Tab at the grid's last column leaves it
    int limiteOrdem = 500;      // rows after a title click; 0: no limit
    bool ordemPorTitulo = true; // a title click reorders
    // The list's titles in a colour of the registry's own, none standing out (invalid: the
    // edition's solid colours, the ordered column green).
    QColor corTitulos;
    bool maiusculas = false; // Maiusculas also turns the text to upper case
    TesteDataVazia dataVazia = TesteDataVazia::DoisPrimeiros;
    QString mensagemData = "Data Invalida !!!";
    QString mensagemHora = "Horário Invalido !!!";
    QString teclasAlt = "BEFLPS"; // the Alt keys KeyDown handles
    // The list shown while no filter applies, when it is not the whole table by name: its order
    // ("atualizadodatahora desc") and how many rows at most.
    QString ordemInicial;
    int limiteInicial = 0;
    int limiteCancelar = 0; // rows after the filter's "Cancelar"; 0: no limit
    QString mensagemNomeLista = "você deve colocar um nome da lista que será Gerada !!!";
    // The built-in titles of the print panel, before the registered templates.
    QStringList listagens = {"Listagem Analítica"};
    // Number columns whose boxes take "." typed as the decimal comma.
    QStringList camposDecimais;
};

// A label that opens the editor of a lookup table, refocusing `coluna`'s box (the list grid
// when empty) when the user may not see it.
struct LinkTabela
{
    const char* objeto;
    const char* coluna;
    const char* tabela;
    const char* direito;
    char depois = ' '; // 'R': the list is refreshed on the same row; 'M': the window is minimised meanwhile
    const char* modo = "M";
};

// The registry form cycle shared by the registry windows: the button bar with its rights, the
// list grid over the main dataset with the pages of the current row under it, inclusion,
// editing, saving, cancel and delete, the search, filter, print and e-mail list panels, the
// title-click order, the keys and the field routines.
//
// A registry derives from it, fills OpcoesCadastro, builds its pages on `Pagina` (binding each
// edit with `ligarCampo`), its filter edits on `PnFiltro` (`adicionarFiltro`), then calls
// `abrir()`. Its own behaviour goes into the virtual steps below; all of them run in the
// order of the cycle and may end the running handler with `recusar` (a message that
// refocuses a control and aborts silently).
class TCadastroBase : public QWidget
{
    Q_OBJECT
public:
    explicit TCadastroBase(OpcoesCadastro opcoes, QWidget* parent = nullptr);
    ~TCadastroBase() override;

    // Opens the main dataset ("select * from <table> order by <name>") and shows the first row.
    void abrir(const QString& condicao = {});

    // --- The cycle (button handlers; also called by the keys) ---
    void IncluirClick();
    void AlterarClick();
    void GravarClick();
    void CancelarClick();
    // A registry with detail rows of its own asks about them in its own words.
    virtual void ExcluirClick();
    void SaidaClick();
    // Asks for the edit of the current row as typing does (AntesEditar); false when refused.
    bool PedirEdicao(bool peloBotao = false);

    // --- Panels ---
    void PesquisarClick();
    virtual void SigaPesquisarClick();
    void SaidaPesquisarClick();
    void FiltroOffClick();
    virtual void SigaFiltroClick();
    virtual void CancelaFiltroClick();
    virtual void LimparFiltroClick();
    virtual void TituloClick(int coluna);
    void ImprimirClick();
    virtual void SigaImprimirClick();
    virtual void ListaEmailClick();
    virtual void SigaListaEmailClick();
    void SaidaListaEmailClick();

    // --- State read by screens and tests ---
    Dataset& principal() { return *principal_; }
    // Observes the main dataset for a piece of the window: the observer goes before the window
    // does, so the dataset's end never calls into a window half destroyed.
    void observarPrincipal(const void* chave, Dataset::Observer observador);
    Dataset& atual() { return *atual_; }
    ctrlTDBGrid* gradeAtual() const { return gradeAtual_; }
    const QString& condicaoFiltro() const { return condicao_; }
    const QString& descricaoFiltro() const { return descricaoFiltro_; }
    const QString& campoOrdem() const { return campoOrdem_; }
    QString textoStatus() const;
    const OpcoesCadastro& opcoes() const { return opcoes_; }
    // When set, the first save of the main row closes the window (one opened by another screen
    // for a single record by its name, to include it or to complete it).
    bool somenteInclusao = false;

    // Components, named as the registries know them.
    QWidget* PnIconis;
    QPushButton *BtBusca, *BtExcluir, *BtCancelar, *BtIncluir, *BtGravar, *BtImprimir, *BtMalaDireta,
        *ListaEmail, *BtSaida, *BtEditar, *BtFiltro;
    ctrlTDBGrid* DbgPrincipal;
    QTabWidget* Pagina;
    QStatusBar* Status;
    QFrame* PnPesquisar;
    QLineEdit* EdCliente;
    QFrame* PnFiltro;
    QPushButton *SigaFiltro, *SaidaFiltro, *CancelaFiltro, *LimparFiltro;
    QFrame* PnImprimir;
    QComboBox* CbTipoListagem;
    QFrame* PnListaEmail;
    QLineEdit* NomeLista;

protected:
    // --- Extension points, in the order of the cycle ---

    // A new row of `ds` (the main dataset or a detail): the registry's defaults. The base has
    // already put the proposed id (main) or the parent's id in `registro` (detail).
    virtual void PreencherPadroes(Dataset& ds) { (void)ds; }
    // Before a row of the detail `ds` is started by "Incluir" (the button or the Insert key);
    // throwing starts no row. A registry whose details need the main row saved first saves it
    // here with GravarPrincipalPendente.
    virtual void AntesIncluirDetalhe(Dataset& ds) { (void)ds; }
    // The checks before a row of `ds` is saved, in their order; a failing one calls `recusar`.
    virtual void VerificarAntesGravar(Dataset& ds) { (void)ds; }
    // Saves the main row, with every check of the cycle, when it is being edited or inserted.
    void GravarPrincipalPendente();
    // Runs the write of the main row (`gravar`: the unit of work and its cascade). A registry
    // whose check must still hold when the unit commits (a code two workstations may type at
    // once) takes its lock here, checks again and writes before letting the lock go.
    virtual void GravarPrincipal(const std::function<void()>& gravar) { gravar(); }
    // Runs inside the save's transaction, after the main row is written: the registry's
    // cascade (the rename of `nomeAntigo` across the system, detail rows...). Throwing rolls
    // the row back with it.
    virtual void CascataGravacao(const QString& recno, const QString& nomeAntigo)
    {
        (void)recno;
        (void)nomeAntigo;
    }
    // The reference checks before the current main row is deleted; a failing one calls `recusar`.
    virtual void VerificarExclusao() {}
    // The registry's filter conditions from its edits on PnFiltro (the base adds the edits made
    // with adicionarFiltro in their modes).
    virtual void MontarFiltro(FiltroCadastro& filtro);
    // The filter edit the panel opens on (the first one added, unless the registry says otherwise).
    virtual QWidget* PrimeiroCampoFiltro();
    // Reloads the detail datasets for the current main row.
    virtual void Scroll() {}
    // The card listing ("Listagem Analítica"): titles and slots of the generic cards.
    virtual void MontaImpressao(TImpGenerico03& cartoes);
    // F3 on a grid column; false when the key is not the registry's.
    virtual bool TeclaF3(const QString& campo)
    {
        (void)campo;
        return false;
    }
    // The mailing-label panel of the registry; without one the window says it is not available.
    virtual void MalaDiretaClick();
    // The text the e-mail list file gets: every listed row with an address.
    virtual QString TextoDaListaEmail();
    // A key the registry handles before the cycle's own (`objeto` is the control it reached);
    // true when it was taken.
    virtual bool TeclaCadastro(QObject* objeto, QKeyEvent* event)
    {
        (void)objeto;
        (void)event;
        return false;
    }

    // --- Helpers for registries ---

    // Shows a validation message ("<user>, texto", or "<user> texto" for a text beginning with a
    // blank; "Atenção") refocusing `foco` and ends the
    // running handler; `coluna` selects that column in the list grid instead when given.
    [[noreturn]] void recusar(const QString& texto, QWidget* foco, const QString& coluna = {},
                              const QString& tipo = "OK");
    // Prints the template registered in `impressaotipo` under the title over the listed rows;
    // false when the title has none.
    bool ImprimirModelo(const QString& titulo);
    // A detail dataset with its grid, its table name and the page that shows it.
    void registrarDetalhe(Dataset& ds, ctrlTDBGrid* grade, const QString& tabela, QWidget* pagina);
    // A detail row typed and not saved yet is saved, with the record it was typed for, before the
    // pages reload their details for another row: the reload would drop it. A refused one stays
    // in edit, with its message, where the user can mend it (the check ends the handler).
    void GravarDetalhePendente(Dataset& detalhe);
    // Binds an edit of a page to a column of `ds`: typing asks for the edit (AntesEditar) and
    // stores through the field's routine; the edit follows the current row.
    enum class Rotina { Nenhuma, Maiusculas, DataNula, HoraCerta, CampoNulo };
    QLineEdit* ligarCampo(QLineEdit* edit, Dataset& ds, const QString& campo,
                          Rotina rotina = Rotina::Nenhuma);
    // Gives a bound edit the column's edit mask ("999.999.999-99;1;_", "(##)####-####;0; "):
    // the box shows the stored text in its places and stores what the mask keeps of the typing
    // (nothing when nothing was typed; the literals only when the mask keeps them).
    void mascararCampo(QLineEdit* edit, const QString& mascara);
    // Runs a save's rename of a name across the system (`renomear`, inside the save's
    // transaction) when the name changed; a failure is told ("<user>, não foi possível alterar o
    // nome do <oque> ...") and aborts, undoing the row with it. A done rename is logged.
    void RenomearNosArquivos(const QString& oque, const QString& antigo, const QString& novo,
                             const std::function<void(const QString&, const QString&)>& renomear,
                             const QString& operacaoLog, const QString& prefixoLog);
    // A box that drops down the values of a lookup table's column when it is entered by the
    // keyboard or the mouse (AbrirComboF3): as wide as the box and `linhas` boxes tall; the choice
    // goes into the box's column and the focus to `proximo`.
    struct Suspensa
    {
        QString tabela, coluna, condicao;
        int linhas = 5;
        QPointer<QWidget> proximo;
        QString conexao = "rede";
        // Takes the focus when the list closes without a choice; null: the box keeps it.
        QPointer<QWidget> anterior = nullptr;
    };
    void adicionarSuspensa(QLineEdit* edit, const Suspensa& suspensa);
    // A registry's own lists: a work table gathered afresh, a condition on the current row.
    virtual void PrepararSuspensa(Suspensa& suspensa) { (void)suspensa; }
    // Drops the box's list down; false when the box has none or the row may not change. A
    // choice on a stored row starts the edit as typing does (the right, then the question) before
    // it goes into the row; a refused edit leaves the row as stored.
    bool abrirSuspensa(QLineEdit* edit);
    virtual bool EditarPelaSuspensa() { return PedirEdicao(); }
    // After a choice was taken (or refused): a registry's own lists follow the row.
    virtual void SuspensaEscolhida() {}
    // F3 on the list grid's activity column (table `atividad`) or company column (the companies
    // the user sees); false for any other column.
    bool F3AtividadeEmpresa(const QString& coluna);
    // The last field of a page: leaving it saves a pending change and returns to the grid.
    void VoltaDbgrid(QLineEdit* campo);
    // A page of edits bound to columns of `ds`, one labelled row each, added to `Pagina`; its
    // last edit returns to the grid (VoltaDbgrid). The edits are found by column (campoPagina).
    struct CampoDaPagina
    {
        const char* coluna;
        const char* rotulo;
        Rotina rotina = Rotina::Nenhuma;
        // A fixed list of choices (escolhasFixas); empty: free text.
        QStringList escolhas{};
    };
    QWidget* adicionarPagina(const QString& legenda, const std::vector<CampoDaPagina>& campos, Dataset& ds);
    QLineEdit* campoPagina(const QString& coluna) const;
    // Makes a bound box one of a fixed list: typing takes only the start of a choice (read as
    // that choice when the box is left or the row saved), the list drops down as it is typed
    // and on Alt+Down or F4, and a stored text that is no choice is still shown as it is.
    void escolhasFixas(QLineEdit* edit, const QStringList& escolhas);
    // Turns the caption beside a box of a page into a flat button named `objeto` that opens
    // what stands behind the box; null when the box has no row in a form.
    static QPushButton* rotuloClicavel(const QString& objeto, QWidget* caixa, const QString& dica);
    // Heads the boxes of a page that belong together with a caption of their own, on the line
    // above the first of them.
    static void tituloDeGrupo(QWidget* primeira, const QString& titulo);
    // Opens the link's table editor; a window whose link asks for it is minimised meanwhile.
    void abrirLink(const LinkTabela& link, QWidget* caixa);
    // Shows the page with that caption.
    void mostrarPagina(const QString& legenda);
    // Right button on a control: the help menu of the operational help file.
    virtual void HelpVisual(QWidget* controle, Qt::MouseButton botao);
    // A further field of the search panel under its caption, before the panel's buttons.
    void adicionarCampoPesquisa(const QString& rotulo, QWidget* campo);
    // A filter edit on PnFiltro, its caption and its condition.
    QLineEdit* adicionarFiltro(const QString& rotulo, const QString& coluna, FiltroCadastro::Modo modo);
    // Makes a dataset and its grid the current pair.
    void DbgEnter(ctrlTDBGrid* grade);
    // A grid typed into as the pages are: the first key asks for the row's edit (PedirEdicao),
    // the row waits for the save, Esc cancels it (CancelarClick).
    void prepararEdicao(ModeloGradeEditavel& modelo);
    ModeloGradeEditavel* modeloPrincipal() const { return modelo_; }
    void mostrarStatus(const QString& texto);
    // Runs a rename cascade inside the save's transaction; a statement the server refuses shows
    // "<user>, não foi possível alterar <oQue> de [antigo] para [novo] em todos os arquivos, nada
    // foi gravado" and aborts, which undoes the row and every rename with it.
    void renomearTudoOuNada(const QString& oQue, const QString& antigo, const QString& novo,
                            const std::function<void()>& renomear);
    // Stores what was typed into the bound edits in their rows.
    void lerCampos();
    void recolorirTitulos();
    // The list grid's columns and captions, in order (none: every column of the list).
    void colunasGrade(const QStringList& campos, const QStringList& titulos);
    // The registry's own list reading: the stored filter, the order column and a re-read.
    void definirFiltro(const QString& condicao, const QString& descricao);
    void definirOrdem(int coluna, const QString& campo);
    int colunaOrdem() const { return colunaOrdem_; }
    void reabrir(const QString& sql);
    bool navegando() const;
    QString nomeAntigo_;
    QString chaveGravacao_; // the posting key of the record being saved, kept across its tries

    // Narrows the bar's buttons to their pictures and captions (the registries add theirs first).
    void compactarBarra();
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Detalhe
    {
        Dataset* ds;
        ctrlTDBGrid* grade;
        QString tabela;
        QWidget* pagina;
    };
    struct CampoLigado
    {
        QPointer<QLineEdit> edit;
        Dataset* ds;
        QString campo;
        QString mascara{};      // the column's edit mask, when the box has one of its own
        QStringList escolhas{}; // a box of a fixed list: its choices
    };
    struct FiltroEdit
    {
        QLineEdit* edit;
        QString coluna;
        QString rotulo;
        FiltroCadastro::Modo modo;
    };

    void montarBarra();
    void montarPaineis();
    void aplicarDireitos();
    void Inclusao();
    void AntesGravar();
    void Gravado();
    void AntesDeletar();
    void mostrarCampos();
    void paginaMudou(int indice);
    bool teclaGrade(ctrlTDBGrid* grade, QKeyEvent* event);
    void enterEmGrade(ctrlTDBGrid* grade);
    Detalhe* detalheDe(const Dataset* ds);
    QString tabelaDe(const Dataset* ds) const;
    void carregarListagens();

    OpcoesCadastro opcoes_;
    std::unique_ptr<Dataset> principal_;
    std::vector<void*> observadoresPrincipal_;
    Dataset* atual_;
    ctrlTDBGrid* gradeAtual_;
    ModeloGradeEditavel* modelo_;
    std::vector<Detalhe> detalhes_;
    std::vector<CampoLigado> campos_;
    std::vector<FiltroEdit> filtros_;
    std::vector<std::pair<QString, QLineEdit*>> camposPagina_;
    std::vector<std::pair<QPointer<QLineEdit>, Suspensa>> suspensas_;
    QPointer<QWidget> escolhaSuspensa_; // takes the open drop-down's choice (abrirSuspensa)
    QVBoxLayout* layoutFiltro_;
    QVBoxLayout* layoutPesquisa_;
    QString condicao_;
    QString descricaoFiltro_;
    QString campoOrdem_;
    int colunaOrdem_ = 0;
    int editarPeloBotao_ = 0; // BtEditar's tag: 100 while AlterarClick runs
    bool mostrando_ = false;
};
