/*
 * Reads the XML of CT-e events and of their replies into TRetEventoCTe. LerXml chooses by the name
 * of the root: the event goes to lerEvento and LerAssinatura, each result to lerResultado, and
 * procEventoCTe carries both. lerEvento uses the event type to find the detail group that
 * lerDetalhe then reads. A root with any other name changes no field and raises no error.
 */
#include "fiscal/cte/messages/retorno_evento_cte.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace cte {

using namespace mensagem;

namespace {

std::string txt(const TZEDiXmlNode* pai, const char* nome)
{
    return Texto(pai, nome).toStdString();
}

// Gives the dfe::DataHora the event structures hold; dhRegEvento in lerResultado is read by
// mensagem::DataHora instead.
dfe::DataHora data(const TZEDiXmlNode* pai, const char* nome)
{
    return dfe::DataHora::ler(Texto(pai, nome).toStdString());
}

// A value with "." or "," as its decimal separator; every separator before the last one groups
// thousands and is dropped ("1.234,56" is 1234.56). Anything else than a number makes the reply
// unreadable, as a damaged integer does.
dfe::Decimal decimal(const TZEDiXmlNode* pai, const char* nome)
{
    QString t = Texto(pai, nome);
    // A missing or empty element is a default value, not an error.
    if (t.isEmpty())
        return {};
    // lastIndexOf gives -1 when there is no such character, so the larger index is the last
    // separator of either kind and stays negative for a plain integer. In "1.234,56" it is 5:
    // "1.234" loses its point and the result is "1234.56". A single separator is always the
    // decimal one, so "1.234" stays 1.234.
    const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    if (ultimo >= 0) {
        QString antes = t.left(ultimo);
        antes.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        t = antes + QLatin1Char('.') + t.mid(ultimo + 1);
    }
    if (const std::optional<dfe::Decimal> v = dfe::Decimal::ler(t.toStdString()))
        return *v;
    // The message shows the text after its separators were rewritten, so "12,x" is reported as
    // "12.x".
    throw std::runtime_error(
        QStringLiteral("<%1> com conteúdo inválido: %2").arg(QString::fromLatin1(nome), t).toStdString());
}

// Shared by the sender and recipient of a GTV and by the issuer of the event. An absent group
// leaves the party as it was.
void lerParte(const TZEDiXmlNode* n, TInfRemDest& p)
{
    if (!n)
        return;
    p.CNPJCPF = CNPJouCPF(n).toStdString();
    p.IE = txt(n, "IE");
    p.UF = txt(n, "UF");
    p.xNome = txt(n, "xNome");
}

// One flat read serves every event type: each field is asked for by name, and those that do not
// belong to this event find no element. A new event whose fields already exist here needs no code
// of its own.
void lerDetalhe(const TZEDiXmlNode* g, TDetEvento& d)
{
    // The converters require this flag, but its value is not consulted, so a code is stored as the
    // converter returns it.
    bool ok = false;
    d.descEvento = txt(g, "descEvento");
    d.nProt = txt(g, "nProt");
    d.xJust = txt(g, "xJust");
    d.vICMS = decimal(g, "vICMS");
    d.vICMSST = decimal(g, "vICMSST");
    d.vTPrest = decimal(g, "vTPrest");
    d.vCarga = decimal(g, "vCarga");
    // Two names are accepted for the taker's group; toma04 is tried only when toma4 is absent.
    const TZEDiXmlNode* t = Filho(g, "toma4");
    if (!t)
        t = Filho(g, "toma04");
    if (t) {
        d.toma = StrToTpTomador(ok, txt(t, "toma"));
        d.UF = txt(t, "UF");
        d.CNPJCPF = CNPJouCPF(t).toStdString();
        d.IE = txt(t, "IE");
    }
    // Converted only when present, so an event without it keeps the initial value of the
    // structure. tpMotivo and the modal of MDFe are handled the same way.
    if (!Texto(g, "modal").isEmpty())
        d.modal = StrToTpModal(ok, Texto(g, "modal"));
    d.UFIni = txt(g, "UFIni");
    d.UFFim = txt(g, "UFFim");
    d.xOBS = txt(g, "xOBS");
    // The element is accepted in two spellings, and the second is read only when the first gave
    // nothing.
    if (d.xOBS.empty())
        d.xOBS = txt(g, "xObs");
    d.dhEntrega = data(g, "dhEntrega");
    d.nDoc = txt(g, "nDoc");
    d.xNome = txt(g, "xNome");
    d.latitude = decimal(g, "latitude");
    d.longitude = decimal(g, "longitude");
    d.hashEntrega = txt(g, "hashEntrega");
    d.dhHashEntrega = data(g, "dhHashEntrega");
    d.nProtCE = txt(g, "nProtCE");
    d.dhTentativaEntrega = data(g, "dhTentativaEntrega");
    d.nTentativa = int(Inteiro(g, "nTentativa"));
    if (!Texto(g, "tpMotivo").isEmpty())
        d.tpMotivo = StrToTpMotivo(ok, txt(g, "tpMotivo"));
    d.xJustMotivo = txt(g, "xJustMotivo");
    d.hashTentativaEntrega = txt(g, "hashTentativaEntrega");
    d.dhHashTentativaEntrega = data(g, "dhHashTentativaEntrega");
    d.nProtIE = txt(g, "nProtIE");
    d.xRegistro = txt(g, "xRegistro");
    for (const TZEDiXmlNode* c : Filhos(g, "infCorrecao")) {
        // New() adds the entry and gives a reference to fill in place; taking it by value would
        // leave the stored entry blank. Nothing here empties the lists beforehand.
        auto& i = d.infCorrecao.New();
        i.grupoAlterado = txt(c, "grupoAlterado");
        i.campoAlterado = txt(c, "campoAlterado");
        i.valorAlterado = txt(c, "valorAlterado");
        i.nroItemAlterado = int(Inteiro(c, "nroItemAlterado"));
    }
    for (const TZEDiXmlNode* n : Filhos(g, "infGTV")) {
        auto& i = d.infGTV.New();
        i.nDoc = txt(n, "nDoc");
        i.id = txt(n, "id");
        i.serie = txt(n, "serie");
        i.subserie = txt(n, "subserie");
        i.dEmi = data(n, "dEmi");
        i.nDV = int(Inteiro(n, "nDV"));
        i.qCarga = decimal(n, "qCarga");
        i.placa = txt(n, "placa");
        i.UF = txt(n, "UF");
        i.RNTRC = txt(n, "RNTRC");
        // The species are nested in their own infGTV, so they are looked for under n and added to
        // that entry, not to the event.
        for (const TZEDiXmlNode* e : Filhos(n, "infEspecie")) {
            auto& es = i.infEspecie.New();
            es.tpEspecie = StrToTpEspecie(ok, txt(e, "tpEspecie"));
            es.vEspecie = decimal(e, "vEspecie");
        }
        lerParte(Filho(n, "rem"), i.rem);
        lerParte(Filho(n, "dest"), i.dest);
    }
    for (const TZEDiXmlNode* e : Filhos(g, "infEntrega"))
        d.infEntrega.New().chNFe = txt(e, "chNFe");
    if (const TZEDiXmlNode* m = Filho(g, "MDFe")) {
        d.MDFe.chMDFe = txt(m, "chMDFe");
        if (!Texto(m, "modal").isEmpty())
            d.MDFe.modal = StrToTpModal(ok, Texto(m, "modal"));
        d.MDFe.dhEmi = data(m, "dhEmi");
        d.MDFe.nProt = txt(m, "nProt");
        d.MDFe.dhRecbto = data(m, "dhRecbto");
    }
    lerParte(Filho(g, "emit"), d.emitente);
    d.cUFTransito = int(Inteiro(g, "cUFTransito"));
    d.cUnidFiscal = int(Inteiro(g, "cUnidFiscal"));
    d.xUnidFiscal = txt(g, "xUnidFiscal");
    d.dhPass = data(g, "dhPass");
    d.CPFFunc = txt(g, "CPFFunc");
    d.xFunc = txt(g, "xFunc");
    d.tpTransm = txt(g, "tpTransm");
    d.tpSentido = txt(g, "tpSentido");
    d.placa = txt(g, "placa");
    d.SegCodBarras = txt(g, "SegCodBarras");
    // This is the key directly under the event group; the one inside the MDFe group is kept apart
    // in d.MDFe.chMDFe.
    d.chMDFe = txt(g, "chMDFe");
}

} // namespace

// Copies the texts of the signature as they stand and calculates or compares nothing. Without a
// Signature element the target keeps its values.
void LerAssinatura(const TZEDiXmlNode* sig, dfe::Assinatura& a)
{
    if (!sig)
        return;
    const TZEDiXmlNode* si = Filho(sig, "SignedInfo");
    const TZEDiXmlNode* ref = Filho(si, "Reference");
    a.URI = Atributo(ref, "URI").toStdString();
    a.DigestValue = txt(ref, "DigestValue");
    a.SignatureValue = txt(sig, "SignatureValue");
    a.X509Certificate = txt(Filho(Filho(sig, "KeyInfo"), "X509Data"), "X509Certificate");
}

void TRetEventoCTe::lerEvento(const TZEDiXmlNode* inf)
{
    if (!inf)
        return;
    bool ok = false;
    TInfEvento& e = InfEvento;
    e.Id = Atributo(inf, "Id").toStdString();
    e.tpAmb = Ambiente(inf);
    e.cOrgaoInformado = int(Inteiro(inf, "cOrgao"));
    e.CNPJ = CNPJouCPF(inf).toStdString();
    e.chCTe = txt(inf, "chCTe");
    e.dhEvento = data(inf, "dhEvento");
    e.tpEvento = StrToTpEventoCTe(ok, Texto(inf, "tpEvento"));
    e.nSeqEvento = int(Inteiro(inf, "nSeqEvento"));
    const TZEDiXmlNode* det = Filho(inf, "detEvento");
    // An event without detEvento is accepted: the fields read so far are kept and the detail stays
    // untouched.
    if (!det)
        return;
    e.versaoEvento = Atributo(det, "versaoEvento").toStdString();
    // Depends on e.tpEvento having been set above. The table entry names the child of detEvento
    // that holds the details; a type without an entry, or with an empty group name, has its
    // details skipped.
    const TipoEventoCTe* tipo = TipoDoEvento(e.tpEvento);
    if (tipo && *tipo->grupo)
        if (const TZEDiXmlNode* g = Filho(det, tipo->grupo))
            lerDetalhe(g, e.detEvento);
}

void TRetEventoCTe::lerResultado(const TZEDiXmlNode* inf)
{
    bool ok = false;
    // Each call adds one result, so a reply with several infEvento keeps them all, each with its
    // own XML in r.XML.
    TRetInfEvento& r = retEvento.New();
    r.XML = Elemento(inf);
    r.Id = Atributo(inf, "Id").toStdString();
    r.tpAmb = Ambiente(inf);
    r.verAplic = txt(inf, "verAplic");
    r.cOrgao = int(Inteiro(inf, "cOrgao"));
    r.cStat = int(Inteiro(inf, "cStat"));
    r.xMotivo = txt(inf, "xMotivo");
    r.chCTe = txt(inf, "chCTe");
    r.tpEvento = StrToTpEventoCTe(ok, Texto(inf, "tpEvento"));
    r.xEvento = txt(inf, "xEvento");
    r.nSeqEvento = int(Inteiro(inf, "nSeqEvento"));
    r.CNPJDest = txt(inf, "CNPJDest");
    r.dhRegEvento = mensagem::DataHora(inf, "dhRegEvento");
    r.nProt = txt(inf, "nProt");
    // The object's own status follows the last result read. With two results of cStat 135 and 136,
    // retEvento holds both and the object ends with 136.
    tpAmb = r.tpAmb;
    cStat = r.cStat;
    xMotivo = QString::fromStdString(r.xMotivo);
}

bool TRetEventoCTe::LerXml()
{
    return LerResposta(Leitor, [this](const TZEDiXmlNode* raiz) {
        if (!raiz)
            return;
        const QString nome = raiz->GetLocalName();
        if (nome == QStringLiteral("procEventoCTe")) {
            // This is the only kind of root from which Versao is taken.
            Versao = Atributo(raiz, "versao");
            const TZEDiXmlNode* ev = Filho(raiz, "eventoCTe");
            if (!ev)
                ev = Filho(raiz, "evento");
            // A processed event must contain the event itself, so its absence is an error, while a
            // missing retEventoCTe below merely adds no results.
            if (!ev)
                throw std::runtime_error("evento ausente");
            LerAssinatura(Filho(ev, "Signature"), signature);
            lerEvento(Filho(ev, "infEvento"));
            if (const TZEDiXmlNode* ret = Filho(raiz, "retEventoCTe"))
                for (const TZEDiXmlNode* inf : Filhos(ret, "infEvento"))
                    lerResultado(inf);
        } else if (nome == QStringLiteral("retEventoCTe")) {
            for (const TZEDiXmlNode* inf : Filhos(raiz, "infEvento"))
                lerResultado(inf);
        } else if (nome == QStringLiteral("eventoCTe") || nome == QStringLiteral("evento")) {
            // A lone event has no result, so retEvento and the status fields are not touched.
            lerEvento(Filho(raiz, "infEvento"));
            LerAssinatura(Filho(raiz, "Signature"), signature);
        }
    });
}

} // namespace cte
