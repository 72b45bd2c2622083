/*
 * Tests how promotions are checked, saved and deleted. Header and items live in one table,
 * promocoes: the header is a row without a product code, and each item row repeats the promotion's
 * name and period. The header is saved first and its recno kept, because items are saved against
 * it. A save returns the recno of the row, or an empty string when refused, with the reason shown
 * as a message. Two tests add a second workstation that changes the same promotion.
 */
#include "promocoes_fixture.h"

#include "core/db/qv_db.h"
#include "support/unidade_com_trava.h"

TEST_F(PromocoesTest, CabecalhoRecusaPeriodoInvertidoEEmpresaNaoVisivel)
{
    // Each header breaks one rule, beside the message expected for it.
    struct Caso
    {
        CabecalhoPromocao c;
        const char* recusa;
    } casos[] = {
        {cabecalho("NATAL", d10, d1), "O início da promoção não pode ser depois do seu fim!"},
        {cabecalho("NATAL", d1, d10, "OUTRA"),
         "A empresa [OUTRA] não está entre as empresas que você pode usar!"},
        {cabecalho("", d1, d10), "Defina o nome da promoção!"},
        {cabecalho("NATAL", d1, {}), "Preencha o período da promoção!"},
        {cabecalho("NATAL", d1, d10, ""), "selecione antes o produto, com F3!"},
    };
    for (const Caso& caso : casos) {
        // The check returns the refusal text, empty when the header is good, while the save
        // returns a recno, empty when refused. Both are called so that the save cannot skip a rule
        // the check knows.
        EXPECT_EQ(ValidarCabecalhoPromocao(caso.c), caso.recusa);
        EXPECT_TRUE(GravarCabecalhoPromocao(caso.c).isEmpty());
    }
    EXPECT_EQ(count("select count(*) from promocoes"), 0);
    EXPECT_TRUE(ValidarCabecalhoPromocao(cabecalho("NATAL", d1, d1)).isEmpty()) << "one day is a period";
}

TEST_F(PromocoesTest, ProdutoEntraEmOutraPromocaoDoMesmoPeriodoMasNaoDuasVezesNaMesma)
{
    CabecalhoPromocao natal = cabecalho("NATAL", d1, d10);
    // With the recno stored back, later saves update this promotion instead of creating another.
    natal.recno = GravarCabecalhoPromocao(natal);
    ASSERT_FALSE(natal.recno.isEmpty());
    ItemPromocao cafe;
    ASSERT_TRUE(ProdutoPromocao("LOJA", "F-1", cafe)) << "found by the supplier code";
    EXPECT_EQ(cafe.codigo, "001");
    cafe.precoVenda = 8;
    cafe.recno = GravarItemPromocao(natal, cafe);
    ASSERT_FALSE(cafe.recno.isEmpty());
    // Operator and period are not part of the item: the row takes them from the session and from
    // the header.
    EXPECT_EQ(value("select concat(operador,' ',datainicio,' ',datafim) from promocoes where codigo='001'"),
              "ANA 2026-12-01 2026-12-10");

    // Without its recno the copy counts as a new row, which makes it a repetition of 001 in NATAL.
    ItemPromocao outraVez = cafe;
    outraVez.recno.clear();
    EXPECT_TRUE(GravarItemPromocao(natal, outraVez).isEmpty()) << "twice in one promotion";
    EXPECT_TRUE(
        mensagens->saw("O produto [001] já está na promoção [NATAL], um produto não entra duas vezes na "
                       "mesma promoção!"));
    // The item saved again as itself is no repetition.
    EXPECT_FALSE(GravarItemPromocao(natal, cafe).isEmpty());

    // Another promotion over the same days takes the product, and either one's period may grow.
    CabecalhoPromocao fimDeAno = cabecalho("FIM DE ANO", d10, d20);
    fimDeAno.recno = GravarCabecalhoPromocao(fimDeAno);
    ASSERT_FALSE(fimDeAno.recno.isEmpty());
    // The two saves that follow must succeed without any message, so the count is taken here and
    // compared afterwards.
    const int antes = mensagens->count();
    EXPECT_FALSE(GravarItemPromocao(fimDeAno, outraVez).isEmpty()) << "the periods meet on the 10th";
    // NATAL now covers the whole of FIM DE ANO, both holding product 001. Saving the header also
    // moves the end date of its item rows, as the query below reads from the row of the coffee.
    natal.dataFim = d20;
    EXPECT_FALSE(GravarCabecalhoPromocao(natal).isEmpty());
    EXPECT_EQ(mensagens->count(), antes);
    EXPECT_EQ(
        value("select group_concat(concat(nomepromocao,' ',datafim) order by nomepromocao) from promocoes "
              "where codigo='001'"),
        "FIM DE ANO 2026-12-20,NATAL 2026-12-20");
}

TEST_F(PromocoesTest, ProdutoQueOutraEstacaoPoeNaMesmaPromocaoFicaUmaVezSo)
{
    CabecalhoPromocao natal = cabecalho("NATAL", d1, d10);
    natal.recno = GravarCabecalhoPromocao(natal);
    ASSERT_FALSE(natal.recno.isEmpty());
    // connection_id() answers for the connection that runs it, so it is asked through Rede and not
    // through the test's db.
    const QString sessao = QvDbGlobal().Rede.query("select connection_id()").rows.at(0).at(0).value_or("");
    {
        // Another workstation is putting the coffee into NATAL right now.
        UnidadeComTrava outra(*db, AssuntoTravaPromocoes("LOJA"), sessao,
                              {"insert into promocoes (codigo,descricao,precovenda,empresa,nomepromocao,"
                               "datainicio,datafim) values "
                               "('001','CAFE',7,'LOJA','NATAL','2026-12-01','2026-12-10')"});
        // The item was absent when the promotion was prepared. The refusal therefore has to come
        // from a look at the table that takes in the row the other workstation is writing.
        EXPECT_TRUE(GravarItemPromocao(natal, {{}, "001", "CAFE", 8}).isEmpty());
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_TRUE(mensagens->saw("O produto [001] já está na promoção [NATAL]"));
    // The row that stays is the other workstation's at 7; the price of 8 tried here leaves no row.
    EXPECT_EQ(count("select count(*) from promocoes where codigo='001' and precovenda=7"), 1);
    EXPECT_EQ(count("select count(*) from promocoes where codigo='001'"), 1);
}

TEST_F(PromocoesTest, ItemDeTelaAntigaNaoDesfazOPeriodoQueOutraEstacaoGravou)
{
    CabecalhoPromocao natal = cabecalho("NATAL", d1, d10);
    natal.recno = GravarCabecalhoPromocao(natal);
    ASSERT_FALSE(natal.recno.isEmpty());
    // Another workstation shortens the promotion; this screen still shows 01 to 10.
    db->exec("update promocoes set datafim='2026-12-05' where nomepromocao='NATAL'");
    // The header in memory still ends on the 10th while the stored one ends on the 5th. Saving the
    // item with the old period would leave two different periods in one promotion, so it is
    // refused.
    EXPECT_TRUE(GravarItemPromocao(natal, {{}, "001", "CAFE", 8}).isEmpty());
    EXPECT_TRUE(mensagens->saw("A promoção [NATAL] foi alterada em outra estação"));
    // A single row without a code means that only the header exists and that it kept the shortened
    // end.
    EXPECT_EQ(value("select group_concat(concat(coalesce(codigo,''),'|',datafim)) from promocoes"),
              "|2026-12-05");
    // Read again, the item is saved with the shortened period.
    natal.dataFim = QDate(2026, 12, 5);
    EXPECT_FALSE(GravarItemPromocao(natal, {{}, "001", "CAFE", 8}).isEmpty());
    EXPECT_EQ(
        value("select group_concat(concat(coalesce(codigo,''),'|',datafim) order by recno) from promocoes"),
        "|2026-12-05,001|2026-12-05");
}

TEST_F(PromocoesTest, ItemSemPrecoOuProdutoERecusadoEExclusaoLevaOsItens)
{
    CabecalhoPromocao natal = cabecalho("NATAL", d1, d10);
    natal.recno = GravarCabecalhoPromocao(natal);
    // A price of zero counts as not filled in.
    EXPECT_EQ(ValidarItemPromocao(natal, {{}, "001", "CAFE", 0}),
              "O valor do produto não pode ficar em branco!");
    EXPECT_EQ(ValidarItemPromocao(natal, {{}, "", "CAFE", 1}), "Defina o produto!");
    ItemPromocao nada;
    EXPECT_FALSE(ProdutoPromocao("LOJA", "999", nada));
    ASSERT_FALSE(GravarItemPromocao(natal, {{}, "002", "ACUCAR", 4}).isEmpty());

    // The second argument of the save is the header as it was before the change, which lets the
    // save notice the new company. The sugar saved above is the item that blocks it.
    CabecalhoPromocao outraEmpresa = natal;
    outraEmpresa.empresa = "FILIAL";
    EXPECT_TRUE(GravarCabecalhoPromocao(outraEmpresa, natal).isEmpty());
    EXPECT_TRUE(mensagens->saw("Não é possivel mudar a empresa quando tem itens associados a promoção!"));

    ASSERT_TRUE(ExcluirPromocao(natal));
    // Header and item rows share the table, so zero rows means that both are gone.
    EXPECT_EQ(count("select count(*) from promocoes"), 0);
}

TEST_F(PromocoesTest, CabecalhoSemDataDeCriacaoRecebeADoDiaAoSerGravado)
{
    CabecalhoPromocao natal = cabecalho("NATAL", d1, d10);
    natal.recno = GravarCabecalhoPromocao(natal);
    ASSERT_FALSE(natal.recno.isEmpty());
    // Imitates a header stored without a creation date. Saving it again must fill the date and
    // return the same recno, proof that the row was updated and not inserted anew.
    db->exec("update promocoes set datacriacao=null where recno=" + natal.recno);
    natal.horaInicio = "08:00";
    ASSERT_EQ(GravarCabecalhoPromocao(natal, natal), natal.recno);
    EXPECT_EQ(count("select count(*) from promocoes where recno=" + natal.recno +
                    " and date(datacriacao)=current_date()"),
              1);
    // A creation date already kept stays as it was.
    db->exec("update promocoes set datacriacao='2026-11-02 09:00:00' where recno=" + natal.recno);
    // With a date already stored, the same save must not replace it with today's.
    ASSERT_EQ(GravarCabecalhoPromocao(natal, natal), natal.recno);
    EXPECT_EQ(value("select datacriacao from promocoes where recno=" + natal.recno), "2026-11-02 09:00:00");
}
