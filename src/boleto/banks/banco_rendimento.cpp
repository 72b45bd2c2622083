/*
 * Builds the description through which the boleto engine handles one bank: fixed-position tables
 * for the remittance, a reader for the return, and tables that turn the bank's codes into types.
 * Positions count from 1 and include both ends, and each field takes its value from a literal or
 * from a function given the Contexto. In the remittance a title yields a detail record and, if it
 * has further message lines, a message record after it. In the return the header routine settles
 * whose file it is, and the detail fields then fill a TZEDiTitulo. Both directions and the code
 * tables meet in a single static description at the end.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <tuple>

// Bank 633, Rendimento: módulo-11 nosso-número digit over wallet and number (weights up to 7, "P"
// for a remainder of 1), a free field of branch, wallet, number and account, a CNAB 400 of its
// own with a message record, and its own return reading. The bank writes no CNAB 240.
namespace {

using namespace boleto;
using enum TipoCampo;

QString pessoaRendimento(const Contexto& c)
{
    return comum::TipoPessoa(c.t().Sacado.Pessoa, "04");
}

// The fine as a rate with four places: a fixed fine is taken over the document's value.
QString multaRendimento(const TZEDiTitulo& t)
{
    // Without MultaValorFixo, PercentualMulta already holds a rate and only needs its four places.
    if (!t.MultaValorFixo)
        return QString::number(t.PercentualMulta.emCasas(4));
    // Guards the division below: a document value of zero or less gives no base for a rate, so the
    // fine goes out as 0.
    if (!t.ValorDocumento().positivo())
        return QStringLiteral("0");
    // With MultaValorFixo set, PercentualMulta holds an amount of money despite its name. A fine
    // of 5.00 on a document of 200.00 gives 5 / 200 * 100 = 2.5 percent, which is then taken to
    // four places.
    return QString::number((t.PercentualMulta / t.ValorDocumento() * Decimal(100)).emCasas(4));
}

// Gives the two-digit command for positions 109 to 110 of the detail, chosen from the type of the
// title's original occurrence.
QString comandoRendimento(const Contexto& c)
{
    switch (c.t().OcorrenciaOriginal.Tipo) {
    case toRemessaBaixar:
        return QStringLiteral("02");
    case toRemessaConcederAbatimento:
        return QStringLiteral("04");
    case toRemessaCancelarAbatimento:
        return QStringLiteral("05");
    case toRemessaAlterarVencimento:
        return QStringLiteral("06");
    case toRemessaProtestar:
        return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtestoBaixa:
        return QStringLiteral("18");
    case toRemessaCancelarInstrucaoProtesto:
        return QStringLiteral("19");
    case toRemessaAlterarSeuNumero:
        return QStringLiteral("08");
    case toRemessaAlterarOutrosDados:
        return QStringLiteral("31");
    case toRemessaAlterarControleParticipante:
        return QStringLiteral("07");
    case toRemessaTransferenciaCarteira:
        return QStringLiteral("23");
    case toRemessaDevTransferenciaCarteira:
        return QStringLiteral("24");
    case toRemessaProtestoFinsFalimentares:
        return QStringLiteral("03");
    case toRemessaAlterarValorTitulo:
        return QStringLiteral("20");
    // Covers plain registration and also any type that has no case above. A new command type
    // therefore needs its own case, or it is sent as "01" with no error raised.
    default:
        return QStringLiteral("01");
    }
}

// The fields run from 1 to 400 without gap or overlap, so changing the width of one means moving
// its neighbours. The sequence number is a literal because the header is the first record of the
// file.
constexpr LinhaLayout kRemessaRendimentoCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 40, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    LinhaLayout::Brancos(41, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome; }},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// One record per title, again covering 1 to 400 with no gaps. A source comes in two forms: a
// function that returns its text, or one that appends to the `saida` it is handed, as the dates
// and money amounts do. Positions 63 to 73 are sent as zeros even when the title already has a
// number of its own.
constexpr LinhaLayout kRemessaRendimentoDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição", pessoaRendimento},
    {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {18, 31, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    LinhaLayout::Brancos(32, 62),
    LinhaLayout::Zeros(63, 73, "Nosso número"),
    LinhaLayout::Brancos(74, 89),
    {90, 90, N, "Código da multa",
     [](const Contexto& c) {
         // The test is the same for a rate and for a fixed amount, because multaRendimento turns
         // the amount into a rate before it is written in the next field. Code 2 thus goes with a
         // rate in both cases.
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
     }},
    {91, 103, N, "Multa", [](const Contexto& c) { return multaRendimento(c.t()); }},
    {104, 105, N, "Dias para a multa", "01"},
    LinhaLayout::Brancos(106, 107),
    {108, 108, N, "Característica do título",
     [](const Contexto& c) {
         switch (c.t().CaracTitulo) {
         case tcSimples:
             return QStringLiteral("1");
         case tcVinculada:
             return QStringLiteral("2");
         default:
             // Any other characteristic has no code: position 108 would be left empty.
             throw BoletoError(QStringLiteral("a característica do título não tem código no layout deste "
                                              "banco (simples ou vinculada)"));
         }
     }},
    {109, 110, N, "Código de ocorrência", comandoRendimento},
    {111, 119, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    LinhaLayout::Brancos(120, 120),
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco cobrador", fonte::NumeroBancoAcrescido},
    LinhaLayout::Zeros(143, 147),
    {148, 149, A, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {150, 150, A, "Aceite", "N"},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    LinhaLayout::Zeros(157, 160, "Instruções"),
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c) { return comum::DataDesde2000(c.t().DataDesconto, QStringLiteral("ddMMyy")); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado", pessoaRendimento},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {275, 314, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {352, 381, A, "Sacador/avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(382, 391),
    {392, 393, N, "Dias para protesto",
     [](const Contexto& c) {
         return QString::number(comum::DiasAposVencimento(c.t(), c.t().DataProtesto()));
     }},
    {394, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Puts the records of the remittance together: the header, the two records a title can yield, and
// the trailer borrowed from the common CNAB 400 base.
Remessa400 remessaRendimento()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaRendimentoCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaRendimentoDetalhe)};
    // Assembled at run time, unlike the two constant tables above, because the four message fields
    // are generated by a loop and each carries its own index.
    std::vector<Campo> mensagem = {{1, 2, N, "Código do registro", "20"}};
    // Each message takes 80 positions: i = 1 fills 3 to 82 and i = 4 fills 243 to 322. Index 0 of
    // Mensagem is not written in this record, hence the labels starting at "Mensagem 2". The
    // lambda must capture i by value, as it runs after the loop has ended, and value(i) yields an
    // empty string when the title has fewer lines.
    for (int i = 1; i <= 4; ++i)
        mensagem.push_back({3 + 80 * (i - 1), 82 + 80 * (i - 1), A, QStringLiteral("Mensagem %1").arg(i + 1),
                            [i](const Contexto& c) { return c.t().Mensagem.value(i); }});
    // The messages end at 322, so blanks up to 394 keep the sequence number in the last six
    // positions.
    mensagem.push_back(Campo::Brancos(323, 394));
    mensagem.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    // The order inside `detalhe` puts the message record after the detail it belongs to. Its
    // `presente` condition asks for more than one message line, since with a single line all four
    // fields would be empty.
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe,
                                  {.nome = QStringLiteral("Mensagem"),
                                   .maiusculas = true,
                                   .campos = mensagem,
                                   .presente = [](const Contexto& c) { return c.t().Mensagem.size() > 1; }}},
                      .trailer = padrao::Remessa400Base().trailer};
}

// Reads the file's number and date, then either checks that the file belongs to the configured
// beneficiary or, with LeCedenteRetorno set, fills the beneficiary from the file. It needs the
// second line too, because the person type and the CNPJ/CPF are taken from the first record after
// the header.
void cabecalhoRetornoRendimento(Contexto& c, const QStringList& linhas)
{
    TZEDiBoleto& b = c.boleto;
    // at(0) requires at least one line in the list, whereas value(1) below gives an empty string
    // if the file stops at the header.
    const QString& h = linhas.at(0);
    const QString l2 = linhas.value(1);
    const QString codigo = Trecho(h, 27, 46).trimmed();
    // mid counts from 0, so index 26 is position 27, the same place where `codigo` starts. With a
    // branch of 4 and an account of 7, the branch is positions 27 to 30 and the account 31 to 37.
    // The account's start is fixed at index 30, so it holds only while the branch is 4 wide.
    const QString agencia = h.mid(26, c.banco.TamanhoAgencia).trimmed();
    const QString conta = h.mid(30, c.banco.TamanhoConta).trimmed();
    // A blank or non-numeric file number becomes 0 and does not stop the reading.
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    // Only type 1 counts as a natural person. Any other value, an unreadable one or an absent
    // second line leads to pJuridica.
    const bool pessoa = LerInteiro(Trecho(l2, 2, 3)).value_or(0) == 1;
    b.NomearBeneficiarioRetorno(QString(), codigo, true);
    // The configured code is padded with zeros to 14 before comparing, so "12345" must appear in
    // the file as "00000000012345". The comparison is on text, which makes the leading zeros
    // count. The file's number and date have already been stored on the boleto when this throws.
    if (!b.LeCedenteRetorno && codigo != PadEsquerda(c.cedente.CodigoCedente, 14, QLatin1Char('0')))
        throw BoletoError(QStringLiteral("Código da Empresa do arquivo inválido."));
    // The beneficiary's own data is overwritten only in this mode; otherwise the configured values
    // stay as they were.
    if (b.LeCedenteRetorno) {
        c.cedente.SetTipoInscricao(pessoa ? pFisica : pJuridica);
        // The document field is 14 wide, the length of a CNPJ. A CPF has 11 digits and sits at its
        // right end, so reading starts at 7 to leave out the three filler positions.
        c.cedente.SetCNPJCPFDoRetorno(pessoa ? Trecho(l2, 7, 17) : Trecho(l2, 4, 17));
        c.cedente.CodigoCedente = codigo;
        c.cedente.Nome = Trecho(h, 47, 76).trimmed();
        c.cedente.SetAgencia(agencia);
        c.cedente.SetConta(conta);
    }
}

// Maps the positions of a return's detail record to the title's fields. The occurrence is listed
// ahead of the motive on purpose of need: the motive's description is looked up by the occurrence
// type already set on the title.
Retorno400 retornoRendimento()
{
    return Retorno400{
        .lerCabecalho = cabecalhoRetornoRendimento,
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {117, 126, QStringLiteral("Número do documento"),
             ler::Texto(&TZEDiTitulo::NumeroDocumento, true)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {378, 385, QStringLiteral("Motivo"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // Blank or non-numeric text counts as 0, and a title with no positive motive gets
                 // no entry in either list.
                 const qint64 motivo = LerInteiro(v).value_or(0);
                 if (motivo <= 0)
                     return;
                 // Both lists grow together, so a motive and its description share the same index.
                 // The code is kept as it came, "00000012" for instance, while the description is
                 // looked up with the number 12. Eight digits always fit in an int.
                 t.MotivoRejeicaoComando << v;
                 t.DescricaoMotivoRejeicaoComando
                     << c.banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, int(motivo));
             }},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {147, 152, QStringLiteral("Vencimento"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // A date starting with "00" has no valid day and stands for an unfilled field, so
                 // the due date already on the title is left alone.
                 if (!v.startsWith(QLatin1String("00")))
                     t.SetVencimento(LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year()));
             }},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {63, 71, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {108, 108, QStringLiteral("Carteira"), ler::Carteira()},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {296, 301, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}}};
}

// Each code takes the type its text says: the settlement of a return goes by the type, so a
// rejected write-off (15) must not read as a settlement at the notary, nor a write-off for having
// been paid (10) as one by the branch; the tariff (40) and the write-off by protest (43) likewise.
TabelaOcorrencias ocorrenciasRendimento()
{
    // The type and code here are the fallbacks for what the rows below do not list.
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    const std::tuple<int, TZEDiTipoOcorrencia, const char*> linhas[] = {
        {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, toRetornoLiquidado, "06-Liquidacao Normal"},
        {7, toRetornoLiquidadoParcialmente, ""},
        {9, toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
        {11, toRetornoTituloEmSer, ""},
        {12, toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
        {23, toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {40, toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação) "},
        {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
        {42, toRetornoRetiradoDeCartorio, ""},
        {43, toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"}};
    // The texts are narrow literals with accents, as in "Automática", so they are decoded as
    // UTF-8. A Latin-1 conversion would turn each accented letter into two characters.
    for (const auto& [codigo, tipo, texto] : linhas)
        t.linhas.push_back({codigo, tipo, QString::fromUtf8(texto)});
    return t;
}

} // namespace

// Declared at global scope because inside the unnamed namespace the same line would name a
// different function, with internal linkage.
boleto::TabelaMotivos MotivosRendimento();

// Returns the same object on every call. It is built on the first one and lives until the program
// ends, so callers may keep the reference.
const boleto::DescricaoBanco& TZEDiBancoRendimento()
{
    // Designated initialisers must follow the order in which DescricaoBanco declares its members.
    // In the digit rule, a remainder of 1 would give 11 - 1 = 10, which does not fit in one
    // character, hence "P". `recusa240` holds the message for a request for the CNAB 240 layout.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoRendimento"),
        .numero = 633,
        .digito = 2,
        .nome = QStringLiteral("RENDIMENTO"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 11,
        .digitoNossoNumero = RegraDigito{.pesoFinal = 7, .substituicoes = {{0, "0"}, {1, "P"}}},
        .campoLivre = comum::CampoLivreAgenciaCarteiraNossoConta(),
        .especies400 = TabelaCodigos{.linhas = {{"DM", "01"},
                                                {"NP", "02"},
                                                {"NS", "03"},
                                                {"CS", "04"},
                                                {"ND", "11"},
                                                {"DS", "12"},
                                                {"OU", "99"}},
                                     .ignorarCaixa = false,
                                     .aparar = true,
                                     .manterValor = true},
        .ocorrencias = ocorrenciasRendimento(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaAlterarControleParticipante},
                                {8, toRemessaAlterarSeuNumero},
                                {9, toRemessaProtestar},
                                {10, toRemessaNaoProtestar},
                                {18, toRemessaCancelarInstrucaoProtestoBaixa},
                                {47, toRemessaAlterarValorTitulo}}},
        .motivos = MotivosRendimento(),
        .recusa240 = QStringLiteral("Não permitido para o layout CNAB240 deste banco."),
        .remessa400 = remessaRendimento(),
        .retorno400 = retornoRendimento(),
        .regras = {.MontarCampoNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            // Joins wallet, number and digit for display. For wallet 01 and number 00000000123,
            // weights 2 to 7 from the right give 3*2 + 2*3 + 1*4 + 1*7 = 23, whose remainder by 11
            // is 1, so the text is "01/00000000123-P".
            return t.Carteira() + QLatin1Char('/') + t.NossoNumero() + QLatin1Char('-') +
                   b.CalcularDigitoVerificador(t);
        }}};
    return d;
}
