/*
 * Turns events held in memory into the envEvento batch, with one evento per item. GerarXml starts
 * a fresh document and calls gerarEvento for each item. gerarEvento writes the common head, looks
 * the type up in a table and calls the writer found there to fill detEvento. The writers share one
 * signature and add their elements in the order of their statements, so moving a statement moves
 * an element in the XML. Bad content raises an alert and does not stop the writing, so callers
 * have to look at the alert list. A second table only gives descriptions to events that are
 * received and not sent.
 */
#include "fiscal/nfe/messages/evento_nfe.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/nfe/xml/assinatura_xml.h"
#include "fiscal/nfe/xml/validacoes.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace nfe {

// Spelt without accents, unlike kCondicaoUsoAtorInteressado, so it does not depend on the
// RetirarAcentos switch that gerarEvento makes for that other text.
const char* const kCondicaoUsoCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro "
    "de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde "
    "que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: "
    "base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a "
    "correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de "
    "emissao ou de saida.";

const std::string& TDetEvento::xCondUso() const
{
    // The method returns a reference, so the default has to be a string that outlives the call. A
    // temporary built from the literal would leave the caller with a dangling reference.
    static const std::string padrao = kCondicaoUsoCCe;
    return xCondUso_.empty() ? padrao : xCondUso_;
}

namespace {

constexpr const char* kNamespaceEventoNFe = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* kCondicaoUsoAtorInteressado =
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF "
    "deste evento a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download "
    "da NF-e";

// The national environment's codes (90, 91) take the capital's time.
int ufDoOrgaoEvento(int cOrgao)
{
    // Only the time offset sees 53. The cOrgao and cOrgaoAutor elements still carry 90 or 91,
    // because they are written from the fields and do not pass through here.
    return cOrgao == 90 || cOrgao == 91 ? 53 : cOrgao;
}

// Only reports and cuts nothing: the callers write their items whatever the count. With 21 events
// against a maximum of 20 the alert says "Máximo 20" and all 21 stay in the batch; exactly 20
// raises none.
void maximoOcorrencias(TEventoNFe& w, std::size_t quantidade, std::size_t maximo, const char* tag)
{
    if (quantidade > maximo)
        w.wAlerta("#1", tag,
                  "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo),
                  "");
}

// cOrgaoAutor, tpAutor "1" and verAplic: the head of the events the issuer sends to the national
// environment.
void cabecalhoAutor(TEventoNFe& w, xmlNode* det, const TDetEvento& d, bool comTpAutor = true)
{
    w.Anexar(det, w.AddNode(tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor));
    if (comTpAutor)
        w.Anexar(det, w.AddNode(tcStr, "HP21", "tpAutor", 1, 1, 1, "1"));
    w.Anexar(det, w.AddNode(tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic));
}

void detCCe(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    w.Anexar(det, w.AddNode(tcStr, "HP20", "xCorrecao", 15, 1000, 1, e.detEvento.xCorrecao));
    // Read through the accessor, so an empty text goes out as the standard conditions and not as
    // an empty element.
    w.Anexar(det, w.AddNode(tcStr, "HP20a", "xCondUso", 1, 5000, 1, e.detEvento.xCondUso()));
}

void detCancelamento(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    w.Anexar(det, w.AddNode(tcStr, "HP20", "nProt", 15, 15, 1, e.detEvento.nProt));
    w.Anexar(det, w.AddNode(tcStr, "HP21", "xJust", 15, 255, 1, e.detEvento.xJust));
}

void detDesconhecimento(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    // The same tag and length range as in detOperNaoRealizada, but with 0 instead of 1 before the
    // value: the reason may be left out here, while there it is required.
    w.Anexar(det, w.AddNode(tcStr, "HP20", "xJust", 15, 255, 0, e.detEvento.xJust));
}

void detOperNaoRealizada(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    w.Anexar(det, w.AddNode(tcStr, "HP20", "xJust", 15, 255, 1, e.detEvento.xJust));
}

// Writes the state and then exactly one identification: foreign, CNPJ or CPF. The buyer's IE is
// left to detEPEC, because only one of the two layouts there carries it.
void destinatarioEPEC(TEventoNFe& w, xmlNode* dest, const TDestinatario& d)
{
    w.Anexar(dest, w.AddNode(tcStr, "HP27", "UF", 2, 2, 1, d.UF));
    // A buyer in "EX" takes this path even with an empty idEstrangeiro, and a filled idEstrangeiro
    // wins over any CNPJCPF. The early return keeps a second identification from being written.
    if (!d.idEstrangeiro.empty() || d.UF == "EX") {
        w.Anexar(dest, w.AddNode(tcStr, "HP30", "idEstrangeiro", 5, 20, 1, d.idEstrangeiro));
        return;
    }
    // Punctuation is dropped before the length decides: a CNPJ typed with dots, slash and dash
    // comes down to 14 characters. Any other length, empty included, is written as CPF and put to
    // ValidarCPF.
    const std::string digitos = SomenteLetrasENumeros(d.CNPJCPF);
    if (digitos.size() == 14) {
        w.Anexar(dest, w.AddNode(tcStr, "HP28", "CNPJ", 14, 14, 1, digitos, "CNPJ(MF)"));
        if (!ValidarCNPJ(digitos))
            w.wAlerta("HP28", "CNPJ", "Conteúdo inválido", "CNPJ(MF)");
    } else {
        w.Anexar(dest, w.AddNode(tcStr, "HP29", "CPF", 11, 11, 1, digitos, "CPF"));
        if (!ValidarCPF(digitos))
            w.wAlerta("HP29", "CPF", "Conteúdo inválido", "CPF");
    }
}

// The model inside the key picks one of two layouts. For "55" the dest group is always written and
// holds the IE and the totals, vST among them. For any other model dest is optional and has no IE,
// and vNF and vICMS stand directly under detEvento, without vST.
void detEPEC(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    const TDetEvento& d = e.detEvento;
    cabecalhoAutor(w, det, d);
    // The offset comes from cOrgaoAutor and not from the event's cOrgao, so an event addressed to
    // the national environment still shows the emission in the author's local time.
    w.Anexar(det, w.AddNode(tcStr, "HP23", "dhEmi", 1, 50, 1, w.DataHoraUF(d.dhEmi, d.cOrgaoAutor)));
    w.Anexar(det, w.AddNode(tcStr, "HP24", "tpNF", 1, 1, 1, tpNFToStr(d.tpNF)));
    w.Anexar(det, w.AddNode(tcStr, "HP25", "IE", 2, 14, 1, d.IE));
    const std::string modelo =
        ExtrairModeloChaveAcesso(QString::fromStdString(SomenteLetrasENumeros(e.chNFe))).toStdString();
    if (modelo == "55") {
        xmlNode* dest = w.CreateElement("dest");
        destinatarioEPEC(w, dest, d.dest);
        w.Anexar(dest, w.AddNode(tcStr, "HP31", "IE", 2, 14, 0, d.dest.IE));
        w.Anexar(dest, w.AddNode(tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e"));
        w.Anexar(dest, w.AddNode(tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS"));
        w.Anexar(dest, w.AddNode(tcDe2, "HP34", "vST", 1, 15, 1, d.vST,
                                 "Valor TOTAL Icms substituição Tributária"));
        // dest is attached once it is complete, and the return keeps the totals from being written
        // a second time by the other layout below.
        w.Anexar(det, dest);
        return;
    }
    // The NFC-e names its buyer only when there is one.
    if (!d.dest.UF.empty() && (!d.dest.CNPJCPF.empty() || !d.dest.idEstrangeiro.empty())) {
        xmlNode* dest = w.CreateElement("dest");
        destinatarioEPEC(w, dest, d.dest);
        w.Anexar(det, dest);
    }
    w.Anexar(det, w.AddNode(tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF, "Valor Total do DF-e"));
    w.Anexar(det, w.AddNode(tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS"));
}

// Serves both extension requests, "111500" and "111501", which differ only in their table entries.
// Each item carries its number as an attribute and its quantity as a child element.
void detPedidoProrrogacao(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    const TDetEvento& d = e.detEvento;
    w.Anexar(det, w.AddNode(tcStr, "HP20", "nProt", 15, 15, 1, d.nProt));
    for (const auto& item : d.itemPedido) {
        xmlNode* no = w.CreateElement("itemPedido");
        XmlCampos::SetAttribute(no, "numItem", std::to_string(item.numItem));
        w.Anexar(no, w.AddNode(tcDe2, "HP22", "qtdeItem", 1, 15, 1, item.qtdeItem));
        w.Anexar(det, no);
    }
    maximoOcorrencias(w, d.itemPedido.Count(), 990, "itemPedido");
}

void detCancPedidoProrrogacao(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    // 54 is the length of the Id that gerarEvento builds, so this field takes the whole Id of the
    // request, "ID" prefix included.
    w.Anexar(det, w.AddNode(tcStr, "HP20", "idPedidoCancelado", 54, 54, 1, e.detEvento.idPedidoCancelado));
    w.Anexar(det, w.AddNode(tcStr, "HP21", "nProt", 15, 15, 1, e.detEvento.nProt));
}

void detCancSubstituicao(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    const TDetEvento& d = e.detEvento;
    cabecalhoAutor(w, det, d);
    w.Anexar(det, w.AddNode(tcStr, "HP23", "nProt", 15, 15, 1, d.nProt));
    w.Anexar(det, w.AddNode(tcStr, "HP24", "xJust", 15, 255, 1, d.xJust));
    w.Anexar(det,
             w.AddNode(tcStr, "HP25", "chNFeRef", 44, 44, 1, SomenteLetrasENumeros(d.chNFeRef), "Chave do DFe"));
    // The check gets the same stripped key that was just written, so a key typed with spaces or
    // punctuation is judged by what the XML really holds.
    if (!ValidarChave(SomenteLetrasENumeros(d.chNFeRef)))
        w.wAlerta("HP31", "chNFeRef", "Chave de NF-e Refenciada inválida", "");
}

void detComprovanteEntrega(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    const TDetEvento& d = e.detEvento;
    cabecalhoAutor(w, det, d);
    // A time with its offset, such as 2024-05-10T14:30:00-03:00, has 25 characters, hence the
    // fixed length. An empty dhEntrega arrives here as empty text.
    w.Anexar(det, w.AddNode(tcStr, "HP23", "dhEntrega", 25, 25, 1, w.DataHoraUF(d.dhEntrega, d.cOrgaoAutor),
                            "Data de emissão"));
    w.Anexar(det, w.AddNode(tcStr, "HP24", "nDoc", 2, 20, 1, d.nDoc));
    w.Anexar(det, w.AddNode(tcStr, "HP25", "xNome", 2, 60, 1, d.xNome));
    w.Anexar(det, w.Decimal6("HP26", "latGPS", 10, d.latGPS));
    w.Anexar(det, w.Decimal6("HP27", "longGPS", 11, d.longGPS));
    w.Anexar(det, w.AddNode(tcStr, "HP28", "hashComprovante", 28, 28, 1, d.hashComprovante));
    w.Anexar(det, w.AddNode(tcStr, "HP29", "dhHashComprovante", 25, 25, 1,
                            w.DataHoraUF(d.dhHashComprovante, d.cOrgaoAutor), "Data de emissão"));
}

void detCancComprovanteEntrega(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    cabecalhoAutor(w, det, e.detEvento);
    w.Anexar(det, w.AddNode(tcStr, "HP23", "nProtEvento", 15, 15, 1, e.detEvento.nProtEvento));
}

// Writes its own head instead of calling cabecalhoAutor, because tpAutor comes from the event here
// and is not the fixed "1".
void detAtorInteressado(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    const TDetEvento& d = e.detEvento;
    w.Anexar(det, w.AddNode(tcInt, "HP20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor));
    w.Anexar(det, w.AddNode(tcStr, "HP21", "tpAutor", 1, 1, 1, tpAutorToStr(d.tpAutor)));
    w.Anexar(det, w.AddNode(tcStr, "HP22", "verAplic", 1, 20, 1, d.verAplic));
    for (const auto& a : d.autXML) {
        xmlNode* no = w.CreateElement("autXML");
        w.Anexar(no, w.AddNodeCNPJCPF("HP24", "HP25", a.CNPJCPF));
        w.Anexar(det, no);
    }
    // The loop above writes every entry it is given. A second autXML therefore stays in the XML
    // and is only reported.
    maximoOcorrencias(w, d.autXML.Count(), 1, "autXML");
    w.Anexar(det, w.AddNode(tcStr, "HP27", "tpAutorizacao", 1, 1, 0, tpAutorizacaoToStr(d.tpAutorizacao)));
    // The conditions of use go out only with a permission; any other tpAutorizacao leaves them
    // out. Their text has accents, so it relies on gerarEvento turning RetirarAcentos off before
    // this writer runs.
    if (d.tpAutorizacao == tazPermite)
        w.Anexar(det, w.AddNode(tcStr, "HP28", "xCondUso", 1, 255, 1, kCondicaoUsoAtorInteressado));
}

void detInsucessoEntrega(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    const TDetEvento& d = e.detEvento;
    // Both times below take their offset from d.UF and not from cOrgaoAutor as in the other
    // writers. The caller has to fill UF although it is never written as an element.
    const int uf = ::UFtoCUF(QString::fromStdString(d.UF));
    w.Anexar(det, w.AddNode(tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor));
    w.Anexar(det, w.AddNode(tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic));
    w.Anexar(det,
             w.AddNode(tcStr, "P30", "dhTentativaEntrega", 1, 50, 1, w.DataHoraUF(d.dhTentativaEntrega, uf)));
    w.Anexar(det, w.AddNode(tcInt, "P31", "nTentativa", 3, 3, 0, d.nTentativa));
    w.Anexar(det, w.AddNode(tcStr, "P32", "tpMotivo", 1, 1, 1, tpMotivoToStr(d.tpMotivo)));
    // The free text belongs to tmOutros only. With any other reason a filled xJustMotivo is
    // silently left out.
    if (d.tpMotivo == tmOutros)
        w.Anexar(det, w.AddNode(tcStr, "P33", "xJustMotivo", 25, 250, 0, d.xJustMotivo));
    w.Anexar(det, w.Decimal6("P34", "latGPS", 10, d.latGPS));
    w.Anexar(det, w.Decimal6("P35", "longGPS", 11, d.longGPS));
    w.Anexar(det, w.AddNode(tcStr, "P36", "hashTentativaEntrega", 20, 20, 1, d.hashTentativaEntrega));
    if (!d.dhHashTentativaEntrega.vazia())
        w.Anexar(det, w.AddNode(tcStr, "P37", "dhHashTentativaEntrega", 25, 25, 0,
                                w.DataHoraUF(d.dhHashTentativaEntrega, uf)));
}

void detCancInsucessoEntrega(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    w.Anexar(det, w.AddNode(tcInt, "P20", "cOrgaoAutor", 1, 2, 1, e.detEvento.cOrgaoAutor));
    w.Anexar(det, w.AddNode(tcStr, "P21", "verAplic", 1, 20, 1, e.detEvento.verAplic));
    w.Anexar(det, w.AddNode(tcStr, "HP23", "nProtEvento", 15, 15, 1, e.detEvento.nProtEvento));
}

// Each payment becomes one detPag with up to two optional groups, one for who processed it and one
// for who received it. Each group is opened by its own CNPJ or UF, so either can appear without
// the other.
void detConciliacaoFinanceira(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    const TDetEvento& d = e.detEvento;
    w.Anexar(det, w.AddNode(tcStr, "P20", "verAplic", 1, 20, 1, d.verAplic));
    for (const auto& p : d.detPag) {
        xmlNode* no = w.CreateElement("detPag");
        w.Anexar(no, w.AddNode(tcStr, "P22", "indPag", 1, 1, 0, IndicadorPagamentoToStr(p.indPag),
                               "Indicador da forma de pagamento"));
        w.Anexar(no,
                 w.AddNode(tcStr, "P23", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Forma de Pagamento"));
        w.Anexar(no, w.AddNode(tcStr, "P24", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento"));
        w.Anexar(no, w.AddNode(tcDe2, "P25", "vPag", 1, 15, 1, p.vPag, "Valor do Pagamento"));
        w.Anexar(no, w.AddNode(tcDat, "P26", "dPag", 10, 10, 1, p.dPag,
                               "Data de pagamento do Documento de Arrecadação"));
        // One of the two fields is enough to open the group, and then both are written, so a
        // half-filled pair shows up as an empty required field. With both empty, CNPJIF, tBand and
        // cAut are left out too, even when they are filled.
        if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
            w.Anexar(no, w.AddNode(tcStr, "P28", "CNPJPag", 14, 14, 1, p.CNPJPag,
                                   "CNPJ Transacional do Pagamento"));
            w.Anexar(no, w.AddNode(tcStr, "P29", "UFPag", 2, 2, 1, p.UFPag,
                                   "UF do CNPJ do estabelecimento onde o pagamento foi "
                                   "processado/transacionado/recebido"));
            w.Anexar(no,
                     w.AddNode(tcStr, "P30", "CNPJIF", 14, 14, 0, p.CNPJIF,
                               "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente."));
            // bcNenhum means that no card brand was given. It is turned into empty text here, so
            // that BandeiraCartaoToStr is asked only about real brands.
            w.Anexar(no, w.AddNode(tcStr, "P31", "tBand", 2, 2, 0,
                                   p.tBand == bcNenhum ? std::string() : BandeiraCartaoToStr(p.tBand),
                                   "Bandeira da Operadora de Cartão"));
            w.Anexar(no, w.AddNode(tcStr, "P32", "cAut", 1, 128, 0, p.cAut, "Número da Autorização"));
        }
        if (!p.CNPJReceb.empty() || !p.UFReceb.empty()) {
            w.Anexar(no, w.AddNode(tcStr, "P28", "CNPJReceb", 14, 14, 1, p.CNPJReceb,
                                   "CNPJ do beneficiário do pagamento"));
            w.Anexar(no, w.AddNode(tcStr, "P29", "UFReceb", 2, 2, 1, p.UFReceb,
                                   "UF do CNPJ do estabelecimento beneficiário do pagamento."));
        }
        w.Anexar(det, no);
    }
    maximoOcorrencias(w, d.detPag.Count(), 100, "detPag");
}

void detCancConciliacaoFinanceira(TEventoNFe& w, xmlNode* det, const TInfEvento& e)
{
    w.Anexar(det, w.AddNode(tcStr, "P22", "verAplic", 1, 20, 1, e.detEvento.verAplic));
    w.Anexar(det, w.AddNode(tcStr, "P23", "nProtEvento", 15, 15, 1, e.detEvento.nProtEvento));
}

// Stands in the table for types without fields of their own, because gerarEvento calls the writer
// without testing for null. Those events still get a detEvento, holding just descEvento.
void semDetalhe(TEventoNFe&, xmlNode*, const TInfEvento&) {}

// The event types the NF-e and NFC-e send.
const TipoEventoNFe kTiposEventoNFe[] = {
    {evCCe, "110110", "Carta de Correcao", schEnvCCe, detCCe},
    {evCancelamento, "110111", "Cancelamento", schcancNFe, detCancelamento},
    {evManifDestConfirmacao, "210200", "Confirmacao da Operacao", schManifDestConfirmacao, semDetalhe},
    {evManifDestCiencia, "210210", "Ciencia da Operacao", schManifDestCiencia, semDetalhe},
    {evManifDestDesconhecimento, "210220", "Desconhecimento da Operacao", schManifDestDesconhecimento,
     detDesconhecimento},
    {evManifDestOperNaoRealizada, "210240", "Operacao nao Realizada", schManifDestOperNaoRealizada,
     detOperNaoRealizada},
    {evEPECNFe, "110140", "EPEC", schEnvEPEC, detEPEC},
    {evPedProrrog1, "111500", "Pedido de Prorrogacao", schPedProrrog1, detPedidoProrrogacao},
    {evPedProrrog2, "111501", "Pedido de Prorrogacao", schPedProrrog2, detPedidoProrrogacao},
    {evCanPedProrrog1, "111502", "Cancelamento de Pedido de Prorrogacao", schCanPedProrrog1,
     detCancPedidoProrrogacao},
    {evCanPedProrrog2, "111503", "Cancelamento de Pedido de Prorrogacao", schCanPedProrrog2,
     detCancPedidoProrrogacao},
    {evCancelamentoPorSubstituicao, "110112", "Cancelamento por substituicao", schCancSubst,
     detCancSubstituicao},
    {evComprEntregaNFe, "110130", "Comprovante de Entrega da NF-e", schCompEntrega, detComprovanteEntrega},
    {evCancComprEntregaNFe, "110131", "Cancelamento Comprovante de Entrega da NF-e", schCancCompEntrega,
     detCancComprovanteEntrega},
    {evAtorInteressadoNFe, "110150", "Ator interessado na NF-e", schAtorInteressadoNFe, detAtorInteressado},
    {ev110192, "110192", "Insucesso na Entrega da NF-e", schInsucessoEntregaNFe, detInsucessoEntrega},
    {ev110193, "110193", "Cancelamento Insucesso na Entrega da NF-e", schCancInsucessoEntregaNFe,
     detCancInsucessoEntrega},
    {evConcFinanceira, "110750", "ECONF", schConcFinanceira, detConciliacaoFinanceira},
    {evCancConcFinanceira, "110751", "Cancelamento Conciliação Financeira", schCancConcFinanceira,
     detCancConciliacaoFinanceira},
};

// The events a note receives from others (passages, transport documents, SUFRAMA, the tax
// authority): never sent from here, described in the distribution's answers and printouts.
struct DescricaoEventoRecebido
{
    TpcnTpEvento tipo;
    const char* descricao;
};
// Descriptions repeat ("Evento Fisco" serves four types), so a type cannot be found back from its
// text. evEPEC here is a different type from evEPECNFe, which is in the table of sent events.
const DescricaoEventoRecebido kEventosRecebidos[] = {
    {evEncerramento, "Encerramento"},
    {evEPEC, "EPEC"},
    {evInclusaoCondutor, "Inclusao Condutor"},
    {evMultiModal, "Registro Multimodal"},
    {evRegistroPassagem, "Registro de Passagem"},
    {evRegistroPassagemBRId, "Registro de Passagem BRId"},
    {ev110180, "Comprovante de Entrega do CT-e"},
    {evRegistroPassagemNFe, "Registro de Passagem NF-e"},
    {evRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado"},
    {evRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID"},
    {evRegistroCTe, "CT-e Autorizado para NF-e"},
    {evCTeCancelado, "CT-e Cancelado"},
    {evMDFeAutorizado, "MDF-e Autorizado"},
    {evMDFeAutorizado2, "MDF-e Autorizado"},
    {evMDFeCancelado, "MDF-e Cancelado"},
    {evMDFeCancelado2, "MDF-e Cancelado"},
    {evVistoriaSuframa, "Vistoria SUFRAMA"},
    {evConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {evEventoFiscoPP1, "Evento Fisco"},
    {evEventoFiscoPP2, "Evento Fisco"},
    {evEventoFiscoCPP1, "Evento Fisco"},
    {evEventoFiscoCPP2, "Evento Fisco"},
    {evCTeAutorizado, "CT-e Autorizado"},
};

} // namespace

// Scans the table from the top, so the first entry wins if a type is listed twice. The pointer
// refers to a static table: it stays valid for the whole run and must not be freed.
const TipoEventoNFe* TipoDoEventoNFe(TpcnTpEvento tipo)
{
    for (const auto& t : kTiposEventoNFe)
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

// The table of sent events is asked first and the received ones only after it, so a type present
// in both would take its description from the first.
std::string DescricaoEventoNFe(TpcnTpEvento tipo)
{
    if (const TipoEventoNFe* t = TipoDoEventoNFe(tipo))
        return t->descricao;
    for (const auto& r : kEventosRecebidos)
        if (r.tipo == tipo)
            return r.descricao;
    return {};
}

TpcnTpEvento TipoEventoNFeDoCodigo(const std::string& codigo)
{
    bool ok = true;
    // ok is not handed on: for a code that is not recognised the caller gets whatever
    // StrToTpEventoNFe returns.
    return static_cast<TpcnTpEvento>(StrToTpEventoNFe(ok, codigo));
}

int TInfEvento::GetcOrgao() const
{
    // An explicit cOrgao wins. That is how an event is sent to the national environment (91)
    // although its key names a state.
    if (cOrgao != 0)
        return cOrgao;
    const std::string uf = chNFe.substr(0, 2);
    // A key starting with "35" gives 35. An empty key, a single character or letters give 0, and
    // testing for digits first keeps std::stoi from throwing.
    return uf.size() == 2 && std::all_of(uf.begin(), uf.end(), ::isdigit) ? std::stoi(uf) : 0;
}

std::string TInfEvento::GetDescEvento() const
{
    return DescricaoEventoNFe(tpEvento);
}

std::string TInfEvento::GetTipoEvento() const
{
    // The empty text shows up in gerarEvento, where the Id comes out six characters short and
    // raises its alert, and tpEvento is written from 0.
    return tpEvento == evNaoMapeado ? std::string() : TpEventoToStr(tpEvento).toStdString();
}

std::string TEventoNFe::DataHoraUF(const DataHora& d, int cUF) const
{
    // An empty date must stay empty text, so that the field counts as missing instead of showing a
    // made-up time.
    return d.vazia() ? std::string() : DataHoraComOffset(d, ufDoOrgaoEvento(cUF), opcoes_.TimeZoneConf);
}

// Formats with six fixed decimals before building the Decimal, so -23.5 becomes "-23.500000". The
// callers' maximums fit the widest coordinates: "-90.000000" has 10 characters and "-180.000000"
// has 11.
xmlNode* TEventoNFe::Decimal6(const char* id, const char* tag, int maximo, double valor)
{
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.6f", valor);
    return AddNode(tcDe6, id, tag, 1, maximo, 0, Decimal(texto));
}

// Builds one evento in the writer's document and returns it unattached; GerarXml hangs it on the
// batch. It also stores the computed Id in the item, overwriting the one there, so the caller can
// read it after the writing.
xmlNode* TEventoNFe::gerarEvento(TInfEventoCollectionItem& item)
{
    TInfEvento& e = item.InfEvento;
    // A key issued under an alphanumeric CNPJ keeps its letters, in the Id as in the key itself.
    const std::string chave = SomenteLetrasENumeros(e.chNFe);
    char seq[16];
    std::snprintf(seq, sizeof seq, "%.2d", e.nSeqEvento);
    // "ID", the six-digit code, the 44 characters of the key and the sequence in two digits make
    // 54: cancellation number 1 gives "ID110111", the key and "01". A shorter Id means that the
    // code or part of the key is missing.
    e.Id = "ID" + e.GetTipoEvento() + chave + seq;
    if (e.Id.size() < 54)
        wAlerta("HP07", "ID", "ID de Evento inválido", "");

    xmlNode* evento = xmlNewDocNode(documento(), nullptr, X("evento"), nullptr);
    // Each evento declares the namespace itself, although envEvento declares it too, so its text
    // is still complete when it is taken out of the batch.
    xmlSetNs(evento, xmlNewNs(evento, X(kNamespaceEventoNFe), nullptr));
    SetAttribute(evento, "versao", Versao);
    xmlNode* inf = CreateElement("infEvento");
    SetAttribute(inf, "Id", e.Id);
    Anexar(inf, AddNode(tcInt, "HP08", "cOrgao", 1, 2, 1, e.GetcOrgao()));
    Anexar(inf, AddNode(tcStr, "HP09", "tpAmb", 1, 1, 1, TpAmbToStr(e.tpAmb), "Identificação do Ambiente"));

    // The author: its CNPJ or CPF, else the issuer of the key. A note issued by a person (series
    // 910 to 969) is signed for with the CPF, except in the recipient's manifestations.
    std::string autor = SomenteLetrasENumeros(e.CNPJ);
    // In a 44-character key the state takes positions 0 and 1, the year and month 2 to 5 and the
    // issuer 6 to 19. The length test also keeps substr from throwing on a short key.
    if (autor.empty() && chave.size() == 44)
        autor = chave.substr(6, 14);
    // A mistyped key may hold letters where the series stands: no series then, and the key's own
    // alert below tells of it.
    const std::string textoSerie = chave.size() == 44 ? chave.substr(22, 3) : std::string();
    // The series follows the two characters of the model, at positions 22 to 24: "920" gives 920,
    // inside the CPF range tested below. The fallback 0 lies outside that range, so the author is
    // then left as it is.
    const int serie = !textoSerie.empty() && std::all_of(textoSerie.begin(), textoSerie.end(), ::isdigit)
                          ? std::stoi(textoSerie)
                          : 0;
    const bool manifestacao = e.tpEvento == evManifDestConfirmacao || e.tpEvento == evManifDestCiencia ||
                              e.tpEvento == evManifDestDesconhecimento ||
                              e.tpEvento == evManifDestOperNaoRealizada;
    if (autor.size() == 14 && serie >= 910 && serie <= 969 && !manifestacao)
        autor = autor.substr(3);
    // The length alone chooses the element, so this has to come after the cut above. An author
    // that is still empty ends up in the CPF branch.
    if (autor.size() == 14) {
        Anexar(inf, AddNode(tcStr, "HP10", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)"));
        if (!ValidarCNPJ(autor))
            wAlerta("HP10", "CNPJ", "Conteúdo inválido", "CNPJ(MF)");
    } else {
        Anexar(inf, AddNode(tcStr, "HP11", "CPF", 11, 11, 1, autor, "CPF"));
        if (!ValidarCPF(autor))
            wAlerta("HP11", "CPF", "Conteúdo inválido", "CPF");
    }
    Anexar(inf, AddNode(tcStr, "HP12", "chNFe", 44, 44, 1, chave, "Chave do DFe"));
    if (!ValidarChave(chave))
        wAlerta("HP12", "chNFe", "Chave de NF-e inválida", "Chave do DFe");
    Anexar(inf, AddNode(tcStr, "HP13", "dhEvento", 1, 50, 1, DataHoraUF(e.dhEvento, e.GetcOrgao())));
    Anexar(inf, AddNode(tcInt, "HP14", "tpEvento", 6, 6, 1, std::atoll(e.GetTipoEvento().c_str())));
    Anexar(inf, AddNode(tcInt, "HP15", "nSeqEvento", 1, 2, 1, e.nSeqEvento));
    Anexar(inf, AddNode(tcStr, "HP16", "verEvento", 1, 4, 1, Versao));

    // These two carry texts whose accents the schemas keep.
    if (e.tpEvento == evAtorInteressadoNFe || e.tpEvento == evCancConcFinanceira)
        opcoes_.RetirarAcentos = false;
    const TipoEventoNFe* tipo = TipoDoEventoNFe(e.tpEvento);
    // A type without an entry, such as one that is only received, gets no detEvento. Its head is
    // written all the same, and no alert is raised at this point.
    if (tipo) {
        xmlNode* det = CreateElement("detEvento");
        SetAttribute(det, "versao", Versao);
        const bool econf = e.tpEvento == evConcFinanceira || e.tpEvento == evCancConcFinanceira;
        Anexar(det,
               AddNode(tcStr, econf ? "P19" : "HP19", "descEvento", 4, 60, 1, std::string(tipo->descricao)));
        // Called without a null test, so every table entry needs a writer. descEvento is already
        // in det by now, which keeps it ahead of the type's own fields.
        tipo->detalhe(*this, det, e);
        Anexar(inf, det);
    }
    Anexar(evento, inf);
    // The signature follows infEvento as its sibling. While its URI is empty the event goes out
    // unsigned, which lets the same writer serve before and after signing.
    if (!item.signature.URI.empty())
        Anexar(evento, GerarElementoSignature(documento(), item.signature));
    return evento;
}

bool TEventoNFe::GerarXml()
{
    // Has to come first: the nodes below are created in documento(), and a second call must not
    // build on the document of the previous one.
    Reiniciar();
    xmlNode* raiz = xmlNewDocNode(documento(), nullptr, X("envEvento"), nullptr);
    xmlSetNs(raiz, xmlNewNs(raiz, X(kNamespaceEventoNFe), nullptr));
    xmlDocSetRootElement(documento(), raiz);
    SetAttribute(raiz, "versao", Versao);
    Anexar(raiz, AddNode(tcInt64, "#1", "idLote", 1, 15, 1, idLote, "Numero do Lote"));
    for (auto& item : Evento)
        Anexar(raiz, gerarEvento(item));
    maximoOcorrencias(*this, Evento.Count(), 20, "evento");
    std::string texto = SaveToString();
    // The erase runs over the whole serialised text, values included, so Xml always ends up as a
    // single line.
    texto.erase(std::remove_if(texto.begin(), texto.end(), [](char c) { return c == '\r' || c == '\n'; }),
                texto.end());
    Xml = texto;
    return true;
}

} // namespace nfe
