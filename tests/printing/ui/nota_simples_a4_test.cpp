/*
 * Builds simple A4 notes from a small shop in a scratch database and checks them at three points:
 * the fields of the NotaSimplesA4 that MontarNotaSimplesA4 returns, the rows it leaves in the
 * scratch table tmp.tempvendadeta0, and the texts and positions of the laid-out report.
 * NotaSimplesTest fills the database before each test, and the tests then add or change rows for
 * their own case. The note has to be built after those changes, because it is what reads them.
 * RelatorioNotaSimplesA4 lays out the plain note and TNotaNovaA4 the pet one, both from the same
 * NotaSimplesA4. Queries on the scratch table see the note built last.
 */
#include "core/config/settings.h"
#include "core/core_db_fixture.h"
#include "core/session/globais.h"
#include "platform/report/prepared_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/nota_nova_a4.h"
#include "printing/ui/nota_simples_a4.h"
#include "schema/generico_db.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Holds one shop, one sale, its customer, two products and two payments. The four sale rows differ
// on purpose: a plain item, an exchange, a reserved row and a product that is not in stock, so one
// sale covers the ways a row can be counted or left out.
class NotaSimplesTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself before it uses the database.
        if (IsSkipped())
            return;
        // The scratch table's name ends in this code: tempvendadet plus a0 gives the
        // tempvendadeta0 the tests query. Another value here breaks those queries.
        CodigoMaquina = "a0";
        GenericoDbGlobal(); // missing scratch tables are made from their declarations
        tabelas({"venda", "vendadet", "os", "osdet", "estoque", "cliente", "fornec", "revenda", "clipot",
                 "recpag", "formapag", "empresa", "configgeral", "cfblob", "dolar", "grademovimento"});
        db->exec("insert into empresa (descricao,empresanomecompleto,vendamensagem,vendadados) values "
                 "('LOJA','Farmácia Loja Ltda','Rua A, 1','Tel 3333')");
        // The total of 90 matches the two rows that print, 60 + 30. The discount of 10 is kept
        // apart from it and makes the discount line visible.
        db->exec("insert into venda "
                 "(empresa,numero,data,descontototal,acrescimototal,total,tipo,cliente,observacao) "
                 "values ('LOJA','VN-00000001/a0','2024-03-05',10,0,90,'1','MARIA','Entregar à tarde')");
        db->exec("insert into cliente (fantasia,logradouro,endereco,numero,cgc,referencia) values "
                 "('MARIA','Rua','das Flores','12','12345678000199','Perto da praça')");
        // Product Z of the sale has no row here, which is what makes it a product that is gone.
        // The weights give the note 2 x 0.5 + 1 x 0 = 1.
        db->exec("insert into estoque (codigo,empresa,peso) values ('A','LOJA',0.5),('B','LOJA',0)");
        // Tipo X marks the exchange and R the reserved row. The exchange already carries [Troca]
        // in its detailed description, so a second mark would show up in the printed text. The
        // reserved row repeats code A, so queries for the sold row of A must also ask for an empty
        // tipo.
        db->exec("insert into vendadet "
                 "(empresa,numero,codigo,descricao,detalhada,qtde,precovenda,total,tipo,vlipi) values "
                 "('LOJA','VN-00000001/a0','A','Dipirona','Dipirona 500mg',2,30,60,'',0),"
                 "('LOJA','VN-00000001/a0','B','Camisa','Camisa [Troca]',1,30,30,'X',0),"
                 "('LOJA','VN-00000001/a0','A','Reservado','Reservado',7,1,7,'R',0),"
                 "('LOJA','VN-00000001/a0','Z','Sumiu','Sumiu',5,1,5,'',0)");
        // Two equal amounts with different tipo: a sale must list F01 and leave out F02, and the
        // document number tells which one was taken.
        db->exec("insert into recpag "
                 "(empresa,documento,tipo,valorprevisto,valorreal,datavencimento,formapagamento,"
                 "numerodocumento) values ('LOJA','VN-1-F01','2',45,0,'2024-04-05','Boleto','001'),"
                 "('LOJA','VN-1-F02','1',45,0,'2024-05-05','Boleto','002')");
    }
    // Builds a note for the fixture's shop. The payments query does not filter by document or
    // tipo, so both rows of recpag reach MontarNotaSimplesA4 and the choice between them is its
    // own. The last two arguments are amounts that the listing of what is left of a sale prints as
    // given; the other listings here ignore the zeros and show their own sums.
    NotaSimplesA4 nota(const QString& tipo, const QString& listagem, const QString& numero = "VN-00000001/a0")
    {
        return MontarNotaSimplesA4(tipo, listagem, "LOJA", numero, "João",
                                   "select * from vendadet where numero='" + numero + "'",
                                   "select * from recpag where empresa='LOJA'", "0", "0");
    }
};

// Flattens the pages into one list of texts, in page order. Looking a string up in the list
// compares whole items, so an expected text must be the full text of one item, not a part of it.
QStringList TextosNotaSimples(const report::PreparedReport& p)
{
    QStringList t;
    for (const auto& pagina : p.pages)
        for (const auto& item : pagina.items)
            t << item.text;
    return t;
}

} // namespace

TEST_F(NotaSimplesTest, PrintsTheItemsThatExistMarksExchangesOnceAndListsThePaymentsOfTheDocumentSide)
{
    NotaSimplesA4 n = nota("Venda", "Nota Simples A4");
    EXPECT_EQ(n.EmpresaVenda, "Farmácia Loja Ltda");
    EXPECT_EQ(n.Cliente, "MARIA");
    EXPECT_EQ(n.Documento, "CNPJ: 12345678000199");
    EXPECT_EQ(n.Endereco, "Rua das Flores 12");
    EXPECT_EQ(n.QrReferencia, "Perto da praça");
    // Reserved rows are skipped; a product that is gone still counts but does not print.
    EXPECT_DOUBLE_EQ(n.QtdeItens, 8);
    // Two units of A at 0.5 each. B weighs nothing and Z has no product row to take a weight from.
    EXPECT_DOUBLE_EQ(n.peso, 1);
    // The sum holds 60 + 30; the 5 of the missing product and the 7 of the reserved row are not in
    // it, although the missing product's quantity is in the 8 above.
    EXPECT_EQ(n.Soma, "90,00");
    EXPECT_EQ(n.Liquido, "90,00");
    EXPECT_TRUE(n.descontoVisivel);
    EXPECT_EQ(n.Desconto, "10,00");
    EXPECT_EQ(n.LbTotalNota, "Total  da Nota R$ :");
    EXPECT_FALSE(n.coluna("QrIpi")->visivel); // no IPI on the note
    // Ordering by recno gives the rows in the order they were written. The scratch database is
    // named after the main one with tmp at the end.
    EXPECT_EQ(value("select group_concat(detalhada order by recno separator '|') from " + db->name() +
                    "tmp.tempvendadeta0"),
              "Dipirona 500mg|Camisa [Troca]");
    // A sale (type 1) lists the receivables of type 2 and 4 only.
    ASSERT_EQ(n.QrMemo1.size(), 2);
    // The stored 2024-04-05 prints day first and 45 prints as 45,00. Only the start of the line is
    // compared, so what follows the document number is left open.
    EXPECT_TRUE(
        n.QrMemo1[0].startsWith("Pag a Vencer  :VN-1-F01  Venc:05/04/2024  R$:45,00  Boleto  Doc.:001"))
        << n.QrMemo1[0].toStdString();
    // The sale's remark comes after the payments, which makes the second of the two lines.
    EXPECT_EQ(n.QrMemo1[1], "Entregar à tarde");

    // Preparing the report turns it into pages, so these checks see what would reach the paper.
    // Sumiu must be absent here although its quantity was counted.
    report::Report r = RelatorioNotaSimplesA4(n, "#,##0.00");
    const QStringList textos = TextosNotaSimples(report::Prepare(r));
    EXPECT_TRUE(textos.contains("Dipirona 500mg"));
    EXPECT_FALSE(textos.contains("Sumiu"));
    EXPECT_TRUE(textos.contains("Total  a Pagar R$ :"));
}

TEST_F(NotaSimplesTest, ReceiptWritesTheAmountInWordsAndQuotesWithoutPricesHideThem)
{
    const NotaSimplesA4 recibo = nota("Venda", "Recibo");
    EXPECT_EQ(recibo.QrTipoNota, "RECIBO");
    EXPECT_FALSE(recibo.dadosVisiveis);
    // Stops the test before the third line is read from a shorter list.
    ASSERT_GE(recibo.QrMemo1.size(), 3);
    EXPECT_EQ(recibo.QrMemo1[2], "90,00 -  NOVENTA REAIS");

    const NotaSimplesA4 orcamento = nota("Orçamento", "Nota Simples A4 sem Preço nos Itens");
    // The cast drops the const so that coluna can be called; the test only reads the column it
    // gives back. The surcharge column stays in use with another heading, as the check after the
    // loop shows.
    for (const char* c : {"QrPrecoVenda", "QrDesconto", "QrTotal", "QrIpi"})
        EXPECT_FALSE(const_cast<NotaSimplesA4&>(orcamento).coluna(c)->visivel) << c;
    EXPECT_EQ(const_cast<NotaSimplesA4&>(orcamento).coluna("QrAcrescimo")->cabecalho, "Prazo");
}

TEST_F(NotaSimplesTest, AServiceOrderNumberReadsTheServiceOrderTables)
{
    // The amount of 15 and the date exist only in the service order tables, so finding them on the
    // note proves where it read from; the fixture's sale has 90 and another date.
    db->exec("insert into os (empresa,numero,data,total,tipo,cliente) values "
             "('LOJA','OS-00000002/a0','2024-03-06',"
             "15,'0','MARIA')");
    db->exec("insert into osdet (empresa,numero,codigo,descricao,detalhada,qtde,precovenda,total) values "
             "('LOJA','OS-00000002/a0','A','Banho','Banho e tosa',1,15,15)");
    // The condition 1=0 yields no rows, so the note is built without payments.
    const NotaSimplesA4 n = MontarNotaSimplesA4(
        "Ordem de Serviço", "Nota Simples A4", "LOJA", "OS-00000002/a0", "",
        "select * from osdet where numero='OS-00000002/a0'", "select * from recpag where 1=0", "0", "0");
    EXPECT_EQ(n.DataVenda, "06/03/2024");
    EXPECT_EQ(n.Liquido, "15,00");
    EXPECT_EQ(value("select detalhada from " + db->name() + "tmp.tempvendadeta0"), "Banho e tosa");
}

TEST_F(NotaSimplesTest, WhatIsLeftOfASaleLeavesOutWhatCameBackAndTheDollarNoteFallsBackToOne)
{
    // The returned row points back to the sold one by holding its recno in classificacaofiscal.
    // The empty tipo picks the sold row of A and not the reserved one, which has the same code.
    const QString recnoA = value("select recno from vendadet where codigo='A' and tipo=''");
    db->exec("insert into vendadet (empresa,numero,codigo,qtde,classificacaofiscal,tipo) values "
             "('LOJA','DV-00000001/a0','A',2,'" +
             recnoA + "','')");
    // Both units of A came back, 2 - 2 = 0, so that item leaves the note and the exchange remains.
    const NotaSimplesA4 n =
        MontarNotaSimplesA4("Venda", "Nota Simples A4 Restante da Venda", "LOJA", "VN-00000001/a0", "",
                            "select * from vendadet where numero='VN-00000001/a0'",
                            "select * from recpag where 1=0", "45,00", "90,00");
    EXPECT_EQ(n.LbTotalNota, "Total Devolução:");
    // This listing shows the two amounts passed to it, 45,00 and 90,00, instead of adding up the
    // rows.
    EXPECT_EQ(n.Soma, "45,00");
    EXPECT_EQ(n.Liquido, "90,00");
    // Here the missing product is not counted: the quantity is the 1 of the shirt, where the full
    // note of the same sale gives 8.
    EXPECT_DOUBLE_EQ(n.QtdeItens, 1); // what the note prints
    EXPECT_EQ(value("select group_concat(detalhada) from " + db->name() + "tmp.tempvendadeta0"),
              "Camisa [Troca]");

    // No rate for the day: the US$ column shows the price unchanged.
    nota("Venda", "Carta / A4 com Dolar");
    // The dollar listing keeps the price in US$ in the acrescimo column, in place of the item's
    // own surcharge.
    EXPECT_EQ(value("select round(acrescimo,2) from " + db->name() + "tmp.tempvendadeta0 where codigo='A'"),
              "30.00");
    // A rate of the day divides the price as it is, under 1 too; a rate of 0 counts as 1.
    db->exec("delete from cfblob where nome='converterdolar'");
    // With the price of 30, a rate of 0.5 gives 60.00 and 4 gives 7.50. The rate of 0 must give
    // 30.00 and not a division by zero.
    for (const auto& [taxa, esperado] : {std::pair{"0.5", "60.00"}, {"4", "7.50"}, {"0", "30.00"}}) {
        SCOPED_TRACE(taxa);
        // Leaves one rate for the day, so the rate of the round before cannot be the one read. The
        // rate inserted next has the date of the sale.
        db->exec(QString("delete from dolar"));
        db->exec(QString("insert into dolar (data,valor) values ('2024-03-05',%1)").arg(taxa));
        nota("Venda", "Carta / A4 com Dolar");
        EXPECT_EQ(
            value("select round(acrescimo,2) from " + db->name() + "tmp.tempvendadeta0 where codigo='A'"),
            esperado);
    }
}

TEST_F(NotaSimplesTest, ThePetNoteHasItsCustomerBlockAndTheFooterLogoUnlessTheShopTurnsItOff)
{
    // The customer and the animal are separate fields: cliente finds the row in the customer table
    // and destinatario gives the name printed as the animal.
    db->exec("insert into os (empresa,numero,data,total,descontototal,tipo,cliente,destinatario) values "
             "('LOJA','OS-00000003/a0','2024-03-07',40,5,'0','REX DA MARIA','Rex')");
    db->exec(
        "insert into osdet (empresa,numero,codigo,descricao,detalhada,qtde,precovenda,total,lote) values "
        "('LOJA','OS-00000003/a0','A','Banho','Banho e tosa',1,45,40,'L-77')");
    db->exec("insert into cliente (fantasia,endereco,numero,bairro,cidade,uf,cep,celular) values "
             "('REX DA MARIA','Rua B','7','Centro','Santos','SP','11010-000','13999990000')");
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The two flags are opposites: the stored option turns the footer's logo off, so the footer
    // has a picture when the option is absent.
    struct Caso
    {
        const char* nome;
        bool semLogoNoRodape;
        bool figuraNoRodape;
    } casos[] = {{"logo at the foot", false, true}, {"option on", true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the option before each case, so the first one starts without it whatever was
        // stored.
        db->exec("delete from cfblob where nome='peta4logo'");
        if (c.semLogoNoRodape)
            db->exec("insert into cfblob (nome,status) values ('peta4logo','T')");
        NotaSimplesA4 n = MontarNotaSimplesA4("Ordem de Serviço", "Nota Simples A4", "LOJA", "OS-00000003/a0",
                                              "", "select * from osdet where numero='OS-00000003/a0'",
                                              "select * from recpag where 1=0", "0", "0");
        // The logo is put on the note by hand, and before the pet note is made from it, since the
        // layout takes the picture from there.
        n.Imagem = logo;
        const TNotaNovaA4 pet(n, "LOJA", "OS-00000003/a0");
        EXPECT_EQ(pet.ClienteCidade, "Centro - Santos - SP - 11010-000");
        EXPECT_EQ(pet.ClienteFones, "Fone: 13999990000");
        EXPECT_EQ(pet.Animal, "Rex");
        report::Report r = pet.PrNotaA4("#,##0.00");
        const report::PreparedReport p = report::Prepare(r);
        const QStringList textos = TextosNotaSimples(p);
        // The pet note writes the address with a comma, Rua B, 7, where the simple note puts a
        // space before the number. The lot and its heading are part of the list as well.
        for (const char* esperado :
             {"Cliente: REX DA MARIA", "Rua B, 7", "Centro - Santos - SP - 11010-000", "Fone: 13999990000",
              "Animal : Rex", "Aceite do Cliente:", "Lote", "L-77", "%Des", "%Acré", "Pagar"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
        // The two sides must differ: the band exists exactly when the option to leave the logo out
        // is off.
        EXPECT_NE(r.band("RodapeLogo") != nullptr, c.semLogoNoRodape);
        // Counts the pictures of the first page that hold an image; an empty picture element does
        // not count. The heading gives one and the footer the second.
        int figuras = 0;
        for (const auto& item : p.pages.front().items)
            if (item.kind == report::ElementKind::Picture && !item.picture.isNull())
                ++figuras;
        EXPECT_EQ(figuras, c.figuraNoRodape ? 2 : 1) << "the heading's logo, and the footer's when on";
        // The columns stay inside the sheet, the description taking what the others leave.
        const report::ReportElement* ultima = &r.band("Detalhe")->elements.back();
        // The last element of the detail band stands for the right end of the row. Half a pixel of
        // slack allows for rounding.
        EXPECT_LE(ultima->rect.right(), r.page.contentPixels().width() + 0.5);
    }
    // The last case left the option on. With it still stored, the missing footer band checked
    // below could be put down to the option instead of to the simple note.
    db->exec("delete from cfblob where nome='peta4logo'");

    // The simple note carries none of it.
    const NotaSimplesA4 simples = nota("Venda", "Nota Simples A4");
    report::Report rs = RelatorioNotaSimplesA4(simples, "#,##0.00");
    const QStringList textosSimples = TextosNotaSimples(report::Prepare(rs));
    EXPECT_FALSE(textosSimples.contains("Animal : Rex"));
    EXPECT_EQ(rs.band("RodapeLogo"), nullptr);
}

TEST_F(NotaSimplesTest, ThePetEditionPrintsItsOwnNoteOnlyForTheSimpleA4Listing)
{
    db->exec("insert into os (empresa,numero,data,total,tipo,cliente,destinatario) values "
             "('LOJA','OS-00000004/a0','2024-03-08',20,'0','MARIA','Mimi')");
    db->exec("insert into osdet (empresa,numero,codigo,descricao,detalhada,qtde,precovenda,total) values "
             "('LOJA','OS-00000004/a0','A','Consulta','Consulta',1,20,20)");
    // The pet note needs both the Pet edition and the plain listing; the second and third cases
    // each change one of the two.
    struct Caso
    {
        const char* listagem;
        const char* edicao;
        bool notaDoPet;
    } casos[] = {{"Nota Simples A4", "Pet", true},
                 {"Nota Simples A4 sem Preços", "Pet", false},
                 {"Nota Simples A4", "Farma", false}};
    // "G" saves the note as pages in the program's tablet folder: a folder of the test's, named
    // as the installation folder is, for the folder's name names the shop's database.
    QTemporaryDir pasta;
    // PastaSistema is global to the program, so the old value is kept here and put back after the
    // loop.
    const QString anterior = PastaSistema;
    PastaSistema = pasta.path() + "/" + QFileInfo(anterior).fileName();
    for (const Caso& c : casos) {
        ImprimirNotaSimplesA4("Ordem de Serviço", c.listagem, "LOJA", "OS-00000004/a0", c.edicao,
                              "select * from osdet where numero='OS-00000004/a0'",
                              "select * from recpag where 1=0", "0", "0", "", "G", "notapet", "#,##0.00");
        // Records the failure and goes on instead of ending the test, so that the folder is still
        // restored below.
        if (!RelatorioAtual()) {
            ADD_FAILURE() << c.listagem << ": nothing was laid out";
            continue;
        }
        const QStringList textos = TextosNotaSimples(*RelatorioAtual());
        EXPECT_EQ(textos.contains("Animal : Mimi"), c.notaDoPet) << c.listagem << " " << c.edicao;
        // The item must be there for both kinds of note, so a missing animal line means the other
        // note was printed and not an empty one.
        EXPECT_TRUE(textos.contains("Consulta")) << c.listagem;
    }
    PastaSistema = anterior;
    // Drops the last report, so that a later test does not find this one as the current report.
    RelatorioAtual().reset();
}

// Angola: the tax number under the installation's label, the IPI column gone and the IPI line
// turned into the amount in dollars at the note's date.
TEST_F(NotaSimplesTest, AngolaShowsTheTaxNumberLabelAndTheDollarAmount)
{
    // The rate is dated four days before the sale and still serves it: 90 / 2 = 45,00.
    db->exec("insert into dolar (data,valor) values ('2024-03-01',2)");
    Settings().set("Pais", "ANGOLA");
    Settings().set("AngolaNif", "NIF:");
    NotaSimplesA4 n = nota("Venda", "Nota Simples A4");
    EXPECT_EQ(n.Documento, "NIF: 12345678000199");
    EXPECT_FALSE(n.coluna("QrIpi")->visivel);
    // The line is visible although the sale has no IPI, because it now carries the dollar amount.
    EXPECT_TRUE(n.ipiVisivel);
    EXPECT_EQ(n.LbTotIpi, "Valor US$:");
    EXPECT_EQ(n.Ipi, "45,00");
    report::Report r = RelatorioNotaSimplesA4(n, "#,##0.00");
    const QStringList textos = TextosNotaSimples(report::Prepare(r));
    EXPECT_TRUE(textos.contains("Valor US$:"));
    EXPECT_TRUE(textos.contains("45,00"));
}

// Each data field sits under its heading where the note is designed, and the listing types move
// the columns into the room the hidden ones leave.
TEST_F(NotaSimplesTest, TheColumnsSitUnderTheirHeadingsWhereEachListingPutsThem)
{
    // Gives product A a shelf location to print in the listings with Localização.
    db->exec("update estoque set localizacao='PRAT-3' where codigo='A'");
    // One column of one listing: its data field, its heading and where both must sit. Without
    // prices, for example, the quantity moves to 673, where the total stood, the unit moves to
    // 631, and the description grows from 225 to 428 wide, ending at 626, just short of the unit.
    struct Caso
    {
        const char* tipo;
        const char* listagem;
        const char* campo;
        const char* titulo;
        double esquerda, largura;
    } casos[] = {
        {"Venda", "Nota Simples A4", "QrCodigo", "Código", 4, 104},
        {"Venda", "Nota Simples A4", "QrCodigoFornecedor", "Código Forn", 112, 82},
        {"Venda", "Nota Simples A4", "QrDetalhada", "Descrição", 198, 225},
        {"Venda", "Nota Simples A4", "QrUnidade", "UN", 426, 26},
        // No IPI on the note: the quantity and the price take its room.
        {"Venda", "Nota Simples A4", "QrQtde", "Qtde", 455, 51},
        {"Venda", "Nota Simples A4", "QrPrecoVenda", "Preço R$", 512, 70},
        {"Venda", "Nota Simples A4", "QrDesconto", "%des", 591, 37},
        {"Venda", "Nota Simples A4", "QrAcrescimo", "%acré", 631, 36},
        {"Venda", "Nota Simples A4", "QrTotal", "Pagar R$", 673, 78},
        {"Orçamento", "Nota Simples A4", "QrItem", "Ítem", 4, 34},
        {"Orçamento", "Nota Simples A4", "QrCodigo", "Código", 40, 69},
        {"Venda", "Nota Simples A4 sem Preços", "QrQtde", "Qtde", 673, 78},
        {"Venda", "Nota Simples A4 sem Preços", "QrUnidade", "UN", 631, 36},
        {"Venda", "Nota Simples A4 sem Preços", "QrDetalhada", "Descrição", 198, 428},
        {"Venda", "Nota Simples A4 sem Código de Fábrica", "QrDetalhada", "Descrição", 113, 305},
        {"Venda", "Nota Simples A4 com Localização", "QrDetalhada", "Descrição + Localização", 198, 172},
        {"Venda", "Nota Simples A4 com Localização", "QrLocal", "", 373, 50},
        {"Orçamento", "Nota Simples A4 sem Preço nos Itens", "QrQtde", "Qtde", 673, 78},
        // Twice as wide, up to the unit moved beside it.
        {"Orçamento", "Nota Simples A4 sem Preço nos Itens", "QrDetalhada", "Descrição", 198, 430},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.listagem) + " / " + c.tipo + " / " + c.campo);
        report::Report r = RelatorioNotaSimplesA4(
            nota(QString::fromUtf8(c.tipo), QString::fromUtf8(c.listagem)), "#,##0.00");
        // Finds an element of a band by name and gives null when there is none, so the assertion
        // below stops before a missing one is used. The pointer is into r and is good only while r
        // lives.
        const auto acha = [&](const char* banda, const QString& nome) -> const report::ReportElement* {
            for (const auto& e : r.band(banda)->elements)
                if (e.name == nome)
                    return &e;
            return nullptr;
        };
        const auto* dado = acha("A4Band", c.campo);
        // A heading has the name of its field with Lb in place of Qr: QrCodigo goes with LbCodigo.
        const auto* titulo = acha("Cabecalho", "Lb" + QString(c.campo).mid(2));
        ASSERT_TRUE(dado && titulo);
        EXPECT_EQ(titulo->text, QString::fromUtf8(c.titulo));
        EXPECT_DOUBLE_EQ(dado->rect.left(), c.esquerda);
        EXPECT_DOUBLE_EQ(dado->rect.width(), c.largura);
        EXPECT_EQ(titulo->rect.left(), dado->rect.left());
        EXPECT_EQ(titulo->rect.width(), dado->rect.width());
    }
}

// The heading carries the counterpart's rows and the foot who answers, the receipt date and the
// acceptance; a supplier's note has no receipt date, acceptance or reference, and the IPI total
// shows only when there is IPI.
TEST_F(NotaSimplesTest, TheHeadingAndTheFootCarryTheDocumentsPeopleAndASupplierSignsNothing)
{
    Settings().set("titulovendedor", "Atendente");
    // Has no condition, so it must run before the supplier's order is inserted; that order then
    // keeps no seller or invoice number.
    db->exec("update venda set vendedor='ANA',nf='000123'");
    // Reaches both rows of A, the sold and the reserved one, yet the note must show 4,50 and not
    // 9,00, as the reserved row is left out. It also runs before the supplier's item is inserted,
    // which keeps that note free of IPI.
    db->exec("update vendadet set vlipi=4.5 where codigo='A'");
    db->exec("update cliente set nome='Maria da Silva ME',bairro='Centro',cidade='Santos',estado='SP',"
             "cep='11010-000',fonecomercial='1333334444',inscricaoestadual='ISENTO'");
    // The supplier is in fornec and not among the customers, so its name on the note shows which
    // table the counterpart was read from.
    db->exec("insert into fornec (fantasia,nome,cgc,endereco,numero) values "
             "('DISTRIB','Distribuidora Sul','99888777000166','Av. Porto','100')");
    db->exec("insert into venda (empresa,numero,data,total,tipo,cliente) values "
             "('LOJA','PF-00000001/a0','2024-03-09',30,'2','DISTRIB')");
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,detalhada,qtde,precovenda,total) values "
             "('LOJA','PF-00000001/a0','A','Dipirona','Dipirona 500mg',1,30,30)");

    const NotaSimplesA4 venda = nota("Venda", "Nota Simples A4");
    EXPECT_EQ(venda.QrResponsavel, "Atendente:");
    EXPECT_EQ(venda.LbOutrosDescontos, "Outros Desc.R$:");
    EXPECT_EQ(venda.LbTotIpi, "Total de Ipi R$:");
    EXPECT_TRUE(venda.ipiVisivel);
    report::Report rv = RelatorioNotaSimplesA4(venda, "#,##0.00");
    const QStringList textos = TextosNotaSimples(report::Prepare(rv));
    // District and city share one text here, while state and postal code are texts of their own;
    // the pet note joins the four.
    for (const char* esperado :
         {"Atendente:", "ANA", "Maria da Silva ME", "R.Social:", "Centro - Santos", "SP", "11010-000",
          "1333334444", "ISENTO", "000123", "Emp: LOJA", "Aceite do Cliente:", "MARIA", "Perto da praça",
          "Data Recebimento: ______________________________", "Total de Ipi R$:", "4,50", "Qtde Itens",
          "Volumes"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;

    const NotaSimplesA4 compra = MontarNotaSimplesA4(
        "Pedido Fornecedor", "Nota Simples A4", "LOJA", "PF-00000001/a0", "",
        "select * from vendadet where numero='PF-00000001/a0'", "select * from recpag where 1=0", "0", "0");
    EXPECT_EQ(compra.RSocial, "Distribuidora Sul");
    EXPECT_FALSE(compra.ipiVisivel); // nothing of IPI on this one
    report::Report rc = RelatorioNotaSimplesA4(compra, "#,##0.00");
    const QStringList textosCompra = TextosNotaSimples(report::Prepare(rc));
    EXPECT_TRUE(textosCompra.contains("Distribuidora Sul"));
    EXPECT_TRUE(textosCompra.contains("Av. Porto 100"));
    // The labels themselves must be gone, not just the values beside them.
    for (const char* ausente : {"Aceite do Cliente:", "Data Recebimento: ______________________________",
                                "Referência:", "Total de Ipi R$:"})
        EXPECT_FALSE(textosCompra.contains(QString::fromUtf8(ausente))) << ausente;
}

// Each listing type prints the same two items its own way; the rows are read back from this
// machine's scratch table, in the order the note prints them.
struct CasoListagemNota
{
    const char* tipo;
    const char* listagem;
    const char* linhas; // detalhada|qtde|precovenda|desconto|acrescimo|total|lote, rows joined by ";"
};

// Runs the fixture's SetUp again for each listing, so the price and lot changes of one case do not
// pile up on the next.
class NotaSimplesListagemTest : public NotaSimplesTest, public ::testing::WithParamInterface<CasoListagemNota>
{
};

TEST_P(NotaSimplesListagemTest, PrintsTheItemsAsTheListingSays)
{
    const CasoListagemNota caso = GetParam();
    // Four different prices show which one lands in which column. The cost listing puts 11 in the
    // price, 12 in the discount, 33 in the surcharge and 35 in the total.
    db->exec("update estoque set localizacao='PRAT-3',precovenda=35,precocustoantigo=11,precocusto=12,"
             "precovendaantigo=33,grupo='REMEDIOS' where codigo='A'");
    // The 1.5 drives the two dispatch listings: Nota Expedição prints it as the quantity, and Nota
    // Custódia prints what remains, 2 - 1.5 = 0.50. The shirt, left unchanged, gives 0.00 and
    // 1.00.
    db->exec("update vendadet set lucropresumido=1.5,lote='L7',desconto=2,acrescimo=1 where codigo='A'");
    nota(caso.tipo, caso.listagem);
    // Ordering by lot first puts the shirt, whose lot is empty, ahead of lot L7. concat_ws drops
    // null values together with their bar, so the bar at the end of the shirt's row also says that
    // its lot is an empty text and not null.
    EXPECT_EQ(value("select group_concat(concat_ws('|',detalhada,round(qtde,2),round(precovenda,2),"
                    "round(desconto,2),round(acrescimo,2),round(total,2),lote) order by lote,recno "
                    "separator ';') from " +
                    db->name() + "tmp.tempvendadeta0"),
              caso.linhas)
        << caso.listagem;
}

// In the listing with Localização the shelf takes the place of the lot, PRAT-3 instead of L7. The
// dollar listing runs with no rate stored, so its surcharge column repeats the price of 30.
INSTANTIATE_TEST_SUITE_P(
    Listagens, NotaSimplesListagemTest,
    ::testing::Values(
        CasoListagemNota{
            "Venda", "Nota Simples A4",
            "Camisa [Troca]|1.00|30.00|0.00|0.00|30.00|;Dipirona 500mg|2.00|30.00|2.00|1.00|60.00|L7"},
        CasoListagemNota{
            "Venda", "Nota Simples A4 sem Preços",
            "Camisa [Troca]|1.00|30.00|0.00|0.00|30.00|;Dipirona 500mg|2.00|30.00|2.00|1.00|60.00|L7"},
        CasoListagemNota{
            "Venda", "Nota Simples A4 com Localização",
            "Camisa [Troca]|1.00|30.00|0.00|0.00|30.00|;Dipirona 500mg|2.00|30.00|2.00|1.00|60.00|PRAT-3"},
        CasoListagemNota{
            "Venda", "Nota Simples A4 com Localização Preço Venda",
            "Camisa [Troca]|1.00|30.00|0.00|0.00|30.00|;Dipirona 500mg [ Local PRAT-3 ]  [Venda R$ "
            "35,00 ]|2.00|30.00|2.00|1.00|60.00|L7"},
        CasoListagemNota{
            "Venda", "Nota Simples A4 Preço de Custo",
            "Camisa [Troca]|1.00|0.00|0.00|0.00|0.00|;Dipirona 500mg|2.00|11.00|12.00|33.00|35.00|L7"},
        CasoListagemNota{
            "Venda", "Carta / A4 com Dolar",
            "Camisa [Troca]|1.00|30.00|0.00|30.00|30.00|;Dipirona 500mg|2.00|30.00|2.00|30.00|60.00|L7"},
        CasoListagemNota{"Expedição", "Nota Expedição",
                         "Camisa|0.00|30.00|0.00|0.00|30.00|;Dipirona|1.50|30.00|2.00|1.00|60.00|L7"},
        CasoListagemNota{"Expedição", "Nota Custódia",
                         "Camisa|1.00|30.00|0.00|0.00|30.00|;Dipirona|0.50|30.00|2.00|1.00|60.00|L7"}));
