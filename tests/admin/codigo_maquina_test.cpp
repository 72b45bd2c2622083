#include "support/zefra_test.h"

#include "admin/codigo_maquina.h"
#include "core/db/machine_tables.h"
#include "core/session/globais.h"
#include "platform/ui/progress_service.h"
#include "schema/generico_db.h"

#include <QFile>
#include <QTemporaryDir>
#include <thread>

namespace {

class CodigoMaquinaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"maquinarede"});
    }
    QString registro(const QString& maquina)
    {
        return value("select concat(numeroserie,'|',operador,'|',empresa) from maquinarede where maquina='" +
                     maquina + "'");
    }
};

TEST(SerialDesteMicroTest, IsTheDigestOfTheMachineIdNeverTheIdItself)
{
    QTemporaryDir pasta;
    const QString id = pasta.filePath("machine-id");
    QFile f(id);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789abcdef0123456789abcdef\n");
    f.close();

    const QString serial = SerialDesteMicro({pasta.filePath("ausente"), id});
    EXPECT_EQ(serial.size(), 40) << "fits the register's 50 characters";
    EXPECT_FALSE(serial.contains("0123456789abcdef"));
    EXPECT_EQ(serial, SerialDesteMicro({id})) << "stable between runs";
    EXPECT_TRUE(SerialDesteMicro({pasta.filePath("ausente")}).isEmpty());
    EXPECT_EQ(SerialDesteMicro().size(), 40) << "this computer has a machine id";
}

TEST_F(CodigoMaquinaTest, TomarCodigo_OneCodePerComputerAndOneComputerPerCode)
{
    Connection& rede = QvDbGlobal().Rede;
    ASSERT_TRUE(TomarCodigoMaquina("B", "3", "SERIAL-1", "LOJA", "ANA", rede).recusa.isEmpty());
    EXPECT_EQ(registro("b3"), "SERIAL-1|ANA|LOJA") << "registered in lower case";

    const struct
    {
        const char* letra;
        const char* numero;
        const char* serial;
        const char* recusa; // a part of the refusal; empty when taken
        bool jaEra;
    } casos[] = {
        {"", "1", "SERIAL-9", ", defina primeiro a letra da máquina !!!", false},
        {"c", "", "SERIAL-9", ", defina primeiro o número da máquina !!!", false},
        {"c", "1", "SERIAL-1", "já está utilizando a máquina [b3] se quer trocar", false},
        {"b", "3", "SERIAL-1", "", true},
        {"b", "3", "SERIAL-2",
         ", essa máquina [b3] já está sendo utilizada pelo serial [SERIAL-1] impossível", false},
        {"c", "1", "SERIAL-2", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.letra) + c.numero + " " + c.serial);
        const EscolhaMaquina e = TomarCodigoMaquina(c.letra, c.numero, c.serial, "LOJA", "BIA", rede);
        if (*c.recusa)
            EXPECT_TRUE(e.recusa.contains(QString::fromUtf8(c.recusa))) << e.recusa.toStdString();
        else
            EXPECT_TRUE(e.recusa.isEmpty()) << e.recusa.toStdString();
        EXPECT_EQ(e.jaEra, c.jaEra);
    }
    EXPECT_EQ(count("select count(*) from maquinarede"), 2);
    EXPECT_EQ(registro("c1"), "SERIAL-2|BIA|LOJA");
}

// The registration carries the program's day, the shared server's, not this computer's clock.
TEST_F(CodigoMaquinaTest, TomarCodigo_RegistersOnTheServersDay)
{
    Connection& rede = QvDbGlobal().Rede;
    if (!rede.connected())
        rede.connect();
    const QDate antes = DataServidor;
    DataServidor = QDate(2026, 12, 15);
    const EscolhaMaquina e = TomarCodigoMaquina("d", "4", "SERIAL-4", "LOJA", "ANA", rede);
    DataServidor = antes;
    ASSERT_TRUE(e.recusa.isEmpty()) << e.recusa.toStdString();
    EXPECT_EQ(value("select data from maquinarede where maquina='d4'"), "2026-12-15");
}

// Two computers asking for the same free codes at the same moment, each on its own connection:
// every code ends with one registration, and the computer that lost is told who has it.
TEST_F(CodigoMaquinaTest, TomarCodigo_TwoComputersAtOnceNeverShareACode)
{
    auto a = db->connect();
    auto b = db->connect();
    std::vector<EscolhaMaquina> deA, deB;
    const QString letras = "defghijklm";
    auto pedir = [&letras](Connection& c, const QString& serial, std::vector<EscolhaMaquina>& saida) {
        for (const QChar l : letras)
            saida.push_back(TomarCodigoMaquina(QString(l), "7", serial, "LOJA", "ANA", c));
    };
    std::thread ta([&] { pedir(*a, "SERIAL-A", deA); });
    std::thread tb([&] { pedir(*b, "SERIAL-B", deB); });
    ta.join();
    tb.join();

    // A computer keeps the first code it got: later codes are refused for its serial.
    EXPECT_EQ(count("select count(*) from maquinarede"), 2);
    EXPECT_EQ(count("select count(distinct maquina) from maquinarede"), 2);
    int tomados = 0;
    for (const auto* lista : {&deA, &deB})
        for (const EscolhaMaquina& e : *lista)
            tomados += e.recusa.isEmpty();
    EXPECT_EQ(tomados, 2);
    EXPECT_TRUE(value("show index from maquinarede where key_name='MaquinaUnica'").size() > 0);
}

TEST(PodeExcluirMaquinaTest, ASupervisorAnyOthersOnlyTheirOwn)
{
    const struct
    {
        const char* tipo;
        const char* usuario;
        const char* operador;
        bool pode;
    } casos[] = {
        {"supervisor", "ANA", "BIA", true}, {"GERENTE", "ANA", "BIA", false},
        {"GERENTE", "joão", "JOÃO", true},  {"OPERADOR", "d'avila", "DAVILA", true},
        {"OPERADOR", " ANA ", "ANA", true}, {"OPERADOR", "", "ANA", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PodeExcluirMaquina(c.tipo, c.usuario, c.operador), c.pode)
            << c.tipo << " " << c.usuario << " " << c.operador;
}

// The register's unique index comes once no code is registered twice; until then the repeated
// codes are told in the activity log and the structuring goes on.
TEST_F(CodigoMaquinaTest, IndiceUnico_OnlyAfterTheRepeatedCodesAreGone)
{
    db->exec("alter table maquinarede drop index MaquinaUnica");
    db->exec("insert into maquinarede (maquina,numeroserie) values ('a1','X'),('a1','Y'),('a2','Z')");
    GenericoDbGlobal().CriarIndiceMaquinaUnica(&QvDbGlobal().Rede);
    EXPECT_TRUE(value("show index from maquinarede where key_name='MaquinaUnica'").isEmpty());

    db->exec("delete from maquinarede where numeroserie='Y'");
    GenericoDbGlobal().CriarIndiceMaquinaUnica(&QvDbGlobal().Rede);
    EXPECT_FALSE(value("show index from maquinarede where key_name='MaquinaUnica'").isEmpty());
}

TEST_F(CodigoMaquinaTest, AplicarCodigo_StampsOnlyTheRowsWithoutACode)
{
    tabelasVazias({"venda", "usuario"});
    db->exec("insert into venda (numero,maquina) values ('1',null),('2',''),('3','b1')");
    ScopedScriptedProgress progresso;
    AplicarCodigoMaquina("C2");
    EXPECT_TRUE(progresso->saw("Aguarde um instante - 01/49"));
    EXPECT_TRUE(progresso->saw("Não Interrompa - 46/47"));
    EXPECT_EQ(CodigoMaquina, "c2");
    EXPECT_EQ(value("select group_concat(maquina order by numero) from venda"), "c2,c2,b1");
    EXPECT_EQ(value("select group_concat(numero) from maq"), "c2");
    EXPECT_EQ(value("select numerocaixa from configgrlc2"), "c2");
}

// Re-creating a code's tables brings back its blob settings when only those were lost, and the
// finishing run makes the machine's tax table. (About as costly as the case above: re-creating
// structures the code's per-machine and scratch tables, which is what is checked.)
TEST_F(CodigoMaquinaTest, RecriarTabelas_RestoresWhatWasLostOfTheCode)
{
    tabelas({NomeTabelaConfigGrl});
    const QString codigo = CodigoMaquina;
    const QString blob = "cfgrlblob" + codigo;
    db->exec("drop table if exists " + blob);
    db->exec("drop table if exists ibptax");
    ScopedScriptedProgress progresso;
    AplicarCodigoMaquina(codigo, false);
    // Re-creating names its own steps; the shared rows are not stamped, so neither their count
    // nor its opening notice shows.
    EXPECT_TRUE(progresso->saw("Criando arquivos temporários [" + codigo + "]"));
    EXPECT_FALSE(progresso->saw("Aguarde um instante"));
    EXPECT_FALSE(progresso->saw("Não Interrompa"));
    EXPECT_EQ(CodigoMaquina, codigo);
    EXPECT_EQ(value("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name in ('" +
                    blob + "','ibptax')"),
              "2");
    EXPECT_EQ(value("select numerocaixa from " + NomeTabelaConfigGrl), codigo);
}

} // namespace
