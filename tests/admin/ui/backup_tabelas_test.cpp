#include "apoio_admin.h"

#include "admin/cliente_mariadb.h"
#include "admin/ui/backup_tabelas.h"
#include "admin/ui/tela_backup.h"
#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "core/session/variaveis_estado.h"
#include "platform/zip/zip_archive.h"
#include "support/disco_cheio.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class BackupTabelasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"cliente", "fornec", "margem"});
        db->exec("insert into cliente (fantasia,cidade) values ('MARIA D''AVILA','RECIFE'),"
                 "('JOÃO `X`','OLINDA'),('INSERT INTO `cliente` VALUES','CABO')");
        db->exec("insert into fornec (fantasia) values ('DISTRIBUIDORA')");
        db->exec("insert into margem (recno) values (null)");
        PastaSistema = pasta.path();
    }
    QString linhasCliente()
    {
        return value("select group_concat(recno,'|',fantasia,'|',cidade order by recno) from cliente");
    }
    QList<LinhaCatalogoBackup> linhas(const QStringList& nomes)
    {
        QList<LinhaCatalogoBackup> l;
        for (const LinhaCatalogoBackup& c : CatalogoBackup())
            if (nomes.contains(c.tabela))
                l << c;
        return l;
    }
    QString destino() const { return pasta.path() + "/backup/20261214"; }
    QString trabalho() const { return pasta.path() + "/tmp/copia"; }

    QTemporaryDir pasta;
};

TEST(CatalogoBackupTest, HoldsEveryRowWithItsKind)
{
    // The 413 rows of the system's list and the 51 tables a shop would miss that it left out.
    const auto& c = CatalogoBackup();
    ASSERT_EQ(c.size(), 464);
    int locais = 0;
    for (const LinhaCatalogoBackup& l : c) {
        EXPECT_FALSE(l.descricao.isEmpty());
        EXPECT_EQ(l.tabela, l.tabela.toLower());
        locais += l.tipo == 'L';
    }
    EXPECT_EQ(locais, 22);

    // Each row describes its table after a three-letter module tag; the rows the catalogue words
    // itself keep their words; a table with two rows is told apart by its descriptions.
    static const QRegularExpression forma("^[A-Z][a-z ]{2} - \\S");
    QHash<QString, QStringList> porTabela;
    for (const LinhaCatalogoBackup& l : c) {
        EXPECT_TRUE(forma.match(l.descricao).hasMatch()) << l.descricao.toStdString();
        porTabela[l.tabela] << l.descricao;
    }
    const struct
    {
        const char* tabela;
        const char* descricao;
    } dadas[] = {
        {"hstconta", "Hst - Histórico Contas Pagas + Recebidas + Comissões"},
        {"caixa", "Cx  - Vendas do Caixa + Retiradas + Recebimentos"},
        {"configgrl", "Ger - Configuração Local Todos os Módulos"},
        {"configfiscal", "Ger - Configuração de certificado"},
        {"dsktelbmodulo", "Web - Módulos e atualização de programas"},
    };
    for (const auto& d : dadas)
        EXPECT_EQ(porTabela.value(d.tabela), QStringList{QString::fromUtf8(d.descricao)}) << d.tabela;
    for (const char* t : {"preco", "extra2", "pesquisa", "dentista"}) {
        QStringList descricoes = porTabela.value(t);
        EXPECT_GE(descricoes.size(), 2) << t;
        EXPECT_EQ(descricoes.removeDuplicates(), 0) << t;
    }
    EXPECT_EQ(LinhaLogBackup(3, 2016).tabela, "lg032016");
    EXPECT_EQ(LinhaLogBackup(3, 2016).descricao, "Ger - Log de Atividades Mês/Ano 03/2016");
}

// A backup holds the archived fiscal records, a transport note's cargo passages, the workstation
// register, the structure version and this workstation's own settings tables under their real
// names (the word and the code).
TEST_F(BackupTabelasTest, HoldsTheArchivedNotesTheRegisterAndThisWorkstationsSettings)
{
    tabelasVazias({"danfehst", "codpass", "maquinarede", "configversao"});
    tabelas({NomeTabelaConfigGrl});
    db->exec("insert into danfehst (recno) values (null)");
    db->exec("insert into codpass (recno) values (null)");
    db->exec("insert into maquinarede (recno) values (null)");
    db->exec("insert into configversao (recno) values (null)");
    QStringList todas, locais;
    for (const LinhaCatalogoBackup& l : TabelasParaBackup(false))
        todas << l.tabela;
    for (const LinhaCatalogoBackup& l : TabelasParaBackup(true))
        locais << l.tabela;
    for (const QString& t : {QString("danfehst"), QString("codpass"), QString("maquinarede"),
                             QString("configversao"), NomeTabelaConfigGrl.toLower()})
        EXPECT_TRUE(todas.contains(t)) << t.toStdString();
    EXPECT_TRUE(locais.contains(NomeTabelaConfigGrl.toLower()));
    EXPECT_FALSE(locais.contains("danfehst")) << "a shared table is not a workstation's";
}

// The folder's archives by name, with their size in kilobytes; other files are left out.
TEST(ListarArquivosZipTest, NamesDatesAndSizesInKilobytes)
{
    QTemporaryDir pasta;
    const struct
    {
        const char* nome;
        qint64 bytes;
        const char* tamanho;
    } casos[] = {{"b.zip", 0, "0,00 Kb"}, {"a.zip", 1536, "1,50 Kb"}, {"c.zip", 1300000, "1.269,53 Kb"}};
    for (const auto& c : casos) {
        QFile f(pasta.filePath(c.nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(c.bytes, 'x'));
    }
    QFile outro(pasta.filePath("leia.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    const QList<ArquivoZipListado> lista = ListarArquivosZip(pasta.path());
    ASSERT_EQ(lista.size(), 3);
    const QStringList ordem{"a.zip", "b.zip", "c.zip"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lista[i].nome, ordem[i]);
    for (const auto& c : casos)
        for (const ArquivoZipListado& a : lista)
            if (a.nome == c.nome) {
                EXPECT_EQ(a.tamanho, c.tamanho) << c.nome;
                EXPECT_EQ(a.data.left(10), QDate::currentDate().toString("dd/MM/yyyy"));
            }
}

// Dump, damage, restore, compare: the rows come back exactly, also names holding quotes,
// backquotes and the very words of a dump's statements.
TEST_F(BackupTabelasTest, SalvarERestaurar_BringsBackTheRowsOfEachTable)
{
    const QString antes = linhasCliente();
    QStringList andamento;
    const ResultadoTabelas salvo =
        SalvarTabelas(linhas({"cliente", "fornec", "margem"}), destino(), trabalho(),
                      [&](const QString& t, int feitas) { andamento << t + ":" + QString::number(feitas); });
    ASSERT_TRUE(salvo.completo()) << salvo.falhas.join("; ").toStdString();
    EXPECT_EQ(andamento, (QStringList{"cliente:0", "fornec:1", "margem:2"}));
    for (const char* t : {"cliente", "fornec", "margem"}) {
        const QString zip = destino() + "/" + t + ".zip";
        ASSERT_TRUE(QFileInfo(zip).isFile()) << t;
        EXPECT_EQ(ZipEntries(zip), QStringList{QString(t) + ".sql"});
        EXPECT_EQ(QFileInfo(zip).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0) << t;
    }
    EXPECT_TRUE(QDir(trabalho()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "the working dumps are gone";

    db->exec("delete from cliente where cidade='RECIFE'");
    db->exec("update cliente set cidade='PERDIDA'");
    db->exec("insert into cliente (fantasia) values ('NOVO')");
    db->exec("delete from fornec");

    const ResultadoTabelas restaurado =
        RestaurarTabelas(linhas({"cliente", "fornec"}), destino(), trabalho());
    ASSERT_TRUE(restaurado.completo()) << restaurado.falhas.join("; ").toStdString();
    EXPECT_EQ(linhasCliente(), antes);
    EXPECT_EQ(value("select fantasia from fornec"), "DISTRIBUIDORA");
    EXPECT_EQ(count("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name like '%\\_\\_%'"),
              0)
        << "no staging copy is left";
}

// Pictures and other binary columns come back byte for byte: every byte value, also sequences
// that are no text in any character set, in a table without transactions and in one with them.
TEST_F(BackupTabelasTest, SalvarERestaurar_BinaryColumnsComeBackByteForByte)
{
    for (const char* motor : {"MyISAM", "InnoDB"}) {
        SCOPED_TRACE(motor);
        db->exec("drop table if exists fotobackup");
        db->exec(QString("create table fotobackup (recno int auto_increment primary key, foto longblob, "
                         "texto varchar(20)) engine=") +
                 motor);
        db->exec("insert into fotobackup (foto,texto) values (unhex(concat(repeat('00FF80C3',3),'FFD8FFE0"
                 "5C275C22C0AFED9FBFF4908080')),'a'),(0x" +
                 QString([] {
                     QString h;
                     for (int b = 0; b < 256; ++b)
                         h += QString::asprintf("%02X", b);
                     return h;
                 }()) +
                 ",'b')");
        const QString antes = value("select group_concat(hex(foto) order by recno) from fotobackup");
        const ResultadoTabelas salvo =
            SalvarTabelas({LinhaCatalogoBackup{"foto", "fotobackup", 'R'}}, destino(), trabalho());
        ASSERT_TRUE(salvo.completo()) << salvo.falhas.join("; ").toStdString();
        db->exec("update fotobackup set foto=null");
        const QString erro =
            RestaurarTabela(destino() + "/fotobackup.zip", "fotobackup", QvDbGlobal().Rede, trabalho());
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(value("select group_concat(hex(foto) order by recno) from fotobackup"), antes);
    }
    db->exec("drop table if exists fotobackup");
}

// Once the restored copy is swapped in, the table is restored: an old copy that cannot be dropped
// (another table's foreign key holds it) is logged, and the restore is not told as failed.
TEST_F(BackupTabelasTest, RestaurarTabela_AnOldCopyThatCannotBeDroppedIsNoFailedRestore)
{
    db->exec("drop table if exists fkfilho");
    db->exec("drop table if exists fkpai");
    db->exec("drop table if exists fkpai__antigo");
    db->exec("create table fkpai (recno int primary key, nome varchar(10)) engine=InnoDB");
    db->exec(
        "create table fkfilho (recno int primary key, pai int, foreign key (pai) references fkpai(recno)) "
        "engine=InnoDB");
    db->exec("insert into fkpai values (1,'UM'),(2,'DOIS')");
    ASSERT_TRUE(SalvarTabelas({LinhaCatalogoBackup{"pai", "fkpai", 'R'}}, destino(), trabalho()).completo());
    db->exec("update fkpai set nome='PERDIDO'");
    const QString erro = RestaurarTabela(destino() + "/fkpai.zip", "fkpai", QvDbGlobal().Rede, trabalho());
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(value("select group_concat(nome order by recno) from fkpai"), "UM,DOIS");
    db->exec("drop table if exists fkfilho");
    db->exec("drop table if exists fkpai__antigo");
    db->exec("drop table if exists fkpai");
}

// Each archive restores whole with the standard client on a fresh database, wide tables too:
// the client's session checks rows strictly where the program's sessions do not.
TEST_F(BackupTabelasTest, EachArchiveRestoresWithTheStandardClientOnAFreshDatabase)
{
    const QStringList tabelas{"cliente", "fornec", "margem"};
    const ResultadoTabelas salvo = SalvarTabelas(linhas(tabelas), destino(), trabalho(), {});
    ASSERT_TRUE(salvo.completo()) << salvo.falhas.join("; ").toStdString();
    const QString fresco = db->name() + "_cliente_padrao";
    db->exec("drop database if exists `" + fresco + "`");
    db->exec("create database `" + fresco + "`");
    std::unique_ptr<Connection> conexao = db->connect();
    for (const QString& t : tabelas) {
        SCOPED_TRACE(t.toStdString());
        QTemporaryDir saida;
        const QStringList arquivos = ZipExtractFlat(destino() + "/" + t + ".zip", saida.path());
        ASSERT_EQ(arquivos.size(), 1);
        const QString erro = ExecutarCliente(*conexao, {{"mariadb", "mysql"}, {fresco}, arquivos.first()});
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        const auto soma = [&](const QString& banco) {
            const ResultSet r = db->admin().query("checksum table `" + banco + "`.`" + t + "` extended");
            return r.rows.empty() ? QString() : r.rows[0][1].value_or(QString());
        };
        EXPECT_FALSE(soma(fresco).isEmpty());
        EXPECT_EQ(soma(fresco), soma(db->name()));
    }
    db->exec("drop database if exists `" + fresco + "`");
}

// The client reaches the server with any password the account has: a line break, a quote, a
// backslash or a "#" stays inside the password and starts no option of its own.
TEST_F(BackupTabelasTest, ExecutarCliente_APasswordWithLineBreaksAndQuotesStaysOnePassword)
{
    std::unique_ptr<Connection> conexao = db->connect();
    const QString usuario = "zefra_senha_" + QString::number(QCoreApplication::applicationPid());
    const QString senhas[] = {"a\nplugin-dir=/nao/existe\nb", "a\r\nb", "x\"y\\z#w;v 'u'", "fim\\"};
    for (const QString& senha : senhas) {
        SCOPED_TRACE(senha.toStdString());
        for (const char* host : {"localhost", "%"}) {
            db->admin().execute("drop user if exists '" + usuario + "'@'" + host + "'");
            db->admin().execute("create user '" + usuario + "'@'" + host + "' identified by " +
                                ColocarAspas(senha));
        }
        Connection outra;
        outra.hostName = conexao->hostName;
        outra.port = conexao->port;
        outra.database = conexao->database;
        outra.user = usuario;
        outra.password = senha;
        const QString erro = ExecutarCliente(
            outra, {{"mariadb", "mysql"}, {"--batch", "--skip-column-names", "-e", "select 1"}, {}});
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
    for (const char* host : {"localhost", "%"})
        db->admin().execute("drop user if exists '" + usuario + "'@'" + host + "'");
}

// The tables of one database are dumped in one snapshot: one transaction when every table has
// transactions, one read lock over them all when one has not (a transaction would let that
// table's rows change while the others are read). The tables without transactions are repaired
// first when asked, and only then.
TEST_F(BackupTabelasTest, SalvarTabelas_SnapshotAndRepairFollowTheTablesEngines)
{
    db->exec("alter table cliente engine=MyISAM");
    db->exec("alter table fornec engine=InnoDB");
    ProgramaEmbrulhado dump("mariadb-dump", "echo \"$@\" >> '%PASTA%/argumentos.txt'");
    ASSERT_TRUE(dump.pronto());
    const auto reparos = [] {
        return QvDbGlobal()
            .Rede.query("show session status like 'Com_repair'")
            .rows.at(0)[1]
            .value_or("")
            .toInt();
    };
    const struct
    {
        QStringList tabelas;
        bool reparar;
        const char* snapshot;
        int reparadas;
    } casos[] = {
        {{"fornec"}, true, "--single-transaction", 0},
        {{"cliente", "fornec"}, false, "--lock-tables", 0},
        {{"cliente", "fornec"}, true, "--lock-tables", 1},
    };
    for (const auto& c : casos) {
        QFile::remove(dump.arquivo("argumentos.txt"));
        const int antes = reparos();
        const ResultadoTabelas r = SalvarTabelas(linhas(c.tabelas), destino(), trabalho(), {}, c.reparar);
        const std::string caso = c.tabelas.join(",").toStdString() + (c.reparar ? " reparar" : "");
        ASSERT_TRUE(r.completo()) << caso << " " << r.falhas.join("; ").toStdString();
        const QString argumentos = dump.ler("argumentos.txt");
        EXPECT_TRUE(argumentos.contains(c.snapshot)) << caso << " " << argumentos.toStdString();
        EXPECT_FALSE(argumentos.contains(c.snapshot == QString("--lock-tables") ? "--single-transaction"
                                                                                : "--lock-tables"))
            << caso;
        EXPECT_EQ(reparos() - antes, c.reparadas) << caso;
    }
    ASSERT_TRUE(RestaurarTabelas(linhas({"cliente"}), destino(), trabalho()).completo());
    EXPECT_EQ(count("select count(*) from cliente"), 3);
}

// The database's name comes from the installation folder: one that begins with a dash is a name
// for the dump program too, never one of its options.
TEST_F(BackupTabelasTest, SalvarTabelas_ADatabaseNamedWithADashIsSaved)
{
    const QString banco = "-zt_traco_" + QString::number(QCoreApplication::applicationPid());
    Connection& local = QvDbGlobal().Local;
    const QString antes = local.database;
    db->admin().execute("create database `" + banco + "`");
    db->admin().execute("create table `" + banco + "`.ajuste (recno int primary key, obs varchar(20))");
    db->admin().execute("insert into `" + banco + "`.ajuste values (7,'DO TRACO')");
    local.disconnect();
    local.database = banco;
    const ResultadoTabelas r = SalvarTabelas(linhas({"ajuste"}), destino(), trabalho());
    local.disconnect();
    local.database = antes;
    db->admin().execute("drop database `" + banco + "`");
    ASSERT_TRUE(r.completo()) << r.falhas.join("; ").toStdString();
    QTemporaryDir aberto;
    ZipExtractFlat(destino() + "/ajuste.zip", aberto.path());
    QFile sql(aberto.filePath("ajuste.sql"));
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sql.readAll().contains("DO TRACO"));
}

// A restore that breaks off leaves the table as it was before the restore, and one archive
// that is not the table's backup is refused.
TEST_F(BackupTabelasTest, RestaurarTabela_AFailedLoadLeavesTheTableAsItWas)
{
    ASSERT_TRUE(SalvarTabelas(linhas({"cliente", "fornec"}), destino(), trabalho()).completo());
    db->exec("update cliente set cidade='DEPOIS'");
    const QString depois = linhasCliente();

    QTemporaryDir quebrado;
    ZipExtractFlat(destino() + "/cliente.zip", quebrado.path());
    {
        QFile sql(quebrado.filePath("cliente.sql"));
        ASSERT_TRUE(sql.open(QIODevice::Append));
        sql.write("INSERT INTO `cliente` VALUES (quebrado\n");
    }
    const QString zipQuebrado = quebrado.filePath("quebrado.zip");
    ZipAddFile(zipQuebrado, quebrado.filePath("cliente.sql"));

    const QString erro = RestaurarTabela(zipQuebrado, "cliente", QvDbGlobal().Rede, trabalho());
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(linhasCliente(), depois);

    const QString outra =
        RestaurarTabela(destino() + "/fornec.zip", "cliente", QvDbGlobal().Rede, trabalho());
    EXPECT_TRUE(outra.contains("não é um backup da tabela cliente")) << outra.toStdString();
    EXPECT_EQ(linhasCliente(), depois);
    EXPECT_TRUE(RestaurarTabela(destino() + "/ausente.zip", "cliente", QvDbGlobal().Rede, trabalho())
                    .contains("não encontrado"));
    EXPECT_EQ(count("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name like '%\\_\\_%'"),
              0);
}

// A disk that fills while a table's file of the dump is written is no backup of that table: the
// archive made of a file cut short would replace the last good one.
TEST_F(BackupTabelasTest, DividirDump_AFileCutShortIsAFailure)
{
    QTemporaryDir trabalhoDump;
    const QByteArray parte = "CREATE TABLE `rt` (`a` int);\nINSERT INTO `rt` VALUES " +
                             QByteArray("(1),").repeated(2000) + "(2);\n";
    {
        QFile dump(trabalhoDump.filePath("dump.sql"));
        ASSERT_TRUE(dump.open(QIODevice::WriteOnly));
        dump.write("-- MariaDB dump\n/*!40101 SET NAMES utf8mb4 */;\n-- Table structure for table `rt`\n" +
                   parte + "/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;\n");
    }
    const struct
    {
        rlim_t limite;
        bool inteiro;
    } casos[] = {{1 << 20, true}, {64, false}, {4096, false}};
    for (const auto& c : casos) {
        QHash<QString, QString> arquivos;
        QString erro;
        {
            DiscoCheio disco(c.limite);
            erro = DividirDump(trabalhoDump.filePath("dump.sql"), trabalhoDump.path(), arquivos);
        }
        EXPECT_EQ(erro.isEmpty(), c.inteiro) << c.limite << " " << erro.toStdString();
        if (!c.inteiro)
            continue;
        QFile tabela(arquivos.value("rt"));
        ASSERT_TRUE(tabela.open(QIODevice::ReadOnly));
        EXPECT_TRUE(tabela.readAll().endsWith(parte));
    }
}

// A disk that fills while the new archive is copied into the backup folder leaves the table's
// last good archive there as it was, and no piece of the new one; room enough replaces it.
TEST_F(BackupTabelasTest, SubstituirArquivoZip_AFullDiskKeepsTheLastGoodArchive)
{
    QTemporaryDir origem;
    const QByteArray novo = QByteArray("PK-NOVO-").repeated(8192);
    {
        QFile f(origem.filePath("novo.zip"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(novo), novo.size());
    }
    const struct
    {
        rlim_t limite;
        bool antigoJaExiste;
        bool substitui;
    } casos[] = {{rlim_t(novo.size()), true, true},
                 {rlim_t(novo.size() / 2), true, false},
                 {rlim_t(novo.size() / 2), false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.limite << (c.antigoJaExiste ? " over an archive" : " new"));
        QTemporaryDir destino;
        const QString final = destino.filePath("cliente.zip");
        const QByteArray antigo = "PK-ANTIGO";
        if (c.antigoJaExiste) {
            QFile f(final);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(antigo);
        }
        QString erro;
        {
            DiscoCheio disco(c.limite);
            erro = SubstituirArquivoZip(origem.filePath("novo.zip"), final);
        }
        EXPECT_EQ(erro.isEmpty(), c.substitui) << erro.toStdString();
        EXPECT_EQ(erro.startsWith("não foi possível gravar " + final), !c.substitui) << erro.toStdString();
        const QByteArray esperado = c.substitui ? novo : c.antigoJaExiste ? antigo : QByteArray();
        QFile f(final);
        EXPECT_EQ(f.exists(), !esperado.isEmpty());
        if (f.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(f.readAll(), esperado);
        }
        if (c.substitui) {
            EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        }
        EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files).size(), esperado.isEmpty() ? 0 : 1)
            << QDir(destino.path()).entryList(QDir::Files).join(" ").toStdString();
    }
}

// A copy for the client cut short by a full disk right after its CREATE line would load as an
// empty table and replace the live one: the restore must fail and leave the rows where they are.
TEST_F(BackupTabelasTest, RestaurarTabela_ACopyCutShortLeavesTheTableAsItWas)
{
    db->exec("create table rt (a int)");
    db->exec("insert into rt values (1),(2),(3)");
    const QByteArray criar = "CREATE TABLE `rt` (`a` int COMMENT '" + QByteArray(900, 'x') + "');\n";
    const QByteArray inserir = "INSERT INTO `rt` VALUES (1),(2),(3);\n";
    QTemporaryDir arquivo;
    {
        QFile sql(arquivo.filePath("rt.sql"));
        ASSERT_TRUE(sql.open(QIODevice::WriteOnly));
        sql.write(criar + inserir);
    }
    const QString zip = arquivo.filePath("rt.zip");
    ZipAddFile(zip, arquivo.filePath("rt.sql"));
    // The copy the client loads names the staging table and opens with the session's setting;
    // the disk fills exactly where its INSERT line would begin, past the archive's own file.
    const QByteArray copiaAteCriar =
        "SET SESSION innodb_strict_mode=0;\n" + QByteArray(criar).replace("`rt`", "`rt__restaura`");
    ASSERT_LE(criar.size() + inserir.size(), copiaAteCriar.size());
    QString erro;
    {
        DiscoCheio disco(copiaAteCriar.size());
        erro = RestaurarTabela(zip, "rt", QvDbGlobal().Rede, trabalho());
    }
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(value("select group_concat(a order by a) from rt"), "1,2,3");
    EXPECT_EQ(RestaurarTabela(zip, "rt", QvDbGlobal().Rede, trabalho()), "");
    EXPECT_EQ(value("select group_concat(a order by a) from rt"), "1,2,3");
}

// An archive from elsewhere may carry the client's own commands instead of the dump's opening
// sandbox line: none of them runs a program or writes a file, and the table stays as it was.
TEST_F(BackupTabelasTest, RestaurarTabela_TheClientsOwnCommandsInAnArchiveDoNotRun)
{
    ASSERT_TRUE(SalvarTabelas(linhas({"cliente"}), destino(), trabalho()).completo());
    const QString antes = linhasCliente();
    QTemporaryDir aberto;
    ZipExtractFlat(destino() + "/cliente.zip", aberto.path());
    QFile arquivo(aberto.filePath("cliente.sql"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray dump = arquivo.readAll();
    arquivo.close();
    const QString fora = pasta.filePath("fora");
    for (const QByteArray comando : {"\\! touch %1", "system touch %1", "tee %1", "\\T %1"}) {
        QByteArray mau = dump;
        mau.replace("/*M!999999\\- enable the sandbox mode */", "");
        mau.prepend(QString::fromUtf8(comando).arg(fora).toUtf8() + "\n");
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(mau);
        arquivo.close();
        const QString zip = aberto.filePath("mau.zip");
        QFile::remove(zip);
        ZipAddFile(zip, arquivo.fileName());
        EXPECT_FALSE(RestaurarTabela(zip, "cliente", QvDbGlobal().Rede, trabalho()).isEmpty())
            << comando.data();
        EXPECT_FALSE(QFile::exists(fora)) << comando.data();
        QFile::remove(fora);
        EXPECT_EQ(linhasCliente(), antes);
    }
}

// An archive from elsewhere may hold any statement between the table's own: none of them runs,
// whatever it reaches (another table, the server's accounts and settings, a query inside the
// rows, a table read from a file), and the archive is refused by the statement's name.
TEST_F(BackupTabelasTest, RestaurarTabela_AnArchiveHoldingOtherStatementsIsRefusedAndNoneRuns)
{
    ASSERT_TRUE(SalvarTabelas(linhas({"cliente"}), destino(), trabalho()).completo());
    const QString antes = linhasCliente();
    QTemporaryDir aberto;
    ZipExtractFlat(destino() + "/cliente.zip", aberto.path());
    QFile arquivo(aberto.filePath("cliente.sql"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray dump = arquivo.readAll();
    arquivo.close();
    const qsizetype linhasDoDump = dump.indexOf("\nINSERT INTO `cliente`");
    ASSERT_GT(linhasDoDump, 0);
    const auto contas = [&] {
        return db->admin()
            .query("select count(*) from mysql.user where user='zefra_mau'")
            .rows[0][0]
            .value_or("");
    };
    const auto registro = [&] {
        return db->admin().query("select @@global.general_log").rows[0][0].value_or("");
    };
    const QString registroAntes = registro();
    struct Caso
    {
        const char* mau;
        const char* nomeado; // the statement the refusal names
    } casos[] = {
        {"DROP TABLE `fornec`;", "DROP TABLE `fornec`"},
        {"UPDATE fornec SET fantasia='TROCADO';", "UPDATE fornec"},
        {"DELETE FROM `fornec`;", "DELETE FROM `fornec`"},
        {"CREATE USER 'zefra_mau'@'%' IDENTIFIED BY 'x';\n"
         "GRANT ALL PRIVILEGES ON *.* TO 'zefra_mau'@'%' WITH GRANT OPTION;",
         "CREATE USER"},
        {"/*!40000 ALTER TABLE `cliente` DISABLE KEYS; DROP TABLE `fornec` */;", "DROP TABLE `fornec`"},
        {"INSERT INTO `fornec` (`fantasia`) VALUES ('TROCADO');", "INSERT INTO `fornec`"},
        {"INSERT INTO `cliente` (`fantasia`) VALUES ((SELECT group_concat(user) FROM mysql.user));",
         "INSERT INTO `cliente`"},
        {"INSERT INTO `cliente` (`fantasia`) VALUES (sleep(5));", "sleep"},
        {"INSERT INTO `cliente` (`fantasia`) VALUES ('a\\\\');DROP TABLE `fornec`;-- ');",
         "DROP TABLE `fornec`"},
        {"INSERT INTO `cliente` (`fantasia`) VALUES ('x') ON DUPLICATE KEY UPDATE fantasia=@@version;",
         "ON DUPLICATE"},
        {"SET @m='NO_BACKSLASH_ESCAPES';\nSET SQL_MODE=@m;", "NO_BACKSLASH_ESCAPES"},
        {"SET NAMES gbk;", "SET NAMES gbk"},
        {"SET @c='gbk';\nSET character_set_client=@c;", "gbk"},
        {"SET GLOBAL general_log=1;", "SET GLOBAL"},
        {"SET @@global.general_log=1;", "general_log"},
        {"SET PASSWORD FOR 'root'@'localhost' = PASSWORD('x');", "SET PASSWORD"},
        {"CREATE TABLE `cliente` (`a` text) ENGINE=CONNECT TABLE_TYPE=DOS FILE_NAME='/etc/passwd';",
         "ENGINE=CONNECT"},
        {"CREATE TABLE `cliente` (`a` int) DATA DIRECTORY='/tmp';", "DATA DIRECTORY"},
        {"CREATE TABLE `cliente` SELECT * FROM `fornec`;", "SELECT"},
        {"LOCK TABLES `fornec` WRITE;", "LOCK TABLES `fornec`"},
        {"USE mysql;", "USE mysql"},
        {"INSERT INTO mysql.`user` VALUES (1);", "INSERT INTO mysql"},
        {"GRANT ALL PRIVILEGES ON *.* TO CURRENT_USER() WITH GRANT OPTION;", "GRANT ALL"},
        {"ALTER TABLE `fornec` ADD COLUMN `x` int;", "ALTER TABLE `fornec`"},
        {"ALTER TABLE `cliente` RENAME TO `fornec_velho`;", "RENAME TO"},
        {"DROP DATABASE IF EXISTS `mysql`;", "DROP DATABASE"},
        {"DROP TABLE IF EXISTS `cliente`, `fornec`;", "`cliente`, `fornec`"},
        {"TRUNCATE `fornec`;", "TRUNCATE `fornec`"},
        {"RENAME TABLE `fornec` TO `fornec_velho`;", "RENAME TABLE"},
        {"/* a note */ DROP TABLE `fornec`;", "DROP TABLE `fornec`"},
        {"#\nDROP TABLE `fornec`;", "DROP TABLE `fornec`"},
        {"--DROP TABLE `fornec`;", "--DROP"},
        {"/*!50003 CREATE*/ /*!50017 DEFINER=`root`@`localhost`*/ /*!50003 TRIGGER `t` BEFORE INSERT ON "
         "`cliente` FOR EACH ROW DELETE FROM `fornec` */;",
         "TRIGGER"},
        {"PREPARE s FROM 'DROP TABLE fornec';", "PREPARE"},
        {"INSERT INTO `cliente` (`fantasia`) SELECT fantasia FROM `fornec`;", "SELECT"},
        {"SELECT * FROM `fornec` INTO OUTFILE '/tmp/zefra_mau';", "INTO OUTFILE"},
        {"LOAD DATA INFILE '/etc/passwd' INTO TABLE `cliente`;", "LOAD DATA"},
        {"CALL mysql.mau();", "CALL"},
        {"INSERT INTO `cliente` (`fantasia`) VALUES (\"a\"); DROP TABLE `fornec`;", "DROP TABLE `fornec`"},
        {"INSERT INTO `cliente` (`fantasia`) VALUES ('\\\\'); DROP TABLE `fornec`; -- ');",
         "DROP TABLE `fornec`"},
        {"INSERT INTO `cliente` (`fantasia`) VALUES ('a'';DROP TABLE `fornec`;'''); CREATE USER 'zefra_mau';",
         "CREATE USER"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mau);
        const QByteArray mau = dump.left(linhasDoDump + 1) + c.mau + "\n" + dump.mid(linhasDoDump + 1);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(mau);
        arquivo.close();
        const QString zip = aberto.filePath("mau.zip");
        QFile::remove(zip);
        ZipAddFile(zip, arquivo.fileName());
        const QString erro = RestaurarTabela(zip, "cliente", QvDbGlobal().Rede, trabalho());
        EXPECT_TRUE(erro.contains("o arquivo traz um comando que não é da tabela cliente"))
            << erro.toStdString();
        EXPECT_TRUE(erro.contains(c.nomeado)) << erro.toStdString();
        EXPECT_EQ(linhasCliente(), antes);
        EXPECT_EQ(value("select group_concat(fantasia) from fornec"), "DISTRIBUIDORA");
        EXPECT_EQ(contas(), "0");
        EXPECT_EQ(registro(), registroAntes);
        EXPECT_EQ(count("select count(*) from information_schema.tables where table_schema=database() and "
                        "table_name like '%\\_\\_%'"),
                  0);
    }
    db->admin().execute("drop user if exists 'zefra_mau'@'%'");
    db->admin().execute("set global general_log=" + registroAntes);
}

// The screen stores the last-backup date only when every table was saved.
TEST_F(BackupTabelasTest, Tela_LastBackupDateOnlyWhenEveryTableWasSaved)
{
    Settings().set("UltimoBackup", "01/01/2026 10:00:00");
    {
        TBackupArq tela;
        tela.Preparar(1, pasta.path());
        ASSERT_GE(tela.Box->count(), 3);
        EXPECT_TRUE(tela.CkReparar->isVisibleTo(&tela));
        EXPECT_TRUE(tela.CkReparar->isChecked());
        // The workstation's own tables are dumped by its own login; that one now fails.
        const QString senha = QvDbGlobal().Local.password;
        QvDbGlobal().Local.user = "ninguem_zefra";
        tela.ExecutaBackupClick();
        QvDbGlobal().Local.password = senha;
        EXPECT_TRUE(mensagens->last().text.contains("margem: ")) << mensagens->last().text.toStdString();
        EXPECT_EQ(Settings().text("UltimoBackup"), "01/01/2026 10:00:00");
    }
    QvDbGlobal().Local.user = QvDbGlobal().Rede.user;
    TBackupArq tela;
    tela.Preparar(1, pasta.path());
    // While the screen saves, the clock finds a backup running and starts none of its own: the
    // first event the run lets through sees the mark.
    int emAndamento = -1;
    QTimer::singleShot(0, &tela, [&] { emAndamento = BackupEmAndamento; });
    tela.ExecutaBackupClick();
    EXPECT_EQ(emAndamento, 1);
    EXPECT_FALSE(BackupEmAndamento);
    EXPECT_NE(Settings().text("UltimoBackup"), "01/01/2026 10:00:00") << mensagens->last().text.toStdString();
    EXPECT_TRUE(tela.PnStatus->isVisibleTo(&tela));
    EXPECT_TRUE(tela.Atuando->text().startsWith("Salvando ")) << tela.Atuando->text().toStdString();
    EXPECT_EQ(tela.Progresso->value(), tela.Progresso->maximum());
    EXPECT_EQ(tela.Progresso->maximum(), tela.Box->count());
    EXPECT_TRUE(QFileInfo(tela.PastaAtual + "/cliente.zip").isFile());
}

// The restore asks first: "NAO" to the dangerous-operation question changes nothing.
TEST_F(BackupTabelasTest, Tela_RestoreAsksFirstAndRestoresTheTickedTables)
{
    tabelasVazias({"forneccontato"});
    db->exec("insert into forneccontato (recno) values (null)");
    ASSERT_TRUE(SalvarTabelas(linhas({"cliente", "forneccontato"}), destino(), trabalho()).completo());
    const QString antes = linhasCliente();
    db->exec("delete from cliente");
    db->exec("delete from forneccontato");

    TBackupArq tela;
    tela.Preparar(2, pasta.path());
    tela.PastaAtual = destino();
    EXPECT_FALSE(tela.CkReparar->isVisibleTo(&tela)) << "offered only when saving";
    tela.MontarLista();
    ASSERT_EQ(tela.Box->count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(tela.Box->item(i)->checkState(), Qt::Unchecked);
    ASSERT_EQ(tela.ListaArquivo->rowCount(), 2);
    EXPECT_EQ(tela.ListaArquivo->item(0, 0)->text(), "cliente.zip");
    EXPECT_TRUE(tela.ListaArquivo->item(0, 2)->text().endsWith(" Kb"));
    tela.ExecutaBackupClick();
    EXPECT_TRUE(mensagens->saw("não existe arquivos selecionados"));

    // Every table with an archive is ticked, also one whose name runs past nine letters.
    tela.MarcarClick();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(tela.Box->item(i)->checkState(), Qt::Checked) << tela.Box->item(i)->text().toStdString();
    // Without the restore right nothing is asked and nothing restored.
    int encerrado = 0;
    const auto encerrar = TBackupArq::EncerrarPrograma;
    TBackupArq::EncerrarPrograma = [&] { ++encerrado; };
    EstadoVariaveis().ListaDireitos.clear();
    tela.ExecutaBackupClick();
    EXPECT_TRUE(mensagens->last().text.contains("você não tem direito a usar essa função"));
    EXPECT_EQ(count("select count(*) from cliente"), 0);
    EstadoVariaveis().ListaDireitos = {"utilitariorestaurarbackup"};
    mensagens->answer("NAO");
    tela.ExecutaBackupClick();
    EXPECT_TRUE(mensagens->last().title == "Operação Perigosa");
    EXPECT_EQ(count("select count(*) from cliente"), 0);

    mensagens->answer("SIM");
    mensagens->answer("SIM");
    tela.ExecutaBackupClick();
    EXPECT_EQ(linhasCliente(), antes);
    EXPECT_EQ(count("select count(*) from forneccontato"), 1);
    EXPECT_TRUE(QFileInfo(pasta.path() + "/restaura.txt").isFile());
    // The program ends after a restore, so that no workstation goes on with what it read before.
    EXPECT_TRUE(mensagens->last().text.contains("O Sistema será Desligado agora"));
    EXPECT_EQ(encerrado, 1);
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    TBackupArq::EncerrarPrograma = encerrar;
}

// The restore's second question says the program ends afterwards, and it does end whenever a
// table was restored, also when others failed; with nothing restored the screen stays.
TEST_F(BackupTabelasTest, Tela_APartialRestoreStillEndsTheProgram)
{
    tabelasVazias({"forneccontato"});
    db->exec("insert into forneccontato (recno) values (null)");
    ASSERT_TRUE(SalvarTabelas(linhas({"cliente", "forneccontato"}), destino(), trabalho()).completo());
    const QString antes = linhasCliente();
    int encerrado = 0;
    const auto encerrar = TBackupArq::EncerrarPrograma;
    EstadoVariaveis().ListaDireitos = {"utilitariorestaurarbackup"};
    const struct
    {
        QStringList perdidos; // archives gone between listing and restoring
        int encerra;
    } casos[] = {
        {{"forneccontato"}, 1},
        {{"cliente", "forneccontato"}, 0},
    };
    // The workstation's timers stop before anything is written back (the clock would start its
    // backup in the middle) and run again when nothing was restored and the program goes on.
    TQvTempo tempo;
    bool relogioAoEncerrar = true;
    TBackupArq::EncerrarPrograma = [&] {
        ++encerrado;
        relogioAoEncerrar = tempo.TmRelogio.isActive() || tempo.TmUsuario.isActive();
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(SalvarTabelas(linhas({"cliente", "forneccontato"}), destino(), trabalho()).completo());
        db->exec("delete from cliente");
        encerrado = 0;
        tempo.TmRelogio.start(3600000);
        tempo.TmUsuario.start(3600000);
        TBackupArq tela;
        tela.Preparar(2, pasta.path());
        tela.PastaAtual = destino();
        tela.MontarLista();
        ASSERT_EQ(tela.Box->count(), 2);
        tela.MarcarClick();
        for (const QString& t : c.perdidos)
            ASSERT_TRUE(QFile::remove(destino() + "/" + t + ".zip"));
        mensagens->answer("SIM");
        mensagens->answer("SIM");
        tela.ExecutaBackupClick();
        EXPECT_TRUE(mensagens->saw("2 - Ao final da Restauração o Sistema será desligado automaticamente."));
        EXPECT_TRUE(mensagens->saw("estas tabelas não foram restauradas")) << c.encerra;
        EXPECT_EQ(encerrado, c.encerra);
        EXPECT_EQ(tela.result() == QDialog::Accepted, c.encerra == 1);
        EXPECT_EQ(count("select count(*) from forneccontato"), 1) << "the table not restored is as it was";
        if (c.encerra) {
            EXPECT_EQ(linhasCliente(), antes);
            EXPECT_TRUE(mensagens->last().text.contains("O Sistema será Desligado agora"));
            EXPECT_FALSE(relogioAoEncerrar) << "the timers stop before the restore";
        } else {
            EXPECT_EQ(count("select count(*) from cliente"), 0);
            EXPECT_TRUE(tela.ExecutaBackup->isEnabled());
            EXPECT_TRUE(tempo.TmRelogio.isActive() && tempo.TmUsuario.isActive());
            EXPECT_FALSE(BackupEmAndamento);
        }
        tempo.TmRelogio.stop();
        tempo.TmUsuario.stop();
    }
    TBackupArq::EncerrarPrograma = encerrar;
}

} // namespace
