#pragma once

#include "products/record/cascata_codigo.h"
#include "products/record/estoque_arquivos.h"
#include "products/registry/filtro_produto.h"

#include "registries/ui/cadastro_base.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// The product registry: the list of products with the tabs of the current one, on the registry
// form cycle. One window at a time; it makes the product data module and frees it on close.
//
// Places left for the pieces built apart (each a member whose body lives in
// estoque_cadastro_ganchos.cpp and shows the "not available" notice until then):
// - `CapturarImpostoClick`; the fiscal edits are on `PgFiscal`/`PgNfce`/`PgImposto`;
// - clone: `BtEstoqueClonarClick`;
// - label selection: `BtCodigoBarraClick` (its panel goes on `PnCodigoBarra`) and `ConfigClick`;
// - price formation and formulas: tabs `PgCalcularPreco` and `PgFormula`;
// - listings: `DefineImprimir`; serial numbers: `BtSerieClick`.
class TEstoqueCadastro : public TCadastroBase
{
    Q_OBJECT
public:
    explicit TEstoqueCadastro(QWidget* parent = nullptr);
    ~TEstoqueCadastro() override;

    TEstoqueArquivos& arquivos() { return *arquivos_; }

    // Shows the list: the filter's condition when one was set before, else the 100 products
    // changed last.
    void FormShow();

    // The filter button (Alt+F with the panel closed): a pending change of the product is dropped
    // without asking, and the panel opens in the code box.
    void BtFiltroClick();
    // The filter (Alt+F): applies the panel's criteria; `fechar` closes the panel afterwards.
    void FiltroSigaClick(bool fechar = true);
    // "Preview" of the filter panel (also Alt+P while it is shown): the filter, then the
    // listing of the products it leaves in the list.
    void FiltroPreviewClick();
    void CancelaFiltroProdutoClick();
    void LimpaCamposClick();
    // Toggles the whole company list of the filter (label "Empresa").
    void ImEmpresaEstoqueClick();
    // Opens the registry on one product as other screens do: code (or record number) and
    // company narrowed on the filter, then the filter applied.
    void FiltrarProduto(const QString& codigo, const QString& empresa, const QString& registro = {});
    // The product a system message is about, by its record number: the filter held on that
    // record (read only) and the fiscal page in front.
    void MostrarRegistroFiscal(const QString& registro);

    // Commands of the product toolbar.
    void BtContarProdutoClick();
    // Gravar (and Alt+S): saves every pending change: the grid's, the quotation's, the related
    // unit's, the hourly price's, the commission's and the product's.
    void BtGravarClick();
    void BtReferenciaClick();
    void CalendarioClick();
    void CalculadoraClick();
    // Hooks filled by the pieces built apart (see above).
    void BtEstoqueClonarClick();
    void BtCodigoBarraClick();
    void BtSerieClick();
    // The product list on its second column, focused: where a dialog of the current product
    // leaves the user.
    void ListaNaSegundaColuna();
    void ConfigClick();
    void DefineImprimir();
    void CapturarImpostoClick();
    QPushButton* BtCapturarImposto = nullptr;
    bool ConsultaF3(const QString& campo);
    // F3 in the satellite grids (units, grid, commissions, quotations): the search of the
    // selected column; false when the column has none.
    bool ConsultaF3Satelite(ctrlTDBGrid* grade);
    // The tax situation search (`tributaria`, or `tributariaconsumidor` for the consumer).
    void BuscarSituacaoTributaria(bool consumidor);
    void MostrarFotos();

    // XML import mode: the purchase entry from a supplier's XML keeps one registry for all the
    // products it creates. IniciarImportacaoXml prepares it (closing then only hides it, and
    // the commands that would leave the product are disabled); MostrarProdutoXml shows it
    // modally on one product, already in edit; EncerrarImportacaoXml closes it for good.
    void IniciarImportacaoXml();
    void AbrirProdutoXml(const QString& codigo, const QString& empresa);
    void MostrarProdutoXml(const QString& codigo, const QString& empresa);
    void EncerrarImportacaoXml();
    bool importacaoXml() const;

    // The grid combination panel (button of the barcode panel) and its commands.
    void SpeedButton1Click();
    void CbGradeDescChange(int lista, const QString& descricao);
    void BtGradeExcluirClick();
    void BtGradeSigaClick();
    void BtGradeSaidaClick();
    void CriarGradeAutoClick();

    // Recounts the product count shown in the caption.
    qint64 quantidadeProdutos() const { return quantidade_; }
    QString condicaoProduto() const { return condicaoProduto_; }
    QString tituloFiltro() const { return tituloFiltro_; }
    // The products the list shows, for the panels and listings that work on them.
    QString sqlListaMostrada() const;
    bool filtroAtivo() const;

    QLineEdit* campo(const QString& coluna) const { return campos_.value(coluna.toLower()); }
    QWidget* pagina(const QString& nome) const;
    // The caption beside a field of a tab becomes a flat button with the same text (the field
    // labels that open something); null when the field has no caption there.
    QPushButton* rotuloClicavel(const QString& coluna, const QString& nome, const QString& dica);

    QPushButton *BtEstoqueClonar, *BtReferencia, *BtCalendario, *BtSerie, *BtCodigoBarra, *BtConfig,
        *BtContarProduto, *BtCalculadora, *MouseHelp;
    QComboBox* CbTipo = nullptr;
    // The operation natures beside the codes of "CFOP saída" and "CFOP entrada": their
    // descriptions, the chosen one writing its code.
    QComboBox *CbNatureza = nullptr, *CbNaturezaEntrada = nullptr;
    QPushButton* Preview = nullptr;
    ctrlTDBGrid *DbgGradeNovo, *DbgEstoqueUnidade, *DbgCotacao, *DbgPrecoHora, *DbgComissao;
    QWidget *AreaFoto, *AreaTablet, *AreaTarvel;
    QFrame* PnCodigoBarra;
    // The fast-food tab's printers: four blanks, then this machine's printers.
    QComboBox *DbImpressora = nullptr, *DbImpressoraRede = nullptr;
    // The grid combination panel.
    QFrame* PnCombinarGrade = nullptr;
    QComboBox *CbGradeDesc1 = nullptr, *CbGradeDesc2 = nullptr;
    QListWidget *ListGrade01 = nullptr, *ListGrade02 = nullptr;
    QPushButton *BtGradeSiga = nullptr, *BtGradeSaida = nullptr, *BtGradeExcluir = nullptr;
    // The filter's controls.
    QLineEdit *CodigoFiltro, *DescricaoFiltro, *FornecedorFiltro, *GrupoFiltro, *SubGrupoFiltro, *LocalFiltro,
        *RegistroFiltro, *CodigoFabricaFiltro, *Extra1Filtro, *Extra2Filtro, *Extra3Filtro, *MenorCompra,
        *MaiorCompra, *MenorVenda, *MaiorVenda, *InicioAtualizado, *FimAtualizado, *InicioCompraFiltro,
        *FimCompraFiltro, *EdCodigoReferencia;
    QPlainTextEdit* FornecedorMemo;
    QComboBox *ComoFiltrar, *CbTipoProduto, *CbAtivo, *CbPesavel, *CbSaldo;
    QCheckBox* CkPromocao;
    QList<QCheckBox*> CbEmpresaEstoque;

protected:
    void AntesIncluirDetalhe(Dataset& ds) override;
    void PreencherPadroes(Dataset& ds) override;
    void VerificarAntesGravar(Dataset& ds) override;
    void GravarPrincipal(const std::function<void()>& gravar) override;
    void CascataGravacao(const QString& recno, const QString& nomeAntigo) override;
    void VerificarExclusao() override;
    void Scroll() override;
    bool TeclaF3(const QString& campo) override { return ConsultaF3(campo); }
    void PrepararSuspensa(Suspensa& suspensa) override;
    bool TeclaCadastro(QObject* objeto, QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

signals:
    // Closed in XML import mode (the screen stays, hidden).
    void fechadaXml();

private:
    void montarImpostos();
    // The captions of the taxes tab from the fiscal settings, once per screen.
    void CarregaLabelImposto();
    void montarImpressorasTarvel();
    void montarGrade();
    void montarBarra();
    void montarPaginas();
    // Check boxes for the flag columns ("T"/"F") of a tab, after its boxes from cell `celula` on.
    void montarMarcas(QWidget* pagina, QGridLayout* layout, int celula,
                      std::initializer_list<std::pair<const char*, const char*>> marcas);
    void montarSatelites();
    void montarFiltro();
    void montarConsultas();
    void montarSuspensas();
    void montarEditoresTabela();
    void montarNaturezas();
    // Lists the operation natures in the two combos of the fiscal tab.
    void carregarNaturezas();
    void AbrirFornecedores();
    void montarFotos();
    // The pictures of the current product on tabs 5, "Tablet" and "8 - Tarvel".
    void mostrarFotoProduto();
    void mostrarFotoTablet();
    void mostrarImagemFast();
    bool produtoGravadoParaFoto(const QString& mensagem);
    QString caminhoFoto_;   // configgeral CaminhoFotoEstoque
    QList<QImage> imgFood_; // the fast-food pictures, by position
    void ligarRegras();
    void aplicarAbas();
    void abrirLista(const QString& sql);
    void mostrarTitulo(bool limitada);
    void mostrarAba(const QString& nome, const QString& controle);
    void recusarProduto(const RecusaProduto& recusa);
    void VerificarSatelite(Dataset& ds);
    void atualizarStatusLinha();
    bool editandoProduto() const;
    CriteriosProduto lerCriterios() const;
    // The filter button's hint and picture after the state of the filter.
    void mostrarEstadoFiltro();

    std::unique_ptr<TEstoqueArquivos> arquivos_;
    QMap<QString, QLineEdit*> campos_;
    QMap<QString, QWidget*> paginas_;
    qint64 quantidade_ = 0;
    QString condicaoProduto_, tituloFiltro_;
    // The condition the list is shown under: the kept filter, or a special mode's join as a
    // subquery. The label panel and the listings work on it.
    QString condicaoLista_;
    QString campoOrdemProduto_ = "Codigo";
    bool filtroLigado_ = false;
    // What one save carries into the cascade and the other companies.
    AlteracaoProduto alteracao_;
    bool inclusao_ = false; // the row being saved is a new product
    QString custo_;
    QString empresaLembrada_;                         // company of the row current before an insert
    bool pelaBusca_ = false;                          // a satellite lookup (F3) is writing its choice
    QStringList sincronizacao_, avisosSincronizacao_; // the statements and their notices
    QListWidget* listaGradeEntrada_ = nullptr;        // the combination list entered last
};

// The one registry window: opens it (or brings it forward) without waiting.
TEstoqueCadastro* AbrirCadastroEstoque();
// The one registry window on one product's fiscal page (MostrarRegistroFiscal).
TEstoqueCadastro* AbrirCadastroNoRegistroFiscal(const QString& registro);
// The registry over another screen's item, until it is closed: an open registry window closes
// first; the product's code and company on the filter when given (the balances per company when
// the company is in the list), and the page asked for in front.
void AbrirCadastroNoItem(const QString& codigo, const QString& empresa, const QString& pagina);
