/*
 * Describes bank 756 to the engine: nosso número and its digit, barcode free field, remittance and
 * return layouts, and code tables. TZEDiBancoSicoob gathers it all in one constant description
 * that points to the functions and tables above it. When a remittance is written, a preparing
 * function first stores computed values in the context, and the field layouts then read them by
 * name. When a return is read, the header is checked against the beneficiary or copied into it,
 * and the fields of the lines fill the title. The layout version on the bank object steers the
 * nosso número throughout.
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
#include <algorithm>

// Bank 756, Sicoob: the nosso número's digit weighs branch, beneficiary code and number with
// 3, 1, 9, 7 from the left; three layout versions (81, 810 with the digit already in the number,
// -81 with six digits weighed). CNAB 400 with one detail per title, CNAB 240 with P, Q, R and S,
// returns with segments T, U and W.
namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;

// A layout version of 810 takes the digit as part of the stored number; -81 weighs six digits.
constexpr int kVersaoComDigito = 810;
// A mark for this code's own branches and not a version to write: the CNAB 240 file header puts 81
// for it, as it does for 810.
constexpr int kVersaoSeisDigitos = -81;

// Trims the number and drops its leading zeros but keeps the last character, so "00120" gives
// "120", "000" gives "0" and an empty text stays empty.
QString semZerosSicoob(const QString& nosso)
{
    const QString n = nosso.trimmed();
    qsizetype zeros = 0;
    while (n.size() - zeros > 1 && n.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return zeros == 0 ? n : n.mid(zeros);
}

// The width goes by the wallet: 1 to 5 have seven digits, or eight under version 810, where the
// digit is part of the number; 9 has nine; others, and a wallet that is not a number, have seven.
// The last two parameters take no part in it.
int tamanhoNossoNumeroSicoob(TZEDiBancoClass& b, const QString& carteira, const QString&, const QString&)
{
    const int n = int(LerInteiro(carteira).value_or(0));
    const int tamanho = n >= 1 && n <= 5 ? (b.LayoutVersaoArquivo == kVersaoComDigito ? 8 : 7)
                        : n == 9         ? 9
                                         : 7;
    // The result is also stored on the bank object, so this function leaves there the width of the
    // wallet it was last asked about.
    b.TamanhoMaximoNossoNum = tamanho;
    return tamanho;
}

// One weight for each of the 21 places: four of the branch, ten of the code and seven of the
// number. The pattern runs on across the borders of the fields, so the number's first place weighs
// 9 and not 3.
constexpr char PesosSicoob[] = "319731973197319731973";

// The digit's weighted sum of the branch in four digits, the code in ten and the number in seven,
// each weighed where it stands, without joining them: the zeros they are padded with weigh nothing.
int somaPesadaSicoob(QStringView agencia, QStringView codigo, QStringView nosso)
{
    // Worked through for branch 1234, code 56 and number 789, with places counted from 0: the
    // branch gives 3 + 2 + 27 + 28 = 60; the code stands in places 12 and 13 and gives 15 + 6 =
    // 21; the number stands in places 18 to 20 and gives 63 + 56 + 27 = 146. The sum is 227.
    int soma = 0;
    int posicao = 0;
    const auto pesar = [&soma, &posicao](QStringView digitos, int largura) {
        // A text longer than its field is weighed up to the field's width, which keeps posicao
        // inside the 21 weights.
        const qsizetype usados = std::min<qsizetype>(digitos.size(), largura);
        // Skipping the missing places aligns the digits to the right. An empty text still moves
        // posicao over its whole field, so the next field begins where it should.
        posicao += int(largura - usados);
        // The characters must be 0 to 9 by now: the subtraction does not check them, and the
        // callers do so beforehand.
        for (qsizetype i = 0; i < usados; ++i, ++posicao)
            soma += (digitos[i].unicode() - '0') * (PesosSicoob[posicao] - '0');
    };
    // The calls have to follow the order of the fields, since posicao is carried from one to the
    // next.
    pesar(agencia, 4);
    pesar(codigo, 10);
    pesar(nosso, 7);
    return soma;
}

// The digit through the trimmed and checked texts of branch, code and number: the way of the
// six-digit version, of a number longer than seven, and of every refusal.
QString digitoSicoobPorTextos(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const TZEDiCedente& c = b.Cedente();
    // Version -81 takes the first six characters as stored, leading zeros included, while the
    // other versions drop the zeros first: 0012345 is weighed as 001234 under -81 and as 12345
    // otherwise. Both are then filled to seven places.
    const QString numero = b.LayoutVersaoArquivo == kVersaoSeisDigitos
                               ? PadEsquerda(t.NossoNumero().left(6), 7)
                               : PadEsquerda(semZerosSicoob(t.NossoNumero()), 7);
    // A letter in the branch or the code would be weighed as a made-up digit: it is refused.
    const QString agencia = coop::ExigirDigitos(b, t, c.Agencia(), QStringLiteral("Agência"), true);
    const QString codigo =
        coop::ExigirDigitos(b, t, c.CodigoCedente, QStringLiteral("Código do cedente"), true);
    // The number is checked after the branch and the code, so when several values are bad the
    // branch is reported first.
    const QString nosso = coop::ExigirDigitos(b, t, numero, QStringLiteral("Nosso número"));
    int soma = 0;
    // Seven places are what somaPesadaSicoob expects of the number. Another length is weighed from
    // one joined text of which the first 21 characters count, one for each weight.
    if (nosso.size() == 7) {
        soma = somaPesadaSicoob(agencia, codigo, nosso);
    } else {
        const QString texto = PadEsquerda(agencia, 4) + PadEsquerda(codigo, 10) + nosso;
        for (int i = 0; i < 21; ++i)
            soma += (texto.at(i).unicode() - '0') * (PesosSicoob[i] - '0');
    }
    // Remainders 0 and 1 would give 11 and 10, which are no single digit, so both become 0. With
    // the sum 227 the remainder is 7 and the digit 4.
    const int r = soma % 11;
    return QString(QChar(char16_t(u'0' + (r <= 1 ? 0 : 11 - r))));
}

// A text without the blanks at its ends, as a view: the text itself when neither end is one.
QStringView aparadoSicoob(const QString& texto)
{
    // The result points into texto, which must outlive it. The empty text is dealt with first
    // because front and back need at least one character.
    if (texto.isEmpty() || (!texto.front().isSpace() && !texto.back().isSpace()))
        return texto;
    return QStringView(texto).trimmed();
}

// The number without the blanks at its ends and its leading zeros (one zero stays of a number of
// zeros), as a view into it.
QStringView semZerosAparadoSicoob(const QString& numero)
{
    // The same rule as semZerosSicoob without a copy. The two must stay in step, since the usual
    // digit is weighed through this one while the printed number and the free field go through the
    // other.
    const QStringView nosso = aparadoSicoob(numero);
    qsizetype zeros = 0;
    while (nosso.size() - zeros > 1 && nosso[zeros] == QLatin1Char('0'))
        ++zeros;
    return nosso.sliced(zeros);
}

// Gives the digit as a text of one character, or an empty one under version 810, so callers can
// append the result in either case. What does not qualify for the quick way goes on to
// digitoSicoobPorTextos, which weighs it or refuses it.
QString digitoSicoob(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    if (b.LayoutVersaoArquivo == kVersaoComDigito)
        return {};
    // The usual case weighed in place, with no trimmed copies: the ordinary version, a branch and a
    // code of digits (or none) and a number of up to seven digits once its leading zeros are
    // skipped (the zeros it is padded with weigh nothing).
    if (b.LayoutVersaoArquivo != kVersaoSeisDigitos) {
        const TZEDiCedente& c = b.Cedente();
        const QStringView agencia = aparadoSicoob(c.Agencia());
        const QStringView codigo = aparadoSicoob(c.CodigoCedente);
        // The number is kept in a variable because nosso is a view into it and needs it alive
        // until the digit is worked out.
        const QString numero = t.NossoNumero();
        const QStringView nosso = semZerosAparadoSicoob(numero);
        // The length is tested after the zeros are skipped: 0000000789 has ten characters but
        // passes as 789. The tests for digits protect the unchecked subtraction in
        // somaPesadaSicoob.
        if (nosso.size() <= 7 && ApenasDigitos(agencia) && ApenasDigitos(codigo) && ApenasDigitos(nosso)) {
            // The same remainder rule as in digitoSicoobPorTextos; a change to one needs the
            // other, or the digit would depend on the way taken.
            const int r = somaPesadaSicoob(agencia, codigo, nosso) % 11;
            return ZerosEsquerda(r <= 1 ? 0 : 11 - r, 1);
        }
    }
    return digitoSicoobPorTextos(b, t);
}

// The printed form is number, dash and digit: 789 with digit 4 in wallet 1 gives "0000789-4".
// Under version 810 the stored number is returned with nothing added, since its digit is in it.
QString nossoNumeroImpressoSicoob(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    if (b.LayoutVersaoArquivo == kVersaoComDigito)
        return t.NossoNumero();
    // The width is asked for this title's wallet, because the one left on the bank object may come
    // from another title.
    const int tamanho = b.CalcularTamMaximoNossoNumero(t.Carteira());
    return PadEsquerda(semZerosSicoob(t.NossoNumero()), tamanho) + QLatin1Char('-') + digitoSicoob(b, t);
}

// nossoNumeroImpressoSicoob's text without its dashes, written into one string: the number
// without its leading zeros filled on the left to the wallet's width (or cut to it), then the digit.
QString nossoNumeroSemTracoSicoob(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    if (b.LayoutVersaoArquivo == kVersaoComDigito)
        return t.NossoNumero().remove(QLatin1Char('-'));
    const int tamanho = b.CalcularTamMaximoNossoNumero(t.Carteira());
    const QString numero = t.NossoNumero();
    const QStringView nosso = semZerosAparadoSicoob(numero);
    QString r;
    // Room for the number, its digit and one spare character; max keeps a negative width out of
    // the sum.
    r.reserve(std::max(tamanho, 0) + 2);
    for (qsizetype i = nosso.size(); i < tamanho; ++i)
        r += QLatin1Char('0');
    // With fewer characters than the width the loop above has put zeros in front, and with more
    // just the first tamanho are taken: 789 becomes 0000789 at width 7.
    r += nosso.left(tamanho);
    r += digitoSicoob(b, t);
    if (r.contains(QLatin1Char('-')))
        r.remove(QLatin1Char('-'));
    return r;
}

// The 25 positions for wallets 1 and 3: one for the wallet, four for the branch, two for the
// modality, seven for the code, eight for the number with its digit and three for the instalment.
// An instalment below 1 is written as 1.
constexpr LinhaLayout kCampoLivreSicoobCarteira13[] = {
    {1, 1, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {2, 5, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {6, 7, N, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade.trimmed(); }},
    {8, 14, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente.trimmed(); }},
    {15, 22, N, "Nosso número", [](const Contexto& c) { return c.valor(QStringLiteral("nnd")).left(8); }},
    {23, 25, N, "Parcela",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, std::max(c.t().Parcela(), 1)); }}};

// Wallet 9 shares the 25 positions out differently: the code and the number take nine each, the
// modality goes last and there is no instalment. In both layouts the positions have to cover 1 to
// 25 without a gap.
constexpr LinhaLayout kCampoLivreSicoobCarteira9[] = {
    {1, 1, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {2, 5, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {6, 14, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente.trimmed(); }},
    {15, 23, N, "Nosso número", [](const Contexto& c) { return c.valor(QStringLiteral("nnd")).left(9); }},
    {24, 25, N, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade.trimmed(); }}};

// Accepts just the exact texts 1, 3 and 9 as wallet, so "01" is refused too. It then joins number
// and digit and writes them through the layout that belongs to the wallet.
QString campoLivreSicoob(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const QString carteira = t.Carteira();
    if (carteira != QLatin1String("1") && carteira != QLatin1String("3") && carteira != QLatin1String("9"))
        throw BoletoError(QStringLiteral("Carteira Inválida.\r\nUtilize \"1\" ou \"3\" ou \"9\"."));
    // The zeros go before the digit is joined, so that the cut to eight or nine characters in the
    // layouts counts from the first significant digit: 789 and 4 give "7894".
    const QString nnd = semZerosSicoob(t.NossoNumero()) + digitoSicoob(b, t);
    // Static, so each layout is put together once and serves all titles; what differs from title
    // to title comes from ctx.
    static const LayoutRegistro carteira13{
        .nome = QStringLiteral("Campo livre"), .tamanho = 25, .campos = Campos(kCampoLivreSicoobCarteira13)};
    static const LayoutRegistro carteira9{
        .nome = QStringLiteral("Campo livre"), .tamanho = 25, .campos = Campos(kCampoLivreSicoobCarteira9)};
    auto ctx = b.Contexto(&t);
    // The name must be the one the two layouts ask for, and the value has to be in place before
    // EscreverRegistro runs their functions.
    ctx.valores[QStringLiteral("nnd")] = nnd;
    return EscreverRegistro(carteira == QLatin1String("9") ? carteira9 : carteira13, ctx);
}

// ---- CNAB 400 -----------------------------------------------------------------------------

// The kind's code, compared as two characters of the trimmed kind; a kind not listed stays as given.
QString especie400Sicoob(const QString& especie)
{
    // The two arrays go by the same index, and the loop's bound is their length, so a new kind
    // needs its pair, its code and a higher bound. ND is the fifth pair and gives "11", the fifth
    // code.
    static constexpr char16_t especies[][2] = {{u'D', u'M'}, {u'N', u'P'}, {u'N', u'S'},
                                               {u'C', u'S'}, {u'N', u'D'}, {u'D', u'S'}};
    static const QString codigos[] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                      QStringLiteral("04"), QStringLiteral("11"), QStringLiteral("12")};
    const QStringView v = aparadoSicoob(especie);
    if (v.size() == 2)
        for (int i = 0; i < 6; ++i)
            if (v[0] == especies[i][0] && v[1] == especies[i][1])
                return codigos[i];
    // The kind comes back with any blanks it had. Capitals matter: "dm" is not found and is
    // returned as it is.
    return especie;
}

// The last eight digits of the beneficiary's account added in place: the digits before them are
// skipped, not copied out first.
void contaAcrescidaSicoob(const Contexto& c, QString& saida)
{
    const QString& conta = c.cedente.Conta();
    // For "1234567-890" there are ten digits, so the second loop passes two of them and stops at
    // "34567-890", from which 34567890 is added.
    qsizetype digitos = 0;
    for (const QChar ch : conta)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            ++digitos;
    qsizetype inicio = 0;
    // The loop ends within the text, because it stops while eight digits are still ahead. With
    // eight digits or fewer it does not run and the digits of the whole account are added.
    for (; digitos > 8; ++inicio)
        if (conta[inicio] >= QLatin1Char('0') && conta[inicio] <= QLatin1Char('9'))
            --digitos;
    AcrescentarSomenteDigitos(saida, QStringView(conta).sliced(inicio));
}

// The 400 positions of a title's record, each entry with first position, last position, kind of
// field, name and source. A source is a fixed text, a function that returns the value or one that
// adds it straight to the line. Neighbouring entries have to meet without gap or overlap, which is
// why the unused stretches are listed as zeros or blanks.
constexpr LinhaLayout kRemessa400SicoobDetalhe[] = {
            {1, 1, N, "Código do registro", "1"},
            {2, 3, N, "Tipo de inscrição do cedente",
             [](const Contexto& c) { return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"); }},
            {4, 17, Ar, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
            {18, 21, N, "Agência", fonte::AgenciaCedenteAcrescida},
            {22, 22, N, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
            {23, 30, N, "Conta", contaAcrescidaSicoob},
            {31, 31, Ar, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
            LinhaLayout::Zeros(32, 37),
            {38, 62, A, "Seu número",
             [](const Contexto& c, QString& saida) { AcrescentarTexto(saida, QStringView(c.t().SeuNumero).trimmed()); }},
            {63, 74, N, "Nosso número",
             [](const Contexto& c, QString& saida) {
                 // Number and digit go one after the other into a single field of twelve
                 // positions. The digit was stored beforehand by prepararTitulo in
                 // remessa400Sicoob and is empty under version 810.
                 AcrescentarTexto(saida, c.t().NossoNumero());
                 AcrescentarTexto(saida, c.valor(QStringLiteral("digito")));
             }},
            {75, 76, N, "Parcela", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, std::max(c.t().Parcela(), 1)); }},
            {77, 78, N, "Grupo de valor", "00"},
            LinhaLayout::Brancos(79, 85),
            LinhaLayout::Zeros(86, 101),
            LinhaLayout::Brancos(102, 105),
            {106, 106, N, "Emissão",
             [](const Contexto& c) { return c.cedente.ResponEmissao == tbCliEmite ? QStringLiteral("2") : QStringLiteral("1"); }},
            {107, 108, N, "Modalidade",
             [](const Contexto& c, QString& saida) { AcrescentarTexto(saida, QStringView(c.cedente.Modalidade).trimmed()); }},
            {109, 110, N, "Comando",
             [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
            {111, 120, A, "Número do documento",
             [](const Contexto& c, QString& saida) { AcrescentarTexto(saida, QStringView(c.t().NumeroDocumento).trimmed()); }},
            {121, 126, N, "Vencimento", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
            {127, 139, N, "Valor do título", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
            {140, 142, N, "Número do banco", fonte::NumeroBancoAcrescido},
            {143, 146, N, "Agência cobradora", fonte::AgenciaCedenteAcrescida},
            {147, 147, Ar, "Dígito da agência cobradora", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
            {148, 149, A, "Espécie do título", [](const Contexto& c) { return especie400Sicoob(c.t().EspecieDoc); }},
            {150, 150, N, "Aceite", [](const Contexto& c) { return c.t().Aceite == atSim ? QStringLiteral("1") : QStringLiteral("0"); }},
            {151, 156, N, "Data de emissão", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
            {157, 158, N, "Instrução 1",
             [](const Contexto& c, QString& saida) { AcrescentarTexto(saida, QStringView(c.t().Instrucao1).trimmed()); }},
            {159, 160, N, "Instrução 2",
             [](const Contexto& c, QString& saida) { AcrescentarTexto(saida, QStringView(c.t().Instrucao2).trimmed()); }},
            {161, 166, N, "Taxa de juros", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(4)); }},
            {167, 172, N, "Taxa de multa", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(4)); }},
            {173, 173, N, "Distribuição",
             [](const Contexto& c) { return coop::BancoEmiteBoleto(c.t()) ? QStringLiteral("1") : QStringLiteral("2"); }},
            {174, 179, N, "Data do desconto", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto); }},
            {180, 192, N, "Valor do desconto", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
            {193, 193, N, "Moeda", "9"},
            LinhaLayout::Zeros(194, 218),
            {219, 220, N, "Tipo de inscrição do sacado", [](const Contexto& c) { return coop::TipoPessoa2(c.t().Sacado.Pessoa, "99"); }},
            {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
            {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {275, 311, A, "Endereço do sacado",
             [](const Contexto& c, QString& saida) {
                 // Street, one blank and house number share 37 positions. The blank is added even
                 // when the number is empty.
                 AcrescentarTexto(saida, c.t().Sacado.Logradouro);
                 *AbrirNoFim(saida, 1) = QLatin1Char(' ');
                 AcrescentarTexto(saida, c.t().Sacado.Numero);
             }},
            {312, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
            {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
            {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            {352, 391, A, "Mensagem",
             [](const Contexto& c) {
                 // Most titles carry no message: no text is joined for them.
                 if (c.t().Mensagem.isEmpty())
                     return QString();
                 // The lines are joined with nothing between them, each without its outer blanks:
                 // "Multa de 2%" and " apos 5 dias" give "Multa de 2%apos 5 dias".
                 QString m;
                 for (const QString& linha : c.t().Mensagem)
                     m += linha.trimmed();
                 // The field holds 40 characters. The second trim is needed because the cut can
                 // fall right after a blank inside the text.
                 return m.left(40).trimmed();
             }},
            {392, 393, N, "Dias para protesto", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().DiasDeProtesto); }},
            LinhaLayout::Brancos(394, 394),
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Fields of the record that opens the file, filled from the beneficiary, the current date and the
// remittance number. Its sequence is fixed at 000001 because it comes first; the details take
// theirs from fonte::SequenciaAcrescida.
constexpr LinhaLayout kRemessa400SicoobCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 19, A, "Literal serviço", "COBRANÇA"},
    LinhaLayout::Brancos(20, 26),
    {27, 30, Ar, "Agência", fonte::AgenciaCedenteAcrescida},
    {31, 31, Ar, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {32, 40, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente.trimmed(); }},
    LinhaLayout::Brancos(41, 46),
    {47, 76, Ar, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 94, A, "Banco", "756BANCOOBCED"},
    {95, 100, N, "Data do arquivo",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    {101, 107, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    LinhaLayout::Brancos(108, 394),
    {395, 400, N, "Sequencial", "000001"}};

// Puts together the CNAB 400 remittance: the bank's header and detail, the engine's standard
// trailer and two functions for each title. conferirTitulo refuses a title without a wallet.
// prepararTitulo computes the digit and keeps it under "digito", the name the nosso número field
// looks up, so the two spellings must stay equal.
Remessa400 remessa400Sicoob()
{
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessa400SicoobDetalhe)};
    return Remessa400{
        .cabecalho = {.nome = QStringLiteral("Header"),
                      .maiusculas = true,
                      .campos = Campos(kRemessa400SicoobCabecalho)},
        .detalhe = {detalhe},
        .trailer = padrao::Remessa400Base().trailer,
        .conferirTitulo =
            [](Contexto& c) {
                // A wallet that is not empty passes here; the rule of 1, 3 or 9 belongs to the
                // free field.
                if (c.t().Carteira().isEmpty())
                    throw BoletoError(QStringLiteral("Carteira Inválida.\r\n"));
            },
        .prepararTitulo =
            [](Contexto& c) { c.valores[QStringLiteral("digito")] = digitoSicoob(c.banco, c.t()); }};
}

// ---- CNAB 240 -----------------------------------------------------------------------------

QString tipoInscricaoSicoob(const Contexto& c)
{
    // One position in CNAB 240, where CNAB 400 writes "01" or "02". Whatever is not pFisica is
    // written as a company.
    return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
}

// Holds a check digit or code to one character and puts 0 for an empty one: "" gives "0" and "12"
// gives "1".
QString primeiroOuZero(const QString& v)
{
    return v.isEmpty() ? QStringLiteral("0") : v.left(1);
}

// Unlike in especie400Sicoob, the kind is looked up exactly as stored, blanks included, and one
// that is not listed, an empty one too, gives "99". The two layouts number the kinds differently:
// DM is 02 here and 01 in CNAB 400.
QString especie240Sicoob(const QString& especie)
{
    static const QHash<QString, QString> codigos = {
        {"CH", "01"},  {"DM", "02"}, {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
        {"DR", "06"},  {"LC", "07"}, {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
        {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
        {"NS", "16"},  {"RC", "17"}, {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
        {"ME", "21"},  {"PC", "22"}, {"NF", "23"},  {"DD", "24"},  {"BDP", "32"}};
    return codigos.value(especie, QStringLiteral("99"));
}

// Two kinds of issue share the code 3, so the file does not tell them apart. Kinds not named in
// the switch give 2.
QString emissorSicoob(TZEDiResponEmissao r)
{
    switch (r) {
    case tbBancoEmite:
        return QStringLiteral("1");
    case tbBancoReemite:
        return QStringLiteral("3");
    case tbBancoNaoReemite:
        return QStringLiteral("4");
    case tbBancoPreEmite:
        // The bank pre-issues and the beneficiary completes: the code next to the bank's own.
        return QStringLiteral("3");
    default:
        return QStringLiteral("2");
    }
}

// Line i of segment S (0 to 4): characters 40i to 40i+39 of the message's lines joined, without
// their carriage returns and line feeds, added in place from the lines themselves; a message with
// those characters is joined and cleaned first, as before.
template <int I> void acrescentarLinhaMensagemSicoob(const Contexto& c, QString& saida)
{
    const QStringList& linhas = c.t().Mensagem;
    // The piece's first character in the joined text: 0, 40, 80, 120 or 160. The number of the
    // piece is a template argument because the function receives just the context and the output.
    constexpr qsizetype de = 40 * I;
    // The lines are all searched before anything is added, so the five pieces of a message take
    // the same way and their limits agree.
    for (const QString& l : linhas) {
        if (l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\n'))) {
            QString mensagem = linhas.join(QString());
            mensagem.remove(QLatin1Char('\r'));
            mensagem.remove(QLatin1Char('\n'));
            // The start is held to the length of the text, so a piece past the end of a short
            // message adds nothing.
            saida += QStringView(mensagem).mid(std::min(de, mensagem.size()), 40);
            return;
        }
    }
    // inicio is where the current line begins in the joined text, and falta is how much of the
    // piece is still open. With lines of 30 and 50 characters, piece 0 takes the whole first line
    // and 10 characters of the second; piece 1 passes over the first line and takes characters 10
    // to 49 of the second.
    qsizetype inicio = 0;
    qsizetype falta = 40;
    for (const QString& l : linhas) {
        const qsizetype fim = inicio + l.size();
        if (fim > de) {
            // The place inside this line where the piece goes on. It can be above 0 just for the
            // line in which the piece starts; later lines are taken from their first character.
            const qsizetype a = std::max(de, inicio) - inicio;
            const qsizetype n = std::min(l.size() - a, falta);
            saida += QStringView(l).sliced(a, n);
            falta -= n;
            if (falta == 0)
                return;
        }
        inicio = fim;
    }
}

// The title's values of the segments; the payer's kind and the interest code are corrected on
// the title itself.
void prepararTitulo240Sicoob(Contexto& c)
{
    TZEDiTitulo& t = c.t();
    TZEDiBancoClass& b = c.banco;
    // A number of zeros gets no digit: 0000000 goes out as it is. An empty text counts as zeros
    // too, because all_of holds for it. For other numbers the digit is joined, and in wallet 9 the
    // nine digits and the digit fill the ten positions of segment P exactly.
    const QString numero = t.NossoNumero();
    // Only zeros (or nothing): the number as it is; the zeros are looked for in place, not removed
    // from a copy.
    c.valores[QStringLiteral("nn")] =
        std::all_of(numero.begin(), numero.end(), [](QChar d) { return d == QLatin1Char('0'); })
            ? t.NossoNumero()
            : nossoNumeroSemTracoSicoob(b, t);
    // One value for the four segments: P, Q, R and S are all built to read "comando", so the
    // records of a title carry the same command.
    c.valores[QStringLiteral("comando")] = b.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // Up to eleven digits count as a person and more as a company, so an empty document gives a
    // person. It replaces what the caller had set, and has to be done before segment Q is written,
    // which takes its code from here.
    t.Sacado.Pessoa = SomenteDigitos(t.Sacado.CNPJCPF).size() <= 11 ? pFisica : pJuridica;
    QString codigo, dias = QStringLiteral("0");
    // The default covers titles without one of the three kinds: their code follows
    // TipoDiasProtesto, 1 for running days and 2 otherwise.
    switch (t.CodigoNegativacao) {
    case cnProtestarCorrido:
        codigo = QStringLiteral("1");
        break;
    case cnProtestarUteis:
        codigo = QStringLiteral("2");
        break;
    case cnNegativar:
        codigo = QStringLiteral("8");
        break;
    default:
        codigo = t.TipoDiasProtesto == diCorridos ? QStringLiteral("1") : QStringLiteral("2");
    }
    // The code decides which count of days applies: 8 takes the days of negativação, the others
    // the days of protest. When that count is 0 or less the code becomes 3 and the days 00, even
    // if the other count has a value.
    const int n = codigo == QLatin1String("8") ? t.DiasDeNegativacao : t.DiasDeProtesto;
    c.valores[QStringLiteral("protestoCodigo")] = n > 0 ? codigo : QStringLiteral("3");
    c.valores[QStringLiteral("protestoDias")] = n > 0 ? QString::number(n) : QStringLiteral("00");
    // A code the caller gave is kept here. An empty one is worked out from the kind of interest: 1
    // for a daily amount, 2 for a monthly rate, 0 for another kind or for no interest.
    if (t.CodigoMora().isEmpty()) {
        const bool juros = t.ValorMoraJuros.positivo();
        t.SetCodigoMora(juros && t.CodigoMoraJuros == cjValorDia     ? QStringLiteral("1")
                        : juros && t.CodigoMoraJuros == cjTaxaMensal ? QStringLiteral("2")
                                                                     : QStringLiteral("0"));
    }
    // This stands outside the derivation because it also overrules a code the caller gave: without
    // interest the code is 0, and the interest field of segment P relies on that to write 0.
    if (!t.ValorMoraJuros.positivo())
        t.SetCodigoMora(QStringLiteral("0"));
}

// An amount as cents, or "0" when there is none.
QString zeradoSicoob(const Decimal& v)
{
    // A negative amount counts as none, so no sign from it can reach a numeric field.
    return v.positivo() ? fonte::Centavos(v) : QStringLiteral("0");
}

// Laid over the standard file header in remessa240Sicoob, so the list has just the positions this
// bank sets itself. The check digits go through primeiroOuZero, which puts a 0 for a missing one.
constexpr LinhaLayout kRemessa240SicoobArquivo[] = {
    {18, 18, N, "Tipo de inscrição", tipoInscricaoSicoob},
    {33, 52, A, "Convênio", [](const Contexto& c) { return c.cedente.Convenio; }},
    {53, 53, N, "Zero", "0"},
    {54, 57, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {58, 58, A, "Dígito da agência",
     [](const Contexto& c) { return primeiroOuZero(c.cedente.AgenciaDigito); }},
    {59, 70, N, "Conta", fonte::ContaCedenteAcrescida},
    {71, 71, A, "Dígito da conta", [](const Contexto& c) { return primeiroOuZero(c.cedente.ContaDigito); }},
    {72, 72, A, "Dígito agência/conta",
     [](const Contexto& c) { return primeiroOuZero(c.cedente.DigitoVerificadorAgenciaConta); }},
    {103, 132, A, "Nome do banco", "SICOOB"},
    {164, 166, N, "Versão do layout do arquivo",
     [](const Contexto& c) {
         const int v = c.banco.LayoutVersaoArquivo;
         // 810 and -81 are marks for how the nosso número is treated, so both go out as layout 81;
         // another version is written as it stands.
         return QString::number(v == kVersaoComDigito || v == kVersaoSeisDigitos ? 81 : v);
     }},
    {167, 171, N, "Densidade de gravação", "00000"},
    LinhaLayout::Brancos(172, 240)};

// Branch and account stand one position further right than in the file header, 55 to 58 against 54
// to 57 for the branch, because the single zero is at 54 here. The check digits are given as
// stored, without primeiroOuZero.
constexpr LinhaLayout kRemessa240SicoobLote[] = {
    {18, 18, N, "Tipo de inscrição", tipoInscricaoSicoob},
    LinhaLayout::Brancos(34, 53),
    {54, 54, N, "Zero", "0"},
    {55, 58, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {59, 59, N, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {60, 71, N, "Conta", fonte::ContaCedenteAcrescida},
    {72, 72, N, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(73, 73)};

// Account, nosso número, dates, amounts and protest of a title. "nn", "protestoCodigo" and
// "protestoDias" are values stored by prepararTitulo240Sicoob, and the interest code is the one it
// corrected on the title, so that function has to run before this segment is written.
constexpr LinhaLayout kRemessa240SicoobSegmentoP[] = {
    {18, 18, N, "Zero", "0"},
    {19, 22, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {23, 23, N, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {24, 35, N, "Conta", fonte::ContaCedenteAcrescida},
    {36, 36, N, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(37, 37),
    {38, 47, N, "Nosso número", ValorPreparado{"nn"}},
    {48, 49, N, "Parcela",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, std::max(c.t().Parcela(), 1)); }},
    {50, 51, N, "Modalidade",
     [](const Contexto& c) {
         // A missing modality is written as 02 here, while the free field and the CNAB 400 detail
         // give the stored one without a default.
         const QString m = c.cedente.Modalidade.trimmed();
         return m.isEmpty() ? QStringLiteral("02") : m;
     }},
    {52, 52, N, "Tipo de formulário", "4"},
    LinhaLayout::Brancos(53, 57),
    {58, 58, A, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {59, 59, N, "Forma de cadastramento", "0"},
    LinhaLayout::Brancos(60, 60),
    {61, 61, N, "Emissão do boleto",
     [](const Contexto& c) { return emissorSicoob(c.cedente.ResponEmissao); }},
    {62, 62, N, "Distribuição do boleto",
     [](const Contexto& c) {
         // Goes by the title, through the same test as in CNAB 400, whereas the issue field before
         // it goes by the beneficiary's ResponEmissao; the two are decided separately.
         return coop::BancoEmiteBoleto(c.t()) ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {63, 77, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {78, 85, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
    {86, 100, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {101, 105, N, "Agência cobradora", "00000"},
    LinhaLayout::Brancos(106, 106),
    {107, 108, A, "Espécie do título", [](const Contexto& c) { return especie240Sicoob(c.t().EspecieDoc); }},
    {109, 109, A, "Aceite",
     [](const Contexto& c) { return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"); }},
    {110, 117, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
    {118, 118, A, "Código de juros", [](const Contexto& c) { return primeiroOuZero(c.t().CodigoMora()); }},
    {119, 126, N, "Data de juros",
     [](const Contexto& c) {
         // The date is tied to the amount and not to the code: when no interest is due, a date
         // left on the title is not written.
         return c.t().ValorMoraJuros.positivo() ? DataTexto(c.t().DataMoraJuros, QStringLiteral("ddMMyyyy"))
                                                : QStringLiteral("0");
     }},
    {127, 141, N, "Juros",
     [](const Contexto& c) {
         // prepararTitulo240Sicoob has already forced the code to 0 for titles without interest,
         // so testing the code is enough. Otherwise the value is taken with two decimal places,
         // for a daily amount and a monthly rate alike.
         return c.t().CodigoMora() == QLatin1String("0") ? QStringLiteral("0")
                                                         : QString::number(c.t().ValorMoraJuros.emCasas(2));
     }},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto); }},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) {
         return c.t().ValorDesconto.positivo() ? DataTexto(c.t().DataDesconto, QStringLiteral("ddMMyyyy"))
                                               : QStringLiteral("0");
     }},
    {151, 165, N, "Valor do desconto", [](const Contexto& c) { return zeradoSicoob(c.t().ValorDesconto); }},
    {166, 180, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {181, 195, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {221, 221, N, "Código de protesto", ValorPreparado{"protestoCodigo"}},
    {222, 223, N, "Dias para protesto", ValorPreparado{"protestoDias"}},
    {224, 224, N, "Código de baixa", "0"},
    LinhaLayout::Brancos(225, 227),
    {228, 229, N, "Moeda", "09"},
    {230, 239, N, "Contrato",
     [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.Operacao); }},
    LinhaLayout::Brancos(240, 240)};

// The payer and the guarantor. The payer's kind is the one prepararTitulo240Sicoob worked out from
// the document, not the one the caller had stored.
constexpr LinhaLayout kRemessa240SicoobSegmentoQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         return c.t().Sacado.Pessoa == pFisica ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {74, 113, A, "Endereço do sacado", coop::EnderecoCompletoAcrescido},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    // The CEP's digits: a dash typed in it would move the rest of the record.
    {129, 136, N, "CEP do sacado", fonte::CepSacadoAcrescido},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {154, 154, A, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
         // The document is tested before the kind, because the kind has some value even when there
         // is no guarantor.
         if (a.CNPJCPF.isEmpty())
             return QStringLiteral("0");
         switch (a.Pessoa) {
         case pFisica:
             return QStringLiteral("1");
         case pJuridica:
             return QStringLiteral("2");
         case pOutras:
             return QStringLiteral("9");
         default:
             return QStringLiteral(" ");
         }
     }},
    {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {170, 199, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(200, 209),
    {210, 212, N, "Banco correspondente", "000"},
    LinhaLayout::Brancos(213, 240)};

// The second discount and the fine each rule their own date: where the value is not positive, the
// date goes out as 0 whatever the title holds.
constexpr LinhaLayout kRemessa240SicoobSegmentoR[] = {
    {18, 18, N, "Código do desconto 2",
     [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto2); }},
    {19, 26, N, "Data do desconto 2",
     [](const Contexto& c) {
         return c.t().ValorDesconto2.positivo() ? DataTexto(c.t().DataDesconto2, QStringLiteral("ddMMyyyy"))
                                                : QStringLiteral("0");
     }},
    {27, 41, N, "Valor do desconto 2", [](const Contexto& c) { return zeradoSicoob(c.t().ValorDesconto2); }},
    LinhaLayout::Zeros(42, 65),
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // PercentualMulta holds the fine in both cases: with MultaValorFixo it is an amount and
         // the code is 1, without it a percentage and the code is 2. The absence of a fine is
         // tested first, so the flag has no effect without a value.
         return !t.PercentualMulta.positivo() ? QStringLiteral("0")
                : t.MultaValorFixo            ? QStringLiteral("1")
                                              : QStringLiteral("2");
     }},
    {67, 74, N, "Data da multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? DataTexto(c.t().DataMulta, QStringLiteral("ddMMyyyy"))
                                                 : QStringLiteral("0");
     }},
    {75, 89, N, "Multa", [](const Contexto& c) { return zeradoSicoob(c.t().PercentualMulta); }},
    LinhaLayout::Brancos(90, 199),
    {200, 207, N, "Data da baixa",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataBaixa); }},
    LinhaLayout::Zeros(208, 215),
    LinhaLayout::Brancos(216, 216),
    LinhaLayout::Zeros(217, 228),
    LinhaLayout::Brancos(229, 230),
    {231, 231, N, "Aviso para débito", "0"},
    LinhaLayout::Brancos(232, 240)};

// Lays the bank's own fields over the standard headers, builds the segments P, Q, R and S in that
// order and takes both trailers as they are. prepararTitulo240Sicoob goes along as the function
// that stores the values these segments read.
Remessa240 remessa240Sicoob()
{
    const Remessa240& base = padrao::Remessa240Base();
    const auto comando = Preparado("comando");
    LayoutRegistro arquivo = base.headerArquivo.com(Campos(kRemessa240SicoobArquivo));
    LayoutRegistro lote = base.headerLote.com(Campos(kRemessa240SicoobLote));
    LayoutRegistro p = coop::Segmento240("P", comando, Campos(kRemessa240SicoobSegmentoP));
    LayoutRegistro q = coop::Segmento240("Q", comando, Campos(kRemessa240SicoobSegmentoQ));
    LayoutRegistro r = coop::Segmento240("R", comando, Campos(kRemessa240SicoobSegmentoR));
    // Segment S is put together at run time, because its five message fields differ just in
    // number, position and function.
    std::vector<Campo> mensagens = {{18, 18, N, "Tipo de impressão", "3"}};
    // A template argument has to be a constant, so the loop cannot name the functions itself:
    // entry i of this array must be the instance for piece i.
    constexpr Campo::Acrescimo linhas[] = {
        acrescentarLinhaMensagemSicoob<0>, acrescentarLinhaMensagemSicoob<1>,
        acrescentarLinhaMensagemSicoob<2>, acrescentarLinhaMensagemSicoob<3>,
        acrescentarLinhaMensagemSicoob<4>};
    // Each field takes 40 positions: i = 0 gives 19 to 58 and i = 4 gives 179 to 218, after which
    // the blanks from 219 complete the record.
    for (int i = 0; i < 5; ++i)
        mensagens.push_back(
            {19 + 40 * i, 58 + 40 * i, A, QStringLiteral("Mensagem %1").arg(i + 1), linhas[i]});
    mensagens.push_back(Campo::Brancos(219, 240));
    return Remessa240{.headerArquivo = arquivo,
                      .headerLote = lote,
                      .segmentos = {p, q, r, coop::Segmento240("S", comando, std::move(mensagens))},
                      .trailerLote = base.trailerLote,
                      .trailerArquivo = base.trailerArquivo,
                      .prepararTitulo = prepararTitulo240Sicoob};
}

// ---- returns ------------------------------------------------------------------------------

// The nosso número of a return line: eight positions under version 810 or when the whole number
// is asked for, seven otherwise; the version serves the one assignment and comes back after.
void nossoNumeroRetornoSicoob(Contexto& c, TZEDiTitulo& t, const QString& linha, int inicio)
{
    TZEDiBancoClass& b = c.banco;
    const int versao = b.LayoutVersaoArquivo;
    // Eight positions or seven are read according to this flag: with a start at 67, that is 67 to
    // 74 or 67 to 73.
    const bool completo = c.boleto.LerNossoNumeroCompleto || versao == kVersaoComDigito;
    // SetNossoNumero is called under the version that fits the width just chosen. A bank set to
    // -81 is also switched to 81 for this one call.
    b.LayoutVersaoArquivo = completo ? kVersaoComDigito : 81;
    try {
        t.SetNossoNumero(Trecho(linha, inicio, inicio + (completo ? 7 : 6)));
    } catch (...) {
        // The version is put back when the number is refused as well: one left at 810 would make
        // digitoSicoob return no digit from then on.
        b.LayoutVersaoArquivo = versao;
        throw;
    }
    b.LayoutVersaoArquivo = versao;
}

// The CNAB 400 return: a header reader that gets the lines of the file, then the fields of a
// title. Positions count from 1 and include both ends. The nosso número is given the whole line,
// because the number of positions it takes depends on the version. The wallet is listed before it,
// and this bank's width of the number goes by the wallet.
Retorno400 retorno400Sicoob()
{
    const auto data = [](QDate TZEDiTitulo::*campo) { return ler::Data(campo, QStringLiteral("ddMMyy")); };
    return Retorno400{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                // The file must have a first line, since at requires a valid index. The second,
                // the first title, may be missing: value then gives an empty text.
                const QString& h = linhas.at(0);
                const QString l2 = linhas.value(1);
                TZEDiBoleto& b = c.boleto;
                const int ano = c.agora.date().year();
                b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ano);
                // A number that cannot be read becomes 0 instead of stopping the file.
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 101, 107)).value_or(0));
                // The date for the whole file comes from its first detail, from the same positions
                // that the field list reads as that title's occurrence date.
                b.DataCreditoLanc = LerData(Trecho(l2, 111, 116), QStringLiteral("ddMMyy"), ano);
                // Another beneficiary's file would settle titles of this one that share its numbers:
                // the branch and account of its first detail must be the beneficiary's.
                c.banco.ValidarDadosRetorno(Trecho(l2, 18, 21).trimmed(), Trecho(l2, 23, 30).trimmed(), false,
                                            QString());
                // The check above has to stay ahead of the assignments below: once branch and
                // account are copied from the file, it would compare the file with itself. Without
                // LeCedenteRetorno the beneficiary's data stay as configured.
                if (!b.LeCedenteRetorno)
                    return;
                TZEDiCedente& ced = c.cedente;
                ced.CodigoCedente = Trecho(h, 32, 39).trimmed();
                ced.Nome = Trecho(h, 47, 76).trimmed();
                ced.SetCNPJCPFDoRetorno(Trecho(l2, 4, 17).trimmed());
                ced.SetAgencia(Trecho(l2, 18, 21).trimmed());
                ced.AgenciaDigito = Trecho(l2, 22, 22).trimmed();
                ced.SetConta(Trecho(l2, 23, 30).trimmed());
                ced.ContaDigito = Trecho(l2, 31, 31).trimmed();
                // "01" a CPF, "02" a CNPJ, as the remittance writes them; an "11" stays a CPF too.
                const auto tipo = LerInteiro(Trecho(l2, 2, 3)).value_or(0);
                // A type that cannot be read is 0 here and counts as a company.
                ced.SetTipoInscricao(tipo == 1 || tipo == 11 ? pFisica : pJuridica);
            },
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {111, 116, QStringLiteral("Data da ocorrência"), data(&TZEDiTitulo::DataOcorrencia)},
            {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {107, 108, QStringLiteral("Carteira"), ler::Carteira()},
            {1, 400, QStringLiteral("Nosso número"),
             [](Contexto& c, TZEDiTitulo& t, const QString& l) { nossoNumeroRetornoSicoob(c, t, l, 67); }},
            {182, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {176, 181, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}}};
}

// Reads the header of a CNAB 240 return from the file's first line and the batch header after it.
// The file's number and dates are taken in either case; LeCedenteRetorno then decides between
// checking the file against the beneficiary, with an error at the first difference, and copying
// the file's data into it.
void cabecalho240Sicoob(Contexto& c, const QStringList& linhas)
{
    const QString& h = linhas.at(0);
    const QString lote = linhas.value(1);
    TZEDiBoleto& b = c.boleto;
    TZEDiCedente& ced = c.cedente;
    const int ano = c.agora.date().year();
    // This must come before the document is read below, because the kind decides how many digits
    // are taken. When the beneficiary is not read from the file, its configured kind decides
    // instead.
    if (b.LeCedenteRetorno)
        ced.SetTipoInscricao(Trecho(lote, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
    const QString agencia = Trecho(h, 53, 57).trimmed();
    const QString conta = Trecho(h, 59, 70).trimmed();
    const QString digito = Trecho(h, 71, 71);
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), ano);
    // Day, month and the first two digits of the year are enough to tell a date from zeros or
    // blanks. Without one, DataCreditoLanc keeps the value it had.
    if (LerInteiro(Trecho(lote, 200, 205)).value_or(0) != 0)
        b.DataCreditoLanc = LerData(Trecho(lote, 200, 207), QStringLiteral("ddMMyyyy"), ano);
    // The document ends at position 33 in both cases. A CNPJ is the last 14 characters of 19 to
    // 33; a CPF is read from 23 to 33, eleven positions, which leaves out the zeros that fill the
    // field.
    const QString documento = ced.TipoInscricao() == pJuridica ? Ultimos(Trecho(lote, 19, 33).trimmed(), 14)
                                                               : Ultimos(Trecho(lote, 23, 33).trimmed(), 11);
    b.NomearBeneficiarioRetorno(agencia, conta + digito, false);
    if (!b.LeCedenteRetorno) {
        // When AvisarDocumentoInvalidoDoRetorno returns true the comparison is skipped; otherwise
        // the file's document must equal the digits of the beneficiary's.
        if (!AvisarDocumentoInvalidoDoRetorno(b, documento) && documento != SomenteDigitos(ced.CNPJCPF()))
            throw BoletoError(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        // The branch of the file and of the settings are compared as numbers; a branch that is not
        // one does not match.
        const auto agArquivo = LerInteiro(agencia), agCedente = LerInteiro(SomenteDigitos(ced.Agencia()));
        // An unreadable branch in the file is tested first because two empty optionals compare
        // equal: without that test it would match an unreadable one in the settings. As numbers,
        // 01234 and 1234 are the same branch.
        if (!agArquivo || agArquivo != agCedente)
            throw BoletoError(QStringLiteral("Agencia do arquivo %1 inválida, config %2")
                                  .arg(agencia, SomenteDigitos(ced.Agencia())));
        // Account and digit are compared joined and as text, unlike the branch, so zeros in front
        // count. Punctuation in the configured account is dropped first.
        if (conta + digito != SomenteDigitos(ced.Conta()) + ced.ContaDigito)
            throw BoletoError(QStringLiteral("Conta do arquivo %1 inválida, config %2")
                                  .arg(conta, SomenteDigitos(ced.Conta()) + ced.ContaDigito));
    } else {
        ced.Nome = Trecho(h, 73, 102).trimmed();
        ced.SetCNPJCPFDoRetorno(documento);
        ced.SetAgencia(agencia);
        ced.AgenciaDigito = QStringLiteral("0");
        ced.SetConta(conta);
        ced.ContaDigito = digito;
        // The beneficiary's code is made of account and digit as the file has them, so leading
        // zeros of the account stay in the code.
        ced.CodigoCedente = conta + digito;
    }
    // Done whether the beneficiary was read or checked: the account is set anew without its
    // leading zeros, so 000000012345 is handed over as 12345, and an account of zeros keeps one.
    QString semZeros = ced.Conta();
    while (semZeros.size() > 1 && semZeros.startsWith(QLatin1Char('0')))
        semZeros.remove(0, 1);
    ced.SetConta(semZeros);
}

// Adds a motive's code and its text together, so that the title's two lists can be read side by
// side by index. The code is kept as given while the text is looked up by number, and a code that
// is not a number is looked up as 0.
void motivo240Sicoob(Contexto& c, TZEDiTitulo& t, const QString& codigo, TZEDiTipoOcorrencia tipo)
{
    t.MotivoRejeicaoComando << codigo;
    t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
        tipo, int(LerInteiro(codigo).value_or(0)));
}

// The CNAB 240 return: segment T gives the title, its occurrence and its motives, U the amounts
// and dates, and W further motives. As in CNAB 400, the wallet is listed before the nosso número,
// which gets the whole line.
Retorno240 retorno240Sicoob()
{
    return Retorno240{
        .lerCabecalho = cabecalho240Sicoob,
        .segmentoT = {{106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero, true)},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {74, 81, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // The first two digits of the year are left out to fit the six-digit
                           // format: 25122024 becomes 251224.
                           t.SetVencimento(LerData(v.left(4) + v.mid(6, 2), QStringLiteral("ddMMyy"),
                                                   c.agora.date().year()));
                       }},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {1, 240, QStringLiteral("Nosso número"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                           nossoNumeroRetornoSicoob(c, t, l, 40);
                       }},
                      {1, 240, QStringLiteral("Liquidação"),
                       [](Contexto&, TZEDiTitulo& t, const QString& l) {
                           // The settlement code is taken for these three occurrences alone; for
                           // others the title keeps what it had. The same positions are read again
                           // as the first motive in aposSegmentoT.
                           if (QStringList{"06", "09", "17"}.contains(Trecho(l, 16, 17)))
                               t.CodigoLiquidacao = Trecho(l, 214, 215);
                       }},
                      {1, 240, QStringLiteral("Sacado"),
                       [](Contexto&, TZEDiTitulo& t, const QString& l) {
                           const QString tipo = Trecho(l, 133, 133);
                           t.Sacado.Pessoa = tipo == QLatin1String("1")   ? pFisica
                                             : tipo == QLatin1String("2") ? pJuridica
                                                                          : pOutras;
                           // A CPF takes the last eleven positions and a CNPJ the last fourteen,
                           // both ending at 148. For another kind the document is left as it was.
                           if (t.Sacado.Pessoa == pFisica)
                               t.Sacado.CNPJCPF = Trecho(l, 138, 148);
                           else if (t.Sacado.Pessoa == pJuridica)
                               t.Sacado.CNPJCPF = Trecho(l, 135, 148);
                           t.Sacado.NomeSacado = Trecho(l, 149, 188).trimmed();
                       }}},
        .aposSegmentoT =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // Five motives of two digits each, at 214, 216, 218, 220 and 222. Zeros and
                // unreadable pairs are passed over, and 3 is stored as "03". The text depends on
                // the title's occurrence, so the fields of segment T have to be read before this
                // runs.
                for (int p = 214; p <= 222; p += 2) {
                    const int m = int(LerInteiro(Trecho(l, p, p + 1)).value_or(0));
                    if (m != 0)
                        motivo240Sicoob(c, t, ZerosEsquerda(m, 2), t.OcorrenciaOriginal.Tipo);
                }
            },
        .segmentoU =
            {{138, 145, QStringLiteral("Data da ocorrência"),
              [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                  // Zeros or blanks leave DataOcorrencia alone, so a segment without the date does
                  // not wipe out a value set earlier.
                  if (LerInteiro(v.left(6)).value_or(0) != 0)
                      t.DataOcorrencia = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
              }},
             {146, 153, QStringLiteral("Data do crédito"),
              [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                  // The credit date has the same guard: while it is zeros in the file, DataCredito
                  // is not touched.
                  if (LerInteiro(v.left(6)).value_or(0) != 0)
                      t.DataCredito = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
              }},
             {78, 92, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
             {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {93, 107, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)}},
        .outroSegmento =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // Position 14 holds the segment's letter; of the segments that reach this
                // function, W alone is used.
                if (Trecho(l, 14, 14) != QLatin1String("W"))
                    return;
                // A motive left blank or unreadable costs its explanation, not the file.
                const QString motivo = Trecho(l, 29, 30);
                // The warning does not end the work: the motive is still stored as it was read,
                // and motivo240Sicoob looks up its text as motive 0.
                if (!LerInteiro(motivo))
                    AvisarLinhaDoRetorno(
                        c, QStringLiteral("o motivo \"%1\" do segmento W não é numérico").arg(motivo));
                // The occurrence is taken from the W line itself, positions 16 and 17, and not
                // from the title, so the text fits the line that brought the motive.
                motivo240Sicoob(c, t, motivo,
                                c.banco.CodOcorrenciaToTipo(int(LerInteiro(Trecho(l, 16, 17)).value_or(0))));
            }};
}

// ---- code tables --------------------------------------------------------------------------

TabelaOcorrencias ocorrenciasSicoob()
{
    // Codes read from a return, grouped by the type they give; 3 and 99 both read as a refused
    // entry. This direction is kept apart from codigosDosTipos below because the two differ: 20
    // reads as toRetornoRecebimentoInstrucaoSustarProtesto but is the code written for
    // toRetornoDebitoEmConta.
    const std::vector<std::pair<std::vector<int>, TZEDiTipoOcorrencia>> tipos = {
        {{2}, toRetornoRegistroConfirmado},
        {{3, 99}, toRetornoRegistroRecusado},
        {{4}, toRetornoTransferenciaCarteiraEntrada},
        {{5}, toRetornoTransferenciaCarteiraBaixa},
        {{6}, toRetornoLiquidado},
        {{7}, toRetornoRecebimentoInstrucaoConcederDesconto},
        {{8}, toRetornoRecebimentoInstrucaoCancelarDesconto},
        {{9}, toRetornoBaixaSimples},
        {{10}, toRetornoBaixaSolicitada},
        {{11}, toRetornoTituloEmSer},
        {{12}, toRetornoAbatimentoConcedido},
        {{13}, toRetornoAbatimentoCancelado},
        {{14}, toRetornoVencimentoAlterado},
        {{15}, toRetornoLiquidadoEmCartorio},
        {{17}, toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {{19, 21}, toRetornoRecebimentoInstrucaoProtestar},
        {{20}, toRetornoRecebimentoInstrucaoSustarProtesto},
        {{23}, toRetornoEncaminhadoACartorio},
        {{24}, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {{25}, toRetornoBaixaPorProtesto},
        {{26}, toRetornoInstrucaoRejeitada},
        {{27}, toRetornoDadosAlterados},
        {{28}, toRetornoDebitoTarifas},
        {{30}, toRetornoAlteracaoDadosRejeitados},
        {{40, 42, 43}, toRetornoAlteracaoInstrucao},
        {{48}, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
        {{51}, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
        {{52}, toRetornoTarifaMensalBaixasCarteira},
        {{53}, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
        {{98}, toRetornoProtestado}};
    // Not each code that is read has a text: 7, 17 and 51, among others, are missing here, and
    // value then gives an empty text for their rows.
    static const QHash<int, QString> textos = {{2, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
                                               {3, "03-COMANDO RECUSADO"},
                                               {4, "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
                                               {5, "05-LIQUIDAÇÃO SEM REGISTRO"},
                                               {6, "06-LIQUIDAÇÃO NORMAL"},
                                               {9, "09-BAIXA DE TÍTULO"},
                                               {10, "10-BAIXA SOLICITADA"},
                                               {11, "11-TÍTULOS EM SER"},
                                               {12, "12-ABATIMENTO CONCEDIDO"},
                                               {13, "13-ABATIMENTO CANCELADO"},
                                               {14, "14-ALTERAÇÃO DE VENCIMENTO"},
                                               {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
                                               {19, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
                                               {20, "20-DÉBITO EM CONTA"},
                                               {21, "21-ALTERAÇÃO DE NOME DO SACADO"},
                                               {22, "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
                                               {23, "23-ENCAMINHADO A PROTESTO"},
                                               {24, "24-SUSTAR PROTESTO"},
                                               {25, "25-BAIXADO E PROTESTADO"},
                                               {26, "26-INSTRUÇÃO REJEITADA"},
                                               {27, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
                                               {28, "28-DÉBITO DE TARIFAS/CUSTAS"},
                                               {30, "30-ALTERAÇÃO DADOS REJEITADA"},
                                               {48, "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
                                               {96, "96-DESPESAS DE PROTESTO"},
                                               {97, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
                                               {98, "98-DESPESAS DE CUSTAS ANTECIPADAS"}};
    // toRetornoRegistroConfirmado is not listed in codigosDosTipos; the default code is the 02 it
    // is read from.
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    QList<int> lidos;
    // One row per code, so the group 40, 42 and 43 becomes three rows of the same type.
    for (const auto& [codigos, tipo] : tipos)
        for (int codigo : codigos) {
            t.linhas.push_back({codigo, tipo, textos.value(codigo)});
            lidos << codigo;
        }
    // Texts of codes the reading does not know keep their own lines, read as any unknown code.
    for (int codigo : {22, 96, 97})
        t.linhas.push_back({codigo, toRetornoOutrasOcorrencias, textos.value(codigo)});
    // Of the codes that share a type on reading, one is chosen for writing: 3 and not 99, 19 and
    // not 21. There are also types here that no code reads as, such as toRetornoNomeSacadoAlterado
    // with 21.
    t.codigosDosTipos = {{toRetornoRegistroRecusado, 3},
                         {toRetornoTransferenciaCarteiraEntrada, 4},
                         {toRetornoTransferenciaCarteiraBaixa, 5},
                         {toRetornoLiquidado, 6},
                         {toRetornoBaixaTransferenciaParaDesconto, 7},
                         {toRetornoBaixaSimples, 9},
                         {toRetornoBaixaSolicitada, 10},
                         {toRetornoTituloEmSer, 11},
                         {toRetornoAbatimentoConcedido, 12},
                         {toRetornoAbatimentoCancelado, 13},
                         {toRetornoVencimentoAlterado, 14},
                         {toRetornoLiquidadoEmCartorio, 15},
                         {toRetornoLiquidadoAposBaixaOuNaoRegistro, 17},
                         {toRetornoRecebimentoInstrucaoProtestar, 19},
                         {toRetornoDebitoEmConta, 20},
                         {toRetornoNomeSacadoAlterado, 21},
                         {toRetornoEnderecoSacadoAlterado, 22},
                         {toRetornoEncaminhadoACartorio, 23},
                         {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 24},
                         {toRetornoBaixaPorProtesto, 25},
                         {toRetornoInstrucaoRejeitada, 26},
                         {toRetornoDadosAlterados, 27},
                         {toRetornoDebitoTarifas, 28},
                         {toRetornoAlteracaoDadosRejeitados, 30},
                         {toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, 48},
                         {toRetornoDespesasProtesto, 96},
                         {toRetornoDespesasSustacaoProtesto, 97},
                         {toRetornoDebitoCustasAntecipadas, 98}};
    return t;
}

TabelaMotivos motivosSicoob()
{
    // The table has three groups, for rejections, settlements and fees. The same number can appear
    // in each with another text, and the types in the row keep them apart.
    TabelaMotivos m{.padrao = TabelaMotivos::OutrosMotivosComTabela};
    // A confirmed entry is in this group too, so motives that come with a confirmation have the
    // same texts as those of a refusal.
    const std::vector<TZEDiTipoOcorrencia> rejeicoes = {
        toRetornoAlteracaoDadosRejeitados, toRetornoInstrucaoRejeitada, toRetornoRegistroConfirmado,
        toRetornoRegistroRecusado};
    // These texts take the place of the standard ones: 37 and 45, for example, would otherwise
    // come from MotivoFebraban. Codes from 101 on have no other source.
    static const QHash<int, const char*> proprios = {
        {0, "Outros Motivos"},
        {37, "ódigo para Protesto Inválido"},
        {45, "Nome do Pagador Não Informado"},
        {89,
         "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail devolvido - "
         "caixa postal cheia"},
        {97,
         "Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
        {101, "Rejeição da Alteração do Número Controle do Participante"},
        {102, "Rejeição da Alteração dos Dados do Pagador"},
        {103, "Rejeição da Alteração dos Dados do Sacador/Avalista"},
        {104, "Pagador DDA"},
        {105, "Registro Rejeitado – Título já Liquidado"},
        {106, "Código do Convenente Inválido ou Encerrado"},
        {107, "Título já se Encontra na Situação Pretendida"},
        {108, "Valor do Abatimento Inválido para Cancelamento"},
        {109, "Não autoriza pagamento parcial"},
        {201, "Autoriza recebimento parcial"},
        {202, "Valor Nominal do Título Conflitante"},
        {203, "Tipo de Pagamento Inválido"},
        {204, "Valor Máximo/Percentual Inválido"},
        {205, "Valor Mínimo/Percentual Inválido"}};
    // The range runs to the highest code in proprios; a text added there for a code above 205 is
    // left out unless the bound grows with it.
    for (int c = 0; c <= 205; ++c) {
        // The bank's own text comes first, then the standard one for 1 to 99. 90 is excepted, as
        // its wording is part of the text of 89. Codes such as 100 or 150 get no text and so no
        // row.
        QString texto = proprios.contains(c)             ? QString::fromUtf8(proprios.value(c))
                        : (c >= 1 && c <= 99 && c != 90) ? coop::MotivoFebraban(c)
                                                         : QString();
        if (!texto.isEmpty())
            m.linhas.push_back({rejeicoes, QString::number(c), texto});
    }
    const std::vector<TZEDiTipoOcorrencia> liquidacoes = {
        toRetornoBaixaPorProtesto, toRetornoBaixaSimples, toRetornoLiquidado,
        toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoTransferenciaCarteira};
    // Numbers for which MotivoLiquidacaoFebraban gives no text are skipped, so that no row with an
    // empty text is made.
    for (int c = 1; c <= 37; ++c)
        if (const QString texto = coop::MotivoLiquidacaoFebraban(c); !texto.isEmpty())
            m.linhas.push_back({liquidacoes, QString::number(c), texto});
    for (int c = 1; c <= 20; ++c) {
        QString texto = coop::MotivoTarifaFebraban(c);
        // Fees 7 and 20 have the bank's own wording, which replaces the standard text just
        // fetched.
        if (c == 7)
            texto = QStringLiteral("Tarifa de Envio de Duplicata ao Pagador");
        else if (c == 20)
            texto = QStringLiteral("Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco");
        m.linhas.push_back({{toRetornoDebitoTarifas}, QString::number(c), texto});
    }
    return m;
}

// Commands by number, shared by the CNAB 400 and CNAB 240 tables of the description, so a change
// here reaches both. The vector is filled while the program starts and copied on the first call of
// TZEDiBancoSicoob; that call must not come from another source file's static initialiser, because
// the order between files is not fixed.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>> kComandosLidosSicoob = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoEBaixar},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarDadosPagador},
    {31, toRemessaAlterarOutrosDados},
    {34, toRemessaBaixaPorPagtoDiretoCedente}};

} // namespace

// Returns the one description of the bank, shared by its callers as a constant. What this code
// defines for bank 756 is reached through it: code tables, layouts and the rules that work on a
// bank object and a title.
const boleto::DescricaoBanco& TZEDiBancoSicoob()
{
    // Built once, on the first call, and unchanged after that, so the width that varies with the
    // wallet is kept on the bank object; the 9 here is the widest one, that of wallet 9. In
    // comandos240 a kind can have one number for reading and another for writing:
    // toRemessaDispensarJuros is read from 11 and listed with 13 in soEscrita.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoSicoob"),
        .numero = 756,
        .digito = 0,
        .nome = QStringLiteral("SICOOB"),
        .tamanhoCarteira = 1,
        .tamanhoConta = 12,
        .tamanhoMaximoNossoNum = 9,
        .codigosMoraAceitos = QStringLiteral("0123"),
        .layoutVersaoArquivo = 81,
        .layoutVersaoLote = 40,
        .ocorrencias = ocorrenciasSicoob(),
        .comandos = {.linhas = kComandosLidosSicoob,
                     .soEscrita = {{toRemessaAlterarDadosSacadorAvalista, 31},
                                   // The kinds the commands once read as still write them.
                                   {toRemessaAlterarNumeroControle, 8},
                                   {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                   {toRemessaOutrasOcorrencias, 31}}},
        .motivos = motivosSicoob(),
        .comandos240 = TabelaComandos{.linhas = kComandosLidosSicoob,
                                      .soEscrita = {{toRemessaBaixar, 2},
                                                    {toRemessaConcederAbatimento, 4},
                                                    {toRemessaCancelarAbatimento, 5},
                                                    {toRemessaAlterarVencimento, 6},
                                                    {toRemessaConcederDesconto, 7},
                                                    {toRemessaCancelarDesconto, 8},
                                                    {toRemessaProtestar, 9},
                                                    {toRemessaSustarProtestoEBaixar, 10},
                                                    {toRemessaSustarProtestoEManterEmCarteira, 11},
                                                    {toRemessaAlterarJurosEMora, 12},
                                                    {toRemessaDispensarJuros, 13},
                                                    {toRemessaAlterarValorPercentualMulta, 14},
                                                    {toRemessaDispensarCobrancaDeMulta, 15},
                                                    {toRemessaAlterarPrazoLimiteDeRecebimento, 19},
                                                    {toRemessaDispensarPrazoLimiteDeRecebimento, 20},
                                                    {toRemessaAlterarDadosPagador, 23},
                                                    {toRemessaAlterarOutrosDados, 31},
                                                    {toRemessaAlterarDadosSacadorAvalista, 31},
                                                    // The kinds these commands once were still write them.
                                                    {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                                    {toRemessaCancelarInstrucaoProtesto, 11},
                                                    {toRemessaOutrasOcorrencias, 31}},
                                      .soEscritaEscreve = true},
        .remessa400 = remessa400Sicoob(),
        .remessa240 = remessa240Sicoob(),
        .retorno400 = retorno400Sicoob(),
        .retorno240 = retorno240Sicoob(),
        .regras = {.CalcularTamMaximoNossoNumero = tamanhoNossoNumeroSicoob,
                   .CalcularDigitoVerificador = digitoSicoob,
                   .MontarCampoLivre = campoLivreSicoob,
                   .MontarCampoNossoNumero = nossoNumeroImpressoSicoob,
                   .MontarCampoCodigoCedente = [](TZEDiBancoClass& b, TZEDiTitulo&) {
                       const TZEDiCedente& c = b.Cedente();
                       // The last character of the code is shown as its digit: branch 1234 and
                       // code 123456 give "1234/12345-6". chopped must not be asked for more
                       // characters than there are, hence the 0 for an empty code, which gives
                       // "1234/-".
                       return c.Agencia() + QLatin1Char('/') +
                              c.CodigoCedente.chopped(c.CodigoCedente.isEmpty() ? 0 : 1) + QLatin1Char('-') +
                              c.CodigoCedente.right(1);
                   }}};
    return d;
}
