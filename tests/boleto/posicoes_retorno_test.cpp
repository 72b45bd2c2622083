/*
 * Tests the return readers by writing values into a skeleton file and reading it through the
 * engine. A Leitura row says which record and position gets which text and which field must hold
 * what afterwards. Arquivo400 and Arquivo240 supply the skeleton; ConferirLeituras writes a case's
 * rows in order, reads the file once and compares through the two maps of extractors. Amount rows
 * come from Valores400, Valores240 and SegmentoU and are joined to a bank's own rows by operator+.
 * The maps are built once and then just read, and each case gets a new boleto, so cases do not
 * depend on one another.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/titulo.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

// Each field a bank's return reader takes, checked where the bank's layout puts it: a return
// file is built from the layout with a value of its own in every field the reader takes, read by
// the engine, and each value must land in its own title field (read as the layout says: trimmed
// or as it stands, cents, dates of six or eight digits, a field read only on some occurrences).
namespace {

using Extrator = std::function<QString(const TZEDiTitulo&)>;

// A date that is not valid turns into a fixed text instead of an empty one, so a row can state
// outright that no date is expected. The conditional cases rely on this: a credit date of 000000
// must come out as "(sem data)", and a failure message then says so in words rather than showing
// nothing between the quotes.
QString Data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("(sem data)");
}

// What a row names, as text: dates dd/mm/yyyy, amounts as the exact decimal writes them, kinds as
// their number in the list of occurrences.
const std::map<QString, Extrator>& Extratores()
{
    // Built on the first call and kept for the rest of the run, as a function-local static is
    // initialised once. The key is the name a row carries in campo, so a title field needs an
    // entry here before a row can name it. Enumerations are turned into their number, which is why
    // rows for Aceite, PessoaSacado or Ocorrencia expect the number of the constant. Lists are
    // joined with a bar, so the motives 01 and 16 read as 01|16 and an empty list as an empty
    // text.
    static const std::map<QString, Extrator> e = {
        {"SeuNumero", [](const TZEDiTitulo& t) { return t.SeuNumero; }},
        {"NumeroDocumento", [](const TZEDiTitulo& t) { return t.NumeroDocumento; }},
        {"NossoNumero", [](const TZEDiTitulo& t) { return t.NossoNumero(); }},
        {"Carteira", [](const TZEDiTitulo& t) { return t.Carteira(); }},
        {"Ocorrencia", [](const TZEDiTitulo& t) { return QString::number(int(t.OcorrenciaOriginal.Tipo)); }},
        {"Motivos", [](const TZEDiTitulo& t) { return t.MotivoRejeicaoComando.join(QLatin1Char('|')); }},
        {"DescricaoMotivos",
         [](const TZEDiTitulo& t) { return t.DescricaoMotivoRejeicaoComando.join(QLatin1Char('|')); }},
        {"DataOcorrencia", [](const TZEDiTitulo& t) { return Data(t.DataOcorrencia); }},
        {"DataCredito", [](const TZEDiTitulo& t) { return Data(t.DataCredito); }},
        {"DataLimitePagto", [](const TZEDiTitulo& t) { return Data(t.DataLimitePagto); }},
        {"DataBaixa", [](const TZEDiTitulo& t) { return Data(t.DataBaixa); }},
        {"Vencimento", [](const TZEDiTitulo& t) { return Data(t.Vencimento()); }},
        {"ValorDocumento", [](const TZEDiTitulo& t) { return t.ValorDocumento().texto(); }},
        {"ValorDespesaCobranca", [](const TZEDiTitulo& t) { return t.ValorDespesaCobranca.texto(); }},
        {"ValorOutrasDespesas", [](const TZEDiTitulo& t) { return t.ValorOutrasDespesas.texto(); }},
        {"ValorMoraJuros", [](const TZEDiTitulo& t) { return t.ValorMoraJuros.texto(); }},
        {"ValorIOF", [](const TZEDiTitulo& t) { return t.ValorIOF.texto(); }},
        {"ValorAbatimento", [](const TZEDiTitulo& t) { return t.ValorAbatimento.texto(); }},
        {"ValorDesconto", [](const TZEDiTitulo& t) { return t.ValorDesconto.texto(); }},
        {"ValorRecebido", [](const TZEDiTitulo& t) { return t.ValorRecebido.texto(); }},
        {"ValorOutrosCreditos", [](const TZEDiTitulo& t) { return t.ValorOutrosCreditos.texto(); }},
        {"ValorPago", [](const TZEDiTitulo& t) { return t.ValorPago.texto(); }},
        {"Aceite", [](const TZEDiTitulo& t) { return QString::number(int(t.Aceite)); }},
        {"EspecieDoc", [](const TZEDiTitulo& t) { return t.EspecieDoc; }},
        {"NomeSacado", [](const TZEDiTitulo& t) { return t.Sacado.NomeSacado; }},
        {"CNPJCPFSacado", [](const TZEDiTitulo& t) { return t.Sacado.CNPJCPF; }},
        {"PessoaSacado", [](const TZEDiTitulo& t) { return QString::number(int(t.Sacado.Pessoa)); }},
        {"CodigoLiquidacao", [](const TZEDiTitulo& t) { return t.CodigoLiquidacao; }},
        {"LiquidacaoBanco", [](const TZEDiTitulo& t) { return QString::number(t.Liquidacao.Banco); }},
        {"LiquidacaoAgencia", [](const TZEDiTitulo& t) { return t.Liquidacao.Agencia; }},
    };
    // The map goes out by reference, not by value, so iterators from two separate calls belong to
    // the same container. ConferirLeituras compares find() from one call with end() from another,
    // which would not be valid on two copies.
    return e;
}

// The beneficiary's branch, account and document as numbers: their setters format them (zeros to
// the bank's width, the CNPJ's punctuation), what a row checks is that the right digits were read.
QString Digitos(const QString& texto)
{
    // Keeping digits alone drops the punctuation a setter may have put in: 11.222.333/0001-81
    // gives 11222333000181, the same as the text written in the file.
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d += c;
    // Leading zeros go, but the last character stays: 0123 gives 123, 000 gives 0, and a text
    // without digits stays empty. Without the size test a field of zeros would look the same as a
    // field with no digits at all.
    while (d.size() > 1 && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}

// What a header row names, of the boleto component and its beneficiary after the reading.
using ExtratorArquivo = std::function<QString(const TZEDiBoleto&)>;
// These values belong to the boleto as a whole and not to one title, so the extractor takes the
// component. A row reaches them through the same campo member as the title fields, and none of the
// names here appears in Extratores, so a name points to one place.
const std::map<QString, ExtratorArquivo>& ExtratoresArquivo()
{
    // Branch, account and CNPJ go through Digitos here, and ConferirLeituras passes the expected
    // text of these three through it as well. Done on one side alone, 123 would be compared with
    // 0123 and fail. The others are compared as they stand, so zeros count: the 422 CNAB 240
    // header has 000765432 and expects the convênio 765432, while 041 keeps the zeros of
    // 0000000765432.
    static const std::map<QString, ExtratorArquivo> e = {
        {"NumeroArquivo", [](const TZEDiBoleto& b) { return QString::number(b.NumeroArquivo); }},
        {"DataArquivo", [](const TZEDiBoleto& b) { return Data(b.DataArquivo); }},
        {"DataCreditoLanc", [](const TZEDiBoleto& b) { return Data(b.DataCreditoLanc); }},
        {"Cedente.Nome", [](const TZEDiBoleto& b) { return b.Cedente.Nome; }},
        {"Cedente.Agencia", [](const TZEDiBoleto& b) { return Digitos(b.Cedente.Agencia()); }},
        {"Cedente.AgenciaDigito", [](const TZEDiBoleto& b) { return b.Cedente.AgenciaDigito; }},
        {"Cedente.Conta", [](const TZEDiBoleto& b) { return Digitos(b.Cedente.Conta()); }},
        {"Cedente.ContaDigito", [](const TZEDiBoleto& b) { return b.Cedente.ContaDigito; }},
        {"Cedente.CNPJCPF", [](const TZEDiBoleto& b) { return Digitos(b.Cedente.CNPJCPF()); }},
        {"Cedente.CodigoCedente", [](const TZEDiBoleto& b) { return b.Cedente.CodigoCedente; }},
        {"Cedente.Convenio", [](const TZEDiBoleto& b) { return b.Cedente.Convenio; }},
        {"Cedente.TipoInscricao",
         [](const TZEDiBoleto& b) { return QString::number(int(b.Cedente.TipoInscricao())); }},
    };
    return e;
}

// One field of the layout: the record it lies in (index of the line in the file), its first
// position, the text put there, the title field and what that field must hold after the reading
// (no title field: a field of the file the reader needs, such as the beneficiary's account).
struct Leitura
{
    // Counted from 0, as an index into linhas. In a CNAB 400 case 0 is the header and 1 the
    // detail; in a CNAB 240 case 0 and 1 are the file and batch headers, 2 is segment T and 3 is
    // segment U. Failure messages add 1, so they speak of record 2 where the table says 1.
    int registro;
    // Counted from 1, as the bank layouts count their positions. ConferirLeituras takes 1 off
    // before it touches the QString, so the numbers of a layout can be copied here unchanged.
    int inicio;
    // Its length decides how many positions are overwritten. A text shorter than the layout's
    // field leaves the rest of that field as the skeleton or an earlier row left it, so rows pad
    // with Largo or Z where the whole width matters.
    QString texto;
    // Null marks a row that is written but not compared. Several rows may name the same position
    // with different fields, which checks that one stretch of the file feeds them all: in the 021
    // case the date at 111 must land in DataOcorrencia, DataCredito and DataLimitePagto.
    const char* campo;
    // Not looked at when campo is null. It is what the reader makes of the text and may differ
    // from it: for 033 the number 12345678 is expected as 000001234567, its last digit dropped and
    // the rest filled with zeros to twelve.
    QString esperado;
};

// One return file together with what is expected of it. The tables initialise the first four
// members by position, so a member added in the middle or a changed order breaks them; a new one
// belongs at the end, with a default, as titulo has.
struct CasoPosicao
{
    // The text SCOPED_TRACE adds to a failure. It has to tell apart cases of the same product
    // within a table, such as cobBancoDoBrasil with a convênio of six and of seven digits.
    const char* nome;
    // Chooses the bank class that reads the file. It need not match the number written in the
    // file: cobBancoDoBrasilSICOOB reads a file numbered 756, and cobSafraBradesco one numbered
    // 422, as correspondents do.
    TZEDiTipoCobranca tipo;
    // The skeleton before the rows are applied. The width of its first line, 240 or 400, also
    // decides the layout passed to NovoBoleto, so a case has no separate member for it and cannot
    // contradict itself.
    QStringList linhas;
    // Applied from first to last, and completely before the reading, so where two rows overlap the
    // later one wins. Overlapping rows therefore have to agree on the characters they share;
    // otherwise the earlier row would expect a text that is no longer in the file.
    std::vector<Leitura> leituras;
    // The title the fields fill (from 0).
    int titulo = 0;
};

// Goes through the same Decimal type as the extractors, so both sides of a comparison write an
// amount in the same way, whatever that is. C(250075) is the text of 2500.75, and C(0) is what a
// row expects for an amount that must stay unread.
QString C(qint64 centavos)
{
    return Decimal::deCentavos(centavos).texto();
}
// An occurrence as the text the Ocorrencia extractor gives, the number of the constant. A failure
// thus shows two numbers, to be looked up in the enumeration, and not two names.
QString N(TZEDiTipoOcorrencia tipo)
{
    return QString::number(int(tipo));
}
// An amount as the file carries it: cents without a separator, with zeros on the left. Z(250075,
// 13) is 0000000250075 and Z(99, 7) is 0000099. Paired with C of the same number it gives the two
// sides of an amount row.
QString Z(qint64 centavos, int largura)
{
    // rightJustified fills but does not cut, so a number with more digits than largura comes out
    // longer than the field and would run into the next one when written.
    return QString::number(centavos).rightJustified(largura, QLatin1Char('0'));
}
// Fills a text field with blanks on the right, so the written text covers the whole field. It also
// serves as the expected value for readers that keep the field as it stands; a row for a reader
// that trims expects the bare text instead.
QString Largo(const char* texto, int largura)
{
    // Like rightJustified above, leftJustified leaves a text that is already too long as it is.
    // fromUtf8 makes the width count characters and not the bytes of the literal.
    return QString::fromUtf8(texto).leftJustified(largura);
}

// A CNAB 400 return of one detail: header with the bank's number at 77-79, the detail with its
// record type and the fixed fields given, the trailer.
QStringList Arquivo400(const char* banco, std::initializer_list<std::pair<int, QString>> detalhe = {})
{
    // With the default argument the detail starts out with nothing but its record type, and the
    // rows of the case put in the fields later.
    QString d = Linha(400, detalhe);
    // Goes in after the caller's fields and so wins over anything given for position 1. Where the
    // detail has another type, a row replaces it in turn: the 001 and 097 cases with a convênio of
    // seven digits write a 7 at position 1 of record 1.
    d.replace(0, 1, QStringLiteral("1"));
    // Header, detail and trailer become records 0, 1 and 2. The date at 95 is the 7th of March,
    // while rows that check DataArquivo write the 6th, so a passing check cannot come from the
    // date the skeleton already had.
    return {Linha(400, {{1, QStringLiteral("02RETORNO")},
                        {77, QString::fromLatin1(banco)},
                        {95, QStringLiteral("070325")}}),
            d, Linha(400, {{1, QStringLiteral("9")}, {395, QStringLiteral("000003")}})};
}

// A CNAB 240 return of one title: file header, batch header, segments T and U, batch and file
// trailers (lines 0 to 5).
QStringList Arquivo240(const char* banco)
{
    // In CNAB 240 every record opens with the bank's number, whereas the CNAB 400 skeleton has it
    // in the header alone. It is converted once here and put into all six lines.
    const QString b = QString::fromLatin1(banco);
    return {Linha(240, {{1, b}, {4, QStringLiteral("0000")}, {8, QStringLiteral("0")}}),
            Linha(240, {{1, b}, {4, QStringLiteral("0001")}, {8, QStringLiteral("1")}}),
            Linha(240, {{1, b},
                        {4, QStringLiteral("0001")},
                        {8, QStringLiteral("3")},
                        {9, QStringLiteral("00001")},
                        {14, QStringLiteral("T")}}),
            Linha(240, {{1, b},
                        {4, QStringLiteral("0001")},
                        {8, QStringLiteral("3")},
                        {9, QStringLiteral("00002")},
                        {14, QStringLiteral("U")}}),
            Linha(240, {{1, b}, {4, QStringLiteral("0001")}, {8, QStringLiteral("5")}}),
            Linha(240, {{1, b}, {4, QStringLiteral("9999")}, {8, QStringLiteral("9")}})};
}

// Works through each case in two passes over the same rows, first writing them and then comparing.
// Failures weigh differently. A mistake in a table, such as an unknown name or a position beyond
// the record, meets an ASSERT, which leaves this function and with it the remaining cases. A file
// the reader refuses costs its own case alone. A wrong value costs its own row alone, so one run
// shows every field of a case that went astray.
void ConferirLeituras(const std::vector<CasoPosicao>& casos)
{
    for (const CasoPosicao& c : casos) {
        // The trace lives until the end of the loop's body, so it goes with the failures of this
        // case and is gone when the next one starts.
        SCOPED_TRACE(c.nome);
        // A copy, because the case is const and its skeleton must not take on the values written
        // below.
        QStringList linhas = c.linhas;
        for (const Leitura& l : c.leituras) {
            // Checked ahead of the indexing in the next statements. Being an ASSERT, it returns
            // from the function before a record that does not exist can be touched.
            ASSERT_LT(l.registro, linhas.size());
            // The last position written may be the last of the record but not beyond it. A name of
            // 30 characters at 325 gives 324 + 30 = 354, well within 400. Past the end, replace
            // would lengthen the record, and the reader would then be given a line that the layout
            // does not allow.
            ASSERT_LE(l.inicio - 1 + l.texto.size(), linhas[l.registro].size())
                << l.campo << " em " << l.inicio;
            // As many characters go out as come in, so the record keeps its width and the fields
            // behind this one stay in place. Rows build on one another here: a later row sees, and
            // may overwrite, what an earlier one wrote.
            linhas[l.registro].replace(l.inicio - 1, l.texto.size(), l.texto);
        }
        // The layout follows the width of the header line, so a skeleton from Arquivo240 is read
        // as c240 and one from Arquivo400 as c400.
        auto b = NovoBoleto(c.tipo, linhas.first().size() == 240 ? c240 : c400);
        // Lets the reader write the beneficiary it finds in the file back into Cedente, which the
        // rows naming Cedente fields depend on. It has to be set before the reading below.
        b->LeCedenteRetorno = true;
        // Rows without a field matter at this call: they supply things the reader needs in order
        // to accept the file or to choose a branch, such as the account in the header of the 085
        // cases. When one of them is missing, the case shows up here and not in a comparison.
        try {
            LerRetornoDasLinhas(*b, linhas);
        } catch (const std::exception& e) {
            // An exception that left the function would end the whole test. Turned into a failure,
            // it is reported with its message under the trace of this case, and the cases after it
            // still run.
            ADD_FAILURE() << "o retorno não foi lido: " << e.what();
            // After a refusal there may be no title to look at, so the comparisons are skipped;
            // the next case starts with a boleto of its own.
            continue;
        }
        // Keeps the indexing below from running past the list when the reader accepted the file
        // but made no title of it. titulo is an int and size() is unsigned, hence the cast.
        ASSERT_GT(b->ListadeBoletos.size(), size_t(c.titulo));
        // A reference into the list of b, usable for the rest of this round, since nothing reads
        // another file into b before the round ends.
        const TZEDiTitulo& t = *b->ListadeBoletos[c.titulo];
        // The second pass begins when all rows are in the file and the file has been read once.
        // Rows that share positions are therefore judged against the same final text, whatever
        // their order.
        for (const Leitura& l : c.leituras) {
            // The text of such a row has done its work in the reading and there is nothing to
            // compare. The test also has to come first, as the name is used for the lookups that
            // follow.
            if (!l.campo)
                continue;
            // Names of the file and the beneficiary are tried before those of the title. Since the
            // two maps have no name in common, the order changes no result.
            const auto a = ExtratoresArquivo().find(QString::fromLatin1(l.campo));
            if (a != ExtratoresArquivo().end()) {
                // Comparing through QByteArray looks at the characters; == between two const char*
                // would compare addresses, and equal literals need not share one.
                const bool numero = QByteArray(l.campo) == "Cedente.Agencia" ||
                                    QByteArray(l.campo) == "Cedente.Conta" ||
                                    QByteArray(l.campo) == "Cedente.CNPJCPF";
                // For the three fields chosen above the expected text is reduced too: a branch
                // given as 0123 becomes 123, and so does the 0123 or 00123 a setter may have
                // stored. What is left to compare is the digits read. The message adds the
                // one-based record, the position and the text written, enough to find the row in a
                // long table.
                EXPECT_EQ(a->second(*b), numero ? Digitos(l.esperado) : l.esperado)
                    << l.campo << " (registro " << l.registro + 1 << ", posição " << l.inicio << ", \""
                    << l.texto.toStdString() << "\")";
                // The row is settled. Going on would look up a header name among the title fields,
                // not find it there and stop the function.
                continue;
            }
            const auto e = Extratores().find(QString::fromLatin1(l.campo));
            // A name in neither map is a slip in the table. The ASSERT stops on it, so the row
            // cannot pass unchecked, and end() is not dereferenced in the comparison that follows.
            ASSERT_NE(e, Extratores().end()) << l.campo;
            // The extractor gets the title, not the boleto, and its text is compared exactly.
            // Blanks kept or trimmed by the reader therefore make a difference, as do zeros in
            // front of a nosso número or wallet.
            EXPECT_EQ(e->second(t), l.esperado) << l.campo << " (registro " << l.registro + 1 << ", posição "
                                                << l.inicio << ", \"" << l.texto.toStdString() << "\")";
        }
    }
}

// The text has exactly 25 characters, the width of the field, so Largo adds nothing and
// SEU.trimmed() is the same text. Whether a reader trims this field shows in the rows that use a
// short text such as Largo("SEU42", 25).
const QString SEU = Largo("SEU NUMERO DO TITULO 0042", 25);

// The amounts of a CNAB 400 detail at the positions most layouts share, each of its own value.
std::vector<Leitura> Valores400(std::initializer_list<std::pair<int, const char*>> campos)
{
    std::vector<Leitura> v;
    // Starts at 1.01 and grows by 1.01 for each entry, so the first field gets 0000000000101, the
    // second 0000000000202 and so on. With different amounts side by side, a reader that takes a
    // neighbouring field gives a wrong value instead of passing by chance.
    qint64 centavos = 101;
    for (const auto& [inicio, campo] : campos) {
        // One variable supplies both the text written and the amount expected, so adding or moving
        // an entry changes the amounts after it but keeps the two sides in step. The record is
        // fixed at 1, the detail of Arquivo400, and the width at 13; amounts of another width,
        // such as the seven digits at 182, have rows of their own in the tables.
        v.push_back({1, inicio, Z(centavos, 13), campo, C(centavos)});
        // The step comes after the row is stored, so an entry's place in the list sets its amount:
        // the sixth gets 606. The 237 case relies on this where it repeats 606 by hand for the
        // same position.
        centavos += 101;
    }
    return v;
}
// The CNAB 240 counterpart of Valores400, with amounts of 15 digits and the record given by the
// caller, because the amounts of a title are spread over the segments there.
std::vector<Leitura> Valores240(int registro, std::initializer_list<std::pair<int, const char*>> campos)
{
    std::vector<Leitura> v;
    // Begins at 11.01 and not at 1.01, so no amount of this list equals the 101 cents that the
    // tables write as the fee in segment T. A reader that looked in the wrong segment would be
    // noticed.
    qint64 centavos = 1101;
    for (const auto& [inicio, campo] : campos) {
        // For U_COMUM the first entry writes 000000000001101 at position 18 and expects 11.01, the
        // second 000000000002202 at 33 and expects 22.02. Being 15 wide and 15 apart, neighbouring
        // fields meet without overlapping.
        v.push_back({registro, inicio, Z(centavos, 15), campo, C(centavos)});
        centavos += 1101;
    }
    return v;
}
// Lets a table write a bank's own rows plus the generated amounts and dates as one expression.
// std::vector has no + of its own; this one is found because the tests are in the same namespace,
// and it has to be declared before them.
std::vector<Leitura> operator+(std::vector<Leitura> a, const std::vector<Leitura>& b)
{
    // a was taken by value, so appending changes neither operand of the caller. The rows of b come
    // last and are thus also written last: where the two lists share a position, the right-hand
    // one has the final say.
    a.insert(a.end(), b.begin(), b.end());
    // Returning the parameter moves it out, so a chain of several + hands one growing vector along
    // from left to right.
    return a;
}

// The nosso número is expected in the form each bank class keeps, not as written. For 237 the
// digit after the eleventh goes (123456789015 gives 12345678901); for 748 the ninth goes and a
// zero comes in front (123456789 gives 012345678); 097 and 003 fill up to twenty; 001 with a
// convênio of six digits takes the convênio off the front (12345612345 gives 12345). Blank motives
// differ too: 041 skips them, so 01, blank, 16 gives 01|16, while 021 and 047 turn them into 00. A
// change to shared reading code has to respect both.
TEST(PosicoesDoRetorno, Cnab400DeCadaBancoLeCadaCampoEmSuaPosicao)
{
    // Some amounts are worked out, not copied. For 033, 202 and 267 are added: 3.03 + 4.04 = 7.07
    // of ValorMoraJuros. For 021 the fee comes off: 2500.00 - 1.01 = 2498.99 in ValorRecebido,
    // while ValorPago keeps 2500.00. For 399 the rows at 189, 215 and 280 write 5.05 and expect
    // zero, as those positions must be left unread. Occurrences matter as well: 422 and 041 use 03
    // because their motives are read on a refusal. For 085 the occurrence is named on the row of
    // the record type, since the text at 109 is already checked as CodigoLiquidacao.
    ConferirLeituras({
        {"033 CNAB 400", cobSantander, Arquivo400("033"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "12345678", "NossoNumero", "000001234567"},
             {1, 108, "5", "Carteira", "005"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 135, "01012   048", "Motivos", "012|048"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 174, "02", "EspecieDoc", "NP"},
             {1, 202, Z(303, 13), "ValorMoraJuros", C(707)},
             {1, 267, Z(404, 13), "ValorMoraJuros", C(707)},
             {1, 294, "S", "Aceite", QString::number(atSim)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
             {1, 302, Largo("JOSE DA SILVA", 36), "NomeSacado", Largo("JOSE DA SILVA", 36)},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {280, "ValorOutrosCreditos"}})},
        {"422 CNAB 400", cobBancoSafra, Arquivo400("422"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "123456789", "NossoNumero", "123456789"},
             {1, 105, "005", "Motivos", "005"},
             {1, 108, "1", "Carteira", "1"},
             {1, 109, "03", "Ocorrencia", N(toRetornoRegistroRecusado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 174, "NP", "EspecieDoc", "NP"},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"422 CNAB 400 pela 237", cobSafraBradesco, Arquivo400("422"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "123456789", "NossoNumero", "123456789"},
             {1, 105, "005", "Motivos", "005"},
             {1, 108, "1", "Carteira", "01"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"041 CNAB 400", cobBanrisul, Arquivo400("041"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "1234567890", "NossoNumero", "1234567890"},
             {1, 109, "03", "Ocorrencia", N(toRetornoRegistroRecusado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
             {1, 383, "01  16    ", "Motivos", "01|16"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"085 CNAB 400", cobBancoAilos, Arquivo400("085"),
         std::vector<Leitura>{
             {0, 27, "0123", nullptr, {}},
             {0, 32, "00012345", nullptr, {}},
             {1, 1, "7", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 39, SEU, "SeuNumero", SEU},
             {1, 64, "00000000001234567", "NossoNumero", "00000000001234567"},
             {1, 87, "01", "Motivos", "01"},
             {1, 107, "01", "Carteira", "01"},
             {1, 109, "06", "CodigoLiquidacao", "06"},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 176, "120325", "DataCredito", "12/03/2025"},
             {1, 182, Z(99, 7), "ValorDespesaCobranca", C(99)},
         } + Valores400({{189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"},
                         {306, "ValorRecebido"}})},
        {"399 CNAB 400", cobHSBC, Arquivo400("399"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 108, "1", "Carteira", "001"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 127, "12345678901", "NossoNumero", "0012345678901"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 189, Z(505, 13), "ValorOutrasDespesas", C(0)},
             {1, 215, Z(505, 13), "ValorIOF", C(0)},
             {1, 280, Z(505, 13), "ValorOutrosCreditos", C(0)},
             {1, 319, "0103000000", "Motivos", "01|03"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"}})},
        {"004 CNAB 400", cobBancoDoNordeste, Arquivo400("004"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "1234567", "NossoNumero", "1234567"},
             {1, 108, "1", "Carteira", "01"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 280, "1", "DescricaoMotivos", "01-Falta valor do IOC."},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"}})},
        {"756 CNAB 400 pela 237", cobBradescoSICOOB, Arquivo400("756"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 76, "123456", "NossoNumero", "123456"},
             {1, 108, "1", "Carteira", "01"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
             {1, 319, "0103000000", "Motivos", "01|03"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"021 CNAB 400", cobBanestes, Arquivo400("021"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "12345678", "NossoNumero", "12345678"},
             {1, 83, "AB", "CodigoLiquidacao", "AB"},
             {1, 108, "1", "Carteira", "01"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 111, "100325", "DataCredito", "10/03/2025"},
             {1, 111, "100325", "DataLimitePagto", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, "000" + Z(250075, 10), "ValorDocumento", C(250075)},
             {1, 174, "02", "EspecieDoc", "NP"},
             {1, 176, Z(101, 13), "ValorDespesaCobranca", C(101)},
             {1, 254, Z(250000, 13), "ValorPago", C(250000)},
             {1, 254, Z(250000, 13), "ValorRecebido", C(249899)},
             {1, 319, "01  000000", "Motivos", "01|00|00|00|00"},
         } + Valores400({{215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"756 CNAB 400", cobBancoSicoob, Arquivo400("756"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 67, "12345678", "NossoNumero", "1234567"},
             {1, 107, "01", "Carteira", "1"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 176, "120325", "DataCredito", "12/03/2025"},
             {1, 182, Z(99, 7), "ValorDespesaCobranca", C(99)},
         } + Valores400({{189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"099 CNAB 400", cobUniprime, Arquivo400("099"),
         std::vector<Leitura>{
             {1, 22, "009", "Carteira", "09"},
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 71, "12345678901", "NossoNumero", "12345678901"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
             {1, 319, "0103000000", "Motivos", "01|03"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"341 CNAB 400", cobItau, Arquivo400("341"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "12345678", "NossoNumero", "12345678"},
             {1, 83, "109", "Carteira", "109"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 111, "100325", "DataLimitePagto", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 166, "2371234", "LiquidacaoBanco", "237"},
             {1, 166, "2371234", "LiquidacaoAgencia", "1234"},
             {1, 174, "02", "EspecieDoc", "NP"},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
             {1, 325, Largo("JOSE DA SILVA", 30), "NomeSacado", Largo("JOSE DA SILVA", 30)},
             {1, 378, "01020304", "Motivos", "01|02|03|04"},
             {1, 393, "AA", "CodigoLiquidacao", "AA"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"237 CNAB 400", cobBradesco, Arquivo400("237"),
         std::vector<Leitura>{
             {1, 22, "009", "Carteira", "09"},
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 71, "123456789015", "NossoNumero", "12345678901"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 166, "2371234", "LiquidacaoBanco", "237"},
             {1, 166, "2371234", "LiquidacaoAgencia", "1234"},
             {1, 254, Z(606, 13), "ValorPago", C(606)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
             {1, 319, "0010000000", "Motivos", "00|10|00|00|00"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"104 CNAB 400", cobCaixaEconomica, Arquivo400("104"),
         std::vector<Leitura>{
             {1, 32, SEU, "SeuNumero", SEU},
             {1, 57, "14", "Carteira", "RG"},
             {1, 59, "140000000001234", "NossoNumero", "140000000001234"},
             {1, 80, "05", "Motivos", "5"},
             {1, 109, "99", "Ocorrencia", N(toRetornoRegistroRecusado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 294, "120325", "DataCredito", "12/03/2025"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"748 CNAB 400", cobSicred, Arquivo400("748"),
         std::vector<Leitura>{
             {0, 95, "20250306", "DataArquivo", "06/03/2025"},
             {0, 111, "0000042", "NumeroArquivo", "42"},
             {1, 14, "A", "Carteira", "A"},
             {1, 48, "123456789", "NossoNumero", "012345678"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 117, "DOC0000042", "SeuNumero", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 175, "C", "EspecieDoc", "NP"},
             {1, 319, "0100000000", "Motivos", "01"},
             {1, 329, "20250312", "DataCredito", "12/03/2025"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"001 CNAB 400, convênio de 7 dígitos", cobBancoDoBrasil, Arquivo400("001"),
         std::vector<Leitura>{
             {0, 41, "000000", nullptr, {}},
             {0, 101, "0000042", "NumeroArquivo", "42"},
             {0, 150, "3141592", "Cedente.Convenio", "3141592"},
             {1, 1, "7", nullptr, {}},
             {1, 39, SEU, "SeuNumero", SEU},
             {1, 71, "1234567890", "NossoNumero", "1234567890"},
             {1, 87, "05", "Motivos", "05"},
             {1, 107, "17", "Carteira", "17"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 109, "06", "CodigoLiquidacao", "06"},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 176, "120325", "DataCredito", "12/03/2025"},
             {1, 182, Z(99, 7), "ValorDespesaCobranca", C(99)},
         } + Valores400({{189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"001 CNAB 400, convênio de 6 dígitos", cobBancoDoBrasil, Arquivo400("001"),
         std::vector<Leitura>{
             {0, 41, "123456", "Cedente.Convenio", "123456"},
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "12345612345", "NossoNumero", "12345"},
             {1, 81, "05", "Motivos", "05"},
             {1, 107, "18", "Carteira", "18"},
             {1, 109, "06", "CodigoLiquidacao", "6"},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
         }},
        {"047 CNAB 400", cobBanese, Arquivo400("047"),
         std::vector<Leitura>{
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "12345678", "NossoNumero", "012345678"},
             {1, 83, "AB", "CodigoLiquidacao", "AB"},
             {1, 108, "1", "Carteira", "01"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 111, "100325", "DataCredito", "10/03/2025"},
             {1, 111, "100325", "DataBaixa", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, "000" + Z(250075, 10), "ValorDocumento", C(250075)},
             {1, 174, "02", "EspecieDoc", "NP"},
             {1, 378, "01  0300", "Motivos", "01|00|03|00"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"097 CNAB 400, convênio de 7 dígitos", cobCrediSIS, Arquivo400("097"),
         std::vector<Leitura>{
             {0, 27, "0123", "Cedente.Agencia", "0123"},
             {0, 32, "00012345", "Cedente.Conta", "00012345"},
             {0, 101, "0000042", "NumeroArquivo", "42"},
             {0, 150, "3141592", "Cedente.Convenio", "3141592"},
             {1, 1, "7", nullptr, {}},
             {1, 39, SEU, "SeuNumero", SEU},
             {1, 71, "1234567890", "NossoNumero", "00000000001234567890"},
             {1, 87, "05", "Motivos", "05"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 109, "06", "CodigoLiquidacao", "06"},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 176, "120325", "DataCredito", "12/03/2025"},
             {1, 182, Z(99, 7), "ValorDespesaCobranca", C(99)},
         } + Valores400({{189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"070 CNAB 400", cobBRB, Arquivo400("070"),
         std::vector<Leitura>{
             {0, 95, "06032025", "DataArquivo", "06/03/2025"},
             {1, 71, "123456789012", "NossoNumero", "123456789012"},
             {1, 93, "SEU0000000042", "SeuNumero", "SEU0000000042"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "10032025", "DataOcorrencia", "10/03/2025"},
             {1, 129, "DOC000000042", "NumeroDocumento", "DOC000000042"},
             {1, 149, "31032025", "Vencimento", "31/03/2025"},
             {1, 157, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 300, "15032025", "DataLimitePagto", "15/03/2025"},
         } + Valores400({{180, "ValorDespesaCobranca"},
                         {206, "ValorMoraJuros"},
                         {219, "ValorIOF"},
                         {232, "ValorAbatimento"},
                         {245, "ValorDesconto"},
                         {258, "ValorRecebido"},
                         {284, "ValorOutrosCreditos"}})},
        {"136 CNAB 400", cobUnicredES, Arquivo400("136"),
         std::vector<Leitura>{
             {0, 101, "0000042", "NumeroArquivo", "42"},
             {0, 108, "00000000765432", "Cedente.CodigoCedente", "00000000765432"},
             {1, 18, "0123", "Cedente.Agencia", "0123"},
             {1, 23, "00012345", "Cedente.Conta", "00012345"},
             {1, 31, "6", "Cedente.ContaDigito", "6"},
             {1, 46, "12345678901234567", "NossoNumero", "12345678901234567"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 166, "2371234", "LiquidacaoBanco", "237"},
             {1, 166, "2371234", "LiquidacaoAgencia", "1234"},
             {1, 176, "120325", "DataCredito", "12/03/2025"},
             {1, 182, Z(99, 7), "ValorDespesaCobranca", C(99)},
             {1, 280, Largo("SEU NUMERO DO TITULO 00042", 26), "SeuNumero",
              Largo("SEU NUMERO DO TITULO 00042", 26)},
             {1, 319, "01  0300", "Motivos", "01|00|03|00"},
             {1, 327, "00", nullptr, {}},
         } + Valores400({{228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorPago"},
                         {267, "ValorMoraJuros"},
                         {306, "ValorRecebido"}})},
        {"237 CNAB 400 da Cresol SC/RS", cobBancoCresolSCRS, Arquivo400("237"),
         std::vector<Leitura>{
             {0, 109, "00042", "NumeroArquivo", "42"},
             {0, 380, "120325", "DataCreditoLanc", "12/03/2025"},
             {1, 22, "009", "Carteira", "09"},
             {1, 25, "00123", "Cedente.Agencia", "00123"},
             {1, 30, "0012345", "Cedente.Conta", "0012345"},
             {1, 37, "6", "Cedente.ContaDigito", "6"},
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 71, "12345678901", "NossoNumero", "12345678901"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
             {1, 319, "0010000000", "Motivos", "00|10"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
        {"246 CNAB 400", cobBancoABCBrasil, Arquivo400("246"),
         std::vector<Leitura>{
             {0, 95, "060325", "DataArquivo", "06/03/2025"},
             {1, 4, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
             {1, 18, Largo("0123000765432", 20), "Cedente.CodigoCedente", "0123000765432"},
             {1, 38, SEU, "SeuNumero", SEU},
             {1, 63, "1234567890", "NossoNumero", "1234567890"},
             {1, 83, "110", "Carteira", "110"},
             {1, 108, "1", nullptr, {}},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 174, "12", "EspecieDoc", "DS"},
             {1, 378, "01", "Motivos", ""},
             {1, 386, "120325", "DataCredito", "12/03/2025"},
         } + Valores400({{176, "ValorDespesaCobranca"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"}})},
        {"003 CNAB 400, convênio de 7 dígitos", cobBancoDaAmazonia, Arquivo400("003"),
         std::vector<Leitura>{
             {0, 27, "0123", "Cedente.Agencia", "0123"},
             {0, 32, "00012345", "Cedente.Conta", "00012345"},
             {0, 101, "0000042", "NumeroArquivo", "42"},
             {0, 150, "3141592", "Cedente.Convenio", "3141592"},
             {1, 1, "7", nullptr, {}},
             {1, 39, SEU, "SeuNumero", SEU},
             {1, 71, "1234567890", "NossoNumero", "00000000001234567890"},
             {1, 87, "05", "Motivos", "05"},
             {1, 107, "01", "Carteira", "001"},
             {1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {1, 109, "06", "CodigoLiquidacao", "06"},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(250075, 13), "ValorDocumento", C(250075)},
             {1, 176, "120325", "DataCredito", "12/03/2025"},
             {1, 182, Z(99, 7), "ValorDespesaCobranca", C(99)},
         } + Valores400({{189, "ValorOutrasDespesas"},
                         {215, "ValorIOF"},
                         {228, "ValorAbatimento"},
                         {241, "ValorDesconto"},
                         {254, "ValorRecebido"},
                         {267, "ValorMoraJuros"},
                         {280, "ValorOutrosCreditos"}})},
    });
}

// The amounts of the U segment, at the positions the CNAB 240 layouts share.
std::vector<Leitura> SegmentoU(std::initializer_list<std::pair<int, const char*>> campos)
{
    // 3 is the line of segment U in the skeleton of Arquivo240. The list may leave positions out,
    // and the amounts then close up: the sixth entry gets 6606 cents whatever its position is.
    return Valores240(3, campos);
}
// Declared as a named object at namespace scope, the initializer_list keeps its underlying array
// alive for the whole run, and copies passed to SegmentoU refer to that same array. ValorPago
// comes from 78 and ValorRecebido from 93 here. Bank cases that take ValorRecebido from 78 cannot
// use this list and spell out their own.
const std::initializer_list<std::pair<int, const char*>> U_COMUM = {{18, "ValorMoraJuros"},
                                                                    {33, "ValorDesconto"},
                                                                    {48, "ValorAbatimento"},
                                                                    {63, "ValorIOF"},
                                                                    {78, "ValorPago"},
                                                                    {93, "ValorRecebido"},
                                                                    {108, "ValorOutrasDespesas"},
                                                                    {123, "ValorOutrosCreditos"}};

// The two dates of segment U, for banks that take the occurrence at 138 and the credit at 146. The
// 208 case does without it, because its date of occurrence is expected from 158.
std::vector<Leitura> DatasU()
{
    // The two days differ, the 10th and the 12th, so a reader that swaps the dates is caught. Each
    // text is eight digits, and 138 + 8 = 146 puts them directly next to each other after the last
    // amount, which ends at 137.
    return {{3, 138, "10032025", "DataOcorrencia", "10/03/2025"},
            {3, 146, "12032025", "DataCredito", "12/03/2025"}};
}

// The banks whose CNAB 400 return has a reader of its own: every amount, date and text it takes,
// at the positions of that bank's layout.
TEST(PosicoesDoRetorno, Cnab400DosBancosDeLayoutProprioLeCadaCampoEmSuaPosicao)
{
    // Amounts are written by hand here, rising by 1.01 in the order of the rows, not of the
    // positions: for 707, 254 comes after 267. The layouts differ in meaning as well as in place.
    // 212 has the two identifiers the other way round, SeuNumero at 117 and NumeroDocumento at 38;
    // 218 fills both from 120 and has dates of eight digits; 655 takes 254 as ValorPago and not as
    // ValorRecebido. Padded texts show who trims: 633 expects DOC42 alone, 084 expects it with its
    // blanks. Copying rows from one case to another would lose such differences.
    ConferirLeituras({
        {"707 CNAB 400", cobDaycoval, Arquivo400("707"),
         std::vector<Leitura>{
             {1, 38, Largo("SEU42", 25), "SeuNumero", Largo("SEU42", 25)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(101, 13), "ValorDocumento", C(101)},
             {1, 215, Z(202, 13), "ValorIOF", C(202)},
             {1, 228, Z(303, 13), "ValorAbatimento", C(303)},
             {1, 241, Z(404, 13), "ValorDesconto", C(404)},
             {1, 267, Z(505, 13), "ValorMoraJuros", C(505)},
             {1, 254, Z(606, 13), "ValorRecebido", C(606)},
             {1, 176, Z(707, 13), "ValorDespesaCobranca", C(707)},
         }},
        {"084 CNAB 400", cobBancoSisprime, Arquivo400("084"),
         std::vector<Leitura>{
             {1, 38, Largo("SEU42", 25), "SeuNumero", Largo("SEU42", 25)},
             {1, 117, Largo("DOC42", 10), "NumeroDocumento", Largo("DOC42", 10)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(101, 13), "ValorDocumento", C(101)},
             {1, 215, Z(202, 13), "ValorIOF", C(202)},
             {1, 228, Z(303, 13), "ValorAbatimento", C(303)},
             {1, 241, Z(404, 13), "ValorDesconto", C(404)},
             {1, 267, Z(505, 13), "ValorMoraJuros", C(505)},
             {1, 280, Z(606, 13), "ValorOutrosCreditos", C(606)},
             {1, 254, Z(707, 13), "ValorRecebido", C(707)},
             {1, 176, Z(808, 13), "ValorDespesaCobranca", C(808)},
             {1, 189, Z(909, 13), "ValorOutrasDespesas", C(909)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
         }},
        {"633 CNAB 400", cobBancoRendimento, Arquivo400("633"),
         std::vector<Leitura>{
             {1, 38, Largo("SEU42", 25), "SeuNumero", Largo("SEU42", 25)},
             {1, 117, Largo("DOC42", 10), "NumeroDocumento", "DOC42"},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(101, 13), "ValorDocumento", C(101)},
             {1, 215, Z(202, 13), "ValorIOF", C(202)},
             {1, 228, Z(303, 13), "ValorAbatimento", C(303)},
             {1, 241, Z(404, 13), "ValorDesconto", C(404)},
             {1, 267, Z(505, 13), "ValorMoraJuros", C(505)},
             {1, 280, Z(606, 13), "ValorOutrosCreditos", C(606)},
             {1, 254, Z(707, 13), "ValorRecebido", C(707)},
             {1, 176, Z(808, 13), "ValorDespesaCobranca", C(808)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
         }},
        {"077 CNAB 400", cobBancoInter, Arquivo400("077"),
         std::vector<Leitura>{
             {1, 38, Largo("SEU42", 25), "SeuNumero", Largo("SEU42", 25)},
             {1, 98, Largo("DOC42", 10), "NumeroDocumento", Largo("DOC42", 10)},
             {1, 92, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 119, "310325", "Vencimento", "31/03/2025"},
             {1, 125, Z(101, 13), "ValorDocumento", C(101)},
             {1, 160, Z(202, 13), "ValorRecebido", C(202)},
             {1, 173, "120325", "DataCredito", "12/03/2025"},
         }},
        {"033 CNAB 400", cobBancoSofisaSantander, Arquivo400("033"),
         std::vector<Leitura>{
             {1, 38, Largo("SEU42", 25), "SeuNumero", Largo("SEU42", 25)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, Largo("DOC42", 10), "NumeroDocumento", Largo("DOC42", 10)},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(101, 13), "ValorDocumento", C(101)},
             {1, 176, Z(202, 13), "ValorDespesaCobranca", C(202)},
             {1, 267, Z(303, 13), "ValorMoraJuros", C(303)},
             {1, 215, Z(404, 13), "ValorIOF", C(404)},
             {1, 228, Z(505, 13), "ValorAbatimento", C(505)},
             {1, 241, Z(606, 13), "ValorDesconto", C(606)},
             {1, 254, Z(707, 13), "ValorRecebido", C(707)},
             {1, 386, "120325", "DataCredito", "12/03/2025"},
         }},
        {"218 CNAB 400", cobBS2, Arquivo400("218"),
         std::vector<Leitura>{
             {1, 120, Largo("SEU42", 10), "SeuNumero", "SEU42"},
             {1, 120, Largo("SEU42", 10), "NumeroDocumento", "SEU42"},
             {1, 154, Z(101, 13), "ValorDocumento", C(101)},
             {1, 253, Z(202, 13), "ValorRecebido", C(202)},
             {1, 112, "10032025", "DataOcorrencia", "10/03/2025"},
             {1, 146, "31032025", "Vencimento", "31/03/2025"},
             {1, 81, "12032025", "DataCredito", "12/03/2025"},
         }},
        {"212 CNAB 400", cobBancoOriginal, Arquivo400("212"),
         std::vector<Leitura>{
             {1, 108, "1", nullptr, {}},
             {1, 117, Largo("SEU42", 10), "SeuNumero", Largo("SEU42", 10)},
             {1, 38, Largo("DOC42", 25), "NumeroDocumento", Largo("DOC42", 25)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(101, 13), "ValorDocumento", C(101)},
             {1, 254, Z(202, 13), "ValorRecebido", C(202)},
             {1, 228, Z(303, 13), "ValorAbatimento", C(303)},
             {1, 241, Z(404, 13), "ValorDesconto", C(404)},
             {1, 267, Z(505, 13), "ValorMoraJuros", C(505)},
             {1, 176, Z(606, 13), "ValorDespesaCobranca", C(606)},
             {1, 386, "120325", "DataCredito", "12/03/2025"},
         }},
        {"655 CNAB 400", cobBancoVotorantim, Arquivo400("655"),
         std::vector<Leitura>{
             {1, 38, Largo("SEU42", 25), "SeuNumero", Largo("SEU42", 25)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 117, Largo("DOC42", 10), "NumeroDocumento", Largo("DOC42", 10)},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(101, 13), "ValorDocumento", C(101)},
             {1, 176, Z(202, 13), "ValorDespesaCobranca", C(202)},
             {1, 189, Z(303, 13), "ValorOutrasDespesas", C(303)},
             {1, 215, Z(404, 13), "ValorIOF", C(404)},
             {1, 228, Z(505, 13), "ValorAbatimento", C(505)},
             {1, 241, Z(606, 13), "ValorDesconto", C(606)},
             {1, 254, Z(707, 13), "ValorPago", C(707)},
             {1, 267, Z(808, 13), "ValorMoraJuros", C(808)},
             {1, 280, Z(909, 13), "ValorOutrosCreditos", C(909)},
             {1, 296, "120325", "DataCredito", "12/03/2025"},
         }},
        {"224 CNAB 400", cobBancoFibra, Arquivo400("224"),
         std::vector<Leitura>{
             {1, 38, Largo("SEU42", 25), "SeuNumero", Largo("SEU42", 25)},
             {1, 117, Largo("DOC42", 10), "NumeroDocumento", Largo("DOC42", 10)},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 153, Z(101, 13), "ValorDocumento", C(101)},
             {1, 215, Z(202, 13), "ValorIOF", C(202)},
             {1, 228, Z(303, 13), "ValorAbatimento", C(303)},
             {1, 241, Z(404, 13), "ValorDesconto", C(404)},
             {1, 267, Z(505, 13), "ValorMoraJuros", C(505)},
             {1, 386, "120325", "DataCredito", "12/03/2025"},
             {1, 176, Z(606, 13), "ValorDespesaCobranca", C(606)},
         }},
        {"604 CNAB 400", cobBancoIndustrialBrasil, Arquivo400("604"),
         std::vector<Leitura>{
             {1, 108, "1", nullptr, {}},
             {1, 38, Largo("SEU42", 25), "SeuNumero", Largo("SEU42", 25)},
             {1, 117, Largo("DOC42", 10), "NumeroDocumento", Largo("DOC42", 10)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(101, 13), "ValorDocumento", C(101)},
             {1, 176, Z(202, 13), "ValorDespesaCobranca", C(202)},
             {1, 215, Z(303, 13), "ValorIOF", C(303)},
             {1, 228, Z(404, 13), "ValorAbatimento", C(404)},
             {1, 241, Z(505, 13), "ValorDesconto", C(505)},
             {1, 254, Z(606, 13), "ValorRecebido", C(606)},
             {1, 267, Z(707, 13), "ValorMoraJuros", C(707)},
             {1, 386, "120325", "DataCredito", "12/03/2025"},
         }},
        {"136 CNAB 400", cobUnicredES, Arquivo400("136"),
         std::vector<Leitura>{
             {1, 280, Largo("SEU42", 26), "SeuNumero", Largo("SEU42", 26)},
             {1, 117, Largo("DOC42", 10), "NumeroDocumento", Largo("DOC42", 10)},
             {1, 111, "100325", "DataOcorrencia", "10/03/2025"},
             {1, 147, "310325", "Vencimento", "31/03/2025"},
             {1, 153, Z(101, 13), "ValorDocumento", C(101)},
             {1, 228, Z(202, 13), "ValorAbatimento", C(202)},
             {1, 241, Z(303, 13), "ValorDesconto", C(303)},
             {1, 267, Z(404, 13), "ValorMoraJuros", C(404)},
             {1, 306, Z(505, 13), "ValorRecebido", C(505)},
             {1, 254, Z(606, 13), "ValorPago", C(606)},
             {1, 182, Z(707, 7), "ValorDespesaCobranca", C(707)},
             {1, 176, "120325", "DataCredito", "12/03/2025"},
         }},
    });
}

// A title is put together from segments T and U, so its rows go to records 2 and 3. Layouts part
// ways in both. In T, 033 has its document at 55 and its due date at 70, where 422 has them at 59
// and 74. In U, cases such as 099, 237 and 341 take ValorRecebido from 78 and leave 93 out, and
// 085 takes 108 as ValorOutrosCreditos. Zeros as the settling bank at 97 are expected as 399 in
// the 399 case and as 104 in the 047 case, while the branch at 100 is read as written.
TEST(PosicoesDoRetorno, Cnab240DeCadaBancoLeCadaCampoEmSuaPosicao)
{
    // Rows that overlap must leave the same characters. For 133 the wallet 23 is read at 39 and
    // 40, inside the number 12345678901 written from 38, so it has to equal its second and third
    // digits. For 208 the wallet 01 is written over 58 and 59 after the document, which is why the
    // document starts with a 1. For 001 read through 756, position 18 feeds both ValorIOF and
    // ValorMoraJuros, so the separate row repeats 1101, the first amount of SegmentoU; several T
    // fields of that case also sit one position further on, the due date at 75.
    ConferirLeituras({
        {"033 CNAB 240", cobSantander, Arquivo240("033"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 41, "1234567890129", "NossoNumero", "123456789012"},
             {2, 54, "5", "Carteira", "005"},
             {2, 55, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 70, "31032025", "Vencimento", "31/03/2025"},
             {2, 78, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 101, SEU, "SeuNumero", SEU},
             {2, 128, "2", "PessoaSacado", QString::number(pJuridica)},
             {2, 129, "011222333000181", "CNPJCPFSacado", "011222333000181"},
             {2, 144, Largo("JOSE DA SILVA", 40), "NomeSacado", "JOSE DA SILVA"},
             {2, 194, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 209, "080045  16", "Motivos", "08|45|16"},
         } + SegmentoU(U_COMUM) +
             DatasU()},
        {"422 CNAB 240", cobBancoSafra, Arquivo240("422"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "123456789", "NossoNumero", "123456789"},
             {2, 58, "1", "Carteira", "1"},
             {2, 59, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  03    ", "Motivos", "01|03"},
         } + SegmentoU(U_COMUM) +
             DatasU()},
        {"041 CNAB 240", cobBanrisul, Arquivo240("041"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "12345678", "NossoNumero", "12345678"},
             {2, 58, "1", "Carteira", "1"},
             {2, 59, Largo("DOC42", 15), "NumeroDocumento", "DOC42"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 133, "2", "PessoaSacado", QString::number(pJuridica)},
             {2, 134, "011222333000181", "CNPJCPFSacado", "11222333000181"},
             {2, 149, Largo("JOSE DA SILVA", 40), "NomeSacado", "JOSE DA SILVA"},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  16    ", "Motivos", "01|16"},
         } + SegmentoU(U_COMUM) +
             DatasU()},
        {"085 CNAB 240", cobBancoAilos, Arquivo240("085"),
         std::vector<Leitura>{
             {0, 53, "00123", nullptr, {}},
             {0, 60, "00000012345", nullptr, {}},
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "12345678901234567   ", "NossoNumero", "12345678901234567"},
             {2, 58, "1", "Carteira", "01"},
             {2, 59, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  03    ", "Motivos", "01|03"},
         } +
             SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorIOF"},
                        {78, "ValorRecebido"},
                        {108, "ValorOutrosCreditos"}}) +
             DatasU()},
        {"399 CNAB 240", cobHSBC, Arquivo240("399"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "1234567890123", "NossoNumero", "1234567890123"},
             {2, 58, "1", "Carteira", "001"},
             {2, 59, Largo("DOC42", 15), "NumeroDocumento", Largo("DOC42", 15)},
             {2, 59, Largo("DOC42", 15), "SeuNumero", "DOC42"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 97, "00012345", "LiquidacaoBanco", "399"},
             {2, 100, "12345", "LiquidacaoAgencia", "12345"},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  03    ", "Motivos", "01|03"},
             {2, 214, "01  03    ", "CodigoLiquidacao", "01  03    "},
         } + SegmentoU(U_COMUM) +
             DatasU()},
        {"756 CNAB 240", cobBancoSicoob, Arquivo240("756"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 40, "12345678", "NossoNumero", "1234567"},
             {2, 58, "1", "Carteira", "1"},
             {2, 59, Largo("DOC42", 15), "NumeroDocumento", Largo("DOC42", 15)},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU.trimmed()},
             {2, 133, "2", "PessoaSacado", QString::number(pJuridica)},
             {2, 135, "11222333000181", "CNPJCPFSacado", "11222333000181"},
             {2, 149, Largo("JOSE DA SILVA", 40), "NomeSacado", "JOSE DA SILVA"},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "0100000000", "Motivos", "01"},
             {2, 214, "01", "CodigoLiquidacao", "01"},
         } + SegmentoU(U_COMUM) +
             DatasU()},
        {"099 CNAB 240", cobUniprime, Arquivo240("099"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "12345678901", "NossoNumero", "12345678901"},
             {2, 58, "1", "Carteira", "01"},
             {2, 59, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  03    ", "Motivos", "01|03"},
         } +
             SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorIOF"},
                        {78, "ValorRecebido"},
                        {108, "ValorOutrasDespesas"},
                        {123, "ValorOutrosCreditos"}}) +
             DatasU()},
        {"237 CNAB 240", cobBradesco, Arquivo240("237"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 39, "09", "Carteira", "09"},
             {2, 46, "12345678901", "NossoNumero", "12345678901"},
             {2, 59, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU.trimmed()},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  03    ", "Motivos", "01|03"},
         } +
             SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorIOF"},
                        {78, "ValorRecebido"},
                        {108, "ValorOutrasDespesas"},
                        {123, "ValorOutrosCreditos"}}) +
             DatasU()},
        {"341 CNAB 240", cobItau, Arquivo240("341"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "109", "Carteira", "109"},
             {2, 41, "12345678", "NossoNumero", "12345678"},
             {2, 59, "DOC0000042", "NumeroDocumento", "DOC0000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU.trimmed()},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
         } +
             SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorIOF"},
                        {78, "ValorRecebido"},
                        {108, "ValorOutrasDespesas"},
                        {123, "ValorOutrosCreditos"}}) +
             DatasU()},
        {"104 CNAB 240", cobCaixaEconomica, Arquivo240("104"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 40, "24", "Carteira", "SR"},
             {2, 42, "240000000001234", "NossoNumero", "240000000001234"},
             {2, 59, "DOC00000042", "NumeroDocumento", "DOC00000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU.trimmed()},
             {2, 133, "2", "PessoaSacado", QString::number(pJuridica)},
             {2, 134, "011222333000181", "CNPJCPFSacado", "011222333000181"},
             {2, 149, Largo("JOSE DA SILVA", 40), "NomeSacado", Largo("JOSE DA SILVA", 40)},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "0301", "CodigoLiquidacao", "03"},
         } + SegmentoU(U_COMUM) +
             DatasU()},
        {"104 CNAB 240 do SICOB", cobCaixaSicob, Arquivo240("104"),
         std::vector<Leitura>{
             {0, 143, "2", nullptr, {}},
             {1, 18, "2", nullptr, {}},
             {1, 19, "011222333000181", nullptr, {}},
             {2, 16, "06", nullptr, {}},
             {2, 47, "1234567890", "NossoNumero", "1234567890"},
             {2, 59, "DOC00000042", "NumeroDocumento", "DOC00000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
         } +
             SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorIOF"},
                        {78, "ValorRecebido"},
                        {108, "ValorOutrasDespesas"},
                        {123, "ValorOutrosCreditos"}}) +
             DatasU()},
        {"208 CNAB 240", cobBTGPactual, Arquivo240("208"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "12345678901", "NossoNumero", "12345678901"},
             {2, 58, "0", nullptr, {}},
             {2, 59, "1DOC0000000000000042", "NumeroDocumento", "1DOC0000000000000042"},
             {2, 58, "01", "Carteira", "01"},
             {2, 214, "0102", nullptr, {}},
             {3, 138, "10032025", nullptr, {}},
             {3, 146, "12032025", "DataCredito", "12/03/2025"},
             {3, 158, "15032025", "DataOcorrencia", "15/03/2025"},
         } + SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorIOF"},
                        {78, "ValorRecebido"},
                        {108, "ValorOutrasDespesas"},
                        {123, "ValorOutrosCreditos"}})},
        {"133 CNAB 240", cobBancoCresol, Arquivo240("133"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "12345678901", "NossoNumero", "12345678901"},
             {2, 39, "23", "Carteira", "23"},
             {2, 58, "1", nullptr, {}},
             {2, 59, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
         } +
             SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorIOF"},
                        {78, "ValorRecebido"},
                        {108, "ValorOutrasDespesas"},
                        {123, "ValorOutrosCreditos"}}) +
             DatasU()},
        {"748 CNAB 240", cobSicred, Arquivo240("748"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "123456789", "NossoNumero", "012345678"},
             {2, 58, "A", "Carteira", "A"},
             {2, 59, Largo("DOC42", 15), "NumeroDocumento", "DOC42"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU.trimmed()},
             {2, 133, "2", "PessoaSacado", QString::number(pJuridica)},
             {2, 135, "11222333000181", "CNPJCPFSacado", "11222333000181"},
             {2, 149, Largo("JOSE DA SILVA", 40), "NomeSacado", "JOSE DA SILVA"},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  03    ", "Motivos", "01|03"},
         } + SegmentoU(U_COMUM) +
             DatasU()},
        {"047 CNAB 240", cobBanese, Arquivo240("047"),
         std::vector<Leitura>{
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 40, "14", "Carteira", "14"},
             {2, 42, "000000123456789", "NossoNumero", "123456789"},
             {2, 59, "DOC00000042", "NumeroDocumento", "DOC00000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 97, "00012345", "LiquidacaoBanco", "104"},
             {2, 100, "12345", "LiquidacaoAgencia", "12345"},
             {2, 106, SEU, "SeuNumero", SEU.trimmed()},
             {2, 149, Largo("JOSE DA SILVA", 40), "NomeSacado", Largo("JOSE DA SILVA", 40)},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "0301", "CodigoLiquidacao", "03"},
         } + SegmentoU(U_COMUM) +
             DatasU()},
        {"097 CNAB 240", cobCrediSIS, Arquivo240("097"),
         std::vector<Leitura>{
             {0, 53, "00123", nullptr, {}},
             {0, 59, "000000012345", nullptr, {}},
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 52, "123456", "NossoNumero", "123456"},
             {2, 58, "1", "Carteira", "01"},
             {2, 59, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  03    ", "Motivos", "01|03"},
         } +
             SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorIOF"},
                        {78, "ValorRecebido"},
                        {108, "ValorOutrasDespesas"},
                        {123, "ValorOutrosCreditos"}}) +
             DatasU()},
        {"003 CNAB 240", cobBancoDaAmazonia, Arquivo240("003"),
         std::vector<Leitura>{
             {0, 19, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
             {0, 33, "00000000000003141592", "Cedente.Convenio", "3141592"},
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "00000000000001234567", "NossoNumero", "00000000000001234567"},
             {2, 58, "1", "Carteira", "001"},
             {2, 59, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  03    ", "Motivos", "01|03"},
         } +
             SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorIOF"},
                        {78, "ValorRecebido"},
                        {108, "ValorOutrasDespesas"},
                        {123, "ValorOutrosCreditos"}}) +
             DatasU()},
        {"001 CNAB 240, convênio de 7 dígitos", cobBancoDoBrasil, Arquivo240("001"),
         std::vector<Leitura>{
             {0, 18, "2", nullptr, {}},
             {0, 19, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
             {0, 33, "003141592", "Cedente.Convenio", "3141592"},
             {0, 144, "06032025", "DataArquivo", "06/03/2025"},
             {0, 158, "000042", "NumeroArquivo", "42"},
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "31415921234567890   ", "NossoNumero", "1234567890"},
             {2, 58, "7", "Carteira", "07"},
             {2, 59, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 74, "31032025", "Vencimento", "31/03/2025"},
             {2, 82, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 199, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 214, "01  A1    ", "Motivos", "01|A1"},
             {3, 16, "06", "CodigoLiquidacao", "06"},
         } + SegmentoU(U_COMUM) +
             DatasU()},
        {"001 CNAB 240 pela 756", cobBancoDoBrasilSICOOB, Arquivo240("756"),
         std::vector<Leitura>{
             {0, 71, Largo("FARMACIA ZEFRA LTDA", 30), "Cedente.Nome", "FARMACIA ZEFRA LTDA"},
             {0, 158, "000042", "NumeroArquivo", "42"},
             {0, 189, "06032025", "DataArquivo", "06/03/2025"},
             {1, 134, "02", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
             {1, 136, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
             {2, 16, "06", "Ocorrencia", N(toRetornoLiquidado)},
             {2, 38, "00000000000001234567", "NossoNumero", "00000000000001234567"},
             {2, 58, "01", "Carteira", "01"},
             {2, 60, "DOC000000000042", "NumeroDocumento", "DOC000000000042"},
             {2, 75, "31032025", "Vencimento", "31/03/2025"},
             {2, 83, Z(250075, 15), "ValorDocumento", C(250075)},
             {2, 106, SEU, "SeuNumero", SEU},
             {2, 200, Z(101, 15), "ValorDespesaCobranca", C(101)},
             {2, 215, "01  03    ", "Motivos", "01|03"},
             {3, 18, Z(1101, 15), "ValorIOF", C(1101)},
         } +
             SegmentoU({{18, "ValorMoraJuros"},
                        {33, "ValorDesconto"},
                        {48, "ValorAbatimento"},
                        {63, "ValorRecebido"},
                        {123, "ValorOutrosCreditos"}}) +
             DatasU()},
    });
}

// The fields a layout reads only on some occurrences or values: read when they hold, left as
// they were when not.
TEST(PosicoesDoRetorno, CamposLidosSoEmAlgunsCasos)
{
    // The same text that Data returns for an invalid date. The two have to be changed together, or
    // rows expecting no date would fail for their wording.
    const QString semData = QStringLiteral("(sem data)");
    // Values are written even where they must not be taken, so an empty result proves the
    // condition. 033 has quantity 00 before two motives and yields none; 085 has a motive under
    // occurrence 12, outside 2 to 10; 004 has a credit date on a confirmation. Other rows expect a
    // substitute: a blank kind reads as 99 for 021, a blank credit date for 748 takes the date of
    // occurrence. For 399 the words COBRANCA CNR in the header switch positions: the number is
    // read at 63, the credit date at 83, and SeuNumero at 117 although 38 is filled.
    ConferirLeituras({
        {"033 CNAB 400, sem quantidade de motivos",
         cobSantander,
         Arquivo400("033"),
         {{1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
          {1, 135, "00012   048", "Motivos", ""},
          {1, 296, "000000", "DataCredito", semData}}},
        {"422 CNAB 400, motivo só na recusa, datas zeradas",
         cobBancoSafra,
         Arquivo400("422"),
         {{1, 109, "06", "Ocorrencia", N(toRetornoLiquidado)},
          {1, 105, "005", "Motivos", ""},
          {1, 147, "000325", "Vencimento", semData},
          {1, 296, "000325", "DataCredito", semData}}},
        {"041 CNAB 400, motivos só nas recusas",
         cobBanrisul,
         Arquivo400("041"),
         {{1, 109, "02", "Ocorrencia", N(toRetornoRegistroConfirmado)},
          {1, 147, "000000", "Vencimento", semData},
          {1, 383, "01  16    ", "Motivos", ""}}},
        {"004 CNAB 400, data do crédito só na liquidação",
         cobBancoDoNordeste,
         Arquivo400("004"),
         {{1, 109, "02", "Ocorrencia", N(toRetornoRegistroConfirmado)},
          {1, 111, "000325", "DataOcorrencia", semData},
          {1, 296, "120325", "DataCredito", semData}}},
        {"756 CNAB 400 pela 237, instrução de protesto aceita",
         cobBradescoSICOOB,
         Arquivo400("756"),
         {{1, 109, "19", nullptr, {}},
          {1, 295, "A", "Motivos", "A"},
          {1, 295, "A", "DescricaoMotivos", "A - Aceito"}}},
        {"399 CNAB 400, instrução de protesto desprezada",
         cobHSBC,
         Arquivo400("399"),
         {{1, 108, "1", nullptr, {}},
          {1, 109, "19", nullptr, {}},
          {1, 295, "X", "Motivos", "X"},
          {1, 295, "X", "DescricaoMotivos", "D - Desprezado"}}},
        {"099 CNAB 400, primeiro motivo zero numa recusa",
         cobUniprime,
         Arquivo400("099"),
         {{1, 109, "03", nullptr, {}},
          {1, 319, "0000000000", "Motivos", "00"},
          {1, 319, "0000000000", "DescricaoMotivos", "Sem Motivo"}}},
        {"021 CNAB 400, espécie em branco e data zerada",
         cobBanestes,
         Arquivo400("021"),
         {{1, 174, "  ", "EspecieDoc", "99"},
          {1, 111, "000000", "DataCredito", semData},
          {1, 111, "000000", "DataLimitePagto", semData}}},
        {"085 CNAB 400, motivo só nas ocorrências de 2 a 10",
         cobBancoAilos,
         Arquivo400("085"),
         {{0, 27, "0123", nullptr, {}},
          {0, 32, "00012345", nullptr, {}},
          {1, 1, "7", nullptr, {}},
          {1, 87, "01", "Motivos", ""},
          {1, 109, "12", "Ocorrencia", N(toRetornoAbatimentoConcedido)}}},
        {"756 CNAB 400, data do crédito zerada",
         cobBancoSicoob,
         Arquivo400("756"),
         {{1, 176, "000000", "DataCredito", semData}}},
        {"399 CNAB 400 de cobrança CNR",
         cobHSBC,
         Arquivo400("399"),
         {{0, 12, "COBRANCA CNR", nullptr, {}},
          {1, 108, "1", nullptr, {}},
          {1, 38, SEU, nullptr, {}},
          {1, 63, "1234567890123", "NossoNumero", "1234567890123"},
          {1, 83, "120325", "DataCredito", "12/03/2025"},
          {1, 117, "DOC042", "SeuNumero", "DOC042"}}},
        {"756 CNAB 240, liquidação só nas baixas",
         cobBancoSicoob,
         Arquivo240("756"),
         {{2, 16, "02", "Ocorrencia", N(toRetornoRegistroConfirmado)},
          {2, 214, "01", "CodigoLiquidacao", ""},
          {3, 138, "00000000", "DataOcorrencia", semData},
          {3, 146, "00000000", "DataCredito", semData}}},
        {"748 CNAB 240, data do crédito em branco",
         cobSicred,
         Arquivo240("748"),
         {{3, 138, "10032025", "DataOcorrencia", "10/03/2025"},
          {3, 146, "        ", "DataCredito", "10/03/2025"}}},
        {"399 CNAB 240, banco liquidante informado",
         cobHSBC,
         Arquivo240("399"),
         {{2, 58, "1", nullptr, {}}, {2, 97, "237", "LiquidacaoBanco", "237"}}},
    });
}

// What the readers take from the headers (and, for some banks, from the first detail): the file's
// number and dates and the beneficiary the file names, which the reading writes back when asked.
TEST(PosicoesDoRetorno, CabecalhosDeCadaBancoLidosEmSuasPosicoes)
{
    // The name as the readers are expected to store it, without the blanks that fill its field in
    // the header.
    const QString nome = QStringLiteral("FARMACIA ZEFRA LTDA");
    // The same name over the full 30 positions. Writing this one and expecting the short one shows
    // that the padding is trimmed; at 47 it ends at 76, right before the bank's number.
    const QString nome30 = Largo("FARMACIA ZEFRA LTDA", 30);
    // One header field can feed two values: for 085, positions 41 to 46 give CodigoCedente 000042
    // and NumeroArquivo 42. In the 756 file read through 237 the file number at 109 lies inside
    // the account and its digit: 0012345 at 106 and 6 at 113 leave 23456 from 109 to 113, so the
    // last row rewrites what is already there. For 033 the account comes from two places, 01234567
    // at 22 and 8 at 384, which make 012345678; hence the row at 384 has no field of its own. Such
    // rows have to be changed together.
    ConferirLeituras({
        {"033 CNAB 400",
         cobSantander,
         Arquivo400("033"),
         {{0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {0, 95, "060325", "DataCreditoLanc", "06/03/2025"},
          {0, 109, "765432100", "Cedente.CodigoCedente", "765432100"},
          {0, 392, "042", "NumeroArquivo", "42"},
          {1, 2, "02", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {1, 4, "11222333000181", nullptr, {}},
          {1, 18, "0123", "Cedente.Agencia", "0123"},
          {1, 22, "01234567", "Cedente.Conta", "00012345678"},
          {1, 384, "8", nullptr, {}},
          {1, 385, "9", "Cedente.ContaDigito", "9"}}},
        {"033 CNAB 240",
         cobSantander,
         Arquivo240("033"),
         {{0, 17, "2", nullptr, {}},
          {0, 19, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {0, 33, "0123", "Cedente.Agencia", "0123"},
          {0, 37, "4", "Cedente.AgenciaDigito", "4"},
          {0, 38, "012345678", "Cedente.Conta", "00012345678"},
          {0, 47, "9", "Cedente.ContaDigito", "9"},
          {0, 53, "765432100", "Cedente.CodigoCedente", "765432100"},
          {0, 73, nome30, "Cedente.Nome", nome},
          {0, 144, "06032025", "DataArquivo", "06/03/2025"},
          {0, 158, "000042", "NumeroArquivo", "42"}}},
        {"091 CNAB 400",
         cobUnicredRS,
         Arquivo400("091"),
         {{0, 27, Largo("765432", 20), "Cedente.CodigoCedente", "765432"},
          {0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {0, 109, "00042", "NumeroArquivo", "42"},
          {1, 2, "02", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {1, 4, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {1, 26, "0123", "Cedente.Agencia", "0123"},
          {1, 30, "000001234567", "Cedente.Conta", "1234567"},
          {1, 42, "9", "Cedente.ContaDigito", "9"}}},
        {"091 CNAB 240",
         cobUnicredRS,
         Arquivo240("091"),
         {{0, 18, "2", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {0, 19, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {0, 33, Largo("2718281", 20), "Cedente.Convenio", "2718281"},
          {0, 53, "01234", "Cedente.Agencia", "1234"},
          {0, 59, "00000000765432", "Cedente.CodigoCedente", "00000000765432"},
          {0, 73, nome30, "Cedente.Nome", nome},
          {0, 144, "06032025", "DataArquivo", "06/03/2025"},
          {0, 158, "000042", "NumeroArquivo", "42"}}},
        {"422 CNAB 400",
         cobBancoSafra,
         Arquivo400("422"),
         {{0, 27, "00000000765432", "Cedente.CodigoCedente", "00000000765432"},
          {0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {0, 392, "042", "NumeroArquivo", "42"},
          {1, 4, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {1, 23, "00012345", "Cedente.Conta", "00012345"},
          {1, 31, "6", "Cedente.ContaDigito", "6"}}},
        {"422 CNAB 240",
         cobBancoSafra,
         Arquivo240("422"),
         {{0, 18, "2", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {0, 19, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {0, 33, "000765432", "Cedente.Convenio", "765432"},
          {0, 53, "01234", "Cedente.Agencia", "01234"},
          {0, 58, "5", "Cedente.AgenciaDigito", "5"},
          {0, 59, "000000012345", "Cedente.Conta", "000000012345"},
          {0, 71, "6", "Cedente.ContaDigito", "6"},
          {0, 73, nome30, "Cedente.Nome", nome},
          {0, 144, "06032025", "DataArquivo", "06/03/2025"},
          {0, 158, "000042", "NumeroArquivo", "42"}}},
        {"041 CNAB 400",
         cobBanrisul,
         Arquivo400("041"),
         {{0, 27, "0123", "Cedente.Agencia", "0123"},
          {0, 31, "000123456", "Cedente.Conta", "000123456"},
          {0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {0, 386, "000000042", "NumeroArquivo", "42"}}},
        {"041 CNAB 240",
         cobBanrisul,
         Arquivo240("041"),
         {{0, 18, "2", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {0, 73, nome30, "Cedente.Nome", nome},
          {0, 144, "06032025", "DataArquivo", "06/03/2025"},
          {0, 158, "000042", "NumeroArquivo", "42"},
          {1, 20, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {1, 34, "0000000765432", "Cedente.Convenio", "0000000765432"},
          {1, 54, "01234", "Cedente.Agencia", "01234"},
          {1, 59, "5", "Cedente.AgenciaDigito", "5"},
          {1, 60, "000000012345", "Cedente.Conta", "000000012345"},
          {1, 72, "6", "Cedente.ContaDigito", "6"},
          {1, 200, "12032025", "DataCreditoLanc", "12/03/2025"}}},
        {"085 CNAB 400",
         cobBancoAilos,
         Arquivo400("085"),
         {{0, 27, "0123", "Cedente.Agencia", "0123"},
          {0, 31, "4", "Cedente.AgenciaDigito", "4"},
          {0, 32, "00012345", "Cedente.Conta", "00012345"},
          {0, 40, "6", "Cedente.ContaDigito", "6"},
          {0, 41, "000042", "Cedente.CodigoCedente", "000042"},
          {0, 41, "000042", "NumeroArquivo", "42"},
          {0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {1, 1, "7", nullptr, {}}}},
        {"085 CNAB 240",
         cobBancoAilos,
         Arquivo240("085"),
         {{0, 18, "2", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {0, 19, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {0, 33, "00000000000000765432", "Cedente.Convenio", "00000000000000765432"},
          {0, 53, "00123", "Cedente.Agencia", "00123"},
          {0, 60, "00000012345", "Cedente.Conta", "00000012345"},
          {0, 73, nome30, "Cedente.Nome", nome},
          {0, 144, "06032025", "DataArquivo", "06/03/2025"},
          {0, 158, "000042", "NumeroArquivo", "42"},
          {2, 58, "1", nullptr, {}}}},
        {"399 CNAB 400",
         cobHSBC,
         Arquivo400("399"),
         {{0, 28, "0123", "Cedente.Agencia", "0123"},
          {0, 38, "12345", "Cedente.Conta", "12345"},
          {0, 43, "67", "Cedente.ContaDigito", "67"},
          {0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {0, 120, "120325", "DataCreditoLanc", "12/03/2025"},
          {0, 389, "00042", "NumeroArquivo", "42"},
          {1, 2, "14", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {1, 4, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {1, 108, "1", nullptr, {}}}},
        {"399 CNAB 240",
         cobHSBC,
         Arquivo240("399"),
         {{0, 53, "01234", "Cedente.Agencia", "01234"},
          {0, 59, "000000012345", "Cedente.Conta", "000000012345"},
          {0, 71, "6", "Cedente.ContaDigito", "6"},
          {0, 73, nome30, "Cedente.Nome", nome},
          {0, 144, "06032025", "DataArquivo", "06/03/2025"},
          {0, 158, "000042", "NumeroArquivo", "42"},
          {1, 18, "2", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {1, 200, "12032025", "DataCreditoLanc", "12/03/2025"},
          {2, 58, "1", nullptr, {}}}},
        {"004 CNAB 400",
         cobBancoDoNordeste,
         Arquivo400("004"),
         {{0, 27, "0123", "Cedente.Agencia", "0123"},
          {0, 33, "0012345", "Cedente.Conta", "0012345"},
          {0, 40, "6", "Cedente.ContaDigito", "6"},
          {0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {0, 109, "00042", "NumeroArquivo", "42"},
          {0, 120, "120325", "DataCreditoLanc", "12/03/2025"},
          {1, 2, "14", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {1, 4, "11222333000181", "Cedente.CNPJCPF", "11222333000181"}}},
        {"756 CNAB 400 pela 237",
         cobBradescoSICOOB,
         Arquivo400("756"),
         {{0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {0, 101, "0123", "Cedente.Agencia", "0123"},
          {0, 105, "4", "Cedente.AgenciaDigito", "4"},
          {0, 106, "0012345", "Cedente.Conta", "0012345"},
          {0, 113, "6", "Cedente.ContaDigito", "6"},
          {0, 109, "23456", "NumeroArquivo", "23456"},
          {1, 4, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {1, 319, "0000000000", nullptr, {}}}},
        {"021 CNAB 400",
         cobBanestes,
         Arquivo400("021"),
         {{0, 27, "00000012345", "Cedente.Conta", "00000012345"},
          {0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {1, 2, "02", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {1, 4, "11222333000181", "Cedente.CNPJCPF", "11222333000181"}}},
        {"756 CNAB 400",
         cobBancoSicoob,
         Arquivo400("756"),
         {{0, 32, "00765432", "Cedente.CodigoCedente", "00765432"},
          {0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {0, 101, "0000042", "NumeroArquivo", "42"},
          {1, 4, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {1, 18, "0123", "Cedente.Agencia", "0123"},
          {1, 22, "4", "Cedente.AgenciaDigito", "4"},
          {1, 23, "00012345", "Cedente.Conta", "00012345"},
          {1, 31, "6", "Cedente.ContaDigito", "6"},
          {1, 111, "120325", "DataCreditoLanc", "12/03/2025"}}},
        {"756 CNAB 240",
         cobBancoSicoob,
         Arquivo240("756"),
         {{0, 53, "01234", "Cedente.Agencia", "01234"},
          {0, 59, "000000012345", "Cedente.Conta", "12345"},
          {0, 71, "6", "Cedente.ContaDigito", "6"},
          {0, 73, nome30, "Cedente.Nome", nome},
          {0, 144, "06032025", "DataArquivo", "06/03/2025"},
          {0, 158, "000042", "NumeroArquivo", "42"},
          {1, 18, "2", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {1, 19, "011222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {1, 200, "12032025", "DataCreditoLanc", "12/03/2025"}}},
        {"099 CNAB 400",
         cobUniprime,
         Arquivo400("099"),
         {{0, 27, "00000000000000765432", "Cedente.CodigoCedente", "00000000000000765432"},
          {0, 47, nome30, "Cedente.Nome", nome},
          {0, 95, "060325", "DataArquivo", "06/03/2025"},
          {0, 109, "00042", "NumeroArquivo", "42"},
          {0, 380, "120325", "DataCreditoLanc", "12/03/2025"},
          {1, 4, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {1, 26, "0123", "Cedente.Agencia", "0123"},
          {1, 30, "0012345", "Cedente.Conta", "0012345"},
          {1, 37, "6", "Cedente.ContaDigito", "6"}}},
        {"099 CNAB 240",
         cobUniprime,
         Arquivo240("099"),
         {{0, 18, "2", "Cedente.TipoInscricao", QString::number(int(pJuridica))},
          {0, 19, "11222333000181", "Cedente.CNPJCPF", "11222333000181"},
          {0, 33, Largo("765432", 20), "Cedente.Convenio", "765432"},
          {0, 73, nome30, "Cedente.Nome", nome},
          {0, 144, "06032025", "DataArquivo", "06/03/2025"},
          {0, 158, "000042", "NumeroArquivo", "42"}}},
    });
}

// A nosso número zero-filled to a field wider than the bank's width reads as its number; a digit
// beyond the width is no number of the bank and refuses the file, by the line.
TEST(PosicoesDoRetorno, NossoNumeroPreenchidoComZerosAlemDaLargura)
{
    // Reads one file with the given number and returns what the title holds. It catches nothing
    // itself: for the accepted texts an exception fails the test, and for the refused one the
    // caller's try block receives it.
    const auto ler = [](const char* nosso) {
        // A fresh skeleton on each call, so the number of an earlier call cannot shine through.
        // The 047 class is used because its number is nine wide in a field of fifteen.
        QStringList linhas = Arquivo240("047");
        // Index 41 counted from 0 is position 42 of segment T, where the 047 case of the table
        // above has its number. The 15 is fixed, so each text passed in has to be 15 characters
        // long for the record to keep its 240.
        linhas[2].replace(41, 15, QString::fromLatin1(nosso));
        // The layout must fit the skeleton, so c240 is named here; ConferirLeituras works it out
        // from the width of the line, but this test does not go through that helper.
        auto b = NovoBoleto(cobBanese, c240);
        b->LeCedenteRetorno = true;
        LerRetornoDasLinhas(*b, linhas);
        return b->ListadeBoletos.at(0)->NossoNumero();
    };
    // Six zeros of filling are dropped and the nine digits behind them kept: 15 - 6 = 9, just the
    // width allowed.
    EXPECT_EQ(ler("000000123456789"), QStringLiteral("123456789"));
    // Blanks in front are treated as the zeros are, and the same nine digits remain.
    EXPECT_EQ(ler("      123456789"), QStringLiteral("123456789"));
    // The number keeps its nine positions, zeros included: 42 is expected as 000000042 and not as
    // 42. What is taken off is the surplus over the width, six characters, and not every leading
    // zero.
    EXPECT_EQ(ler("000000000000042"), QStringLiteral("000000042"));
    // The number below has five zeros and ten digits, one digit more than fits. Cutting it to nine
    // would point to another title, so the whole file has to be refused.
    try {
        ler("000001234567890");
        // Reached when the reading returns normally. ADD_FAILURE records this without throwing, so
        // the handler below is not entered by mistake.
        ADD_FAILURE() << "um nosso número de dez dígitos foi aceito";
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("Linha 3")), -1) << e.what();
        // The width has to be stated too, so that whoever reads the refusal sees which limit was
        // passed. The text is matched letter by letter, accents and capitals included.
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("Tamanho Máximo do Nosso Número é: 9")),
                  -1)
            << e.what();
    }
}

} // namespace
