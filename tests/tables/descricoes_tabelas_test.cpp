#include "tables/descricao_tabela.h"
#include "tables/modulo_tabela.h"

#include "core/session/globais.h"
#include "platform/sql/sql_error.h"
#include "support/zefra_test.h"

namespace {

// Every editor's statement opens on the tables the schema declares: a column or table named
// wrong fails here, not in front of the user. Tables the schema makes outside its declarations
// (those of other editions) are left to the notice.
class DescricoesTabelasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
};

TEST_F(DescricoesTabelasTest, CadaEditorAbreSuaTabela)
{
    const QStringList declaradas = SchemaTemplate::tables();
    tabelasVazias(declaradas);
    NomeUsuario = "ANA";
    QStringList falhas;
    int abertas = 0;
    for (const DescricaoTabela& d : DescricoesTabelas()) {
        if (!declaradas.contains(d.tabela, Qt::CaseInsensitive))
            continue;
        TTabela t;
        try {
            t.Abrir(d);
            ++abertas;
        } catch (const SqlError& e) {
            falhas << d.editor + ": " + e.message();
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join("\n").toStdString();
    EXPECT_GT(abertas, 0);
}

} // namespace
