#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Bank 341 as its layouts give it: the DAC by wallet, the command and occurrence codes of each
// layout, the CNAB 240 segments' own fields and the CNAB 400 return's beneficiary.
namespace {

using namespace boleto;

QString cabecalhoRetornoItau(const QString& agenciaConta, const QString& digito, const QString& nome)
{
    return Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                       {27, agenciaConta},
                       {38, digito},
                       {47, nome},
                       {77, QStringLiteral("341BANCO ITAU SA")},
                       {95, QStringLiteral("070325")}});
}

// The DAC over wallet and number for the wallets the bank lists, over branch, account, wallet
// and number for the others; the printed nosso número and the bar code carry the same digits.
TEST(Itau, DacPorCarteiraNossoNumeroImpressoECodigoDeBarras)
{
    struct Caso
    {
        const char* carteira;
        const char* impresso;
        const char* codigoBarras;
    };
    const Caso casos[] = {
        {"109", "109/00000008-1", "34197103700000300001090000000810123123456000"},
        {"104", "104/00000008-3", "34191103700000300001040000000830123123456000"},
        {"175", "175/00000008-2", "34192103700000300001750000000820123123456000"},
    };
    auto b = NovoBoleto(cobItau);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("8"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carteira);
        t.SetCarteira(QString::fromLatin1(c.carteira));
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso));
        EXPECT_EQ(b->Banco.MontarCodigoBarras(t), QString::fromLatin1(c.codigoBarras));
    }
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("0123/12345-6"));
}

// The special wallets' record "61" carries the wallet, the number and the DAC the printed number
// ends in (over branch, account, wallet and number).
TEST(Itau, DacDoRegistroDaCarteiraEspecial)
{
    auto especial = NovoBoleto(cobItau);
    NovoTitulo(*especial, QDate(2025, 3, 31), 30000, QStringLiteral("8")).SetCarteira(QStringLiteral("102"));
    NovoTitulo(*especial, QDate(2025, 3, 31), 30000, QStringLiteral("12345678"))
        .SetCarteira(QStringLiteral("102"));
    QStringList registros61;
    for (const QString& l : LinhasCrLf(Remessa(*especial)))
        if (l.startsWith(QLatin1String("61")))
            registros61 << l.mid(14, 12);
    EXPECT_EQ(registros61, QStringList({QStringLiteral("102000000086"), QStringLiteral("102123456785")}));
}

// The payer's street, number and complement joined by single blanks and cut to 40, in the CNAB 400
// detail and the special wallets' record "61" (upper-cased) and in the CNAB 240 segment Q (as typed).
TEST(Itau, EnderecoDoSacadoNosRegistros)
{
    struct Caso
    {
        const char* complemento;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Sala 2", "Rua das Flores 10 Sala 2"},
        {"", "Rua das Flores 10"},
        {"Bloco B, apartamento 1234", "Rua das Flores 10 Bloco B, apartamento 1"},
    };
    struct Registro
    {
        TZEDiLayoutRemessa layout;
        const char* carteira;
        int linha;
        int inicio;
    };
    const Registro registros[] = {{c400, "109", 1, 275}, {c400, "102", 1, 126}, {c240, "109", 3, 74}};
    for (const Registro& r : registros) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(r.carteira) + (r.layout == c240 ? " 240 " : " 400 ") + c.complemento);
            auto b = NovoBoleto(cobItau, r.layout);
            TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("8"));
            t.SetCarteira(QString::fromLatin1(r.carteira));
            t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
            t.Sacado.Numero = QStringLiteral("10");
            t.Sacado.Complemento = QString::fromUtf8(c.complemento);
            const QStringList l = LinhasCrLf(Remessa(*b));
            ASSERT_GT(l.size(), r.linha);
            const QString esperado = QString::fromLatin1(c.esperado).leftJustified(40);
            EXPECT_EQ(l[r.linha].mid(r.inicio - 1, 40), r.layout == c400 ? esperado.toUpper() : esperado);
        }
    }
}

// Positions 352-391 of the CNAB 400 detail: with instruction 94 the message's first 30 characters;
// with 93 those filled to 30, four blanks and the date of interest; else the guarantor's name so.
TEST(Itau, Remessa400SacadorOuMensagem)
{
    struct Caso
    {
        const char* instrucao1;
        const char* instrucao2;
        bool juros;
        const char* esperado;
    };
    const Caso casos[] = {
        {"94", "", false, "PAGAR ATE O VENCIMENTO NAO REC"},
        {"", " 93", true, "PAGAR ATE O VENCIMENTO NAO REC    010425"},
        {"93", "", false, "PAGAR ATE O VENCIMENTO NAO REC    000000"},
        {"", "", false, "MARIA SOUZA                       000000"},
        {"", "", true, "MARIA SOUZA                       010425"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.instrucao1) + "/" + c.instrucao2);
        auto b = NovoBoleto(cobItau);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("8"));
        t.SetCarteira(QStringLiteral("109"));
        t.Instrucao1 = QString::fromLatin1(c.instrucao1);
        t.Instrucao2 = QString::fromLatin1(c.instrucao2);
        t.Mensagem = {QStringLiteral("  Pagar ate o vencimento "),
                      QStringLiteral("Nao receber apos 30 dias")};
        t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
        if (c.juros) {
            t.ValorMoraJuros = Decimal(1);
            t.DataMoraJuros = QDate(2025, 4, 1);
        }
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(l[1].mid(351, 40), QString::fromLatin1(c.esperado).leftJustified(40));
    }
}

// Positions 2-17 of the CNAB 400 detail name the guarantor when its document has the digits of a
// CPF (type 3) or a CNPJ (type 4), else the beneficiary (its own type; 9 for a guarantor's
// document of another size); 174-179 the discount's date only with a discount; 392-393 the days of
// negativation, write-off or protest when that date comes after the due date.
TEST(Itau, Remessa400InscricaoDescontoEPrazo)
{
    struct Caso
    {
        const char* nome;
        const char* avalista;
        int desconto;
        TZEDiCodigoNegativacao codigo;
        int dias;
        const char* inscricao;
        const char* dataDesconto;
        const char* prazo;
    };
    const Caso casos[] = {
        {"sem avalista", "", 0, cnNenhum, 0, "0211222333000181", "000000", "00"},
        {"avalista com CPF", "987.654.321-00", 500, cnNenhum, 0, "0300098765432100", "200325", "00"},
        {"avalista com CNPJ", "44.555.666/0001-77", 0, cnNegativar, 10, "0444555666000177", "000000", "10"},
        {"avalista de 5 dígitos", "12-345", 0, cnNaoNegativar, 10, "0911222333000181", "000000", "00"},
        {"baixa", "", 0, cnNenhum, 45, "0211222333000181", "000000", "45"},
        {"protesto", "", 0, cnProtestarCorrido, 5, "0211222333000181", "000000", "05"},
        {"não protestar", "", 0, cnNaoProtestar, 5, "0211222333000181", "000000", "00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobItau);
        const QDate vencimento(2025, 3, 31);
        TZEDiTitulo& t = NovoTitulo(*b, vencimento, 30000, QStringLiteral("8"));
        t.SetCarteira(QStringLiteral("109"));
        t.Sacado.SacadoAvalista.CNPJCPF = QString::fromUtf8(c.avalista);
        t.DataDesconto = QDate(2025, 3, 20);
        t.ValorDesconto = Decimal::deCentavos(c.desconto);
        t.CodigoNegativacao = c.codigo;
        if (c.codigo == cnNegativar || c.codigo == cnNaoNegativar) {
            t.DataNegativacao = vencimento.addDays(c.dias);
            t.DiasDeNegativacao = c.dias;
        } else if (c.codigo == cnNenhum && c.dias > 0) {
            t.DataBaixa = vencimento.addDays(c.dias);
        } else if (c.dias > 0) {
            t.DiasDeProtesto = c.dias;
            t.SetDataProtesto(vencimento.addDays(c.dias));
        }
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(l[1].mid(1, 16), QLatin1String(c.inscricao));
        EXPECT_EQ(l[1].mid(173, 6), QLatin1String(c.dataDesconto));
        EXPECT_EQ(l[1].mid(391, 2), QLatin1String(c.prazo));
    }
}

// The CNAB 400 detail's first instruction (157-158): a protest after the due date asks 81 in
// calendar days, 82 in business days, a negativation after it 66, each only where the caller gave
// none ("00" or blank); a given instruction stays, and the title keeps what was written.
TEST(Itau, Remessa400InstrucaoDeProtestoOuNegativacao)
{
    struct Caso
    {
        const char* nome;
        int diasProtesto; // -1: no protest date
        TZEDiTipoDiasInstrucao tipo;
        int diasNegativacao;
        const char* instrucao1;
        const char* esperado;
    };
    const Caso casos[] = {
        {"protesto em dias úteis", 5, diUteis, 0, "", "82"},
        {"protesto em dias corridos", 5, diCorridos, 0, "0", "81"},
        {"protesto com instrução dada", 5, diUteis, 0, "09", "09"},
        {"protesto no vencimento", 0, diUteis, 0, "", "00"},
        {"negativação", -1, diCorridos, 10, " 00", "66"},
        {"sem prazo", -1, diCorridos, 0, "", "00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobItau);
        const QDate vencimento(2025, 3, 31);
        TZEDiTitulo& t = NovoTitulo(*b, vencimento, 30000, QStringLiteral("8"));
        t.SetCarteira(QStringLiteral("109"));
        t.Instrucao1 = QString::fromLatin1(c.instrucao1);
        t.TipoDiasProtesto = c.tipo;
        if (c.diasProtesto >= 0) {
            t.DiasDeProtesto = c.diasProtesto;
            t.SetDataProtesto(vencimento.addDays(c.diasProtesto));
        }
        if (c.diasNegativacao > 0) {
            t.CodigoNegativacao = cnNegativar;
            t.DataNegativacao = vencimento.addDays(c.diasNegativacao);
            t.DiasDeNegativacao = c.diasNegativacao;
        }
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(l[1].mid(156, 2), QLatin1String(c.esperado));
        if (QLatin1String(c.esperado) != QLatin1String("00")) {
            EXPECT_EQ(t.Instrucao1.trimmed(), QLatin1String(c.esperado));
        }
    }
}

// The document kind: CNAB 240 ignores case and does not trim, CNAB 400 trims and keeps case.
TEST(Itau, EspecieDoDocumentoPorLayout)
{
    struct Caso
    {
        const char* especie;
        const char* cnab240;
        const char* cnab400;
    };
    const Caso casos[] = {{"DM", "01", "01"}, {"dm", "01", "99"},  {" DM ", "99", "01"}, {"CTR", "06", "99"},
                          {"CT", "99", "06"}, {"CPS", "17", "99"}, {"PS", "99", "17"},   {"BDP", "18", "99"},
                          {"ND", "13", "13"}, {"XX", "99", "99"}};
    for (TZEDiLayoutRemessa layout : {c240, c400}) {
        auto b = NovoBoleto(cobItau, layout);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
        for (const Caso& c : casos) {
            t.EspecieDoc = QString::fromLatin1(c.especie);
            EXPECT_EQ(b->Banco.BancoClass().DefineEspecieDoc(t),
                      QString::fromLatin1(layout == c240 ? c.cnab240 : c.cnab400))
                << c.especie << " " << layout;
        }
    }
}

// The command written by kind and layout, and the command read back: the two directions are
// separate tables.
TEST(Itau, ComandosDeRemessaNosDoisSentidos)
{
    struct Caso
    {
        TZEDiTipoOcorrencia tipo;
        const char* cnab400;
        const char* cnab240;
    };
    const Caso casos[] = {{toRemessaBaixar, "02", "02"},
                          {toRemessaConcederAbatimento, "04", "04"},
                          {toRemessaCancelarAbatimento, "05", "05"},
                          {toRemessaAlterarVencimento, "06", "06"},
                          {toRemessaAlterarUsoEmpresa, "07", "01"},
                          {toRemessaAlterarSeuNumero, "08", "01"},
                          {toRemessaProtestar, "09", "01"},
                          {toRemessaNaoProtestar, "10", "01"},
                          {toRemessaSustarProtestoEManterEmCarteira, "01", "10"},
                          {toRemessaProtestoFinsFalimentares, "11", "01"},
                          {toRemessaSustarProtesto, "18", "18"},
                          {toRemessaOutrasOcorrencias, "31", "01"},
                          {toRemessaBaixaPorPagtoDiretoCedente, "34", "01"},
                          {toRemessaCancelarInstrucao, "35", "01"},
                          {toRemessaAlterarVencSustarProtesto, "37", "01"},
                          {toRemessaCedenteDiscordaSacado, "38", "01"},
                          {toRemessaCedenteSolicitaDispensaJuros, "47", "01"},
                          {toRemessaPedidoDeNegativacao, "71", "01"},
                          {toRemessaRegistrar, "01", "01"},
                          {toRemessaConcederDesconto, "01", "01"}};
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        auto b = NovoBoleto(cobItau, layout);
        for (const Caso& c : casos)
            EXPECT_EQ(b->Banco.BancoClass().TipoOcorrenciaToCodRemessa(c.tipo),
                      QString::fromLatin1(layout == c240 ? c.cnab240 : c.cnab400))
                << c.tipo << " " << layout;
        const std::pair<int, TZEDiTipoOcorrencia> lidos[] = {{2, toRemessaBaixar},
                                                             {10, toRemessaSustarProtestoEManterEmCarteira},
                                                             {18, toRemessaSustarProtestoEBaixar},
                                                             {30, toRemessaExcluirSacadorAvalista},
                                                             {37, toRemessaAlterarVencimentoSustarProtesto},
                                                             {49, toRemessaAlterarDadosSacadorAvalista},
                                                             {71, toRemessaPedidoDeNegativacao},
                                                             {1, toRemessaRegistrar},
                                                             {99, toRemessaRegistrar}};
        for (const auto& [codigo, tipo] : lidos)
            EXPECT_EQ(b->Banco.BancoClass().CodOcorrenciaToTipoRemessa(codigo), tipo)
                << codigo << " " << layout;
    }
}

// Return codes by layout: a code of one layout only reads as other occurrences in the other, a
// type gives back the code of its own layout, and a type without one is described as code 02.
TEST(Itau, OcorrenciasDeRetornoPorLayout)
{
    struct Caso
    {
        int codigo;
        TZEDiTipoOcorrencia cnab400;
        TZEDiTipoOcorrencia cnab240;
    };
    const Caso casos[] = {
        {6, toRetornoLiquidado, toRetornoLiquidado},
        {7, toRetornoLiquidadoParcialmente, toRetornoOutrasOcorrencias},
        {59, toRetornoBaixaCreditoCCAtravesSispag, toRetornoOutrasOcorrencias},
        {74, toRetornoConfirmacaoRecebPedidoNegativacao, toRetornoInstrucaoNegativacaoExpressaRejeitada},
        {75, toRetornoConfirmacaoDeEntradaDeNegativacao,
         toRetornoConfRecebimentoInstEntradaNegativacaoExpressa},
        {94, toRetornoOutrasOcorrencias, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar},
        {22, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias},
        {0, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias}};
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        auto b = NovoBoleto(cobItau, layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        for (const Caso& c : casos) {
            const TZEDiTipoOcorrencia tipo = layout == c240 ? c.cnab240 : c.cnab400;
            EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), tipo) << c.codigo << " " << layout;
            if (tipo != toRetornoOutrasOcorrencias) {
                EXPECT_EQ(banco.TipoOcorrenciaToCod(tipo), ZerosEsquerda(c.codigo, 2))
                    << c.codigo << " " << layout;
            }
        }
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoLiquidado),
                  QStringLiteral("06-Liquidação Normal"));
        EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
                  QStringLiteral("02-Entrada Confirmada"));
    }
    auto b = NovoBoleto(cobItau, c400);
    EXPECT_EQ(b->Banco.BancoClass().TipoOcorrenciaToDescricao(toRetornoConfirmacaoRecebPedidoNegativacao),
              QStringLiteral("74-Instrução de Negativação Expressa Rejeitada"));
    EXPECT_EQ(b->Banco.BancoClass().TipoOcorrenciaToCod(toRetornoConfirmaRecebimentoInstrucaoNaoNegativar),
              QStringLiteral("02"))
        << "a type of CNAB 240 only has no code in CNAB 400";
}

// The motive texts the bank publishes, four-digit codes included; a code outside its group reads
// as itself and "Outros Motivos".
TEST(Itau, TextosDosMotivos)
{
    struct Caso
    {
        TZEDiTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    const Caso casos[] = {
        {toRetornoAlegacaoDoSacado, 1842, "BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR"},
        {toRetornoAlteracaoDadosRejeitados, 61,
         "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
        {toRetornoBaixaRejeitada, 11, "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"},
        {toRetornoChequeDevolvido, 44, "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
        {toRetornoCobrancaContratual, 42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
        {toRetornoEntradaRejeitadaCarne, 7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
        {toRetornoInstrucaoCancelada, 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
        {toRetornoInstrucaoNegativacaoExpressaRejeitada, 6379, "REJEIÇÃO POR DADO(S) INCONSISTENTE(S)"},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3111, "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
        {toRetornoInstrucaoRejeitada, 14, "REGISTRO EM DUPLICIDADE"},
        {toRetornoNegativacaoExpressaInformacional, 6585, "AR - RECUSADO"},
        {toRetornoRegistroConfirmado, 1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
        {toRetornoInstrucaoRejeitada, 99, "99 - Outros Motivos"},
        {toRetornoLiquidado, 5, "05 - Outros Motivos"},
    };
    auto b = NovoBoleto(cobItau);
    for (const Caso& c : casos)
        EXPECT_EQ(b->Banco.BancoClass().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo),
                  QString::fromUtf8(c.texto))
            << c.motivo;
}

// CNAB 240: a payment limit five days after the due date, a two-character wallet, and no segment
// R for a write-off even with a fine.
TEST(Itau, Remessa240PrazoLimiteCarteiraESegmentoR)
{
    auto b = NovoBoleto(cobItau, c240);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("8"));
    t.SetCarteira(QStringLiteral("109"));
    t.DataLimitePagto = QDate(2025, 4, 5);
    TZEDiTitulo& baixa = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("9"));
    baixa.SetCarteira(QStringLiteral("SR"));
    baixa.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    baixa.PercentualMulta = Decimal(2);
    TZEDiTitulo& desconto3 = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("10"));
    desconto3.SetCarteira(QStringLiteral("109"));
    desconto3.ValorDesconto3 = Decimal(4);
    desconto3.DataDesconto3 = QDate(2025, 3, 28);
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 2 + 2 + 2 + 3 + 2);
    ConferirCampos(
        l, {{2, 14, 17, QStringLiteral("P 01")},
            {2, 221, 226, QStringLiteral("000105")},
            {4, 14, 17, QStringLiteral("P 02")},
            {4, 38, 40, QStringLiteral(" SR")},
            {5, 14, 14, QStringLiteral("Q")},
            {6, 14, 14, QStringLiteral("P")},
            {8, 14, 17, QStringLiteral("R 01")},
            {8, 19, 42, QString(24, QLatin1Char('0'))},
            {8, 43, 74,
             QStringLiteral("28032025") + QStringLiteral("000000000000400") + QString(9, QLatin1Char('0'))},
            {9, 18, 29, QStringLiteral("000009000003")},
            {10, 24, 29, QStringLiteral("000011")}});
}

// Segment P's wallet, number and DAC (módulo 10 over branch, account, wallet and number; over
// wallet and number alone for 112) and its due and issue dates (zeros with no issue date).
// A batch written call by call, the third title refused at its segment Q (a guarantor document of
// sixteen digits) after its P was built: the batch trailer counts the P, Q and R of the two titles
// written plus its header and trailer (8), the two titles and their total (10,00 + 10,01), and the
// file trailer 10 records, as the whole list through the component does.
TEST(Itau, Remessa240TrailersDeUmLoteEscritoChamadaAChamada)
{
    auto b = NovoBoleto(cobItau, c240);
    for (int i = 0; i < 3; ++i) {
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1));
        t.SetCarteira(QStringLiteral("109"));
        t.PercentualMulta = Decimal(2);
    }
    const QStringList trailers = TrailersDeLoteChamadaAChamada(*b, [](TZEDiTitulo& t, bool estragar) {
        t.Sacado.SacadoAvalista.CNPJCPF = estragar ? QStringLiteral("1234567890123456") : QString();
    });
    ASSERT_EQ(trailers.size(), 2);
    ConferirCampos(
        trailers,
        {{0, 1, 46, QStringLiteral("34100015         000008000002") + QStringLiteral("00000000000002001")},
         {1, 1, 35, QStringLiteral("34199999         000001000010000000")}});
}

TEST(Itau, Remessa240DacEDatasDoSegmentoP)
{
    struct Caso
    {
        const char* carteira;
        QDate emissao;
        const char* nossoEDac;
        const char* datas;
    };
    const Caso casos[] = {
        // 0057 12345 109 00000008 weighed 2, 1 from the right: 49, digit 1.
        {"109", QDate(2025, 3, 1), "109000000081", "31032025|01032025"},
        // 112 00000008: 14, digit 6.
        {"112", QDate(), "112000000086", "31032025|00000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carteira);
        auto b = NovoBoleto(cobItau, c240);
        b->Cedente.SetAgencia(QStringLiteral("0057"));
        b->Cedente.SetConta(QStringLiteral("12345"));
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("8"));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        t.DataDocumento = c.emissao;
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_GE(l.size(), 4);
        EXPECT_EQ(l[2].mid(37, 12), QLatin1String(c.nossoEDac));
        EXPECT_EQ(l[2].mid(77, 8) + QLatin1Char('|') + l[2].mid(109, 8), QLatin1String(c.datas));
    }
}

// The CNAB 400 return header gives the beneficiary the file's name and digits only when asked
// to; the file's number and dates are read either way.
TEST(Itau, Retorno400CedenteDoArquivoSoQuandoPedido)
{
    const QStringList linhas = {cabecalhoRetornoItau(QStringLiteral("01230012345"), QStringLiteral("6"),
                                                     QStringLiteral("FARMACIA ZEFRA")),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {63, QStringLiteral("00000042")},
                                            {83, QStringLiteral("109")},
                                            {109, QStringLiteral("06")}}),
                                Linha(400, {{1, QStringLiteral("9")}})};
    for (bool le : {false, true}) {
        auto b = NovoBoleto(cobItau);
        b->Cedente.AgenciaDigito = QStringLiteral("4");
        b->LeCedenteRetorno = le;
        LerRetornoDasLinhas(*b, linhas);
        SCOPED_TRACE(le);
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("00000042"));
        EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
        EXPECT_EQ(b->Cedente.Nome,
                  le ? QStringLiteral("FARMACIA ZEFRA") : QStringLiteral("Farmácia Zefra Ltda"));
        EXPECT_EQ(b->Cedente.AgenciaDigito, le ? QStringLiteral("0") : QStringLiteral("4"));
    }
}

// The CNAB 400 records a title adds beside its detail: the fine record (a percentage with no date
// of its own), the e-mail record written for an e-mail alone (guarantor type "00", its document
// zeros), and the special wallet's "61" and "62" records, whose sequence the next title follows.
TEST(Itau, Remessa400MultaEmailECarteiraEspecial)
{
    auto b = NovoBoleto(cobItau);
    TZEDiTitulo& multa = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("8"));
    multa.SetCarteira(QStringLiteral("109"));
    multa.PercentualMulta = Decimal::deCentavos(250);
    multa.Sacado.Email = QStringLiteral("cliente@farmacia.com.br");
    TZEDiTitulo& especial = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("9"));
    especial.SetCarteira(QStringLiteral("102"));
    especial.Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois"),
                         QStringLiteral("Linha tres")};
    TZEDiTitulo& seguinte = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("10"));
    seguinte.SetCarteira(QStringLiteral("109"));
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 1 + 3 + 2 + 1 + 1);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 400);
    ConferirCampos(l, {{2, 1, 23, QStringLiteral("2200000000") + QStringLiteral("0000000000250")},
                       {2, 395, 400, QStringLiteral("000003")},
                       {3, 1, 24, QStringLiteral("5CLIENTE@FARMACIA.COM.BR")},
                       {3, 122, 137, QString(16, QLatin1Char('0'))},
                       {3, 354, 394, QString(41, QLatin1Char(' '))},
                       {3, 395, 400, QStringLiteral("000004")},
                       {4, 1, 2, QStringLiteral("61")},
                       {4, 395, 400, QStringLiteral("000005")},
                       {5, 1, 20, QStringLiteral("62LINHA UM").leftJustified(20)},
                       {5, 72, 81, QStringLiteral("LINHA DOIS")},
                       {5, 141, 150, QStringLiteral("LINHA TRES")},
                       {5, 210, 394, QString(185, QLatin1Char(' '))},
                       {5, 395, 400, QStringLiteral("000006")},
                       {6, 1, 1, QStringLiteral("1")},
                       {6, 395, 400, QStringLiteral("000007")},
                       {7, 1, 1, QStringLiteral("9")},
                       {7, 395, 400, QStringLiteral("000008")}});
}

// A CNAB 400 return's detail: two-digit motives from 378-385 (zeros skipped), a four-digit one
// from 302-305 for a protest instruction rejected, the settlement channel in any case, the
// document kind by its code, and no date of credit from zeros.
TEST(Itau, Retorno400MotivosCanalEEspecie)
{
    const QStringList linhas = {cabecalhoRetornoItau(QStringLiteral("01230012345"), QStringLiteral("6"),
                                                     QStringLiteral("FARMACIA ZEFRA")),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {63, QStringLiteral("00000042")},
                                            {83, QStringLiteral("109")},
                                            {109, QStringLiteral("03")},
                                            {174, QStringLiteral("17")},
                                            {296, QStringLiteral("000000")},
                                            {302, QStringLiteral("3137")},
                                            {378, QStringLiteral("00040011")},
                                            {393, QStringLiteral("bl")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {63, QStringLiteral("00000043")},
                                            {83, QStringLiteral("109")},
                                            {109, QStringLiteral("24")},
                                            {174, QStringLiteral("99")},
                                            {296, QStringLiteral("070325")},
                                            {302, QStringLiteral("3137")},
                                            {378, QStringLiteral("04")},
                                            {393, QStringLiteral("ZZ")}}),
                                Linha(400, {{1, QStringLiteral("9")}})};
    auto b = NovoBoleto(cobItau);
    LerRetornoDasLinhas(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& recusado = *b->ListadeBoletos[0];
    EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando, QStringList({QStringLiteral("04"), QStringLiteral("11")}));
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
              QStringList({QStringLiteral("ESTADO -SIGLA DO ESTADO INVÁLIDA"),
                           QStringLiteral("CEP -CEP NÃO NUMÉRICO")}));
    EXPECT_EQ(recusado.CodigoLiquidacaoDescricao, QStringLiteral("ITAÚ BANKLINE"));
    EXPECT_EQ(recusado.EspecieDoc, QStringLiteral("PS"));
    EXPECT_FALSE(recusado.DataCredito.isValid());
    const TZEDiTitulo& protesto = *b->ListadeBoletos[1];
    EXPECT_EQ(protesto.OcorrenciaOriginal.Tipo, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente);
    EXPECT_EQ(protesto.MotivoRejeicaoComando, QStringList({QStringLiteral("3137")}));
    EXPECT_EQ(protesto.DescricaoMotivoRejeicaoComando,
              QStringList({QStringLiteral("AGUARDAR UM DIA UTIL APOS O VENCTO PARA PROTESTAR")}));
    EXPECT_TRUE(protesto.CodigoLiquidacaoDescricao.isEmpty());
    EXPECT_EQ(protesto.EspecieDoc, QStringLiteral("DV"));
    EXPECT_EQ(protesto.DataCredito, QDate(2025, 3, 7));
}

// The web-service query's situation: Itaú and Sofisa through Itaú query without one; any other
// bank refuses a query whose situation was not given, and takes one that was.
TEST(Itau, ConsultaSemIndicadorSituacao)
{
    struct Caso
    {
        TZEDiTipoCobranca banco;
        int indicador;
        const char* recusa;
    };
    const Caso casos[] = {
        {cobItau, 0, ""},
        {cobBancoSofisaItau, 0, ""},
        {cobBradesco, 0, "IndicadorSituacao não informado"},
        {cobBradesco, 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.banco));
        auto b = NovoBoleto(c.banco);
        b->Configuracoes.WebService.Filtro.IndicadorSituacao = c.indicador;
        QString recusa;
        try {
            b->Banco.BancoClass().ValidarIndicadorSituacao();
        } catch (const EZEDiBoleto& e) {
            recusa = e.Mensagem();
        }
        EXPECT_EQ(recusa, QString::fromUtf8(c.recusa));
    }
}

} // namespace
