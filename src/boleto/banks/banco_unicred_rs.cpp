/*
 * Builds the one DescricaoBanco through which the engine writes and reads this bank's titles:
 * field layouts, code tables and a few rule functions. The layouts are data whose lambdas run when
 * a record is written and take their values from the Contexto. For CNAB 240, PrepararTitulo240 has
 * to run first for each title, because segments P, Q and R fetch by name, through Preparado, what
 * it leaves in c.valores. CNAB 400 needs no such step, as its fields read the title, the cedente
 * and the bank directly. The free field and the formatted nosso número ask the bank for the check
 * digit.
 */
#include "boleto/banks/banco_unicred_rs.h"

#include "boleto/banks/bancos.h"
#include "boleto/banks/campos_cooperativas.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Bank 091, UNICRED: the nosso número's digit weighs the wallet's last two digits and the number
// with 2 to 7; the free field carries branch, account, number and digit. CNAB 400 with the common
// header and trailer and the message record; CNAB 240 with P, Q and, with a fine, R.
namespace boleto::unicred {

using enum TipoCampo;
using coop::Preparado;

// Fills column 118 of segment P. Three kinds of interest have a code of their own and the rest
// fall to 5 through the default, so a kind added to the enum gives 5 until it gets a case here.
// The amount plays no part: it goes to columns 127 to 141 by way of PrepararTitulo240, which
// writes 0 when the interest is not positive.
QString CodigoMoraJuros(const TZEDiTitulo& t)
{
    switch (t.CodigoMoraJuros) {
    case cjValorDia:
        return QStringLiteral("1");
    case cjTaxaMensal:
        return QStringLiteral("2");
    case cjTaxaDiaria:
        return QStringLiteral("4");
    default:
        return QStringLiteral("5");
    }
}

// Fills column 142 of segment P. A type of 0 means no discount and any other type gives 1, so the
// kinds of discount are not told apart. The discount's date and value are written by their own
// fields and do not influence this code.
QString CodigoDesconto(const TZEDiTitulo& t)
{
    return t.TipoDesconto == 0 ? QStringLiteral("0") : QStringLiteral("1");
}

// Says how segment R's amount is to be read: 1 for money, 2 for a percentage. multaUnicred makes
// the same test on cmValorFixo to choose which of the two it computes, so both must change
// together or the code would describe the wrong unit. A kind other than cmValorFixo counts as a
// percentage.
QString CodigoMulta(const TZEDiTitulo& t)
{
    return t.CodigoMulta == cmValorFixo ? QStringLiteral("1") : QStringLiteral("2");
}

// Bounds are inclusive and the rows run without a gap from column 18 to 240, so widening one field
// means moving all those after it. Columns 1 to 17 are not in this table; SegmentoQ gets its
// layout by handing these rows to coop::Segmento240.
constexpr LinhaLayout kSegmentoQSegmentoQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         // Two outcomes only: a payer that is not marked as a company is written as a person, even
         // when the kind was never filled in. The guarantor's field below has a third outcome,
         // since a title may have no guarantor.
         return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {74, 113, A, "Endereço do sacado", coop::EnderecoCompletoAcrescido},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {129, 136, N, "CEP do sacado", fonte::CepSacadoAcrescido},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {154, 154, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         // The order of the tests matters. A company gives 2 even with an empty document;
         // otherwise a document that is present gives 1, and an empty one gives 0, meaning no
         // guarantor. A title whose guarantor was left blank and is not marked as a company
         // therefore gets 0 here.
         const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
         return a.Pessoa == pJuridica  ? QStringLiteral("2")
                : !a.CNPJCPF.isEmpty() ? QStringLiteral("1")
                                       : QStringLiteral("0");
     }},
    {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {170, 209, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(210, 240)};

// Takes its command from the same prepared value as P and R, so the segments of a title carry the
// same movement code. Unlike SegmentoR, it puts no condition on its presence.
LayoutRegistro SegmentoQ()
{
    return coop::Segmento240("Q", Preparado(QStringLiteral("comando")), Campos(kSegmentoQSegmentoQ));
}

// The fine's code is worked out from the title while the record is written, but its amount is the
// prepared value "multa", so PrepararTitulo240 must have run for this title. The rows cover
// columns 18 to 240 without a gap; only 66 and 75 to 89 hold data, the others stay blank.
LayoutRegistro SegmentoR()
{
    LayoutRegistro l = coop::Segmento240(
        "R", Preparado(QStringLiteral("comando")),
        {Campo::Brancos(18, 65),
         {66, 66, N, "Código da multa", [](const Contexto& c) { return CodigoMulta(c.t()); }},
         Campo::Brancos(67, 74),
         {75, 89, N, "Multa", Preparado(QStringLiteral("multa"))},
         Campo::Brancos(90, 240)});
    // Ties the segment to the title: with a fine of zero or less, R is left out. The test is the
    // same one multaUnicred starts with, so a record that is written never carries that function's
    // "0" fallback.
    l.presente = [](const Contexto& c) { return c.t().PercentualMulta.positivo(); };
    return l;
}

// Returns columns 2 to 20 of the CNAB 400 detail. remessa400Unicred puts them right after the
// record type in column 1 and goes on at column 21, so the list has to keep these limits. Branch
// and account go through NumeroDosDigitos, while their check digits are text fields, which leaves
// room for a digit that is a letter.
std::vector<Campo> Conta400()
{
    return {{2, 6, N, "Agência",
             [](const Contexto& c, QString& saida) {
                 AcrescentarNumero(saida, NumeroDosDigitos(c.cedente.Agencia()));
             }},
            {7, 7, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
            {8, 19, N, "Conta",
             [](const Contexto& c, QString& saida) {
                 // The 7 is the account size given in TZEDiBancoUnicredRS, not the width of this
                 // field, which has 12 columns (8 to 19). The same padding is used for the account
                 // inside columns 25 to 37.
                 coop::AcrescentarZeros(saida, NumeroDosDigitos(c.cedente.Conta()), 7);
             }},
            {20, 20, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }}};
}

// Returns columns 219 to 400, the tail of the CNAB 400 detail: the payer's data, a blank stretch
// and the record's sequence number. It must be appended last, since remessa400Unicred ends its own
// fields at column 218.
std::vector<Campo> Sacado400()
{
    return {{219, 220, N, "Tipo de inscrição do sacado",
             [](const Contexto& c) { return c.banco.DefineTipoSacado(c.t()); }},
            {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
            {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {275, 314, A, "Endereço do sacado",
             [](const Contexto& c, QString& saida) {
                 // The three parts are appended straight to the output, with no temporary string
                 // for the joined address. The space is written unconditionally, so a street
                 // without a number ends in a blank, which makes no difference in a text field of
                 // 40 columns.
                 AcrescentarTexto(saida, c.t().Sacado.Logradouro);
                 AcrescentarTexto(saida, u" ");
                 AcrescentarTexto(saida, c.t().Sacado.Numero);
             }},
            {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
            // The CEP's digits: a dash typed in it would take the place of its last digit.
            {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 354, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
            {355, 356, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            Campo::Brancos(357, 394),
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};
}

} // namespace boleto::unicred

namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;

// The second and third characters of the trimmed wallet padded with zeros on the left to three
// (its first three when longer): PadEsquerda(carteira, 3, '0').mid(1, 2), without its strings.
void digitosCarteiraUnicred(const TZEDiTitulo& t, char16_t (&digitos)[2])
{
    // This is a view and copies nothing, so the string that Carteira() gives has to outlive it.
    // Trimming comes before counting: a space around the wallet would otherwise take the place of
    // a digit and change the number of zeros.
    const QStringView c = QStringView(t.Carteira()).trimmed();
    const qsizetype zeros = std::max<qsizetype>(0, 3 - c.size());
    // Position i + 1 of the padded wallet is either a padding zero or the character at i + 1 -
    // zeros. Wallet "021" needs no zeros and gives "21"; "21" needs one and gives "21" too; "5"
    // needs two and gives "05"; an empty wallet needs three and gives "00" without c being
    // indexed. A longer "1234" gives "23", not its last two.
    for (int i = 0; i < 2; ++i)
        digitos[i] = i + 1 < zeros ? u'0' : c[i + 1 - zeros].unicode();
}

// Wraps the buffer version for callers that want a string. The QString constructor copies both
// characters, so the local array may go out of scope, and the explicit length of 2 is needed
// because the array has no terminator. The cast relies on QChar being a single UTF-16 unit.
QString digitosCarteiraUnicred(const TZEDiTitulo& t)
{
    char16_t digitos[2];
    digitosCarteiraUnicred(t, digitos);
    return QString(reinterpret_cast<const QChar*>(digitos), 2);
}

// The widths add up to the 25 positions of the free field: 4 + 10 + 10 + 1. The account and its
// digit are joined before being cut to 10, so they share one field: account "1234567" with digit
// "8" enters as "12345678". The last position asks the bank for the digit instead of keeping a
// second formula here.
constexpr LinhaLayout kCampoLivreUnicredL[] = {
    {1, 4, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {5, 14, N, "Conta",
     [](const Contexto& c) { return Ultimos(c.cedente.Conta() + c.cedente.ContaDigito, 10); }},
    {15, 24, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {25, 25, N, "Dígito do nosso número",
     [](const Contexto& c) { return c.banco.CalcularDigitoVerificador(c.t()); }}};

// Writes the free field with the same machinery as a file record. The layout is a function static,
// built on the first call and reused for later titles; this works because it holds no title data,
// which arrives through the Contexto made for each call. The size of 25 must equal the last column
// of kCampoLivreUnicredL.
QString campoLivreUnicred(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    static const LayoutRegistro l{
        .nome = QStringLiteral("Campo livre"), .tamanho = 25, .campos = Campos(kCampoLivreUnicredL)};
    return EscreverRegistro(l, b.Contexto(&t));
}

// The fine of segment R: a percentage applied to the document's value, or the percentage itself.
QString multaUnicred(const TZEDiTitulo& t)
{
    // Covers the title without a fine. PrepararTitulo240 calls this for each title it prepares,
    // including those for which segment R is then left out, so there must be a value to return
    // here.
    if (!t.PercentualMulta.positivo())
        return QStringLiteral("0");
    // The title stores a percentage even when the fine is sent as money, so the amount is derived
    // from the document's value. A fine of 2 on a title of 150.00 gives 150.00 x 2 / 100 = 3.00.
    // Rounding to two places comes before the conversion to cents, so no fraction of a cent
    // reaches it.
    if (t.CodigoMulta == cmValorFixo)
        return fonte::Centavos((t.PercentualMulta * t.ValorDocumento() / Decimal(100)).arredondado(2));
    // The percentage goes out as a whole number with two implied decimal places, so 2.5 becomes
    // "250". The value of the title plays no part in this branch.
    return QString::number(t.PercentualMulta.emCasas(2));
}

// Assembles the detail in column order from three runs: 1 to 20, 21 to 218 and 219 to 400. Only
// the detail is specific to this bank; header, trailer and the starting point of the message
// record come from the padrao layouts. It runs once, while TZEDiBancoUnicredRS builds its
// description, so its lambdas must not hold on to anything from a particular title.
Remessa400 remessa400Unicred()
{
    const Remessa400& base = padrao::Remessa400Base();
    std::vector<Campo> campos = {{1, 1, N, "Código do registro", "1"}};
    for (Campo& c : unicred::Conta400())
        campos.push_back(std::move(c));
    std::vector<Campo> resto = {
        {21, 21, N, "Zero", "0"},
        {22, 24, N, "Carteira",
         [](const Contexto& c, QString& saida) {
             // The wallet is sent as a number here, not as the two digits used for the nosso
             // número. Spaces are trimmed before reading, and a wallet that cannot be read as an
             // integer becomes 0 instead of stopping the file.
             AcrescentarNumero(saida, LerInteiro(c.t().Carteira().trimmed()).value_or(0));
         }},
        {25, 37, A, "Agência e conta",
         [](const Contexto& c, QString& saida) {
             // The field is text, so zeros needed between its parts have to be written by hand.
             // The widths 5 + 7 + 1 fill the 13 columns from 25 to 37: branch 1234, account 56789
             // and digit 0 give "0123400567890". Without the padding, a short branch would shift
             // the account to the left.
             AcrescentarZerosEsquerda(saida, NumeroDosDigitos(c.cedente.Agencia()), 5);
             coop::AcrescentarZeros(saida, NumeroDosDigitos(c.cedente.Conta()), 7);
             AcrescentarTexto(saida, c.cedente.ContaDigito);
         }},
        {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
        {63, 65, N, "Banco", fonte::NumeroBancoAcrescido},
        {66, 67, N, "Zeros", "00"},
        {68, 82, N, "Nosso número",
         [](const Contexto& c, QString& saida) {
             // Number and digit are taken as a pair from one call, and columns 193 to 203 use the
             // same source, so both places in the record agree. Binding by const reference keeps
             // the pair alive for the whole lambda whether the method returns it by value or by
             // reference.
             const auto& [nosso, digito] = c.NossoNumeroEDigito();
             AcrescentarTexto(saida, nosso);
             AcrescentarTexto(saida, digito);
         }},
        {83, 92, N, "Desconto por dia",
         [](const Contexto& c, QString& saida) {
             fonte::AcrescentarCentavos(saida, c.t().ValorDescontoAntDia);
         }},
        {93, 93, N, "Zero", "0"},
        Campo::Brancos(94, 105),
        {106, 106, N, "Zero", "0"},
        Campo::Brancos(107, 108),
        {109, 110, N, "Comando",
         [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
        {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
        {121, 126, N, "Vencimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
        {127, 139, N, "Valor do título",
         [](const Contexto& c, QString& saida) {
             fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
         }},
        Campo::Zeros(140, 150),
        {151, 156, N, "Data de emissão",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
        {157, 160, N, "Instruções",
         [](const Contexto& c) { return c.banco.DefinePrazoBaixaDevolucao(c.t()); }},
        {161, 173, N, "Juros",
         [](const Contexto& c, QString& saida) {
             // Interest is written as an integer with two implied decimals, so 1.50 becomes 150.
             // It is the same scaling that PrepararTitulo240 uses for the juros of segment P.
             AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
         }},
        {174, 179, N, "Data do desconto",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto); }},
        {180, 192, N, "Valor do desconto",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
        {193, 202, N, "Nosso número", [](const Contexto& c) { return c.NossoNumeroEDigito().first; }},
        {203, 203, N, "Dígito do nosso número",
         [](const Contexto& c) { return c.NossoNumeroEDigito().second; }},
        {204, 205, N, "Zeros", "00"},
        {206, 218, N, "Valor do abatimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    };
    // The payer's fields join the list only after column 218 has been declared, which keeps the
    // whole record in ascending order. Conta400 and Sacado400 return fresh vectors, so moving
    // their elements out leaves nothing shared behind.
    for (Campo& c : unicred::Sacado400())
        resto.push_back(std::move(c));
    campos.insert(campos.end(), resto.begin(), resto.end());
    // This is a local copy, so turning on capitals affects this bank's message record and not the
    // common layout that other banks may use. The detail sets the same flag, so both records of a
    // title are written in capitals.
    LayoutRegistro mensagem = padrao::RegistroMensagem400();
    mensagem.maiusculas = true;
    return Remessa400{
        .cabecalho = base.cabecalho,
        .detalhe = {{.nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = campos}, mensagem},
        .trailer = base.trailer};
}

} // namespace

namespace boleto::unicred {

// Mixes two kinds of source. Plain values such as dates, amounts and account data are read from
// the title, cedente or bank at writing time, while those that need a decision or joining come
// through Preparado. Each name given to Preparado must match, letter for letter, a key that
// PrepararTitulo240 fills. The rows cover columns 18 to 240 with no gap or overlap.
LayoutRegistro SegmentoP()
{
    return coop::Segmento240(
        "P", Preparado(QStringLiteral("comando")),
        {{18, 22, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
         {23, 23, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
         {24, 35, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
         {36, 36, N, "Dígito da conta", [](const Contexto& c) { return c.banco.DefineCampoDigitoConta(); }},
         {37, 37, N, "Zero", "0"},
         {38, 48, A, "Nosso número", Preparado(QStringLiteral("nn"))},
         Campo::Brancos(49, 56),
         {57, 58, N, "Carteira", Preparado(QStringLiteral("carteira"))},
         Campo::Brancos(59, 62),
         {63, 77, A, "Número do documento", Preparado(QStringLiteral("documento"))},
         {78, 85, N, "Vencimento",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
         {86, 100, N, "Valor do título",
          [](const Contexto& c, QString& saida) {
              fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
          }},
         Campo::Brancos(101, 106),
         {107, 107, A, "Fixo", "N"},
         {108, 108, A, "Título caucionado", Preparado(QStringLiteral("caucionado"))},
         {109, 109, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
         {110, 117, N, "Data de emissão",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
         {118, 118, N, "Código de juros", [](const Contexto& c) { return unicred::CodigoMoraJuros(c.t()); }},
         Campo::Brancos(119, 126),
         {127, 141, N, "Juros", Preparado(QStringLiteral("juros"))},
         {142, 142, N, "Código do desconto",
          [](const Contexto& c) { return unicred::CodigoDesconto(c.t()); }},
         {143, 150, N, "Data do desconto",
          [](const Contexto& c) { return c.banco.DefineDataDesconto(c.t(), QStringLiteral("ddMMyyyy")); }},
         {151, 165, N, "Valor do desconto",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
         Campo::Brancos(166, 180),
         {181, 195, N, "Valor do abatimento",
          [](const Contexto& c, QString& saida) {
              fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
          }},
         {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
         {221, 221, N, "Código de protesto", Preparado(QStringLiteral("protestoCodigo"))},
         {222, 223, N, "Dias para protesto", Preparado(QStringLiteral("protestoDias"))},
         Campo::Brancos(224, 227),
         {228, 229, N, "Moeda", "09"},
         Campo::Zeros(230, 239),
         Campo::Brancos(240, 240)});
}

// Fills c.valores for one title before its segments are written; the description at the end of the
// file registers it as prepararTitulo. Each key is assigned anew on every call, so nothing from
// the preceding title survives if the map is reused. A new Preparado field in P, Q or R needs its
// key set here as well.
void PrepararTitulo240(Contexto& c, int larguraNossoNumero)
{
    TZEDiTitulo& t = c.t();
    TZEDiBancoClass& b = c.banco;
    const auto [nosso, digito] = b.DefineNossoNumeroEDigito(t);
    c.valores[QStringLiteral("comando")] = b.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // The digit is joined to the number before the width is applied, so the two are padded as one
    // piece. A number of 10 characters and its digit make 11, exactly the width of columns 38 to
    // 48 in segment P.
    c.valores[QStringLiteral("nn")] = coop::ZerosDireita(nosso + digito, larguraNossoNumero);
    c.valores[QStringLiteral("carteira")] = t.Carteira();
    c.valores[QStringLiteral("documento")] = t.NumeroDocumento;
    c.valores[QStringLiteral("caucionado")] = QStringLiteral(" ");
    // Zero or negative interest is sent as 0, so a minus sign never gets into the numeric column.
    // A positive value is scaled by two places: 1.50 becomes "150".
    c.valores[QStringLiteral("juros")] =
        QString::number(t.ValorMoraJuros.positivo() ? t.ValorMoraJuros.emCasas(2) : 0);
    // The code asks for a protest date and days; the days follow the kind of days alone.
    const QString tipoDias = b.DefineTipoDiasProtesto(t);
    // Kind "1" with a valid protest date and 5 days gives code "1". If the date is not valid or
    // the days are zero or less, the code becomes "3", which is also the value that the next lines
    // read as a kind without days.
    c.valores[QStringLiteral("protestoCodigo")] =
        t.DataProtesto().isValid() && t.DiasDeProtesto > 0 ? tipoDias : QStringLiteral("3");
    // Two columns are available, so 5 days are written as "05". Kind "3" forces "00" even if the
    // title still holds a number of days.
    c.valores[QStringLiteral("protestoDias")] = tipoDias == QLatin1String("3")
                                                    ? QStringLiteral("00")
                                                    : coop::Zeros(QString::number(t.DiasDeProtesto), 2);
    // Stored for every title, with or without a fine, as multaUnicred returns "0" in the latter
    // case. Whether the value is used depends on the condition in SegmentoR.
    c.valores[QStringLiteral("multa")] = multaUnicred(t);
}

} // namespace boleto::unicred

namespace {

// Links each return code to the engine's event type and to the text shown for it. The type matters
// beyond the text, because the motive tables below are keyed by it: changing a type here also
// changes which motives are looked up. The two closing fields are the fallbacks, the type for
// other events and the code 02, the number of the entry confirmation.
TabelaOcorrencias ocorrenciasUnicred()
{
    return TabelaOcorrencias{
        .linhas = {{2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
                   {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
                   {6, toRetornoLiquidado, "06-Liquidação Normal"},
                   {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
                   {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
                   {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
                   {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
                   {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
                   {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
                   {19, toRetornoRecebimentoInstrucaoProtestar,
                    "19-Confirmação Recebimento Instrução de Protesto"},
                   {20, toRetornoRecebimentoInstrucaoSustarProtesto,
                    "20-Confirmação Recebimento Instrução Sustação de Protesto"},
                   {21, toRetornoAcertoControleParticipante,
                    "21-Confirma Recebimento de Instrução de Não Protestar"},
                   {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
                   {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
                   {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
                   {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
                   {33, toRetornoRecebimentoInstrucaoAlterarDados,
                    "33-Confirmação Pedido Alteração Outros Dados"}},
        .tipoPadrao = toRetornoOutrasOcorrencias,
        .codigoPadrao = QStringLiteral("02")};
}

// The reading direction, from command number to type, shared by the CNAB 400 and the CNAB 240
// tables. The writing direction is listed apart in TZEDiBancoUnicredRS and is not the inverse of
// this one: 400 writes 10, 45, 46 and 47, which do not appear here, and 240 writes 25 and 11 where
// this list has 18 and 19. A change to one direction does not carry over to the other.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>> kComandosLidosUnicred = {
    {2, toRemessaBaixar},
    {3, toRemessaProtestoFinsFalimentares},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {22, toRemessaTransfCessaoCreditoIDProd10},
    {23, toRemessaTransferenciaCarteira},
    {24, toRemessaDevTransferenciaCarteira},
    {31, toRemessaAlterarOutrosDados},
    {68, toRemessaAcertarRateioCredito},
    {69, toRemessaCancelarRateioCredito}};

// Motives for CNAB 240 returns exist for two event types only, the confirmed and the rejected
// entry. For other types, and for numbers not listed, the table relies on its default, which is a
// different one from that of the CNAB 400 table. The keys are integers; the leading zero belongs
// to the text alone.
TabelaMotivos motivos240Unicred()
{
    TabelaMotivos m{.padrao = TabelaMotivos::OutrosMotivosComTabela};
    coop::AdicionarMotivos(m, {toRetornoRegistroConfirmado}, {{0, "00-Ocorrencia aceita"}});
    coop::AdicionarMotivos(m, {toRetornoRegistroRecusado},
                           {{1, "01 - Código do Banco Inválido"},
                            {4, "04-Código de Movimento não permitido para a carteira"},
                            {5, "05-Código de Movimento Inválido"},
                            {6, "06-Número de Inscrição do Beneficiário Inválido"},
                            {7, "07-Agência - Conta Inválida"},
                            {8, "08-Nosso Número Inválido"},
                            {9, "09-Nosso Número Duplicado"},
                            {10, "10-Carteira inválida"},
                            {12, "12-Tipo de Documento Inválido"},
                            {15, "15-Data de Vencimento inferior a 5 dias uteis para remessa gráfica"},
                            {16, "16-Data de Vencimento Inválida"},
                            {17, "17-Data de Vencimento Anterior à Data de Emissão"},
                            {18, "18-Vencimento fora do Prazo de Operação"},
                            {20, "20-Valor do Título Inválido"},
                            {24, "24-Data de Emissão Inválida"},
                            {25, "25-Data de Emissão Posterior à data de Entrega"},
                            {26, "26-Código de juros inválido"},
                            {27, "27–Valor de juros inválido"},
                            {28, "28–Código de Desconto inválido"},
                            {29, "29–Valor de Desconto inválido"},
                            {30, "30-Alteração de Dados Rejeitada"},
                            {33, "33-Valor de Abatimento Inválido"},
                            {34, "34-Valor do Abatimento Maior ou Igual ao Valor do título"},
                            {37, "37-Código para Protesto Inválido"},
                            {38, "38-Prazo para Protesto Inválido"},
                            {39, "39-Pedido de Protesto Não Permitido para o Título"},
                            {40, "40-Título com Ordem de Protesto Emitida"},
                            {41, "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
                            {45, "45-Nome Sacado nao informado"},
                            {46, "46-Número de Inscrição do Pagador Inválido"},
                            {47, "47-Endereço do Pagador Não Informado"},
                            {48, "48-CEP Inválido"},
                            {52, "52-Unidade Federativa Inválida"},
                            {57, "57–Código de Multa inválido"},
                            {58, "58–Data de Multa inválido"},
                            {59, "59–Valor / percentual de Multa inválido"},
                            {60, "60-Movimento para Título não Cadastrado"},
                            {63, "63-Entrada para Título já cadastrado"},
                            {79, "79–Data de Juros inválida"},
                            {80, "80–Data de Desconto inválida"},
                            {86, "86-Seu Número Inválido"}});
    return m;
}

// The event type is part of the key, since one number means different things under different
// events: 15 is a payment by cheque under toRetornoLiquidado and incompatible collection
// characteristics under toRetornoInstrucaoRejeitada. Each type is added in a single call, so the
// order of the calls does not matter. To extend a type, add to its own list.
TabelaMotivos motivos400Unicred()
{
    TabelaMotivos m{.padrao = TabelaMotivos::OutrosMotivos};
    coop::AdicionarMotivos(m, {toRetornoAlteracaoOutrosDadosRejeitada},
                           {{1, "01-Código do Banco inválido"},
                            {4, "04-Código de ocorrência não permitido para a carteira"},
                            {5, "05-Código da ocorrência não numérico"},
                            {8, "08-Nosso número inválido"},
                            {15, "15-Característica da cobrança incompatível"},
                            {16, "16-Data de vencimento inválido"},
                            {17, "17-Data de vencimento anterior a data de emissão"},
                            {18, "18-Vencimento fora do prazo de operação"},
                            {24, "24-Data de emissão Inválida"},
                            {29, "29-Valor do desconto maior/igual ao valor do Título"},
                            {30, "30-Desconto a conceder não confere"},
                            {31, "31-Concessão de desconto já existente ( Desconto anterior )"},
                            {33, "33-Valor do abatimento inválido"},
                            {34, "34-Valor do abatimento maior/igual ao valor do Título"},
                            {38, "38-Prazo para protesto inválido"},
                            {39, "39-Pedido de protesto não permitido para o Título"},
                            {40, "40-Título com ordem de protesto emitido"},
                            {42, "42-Código para baixa/devolução inválido"},
                            {60, "60-Movimento para Título não cadastrado"},
                            {85, "85-Título com Pagamento Vinculado."}});
    coop::AdicionarMotivos(m, {toRetornoBaixadoInstAgencia}, {{0, "00-Baixado comandada"}});
    coop::AdicionarMotivos(m, {toRetornoBaixadoViaArquivo},
                           {{0, "00-Ocorrencia aceita"}, {10, "10=Baixa comandada pelo cliente"}});
    // The backslashes in these texts are doubled for C++, so each pair shows as one character.
    // They are plain separators between words, not escapes.
    coop::AdicionarMotivos(m, {toRetornoBaixaRejeitada},
                           {{4, "04-Codigo de ocorrencia nao permitido para a carteira"},
                            {7, "07-Agencia\\Conta\\Digito invalidos"},
                            {8, "08-Nosso numero invalido"},
                            {10, "10-Carteira invalida"},
                            {15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
                            {40, "40-Titulo com ordem de protesto emitido"},
                            {60, "60-Movimento para titulo nao cadastrado"},
                            {77, "70-Transferencia para desconto nao permitido para a carteira"},
                            {85, "85-Titulo com pagamento vinculado"}});
    coop::AdicionarMotivos(m, {toRetornoEntradaRejeitaCEPIrregular}, {{0, "00-CEP invalido"}});
    coop::AdicionarMotivos(m, {toRetornoInstrucaoRejeitada},
                           {{1, "01-Código do Banco inválido"},
                            {2, "02-Código do registro detalhe inválido"},
                            {4, "04-Código de ocorrência não permitido para a carteira"},
                            {5, "05-Código de ocorrência não numérico"},
                            {7, "07-Agência/Conta/dígito inválidos"},
                            {8, "08-Nosso número inválido"},
                            {10, "10-Carteira inválida"},
                            {15, "15-Características da cobrança incompatíveis"},
                            {16, "16-Data de vencimento inválida"},
                            {17, "17-Data de vencimento anterior a data de emissão"},
                            {18, "18-Vencimento fora do prazo de operação"},
                            {20, "20-Valor do título inválido"},
                            {21, "21-Espécie do Título inválida"},
                            {22, "22-Espécie não permitida para a carteira"},
                            {24, "24-Data de emissão inválida"},
                            {28, "28-Código de desconto inválido"},
                            {29, "29-Valor do desconto maior/igual ao valor do Título"},
                            {30, "30-Desconto a conceder não confere"},
                            {31, "31-Concessão de desconto - Já existe desconto anterior"},
                            {33, "33-Valor do abatimento inválido"},
                            {34, "34-Valor do abatimento maior/igual ao valor do Título"},
                            {36, "36-Concessão abatimento - Já existe abatimento anterior"},
                            {38, "38-Prazo para protesto inválido"},
                            {39, "39-Pedido de protesto não permitido para o Título"},
                            {40, "40-Título com ordem de protesto emitido"},
                            {41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
                            {42, "42-Código para baixa/devolução inválido"},
                            {45, "45-Nome do Sacado não informado"},
                            {46, "46-Tipo/número de inscrição do Sacado inválidos"},
                            {47, "47-Endereço do Sacado não informado"},
                            {48, "48-CEP Inválido"},
                            {60, "60-Movimento para Título não cadastrado"},
                            {85, "85-Título com pagamento vinculado"},
                            {86, "86-Seu número inválido"}});
    coop::AdicionarMotivos(m, {toRetornoLiquidado},
                           {{0, "00-Titulo pago com dinheiro"},
                            {15, "15-Titulo pago com cheque"},
                            {42, "42-Rateio nao efetuado"}});
    coop::AdicionarMotivos(m, {toRetornoLiquidadoEmCartorio},
                           {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}});
    coop::AdicionarMotivos(m, {toRetornoRegistroConfirmado}, {{0, "00-Ocorrencia aceita"}});
    coop::AdicionarMotivos(m, {toRetornoRegistroRecusado},
                           {{2, "02-Codigo do registro detalhe invalido"},
                            {3, "03-Codigo da Ocorrencia Invalida"},
                            {4, "04-Codigo da Ocorrencia nao permitida para a carteira"},
                            {5, "05-Codigo de Ocorrencia nao numerico"},
                            {7, "07-Agencia\\Conta\\Digito invalido"},
                            {8, "08-Nosso numero invalido"},
                            {9, "09-Nosso numero duplicado"},
                            {10, "10-Carteira invalida"},
                            {16, "16-Data de vencimento invalida"},
                            {18, "18-Vencimento fora do prazo de operacao"},
                            {20, "20-Valor do titulo invalido"},
                            {21, "21-Especie do titulo invalida"},
                            {22, "22-Especie nao permitida para a carteira"},
                            {24, "24-Data de emissao invalida"},
                            {38, "38-Prazo para protesto invalido"},
                            {44, "44-Agencia cedente nao prevista"},
                            {45, "45-Nome Sacado nao informado"},
                            {46, "46-Tipo/numero inscricao sacado invalido"},
                            {47, "47-Endereco sacado nao informado"},
                            {48, "48-CEP invalido"},
                            {63, "63-Entrada para titulo ja cadastrado"}});
    return m;
}

} // namespace

// Gives the engine the only instance of this bank's description. It is built on the first call,
// with C++ guaranteeing a single initialisation even across threads, and handed out as a const
// reference that stays valid until the program ends. Callers share it, so it can hold no state
// about a title; the rule functions capture nothing and receive the bank and the title as
// arguments.
const boleto::DescricaoBanco& TZEDiBancoUnicredRS()
{
    // The sizes here are tied to numbers used elsewhere: the account size of 7 is the padding in
    // the CNAB 400 detail, and the limit of 10 for the nosso número is the width of its place in
    // the free field and of columns 193 to 202. Changing one of them means changing those layouts
    // too. Commands have separate writing lists for the two formats, as cancelling a protest is 19
    // in CNAB 400 and 11 in CNAB 240.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoUnicredRS"),
        .numero = 91,
        .digito = 4,
        .nome = QStringLiteral("UNICRED"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 3,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 10,
        .tamanhoContaRemessa = 12,
        .multiplicadorFinalDV = 7,
        .identificacaoSistema = QStringLiteral("113"),
        .ocorrencias = ocorrenciasUnicred(),
        .comandos = {.linhas = kComandosLidosUnicred,
                     .soEscrita = {{toRemessaBaixar, 2},
                                   {toRemessaConcederAbatimento, 4},
                                   {toRemessaCancelarAbatimento, 5},
                                   {toRemessaAlterarVencimento, 6},
                                   {toRemessaProtestar, 9},
                                   {toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                   {toRemessaCancelarInstrucaoProtesto, 19},
                                   {toRemessaAlterarSeuNumero, 8},
                                   {toRemessaAlterarOutrosDados, 31},
                                   {toRemessaNaoProtestar, 10},
                                   {toRemessaPedidoDeNegativacao, 45},
                                   {toRemessaExcluirNegativacaoEBaixar, 46},
                                   {toRemessaExcluirNegativacaoEManterEmCarteira, 47}},
                     .soEscritaEscreve = true},
        .motivos = motivos400Unicred(),
        .comandos240 = TabelaComandos{.linhas = kComandosLidosUnicred,
                                      .soEscrita = {{toRemessaBaixar, 2},
                                                    {toRemessaConcederAbatimento, 4},
                                                    {toRemessaCancelarAbatimento, 5},
                                                    {toRemessaAlterarVencimento, 6},
                                                    {toRemessaProtestar, 9},
                                                    {toRemessaCancelarInstrucaoProtestoBaixa, 25},
                                                    {toRemessaCancelarInstrucaoProtesto, 11},
                                                    {toRemessaAlterarControleParticipante, 22},
                                                    {toRemessaAlterarDadosPagador, 23}},
                                      .soEscritaEscreve = true},
        .motivos240 = motivos240Unicred(),
        .remessa400 = remessa400Unicred(),
        .remessa240 =
            Remessa240{.headerArquivo = padrao::Remessa240Base().headerArquivo,
                       .headerLote = padrao::Remessa240Base().headerLote,
                       .segmentos = {unicred::SegmentoP(), unicred::SegmentoQ(), unicred::SegmentoR()},
                       .trailerLote = padrao::Remessa240Base().trailerLote,
                       .trailerArquivo = padrao::Remessa240Base().trailerArquivo,
                       .prepararTitulo = [](Contexto& c) { unicred::PrepararTitulo240(c); },
                       .antesDoHeader = padrao::Remessa240Base().antesDoHeader},
        .regras = {
            .FormatarNossoNumero =
                [](TZEDiBancoClass&, TZEDiTitulo& t) {
                    // The wallet's two digits and the number, in one string.
                    const QString nosso = t.NossoNumero();
                    // One allocation of the exact size, left uninitialised because the two copies
                    // below fill all of it. If the size changes, the copies have to change with
                    // it, or unset characters would remain in the result.
                    QString r(2 + nosso.size(), Qt::Uninitialized);
                    char16_t* p = reinterpret_cast<char16_t*>(r.data());
                    char16_t digitos[2];
                    // Picks the overload that writes into a buffer, which avoids a temporary
                    // string. Wallet "021" and number "0000012345" give "210000012345", 12
                    // characters in all.
                    digitosCarteiraUnicred(t, digitos);
                    std::copy_n(digitos, 2, p);
                    std::copy_n(nosso.utf16(), nosso.size(), p + 2);
                    return r;
                },
            .MontarCampoLivre = campoLivreUnicred,
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // The readable form, with a slash after the wallet's digits and a dash before
                    // the check digit: wallet "021" and number "0000012345" start as
                    // "21/0000012345-". The digit is calculated on each call, so it follows a
                    // change of wallet or number.
                    return digitosCarteiraUnicred(t) + QLatin1Char('/') + t.NossoNumero() + QLatin1Char('-') +
                           b.CalcularDigitoVerificador(t);
                },
            .DefineCodigoTransmissao = [](const TZEDiBancoClass& b) { return b.Cedente().CodigoCedente; },
            // The common CNAB 400 reader gives its motives as text; they are the numbered ones.
            .CodMotivoRejeicaoToDescricaoTexto =
                [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, const QString& motivo) {
                    // Turns the text into the integer that keys motivos400Unicred, so "08" finds
                    // entry 8. Text that is not a number counts as motive 0. The type is passed
                    // along because the same number has a different text under another event.
                    return b.CodMotivoRejeicaoToDescricao(tipo, int(LerInteiro(motivo).value_or(0)));
                }}};
    return d;
}
