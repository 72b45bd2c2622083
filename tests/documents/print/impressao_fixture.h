#pragma once

#include "core/config/settings.h"
#include "core/session/variaveis_estado.h"
#include "documents/print/despacho_impressao.h"
#include "documents/ui/movimento_fixture.h"
#include "printing/cups_fixture.h"
#include "printing/printer_list.h"
#include "printing/raw_printer.h"
#include "printing/ui/printer_choice.h"

#include <QList>
#include <QProcess>

// A sale of "JOSÉ DA SILVA" in the private database, with two items, a reserved item and one
// receivable, shown by the documents' data module as the screen shows it; the shop's heading
// and titles in the settings.
class ImpressaoMovimentoTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"impressaotipo"});
        db->exec("delete from impressaotipo");
        SettingsStore& s = Settings();
        s.set("Empresa", "FARMÁCIA SÃO JOÃO");
        s.set("EnderecoEmpresa1", "Rua A, 10 - Centro");
        s.set("EnderecoEmpresa2", "Volte sempre");
        s.set("TituloVenda", "PEDIDO DE VENDA");
        s.set("TipoImpressao", "");
        s.set("ImpressaoPadraoMovimento", "");
        EstadoVariaveis().GravaImpressao.clear();
        EstadoVariaveis().NomeModulo.clear();
    }

    void TearDown() override
    {
        RemoverFilasCaptura(filas_);
        MovimentoTest::TearDown();
    }

    // The private scheduler is there only under tools/test.
    static bool ImpressorasDisponiveis()
    {
        return !qEnvironmentVariableIsEmpty("CUPS_SERVER") && !qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT");
    }
    // A capture queue of the case; its job lands in the returned file.
    QString fila(const QString& nome)
    {
        filas_ << nome;
        return AdicionarFilaCaptura(nome);
    }

    void vendaSemeada()
    {
        db->exec("insert into cliente (fantasia,nome,cpf,endereco,numero,bairro,cep,cidade,apelido,"
                 "foneresidencial) values ('JOSÉ DA SILVA','JOSÉ DA SILVA ME','123.456.789-09','Rua das Flores',"
                 "'10','Centro','40000-000','Salvador','ZÉ','7133330000')");
        db->exec("update estoque set localizacao='A1-B2' where codigo='P1'");
        db->exec("insert into venda (empresa,numero,tipo,cliente,vendedor,data,total,descontototal,observacao,"
                 "maquina) values ('LOJA','VN-00000001/a0','1','JOSÉ DA SILVA','MÁRIO','2026-12-15',27.40,0,"
                 "'Entregar à tarde','a0')");
        db->exec("insert into vendadet (empresa,numero,maquina,tipo,codigo,codigofornecedor,descricao,detalhada,"
                 "unidade,qtde,precovenda,total,vldesconto) values "
                 "('LOJA','VN-00000001/a0','a0','','P1','F-1','DIPIRONA SÓDICA','DIPIRONA SÓDICA','UN',2,7.90,"
                 "15.80,0),"
                 "('LOJA','VN-00000001/a0','a0','R','P2','','RESERVADO','RESERVADO','UN',1,7,7,0),"
                 "('LOJA','VN-00000001/a0','a0','','ABCDEFGH','','PAPEL','PAPEL','UN',1,11.60,11.60,0.60)");
        db->exec("insert into recpag (empresa,tipo,cliente,documento,valorprevisto,valorreal,datavencimento,"
                 "formapagamento) values ('LOJA','2','JOSÉ DA SILVA','VN-00000001/a0-F01',27.40,0,'2027-01-15',"
                 "'BOLETO')");
        tipo("Venda", "1", "venda", "vendadet");
    }

    ImpressaoMovimento contexto(const QString& tipoNome = "Venda")
    {
        ImpressaoMovimento ctx;
        ctx.arq = arq.get();
        ctx.tipoNome = tipoNome;
        ctx.nomeTipoBase = tipoNome;
        return ctx;
    }

    // The job's lines: each ends with LF then CR.
    static QList<QByteArray> Linhas(QByteArray trabalho)
    {
        QList<QByteArray> l;
        while (!trabalho.isEmpty()) {
            const qsizetype fim = trabalho.indexOf("\n\r");
            if (fim < 0) {
                l << trabalho;
                break;
            }
            l << trabalho.left(fim);
            trabalho.remove(0, fim + 2);
        }
        return l;
    }

    // The default printer of this user made the capture queue.
    static void TornarPadrao(const QString& fila)
    {
        DefinirImpressoraPadrao(fila);
    }

public:
    static QString TextoPdf(const QString& arquivo)
    {
        QProcess p;
        p.start("pdftotext", {arquivo, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    QStringList filas_;
};
