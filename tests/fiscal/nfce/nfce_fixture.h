#pragma once

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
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
};
