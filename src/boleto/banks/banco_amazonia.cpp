/*
 * Gathers the rules of one bank into a DescricaoBanco that TZEDiBancoAmazonia builds on its first
 * call and returns by reference afterwards. The constexpr tables pair column ranges with field
 * sources, and small functions work out the values those sources need. On the way out,
 * prepararTituloAmazonia leaves the number and wallet digit in the Contexto, and segment P reads
 * them back by key. On the way in, the header reader may replace the beneficiary's data before the
 * title fields are read. The beneficiary's Convenio is shared by nearly all of it: its length sets
 * the number's width, whether a digit is written, how returned numbers are cut and which CNAB 400
 * form is used.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/nome_arquivo.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>
#include <algorithm>
#include <tuple>

// Bank 003, Banco da Amazônia: a nosso número whose width follows the wallet (001 apart) and the
// agreement's length, a digit over its first eleven characters, two free fields, a CNAB 240
// remittance of segments P, Q and R, and CNAB 400 returns in two forms by the agreement's length.
// The bank writes no CNAB 400 remittance.
namespace {

using namespace boleto;
using enum TipoCampo;

// Compares the wallet as text, so "1" does not match "001". The answer selects the free field, the
// side on which the number is padded and whether the printed number shows a digit.
bool carteira001(const TZEDiTitulo& t)
{
    return t.Carteira() == QLatin1String("001");
}

// Takes wallet and agreement as plain texts so that it serves both a title and the
// CalcularTamMaximoNossoNumero rule, which has no title at hand. For example, agreement 1234 gives
// 16, 123456 gives 10, and wallet 001 gives 20 with either.
int larguraAmazonia(const QString& carteira, const QString& convenio)
{
    // This test comes ahead of the wallet test, so a missing agreement raises BoletoError even for
    // wallet 001, whose width does not depend on it.
    if (convenio.isEmpty())
        throw BoletoError(
            QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado."));
    if (carteira == QLatin1String("001"))
        return 20;
    // Blanks around the agreement are left out of the count, so "1234 " still counts as four
    // characters and gets width 16.
    return convenio.trimmed().size() <= 4 ? 16 : 10;
}

// The nosso número in its width: zeros on the left, or blanks on the right in wallet 001.
QString nossoNumeroAmazonia(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    // The width is worked out afresh from the title's own wallet instead of being read from
    // TamanhoMaximoNossoNum, so the result does not depend on which title was handled before.
    const int largura = larguraAmazonia(t.Carteira(), b.Cedente().Convenio);
    return carteira001(t) ? PadDireita(t.NossoNumero(), largura)
                          : PadEsquerda(t.NossoNumero(), largura, QLatin1Char('0'));
}

// Weights 7, 8, 9, 2 ... 9 over the first eleven characters of the number in the bank's width.
QString digitoAmazonia(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Separators in the number are dropped before padding; otherwise a dot or dash would take up a
    // position and shift the weights of the digits after it.
    const QString digitos = SomenteDigitos(t.NossoNumero());
    // The width comes from the bank object here, not from larguraAmazonia, so
    // TamanhoMaximoNossoNum must already match this title's wallet and agreement when the digit is
    // asked for.
    const int largura = b.TamanhoMaximoNossoNum;
    const QString numero =
        carteira001(t) ? PadDireita(digitos, largura) : PadEsquerda(digitos, largura, QLatin1Char('0'));
    // There is one weight for each position read, so this array and the bound of 11 in the loop
    // must change together.
    static const int pesos[] = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int soma = 0;
    // At width 10 the string ends before the eleventh weight, hence the second bound. In wallet
    // 001 the number may be filled up with blanks on the right, and the isDigit test lets those
    // count as nothing.
    for (int i = 0; i < 11 && i < numero.size(); ++i)
        if (numero.at(i).isDigit())
            soma += numero.at(i).digitValue() * pesos[i];
    // At width 10, number 124 becomes 0000000124: 1x6 + 2x7 + 4x8 = 52, remainder 8, digit 3.
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one character, so they are
    // written as 0 and X.
    const int resto = soma % 11;
    return resto == 0 ? QStringLiteral("0") : resto == 1 ? QStringLiteral("X") : QString::number(11 - resto);
}

// The free field of wallets other than 001, in 25 positions: 3 of agency, 1 of its digit, 4 of
// agreement, 16 of number and the constant. The field sources come in two shapes, those that
// return a QString and those that append to saida, and a row may use either.
constexpr LinhaLayout kCampoLivreAmazoniaOutras[] = {
    {1, 3, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {4, 4, N, "Dígito da agência",
     [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.AgenciaDigito); }},
    {5, 8, N, "Convênio",
     [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.Convenio); }},
    {9, 24, N, "Nosso número",
     [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.t().NossoNumero()); }},
    {25, 25, N, "Constante", "8"}};

// The free field of wallet 001, again 25 positions: 3 + 1 + 7 + 6 + 8. It carries the last seven
// digits of the number, so 1234567890 goes in as 4567890, and the due date takes six positions in
// place of the agreement.
constexpr LinhaLayout kCampoLivreAmazoniaDa001[] = {
    {1, 3, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
    {4, 4, N, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {5, 11, N, "Nosso número",
     [](const Contexto& c) { return Ultimos(SomenteDigitos(c.t().NossoNumero()), 7); }},
    {12, 17, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    LinhaLayout::Zeros(18, 25)};

// Both layouts are function statics, built on the first call and kept until the program ends, so
// the reference returned stays valid for callers.
const LayoutRegistro& campoLivreAmazonia(bool carteira001)
{
    static const LayoutRegistro outras{
        .nome = QStringLiteral("Campo livre"), .tamanho = 25, .campos = Campos(kCampoLivreAmazoniaOutras)};
    static const LayoutRegistro da001{
        .nome = QStringLiteral("Campo livre"), .tamanho = 25, .campos = Campos(kCampoLivreAmazoniaDa001)};
    return carteira001 ? da001 : outras;
}

// ---- CNAB 240 remittance ----

QString comandoAmazonia(const Contexto& c)
{
    // Segments P, Q and R all take their movement code from here, which keeps the three records of
    // one title in agreement. Segment P also compares the result with "31" when it picks the
    // write-off code, so changing that text means changing both places.
    switch (c.t().OcorrenciaOriginal.Tipo) {
    case toRemessaBaixar:
        return QStringLiteral("02");
    case toRemessaConcederAbatimento:
        return QStringLiteral("04");
    case toRemessaCancelarAbatimento:
        return QStringLiteral("05");
    case toRemessaConcederDesconto:
        return QStringLiteral("07");
    case toRemessaCancelarDesconto:
        return QStringLiteral("08");
    case toRemessaAlterarVencimento:
        return QStringLiteral("06");
    case toRemessaProtestar:
        return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto:
        return QStringLiteral("10");
    case toRemessaDispensarJuros:
        return QStringLiteral("31");
    case toRemessaAlterarNomeEnderecoSacado:
        return QStringLiteral("12");
    // An occurrence without a case of its own goes out as 01. An instruction newly supported needs
    // a case here, or it would be sent under that code.
    default:
        return QStringLiteral("01");
    }
}

// The nosso número and digit of segment P: the bank numbers the title in its own wallets when the
// title has none; the number loses its leading zeros.
void prepararTituloAmazonia(Contexto& c)
{
    // Must run before segment P is written, since the fields at 38-57 and 58 read the two values
    // stored at the end of this function.
    const TZEDiTitulo& t = c.t();
    // The wallet is compared as a number here, so "017" and "17" are the same. Text that does not
    // read as a number becomes 0, which is not in the list and is written as wallet digit 0.
    const int carteira = int(LerInteiro(t.Carteira()).value_or(0));
    static constexpr int doBanco[] = {11, 12, 15, 17, 31, 51};
    const qint64 numero = NumeroDosDigitos(t.NossoNumero());
    QString nosso, digito;
    // Three things must hold together: the wallet is in the list, the client does not issue the
    // slip, and the number is zero or above 2147483647, the largest signed 32-bit integer. A
    // number above that limit is therefore handled like a missing one.
    if (std::find(std::begin(doBanco), std::end(doBanco), carteira) != std::end(doBanco) &&
        c.cedente.ResponEmissao != tbCliEmite && (numero == 0 || numero > 2147483647)) {
        // These zeros shrink to a single "0" below, and with the blank digit the field receives "0
        // ".
        nosso = QString(20, QLatin1Char('0'));
        digito = QStringLiteral(" ");
    } else {
        nosso = nossoNumeroAmazonia(c.banco, c.t());
        // No digit follows when the width is 20, which is wallet 001, or when the agreement has
        // seven characters. Width alone would not settle it: a six-character agreement shares
        // width 10 with a seven-character one, yet its number does get a digit.
        const bool semDigito =
            larguraAmazonia(t.Carteira(), c.cedente.Convenio) == 20 || c.cedente.Convenio.size() == 7;
        digito = semDigito ? QString() : c.banco.CalcularDigitoVerificador(c.t());
    }
    // The leading zeros (all but a last character) go in one removal.
    qsizetype zeros = 0;
    // The digit is joined after this removal, not before. With the twenty zeros and a blank digit
    // already joined, the loop would remove all the zeros and leave just the blank. A number
    // padded to 0000000000001234 comes out as 1234.
    while (nosso.size() - zeros > 1 && nosso[zeros] == QLatin1Char('0'))
        ++zeros;
    nosso.remove(0, zeros);
    nosso += digito;
    // The keys must be spelled as in kRemessaAmazoniaP, which looks them up by text through
    // c.valor.
    c.valores.insert(QStringLiteral("nosso"), nosso);
    // The field has one position, so the first digit of the wallet number is taken: 17 gives 1, 31
    // gives 3, and 001, read as 1, gives 1.
    c.valores.insert(QStringLiteral("carteira"), QString::number(carteira).left(1));
}

// Gives positions 61-62 of segment P, two digits that depend on who issues the slip. An issuing
// mode without a code stops the remittance with a BoletoError.
QString emissaoAmazonia(const Contexto& c)
{
    switch (c.cedente.ResponEmissao) {
    case tbCliEmite:
        return QStringLiteral("22");
    case tbBancoEmite:
        return QStringLiteral("11");
    case tbBancoReemite:
        return QStringLiteral("41");
    case tbBancoNaoReemite:
        return QStringLiteral("52");
    default:
        // A slip the bank prints beforehand has no code: positions 61-62 would be left empty.
        throw BoletoError(
            QStringLiteral("a emissão pré-impressa pelo banco não tem código no layout deste banco"));
    }
}

// A kind of title outside the table is returned unchanged, so a caller that already supplies the
// bank's two-character code, such as 02, gets it back as it is.
QString especieAmazonia(const QString& especie)
{
    static const QHash<QString, QString> codigos = {{"DM", "02"}, {"RC", "17"}, {"NP", "12"},
                                                    {"NS", "16"}, {"ND", "19"}, {"DS", "04"}};
    return codigos.value(especie, especie);
}

// Gives the protest code at position 221 from the days between due date and protest date. With 0
// days it is 3, with 5 it is 2 and with 6 it is 1. Positions 222-223 call the same
// DiasAposVencimento, so code and days come from one count.
QString protestoAmazonia(const TZEDiTitulo& t)
{
    const qint64 dias = comum::DiasAposVencimento(t, t.DataProtesto());
    return dias == 0 ? QStringLiteral("3") : dias > 5 ? QStringLiteral("1") : QStringLiteral("2");
}

QString plano(const QString& texto)
{
    return RemoverAcentos(texto);
}

// The field sources from here on are shared between tables, so a change to one shows in several
// records. contaAmazonia, for one, feeds both headers and segment P. This one keeps just the
// digits of the agreement, so punctuation typed by the user does not reach the headers.
constexpr auto convenioAmazonia = [](const Contexto& c) { return SomenteDigitos(c.cedente.Convenio); };

constexpr auto contaAmazonia = [](const Contexto& c) { return c.cedente.Conta(); };

constexpr auto digitoContaAmazonia = [](const Contexto& c) { return c.banco.DefineCampoDigitoConta(); };

constexpr auto nomeAmazonia = [](const Contexto& c) { return plano(c.cedente.Nome); };

constexpr auto agenciaAmazonia = [](const Contexto& c) { return c.cedente.Agencia(); };

constexpr auto digitoAgenciaAmazonia = [](const Contexto& c) { return c.banco.DefineCampoDigitoAgencia(); };

constexpr auto arAmazonia = [](const QString& texto) { return plano(texto); };

// The same text added in place: printable ASCII as it is, any other through RemoverAcentos.
constexpr auto arAcrescidoAmazonia = [](QString& saida, const QString& texto) {
    AcrescentarSemAcentos(saida, texto);
};

// RemoverAcentos of the payer's street, number and complement joined by blanks, added in place:
// parts of printable ASCII are joined as they are; any other character sends the joined text
// through RemoverAcentos as before.
void acrescentarEnderecoAmazonia(const Contexto& c, QString& saida)
{
    // All three parts are checked before anything is written, because saida is only appended to.
    // Finding an accented letter halfway would leave the first parts already added.
    const TZEDiSacado& s = c.t().Sacado;
    const auto ascii = [](const QString& texto) {
        for (const QChar ch : texto)
            if (ch.unicode() < 32 || ch.unicode() > 126)
                return false;
        // The loop finds nothing to reject in an empty part, so a missing complement does not
        // force the slower path.
        return true;
    };
    if (!ascii(s.Logradouro) || !ascii(s.Numero) || !ascii(s.Complemento)) {
        saida += plano(comum::EnderecoSacado(c.t()));
        return;
    }
    comum::EnderecoSacadoAcrescido(c, saida);
}

// Column numbers count from 1 and include both ends, so 33-52 is twenty characters wide. The table
// lists just the columns this bank defines; remessaAmazonia lays them over the standard file
// header.
constexpr LinhaLayout kRemessaAmazoniaHeaderArquivo[] = {
    {33, 52, A, "Convênio", convenioAmazonia},
    {53, 57, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {59, 70, N, "Conta", contaAmazonia},
    {71, 71, N, "Dígito da conta", digitoContaAmazonia},
    LinhaLayout::Brancos(72, 72),
    {73, 102, A, "Nome do cedente", nomeAmazonia},
    {103, 132, A, "Nome do banco", "BANCO DA AMAZONIA"},
    LinhaLayout::Brancos(172, 191),
    {192, 211, A, "Ambiente",
     [](const Contexto& c) {
         return c.boleto.Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO");
     }},
    LinhaLayout::Brancos(212, 240)};

// Holds the same agreement, agency, account and name as the file header, each one column further
// right. A change to one of these fields usually has to be made in both tables.
constexpr LinhaLayout kRemessaAmazoniaHeaderLote[] = {
    {34, 53, A, "Convênio", convenioAmazonia},
    {54, 58, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {60, 71, N, "Conta", contaAmazonia},
    {72, 72, N, "Dígito da conta", digitoContaAmazonia},
    LinhaLayout::Brancos(73, 73),
    {74, 103, A, "Nome do cedente", nomeAmazonia}};

constexpr LinhaLayout kRemessaAmazoniaTrailerLote[] = {LinhaLayout::Zeros(24, 115)};

constexpr LinhaLayout kRemessaAmazoniaTrailerArquivo[] = {
    {30, 35, A, "Contas para conciliação", [](const Contexto& c) {
         // A file trailer belongs to no single title, so the test reads the width held by the bank
         // object. Width 20 is what larguraAmazonia gives for wallet 001; with any other width the
         // field gets an empty text.
         return c.banco.TamanhoMaximoNossoNum == 20 ? QStringLiteral("000003") : QString();
     }}};

// The bank's own columns of segment P. Several fields depend on one another: the codes for
// interest, discount, protest and write-off say how the dates, values or days next to them are to
// be read, so each group has to rest on the same condition.
constexpr LinhaLayout kRemessaAmazoniaP[] = {
    {16, 17, N, "Código de movimento", comandoAmazonia},
    {18, 22, N, "Agência", agenciaAmazonia},
    {23, 23, N, "Dígito da agência", digitoAgenciaAmazonia},
    {24, 35, N, "Conta", contaAmazonia},
    {36, 36, N, "Dígito da conta", digitoContaAmazonia},
    LinhaLayout::Brancos(37, 37),
    {38, 57, A, "Nosso número", [](const Contexto& c) { return c.valor(QStringLiteral("nosso")); }},
    {58, 58, N, "Carteira", [](const Contexto& c) { return c.valor(QStringLiteral("carteira")); }},
    {59, 59, N, "Forma de cadastramento", "1"},
    {60, 60, N, "Tipo de documento",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.cedente.TipoDocumento); }},
    {61, 62, N, "Emissão do boleto", emissaoAmazonia},
    // The standard segment's dates, written in place.
    {78, 85, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
    {101, 105, N, "Agência cobradora", agenciaAmazonia},
    {106, 106, N, "Dígito da agência cobradora", digitoAgenciaAmazonia},
    {107, 108, A, "Espécie do título", [](const Contexto& c) { return especieAmazonia(c.t().EspecieDoc); }},
    {110, 117, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
    {118, 118, N, "Código de juros",
     [](const Contexto& c) {
         // Code, date and value of the interest all hang on ValorMoraJuros being positive. Without
         // interest the code is 3 and the other two fields receive an empty text, so a leftover
         // DataMoraJuros is not sent.
         return c.t().ValorMoraJuros.positivo() ? QStringLiteral("1") : QStringLiteral("3");
     }},
    {119, 126, N, "Data de juros",
     [](const Contexto& c) {
         return c.t().ValorMoraJuros.positivo() ? DataTexto(c.t().DataMoraJuros, QStringLiteral("ddMMyyyy"))
                                                : QString();
     }},
    {127, 141, N, "Juros",
     [](const Contexto& c) {
         return c.t().ValorMoraJuros.positivo() ? QString::number(c.t().ValorMoraJuros.emCasas(2))
                                                : QString();
     }},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) {
         // No discount gives 0. A discount with a valid limit date gives 1, and one without a date
         // gives 3, so the date field at 143-150 has a date to show just under code 1.
         if (!c.t().ValorDesconto.positivo())
             return QStringLiteral("0");
         return c.t().DataDesconto.isValid() ? QStringLiteral("1") : QStringLiteral("3");
     }},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) {
         return c.t().ValorDesconto.positivo() ? DataTexto(c.t().DataDesconto, QStringLiteral("ddMMyyyy"))
                                               : QString();
     }},
    {221, 221, N, "Código de protesto", [](const Contexto& c) { return protestoAmazonia(c.t()); }},
    {222, 223, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) {
         AcrescentarNumero(saida, comum::DiasAposVencimento(c.t(), c.t().DataProtesto()));
     }},
    {224, 224, N, "Código de baixa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // Kept in a variable because both decisions below need it: whether the title has a
         // write-off date that falls after the due date.
         const bool baixaDepois = comum::DiasAposVencimento(t, t.DataBaixa) > 0;
         // Code 3 needs both the interest waiver command and a write-off date after the due date.
         // With that command alone the choice goes on to the rule below.
         if (comandoAmazonia(c) == QLatin1String("31") && baixaDepois)
             return QStringLiteral("3");
         // Protest 10 days after the due date and no later write-off gives 2. Add a write-off 30
         // days after the due date and it becomes 1. A title with neither also gets 1.
         return comum::DiasAposVencimento(t, t.DataProtesto()) > 0 && !baixaDepois ? QStringLiteral("2")
                                                                                   : QStringLiteral("1");
     }},
    {225, 227, N, "Dias para baixa", [](const Contexto& c, QString& saida) {
         AcrescentarNumero(saida, comum::DiasAposVencimento(c.t(), c.t().DataBaixa));
     }}};

// The payer's record. Text goes through the helpers that remove accents as they append. The
// guarantor's type is fixed at 0, followed by zeros and blanks, so this segment carries no
// guarantor data from the title.
constexpr LinhaLayout kRemessaAmazoniaQ[] = {
    {16, 17, N, "Código de movimento", comandoAmazonia},
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         // Any kind of person other than pJuridica is sent as 1, the code for an individual.
         return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {34, 73, Ar, "Nome do sacado",
     [](const Contexto& c, QString& saida) { arAcrescidoAmazonia(saida, c.t().Sacado.NomeSacado); }},
    {74, 113, Ar, "Endereço do sacado", acrescentarEnderecoAmazonia},
    {114, 128, Ar, "Bairro do sacado",
     [](const Contexto& c, QString& saida) { arAcrescidoAmazonia(saida, c.t().Sacado.Bairro); }},
    {129, 136, Ar, "CEP do sacado", fonte::CepSacadoAcrescido},
    {137, 151, Ar, "Cidade do sacado",
     [](const Contexto& c, QString& saida) { arAcrescidoAmazonia(saida, c.t().Sacado.Cidade); }},
    {152, 153, Ar, "UF do sacado",
     [](const Contexto& c, QString& saida) { arAcrescidoAmazonia(saida, c.t().Sacado.UF); }},
    {154, 154, N, "Tipo de inscrição do avalista", "0"},
    LinhaLayout::Zeros(155, 169),
    LinhaLayout::Brancos(170, 209),
    {210, 212, N, "Banco correspondente", "000"},
    LinhaLayout::Brancos(213, 240)};

// The fine of segment R. Code, date and value share the test on PercentualMulta, as the interest
// fields of segment P share theirs, so they are filled in or left empty together.
constexpr LinhaLayout kRemessaAmazoniaRr[] = {
    {16, 17, N, "Código de movimento", comandoAmazonia},
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
     }},
    {67, 74, N, "Data da multa",
     [](const Contexto& c) {
         // The fine starts on DataMoraJuros, the same date segment P gives for the interest, so
         // changing that date on a title moves both.
         return c.t().PercentualMulta.positivo() ? DataTexto(c.t().DataMoraJuros, QStringLiteral("ddMMyyyy"))
                                                 : QString();
     }},
    {75, 89, N, "Multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? QString::number(c.t().PercentualMulta.emCasas(2))
                                                 : QString();
     }},
    LinhaLayout::Brancos(90, 199),
    LinhaLayout::Zeros(200, 215),
    {216, 216, N, "Zero", "0"},
    LinhaLayout::Zeros(217, 231),
    LinhaLayout::Brancos(232, 240)};

// Starts from the standard CNAB 240 records and hands each one the bank's table, so columns not
// listed in these tables come from the standard layout. A change in the standard records therefore
// reaches this bank too.
Remessa240 remessaAmazonia()
{
    const Remessa240& base = padrao::Remessa240Base();
    Remessa240 r;
    r.headerArquivo = base.headerArquivo.com(Campos(kRemessaAmazoniaHeaderArquivo));
    r.headerLote = base.headerLote.com(Campos(kRemessaAmazoniaHeaderLote));
    r.trailerLote = base.trailerLote.com(Campos(kRemessaAmazoniaTrailerLote));
    r.trailerArquivo = base.trailerArquivo.com(Campos(kRemessaAmazoniaTrailerArquivo));
    r.prepararTitulo = prepararTituloAmazonia;
    LayoutRegistro p = padrao::SegmentoP().com(Campos(kRemessaAmazoniaP));
    LayoutRegistro q = padrao::SegmentoQ().com(Campos(kRemessaAmazoniaQ));
    LayoutRegistro rr = padrao::SegmentoR().com(Campos(kRemessaAmazoniaRr));
    // The order of this list is P, Q, R, which is the order the segments of a title follow in the
    // batch.
    r.segmentos = {p, q, rr};
    return r;
}

// ---- returns ----

void cabecalho240Amazonia(Contexto& c, const QStringList& linhas)
{
    // The list must hold at least one line, since QStringList::at requires a valid index.
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    const QString documento = SomenteDigitos(Trecho(h, 19, 32));
    // Runs before the beneficiary is changed below, so it sees the data as configured. After
    // SetCNPJCPFDoRetorno it would compare the file with itself. It also runs when
    // LeCedenteRetorno is off.
    comum::ConferirCnpjRetorno(c, documento);
    if (b.LeCedenteRetorno) {
        TZEDiCedente& ced = c.cedente;
        QString convenio = Trecho(h, 33, 52).trimmed();
        // The zeros on the left are filler and have to go, because other code here decides by the
        // length of Convenio: 00001234 must count as four characters, not eight. An agreement made
        // up of zeros ends up empty, and larguraAmazonia refuses an empty one.
        while (convenio.startsWith(QLatin1Char('0')))
            convenio.remove(0, 1);
        ced.Nome = Trecho(h, 73, 102).trimmed();
        ced.SetCNPJCPFDoRetorno(documento);
        ced.Convenio = convenio.trimmed();
        ced.SetAgencia(Trecho(h, 53, 57).trimmed());
        ced.AgenciaDigito = Trecho(h, 58, 58);
        ced.SetConta(Trecho(h, 59, 70).trimmed());
        ced.ContaDigito = Trecho(h, 71, 71);
        ced.SetTipoInscricao(Trecho(h, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
    }
}

// Returns a reader for whichever date member it is given. The member pointer is captured by value,
// so the reader outlives this call.
Leitura data240Amazonia(QDate TZEDiTitulo::*campo)
{
    return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
        // Eight zeros mean no date in the file. The field is then left as it was, instead of being
        // overwritten with the result of parsing zeros.
        if (v != QLatin1String("00000000"))
            t.*campo = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
    };
}

Retorno240 retorno240Amazonia()
{
    return Retorno240{
        .lerCabecalho = cabecalho240Amazonia,
        .segmentoT = {{106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {74, 81, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // Follows the same zero rule as data240Amazonia, but is written out
                           // because the due date is set through SetVencimento and not through a
                           // data member.
                           if (v != QLatin1String("00000000"))
                               t.SetVencimento(LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year()));
                       }},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {38, 63, QStringLiteral("Nosso número"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // The slice is 26 characters long, wider than the number, to cover both
                           // cases. With a six-character agreement the number is taken from
                           // columns 44-63, otherwise from 38-57. Convenio may have just been set
                           // from the header, which is why its filler zeros are removed there.
                           t.SetNossoNumero(c.cedente.Convenio.size() == 6 ? v.mid(6, 20) : v.left(20));
                       }},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {214, 223, QStringLiteral("Motivos"), comum::LerMotivosSegmentoT()}},
        .segmentoU =
            {{18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {78, 92, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {138, 145, QStringLiteral("Data da ocorrência"), data240Amazonia(&TZEDiTitulo::DataOcorrencia)},
             {146, 153, QStringLiteral("Data do crédito"), data240Amazonia(&TZEDiTitulo::DataCredito)}},
        .tamanhoNossoNumero = [](const Contexto&) { return 20; }};
}

// The CNAB 400 return in its two forms: agreements of up to six characters and longer ones.
Retorno400 retorno400Amazonia(bool longo)
{
    // The longer form has the "Seu número" field one column further right: 39-63 instead of 38-62.
    const int deslocamento = longo ? 1 : 0;
    Retorno400 r{
        .lerCabecalho =
            [longo](Contexto& c, const QStringList& linhas) {
                const QString& h = linhas.at(0);
                TZEDiBoleto& b = c.boleto;
                const QString agencia = Trecho(h, 27, 30).trimmed();
                const QString conta = Trecho(h, 32, 39).trimmed();
                // The agreement sits in different places with different widths: seven characters
                // at 150-156 in the long form, six at 41-46 in the short one. When the header is
                // trusted to fill in the beneficiary, this text goes into both CodigoCedente and
                // Convenio.
                const QString convenio = longo ? Trecho(h, 150, 156) : Trecho(h, 41, 46);
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 101, 107)).value_or(0));
                b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
                // Agency and account are checked whether or not the beneficiary is to be read from
                // the file, and before any of its data is replaced.
                c.banco.ValidarDadosRetorno(agencia, conta, false, QString());
                if (!b.LeCedenteRetorno)
                    return;
                c.cedente.Nome = Trecho(h, 47, 76).trimmed();
                c.cedente.SetAgencia(agencia);
                c.cedente.AgenciaDigito = Trecho(h, 31, 31);
                c.cedente.SetConta(conta);
                c.cedente.ContaDigito = Trecho(h, 40, 40);
                c.cedente.CodigoCedente = convenio;
                c.cedente.Convenio = convenio;
            },
        .tiposDetalhe = longo ? QStringLiteral("17") : QStringLiteral("1"),
        .detalhe =
            {{38 + deslocamento, 62 + deslocamento, QStringLiteral("Seu número"),
              ler::Texto(&TZEDiTitulo::SeuNumero)},
             {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
             {1, 400, QStringLiteral("Liquidação e motivo"),
              [longo](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                  // This reader is given the whole line because it needs columns from several
                  // places. It uses OcorrenciaOriginal.Tipo, so the occurrence field has to stay
                  // ahead of it in the list.
                  const QString texto = Trecho(linha, 109, 110);
                  // Text that is not a number gives 0, which falls outside both ranges below, so
                  // such a line records neither a settlement nor a reason.
                  const int codigo = int(LerInteiro(texto).value_or(0));
                  // These are the codes by which a title is paid: 5 to 8, 15 for payment at the
                  // notary's office and 46 for a cheque still clearing. The code is kept as in the
                  // file in the long form, "06", and without its zero in the short form, "6".
                  if ((codigo >= 5 && codigo <= 8) || codigo == 15 || codigo == 46) {
                      t.CodigoLiquidacao = longo ? texto : QString::number(codigo);
                      t.CodigoLiquidacaoDescricao =
                          c.banco.TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
                  }
                  // This range overlaps the one above, so code 6 records both a settlement and a
                  // reason, while 15 and 46 record just the settlement.
                  if (codigo >= 2 && codigo <= 10) {
                      const QString motivo = longo ? Trecho(linha, 87, 88) : Trecho(linha, 81, 82);
                      t.MotivoRejeicaoComando << motivo;
                      // Code and description are added as a pair, so both lists keep the same
                      // length and the same order.
                      t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                          t.OcorrenciaOriginal.Tipo, int(LerInteiro(motivo).value_or(0)));
                  }
              }},
             {111, 116, QStringLiteral("Data da ocorrência"),
              ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
             {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
             {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {107, 108, QStringLiteral("Carteira"), ler::Carteira()},
             longo ? CampoRetorno{71, 80, QStringLiteral("Nosso número"), ler::NossoNumero()}
                   : CampoRetorno{63, 73, QStringLiteral("Nosso número"), ler::NossoNumero()},
             {182, 188, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {176, 181, QStringLiteral("Data do crédito"),
              ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}},
        .tamanhoNossoNumero = [longo](const Contexto&) { return longo ? 20 : 11; }};
    return r;
}

// Builds the table for one layout. The two cannot be merged, since the same number means different
// things in each: 25 is a protested and written-off title in CNAB 240 and a waiver of interest in
// CNAB 400.
TabelaOcorrencias ocorrenciasAmazonia(bool cnab240)
{
    const std::tuple<int, TZEDiTipoOcorrencia, const char*> linhas240[] = {
        {2, toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
        {3, toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
        {4, toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
        {5, toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
        {6, toRetornoLiquidado, "06 – Liquidação"},
        {9, toRetornoBaixaAutomatica, "09 – Baixa"},
        {11, toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
        {12, toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
        {13, toRetornoAbatimentoCancelado,
         "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
        {15, toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
        {17, toRetornoLiquidadoSemRegistro, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto,
         "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
        {24, toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
        {25, toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
        {26, toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
        {27, toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
        {28, toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
        {29, toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
        {30, toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
        {44, toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
        {50, toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"},
    };
    const std::tuple<int, TZEDiTipoOcorrencia, const char*> linhas400[] = {
        {2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
        {3, toRetornoRegistroRecusado, "03-Comando recusado"},
        {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
        {6, toRetornoLiquidado, "06-Liquidação Normal"},
        {7, toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
        {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
        {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
        {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
        {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
        {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
        {19, toRetornoRecebimentoInstrucaoProtestar,
         "19-Confirmação de recebimento de instruções para protesto"},
        {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
        {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
        {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
        {23, toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
        {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
        {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
        {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
        {31, toRetornoDescontoConcedido, "31-Conceder desconto"},
        {32, toRetornoDescontoCancelado, "32-Não conceder desconto"},
        {33, toRetornoDescontoRetificado, "33-Retificar desconto"},
        {34, toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
        {35, toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
        {36, toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
        {37, toRetornoDispensarIndexador, "37-Dispensar indexador"},
        {38, toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
        {39, toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
        {44, toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
        {46, toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
        {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
        {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
        {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
        {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"},
    };
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    // The two arrays differ in length and so in type, which is why the lambda takes its parameter
    // as auto. The texts hold accents and long dashes in UTF-8, so they go through fromUtf8;
    // reading them as Latin-1 would garble them.
    const auto adicionar = [&t](const auto& linhas) {
        for (const auto& [codigo, tipo, texto] : linhas)
            t.linhas.push_back({codigo, tipo, QString::fromUtf8(texto)});
    };
    if (cnab240)
        adicionar(linhas240);
    else
        adicionar(linhas400);
    return t;
}

} // namespace

boleto::TabelaMotivos MotivosAmazonia();

// Entry point of the bank. The description is a function static, so the tables are built once, on
// first use, and all callers share one object that must be treated as read-only.
const boleto::DescricaoBanco& TZEDiBancoAmazonia()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoAmazonia"),
        .numero = 3,
        .digito = 5,
        .nome = QStringLiteral("Banco da Amazônia"),
        .tamanhoAgencia = 3,
        .tamanhoCarteira = 3,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 16,
        .codigosMoraAceitos = QStringLiteral("123"),
        .layoutVersaoArquivo = 90,
        .layoutVersaoLote = 47,
        .ocorrencias = ocorrenciasAmazonia(false),
        .motivos = MotivosAmazonia(),
        .ocorrencias240 = ocorrenciasAmazonia(true),
        .motivos240 =
            [] {
                // MotivosAmazonia returns its table by value, so this is a separate copy and the
                // change below does not touch the CNAB 400 reasons. The text of reason 15 is
                // replaced just in the entries that apply to toRetornoBaixado.
                TabelaMotivos m = MotivosAmazonia();
                for (auto& l : m.linhas)
                    if (l.codigo == QLatin1String("15") &&
                        std::find(l.tipos.begin(), l.tipos.end(), toRetornoBaixado) != l.tipos.end())
                        l.texto = QStringLiteral("15-Título Excluído");
                return m;
            }(),
        .recusa400 = QStringLiteral("CNAB 400 não implementado."),
        .remessa240 = remessaAmazonia(),
        .retorno240 = retorno240Amazonia(),
        .regras = {.CalcularTamMaximoNossoNumero =
                       [](TZEDiBancoClass& b, const QString& carteira, const QString&, const QString&) {
                           // Replaces the fixed 16 given above with the width for the wallet and
                           // the current agreement. An empty agreement raises BoletoError from
                           // here too.
                           return larguraAmazonia(carteira, b.Cedente().Convenio);
                       },
                   .CalcularDigitoVerificador = digitoAmazonia,
                   .MontarCampoLivre =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           return EscreverRegistro(campoLivreAmazonia(carteira001(t)), b.Contexto(&t));
                       },
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           QString r = nossoNumeroAmazonia(b, t);
                           // The digit is shown for four-character agreements outside wallet 001.
                           // With 1234567890123456 at width 16, the first eleven digits add up to
                           // 252, the remainder is 10 and the digit 1, so the slip shows
                           // 1234567890123456.1.
                           if (b.Cedente().Convenio.size() == 4 && !carteira001(t))
                               r += QLatin1Char('.') + b.CalcularDigitoVerificador(t);
                           return r;
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           const TZEDiCedente& c = b.Cedente();
                           // The account is read as a number to drop its leading zeros: agency 123
                           // digit 4 and account 0012345 digit 6 give "123-4 / 12345-6". An
                           // account that does not read as a number shows as 0.
                           return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QStringLiteral(" / ") +
                                  QString::number(LerInteiro(c.Conta()).value_or(0)) + QLatin1Char('-') +
                                  c.ContaDigito;
                       },
                   .CalcularNomeArquivoRemessa =
                       [](TZEDiBancoClass& b) {
                           const TZEDiBoleto& bol = b.Boleto();
                           // A name chosen by the user is used as it is inside the remittance
                           // folder, with no search for a free name.
                           if (!bol.NomeArqRemessa.isEmpty())
                               return bol.DirArqRemessa + QLatin1Char('/') + bol.NomeArqRemessa;
                           // The trunk is made of the prefix, the current date as eight digits,
                           // the beneficiary code filled to ten positions (1234 becomes
                           // 0000001234) and the layout suffix. It ends in a dot, and
                           // ProximoNomeLivre completes it, so that several files of the same day
                           // can have different names.
                           const QString tronco =
                               QStringLiteral("VAN_AMZ") +
                               bol.Agora().date().toString(QStringLiteral("yyyyMMdd")) +
                               PadEsquerda(b.Cedente().CodigoCedente, 10, QLatin1Char('0')) +
                               (bol.LayoutRemessa == c240 ? QStringLiteral("_CNAB240REM")
                                                          : QStringLiteral("_CNAB400REM")) +
                               QLatin1Char('.');
                           return ProximoNomeLivre(bol.DirArqRemessa, tronco, 3, QString());
                       },
                   .LerRetorno400 =
                       [](TZEDiBancoClass& b, const QStringList& linhas) {
                           // Both forms are built on the first return read and kept, since the
                           // pointer passed on must refer to an object that lives through the
                           // reading.
                           static const Retorno400 curto = retorno400Amazonia(false),
                                                   longo = retorno400Amazonia(true);
                           // The form is chosen before the header is read, so it depends on the
                           // agreement already set on the beneficiary and not on the one in the
                           // file. Up to six characters, including an empty agreement, selects the
                           // short form; seven or more selects the long one.
                           b.LerRetorno400Padrao(linhas,
                                                 b.Cedente().Convenio.trimmed().size() < 7 ? &curto : &longo);
                       }}};
    return d;
}
