/*
 * Describes one bank to the engine, centred on a 25-digit key that serves three uses: whole as the
 * free field of the barcode, and by its last twelve digits as the printed number and as the number
 * in the remittance. The key is first tried by a direct route over plain digits; whatever that
 * route declines goes to a record layout, which writes it or reports the error. Before a
 * remittance detail is written, the title's instruction codes are set and their day counts are
 * left in the context for the detail to pick up. The return is read by columns, once its header is
 * recognised.
 */
#include "boleto/banks/bancos.h"

#include "boleto/banks/campos_cooperativas.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

// Bank 070, BRB: the free field is the bank's key of 23 digits with two key digits; the
// remittance is a 39-character header "DCB001" followed by 400-character details without a
// sequence; the return header carries "RETORNO".
namespace {

using namespace boleto;
using enum TipoCampo;

// The key has one position for the modality, so only the first character counts: " 12" gives 1.
// The spaces are removed first, since otherwise a leading space would be taken as the modality. An
// empty one stops the slip with an error, because no key can be made without it.
QString modalidadeBRB(const TZEDiCedente& c)
{
    const QString m = c.Modalidade.trimmed();
    if (m.isEmpty())
        throw BoletoError(QStringLiteral("Campo Modalidade não informado, impossivel continuar."));
    return m.left(1);
}

// The first 23 digits of the key: 3 + 3 + 6 + 1 + 1 + 6 + 3. chaveBRBRapida writes the same
// columns by hand, counting from 0, so position 15 here is index 14 there; a change of width or
// order has to be made in both. The title number passes through an integer, which drops leading
// zeros, so a number stored as 000000123456 still fits its six positions.
constexpr LinhaLayout kChaveBRBBase[] = {
    {1, 3, N, "Zeros", "000"},
    {4, 6, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {7, 12, N, "Conta", fonte::ContaCedenteAcrescida},
    {13, 13, N, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    {14, 14, N, "Modalidade",
     [](const Contexto& c) {
         return coop::ExigirDigitos(modalidadeBRB(c.cedente), QStringLiteral("Modalidade"));
     }},
    {15, 20, N, "Nosso número",
     [](const Contexto& c) {
         // A title without its number would be keyed as number 0.
         return QString::number(
             coop::ExigirDigitos(c.t().NossoNumero(), QStringLiteral("Nosso número")).toLongLong());
     }},
    {21, 23, N, "Banco", "070"}};

// The digits of a value as a numeric field of the width writes them: leading zeros beyond the
// width dropped, zeros on the left; false when more digits remain (the field refuses them).
bool digitosNoCampoBRB(QStringView valor, int largura, char16_t* destino)
{
    // Room for 32 digits, counted after punctuation is skipped. One more digit makes the function
    // return false, which sends the caller to the record layout and not past the end of the array.
    char16_t digitos[32];
    int n = 0;
    for (const QChar ch : valor) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            continue;
        if (n == 32)
            return false;
        digitos[n++] = ch.unicode();
    }
    int inicio = 0;
    // Zeros are dropped only while the value is too long. With a width of 6, 0001234 loses one
    // zero and becomes 001234, while 1234567 still has seven digits after the loop and is
    // declined.
    while (n - inicio > largura && digitos[inicio] == u'0')
        ++inicio;
    if (n - inicio > largura)
        return false;
    // Fills the rest on the left: 12 in a width of 3 becomes 012, and a value without digits
    // becomes all zeros. The caller must provide room for the full width at destino.
    const int zeros = largura - (n - inicio);
    std::fill(destino, destino + zeros, u'0');
    std::copy(digitos + inicio, digitos + n, destino + zeros);
    return true;
}

// The key's two digits as coop::DigitosAsbace works them out, over a key of digits alone: a
// módulo-10 digit (weights 2, 1 from the right, a product above 9 less 9), then the remainder of
// the key and that digit by 11 (weights 2 to 7), the first digit raised by one on a remainder of
// 1. False when the second would be 10.
bool digitosAsbaceBRB(const char16_t* k, int n, char16_t* destino)
{
    int soma10 = 0;
    // Taking the weight from 3 alternates it between 2 and 1, beginning with 2 on the last digit.
    // Traced over the short key 070, the products are 0, 7 and 0, the sum is 7 and the first digit
    // is 3.
    for (int i = n - 1, peso = 2; i >= 0; --i, peso = 3 - peso) {
        const int produto = (k[i] - u'0') * peso;
        soma10 += produto > 9 ? produto / 10 + produto % 10 : produto;
    }
    int d1 = soma10 % 10 == 0 ? 0 : 10 - soma10 % 10;
    // The key's weighted sum by 11 without the first digit, which then weighs 2.
    int soma11 = 0;
    // The last digit of the key weighs 3 here because the first check digit will stand to its
    // right with weight 2; going left the weights are 3, 4, 5, 6, 7, 2, 3 and so on. For 070 the
    // sum is 7 times 4, that is 28.
    for (int i = n - 1, peso = 3; i >= 0; --i, peso = peso == 7 ? 2 : peso + 1)
        soma11 += (k[i] - u'0') * peso;
    int resto = (soma11 + 2 * d1) % 11;
    // A remainder of 1 would make the second digit 10. Raising the first digit by one adds 2 to
    // the sum and the remainder becomes 3, or 5 when a 9 wraps to 0. For 070, 28 + 2 * 3 leaves 1,
    // so the first digit goes from 3 to 4, 28 + 2 * 4 leaves 3, and the digits are 4 and 8.
    if (resto == 1) {
        d1 = (d1 + 1) % 10;
        resto = (soma11 + 2 * d1) % 11;
    }
    const int d2 = resto == 0 ? 0 : 11 - resto;
    if (d2 > 9)
        return false;
    destino[0] = char16_t(u'0' + d1);
    destino[1] = char16_t(u'0' + d2);
    return true;
}

// The key and its two digits of kChaveBRBBase written in place when every part is plain digits
// that fit its field; false otherwise, for the record to write (or refuse) them.
bool chaveBRBRapida(const TZEDiCedente& c, const TZEDiTitulo& t, char16_t (&k)[25])
{
    // On a false result k may already be partly written, so callers use it only after true. No
    // error is raised here: a missing modality or an unusable number is declined, and the slower
    // route finds the words for it.
    const QStringView modalidade = QStringView(c.Modalidade).trimmed();
    if (modalidade.isEmpty() || modalidade.front() < QLatin1Char('0') ||
        modalidade.front() > QLatin1Char('9'))
        return false;
    // Brings the account digit to what a numeric field of one position would hold: 01 becomes 1
    // and an empty digit is accepted, to be written as 0 further on. A letter such as X is
    // declined.
    QStringView digito(c.ContaDigito);
    while (digito.size() > 1 && digito.front() == QLatin1Char('0'))
        digito = digito.sliced(1);
    if (digito.size() > 1 ||
        (digito.size() == 1 && (digito.front() < QLatin1Char('0') || digito.front() > QLatin1Char('9'))))
        return false;
    // The text is kept in a named variable because a QStringView only points at characters and
    // does not keep them alive.
    const QString nossoNumero = t.NossoNumero();
    const std::optional<qint64> numero = ValorDosDigitos(QStringView(nossoNumero).trimmed());
    // Six positions are reserved for the number, so 999999 is the largest that fits.
    if (!numero || *numero > 999999)
        return false;
    k[0] = k[1] = k[2] = u'0';
    if (!digitosNoCampoBRB(c.Agencia(), 3, k + 3) || !digitosNoCampoBRB(c.Conta(), 6, k + 6))
        return false;
    k[12] = digito.isEmpty() ? u'0' : digito.front().unicode();
    k[13] = modalidade.front().unicode();
    // Writes the number from its last digit backwards and goes on with zeros once it is used up:
    // 42 puts 2 at index 19, 4 at 18 and 0 from 17 down to 14.
    for (qint64 v = *numero, i = 19; i >= 14; --i, v /= 10)
        k[i] = char16_t(u'0' + v % 10);
    k[20] = u'0';
    k[21] = u'7';
    k[22] = u'0';
    return digitosAsbaceBRB(k, 23, k + 23);
}

// The bank's key: branch, account and digit, modality, the number and "070", with its two digits.
QString chaveBRB(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    char16_t rapida[25];
    // Both routes must give the same 25 digits for the same title, since the free field and the
    // printed number may be asked for separately. The length is passed to QString because the
    // array has no terminator, and QString copies the characters before the array goes out of
    // scope.
    if (chaveBRBRapida(b.Cedente(), t, rapida))
        return QString(reinterpret_cast<const QChar*>(rapida), 25);
    static const LayoutRegistro base{
        .nome = QStringLiteral("Chave"), .tamanho = 23, .campos = Campos(kChaveBRBBase)};
    // Reached when a part is not plain digits or does not fit. The layout writes 23 digits or
    // refuses the value with a message, and the two check digits are then computed over exactly
    // what was written.
    const QString k = EscreverRegistro(base, b.Contexto(&t));
    return k + coop::DigitosAsbace(k);
}

// The printed number: the key from its modality on (its last twelve).
QString nossoNumeroBRB(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Index 13 is the modality, and from there to the end are 1 + 6 + 3 + 2 = 12 digits. Modality
    // 1 with number 42 prints 1000042070 and then the two check digits. The fallback cuts the
    // complete key at the same index.
    char16_t rapida[25];
    if (chaveBRBRapida(b.Cedente(), t, rapida))
        return QString(reinterpret_cast<const QChar*>(rapida + 13), 12);
    return chaveBRB(b, t).mid(13);
}

// The lookup ignores case, so dm gives 21 like DM. A kind that is not in the table is not refused:
// it goes out as 39. The title keeps its own kind, as the code is worked out only while the field
// is written.
QString especieBRB(const QString& especie)
{
    static const QHash<QString, QString> codigos = {{"DM", "21"}, {"NP", "22"}, {"RC", "25"}, {"DP", "31"}};
    return codigos.value(especie.toUpper(), QStringLiteral("39"));
}

// The two instruction slots of a title: interest and fine first, then the write-off date and the
// protest, which takes the first slot and moves what was there to the second.
void prepararTituloBRB(Contexto& c)
{
    TZEDiTitulo& t = c.t();
    // Both slots are rewritten from the title's values, so codes set on the title earlier do not
    // survive and a second run gives the same result as the first.
    t.Instrucao1 = t.ValorMoraJuros.positivo() ? QStringLiteral("01") : QStringLiteral("00");
    t.Instrucao2 = t.PercentualMulta.positivo() ? QStringLiteral("03") : QStringLiteral("00");
    QString dias1 = QStringLiteral("00"), dias2 = QStringLiteral("00");
    if (t.DataBaixa.isValid()) {
        // The distance is taken without its sign, since the write-off date may fall before or
        // after the due date. A write-off on the due date has code 13 with 00 days; five days away
        // from it has code 94 with 05. It takes the first free slot, and with interest and fine
        // both present it is not written.
        const QString dias = coop::Zeros(QString::number(qAbs(DiasEntre(t.DataBaixa, t.Vencimento()))), 2);
        const QString codigo = t.DataBaixa == t.Vencimento() ? QStringLiteral("13") : QStringLiteral("94");
        if (t.Instrucao1 == QLatin1String("00")) {
            t.Instrucao1 = codigo;
            dias1 = dias;
        } else if (t.Instrucao2 == QLatin1String("00")) {
            t.Instrucao2 = codigo;
            dias2 = dias;
        }
    }
    // A protest on or before the due date adds no instruction. For working days the configured
    // count is used as it stands, because a difference between two dates would count weekends as
    // well.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        const qint64 n =
            t.TipoDiasProtesto == diUteis ? t.DiasDeProtesto : DiasEntre(t.Vencimento(), t.DataProtesto());
        const QString dias = coop::Zeros(QString::number(n), 2);
        // The days must move together with their code. With interest in slot 1 and a write-off 94
        // with 05 days in slot 2, a protest after three days gives 09 with 03 and then 01 with 00;
        // the former content of slot 2 is replaced.
        if (t.Instrucao1.trimmed() != QLatin1String("00")) {
            t.Instrucao2 = t.Instrucao1;
            dias2 = dias1;
        }
        t.Instrucao1 = QStringLiteral("09");
        dias1 = dias;
    }
    // The detail layout fetches these through coop::Preparado under the same two names, so the
    // names must match and this must run before the detail is written.
    c.valores[QStringLiteral("dias1")] = dias1;
    c.valores[QStringLiteral("dias2")] = dias2;
}

// Reads the whole text, where modalidadeBRB takes the first character. One that is not a number,
// or is empty, counts as 1, so the detail then asks for the key, and the key raises the error for
// an empty modality.
qint64 modalidadeNumero(const TZEDiCedente& c)
{
    return LerInteiro(c.Modalidade.trimmed()).value_or(1);
}

// The eight fields add up to the 39 positions declared for the header. The record count includes
// the header itself, so three titles give 000004. The date has the year first here, unlike the
// day-first dates of the detail.
constexpr LinhaLayout kRemessa400BRBCabecalho[] = {
    {1, 6, A, "Literal", "DCB001"},
    {7, 9, N, "Versão",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.LayoutVersaoArquivo); }},
    {10, 12, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {13, 18, N, "Conta", fonte::ContaCedenteAcrescida},
    {19, 19, N, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    {20, 27, N, "Data", [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("yyyyMMdd")); }},
    {28, 33, N, "Hora", [](const Contexto& c) { return c.agora.time().toString(QStringLiteral("HHmmss")); }},
    {34, 39, N, "Registros", [](const Contexto& c, QString& saida) {
         AcrescentarNumero(saida, c.boleto.ListadeBoletos.size() + 1);
     }}};

Remessa400 remessa400BRB()
{
    // The fields cover 1 to 400 without a gap. Several codes and amounts go in pairs that rest on
    // the same test, such as 50 with interest and 53 with a discount, so a change to one of a pair
    // concerns the other.
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"),
        .maiusculas = true,
        .campos = {
            {1, 2, N, "Código do registro", "01"},
            {3, 5, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
            {6, 11, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
            {12, 12, N, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
            {13, 26, A, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
            {27, 61, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {62, 96, A, "Endereço do sacado",
             [](const Contexto& c, QString& saida) {
                 const TZEDiSacado& s = c.t().Sacado;
                 saida += s.Logradouro;
                 saida += QStringView(u", ");
                 saida += s.Numero;
                 saida += QLatin1Char(' ');
                 saida += s.Complemento;
             }},
            {97, 111, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
            {112, 113, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            {114, 121, A, "CEP do sacado",
             [](const Contexto& c, QString& saida) {
                 // The digits filled with zeros on the right; more than eight are refused.
                 const QString& cep = c.t().Sacado.CEP;
                 const qsizetype digitos = QuantosDigitos(cep);
                 if (digitos > 8)
                     coop::ZerosDireita(SomenteDigitos(cep), 8);
                 // saida may already hold the fields written before this one, so the final length
                 // is counted from where the CEP starts. 70040 becomes 70040000 and an empty CEP
                 // becomes eight zeros.
                 const qsizetype inicio = saida.size();
                 AcrescentarSomenteDigitos(saida, cep);
                 if (digitos < 8)
                     saida.resize(inicio + 8, QLatin1Char('0'));
             }},
            {122, 122, N, "Tipo do sacado",
             [](const Contexto& c) {
                 const TZEDiPessoa p = c.t().Sacado.Pessoa;
                 return p == pFisica     ? QStringLiteral("1")
                        : p == pJuridica ? QStringLiteral("2")
                                         : QStringLiteral("9");
             }},
            {123, 135, A, "Seu número", [](const Contexto& c) { return c.t().SeuNumero; }},
            {136, 136, A, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade.left(1); }},
            {137, 144, N, "Data de emissão",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataLonga(saida, c.t().DataDocumento);
             }},
            {145, 146, N, "Espécie", [](const Contexto& c) { return especieBRB(c.t().EspecieDoc); }},
            {147, 148, N, "Zeros", "00"},
            {149, 150, N, "Fixo", "02"},
            {151, 153, N, "Banco", "070"},
            {154, 157, A, "Convênio",
             [](const Contexto& c) {
                 return c.cedente.Convenio.trimmed().isEmpty() ? QStringLiteral("0050")
                                                               : c.cedente.Convenio.left(4);
             }},
            Campo::Brancos(158, 187),
            {188, 195, N, "Vencimento",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataLonga(saida, c.t().Vencimento());
             }},
            {196, 209, N, "Valor do título",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
             }},
            {210, 221, N, "Nosso número",
             [](const Contexto& c) {
                 // Only modalities 1 and 2 send the twelve-digit number with its check digits,
                 // built by the same rule as the printed one. For others a single 0 is given, and
                 // the numeric field fills it out to twelve zeros.
                 const qint64 m = modalidadeNumero(c.cedente);
                 return m == 1 || m == 2 ? c.banco.MontarCampoNossoNumero(c.t()) : QStringLiteral("0");
             }},
            {222, 223, N, "Código de juros",
             [](const Contexto& c) {
                 return c.t().ValorMoraJuros.positivo() ? QStringLiteral("50") : QStringLiteral("00");
             }},
            {224, 237, N, "Juros",
             [](const Contexto& c, QString& saida) {
                 AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
             }},
            {238, 251, N, "Valor do abatimento",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
             }},
            {252, 253, N, "Código do desconto",
             [](const Contexto& c) {
                 return c.t().ValorDesconto.positivo() ? QStringLiteral("53") : QStringLiteral("00");
             }},
            {254, 261, N, "Data do desconto",
             [](const Contexto& c) {
                 return c.t().ValorDesconto.positivo()
                            ? DataTexto(c.t().DataDesconto, QStringLiteral("ddMMyyyy"))
                            : QStringLiteral("0");
             }},
            {262, 275, N, "Valor do desconto",
             [](const Contexto& c,
                QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
            {276, 277, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1; }},
            {278, 279, N, "Dias da instrução 1", coop::Preparado(QStringLiteral("dias1"))},
            {280, 281, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2; }},
            {282, 283, N, "Dias da instrução 2", coop::Preparado(QStringLiteral("dias2"))},
            {284, 288, N, "Multa",
             [](const Contexto& c,
                QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
            {289, 328, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
            Campo::Brancos(329, 400)}};
    // Header, detail and title preparation are the bank's own; the trailer alone is taken over
    // from the engine's common CNAB 400 base.
    return Remessa400{.cabecalho = {.nome = QStringLiteral("Header"),
                                    .tamanho = 39,
                                    .maiusculas = true,
                                    .campos = Campos(kRemessa400BRBCabecalho)},
                      .detalhe = {detalhe},
                      .trailer = padrao::Remessa400Base().trailer,
                      .prepararTitulo = prepararTituloBRB};
}

Retorno400 retorno400BRB()
{
    const auto dataSeNumero = [](QDate TZEDiTitulo::*campo) {
        return ler::Data(campo, QStringLiteral("ddMMyyyy"), true);
    };
    return Retorno400{
        // The bank's return header has no bank number: "RETORNO" in positions 3 to 9 tells it.
        .inicioBanco = 0,
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                const QString& h = linhas.at(0);
                // The test ignores case and comes before the first value is taken from the header,
                // as this word is the only mark of the bank that the reader looks at. The list
                // must hold at least one line for at(0).
                if (Trecho(h, 3, 9).toUpper() != QLatin1String("RETORNO"))
                    c.banco.RecusarArquivoDeOutroBanco();
                c.boleto.DataArquivo =
                    LerData(Trecho(h, 95, 102), QStringLiteral("ddMMyyyy"), c.agora.date().year());
            },
        .detalhe = {
            {93, 105, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {129, 140, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {111, 118, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyyyy"))},
            {149, 156, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyyyy"), true)},
            {157, 169, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {219, 231, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {232, 244, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {245, 257, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {206, 218, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {284, 296, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {258, 270, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {71, 82, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {180, 192, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {300, 307, QStringLiteral("Data limite"), dataSeNumero(&TZEDiTitulo::DataLimitePagto)}}};
}

} // namespace

// Built on the first call and shared through the reference. Codes 6 and 9 both read as
// toRetornoLiquidado, and a code outside the table falls to toRetornoOutrasOcorrencias. The number
// may be stored with up to twelve digits, yet the key holds six of them, so its value must not go
// above 999999.
const boleto::DescricaoBanco& TZEDiBancoBRB()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoBRB"),
        .numero = 70,
        .digito = 1,
        .nome = QStringLiteral("BRB"),
        .tamanhoAgencia = 3,
        .tamanhoCarteira = 3,
        .tamanhoConta = 6,
        .tamanhoMaximoNossoNum = 12,
        .layoutVersaoArquivo = 75,
        // The codes are read into types but no type gives a code or a text back.
        .ocorrencias = {.linhas = {{0, toRetornoBaixadoPorDevolucao, {}, true},
                                   {2, toRetornoRegistroConfirmado, {}, true},
                                   {5, toRetornoLiquidadoSemRegistro, {}, true},
                                   {6, toRetornoLiquidado, {}, true},
                                   {9, toRetornoLiquidado, {}, true}},
                        .tipoPadrao = toRetornoOutrasOcorrencias},
        // The bank writes its own 400-position file only.
        .recusa240 = QStringLiteral("CNAB240 não permitido para o layout deste banco."),
        .remessa400 = remessa400BRB(),
        .retorno400 = retorno400BRB(),
        .regras = {.MontarCampoLivre = chaveBRB,
                   .MontarCampoNossoNumero = nossoNumeroBRB,
                   .MontarCampoCodigoCedente = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                       const TZEDiCedente& c = b.Cedente();
                       // The account as a number of six digits at least, grouped by thousands.
                       const QString digitos = coop::ExigirDigitos(b, t, c.Conta(), QStringLiteral("Conta"));
                       QString conta =
                           PadEsquerda(QString::number(digitos.toLongLong()), 6, QLatin1Char('0'));
                       // Works from the right, so a point put in does not shift the places still
                       // to come, and stopping at 0 avoids a leading point: 012345 becomes 012.345
                       // and 1234567 becomes 1.234.567.
                       for (qsizetype i = conta.size() - 3; i > 0; i -= 3)
                           conta.insert(i, QLatin1Char('.'));
                       // Branch 58 with account 12345 and digit 6 prints as 000-058.012.345-6. An
                       // empty account digit prints as 0.
                       return QStringLiteral("000-") + PadEsquerda(c.Agencia(), 3, QLatin1Char('0')) +
                              QLatin1Char('.') + conta + QLatin1Char('-') +
                              PadEsquerda(c.ContaDigito, 1, QLatin1Char('0'));
                   }}};
    return d;
}
