/*
 * Prepares the customer window's tables, rights, company and log table, and gives the tests short
 * ways to add customers, switch settings on and type a new record. SetUp fills global session
 * state that the window shares, so rows and settings are added after it and before abrir().
 * LogCliente() then reads what was logged in the table SetUp created for the day.
 */
#pragma once

#include "registries/cadastro_cliente.h"
#include "registries/cadastro_fixture.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/ctrl_tdb_grid.h"
#include "platform/ui/silent_abort.h"
#include "support/zefra_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The customer registry over the real tables, with a user who holds every customer right.
using State = Dataset::State;

class CadastroClienteTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"cliente",  "numerolivre",   "cfblob",   "impressaotipo", "recpag",
                 "hstconta", "venda",         "os",       "contat",        "vendedor",
                 "otica",    "configpramvex", "empresa",  "estado",        "estoquepreco",
                 "atividad", "descconvenio",  "formapag", "bairro",        "logradouro",
                 "cep",      "tipocli",       "funcao",   "civil",         "emailpergunta",
                 "petanimal", "petconsulta"});
        // The day comes from the database server, as in LogCliente(), so both name the same table
        // even when this machine's clock is on another date.
        CriarTabelaLog(NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd")));
        db->exec("delete from cliente");
        // Every setting is cleared, so each one is absent until ligar() adds it.
        db->exec("delete from cfblob");
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
        Pais = "BRASIL";
        EstadoVariaveis().ListaDireitos = {"aeiincluircliente",   "aeialterarcliente",
                                           "aeiexcluircliente",   "aeiimprimircliente",
                                           "cliveroutrovendedor", "clientealterarcampos"};
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
        EstadoVariaveis().EmpresaGrupo = {"LOJA"};
    }
    void TearDown() override
    {
        delete janela.data();
        ZefraTest::TearDown();
    }
    TCadastroCliente& abrir()
    {
        janela = new TCadastroCliente;
        janela->show();
        return *janela;
    }
    // A customer of the company LOJA; `extra` is a "col='val'" list set afterwards.
    void cliente(int id, const QString& fantasia, const QString& extra = {})
    {
        // "%2" fills both Fantasia and Nome. The apostrophe is doubled on a copy, because
        // replace() changes the string it is called on: O'HARA goes in as 'O''HARA'.
        db->exec(QString("insert into cliente (id_cliente,Fantasia,Nome,Empresa,ativo) values "
                         "(%1,'%2','%2','LOJA','S')")
                     .arg(id)
                     .arg(QString(fantasia).replace("'", "''")));
        // The list goes into the SQL as it stands, so its own apostrophes must be doubled by the
        // caller. Running after the insert, it can also replace the defaults, such as ativo='N'.
        if (!extra.isEmpty())
            db->exec("update cliente set " + extra + " where id_cliente=" + QString::number(id));
    }
    void ligar(const QString& chave)
    {
        // A plain insert that replaces nothing: call it once for each key.
        db->exec("insert into cfblob (nome,status) values ('" + chave + "','T')");
    }
    // Fills what every new customer needs and saves.
    void preencherNovo(TCadastroCliente& w, const QString& fantasia)
    {
        // Real key events are sent, so the boxes react as to a user; the caller does the saving.
        QTest::keyClicks(w.campo("fantasia"), fantasia);
        QTest::keyClicks(w.campo("inscricaoestadual"), "ISENTO");
    }

    QPointer<TCadastroCliente> janela;
};

inline QString LogCliente(TestDatabase& db, const QString& operacao)
{
    // `operacao` is matched as a beginning, and the details come joined in the order written: two
    // rows A and B give "A|B".
    return db.value("select group_concat(Detalhe order by recno separator '|') from " +
                    NomeTabelaLogDe(QDate::fromString(db.value("select curdate()"), "yyyy-MM-dd")) +
                    " where Operacao like '" + operacao + "%'");
}
