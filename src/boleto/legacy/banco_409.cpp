#include "boleto/legacy/bancos.h"
#include "boleto/legacy/comum.h"
#include "boleto/legacy/formatacao.h"

// Bank 409 (Unibanco) of the older family: CNAB 400 only, written and read.
namespace boleto::legado {

namespace {

using namespace campo;

// The instruction lines as one text, line breaks as blanks, the last 30 characters right-aligned.
QString instrucoes409(const ContextoLegado& c)
{
    return FormatarCampo(comum::TextoDasInstrucoes(c.t()), 30, false, QLatin1Char(' '));
}

QString especie409(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
        return QStringLiteral("01");
    case edNotaPromissoria:
        return QStringLiteral("02");
    case edRecibo:
        return QStringLiteral("05");
    case edLetraCambio:
        return QStringLiteral("10");
    case edDuplicataServico:
        return QStringLiteral("11");
    case edOutros:
        return QStringLiteral("99");
    default:
        return QStringLiteral("00");
    }
}

RemessaLegada remessa409()
{
    RegistroLegado cabecalho{
        .nome = QStringLiteral("Header"),
        .campos = {
            Fixo(1, 11, "01REMESSA01"),
            Fixo(12, 19, "COBRANCA"),
            Brancos(20, 26),
            Num(27, 29, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
            Num(30, 30, "Dígito da agência", [](const ContextoLegado& c) { return c.conta().DigitoAgencia; }),
            Num(31, 36, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
            Txt(37, 37, "Dígito da conta", [](const ContextoLegado& c) { return c.conta().DigitoConta; }),
            Zeros(38, 46),
            Txt(47, 76, "Nome do cedente", [](const ContextoLegado& c) { return c.cedente().Nome; }),
            Num(77, 79, "Banco", [](const ContextoLegado& c) { return c.conta().Banco.Codigo(); }),
            Fixo(80, 87, "UNIBANCO"),
            Brancos(88, 94),
            DataC(95, 100, "Data de processamento",
                  [](const ContextoLegado& c) { return c.t().DataProcessamento; }),
            Fixo(101, 105, "01600"),
            Fixo(106, 108, "BPI"),
            Zeros(109, 394),
            Fixo(395, 400, "000001"),
        }};
    RegistroLegado detalhe{
        .nome = QStringLiteral("Detalhe"),
        .campos = comum::Juntar({
            comum::CedenteDoDetalhe400(),
            {
                Num(18, 20, "Agência", [](const ContextoLegado& c) { return c.conta().CodigoAgencia; }),
                Num(21, 21, "Dígito da agência",
                    [](const ContextoLegado& c) { return c.conta().DigitoAgencia; }),
                ZerosDireita(22, 27, "Conta", [](const ContextoLegado& c) { return c.conta().NumeroConta; }),
                Txt(28, 28, "Dígito da conta", [](const ContextoLegado& c) { return c.conta().DigitoConta; }),
                Zeros(29, 37),
                Txt(38, 62, "Seu número", [](const ContextoLegado& c) { return c.t().SeuNumero; }),
                ZerosDireita(63, 73, "Nosso número",
                             [](const ContextoLegado& c) { return c.t().NossoNumero; }),
                CampoLegado(74, 103, TipoCampo::A, QStringLiteral("Instruções"), instrucoes409),
                Fixo(104, 107, "R$14"),
                Txt(108, 108, "Carteira", [](const ContextoLegado& c) { return c.t().Carteira; }),
                Comando(109, 110),
                Txt(111, 120, "Número do documento",
                    [](const ContextoLegado& c) { return c.t().NumeroDocumento; }),
            },
            comum::VencimentoADataDoDocumento400(especie409),
            {
                Fixo(157, 158, "01"),
                Fixo(159, 160, "00"),
            },
            comum::JurosAAbatimento400(),
            comum::InscricaoDoSacado400(),
            {
                Txt(235, 264, "Nome do sacado", [](const ContextoLegado& c) { return c.sacado().Nome; }),
                Zeros(265, 274),
                Txt(275, 314, "Endereço do sacado",
                    [](const ContextoLegado& c) { return comum::EnderecoDoSacado(c.sacado()); }),
                Txt(315, 326, "Bairro do sacado",
                    [](const ContextoLegado& c) { return c.sacado().Endereco.Bairro; }),
            },
            comum::CepCidadeUf400(),
            {
                Brancos(352, 381),
                Zeros(382, 394),
                Sequencia(395, 400),
            },
        })};
    RegistroLegado trailer{
        .nome = QStringLiteral("Trailer"),
        .campos = {
            Fixo(1, 1, "9"),
            Zeros(2, 391),
            Num(392, 394, "Número do arquivo",
                [](const ContextoLegado& c) { return QString::number(c.a().NumeroArquivo); }),
            Sequencia(395, 400),
        }};
    return {.cabecalho = {cabecalho},
            .detalhe = {detalhe},
            .rodape = {trailer},
            .comandos = {{toRemessaRegistrar, "01"},
                         {toRemessaBaixar, "02"},
                         {toRemessaConcederAbatimento, "04"},
                         {toRemessaAlterarVencimento, "06"},
                         {toRemessaProtestar, "09"}},
            .comandoPadrao = QStringLiteral("00")};
}

Retorno400Legado retorno409()
{
    return {.numeroInicio = 392,
            .numeroFim = 394,
            .detalhe = comum::JuntarLidos({
                lido::CedenteDoDetalhe400(),
                {
                    lido::Agencia(18, 21),
                    lido::Conta(22, 27),
                    lido::DigitoConta(28, 28),
                    lido::Texto(38, 62, "Seu número", &TRLBTitulo::SeuNumero),
                    lido::Texto(63, 72, "Nosso número", &TRLBTitulo::NossoNumero),
                    lido::Texto(108, 108, "Carteira", &TRLBTitulo::Carteira),
                    lido::Texto(109, 110, "Ocorrência", &TRLBTitulo::OcorrenciaOriginal),
                    lido::OcorrenciaECredito(111, 116),
                    lido::Texto(117, 126, "Número do documento", &TRLBTitulo::NumeroDocumento),
                },
                lido::Valores400(false),
                {
                    lido::Valor(176, 188, "Despesa de cobrança", &TRLBTitulo::ValorDespesaCobranca),
                    lido::NomeDoSacado(347, 376),
                    lido::Texto(380, 381, "Motivo", &TRLBTitulo::MotivoRejeicaoComando),
                },
            })};
}

} // namespace

const DescricaoBancoLegado& TRLBanco409()
{
    static const DescricaoBancoLegado b{
        .codigo = QStringLiteral("409"),
        .nome = QStringLiteral("UNIBANCO"),
        .imagem = 15,
        .digitoNossoNumero = [](const TRLBTitulo& t) { return Modulo11(NumeroEm(t.NossoNumero, 14), 9); },
        .campoLivre = {.nome = QStringLiteral("Campo livre"),
                       .tamanho = 25,
                       .campos = {Fixo(1, 1, "5"),
                                  Num(2, 8, "Código do cedente",
                                      [](const ContextoLegado& c) {
                                          return c.cedente().CodigoCedente + c.cedente().DigitoCodigoCedente;
                                      }),
                                  Fixo(9, 10, "00"),
                                  Num(11, 25, "Nosso número",
                                      [](const ContextoLegado& c) {
                                          return c.t().NossoNumero + c.t().DigitoNossoNumero();
                                      })}},
        .formatarBoleto =
            [](const TRLBTitulo& t, TextosBoleto& s) {
                s.AgenciaCodigoCedente =
                    t.Cedente.ContaBancaria.CodigoAgencia + QLatin1Char('/') + t.Cedente.CodigoCedente;
                s.NossoNumero = NumeroEm(t.NossoNumero, 15) + QLatin1Char('-') + t.DigitoNossoNumero();
                s.Carteira = TextoEm(t.Carteira, 3);
                s.EspecieDocumento = QStringLiteral("DM");
            },
        .remessa400 = remessa409(),
        .retorno400 = retorno409(),
        // The occurrence types follow each code's meaning; informative and tariff codes that no
        // type names stay as other occurrences.
        .ocorrencias = {{2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
                        {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
                        {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
                        {7, toRetornoLiquidadoPorConta, "07-LIQUIDAÇÃO POR CONTA"},
                        {8, toRetornoLiquidadoSaldoRestante, "08-LIQUIDAÇÃO POR SALDO"},
                        {9, toRetornoBaixado, "09-BAIXADO AUTOMATICAMENTE"},
                        {10, toRetornoBaixado, "10-BAIXADO CONFORME INSTRUÇÃO"},
                        {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
                        {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
                        {16, toRetornoDadosAlterados, "16-SEU NUMERO ALTERADO"},
                        {18, toRetornoDespesasProtesto, "18-DESPESA DE PROTESTO EFETIVADO"},
                        {19, toRetornoDespesasSustacaoProtesto, "19-DESPESA DE SUSTAÇÃO DE TÍTULO"},
                        {20, toRetornoCustasCartorioDistribuidor, "20-DESPESA COM ENTRADA EM CARTÓRIO"},
                        {21, toRetornoRecebimentoInstrucaoSustarProtesto,
                         "21-SOLICITAÇÃO DE SUSTAÇÃO CONFIRMADA"},
                        {22, toRetornoRegistroConfirmado, "22-ENTRADA POR TRANSFERÊNCIA"},
                        {23, toRetornoOutrasOcorrencias, "23-EMISSÇO DE CARTA DE PROTESTO"},
                        {30, toRetornoBaixado, "30-BAIXA POR TRANSFERÉNCIA"},
                        {31, toRetornoProtestoSustado, "31-SUSTAÇÃO EFETIVADA"},
                        {33, toRetornoRecebimentoInstrucaoProtestar, "33-PEDIDO DE PROTESTO CONFIRMADO"},
                        {34, toRetornoEncaminhadoACartorio, "34-INÍCIO DO PROCESSO DE PROTESTO"},
                        {35, toRetornoDebitoTarifas, "35-TARIFA DE SUSTAÇÃO DE PROTESTO"},
                        {36, toRetornoDebitoTarifas, "36-TARIFA DE PROTESTO"},
                        {37, toRetornoDebitoTarifas, "37-TARIFA DE PERMANÊNCIA EM CARTEIRA"},
                        {38, toRetornoDebitoTarifas, "38-TARIFA DE REAPRESENTAÇÃO"},
                        {39, toRetornoDebitoTarifas, "39-TARIFA DE GARANTIA DE CRÉDITO"},
                        {41, toRetornoEncaminhadoACartorio, "41-ENTRADA EM CARTÓRIO CONFIRMADA"},
                        {45, toRetornoDebitoTarifas, "45-DÉBITO DE TARIFA ACUMULADA"},
                        {77, toRetornoComandoRecusado, "77-INSTRUÇÃO REJEITADA"},
                        {86, toRetornoOutrasOcorrencias, "86-PAGAMENTO INFORMATIVO"},
                        {87, toRetornoOutrasOcorrencias, "87-PAGAMENTO PARCIAL INFORMATIVO"},
                        {88, toRetornoOutrasOcorrencias, "88-PAGAMENTO APÓS BAIXA INFORMATIVO"},
                        {89, toRetornoOutrasOcorrencias, "89-TÍTULO PAGO EM CARTÓRIO INFORMATIVO"},
                        {98, toRetornoLiquidadoSemRegistro, "98-PAGAMENTO APÓS BAIXA"},
                        {99, toRetornoLiquidadoEmCartorio, "99-PAGAMENTO EM CARTÓRIO"}},
        .motivos = {{5, "05-Tipo de transação / código do movimento inválido"},
                    {7, "07-Agência / conta e dígito inválido"},
                    {8, "08-Nosso número inválido"},
                    {9, "09-Nosso número duplicado"},
                    {10, "10-Carteira inválida"},
                    {11, "11-Forma de cadastramento do título inválida (Cliente não é troca de fitas)"},
                    {12, "12-Tipo de documento inválido"},
                    {13, "13-Identificação de emissão de bloqueto inválido"},
                    {15, "15-Características cobrança incompatível"},
                    {16, "16-Data de vencimento inválida"},
                    {18, "18-Vencimento fora do prazo de operação"}},
        .lerOcorrencia =
            [](const DescricaoBancoLegado& b, TRLBTitulo& t, const QString&) {
                t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(b, t.OcorrenciaOriginal);
                t.TipoOcorrencia = TipoDaOcorrencia(b, CodigoLido(t.OcorrenciaOriginal));
                t.MotivoRejeicaoComando = TextoDoMotivo(b.motivos, t.MotivoRejeicaoComando);
            },
    };
    return b;
}

} // namespace boleto::legado
