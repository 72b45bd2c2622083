#pragma once

#include "registries/cadastro_fixture.h" // Abortou

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/silent_abort.h"
#include "support/zefra_test.h"

#include <QString>

// The staff tables with the logged-in user ANA of the company LOJA, and a helper to write a
// person row by its columns.
class StaffTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"vendedor",          "contador",    "revenda",       "venda",
                 "vendadet",          "os",          "osdet",         "vendedorcom",
                 "movihst",           "dethst",      "oshst",         "osdethst",
                 "hstconta",          "recpag",      "cliente",       "clipot",
                 "usuario",           "visiemp",     "vensenblob",    "cfblob",
                 "empresa",           "setor",       "mesas",         "producao",
                 "prodhst",           "produtos",    "prodthst",      "icatividade",
                 "vendedoratividade", "numerolivre", "impressaotipo", "estado"});
        tabelas({"ponto"}); // the time clock's days, which follow a nickname
        for (const char* t : {"vendedor", "revenda", "vensenblob", "cfblob", "usuario", "visiemp", "ponto"})
            db->exec(QString("delete from ") + t);
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
        Pais = "BRASIL";
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
        EstadoVariaveis().EmpresaGrupo = {"LOJA"};
    }
    // A person of LOJA; `extra` is a "col='val',..." list set afterwards. Returns its id.
    int pessoa(int id, const QString& nome, const QString& apelido, const QString& extra = {})
    {
        db->exec(QString("insert into vendedor (id_vendedor,nome,apelido,empresa,sexo,tipo) values "
                         "(%1,'%2','%3','LOJA','M','VENDEDOR')")
                     .arg(id)
                     .arg(nome, apelido));
        if (!extra.isEmpty())
            db->exec("update vendedor set " + extra + " where id_vendedor=" + QString::number(id));
        return id;
    }
    void ligar(const QString& chave)
    {
        db->exec("insert into cfblob (nome,status) values ('" + chave + "','T')");
    }
};
