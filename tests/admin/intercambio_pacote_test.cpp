/*
 * Takes data between a branch and the head office as a zip package. MontarPacote writes the rows
 * of the chosen tables, CarregarPacote loads them into work tables whose names begin with ftp, and
 * IncorporarMovimentoFilial or SubstituirCadastrosFilial then applies them to the live tables.
 * Sender and receiver share one database here, so a test packs first, then changes the live rows
 * to play the receiver, and only then loads and merges. The second fixture drives the same path
 * through the TAntena panel, whose role comes from the global settings.
 */
#include "../core/net/peers.h"
#include "support/zefra_test.h"

#include "admin/intercambio_pacote.h"
#include "admin/tela_antena.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/files/file_routines.h"
#include "core/net/ftp_routines.h"
#include "core/net/servicos_rede.h"
#include "core/net/transferencia_ftp.h"
#include "core/session/globais.h"

#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

class IntercambioPacoteTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        RestaurarServicosRede();
        tabelas({"caixa", "recpag", "cliente", "fornec", "venda", "vendadet", "estoque", "vendedor",
                 "formapag", "grupo", "subgrupo"});
        // Clears the tables whose rows the tests count, so that exact totals hold; formapag, grupo
        // and subgrupo are prepared above but not emptied.
        for (const char* t :
             {"caixa", "recpag", "cliente", "fornec", "venda", "vendadet", "estoque", "vendedor"})
            db->exec(QString("delete from ") + t);
    }
    void TearDown() override
    {
        RestaurarServicosRede();
        ZefraTest::TearDown();
    }
    // The program's own connection, which the package routines take as an argument; the tests
    // prepare and read rows through db instead.
    Connection& rede() { return QvDbGlobal().Rede; }
    QTemporaryDir pasta;
};

// The branch's movement goes as one package through the FTP server and is merged at the head
// office: the branch's rows of the period replace the head office's copies, a receivable the
// head office has settled stays, other companies are not touched.
TEST_F(IntercambioPacoteTest, TheBranchMovementTravelsAndMerges)
{
    // Sale 1 of FILIAL falls in December, sale 2 a month before the period. MATRIZ also has a
    // number 1, so a merge that went by number alone would damage it.
    db->exec(
        "insert into venda (empresa,numero,data,tipo,cliente) values ('FILIAL','1','2026-12-10','0','ANA'),"
        "('FILIAL','2','2026-11-10','0','ANA'),('MATRIZ','1','2026-12-10','0','BIA')");
    db->exec(
        "insert into vendadet (empresa,numero,data,codigo,qtde) values ('FILIAL','1','2026-12-10','P1',2),"
        "('FILIAL','1','2026-12-10','P2',3)");
    db->exec("insert into cliente (empresa,fantasia,nome) values ('FILIAL','ANA','Ana O''Hara')");
    db->exec("insert into recpag (empresa,documento,cliente,datadocumento,valorprevisto,historico) values "
             "('FILIAL','D1','ANA','2026-12-05',10,'h'),('FILIAL','D2','ANA','2026-12-06',20,'h')");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QString zip = pasta.filePath("Filial.zip");
    // Returns the text of the error, so an empty string is success.
    ASSERT_EQ(MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", inicio, fim), zip), "");

    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    ASSERT_TRUE(EnviarArquivoFtp(pasta.path() + "/", "/", "Filial.zip", ftp.address(), "loja", "segredo"));
    // Besides the returned value, the transfer leaves its outcome in this global, "S" when it went
    // through.
    ASSERT_EQ(ResultadoTransferencia, "S");
    // Received into a folder of its own, so the package loaded below is the one that came from the
    // server and not the file first written.
    QTemporaryDir recebido;
    ASSERT_TRUE(
        ReceberArquivoFtp(recebido.path() + "/", "/", "Filial.zip", ftp.address(), "loja", "segredo"));

    // At the head office: its copies differ, and it has settled D2.
    db->exec("update venda set cliente='ERRADO' where empresa='FILIAL' and numero='1'");
    // Item P2 exists now only in the package: the later count of two items fails if the merge just
    // updates the rows it finds.
    db->exec("delete from vendadet where codigo='P2'");
    db->exec("delete from cliente");
    db->exec("update recpag set datapagamento='2026-12-20', valorreal=20 where documento='D2'");
    // D1 is still open, so its 99 must give way to the 10 that travelled; D2, settled just above,
    // must not change.
    db->exec("update recpag set valorprevisto=99 where documento='D1'");

    QString erro;
    // The returned names are the tables the package brought, and the merge takes them as its last
    // input before the error text.
    const QStringList carregadas = CarregarPacote(rede(), recebido.filePath("Filial.zip"), erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(carregadas.contains("venda") && carregadas.contains("vendadet") &&
                carregadas.contains("recpag"));
    EXPECT_EQ(count("select count(*) from ftpvenda"), 1) << "only the period's sales travel";

    // The result names the groups merged, such as "Vendas", not the tables.
    const QStringList feitos = IncorporarMovimentoFilial(rede(), "FILIAL", inicio, fim, carregadas, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(feitos.contains("Vendas") && feitos.contains("Financeiro") && feitos.contains("Clientes"));
    EXPECT_EQ(value("select cliente from venda where empresa='FILIAL' and numero='1'"), "ANA");
    // One row, not two: the old copy was removed before the branch's row went in.
    EXPECT_EQ(count("select count(*) from venda where empresa='FILIAL' and numero='1'"), 1);
    EXPECT_EQ(count("select count(*) from vendadet where empresa='FILIAL' and numero='1'"), 2);
    EXPECT_EQ(count("select count(*) from venda where empresa='FILIAL' and numero='2'"), 1)
        << "outside the period";
    EXPECT_EQ(value("select cliente from venda where empresa='MATRIZ'"), "BIA");
    EXPECT_EQ(value("select nome from cliente where fantasia='ANA'"), "Ana O'Hara");
    EXPECT_EQ(count("select count(*) from recpag where documento='D1' and valorprevisto=10"), 1);
    // Counted twice on purpose: a single D2 shows that the package's unpaid copy was not added
    // beside it, and valorreal=20 below that it did not take its place.
    EXPECT_EQ(count("select count(*) from recpag where documento='D2'"), 1);
    EXPECT_EQ(count("select count(*) from recpag where documento='D2' and valorreal=20"), 1)
        << "the settled receivable is kept";
}

// One unit per company: a statement the server refuses part of the way undoes the deletes
// already made, so no row is lost.
TEST_F(IntercambioPacoteTest, AFailedMergeLosesNoRow)
{
    db->exec("insert into caixa (empresa,dataemissao,cliente) values ('FILIAL','2026-12-10','NOVO')");
    db->exec("insert into cliente (empresa,fantasia,nome) values ('FILIAL','ANA','Ana')");
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    const QString zip = pasta.filePath("Filial.zip");
    ASSERT_EQ(MontarPacote(rede(), TabelasMovimentoFilial("FILIAL", inicio, fim), zip), "");
    // Changed after packing, so the name tells which row stands at the end: NOVO would come from
    // the package, ANTIGO is the row that was there before.
    db->exec("update caixa set cliente='ANTIGO'");
    QString erro;
    const QStringList carregadas = CarregarPacote(rede(), zip, erro);
    ASSERT_TRUE(erro.isEmpty());
    // The customers' insert is refused: a unique name the package repeats.
    db->exec("insert into ftpcliente (empresa,fantasia,nome) values ('FILIAL','ANA','Outra Ana')");
    // The live table holds one ANA, so the key can be added; the work table now holds two, so the
    // second one collides during the merge.
    db->exec("alter table cliente add unique key fantasia_unica_teste (fantasia)");
    const QStringList feitos = IncorporarMovimentoFilial(rede(), "FILIAL", inicio, fim, carregadas, erro);
    EXPECT_FALSE(erro.isEmpty());
    // Nothing is reported as merged, not even the cash rows, whose replacement had been made
    // before the customers failed.
    EXPECT_TRUE(feitos.isEmpty());
    EXPECT_EQ(value("select cliente from caixa"), "ANTIGO") << "the cash rows' replacement was undone";
    EXPECT_EQ(count("select count(*) from cliente where fantasia='ANA'"), 1);
}

// The branch takes the head office's registries whole, products and salespeople only of its
// own company, in one unit.
TEST_F(IntercambioPacoteTest, TheBranchReplacesItsRegistries)
{
    // Both products go into the package, since TabelasCadastroMatriz is given no company; the
    // choice of FILIAL's own is made when the branch takes them in.
    db->exec("insert into estoque (empresa,codigo,descricao) values "
             "('FILIAL','1','DIPIRONA'),('OUTRA','2','SORO')");
    db->exec("insert into cliente (empresa,fantasia) values ('MATRIZ','ANA')");
    const QString zip = pasta.filePath("Matriz.zip");
    ASSERT_EQ(MontarPacote(rede(), TabelasCadastroMatriz({"Estoque", "Cliente"}), zip), "");
    db->exec("delete from estoque");
    // A product that is not in the package must be gone afterwards, as the registry is replaced
    // and not added to.
    db->exec("insert into estoque (empresa,codigo,descricao) values ('FILIAL','9','VELHO')");
    db->exec("delete from cliente");
    QString erro;
    const QStringList carregadas = CarregarPacote(rede(), zip, erro);
    ASSERT_TRUE(erro.isEmpty());
    const QStringList recebidos = SubstituirCadastrosFilial(rede(), "FILIAL", carregadas, erro);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(recebidos, (QStringList{"[Estoque]", "[Cliente]"}));
    EXPECT_EQ(count("select count(*) from estoque"), 1);
    EXPECT_EQ(value("select descricao from estoque"), "DIPIRONA");
    // The customer belongs to MATRIZ and is taken all the same, unlike the product of OUTRA.
    EXPECT_EQ(count("select count(*) from cliente where fantasia='ANA'"), 1);
}

// A package carries table rows only: a file of another kind refuses it.
TEST_F(IntercambioPacoteTest, APackageWithOtherFilesIsRefused)
{
    // The script is only written and zipped, never run. CompactarArquivo builds the zip directly,
    // because MontarPacote would write only tables.
    WriteFile(pasta.filePath("script.sh"), "rm -rf /");
    const QString zip = pasta.filePath("Mau.zip");
    CompactarArquivo(pasta.filePath("script.sh"), zip);
    QString erro;
    EXPECT_TRUE(CarregarPacote(rede(), zip, erro).isEmpty());
    EXPECT_TRUE(erro.contains("não é de tabela")) << erro.toStdString();
}

} // namespace

namespace {

// The exchange panel end to end: the branch sends its movement through the FTP server, the head
// office receives the branch it ticks and merges it; without settings the panel refuses.
class TelaAntenaTest : public IntercambioPacoteTest
{
protected:
    void SetUp() override
    {
        IntercambioPacoteTest::SetUp();
        tabelas({"empresa"});
        db->exec("delete from empresa");
        db->exec("insert into empresa (descricao) values ('MATRIZ'),('FILIAL')");
        // The trailing slash is part of the value, as with the folders given to the FTP routines
        // above.
        PastaSistema = pasta.path() + "/";
    }
    // Stores what both sides share. The setting filialftp is left out because each side sets its
    // own before it opens the panel.
    void configurar(const FtpPeer& ftp)
    {
        Settings().set("enderecoftp", ftp.address());
        Settings().set("usuarioftp", "loja");
        Settings().set("senhaftp", "segredo");
        Settings().set("matrizftp", "MATRIZ");
    }
};

TEST_F(TelaAntenaTest, TheBranchSendsAndTheHeadOfficeMerges)
{
    {
        // Runs before configurar, so the panel finds no connection settings: it gives the message
        // and stays on its first page.
        TAntena tela("MATRIZ");
        tela.BtAntena("MATRIZ-RECEBER-FILIAL");
        EXPECT_TRUE(mensagens->saw("É necessário Configurar os Dados referentes a Conexão com a Internet"));
        EXPECT_EQ(tela.Paineis->currentIndex(), 0);
    }
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    configurar(ftp);
    db->exec(
        "insert into venda (empresa,numero,data,tipo,cliente) values ('FILIAL','7','2026-12-10','0','ANA')");
    {
        Settings().set("filialftp", "FILIAL");
        TAntena filial("FILIAL");
        // The code names the acting side, the action and the other side. With the settings present
        // it leads to the page that asks for the period, index 1.
        filial.BtAntena("FILIAL-ENVIAR-MATRIZ");
        ASSERT_EQ(filial.Paineis->currentIndex(), 1);
        filial.Inicio->setText("01/12/2026");
        filial.Fim->setText("31/12/2026");
        filial.SigaPeriodoClick();
    }
    // The file on the server takes the branch's name in lower case, FILIAL giving filial.zip; the
    // panel's last message, if there was one, explains a failure.
    ASSERT_TRUE(QFile::exists(ftp.file("filial.zip")))
        << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    // Both sides use this one table, so the sale can come back only through the download and the
    // merge.
    db->exec("delete from venda");
    {
        // Switches the same process to the head office's role; it must be set before the panel is
        // built.
        Settings().set("filialftp", "MATRIZ");
        TAntena matriz("MATRIZ");
        matriz.BtAntena("MATRIZ-RECEBER-FILIAL");
        matriz.Inicio->setText("01/12/2026");
        matriz.Fim->setText("31/12/2026");
        matriz.SigaPeriodoClick();
        // Only the branch is offered, not MATRIZ itself. The test sets no tick before going on, so
        // the branch must come already chosen.
        ASSERT_EQ(matriz.BoxFilial->count(), 1);
        EXPECT_EQ(matriz.BoxFilial->item(0)->text(), "FILIAL");
        matriz.EscolhaSigaClick();
    }
    EXPECT_TRUE(mensagens->saw("Captura Internet concluída com Sucesso"))
        << mensagens->last().text.toStdString();
    EXPECT_EQ(value("select cliente from venda where empresa='FILIAL' and numero='7'"), "ANA");
}

} // namespace
