/*
 * Builds the description of bank 136 once, by copying the one of bank 091 and replacing the
 * layouts, code tables and rules that differ. For a remittance, a preparation step first works out
 * the values that can refuse a title and leaves them in c.valores. The layout fields, mostly small
 * functions over the Contexto, then write those values or read the title, the beneficiary and the
 * bank directly. For a return, a header reader checks or fills in the beneficiary, and the detail
 * fields then fill each title, turning codes into texts through the tables here. The functions
 * keep no state apart from constant tables, so whatever passes between the steps travels in the
 * Contexto or in the title itself.
 */
#include "boleto/banks/banco_unicred_rs.h"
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

// Bank 136, UNICRED DO BRASIL: bank 091's free field, codes and segments Q and R, with the nosso
// número's digit over the number alone (weights 2 to 9), its own CNAB 400 detail (fine and
// interest codes, pledge flag, protest or negativation), its own CNAB 240 headers, and its own
// return reading (instruction origin, text motives, settlement channel).
namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;

// Layout version 944 of the batch: version 44 with the short bank name in the headers.
bool nomeCurto(const TZEDiBancoClass& b)
{
    // The number 944 is only a marker inside the program: the batch header writes it as 44. The
    // test is on the bank object, so it follows a layout version set there after the description
    // was built.
    return b.LayoutVersaoLote == 944;
}

QString nomeBancoUnicredES(const TZEDiBancoClass& b)
{
    // Used by the CNAB 400 header and the CNAB 240 file header. The batch header has no bank name
    // field, so there the marker changes nothing but the version number.
    return nomeCurto(b) ? QStringLiteral("UNICRED") : b.Nome;
}

// The protest or negativation code of the title.
QString codigoProtestoUnicredES(const TZEDiTitulo& t)
{
    // Both remittance formats take their code from here. The CNAB 240 preparation goes on to use
    // the result to decide which count of days it needs: 1 and 2 go with protest days, 4 and 5
    // with negativation days, and 0, 3 and 6 with none.
    switch (t.CodigoNegativacao) {
    case cnProtestarCorrido:
        return QStringLiteral("1");
    case cnProtestarUteis:
        return QStringLiteral("2");
    case cnNaoProtestar:
        return QStringLiteral("3");
    case cnNegativar:
        return QStringLiteral("4");
    case cnNaoNegativar:
        return QStringLiteral("6");
    case cnNegativarDiasUteis:
        return QStringLiteral("5");
    default:
        return QStringLiteral("0");
    }
}

// This is the CNAB 400 numbering of the interest codes; the CNAB 240 preparation asks
// unicred::CodigoMoraJuros instead. The two must not be swapped, since each belongs to its own
// layout.
QString codigoMoraJuros400(const TZEDiTitulo& t)
{
    // The amount is tested before the code, so a title marked cjValorDia with an interest of zero
    // gives 5 and not 1. A negative amount gives 5 as well.
    if (!t.ValorMoraJuros.positivo())
        return QStringLiteral("5");
    switch (t.CodigoMoraJuros) {
    case cjValorDia:
        return QStringLiteral("1");
    case cjTaxaMensal:
        return QStringLiteral("2");
    case cjValorMensal:
        return QStringLiteral("3");
    case cjTaxaDiaria:
        return QStringLiteral("4");
    default:
        return QStringLiteral("5");
    }
}

// The pledge flag: only file layout 85 has it; a credit-card title is never pledged.
QString tituloCaucionado(const TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    // For any other file layout the answer is a blank, neither S nor N. Both the CNAB 400 detail
    // and the CNAB 240 preparation rely on this, so the layout test belongs here and not in the
    // callers.
    if (b.LayoutVersaoArquivo != 85)
        return QStringLiteral(" ");
    // Blanks around the kind are ignored and CC matches in either case, so " cc " counts as a
    // credit card. This test comes before CaracTitulo, which is why a credit-card title marked
    // tcCaucionada still gives N.
    const QStringView especie = QStringView(t.EspecieDoc).trimmed();
    if (especie == QLatin1String("31") || especie.compare(QLatin1String("CC"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("N");
    return t.CaracTitulo == tcCaucionada ? QStringLiteral("S") : QStringLiteral("N");
}

// The fine: a percentage of the document's value in cents (code 1) or the percentage itself with
// two decimals (code 2); zeros without a fine.
QString multaUnicredES(const TZEDiTitulo& t, const QString& codigo)
{
    // The result is a bare number in text with neither separator nor padding. The caller gives the
    // code because the two formats choose it differently, and the same percentage yields different
    // digits under each code.
    if (!t.PercentualMulta.positivo())
        return QStringLiteral("0");
    // With a document of 200.00 and a fine of 2 percent, 200.00 times 1.02 is 204.00, the
    // difference is 4.00, and the result is 400 cents. The rounding to two places is done on the
    // difference, just before it becomes cents.
    if (codigo == QLatin1String("1")) {
        const Decimal valor = t.ValorDocumento();
        const Decimal comMulta = valor * (Decimal(1) + t.PercentualMulta / Decimal(100));
        return fonte::Centavos((comMulta - valor).arredondado(2));
    }
    // The document's value plays no part here: 2.5 percent gives 250, whether the title is worth
    // 10.00 or 10000.00.
    if (codigo == QLatin1String("2"))
        return QString::number(t.PercentualMulta.emCasas(2));
    // A code other than 1 or 2 yields zero even when the title has a percentage.
    return QStringLiteral("0");
}

// Both the date and the days must be present. The preparation and two detail fields ask this same
// question, so they agree on whether the value protestoDias exists.
bool protestoUnicredES(const TZEDiTitulo& t)
{
    return t.DataProtesto().isValid() && t.DiasDeProtesto > 0;
}

// Code 3 stands for a title without a fine, and multaUnicredES gives zero in that same case. Code
// and amount therefore agree as long as both keep the same test on PercentualMulta.
QString codigoMulta400UnicredES(const TZEDiTitulo& t)
{
    return t.PercentualMulta.positivo() ? unicred::CodigoMulta(t) : QStringLiteral("3");
}

// The title's own fields write most of the detail; only the fine and the protest days, which can
// refuse the title (a negative amount, days that do not fit), are worked out here first, so the
// refusal names the title before any record is written.
void prepararTitulo400UnicredES(Contexto& c)
{
    TZEDiTitulo& t = c.t();
    // A fixed fine stays recorded in the title as its fine code.
    if (t.MultaValorFixo)
        t.CodigoMulta = cmValorFixo;
    // The fixed-fine mark has to be on the title before this point, because the code is worked out
    // from the title and the code decides whether the amount is in cents or a percentage. The
    // value is stored only for a positive percentage, so a reader must make the same test before
    // asking for it.
    if (t.PercentualMulta.positivo())
        c.valores[QStringLiteral("multa")] = multaUnicredES(t, codigoMulta400UnicredES(t));
    // Five days are stored as 05. The width of two matches positions 159 to 160 of the detail.
    if (protestoUnicredES(t))
        c.valores[QStringLiteral("protestoDias")] = coop::Zeros(QString::number(t.DiasDeProtesto), 2);
}

// The code comes from the bank's command table, which TZEDiBancoUnicredES fills in below. It is
// also compared as text with 04 in the rebate field, so its leading zero matters.
QString comando400UnicredES(const Contexto& c)
{
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

// Holds just the one header field that differs from the standard layout; remessa400UnicredES lays
// it over the standard header.
constexpr LinhaLayout kRemessa400UnicredESCabecalho[] = {
    {80, 94, A, "Nome do banco", [](const Contexto& c) { return nomeBancoUnicredES(c.banco); }}};

Remessa400 remessa400UnicredES()
{
    const Remessa400& base = padrao::Remessa400Base();
    // The detail is put together in position order: position 1, the account fields shared with
    // bank 091, positions 21 to 218 from this function, and then the shared payer fields. Keep
    // that order when adding a field.
    std::vector<Campo> campos = {{1, 1, N, "Código do registro", "1"}};
    for (Campo& c : unicred::Conta400())
        campos.push_back(std::move(c));
    // These fields run from 21 to 218 with no gap and no overlap. Widening one means narrowing its
    // neighbour, or everything after it moves and the bank reads the wrong columns.
    std::vector<Campo> resto = {
        {21, 21, N, "Zero", "0"},
        {22, 24, N, "Carteira",
         [](const Contexto& c, QString& saida) {
             // A carteira that cannot be read as a number is written as zero and does not stop the
             // file.
             AcrescentarNumero(saida, LerInteiro(c.t().Carteira().trimmed()).value_or(0));
         }},
        Campo::Zeros(25, 37),
        {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
        {63, 65, N, "Banco", fonte::NumeroBancoAcrescido},
        {66, 67, N, "Zeros", "00"},
        Campo::Brancos(68, 92),
        {93, 93, N, "Zero", "0"},
        {94, 94, N, "Código da multa", [](const Contexto& c) { return codigoMulta400UnicredES(c.t()); }},
        {95, 104, N, "Multa",
         [](const Contexto& c) {
             // The value is asked for only under the condition that made
             // prepararTitulo400UnicredES store it. If one test changes, the other has to change
             // with it.
             return c.t().PercentualMulta.positivo() ? c.valor(QStringLiteral("multa")) : QStringLiteral("0");
         }},
        {105, 105, N, "Código de juros", [](const Contexto& c) { return codigoMoraJuros400(c.t()); }},
        {106, 106, A, "Fixo", "N"},
        {107, 107, A, "Título caucionado",
         [](const Contexto& c) { return tituloCaucionado(c.banco, c.t()); }},
        Campo::Brancos(108, 108),
        {109, 110, N, "Comando", comando400UnicredES},
        {111, 120, A, "Seu número", [](const Contexto& c) { return c.t().SeuNumero; }},
        {121, 126, N, "Vencimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
        {127, 139, N, "Valor do título",
         [](const Contexto& c, QString& saida) {
             fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
         }},
        Campo::Zeros(140, 149),
        {150, 150, N, "Código do desconto",
         [](const Contexto& c) {
             // Only discount type 1 is announced. Any other type gives 0, although the discount
             // date and the discount per day are still taken from the title further on.
             return c.t().TipoDesconto == 1 ? QStringLiteral("1") : QStringLiteral("0");
         }},
        {151, 156, N, "Data de emissão",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
        {157, 157, N, "Zero", "0"},
        {158, 158, N, "Código de protesto",
         [](const Contexto& c) {
             // Without a protest date and days the code is 3, the same one codigoProtestoUnicredES
             // gives for cnNaoProtestar, whatever CodigoNegativacao says.
             return protestoUnicredES(c.t()) ? codigoProtestoUnicredES(c.t()) : QStringLiteral("3");
         }},
        {159, 160, N, "Dias para protesto",
         [](const Contexto& c) {
             // The zeros go with code 3 in the field before. The stored days exist only when
             // protestoUnicredES is true, hence the same test here.
             return protestoUnicredES(c.t()) ? c.valor(QStringLiteral("protestoDias")) : QStringLiteral("00");
         }},
        {161, 173, N, "Juros",
         [](const Contexto& c, QString& saida) {
             // The same two-decimal form serves an amount and a rate, and position 105 tells which
             // it is. An interest of 1.50 per day and a rate of 1.50 percent per month are both
             // written as 150.
             AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
         }},
        {174, 179, N, "Data do desconto",
         [](const Contexto& c, QString& saida) { comum::AcrescentarDataDesde2000(saida, c.t().DataDesconto); }},
        {180, 192, N, "Desconto por dia",
         [](const Contexto& c, QString& saida) {
             fonte::AcrescentarCentavos(saida, c.t().ValorDescontoAntDia);
         }},
        {193, 203, N, "Nosso número e dígito",
         [](const Contexto& c, QString& saida) {
             // The number and its digit come as a pair from the Contexto and share one field of 11
             // positions, 193 to 203.
             const auto& [nosso, digito] = c.NossoNumeroEDigito();
             // Room for both parts is opened at the end of the output in one go and then filled in
             // place. The pointer leads into that text, so nothing may add to the output until
             // both copies are done.
             QChar* q = AbrirNoFim(saida, nosso.size() + digito.size());
             // The inner copy runs first and returns the place just after the number, which is
             // where the outer copy puts the digit.
             std::copy(digito.begin(), digito.end(), std::copy(nosso.begin(), nosso.end(), q));
         }},
        {204, 205, N, "Zeros", "00"},
        {206, 218, N, "Valor do abatimento",
         [](const Contexto& c) {
             // The rebate goes out only with the command that grants one. On any other command,
             // such as a first registration, a rebate recorded in the title is written as zero.
             return comando400UnicredES(c) == QLatin1String("04")
                        ? fonte::Centavos(c.t().ValorAbatimento)
                        : QStringLiteral("0");
         }},
    };
    // The payer fields close the record, after position 218. They are shared with bank 091, so a
    // change in them reaches both banks.
    for (Campo& c : unicred::Sacado400())
        resto.push_back(std::move(c));
    campos.insert(campos.end(), resto.begin(), resto.end());
    // Header and trailer come from the standard layout, and the detail is a single record for each
    // title. The preparation function goes along with them because the detail reads the values it
    // stores.
    return Remessa400{.cabecalho = base.cabecalho.com(Campos(kRemessa400UnicredESCabecalho)),
                      .detalhe = {{.nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = campos}},
                      .trailer = base.trailer,
                      .prepararTitulo = prepararTitulo400UnicredES};
}

void prepararTitulo240UnicredES(Contexto& c)
{
    // The shared preparation has to come first: the lines below write their own entries into the
    // same c.valores, and the last one written under a key is the one that stays.
    unicred::PrepararTitulo240(c);
    TZEDiTitulo& t = c.t();
    // A beneficiary in Santa Catarina gives the document's first ten characters, to the right.
    if (c.cedente.UF.trimmed().compare(QLatin1String("SC"), Qt::CaseInsensitive) == 0)
        c.valores[QStringLiteral("documento")] =
            PadEsquerda(t.NumeroDocumento.left(10), 15, QLatin1Char(' '));
    // Worked out ahead because it depends on the bank's file layout as well as on the title. It is
    // a blank, not N, when that layout is not 85.
    c.valores[QStringLiteral("caucionado")] = tituloCaucionado(c.banco, t);
    // Under code 5 no interest may go out, so the value is forced to zero even when the title
    // still carries an amount.
    if (unicred::CodigoMoraJuros(t) == QLatin1String("5"))
        c.valores[QStringLiteral("juros")] = QStringLiteral("0");
    const QString codigo = codigoProtestoUnicredES(t);
    // These zeros remain for codes 0, 3 and 6, which take no days.
    QString dias = QStringLiteral("00");
    if (codigo == QLatin1String("1") || codigo == QLatin1String("2")) {
        // Unlike the CNAB 400 detail, which falls back to code 3, this format refuses a title that
        // asks for protest without giving days. The error leaves before the protest and fine
        // values below are stored.
        if (t.DiasDeProtesto < 1)
            throw BoletoError(QStringLiteral("Informar a propriedade DiasDeProtesto !"));
        dias = coop::Zeros(QString::number(t.DiasDeProtesto), 2);
    } else if (codigo == QLatin1String("4") || codigo == QLatin1String("5")) {
        // Negativation has its own count of days. A title with DiasDeProtesto filled in and
        // DiasDeNegativacao at zero is still refused under codes 4 and 5.
        if (t.DiasDeNegativacao < 1)
            throw BoletoError(QStringLiteral("Informar a propriedade DiasDeNegativacao !"));
        dias = coop::Zeros(QString::number(t.DiasDeNegativacao), 2);
    }
    c.valores[QStringLiteral("protestoCodigo")] = codigo;
    c.valores[QStringLiteral("protestoDias")] = dias;
    // The code comes straight from the shared function, without the CNAB 400 step that turns a
    // missing fine into code 3. No such step is needed for the amount, since multaUnicredES gives
    // zero without a percentage whatever the code.
    c.valores[QStringLiteral("multa")] = multaUnicredES(t, unicred::CodigoMulta(t));
}

Remessa240 remessa240UnicredES()
{
    const Remessa240& base = padrao::Remessa240Base();
    // These three sources are used by both headers, so the file and the batch cannot disagree
    // about who the beneficiary is. They read the Contexto when a record is written, not when the
    // layout is built.
    const Fonte nomeCedente = [](const Contexto& c) { return c.cedente.Nome; };
    const Fonte documento = [](const Contexto& c) { return SomenteDigitos(c.cedente.CNPJCPF()); };
    const Fonte tipoInscricao = [](const Contexto& c) { return c.banco.DefineTipoInscricao(); };
    // The fields cover positions 1 to 240 without a gap. The header reader for returns uses
    // several of the same columns: 18 to 32, 53 to 102, 144 to 151 and 158 to 163.
    LayoutRegistro arquivo{
        .nome = QStringLiteral("Header de arquivo"),
        .tamanho = 240,
        .campos = {
            {1, 3, N, "Código do banco", fonte::NumeroBancoAcrescido},
            {4, 7, N, "Lote de serviço", "0000"},
            {8, 8, N, "Tipo de registro", "0"},
            Campo::Brancos(9, 17),
            {18, 18, N, "Tipo de inscrição", tipoInscricao},
            {19, 32, N, "CNPJ/CPF do cedente", documento},
            Campo::Brancos(33, 52),
            {53, 57, N, "Agência", fonte::AgenciaCedenteAcrescida},
            {58, 58, A, "Dígito da agência",
             [](const Contexto& c) { return c.banco.DefineCampoDigitoAgencia(); }},
            {59, 72, N, "Código do cedente",
             [](const Contexto& c) {
                 // The blanks are taken off first, so that padding around the transmission code
                 // does not count as something other than digits. The field name is passed along
                 // for the message.
                 return coop::ExigirDigitos(c.banco.DefineCodigoTransmissao().trimmed(),
                                            QStringLiteral("Código do cedente"), true);
             }},
            {73, 102, A, "Nome do cedente", nomeCedente},
            {103, 132, A, "Nome do banco", [](const Contexto& c) { return nomeBancoUnicredES(c.banco); }},
            Campo::Brancos(133, 142),
            {143, 143, N, "Código remessa", "1"},
            {144, 151, N, "Data de geração",
             [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
            {152, 157, N, "Hora de geração",
             [](const Contexto& c) { return c.agora.time().toString(QStringLiteral("HHmmss")); }},
            {158, 163, N, "Número da remessa",
             [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
            {164, 166, N, "Versão do layout do arquivo",
             [](const Contexto& c, QString& saida) {
                 AcrescentarNumero(saida, c.banco.LayoutVersaoArquivo);
             }},
            {167, 171, N, "Densidade de gravação",
             [](const Contexto& c) { return c.banco.DensidadeGravacao; }},
            {172, 174, N, "Zeros", "000"},
            {175, 191, A, "Literal", "REMESSA-PRODUCAO "},
            Campo::Brancos(192, 240)}};
    // Its columns are not those of the file header: the document has 15 positions here against 14
    // there, and the branch begins at 54 instead of 53. A field cannot be moved from one header to
    // the other unchanged.
    LayoutRegistro lote{
        .nome = QStringLiteral("Header de lote"),
        .tamanho = 240,
        .campos = {{1, 3, N, "Código do banco", fonte::NumeroBancoAcrescido},
                   {4, 7, N, "Lote de serviço", "0001"},
                   {8, 8, N, "Tipo de registro", "1"},
                   {9, 9, A, "Tipo de operação", "R"},
                   {10, 11, N, "Tipo de serviço", "01"},
                   Campo::Brancos(12, 13),
                   {14, 16, N, "Versão do layout do lote",
                    [](const Contexto& c) {
                        // The marker 944 would fit in the three positions and go out as it is, so
                        // it has to be turned into 44 here. Other versions are written as they
                        // stand.
                        return nomeCurto(c.banco) ? QStringLiteral("44")
                                                  : QString::number(c.banco.LayoutVersaoLote);
                    }},
                   Campo::Brancos(17, 17),
                   {18, 18, N, "Tipo de inscrição", tipoInscricao},
                   {19, 33, N, "CNPJ/CPF do cedente", documento},
                   Campo::Brancos(34, 53),
                   {54, 58, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
                   {59, 59, A, "Dígito da agência",
                    [](const Contexto& c) { return c.banco.DefineCampoDigitoAgencia(); }},
                   {60, 72, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
                   {73, 73, A, "Dígito da conta",
                    [](const Contexto& c) { return c.banco.DefineCampoDigitoConta(); }},
                   {74, 103, A, "Nome do cedente", nomeCedente},
                   Campo::Brancos(104, 183),
                   {184, 191, N, "Número da remessa",
                    [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
                   {192, 199, N, "Data de gravação",
                    [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
                   Campo::Zeros(200, 209),
                   Campo::Brancos(210, 240)}};
    // The structure is built afresh and not copied from the standard one, so each standard part
    // still wanted has to be named here, antesDoHeader included. A part left out would take its
    // default value.
    return Remessa240{.headerArquivo = arquivo,
                      .headerLote = lote,
                      .segmentos = {unicred::SegmentoP(), unicred::SegmentoQ(), unicred::SegmentoR()},
                      .trailerLote = base.trailerLote,
                      .trailerArquivo = base.trailerArquivo,
                      .prepararTitulo = prepararTitulo240UnicredES,
                      .antesDoHeader = base.antesDoHeader};
}

// ---- code tables ---------------------------------------------------------------------------

TabelaOcorrencias ocorrenciasUnicredES()
{
    // Each text begins with its own code, because descricaoOcorrenciaUnicredES returns it
    // unchanged. The numbering has a hole at 5, and some numbers mean something else as commands:
    // 6 is a normal settlement here and a change of due date there.
    return TabelaOcorrencias{
        .linhas = {{1, toRetornoLiquidadoEmCartorio, "01-Título Protestado Pago em Cartório"},
                   {2, toRetornoRegistroConfirmado, "02-Instrução Confirmada"},
                   {3, toRetornoInstrucaoRejeitada, "03-Instrução Rejeitada"},
                   {4, toRetornoSustadoJudicial, "04-Título protestado sustado judicialmente"},
                   {6, toRetornoLiquidado, "06-Liquidação Normal"},
                   {7, toRetornoLiquidacaoEmCondicionalEmCartorioComChequeDoProprioDevedor,
                    "07-Título Liquidado em Cartório Com Cheque do Próprio Devedor"},
                   {8, toRetornoTituloProtestadoSustadoJudicialmenteEmDefinitivo,
                    "08-Título Protestado Sustado Judicialmente em Definitivo"},
                   {9, toRetornoLiquidacaoDeTituloDescontado, "09-Liquidação de Título Descontado"},
                   {10, toRetornoProtestado, "10-Protesto Solicitado"},
                   {11, toRetornoProtestoEmCartorio, "11-Protesto em Cartório"},
                   {12, toRetornoSustacaoSolicitada, "12-Sustação Solicitada"},
                   {13, toRetornoTituloUtilizadoComoGarantiaEmOperacaoDeDesconto,
                    "13-Título Utilizado Como Garantia em Operação de Desconto"},
                   {14, toRetornoTituloDescontavelComDesistenciaDeGarantiaEmOperacaoDeDesconto,
                    "14-Título Com Desistência de Garantia em Operação de Desconto"}},
        .tipoPadrao = toRetornoOutrasOcorrencias,
        .codigoPadrao = QStringLiteral("02")};
}

// The pairs go from code to type, the reverse of the write lists in TZEDiBancoUnicredES. The CNAB
// 400 and CNAB 240 command tables share this list. A new command needs an entry here, one in each
// write list concerned and a text in textosComandosUnicredES.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>> kComandosLidosUnicredES = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {11, toRemessaSustarProtestoEManterEmCarteira},
    {22, toRemessaAlterarSeuNumero},
    {23, toRemessaAlterarDadosPagador},
    {25, toRemessaSustarProtestoEBaixar},
    {26, toRemessaProtestarAutomaticamente},
    {40, toRemessaAlteracaoDeStatusDesconto}};

// The texts of the commands an occurrence type stands for, before the texts of the return codes.
const QHash<int, QString>& textosComandosUnicredES()
{
    // Built on the first call and kept until the program ends, so the reference stays valid and
    // two calls give the same table. The search below needs this, as it compares an iterator from
    // one call with the end from another.
    static const QHash<int, QString> t = {{2, QStringLiteral("02-Pedido de Baixa")},
                                          {4, QStringLiteral("04-Concessão de Abatimento")},
                                          {5, QStringLiteral("05-Cancelamento de Abatimento concedido")},
                                          {6, QStringLiteral("06-Alteração de vencimento")},
                                          {9, QStringLiteral("09-Pedido de protesto")},
                                          {11, QStringLiteral("11-Sustar protesto e manter em carteira")},
                                          {22, QStringLiteral("22-Alteração do seu número")},
                                          {23, QStringLiteral("23-Alteração de dados do pagador")},
                                          {25, QStringLiteral("25-Sustar protesto e baixar título")},
                                          {26, QStringLiteral("26-Protesto automático")},
                                          {40, QStringLiteral("40-Alteração de status desconto")}};
    return t;
}

QString descricaoOcorrenciaUnicredES(TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo)
{
    // The order of the two searches matters, because 2, 4, 6, 9 and 11 are in both tables with
    // different meanings. The type toRemessaBaixar leads to code 2 and the text 02-Pedido de
    // Baixa, not to 02-Instrução Confirmada.
    const auto comando =
        textosComandosUnicredES().find(int(LerInteiro(b.TipoOcorrenciaToCodRemessa(tipo)).value_or(0)));
    if (comando != textosComandosUnicredES().end())
        return *comando;
    // Reached when the command code has no text. An unreadable code becomes 0, which no line of
    // the table uses, so the answer is then an empty text.
    const int codigo = int(LerInteiro(b.TipoOcorrenciaToCod(tipo)).value_or(0));
    for (const TabelaOcorrencias::Linha& l : b.Descricao().ocorrencias.linhas) {
        if (l.codigo == codigo)
            return l.texto;
    }
    return {};
}

// The origin of the instruction a return line answers.
QString origemInstrucaoUnicredES(int codigo)
{
    // These codes look like the command codes but are a list of their own: 8 and 31 stand here for
    // the changes that are sent as 22 and 23.
    static const QHash<int, QString> t = {
        {0, QStringLiteral("00 – Sem Tipo de Instrução Origem a informar")},
        {1, QStringLiteral("01 - Remessa")},
        {2, QStringLiteral("02 - Pedido de Baixa")},
        {4, QStringLiteral("04 - Concessão de Abatimento")},
        {5, QStringLiteral("05 - Cancelamento de Abatimento")},
        {6, QStringLiteral("06 - Alteração de vencimento")},
        {8, QStringLiteral("08 - Alteração de Seu Número")},
        {9, QStringLiteral("09 – Protestar")},
        {10, QStringLiteral("10 - Baixa por Decurso de Prazo – Solicitação CIP")},
        {11, QStringLiteral("11 - Sustar Protesto e Manter em Carteira")},
        {25, QStringLiteral("25 - Sustar Protesto e Baixar Título")},
        {26, QStringLiteral("26 – Protesto automático")},
        {31, QStringLiteral("31 - Alteração de outros dados (Alteração de dados do pagador)")},
        {40, QStringLiteral("40 - Alteração de Carteira")}};
    // An origin without an entry, such as 7, gets this fixed text and not an empty one, unlike the
    // motives and the settlement channels.
    return t.value(codigo, QStringLiteral("XX – Evento Não Mapeado"));
}

QString canalLiquidacaoUnicredES(int codigo)
{
    // Zero is a real entry with its own text. This is why the caller turns an unreadable channel
    // into -1, which has no entry and gives an empty text.
    static const QHash<int, QString> t = {{0, QStringLiteral("000 Sem informação relevante")},
                                          {161, QStringLiteral("161 Internet Banking")},
                                          {162, QStringLiteral("162 ATM")},
                                          {163, QStringLiteral("163 Caixa")},
                                          {164, QStringLiteral("164 Retaguarda")},
                                          {165, QStringLiteral("165 Monitor de TED")},
                                          {166, QStringLiteral("166 Compe")},
                                          {167, QStringLiteral("167 DDA")},
                                          {168, QStringLiteral("168 Banco Correspondente")},
                                          {190, QStringLiteral("190 Lotérica")},
                                          {234, QStringLiteral("234 Agendamento")},
                                          {268, QStringLiteral("268 Mobile")},
                                          {308, QStringLiteral("308 Cartório")},
                                          {333, QStringLiteral("333 Pix")}};
    return t.value(codigo);
}

// The code before the first blank is the search key, so each text must begin with it: two digits
// below 100, three from 100 on. Long texts are split into pieces that the language joins; a comma
// between two pieces would cut the text and create a false entry.
const char* const kMotivosNumericosUnicredES[] = {
    "01 - Código do Banco Inválido",
    "04 - Código de Movimento não permitido para a carteira",
    "05 - Código de Movimento Inválido",
    "06 - Número de Inscrição do Beneficiário Inválido",
    "07 - Agência - Conta Inválida",
    "08 - Nosso Número Inválido",
    "09 - Nosso Número Duplicado",
    "10 - Carteira inválida",
    "12 - Tipo de Documento Inválido",
    "15 - Data de Vencimento inferior a 5 dias uteis para remessa gráfica",
    "16 - Data de Vencimento Inválida",
    "17 - Data de Vencimento Anterior à Data de Emissão",
    "18 - Vencimento fora do Prazo de Operação",
    "20 - Valor do Título Inválido",
    "24 - Data de Emissão Inválida",
    "25 - Data de Emissão Posterior à data de Entrega",
    "26 - Código de juros inválido",
    "27 – Valor de juros inválido",
    "28 – Código de Desconto inválido",
    "29 – Valor de Desconto inválido",
    "30 - Alteração de Dados Rejeitada",
    "33 - Valor de Abatimento Inválido",
    "34 - Valor do Abatimento Maior ou Igual ao Valor do título",
    "37 - Código para Protesto Inválido; (Protesto via SGR, não é CRA)",
    "38 - Prazo para Protesto Inválido; (Protesto via SGR, não é CRA)",
    "39 - Pedido de Protesto Não Permitido para o Título",
    "40 - Título com Ordem de Protesto Emitida",
    "41 - Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto ou Instrução de Protesto "
    "não "
    "confirmada pelo cartório",
    "45 - Nome do Pagador não informado",
    "46 - Número de Inscrição do Pagador Inválido",
    "47 - Endereço do Pagador Não Informado",
    "48 - CEP Inválido",
    "52 - Unidade Federativa Inválida",
    "57 – Código de Multa inválido",
    "58 – Data de Multa inválido",
    "59 – Valor / percentual de Multa inválido",
    "60 - Movimento para Título não Cadastrado",
    "63 - Entrada para Título já cadastrado",
    "79 – Data de Juros inválida",
    "80 – Data de Desconto inválida",
    "86 - Seu Número Inválido",
    "101 - Data da apresentação inferior à data de vencimento",
    "102 - Falta de comprovante da prestação de serviço",
    "103 - Nome do sacado incompleto/incorreto",
    "104 - Nome do cedente incompleto/incorreto",
    "105 - Nome do sacador incompleto/incorreto",
    "106 - Endereço do sacado insuficiente",
    "107 - CNPJ/CPF do sacado inválido/incorreto",
    "108 - CNPJ/CPF incompatível c/ o nome do sacado/sacador/avalista",
    "109 - CNPJ/CPF do sacado incompatível com o tipo de documento",
    "110 - CNPJ/CPF do sacador incompatível com a espécie",
    "111 - Título aceito sem a assinatura do sacado",
    "112 - Título aceito rasurado ou rasgado",
    "113 - Título aceito – falta título (ag ced: enviar)",
    "114 - CEP incorreto",
    "115 - Praça de pagamento incompatível com endereço",
    "116 - Falta número do título",
    "117 - Título sem endosso do cedente ou irregular",
    "118 - Falta data de emissão do título",
    "119 - Título aceito: valor por extenso diferente do valor por numérico",
    "120 - Data de emissão posterior ao vencimento",
    "121 - Espécie inválida para protesto",
    "122 - CEP do sacado incompatível com a praça de protesto",
    "123 - Falta espécie do título",
    "124 - Saldo maior que o valor do título",
    "125 - Tipo de endosso inválido",
    "126 - Devolvido por ordem judicial",
    "127 - Dados do título não conferem com disquete",
    "128 - Sacado e Sacador/Avalista são a mesma pessoa",
    "129 - Corrigir a espécie do título",
    "130 - Aguardar um dia útil após o vencimento para protestar",
    "131 - Data do vencimento rasurada",
    "132 - Vencimento – extenso não confere com número",
    "133 - Falta data de vencimento no título",
    "134 - DM/DMI sem comprovante autenticado ou declaração",
    "135 - Comprovante ilegível para conferência e microfilmagem",
    "136 - Nome solicitado não confere com emitente ou sacado",
    "137 - Confirmar se são 2 emitentes. Se sim, indicar os dados dos 2",
    "138 - Endereço do sacado igual ao do sacador ou do portador",
    "139 - Endereço do apresentante incompleto ou não informado",
    "140 - Rua / Número inexistente no endereço",
    "141 - Informar a qualidade do endosso (M ou T)",
    "142 - Falta endosso do favorecido para o apresentante",
    "143 - Data da emissão rasurada",
    "144 - Protesto de cheque proibido – motivo 20/25/28/30 ou 35",
    "145 - Falta assinatura do emitente no cheque",
    "146 - Endereço do emitente no cheque igual ao do banco sacado",
    "147 - Falta o motivo da devolução no cheque ou motivo ilegível",
    "148 - Falta assinatura do sacador no título",
    "149 - Nome do apresentante não informado/incompleto/incorreto",
    "150 - Erro de preenchimento do título",
    "151 - Título com direito de regresso vencido",
    "152 - Título apresentado em duplicidade",
    "153 - Título já protestado",
    "154 - Letra de Câmbio vencida – falta aceite do sacado",
    "155 - Título – falta tradução por tradutor público",
    "156 - Falta declaração de saldo assinada no título",
    "157 - Contrato de Câmbio – falta conta gráfica",
    "158 - Ausência do Documento Físico",
    "159 - Sacado Falecido",
    "160 - Sacado Apresentou Quitação do Título",
    "161 - Título de outra jurisdição territorial",
    "162 - Título com emissão anterior à concordata do sacado",
    "163 - Sacado consta na lista de falência",
    "164 - Apresentante não aceita publicação de edital",
    "165 - Dados do sacador em branco ou inválido",
    "166 - Título sem autorização para protesto por edital",
    "167 - Valor divergente entre título e comprovante",
    "168 - Condomínio não pode ser protestado para fins falimentares",
    "169 - Vedada a intimação por edital para protesto falimentar",
    "170 - Dados do Cedente em branco ou inválido"};

// The number after the letter has no leading zero: the keys are E1 and E10, not E01. The CNAB 400
// reader takes two characters at a time, so the three-character codes can only be reached by a
// caller that passes the full text.
const char* const kMotivosAlfanumericosUnicredES[] = {
    "A5 - Título Liquidado",
    "A8 - Valor do Abatimento Inválido para Cancelamento",
    "C0 – Sistema Intermitente – Entre em contato com sua Cooperativa",
    "C1 - Situação do título Aberto",
    "C3 - Status do Borderô Inválido",
    "C4 - Nome do Beneficiário Inválido",
    "C5 - Documento Inválido",
    "C6 - Instrução não Atualiza Cadastro do Título",
    "C7 – Título não registrado na CIP",
    "C8 – Situação do Borderô inválida",
    "C9 – Título inválido conforme situação CIP",
    "C10 - Protesto: Título precisa estar em Aberto",
    "D0 – Beneficiário não autorizado a operar com produto Desconto",
    "D1 – Alteração de status de desconto não permitido para título",
    "D2 – Operação de desconto não permitida para título vencido",
    "D3 - Alteração de status de desconto não permitido para situação do título",
    "E0 - CEP indicado para o endereço do Pagador não compatível com os Correios",
    "E1 - Logradouro para o endereço do Pagador não compatível com o CEP indicado",
    "E2 – Tipo de logradouro para o endereço do Pagador não compatível o CEP indicado",
    "E3 – Bairro para o endereço do Pagador não compatível com o CEP indicado",
    "E4 – Cidade para o endereço do Pagador não compatível com o CEP indicado",
    "E5 – UF para o endereço do Pagador não compatível com o CEP indicado",
    "E6 – Dados do segmento/registro opcional de endereço do pagador, incompletos no arquivo remessa",
    "E7 – Beneficiário não autorizado a enviar boleto por e-mail",
    "E8 – Indicativo para pagador receber boleto por e-mail sinalizado, porém sem o endereço do e-mail",
    "E9 – Beneficiário não autorizado a enviar títulos para protesto",
    "E10 – Instrução \"09 – Protestar\", usada erroneamente para título a vencer ou ainda dentro do período "
    "de "
    "Carência de \"1 dia\" do vencimento, referente a liquidação por Compensação",
    "E11 - Instrução \"26 – Protesto Automático\", usada erroneamente para título vencido",
    "E12 - Cancelamento de protesto automático não permitido, título não possui configuração de protesto "
    "automático",
    "E13 - Configuração de Número de Dias para Protesto, foi informado para cancelamento de protesto "
    "automático",
    "E14 - Configuração de Número de Dias para Protesto, não foi informado para protesto automático",
    "E15 - Cancelamento de protesto automático não permitido, para protesto já enviado a cartório",
    "E16 - Código para Protesto inválido",
    "E17 – Instrução não permitida para título descontado",
    "E18 - Configuração de Número de Dias para Protesto, foi informado para opção de não protestar",
    "E19 – Baixa por decurso de prazo foi encaminhada em duplicidade pela CIP",
    "E20 – Títulos com múltiplos pagamentos devem ter permissão para receber qualquer valor de pagamento",
    "E21 – Instrução não permitida para títulos com múltiplos pagamentos",
    "E22 – Funcionalidade para títulos com múltiplos pagamentos não está habilitada",
    "E23 – Quantidade de pagamentos parciais, deve ser 99",
    "E24 – Quantidade de pagamentos parciais não deve ser informado",
    "E25 - Modelo de calculo invalido para titulo com pagamentos parciais"};

// A table of texts that begin with their code, up to the first blank.
QHash<QString, QString> porCodigo(const char* const* inicio, const char* const* fim)
{
    QHash<QString, QString> t;
    // The end is the address just past the last item, as std::end gives it, so the tables can grow
    // without a count to maintain.
    for (const char* const* p = inicio; p != fim; ++p) {
        const QString texto = QString::fromUtf8(*p);
        // The key stops at the first blank, so it does not matter whether a hyphen or a dash
        // follows: "27 – Valor de juros inválido" is stored under 27. Should two texts share a
        // code, the later one replaces the earlier.
        t.insert(texto.section(QLatin1Char(' '), 0, 0), texto);
    }
    return t;
}

// The text of a motive given as the file writes it: a number, or a letter and a number.
QString motivoUnicredES(const QString& codigo)
{
    // Both tables are built on the first call and reused for every title read afterwards.
    static const QHash<QString, QString> numericos =
        porCodigo(std::begin(kMotivosNumericosUnicredES), std::end(kMotivosNumericosUnicredES));
    static const QHash<QString, QString> alfanumericos =
        porCodigo(std::begin(kMotivosAlfanumericosUnicredES), std::end(kMotivosAlfanumericosUnicredES));
    // The code 00 is answered here because the numeric table has no entry for it, and the test
    // below would turn it into an empty text.
    if (codigo == QLatin1String("00"))
        return QStringLiteral("00 - Sem Complemento a informar");
    if (const auto n = LerInteiro(codigo)) {
        if (*n < 1)
            return {};
        // The number is put back into the form of the keys, so 5 and 005 both look for 05, while
        // 101 is searched as it is. A number missing from the table, such as 2, gives an empty
        // text.
        return numericos.value(*n < 100 ? ZerosEsquerda(*n, 2) : QString::number(*n));
    }
    // The search is exact, with case and blanks included: A5 is found and a5 is not. An unknown
    // code gives an empty text.
    return alfanumericos.value(codigo);
}

// ---- returns -------------------------------------------------------------------------------

void cabecalho400UnicredES(Contexto& c, const QStringList& linhas)
{
    // At least one line is required here. The second is optional: QStringList::value gives an
    // empty text when it is absent, and the fields cut from it are then empty too.
    const QString& h = linhas.at(0);
    const QString linha2 = linhas.value(1);
    TZEDiBoleto& b = c.boleto;
    TZEDiCedente& ced = c.cedente;
    const QString codigo = Trecho(h, 108, 121).trimmed();
    const QString nome = Trecho(h, 47, 76).trimmed();
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 101, 107)).value_or(0));
    // A date of zeros or blanks leaves DataArquivo as it was. The file number above, in contrast,
    // is set to 0 when it cannot be read.
    if (LerInteiro(Trecho(h, 95, 100)).value_or(0) > 0)
        b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    // The branch, the account and the document are not in the header, so they are taken from the
    // first record after it. Here mid counts from zero, so index 17 is position 18 in the terms of
    // Trecho.
    const QString agencia = linha2.mid(17, c.banco.TamanhoAgencia).trimmed();
    const QString conta = Trecho(linha2, 23, 30).trimmed();
    const bool fisica = LerInteiro(Trecho(linha2, 2, 3)).value_or(0) == 1;
    // The document field is 14 positions wide. A person's CPF fills only the last 11, from 7 to
    // 17, while a CNPJ takes them all, from 4 to 17.
    const QString documento = fisica ? Trecho(linha2, 7, 17) : Trecho(linha2, 4, 17);
    // The check is made before any beneficiary field is changed. The file's number and date are
    // already in the boleto by then.
    c.banco.ValidarDadosRetorno(agencia, conta, false, QString());
    if (!b.LeCedenteRetorno) {
        // The settings may hold the code without its leading zeros, so it is padded to the 14
        // positions of the file: 12345 is compared as 00000000012345. Only this branch compares
        // the code; when the beneficiary is read from the file, the code is taken over instead.
        if (codigo != PadEsquerda(ced.CodigoCedente, 14, QLatin1Char('0')))
            throw EZEDiBoleto(QStringLiteral("Código da Empresa do arquivo inválido"));
        return;
    }
    // Taken only when asked: a file read against the settings leaves them as they were.
    ced.SetTipoInscricao(fisica ? pFisica : pJuridica);
    ced.SetCNPJCPFDoRetorno(documento);
    ced.CodigoCedente = codigo;
    ced.Nome = nome;
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = Trecho(linha2, 31, 31);
}

Retorno400 retorno400UnicredES()
{
    // The columns are those of the return detail and differ from the remittance's. The nosso
    // número size given at the end, 17, is the width of positions 46 to 62, so the two must change
    // together. The occurrence is declared over the whole line because it needs two places far
    // apart.
    return Retorno400{
        .lerCabecalho = cabecalho400UnicredES,
        .detalhe = {{280, 305, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                    {117, 126, QStringLiteral("Número do documento"),
                     ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                    {1, 400, QStringLiteral("Ocorrência"),
                     [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                         // An answer to an instruction is typed by the instruction; the others by their code.
                         const int origem = int(LerInteiro(Trecho(l, 327, 328)).value_or(0));
                         // Inside this function the list hides the porCodigo function above. An
                         // origin that cannot be read counts as 0 and so falls in the list.
                         static const QList<int> porCodigo = {0, 1, 6, 7, 9, 13, 14};
                         // With origin 1 and code 06 the type is the normal settlement. With
                         // origin 2 the code at 109 to 110 is not looked at: the origin itself is
                         // searched among the commands, where 2 is toRemessaBaixar.
                         t.OcorrenciaOriginal.Tipo = porCodigo.contains(origem)
                                                         ? c.banco.CodOcorrenciaToTipo(int(
                                                               LerInteiro(Trecho(l, 109, 110)).value_or(0)))
                                                         : c.banco.CodOcorrenciaToTipoRemessa(origem);
                     }},
                    {319, 326, QStringLiteral("Motivos"),
                     [](Contexto&, TZEDiTitulo& t, const QString& v) {
                         // The eight positions hold four motives of two characters each, at 319,
                         // 321, 323 and 325.
                         for (int i = 0; i < 4; ++i) {
                             QString m = v.mid(2 * i, 2);
                             // A blank motive is recorded as 00, so the list of codes gains four
                             // entries for each line, whatever is filled in.
                             if (m.trimmed().isEmpty())
                                 m = QStringLiteral("00");
                             t.MotivoRejeicaoComando << m;
                             // Texts are added only for real motives, so the list of texts can be
                             // shorter than the list of codes. With 08, 00, 16 and 00 there are
                             // four codes and two texts: do not pair the lists by index.
                             if (m != QLatin1String("00"))
                                 t.DescricaoMotivoRejeicaoComando << motivoUnicredES(m);
                         }
                     }},
                    {111, 116, QStringLiteral("Data da ocorrência"),
                     ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"), true)},
                    {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
                    {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                    {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
                    {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
                    {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
                    {306, 318, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
                    {254, 266, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
                    {46, 62, QStringLiteral("Nosso número"), ler::NossoNumero()},
                    {182, 188, QStringLiteral("Despesa de cobrança"),
                     ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                    {166, 168, QStringLiteral("Banco liquidante"),
                     [](Contexto&, TZEDiTitulo& t, const QString& v) {
                         // An unreadable bank number becomes -1, which keeps it apart from a bank
                         // number of 0 in the file.
                         t.Liquidacao.Banco = int(LerInteiro(v).value_or(-1));
                     }},
                    {169, 172, QStringLiteral("Agência liquidante"),
                     [](Contexto&, TZEDiTitulo& t, const QString& v) {
                         // The branch stays as text, so its leading zeros survive. The origin is
                         // cleared along with it, so that no value from elsewhere stays beside the
                         // new branch.
                         t.Liquidacao.Agencia = v;
                         t.Liquidacao.Origem.clear();
                     }},
                    {176, 181, QStringLiteral("Data do crédito"),
                     ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}},
        .tamanhoNossoNumero = [](const Contexto&) { return 17; }};
}

void cabecalho240UnicredES(Contexto& c, const QStringList& linhas)
{
    // In this format the first line holds everything the reader needs, the document included, so
    // the second is not looked at.
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    const bool fisica = Trecho(h, 18, 18) == QLatin1String("1");
    // As in the CNAB 400 reader, a CPF is the last 11 positions of the field, 22 to 32, and a CNPJ
    // the full 14, from 19 on.
    const QString documento = fisica ? Trecho(h, 22, 32) : Trecho(h, 19, 32);
    // This check is given the document, with branch and account empty, whereas the CNAB 400 reader
    // gives branch and account and leaves the document empty.
    c.banco.ValidarDadosRetorno(QString(), QString(), false, documento);
    // Called whether or not the beneficiary is to be taken from the file, so it must stay above
    // the return below.
    b.NomearBeneficiarioRetorno(Trecho(h, 53, 57), Trecho(h, 59, 72), true);
    if (!b.LeCedenteRetorno)
        return;
    // From here on the beneficiary's settings are overwritten. The account and its digit are not
    // among them: they keep the values they had.
    TZEDiCedente& ced = c.cedente;
    ced.Nome = Trecho(h, 73, 102).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.SetAgencia(Trecho(h, 53, 57).trimmed());
    ced.AgenciaDigito = Trecho(h, 58, 58);
    ced.CodigoCedente = Trecho(h, 59, 72).trimmed();
    ced.SetTipoInscricao(fisica ? pFisica : pJuridica);
}

Retorno240 retorno240UnicredES()
{
    // Starts from the standard CNAB 240 reader and changes only the header, some fields of segment
    // T and the two steps that follow segments T and U.
    Retorno240 r = padrao::Retorno240Base();
    r.lerCabecalho = cabecalho240UnicredES;
    std::vector<CampoRetorno> t;
    for (const CampoRetorno& c : r.segmentoT) {
        // The standard fields are recognised by their names, so these texts must match the
        // standard ones letter for letter. A standard field renamed elsewhere would slip through
        // and be read beside its replacement.
        if (c.nome == QLatin1String("Seu número") || c.nome == QLatin1String("Número do documento") ||
            c.nome == QLatin1String("Nosso número"))
            continue;
        t.push_back(c);
    }
    // The 15 positions fill both the title's own number and the document number, which therefore
    // end up equal after a CNAB 240 return.
    t.push_back(
        {59, 73, QStringLiteral("Seu número e documento"), [](Contexto&, TZEDiTitulo& ti, const QString& v) {
             ti.SeuNumero = v;
             ti.NumeroDocumento = v;
         }});
    t.push_back({39, 57, QStringLiteral("Nosso número"), ler::NossoNumero()});
    // Assigned only after the loop, because the loop is still reading from this same list.
    r.segmentoT = std::move(t);
    r.aposSegmentoT = [](Contexto&, TZEDiTitulo& ti, const QString& l) {
        // The eight positions are taken as one code once the blanks are off, so a field holding
        // only A5 finds its text. Code and text are both added for each segment T, even when the
        // text is empty, which keeps these two lists the same length.
        const QString motivo = Trecho(l, 214, 221).trimmed();
        ti.MotivoRejeicaoComando << motivo;
        ti.DescricaoMotivoRejeicaoComando << motivoUnicredES(motivo);
    };
    r.aposSegmentoU = [](Contexto&, TZEDiTitulo& ti, const QString& l) {
        // The channel is kept as written, with its three digits, and turned into a number only for
        // the search: 333 gives the Pix text.
        ti.CodigoLiquidacao = Trecho(l, 108, 110);
        ti.CodigoLiquidacaoDescricao =
            canalLiquidacaoUnicredES(int(LerInteiro(ti.CodigoLiquidacao).value_or(-1)));
        // Positions 108 to 110 are the channel: no other expenses come in the segment.
        ti.ValorOutrasDespesas = Decimal();
    };
    // This is the width of positions 39 to 57, the field declared above for segment T.
    r.tamanhoNossoNumero = [](const Contexto&) { return 19; };
    return r;
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoUnicredES()
{
    // Built on the first call and shared by all later ones. Callers get a reference to a constant
    // that lives as long as the program, so nothing specific to one title or one beneficiary may
    // be put in it.
    static const DescricaoBanco d = [] {
        // Whatever is not replaced below stays as bank 091 has it, so a change to that description
        // also reaches this bank. To keep the two apart on some point, set the field here.
        DescricaoBanco e = TZEDiBancoUnicredRS();
        e.nomeClasse = QStringLiteral("TZEDiBancoUnicredES");
        e.numero = 136;
        e.digito = 8;
        e.nome = QStringLiteral("UNICRED DO BRASIL");
        e.tamanhoConta = 10;
        e.tamanhoCarteira = 2;
        e.identificacaoSistema = QStringLiteral("000");
        e.codigosMoraAceitos = QStringLiteral("125");
        e.multiplicadorFinalDV = 9;
        // This is the value tituloCaucionado tests for, so the pledge flag is on by default and
        // turns into a blank when another file layout is chosen.
        e.layoutVersaoArquivo = 85;
        // The default batch layout writes the full bank name. Setting 944 on the bank object keeps
        // the written version at 44 and switches to the short name.
        e.layoutVersaoLote = 44;
        e.ocorrencias = ocorrenciasUnicredES();
        // The commands that both formats write alike. They go from type to code, and each format
        // adds its own pairs to a copy.
        const std::vector<std::pair<TZEDiTipoOcorrencia, int>> comuns = {{toRemessaBaixar, 2},
                                                                         {toRemessaConcederAbatimento, 4},
                                                                         {toRemessaCancelarAbatimento, 5},
                                                                         {toRemessaAlterarVencimento, 6},
                                                                         {toRemessaProtestar, 9},
                                                                         {toRemessaAlterarDadosPagador, 23}};
        e.comandos = {.linhas = kComandosLidosUnicredES, .soEscrita = comuns, .soEscritaEscreve = true};
        // These five pairs serve the CNAB 400 remittance. Codes 26 and 40 are written only there,
        // though both formats carry them in the shared read list.
        e.comandos.soEscrita.insert(e.comandos.soEscrita.end(),
                                    {{toRemessaAlterarSeuNumero, 22},
                                     {toRemessaSustarProtestoEBaixar, 25},
                                     {toRemessaSustarProtestoEManterEmCarteira, 11},
                                     {toRemessaProtestarAutomaticamente, 26},
                                     {toRemessaAlteracaoDeStatusDesconto, 40}});
        TabelaComandos c240{.linhas = kComandosLidosUnicredES, .soEscrita = comuns, .soEscritaEscreve = true};
        // The CNAB 240 list writes 25, 11 and 22 for other types than the CNAB 400 one does: 11
        // stands here for toRemessaCancelarInstrucaoProtesto and there for
        // toRemessaSustarProtestoEManterEmCarteira. A pair added to one list does not reach the
        // other.
        c240.soEscrita.insert(c240.soEscrita.end(), {{toRemessaCancelarInstrucaoProtestoBaixa, 25},
                                                     {toRemessaCancelarInstrucaoProtesto, 11},
                                                     {toRemessaAlterarControleParticipante, 22}});
        e.comandos240 = c240;
        // Motives come as text and are read by the bank's own tables.
        e.motivos = TabelaMotivos{};
        // Both motive tables came with the copied description, so each has to be emptied
        // separately.
        e.motivos240.reset();
        e.remessa400 = remessa400UnicredES();
        e.remessa240 = remessa240UnicredES();
        e.retorno400 = retorno400UnicredES();
        e.retorno240 = retorno240UnicredES();
        // The nosso número is returned as it stands, without padding or a digit. The rule after it
        // is the one that adds the hyphen and the check digit.
        e.regras.FormatarNossoNumero = [](TZEDiBancoClass&, TZEDiTitulo& t) { return t.NossoNumero(); };
        e.regras.MontarCampoNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            return t.NossoNumero() + QLatin1Char('-') + b.CalcularDigitoVerificador(t);
        };
        // Replaces the description by occurrence type with the search that tries the commands
        // before the return codes.
        e.regras.TipoOcorrenciaToDescricao = descricaoOcorrenciaUnicredES;
        // The engine's motive question answers with the origin of the instruction.
        e.regras.CodMotivoRejeicaoToDescricao = [](TZEDiBancoClass&, TZEDiTipoOcorrencia, int codigo) {
            return origemInstrucaoUnicredES(codigo);
        };
        // The answer depends on whether a number or a text is given: the number 6 above means the
        // origin 06 - Alteração de vencimento, while the text 06 here means the motive 06 - Número
        // de Inscrição do Beneficiário Inválido. In both, the occurrence type is ignored.
        e.regras.CodMotivoRejeicaoToDescricaoTexto = [](TZEDiBancoClass&, TZEDiTipoOcorrencia,
                                                        const QString& motivo) {
            return motivoUnicredES(motivo);
        };
        return e;
    }();
    return d;
}
