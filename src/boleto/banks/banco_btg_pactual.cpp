/*
 * Supplies the engine with one DescricaoBanco holding this bank's field tables, return reader,
 * occurrence and command tables, digit rule and a few replacement rules. Each table row names a
 * range of positions and where its value comes from; remessaBTG combines the rows with the base
 * layouts of padrao, while retornoBTG starts from the base return and exchanges single fields. The
 * description is built on the first call of TZEDiBancoBTGPactual and then shared as a constant, so
 * title and beneficiary data arrive only through the Contexto, bank or title given to each lambda.
 * Text that cannot be used, such as a wallet that is no number, ends in a BoletoError.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Bank 208, BTG Pactual: CNAB 240 only, segments P and Q for every title, R for a fine or a
// message and S for a longer message; the batch trailer carries the titles' total. The nosso
// número digit is módulo 11 over wallet and number, "P" for a remainder of 1.
namespace {

using namespace boleto;
using enum TipoCampo;

// The wallet as a number, for the free field and the printed nosso número, which each give it a
// width of their own. Text that LerInteiro cannot read stops the title with an error that names
// it, so no made-up wallet reaches a barcode.
int carteiraBTG(const TZEDiTitulo& t)
{
    const auto n = LerInteiro(t.Carteira());
    if (!n)
        throw BoletoError(QStringLiteral("Título %1: a carteira \"%2\" não é um número.")
                              .arg(t.Identificacao(), t.Carteira()));
    return int(*n);
}

// The caller decides through condicao whether the date counts, and must test isValid() there,
// since the date is not checked again here. Both results are eight characters long: 5 March 2024
// gives "05032024", a date that does not count gives "00000000".
QString dataOuZerosBTG(bool condicao, const QDate& data)
{
    return condicao ? DataTexto(data, QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

// The message lines of segment R (1 and 2) or S (3 to 7), each in 40 positions.
QString mensagemBTG(const TZEDiTitulo& t, int primeira, int quantas)
{
    QString r;
    for (int i = primeira; i < primeira + quantas; ++i)
        r += PadDireita(t.Mensagem.value(i), 40);
    return r;
}

// Title kinds and their two-digit codes, built once on the first call and returned by reference
// afterwards. A code is nothing but the place of the mnemonic in the list, so inserting, removing
// or reordering an entry renumbers those behind it; a new kind belongs at the end.
const TabelaCodigos& especiesBTG()
{
    static const TabelaCodigos t = [] {
        // aparar is off because the row for positions 107-108 trims the title's kind before it
        // asks for the code. "99" is the code for a kind that is not in the list.
        TabelaCodigos e{.ignorarCaixa = true, .aparar = false, .padrao = QStringLiteral("99")};
        const char* const mnemonicos[] = {"CH",  "DM",  "DMI", "DS",  "DSI", "DR", "LC",  "NCC", "NCE",
                                          "NCI", "NCR", "NP",  "NPR", "TM",  "TS", "NS",  "RC",  "FAT",
                                          "ND",  "AP",  "ME",  "PC",  "NF",  "DD", "CPR", "WAA", "DAE",
                                          "DAM", "DAU", "EC",  "CCC", "DPD", "BDA"};
        int n = 0;
        // n grows before it is used, so the count starts at one: CH becomes "01", DM "02" and BDA,
        // the thirty-third, "33".
        for (const char* m : mnemonicos)
            e.linhas.emplace_back(QString::fromLatin1(m), ZerosEsquerda(++n, 2));
        return e;
    }();
    return t;
}

// The command code for what the title asks of the bank, as the engine derives it from the type of
// its original occurrence. The row with the days for baixa compares this text with "01".
QString codigoMovimentoBTG(const Contexto& c)
{
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

// Shared by the file header and the batch header, so that both carry the same agreement code.
constexpr auto convenioBtgPactual = [](const Contexto& c) { return c.cedente.Convenio; };

// The account without punctuation. Three tables use it, each with a field of twelve positions, so
// the account reads the same in both headers and in segment P.
constexpr auto contaBtgPactual = [](const Contexto& c) { return SomenteDigitos(c.cedente.Conta()); };

// Positions count from 1 and include both ends: 33 to 52 is twenty characters and 58 to 58 is one.
// The rows are combined with the standard file header in remessaBTG.
constexpr LinhaLayout kRemessaBTGHeaderArquivo[] = {
    {33, 52, A, "Convênio", convenioBtgPactual},
    {58, 58, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {59, 70, N, "Conta", contaBtgPactual},
    {71, 71, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(72, 72),
    {103, 132, A, "Nome do banco", "BANCO BTG PACTUAL S.A."},
    LinhaLayout::Brancos(172, 240)};

// The agreement, branch digit, account and account digit stand one position further right than in
// the file header (34 instead of 33, 59 instead of 58, and so on). Copying a row from one table to
// the other therefore needs its range moved. Position 73 carries the joint digit of branch and
// account, where the file header leaves a blank at 72.
constexpr LinhaLayout kRemessaBTGHeaderLote[] = {
    {34, 53, A, "Convênio", convenioBtgPactual},
    {59, 59, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {60, 71, N, "Conta", contaBtgPactual},
    {72, 72, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    {73, 73, A, "Dígito agência/conta",
     [](const Contexto& c) { return c.cedente.DigitoVerificadorAgenciaConta; }},
    LinhaLayout::Zeros(184, 191, "Número da remessa")};

constexpr LinhaLayout kRemessaBTGTrailerLote[] = {LinhaLayout::Zeros(24, 29, "Títulos do lote")};

// The fields of segment P that this bank fills in its own way. A code and the date or number of
// days that goes with it are separate rows, each working from the title again, so a change to the
// condition of one usually has to be made in its companion as well.
constexpr LinhaLayout kRemessaBTGCampos[] = {
    {18, 22, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
    LinhaLayout::Brancos(23, 23),
    {24, 35, N, "Conta", contaBtgPactual},
    {36, 36, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(37, 37),
    {38, 57, A, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {58, 58, N, "Carteira",
     [](const Contexto& c) {
         // The digit comes from the characteristic of the title and not from its wallet number. A
         // characteristic without a case of its own goes out as "1".
         switch (c.t().CaracTitulo) {
         case tcVinculada:
             return QStringLiteral("2");
         case tcCaucionada:
             return QStringLiteral("3");
         case tcDescontada:
             return QStringLiteral("4");
         case tcVendor:
             return QStringLiteral("5");
         default:
             return QStringLiteral("1");
         }
     }},
    {59, 59, N, "Forma de cadastramento",
     [](const Contexto& c) {
         // Only the simple wallet type gives "2"; the other types share "1".
         return c.cedente.TipoCarteira == tctSimples ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {60, 60, N, "Tipo de documento",
     [](const Contexto& c) {
         return c.cedente.TipoDocumento == 2 ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {61, 61, N, "Emissão do boleto",
     [](const Contexto& c) {
         // Who issues the boleto and who distributes it are two settings of the beneficiary,
         // tested one by one. A bank that issues while the beneficiary distributes gives "1" here
         // and "2" in the next position.
         return c.cedente.ResponEmissao == tbBancoEmite ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {62, 62, N, "Distribuição do boleto",
     [](const Contexto& c) {
         return c.cedente.IdentDistribuicao == tbBancoDistribui ? QStringLiteral("1") : QStringLiteral("2");
     }},
    LinhaLayout::Brancos(106, 106),
    {107, 108, N, "Espécie do título",
     [](const Contexto& c) { return especiesBTG().codigo(c.t().EspecieDoc.trimmed()); }},
    {118, 118, N, "Código de juros",
     [](const Contexto& c) {
         // A code set on the title wins over the amount, and only its first character is used
         // because the field has one position: "12" is written as "1". Without a code the amount
         // decides, "1" for positive interest and "3" for none.
         const QString codigo = c.t().CodigoMora().trimmed();
         if (!codigo.isEmpty())
             return codigo.left(1);
         return c.t().ValorMoraJuros.positivo() ? QStringLiteral("1") : QStringLiteral("3");
     }},
    {119, 126, N, "Data de juros",
     [](const Contexto& c) {
         // Both conditions are needed: interest without a valid date writes zeros instead of
         // formatting an invalid date, and a date left on a title without interest is not sent.
         return dataOuZerosBTG(c.t().ValorMoraJuros.positivo() && c.t().DataMoraJuros.isValid(),
                               c.t().DataMoraJuros);
     }},
    {127, 141, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) {
         // A discount needs a valid date to get "1" or "2", chosen by TipoDesconto. A positive
         // discount without a date becomes "3", and no discount "0", whatever its type or date
         // say.
         const TZEDiTitulo& t = c.t();
         if (t.ValorDesconto.positivo() && t.DataDesconto.isValid())
             return t.TipoDesconto == 2 ? QStringLiteral("2") : QStringLiteral("1");
         return t.ValorDesconto.positivo() ? QStringLiteral("3") : QStringLiteral("0");
     }},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) {
         // The same test as in the code of the discount, so codes "1" and "2" come with a date and
         // codes "0" and "3" with eight zeros.
         return dataOuZerosBTG(c.t().ValorDesconto.positivo() && c.t().DataDesconto.isValid(),
                               c.t().DataDesconto);
     }},
    {196, 220, A, "Uso da empresa",
     [](const Contexto& c) { return c.t().SeuNumero.isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero; }},
    {221, 221, N, "Código de protesto",
     [](const Contexto& c) {
         // Protest is asked for only when its date falls at least one day after the due date. Due
         // on the 10th with protest on the 15th makes 5 days and code "1"; protest on the due date
         // itself makes 0 days and code "3".
         return comum::DiasAposVencimento(c.t(), c.t().DataProtesto()) > 0 ? QStringLiteral("1")
                                                                           : QStringLiteral("3");
     }},
    {222, 223, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) {
         // The same count of days that chose the code before it, appended straight to the record's
         // text instead of being returned.
         AcrescentarNumero(saida, comum::DiasAposVencimento(c.t(), c.t().DataProtesto()));
     }},
    {224, 224, N, "Código de baixa",
     [](const Contexto& c) {
         // The code looks at DataBaixa alone: a baixa after the due date gives "1", otherwise "2".
         return comum::DiasAposVencimento(c.t(), c.t().DataBaixa) > 0 ? QStringLiteral("1")
                                                                      : QStringLiteral("2");
     }},
    {225, 227, N, "Dias para baixa", [](const Contexto& c) {
         // Days are sent only with command "01"; any other command carries zero, whatever dates
         // the title has.
         if (codigoMovimentoBTG(c) != QLatin1String("01"))
             return QStringLiteral("0");
         const TZEDiTitulo& t = c.t();
         // The longer of the two terms counts: a payment limit 30 days after the due date and a
         // baixa after 60 give 60.
         return QString::number(std::max(comum::DiasAposVencimento(t, t.DataLimitePagto),
                                         comum::DiasAposVencimento(t, t.DataBaixa)));
     }}};

// Fine and first two message lines share this segment, so it may be sent for one of them while the
// fields of the other stay empty. remessaBTG attaches the condition that decides whether it is
// written.
constexpr LinhaLayout kRemessaBTGSegmentoR[] = {
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         // The zero matters when the segment exists only for its message. Otherwise the code tells
         // how the amount is to be read, "1" for a fixed value and "2" for a percentage.
         if (!c.t().PercentualMulta.positivo())
             return QStringLiteral("0");
         return c.t().MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2");
     }},
    // A fine without its own date writes no date (never the calendar's day zero).
    {67, 74, N, "Data da multa",
     [](const Contexto& c) {
         return dataOuZerosBTG(c.t().PercentualMulta.positivo() && c.t().DataMulta.isValid(),
                               c.t().DataMulta);
     }},
    {100, 179, A, "Mensagem 1 e 2", [](const Contexto& c) { return mensagemBTG(c.t(), 0, 2); }},
    LinhaLayout::Brancos(180, 199),
    LinhaLayout::Zeros(200, 215),
    LinhaLayout::Brancos(216, 216),
    LinhaLayout::Zeros(217, 228),
    LinhaLayout::Brancos(229, 230),
    {231, 231, N, "Aviso para débito", "0"},
    LinhaLayout::Brancos(232, 240)};

// Laid over the standard segment R, which is why the segment letter at position 14 is written
// again. Five lines of 40 characters fill the 200 positions from 19 to 218, and the blanks after
// them clear what segment R would put there.
constexpr LinhaLayout kRemessaBTGSegmentoS[] = {
    {14, 14, A, "Segmento", "S"},
    {18, 18, N, "Tipo de impressão", "2"},
    {19, 218, A, "Mensagens 3 a 7", [](const Contexto& c) { return mensagemBTG(c.t(), 2, 5); }},
    LinhaLayout::Brancos(219, 240)};

// Composes the remittance from the standard records without changing the shared base, since com()
// works on constants and hands back a new record. The segments are added in the order P, Q, R, S,
// with conditions for the last two only.
Remessa240 remessaBTG()
{
    const Remessa240& base = padrao::Remessa240Base();
    Remessa240 r;
    r.headerArquivo = base.headerArquivo.com(Campos(kRemessaBTGHeaderArquivo));
    r.headerLote = base.headerLote.com(Campos(kRemessaBTGHeaderLote));
    r.trailerLote = base.trailerLote.com(Campos(kRemessaBTGTrailerLote));
    r.trailerArquivo = base.trailerArquivo;

    r.segmentos.push_back(padrao::SegmentoP().com(Campos(kRemessaBTGCampos)));
    // The payer and guarantor fields come from a helper as a fresh list, so the closing zeros and
    // blanks added for this bank stay local to it.
    std::vector<Campo> q = comum::SacadoEAvalistaSegmentoQ();
    q.insert(q.end(), {Campo::Zeros(210, 232), Campo::Brancos(233, 240)});
    r.segmentos.push_back(padrao::SegmentoQ().com(std::move(q)));
    LayoutRegistro segmentoR = padrao::SegmentoR().com(Campos(kRemessaBTGSegmentoR));
    // Either reason is enough. A title with neither a positive fine nor a message has no segment
    // R.
    segmentoR.presente = [](const Contexto& c) {
        return c.t().PercentualMulta.positivo() || !c.t().Mensagem.isEmpty();
    };
    r.segmentos.push_back(segmentoR);
    LayoutRegistro segmentoS =
        padrao::SegmentoR().com(Campos(kRemessaBTGSegmentoS), QStringLiteral("Segmento S"));
    // The first two lines already travel in segment R, so this one starts with the third. More
    // than two lines also means that the message is not empty, hence a segment S is never sent
    // without its segment R.
    segmentoS.presente = [](const Contexto& c) { return c.t().Mensagem.size() > 2; };
    r.segmentos.push_back(segmentoS);
    return r;
}

// Starts from a copy of the standard return and exchanges three fields whose position or meaning
// differs for this bank; the other fields are read as the standard does.
Retorno240 retornoBTG()
{
    Retorno240 r = padrao::Retorno240Base();
    // Finds the field by its name and replaces it where it stands, which keeps the reading order.
    // Only the first match is replaced, and a name that is not found changes nothing and raises no
    // error, so the names used below must match the standard ones letter by letter.
    const auto trocar = [](std::vector<CampoRetorno>& campos, CampoRetorno novo) {
        for (CampoRetorno& c : campos)
            if (c.nome == novo.nome) {
                c = std::move(novo);
                return;
            }
    };
    // The bank puts the 11 digits at 38-48 with blanks after them; banks writing this layout for
    // it fill 38-57 right-aligned. Whatever stands past 48 means the value ends at 57.
    trocar(r.segmentoT,
           {38, 57, QStringLiteral("Nosso número"), [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                // v holds positions 38 to 57, so mid(11) is what stands past 48. "12345678901"
                // followed by nine blanks yields its first eleven characters; nine zeros followed
                // by "12345678901" yields its last eleven. Both forms give the same number.
                t.SetNossoNumero(v.mid(11).trimmed().isEmpty()
                                     ? v.left(11)
                                     : Ultimos(v.trimmed(), c.banco.TamanhoMaximoNossoNum));
            }});
    trocar(r.segmentoT, {58, 59, QStringLiteral("Carteira"), ler::Carteira()});
    // The occurrence date is the one of 158-165 when the bank gives it, else the usual 138-145.
    trocar(
        r.segmentoU,
        {138, 165, QStringLiteral("Data da ocorrência"), [](Contexto& c, TZEDiTitulo& t, const QString& v) {
             // v starts at 138, so offset 20 is position 158. Only the day is tested: blank or
             // "00" there selects the first eight characters, and so does a line too short to
             // reach 158.
             const QString d = v.mid(20, 2).trimmed().isEmpty() || v.mid(20, 2) == QLatin1String("00")
                                   ? v.left(8)
                                   : v.mid(20, 8);
             // Eight zeros mean that no date was given, and the title keeps the occurrence date it
             // had.
             if (d != QLatin1String("00000000"))
                 t.DataOcorrencia = LerData(d, QStringLiteral("ddMMyyyy"), c.agora.date().year());
         }});
    return r;
}

// Joins two lists by code, one with the type of each occurrence and one with its text. A code in
// neither, such as 10, falls to the default type.
TabelaOcorrencias ocorrenciasBTG()
{
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .zeroNenhum = true};
    const std::pair<int, TZEDiTipoOcorrencia> codigos[] = {
        {2, toRetornoRegistroConfirmado},
        {3, toRetornoRegistroRecusado},
        {4, toRetornoTransferenciaCarteiraEntrada},
        {5, toRetornoTransferenciaCarteiraBaixa},
        {6, toRetornoLiquidado},
        {7, toRetornoRecebimentoInstrucaoConcederDesconto},
        {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
        {9, toRetornoBaixaAutomatica},
        {11, toRetornoTituloEmSer},
        {12, toRetornoAbatimentoConcedido},
        {13, toRetornoAbatimentoCancelado},
        {14, toRetornoVencimentoAlterado},
        {15, toRetornoBaixadoFrancoPagamento},
        {17, toRetornoLiquidadoSemRegistro},
        {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto},
        {23, toRetornoEntradaEmCartorio},
        {24, toRetornoRetiradoDeCartorio},
        {25, toRetornoBaixaPorProtesto},
        {26, toRetornoInstrucaoRejeitada},
        {27, toRetornoAlteracaoUsoCedente},
        {28, toRetornoDebitoTarifas},
        {29, toRetornoOcorrenciasDoSacado},
        {30, toRetornoAlteracaoDadosRejeitados},
        {33, toRetornoAcertoDadosRateioCredito},
        {34, toRetornoCancelamentoDadosRateio},
        {35, toRetornoDesagendamentoDebitoAutomatico},
        {36, toRetornoConfirmacaoEmailSMS},
        {37, toRetornoEmailSMSRejeitado},
        {38, toRetornoAlterarPrazoLimiteRecebimento},
        {39, toRetornoDispensarPrazoLimiteRecebimento},
        {40, toRetornoAlteracaoSeuNumero},
        {41, toRetornoAcertoControleParticipante},
        {42, toRetornoDadosAlterados},
        {43, toRetornoAlterarSacadorAvalista},
        {44, toRetornoChequeDevolvido},
        {45, toRetornoChequeCompensado},
        {46, toRetornoProtestoSustado},
        {47, toRetornoProtestoImediatoFalencia},
        {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
        {49, toRetornoTipoCobrancaAlterado},
        {50, toRetornoChequePendenteCompensacao},
        {51, toRetornoTituloDDAReconhecidoPagador},
        {52, toRetornoTituloDDANaoReconhecidoPagador},
        {53, toRetornoTituloDDARecusadoCIP},
        {54, toRetornoBaixaTituloNegativadoSemProtesto},
        {55, toRetornoConfirmacaoDePedidoDeDispensaDeMulta},
        {56, toRetornoConfirmacaoDoPedidoDeCobrancaDeMulta},
        {57, toRetornoRecebimentoInstrucaoAlterarJuros},
        {58, toRetornoAlterarDataDesconto},
        {59, toRetornoConfirmacaoDoPedidoDeAlteracaoDoBeneficiarioDoTitulo},
        {60, toRetornoRecebimentoInstrucaoDispensarJuros},
        {61, toRetornoConfirmacaoAlteracaoValorNominal},
        {62, toRetornoTituloSustadoJudicialmente},
        {63, toRetornoTituloSustadoJudicialmente},
        {64, toRetornoConfirmacaoDeAlteracaoDoValorMinimopercentual},
        {65, toRetornoConfirmacaoDeAlteracaoDoValorMaximopercentual}};
    // Kept apart from the types because some codes, 7 and 33 among them, have no text of their
    // own. A text whose code is missing from the list of types would never be used, since the loop
    // below walks the types.
    const std::pair<int, const char*> textos[] = {
        {2, "02 – Entrada confirmada"},
        {3, "03 – Entrada Rejeitada"},
        {4, "04 – Transferência de Carteira/Entrada"},
        {5, "05 – Transferência de Carteira/Baixa"},
        {6, "06 – Liquidação"},
        {9, "09 – Baixa"},
        {11, "11 – Títulos em Carteira (em ser)"},
        {12, "12 – Confirmação Recebimento Instrução de Abatimento"},
        {13, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
        {15, "15 – Franco de Pagamento"},
        {17, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, "19 – Confirmação Recebimento Instrução de Protesto"},
        {20, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, "23 – Remessa a Cartório"},
        {24, "24 – Retirada de Cartório e Manutenção em Carteira"},
        {25, "25 – Protestado e Baixado"},
        {26, "26 – Instrução Rejeitada"},
        {27, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
        {28, "28 – Débito de Tarifas/Custas"},
        {29, "29 – Ocorrências do Sacado"},
        {30, "30 – Alteração de Dados Rejeitada"},
        {44, "44 – Título pago com cheque devolvido"},
        {50, "50 – Título pago com cheque pendente de compensação"}};
    // texto starts empty for each code and stays so when no text matches. The literals hold
    // accented letters and long dashes, hence fromUtf8.
    for (const auto& [codigo, tipo] : codigos) {
        QString texto;
        for (const auto& [c, tx] : textos)
            if (c == codigo)
                texto = QString::fromUtf8(tx);
        // Code 62 reads as the type that code 63 stands for when written back.
        t.linhas.push_back({codigo, tipo, texto, codigo == 62});
    }
    return t;
}

// Declared as never returning, so an attempt to read a CNAB 400 return ends in an error instead of
// an empty result. The text repeats that of recusa400 in the description below; the two should be
// changed together.
[[noreturn]] void recusarCnab400BTG()
{
    throw BoletoError(QStringLiteral("Não permitido para o layout CNAB400 deste banco."));
}

} // namespace

boleto::TabelaMotivos MotivosBTGPactual();
// The widths 4, 2, 11, 7 and 1 add up to the 25 positions set as the record's size. The account is
// cut to its last seven characters, the same number as tamanhoConta.
constexpr LinhaLayout kTZEDiBancoBTGPactualCampoLivre[] = {
    {1, 4, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
    {5, 6, N, "Carteira",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, carteiraBTG(c.t())); }},
    {7, 17, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {18, 24, N, "Conta", [](const Contexto& c) { return Ultimos(c.cedente.Conta(), 7); }},
    {25, 25, N, "Zero", "0"}};

// The entry point of this bank. The description is a local static, built once from the functions
// above, and the reference stays valid until the program ends. Designated initializers must follow
// the order in which DescricaoBanco declares its members.
const boleto::DescricaoBanco& TZEDiBancoBTGPactual()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoBTGPactual"),
        .numero = 208,
        .digito = 1,
        .nome = QStringLiteral("BTG Pactual"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 11,
        .tamanhoNumeroDocumento = 20,
        .layoutVersaoArquivo = 103,
        .layoutVersaoLote = 60,
        .densidadeGravacao = QStringLiteral("01600"),
        .digitoNossoNumero = RegraDigito{.pesoFinal = 7, .substituicoes = {{0, "0"}, {1, "P"}}},
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoBTGPactualCampoLivre)},
        .ocorrencias = ocorrenciasBTG(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaConcederDesconto},
                                {9, toRemessaProtestar},
                                {11, toRemessaSustarProtesto}}},
        .motivos = MotivosBTGPactual(),
        .recusa400 = QStringLiteral("Não permitido para o layout CNAB400 deste banco."),
        .remessa240 = remessaBTG(),
        .retorno240 = retornoBTG(),
        .regras = {
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // The printed form: wallet 1 and number 00000000123 read "001/00000000123-"
                    // followed by the check digit. The wallet has three digits here but two in the
                    // free field.
                    return ZerosEsquerda(carteiraBTG(t), 3) + QLatin1Char('/') + t.NossoNumero() +
                           QLatin1Char('-') + b.CalcularDigitoVerificador(t);
                },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    // The last four characters of the branch, a slash and the beneficiary code as
                    // it is stored, for example "0050/123".
                    return Ultimos(b.Cedente().Agencia(), 4) + QLatin1Char('/') + b.Cedente().CodigoCedente;
                },
            .ValidarDigitoAgencia = [](TZEDiBancoClass&) {},
            .ValidarDigitoConta = [](TZEDiBancoClass&) {},
            .CodMotivoRejeicaoToDescricao =
                [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, int motivo) {
                    // The standard lookup comes first, over this bank's table of motives, and
                    // whatever text it finds is kept. The motive goes in as plain decimal text, so
                    // 5 is looked up as "5".
                    const QString texto = b.CodMotivoPadrao(b.Motivos(), tipo, QString::number(motivo), true);
                    // Entries and instructions without a text of their own read "Outros motivos".
                    static const TZEDiTipoOcorrencia comOutros[] = {
                        toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoInstrucaoRejeitada,
                        toRetornoAlteracaoDadosRejeitados};
                    if (texto.isEmpty() &&
                        std::find(std::begin(comOutros), std::end(comOutros), tipo) != std::end(comOutros))
                        return QStringLiteral("XX-Outros motivos");
                    // For the types outside the list above, an unknown motive comes back as an
                    // empty text.
                    return texto;
                },
            .LerRetorno400 = [](TZEDiBancoClass&, const QStringList&) { recusarCnab400BTG(); }}};
    return d;
}
