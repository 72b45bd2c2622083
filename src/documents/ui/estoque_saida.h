#pragma once

#include <functional>

#include "core/documents/impostos_movimento.h"
#include "documents/estoque_arq.h"
#include "documents/filtro_movimento.h"
#include "documents/nota_fiscal_movimento.h"
#include "documents/situacao_nota_movimento.h"
#include "documents/ui/layout_movimento.h"

#include <QDate>
#include <QHash>
#include <QPoint>

#include <QWidget>
#include <memory>
#include <span>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QLabel;
class QTableView;
class DatasetModel;
class ModeloGradeEditavel;
class QCheckBox;
class QFrame;
class QRadioButton;
class QVBoxLayout;
class QHBoxLayout;
class TPainelFrete;
class TImpressaoMovimento;

// The commercial-documents screen: the type box, the list of the type's documents with its
// filter, the items grid of the current document and its toolbar. Every rule lives in the data
// module; the screen chooses the type, shows the datasets and passes the buttons on.
class TEstoqueSaida : public QWidget
{
    Q_OBJECT
public:
    explicit TEstoqueSaida(QWidget* parent = nullptr);
    ~TEstoqueSaida() override;

    TEstoqueArq& arq() { return *arq_; }
    QComboBox* CbTipo = nullptr;
    QTableView* DbgVenda = nullptr;
    QTableView* DbgVendaDetalhe = nullptr;
    QTableView* DbgRecPag = nullptr;
    QPushButton *BtIncluir = nullptr, *BtGravar = nullptr, *BtCancelar = nullptr, *BtExcluir = nullptr,
                *BtCancelaVenda = nullptr, *SaidaGeral = nullptr, *BtFiltro = nullptr;
    QFrame* PnFiltro = nullptr;
    QLineEdit *DocumentoFiltro = nullptr, *MaquinaFiltro = nullptr, *RecnoFiltro = nullptr,
              *NotaFiscalFiltro = nullptr, *InicioFiltro = nullptr, *FimFiltro = nullptr,
              *FtRetornoInicio = nullptr, *FtRetornoFim = nullptr, *CliForFiltro = nullptr,
              *PlacaFiltro = nullptr, *ObsFiltro = nullptr, *OperadorFiltro = nullptr,
              *ModeloFiltro = nullptr, *NaturezaFiltro = nullptr, *AtividadePotencial = nullptr,
              *FtExtra1 = nullptr, *FtExtra2 = nullptr, *FtExtra3 = nullptr, *FtCodigoProduto = nullptr,
              *DescricaoProduto = nullptr, *DescricaoDetalhada = nullptr, *CodigoFabrica = nullptr,
              *FtDataDevolucaoConsignacao = nullptr, *SerialCompra = nullptr;
    QComboBox *FuncionarioFiltro = nullptr, *EmpresaFiltro = nullptr, *CbOrdem = nullptr;
    QCheckBox* Ck10 = nullptr;
    QRadioButton *CkDecrescente = nullptr, *CkCrescente = nullptr;
    QLabel* Status = nullptr;
    // The side memos of the documents and the items grids: the type's word and the user's name.
    QLabel *LbVenda = nullptr, *NomeUsuarioMovimento = nullptr;
    // The status bar under the screen: the messages of `Status` and the keyboard's lights.
    class QStatusBar* BarraStatus = nullptr;
    // The print panel with "Preview" and "Imprima" (impressao_movimento.h).
    TImpressaoMovimento* Impressao = nullptr;

    // Switches the screen to the type in the type box: tables, rights, layout, list.
    void DefineNota();
    // The filter panel's fields become the list's filter; from the type box (`soCondicoes`) the
    // list is not reopened, the type's set-up does it.
    void FiltroSigaClick(bool soCondicoes = false);
    // "Cancel": the panel's item criteria go, and the list shows the type's documents from today
    // on unless the user holds its retroactive key.
    void CancelaFiltroClick();
    void LimpaCamposClick();
    void FiltroOffClick();
    void MontaMovimento();
    // The grid the include and delete act on: 1 documents, 2 items.
    void EntrarGrade(int grade);
    // A click on a title orders the list (or the items) by that column, after confirming the
    // loss of a pending edit.
    void DbgVendaTitleClick(int coluna);
    void DbgVendaDetalheTitleClick(int coluna);
    QString CampoOrdem = "recno";
    // The column the list is ordered by (the type's default or the title last clicked); the order
    // combo's "Recno" orders one list by record number without changing it.
    QString ColunaOrdemMovimento = "recno";
    QString OrdemDetalhe = "recno"; // the type's own item order, or the title clicked
    void IncluirClick();
    void GravarClick();
    void BtCancelarClick();
    void BtExcluirClick();
    void BtCancelaVendaClick();
    void ConverterClick();
    void ClonarClick();
    void TransfereClick();
    void SaidaGeralClick();
    // "F1 Help": the form's help at the topic of the type shown (a type without one keeps the
    // topic of the type before).
    void MouseHelpClick();
    int ContextoAjuda = 0;
    // Reloads the list and comes back to the same document and item, in the grid last used.
    void BtRefreshClick();
    // Esc in a browsing grid.
    void SairClick();
    // The item satellites of the toolbar (estoque_saida_satelites.cpp).
    void BtGradeClick();
    void BtKitClick();
    void BtValidadeClick();
    void BtSerieClick();
    void BtVidroClick();
    void BtExpedicaoClick();
    void BtEntregaClick();
    // "Etiqueta": the current document's items into this machine's product-label list, then the
    // label screen; MontaEtiqueta: the address labels of the listed documents' customers
    // (the print list's "Etiqueta"). In etiquetas_documento.cpp.
    void BtEtiquetaClick();
    void MontaEtiqueta();
    // The keyboard and the links to other modules (atalhos_movimento.cpp): the button shortcuts
    // (Alt+N, P, C, S, W, E, L and Insert, each only when its button is usable), Ctrl+Delete
    // refused, Tab from the receivables band to the list; true when the key was taken.
    bool AtalhoDawn(QObject* alvo, class QKeyEvent* tecla);
    // "." typed in the discount edits becomes ","; true when the key was taken.
    bool AtalhoPress(QObject* alvo, class QKeyEvent* tecla);
    // The F3 and F4 lookups of the list and the items grid, by the column selected; true when
    // the key was taken (consultas_movimento.cpp).
    bool F3Lista();
    bool F4Lista();
    bool F3Itens();
    bool F4Itens();
    // Double click on the list or the items grid: the lookup of the column, the price choice,
    // or the item marked for conversion.
    void DuploClick(QTableView* grade);
    // "Produto": the product search; the product chosen fills the item being typed (or a new one).
    void VerProdutosClick();
    // The customer (mode "C") or prospect ("P") picker on the document's customer; refused on a
    // document with a fiscal note. Empty name when nothing was chosen.
    struct ClienteEscolhidoMovimento ChamaCliente(const QString& modo);
    // Enter and Up arrow in the grids (Enter moves between columns, Up cancels a new blank row).
    bool EnterGrade(QObject* alvo);
    bool SetaAcima(QObject* alvo);
    // The filter and freight panels hide; "Esc" of the filter panel.
    void ApagaPanel();
    void SaidaObjetosClick();
    // Dragging the filter panel or the freight panel by its title: press, move, release.
    bool ArrastarPainel(QObject* alvo, QEvent* evento);
    void BtMenuClienteClick();
    void BtClientePotencialClick();
    void BtFornecedorClick();
    void ParlenkClick();
    void BtMenuEstoqueClick();
    void CalcularClick();
    // The freight of a purchase posted to the payables ("Frete"; frete_documento.cpp).
    TPainelFrete* PnFrete = nullptr;
    // The list restricted to the one type of a document number (the type box then offers only
    // it, or the type given); the record number in the filter picks the document.
    void MontaTelaEspecial(const QString& numero, const QString& tipo = {});
    // History mode shows the archive tables with every editing button off; "Ativo" returns.
    void HistoricoClick();
    void AtivoClick();
    QPushButton *BtHistorico = nullptr, *BtAtivo = nullptr, *BtComoPagar = nullptr;
    QPushButton* BtNfse = nullptr;
    QPushButton* BtRefresh = nullptr;
    // Enabled by the type's convert right.
    QPushButton* BtConverter = nullptr;
    // The fiscal documents of the current document: the NFC-e and NF-e screens at the entries
    // their areas register (the notice naming them until then), the service invoice screen
    // (registered under "NFS-e"). The fiscal number of an issued note is written back.
    QPushButton *BtNfc = nullptr, *BtNfe = nullptr;
    void BtNfcClick();
    void BtNfeClick();
    void AbrirNfse();
    void BtComoPagarClick();
    void BtReciboClick();
    void BtPromissoriaClick();
    // Purchase pricing: the discount spread, the percentage typed into "Desc%", leaving the total
    // discount (which offers the payments) and the double click on a purchase item's price.
    QLineEdit *EdDescontoPercentual = nullptr, *DbDescontoTotal = nullptr;
    QLineEdit *QtConsignacaoDevolvida = nullptr, *VlConsignacaoTotal = nullptr;
    // The access key of a third party's note (`danfe`), shown by the type's layout.
    QFrame* PnChaveAcesso = nullptr;
    QLineEdit* DbChaveAcesso = nullptr;
    void MostrarChaveAcesso();
    void DbChaveAcessoExit();
    void MostrarDescontoTotal();
    void RatiarDescontoClick();
    void DescontoPercentualSaida();
    // "Desc%" shows the header's discount in percent; what it shows is not applied again.
    void MostrarDescontoPercentual(const QString& texto);
    QString percentualMostrado_;
    void DbDescontoTotalExit();
    // The document's freight (" Frete em R$"): a purchase's and an internal entry's is typed into
    // the freight view of the data module, whose save spreads it into the costs and offers the
    // carrier's payable; any other type's is the header's column.
    QLineEdit* DbFrete = nullptr;
    void MostrarFrete();
    void DbFreteExit();
    // The header's other amounts on the totals bar: the surcharge (`acrescimototal`), the
    // freight's ICMS (`icmsfrete`, a service order's withheld IRRF) and the import expenses
    // (`importacao`) are typed there through the header's own rules; the total (`total`) is only
    // shown.
    QLineEdit *DbAcrescimo = nullptr, *DbIcmsFrete = nullptr, *DbImportacao = nullptr, *TotalGeral = nullptr;
    void MostrarValoresCabecalho();
    void ValorCabecalhoExit(QLineEdit* campo, const QString& coluna);
    void DuploClickPreco();
    void BtPisCofinsClick();
    // The receivables band: its order, the marks of its receivables, editing and deleting.
    QString OrdemRecPag = "Documento";
    void DbgRecPagTitleClick(int coluna);
    void DbgRecPagDblClick();
    void BtRecPagExcluirClick();
    void BtRecPagEditarClick();
    void LimparMarcas();
    void BtImpostoClick();
    void ImDespesaImportacaoClick();
    QString QuantidadeDocumentos;
    // The window caption: the type's caption completed with the current document's item count
    // and the number of documents the list's query matches.
    void AtualizarTitulo();
    FiltroMovimento filtroAtual;
    LayoutMovimento layout; // the current type's columns and controls

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;
    // Closing brings back, maximised and in front, the window its opener minimised for it
    // (`JanelaRetornoEstoque`), and forgets it.
    void closeEvent(QCloseEvent* evento) override;
    QList<QWidget*> CamposDosPaineis() const;

private:
    // The filter panel closed: the document's cancel and the customer button it held back are
    // offered again (the cancel not in the history).
    void DevolverBotoesDoFiltro();
    bool excluirAntesDaBanda_ = false;
    QString tituloTipo_; // the current type's caption, before the counts
    // The panel being dragged, where the press was and the outline drawn meanwhile.
    QWidget* painelArrastado_ = nullptr;
    QPoint inicioArrasto_;
    class QRubberBand* contornoArrasto_ = nullptr;
    // Moves the selected column of the grid by `n` and focuses it.
    void MoverColuna(QTableView* grade, int n);
    bool ConsultaLista(const QString& coluna);
    void EscolherItemConsignado();
    void AcrescentarItemDaTela();
    void CorEntrada(QWidget* campo);
    void CorSaida(QWidget* campo);
    // The taxes of the last computation and the document they belong to.
    TotaisImpostos impostos_;
    QString impostosDe_;
    DocumentoFiscal DocumentoFiscalAtual();
    void EntregarNotaFiscal(const QString& classe, const QString& funcao, DocumentoFiscal documento);
    void Layout(const struct TipoDocumento& tipo);
    ContextoLayout ContextoDaLoja() const;
    void AplicarColunas();
    void MontarPainelFiltro(QVBoxLayout* raiz);
    void MontarBarraPrecos(QVBoxLayout* raiz);
    void MontarBotoesSatelites(QHBoxLayout* barra);
    void MontarBotoesLigacoes(QHBoxLayout* barra);
    // A toolbar button: its object name, caption, hint and handler.
    struct BotaoAcao
    {
        const char* nome;
        const char* texto;
        const char* dica;
        void (TEstoqueSaida::*acao)();
    };
    void AdicionarBotoes(QHBoxLayout* barra, std::span<const BotaoAcao> botoes);
    void EstadoBotaoFiltro();
    void InstalarPinturas();
    QPushButton* Botao(const QString& nome, const QString& texto, const QString& dica);

    std::unique_ptr<TEstoqueArq> arq_;
    ModeloGradeEditavel* modeloVenda_ = nullptr;
    ModeloGradeEditavel* modeloItens_ = nullptr;
    DatasetModel* modeloParcelas_ = nullptr;
    int grade_ = 1;
    QHash<QString, SituacaoNota> situacoesNota_; // per company and number, while the list is open
};

// Registers the screen under its window name and installs the release window for the rules.
void RegistrarJanelasDocumentos();

// What "Anular" hands to the cancellation dialog of a saved document.
struct DocumentoCancelamento
{
    QString sqlPagamentos, tipoNome, tipo, recno, placa, cliente, destinatario, nf, nfce, empresa, numero;
};
// The cancellation dialog lives with the conversions and cancellations, which install it;
// until then "Anular" shows the notice naming it.
// The boletos of the receivables the document's statement lists (or of the marked ones),
// installed by the shell over the receivables' routine.
using BoletoMovimento = std::function<void(const QString& sqlParcelas, QWidget* tela)>;
void InstalarBoletoMovimento(BoletoMovimento boleto);
BoletoMovimento& BoletoInstalado();
using CancelamentoMovimento = std::function<void(const DocumentoCancelamento&)>;
void InstalarCancelamentoMovimento(CancelamentoMovimento cancelamento);
CancelamentoMovimento& CancelamentoInstalado();
// The size/colour split of an item, installed by the shell over the products' grid entry.
using GradeMovimento =
    std::function<QString(const QString& recno, const QString& codigo, const QString& empresa,
                          const QString& numero, const QString& qtde, const QString& tipo)>;
void InstalarGradeMovimento(GradeMovimento grade);
GradeMovimento& GradeInstalada();
// The choice of a related unit, by its barcode or among a product's (its recno), installed by
// the shell over the products' units.
using UnidadeRelacionadaMovimento = std::function<void(const QString& idEstoque, const QString& codigo,
                                                       const QString& tipoPreco, const QString& empresa)>;
void InstalarUnidadeRelacionadaMovimento(UnidadeRelacionadaMovimento escolha);
UnidadeRelacionadaMovimento& UnidadeRelacionadaInstalada();
// The customer registry opened on a new customer (a recipient not yet registered), installed by
// the shell over the registries.
using CadastroClienteMovimento = std::function<void(const QString& nome, const QString& empresa)>;
void InstalarCadastroClienteMovimento(CadastroClienteMovimento cadastro);
CadastroClienteMovimento& CadastroClienteInstalado();
// The editor of a registry table (the tax-situation codes, the credit and withholding codes)
// opened on a control whose text the chosen code becomes, installed by the shell over the
// registries.
using CadastroTabelaMovimento =
    std::function<void(const QString& tabela, const QString& direito, QWidget* controle)>;
void InstalarCadastroTabelaMovimento(CadastroTabelaMovimento cadastro);
CadastroTabelaMovimento& CadastroTabelaInstalado();
// Opens the screen on one stored document.
TEstoqueSaida* AbrirMovimentoUnico(const QString& numero, const QString& recno);
// The kit window posting a kit into a document, installed by the shell over the stock screens.
using KitMovimento = std::function<bool(const QString& empresa, const QString& numero, const QString& kit,
                                        const QString& maquina, const QString& tipo)>;
void InstalarKitMovimento(KitMovimento kit);
KitMovimento& KitInstalado();
// The batch and expiry of an item ("Válido"), installed by the shell over the cash desk's batch
// window; answers "LT" when the item's batch column should be chosen.
using ValidadeMovimento = std::function<QString(const QString& codigo, const QString& empresa,
                                                const QString& lote, const QString& tipoNome)>;
void InstalarValidadeMovimento(ValidadeMovimento validade);
ValidadeMovimento& ValidadeInstalada();
// The glazing calculator on a document ("Vidro"), installed by the shell over the counter's
// calculator: salesperson, origin, company, number, machine and type.
using VidracariaMovimento =
    std::function<void(const QString& vendedor, const QString& origem, const QString& empresa,
                       const QString& numero, const QString& maquina, const QString& tipo)>;
void InstalarVidracariaMovimento(VidracariaMovimento vidracaria);
VidracariaMovimento& VidracariaInstalada();
// The address labels of the listed documents laid out and previewed by this machine's label
// settings, installed by the shell over the registries' mailing labels; false when refused.
using EtiquetasEnderecoMovimento = std::function<bool(const QStringList& textos, QWidget* tela)>;
void InstalarEtiquetasEnderecoMovimento(EtiquetasEnderecoMovimento etiquetas);
EtiquetasEnderecoMovimento& EtiquetasEnderecoInstaladas();
// The customer account as the customer picker of the documents, installed by the shell over
// the account screen: the document's customer and company, the origin and the mode ("C"
// customers, "P" prospects); an empty name when nothing was chosen.
struct ClienteEscolhidoMovimento
{
    QString nome, idCliente, idClientePotencial, animal;
};
using ClienteMovimento = std::function<ClienteEscolhidoMovimento(
    const QString& cliente, const QString& empresa, const QString& origem, const QString& modo)>;
void InstalarClienteMovimento(ClienteMovimento cliente);
ClienteMovimento& ClienteInstalado();
// The product search of the documents, installed by the shell over the point of sale's product
// list: the company, the shell's module and the extra condition; the code chosen (empty: none)
// and the supplier's code the list showed.
struct ProdutoEscolhidoMovimento
{
    QString codigo, codigoFornecedor;
};
using ProdutoMovimento = std::function<ProdutoEscolhidoMovimento(
    const QString& empresa, const QString& modulo, const QString& condicao)>;
void InstalarProdutoMovimento(ProdutoMovimento produto);
ProdutoMovimento& ProdutoInstalado();
// This machine's product-label list, which the label screen reads.
QString TabelaEtiquetasProdutos();
// The batches F3 lists for an item: its product's in its company, and on every type but a
// purchase only those whose expiry is today or later.
QString CondicaoLoteF3(const QString& codigo, const QString& empresa, const QString& tipoNome,
                       const QDate& hoje);
