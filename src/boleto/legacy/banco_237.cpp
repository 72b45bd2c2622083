/*
 * Gathers what is particular to bank 237 into one constant description: the columns that write its
 * CNAB 400 file and read its return, the check digit, the free field, the printed texts and the
 * code tables. The builders in the unnamed namespace run while TRLBanco237 creates its static
 * object; the functions and lambdas stored in it work later on the title or context passed to them
 * and keep no state of their own. For a return line, the detail columns have to be read before
 * lerOcorrencia237, which starts from the occurrence code they leave in the title.
 */
#include "boleto/engine/excecoes.h"
#include "boleto/legacy/bancos.h"
#include "boleto/legacy/comum.h"
#include "boleto/legacy/formatacao.h"

// Bank 237 (Bradesco) of the older family: CNAB 400 written and read, CNAB 240 refused both ways.
// The nosso-número digit is the módulo-11 remainder over wallet and number, "P" for 1.
namespace boleto::legado {

namespace {

using namespace campo;

// The checked text is the wallet in two positions followed by the number in eleven, the same
// widths as in the free field: wallet 09 and number 00000000001 give 0900000000001. Both widths
// matter, because in a módulo-11 sum the weight of a digit depends on its position.
QString digito237(const TRLBTitulo& t)
{
    const int r = Modulo11(NumeroEm(t.Carteira, 2) + NumeroEm(t.NossoNumero, 11), 7, true).toInt();
    // The digit is 11 minus the remainder, which fits one character for remainders 2 to 10: 4
    // gives 7 and 10 gives 1. Remainder 1 would give 10 and remainder 0 would give 11, so both are
    // taken out first, as P and 0. The possible letter is why the result is text and not a number.
    if (r == 1)
        return QStringLiteral("P");
    return r == 0 ? QStringLiteral("0") : QString::number(11 - r);
}

// Joins the address into the single text that the detail writes at 275 to 314; the CEP is left out
// because it has its own columns, 327 to 334.
QString enderecoCompleto237(const ContextoLegado& c)
{
    const TrlEndereco& e = c.sacado().Endereco;
    // The join puts a space between all six parts, empty ones included, so a missing complement
    // leaves two spaces in a row: "Rua A", "10", "", "Centro" begins "Rua A 10  Centro".
    return QStringList{e.Rua, e.Numero, e.Complemento, e.Bairro, e.Cidade, e.Estado}.join(QLatin1Char(' '));
}

// Builds the column tables for writing. Positions are counted from 1 and include both ends, and
// each entry starts right after the one before it, so widening a field means moving its
// neighbours.
RemessaLegada remessa237()
{
    // Fixed texts must fill their range exactly: "01REMESSA01" has the 11 characters of 1 to 11,
    // and the seven spaces after COBRANCA complete the 15 of 12 to 26. The sequence at 395 is the
    // constant 000001 because the header is the first line; the details use a running one there.
    RegistroLegado cabecalho{
        .nome = QStringLiteral("Header"),
        .campos = {
            Fixo(1, 11, "01REMESSA01"),
            Fixo(12, 26, "COBRANCA       "),
            Num(27, 46, "Convênio", [](const ContextoLegado& c) { return c.conta().Convenio; }),
            Txt(47, 76, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
            Num(77, 79, "Banco", [](const ContextoLegado& c) { return c.conta().Banco.Codigo(); }),
            Txt(80, 94, "Nome do banco", comum::NomeDoBancoDaConta),
            DataC(95, 100, "Data do arquivo",
                  [](const ContextoLegado& c) { return c.a().DataArquivo.date(); }),
            Brancos(101, 108),
            Fixo(109, 110, "MX"),
            Num(111, 117, "Número do arquivo",
                [](const ContextoLegado& c) { return QString::number(c.a().NumeroArquivo); }),
            Brancos(118, 394),
            Fixo(395, 400, "000001"),
        }};
    // The detail is joined from three lists in column order. The first ends at 218 and the last
    // resumes at 235, which leaves 219 to 234 to the shared payer registration fields in the
    // middle.
    RegistroLegado detalhe{
        .nome = QStringLiteral("Detalhe"),
        .campos = comum::Juntar({
            {
                Fixo(1, 1, "1"),
                Zeros(2, 20),
                Fixo(21, 21, "0"),
                Num(22, 24, "Carteira", [](const ContextoLegado& c) { return c.t().Carteira; }),
                Num(25, 29, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
                Num(30, 36, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
                Txt(37, 37, "Dígito da conta", [](const ContextoLegado& c) { return c.conta().DigitoConta; }),
                Brancos(38, 62),
                Fixo(63, 65, "000"),
                Txt(66, 66, "Código da multa",
                    [](const ContextoLegado& c) {
                        // This condition must stay the same as the one for the amount in 67 to 70,
                        // so that the code and the fine agree.
                        return c.t().ValorMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
                    }),
                // Four digits of cents: a fine above 99,99 does not fit and is refused.
                Valor(67, 70, "Multa",
                      [](const ContextoLegado& c) {
                          // A fine that is not positive is replaced by a default Decimal, so a
                          // negative amount never reaches the column. A fine of 2,50 is 250 cents
                          // and goes out beside code 2.
                          return c.t().ValorMulta.positivo() ? c.t().ValorMulta : Decimal();
                      }),
                Num(71, 81, "Nosso número", [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                Num(82, 82, "Dígito do nosso número",
                    [](const ContextoLegado& c) { return c.t().DigitoNossoNumero(); }),
                Zeros(83, 92),
                Fixo(93, 94, "2N"),
                Brancos(95, 105),
                Fixo(106, 106, "2"),
                Brancos(107, 108),
                Fixo(109, 110, "01"),
                Txt(111, 120, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
                DataC(121, 126, "Vencimento", [](const ContextoLegado& c) { return c.t().DataVencimento; }),
                Valor(127, 139, "Valor do documento",
                      [](const ContextoLegado& c) { return c.t().ValorDocumento; }),
                Fixo(140, 142, "000"),
                Fixo(143, 147, "00000"),
                Fixo(148, 149, "01"),
                Fixo(150, 150, "N"),
                DataC(151, 156, "Data do documento",
                      [](const ContextoLegado& c) { return c.t().DataDocumento; }),
                Fixo(157, 158, "00"),
                Fixo(159, 160, "00"),
                Valor(161, 173, "Juros de mora",
                      [](const ContextoLegado& c) {
                          // Takes the same guard as the fine: interest that is not positive is
                          // replaced, not written with its sign.
                          return c.t().ValorMoraJuros.positivo() ? c.t().ValorMoraJuros : Decimal();
                      }),
                Fixo(174, 179, "000000"),
                Zeros(180, 218),
            },
            comum::InscricaoDoSacado400(),
            {
                Txt(235, 274, "Nome do sacado", [](const ContextoLegado& c) { return c.sacado().Nome; }),
                Txt(275, 314, "Endereço do sacado", enderecoCompleto237),
                Brancos(315, 326),
                ZerosDireita(327, 334, "CEP do sacado",
                             [](const ContextoLegado& c) { return c.sacado().Endereco.CEP; }),
                Txt(335, 394, "Instruções",
                    [](const ContextoLegado& c) { return comum::TextoDasInstrucoes(c.t()); }),
                Sequencia(395, 400),
            },
        })};
    // The default command repeats the 01 that the detail writes as fixed text at 109 to 110, so a
    // change to one calls for a change to the other.
    return {.cabecalho = {cabecalho},
            .detalhe = {detalhe},
            .rodape = {comum::Trailer400Simples()},
            .comandoPadrao = QStringLiteral("01")};
}

// Texts for the two-digit motive that lerOcorrencia237 takes from a refused line. Gaps are
// expected: 74 is not listed, and a motive without a text gets a generic one there.
const std::vector<MotivoLegado>& motivos237()
{
    static const std::vector<MotivoLegado> t = {
        {0, "00 - Ocorrencia aceita"},
        {17, "17 - Data de vencimento anterior a data de emissão"},
        {21, "21 - Espécie do Título inválido"},
        {24, "24 - Data da emissão inválida"},
        {38, "38 - Prazo para protesto inválido"},
        {39, "39 - Pedido para protesto não permitido para título"},
        {43, "43 - Prazo para baixa e devolução inválido"},
        {45, "45 - Nome do Sacado inválido"},
        {46, "46 - Tipo/num. de inscrição do Sacado inválidos"},
        {47, "47 - Endereço do Sacado não informado"},
        {48, "48 - CEP irregular"},
        {50, "50 - CEP referente a Banco correspondente"},
        {53, "53 - Nº de inscrição do Sacador/avalista inválidos  (CPF/CGC)"},
        {54, "54 - Sacador/avalista não informado"},
        {67, "67 - Débito automático agendado"},
        {68, "68 - Débito não agendado - erro nos dados de remessa"},
        {69, "69 - Débito não agendado - Sacado não consta no cadastro de autorizante"},
        {70, "70 - Débito não agendado - Cedente não autorizado pelo Sacado"},
        {71, "71 - Débito não agendado - Cedente não participa da modalidade de débito automático"},
        {72, "72 - Débito não agendado - Código de moeda diferente de R$"},
        {73, "73 - Débito não agendado -  Data de vencimento inválida"},
        {75, "75 - Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
        {86, "86 - Seu número do documento inválido"},
    };
    return t;
}

// Turns the occurrence code already stored in the title into a type and a text, and adds the
// motive when the type is a refusal. In the table below the refusals are 3, 24 and 99 for the
// registration and 27, 30 and 32 for a command.
void lerOcorrencia237(const DescricaoBancoLegado& b, TRLBTitulo& t, const QString& linha)
{
    const int codigo = CodigoLido(t.OcorrenciaOriginal);
    t.TipoOcorrencia = TipoDaOcorrencia(b, codigo);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(b, t.OcorrenciaOriginal);
    // Cleared before the test so that a title which is not refused cannot keep a motive from an
    // earlier reading.
    t.MotivoRejeicaoComando.clear();
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        // The index counts from 0, so these are columns 319 and 320 of the line; a single motive
        // is taken. On a line that ends before them, mid gives an empty text and does not fail.
        const QString motivo = linha.mid(318, 2);
        t.MotivoRejeicaoComando = TextoDoMotivo(b.motivos, motivo);
        // An unlisted motive still shows its code: 74 becomes "74 - Outros motivos", while 48
        // keeps its own text, "48 - CEP irregular".
        if (t.MotivoRejeicaoComando.isEmpty())
            t.MotivoRejeicaoComando = motivo + QStringLiteral(" - Outros motivos");
    }
}

// Builds the reading side: each entry ties a range of columns of the return line to the title
// field that receives it. Columns 109 to 110 fill OcorrenciaOriginal, on which lerOcorrencia237
// depends.
Retorno400Legado retorno237()
{
    return {.conferirLargura = false,
            .sufixoNaoCobranca = QString(),
            .numeroInicio = 109,
            .numeroFim = 113,
            .detalhe = comum::JuntarLidos({
                lido::CedenteDoDetalhe400(),
                {
                    // The bank's positions overlap: the wallet's last digit opens the agency, and the
                    // account's first digit is taken as its check digit.
                    lido::Texto(22, 24, "Carteira", &TRLBTitulo::Carteira),
                    lido::Agencia(24, 28),
                    lido::Conta(29, 35),
                    lido::DigitoConta(30, 30),
                    lido::Texto(38, 62, "Número do documento", &TRLBTitulo::NumeroDocumento),
                    lido::Texto(71, 81, "Nosso número", &TRLBTitulo::NossoNumero),
                    lido::Texto(109, 110, "Ocorrência", &TRLBTitulo::OcorrenciaOriginal),
                    {111, 116, "Data da ocorrência",
                     [](TRLBTitulo& t, const QString& v) { t.DataOcorrencia = LerData6(v); }},
                },
                lido::Valores400(true),
                {
                    lido::Valor(176, 188, "Despesa de cobrança", &TRLBTitulo::ValorDespesaCobranca),
                    lido::Valor(189, 201, "Outras despesas", &TRLBTitulo::ValorOutrasDespesas),
                    {296, 301, "Data do crédito",
                     [](TRLBTitulo& t, const QString& v) {
                         // The credit date may be absent from the line. Zeros or blanks then leave
                         // DataCredito as it was, where the occurrence date above is converted
                         // without such a test.
                         if (!SoZerosOuBrancos(v))
                             t.DataCredito = LerData6(v);
                     }},
                },
            })};
}

} // namespace

// The description is created on the first call and shared by later ones. The three builders run
// during that creation, so they must not call this function themselves: entering it again while
// the static is being initialised is undefined behaviour.
const DescricaoBancoLegado& TRLBanco237()
{
    // The free field adds up to its 25 positions as 4 + 2 + 11 + 7 + 1: agency 1234, wallet 09,
    // number 00000000001 and account 0123456 give 1234090000000000101234560. In the occurrence
    // table several codes may share a type, as 9 and 10 do for a write-off, so the original text
    // is what tells them apart; 23, 24 and 99 carry a type but no text.
    static const DescricaoBancoLegado b{
        .codigo = QStringLiteral("237"),
        .nome = QStringLiteral("BRADESCO"),
        .imagem = 6,
        .digitoNossoNumero = digito237,
        .campoLivre =
            {.nome = QStringLiteral("Campo livre"),
             .tamanho = 25,
             .campos = {Num(1, 4, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
                        Num(5, 6, "Carteira", [](const ContextoLegado& c) { return c.t().Carteira; }),
                        Num(7, 17, "Nosso número", [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                        Num(18, 24, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
                        Fixo(25, 25, "0")}},
        .formatarBoleto =
            [](const TRLBTitulo& t, TextosBoleto& s) {
                // Agency 1234, beneficiary code 0012345 and digit 6 print as 1234/0012345-6.
                s.AgenciaCodigoCedente = NumeroEm(t.Cedente.ContaBancaria.CodigoAgencia, 4) +
                                         QLatin1Char('/') + NumeroEm(t.Cedente.CodigoCedente, 7) +
                                         QLatin1Char('-') + t.Cedente.DigitoCodigoCedente;
                s.NossoNumero = t.NossoNumero + QLatin1Char('-') + t.Cedente.DigitoCodigoCedente;
                // The slip shows the wallet in three positions, as the detail does at 22 to 24,
                // while the check digit and the free field use two.
                s.Carteira = NumeroEm(t.Carteira, 3);
                // Drops whatever document kind the texts already held, so the slip of this bank
                // shows none.
                s.EspecieDocumento.clear();
            },
        .remessa400 = remessa237(),
        .recusaRemessa = {QStringLiteral(
                              "A geração de arquivo de remessa para o BRADESCO não está está disponível "
                              "para o layout laCNAB240"),
                          QString(), QStringLiteral("Layout de arquivo inválido. Diferente de laCNAB400")},
        .retorno400 = retorno237(),
        .recusaLeitura240 =
            QStringLiteral("A leitura de arquivo de retorno para o BRADESCO não está está disponível "
                           "para o layout laCNAB240"),
        .ocorrencias =
            {{2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
             {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
             {6, toRetornoLiquidado, "06-Liquidação  normal"},
             {9, toRetornoBaixado, "09-Baixado Automaticamente via Arquivo"},
             {10, toRetornoBaixado, "10-Baixado conforme instruções da Agência"},
             {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
             {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
             {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
             {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
             {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
             {17, toRetornoLiquidadoSemRegistro, "17-Liquidação após baixa ou Título não registrado"},
             {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
             {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
             {20, toRetornoRecebimentoInstrucaoSustarProtesto,
              "20-Confirmação Recebimento Instrução Sustação de Protesto"},
             {21, toRetornoDadosAlterados, "21-Acerto do Controle do Participante"},
             {23, toRetornoEncaminhadoACartorio, nullptr},
             {24, toRetornoRegistroRecusado, nullptr},
             {27, toRetornoComandoRecusado, "27-Baixa Rejeitada"},
             {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
             {30, toRetornoComandoRecusado, "30-Alteração de Outros Dados Rejeitados"},
             {32, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
             {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
             {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
             {35, toRetornoOutrasOcorrencias, "35-Desagendamento do débito automático"},
             {68, toRetornoOutrasOcorrencias, "68-Acerto dos dados do rateio de Crédito"},
             {69, toRetornoOutrasOcorrencias, "69-Cancelamento dos dados do rateio"},
             {99, toRetornoRegistroRecusado, nullptr}},
        .motivos = motivos237(),
        .lerOcorrencia = lerOcorrencia237,
    };
    return b;
}

} // namespace boleto::legado
