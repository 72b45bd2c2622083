/*
 * Writes the manifest's event message and reads back events and their answers. TiposEventoMDFe
 * ties each event type to its code, schema and detail group, and that one group both writes and
 * reads the detail, so the two directions stay in step. GerarXml builds the envelope and calls
 * gerarInfEvento, which finds the group through the table; LerInfEvento takes the same path
 * backwards. TRetEventoMDFe::LerXml chooses by the root's name what there is to read. Doubtful
 * data is reported through Alerta while writing goes on, whereas a reading that fails ends in Erro
 * and a false result.
 */
#include "fiscal/mdfe/messages/evento_mdfe.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/mdfe/xml/grupos_mdfe.h"

namespace mdfe {

namespace {

using W = TMDFeCampos;

// The kind of the event being written, for its description.
thread_local const TInfEvento* eventoEmEscrita = nullptr;

// Starts a detail group with descEvento registered ahead of the fields its caller adds. The
// writing function receives only the TDetEvento, which does not know its event type, so the
// description comes from eventoEmEscrita; with none set, an empty text is passed.
GrupoMDFe<TDetEvento> detalhe(const char* tag)
{
    GrupoMDFe<TDetEvento> d(tag);
    d.Proprio(
        [](W& w, xmlNode* pai, const TDetEvento&) {
            W::Anexar(pai, w.Campo(tcStr, "EP02", "descEvento", 4, 60, 1,
                                   eventoEmEscrita ? eventoEmEscrita->GetDescEvento() : QString()));
        },
        [](xmlNode* g, TDetEvento& r) { r.descEvento = leitura::Texto(g, "descEvento"); });
    return d;
}

// Shared by the detail groups that name the manifest's protocol, which must have exactly 15
// characters; the driver group is the one that goes without it.
const CampoDescrito kNProt{"EP03", "nProt", tcStr, 15, 15, 1, ""};

const GrupoMDFe<TDetEvento>& grupoCancelamento()
{
    // Built at the first call and kept for the rest of the run, so the address stored in the event
    // table stays valid. The other group functions here follow the same pattern.
    static const auto g = [] {
        auto d = detalhe("evCancMDFe");
        d.Campo(&TDetEvento::nProt, kNProt)
            .Campo(&TDetEvento::xJust, {"EP04", "xJust", tcStr, 15, 255, 1, ""});
        return d;
    }();
    return g;
}

const GrupoMDFe<TDetEvento>& grupoEncerramento()
{
    static const auto g = [] {
        auto d = detalhe("evEncMDFe");
        d.Campo(&TDetEvento::nProt, kNProt)
            .Campo(&TDetEvento::dtEnc, {"EP04", "dtEnc", tcDat, 10, 10, 1, ""})
            .Campo(&TDetEvento::cUF, {"EP05", "cUF", tcInt, 2, 2, 1, ""})
            .Campo(&TDetEvento::cMun, {"EP06", "cMun", tcInt, 7, 7, 1, ""})
            .Proprio(
                [](W& w, xmlNode* pai, const TDetEvento& r) {
                    // The mark exists only as "1": any other value of the field writes no tag at
                    // all, and on reading, a missing tag leaves the field as it was.
                    if (r.indEncPorTerceiro == tiSim)
                        W::Anexar(pai,
                                  w.Campo(tcStr, "EP07", "indEncPorTerceiro", 1, 1, 1, QStringLiteral("1")));
                },
                [](xmlNode* g, TDetEvento& r) {
                    if (leitura::Texto(g, "indEncPorTerceiro") == QStringLiteral("1"))
                        r.indEncPorTerceiro = tiSim;
                });
        return d;
    }();
    return g;
}

const GrupoMDFe<TDetEvento>& grupoIncCondutor()
{
    static const auto g = [] {
        // Static, so the inner group lives as long as the outer one that refers to it. Its name
        // and CPF are plain fields of TDetEvento, which is why one event carries one driver.
        static GrupoMDFe<TDetEvento> condutor("condutor");
        condutor.Campo(&TDetEvento::xNome, {"EP04", "xNome", tcStr, 1, 60, 1, ""})
            .Campo(&TDetEvento::CPF, {"EP05", "CPF", tcStr, 11, 11, 1, ""});
        auto d = detalhe("evIncCondutorMDFe");
        d.Subgrupo(condutor);
        return d;
    }();
    return g;
}

const GrupoMDFe<TInfDocCollectionItem>& grupoInfDocEvento()
{
    static const auto g = [] {
        GrupoMDFe<TInfDocCollectionItem> d("infDoc");
        d.Campo(&TInfDocCollectionItem::cMunDescarga, {"HP07", "cMunDescarga", tcInt, 7, 7, 1, ""})
            .Campo(&TInfDocCollectionItem::xMunDescarga, {"HP08", "xMunDescarga", tcStr, 2, 60, 1, ""})
            .Campo(&TInfDocCollectionItem::chNFe, {"HP09", "chNFe", tcStr, 44, 44, 1, ""});
        return d;
    }();
    return g;
}

const GrupoMDFe<TDetEvento>& grupoInclusaoDFe()
{
    static const auto g = [] {
        auto d = detalhe("evIncDFeMDFe");
        // One loading municipality for the whole event, then up to 990 infDoc entries, each with
        // its own unloading municipality and document key.
        d.Campo(&TDetEvento::nProt, kNProt)
            .Campo(&TDetEvento::cMunCarrega, {"HP04", "cMunCarrega", tcInt, 7, 7, 1, ""})
            .Campo(&TDetEvento::xMunCarrega, {"HP05", "xMunCarrega", tcStr, 2, 60, 1, ""})
            .Lista(&TDetEvento::infDoc, grupoInfDocEvento(), 990, "#1");
        return d;
    }();
    return g;
}

const GrupoMDFe<TInfViagens>& grupoViagens()
{
    static const auto g = [] {
        GrupoMDFe<TInfViagens> d("infViagens");
        d.Campo(&TInfViagens::qtdViagens, {"EP04", "qtdViagens", tcInt, 5, 5, 1, ""})
            .Campo(&TInfViagens::nroViagem, {"EP04", "nroViagem", tcInt, 5, 5, 1, ""});
        return d;
    }();
    return g;
}

const GrupoMDFe<TDetEvento>& grupoPagamento()
{
    static const auto g = [] {
        auto d = detalhe("evPagtoOperMDFe");
        // The protocol, the trip counters and the payments are added in the order the message
        // carries them, so a new field has to be placed where its tag belongs.
        d.Campo(&TDetEvento::nProt, kNProt)
            .Subgrupo(&TDetEvento::infViagens, grupoViagens())
            .Lista(&TDetEvento::infPag, GrupoInfPagEvento(), 990, "#1");
        return d;
    }();
    return g;
}

const GrupoMDFe<TDetEvento>& grupoConfirmacao()
{
    static const auto g = [] {
        auto d = detalhe("evConfirmaServMDFe");
        d.Campo(&TDetEvento::nProt, kNProt);
        return d;
    }();
    return g;
}

const GrupoMDFe<TDetEvento>& grupoAlteracaoPagamento()
{
    static const auto g = [] {
        auto d = detalhe("evAlteracaoPagtoServMDFe");
        // Uses the same payment group as the payment event, so a change to GrupoInfPagEvento
        // reaches both messages.
        d.Campo(&TDetEvento::nProt, kNProt).Lista(&TDetEvento::infPag, GrupoInfPagEvento(), 990, "#1");
        return d;
    }();
    return g;
}

// Turns a position in the enumeration into its value. The numbers in the table, like the cases in
// GetDescEvento, depend on the order in which TpcnTpEvento is declared: an enumerator inserted in
// the middle would shift them without any error from the compiler.
TpcnTpEvento naPosicao(int posicao)
{
    return static_cast<TpcnTpEvento>(posicao);
}

// A missing root gives an empty name, which matches none of the roots TRetEventoMDFe::LerXml
// knows.
QString textoDaRaiz(xmlNode* no)
{
    return no ? QString::fromUtf8(reinterpret_cast<const char*>(no->name)) : QString();
}

TpcnTpEvento tipoLido(xmlNode* pai)
{
    return leitura::Codigo(pai, "tpEvento", &StrToTpEventoMDFe);
}

void lerResultado(xmlDoc* doc, xmlNode* inf, TRetInfEvento& r)
{
    // The node's own text is kept beside the values taken from it, so the answer can be stored or
    // shown as it was received.
    r.XML = QString::fromUtf8(XmlDoNo(doc, inf));
    leitura::Atributo(inf, "Id", r.Id);
    r.tpAmb = leitura::Codigo(inf, "tpAmb", &StrToTpAmb);
    r.verAplic = leitura::Texto(inf, "verAplic");
    r.cOrgao = leitura::Inteiro(inf, "cOrgao");
    r.cStat = leitura::Inteiro(inf, "cStat");
    r.xMotivo = leitura::Texto(inf, "xMotivo");
    r.chMDFe = leitura::Texto(inf, "chMDFe");
    r.tpEvento = tipoLido(inf);
    r.xEvento = leitura::Texto(inf, "xEvento");
    r.nSeqEvento = leitura::Inteiro(inf, "nSeqEvento");
    r.CNPJDest = leitura::Texto(inf, "CNPJDest");
    r.emailDest = leitura::Texto(inf, "emailDest");
    r.dhRegEvento = leitura::DataHora(inf, "dhRegEvento");
    r.nProt = leitura::Texto(inf, "nProt");
}

} // namespace

const std::vector<TipoEventoMDFe>& TiposEventoMDFe()
{
    // The third column must equal the tag its group was created with: LerInfEvento looks for the
    // detail under that name, while the writer takes the tag from the group itself. A new event
    // needs its row here and its text in GetDescEvento.
    static const std::vector<TipoEventoMDFe> tipos = {
        {naPosicao(2), "110111", "evCancMDFe", schevCancMDFe, &grupoCancelamento()},
        {naPosicao(7), "110112", "evEncMDFe", schevEncMDFe, &grupoEncerramento()},
        {naPosicao(9), "110114", "evIncCondutorMDFe", schevIncCondutorMDFe, &grupoIncCondutor()},
        {naPosicao(57), "110115", "evIncDFeMDFe", schevInclusaoDFeMDFe, &grupoInclusaoDFe()},
        {naPosicao(61), "110116", "evPagtoOperMDFe", schevPagtoOperMDFe, &grupoPagamento()},
        {naPosicao(69), "110117", "evConfirmaServMDFe", schevConfirmaServMDFe, &grupoConfirmacao()},
        {naPosicao(70), "110118", "evAlteracaoPagtoServMDFe", schevAlteracaoPagtoServMDFe,
         &grupoAlteracaoPagamento()},
        // Registered by the authority itself: no detail of the issuer's.
        {naPosicao(63), "310112", "", schErro, nullptr},
        {naPosicao(12), "510620", "", schErro, nullptr},
    };
    return tipos;
}

// Gives null for a type the table does not hold. A row that is found may still have a null group,
// so callers test both before using it.
const TipoEventoMDFe* TipoEventoMDFePorTipo(TpcnTpEvento tipo)
{
    for (const auto& t : TiposEventoMDFe())
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

int TInfEvento::GetcOrgao() const
{
    // Zero means not set: the authority is then taken from the first two digits of the key, the
    // state code. A key that begins with 35 gives 35, and an empty key gives 0.
    return cOrgao != 0 ? cOrgao : chMDFe.left(2).toInt();
}

QString TInfEvento::GetTipoEvento() const
{
    return TpEventoToStr(tpEvento);
}

QString TInfEvento::GetDescEvento() const
{
    // Switches on the position in the enumeration, with the same numbers as the event table. The
    // texts go into descEvento and are written without accents; a type not listed gives an empty
    // text.
    switch (int(tpEvento)) {
    case 1:
        return QStringLiteral("Carta de Correcao");
    case 2:
        return QStringLiteral("Cancelamento");
    case 3:
        return QStringLiteral("Confirmacao da Operacao");
    case 4:
        return QStringLiteral("Ciencia da Operacao");
    case 5:
        return QStringLiteral("Desconhecimento da Operacao");
    case 6:
        return QStringLiteral("Operacao nao Realizada");
    case 7:
        return QStringLiteral("Encerramento");
    case 8:
    case 13:
        return QStringLiteral("EPEC");
    case 9:
        return QStringLiteral("Inclusao Condutor");
    case 10:
        return QStringLiteral("Registro Multimodal");
    case 11:
        return QStringLiteral("Registro de Passagem");
    case 12:
        return QStringLiteral("Registro de Passagem BRId");
    case 14:
        return QStringLiteral("CT-e Autorizado para NF-e");
    case 15:
        return QStringLiteral("Registro de Passagem para NF-e Cancelado");
    case 16:
        return QStringLiteral("Registro de Passagem para NF-e RFID");
    case 17:
        return QStringLiteral("CT-e Cancelado");
    case 18:
    case 36:
        return QStringLiteral("MDF-e Cancelado");
    case 19:
        return QStringLiteral("Vistoria SUFRAMA");
    case 29:
        return QStringLiteral("Confirmacao de Internalizacao da Mercadoria na SUFRAMA");
    case 30:
        return QStringLiteral("CT-e Autorizado");
    case 31:
    case 34:
        return QStringLiteral("MDF-e Autorizado");
    case 57:
        return QStringLiteral("Inclusao DF-e");
    case 61:
        return QStringLiteral("Pagamento Operacao MDF-e");
    case 63:
        return QStringLiteral("Encerramento Fisco");
    case 69:
        return QStringLiteral("Confirmacao Servico Transporte");
    case 70:
        return QStringLiteral("Alteracao Pagamento Servico MDFe");
    default:
        return {};
    }
}

// Writes the first event of the collection and no other, so Evento must already hold one.
bool TEventoMDFe::GerarXml()
{
    Reiniciar();
    // An event is written with no manifest behind it, so the pointer is cleared before any group
    // runs.
    Manifesto = nullptr;
    VersaoDF = Versao == QStringLiteral("3.00") ? ve300 : ve100;
    TInfEventoCollectionItem& item = Evento.Items(0);
    xmlNode* raiz = Grupo("eventoMDFe");
    // libxml2 keeps its own copy of the namespace address, so the temporary UTF-8 buffer may
    // vanish once the call is over.
    xmlSetNs(raiz,
             xmlNewNs(raiz, reinterpret_cast<const xmlChar*>(kNamespaceMDFe.toUtf8().constData()), nullptr));
    Atributo(raiz, "versao", Versao);
    DefinirRaiz(raiz);
    Anexar(raiz, gerarInfEvento(item.InfEvento));
    // The signature is written only once its URI is filled in; until then the message comes out
    // unsigned.
    if (!item.signature.URI.isEmpty())
        Anexar(raiz, GerarSignature(item.signature));
    // Done after the last node is attached, so the whole tree is covered.
    HerdarNamespaces(raiz);
    Xml = Texto();
    // The message leaves as a single line, whatever breaks the serialiser or a field's text
    // brought in.
    Xml.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return true;
}

xmlNode* TEventoMDFe::gerarInfEvento(TInfEvento& e)
{
    // A key issued under an alphanumeric CNPJ keeps its letters, in the Id as in the key itself.
    const QString id = QStringLiteral("ID") + e.GetTipoEvento() + SomenteLetrasENumeros(e.chMDFe) +
                       QStringLiteral("%1").arg(e.nSeqEvento, 2, 10, QLatin1Char('0'));
    // Stored back in the event, so after the writing the caller finds the same Id that is in the
    // XML.
    e.Id = id;
    // The full length is 2 for "ID", 6 for the event code, 44 for the key and 2 for the sequence,
    // 54 in all. Sequence 1 is padded to "01"; a short or empty key makes the Id fall below 54 and
    // raises the alert.
    if (id.size() < 54)
        Alerta(QStringLiteral("HP07"), QStringLiteral("ID"), QString(),
               QStringLiteral("ID de Evento inválido"));
    xmlNode* inf = Grupo("infEvento");
    Atributo(inf, "Id", id);

    // The author: its own document, else the key's; a key of the series a person issues under
    // (910 to 969) carries a CPF behind three zeros.
    QString autor = SomenteLetrasENumeros(e.CNPJ);
    if (autor.isEmpty())
        autor = SomenteLetrasENumeros(ExtrairCNPJCPFChaveAcesso(e.chMDFe));
    // The series takes characters 23 to 25 of the key, after state (2), year and month (4), CNPJ
    // (14) and model (2). A shorter text has no series to extract, and 0 keeps it out of the range
    // tested next.
    const int serie = e.chMDFe.size() >= 25 ? ExtrairSerieChaveAcesso(e.chMDFe) : 0;
    // Dropping the three zeros turns 14 characters into 11, which sends the author to the CPF
    // branch below.
    if (autor.size() == 14 && serie >= 910 && serie <= 969)
        autor = autor.mid(3);

    // Taken once, because the same state code is written in cOrgao and also given to the time
    // stamp's zone.
    const int orgao = e.GetcOrgao();
    Anexar(inf, Campo(tcInt, "HP08", "cOrgao", 1, 2, 1, orgao));
    Anexar(inf, Campo(tcStr, "HP09", "tpAmb", 1, 1, 1, mensagem::AmbienteTexto(e.tpAmb),
                      "Identificação do Ambiente"));
    // Anything that is not 14 characters long, an empty author included, is written as CPF;
    // CPFValido then decides whether an alert is added.
    if (autor.size() == 14) {
        Anexar(inf, Campo(tcStr, "HP10", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)"));
        if (!CNPJValido(autor))
            Alerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                   QStringLiteral("Conteúdo inválido"));
    } else {
        Anexar(inf, Campo(tcStr, "HP11", "CPF", 11, 11, 1, autor, "CPF"));
        if (!CPFValido(autor))
            Alerta(QStringLiteral("HP11"), QStringLiteral("CPF"), QStringLiteral("CPF"),
                   QStringLiteral("Conteúdo inválido"));
    }
    Anexar(inf, Campo(tcStr, "HP12", "chMDFe", 44, 44, 1, e.chMDFe, "Chave do DFe"));
    // The key is written above even when it fails this check, so the message is complete and the
    // alert tells what is wrong with it.
    if (!ValidarChave(e.chMDFe))
        Alerta(QStringLiteral("HP12"), QStringLiteral("chMDFe"), QString(),
               QStringLiteral("Chave de MDF-e inválida"));
    // The plain form has 19 characters, as in 2024-05-10T08:30:00, and carries no zone. It serves
    // versions other than 3.00, which allow up to 25; version 3.00 sends the time with its zone.
    const QString momento = e.dhEvento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (Versao == QStringLiteral("3.00"))
        Anexar(inf, Campo(tcStr, "HP13", "dhEvento", 1, 50, 1, DataHoraZonada(e.dhEvento, orgao)));
    else
        Anexar(inf, Campo(tcStr, "HP13", "dhEvento", 1, 25, 1, momento));
    Anexar(inf, Campo(tcInt, "HP14", "tpEvento", 6, 6, 1, e.GetTipoEvento()));
    Anexar(inf, Campo(tcInt, "HP15", "nSeqEvento", 1, 2, 1, e.nSeqEvento));

    xmlNode* det = Grupo("detEvento");
    Atributo(det, "versaoEvento", Versao);
    // A type with no row or no group still gets its detEvento, with only the version attribute
    // inside.
    if (const TipoEventoMDFe* tipo = TipoEventoMDFePorTipo(e.tpEvento); tipo && tipo->grupo) {
        // Must be set before Escrever runs, since the description is written from it. It is held
        // per thread, so events written at the same time on two threads do not take each other's
        // text.
        eventoEmEscrita = &e;
        Anexar(det, tipo->grupo->Escrever(*this, e.detEvento));
        eventoEmEscrita = nullptr;
    }
    Anexar(inf, det);
    return inf;
}

void LerInfEvento(xmlNode* inf, TInfEvento& e)
{
    leitura::Atributo(inf, "Id", e.Id);
    e.cOrgao = leitura::Inteiro(inf, "cOrgao");
    e.tpAmb = leitura::Codigo(inf, "tpAmb", &StrToTpAmb);
    // One field receives the author whether the message carries a CNPJ or a CPF; gerarInfEvento
    // tells them apart again by length.
    e.CNPJ = leitura::CNPJCPF(inf);
    e.chMDFe = leitura::Texto(inf, "chMDFe");
    e.dhEvento = leitura::DataHora(inf, "dhEvento");
    e.tpEvento = tipoLido(inf);
    e.nSeqEvento = leitura::Inteiro(inf, "nSeqEvento");
    e.versaoEvento = leitura::Texto(inf, "verEvento");
    if (xmlNode* det = leitura::Filho(inf, "detEvento")) {
        // Read after verEvento into the same field: the version is looked for in both places, and
        // the attribute of the detail has the last word.
        leitura::Atributo(det, "versaoEvento", e.versaoEvento);
        const TipoEventoMDFe* tipo = TipoEventoMDFePorTipo(e.tpEvento);
        // The type has to be read before this point, because it chooses the group. With an unknown
        // type, or a detail under another tag, detEvento keeps what it had.
        if (tipo && tipo->grupo)
            if (xmlNode* g = leitura::Filho(det, tipo->detalhe))
                tipo->grupo->Ler(g, e.detEvento);
    }
}

// Accepts three kinds of root: the processed event with request and answer together, the answer
// alone, or the request alone. A readable XML with any other root also gives true but fills
// nothing, so true does not by itself mean that a status was found.
bool TRetEventoMDFe::LerXml()
{
    Erro.clear();
    if (XmlRetorno.isEmpty())
        return false;
    try {
        QString erro;
        const XmlDocPtr doc = LerXmlSeguroDoTexto(XmlRetorno, erro);
        if (!doc) {
            Erro = erro;
            return false;
        }
        xmlNode* raiz = xmlDocGetRootElement(doc.get());
        const QString nome = textoDaRaiz(raiz);
        const auto lerResultados = [&](xmlNode* ret) {
            for (xmlNode* inf : leitura::Filhos(ret, "infEvento")) {
                TRetInfEvento& r = retInfEvento.New().RetInfEvento;
                lerResultado(doc.get(), inf, r);
                // The status is copied up to the object as well, so a caller with a single event
                // need not open the list. With several results, the last one stays there.
                tpAmb = r.tpAmb;
                cStat = r.cStat;
                xMotivo = r.xMotivo;
            }
        };
        if (nome == QStringLiteral("procEventoMDFe")) {
            leitura::Atributo(raiz, "versao", versao);
            xmlNode* evento = leitura::Filho(raiz, "eventoMDFe");
            // The request is also accepted under the shorter name, here and as a root of its own.
            if (!evento)
                evento = leitura::Filho(raiz, "evento");
            // Caught at the end of this method, so the caller gets the words in Erro and a false
            // result, not an exception.
            if (!evento)
                throw EZEDiException(QStringLiteral("Não encontrei o elemento: eventoMDFe"));
            LerInfEvento(leitura::Filho(evento, "infEvento"), InfEvento);
            leitura::Assinatura(leitura::Filho(evento, "Signature"), signature);
            // Without the answer part the request is still read and the result is true, but no
            // result entry is added.
            if (xmlNode* ret = leitura::Filho(raiz, "retEventoMDFe"))
                lerResultados(ret);
        } else if (nome == QStringLiteral("retEventoMDFe")) {
            leitura::Atributo(raiz, "versao", versao);
            lerResultados(raiz);
        } else if (nome == QStringLiteral("eventoMDFe") || nome == QStringLiteral("evento")) {
            LerInfEvento(leitura::Filho(raiz, "infEvento"), InfEvento);
        }
        return true;
    } catch (const EZEDiException& e) {
        Erro = e.Mensagem();
    } catch (const std::exception& e) {
        Erro = QString::fromUtf8(e.what());
    }
    // What a reading cut half-way left is no status: never a registered event.
    cStat = 0;
    // Entries already added before the failure go too, so the list and cStat agree that nothing
    // was registered.
    retInfEvento.Clear();
    return false;
}

} // namespace mdfe
