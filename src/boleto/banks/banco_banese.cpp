/*
 * Builds one immutable description of a bank, made of field tables, return readers, code tables
 * and a few rule functions, and hands out a reference to it; the engine does its work through
 * these callbacks. On the way out, a title's number, check digit and free field come from the rule
 * functions, and the remittance layouts turn the title's values into fixed columns, with one CNAB
 * 400 value prepared before its detail is written. On the way back, a header reader checks or
 * adopts the beneficiary and column tables then fill each title. State passes through the
 * Contexto, whose title, beneficiary and prepared values the callbacks share.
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

// Bank 047, Banese: a nine-digit nosso número (the number proper in its last eight) whose digit
// weighs the branch and the number; the free field is the ASBACE key (branch, account, printed
// number, bank) with its two digits. CNAB 400 with one detail per title; CNAB 240 whose three
// segments of a title all carry the title's ordinal in the file.
namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;

// The text the nosso número's digit is computed on: branch in three places and the number proper.
QString documentoDigitoBanese(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Branch and number of digits alone (every title's) are joined in one string of their width.
    const QString agenciaCedente = b.Cedente().Agencia();
    // The two strings are kept as named locals because the views below only point into them;
    // taking a view straight from a call that returns a temporary would leave it dangling.
    const QString nossoNumero = t.NossoNumero();
    const QStringView a = QStringView(agenciaCedente).trimmed(), n = QStringView(nossoNumero).trimmed();
    // The emptiness tests come first so that a blank branch or number goes on to the checked path
    // below, and is not padded here into a text that looks valid.
    if (!a.isEmpty() && !n.isEmpty() && ApenasDigitos(a) && ApenasDigitos(n)) {
        const QStringView ultimos = n.right(8);
        QString r;
        r.reserve(3 + ultimos.size());
        // Pads the branch to three places: branch "14" and number "012345678" give "014" and
        // "12345678", so the result is "01412345678". A branch longer than three digits adds no
        // zeros and keeps its first three.
        for (qsizetype i = a.size(); i < 3; ++i)
            r += QLatin1Char('0');
        r += a.left(3);
        r += ultimos;
        return r;
    }
    // Reached only when a part is empty or holds something other than digits. ExigirDigitos is
    // given the title and the field's name, so a refusal can say which value is at fault.
    const QString agencia =
        coop::ExigirDigitos(b, t, b.Cedente().Agencia().trimmed(), QStringLiteral("Agência"));
    const QString nosso =
        coop::ExigirDigitos(b, t, t.NossoNumero().trimmed(), QStringLiteral("Nosso número"));
    return PadEsquerda(agencia, 3, QLatin1Char('0')) + Ultimos(nosso, 8);
}

// The digit of documentoDigitoBanese's text by the bank's rule (and the weights the settings give
// in its place), the usual text of digits alone joined on the stack; any other through the text
// itself, which refuses what is no number.
QString digitoBanese(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // This repeats the joining done by documentoDigitoBanese without building a string. The two
    // must stay in step: a change in the widths or in the side that is cut has to be made in both,
    // or the digit would depend on which path a title takes.
    const QString agenciaCedente = b.Cedente().Agencia();
    const QString nossoNumero = t.NossoNumero();
    const QStringView a = QStringView(agenciaCedente).trimmed(), n = QStringView(nossoNumero).trimmed();
    // Anything the short path can't take as plain digits goes to the standard calculation, so this
    // function needs no error text of its own.
    if (a.isEmpty() || n.isEmpty() || !ApenasDigitos(a) || !ApenasDigitos(n))
        return b.CalcularDigitoVerificadorPadrao(t);
    // Eleven places are exactly three for the branch plus at most eight for the number. The loops
    // below write without a bounds check, so widening either part means widening this array too.
    char16_t texto[11];
    qsizetype k = 0;
    // The zeros written here and the characters taken by left(3) always add up to three: a branch
    // of two digits gives one zero and two digits, a branch of four gives no zero and three
    // digits.
    for (qsizetype i = a.size(); i < 3; ++i)
        texto[k++] = u'0';
    for (const QChar ch : a.left(3))
        texto[k++] = ch.unicode();
    for (const QChar ch : n.right(8))
        texto[k++] = ch.unicode();
    const RegraDigito& regra = b.Descricao().digitoNossoNumero;
    // Each weight is replaced on its own and only by a value above zero. With MultiplicadorFinalDV
    // set to 7 and the other two at zero, the final weight is 7 while the initial and current ones
    // still come from the bank's rule.
    const int inicial = b.MultiplicadorInicialDV > 0 ? b.MultiplicadorInicialDV : regra.pesoInicial;
    const int final_ = b.MultiplicadorFinalDV > 0 ? b.MultiplicadorFinalDV : regra.pesoFinal;
    const int atual = b.MultiplicadorAtualDV > 0 ? b.MultiplicadorAtualDV : regra.pesoAtual;
    // The view is limited to the k places written; a number shorter than eight digits leaves the
    // end of the array uninitialised, and it must not be read.
    return CalcularDigito(regra, QStringView(texto, k), inicial, final_, atual).texto;
}

// Number and digit as one number in nine places: the number proper and its digit.
QString campoNossoNumeroBanese(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The digit is asked from the bank object rather than from digitoBanese directly, so the
    // number printed and the free field use the same entry point as the CNAB 400 detail.
    const QString texto = t.NossoNumero().trimmed() + b.CalcularDigitoVerificador(t).trimmed();
    // Going through an integer drops the zeros on the left before the width is tested. Number
    // "012345678" with digit "9" becomes 123456789 and fits; "112345678" with the same digit has
    // ten figures and is refused.
    const QString numero =
        QString::number(coop::ExigirDigitos(b, t, texto, QStringLiteral("Nosso número")).toLongLong());
    if (numero.size() > 9)
        throw EZEDiBoleto(
            QStringLiteral("%1: o nosso número %2 do título %3 não cabe nas oito posições do número")
                .arg(b.Nome, t.NossoNumero(), t.NumeroDocumento));
    // Short numbers get their zeros back: number "123" with digit "4" is 1234 and leaves as
    // "000001234". The key in campoLivreBanese counts on these nine places.
    return PadEsquerda(numero, 9, QLatin1Char('0'));
}

// The ASBACE key of the free field: branch, account and digit, printed number, bank, and the key's
// two digits.
QString campoLivreBanese(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const TZEDiCedente& c = b.Cedente();
    // The branch enters the key as it is typed, without padding, so its length counts directly in
    // the 23 places tested below.
    const QString agencia = coop::ExigirDigitos(b, t, c.Agencia().trimmed(), QStringLiteral("Agência"));
    const QString conta = coop::ExigirDigitos(b, t, c.Conta().trimmed(), QStringLiteral("Conta"));
    // The description accepts a beneficiary with no account digit, but the free field can't be
    // formed that way: with a branch of two digits, the missing digit would leave the key one
    // place short.
    const QString digitoConta =
        coop::ExigirDigitos(b, t, c.ContaDigito.trimmed(), QStringLiteral("Dígito da conta"));
    // The account is brought to eight places and followed by its digit: account "12345" with digit
    // "6" gives "000123456". Converting to a number first removes any zeros typed on the left, so
    // they don't count towards the eight.
    const QString blocoConta = (coop::Zeros(QString::number(conta.toLongLong()), 8) + digitoConta).left(9);
    // The places add up as 2 for the branch, 9 for the account block, 9 for the number with its
    // digit and 3 for the bank, which makes 23. The order matters as much as the sum, since the
    // two closing digits are worked out from this very text.
    const QString chave = agencia + blocoConta + campoNossoNumeroBanese(b, t) + ZerosEsquerda(b.Numero, 3);
    // The key has its 23 places only with a branch of two digits and an account with its digit.
    if (chave.size() != 23)
        throw EZEDiBoleto(
            QStringLiteral("%1: agência %2 e conta %3-%4 não formam a chave do código de barras do título %5")
                .arg(b.Nome, c.Agencia(), c.Conta(), c.ContaDigito, t.NumeroDocumento));
    // The two digits are computed over the finished key, so they must come last; they bring the
    // free field to 25 places, the width a Brazilian slip's barcode gives it.
    return chave + coop::DigitosAsbace(chave);
}

// The caller chooses the code for a person type that is neither of the usual two: the CNAB 400
// detail gives "02" for the beneficiary and "99" for the payer.
QString tipoPessoa(TZEDiPessoa p, const char* outros)
{
    return coop::TipoPessoa2(p, outros);
}

// ---- CNAB 400 ------------------------------------------------------------------------------

void contaOnzeBanese(const Contexto& c, QString& saida)
{
    // The cut to eleven places comes before the digits are picked out, so a dash or a dot in the
    // account uses up one of the eleven. Account "12345-6" leaves as "123456". Header and detail
    // share this source and so carry the same account.
    const QString conta = c.cedente.Conta();
    AcrescentarSomenteDigitos(saida, QStringView(conta).trimmed().left(11));
}

// The bank prints the slip (also when it pre-issues it) or the beneficiary does.
bool bancoEmiteBanese(const Contexto& c)
{
    // The detail asks this twice, for the collecting branch and for the kind of title, and the two
    // answers go in pairs: "00000" with "21" when the bank issues the slip, "00501" with "01" when
    // the beneficiary does. Using one test for both keeps the pairs from mixing.
    return c.cedente.ResponEmissao == tbBancoEmite || c.cedente.ResponEmissao == tbBancoReemite ||
           c.cedente.ResponEmissao == tbBancoPreEmite;
}

// The two instructions in two places each (zeros on the left, a longer code keeps its first two),
// written into one string; empty when either is not digits alone (the text's way refuses it).
QString instrucoesNumericasBanese(const TZEDiTitulo& t)
{
    // An empty result is the signal to use the checked path, which works because a successful
    // result always has four characters.
    const QStringView i1 = QStringView(t.Instrucao1).trimmed(), i2 = QStringView(t.Instrucao2).trimmed();
    if (!ApenasDigitos(i1) || !ApenasDigitos(i2))
        return {};
    // Starting from four zeros makes the padding free: only the digits present are copied over
    // them.
    QString r(4, QLatin1Char('0'));
    QChar* p = r.data();
    for (const QStringView v : {i1, i2}) {
        const QStringView dois = v.left(2);
        // Each code is set against the right edge of its pair. Instructions "5" and "123" give
        // "05" and "12", so the field reads "0512". The cut to two digits above keeps the offset
        // from going negative.
        std::copy(dois.begin(), dois.end(), p + 2 - dois.size());
        p += 2;
    }
    return r;
}

// Settles the four places of the detail's instruction field before the record is written and
// leaves them in the context under the key "instrucoes". The detail reads that same key through
// Preparado, so the name must match in both places.
void prepararTitulo400Banese(Contexto& c)
{
    TZEDiTitulo& t = c.t();
    // A protest date later than the due date takes over the whole field, and the title's own two
    // instructions are then not sent. Due on 10 March with protest on 15 March gives "P605". A
    // protest date equal to or before the due date counts as none here.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        c.valores[QStringLiteral("instrucoes")] =
            QStringLiteral("P6") +
            coop::Zeros(QString::number(DiasEntre(t.Vencimento(), t.DataProtesto())), 2);
    } else if (QString instrucoes = instrucoesNumericasBanese(t); !instrucoes.isEmpty()) {
        // The usual case, where both instructions are plain digits and the text is already
        // complete.
        c.valores[QStringLiteral("instrucoes")] = std::move(instrucoes);
    } else {
        // Used only when the quick way gave nothing; it checks each instruction under its own
        // name, so that an error points to the right one.
        const auto dois = [](const QString& v, const QString& nome) {
            return PadEsquerda(coop::ExigirDigitos(v.trimmed(), nome, true), 2, QLatin1Char('0'));
        };
        c.valores[QStringLiteral("instrucoes")] = dois(t.Instrucao1, QStringLiteral("Instrução 1")) +
                                                  dois(t.Instrucao2, QStringLiteral("Instrução 2"));
    }
}

// Columns are counted from 1 and both ends are included. The entries cover 1 to 400 without gap or
// overlap, so a field that changes width must be balanced by its neighbour or by a filler.
constexpr LinhaLayout kRemessa400BaneseCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 37, N, "Conta", contaOnzeBanese},
    LinhaLayout::Brancos(38, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 87, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome; }},
    LinhaLayout::Brancos(88, 94),
    {95, 100, N, "Data do arquivo",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// Builds the layouts once, when the bank's description is built; the functions inside them run
// later, for each record, and so must take everything from the context they receive. As in the
// header, the detail's columns run from 1 to 400 without a gap.
Remessa400 remessa400Banese()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessa400BaneseCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"),
        .maiusculas = true,
        .campos = {
            {1, 1, N, "Código do registro", "1"},
            {2, 3, N, "Tipo de inscrição do cedente",
             [](const Contexto& c) { return tipoPessoa(c.cedente.TipoInscricao(), "02"); }},
            {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
            {18, 28, N, "Conta", contaOnzeBanese},
            Campo::Brancos(29, 37),
            {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
            {63, 70, N, "Nosso número",
             [](const Contexto& c, QString& saida) {
                 // Only the last eight places go into the field, the same eight the check digit in
                 // column 71 is weighed on. A nine-digit number loses its first figure in both,
                 // which keeps number and digit consistent.
                 const QString nosso = c.t().NossoNumero();
                 saida += QStringView(nosso).right(8);
             }},
            {71, 71, N, "Dígito do nosso número",
             [](const Contexto& c) { return c.banco.CalcularDigitoVerificador(c.t()); }},
            {72, 72, N, "Zero", "0"},
            {73, 73, N, "Código da multa",
             [](const Contexto& c) {
                 // The code and the amount that follows depend on the same percentage: a positive
                 // one gives "1", and zero or a negative one gives "0".
                 return c.t().PercentualMulta.positivo() ? QStringLiteral("1") : QStringLiteral("0");
             }},
            {74, 82, N, "Percentual da multa",
             [](const Contexto& c, QString& saida) {
                 // The percentage is written with two implied decimals: a fine of 2 percent
                 // becomes 200, so the nine places read 000000200.
                 AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2));
             }},
            Campo::Brancos(83, 88),
            {89, 92, N, "Zeros", "0000"},
            {93, 93, N, "Tipo de inscrição do avalista",
             [](const Contexto& c) {
                 // The presence of a guarantor is judged here by the document, whereas segment Q
                 // of CNAB 240 judges it by the name. A guarantor with a name and no document is
                 // therefore "0" in this record.
                 const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
                 if (a.CNPJCPF.isEmpty())
                     return QStringLiteral("0");
                 return a.Pessoa == pFisica     ? QStringLiteral("1")
                        : a.Pessoa == pJuridica ? QStringLiteral("2")
                                                : QStringLiteral("9");
             }},
            {94, 107, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
            {108, 108, N, "Carteira",
             [](const Contexto& c, QString& saida) {
                 // The first character of the wallet's number.
                 const qsizetype inicio = saida.size();
                 // The text may already hold what earlier fields wrote, so the cut is measured
                 // from where this field started. Wallet "017" is read as 17 and leaves "1"; a
                 // wallet that is not a number counts as 0 and leaves "0".
                 AcrescentarNumero(saida, LerInteiro(c.t().Carteira()).value_or(0));
                 saida.truncate(inicio + 1);
             }},
            {109, 110, N, "Comando",
             [](const Contexto& c) {
                 // The command comes from the title's original occurrence through the bank's own
                 // command table, filled in at the end of the description.
                 return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
             }},
            {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
            {121, 126, N, "Vencimento",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().Vencimento());
             }},
            {127, 129, N, "Zeros", "000"},
            {130, 139, N, "Valor do título",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
             }},
            {140, 142, N, "Banco cobrador", fonte::NumeroBancoAcrescido},
            {143, 147, N, "Agência cobradora",
             [](const Contexto& c) { return bancoEmiteBanese(c) ? QStringLiteral("00000") : QStringLiteral("00501"); }},
            {148, 149, N, "Espécie",
             [](const Contexto& c) { return bancoEmiteBanese(c) ? QStringLiteral("21") : QStringLiteral("01"); }},
            {150, 150, A, "Aceite",
             [](const Contexto& c) {
                 return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N");
             }},
            {151, 156, N, "Data de emissão",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().DataDocumento);
             }},
            {157, 160, A, "Instruções", Preparado(QStringLiteral("instrucoes"))},
            {161, 161, N, "Código de juros",
             [](const Contexto& c) {
                 // The code here says whether interest is charged, and its sense is the reverse of
                 // the fine's: "0" goes with a positive amount and "9" with none.
                 return c.t().ValorMoraJuros.positivo() ? QStringLiteral("0") : QStringLiteral("9");
             }},
            {162, 173, N, "Juros",
             [](const Contexto& c, QString& saida) {
                 AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
             }},
            {174, 179, N, "Data do desconto",
             [](const Contexto& c, QString& saida) {
                 comum::AcrescentarDataDesde2000(saida, c.t().DataDesconto);
             }},
            {180, 192, N, "Valor do desconto",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorDesconto);
             }},
            {193, 205, N, "IOF",
             [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
            {206, 218, N, "Valor do abatimento",
             [](const Contexto& c,
                QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
            {219, 220, N, "Tipo de inscrição do sacado",
             [](const Contexto& c) { return tipoPessoa(c.t().Sacado.Pessoa, "99"); }},
            {221, 234, N, "CNPJ/CPF do sacado",
             [](const Contexto& c,
                QString& saida) { AcrescentarSomenteDigitos(saida, c.t().Sacado.CNPJCPF); }},
            {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {275, 314, A, "Endereço do sacado",
             [](const Contexto& c, QString& saida) {
                 saida += c.t().Sacado.Logradouro;
                 saida += c.t().Sacado.Numero;
             }},
            {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
            // The CEP's digits: a dash typed in it would take the place of its last digit.
            {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
            {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            {352, 391, A, "Mensagem", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
            {392, 393, N, "Zeros", "00"},
            {394, 394, N, "Zero", "0"},
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}}};
    // The trailer is taken from the standard layout. The preparation function has to be registered
    // together with this detail, because the instruction field has no other source for its text.
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe},
                      .trailer = padrao::Remessa400Base().trailer,
                      .prepararTitulo = prepararTitulo400Banese};
}

// Kept apart from the segments because P, Q and R all receive it, and because it must replace a
// column that the common segment builder fills for itself.
constexpr LinhaLayout kSegmentoBaneseCampos[] = {
    {9, 13, N, "Título no arquivo",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeTitulosLote); }}};

// ---- CNAB 240 ------------------------------------------------------------------------------

// A segment of the title: its three records carry the title's ordinal in the file.
LayoutRegistro segmentoBanese(const char* letra, std::vector<Campo> resto)
{
    // The common builder sets up the start of the record and the movement code, and the caller's
    // fields add the rest. The ordinal is laid over the result afterwards; given before, it would
    // be the builder's own value that stayed. For the second title of a file, all three segments
    // carry 00002 in columns 9 to 13.
    LayoutRegistro l = coop::Segmento240(
        letra,
        [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); },
        std::move(resto));
    return l.com(Campos(kSegmentoBaneseCampos));
}

// Starts from the standard CNAB 240 layout and changes just the columns where this bank differs.
// The base is a shared constant and com gives back a new layout, so other banks built on it are
// not affected.
Remessa240 remessa240Banese()
{
    const Remessa240& base = padrao::Remessa240Base();
    const Fonte tipoInscricao = [](const Contexto& c) {
        return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("1") : QStringLiteral("2");
    };
    // These small sources are shared by the two headers and segment P, so that branch, account and
    // their digits are written alike in each record.
    const Fonte agencia = [](const Contexto& c) { return SomenteDigitos(c.cedente.Agencia()); };
    const Fonte digitoAgencia = [](const Contexto& c) {
        // The bank's rules accept a beneficiary with no branch digit; the zero filled in here
        // gives the column a definite value in that case. The account digit below works the same
        // way.
        return PadEsquerda(c.cedente.AgenciaDigito, 1, QLatin1Char('0'));
    };
    const Fonte digitoConta = [](const Contexto& c) {
        return PadEsquerda(c.cedente.ContaDigito, 1, QLatin1Char('0'));
    };
    const Fonte conta = [](const Contexto& c) { return c.cedente.Conta(); };
    const Fonte convenio = [](const Contexto& c) { return c.cedente.Convenio; };
    LayoutRegistro arquivo = base.headerArquivo.com({{18, 18, N, "Tipo de inscrição", tipoInscricao},
                                                     {33, 52, N, "Convênio", convenio},
                                                     {58, 58, A, "Dígito da agência", digitoAgencia},
                                                     {59, 70, N, "Conta", conta},
                                                     {71, 71, A, "Dígito da conta", digitoConta},
                                                     Campo::Brancos(72, 72),
                                                     {103, 132, A, "Nome do banco", "BANESE"},
                                                     {164, 166, N, "Versão do layout do arquivo", "101"},
                                                     {167, 171, N, "Densidade de gravação", "00000"},
                                                     Campo::Brancos(172, 191),
                                                     {192, 211, Ar, "Uso da empresa",
                                                      [](const Contexto& c) {
                                                          // The file itself says whether it is a test,
                                                          // following the slip component's Homologacao
                                                          // setting; the same layout serves both kinds of
                                                          // file.
                                                          return c.boleto.Homologacao
                                                                     ? QStringLiteral("REMESSA-TESTE")
                                                                     : QStringLiteral("REMESSA-PRODUCAO");
                                                      }},
                                                     Campo::Brancos(212, 240)});
    // Agreement, account and digits sit one column further right than in the file header: the
    // agreement is at 34 to 53 here and at 33 to 52 there. The two lists therefore can't be
    // merged, although they share their sources.
    LayoutRegistro lote = base.headerLote.com(
        {{14, 16, N, "Versão do layout do lote", "060"},
         {18, 18, N, "Tipo de inscrição", tipoInscricao},
         {34, 53, N, "Convênio", convenio},
         {54, 58, N, "Agência", agencia},
         {59, 59, A, "Dígito da agência", digitoAgencia},
         {60, 71, N, "Conta", conta},
         {72, 72, A, "Dígito da conta", digitoConta},
         Campo::Brancos(73, 73),
         {74, 103, Ar, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }}});
    // The five constants "11122" are the same for every title, so in this layout the form of issue
    // doesn't follow the beneficiary's setting as the CNAB 400 detail does.
    LayoutRegistro p = segmentoBanese(
        "P", {{18, 22, N, "Agência", agencia},
              {23, 23, A, "Dígito da agência", digitoAgencia},
              {24, 35, N, "Conta", conta},
              {36, 36, A, "Dígito da conta", digitoConta},
              Campo::Brancos(37, 37),
              {38, 57, N, "Nosso número",
               [](const Contexto& c) { return SomenteDigitos(c.t().NossoNumero().trimmed()).mid(2, 17); }},
              {58, 62, N, "Carteira, cadastramento, documento, emissão e distribuição", "11122"},
              {63, 77, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
              {78, 85, N, "Vencimento",
               [](const Contexto& c, QString& saida) {
                   fonte::AcrescentarDataLonga(saida, c.t().Vencimento());
               }},
              {86, 100, N, "Valor do título",
               [](const Contexto& c, QString& saida) {
                   fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
               }},
              {101, 105, N, "Agência cobradora", "00000"},
              Campo::Brancos(106, 106),
              {107, 108, Ar, "Espécie",
               [](const Contexto& c) { return padrao::Especies240().codigo(c.t().EspecieDoc); }},
              {109, 109, A, "Aceite",
               [](const Contexto& c) {
                   return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N");
               }},
              {110, 117, N, "Data de emissão",
               [](const Contexto& c, QString& saida) {
                   fonte::AcrescentarDataLonga(saida, c.t().DataDocumento);
               }},
              {118, 118, A, "Código de juros",
               [](const Contexto& c) {
                   // A code set on the title wins, cut to its first character. Without one, the
                   // amount decides: "1" when there is interest to charge and "3" when there is
                   // none.
                   const TZEDiTitulo& t = c.t();
                   if (t.CodigoMora().isEmpty())
                       return t.ValorMoraJuros.positivo() ? QStringLiteral("1") : QStringLiteral("3");
                   return t.CodigoMora().left(1);
               }},
              {119, 126, N, "Data de juros",
               [](const Contexto& c) {
                   // The date is sent only when there is interest and the date is valid; otherwise
                   // the field is zeros, so an invalid date never reaches the formatting.
                   const TZEDiTitulo& t = c.t();
                   return t.ValorMoraJuros.positivo() && t.DataMoraJuros.isValid()
                              ? DataTexto(t.DataMoraJuros, QStringLiteral("ddMMyyyy"))
                              : QStringLiteral("0");
               }},
              {127, 141, N, "Juros",
               [](const Contexto& c, QString& saida) {
                   // A negative amount is raised to zero, because a minus sign has no place in a
                   // numeric column.
                   AcrescentarNumero(saida, std::max<qint64>(c.t().ValorMoraJuros.emCasas(2), 0));
               }},
              {142, 142, N, "Código do desconto",
               [](const Contexto& c) {
                   // Code, date and value of the discount all hang on the same test of a positive
                   // value, so a discount date left on a title without a discount is not sent.
                   return c.t().ValorDesconto.positivo() ? QStringLiteral("1") : QStringLiteral("0");
               }},
              {143, 150, N, "Data do desconto",
               [](const Contexto& c) {
                   const TZEDiTitulo& t = c.t();
                   return t.ValorDesconto.positivo() && t.DataDesconto.isValid()
                              ? DataTexto(t.DataDesconto, QStringLiteral("ddMMyyyy"))
                              : QStringLiteral("0");
               }},
              {151, 165, N, "Valor do desconto",
               [](const Contexto& c) {
                   return c.t().ValorDesconto.positivo() ? fonte::Centavos(c.t().ValorDesconto)
                                                         : QStringLiteral("0");
               }},
              {166, 180, N, "IOF",
               [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
              {181, 195, N, "Valor do abatimento",
               [](const Contexto& c, QString& saida) {
                   fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
               }},
              {196, 220, A, "Uso da empresa",
               [](const Contexto& c) {
                   // With no number of the company's own, the document number takes its place,
                   // filled with zeros on the left to 25 places. When a return brings this field
                   // back as zeros alone, the reader of segment T puts the nosso número there
                   // instead.
                   const TZEDiTitulo& t = c.t();
                   return PadEsquerda(t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero, 25,
                                      QLatin1Char('0'));
               }},
              {221, 221, N, "Código de protesto",
               [](const Contexto& c) {
                   // Protest needs both a valid date and a count of days above zero. The next
                   // field repeats the same condition, and the two must change together, or code
                   // "3" could go out with a number of days.
                   return c.t().DataProtesto().isValid() && c.t().DiasDeProtesto > 0 ? QStringLiteral("1")
                                                                                     : QStringLiteral("3");
               }},
              {222, 223, N, "Dias para protesto",
               [](const Contexto& c) {
                   return c.t().DataProtesto().isValid() && c.t().DiasDeProtesto > 0
                              ? QString::number(c.t().DiasDeProtesto)
                              : QStringLiteral("0");
               }},
              {224, 224, N, "Código de baixa",
               [](const Contexto& c) {
                   // Code "2" needs a protest date after the due date and no write-off date after
                   // it. A later write-off date brings the code back to "1" even when protest is
                   // also asked.
                   const TZEDiTitulo& t = c.t();
                   const bool baixaDepois = t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento();
                   return t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento() && !baixaDepois
                              ? QStringLiteral("2")
                              : QStringLiteral("1");
               }},
              {225, 227, N, "Dias para baixa",
               [](const Contexto& c) {
                   // A write-off date later than the due date gives the days between the two: due
                   // on 1 June and written off on 1 July gives 30. A missing date, or one not
                   // after the due date, gives 60.
                   const TZEDiTitulo& t = c.t();
                   return t.DataBaixa.isValid() && t.DataBaixa > t.Vencimento()
                              ? QString::number(DiasEntre(t.Vencimento(), t.DataBaixa))
                              : QStringLiteral("60");
               }},
              {228, 229, N, "Moeda", "09"},
              Campo::Zeros(230, 239),
              {240, 240, N, "Uso do banco", "1"}});
    LayoutRegistro q = segmentoBanese(
        "Q", {{18, 18, N, "Tipo de inscrição do sacado",
               [](const Contexto& c) {
                   // Only a company gets "2"; any other person type, an undefined one included, is
                   // written as "1". The CNAB 400 detail differs here, with a separate code for
                   // the other types.
                   return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
               }},
              {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
              {34, 73, Ar, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
              {74, 113, Ar, "Endereço do sacado", coop::EnderecoCompletoAcrescido},
              {114, 128, Ar, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
              {129, 136, N, "CEP do sacado", fonte::CepSacadoAcrescido},
              {137, 151, Ar, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
              {152, 153, Ar, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
              {154, 154, N, "Tipo de inscrição do avalista",
               [](const Contexto& c) {
                   // The guarantor's type depends on the name, so a document with no name is
                   // reported as "0" here.
                   const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
                   if (a.NomeAvalista.isEmpty())
                       return QStringLiteral("0");
                   return a.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
               }},
              {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
              {170, 209, Ar, "Nome do avalista",
               [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
              {210, 212, N, "Banco correspondente", "000"},
              Campo::Zeros(213, 232),
              Campo::Brancos(233, 240)});
    LayoutRegistro r = segmentoBanese(
        "R", {Campo::Zeros(18, 65),
              {66, 66, N, "Código da multa",
               [](const Contexto& c) {
                   // "1" marks a fixed amount and "2" a percentage. Both are held in
                   // PercentualMulta, so the flag changes only this code and not the value written
                   // further on.
                   if (!c.t().PercentualMulta.positivo())
                       return QStringLiteral("0");
                   return c.t().MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2");
               }},
              {67, 74, N, "Data da multa",
               [](const Contexto& c) {
                   const TZEDiTitulo& t = c.t();
                   // A fine without a valid date of its own starts on the day after the due date:
                   // a title due on the 10th is fined from the 11th. Without a fine the date is
                   // zeros.
                   if (!t.PercentualMulta.positivo())
                       return QStringLiteral("0");
                   return DataTexto(t.DataMulta.isValid() ? t.DataMulta : t.Vencimento().addDays(1),
                                    QStringLiteral("ddMMyyyy"));
               }},
              {75, 89, N, "Multa",
               [](const Contexto& c, QString& saida) {
                   AcrescentarNumero(saida, std::max<qint64>(c.t().PercentualMulta.emCasas(2), 0));
               }},
              Campo::Brancos(90, 199),
              Campo::Zeros(200, 228),
              Campo::Brancos(229, 230),
              {231, 231, N, "Zero", "0"},
              Campo::Brancos(232, 240)});
    // Segments go in the order P, Q, R, and both trailers stay as the standard layout has them.
    return Remessa240{.headerArquivo = arquivo,
                      .headerLote = lote,
                      .segmentos = {p, q, r},
                      .trailerLote = base.trailerLote,
                      .trailerArquivo = base.trailerArquivo};
}

// ---- returns -------------------------------------------------------------------------------

void cabecalho400Banese(Contexto& c, const QStringList& linhas)
{
    // The file must have at least its header line, since at() requires it; value() gives an empty
    // text when the second line is missing. The beneficiary's document exists only in the detail,
    // which is why that second line is consulted here.
    const QString& h = linhas.at(0);
    const QString linha2 = linhas.value(1);
    TZEDiBoleto& b = c.boleto;
    TZEDiCedente& ced = c.cedente;
    const QString conta = Trecho(h, 27, 37).trimmed();
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    // Only code 1 means a person; any other code, or one that can't be read, counts as a company.
    const bool fisica = LerInteiro(Trecho(linha2, 2, 3)).value_or(0) == 1;
    // A person's document has 11 digits at the right end of a 14-place column, so it is read from
    // 7 to 17, leaving out the three filler places; a company's uses the full 4 to 17.
    const QString documento = fisica ? Trecho(linha2, 7, 17) : Trecho(linha2, 4, 17);
    b.NomearBeneficiarioRetorno(QString(), conta, false);
    if (!b.LeCedenteRetorno) {
        // The warning is tried first, and when it reports the document as invalid the comparison
        // is skipped: such a file is noted and still read. A document that raises no warning must
        // equal the beneficiary's digits, or the file is refused.
        if (!AvisarDocumentoInvalidoDoRetorno(b, documento) && documento != SomenteDigitos(ced.CNPJCPF()))
            throw EZEDiBoleto(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        // The comparison uses as many final digits of the configured account as the file brings.
        // With "125678" in the settings and "5678" in the file, the two match.
        if (conta != Ultimos(SomenteDigitos(ced.Conta()), int(conta.size())))
            throw EZEDiBoleto(QStringLiteral("Agencia\\Conta do arquivo inválido"));
        return;
    }
    // Taken only when asked: a file read against the settings leaves them as they were.
    ced.Nome = Trecho(h, 47, 76).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.SetConta(conta);
    ced.SetTipoInscricao(fisica ? pFisica : pJuridica);
}

Retorno400 retorno400Banese()
{
    // Each entry gives the columns, a name for the field and the reader that stores it. The layout
    // of the return is not that of the remittance: the due date, for instance, is at 147 to 152
    // here and at 121 to 126 there.
    return Retorno400{
        .lerCabecalho = cabecalho400Banese,
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {378, 385, QStringLiteral("Motivos"), coop::LerMotivosEmPares},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {174, 175, QStringLiteral("Espécie"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 // The code in the file is translated by the shared ASBACE table and not stored as
                 // it came.
                 t.EspecieDoc = coop::EspecieDoRetornoAsbace(v);
             }},
            {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
            {156, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {63, 70, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {108, 108, QStringLiteral("Carteira"), ler::Carteira()},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {111, 116, QStringLiteral("Data do crédito e da baixa"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // Columns 111 to 116 are read twice, first as the date of the occurrence and here
                 // as the date of credit and write-off. Zeros or text that is no number leave both
                 // of these dates as they were.
                 if (LerInteiro(v).value_or(0) == 0)
                     return;
                 t.DataCredito = t.DataBaixa = LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year());
             }},
            {83, 84, QStringLiteral("Liquidação"), ler::Texto(&TZEDiTitulo::CodigoLiquidacao)}}};
}

// Reads the file's header and the lot's header, checks the beneficiary against them and, when
// asked, copies the beneficiary from them. The check comes before any of the setters, since
// afterwards it would compare the file with itself.
void cabecalho240Banese(Contexto& c, const QStringList& linhas)
{
    const QString& h = linhas.at(0);
    const QString lote = linhas.value(1);
    TZEDiBoleto& b = c.boleto;
    TZEDiCedente& ced = c.cedente;
    const QString agencia = Trecho(h, 53, 57).trimmed();
    const QString conta = Trecho(h, 59, 63).trimmed();
    const QString digito = Trecho(h, 64, 64);
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    const int ano = c.agora.date().year();
    // The date has a four-digit year in columns 192 to 199, and the century at 196 and 197 is left
    // out to fit the six-place format: "15032024" becomes "150324". The credit date below is cut
    // the same way.
    const QString dataArquivo = Trecho(lote, 192, 195) + Trecho(lote, 198, 199);
    // A date of zeros, or one that can't be read as a number, leaves the component's date
    // untouched.
    if (LerInteiro(dataArquivo).value_or(0) != 0)
        b.DataArquivo = LerData(dataArquivo, QStringLiteral("ddMMyy"), ano);
    const QString dataCredito = Trecho(lote, 200, 203) + Trecho(lote, 206, 207);
    if (LerInteiro(dataCredito).value_or(0) != 0)
        b.DataCreditoLanc = LerData(dataCredito, QStringLiteral("ddMMyy"), ano);
    // The beneficiary's current type decides the cut: the last 14 places for a company and the
    // last 11 otherwise. The type in the file is stored only at the end of the function, so moving
    // that line up would change which digits are taken here.
    const QString documento = ced.TipoInscricao() == pJuridica ? Ultimos(Trecho(lote, 19, 33).trimmed(), 14)
                                                               : Ultimos(Trecho(lote, 23, 33).trimmed(), 11);
    c.banco.ValidarDadosRetorno(agencia, conta + digito, true, documento);
    if (!b.LeCedenteRetorno)
        return;
    ced.Nome = Trecho(h, 73, 102).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.SetAgencia(agencia);
    // The branch digit is set to a constant zero and not read from the header.
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = digito;
    // The beneficiary's code is the account followed by its digit: account "12345" with digit "6"
    // gives "123456".
    ced.CodigoCedente = conta + digito;
    ced.SetTipoInscricao(LerInteiro(Trecho(lote, 18, 18)).value_or(0) == 1 ? pFisica : pJuridica);
}

// Gives the payment channel's text for a settled title. A code outside 2 to 8, including the 0
// that stands for an unreadable one, gives an empty text and no error.
QString canalLiquidacaoBanese(int codigo)
{
    switch (codigo) {
    case 2:
        return QStringLiteral("Casa Lotérica");
    case 3:
        return QStringLiteral("Agências CAIXA");
    case 4:
        return QStringLiteral("Compensação Eletrônica");
    case 5:
        return QStringLiteral("Compensação Convencional");
    case 6:
        return QStringLiteral("Internet Banking");
    case 7:
        return QStringLiteral("Correspondente Bancário");
    case 8:
        return QStringLiteral("Em Cartório");
    default:
        return {};
    }
}

Retorno240 retorno240Banese()
{
    // A date of eight places, read only when its day, month and year's first digits are not zeros.
    const auto data8 = [](QDate TZEDiTitulo::*campo) {
        // The pointer to the member is captured by value because the reader lives on in the layout
        // after this function has returned. The first six places cover day, month and century, so
        // "00000000" leaves the title's date as it was.
        return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
            if (LerInteiro(v.left(6)).value_or(0) != 0)
                t.*campo = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
        };
    };
    // Ties together the header reader, the column tables for segments T and U, a step that follows
    // T and a reader for other segments. What one column alone can't decide, because it depends on
    // the occurrence or on another field, is left to the step after T.
    return Retorno240{
        .lerCabecalho = cabecalho240Banese,
        .segmentoT = {{106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero, true)},
                      {59, 69, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {149, 188, QStringLiteral("Nome do sacado"),
                       [](Contexto&, TZEDiTitulo& t, const QString& v) { t.Sacado.NomeSacado = v; }},
                      {74, 81, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // Zeros in the column keep the due date the title already has.
                           if (LerInteiro(v).value_or(0) != 0)
                               t.SetVencimento(LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year()));
                       }},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {42, 56, QStringLiteral("Nosso número"), ler::NossoNumero()},
                      {40, 41, QStringLiteral("Carteira"), ler::Carteira()},
                      {97, 99, QStringLiteral("Banco liquidante"),
                       [](Contexto&, TZEDiTitulo& t, const QString& v) {
                           // Zeros are stored as bank 104, while text that is no number becomes
                           // -1, so the two cases can still be told apart afterwards.
                           const int banco = int(LerInteiro(v).value_or(-1));
                           t.Liquidacao.Banco = banco == 0 ? 104 : banco;
                       }},
                      {100, 104, QStringLiteral("Agência liquidante"),
                       [](Contexto&, TZEDiTitulo& t, const QString& v) {
                           t.Liquidacao.Agencia = v;
                           t.Liquidacao.Origem.clear();
                       }}},
        .aposSegmentoT =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // The occurrence is taken from the line itself as text, zeros included, because
                // the lists below compare two-character codes.
                const QString ocorrencia = Trecho(l, 16, 17);
                if (QStringList{QStringLiteral("06"), QStringLiteral("09"), QStringLiteral("17")}.contains(
                        ocorrencia)) {
                    // Columns 214 to 217 change meaning with the occurrence. For 06, 09 and 17
                    // they hold the channel and the form of payment; for 02, 03, 26 and 30 the
                    // first two are a motive, read further down. No code is in both lists, so the
                    // columns are never read both ways.
                    t.CodigoLiquidacao = Trecho(l, 214, 215);
                    t.CodigoLiquidacaoDescricao =
                        canalLiquidacaoBanese(int(LerInteiro(t.CodigoLiquidacao).value_or(0)));
                    const int forma = int(LerInteiro(Trecho(l, 216, 217)).value_or(0));
                    t.Liquidacao.FormaPagto = forma == 1   ? QStringLiteral("Dinheiro")
                                              : forma == 2 ? QStringLiteral("Cheque")
                                                           : QString();
                }
                // The zeros are removed from a copy, so the title keeps its own text when anything
                // remains. "0000" leaves nothing, and both numbers are then replaced by the nosso
                // número; "00120" leaves "12" and stays "00120". This relies on the fields of
                // segment T having been stored already.
                if (QString(t.SeuNumero).remove(QLatin1Char('0')).isEmpty())
                    t.SeuNumero = t.NumeroDocumento = t.NossoNumero();
                if (QStringList{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("26"),
                                QStringLiteral("30")}
                        .contains(ocorrencia)) {
                    // A blank or zero motive means there is nothing to add. Passing through a
                    // number also drops the zero on the left, so "05" is stored as "5", the form
                    // in which the motive table writes its codes.
                    const int motivo = int(LerInteiro(Trecho(l, 214, 215)).value_or(0));
                    if (motivo != 0) {
                        // Code and description are added together to two parallel lists; adding
                        // only one of them would shift every later pair.
                        t.MotivoRejeicaoComando << QString::number(motivo);
                        t.DescricaoMotivoRejeicaoComando
                            << c.banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo);
                    }
                }
            },
        .segmentoU = {{138, 145, QStringLiteral("Data da ocorrência"), data8(&TZEDiTitulo::DataOcorrencia)},
                      {146, 153, QStringLiteral("Data do crédito"), data8(&TZEDiTitulo::DataCredito)},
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
        .outroSegmento =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // Column 14 holds the segment's letter, and only W is handled; any other segment
                // passes without effect.
                if (Trecho(l, 14, 14) != QLatin1String("W"))
                    return;
                const QString motivo = Trecho(l, 29, 30);
                const auto numero = LerInteiro(motivo);
                // A motive left blank costs its explanation, not the file.
                if (!numero)
                    AvisarLinhaDoRetorno(
                        c, QStringLiteral("o motivo \"%1\" do segmento W não é um número").arg(motivo));
                // The motive is stored as it came, even after the warning, and the description is
                // then looked up with 0. The two lists therefore stay the same length. The
                // occurrence is read from this line rather than from the title.
                t.MotivoRejeicaoComando << motivo;
                t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                    c.banco.CodOcorrenciaToTipo(int(LerInteiro(Trecho(l, 16, 17)).value_or(0))),
                    int(numero.value_or(0)));
            }};
}

// ---- code tables ---------------------------------------------------------------------------

TabelaOcorrencias ocorrenciasBanese(bool cnab240)
{
    // CNAB 400 and CNAB 240 use different lists, chosen by the flag, and share the same fallback
    // for a code that is not listed.
    return TabelaOcorrencias{.linhas = coop::OcorrenciasAsbace(cnab240),
                             .tipoPadrao = toRetornoOutrasOcorrencias,
                             .codigoPadrao = QStringLiteral("02")};
}

// The ASBACE texts: the write-offs (9 to 15) and settlements (1 to 8) of one list, the rejections
// and the tariffs.
TabelaMotivos motivosBanese()
{
    // Each row is tied to occurrence types as well as to a number, because the numbers repeat:
    // code 3 has one text for a rejection, another for a settlement and another for a tariff.
    TabelaMotivos m{.padrao = TabelaMotivos::OutrosMotivosComTabela};
    // Settlements and write-offs come from one ASBACE list split by number, with 9 to 15 here and
    // 1 to 8 in the later loop. Moving the boundary means changing both loops, or a code would be
    // left out or appear under both types.
    for (int c = 9; c <= 15; ++c)
        m.linhas.push_back({{toRetornoBaixado}, QString::number(c), coop::LiquidacaoAsbace(c)});
    // Each rejection serves two occurrence types in a single row, so a refused slip entry and a
    // refused record give the same text.
    for (int c = 1; c <= 68; ++c)
        m.linhas.push_back({{toRetornoEntradaRejeitadaCarne, toRetornoRegistroRecusado},
                            QString::number(c),
                            coop::RejeicaoAsbace(c)});
    for (int c = 1; c <= 8; ++c)
        m.linhas.push_back({{toRetornoLiquidado}, QString::number(c), coop::LiquidacaoAsbace(c)});
    for (int c = 1; c <= 20; ++c)
        m.linhas.push_back({{toRetornoTarifaOcorrencias}, QString::number(c), coop::TarifaAsbace(c)});
    return m;
}

} // namespace

// The description is built on the first call and kept until the program ends, so callers may hold
// the reference. The language makes that first construction happen once even when several threads
// arrive together, and the object is constant from then on.
const boleto::DescricaoBanco& TZEDiBancoBanese()
{
    // The initialisers must follow the order in which the members are declared. A member not named
    // here keeps its default, and that includes digitoNossoNumero, from which digitoBanese takes
    // its weights.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoBanese"),
        .numero = 47,
        .digito = 7,
        .nome = QStringLiteral("Banese"),
        .tamanhoAgencia = 2,
        .tamanhoCarteira = 2,
        .tamanhoConta = 9,
        .tamanhoMaximoNossoNum = 9,
        .ocorrencias = ocorrenciasBanese(false),
        .comandos = {.soEscrita = {{toRemessaBaixar, 2},
                                   {toRemessaConcederAbatimento, 4},
                                   {toRemessaCancelarAbatimento, 5},
                                   {toRemessaAlterarVencimento, 6},
                                   {toRemessaProtestar, 9},
                                   {toRemessaCancelarInstrucaoProtestoBaixa, 20},
                                   {toRemessaCancelarInstrucaoProtesto, 18},
                                   {toRemessaAlterarSeuNumero, 8},
                                   {toRemessaAlterarOutrosDados, 31}},
                     .soEscritaEscreve = true},
        .motivos = motivosBanese(),
        .ocorrencias240 = ocorrenciasBanese(true),
        // The CNAB 240 segments write "01" for every occurrence.
        .comandos240 = TabelaComandos{},
        .remessa400 = remessa400Banese(),
        .remessa240 = remessa240Banese(),
        .retorno400 = retorno400Banese(),
        .retorno240 = retorno240Banese(),
        .regras = {.FormatarNossoNumero = documentoDigitoBanese,
                   .CalcularDigitoVerificador = digitoBanese,
                   .MontarCampoLivre = campoLivreBanese,
                   .MontarCampoNossoNumero = campoNossoNumeroBanese,
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           // Forms the text of branch and account: branch "14", account "12345"
                           // and digit "6" give "14/000123456". An account that can't be read as a
                           // number appears as eight zeros, since this rule only formats and does
                           // not refuse.
                           const TZEDiCedente& c = b.Cedente();
                           return c.Agencia() + QLatin1Char('/') +
                                  ZerosEsquerda(LerInteiro(c.Conta().trimmed()).value_or(0), 8) +
                                  c.ContaDigito;
                       },
                   // A beneficiary without branch or account digit is accepted.
                   .ValidarDigitoAgencia = [](TZEDiBancoClass&) {},
                   .ValidarDigitoConta = [](TZEDiBancoClass&) {}}};
    return d;
}
