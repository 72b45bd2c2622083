#pragma once

#include "platform/sql/dataset.h"
#include "production/custos_producao.h"
#include "production/filtro_producao.h"
#include "production/lancamentos_producao.h"
#include "production/producao_db.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class ModeloGradeEditavel;
class DatasetModel;

// "Ordem de Produção": the orders, quotes or cancelled orders of the companies the user may see,
// with their items, raw materials and process steps typed in grids under the field rules, the
// order's entries, the filter, the delivery of a quote and the price calculator. Every rule runs
// in the production library; this form reads its controls, calls the rule and shows the answer.
class TMovimentoProducao : public QWidget
{
    Q_OBJECT
public:
    explicit TMovimentoProducao(QWidget* parent = nullptr);
    ~TMovimentoProducao() override;

    // The document opener's entry: the record number (empty: the whole list of the kind) into the
    // filter's record field, then the filter.
    void AbrirRegistro(const QString& recno);

    // The mode from the type selector (and the active or history view), then the filter.
    void EditarProducao();
    void FiltroSigaClick();
    void CancelaFiltroClick();
    void LimpaCamposClick();
    void SaidaObjetosClick();
    void MontaProducao();
    void MontaProdutos();
    void MontaMateriaPrima();
    void MontaProcesso();
    void FiltrarRecPag();
    // The three profit figures of the current order.
    void MontaLucro();
    // The complexity page of the current item.
    void MontaComplexidadeTela();
    // The characteristic boxes: captions from the settings, lists from tables titulo01..titulo12,
    // each shown by "VisivelTitulo01".."VisivelTitulo12"; a box changed goes to the item in capitals.
    void MontaComboCaracteristica();
    // The item's pages: its picture stored in the row, or the file its path names.
    void PgChange();
    void MostrarCaracteristicas();
    void GravarCaracteristica(int numero);
    // A click on a characteristic's caption: its table (titulo01..titulo12) in the lookup-table
    // screen, then every list read again.
    void LbCaracteristicaClick(int numero);

    void HistoricoClick();
    void AtivoClick();
    void ReceitaClick();
    void DespesaClick();
    void SigaDespesaClick();
    void EntregaClick();
    void EntregaSigaClick();
    void BtCalcularPrecoVendaClick();
    void BtSigaCalcularPrecoClick();
    void BtSigaCalcularPortaClick();
    void BtVerVendaClick();
    void VerClienteClick();
    void ExcluirClick();
    // "Preview": the print dialog on the current order, with the screen's mode and list.
    void NotaClick();
    // "Produtos": the product search for the item or raw-material grid; "Estoque": the product
    // registry on the current row's product.
    void VerProdutosClick();
    void EstokClick();
    // The order's free description and the item's detailed one in the long-text viewer, saved
    // back with "ProdutosAlterar".
    void ImZoomPedidoClick();
    void ImZoomDetalheClick();
    void SairClick();
    // Double clicks: the conclusions, the item flag, the process stamps.
    void DuploClickProducao(int coluna);
    void DuploClickProdutos(int coluna);
    void DuploClickMateriaPrima(int coluna);
    void DuploClickProcesso(int coluna);
    // Entering the order grid: the items this machine flagged lose their flags.
    void LimparMarcas();
    void DbgProducaoCellClick();
    // Whether this machine's flag table holds the item; `semTabela` when the machine has none.
    bool MarcadoAqui(const QString& recno, bool semTabela) const;
    // The grids' colour: silver in the history view, white otherwise.
    QColor corGrade() const;
    // The grid's title colours, the column of `campo` (or `coluna`) highlighted.
    void coresTitulos(ModeloGradeEditavel* modelo, Dataset& ds, const QColor& fundo, const QColor& fonte,
                      const QString& campo, int coluna = -1);

    VisaoProducao visao() const;
    bool historico() const { return historico_; }
    TProducaoDb db() const;
    LinhaSql Linha(Dataset& ds) const;

    QComboBox* CbTipo = nullptr;
    QTableView *DbgProducao = nullptr, *DbgProdutos = nullptr, *DbgMateriaPrima = nullptr,
               *DbgProcesso = nullptr, *DbgReceita = nullptr, *DbgDespesa = nullptr;
    QTabWidget *PgRodape = nullptr, *Pg = nullptr;
    QLabel *ImLogo = nullptr, *ImagemHd = nullptr;
    // The top bar's user's name, one letter a line, and the company's logo; the order grid's
    // vertical caption.
    QPlainTextEdit* PnNomeOutro = nullptr;
    QLabel *ImCliente = nullptr, *Memo3 = nullptr;
    QCheckBox* CkZoom = nullptr;
    QLineEdit* CaminhoFoto = nullptr;
    QPlainTextEdit *MemoProducao = nullptr, *MemoDetalhe = nullptr;
    // The notes of the current raw material and process step, under their grids.
    QPlainTextEdit *MemoMateriaPrima = nullptr, *MemoProcesso = nullptr;
    QPushButton *ImZoomPedido = nullptr, *ImZoomDetalhe = nullptr;
    QWidget* PnTitulo = nullptr;
    QLabel* LbCaracteristica[12] = {};
    QComboBox* DbCaracteristica[12] = {};
    QPushButton *BtVerVenda = nullptr, *BtPreview = nullptr, *BtAtivo = nullptr, *BtHistorico = nullptr,
                *BtCliente = nullptr, *BtFiltro = nullptr, *BtParlenk = nullptr, *BtSaida = nullptr,
                *BtExcluir = nullptr, *BtVerProduto = nullptr, *BtEstoque = nullptr, *BtEntrega = nullptr,
                *BtCalcularPrecoVenda = nullptr, *Receita = nullptr, *Despesa = nullptr;
    QLineEdit *DescontoTotal = nullptr, *AcrescimoTotal = nullptr, *TotalGeral = nullptr,
              *EdCustoMatPrima = nullptr, *EdLucroPercentual = nullptr, *LucroReal = nullptr;
    QLabel* PnHistorico = nullptr;
    std::vector<std::pair<QString, QLineEdit*>> CustosOp; // the "Custos OP" page, by column
    QLineEdit *EdQtdeProcesso = nullptr, *EdQtdeProduzir = nullptr, *EdCustoComplexidade = nullptr;
    QLabel* LbProdComplexidade = nullptr;
    // Filter panel.
    QFrame* PnFiltro = nullptr;
    QLineEdit *DocumentoFiltro = nullptr, *RecnoFiltro = nullptr, *ClienteFiltro = nullptr,
              *EmissaoInicioFiltro = nullptr, *EmissaoFimFiltro = nullptr, *CodigoFiltro = nullptr,
              *OrcamentoFt = nullptr, *UsuarioFt = nullptr;
    QLineEdit *ObjetoFt = nullptr, *TituloFt = nullptr, *NotaFiscalFiltro = nullptr,
              *PrazoInicioFiltro = nullptr, *PrazoFimFiltro = nullptr, *ConclusaoInicioFiltro = nullptr,
              *ConclusaoFimFiltro = nullptr, *AtividadeFiltro = nullptr, *MaquinaFiltro = nullptr,
              *OperadorFiltro = nullptr;
    QComboBox *FuncionarioFiltro = nullptr, *DestinoFiltro = nullptr, *OcorrenciaFiltro = nullptr,
              *ResponsavelFiltro = nullptr, *EmpresaFiltro = nullptr, *SituacaoMateriaPrima = nullptr,
              *SituacaoProcesso = nullptr;
    QCheckBox *CkAtraso = nullptr, *CkNaoConcluida = nullptr, *Ck50 = nullptr, *CkLucroNegativo = nullptr;
    // The sort direction: neither ticked at start, which sorts up.
    QRadioButton *CkDecrescente = nullptr, *CkCrescente = nullptr;
    QPushButton *FiltroSiga = nullptr, *CancelaFiltro = nullptr, *LimpaCampos = nullptr,
                *SaidaObjetos = nullptr;
    // Expense panel.
    QFrame* PnPagarDespesa = nullptr;
    QComboBox* FornecedorDespesa = nullptr;
    QLineEdit *ValorDespesa = nullptr, *HistoricoDespesa = nullptr;
    QPushButton *SigaDespesa = nullptr, *SaidaDespesa = nullptr;
    // Delivery panel.
    QFrame* PnEntrega = nullptr;
    QLineEdit* EdEntrega = nullptr;
    QPushButton *EntregaSiga = nullptr, *EntregaSaida = nullptr;
    // Price calculator panel: the price page and the door page.
    QFrame* PnCalcularPreco = nullptr;
    QLineEdit *EdCustoMateriaPrima = nullptr, *EdCustoProcesso = nullptr, *EdCustoComissaoOR = nullptr,
              *EdPrecoVenda = nullptr, *EdCustoOperacional = nullptr, *EdCustoFrete = nullptr,
              *EdCustoDebitoIcms = nullptr, *EdCustoImposto = nullptr;
    QLineEdit *EdHr = nullptr, *EdHva = nullptr, *EdLva = nullptr, *EdHpl = nullptr, *EdHg = nullptr,
              *EdRg = nullptr, *EdCp = nullptr, *EdCr = nullptr, *EdCs = nullptr, *EdCg = nullptr,
              *EdQp = nullptr, *EdA = nullptr, *EdP = nullptr, *EdxQp = nullptr;
    QComboBox *CbPosicaoRolo = nullptr, *CbPerfil = nullptr;
    QPushButton *BtSigaCalcularPreco = nullptr, *BtSigaCalcularPorta = nullptr,
                *BtSaidaCalcularPreco = nullptr;

    Dataset Producao, Produtos, MatPrima, Processo, RecPag, Despesas;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montarTela();
    void montarPaineis();
    void ligarEventos();
    void ligarCampos(); // the fields' typing rules (campos_producao_tela.cpp)
    // F3 on a grid's column: its search, the value chosen written and posted; false when the
    // column has none.
    bool BuscarF3(QTableView* grade);
    void definirDireitos();
    FiltroProducao lerFiltro() const;
    void mostrarPainel(QFrame* painel);
    void aplicar(Dataset& ds, const CamposProducao& campos);
    QTableView* novaGrade(Dataset& ds, ModeloGradeEditavel*& modelo, const QStringList& campos,
                          const QStringList& titulos);
    void recarregar(Dataset& ds, const QString& sql, ModeloGradeEditavel* modelo);
    // A memo typed into is written to its field of the current row when it is left.
    void gravarMemo(Dataset& ds, const QString& campo, QPlainTextEdit* memo);
    // The current order read again from the server (its total worked out from its items), the
    // same order staying current and its grids as they are.
    void recarregarOrdemAtual();
    // A surcharge or discount typed under the order is written to it, and its total follows.
    void gravarTotalCabecalho(const QString& campo, QLineEdit* caixa);
    void manterNaLista(const QString& recno);
    int colunaMateriaPrima(const QString& campo);
    void focarMateriaPrima(const QString& campo);

    bool historico_ = false;
    OpcoesProducao opcoes_;
    ConfiguracaoProducao config_;
    CondicoesProducao condicoes_;
    QString condicaoLista_;
    QString campoOrdemProducao_ = QStringLiteral("Numero");
    QString tituloOrdemProducao_ = QStringLiteral("Documento"); // the sort column's title
    QString campoOrdemProdutos_ = QStringLiteral("Item");
    QString campoOrdemMateriaPrima_ = QStringLiteral("Codigo");
    OrdemGuardada guardada_;
    bool concluirPendentes_ = false; // the answer of this post's conclusion question
    CalculadoraPreco calculadora_;
    ModeloGradeEditavel *modeloProducao_ = nullptr, *modeloProdutos_ = nullptr,
                        *modeloMateriaPrima_ = nullptr, *modeloProcesso_ = nullptr, *modeloReceita_ = nullptr,
                        *modeloDespesa_ = nullptr;
    Dataset* atual_ = nullptr;     // DatasetAtual
    bool materiaNova_ = false;     // the raw material being posted was a new row
    bool mostrandoPagina_ = false; // a picture page is being shown (it locates its item again)
    bool lucroNegativo_ = false;   // the filtered list keeps the orders of negative profit
    LinhaSql materiaAntes_;        // the edited raw material as stored before its post
};
