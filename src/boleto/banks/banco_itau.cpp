/*
 * Describes bank 341 to the boleto engine as one static record, built on the first call of
 * TZEDiBancoItau and shared from then on. Small helpers work out the check digit, species, terms
 * and guarantor fields; constant column tables name them as sources, and builder functions turn
 * those tables into the remittance layouts. Return files take the other direction, with column
 * ranges paired with readers that store into the title or the beneficiary. The helpers keep no
 * state of their own, but preparing a CNAB 400 title can change its first instruction, which the
 * detail columns then read.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

// Bank 341, Itaú: an eight-digit nosso número whose módulo-10 digit (the DAC) is computed over
// wallet and number for the wallets the bank lists, else over branch, account, wallet and number.
// CNAB 400 with the fine, PIX and e-mail records (or the "61" and "62" records of six special
// wallets), CNAB 240 with P, Q and an optional R; the return codes differ by layout.
namespace {

using namespace boleto;
using enum TipoCampo;

// Only c240 counts as CNAB 240: with any other layout value especieItau, the one caller, falls to
// its CNAB 400 table.
bool cnab240Itau(const TZEDiBancoClass& b)
{
    return b.Boleto().LayoutRemessa == c240;
}

// The number at its full eight places, zero-filled on the left, so "1234567" becomes "01234567".
// The free field and the printed number take it from here; formatarNossoNumeroItau and
// digitoDacItau fill to the same width by their own means, so a change of width has to reach all
// three.
QString oitoItau(const TZEDiTitulo& t)
{
    return PadEsquerda(t.NossoNumero(), 8);
}

// The wallets whose DAC is worked out over wallet and number alone.
bool soCarteiraItau(const QString& c)
{
    // Each entry is exactly three characters with no terminator, which is why it is spelled out in
    // braces: a literal such as u"116" needs a fourth place and would not fit the array.
    static constexpr char16_t lista[][3] = {
        {u'1', u'1', u'6'}, {u'1', u'1', u'7'}, {u'1', u'1', u'9'}, {u'1', u'3', u'4'}, {u'1', u'3', u'5'},
        {u'1', u'3', u'6'}, {u'1', u'0', u'4'}, {u'1', u'4', u'7'}, {u'1', u'0', u'5'}, {u'1', u'1', u'2'},
        {u'2', u'1', u'2'}, {u'1', u'6', u'6'}, {u'1', u'1', u'3'}, {u'1', u'2', u'6'}, {u'1', u'3', u'1'},
        {u'1', u'4', u'5'}, {u'1', u'5', u'0'}, {u'1', u'6', u'8'}};
    // The size test comes first because the loop indexes three characters without looking again.
    // No trimming is done here, so "112 " with its blank is not taken for wallet 112 and gets the
    // longer calculation, unlike in carteiraEspecialItau.
    if (c.size() != 3)
        return false;
    for (const auto& e : lista)
        if (c[0] == e[0] && c[1] == e[1] && c[2] == e[2])
            return true;
    return false;
}

// Gives the text whose digits the DAC covers. With wallet 112 and number 12345678 it is
// "11212345678"; for a wallet outside the list, branch and account come first. digitoDacItau walks
// the same parts in the opposite direction, so any change of content, order or padding here must
// be made there too.
QString formatarNossoNumeroItau(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const QString& c = t.Carteira();
    // Branch, account (unless the wallet stands alone), wallet and the number's eight characters
    // (oitoItau), written into one string.
    QString r;
    const QString& agencia = b.Cedente().Agencia();
    const QString& conta = b.Cedente().Conta();
    r.reserve(agencia.size() + conta.size() + c.size() + 8);
    if (!soCarteiraItau(c)) {
        r += agencia;
        r += conta;
    }
    r += c;
    // The loop adds only the zeros the number lacks, and none when it already has eight characters
    // or more; left(8) then caps a longer one, keeping its leading characters.
    const QString nosso = t.NossoNumero();
    for (qsizetype i = nosso.size(); i < 8; ++i)
        r += QLatin1Char('0');
    r += QStringView(nosso).left(8);
    return r;
}

// The módulo-10 digit (weights 2, 1 from the right, a product above 9 as the sum of its digits,
// any character as its code minus 48) of formatarNossoNumeroItau's text, worked out over its parts
// from the right with no text of its own: 0 for a remainder of 0, else 10 minus the remainder.
int digitoDacItau(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    // Worked example with wallet 112 and number 12345678: from the right, 8 counts 16, so 1+6=7,
    // then 7, 12 as 3, 5, 8, 3, 4 and 1, which makes 38. The wallet goes on with 4, 1 and 2 for a
    // total of 45. The remainder by 10 is 5, and 10 minus 5 gives the digit 5.
    SomaModulo10 soma;
    const QString nosso = t.NossoNumero();
    soma.somar(QStringView(nosso).left(8));
    // Zeros add nothing to the sum, yet they occupy places. A seven-character number must still
    // use up the eighth weight, or the wallet's last digit would be multiplied by 1 instead of 2
    // and the digit would no longer match the zero-filled text.
    soma.saltarZeros(8 - nosso.size());
    const QString& c = t.Carteira();
    soma.somar(c);
    // Account before branch, since the sum runs from right to left while the text reads branch,
    // account, wallet, number. The weights carry on from one part to the next, so swapping the
    // calls can change the digit.
    if (!soCarteiraItau(c)) {
        soma.somar(b.Cedente().Conta());
        soma.somar(b.Cedente().Agencia());
    }
    return soma.digito();
}

// The digit as text, for the free field, the "61" record and the printed number. Segment P appends
// the number from digitoDacItau directly, so all of them rest on the same calculation.
QString dacItau(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    return TextoDoDigito(digitoDacItau(b, t));
}

QString especieItau(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The two layouts share most codes but not every abbreviation: here 06, 07 and 17 are keyed
    // CTR, CSG and CPS, while the CNAB 400 table keys them CT, CS and PS. BDP with its 18 exists
    // only here. A species found in neither form goes out as "99".
    static const TabelaCodigos e240{.linhas = {{"DM", "01"},
                                               {"NP", "02"},
                                               {"NS", "03"},
                                               {"ME", "04"},
                                               {"RC", "05"},
                                               {"CTR", "06"},
                                               {"CSG", "07"},
                                               {"DS", "08"},
                                               {"LC", "09"},
                                               {"ND", "13"},
                                               {"DD", "15"},
                                               {"EC", "16"},
                                               {"CPS", "17"},
                                               {"BDP", "18"}},
                                    .padrao = QStringLiteral("99")};
    // The return reader in retorno400Itau turns these numbers back into the same abbreviations
    // from a list of its own, so a species added here needs its entry there as well. A code
    // missing there is read as "DV".
    static const TabelaCodigos e400{.linhas = {{"DM", "01"},
                                               {"NP", "02"},
                                               {"NS", "03"},
                                               {"ME", "04"},
                                               {"RC", "05"},
                                               {"CT", "06"},
                                               {"CS", "07"},
                                               {"DS", "08"},
                                               {"LC", "09"},
                                               {"ND", "13"},
                                               {"DD", "15"},
                                               {"EC", "16"},
                                               {"PS", "17"}},
                                    .ignorarCaixa = false,
                                    .aparar = true,
                                    .padrao = QStringLiteral("99")};
    // Both tables are static, built once and then shared, so this only picks one by the remittance
    // layout in force and looks the title's species up in it.
    return (cnab240Itau(b) ? e240 : e400).codigo(t.EspecieDoc);
}

// Serves the beneficiary and the payer alike. Every kind of person other than pFisica and
// pJuridica, an unset one included, gives "9" instead of failing.
QString tipoPessoaItau(TZEDiPessoa p)
{
    return p == pFisica ? QStringLiteral("1") : p == pJuridica ? QStringLiteral("2") : QStringLiteral("9");
}

// The term of protest, negativation or write-off: days when its date comes after the due date,
// else "00", added to the end of saida.
void acrescentarPrazoItau(TZEDiBancoClass& b, const TZEDiTitulo& t, QString& saida)
{
    // The protest code decides which date counts. "7" takes the negativation, "0" with a valid
    // write-off date takes the write-off, "3" and "8" leave the date invalid, and everything else
    // takes the protest. A "0" without a write-off date therefore also ends in the protest branch.
    const QString protesto = b.DefineCodigoProtesto(t);
    QDate data;
    int dias = 0;
    if (protesto == QLatin1String("7")) {
        data = t.DataNegativacao;
        dias = t.DiasDeNegativacao;
    } else if (protesto == QLatin1String("0") && t.DataBaixa.isValid()) {
        data = t.DataBaixa;
        // The write-off has no stored number of days, so it is counted from the due date: due on
        // 10 March and written off on 25 March gives 15. The other two branches use the days the
        // title already carries.
        dias = int(DiasEntre(t.Vencimento(), t.DataBaixa));
    } else if (protesto != QLatin1String("3") && protesto != QLatin1String("8")) {
        data = t.DataProtesto();
        dias = t.DiasDeProtesto;
    }
    // One test serves all the branches: an invalid date, the case of "3" and "8", and a date on or
    // before the due date both give "00", whatever the day count holds. A term is sent only for a
    // date strictly after the due date.
    if (data.isValid() && data > t.Vencimento())
        AcrescentarNumero(saida, dias);
    else
        saida += QLatin1String("00");
}

// Decides which family of CNAB 400 records a title gets: the "61" and "62" records when true, the
// "1" detail and its companions when false. remessa400Itau uses both this test and its negation,
// so the two families exclude each other for each title.
bool carteiraEspecialItau(const Contexto& c)
{
    // Asked by several records of each title: compared in place, with no trimmed copy.
    static constexpr char16_t especiais[][3] = {{u'1', u'0', u'2'}, {u'1', u'0', u'3'}, {u'1', u'0', u'7'},
                                                {u'1', u'7', u'2'}, {u'1', u'7', u'3'}, {u'1', u'9', u'6'}};
    // A wallet of three characters with no blank at either end is its own trimmed text.
    const QString& carteira = c.t().Carteira();
    const QStringView v = carteira.size() == 3 && !carteira[0].isSpace() && !carteira[2].isSpace()
                              ? QStringView(carteira)
                              : QStringView(carteira).trimmed();
    // A wallet that is empty or of another length after trimming is an ordinary one; the test also
    // keeps the indexing below within the three characters.
    if (v.size() != 3)
        return false;
    for (const auto& e : especiais)
        if (v[0] == e[0] && v[1] == e[1] && v[2] == e[2])
            return true;
    return false;
}

// The two separating blanks are written even when a part is empty, so a missing number leaves two
// blanks together and a missing complement leaves one at the end.
QString enderecoItau(const QString& logradouro, const QString& numero, const QString& complemento)
{
    return logradouro + QLatin1Char(' ') + numero + QLatin1Char(' ') + complemento;
}

// The command comes from the bank's own table of remittance codes, through the type of the title's
// original occurrence. The presence test of segment R calls the same conversion.
QString comandoItau(const Contexto& c)
{
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

// The guarantor's inscription when it has the digits of a CPF or a CNPJ, else the beneficiary's:
// its type (2-3 of the CNAB 400 detail; "9" for a guarantor's document of another size) and its
// digits (4-17).
char tipoDoAvalistaItau(const TZEDiTitulo& t)
{
    // Counting digits, not characters, lets a punctuated document be recognised: a CNPJ typed with
    // dots, slash and dash still has 14 digits and gives '4'. The null character means there is no
    // guarantor document at all, which tells the callers to use the beneficiary.
    const qsizetype n = QuantosDigitos(t.Sacado.SacadoAvalista.CNPJCPF);
    return n == 0 ? '\0' : n == 11 ? '3' : n == 14 ? '4' : '9';
}

// The beneficiary contributes "1" or "2" and the guarantor "3" or "4", so the type tells the bank
// whose document follows as well as its kind. This and acrescentarDocumento400Itau both ask
// tipoDoAvalistaItau, and must go on doing so for the two columns to speak of the same person.
void acrescentarTipoInscricao400Itau(const Contexto& c, QString& saida)
{
    const char tipo = tipoDoAvalistaItau(c.t());
    if (tipo != '\0')
        saida += QLatin1Char(tipo);
    else
        saida += tipoPessoaItau(c.cedente.TipoInscricao());
}

void acrescentarDocumento400Itau(const Contexto& c, QString& saida)
{
    // Only '3' and '4' select the guarantor's document; with no guarantor document, or one of
    // another size, the beneficiary's digits are written. The views refer to text owned by the
    // title and the beneficiary, so nothing is copied before the digits are appended.
    const char tipo = tipoDoAvalistaItau(c.t());
    AcrescentarSomenteDigitos(saida, tipo == '3' || tipo == '4'
                                         ? QStringView(c.t().Sacado.SacadoAvalista.CNPJCPF)
                                         : QStringView(c.cedente.CNPJCPF()));
}

// A date of the CNAB 400 detail ("ddMMyy") when its value is positive, else zeros.
void acrescentarDataSeHaValorItau(QString& saida, const Decimal& valor, const QDate& data)
{
    // Ties the date to its amount: a date left on a title whose discount or interest is zero does
    // not reach the bank.
    if (valor.positivo())
        fonte::AcrescentarDataCurta(saida, data);
    else
        saida += QLatin1String("000000");
}

// Positions 352-391 of the CNAB 400 detail: with instruction 94 the message's first 30
// characters; with 93 those filled to 30, four blanks and the date of interest; else the
// guarantor's name so. The message's lines are trimmed and joined by blanks only for 93 and 94.
void acrescentarSacadorOuMensagemItau(const Contexto& c, QString& saida)
{
    const TZEDiTitulo& t = c.t();
    const auto mensagem = [&t] {
        // Each line is trimmed and followed by one blank, and the final trim drops the last of
        // them. An empty line in the middle still adds its blank, so "A", "" and "B" give "A", two
        // blanks and "B".
        QStringList partes;
        for (const QString& l : t.Mensagem)
            partes << l.trimmed() + QLatin1Char(' ');
        return partes.join(QString()).trimmed();
    };
    const QStringView instrucao1 = QStringView(t.Instrucao1).trimmed();
    const QStringView instrucao2 = QStringView(t.Instrucao2).trimmed();
    const auto dada = [&](QLatin1String codigo) { return instrucao1 == codigo || instrucao2 == codigo; };
    // Instruction 94 is tested first and returns, so it wins when a title carries both 93 and 94.
    // It appends at most 30 characters, with neither the four blanks nor the interest date.
    if (dada(QLatin1String("94"))) {
        saida += QStringView(mensagem()).left(30);
        return;
    }
    const bool comMensagem = dada(QLatin1String("93"));
    // The message gets a named variable because a view of it is taken two lines below; a view of a
    // temporary made in an earlier statement would point at freed text. With no instruction 93 the
    // lambda is not called and the guarantor's name is used.
    const QString texto = comMensagem ? mensagem() : QString();
    const qsizetype inicio = saida.size();
    saida += QStringView(comMensagem ? texto : t.Sacado.SacadoAvalista.NomeAvalista).left(30);
    // The width is measured from inicio because saida may already hold the earlier columns of the
    // record. Filling to exactly 30 places the date correctly: 30 characters, 4 blanks and 6
    // digits make the 40 columns of 352-391, with the date at 386-391.
    saida.resize(inicio + 30, QLatin1Char(' '));
    saida += QLatin1String("    ");
    acrescentarDataSeHaValorItau(saida, t.ValorMoraJuros, t.DataMoraJuros);
}

// The protest instruction fills an empty first instruction; one the caller gave stays. The
// detail's other per-title fields are worked out by their own sources as the record is written.
void prepararTitulo400Itau(Contexto& c)
{
    // Changes the title itself, not a copy, so the value stays on it afterwards. It has to happen
    // before the columns are written, because 157-158 and the choice of message or guarantor in
    // 352-391 both read Instrucao1.
    TZEDiTitulo& t = c.t();
    QLatin1String instrucao;
    // Protest goes before negativation: a title with both dates after the due date gets "81" or
    // "82", the latter when its days are counted as diUteis, and never "66". A date on the due
    // date itself triggers nothing.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        instrucao = t.TipoDiasProtesto == diUteis ? QLatin1String("82") : QLatin1String("81");
    else if (t.DataNegativacao.isValid() && t.DataNegativacao > t.Vencimento())
        instrucao = QLatin1String("66");
    // Padding to two places makes "", "0" and "00" all count as empty. Once "81" is stored this
    // test fails, so preparing the same title again leaves the instruction as it is.
    if (!instrucao.isEmpty() && PadEsquerda(t.Instrucao1.trimmed(), 2) == QLatin1String("00"))
        t.Instrucao1 = instrucao;
}

// Each line gives the first and last column, counted from 1 and both included, then the field
// type, a name and the source of the text. A source is a literal, a function that returns text, or
// one that appends to the record. The lines cover 1 to 400 without gaps. The sequence is a fixed
// "000001" because the header opens the file.
constexpr LinhaLayout kRemessa400ItauCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 30, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {31, 32, N, "Zeros", "00"},
    {33, 37, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
    {38, 38, N, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(39, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome; }},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// The main record of an ordinary title, covering 1 to 400 without gap or overlap; moving one limit
// means moving its neighbours. Inscription type and document, at 2-17, may be the guarantor's
// instead of the beneficiary's. Instructions 157-160 and the text at 352-391 are linked, since 93
// or 94 in either instruction changes what that text holds.
constexpr LinhaLayout kRemessa400ItauDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição", acrescentarTipoInscricao400Itau},
    {4, 17, N, "CNPJ/CPF", acrescentarDocumento400Itau},
    {18, 21, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {22, 23, N, "Zeros", "00"},
    {24, 28, N, "Conta", fonte::ContaCedenteAcrescida},
    {29, 29, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(30, 33),
    {34, 37, N, "Zeros", "0000"},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 70, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    LinhaLayout::Zeros(71, 83),
    {84, 86, Ar, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    LinhaLayout::Brancos(87, 107),
    {108, 108, A, "Código da carteira", "I"},
    {109, 110, N, "Comando", comandoItau},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco", "341"},
    {143, 147, N, "Agência cobradora", "00000"},
    {148, 149, N, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 158, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1.trimmed(); }},
    {159, 160, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2.trimmed(); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c, QString& saida) {
         // Date and amount of the discount depend on the same value, so with no discount the date
         // is "000000" even if the title still has one filled in.
         acrescentarDataSeHaValorItau(saida, c.t().ValorDesconto, c.t().DataDesconto);
     }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return tipoPessoaItau(c.t().Sacado.Pessoa); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 264, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    LinhaLayout::Brancos(265, 274),
    {275, 314, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {327, 334, N, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {352, 391, A, "Sacador ou mensagem", acrescentarSacadorOuMensagemItau},
    {392, 393, N, "Prazo",
     [](const Contexto& c, QString& saida) { acrescentarPrazoItau(c.banco, c.t(), saida); }},
    LinhaLayout::Brancos(394, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Written only for a positive fine, so the code needs just two values: "1" for a fixed amount and
// "2" for a percentage. PercentualMulta supplies the figure in both cases, and the code alone
// tells the bank how to read it.
constexpr LinhaLayout kRemessa400ItauMulta[] = {
    {1, 1, N, "Código do registro", "2"},
    {2, 2, N, "Código da multa",
     [](const Contexto& c) { return c.t().MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"); }},
    {3, 10, N, "Data da multa",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataMulta); }},
    {11, 23, N, "Multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    LinhaLayout::Brancos(24, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Key and TxId exclude each other: a title whose QR code already has a TxId sends that and leaves
// the key empty, while one without it sends the beneficiary's key. The record itself depends on
// the key, so a TxId with no configured key does not produce it.
constexpr LinhaLayout kRemessa400ItauPix[] = {
    {1, 1, N, "Código do registro", "3"},
    {2, 78, A, "Chave PIX",
     [](const Contexto& c) { return c.t().QrCode().TxId.isEmpty() ? c.cedente.PIX.Chave : QString(); }},
    {79, 142, A, "TxId", [](const Contexto& c) { return c.t().QrCode().TxId; }},
    LinhaLayout::Brancos(143, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Carries three unrelated things for one title: the payer's e-mail, the guarantor's document and
// address, and the second and third discounts. The e-mail or the guarantor's document is what
// brings the record into the file; see its presence test in remessa400Itau.
constexpr LinhaLayout kRemessa400ItauEmail[] = {
    {1, 1, N, "Código do registro", "5"},
    {2, 121, A, "E-mail do sacado", [](const Contexto& c) { return c.t().Sacado.Email; }},
    // A record written for the payer's e-mail alone names no guarantor: type "00" beside its zeros,
    // not the kind of person a guarantor left unset is taken for.
    {122, 123, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         return QuantosDigitos(c.t().Sacado.SacadoAvalista.CNPJCPF) == 0
                    ? QStringLiteral("0")
                    : c.banco.DefineTipoSacadoAvalista(c.t());
     }},
    {124, 137, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {138, 177, A, "Endereço do avalista",
     [](const Contexto& c) {
         const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
         return enderecoItau(a.Logradouro, a.Numero, a.Complemento);
     }},
    {178, 189, A, "Bairro do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.Bairro; }},
    {190, 197, N, "CEP do avalista",
     [](const Contexto& c, QString& saida) {
         AcrescentarSomenteDigitos(saida, c.t().Sacado.SacadoAvalista.CEP);
     }},
    {198, 212, A, "Cidade do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.Cidade; }},
    {213, 214, A, "UF do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.UF; }},
    LinhaLayout::Brancos(215, 353),
    {354, 359, A, "Data do desconto 2",
     [](const Contexto& c) {
         return c.t().ValorDesconto2.positivo() ? fonte::DataCurta(c.t().DataDesconto2) : QString();
     }},
    {360, 372, Ar, "Valor do desconto 2",
     [](const Contexto& c) {
         // An absent discount gives empty text, not zeros, so the zeros of a real one are added by
         // hand: 12.50 is 1250 cents and becomes "0000000001250", 13 characters for the 13
         // columns. The third discount follows the same rule.
         return c.t().ValorDesconto2.positivo() ? PadEsquerda(fonte::Centavos(c.t().ValorDesconto2), 13)
                                                : QString();
     }},
    {373, 378, A, "Data do desconto 3",
     [](const Contexto& c) {
         return c.t().ValorDesconto3.positivo() ? fonte::DataCurta(c.t().DataDesconto3) : QString();
     }},
    {379, 391, Ar, "Valor do desconto 3",
     [](const Contexto& c) {
         return c.t().ValorDesconto3.positivo() ? PadEsquerda(fonte::Centavos(c.t().ValorDesconto3), 13)
                                                : QString();
     }},
    LinhaLayout::Brancos(392, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Stands in for the "1" detail for the six special wallets and puts nearly everything in other
// columns, so a change to one table does not carry over to the other. It has its own columns for
// the DAC, the guarantor and the place of payment, whose accents are removed. The guarantor's
// document is filled with zeros on the right up to 15 characters, so one of 11 gets four.
constexpr LinhaLayout kRemessa400ItauEspecial[] = {
    {1, 2, N, "Código do registro", "61"},
    {3, 6, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {7, 8, N, "Zeros", "00"},
    {9, 13, N, "Conta", fonte::ContaCedenteAcrescida},
    {14, 14, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    {15, 17, Ar, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {18, 25, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    // The last character of the printed nosso número (MontarCampoNossoNumero, which ends in the
    // DAC), with its availability check, without the rest of the printed text.
    {26, 26, N, "DAC",
     [](const Contexto& c) {
         // The availability check runs before the digit is worked out, so whatever it raises stops
         // the record before this column is written.
         c.banco.ExigirDisponivel();
         return dacItau(c.banco, c.t()).right(1);
     }},
    {27, 27, N, "Zero", "0"},
    {28, 31, A, "Moeda", "R$"},
    {32, 44, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {45, 54, A, "Seu número", [](const Contexto& c) { return c.t().SeuNumero; }},
    {55, 60, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {61, 62, N, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {63, 63, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {64, 69, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {70, 71, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return tipoPessoaItau(c.t().Sacado.Pessoa); }},
    {72, 86, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {87, 116, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    LinhaLayout::Brancos(117, 125),
    {126, 165, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    {166, 177, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {178, 185, N, "CEP do sacado", fonte::CepSacadoAcrescido},
    {186, 200, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {201, 202, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {203, 232, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(233, 236),
    {237, 291, A, "Local de pagamento",
     [](const Contexto& c) { return RemoverAcentos(c.t().LocalPagamento); }},
    LinhaLayout::Brancos(292, 346),
    {347, 348, N, "Zeros", "01"},
    {349, 363, A, "CNPJ/CPF do avalista",
     [](const Contexto& c) { return PadDireita(c.t().Sacado.SacadoAvalista.CNPJCPF, 15, QLatin1Char('0')); }},
    LinhaLayout::Brancos(364, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Builds the whole CNAB 400 remittance. For an ordinary title the records are the detail, then
// fine, PIX and e-mail as their conditions allow; for a special wallet they are "61" and, if there
// is a message, "62". The trailer is the standard one.
Remessa400 remessa400Itau()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessa400ItauCabecalho)};
    // The negation of the special wallet test. It is captured by copy in the three conditions
    // below, because those outlive this function inside the returned layout. Dropping it from one
    // of them would add that record to the "61" of a special wallet.
    const auto normal = [](const Contexto& c) { return !carteiraEspecialItau(c); };
    LayoutRegistro detalhe{.nome = QStringLiteral("Detalhe"),
                           .maiusculas = true,
                           .campos = Campos(kRemessa400ItauDetalhe),
                           .presente = normal};
    LayoutRegistro multa{
        .nome = QStringLiteral("Multa"),
        .maiusculas = true,
        .campos = Campos(kRemessa400ItauMulta),
        .presente = [normal](const Contexto& c) { return normal(c) && c.t().PercentualMulta.positivo(); }};
    LayoutRegistro pix{
        .nome = QStringLiteral("PIX"),
        .maiusculas = true,
        .campos = Campos(kRemessa400ItauPix),
        .presente = [normal](const Contexto& c) { return normal(c) && !c.cedente.PIX.Chave.isEmpty(); }};
    LayoutRegistro email{.nome = QStringLiteral("E-mail e avalista"),
                         .maiusculas = true,
                         .campos = Campos(kRemessa400ItauEmail),
                         .presente = [normal](const Contexto& c) {
                             // Either one is enough. A guarantor given by name alone, with no
                             // document, does not bring this record into the file.
                             return normal(c) && (!c.t().Sacado.Email.isEmpty() ||
                                                  !c.t().Sacado.SacadoAvalista.CNPJCPF.isEmpty());
                         }};
    LayoutRegistro especial{.nome = QStringLiteral("Detalhe 61"),
                            .maiusculas = true,
                            .campos = Campos(kRemessa400ItauEspecial),
                            .presente = carteiraEspecialItau};
    // The "62" record is assembled at run time because its five message columns follow a formula,
    // while the other records come from constant tables.
    std::vector<Campo> linhas62 = {{1, 2, N, "Código do registro", "62"}};
    // Each message line takes 69 columns: i=0 covers 3-71, i=1 covers 72-140 and i=4 covers
    // 279-347, which is why the blanks start at 348. The index is captured by value, as the loop
    // variable is gone when the source runs. A title with fewer lines yields empty text through
    // value(i), and a sixth line is not sent.
    for (int i = 0; i < 5; ++i)
        linhas62.push_back({3 + 69 * i, 71 + 69 * i, A, QStringLiteral("Mensagem %1").arg(i + 1),
                            [i](const Contexto& c) { return c.t().Mensagem.value(i); }});
    linhas62.push_back(Campo::Brancos(348, 394));
    linhas62.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    LayoutRegistro mensagem{
        .nome = QStringLiteral("Mensagem 62"),
        .maiusculas = true,
        .campos = linhas62,
        .presente = [](const Contexto& c) { return carteiraEspecialItau(c) && !c.t().Mensagem.isEmpty(); }};
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe, multa, pix, email, especial, mensagem},
                      .trailer = padrao::Remessa400Base().trailer,
                      .prepararTitulo = prepararTitulo400Itau};
}

// Holds just the columns Itaú lays out in its own way, to be combined with the standard file
// header in remessa240Itau. The agreement number's place is expressly blank, since Itaú identifies
// the beneficiary by branch and account.
constexpr LinhaLayout kRemessa240ItauHeaderArquivo[] = {
    LinhaLayout::Brancos(33, 52, "Convênio"),
    {53, 57, N, "Agência", fonte::AgenciaCedenteAcrescida},
    LinhaLayout::Brancos(58, 58),
    {59, 70, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
    LinhaLayout::Brancos(71, 71),
    {72, 72, A, "Dígito da conta", [](const Contexto& c) { return PadEsquerda(c.cedente.ContaDigito, 1); }},
    {167, 171, N, "Densidade de gravação", [](const Contexto& c) { return c.banco.DensidadeGravacao; }},
    LinhaLayout::Brancos(172, 225),
    {226, 228, N, "Zeros", "000"},
    LinhaLayout::Brancos(229, 240)};

// The same data as in the file header but one column further right: branch at 54-58 instead of
// 53-57, account at 60-71 instead of 59-70, digit at 73 instead of 72. The two tables cannot share
// their lines for that reason.
constexpr LinhaLayout kRemessa240ItauHeaderLote[] = {
    LinhaLayout::Brancos(34, 53, "Convênio"),
    {54, 58, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
    LinhaLayout::Brancos(59, 59),
    {60, 71, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
    LinhaLayout::Brancos(72, 72),
    {73, 73, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }}};

// Itaú's columns of segment P, laid over the standard ones. The block 18-49 holds branch, account,
// wallet, number and DAC, and the DAC is worked out from the very fields written beside it.
// Vencimento is the reference for both terms at the end, 222-223 and 224-226.
constexpr LinhaLayout kRemessa240ItauCampos[] = {
    {18, 18, N, "Zero", "0"},
    {19, 22, N, "Agência", fonte::AgenciaCedenteAcrescida},
    LinhaLayout::Brancos(23, 23),
    {24, 30, N, "Zeros", "0000000"},
    {31, 35, N, "Conta", fonte::ContaCedenteAcrescida},
    LinhaLayout::Brancos(36, 36),
    {37, 37, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    {38, 40, Ar, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {41, 48, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {49, 49, N, "DAC",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, digitoDacItau(c.banco, c.t())); }},
    LinhaLayout::Brancos(50, 57),
    {58, 62, N, "Zeros", "00000"},
    {63, 72, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    LinhaLayout::Brancos(73, 77),
    // The standard segment's dates, written in place.
    {78, 85, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
    {101, 105, N, "Agência cobradora", "00000"},
    {106, 106, N, "Zero", "0"},
    {107, 108, A, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {110, 117, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
    {118, 118, N, "Zero", "0"},
    {127, 141, N, "Juros",
     [](const Contexto& c) {
         // A zero or negative interest is written as "0", so a minus sign cannot enter the numeric
         // field.
         return c.t().ValorMoraJuros.positivo() ? QString::number(c.t().ValorMoraJuros.emCasas(2))
                                                : QStringLiteral("0");
     }},
    {142, 142, N, "Zero", "0"},
    {222, 223, N, "Prazo",
     [](const Contexto& c, QString& saida) { acrescentarPrazoItau(c.banco, c.t(), saida); }},
    {224, 226, N, "Prazo limite",
     [](const Contexto& c) {
         // Three columns: a flag "1" and two digits of days after the due date, or "000" when
         // there is no limit or it does not fall after the due date. Due on 10 March with a limit
         // of 9 April is 30 days and gives "130".
         const TZEDiTitulo& t = c.t();
         if (!t.DataLimitePagto.isValid() || t.DataLimitePagto <= t.Vencimento())
             return QStringLiteral("000");
         const qint64 dias = DiasEntre(t.Vencimento(), t.DataLimitePagto);
         // Beyond 99 days the number would need a third digit, and 100 would make the four
         // characters "1100" in three columns. The error stops the remittance so that a different
         // term is not sent to the bank.
         if (dias > 99)
             throw BoletoError(
                 QStringLiteral("os %1 dias do prazo limite não cabem em 2 posições").arg(dias));
         return QStringLiteral("1") + ZerosEsquerda(dias, 2);
     }},
    {227, 240, A, "Zeros", "0000000000000"}};

// Itaú's columns of segment Q, the payer and the guarantor, again laid over the standard segment.
constexpr LinhaLayout kRemessa240ItauCampos2[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return tipoPessoaItau(c.t().Sacado.Pessoa); }},
    {34, 63, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    LinhaLayout::Brancos(64, 73),
    {74, 113, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    // The CEP's digits, zero-filled on the left: a typed dash would cut its last digit.
    {129, 136, A, "CEP", [](const Contexto& c) { return PadEsquerda(SomenteDigitos(c.t().Sacado.CEP), 8); }},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    // The guarantor's document as its digits, as the CEP's: a punctuated one cut to the field would
    // send the bank dots and a slash in place of its last digits.
    {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {170, 199, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(200, 209),
    LinhaLayout::Brancos(213, 240)};

// Second and third discounts and the fine share this optional segment, so each must be able to say
// it is absent: the dates fall back to eight zeros whenever their own value is not positive, even
// if the title holds a date.
constexpr LinhaLayout kRemessa240ItauR[] = {
    {18, 18, N, "Zero", "0"},
    {19, 26, N, "Data do desconto 2",
     [](const Contexto& c) {
         return c.t().ValorDesconto2.positivo() ? DataTexto(c.t().DataDesconto2, QStringLiteral("ddMMyyyy"))
                                                : QStringLiteral("00000000");
     }},
    {27, 41, N, "Valor do desconto 2",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto2); }},
    {42, 42, N, "Zero", "0"},
    {43, 50, N, "Data do desconto 3",
     [](const Contexto& c) {
         return c.t().ValorDesconto3.positivo() ? DataTexto(c.t().DataDesconto3, QStringLiteral("ddMMyyyy"))
                                                : QStringLiteral("00000000");
     }},
    {51, 65, N, "Valor do desconto 3",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto3); }},
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         // Unlike the CNAB 400 fine record, this segment may be written for a discount alone,
         // hence the third code "0" for no fine. The date below tests the same percentage, so code
         // and date agree.
         return !c.t().PercentualMulta.positivo() ? QStringLiteral("0")
                : c.t().MultaValorFixo            ? QStringLiteral("1")
                                                  : QStringLiteral("2");
     }},
    {67, 74, N, "Data da multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? DataTexto(c.t().DataMulta, QStringLiteral("ddMMyyyy"))
                                                 : QStringLiteral("00000000");
     }},
    LinhaLayout::Brancos(100, 199)};

Remessa240 remessa240Itau()
{
    // Starts from a copy of the standard remittance and replaces the two headers and the list of
    // segments; whatever is not assigned here stays standard. The shared base is read and not
    // changed.
    const Remessa240& base = padrao::Remessa240Base();
    Remessa240 r = base;
    r.headerArquivo = base.headerArquivo.com(Campos(kRemessa240ItauHeaderArquivo));
    r.headerLote = base.headerLote.com(Campos(kRemessa240ItauHeaderLote));
    r.segmentos = {
        padrao::SegmentoP().com(Campos(kRemessa240ItauCampos)),
        padrao::SegmentoQ().com(Campos(kRemessa240ItauCampos2)), [] {
            LayoutRegistro r = padrao::SegmentoR().com(Campos(kRemessa240ItauR));
            // Replaces the presence condition the standard segment R came with. Two things are
            // needed: one of the commands "01", "49" or "31", and at least one positive value
            // among discount 2, discount 3 and fine. A title with just the first discount gets no
            // segment R.
            r.presente = [](const Contexto& c) {
                const QString m = c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
                const TZEDiTitulo& t = c.t();
                return (m == QLatin1String("01") || m == QLatin1String("49") || m == QLatin1String("31")) &&
                       (t.ValorDesconto2.positivo() || t.ValorDesconto3.positivo() ||
                        t.PercentualMulta.positivo());
            };
            return r;
        }()};
    return r;
}

void lerCabecalho400Itau(Contexto& c, const QStringList& linhas)
{
    // The file must have at least one line, since at(0) does not accept an empty list. The second
    // line is fetched with value(1), which gives empty text for a file with a header alone.
    const QString& h = linhas.at(0);
    const QString l2 = linhas.value(1);
    TZEDiBoleto& b = c.boleto;
    const int ano = c.agora.date().year();
    const QString agencia = Trecho(h, 27, 30).trimmed();
    const QString conta = Trecho(h, 33, 37).trimmed();
    // An unreadable file number becomes 0 and does not stop the reading. The dates below have
    // two-digit years, so the current year of the reading goes along with them.
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ano);
    b.DataCreditoLanc = LerData(Trecho(h, 114, 119), QStringLiteral("ddMMyy"), ano);
    // The header has no document, so the beneficiary's is taken from the first record after it.
    // The field at 4-17 has 14 places; a CPF fills the last 11, so type 1 reads 7-17 and leaves
    // out the three leading zeros. An absent or unreadable type is treated as a CNPJ.
    const bool pessoa = LerInteiro(Trecho(l2, 2, 3)).value_or(0) == 1;
    const QString documento = pessoa ? Trecho(l2, 7, 17) : Trecho(l2, 4, 17);
    // Must stay ahead of the setters below. At this point the beneficiary still holds the
    // configured data; filled from the header first, the check would compare the file with itself.
    c.banco.ValidarDadosRetorno(agencia, conta, false, SomenteDigitos(documento));
    // The header names the beneficiary as the bank keeps it (its name cut to 30, no branch
    // digit): it replaces the configured one only when asked to.
    if (!b.LeCedenteRetorno)
        return;
    TZEDiCedente& ced = c.cedente;
    ced.SetTipoInscricao(pessoa ? pFisica : pJuridica);
    ced.Nome = Trecho(h, 47, 76).trimmed();
    // A file with no detail line has no document to offer, and the configured one is then kept
    // instead of being erased.
    if (!SomenteDigitos(documento).isEmpty())
        ced.SetCNPJCPFDoRetorno(documento);
    ced.SetAgencia(agencia);
    ced.SetConta(conta);
    ced.AgenciaDigito = QStringLiteral("0");
    ced.ContaDigito = Trecho(h, 38, 38);
}

// Descriptions of the two-character settlement channel, built once and returned by reference. The
// keys are upper case, so the lookup in retorno400Itau trims and raises the code before searching;
// an unknown code gives an empty description.
const QHash<QString, QString>& canaisItau()
{
    static const QHash<QString, QString> t = {
        {"AA", "CAIXA ELETRÔNICO BANCO ITAÚ"},
        {"AC", "PAGAMENTO EM CARTÓRIO AUTOMATIZADO"},
        {"AO", "ACERTO ONLINE"},
        {"BC", "BANCOS CORRESPONDENTES"},
        {"BF", "ITAÚ BANKFONE"},
        {"BL", "ITAÚ BANKLINE"},
        {"B0", "OUTROS BANCOS – RECEBIMENTO OFF-LINE"},
        {"B1", "OUTROS BANCOS – PELO CÓDIGO DE BARRAS"},
        {"B2", "OUTROS BANCOS – PELA LINHA DIGITÁVEL"},
        {"B3", "OUTROS BANCOS – PELO AUTO ATENDIMENTO"},
        {"B4", "OUTROS BANCOS – RECEBIMENTO EM CASA LOTÉRICA"},
        {"B5", "OUTROS BANCOS – CORRESPONDENTE"},
        {"B6", "OUTROS BANCOS – TELEFONE"},
        {"B7", "OUTROS BANCOS – ARQUIVO ELETRÔNICO"},
        {"CC", "AGÊNCIA ITAÚ – COM CHEQUE DE OUTRO BANCO ou (CHEQUE ITAÚ)"},
        {"CI", "CORRESPONDENTE ITAÚ"},
        {"CK", "SISPAG – SISTEMA DE CONTAS A PAGAR ITAÚ"},
        {"CP", "AGÊNCIA ITAÚ – POR DÉBITO EM CONTA CORRENTE, CHEQUE ITAÚ OU DINHEIRO"},
        {"DG", "AGÊNCIA ITAÚ – CAPTURADO EM OFF-LINE"},
        {"LC", "PAGAMENTO EM CARTÓRIO DE PROTESTO COM CHEQUE"},
        {"EA", "TERMINAL DE CAIXA"},
        {"Q0", "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL ELETRÔNICO E LIQUIDADO NA DATA "
               "INDICADA"},
        {"RA", "DIGITAÇÃO – REALIMENTAÇÃO AUTOMÁTICA"},
        {"ST", "PAGAMENTO VIA SELTEC"}};
    return t;
}

Retorno400 retorno400Itau()
{
    // Each entry names the columns to cut from a CNAB 400 return detail and the reader that stores
    // them in the title. Order counts where one reader depends on another: "Ocorrência" has to
    // stay ahead of "Motivos", which looks at the type it stores. The PIX data comes from records
    // of type "3", whose columns 2-391 hold the QR code's text.
    return Retorno400{
        .lerCabecalho = lerCabecalho400Itau,
        .detalhe =
            {{38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
             {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {83, 85, QStringLiteral("Carteira"), ler::Carteira()},
             {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
             {325, 354, QStringLiteral("Nome do sacado"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) { t.Sacado.NomeSacado = v; }},
             {1, 400, QStringLiteral("Motivos"),
              [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                  // The reasons have no fixed place, which is why this entry asks for the whole
                  // line, 1-400. For three occurrence types there is one four-character code at
                  // 302-305; for the others there are four codes of two characters, at 378, 380,
                  // 382 and 384.
                  const TZEDiTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
                  QStringList motivos;
                  if (tipo == toRetornoAlegacaoDoSacado || tipo == toRetornoInstrucaoCancelada ||
                      tipo == toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente)
                      motivos << Trecho(l, 302, 305);
                  else
                      for (int p = 378; p <= 384; p += 2)
                          motivos << Trecho(l, p, p + 1);
                  for (const QString& m : motivos) {
                      // Blank, unreadable and zero codes are skipped, so "03080000" gives two
                      // reasons, 3 and 8. Code and description are appended together, which keeps
                      // one description for each code added here. The type goes into the lookup
                      // because the same number can mean different things under different
                      // occurrences.
                      const int n = int(LerInteiro(m).value_or(0));
                      if (n == 0)
                          continue;
                      t.MotivoRejeicaoComando << m;
                      t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(tipo, n);
                  }
              }},
             {111, 116, QStringLiteral("Data da ocorrência"),
              ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
             {174, 175, QStringLiteral("Espécie"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  // The reverse of the CNAB 400 table in especieItau. A blank or unreadable field
                  // counts as 0 and gives "99"; a number outside the list, such as 12, gives "DV".
                  static const QHash<int, QString> especies = {
                      {0, "99"}, {1, "DM"}, {2, "NP"}, {3, "NS"},  {4, "ME"},  {5, "RC"},  {6, "CT"},
                      {7, "CS"}, {8, "DS"}, {9, "LC"}, {13, "ND"}, {15, "DD"}, {16, "EC"}, {17, "PS"}};
                  t.EspecieDoc = especies.value(int(LerInteiro(v).value_or(0)), QStringLiteral("DV"));
              }},
             {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
             {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {63, 70, QStringLiteral("Nosso número"), ler::NossoNumero()},
             {176, 188, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {393, 394, QStringLiteral("Código de liquidação"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  t.CodigoLiquidacao = v;
                  t.CodigoLiquidacaoDescricao = canaisItau().value(v.trimmed().toUpper());
              }},
             {166, 168, QStringLiteral("Banco liquidante"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  // An unreadable bank becomes -1, which keeps it apart from a field that really
                  // contains zeros.
                  t.Liquidacao.Banco = int(LerInteiro(v).value_or(-1));
              }},
             {169, 172, QStringLiteral("Agência liquidante"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  t.Liquidacao.Agencia = v;
                  // The origin is emptied whenever the branch is read, so no earlier description
                  // stays beside a new branch.
                  t.Liquidacao.Origem.clear();
              }},
             {296, 301, QStringLiteral("Data do crédito"),
              ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)},
             {111, 116, QStringLiteral("Data limite"),
              ler::Data(&TZEDiTitulo::DataLimitePagto, QStringLiteral("ddMMyy"), true)}},
        .dadosPix = [](Contexto&, TZEDiTitulo& t,
                       const QString& l) { t.QrCode().Emv = Trecho(l, 2, 391).trimmed(); },
        .tiposPix = QStringLiteral("3")};
}

Retorno240 retorno240Itau()
{
    // Takes the standard CNAB 240 return and moves three columns of segment T. Wallet at 38-40 and
    // number at 41-48 are the places segment P uses when sending, whereas the document number is
    // at 59-68 here and at 63-72 there.
    Retorno240 r = padrao::Retorno240Base();
    // The entries are found by name, so a name changed in the standard layout would leave its
    // columns where they were without any error. Each replacement is built in full, with its copy
    // of c.nome, before it is assigned over c.
    for (CampoRetorno& c : r.segmentoT) {
        if (c.nome == QStringLiteral("Nosso número"))
            c = {41, 48, c.nome, ler::NossoNumero()};
        else if (c.nome == QLatin1String("Carteira"))
            c = {38, 40, c.nome, ler::Carteira()};
        else if (c.nome == QStringLiteral("Número do documento"))
            c = {59, 68, c.nome, ler::Texto(&TZEDiTitulo::NumeroDocumento)};
    }
    return r;
}

// The command codes read back into types, the same in both layouts.
std::vector<std::pair<int, TZEDiTipoOcorrencia>> comandosLidosItau()
{
    // Reading and writing are not mirror images: 18 is read as toRemessaSustarProtestoEBaixar but
    // written for toRemessaSustarProtesto, and 37 also has a different type in each direction. The
    // types to write are listed separately, by layout, in TZEDiBancoItau, so a new command used
    // both ways needs its entry in each list.
    return {{2, toRemessaBaixar},
            {4, toRemessaConcederAbatimento},
            {5, toRemessaCancelarAbatimento},
            {6, toRemessaAlterarVencimento},
            {7, toRemessaAlterarUsoEmpresa},
            {8, toRemessaAlterarSeuNumero},
            {9, toRemessaProtestar},
            {10, toRemessaSustarProtestoEManterEmCarteira},
            {11, toRemessaProtestoFinsFalimentares},
            {18, toRemessaSustarProtestoEBaixar},
            {30, toRemessaExcluirSacadorAvalista},
            {31, toRemessaOutrasOcorrencias},
            {34, toRemessaBaixaPorPagtoDiretoCedente},
            {35, toRemessaCancelarInstrucao},
            {37, toRemessaAlterarVencimentoSustarProtesto},
            {38, toRemessaCedenteDiscordaSacado},
            {47, toRemessaCedenteSolicitaDispensaJuros},
            {49, toRemessaAlterarDadosSacadorAvalista},
            {71, toRemessaPedidoDeNegativacao}};
}

} // namespace

// These two stay outside the unnamed namespace because they need external linkage: inside it, the
// declarations would name other functions, private to this source. The argument chooses the
// layout, false for CNAB 400 and true for CNAB 240.
boleto::TabelaOcorrencias OcorrenciasItau(bool cnab240);
boleto::TabelaMotivos MotivosItau();
// The bank's part of the barcode, 3+8+1+10+3 = 25 columns, the size declared with it below. Wallet
// 112, number 12345678, branch 1234 and account 56789-0 give "112", "12345678", the DAC "5",
// "1234567890" and "000". The unqualified names still resolve because the using directives of the
// unnamed namespace reach the enclosing scope.
constexpr LinhaLayout kTZEDiBancoItauCampoLivre[] = {
    {1, 3, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {4, 11, N, "Nosso número", [](const Contexto& c) { return oitoItau(c.t()); }},
    {12, 12, N, "DAC", [](const Contexto& c) { return dacItau(c.banco, c.t()); }},
    {13, 22, N, "Agência e conta",
     [](const Contexto& c) {
         // Branch, account and its digit fill the ten columns exactly at their declared sizes,
         // 4+5+1. Punctuation is removed from the joined text, so a dash typed in the account does
         // not take a digit's place.
         return SomenteDigitos(c.cedente.Agencia() + c.cedente.Conta() + c.cedente.ContaDigito);
     }},
    {23, 25, N, "Zeros", "000"}};

const boleto::DescricaoBanco& TZEDiBancoItau()
{
    // A function-local static: initialised once, on the first call, even with several threads, and
    // valid for the rest of the program, so callers may keep the reference. All layouts and tables
    // are built in that first call and are constant afterwards. The sizes given here are the ones
    // the free field and the check digit rely on.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoItau"),
        .numero = 341,
        .digito = 7,
        .nome = QStringLiteral("BANCO ITAU SA"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 3,
        .tamanhoConta = 5,
        .tamanhoMaximoNossoNum = 8,
        .tamanhoNumeroDocumento = 10,
        .codigosMoraAceitos = QStringLiteral("123590919305"),
        .layoutVersaoArquivo = 40,
        .layoutVersaoLote = 30,
        .densidadeGravacao = QStringLiteral("0"),
        .digitoNossoNumero = regras::Modulo10(),
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoItauCampoLivre)},
        .ocorrencias = OcorrenciasItau(false),
        .comandos = {.linhas = comandosLidosItau(),
                     .soEscrita = {{toRemessaBaixar, 2},
                                   {toRemessaConcederAbatimento, 4},
                                   {toRemessaCancelarAbatimento, 5},
                                   {toRemessaAlterarVencimento, 6},
                                   {toRemessaAlterarUsoEmpresa, 7},
                                   {toRemessaAlterarSeuNumero, 8},
                                   {toRemessaProtestar, 9},
                                   {toRemessaNaoProtestar, 10},
                                   {toRemessaSustarProtestoEManterEmCarteira, 1},
                                   {toRemessaProtestoFinsFalimentares, 11},
                                   {toRemessaSustarProtesto, 18},
                                   {toRemessaOutrasOcorrencias, 31},
                                   {toRemessaBaixaPorPagtoDiretoCedente, 34},
                                   {toRemessaCancelarInstrucao, 35},
                                   {toRemessaAlterarVencSustarProtesto, 37},
                                   {toRemessaCedenteDiscordaSacado, 38},
                                   {toRemessaCedenteSolicitaDispensaJuros, 47},
                                   {toRemessaPedidoDeNegativacao, 71}},
                     .soEscritaEscreve = true},
        .motivos = MotivosItau(),
        .ocorrencias240 = OcorrenciasItau(true),
        .comandos240 = TabelaComandos{.linhas = comandosLidosItau(),
                                      .soEscrita = {{toRemessaBaixar, 2},
                                                    {toRemessaConcederAbatimento, 4},
                                                    {toRemessaCancelarAbatimento, 5},
                                                    {toRemessaAlterarVencimento, 6},
                                                    {toRemessaSustarProtestoEManterEmCarteira, 10},
                                                    {toRemessaSustarProtesto, 18}},
                                      .soEscritaEscreve = true},
        .remessa400 = remessa400Itau(),
        .remessa240 = remessa240Itau(),
        .retorno400 = retorno400Itau(),
        .retorno240 = retorno240Itau(),
        .regras = {
            .FormatarNossoNumero = formatarNossoNumeroItau,
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // The printed form, such as "112/12345678-5". The "61" record needs its last
                    // character and takes it from dacItau, so the DAC has to remain at the end
                    // here for paper and file to agree.
                    return t.Carteira() + QLatin1Char('/') + oitoItau(t) + QLatin1Char('-') + dacItau(b, t);
                },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    // Branch, account and digit as printed, for instance "1234/56789-0". The
                    // branch digit does not appear, in line with ValidarDigitoAgencia being an
                    // empty rule for this bank.
                    const TZEDiCedente& c = b.Cedente();
                    return c.Agencia() + QLatin1Char('/') + c.Conta() + QLatin1Char('-') + c.ContaDigito;
                },
            .DefineEspecieDoc = especieItau,
            // Itaú's queries go without a situation.
            .ValidarDigitoAgencia = [](TZEDiBancoClass&) {},
            .ValidarIndicadorSituacao = [](TZEDiBancoClass&) {}}};
    return d;
}
