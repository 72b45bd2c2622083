#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/settings_fixture.h"
#include "fiscal/dfe/issuing/ibptax.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The fiscal area's hooks on the settings loaders, over a machine's settings tables.
// The hooks live in the session, which every case starts afresh.
class GanchosFiscaisTest : public SettingsLoadersTest
{
protected:
    void SetUp() override
    {
        SettingsLoadersTest::SetUp();
        InstalarGanchosFiscais();
    }
};

TEST_F(GanchosFiscaisTest, CompanyStateOtherThanTheRecordedOneReloadsTheTaxTable)
{
    QTemporaryDir pasta;
    PastaSistema = pasta.path() + "/" + db->name();
    QDir().mkpath(PastaSistema + "/telb");
    auto gravar = [](const QString& nome, const QByteArray& conteudo) {
        QFile f(PastaSistema + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    };
    gravar("telb/esttax.txt", "SP\r\n");
    // A row as the published table writes it: 13 columns, the validity, key, version and source last.
    gravar("TabelaIBPTaxRJ15.1.B.csv",
           "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
           "vigenciafim;chave;versao;fonte\r\n02013000;;0;Carne;4.20;6.10;20.00;0.00;01/07/2026;31/12/2026;"
           "A1B2C3;26.2.A;IBPT\r\n");
    QvDbGlobal().CriaConfigMaq();
    db->exec("update configgrla0 set empresalocal='Loja'");
    db->exec("insert into empresa (descricao,id_empresa,siglaestado) values ('Loja','7','rj')");

    EstadoVariaveis().SetConfiguracaoLocal();
    EXPECT_EQ(db->value("select concat(codigo,'|',aliqest) from ibptax"), "02013000|20.0000");
    QFile estado(PastaSistema + "/telb/esttax.txt");
    ASSERT_TRUE(estado.open(QIODevice::ReadOnly));
    EXPECT_EQ(estado.readAll().trimmed(), "RJ");

    // The recorded state is the company's: the table is not touched.
    db->exec("delete from ibptax");
    EstadoVariaveis().SetConfiguracaoLocal();
    EXPECT_EQ(db->value("select count(*) from ibptax"), "0");
}

// The state recorded beside the table is the one loaded for the whole session: a document of the
// company's state does not load the rows again, however the state loaded last in this process.
TEST_F(GanchosFiscaisTest, TheRecordedStateAtLoginIsTheLoadedOne)
{
    QTemporaryDir pasta;
    PastaSistema = pasta.path() + "/" + db->name();
    QDir().mkpath(PastaSistema + "/telb");
    auto gravar = [](const QString& nome, const QByteArray& conteudo) {
        QFile f(PastaSistema + "/" + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    };
    const QByteArray cabecalho =
        "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
        "vigenciainicio;vigenciafim;chave;versao;fonte\r\n";
    gravar("TabelaIBPTaxSP15.1.B.csv",
           cabecalho +
               "01012100;;0;Cavalos;13.45;15.20;18.00;0.00;01/07/2026;31/12/2026;A1B2C3;26.2.A;IBPT\r\n");
    ImportarTabelaIBPTax("SP");
    ASSERT_EQ(db->value("select codigo from ibptax"), "01012100");

    // The machine's rows are Rio's, as recorded by the run that loaded them.
    db->exec("delete from ibptax");
    db->exec("insert into ibptax (codigo,ex,tabela,descricao,aliqnac,aliqimp,aliqest,aliqmun) values "
             "('02013000',0,0,'Carne',4.2,6.1,20,0)");
    gravar("telb/esttax.txt", "RJ\r\n");
    gravar("TabelaIBPTaxRJ15.1.B.csv",
           cabecalho + "02013000;;0;Carne;4.20;6.10;21.00;0.00;01/07/2026;31/12/2026;A1B2C3;26.2.A;IBPT\r\n");
    QvDbGlobal().CriaConfigMaq();
    db->exec("update configgrla0 set empresalocal='Loja'");
    db->exec("insert into empresa (descricao,id_empresa,siglaestado) values ('Loja','7','RJ')");
    EstadoVariaveis().SetConfiguracaoLocal();
    EXPECT_EQ(db->value("select aliqest from ibptax"), "20.0000");

    ImportarTabelaIBPTax("RJ");
    EXPECT_EQ(db->value("select aliqest from ibptax"), "20.0000");
}
