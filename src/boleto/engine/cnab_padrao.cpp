/*
 * Holds the record tables and reading rules that bank classes start from for CNAB 240 and CNAB 400
 * files. On the way out, each table entry gives a position range, a kind, a label and either fixed
 * text or a function that takes its value from the Contexto when the record is written; the
 * functions in fonte supply the values that several entries share. On the way back, a header
 * reader checks the beneficiary, or overwrites it when LeCedenteRetorno is set, and the detail
 * entries then fill a title from slices of its line. The tables hold no per-file data: line
 * counts, batch totals, the current title and the moment of writing come from the context, so its
 * counters must be up to date before a record is built.
 */
#include "boleto/engine/cnab_padrao.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/titulo.h"

#include <algorithm>
#include <array>

namespace boleto {

using enum TipoCampo;

namespace fonte {

namespace {

// ddMMyy or ddMMyyyy added digit by digit, as DataTexto writes those pictures.
void acrescentarData(QString& destino, const QDate& data, bool anoCompleto)
{
    // The width fixes how many characters are opened in the destination, so an invalid date takes
    // as much room as a valid one and the fields that follow keep their positions.
    const int largura = anoCompleto ? 8 : 6;
    if (!data.isValid()) {
        // No date is written as zeros, six or eight of them, because the date fields are numeric;
        // the return readers below treat 00000000 as no date in the same way.
        std::fill_n(AbrirNoFim(destino, largura), largura, QLatin1Char('0'));
        return;
    }
    int ano = 0, mes = 0, dia = 0;
    DiaMesAno(data, ano, mes, dia);
    // The digit arithmetic below holds for years of one to four digits; a year outside 1 to 9999
    // would yield characters that are not digits, so it goes to the general formatter.
    if (ano < 1 || ano > 9999) {
        destino.append(DataTexto(data, anoCompleto ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy")));
        return;
    }
    // Eight places serve both pictures; the short one fills six of them, and the copy at the end
    // takes only largura characters, so the last two are never read.
    char16_t p[8];
    p[0] = char16_t(u'0' + dia / 10);
    p[1] = char16_t(u'0' + dia % 10);
    p[2] = char16_t(u'0' + mes / 10);
    p[3] = char16_t(u'0' + mes % 10);
    if (anoCompleto) {
        // For 2025 the four year digits come out as 2025/1000 = 2, 2025/100%10 = 0, 2025/10%10 = 2
        // and 2025%10 = 5.
        p[4] = char16_t(u'0' + ano / 1000);
        p[5] = char16_t(u'0' + ano / 100 % 10);
        p[6] = char16_t(u'0' + ano / 10 % 10);
        p[7] = char16_t(u'0' + ano % 10);
    } else {
        // The century is dropped before the tens are taken: 2025%100 is 25, and 25/10 gives 2; the
        // last digit is the same in both pictures.
        p[4] = char16_t(u'0' + ano % 100 / 10);
        p[5] = char16_t(u'0' + ano % 10);
    }
    // The digits are built as char16_t and copied straight into the string's own storage; the cast
    // relies on a QChar being one UTF-16 unit.
    std::copy(p, p + largura, reinterpret_cast<char16_t*>(AbrirNoFim(destino, largura)));
}

} // namespace

// Appends the amount as a whole number of cents with no separator, so 150.00 becomes 15000.
// Padding to the field's width is not done here, which lets fields of 13, 15 or 17 positions share
// it.
void AcrescentarCentavos(QString& destino, Decimal valor)
{
    // The check must come before the cast: a negative count of cents turned into quint64 would
    // wrap to an enormous number and go into the file as a plausible amount.
    if (valor < Decimal())
        throw BoletoError(QStringLiteral("valor negativo (%1)").arg(FormatarReais(valor)));
    AcrescentarDigitos(destino, quint64(valor.centavos()));
}

// Uses the two-decimal scale of the amounts for a percentage, so 2.50% is appended as 250. A
// negative percentage is refused before the unsigned cast, with a message of its own.
void AcrescentarCentesimos(QString& destino, Decimal percentual)
{
    if (percentual < Decimal())
        throw BoletoError(QStringLiteral("percentual negativo (%1%)").arg(FormatarValor(percentual)));
    AcrescentarDigitos(destino, quint64(percentual.centavos()));
}

// Appends the fine as an amount in cents, not as a percentage. Percentage times reais is already
// cents, so no division by 100 is needed: 2% of 150.00 is 2 x 150 = 300, that is 3.00. Zero
// decimals are kept because a cent is the smallest unit.
void AcrescentarMultaEmCentavos(QString& destino, const TZEDiTitulo& titulo)
{
    // Without a positive percentage the fine is 0; this also keeps a negative product away from
    // the unsigned cast.
    const bool multa = titulo.PercentualMulta.positivo();
    AcrescentarDigitos(destino,
                       multa ? quint64((titulo.PercentualMulta * titulo.ValorDocumento()).emCasas(0)) : 0);
}

// The six-digit form: 7 March 2025 is appended as 070325 and an invalid date as 000000.
void AcrescentarDataCurta(QString& destino, const QDate& data)
{
    acrescentarData(destino, data, false);
}

// The eight-digit form: 7 March 2025 is appended as 07032025 and an invalid date as 00000000.
void AcrescentarDataLonga(QString& destino, const QDate& data)
{
    acrescentarData(destino, data, true);
}

// The returning form of AcrescentarCentavos, for callers that need the text itself; it refuses
// negative amounts in the same way.
QString Centavos(Decimal valor)
{
    QString r;
    // Room for 13 digits avoids growing the string for usual amounts; it is not a limit, and a
    // longer number is still written whole.
    r.reserve(13);
    AcrescentarCentavos(r, valor);
    return r;
}

// The bank number takes three digits, so bank 1 is written 001. NumeroBancoAcrescido gives the
// same text without a temporary string and is the one the tables here use.
QString NumeroBanco(const Contexto& ctx)
{
    return ZerosEsquerda(ctx.banco.Numero, 3);
}

void NumeroBancoAcrescido(const Contexto& ctx, QString& destino)
{
    AcrescentarZerosEsquerda(destino, ctx.banco.Numero, 3);
}

// The number of the record being written is one more than ctx.linhas: with 5 lines counted, the
// next record is 6. The caller must therefore update ctx.linhas between records, and must not
// count the current one before its fields are built.
void SequenciaAcrescida(const Contexto& ctx, QString& destino)
{
    // A negative count would wrap in the unsigned cast, so it takes the signed route: -3 gives -2
    // instead of a twenty-digit number.
    if (ctx.linhas >= 0)
        AcrescentarDigitos(destino, quint64(ctx.linhas) + 1);
    else
        destino.append(QString::number(ctx.linhas + 1));
}

// Built on SequenciaAcrescida so that the returned and the appended number cannot drift apart.
QString Sequencia(const Contexto& ctx)
{
    QString r;
    SequenciaAcrescida(ctx, r);
    return r;
}

// Takes the payer's document from the current title, dropping dots, slash and hyphen. Like the
// other sources that call ctx.t(), it belongs in title records; the file and batch headers and
// trailers below use none of them.
void DocumentoSacadoAcrescido(const Contexto& ctx, QString& destino)
{
    AcrescentarSomenteDigitos(destino, ctx.t().Sacado.CNPJCPF);
}

// The guarantor is reached through the payer of the current title. A title without a guarantor's
// document contributes no digits, which leaves the filling of the field to its kind and width.
void DocumentoAvalistaAcrescido(const Contexto& ctx, QString& destino)
{
    AcrescentarSomenteDigitos(destino, ctx.t().Sacado.SacadoAvalista.CNPJCPF);
}

// The postal code whole and without its hyphen, for layouts that give it a single field; segment Q
// splits it in two and does its own cutting.
void CepSacadoAcrescido(const Contexto& ctx, QString& destino)
{
    AcrescentarSomenteDigitos(destino, ctx.t().Sacado.CEP);
}

// The beneficiary's document is stored formatted, as 99.999.999/9999-99, so its punctuation has to
// be removed before it goes into a numeric field.
void DocumentoCedenteAcrescido(const Contexto& ctx, QString& destino)
{
    AcrescentarSomenteDigitos(destino, ctx.cedente.CNPJCPF());
}

// SetAgencia has already padded a numeric branch to the bank's width but keeps letters as typed,
// so the digits are filtered again here.
void AgenciaCedenteAcrescida(const Contexto& ctx, QString& destino)
{
    AcrescentarSomenteDigitos(destino, ctx.cedente.Agencia());
}

// As with the branch, the stored account may hold characters other than digits; its check digit is
// kept apart in ContaDigito and is not part of this text.
void ContaCedenteAcrescida(const Contexto& ctx, QString& destino)
{
    AcrescentarSomenteDigitos(destino, ctx.cedente.Conta());
}

QString Hoje(const Contexto& ctx, const QString& formato)
{
    // Written digit by digit as the date's own formatting writes it; no date, no text. A file's
    // records share the moment, and with it the text of the last picture asked.
    return ctx.agora.DataComo(formato);
}

// Returning form of AcrescentarDataCurta, with the same zeros for an invalid date.
QString DataCurta(const QDate& data)
{
    QString r;
    AcrescentarDataCurta(r, data);
    return r;
}

// Returning form of AcrescentarDataLonga, with the same zeros for an invalid date.
QString DataLonga(const QDate& data)
{
    QString r;
    AcrescentarDataLonga(r, data);
    return r;
}

} // namespace fonte

namespace padrao {

// Document kinds of the 240 layout. The same abbreviation has other codes in Especies400: DM is 02
// here and 01 there, DS 04 and 12, LC 07 and 10, ND 19 and 11, so the two tables must not be
// exchanged.
const TabelaCodigos& Especies240()
{
    // Built at the first call and kept until the program ends, as are the other tables below, so
    // the reference stays valid; a bank that needs different entries has to change a copy.
    static const TabelaCodigos t{
        .linhas = {{"CH", "01"},  {"DM", "02"}, {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
                   {"DR", "06"},  {"LC", "07"}, {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
                   {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
                   {"NS", "16"},  {"RC", "17"}, {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
                   {"ME", "21"},  {"PC", "22"}, {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}},
        .padrao = QStringLiteral("99")};
    return t;
}

// Document kinds of the 400 layout. Unlike the 240 table it sets no padrao and turns on
// manterValor instead.
const TabelaCodigos& Especies400()
{
    static const TabelaCodigos t{.linhas = {{"DM", "01"},
                                            {"NP", "02"},
                                            {"NS", "03"},
                                            {"CS", "04"},
                                            {"REC", "05"},
                                            {"LC", "10"},
                                            {"ND", "11"},
                                            {"DS", "12"},
                                            {"BDP", "32"},
                                            {"OU", "99"}},
                                 .manterValor = true};
    return t;
}

// Header and trailer of a 400-character remittance. Positions count from 1 and include both ends,
// so 27 to 46 is 20 characters, and the entries of each record run without a gap from 1 to 400. A
// bank that changes one range must adjust its neighbours to keep that.
const Remessa400& Remessa400Base()
{
    // The header is by definition record 000001 and has its number fixed, while the trailer takes
    // its own from ctx.linhas. Values are read by functions and not stored, so this one object
    // serves every file.
    static const Remessa400 r{
        .cabecalho = {.nome = QStringLiteral("Header"),
                      .maiusculas = true,
                      .campos = {{1, 1, N, "Código do registro", "0"},
                                 {2, 2, N, "Operação", "1"},
                                 {3, 9, A, "Literal remessa", "REMESSA"},
                                 {10, 11, N, "Código do serviço", "01"},
                                 {12, 26, A, "Literal serviço", "COBRANCA"},
                                 {27, 46, N, "Código do cedente",
                                  [](const Contexto& c) { return c.cedente.CodigoCedente; }},
                                 {47, 76, A, "Nome do cedente",
                                  [](const Contexto& c) { return c.cedente.Nome; }},
                                 {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
                                 {80, 94, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome; }},
                                 {95, 100, N, "Data do arquivo",
                                  [](const Contexto& c) {
                                      // A valid DataArquivo set on the boleto wins, which allows a
                                      // file to bear a date other than today's; otherwise the date
                                      // of the context's moment is used.
                                      const QDate d = c.boleto.DataArquivo.isValid() ? c.boleto.DataArquivo
                                                                                     : c.agora.date();
                                      // The year goes out with two digits, 7 March 2025 as 070325,
                                      // filling positions 95 to 100 exactly.
                                      return d.toString(QStringLiteral("ddMMyy"));
                                  }},
                                 Campo::Brancos(101, 107),
                                 {108, 110, Ar, "Identificação do sistema",
                                  [](const Contexto& c) { return c.banco.IdentificacaoSistema; }},
                                 {111, 117, N, "Número da remessa",
                                  [](const Contexto& c) { return QString::number(c.numeroRemessa); }},
                                 Campo::Brancos(118, 394),
                                 {395, 400, N, "Sequencial", "000001"}}},
        .trailer = {.nome = QStringLiteral("Trailer"),
                    .maiusculas = true,
                    .campos = {{1, 1, N, "Código do registro", "9"},
                               Campo::Brancos(2, 394),
                               {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}}}};
    return r;
}

namespace {

// Positions 59-72 of the file header (60-73 of the batch header): the transmission code when the
// bank has one, else the account with its digits.
QString contaOuTransmissao(const Contexto& c)
{
    // Trimmed first, so a code made of blanks counts as no code and the account is written
    // instead.
    const QString transmissao = c.banco.DefineCodigoTransmissao().trimmed();
    // The code takes over all 14 positions, including those of the account's digits. The 240
    // return header reader applies the same test to decide what these positions hold.
    if (!transmissao.isEmpty())
        return PadEsquerda(transmissao, 14, QLatin1Char('0'));
    // Twelve positions of account plus one for each digit make 14: account 12345 with digits 6 and
    // 7 becomes 00000001234567. Both digit calls must give exactly one character, a blank if there
    // is none, or the parts no longer sit in their columns.
    return PadEsquerda(c.cedente.Conta(), 12, QLatin1Char('0')) + c.banco.DefineCampoDigitoConta() +
           c.banco.DefineCampoDigitoAgenciaConta();
}

// One source for the file header and the batch header, so the two cannot state different kinds of
// registration.
QString tipoInscricao(const Contexto& c)
{
    return c.banco.DefineTipoInscricao();
}

// Digits only and unpadded, because the file header gives the document 14 positions (19 to 32) and
// the batch header 15 (19 to 33).
QString documentoCedente(const Contexto& c)
{
    return SomenteDigitos(c.cedente.CNPJCPF());
}

QString nomeCedente(const Contexto& c)
{
    return c.cedente.Nome;
}

} // namespace

// The four control records that surround the segments of a 240 file. The batch header's document
// field is one position wider than the file header's, so agreement, branch, account and name all
// sit one column further right there; ranges cannot be copied from one header to the other.
const Remessa240& Remessa240Base()
{
    // The table describes a file with a single batch: lot 0001 and a fixed count of 000001.
    // QtdeRegistrosLote counts the segment records, so the batch trailer adds 2 for its own header
    // and trailer, and the file trailer adds 4 to include those of the file. With 6 segments they
    // state 8 and 10. The totals must be complete before the trailers are written.
    static const Remessa240 r{
        .headerArquivo =
            {.nome = QStringLiteral("Header de arquivo"),
             .tamanho = 240,
             .campos = {{1, 3, N, "Código do banco", fonte::NumeroBancoAcrescido},
                        {4, 7, N, "Lote de serviço", "0000"},
                        {8, 8, N, "Tipo de registro", "0"},
                        Campo::Brancos(9, 17),
                        {18, 18, N, "Tipo de inscrição", tipoInscricao},
                        {19, 32, N, "CNPJ/CPF do cedente", documentoCedente},
                        {33, 52, N, "Convênio",
                         [](const Contexto& c) { return c.banco.DefineCampoConvenio(20); }},
                        {53, 57, N, "Agência", fonte::AgenciaCedenteAcrescida},
                        {58, 58, A, "Dígito da agência",
                         [](const Contexto& c) { return c.banco.DefineCampoDigitoAgencia(); }},
                        {59, 72, N, "Conta e dígitos", contaOuTransmissao},
                        {73, 102, A, "Nome do cedente", nomeCedente},
                        {103, 132, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome; }},
                        Campo::Brancos(133, 142),
                        {143, 143, N, "Código remessa", "1"},
                        {144, 151, N, "Data de geração",
                         [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
                        {152, 157, N, "Hora de geração",
                         [](const Contexto& c) { return c.agora.time().toString(QStringLiteral("HHmmss")); }},
                        {158, 163, N, "Número da remessa",
                         [](const Contexto& c) { return QString::number(c.numeroRemessa); }},
                        {164, 166, N, "Versão do layout do arquivo",
                         [](const Contexto& c) { return QString::number(c.banco.LayoutVersaoArquivo); }},
                        {167, 171, N, "Densidade de gravação",
                         [](const Contexto& c) { return c.banco.DensidadeGravacao; }},
                        {172, 240, A, "Uso reservado",
                         [](const Contexto& c) { return c.banco.MontarCampoUsoReservadoHeader(); }}}},
        .headerLote =
            {.nome = QStringLiteral("Header de lote"),
             .tamanho = 240,
             .campos = {{1, 3, N, "Código do banco", fonte::NumeroBancoAcrescido},
                        {4, 7, N, "Lote de serviço", "0001"},
                        {8, 8, N, "Tipo de registro", "1"},
                        {9, 9, A, "Tipo de operação", "R"},
                        {10, 11, N, "Tipo de serviço", "01"},
                        Campo::Brancos(12, 13),
                        {14, 16, N, "Versão do layout do lote",
                         [](const Contexto& c) { return QString::number(c.banco.LayoutVersaoLote); }},
                        Campo::Brancos(17, 17),
                        {18, 18, N, "Tipo de inscrição", tipoInscricao},
                        {19, 33, N, "CNPJ/CPF do cedente", documentoCedente},
                        {34, 53, N, "Convênio",
                         [](const Contexto& c) { return c.banco.DefineCampoConvenio(20); }},
                        {54, 58, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
                        {59, 59, A, "Dígito da agência",
                         [](const Contexto& c) { return c.banco.DefineCampoDigitoAgencia(); }},
                        {60, 73, N, "Conta e dígitos", contaOuTransmissao},
                        {74, 103, A, "Nome do cedente", nomeCedente},
                        Campo::Brancos(104, 143, QStringLiteral("Mensagem 1")),
                        Campo::Brancos(144, 183, QStringLiteral("Mensagem 2")),
                        {184, 191, N, "Número da remessa",
                         [](const Contexto& c) { return QString::number(c.numeroRemessa); }},
                        {192, 199, N, "Data de gravação",
                         [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
                        {200, 207, N, "Data do crédito", "00000000"},
                        Campo::Brancos(208, 240)}},
        .trailerLote =
            {.nome = QStringLiteral("Trailer de lote"),
             .tamanho = 240,
             .campos = {{1, 3, N, "Código do banco", fonte::NumeroBancoAcrescido},
                        {4, 7, N, "Lote de serviço", "0001"},
                        {8, 8, N, "Tipo de registro", "5"},
                        Campo::Brancos(9, 17),
                        {18, 23, N, "Registros do lote",
                         [](const Contexto& c) { return QString::number(c.banco.QtdeRegistrosLote + 2); }},
                        {24, 29, N, "Títulos do lote",
                         [](const Contexto& c) { return QString::number(c.banco.QtdeTitulosLote); }},
                        {30, 46, N, "Valor dos títulos",
                         [](const Contexto& c,
                            QString&
                                saida) { fonte::AcrescentarCentavos(saida, c.banco.ValorTotalTitulos); }},
                        Campo::Zeros(47, 115),
                        Campo::Brancos(116, 240)}},
        .trailerArquivo =
            {.nome = QStringLiteral("Trailer de arquivo"),
             .tamanho = 240,
             .campos = {{1, 3, N, "Código do banco", fonte::NumeroBancoAcrescido},
                        {4, 7, N, "Lote de serviço", "9999"},
                        {8, 8, N, "Tipo de registro", "9"},
                        Campo::Brancos(9, 17),
                        {18, 23, N, "Lotes do arquivo", "000001"},
                        {24, 29, N, "Registros do arquivo",
                         [](const Contexto& c) { return QString::number(c.banco.QtdeRegistrosLote + 4); }},
                        {30, 35, N, "Contas para conciliação", "000000"},
                        Campo::Brancos(36, 240)}},
        .antesDoHeader = [](Contexto& c) {
            // A two-character account digit carries the account-branch digit as its last one.
            TZEDiCedente& ced = c.cedente;
            // With ContaDigito 12 and no account-branch digit, the latter becomes 2. A digit
            // already given is kept, and a second run changes nothing. The change is made on the
            // beneficiary itself and so outlasts the file; ContaDigito keeps both characters.
            if (ced.ContaDigito.size() > 1 && ced.DigitoVerificadorAgenciaConta.trimmed().isEmpty())
                ced.DigitoVerificadorAgenciaConta = ced.ContaDigito.right(1);
        }};
    return r;
}

namespace {

// The segment's own number is the batch counter as it stands, with nothing added, so the counter
// has to be raised before the segment's fields are built. This differs from the 400 sequence,
// which adds one.
QString sequenciaLote(const Contexto& c)
{
    return QString::number(c.banco.QtdeRegistrosLote);
}

// The bank translates the title's original occurrence into its movement code. Each segment of a
// title asks through this function, so P, Q and R carry the same command.
QString comando(const Contexto& c)
{
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

// Positions 1 to 17, common to the detail segments; only the letter at 14 differs. Whatever a
// segment adds must start at 18.
std::vector<Campo> inicioSegmento(const QString& letra)
{
    return {{1, 3, N, "Código do banco", fonte::NumeroBancoAcrescido},
            {4, 7, N, "Lote de serviço", "0001"},
            {8, 8, N, "Tipo de registro", "3"},
            {9, 13, N, "Sequencial no lote", sequenciaLote},
            {14, 14, A, "Segmento", letra},
            Campo::Brancos(15, 15),
            {16, 17, N, "Código de movimento", comando}};
}

// Puts the common start before a segment's own fields. The order given is kept and positions are
// taken as they are, so the caller lists its fields from 18 up to 240 without gaps.
LayoutRegistro segmento(const QString& letra, std::vector<Campo> resto)
{
    LayoutRegistro l{
        .nome = QStringLiteral("Segmento ") + letra, .tamanho = 240, .campos = inicioSegmento(letra)};
    // The vector was passed by value and belongs to this function, so its entries can be moved
    // out, with their texts and functions, instead of copied.
    for (Campo& c : resto)
        l.campos.push_back(std::move(c));
    return l;
}

// Street, number and complement joined by single blanks. Empty parts keep their blank: Rua A, 10
// and no complement gives "Rua A 10 " with one at the end, which is harmless in a text field
// padded with blanks.
QString endereco(const TZEDiSacado& s)
{
    return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
}

} // namespace

// The title itself: account, number, due date, amount and charges. Codes that differ between banks
// are asked of ctx.banco, so a bank can change them by overriding a method and leave this table
// alone; amounts and plain dates are written directly, since their format is fixed.
const LayoutRegistro& SegmentoP()
{
    // The functions capture nothing and take the title from the context at each call, which is why
    // one static layout can serve any number of titles.
    static const LayoutRegistro l = segmento(
        QStringLiteral("P"),
        {{18, 22, N, "Agência", fonte::AgenciaCedenteAcrescida},
         {23, 23, A, "Dígito da agência",
          [](const Contexto& c) { return c.banco.DefineCampoDigitoAgencia(); }},
         {24, 35, N, "Conta", fonte::ContaCedenteAcrescida},
         {36, 36, N, "Dígito da conta", [](const Contexto& c) { return c.banco.DefineCampoDigitoConta(); }},
         {37, 37, A, "Dígito agência/conta",
          [](const Contexto& c) { return c.banco.DefineCampoDigitoAgenciaConta(); }},
         {38, 57, A, "Nosso número",
          [](const Contexto& c) {
              // Number and check digit come from one call, so they belong to the same calculation.
              // They are joined before the field is filled, which puts the digit right after the
              // number and not at the end of the 20 positions.
              const auto& [nosso, digito] = c.NossoNumeroEDigito();
              return nosso + digito;
          }},
         {58, 58, N, "Carteira", [](const Contexto& c) { return c.banco.DefineCaracTitulo(c.t()); }},
         {59, 59, N, "Forma de cadastramento", "1"},
         {60, 60, N, "Tipo de documento", [](const Contexto& c) { return c.banco.DefineTipoCarteira(); }},
         {61, 61, N, "Emissão do boleto", [](const Contexto& c) { return c.banco.DefineResponsEmissao(); }},
         {62, 62, N, "Distribuição do boleto",
          [](const Contexto& c) { return c.banco.DefineTipoDocumento(c.t()); }},
         {63, 77, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
         {78, 85, N, "Vencimento",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
         {86, 100, N, "Valor do título",
          [](const Contexto& c, QString& saida) {
              // A value of 150.00 goes out as 15000. A negative one raises BoletoError here, and
              // so do a negative discount or IOF in their own fields.
              fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
          }},
         {101, 105, N, "Agência cobradora", "00000"},
         {106, 106, N, "Dígito da agência cobradora", "0"},
         {107, 108, N, "Espécie do título",
          [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
         {109, 109, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
         {110, 117, N, "Data de emissão",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
         {118, 118, N, "Código de juros",
          [](const Contexto& c) { return c.banco.DefineCodigoMoraJuros(c.t()); }},
         {119, 126, N, "Data de juros",
          [](const Contexto& c) { return c.banco.DefineDataMoraJuros(c.t(), QStringLiteral("ddMMyyyy")); }},
         {127, 141, N, "Juros",
          [](const Contexto& c) { return c.banco.FormatarMoraJurosRemessa(15, c.t()); }},
         {142, 142, N, "Código do desconto",
          [](const Contexto& c) { return c.banco.DefineCodigoDesconto(c.t()); }},
         {143, 150, N, "Data do desconto",
          [](const Contexto& c) { return c.banco.DefineDataDesconto(c.t(), QStringLiteral("ddMMyyyy")); }},
         {151, 165, N, "Valor do desconto",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
         {166, 180, N, "Valor do IOF",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
         {181, 195, N, "Valor do abatimento",
          [](const Contexto& c, QString& saida) {
              // The rebate follows the same rule as the title's value: whole cents, and an
              // exception when negative.
              fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
          }},
         {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
         {221, 221, N, "Código de protesto",
          [](const Contexto& c) { return c.banco.DefineCodigoProtesto(c.t()); }},
         {222, 223, N, "Dias para protesto",
          [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().DiasDeProtesto); }},
         {224, 224, N, "Código de baixa", "0"},
         {225, 227, N, "Dias para baixa", "000"},
         {228, 229, N, "Moeda", "09"},
         {230, 239, N, "Contrato", "0000000000"},
         Campo::Brancos(240, 240)});
    return l;
}

// The payer and the guarantor. Most texts are trimmed at the source so that leading blanks do not
// use up their columns.
const LayoutRegistro& SegmentoQ()
{
    // DefineTipoSacado gives a two-character code, of which the second is taken: 01 becomes 1. The
    // postal code is split after its fifth digit, 01310-100 going out as 01310 and 100; a code of
    // only five digits leaves the suffix without text.
    static const LayoutRegistro l = segmento(
        QStringLiteral("Q"),
        {{18, 18, N, "Tipo de inscrição do sacado",
          [](const Contexto& c) { return c.banco.DefineTipoSacado(c.t()).mid(1, 1); }},
         {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
         {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado.trimmed(); }},
         {74, 113, A, "Endereço do sacado", [](const Contexto& c) { return endereco(c.t().Sacado); }},
         {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro.trimmed(); }},
         {129, 133, N, "CEP", [](const Contexto& c) { return SomenteDigitos(c.t().Sacado.CEP).left(5); }},
         {134, 136, N, "Sufixo do CEP",
          [](const Contexto& c) { return SomenteDigitos(c.t().Sacado.CEP).mid(5, 3); }},
         {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade.trimmed(); }},
         {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
         {154, 154, N, "Tipo de inscrição do avalista",
          [](const Contexto& c) { return c.banco.DefineTipoSacadoAvalista(c.t()); }},
         {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
         {170, 209, A, "Nome do avalista",
          [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
         {210, 212, N, "Banco correspondente", "000"},
         Campo::Brancos(213, 232, QStringLiteral("Nosso número no correspondente")),
         Campo::Brancos(233, 240)});
    return l;
}

// The fine and the further discounts. Second and third discounts are fixed at zero, so the
// discount in segment P is the only one this base sends.
const LayoutRegistro& SegmentoR()
{
    // The fine goes out as a percentage with two decimals, 2% as 200, and not as an amount in
    // cents; the code at position 66, which the bank supplies, has to agree with that.
    static const LayoutRegistro l = segmento(
        QStringLiteral("R"),
        {{18, 18, N, "Código do desconto 2", "0"},
         Campo::Zeros(19, 26, QStringLiteral("Data do desconto 2")),
         Campo::Zeros(27, 41, QStringLiteral("Valor do desconto 2")),
         {42, 42, N, "Código do desconto 3", "0"},
         Campo::Zeros(43, 50, QStringLiteral("Data do desconto 3")),
         Campo::Zeros(51, 65, QStringLiteral("Valor do desconto 3")),
         {66, 66, N, "Código da multa", [](const Contexto& c) { return c.banco.DefineCodigoMulta(c.t()); }},
         {67, 74, N, "Data da multa",
          [](const Contexto& c) { return c.banco.DefineDataMulta(c.t(), QStringLiteral("ddMMyyyy")); }},
         {75, 89, N, "Multa",
          [](const Contexto& c) { return QString::number(c.t().PercentualMulta.emCasas(2)); }},
         Campo::Brancos(90, 99, QStringLiteral("Informação ao sacado")),
         Campo::Brancos(100, 139, QStringLiteral("Mensagem 3")),
         Campo::Brancos(140, 179, QStringLiteral("Mensagem 4")),
         Campo::Brancos(180, 199),
         Campo::Zeros(200, 207, QStringLiteral("Ocorrência do sacado")),
         Campo::Zeros(208, 210, QStringLiteral("Banco do débito")),
         Campo::Zeros(211, 215, QStringLiteral("Agência do débito")),
         Campo::Brancos(216, 216),
         Campo::Zeros(217, 228, QStringLiteral("Conta do débito")),
         Campo::Brancos(229, 230),
         {231, 231, N, "Aviso para débito", "0"},
         Campo::Brancos(232, 240)});
    return l;
}

// The optional record with messages 2 to 5. Index 0 of the list is not written here, so the record
// applies only when there are at least two messages; value() gives an empty text for the ones that
// do not exist, and their columns stay blank.
const LayoutRegistro& RegistroMensagem400()
{
    static const LayoutRegistro l{
        .nome = QStringLiteral("Mensagem"),
        .campos = {{1, 1, N, "Código do registro", "2"},
                   {2, 81, A, "Mensagem 2",
                    [](const Contexto& c) { return RemoverAcentos(c.t().Mensagem.value(1)); }},
                   {82, 161, A, "Mensagem 3",
                    [](const Contexto& c) { return RemoverAcentos(c.t().Mensagem.value(2)); }},
                   {162, 241, A, "Mensagem 4",
                    [](const Contexto& c) { return RemoverAcentos(c.t().Mensagem.value(3)); }},
                   {242, 321, A, "Mensagem 5",
                    [](const Contexto& c) { return RemoverAcentos(c.t().Mensagem.value(4)); }},
                   Campo::Zeros(322, 359),
                   Campo::Brancos(360, 366),
                   {367, 369, N, "Carteira",
                    [](const Contexto& c) {
                        // Going through a number drops leading zeros, 09 becoming 9, and gives 0
                        // for a portfolio with letters, so the numeric field never receives text.
                        return QString::number(LerInteiro(c.t().Carteira()).value_or(0));
                    }},
                   {370, 374, N, "Agência",
                    [](const Contexto& c) {
                        // Digits only, then a number: 0123 becomes 123, and a branch without
                        // digits becomes 0, since toLongLong returns 0 on failure.
                        return QString::number(SomenteDigitos(c.cedente.Agencia()).toLongLong());
                    }},
                   {375, 381, N, "Conta",
                    [](const Contexto& c) {
                        // Same treatment as the branch: 0012345 becomes 12345, which matters
                        // because the field has seven positions and the stored account may be
                        // padded to a greater width.
                        return QString::number(SomenteDigitos(c.cedente.Conta()).toLongLong());
                    }},
                   {382, 382, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
                   {383, 393, N, "Nosso número",
                    [](const Contexto& c) { return c.NossoNumeroEDigito().first; }},
                   {394, 394, A, "Dígito do nosso número",
                    [](const Contexto& c) { return c.NossoNumeroEDigito().second; }},
                   {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}},
        .presente = [](const Contexto& c) { return c.t().Mensagem.size() > 1; }};
    return l;
}

// Runs as the base layout's step after the detail fields, because the description of a motive
// depends on the title's occurrence, which must have been read by then. Entries are appended to
// what the title already holds.
void LerMotivos400(Contexto& ctx, TZEDiTitulo& t, const QString& linha)
{
    // Code and description go in together, so the same index in both lists speaks of the same
    // motive.
    const auto adicionar = [&](const QString& motivo, const QString& texto) {
        t.MotivoRejeicaoComando << motivo;
        t.DescricaoMotivoRejeicaoComando << texto;
    };
    QString codigoTexto = Trecho(linha, 109, 110);
    // A blank occurrence is treated as 00, and one that is not a number also ends as code 0 below.
    if (codigoTexto.trimmed().isEmpty())
        codigoTexto = QStringLiteral("00");
    const int codigo = int(LerInteiro(codigoTexto).value_or(0));
    // For occurrence 19 the answer is a single character at 295, not the motive pairs: A is
    // accepted, and anything else is described as rejected while the character is stored as it was
    // read. The pairs are then left unread.
    if (codigo == 19) {
        const QString aceite = Trecho(linha, 295, 295);
        if (aceite == QLatin1String("A"))
            adicionar(QStringLiteral("A"), QStringLiteral("A - Aceito"));
        else
            adicionar(aceite, QStringLiteral("D - Desprezado"));
        return;
    }
    // Occurrences for which a first motive of 00 is a reason with a meaning of its own, to be
    // described by the bank. For other occurrences 00 there means that no motive was given.
    static const QList<int> sempre = {2, 6, 9, 10, 12, 13, 14, 15, 17, 33};
    // Five more places, since each turn of the loop adds exactly one entry.
    t.MotivoRejeicaoComando.reserve(t.MotivoRejeicaoComando.size() + 5);
    t.DescricaoMotivoRejeicaoComando.reserve(t.DescricaoMotivoRejeicaoComando.size() + 5);
    // Five pairs from 319 on: i = 0 reads 319 to 320 and i = 4 reads 327 to 328.
    for (int i = 0; i < 5; ++i) {
        QString motivo = Trecho(linha, 319 + 2 * i, 320 + 2 * i);
        // A blank pair becomes 00, so a line with a single motive still yields five entries.
        if (motivo.trimmed().isEmpty())
            motivo = QStringLiteral("00");
        // A first motive that is not a number counts as given.
        if (i == 0 && !sempre.contains(codigo) && LerInteiro(motivo).value_or(-1) == 0) {
            // Only the first pair is handled this way. The loop goes on, as the remaining pairs
            // may still hold motives.
            adicionar(QStringLiteral("00"), QStringLiteral("Sem Motivo"));
            continue;
        }
        // From the second pair on, 00 is also sent to the bank for its text, so the bank's method
        // has to cope with it.
        adicionar(motivo, ctx.banco.CodMotivoRejeicaoToDescricaoTexto(t.OcorrenciaOriginal.Tipo, motivo));
    }
}

namespace {

// The common reading of a CNAB 400 header: the beneficiary's branch, account and code checked (or
// taken, with LeCedenteRetorno) and the file's number and dates.
void cabecalho400(Contexto& ctx, const QStringList& linhas)
{
    TZEDiBoleto& b = ctx.boleto;
    TZEDiCedente& ced = ctx.cedente;
    // The caller must pass at least one line, because at() requires a valid index; a missing
    // second line is tolerated below, where value() gives an empty text.
    const QString& h = linhas.at(0);
    // The beneficiary's data come from the first title's line: a record of another kind ahead of
    // it (a PIX record "4" with no title yet) carries none.
    QString linha2 = linhas.value(1);
    // The search stops before the last line, which is the trailer's place. If no line starts with
    // 1, the line after the header stays in use.
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i)
        if (linhas.at(i).startsWith(QLatin1Char('1'))) {
            linha2 = linhas.at(i);
            break;
        }
    const QString codigoEmpresa = Trecho(h, 27, 46).trimmed();
    const QString nomeEmpresa = Trecho(h, 47, 76).trimmed();
    // mid counts from 0, so 25 is position 26. A four-character branch takes 26 to 29 and the
    // account starts at 30.
    const QString agencia = linha2.mid(25, ctx.banco.TamanhoAgencia).trimmed();
    const QString conta = linha2.mid(29, ctx.banco.DefineTamanhoContaRemessa()).trimmed();
    // The digit follows the account directly: with an account width of 7 the account is 30 to 36
    // and its digit is 37. The width is the bank's remittance width, not TamanhoConta.
    const QString contaDigito = linha2.mid(29 + ctx.banco.DefineTamanhoContaRemessa(), 1);
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113)).value_or(0));
    const int ano = ctx.agora.date().year();
    // A blank or zero date leaves the boleto's DataArquivo as it was; the credit date below is
    // treated alike. The current year is passed along because the text has only two digits for it.
    if (LerInteiro(Trecho(h, 95, 100)).value_or(0) > 0)
        b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ano);
    if (LerInteiro(Trecho(h, 380, 385)).value_or(0) > 0)
        b.DataCreditoLanc = LerData(Trecho(h, 380, 385), QStringLiteral("ddMMyy"), ano);
    const bool fisica = Trecho(linha2, 2, 3) == QLatin1String("11");
    // Both forms end at position 17: a CPF is the 11 digits from 7, a CNPJ the 14 digits from 4.
    const QString documento = fisica ? Trecho(linha2, 7, 17) : Trecho(linha2, 4, 17);
    // Comes before any change to the beneficiary. The document is passed empty, so here the bank
    // is given only branch and account to compare.
    ctx.banco.ValidarDadosRetorno(agencia, conta, false, QString());
    b.NomearBeneficiarioRetorno(QString(), codigoEmpresa, true);
    // The code is compared as text in its 20-character form: 1234567 in the register must appear
    // as 00000000000001234567. On a mismatch the beneficiary is still untouched, but the file's
    // number and dates have already been stored in the boleto.
    if (!b.LeCedenteRetorno && codigoEmpresa != PadEsquerda(ced.CodigoCedente, 20, QLatin1Char('0')))
        throw EZEDiBoleto(QStringLiteral("Código da Empresa do arquivo inválido"));
    // Must precede the document: with pFisica, SetCNPJCPF keeps the last 11 digits and checks them
    // as a CPF. It is applied even when the rest of the beneficiary is not taken from the file.
    ced.SetTipoInscricao(fisica ? pFisica : pJuridica);
    if (b.LeCedenteRetorno) {
        ced.SetCNPJCPFDoRetorno(documento);
        ced.CodigoCedente = codigoEmpresa;
        ced.Nome = nomeEmpresa;
        // The setters fit branch and account to the bank's width and also remember the text as
        // read, which LarguraExcedida later examines.
        ced.SetAgencia(agencia);
        ced.AgenciaDigito = QStringLiteral("0");
        ced.SetConta(conta);
        ced.ContaDigito = contaDigito;
    }
}

// Reads a 240 header, where one line is enough: document, branch, account and name are all in the
// file header, so no title line is consulted.
void cabecalho240(Contexto& ctx, const QStringList& linhas)
{
    TZEDiBoleto& b = ctx.boleto;
    TZEDiCedente& ced = ctx.cedente;
    const QString& h = linhas.at(0);
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), ctx.agora.date().year());
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    // The bank says where its header keeps the document; the same text is used for the check and
    // for the later assignment.
    const QString documento = ctx.banco.DefineCNPJCPFRetorno(h);
    // Branch and account go in empty, the reverse of the 400 reader, so here the document is what
    // identifies the beneficiary to the check.
    ctx.banco.ValidarDadosRetorno(QString(), QString(), false, documento);
    // The header's branch and account name the beneficiary, or its code where the bank puts the
    // code (the beneficiary's, for the banks that have one) in the account's place.
    const bool comCodigo = !ctx.banco.DefineCodigoTransmissao().trimmed().isEmpty();
    // Mirrors what contaOuTransmissao writes: a code fills 59 to 72, while an account takes 59 to
    // 70 and leaves 71 and 72 to its digits.
    b.NomearBeneficiarioRetorno(Trecho(h, 53, 57), comCodigo ? Trecho(h, 59, 72) : Trecho(h, 59, 70),
                                comCodigo);
    // From here on the beneficiary is overwritten, so without LeCedenteRetorno the reader ends
    // after checking and naming.
    if (!b.LeCedenteRetorno)
        return;
    ced.Nome = Trecho(h, 73, 102).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.Convenio = Trecho(h, 33, 52).trimmed();
    ced.SetAgencia(Trecho(h, 53, 57).trimmed());
    ced.AgenciaDigito = Trecho(h, 58, 58);
    // A transmission code in these columns must not be taken for an account, so in that case the
    // stored account and its digit are left as they are.
    if (!ctx.banco.DefineCodigoTransmissao().trimmed().isEmpty()) {
        ced.CodigoCedente = Trecho(h, 59, 72).trimmed();
    } else {
        // The twelve columns arrive padded, and SetConta refits the number: 000000012345 becomes
        // 00012345 for a bank with accounts of eight digits.
        ced.SetConta(Trecho(h, 59, 70).trimmed());
        ced.ContaDigito = Trecho(h, 71, 71);
    }
    ced.SetTipoInscricao(Trecho(h, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
}

// Gives both return layouts the same reader. Where the number sits depends on the bank, so the
// entries using it span the whole record and the bank cuts out its part.
Leitura nossoNumeroRetorno()
{
    return [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
        t.SetNossoNumero(c.banco.DefineNossoNumeroRetorno(linha));
    };
}

} // namespace

// Reading table for a 400 return. Each entry names a range and the reader that receives its text;
// ranges of 1 to 400 hand over the complete line, for values whose place only the bank knows.
const Retorno400& Retorno400Base()
{
    static const Retorno400 r{
        .lerCabecalho = cabecalho400,
        .detalhe =
            {{38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
             {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
             {111, 116, QStringLiteral("Data da ocorrência"),
              ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"), true)},
             {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
             {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {254, 266, QStringLiteral("Valor recebido"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  // The record has one amount for what was paid, so received and paid are set
                  // together: 0000000015000 makes both 150.00.
                  t.ValorRecebido = t.ValorPago = LerCentavos(v);
              }},
             {1, 400, QStringLiteral("Nosso número"), nossoNumeroRetorno()},
             {1, 400, QStringLiteral("Carteira"),
              [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                  // The bank gives the position counted from 1 and mid counts from 0, hence the
                  // minus one: position 22 reads 22 to 24. The width is fixed at three here,
                  // whereas the 240 table uses the bank's TamanhoCarteira.
                  t.SetCarteira(linha.mid(c.banco.DefinePosicaoCarteiraRetorno() - 1, 3));
              }},
             {176, 188, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {166, 168, QStringLiteral("Banco liquidante"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  // A code that is not a number becomes -1, which keeps it apart from a bank code
                  // of 0.
                  t.Liquidacao.Banco = int(LerInteiro(v).value_or(-1));
              }},
             {169, 172, QStringLiteral("Agência liquidante"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  // Kept as text so that leading zeros survive. Origin and payment form are
                  // cleared because this record gives neither, and values from an earlier reading
                  // must not stay beside the new branch.
                  t.Liquidacao.Agencia = v;
                  t.Liquidacao.Origem.clear();
                  t.Liquidacao.FormaPagto.clear();
              }},
             {296, 301, QStringLiteral("Data do crédito"),
              ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}},
        .aposDetalhe = LerMotivos400};
    return r;
}

// In a 240 return a title is spread over two lines: segment T identifies it and gives its
// occurrence and rejection reasons, and segment U brings the amounts and dates. Both have to be
// applied to the same title.
const Retorno240& Retorno240Base()
{
    static const Retorno240 r{
        .lerCabecalho = cabecalho240,
        .segmentoT = {{1, 240, QStringLiteral("Seu número"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                           // The bank receives the whole line, since the place of this number
                           // varies; the document number below works the same way.
                           t.SeuNumero = c.banco.DefineSeuNumeroRetorno(l);
                       }},
                      {1, 240, QStringLiteral("Número do documento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                           t.NumeroDocumento = c.banco.DefineNumeroDocumentoRetorno(l);
                       }},
                      {1, 240, QStringLiteral("Carteira"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                           // Position counted from 1, as in the 400 table, but with the width the
                           // bank declares for its portfolio.
                           t.SetCarteira(
                               l.mid(c.banco.DefinePosicaoCarteiraRetorno() - 1, c.banco.TamanhoCarteira));
                       }},
                      {58, 58, QStringLiteral("Característica"),
                       [](Contexto&, TZEDiTitulo& t, const QString& v) {
                           // Listed in the order of the file's digits 1 to 5, which serve as index
                           // plus one; reordering the entries would change the meaning of the
                           // codes.
                           static const TZEDiCaracTitulo caracs[] = {tcSimples, tcVinculada, tcCaucionada,
                                                                     tcDescontada, tcVendor};
                           // The character's distance from 0 is its digit: 3 gives 3 and selects
                           // caracs[2], tcCaucionada. An empty text, a blank or a letter falls
                           // outside 1 to 5 and leaves the title as it was.
                           const int n = v.isEmpty() ? 0 : v.at(0).unicode() - '0';
                           if (n >= 1 && n <= 5)
                               t.CaracTitulo = caracs[n - 1];
                       }},
                      {74, 81, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // Zeros mean that the bank sent no due date, so the one the title
                           // already has is kept.
                           if (v != QLatin1String("00000000"))
                               t.SetVencimento(LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year()));
                       }},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {1, 240, QStringLiteral("Nosso número"), nossoNumeroRetorno()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()}},
        .aposSegmentoT = [](Contexto& c, TZEDiTitulo& t,
                            const QString& l) { c.banco.DefineRejeicaoComplementoRetorno(l, t); },
        .segmentoU = {
            {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {78, 92, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {138, 145, QStringLiteral("Data da ocorrência"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // Zeros leave the occurrence date untouched instead of replacing it with an
                 // invalid one.
                 if (v != QLatin1String("00000000"))
                     t.DataOcorrencia = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
             }},
            {146, 153, QStringLiteral("Data do crédito"), [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // A title not yet credited comes with zeros here, and its DataCredito then stays
                 // as it was.
                 if (v != QLatin1String("00000000"))
                     t.DataCredito = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
             }}}};
    return r;
}

} // namespace padrao

} // namespace boleto
