#include "support/zefra_test.h"

#include "platform/sql/fault_injection.h"
#include "schema/structuring.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

void ZefraTestBase::SetUp()
{
    pastaCorrente_ = QDir::currentPath();
    ResetGlobals();
}

void ZefraTestBase::TearDown()
{
    FaultInjection::clear();
    if (!pastaCorrente_.isEmpty())
        QDir::setCurrent(pastaCorrente_);
    ResetGlobals();
}

void ZefraTest::SetUp()
{
    REQUIRE_TEST_SERVER();
    // The template is structured before this test's state is set, which the run would disturb.
    if (usaModelo())
        SchemaTemplate::name();
    ZefraTestBase::SetUp();
    db = std::make_unique<TestDatabase>(hint());
    // The machine's database is named after the installation folder.
    PastaSistema = "/tmp/" + db->name();
    PointQvDbAt(*db, scratch());
}

void ZefraTest::TearDown()
{
    FaultInjection::clear();
    DisconnectQvDb();
    if (db && scratch())
        db->exec("drop database if exists " + db->name() + "tmp");
    // The installation folder named after the database, with whatever the case wrote there (only
    // that folder: the name is never empty, so the path never names the current folder).
    if (db && !db->name().isEmpty())
        QDir("/tmp/" + db->name()).removeRecursively();
    ZefraTestBase::TearDown();
}

void ZefraTest::tabelas(const QStringList& nomes)
{
    if (!usaModelo())
        throw std::logic_error("a fixture that copies tables declares usaModelo()");
    SchemaTemplate::copyInto(*db, nomes, true);
}

void ZefraTest::tabelasVazias(const QStringList& nomes)
{
    if (!usaModelo())
        throw std::logic_error("a fixture that copies tables declares usaModelo()");
    SchemaTemplate::copyInto(*db, nomes, false);
}

namespace {
struct Template
{
    QString name;
    QSet<QString> tables;
};

// ctest runs the test programs in several processes at once: the template is structured once per
// build of the code that makes it (the schema, the layers under it and this support, whose
// archives name it) and shared by every test program and process of that build, under a server
// lock while it is made. Without those archives (a program copied away from its build) it is the
// program's own. It lives as long as the test server (tools/test starts a fresh one for every run).
QString TemplateName()
{
    QString key;
    const auto add = [&key](const QFileInfo& file) {
        key += file.canonicalFilePath() + "|" + QString::number(file.lastModified().toMSecsSinceEpoch()) +
               "|" + QString::number(file.size()) + "|";
        return file.exists();
    };
    bool all = true;
#ifdef ZEFRA_SCHEMA_ARCHIVES
    for (const QString& archive : QStringLiteral(ZEFRA_SCHEMA_ARCHIVES).split('|'))
        all = add(QFileInfo(archive)) && all;
#else
    all = false;
#endif
    if (!all) {
        key.clear();
        add(QFileInfo(QCoreApplication::applicationFilePath()));
    }
    return "ztpl_" + QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
}

bool Ready(Connection& admin, const QString& name)
{
    return admin
               .query("select count(*) from information_schema.tables where table_schema='" + name +
                      "' and table_name='modelo_pronto'")
               .rows.at(0)
               .at(0)
               .value_or("0") == "1";
}

// The schema's run needs a program's state: it is structured as a test of its own would be, in a
// database of its own, and its tables are then moved under the shared name.
void Structure(Connection& admin, const QString& name)
{
    ScopedScriptedMessages mensagens;
    ResetGlobals();
    TestDatabase work("tpl");
    PastaSistema = "/tmp/" + work.name();
    PointQvDbAt(work, true);
    EstruturarTabelas(work.name(), "Básico", "rede", {}, 330);
    EstruturarTabelas(work.name(), "Produção", "rede", {}, 44);
    EstruturarTabelas({}, {}, "maq", {}, 24);
    EstruturarTabelas(work.name(), {}, "tmp", {}, 80);
    EstruturarTabelasLocais();
    DisconnectQvDb();
    admin.execute("drop database if exists " + name);
    admin.execute("create database " + name);
    // The scratch database's work tables join the shared ones; a name both have is the shared one's.
    QSet<QString> moved;
    QStringList moves;
    for (const QString& from : {work.name(), work.name() + "tmp"}) {
        const ResultSet r =
            admin.query("select table_name from information_schema.tables where table_schema='" + from + "'");
        for (const auto& row : r.rows) {
            const QString table = row.at(0).value_or(QString());
            if (!moved.contains(table.toLower())) {
                moved.insert(table.toLower());
                moves << from + "." + table + " to " + name + "." + table;
            }
        }
    }
    if (!moves.isEmpty())
        admin.execute("rename table " + moves.join(","));
    work.exec("drop database if exists " + work.name() + "tmp");
    if (!work.name().isEmpty())
        QDir("/tmp/" + work.name()).removeRecursively();
    admin.execute("create table " + name + ".modelo_pronto (x int)");
}

Template& Structured()
{
    static Template t;
    if (!t.name.isEmpty())
        return t;
    Connection admin("template");
    admin.hostName = "localhost";
    admin.user = "root";
    admin.connect();
    const QString name = TemplateName();
    admin.query("select get_lock('" + name + "', 1800)");
    if (!Ready(admin, name))
        Structure(admin, name);
    admin.query("select release_lock('" + name + "')");
    const ResultSet r = admin.query("select lower(table_name) from information_schema.tables where "
                                    "table_schema='" +
                                    name + "' and table_name<>'modelo_pronto'");
    for (const auto& row : r.rows)
        t.tables.insert(row.at(0).value_or(QString()));
    t.name = name;
    return t;
}
} // namespace

QString SchemaTemplate::name()
{
    return Structured().name;
}

QStringList SchemaTemplate::tables()
{
    return Structured().tables.values();
}

void SchemaTemplate::copyInto(TestDatabase& target, const QStringList& tables, bool rows)
{
    Template& t = Structured();
    for (const QString& nome : tables) {
        const QString tabela = nome.toLower();
        if (!t.tables.contains(tabela))
            throw std::runtime_error(("the schema declares no table " + tabela).toStdString());
        target.exec("create table " + target.name() + "." + tabela + " like " + t.name + "." + tabela);
        if (rows)
            target.exec("insert into " + target.name() + "." + tabela + " select * from " + t.name + "." +
                        tabela);
    }
}
