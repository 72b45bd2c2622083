/*
 * Describes one bank to the engine: how its remittance is written, how its return is read, and how
 * the nosso número, bar code and printed fields are made. The small functions at the top turn a
 * title's values into field text, the constant tables place them in 400-position lines, and the
 * last function joins both to a copy of another bank's description. The wallet steers much of it:
 * it sets the width of the number, whether the remittance carries it, and whether the free field
 * reaches its full length. On the return the header is read first, as its beneficiary name is kept
 * in the Contexto for the title lines.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QFileInfo>
#include <QRegularExpression>

// Bank 077, Inter: bank 218's code tables and motives on a CNAB 400 of its own (a detail with the
// payer's message, a record "3" for the payer's e-mail and the guarantor, a trailer that counts the
// records), a módulo-10 nosso-número digit over branch, wallet and number, and a nosso número of 11
// digits in wallet 112 and 10 in the others. Files are named after the remittance number.
namespace {

using namespace boleto;
using enum TipoCampo;

// The width of a title's nosso número follows its own wallet, whatever other titles hold.
int larguraInter(const QString& carteira)
{
    // The comparison is exact, and an unknown or empty wallet gets 10. The padding, the maximum
    // size given to the engine and the free field all take the width from here, so they cannot
    // disagree.
    return carteira == QLatin1String("112") ? 11 : 10;
}

// The number "123" becomes "00000000123" in wallet 112 and "0000000123" in another one.
QString nossoNumeroInter(const TZEDiTitulo& t)
{
    return PadEsquerda(t.NossoNumero(), larguraInter(t.Carteira()), QLatin1Char('0'));
}

// Texts joined by single blanks, accents replaced and runs of blanks made one.
QString juntarInter(const QStringList& partes)
{
    // An empty part, such as a missing complement, leaves two blanks in a row after the join;
    // simplified() makes them one and also trims both ends.
    return RemoverAcentos(partes.join(QLatin1Char(' '))).simplified();
}

QString mensagemInter(const TZEDiTitulo& t)
{
    QString texto;
    // Each line is followed by a blank so that words of neighbouring lines do not run together.
    // The cut at 70 matches positions 325 to 394 of the detail.
    for (const QString& l : t.Mensagem)
        texto += l + QLatin1Char(' ');
    return texto.left(70);
}

// The days the bank keeps a due title open: 30 or 60 from the limit date, else none.
QString diasBaixaInter(const TZEDiTitulo& t)
{
    // Invalid dates and a limit before the due date leave here, so the count below is never
    // negative.
    if (!t.DataLimitePagto.isValid() || !t.Vencimento().isValid() || t.DataLimitePagto < t.Vencimento())
        return QStringLiteral("0");
    // A title due on 1 March with a limit of 31 March gives 30 and is written as such; a limit 45
    // days after the due date gives "0", not the nearest accepted term.
    const qint64 dias = t.Vencimento().daysTo(t.DataLimitePagto);
    return dias == 30 || dias == 60 ? QString::number(dias) : QStringLiteral("0");
}

// Returns "0" for no interest, "1" for an amount per day and "2" for a rate. The detail calls it
// for the code and again for both value fields, so at most one of those is filled and it agrees
// with the code.
QString codigoJurosInter(const TZEDiTitulo& t)
{
    if (!t.ValorMoraJuros.positivo())
        return QStringLiteral("0");
    // A mode other than cjValorDia is treated as a rate.
    return t.CodigoMoraJuros == cjValorDia ? QStringLiteral("1") : QStringLiteral("2");
}

// The document alone decides: a guarantor with a name but no CNPJ/CPF counts as absent, and the
// fields made by doAvalista stay blank.
bool temAvalistaInter(const TZEDiTitulo& t)
{
    return !t.Sacado.SacadoAvalista.CNPJCPF.isEmpty();
}

// A field of record "3" that only the guarantor fills: blanks without one.
template <typename F> Fonte doAvalista(F f)
{
    // f is captured by copy because the returned lambda is kept in the record's layout and runs
    // long after this call has ended.
    return [f](const Contexto& c) {
        return temAvalistaInter(c.t()) ? f(c.t().Sacado.SacadoAvalista) : QString();
    };
}

// The fields follow one another from 1 to 400 without a gap, so a change of one width must move
// its neighbours too. The sequence is fixed at 000001 because the header is the first line; the
// other records take theirs from the running count.
constexpr LinhaLayout kRemessaInterCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    LinhaLayout::Brancos(27, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", "INTER"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 110),
    {111, 117, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    LinhaLayout::Brancos(118, 394),
    {395, 400, N, "Sequencial", "000001"}};

// As in the header, the fields cover 1 to 400 with no gap or overlap. The branch "0001", the
// occurrence "01" and the acceptance "N" are fixed texts, whatever the title or the beneficiary
// holds.
constexpr LinhaLayout kRemessaInterDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    LinhaLayout::Brancos(2, 20),
    {21, 23, A, "Carteira", [](const Contexto& c) { return c.t().Carteira().trimmed(); }},
    {24, 27, N, "Agência", "0001"},
    {28, 37, N, "Conta", [](const Contexto& c) { return c.cedente.Conta() + c.cedente.ContaDigito; }},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    LinhaLayout::Brancos(63, 65),
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         // Without a positive fine the code is "0". Otherwise MultaValorFixo chooses between "1",
         // an amount, and "2", a rate.
         if (!c.t().PercentualMulta.positivo())
             return QStringLiteral("0");
         return c.t().MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {67, 79, N, "Valor da multa",
     [](const Contexto& c) {
         // PercentualMulta serves both uses: it is an amount when MultaValorFixo is set and a
         // percentage when it is not. This field and the next test the flag in opposite ways, so
         // the value goes into just one of them and the other gets empty text.
         return c.t().MultaValorFixo ? QString::number(c.t().PercentualMulta.emCasas(2)) : QString();
     }},
    {80, 83, N, "Taxa da multa",
     [](const Contexto& c) {
         return c.t().MultaValorFixo ? QString() : QString::number(c.t().PercentualMulta.emCasas(2));
     }},
    {84, 89, N, "Data da multa",
     [](const Contexto& c) {
         // The date is given only with a positive fine, so a DataMulta left on a title without one
         // does not reach the file.
         return c.t().PercentualMulta.positivo() ? fonte::DataCurta(c.t().DataMulta) : QString();
     }},
    // Wallet 112's nosso número is the bank's to give: zeros, whatever the title holds.
    {90, 100, N, "Nosso número",
     [](const Contexto& c) {
         if (c.t().Carteira().trimmed() == QLatin1String("112"))
             return QString();
         // Ten digits and the check digit fill the eleven positions 90 to 100. The return undoes
         // this by dropping the last digit again.
         return nossoNumeroInter(c.t()) + c.banco.CalcularDigitoVerificador(c.t());
     }},
    LinhaLayout::Brancos(101, 108),
    {109, 110, N, "Código de ocorrência", "01"},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 141, N, "Dias para baixa", [](const Contexto& c) { return diasBaixaInter(c.t()); }},
    LinhaLayout::Brancos(142, 147),
    {148, 149, Ar, "Espécie do título",
     [](const Contexto& c) {
         // Only "DM" is translated, to "01"; another kind is written as the title holds it and so
         // must already be the bank's code.
         return c.t().EspecieDoc == QLatin1String("DM") ? QStringLiteral("01") : c.t().EspecieDoc;
     }},
    {150, 150, A, "Aceite", "N"},
    LinhaLayout::Brancos(151, 159),
    {160, 160, N, "Código de juros", [](const Contexto& c) { return codigoJurosInter(c.t()); }},
    {161, 173, N, "Juros por dia",
     [](const Contexto& c) {
         return codigoJurosInter(c.t()) == QLatin1String("1")
                    ? QString::number(c.t().ValorMoraJuros.emCasas(2))
                    : QString();
     }},
    {174, 177, N, "Taxa de juros",
     [](const Contexto& c) {
         return codigoJurosInter(c.t()) == QLatin1String("2")
                    ? QString::number(c.t().ValorMoraJuros.emCasas(2))
                    : QString();
     }},
    {178, 183, N, "Data de juros",
     [](const Contexto& c) {
         // DefineDataMoraJuros chooses the date, but is asked only when there is interest to
         // charge.
         return c.t().ValorMoraJuros.positivo() ? c.banco.DefineDataMoraJuros(c.t(), QStringLiteral("ddMMyy"))
                                                : QString();
     }},
    {184, 184, N, "Código do desconto",
     [](const Contexto& c) {
         // The index is TipoDesconto and the entry is the bank's code. The two numberings differ:
         // type 2 gives "4" and type 3 gives "2".
         static const char* const codigos[] = {"0", "1", "4", "2", "3", "5", "6"};
         const int tipo = c.t().TipoDesconto;
         // The range is tested before the table is read; a type outside 0 to 6 is written as "0",
         // no discount.
         return QString::fromLatin1(tipo >= 0 && tipo <= 6 ? codigos[tipo] : "0");
     }},
    {185, 197, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    LinhaLayout::Zeros(198, 201),
    {202, 207, N, "Data do desconto",
     [](const Contexto& c) {
         // Tied to the value, not to the discount type: without a positive ValorDesconto no date
         // is passed on.
         return c.t().ValorDesconto.positivo() ? fonte::DataCurta(c.t().DataDesconto) : QString();
     }},
    {208, 220, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {221, 222, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return comum::TipoPessoa(c.t().Sacado.Pessoa, "99"); }},
    {223, 236, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {237, 276, A, "Nome do sacado",
     [](const Contexto& c) { return RemoverAcentos(c.t().Sacado.NomeSacado); }},
    {277, 316, A, "Endereço do sacado",
     [](const Contexto& c) {
         const TZEDiSacado& s = c.t().Sacado;
         return juntarInter({s.Logradouro, s.Numero, s.Complemento, s.Bairro, s.Cidade, s.UF});
     }},
    {317, 324, N, "CEP do sacado", fonte::CepSacadoAcrescido},
    {325, 394, A, "Mensagem", [](const Contexto& c) { return mensagemInter(c.t()); }},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

constexpr LinhaLayout kRemessaInterTrailer[] = {
    {1, 1, N, "Código do registro", "9"},
    {2, 7, N, "Registros", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.linhas - 1); }},
    LinhaLayout::Brancos(8, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Puts the three constant tables and record "3" together. That record is built here because its
// guarantor fields come from calls to doAvalista.
Remessa400 remessaInter()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaInterCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaInterDetalhe)};
    LayoutRegistro registro3{
        .nome = QStringLiteral("E-mail e avalista"),
        .maiusculas = true,
        .campos = {{1, 1, N, "Código do registro", "3"},
                   {2, 51, A, "E-mail do sacado", [](const Contexto& c) { return c.t().Sacado.Email; }},
                   Campo::Brancos(52, 61),
                   {62, 63, A, "Tipo do avalista", doAvalista([](const TZEDiSacadoAvalista& a) {
                        // A person type other than pFisica is written as "02".
                        return a.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02");
                    })},
                   {64, 77, A, "CNPJ/CPF do avalista", doAvalista([](const TZEDiSacadoAvalista& a) {
                        // The field is alphanumeric, so the leading zeros are added here: a CPF of
                        // 11 digits gets three of them to fill 14 positions. SomenteDigitos comes
                        // first, or the dots and dashes would count towards the width.
                        return PadEsquerda(SomenteDigitos(a.CNPJCPF), 14, QLatin1Char('0'));
                    })},
                   {78, 137, Ar, "Nome do avalista",
                    doAvalista([](const TZEDiSacadoAvalista& a) { return RemoverAcentos(a.NomeAvalista); })},
                   {138, 197, A, "Endereço do avalista", doAvalista([](const TZEDiSacadoAvalista& a) {
                        return juntarInter({a.Logradouro, a.Numero, a.Complemento});
                    })},
                   {198, 242, A, "Bairro do avalista",
                    doAvalista([](const TZEDiSacadoAvalista& a) { return a.Bairro; })},
                   {243, 250, A, "CEP do avalista", doAvalista([](const TZEDiSacadoAvalista& a) {
                        return PadEsquerda(SomenteDigitos(a.CEP), 8, QLatin1Char('0'));
                    })},
                   {251, 280, A, "Cidade do avalista",
                    doAvalista([](const TZEDiSacadoAvalista& a) { return a.Cidade; })},
                   {281, 282, A, "UF do avalista",
                    doAvalista([](const TZEDiSacadoAvalista& a) { return a.UF; })},
                   Campo::Brancos(283, 394),
                   {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}},
        .presente = [](const Contexto& c) {
            // The record is written when either half has content. With an e-mail and no guarantor
            // the guarantor's fields are blank; with neither, the title has its detail alone.
            return !c.t().Sacado.Email.isEmpty() || temAvalistaInter(c.t());
        }};
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe, registro3},
                      .trailer = {.nome = QStringLiteral("Trailer"),
                                  .maiusculas = true,
                                  .campos = Campos(kRemessaInterTrailer)}};
}

// Reads the header once and then cuts each title line by the positions below. The entries are not
// in order of position, and some depend on others: the motive needs the occurrence, and the nosso
// número needs the wallet, so both of those stand earlier in the list. Keep that order when adding
// or moving an entry.
Retorno400 retornoInter()
{
    return Retorno400{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                // at(0) needs at least one line in the list. The file date has a two-digit year,
                // so the current year is passed along to LerData.
                c.boleto.DataArquivo =
                    LerData(Trecho(linhas.at(0), 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
                // Kept under "nome" until the "Cedente" entry below copies it to the beneficiary.
                c.valores.insert(QStringLiteral("nome"), Trecho(linhas.at(0), 47, 76).trimmed());
            },
        .detalhe = {
            {24, 37, QStringLiteral("Cedente"),
             [](Contexto& c, TZEDiTitulo&, const QString& v) {
                 // Each title names the branch and the account it was issued for.
                 c.boleto.NomearBeneficiarioRetorno(v.left(4), v.mid(4), false);
                 // Without LeCedenteRetorno the beneficiary's own data stay as they were.
                 // Otherwise the 14 characters are split after the fourth: "00010012345678" gives
                 // branch "0001" and account "0012345678".
                 if (!c.boleto.LeCedenteRetorno)
                     return;
                 c.cedente.Nome = c.valor(QStringLiteral("nome"));
                 c.cedente.SetAgencia(v.left(4));
                 c.cedente.SetConta(v.mid(4));
             }},
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {98, 107, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {87, 89, QStringLiteral("Carteira"), ler::Carteira()},
            {90, 91, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {241, 380, QStringLiteral("Motivo"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 // Positions 241 to 380 are kept as a motive only for a refused title; for another
                 // occurrence their text is ignored.
                 if (t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado)
                     t.DescricaoMotivoRejeicaoComando << v;
             }},
            {92, 97, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {119, 124, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
            {125, 137, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {160, 172, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {71, 81, QStringLiteral("Nosso número"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // The field has 11 characters. In wallet 112 all of them are the number; in
                 // another wallet the last is the check digit, which is dropped unless the caller
                 // asked for the complete number. "00000001237" in wallet 110 is thus stored as
                 // "0000000123".
                 const bool inteiro = c.boleto.LerNossoNumeroCompleto || t.Carteira() == QLatin1String("112");
                 t.SetNossoNumero(inteiro ? v : v.left(10));
             }},
            {182, 221, QStringLiteral("Nome do sacado"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) { t.Sacado.NomeSacado = v; }},
            {227, 240, QStringLiteral("CNPJ/CPF do sacado"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) { t.Sacado.CNPJCPF = v.trimmed(); }},
            {173, 178, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}}};
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoInter()
{
    // Built once, on the first call, and shared by later ones. The lambda works on a copy, so what
    // is not assigned below stays as bank 218 has it.
    static const DescricaoBanco d = [] {
        DescricaoBanco p = TZEDiBancoBS2();
        p.nomeClasse = QStringLiteral("TZEDiBancoInter");
        p.numero = 77;
        p.digito = 9;
        p.nome = QStringLiteral("INTER");
        // Nine digits of account and one check digit fill the ten positions 28 to 37 of the
        // detail; the wallet's three match positions 21 to 23.
        p.tamanhoConta = 9;
        p.tamanhoCarteira = 3;
        p.layoutVersaoArquivo = 0;
        p.digitoNossoNumero = regras::Modulo10();
        // The inherited free-field layout is dropped because MontarCampoLivre below builds the
        // text itself, with a width that depends on the wallet.
        p.campoLivre.reset();
        // The codes are bank 218's with one difference: code 07 is a simple write-off here.
        p.ocorrencias.linhas = {{2, toRetornoRegistroConfirmado},
                                {3, toRetornoRegistroRecusado},
                                {6, toRetornoLiquidado},
                                {7, toRetornoBaixaSimples}};
        // The table above turns codes into types, while this list turns types into codes, so both
        // must say 7 for the simple write-off. The pairs are taken by reference, as a change to a
        // copy would be lost.
        for (auto& [tipo, codigo] : p.ocorrencias.codigosDosTipos)
            if (tipo == toRetornoBaixaSimples)
                codigo = 7;
        p.remessa400 = remessaInter();
        p.retorno400 = retornoInter();

        RegrasBanco& r = p.regras;
        r.CalcularTamMaximoNossoNumero = [](TZEDiBancoClass&, const QString& carteira, const QString&,
                                            const QString&) { return larguraInter(carteira); };
        // Branch, wallet and padded number, in that order: branch "0001", wallet "110" and number
        // "123" give "00011100000000123".
        r.FormatarNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            return b.Cedente().Agencia() + t.Carteira() + nossoNumeroInter(t);
        };
        // Clears the rule copied from bank 218, so that it cannot stand in for the
        // digitoNossoNumero set above.
        r.CalcularDigitoVerificador = nullptr;
        r.MontarCampoLivre = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            // With a four-digit branch and a three-digit wallet the parts are 4 + 3 + 7 + 11 = 25
            // in wallet 112, and 24 in another. A letter or a sign in any part is refused as well,
            // even when the length is right.
            const QString livre = b.Cedente().Agencia() + t.Carteira() +
                                  PadEsquerda(b.Cedente().CodigoCedente, 7, QLatin1Char('0')) +
                                  nossoNumeroInter(t);
            // Only wallet 112 fills the 25 positions: another wallet's ten-digit number would leave the
            // bar code a digit short, which no reader takes.
            if (livre.size() != 25 || !ApenasDigitos(livre))
                throw BoletoError(
                    QStringLiteral("Título %1: o código de barras do banco %2 não tem 44 dígitos com "
                                   "a carteira %3 (o campo livre \"%4\" tem %5 posições).")
                        .arg(t.Identificacao(), b.Nome, t.Carteira(), livre)
                        .arg(livre.size()));
            return livre;
        };
        r.MontarCodigoBarras = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            // An empty number and one made of zeros are both refused. A wallet 112 title is sent
            // with zeros, so it has no bar code until its number has been filled in, for example
            // from the return.
            if (NumeroDosDigitos(t.NossoNumero()) == 0)
                throw BoletoError(QStringLiteral("Banco ") + b.Nome +
                                  QStringLiteral(" Nosso Número não Informado"));
            return b.MontarCodigoBarrasPadrao(t);
        };
        r.MontarCampoNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            const QString numero = nossoNumeroInter(t);
            // Wallet 112's number already has 11 digits, and its last one is printed after the
            // hyphen; the other wallets calculate theirs. In wallet 112 "00012345678" is printed
            // as "0001234567-8", and in both cases ten digits stand before the hyphen.
            const QString digito =
                t.Carteira() == QLatin1String("112") ? numero.mid(10, 1) : b.CalcularDigitoVerificador(t);
            return b.Cedente().Agencia() + b.Cedente().AgenciaDigito + QLatin1Char('/') + t.Carteira() +
                   QLatin1Char('/') + numero.left(10) + QLatin1Char('-') + digito;
        };
        r.MontarCampoCodigoCedente = [](TZEDiBancoClass& b, TZEDiTitulo&) {
            return b.Cedente().Agencia() + b.Cedente().AgenciaDigito + QLatin1Char('/') + b.Cedente().Conta();
        };
        r.GetLocalPagamento = [](TZEDiBancoClass&) {
            return QStringLiteral("Pagavel em qualquer banco até o vencimento.");
        };
        // Files are named after the remittance number; a number used before would write over its file.
        r.CalcularNomeArquivoRemessa = [](TZEDiBancoClass& b) {
            const TZEDiBoleto& bol = b.Boleto();
            // The number is padded to at least seven digits, so remittance 12 is written to
            // CI400_001_0000012.rem in DirArqRemessa; a longer number keeps all its digits.
            const QString nome = bol.DirArqRemessa + QStringLiteral("/CI400_001_") +
                                 QStringLiteral("%1").arg(bol.NumeroArquivo, 7, 10, QLatin1Char('0')) +
                                 QStringLiteral(".rem");
            // Tested before the name is returned, so the caller gets an exception instead of the
            // name of an existing file.
            if (QFileInfo::exists(nome))
                throw EZEDiBoleto(
                    QStringLiteral("O arquivo de remessa %1 já existe: a remessa %2 já foi gerada.")
                        .arg(nome)
                        .arg(bol.NumeroArquivo));
            return nome;
        };
        return p;
    }();
    return d;
}
