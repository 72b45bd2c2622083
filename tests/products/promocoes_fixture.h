/*
 * Shared ground for the promotion tests: emptied tables, a named operator, visible companies and
 * dates.
 */
#pragma once

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "products/promotions/promocoes.h"
#include "support/zefra_test.h"

// Two companies the user may see and two products of LOJA, with no promotion yet.
class PromocoesTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelasVazias({"promocoes", "estoque"});
        NomeUsuario = "ANA";
        EstadoVariaveis().EmpresaVisivel = {"LOJA", "FILIAL"};
        db->exec("insert into estoque (codigo,codigofornecedor,empresa,descricao,precovenda) values "
                 "('001','F-1','LOJA','CAFE',10),('002','F-2','LOJA','ACUCAR',5)");
    }
    // The header has no recno yet; a test stores the one returned by the save before adding items.
    CabecalhoPromocao cabecalho(const QString& nome, QDate inicio, QDate fim, const QString& empresa = "LOJA")
    {
        return {{}, empresa, nome, inicio, fim, {}, {}};
    }
    // Periods d1 to d10 and d10 to d20 share one day, the 10th.
    const QDate d1{2026, 12, 1}, d10{2026, 12, 10}, d20{2026, 12, 20};
};
