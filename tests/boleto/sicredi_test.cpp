#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Bank 748's code tables as its layouts give them: commands by layout, return codes both ways
// with their texts, the motive texts given as text, the changed-field codes of command 31, and
// the guarantor record of CNAB 400.
namespace {

using namespace boleto;

// The command of each kind in each layout, and the commands read back the same in both.
TEST(Sicredi, ComandosPorLayout)
{
    struct Caso
    {
        TZEDiTipoOcorrencia tipo;
        int cnab400;
        int cnab240;
    };
    const Caso casos[] = {{toRemessaBaixar, 2, 2},
                          {toRemessaConcederAbatimento, 4, 4},
                          {toRemessaCancelarAbatimento, 5, 5},
                          {toRemessaAlterarVencimento, 6, 6},
                          {toRemessaConcederDesconto, 1, 7},
                          {toRemessaCancelarDesconto, 1, 8},
                          {toRemessaProtestar, 9, 9},
                          {toRemessaSustarProtestoEBaixar, 18, 10},
                          {toRemessaSustarProtestoEManterEmCarteira, 19, 11},
                          {toRemessaAlterarJurosEMora, 1, 12},
                          {toRemessaDispensarJuros, 1, 13},
                          {toRemessaAlterarValorDataDeDesconto, 1, 16},
                          {toRemessaNaoConcederDesconto, 1, 17},
                          {toRemessaAlterarOutrosDados, 31, 31},
                          {toRemessaNegativacaoSerasa, 45, 45},
                          {toRemessaExcluirNegativacaoSerasa, 75, 75},
                          {toRemessaExcluirNegativacaoSerasaEBaixar, 76, 76},
                          {toRemessaRegistrar, 1, 1},
                          {toRemessaNaoProtestar, 1, 1}};
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        auto b = NovoBoleto(cobSicred, layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        for (const Caso& c : casos)
            EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(c.tipo),
                      ZerosEsquerda(layout == c240 ? c.cnab240 : c.cnab400, 2))
                << c.tipo << " " << layout;
        const std::pair<int, TZEDiTipoOcorrencia> lidos[] = {{2, toRemessaBaixar},
                                                             {9, toRemessaProtestar},
                                                             {18, toRemessaSustarProtestoEBaixar},
                                                             {19, toRemessaSustarProtestoEManterEmCarteira},
                                                             {31, toRemessaAlterarOutrosDados},
                                                             {7, toRemessaRegistrar},
                                                             {45, toRemessaRegistrar}};
        for (const auto& [codigo, tipo] : lidos)
            EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo << " " << layout;
    }
}

// Return codes by layout, the layout's table before the common one, and the texts of the codes
// the types give back; a type without a code of its own is described as code 02.
TEST(Sicredi, OcorrenciasDeRetornoPorLayout)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        int codigo;
        TZEDiTipoOcorrencia tipo;
        const char* texto; // of the code the type gives back
        int codigoDoTipo;
    };
    const Caso casos[] = {
        {c240, 7, toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação do Recebimento da Instrução de desconto", 7},
        {c400, 7, toRetornoIntencaoDePagamento, "07-Intenção de pagamento", 7},
        {c240, 91, toRetornoIntencaoDePagamento, "07-Intenção de pagamento", 91},
        {c240, 24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira", 24},
        {c400, 24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada Por Cep Irregular", 24},
        {c400, 34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção em Carteira", 34},
        {c240, 27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados", 27},
        {c400, 27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada", 27},
        {c240, 36, toRetornoBaixaRejeitada, "36-Baixa Rejeitada", 36},
        {c400, 32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada", 32},
        {c240, 10, toRetornoBaixadoInstAgencia, "02-Entrada Confirmada", 2},
        {c400, 10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Cooperativa de Crédito",
         10},
        {c240, 9, toRetornoBaixadoViaArquivo, "09-Baixa", 9},
        {c400, 85, toRetornoOcorrenciaInformacionalPorOutrosMotivos,
         "85-Ocorrência Informacional por Outros Motivos", 85},
        {c240, 99, toRetornoOutrasOcorrencias, "02-Entrada Confirmada", 2},
        {c400, 99, toRetornoOutrasOcorrencias, "02-Entrada Confirmada", 2},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobSicred, c.layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        SCOPED_TRACE(c.codigo);
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(banco.TipoOcorrenciaToCod(c.tipo), ZerosEsquerda(c.codigoDoTipo, 2));
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.texto));
    }
}

// Motive texts by layout and type, the code given as the file writes it; letters compared as
// written, numbers by their value, and each group's closing words for a code it does not know.
TEST(Sicredi, TextosDosMotivos)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        TZEDiTipoOcorrencia tipo;
        const char* motivo;
        const char* texto;
    };
    const Caso casos[] = {
        {c240, toRetornoRegistroRecusado, "08", "08 - Nosso número inválido"},
        {c240, toRetornoInstrucaoRejeitada, "90", "90 - e-mail devolvido - caixa postal cheia "},
        {c240, toRetornoRegistroConfirmado, "P1", "P1 -  Confirmado COM QrCode"},
        {c240, toRetornoRegistroRecusado, "Z9", ""},
        {c240, toRetornoRegistroRecusado, "70", "70 - Outros motivos"},
        {c240, toRetornoLiquidado, "61", "61 - Liquidação PIX "},
        {c240, toRetornoBaixadoViaArquivo, "15", "15 - Título excluído"},
        {c240, toRetornoLiquidado, "15", "15 - Outros motivos"},
        {c240, toRetornoDebitoTarifas, "S5", "S5 - Tarifa de Exclusão Negativação"},
        {c240, toRetornoDebitoTarifas, "7", "07 - Outros motivos"},
        {c400, toRetornoDebitoTarifas, "7", "07 - Outros Motivos"},
        {c400, toRetornoDebitoTarifas, "F5", "F5-Tarifa de entrada na rede SICREDI"},
        {c400, toRetornoBaixaRejeitada, "15", "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
        {c400, toRetornoInstrucaoRejeitada, "L6",
         "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."},
        {c400, toRetornoRegistroRecusado, "C3",
         "C3-Campo alterado na instrução “31 – alteração de outros dados” inválido"},
        {c400, toRetornoRegistroRecusado, "63", "63-Entrada para título já cadastrado"},
        {c400, toRetornoLiquidado, "XB", "XB-Pago com cheque - bloqueado 144 horas"},
        {c400, toRetornoLiquidado, "00", "00-Ocorrência aceita, liquidação normal"},
        {c400, toRetornoEntradaDeNegativacaoRejeitada, "S1",
         "S1 – Rejeitado pela empresa de negativação parceira."},
        {c400, toRetornoEntradaDeNegativacaoRejeitada, "S2", "S2 - Motivos não identificados"},
        {c400, toRetornoTituloEmSer, "01", "01 - Motivos não identificados"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobSicred, c.layout);
        EXPECT_EQ(
            b->Banco.BancoClass().CodMotivoRejeicaoToDescricaoTexto(c.tipo, QString::fromLatin1(c.motivo)),
            QString::fromUtf8(c.texto))
            << c.motivo << " " << c.layout;
    }
}

// The discount codes of each layout as the records carry them (CNAB 400 position 18, segment P
// position 142), and the changed-field codes and texts of command 31.
TEST(Sicredi, DescontosECamposAlterados)
{
    const std::pair<int, const char*> descontos400[] = {{0, "A"}, {1, "A"}, {2, "B"},
                                                        {5, "B"}, {6, "B"}, {7, "A"}};
    for (const auto& [tipo, codigo] : descontos400) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            auto b = NovoBoleto(cobSicred, layout);
            b->Cedente.CodigoCedente = QStringLiteral("321");
            TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
            t.TipoDesconto = static_cast<decltype(t.TipoDesconto)>(tipo);
            const QStringList l = LinhasCrLf(Remessa(*b));
            if (layout == c400)
                EXPECT_EQ(l[1].mid(17, 1), QString::fromLatin1(codigo)) << tipo;
            else
                EXPECT_EQ(l[2].mid(141, 1), QString::number(tipo)) << tipo;
        }
    }
    // The bank's own answer for a discount kind follows the same rule as the records: A or B
    // with CNAB 400, the kind's digit with CNAB 240.
    for (const auto& [tipo, codigo] : descontos400) {
        auto b4 = NovoBoleto(cobSicred, c400);
        EXPECT_EQ(b4->Banco.BancoClass().TipoDescontoToString(tipo), QString::fromLatin1(codigo)) << tipo;
        auto b2 = NovoBoleto(cobSicred, c240);
        EXPECT_EQ(b2->Banco.BancoClass().TipoDescontoToString(tipo), QString::number(tipo)) << tipo;
    }
    auto b400 = NovoBoleto(cobSicred, c400);
    const char* const textos[] = {"Desconto",
                                  "Juros por dia",
                                  "Desconto por dia de antecipação ",
                                  "Data limite para concessão de desconto",
                                  "Cancelamento de protesto automático ",
                                  "Carteira de cobrança",
                                  "Cancelamento de negativação automática"};
    TZEDiBancoClass& banco = b400->Banco.BancoClass();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(banco.CodComplementoToDescricao(QString::number(i)), QString(QLatin1Char('A' + i))) << i;
        EXPECT_EQ(banco.CodComandoToDescricao(QString::number(i)), QString::fromUtf8(textos[i])) << i;
    }
    EXPECT_EQ(banco.CodComplementoToDescricao(QStringLiteral("7")), QStringLiteral(" "));
    EXPECT_EQ(banco.CodComandoToDescricao(QStringLiteral("7")), QString());
}

// Command 31 writes the changed field's letter; the guarantor record carries the CEP's digits,
// whatever punctuation it was typed with.
TEST(Sicredi, Remessa400AlteracaoEAvalista)
{
    auto b = NovoBoleto(cobSicred, c400);
    b->Cedente.CodigoCedente = QStringLiteral("321");
    b->Cedente.Modalidade = QStringLiteral("1");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    t.OcorrenciaOriginal.Tipo = toRemessaAlterarOutrosDados;
    t.OcorrenciaOriginal.Complemento = 3;
    TZEDiSacadoAvalista& a = t.Sacado.SacadoAvalista;
    a.NomeAvalista = QStringLiteral("Maria Souza");
    a.CNPJCPF = QStringLiteral("987.654.321-00");
    a.Logradouro = QStringLiteral("Av Brasil");
    a.Numero = QStringLiteral("5");
    a.Bairro = QStringLiteral("Jardim");
    a.CEP = QStringLiteral("13010-000");
    a.Cidade = QStringLiteral("Campinas");
    a.UF = QStringLiteral("SP");
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 4);
    ConferirCampos(l, {{1, 71, 71, QStringLiteral("D")},
                       {1, 109, 110, QStringLiteral("31")},
                       {2, 1, 1, QStringLiteral("6")},
                       {2, 32, 45, QStringLiteral("00098765432100")},
                       {2, 87, 131, QStringLiteral("AV BRASIL,5,JARDIM,")},
                       {2, 132, 161, QStringLiteral("CAMPINAS            13010000SP")}});
}

// A negative fine or interest has no sign to go into a numeric field: the title is refused,
// naming what is negative, instead of a "-" among the digits of the record.
TEST(Sicredi, MultaOuJurosNegativosRecusados)
{
    ConferirMultaOuJurosNegativosRecusados(cobSicred, [](TZEDiBoleto& b) -> TZEDiTitulo& {
        b.Cedente.CodigoCedente = QStringLiteral("321");
        return NovoTitulo(b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    });
}

// The CNAB 400 detail's fields that differ by the beneficiary's modality: type A (modality 1)
// writes the file's date in the issue field, the city and state in the address, the guarantor's
// document and name, the rebate and a zero at 220; type C (any other) the short issue field, the
// payer's city and state in 335-394, each padded or cut to its width. Accents are dropped and the
// payer's document is counted and written by its digits.
TEST(Sicredi, Remessa400CamposDosTiposAEC)
{
    const auto sacado = [](TZEDiTitulo& t, const char* cidade, const char* documento) {
        t.Sacado.Logradouro = QStringLiteral("Rua São João");
        t.Sacado.Numero = QStringLiteral("10");
        t.Sacado.Bairro = QStringLiteral("Centro");
        t.Sacado.Cidade = QString::fromUtf8(cidade);
        t.Sacado.UF = QStringLiteral("SP");
        t.Sacado.CNPJCPF = QString::fromLatin1(documento);
    };
    auto a = NovoBoleto(cobSicred, c400);
    a->Cedente.CodigoCedente = QStringLiteral("321");
    a->Cedente.Modalidade = QStringLiteral("1");
    TZEDiTitulo& comAvalista = NovoTitulo(*a, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    sacado(comAvalista, "São Paulo", "11.222.333/0001-81");
    comAvalista.ValorAbatimento = Decimal::deCentavos(1234);
    comAvalista.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("José Lima");
    comAvalista.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("987.654.321-00");
    TZEDiTitulo& semDocumento = NovoTitulo(*a, QDate(2025, 3, 31), 20000, QStringLiteral("2"));
    sacado(semDocumento, "Campinas", "123.456.789-09");
    semDocumento.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Ana");
    QStringList l = LinhasCrLf(Remessa(*a));
    ASSERT_EQ(l.size(), 4);
    ConferirCampos(l, {{1, 57, 74, QStringLiteral("      20250307 N B")},
                       {1, 206, 220, QStringLiteral("000000000123420")},
                       {1, 221, 234, QStringLiteral("11222333000181")},
                       {1, 275, 314, QStringLiteral("RUA SAO JOAO,10,CENTRO,SAO PAULO,SP")},
                       {1, 335, 394, QStringLiteral("0000000098765432100JOSE LIMA")},
                       {2, 206, 220, QStringLiteral("000000000000010")},
                       {2, 221, 234, QStringLiteral("00012345678909")},
                       {2, 275, 314, QStringLiteral("RUA SAO JOAO,10,CENTRO,CAMPINAS,SP")},
                       {2, 335, 394, QStringLiteral("00000              ANA")}});

    auto c = NovoBoleto(cobSicred, c400);
    c->Cedente.CodigoCedente = QStringLiteral("321");
    c->Cedente.Modalidade = QStringLiteral("3");
    TZEDiTitulo& curta = NovoTitulo(*c, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    sacado(curta, "São Paulo", "11.222.333/0001-81");
    curta.ValorAbatimento = Decimal::deCentavos(1234);
    TZEDiTitulo& longa = NovoTitulo(*c, QDate(2025, 3, 31), 20000, QStringLiteral("2"));
    sacado(longa, "Sao Jose dos Campos do Norte", "123.456.789-09");
    l = LinhasCrLf(Remessa(*c));
    ASSERT_EQ(l.size(), 4);
    ConferirCampos(l, {{1, 2, 3, QStringLiteral("C ")},
                       {1, 57, 74, QStringLiteral(" B             N")},
                       {1, 206, 220, QStringLiteral("00000000000002 ")},
                       {1, 221, 234, QStringLiteral("11222333000181")},
                       {1, 275, 314, QStringLiteral("RUA SAO JOAO,10,CENTRO")},
                       {1, 335, 394, QStringLiteral("SAO PAULO                SP00000")},
                       {2, 206, 220, QStringLiteral("00000000000001 ")},
                       {2, 335, 394, QStringLiteral("SAO JOSE DOS CAMPOS DO NOSP00000")}});
    // Each file takes its own beneficiary's form: the first one's again after the other's.
    l = LinhasCrLf(Remessa(*a));
    ASSERT_EQ(l.size(), 4);
    ConferirCampos(l, {{1, 2, 3, QStringLiteral("AA")},
                       {1, 57, 74, QStringLiteral("      20250307 N B")},
                       {2, 275, 314, QStringLiteral("RUA SAO JOAO,10,CENTRO,CAMPINAS,SP")}});
}

// The payer's fields of segment Q, the nosso número of segment P and the fine of segment R as
// digits, blanks and zeros at their widths; in CNAB 400 the instalments of a booklet and the
// discount date, a long guarantor's name and the beneficiary's number.
TEST(Sicredi, Remessa240CamposDoSacadoENossoNumero)
{
    auto b = NovoBoleto(cobSicred, c240);
    b->Cedente.CodigoCedente = QStringLiteral("321");
    b->Cedente.Modalidade = QStringLiteral("1");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    t.PercentualMulta = Decimal(2);
    t.Sacado.Logradouro = QStringLiteral(" Rua das Flores");
    t.Sacado.Numero = QStringLiteral("10 ");
    t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    TZEDiTitulo& u = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("2"));
    u.Sacado.Numero.clear();
    u.Sacado.CEP = QStringLiteral("1301");
    u.Sacado.CNPJCPF.clear();
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 10);
    ConferirCampos(l, {{2, 38, 57, QStringLiteral("25200001900000000000")},
                       {3, 19, 33, QStringLiteral("000012345678909")},
                       {3, 74, 113, QStringLiteral("RUA DAS FLORES, 10")},
                       {3, 114, 136, QStringLiteral("CENTRO         13010000")},
                       {3, 155, 169, QStringLiteral("011222333000181")},
                       {4, 75, 89, QStringLiteral("000000000000200")},
                       {6, 19, 33, QStringLiteral("               ")},
                       {6, 74, 113, QStringLiteral("RUA DAS FLORES")},
                       {6, 129, 136, QStringLiteral("00001301")},
                       {6, 155, 169, QStringLiteral("               ")},
                       {7, 75, 89, QStringLiteral("000000000000000")}});
    // The protest code and days: 3 and 00 for neither, 9 for removing a negativação (with the days
    // to the protest kept).
    ConferirCampos(l, {{5, 221, 223, QStringLiteral("300")}});
    u.OcorrenciaOriginal.Tipo = toRemessaExcluirNegativacaoSerasa;
    u.SetDataProtesto(QDate(2025, 4, 15));
    ConferirCampos(LinhasCrLf(Remessa(*b)), {{5, 16, 17, QStringLiteral("75")},
                                             {5, 221, 223, QStringLiteral("915")},
                                             {6, 16, 17, QStringLiteral("75")}});

    auto c = NovoBoleto(cobSicred, c400);
    c->Cedente.CodigoCedente = QStringLiteral("321");
    c->Cedente.Modalidade = QStringLiteral("1");
    TZEDiTitulo& carne = NovoTitulo(*c, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
    carne.TipoImpressao = tiCarne;
    carne.SetParcela(3);
    carne.SetTotalParcelas(12);
    carne.ValorDesconto = Decimal(1);
    carne.DataDesconto = QDate(2025, 3, 20);
    TZEDiTitulo& normal = NovoTitulo(*c, QDate(2025, 3, 31), 20000, QStringLiteral("2"));
    normal.SetParcela(3);
    normal.DataDesconto = QDate(1999, 12, 31);
    // A guarantor's name longer than its 41 places keeps its first 41.
    normal.Sacado.SacadoAvalista.NomeAvalista =
        QStringLiteral("Antônia Conceição de Albuquerque e Vasconcelos Filha");
    // The beneficiary's number in ten places in the detail and the message record, the document's
    // without one.
    carne.SeuNumero = QStringLiteral("seu-0123456789");
    carne.Mensagem = {QStringLiteral("Pagar em dia")};
    normal.SeuNumero.clear();
    const QStringList l400 = LinhasCrLf(Remessa(*c));
    ASSERT_EQ(l400.size(), 5);
    ConferirCampos(l400, {{1, 75, 78, QStringLiteral("0312")},
                          {1, 111, 120, QStringLiteral("SEU-012345")},
                          {1, 174, 179, QStringLiteral("200325")},
                          {2, 1, 1, QStringLiteral("2")},
                          {2, 342, 351, QStringLiteral("SEU-012345")},
                          {3, 75, 78, QStringLiteral("    ")},
                          {3, 111, 120, QStringLiteral("1001")},
                          {3, 174, 179, QStringLiteral("000000")},
                          {3, 335, 394,
                           QStringLiteral("00000              ANTONIA CONCEICAO DE ALBUQUERQUE E VASCON")}});
}

// The kind's letter at 149 (any kind the bank does not name is A), the form by the beneficiary's
// modality read as a number (none, blanks or a letter count as 1), and the payer's name without
// accents at 235-274.
TEST(Sicredi, Remessa400EspecieFormaENomeDoSacado)
{
    const std::pair<const char*, const char*> especies[] = {
        {"DMI", "A"}, {"DR", "B"}, {"NP", "C"},  {"NR", "D"},  {"NS", "E"}, {"RC", "G"},
        {"LC", "H"},  {"ND", "I"}, {"DSI", "J"}, {"OS", "K"},  {"DM", "A"}, {"D", "A"},
        {"DRX", "A"}, {"dr", "A"}, {"", "A"},    {"DSIM", "A"}};
    for (const auto& [especie, letra] : especies) {
        auto b = NovoBoleto(cobSicred, c400);
        b->Cedente.CodigoCedente = QStringLiteral("321");
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
        t.EspecieDoc = QString::fromLatin1(especie);
        const QStringList l = LinhasCrLf(Remessa(*b));
        EXPECT_EQ(l[1].mid(148, 1), QString::fromLatin1(letra)) << especie;
    }
    const std::pair<const char*, const char*> formas[] = {{"", "AA"},   {"1", "AA"}, {" 1", "AA"},
                                                          {"01", "AA"}, {"x", "AA"}, {" ", "AA"},
                                                          {"3", "C "},  {"0", "C "}, {"12", "C "}};
    for (const auto& [modalidade, forma] : formas) {
        auto b = NovoBoleto(cobSicred, c400);
        b->Cedente.CodigoCedente = QStringLiteral("321");
        b->Cedente.Modalidade = QString::fromLatin1(modalidade);
        NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1"));
        const QStringList l = LinhasCrLf(Remessa(*b));
        EXPECT_EQ(l[1].mid(1, 2), QString::fromLatin1(forma)) << '"' << modalidade << '"';
    }
    auto b = NovoBoleto(cobSicred, c400);
    b->Cedente.CodigoCedente = QStringLiteral("321");
    NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("1")).Sacado.NomeSacado =
        QStringLiteral("Ângela Conceição Araújo");
    NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("2")).Sacado.NomeSacado = QStringLiteral("Zé");
    const QStringList l = LinhasCrLf(Remessa(*b));
    ConferirCampos(l, {{1, 235, 274, QStringLiteral("ANGELA CONCEICAO ARAUJO")},
                       {1, 75, 78, QStringLiteral("    ")},
                       {2, 235, 274, QStringLiteral("ZE")}});
}

// The nosso número of every record that carries it: year 24, generation byte 2, sequence 00123 and
// digit 5 (0730 07 54321 24 2 00123 weighed 2 to 9 from the right sums 226, 20 elevens and 6:
// 11 - 6); the number the bank gave (253, 00007, digit 3); zeros for a title the bank
// issues and has not numbered yet. The 5E record of form C carries it in ten, zeros on the left.
TEST(Sicredi, Remessa400NossoNumeroEmCadaRegistro)
{
    const auto boleto = [](const char* modalidade) {
        auto b = NovoBoleto(cobSicred, c400);
        b->Cedente.SetAgencia(QStringLiteral("0730"));
        b->Cedente.AgenciaDigito = QStringLiteral("07");
        b->Cedente.CodigoCedente = QStringLiteral("54321");
        b->Cedente.Modalidade = QString::fromLatin1(modalidade);
        b->Cedente.PIX.Chave = QStringLiteral("chave@exemplo.com");
        b->Cedente.PIX.TipoChavePIX = tchEmail;
        return b;
    };
    const auto titulo = [](TZEDiBoleto& b, const char* geracao, const char* numero) -> TZEDiTitulo& {
        TZEDiTitulo& t = NovoTitulo(b, QDate(2025, 3, 31), 20000, QString::fromLatin1(numero));
        t.DataDocumento = QDate(2024, 5, 10);
        t.CodigoGeracao = QString::fromLatin1(geracao);
        t.Mensagem = {QStringLiteral("Mensagem")};
        t.Informativo = {QStringLiteral("Informativo")};
        TZEDiSacadoAvalista& a = t.Sacado.SacadoAvalista;
        a.NomeAvalista = QStringLiteral("Maria Souza");
        a.CNPJCPF = QStringLiteral("987.654.321-00");
        a.Logradouro = QStringLiteral("Av Brasil");
        a.CEP = QStringLiteral("13010-000");
        a.Cidade = QStringLiteral("Campinas");
        a.UF = QStringLiteral("SP");
        t.ValorDesconto2 = Decimal::deCentavos(150);
        t.DataDesconto2 = QDate(2025, 3, 20);
        return t;
    };
    auto a = boleto("1");
    titulo(*a, "2", "123");
    QStringList l = LinhasCrLf(Remessa(*a));
    ASSERT_EQ(l.size(), 8);
    ConferirCampos(l, {{1, 48, 56, QStringLiteral("242001235")},
                       {2, 1, 1, QStringLiteral("2")},
                       {2, 13, 21, QStringLiteral("242001235")},
                       {3, 1, 2, QStringLiteral("5E")},
                       {3, 8, 17, QStringLiteral("SEU1001")},
                       {4, 1, 16, QStringLiteral("6      242001235")},
                       {5, 1, 16, QStringLiteral("7      242001235")},
                       {6, 1, 16, QStringLiteral("8242001235")}});

    auto c = boleto("3");
    titulo(*c, "2", "123");
    l = LinhasCrLf(Remessa(*c));
    ASSERT_EQ(l.size(), 8);
    ConferirCampos(l, {{1, 48, 56, QStringLiteral("242001235")}, {3, 8, 17, QStringLiteral("0242001235")}});

    auto banco = boleto("1");
    banco->Cedente.ResponEmissao = tbBancoEmite;
    titulo(*banco, "253", "7");
    titulo(*banco, "2", "00000");
    l = LinhasCrLf(Remessa(*banco));
    ASSERT_EQ(l.size(), 14);
    ConferirCampos(l, {{1, 48, 56, QStringLiteral("253000073")},
                       {2, 13, 21, QStringLiteral("253000073")},
                       {4, 1, 16, QStringLiteral("6      253000073")},
                       {6, 1, 16, QStringLiteral("8253000073")},
                       {7, 48, 56, QStringLiteral("000000000")},
                       {8, 13, 21, QStringLiteral("000000000")},
                       {10, 1, 16, QStringLiteral("6")},
                       {11, 1, 16, QStringLiteral("7")},
                       {12, 1, 16, QStringLiteral("8")}});
}

// The remittance file's name: code, month letter and day, then the endings tried while a file of
// that name exists.
// The bank's own rule for the nosso número of a CNAB 400 return line: from position 48, the
// reading's width less one unless the whole number is asked for.
TEST(Sicredi, NossoNumeroDoRetornoPelaRegra)
{
    auto b = NovoBoleto(cobSicred, c400);
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    EXPECT_EQ(banco.DefinePosicaoNossoNumeroRetorno(), 48);
    QString linha(400, QLatin1Char(' '));
    linha.replace(47, 9, QStringLiteral("252000018"));
    banco.TamanhoMaximoNossoNum = 9;
    b->LerNossoNumeroCompleto = false;
    EXPECT_EQ(banco.DefineNossoNumeroRetorno(linha), QStringLiteral("25200001"));
    b->LerNossoNumeroCompleto = true;
    EXPECT_EQ(banco.DefineNossoNumeroRetorno(linha), QStringLiteral("252000018"));
    banco.TamanhoMaximoNossoNum = 5;
}

// Another bank's file is refused before anything of it is read: the CNAB 400 reader names the file
// and the bank as the engine does, the CNAB 240 reader quotes the file and names the bank in upper
// case.
TEST(Sicredi, RetornoDeOutroBancoRecusado)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        QStringList linhas;
        const char* mensagem;
    };
    const Caso casos[] = {{c400,
                           {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("237")}}),
                            Linha(400, {{1, QStringLiteral("1")}, {109, QStringLiteral("06")}}),
                            Linha(400, {{1, QStringLiteral("9")}})},
                           "RET.TXTnão é um arquivo de retorno do Sicredi"},
                          {c240,
                           {Linha(240, {{1, QStringLiteral("23700000")}}),
                            Linha(240, {{1, QStringLiteral("2370001300001T 06")}}),
                            Linha(240, {{1, QStringLiteral("23799999")}})},
                           "\"RET.TXT\" não é um arquivo de retorno do(a) SICREDI"}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobSicred, c.layout);
        b->NomeArqRetorno = QStringLiteral("RET.TXT");
        try {
            TZEDiBancoClass& k = b->Banco.BancoClass();
            c.layout == c400 ? k.LerRetorno400(c.linhas) : k.LerRetorno240(c.linhas);
            ADD_FAILURE() << c.mensagem;
        } catch (const EZEDiBoleto& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(b->ListadeBoletos.empty()) << c.mensagem;
        EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 5) << c.mensagem;
    }
}

TEST(Sicredi, NomeDoArquivoDeRemessa)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    auto b = NovoBoleto(cobSicred);
    b->SetRelogio([] { return QDateTime(QDate(2025, 10, 5), QTime(9, 0)); });
    b->Cedente.CodigoCedente = QStringLiteral("321");
    b->DirArqRemessa = pasta.path();
    const QDir dir(pasta.path());
    const char* const nomes[] = {"00321O05.crm", "00321O05.rm1", "00321O05.rm2"};
    for (const char* nome : nomes) {
        const QString esperado = dir.filePath(QString::fromLatin1(nome));
        EXPECT_EQ(b->Banco.CalcularNomeArquivoRemessa(), esperado);
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (int n = 3; n <= 9; ++n) {
        QFile f(dir.filePath(QStringLiteral("00321O05.rm%1").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(b->Banco.CalcularNomeArquivoRemessa(), dir.filePath(QStringLiteral("00321O05.m10")));
    b->NomeArqRemessa = QStringLiteral("meu.crm");
    EXPECT_EQ(b->Banco.CalcularNomeArquivoRemessa(), dir.filePath(QStringLiteral("meu.crm")));
}

} // namespace
