#pragma once

#include "checkout/caixa_fixture.h"
#include "counter/envio_balcao.h"

#include <memory>

// A counter of machine "a0" over the private server, with the cash desk's tables (it is the same
// workstation kind): the pre-sale tables, the quotes, the envelopes and the pharmacy-programme
// lines, receivables and the cash register, and this machine's instalment work table.
class BalcaoTest : public CaixaTest
{
protected:
    void SetUp() override
    {
        CaixaTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"temppagara0", "envelope", "farmaciapopular", "recpag", "caixa"});
        // The work table lives in this machine's scratch database.
        db->exec("create table if not exists " + db->name() + "tmp.temppagara0 like temppagara0");
        db->exec("delete from " + db->name() + "tmp.temppagara0");
        for (const char* t : {"envelope", "farmaciapopular", "recpag", "caixa", "grademovimento"})
            db->exec(QString("delete from ") + t);
        db->exec("delete from cfbalcaoa0");
        db->exec(
            "insert into cfbalcaoa0 (cliente,vendedor,DESCONTO,PAGAMENTO1,PAGAMENTO2,PAGAMENTO3,PAGAMENTO4) "
            "values ('MARIA','JOAO',0,0,0,0,0)");
        antigosGanchos_ = GanchosNegocio::instalar(liberacao);
    }
    void TearDown() override
    {
        GanchosNegocio::instalar(antigosGanchos_);
        CaixaTest::TearDown();
    }

    // The pre-sale of the header the fixture writes: MARIA's, by JOAO, at LOJA, with one of each
    // of the three quantities of the send.
    static PreVendaBalcao preVendaDeMaria()
    {
        PreVendaBalcao p;
        p.cliente = "MARIA";
        p.vendedor = "JOAO";
        p.empresa = "LOJA";
        p.quantidades = {"1", "1", "1"};
        return p;
    }

    // The supervisor's release: records what was asked and answers as the case says.
    std::shared_ptr<LiberacaoCaixaTeste> liberacao = std::make_shared<LiberacaoCaixaTeste>();

private:
    std::shared_ptr<GanchosNegocio> antigosGanchos_;
};
