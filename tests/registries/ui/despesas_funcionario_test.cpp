/*
 * Prints the staff labour-cost report from seeded vendedor rows and checks the text of the
 * resulting PDF. The query from SqlDespesasTrabalhistas is opened on the first report dataset,
 * then the layout registered in SetUp is looked up by template name and builds the report whose
 * text the tests read. The two tests differ in the flag passed to relatorio, which chooses between
 * the full and the monthly cost.
 */
#include "cliente_fixture.h"
#include "registries/staff/vendedor_regras.h"
#include "registries/ui/staff/despesas_funcionario.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/report/report_output.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "support/zefra_test.h"

#include <QRegularExpression>

namespace {

class DespesasFuncionarioTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip in the base SetUp returns from that method alone, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped())
            return;
        tabelas({"vendedor"});
        db->exec("delete from vendedor");
        // Two active people with a salary, one dismissed and one without a salary.
        db->exec(
            "insert into vendedor (nome,salario,fgts,inss,alimentacao,transporte,ferias,demissao) values "
            "('ANA',2000,160,220,300,null,null,null),"
            "('BRUNO',3500.5,280,385,300,150,1000,null),"
            "('CARLOS',9000,720,990,0,0,0,'2025-01-10'),"
            "('DORA',0,0,0,500,0,0,null)");
        EstadoVariaveis().EmpresaRazaoSocial = "FARMACIA CENTRAL LTDA";
        NomeUsuario = "ANA";
        RegistrarModeloDespesasFuncionario();
    }
    void TearDown() override
    {
        // Also covers the early return in relatorio, which leaves before its own closing call when
        // no layout is found.
        PrepararFast("0");
        ZefraTest::TearDown();
    }
    // The report the staff registry prints for the kind, as its text.
    QString relatorio(bool mensal)
    {
        PrepararFast("1");
        EXPECT_TRUE(AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Rede, SqlDespesasTrabalhistas(mensal)));
        const ModeloFast* modelo = ModeloFastPorNome("DespesaFuncionario23022016.fr3");
        // Fatal assertions need a function returning void, so a missing layout is recorded here
        // and an empty text goes back to the test.
        EXPECT_TRUE(modelo) << "the registry's template name has a layout";
        if (!modelo)
            return {};
        VariaveisFast v;
        v.TituloPrincipal = "Despesas com Funcionarios";
        v.Operador = "ANA";
        report::Report montado = (*modelo)(v);
        const QString texto = PdfTexto(report::Prepare(montado));
        PrepararFast("0");
        return texto;
    }
    // The numbers of the line that begins with the text, as printed.
    static QStringList numerosDaLinha(const QString& texto, const QString& inicio)
    {
        for (const QString& linha : texto.split('\n'))
            if (linha.trimmed().startsWith(inicio)) {
                QStringList numeros;
                // Matches amounts with dots for thousands and a comma before two decimals:
                // "3.500,50" is one match, while a plain "2" is none.
                auto it = QRegularExpression("[0-9.]+,[0-9]{2}").globalMatch(linha);
                while (it.hasNext())
                    numeros << it.next().captured();
                return numeros;
            }
        return {};
    }
};

TEST_F(DespesasFuncionarioTest, CustoCompletoPorFuncionarioComTotais)
{
    const QString texto = relatorio(false);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains("Despesas com Funcionarios"));
    EXPECT_TRUE(texto.contains("FARMACIA CENTRAL LTDA"));
    for (const char* titulo : {"Salário", "FGTS", "INSS", "13º", "Férias", "Anuênio", "Total"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(titulo))) << titulo;
    EXPECT_FALSE(texto.contains("CARLOS")) << "dismissed people are left out";
    EXPECT_FALSE(texto.contains("DORA")) << "and people without a salary";
    // BRUNO costs 5.615,50 against 2.680,00 for ANA, so his line comes first although her row was
    // inserted first.
    EXPECT_LT(texto.indexOf("BRUNO"), texto.indexOf("ANA ")) << "the most expensive first";

    // Salário, FGTS, INSS, Alim., 13º, Bonif., Transp., Saúde, Bônus, Dentista, Férias, Anuênio, Total.
    EXPECT_EQ(numerosDaLinha(texto, "BRUNO"),
              (QStringList{"3.500,50", "280,00", "385,00", "300,00", "0,00", "0,00", "150,00", "0,00", "0,00",
                           "0,00", "1.000,00", "0,00", "5.615,50"}));
    // ANA adds 2000 + 160 + 220 + 300 = 2.680,00, and with BRUNO's 5.615,50 that makes 8.295,50.
    // Her null transport and holiday must count as zero, or the sum would be lost.
    EXPECT_EQ(numerosDaLinha(texto, "Total geral"),
              (QStringList{"5.500,50", "440,00", "605,00", "600,00", "0,00", "0,00", "150,00", "0,00", "0,00",
                           "0,00", "1.000,00", "0,00", "8.295,50"}));
    EXPECT_TRUE(texto.contains(QRegularExpression("Funcionários:\\s+2"))) << texto.toStdString();
}

TEST_F(DespesasFuncionarioTest, MensalDeixaForaOsEncargosAnuais)
{
    const QString texto = relatorio(true);
    // FGTS, INSS, 13º, Férias and Anuênio print as zero and stay out of the total.
    EXPECT_EQ(numerosDaLinha(texto, "BRUNO"),
              (QStringList{"3.500,50", "0,00", "0,00", "300,00", "0,00", "0,00", "150,00", "0,00", "0,00",
                           "0,00", "0,00", "0,00", "3.950,50"}));
    // BRUNO's 3.950,50 plus ANA's 2000 + 300 make 6.250,50. Index 12 is the Total column, and
    // value() gives an empty string if the line has fewer numbers.
    EXPECT_EQ(numerosDaLinha(texto, "Total geral").value(12), "6.250,50");
}

} // namespace
