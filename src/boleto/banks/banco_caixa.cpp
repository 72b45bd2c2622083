/*
 * Supplies the description of bank 104: how its digits and free field are computed, how its
 * remittance records are laid out and how its return lines are read back into titles.
 * TZEDiCaixaEconomica gathers these parts into one static DescricaoBanco. The small functions at
 * the top derive the modality, the 17-digit number and the beneficiary's code; layouts and slip
 * rules share them, so a change there moves file, free field and printed text together. The CNAB
 * 400 detail needs prepararTitulo to have run first, since that sets two instructions it writes.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

#include <algorithm>

// Bank 104, Caixa Econômica Federal, in its current layout: wallets "RG" and "SR", a 17-digit nosso
// número made of the modality and fifteen digits, the beneficiary code with its own digit, and a
// free field closed by a digit of its own; every digit is the módulo-11 remainder with weights 9
// down to 2 (10 gives 0). CNAB 400 with a message record, CNAB 240 with P, Q, R and S.
namespace {

using namespace boleto;
using enum TipoCampo;

// A remainder of module 11 runs from 0 to 10, and 10 is the one value that takes two characters.
// The substitution keeps the digit one position wide, which the fixed widths of the free field
// depend on. The same rule object serves dvCaixa and the bank's description.
const RegraDigito& regraCaixa()
{
    static const RegraDigito r{
        .pesoInicial = 9, .pesoFinal = 2, .resultado = RegraDigito::Resto, .substituicoes = {{10, "0"}}};
    return r;
}

// Returns text and not a number, so that callers can append it directly to the digits it closes.
// It serves the nosso número, the beneficiary's code and the free field alike.
QString dvCaixa(const QString& digitos)
{
    return CalcularDigito(regraCaixa(), digitos).texto;
}

// Being marked as not returning, it lets modalidadeCaixa end on this call without a return value
// and without a compiler warning.
[[noreturn]] void recusarCarteiraCaixa()
{
    throw BoletoError(QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\""));
}

// Whatever is not tbCliEmite counts as issued by the bank, including the values for reissue and
// pre-issue. A new value of ResponEmissao would fall on the bank's side here, and so change the
// modality.
bool bancoEmiteCaixa(const TZEDiBancoClass& b)
{
    return b.Cedente().ResponEmissao != tbCliEmite;
}

// The first digit of the modality comes from the wallet and the second from who issues the slip:
// RG gives 11 or 14, SR gives 21 or 24. The wallet must match exactly; another text, an empty one
// included, raises an error, so neither the number nor the free field is built for such a title.
QString modalidadeCaixa(const TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    if (t.Carteira() == QLatin1String("RG"))
        return bancoEmiteCaixa(b) ? QStringLiteral("11") : QStringLiteral("14");
    if (t.Carteira() == QLatin1String("SR"))
        return bancoEmiteCaixa(b) ? QStringLiteral("21") : QStringLiteral("24");
    recusarCarteiraCaixa();
}

// Other characters are dropped from the number before it is filled with zeros to fifteen digits.
// For wallet RG issued by the client, "123" becomes "14" and "000000000000123", that is
// 14000000000000123. Callers cut this result by fixed offsets, so its length of 17 must hold.
QString nossoNumero17Caixa(const TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    return modalidadeCaixa(b, t) + PadEsquerda(SomenteDigitos(t.NossoNumero()), 15);
}

// Decides whether the beneficiary's code has seven digits or six. File version 107 counts only
// together with lot version 67, while file version 7 is enough alone. The versions 50 and 30 that
// the bank's description sets by default give six digits.
bool codigo7Caixa(const TZEDiBancoClass& b)
{
    return (b.LayoutVersaoArquivo == 107 && b.LayoutVersaoLote == 67) || b.LayoutVersaoArquivo == 7;
}

// The code is filled with zeros on the left to the width in force: "1234" becomes "001234", or
// "0001234" with seven digits. A longer code is cut to its first digits. agenciaECodigoCaixa
// repeats this result without calling it, so the two must change together.
QString codigoCedenteCaixa(const TZEDiBancoClass& b)
{
    return PadEsquerda(b.Cedente().CodigoCedente, codigo7Caixa(b) ? 7 : 6);
}

// Builds the 25 digits of the free field. The code part takes 7, the rearranged nosso número 17,
// and one digit closes them.
QString campoLivreCaixa(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const QString nn = nossoNumero17Caixa(b, t);
    const QString codigo = codigoCedenteCaixa(b);
    // A six-digit code brings its own check digit and a seven-digit one goes without, so both fill
    // seven positions. The 17 digits are then interleaved: 14 000 123 456789012 is written as 000,
    // 1, 123, 4, 456789012, with the two digits of the modality standing between the groups of the
    // number.
    const QString inicio = (codigo7Caixa(b) ? codigo : codigo + dvCaixa(codigo)) + nn.mid(2, 3) +
                           nn.mid(0, 1) + nn.mid(5, 3) + nn.mid(1, 1) + nn.mid(8, 9);
    // The last digit covers the whole 24 before it, the code's own digit included, so it has to be
    // computed after the rest is in its final order.
    return inicio + dvCaixa(inicio);
}

// The way back from modalidadeCaixa for return files. 11 and 14 both give RG, 21 and 24 both give
// SR, so who issued the slip is not recovered from the modality. Zero is refused too;
// carteiraDaModalidadeCaixa sorts it out before calling.
QString modalidadeParaCarteiraCaixa(int modalidade)
{
    if (modalidade == 11 || modalidade == 14)
        return QStringLiteral("RG");
    if (modalidade == 21 || modalidade == 24)
        return QStringLiteral("SR");
    throw BoletoError(QStringLiteral("Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\""));
}

// A number of days in two positions: one that does not fit is refused, never cut to its first digits.
QString diasCaixa(qint64 dias, int largura)
{
    // The length is checked on the bare number, before the padding that would shorten it. In two
    // positions 5 gives "05" and 99 still fits, while 100 raises the error; cut, it would have
    // gone out as 10 days.
    const QString v = QString::number(dias);
    if (v.size() > largura)
        throw BoletoError(QStringLiteral("%1 dias não cabem em %2 posições").arg(dias).arg(largura));
    return PadEsquerda(v, largura);
}

// The number's fifteen digits after the modality (zeros for a title the bank numbers), added to
// the end of destino: its digits, the first fifteen of a longer run; the field zero-fills a shorter one.
void nossoNumero400Caixa(const Contexto& c, QString& destino)
{
    // The test is on the modality, so it also refuses a wallet other than RG or SR. Only 11, an RG
    // title issued by the bank, goes out with zeros; an SR title issued by the bank, modality 21,
    // still sends its own number.
    if (modalidadeCaixa(c.banco, c.t()) == QLatin1String("11")) {
        std::fill_n(AbrirNoFim(destino, 15), 15, QLatin1Char('0'));
        return;
    }
    // The destination may already hold the positions written before this field, so the length is
    // measured from here and not from the start of the string.
    const qsizetype antes = destino.size();
    AcrescentarSomenteDigitos(destino, c.t().NossoNumero());
    // Only the digits added by this call are cut. If 17 digits were appended, the last two go and
    // the earlier positions of the record stay untouched.
    if (destino.size() - antes > 15)
        CortarEm(destino, antes + 15);
}

// The branch's last four digits and the beneficiary's code (the 7-digit code after three zeros),
// as codigoCedenteCaixa and Ultimos give them, added to the end of destino.
void agenciaECodigoCaixa(const Contexto& c, QString& destino)
{
    // The field has ten positions in both cases: four of the branch and six of the code, or three
    // zeros and seven of the code. With the long code the branch is not sent here at all.
    const bool codigo7 = codigo7Caixa(c.banco);
    if (codigo7) {
        destino += QLatin1String("000");
    } else {
        const QString& agencia = c.cedente.Agencia();
        // Counts the digits to pass over so that the last four remain. Branch "01234" has five
        // digits, so one is skipped and "1234" is written. With four digits or fewer the count is
        // zero or negative and nothing is skipped.
        qsizetype pular = QuantosDigitos(agencia) - 4;
        for (const QChar ch : agencia) {
            // Separators are passed over before the count is touched, since QuantosDigitos counted
            // digits alone. Counting them here as well would drop too few digits of the branch.
            if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                continue;
            if (pular > 0)
                --pular;
            else
                destino += ch;
        }
    }
    const QString& codigo = c.cedente.CodigoCedente;
    const qsizetype largura = codigo7 ? 7 : 6;
    // A code that is long enough gives its first digits, the same cut that codigoCedenteCaixa
    // makes. The return matters: below it the missing width is assumed to be greater than zero.
    if (codigo.size() >= largura) {
        destino += QStringView(codigo).first(largura);
        return;
    }
    // The zeros are opened at the end of the destination and filled before the code is appended,
    // which puts them on its left: "1234" in six positions gives "001234".
    std::fill_n(AbrirNoFim(destino, largura - codigo.size()), largura - codigo.size(), QLatin1Char('0'));
    destino += codigo;
}

// CNAB 400 has its own command codes, which differ from those in the comandos table of the bank's
// description. Granting a rebate is 03 here and 4 there, and changing the due date is 05 here and
// 6 there. Keep the two lists apart when adding a command.
QString comando400Caixa(const Contexto& c)
{
    switch (c.t().OcorrenciaOriginal.Tipo) {
    case toRemessaBaixar:
        return QStringLiteral("02");
    case toRemessaConcederAbatimento:
        return QStringLiteral("03");
    case toRemessaCancelarAbatimento:
        return QStringLiteral("04");
    case toRemessaAlterarVencimento:
        return QStringLiteral("05");
    case toRemessaAlterarUsoEmpresa:
        return QStringLiteral("06");
    case toRemessaAlterarPrazoProtesto:
        return QStringLiteral("07");
    case toRemessaAlterarNomeEnderecoSacado:
        return QStringLiteral("08");
    case toRemessaAlterarDadosSacadorAvalista:
        return QStringLiteral("09");
    case toRemessaAlterarDadosEmissaoBloqueto:
        return QStringLiteral("10");
    case toRemessaAlterarValorDataDeDesconto:
        return QStringLiteral("11");
    case toRemessaAlterarDevolucaoProtesto:
        return QStringLiteral("12");
    case toRemessaAlterarValorTitulo:
        return QStringLiteral("13");
    // The entry of a title has no case of its own and gets 01 here, and so does an occurrence that
    // is not listed above. A new command therefore needs its own case, or the record goes out as
    // an entry.
    default:
        return QStringLiteral("01");
    }
}

// Whatever is not pFisica is written as 02. The detail and the message record both take the type
// from here, so they agree on the same beneficiary.
QString inscricaoCaixa(const Contexto& c)
{
    return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
}

// Zeros are sent unless there is interest to charge and a valid date for it. The date of the fine
// falls back on this function, so a change in its rule reaches positions 352 to 357 as well as 78
// to 83.
QString dataJurosCurtaCaixa(const TZEDiTitulo& t)
{
    return t.ValorMoraJuros.positivo() && t.DataMoraJuros.isValid() ? fonte::DataCurta(t.DataMoraJuros)
                                                                    : QStringLiteral("000000");
}

// The positions count from 1, include both ends and cover 1 to 400 without a gap; moving one field
// means moving its neighbours. The table is constexpr, so its lambdas capture nothing and take
// what they need from the context. Some return the text and others append it to the output string
// they are given. The sequence is a constant because this is the first record of the file.
constexpr LinhaLayout kRemessa400CaixaCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 30, N, "Agência", [](const Contexto& c) { return Ultimos(c.cedente.Agencia(), 4); }},
    {31, 37, A, "Código do cedente", [](const Contexto& c) { return codigoCedenteCaixa(c.banco); }},
    LinhaLayout::Brancos(38, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "104"},
    {80, 94, A, "Nome do banco", "C ECON FEDERAL"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    {101, 103, A, "Versão",
     [](const Contexto& c) { return codigo7Caixa(c.banco) ? QStringLiteral("007") : QString(); }},
    LinhaLayout::Brancos(104, 389),
    {390, 394, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {395, 400, N, "Sequencial", "000001"}};

// One record per title, again covering 1 to 400 without gaps. Positions 157 to 160 send Instrucao1
// and Instrucao2, which prepararTitulo in remessa400Caixa overwrites beforehand, so values the
// caller put there do not reach the file. Modality and number stand in neighbouring fields, and
// the number field therefore holds just the fifteen digits after the modality.
constexpr LinhaLayout kRemessa400CaixaDetalhe[] = {
            {1, 1, N, "Código do registro", "1"},
            {2, 3, N, "Tipo de inscrição do cedente", inscricaoCaixa},
            {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
            {18, 27, N, "Agência e código", agenciaECodigoCaixa},
            {28, 29, N, "Emissão", [](const Contexto& c) { return bancoEmiteCaixa(c.banco) ? QStringLiteral("11") : QStringLiteral("20"); }},
            {30, 31, N, "Zeros", "00"},
            {32, 56, A, "Uso da empresa", [](const Contexto& c, QString& saida) { saida += c.t().SeuNumero; }},
            {57, 58, N, "Modalidade", [](const Contexto& c) { return modalidadeCaixa(c.banco, c.t()); }},
            {59, 73, N, "Nosso número", nossoNumero400Caixa},
            LinhaLayout::Brancos(74, 76),
            {77, 77, A, "Código de juros", [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // Without interest the code is 5 whatever CodigoMora holds, so this test has to
                 // come before the one for an empty code.
                 if (!t.ValorMoraJuros.positivo())
                     return QStringLiteral("5");
                 // Interest with no code of its own leaves the position blank instead of choosing
                 // a kind for the caller.
                 if (t.CodigoMora().isEmpty())
                     return QString();
                 // A value per day is sent as 1 and a monthly rate as 3. Other kinds share the 5
                 // that a title without interest gets.
                 return t.CodigoMoraJuros == cjValorDia ? QStringLiteral("1") : t.CodigoMoraJuros == cjTaxaMensal ? QStringLiteral("3") : QStringLiteral("5");
             }},
            {78, 83, N, "Data de juros", [](const Contexto& c) { return dataJurosCurtaCaixa(c.t()); }},
            {84, 84, N, "Código do desconto", [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // The amount decides first: a TipoDesconto left filled in on a title without a
                 // discount still sends 0, which agrees with the zeros of the date field.
                 if (!t.ValorDesconto.positivo())
                     return QStringLiteral("0");
                 // The field has one position, so only kinds 1 to 6 pass through as they are. A
                 // discount whose kind is outside that range, for example 0, goes as 1. Segment P
                 // of CNAB 240 is narrower and tells apart just kinds 1 and 2.
                 return t.TipoDesconto >= 1 && t.TipoDesconto <= 6 ? QString::number(t.TipoDesconto) : QStringLiteral("1");
             }},
            LinhaLayout::Brancos(85, 106),
            {107, 108, N, "Código da carteira", "01"},
            {109, 110, N, "Comando", comando400Caixa},
            {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
            {121, 126, N, "Vencimento", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
            {127, 139, N, "Valor do título", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
            {140, 142, N, "Banco", "104"},
            {143, 147, N, "Agência cobradora", "00000"},
            {148, 149, N, "Espécie do título", [](const Contexto& c) {
                 // The table is static, so it is built once and not for each title. A species that
                 // is not in it goes as 00. CNAB 240 uses the shared Especies240 table instead, so
                 // a species added here is not added there.
                 static const TabelaCodigos e{.linhas = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"}, {"NS", "05"}, {"LC", "06"}, {"OU", "09"}},
                                             .ignorarCaixa = false,
                                             .padrao = QStringLiteral("00")};
                 return e.codigo(c.t().EspecieDoc);
             }},
            {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
            {151, 156, N, "Data de emissão", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
            {157, 158, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1; }},
            {159, 160, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2; }},
            {161, 173, N, "Juros", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorMoraJuros); }},
            {174, 179, N, "Data do desconto", [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // Zeros stand for a title with no discount. The discount that exists but has no
                 // usable date is kept apart from it by the next step.
                 if (!t.ValorDesconto.positivo())
                     return QStringLiteral("000000");
                 // A date counts only when it is valid and later than 1 January 2000; that day
                 // itself is excluded. A discount whose date fails the test sends 777777 in place
                 // of the date.
                 return t.DataDesconto.isValid() && t.DataDesconto > QDate(2000, 1, 1) ? fonte::DataCurta(t.DataDesconto) : QStringLiteral("777777");
             }},
            {180, 192, N, "Valor do desconto", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
            {193, 205, N, "Valor do IOF", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
            {206, 218, N, "Valor do abatimento", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
            {219, 220, N, "Tipo de inscrição do sacado", [](const Contexto& c) { return c.t().Sacado.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02"); }},
            {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
            {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {275, 314, A, "Endereço do sacado", [](const Contexto& c, QString& saida) {
                 const TZEDiSacado& s = c.t().Sacado;
                 // The parts are trimmed as views and appended straight to the record, so blanks
                 // at their ends do not use up the 40 positions. "Rua A ", "10" and "Sala 2" give
                 // "Rua A, 10 Sala 2". The comma and the blank are written even when number or
                 // complement is empty.
                 saida += QStringView(s.Logradouro).trimmed();
                 saida += QLatin1String(", ");
                 saida += QStringView(s.Numero).trimmed();
                 saida += QLatin1Char(' ');
                 saida += QStringView(s.Complemento).trimmed();
             }},
            {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
            {327, 334, N, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 349, A, "Cidade do sacado", [](const Contexto& c, QString& saida) { saida += QStringView(c.t().Sacado.Cidade).trimmed(); }},
            {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            {352, 357, N, "Data da multa", [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // With no fine the date is zeros even if DataMulta is filled in, so date and
                 // amount agree.
                 if (!t.PercentualMulta.positivo())
                     return QStringLiteral("000000");
                 // A fine without a date of its own takes the date of interest. That date is zeros
                 // when the title has no interest or no valid interest date, so the field can be
                 // zero although there is a fine.
                 return t.DataMulta.isValid() ? fonte::DataCurta(t.DataMulta) : dataJurosCurtaCaixa(t);
             }},
            // The fine goes as an amount: the percentage applied to the title's value.
            {358, 367, N, "Valor da multa", [](const Contexto& c, QString& saida) { fonte::AcrescentarMultaEmCentavos(saida, c.t()); }},
            {368, 389, A, "Nome do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
            {390, 391, N, "Instrução 3", [](const Contexto& c) { return c.t().Instrucao3.trimmed(); }},
            {392, 393, N, "Prazo", [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // The protest date is tried first because it is also what makes prepararTitulo
                 // set instruction 01, and this term belongs to that instruction. A title due on
                 // 10 March with protest on 15 March sends 05. A date equal to the due date does
                 // not count, and 100 days or more raise an error in diasCaixa.
                 if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
                     return diasCaixa(DiasEntre(t.Vencimento(), t.DataProtesto()), 2);
                 // Reached only when there is no protest after the due date. The number then
                 // counts the days up to the payment limit, next to instruction 02.
                 if (t.DataLimitePagto.isValid() && t.DataLimitePagto > t.Vencimento())
                     return diasCaixa(DiasEntre(t.Vencimento(), t.DataLimitePagto), 2);
                 // With neither date after the due date the field sends 99, the largest term it
                 // can hold.
                 return QStringLiteral("99");
             }},
            {394, 394, N, "Moeda", "1"},
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Puts together the CNAB 400 remittance: the header, one detail per title, a message record for
// titles that have messages, and the common trailer.
Remessa400 remessa400Caixa()
{
    // The constant tables are turned into the engine's fields here, and maiusculas is set on
    // header, detail and message record alike.
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessa400CaixaCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessa400CaixaDetalhe)};
    // This record is built as a vector and not as a constexpr table, because its message fields
    // are made in a loop and capture their index. It repeats the identification, modality, number
    // and command of the detail through the same functions, so both records name the same title.
    std::vector<Campo> m = {
        {1, 1, N, "Código do registro", "2"},
        {2, 3, N, "Tipo de inscrição do cedente", inscricaoCaixa},
        {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
        {18, 21, N, "Agência",
         [](const Contexto& c) { return Ultimos(SomenteDigitos(c.cedente.Agencia()), 4); }},
        {22, 28, A, "Código do cedente", [](const Contexto& c) { return codigoCedenteCaixa(c.banco); }},
        Campo::Brancos(29, 56),
        {57, 58, N, "Modalidade", [](const Contexto& c) { return modalidadeCaixa(c.banco, c.t()); }},
        {59, 73, N, "Nosso número", nossoNumero400Caixa},
        Campo::Brancos(74, 106),
        {107, 108, N, "Código da carteira", "01"},
        {109, 110, N, "Comando", comando400Caixa},
        Campo::Brancos(111, 139),
        {140, 142, N, "Banco", "104"}};
    // Six fields of 40 positions follow one another: index 0 takes 143 to 182 and index 5 takes
    // 343 to 382. The index is captured by value, since the lambda runs long after the loop has
    // ended. A message the title does not have gives an empty text, so the list may be shorter
    // than six.
    for (int i = 0; i < 6; ++i)
        m.push_back({143 + 40 * i, 182 + 40 * i, A, QStringLiteral("Mensagem %1").arg(i + 1),
                     [i](const Contexto& c) { return c.t().Mensagem.value(i); }});
    // The blanks begin right after the sixth message, at 383. A change in the number or width of
    // the messages has to move this start as well.
    m.push_back(Campo::Brancos(383, 394));
    m.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    // The message record shares the running sequence of the file through SequenciaAcrescida, and
    // its presente test leaves it out for a title without messages, so such a title takes one line
    // and not two.
    return Remessa400{
        .cabecalho = cabecalho,
        .detalhe = {detalhe,
                    LayoutRegistro{.nome = QStringLiteral("Mensagem"),
                                   .maiusculas = true,
                                   .campos = m,
                                   .presente = [](const Contexto& c) { return !c.t().Mensagem.isEmpty(); }}},
        .trailer = padrao::Remessa400Base().trailer,
        .prepararTitulo = [](Contexto& c) {
            TZEDiTitulo& t = c.t();
            // The same comparison that opens the term field of the detail. Both must stay equal:
            // 01 goes with a term counted up to the protest date, 02 with a term counted to the
            // payment limit or with 99.
            t.Instrucao1 = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()
                               ? QStringLiteral("01")
                               : QStringLiteral("02");
            // Replaces the title's second instruction in the object itself, so the change is still
            // there after the file is written. Instrucao3 is left as the caller gave it.
            t.Instrucao2 = QStringLiteral("00");
        }};
}

// Reads the running count kept by the bank object. The lot's trailer takes the same count and adds
// 2 for the lot's header and trailer, so three segments give 5 there.
QString sequenciaCaixa(const Contexto& c)
{
    return QString::number(c.banco.QtdeRegistrosLote);
}

// CNAB 240 asks the bank class for the code, unlike CNAB 400 with its own switch. A change to
// comando400Caixa has no effect here.
QString comando240Caixa(const Contexto& c)
{
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

// Puts the first 17 positions, common to the segments, before the fields of one of them. The
// fields passed in must start at 18 and reach 240, because nothing here moves or checks their
// positions.
std::vector<Campo> inicio240Caixa(const char* segmento, std::vector<Campo> resto)
{
    std::vector<Campo> c = {{1, 3, N, "Código do banco", "104"},
                            {4, 7, N, "Lote", "0001"},
                            {8, 8, N, "Tipo de registro", "3"},
                            {9, 13, N, "Sequencial no lote", sequenciaCaixa},
                            {14, 14, A, "Segmento", segmento},
                            Campo::Brancos(15, 15),
                            {16, 17, N, "Código de movimento", comando240Caixa}};
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

// Joins a run of messages, counted from 0, into slots of 40 characters. A missing message still
// fills its slot, which keeps the later ones in place. Segment R asks for 0 and 2, giving 80
// characters for 100 to 179; segment S asks for 2 and 5, giving 200 for 19 to 218.
QString mensagensCaixa(const TZEDiTitulo& t, int primeira, int quantas)
{
    QString r;
    for (int i = primeira; i < primeira + quantas; ++i)
        r += PadDireita(t.Mensagem.value(i), 40);
    return r;
}

// The field has seven positions for either width. A six-digit code gets its zero on the right, so
// "123456" goes as "1234560", while a code of seven digits stays as it is. Left to the numeric
// field, the zero could end up on the left and shift the code.
constexpr auto codigo7DeCaixa = [](const Contexto& c) {
    return PadDireita(codigoCedenteCaixa(c.banco), 7, QLatin1Char('0'));
};

// A branch without a digit sends 0, so that this text field does not go out blank. The file
// header, the lot header and segment P share it.
constexpr auto digitoAgenciaCaixa = [](const Contexto& c) {
    return PadDireita(c.cedente.AgenciaDigito, 1, QLatin1Char('0'));
};

// Covers 1 to 240 without gaps. The layout version is read from the bank object, where it also
// decides the width of the code, so version and code agree within one file. The remittance number
// is written again in the lot header from the same counter.
constexpr LinhaLayout kRemessa240CaixaHeaderArquivo[] = {
    {1, 3, N, "Código do banco", "104"},
    {4, 7, N, "Lote", "0000"},
    {8, 8, N, "Tipo de registro", "0"},
    LinhaLayout::Brancos(9, 17),
    {18, 18, N, "Tipo de inscrição", [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
    {19, 32, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    LinhaLayout::Zeros(33, 52),
    {53, 57, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {58, 58, A, "Dígito da agência", digitoAgenciaCaixa},
    {59, 65, N, "Código do cedente", codigo7DeCaixa},
    LinhaLayout::Zeros(66, 72),
    {73, 102, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {103, 132, A, "Nome do banco", "CAIXA ECONOMICA FEDERAL"},
    LinhaLayout::Brancos(133, 142),
    {143, 143, N, "Código remessa", "1"},
    {144, 151, N, "Data de geração",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
    {152, 157, N, "Hora de geração",
     [](const Contexto& c) { return c.agora.time().toString(QStringLiteral("HHmmss")); }},
    {158, 163, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {164, 166, N, "Versão do layout",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.LayoutVersaoArquivo); }},
    LinhaLayout::Zeros(167, 171),
    LinhaLayout::Brancos(172, 191),
    {192, 211, A, "Uso da empresa",
     [](const Contexto& c) {
         // The test setting of the boleto is visible to the bank in this text. It has to be right
         // before a file is produced, as the other fields of this header do not tell a test from
         // real use.
         return c.boleto.Homologacao ? QStringLiteral("REMESSA-TESTE") : QStringLiteral("REMESSA-PRODUCAO");
     }},
    LinhaLayout::Brancos(212, 240)};

// The header of the single lot, number 0001, which the segments and the lot trailer repeat. It has
// one position more than the file header for the beneficiary's document, 19 to 33 against 19 to
// 32, so the fields after it cannot be copied from one header to the other.
constexpr LinhaLayout kRemessa240CaixaHeaderLote[] = {
    {1, 3, N, "Código do banco", "104"},
    {4, 7, N, "Lote", "0001"},
    {8, 8, N, "Tipo de registro", "1"},
    {9, 9, A, "Operação", "R"},
    {10, 11, N, "Serviço", "01"},
    {12, 13, N, "Zeros", "00"},
    {14, 16, N, "Versão do lote",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.LayoutVersaoLote); }},
    LinhaLayout::Brancos(17, 17),
    {18, 18, N, "Tipo de inscrição", [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
    {19, 33, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {34, 40, N, "Código do cedente", codigo7DeCaixa},
    LinhaLayout::Zeros(41, 53),
    {54, 58, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {59, 59, A, "Dígito da agência", digitoAgenciaCaixa},
    {60, 65, N, "Código de seis dígitos",
     [](const Contexto& c) {
         // Here the code goes a second time, in its true six digits and without the zero that
         // positions 34 to 40 add. A seven-digit code does not fit and is not cut: six zeros are
         // sent and the full code stands in 34 to 40.
         const QString codigo = codigoCedenteCaixa(c.banco);
         return codigo.size() == 6 ? codigo : QStringLiteral("000000");
     }},
    LinhaLayout::Zeros(66, 72),
    {73, 73, N, "Zero", "0"},
    {74, 103, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    LinhaLayout::Brancos(104, 183),
    {184, 191, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {192, 199, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
    LinhaLayout::Zeros(200, 207),
    LinhaLayout::Brancos(208, 240)};

// The segment with the amounts and terms of the title. Its positions start at 18 because
// inicio240Caixa supplies those before, and they run to 240 without a gap. Modality and number are
// separate fields here too.
constexpr LinhaLayout kRemessa240CaixaSegmentoP[] = {
    {18, 22, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {23, 23, A, "Dígito da agência", digitoAgenciaCaixa},
    {24, 30, N, "Código do cedente", codigo7DeCaixa},
    LinhaLayout::Zeros(31, 40),
    {41, 42, N, "Modalidade", [](const Contexto& c) { return modalidadeCaixa(c.banco, c.t()); }},
    {43, 57, N, "Nosso número",
     [](const Contexto& c) {
         // A title without a number sends 0 for the whole field, whatever its modality, whereas
         // CNAB 400 sends zeros for modality 11 alone. Otherwise the first two digits are dropped,
         // because the modality already stands in 41 and 42; leaving them in would make 17 digits
         // for 15 positions.
         return c.t().NossoNumero().trimmed().isEmpty() ? QStringLiteral("0")
                                                        : nossoNumero17Caixa(c.banco, c.t()).mid(2);
     }},
    {58, 60, N, "Carteira e cadastramento", "112"},
    {61, 62, N, "Emissão",
     [](const Contexto& c) {
         // Tells the issuing modes apart more finely than bancoEmiteCaixa, so it cannot be
         // replaced by that test. Issue and pre-issue by the bank share 11, and the client's own
         // issue reaches the default, 20.
         switch (c.cedente.ResponEmissao) {
         case tbBancoEmite:
             return QStringLiteral("11");
         case tbBancoReemite:
             return QStringLiteral("41");
         case tbBancoNaoReemite:
             return QStringLiteral("50");
         case tbBancoPreEmite:
             return QStringLiteral("11");
         default:
             return QStringLiteral("20");
         }
     }},
    {63, 73, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    LinhaLayout::Brancos(74, 77),
    {78, 85, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
    {86, 100, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {101, 106, N, "Agência cobradora", "000000"},
    {107, 108, A, "Espécie do título",
     [](const Contexto& c) { return padrao::Especies240().codigo(c.t().EspecieDoc); }},
    {109, 109, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {110, 117, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
    {118, 118, A, "Código de juros",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // Interest without a code goes as 1. This has to be tested first, since the next line
         // reads an empty code as a title without interest and sends 3.
         if (t.ValorMoraJuros.positivo() && t.CodigoMora().isEmpty())
             return QStringLiteral("1");
         // Only the first character of the code fits the position. A code that is filled in is
         // sent even when the interest is zero.
         return t.CodigoMora().isEmpty() ? QStringLiteral("3") : t.CodigoMora().left(1);
     }},
    {119, 126, N, "Data de juros",
     [](const Contexto& c) { return c.banco.DefineDataMoraJuros(c.t(), QStringLiteral("ddMMyyyy")); }},
    {127, 141, N, "Juros",
     [](const Contexto& c) {
         // The amount is turned into a whole number with two decimal places, so 1.50 goes as 150.
         // Zero or a negative value sends 0 and does not put a sign into a numeric field.
         return c.t().ValorMoraJuros.positivo() ? QString::number(c.t().ValorMoraJuros.emCasas(2))
                                                : QStringLiteral("0");
     }},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) {
         // Only kind 2 is passed on; a discount of another kind goes as 1.
         return !c.t().ValorDesconto.positivo() ? QStringLiteral("0")
                : c.t().TipoDesconto == 2       ? QStringLiteral("2")
                                                : QStringLiteral("1");
     }},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) { return c.banco.DefineDataDesconto(c.t(), QStringLiteral("ddMMyyyy")); }},
    {151, 165, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {166, 180, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {181, 195, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {196, 220, A, "Uso da empresa",
     [](const Contexto& c) { return c.t().SeuNumero.isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero; }},
    {221, 223, N, "Protesto",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // One character of code and two of days: 5 days give "105". Both the valid date and a
         // positive number of days are needed, otherwise the field is "300". The days come from
         // DiasDeProtesto and are not counted between dates as in CNAB 400, and 100 days or more
         // raise an error.
         return t.DataProtesto().isValid() && t.DiasDeProtesto > 0
                    ? QStringLiteral("1") + diasCaixa(t.DiasDeProtesto, 2)
                    : QStringLiteral("300");
     }},
    {224, 227, N, "Baixa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // A limit on the due date itself does not count, so the number of days written below is
         // at least 1 whenever a limit is present.
         const bool limite = t.DataLimitePagto.isValid() && t.DataLimitePagto > t.Vencimento();
         const bool protesto = t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento();
         // Code 2 is left for a title that has a protest date after the due date and no payment
         // limit. A limit wins over the protest and gives 1.
         const QString codigo = !protesto || limite ? QStringLiteral("1") : QStringLiteral("2");
         // The code is followed by three digits of days. A limit 30 days after the due date gives
         // "1030", no limit and no protest give "1000", and protest alone gives "2000". A limit
         // 1000 days away or more raises the error of diasCaixa.
         return codigo +
                (limite ? diasCaixa(DiasEntre(t.Vencimento(), t.DataLimitePagto), 3) : QStringLiteral("000"));
     }},
    {228, 229, N, "Moeda", "09"},
    LinhaLayout::Zeros(230, 239),
    LinhaLayout::Brancos(240, 240)};

// The payer and the guarantor of the title. The segment is written for a title without a guarantor
// too, with type 0 and an empty name. Positions 210 to 212 depend on the file version: blank for
// 50, zeros for the others.
constexpr LinhaLayout kRemessa240CaixaSegmentoQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         // Here pJuridica is the tested value and the rest go as 1, the reverse of the CNAB 400
         // detail, which tests for pFisica. A payer of type pOutras is thus 1 here and 02 there.
         return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {74, 113, A, "Endereço do sacado",
     [](const Contexto& c) {
         const TZEDiSacado& s = c.t().Sacado;
         // The parts are joined with single blanks, without the comma and the trimming of the CNAB
         // 400 address, so the same payer can read differently in the two files.
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
     }},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {129, 136, N, "CEP", fonte::CepSacadoAcrescido},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {154, 154, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
         // The name decides whether there is a guarantor. Without one the type is 0 even if Pessoa
         // is filled in.
         return a.NomeAvalista.isEmpty() ? QStringLiteral("0")
                : a.Pessoa == pJuridica  ? QStringLiteral("2")
                                         : QStringLiteral("1");
     }},
    {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {170, 209, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    {210, 212, A, "Banco correspondente",
     [](const Contexto& c) { return c.banco.LayoutVersaoArquivo == 50 ? QString() : QStringLiteral("000"); }},
    LinhaLayout::Brancos(213, 240)};

// Carries messages 3 to 7, the indexes 2 to 6, since the first two travel in segment R. With two
// messages or fewer the text is left blank. The fields start at 18, after the common part.
constexpr LinhaLayout kRemessa240CaixaSegmentoS[] = {
    {18, 18, N, "Tipo de impressão",
     [](const Contexto& c) {
         return c.t().TipoImpressaoMensagem ? QStringLiteral("2") : QStringLiteral("3");
     }},
    {19, 218, A, "Mensagens 3 a 7",
     [](const Contexto& c) { return c.t().Mensagem.size() <= 2 ? QString() : mensagensCaixa(c.t(), 2, 5); }},
    LinhaLayout::Brancos(219, 240)};

// Closes the lot with totals kept by the bank object, so it can be right only after the segments
// have been written. The 2 added to the record count stands for the lot's own header and this
// trailer, which the count of segments does not hold.
constexpr LinhaLayout kRemessa240CaixaTrailerLote[] = {
    {1, 3, N, "Código do banco", "104"},
    {4, 7, N, "Lote", "0001"},
    {8, 8, N, "Tipo de registro", "5"},
    LinhaLayout::Brancos(9, 17),
    {18, 23, N, "Registros do lote",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeRegistrosLote + 2); }},
    {24, 29, N, "Títulos do lote",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeTitulosLote); }},
    {30, 46, N, "Valor dos títulos",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.banco.ValorTotalTitulos); }},
    LinhaLayout::Zeros(47, 92),
    LinhaLayout::Brancos(93, 240)};

// Not a complete record: just the bank's number and the blank end. remessa240Caixa lays these two
// over the common file trailer, which supplies positions 4 to 29.
constexpr LinhaLayout kRemessa240CaixaTrailerArquivo[] = {{1, 3, N, "Código do banco", "104"},
                                                          LinhaLayout::Brancos(30, 240)};

// Gathers the CNAB 240 records. The segments go out per title in the order listed, P, Q, R and S,
// with S left out for a title without messages. Segment R is written in place because its first
// field, 48 zeros for 18 to 65, is a string made at run time and cannot stand in a constexpr
// table.
Remessa240 remessa240Caixa()
{
    Remessa240 r{
        .headerArquivo = {.nome = QStringLiteral("Header de arquivo"),
                          .tamanho = 240,
                          .campos = Campos(kRemessa240CaixaHeaderArquivo)},
        .headerLote = {.nome = QStringLiteral("Header de lote"),
                       .tamanho = 240,
                       .campos = Campos(kRemessa240CaixaHeaderLote)},
        .segmentos =
            {{.nome = QStringLiteral("Segmento P"),
              .tamanho = 240,
              .campos = inicio240Caixa("P", Campos(kRemessa240CaixaSegmentoP))},
             {.nome = QStringLiteral("Segmento Q"),
              .tamanho = 240,
              .campos = inicio240Caixa("Q", Campos(kRemessa240CaixaSegmentoQ))},
             {.nome = QStringLiteral("Segmento R"),
              .tamanho = 240,
              .campos = inicio240Caixa(
                  "R",
                  {{18, 65, N, "Descontos 2 e 3", QString(48, QLatin1Char('0'))},
                   {66, 66, N, "Código da multa",
                    [](const Contexto& c) {
                        // The fine is sent as a fixed value, 1, or as a percentage, 2.
                        // PercentualMulta holds the figure in both cases, and MultaValorFixo tells
                        // how to read it.
                        return !c.t().PercentualMulta.positivo() ? QStringLiteral("0")
                               : c.t().MultaValorFixo            ? QStringLiteral("1")
                                                                 : QStringLiteral("2");
                    }},
                   {67, 74, N, "Data da multa",
                    [](const Contexto& c) {
                        const TZEDiTitulo& t = c.t();
                        if (!t.PercentualMulta.positivo())
                            return QStringLiteral("00000000");
                        // A fine without a date starts on the day after the due date: due on 10
                        // March, it goes as 11 March. CNAB 400 falls back on the date of interest
                        // instead.
                        return fonte::DataLonga(t.DataMulta.isValid() ? t.DataMulta
                                                                      : t.Vencimento().addDays(1));
                    }},
                   {75, 89, N, "Multa",
                    [](const Contexto& c, QString& saida) {
                        // The figure goes with two decimal places, so 2.00 is written as 200. It
                        // is not turned into an amount of the title's value as in CNAB 400. With
                        // no fine nothing is appended, and the numeric field is left to its own
                        // filling.
                        if (c.t().PercentualMulta.positivo())
                            AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2));
                    }},
                   Campo::Brancos(90, 99),
                   {100, 179, A, "Mensagens 1 e 2",
                    [](const Contexto& c) { return mensagensCaixa(c.t(), 0, 2); }},
                   {180, 229, A, "E-mail do sacado", [](const Contexto& c) { return c.t().Sacado.Email; }},
                   Campo::Brancos(230, 240)})},
             {.nome = QStringLiteral("Segmento S"),
              .tamanho = 240,
              .campos = inicio240Caixa("S", Campos(kRemessa240CaixaSegmentoS)),
              .presente = [](const Contexto& c) { return !c.t().Mensagem.isEmpty(); }}},
        .trailerLote = {.nome = QStringLiteral("Trailer de lote"),
                        .tamanho = 240,
                        .campos = Campos(kRemessa240CaixaTrailerLote)},
        .trailerArquivo =
            padrao::Remessa240Base().trailerArquivo.com(Campos(kRemessa240CaixaTrailerArquivo))};
    return r;
}

// ---- returns ----------------------------------------------------------------------------------

const QHash<int, QString>& canaisCaixa()
{
    // Keyed by the number read from positions 214 and 215 of segment T. The lookup uses value, so
    // a number outside the table, such as 1, gives an empty description and no error.
    static const QHash<int, QString> t = {{2, "Casa Lotérica"},
                                          {3, "Agências CAIXA"},
                                          {4, "Compensação Eletrônica"},
                                          {5, "Compensação Convencional"},
                                          {6, "Internet Banking"},
                                          {7, "Correspondente Bancário"},
                                          {8, "Em Cartório"},
                                          {9, "Comandada Banco"},
                                          {10, "Comandada Cliente via Arquivo"},
                                          {11, "Comandada Cliente On-line"},
                                          {12, "Decurso Prazo - Cliente"},
                                          {13, "Decurso Prazo - Banco"},
                                          {14, "Protestado"}};
    return t;
}

// Makes the reader that restores the wallet. In both return layouts it is listed before the nosso
// número, so the wallet is known when the number arrives; the check digit depends on the two
// together.
Leitura carteiraDaModalidadeCaixa()
{
    return [](Contexto&, TZEDiTitulo& t, const QString& v) {
        // Zero, blank or unreadable text leaves the title with an empty wallet. A number that is
        // none of the four modalities raises the error of modalidadeParaCarteiraCaixa.
        const int modalidade = int(LerInteiro(v).value_or(0));
        t.SetCarteira(modalidade == 0 ? QString() : modalidadeParaCarteiraCaixa(modalidade));
    };
}

// Adds to the two lists together, so that a motive and its description share the same index. The
// motive is stored as a number, which turns "08" into "8".
void adicionarMotivoCaixa(Contexto& c, TZEDiTitulo& t, TZEDiTipoOcorrencia tipo, const QString& texto)
{
    const int motivo = int(LerInteiro(texto).value_or(0));
    // Zero and text that is not a number add nothing, so a line without a motive does not leave an
    // empty entry.
    if (motivo == 0)
        return;
    t.MotivoRejeicaoComando << QString::number(motivo);
    t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(tipo, motivo);
}

// Makes a reader for a date field chosen by a pointer to member, so one function serves the
// occurrence and credit dates of both layouts.
Leitura dataSeNaoZeroCaixa(QDate TZEDiTitulo::*campo, const QString& formato)
{
    // A field of zeros or blanks leaves the date as it was and is not handed to LerData. The
    // pointer and the format are captured by value because the reader outlives this call. The
    // current year is passed along for formats whose year has two digits.
    return [campo, formato](Contexto& c, TZEDiTitulo& t, const QString& v) {
        if (LerInteiro(v).value_or(0) != 0)
            t.*campo = LerData(v, formato, c.agora.date().year());
    };
}

// Describes how a CNAB 400 return is read. The fields are not listed by position: the occurrence
// stands before the motive, whose reader depends on it, and the wallet before the number.
Retorno400 retorno400Caixa()
{
    return Retorno400{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                // The first line must exist, since at requires a valid index.
                const QString& h = linhas.at(0);
                TZEDiBoleto& b = c.boleto;
                const QString agencia = Trecho(h, 27, 30);
                const QString codigo = Trecho(h, 31, 37).trimmed();
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 390, 394)).value_or(0));
                // A header with a zero date leaves DataArquivo as it was.
                if (Trecho(h, 95, 100) != QLatin1String("000000"))
                    b.DataArquivo =
                        LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
                // Branch and code from the file go to the check before the next step may replace
                // the beneficiary's own. After that step the comparison would be of the file with
                // itself.
                c.banco.ValidarDadosRetorno(agencia, codigo, true, QString());
                // The beneficiary's data are taken from the file just when this is asked for;
                // otherwise the ones set by the caller remain.
                if (b.LeCedenteRetorno) {
                    c.cedente.Nome = Trecho(h, 47, 76).trimmed();
                    c.cedente.SetAgencia(agencia);
                    c.cedente.CodigoCedente = codigo;
                }
            },
        .tiposDetalhe = QStringLiteral("17"),
        .detalhe = {{32, 56, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                    {117, 126, QStringLiteral("Número do documento"),
                     ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                    {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                    {111, 116, QStringLiteral("Data da ocorrência"),
                     dataSeNaoZeroCaixa(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
                    {147, 152, QStringLiteral("Vencimento"),
                     [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                         // Six zeros mean no date here, and the due date the title already has is
                         // kept.
                         if (v != QLatin1String("000000"))
                             t.SetVencimento(LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year()));
                     }},
                    {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                    {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
                    {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
                    {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
                    {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
                    {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
                    {280, 292, QStringLiteral("Outros créditos"),
                     ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
                    {57, 58, QStringLiteral("Modalidade"), carteiraDaModalidadeCaixa()},
                    {59, 73, QStringLiteral("Nosso número"), ler::NossoNumero()},
                    {176, 188, QStringLiteral("Despesa de cobrança"),
                     ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                    {294, 299, QStringLiteral("Data do crédito"),
                     dataSeNaoZeroCaixa(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"))},
                    {80, 81, QStringLiteral("Motivo"),
                     [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                         // Positions 80 and 81 are read as a motive only for a rejected entry. The
                         // test uses the occurrence set by the reader of 109 and 110, so that one
                         // has to stay earlier in the list.
                         if (t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado)
                             adicionarMotivoCaixa(c, t, t.OcorrenciaOriginal.Tipo, v);
                     }}},
        .tamanhoNossoNumero = [](const Contexto&) { return 15; }};
}

// Describes how a CNAB 240 return is read: the file and lot headers first, then segment T with the
// title and its occurrence, and segment U with the dates and the amounts paid. aposSegmentoT
// handles the part of T whose meaning depends on the occurrence.
Retorno240 retorno240Caixa()
{
    return Retorno240{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                const QString& h = linhas.at(0);
                // The second line is fetched with value, so a file of a single line gives an empty
                // text here and not an index out of range.
                const QString l2 = linhas.value(1);
                TZEDiBoleto& b = c.boleto;
                const int ano = c.agora.date().year();
                const QString agencia = Trecho(h, 53, 57).trimmed();
                // Version 047 of the file keeps six positions for the account, 59 to 64, with the
                // digit in 65. For the other versions it is five, 59 to 63, and the digit is in
                // 64. Account and digit have to be cut under the same test.
                const bool versao47 = Trecho(h, 164, 166) == QLatin1String("047");
                const QString conta = versao47 ? Trecho(h, 59, 64).trimmed() : Trecho(h, 59, 63).trimmed();
                const QString digito = versao47 ? Trecho(h, 65, 65) : Trecho(h, 64, 64);
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
                if (LerInteiro(Trecho(l2, 192, 199)).value_or(0) != 0) {
                    b.DataArquivo =
                        LerData(Trecho(l2, 192, 195) + Trecho(l2, 198, 199), QStringLiteral("ddMMyy"), ano);
                    b.DataCreditoLanc =
                        LerData(Trecho(l2, 200, 203) + Trecho(l2, 206, 207), QStringLiteral("ddMMyy"), ano);
                }
                // Set from the file header before the document is cut, because the type decides
                // its length. This changes the beneficiary even when LeCedenteRetorno is off.
                c.cedente.SetTipoInscricao(Trecho(h, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
                // The field has 15 positions filled from the left with zeros. A company keeps the
                // last 14 and a person the last 11, so the document reaches the check without the
                // filling.
                const QString documento = c.cedente.TipoInscricao() == pJuridica
                                              ? Ultimos(Trecho(l2, 19, 33).trimmed(), 14)
                                              : Ultimos(Trecho(l2, 23, 33).trimmed(), 11);
                // The check runs for both settings of LeCedenteRetorno, and before the assignments
                // below, so the file is compared with the data the caller had set.
                c.banco.ValidarDadosRetorno(agencia, conta + digito, true, documento);
                if (!b.LeCedenteRetorno)
                    return;
                TZEDiCedente& ced = c.cedente;
                ced.Nome = Trecho(h, 73, 102).trimmed();
                ced.SetCNPJCPFDoRetorno(documento);
                ced.SetAgencia(agencia);
                ced.SetConta(conta);
                ced.AgenciaDigito = QStringLiteral("0");
                ced.ContaDigito = digito;
                // The beneficiary's code is put together from account and digit, the same text
                // that was checked above.
                ced.CodigoCedente = conta + digito;
                // The type is read again, this time from the lot header. It comes after the
                // document has been cut with the type of the file header and does not alter that
                // cut.
                ced.SetTipoInscricao(Trecho(l2, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
            },
        .segmentoT = {{106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero, true)},
                      {59, 69, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {133, 133, QStringLiteral("Tipo do sacado"),
                       [](Contexto&, TZEDiTitulo& t, const QString& v) {
                           // The three known values are mapped one by one. With another character
                           // the payer's type stays as it was.
                           if (v == QLatin1String("0"))
                               t.Sacado.Pessoa = pOutras;
                           else if (v == QLatin1String("1"))
                               t.Sacado.Pessoa = pFisica;
                           else if (v == QLatin1String("2"))
                               t.Sacado.Pessoa = pJuridica;
                       }},
                      {134, 148, QStringLiteral("CNPJ/CPF do sacado"),
                       [](Contexto&, TZEDiTitulo& t, const QString& v) { t.Sacado.CNPJCPF = v; }},
                      {149, 188, QStringLiteral("Nome do sacado"),
                       [](Contexto&, TZEDiTitulo& t, const QString& v) { t.Sacado.NomeSacado = v; }},
                      {74, 81, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // The eight-digit date is reduced to six by leaving out the century, as
                           // in the header: 10032025 is read as 100325. Zeros keep the due date
                           // the title already has.
                           if (LerInteiro(v).value_or(0) != 0)
                               t.SetVencimento(LerData(Trecho(v, 1, 4) + Trecho(v, 7, 8),
                                                       QStringLiteral("ddMMyy"), c.agora.date().year()));
                       }},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {40, 41, QStringLiteral("Modalidade"), carteiraDaModalidadeCaixa()},
                      {42, 56, QStringLiteral("Nosso número"), ler::NossoNumero()}},
        .aposSegmentoT =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // The raw code of the line is compared, not the occurrence type, since it decides
                // what positions 214 and 215 mean: a channel for 06, 09 and 17, a motive for 02,
                // 03, 26 and 30. For other codes they are not read.
                const QString codigo = Trecho(l, 16, 17);
                if (codigo == QLatin1String("06") || codigo == QLatin1String("09") ||
                    codigo == QLatin1String("17")) {
                    t.CodigoLiquidacao = Trecho(l, 214, 215);
                    // The code is kept as it came and the description is looked up by its number,
                    // so an unknown channel still leaves its code on the title.
                    t.CodigoLiquidacaoDescricao =
                        canaisCaixa().value(int(LerInteiro(t.CodigoLiquidacao).value_or(0)));
                    const int forma = int(LerInteiro(Trecho(l, 216, 217)).value_or(0));
                    // Forms 1 and 2 have a name. Another number, or text that cannot be read,
                    // gives an empty form.
                    t.Liquidacao.FormaPagto = forma == 1   ? QStringLiteral("Dinheiro")
                                              : forma == 2 ? QStringLiteral("Cheque")
                                                           : QString();
                } else if (QStringList{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("26"),
                                       QStringLiteral("30")}
                               .contains(codigo)) {
                    adicionarMotivoCaixa(c, t, t.OcorrenciaOriginal.Tipo, Trecho(l, 214, 215));
                }
                // The fallback of -1 keeps an unreadable bank apart from a field of zeros. Zeros
                // stand for this bank and become 104; an unreadable field stays -1.
                const int banco = int(LerInteiro(Trecho(l, 97, 99)).value_or(-1));
                t.Liquidacao.Banco = banco == 0 ? 104 : banco;
                t.Liquidacao.Agencia = Trecho(l, 100, 104);
                // Origem is emptied so that a value from an earlier reading does not remain next
                // to the new bank and branch.
                t.Liquidacao.Origem.clear();
            },
        .segmentoU = {{138, 145, QStringLiteral("Data da ocorrência"),
                       dataSeNaoZeroCaixa(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyyyy"))},
                      {146, 153, QStringLiteral("Data do crédito"),
                       dataSeNaoZeroCaixa(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyyyy"))},
                      {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
                      {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
                      {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
                      {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
                      {78, 92, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
                      {93, 107, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
                      {108, 122, QStringLiteral("Outras despesas"),
                       ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
                      {123, 137, QStringLiteral("Outros créditos"),
                       ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)}},
        // Segment W: one more motive of the title, under the occurrence of its own line.
        .outroSegmento =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // Other segments that arrive here are passed over without a warning.
                if (Trecho(l, 14, 14) != QLatin1String("W"))
                    return;
                // A motive left blank or unreadable costs its explanation, not the file.
                const QString motivo = Trecho(l, 29, 30);
                const auto numero = LerInteiro(motivo);
                // The warning does not end the reading: the steps below still run, with motive 0
                // for the description.
                if (!numero)
                    AvisarLinhaDoRetorno(
                        c, QStringLiteral("o motivo \"%1\" do segmento W não é um número").arg(motivo));
                // The text goes in as it came, with its leading zero, while adicionarMotivoCaixa
                // stores the bare number. Text and description are added in the same step even for
                // an unreadable motive, which keeps the two lists aligned.
                t.MotivoRejeicaoComando << motivo;
                t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                    c.banco.CodOcorrenciaToTipo(int(LerInteiro(Trecho(l, 16, 17)).value_or(0))),
                    int(numero.value_or(0)));
            },
        .tamanhoNossoNumero = [](const Contexto&) { return 15; }};
}

} // namespace

// These two are declared outside the unnamed namespace on purpose of linkage: inside it they would
// name other functions, local to this source and without a body. The flag selects the CNAB 240 set
// when true and the CNAB 400 set when false.
boleto::TabelaOcorrencias OcorrenciasCaixa(bool cnab240);
boleto::TabelaMotivos MotivosCaixa(bool cnab240);

// The list has a single entry. Its line breaks are inside the text, so whoever prints it gets
// three lines from one string.
QStringList OrientacoesCaixa()
{
    return {QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                           "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                           "Ouvidoria: 0800 725 7474 - caixa.gov.br")};
}

// The description is built on the first call and shared from then on, so nothing of a particular
// title or beneficiary may be stored in it; the rules receive those as arguments. The branch digit
// has an empty validation, and the layouts send 0 when it is missing.
const boleto::DescricaoBanco& TZEDiCaixaEconomica()
{
    // The rows of comandos join a code and an occurrence, while soEscrita adds pairs for writing
    // alone. Code 31 shows why: its row names toRemessaAlterarOutrosDados, and the change of the
    // payer's name and address is also sent as 31, which a second row with the same code could not
    // express for reading.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiCaixaEconomica"),
        .numero = 104,
        .digito = 0,
        .nome = QStringLiteral("Caixa Economica Federal"),
        .tamanhoAgencia = 5,
        .tamanhoCarteira = 2,
        .tamanhoMaximoNossoNum = 15,
        .codigosMoraAceitos = QStringLiteral("123"),
        .layoutVersaoArquivo = 50,
        .layoutVersaoLote = 30,
        .orientacoes = OrientacoesCaixa(),
        .digitoNossoNumero = regraCaixa(),
        .ocorrencias = OcorrenciasCaixa(false),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaConcederDesconto},
                                {8, toRemessaCancelarDesconto},
                                {9, toRemessaProtestar},
                                {10, toRemessaSustarProtestoEBaixar},
                                {11, toRemessaSustarProtestoEManterEmCarteira},
                                {12, toRemessaAlterarJurosEMora},
                                {13, toRemessaDispensarJuros},
                                {14, toRemessaAlterarValorPercentualMulta},
                                {15, toRemessaDispensarCobrancaDeMulta},
                                {16, toRemessaAlterarValorDataDeDesconto},
                                {17, toRemessaNaoConcederDesconto},
                                {18, toRemessaAlterarValorDeAbatimento},
                                {31, toRemessaAlterarOutrosDados},
                                {33, toRemessaAlterarDadosRateioDeCredito},
                                {34, toRemessaPedidoDeCancelamentoDadosDoRateioDeCredito},
                                {37, toRemessaAlterarDadosPagador},
                                {47, toRemessaAlterarValorTitulo},
                                {48, toRemessaAlterarValorMinimo}},
                     .soEscrita = {{toRemessaAlterarNomeEnderecoSacado, 31},
                                   {toRemessaAlterarValorMinimo, 1}}},
        .motivos = MotivosCaixa(false),
        .ocorrencias240 = OcorrenciasCaixa(true),
        .motivos240 = MotivosCaixa(true),
        .remessa400 = remessa400Caixa(),
        .remessa240 = remessa240Caixa(),
        .retorno400 = retorno400Caixa(),
        .retorno240 = retorno240Caixa(),
        .regras = {
            .CalcularDigitoVerificador = [](TZEDiBancoClass& b,
                                            TZEDiTitulo& t) { return dvCaixa(nossoNumero17Caixa(b, t)); },
            .MontarCampoLivre = campoLivreCaixa,
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // The printed number shows the modality in front, as in 14000000000000123,
                    // then a hyphen and a digit computed over the whole 17, the same digit that
                    // CalcularDigitoVerificador returns.
                    return nossoNumero17Caixa(b, t) + QLatin1Char('-') + dvCaixa(nossoNumero17Caixa(b, t));
                },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    // The code is printed as the caller typed it, but its digit is computed over
                    // the code filled to six or seven positions, as in the free field. Branch
                    // 01234 with code 123456 prints 1234/123456, a hyphen and the digit.
                    return Ultimos(b.Cedente().Agencia(), 4) + QLatin1Char('/') + b.Cedente().CodigoCedente +
                           QLatin1Char('-') + dvCaixa(codigoCedenteCaixa(b));
                },
            .DefineEspecieDoc = [](TZEDiBancoClass&,
                                   TZEDiTitulo& t) { return padrao::Especies240().codigo(t.EspecieDoc); },
            .GetLocalPagamento =
                [](TZEDiBancoClass&) {
                    return QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
                },
            // The slip prints the same letter the remittance sends: A for an accepted title.
            .DefineAceiteSimNao = [](const TZEDiBancoClass& b,
                                     const TZEDiTitulo& t) { return b.DefineAceite(t); },
            .ValidarDigitoAgencia = [](TZEDiBancoClass&) {}}};
    return d;
}
