/*
 * Exercises the ICMS, ICMS-ST, IPI, PIS and COFINS figures of a document's items, the tax defaults
 * given to an item and the unit cost of an entry item. Most tests insert rows through the
 * fixture's item(), run the movement or the fiscal note calculation, and compare three places that
 * have to agree: the item columns, the header row and the returned totals. Product, company, state
 * and partner rows act as switches, and so does the rounding setting, so loops over cases put them
 * back before each pass. The calculation must run after the rows are in place, since it reads them
 * from the database.
 */
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/custo_entrada.h"
#include "core/documents/impostos_movimento.h"
#include "core/documents/tributacao_item.h"
#include "documentos_fixture.h"
#include "platform/sql/dataset.h"

#include <QStringList>
#include <functional>

// The ICMS of a document's items on the test's own server: each case a document of one or two
// items in `vendadet`, computed by the routine and read back from the rows it wrote.
class ImpostosMovimentoTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"fornec", "configfiscal", "promocoes", "estoquepreco"});
        // A rounds to the nearest cent and T cuts the rest off. Each test starts from A, and the
        // cases that need T set it themselves.
        Settings().set("metodoaproximacao", "A");
        db->exec("insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VN-1','1','JOSE')");
        produto("P1", 10);
    }
    void item(const QString& colunas, const QString& valores, const QString& numero = "VN-1")
    {
        // Both strings are pasted into the statement as they are, so text values must bring their
        // own quotes and the values must follow the order of the columns. The type is fixed at 1,
        // which is why purchases and removed items are inserted by hand in the tests below.
        db->exec("insert into vendadet (empresa,numero,tipo,codigo," + colunas + ") values ('LOJA','" +
                 numero + "','1','P1'," + valores + ")");
    }
    double col(const QString& coluna, const QString& tabela = "vendadet")
    {
        // Reads the first row only. A NULL column or an empty table comes back as an empty string
        // and so as 0, which means this helper cannot tell a written zero from an unwritten
        // column.
        return value("select " + coluna + " from " + tabela + " order by recno limit 1").toDouble();
    }
    // A column of every item row, in the order of the rows.
    QStringList coluna(const QString& nome)
    {
        // group_concat drops NULLs, which would shift the later values to the wrong row; coalesce
        // keeps one entry per item. Skipping empty parts makes an empty table give an empty list
        // instead of one blank entry.
        return value("select group_concat(coalesce(" + nome +
                     ",0) order by recno separator ';') from vendadet")
            .split(';', Qt::SkipEmptyParts);
    }
};

TEST_F(ImpostosMovimentoTest, WorkedCasesOfOneItem)
{
    struct Caso
    {
        const char* nome;
        const char* aproximacao;
        const char* colunas;
        const char* valores;
        const char* produto; // extra update of the product row
        double bc, icms, bcSt, st;
    };
    // 18 % of 55.6 is 10.008, so A gives 10.01 and T gives 10.00. The margin is used as a plain
    // factor: 100 × (1 + 0.4) is 140 and 18 % of it 25.2, whereas 40 gives 100 × 41 = 4100. An ST
    // rate has no effect while sittrib is 000, and an item whose product cannot be found gets
    // zeros.
    const Caso casos[] = {
        {"plain", "A", "total,icms,sittrib", "100,18,'000'", "", 100, 18, 0, 0},
        {"rounds", "A", "total,icms,sittrib", "55.6,18,'000'", "", 55.6, 10.01, 0, 0},
        {"cuts", "T", "total,icms,sittrib", "55.6,18,'000'", "", 55.6, 10.00, 0, 0},
        {"fixed base", "A", "total,icms,sittrib", "321,18,'000'", "BaseCalculoIcmsFixa=50", 50, 9, 0, 0},
        {"cst 40", "A", "total,icms,sittrib", "100,18,'040'", "", 0, 0, 0, 0},
        {"margin as fraction", "A", "total,icms,sittrib,icmssubstituicao,mva", "100,0,'010',18,0.4", "", 0, 0,
         140, 25.2},
        {"margin as stored", "A", "total,icms,sittrib,icmssubstituicao,mva", "100,0,'010',18,40", "", 0, 0,
         4100, 738},
        {"st rate without st code", "A", "total,icms,sittrib,icmssubstituicao,mva", "100,0,'000',18,0.4", "",
         0, 0, 0, 0},
        {"base reduction", "A", "total,icms,sittrib,reducaobase", "200,18,'020',50", "", 100, 18, 0, 0},
        {"no product", "A", "total,icms,sittrib", "100,18,'000'", "codigo='XX'", 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from vendadet");
        // Undoes the product change of the previous case. The code is restored too, because the
        // last case renames the product so that the item finds none.
        db->exec("update estoque set BaseCalculoIcmsFixa=0,codigo='P1'");
        if (*c.produto)
            db->exec(QString("update estoque set ") + c.produto);
        Settings().set("metodoaproximacao", c.aproximacao);
        item(c.colunas, c.valores);
        // An empty recno at the end means the whole document; a recno would limit the run to that
        // one item.
        const TotaisImpostos t = CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-1", {});
        EXPECT_NEAR(col("ValorBCIcms"), c.bc, 1e-9);
        EXPECT_NEAR(col("ValorIcms"), c.icms, 1e-9);
        EXPECT_NEAR(col("ValorBCIcmsST"), c.bcSt, 1e-9);
        EXPECT_NEAR(col("ValorIcmsST"), c.st, 1e-9);
        EXPECT_NEAR(t.TotalIcmsSt, c.st, 1e-9);
        // The header is compared with the returned totals and the item with the expected figures,
        // so a case fails if either side drifts from the other.
        EXPECT_NEAR(col("ValorBCIcms", "venda"), t.TotalBaseIcms, 1e-9);
        EXPECT_NEAR(col("ValorIcms", "venda"), t.TotalIcms, 1e-9);
        EXPECT_NEAR(col("ValorIcmsST", "venda"), c.st, 1e-9);
    }
}

// The posting's tax computation takes the margin of the customer's state only for a consumer with a
// CPF; a company customer's ST base is the item's own margin.
TEST_F(ImpostosMovimentoTest, StateMarginOnlyForACustomerWithCpf)
{
    db->exec("delete from estado");
    db->exec("insert into estado (descricao,codigo,mva) values ('SAO PAULO','SP',0.4)");
    db->exec("delete from cliente");
    db->exec("insert into cliente (fantasia,cpf,cgc,uf) values ('JOSE','111.222.333-44','','SP'),"
             "('EMPRESA X','','11.222.333/0001-81','SP')");
    // The item gives no margin of its own. With a CPF the state's 0.4 lifts the base from 100 to
    // 140; with only a CNPJ the base stays at the item's 100.
    for (const auto& [cliente, baseSt] : {std::pair{"JOSE", 140.0}, std::pair{"EMPRESA X", 100.0}}) {
        SCOPED_TRACE(cliente);
        db->exec("delete from vendadet");
        // The customer is passed to the calculation and also stored in the header, so both places
        // name the same one.
        db->exec(QString("update venda set cliente='") + cliente + "'");
        item("total,icms,sittrib,icmssubstituicao", "100,0,'010',18");
        const TotaisImpostos t = CalcularImpostosMovimento("vendadet", cliente, "LOJA", "VN-1", {});
        EXPECT_NEAR(col("ValorBCIcmsST"), baseSt, 1e-9);
        EXPECT_NEAR(t.TotalBaseIcmsSt, baseSt, 1e-9);
    }
}

TEST_F(ImpostosMovimentoTest, PurchaseOfAConsumableCarriesItsIpiInTheBase)
{
    db->exec("update venda set tipo='2'");
    // IPI of 10 joins the ICMS base only when the product is a consumable: 100 + 10 = 110 against
    // 100 for resale. The IPI total is 10 in both cases.
    for (const auto& [tipoProduto, base] : {std::pair{"Consumo", 110.0}, std::pair{"Revenda", 100.0}}) {
        db->exec("delete from vendadet");
        db->exec(QString("update estoque set tipoproduto='") + tipoProduto + "'");
        // Inserted directly because item() writes type 1, and this item must be of the purchase
        // type 2 like its header.
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,total,icms,sittrib,vlipi) values "
                 "('LOJA','VN-1','2','P1',100,18,'000',10)");
        const TotaisImpostos t = CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-1", {});
        EXPECT_DOUBLE_EQ(col("ValorBCIcms"), base) << tipoProduto;
        EXPECT_DOUBLE_EQ(t.TotalIpi, 10);
    }
}

TEST_F(ImpostosMovimentoTest, RowsTypedByHandKeepTheirFiguresAndRemovedItemsDoNotCount)
{
    // The header is marked as typed by hand as well, so its 7 must survive even though the run
    // returns different totals.
    db->exec("update venda set useraltbasereg='S',ValorBCIcms=7,ValorIcms=1");
    item("total,icms,sittrib", "100,18,'000'");
    item("total,icms,sittrib,useraltbasereg,ValorBCIcms", "50,18,'000','S',3");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,total,icms,sittrib) values "
             "('LOJA','VN-1','R','P1',900,18,'000')");
    const TotaisImpostos t = CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-1", {});
    // The hand-typed row counts with the figures worked out from its total, not with the 3 it
    // stores: 100 + 50 is 150, and 18 + 9 is 27. The type R row of 900 adds nothing.
    EXPECT_DOUBLE_EQ(t.TotalBaseIcms, 150);
    EXPECT_DOUBLE_EQ(t.TotalIcms, 27);
    EXPECT_DOUBLE_EQ(value("select ValorBCIcms from vendadet where total=50").toDouble(), 3);
    EXPECT_DOUBLE_EQ(value("select coalesce(ValorBCIcms,0) from vendadet where tipo='R'").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value("select ValorBCIcms from venda").toDouble(), 7);

    // A document without items writes zeros to its header.
    db->exec("insert into venda (empresa,numero,tipo,ValorBCIcms) values ('LOJA','VN-2','1',5)");
    const TotaisImpostos vazio = CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-2", {});
    EXPECT_EQ(vazio.TotalBaseIcms, 0);
    EXPECT_DOUBLE_EQ(value("select ValorBCIcms from venda where numero='VN-2'").toDouble(), 0);
}

TEST_F(ImpostosMovimentoTest, ARateOfAHundredPercentIsRefusedNotDividedBy)
{
    // The import gross-up divides by 100 - rate.
    item("total,icms,sittrib,valorimportacao,ValorBCIcms", "100,100,'000',10,77");
    // A second, valid item of the same product shows that the refusal concerns one row and does
    // not stop the rest of the document.
    item("total,icms,sittrib", "100,18,'000'");
    const TotaisImpostos t = CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-1", {});
    EXPECT_EQ(t.itensRecusados, QStringList{"P1"});
    EXPECT_TRUE(
        mensagens->saw("ANA, a alíquota de ICMS dos produtos [P1] é de 100% ou mais, os impostos destes "
                       "itens não foram calculados, corrija a alíquota !!!"));
    // The refused row keeps the 77 it held before the run, and the total below takes only the base
    // of the valid item.
    EXPECT_DOUBLE_EQ(value("select ValorBCIcms from vendadet where icms=100").toDouble(), 77);
    EXPECT_DOUBLE_EQ(t.TotalBaseIcms, 100);
}

TEST_F(ImpostosMovimentoTest, EachRunReturnsItsOwnTotals)
{
    item("total,icms,sittrib,pisvpis,cofvcofins", "100,18,'000',1.65,7.6");
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','VN-2','1')");
    item("total,icms,sittrib", "10,12,'000'", "VN-2");
    // Both runs finish before any total is checked, so a total shared between runs would show up
    // here. The second document has no PIS or COFINS and must return 0 rather than the 1.65 and
    // 7.6 of the first.
    const TotaisImpostos primeira = CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-1", {});
    const TotaisImpostos segunda = CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-2", {});
    EXPECT_DOUBLE_EQ(primeira.TotalIcms, 18);
    EXPECT_DOUBLE_EQ(primeira.TotalPis, 1.65);
    EXPECT_DOUBLE_EQ(primeira.TotalCofins, 7.6);
    EXPECT_DOUBLE_EQ(segunda.TotalIcms, 1.2);
    EXPECT_DOUBLE_EQ(segunda.TotalPis, 0);
}

TEST_F(ImpostosMovimentoTest, FiscalNoteWritesOnlyItemsWithABase)
{
    item("total,icms,sittrib,vlipi", "100,18,'000',5");
    // Code 040 gives no ICMS base. The note then leaves the row as it is, so the 9 stays, and its
    // IPI of 4 is kept out of the total of 5.
    item("total,icms,sittrib,vlipi,ValorBCIcms", "80,18,'040',4,9");
    // The two figures before the recno are the surcharge and the import value, both passed as
    // text.
    const TotaisImpostos t = CalcularImpostosNotaFiscal("vendadet", "JOSE", "LOJA", "VN-1", "0", "0", {});
    EXPECT_DOUBLE_EQ(t.TotalBaseIcms, 100);
    EXPECT_DOUBLE_EQ(t.TotalIpi, 5);
    EXPECT_DOUBLE_EQ(value("select ValorBCIcms from vendadet where total=80").toDouble(), 9);
    EXPECT_DOUBLE_EQ(value("select ValorBCIcms from venda").toDouble(), 100);

    // A non-zero import value leaves the items without freight, reduction and import without ICMS.
    db->exec("update vendadet set ValorBCIcms=0");
    const TotaisImpostos comImportacao =
        CalcularImpostosNotaFiscal("vendadet", "JOSE", "LOJA", "VN-1", "0", "50", {});
    EXPECT_EQ(comImportacao.TotalBaseIcms, 0);
    EXPECT_EQ(comImportacao.TotalIcms, 0);

    // A recno that matches nothing writes nothing.
    db->exec("update venda set ValorBCIcms=3");
    // The header was set to 3 beforehand, so a run that wrote its zero totals for an empty
    // selection would be noticed.
    CalcularImpostosNotaFiscal("vendadet", "JOSE", "LOJA", "VN-1", "0", "0", "999999");
    EXPECT_DOUBLE_EQ(value("select ValorBCIcms from venda").toDouble(), 3);
}

// A note reads the company's switches, the header's freight, the partner's identification and its
// state's margin with the items: each part may be missing without the others going astray.
TEST_F(ImpostosMovimentoTest, NoteTakesItsOptionsFromTheCompanyTheHeaderAndThePartner)
{
    db->exec("delete from estado");
    db->exec("insert into estado (descricao,codigo,mva) values ('SAO PAULO','SP',0.4)");
    // A trade name holding "&" is keyed by the notes with "%" in its place ("J%J FARMA"): the pattern
    // names the first customer it matches, one row however many it matches.
    db->exec("insert into cliente (fantasia,cpf,uf) values ('JOSE','111.222.333-44','SP'),('ANA','','SP'),"
             "('J&J FARMA','111.222.333-44','SP'),('JXJ FARMA','','SP')");
    struct Caso
    {
        const char* nome;
        const char* empresa; // the company's switches
        const char* cliente;
        const char* numero;  // VN-2 has no header row
        const char* valores; // total,icms,sittrib,vlipi,icmssubstituicao
        double bc, icms, bcSt, st;
    };
    // The header always holds a freight of 10, so the plain case also proves that it stays out of
    // the base while the switch is off. When switched on, freight gives 110 and IPI of 5 gives
    // 105. The pattern J%J FARMA fits two customers, and only the first has a CPF: taking the
    // other would lose both the IPI and the state's margin, leaving 100 instead of 105 or 140.
    const Caso casos[] = {
        {"plain", "", "JOSE", "VN-1", "100,18,'000',5,0", 100, 18, 0, 0},
        {"freight from the header", "nfebasecalculocomfrete='T'", "JOSE", "VN-1", "100,18,'000',0,0", 110,
         19.8, 0, 0},
        {"no header, no freight", "nfebasecalculocomfrete='T'", "JOSE", "VN-2", "100,18,'000',0,0", 100, 18,
         0, 0},
        {"IPI for an identified partner", "nfebasecalculocomipi='T'", "JOSE", "VN-1", "100,18,'000',5,0", 105,
         18.9, 0, 0},
        {"IPI for an identified partner keyed by a pattern", "nfebasecalculocomipi='T'", "J%J FARMA", "VN-1",
         "100,18,'000',5,0", 105, 18.9, 0, 0},
        {"IPI, partner without cpf", "nfebasecalculocomipi='T'", "ANA", "VN-1", "100,18,'000',5,0", 100, 18,
         0, 0},
        {"IPI, partner missing", "nfebasecalculocomipi='T'", "NINGUEM", "VN-1", "100,18,'000',5,0", 100, 18,
         0, 0},
        {"state's margin", "", "JOSE", "VN-1", "100,0,'010',0,18", 0, 0, 140, 25.2},
        {"state's margin of a partner keyed by a pattern", "", "J%J FARMA", "VN-1", "100,0,'010',0,18", 0, 0,
         140, 25.2},
        {"partner without cpf, no state's margin", "", "ANA", "VN-1", "100,0,'010',0,18", 0, 0, 100, 18},
        {"margin of no state", "", "NINGUEM", "VN-1", "100,0,'010',0,18", 0, 0, 100, 18},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from vendadet");
        // The header figures are emptied so that the check at the end of the pass can tell whether
        // this run wrote them.
        db->exec(
            "update venda set frete=10,ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null");
        // Switches are turned off before the case sets its own, or one left on by an earlier case
        // would change the base.
        db->exec("update empresa set nfebasecalculocomfrete='F',nfebasecalculocomipi='F'");
        if (*c.empresa)
            db->exec(QString("update empresa set ") + c.empresa);
        item("total,icms,sittrib,vlipi,icmssubstituicao", c.valores, c.numero);
        const TotaisImpostos t =
            CalcularImpostosNotaFiscal("vendadet", c.cliente, "LOJA", c.numero, "0", "0", {});
        EXPECT_NEAR(col("ValorBCIcms"), c.bc, 1e-9);
        EXPECT_NEAR(col("ValorIcms"), c.icms, 1e-9);
        EXPECT_NEAR(col("ValorBCIcmsST"), c.bcSt, 1e-9);
        EXPECT_NEAR(col("ValorIcmsST"), c.st, 1e-9);
        EXPECT_NEAR(t.TotalBaseIcms, c.bc, 1e-9);
        EXPECT_NEAR(t.TotalBaseIcmsSt, c.bcSt, 1e-9);
        // The header takes the sums when the note has one.
        EXPECT_EQ(value("select coalesce(ValorBCIcms,'vazio') from venda") == "vazio",
                  QString(c.numero) == "VN-2");
    }
}

// A run over figures the rows already hold sends no update; a figure changed behind the run's back
// is written again, and so is an empty column where the document variant writes a zero.
TEST_F(ImpostosMovimentoTest, ARunWritesOnlyTheFiguresThatChanged)
{
    // The first item gets a base and the second, with code 040, gets none, which is where the two
    // variants differ.
    item("total,icms,sittrib", "100,18,'000'");
    item("total,icms,sittrib", "80,18,'040'");
    const auto atualizacoes = [](const std::function<void()>& calcular) {
        // The server counts update statements per connection, whether or not they change a row.
        // The count is therefore meaningful only for work sent over this same connection, and it
        // catches a needless update that the stored values would not reveal.
        const auto contar = [] {
            long long n = 0;
            for (const auto& linha : ConexaoRede()
                                         ->query("show session status where variable_name in "
                                                 "('Com_update','Com_update_multi')")
                                         .rows)
                n += linha[1].value_or(QString()).toLongLong();
            return n;
        };
        // The counter only grows during the session, so the number of updates in a run is the
        // difference between the readings before and after it.
        const long long antes = contar();
        calcular();
        return contar() - antes;
    };
    struct Caso
    {
        const char* nome;
        std::function<void()> calcular;
        bool zeraSemBase; // the items without a base get their zeros
    };
    const Caso casos[] = {
        {"document", [] { CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-1", {}); }, true},
        {"note", [] { CalcularImpostosNotaFiscal("vendadet", "JOSE", "LOJA", "VN-1", "0", "0", {}); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptying items and header makes the first run of each case write, and keeps the figures
        // of the document case from serving the note case.
        db->exec("update vendadet set ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null");
        db->exec("update venda set ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null");
        EXPECT_GT(atualizacoes(c.calcular), 0);
        // The movement run turns the empty base of the 040 item into 0, while the note leaves it
        // NULL.
        EXPECT_EQ(value("select ValorBCIcms is null from vendadet where total=80"),
                  c.zeraSemBase ? "0" : "1");
        // The same input a second time sends no update at all. For the note this also means that
        // the NULL left in the 040 item is not taken as a difference.
        EXPECT_EQ(atualizacoes(c.calcular), 0);

        db->exec("update vendadet set ValorIcms=1 where total=100");
        EXPECT_GT(atualizacoes(c.calcular), 0);
        EXPECT_DOUBLE_EQ(value("select ValorIcms from vendadet where total=100").toDouble(), 18);
        // The items are right at this point and only the header is wrong, so the run has to
        // compare the header by itself and not rely on an item having changed.
        db->exec("update venda set ValorBCIcms=1");
        EXPECT_GT(atualizacoes(c.calcular), 0);
        EXPECT_DOUBLE_EQ(value("select ValorBCIcms from venda").toDouble(), 100);
        EXPECT_EQ(atualizacoes(c.calcular), 0);
    }
}

TEST_F(ImpostosMovimentoTest, SituationCodes)
{
    struct Caso
    {
        const char* codigo;
        bool st, soma;
    };
    // Codes of three and four characters go through the same two functions. The two answers are
    // independent: 030 has ST but stays out of the ICMS total, 000 is the reverse, 010 is in both
    // and 060 in neither.
    const Caso casos[] = {{"010", true, true},    {"030", true, false},  {"060", false, false},
                          {"000", false, true},   {"0201", true, false}, {"0900", true, true},
                          {"0102", false, false}, {"090", true, true},   {"081", false, false}};
    for (const Caso& c : casos) {
        EXPECT_EQ(CstComSubstituicaoTributaria(c.codigo), c.st) << c.codigo;
        EXPECT_EQ(CstSomaIcmsTotal(c.codigo), c.soma) << c.codigo;
    }
}

TEST_F(ImpostosMovimentoTest, ItemTaxDefaultsByPartnerAndState)
{
    db->exec("delete from estado");
    // The rates differ from one another and from the product's 12, so each result below points to
    // the column it came from.
    db->exec("insert into estado "
             "(descricao,codigo,icmsvenda,icmscompra,IcmsSubstituicao,MargemLucroPresumida,picmsinter)"
             " values ('BAHIA','BA',18,7,17,30,12),('SERGIPE','SE',19,4,0,0,0)");
    db->exec("insert into fornec (fantasia,estado) values ('DISTRIB','SERGIPE')");
    db->exec("insert into cliente (fantasia,estado,preco) values ('JOSE','BAHIA','3')");
    // The product charges ICMS at its own rate of 12, which wins over the state's 18 on a sale.
    // Its reducaoicmssubstituicao of 0 leaves the ST rate to the state.
    db->exec("update estoque set CobrarIcms='T',icms=12,CobrarIcmsSubstituicao='T',reducaoicmssubstituicao=0,"
             "tributaria='000',ncm='12345678'");
    item("total", "100");
    const QString recno = value("select recno from vendadet");

    TributacaoItem venda =
        DefinirTributacaoItem(recno, "LOJA", "P1", "JOSE", "Venda", nullptr, true, false, false);
    EXPECT_DOUBLE_EQ(venda.icms, 12);
    EXPECT_DOUBLE_EQ(venda.icmsSubstituicao, 17); // the state's rate, the product asks none of its own
    // The presumed margin of the customer's state, 30, is written to the item row itself.
    EXPECT_DOUBLE_EQ(col("LucroPresumido"), 30);
    // The lookup also leaves the customer's price table in this global, so a later call for
    // another partner may change it.
    EXPECT_EQ(TabelaPrecoCliente, "3");

    // A product value above 0 now takes the place of the state's 17 as the ST rate.
    db->exec("update estoque set reducaoicmssubstituicao=30");
    // The documents that number their items in LucroPresumido keep the item's number.
    for (const char* numerado : {"Orçamento", "Pré-Pedido", "Nova Versão"}) {
        // Set again on each pass, so every document type is tested against a known item number and
        // not against what the previous one left. A sale would have replaced it with 30.
        db->exec("update vendadet set LucroPresumido=5");
        venda = DefinirTributacaoItem(recno, "LOJA", "P1", "JOSE", numerado, nullptr, true, false, false);
        EXPECT_DOUBLE_EQ(venda.icmsSubstituicao, 30) << numerado;
        EXPECT_DOUBLE_EQ(col("LucroPresumido"), 5) << numerado;
    }

    // Inbound: a purchase takes the product's rate, another inbound type the state's.
    EXPECT_DOUBLE_EQ(
        DefinirTributacaoItem(recno, "LOJA", "P1", "DISTRIB", "Compra", nullptr, true, false, false).icms,
        12);
    // The 4 is the purchase rate of SERGIPE, the supplier's state, although the product has its
    // own rate of 12.
    EXPECT_DOUBLE_EQ(
        DefinirTributacaoItem(recno, "LOJA", "P1", "DISTRIB", "Entrada Interna", nullptr, true, false, false)
            .icms,
        4);

    // Hidden ICMS column: nothing changes.
    db->exec("update vendadet set icms=99");
    DefinirTributacaoItem(recno, "LOJA", "P1", "JOSE", "Venda", nullptr, false, false, true);
    EXPECT_DOUBLE_EQ(col("icms"), 99);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(ImpostosMovimentoTest, ServiceItemsBlockTheNoteOnlyInBahia)
{
    db->exec("update estoque set tipoproduto='Serviço'");
    item("total", "100");
    struct Caso
    {
        const char* estado;
        bool bloqueia;
    };
    // The same service item is tried under three company states, and an empty state must not block
    // either.
    for (const Caso& c : {Caso{"BA", true}, Caso{"SE", false}, Caso{"", false}}) {
        db->exec(QString("update empresa set siglaestado='") + c.estado + "'");
        EXPECT_EQ(VerificarItensPorEstado("LOJA", "VN-1"), c.bloqueia) << c.estado;
    }
    // Back in Bahia with an ordinary product, which shows that the state alone does not block the
    // note.
    db->exec("update empresa set siglaestado='BA'");
    db->exec("update estoque set tipoproduto='Produto'");
    EXPECT_FALSE(VerificarItensPorEstado("LOJA", "VN-1"));
}

TEST_F(ImpostosMovimentoTest, EntryItemUnitCost)
{
    db->exec("update venda set tipo='2',frete=30");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,precovenda,qtde,total) values "
             "('LOJA','VN-1','2','P1',5,10,50)");
    Connection* rede = ConexaoRede();
    // Two datasets hold the header and item rows as they were when opened. After an update to
    // vendadet, the item dataset must be refreshed before the next call, or the cost would be
    // worked out from old values.
    Dataset cab(rede), it(rede);
    ASSERT_TRUE(AbrirSql(cab, rede, "select * from venda where numero='VN-1'"));
    ASSERT_TRUE(AbrirSql(it, rede, "select * from vendadet where numero='VN-1'"));
    // One item takes the whole freight: 30 over 10 units.
    EXPECT_DOUBLE_EQ(CustoUnitarioEntrada(cab, it, false, 10, 0, "0", "0"), 8.0);
    // The two rates arrive as text with a decimal comma and apply to the price: 1.65 + 7.6 is 9.25
    // %, which on 5 adds 0.4625 to the 8.
    EXPECT_DOUBLE_EQ(CustoUnitarioEntrada(cab, it, false, 10, 0, "1,65", "7,6"), 8.0 + 5 * 0.0925);
    // The cost is the exact decimal figure: 8 + 5 × 0,65 % + 5 × 3 % is 8,1825, not the double
    // 8,182500000000001 that binary arithmetic gives.
    EXPECT_EQ(CustoUnitarioEntrada(cab, it, false, 10, 0, "0,65", "3"), 8.1825);

    // The state differential only for a product that asks for it.
    db->exec("delete from estado");
    db->exec("insert into estado (descricao,codigo,icmsvenda) values ('BAHIA','BA',18)");
    db->exec("update vendadet set icms=12");
    it.refresh();
    // The state's 18 and the item's 12 already differ here, yet the cost stays at 8 until the
    // product asks for the differential. It is then 6 % of the price of 5, or 0.3.
    EXPECT_DOUBLE_EQ(CustoUnitarioEntrada(cab, it, false, 10, 0, "0", "0"), 8.0);
    db->exec("update estoque set dificmscusto='T'");
    EXPECT_DOUBLE_EQ(CustoUnitarioEntrada(cab, it, false, 10, 0, "0", "0"), 8.0 + 0.3);

    // No price, no cost; no quantity, a refusal instead of a division.
    db->exec("update vendadet set precovenda=0");
    it.refresh();
    // A price of 0 gives a cost of 0 at once, even though the header still has a freight of 30 to
    // share, and this is not reported to the user.
    EXPECT_EQ(CustoUnitarioEntrada(cab, it, false, 10, 0, "0", "0"), 0);
    EXPECT_EQ(mensagens->count(), 0);
    db->exec("update vendadet set precovenda=5,qtde=0");
    it.refresh();
    // With a quantity of 0 each call returns 0 and shows its own message, whatever the fifth
    // argument holds, which is why two are counted below.
    EXPECT_EQ(CustoUnitarioEntrada(cab, it, false, 0, 0.3, "0", "0"), 0);
    EXPECT_EQ(CustoUnitarioEntrada(cab, it, false, 0, 0, "0", "0"), 0);
    EXPECT_EQ(mensagens->count(), 2);
    EXPECT_TRUE(mensagens->saw(
        "ANA, o item [P1] está sem quantidade, não é possível calcular o seu custo unitário !!!"));
}

TEST_F(ImpostosMovimentoTest, CostMoneyRoundsToFourPlacesTiesToEven)
{
    // A half in the fifth place goes to the even neighbour: 1.23445 becomes 1.2344 and 1.23455
    // becomes 1.2346. In the last check, gtest treats -0.0 and 0.0 as equal.
    EXPECT_DOUBLE_EQ(Cur4(1.23445), 1.2344);
    EXPECT_DOUBLE_EQ(Cur4(1.23455), 1.2346);
    EXPECT_DOUBLE_EQ(Cur4(3.0), 3.0);
    EXPECT_DOUBLE_EQ(Cur4(-0.00005), -0.0);
}

// The header's freight (and the surcharge, where the company puts it in the base) is the
// document's: each item's ICMS and ICMS-ST base takes its share, in proportion to its value, cut
// to the cent, the last item taking what the cents leave, so the bases hold the freight once and
// no share is below nothing. Both the movement's run and the note's, over all items and over one.
TEST_F(ImpostosMovimentoTest, HeaderFreightIsSharedOverTheItemsByValue)
{
    struct Caso
    {
        const char* nome;
        const char* empresa;                // the company's switches
        double frete, acrescimo;            // the header's
        std::vector<const char*> itens;     // total,icms,sittrib,icmssubstituicao
        std::vector<double> bc, icms, bcSt; // per item, in the order of the rows
    };
    // A freight of 10 over three equal items is 3.33 each once cut, and the last takes 3.34.
    // Cutting matters for 0.05 over three items of value 1: each share of 0.0166 becomes 0.01 and
    // leaves 0.02 for the last item, whereas rounding up would hand out 0.06 and leave it -0.01.
    const char* const comFrete = "nfebasecalculocomfrete='T'";
    const char* const item100 = "100,18,'000',0";
    // clang-format off
    const Caso casos[] = {
        {"one item keeps the whole freight", comFrete, 10, 0, {item100}, {110}, {19.8}, {0}},
        {"three items, the last takes the cent left", comFrete, 10, 0, {item100, item100, item100},
         {103.33, 103.33, 103.34}, {18.6, 18.6, 18.6}, {0, 0, 0}},
        {"shares by value", comFrete, 10, 0, {"300,18,'000',0", item100}, {307.5, 102.5}, {55.35, 18.45},
         {0, 0}},
        {"freight with ST", comFrete, 10, 0, {"100,0,'010',18", "300,0,'010',18"}, {0, 0}, {0, 0},
         {102.5, 307.5}},
        {"a last item without value takes only what the cents leave", comFrete, 0.05, 0,
         {"1,18,'000',0", "1,18,'000',0", "1,18,'000',0", "0,18,'000',0"}, {1.01, 1.01, 1.01, 0.02},
         {0.18, 0.18, 0.18, 0}, {0, 0, 0, 0}},
        {"surcharge in the base, shared too", "nfebasecalculocomfrete='T',NfeBaseCalculoComAcrescimo='T'", 0, 4,
         {item100, item100, item100}, {101.33, 101.33, 101.34}, {18.24, 18.24, 18.24}, {0, 0, 0}},
    };
    // clang-format on
    for (const Caso& c : casos)
        for (const bool nota : {false, true})
            for (const bool umAUm : {false, true}) {
                // Every case runs four ways, and all must give the same rows. Item by item is the
                // harder one, since a run for a single item still has to work out its share from
                // the whole document.
                SCOPED_TRACE(std::string(c.nome) + (nota ? ", note" : ", movement") +
                             (umAUm ? ", item by item" : ", whole document"));
                db->exec("delete from vendadet");
                db->exec("update venda set frete=" + QString::number(c.frete) +
                         ",acrescimototal=" + QString::number(c.acrescimo) +
                         ",ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null");
                db->exec("update empresa set nfebasecalculocomfrete='F',NfeBaseCalculoComAcrescimo='F'");
                db->exec(QString("update empresa set ") + c.empresa);
                for (const char* valores : c.itens)
                    item("total,icms,sittrib,icmssubstituicao", valores);
                // Read before any calculation, in row order, so the single runs go through the
                // items from first to last.
                const QStringList recnos = coluna("recno");
                const QString acrescimo = QString::number(c.acrescimo);
                // The single empty string stands for a run over the whole document.
                for (const QString& recno : umAUm ? recnos : QStringList{QString()}) {
                    // The note receives the surcharge as an argument, while the movement call has
                    // no such parameter. The header was given the same amount above, so both have
                    // it at hand.
                    if (nota)
                        CalcularImpostosNotaFiscal("vendadet", "JOSE", "LOJA", "VN-1", acrescimo, "0", recno);
                    else
                        CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-1", recno);
                }
                const QStringList bc = coluna("ValorBCIcms");
                const QStringList icms = coluna("ValorIcms");
                const QStringList bcSt = coluna("ValorBCIcmsST");
                // Stops here if the number of rows is wrong, because the loop uses the same index
                // on the expected vectors.
                ASSERT_EQ(bc.size(), int(c.bc.size()));
                double somaBase = 0;
                for (int i = 0; i < bc.size(); ++i) {
                    EXPECT_NEAR(bc[i].toDouble(), c.bc[size_t(i)], 1e-9) << "item " << i;
                    EXPECT_NEAR(icms[i].toDouble(), c.icms[size_t(i)], 1e-9) << "item " << i;
                    EXPECT_NEAR(bcSt[i].toDouble(), c.bcSt[size_t(i)], 1e-9) << "item " << i;
                    // In these cases an item has either an ICMS base or an ST base and the other
                    // is 0, so adding both counts each item once.
                    somaBase += bc[i].toDouble() + bcSt[i].toDouble();
                }
                // The bases hold the header's freight and surcharge once.
                double soma = 0;
                // The item's value is the first field of the values string, so total must stay the
                // first column in the cases.
                for (const char* valores : c.itens)
                    soma += QString(valores).section(',', 0, 0).toDouble();
                EXPECT_NEAR(somaBase, soma + c.frete + c.acrescimo, 1e-9);
            }
}

// The figures are worked out exactly: 18 % of 5,25 is 0,945, which rounds to 0,95 (the double
// product holds 0,94499...); 7 % of 1,50 is 0,105, cut to 0,10 or rounded to 0,11.
TEST_F(ImpostosMovimentoTest, HalfCentsRoundOnTheExactFigure)
{
    struct Caso
    {
        const char* aproximacao;
        const char* valores; // total,icms,sittrib
        double icms;
    };
    // 18 % of 2.75 is 0.495 and must reach 0.50. The pair at 1.50 differs only in the method, A
    // giving 0.11 and T 0.10 from the same 0.105.
    const Caso casos[] = {
        {"A", "5.25,18,'000'", 0.95},
        {"A", "1.5,7,'000'", 0.11},
        {"T", "1.5,7,'000'", 0.10},
        {"A", "2.75,18,'000'", 0.50},
    };
    for (const Caso& c : casos)
        for (const bool nota : {false, true}) {
            SCOPED_TRACE(std::string(c.valores) + " " + c.aproximacao + (nota ? " note" : " movement"));
            db->exec("delete from vendadet");
            Settings().set("metodoaproximacao", c.aproximacao);
            item("total,icms,sittrib", c.valores);
            const TotaisImpostos t =
                nota ? CalcularImpostosNotaFiscal("vendadet", "JOSE", "LOJA", "VN-1", "0", "0", {})
                     : CalcularImpostosMovimento("vendadet", "JOSE", "LOJA", "VN-1", {});
            EXPECT_NEAR(col("ValorIcms"), c.icms, 1e-9);
            // The note's totals are plain sums, rounded by the note itself.
            if (!nota) {
                EXPECT_NEAR(t.TotalIcms, c.icms, 1e-9);
            }
        }
}

// A sale to a final consumer of another state takes the company state's interstate rate where the
// item's rate comes from its tax code; a company with an alphanumeric CNPJ and no state
// registration is such a consumer as one with a CNPJ of digits is.
TEST_F(ImpostosMovimentoTest, ConsumidorFinalDeOutroEstadoPeloCnpjDeDigitosOuLetras)
{
    db->exec("delete from estado");
    // Only SERGIPE, the company's state, has an interstate rate. A result of 7 therefore cannot
    // have come from the customer's state, BAHIA, where it is 0.
    db->exec("insert into estado (descricao,codigo,icmsvenda,picmsinter) values ('BAHIA','BA',18,0),"
             "('SERGIPE','SE',19,7)");
    db->exec("update empresa set siglaestado='SE'");
    db->exec("delete from tributo");
    db->exec("insert into tributo (empresa,codigo,reducao,icms) values ('LOJA','000',0,18)");
    // With a product rate of 0 the item's rate comes from the tax code 000 set up above, which is
    // the situation where the interstate rate may replace it.
    db->exec("update estoque set CobrarIcms='T',icms=0,tributaria='000',tributariasimples=''");
    item("total", "100");
    const QString recno = value("select recno from vendadet");
    struct Caso
    {
        const char *fantasia, *cgc, *ie, *contribuinte;
        double icms;
    } const casos[] = {
        {"DIGITOS", "11.222.333/0001-81", "", "F", 7},
        {"LETRAS", "12.ABC.345/01DE-35", "", "F", 7},
        {"CONTRIBUINTE", "11.222.333/0001-81", "110.042.490.114", "T", 18},
    };
    // Each pass adds its own customer and reuses the same item. The two without a state
    // registration get 7, with digits or letters in the CNPJ; the registered contributor keeps the
    // 18 of the tax code.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fantasia);
        db->exec(QString("insert into cliente (fantasia,estado,cgc,inscricaoestadual,contribuinte) values "
                         "('%1','BAHIA','%2','%3','%4')")
                     .arg(c.fantasia, c.cgc, c.ie, c.contribuinte));
        EXPECT_DOUBLE_EQ(
            DefinirTributacaoItem(recno, "LOJA", "P1", c.fantasia, "Venda", nullptr, true, false, false).icms,
            c.icms);
    }
}
