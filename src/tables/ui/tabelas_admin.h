#pragma once

#include "tables/modulo_tabela.h"
#include "tables/pagina_complementar.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPlainTextEdit>
#include <array>

class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QFrame;
class QTabWidget;
class QTextEdit;
class QKeyEvent;
class QLayout;
class QLabel;
class QRadioButton;
class QStatusBar;
class QListWidget;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class ModeloGradeTabela;

// "Acesso a tabelas": the one screen that lists and edits every lookup table. An entry method
// (`Editar` with a table's description) resets it, sets its buttons by the user's rights, opens
// the table and shows it, modal for the mode "M".
class TTabelasAdmin : public QDialog
{
    Q_OBJECT
public:
    explicit TTabelasAdmin(QWidget* parent = nullptr);
    ~TTabelasAdmin() override;

    // `registro`: the record number a single-record table opens on (its row alone).
    void Editar(const DescricaoTabela& descricao, const QString& modo, const QString& registro = {});
    // The text that follows the title in the caption (the caller's).
    QString TextoTitulo;

    TTabela Tabela;

    QToolButton *BtExcluir, *BtCancelar, *BtIncluir, *BtGravar, *BtImprimir, *BtEditar, *BtFiltro, *BtRefresh,
        *BtSaida, *BtGeraNumero, *BtBloqueio, *BtDesbloqueio;
    // The dental symbol tables' clear of the row's symbol.
    QToolButton* BtLimpar;
    // The link of a union record to the activity organizer.
    QToolButton* BtParlenkOrganizer;
    QTableView* Grid1;
    // The page area `Pg` below or beside the grid: the memo, the rich text, the complementary
    // page and the picture.
    QTabWidget* Pg;
    QWidget *PgMemo1, *PgWord1, *PgComplemento, *PgImagem, *PgQuery;
    // The detail list of the master row with its buttons and the question memo.
    QTableView* DbgQuery;
    QPlainTextEdit* MemoAux1;
    QLabel* LbMemoAux1;
    QToolButton *BtIncluirAux, *BtAlterarAux, *BtExcluirAux, *BtSalvarAux;
    QPlainTextEdit* DbMemo1;
    QTextEdit* DbWord1;
    // The memo and rich-text pages after the first ones (PgMemo2 ..., PgWord2 ...), made as a
    // table asks for them.
    QList<QPlainTextEdit*> DbMemos;
    QList<QTextEdit*> DbWords;
    QToolButton *BtWordZoom1, *BtWordFoto1, *BtWordPreview1, *BtWordImprimir1, *BtWordImpressora1;
    std::array<QFrame*, 5> Pn{};
    std::array<QLabel*, 52> Lb{};
    std::array<QLineEdit*, 52> Db{};
    QLabel* ImFoto;
    QToolButton *AdicionarImagem, *LimparImagem;
    // The picture file of a health-and-safety record: its path and the picture read from it.
    QFrame* PnImagemCaminho;
    QLineEdit* DbNomeImagem;
    QToolButton* ImLocalFoto;
    QLabel* ImFotoProduto;
    // The food-service picture page: the numbered pictures and the row's current one.
    QWidget* PgTreeView;
    QListWidget* ImagemFast;
    QToolButton *ImagemFastAtual, *BtNewLimpa, *BtAlterarImagem, *NewIncluir;
    QList<QImage> ImgGrupoFood;
    // The tablet picture page.
    QWidget* PgTablet;
    QLineEdit* DbImagemTablet;
    QLabel* ImTablet;
    QToolButton *CapturarFoto1, *LimparImagem1;
    // The slots an editor fills before `MontaPaginaComplementar` lays the page out.
    CamposComplementares Complementares;
    QLabel* Status;
    QStatusBar* BarraStatus;
    QFrame* PnFiltrar;
    QList<QLineEdit*> CamposFiltro;
    // The kit raw materials' page: code, description, group and subgroup, one at a time.
    QLineEdit *FtKitPrimaCodigo = nullptr, *FtKitPrimaDescricao = nullptr, *FtKitPrimaGrupo = nullptr,
              *FtKitPrimaSubGrupo = nullptr;
    // The pages of their own of the modules (technology, inactive, visibility) and of the vaccine
    // doses (dates, animal, customer, not given yet), by the control's name.
    QMap<QString, QLineEdit*> FiltroProprio;
    QList<QRadioButton*> RbModulos;
    QCheckBox* CkFiltroProprio = nullptr;
    QList<QCheckBox*> CaixasFiltro;
    QLineEdit* NumeroInicial;
    QLineEdit* NumeroFinal;
    // The numbers of the last generation that were already there, one a line.
    QPlainTextEdit* MemoNumeros = nullptr;
    QToolButton *SigaFiltrar, *FtCancelar, *SaidaFiltrar;
    QFrame* PnImprimir;
    QListWidget* CbTipoListagem;
    QToolButton *BtDefinirImpressora, *BtPreview, *BtSaidaImprimir;
    // The kit clone: the destination product and company.
    QToolButton* BtClonar;
    // The fiscal pre-validation of the system messages.
    QToolButton* BtValidar;
    QFrame* PnClonar;
    QLineEdit *EdClonarCodigo, *EdClonarEmpresa, *EdClonarDescricao;
    QToolButton *BtClonePesquisa, *BtSigaClonar, *BtSaidaClonar;
    // The price list's adjustment on the detail page, and its fill from the stock registry.
    QFrame* PnAjustarPreco;
    QLineEdit *EdAjustePreco, *EdAjustePrecoSinal;
    QCheckBox* CkMargemLucro;
    QLabel* LbMargemLucro;
    QToolButton *BtAjusteSiga, *BtImportarAux;

    void IncluirClick();
    void AlterarClick();
    void GravarClick();
    void CancelarClick();
    void RefreshClick();
    void ExcluirClick();
    void LimparClick();
    void FiltroClick();
    void SigaFiltrarClick();
    void FtCancelarClick();
    void SaidaFiltrarClick();
    // The table's listing at once, or the print panel when the table offers listing kinds.
    void ImprimirClick();
    // The listing of the kind chosen in the print panel (none chosen: the table's own).
    void SigaImprimirClick();
    void BtDefinirImpressoraClick();
    void BtGeraNumeroClick();
    void BtBloqueioClick();
    void BtDesbloqueioClick();
    // Hands the current record's tag to the organizer; an unsaved row is refused.
    void BtParlenkClick();
    // A click on a column's title orders the rows by it.
    void Grid1TitleClick(int coluna);
    // The kit clone panel over the current kit's company.
    void BtClonarClick();
    // Runs the fiscal pre-validation after the user confirms, and reads the messages again.
    void BtValidarClick();
    // A product of the company for the clone's destination (never the kit's own).
    void BtClonePesquisaClick();
    // Replaces the destination's kit with the current one, after the user confirms.
    void BtSigaClonarClick();
    // Any sign but "+" or "-" becomes "+".
    void EdAjustePrecoSinalExit();
    void LbMargemLucroClick();
    // The typed percentage over every price of the list, after the user confirms.
    void EdAjustePrecoExit();
    // The prices from the items' margins, or from the list's adjustment over the cost.
    void BtAjusteSigaClick();
    // The company's products the list lacks, at their prices.
    void BtImportarAuxClick();
    // F3 on the grid: the search of the column under the cursor writes the chosen value into the
    // row. False when the column has no search.
    bool TeclaF3();
    // A double click on the mail log's send or confirmation cell stamps it with the server's time.
    void Grid1DblClick();
    ModeloGradeTabela* Modelo() const { return modelo_; }

    // One labelled edit per filled slot, in the five rows; the page area's height follows the
    // lowest row shown.
    void MontaPaginaComplementar();
    // The zoom of the rich-text page: enlarged to 70 per cent and back to the page's own size.
    void BtWordZoom1Click();
    // A picture file into the rich text at the caret (not on a read-only text).
    void BtWordFoto1Click();
    // The editor of the rich-text page in front (the first or one of the extra ones); none when
    // another page is.
    QTextEdit* TextoRicoDaPaginaAtiva() const;
    void BtWordPreviewClick();
    void BtWordImprimirClick();
    // The picture of the row through the photo service, saved at once.
    void AdicionarImagemClick();
    // Empties the picture column of the row ("Apagar Foto") and saves it.
    void LimparImagemClick();
    void BtIncluirAuxClick();
    void BtAlterarAuxClick();
    void BtExcluirAuxClick();
    void BtSalvarAuxClick();
    // Entering the detail grid saves the master row being edited.
    void DbgQueryEnter();
    // F3 on the detail grid: the search of its column writes the chosen value into the detail
    // row. False when the column has none.
    bool TeclaF3Detalhe();
    // A double click on the detail grid searches as F3 does.
    void DbgQueryDblClick();
    // Orders the result centre's accounts by the clicked column.
    void DbgQueryTitleClick(int coluna);
    ModeloGradeTabela* ModeloDetalhe() const { return modeloDetalhe_; }
    // A picture file for the tablet: a bitmap becomes JPEG; the row is saved.
    void CapturarFoto1Click();
    // Empties the tablet picture of the row and saves it.
    void LimparImagem1Click();
    // Chooses the health-and-safety record's picture file and keeps its path.
    void ImLocalFotoClick();
    // Shows the picture of the file the record names (empty when it cannot be read).
    void CarregarFigura();
    // A picture chosen in the food-service list becomes the row's, after the user confirms.
    void ImagemFastSelectItem(int numero);
    // Shows the picture of that number as the row's current one.
    void ColocaImagem(const QString& numero);
    // The row has no food-service picture any more (-1).
    void BtLimparImagemClick();
    // The group pictures' own table on a second screen; the list is read again afterwards.
    void BtAlterarImagemClick();
    // The size of the page area in per cent of the window's height (or width beside the grid).
    int PercentualPg() const { return percentualPg_; }

    QString CondicaoFiltro;
    // What the last confirm of the filter chose: the readable description of the vaccine doses'
    // criteria (the prints' subtitle) and the modules' technology (which their prints require).
    QString DescricaoFiltro;
    QString TecnologiaFiltro;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The colour of a box as the focus enters or leaves it.
    void CorDoFoco(QWidget* controle, bool entrando);
    // The keys every control of the screen shares: the help, the button bar's Alt letters, and
    // Ctrl+Delete, which deletes nothing. True when the key was spent.
    bool atalhoTeclado(QKeyEvent& tecla);
    bool teclaGrade(QKeyEvent& tecla);
    QString campoAtual() const;
    void Geral();
    void montarGrade();
    void atualizarTitulo();
    void carregarMemo();
    void montarPaginas(QBoxLayout* corpo);
    void geralPaginas();
    void definirPaginas(const DescricaoTabela& d);
    void passarPaginasAoRegistro();
    void aplicarTamanhoPg();
    void mostrarFoto();
    // The row's column ready to be changed (the row put in edit); null without a row or column.
    Field* campoParaAlterar(const QString& coluna);
    // A picture file the user picks; empty when cancelled or missing.
    QString escolherFigura(const QString& filtro);
    void montarDetalhe();
    void botoesTextoRicoExtra(QTextEdit& texto);
    // The zoom buttons of every rich-text page: they share one state.
    QList<QToolButton*> botoesZoom() const;
    bool teclaDetalhe(QKeyEvent& tecla);
    void abrirDetalhe();
    void montarFiltro();
    void montarOperacoes(QBoxLayout* geral);
    // The filter pages of the modules and of the vaccine doses; false when the table has none.
    bool montarFiltroProprio(QFormLayout* campos);
    // A date box of a filter page: masked as a date (and time, `comHora`), its caption pops the
    // calendar up for it.
    void linhaDataFiltro(QFormLayout* campos, const QString& rotulo, QLineEdit* campo, bool comHora);
    void AnimaisDoClienteDaDose(QLineEdit& cliente, QLineEdit& animal);
    // Their condition, run; false when the table has no such page.
    bool filtrarProprio();
    // The current price list's company and code, or the refusal naming the empty one.
    bool listaDePrecoPronta(bool selecionar);

    ModeloGradeTabela* modelo_ = nullptr;
    QMetaObject::Connection corFoco_;
    bool gerandoNumeros_ = false;
    int tagPg_ = 0;
    int percentualPg_ = 30;
    bool pgAoLado_ = false;
    QBoxLayout* corpo_ = nullptr;
    ModeloGradeTabela* modeloDetalhe_ = nullptr;
};

// Opens the screen on the entry method named ("EditarCidade", "TTabelasAdmin.EditarCidade");
// false when this installation has no such editor.
// A text given follows the title in the caption ("Saldo de Conta Bancária " and the period).
// A record number opens a single-record table on that row alone.
bool AbrirEditorTabela(const QString& editor, const QString& modo, const QString& texto = {},
                       const QString& registro = {});

// A flat tool button of the screen, named and captioned, added to the bar.
QToolButton* BotaoTabela(QWidget* pai, QLayout* barra, const char* nome, const QString& legenda,
                         const QString& dica);

// A right key of a table, where "a|b" is held when either is.
bool TemDireitoTabela(const QString& chave);
