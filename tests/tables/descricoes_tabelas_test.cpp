#include "tables/descricao_tabela.h"
#include "tables/tabelas_admin.h"

#include "core/session/globais.h"
#include "platform/sql/sql_error.h"
#include "support/zefra_test.h"

namespace {

// Every editor opens on the tables the schema declares, its pages built: a column or table named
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
    QStringList abertas;
    for (const DescricaoTabela& d : DescricoesTabelas()) {
        if (!declaradas.contains(d.tabela, Qt::CaseInsensitive))
            continue;
        // On the screen, with its pages, shown without a modal loop.
        DescricaoTabela semEspera = d;
        semEspera.modo = ModoEditor::SemEspera;
        auto* tela = new TTabelasAdmin;
        try {
            tela->Editar(semEspera, {});
            abertas << d.editor;
            // Every complementary slot names a column of the table.
            for (const auto& [campo, coluna] : d.complementares)
                if (!tela->Tabela.TabGen.findField(coluna))
                    falhas << d.editor + ": no column " + coluna + " for slot " + QString::number(campo);
        } catch (const SqlError& e) {
            falhas << d.editor + ": " + e.message();
        }
        delete tela;
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join("\n").toStdString();
    for (const char* editor :
         {"EditarCidade", "EditarSint60A", "EditarVeiculoFiscal", "EditarPontoOco", "EditarKitPrima"})
        EXPECT_TRUE(abertas.contains(editor)) << editor;
}

} // namespace
