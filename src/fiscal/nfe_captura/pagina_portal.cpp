/*
 * Turns the portal's HTML page of an NF-e into an XML file of the note. The page is flattened into
 * one line of cells parted by a separator, cut at its section titles, and each section is searched
 * for labels whose values go into one shared note object. The XML writer renders that object, and
 * the protocol is wrapped around it when the page gives one. A missing label generally leaves an
 * empty text, a zero or a default code, while a bad access key or item number throws. The entry
 * points turn exceptions into a message in the result.
 */
#include "fiscal/nfe_captura/pagina_portal.h"

#include "fiscal/nfe/legacy/nfe_w.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/net/http_client.h"
#include "platform/net/net_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

// Because it ends in a bar, a label written with a leading bar, such as "|Número", matches at the
// start of a cell, and "|PIS|" matches a cell holding just PIS. Labels all over this code rely on
// that, so the separator and the labels must change together.
const QString Sep = QStringLiteral("|&|");

int AcharPortal(const QString& texto, const QString& rotulo, int de = 0)
{
    return int(texto.indexOf(rotulo, de, Qt::CaseInsensitive));
}

// The part before the title and the text from the title on; without the title the part is
// empty and the text stays whole.
std::pair<QString, QString> SepararNoRotulo(const QString& titulo, const QString& texto)
{
    const int p = AcharPortal(texto, titulo);
    if (p < 0)
        return {QString(), texto};
    return {texto.left(p), texto.mid(p)};
}

// A text without the separator comes back whole, so a chain of calls that skips cells stays on the
// last cell instead of ending up empty.
QString TextoApos(const QString& texto, const QString& separador)
{
    const int p = AcharPortal(texto, separador);
    return p < 0 ? texto : texto.mid(p + separador.size());
}

QString Digitos(const QString& t)
{
    QString d;
    for (const QChar c : t)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

QString LetrasEDigitos(const QString& t)
{
    QString d;
    for (const QChar c : t)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            d += c;
    return d;
}

// Text that is empty, not a whole number or too large for an int gives padrao.
int Inteiro(const QString& t, int padrao = 0)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

std::string S(const QString& t)
{
    return t.toStdString();
}

// Goes through a text with four decimals, so a page value of 1,23456 is kept as 1.2346.
nfe::Decimal Dec(double v)
{
    return nfe::Decimal(QString::number(v, 'f', 4).toStdString());
}

// Takes the first dd/mm/yyyy found in the text, with an optional time: "05/03/2024 14:30" gives
// year 2024, month 3, day 5, 14:30:00. Missing time groups are captured empty and convert to 0; a
// text without a date gives a default DataHora.
nfe::DataHora DataHoraPortal(QString t)
{
    t = t.trimmed();
    static const QRegularExpression re(R"((\d{2})/(\d{2})/(\d{4})(?:\s+(\d{2}):(\d{2})(?::(\d{2}))?)?)");
    const auto m = re.match(t);
    if (!m.hasMatch())
        return {};
    return {m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(),
            m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()};
}

// The street text split at its last comma: the number after it, the street before it.
void DividirEndereco(const QString& texto, std::string& rua, std::string& numero)
{
    const int p = int(texto.lastIndexOf(','));
    const QString ultimo = (p < 0 ? texto : texto.mid(p + 1)).trimmed();
    // An empty text or one ending in a comma has no number: the whole text goes to the street and
    // numero keeps the value it had.
    if (ultimo.isEmpty()) {
        rua = S(texto.trimmed());
        return;
    }
    numero = S(ultimo);
    rua = p < 0 ? std::string() : S(texto.left(p).trimmed());
}

// Wraps the model's text-to-enum converters, which report failure through ok; an unknown or
// missing code becomes padrao instead of an error. The lambdas passed in bridge converters that
// take a QString and those that take a std::string.
template <typename Tipo, typename Conversor> Tipo Codigo(const QString& t, Tipo padrao, Conversor conv)
{
    bool ok = false;
    const Tipo v = conv(ok, t.trimmed().toStdString());
    return ok ? v : padrao;
}

struct Municipio
{
    int cMun = 0, cUF = 0;
    QString xMun;
};
// Relies on the fixed layout of the cell: "3550308 - São Paulo" gives cMun 3550308, cUF 35 from
// its first two digits, and the name from position 9 on, trimmed. A missing label leaves zeros and
// an empty name.
Municipio LerMunicipio(const QString& texto)
{
    Municipio m;
    const QString valor = ValorDoRotulo(texto, "Município", 0);
    m.cMun = Inteiro(valor.left(7));
    m.cUF = Inteiro(valor.left(2));
    m.xMun = valor.mid(9, 60).trimmed();
    return m;
}

void LerIdentificacao(const QString& g, const QString& r, nfe::TNFe& n)
{
    const QString chave = Digitos(ValorDoRotulo(g, "Chave de acesso", 0));
    if (!chave.isEmpty()) {
        // Positions in the key count from 0: state at 0, model at 20, series at 22, random code at
        // 35. Only digits are left here, so a conversion fails just when its slice is empty, which
        // means a key of 35 digits or fewer. A page without any key skips the block and leaves Id
        // empty.
        bool ok1 = false, ok2 = false;
        chave.mid(20, 5).toInt(&ok1);
        chave.mid(35, 8).toInt(&ok2);
        if (!ok1 || !ok2)
            throw ErroConversaoPortal("Chave de acesso inválida: " + chave.toStdString());
        n.infNFe.Id = "NFe" + S(chave);
        n.procNFe.chNFe = S(chave);
        n.Ide.cNF = chave.mid(35, 8).toInt();
        n.Ide.mod = chave.mid(20, 2).toInt();
        n.Ide.serie = chave.mid(22, 3).toInt();
        n.Ide.cUF = chave.left(2).toInt();
    }
    // The leading bar keeps the search from stopping at "Número" in the middle of another cell.
    n.Ide.nNF = Inteiro(Digitos(ValorDoRotulo(g, "|Número", 0)));
    n.Ide.verProc = S(ValorDoRotulo(g, "Versão do Processo", 0));
    n.procNFe.verAplic = n.Ide.verProc;
    // The version uses a decimal point, hence the true: "4.00" reads as 4, where the money reading
    // would drop the point and give 400.
    n.infNFe.versao = LerValorPortal(ValorDoRotulo(g, "Versão XML", 0), true);
    if (n.infNFe.versao == 0)
        n.infNFe.versao = 4.00;
    n.Ide.tpEmis =
        Codigo(ValorDoRotulo(g, "Tipo de Emissão", 1), teNormal,
               [](bool& ok, const std::string& s) { return StrToTpEmis(ok, QString::fromStdString(s)); });
    n.Ide.dEmi = DataHoraPortal(ValorDoRotulo(g, "Data de Emissão", 0));
    // " às" has to go because the date pattern expects only blanks between date and time; with it
    // in place the date would still match but the time would come out as zero.
    const nfe::DataHora saida =
        DataHoraPortal(ValorDoRotulo(g, "Data/Hora de Saída ou da Entrada", 0).replace(" às", " "));
    n.Ide.dSaiEnt = saida;
    n.Ide.natOp = S(ValorDoRotulo(g, "Natureza da Operação", 0));
    // Anything that does not start with 0, a missing label included, counts as an outgoing note.
    n.Ide.tpNF = ValorDoRotulo(g, "Tipo da Operação", 2).startsWith('0') ? tnEntrada : tnSaida;
    n.Ide.tpImp =
        Codigo(ValorDoRotulo(r, "Formato de Impressão DANFE", 2), tiRetrato,
               [](bool& ok, const std::string& s) { return StrToTpImp(ok, QString::fromStdString(s)); });
    const QString digest = ValorDoRotulo(g, "Digest Value da NF-e", 0);
    n.Signature.DigestValue = S(digest);
    n.Signature.SignatureValue = S(digest);
    n.Signature.X509Certificate = S(digest);
    n.procNFe.digVal = S(digest);
    // The events: authorisation or cancellation, then the protocol's number and time.
    const int pe = AcharPortal(g, "Eventos da NF-e");
    if (pe >= 0) {
        QString ev = g.mid(pe);
        // Passes over the title's cell and the three after it, so that ev starts at the first
        // event's description. From there "Autorização de Uso|&|123|&|05/03/2024 às 10:00:00|&|"
        // yields the reason, nProt 123 and the receipt time, one cell per step.
        for (int i = 0; i < 4; ++i)
            ev = TextoApos(ev, Sep);
        if (AcharPortal(ev, "Cancelamento ") < 0) {
            // AcharPortal gives -1 when no separator follows; the max turns that into an empty
            // cell, since left(-1) would return the whole text.
            const QString celula = ev.left(std::max(0, AcharPortal(ev, Sep)));
            n.procNFe.cStat = 100;
            n.procNFe.xMotivo = celula.contains("Autorização de Uso", Qt::CaseInsensitive)
                                    ? "Autorizado o uso da NF-e"
                                    : "Motivo Desconhecido";
        } else {
            n.procNFe.cStat = 101;
            n.procNFe.xMotivo = "Cancelamento de NF-e homologado";
            // Moves to the cancellation's own row, so the number and time read below are those of
            // the cancellation and not of the authorisation listed with it.
            ev = TextoApos(ev, "Cancelamento pelo emitente");
        }
        ev = TextoApos(ev, Sep);
        n.procNFe.nProt = S(ev.left(std::max(0, AcharPortal(ev, Sep))).trimmed());
        ev = TextoApos(ev, Sep);
        n.procNFe.dhRecbto = DataHoraPortal(ev.left(std::max(0, AcharPortal(ev, Sep))).replace(" às ", " "));
    }
}

void LerEmitente(const QString& e, nfe::TNFe& n)
{
    auto& emitente = n.Emit;
    emitente.xNome = S(ValorDoRotulo(e, "Nome / Razão Social", 0));
    emitente.xFant = S(ValorDoRotulo(e, "Nome Fantasia", 0));
    emitente.CNPJCPF = S(Digitos(ValorDoRotulo(e, "CNPJ", 0)));
    DividirEndereco(ValorDoRotulo(e, "Endereço", 0), emitente.EnderEmit.xLgr, emitente.EnderEmit.nro);
    emitente.EnderEmit.xBairro = S(ValorDosRotulos(e, {"Bairro/Distrito", "Bairro / Distrito"}, 0));
    // Digitos drops the hyphen first: "01310-100" becomes 01310100 and is stored as the int
    // 1310100, without its leading zero.
    emitente.EnderEmit.CEP = Inteiro(Digitos(ValorDoRotulo(e, "CEP", 0)));
    const Municipio m = LerMunicipio(e);
    emitente.EnderEmit.cMun = m.cMun;
    // The state taken from the access key wins; the one from the address only fills a zero, so
    // LerIdentificacao has to run before this.
    n.Ide.cUF = n.Ide.cUF ? n.Ide.cUF : m.cUF;
    emitente.EnderEmit.xMun = S(m.xMun);
    emitente.EnderEmit.fone = S(LetrasEDigitos(ValorDosRotulos(e, {" Fone/Fax", "Telefone"}, 0)));
    // The separator in front demands a cell that begins with UF, as the two letters alone could
    // match inside other words.
    emitente.EnderEmit.UF = S(ValorDoRotulo(e, Sep + "UF", 0));
    const QString pais = ValorDoRotulo(e, "País", 0);
    // The country cell has a four-digit code and the name from position 7: "1058 - BRASIL" gives
    // 1058 and BRASIL. An unreadable code falls back to 1058.
    emitente.EnderEmit.cPais = Inteiro(pais.left(4), 1058);
    if (!pais.isEmpty())
        emitente.EnderEmit.xPais = S(pais.mid(7, 60).trimmed());
    emitente.IE = S(LetrasEDigitos(ValorDoRotulo(e, "Inscrição Estadual", 0)));
    emitente.CRT = Codigo(ValorDoRotulo(e, "Código de Regime Tributário", 1), nfe::crtRegimeNormal,
                          [](bool& ok, const std::string& s) { return nfe::StrToCRT(ok, s); });
    // LerMunicipio takes the first "Município" of the section, so it depends on the address coming
    // before this longer label.
    n.Ide.cMunFG = Inteiro(ValorDoRotulo(e, "Município da Ocorrência do Fato Gerador do ICMS", 0));
}

void LerDestinatario(const QString& d, nfe::TNFe& n)
{
    auto& dest = n.Dest;
    dest.xNome = S(ValorDoRotulo(d, "Nome / Razão social", 0));
    dest.email = S(ValorDoRotulo(d, "E-mail", 0));
    dest.CNPJCPF = S(Digitos(ValorDosRotulos(d, {"CNPJ/CPF", "CNPJ", "CPF"}, 0)));
    DividirEndereco(ValorDoRotulo(d, "Endereço", 0), dest.EnderDest.xLgr, dest.EnderDest.nro);
    dest.EnderDest.xBairro = S(ValorDosRotulos(d, {"Bairro/Distrito", "Bairro / Distrito"}, 0));
    dest.EnderDest.CEP = Inteiro(Digitos(ValorDoRotulo(d, "CEP", 0)));
    const Municipio m = LerMunicipio(d);
    dest.EnderDest.cMun = m.cMun;
    dest.EnderDest.xMun = S(m.xMun);
    dest.EnderDest.fone = S(LetrasEDigitos(ValorDosRotulos(d, {" Fone/Fax", "Telefone"}, 0)));
    dest.EnderDest.UF = S(ValorDoRotulo(d, Sep + "UF", 0));
    const QString pais = ValorDoRotulo(d, "País", 0);
    dest.EnderDest.cPais = Inteiro(pais.left(4), 1058);
    if (!pais.isEmpty())
        dest.EnderDest.xPais = S(pais.mid(7, 60).trimmed());
    dest.IE = S(LetrasEDigitos(ValorDoRotulo(d, "Inscrição estadual", 0)));
}

// The text passed in is the recipient's section, which runs up to the transport title and so
// includes the totals.
void LerTotais(const QString& d, nfe::TNFe& n)
{
    auto& t = n.Total.ICMSTot;
    const auto v = [&](std::initializer_list<const char*> rotulos) {
        QStringList l;
        for (const char* r : rotulos)
            l << QString::fromUtf8(r);
        // The first match wins, and a short label also matches the start of a longer one. If "Base
        // de Cálculo ICMS" were absent, the search would stop at "Base de Cálculo ICMS ST", read
        // "ST12,00", fail to convert it and give 0.
        return Dec(LerValorPortal(ValorDosRotulos(d, l, 0)));
    };
    t.vBC = v({"Base de Cálculo ICMS"});
    t.vICMS = v({"Valor do ICMS"});
    t.vBCST = v({"Base de Cálculo ICMS ST"});
    t.vST = v({"Valor ICMS Substituição"});
    t.vFCP = v({"Valor Total do FCP"});
    t.vProd = v({"Valor Total dos Produtos", "Valor dos Produtos"});
    t.vFrete = v({"Valor do Frete"});
    t.vSeg = v({"Valor do Seguro"});
    t.vOutro = v({"Outras Despesas Acessórias"});
    t.vIPI = v({"Valor Total do IPI"});
    t.vNF = v({" Valor Total da NFe"});
    t.vDesc = v({"Valor Total dos Descontos", "Valor dos Descontos"});
    t.vII = v({"Valor do II"});
    t.vPIS = v({"Valor do PIS"});
    t.vCOFINS = v({"Valor da COFINS"});
    t.vTotTrib = v({"Valor Aproximado dos Tributos"});
}

// The result starts with inicio itself and stops before fim; when either is missing it is empty.
// fim is searched only from inicio on, so an earlier occurrence does not count.
QString Entre(const QString& t, const QString& inicio, const QString& fim)
{
    const int a = AcharPortal(t, inicio);
    if (a < 0)
        return {};
    const QString resto = t.mid(a);
    const int b = AcharPortal(resto, fim);
    return b < 0 ? QString() : resto.left(b);
}

void LerTransporteECobranca(const QString& t, nfe::TNFe& n, const QString& versao)
{
    n.Transp.modFrete = Codigo(Digitos(ValorDoRotulo(t, "Modalidade do Frete", 0)), nfe::mfContaEmitente,
                               [](bool& ok, const std::string& s) { return nfe::StrTomodFrete(ok, s); });
    const QString fatura = Entre(t, "Fatura", "Duplicatas");
    if (!fatura.isEmpty()) {
        n.Cobr.fat.nFat = S(ValorDoRotulo(fatura, "Número", 0));
        n.Cobr.fat.vOrig = Dec(LerValorPortal(ValorDoRotulo(fatura, "Valor Original", 0)));
        n.Cobr.fat.vDesc = Dec(LerValorPortal(ValorDoRotulo(fatura, "Valor do Desconto", 0)));
        n.Cobr.fat.vLiq = Dec(LerValorPortal(ValorDoRotulo(fatura, "Valor Líquido", 0)));
    }
    if (AcharPortal(t, "Duplicatas") >= 0) {
        // The section that follows the instalments differs by layout version, and its title marks
        // where they end. The comparison is on the exact text "4.00".
        QString dups =
            Entre(t, "Duplicatas", versao == "4.00" ? "Formas de Pagamento" : "Informações Adicionais");
        // The column headings end with a "Valor" cell; what follows is data in groups of three
        // cells: number, due date, value.
        dups = TextoApos(dups, "Valor" + Sep);
        // Takes the next cell off the front of dups, so the three calls in the loop must keep the
        // order of the columns. Past the end it returns empty texts.
        const auto proxima = [&dups]() {
            const int p = AcharPortal(dups, Sep);
            const QString celula = p < 0 ? dups : dups.left(p);
            dups = p < 0 ? QString() : dups.mid(p + Sep.size());
            return celula.trimmed();
        };
        // "001|&|05/04/2024|&|150,00|&|" gives one instalment and leaves dups empty. A remainder
        // of four characters or fewer is too short for another row and ends the loop.
        do {
            auto& d = n.Cobr.dup.New();
            d.nDup = S(proxima());
            d.dVenc = DataHoraPortal(proxima());
            d.vDup = Dec(LerValorPortal(proxima()));
        } while (dups.size() > 4);
    }
    // Here the value sits in the cell after "Descrição", not in the same one, so the separator is
    // part of the label. The text is cut at the section title first, because other sections also
    // have a "Descrição".
    if (AcharPortal(t, "Informações Complementares de Interesse do Contribuinte") >= 0)
        n.InfAdic.infCpl =
            S(ValorDoRotulo(t.mid(AcharPortal(t, "Informações Complementares de Interesse do Contribuinte")),
                            "Descrição" + Sep, 0));
}

void LerIcmsItem(const QString& linha, nfe::TDetCollectionItem& item)
{
    auto& icms = item.Imposto.ICMS;
    icms.orig =
        Codigo(ValorDoRotulo(linha, "Origem da Mercadoria", 1), orig0,
               [](bool& ok, const std::string& s) { return StrToOrig(ok, QString::fromStdString(s)); });
    // A Simples Nacional item has a CSOSN and any other a CST, so only one of the two is set. Four
    // characters are taken because a blank before the code uses up one: " 102" trims to 102.
    const QString csosn = ValorDosRotulos(linha,
                                          {"Código de Situação da Operação ? Simples Nacional",
                                           "|Código de Situação da Operação - Simples Nacional",
                                           "|Código de Situação da Operação "},
                                          4);
    if (!csosn.isEmpty())
        icms.CSOSN = Codigo(csosn.left(3), csosnVazio, [](bool& ok, const std::string& s) {
            return StrToCSOSNIcms(ok, QString::fromStdString(s));
        });
    else
        icms.CST = Codigo(
            ValorDoRotulo(linha, "Tributação do ICMS", 3).right(2), cst00,
            [](bool& ok, const std::string& s) { return StrToCSTICMS(ok, QString::fromStdString(s)); });
    const auto v = [&](QStringList rotulos) {
        return Dec(LerValorPortal(ValorDosRotulos(linha, rotulos, 0)));
    };
    icms.pRedBC = v({"Percentual Redução de BC do ICMS Normal"});
    // The labels are tried from the most specific to the most general. The general ones would also
    // match cells of other taxes, so they must stay last.
    icms.vBC = v({"Base de Cálculo do ICMS Normal", "|Base de Cálculo", "Valor da BC do ICMS"});
    icms.pICMS = v({"Alíquota do ICMS Normal", "Alíquota ICMS Normal", "|Alíquota"});
    icms.vICMS = v({"Valor do ICMS Normal", "|Valor do ICMS"});
    icms.vBCST = v({"Base de Cálculo do ICMS ST", "Valor da BC do ICMS ST"});
    icms.pICMSST = v({"Alíquota do ICMS ST", "Alíquota do Imposto do ICMS ST"});
    icms.vICMSST = v({"Valor do ICMS ST"});
    icms.pMVAST = v({"Percentual da margem de valor Adicionado do ICMS ST", "Percentual do MVA do ICMS ST"});
}

void LerPisCofinsItem(const QString& linha, nfe::TDetCollectionItem& item)
{
    const int pp = AcharPortal(linha, "|PIS|");
    if (pp >= 0) {
        // Starting at the PIS cell makes the general labels below find the PIS values and not the
        // ICMS ones that come earlier in the row.
        const QString t = linha.mid(pp);
        auto& pis = item.Imposto.PIS;
        pis.CST = Codigo(ValorDoRotulo(t, "CST", 2), nfe::pis01, [](bool& ok, const std::string& s) {
            return StrToCSTPIS(ok, QString::fromStdString(s));
        });
        pis.vBC = Dec(LerValorPortal(ValorDoRotulo(t, "|Base de Cálculo", 0)));
        pis.pPIS = Dec(LerValorPortal(ValorDoRotulo(t, "|Alíquota", 0)));
        pis.vPIS = Dec(LerValorPortal(ValorDoRotulo(t, "|Valor", 0)));
    }
    const int pc = AcharPortal(linha, "|COFINS|");
    if (pc >= 0) {
        // The COFINS value may be the last cell of the item, and ValorDoRotulo answers empty for a
        // cell that no separator closes; the added one closes it.
        const QString t = linha.mid(pc) + Sep;
        auto& cof = item.Imposto.COFINS;
        cof.CST = Codigo(ValorDoRotulo(t, "CST", 2), nfe::cof01, [](bool& ok, const std::string& s) {
            return StrToCSTCOFINS(ok, QString::fromStdString(s));
        });
        cof.vBC = Dec(LerValorPortal(ValorDoRotulo(t, "|Base de Cálculo", 0)));
        cof.pCOFINS = Dec(LerValorPortal(ValorDoRotulo(t, "|Alíquota", 0)));
        cof.vCOFINS = Dec(LerValorPortal(ValorDoRotulo(t, "|Valor", 0)));
    }
}

// Expects the row as LerProdutos rebuilds it: separator, item number, separator, then the head
// cells. The head is read by position and the rest by label over the whole row.
void LerItem(const QString& linha, nfe::TDetCollectionItem& item)
{
    auto& p = item.Prod;
    QString resto = TextoApos(linha, Sep);
    // Each call consumes one cell of the head, so the order of the calls is the order of the
    // columns: number, description, quantity, unit, total.
    const auto celula = [&resto]() {
        const int q = AcharPortal(resto, Sep);
        const QString c = q < 0 ? resto : resto.left(q);
        resto = q < 0 ? QString() : resto.mid(q + Sep.size());
        return c.trimmed();
    };
    bool ok = false;
    p.nItem = celula().toInt(&ok);
    if (!ok)
        throw ErroConversaoPortal("Número de item inválido");
    p.xProd = S(celula());
    celula(); // the quantity of the row's head; the detail gives it exactly
    p.uCom = S(celula());
    p.vProd = Dec(LerValorPortal(celula()));
    p.cProd = S(ValorDoRotulo(linha, "Código do Produto", 0));
    p.NCM = S(ValorDoRotulo(linha, "Código NCM", 0));
    p.CEST = S(ValorDoRotulo(linha, "Código CEST", 0));
    p.DefinirCFOP(S(ValorDoRotulo(linha, "CFOP", 0)));
    p.cBenef = S(ValorDoRotulo(linha, "Código de Benefício Fiscal na UF", 0));
    p.vDesc = Dec(LerValorPortal(ValorDoRotulo(linha, "Valor do Desconto", 0)));
    p.vFrete = Dec(LerValorPortal(ValorDoRotulo(linha, "Valor Total do Frete", 0)));
    p.cEAN = S(ValorDoRotulo(linha, "Código EAN Comercial", 0));
    p.qCom = Dec(LerValorPortal(ValorDoRotulo(linha, "Quantidade Comercial", 0)));
    p.cEANTrib = S(ValorDoRotulo(linha, "Código EAN Tributável", 0));
    p.uTrib = S(ValorDoRotulo(linha, "Unidade Tributável", 0));
    p.qTrib = Dec(LerValorPortal(ValorDoRotulo(linha, "Quantidade Tributável", 0)));
    p.vUnCom = Dec(LerValorPortal(ValorDoRotulo(linha, "Valor unitário de comercialização", 0)));
    p.vUnTrib = Dec(LerValorPortal(ValorDoRotulo(linha, "Valor unitário de tributação", 0)));
    p.vOutro = Dec(LerValorPortal(ValorDoRotulo(linha, "Outras despesas acessórias", 0)));
    p.xPed = S(ValorDoRotulo(linha, "Número do pedido de compra", 0));
    // The ANVISA code decides whether the item is a medicine; without it no med or rastro row is
    // created, and a lot number on the page is not read.
    const QString anvisa = ValorDoRotulo(linha, "Código de Produto da ANVISA", 0);
    if (!anvisa.isEmpty()) {
        auto& med = p.med.New();
        med.cProdANVISA = S(anvisa);
        med.vPMC = Dec(LerValorPortal(ValorDoRotulo(linha, "Preço Máximo Consumidor", 0)));
        auto& r = p.rastro.New();
        r.nLote = S(ValorDoRotulo(linha, "Número do Lote do produto", 0));
        r.qLote = Dec(LerValorPortal(ValorDoRotulo(linha, "Quantidade de produto no Lote", 0)));
        // These dates come as yyyy-mm-dd, unlike the dd/mm/yyyy of DataHoraPortal: "2024-03-05" is
        // cut at 0, 5 and 8. An empty text gives zeros.
        const auto data = [](const QString& iso) {
            return nfe::DataHora{iso.left(4).toInt(), iso.mid(5, 2).toInt(), iso.mid(8, 2).toInt()};
        };
        r.dFab = data(ValorDoRotulo(linha, "Data de fabricação/ Produção", 0));
        r.dVal = data(ValorDoRotulo(linha, "Data de validade", 0));
    }
    const int imp = AcharPortal(linha, "|Imposto de Importação|");
    // The import tax has its own base and rate cells. Cutting the row before it keeps the general
    // ICMS labels from picking those up when the ICMS lacks them.
    LerIcmsItem(imp < 0 ? linha : linha.left(imp), item);
    LerPisCofinsItem(linha, item);
    // "|Descrição" is searched only from this title on, since the same label can occur earlier in
    // the row.
    const int ad = AcharPortal(linha, "|Informações adicionais do produto");
    if (ad >= 0)
        item.infAdProd = S(ValorDoRotulo(linha.mid(ad), "|Descrição", 0));
}

// Finds the items by their number cells, slices the text from each one to the next, renumbers the
// slices and passes them to LerItem.
void LerProdutos(const QString& produtos, nfe::TNFe& n)
{
    struct TItens
    {
        int numero, inicio;
    };
    std::vector<TItens> linhas;
    for (int i = 1; i <= 999; ++i) {
        // Only a cell holding nothing but the number matches, at its first occurrence. A number
        // that is not found is skipped, so gaps do not end the search.
        const int p = int(produtos.indexOf(Sep + QString::number(i) + Sep));
        if (p >= 0)
            linhas.push_back({i, p});
    }
    // Each slice ends where the next entry starts, so the starts must ascend; the last item runs
    // to the end of the text.
    std::sort(linhas.begin(), linhas.end(),
              [](const TItens& a, const TItens& b) { return a.inicio < b.inicio; });
    int sequencia = 0;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const int fim = i + 1 < linhas.size() ? linhas[i + 1].inicio : int(produtos.size());
        QString linha = produtos.mid(linhas[i].inicio, fim - linhas[i].inicio);
        linha = TextoApos(TextoApos(linha, Sep), Sep); // its leading separator and its own number cell
        // The running number replaces the page's own: items 1, 2 and 4 become 1, 2 and 3. LerItem
        // reads it back as nItem.
        linha = Sep + QString::number(++sequencia) + Sep + linha;
        LerItem(linha, n.Det.New());
    }
}

} // namespace

// A label and its value share a cell once the tags are gone, so the value is what follows the
// label. In "Tipo de Emissão1 - Normal|&|" a tamanho of 0 gives "1 - Normal" and a tamanho of 1
// gives "1". Blanks around the label are ignored, a leading bar is not, and only the first match
// counts.
QString ValorDoRotulo(const QString& texto, const QString& rotulo, int tamanho)
{
    const QString r = rotulo.trimmed();
    if (r.isEmpty())
        return {};
    const int p = AcharPortal(texto, r);
    if (p < 0)
        return {};
    const QString depois = texto.mid(p + r.size());
    // The length is counted before trimming, so a blank after the label uses up one character, and
    // the cut does not stop at a separator.
    if (tamanho > 0)
        return depois.left(tamanho).trimmed();
    const int f = AcharPortal(depois, Sep);
    return f < 0 ? QString() : depois.left(f).trimmed();
}

// Covers the different wordings of a label: the first one that yields a non-empty value wins, so
// an empty cell also moves on to the next label.
QString ValorDosRotulos(const QString& texto, const QStringList& rotulos, int tamanho)
{
    for (const QString& r : rotulos) {
        const QString v = ValorDoRotulo(texto, r, tamanho);
        if (!v.trimmed().isEmpty())
            return v;
    }
    return {};
}

// By default points separate thousands: "1.234,56" becomes 1234.56. With pontosDecimais the point
// is the decimal mark and "4.00" stays 4. Unreadable or empty text gives 0, so callers cannot tell
// a missing value from a zero.
double LerValorPortal(const QString& texto, bool pontosDecimais)
{
    QString t = texto.trimmed();
    if (pontosDecimais)
        t.replace('.', ',');
    else
        t.remove('.');
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// Gives one cell per block element. "<td><label>Número</label><span>123</span></td>" becomes the
// cell "Número123", which is the shape ValorDoRotulo expects. No separator is put before the first
// cell or after the last.
QString AchatarPaginaPortal(const QString& html)
{
    const QString maiusculas = html.toUpper();
    QString corpo = html;
    const int b = int(maiusculas.indexOf("<BODY"));
    if (b >= 0) {
        const int g = int(maiusculas.indexOf('>', b));
        const int f = int(maiusculas.lastIndexOf("</BODY"));
        corpo = html.mid(g + 1, (f > g ? f : html.size()) - g - 1);
    }
    // The page's own line breaks must go first, because from here on a line break marks the start
    // of a cell.
    corpo.remove('\r').remove('\n');
    static const QRegularExpression brancos(" {2,}");
    corpo.replace(brancos, " ");
    // The blank or ">" required after the name keeps "<p" from matching "<param" and "<li" from
    // matching "<link".
    static const QRegularExpression blocos("<(td|tr|li|h1|ul|div|p|table|tbody|fieldset)([\\s>])",
                                           QRegularExpression::CaseInsensitiveOption);
    corpo.replace(blocos, "\n<\\1\\2");
    static const QRegularExpression marcas("<[^>]*>");
    // Inline tags vanish without a trace, which joins a label to its value; this has to follow the
    // step above, which still needs the block tags.
    corpo.remove(marcas);
    QStringList linhas;
    for (const QString& l : corpo.split('\n')) {
        const QString t = l.trimmed();
        // Drops blank cells and the remains of scripts and styles. The readers that count cells,
        // such as the events and instalments, depend on blank ones being gone. The words are
        // tested as case-sensitive substrings of the whole cell.
        if (t.isEmpty() || t == "&nbsp;" || t.contains("function") || t.contains("document") ||
            t.contains('{') || t.contains('}'))
            continue;
        linhas << t;
    }
    QString achatado = linhas.join('\n');
    achatado.remove("&nbsp;");
    achatado.replace("&amp;", "&");
    achatado.replace('\n', Sep);
    return achatado;
}

QString ConverterPaginaNFeEmXml(const QString& html)
{
    const QString texto = AchatarPaginaPortal(html);
    nfe::TNFe n;
    // From here the text is cut from left to right, each cut working on what the previous one
    // left: identification, issuer, recipient with totals, transport with billing, products. A
    // title that is not found leaves its part empty and passes the text on whole.
    auto [g, r] = SepararNoRotulo("Dados do Emitente", texto);
    // Without the issuer's title the identification labels are searched in the whole page.
    if (g.isEmpty())
        g = texto;
    LerIdentificacao(g, r, n);
    QString versao;
    // Read again as text because LerTransporteECobranca compares it with "4.00"; the number stored
    // in the note would not do for that.
    if (AcharPortal(g, "Dados Gerais") >= 0)
        versao = ValorDoRotulo(g.mid(AcharPortal(g, "Dados Gerais")), "Versão XML", 0);
    if (AcharPortal(r, "Informações Adicionais de Interesse do Fisco") >= 0)
        n.InfAdic.infAdFisco = S(ValorDoRotulo(
            r.mid(AcharPortal(r, "Informações Adicionais de Interesse do Fisco")), "Descrição", 0));
    auto [emitente, resto] = SepararNoRotulo(
        AcharPortal(r, "Dados do Remetente") >= 0 ? "Dados do Remetente" : "Dados do destinatário", r);
    LerEmitente(emitente.isEmpty() ? r : emitente, n);
    auto [destinatario, resto2] = SepararNoRotulo("Dados do Transporte", resto);
    LerDestinatario(destinatario, n);
    LerTotais(destinatario, n);
    auto [transporte, produtos] = SepararNoRotulo("Dados dos Produtos e Serviços", resto2);
    LerTransporteECobranca(transporte, n, versao);
    // The skip is a fixed count, while the items are found by searching. If the text before the
    // first item became shorter, the cut could take away that item's number cell.
    LerProdutos(produtos.mid(87), n);
    nfe::TNFeW escritor(n);
    escritor.GerarXml();
    QString xml = escritor.Gerador.ArquivoFormatoXML;
    // Without a protocol number the XML stays the bare note. With one, note and protocol are put
    // under a common nfeProc, unless the writer has already done so.
    if (!n.procNFe.nProt.empty() && !xml.contains("<nfeProc")) {
        xml = "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + xml +
              "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>" +
              QString::fromStdString(n.procNFe.verAplic) + "</verAplic><chNFe>" +
              QString::fromStdString(n.procNFe.chNFe) + "</chNFe><dhRecbto>" +
              QString::fromStdString(n.procNFe.dhRecbto.dataHora()) + "</dhRecbto><nProt>" +
              QString::fromStdString(n.procNFe.nProt) + "</nProt><digVal>" +
              QString::fromStdString(n.procNFe.digVal) + "</digVal><cStat>" +
              QString::number(n.procNFe.cStat) + "</cStat><xMotivo>" +
              QString::fromStdString(n.procNFe.xMotivo) + "</xMotivo></infProt></protNFe></nfeProc>";
    }
    return xml;
}

QString EnderecoConsultaPortal(const QString& base, const QString& chave)
{
    // The key may come with blanks or points, as only its digits go into the address.
    return base + "/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=XbSeqxE8pl8=&nfe=" +
           Digitos(chave);
}

// Sets resultado when the page is a note's page and sucesso when it was read through; mensagem
// carries a conversion error or a failure to write the file. The file is named after the digits of
// the key, and an existing one is overwritten.
PaginaPortal LerPaginaPortal(const QString& html, const QString& chave, const QString& pasta)
{
    PaginaPortal r;
    // This marker tells the note's page from any other answer of the portal, which gives back the
    // default result without a message.
    if (!html.contains("aba_container"))
        return r;
    r.resultado = true;
    try {
        const QString corpo = AchatarPaginaPortal(html);
        // A note's page without any text counts as read but leaves arquivo empty, so callers have
        // to check the path before opening it.
        if (corpo.trimmed().isEmpty()) {
            r.sucesso = true;
            return r;
        }
        const QString xml = ConverterPaginaNFeEmXml(html);
        QDir().mkpath(pasta);
        r.arquivo = QDir(pasta).filePath(Digitos(chave) + ".XML");
        QFile f(r.arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml.toUtf8()) < 0)
            r.mensagem = "Verifique o Diretório de Dowload do XML!\r" + pasta;
        r.sucesso = true;
    } catch (const std::exception& e) {
        r.mensagem = "Erro ao recuperar dados: " + QString::fromUtf8(e.what());
        // No path may remain beside an error, or a caller could load a file that this page did not
        // produce.
        r.arquivo.clear();
    }
    return r;
}

// An error while fetching comes back as a message with resultado left at its default, whereas a
// conversion error from LerPaginaPortal has resultado set.
PaginaPortal BuscarPaginaPortal(const QString& base, const QString& chave, const QString& pasta)
{
    try {
        const QByteArray pagina = HttpGet(EnderecoConsultaPortal(base, chave), 30);
        return LerPaginaPortal(QString::fromUtf8(pagina), chave, pasta);
    } catch (const std::exception& e) {
        PaginaPortal r;
        r.mensagem = "Erro ao recuperar dados: " + QString::fromUtf8(e.what());
        return r;
    }
}
