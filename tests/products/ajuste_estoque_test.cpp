/*
 * Runs a stock count against a test database, from the collector's text file to the posted
 * adjustment. Count rows for one workstation sit in ajustea0, put there by contar or by
 * ImportarContagem; PostarAjuste turns their differences into internal entries and exits, moves
 * the balances and empties the list. The tests then read documents, balances, counter and log back
 * by SQL. Two of them break the posting on purpose, one inside the unit of work and one at the
 * reply to COMMIT, to check that it lands whole or not at all and is not repeated.
 */
#include "products/grid/distribuicao_grade.h"
#include "products/stock/contagem_coletor.h"
#include "products/stock/postagem_ajuste.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "support/qvdb_connections.h"
#include "support/tcp_proxy.h"
#include "support/zefra_test.h"

#include <QFile>
#include <QTemporaryDir>

// Gives the tests the same start: two active products with a balance of 10, an inactive one with
// 0, and no documents or count rows. A test states its count, posts or imports, and reads the
// result from the tables.
class AjusteEstoqueTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // Must agree with the suffix of the workstation tables named below, ajustea0 and
        // chavepostagema0. The same code ends the document numbers, as in EI-00000001/a0.
        CodigoMaquina = "a0";
        NomeUsuario = "ANA";
        PrimeiroCampoSql("select 1", &QvDbGlobal().Rede);
        tabelasVazias({"estoque", "venda", "vendadet", "grade", "grademovimento", "produtos", "contador",
                       "empresa", "cliente", "fornec", "vendedor", "ajustea0", "cfblob", "postagem",
                       "chavepostagema0"});
        // LayoutInvalidoVoltaAoPadrao updates configgeral without inserting anything, so it relies
        // on a row being there already. That is why this table is not in the list of emptied ones.
        tabelas({"configgeral"});
        db->exec("insert into contador (anoatual) values ('26')");
        // Cost 3.5 and sale price 5 differ on purpose: the total of an item then shows which of
        // the two valued it.
        db->exec("insert into estoque "
                 "(recno,codigo,empresa,descricao,codigofornecedor,saldo,precocompra,precovenda,"
                 "unidade,ativo) values (1,'00001','LOJA','PARAFUSO','F-1',10,3.5,5,'UN','S'),"
                 "(2,'00002','LOJA','PORCA','F-2',10,3.5,5,'UN','S'),(3,'00003','LOJA','CAMISA','F-3',0,1,2,'"
                 "UN','N')");
    }
    // Puts one counted product in the list. The current balance is the one seen at counting time
    // and is not read from estoque, so a test can let the two drift apart; the difference is
    // desired minus current, as 7 - 10 = -3.
    void contar(const QString& codigo, double atual, double desejado)
    {
        db->exec(
            "insert into ajustea0 (empresa,codigo,descricao,saldoatual,saldodesejado,saldodiferenca) values "
            "('LOJA','" +
            codigo + "','X'," + QString::number(atual) + "," + QString::number(desejado) + "," +
            QString::number(desejado - atual) + ")");
    }
    double saldo(const QString& codigo)
    {
        return value("select saldo from estoque where codigo='" + codigo + "'").toDouble();
    }
    // The month's log table made, and the lines the posting wrote to it since.
    void abrirLog()
    {
        // The write comes first because the delete needs the table to exist; the delete then
        // removes this very line, so a test starts with an empty log.
        GravarLog("Aviso", "a tabela do mês existe");
        db->exec("delete from " + NomeTabelaLogDe(DataHoje()));
    }
    QString logDoAjuste()
    {
        // Keeps only the last line of each detail text and joins them with a bar in order of
        // writing. group_concat over no rows gives null, which coalesce turns into an empty text
        // for the tests that expect no line.
        return value("select coalesce(group_concat(substring_index(detalhe,'\\n',-1) order by recno "
                     "separator '|'),'') from " +
                     NomeTabelaLogDe(DataHoje()) + " where operacao='Ajuste de estoque'");
    }
};

TEST_F(AjusteEstoqueTest, DiferencasViramEntradaESaidaInternas)
{
    abrirLog();
    contar("00001", 10, 12);
    contar("00002", 10, 7);
    // The list still says 10 to 12, a difference of 2, so a balance of 11 must end at 13. Storing
    // the counted 12 instead would lose the unit that came back.
    db->exec("update estoque set saldo=11 where codigo='00001'"); // sold back meanwhile: kept

    ASSERT_TRUE(PostarAjuste(false));

    // A positive difference makes a type 4 document and a negative one type 5. Each kind has its
    // own sequence, so both start at 1.
    EXPECT_EQ(value("select group_concat(concat(tipo,' ',numero) order by tipo) from venda"),
              "4 EI-00000001/a0,5 SI-00000001/a0");
    // The entry is valued at cost, 2 x 3.5 = 7, while the exit further down uses the sale price, 3
    // x 5 = 15. Removing ".0000" drops the decimals of whole numbers only, which is why the price
    // still reads 3.5000.
    EXPECT_EQ(
        value("select concat(cast(qtde as char),' ',cast(precovenda as char),' ',cast(total as char)) from "
              "vendadet where tipo='4'")
            .remove(".0000"),
        "2 3.5000 7");
    EXPECT_EQ(value("select concat(cast(qtde as char),' ',cast(total as char)) from vendadet where tipo='5'")
                  .remove(".0000"),
              "3 15");
    EXPECT_EQ(saldo("00001"), 13) << "the difference moves the balance relatively";
    EXPECT_EQ(saldo("00002"), 7);
    EXPECT_EQ(value("select total from venda where tipo='5'").toDouble(), 15);
    EXPECT_EQ(count("select count(*) from ajustea0"), 0);
    // Both documents share one placeholder customer. The second posting below must find it again
    // and not add another.
    EXPECT_EQ(count("select count(*) from cliente where fantasia='AJUSTE DE ESTOQUE'"), 1);
    EXPECT_TRUE(mensagens->saw("Ajuste de Estoque Realizado com Sucesso"));
    EXPECT_EQ(logDoAjuste(), "Gerado movimento de número EI-00000001/a0 empresa LOJA")
        << "the entry is logged, the exit is not";

    // A second posting of an empty list finds the placeholders and writes no document.
    ASSERT_TRUE(PostarAjuste(false));
    EXPECT_EQ(count("select count(*) from venda"), 2);
    EXPECT_EQ(count("select count(*) from cliente"), 1);
}

TEST_F(AjusteEstoqueTest, TotaisDosItensAoCentavoExato)
{
    // Fractional differences whose price × quantity ends in half a cent: the half goes up.
    db->exec("update estoque set precocompra=1.15,precovenda=1.15");
    struct Caso
    {
        const char* codigo;
        double desejado;
        const char* tipo;
        double total;
    };
    // The differences are 1.5 and 3.5: 1.15 x 1.5 = 1.725 becomes 1.73, and 1.15 x 3.5 = 4.025
    // becomes 4.03.
    const Caso casos[] = {{"00001", 11.5, "4", 1.73}, {"00002", 6.5, "5", 4.03}};
    for (const Caso& c : casos)
        contar(c.codigo, 10, c.desejado);

    ASSERT_TRUE(PostarAjuste(false));

    for (const Caso& c : casos) {
        EXPECT_EQ(value("select cast(total as char) from vendadet where codigo='" + QString(c.codigo) + "'")
                      .toDouble(),
                  c.total)
            << c.codigo;
        // Each document holds a single item, so its header total must equal the rounded item total
        // to the cent.
        EXPECT_EQ(
            value("select cast(total as char) from venda where tipo='" + QString(c.tipo) + "'").toDouble(),
            c.total)
            << c.tipo;
    }
}

TEST_F(AjusteEstoqueTest, FalhaNoMeioNaoDeixaNadaPostado)
{
    contar("00001", 10, 12);
    contar("00002", 10, 7);
    // The exit's item cannot be written: the entry written before it must go too.
    db->exec("alter table vendadet drop column sittrib");
    abrirLog();

    EXPECT_FALSE(PostarAjuste(false));
    // A log line held back during the posting would not show in the query below, and the check
    // would pass for the wrong reason. This line has another operation name, so logDoAjuste leaves
    // it out.
    GravarLog("Aviso", "depois da falha"); // writes whatever line was kept waiting

    EXPECT_EQ(logDoAjuste(), "") << "no line names a document that was rolled back";

    EXPECT_TRUE(mensagens->saw("o ajuste de estoque não foi realizado"));
    EXPECT_EQ(count("select count(*) from venda"), 0);
    EXPECT_EQ(count("select count(*) from vendadet"), 0);
    EXPECT_EQ(saldo("00001"), 10);
    EXPECT_EQ(count("select count(*) from ajustea0"), 2) << "the list stays for another try";
    // The counter has to be rolled back with the documents; left at 1, it would make the next
    // entry skip a number.
    EXPECT_EQ(value("select coalesce(EntradaInterna,0) from contador"), "0")
        << "the counter moves with the unit";
}

// The server commits the posting but its reply never arrives.
TEST_F(AjusteEstoqueTest, RespostaPerdidaDoCommitNaoPostaDuasVezes)
{
    if (!TestServerPort())
        GTEST_SKIP() << "the test server has no TCP port";
    contar("00001", 10, 12);
    contar("00002", 10, 7);
    TcpProxy proxy(TestServerPort());
    PointRedeThroughProxy(proxy);

    // The server can be asked at once: it says the posting is there.
    proxy.dropReplyTo("COMMIT");
    EXPECT_TRUE(PostarAjuste(false));
    EXPECT_TRUE(mensagens->saw("o servidor confirmou que o ajuste de estoque foi gravado"));
    EXPECT_EQ(saldo("00001"), 12);
    EXPECT_EQ(saldo("00002"), 7);
    EXPECT_EQ(count("select count(*) from ajustea0"), 0) << "the list goes once the posting is known";
    // The key of the workstation lives only as long as the outcome is open. Once the posting is
    // known to be stored, the list and the key go together, so the next list gets a new key.
    EXPECT_EQ(count("select count(*) from chavepostagema0"), 0);

    // The server cannot be asked: the list and its key stay, and the next try writes nothing.
    contar("00001", 12, 15);
    // Cleared so that saw cannot be satisfied by a message from the earlier attempt.
    mensagens->shown.clear();
    proxy.dropReplyTo("COMMIT");
    // With new connections refused as well, the question about the key cannot be put, so the
    // result must be reported as unknown. The checks through db still have to work meanwhile.
    proxy.refuseConnections(1000);
    EXPECT_FALSE(PostarAjuste(false));
    EXPECT_TRUE(mensagens->saw("não foi possível saber se o ajuste de estoque foi gravado"));
    EXPECT_EQ(saldo("00001"), 15) << "the server did commit it";
    EXPECT_EQ(count("select count(*) from ajustea0"), 1);

    proxy.refuseConnections(0);
    mensagens->shown.clear();
    EXPECT_TRUE(PostarAjuste(false));
    EXPECT_TRUE(mensagens->saw("já tinha sido gravado"));
    EXPECT_EQ(saldo("00001"), 15) << "the same key moves nothing twice";
    EXPECT_EQ(saldo("00002"), 7);
    // Two documents from the first posting and one entry from the second; the retry adds none. In
    // the same way postagem ends with one row for each of the two stored postings.
    EXPECT_EQ(count("select count(*) from venda"), 3);
    EXPECT_EQ(count("select count(*) from ajustea0"), 0);
    EXPECT_EQ(count("select count(*) from postagem"), 2);
}

TEST_F(AjusteEstoqueTest, CelulasDeProdutoContadoEmZeroVoltamAZero)
{
    // In these movements type 2 adds and type 1 subtracts, so cell 21 stands at 3, cell 22 at -1
    // and cell 23 at 0.
    db->exec("insert into grade (recno,id_estoque) values (21,1),(22,1),(23,1)");
    db->exec("insert into grademovimento (id_grade,tipo,qtde) values (21,'2',3),(22,'1',1)");
    contar("00001", 10, 0);

    ASSERT_TRUE(PostarAjuste(false));

    EXPECT_EQ(value("select group_concat(concat(v.tipo,':',cast(d.qtde as signed)) order by v.tipo) from "
                    "venda v join "
                    "vendadet d on d.numero=v.numero and v.tipo in ('M','I')"),
              "I:1,M:3");
    // Cell 21 gives up 3 and cell 22 receives 1, so both reach 0. Cell 23 was there already and
    // gets no movement.
    EXPECT_EQ(
        value(
            "select group_concat(concat(tipo,':',id_grade,':',cast(qtde as signed)) order by id_grade) from "
            "grademovimento where tipo in ('M','I')"),
        "M:21:3,I:22:1");
    EXPECT_EQ(saldo("00001"), 0);
}

TEST_F(AjusteEstoqueTest, CelulasContadasChegamAoQueFoiContado)
{
    db->exec("insert into grade (recno,id_estoque) values (31,1),(32,1),(33,1)");
    // The cells stand at 2, 4 and 6 and are counted below as 5, 1 and 6. That calls for 3 in on
    // cell 31, 3 out on cell 32 and nothing on cell 33.
    db->exec("insert into grademovimento (id_grade,tipo,qtde) values (31,'2',2),(32,'2',4),(33,'2',6)");
    db->exec("create table if not exists grademovimentoa0 like grademovimento");
    db->exec("insert into grademovimentoa0 (id_vendadet,id_grade,tipo,qtde,codigo) values "
             "('00001',31,'4',5,'00001'),"
             "('00001',32,'4',1,'00001'),('00001',33,'4',6,'00001'),('00002',31,'4',9,'00002')");
    contar("00001", 12, 12.5); // a difference, so its cells are posted
    contar("00002", 10, 10);   // none: its counted cells stay

    ASSERT_TRUE(PostarAjuste(true));

    EXPECT_EQ(
        value(
            "select group_concat(concat(tipo,':',id_grade,':',cast(qtde as signed)) order by id_grade) from "
            "grademovimento where tipo in ('M','I')"),
        "I:31:3,M:32:3");
    // Counted cells are removed only for the product that was posted. In this table id_vendadet
    // carries the product code, so the row left over is that of 00002.
    EXPECT_EQ(value("select group_concat(id_vendadet) from grademovimentoa0"), "00002");
}

TEST_F(AjusteEstoqueTest, ColetorSomaLeiturasEAvisaCodigoDesconhecido)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("contagem.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The code fills 14 columns, padded with spaces, and the quantity follows. For 00001 the
    // readings are 3, an unreadable one that counts as 0, and 2, which makes 5.
    f.write("00001         000003\n"
            "F-2           000004\n"
            "00001         0000AB\n"
            "00001         000002\n"
            "99999         000001\n"
            "00002\n");
    // Closing flushes the buffered text to disk; the import opens the file by its path and could
    // otherwise read it short.
    f.close();
    // This row exists before the import, so the 4 read under F-2 must be added to its 1 and not
    // replace it.
    contar("00002", 10, 1);

    ASSERT_TRUE(ImportarContagem(caminho, "LOJA"));

    // Desired 5 against a balance of 10 gives -5, valued at the sale price: -5 x 5 = -25.
    EXPECT_EQ(value("select concat(cast(saldodesejado as signed),' ',cast(saldodiferenca as signed),' "
                    "',cast(valor as "
                    "signed)) from ajustea0 where codigo='00001'"),
              "5 -5 -25");
    EXPECT_EQ(value("select cast(saldodesejado as signed) from ajustea0 where codigo='00002'"), "5")
        << "a supplier code adds to the product's row; a short line adds 0";
    EXPECT_EQ(count("select count(*) from ajustea0"), 2);
    // An unknown code is reported with its padding, just as it was cut from the line, and does not
    // stop the import.
    EXPECT_TRUE(mensagens->saw("ANA código [99999         ] não encontrado, Verifique !!!"));

    EXPECT_FALSE(ImportarContagem(pasta.filePath("falta.txt"), "LOJA"));
    EXPECT_TRUE(mensagens->saw("arquivo contagem.txt não foi encontrado"));
}

TEST_F(AjusteEstoqueTest, ColetorComLinhasTerminadasSoPorCR)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("contagem.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Line reading in Qt ends at a line feed, so this text would come back as one long line. The
    // reader must split at a lone carriage return too, or the later readings are lost.
    f.write("00001         000003\r00002         000004\r00001         000002\r");
    f.close();

    ASSERT_TRUE(ImportarContagem(caminho, "LOJA"));

    EXPECT_EQ(value("select group_concat(concat(codigo,'=',cast(saldodesejado as signed)) order by codigo) "
                    "from ajustea0"),
              "00001=5,00002=4");
}

TEST_F(AjusteEstoqueTest, LayoutInvalidoVoltaAoPadrao)
{
    // Each setting falls back by itself: 0, -3 and x are replaced by 1, 14 and 15, while the valid
    // 4 stays.
    db->exec(
        "update configgeral set ajustecodigoposicao='0',ajustecodigocomprimento='-3',ajusteqtdeposicao='x',"
        "ajusteqtdecomprimento='4'");
    const LayoutColetor l = LerLayoutColetor();
    EXPECT_EQ(l.codigoPosicao, 1);
    EXPECT_EQ(l.codigoComprimento, 14);
    EXPECT_EQ(l.qtdePosicao, 15);
    EXPECT_EQ(l.qtdeComprimento, 4);
    // Positions count from 1: the code takes columns 1 to 14 with its padding, and four digits
    // from column 15 turn 12345 into 1234.
    const LeituraColetor r = LerLinhaColetor("ABC           12345", l);
    EXPECT_EQ(r.codigo, "ABC           ");
    EXPECT_EQ(r.qtde, 1234);
}

TEST_F(AjusteEstoqueTest, LinhaRepetidaOuInativaERecusada)
{
    contar("00001", 10, 12);
    ProdutoContagem p;
    QString recusa;
    // The product is active and exists, so being in the list already is the only ground for
    // refusal here.
    EXPECT_FALSE(ValidarLinhaAjuste("LOJA", "00001", "999", p, recusa));
    EXPECT_EQ(recusa, "ANA, esse código já foi lançado verifique !!!");
    EXPECT_FALSE(ValidarLinhaAjuste("LOJA", "00003", "0", p, recusa));
    EXPECT_EQ(recusa, "ANA código do produto está inativado, impossível fazer ajuste !!!");
    EXPECT_FALSE(ValidarLinhaAjuste("LOJA", "00009", "0", p, recusa));
    EXPECT_TRUE(ValidarLinhaAjuste("LOJA", "00002", "0", p, recusa));
    EXPECT_EQ(p.descricao, "PORCA");
}
