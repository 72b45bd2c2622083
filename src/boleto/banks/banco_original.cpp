/*
 * Builds the one description by which the rest of the program handles this bank: fixed-column
 * tables for the remittance and the barcode's free field, a reader for the return, the occurrence
 * table and a set of rule lambdas. TZEDiBancoOriginal assembles these parts once and hands out a
 * reference to the result. When a remittance is written, each table row supplies the text of its
 * columns from the Contexto, which gives the beneficiary, the title and the bank. On return, the
 * header function runs on the raw lines, while the detail fields are those of a shared layout
 * adjusted here by name. The verifying digit goes through the bank object wherever it is needed,
 * so remittance, free field and printed number agree.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <algorithm>
#include <tuple>

// Bank 212, Original: módulo-10 nosso-número digit over branch, wallet and number, a free field
// that carries the beneficiary's operation code, a CNAB 400 of its own with a message record, and
// the return of the banks that name the beneficiary in the first detail. The bank writes no CNAB
// 240.
namespace {

using namespace boleto;
using enum TipoCampo;

// Left-pads the number to ten digits, so "123" becomes "0000000123". The formatted and printed
// numbers use it; the layout rows pass the raw number and leave the width to their column range.
QString nossoNumeroOriginal(const TZEDiTitulo& t)
{
    return PadEsquerda(t.NossoNumero(), 10, QLatin1Char('0'));
}

// Asks the bank object instead of computing here, so column 73 of the detail and position 25 of
// the free field carry the same digit as the printed number.
QString digitoOriginal(const Contexto& c)
{
    return c.banco.CalcularDigitoVerificador(c.t());
}

// The text filled with zeros on the left to n characters, or its first n, written at destino;
// what follows it.
QChar* zerosAEsquerdaOriginal(QChar* destino, const QString& texto, qsizetype n)
{
    // Cutting to n first keeps n - v.size() from going negative in the fill below. With n = 4,
    // "123" gives "0123" and "12345" gives "1234": the excess is lost on the right. The caller
    // must have n writable characters at destino.
    const QStringView v = QStringView(texto).left(n);
    destino = std::fill_n(destino, n - v.size(), QLatin1Char('0'));
    return std::copy(v.begin(), v.end(), destino);
}

// "090", the branch in four, its digit in one and the operation in seven: fifteen characters.
void codigoEmpresaOriginal(const Contexto& c, QString& saida)
{
    // The 15 opened here must equal the sum of the pieces written below, 3 + 4 + 1 + 7; changing a
    // width means changing this number too. Branch "1", digit "9" and operation "1234567" give
    // "090000191234567".
    QChar* p = AbrirNoFim(saida, 15);
    *p++ = QLatin1Char('0');
    *p++ = QLatin1Char('9');
    *p++ = QLatin1Char('0');
    p = zerosAEsquerdaOriginal(p, c.cedente.Agencia(), 4);
    // An empty digit becomes "0", so the operation still starts at the ninth character.
    p = zerosAEsquerdaOriginal(p, c.cedente.AgenciaDigito, 1);
    zerosAEsquerdaOriginal(p, c.cedente.Operacao, 7);
}

// A positive day count on the title wins; zero or a negative count falls back to the days between
// due date and protest date. Instruction 1 and columns 392 to 393 both call this, which keeps the
// instruction and the number of days consistent.
qint64 diasProtestoOriginal(const TZEDiTitulo& t)
{
    return t.DiasDeProtesto > 0 ? t.DiasDeProtesto : comum::DiasAposVencimento(t, t.DataProtesto());
}

// A row's content is either a literal, a function that returns the text, or a function that
// appends to saida. The ranges follow one another without a gap from 1 to 400. The company code
// fills 15 of the 20 columns from 27 to 46, and the layout completes the rest.
constexpr LinhaLayout kRemessaOriginalCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, A, "Código da empresa", codigoEmpresaOriginal},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", "BANCO ORIGINAL"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// The rows leave out columns 90 to 105 and 219 to 351, which is why the table isn't used alone:
// remessaOriginal joins shared groups of fields to it. SeuNumero goes out twice, in 25 columns at
// 38 and in 10 columns at 111.
constexpr LinhaLayout kRemessaOriginalDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) {
         // Anything other than a natural person is sent as "02".
         return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
     }},
    {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {18, 37, A, "Código da empresa", codigoEmpresaOriginal},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 72, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {73, 73, N, "Dígito do nosso número", digitoOriginal},
    LinhaLayout::Brancos(74, 89),
    LinhaLayout::Brancos(106, 107),
    {108, 108, A, "Emissão do boleto",
     [](const Contexto& c) {
         // "1" covers both issue and reissue by the bank; every other choice is sent as "D".
         const TZEDiResponEmissao e = c.cedente.ResponEmissao;
         return e == tbBancoEmite || e == tbBancoReemite ? QStringLiteral("1") : QStringLiteral("D");
     }},
    {109, 110, N, "Código de ocorrência", "01"},
    {111, 120, A, "Seu número", [](const Contexto& c) { return c.t().SeuNumero; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco cobrador", fonte::NumeroBancoAcrescido},
    LinhaLayout::Zeros(143, 147),
    {148, 149, N, "Espécie do título",
     [](const Contexto& c) {
         // Built on the first call and kept for later titles. Case counts in the lookup, so "DM"
         // gives "01", and a kind outside the list takes "99".
         static const TabelaCodigos especies{.linhas = {{"DM", "01"},
                                                        {"NP", "02"},
                                                        {"CH", "03"},
                                                        {"LC", "04"},
                                                        {"RC", "05"},
                                                        {"AP", "08"},
                                                        {"DS", "12"}},
                                             .ignorarCaixa = false,
                                             .padrao = QStringLiteral("99")};
         return especies.codigo(c.t().EspecieDoc);
     }},
    {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 158, N, "Instrução 1",
     [](const Contexto& c) {
         // "00" goes with a positive number of protest days, "10" with none. The same number is
         // then written at columns 392 to 393.
         return diasProtestoOriginal(c.t()) > 0 ? QStringLiteral("00") : QStringLiteral("10");
     }},
    {159, 160, N, "Instrução 2", "00"},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    LinhaLayout::Zeros(193, 205, "Valor do IOF"),
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    LinhaLayout::Brancos(352, 391),
    {392, 393, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, diasProtestoOriginal(c.t())); }},
    {394, 394, N, "Zero", "0"},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Puts together the header, two kinds of detail record and the trailer. Only the trailer comes
// unchanged from the standard CNAB 400 remittance.
Remessa400 remessaOriginal()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaOriginalCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaOriginalDetalhe)};
    // Each call to com gives back a layout with further fields, so the result has to be assigned
    // for the record to keep them.
    detalhe = detalhe.com(comum::Multa400(2)).com(comum::SacadoSemAcentos400());
    return Remessa400{
        .cabecalho = cabecalho,
        .detalhe = {detalhe, comum::RegistroMensagem20(5, true, comum::FonteMensagem20::MensagemRemessa)},
        .trailer = padrao::Remessa400Base().trailer};
}

// The file names the beneficiary in its header and first detail; the component takes them when it
// reads the beneficiary from the file, and keeps its own otherwise.
void cabecalhoRetornoOriginal(Contexto& c, const QStringList& linhas)
{
    // There must be at least one line, since at(0) doesn't check for an empty list in release
    // builds.
    const QString& h = linhas.at(0);
    // The file date is set before the early exit below, so it is filled in even when the
    // beneficiary is not read. The year has only two digits in the file, hence the current year
    // passed along.
    c.boleto.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    // With fewer than three lines there is no detail between header and trailer to take the
    // beneficiary from, so the component's own data stays untouched.
    if (!c.boleto.LeCedenteRetorno || linhas.size() < 3)
        return;
    const QString& l2 = linhas.at(1);
    c.cedente.Nome = Trecho(h, 47, 76).trimmed();
    c.cedente.SetCNPJCPFDoRetorno(Trecho(l2, 4, 17).trimmed());
    // Column 26 follows from the company code as codigoEmpresaOriginal lays it out from column 18:
    // "090" at 18 to 20, branch at 21 to 24, digit at 25, then the operation. Trimming removes the
    // blanks after its seven characters.
    c.cedente.Operacao = Trecho(l2, 26, 37).trimmed();
    // Only a readable 1 means a natural person; unreadable text becomes 0 and, like any other
    // number, ends as a legal entity.
    c.cedente.SetTipoInscricao(LerInteiro(Trecho(l2, 2, 3)).value_or(0) == 1 ? pFisica : pJuridica);
}

Retorno400 retornoOriginal()
{
    Retorno400 r = comum::RetornoCedenteNaLinha2();
    r.lerCabecalho = cabecalhoRetornoOriginal;
    std::vector<CampoRetorno> campos;
    // Entries are changed in place and then moved to campos, so r.detalhe holds only moved-from
    // values until it is replaced after the loop.
    for (CampoRetorno& c : r.detalhe) {
        if (c.nome == QLatin1String("IOF"))
            continue;
        // For the two number fields both columns and reader are replaced, whereas the kind keeps
        // its columns and changes only its reader.
        if (c.nome == QStringLiteral("Seu número"))
            c = {117, 126, c.nome, ler::Texto(&TZEDiTitulo::SeuNumero)};
        else if (c.nome == QStringLiteral("Número do documento"))
            c = {38, 62, c.nome, ler::Texto(&TZEDiTitulo::NumeroDocumento)};
        else if (c.nome == QStringLiteral("Espécie"))
            c.aplicar = comum::LerEspecie(QStringLiteral("Outros"));
        campos.push_back(std::move(c));
    }
    r.detalhe = std::move(campos);
    return r;
}

// Maps the return's numeric codes to types and texts; a code without a row takes
// toTipoOcorrenciaNenhum. Row order matters, because TipoOcorrenciaToDescricao answers with the
// first row of a type. Codes 96, 97 and 98 share type and text, so that lookup gives the same
// answer for all three.
TabelaOcorrencias ocorrenciasOriginal()
{
    TabelaOcorrencias t{.tipoPadrao = toTipoOcorrenciaNenhum};
    const std::tuple<int, TZEDiTipoOcorrencia, const char*> linhas[] = {
        {1, toRetornoEntradaConfirmadaNaCIP, "01-Confirma Entrada Título na CIP"},
        {2, toRetornoRegistroConfirmado, "02–Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03–Entrada Rejeitada"},
        {5, toRetornoDadosAlterados, "05-Campo Livre Alterado"},
        {6, toRetornoLiquidado, "06-Liquidação Normal"},
        {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
        {12, toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, toRetornoInstrucaoRejeitada, "16-Instrução Rejeitadas"},
        {19, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
         "19-Confirma Recebimento de Ordem de Protesto"},
        {20, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
         "19-Confirma Recebimento de Ordem de Protesto"},
        {22, toRetornoAlteracaoSeuNumero, "22-Seu número alterado"},
        {23, toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {24, toRetornoRecebimentoInstrucaoNaoProtestar, "24-Confirma recebimento de ordem de não protestar"},
        {40, toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação)"},
        {43, toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
        {96, toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
        {97, toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
        {98, toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
        {99, toRetornoDebitoMensalTarifasSustacaoProtestos,
         "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"}};
    // The texts are plain char literals with accented letters, so they must be decoded as UTF-8 to
    // reach QString intact.
    for (const auto& [codigo, tipo, texto] : linhas)
        t.linhas.push_back({codigo, tipo, QString::fromUtf8(texto)});
    return t;
}

} // namespace

boleto::TabelaMotivos MotivosOriginal();
// The widths 4 + 3 + 7 + 10 + 1 add up to the 25 positions declared as tamanho in the description;
// a change to one row must be balanced by the others.
constexpr LinhaLayout kTZEDiBancoOriginalCampoLivre[] = {
    {1, 4, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
    {5, 7, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {8, 14, N, "Operação", [](const Contexto& c) { return c.cedente.Operacao; }},
    {15, 24, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {25, 25, N, "Dígito do nosso número", digitoOriginal}};

// The description is a function-local static: the first call builds every layout and table, and
// later calls return the same object, so the reference stays valid and callers share it read-only.
const boleto::DescricaoBanco& TZEDiBancoOriginal()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoOriginal"),
        .numero = 212,
        .digito = 7,
        .nome = QStringLiteral("ORIGINAL"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 3,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 10,
        .digitoNossoNumero = regras::Modulo10(),
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoOriginalCampoLivre)},
        .ocorrencias = ocorrenciasOriginal(),
        .motivosTexto = MotivosOriginal(),
        .recusa240 = QStringLiteral("Não permitido para o layout CNAB240 deste banco."),
        .remessa400 = remessaOriginal(),
        .retorno400 = retornoOriginal(),
        .regras = {.FormatarNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // Branch "0001", wallet "112" and number "123" give
                           // "00011120000000123", with neither separators nor digit.
                           return b.Cedente().Agencia() + t.Carteira() + nossoNumeroOriginal(t);
                       },
                   .CalcularDigitoVerificador = comum::DigitoAgenciaCarteiraNossoDez,
                   .MontarCodigoBarras =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // A number made only of zeros counts as not informed. The check comes
                           // before the standard barcode is assembled, so such a title raises
                           // BoletoError and yields no barcode.
                           if (NumeroDosDigitos(t.NossoNumero()) == 0)
                               throw BoletoError(QStringLiteral("Banco ") + b.Nome +
                                                 QStringLiteral(":: Nosso Número não Informado"));
                           return b.MontarCodigoBarrasPadrao(t);
                       },
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // Branch "0001" with digit "9", wallet "112" and number "123" print as
                           // "00019/112/0000000123-" followed by the verifying digit.
                           return b.Cedente().Agencia() + b.Cedente().AgenciaDigito + QLatin1Char('/') +
                                  t.Carteira() + QLatin1Char('/') + nossoNumeroOriginal(t) +
                                  QLatin1Char('-') + b.CalcularDigitoVerificador(t);
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           return b.Cedente().Agencia() + b.Cedente().AgenciaDigito + QLatin1Char('/') +
                                  b.Cedente().CodigoCedente;
                       },
                   .GetLocalPagamento =
                       [](TZEDiBancoClass&) {
                           return QStringLiteral("Pagavel em qualquer banco até o vencimento.");
                       },
                   // The bank has no table from types back to its codes.
                   .TipoOcorrenciaToCod = [](TZEDiBancoClass&, TZEDiTipoOcorrencia) { return QString(); },
                   .TipoOcorrenciaToDescricao =
                       [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo) {
                           // Searches the occurrence table backwards, from type to text, and stops
                           // at the first match: toRetornoLiquidado gives "06-Liquidação Normal".
                           for (const auto& l : b.Descricao().ocorrencias.linhas)
                               if (l.tipo == tipo)
                                   return l.texto;
                           return QStringLiteral("Outras ocorrências");
                       },
                   .CodMotivoRejeicaoToDescricaoTexto =
                       [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, const QString& motivo) {
                           // Reasons are described only for a rejected write-off, instruction or
                           // registration; for other types the answer is an empty string, whatever
                           // the reason code.
                           if (tipo != toRetornoBaixaRejeitada && tipo != toRetornoInstrucaoRejeitada &&
                               tipo != toRetornoRegistroRecusado)
                               return QString();
                           // Tells the shared lookup whether the reason reads as an integer, since
                           // the code arrives as text and may hold letters.
                           const bool numero = LerInteiro(motivo).has_value();
                           const QString texto =
                               b.CodMotivoPadrao(b.Descricao().motivosTexto, tipo, motivo, numero);
                           if (!texto.isEmpty())
                               return texto;
                           // Reached when the table has no text for the reason. The code is still
                           // shown, padded to two characters: "7" becomes "07 - Outros motivos".
                           return PadEsquerda(motivo, 2, QLatin1Char('0')) +
                                  QStringLiteral(" - Outros motivos");
                       }}};
    return d;
}
