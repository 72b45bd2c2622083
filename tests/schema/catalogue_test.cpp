/*
 * Builds the whole table catalogue in a test database and compares it with its declarations
 * through information_schema, then builds it again to prove that the second run alters nothing it
 * should leave alone. CriarTudo does the building, while a statement observer writes structure
 * commands into Comandos whenever the Escutando flag is up. Other tests check that the names in
 * the structuring lists have routines and that a run reports the ones that do not.
 */
#include "core/db/schema_catalogue.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "schema/declaracao_tabela.h"
#include "schema/structuring.h"
#include "schema/table_registry.h"
#include "schema_fixture.h"

#include <QRegularExpression>
#include <map>
#include <set>

namespace {

// Structure statements seen while a flag is up: the second run of the catalogue must send none
// but the rebuilds of the tables that start empty on every call.
bool& Escutando()
{
    static bool escutando = false;
    return escutando;
}

QStringList& Comandos()
{
    static QStringList comandos;
    // The static initializer registers the observer once, on the first call, and it stays
    // registered for later tests. That is why recording depends on the flag and not on the
    // observer being there.
    static const bool instalado = [] {
        Connection::addStatementObserver([](const Connection&, const QString& sql) {
            // Only statements that begin with one of these words are kept, so a second run may
            // still insert or update rows unnoticed.
            static const QRegularExpression ddl("^\\s*(create|alter|drop|rename)\\s",
                                                QRegularExpression::CaseInsensitiveOption);
            if (Escutando() && ddl.match(sql).hasMatch())
                comandos << sql;
        });
        return true;
    }();
    (void)instalado;
    return comandos;
}

// What information_schema should say of a declared column.
struct Esperado
{
    QString dataType;
    QString tamanho; // character length, or "precision,scale" of a sized double
};

// Translates a declaration into the words information_schema uses, for example "INTEGER" into
// "int". A size is returned only for text columns and sized doubles; for other types it stays
// empty and is not compared.
Esperado EsperadoDe(const Coluna& c)
{
    QString tipo = QString::fromLatin1(c.tipo).toLower();
    const QString tamanho = QString::fromLatin1(c.tamanho);
    if (tipo == "integer")
        tipo = "int";
    if (tipo == "varchar" || tipo == "char")
        return {tipo, tamanho};
    if (tipo == "double" && !tamanho.isEmpty())
        return {tipo, tamanho};
    return {tipo, {}};
}

} // namespace

class CatalogueTest : public SchemaTest
{
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        // Drops what an earlier test recorded and, through the call itself, makes sure the
        // observer is in place.
        Comandos().clear();
    }

    // Every catalogue routine, the structuring lists first (their order settles the tables that
    // another's fixes read), then the routines no list names.
    void CriarTudo()
    {
        EstruturarTabelas(db->name(), "Básico", "rede");
        EstruturarTabelas(db->name(), "Produção", "rede");
        EstruturarTabelas({}, {}, "maq", {}, 24);
        EstruturarTabelas({}, {}, "tmp", {}, 80);
        // This walks the whole catalogue, so a routine already run by a list above runs again and
        // must cope with finding its table there.
        for (const RotinaCriacao* r : RotinasCatalogo())
            (*r)(nullptr);
    }

    // Temporary tables live in a second database named after the first with "tmp" added.
    QString BancoDe(const DeclaracaoTabela& t)
    {
        const QString tipo = QString::fromLatin1(t.tipo);
        return tipo == "tmp" || tipo == "redetmp" ? db->name() + "tmp" : db->name();
    }

    std::vector<QStringList> Linhas(const QString& sql)
    {
        std::vector<QStringList> linhas;
        std::unique_ptr<Connection> c = db->connect();
        for (const auto& row : c->query(sql).rows) {
            QStringList l;
            // A null cell becomes the text "null", so it stays distinguishable from an empty
            // value.
            for (const auto& cell : row)
                l << cell.value_or("null");
            linhas.push_back(l);
        }
        return linhas;
    }
};

// Columns whose routine widens them after the declaration, as older databases need.
const std::map<QString, QString> Alargadas = {
    {"estado.icmssubstituicao", "16,7"},
    {"osdethst.icmssubstituicao", "16,7"},
};

TEST_F(CatalogueTest, EveryDeclaredTableHasItsColumnsTypesAndIndexesAndASecondRunChangesNothing)
{
    CriarTudo();

    // Differences are collected, not asserted one by one, so a single run lists them all.
    QStringList faltas;
    std::set<QString> vistas;
    for (const RotinaCriacao* r : RotinasCatalogo()) {
        if (!r->tabela)
            continue;
        const DeclaracaoTabela& t = *r->tabela;
        const QString nome = NomeTabela(t).toLower();
        const QString banco = BancoDe(t);
        // Several routines may declare the same table; only the first one met is compared.
        if (!vistas.insert(banco + "." + nome).second)
            continue;
        const auto colunas =
            Linhas("select lower(column_name),data_type,coalesce(character_maximum_length,''),"
                   "coalesce(numeric_precision,''),coalesce(numeric_scale,''),column_type from "
                   "information_schema.columns "
                   "where table_schema='" +
                   banco + "' and table_name='" + nome + "' order by ordinal_position");
        if (colunas.empty()) {
            faltas << r->nome + QString(": tabela ") + banco + "." + nome + " não existe";
            continue;
        }
        if (colunas.size() != t.colunas.size())
            faltas << nome + ": " + QString::number(colunas.size()) + " colunas, declaradas " +
                          QString::number(t.colunas.size());
        // Columns are compared by position, so one extra column in the middle also reports those
        // after it. The shorter length keeps the index inside both lists when the counts differ.
        for (size_t i = 0; i < std::min(colunas.size(), t.colunas.size()); ++i) {
            const Coluna& c = t.colunas[i];
            const QStringList& a = colunas[i];
            const QString coluna = QString::fromLatin1(c.nome).toLower();
            Esperado e = EsperadoDe(c);
            // For the columns in Alargadas the size set by the routine replaces the declared one,
            // so estado.icmssubstituicao must be "16,7".
            if (auto it = Alargadas.find(nome + "." + coluna); it != Alargadas.end())
                e.tamanho = it->second;
            QString tamanho;
            // For types without an expected size, tamanho stays empty and equals the empty
            // e.tamanho, so only name and type decide.
            if (e.dataType == "varchar" || e.dataType == "char")
                tamanho = a[2];
            else if (!e.tamanho.isEmpty())
                tamanho = a[3] + "," + a[4];
            if (a[0] != coluna || a[1] != e.dataType || tamanho != e.tamanho)
                faltas << nome + "." + coluna + ": " + a[0] + " " + a[5] + ", declarada " + c.tipo + "(" +
                              c.tamanho + ")";
        }
        for (const Indice& i : t.indices) {
            const auto indice =
                Linhas("select group_concat(lower(column_name) order by seq_in_index) from "
                       "information_schema.statistics where table_schema='" +
                       banco + "' and table_name='" + nome + "' and index_name='" + i.nome + "'");
            // group_concat joins names with a bare comma, so a declared "A, B" is brought to "a,b"
            // first. An index that does not exist yields "null" and is reported.
            const QString esperado = QString::fromLatin1(i.colunas).toLower().remove(' ');
            if (indice.empty() || indice.front().value(0) != esperado)
                faltas << nome + " índice " + i.nome + ": " +
                              (indice.empty() ? "" : indice.front().value(0)) + ", declarado " + esperado;
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
    // Keeps the test from passing when the catalogue is empty or nearly so and there was little to
    // compare.
    EXPECT_GT(vistas.size(), 200u);

    // The tables that start empty on every call are rebuilt; nothing else is touched.
    std::set<QString> refeitas = {"ajuste",   "ajustepreco", "itbalcao",     "itpet", "petservico",
                                  "cfbalcao", "ibptax",      "tempempresav", "ventp"};
    for (const RotinaCriacao* r : RotinasCatalogo())
        if (r->tabela && r->tabela->apagarAntes)
            refeitas.insert(QString::fromLatin1(r->tabela->nome));
    // The work tables of the other areas (organizer, food service, clinic, print layouts and
    // reports), made anew and empty on every run, and the old unnumbered names they drop.
    for (const char* palavra :
         {"dadosnf",      "impdup",     "marca",         "temp61",     "temp61r",      "tempagenda",
          "tempcodbarra", "tempdiasemana", "tempetiqueta", "tempgiro", "tempgrafico", "tempicexe",
          "tempimptab",   "tempmatprima", "tempmkt",     "temppizza",  "tempprod",     "tempradio",
          "tempsintegra", "tempsysfun", "temptabsal",    "temptermpizza", "temptexto", "temptotalmkt",
          "temptotmes",   "temptree",   "tempvelocidade", "troperalerta"})
        refeitas.insert(QString::fromLatin1(palavra));
    Comandos();
    // The flag is up only during the second run; the creations of the first are expected and go
    // unrecorded.
    Escutando() = true;
    CriarTudo();
    Escutando() = false;
    QStringList outros;
    for (const QString& sql : Comandos()) {
        // A command is accepted once one table it changes is on the list, either by its plain name
        // or with CodigoMaquina appended. A command for which no table is recognised counts as
        // unexpected.
        bool refeita = false;
        for (const QString& t : SchemaCatalogue::tablesChangedBy(sql))
            for (const QString& palavra : refeitas)
                if (t == palavra || t == palavra + CodigoMaquina)
                    refeita = true;
        if (!refeita)
            outros << sql;
    }
    EXPECT_TRUE(outros.isEmpty()) << outros.join("\n").toStdString();
    EXPECT_FALSE(messages->saw("Não foi"));
}

TEST_F(CatalogueTest, EveryNameOfTheStructuringListsHasItsRoutine)
{
    EXPECT_TRUE(RotinasDesconhecidas().isEmpty()) << RotinasDesconhecidas().join(", ").toStdString();
}

TEST_F(CatalogueTest, AnUnknownRoutineIsReportedAndTheRunSaysItDidNotComplete)
{
    EXPECT_FALSE(CriarTabelaRegistrada("CriaTabelaQueNaoExiste", nullptr));
    EXPECT_TRUE(CriarTabelaRegistrada("CriaPreco", nullptr));
    EXPECT_EQ(columns("preco"), 4);
    // The lists hold names of the groups declared elsewhere; until those are built the run says
    // so and names each of them among the tables not created.
    const bool completo = EstruturarTabelas(db->name(), "Básico", "rede");
    const QStringList desconhecidas = RotinasDesconhecidas();
    // The run may report completion exactly when no listed name lacks a routine.
    EXPECT_EQ(completo, desconhecidas.isEmpty());
    if (!completo) {
        for (const QString& nome : EstadoVariaveis().ArquivoNaoCriado)
            EXPECT_TRUE(desconhecidas.contains(nome) || !nome.startsWith("Cria")) << nome.toStdString();
    }
    EXPECT_EQ(completo, EstadoVariaveis().ArquivoNaoCriado.filter(QRegularExpression("^Cria")).isEmpty());
    // These must be known whether or not the run completed.
    for (const char* nome : {"CriaCliente", "CriaVenda", "CriaRecPag", "CriaDanfe", "PopularBairros"})
        EXPECT_FALSE(desconhecidas.contains(nome)) << nome;
}
