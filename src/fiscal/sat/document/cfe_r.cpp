/*
 * Turns the XML text of a CF-e into the fields of a TCFe, and supplies the strict number checks
 * this reading rests on. TCFeR::LerXml has the shape of the text confirmed first, then asks its
 * Leitor for one group after another; an extracted group becomes the place where the next field
 * reads look, so the order of extractions and reads matters. The number helpers refuse malformed
 * element content with an exception instead of passing it on as zero. Items are cut out of the raw
 * text one at a time, with the Leitor's Arquivo swapped for each item and put back afterwards.
 */
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/sat/document/cfe_xml.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace cfe {

namespace {

// The last point or comma is the decimal one; the others group thousands.
std::optional<dfe::Decimal> LerDecimalDoTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    // With "1.234,56" the comma at index 5 is the last separator, so the point is dropped and
    // "1234.56" goes to the parser. A lone separator counts as the decimal one: "1.234" is a
    // little over one, not a thousand. With no separator both searches give -1, which no index
    // equals, and the digits pass unchanged.
    const qsizetype separador = qMax(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    // A character outside ASCII is no part of a number: it stands as one byte the parser refuses.
    std::string normal;
    normal.reserve(size_t(t.size()));
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t.at(i).unicode();
        if (i == separador)
            normal += '.';
        else if (c != u'.' && c != u',')
            normal += c < 0x80 ? char(c) : '\x80';
    }
    return dfe::Decimal::ler(normal);
}

// Control does not come back from here, which lets moeda dereference its optional right after the
// call without another check.
[[noreturn]] void conteudoInvalido(const char* tag, const QString& conteudo)
{
    throw EConvertError(
        QStringLiteral("Node <%1> com conteúdo inválido. %2").arg(QString::fromLatin1(tag), conteudo));
}

} // namespace

Currency LerCurrency(const QString& texto)
{
    // Text that is no number gives zero here and raises nothing; moeda is the strict counterpart
    // used for the document's own fields. The result is rounded to four decimals, so 1.23456
    // becomes 1.2346.
    const auto v = LerDecimalDoTexto(texto);
    return v ? v->arredondado(4) : Currency();
}

void ConferirDecimalDoElemento(const char* tag, const QString& texto)
{
    // Blank text passes, because an absent or empty element is read as zero later on. Text with
    // content has to parse as a decimal, or the exception names the tag and shows the trimmed
    // content.
    const QString t = texto.trimmed();
    if (!t.isEmpty() && !LerDecimalDoTexto(t))
        conteudoInvalido(tag, t);
}

void ConferirInteiroDoElemento(const char* tag, const QString& texto)
{
    const QString t = texto.trimmed();
    // A sign or a separator is refused along with letters, so neither "-5" nor "1.0" passes.
    // QChar::isDigit also accepts digits of other scripts, hence the second test that limits them
    // to ASCII.
    if (!t.isEmpty() &&
        !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        conteudoInvalido(tag, t);
}

namespace {

// A tag's name as text for the reader, held on the stack: a document asks for some seven hundred
// fields, and none of them needs its name copied to the heap.
class NomeTag
{
public:
    explicit NomeTag(const char* tag)
    {
        const size_t n = std::strlen(tag);
        // The buffer takes names of up to 48 characters, with no terminator stored. A longer name
        // is copied into texto_ instead, and letras_ is then left unset.
        if (n > sizeof(letras_) / sizeof(letras_[0])) {
            texto_ = QString::fromLatin1(tag);
            return;
        }
        for (size_t i = 0; i < n; ++i)
            letras_[i] = char16_t(uchar(tag[i]));
        // fromRawData copies nothing: texto_ points into letras_ of this same object. The string,
        // and shallow copies of it, may be used only while this NomeTag is alive.
        texto_ = QString::fromRawData(reinterpret_cast<const QChar*>(letras_), qsizetype(n));
    }
    // A copied object would hold a texto_ that still points into the buffer of the first one, so
    // copying is ruled out.
    NomeTag(const NomeTag&) = delete;
    NomeTag& operator=(const NomeTag&) = delete;
    const QString& texto() const { return texto_; }

private:
    char16_t letras_[48];
    QString texto_;
};

QString texto(TLeitor& l, const char* tag)
{
    const NomeTag nome(tag);
    return l.rCampo(ctTexto, nome.texto()).toString();
}

// A number of the document holds digits alone: letters are never read as a zero.
int inteiro(TLeitor& l, const char* tag)
{
    const NomeTag tagTexto(tag);
    const QString& nome = tagTexto.texto();
    // The content is fetched once and used twice: the check sees it with its entities decoded,
    // while ConverterCampo receives it as it stood in the document. The check has to come first,
    // since it is what stops text with letters before the conversion.
    const QString conteudo = l.ConteudoCampo(nome);
    ConferirInteiroDoElemento(tag, DecodificarEntidades(conteudo));
    return int(l.ConverterCampo(ctInteiro, conteudo, nome).toLongLong());
}

// An amount that is no number is refused, never read as 0,00.
void conferirDecimal(const char* tag, const QString& lido)
{
    ConferirDecimalDoElemento(tag, lido);
}

Currency moeda(TLeitor& l, const char* tag)
{
    const QString t = texto(l, tag).trimmed();
    // An absent or blank amount is zero, while one with content that does not parse is an error.
    // "12,5" gives 12.5 and "abc" throws with the tag's name.
    if (t.isEmpty())
        return Currency();
    const auto v = LerDecimalDoTexto(t);
    if (!v)
        conteudoInvalido(tag, t);
    return v->arredondado(4);
}

double real(TLeitor& l, const char* tag)
{
    const NomeTag tagTexto(tag);
    const QString& nome = tagTexto.texto();
    // This has the same two steps as inteiro: check the decoded text, then convert the raw
    // content. The result is a double, used for the quantity and the unit price; the other amounts
    // of an item go through moeda and stay decimal.
    const QString conteudo = l.ConteudoCampo(nome);
    conferirDecimal(tag, DecodificarEntidades(conteudo));
    return l.ConverterCampo(ctDec4, conteudo, nome).toDouble();
}

// The text must be a whole XML document whose root is the CF-e with its information group, as
// the authorised document and the input data both are: half a document, another document or no
// text at all is refused before anything of it is read.
void conferirCFe(const QString& arquivo, const FormaXml* conferida)
{
    if (QStringView(arquivo).trimmed().isEmpty())
        throw EZEDiException(QStringLiteral("Arquivo xml do CFe não carregado."));
    QString erro;
    // A caller that has already had the form of the text checked can pass the result in, which
    // saves a second pass over the document. That result must belong to this same text, because
    // nothing here compares the two.
    const FormaXml forma = conferida ? *conferida : ConferirFormaXmlDoTexto(arquivo, "CFe", "infCFe", erro);
    // The tests run from general to specific: a text that could not be read is reported with the
    // parser's message, and one that is well read but lacks the CFe root or its infCFe child gets
    // the other message.
    if (!forma.lido)
        throw EZEDiException(QStringLiteral("Arquivo xml incorreto. ") + erro.trimmed());
    if (!forma.raiz || !forma.filho)
        throw EZEDiException(QStringLiteral("Arquivo xml incorreto. O documento não é um CFe."));
}

// The date half from eight digits and the time half from six, each kept when its tag is absent
// and replaced by zero when empty.
void lerEmissao(TLeitor& l, DataHoraCFe& emissao)
{
    emissao.setdEmi(l.rCampo(ctDataCompacta, QStringLiteral("dEmi")).toDateTime().date());
    emissao.sethEmi(l.rCampo(ctHoraCompacta, QStringLiteral("hEmi")).toTime());
}

// An attribute read as a decimal; nothing when it is absent or not a number.
std::optional<Currency> atributoDecimal(TLeitor& l, const char* nome)
{
    const QString t = l.rAtributo(QString::fromLatin1(nome)).trimmed();
    // Absent, blank and unreadable all end as nullopt, so the caller leaves the field with the
    // value it already had. Commas are turned into points first, which makes "0,08" and "0.08" the
    // same version.
    if (t.isEmpty())
        return std::nullopt;
    const QString normal = QString(t).replace(QLatin1Char(','), QLatin1Char('.'));
    const auto v = dfe::Decimal::ler(normal.toStdString());
    if (!v)
        return std::nullopt;
    return v->arredondado(4);
}

void lerObsFisco(TLeitor& l, int nivel, TobsFiscoCollection& lista, TobsFiscoCollection* copia)
{
    // Occurrences are counted from 1, and the first empty extraction ends the list. Each entry is
    // completed before it is copied to the second list, so both hold the same name and text.
    for (int i = 1;; ++i) {
        if (l.rExtrai(nivel, QStringLiteral("obsFisco"), {}, i).isEmpty())
            break;
        TobsFiscoCollectionItem& o = lista.New();
        o.xCampo = l.rAtributo(QStringLiteral("xCampo"));
        o.xTexto = texto(l, "xTexto");
        if (copia)
            copia->New() = o;
    }
}

} // namespace

bool TCFeR::LerXml()
{
    TLeitor& l = Leitor;
    // The full text is kept aside for the whole call, because l.Arquivo is replaced by single
    // items further down and has to be restored from here.
    const QString arquivo = l.Arquivo;
    conferirCFe(arquivo, FormaConferida);
    // The quote style is judged once, from the versao attribute, and then used to find the end of
    // each item number and to rebuild the item's opening tag. A document is therefore expected to
    // use one style throughout.
    const QChar aspa = arquivo.contains(QStringLiteral("versao='")) ? QLatin1Char('\'') : QLatin1Char('"');

    // An authorised CF-e replaces the whole document; an input-data XML adds to it.
    if (arquivo.contains(QStringLiteral("<nserieSAT>")))
        CFe.Clear();

    if (!l.rExtrai(1, QStringLiteral("infCFe")).isEmpty()) {
        CFe.infCFe.ID = l.rAtributo(QStringLiteral("Id")).toUpper().remove(QStringLiteral("CFE"));
        // The versions are read before the rest because later steps depend on versao: CEST, cAut
        // and the place of the obsFisco entries are chosen by it. If the attribute is absent, the
        // value already in CFe decides.
        if (const auto v = atributoDecimal(l, "versao"))
            CFe.infCFe.versao = *v;
        if (const auto v = atributoDecimal(l, "versaoDadosEnt"))
            CFe.infCFe.versaoDadosEnt = *v;
        bool ok = false;
        const int sb = l.rAtributo(QStringLiteral("versaoSB")).trimmed().toInt(&ok);
        if (ok)
            CFe.infCFe.versaoSB = sb;
    }

    if (!l.rExtrai(1, QStringLiteral("ide")).isEmpty()) {
        Tide& ide = CFe.ide;
        ide.cUF = inteiro(l, "cUF");
        ide.cNF = inteiro(l, "cNF");
        ide.mod = inteiro(l, "mod");
        ide.nserieSAT = inteiro(l, "nserieSAT");
        ide.nCFe = inteiro(l, "nCFe");
        lerEmissao(l, ide.Emissao);
        ide.cDV = inteiro(l, "cDV");
        bool ok = true;
        ide.tpAmb = StrToTpAmb(ok, texto(l, "tpAmb"));
        // An environment code that StrToTpAmb does not recognise is stored as taProducao; reading
        // goes on without an error.
        if (!ok)
            ide.tpAmb = taProducao;
        ide.CNPJ = texto(l, "CNPJ");
        ide.signAC = texto(l, "signAC");
        ide.assinaturaQRCODE = texto(l, "assinaturaQRCODE");
        ide.numeroCaixa = inteiro(l, "numeroCaixa");
    }

    if (!l.rExtrai(1, QStringLiteral("emit")).isEmpty()) {
        TEmit& e = CFe.Emit;
        // Blank values do not overwrite the issuer's data already held, so input data that gives
        // just a CNPJ leaves a name set earlier in place. The three code fields below follow the
        // same rule through their isEmpty tests.
        const auto substitui = [](QString& campo, const QString& lido) {
            if (!lido.trimmed().isEmpty())
                campo = lido;
        };
        substitui(e.CNPJ, l.rCampoCNPJCPF());
        substitui(e.xNome, texto(l, "xNome"));
        substitui(e.xFant, texto(l, "xFant"));
        substitui(e.IE, texto(l, "IE"));
        substitui(e.IM, texto(l, "IM"));
        bool ok = true;
        if (!texto(l, "cRegTrib").isEmpty())
            e.cRegTrib = StrToRegTrib(ok, texto(l, "cRegTrib"));
        if (!texto(l, "cRegTribISSQN").isEmpty())
            e.cRegTribISSQN = StrToRegTribISSQN(ok, texto(l, "cRegTribISSQN"));
        if (!texto(l, "indRatISSQN").isEmpty())
            e.indRatISSQN = StrToindRatISSQN(ok, texto(l, "indRatISSQN"));
        // The address is replaced as a set once its group is present: a tag missing from it blanks
        // the field, unlike the issuer fields above. It is extracted last because the earlier
        // reads need emit as the current group.
        if (!l.rExtrai(2, QStringLiteral("enderEmit")).isEmpty()) {
            TenderEmit& a = e.enderEmit;
            a.xLgr = texto(l, "xLgr");
            a.nro = texto(l, "nro");
            a.xCpl = texto(l, "xCpl");
            a.xBairro = texto(l, "xBairro");
            a.xMun = texto(l, "xMun");
            a.CEP = inteiro(l, "CEP");
        }
    }

    if (!l.rExtrai(1, QStringLiteral("dest")).isEmpty()) {
        CFe.dest.CNPJCPF = l.rCampoCNPJCPF();
        CFe.dest.xNome = texto(l, "xNome");
    }

    if (!l.rExtrai(1, QStringLiteral("entrega")).isEmpty()) {
        TEntrega& e = CFe.entrega;
        e.xLgr = texto(l, "xLgr");
        e.nro = texto(l, "nro");
        e.xCpl = texto(l, "xCpl");
        e.xBairro = texto(l, "xBairro");
        e.xMun = texto(l, "xMun");
        e.UF = texto(l, "UF");
    }

    // The items are found in the raw text, one "<det nItem=" ... "</det>" at a time.
    const QString marcaItem = QStringLiteral("<det nItem=");
    const QString fimItem = QStringLiteral("</det>");
    // Where the item begins goes to `a`: no text before it holds an item's mark.
    const auto proximoItem = [&](const QString& regiao, qsizetype& a) {
        // The position is handed back through a as well as the text, so that the caller can cut
        // exactly this item out of the region. Without a mark the result is an empty string, which
        // ends the loop.
        a = regiao.indexOf(marcaItem);
        if (a < 0)
            return QString();
        const qsizetype b = regiao.indexOf(fimItem, a);
        // The end mark's length is added so that the closing tag belongs to the item. An item
        // without a closing tag runs to the end of the region.
        return b < 0 ? regiao.mid(a) : regiao.mid(a, b + fimItem.size() - a);
    };
    {
        // The search is limited to the stretch from the first item mark up to the total group, so
        // nothing after it can be taken for part of an item. Without a total group the region runs
        // to the end of the text.
        const qsizetype inicio = arquivo.indexOf(marcaItem);
        QString regiao;
        if (inicio >= 0) {
            const qsizetype fim = arquivo.indexOf(QStringLiteral("<total"), inicio);
            regiao = fim < 0 ? arquivo.mid(inicio) : arquivo.mid(inicio, fim - inicio);
        }
        qsizetype posicaoItem = -1;
        QString item = proximoItem(regiao, posicaoItem);
        while (item.contains(marcaItem)) {
            l.Arquivo = QStringLiteral("Item ") + item;
            // The 6 is the length of "nItem=", so pAspa stands on the opening quote. When the mark
            // is followed by "12" in quotes, nItem= begins at index 5, the quote is at 11, the
            // closing quote at 14, and the number is the two characters from index 12.
            const qsizetype pAspa = item.indexOf(QStringLiteral("nItem=")) + 6;
            const qsizetype fimNumero = item.indexOf(aspa, pAspa + 1);
            const QString numeroTexto = item.mid(pAspa + 1, fimNumero < 0 ? -1 : fimNumero - pAspa - 1);
            bool ok = false;
            const int nItem = numeroTexto.toInt(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(numeroTexto));
            // The item is removed from the region before the next search, so each pass finds the
            // following one. Both posicaoItem and the item's size must still describe the current
            // item here; the next line overwrites them.
            regiao.remove(posicaoItem, item.size());
            item = proximoItem(regiao, posicaoItem);

            // The opening tag is searched for with its attribute, while the closing one is the
            // bare det, so the two names are passed separately.
            l.rExtrai(1, QStringLiteral("det nItem=") + aspa + QString::number(nItem) + aspa,
                      QStringLiteral("det"));
            TDetCollectionItem& d = CFe.det.New();
            d.nItem = nItem;
            d.infAdProd = texto(l, "infAdProd");

            if (!l.rExtrai(2, QStringLiteral("prod")).isEmpty()) {
                TProd& p = d.prod;
                p.cProd = texto(l, "cProd");
                p.cEAN = texto(l, "cEAN");
                p.xProd = texto(l, "xProd");
                p.NCM = texto(l, "NCM");
                if (CFe.infCFe.versao >= kVersao008)
                    p.CEST = texto(l, "CEST");
                p.CFOP = texto(l, "CFOP");
                p.uCom = texto(l, "uCom");
                p.qCom = real(l, "qCom");
                p.vUnCom = real(l, "vUnCom");
                p.vProd = moeda(l, "vProd");
                bool okRegra = true;
                p.indRegra = StrToindRegra(okRegra, texto(l, "indRegra"));
                p.vDesc = moeda(l, "vDesc");
                p.vOutro = moeda(l, "vOutro");
                p.vItem = moeda(l, "vItem");
                p.vRatDesc = moeda(l, "vRatDesc");
                p.vRatAcr = moeda(l, "vRatAcr");
                // The flag mirrors the rule just read. TCFeW::GerarProd goes the other way and
                // sets indRegra from this flag, so the flag has to be right for a document that is
                // read and then written again.
                p.regraTruncamento = indRegraToStr(p.indRegra) == QLatin1String("T");
                for (int i = 1;; ++i) {
                    if (l.rExtrai(3, QStringLiteral("obsFiscoDet"), {}, i).isEmpty())
                        break;
                    TobsFiscoDetCollectionItem& o = p.obsFiscoDet.New();
                    o.xCampoDet = l.rAtributo(QStringLiteral("xCampoDet"));
                    o.xTextoDet = texto(l, "xTextoDet");
                }
                // The loop above left the Leitor on another group, so prod is extracted again
                // before cANP is looked up inside it.
                l.rExtrai(2, QStringLiteral("prod"));
                p.cANP = int(l.rCampo(ctInteiro64, QStringLiteral("cANP")).toLongLong());
            }

            if (!l.rExtrai(2, QStringLiteral("imposto")).isEmpty()) {
                TImposto& im = d.imposto;
                // This is read while imposto is still the current group; the extractions that
                // follow narrow the Leitor to one tax each. Names such as vBC, CST and vPIS recur
                // between those groups, so each read must stay inside the block of its own
                // extraction.
                im.vItem12741 = moeda(l, "vItem12741");
                bool ok2 = true;
                if (!l.rExtrai(3, QStringLiteral("ICMS")).isEmpty()) {
                    im.ICMS.Orig = StrToOrig(ok2, texto(l, "Orig"));
                    im.ICMS.CST = StrToCSTICMS(ok2, texto(l, "CST"));
                    // The code goes through inteiro first, so content with letters throws, and an
                    // absent tag reaches the conversion as "0".
                    im.ICMS.CSOSN = StrToCSOSNIcms(ok2, QString::number(inteiro(l, "CSOSN")));
                    im.ICMS.pICMS = moeda(l, "pICMS");
                    im.ICMS.vICMS = moeda(l, "vICMS");
                }
                if (!l.rExtrai(3, QStringLiteral("PIS")).isEmpty()) {
                    im.PIS.CST = StrToCSTPIS(ok2, texto(l, "CST"));
                    im.PIS.vBC = moeda(l, "vBC");
                    im.PIS.pPIS = moeda(l, "pPIS");
                    im.PIS.vPIS = moeda(l, "vPIS");
                    im.PIS.qBCProd = moeda(l, "qBCProd");
                    im.PIS.vAliqProd = moeda(l, "vAliqProd");
                }
                if (!l.rExtrai(3, QStringLiteral("PISST")).isEmpty()) {
                    im.PISST.vBC = moeda(l, "vBC");
                    im.PISST.pPIS = moeda(l, "pPIS");
                    im.PISST.qBCProd = moeda(l, "qBCProd");
                    im.PISST.vAliqProd = moeda(l, "vAliqProd");
                    im.PISST.vPIS = moeda(l, "vPIS");
                }
                if (!l.rExtrai(3, QStringLiteral("COFINS")).isEmpty()) {
                    im.COFINS.CST = StrToCSTCOFINS(ok2, texto(l, "CST"));
                    im.COFINS.vBC = moeda(l, "vBC");
                    im.COFINS.pCOFINS = moeda(l, "pCOFINS");
                    im.COFINS.qBCProd = moeda(l, "qBCProd");
                    im.COFINS.vAliqProd = moeda(l, "vAliqProd");
                    im.COFINS.vCOFINS = moeda(l, "vCOFINS");
                }
                if (!l.rExtrai(3, QStringLiteral("COFINSST")).isEmpty()) {
                    im.COFINSST.vBC = moeda(l, "vBC");
                    im.COFINSST.pCOFINS = moeda(l, "pCOFINS");
                    im.COFINSST.qBCProd = moeda(l, "qBCProd");
                    im.COFINSST.vAliqProd = moeda(l, "vAliqProd");
                    im.COFINSST.vCOFINS = moeda(l, "vCOFINS");
                }
                if (!l.rExtrai(3, QStringLiteral("ISSQN")).isEmpty()) {
                    TISSQN& s = im.ISSQN;
                    s.vDeducISSQN = moeda(l, "vDeducISSQN");
                    s.vBC = moeda(l, "vBC");
                    s.vAliq = moeda(l, "vAliq");
                    s.vISSQN = moeda(l, "vISSQN");
                    s.cMunFG = inteiro(l, "cMunFG");
                    s.cListServ = texto(l, "cListServ");
                    s.cServTribMun = texto(l, "cServTribMun");
                    s.cNatOp = inteiro(l, "cNatOp");
                    s.indIncFisc = StrToindIncentivo(ok2, QString::number(inteiro(l, "indIncFisc")));
                }
            }
        }
        // The groups that follow belong to the document and not to an item, so the Leitor gets the
        // full text back before they are extracted.
        l.Arquivo = arquivo;
    }

    if (!l.rExtrai(1, QStringLiteral("total")).isEmpty()) {
        TTotal& t = CFe.total;
        // The two overall totals come before the subgroups for the same reason as vItem12741:
        // ICMSTot and ISSQNtot share names such as vPIS and vCOFINS, and each extraction moves the
        // reads into its own group.
        t.vCFe = moeda(l, "vCFe");
        t.vCFeLei12741 = moeda(l, "vCFeLei12741");
        if (!l.rExtrai(2, QStringLiteral("ICMSTot")).isEmpty()) {
            TICMSTot& i = t.ICMSTot;
            i.vICMS = moeda(l, "vICMS");
            i.vProd = moeda(l, "vProd");
            i.vDesc = moeda(l, "vDesc");
            i.vPIS = moeda(l, "vPIS");
            i.vCOFINS = moeda(l, "vCOFINS");
            i.vPISST = moeda(l, "vPISST");
            i.vCOFINSST = moeda(l, "vCOFINSST");
            i.vOutro = moeda(l, "vOutro");
        }
        if (!l.rExtrai(2, QStringLiteral("ISSQNtot")).isEmpty()) {
            TISSQNtot& s = t.ISSQNtot;
            s.vBC = moeda(l, "vBC");
            s.vISS = moeda(l, "vISS");
            s.vPIS = moeda(l, "vPIS");
            s.vCOFINS = moeda(l, "vCOFINS");
            s.vPISST = moeda(l, "vPISST");
            s.vCOFINSST = moeda(l, "vCOFINSST");
        }
        if (!l.rExtrai(2, QStringLiteral("DescAcrEntr")).isEmpty()) {
            t.DescAcrEntr.vDescSubtot = moeda(l, "vDescSubtot");
            t.DescAcrEntr.vAcresSubtot = moeda(l, "vAcresSubtot");
        }
    }

    if (!l.rExtrai(1, QStringLiteral("pgto")).isEmpty()) {
        // The change is a field of pgto itself, so it is read before the loop moves the Leitor
        // into the single payments.
        CFe.pgto.vTroco = moeda(l, "vTroco");
        for (int i = 1;; ++i) {
            if (l.rExtrai(2, QStringLiteral("MP"), {}, i).isEmpty())
                break;
            TMPCollectionItem& mp = CFe.pgto.New();
            bool ok = true;
            mp.cMP = StrToCodigoMP(ok, texto(l, "cMP"));
            mp.vMP = moeda(l, "vMP");
            mp.cAdmC = inteiro(l, "cAdmC");
            if (CFe.infCFe.versao >= kVersao009)
                mp.cAut = texto(l, "cAut");
        }
    }

    if (!l.rExtrai(1, QStringLiteral("infAdic")).isEmpty()) {
        CFe.infAdic.infCpl = texto(l, "infCpl");
        // Up to kVersao007 the entries lie inside infAdic and are stored twice, there and in
        // CFe.obsFisco; from kVersao008 they stand one level higher and go to CFe.obsFisco alone.
        // A user of CFe.obsFisco therefore finds them in both cases.
        if (CFe.infCFe.versao <= kVersao007)
            lerObsFisco(l, 2, CFe.infAdic.obsFisco, &CFe.obsFisco);
    }
    if (CFe.infCFe.versao >= kVersao008)
        lerObsFisco(l, 1, CFe.obsFisco, nullptr);

    // The signature lies outside the information group, so the current group is set to the whole
    // text before its fields are read.
    l.Grupo = arquivo;
    CFe.Signature.URI = l.rAtributo(QStringLiteral("Reference URI="));
    CFe.Signature.DigestValue = texto(l, "DigestValue");
    CFe.Signature.SignatureValue = texto(l, "SignatureValue");
    CFe.Signature.X509Certificate = texto(l, "X509Certificate");
    // No path returns false: a text that cannot be accepted leaves through an exception.
    return true;
}

} // namespace cfe
