#include "counter/vidracaria_fixture.h"

#include "core/session/variaveis_estado.h"
#include "counter/ui/tela_balcao.h"
#include "counter/ui/vidracaria_tela.h"
#include "printing/cups_fixture.h"
#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The glazing calculator over the private server and, for its measurement sheet, a raw queue
// of the private print scheduler whose captured bytes are the sheet.
class VidracariaTelaTest : public VidracariaBaseTest
{
protected:
    void TearDown() override
    {
        if (tela) {
            mensagens->answer("SIM");
            tela->close();
            delete tela.data();
        }
        RemoverFilasCaptura(filas_);
        EstadoVariaveis().ListaConfigLocal.clear();
        BalcaoTest::TearDown();
    }
    // A piece typed into the entry fields and saved with "Incluir".
    static void digitar(TVidracaria& j, const char* codigo, const char* qtde, const char* altura,
                        const char* largura)
    {
        j.EdCodigo->setText(codigo);
        j.VidroCodigoValidate();
        j.EdQtde->setText(qtde);
        j.EdAltura->setText(altura);
        j.EdLargura->setText(largura);
        j.VidroIncluir->click();
    }
    QString filaPadrao() { return FilaCapturaPadraoDoCaso("VidracariaTelaTest", filas_); }
    QPointer<TCaixaBalcao> tela;

private:
    QStringList filas_;
};

// The sheet printed from the counter: the company without accents in condensed print, the
// customer and salesperson of the counter, the delivery date typed, one line per piece with
// its measures, the area charged and the price, each line ended as the raw printer ends it.
TEST_F(VidracariaTelaTest, MeasurementSheetReachesTheRawQueueAsDescribed)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    const QString saida = filaPadrao();
    ajuste("Empresa", "VIDRAÇARIA SÃO JOÃO");
    TVidracaria j;
    j.Abrir({"JOAO", "B", {}, {}, {}, {}});
    EXPECT_TRUE(j.BtOrcar->isVisibleTo(&j));
    digitar(j, "V1", "2", "1,95", "1,00");
    // The second piece typed key by key: its "." becomes the decimal comma.
    j.EdCodigo->setText("V1");
    j.VidroCodigoValidate();
    j.EdQtde->setText("1");
    QTest::keyClicks(j.EdAltura, "0.5");
    QTest::keyClicks(j.EdLargura, "0.333");
    EXPECT_EQ(j.EdAltura->text(), "0,5");
    j.VidroIncluir->click();
    ASSERT_EQ(j.DbgVidro->rowCount(), 2);
    j.VidroDataEntrega->setText("20/12/26 10:30");
    j.VidroImprimir->click();
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();

    QByteArray esperado;
    const auto linha = [&esperado](const QByteArray& l) { esperado += l + "\n\r"; };
    for (int i = 0; i < 3; ++i)
        linha(" ");
    linha("\x0f" + QByteArray(30, ' ') + "VIDRACARIA SAO JOAO");
    linha("");
    linha(QByteArray(30, ' ') + "Medicoes para Corte");
    linha("");
    linha("Cliente:MARIA");
    linha("Vendedor:JOAO");
    linha("Previsao Entrega:20/12/26 10:30");
    linha("");
    linha("  Qtde  |            Descricao              | Altura | Largura | Metro | Total ");
    linha("");
    // 1,95 high is charged 2,20; ×1,00 ×2 pieces: 4,40 m² at 50,00.
    linha("       2|VIDRO 4MM                          | 1,950 |  1,000|   4,40| 220,00");
    // 0,5 × 0,333 charged as 0,5 × 0,4 (the product's tenth): 0,20 m² at 50,00.
    linha("       1|VIDRO 4MM                          | 0,500 |  0,333|   0,20|  10,00");
    linha("");
    for (int i = 0; i < 10; ++i)
        linha("");
    const QByteArray impresso = EsperarSaidaCups(saida);
    const QList<QByteArray> linhasImpressas = impresso.split('\n'), linhasEsperadas = esperado.split('\n');
    for (qsizetype i = 0; i < std::max(linhasImpressas.size(), linhasEsperadas.size()); ++i)
        EXPECT_EQ(linhasImpressas.value(i).toStdString(), linhasEsperadas.value(i).toStdString())
            << "line " << i;
}

// The counter's glass button, shown by the machine's option, needs the customer and the
// salesperson; the calculator refuses a piece without a price per m² with its message, and
// "&Cortar" puts the pieces into the counter's sale, asking whether to clear them.
TEST_F(VidracariaTelaTest, CounterGlassButtonPutsThePiecesIntoTheSale)
{
    EstadoVariaveis().ListaConfigLocal = {"cortevisivel"};
    tela = new TCaixaBalcao;
    tela->show();
    auto* vidro = tela->findChild<QPushButton*>("BtVidro");
    ASSERT_NE(vidro, nullptr);
    EXPECT_TRUE(vidro->isVisible());
    // Without a customer the calculator does not open.
    const QString cliente = tela->NomeCliente->text();
    tela->NomeCliente->clear();
    vidro->click();
    EXPECT_TRUE(mensagens->saw("informe o cliente e o vendedor antes de lançar os cortes de vidro"));
    tela->NomeCliente->setText(cliente);
    dialogos.whenOpened<TVidracaria>([this](TVidracaria& j) {
        EXPECT_FALSE(j.BtOrcar->isHidden());
        digitar(j, "V0", "1", "1", "1");
        EXPECT_TRUE(mensagens->saw("ANA, o produto [V0] está sem preço por metro quadrado"))
            << mensagens->last().text.toStdString();
        EXPECT_EQ(j.DbgVidro->rowCount(), 0);
        digitar(j, "V1", "1", "1", "1");
        ASSERT_EQ(j.DbgVidro->rowCount(), 1);
        mensagens->answer("NAO"); // keep the pieces
        j.VidroTransferir->click();
    });
    vidro->click();
    EXPECT_TRUE(mensagens->saw("ANA, deseja apagar todos os registros ?"));
    EXPECT_EQ(value("select concat_ws('|',codigo,cast(total as double),cast(qtde as double),vendedor,tipo) "
                    "from itbalcaoa0"),
              "V1|50|1|ANA|B");
    EXPECT_EQ(count("select count(*) from " + db->name() + "tmp.tempvidroa0"), 1);
    EXPECT_EQ(tela->caixa().BalcaoMaq.recordCount(), 1);

    EstadoVariaveis().ListaConfigLocal.clear();
    QPointer<TCaixaBalcao> sem = new TCaixaBalcao;
    EXPECT_TRUE(sem->findChild<QPushButton*>("BtVidro")->isHidden());
    delete sem.data();
}

} // namespace
