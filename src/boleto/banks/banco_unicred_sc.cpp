/*
 * Copies another bank's finished description once and overwrites the parts that differ: the
 * identity, the free field of the bar code, the CNAB 400 shipment and segment P of the CNAB 240
 * one. The functions set here are called back with a title or with a Contexto, which gives the
 * layout fields the bank, the beneficiary and the current title. For both shipment layouts a
 * preparation step works out the title's values first and leaves them in that context, where the
 * fields pick them up. Preparation and layout therefore have to change together, since a field
 * relies on the width the preparation gave its value.
 */
#include "boleto/banks/banco_unicred_rs.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/campos_cooperativas.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/texto_cnab.h"

// UNICRED SC, issued under bank 237: the slip, its bar code and the CNAB 400 detail follow bank
// 237's form (branch, wallet, an eleven-digit nosso número, account); every other rule is bank
// 091's (the digit over wallet and number, the printed number, the codes, the CNAB 240 segments and
// the tables). It is described here on bank 091's description alone; bank 237's own description
// (TZEDiBancoBradesco) is not needed by any of its rules.
namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;
// The fields fill the 25 positions with no gap: 4 + 2 + 11 + 7 + 1. The wallet gives its second
// and third characters, so "009" is written as "09". The account gives its last seven, so
// "000123456" is written as "0123456".
constexpr LinhaLayout kCampoLivreUnicredSCL[] = {
    {1, 4, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {5, 6, N, "Carteira", [](const Contexto& c) { return c.t().Carteira().mid(1, 2); }},
    {7, 17, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {18, 24, N, "Conta", [](const Contexto& c) { return Ultimos(c.cedente.Conta(), 7); }},
    {25, 25, N, "Zero", "0"}};

// Serves as the MontarCampoLivre rule of the description: it makes a context for this bank and
// title and writes the table above through the same record writer the shipment layouts rely on, so
// the free field comes back as one text of 25 characters.
QString campoLivreUnicredSC(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Built on the first call and reused afterwards. The layout holds only positions and the way
    // to read each value, no data of a title, so one copy serves all slips.
    static const LayoutRegistro l{
        .nome = QStringLiteral("Campo livre"), .tamanho = 25, .campos = Campos(kCampoLivreUnicredSCL)};
    return EscreverRegistro(l, b.Contexto(&t));
}

// Used by both the species field of the CNAB 400 detail (148 to 149) and the DefineEspecieDoc
// rule, so the two agree and a new species is added in one place. "DM" gives "01" and "REC" gives
// "05". The options ask for a trimmed, case-sensitive match and for the value itself when no line
// matches.
QString especieUnicredSC(const QString& especie)
{
    static const TabelaCodigos t{.linhas = {{"DM", "01"},
                                            {"NP", "02"},
                                            {"NS", "03"},
                                            {"CS", "04"},
                                            {"REC", "05"},
                                            {"LC", "10"},
                                            {"ND", "11"},
                                            {"DS", "12"},
                                            {"OU", "99"}},
                                 .ignorarCaixa = false,
                                 .aparar = true,
                                 .manterValor = true};
    return t.codigo(especie);
}

// Keeps the header and trailer of the common CNAB 400 shipment and replaces its detail. The fields
// below run from position 1 to 400 with no gap or overlap, blanks and zeros included, so widening
// one of them means narrowing a neighbour by as many places.
Remessa400 remessa400UnicredSC()
{
    const Remessa400& base = padrao::Remessa400Base();
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"),
        .maiusculas = true,
        .campos = {
            {1, 1, N, "Código do registro", "1"},
            Campo::Brancos(2, 20),
            {21, 21, N, "Zero", "0"},
            {22, 24, N, "Carteira", "009"},
            {25, 25, N, "Zero", "0"},
            {26, 29, N, "Agência",
             [](const Contexto& c, QString& saida) {
                 // Only the digits count, read as a number: "0123" becomes 123 and the four places
                 // of the field restore the leading zero. A dash or dot typed in the branch does
                 // not reach the record.
                 AcrescentarNumero(saida, NumeroDosDigitos(c.cedente.Agencia()));
             }},
            {30, 36, N, "Conta",
             [](const Contexto& c, QString& saida) {
                 AcrescentarNumero(saida, NumeroDosDigitos(c.cedente.Conta()));
             }},
            {37, 37, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
            {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
            {63, 65, N, "Banco", "000"},
            {66, 66, N, "Multa",
             [](const Contexto& c) {
                 // This code and the percentage in 67 to 70 test the same condition, so a record
                 // has either "2" with a rate or "0" with a zero rate. Change both tests together.
                 return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
             }},
            {67, 70, N, "Percentual da multa",
             [](const Contexto& c) {
                 // Written as a whole number with two implied decimals: 2.5% becomes 250 and 2%
                 // becomes 200. A negative percentage falls to the zero branch and leaves no sign
                 // in a numeric field.
                 return c.t().PercentualMulta.positivo() ? QString::number(c.t().PercentualMulta.emCasas(2))
                                                         : QStringLiteral("0");
             }},
            {71, 81, N, "Nosso número",
             [](const Contexto& c, QString& saida) {
                 // Number and digit are the two halves of one pair held by the context, so
                 // positions 71 to 82 describe the same title number. The characters are copied
                 // straight into room opened at the end of the record.
                 const QString& nosso = c.NossoNumeroEDigito().first;
                 std::copy(nosso.begin(), nosso.end(), AbrirNoFim(saida, nosso.size()));
             }},
            {82, 82, N, "Dígito do nosso número",
             [](const Contexto& c, QString& saida) {
                 const QString& digito = c.NossoNumeroEDigito().second;
                 std::copy(digito.begin(), digito.end(), AbrirNoFim(saida, digito.size()));
             }},
            {83, 92, N, "Desconto por dia",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorDescontoAntDia);
             }},
            {93, 93, N, "Emissão", "2"},
            Campo::Brancos(94, 105),
            {106, 106, N, "Rateio", "2"},
            Campo::Brancos(107, 108),
            {109, 110, N, "Comando",
             [](const Contexto& c) {
                 // Goes by the title's original occurrence type, which the bank's command table
                 // turns into the two-digit code.
                 return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
             }},
            {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
            {121, 126, N, "Vencimento",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().Vencimento());
             }},
            {127, 139, N, "Valor do título",
             [](const Contexto& c, QString& saida) {
                 // Amounts carry no decimal separator: 150.00 goes out as 15000 in the thirteen
                 // places.
                 fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
             }},
            Campo::Zeros(140, 147),
            {148, 149, A, "Espécie", [](const Contexto& c) { return especieUnicredSC(c.t().EspecieDoc); }},
            {150, 150, A, "Aceite", "N"},
            {151, 156, N, "Data de emissão",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().DataDocumento);
             }},
            {157, 160, N, "Instruções",
             [](const Contexto& c) { return c.banco.DefinePrazoBaixaDevolucao(c.t()); }},
            {161, 173, N, "Juros",
             [](const Contexto& c, QString& saida) {
                 // Interest is also written in hundredths, 1.25 as 125, but by way of emCasas(2)
                 // because the value is kept as a decimal of its own.
                 AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
             }},
            {174, 179, N, "Data do desconto",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().DataDesconto);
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
             [](const Contexto& c) { return c.banco.DefineTipoSacado(c.t()); }},
            {221, 234, N, "CNPJ/CPF do sacado",
             [](const Contexto& c,
                QString& saida) { AcrescentarSomenteDigitos(saida, c.t().Sacado.CNPJCPF); }},
            {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {275, 314, A, "Endereço do sacado",
             [](const Contexto&
                    c) { return c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero; }},
            {315, 326, A, "Primeira mensagem", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
            // The CEP's digits: a dash typed in it would take the place of its last digit.
            {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 354, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
            {355, 392, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
            {393, 394, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}}};
    LayoutRegistro mensagem = padrao::RegistroMensagem400();
    // The record is a local copy of the common one, so the flag affects this bank alone and makes
    // the message match the detail, which is written in upper case too.
    mensagem.maiusculas = true;
    return Remessa400{.cabecalho = base.cabecalho,
                      .detalhe = {detalhe, mensagem},
                      .trailer = base.trailer,
                      // Worked out before any record, where a refusal names the title, and kept by
                      // the context for the fields that write them.
                      .prepararTitulo = [](Contexto& c) { c.NossoNumeroEDigito(); }};
}

// The CNAB 240 segments are bank 091's. Its nosso número of eleven digits and its digit take
// positions 38 to 49 (two places of the blanks after them), and the wallet its last two places:
// written in bank 091's eleven places they would lose the digit and the wallet its last figure.
LayoutRegistro segmentoPUnicredSC()
{
    // Positions 38 to 49 are twelve places, eleven for the number and one for the digit. They
    // match the width of 12 that prepararTitulo240UnicredSC asks for; the two figures must stay
    // equal.
    return unicred::SegmentoP().com(
        {{38, 49, A, "Nosso número", Preparado(QStringLiteral("nn"))}, Campo::Brancos(50, 56)});
}

// Fills the values that segments P, Q and R read, starting from bank 091's preparation and then
// correcting the wallet.
void prepararTitulo240UnicredSC(Contexto& c)
{
    // Has to run first: it stores its own "carteira" in the same map, which the next statement
    // replaces. In the opposite order the two-figure wallet would be lost.
    unicred::PrepararTitulo240(c, 12);
    // Keeps the last two characters after trimming, so "009" becomes "09".
    c.valores[QStringLiteral("carteira")] = Ultimos(c.t().Carteira().trimmed(), 2);
}

} // namespace

// Returns one shared description that lives until the program ends, so callers may keep the
// reference.
const boleto::DescricaoBanco& TZEDiBancoUnicredSC()
{
    // The lambda lets the copy be altered step by step and still end up const; it runs once, on
    // the first call. Whatever is not assigned below keeps bank 091's value, so a change to that
    // description reaches this bank as well.
    static const DescricaoBanco d = [] {
        DescricaoBanco e = TZEDiBancoUnicredRS();
        e.nomeClasse = QStringLiteral("TZEDiBancoUnicredSC");
        e.numero = 237;
        e.digito = 2;
        e.nome = QStringLiteral("BRADESCO");
        e.tamanhoMaximoNossoNum = 11;
        e.identificacaoSistema = QStringLiteral("MX");
        e.remessa400 = remessa400UnicredSC();
        // The shipment is copied out, changed and put back, which leaves bank 091's own
        // description untouched. The dereference requires that description to have a CNAB 240
        // shipment.
        Remessa240 r = *e.remessa240;
        // Index 0 has to be segment P in the inherited list; the segments after it stay as bank
        // 091 defines them.
        r.segmentos[0] = segmentoPUnicredSC();
        // Goes together with the segment P set above, which needs the twelve-place "nn" and the
        // two-figure "carteira" from this function.
        r.prepararTitulo = prepararTitulo240UnicredSC;
        e.remessa240 = r;
        e.regras.MontarCampoLivre = campoLivreUnicredSC;
        // Adapts the text-only lookup to the rule's signature; the bank argument plays no part in
        // the result.
        e.regras.DefineEspecieDoc = [](TZEDiBancoClass&, TZEDiTitulo& t) {
            return especieUnicredSC(t.EspecieDoc);
        };
        return e;
    }();
    return d;
}
