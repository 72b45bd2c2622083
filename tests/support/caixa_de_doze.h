#pragma once

#include "support/test_database.h"

// P1 of the company LOJA is also sold in boxes of 12: unit "CX", barcode CX12P1, 50,00 a box. The
// caller has the table `estoqueunidade` made; its other rows go.
inline void CadastrarCaixaDeDozeDoP1(TestDatabase& db)
{
    db.exec("delete from estoqueunidade");
    db.exec("insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda) "
            "select 'LOJA',recno,'CX',12,'CX12P1','CAIXA COM 12',50 from estoque where codigo='P1' and "
            "empresa='LOJA'");
}
