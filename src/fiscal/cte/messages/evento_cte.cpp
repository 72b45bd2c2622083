/*
 * Turns the first event of a list into the eventoCTe text, with fixed tables supplying the code,
 * group name and description of its type. GerarXml settles the layout version, builds the tree
 * from the root down and stores the text in Xml without line breaks. The common part of the event
 * is written first, then the detail, whose fields depend on the type. Validation runs alongside
 * the writing: a bad value raises an alert and is still written, so callers must look at the
 * alerts and not at the result.
 */
#include "fiscal/cte/messages/evento_cte.h"

#include "fiscal/cte/xml/cte_xml_writer.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/validacoes.h"

#include <QString>

#include <cstdio>
#include <utility>

namespace cte {

namespace {

// A type that can be sent needs three things kept in step: an entry here, a description in
// kDescricoesEvento and a case in gerarDetalhe. Without the description descEvento would be empty,
// and without the case the group would have no fields. The schErro entries get no detail when
// written, which is why one of them can have an empty group name.
const TipoEventoCTe kTiposEventoCTe[] = {
    {evCCe, "110110", "evCCeCTe", schevCCeCTe, false},
    {evCancelamento, "110111", "evCancCTe", schevCancCTe, false},
    {evEPEC, "110113", "evEPECCTe", schevEPECCTe, true},
    {evMultiModal, "110160", "evRegMultimodal", schevRegMultimodal, false},
    {evPrestDesacordo, "610110", "evPrestDesacordo", schevPrestDesacordo, false},
    {evGTV, "110170", "evGTV", schevGTV, false},
    {ev110180, "110180", "evCECTe", schevCECTe, false},
    {ev110181, "110181", "evCancCECTe", schevCancCECTe, false},
    {evCancPrestDesacordo, "610111", "evCancPrestDesacordo", schevCancPrestDesacordo, false},
    {evInsucessoEntregaCTe, "110190", "evIECTe", schevIECTe, false},
    {evCancInsucessoEntregaCTe, "110191", "evCancIECTe", schevCancIECTe, false},
    {evMDFeAutorizado2, "310610", "evCTeAutorizadoMDFe", schErro, true},
    {evMDFeCancelado2, "310611", "", schErro, true},
    {evRegistroPassagemMDFe, "510630", "evCTeRegPassagemAutoMDFe", schErro, true},
};

// The description of every event type a CT-e meets, the ones the authority records on it
// included (read back from the situation query and printed with the event). The texts are the
// system's own, spelling as it stands.
const std::pair<TpcnTpEvento, const char*> kDescricoesEvento[] = {
    {evCCe, "Carta de Correcao"},
    {evCancelamento, "Cancelamento"},
    {evManifDestConfirmacao, "Confirmacao da Operacao"},
    {evManifDestCiencia, "Ciencia da Operacao"},
    {evManifDestDesconhecimento, "Resultonhecimento da Operacao"},
    {evManifDestOperNaoRealizada, "Operacao nao Realizada"},
    {evEncerramento, "Encerramento"},
    {evEPEC, "EPEC"},
    {evInclusaoCondutor, "Inclusao Condutor"},
    {evMultiModal, "Registro Multimodal"},
    {evRegistroPassagem, "Registro de Passagem"},
    {evRegistroPassagemBRId, "Registro de Passagem BRId"},
    {evEPECNFe, "EPEC"},
    {evRegistroCTe, "CT-e Autorizado para NF-e"},
    {evRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado"},
    {evRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID"},
    {evCTeCancelado, "CT-e Cancelado"},
    {evMDFeCancelado, "MDF-e Cancelado"},
    {evVistoriaSuframa, "Vistoria SUFRAMA"},
    {evConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {evCTeAutorizado, "CT-e Autorizado"},
    {evMDFeAutorizado, "MDF-e Autorizado"},
    {evPrestDesacordo, "Prestacao do Servico em Desacordo"},
    {evGTV, "Informacoes da GTV"},
    {evMDFeAutorizado2, "MDF-e Autorizado"},
    {evMDFeCancelado2, "MDF-e Cancelado"},
    {evAutCteComplementar, "Autorizado CTe Complemetnar"},
    {evCancCteComplementar, "Cancelado CTe Complementar"},
    {evCTeSubstituicao, "CTe de Substituicao"},
    {evCTeAnulacao, "CTe de Anulacao"},
    {evLiberacaoEPEC, "Liberacao de EPEC"},
    {evLiberacaoPrazoCanc, "Liberacao Prazo Cancelamento"},
    {evAutorizadoRedespacho, "Autorizado Redespacho"},
    {evAutorizadoRedespIntermed, "Autorizado Redespacho Intermediario"},
    {evAutorizadoSubcontratacao, "Autorizado Subcontratacao"},
    {evAutorizadoServMultimodal, "Autorizado Servico Vinculado Multimodal"},
    {ev110180, "Comprovante de Entrega do CT-e"},
    {ev110181, "Cancelamento do Comprovante de Entrega do CT-e"},
    {evCancPrestDesacordo, "Cancelamento Prestacao do Servico em Desacordo"},
    {evInsucessoEntregaCTe, "Insucesso na Entrega do CT-e"},
    {evCancInsucessoEntregaCTe, "Cancelamento do Insucesso de Entrega do CT-e"},
};

} // namespace

// Null means the type is not in the table, which is normal for many types that have only a
// description. Callers must test the result before using it.
const TipoEventoCTe* TipoDoEvento(TpcnTpEvento tipo)
{
    for (const auto& t : kTiposEventoCTe)
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

// Compares the text exactly, so a code with blanks around it is not found and gives null.
const TipoEventoCTe* TipoDoEvento(const std::string& codigo)
{
    for (const auto& t : kTiposEventoCTe)
        if (codigo == t.codigo)
            return &t;
    return nullptr;
}

const std::string& CondicaoDeUsoCCe()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The pieces join into a single line, and the blanks at their ends are the spaces
    // between words: keep them when rewrapping.
    static const std::string texto =
        "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a "
        "utilizacao de carta de correcao, para regularizacao de erro ocorrido na emissao de documentos "
        "fiscais "
        "relativos a prestacao de servico de transporte, desde que o erro nao esteja relacionado com: I - as "
        "variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de "
        "preco, "
        "quantidade, valor da prestacao;II - a correcao de dados cadastrais que implique mudanca do "
        "emitente, "
        "tomador, remetente ou do destinatario;III - a data de emissao ou de saida.";
    return texto;
}

void TDetEvento::SetxCondUso(const std::string&)
{
    // The argument is ignored on purpose of the fixed text. The writer does not depend on this
    // call, since gerarDetalhe takes the text from CondicaoDeUsoCCe itself.
    xCondUso_ = CondicaoDeUsoCCe();
}

int TInfEvento::cOrgao() const
{
    // Zero stands for "not informed", so it cannot be used as an authority's code here.
    if (cOrgaoInformado != 0)
        return cOrgaoInformado;
    bool ok = false;
    // The first two characters of the key are the state: a key starting with 35 gives 35. An empty
    // key is harmless to substr at position 0, and like a prefix that is not a number it ends in
    // 0.
    const int uf = QString::fromStdString(chCTe.substr(0, 2)).toInt(&ok);
    return ok ? uf : 0;
}

// The six-digit code of any event type, also of the ones only the authority records on a CT-e
// (a complementary CT-e authorised, an EPEC released, ...), as the status query lists them.
std::string TInfEvento::TipoEvento() const
{
    return TpEventoToStr(tpEvento).toStdString();
}

// Searches the descriptions and not kTiposEventoCTe, because they also cover types that table
// lacks. A type without a description gives an empty text.
std::string TInfEvento::DescEvento() const
{
    for (const auto& [tipo, descricao] : kDescricoesEvento)
        if (tipo == tpEvento)
            return descricao;
    return {};
}

// Bases are constructed before members, so Opcoes does not exist yet when it is handed to
// XmlCampos. The base constructor may bind a reference to it but must not read it.
TEventoCTe::TEventoCTe() : XmlCampos(Opcoes) {}

// Takes the failed condition, not the passed one: callers negate the validator's answer. It only
// raises the alert and does not stop the writing.
void TEventoCTe::invalido(bool sim, const char* id, const char* tag, const char* descricao)
{
    if (sim)
        wAlerta(id, tag, "Conteúdo inválido", descricao);
}

// The maximum itself is allowed: with 990, the 990th item passes and the 991st raises the alert.
// Nothing is cut off, as callers have already written all the items.
void TEventoCTe::limite(std::size_t quantos, std::size_t maximo, const char* tag)
{
    if (quantos > maximo)
        wAlerta("#1", tag,
                "Número de ocorrências maior que o máximo permitido - Máximo " + std::to_string(maximo), "");
}

// The caller chooses the state: dhEvento goes with cOrgao(), the dates of the detail with the uf
// worked out in gerarDetalhe.
std::string TEventoCTe::comFuso(const dfe::DataHora& d, int cUF) const
{
    return dfe::DataHoraComOffset(d, cUF, Opcoes.TimeZoneConf);
}

bool TEventoCTe::GerarXml()
{
    // A version text the table does not know is its first layout, as every code of the tables.
    bool ok = false;
    // Must be set before any node is built: it decides the width of the sequence in the Id, the
    // name of the taker's group and whether EPEC carries tpCTe and dhEmi. The versao attributes
    // still get the text of Versao as given.
    versao_ = StrToVersaoCTe(ok, Versao);
    Reiniciar();
    xmlNode* raiz = CreateElement("eventoCTe");
    // The null prefix makes this the default namespace, so names are written without a prefix.
    // xmlNewNs only declares it on the root; xmlSetNs puts the root itself in it.
    xmlSetNs(raiz, xmlNewNs(raiz, dfe::X(NamespaceCTe), nullptr));
    SetAttribute(raiz, "versao", Versao);
    xmlDocSetRootElement(documento(), raiz);
    // An empty list still gives a document, with just the root and its version. Further events in
    // the list are not written.
    if (Evento.Count() > 0) {
        TInfEventoCollectionItem& item = Evento[0];
        Anexar(raiz, gerarInfEvento(item.InfEvento));
        // An empty URI means that no signature has been filled in. When there is one it follows
        // infEvento under the root.
        if (!item.signature.URI.empty())
            Anexar(raiz, dfe::GerarElementoSignature(documento(), item.signature));
    }
    // Drops every CR and LF of the saved text and puts nothing in their place. Working byte by
    // byte cannot damage a UTF-8 character, because these two values never occur inside a longer
    // sequence.
    std::string t = SaveToString();
    std::string sem;
    sem.reserve(t.size());
    for (char c : t)
        if (c != '\r' && c != '\n')
            sem += c;
    Xml = sem;
    return true;
}

// Takes the event by non-const reference because it stores the generated Id in it, replacing
// whatever was there.
xmlNode* TEventoCTe::gerarInfEvento(TInfEvento& e)
{
    const std::string codigo = e.TipoEvento();
    char seq[8];
    // The width is a minimum filled with zeros: sequence 1 gives "001" in layout 4.00 and "01" in
    // the others. A cancellation in 4.00 thus gets "ID", "110111", the 44 characters of the key
    // and "001", 55 in all.
    std::snprintf(seq, sizeof seq, versao_ == ve400 ? "%03d" : "%02d", e.nSeqEvento);
    // A key issued under an alphanumeric CNPJ keeps its letters, in the Id as in the key itself.
    e.Id = "ID" + codigo + dfe::SomenteLetrasENumeros(e.chCTe) + seq;
    // The shorter form sets the minimum: 2 + 6 + 44 + 2 = 54. An event without a key has only 11
    // characters in 4.00 and raises the alert.
    if (e.Id.size() < 54)
        wAlerta("HP07", "ID", "ID de Evento inválido", "");
    xmlNode* inf = CreateElement("infEvento");
    SetAttribute(inf, "Id", e.Id);
    Anexar(inf, AddNode(tcInt, "HP08", "cOrgao", 1, 2, 1, e.cOrgao()));
    Anexar(inf, AddNode(tcStr, "HP09", "tpAmb", 1, 1, 1, TpAmbToStr(e.tpAmb), "Identificação do Ambiente"));
    // Punctuation goes but letters stay, since a CNPJ may contain them. When none is given, the
    // document number is taken from the key.
    std::string doc = dfe::SomenteLetrasENumeros(e.CNPJ);
    if (doc.empty())
        doc = dfe::SomenteLetrasENumeros(
            ExtrairCNPJCPFChaveAcesso(QString::fromStdString(e.chCTe)).toStdString());
    // Length alone decides the tag. Anything that is not 14 characters long, an empty text
    // included, is written as CPF and checked as one.
    if (doc.size() == 14) {
        Anexar(inf, AddNode(tcStr, "HP10", "CNPJ", 14, 14, 1, doc, "CNPJ(MF)"));
        invalido(!dfe::ValidarCNPJ(doc), "HP10", "CNPJ", "CNPJ(MF)");
    } else {
        Anexar(inf, AddNode(tcStr, "HP11", "CPF", 11, 11, 1, doc, "CPF"));
        invalido(!dfe::ValidarCPF(doc), "HP11", "CPF", "CPF");
    }
    // The key is written here as given, while the Id above uses it with only letters and digits.
    Anexar(inf, AddNode(tcStr, "HP12", "chCTe", 44, 44, 1, e.chCTe, "Chave do DFe"));
    if (!ValidarChave(QString::fromStdString(e.chCTe)))
        wAlerta("HP12", "chCTe", "Chave de CT-e inválida", "");
    Anexar(inf, AddNode(tcStr, "HP13", "dhEvento", 1, 50, 1, comFuso(e.dhEvento, e.cOrgao())));
    // std::stoll throws on an empty text, so a type without a code is written as 0.
    Anexar(inf, AddNode(tcInt, "HP14", "tpEvento", 6, 6, 1, std::stoll(codigo.empty() ? "0" : codigo)));
    Anexar(inf, AddNode(tcInt, "HP15", "nSeqEvento", 1, 2, 1, e.nSeqEvento));
    // The element is written for every event and stays empty when the type has no detail. Its
    // version comes from Versao of the whole message; versaoEvento of the event is not used.
    xmlNode* det = CreateElement("detEvento");
    SetAttribute(det, "versaoEvento", Versao);
    // Only the events a carrier sends (those with a schema of their own) have a detail here; the
    // ones the authority records on a CT-e have theirs in its replies alone.
    if (const TipoEventoCTe* tipo = TipoDoEvento(e.tpEvento); tipo && tipo->schema != schErro)
        Anexar(det, gerarDetalhe(e, *tipo));
    Anexar(inf, det);
    return inf;
}

// Returns null when there is no registration. Callers hand the result straight to Anexar, null
// included.
xmlNode* TEventoCTe::gerarIE(const char* id, const std::string& ie, const std::string& uf)
{
    if (ie.empty())
        return nullptr;
    // "ISENTO" must match in capitals, though blanks around it are tolerated. Any other value
    // keeps its digits only: "12.345-6" is written as "123456".
    const bool isento = dfe::Trim(ie) == "ISENTO";
    xmlNode* n = AddNode(tcStr, id, "IE", 0, 14, 0, isento ? dfe::Trim(ie) : dfe::SomenteNumeros(ie),
                         "Inscrição Estadual");
    // Checks the text as it was given, not the reduced one that was written, against the rules of
    // the state passed in.
    invalido(!ValidarIE(QString::fromStdString(ie), QString::fromStdString(uf)), id, "IE",
             "Inscrição Estadual");
    return n;
}

// Uses the UF of the detail twice: as the taker's state and as the state whose rules the IE is
// checked against.
xmlNode* TEventoCTe::gerarTomador(const TDetEvento& d)
{
    xmlNode* t = CreateElement(versao_ == ve200 ? "toma04" : "toma4");
    Anexar(t, AddNode(tcStr, "EP09", "toma", 1, 1, 1, TpTomadorToStr(d.toma), "Tomador do Serviço"));
    Anexar(t, AddNode(tcStr, "EP10", "UF", 2, 2, 1, d.UF, "Sigla da UF"));
    invalido(!ValidarUF(QString::fromStdString(d.UF)), "EP10", "UF", "Sigla da UF");
    Anexar(t, AddNodeCNPJCPF("EP11", "EP12", d.CNPJCPF, true, true));
    Anexar(t, gerarIE("EP13", d.IE, d.UF));
    return t;
}

// Builds one infGTV; gerarDetalhe calls it for each item in the list.
xmlNode* TEventoCTe::gerarGTV(const TInfGTVCollectionItem& g)
{
    xmlNode* n = CreateElement("infGTV");
    Anexar(n, AddNode(tcStr, "EP04", "nDoc", 20, 20, 1, g.nDoc));
    Anexar(n, AddNode(tcStr, "EP05", "id", 20, 20, 1, g.id));
    Anexar(n, AddNode(tcStr, "EP06", "serie", 3, 3, 0, g.serie));
    Anexar(n, AddNode(tcStr, "EP07", "subserie", 3, 3, 0, g.subserie));
    Anexar(n, AddNode(tcDat, "EP08", "dEmi", 10, 10, 1, g.dEmi));
    Anexar(n, AddNode(tcInt, "EP09", "nDV", 1, 1, 1, g.nDV));
    Anexar(n, AddNode(tcDe4, "EP10", "qCarga", 1, 15, 1, g.qCarga));
    for (const auto& esp : g.infEspecie) {
        xmlNode* e = CreateElement("infEspecie");
        Anexar(e, AddNode(tcStr, "EP12", "tpEspecie", 1, 1, 1, TpEspecieToStr(esp.tpEspecie)));
        Anexar(e, AddNode(tcDe2, "EP13", "vEspecie", 1, 15, 0, esp.vEspecie));
        Anexar(n, e);
    }
    // The sender and the recipient share one layout and differ in tag and field ids, which are
    // therefore parameters. It appends to n directly, so the order of the two calls below is the
    // order in the document.
    auto parte = [&](const char* tag, const TInfRemDest& p, const char* idCNPJ, const char* idCPF,
                     const char* idIE, const char* idUF, const char* idNome) {
        xmlNode* r = CreateElement(tag);
        Anexar(r, AddNodeCNPJCPF(idCNPJ, idCPF, p.CNPJCPF, true, true));
        Anexar(r, gerarIE(idIE, p.IE, p.UF));
        Anexar(r, AddNode(tcStr, idUF, "UF", 2, 2, 1, p.UF));
        Anexar(r, AddNode(tcStr, idNome, "xNome", 2, 60, 1, p.xNome));
        Anexar(n, r);
    };
    parte("rem", g.rem, "EP15", "EP16", "EP17", "EP18", "EP19");
    parte("dest", g.dest, "EP21", "EP22", "EP23", "EP24", "EP25");
    Anexar(n, AddNode(tcStr, "EP26", "placa", 7, 7, 0, g.placa));
    Anexar(n, AddNode(tcStr, "EP27", "UF", 2, 2, 0, g.UF));
    Anexar(n, AddNode(tcStr, "EP28", "RNTRC", 6, 8, 0, g.RNTRC));
    return n;
}

// Shared by the delivery receipt and the failed delivery. The items go straight under pai, without
// a group around them, so the place of the call in gerarDetalhe fixes their position.
void TEventoCTe::gerarEntregas(xmlNode* pai, const TDetEvento& d)
{
    for (const auto& en : d.infEntrega) {
        xmlNode* e = CreateElement("infEntrega");
        Anexar(e, AddNode(tcStr, "EP12", "chNFe", 44, 44, 1, en.chNFe));
        Anexar(pai, e);
    }
    limite(d.infEntrega.Count(), 2000, "infEntrega");
}

// Expects an entry whose type has a case below and whose group name is not empty; the schErro test
// in gerarInfEvento sees to that.
xmlNode* TEventoCTe::gerarDetalhe(const TInfEvento& e, const TipoEventoCTe& tipo)
{
    const TDetEvento& d = e.detEvento;
    xmlNode* g = CreateElement(tipo.grupo);
    const std::string desc = e.DescEvento();
    // State for the dates of the detail. "SP" in d.UF gives 35; without a UF it is the event's
    // authority, which may itself come from the key. For EPEC, d.UF is also the taker's state.
    const int uf = d.UF.empty() ? e.cOrgao() : UFtoCUF(QString::fromStdString(d.UF));
    // The calls follow the order of the elements in the document, not that of their ids: the
    // delivery receipt writes EP05 before EP04. Do not sort them by id.
    switch (tipo.tipo) {
    case evCCe:
        Anexar(g, AddNode(tcStr, "HP19", "descEvento", 4, 60, 1, desc));
        for (const auto& c : d.infCorrecao) {
            xmlNode* i = CreateElement("infCorrecao");
            Anexar(i, AddNode(tcStr, "EP04", "grupoAlterado", 1, 20, 1, c.grupoAlterado));
            Anexar(i, AddNode(tcStr, "EP05", "campoAlterado", 1, 20, 1, c.campoAlterado));
            Anexar(i, AddNode(tcStr, "EP06", "valorAlterado", 1, 500, 1, c.valorAlterado));
            Anexar(i, AddNode(tcInt, "EP07", "nroItemAlterado", 2, 2, 0, c.nroItemAlterado));
            Anexar(g, i);
        }
        limite(d.infCorrecao.Count(), 990, "infCorrecao");
        // Written from the fixed text, so a letter carries it even if SetxCondUso was never
        // called.
        Anexar(g, AddNode(tcStr, "HP20a", "xCondUso", 1, 5000, 1, CondicaoDeUsoCCe()));
        break;
    case evCancelamento:
        Anexar(g, AddNode(tcStr, "EP02", "descEvento", 4, 60, 1, desc));
        Anexar(g, AddNode(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        Anexar(g, AddNode(tcStr, "EP04", "xJust", 15, 255, 1, d.xJust));
        break;
    case evEPEC:
        Anexar(g, AddNode(tcStr, "EP02", "descEvento", 4, 60, 1, desc));
        Anexar(g, AddNode(tcStr, "EP04", "xJust", 15, 255, 1, d.xJust));
        Anexar(g, AddNode(tcDe2, "EP05", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS"));
        Anexar(g, AddNode(tcDe2, "EP05", "vICMSST", 1, 15, 1, d.vICMSST, "Valor do ICMS"));
        Anexar(g,
               AddNode(tcDe2, "EP06", "vTPrest", 1, 15, 1, d.vTPrest, "Valor total da prestação do serviço"));
        Anexar(g, AddNode(tcDe2, "EP07", "vCarga", 1, 15, 1, d.vCarga, "Valor total da mercadoria"));
        Anexar(g, gerarTomador(d));
        Anexar(g, AddNode(tcStr, "EP14", "modal", 2, 2, 1, TpModalToStr(d.modal), "Tipo de Modal"));
        Anexar(g, AddNode(tcStr, "EP15", "UFIni", 2, 2, 1, d.UFIni, "Sigla da UF"));
        invalido(!ValidarUF(QString::fromStdString(d.UFIni)), "EP15", "UFIni", "Sigla da UF");
        Anexar(g, AddNode(tcStr, "EP16", "UFFim", 2, 2, 1, d.UFFim, "Sigla da UF"));
        invalido(!ValidarUF(QString::fromStdString(d.UFFim)), "EP16", "UFFim", "Sigla da UF");
        // Layout 2.00 ends at UFFim. The later ones add these two fields, with tpCTe fixed at 0
        // whatever the CT-e is.
        if (versao_ != ve200) {
            Anexar(g, AddNode(tcStr, "EP17", "tpCTe", 1, 1, 1, "0", "Tipo do Conhecimento"));
            Anexar(g, AddNode(tcStr, "EP18", "dhEmi", 25, 25, 1, comFuso(d.dhEmi, uf), "Data de emissão"));
        }
        break;
    case evMultiModal:
        Anexar(g, AddNode(tcStr, "HP19", "descEvento", 4, 60, 1, desc));
        Anexar(g, AddNode(tcStr, "EP03", "xRegistro", 15, 1000, 1, d.xRegistro));
        Anexar(g, AddNode(tcStr, "EP04", "nDoc", 1, 43, 0, d.nDoc));
        break;
    case evPrestDesacordo:
        Anexar(g, AddNode(tcStr, "EP02", "descEvento", 4, 60, 1, desc));
        // A constant, as the model has no field for it: sending this event is itself the statement
        // of disagreement.
        Anexar(g, AddNode(tcStr, "EP03", "indDesacordoOper", 1, 1, 1, "1"));
        Anexar(g, AddNode(tcStr, "EP04", "xObs", 15, 255, 1, d.xOBS));
        break;
    case evCancPrestDesacordo:
        Anexar(g, AddNode(tcStr, "EP02", "descEvento", 4, 60, 1, desc));
        // Here nProt of the model goes out as nProtEvPrestDes, and no second protocol is written.
        // The two delivery cancellations below differ: they write nProt and a separate protocol as
        // well.
        Anexar(g, AddNode(tcStr, "EP03", "nProtEvPrestDes", 1, 15, 1, d.nProt));
        break;
    case evGTV:
        Anexar(g, AddNode(tcStr, "EP02", "descEvento", 4, 60, 1, desc));
        for (const auto& gtv : d.infGTV)
            Anexar(g, gerarGTV(gtv));
        limite(d.infGTV.Count(), 990, "infGTV");
        break;
    case ev110180:
        Anexar(g, AddNode(tcStr, "EP02", "descEvento", 4, 60, 1, desc));
        Anexar(g, AddNode(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        Anexar(g,
               AddNode(tcStr, "EP05", "dhEntrega", 25, 25, 1, comFuso(d.dhEntrega, uf), "Data de emissão"));
        Anexar(g, AddNode(tcStr, "EP04", "nDoc", 2, 20, 1, d.nDoc));
        Anexar(g, AddNode(tcStr, "EP06", "xNome", 2, 60, 1, d.xNome));
        Anexar(g, AddNode(tcDe6, "EP07", "latitude", 1, 10, 0, d.latitude));
        Anexar(g, AddNode(tcDe6, "EP08", "longitude", 1, 11, 0, d.longitude));
        Anexar(g, AddNode(tcStr, "EP09", "hashEntrega", 28, 28, 1, d.hashEntrega));
        Anexar(g, AddNode(tcStr, "EP10", "dhHashEntrega", 25, 25, 1, comFuso(d.dhHashEntrega, uf)));
        gerarEntregas(g, d);
        break;
    case ev110181:
        Anexar(g, AddNode(tcStr, "IP02", "descEvento", 4, 60, 1, desc));
        Anexar(g, AddNode(tcStr, "IP03", "nProt", 15, 15, 1, d.nProt));
        // Comes from its own field, since nProt is already taken by the line above. The same holds
        // for nProtIE in the cancellation of a failed delivery.
        Anexar(g, AddNode(tcStr, "IP04", "nProtCE", 15, 15, 1, d.nProtCE));
        break;
    case evInsucessoEntregaCTe:
        Anexar(g, AddNode(tcStr, "EP02", "descEvento", 4, 60, 1, desc));
        Anexar(g, AddNode(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        Anexar(g, AddNode(tcStr, "EP05", "dhTentativaEntrega", 25, 25, 1, comFuso(d.dhTentativaEntrega, uf)));
        Anexar(g, AddNode(tcInt, "EP04", "nTentativa", 3, 3, 0, d.nTentativa));
        Anexar(g, AddNode(tcStr, "EP06", "tpMotivo", 1, 1, 1, TpMotivoToStr(d.tpMotivo)));
        // The free text goes out with the reason tmOutro only. With any other reason, a text left
        // in the model is not written.
        if (d.tpMotivo == tmOutro)
            Anexar(g, AddNode(tcStr, "EP07", "xJustMotivo", 25, 250, 0, d.xJustMotivo));
        Anexar(g, AddNode(tcDe6, "EP08", "latitude", 1, 10, 0, d.latitude));
        Anexar(g, AddNode(tcDe6, "EP09", "longitude", 1, 11, 0, d.longitude));
        Anexar(g, AddNode(tcStr, "EP10", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega));
        Anexar(g, AddNode(tcStr, "EP11", "dhHashTentativaEntrega", 25, 25, 0,
                          comFuso(d.dhHashTentativaEntrega, uf)));
        gerarEntregas(g, d);
        break;
    case evCancInsucessoEntregaCTe:
        Anexar(g, AddNode(tcStr, "IP02", "descEvento", 4, 60, 1, desc));
        Anexar(g, AddNode(tcStr, "IP03", "nProt", 15, 15, 1, d.nProt));
        Anexar(g, AddNode(tcStr, "IP04", "nProtIE", 15, 15, 1, d.nProtIE));
        break;
    // The types in the table that have a schema all have a case above. A new one without a case
    // would end here and give a group with no fields and no alert.
    default:
        break;
    }
    return g;
}

} // namespace cte
