/*
 * Describes bank 041 to the boleto engine as position tables plus a few functions, gathered in the
 * one DescricaoBanco that TZEDiBanrisul() builds and hands out. On the way out, a prepararTitulo
 * function first settles a title's instructions and values, and the tables then write its records
 * from the title, the beneficiary and those prepared values. On the way back, the file's bank
 * number is checked before anything else, the header is matched against the beneficiary or copied
 * into it, and further tables fill the titles. Occurrence and motive codes become types and texts
 * through the code tables near the end.
 */
#include "boleto/banks/bancos.h"

#include "boleto/banks/campos_cooperativas.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

#include <algorithm>

// Bank 041, Banrisul: the two-digit control number NC (a módulo-10 digit and a módulo-11 digit
// that raises the first when the remainder is 1) closes the nosso número and the free field. Two
// generations of CNAB 240 and of the printed beneficiary code (version 103 and up is the newer);
// CNAB 400 with the total in the trailer; CNAB 240 with P, Q and, when they apply, R, Y-04 and Y-52.
namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;

// The test for the newer layout, asked by the free field, the printed beneficiary code and the
// CNAB 240 records. The description at the end starts LayoutVersaoArquivo at 40, so the older
// layout applies until a caller sets 103 or more. The batch trailer goes by LayoutVersaoLote
// instead, so raising this number does not change that record.
bool layoutNovoBanrisul(const TZEDiBancoClass& b)
{
    return b.LayoutVersaoArquivo >= 103;
}

// Brings the number to 8 digits first and computes the control digits over that text, with a dot
// between the two parts: 70 gives 00000070.48. Segment P falls back on this function when the
// number is not all digits and strips the dot, so it counts on 8 + 2 digits coming out.
QString nossoNumeroImpressoBanrisul(TZEDiBancoClass&, TZEDiTitulo& t)
{
    const QString n = PadEsquerda(t.NossoNumero(), 8, QLatin1Char('0'));
    return n + QLatin1Char('.') + coop::DigitosAsbace(n);
}

// The two digits of the control number (coop::DigitosAsbace) of a text of digits, worked out in
// place and added to the end of destino: the módulo-10 digit (weights 2 and 1 from the right, the
// digits of a product summed), then the módulo-11 remainder (weights 2 to 7) of the text followed by
// that digit, which is raised by one when the remainder is 1. Another text goes through the helper.
void acrescentarNcBanrisul(QString& destino, QStringView digitos)
{
    // The loop below gets a digit's value by subtracting '0' from the character, which holds for
    // digits alone, so this test has to come first.
    if (!ApenasDigitos(digitos)) {
        destino += coop::DigitosAsbace(digitos.toString());
        return;
    }
    // peso11 starts at 3, not 2, because the first control digit will stand to the right of the
    // text and take weight 2 itself. soma11 thus covers the text alone and can be reused unchanged
    // when that digit is raised further down, without a second pass over the text.
    int soma10 = 0, soma11 = 0, peso10 = 2, peso11 = 3;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int v = digitos[i].unicode() - u'0';
        const int produto = v * peso10;
        // A product above 9 counts as the sum of its two digits: 7 times 2 is 14 and adds 1 + 4 =
        // 5.
        soma10 += produto > 9 ? produto / 10 + produto % 10 : produto;
        soma11 += v * peso11;
        // Taking the weight from 3 swaps 2 and 1. The other weight runs 3, 4, 5, 6, 7 and then
        // returns to 2, not to its starting value of 3.
        peso10 = 3 - peso10;
        peso11 = peso11 == 7 ? 2 : peso11 + 1;
    }
    // The distance from the sum to the next multiple of ten. A sum that already is a multiple
    // gives 0; without that test the result would be 10, which is not a digit.
    int d1 = soma10 % 10 == 0 ? 0 : 10 - soma10 % 10;
    // The first digit weighs 2 in the second sum.
    int resto = (soma11 + 2 * d1) % 11;
    // A remainder of 1 would make the second digit 11 - 1 = 10. With 00000070 the first sum is 7,
    // so d1 is 3, and the second is 7 * 4 + 2 * 3 = 34, remainder 1. d1 becomes 4, the second sum
    // 28 + 8 = 36 leaves 3, d2 is 8, and the control number is 48.
    if (resto == 1) {
        // The módulo 10 wraps a 9 to 0, so that the first digit stays a single character.
        d1 = (d1 + 1) % 10;
        resto = (soma11 + 2 * d1) % 11;
    }
    // The remainder cannot be 1 here: raising d1 turns it into 3, or into 5 when d1 wrapped from 9
    // to 0. With the zero case split off, 11 - resto therefore lies between 1 and 9.
    const int d2 = resto == 0 ? 0 : 11 - resto;
    destino += QChar(char16_t(u'0' + d1));
    if (d2 < 10)
        destino += QChar(char16_t(u'0' + d2));
    else
        AcrescentarNumero(destino, d2);
}

// The text zero-filled on the right to 8, or its first 8, added to the end of destino.
void acrescentarOitoBanrisul(QString& destino, QStringView texto)
{
    // Keeps the left side of a long text and leaves a short one on the left: 1234567890 becomes
    // 12345678, and 123 becomes 12300000. This is the opposite side from the zero-filling of the
    // printed number.
    if (texto.size() >= 8) {
        destino += texto.first(8);
        return;
    }
    destino += texto;
    // Opens the missing places at the end of destino and writes the zeros straight into them, with
    // no temporary text. The return above keeps the count greater than zero.
    std::fill_n(AbrirNoFim(destino, 8 - texto.size()), 8 - texto.size(), QLatin1Char('0'));
}

// Positions are 1-based and inclusive, and the fields cover 1 to 23 without a gap. The two digits
// that close the free field are not in the table because they are computed over the finished 23
// characters, in campoLivreBanrisul.
constexpr LinhaLayout kCampoLivreBanrisulL[] = {
    {1, 1, N, "Produto",
     [](const Contexto& c) {
         // The digit goes by who issues the slip: 2 when the client does, 1 otherwise. Position 61
         // of segment P makes the same choice, so the two should change together.
         return c.cedente.ResponEmissao == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {2, 2, N, "Fixo", "1"},
    {3, 6, N, "Agência",
     [](const Contexto& c) {
         // Four places are reserved for the agency, so what follows the first four characters of
         // the trimmed text is left out before the digits are demanded.
         return coop::ExigirDigitos(c.cedente.Agencia().trimmed().left(4), QStringLiteral("Agência"));
     }},
    {7, 13, N, "Código do cedente",
     [](const Contexto& c) {
         // The code carries its two control digits after the first seven.
         QString codigo = c.cedente.CodigoCedente;
         // In the newer layout a code of 13 characters has the four of the agency in front. They
         // are already in positions 3 to 6, so they are dropped here: 0123456789012 leaves
         // 456789012, of which 4567890 goes into the field. A code of another length is taken as
         // it stands.
         if (layoutNovoBanrisul(c.banco) && codigo.size() == 13)
             codigo = codigo.mid(4);
         // Punctuation goes before the cut, so that it does not use up places: 1234567-89 gives
         // 1234567, and the two control digits stay out.
         return SomenteDigitos(codigo).left(7);
     }},
    {14, 21, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {22, 23, N, "Fixo", "40"}};

QString campoLivreBanrisul(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Built once and shared by later calls. That works because the layout holds nothing of a
    // title: the title reaches the fields through the Contexto made for the call.
    static const LayoutRegistro l{
        .nome = QStringLiteral("Campo livre"), .tamanho = 23, .campos = Campos(kCampoLivreBanrisulL)};
    const QString s = EscreverRegistro(l, b.Contexto(&t));
    // The digits cover the 23 characters exactly as written, so a change to a field above changes
    // them too. 23 + 2 gives the 25 places that the free field has in a boleto barcode.
    return s + coop::DigitosAsbace(s);
}

// Gives the beneficiary code as it is printed on the slip. The newer layout prints one run of
// agency and code, and takes a 13-character code whole because it already starts with the agency;
// a shorter one gets the agency put in front.
QString codigoCedenteImpressoBanrisul(TZEDiBancoClass& b, TZEDiTitulo&)
{
    const TZEDiCedente& c = b.Cedente();
    if (layoutNovoBanrisul(b))
        return c.CodigoCedente.size() == 13 ? c.CodigoCedente : c.Agencia() + c.CodigoCedente;
    // The older form parts the pieces with punctuation. Agency 1234 with digit 5 and code
    // 123456789 print as 1234-5/1234567-89; without an agency digit its dash goes too, leaving
    // 1234/1234567-89.
    return c.Agencia().left(4) +
           (c.AgenciaDigito.isEmpty() ? QString() : QLatin1Char('-') + c.AgenciaDigito) + QLatin1Char('/') +
           c.CodigoCedente.mid(0, 6) + c.CodigoCedente.mid(6, 1) + QLatin1Char('-') +
           c.CodigoCedente.mid(7, 2);
}

// ---- CNAB 400 -----------------------------------------------------------------------------

void codigoCedente400Banrisul(const Contexto& c, QString& destino)
{
    // Four characters of agency followed by the digits of the code. The field has 13 places, so a
    // code of nine digits fills it exactly. Header and detail both use this function and thus
    // carry the same text, and the return header is taken apart by the same 4 + 9 split.
    destino += QStringView(c.cedente.Agencia()).trimmed().left(4);
    AcrescentarSomenteDigitos(destino, c.cedente.CodigoCedente);
}

qint64 diasBanrisul(const TZEDiTitulo& t, const QDate& data)
{
    // Counted from the due date, so the callers below read a result above zero as a term that
    // really runs after it and leave the others aside.
    return coop::DiasAposVencimento(t, data);
}

// The instructions the bank expects when the caller left them open; they stay on the title.
void prepararTitulo400Banrisul(Contexto& c)
{
    // Has to run before the detail record is written: positions 157 to 161 take Instrucao1,
    // Instrucao2 and CodigoMora from the title as they are left here.
    TZEDiTitulo& t = c.t();
    if (t.CodigoMora().isEmpty())
        t.SetCodigoMora(QStringLiteral("0"));
    // Protest is looked at before the payment limit, the same order that positions 370-371 use for
    // the number of days. The two must agree, or the instruction would stand beside the days of
    // the other one. With protest 5 days after the due date the record gets 09 and 05.
    if (diasBanrisul(t, t.DataProtesto()) > 0) {
        if (t.Instrucao1.trimmed().isEmpty())
            t.Instrucao1 = QStringLiteral("09");
    } else if (diasBanrisul(t, t.DataLimitePagto) > 0) {
        // Reached when protest does not apply but the payment limit falls after the due date; an
        // instruction the caller already chose is kept.
        if (t.Instrucao1.trimmed().isEmpty())
            t.Instrucao1 = QStringLiteral("15");
    } else {
        t.Instrucao1 = QStringLiteral("23");
    }
    // The fine's instruction goes into the second slot, and the percentage itself is written in
    // positions 322-324 under the same test for a positive value.
    if (t.PercentualMulta.positivo() && t.Instrucao2.trimmed().isEmpty())
        t.Instrucao2 = QStringLiteral("18");
}

// Amount in cents, zero-filled to the width, or an empty text when there is nothing to write.
// 12.50 at width 13 gives 0000000001250. The fields that use it are of type A, which lets them be
// told apart from an amount of zero.
QString sePositivo(const Decimal& v, int largura)
{
    return v.positivo() ? coop::Zeros(fonte::Centavos(v), largura) : QString();
}

// Fills to two places, so 5 becomes 05. The CNAB 240 preparation also compares the result with the
// text 00, which relies on that fill.
QString diasDoisDigitos(qint64 dias)
{
    return coop::Zeros(QString::number(dias), 2);
}

// The detail record, one per title, with its fields in order from 1 to 400 and no gap between
// them. A field's source is a fixed text, a function that returns its text, or one that appends it
// to the record being built. prepararTitulo400Banrisul must have passed over the title first.
constexpr LinhaLayout kRemessa400BanrisulDetalhe[] = {{1, 1, N, "Código do registro", "1"},
                                                      LinhaLayout::Brancos(2, 17),
                                                      {18, 30, N, "Código do cedente",
                                                       codigoCedente400Banrisul},
                                                      LinhaLayout::Brancos(31, 37),
                                                      {38, 62, A, "Uso da empresa",
                                                       [](const Contexto& c, QString& saida) {
                                                           saida += c.t().SeuNumero;
                                                       }},
                                                      {63, 70, A, "Nosso número",
                                                       [](const Contexto& c, QString& saida) {
                                                           // The eight places of the number and the two control
                                                           // digits in 71-72 are separate fields here, while
                                                           // the return reads the same ten places as a single
                                                           // field.
                                                           acrescentarOitoBanrisul(saida,
                                                                                   c.t().NossoNumero());
                                                       }},
                                                      {71, 72, N, "Número de controle",
                                                       [](const Contexto& c, QString& saida) {
                                                           acrescentarNcBanrisul(saida, c.t().NossoNumero());
                                                       }},
                                                      {73, 104, A, "Mensagem",
                                                       [](const Contexto& c) {
                                                           // The first message line alone is sent; a title
                                                           // without messages gives an empty text here, as
                                                           // value() does not fail on a missing index.
                                                           return c.t().Mensagem.value(0);
                                                       }},
                                                      LinhaLayout::Brancos(105, 107),
                                                      {108, 108, A, "Tipo de carteira",
                                                       [](const Contexto& c) {
                                                           // Two kinds of title have a letter of their own, and
                                                           // the others go out as 1. A new kind added to the
                                                           // enumeration would therefore be written as 1
                                                           // without notice.
                                                           switch (c.t().CaracTitulo) {
                                                           case tcVinculada:
                                                               return QStringLiteral("C");
                                                           case tcVendor:
                                                               return QStringLiteral("F");
                                                           default:
                                                               return QStringLiteral("1");
                                                           }
                                                       }},
                                                      {109, 110, N, "Comando",
                                                       [](const Contexto& c) {
                                                           // The code comes from the type of the title's
                                                           // occurrence, looked up by the bank class in the
                                                           // command tables given in TZEDiBanrisul().
                                                           return c.banco.TipoOcorrenciaToCodRemessa(
                                                               c.t().OcorrenciaOriginal.Tipo);
                                                       }},
                                                      {111, 120, A, "Número do documento",
                                                       [](const Contexto& c) {
                                                           return c.t().NumeroDocumento;
                                                       }},
                                                      {121, 126, N, "Vencimento",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarDataCurta(saida,
                                                                                       c.t().Vencimento());
                                                       }},
                                                      {127, 139, N, "Valor do título",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarCentavos(saida,
                                                                                      c.t().ValorDocumento());
                                                       }},
                                                      {140, 142, N, "Banco", "041"},
                                                      LinhaLayout::Brancos(143, 147),
                                                      {148, 149, N, "Tipo de emissão",
                                                       [](const Contexto& c) {
                                                           // Emission by the bank gives 06 and a new emission
                                                           // by the bank 04; the remaining cases, the client's
                                                           // own emission among them, give 08.
                                                           switch (c.cedente.ResponEmissao) {
                                                           case tbBancoEmite:
                                                               return QStringLiteral("06");
                                                           case tbBancoReemite:
                                                               return QStringLiteral("04");
                                                           default:
                                                               return QStringLiteral("08");
                                                           }
                                                       }},
                                                      {150, 150, A, "Aceite",
                                                       [](const Contexto& c) {
                                                           return c.t().Aceite == atSim ? QStringLiteral("A")
                                                                                        : QStringLiteral("N");
                                                       }},
                                                      {151, 156, N, "Data de emissão",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarDataCurta(saida,
                                                                                       c.t().DataDocumento);
                                                       }},
                                                      {157, 158, Ar, "Instrução 1",
                                                       [](const Contexto& c) {
                                                           return c.t().Instrucao1.trimmed();
                                                       }},
                                                      {159, 160, Ar, "Instrução 2",
                                                       [](const Contexto& c) {
                                                           return c.t().Instrucao2.trimmed();
                                                       }},
                                                      {161, 161, A, "Código de juros",
                                                       [](const Contexto& c) {
                                                           return c.t().CodigoMora().trimmed();
                                                       }},
                                                      {162, 173, A, "Juros",
                                                       [](const Contexto& c, QString& saida) {
                                                           // Written in cents over 12 places when the interest
                                                           // is above zero: 1.50 gives 000000000150. Otherwise
                                                           // nothing is appended and the field stays empty
                                                           // instead of showing zeros.
                                                           if (const Decimal v = c.t().ValorMoraJuros;
                                                               v.positivo())
                                                               coop::AcrescentarZeros(saida, v.emCasas(2),
                                                                                      12);
                                                       }},
                                                      {174, 179, A, "Data do desconto",
                                                       [](const Contexto& c) {
                                                           // The test keeps an invalid date from being
                                                           // formatted; the field is then left empty.
                                                           const QDate d = c.t().DataDesconto;
                                                           return d.isValid() ? fonte::DataCurta(d)
                                                                              : QString();
                                                       }},
                                                      {180, 192, A, "Valor do desconto",
                                                       [](const Contexto& c) {
                                                           // The discount, the IOF and the rebate share this
                                                           // rule: 13 places in cents, or an empty field when
                                                           // the amount is not positive.
                                                           return sePositivo(c.t().ValorDesconto, 13);
                                                       }},
                                                      {193, 205, A, "Valor do IOF",
                                                       [](const Contexto& c) {
                                                           return sePositivo(c.t().ValorIOF, 13);
                                                       }},
                                                      {206, 218, A, "Valor do abatimento",
                                                       [](const Contexto& c) {
                                                           return sePositivo(c.t().ValorAbatimento, 13);
                                                       }},
                                                      {219, 220, N, "Tipo de inscrição do sacado",
                                                       [](const Contexto& c) {
                                                           // The last argument is the code for a payer who is
                                                           // neither a person nor a company.
                                                           return coop::TipoPessoa2(c.t().Sacado.Pessoa,
                                                                                    "99");
                                                       }},
                                                      {221, 234, N, "CNPJ/CPF do sacado",
                                                       fonte::DocumentoSacadoAcrescido},
                                                      {235, 269, A, "Nome do sacado",
                                                       [](const Contexto& c) {
                                                           return c.t().Sacado.NomeSacado;
                                                       }},
                                                      LinhaLayout::Brancos(270, 274),
                                                      {275, 314, A, "Endereço do sacado",
                                                       coop::EnderecoCompletoAcrescido},
                                                      LinhaLayout::Brancos(315, 321),
                                                      {322, 324, A, "Multa",
                                                       [](const Contexto& c, QString& saida) {
                                                           // The percentage goes out with one decimal place
                                                           // over three positions: 2.5 gives 025. A finer
                                                           // percentage does not fit the field.
                                                           if (const Decimal m = c.t().PercentualMulta;
                                                               m.positivo())
                                                               coop::AcrescentarZeros(saida, m.emCasas(1), 3);
                                                       }},
                                                      {325, 326, N, "Dias de juros",
                                                       [](const Contexto& c, QString& saida) {
                                                           // Unlike the protest and return terms, this count is
                                                           // appended as it comes, with no test for a positive
                                                           // value.
                                                           AcrescentarNumero(
                                                               saida,
                                                               diasBanrisul(c.t(), c.t().DataMoraJuros));
                                                       }},
                                                      {327, 334, A, "CEP do sacado",
                                                       comum::CepZerosDireitaAcrescido},
                                                      {335, 349, A, "Cidade do sacado",
                                                       [](const Contexto& c) { return c.t().Sacado.Cidade; }},
                                                      {350, 351, A, "UF do sacado",
                                                       [](const Contexto& c) { return c.t().Sacado.UF; }},
                                                      LinhaLayout::Brancos(352, 369),
                                                      {370, 371, A, "Dias para protesto ou devolução",
                                                       [](const Contexto& c) {
                                                           // One field serves two terms. Protest wins when both
                                                           // dates fall after the due date, and the payment
                                                           // limit is looked at when protest has no positive
                                                           // count.
                                                           const TZEDiTitulo& t = c.t();
                                                           if (const qint64 d =
                                                                   diasBanrisul(t, t.DataProtesto());
                                                               d > 0)
                                                               return diasDoisDigitos(d);
                                                           if (const qint64 d =
                                                                   diasBanrisul(t, t.DataLimitePagto);
                                                               d > 0)
                                                               return diasDoisDigitos(d);
                                                           // Neither term applies, so the field is left empty
                                                           // and not filled with 00.
                                                           return QString();
                                                       }},
                                                      LinhaLayout::Brancos(372, 394),
                                                      {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// The first record of the file. The bank's number stands at 77-79, and that is the place where the
// return reader looks for it. The sequence is the fixed 000001 because the header is the first
// line; details and trailer take theirs from the running count.
constexpr LinhaLayout kRemessa400BanrisulCabecalho[] = {
    {1, 9, A, "Literal remessa", "01REMESSA"},
    LinhaLayout::Brancos(10, 26),
    {27, 39, N, "Código do cedente", codigoCedente400Banrisul},
    LinhaLayout::Brancos(40, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 87, A, "Banco", "041BANRISUL"},
    LinhaLayout::Brancos(88, 94),
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// The last record. The total comes from the bank object at the moment of writing, so
// ValorTotalTitulos must already hold the sum of the titles in the file.
constexpr LinhaLayout kRemessa400BanrisulTrailer[] = {
    {1, 1, N, "Código do registro", "9"},
    LinhaLayout::Brancos(2, 27),
    {28, 40, N, "Valor total",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.banco.ValorTotalTitulos); }},
    LinhaLayout::Brancos(41, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

Remessa400 remessa400Banrisul()
{
    // The record goes out in upper case, as do the header and the trailer, so names and addresses
    // need no conversion in the fields.
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessa400BanrisulDetalhe)};
    return Remessa400{.cabecalho = {.nome = QStringLiteral("Header"),
                                    .maiusculas = true,
                                    .campos = Campos(kRemessa400BanrisulCabecalho)},
                      .detalhe = {detalhe},
                      .trailer = {.nome = QStringLiteral("Trailer"),
                                  .maiusculas = true,
                                  .campos = Campos(kRemessa400BanrisulTrailer)},
                      .prepararTitulo = prepararTitulo400Banrisul};
}

// ---- CNAB 240 -----------------------------------------------------------------------------

QString inscricaoBanrisul(const Contexto& c)
{
    // A one-digit code for the beneficiary, shared by the file header and the batch header. A kind
    // other than person or company becomes 9.
    switch (c.cedente.TipoInscricao()) {
    case pFisica:
        return QStringLiteral("1");
    case pJuridica:
        return QStringLiteral("2");
    default:
        return QStringLiteral("9");
    }
}

// Eight digits, day first. It serves where the date is part of a longer text or has a fallback
// beside it; plain date fields append theirs directly.
QString data8(const QDate& d)
{
    return DataTexto(d, QStringLiteral("ddMMyyyy"));
}

// The values of a title's segments; the return code is kept on the title as the bank reads it.
void prepararTitulo240Banrisul(Contexto& c)
{
    // Results that several segments need, or that take more than one step, are left in c.valores
    // under a text key. The segment tables ask for them by the same key through Preparado and
    // ValorPreparado, so a key renamed here has to be renamed there as well.
    TZEDiTitulo& t = c.t();
    TZEDiBancoClass& b = c.banco;
    const bool novo = layoutNovoBanrisul(b);
    // P, Q, R and both Y segments show this one command, so it is worked out once per title.
    c.valores[QStringLiteral("comando")] = b.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // The count is taken without its sign and filled to two places. A title with no valid protest
    // date, and one whose protest date is the due date itself, both end up as 00.
    const QString diasProtesto = t.DataProtesto().isValid()
                                     ? diasDoisDigitos(qAbs(DiasEntre(t.Vencimento(), t.DataProtesto())))
                                     : QStringLiteral("00");
    // The field has three places, a code and two digits of days. Protest after 5 days gives 105;
    // no days gives 000, where the code is 0 too.
    QString protesto =
        diasProtesto == QLatin1String("00") ? QStringLiteral("000") : QLatin1Char('1') + diasProtesto;
    // An explicit wish not to protest overrides a protest date, though in the newer layout only.
    if (novo && t.CodigoNegativacao == cnNaoProtestar)
        protesto = QStringLiteral("300");
    c.valores[QStringLiteral("protesto")] = protesto;
    // Here Instrucao2 is a one-character write-off code, not the two-digit instruction that the
    // CNAB 400 record takes from the same field. Left blank by the caller, it is settled from the
    // payment limit.
    if (t.Instrucao2.trimmed().isEmpty()) {
        // The space counts as blank when the title is prepared again, so the choice is then made
        // afresh from the current dates, whereas a 1 stored earlier is kept.
        t.Instrucao2 =
            coop::DiasAposVencimento(t, t.DataLimitePagto) > 0 ? QStringLiteral("1") : QStringLiteral(" ");
    } else if (!QStringList{"0", "1", "2"}.contains(t.Instrucao2.trimmed())) {
        // Raised before a segment of the title is written, since the preparation comes first.
        throw BoletoError(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
    }
    // Days between the due date and the payment limit over three places, without sign: 30 days
    // give 030. With no valid limit the field gets three blanks, not zeros.
    c.valores[QStringLiteral("diasDevolucao")] =
        t.DataLimitePagto.isValid()
            ? coop::Zeros(QString::number(qAbs(DiasEntre(t.Vencimento(), t.DataLimitePagto))), 3)
            : QStringLiteral("   ");
    // The lambda reads the title when it is called and fills the cents to 15 places, so 1.50
    // becomes 000000000000150. The check below calls it just for its refusal. The bounds are where
    // the text reaches 16 characters: 16 digits for a positive amount, a minus sign and 15 digits
    // for a negative one.
    const auto valorJuros = [&t] { return coop::Zeros(QString::number(t.ValorMoraJuros.emCasas(2)), 15); };
    // The interest's text is made only where it is written, but one too long for its 15 places
    // is refused wherever it is.
    if (const qint64 v = t.ValorMoraJuros.emCasas(2); v >= 1'000'000'000'000'000 || v <= -100'000'000'000'000)
        valorJuros();
    // The interest field has 24 places: 1 for the code, 8 for the date and 15 for the amount.
    // These two texts and the ones put together below must keep that length to fill positions 118
    // to 141.
    static const QString semJuros(24, QLatin1Char('0'));
    static const QString isento = QLatin1Char('3') + QString(23, QLatin1Char('0'));
    QString juros = semJuros;
    // The older layout goes by the date alone: a valid one gives code 1 with date and amount, and
    // without it the whole field is zeros. CodigoMora is not looked at here.
    if (!novo) {
        if (t.DataMoraJuros.isValid())
            juros = QLatin1Char('1') + data8(t.DataMoraJuros) + valorJuros();
    } else if (t.CaracTitulo == tcDescontada) {
        // In the newer layout a discounted title goes out as exempt whatever its interest fields
        // say.
        juros = isento;
    } else {
        // An empty code or one that is not a number reads as 0 and so ends in the exempt text, as
        // do 0, 3 and an interest that is not positive.
        const int codigo = int(LerInteiro(t.CodigoMora()).value_or(0));
        if (t.ValorMoraJuros.positivo() && (codigo == 1 || codigo == 2)) {
            // Code 2 makes ValorMoraJuros a percentage, so it has a ceiling: 99.99 still passes
            // and 100 is refused. Under code 1 the same field is an amount, bounded by its 15
            // places alone.
            if (codigo == 2 && t.ValorMoraJuros > *Decimal::deTexto(QStringLiteral("99,99")))
                throw BoletoError(
                    QStringLiteral("Percentual ValorMoraJuros não pode ser maior que 99,99% !"));
            // Code 1 with 1.50 gives the digit 1, the eight digits of the date and
            // 000000000000150.
            juros = QString::number(codigo) + data8(t.DataMoraJuros) + valorJuros();
        } else {
            juros = isento;
        }
    }
    c.valores[QStringLiteral("juros")] = juros;
    // Portfolio 1 is the starting value, so a kind of title without a case of its own goes out as
    // simple collection but with no contract number.
    QString carteira = QStringLiteral("1"), contrato;
    switch (t.CaracTitulo) {
    case tcSimples:
        contrato = QStringLiteral("805076");
        break;
    case tcVinculada:
        carteira = QStringLiteral("2");
        break;
    case tcCaucionada:
        carteira = QStringLiteral("3");
        break;
    case tcDescontada:
        carteira = QStringLiteral("4");
        contrato = QStringLiteral("603015");
        break;
    default:
        break;
    }
    c.valores[QStringLiteral("carteira")] = carteira;
    // The contract goes into positions 230-239 in the newer layout; the older one gets an empty
    // text there.
    c.valores[QStringLiteral("contrato")] = novo ? contrato : QString();
}

// Picks between two literals by layout version. They are read as Latin-1, so text outside that set
// does not belong here; the callers pass digits and spaces.
QString porVersao(const Contexto& c, const char* novo, const char* antigo)
{
    return QString::fromLatin1(layoutNovoBanrisul(c.banco) ? novo : antigo);
}

// Starts at position 18 and runs to 240 without a gap; what comes before is laid down by
// coop::Segmento240. The fields with a ValorPreparado depend on prepararTitulo240Banrisul having
// run for this same title.
constexpr LinhaLayout kSegmentoPBanrisulSegmentoP[] = {
    {18, 22, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {23, 23, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {24, 35, N, "Conta", fonte::ContaCedenteAcrescida},
    {36, 36, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(37, 37),
    {38, 47, N, "Nosso número",
     [](const Contexto& c, QString& saida) {
         // The digits of the printed number: the number zero-filled to 8 (or its first 8) and its NC.
         const QString nosso = c.t().NossoNumero();
         // The slower road builds the printed number and takes the digits out of it. The lines
         // below reach the same ten places without that intermediate text, and the two roads have
         // to keep giving the same result.
         if (!ApenasDigitos(nosso)) {
             AcrescentarSomenteDigitos(saida, nossoNumeroImpressoBanrisul(c.banco, c.t()));
             return;
         }
         // Cutting to eight first keeps the count of zeros in the next line from going negative.
         const QStringView n = QStringView(nosso).left(8);
         std::fill_n(AbrirNoFim(saida, 8 - n.size()), 8 - n.size(), QLatin1Char('0'));
         saida += n;
         // The control digits are taken over the number without its filling. Zeros on the left add
         // nothing to either sum, so 70 and 00000070 both give 48 and the field reads 0000007048.
         acrescentarNcBanrisul(saida, n);
     }},
    LinhaLayout::Brancos(48, 57),
    {58, 58, N, "Carteira", ValorPreparado{"carteira"}},
    {59, 59, N, "Forma de cadastramento", "1"},
    {60, 60, N, "Tipo de documento", [](const Contexto& c) { return porVersao(c, "1", "0"); }},
    {61, 61, N, "Emissão do boleto",
     [](const Contexto& c) {
         // Same rule as the first digit of the free field: 2 for emission by the client, 1 for the
         // rest.
         return c.cedente.ResponEmissao == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {62, 62, A, "Distribuição do boleto",
     [](const Contexto& c) {
         // The order of the tests matters. The older layout has a fixed 0 and must not reach the
         // rest; in the newer one a Pix key comes before the question of who distributes the slip.
         // The key is recognised by the same test that makes segment Y-04 appear.
         if (!layoutNovoBanrisul(c.banco))
             return QStringLiteral("0");
         if (coop::TemChavePix(c))
             return QStringLiteral("P");
         return c.cedente.IdentDistribuicao == tbClienteDistribui ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {63, 77, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {78, 85, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
    {86, 100, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {101, 105, N, "Agência cobradora", "00000"},
    {106, 106, N, "Dígito da agência cobradora", "0"},
    {107, 108, N, "Espécie do título", "02"},
    {109, 109, A, "Aceite",
     [](const Contexto& c) { return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"); }},
    {110, 117, N, "Data de processamento",
     [](const Contexto& c, QString& saida) {
         // DataProcessamento carries a time as well, and the field takes its date part.
         fonte::AcrescentarDataLonga(saida, c.t().DataProcessamento.date());
     }},
    {118, 141, N, "Juros", ValorPreparado{"juros"}},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) {
         // 0 stands for no discount. A positive discount gives 1 when it has a valid date and 3
         // when it has none.
         const TZEDiTitulo& t = c.t();
         return !t.ValorDesconto.positivo() ? QStringLiteral("0")
                : t.DataDesconto.isValid()  ? QStringLiteral("1")
                                            : QStringLiteral("3");
     }},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) {
         // Follows the code in position 142: without a positive discount a date left on the title
         // is ignored and 0 is written.
         return c.t().ValorDesconto.positivo() ? data8(c.t().DataDesconto) : QStringLiteral("0");
     }},
    {151, 165, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {166, 180, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {181, 195, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {196, 220, A, "Uso da empresa",
     [](const Contexto& c) { return c.t().SeuNumero.isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero; }},
    {221, 223, N, "Protesto", ValorPreparado{"protesto"}},
    {224, 224, A, "Código de baixa", [](const Contexto& c) { return c.t().Instrucao2.trimmed(); }},
    {225, 227, A, "Dias para baixa", ValorPreparado{"diasDevolucao"}},
    {228, 229, N, "Moeda", "09"},
    {230, 239, N, "Contrato", ValorPreparado{"contrato"}},
    {240, 240, A, "Uso livre", [](const Contexto& c) { return porVersao(c, "1", " "); }}};

LayoutRegistro segmentoPBanrisul()
{
    // The letter names the segment, and the command is handed over as a key to be looked up while
    // writing, so the layout itself stays free of any title's data.
    return coop::Segmento240("P", Preparado("comando"), Campos(kSegmentoPBanrisulSegmentoP));
}

// The payer's segment, from 18 to 240 without a gap. The guarantor's places are filled with zeros
// and blanks, so a guarantor set on the title does not reach the file through this segment.
constexpr LinhaLayout kSegmentoQBanrisulSegmentoQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         // One digit here, while the CNAB 400 record uses a two-digit code for the same fact. A
         // payer who is neither person nor company gets 9.
         const TZEDiPessoa p = c.t().Sacado.Pessoa;
         return p == pFisica     ? QStringLiteral("1")
                : p == pJuridica ? QStringLiteral("2")
                                 : QStringLiteral("9");
     }},
    {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {74, 113, A, "Endereço do sacado", coop::EnderecoCompletoAcrescido},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {129, 136, A, "CEP do sacado",
     [](const Contexto& c, QString& saida) {
         // The CEP without its first dash.
         const QStringView cep = c.t().Sacado.CEP;
         // 12345-678 gives 12345678, which fits the eight places; with the dash it would take
         // nine. A CEP without a dash is copied as it is, and a second dash would remain.
         const qsizetype traco = cep.indexOf(QLatin1Char('-'));
         if (traco < 0) {
             saida += cep;
             return;
         }
         saida += cep.first(traco);
         // Skips the dash itself. When the dash is the last character this starts at the end of
         // the text, which sliced() accepts, and nothing is added.
         saida += cep.sliced(traco + 1);
     }},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    LinhaLayout::Zeros(154, 169, "Inscrição do avalista"),
    LinhaLayout::Brancos(170, 209, "Nome do avalista"),
    {210, 212, N, "Banco correspondente", "000"},
    LinhaLayout::Brancos(213, 240)};

LayoutRegistro segmentoQBanrisul()
{
    // Takes the same prepared command as segment P, so the two records of a title agree on the
    // operation.
    return coop::Segmento240("Q", Preparado("comando"), Campos(kSegmentoQBanrisulSegmentoQ));
}

// The fine's segment. The first block of zeros covers 18 to 65, and the segment is written for
// titles with a positive fine, as segmentoRBanrisul sets.
constexpr LinhaLayout kSegmentoRBanrisulSegmentoR[] = {
    LinhaLayout::Zeros(18, 65),
    {66, 66, N, "Código da multa",
     [](const Contexto& c) { return c.t().MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"); }},
    {67, 74, N, "Data da multa",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataMulta); }},
    {75, 89, N, "Multa",
     [](const Contexto& c) {
         // PercentualMulta holds an amount when MultaValorFixo is set and a percentage otherwise,
         // in step with the code at position 66. The amount goes out in cents. The percentage is
         // taken to one decimal and given a final 0 to make two: 2.5 gives 25 and then 250.
         const TZEDiTitulo& t = c.t();
         return t.MultaValorFixo ? QString::number(t.PercentualMulta.emCasas(2))
                                 : QString::number(t.PercentualMulta.emCasas(1)) + QLatin1Char('0');
     }},
    LinhaLayout::Brancos(90, 179),
    {180, 240, A, "Débito em conta", [](const Contexto& c) {
         // Both texts are fixed and built once. The newer one has 20 + 16 + 1 + 12 + 3 = 52
         // characters and the older one 28, so both are shorter than the 61 places of the field
         // and start at its left.
         static const QString novo = QString(20, QLatin1Char(' ')) + QString(16, QLatin1Char('0')) +
                                     QLatin1Char(' ') + QString(12, QLatin1Char('0')) + QStringLiteral("  0");
         static const QString antigo(3 + 4 + 13 + 8, QLatin1Char('0'));
         return layoutNovoBanrisul(c.banco) ? novo : antigo;
     }}};

LayoutRegistro segmentoRBanrisul()
{
    LayoutRegistro l = coop::Segmento240("R", Preparado("comando"), Campos(kSegmentoRBanrisulSegmentoR));
    // A title without a fine has no segment R, so the fields above need not deal with a fine of
    // zero.
    l.presente = [](const Contexto& c) { return c.t().PercentualMulta.positivo(); };
    return l;
}

// Says what type of key is in use, with a fixed 5, and leaves the rest blank: the key's own text
// is not written here.
constexpr LinhaLayout kSegmentoY04BanrisulSegmentoY[] = {{18, 19, N, "Identificação do registro", "04"},
                                                         LinhaLayout::Brancos(20, 80),
                                                         {81, 81, N, "Tipo de chave", "5"},
                                                         LinhaLayout::Brancos(82, 240)};

LayoutRegistro segmentoY04Banrisul()
{
    LayoutRegistro l = coop::Segmento240("Y", Preparado("comando"), Campos(kSegmentoY04BanrisulSegmentoY));
    // Y-04 and Y-52 share the letter Y and differ at positions 18-19, so each gets a name of its
    // own in place of the one its letter gives.
    l.nome = QStringLiteral("Segmento Y-04");
    // The record is written for a beneficiary with a Pix key, judged by the same function that
    // segment P asks for its distribution code.
    l.presente = coop::TemChavePix;
    return l;
}

constexpr auto notaBanrisul = [](const Contexto& c, int i) -> const TZEDiDadosNFe* {
    // Returns a pointer into the title's own list, or null past its end. The pointer is good as
    // long as the list does not change, so callers use it at once and do not keep it. The index
    // starts at 0.
    const auto& notas = c.t().ListaDadosNFe;
    return i < int(notas.size()) ? &notas[size_t(i)] : nullptr;
};

// Room for two invoices. The fields of the first use the pointer without a test, which holds
// because the segment is written only when the list has an entry. The second may be missing, so
// its fields test for null. A third invoice and those after it are not sent.
constexpr LinhaLayout kSegmentoY52BanrisulSegmentoY[] = {
    {18, 19, N, "Identificação do registro", "52"},
    {20, 34, A, "Número da notaBanrisul 1", [](const Contexto& c) { return notaBanrisul(c, 0)->NumNFe; }},
    {35, 49, N, "Valor da notaBanrisul 1",
     [](const Contexto& c, QString& saida) {
         fonte::AcrescentarCentavos(saida, notaBanrisul(c, 0)->ValorNFe);
     }},
    {50, 57, N, "Emissão da notaBanrisul 1",
     [](const Contexto& c, QString& saida) {
         fonte::AcrescentarDataLonga(saida, notaBanrisul(c, 0)->EmissaoNFe);
     }},
    {58, 101, A, "Chave da notaBanrisul 1", [](const Contexto& c) { return notaBanrisul(c, 0)->ChaveNFe; }},
    {102, 116, A, "Número da notaBanrisul 2",
     [](const Contexto& c) { return notaBanrisul(c, 1) ? notaBanrisul(c, 1)->NumNFe : QString(); }},
    {117, 131, N, "Valor da notaBanrisul 2",
     [](const Contexto& c) {
         // With no second invoice the amount is a plain 0 in the numeric field.
         return notaBanrisul(c, 1) ? fonte::Centavos(notaBanrisul(c, 1)->ValorNFe) : QStringLiteral("0");
     }},
    {132, 139, N, "Emissão da notaBanrisul 2",
     [](const Contexto& c) {
         // Same fallback as the amount, so an absent invoice has no date either.
         return notaBanrisul(c, 1) ? data8(notaBanrisul(c, 1)->EmissaoNFe) : QStringLiteral("0");
     }},
    {140, 183, A, "Chave da notaBanrisul 2",
     [](const Contexto& c) {
         // 44 is the length of an NF-e access key and of the field itself; zeros stand in for a
         // missing second key, while the missing number is left empty.
         return notaBanrisul(c, 1) ? notaBanrisul(c, 1)->ChaveNFe : QString(44, QLatin1Char('0'));
     }},
    LinhaLayout::Brancos(184, 240)};

LayoutRegistro segmentoY52Banrisul()
{
    LayoutRegistro l = coop::Segmento240("Y", Preparado("comando"), Campos(kSegmentoY52BanrisulSegmentoY));
    l.nome = QStringLiteral("Segmento Y-52");
    // Tells whether the title gets this segment at all, and protects the fields of the first
    // invoice from a null pointer.
    l.presente = [](const Contexto& c) {
        const auto& notas = c.t().ListaDadosNFe;
        // The emptiness test must stay before front(), which has no valid result on an empty list.
        // An invoice worth zero in first place suppresses the segment even if the second has a
        // value.
        return layoutNovoBanrisul(c.banco) && !notas.empty() && notas.front().ValorNFe.positivo();
    };
    return l;
}

// Holds part of the file header; the places it leaves out, such as 19 to 32 and 73 to 102, are for
// the base layout it is merged with. The agreement goes out as digits alone, over 13 places.
constexpr LinhaLayout kRemessa240BanrisulArquivo[] = {
    {18, 18, N, "Tipo de inscrição", inscricaoBanrisul},
    {33, 45, N, "Convênio",
     [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.Convenio); }},
    LinhaLayout::Brancos(46, 52),
    {53, 53, N, "Zero", "0"},
    {54, 57, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {58, 58, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {59, 70, N, "Conta", fonte::ContaCedenteAcrescida},
    {71, 71, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(72, 72),
    {103, 132, A, "Nome do banco", [](const Contexto& c) { return Maiusculas(c.banco.Nome); }},
    {167, 171, N, "Densidade de gravação", "00000"},
    LinhaLayout::Brancos(172, 240)};

// Again just the differences from the base. The fields sit one place to the right of the file
// header's, with the agreement at 34-46 and not 33-45, so positions must not be copied from one
// table to the other. The return reader takes them from these same places.
constexpr LinhaLayout kRemessa240BanrisulLote[] = {
    {12, 13, A, "Uso exclusivo", [](const Contexto& c) { return porVersao(c, "  ", "00"); }},
    {18, 18, N, "Tipo de inscrição", inscricaoBanrisul},
    {34, 46, N, "Convênio",
     [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.Convenio); }},
    LinhaLayout::Brancos(47, 53),
    {54, 58, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {59, 59, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {60, 71, N, "Conta", fonte::ContaCedenteAcrescida},
    {72, 72, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(73, 73),
    {74, 103, A, "Nome do cedente",
     [](const Contexto& c) {
         // The newer layout hands over the name as it is. The older one fills it with spaces on
         // the left to 30, which puts it against the right edge of the field.
         return layoutNovoBanrisul(c.banco) ? c.cedente.Nome
                                            : PadEsquerda(c.cedente.Nome, 30, QLatin1Char(' '));
     }},
    {200, 207, A, "Data do crédito", [](const Contexto& c) { return porVersao(c, "        ", "00000000"); }}};

constexpr LinhaLayout kRemessa240BanrisulTrailerLote[] = {{47, 240, A, "Reservado", [](const Contexto& c) {
                                                               // The field is 194 places wide, but zeros fill only
                                                               // its start: 77 of them, up to position 123, or 69,
                                                               // up to position 115, from batch version 60 on. The
                                                               // default batch version of 20 gives 77.
                                                               const int zeros =
                                                                   c.banco.LayoutVersaoLote >= 60 ? 69 : 77;
                                                               return QString(zeros, QLatin1Char('0'));
                                                           }}};

Remessa240 remessa240Banrisul()
{
    // The base is shared and read through a const reference: com() gives layouts for this bank and
    // leaves the shared ones as they were.
    const Remessa240& base = padrao::Remessa240Base();
    LayoutRegistro arquivo = base.headerArquivo.com(Campos(kRemessa240BanrisulArquivo));
    LayoutRegistro lote = base.headerLote.com(Campos(kRemessa240BanrisulLote));
    // The list gives the order of a title's records: P, Q, R, Y-04, Y-52. P and Q have no
    // condition in these functions, while the other three decide through presente. The file
    // trailer is the base's own.
    return Remessa240{.headerArquivo = arquivo,
                      .headerLote = lote,
                      .segmentos = {segmentoPBanrisul(), segmentoQBanrisul(), segmentoRBanrisul(),
                                    segmentoY04Banrisul(), segmentoY52Banrisul()},
                      .trailerLote = base.trailerLote.com(Campos(kRemessa240BanrisulTrailerLote)),
                      .trailerArquivo = base.trailerArquivo,
                      .prepararTitulo = prepararTitulo240Banrisul};
}

// ---- returns ------------------------------------------------------------------------------

void cabecalho400Banrisul(Contexto& c, const QStringList& linhas)
{
    // at() needs a first line to exist. The bank check in LerRetorno400 runs earlier and refuses
    // an empty list, since a missing line has no bank number.
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    QString agencia = Trecho(h, 27, 30).trimmed();
    QString conta = Trecho(h, 31, 39).trimmed();
    // The 13 places normally hold 4 digits of agency and 9 of code. Twelve digits mean an agency
    // of three, with the rest one place to the left: 123456789012 is read again as agency 123,
    // filled to 0123, and code 456789012.
    if (SomenteDigitos(agencia + conta).size() == 12) {
        agencia = PadEsquerda(Trecho(h, 27, 29).trimmed(), 4, QLatin1Char('0'));
        conta = Trecho(h, 30, 38).trimmed();
    }
    // A file number that is blank or not numeric becomes 0 and does not stop the reading.
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 386, 394)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    b.NomearBeneficiarioRetorno(agencia, conta, true);
    // Two modes. Normally the file must belong to the beneficiary already set up: agency and code
    // are compared as texts, so leading zeros count, and a difference stops the reading before a
    // title is read. With LeCedenteRetorno the file's values are taken instead and no comparison
    // is made.
    if (!b.LeCedenteRetorno) {
        if (agencia != SomenteDigitos(c.cedente.Agencia()) ||
            conta != SomenteDigitos(c.cedente.CodigoCedente))
            throw BoletoError(QStringLiteral("Agência\\Conta do arquivo inválido"));
        return;
    }
    // Taken only when asked: the file has no CNPJ, agreement or digits to put in their place.
    c.cedente.Nome = Trecho(h, 47, 76).trimmed();
    c.cedente.SetAgencia(agencia);
    c.cedente.SetConta(conta);
}

// Collects the motives of one line, starting at inicio, for both return layouts. The description
// depends on the title's occurrence type, so the occurrence field must have been read before;
// hence the calls from the steps that follow the detail and segment T.
void motivosBanrisul(Contexto& c, TZEDiTitulo& t, const QString& l, int inicio)
{
    // Five codes of two characters, side by side: from 383 they take 383 to 392, from 214 they
    // take 214 to 223.
    for (int p = inicio; p <= inicio + 8; p += 2) {
        const QString m = Trecho(l, p, p + 1);
        // A blank pair is skipped and the search goes on, because a later pair may still hold a
        // code.
        if (m == QLatin1String("  "))
            continue;
        // Code and description are added together, which keeps the two lists the same length: the
        // description at an index belongs to the code at that index.
        t.MotivoRejeicaoComando << m;
        t.DescricaoMotivoRejeicaoComando
            << c.banco.CodMotivoRejeicaoToDescricaoTexto(t.OcorrenciaOriginal.Tipo, m.trimmed());
    }
}

Retorno400 retorno400Banrisul()
{
    // Maps the columns of a detail line to the title's fields; positions are 1-based and inclusive
    // as in the remittance. The number takes ten places, the eight of the number and the two
    // control digits, and tamanhoNossoNumero says so because it differs from the maximum of 8 in
    // the bank's description.
    return Retorno400{
        .lerCabecalho = cabecalho400Banrisul,
        .detalhe =
            {{63, 72, QStringLiteral("Nosso número"), ler::NossoNumero()},
             {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
             {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {176, 188, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
             {296, 301, QStringLiteral("Data do crédito"),
              ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)},
             {111, 116, QStringLiteral("Data da ocorrência"),
              ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
             {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()}},
        .aposDetalhe =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // The code is read again from the line, since the title keeps the type and not the
                // number. Motives are collected for codes 3, 16 and 18; for others positions 383
                // to 392 are ignored.
                const int codigo = int(LerInteiro(Trecho(l, 109, 110)).value_or(0));
                if (codigo == 3 || codigo == 16 || codigo == 18)
                    motivosBanrisul(c, t, l, 383);
            },
        .tamanhoNossoNumero = [](const Contexto&) { return 10; }};
}

void cabecalho240Banrisul(Contexto& c, const QStringList& linhas)
{
    // As in the other layout, the bank check has already refused an empty list when this line is
    // reached.
    const QString& h = linhas.at(0);
    // value() gives an empty text when the file has no second line, and the fields taken from the
    // batch header are then empty as well.
    const QString lote = linhas.value(1);
    TZEDiBoleto& b = c.boleto;
    const int ano = c.agora.date().year();
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), ano);
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    b.DataCreditoLanc = LerData(Trecho(lote, 200, 207), QStringLiteral("ddMMyyyy"), ano);
    const QString documento = SomenteDigitos(Trecho(lote, 20, 33));
    const QString agencia = Trecho(lote, 54, 58).trimmed();
    const QString conta = Trecho(lote, 60, 71).trimmed();
    // Called in both modes and before a beneficiary field is touched, so the comparison is made
    // with the data the caller had set.
    c.banco.ValidarDadosRetorno(agencia, conta, false, documento);
    // Without LeCedenteRetorno the beneficiary stays as it was; dates and file number have been
    // taken by now in either case.
    if (!b.LeCedenteRetorno)
        return;
    TZEDiCedente& ced = c.cedente;
    ced.Nome = Trecho(h, 73, 102).trimmed();
    // Anything other than 1 in position 18 counts as a company, a blank included.
    ced.SetTipoInscricao(Trecho(h, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
    ced.SetCNPJCPFDoRetorno(documento);
    // Agreement, agency, account and their digits come from the batch header, at the places where
    // the remittance table for that record writes them; the name and the kind of registration come
    // from the file header.
    ced.Convenio = Trecho(lote, 34, 46).trimmed();
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = Trecho(lote, 59, 59).trimmed();
    ced.SetConta(conta);
    ced.ContaDigito = Trecho(lote, 72, 72).trimmed();
}

Retorno240 retorno240Banrisul()
{
    // Segment T brings the title's identity and the occurrence, segment U the amounts and dates of
    // the payment. Entries marked 1 to 240 hand the whole line to their function, which then picks
    // its own places.
    return Retorno240{
        .lerCabecalho = cabecalho240Banrisul,
        .segmentoT = {{1, 240, QStringLiteral("Sacado"),
                       [](Contexto&, TZEDiTitulo& t, const QString& l) { coop::LerSacadoSegmentoT(t, l); }},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento, true)},
                      {106, 130, QStringLiteral("Seu número"),
                       [](Contexto&, TZEDiTitulo& t, const QString& v) {
                           // A blank company number falls back to the document number, the
                           // counterpart of positions 196-220 in segment P. The document number
                           // must already be on the title, so its entry has to stay above this
                           // one.
                           t.SeuNumero = v.trimmed().isEmpty() ? t.NumeroDocumento : v;
                       }},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {1, 240, QStringLiteral("Nosso número"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                           // mid() counts from 0, so 37 is position 38, where segment P starts the
                           // number. With a maximum of 8 the two control digits that follow are
                           // left behind, and the title gets the number without them.
                           t.SetNossoNumero(l.mid(37, c.banco.TamanhoMaximoNossoNum).trimmed());
                       }},
                      {74, 81, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyyyy"))},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {16, 17, QStringLiteral("Ocorrência"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // AB is the one code with letters that is known here and is turned into
                           // 999, the number under which the tables keep it. Other text that is
                           // not a number becomes 0.
                           t.OcorrenciaOriginal.Tipo = c.banco.CodOcorrenciaToTipo(
                               v == QLatin1String("AB") ? 999 : int(LerInteiro(v).value_or(0)));
                       }}},
        .aposSegmentoT = [](Contexto& c, TZEDiTitulo& t, const QString& l) { motivosBanrisul(c, t, l, 214); },
        .segmentoU = {{18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
                      {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
                      {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
                      {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
                      {78, 92, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
                      {93, 107, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
                      {108, 122, QStringLiteral("Outras despesas"),
                       ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
                      {123, 137, QStringLiteral("Outros créditos"),
                       ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
                      {138, 145, QStringLiteral("Data da ocorrência"),
                       ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyyyy"))},
                      {146, 153, QStringLiteral("Data do crédito"),
                       ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyyyy"))}},
        .outroSegmento =
            [](Contexto&, TZEDiTitulo& t, const QString& l) {
                // Positions 82 to 158 carry the address of the dynamic Pix code and 159 to 193 its
                // identifier. Both are trimmed, as they may be shorter than their places.
                const QString url = Trecho(l, 82, 158).trimmed();
                // Other segments come through here too, so the letter at position 14 is tested; a
                // Y record with nothing in 82 to 158 leaves the title's code untouched.
                if (Trecho(l, 14, 14) == QLatin1String("Y") && !url.isEmpty())
                    t.QrCode().PIXQRCodeDinamico(url, Trecho(l, 159, 193).trimmed(), t);
            }};
}

// Banrisul's readers refuse another bank's file with the file's name in quotes and the bank's name
// in upper case, before anything of the file is taken.
void exigirArquivoBanrisul(TZEDiBancoClass& b, const QStringList& linhas, int inicio)
{
    // A missing line or a text that is not a number gives -1, which differs from the bank's
    // number, so an empty file is refused here too. The start is given by the caller because the
    // number stands at 77 in one layout and at 1 in the other.
    if (LerInteiro(Trecho(linhas.value(0), inicio, inicio + 2)).value_or(-1) != b.Numero)
        throw BoletoError(QStringLiteral("\"%1\" não é um arquivo de retorno do(a) %2")
                              .arg(b.Boleto().NomeArqRetorno, Maiusculas(b.Nome)));
}

// ---- code tables --------------------------------------------------------------------------

struct OcorrenciaBanrisul
{
    // The description shown to the user is not kept here: the same code has a different wording in
    // each layout, so ocorrenciasBanrisul joins it from the layout's own map.
    int codigo;
    TZEDiTipoOcorrencia tipo;
};

// Codes that mean the same in both layouts. A code whose meaning differs belongs in the lists of
// the two functions below, as with 4, 26 and 30. 999 is the internal number of the letters AB.
const std::vector<OcorrenciaBanrisul> kComunsBanrisul = {{2, toRetornoRegistroConfirmado},
                                                         {3, toRetornoRegistroRecusado},
                                                         {6, toRetornoLiquidado},
                                                         {12, toRetornoAbatimentoConcedido},
                                                         {13, toRetornoAbatimentoCancelado},
                                                         {14, toRetornoVencimentoAlterado},
                                                         {19, toRetornoRecebimentoInstrucaoProtestar},
                                                         {20, toRetornoInstrucaoCancelada},
                                                         {23, toRetornoEntradaEmCartorio},
                                                         {999, toRetornoEmTransito}};

// Joins the layout's own codes with the common ones and looks up a text for each. A code without a
// text gets semTexto: in CNAB 400 that happens to 999, which has no entry there and is shown as
// Outras ocorrências.
TabelaOcorrencias ocorrenciasBanrisul(const std::vector<OcorrenciaBanrisul>& proprias,
                                      const QHash<int, QString>& textos, const QString& semTexto)
{
    // What applies outside the table: an unknown code reads as another occurrence, and a type
    // without a code is written as 02.
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    // The own codes come before the common ones. A code should be in one list alone, since nothing
    // here removes a duplicate.
    for (const auto* lista : {&proprias, &kComunsBanrisul})
        for (const auto& o : *lista)
            t.linhas.push_back({o.codigo, o.tipo, textos.value(o.codigo, semTexto)});
    return t;
}

TabelaOcorrencias ocorrencias240Banrisul()
{
    // Texts by code for CNAB 240. A code in the list below needs its entry here, because the
    // fallback in this layout is an empty text.
    static const QHash<int, QString> textos = {
        {2, "02–Entrada Confirmada"},
        {3, "03–Entrada Rejeitada"},
        {4, "04–Reembolso e Transf. ou Transf. de Carteira"},
        {5, "05–Reembolso e Devolucao Desconto e Vendor"},
        {6, "06–Liquidação"},
        {9, "09–Baixa"},
        {11, "11–Títulos em Carteira (em ser)"},
        {12, "12–Confirmação Recebimento Instrução de Abatimento"},
        {13, "13–Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, "14–Confirmação Recebimento Instrução Alteração de Vencimento"},
        {15, "15–Confirmação de Protesto Imediato por Falencia"},
        {17, "17–Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, "19–Confirmação Recebimento Instrução de Protesto"},
        {20, "20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, "23–Remessa a Cartório"},
        {24, "24–Reservado"},
        {25, "25–Protestado e Baixado"},
        {26, "26–Instrução Rejeitada"},
        {27, "27–Confirmação do Pedido de Alteração de Outros Dados"},
        {28, "28–Débito de Tarifas/Custo"},
        {30, "30–Alteração de Dados Rejeitada"},
        {999, "AB – Cobrança a Creditar (em trânsito)*"}};
    // These numbers hold for CNAB 240 only: 4 is a transfer of portfolio and 26 a rejected
    // instruction, while in CNAB 400 they are a settlement by public notice and a title returned
    // by the registry.
    TabelaOcorrencias t = ocorrenciasBanrisul({{4, toRetornoTransferenciaCarteira},
                                               {5, toRetornoReembolsoDevolucaoDescontoVendor},
                                               {9, toRetornoBaixado},
                                               {11, toRetornoTituloEmSer},
                                               {15, toRetornoProtestoImediatoFalencia},
                                               {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
                                               {24, toRetornoReservado},
                                               {25, toRetornoBaixaPorProtesto},
                                               {26, toRetornoInstrucaoRejeitada},
                                               {27, toRetornoDadosAlterados},
                                               {28, toRetornoDebitoTarifas},
                                               {30, toRetornoAlteracaoDadosRejeitados}},
                                              textos, QString());
    // Code 7 reads as a partial settlement, which gives no code back in this layout.
    t.linhas.push_back({7, toRetornoLiquidadoParcialmente, QString(), true});
    return t;
}

TabelaOcorrencias ocorrencias400Banrisul()
{
    // Texts for CNAB 400, with wording of their own. A type is assigned through the list below or
    // the common codes; a text here does not by itself make a code known.
    static const QHash<int, QString> textos = {
        {2, "02–Confirmação de entrada"},
        {3, "03–Entrada Rejeitada"},
        {4, "04-Baixa de Título Liquidado por Edital"},
        {6, "06-Liquidação Normal"},
        {7, "07-Liquidação Parcial"},
        {8, "08-Baixa por Pagamento, Liquidação pelo Saldo"},
        {9, "09-Devolução Automática"},
        {10, "10-Baixado Conforme Instruções"},
        {11, "11-Arquivo Levantamento"},
        {12, "12-Concessão de Abatimento"},
        {13, "13-Cancelamento de Abatimento"},
        {14, "14-Vencimento Alterado"},
        {15, "15-Pagamento em Cartório"},
        {16, "16-Alteração de Dados"},
        {18, "18-Alteração de Instruções"},
        {19, "19-Confirmação de Instrução Protesto"},
        {20, "20-Confirmação de Instrução para Sustar Protesto"},
        {21, "21-Aguardando Autorização para Protesto por Edital"},
        {22, "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
        {23, "23-Confirmação da Entrada em Cartório"},
        {25, "25-Devolução, Liquidado Anteriormente"},
        {26, "26-Devolvido pelo Cartório - Erro de Informação"},
        {30, "30-Cobrança a Creditar"},
        {31, "31-Título em Trânsito pago em Cartório"},
        {32, "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
        {33, "33-Reembolso e Devolução Desconto e Vendor"},
        {34, "34-Reembolso não Efetuado por Falta de Saldo"},
        {40, "40-Baixa de Títulos Protestados"},
        {41, "41-Despesas de Aponte"},
        {42, "42-Alteração de Título"},
        {43, "43-Relação de Títulos"},
        {44, "44-Manutenção Mensal"},
        {45, "45-Sustação de Cartório e Envio de Título a Cartório"},
        {46, "46-Fornecimento de Formulário Pré-Impresso"},
        {47, "47-Confirmação de Entrada-Pagador DDA"},
        {68, "68-Acerto dos Dados do Rateio de Crédito"},
        {69, "69-Cancelamento dos Dados do Rateio"}};
    // The numbers are those of CNAB 400, so the same type can stand under another code than
    // before: a refund with return of a discount is 5 in CNAB 240 and 33 here, and a fee is 28
    // there and 46 here.
    return ocorrenciasBanrisul({{4, toRetornoBaixaLiquidadoEdital},
                                {7, toRetornoLiquidadoParcialmente},
                                {8, toRetornoLiquidadoSaldoRestante},
                                {10, toRetornoBaixadoInstAgencia},
                                {15, toRetornoLiquidadoEmCartorio},
                                {16, toRetornoDadosAlterados},
                                {18, toRetornoAlteracaoInstrucao},
                                {21, toRetornoAguardandoAutorizacaoProtestoEdital},
                                {22, toRetornoProtestoSustado},
                                {25, toRetornoBaixadoPorDevolucao},
                                {26, toRetornoDevolvidoPeloCartorio},
                                {30, toRetornoCobrancaCreditar},
                                {31, toRetornoTransitoPagoCartorio},
                                {32, toRetornoReembolsoTransferenciaDescontoVendor},
                                {33, toRetornoReembolsoDevolucaoDescontoVendor},
                                {34, toRetornoReembolsoNaoEfetuado},
                                {40, toRetornoBaixaPorProtesto},
                                {41, toRetornoDespesasProtesto},
                                {42, toRetornoRecebimentoInstrucaoAlterarDados},
                                {43, toRetornoRelacaoDeTitulos},
                                {44, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
                                {45, toRetornoSustacaoEnvioCartorio},
                                {46, toRetornoDebitoTarifas},
                                {47, toRetornoPagadorDDA},
                                {68, toRetornoAcertoDadosRateioCredito},
                                {69, toRetornoCancelamentoDadosRateio}},
                               textos, QStringLiteral("Outras ocorrências"));
}

// The motives of both readers, by the code's value (0 when it is not a number).
QString motivoBanrisul(TZEDiTipoOcorrencia tipo, const QString& motivo)
{
    // Motives with letters, such as AA or A4, also read as 0 here, so the cases below compare the
    // original text for them first.
    const int n = int(LerInteiro(motivo).value_or(0));
    // The answer for a number the tables do not have: 6 under a rejection gives 06 - Outros
    // Motivos. It is ready before the switch because the cases share it as their fallback.
    const QString outros = ZerosEsquerda(n, 2) + QStringLiteral(" - Outros Motivos");
    // Used for a refused registration, a rejected instruction and a rejected change of data. The
    // texts repeat their number; those of the maps that follow do not.
    static const QHash<int, QString> rejeicoes = {
        {1, "01-Código do Banco inválido"},
        {2, "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
        {4, "04-Código do movimento nao permitido para a carteira"},
        {5, "05-Código do movimento inválido"},
        {8, "08-Nosso Número inválido"},
        {9, "09-Nosso Número duplicado"},
        {10, "10-Carteira inválida"},
        {15, "15-Características da cobrança incompatíveis - Analisar motivos(*)"},
        {16, "16-Data de vencimento inválida - Analisar motivos(*)"},
        {17, "17-Data de vencimento anterior a data de emissão"},
        {18, "18-Vencimento fora do prazo de operação"},
        {20, "20-Valor do título inválido (não numérico)"},
        {21, "21-Espécie de título inválida (arquivo de registro)"},
        {23, "23-Aceite inválido - verifica conteúdo válido"},
        {24, "24-Data de emissão inválida - verifica se a data é numérica e se está no formato válido"},
        {25, "25-Data de emissão posterior à data de processamento"},
        {26, "26-Código de juros de mora inválido"},
        {27, "27-Valor/Taxa de juros de mora inválido"},
        {28, "28-Código de desconto inválido"},
        {29, "29-Valor do desconto maior ou igual ao valor do título"},
        {30, "30-Desconto a conceder não confere - Analisar motivos(*)"},
        {32, "32-Valor de IOF inválido - Analisar motivos(*)"},
        {33, "33-Valor do abatimento inválido - Analisar motivos(*)"},
        {34, "34-Valor do abatimento maior ou igual ao valor do título"},
        {37,
         "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
        {38, "38-Prazo para protesto inválido - se o código for 1 verifica se o campo é numérico"},
        {39, "39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras "
             "R,S,N e X"},
        {40, "40-Título com ordem de protesto emitida (para retorno de alteração)"},
        {41, "41-Pedido de cancelamento/sustação de protesto inválido"},
        {42, "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
        {43, "43-Prazo para baixa/devolução inválido - se o código é 1 verifica se o campo prazo é numérico"},
        {44, "44-Código da moeda inválido"},
        {45, "45-Nome do Pagador inválido ou alteração do Pagador não permitida"},
        {46, "46-Tipo/número de inscrição do Pagador inválido"},
        {47, "47-Endereço não informado ou alteração de endereço não permitida"},
        {48, "48-CEP inválido ou alteração de CEP não permitida"},
        {49, "49-CEP sem praça de cobrança ou alteração de cidade não permitida"},
        {50, "50-CEP referente a um Banco correspondente"},
        {52, "52-UF inválida ou alteração de UF não permitida"},
        {53, "53-Tipo/número de inscrição do Sacador/Avalista inválido"},
        {54, "54-Sacador/Avalista não informado - para a espécie AD o nome do Sacador é obrigatório"},
        {57, "57-Código da multa inválido"},
        {58, "58-Data da multa inválida"},
        {59, "59-Valor/Percentual da multa inválido"},
        {60, "60-Movimento para título não cadastrado - alteração ou devolução"},
        {62, "62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)"},
        {63, "63-Entrada de título já cadastrado"},
        {79, "79-Data de juros de mora inválido - valida data ou prazo na instrução de juros"},
        {80, "80-Data do documento inválida - valida data ou prazo da instrução de desconto"},
        {81, "81-CEP inválido do Sacador"},
        {83, "83-Tipo/número de inscrição do Sacador inválido"},
        {84, "84-Sacador não informado"},
        {86, "86-Seu número inválido (para retorno de alteração)"}};
    // Reasons for a write-off. Numbers are reused from one map to the next: 9 is a duplicated
    // number under a rejection, an order of the bank here and a cost of stopping a protest among
    // the fees.
    static const QHash<int, QString> baixas = {{9, "Comandado Banco"},
                                               {10, "Comandado cliente Arquivo"},
                                               {11, "Comandado cliente On-Line"},
                                               {12, "Decurso prazo - cliente"}};
    static const QHash<int, QString> tarifas = {{1, "Tarifa de extrato de posição"},
                                                {2, "Tarifa de manutenção de título vencido"},
                                                {3, "Tarifa de sustação e envio para cartório"},
                                                {4, "Tarifa de protesto"},
                                                {5, "Tarifa de outras instruções"},
                                                {6, "Tarifa de outras ocorrências(Registro/Liquidação)"},
                                                {7, "Tarifa de envio de duplicata ao sacado"},
                                                {8, "Custas de protesto"},
                                                {9, "Custas de Sustação de Protesto"},
                                                {10, "Custas do cartório distribuidor"},
                                                {11, "Reservado"}};
    static const QHash<int, QString> liquidacoes = {{1, "Por saldo - Reservado"},
                                                    {2, "Por conta (parcial)"},
                                                    {3, "No próprio banco"},
                                                    {4, "Compensação Eletrônica"},
                                                    {5, "Compensação Convencional"},
                                                    {6, "Por meio Eletrônico"},
                                                    {7, "Reservado"},
                                                    {8, "Em Cartório"}};
    static const QHash<int, QString> emSer = {{70, "Título não selecionado por erro no CNPJ/CPF ou endereço"},
                                              {76, "Banco aguarda cópia autenticada do documento"},
                                              {77, "Título selecionado falta seu número"},
                                              {78, "Título rejeitado pelo cartório por estar irregular"},
                                              {79, "Título não selecionado - praça não atendida"},
                                              {80, "Cartório aguarda autorização para protestar por edital"},
                                              {90, "Protesto sustado por solicitação do cedente"},
                                              {91, "Protesto sustado por alteração no vencimento"},
                                              {92, "Aponte cobrado de título sustado"},
                                              {93, "Protesto sustado por alteração no prazo do protesto"},
                                              {95, "Entidade Pública"},
                                              {97, "Título em cartório"}};
    // The occurrence type picks the map, since a motive's number means nothing without it. A type
    // that reaches a new map must be given a case here.
    switch (tipo) {
    case toRetornoRegistroRecusado:
    case toRetornoInstrucaoRejeitada:
    case toRetornoAlteracaoDadosRejeitados:
        return rejeicoes.value(n, outros);
    case toRetornoBaixado:
        // AA is tested as text because its number would be 0, which the map does not have.
        // motivosBanrisul passes the code trimmed, so the comparison needs no trimming of its own.
        return motivo == QLatin1String("AA") ? QStringLiteral("Baixa por pagamento")
                                             : baixas.value(n, outros);
    case toRetornoDebitoTarifas:
        // The same letters AA mean something else under a fee than under a write-off, so the test
        // is made within the case.
        return motivo == QLatin1String("AA") ? QStringLiteral("Tarifa de formulário Pré-Impresso")
                                             : tarifas.value(n, outros);
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
        // Serves an ordinary settlement and one that comes after a write-off or for a title that
        // was not registered.
        return liquidacoes.value(n, outros);
    case toRetornoRegistroConfirmado:
        // A confirmed registration has a text for A4 alone; other motives get the general one.
        return motivo == QLatin1String("A4") ? QStringLiteral("Sacado DDA") : outros;
    case toRetornoTituloEmSer:
        return emSer.value(n, outros);
    default:
        // Types without a map keep the number and lose nothing but the wording. Code 16 in a CNAB
        // 400 return reads as changed data, so its motive 05 comes back as 05 - Outros Motivos.
        return outros;
    }
}

} // namespace

// The one entry point for the rest of the program. It returns a reference to a description that
// lasts as long as the program, so callers may hold on to it.
const boleto::DescricaoBanco& TZEDiBanrisul()
{
    // Built on the first call and reused afterwards, which also builds the layouts and code tables
    // once. Choices that vary with the version are therefore made inside the fields' functions,
    // where the current bank object is at hand. In soEscrita the pairs run from type to code, the
    // reverse of linhas, so that several types can share a code: 18, 19 and 31 serve two types
    // each.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBanrisul"),
        .numero = 41,
        .digito = 8,
        .nome = QStringLiteral("Banrisul"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 1,
        .tamanhoConta = 12,
        .tamanhoMaximoNossoNum = 8,
        .codigosMoraAceitos = QStringLiteral("0123"),
        .layoutVersaoArquivo = 40,
        .layoutVersaoLote = 20,
        // The bank's service lines as it prints them on its slips; an installation replaces them
        // through the bank's guidance lines.
        .orientacoes = {QStringLiteral(
            "SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200")},
        .ocorrencias = ocorrencias400Banrisul(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {9, toRemessaProtestar},
                                {10, toRemessaSustarProtesto},
                                {16, toRemessaAlterarNumeroDiasProtesto}}},
        .ocorrencias240 = ocorrencias240Banrisul(),
        .comandos240 = TabelaComandos{.linhas = {{2, toRemessaBaixar},
                                                 {4, toRemessaConcederAbatimento},
                                                 {5, toRemessaCancelarAbatimento},
                                                 {6, toRemessaAlterarVencimento},
                                                 {9, toRemessaProtestar},
                                                 {10, toRemessaSustarProtesto},
                                                 {16, toRemessaAlterarNumeroDiasProtesto}},
                                      .soEscrita = {{toRemessaBaixar, 2},
                                                    {toRemessaConcederAbatimento, 4},
                                                    {toRemessaCancelarAbatimento, 5},
                                                    {toRemessaAlterarVencimento, 6},
                                                    {toRemessaProtestar, 9},
                                                    {toRemessaSustarProtestoEBaixar, 18},
                                                    {toRemessaSustarProtestoEManterEmCarteira, 19},
                                                    {toRemessaAlterarOutrosDados, 31},
                                                    // The kinds these commands once were still write them.
                                                    {toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                                    {toRemessaCancelarInstrucaoProtesto, 19},
                                                    {toRemessaOutrasOcorrencias, 31},
                                                    {toRemessaAlterarJurosEMora, 12},
                                                    {toRemessaAlterarValorPercentualMulta, 14}},
                                      .soEscritaEscreve = true},
        .remessa400 = remessa400Banrisul(),
        .remessa240 = remessa240Banrisul(),
        .retorno400 = retorno400Banrisul(),
        .retorno240 = retorno240Banrisul(),
        .regras = {.MontarCampoLivre = campoLivreBanrisul,
                   .MontarCampoNossoNumero = nossoNumeroImpressoBanrisul,
                   .MontarCampoCodigoCedente = codigoCedenteImpressoBanrisul,
                   .ValidarDigitoAgencia = [](TZEDiBancoClass&) {},
                   .TipoOcorrenciaToCod =
                       [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo) {
                           // The file's "AB" stands for this type, the only code of three digits.
                           return tipo == toRetornoEmTransito ? QStringLiteral("999")
                                                              : b.TipoOcorrenciaToCodPadrao(tipo);
                       },
                   .CodMotivoRejeicaoToDescricaoTexto =
                       [](TZEDiBancoClass&, TZEDiTipoOcorrencia tipo, const QString& motivo) {
                           // The bank object is not needed: both layouts share the same motive
                           // texts, and the occurrence type is enough to choose among them.
                           return motivoBanrisul(tipo, motivo);
                       },
                   .LerRetorno400 =
                       [](TZEDiBancoClass& b, const QStringList& linhas) {
                           // The check goes first, so a file of another bank changes neither the
                           // beneficiary nor the titles. In CNAB 400 the number is at 77 to 79 of
                           // the header.
                           exigirArquivoBanrisul(b, linhas, 77);
                           b.LerRetorno400Padrao(linhas);
                       },
                   .LerRetorno240 =
                       [](TZEDiBancoClass& b, const QStringList& linhas) {
                           // In CNAB 240 the number opens the line. The check stays outside the
                           // try, so its own message reaches the caller and is not replaced by the
                           // general one below.
                           exigirArquivoBanrisul(b, linhas, 1);
                           // Past the bank's number, whatever fails (a beneficiary that does not
                           // match, a title that cannot be read) is one message naming the file;
                           // the component then gives back no title of it.
                           try {
                               b.LerRetorno240Padrao(linhas);
                           } catch (const BoletoError&) {
                               // The original reason is not carried along; someone looking into a
                               // failure has to stop at the catch to see it. Only BoletoError and
                               // what derives from it are converted, and other exceptions pass
                               // through. Both texts go to arg() in one call, so a percent sign
                               // with a digit in the file name is not taken for a placeholder.
                               throw EZEDiBoleto(
                                   QStringLiteral("Não foi possível realizar a leitura do arquivo de "
                                                  "retorno \"%1\" do(a) %2")
                                       .arg(b.Boleto().NomeArqRetorno, Maiusculas(b.Nome)));
                           }
                       }}};
    return d;
}
