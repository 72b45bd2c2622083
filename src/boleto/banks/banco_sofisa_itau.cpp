/*
 * Takes a copy of Itaú's bank description and replaces the parts where this bank differs, handing
 * the result out as one shared constant. The remittance is mostly data: tables of column ranges
 * whose small functions pull each value from the Contexto of the current title. Two hooks go with
 * those tables, one that refuses a title and one that works out the protest days and instructions.
 * The second leaves its results in the title and in the context's "protesto" value, so it has to
 * run before the detail is written. For returns, a rule swaps the bank's number for the length of
 * the reading and then hands over to the standard reader.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Banco Sofisa collecting through Itaú (bank 341, correspondent 637): Itaú's slip, nosso número and
// codes, a CNAB 400 remittance of Sofisa's own (header of bank 637, a detail with the invoice key
// after position 400, an optional message record) and Sofisa's return codes; no CNAB 240.
namespace {

using namespace boleto;
using enum TipoCampo;

// Counts the days from the due date to the given date, for a two-column field. An invalid date, or
// one on or before the due date, gives "00", so no negative count can reach the record. With a due
// date of the 10th and a fine date of the 15th the result is "5", without a leading zero; padding
// is left to the numeric field.
QString diasDepoisSofisaItau(const TZEDiTitulo& t, const QDate& data)
{
    return data.isValid() && data > t.Vencimento() ? QString::number(DiasEntre(t.Vencimento(), data))
                                                   : QStringLiteral("00");
}

// Picks the command for columns 109-110 from the title's occurrence. Types without a case of their
// own go out as "01" and raise no error, so a newly supported instruction needs its own case here
// or it will be sent as "01".
QString comandoSofisaItau(const Contexto& c)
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
    case toRemessaCancelarInstrucaoProtesto:
        return QStringLiteral("18");
    case toRemessaNaoProtestar:
        return QStringLiteral("10");
    default:
        return QStringLiteral("01");
    }
}

// Columns are counted from 1 and both ends are included. The ranges follow one another without a
// gap up to 400, so widening one field means moving the next. The sequence is the constant 000001
// because the header is the first record.
constexpr LinhaLayout kRemessaSofisaItauCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, A, "Código de transmissão", [](const Contexto& c) { return c.cedente.CodigoTransmissao; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "637"},
    {80, 94, A, "Nome do banco", "BANCO SOFISA SA"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// Assembles the header, the detail, the optional message record and the two title hooks. The
// column functions run later, when a file is written, so they must not refer to non-static locals
// of this function.
Remessa400 remessaSofisaItau()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaSofisaItauCabecalho)};
    // Static because the function for columns 148-149 uses this table without capturing it, after
    // remessaSofisaItau has returned.
    static const TabelaCodigos especies{.linhas = {{"DM", "01"},
                                                   {"NP", "02"},
                                                   {"CH", "03"},
                                                   {"LC", "04"},
                                                   {"RC", "05"},
                                                   {"AP", "08"},
                                                   {"DS", "12"},
                                                   {"99", "99"}},
                                        .ignorarCaixa = false,
                                        .aparar = true,
                                        .manterValor = true};
    // The detail is 444 columns long: the sequence keeps its place at 395-400 and the invoice key
    // takes the 44 columns after it. The ranges are contiguous from 1 to 444, and the length must
    // change along with the last field.
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"),
        .tamanho = 444,
        .maiusculas = true,
        .campos = {
            {1, 1, N, "Código do registro", "1"},
            {2, 3, N, "Tipo de inscrição do cedente",
             [](const Contexto& c) {
                 // Two outcomes only: whatever is not pJuridica is written as "01". The payer's
                 // field at 219-220 differs, having a third code for neither kind.
                 return c.cedente.TipoInscricao() == pJuridica ? QStringLiteral("02") : QStringLiteral("01");
             }},
            {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
            {18, 37, A, "Código de transmissão",
             [](const Contexto& c) { return c.cedente.CodigoTransmissao.trimmed(); }},
            {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
            Campo::Zeros(63, 73),
            {74, 86, N, "Nosso número", [](const Contexto& c) { return Ultimos(c.t().NossoNumero(), 13); }},
            Campo::Brancos(87, 89),
            {90, 90, N, "Código da multa",
             [](const Contexto& c) {
                 return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
             }},
            {91, 103, N, "Multa",
             [](const Contexto& c, QString& saida) {
                 // The number of decimals depends on the kind of fine: a fixed amount is scaled to
                 // two places and a percentage to four, so 2 percent goes out as 20000 and a fixed
                 // 2.00 as 200. This function has the second form a field accepts: it appends to
                 // the output string instead of returning a new one.
                 AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(c.t().MultaValorFixo ? 2 : 4));
             }},
            {104, 105, N, "Dias para a multa",
             [](const Contexto& c) { return diasDepoisSofisaItau(c.t(), c.t().DataMulta); }},
            Campo::Brancos(106, 107),
            {108, 108, N, "Código da carteira", "4"},
            {109, 110, N, "Comando", comandoSofisaItau},
            {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
            {121, 126, N, "Vencimento",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().Vencimento());
             }},
            {127, 139, N, "Valor do título",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
             }},
            {140, 142, N, "Banco", "341"},
            {143, 147, N, "Agência cobradora", "00000"},
            {148, 149, Ar, "Espécie do título",
             [](const Contexto& c) { return especies.codigo(c.t().EspecieDoc); }},
            {150, 150, A, "Aceite", "N"},
            {151, 156, N, "Data de emissão",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().DataDocumento);
             }},
            {157, 158, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1.trimmed(); }},
            {159, 160, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2.trimmed(); }},
            {161, 173, N, "Juros",
             [](const Contexto& c, QString& saida) {
                 AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
             }},
            {174, 179, N, "Data do desconto",
             [](const Contexto& c) {
                 const QDate d = c.t().DataDesconto;
                 // Dates before 1 January 2000 count as no discount date, just like invalid ones:
                 // 31/12/1999 is written as 000000.
                 return d.isValid() && d >= QDate(2000, 1, 1) ? fonte::DataCurta(d)
                                                              : QStringLiteral("000000");
             }},
            {180, 192, N, "Valor do desconto",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorDesconto);
             }},
            {193, 205, N, "Valor do IOF",
             [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
            {206, 218, N, "Valor do abatimento",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
             }},
            {219, 220, N, "Tipo de inscrição do sacado",
             [](const Contexto& c) {
                 // A payer that is neither a natural nor a legal person gets "99" instead of being
                 // taken for one of the two.
                 const TZEDiPessoa p = c.t().Sacado.Pessoa;
                 return p == pFisica     ? QStringLiteral("01")
                        : p == pJuridica ? QStringLiteral("02")
                                         : QStringLiteral("99");
             }},
            {221, 234, N, "CNPJ/CPF do sacado",
             [](const Contexto& c, QString& saida) {
                 // Punctuation is dropped, so a formatted CNPJ of 18 characters fits the 14
                 // columns.
                 AcrescentarSomenteDigitos(saida, c.t().Sacado.CNPJCPF);
             }},
            {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {275, 314, A, "Endereço do sacado",
             [](const Contexto&
                    c) { return c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero; }},
            {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
            {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
            {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            {352, 381, A, "Sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            Campo::Brancos(382, 391),
            {392, 393, N, "Dias para protesto",
             [](const Contexto& c) { return c.valor(QStringLiteral("protesto")); }},
            {394, 394, N, "Zero", "0"},
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida},
            // The invoice key: 44 digits, zeros when the title refers to no invoice.
            {401, 444, N, "Chave da NF-e", [](const Contexto& c) {
                 if (c.t().ListaDadosNFe.empty())
                     return QString();
                 // Only the first invoice of the list is sent; the record has room for one key.
                 const QString chave = c.t().ListaDadosNFe.front().ChaveNFe;
                 // The key is checked as it stands, without trimming. A listed invoice with an
                 // empty key, a 43-digit key or a key containing spaces throws here, so a damaged
                 // key is not padded or cut to fit the columns.
                 if (chave.size() != 44 || !ApenasDigitos(chave))
                     throw BoletoError(
                         QStringLiteral("a chave da NF-e \"%1\" não tem 44 dígitos").arg(chave));
                 return chave;
             }}}};
    // Built as a vector because the five message fields come from a loop.
    std::vector<Campo> mensagem = {{1, 1, N, "Código do registro", "2"}, {2, 2, N, "Zero", "0"}};
    // Five texts of 69 columns each: i = 0 covers 3-71 and i = 4 covers 279-347, which is why the
    // blanks start at 348. The index is captured by value since the function outlives the loop. A
    // message that is not there reads as an empty string, and those after the fifth are not sent.
    for (int i = 0; i < 5; ++i)
        mensagem.push_back({3 + 69 * i, 71 + 69 * i, A, QStringLiteral("Mensagem %1").arg(i + 1),
                            [i](const Contexto& c) { return c.t().Mensagem.value(i); }});
    mensagem.push_back(Campo::Brancos(348, 394));
    mensagem.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    return Remessa400{
        .cabecalho = cabecalho,
        .detalhe = {detalhe,
                    LayoutRegistro{.nome = QStringLiteral("Mensagem"),
                                   .maiusculas = true,
                                   .campos = mensagem,
                                   .presente = [](const Contexto& c) { return !c.t().Mensagem.isEmpty(); }}},
        .trailer = padrao::Remessa400Base().trailer,
        .conferirTitulo =
            [](Contexto& c) {
                // Compared as a number; a carteira that cannot be read counts as 0 and is refused
                // too. The detail writes a constant "4" at column 108, so accepting another
                // carteira would also require that field to vary.
                if (LerInteiro(c.t().Carteira()).value_or(0) != 109)
                    throw BoletoError(QStringLiteral(
                        "Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4)."));
            },
        .prepararTitulo =
            [](Contexto& c) {
                // A reference, so the instructions set below change the caller's title and are
                // what columns 157-160 then send.
                TZEDiTitulo& t = c.t();
                QString dias = QStringLiteral("00");
                // Protest needs a valid date later than the due date; due on 10 March and
                // protested on 15 March gives "5". In other cases the days stay "00" and the
                // instructions are left alone.
                if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
                    dias = QString::number(DiasEntre(t.Vencimento(), t.DataProtesto()));
                    // Adds "06" only if neither instruction already holds it, so preparing the
                    // same title twice changes nothing more.
                    if (t.Instrucao1.trimmed() != QLatin1String("06") &&
                        t.Instrucao2.trimmed() != QLatin1String("06")) {
                        // The first instruction is used when it is blank; otherwise the second
                        // becomes "06", replacing whatever it held.
                        if (t.Instrucao1.trimmed().isEmpty())
                            t.Instrucao1 = QStringLiteral("06");
                        else
                            t.Instrucao2 = QStringLiteral("06");
                    }
                }
                // Stored whether or not there is a protest, because columns 392-393 read this key
                // for each title.
                c.valores.insert(QStringLiteral("protesto"), dias);
            }};
}

// Sofisa's codes read into the types, each type written back with Itaú's code.
TabelaOcorrencias ocorrenciasSofisaItau()
{
    // Reading is many to one: codes 5 and 22 both give toRetornoDadosAlterados, so a type alone
    // does not tell which code arrived.
    TabelaOcorrencias t{
        .linhas = {{1, toRetornoEntradaConfirmadaNaCIP, QString()},
                   {2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
                   {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
                   {5, toRetornoDadosAlterados, QStringLiteral("05-Campo Livre Alterado")},
                   {6, toRetornoLiquidado, QStringLiteral("06-Liquidação Normal")},
                   {8, toRetornoLiquidadoEmCartorio, QStringLiteral("08-Liquidação em Cartório")},
                   {9, toRetornoBaixaAutomatica, QStringLiteral("09-Baixa Automática")},
                   {10, toRetornoBaixaPorTerSidoLiquidado, QStringLiteral("10-Baixa por ter sido liquidado")},
                   {12, toRetornoAbatimentoConcedido, QStringLiteral("12-Confirma Abatimento")},
                   {13, toRetornoAbatimentoCancelado, QStringLiteral("13-Abatimento Cancelado")},
                   {14, toRetornoVencimentoAlterado, QStringLiteral("14-Vencimento Alterado")},
                   {15, toRetornoBaixaRejeitada, QStringLiteral("15-Baixa Rejeitada")},
                   {16, toRetornoInstrucaoRejeitada, QStringLiteral("16-Instrução Rejeitada")},
                   {19, toRetornoRecebimentoInstrucaoProtestar,
                    QStringLiteral("19-Confirma Recebimento de Ordem de Protesto")},
                   {20, toRetornoRecebimentoInstrucaoSustarProtesto,
                    QStringLiteral("20-Confirma Recebimento de Ordem de Sustação")},
                   {22, toRetornoDadosAlterados, QString()},
                   {23, toRetornoEncaminhadoACartorio, QStringLiteral("23-Título enviado para cartório")},
                   {24, toRetornoRecebimentoInstrucaoNaoProtestar,
                    QStringLiteral("24-Confirma recebimento de ordem de não protestar")},
                   {28, toRetornoDebitoTarifas,
                    QStringLiteral("28-Débito de Tarifas/Custas – Correspondentes")},
                   {40, toRetornoTarifaOcorrencias,
                    QStringLiteral("40-Tarifa de Entrada (debitada na Liquidação)")},
                   {43, toRetornoBaixaPorProtesto, QStringLiteral("43-Baixado por ter sido protestado")},
                   {96, toRetornoDebitoMensalTarifasOutrasInstrucoes, QString()},
                   {97, toRetornoTarifaMensalBaixasCarteira, QString()},
                   {98, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, QString()},
                   {99, toRetornoDebitoMensalTarifasSustacaoProtestos, QString()}},
        .tipoPadrao = toRetornoOutrasOcorrencias,
        .codigoPadrao = QStringLiteral("02")};
    // Itaú's lines marked soLeitura are skipped, so they supply no code for writing a type back.
    for (const auto& l : TZEDiBancoItau().ocorrencias.linhas)
        if (!l.soLeitura)
            t.codigosDosTipos.emplace_back(l.tipo, l.codigo);
    return t;
}

// Sets the bank's number to the correspondent's while a return is read, back again after.
class NumeroDoCorrespondenteSofisaItau
{
public:
    // The current number is saved in the initializer list, before the body overwrites it.
    explicit NumeroDoCorrespondenteSofisaItau(TZEDiBancoClass& b) : b_(b), numero_(b.Numero)
    {
        b.Numero = b.NumeroCorrespondente;
    }
    // Being a destructor, this restores the number even when the reading throws.
    ~NumeroDoCorrespondenteSofisaItau() { b_.Numero = numero_; }
    // Copying is forbidden because a copy, on being destroyed, would put the old number back while
    // the reading is still going on.
    NumeroDoCorrespondenteSofisaItau(const NumeroDoCorrespondenteSofisaItau&) = delete;
    NumeroDoCorrespondenteSofisaItau& operator=(const NumeroDoCorrespondenteSofisaItau&) = delete;

private:
    // Held by reference and not owned: the bank object must outlive this guard.
    TZEDiBancoClass& b_;
    int numero_;
};

} // namespace

const boleto::DescricaoBanco& TZEDiBancoSofisaItau()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const DescricaoBanco d = [] {
        // A copy, so the assignments below leave Itaú's own description untouched. Whatever is not
        // assigned here stays as Itaú has it, and a change made there reaches this bank as well.
        DescricaoBanco s = TZEDiBancoItau();
        s.nomeClasse = QStringLiteral("TZEDiBancoSofisaItau");
        s.nome = QStringLiteral("BANCO SOFISA SA");
        s.numeroCorrespondente = 637;
        s.ocorrencias = ocorrenciasSofisaItau();
        // Drops the CNAB 240 occurrences that came with the copy; recusa240 below supplies the
        // refusal text for that layout.
        s.ocorrencias240.reset();
        s.remessa400 = remessaSofisaItau();
        s.recusa240 = QStringLiteral("Não permitido para o layout deste banco.");
        s.regras.LerRetorno400 = [](TZEDiBancoClass& b, const QStringList& linhas) {
            // Must be a named variable: an unnamed temporary would be destroyed at the end of this
            // statement, restoring the number before the file is read.
            NumeroDoCorrespondenteSofisaItau numero(b);
            // The first detail names the beneficiary's code at the correspondent; it replaces the
            // configured one only when the component reads the beneficiary from the file.
            if (b.Boleto().LeCedenteRetorno)
                b.Cedente().CodigoCedente = Trecho(linhas.value(1), 18, 37).trimmed();
            b.LerRetorno400Padrao(linhas);
        };
        return s;
    }();
    return d;
}
