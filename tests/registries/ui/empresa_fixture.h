#pragma once

#include "registries/ui/companies/tabela_empresa.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "support/zefra_test.h"

#include <QPointer>
#include <QTemporaryDir>

// The company registry over its real tables: the states BA (described) and XX (without a
// description), the user ANA with every company right, the installation in a folder of its own.
class EmpresaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"empresa", "configfiscal", "estado", "numerolivre", "cfblob", "cliente", "recpag", "visiemp",
                 "vendadet", "caixa", "impressaotipo", "formapag", "postagem"});
        for (const char* t : {"empresa", "configfiscal", "cliente", "recpag", "visiemp", "vendadet", "caixa"})
            db->exec(QString("delete from ") + t);
        db->exec("delete from estado");
        db->exec("insert into estado (codigo,descricao) values ('BA','BAHIA'),('XX','')");
        NomeUsuario = "ANA";
        PastaSistema = pasta.path();
        EstadoVariaveis().ListaDireitos = {"empresaincluir", "empresaalterar", "empresaexcluir"};
    }
    void TearDown() override
    {
        delete janela.data();
        ZefraTest::TearDown();
    }
    void empresa(int id, const QString& descricao)
    {
        db->exec(
            QString("insert into empresa (id_empresa,descricao,siglaestado,ativo) values (%1,'%2','BA','S')")
                .arg(id)
                .arg(descricao));
    }
    QTemporaryDir pasta;
    QPointer<TTabelaEmpresa> janela;
};
