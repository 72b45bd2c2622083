#pragma once

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "support/certificados_teste.h"
#include "support/zefra_test.h"

#include <QDir>
#include <QTemporaryDir>

// The fiscal tables over the private server, the company LOJA (state BA) and the installation in a
// folder of its own (where the key of the certificate passwords is made).
class NfceTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        releiturasAntes = ReleiturasItensNFCe();
        if (IsSkipped())
            return;
        tabelas({"empresa", "configfiscal", "danfe", "estado", "estoque", "vendadet", "venda", "tributo",
                 "cliente", "natureza", "sysint", "sysmsg", "systip", "fornec", "os"});
        for (const char* t : {"empresa", "configfiscal", "danfe", "estoque", "vendadet", "venda", "tributo",
                              "cliente", "natureza", "sysint", "fornec"})
            db->exec(QString("delete from ") + t);
        db->exec("insert into empresa (id_empresa,descricao,siglaestado,ativo) values (1,'LOJA','BA','S')");
        idLoja = value("select recno from empresa where descricao='LOJA'").toInt();
        NomeUsuario = "ANA";
        PastaSistema = pasta.path();
        EstadoVariaveis().ListaDireitos = {"nfealteraconfigfiscal", "nfcealteraconfigfiscal",
                                           "certificadoalteraconfigfiscal"};
    }
    // Every note a case builds reads its items by the build's list of columns alone: a column the
    // build asks outside it would read the items twice.
    void TearDown() override
    {
        EXPECT_EQ(ReleiturasItensNFCe() - releiturasAntes, releiturasEsperadas)
            << "notas que leram os itens de novo com todas as colunas";
        ZefraTest::TearDown();
    }
    // The installation in a folder named after the test's database, as this machine's database is
    // named after the installation folder: the rules that reach this machine's tables find them.
    void pastaComBancoDaMaquina()
    {
        PastaSistema = pasta.path() + "/" + db->name();
        QDir().mkpath(PastaSistema);
    }
    const CertificadosTeste& certs() const { return CertificadosTeste::Obter(); }
    QTemporaryDir pasta;
    int idLoja = 0;
    int releiturasAntes = 0, releiturasEsperadas = 0;
};
