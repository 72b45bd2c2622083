#include "organizer/modulo_vinculado.h"

#include "core/db/qv_db.h"
#include "support/zefra_test.h"

#include <gtest/gtest.h>

namespace {

class ModuloVinculadoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"recpag", "venda", "os", "producao"});
        db->exec("insert into recpag (recno,documento) values (123,'X')");
        db->exec(
            "insert into venda (recno,empresa,numero) values (7,'LOJA','VN-00000001/a0'),(8,'LOJA','PV-5')");
        db->exec("insert into os (recno,empresa,numero) values "
                 "(45,'LOJA','OR-00000045/26'),(46,'LOJA','OS-00000046/26')");
        // A production quote whose record number is also a service order's.
        db->exec("insert into producao (recno,empresa,numero) values (45,'LOJA','OR-00000077/26')");
    }
};

TEST_F(ModuloVinculadoTest, ReferenciaDaOsDocumentosQueDesigna)
{
    struct Caso
    {
        QString referencia;
        QString empresa;
        QString esperado; // legenda:tipo:recno, joined by commas
    };
    const Caso casos[] = {
        {"FIN=[123]", "", "Financeiro:Financeiro:123"},
        {"cob=[123]", "", "Financeiro:Financeiro:123"},
        {"FIN=[999]", "", ""},
        {"VN-00000001/a0", "LOJA", "Movimento:Movimento:7"},
        {"PV-5", "", "Movimento:Movimento:8"},
        {"OR-00000045/26", "LOJA", "Orçamento:Orçamento:45,Oficina:Oficina:45"},
        {"OS-00000046/26", "LOJA", "Ordem de Serviço:Ordem de Serviço:46,Oficina:Oficina:46"},
        {"OR-00000045/26", "", "Orçamento:Orçamento:45,Oficina:Oficina:45"},
        {"OR-00000045/26", "FILIAL", ""}, // another company's quote of the same number
        // Found by its number in production only: the service order that happens to have the
        // same record number is not the one named.
        {"OR-00000077/26", "LOJA", "Produção:Produção:45"},
        {"OR-00000077/26", "", "Produção:Produção:45"},
        {"OS-00000046/26 [45]", "", "Ordem de Serviço:Ordem de Serviço:45,Oficina:Oficina:45"},
        {"VN-00000001/a0", "FILIAL", ""},
        {"LIC=[46] OS-00000046/26", "", ""}, // the union form wins; its table holds nothing here
        {"PRJ=[1]", "", ""},                 // a table this installation lacks
        {"x' or '1'='1", "", ""},
    };
    for (const Caso& c : casos) {
        QStringList partes;
        for (const EntradaModulo& e : VerificarModulos(QvDbGlobal().Rede, c.referencia, c.empresa))
            partes << e.legenda + ":" + e.tipo + ":" + e.recno;
        EXPECT_EQ(partes.join(','), c.esperado) << c.referencia.toStdString();
    }
}

} // namespace
