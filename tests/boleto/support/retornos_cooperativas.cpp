/*
 * Makes the return files by which cooperative and regional banks report paid titles, as lists of
 * fixed-width lines. RetornoCooperativa picks the CNAB 240 or CNAB 400 writer, and each writer
 * places the nosso número, date and amount where the chosen bank keeps them. Branch, account and
 * CNPJ are written into the headers and records as constants that agree with the beneficiary
 * NovoBoleto sets up, so a change there has to be repeated here. LayoutsCooperativas lists pairs
 * of bank and layout that the writers know.
 */
#include "support/retornos_cooperativas.h"

#include "boleto/engine/texto_cnab.h"

#include <initializer_list>
#include <utility>

namespace {

using boleto::PadEsquerda;
using boleto::ZerosEsquerda;

using Campos = std::initializer_list<std::pair<int, QString>>;

// Positions are 1-based, as in the layout tables. The line keeps its width as long as each text
// ends inside it.
QString linha(int largura, Campos campos)
{
    QString l(largura, QLatin1Char(' '));
    for (const auto& [pos, texto] : campos)
        l.replace(pos - 1, texto.size(), texto);
    return l;
}

QString latino(const char* texto)
{
    return QString::fromLatin1(texto);
}

// The nosso número arrives as text and is filled to the bank's width: "123" at width 8 becomes
// 00000123.
QString zeros(const QString& numero, int largura)
{
    return PadEsquerda(numero, largura, QLatin1Char('0'));
}

// 31 March 2025 gives 310325 here and 31032025 in longa; the two widths shift the fields that
// follow, so they cannot be swapped.
QString curta(const QDate& d)
{
    return d.toString(QStringLiteral("ddMMyy"));
}

QString longa(const QDate& d)
{
    return d.toString(QStringLiteral("ddMMyyyy"));
}

// The beneficiary of the return: the one the settlement's account holds.
const QString kCnpj = QStringLiteral("11222333000181");

// Writes one header, one record per title and a trailer. The header is added while the list is
// still empty, that is, with the first title, so an empty list of titles gives the trailer alone.
// A bank without a case gives no lines at all.
QStringList cnab400(TZEDiTipoCobranca tipo, const std::vector<TituloPagoCooperativa>& titulos)
{
    QStringList l;
    // Holds what the bank headers share and then writes the bank's own fields over it, which is
    // where the branch, account or CNPJ goes. The date is fixed at 7 March 2025, the day
    // NovoBoleto's clock shows, whatever the titles' dates.
    const auto cabecalho = [](const char* banco, Campos campos) {
        QString h = linha(
            400,
            {{1, latino("02RETORNO01COBRANCA")}, {47, latino("FARMACIA ZEFRA")}, {77, latino(banco)}, {95, latino("070325")}});
        for (const auto& [pos, texto] : campos)
            h.replace(pos - 1, texto.size(), texto);
        return h;
    };
    for (const TituloPagoCooperativa& t : titulos) {
        // The amount is in cents over 13 digits: 12345 cents become 0000000012345, filling
        // positions 254 to 266 where a record puts it at 254.
        const QString valor = ZerosEsquerda(t.centavos, 13);
        const QString n = t.nossoNumero;
        switch (tipo) {
        case cobSicred:
            if (l.isEmpty())
                l << cabecalho("748", {{27, latino("00123") + kCnpj}});
            // Code and date go in as one text: 06 at 109 and 110, then ddMMyy from 111 to 116.
            // Several banks below do the same.
            l << linha(400, {{1, latino("1")},
                             {14, latino("A")},
                             {48, zeros(n, 8)},
                             {109, latino("06") + curta(t.data)},
                             {254, valor},
                             {319, latino("00")}});
            break;
        case cobBancoob:
            if (l.isEmpty())
                l << cabecalho("756", {});
            // The text at 1 covers the record type 1, the 02 and the 14 digits of the CNPJ, up to
            // position 17. The one at 107 starts two places earlier than for other banks, so that
            // 06 still falls on 109.
            l << linha(
                400,
                {{1, latino("102") + kCnpj}, {67, zeros(n, 7)}, {107, latino("0106") + curta(t.data)}, {254, valor}});
            break;
        case cobBanrisul:
            if (l.isEmpty())
                l << cabecalho("041", {{27, latino("0123")}, {31, latino("123")}});
            l << linha(400, {{1, latino("1")}, {63, zeros(n, 10)}, {109, latino("06") + curta(t.data)}, {254, valor}});
            break;
        case cobBanestes:
            if (l.isEmpty())
                l << cabecalho("021", {{27, latino("00000012345")}});
            l << linha(
                400,
                {{1, latino("102") + kCnpj}, {63, zeros(n, 8)}, {109, latino("06") + curta(t.data)}, {254, valor}});
            break;
        case cobBancoMercantil:
            if (l.isEmpty())
                l << cabecalho("389", {{27, latino("00000000000000000123")}});
            l << linha(400, {{1, latino("102") + kCnpj},
                             {26, latino("0123")},
                             {30, latino("0012345")},
                             {71, zeros(n, 6)},
                             {109, latino("06") + curta(t.data)},
                             {254, valor}});
            break;
        case cobBancoDoNordeste:
            if (l.isEmpty())
                l << cabecalho("004", {{27, latino("0123")}, {33, latino("0012345")}});
            // Starting at 108 with one more digit in front also brings 06 to position 109.
            l << linha(
                400,
                {{1, latino("102") + kCnpj}, {63, zeros(n, 7)}, {108, latino("106") + curta(t.data)}, {254, valor}});
            break;
        case cobBRB:
            // This bank does not use the shared header: its date has eight digits and comes from
            // the first title. The eight-digit date in the records takes 111 to 118, and the
            // amount sits at 258.
            if (l.isEmpty())
                l << linha(400, {{1, latino("02RETORNO")}, {95, longa(t.data)}});
            l << linha(400, {{1, latino("1")}, {71, zeros(n, 12)}, {109, latino("06") + longa(t.data)}, {258, valor}});
            break;
        case cobBancoCECRED:
        case cobBancoAilos:
            if (l.isEmpty())
                l << cabecalho("085", {{27, latino("01234000123456")}, {41, latino("000123")}});
            // Both types share this layout, whose title record starts with 7 instead of 1. The
            // nosso número fills 17 positions, 64 to 80, and the amount is read from 306, not 254.
            l << linha(400, {{1, latino("7")},
                             {64, zeros(n, 17)},
                             {87, latino("00")},
                             {107, latino("0106") + curta(t.data)},
                             {306, valor}});
            break;
        case cobUnicredRS:
            if (l.isEmpty())
                l << cabecalho("091", {{27, latino("00000000000000000123")}});
            l << linha(400, {{1, latino("102") + kCnpj},
                             {22, latino("021")},
                             {26, latino("0123")},
                             {30, latino("000000012345")},
                             {71, zeros(n, 10)},
                             {109, latino("06") + curta(t.data)},
                             {254, valor}});
            break;
        case cobUnicredES:
            // The header field of this bank sits at 108, beyond the fields the shared header
            // fills.
            if (l.isEmpty())
                l << cabecalho("136", {{108, latino("00000000000123")}});
            // The amount is at 306 here as well, though the other UNICRED case keeps it at 254;
            // the two are separate layouts and cannot share a case.
            l << linha(400, {{1, latino("102") + kCnpj},
                             {18, latino("0123")},
                             {23, latino("00012345")},
                             {31, latino("6")},
                             {46, zeros(n, 17)},
                             {109, latino("06") + curta(t.data)},
                             {306, valor}});
            break;
        case cobCrediSIS:
            if (l.isEmpty())
                l << cabecalho("097", {{27, latino("0123")}, {32, latino("00012345")}});
            // 18 fills 107 and 108, so 06 is again at 109 and the date at 111.
            l << linha(400, {{1, latino("1")},
                             {63, zeros(n, 11)},
                             {81, latino("00")},
                             {107, latino("1806") + curta(t.data)},
                             {254, valor}});
            break;
        case cobBanese:
            if (l.isEmpty())
                l << cabecalho("047", {{27, latino("000012345")}});
            l << linha(
                400,
                {{1, latino("102") + kCnpj}, {63, zeros(n, 8)}, {109, latino("06") + curta(t.data)}, {254, valor}});
            break;
        default:
            // Leaves at once without the trailer, so the caller sees an empty list for an unknown
            // bank.
            return {};
        }
    }
    l << linha(400, {{1, latino("9")}});
    return l;
}

// The switch gathers the bank's differences, and the code after it writes the parts the banks
// share: file header, batch header, a pair of segments T and U for each title, and two trailers. A
// new bank needs its code and the place and width of the nosso número; other values may keep their
// defaults.
QStringList cnab240(TZEDiTipoCobranca tipo, const std::vector<TituloPagoCooperativa>& titulos)
{
    QString banco, cabecalho, lote;
    // Where segment T takes the nosso número and at what width; where segment U takes the amount
    // received.
    int inicioNosso = 0, larguraNosso = 0, recebido = 93;
    QString carteira;
    switch (tipo) {
    case cobSicred:
        banco = latino("748");
        cabecalho = linha(240, {{18, latino("2") + kCnpj}, {33, latino("00123")}, {54, latino("0123")}});
        inicioNosso = 38, larguraNosso = 8;
        break;
    case cobBancoob:
        banco = latino("756");
        cabecalho = linha(240, {{53, latino("00123")}, {59, latino("000000012345")}, {71, latino("6")}});
        // PadEsquerda widens the 14-digit CNPJ to 15 with a leading zero, so after the 2 at
        // position 18 it ends at 33.
        lote = linha(240, {{18, latino("2") + PadEsquerda(kCnpj, 15, QLatin1Char('0'))}});
        inicioNosso = 40, larguraNosso = 7, carteira = latino("1");
        break;
    case cobBanrisul:
        banco = latino("041");
        lote = linha(240, {{20, kCnpj}, {54, latino("00123")}, {60, latino("000000012345")}});
        inicioNosso = 38, larguraNosso = 8;
        break;
    case cobBanestes:
        banco = latino("021");
        cabecalho = linha(240, {{19, kCnpj}, {59, latino("000000012345")}});
        lote = linha(240, {{9, latino("T")}});
        inicioNosso = 38, larguraNosso = 8, carteira = latino("1");
        break;
    case cobBancoCECRED:
    case cobBancoAilos:
        banco = latino("085");
        cabecalho = linha(240, {{18, latino("2") + kCnpj}, {53, latino("00123")}, {60, latino("00000012345")}});
        // With recebido at 78 the 15-digit amount fills 78 to 92; the default of 93 would put it
        // just after that field.
        inicioNosso = 38, larguraNosso = 17, carteira = latino("1"), recebido = 78;
        break;
    case cobUnicredRS:
        banco = latino("091");
        cabecalho = linha(240, {{18, latino("2") + kCnpj}});
        inicioNosso = 46, larguraNosso = 10, recebido = 78;
        break;
    case cobUnicredES:
        banco = latino("136");
        cabecalho = linha(240, {{18, latino("2") + kCnpj}});
        inicioNosso = 39, larguraNosso = 19, recebido = 78;
        break;
    case cobCrediSIS:
        banco = latino("097");
        cabecalho = linha(240, {{18, latino("2") + kCnpj}});
        inicioNosso = 52, larguraNosso = 6, carteira = latino("1"), recebido = 78;
        break;
    case cobBanese:
        banco = latino("047");
        cabecalho = linha(240, {{53, latino("00023")}, {59, latino("12345")}, {64, latino("6")}});
        lote = linha(240, {{19, latino("0") + kCnpj}});
        inicioNosso = 42, larguraNosso = 9;
        break;
    default:
        return {};
    }
    // A bank that sets no header or batch text gets a blank one. It must have its 240 characters
    // before the replacements below, which count on the positions being there.
    if (cabecalho.isEmpty())
        cabecalho = QString(240, QLatin1Char(' '));
    if (lote.isEmpty())
        lote = QString(240, QLatin1Char(' '));
    // These replacements use 0-based indexes, unlike linha: index 72 is position 73 and index 143
    // is position 144. They come after the bank's own fields and would overwrite any that touched
    // the same places. The 00000 is batch 0000 and record type 0.
    cabecalho.replace(0, 8, banco + latino("00000"));
    cabecalho.replace(72, 14, latino("FARMACIA ZEFRA"));
    // front() needs at least one title, so an empty list takes a fixed date.
    cabecalho.replace(143, 8, longa(titulos.empty() ? QDate(2025, 3, 7) : titulos.front().data));
    lote.replace(0, 8, banco + latino("00011"));
    QStringList l{cabecalho, lote};
    int sequencia = 0;
    for (const TituloPagoCooperativa& t : titulos) {
        // The opening text spans 17 positions: bank, batch 0001, record type 3, five digits of
        // sequence, T, a blank and 06. The 00001 in it is a filler that the next statement
        // replaces.
        QString segT =
            linha(240, {{1, banco + latino("0001300001T 06")}, {inicioNosso, zeros(t.nossoNumero, larguraNosso)}});
        // T and U share one counter, so the first title takes 00001 and 00002 and the second 00003
        // and 00004.
        segT.replace(8, 5, ZerosEsquerda(++sequencia, 5));
        // Position 58 lies past the nosso número of each bank here; the longest reach, 19 digits
        // from 39, ends at 57.
        if (!carteira.isEmpty())
            segT.replace(57, 1, carteira);
        // The amount and payment date travel in segment U while the nosso número is in T, so each
        // U must directly follow its T.
        QString segU = linha(240, {{1, banco + latino("0001300002U 06")},
                                   {recebido, ZerosEsquerda(t.centavos, 15)},
                                   {138, longa(t.data)}});
        segU.replace(8, 5, ZerosEsquerda(++sequencia, 5));
        l << segT << segU;
    }
    // Batch 0001 closes with record type 5, and the file with batch 9999 and type 9. Neither
    // carries totals; the rest of both lines is blank.
    l << linha(240, {{1, banco + latino("00015")}}) << linha(240, {{1, banco + latino("99999")}});
    return l;
}

} // namespace

// Each row needs a matching case in the writer of its layout, or its return comes out empty.
// Mercantil, Nordeste and BRB have no CNAB 240 case and so appear with c400 alone.
const std::vector<LayoutCooperativa>& LayoutsCooperativas()
{
    static const std::vector<LayoutCooperativa> layouts = {
        {cobSicred, c400, "748", "SICREDI"},
        {cobSicred, c240, "748", "SICREDI"},
        {cobBancoob, c400, "756", "SICOOB"},
        {cobBancoob, c240, "756", "SICOOB"},
        {cobBanrisul, c400, "041", "BANRISUL"},
        {cobBanrisul, c240, "041", "BANRISUL"},
        {cobBanestes, c400, "021", "BANESTES"},
        {cobBanestes, c240, "021", "BANESTES"},
        {cobBancoMercantil, c400, "389", "MERCANTIL"},
        {cobBancoDoNordeste, c400, "004", "NORDESTE"},
        {cobBRB, c400, "070", "BRB"},
        {cobBancoCECRED, c400, "085", "AILOS"},
        {cobBancoCECRED, c240, "085", "AILOS"},
        {cobUnicredRS, c400, "091", "UNICRED"},
        {cobUnicredRS, c240, "091", "UNICRED"},
        {cobUnicredES, c400, "136", "UNICRED DO BRASIL"},
        {cobUnicredES, c240, "136", "UNICRED DO BRASIL"},
        {cobCrediSIS, c400, "097", "CREDISIS"},
        {cobCrediSIS, c240, "097", "CREDISIS"},
        {cobBanese, c400, "047", "BANESE"},
        {cobBanese, c240, "047", "BANESE"},
    };
    return layouts;
}

QStringList RetornoCooperativa(TZEDiTipoCobranca tipo, TZEDiLayoutRemessa layout,
                               const std::vector<TituloPagoCooperativa>& titulos)
{
    // Whatever is not c240 is written as CNAB 400.
    return layout == c240 ? cnab240(tipo, titulos) : cnab400(tipo, titulos);
}
