#pragma once

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "printing/cups_fixture.h"
#include "printing/ui/printer_choice.h"
#include "schema/structuring.h"

// A sale seeded in the private database, printed through the component on the default
// destination of the private scheduler and compared byte for byte with the queue's capture.
class NotaCaixaTest : public CupsTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CupsTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"configgrla0", "venda", "vendadet", "cliente", "recpag"});
        CriarConfiguracaoBalcao(&QvDbGlobal().Local);
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (recno,cliente,cpf,pagamento1) values (1,'JOSÉ DA SILVA','',1300)");
        Settings().set("Empresa", "FARMÁCIA SÃO JOÃO");
        Settings().set("EnderecoEmpresa1", "Rua A, 10");
        Settings().set("EnderecoEmpresa2", "Volte sempre");
        Settings().set("ImpressoraNotaConsumidor", "");
        db->exec("update configgrla0 set CaixaPapel='BOBINA 7 cm',caixaviasvenda='2',TituloCaixa='CUPOM',"
                 "CaixaPapelOrdemServico='',Fiscal01='Obrigado',Fiscal02='',Fiscal03=''");
        db->exec("insert into venda (empresa,numero,cliente,vendedor,descontototal,total) values "
                 "('LOJA','000123','JOSÉ DA SILVA','MÁRIO',0,1253.30)");
        db->exec(
            "insert into vendadet (empresa,numero,codigo,descricao,qtde,total,vldesconto,precovenda) values "
            "('LOJA','000123','123','DIPIRONA GOTAS 20ML',2,15.80,0,7.90),"
            "('LOJA','000123','9',concat('BRINDE',char(27),'p0'),0,3,0,0),"
            // 1,5 × 826,00 − 4,50: the line's discount, its total net of it, each unit 823,00.
            "('LOJA','000123','123456','PAPEL TOALHA FOLHA DUPLA 1000',1.5,1234.50,4.50,826)");
    }

    // Each job rewrites the capture: wait until the queue has finished `n` jobs, then read it.
    QByteArray esperarTrabalhos(const QString& fila, const QString& saida, int n)
    {
        QElapsedTimer t;
        t.start();
        int feitos = 0;
        while (t.elapsed() < 30000) {
            cups_job_t* jobs = nullptr;
            const int total = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.toUtf8().constData(), 0,
                                           CUPS_WHICHJOBS_COMPLETED);
            cupsFreeJobs(total, jobs);
            feitos = total;
            if (feitos >= n)
                break;
            QThread::msleep(20);
        }
        EXPECT_EQ(feitos, n);
        return waitForOutput(saida);
    }

    static int trabalhosNaFila(const QString& fila)
    {
        cups_job_t* jobs = nullptr;
        const int n =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, jobs);
        return n;
    }

    void tornarPadrao(const QString& fila)
    {
        DefinirImpressoraPadrao(fila);
    }
};
