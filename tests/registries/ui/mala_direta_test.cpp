/*
 * Checks the mailing labels from the text of one label to the printed page. Plain tests cover the
 * customer and supplier text forms and the placing of labels on the paper. Window tests cover the
 * rest of the path, where the listed customers become label texts, the texts are written across
 * the rows of a print table, and that table feeds the preview. The print table is read back
 * through one helper that shows the first line of three places per row. The last tests cover the
 * refusals for sender labels and for a user without rights.
 */
#include "registries/ui/cliente_fixture.h"
#include "registries/ui/mala_direta.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/report/report_output.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/pre_imprime.h"
#include "support/zefra_test.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Separates the lines inside a stored label; cutting the text at the first one gives the label's
// first line.
const QChar CRMala(13);

// Turns a map into the column reader the label functions take. The map is captured by value, so
// the reader stays valid after the argument is gone, and an absent column reads as an empty
// string.
ValorColuna Valores(const QMap<QString, QString>& linha)
{
    return [linha](const QString& coluna) { return linha.value(coluna); };
}

} // namespace

TEST(TextoEtiqueta, CustomerAndSupplierForms)
{
    // The blanks around the house number are deliberate: the expected label has "RUA A, 12", so
    // the number is trimmed.
    const QMap<QString, QString> acme = {
        {"nome", "ACME LTDA"},  {"endereco", "RUA A"},   {"numero", " 12 "},
        {"bairro", "CENTRO"},   {"cep", "11000-000"},    {"cidade", "SANTOS"},
        {"uf", "SP"},           {"apelido", "JOSE"},     {"enderecocob", "RUA COB"},
        {"bairrocob", "PORTO"}, {"cepcob", "22000-000"}, {"cidadecob", "RIO"},
        {"ufcob", "RJ"},
    };
    struct Caso
    {
        bool cobranca, contato;
        QString esperado;
    };
    // The billing flag swaps in the billing address, which is printed without a house number. The
    // contact flag adds a last line after the final carriage return, so that line has none of its
    // own.
    const Caso casos[] = {
        {false, false, "ACME LTDA\rRUA A, 12\rCENTRO\rCep:11000-000 SANTOS - SP\r"},
        {false, true, "ACME LTDA\rRUA A, 12\rCENTRO\rCep:11000-000 SANTOS - SP\rAtenção de:JOSE"},
        {true, false, "ACME LTDA\rRUA COB\rPORTO\rCep:22000-000 RIO - RJ\r"},
        {true, true, "ACME LTDA\rRUA COB\rPORTO\rCep:22000-000 RIO - RJ\rAtenção de:JOSE"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoEtiquetaCliente(Valores(acme), c.cobranca, c.contato), c.esperado)
            << c.cobranca << c.contato;

    // No house number: the street alone, without ", "; a blank contact still ends the label.
    auto semNumero = acme;
    // A number made only of blanks counts as no number.
    semNumero["numero"] = "   ";
    semNumero["apelido"] = "";
    EXPECT_EQ(TextoEtiquetaCliente(Valores(semNumero), false, true),
              "ACME LTDA\rRUA A\rCENTRO\rCep:11000-000 SANTOS - SP\rAtenção de:");

    // The supplier form differs in three ways: the house number is left out although the data has
    // one, the city comes before the postal code, and no carriage return ends the text.
    EXPECT_EQ(TextoEtiquetaFornecedor(Valores(acme)), "ACME LTDA\rRUA A\rCENTRO\rSANTOS - SP\rCep:11000-000");
}

TEST(MontaEtiqueta, PlacesLabelsFromTheSettings)
{
    ConfigEtiqueta c;
    c.colunas = 2;
    c.altura = 80;
    c.comprimento = 250;
    c.distLat = 15;
    c.distAlt = 10;
    c.topo = 20;
    c.margem = 60;
    c.alturaPapel = 297;
    c.larguraPapel = 0; // keeps the report's own width
    // The source has six places per row although the settings ask for two columns; the other four
    // are left empty.
    auto fonte = std::make_shared<report::TableSource>(
        QStringList{"Etiqueta1", "Etiqueta2", "Etiqueta3", "Etiqueta4", "Etiqueta5", "Etiqueta6"});
    for (int i = 1; i <= 3; ++i)
        fonte->addRow({QString("CLIENTE %1A").arg(i) + CRMala + "Cep:0" + QString::number(i),
                       QString("CLIENTE %1B").arg(i), "", "", "", ""});
    report::Report r = MontaEtiqueta(c, fonte);
    const QSizeF papel = r.page.size.size(QPageSize::Millimeter);
    // The width was set to 0, so the report's own 215.9 mm is expected, while the height follows
    // the 297 in the settings.
    EXPECT_NEAR(papel.width(), 215.9, 0.1);
    EXPECT_NEAR(papel.height(), 297, 0.1);

    const report::PreparedReport p = report::Prepare(r);
    ASSERT_EQ(p.pageCount(), 1);
    // Each label where the settings put it: left margin plus label width and gap per place,
    // rows one label height and row gap apart under the top margin.
    QMap<QString, QPointF> onde;
    // Indexes the printed texts by their first line. The text is cut at a line feed here, not at
    // the carriage return it was stored with.
    for (const auto& item : p.pages[0].items)
        if (item.kind == report::ElementKind::Text && !item.text.isEmpty())
            onde[item.text.section('\n', 0, 0)] = item.rect.topLeft();
    ASSERT_TRUE(onde.contains("CLIENTE 3B")) << onde.keys().join(",").toStdString();
    for (int i = 1; i <= 3; ++i) {
        // Rows are 80 high plus a gap of 10, so the three tops are 20, 110 and 200.
        const double topo = 20 + (i - 1) * 90;
        EXPECT_DOUBLE_EQ(onde[QString("CLIENTE %1A").arg(i)].x(), 60);
        // The second place starts one label width and one gap further on: 60 + 250 + 15 = 325.
        EXPECT_DOUBLE_EQ(onde[QString("CLIENTE %1B").arg(i)].x(), 60 + 265);
        EXPECT_DOUBLE_EQ(onde[QString("CLIENTE %1A").arg(i)].y(), topo);
    }
    // The carriage returns of the stored text become lines on the page.
    const QString texto = PdfTexto(p);
    EXPECT_TRUE(texto.contains("CLIENTE 2A")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Cep:02")) << texto.toStdString();
    // This joined text would appear if the carriage return were dropped instead of breaking the
    // line.
    EXPECT_FALSE(texto.contains("CLIENTE 2ACep")) << texto.toStdString();
}

class MalaDiretaTest : public ClienteJanelaTest
{
protected:
    // Reads the print table back in record order, one string per row with the first lines of
    // places 1 to 3 joined by a bar. "C7||" is a row whose second and third places are empty.
    QStringList linhas()
    {
        QStringList r;
        Dataset ds;
        AbrirSql(ds, &QvDbGlobal().Tmp,
                 "select Etiqueta1,Etiqueta2,Etiqueta3 from " + TabelaMalaDireta() + " order by Recno");
        for (ds.first(); !ds.eof(); ds.next())
            r << QString(ds.fieldByName("Etiqueta1").asString().section(CRMala, 0, 0) + "|" +
                         ds.fieldByName("Etiqueta2").asString().section(CRMala, 0, 0) + "|" +
                         ds.fieldByName("Etiqueta3").asString().section(CRMala, 0, 0));
        return r;
    }
};

TEST_F(MalaDiretaTest, RecipientsFillRowsAcrossAndSendersRepeatOneAddress)
{
    QStringList textos;
    for (int i = 1; i <= 7; ++i)
        textos << QString("C%1").arg(i) + CRMala;
    // The return value counts rows, not labels: seven texts in three places make three rows.
    EXPECT_EQ(GravarEtiquetas(textos, 3), 3);
    EXPECT_EQ(linhas(), (QStringList{"C1|C2|C3", "C4|C5|C6", "C7||"}));

    // The quantity is also in rows, so 5 with two places gives ten labels and leaves the third
    // place blank.
    EXPECT_EQ(GravarEtiquetasRemetente("LOJA" + QString(CRMala), 5, 2), 5);
    EXPECT_EQ(linhas(), QStringList(5, "LOJA|LOJA|"));

    // A place count outside 1 to 6 writes only the places the table has.
    EXPECT_EQ(GravarEtiquetas(textos, 9), 2);
    // Six texts fill the first row and C7 starts the second. C4 to C6 do not show because the
    // helper reads three places.
    EXPECT_EQ(linhas(), (QStringList{"C1|C2|C3", "C7||"}));

    // A negative quantity writes nothing, and the empty report is not shown.
    EXPECT_EQ(GravarEtiquetasRemetente("LOJA", -2, 2), 0);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_FALSE(MostrarEtiquetas(nullptr));
    EXPECT_TRUE(PreImprime.isNull());
}

TEST_F(MalaDiretaTest, WindowPreviewsTheListedCustomersWithTheWorkstationLayout)
{
    // These numbers give a step of 200 + 10 across and 80 + 5 down, which the position checks at
    // the end use.
    db->exec("update " + NomeTabelaConfigGrl +
             " set EtqColuna=3,EtqAltura=80,EtqComprimento=200,EtqDistLat=10,"
             "EtqDistAlt=5,EtqTopo=10,EtqMargem=30");
    // The seventh customer has no house number, so the missing-number rule is also checked through
    // the window.
    for (int i = 1; i <= 7; ++i)
        cliente(i, QString("CLIENTE%1").arg(i), i == 7 ? "numero=''" : "");
    TCadastroCliente& w = abrir();
    ASSERT_TRUE(w.BtMalaDireta->isEnabled());
    w.BtMalaDireta->click();
    ASSERT_TRUE(w.PnMalaDireta->isVisible());
    w.PnMalaDireta->CkUsarContato->setChecked(true);
    w.PnMalaDireta->GerarMalaDireta->click();

    EXPECT_FALSE(w.PnMalaDireta->isVisible());
    EXPECT_EQ(linhas(), (QStringList{"CLIENTE1 LTDA|CLIENTE2 LTDA|CLIENTE3 LTDA",
                                     "CLIENTE4 LTDA|CLIENTE5 LTDA|CLIENTE6 LTDA", "CLIENTE7 LTDA||"}));
    ASSERT_FALSE(PreImprime.isNull());
    const report::PreparedReport* r = PreImprime->relatorio();
    ASSERT_NE(r, nullptr);
    const QString texto = PdfTexto(*r);
    // The extracted text may follow the street with a line break or a space, so both are accepted;
    // what must not follow is a comma.
    EXPECT_TRUE(texto.contains("RUA 7\n") || texto.contains("RUA 7 ")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("RUA 7,")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("RUA 1, 1")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Atenção de:")) << texto.toStdString();
    // The third label of a row stands where the settings put it.
    bool achou = false;
    for (const auto& item : r->pages.at(0).items)
        if (item.text.startsWith("CLIENTE6 LTDA")) {
            achou = true;
            // Sixth label, third place of the second row: 30 + 2 * 210 = 450 across and 10 + 85 =
            // 95 down.
            EXPECT_DOUBLE_EQ(item.rect.left(), 30 + 2 * 210);
            EXPECT_DOUBLE_EQ(item.rect.top(), 10 + 85);
        }
    // Without this flag the position checks would pass unnoticed if no item matched.
    EXPECT_TRUE(achou);
}

TEST_F(MalaDiretaTest, SenderLabelsNeedAQuantityAndOneListedCustomer)
{
    cliente(1, "LOJA PROPRIA");
    cliente(2, "OUTRO");
    TCadastroCliente& w = abrir();
    w.BtMalaDireta->click();
    TPainelMalaDireta& p = *w.PnMalaDireta;
    p.CkRemetente->setChecked(true);
    // The handler is called directly, not through the button, so that an abort raised by a refusal
    // does not have to cross Qt's signal dispatch. The result of Abortou is not looked at, so the
    // same helper serves the accepted run.
    const auto gerar = [&] { Abortou([&] { p.GerarMalaDiretaClick(); }); };
    gerar();
    EXPECT_TRUE(mensagens->saw("é necessário informar a quantidade de etiquetas a emitir"));
    EXPECT_EQ(mensagens->last().focus, p.QtdeEtiqueta);

    // With a quantity given the first check passes and the second is reached, which refuses
    // because two customers are listed.
    p.QtdeEtiqueta->setText("4");
    gerar();
    EXPECT_TRUE(mensagens->saw("apenas um registro esteja filtrado"));
    EXPECT_EQ(mensagens->last().title, " Definição Incompleta !!!");
    EXPECT_TRUE(PreImprime.isNull());
    EXPECT_TRUE(p.isVisible());

    // The one listed customer's address on every place of every row.
    w.abrir("where fantasia='LOJA PROPRIA'");
    // Cleared after the list is narrowed, so that the next check sees only messages from
    // generating the labels.
    mensagens->shown.clear();
    gerar();
    EXPECT_TRUE(mensagens->shown.empty());
    EXPECT_EQ(linhas(), QStringList(4, "LOJA PROPRIA LTDA|LOJA PROPRIA LTDA|LOJA PROPRIA LTDA"));
    EXPECT_FALSE(PreImprime.isNull());
}

TEST_F(MalaDiretaTest, NoRightNoLabels)
{
    // The rights are emptied before the window is built, and the button is expected to come up
    // disabled. A click on a disabled Qt button emits nothing, so the panel stays hidden.
    EstadoVariaveis().ListaDireitos.clear();
    cliente(1, "ACME");
    TCadastroCliente& w = abrir();
    EXPECT_FALSE(w.BtMalaDireta->isEnabled());
    w.BtMalaDireta->click();
    EXPECT_FALSE(w.PnMalaDireta->isVisible());
}
