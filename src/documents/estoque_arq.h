#pragma once

#include "documents/relacao_consignacao.h"
#include "platform/sql/dataset.h"
#include "platform/ui/control_ref.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// What the data module asks of the movement form above it. The form fills it in; without a
// form (a test, a worker) the defaults describe a form in active mode with every button on.
struct FormMovimento
{
    QString tipoNome;                  // the caption the type box shows
    bool historico = false;            // the form shows the history tables
    bool incluirVisivel = true;        // "Incluir" shown and enabled
    bool excluirHabilitado = true;     // "Excluir" shown and enabled
    bool pagarHabilitado = true;       // "Pagar" enabled (the user may post a document's payments)
    bool gradeItensAtiva = false;      // the items grid was the last entered
    bool chaveAcessoVisivel = false;   // the access-key panel is shown
    bool exclusaoItemPeloTipo = false; // the type's own item-deletion right enabled the button
    QString filtroLista;               // the list filter condition, grown by each saved document
    // The controls a refusal focuses (null: none; the refusal still ends the handler).
    ControlRef gradeCabecalho;
    ControlRef gradeItens;
    ControlRef gradeParcelas;
    ControlRef chaveAcesso;                     // the access-key edit (null: the header grid takes the focus)
    std::function<void(const QString&)> status; // status panel 0
    std::function<bool(const QString&)> colunaVisivel; // a header or item column is shown
    std::function<void()> montaMovimento;              // rebuild the list after a save
    std::function<void()> montaDetalhe;                // reload the items of the current row
    // The instalments' corrected value (fine and interest) shown or hidden: only what a customer
    // owes runs late.
    std::function<void(bool)> colunaCorrigido;
    std::function<void(const QString&)> descontoPercentual; // "Desc%": the header's discount in percent
    // The form's entries an item post opens (empty: not offered on this form).
    std::function<void()> serie;         // serial numbers of the current item
    std::function<void()> validade;      // batch and expiry of the current item
    std::function<void()> calcularPreco; // sale prices of the purchase's items
    std::function<void()> lancarFrete;   // the saved freight posted to the payables
    // The two totals of a consigned sale or rental shown once its returns are related: the value
    // returned ("Total Devolvido") and what the consignment is worth now.
    std::function<void(double devolvido, double total)> totaisConsignacao;
    std::function<void(const QString&)> selecionarColuna;          // select an item column, focus the grid
    std::function<void()> colunaNovoItem; // a new item starts on the items grid's second column, focused
    std::function<void(const QString&)> selecionarColunaCabecalho; // the same in the header grid
    std::function<QString()> colunaItem;                           // the item column selected in the grid
    std::function<QString()> colunaCabecalho;                      // the header column selected in its grid
    std::function<QString()> ordemParcelas; // the column the instalments' grid is ordered by
    std::function<QString(const QString&)> rotuloColuna;           // the caption a header column shows
    std::function<void()> consultaItem;      // the lookup of the item column selected (F3 in the grid)
    std::function<void()> consultaCabecalho; // the lookup of the header column selected (F3 in its grid)
    // The company chooser: the company chosen for the document `numero` (moved there with its
    // items when it has a number), starting on `empresa`; empty when the user left.
    std::function<QString(const QString& empresa, const QString& numero)> escolherEmpresa;
    // The company's state checked before an insert, asked for when it is not set.
    std::function<void(const QString& empresa)> verificarEstadoEmpresa;
    // The customer registry opened on a new customer of that name and company.
    std::function<void(const QString& nome, const QString& empresa)> cadastrarCliente;
    // The kit `codigo` entered into the document as its products' items; true when items were
    // entered.
    std::function<bool(const QString& empresa, const QString& numero, const QString& codigo,
                       const QString& maquina, const QString& tipo)>
        kit;
    // The choice of a related unit by its barcode (`codigo`) or among the related units of the
    // product `idEstoque`; it leaves the unit chosen in the session's `UnidadeEscolhida` and
    // companions (empty when none was).
    std::function<void(const QString& idEstoque, const QString& codigo, const QString& tipoPreco,
                       const QString& empresa)>
        unidadeRelacionada;
    // The size/colour split of an item: "0" when the user left it unconfirmed.
    std::function<QString(const QString& recno, const QString& codigo, const QString& empresa,
                          const QString& numero, const QString& qtde, const QString& tipo)>
        grade;
};

// The days of a rental or consigned item from its service dates (-1 while either is missing).
int DiasServicoItem(Dataset& itens);

// The choices of a column that only takes a pick-list option, for a type; empty when the
// column offers none.
QStringList OpcoesColunaMovimento(const QString& tipoNome, const QString& coluna);

// The data module of the stock-movement documents: the header, item and instalment datasets
// and every rule that runs in their events. The form binds its grids to the datasets and
// describes itself through `form`; the rules never touch a widget.
class TEstoqueArq
{
public:
    TEstoqueArq();
    ~TEstoqueArq();
    TEstoqueArq(const TEstoqueArq&) = delete;
    TEstoqueArq& operator=(const TEstoqueArq&) = delete;

    Dataset Venda;
    Dataset VendaDet;
    Dataset OsDet;
    Dataset RecPag;
    Dataset Estoque;
    Dataset Frete; // the freight of the current purchase or internal entry (frete_movimento.cpp)
    // Opened by the print routines: the items they load, and the label texts.
    Dataset ImpTmp;
    Dataset Etiqueta;

    FormMovimento form;

    // Set by the form for the current type (DefineNota).
    QString TabelaMovimento = "venda";
    QString TabelaDetalhe = "vendadet";
    QString TipoAtual;
    bool TipoAlterar = true;
    bool TipoMudaAntigo = true;
    bool TipoValor = true;
    QString ChaveExcluir;
    bool ExclusaoItemLiberada = false;
    // The documents kept in the list since the current type was chosen, whatever its filter,
    // and the rows of the short list: ten, and one more for each of them, so that a document
    // saved does not push an older one out of view.
    QString DocumentosIncluidos;
    int LimiteRegistros = 10;
    void IncluirNaLista(const QString& documento);
    void EsquecerIncluidos();

    // The item dataset of the current type (VendaDet, or OsDet for the service-order family).
    Dataset& Detalhe() { return *detalhe_; }
    void DefinirDetalhe(bool os) { detalhe_ = os ? &OsDet : &VendaDet; }
    // Opens the header list with a statement, the items of the current header and its
    // instalments.
    void AbrirMovimento(const QString& sql);
    void MontaDetalhe(const QString& ordem = "recno");
    // The text handlers the type's layout names for its editable columns, by field name in lower
    // case ("cliente" names its validation): each open puts them over the data module's own. An
    // empty name keeps the field's own checks, or none. Unknown names change nothing.
    QHash<QString, QString> ManipuladoresCabecalho, ManipuladoresItens;
    // Puts the named handlers on the open header and items now (the type changed).
    void LigarManipuladoresDoTipo();

    // Module state kept across the events of one edit.
    QString ClienteAnterior, EmpresaAnterior, SqlPagamentosAnterior, NfAnterior, RecnoGravado, ModoGravacao;
    QString ClienteValidado; // the customer last validated on the current row
    QString EstadoParticipante, VendedorAnterior, VendedorAtual, ClienteLiberado = "N", TipoPrecoAtual;
    QString UltimaSerieGravada, ProximaNotaD1;
    double TotalAnterior = 0;
    double QtdeAnterior = 0;
    double QtdeBaseAnterior = 0;
    QString LoteAnterior; // the batch the stored item moved, while it is edited
    bool TotalDigitado = false;
    // Off while an item's own post fills its amounts: the paid-document guard watches the
    // user's typing only.
    bool GuardaFinanceiroItem = true;
    // The product of the item being entered was found by a supplier code, a reference barcode
    // or a related unit: the description fill keeps the item's supplier code.
    bool ProdutoPorCodigoFornecedor = false;
    static QString& VendedorUltimoItem();

    // Shared handlers and checks.
    void Cancel();
    void TestaCFOP();
    bool TestaVinculoConsignacao(const QString& empresa, const QString& numero, const QString& tipo);
    // `exclusao`: the document itself is being deleted, and the refusal says so.
    void ExisteExpedicao(const QString& empresa, const QString& numero, const ControlRef& grade,
                         bool exclusao = false);

    // Header rules.
    void AntesIncluir(Dataset& ds);
    void VendaAfterInsert();
    void VendaBeforeEdit();
    void VendaAfterEdit();
    void VendaBeforePost();
    // The save's checks before its numbering, and the customer's registration (cabecalho_checagens.cpp).
    void ChecagensGravacaoCabecalho();
    void ChecarClienteCadastrado(const QString& cliente);
    void VendaAfterPost();
    void VendaGravado(const QString& modo, const QString& recno);
    void VendaBeforeDelete();
    // validado: the dataset of the field being validated, whose edit a refusal cancels.
    void NaoAlteraComFinanceiro(Dataset& validado);
    void VendaClienteValidate();
    void CompraFornecedorValidate();
    void VendaNFSetText(const QString& texto);
    void VendaVendedorSetText(const QString& texto);
    void VendaVendedorValidate();
    // The header's commission rate of a salesperson, as choosing the salesperson fills it.
    double ComissaoDoVendedor(const QString& vendedor);
    // The header's discount typed; refused once the document has instalments.
    void VendaDescontoTotalSetText(const QString& texto);
    // A seller changed on a sale, service order, quote, order or pre-order by a user without
    // that type's right asks a supervisor's release; refused, the header goes back as stored.
    void VendaVENDEDORChange();
    // The header row changed: the customer is validated (and released) afresh.
    void VendaScroll();
    void VendaPlacaValidate();
    void VendadestinatarioValidate();
    void VendaOBSERVACAOChange();
    void VendaComissaoValidate();
    void VendaVlComissaoSetText(const QString& texto);
    void VendaAcrescimoTotalSetText(const QString& texto);
    void VendaFRETESetText(const QString& texto);
    void ValorCabecalhoDigitado(const char* campo, const QString& texto);
    // A purchase's freight posted to the payables can no longer change.
    void ChecarFreteLancado(const QString& numero);
    // The number already given to another document in `danfe`: the refusal's text; empty
    // when the number is free.
    QString NotaFiscalEmOutroDocumento(const QString& nf, const QString& modelo);

    // Totals and instalments.
    void TotalizaMovimento();
    void VendaDESCONTOTOTALValidate();
    // The header's discount as "Desc%" shows it for the row shown: over the discount and the
    // document's total ("0,00" without a discount; empty without a row).
    QString DescontoPercentualMostrado();
    // The header total while its discount, surcharge or freight is typed.
    void TotalCabecalhoDigitado();
    // What the header's total holds beside its items' totals and its discount: the items' IPI
    // and freight, the ICMS-ST, the import expenses, the surcharge, a return's freight.
    double TotalAlemDosItens();
    void Debitos(const QString& ordem = "Documento");
    // The freight view on the current header row, for purchases and internal entries.
    void AbrirFrete();
    void FreteBeforeEdit();
    void FreteAfterPost();
    void FreteGravado();
    // The product costs of a purchase's items, moved once per item however often the purchase
    // is stored (custo_compra.cpp): all of them, or the product of the item `item` names, or the
    // product of the item `excluido` names, worked out of its run as it is deleted.
    void RecalcularCusto(const QString& empresa, const QString& numero, const QString& recno,
                         const QString& item = {}, const QString& excluido = {});
    void RecPagCalcFields();
    // Purchase pricing (precos_compra.cpp). The sale prices of the current document's products
    // from the shop's price formulas: the button ends with a success message, the call after a
    // purchase's items are saved is silent.
    void CalcularPreco(bool doBotao);
    // The profit margins of the current document's products from their current prices.
    void CalcularMargensLucro();
    // Spreads the header's total discount over its items, after asking.
    void RatiarDesconto();
    // A percentage typed into "Desc%" becomes the header's discount over its items; returns the
    // percentage rewritten with 2 decimals.
    QString DescontoPercentual(const QString& texto, const ControlRef& campo);
    // Leaving the total discount of a document without payments offers them: true when the user
    // wants to launch them now.
    bool OferecerPagamentos();
    // A product's cost price sets its minimum price by the shop's margin.
    void EstoquePRECOCUSTOValidate();
    void VendaCalcFields();

    // Typing rules shared by several fields (campos_comuns.cpp).
    void LigarCamposComuns(Dataset& ds);
    void LigarManipuladores(Dataset& ds, const QHash<QString, QString>& nomes);
    void Maiusculas(Field& campo, const QString& texto);
    void DataValida(Field& campo, const QString& texto);
    void DataNula(Field& campo, const QString& texto, bool comHora);
    void ExigePickup(Field& campo, const QString& texto, bool item);
    void MudaEmpresa(const QString& texto);

    // Item rules.
    void VendaDetAfterInsert();
    // The related unit chosen and the supplier-code lookup serve the item being typed only.
    void EsquecerEscolhasDoItem();
    void VendaDetBeforeEdit();
    void VendaDetAfterEdit();
    void DetalheScroll();
    void VendaDetBeforePost();
    void DetGravado(Dataset& itens);
    void ChecarUnidadeEstorno(Dataset& itens);
    void VendaDetBeforeDelete();
    void VendaDetAfterDelete();
    void VendaDetCODIGOSetText(const QString& texto);
    void VendaDetCODIGOValidate();
    void VendaDetDESCRICAOSetText(const QString& texto);
    void VendaDetCODIGOFORNECEDORSetText(const QString& texto);
    void VendaDetDESCRICAOValidate();
    void VendaDetQTDESetText(const QString& texto);
    void TotalProduto(const QString& texto);
    void VendaDetDESCONTOSetText(const QString& texto);
    void VendaDetVLDESCONTOSetText(const QString& texto);
    void VendaDetVENDEDORSetText(const QString& texto);
    void VendaDetVENDEDORValidate();
    void VendaDetCOMISSAOValidate();
    void TotalInvertido(const QString& texto);
    void VendaDetACRESCIMOSetText(const QString& texto);
    void VendaDetvalorimportacaoSetText(const QString& texto);
    void VendaDetIPISetText(const QString& texto);
    void VendaDetVLIPISetText(const QString& texto);
    void VendaDetUNIDADESetText(const QString& texto);
    void VendaDetVLCOMISSAOSetText(const QString& texto);
    // The service start (or end) of a stored item changes only under its right.
    void VendaDetServicoValidate(bool inicio);
    void VendaDetLUCROPRESUMIDOValidate();
    void OsDetALTURAValidate();
    void VendaDetCalcFields();
    // The relation of the consigned sale or rental `numero` with its returns rebuilt
    // (relacao_consignacao.h) and its totals shown; the row shown takes the new header values
    // when it is that sale. An empty number is refused on every type but "Venda Consignada".
    RelacaoConsignacao CriaRelacaoDevolucaoConsignacao(const QString& empresa, const QString& numero);
    void OsDetCalcFields();
    // The item total by the type and the rounding method.
    void TotalItem();

private:
    void Ligar();
    void LigarItens(Dataset& itens);
    // A refusal: the message, then the handler ends (focusing the control when there is one).
    [[noreturn]] void Recusar(const QString& texto, const QString& titulo, const QString& tipo,
                              const ControlRef& foco, bool registrar = false);
    // A notice shown, the post stops on the item grid (the grid takes the focus back).
    [[noreturn]] void PararNaGradeItens();
    QString Nick() const;
    void StatusGravado();
    bool TemPagamentos();
    bool Inserindo(Dataset& ds) const { return ds.state() == Dataset::State::Insert; }
    QString Q(const QString& texto) const;
    double Arredonda(double valor) const;
    bool TipoBox(std::initializer_list<const char*> nomes) const;
    void MoverEstoqueItem(Dataset& itens, bool entrada);
    void ChecarCreditoCliente(const QString& cliente);
    // Overdue receivables beyond the customer's (or the shop's) tolerance ask for a release.
    void ChecarAtrasoCliente(const QString& cliente, int diasCliente);
    void DevolucaoConsignadaPorCodigo(const QString& codigo);
    // The last price this customer paid for the product, offered to the user.
    void UltimoPrecoVenda(const QString& precoProduto);
    // Checks and writes of an item post that read other tables (item_checagens.cpp).
    void ChecarSerieItem(Dataset& itens);
    void ChecarLimiteDevolucao(Dataset& itens);
    void ChecarLoteItem(Dataset& itens);
    void ChecarDevolvidoConsignacao(Dataset& itens);
    void ChecarSituacoesTributarias(Dataset& itens);
    void ChecarUnidadeRelacionada(Dataset& itens, const QString& unidadeProduto);
    void AvisarIcmsSubstituicao(const QStringList& produto);
    // Effects of a stored item beyond the stock (item_efeitos.cpp).
    bool LancarGradeItem(Dataset& itens);
    void AtualizarProdutoEntrada(Dataset& itens);
    void DevolverSerieConsignacao(Dataset& itens, const QString& empresa);
    void AjustarTransferenciaVinculada(Dataset& itens);
    void AbaterDescontoComissao(Dataset& itens);
    void LancarComponentesKit(Dataset& itens);
    void AvisosPosGravacao(Dataset& itens);
    // Links an item deletion checks and undoes (item_exclusao.cpp).
    void ChecarVinculosExclusaoItem();
    void ChecarDevolucaoEmUso(Dataset& itens);
    void DevolverSerieExclusao(Dataset& itens);
    void ExcluirGemeoTransferencia(Dataset& itens);
    // The other document of a linked internal transfer (recno, numero, empresa); empty when
    // the current document is not linked.
    QStringList DocumentoTransferenciaVinculado();
    void GravarTotalTransferenciaVinculada(const QStringList& vinculado);
    void EstornarItem(const QString& tabela, const QString& recno);
    void DevolverCustoItem(const QString& recnoItem);

    Dataset* detalhe_ = &VendaDet;
    bool postandoTotais_ = false;
    bool listaPendente_ = false; // a saved header waits for the filtered list to be rebuilt
    void ListaGravada();
};
