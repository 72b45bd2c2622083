/*
 * Turns a document type's caption and the shop's settings into a description of the screen: which
 * header columns, item columns and controls are shown, editable or enabled, with what captions and
 * handlers. MontarLayoutMovimento lists the columns in design order, applies the common rules,
 * then those of the type, then the adjustments that no table holds. Rules are plain data read in
 * sequence, and a later one overwrites an earlier one, so their order in the tables matters.
 * Conditions and rights are evaluated while building, so a changed setting needs a new layout.
 * MascaraEdicao stands apart and translates edit masks for the line edit.
 */
#include "documents/ui/layout_movimento.h"

#include "core/session/globais.h"
#include "documents/tipos_documento.h"

#include <QHash>
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Says which collection of the layout a rule changes. Controls sit in a map keyed by their exact
// name, while the two column lists are searched without regard to case.
enum class Alvo { Controle, Cabecalho, Item };
// Showing, hiding and captions work on columns and controls alike. Read-only, editing, position,
// width, format and mask apply to columns only, and the enabling actions and MostraDireito to
// controls only. A rule that pairs an action with the wrong kind of target is silently ignored by
// the default branches of AplicarColuna and Aplicar.
enum class Acao {
    Mostra,
    Oculta,
    Rotulo,
    Leitura,
    Edita,           // editable, with the handler in `valor` (empty: none)
    EditaComDireito, // `valor` is "right|handler": editable with the right, read-only without
    Posicao,
    Largura,
    Formato,
    Mascara,
    Habilita,
    Desabilita,
    HabilitaDireito, // enabled by the right in `valor`
    MostraDireito,   // shown by the right in `valor`
};
using Condicao = bool (*)(const ContextoLayout&);

// One row of the rule tables. The tables fill it by position, so reordering or inserting a field
// changes the meaning of each existing row. The texts are only pointed at, which is fine for the
// string literals used here but would not be for a temporary string.
struct RegraLayout
{
    Alvo alvo;
    const char* nomes; // blank-separated
    Acao acao;
    // Its meaning depends on the action: a caption, a handler, a right, a number written as text,
    // a format or a mask. It is decoded as UTF-8, since captions carry accents.
    const char* valor = "";
    // Null means the rule always applies. When the condition is false the rule is skipped, not
    // reversed: a column shown under a condition keeps whatever visibility the earlier rules left
    // it.
    Condicao condicao = nullptr;
};
using RegrasLayout = std::vector<RegraLayout>;

constexpr Alvo B = Alvo::Controle;
constexpr Alvo C = Alvo::Cabecalho;
constexpr Alvo I = Alvo::Item;

// The conditions are free functions because a rule stores a bare function pointer, which cannot
// hold captured state. What they need must come in through ContextoLayout.
bool SemSubstituicao(const ContextoLayout& c)
{
    return !c.icmsSubstituicao;
}
// The exact opposite of SemSubstituicao. The two are used in pairs, one showing and one hiding the
// same columns, so that the outcome does not depend on what earlier rules did to them.
bool ComSubstituicao(const ContextoLayout& c)
{
    return c.icmsSubstituicao;
}
// Besides the item column of the same name, this setting also decides vlipi and ICMSSUBSTITUICAO
// in "Frete / Remessa".
bool Natureza(const ContextoLayout& c)
{
    return c.naturezaProduto;
}
bool Lote(const ContextoLayout& c)
{
    return c.lote;
}
// Without a rights callback the answer is no, so the commission columns stay as the common rules
// left them, hidden, unless the type shows them by an unconditional rule as "Devolução do Cliente"
// does.
bool Comissao(const ContextoLayout& c)
{
    return c.direito && c.direito("ComissaoVerPer");
}
// The common rules hide BtNfe, BtNfc and BtNfeSe. Where this is false, the conditional rules that
// would bring them back are skipped and they remain hidden, whatever rights the user has.
bool Fiscal(const ContextoLayout& c)
{
    return c.notaFiscalPermitida;
}
// Mostly reveals columns, but in "Pedido Cliente" it also hides placa, which the same type has
// just shown. That rule must stay after the showing one to have an effect.
bool Alimentacao(const ContextoLayout& c)
{
    return c.alimentacao;
}
// In "Ordem de Serviço" this shows destinatario under the caption "Animal", shows the item column
// situacao and makes placa read-only.
bool Pet(const ContextoLayout& c)
{
    return c.clinicaPet;
}
bool Raruvozivo(const ContextoLayout& c)
{
    return c.raruvozivo;
}
// Paired with ForaZuzuverida in "Entrada Interna": exactly one of them holds, so the cliente
// column gets either the customer caption and handler or the supplier ones, never a mixture.
bool Zuzuverida(const ContextoLayout& c)
{
    return c.zuzuverida;
}
bool ForaZuzuverida(const ContextoLayout& c)
{
    return !c.zuzuverida;
}
// Governs only the common rule. Types such as "Saída Interna" or "Transportes" show destinatario
// themselves and do so whatever this setting says.
bool Destinatario(const ContextoLayout& c)
{
    return c.visivelDestinatario;
}
// Needed by the sale and by the customer's return to show valorFrete. The purchase and the return
// to the supplier show that column without asking.
bool FreteNoProduto(const ContextoLayout& c)
{
    return c.valorFreteNoProduto;
}
bool ReducaoSubstituicao(const ContextoLayout& c)
{
    return c.reducaoSubstituicao;
}
// Its rule follows the common one that hides fornecedor among the items, and undoes it where the
// setting is on.
bool PetItemFornecedor(const ContextoLayout& c)
{
    return c.petItemFornecedor;
}
// The quotation and the service order share the header column km but have separate settings, so
// turning it on for one leaves the other unchanged.
bool OrcamentoKm(const ContextoLayout& c)
{
    return c.orcamentoKm;
}
bool OsKm(const ContextoLayout& c)
{
    return c.ordemServicoKm;
}
bool OsIpi(const ContextoLayout& c)
{
    return c.ordemServicoIpi;
}
// Like Comissao, it is false when there is no rights callback. The sale price and margin columns
// of a purchase then stay hidden.
bool CompraVerPreco(const ContextoLayout& c)
{
    return c.direito && c.direito("compraverprecovenda");
}

// Concatenates named groups and inline rules into one list, copying each rule and keeping the
// order given. A group placed after an inline rule on the same name therefore wins over it, which
// is why moving a group inside a type can change the result.
RegrasLayout Junta(std::initializer_list<RegrasLayout> partes)
{
    RegrasLayout todas;
    for (const RegrasLayout& p : partes)
        todas.insert(todas.end(), p.begin(), p.end());
    return todas;
}

// The named groups the types share.
const RegrasLayout BotoesFiscais = {{B, "BtNfe BtNfc", Acao::Mostra, "", Fiscal},
                                    {B, "BtNfe", Acao::HabilitaDireito, "notaeletronicaacesso"},
                                    {B, "BtNfc", Acao::HabilitaDireito, "nfceacesso"}};
// The caption and the handler are set together, since the handler decides how the typed value is
// looked up. Some types want another caption with the same customer handler and write their own
// two rules instead of using this group.
const RegrasLayout CabecalhoCliente = {{C, "cliente", Acao::Rotulo, "Cliente [F3]"},
                                       {C, "cliente", Acao::Edita, "VendaClienteValidate"}};
// Supplier documents reuse the header column cliente: only its caption and handler change. Code
// that looks the column up must go on asking for "cliente".
const RegrasLayout CabecalhoFornecedor = {{C, "cliente", Acao::Rotulo, "Fornecedor [F3]"},
                                          {C, "cliente", Acao::Edita, "CompraFornecedorValidate"}};
// The common rules already show these controls, so leaving the group out of a type does not hide
// them. A type that wants them gone needs its own hiding rule, as "Teste" has.
const RegrasLayout ControlesFrete = {{B, "LbFrete LbIcmsFrete DbFrete DbIcmsFrete ImFrete", Acao::Mostra}};
// The common rules hide these five, so a type shows them only by naming this group or the single
// columns.
const RegrasLayout ColunasImposto = {{I, "Icms SitTrib Ipi VlIpi ipicst", Acao::Mostra}};
// With icmsSubstituicao set both columns are hidden, without it both are shown. Having both halves
// makes the group final for the two columns, even if an earlier rule of the type had decided
// otherwise.
const RegrasLayout RegraSubstituicao = {{I, "IcmsSubstituicao mva", Acao::Mostra, "", SemSubstituicao},
                                        {I, "IcmsSubstituicao mva", Acao::Oculta, "", ComSubstituicao}};
// The same pair of rules extended to LucroPresumido. Types that put that item column to another
// use, such as "Pré-Pedido" with the caption "Ítem", take RegraSubstituicao so that the setting
// does not hide it.
const RegrasLayout RegraSubstituicaoLucro = {
    {I, "IcmsSubstituicao mva LucroPresumido", Acao::Mostra, "", SemSubstituicao},
    {I, "IcmsSubstituicao mva LucroPresumido", Acao::Oculta, "", ComSubstituicao}};
// Only ever shows the column. If the setting is off, the hiding by the common rules stands, unless
// the type shows it outright as "Devolução Venda Consignada" does.
const RegrasLayout RegraNatureza = {{I, "Natureza", Acao::Mostra, "", Natureza}};
// Types that use Lote for a deadline, with the caption "Prazo", show it by a rule of their own, so
// there it does not depend on this setting.
const RegrasLayout RegraLote = {{I, "Lote", Acao::Mostra, "", Lote}};
// Covers both grids, because the commission exists on the document and on each item under names
// that differ at most in case. The target letter keeps the two apart.
const RegrasLayout RegraComissao = {{I, "Comissao VlComissao", Acao::Mostra, "", Comissao},
                                    {C, "comissao vlcomissao", Acao::Mostra, "", Comissao}};
// The item half of RegraComissao, for "Saída Interna", where the header's commission columns stay
// hidden.
const RegrasLayout ComissaoItens = {{I, "Comissao VlComissao", Acao::Mostra, "", Comissao}};
// BotoesFiscais without BtNfc, which therefore remains hidden by the common rules. The right
// enables the button and the condition shows it: a user without the right sees it disabled.
const RegrasLayout BtNfeComoPerdas = {{B, "BtNfe", Acao::Mostra, "", Fiscal},
                                      {B, "BtNfe", Acao::HabilitaDireito, "notaeletronicaacesso"}};
// Relabels the start and end of the order as opening and closing times. Making the columns
// read-only also replaces their handlers by an empty one, so nothing typed can reach them.
const RegrasLayout AlimentacaoAbriuFechou = {
    {C, "pedidoinicio", Acao::Rotulo, "Abriu", Alimentacao},
    {C, "pedidofim", Acao::Rotulo, "Fechou", Alimentacao},
    {C, "pedidoinicio pedidofim", Acao::Formato, "dd/mm/yyyy hh:mm", Alimentacao},
    {C, "pedidoinicio pedidofim pedidoduracao", Acao::Mostra, "", Alimentacao},
    {C, "pedidoinicio pedidofim pedidoduracao", Acao::Leitura, "", Alimentacao}};

// Applied for every type before its own changes.
const RegrasLayout Padroes = {
    {B,
     "QtConsignacaoDevolvida VlConsignacaoTotal LbConsignacao BtGrade BtCapturaXmlCompra BtGerarXml BtNfeSe "
     "BtNfe BtNfc BtEtiqueta BtClientePotencial LbAtividadePotencial AtividadePotencial CalcularPreco "
     "BtSerie "
     "BtClonar BtTransfere BtValidade BtBoleto BtRecPagExcluir BtEntrega BtCancelaVenda BtExpedicao "
     "PnChaveAcesso",
     Acao::Oculta},
    {B, "BtPisCofins LbFrete LbIcmsFrete DbFrete DbIcmsFrete ImFrete BtFornecedor PnRecibo BtVidro",
     Acao::Mostra},
    {B, "BtVidro", Acao::HabilitaDireito, "cortevidrover"},
    {B, "BtCancelar BtGravar BtKit BtHistorico BtRecPagPromissoria BtRecPagEditar BtIncluir", Acao::Habilita},
    {B, "BtImprimir BtConverter BtRecPagRecibo", Acao::Desabilita},
    {B, "PreviewGeral", Acao::HabilitaDireito, "PreviewGeral"},
    {B, "BtNfc", Acao::HabilitaDireito, "nfceacesso"},
    {B, "BtNfe", Acao::HabilitaDireito, "notaeletronicaacesso"},
    {B, "LbFrete", Acao::Rotulo, " Frete em R$"},
    {B, "LbIcmsFrete", Acao::Rotulo, " Icms Frete em R$"},
    {B, "LbSerieCp", Acao::Rotulo, "Serial da Compra"},
    {C, "placa", Acao::Oculta},
    {C, "placa", Acao::Rotulo, "Objeto"},
    {C, "placa", Acao::Posicao, "15"},
    {C, "placa", Acao::Largura, "10"},
    {C, "placa", Acao::EditaComDireito, "movimentoobjetoaltera|Maiusculas"},
    // The fiscal note number and the operation nature are typed only under their own rights.
    {C, "nf", Acao::EditaComDireito, "alterarnumeronotafiscal|VendaNFSetText"},
    {C, "natureza", Acao::EditaComDireito, "NaturezaAltera|"},
    {C,
     "tipoemissaonota tiposervico frete pedidofim pedidoinicio dataretorno qtdepessoas pedidoduracao mesa "
     "situacao status serie comissao vlcomissao km nfes",
     Acao::Oculta},
    {C, "frete", Acao::Formato, "#,##0.00"},
    {C, "frete", Acao::Edita, ""},
    {C, "destinatario", Acao::Mostra, "", Destinatario},
    {C, "destinatario", Acao::Edita, "Maiusculas"},
    {C, "modelo cliente nf vendedor natureza total", Acao::Mostra},
    {C, "empresa", Acao::Edita, "MudaEmpresa"},
    {C, "emissao", Acao::Edita, "DataHoraNula"},
    {C, "vendedor", Acao::Edita, "VendaVendedorSetText"},
    {C, "data", Acao::Edita, "DataValida"},
    {C, "comissao vlcomissao", Acao::EditaComDireito, "ComissaoAlterarPer|"},
    {C, "serie", Acao::Rotulo, "Ser NF"},
    {I, "precovenda", Acao::Formato, "#,##0.0000"},
    {I,
     "CpPrecoVenda CpPrecoLiquido CpMargemLucro totalimposto qtd_cancelado valorFrete despesaaduaneira "
     "valorimportacao QtdeAtual QtdeDev TotalAtual dias inicioservico terminoservico Lote LucroPresumido "
     "Natureza IcmsSubstituicao mva precocusto ultimavenda margem",
     Acao::Oculta},
    {I, "qtde codigo", Acao::Mostra},
    {I, "total", Acao::Leitura},
    {I, "ClassificacaoFiscal", Acao::Rotulo, "Class Fisc"},
    {I, "Lote", Acao::Rotulo, "Lote [F3]"},
    {I, "Lote", Acao::Posicao, "18"},
    {I, "LucroPresumido", Acao::Rotulo, "Lc Presum"},
    {I, "LucroPresumido", Acao::Posicao, "10"},
    {I, "reducaoicmssubstituicao", Acao::Mostra, "", ReducaoSubstituicao},
    {I,
     "motivoperda ClassificacaoFiscal ReducaoBase Icms SitTrib Ipi VlIpi ipicst Vendedor Comissao VlComissao "
     "fornecedor EmpresaBaixa situacao altura",
     Acao::Oculta},
    {I, "fornecedor", Acao::Mostra, "", PetItemFornecedor},
    {I, "PrecoVenda Desconto Acrescimo Total", Acao::Mostra},
    {I, "descricao", Acao::Edita, "VendaDetDESCRICAOSetText"},
    {I, "unidade", Acao::Edita, "VendaDetUNIDADESetText"},
    {I, "desconto", Acao::Edita, "VendaDetDESCONTOSetText"},
    {I, "vldesconto", Acao::Edita, "VendaDetVLDESCONTOSetText"},
    {I, "acrescimo", Acao::Edita, "VendaDetACRESCIMOSetText"},
    {I, "vlacrescimo", Acao::Edita, ""},
    {I, "precovenda", Acao::Edita, "TotalProduto"},
    {I, "codigofornecedor", Acao::Edita, "VendaDetCODIGOFORNECEDORSetText"},
    {I, "Descricao", Acao::Rotulo, "Descrição Resumida do Produto [F3]"},
};

// Takes away the handlers that the common rules gave these item columns, as well as making them
// read-only. Columns missing from the list, such as qtde, are not affected and stay as they were.
const RegrasLayout ItensSomenteLeitura = {
    {I, "descricao unidade desconto vldesconto acrescimo vlacrescimo precovenda codigofornecedor",
     Acao::Leitura}};

// Each type's changes, in the order its set-up applies them.
const QHash<QString, RegrasLayout>& MudancasPorTipo()
{
    // Built on the first call and kept. Keys are exact captions, accents included. Each entry
    // holds only differences from Padroes: for "Venda", placa arrives hidden, at position 15, 10
    // wide and editable under a right; the type then shows it and makes it editable for everyone
    // with no handler, while position and width remain. The closing rules of a type win, as in
    // "Compra", where total is read-only by default and becomes editable with TotalInvertido.
    // Column names may differ in case, so "PRECOVENDA" and "precovenda" meet, but control names
    // may not.
    static const QHash<QString, RegrasLayout> tipos = {
        {"Venda",
         Junta({BotoesFiscais,
                {{B, "BtEntrega BtGrade BtBoleto BtSerie BtGerarXml BtCancelaVenda BtValidade", Acao::Mostra},
                 {B, "BtFornecedor", Acao::Oculta},
                 {B, "BtExpedicao", Acao::HabilitaDireito, "vendaexpedicao"},
                 {B, "LbSerieCp", Acao::Rotulo, "Serial da Venda"}},
                ControlesFrete,
                {{C, "placa serie", Acao::Mostra},
                 {C, "placa", Acao::Edita, ""},
                 {C, "data", Acao::EditaComDireito, "VendaMudaAntigo|DataValida"}},
                CabecalhoCliente,
                {{C, "pedidoduracao qtdepessoas mesa", Acao::Mostra, "", Alimentacao}},
                AlimentacaoAbriuFechou,
                {{I, "ReducaoBase", Acao::Mostra}},
                RegraNatureza,
                {{I, "valorFrete", Acao::Mostra, "", FreteNoProduto}},
                RegraLote,
                ColunasImposto,
                {{I, "Vendedor", Acao::Mostra}},
                RegraComissao,
                RegraSubstituicaoLucro})},
        {"Compra",
         Junta({BotoesFiscais,
                {{B,
                  "PnChaveAcesso BtGrade BtCapturaXmlCompra BtSerie BtEtiqueta CalcularPreco BtValidade "
                  "BtTransfere",
                  Acao::Mostra},
                 {B, "BtRecPagRecibo BtRecPagPromissoria", Acao::Desabilita}},
                ControlesFrete,
                {{C, "serie placa", Acao::Mostra}, {C, "placa", Acao::Edita, ""}},
                CabecalhoFornecedor,
                {{I, "valorFrete despesaaduaneira valorimportacao ReducaoBase SitTrib", Acao::Mostra},
                 {I, "EmpresaBaixa", Acao::Oculta}},
                RegraNatureza,
                {{I, "PRECOVENDA", Acao::Formato, ""},
                 {I, "CpPrecoVenda CpMargemLucro", Acao::Mostra, "", CompraVerPreco},
                 {I, "totalimposto CpPrecoLiquido Ipi VlIpi ipicst Lote IcmsSubstituicao mva Icms",
                  Acao::Mostra},
                 {I, "PrecoVenda", Acao::Edita, "TotalProduto"},
                 {I, "total", Acao::Edita, "TotalInvertido"}}})},
        {"Consumo", Junta({{{B, "BtGrade", Acao::Mostra}},
                           BotoesFiscais,
                           {{B, "BtVidro", Acao::Oculta},
                            {C, "serie placa", Acao::Mostra},
                            {C, "placa", Acao::Edita, ""},
                            {C, "cliente", Acao::Rotulo, "Fornecedor [F3]"},
                            {C, "cliente", Acao::Edita, "VendaClienteValidate"}},
                           RegraNatureza,
                           RegraSubstituicao,
                           {{I, "Icms SitTrib", Acao::Mostra}}})},
        {"Reserva", Junta({{{B, "BtVidro BtFornecedor BtBoleto BtNfe BtNfc", Acao::Oculta},
                            {B, "BtKit BtHistorico", Acao::Desabilita},
                            {C, "nfes natureza nf modelo serie placa", Acao::Oculta},
                            {C, "placa", Acao::Edita, ""},
                            {C, "pedidofim", Acao::Mostra},
                            {C, "pedidofim", Acao::Rotulo, "Expira"}},
                           CabecalhoCliente,
                           {{I, "Natureza IcmsSubstituicao mva Icms SitTrib", Acao::Oculta}}})},
        {"Reserva Cancelada",
         Junta({{{B, "BtVidro BtFornecedor BtBoleto BtNfe BtNfc", Acao::Oculta},
                 {B, "BtKit BtHistorico BtIncluir BtConverter", Acao::Desabilita},
                 {C, "pedidofim", Acao::Mostra},
                 {C, "pedidofim", Acao::Rotulo, "Expira"},
                 {C, "natureza nf modelo serie placa", Acao::Oculta},
                 {C, "empresa emissao data vendedor", Acao::Leitura}},
                CabecalhoCliente,
                {{I, "codigo descricao unidade codigofornecedor qtde desconto vldesconto acrescimo",
                  Acao::Leitura},
                 {I, "Natureza IcmsSubstituicao mva Icms SitTrib", Acao::Oculta}}})},
        {"Devolução Venda Consignada",
         Junta({BotoesFiscais,
                {{B, "BtGrade", Acao::Mostra},
                 {B, "PnRecibo", Acao::Oculta},
                 {C, "natureza serie nf placa", Acao::Mostra},
                 {C, "nfes", Acao::Oculta},
                 {C, "placa", Acao::Largura, "20"},
                 {C, "placa", Acao::Posicao, "1"},
                 {C, "placa", Acao::Rotulo, "Venda consignada [F3]"},
                 {C, "cliente", Acao::Rotulo, "Cliente"},
                 {C, "cliente", Acao::Edita, "VendaClienteValidate"},
                 {I, "Descricao", Acao::Rotulo, "Descrição Resumida do Produto"},
                 {I, "icms ipi", Acao::Mostra}},
                RegraSubstituicao,
                RegraLote,
                ItensSomenteLeitura,
                {{I, "sittrib natureza", Acao::Mostra}}})},
        {"Devolução para Fornecedor",
         Junta({BotoesFiscais,
                {{I, "valorFrete", Acao::Mostra},
                 {B, "BtGrade BtSerie BtValidade", Acao::Mostra},
                 {B, "PnRecibo", Acao::Oculta}},
                ControlesFrete,
                {{C, "frete", Acao::Edita, "VendaFRETESetText"}, {C, "serie", Acao::Mostra}},
                CabecalhoFornecedor,
                RegraLote,
                RegraSubstituicao,
                ColunasImposto,
                {{I, "ReducaoBase", Acao::Mostra}},
                RegraNatureza,
                {{I, "PrecoVenda", Acao::Edita, "TotalProduto"}}})},
        {"Devolução do Cliente",
         Junta({BotoesFiscais,
                {{B, "BtGrade PnChaveAcesso BtSerie BtValidade", Acao::Mostra},
                 {B, "PnRecibo", Acao::Oculta},
                 {C, "frete", Acao::Edita, "VendaFRETESetText"},
                 {C, "tipoemissaonota comissao vlcomissao", Acao::Mostra}},
                CabecalhoCliente,
                {{C, "serie", Acao::Mostra}, {I, "valorFrete", Acao::Mostra, "", FreteNoProduto}},
                RegraLote,
                RegraSubstituicao,
                ColunasImposto,
                {{I, "Vendedor Comissao VlComissao ReducaoBase", Acao::Mostra}},
                RegraNatureza})},
        {"Pedido Cliente", Junta({BotoesFiscais,
                                  {{B, "BtEntrega BtBoleto BtGrade BtSerie BtValidade", Acao::Mostra},
                                   {C, "serie placa", Acao::Mostra},
                                   {C, "placa", Acao::Rotulo, "Objeto"},
                                   {C, "placa", Acao::Oculta, "", Alimentacao},
                                   {C, "status", Acao::Mostra, "", Alimentacao}},
                                  AlimentacaoAbriuFechou,
                                  {{C, "cliente", Acao::Rotulo, "Cliente [F3] Revenda [F4]"},
                                   {C, "cliente", Acao::Edita, "VendaClienteValidate"}},
                                  RegraNatureza,
                                  {{I, "ReducaoBase", Acao::Mostra}},
                                  RegraSubstituicaoLucro,
                                  RegraLote,
                                  ColunasImposto,
                                  {{I, "Vendedor", Acao::Mostra}},
                                  RegraComissao})},
        {"Perdas", Junta({BtNfeComoPerdas,
                          {{B, "BtGrade", Acao::Mostra},
                           {B, "BtFornecedor", Acao::Oculta},
                           {B, "BtKit", Acao::Desabilita}},
                          CabecalhoCliente,
                          {{C, "natureza vendedor nf serie", Acao::Mostra},
                           {I, "motivoperda lote ReducaoBase", Acao::Mostra}},
                          ColunasImposto,
                          RegraNatureza,
                          RegraSubstituicaoLucro,
                          {{I, "Desconto VlDesconto acrescimo", Acao::Oculta}}})},
        {"Saída Interna", Junta({BotoesFiscais,
                                 {{B, "BtEntrega BtGrade BtSerie BtTransfere", Acao::Mostra},
                                  {C, "placa", Acao::Posicao, "7"},
                                  {C, "placa", Acao::Mostra},
                                  {C, "placa", Acao::Largura, "13"},
                                  {C, "placa", Acao::Rotulo, "Vínculo"},
                                  {C, "destinatario", Acao::Mostra},
                                  {C, "destinatario", Acao::Rotulo, "Kit relacionado"},
                                  {C, "destinatario", Acao::Leitura},
                                  {C, "serie", Acao::Mostra},
                                  {C, "cliente", Acao::Rotulo, "Cliente [F3] Destino"},
                                  {C, "cliente", Acao::Edita, "VendaClienteValidate"},
                                  {I, "ReducaoBase", Acao::Mostra}},
                                 RegraNatureza,
                                 RegraSubstituicao,
                                 ColunasImposto,
                                 {{I, "Vendedor", Acao::Mostra}},
                                 ComissaoItens,
                                 RegraLote})},
        {"Pré-Pedido", Junta({{{B, "BtBoleto", Acao::Mostra}},
                              BotoesFiscais,
                              {{B, "BtHistorico", Acao::Oculta}, {C, "serie nf", Acao::Mostra}},
                              RegraComissao,
                              CabecalhoCliente,
                              {{I, "qtd_cancelado", Acao::Mostra}},
                              RegraSubstituicao,
                              {{I, "Lote", Acao::Rotulo, "Prazo"}, {I, "Lote", Acao::Mostra}},
                              ColunasImposto,
                              {{I, "Vendedor", Acao::Mostra}},
                              RegraNatureza,
                              {{I, "LucroPresumido", Acao::Mostra},
                               {I, "LucroPresumido", Acao::Rotulo, "Ítem"},
                               {I, "LucroPresumido", Acao::Posicao, "0"}}})},
        {"Orçamento",
         Junta({{{B,
                  "LbAtividadePotencial AtividadePotencial PnRecibo BtClientePotencial BtRecPagExcluir "
                  "BtClonar",
                  Acao::Mostra},
                 {B, "BtClientePotencial", Acao::Habilita},
                 {B, "BtHistorico", Acao::Oculta},
                 {B, "BtRecPagEditar BtRecPagRecibo BtRecPagPromissoria", Acao::Desabilita},
                 {C, "km", Acao::Mostra, "", OrcamentoKm},
                 {C, "placa nf", Acao::Mostra}},
                RegraComissao,
                {{C, "cliente", Acao::Rotulo, "Cliente [F3] Potencial [F4]"},
                 {C, "cliente", Acao::Edita, "VendaClienteValidate"},
                 {I, "reducaobase lote sittrib icms ipi vendedor classificacaofiscal lucropresumido",
                  Acao::Mostra},
                 {I, "lote", Acao::Rotulo, "Prazo"},
                 {I, "vendedor", Acao::Rotulo, "Comissionado [ F3 ]"},
                 {I, "lucropresumido", Acao::Rotulo, "Ítem"},
                 {I, "LucroPresumido", Acao::Posicao, "0"},
                 {I, "situacao inicioservico terminoservico empresabaixa", Acao::Oculta},
                 {I, "altura", Acao::Mostra},
                 {I, "altura", Acao::Rotulo, "Qtde Converter"}},
                RegraSubstituicao})},
        {"Ordem de Serviço",
         Junta({{{C, "situacao", Acao::Mostra},
                 {B, "BtExpedicao BtGrade BtBoleto BtClonar", Acao::Mostra},
                 {B, "BtExpedicao", Acao::HabilitaDireito, "osexpedicao"}},
                BotoesFiscais,
                {{B, "BtNfeSe", Acao::MostraDireito, "notaeletronicaservicoacesso", Fiscal},
                 {B, "LbFrete", Acao::Rotulo, "  % IRRF "},
                 {B, "LbIcmsFrete", Acao::Rotulo, "  IRRF R$ / ISS %"},
                 {B, "LbFrete DbFrete LbIcmsFrete DbIcmsFrete", Acao::Mostra},
                 {C, "tiposervico serie placa", Acao::Mostra},
                 {C, "km", Acao::Mostra, "", OsKm},
                 {C, "placa", Acao::Largura, "15"},
                 {C, "destinatario", Acao::Rotulo, "Animal", Pet},
                 {C, "destinatario", Acao::Mostra, "", Pet},
                 {C, "placa", Acao::Leitura, "", Pet},
                 {C, "placa", Acao::Leitura, "", Raruvozivo}},
                CabecalhoCliente,
                {{I, "icms sittrib inicioservico terminoservico", Acao::Mostra},
                 {I, "situacao", Acao::Mostra, "", Pet},
                 {I, "lote lucropresumido ReducaoBase", Acao::Oculta},
                 {I, "ipi vlipi ipicst", Acao::Mostra, "", OsIpi},
                 {I, "Vendedor", Acao::Mostra}},
                RegraComissao,
                RegraSubstituicao,
                RegraNatureza,
                {{I, "PrecoVenda", Acao::Edita, "TotalProduto"}}})},
        {"Compra Consignada",
         Junta({{{B, "BtGrade BtValidade", Acao::Mostra}, {B, "BtKit", Acao::Desabilita}},
                ControlesFrete,
                {{C, "placa", Acao::Rotulo, "Data Devolução"},
                 {C, "placa", Acao::Mascara, "99/99/9999"},
                 {C, "placa", Acao::Edita, ""},
                 {C, "placa serie", Acao::Mostra}},
                CabecalhoFornecedor,
                {{I, "SitTrib Ipi VlIpi ipicst Lote IcmsSubstituicao mva Icms", Acao::Mostra}},
                RegraNatureza,
                {{I, "PrecoVenda", Acao::Edita, "TotalProduto"}}})},
        {"Transportes", Junta({{{B, "BtKit", Acao::Desabilita},
                                {C, "destinatario", Acao::Mostra},
                                {C, "destinatario", Acao::Edita, "Maiusculas"},
                                {C, "destinatario", Acao::Rotulo, "Destinatário [F3]"},
                                {C, "serie", Acao::Mostra},
                                {C, "serie", Acao::Rotulo, "1=Cif 2=Fob 0=Out"},
                                {C, "placa", Acao::Edita, ""},
                                {C, "placa", Acao::Rotulo, "mm/s/ss/Conhec"},
                                {C, "placa", Acao::Mascara, "AA/A/AA/999999"},
                                {C, "placa", Acao::Mostra}},
                               CabecalhoCliente,
                               {{I, "SitTrib Icms", Acao::Mostra}},
                               RegraNatureza,
                               {{I, "ClassificacaoFiscal", Acao::Rotulo, "Nota Fiscal"},
                                {I, "ClassificacaoFiscal", Acao::Mostra}}})},
        {"Frete / Remessa", Junta({BotoesFiscais,
                                   {{B, "PnChaveAcesso", Acao::Mostra},
                                    {B, "BtKit", Acao::Desabilita},
                                    {C, "serie", Acao::Mostra},
                                    {C, "placa", Acao::Edita, ""},
                                    {C, "placa", Acao::Rotulo, "1=CIF 2=FOB"},
                                    {C, "placa", Acao::Mostra}},
                                   CabecalhoFornecedor,
                                   {{I, "ipi mva valorfrete SitTrib ReducaoBase Icms", Acao::Mostra},
                                    {I, "vlipi ICMSSUBSTITUICAO", Acao::Mostra, "", Natureza}},
                                   RegraNatureza,
                                   {{I, "PrecoVenda", Acao::Edita, "TotalProduto"}}})},
        {"Teste",
         {{B,
           "BtNfe BtNfc BtVidro BtKit BtPisCofins ImDespesaImportacao LbImportacao DbImportacao "
           "LbAcrescimoTotal "
           "DbAcrescimo BtHistorico BtBoleto LbFrete LbIcmsFrete DbFrete DbIcmsFrete ImFrete",
           Acao::Oculta},
          {B, "BtClonar BtClientePotencial", Acao::Mostra},
          {B, "BtClientePotencial", Acao::Habilita},
          {C,
           "emissao nf nfes modelo status destinatario natureza serie placa dataretorno comissao vlcomissao "
           "total",
           Acao::Oculta},
          {C, "pedidoinicio pedidofim", Acao::Mostra},
          {C, "pedidoinicio pedidofim", Acao::Edita, "DataValida"},
          {C, "cliente", Acao::Rotulo, "Cliente [F3]  Potencial [F4]"},
          {C, "cliente", Acao::Edita, "VendaClienteValidate"},
          {I,
           "codigofornecedor QtdeDev QtdeAtual TotalAtual Lote IcmsSubstituicao mva LucroPresumido Icms "
           "SitTrib "
           "Ipi VlIpi ipicst precovenda desconto vldesconto acrescimo vlacrescimo dias total inicioservico "
           "terminoservico Vendedor Comissao VlComissao",
           Acao::Oculta}}},
        {"Locação",
         Junta({BotoesFiscais,
                {{B,
                  "BtBoleto LbFrete DbFrete ImFrete BtValidade BtClonar QtConsignacaoDevolvida "
                  "VlConsignacaoTotal "
                  "LbIcmsFrete DbIcmsFrete",
                  Acao::Mostra},
                 {B, "BtHistorico", Acao::Oculta},
                 {B, "LbIcmsFrete", Acao::Rotulo, "  Total Devolvido R$"},
                 {B, "DbIcmsFrete", Acao::Desabilita},
                 {C, "destinatario", Acao::Leitura},
                 {C, "destinatario natureza serie", Acao::Mostra},
                 {C, "destinatario", Acao::Rotulo, "Devolução"},
                 {C, "placa", Acao::Edita, ""}},
                CabecalhoCliente,
                {{I, "inicioservico terminoservico dias QtdeDev QtdeAtual TotalAtual", Acao::Mostra}},
                RegraLote,
                {{I, "Vendedor", Acao::Mostra}},
                RegraComissao,
                RegraSubstituicaoLucro,
                ColunasImposto})},
        {"Venda Consignada",
         Junta({{{B,
                  "BtBoleto BtGrade LbFrete DbFrete ImFrete BtValidade BtClonar QtConsignacaoDevolvida "
                  "VlConsignacaoTotal LbConsignacao",
                  Acao::Mostra}},
                BotoesFiscais,
                {{B, "BtHistorico", Acao::Oculta},
                 // A consigned sale's icmsfrete holds the value its returns gave back, kept by
                 // them: the returned-value edit takes the freight ICMS's place, and nothing
                 // typed there may overwrite it.
                 {B, "LbIcmsFrete DbIcmsFrete", Acao::Oculta},
                 {B, "DbIcmsFrete", Acao::Desabilita},
                 {B, "LbConsignacao", Acao::Rotulo, " Total Devolvido R$"},
                 {C, "frete", Acao::Edita, "VendaFRETESetText"},
                 {C, "destinatario dataretorno placa natureza serie", Acao::Mostra},
                 {C, "destinatario", Acao::Rotulo, "Núm Devolução Consignação"},
                 {C, "placa", Acao::Largura, "13"},
                 {C, "placa", Acao::Rotulo, "Vínculo"},
                 {C, "placa", Acao::Leitura}},
                CabecalhoCliente,
                {{I, "inicioservico terminoservico dias QtdeDev QtdeAtual TotalAtual natureza", Acao::Mostra},
                 {I, "descricao", Acao::Leitura}},
                RegraLote,
                {{I, "Vendedor", Acao::Mostra}},
                RegraComissao,
                RegraSubstituicaoLucro,
                ColunasImposto,
                {{I, "ReducaoBase", Acao::Mostra}}})},
        {"Cancelada", Junta({BotoesFiscais,
                             {{B, "PnRecibo BtValidade", Acao::Oculta}},
                             ControlesFrete,
                             {{B, "BtIncluir BtKit", Acao::Desabilita}, {C, "serie", Acao::Mostra}},
                             CabecalhoCliente,
                             {{C, "pedidoduracao mesa pedidofim", Acao::Mostra, "", Alimentacao},
                              {C, "pedidofim", Acao::Formato, "dd/mm/yyyy hh:mm", Alimentacao},
                              {C, "pedidofim", Acao::Rotulo, "Fechou/cancelou", Alimentacao},
                              {C, "pedidoinicio pedidofim pedidoduracao", Acao::Leitura, "", Alimentacao}},
                             RegraLote,
                             ColunasImposto,
                             {{I, "Vendedor", Acao::Mostra}},
                             RegraComissao,
                             RegraSubstituicaoLucro})},
        {"Expedição",
         {{B, "PnRecibo", Acao::Oculta},
          {B, "BtIncluir", Acao::Desabilita},
          {C, "natureza total", Acao::Oculta},
          {C, "placa nf modelo", Acao::Leitura},
          {C, "placa nf modelo", Acao::Mostra},
          {C, "placa", Acao::Largura, "15"},
          {C, "cliente", Acao::Rotulo, "Cliente"},
          {I, "SitTrib Desconto Acrescimo PrecoVenda Total", Acao::Oculta},
          {I, "LucroPresumido", Acao::Rotulo, "Qtde Entregue"},
          {I, "LucroPresumido", Acao::Mostra}}},
        {"Entrada Interna",
         Junta({{{B, "PnChaveAcesso BtGrade BtSerie BtTransfere", Acao::Mostra}},
                ControlesFrete,
                BotoesFiscais,
                {{B, "BtKit", Acao::Desabilita},
                 {C, "placa", Acao::Posicao, "7"},
                 {C, "placa serie", Acao::Mostra},
                 {C, "placa", Acao::Largura, "13"},
                 {C, "placa", Acao::Rotulo, "Vínculo"},
                 {C, "cliente", Acao::Rotulo, "Fornecedor [F3]", ForaZuzuverida},
                 {C, "cliente", Acao::Edita, "CompraFornecedorValidate", ForaZuzuverida},
                 {C, "cliente", Acao::Rotulo, "Cliente [F3]", Zuzuverida},
                 {C, "cliente", Acao::Edita, "VendaClienteValidate", Zuzuverida},
                 {C, "destinatario", Acao::Mostra, "", Zuzuverida},
                 {C, "destinatario", Acao::Edita, "Maiusculas", Zuzuverida},
                 {C, "destinatario", Acao::Rotulo, "Cliente Cedente [F3]", Zuzuverida},
                 {I, "ReducaoBase", Acao::Mostra}},
                RegraNatureza,
                RegraLote,
                ColunasImposto,
                {{I, "IcmsSubstituicao mva", Acao::Mostra}, {I, "EmpresaBaixa", Acao::Oculta}}})},
        {"Pedido para Fornecedor",
         Junta({BtNfeComoPerdas,
                {{B, "BtNfc BtBoleto", Acao::Oculta}, {B, "BtClonar", Acao::Mostra}},
                ControlesFrete,
                CabecalhoFornecedor,
                {{I, "qtd_cancelado Ipi VlIpi ipicst SitTrib Icms", Acao::Mostra}},
                RegraNatureza,
                RegraSubstituicao,
                {{I, "Lote", Acao::Rotulo, "Prazo"},
                 {I, "Lote", Acao::Mostra},
                 {I, "PrecoVenda", Acao::Edita, "TotalProduto"}}})},
    };
    // Returned by reference because the table lives until the program ends. An iterator from
    // find() on it stays valid, as nothing inserts after the first build.
    return tipos;
}

// These captions have no entry in MudancasPorTipo and are handled by name in
// MontarLayoutMovimento. The rules rest directly on Padroes, which is why they must hide columns
// such as cliente and nf that it shows.
const RegrasLayout GradeEntradaSaida = {
    {B, "PnRecibo BtPisCofins BtVidro BtFornecedor", Acao::Oculta},
    {B, "BtGrade", Acao::Mostra},
    {B, "BtKit", Acao::Desabilita},
    {C, "cliente natureza modelo vendedor nf serie", Acao::Oculta},
    {I, "mva LucroPresumido reducaoicmssubstituicao Desconto VlDesconto acrescimo", Acao::Oculta}};

// The layout's own name of a caption: edition captions take their base type's layout.
QString TipoDoLayout(const QString& caption)
{
    // One step only: the result is not looked up again, so a base name must itself be a caption
    // with a layout. For example "Nova Versão" gives "Pré-Pedido", while "Venda" has no entry and
    // comes back as it is.
    static const QHash<QString, QString> base = {{"Adesão", "Ordem de Serviço"},
                                                 {"Transferência Entrada", "Entrada Interna"},
                                                 {"Transferência Saída", "Saída Interna"},
                                                 {"Desenvolvimento", "Pedido Cliente"},
                                                 {"Nova Versão", "Pré-Pedido"}};
    return base.value(caption, caption);
}

// The design order of the header and item grids; a column a rule names and this list lacks is
// appended hidden.
const QStringList OrdemCabecalho = {"Numero",       "data",         "emissao",         "cliente",
                                    "vendedor",     "total",        "empresa",         "maquina",
                                    "operador",     "nf",           "serie",           "modelo",
                                    "natureza",     "placa",        "frete",           "comissao",
                                    "vlcomissao",   "destinatario", "tipoemissaonota", "tiposervico",
                                    "pedidoinicio", "pedidofim",    "pedidoduracao",   "dataretorno",
                                    "qtdepessoas",  "mesa",         "situacao",        "status",
                                    "km",           "nfes"};
// Visible before any rule runs. The common rules give these five no visibility of their own, so
// taking a name out of this list would hide the column in the types that do not show it
// themselves.
const QStringList VisiveisCabecalho = {"Numero", "data", "empresa", "maquina", "operador"};
// Keys must be lower case, because Colunas lowers the column name before looking it up: "Numero"
// finds "numero" and becomes "Documento". A key with a capital would never match. Names absent
// here, such as placa and serie, start with their own name as caption and get a real one from the
// rules.
const QHash<QString, QString> RotulosCabecalho = {{"numero", "Documento"},
                                                  {"data", "Data"},
                                                  {"emissao", "Emissão"},
                                                  {"vendedor", "Func [F3] Rev [F4]"},
                                                  {"total", "Total"},
                                                  {"empresa", "Empresa [ F3 ]"},
                                                  {"maquina", "Máq"},
                                                  {"operador", "Usuário"},
                                                  {"nf", "N. Fiscal"},
                                                  {"modelo", "Mod"},
                                                  {"natureza", "Natureza [ F3 ]"},
                                                  {"frete", "Frete"},
                                                  {"comissao", "% Comissão"},
                                                  {"destinatario", "Destinatário"},
                                                  {"tipoemissaonota", "Emissão NF"},
                                                  {"tiposervico", "Tipo Serviço"},
                                                  {"pedidoinicio", "Início"},
                                                  {"pedidofim", "Fim"},
                                                  {"pedidoduracao", "Duração"},
                                                  {"dataretorno", "Retorno"},
                                                  {"qtdepessoas", "Pessoas"},
                                                  {"mesa", "Mesa"},
                                                  {"situacao", "Situação"},
                                                  {"status", "Status"},
                                                  {"km", "Km"},
                                                  {"nfes", "NF-e"}};
// A starting order, which the position rules then change. LucroPresumido stands first here, the
// common rules move it to index 10, and "Orçamento" and "Pré-Pedido" bring it back to 0. Adding a
// column near the front shifts what such an index means for the columns around it.
const QStringList OrdemItens = {"LucroPresumido",
                                "codigo",
                                "codigofornecedor",
                                "descricao",
                                "unidade",
                                "qtde",
                                "precovenda",
                                "desconto",
                                "vldesconto",
                                "acrescimo",
                                "vlacrescimo",
                                "total",
                                "Vendedor",
                                "Comissao",
                                "VlComissao",
                                "Icms",
                                "SitTrib",
                                "Ipi",
                                "VlIpi",
                                "ipicst",
                                "ReducaoBase",
                                "ClassificacaoFiscal",
                                "Natureza",
                                "Lote",
                                "IcmsSubstituicao",
                                "mva",
                                "reducaoicmssubstituicao",
                                "valorFrete",
                                "despesaaduaneira",
                                "valorimportacao",
                                "totalimposto",
                                "CpPrecoVenda",
                                "CpPrecoLiquido",
                                "CpMargemLucro",
                                "qtd_cancelado",
                                "QtdeAtual",
                                "QtdeDev",
                                "TotalAtual",
                                "dias",
                                "inicioservico",
                                "terminoservico",
                                "motivoperda",
                                "EmpresaBaixa",
                                "situacao",
                                "altura",
                                "fornecedor",
                                "precocusto",
                                "ultimavenda",
                                "margem"};
// Few names are needed, since the common rules show qtde, codigo, the price, the total and the
// percentages. vldesconto is shown through this list, and "Perdas" or "Teste" hide it again.
const QStringList VisiveisItens = {"descricao", "unidade", "vldesconto"};
// Lower-case keys, for the same reason as in the header. The columns with the currency symbol are
// missing because MontarLayoutMovimento composes their captions, and descricao, Lote and
// LucroPresumido get theirs from the common rules.
const QHash<QString, QString> RotulosItens = {{"codigo", "Código [ F3 ]"},
                                              {"codigofornecedor", "Cód Fornecedor"},
                                              {"unidade", "Un [F3]"},
                                              {"qtde", "Qtde"},
                                              {"precovenda", "Preço"},
                                              {"desconto", "% Desc"},
                                              {"vldesconto", "R$ Desc"},
                                              {"acrescimo", "% Acrés"},
                                              {"vlacrescimo", "R$ Acrés"},
                                              {"vendedor", "Func [F3] Rev [F4]"},
                                              {"comissao", "% Comissão"},
                                              {"icms", "Icms"},
                                              {"sittrib", "Sit Trib"},
                                              {"ipi", "Ipi %"},
                                              {"ipicst", "CST Ipi"},
                                              {"reducaobase", "Red Base"},
                                              {"natureza", "Natureza"},
                                              {"icmssubstituicao", "Icms Subst"},
                                              {"mva", "MVA"},
                                              {"reducaoicmssubstituicao", "Red Icms Subst"},
                                              {"valorfrete", "Frete"},
                                              {"despesaaduaneira", "Desp Aduaneira"},
                                              {"valorimportacao", "Importação"},
                                              {"totalimposto", "Total Imposto"},
                                              {"cpprecovenda", "Preço Venda"},
                                              {"cpprecoliquido", "Preço Líquido"},
                                              {"cpmargemlucro", "Margem"},
                                              {"qtd_cancelado", "Qtde Cancelada"},
                                              {"qtdeatual", "Qtde Atual"},
                                              {"qtdedev", "Qtde Devolvida"},
                                              {"totalatual", "Total Atual"},
                                              {"dias", "Dias"},
                                              {"inicioservico", "Início Serviço"},
                                              {"terminoservico", "Fim Serviço"},
                                              {"motivoperda", "Motivo Perda"},
                                              {"empresabaixa", "Empresa Baixa"},
                                              {"situacao", "Situação"},
                                              {"altura", "Altura"},
                                              {"fornecedor", "Fornecedor"},
                                              {"precocusto", "Custo"},
                                              {"ultimavenda", "Última Venda"},
                                              {"margem", "Margem"}};

// Creates one entry per name in the given order. Caption and visibility are decided here, while
// the remaining fields keep their defaults until a rule sets them.
std::vector<ColunaLayout> Colunas(const QStringList& ordem, const QStringList& visiveis,
                                  const QHash<QString, QString>& rotulos)
{
    std::vector<ColunaLayout> colunas;
    for (const QString& nome : ordem) {
        ColunaLayout c;
        c.nome = nome;
        // A name without a caption falls back to itself with its original spelling, so an
        // unlabelled column is still recognisable on the screen.
        c.caption = rotulos.value(nome.toLower(), nome);
        // The comparison ignores case because the lists mix spellings such as "Numero" and "data".
        // A name that is not found starts hidden.
        c.visivel = visiveis.contains(nome, Qt::CaseInsensitive);
        colunas.push_back(c);
    }
    return colunas;
}

// Finds a column for changing and never fails: an unknown name becomes a new column at the end. A
// misspelt name in a rule therefore produces an extra column instead of an error. As the call may
// grow the list, iterators and references from earlier calls must not be used after it.
std::vector<ColunaLayout>::iterator Achar(std::vector<ColunaLayout>& colunas, const QString& nome)
{
    auto it = std::find_if(colunas.begin(), colunas.end(), [&nome](const ColunaLayout& c) {
        return c.nome.compare(nome, Qt::CaseInsensitive) == 0;
    });
    // push_back may move the storage and invalidates the end iterator held in `it`, so the
    // position is taken again afterwards.
    if (it == colunas.end()) {
        ColunaLayout nova;
        nova.nome = nome;
        nova.caption = nome;
        colunas.push_back(nova);
        it = colunas.end() - 1;
    }
    return it;
}

// A missing callback means that no right is granted: controls come out disabled or hidden and
// columns under a right come out read-only.
bool Direito(const ContextoLayout& c, const QString& chave)
{
    return c.direito && c.direito(chave);
}

// Carries out one rule for one column name. The caller has already tested the rule's condition, so
// it is not looked at here; the context serves only the rights check.
void AplicarColuna(std::vector<ColunaLayout>& colunas, const QString& nome, const RegraLayout& r,
                   const ContextoLayout& contexto)
{
    // Even a hiding or caption rule creates the column if it is missing, so a rule can introduce a
    // column that the design order does not have.
    auto it = Achar(colunas, nome);
    const QString valor = QString::fromUtf8(r.valor);
    switch (r.acao) {
    case Acao::Mostra:
        it->visivel = true;
        break;
    case Acao::Oculta:
        it->visivel = false;
        break;
    case Acao::Rotulo:
        it->caption = valor;
        break;
    case Acao::Leitura:
        // The empty handler is recorded with comManipulador set, so Manipuladores reports it. Just
        // clearing the name without the flag would leave a column that nothing had set before out
        // of that map.
        it->somenteLeitura = true;
        it->manipulador.clear();
        it->comManipulador = true;
        break;
    // An empty value is meaningful: the column is editable and has no handler, which replaces the
    // one an earlier rule gave. "Venda" uses this on placa to drop both the right and the
    // Maiusculas handler of the common rules.
    case Acao::Edita:
        it->somenteLeitura = false;
        it->manipulador = valor;
        it->comManipulador = true;
        break;
    case Acao::EditaComDireito: {
        // The text before the bar is the right and the text after it the handler.
        // "alterarnumeronotafiscal|VendaNFSetText" gives VendaNFSetText to a user with the right,
        // and a read-only column with no handler to one without it. "NaturezaAltera|" has nothing
        // after the bar, so with the right the column is editable with an empty handler.
        const bool pode = Direito(contexto, valor.section('|', 0, 0));
        it->somenteLeitura = !pode;
        it->manipulador = pode ? valor.section('|', 1) : QString();
        it->comManipulador = true;
        break;
    }
    case Acao::Posicao: {
        // The column is copied out first, because erase destroys it and invalidates `it`. The
        // iterator must not be used again in this branch.
        ColunaLayout coluna = *it;
        colunas.erase(it);
        // The index counts the columns that remain after the removal, and is capped so that a
        // number beyond the end appends. Example: LucroPresumido leaves index 0, codigo becomes 0
        // and total becomes 10, so inserting at 10 puts it right before total. Rules run one by
        // one, so a later move can shift a column placed earlier.
        const auto pos = std::min<qsizetype>(valor.toInt(), qsizetype(colunas.size()));
        colunas.insert(colunas.begin() + pos, coluna);
        break;
    }
    case Acao::Largura:
        it->largura = valor.toInt();
        break;
    case Acao::Formato:
        it->formato = valor;
        break;
    case Acao::Mascara:
        it->mascara = valor;
        break;
    // The enabling and right-based visibility actions belong to controls. On a column they have no
    // effect, though the lookup above has already added the column if it was missing.
    default:
        break;
    }
}

// Runs a rule list over the layout from first to last. It can be called repeatedly on the same
// layout, each call refining the result of the previous one, which is how the common rules and
// those of a type are layered.
void Aplicar(LayoutMovimento& layout, const RegrasLayout& regras, const ContextoLayout& contexto)
{
    // The order is the priority. In "Consumo" BtVidro is shown by the common rules and hidden by
    // the type's, so it ends up hidden.
    for (const RegraLayout& r : regras) {
        // Conditions are tested once per rule, before its names are split, so all the names in a
        // rule share the same outcome.
        if (r.condicao && !r.condicao(contexto))
            continue;
        const QString valor = QString::fromUtf8(r.valor);
        // Long name lists are written as adjacent literals, which the compiler joins without a
        // separator. The blank at the end of each piece is what keeps names apart: "BtNfeSe "
        // followed by "BtNfe" would otherwise become the single name "BtNfeSeBtNfe". Surplus
        // blanks do no harm, as empty parts are skipped.
        for (const QString& nome : QString::fromUtf8(r.nomes).split(' ', Qt::SkipEmptyParts)) {
            if (r.alvo != Alvo::Controle) {
                AplicarColuna(r.alvo == Alvo::Cabecalho ? layout.cabecalho : layout.itens, nome, r, contexto);
                continue;
            }
            // Creates the entry with default values when the control is named for the first time.
            // The key is compared exactly, so a different capital would make a second entry that
            // no lookup under the usual name finds.
            ControleLayout& c = layout.controles[nome];
            switch (r.acao) {
            case Acao::Mostra:
                c.visivel = true;
                break;
            case Acao::Oculta:
                c.visivel = false;
                break;
            case Acao::Rotulo:
                c.caption = valor;
                break;
            case Acao::Habilita:
                c.habilitado = true;
                break;
            case Acao::Desabilita:
                c.habilitado = false;
                break;
            // Writes the result both ways, so it also disables a control that an earlier rule
            // enabled. Visibility is not touched: the button may be enabled and still hidden.
            case Acao::HabilitaDireito:
                c.habilitado = Direito(contexto, valor);
                break;
            // Used for BtNfeSe in "Ordem de Serviço" together with the Fiscal condition, so the
            // button needs both. If the condition fails, this line is not reached and the hiding
            // by the common rules remains.
            case Acao::MostraDireito:
                c.visivel = Direito(contexto, valor);
                break;
            // Editing, position, width, format and mask have no counterpart in a control and are
            // passed over.
            default:
                break;
            }
        }
    }
}

// Gathers the handlers by lower-case column name. A column whose handler is empty is still listed,
// which tells the caller that it was set to have none; a column that no rule touched is absent.
// Callers must look names up in lower case.
QHash<QString, QString> Manipuladores(const std::vector<ColunaLayout>& colunas)
{
    QHash<QString, QString> nomes;
    for (const ColunaLayout& c : colunas)
        if (c.comManipulador)
            nomes.insert(c.nome.toLower(), c.manipulador);
    return nomes;
}

// The reading counterpart of Achar: it adds nothing and gives null for an unknown name. The
// pointer leads into the layout's own list and is good only while that layout exists and its
// columns are not added to or moved.
const ColunaLayout* AcharConst(const std::vector<ColunaLayout>& colunas, const QString& nome)
{
    for (const ColunaLayout& c : colunas)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

// Works in layers, each overriding the one before: design columns, common rules, the type's rules,
// then what depends on the shop or on the exact caption. The currency replacement in the controls'
// captions has to come after the rules, since these write captions containing "R$" again, as the
// service order does with "  IRRF R$ / ISS %". With the symbol "US$", " Frete em R$" becomes "
// Frete em US$". An unknown caption is not an error and yields the common layout.
LayoutMovimento MontarLayoutMovimento(const QString& caption, const ContextoLayout& contexto)
{
    LayoutMovimento layout;
    // The columns must be in place before any rule runs, because position rules count from this
    // order. Filled later, each column named by a rule would already have been appended in the
    // order of the rules.
    layout.cabecalho = Colunas(OrdemCabecalho, VisiveisCabecalho, RotulosCabecalho);
    layout.itens = Colunas(OrdemItens, VisiveisItens, RotulosItens);
    // The money columns name the shop's currency symbol.
    Achar(layout.cabecalho, "vlcomissao")->caption = SimboloMoeda;
    // Set ahead of the rules, so a caption rule for the same column would still prevail. The
    // iterator from Achar is used within the statement and not kept.
    Achar(layout.itens, "VlComissao")->caption = SimboloMoeda;
    // With the symbol "R$" the caption reads "Ipi R$", which tells the amount apart from the rate
    // column "Ipi %".
    Achar(layout.itens, "VlIpi")->caption = "Ipi " + SimboloMoeda;
    Achar(layout.itens, "total")->caption = "Total " + SimboloMoeda;
    Aplicar(layout, Padroes, contexto);
    // Only the choice of rules uses the base type. The original caption is still needed below,
    // where "Adesão" departs from its base and the items table is looked up.
    const QString tipo = TipoDoLayout(caption);
    if (tipo == "Grade Entrada" || tipo == "Grade Saída")
        Aplicar(layout, GradeEntradaSaida, contexto);
    else if (const auto it = MudancasPorTipo().find(tipo); it != MudancasPorTipo().end())
        Aplicar(layout, it.value(), contexto);
    // The amounts' captions on the totals bar name the shop's currency symbol too.
    for (const char* nome : {"LbFrete", "LbIcmsFrete", "LbConsignacao"})
        if (const auto c = layout.controles.find(QString::fromLatin1(nome)); c != layout.controles.end())
            c->second.caption.replace(QStringLiteral("R$"), SimboloMoeda);
    // "Adesão" keeps the service order's layout but not its situation column.
    if (caption == "Adesão")
        Achar(layout.cabecalho, "situacao")->visivel = false;
    // The shop's three free item columns show only where it switched them on, under the names
    // it gave them; the customer's order reference only on the items kept in vendadet.
    for (int n = 0; n < 3; ++n) {
        // The free columns are absent from the design order, so the first loop step appends
        // "extra1", and the next ones "extra2" and "extra3". The reference is dropped at the end
        // of each step, before the next Achar may move the storage.
        ColunaLayout& extra = *Achar(layout.itens, "extra" + QString::number(n + 1));
        // Assigned in both directions, so the column exists in the layout even when it is off,
        // only hidden.
        extra.visivel = contexto.extras[n];
        // A blank name leaves the caption at the column's own name, such as "extra1", so a visible
        // column never has an empty heading.
        if (!contexto.nomesExtras[n].trimmed().isEmpty())
            extra.caption = contexto.nomesExtras[n].trimmed();
    }
    // Asks with the caption given, not with the base type, so a caption that borrows another
    // type's layout is still judged by its own items table.
    const bool itensVenda = TabelaItens(caption, false) == QLatin1String("vendadet");
    for (const auto& [nome, rotulo] : {std::pair{"xped", "xPed"}, std::pair{"nitemped", "nItemPed"}}) {
        ColunaLayout& coluna = *Achar(layout.itens, QString::fromLatin1(nome));
        // Both the shop's setting and the right items table are required. The two columns come
        // after the free ones, since Achar appends them in the order they are asked for.
        coluna.visivel = contexto.pedidoItem && itensVenda;
        coluna.caption = QString::fromLatin1(rotulo);
    }
    // Where the shop sells in units related to the products' own, the items show how many of the
    // product's own units each unit typed holds.
    Achar(layout.itens, "qtderelacionada")->visivel = contexto.unidadeRelacionada;
    return layout;
}

// Translates a mask of the form "body;flag;blank" to the line edit's syntax. The date mask
// "99/99/9999" becomes "00/00/0000", and "AA/A/AA/999999" becomes "NN/N/NN/000000". Slashes mean
// nothing to the line edit and pass as literals. The second part is not used.
QString MascaraEdicao(const QString& mascara)
{
    // An empty mask gives an empty result, which for a line edit means free typing.
    if (mascara.isEmpty())
        return {};
    const QStringList partes = mascara.split(';');
    // The digits trade places because the two notations use them the other way round: in the line
    // edit 9 is a required digit and 0 an optional one. For letters the capital is the required
    // form on both sides, so L becomes A and l becomes a, while A, a letter or digit, becomes N.
    static const QHash<QChar, QChar> troca = {{'0', '9'}, {'9', '0'}, {'A', 'N'}, {'a', 'n'},
                                              {'L', 'A'}, {'l', 'a'}, {'C', 'X'}, {'c', 'x'},
                                              {'#', '#'}, {'>', '>'}, {'<', '<'}};
    // What the line edit reads as a mask character and the layout as a literal is escaped.
    static const QString especiais = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
    QString qt;
    const QString& corpo = partes.front();
    // Walks by index because an escape consumes two characters in one step.
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const QChar c = corpo.at(i);
        // Copying it would not be neutral: in the line edit's masks this sign ends case
        // conversion.
        if (c == '!')
            continue; // blanks kept at the start: the line edit has no such switch
        // Both notations escape with a backslash, so the pair goes through untouched and its
        // second character is never translated. A backslash at the very end has nothing to escape;
        // it falls to the branch for special characters and comes out doubled, as a literal.
        if (c == '\\' && i + 1 < corpo.size()) {
            qt += '\\';
            qt += corpo.at(++i);
        } else if (troca.contains(c)) {
            // Tested before the list of special characters because several signs are in both. '9'
            // has to become '0' here; taken as special, it would turn into an escaped literal and
            // the user could type nothing in that place.
            qt += troca.value(c);
        } else if (especiais.contains(c)) {
            // For instance 'D' is plain text in the layout's mask but a digit from 1 to 9 for the
            // line edit, so it is written as "\D" to stay a fixed character.
            qt += '\\';
            qt += c;
        } else {
            qt += c;
        }
    }
    // Only the first character of the third part counts, as the sign for places not yet filled:
    // "99/99/9999;1;_" gives "00/00/0000;_". Without that part nothing is added and the line edit
    // shows its default, a space.
    if (partes.size() > 2 && !partes.at(2).isEmpty())
        qt += ';' + partes.at(2).left(1);
    return qt;
}

// Null when the header has no such column. A hidden column is still found, so callers that care
// about visibility must test it on the result.
const ColunaLayout* LayoutMovimento::colunaCabecalho(const QString& nome) const
{
    return AcharConst(cabecalho, nome);
}

const ColunaLayout* LayoutMovimento::colunaItem(const QString& nome) const
{
    return AcharConst(itens, nome);
}

// The header comes first, and several names exist on both grids, among them natureza, total,
// comissao and situacao. For those this gives the header's column, so code dealing with an item
// has to call colunaItem.
const ColunaLayout* LayoutMovimento::coluna(const QString& nome) const
{
    const ColunaLayout* c = colunaCabecalho(nome);
    return c ? c : colunaItem(nome);
}

// A control that no applied rule named counts as visible, so the layout only needs to mention what
// it changes. The name must match the tables in case too: a wrong spelling is answered with true.
bool LayoutMovimento::controleVisivel(const QString& nome) const
{
    const auto it = controles.find(nome);
    return it == controles.end() || it->second.visivel;
}

// Same convention as controleVisivel: an unknown control is enabled. The two answers are
// independent, and a hidden button can be reported as enabled.
bool LayoutMovimento::controleHabilitado(const QString& nome) const
{
    const auto it = controles.find(nome);
    return it == controles.end() || it->second.habilitado;
}

// Kept apart from the items' handlers because the grids share column names. A joint map with
// lower-case keys would let the header's natureza or total collide with the one of the items.
QHash<QString, QString> LayoutMovimento::manipuladoresCabecalho() const
{
    return Manipuladores(cabecalho);
}

// Reflects the layout at the moment of the call. The map is a new copy, so changing it does not
// alter the layout.
QHash<QString, QString> LayoutMovimento::manipuladoresItens() const
{
    return Manipuladores(itens);
}
