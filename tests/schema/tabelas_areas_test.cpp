// The table areas of the editions and of the reports: SPED, organizer, production, food service,
// clinic, pet clinic, union and law office, software house, print layouts and report work tables.
#include "core/db/activity_log.h"
#include "core/session/globais.h"
#include "schema/structuring.h"
#include "schema/table_registry.h"
#include "schema_fixture.h"

#include <QHash>
#include <QStringList>

namespace {

enum class Banco { Rede, Local, Tmp, RedeTmp };

struct TabelaEsperada
{
    const char* nome;
    Banco banco;
    const char* colunas; // "name type(size)" in order, ';'-separated
    const char* indices; // "index(columns)", ';'-separated
};

const TabelaEsperada TabelasEsperadas[] = {
#include "tabelas_areas_esperadas.inc"
};

// The routines of these areas that no structuring list names: tables made when something asks.
const char* const RotinasAvulsas[] = {
    "CriaReceitaBruta",
    "CriaParticipante",
    "CriaIcExecutado",
    "CriaMedicao",
    "CriaProjetoEtapa",
    "CriaProjetoEtapaAnexo",
    "CriaProjetoEtapaInfo",
    "CriaProjetoEtapaDebug",
    "CriaProjetoOcorrencia",
    "CriaProjetoEtapaScript",
    "CriaProjetoTabTipo",
    "CriaProjetoTabOrigem",
    "CriaVersao",
    "CriaBeta",
    "CriaHomologada",
    "CriaManual",
    "CriaModulos",
    "CriaVideoAula",
    "CriaTreinamento",
    "CriaCliCont",
    "CriaImplantacaoAndamento",
    "CriaImplantacaoTreinamento",
    "CriaQvRenovar",
    "CriaTipoSoftware",
    "CriaWebHospedagem",
    "CriaWebServidor",
    "CriaDskPasta",
    "CriaDskTelbStatus",
    "CriaWebCliente",
    "CriaDskTelbModulo",
    "CriaPtEmailEnviar",
    "CriaNivaroAviso",
    "CriaHomeWork",
    "CriaTmpPrecos",
    "CriaTmpPrecoContrato",
    "CriaTmpRelMov",
    "CriaTmpBuscaAjuda",
    "CriaHomeAtendimentoResultado",
    "CriaHomeTecnicoResultado",
};

// A declared type as the server holds it: an int's width is for display only, so an int is
// compared by its data type; sized text and decimal types by their whole type.
bool MesmoTipo(const QString& declarado, const QString& dataType, const QString& columnType)
{
    const QString base = declarado.section('(', 0, 0);
    if (base == "int" || base == "integer")
        return dataType == "int";
    if (declarado.contains('('))
        return columnType == declarado;
    return dataType == declarado;
}

} // namespace

class TabelasAreasTest : public SchemaTest
{
protected:
    void Estruturar()
    {
        for (const char* edicao : {"Básico", "Sindicato", "Pet", "Tarvel", "Clínica", "Produção"})
            EstruturarTabelas(db->name(), QString::fromUtf8(edicao), "rede");
        EstruturarTabelas({}, {}, "maq", {}, 24);
        EstruturarTabelas(db->name() + "tmp", {}, "tmp", {}, 80);
        for (const char* rotina : RotinasAvulsas)
            EXPECT_TRUE(CriarTabelaRegistrada(rotina, nullptr)) << rotina;
    }

    QString Esquema(Banco banco) const
    {
        return banco == Banco::Tmp || banco == Banco::RedeTmp ? db->name() + "tmp" : db->name();
    }

    // Columns with their types and the indexes of every table of both databases, with row counts;
    // the month's activity log grows with every run and is left out.
    QString Retrato()
    {
        QStringList retrato;
        for (const QString& esquema : {db->name(), db->name() + "tmp"}) {
            retrato +=
                Linhas("select table_name,column_name,column_type,ordinal_position from "
                       "information_schema.columns where table_schema='" +
                       esquema + "' and table_name not like 'lg%' order by table_name,ordinal_position");
            retrato += Linhas("select table_name,index_name,column_name,seq_in_index from "
                              "information_schema.statistics where table_schema='" +
                              esquema +
                              "' and table_name not like 'lg%' order by table_name,index_name,seq_in_index");
            for (const QString& tabela :
                 Linhas("select table_name from information_schema.tables where "
                        "table_schema='" +
                        esquema + "' and table_name not like 'lg%' order by table_name"))
                retrato << tabela + "=" + value("select count(*) from " + esquema + "." + tabela);
        }
        return retrato.join("\n");
    }
};

TEST_F(TabelasAreasTest, EveryDeclaredTableHasItsColumnsTypesAndIndexes)
{
    Estruturar();

    for (const TabelaEsperada& t : TabelasEsperadas) {
        SCOPED_TRACE(t.nome);
        const QString filtro = "table_schema='" + Esquema(t.banco) + "' and table_name='" + t.nome + "'";
        const QStringList colunas =
            Linhas("select column_name,data_type,column_type from information_schema.columns where " +
                   filtro + " order by ordinal_position");
        const QStringList esperadas = QString::fromUtf8(t.colunas).split(';');
        ASSERT_EQ(colunas.size(), esperadas.size());
        for (int i = 0; i < esperadas.size(); ++i) {
            const QStringList real = colunas[i].split('|');
            const QString nome = esperadas[i].section(' ', 0, 0);
            const QString tipo = esperadas[i].section(' ', 1);
            EXPECT_EQ(real[0], nome);
            EXPECT_TRUE(MesmoTipo(tipo, real[1], real[2]))
                << nome.toStdString() << ": " << tipo.toStdString() << " <> " << real[2].toStdString();
        }
        QHash<QString, QStringList> indices;
        for (const QString& linha :
             Linhas("select lower(index_name),column_name from information_schema.statistics "
                    "where " +
                    filtro + " order by index_name,seq_in_index"))
            indices[linha.section('|', 0, 0)] << linha.section('|', 1);
        EXPECT_EQ(indices.value("primary"), QStringList{"recno"});
        for (const QString& indice : QString::fromUtf8(t.indices).split(';', Qt::SkipEmptyParts)) {
            const QString nome = indice.section('(', 0, 0);
            EXPECT_EQ(indices.value(nome).join(","), indice.section('(', 1).chopped(1)) << nome.toStdString();
        }
    }
    EXPECT_FALSE(messages->saw("Não foi"));
}

TEST_F(TabelasAreasTest, SecondRunChangesNoTableNorSeedAndLeavesWorkTablesEmpty)
{
    Estruturar();
    db->exec("insert into " + db->name() + "tmp.tempetiquetaa0 (tipo) values ('cliente')");
    QString antes = Retrato();
    Estruturar();
    EXPECT_EQ(Retrato(), antes.replace("tempetiquetaa0=1", "tempetiquetaa0=0"));
}
