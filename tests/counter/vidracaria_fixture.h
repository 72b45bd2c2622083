#pragma once

#include "balcao_fixture.h"

// The glazing calculator's tables on the private server: this machine's pieces table, and the
// glass products V1 (priced 50,00 per m², rounded to the tenth of a metre) and V0 (no price).
class VidracariaBaseTest : public BalcaoTest
{
protected:
    void SetUp() override
    {
        BalcaoTest::SetUp();
        if (IsSkipped())
            return;
        db->exec(
            "create table if not exists " + db->name() +
            "tmp.tempvidroa0 (Recno int auto_increment primary key, Qtde double(16,4), Codigo varchar(11), "
            "Descricao varchar(80), Altura double(16,4), Largura double(16,4), Cortar double(16,4), "
            "Cobrar double(16,4), Unitario double(16,4), Base double(16,4), Total double(16,4))");
        db->exec("delete from " + db->name() + "tmp.tempvidroa0");
        EmpresaLocal = "LOJA";
        db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda,"
                 "EstoqueExtra3,tributaria,codigofornecedor) values "
                 "('LOJA','V1','VIDRO 4MM','M2','S','Produto',100,50,'10','F','F-V1'),"
                 "('LOJA','V0','VIDRO SEM PRECO','M2','S','Produto',100,0,'','F','')");
    }
};
