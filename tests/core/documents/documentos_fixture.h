#pragma once

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "platform/ui/progress_service.h"
#include "support/zefra_test.h"

// The document, product and customer tables as the schema declares them, for the routines
// that write movements, taxes and stock; a logged-in user "ANA" of the shop "LOJA".
class DocumentosTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    QString hint() const override { return "doc"; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"venda", "vendadet", "os", "osdet", "estoque", "tributo", "tribpiscofins", "estado",
                 "empresa", "cliente", "vendedor", "precohora", "kitprima", "contador"});
        NomeUsuario = "ANA";
        EmpresaPadrao = "LOJA";
        CodigoMaquina = "a0";
        db->exec("delete from tributo");
        db->exec("delete from tribpiscofins");
        db->exec("delete from vendedor");
        db->exec("delete from empresa");
        db->exec("insert into empresa (descricao,siglaestado) values ('LOJA','BA'),('FILIAL','BA')");
    }
    // Notices and progress go to a script, never to a window.
    ScopedScriptedProgress progresso;
    double saldo(const QString& codigo, const QString& empresa = "LOJA")
    {
        return value("select saldo from estoque where codigo='" + codigo + "' and empresa='" + empresa + "'")
            .toDouble();
    }
    void produto(const QString& codigo, double saldoInicial, const QString& extra = {},
                 const QString& valores = {})
    {
        db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo" + extra +
                 ") values ('LOJA','" + codigo + "','PRODUTO " + codigo + "','UN','S','Produto'," +
                 QString::number(saldoInicial) + valores + ")");
    }
};
