#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <tuple>

// Bank 224, Fibra: a módulo-10 digit over branch, the bank's wallet code and the number for the
// free field, the printed nosso número and the remittance; a CNAB 400 detail followed by invoice
// records "4" and a guarantor record "5"; its own return reading. CNAB 400 only.
namespace {

using namespace boleto;
using enum TipoCampo;

// The wallet as the bank codes it in the bar code and on the slip: D is 110, 6 is 121.
QString codigoCarteiraFibra(const TZEDiTitulo& t)
{
    if (t.Carteira() == QLatin1String("D"))
        return QStringLiteral("110");
    if (t.Carteira() == QLatin1String("6"))
        return QStringLiteral("121");
    return t.Carteira();
}

// The wallet as the remittance codes it: 110 is D, 121 is 6.
QChar carteiraRemessaFibra(const TZEDiTitulo& t)
{
    // Its first character, "0" for none (PadEsquerda's to one).
    switch (LerInteiro(t.Carteira()).value_or(0)) {
    case 110:
        return QLatin1Char('D');
    case 121:
        return QLatin1Char('6');
    default:
        return t.Carteira().isEmpty() ? QChar(QLatin1Char('0')) : t.Carteira().front();
    }
}

// The módulo-10 digit (weights 2, 1 from the right, a product above 9 as the sum of its digits,
// any character as its code minus 48) of the branch in four, the wallet's code in three and the
// number in ten (each filled on the left with zeros, or cut to its first characters), worked out
// over the parts from the right with no text of their own: 0 for a remainder of 0, else 10 minus
// the remainder.
int digitoDacFibra(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    SomaModulo10 soma;
    const auto pesar = [&soma](QStringView parte, qsizetype largura) {
        parte = parte.left(largura);
        soma.somar(parte);
        soma.saltarZeros(largura - parte.size());
    };
    const QString nosso = t.NossoNumero();
    pesar(nosso, 10);
    pesar(codigoCarteiraFibra(t), 3);
    pesar(b.Cedente().Agencia(), 4);
    return soma.digito();
}

QString dacFibra(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    return TextoDoDigito(digitoDacFibra(b, t));
}

constexpr LinhaLayout kRemessaFibraCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", "FIBRA"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

constexpr LinhaLayout kRemessaFibraDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
    {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {18, 37, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {38, 62, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {63, 73, A, "Nosso número",
     [](const Contexto& c, QString& saida) {
         const QString nosso = c.t().NossoNumero();
         std::copy(nosso.begin(), nosso.end(), AbrirNoFim(saida, nosso.size()));
         AcrescentarNumero(saida, digitoDacFibra(c.banco, c.t()));
     }},
    LinhaLayout::Zeros(74, 86),
    LinhaLayout::Brancos(87, 89),
    {90, 90, N, "Código da multa",
     [](const Contexto& c) {
         if (!c.t().PercentualMulta.positivo())
             return QStringLiteral("0");
         return c.t().MultaValorFixo ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {91, 103, N, "Multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    {104, 105, N, "Dias para a multa",
     [](const Contexto& c, QString& saida) {
         AcrescentarNumero(saida, comum::DiasAposVencimento(c.t(), c.t().DataMulta));
     }},
    LinhaLayout::Brancos(106, 107),
    {108, 108, A, "Carteira",
     [](const Contexto& c, QString& saida) { *AbrirNoFim(saida, 1) = carteiraRemessaFibra(c.t()); }},
    {109, 110, N, "Código de ocorrência",
     [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
    {111, 120, A, "Seu número", [](const Contexto& c) { return c.t().SeuNumero; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco cobrador", fonte::NumeroBancoAcrescido},
    LinhaLayout::Zeros(143, 147),
    {148, 149, A, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 160, N, "Prazo de baixa ou devolução",
     [](const Contexto& c) { return c.banco.DefinePrazoBaixaDevolucao(c.t()); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c, QString& saida) { comum::AcrescentarDataDesde2000(saida, c.t().DataDesconto); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return c.banco.DefineTipoSacado(c.t()); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 264, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    LinhaLayout::Brancos(265, 274),
    {275, 314, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {352, 381, A, "Sacador/avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(382, 391),
    {392, 393, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().DiasDeProtesto); }},
    {394, 394, N, "Zero", "0"},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

constexpr LinhaLayout kRemessaFibraCampos[] = {
    {122, 123, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) { return c.banco.DefineTipoSacadoAvalista(c.t()); }}};

Remessa400 remessaFibra()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaFibraCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaFibraDetalhe)};
    Remessa400 r{.cabecalho = cabecalho,
                 .detalhe = {detalhe},
                 .trailer = padrao::Remessa400Base().trailer,
                 .conferirTitulo = comum::ConferirNotasFiscais};
    for (LayoutRegistro& l : comum::RegistrosNotaFiscal(3))
        r.detalhe.push_back(std::move(l));
    r.detalhe.push_back(comum::RegistroAvalista5().com(Campos(kRemessaFibraCampos)));
    return r;
}

void cabecalhoRetornoFibra(Contexto& c, const QStringList& linhas)
{
    const QString& h = linhas.at(0);
    const QString codigo = Trecho(h, 27, 46).trimmed();
    c.valores.insert(QStringLiteral("nome"), Trecho(h, 47, 76).trimmed());
    c.boleto.NomearBeneficiarioRetorno(QString(), codigo, true);
    if (!c.boleto.LeCedenteRetorno && c.cedente.CodigoCedente != codigo)
        throw BoletoError(
            QStringLiteral("Convênio: %1 do arquivo não correspondem aos dados do Cedente!").arg(codigo));
    c.boleto.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    if (c.boleto.LeCedenteRetorno)
        c.cedente.SetTipoInscricao(Trecho(linhas.value(1), 2, 3) == QLatin1String("11") ? pFisica
                                                                                        : pJuridica);
}

Retorno400 retornoFibra()
{
    return Retorno400{
        .lerCabecalho = cabecalhoRetornoFibra,
        .detalhe = {
            {1, 400, QStringLiteral("Cedente"),
             [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                 if (!c.boleto.LeCedenteRetorno)
                     return;
                 c.cedente.Nome = c.valor(QStringLiteral("nome"));
                 t.SetCarteira(Trecho(linha, 83, 85));
                 c.cedente.SetAgencia(Trecho(linha, 18, 21));
                 c.cedente.SetConta(Trecho(linha, 22, 37));
             }},
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {174, 175, QStringLiteral("Espécie"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 t.EspecieDoc = c.banco.Descricao().especies400->codigo(v);
             }},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {241, 380, QStringLiteral("Motivo"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 if (t.OcorrenciaOriginal.Tipo == toRetornoRegistroRecusado)
                     t.DescricaoMotivoRejeicaoComando << v;
             }},
            {1, 400, QStringLiteral("Vencimento"),
             [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                 const int ano = c.agora.date().year();
                 if (LerInteiro(Trecho(linha, 147, 152)).value_or(0) > 0)
                     t.SetVencimento(LerData(Trecho(linha, 147, 152), QStringLiteral("ddMMyy"), ano));
                 else if (LerInteiro(Trecho(linha, 119, 124)).value_or(0) != 0)
                     t.SetVencimento(LerData(Trecho(linha, 119, 124), QStringLiteral("ddMMyy"), ano));
             }},
            {63, 72, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"), true)},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {254, 266, QStringLiteral("Valor recebido"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 t.ValorRecebido = t.ValorPago = LerCentavos(v);
             }},
            {386, 391, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {166, 172, QStringLiteral("Liquidação"), [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 t.Liquidacao.Banco = int(LerInteiro(v.left(3)).value_or(-1));
                 t.Liquidacao.Agencia = v.mid(3, 4);
                 t.Liquidacao.Origem.clear();
             }}}};
}

// The codes the bank reads, with the texts it has for them; a type goes back to the first code
// that reads as it, so each reaches its text.
TabelaOcorrencias ocorrenciasFibra()
{
    const std::pair<int, const char*> textos[] = {{2, "02-Entrada Confirmada"},
                                                  {3, "03-Entrada Rejeitada"},
                                                  {5, "05-Campo Livre Alterado"},
                                                  {6, "06-Liquidação Normal"},
                                                  {8, "08-Liquidação em Cartório"},
                                                  {9, "09-Baixa Automática"},
                                                  {10, "10-Baixa por ter sido liquidado"},
                                                  {12, "12-Abatimento Concedido"},
                                                  {13, "13-Abatimento Cancelado"},
                                                  {14, "14-Vencimento Alterado"},
                                                  {15, "15-Baixa Rejeitada"},
                                                  {16, "16-Instrução Rejeitada"},
                                                  {19, "19-Confirma instrução de protesto"},
                                                  {20, "20-Confirma instruão de sustação de protesto"},
                                                  {22, "22-Confirma recebimento de ordem de não protestar"},
                                                  {23, "23-Protesto enviado a cartório"},
                                                  {24, "24-Confirma recebimento de ordem de não protestar"},
                                                  {28, "28-Débito de Tarifas/Custas – Correspondentes"},
                                                  {40, "40-Tarifa de Entrada (debitada na Liquidação)"},
                                                  {43, "43-Baixado por ter sido protestado"},
                                                  {96, "96-Tarifa Sobre Instruções - Mês Anterior"},
                                                  {97, "97-Tarifa de Baixas - Mês Anterior"},
                                                  {98, "98-Tarifa de Entradas - Mês Anterior"},
                                                  {99, "99-Custas de protesto - Mês Anterior"}};
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias};
    for (const auto& [codigo, tipo] : comum::CodigosRetornoPefisaFibra()) {
        QString texto;
        for (const auto& [c, tx] : textos)
            if (c == codigo)
                texto = QString::fromUtf8(tx);
        t.linhas.push_back({codigo, tipo, texto});
    }
    return t;
}

} // namespace
constexpr LinhaLayout kTZEDiBancoFibraCampoLivre[] = {
    {1, 4, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
    {5, 7, N, "Carteira", [](const Contexto& c) { return codigoCarteiraFibra(c.t()); }},
    {8, 14, N, "Operação", [](const Contexto& c) { return c.cedente.Operacao; }},
    {15, 24, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {25, 25, N, "Dígito do nosso número", [](const Contexto& c) { return dacFibra(c.banco, c.t()); }}};

const boleto::DescricaoBanco& TZEDiBancoFibra()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoFibra"),
        .numero = 224,
        .digito = 0,
        .nome = QStringLiteral("FIBRA"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 3,
        .tamanhoConta = 9,
        .tamanhoMaximoNossoNum = 10,
        .layoutVersaoArquivo = 22,
        .orientacoes = {QStringLiteral("TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.")},
        .digitoNossoNumero = RegraDigito{.substituicoes = {{0, "0"}, {1, "P"}}},
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoFibraCampoLivre)},
        .especies400 = TabelaCodigos{.linhas = {{"DM", "01"},
                                                {"NP", "02"},
                                                {"CQ", "03"},
                                                {"LC", "04"},
                                                {"REC", "05"},
                                                {"AS", "08"},
                                                {"DS", "12"},
                                                {"CC", "31"},
                                                {"OUT", "99"}},
                                     .manterValor = true},
        .ocorrencias = ocorrenciasFibra(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {9, toRemessaProtestar},
                                {18, toRemessaCancelarInstrucaoProtestoBaixa}}},
        .recusa240 = QStringLiteral("Não implementado CNAB240"),
        .remessa400 = remessaFibra(),
        .retorno400 = retornoFibra(),
        .retorno240 =
            [] {
                Retorno240 r = padrao::Retorno240Base();
                for (CampoRetorno& c : r.segmentoT)
                    if (c.nome == QStringLiteral("Nosso número"))
                        c = {1, 240, c.nome, [](Contexto& ctx, TZEDiTitulo& t, const QString& l) {
                                 t.SetNossoNumero(l.mid(37, ctx.banco.TamanhoMaximoNossoNum));
                             }};
                return r;
            }(),
        .regras = {.MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           return codigoCarteiraFibra(t) + QLatin1Char('/') + t.NossoNumero() +
                                  QLatin1Char('-') + dacFibra(b, t);
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           return PadEsquerda(b.Cedente().Agencia(), 4, QLatin1Char('0')) + QLatin1Char('/') +
                                  PadEsquerda(b.Cedente().Conta(), 9, QLatin1Char('0'));
                       },
                   .GetLocalPagamento =
                       [](TZEDiBancoClass&) { return QStringLiteral("Pagavel em toda rede bancaria"); },
                   .ValidarDigitoAgencia = [](TZEDiBancoClass&) {},
                   .ValidarDigitoConta = [](TZEDiBancoClass&) {}}};
    return d;
}
