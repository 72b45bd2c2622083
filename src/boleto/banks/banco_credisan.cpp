/*
 * Writes and reads this bank's CNAB 400 records and lays out its bar code free field, gathering it
 * all in one descriptor built on first use. On the way out, two layout tables draw their values
 * from a Contexto or from constants, and a check on the title refuses interest or fines that the
 * detail record cannot express. On the way back, a header reader identifies the file and its
 * beneficiary, then a list of field readers fills the title, where the occurrence has to be set
 * before the motive that depends on it. The CNAB 240 hooks throw.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Bank 089, CREDISANCED: CNAB 400 only, monthly interest and percentage fine only, nosso-número
// digit by módulo 11 whose remainder is the digit itself.
namespace {

using namespace boleto;
using enum TipoCampo;

// Pairs of instruction code and occurrence type, used twice: the descriptor publishes them as its
// command table, and comandoCredisan searches them from type to code when a detail is written.
// These are remittance codes and must not be mixed with the return codes in ocorrenciasCredisan: 4
// grants an abatement here but reports a wallet transfer there.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>>& comandosCredisan()
{
    static const std::vector<std::pair<int, TZEDiTipoOcorrencia>> t = {
        {2, toRemessaBaixar},
        {3, toRemessaDebitarEmConta},
        {4, toRemessaConcederAbatimento},
        {5, toRemessaCancelarAbatimento},
        {6, toRemessaAlterarVencimento},
        {7, toRemessaAlterarControleParticipante},
        {8, toRemessaAlterarNumeroControle},
        {9, toRemessaProtestar},
        {10, toRemessaCancelarInstrucaoProtestoBaixa},
        {11, toRemessaDispensarJuros},
        {12, toRemessaAlterarNomeEnderecoSacado},
        {30, toRemessaResusaAlegacaoDoSacado},
        {31, toRemessaOutrasOcorrencias},
        {34, toRemessaBaixaPorPagtoDiretoCedente}};
    return t;
}

// Finds the code for positions 109-110 of the detail by walking the command table until the
// title's occurrence type matches. toRemessaBaixar, for example, sits beside 2 and comes out as
// 02. The record uses this function and not the TipoOcorrenciaToCodRemessa hook, which answers 01
// whatever type it is given.
QString comandoCredisan(const Contexto& c)
{
    for (const auto& [codigo, tipo] : comandosCredisan())
        if (tipo == c.t().OcorrenciaOriginal.Tipo)
            return ZerosEsquerda(codigo, 2);
    // A type with no row in the table, a plain registration among them, is written as 01. Adding a
    // command therefore means adding its row above, or its titles go out under this code.
    return QStringLiteral("01");
}

// Translates the title's two-letter species into the code for positions 148-149. The table asks
// for letter case to count and names 00 as its default code.
const TabelaCodigos& especiesCredisan()
{
    static const TabelaCodigos t{.linhas = {{"DM", "01"},
                                            {"NP", "02"},
                                            {"NS", "03"},
                                            {"RC", "05"},
                                            {"DR", "06"},
                                            {"LC", "08"},
                                            {"WR", "09"},
                                            {"CQ", "10"},
                                            {"DS", "12"},
                                            {"ND", "13"},
                                            {"TM", "14"},
                                            {"TS", "15"},
                                            {"FT", "18"},
                                            {"AS", "20"},
                                            {"ME", "21"},
                                            {"PC", "22"},
                                            {"OT", "99"}},
                                 .ignorarCaixa = false,
                                 .padrao = QStringLiteral("00")};
    return t;
}

// A rate as its hundredfold, left-aligned and padded with zeros: 2 gives 200000, 1,5 gives
// 150000. A hundredfold with a fraction would put a decimal separator into the record: refused.
QString taxaCredisan(Decimal taxa)
{
    // The sign is tested before anything else, because a minus sign would take one of the six
    // positions.
    if (taxa < Decimal())
        throw BoletoError(QStringLiteral("taxa negativa (%1%)").arg(taxa.texto()));
    const Decimal centuplo = taxa * Decimal(100);
    // The hundredfold must be a whole number: 1.25 becomes 125 and goes on, while 1.255 becomes
    // 125.5 and is refused.
    if (centuplo.temFracaoAlemDe(0))
        throw BoletoError(
            QStringLiteral("a taxa de %1% tem mais de duas casas decimais; o banco aceita até duas.")
                .arg(taxa.texto()));
    const QString texto = centuplo.texto();
    // The largest rate that fits is 9999.99, whose hundredfold 999999 fills the field. At 10000
    // the hundredfold has seven digits and is refused, since a longer text would not fit the
    // column.
    if (texto.size() > 6)
        throw BoletoError(QStringLiteral("a taxa de %1% não cabe em seis posições.").arg(taxa.texto()));
    return PadDireita(texto, 6, QLatin1Char('0'));
}

// taxaCredisan added to the end of saida: a rate of at most two places that fits the six
// positions is written as its hundredfold's digits with zeros after them; any other goes
// through taxaCredisan, which refuses it.
void acrescentarTaxaCredisan(QString& saida, Decimal taxa)
{
    // One hundredth is ten thousand millionths, so dividing a count of millionths by this gives
    // the rate's hundredfold in whole numbers.
    constexpr qint64 kMilionesimosPorCentesimo = 10000;
    const qint64 m = taxa.milionesimos();
    // The three tests mirror the three refusals in taxaCredisan: sign, more than two decimal
    // places, more than six digits. For 1.5, m is 1500000, the remainder is 0 and the quotient is
    // 150, so the short path is taken. For 0.015, m is 15000 and the remainder is 5000, so the
    // rate goes on to the refusal. Change a limit here and in taxaCredisan together, or the two
    // paths will disagree.
    if (m >= 0 && m % kMilionesimosPorCentesimo == 0 && m / kMilionesimosPorCentesimo <= 999999) {
        // The length before the digits is kept because saida may already hold earlier text, and
        // the field's width has to be measured from its own start.
        const qsizetype antes = saida.size();
        AcrescentarDigitos(saida, quint64(m / kMilionesimosPorCentesimo));
        // Counts what is left of the six positions: 150 takes three, so three zeros follow. The
        // bound of 999999 tested above keeps this count from going below zero.
        const qsizetype zeros = antes + 6 - saida.size();
        std::fill_n(AbrirNoFim(saida, zeros), zeros, QLatin1Char('0'));
        return;
    }
    // Reached when one of the tests above fails, so this call is here for the error message it
    // raises.
    saida += taxaCredisan(taxa);
}

// Fills the 40 positions from 352 to 391 with one of two things, in order of preference: the
// title's own message, or the name and document of the guarantor. With neither, it returns an
// empty text.
QString mensagemCredisan(const Contexto& c)
{
    const TZEDiTitulo& t = c.t();
    // All the message lines are joined for the test, so a list that holds nothing but blanks
    // counts as no message and leaves the field to the guarantor. Reading by value(0) yields an
    // empty text, not an out-of-range access, if the list has no entries.
    if (!t.Mensagem.join(QString()).trimmed().isEmpty())
        return t.Mensagem.value(0);
    const TZEDiSacadoAvalista& av = t.Sacado.SacadoAvalista;
    // The document decides whether there is a guarantor at all; a name without one is not written.
    // Position 82 uses the same test for its letter A, so the mark and this text agree.
    if (av.CNPJCPF.isEmpty())
        return {};
    // The name is cut so that the document is not pushed out of the field: 21 characters, 5 for
    // the label and 14 digits make 40. The CPF form below reaches the same 40 with 25, 4 and 11.
    // Both sums count on a document held without punctuation.
    if (av.Pessoa == pJuridica)
        return av.NomeAvalista.left(21) + QStringLiteral(" CNPJ") + av.CNPJCPF;
    // Whatever is not pJuridica takes this form, so a person type other than the two usual ones is
    // also labelled CPF.
    return av.NomeAvalista.left(25) + QStringLiteral(" CPF") + av.CNPJCPF;
}

// Treats every form of issue except tbCliEmite as issue by the bank. The answer drives three
// fields of the detail that must agree: with the bank issuing, the nosso número and its digit are
// handed over empty and positions 83-85 carry 112; otherwise both are filled and the code is 109.
bool bancoEmite(const Contexto& c)
{
    return c.cedente.ResponEmissao != tbCliEmite;
}

// Joins street, number and complement straight into the record's text. Both separators are written
// even when a part is empty, so a street with number 10 and no complement ends in a comma and a
// space after the 10.
void acrescentarEnderecoCredisan(QString& saida, const TZEDiSacado& s)
{
    // Through AbrirNoFim: QString's own append checks more than it copies for texts this short.
    const auto separar = [&saida] {
        // The pointer is taken anew on each call and used at once, because the next text added to
        // saida may move its buffer and leave an older pointer dangling.
        QChar* p = AbrirNoFim(saida, 2);
        p[0] = QLatin1Char(',');
        p[1] = QLatin1Char(' ');
    };
    AcrescentarTexto(saida, QStringView(s.Logradouro).trimmed());
    separar();
    AcrescentarTexto(saida, QStringView(s.Numero).trimmed());
    separar();
    AcrescentarTexto(saida, QStringView(s.Complemento).trimmed());
}

// Positions are counted from 1 and include both ends, and the rows cover 1 to 400 without a gap,
// so widening one field means moving its neighbours. The return header is read at these same
// places for branch, account, agreement, date and file number; cabecalhoRetornoCredisan repeats
// the numbers by hand.
constexpr LinhaLayout kRemessaCredisanCabecalho[] = {
    {1, 19, A, "Literal remessa", "01REMESSA01COBRANÇA"},
    LinhaLayout::Brancos(20, 26),
    // A branch with letters or zero keeps fewer characters: padded so the header keeps its width.
    {27, 30, A, "Agência", [](const Contexto& c) { return PadEsquerda(Ultimos(c.cedente.Agencia(), 4), 4); }},
    {31, 31, A, "Dígito da agência",
     [](const Contexto& c) { return PadDireita(c.cedente.AgenciaDigito, 1, QLatin1Char('0')); }},
    {32, 39, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
    {40, 40, A, "Dígito da conta",
     [](const Contexto& c) { return PadDireita(c.cedente.ContaDigito, 1, QLatin1Char('0')); }},
    {41, 46, N, "Convênio", [](const Contexto& c) { return c.cedente.Convenio.trimmed(); }},
    {47, 76, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome.toUpper(); }},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    {101, 107, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    LinhaLayout::Brancos(108, 394),
    {395, 400, N, "Sequencial", "000001"}};

// One record per title, its rows again running from 1 to 400 without gaps or overlaps. Rows whose
// function takes saida append their text directly, while the others return a QString. The return
// detail has a different arrangement: the due date is at 121-126 here but at 147-152 there, so
// positions cannot be carried over from one to the other.
constexpr LinhaLayout kRemessaCredisanDetalhe[] = {
            {1, 1, N, "Código do registro", "1"},
            {2, 3, N, "Tipo de inscrição do cedente",
             [](const Contexto& c) { return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"); }},
            {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
            {18, 21, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
            {22, 22, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
            {23, 30, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
            {31, 31, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
            {32, 37, Ar, "Convênio", [](const Contexto& c) { return c.cedente.Convenio.trimmed(); }},
            {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
            {63, 73, N, "Nosso número", [](const Contexto& c) { return bancoEmite(c) ? QString() : c.t().NossoNumero(); }},
            {74, 74, A, "Dígito do nosso número",
             [](const Contexto& c) { return bancoEmite(c) ? QString() : c.banco.CalcularDigitoVerificador(c.t()); }},
            {75, 76, N, "Parcela", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().Parcela()); }},
            {77, 78, N, "Zeros", "00"},
            LinhaLayout::Brancos(79, 81),
            {82, 82, A, "Sacador avalista",
             [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.CNPJCPF.isEmpty() ? QString() : QStringLiteral("A"); }},
            {83, 85, N, "Emissão", [](const Contexto& c) { return bancoEmite(c) ? QStringLiteral("112") : QStringLiteral("109"); }},
            LinhaLayout::Zeros(86, 101),
            LinhaLayout::Brancos(102, 106),
            {107, 108, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
            {109, 110, N, "Código de ocorrência", comandoCredisan},
            {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
            {121, 126, N, "Vencimento", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
            {127, 139, N, "Valor do título", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
            {140, 142, N, "Banco cobrador", "089"},
            {143, 146, N, "Agência cobradora", [](const Contexto& c) { return c.cedente.Agencia(); }},
            {147, 147, N, "Zero", "0"},
            {148, 149, N, "Espécie do título", [](const Contexto& c) { return especiesCredisan().codigo(c.t().EspecieDoc); }},
            {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
            {151, 156, N, "Data de emissão", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
            {157, 158, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1; }},
            {159, 160, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2; }},
            {161, 166, A, "Taxa de juros", [](const Contexto& c, QString& saida) { acrescentarTaxaCredisan(saida, c.t().ValorMoraJuros); }},
            {167, 172, A, "Taxa de multa", [](const Contexto& c, QString& saida) { acrescentarTaxaCredisan(saida, c.t().PercentualMulta); }},
            LinhaLayout::Brancos(173, 173),
            {174, 179, N, "Data do desconto",
             [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // A date is written just when there is a discount and its date falls after 1
                 // January 2000; that day itself still gives zeros. An unset QDate compares as
                 // earlier than any valid one, so it also ends in zeros and never reaches the date
                 // formatting. The discount's value in the next field does not depend on this
                 // test.
                 return t.ValorDesconto.positivo() && t.DataDesconto > QDate(2000, 1, 1) ? fonte::DataCurta(t.DataDesconto)
                                                                                         : QStringLiteral("000000");
             }},
            {180, 192, N, "Valor do desconto", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
            {193, 205, N, "Valor do IOF", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
            {206, 218, N, "Valor do abatimento", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
            {219, 220, N, "Tipo de inscrição do sacado",
             [](const Contexto& c) {
                 const TZEDiPessoa p = c.t().Sacado.Pessoa;
                 // Unlike the beneficiary's field, which knows two answers, this one has a third:
                 // a payer who is neither kind of person is written as 00.
                 return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("00");
             }},
            {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
            {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {275, 311, A, "Endereço do sacado", [](const Contexto& c, QString& saida) { acrescentarEnderecoCredisan(saida, c.t().Sacado); }},
            {312, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro.trimmed(); }},
            {327, 334, Ar, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade.trimmed(); }},
            {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            {352, 391, A, "Mensagem", mensagemCredisan},
            {392, 393, N, "Dias para protesto",
             [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // The two kinds of deadline share these two positions, and a positive
                 // DiasDeNegativacao wins: 10 there and 5 in DiasDeProtesto gives 10. When it is
                 // zero or less, the protest days are written, even if they are zero.
                 return QString::number(t.DiasDeNegativacao > 0 ? t.DiasDeNegativacao : t.DiasDeProtesto);
             }},
            LinhaLayout::Brancos(394, 394),
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Joins the bank's own header and detail to the trailer of the common layout. The header alone
// asks for capitals; the detail leaves the case of its texts as the title has it.
Remessa400 remessaCredisan()
{
    const Remessa400& base = padrao::Remessa400Base();
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaCredisanCabecalho)};
    LayoutRegistro detalhe{.nome = QStringLiteral("Detalhe"), .campos = Campos(kRemessaCredisanDetalhe)};
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe},
                      .trailer = base.trailer,
                      .conferirTitulo = [](Contexto& c) {
                          const TZEDiTitulo& t = c.t();
                          // Positions 161-166 hold ValorMoraJuros as a rate, with no place to say
                          // that it is an amount or a daily figure. Any other kind of interest is
                          // refused here, because its number would otherwise be written as a
                          // monthly percentage. The test looks at the code and not at the value,
                          // so a title with zero interest needs this code too.
                          if (t.CodigoMoraJuros != cjTaxaMensal)
                              throw BoletoError(QStringLiteral("Permitido somente Taxa Juros Mensal"));
                          // The same holds for the fine: positions 167-172 take PercentualMulta,
                          // so a fixed amount has nowhere to go. Both settings are tested, and a
                          // percentage code with MultaValorFixo switched on is still refused.
                          if (t.CodigoMulta != cmPercentual || t.MultaValorFixo)
                              throw BoletoError(QStringLiteral("Permitido somente Taxa Multa Mensal"));
                      }};
}

// Takes the file's number and date from the first line, has the bank check the branch and account
// found there, and copies the beneficiary's data if the caller asked for it.
void cabecalhoRetornoCredisan(Contexto& c, const QStringList& linhas)
{
    // The list must hold at least one line, since at() does not accept an index outside it.
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    // A number that cannot be read becomes 0 and does not stop the reading.
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 101, 107)).value_or(0));
    // The date has a two-digit year, so the current year goes along for the reader to work with.
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    const QString agencia = Trecho(h, 27, 30).trimmed();
    const QString conta = Trecho(h, 32, 39).trimmed();
    // The check comes before the beneficiary is changed: if it throws, the beneficiary keeps its
    // old data, although the file's number and date have already been stored.
    c.banco.ValidarDadosRetorno(agencia, conta, false, QString());
    // Without LeCedenteRetorno the header serves for the check alone, and the configured
    // beneficiary stays untouched.
    if (b.LeCedenteRetorno) {
        c.cedente.Nome = Trecho(h, 47, 76).trimmed();
        c.cedente.SetAgencia(agencia);
        c.cedente.AgenciaDigito = Trecho(h, 31, 31);
        c.cedente.SetConta(conta);
        c.cedente.ContaDigito = Trecho(h, 40, 40);
        c.cedente.Convenio = Trecho(h, 41, 46);
    }
}

// Describes the return as a header reader plus a list of positions, each with the function that
// stores its text in the title. Some rows receive the full 400 characters because they need pieces
// from separate places or a width decided while reading.
Retorno400 retornoCredisan()
{
    // Takes a pointer to a date member and gives back a reader that fills it, so the short date
    // format is stated once for the rows that use it.
    const auto dataCurtaRetorno = [](QDate TZEDiTitulo::*campo) {
        return ler::Data(campo, QStringLiteral("ddMMyy"));
    };
    return Retorno400{
        .lerCabecalho = cabecalhoRetornoCredisan,
        .tiposDetalhe = QStringLiteral("17"),
        .detalhe =
            {{38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
             {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {109, 110, QStringLiteral("Ocorrência"),
              [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                  const int codigo = int(LerInteiro(v).value_or(0));
                  // Sets the type that the motive row uses for its description, which is why the
                  // occurrence stands before the motive in this list. Text that is not a number
                  // arrives as code 0.
                  t.OcorrenciaOriginal.Tipo = c.banco.CodOcorrenciaToTipo(codigo);
                  // These codes are the ones recorded as settlements. The raw two characters are
                  // kept as the settlement code, with the description of the type found just
                  // above; for other codes both members are left as they were.
                  if (QList<int>{5, 6, 7, 8, 15, 46}.contains(codigo)) {
                      t.CodigoLiquidacao = v;
                      t.CodigoLiquidacaoDescricao =
                          c.banco.TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
                  }
              }},
             {1, 400, QStringLiteral("Motivo"),
              [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                  // The code is read again from the line because this row is handed the whole
                  // record and needs two distant parts of it: the occurrence at 109-110 and the
                  // motive at 81-82.
                  const int codigo = int(LerInteiro(Trecho(linha, 109, 110)).value_or(0));
                  // A motive is taken for codes 2 to 10, 85 and 86, and ignored for the rest. The
                  // range overlaps the settlement codes, so a title with code 6 gets both a
                  // settlement code and a motive. Motive and description are appended together,
                  // which keeps the two lists in step by index.
                  if ((codigo >= 2 && codigo <= 10) || codigo == 85 || codigo == 86) {
                      const QString motivo = Trecho(linha, 81, 82);
                      t.MotivoRejeicaoComando << motivo;
                      t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                          t.OcorrenciaOriginal.Tipo, int(LerInteiro(motivo).value_or(0)));
                  }
              }},
             {111, 116, QStringLiteral("Data da ocorrência"), dataCurtaRetorno(&TZEDiTitulo::DataOcorrencia)},
             {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
             {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {182, 188, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {107, 108, QStringLiteral("Carteira"), ler::Carteira()},
             {1, 400, QStringLiteral("Nosso número"),
              [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                  // Reads ten characters, 63 to 72, when LerNossoNumeroCompleto is on, and eleven,
                  // up to 73, when it is off. The tamanhoNossoNumero entry below answers 10 or 11
                  // by the same flag; the two must change together, or the announced length will
                  // differ from the text stored here.
                  t.SetNossoNumero(Trecho(linha, 63, c.boleto.LerNossoNumeroCompleto ? 72 : 73));
              }},
             {176, 181, QStringLiteral("Data do crédito"),
              ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}},
        .tamanhoNossoNumero = [](const Contexto& c) { return c.boleto.LerNossoNumeroCompleto ? 10 : 11; }};
}

// Maps the return file's occurrence codes to types and to the texts shown for them. The texts
// carry the code as a prefix, so a changed code has to be changed in both places of its row. A
// code without a row is given toTipoOcorrenciaNenhum as its type.
TabelaOcorrencias ocorrenciasCredisan()
{
    return TabelaOcorrencias{
        .linhas = {{2, toRetornoRegistroConfirmado, QStringLiteral("02-Confirmação de Entrada de Título")},
                   {3, toRetornoComandoRecusado, QStringLiteral("03-Comando recusado")},
                   {4, toRetornoTransferenciaCarteiraEntrada,
                    QStringLiteral("04-Transferencia de Carteira - Entrada")},
                   {5, toRetornoLiquidadoSemRegistro, QStringLiteral("05-Liquidado sem registro")},
                   {6, toRetornoLiquidado, QStringLiteral("06-Liquidação Normal")},
                   {9, toRetornoBaixaAutomatica, QStringLiteral("09-Baixa de Título")},
                   {10, toRetornoBaixaSolicitada, QStringLiteral("10-Baixa Solicitada")},
                   {11, toRetornoTituloEmSer, QStringLiteral("11-Titulos em Ser")},
                   {12, toRetornoAbatimentoConcedido, QStringLiteral("12-Abatimento Concedido")},
                   {13, toRetornoAbatimentoCancelado, QStringLiteral("13-Abatimento Cancelado")},
                   {14, toRetornoVencimentoAlterado, QStringLiteral("14-Alteração de Vencimento do Titulo")},
                   {19, toRetornoRecebimentoInstrucaoProtestar,
                    QStringLiteral("19-Confirmação de recebimento de instruções para protesto")},
                   {20, toRetornoDebitoEmConta, QStringLiteral("20-Débito em Conta")},
                   {21, toRetornoNomeSacadoAlterado, QStringLiteral("21-Alteração do Nome do Sacado")},
                   {22, toRetornoEnderecoSacadoAlterado,
                    QStringLiteral("22-Alteração do Endereço do Sacado")},
                   {23, toRetornoEntradaEmCartorio, QStringLiteral("23-Encaminhamento para protesto")},
                   {24, toRetornoProtestoSustado, QStringLiteral("24-Sustar Protesto")},
                   {25, toRetornoJurosDispensados, QStringLiteral("25-Dispensar Juros")},
                   {26, toRetornoInstrucaoRejeitada, QStringLiteral("26-Instrução Rejeitada")},
                   {27, toRetornoConfirmacaoAlteracaoJurosMora,
                    QStringLiteral("27-Confirmação de Alteração de Dados")},
                   {28, toRetornoManutencaoTituloVencido, QStringLiteral("28-Manutenção de titulo vencido")},
                   {30, toRetornoAlteracaoDadosRejeitados, QStringLiteral("30-Alteração de Dados Rejeitada")},
                   {96, toRetornoDespesasProtesto, QStringLiteral("96-Despesas de Protesto")},
                   {97, toRetornoDespesasSustacaoProtesto,
                    QStringLiteral("97-Despesas de Sustação de Protesto")},
                   {98, toRetornoDebitoCustasAntecipadas, QStringLiteral("98-Débito de Custas Antecipadas")}},
        .tipoPadrao = toTipoOcorrenciaNenhum};
}

// Shared by the two CNAB 240 hooks. As it never returns, the header hook can promise a QString and
// still have no return statement.
[[noreturn]] void recusarCnab240Credisan()
{
    throw BoletoError(QStringLiteral("Não permitido para o layout deste banco."));
}

QString digitoCredisan(const TZEDiTitulo& t)
{
    // The digit is handled as text because a remainder of módulo 11 runs from 0 to 10, and 10 has
    // no single numeral. The descriptor exposes this function as its check-digit hook, so position
    // 74 of the detail and the printed nosso número get the same character.
    return CalcularDigito(regras::Modulo11RestoX(), t.NossoNumero()).texto;
}

} // namespace
// The widths 1, 4, 2, 7, 8 and 3 add up to the 25 positions declared for the free field in the
// descriptor. A change to one of them has to be made up for in another.
constexpr LinhaLayout kTZEDiBancoCredisanCampoLivre[] = {
    {1, 1, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {2, 5, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia().trimmed(); }},
    {6, 7, N, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade.trimmed(); }},
    {8, 14, N, "Conta", [](const Contexto& c) { return c.cedente.Conta().trimmed(); }},
    {15, 22, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {23, 25, N, "Parcela",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().Parcela()); }}};

const boleto::DescricaoBanco& TZEDiBancoCredisan()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoCredisan"),
        .numero = 89,
        .digito = 2,
        .nome = QStringLiteral("CREDISANCED"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 1,
        .tamanhoConta = 8,
        .tamanhoMaximoNossoNum = 7,
        .codigosMoraAceitos = QStringLiteral("2"),
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoCredisanCampoLivre)},
        .ocorrencias = ocorrenciasCredisan(),
        .comandos = {.linhas = comandosCredisan()},
        .remessa400 = remessaCredisan(),
        .retorno400 = retornoCredisan(),
        .regras = {
            .CalcularDigitoVerificador = [](TZEDiBancoClass&, TZEDiTitulo& t) { return digitoCredisan(t); },
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // The wallet comes through the MontarCampoCarteira hook, so it is printed at
                    // two places even though the descriptor keeps it at one.
                    return b.MontarCampoCarteira(t) + QStringLiteral(" / ") + t.NossoNumero() +
                           QLatin1Char('-') + b.CalcularDigitoVerificador(t);
                },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    const TZEDiCedente& c = b.Cedente();
                    // Passing the account through a number drops its leading zeros: branch 0001-9
                    // with account 00012345-6 prints as 0001-9/12345-6. An account that cannot be
                    // read as a number prints as 0.
                    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
                           QString::number(LerInteiro(c.Conta()).value_or(0)) + QLatin1Char('-') +
                           c.ContaDigito;
                },
            .MontarCampoCarteira = [](TZEDiBancoClass&,
                                      TZEDiTitulo& t) { return PadEsquerda(t.Carteira(), 2); },
            .TipoOcorrenciaToCodRemessa = [](TZEDiBancoClass&,
                                             TZEDiTipoOcorrencia) { return QStringLiteral("01"); },
            .CalcularNomeArquivoRemessa =
                [](TZEDiBancoClass& b) {
                    // Works on the slip object itself: the name is stored in NomeArqRemessa as a
                    // side effect, and the caller receives the full path. The day comes from the
                    // object's own clock, so the name follows whatever Agora() answers.
                    TZEDiBoleto& bol = b.Boleto();
                    // The bank names the file after the account and the day, whatever is in the folder.
                    bol.NomeArqRemessa =
                        PadEsquerda(b.Cedente().Conta(), 9) + PadEsquerda(b.Cedente().ContaDigito, 1) +
                        bol.Agora().date().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".REM");
                    return bol.DirArqRemessa + QLatin1Char('/') + bol.NomeArqRemessa;
                },
            .GerarRegistroHeader240 = [](TZEDiBancoClass&, int) -> QString { recusarCnab240Credisan(); },
            .LerRetorno240 = [](TZEDiBancoClass&, const QStringList&) { recusarCnab240Credisan(); }}};
    return d;
}
