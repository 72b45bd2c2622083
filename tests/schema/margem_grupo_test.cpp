/*
 * Runs VerificarMargemGrupo over a table of prices and checks when it warns. Each case rewrites
 * one product and one group, clears the recorded messages and makes one call, so a warning can
 * only come from that case.
 */
#include "core/session/globais.h"
#include "schema/generico_db.h"
#include "schema_fixture.h"

namespace {

class MargemGrupoTest : public SchemaTest
{
protected:
    bool usaModelo() const override { return true; }
};

} // namespace

// The warning compares the margin over cost with the group's: a price that gives exactly the
// group's margin passes, even where the quotient of the two prices has no exact binary form.
TEST_F(MargemGrupoTest, WarnsOnlyBelowTheGroupsMarginOverCost)
{
    tabelasVazias({"estoque", "grupo"});
    // The warning text opens with this name, as the expected message below shows.
    NomeUsuario = "ANA";
    // Cost and margin are text because they are pasted into the SQL, while the price is passed as
    // a double. With cost 10 and margin 15 the limit is 11.50: 11.5 is silent and 11.49 warns. A
    // zero cost or zero margin means no comparison, so price 1 stays silent.
    struct Caso
    {
        const char* nome;
        const char* grupoProduto;
        const char* compra;
        const char* margem;
        double preco;
        bool avisa;
    } casos[] = {
        {"exactly the margin (3,00 + 10%)", "FRIOS", "3", "10", 3.3, false},
        {"exactly the margin (10,00 + 15%)", "FRIOS", "10", "15", 11.5, false},
        {"exactly the margin (2,00 + 10%)", "FRIOS", "2", "10", 2.2, false},
        {"a cent below the margin", "FRIOS", "10", "15", 11.49, true},
        {"above the margin", "FRIOS", "10", "15", 12, false},
        {"no purchase price", "FRIOS", "0", "15", 1, false},
        {"group without margin", "FRIOS", "10", "0", 1, false},
        {"product without group", "", "10", "15", 1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from estoque");
        db->exec("delete from grupo");
        db->exec(
            QString("insert into estoque (codigo,empresa,grupo,precocompra) values ('77','LOJA','%1',%2)")
                .arg(c.grupoProduto, c.compra));
        db->exec(QString("insert into grupo (descricao,margemlucro) values ('FRIOS',%1)").arg(c.margem));
        messages->shown.clear();
        VerificarMargemGrupo("77", "LOJA", c.preco);
        // Stops on a wrong count, so that last() is not read from an empty list.
        ASSERT_EQ(messages->count(), c.avisa ? 1 : 0);
        if (c.avisa) {
            EXPECT_EQ(messages->last().text, "ANA, a margem de lucro desse produto está inferior a margem "
                                             "definida na tabela de grupo !!!");
            EXPECT_EQ(messages->last().title, "Atenção !!!");
        }
    }
    // Another company's product is not this one.
    messages->shown.clear();
    VerificarMargemGrupo("77", "OUTRA", 1);
    EXPECT_EQ(messages->count(), 0);
}
