#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/nome_arquivo.h"
#include "boleto/engine/texto_cnab.h"

// Bank 310, VORTX: one módulo-11 rule (remainder as the digit, 0 and 10 giving 1) for the
// nosso número and the bar code; CNAB 400 with the bank's checks of each title.
namespace {

using namespace boleto;
using enum TipoCampo;

const RegraDigito& modulo11Vortx()
{
    static const RegraDigito r{.pesoInicial = 9,
                               .pesoFinal = 2,
                               .resultado = RegraDigito::Resto,
                               .substituicoes = {{0, "1"}, {10, "1"}}};
    return r;
}

// A field the bank takes as a whole number, written back without leading zeros.
QString inteiroVortx(const QString& valor, const char* campo)
{
    const auto n = LerInteiro(valor);
    if (!n || *n < 0)
        throw BoletoError(
            QStringLiteral("%1 \"%2\" não é um número inteiro.").arg(QString::fromUtf8(campo), valor));
    return QString::number(*n);
}

QString dvVortx(const TZEDiTitulo& t)
{
    return CalcularDigito(modulo11Vortx(), PadEsquerda(inteiroVortx(t.NossoNumero(), "Nosso número"), 10))
        .texto;
}

QString semAcentos(const QString& v)
{
    return RemoverAcentos(v);
}

QString mensagemVortx(const TZEDiTitulo& t)
{
    QString texto =
        t.Mensagem.isEmpty() ? QString() : t.Mensagem.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    texto.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return semAcentos(texto.left(12));
}

void conferirTituloVortx(Contexto& c)
{
    const TZEDiTitulo& t = c.t();
    for (const QChar ch : t.NumeroDocumento)
        if ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
            (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')))
            throw BoletoError(
                QStringLiteral("Para o banco Vórtx o campo Número documento pode conter apenas números"));
    if (t.CodigoMoraJuros != cjValorDia)
        throw BoletoError(
            QStringLiteral("Para o banco Vórtx os tipos aceitos para a propriedade \"CodigoMoraJuros\" são: "
                           "[cjValorDia]."));
    if (t.ValorDesconto.positivo() && !t.DataDesconto.isValid())
        throw BoletoError(QStringLiteral("Para o banco Vórtx informe a propriedade \"DataDesconto\" quando o "
                                         "\"ValorDesconto\" for maior que zero."));
    if (t.Sacado.Pessoa != pFisica && t.Sacado.Pessoa != pJuridica)
        throw BoletoError(
            QStringLiteral("Para o banco Vórtx os tipos aceitos para a propriedade \"Sacado.Pessoa\" são: "
                           "[pFisica, pJuridica]."));
}

constexpr LinhaLayout kRemessaVortxCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return semAcentos(c.cedente.Nome); }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", "Vortx"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 110),
    {111, 117, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    LinhaLayout::Brancos(118, 394),
    {395, 400, N, "Sequencial", "000001"}};

constexpr LinhaLayout kRemessaVortxDetalhe[] = {
    {1, 3, N, "Código do registro", "100"},
    {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {18, 24, N, "Carteira", [](const Contexto& c) { return c.t().Carteira().trimmed(); }},
    {25, 28, N, "Agência", [](const Contexto& c) { return inteiroVortx(c.cedente.Agencia(), "Agência"); }},
    {29, 29, N, "Dígito da agência",
     [](const Contexto& c) { return PadEsquerda(c.cedente.AgenciaDigito, 1); }},
    {30, 36, N, "Conta", [](const Contexto& c) { return inteiroVortx(c.cedente.Conta(), "Conta"); }},
    {37, 37, N, "Dígito da conta",
     [](const Contexto& c) { return inteiroVortx(c.cedente.ContaDigito, "Dígito da conta"); }},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 65, N, "Banco", "310"},
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
     }},
    {67, 70, N, "Multa", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    {71, 81, N, "Nosso número",
     [](const Contexto& c) { return c.NossoNumeroEDigito().first; }},
    {82, 82, A, "Dígito do nosso número",
     [](const Contexto& c) { return c.NossoNumeroEDigito().second; }},
    LinhaLayout::Brancos(83, 92),
    {93, 93, N, "Emissão",
     [](const Contexto& c) {
         return c.cedente.ResponEmissao != tbCliEmite ? QStringLiteral("1") : QStringLiteral("2");
     }},
    LinhaLayout::Brancos(94, 108),
    {109, 110, N, "Código de ocorrência", "01"},
    {111, 120, N, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    LinhaLayout::Zeros(140, 147),
    {148, 149, Ar, "Espécie do título",
     [](const Contexto& c) {
         const QString e = c.t().EspecieDoc;
         return e == QLatin1String("DM")   ? QStringLiteral("01")
                : e == QLatin1String("DS") ? QStringLiteral("12")
                                           : e;
     }},
    {150, 150, A, "Aceite", "A"},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    {157, 158, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1; }},
    {159, 160, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2; }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c) {
         return c.t().ValorDesconto.positivo() ? fonte::DataCurta(c.t().DataDesconto)
                                               : QStringLiteral("000000");
     }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         return c.t().Sacado.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02");
     }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado", [](const Contexto& c) { return semAcentos(c.t().Sacado.NomeSacado); }},
    {275, 314, A, "Endereço do sacado",
     [](const Contexto& c) {
         const TZEDiSacado& s = c.t().Sacado;
         return semAcentos(s.Logradouro.trimmed() + QLatin1Char(' ') + s.Numero.trimmed() + QLatin1Char(' ') +
                           s.Complemento.trimmed());
     }},
    {315, 326, A, "Mensagem", [](const Contexto& c) { return mensagemVortx(c.t()); }},
    {327, 334, N, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 394, A, "Cidade e UF do sacado",
     [](const Contexto& c) {
         const TZEDiSacado& s = c.t().Sacado;
         return PadDireita(semAcentos(s.Cidade.left(10).trimmed()), 10) + s.UF.trimmed();
     }},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

Remessa400 remessaVortx()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaVortxCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaVortxDetalhe)};
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe},
                      .trailer = padrao::Remessa400Base().trailer,
                      .conferirTitulo = conferirTituloVortx};
}

Retorno400 retornoVortx()
{
    const auto seCedente = [](Leitura leitura) -> Leitura {
        return [leitura](Contexto& c, TZEDiTitulo& t, const QString& v) {
            if (c.boleto.LeCedenteRetorno)
                leitura(c, t, v);
        };
    };
    Retorno400 r{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                const QString& h = linhas.at(0);
                c.boleto.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113).trimmed()).value_or(0));
                c.boleto.DataArquivo =
                    LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
                c.valores[QStringLiteral("nome")] = Trecho(h, 47, 76).trimmed();
            },
        // The occurrence of a line is not read: the title keeps the type it was created with.
        .detalhe = {
            {1, 400, QStringLiteral("Nome do cedente"),
             seCedente([](Contexto& c, TZEDiTitulo&, const QString&) {
                 c.cedente.Nome = c.valor(QStringLiteral("nome"));
             })},
            {21, 23, QStringLiteral("Carteira"), seCedente(ler::Carteira())},
            {25, 29, QStringLiteral("Agência"),
             seCedente([](Contexto& c, TZEDiTitulo&, const QString& v) { c.cedente.SetAgencia(v); })},
            {30, 36, QStringLiteral("Conta"),
             seCedente([](Contexto& c, TZEDiTitulo&, const QString& v) { c.cedente.SetConta(v); })},
            {37, 37, QStringLiteral("Dígito da conta"),
             seCedente([](Contexto& c, TZEDiTitulo&, const QString& v) { c.cedente.ContaDigito = v; })},
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {72, 82, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {174, 175, QStringLiteral("Espécie"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 t.EspecieDoc = v.trimmed().isEmpty() ? QStringLiteral("DM") : v;
             }},
            {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {296, 301, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}}};
    r.semOcorrencia = true;
    return r;
}

TabelaOcorrencias ocorrenciasVortx()
{
    return TabelaOcorrencias{
        .linhas = {{2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
                   {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
                   {6, toRetornoLiquidado, QStringLiteral("06-Liquidação Normal")},
                   {7, toRetornoBaixaSimples, QStringLiteral("07-Baixa Simples")}},
        .tipoPadrao = toTipoOcorrenciaNenhum,
        .codigoPadrao = QStringLiteral("02"),
        .codigosDosTipos = {{toRetornoRegistroRecusado, 3},
                            {toRetornoAlteracaoDadosNovaEntrada, 4},
                            {toRetornoAlteracaoDadosBaixa, 5},
                            {toRetornoLiquidado, 6},
                            {toRetornoBaixaSimples, 7},
                            {toRetornoLiquidadoParcialmente, 7},
                            {toRetornoLiquidadoEmCartorio, 8},
                            {toRetornoBaixaPorTerSidoLiquidado, 10},
                            {toRetornoTituloEmSer, 11},
                            {toRetornoAbatimentoConcedido, 12},
                            {toRetornoAbatimentoCancelado, 13},
                            {toRetornoVencimentoAlterado, 14},
                            {toRetornoBaixaRejeitada, 15},
                            {toRetornoInstrucaoRejeitada, 16},
                            {toRetornoAlteracaoDadosRejeitados, 17},
                            {toRetornoCobrancaContratual, 18},
                            {toRetornoRecebimentoInstrucaoProtestar, 19},
                            {toRetornoRecebimentoInstrucaoSustarProtesto, 20},
                            {toRetornoRecebimentoInstrucaoNaoProtestar, 21},
                            {toRetornoEncaminhadoACartorio, 23},
                            {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 24},
                            {toRetornoAlegacaoDoSacado, 25},
                            {toRetornoTarifaAvisoCobranca, 26},
                            {toRetornoTarifaExtratoPosicao, 27},
                            {toRetornoTarifaDeRelacaoDasLiquidacoes, 28},
                            {toRetornoTarifaDeManutencaoDeTitulosVencidos, 29},
                            {toRetornoDebitoTarifas, 30},
                            {toRetornoBaixaPorProtesto, 32},
                            {toRetornoCustasProtesto, 33},
                            {toRetornoCustasSustacao, 34},
                            {toRetornoCustasCartorioDistribuidor, 35},
                            {toRetornoCustasEdital, 36},
                            {toRetornoTarifaEmissaoBoletoEnvioDuplicata, 37},
                            {toRetornoTarifaInstrucao, 38},
                            {toRetornoTarifaOcorrencias, 39},
                            {toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata, 40},
                            {toRetornoDebitoMensalTarifasExtradoPosicao, 41},
                            {toRetornoDebitoMensalTarifasOutrasInstrucoes, 42},
                            {toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, 43},
                            {toRetornoDebitoMensalTarifasOutrasOcorrencias, 44},
                            {toRetornoDebitoMensalTarifasProtestos, 45},
                            {toRetornoDebitoMensalTarifasSustacaoProtestos, 46},
                            {toRetornoBaixaTransferenciaParaDesconto, 47},
                            {toRetornoCustasSustacaoJudicial, 48},
                            {toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, 51},
                            {toRetornoTarifaMensalBaixasCarteira, 52},
                            {toRetornoTarifaMensalBaixasBancosCorrespCarteira, 53},
                            {toRetornoTarifaMensalLiquidacoesCarteira, 54},
                            {toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, 55},
                            {toRetornoCustasIrregularidade, 56},
                            {toRetornoInstrucaoCancelada, 57},
                            {toRetornoBaixaCreditoCCAtravesSispag, 59},
                            {toRetornoEntradaRejeitadaCarne, 60},
                            {toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, 61},
                            {toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos, 62},
                            {toRetornoTituloSustadoJudicialmente, 63},
                            {toRetornoEntradaConfirmadaRateioCredito, 64},
                            {toRetornoChequePendenteCompensacao, 65},
                            {toRetornoChequeDevolvido, 69},
                            {toRetornoEntradaRegistradaAguardandoAvaliacao, 71},
                            {toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp, 72},
                            {toRetornoConfirmacaoEntradaCobrancaSimples, 73},
                            {toRetornoInstrucaoNegativacaoExpressaRejeitada, 74},
                            {toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, 75},
                            {toRetornoChequeCompensado, 76},
                            {toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa, 77},
                            {toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa, 78},
                            {toRetornoNegativacaoExpressaInformacional, 79},
                            {toRetornoConfEntradaNegativacaoExpressaTarifa, 80},
                            {toRetornoConfCancelamentoNegativacaoExpressaTarifa, 82},
                            {toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa, 83},
                            {toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, 85},
                            {toRetornoTarifaEmailCobrancaAtivaEletronica, 86},
                            {toRetornoTarifaSMSCobrancaAtivaEletronica, 87},
                            {toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica, 88},
                            {toRetornoTarifaMensalEmailCobrancaAtivaEletronica, 89},
                            {toRetornoTarifaMensalSMSCobrancaAtivaEletronica, 90},
                            {toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa, 91},
                            {toRetornoTarifaMensalCancelamentoNegativacaoExpressa, 92},
                            {toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao, 93}}};
}

[[noreturn]] void recusarCnab240Vortx()
{
    throw BoletoError(QStringLiteral("CNAB240 não permitido para o layout deste banco."));
}

} // namespace

boleto::TabelaMotivos MotivosVortx();
constexpr LinhaLayout kTZEDiBancoVortxCampoLivre[] = {
    {1, 3, N, "Agência", [](const Contexto& c) { return inteiroVortx(c.cedente.Agencia(), "Agência"); }},
    {4, 4, N, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {5, 14, N, "Código do cedente",
     [](const Contexto& c) { return inteiroVortx(c.cedente.CodigoCedente, "Código do cedente"); }},
    {15, 24, N, "Nosso número",
     [](const Contexto& c) { return inteiroVortx(c.t().NossoNumero(), "Nosso número"); }},
    {25, 25, N, "Dígito do nosso número", [](const Contexto& c) { return dvVortx(c.t()); }}};

const boleto::DescricaoBanco& TZEDiBancoVortx()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoVortx"),
        .numero = 310,
        .digito = 0,
        .nome = QStringLiteral("VORTX"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 3,
        .tamanhoConta = 9,
        .tamanhoMaximoNossoNum = 11,
        .codigosMoraAceitos = QStringLiteral("012"),
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoVortxCampoLivre)},
        .ocorrencias = ocorrenciasVortx(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaAlterarUsoEmpresa},
                                {8, toRemessaAlterarSeuNumero},
                                {9, toRemessaProtestar},
                                {10, toRemessaCancelarInstrucaoProtesto},
                                {11, toRemessaProtestoFinsFalimentares},
                                {18, toRemessaCancelarInstrucaoProtestoBaixa},
                                {30, toRemessaExcluirSacadorAvalista},
                                {31, toRemessaOutrasAlteracoes},
                                {34, toRemessaBaixaPorPagtoDiretoCedente},
                                {35, toRemessaCancelarInstrucao},
                                {37, toRemessaAlterarVencimentoSustarProtesto},
                                {38, toRemessaCedenteDiscordaSacado},
                                {47, toRemessaCedenteSolicitaDispensaJuros}}},
        .motivos = MotivosVortx(),
        .remessa400 = remessaVortx(),
        .retorno400 = retornoVortx(),
        .regras = {
            .CalcularDigitoVerificador = [](TZEDiBancoClass&, TZEDiTitulo& t) { return dvVortx(t); },
            .DefineNossoNumeroEDigito = [](TZEDiBancoClass& b,
                                           TZEDiTitulo& t) -> std::pair<QString, QString> {
                const QString nosso = t.NossoNumero();
                if (b.Cedente().ResponEmissao == tbBancoEmite) {
                    if (!nosso.isEmpty() && nosso != QString(b.TamanhoMaximoNossoNum, QLatin1Char('0')))
                        return {nosso, dvVortx(t)};
                    return {QString(b.CalcularTamMaximoNossoNumero(t.Carteira(), nosso), QLatin1Char('0')),
                            QStringLiteral("0")};
                }
                return {nosso, nosso.isEmpty() ? QStringLiteral("0") : dvVortx(t)};
            },
            .CalcularDigitoCodigoBarras =
                [](TZEDiBancoClass&, const QString& codigo) {
                    return CalcularDigito(modulo11Vortx(), codigo).texto;
                },
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass&, TZEDiTitulo& t) {
                    return t.NossoNumero() + QLatin1Char('-') + dvVortx(t);
                },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    const TZEDiCedente& c = b.Cedente();
                    return PadEsquerda(inteiroVortx(c.Agencia(), "Agência"), 3) + c.AgenciaDigito +
                           QLatin1Char('/') + c.CodigoCedente;
                },
            .TipoOcorrenciaToCodRemessa = [](TZEDiBancoClass&,
                                             TZEDiTipoOcorrencia) { return QStringLiteral("01"); },
            .CalcularNomeArquivoRemessa =
                [](TZEDiBancoClass& b) {
                    const TZEDiBoleto& bol = b.Boleto();
                    if (!bol.NomeArqRemessa.isEmpty())
                        return bol.DirArqRemessa + QLatin1Char('/') + bol.NomeArqRemessa;
                    const QString prefixo =
                        bol.PrefixArqRemessa.isEmpty() ? QStringLiteral("CVX") : bol.PrefixArqRemessa;
                    return ProximoNomeLivre(
                        bol.DirArqRemessa,
                        prefixo + bol.Agora().date().toString(QStringLiteral("ddMMyy")) +
                            PadEsquerda(b.Cedente().Conta(), 9),
                        2, bol.Homologacao ? QStringLiteral(".TST") : QStringLiteral(".REM"));
                },
            .GerarRegistroHeader240 = [](TZEDiBancoClass&, int) -> QString { recusarCnab240Vortx(); },
            .LerRetorno240 = [](TZEDiBancoClass&, const QStringList&) { recusarCnab240Vortx(); }}};
    return d;
}
