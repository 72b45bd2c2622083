#pragma once

#include "registries/cadastro_fixture.h"
#include "registries/ui/cadastro_cliente.h"

#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/report/report_output.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/ui/pre_imprime.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using State = Dataset::State;

// The text of a laid-out report as pdftotext reads it from the PDF the report layer writes.
inline QString PdfTexto(const report::PreparedReport& r)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("relatorio.pdf");
    if (!report::WritePdf(r, arquivo))
        return {};
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString LogCliente(TestDatabase& db, const QString& operacao)
{
    return db.value("select group_concat(Detalhe order by recno separator '|') from " +
                    NomeTabelaLogDe(QDate::fromString(db.value("select curdate()"), "yyyy-MM-dd")) +
                    " where Operacao like '" + operacao + "%'");
}

// The customer window over the real tables: the user ANA of the company LOJA, who sees only
// that company, and the window the test opens (closed with the previews it left).
class ClienteFixture : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    // The tables of the test and the rights of ANA, made before the window opens.
    void prepararCliente(const QStringList& tabelasDoTeste, const QStringList& direitos)
    {
        tabelas(tabelasDoTeste);
        db->exec("delete from cliente");
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
        EstadoVariaveis().ListaDireitos = direitos;
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
        EstadoVariaveis().EmpresaGrupo = {"LOJA"};
    }
    void TearDown() override
    {
        delete janela.data();
        delete PreImprime.data();
        ZefraTest::TearDown();
    }
    // A customer of LOJA from its columns and values; `extra` is a "col='val'" list set
    // afterwards.
    void inserirCliente(int id, const QString& colunas, const QString& valores, const QString& extra)
    {
        db->exec("insert into cliente (" + colunas + ") values (" + valores + ")");
        if (!extra.isEmpty())
            db->exec("update cliente set " + extra + " where id_cliente=" + QString::number(id));
    }
    void ligar(const QString& chave)
    {
        db->exec("insert into cfblob (nome,status) values ('" + chave + "','T')");
    }
    QStringList listados(const QString& coluna = "fantasia")
    {
        QStringList r;
        Dataset& c = janela->principal();
        const int i = c.fieldByName(coluna).index();
        for (int linha = 0; linha < c.recordCount(); ++linha)
            r << c.rawAt(linha, i).value_or(QString());
        return r;
    }

    QPointer<TCadastroCliente> janela;
};

// The record side: a user who holds every customer right, the tables of the checks, the
// rename and the links, the pet tables and today's activity log.
class CadastroClienteTest : public ClienteFixture
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        prepararCliente({"cliente",  "numerolivre",   "cfblob",   "impressaotipo", "recpag",
                         "hstconta", "venda",         "os",       "contat",        "vendedor",
                         "otica",    "configpramvex", "empresa",  "estado",        "estoquepreco",
                         "atividad", "descconvenio",  "formapag", "bairro",        "logradouro",
                         "cep",      "tipocli",       "funcao",   "civil",         "emailpergunta"},
                        {"aeiincluircliente", "aeialterarcliente", "aeiexcluircliente", "aeiimprimircliente",
                         "cliveroutrovendedor", "clientealterarcampos"});
        // The pet edition's tables, made by their own routines as the schema declares them.
        for (const char* rotina : {"CriaPetAnimal", "CriaPetConsulta"})
            ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede)) << rotina;
        CriarTabelaLog(NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd")));
        db->exec("delete from cfblob");
        Pais = "BRASIL";
    }
    // The window as a test drives it: shown over the whole list.
    TCadastroCliente& abrir()
    {
        janela = new TCadastroCliente;
        janela->show();
        return *janela;
    }
    void cliente(int id, const QString& fantasia, const QString& extra = {})
    {
        const QString nome = QString(fantasia).replace("'", "''");
        inserirCliente(id, "id_cliente,Fantasia,Nome,Empresa,ativo",
                       QString("%1,'%2','%2','LOJA','S'").arg(id).arg(nome), extra);
    }
    // Fills what every new customer needs.
    void preencherNovo(TCadastroCliente& w, const QString& fantasia)
    {
        QTest::keyClicks(w.campo("fantasia"), fantasia);
        QTest::keyClicks(w.campo("inscricaoestadual"), "ISENTO");
    }
};

// The listing side: customers with an address, this workstation's scratch database for the
// label and company work tables, and a user who may print, include and alter.
class ClienteJanelaTest : public ClienteFixture
{
protected:
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        prepararCliente(
            {"cliente", "numerolivre", "cfblob", "impressaotipo", "configpramvex", "empresa", "contat",
             "estado", "vendedor", "recpag", "configgeral", QString(NomeTabelaConfigGrl)},
            {"aeiimprimircliente", "aeiincluircliente", "aeialterarcliente", "cliveroutrovendedor"});
    }
    // The window as the menu opens it: the list after the opening filter.
    TCadastroCliente& abrir()
    {
        janela = new TCadastroCliente;
        janela->EditarCliente({}, {}, {}, {}, nullptr);
        return *janela;
    }
    void cliente(int id, const QString& fantasia, const QString& extra = {})
    {
        inserirCliente(id, "id_cliente,Fantasia,Nome,Empresa,ativo,endereco,numero,bairro,cep,cidade,uf",
                       QString("%1,'%2','%2 LTDA','LOJA','S','RUA %1','1','BAIRRO','0%1','SANTOS','SP'")
                           .arg(id)
                           .arg(fantasia),
                       extra);
    }
};
