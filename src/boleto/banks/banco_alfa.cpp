/*
 * Describes Banco Alfa to the boleto engine as a single constant record, holding the bank's sizes,
 * its code tables, its record layouts and the few rules that replace the common ones. The layouts
 * are tables of positions whose functions take a Contexto and either return the field's text or
 * append it to an output string. The small helpers at the top feed the detail, the message record
 * and the campo livre alike, so a change in one of them shows in several places. The tables and
 * layouts are gathered in the descriptor at the end, which is built once and then shared. The
 * bank's settings are altered only while a return is read, when the branch width is changed and
 * then put back.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Bank 025, Banco Alfa: módulo-11 nosso-número digit (weights up to 7) over the wallet and the
// number, the wallets 11, 21, 31 and 41 counting as "00"; the common CNAB 400 header, trailer and
// return reading; a detail and message record of its own. The bank writes no CNAB 240.
namespace {

using namespace boleto;
using enum TipoCampo;

// Passing through a number drops leading zeros, so "00123" comes back as "123". Callers pad the
// result again to the width they need, which is how a five-digit branch starting with zero goes
// into a four-digit place.
QString inteiroAlfa(const QString& texto)
{
    return QString::number(NumeroDosDigitos(texto));
}

// The number and its digit are the two halves of one pair from the context. Fields that print them
// side by side should take both from there, so that they agree.
QString nossoNumeroAlfa(const Contexto& c)
{
    return c.NossoNumeroEDigito().first;
}

QString digitoAlfa(const Contexto& c)
{
    return c.NossoNumeroEDigito().second;
}

// A wallet that does not read as an integer is written as 0. The wallets that count as "00" in the
// digit still go out here under their own code: 21 is written as 21, not as zeros.
void carteiraAlfa(const Contexto& c, QString& saida)
{
    AcrescentarNumero(saida, LerInteiro(c.t().Carteira()).value_or(0));
}

void inteiroAlfaAcrescido(QString& saida, const QString& texto)
{
    AcrescentarNumero(saida, NumeroDosDigitos(texto));
}

// Wallets the nosso número's digit counts as "00".
bool semCarteiraAlfa(const QString& carteira)
{
    // The match is on the exact text, so "011" or " 11" would not count as wallet "11".
    static const QStringList semCarteira = {"11", "21", "31", "41"};
    return semCarteira.contains(carteira);
}

// The bank's rule (módulo 11, weights 2 to 7 from the right, 0 for a remainder of 0 or 1) over the
// wallet's code and the nosso número filled with zeros to eleven (or its first eleven), summed over
// the parts with no text of them joined; weights of the bank's own settings go through the
// standard calculation.
QString digitoNossoNumeroAlfa(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Settings of zero or less leave the calculation here, and so do 2 as the initial weight and 7
    // as the final one. A final weight of 9, or a current weight from 3 to 7, sends the title to
    // the standard calculation.
    const int atual = b.MultiplicadorAtualDV;
    if ((b.MultiplicadorInicialDV > 0 && b.MultiplicadorInicialDV != 2) ||
        (b.MultiplicadorFinalDV > 0 && b.MultiplicadorFinalDV != 7) || (atual > 2 && atual <= 7))
        return b.CalcularDigitoVerificadorPadrao(t);
    // After weight 7 the next digit takes weight 2 again.
    SomaModulo11 soma{.pesoMaximo = 7};
    const QString nosso = t.NossoNumero();
    // The sum runs from the right, so the number goes in before the wallet although it stands
    // after it in the text. The view points into nosso, which therefore has to stay a named
    // variable for as long as the view is read.
    soma.somar(QStringView(nosso).left(11));
    // Zeros add nothing to the sum but still use up weights. An eight-digit number takes weights 2
    // to 7, 2 and 3, and the three missing zeros pass over 4, 5 and 6. The wallet's last digit
    // thus meets weight 7 and its first digit weight 2, as with a full eleven digits; without this
    // step a short number would shift the wallet's weights and change the digit.
    soma.saltarZeros(11 - nosso.size());
    const QString& carteira = t.Carteira();
    soma.somar(semCarteiraAlfa(carteira) ? QStringView(u"00") : QStringView(carteira));
    return TextoDoDigito(soma.digito());
}

// Positions count from 1 and include both ends, and the fields cover 1 to 400 without a gap or an
// overlap, so widening one means moving its neighbours. A constant is given as text; a function
// with one parameter returns the field's text, while one with two appends to the output.
constexpr LinhaLayout kDetalheAlfaCampos[] = {
    {1, 1, N, "Código do registro", "1"},
    LinhaLayout::Brancos(2, 20),
    {21, 21, N, "Zero", "0"},
    {22, 24, N, "Carteira", carteiraAlfa},
    {25, 29, N, "Agência",
     [](const Contexto& c, QString& saida) { inteiroAlfaAcrescido(saida, c.cedente.Agencia()); }},
    {30, 36, N, "Conta",
     [](const Contexto& c, QString& saida) { inteiroAlfaAcrescido(saida, c.cedente.Conta()); }},
    {37, 37, A, "Dígito da conta",
     [](const Contexto& c) {
         // The field is alphanumeric, so a letter is kept: "X" stays "X". A blank digit becomes
         // "0", and of a longer text only the first character is used, "12" giving "1".
         const QString d = c.cedente.ContaDigito.trimmed();
         return d.isEmpty() ? QStringLiteral("0") : d.left(1);
     }},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 65, N, "Número do banco", fonte::NumeroBancoAcrescido},
    LinhaLayout::Zeros(66, 70),
    {71, 81, N, "Nosso número", nossoNumeroAlfa},
    {82, 82, N, "Dígito do nosso número", digitoAlfa},
    // The discount per day paid before the due date, in cents.
    {83, 92, N, "Desconto por dia",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDescontoAntDia); }},
    {93, 93, N, "Emissão do boleto", [](const Contexto& c) { return c.banco.DefineTipoDocumento(c.t()); }},
    LinhaLayout::Brancos(94, 94),
    {95, 104, A, "Operação", [](const Contexto& c) { return c.cedente.Operacao; }},
    LinhaLayout::Brancos(105, 108),
    {109, 110, N, "Código de ocorrência",
     [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    LinhaLayout::Zeros(140, 147),
    {148, 149, N, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 160, N, "Prazo de baixa ou devolução",
     [](const Contexto& c) { return c.banco.DefinePrazoBaixaDevolucao(c.t()); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c) { return c.banco.DefineDataDesconto(c.t(), QStringLiteral("ddMMyy")); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return c.banco.DefineTipoSacado(c.t()); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {275, 314, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    LinhaLayout::Brancos(315, 326),
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, N, "CNPJ/CPF do avalista",
     [](const Contexto& c,
        QString& saida) { AcrescentarSomenteDigitos(saida, c.t().Sacado.SacadoAvalista.CNPJCPF); }},
    LinhaLayout::Brancos(350, 351),
    {352, 394, A, "Sacador/avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

LayoutRegistro detalheAlfa()
{
    return {.nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kDetalheAlfaCampos)};
}

// These entries are laid over the standard message record. Positions not named here, such as 1 to
// 321 and 370 to 381, stay as that record defines them.
constexpr LinhaLayout kRemessaAlfaMensagem[] = {LinhaLayout::Brancos(322, 366),
                                                {367, 369, N, "Carteira", carteiraAlfa},
                                                {382, 382, N, "Dígito da conta",
                                                 [](const Contexto& c) {
                                                     // This field is numeric, unlike the account digit of
                                                     // the detail, so whatever is not a digit is dropped
                                                     // first: "X" ends up as "0" here, while the detail
                                                     // keeps the letter.
                                                     const QString d = SomenteDigitos(c.cedente.ContaDigito);
                                                     return d.isEmpty() ? QStringLiteral("0") : d.left(1);
                                                 }},
                                                {383, 393, N, "Nosso número", nossoNumeroAlfa},
                                                {394, 394, N, "Dígito do nosso número", digitoAlfa}};

Remessa400 remessaAlfa()
{
    // Header and trailer are copied from the common remittance unchanged. The message record is a
    // local value, so setting its capitals flag does not touch the standard record it came from.
    const Remessa400& base = padrao::Remessa400Base();
    LayoutRegistro mensagem = padrao::RegistroMensagem400().com(Campos(kRemessaAlfaMensagem));
    // The bank reads its message lines in capitals, as it does the detail.
    mensagem.maiusculas = true;
    // The order of the list matters: the detail comes first, then the message record that belongs
    // to the same title.
    return Remessa400{
        .cabecalho = base.cabecalho, .detalhe = {detalheAlfa(), mensagem}, .trailer = base.trailer};
}

// The return names the branch in four positions while the bank's own width is five.
class AgenciaDeQuatro
{
public:
    // The old width is saved in the initialiser list, before the body overwrites it. It is read
    // from the bank rather than assumed, so a width already changed elsewhere is also put back as
    // it was.
    explicit AgenciaDeQuatro(TZEDiBancoClass& b) : banco_(b), original_(b.TamanhoAgencia)
    {
        b.TamanhoAgencia = 4;
    }
    // Restoring in the destructor covers every way out of the scope, including an exception thrown
    // while the return is being read.
    ~AgenciaDeQuatro() { banco_.TamanhoAgencia = original_; }
    // A copy would restore the width at the end of its own life, possibly while the original still
    // needs the four positions.
    AgenciaDeQuatro(const AgenciaDeQuatro&) = delete;
    AgenciaDeQuatro& operator=(const AgenciaDeQuatro&) = delete;

private:
    // Held by reference, so the bank object has to outlive the guard.
    TZEDiBancoClass& banco_;
    int original_;
};

TabelaOcorrencias ocorrenciasAlfa()
{
    // The type given here is the fallback for codes without a row below, such as 25 or 29.
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    // Codes are plain integers, while each text repeats its code in two digits. A new or changed
    // row needs both to agree, as in 6 and "06-Liquidação normal".
    const std::tuple<int, TZEDiTipoOcorrencia, const char*> linhas[] = {
        {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, toRetornoLiquidado, "06-Liquidação normal"},
        {7, toRetornoLiquidadoPorConta, "07-Liquidação por conta"},
        {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
        {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
        {11, toRetornoTituloEmSer, "11-Em Ser – Arquivo de títulos pendentes"},
        {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {16, toRetornoTituloPagoEmCheque, "16-Título Pago em Cheque – Vinculado"},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
        {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução Sustação de Protesto"},
        {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
        {22, toRetornoTituloPagamentoCancelado, "22-Título Com Pagamento Cancelado"},
        {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
        {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
        {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
        {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
        {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
        {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
        {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
        {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
        {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
        {68, toRetornoAcertoDadosRateioCredito, "68-Acerto dos dados do rateio de Crédito"},
        {69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos dados do rateio"}};
    // The texts contain accents and dashes beyond ASCII, so they are decoded explicitly as UTF-8;
    // reading them as Latin-1 would garble them.
    for (const auto& [codigo, tipo, texto] : linhas)
        t.linhas.push_back({codigo, tipo, QString::fromUtf8(texto)});
    return t;
}

} // namespace

// Declared outside the anonymous namespace on purpose of linkage: inside it, the same line would
// name a different function, local to this source.
boleto::TabelaMotivos MotivosAlfa();
// The widths add up to the 25 positions set in the descriptor: 4 + 2 + 10 + 1 + 7 + 1. The nosso
// número has one place fewer than its maximum of eleven, so it fits when its leading digit is
// zero, which inteiroAlfa removes. The account is the last seven characters of number and digit
// joined: "123456" and "7" give "1234567".
constexpr LinhaLayout kTZEDiBancoAlfaCampoLivre[] = {
    {1, 4, N, "Agência", [](const Contexto& c) { return inteiroAlfa(c.cedente.Agencia()); }},
    {5, 6, N, "Carteira", carteiraAlfa},
    {7, 16, N, "Nosso número", [](const Contexto& c) { return inteiroAlfa(nossoNumeroAlfa(c)); }},
    {17, 17, N, "Dígito do nosso número", digitoAlfa},
    {18, 24, N, "Conta",
     [](const Contexto& c) { return Ultimos(c.cedente.Conta() + c.cedente.ContaDigito, 7); }},
    {25, 25, N, "Zero", "0"}};

// The reference stays valid until the program ends, so callers may keep it without copying the
// descriptor.
const boleto::DescricaoBanco& TZEDiBancoAlfa()
{
    // Built on the first call, with the language guaranteeing a single initialisation even across
    // threads. Designated initialisers have to follow the order in which the members are declared,
    // so a new entry must go in its proper place. The weight limit and the substitutions in
    // digitoNossoNumero express the same rule as digitoNossoNumeroAlfa; change the two together.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoAlfa"),
        .numero = 25,
        .digito = 2,
        .nome = QStringLiteral("BANCO ALFA S.A."),
        .tamanhoAgencia = 5,
        .tamanhoCarteira = 2,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 11,
        .identificacaoSistema = QStringLiteral("32"),
        .digitoNossoNumero = RegraDigito{.pesoFinal = 7, .substituicoes = {{0, "0"}, {1, "0"}}},
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoAlfaCampoLivre)},
        .especies400 =
            TabelaCodigos{.linhas = {{"DM", "01"}, {"NP", "02"}, {"RC", "03"}, {"NS", "04"}, {"CH", "05"}},
                          .ignorarCaixa = false,
                          .aparar = true,
                          .padrao = QStringLiteral("99")},
        .ocorrencias = ocorrenciasAlfa(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaAlterarExclusivoCliente},
                                {8, toRemessaAlterarNumeroDoTituloDoBeneficiario},
                                {9, toRemessaProtestar},
                                {10, toRemessaNaoProtestar},
                                {18, toRemessaSustarProtestoEBaixar},
                                {19, toRemessaSustarProtestoEManterEmCarteira},
                                {31, toRemessaAlterarOutrosDados}}},
        .motivos = MotivosAlfa(),
        .recusa240 = QStringLiteral("Não permitido para o layout CNAB240 deste banco."),
        .remessa400 = remessaAlfa(),
        .regras = {.FormatarNossoNumero =
                       [](TZEDiBancoClass&, TZEDiTitulo& t) {
                           // Wallet and number are joined without a separator and without the
                           // digit. Number "123" gives "0900000000123" for wallet "09" and
                           // "0000000000123" for wallet "11".
                           const QString numero = PadEsquerda(t.NossoNumero(), 11, QLatin1Char('0'));
                           return (semCarteiraAlfa(t.Carteira()) ? QStringLiteral("00") : t.Carteira()) +
                                  numero;
                       },
                   .CalcularDigitoVerificador = digitoNossoNumeroAlfa,
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // This form leaves the wallet out and uses ten digits instead of
                           // eleven: "123" becomes "0000000123-" followed by the digit. The wallet
                           // still affects the result, because it takes part in the digit.
                           return PadEsquerda(inteiroAlfa(t.NossoNumero()), 10, QLatin1Char('0')) +
                                  QLatin1Char('-') + b.CalcularDigitoVerificador(t);
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           const TZEDiCedente& c = b.Cedente();
                           // Branch "00123", account "4567" and digit "8" give "0123/00045678".
                           // The account digit is added just as stored, with no "0" in place of an
                           // empty one, unlike in the remittance records.
                           return PadEsquerda(inteiroAlfa(c.Agencia()), 4, QLatin1Char('0')) +
                                  QLatin1Char('/') +
                                  PadEsquerda(inteiroAlfa(c.Conta()), 7, QLatin1Char('0')) + c.ContaDigito;
                       },
                   .GetLocalPagamento =
                       [](TZEDiBancoClass&) {
                           return QStringLiteral("Pagável em qualquer Banco, mesmo após o vencimento.");
                       },
                   .LerRetorno400 =
                       [](TZEDiBancoClass& b, const QStringList& linhas) {
                           // The guard has to be a named variable. An unnamed temporary would be
                           // destroyed at the end of this statement, and the width would be back
                           // to its old value before the reading starts.
                           AgenciaDeQuatro agencia(b);
                           // The common reader does all the work; the narrower branch width is the
                           // only thing this bank changes for it.
                           b.LerRetorno400Padrao(linhas);
                       }}};
    return d;
}
