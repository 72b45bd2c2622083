/*
 * Checks the payment booklet and the customer contract against database tables, comparing both the
 * values returned and the rows left behind. The booklet tests follow one path: a layout read and
 * saved in configcarne, recpag entries chosen by a PedidoCarne, the purchase total looked up in
 * venda, bands written to impcarne, and marks cleared after printing. CarneTest adds its own
 * tables and a second customer to the shared account fixture, while the contract test uses that
 * fixture directly. Entries come from helpers that return the new recno, which the tests then pass
 * on as a mark.
 */
#include "account/carne_layout.h"
#include "account/conta_fixture.h"
#include "account/contrato_cliente.h"
#include "account/impressao_carne.h"

// The booklet's layout, the entries a booklet prints and its print table, over two customers.
class CarneTest : public ContaClienteTest
{
protected:
    // The base SetUp has to run first: it empties cliente, so a JOAO inserted before it would be
    // lost.
    void SetUp() override
    {
        ContaClienteTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so the flag is read again
        // here; otherwise the statements below would run without the base's preparation.
        if (IsSkipped())
            return;
        // The layout test expects a row in configcarne from the start, so this table is not
        // prepared with tabelasVazias like the two below.
        tabelas({"configcarne"});
        tabelasVazias({"impcarne", "venda"});
        db->exec("insert into cliente (fantasia,nome,empresa) values ('JOAO','JOAO','LOJA')");
    }
    // Hides the base version that takes QDate, so the body must name ContaClienteTest to reach it.
    // Dates have to be written yyyy-MM-dd: other text gives an invalid QDate, which turns into an
    // empty string in the insert.
    QString entrada(const QString& cliente, const QString& documento, const QString& emissao,
                    const QString& vencimento, double valor, const QString& tipo = "2",
                    const QString& anexado = "")
    {
        return ContaClienteTest::entrada(cliente, documento, QDate::fromString(emissao, "yyyy-MM-dd"),
                                         QDate::fromString(vencimento, "yyyy-MM-dd"), valor, tipo, anexado);
    }
    // Keeps the order of the entries, so comparing two lists checks the sort order as well as the
    // selection.
    static QStringList documentos(const std::vector<ParcelaCarne>& parcelas)
    {
        QStringList d;
        for (const auto& p : parcelas)
            d << p.documento;
        return d;
    }
};

TEST_F(CarneTest, LayoutLidoGravadoESemLinha)
{
    // The schema's default layout.
    LayoutCarne l = LerLayoutCarne(rede());
    ASSERT_TRUE(l.existe);
    EXPECT_EQ(l.papelAlt, 450);
    EXPECT_EQ(l.papelLargura, 213);
    EXPECT_EQ(l.campos[0], (PosicaoCarne{14, 38, 339}));   // Cli1
    EXPECT_EQ(l.campos[7], (PosicaoCarne{380, 228, 339})); // End4
    // Fields are numbered in groups of four, one per coupon: 7 = 1 × 4 + 3 is the fourth coupon's
    // End, and 27 = 6 × 4 + 3 the fourth coupon's val. The layout adds Left, Top or Width to the
    // name; the print table uses the name alone.
    EXPECT_EQ(ColunaLayoutCarne(7, "Left"), "End4Left");
    EXPECT_EQ(ColunaImpressaoCarne(7), "end4");
    EXPECT_EQ(ColunaImpressaoCarne(27), "val4");

    // Every field and the paper go into their own columns; the save replaces the one row.
    for (int i = 0; i < CamposCarne; ++i)
        l.campos[size_t(i)] = {i, 100 + i, 200 + i};
    // The half shows that the paper height keeps its fraction, and 300.5 is exact in binary, so
    // plain equality can compare it.
    l.papelAlt = 300.5;
    l.papelLargura = 190;
    const QDateTime agora(QDate(2024, 6, 12), QTime(9, 15, 30));
    GravarLayoutCarne(rede(), l, agora);
    const LayoutCarne lido = LerLayoutCarne(rede());
    EXPECT_EQ(lido.campos, l.campos);
    EXPECT_EQ(lido.papelAlt, 300.5);
    EXPECT_EQ(lido.papelLargura, 190);
    EXPECT_EQ(lido.atualizado, agora);
    EXPECT_EQ(count("select count(*) from configcarne"), 1);
    // Val3 is field 26, so the loop gave it left 26, top 126 and width 226. Reading the columns by
    // name catches a swap that a matching mistake in save and load would hide.
    EXPECT_EQ(value("select concat(Val3Left,'/',Val3Top,'/',Val3Width) from configcarne"), "26/126/226");

    // Without a row every field is at 0, 0 with no width, and the first save inserts the row.
    db->exec("delete from configcarne");
    const LayoutCarne vazio = LerLayoutCarne(rede());
    EXPECT_FALSE(vazio.existe);
    EXPECT_EQ(vazio.campos[13], (PosicaoCarne{}));
    // l still holds the numbered positions set above, so the insert is checked against the same
    // values as the replacement was.
    GravarLayoutCarne(rede(), l, agora);
    EXPECT_EQ(count("select count(*) from configcarne"), 1);
    EXPECT_EQ(LerLayoutCarne(rede()).campos, l.campos);
}

TEST_F(CarneTest, LarguraMudaUmPixelPorEvento)
{
    struct
    {
        int x, largura;
        bool borda;
        int sobreCampo;
    } casos[] = {
        {96, 100, false, 99}, // more than 3 pixels left of the edge: narrower
        {97, 100, true, 100}, // within the 3 rightmost pixels: the edge itself
        {99, 100, true, 100},
        {0, 100, false, 99},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.x);
        // The edge begins at x = largura - 3: for a width of 100, 97 is on it and 96 is not.
        EXPECT_EQ(NaBordaDeLargura(c.x, c.largura), c.borda);
        EXPECT_EQ(LarguraSobreCampo(c.x, c.largura), c.sobreCampo);
    }
    // Over the area: wider only at or past the right edge (left 10, width 100: edge at 109).
    EXPECT_EQ(LarguraSobreArea(108, 10, 100), 100);
    EXPECT_EQ(LarguraSobreArea(109, 10, 100), 101);
    EXPECT_EQ(LarguraSobreArea(300, 10, 100), 101);
    // Narrowing until the edge lies 3 pixels right of the mouse: one pixel per event.
    int largura = 100;
    int eventos = 0;
    // The width settles when x = 60 falls within the last 3 pixels, first true at 63 since 63 - 3
    // = 60. Until then each pass takes off one pixel, so 100 - 63 gives 37 events. A width that
    // never settled would keep the test in this loop.
    while (LarguraSobreCampo(60, largura) != largura) {
        largura = LarguraSobreCampo(60, largura);
        ++eventos;
    }
    EXPECT_EQ(largura, 63);
    EXPECT_EQ(eventos, 37);
}

// A booklet prints this customer's entries only: another customer's entry marked "C" is never
// taken, whatever is marked.
TEST_F(CarneTest, ParcelasSaoSempreDoCliente)
{
    const QString m1 = entrada("MARIA", "VN-10-F1", "2024-06-12", "2024-07-12", 50);
    const QString m2 = entrada("MARIA", "VN-10-F2", "2024-06-12", "2024-08-12", 50);
    entrada("MARIA", "VN-11-F1", "2024-05-02", "2024-06-02", 30);
    entrada("MARIA", "VN-12-F1", "2024-05-02", "2024-06-02", 10, "3"); // a payable
    // Tipo 8 is printed along with tipo 2, while the tipo 3 entry above is in none of the expected
    // lists.
    const QString negra = entrada("MARIA", "LN-1", "2024-01-02", "2024-02-02", 5, "8");
    entrada("JOAO", "VN-20-F1", "2024-06-12", "2024-07-12", 70, "2", "C");
    const QString joao = entrada("JOAO", "VN-20-F2", "2024-06-12", "2024-08-12", 70, "2", "C");
    struct
    {
        const char* caso;
        // Filled as customer, issue date, sale and marked recnos. Marks take precedence over the
        // date: "marcadas" passes 2024-06-13, when nothing was issued, and still gets its two
        // entries. Without marks, the date and the sale narrow the customer's entries, and one
        // left empty does not filter.
        PedidoCarne pedido;
        // In order of due date, not of creation: LN-1, due in February, comes first although it
        // was inserted after the others of MARIA.
        QStringList esperados;
    } casos[] = {
        {"nada marcado, sem data", {"MARIA", {}, {}, {}}, {"LN-1", "VN-11-F1", "VN-10-F1", "VN-10-F2"}},
        {"nada marcado, data e venda", {"MARIA", QDate(2024, 6, 12), "VN-10", {}}, {"VN-10-F1", "VN-10-F2"}},
        {"nada marcado, data sem venda", {"MARIA", QDate(2024, 5, 2), "", {}}, {"VN-11-F1"}},
        {"data sem parcelas", {"MARIA", QDate(2024, 6, 13), "", {}}, {}},
        {"marcadas", {"MARIA", QDate(2024, 6, 13), "", {m2, negra}}, {"LN-1", "VN-10-F2"}},
        {"marcada de outro cliente", {"MARIA", {}, {}, {m1, joao}}, {"VN-10-F1"}},
        {"venda com aspas", {"MARIA", QDate(2024, 6, 12), "VN-10' or '1'='1", {}}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(documentos(ParcelasDoCarne(rede(), c.pedido)), c.esperados);
        // The query text is also run by itself and must return as many rows as the function gives
        // entries, including none for the sale number that contains quotes.
        EXPECT_EQ(static_cast<int>(rede().query(ConsultaCarne(c.pedido)).rows.size()), c.esperados.size());
    }
}

TEST_F(CarneTest, FaixasDeDuasParcelasETotalDaVenda)
{
    db->exec("insert into venda (empresa,numero,cliente,total) values ('LOJA','VN-10','MARIA',250.5),"
             "('LOJA','OS-3','MARIA',99)");
    // The sale is the document without its instalment suffix, so VN-10-F2 gives VN-10; a DC
    // document belongs to no sale and gives empty text.
    EXPECT_EQ(VendaDoDocumento("VN-10-F2"), "VN-10");
    EXPECT_EQ(VendaDoDocumento("DC-7"), "");
    EXPECT_EQ(TotalDaCompraCarne(rede(), "LOJA", "VN-10-F1").toDouble(), 250.5);
    EXPECT_EQ(TotalDaCompraCarne(rede(), "LOJA", "OS-3-F1").toDouble(), 99);
    // A sale that is not found gives empty text rather than zero, which lets the booklet leave the
    // total out.
    EXPECT_EQ(TotalDaCompraCarne(rede(), "LOJA", "VN-99-F1"), "");
    EXPECT_EQ(TotalDaCompraCarne(rede(), "LOJA", "DC-10-F1"), "") << "only sales and service orders";

    // An odd number of entries on purpose. A band holds two, the first on coupons 1 and 2 and the
    // second on 3 and 4, so five entries make three bands and the last is half empty.
    std::vector<ParcelaCarne> parcelas;
    for (int n = 1; n <= 5; ++n)
        parcelas.push_back({QString::number(n), "O'BRIEN", "LOJA", "VN-10-F" + QString::number(n), "",
                            QDate(2024, 6, 12), QDate(2024, 6 + n, 12), 50.1 * n});
    // A leftover row from an earlier print; it must be gone afterwards, since exactly three bands
    // are expected below.
    db->exec("insert into impcarne (Cli1) values ('ANTIGA')");
    PreencherImpCarne(rede(), parcelas, "RUA A CENTRO", "250.5");
    // concat_ws skips nulls without leaving a gap, so the columns that may be null are turned into
    // "-" to keep their place in the text.
    const QStringList bandas =
        linhas("select concat_ws('|',Cli1,end1,emi1,ven1,doc1,tot1,val1,doc2,val2,"
               "coalesce(doc3,'-'),coalesce(doc4,'-'),coalesce(val4,'-')) from impcarne "
               "order by recno");
    // In the last band tot1 and val1 are both 250.5000 because the fifth instalment, 50.1 × 5,
    // happens to equal the purchase total.
    EXPECT_EQ(
        bandas,
        (QStringList{
            "O'BRIEN|RUA A CENTRO|2024-06-12|2024-07-12|VN-10-F1|250.5000|50.1000|VN-10-F1|50.1000|"
            "VN-10-F2|VN-10-F2|100.2000",
            "O'BRIEN|RUA A CENTRO|2024-06-12|2024-09-12|VN-10-F3|250.5000|150.3000|VN-10-F3|150.3000|"
            "VN-10-F4|VN-10-F4|200.4000",
            "O'BRIEN|RUA A CENTRO|2024-06-12|2024-11-12|VN-10-F5|250.5000|250.5000|VN-10-F5|250.5000|-|-|-",
        }));
    // Without a purchase total the coupons print none.
    PreencherImpCarne(rede(), {parcelas.front()}, "", "");
    // The "-" proves that the empty total was stored as null; a zero would show as a number. The
    // single row also shows that the three bands written before were replaced.
    EXPECT_EQ(linhas("select coalesce(tot1,'-'),coalesce(tot2,'-') from impcarne"), QStringList{"-|-"});

    PreencherImpCarneExemplo(rede(), Hoje);
    // The sample fills two identical bands, fourth coupon included, and uses the date passed in
    // for both issue and due date.
    EXPECT_EQ(
        linhas("select concat_ws('|',Cli1,end1,emi1,ven1,doc1,tot1,val1,Cli4,val4) from impcarne"),
        QStringList(2, "Nome de cliente teste|endereco de cliente teste|2024-06-12|2024-06-12|Numero Venda|"
                       "123.4500|23.6700|Nome de cliente teste|23.6700"));
}

// The printed entries lose their mark; nothing of another customer changes.
TEST_F(CarneTest, MarcasLimpasSoDasImpressas)
{
    const QString m1 = entrada("MARIA", "VN-10-F1", "2024-06-12", "2024-07-12", 50, "2", "C");
    entrada("MARIA", "VN-10-F2", "2024-06-12", "2024-08-12", 50, "2", "C");
    const QString joao = entrada("JOAO", "VN-20-F1", "2024-06-12", "2024-07-12", 70, "2", "C");
    // Both marks are requested, but ParcelasDoCarne leaves out JOAO's entry, so the list to clear
    // holds VN-10-F1 alone. VN-10-F2 is marked too but was not in this print, so it keeps its "C".
    LimparMarcasCarne(rede(), "MARIA", ParcelasDoCarne(rede(), {"MARIA", {}, {}, {m1, joao}}));
    EXPECT_EQ(linhas("select documento,anexado from recpag order by recno"),
              (QStringList{"VN-10-F1|", "VN-10-F2|C", "VN-20-F1|C"}));
}

// The contract models' list, the model of an item, the document kind and the customer's sale.
TEST_F(ContaClienteTest, ContratoListaModeloEVenda)
{
    tabelasVazias({"venda"});
    db->exec(
        "insert into configpramvex (contrato1nome,contrato2nome,contrato3nome,contrato4nome,modelocontrato2) "
        "values ('LOCAÇÃO','',' ','VENDA 1 - PRAZO','<p>CLÁUSULA</p>')");
    // An empty name and a blank one both show the placeholder, so the list keeps four items and
    // their numbers.
    EXPECT_EQ(ItensContrato(rede()), (QStringList{" 1 - LOCAÇÃO", " 2 -  configure nome",
                                                  " 3 -  configure nome", " 4 - VENDA 1 - PRAZO"}));
    struct
    {
        const char* item;
        int modelo;
    } itens[] = {{" 1 - LOCAÇÃO", 1}, {" 3 -  configure nome", 3}, {" 4 - VENDA 1 - PRAZO", 1}, {"sem", 0}};
    for (const auto& i : itens)
        EXPECT_EQ(ModeloDoItem(i.item), i.modelo) << i.item;
    // Mask characters alone count as an empty document: "  -  / " gives CPF, while "X1" has
    // content and gives CGC.
    for (const auto& [cgc, tipo] : {std::pair{"12.345.678/0001-95", "CGC"}, std::pair{"", "CPF"},
                                    std::pair{"  -  / ", "CPF"}, std::pair{"X1", "CGC"}})
        EXPECT_EQ(TipoDocumentoContrato(cgc), tipo) << cgc;
    EXPECT_EQ(ClausulasContrato(rede(), 2), "<p>CLÁUSULA</p>");
    // The insert left out the clauses of model 1, and the missing text is read as empty.
    EXPECT_EQ(ClausulasContrato(rede(), 1), "");

    db->exec("insert into cliente (fantasia,cgc,empresa) values ('JOAO','','FILIAL')");
    db->exec("insert into venda (empresa,numero,cliente) values ('LOJA','VN-000007','MARIA'),"
             "('LOJA','VN-000009','MARIA'),('LOJA','VN-000011','JOAO')");
    // The highest number among MARIA's own sales: VN-000011 is higher but is JOAO's.
    EXPECT_EQ(UltimaVendaContrato(rede(), "MARIA"), "VN-000009");
    EXPECT_EQ(UltimaVendaContrato(rede(), "ANA"), "");
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(VendaDoContrato(rede(), "VN-000007", "MARIA"));
    EXPECT_EQ(VendaDoContrato(rede(), "VN-000007", "MARIA")->empresa, "LOJA");
    EXPECT_FALSE(VendaDoContrato(rede(), "VN-000011", "MARIA")) << "another customer's sale";
    const QString recno = value("select recno from cliente where fantasia='JOAO'");
    const ClienteContrato joao = LerClienteContrato(rede(), recno);
    EXPECT_EQ(joao.fantasia, "JOAO");
    EXPECT_EQ(joao.empresa, "FILIAL");
    // Every statement runs, the values quoted.
    const ClienteContrato obrien{"", "O'BRIEN", "LOJA"};
    // These tables can stay without rows, because the loop below checks that the statements run
    // and not what they return.
    tabelasVazias({"vendadet", "empresa"});
    for (int modelo = 1; modelo <= ModelosContrato; ++modelo) {
        const QStringList consultas = ConsultasContrato(modelo, obrien, {"LOJA", "VN-000007"});
        EXPECT_EQ(consultas.size(), modelo == 4 ? 5 : 3);
        for (const QString& sql : consultas)
            EXPECT_NO_THROW(rede().query(sql)) << sql.toStdString();
    }
    EXPECT_EQ(ModeloImpressaoContrato(1), "contratocab1-20012023.fr3");
    EXPECT_EQ(ModeloImpressaoContrato(4), "contrato4-17022017.fr3");
}
