/*
 * Checks how a CliSiTef response is stored and then turned into typed properties. Fields go in as
 * numbered types with text values and land in Conteudo as keyed lines; ConteudoToProperty then
 * reads those lines and fills amounts, dates, flags, receipts, instalments and banking-agent
 * items. A test that looks at properties must therefore convert after its last write, while the
 * storage test reads Conteudo directly. No library or gateway is loaded: the cases build the
 * response in memory.
 */
#include "tef/engine/tef_clisitef_resposta.h"
#include "tef/engine/tef_erros.h"

#include <gtest/gtest.h>

namespace {
// Builds a converted response. The pairs in campos take the path of library fields, with escaping
// and numbering; those in linhas are written by ready-made key, as "899-103", which is how a case
// supplies the transaction amount.
TZEDiTEFDRespCliSiTef RespostaCliSiTef(const std::vector<std::pair<int, QString>>& campos,
                                       const std::vector<std::pair<QString, QString>>& linhas = {})
{
    TZEDiTEFDRespCliSiTef r;
    for (const auto& [tipo, valor] : campos)
        r.GravaInformacaoCliSiTef(tipo, valor);
    for (const auto& [chave, valor] : linhas)
        r.Conteudo.GravaInformacao(chave, valor);
    r.ConteudoToProperty();
    return r;
}
} // namespace

// Fields arrive escaped; the repeating types are numbered in arrival order.
TEST(RespostaCliSiTef, CamposGravadosEscapadosENumerados)
{
    TZEDiTEFDRespCliSiTef r;
    r.GravaInformacaoCliSiTef(121, "VIA\r\nCLIENTE ÇÃ");
    r.GravaInformacaoCliSiTef(141, "01012027");
    r.GravaInformacaoCliSiTef(141, "01022027");
    r.GravaInformacaoCliSiTef(600, "x");
    r.GravaInformacaoCliSiTef(140, "01012027");
    r.GravaInformacaoCliSiTef(140, "02012027");
    // Control and accented characters are kept as one escape per byte, so CR becomes \x0D and Ç
    // becomes \xC7; AsBinary gives the original text back.
    EXPECT_EQ(r.Conteudo.LeInformacao(121, 0).AsString, "VIA\\x0D\\x0ACLIENTE \\xC7\\xC3");
    EXPECT_EQ(r.Conteudo.LeInformacao(121, 0).AsBinary(), "VIA\r\nCLIENTE ÇÃ");
    EXPECT_EQ(r.Conteudo.LeInformacao(141, 1).AsString, "01012027");
    EXPECT_EQ(r.Conteudo.LeInformacao(141, 2).AsString, "01022027");
    EXPECT_EQ(r.Conteudo.LeInformacao(600, 1).AsString, "x");
    // Type 140 does not repeat, so its second value replaces the first at index 0 and no index 1
    // appears.
    EXPECT_EQ(r.Conteudo.LeInformacao(140, 0).AsString, "02012027");
    EXPECT_EQ(r.Conteudo.AchaLinha(140, 1), -1);
    struct Caso
    {
        int tipo;
        bool repetido;
    };
    // The values sit on both sides of the range edges: 607 repeats but 608 does not, 624 repeats
    // but 625 does not.
    for (const Caso c :
         {Caso{141, true}, Caso{142, true}, Caso{600, true}, Caso{607, true}, Caso{608, false},
          Caso{610, false}, Caso{611, true}, Caso{624, true}, Caso{625, false}, Caso{140, false}})
        EXPECT_EQ(TZEDiTEFDRespCliSiTef::CampoRepetido(c.tipo), c.repetido) << c.tipo;
}

TEST(RespostaCliSiTef, ModalidadeTotaisEResultado)
{
    struct Caso
    {
        const char* modalidade;
        bool debito, credito, voucher;
        TZEDiTEFParceladoPor parcelado;
        TZEDiTEFTipoOperacao operacao;
    };
    // The first two digits choose the kind of card and the last two the operation: 0203 is credit
    // in instalments under pcModo1, 0302 a voucher under pcModo2. A tail that is not a number, as
    // in 01XX, gives the same result as 00.
    const Caso casos[] = {
        {"0203", false, true, false, pcModo1, opParcelado},
        {"0100", true, false, false, pcNenhum, opAvista},
        {"0401", false, false, false, pcNenhum, opPreDatado},
        {"0302", false, false, true, pcModo2, opParcelado},
        {"01XX", true, false, false, pcNenhum, opAvista},
        {"0109", true, false, false, pcNenhum, opOutras},
    };
    for (const Caso& c : casos) {
        const auto r = RespostaCliSiTef({{100, c.modalidade}});
        EXPECT_EQ(r.Debito, c.debito) << c.modalidade;
        EXPECT_EQ(r.Credito, c.credito) << c.modalidade;
        EXPECT_EQ(r.Voucher, c.voucher) << c.modalidade;
        EXPECT_EQ(r.ParceladoPor, c.parcelado) << c.modalidade;
        EXPECT_EQ(r.TipoOperacao, c.operacao) << c.modalidade;
    }

    // Amounts arrive in cents, and the total adds the withdrawal and takes off the discount:
    // 100.00 + 5.00 - 2.00 = 103.00.
    const auto total = RespostaCliSiTef({{130, "500"}, {4029, "200"}}, {{"899-103", "10000"}});
    EXPECT_DOUBLE_EQ(total.ValorTotal, 103.00);
    EXPECT_DOUBLE_EQ(total.Saque, 5.00);
    EXPECT_DOUBLE_EQ(total.Desconto, 2.00);

    // The second copy alone is enough for success and a pending confirmation. CRLF, a lone CR and
    // a lone LF each end one line, so CRLF must not yield an extra blank one.
    const auto soVia2 = RespostaCliSiTef({{122, "L1\r\nL2\rL3\nL4"}});
    EXPECT_EQ(soVia2.ImagemComprovante2aVia, (QStringList{"L1", "L2", "L3", "L4"}));
    EXPECT_EQ(soVia2.QtdLinhasComprovante, 4);
    EXPECT_TRUE(soVia2.Confirmar);
    EXPECT_TRUE(soVia2.Sucesso);

    // Without a receipt the transaction still succeeds through its NSU, but there is nothing to
    // confirm.
    const auto semVia = RespostaCliSiTef({{133, "123456"}, {134, "999"}});
    EXPECT_TRUE(semVia.Sucesso);
    EXPECT_FALSE(semVia.Confirmar);
    EXPECT_EQ(semVia.NSU, "999");

    const auto outros = RespostaCliSiTef({{29, "True"},
                                          {105, "20261215103000"},
                                          {501, "0"},
                                          {502, "12345678000199"},
                                          {613, "0011222233334444555566667777"},
                                          {951, "VISA"},
                                          {2021, "411111******1111"},
                                          {9999, "ignorado"}});
    EXPECT_TRUE(outros.IndicadorModoEntrada);
    EXPECT_EQ(outros.DataHoraTransacaoHost, QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    EXPECT_EQ(outros.TipoPessoa, QChar('J'));
    // The cheque number is the six characters from position 21 of field 613.
    EXPECT_EQ(outros.Cheque, "666677");
    EXPECT_EQ(outros.NFCeSAT.Bandeira, "VISA");
    EXPECT_EQ(outros.BIN, "411111");
    EXPECT_EQ(RespostaCliSiTef({{501, "1"}}).TipoPessoa, QChar('F'));

    TZEDiTEFDRespCliSiTef invalido;
    invalido.GravaInformacaoCliSiTef(134, "77");
    invalido.GravaInformacaoCliSiTef(161, "abc");
    EXPECT_THROW(invalido.ConteudoToProperty(), EZEDiTEFErro);
    // Conversion is not all or nothing: the NSU read before the invalid 161 stays set after the
    // exception.
    EXPECT_EQ(invalido.NSU, "77");
}

// Instalments without their own dates and amounts fall on the host date every 30 days and share
// the total, the last one taking the rest.
TEST(RespostaCliSiTef, ParcelasECorrespondenteBancario)
{
    // The date in field 140 does not move the instalments: they fall on 31 December, 30 January
    // and 1 March, counted from the host date.
    const auto r = RespostaCliSiTef({{105, "20261201120000"}, {505, "3"}, {134, "42"}, {140, "05012027"}},
                                    {{"899-103", "10000"}});
    ASSERT_EQ(r.Parcelas.size(), 3u);
    const double valores[] = {33.33, 33.33, 33.34};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(r.Parcelas[size_t(p)].Vencimento, QDate(2026, 12, 1).addDays(30 * (p + 1))) << p;
        EXPECT_DOUBLE_EQ(r.Parcelas[size_t(p)].Valor, valores[p]) << p;
        EXPECT_EQ(r.Parcelas[size_t(p)].NSUParcela, "42");
    }

    // An instalment whose amount the library gave counts in what the last one leaves, so the
    // instalments always add up to the transaction.
    struct Dado
    {
        const char* chave;
        const char* valor;
        double esperados[3];
    };
    // The instalment without an amount that is not the last keeps its equal share of the whole,
    // 33.33. The last takes what remains: 100.00 - 40.00 - 33.33 = 26.67, or 100.00 - 33.33 -
    // 50.00 = 16.67.
    for (const Dado& d :
         {Dado{"524-001", "4000", {40.00, 33.33, 26.67}}, Dado{"525-002", "5000", {33.33, 50.00, 16.67}}}) {
        const auto dada = RespostaCliSiTef({{105, "20261201120000"}, {505, "3"}},
                                           {{"899-103", "10000"}, {d.chave, d.valor}});
        ASSERT_EQ(dada.Parcelas.size(), 3u) << d.chave;
        double soma = 0;
        for (int p = 0; p < 3; ++p) {
            EXPECT_DOUBLE_EQ(dada.Parcelas[size_t(p)].Valor, d.esperados[p]) << d.chave << " " << p;
            soma += dada.Parcelas[size_t(p)].Valor;
        }
        EXPECT_NEAR(soma, 100.00, 1e-9) << d.chave;
    }

    // Two banking-agent groups numbered in arrival order, then a new first group empties the list.
    TZEDiTEFDRespCliSiTef cb;
    for (const char* q : {"1", "2"}) {
        cb.GravaInformacaoCliSiTef(603, QString("1") + q + "000");
        cb.GravaInformacaoCliSiTef(605, "10012027");
        cb.GravaInformacaoCliSiTef(612, q);
        cb.GravaInformacaoCliSiTef(607, q);
    }
    cb.GravaInformacaoCliSiTef(609, "3000");
    cb.ConteudoToProperty();
    ASSERT_EQ(cb.CorrespBancarios.Itens.size(), 2u);
    EXPECT_DOUBLE_EQ(cb.CorrespBancarios.Itens[0].ValorDocumento, 110.00);
    EXPECT_DOUBLE_EQ(cb.CorrespBancarios.Itens[1].ValorDocumento, 120.00);
    EXPECT_EQ(cb.CorrespBancarios.Itens[1].Codigo, 2);
    EXPECT_EQ(cb.CorrespBancarios.Itens[0].DataVencimento, QDate(2027, 1, 10));
    // The total comes from field 609 as given, not from the documents, which would add up to
    // 230.00.
    EXPECT_DOUBLE_EQ(cb.CorrespBancarios.TotalTitulos, 30.00);
    EXPECT_EQ(cb.Conteudo.LeInformacao(607, 2).AsString, "2");
    // The value 1, not the index 3, marks a first group. The second conversion rereads the earlier
    // lines too, yet one item remains.
    cb.Conteudo.GravaInformacao(607, 3, "1");
    cb.ConteudoToProperty();
    EXPECT_EQ(cb.CorrespBancarios.Itens.size(), 1u);
}
