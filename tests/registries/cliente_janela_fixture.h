#pragma once

#include "cadastro_fixture.h"
#include "registries/cadastro_cliente.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/silent_abort.h"
#include "printing/pre_imprime.h"
#include "support/zefra_test.h"

#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/report/report_output.h"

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

// The customer window over the real tables of its listing side, with this workstation's
// scratch database for the label and company work tables.
class ClienteJanelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"cliente", "numerolivre", "cfblob", "impressaotipo", "configpramvex", "empresa", "contat",
                 "estado", "vendedor", "recpag", "configgeral", QString(NomeTabelaConfigGrl)});
        db->exec("delete from cliente");
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
        EstadoVariaveis().ListaDireitos = {"aeiimprimircliente", "aeiincluircliente", "aeialterarcliente",
                                           "cliveroutrovendedor"};
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
        EstadoVariaveis().EmpresaGrupo = {"LOJA"};
    }
    void TearDown() override
    {
        delete janela.data();
        delete PreImprime.data();
        ZefraTest::TearDown();
    }
    // A customer of LOJA with an address; `extra` is a "col='val'" list set afterwards.
    void cliente(int id, const QString& fantasia, const QString& extra = {})
    {
        db->exec(
            QString("insert into cliente (id_cliente,Fantasia,Nome,Empresa,ativo,endereco,numero,bairro,cep,"
                    "cidade,uf) values (%1,'%2','%2 LTDA','LOJA','S','RUA %1','1','BAIRRO','0%1','SANTOS',"
                    "'SP')")
                .arg(id)
                .arg(fantasia));
        if (!extra.isEmpty())
            db->exec("update cliente set " + extra + " where id_cliente=" + QString::number(id));
    }
    // The window as the menu opens it: the list after the opening filter.
    TCadastroCliente& abrir()
    {
        janela = new TCadastroCliente;
        janela->EditarCliente({}, {}, {}, {}, nullptr);
        return *janela;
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
