/*
 * Checks the SQL condition built from a report filter, then the two work tables filled from caixa
 * rows under such a condition. PreencherRecebimentoDetalhado writes subtotals per payment form
 * into one table and the single receipts into the other, and returns how many receipts it listed.
 * The tests hand it the Tmp connection and read both tables back over that same connection. A new
 * fill replaces what the one before it left.
 */
#include "till_fixture.h"

#include "till/recebimento_detalhado.h"

// The detailed receipts' condition and its two work tables over seeded cash rows.

TEST(CondicaoRelatorioCaixaTest, CadaFiltroSoQuandoDadoESempreSemTroco)
{
    // Designated initialisers have to follow the order in which the filter declares its fields, so
    // reordering those fields breaks these cases.
    const struct
    {
        FiltroRelatorioCaixa filtro;
        // The text that goes into the query, with quotes in typed values escaped.
        QString condicao;
        // The text meant for reading: it keeps the values as typed, including the times that the
        // condition drops.
        QString resumo;
    } casos[] = {
        {{}, "formapagamento<>'( - ) Troco'", ""},
        {{.empresa = "LOJA",
          .operador = "ANA",
          .caixa = "a0",
          .inicio = "01/02/2026 08:00",
          .fim = "03/02/2026 10:00"},
         "dataemissao>='2026-02-01' and dataemissao<='2026-02-03' and empresa='LOJA' and NumeroCaixa='a0' "
         "and "
         "Operador='ANA' and formapagamento<>'( - ) Troco'",
         "(data>=01/02/2026 08:00)(data<=03/02/2026 10:00)(Empresa=LOJA)(Caixa=a0)(Caixa=ANA)"},
        // Typed text never leaves its quotes.
        {{.empresa = "LOJA' or '1'='1"},
         "empresa='LOJA\\' or \\'1\\'=\\'1' and formapagamento<>'( - ) Troco'",
         "(Empresa=LOJA' or '1'='1)"},
    };
    for (const auto& c : casos) {
        const CondicaoRelatorioCaixa r = MontarCondicaoRelatorioCaixa(c.filtro);
        // Compared as whole text, so the order of the clauses matters too: dates, company, till,
        // operator and, last, the exclusion of change given, which is there even for an empty
        // filter.
        EXPECT_EQ(r.condicao, c.condicao);
        EXPECT_EQ(r.resumo, c.resumo);
    }
}

// Reads each work table back as a list of joined lines, so a test can compare its entire content
// at once and a surplus row fails as surely as a missing one.
class RecebimentoDetalhadoTest : public TillTest
{
protected:
    QStringList grupos() const
    {
        return tmp("select concat_ws('|',Descricao,round(ValorEntrada,2)) from " + TabelaGruposRecebimento() +
                   " order by Descricao");
    }
    // Sorting by amount after form and document keeps the order fixed when two rows share both. A
    // null column would vanish from its line, since concat_ws skips nulls.
    QStringList lancamentos() const
    {
        return tmp("select concat_ws('|',Descricao,Data,Nome,Grupo,round(ValorSaida,2)) from " +
                   TabelaLancamentosRecebimento() + " order by Descricao,Grupo,ValorSaida");
    }
    // Takes the first column only and turns a null into an empty string.
    static QStringList tmp(const QString& sql)
    {
        QStringList r;
        for (const auto& linha : QvDbGlobal().Tmp.query(sql).rows)
            r << linha.at(0).value_or(QString());
        return r;
    }
};

TEST_F(RecebimentoDetalhadoTest, AgrupaPorFormaEDeixaDeForaCanceladasTrocoETroca)
{
    const QString d = hoje.toString("yyyy-MM-dd");
    linha("DINHEIRO", 30, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    // Still counted: the condition compares dates alone, so the typed end of 10:00 takes in the
    // whole day.
    linha("DINHEIRO", 20, "JOAO", "23:30:00", "BIA", "a1", "LOJA", "VN-00000001/a1"); // after the typed end
    linha("( - ) SANGRIA", -50, "DINHEIRO", "12:00:00", "ANA", "a0", "LOJA", "SAI-20261215-1");
    linha("( + ) REFORCO", 15, "CHEQUE", "12:30:00", "ANA", "a0", "LOJA", "ENT-20261215-1");
    linha("CARTAO", 99, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "CV - VN-00000003/a0");
    linha("( - ) Troco", -5, "DINHEIRO");
    linha("( # ) Troca de Mercadoria", 40, "DINHEIRO");
    // Another company's row, listed in the first run because that filter names no company.
    linha("PIX", 70, "JOAO", "10:00:00", "ANA", "a0", "FILIAL", "VN-00000004/a0");
    linha("PIX", 80, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "VN-00000005/a0", hoje.addDays(-1));
    const QString dia = hoje.toString("dd/MM/yyyy");

    // Five of the nine rows remain: the "CV - " sale, the change, the exchange and yesterday's row
    // drop out.
    EXPECT_EQ(
        PreencherRecebimentoDetalhado({.inicio = dia + " 00:00", .fim = dia + " 10:00"}, QvDbGlobal().Tmp),
        5);
    // DINHEIRO is 30 + 20 - 50 = 0, and a group whose total is zero is still kept. The two
    // movements are added under the form they were made in, not under their own names.
    EXPECT_EQ(grupos(), (QStringList{"CHEQUE|15.00", "DINHEIRO|0.00", "PIX|70.00"}));
    // A movement shows its own name and only the first eight characters of its document, while a
    // sale shows CONSUMIDOR and the full document.
    EXPECT_EQ(lancamentos(), (QStringList{"CHEQUE|" + d + "|( + ) REFORCO|ENT-2026|15.00",
                                          "DINHEIRO|" + d + "|( - ) SANGRIA|SAI-2026|-50.00",
                                          "DINHEIRO|" + d + "|CONSUMIDOR|VN-00000001/a1|20.00",
                                          "DINHEIRO|" + d + "|CONSUMIDOR|VN-00000002/a0|30.00",
                                          "PIX|" + d + "|CONSUMIDOR|VN-00000004/a0|70.00"}));

    // A second run with filters starts afresh: only this company's, this till's and this cashier's.
    EXPECT_EQ(PreencherRecebimentoDetalhado({.empresa = "LOJA",
                                             .operador = "ANA",
                                             .caixa = "a0",
                                             .inicio = dia + " 00:00",
                                             .fim = dia + " 23:59"},
                                            QvDbGlobal().Tmp),
              3);
    // Now DINHEIRO is 30 - 50 = -20: the 20 was BIA's on a1, and PIX is gone with FILIAL.
    EXPECT_EQ(grupos(), (QStringList{"CHEQUE|15.00", "DINHEIRO|-20.00"}));
    // A company typed to widen the condition finds nothing.
    EXPECT_EQ(PreencherRecebimentoDetalhado(
                  {.empresa = "LOJA' or '1'='1", .inicio = dia + " 00:00", .fim = dia + " 23:59"},
                  QvDbGlobal().Tmp),
              0);
    // Finding no row must also empty both tables, or the previous run's figures would stay on the
    // report.
    EXPECT_TRUE(grupos().isEmpty());
    EXPECT_TRUE(lancamentos().isEmpty());
}

// A payment form written in other letters, accents or with blanks after it is the group its work
// table finds for it: one subtotal, under the text of the group's first row, listing every row of
// the group (a cash out in small letters lowers the sales' form).
TEST_F(RecebimentoDetalhadoTest, FormaDeOutrasLetrasEUmGrupo)
{
    const QString d = hoje.toString("yyyy-MM-dd");
    // The earliest row of its group, so its spelling is the one expected for the whole group.
    linha("Cartão", 30, "JOAO", "09:00:00", "ANA", "a0", "LOJA", "VN-00000001/a0");
    linha("CARTAO ", 20, "JOAO", "09:10:00", "ANA", "a0", "LOJA", "VN-00000002/a0");
    linha("DINHEIRO", 100, "JOAO", "09:20:00", "ANA", "a0", "LOJA", "VN-00000003/a0");
    linha("( - ) SANGRIA", -50, "Dinheiro", "09:30:00", "ANA", "a0", "LOJA", "SAI-20261215-1");
    const QString dia = hoje.toString("dd/MM/yyyy");
    EXPECT_EQ(
        PreencherRecebimentoDetalhado({.inicio = dia + " 00:00", .fim = dia + " 23:59"}, QvDbGlobal().Tmp),
        4);
    // 30 + 20 = 50 for the card and 100 - 50 = 50 for cash.
    EXPECT_EQ(grupos(), (QStringList{"Cartão|50.00", "DINHEIRO|50.00"}));
    // Each receipt carries the group's text instead of its own, so "CARTAO " is listed as "Cartão"
    // and can be matched to its subtotal.
    EXPECT_EQ(lancamentos(), (QStringList{"Cartão|" + d + "|CONSUMIDOR|VN-00000001/a0|30.00",
                                          "Cartão|" + d + "|CONSUMIDOR|VN-00000002/a0|20.00",
                                          "DINHEIRO|" + d + "|( - ) SANGRIA|SAI-2026|-50.00",
                                          "DINHEIRO|" + d + "|CONSUMIDOR|VN-00000003/a0|100.00"}));
}

// The selection's gauge runs over every cash row the condition reads, a cancelled sale's skipped
// row too; change given is not read at all.
TEST_F(RecebimentoDetalhadoTest, OGaugeAndaPorCadaLinhaLida)
{
    linha("DINHEIRO", 30, "JOAO", "09:00:00");
    linha("CARTAO", 99, "JOAO", "10:00:00", "ANA", "a0", "LOJA", "CV - VN-00000003/a0");
    linha("( - ) Troco", -5, "DINHEIRO");
    const QString dia = hoje.toString("dd/MM/yyyy");
    // Collects each call as stage:current/maximum.
    QStringList passos;
    EXPECT_EQ(
        PreencherRecebimentoDetalhado({.inicio = dia + " 00:00", .fim = dia + " 23:59"}, QvDbGlobal().Tmp,
                                      [&passos](int etapa, int atual, int maximo) {
                                          passos << QString("%1:%2/%3").arg(etapa).arg(atual).arg(maximo);
                                      }),
        1);
    // The maximum is already 2 at the first step, so the rows are counted before they are gone
    // through. Two steps against a result of 1 show that the gauge counts rows read, not rows
    // listed.
    EXPECT_EQ(passos, (QStringList{"1:1/2", "1:2/2"}));
}
