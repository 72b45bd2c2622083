/*
 * Describes one bank to the engine through a single static object that gathers column tables, code
 * tables and a few rules. In the remittance, each row turns the current title or beneficiary into
 * fixed columns of a 400-column line. The return goes the other way: the header checks or loads
 * the beneficiary, then the detail entries fill the title, with the motives looked up by the
 * occurrence type stored there. The layout versions held by the bank object decide the wallet
 * code, the correspondent's block and the columns the nosso número is read from.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QFileInfo>

#include <algorithm>

// Bank 707, Daycoval: módulo-10 nosso-número digit over wallet and number (branch first for the
// wallets that are not the bank's own), CNAB 400 with message and invoice records, a return whose
// nosso número lies where the file's layout version puts it. The bank writes no CNAB 240.
namespace {

using namespace boleto;
using enum TipoCampo;

// Number 12345 gives 0000012345. The printed form inserts its separators at fixed indexes and so
// relies on exactly ten characters.
QString nossoNumero10(const TZEDiTitulo& t)
{
    return PadEsquerda(t.NossoNumero(), 10, QLatin1Char('0'));
}

// Positions 3 to 10 of nossoNumero10 (the number zero-filled on the left to 10, or its first 10),
// added to the end of destino.
void acrescentarNossoNumeroOitoDaycoval(QString& destino, const TZEDiTitulo& t)
{
    // The view n points into nosso, so this local has to outlive it; a view taken straight from a
    // returned temporary would dangle.
    const QString nosso = t.NossoNumero();
    const QStringView n = nosso;
    // Each branch gives what cutting the ten-digit form would, without building it. 0123456789 and
    // the nine digits 123456789 both give 23456789, eight digits go out whole, and 123 gets five
    // zeros in front. An empty number becomes eight zeros.
    if (n.size() >= 10) {
        destino += n.sliced(2, 8);
    } else if (n.size() >= 8) {
        destino += n.last(8);
    } else {
        std::fill_n(AbrirNoFim(destino, 8 - n.size()), 8 - n.size(), QLatin1Char('0'));
        destino += n;
    }
}

QString digitoDaycoval(const Contexto& c)
{
    return c.banco.CalcularDigitoVerificador(c.t());
}

// The wallet code of the detail and, for layout 4, the correspondent's block with the number.
QString carteiraDaycoval(const Contexto& c)
{
    // The version comes from the bank object and not from the title, so titles sent under one
    // setting share the wallet code. Versions 3 and 4 give their own number; any other value, 0
    // included, gives 6.
    switch (c.banco.LayoutVersaoLote) {
    case 3:
        return QStringLiteral("3");
    case 4:
        return QStringLiteral("4");
    default:
        return QStringLiteral("6");
    }
}

// Columns 109 to 110 of the remittance get their code from this switch; the comandos table of the
// description is a separate mapping. A type without a case goes out as 01.
QString comandoDaycoval(const Contexto& c)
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
    case toRemessaAlterarUsoEmpresa:
        return QStringLiteral("07");
    case toRemessaAlterarSeuNumero:
        return QStringLiteral("08");
    case toRemessaProtestar:
        return QStringLiteral("09");
    case toRemessaNaoProtestar:
        return QStringLiteral("10");
    case toRemessaDispensarJuros:
        return QStringLiteral("11");
    case toRemessaSustarProtesto:
        return QStringLiteral("18");
    default:
        return QStringLiteral("01");
    }
}

const TabelaCodigos& especiesDaycoval()
{
    static const TabelaCodigos t{.linhas = {{"DM", "01"}, {"RC", "05"}, {"DS", "12"}, {"OU", "99"}},
                                 .manterValor = true};
    return t;
}

// These rows are not laid over a base, so they must cover columns 1 to 400 without a gap, and a
// range that grows means moving its neighbours. The sequence is a constant because the header is
// the first line of the file.
constexpr LinhaLayout kRemessaDaycovalCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "707"},
    {80, 94, A, "Nome do banco", "BANCO DAYCOVAL"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// Covers columns 1 to 400 without a gap, like the header. A row holds a constant, a function that
// returns its text, or one that appends to saida. Rows made of zeros, such as 157 to 173 and 193
// to 218, take nothing from the title.
constexpr LinhaLayout kRemessaDaycovalDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
    {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {18, 37, A, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 70, N, "Nosso número",
     [](const Contexto& c, QString& saida) { acrescentarNossoNumeroOitoDaycoval(saida, c.t()); }},
    {71, 83, A, "Banco correspondente",
     [](const Contexto& c, QString& saida) {
         // Leaving saida untouched makes the field empty, so its columns go out blank. For layout
         // 4, five zeros and the eight digits of the number fill the thirteen columns 71 to 83
         // exactly.
         if (c.banco.LayoutVersaoLote != 4)
             return;
         saida += QLatin1String("00000");
         acrescentarNossoNumeroOitoDaycoval(saida, c.t());
     }},
    LinhaLayout::Brancos(84, 107),
    {108, 108, N, "Carteira", carteiraDaycoval},
    {109, 110, N, "Código de ocorrência", comandoDaycoval},
    {111, 120, A, "Número do documento",
     [](const Contexto& c) {
         // Without a document number the title's SeuNumero stands in, so the column is blank only
         // when both are empty.
         return c.t().NumeroDocumento.isEmpty() ? c.t().SeuNumero : c.t().NumeroDocumento;
     }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco cobrador", "707"},
    LinhaLayout::Zeros(143, 147, "Agência cobradora"),
    {148, 149, A, "Espécie do título",
     [](const Contexto& c) { return especiesDaycoval().codigo(c.t().EspecieDoc); }},
    {150, 150, A, "Aceite", "N"},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    LinhaLayout::Zeros(157, 160, "Instruções"),
    LinhaLayout::Zeros(161, 173, "Juros"),
    {174, 179, N, "Data do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    LinhaLayout::Zeros(193, 218, "IOF e abatimento"),
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return comum::TipoPessoa(c.t().Sacado.Pessoa, "03"); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 264, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    LinhaLayout::Brancos(265, 274),
    {275, 314, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    // The CEP is completed with zeros on the right: 01310 is 01310000.
    {327, 334, N, "CEP do sacado",
     comum::CepZerosDireitaAcrescido},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {352, 381, A, "Sacador/avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(382, 391),
    LinhaLayout::Zeros(392, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Header and detail come whole from the tables above, and only the trailer is taken from the
// shared CNAB 400 base. The detail list starts with the main record and the message record; the
// invoice records are appended behind them, so their place in the list does not depend on how many
// there are.
Remessa400 remessaDaycoval()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaDaycovalCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaDaycovalDetalhe)};
    Remessa400 r{.cabecalho = cabecalho,
                 .detalhe = {detalhe, comum::RegistroMensagem20(4, false)},
                 .trailer = padrao::Remessa400Base().trailer,
                 .conferirTitulo = comum::ConferirNotasFiscais};
    // Every invoice has a record of its own: records carrying the first of every three would
    // leave the other two out of the file.
    for (LayoutRegistro& l : comum::RegistrosNotaFiscal(1))
        r.detalhe.push_back(std::move(l));
    return r;
}

// The list must hold at least the header line. File number, date and company code come from it,
// while the beneficiary's document is read from the first line after it.
void cabecalhoRetornoDaycoval(Contexto& c, const QStringList& linhas)
{
    TZEDiBoleto& b = c.boleto;
    const QString& h = linhas.at(0);
    // A file with nothing but its header gives an empty string here, where at(1) would break the
    // precondition of the list.
    const QString l2 = linhas.value(1);
    const QString codigo = Trecho(h, 27, 46).trimmed();
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 109, 113)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    // Type 1 is a person, whose eleven digits lie at the right of the fourteen columns 4 to 17, so
    // the CPF starts at 7. Any other type, an unreadable one included, is taken as a company with
    // all fourteen.
    const bool pessoa = LerInteiro(Trecho(l2, 2, 3)).value_or(0) == 1;
    const QString documento = pessoa ? Trecho(l2, 7, 17) : Trecho(l2, 4, 17);
    b.NomearBeneficiarioRetorno(QString(), codigo, true);
    // Both codes are filled with zeros to twenty characters before they are compared, so 123 in
    // the file equals 0000123 in the settings. With LeCedenteRetorno on nothing is compared,
    // because the code in the file is about to replace the one in memory.
    if (!b.LeCedenteRetorno && PadEsquerda(codigo, 20, QLatin1Char('0')) !=
                                   PadEsquerda(c.cedente.CodigoCedente, 20, QLatin1Char('0')))
        throw BoletoError(QStringLiteral("Código da Empresa do arquivo inválido."));
    // A code that does not match has already thrown above, so these assignments are not reached in
    // that case; the file's number and date are stored by then.
    if (b.LeCedenteRetorno) {
        c.cedente.SetTipoInscricao(pessoa ? pFisica : pJuridica);
        c.cedente.SetCNPJCPFDoRetorno(documento);
        c.cedente.CodigoCedente = codigo;
        c.cedente.Nome = Trecho(h, 47, 76).trimmed();
    }
}

// Where the nosso número lies in a return line: layout 4 sends the whole number at 84, layout 3
// at 86; otherwise the eight digits at 63 (ten for layout 6).
Leitura nossoNumeroDaycoval()
{
    return [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
        // Read for each line and not captured when the description is built, so a version changed
        // on the bank object counts from the next line on.
        const int versao = c.banco.LayoutVersaoArquivo;
        // The offsets count from 0 and the columns from 1: 83 is column 84, 85 is column 86 and 62
        // is column 63. The whole number is read from column 86 for each version except 4, and its
        // length is the bank's maximum, which the description sets to ten.
        if (c.boleto.LerNossoNumeroCompleto)
            t.SetNossoNumero(linha.mid(versao == 4 ? 83 : 85, c.banco.TamanhoMaximoNossoNum));
        else
            t.SetNossoNumero(linha.mid(62, versao == 6 ? 10 : 8));
    };
}

// Columns count from 1 and include both ends. Ocorrência stands ahead of Motivos because the
// motive texts are looked up by the occurrence type it stores; keep that order when adding
// entries. The nosso número entry asks for columns 1 to 400, so that its reader can apply offsets
// to the entire line.
Retorno400 retornoDaycoval()
{
    return Retorno400{
        .lerCabecalho = cabecalhoRetornoDaycoval,
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {147, 152, QStringLiteral("Vencimento"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // No day is 00, so a value that starts that way is a date filled with zeros, and
                 // the title keeps the due date it has. 150324 passes the test and is read as a
                 // date.
                 if (!v.startsWith(QLatin1String("00")))
                     t.SetVencimento(LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year()));
             }},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {1, 400, QStringLiteral("Nosso número"), nossoNumeroDaycoval()},
            {83, 85, QStringLiteral("Carteira"), ler::Carteira()},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {95, 107, QStringLiteral("Nosso número no correspondente"),
             ler::Texto(&TZEDiTitulo::NossoNumeroCorrespondente)},
            {108, 108, QStringLiteral("Característica"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 // Digits 1 to 5 pick entry n - 1, so 5 gives tcDiretaEspecial. A blank column has
                 // the digit value -1, which fails the range test like 0 or 6 does, and the title
                 // keeps its characteristic.
                 static const TZEDiCaracTitulo caracs[] = {tcSimples, tcVinculada, tcCaucionada, tcDescontada,
                                                           tcDiretaEspecial};
                 const int n = v.isEmpty() ? 0 : v.at(0).digitValue();
                 if (n >= 1 && n <= 5)
                     t.CaracTitulo = caracs[n - 1];
             }},
            {166, 172, QStringLiteral("Liquidação"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 // Seven columns hold three of bank and four of branch: 7070001 gives bank 707 and
                 // branch 0001. An unreadable bank becomes -1, which keeps it apart from a real 0.
                 t.Liquidacao.Banco = int(LerInteiro(v.left(3)).value_or(-1));
                 t.Liquidacao.Agencia = v.mid(3, 4);
                 // Cleared so that no origin or form of payment from an earlier reading stays
                 // beside the new bank and branch.
                 t.Liquidacao.Origem.clear();
                 t.Liquidacao.FormaPagto.clear();
             }},
            {378, 385, QStringLiteral("Motivos"), [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // Eight columns hold four motives of two characters: 05001200 registers 05 and
                 // 12. An empty slot is skipped and does not end the loop, so a gap cannot hide a
                 // later motive.
                 for (int i = 0; i < 4; ++i) {
                     const QString motivo = v.mid(2 * i, 2).trimmed();
                     if (motivo.isEmpty() || motivo == QLatin1String("00"))
                         continue;
                     t.MotivoRejeicaoComando << motivo;
                     t.DescricaoMotivoRejeicaoComando
                         << c.banco.CodMotivoRejeicaoToDescricaoTexto(t.OcorrenciaOriginal.Tipo, motivo);
                 }
             }}}};
}

// Joins two lists by code, one giving the type and the other the text. Codes 22, 40 and 96 to 99
// have no text of their own; they still enter the table, with an empty one.
TabelaOcorrencias ocorrenciasDaycoval()
{
    const std::pair<int, TZEDiTipoOcorrencia> codigos[] = {{1, toRetornoEntradaConfirmadaNaCIP},
                                                           {2, toRetornoRegistroConfirmado},
                                                           {3, toRetornoRegistroRecusado},
                                                           {5, toRetornoAlteracaoSeuNumero},
                                                           {6, toRetornoLiquidado},
                                                           {8, toRetornoLiquidadoEmCartorio},
                                                           {9, toRetornoBaixaAutomatica},
                                                           {10, toRetornoBaixaPorTerSidoLiquidado},
                                                           {12, toRetornoAbatimentoConcedido},
                                                           {13, toRetornoAbatimentoCancelado},
                                                           {14, toRetornoVencimentoAlterado},
                                                           {15, toRetornoBaixaRejeitada},
                                                           {16, toRetornoInstrucaoRejeitada},
                                                           {19, toRetornoRecebimentoInstrucaoProtestar},
                                                           {20, toRetornoRecebimentoInstrucaoSustarProtesto},
                                                           {22, toRetornoAlteracaoSeuNumero},
                                                           {23, toRetornoEncaminhadoACartorio},
                                                           {24, toRetornoRecebimentoInstrucaoNaoProtestar},
                                                           {28, toRetornoDebitoTarifas},
                                                           {40, toRetornoDebitoTarifas},
                                                           {43, toRetornoProtestado},
                                                           {96, toRetornoDebitoTarifas},
                                                           {97, toRetornoDebitoTarifas},
                                                           {98, toRetornoDebitoTarifas},
                                                           {99, toRetornoDebitoTarifas}};
    const std::pair<int, const char*> textos[] = {{1, "01 Entrada Confirmada na CIP"},
                                                  {2, "02 Entrada Confirmada"},
                                                  {3, "03 Entrada Rejeitada"},
                                                  {5, "05 Campo Livre Alterado"},
                                                  {6, "06 Liquidação Normal"},
                                                  {8, "08 Liquidação em Cartório"},
                                                  {9, "09 Baixa Automática"},
                                                  {10, "10 Baixa pôr ter sido liquidado"},
                                                  {12, "12 Confirma Abatimento"},
                                                  {13, "13 Abatimento Cancelado"},
                                                  {14, "14 Vencimento Alterado"},
                                                  {15, "15 Baixa Rejeitada"},
                                                  {16, "16 Instrução Rejeitada"},
                                                  {19, "19 Confirma Recebimento de Ordem de Protesto"},
                                                  {20, "20 Confirma Recebimento de Ordem de Sustação"},
                                                  {23, "23 Título enviado para Cartório"},
                                                  {24, "24 Confirma recebimento de ordem de não protestar"},
                                                  {28, "28 Débito de tarifas/custas – Correspondentes"},
                                                  {43, "43 Baixado por ter sido protestado"}};
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    // The last value of a row marks a second code for a type that already has one: 5 stands for
    // toRetornoAlteracaoSeuNumero and 28 for toRetornoDebitoTarifas. A new code that repeats a
    // type has to be added to that condition.
    for (const auto& [codigo, tipo] : codigos) {
        QString texto;
        // There is no break, so the last match would win; the codes in textos are unique, which
        // makes it the only one. The texts hold accents and a dash, hence the reading as UTF-8.
        for (const auto& [c, tx] : textos)
            if (c == codigo)
                texto = QString::fromUtf8(tx);
        // Codes 22, 40 and 96 to 99 read into types another code stands for.
        t.linhas.push_back({codigo, tipo, texto, codigo == 22 || codigo == 40 || codigo >= 96});
    }
    return t;
}

} // namespace

boleto::TabelaMotivos MotivosDaycoval();
// Four columns of branch, three of wallet, seven of operation, ten of number and one digit add up
// to the 25 that the description asks for. A wider range means moving the ones after it.
constexpr LinhaLayout kTZEDiBancoDaycovalCampoLivre[] = {
    {1, 4, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
    {5, 7, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {8, 14, N, "Operação", [](const Contexto& c) { return c.cedente.Operacao; }},
    {15, 24, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {25, 25, N, "Dígito do nosso número", digitoDaycoval}};

// Built once, on the first call. The rules capture nothing and get the bank as an argument, so
// this one object can serve several banks in memory. Designated initialisers must follow the order
// in which the members are declared, so a new entry has to go in its declared place.
const boleto::DescricaoBanco& TZEDiBancoDaycoval()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoDaycoval"),
        .numero = 707,
        .digito = 2,
        .nome = QStringLiteral("Banco Daycoval"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 3,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 10,
        .tamanhoNumeroDocumento = 10,
        .digitoNossoNumero = regras::Modulo10(),
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoDaycovalCampoLivre)},
        .ocorrencias = ocorrenciasDaycoval(),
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
        .motivosTexto = MotivosDaycoval(),
        .recusa240 = QStringLiteral("Não permitido para o layout CNAB240 deste banco."),
        .remessa400 = remessaDaycoval(),
        .retorno400 = retornoDaycoval(),
        .regras = {
            .FormatarNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // These wallets give wallet and number, the others put the branch in front.
                    // With branch 0001 and number 123, wallet 116 gives 1160000000123 and wallet
                    // 121 gives 00011210000000123. The comparison is by exact text, so a wallet
                    // written without its three digits is not found here.
                    static const QStringList proprias = {"116", "117", "119", "134", "135", "136",
                                                         "104", "147", "105", "212", "166", "113",
                                                         "126", "131", "145", "150", "168"};
                    const QString carteiraENumero = t.Carteira() + nossoNumero10(t);
                    return proprias.contains(t.Carteira()) ? carteiraENumero
                                                           : b.Cedente().Agencia() + carteiraENumero;
                },
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // Wallet 121 and number 123 give 121/0000000123- followed by the check digit.
                    // The second index already counts the slash, 3 + 1 + 10 = 14, so the wallet
                    // must have exactly three characters for the separators to fall in place.
                    QString r = t.Carteira() + nossoNumero10(t);
                    r.insert(3, QLatin1Char('/'));
                    r.insert(14, QLatin1Char('-'));
                    return r + b.CalcularDigitoVerificador(t);
                },
            .GetLocalPagamento =
                [](TZEDiBancoClass&) { return QStringLiteral("Pagavel em toda rede bancaria"); },
            .CodMotivoRejeicaoToDescricaoTexto =
                [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, const QString& motivo) {
                    // The bank's own table is asked first. Only an empty answer for one of the
                    // three refusal types is replaced, so motive 77 without a text becomes
                    // 77-Motivo desconhecido; for other types the empty text is returned.
                    const QString texto = b.CodMotivoPadrao(b.Descricao().motivosTexto, tipo, motivo, false);
                    if (texto.isEmpty() &&
                        (tipo == toRetornoRegistroRecusado || tipo == toRetornoBaixaRejeitada ||
                         tipo == toRetornoInstrucaoRejeitada))
                        return motivo + QStringLiteral("-Motivo desconhecido");
                    return texto;
                },
            .CalcularNomeArquivoRemessa =
                [](TZEDiBancoClass& b) {
                    const TZEDiBoleto& bol = b.Boleto();
                    // A name set by the user is taken as it stands; the search for a free name
                    // below applies only to generated ones.
                    if (!bol.NomeArqRemessa.isEmpty())
                        return bol.DirArqRemessa + QLatin1Char('/') + bol.NomeArqRemessa;
                    // On 5 March the default prefix is 2HQ0503, and the first names tried are
                    // 2HQ05031.txt and 2HQ05032.txt. The year is not part of it, so files kept in
                    // the folder from the same day of an earlier year use up numbers too.
                    const QString prefixo =
                        (bol.PrefixArqRemessa.isEmpty() ? QStringLiteral("2HQ") : bol.PrefixArqRemessa) +
                        bol.Agora().date().toString(QStringLiteral("ddMM"));
                    // The counter runs without leading zeros; the day's names are bounded, never reused.
                    for (int n = 1; n <= 999; ++n) {
                        const QString nome = bol.DirArqRemessa + QLatin1Char('/') + prefixo +
                                             QString::number(n) + QStringLiteral(".txt");
                        // Only looks for the file and does not create it, so a second call before
                        // the remittance is written returns the same name.
                        if (!QFileInfo::exists(nome))
                            return nome;
                    }
                    // Reached when the names 1 to 999 all exist, and throws instead of handing out
                    // a used one. Both values go into a single arg call, which replaces them in
                    // one pass, so a percent sign in the folder's name is not taken for a
                    // placeholder.
                    throw EZEDiBoleto(
                        QStringLiteral("Não há nome livre para o arquivo de remessa: os 999 arquivos do dia "
                                       "(%1...) já existem na pasta %2.")
                            .arg(prefixo, bol.DirArqRemessa));
                }}};
    return d;
}
