/*
 * Describes bank 004 to the boleto engine in one DescricaoBanco, with layouts for writing the
 * remittance and readers for the return. On the way out, tables of positions draw on the Contexto
 * to fill the header, the detail and the 25-character campo livre, all sharing the same account
 * digit rule. On the way back, the header reader checks the file against the settings before it
 * changes the cedente, and the detail rows then fill a title, the occurrence first because later
 * rows depend on it. The tables of occurrences and motives give the texts for the codes read.
 */
#include "boleto/banks/banco_bradesco.h"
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

#include <algorithm>

// Bank 004, Banco do Nordeste: a seven-digit nosso número with a módulo-11 digit (weights 2 to 8),
// wallets written with the bank's own codes, a CNAB 400 remittance and a return whose errors come
// as flags in positions 280 to 356.
namespace {

using namespace boleto;
using enum TipoCampo;

// The bank parameter is unused and is there to fit the signature of the engine's rules. For
// 0000123 the weights from the right give 3×2 + 2×3 + 1×4 = 16, the remainder by 11 is 5 and the
// digit is 11 − 5 = 6. Seven digits use the weights 2 to 8 once each, so the leftmost digit weighs
// 8.
QString digitoNordeste(TZEDiBancoClass&, TZEDiTitulo& t)
{
    const QString nosso = t.NossoNumero();
    // A number of digits is weighed in place: 2 to 8 from the right, módulo 11, a remainder of 0
    // or 1 giving 0. Any other character goes through the rule.
    if (ApenasDigitos(nosso)) {
        SomaModulo11 soma{.pesoMaximo = 8};
        soma.somar(nosso);
        return TextoDoDigito(soma.digito());
    }
    // Both paths state the same rule, the weight limit of 8 and the 0 for the remainders 0 and 1,
    // so a change to one has to be made in the other. The rule is static to be built once, not for
    // each title.
    static const RegraDigito regra{.pesoFinal = 8, .substituicoes = {{0, "0"}, {1, "0"}}};
    return CalcularDigito(regra, nosso).texto;
}

// A wallet outside the list, an empty one included, comes back as it was given. The translation
// cannot be undone: 01 and 04 both give 21, and 02 and 05 both give 41. It serves the campo livre
// and the printed wallet; position 108 of the remittance works out its own code from the cedente.
QString carteiraNordeste(const QString& carteira)
{
    static const QHash<QString, QString> codigos = {{"01", "21"}, {"02", "41"}, {"04", "21"},
                                                    {"05", "41"}, {"06", "31"}, {"I", "51"}};
    return codigos.value(carteira, carteira);
}

// Serves the campo livre and the remittance header, while the detail uses
// digitoContaNordesteAcrescido, which appends instead of returning. The two must keep the same
// rule, or header and detail would show different digits for one account.
QString digitoContaNordeste(const TZEDiCedente& c)
{
    return c.ContaDigito.isEmpty() ? QStringLiteral("0") : c.ContaDigito.left(1);
}

// The widths add up to 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25, the size of the campo livre in the bar
// code. The number and its digit come from the same sources as positions 63 to 70 of the
// remittance, so the boleto and the file agree.
constexpr LinhaLayout kCampoLivreNordesteL[] = {
    {1, 4, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {5, 11, N, "Conta", fonte::ContaCedenteAcrescida},
    {12, 12, N, "Dígito da conta", [](const Contexto& c) { return digitoContaNordeste(c.cedente); }},
    {13, 19, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {20, 20, N, "Dígito do nosso número", [](const Contexto& c) { return digitoNordeste(c.banco, c.t()); }},
    {21, 22, N, "Carteira", [](const Contexto& c) { return carteiraNordeste(c.t().Carteira()); }},
    {23, 25, N, "Zeros", "000"}};

const LayoutRegistro& campoLivreNordeste()
{
    static const LayoutRegistro l{
        .nome = QStringLiteral("Campo livre"), .tamanho = 25, .campos = Campos(kCampoLivreNordesteL)};
    return l;
}

// The bank's code of the title's kind (DM 01, NP 02, NS 03, CS 04, ND 11, DS 12), or the kind as
// it was given, added to the end of destino.
void especieNordesteAcrescida(const Contexto& c, QString& destino)
{
    const QString& especie = c.t().EspecieDoc;
    // The trimmed view is for the comparison alone: DM with spaces around it still gives 01, but a
    // kind that is not in the list is appended untrimmed. The comparison minds upper and lower
    // case, so dm is not found either.
    const QStringView e = QStringView(especie).trimmed();
    static constexpr struct
    {
        const char16_t* sigla;
        const char* codigo;
    } codigos[] = {{u"DM", "01"}, {u"NP", "02"}, {u"NS", "03"}, {u"CS", "04"}, {u"ND", "11"}, {u"DS", "12"}};
    for (const auto& [sigla, codigo] : codigos) {
        if (e == QStringView(sigla)) {
            destino += QLatin1String(codigo);
            return;
        }
    }
    destino += especie;
}

// The first digit of the account's check digit, "0" without one.
void digitoContaNordesteAcrescido(const Contexto& c, QString& destino)
{
    // The test for empty must come before at(0), which requires the string to have a first
    // character.
    const QString& digito = c.cedente.ContaDigito;
    destino += digito.isEmpty() ? QLatin1Char('0') : digito.at(0);
}

// Both instructions zero-filled to two digits, "0000" when both are blank.
void instrucoesNordesteAcrescidas(const Contexto& c, QString& destino)
{
    const QStringView i1 = QStringView(c.t().Instrucao1).trimmed(),
                      i2 = QStringView(c.t().Instrucao2).trimmed();
    // This covers both blank. With one of them blank the other path fills it by itself: 09 and a
    // blank give 0900, so the field keeps its four digits and the second instruction its place.
    if (i1.isEmpty() && i2.isEmpty()) {
        destino += QLatin1String("0000");
        return;
    }
    destino += coop::Zeros(i1.toString(), 2);
    destino += coop::Zeros(i2.toString(), 2);
}

// The rows run from 1 to 400 without a gap, positions counted from 1 with both ends included, so a
// change of width has to be carried through the rows after it. Several rows append straight to
// saida, which holds the record being built, and so must add to it and never clear it. The message
// row uses value(0), which gives an empty text when the title has no messages, where at(0) would
// need one.
constexpr LinhaLayout kRemessa400NordesteDetalhe[] = {{1, 1, N, "Código do registro", "1"},
                                                      LinhaLayout::Brancos(2, 17),
                                                      {18, 21, N, "Agência",
                                                       [](const Contexto& c, QString& saida) {
                                                           // Written as the number its digits make, so a dash
                                                           // or a dot typed in the branch takes none of the
                                                           // four positions.
                                                           AcrescentarNumero(
                                                               saida, NumeroDosDigitos(c.cedente.Agencia()));
                                                       }},
                                                      {22, 23, N, "Zeros", "00"},
                                                      {24, 30, N, "Conta",
                                                       [](const Contexto& c, QString& saida) {
                                                           AcrescentarNumero(saida,
                                                                             NumeroDosDigitos(c.cedente.Conta()));
                                                       }},
                                                      {31, 31, N, "Dígito da conta", digitoContaNordesteAcrescido},
                                                      {32, 33, N, "Percentual da multa",
                                                       [](const Contexto& c, QString& saida) {
                                                           const TZEDiTitulo& t = c.t();
                                                           // PercentualMulta holds a percentage or, with
                                                           // MultaValorFixo, an amount of money, which is
                                                           // turned into a percentage of the title: 10.00 on
                                                           // 200.00 gives 5. A document value that is not
                                                           // positive gives zero instead of a division by zero.
                                                           Decimal p = t.PercentualMulta;
                                                           if (t.MultaValorFixo)
                                                               p = t.ValorDocumento().positivo()
                                                                       ? t.PercentualMulta /
                                                                             t.ValorDocumento() * Decimal(100)
                                                                       : Decimal();
                                                           // The field has two digits and no decimals, so the
                                                           // fraction is cut and not rounded: 5.00 on 200.00 is
                                                           // 2.5 and is written as 2, and a penalty below 1 per
                                                           // cent is written as 0.
                                                           AcrescentarNumero(saida, p.truncadoEmCasas(0));
                                                       }},
                                                      LinhaLayout::Brancos(34, 37),
                                                      {38, 62, A, "Uso da empresa",
                                                       [](const Contexto& c, QString& saida) {
                                                           saida += c.t().SeuNumero;
                                                       }},
                                                      {63, 69, N, "Nosso número",
                                                       [](const Contexto& c, QString& saida) {
                                                           saida += c.t().NossoNumero();
                                                       }},
                                                      {70, 70, N, "Dígito do nosso número",
                                                       [](const Contexto& c) {
                                                           return digitoNordeste(c.banco, c.t());
                                                       }},
                                                      LinhaLayout::Zeros(71, 86),
                                                      {87, 99, N, "Valor do desconto",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarCentavos(saida, c.t().ValorDesconto);
                                                       }},
                                                      LinhaLayout::Brancos(100, 107),
                                                      {108, 108, A, "Característica da cobrança",
                                                       [](const Contexto& c) {
                                                           const bool banco =
                                                               c.cedente.ResponEmissao == tbBancoEmite;
                                                           switch (c.cedente.CaracTitulo) {
                                                           case tcSimples:
                                                               return banco ? QStringLiteral("1")
                                                                            : QStringLiteral("4");
                                                           case tcVinculada:
                                                               return banco ? QStringLiteral("2")
                                                                            : QStringLiteral("5");
                                                           default:
                                                               return QStringLiteral("I");
                                                           }
                                                       }},
                                                      {109, 110, N, "Comando",
                                                       [](const Contexto& c) {
                                                           return c.banco.TipoOcorrenciaToCodRemessa(
                                                               c.t().OcorrenciaOriginal.Tipo);
                                                       }},
                                                      {111, 120, A, "Número do documento",
                                                       [](const Contexto& c, QString& saida) {
                                                           saida += c.t().NumeroDocumento;
                                                       }},
                                                      {121, 126, N, "Vencimento",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarDataCurta(saida,
                                                                                       c.t().Vencimento());
                                                       }},
                                                      {127, 139, N, "Valor do título",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarCentavos(saida,
                                                                                      c.t().ValorDocumento());
                                                       }},
                                                      LinhaLayout::Zeros(140, 146),
                                                      LinhaLayout::Brancos(147, 147),
                                                      {148, 149, A, "Espécie", especieNordesteAcrescida},
                                                      {150, 150, A, "Aceite",
                                                       [](const Contexto& c) {
                                                           return c.t().Aceite == atSim ? QStringLiteral("S")
                                                                                        : QStringLiteral("N");
                                                       }},
                                                      {151, 156, N, "Data de emissão",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarDataCurta(saida,
                                                                                       c.t().DataDocumento);
                                                       }},
                                                      {157, 160, N, "Instruções", instrucoesNordesteAcrescidas},
                                                      {161, 173, N, "Juros",
                                                       [](const Contexto& c, QString& saida) {
                                                           AcrescentarNumero(saida,
                                                                             c.t().ValorMoraJuros.emCasas(2));
                                                       }},
                                                      {174, 179, N, "Data do desconto",
                                                       [](const Contexto& c, QString& saida) {
                                                           // The due and issue dates go through
                                                           // fonte::AcrescentarDataCurta, this one through
                                                           // another helper. The two are not interchangeable
                                                           // without checking what each writes for a title that
                                                           // has no such date.
                                                           comum::AcrescentarDataDesde2000(saida,
                                                                                           c.t().DataDesconto);
                                                       }},
                                                      {180, 192, N, "Valor do desconto",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarCentavos(saida, c.t().ValorDesconto);
                                                       }},
                                                      {193, 205, N, "Valor do IOF",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarCentavos(saida, c.t().ValorIOF);
                                                       }},
                                                      {206, 218, N, "Valor do abatimento",
                                                       [](const Contexto& c, QString& saida) {
                                                           fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
                                                       }},
                                                      {219, 220, N, "Tipo de inscrição do sacado",
                                                       [](const Contexto& c) {
                                                           return coop::TipoPessoa2(c.t().Sacado.Pessoa,
                                                                                    "99");
                                                       }},
                                                      {221, 234, N, "CNPJ/CPF do sacado",
                                                       fonte::DocumentoSacadoAcrescido},
                                                      {235, 274, A, "Nome do sacado",
                                                       [](const Contexto& c, QString& saida) {
                                                           saida += c.t().Sacado.NomeSacado;
                                                       }},
                                                      {275, 314, A, "Endereço do sacado",
                                                       [](const Contexto& c, QString& saida) {
                                                           const TZEDiSacado& s = c.t().Sacado;
                                                           // Street and number share the 40 positions, with a
                                                           // space between them so that they do not run
                                                           // together: RUA A and 10 give RUA A 10.
                                                           saida += s.Logradouro;
                                                           saida += QLatin1Char(' ');
                                                           saida += s.Numero;
                                                       }},
                                                      {315, 326, A, "Complemento",
                                                       [](const Contexto& c, QString& saida) {
                                                           saida += c.t().Sacado.Complemento;
                                                       }},
                                                      // The CEP's digits: a dash typed in it would take the
                                                      // place of its last digit.
                                                      {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
                                                      {335, 349, A, "Cidade do sacado",
                                                       [](const Contexto& c, QString& saida) {
                                                           saida += c.t().Sacado.Cidade;
                                                       }},
                                                      {350, 351, A, "UF do sacado",
                                                       [](const Contexto& c, QString& saida) {
                                                           saida += c.t().Sacado.UF;
                                                       }},
                                                      {352, 391, A, "Mensagem",
                                                       [](const Contexto&
                                                              c) { return c.t().Mensagem.value(0); }},
                                                      {392, 393, N, "Dias para protesto",
                                                       [](const Contexto& c, QString& saida) {
                                                           // One day or more is written as it is; zero and
                                                           // negative values give 99, so neither reaches the
                                                           // file as a count of days.
                                                           const int d = c.t().DiasDeProtesto;
                                                           if (d >= 1)
                                                               AcrescentarNumero(saida, d);
                                                           else
                                                               saida += QLatin1String("99");
                                                       }},
                                                      {394, 394, N, "Zero", "0"},
                                                      {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Branch, account and account digit stand at 27 to 30, 33 to 39 and 40. The return header is read
// at these same positions, which helps when comparing the two. Positions 31 and 32 are zeros
// between branch and account, and the sequence is fixed because the header is the first record.
constexpr LinhaLayout kRemessa400NordesteCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 30, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {31, 32, N, "Zeros", "00"},
    {33, 39, N, "Conta", fonte::ContaCedenteAcrescida},
    {40, 40, N, "Dígito da conta", [](const Contexto& c) { return digitoContaNordeste(c.cedente); }},
    LinhaLayout::Brancos(41, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "004"},
    {80, 94, A, "Nome do banco", "B. DO NORDESTE"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

Remessa400 remessa400Nordeste()
{
    // One detail layout for each title, in a list that could hold more; the trailer is the common
    // one, so a change to the base shows up here too.
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessa400NordesteDetalhe)};
    return Remessa400{.cabecalho = {.nome = QStringLiteral("Header"),
                                    .maiusculas = true,
                                    .campos = Campos(kRemessa400NordesteCabecalho)},
                      .detalhe = {detalhe},
                      .trailer = padrao::Remessa400Base().trailer};
}

// The text of an error flag of the return: "NN-" and the error, NN counting from position 280.
QString erroRetornoNordeste(int posicao)
{
    // The key is the position in the record and the number in the text is that position less 279:
    // 280 gives 01, 304 gives 25 and 356 gives 77. A new entry has to keep the two in step.
    static const QHash<int, QString> erros = {{280, "01-Falta valor do IOC."},
                                              {287, "08-Tipo Operação Inválida."},
                                              {295, "16-Data de Emissão Inválida."},
                                              {297, "18-Vencimento Inválido."},
                                              {304, "25-Banco/Agência Cobrador Inexistente."},
                                              {313, "34-Falta CPF/ CGC do Sacado."},
                                              {320, "41-Dígito Nosso Número com Erro."},
                                              {322, "43-Título Liquidado."},
                                              {344, "65-Proibido informar nosso número p/ cod. carteira."},
                                              {352, "73-Seu número já existente."},
                                              {356, "77-Dias vencidos superior ao prazo de devolução."}};
    // Outside the flags the result is an empty text, not an error, so callers are expected to ask
    // for positions within the range.
    if (posicao < 280 || posicao > 356)
        return {};
    // A flag without a text of its own still tells where it was: position 281 gives "02-Erro na
    // posição 281 do retorno."
    return erros.value(posicao, ZerosEsquerda(posicao - 279, 2) +
                                    QStringLiteral("-Erro na posição %1 do retorno.").arg(posicao));
}

void cabecalho400Nordeste(Contexto& c, const QStringList& linhas)
{
    // The list must have at least one line, as at(0) does not allow an empty one. The second line
    // is optional: value(1) gives an empty text when it is absent, and the registration type read
    // from it then falls to 0.
    const QString& h = linhas.at(0);
    const QString l2 = linhas.value(1);
    TZEDiBoleto& b = c.boleto;
    const int ano = c.agora.date().year();
    // mid counts from 0 and Trecho from 1. With the sizes in the description, 4 and 7, these two
    // calls read positions 27 to 30 and 33 to 39.
    const QString agencia = h.mid(26, c.banco.TamanhoAgencia).trimmed();
    const QString conta = h.mid(32, c.banco.TamanhoConta).trimmed();
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113)).value_or(0));
    // The first two positions are the day, and a day of 00 marks a date that was not filled in, so
    // the boleto keeps the date it had. The credit date below follows the same rule. The year of
    // c.agora goes to LerData because the file gives the year in two digits.
    if (Trecho(h, 95, 96) != QLatin1String("00"))
        b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ano);
    if (Trecho(h, 120, 121) != QLatin1String("00"))
        b.DataCreditoLanc = LerData(Trecho(h, 120, 125), QStringLiteral("ddMMyy"), ano);
    const int inscricao = int(LerInteiro(Trecho(l2, 2, 3)).value_or(0));
    // The field has 14 positions, the length of a CNPJ. For type 11 the document is a CPF of 11
    // digits at its right end, so reading starts at position 7 and leaves out the three before it.
    const QString documento = inscricao == 11 ? Trecho(l2, 7, 17) : Trecho(l2, 4, 17);
    // Comes before the test of LeCedenteRetorno and before the first change to the cedente, so the
    // check runs in both modes and compares the file with the settings as they were. Moved below
    // the assignments, it would compare the file with itself.
    c.banco.ValidarDadosRetorno(agencia, conta, false, documento);
    if (!b.LeCedenteRetorno)
        return;
    // Taken only when asked: a file read against the settings leaves them as they were.
    TZEDiCedente& ced = c.cedente;
    ced.Nome = Trecho(h, 47, 76).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = Trecho(h, 40, 40);
    // Both ways of stating the type are taken, the short code and the length of the document: 1 or
    // 11 for a person, 2 or 14 for a company. Another value leaves the type as it was.
    if (inscricao == 1 || inscricao == 11)
        ced.SetTipoInscricao(pFisica);
    else if (inscricao == 2 || inscricao == 14)
        ced.SetTipoInscricao(pJuridica);
}

Retorno400 retorno400Nordeste()
{
    // Makes a reader for a date kept in a public member: it takes a pointer to the member and
    // returns the function for the row. The inner lambda holds the pointer by value, because the
    // parameter is gone by the time a file is read. A day of 00 leaves the member alone. The due
    // date is set through SetVencimento and so has a reader of its own below.
    const auto dataSeDia = [](QDate TZEDiTitulo::*campo) {
        return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
            if (v.left(2) != QLatin1String("00"))
                t.*campo = LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year());
        };
    };
    // The rows are not in order of position, and that matters: the occurrence at 109 to 110 stands
    // before the errors and the credit date, which both look at the type it sets. Placed after
    // them, it would leave those readers with the type the title had before. The errors row asks
    // for the whole record so that its positions match those of erroRetornoNordeste.
    return Retorno400{
        .lerCabecalho = cabecalho400Nordeste,
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {1, 400, QStringLiteral("Erros"),
             [](Contexto&, TZEDiTitulo& t, const QString& l) {
                 // In a settled title, positions 296 to 301 hold the credit date and not flags.
                 // Without this exception a credit on 11 July 2025, written 110725, would add
                 // errors 17 and 18 from its first two digits. The other positions from 280 to 356
                 // are tested in either case, and each one holding 1 adds a text, so a title may
                 // collect several.
                 const bool liquidado = t.OcorrenciaOriginal.Tipo == toRetornoLiquidado;
                 for (int p = 280; p <= 356; ++p) {
                     if (liquidado && p >= 296 && p <= 301)
                         continue;
                     if (Trecho(l, p, p) == QLatin1String("1"))
                         t.DescricaoMotivoRejeicaoComando << erroRetornoNordeste(p);
                 }
             }},
            {111, 116, QStringLiteral("Data da ocorrência"), dataSeDia(&TZEDiTitulo::DataOcorrencia)},
            {147, 152, QStringLiteral("Vencimento"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 if (v.left(2) != QLatin1String("00"))
                     t.SetVencimento(LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year()));
             }},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {63, 69, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {108, 108, QStringLiteral("Carteira"), ler::Carteira()},
            {296, 301, QStringLiteral("Data do crédito"), [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // The other side of the exception above: the same six positions are read as a
                 // date when the title is settled. Zeros or a text that is not a number count as 0
                 // and leave DataCredito as it was.
                 if (t.OcorrenciaOriginal.Tipo == toRetornoLiquidado && LerInteiro(v).value_or(0) != 0)
                     t.DataCredito = LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year());
             }}}};
}

TabelaOcorrencias ocorrenciasNordeste()
{
    // The texts carry their code, and the description at the end sets no rule to add it, so a new
    // row needs the number in both places. Code 6 is the one row giving toRetornoLiquidado, the
    // type that makes the detail reader take positions 296 to 301 as the credit date.
    return TabelaOcorrencias{
        .linhas = {{2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
                   {4, toRetornoAlteracaoUsoCedente, "04-Alteraçao"},
                   {6, toRetornoLiquidado, "06-Liquidação normal"},
                   {7, toRetornoLiquidadoPorConta, "07-Pagamento por Conta"},
                   {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
                   {9, toRetornoBaixaSimples, "09-Baixa Simples"},
                   {10, toRetornoBaixaPorProtesto, "10-Devolvido/Protestado"},
                   {11, toRetornoTituloEmSer, "11-Titulo em Ser"},
                   {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
                   {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
                   {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
                   {15, toRetornoBaixaAutomatica, "15-Baixa Automática"},
                   {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
                   {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Protesto"},
                   {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Sustar Protesto"},
                   {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
                   {22, toRetornoAlteracaoSeuNumero, "22-Alteração de Seu Número"},
                   {51, toRetornoRegistroRecusado, "51-Entrada Rejeitada"}},
        .tipoPadrao = toRetornoOutrasOcorrencias,
        .codigoPadrao = QStringLiteral("02")};
}

// The motives by type: the bank's texts given for the codes of each group, the standard rejection
// texts for the other rejection codes the bank lists; any other code "NN - Outros Motivos".
TabelaMotivos motivosNordeste()
{
    TabelaMotivos m{.padrao = TabelaMotivos::OutrosMotivos};
    // Adds one row for each code, for the whole group of types. A text in proprios wins and is
    // used exactly as written, so it needs its own number if one is wanted; the others get two
    // digits, a dash and the standard text. The code itself is kept without a leading zero: 4 is
    // stored as 4, while its text starts with 04-.
    const auto febraban = [&m](const std::vector<TZEDiTipoOcorrencia>& tipos,
                               std::initializer_list<int> codigos, const QHash<int, QString>& proprios) {
        for (int c : codigos)
            m.linhas.push_back(
                {tipos, QString::number(c),
                 proprios.value(c, ZerosEsquerda(c, 2) + QLatin1Char('-') + coop::MotivoFebraban(c))});
    };
    // A text of the bank's own takes effect just when its code is also in the list of codes, as
    // the loop runs over that list. Here 1, 88 and 91 appear in both.
    febraban(
        {toRetornoAlteracaoOutrosDadosRejeitada},
        {1,  4,  5,  8,  15, 16, 17, 18, 24, 26, 27, 28, 29, 30, 31, 32, 33,
         34, 38, 39, 40, 42, 46, 48, 53, 54, 57, 58, 60, 79, 80, 85, 88, 91},
        {{1, "01-Código do Banco inválido"}, {91, "91-E-mail sacado não recebido"}, {88, "88-e-mail Lido"}});
    febraban({toRetornoBaixaRejeitada}, {4, 7, 8, 10, 15, 40, 42, 60, 77, 85},
             {{8, "08-Nosso numero invalido"}, {85, "85-Titulo com pagamento vinculado"}});
    febraban({toRetornoComandoRecusado},
             {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31,
              33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86, 94},
             {{94, "94-Título Penhorado – Instrução Não Liberada pela Agência"}});
    febraban(
        {toRetornoRegistroRecusado}, {2,  3,  4,  5,  7,  8,  9,  10, 13, 16, 18, 20, 21, 22, 24, 28, 38,
                                      44, 45, 46, 47, 48, 50, 63, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75},
        {{8, "Nosso numero invalido"}, {63, "Entrada para titulo ja cadastrado"}, {65, "Limite excedido"}});
    coop::AdicionarMotivos(m, {toRetornoBaixadoInstAgencia},
                           {{0, "00-Baixado conforme instrucoes na agencia"},
                            {14, "14-Titulo protestado"},
                            {15, "15-Titulo excluido"},
                            {16, "16-Titulo baixado pelo banco por decurso de prazo"},
                            {20, "20-Titulo baixado e transferido para desconto"}});
    coop::AdicionarMotivos(m, {toRetornoBaixadoViaArquivo},
                           {{0, "00-Ocorrencia aceita"}, {10, "10=Baixa comandada pelo cliente"}});
    // The tariffs are bank 237's list, in its "Sacado" wording: 02 to 06, 08, 12 to 107 and 110.
    for (const TabelaMotivos::Linha& l : MotivosBradescoSacado().linhas) {
        // A code that does not read as a number becomes −1, which lies outside the ranges below,
        // so its row is passed over.
        const int codigo = int(LerInteiro(l.codigo).value_or(-1));
        const bool listada = (codigo >= 2 && codigo <= 6) || codigo == 8 ||
                             (codigo >= 12 && codigo <= 107) || codigo == 110;
        // A row of the other bank may serve several types; it is taken if the tariffs are among
        // them and is stored here for that type alone. The texts are copied from that table as
        // they stand, so a change to a tariff there shows up in this bank too.
        if (listada && std::ranges::find(l.tipos, toRetornoDebitoTarifas) != l.tipos.end())
            m.linhas.push_back({{toRetornoDebitoTarifas}, QString::number(codigo), l.texto});
    }
    coop::AdicionarMotivos(m, {toRetornoDesagendamentoDebitoAutomatico},
                           {{81, "81-Tentativas esgotadas, baixado"},
                            {82, "82-Tentativas esgotadas, pendente"},
                            {83, "83-Cancelado pelo sacado e mantido pendente, conforme negociação"},
                            {84, "84-Cancelado pelo sacado e baixado, conforme negociação"}});
    coop::AdicionarMotivos(m, {toRetornoEntradaRejeitaCEPIrregular}, {{48, "48-CEP invalido"}});
    coop::AdicionarMotivos(m, {toRetornoLiquidado},
                           {{0, "00-Titulo pago com dinheiro"},
                            {15, "15-Titulo pago com cheque"},
                            {42, "42-Rateio nao efetuado"}});
    coop::AdicionarMotivos(m, {toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio},
                           {{0, "00-Pago com dinheiro"}, {15, "15-Pago com cheque"}});
    coop::AdicionarMotivos(m, {toRetornoOcorrenciasDoSacado},
                           {{78, "78-Sacado alega que faturamento e indevido"},
                            {116, "116-Sacado aceita/reconhece o faturamento"}});
    febraban({toRetornoRegistroConfirmado}, {1,  4,  15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48,
                                             50, 53, 54, 68, 69, 70, 71, 72, 73, 75, 86, 89, 90},
             {});
    // More rows for the type just filled. Codes 0 and 67 are not in the list above, so no code
    // appears twice for it; a code added to either call should be looked for in the other.
    coop::AdicionarMotivos(m, {toRetornoRegistroConfirmado},
                           {{0, "00-Ocorrencia aceita"}, {67, "67-Débito automático agendado"}});
    return m;
}

} // namespace

const boleto::DescricaoBanco& TZEDiBancoNordeste()
{
    // Created on the first call, when the helpers above fill its tables, and kept until the
    // program ends, so the reference stays valid. The sizes for branch, account, number and wallet
    // match the widths in the campo livre, and the first two also set how much of the return
    // header is read, so they have to change together with those layouts.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoNordeste"),
        .numero = 4,
        .digito = 3,
        .nome = QStringLiteral("Banco do Nordeste"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 7,
        .campoLivre = campoLivreNordeste(),
        .ocorrencias = ocorrenciasNordeste(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {8, toRemessaAlterarSeuNumero},
                                {9, toRemessaProtestar},
                                {18, toRemessaSustarProtestoEBaixar},
                                {19, toRemessaSustarProtestoEManterEmCarteira},
                                {31, toRemessaAlterarOutrosDados}}},
        .motivos = motivosNordeste(),
        // The bank writes CNAB 400 only.
        .recusa240 = QStringLiteral("CNAB240 não permitido para o layout deste banco."),
        .remessa400 = remessa400Nordeste(),
        .retorno400 = retorno400Nordeste(),
        .regras = {.CalcularDigitoVerificador = digitoNordeste,
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // With the number worked out above this gives 0000123-6, the same digit
                           // as in the bar code and the remittance.
                           return t.NossoNumero() + QLatin1Char('-') + digitoNordeste(b, t);
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           const TZEDiCedente& c = b.Cedente();
                           // Gives, for example, 1234 / 1234567-8. The account digit is shown as
                           // stored, without the cut to one character or the 0 used in the
                           // layouts.
                           return c.Agencia() + QStringLiteral(" / ") + c.Conta() + QLatin1Char('-') +
                                  c.ContaDigito;
                       },
                   .MontarCampoCarteira = [](TZEDiBancoClass&,
                                             TZEDiTitulo& t) { return carteiraNordeste(t.Carteira()); }}};
    return d;
}
