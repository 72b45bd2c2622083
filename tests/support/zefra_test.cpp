#include "support/zefra_test.h"

#include "platform/sql/fault_injection.h"
#include "schema/structuring.h"

#include <QSet>

void ZefraTest::SetUp()
{
    REQUIRE_TEST_SERVER();
    // The template is structured before this test's state is set, which the run would disturb.
    if (usaModelo())
        SchemaTemplate::name();
    ResetGlobals();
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
}

void ZefraTest::tabelas(const QStringList& nomes)
{
    if (!usaModelo())
        throw std::logic_error("a fixture that copies tables declares usaModelo()");
    SchemaTemplate::copyInto(*db, nomes);
}

namespace {
struct Template
{
    std::unique_ptr<TestDatabase> database;
    QSet<QString> tables;
};

// Dropped at the end of the program, while the test server still runs.
class TemplateEnvironment : public ::testing::Environment
{
public:
    explicit TemplateEnvironment(Template& t) : t_(t) {}
    void TearDown() override { t_.database.reset(); }

private:
    Template& t_;
};

Template& Structured()
{
    static Template t;
    if (t.database)
        return t;
    // The schema's run needs a program's state: it is structured as a test of its own would
    // be, and the state is put back afterwards.
    ScopedScriptedMessages mensagens;
    ResetGlobals();
    t.database = std::make_unique<TestDatabase>("tpl");
    PastaSistema = "/tmp/" + t.database->name();
    PointQvDbAt(*t.database, true);
    EstruturarTabelas(t.database->name(), "Básico", "rede", {}, 330);
    EstruturarTabelas(t.database->name(), "Produção", "rede", {}, 44);
    EstruturarTabelas({}, {}, "maq", {}, 24);
    DisconnectQvDb();
    t.database->exec("drop database if exists " + t.database->name() + "tmp");
    const ResultSet r = t.database->admin().query(
        "select lower(table_name) from information_schema.tables where table_schema='" + t.database->name() +
        "'");
    for (const auto& row : r.rows)
        t.tables.insert(row.at(0).value_or(QString()));
    ::testing::AddGlobalTestEnvironment(new TemplateEnvironment(t));
    return t;
}
} // namespace

QString SchemaTemplate::name()
{
    return Structured().database->name();
}

void SchemaTemplate::copyInto(TestDatabase& target, const QStringList& tables)
{
    Template& t = Structured();
    for (const QString& nome : tables) {
        const QString tabela = nome.toLower();
        if (!t.tables.contains(tabela))
            throw std::runtime_error(("the schema declares no table " + tabela).toStdString());
        target.exec("create table " + target.name() + "." + tabela + " like " + t.database->name() + "." +
                    tabela);
        target.exec("insert into " + target.name() + "." + tabela + " select * from " + t.database->name() +
                    "." + tabela);
    }
}
