// The structure each edition makes in a fresh database, against the copy kept beside this file
// (estrutura_edicoes.txt): tables with their engines, columns in order with type, nullability,
// default and extra, and indexes. A change to a table declaration shows as a change to that
// copy; with ZEFRA_GRAVAR_ESTRUTURA=1 the test writes the copy anew instead, for review.
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "schema/structuring.h"
#include "schema/table_registry.h"
#include "schema_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString ArquivoEstrutura = QStringLiteral(ZEFRA_TESTS_DIR "/schema/estrutura_edicoes.txt");

// One structuring of a fresh database: an edition's shared tables, this machine's and the
// scratch tables, or every routine any area registers (the tables made on demand among them).
struct CasoEstrutura
{
    const char* id;     // the case's name in the test list
    const char* nome;   // its heading in the kept copy
    const char* edicao; // empty: not a shared-table run
    bool maquina = false;
    bool todasRotinas = false;
};

const CasoEstrutura CasosEstrutura[] = {
    {"Basico", "Básico", "Básico"},
    {"Sindicato", "Sindicato", "Sindicato"},
    {"Pet", "Pet", "Pet"},
    {"Tarvel", "Tarvel", "Tarvel"},
    {"Clinica", "Clínica", "Clínica"},
    {"Producao", "Produção", "Produção"},
    {"Maquina", "Máquina", "", true},
    {"TodasAsRotinas", "Todas as rotinas", "", false, true},
};

// The section of the kept copy that belongs to a case: from its heading to the next one.
QString SecaoGuardada(const QString& copia, const QString& nome)
{
    const QString titulo = "== " + nome + "\n";
    const qsizetype inicio = copia.indexOf(titulo);
    if (inicio < 0)
        return {};
    const qsizetype fim = copia.indexOf("\n== ", inicio + titulo.size());
    return copia.mid(inicio, fim < 0 ? -1 : fim + 1 - inicio);
}

// The first line where two dumps part, under the table it belongs to, for the failure message.
std::string PrimeiraDiferenca(const QString& esperado, const QString& real)
{
    const QStringList a = esperado.split('\n');
    const QStringList b = real.split('\n');
    QString tabela;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return QString("line %1, table %2\n  kept:  %3\n  now:   %4")
                .arg(i + 1)
                .arg(tabela, a.value(i, "(end)"), b.value(i, "(end)"))
                .toStdString();
        if (!a.value(i).startsWith(' '))
            tabela = a.value(i).section(" | ", 0, 0);
    }
    return {};
}

// The case by its name in a failure message.
void PrintTo(const CasoEstrutura& caso, std::ostream* os)
{
    *os << caso.id;
}

} // namespace

class EstruturaEdicoesTest : public SchemaTest, public ::testing::WithParamInterface<CasoEstrutura>
{
protected:
    QStringList Linhas(const QString& sql) { return SchemaTest::Linhas(sql, " | ", "NULL"); }

    // Both databases, table by table in name order. The month's activity log is named after the
    // month it was made in, so its name is written without the month.
    QString Estrutura()
    {
        QStringList linhas;
        const QRegularExpression mesDoLog("^lg\\d{6}$");
        for (const auto& [rotulo, esquema] :
             {std::pair{QString("rede"), db->name()}, std::pair{QString("tmp"), db->name() + "tmp"}}) {
            const QString filtro = "table_schema='" + esquema + "'";
            for (const QString& linha :
                 Linhas("select table_name, engine, table_collation from information_schema.tables where " +
                        filtro + " order by table_name")) {
                const QString tabela = linha.section(" | ", 0, 0);
                const QString condicao = filtro + " and table_name='" + tabela + "'";
                linhas << rotulo + "." + QString(tabela).replace(mesDoLog, "lgMMAAAA") + " | " +
                              linha.section(" | ", 1);
                for (const QString& coluna :
                     Linhas("select column_name, column_type, is_nullable, column_default, extra, "
                            "collation_name from information_schema.columns where " +
                            condicao + " order by ordinal_position"))
                    linhas << "  " + coluna;
                for (const QString& indice :
                     Linhas("select concat('  index ', index_name), non_unique, index_type, "
                            "group_concat(concat(column_name, coalesce(concat('(', sub_part, ')'), '')) "
                            "order by seq_in_index) from information_schema.statistics where " +
                            condicao + " group by index_name, non_unique, index_type order by index_name"))
                    linhas << indice;
            }
        }
        return linhas.join("\n") + "\n";
    }
};

TEST_P(EstruturaEdicoesTest, FreshDatabaseHasTheKeptStructure)
{
    const CasoEstrutura& caso = GetParam();
    // The program's own module: the entries kept for another module's name stay out, as they do
    // in a shop.
    EstadoVariaveis().NomeModulo = "Nivaro Rerazaz Zefra";
    if (*caso.edicao)
        EstruturarTabelas(db->name(), QString::fromUtf8(caso.edicao), "rede");
    if (caso.maquina) {
        EstruturarTabelas({}, {}, "maq", {}, 24);
        EstruturarTabelas(db->name() + "tmp", {}, "tmp", {}, 80);
        EstruturarTabelasLocais();
    }
    if (caso.todasRotinas)
        for (const RotinaTabela* rotina : RotinasTabelasRegistradas())
            (*rotina)(nullptr);
    EXPECT_FALSE(messages->saw("Não foi"));

    const QString nome = QString::fromUtf8(caso.nome);
    const QString agora = "== " + nome + "\n" + Estrutura();
    QFile arquivo(ArquivoEstrutura);
    QString copia;
    if (arquivo.open(QIODevice::ReadOnly))
        copia = QString::fromUtf8(arquivo.readAll());
    arquivo.close();
    const QString guardada = SecaoGuardada(copia, nome);

    if (qEnvironmentVariableIsSet("ZEFRA_GRAVAR_ESTRUTURA")) {
        // Each case rewrites its own section, in the order of the cases, under a lock: the
        // cases run in several processes at once.
        std::unique_ptr<Connection> trava = db->connect();
        trava->query("select get_lock('zefra_estrutura_edicoes', 600)");
        if (arquivo.open(QIODevice::ReadOnly))
            copia = QString::fromUtf8(arquivo.readAll());
        arquivo.close();
        QString nova;
        for (const CasoEstrutura& c : CasosEstrutura) {
            const QString n = QString::fromUtf8(c.nome);
            nova += n == nome ? agora : SecaoGuardada(copia, n);
        }
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(nova.toUtf8());
        arquivo.close();
        trava->query("select release_lock('zefra_estrutura_edicoes')");
        return;
    }
    ASSERT_FALSE(guardada.isEmpty()) << "no kept structure for " << caso.nome << " in "
                                     << ArquivoEstrutura.toStdString();
    EXPECT_TRUE(agora == guardada) << PrimeiraDiferenca(guardada, agora);
}

INSTANTIATE_TEST_SUITE_P(Edicoes, EstruturaEdicoesTest, ::testing::ValuesIn(CasosEstrutura),
                         [](const ::testing::TestParamInfo<CasoEstrutura>& info) { return info.param.id; });
