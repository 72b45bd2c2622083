#include "account/ui/painel_carne.h"
#include "account/ui/tela_conta_fixture.h"

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "platform/report/report_output.h"
#include "platform/ui/silent_abort.h"
#include "printing/cups_fixture.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/printer_choice.h"
#include "schema/table_registry.h"
#include "printing/ui/show_memo.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// The text of a laid-out report, as pdftotext reads its PDF.
QString TextoRelatorioConta(const report::PreparedReport& relatorio)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("conta.pdf");
    if (!report::WritePdf(relatorio, pdf))
        return {};
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", pdf, "-"});
    leitor.waitForFinished(60000);
    return QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
}

} // namespace

// The account's prints: MARIA's limit is 500,00 and her cash entries use it up.
class ImpressosTelaContaTest : public VidaClienteTest
{
protected:
    void SetUp() override
    {
        VidaClienteTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("update cliente set limitecredito=500 where fantasia='MARIA'");
        db->exec("update formapag set DebitarLimiteCreditoCliente='S' where descricao='DINHEIRO'");
        Settings().set("Empresa", "FARMÁCIA SÃO JOÃO");
        Settings().set("EnderecoEmpresa1", "Rua A, 10");
    }
    void TearDown() override
    {
        delete PreImprime.data();
        VidaClienteTest::TearDown();
    }
};

// The statement refuses before an account is shown, then shows every open entry with its charges
// in the memo viewer, titled with the customer.
TEST_F(ImpressosTelaContaTest, ExtratoNoVisualizador)
{
    EXPECT_THROW(tela->BtExtratoClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("defina Primeiro o [Cliente]"));
    escolher();
    tela->EdMulta->setText("2,00");
    tela->EdJuros->setText("1,00");
    // Enter takes the fine on to the interest, and the interest on to the debts.
    QTest::keyClick(tela->EdMulta, Qt::Key_Return);
    EXPECT_EQ(tela->focusWidget(), tela->EdJuros);
    QTest::keyClick(tela->EdJuros, Qt::Key_Return);
    EXPECT_EQ(tela->focusWidget(), tela->DbgDebitos);
    QStringList linhas;
    QString titulo;
    dialogos.whenOpened<TShowMemoForm>([&](TShowMemoForm& memo) {
        linhas = memo.Memo->toPlainText().split('\n');
        titulo = memo.windowTitle() + "|" + memo.LbExibeRelatorio->text();
        memo.close();
    });
    tela->BtExtratoClick();
    EXPECT_TRUE(titulo.contains("Extrato financeiro de MARIA")) << titulo.toStdString();
    const QString hoje = QDate::currentDate().toString("dd/MM/yy");
    const auto tem = [&](const QString& linha) {
        for (const QString& l : linhas)
            if (l.trimmed() == linha.trimmed())
                return true;
        return false;
    };
    // 100,00 seven days late: 2,00 of fine and 7,00 of interest.
    for (const QString& esperado :
         {QString("Extrato de Contas Pendentes de Cliente"), QString("FARMACIA SAO JOAO"),
          "V-1                 01/05/24 " + QDate::currentDate().addDays(-7).toString("dd/MM/yy") +
              "   109,00",
          "V-2                 01/05/24 " + QDate::currentDate().addDays(7).toString("dd/MM/yy") +
              "    50,00",
          QString("Saldo Devedor...............:     159,00"),
          QString("Limite de Credito...........:     500,00"),
          QString("Limite Disponivel...........:    350,00")})
        EXPECT_TRUE(tem(esperado)) << esperado.toStdString() << "\n" << linhas.join('\n').toStdString();
    Q_UNUSED(hoje);

    // Without open entries: refused with the customer's label.
    db->exec("update recpag set tipo='4'");
    tela->AnalisaCredito();
    EXPECT_THROW(tela->BtExtratoClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("não existem débitos para este [Cliente]"));
}

// The statement is dated by the program's clock, the database server's, and charges the days late
// by it: with the server three days ahead, the overdue entry is ten days late, not seven.
TEST_F(ImpressosTelaContaTest, ExtratoDatadoPeloRelogioDoServidor)
{
    const ServidorAdiantado adiantado(3);
    const QDate servidor = QDate::currentDate().addDays(3);
    escolher();
    tela->EdMulta->setText("2,00");
    tela->EdJuros->setText("1,00");
    QStringList linhas;
    dialogos.whenOpened<TShowMemoForm>([&](TShowMemoForm& memo) {
        linhas = memo.Memo->toPlainText().split('\n');
        memo.close();
    });
    tela->BtExtratoClick();
    const auto tem = [&](const QString& inicio) {
        for (const QString& l : linhas)
            if (l.trimmed().startsWith(inicio.trimmed()))
                return true;
        return false;
    };
    // 100,00 ten days late: 2,00 of fine and 10,00 of interest.
    for (const QString& esperado :
         {"Emissao : " + servidor.toString("dd/MM/yyyy") + "      Hora  : ",
          "V-1                 01/05/24 " + QDate::currentDate().addDays(-7).toString("dd/MM/yy") +
              "   112,00",
          QString("Saldo Devedor...............:     162,00")})
        EXPECT_TRUE(tem(esperado)) << esperado.toStdString() << "\n" << linhas.join('\n').toStdString();
}

// The invoice prints only the marked entries, with their amounts in words, through our layout of
// the template; its work table is gone afterwards.
TEST_F(ImpressosTelaContaTest, FaturaDosMarcadosLidaDoPdf)
{
    escolher();
    EXPECT_THROW(tela->ImFaturaClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("selecione primeiro os lançamentos a serem impressos"));
    tela->MarcarLinha(1);
    int previas = 0;
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
        ++previas;
        previa.close();
    });
    tela->ImFaturaClick();
    EXPECT_EQ(previas, 1);
    ASSERT_TRUE(RelatorioFastAtual());
    const QString texto = TextoRelatorioConta(*RelatorioFastAtual());
    for (const char* esperado :
         {"FATURA", "Cliente: MARIA DA SILVA - MARIA", "V-2", "CINQUENTA REAIS", "50,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("V-1"));
    EXPECT_TRUE(rede().query("show tables like 'tmp%'").rows.empty());
}

// The history's period panel: Enter moves from the start to the end and runs the report, whose
// preview shows the customer's documents; an impossible date stops before anything is read.
TEST_F(ImpressosTelaContaTest, HistoricoPeloPainelDoPeriodo)
{
    tabelasVazias({"venda", "vendadet", "movihst", "dethst", "oshst", "osdethst", "os", "osdet", "hstconta"});
    for (const char* t : {"CriaRadiog", "CriaRadiogDT"})
        ASSERT_TRUE(CriarTabelaRegistrada(t, &QvDbGlobal().Rede)) << t;
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd");
    db->exec(
        "insert into venda (empresa,numero,cliente,data,tipo,total,vendedor) values ('LOJA','V-1','MARIA','" +
        hoje + "','1',100,'JOAO')");
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total) values "
             "('LOJA','V-1','7','DIPIRONA GOTAS',2,50,100)");
    escolher();
    tela->BtRelatorio->setEnabled(true);
    tela->BtRelatorio->click();
    ASSERT_TRUE(tela->PnRelatorio->isVisible());
    EXPECT_TRUE(tela->InicioRelato->hasFocus() || !QApplication::focusWidget());
    tela->InicioRelato->setText("31/02/2024");
    EXPECT_THROW(tela->RelatoSigaClick(), SilentAbort);
    EXPECT_FALSE(PreImprime);

    tela->InicioRelato->setText(QDate::currentDate().addDays(-1).toString("dd/MM/yyyy"));
    tela->FimRelato->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    tela->RelatoSigaClick();
    EXPECT_FALSE(tela->PnRelatorio->isVisible());
    ASSERT_TRUE(PreImprime);
    ASSERT_NE(PreImprime->relatorio(), nullptr);
    const QString texto = TextoRelatorioConta(*PreImprime->relatorio());
    for (const char* esperado :
         {"Histórico de Compras do Cliente", "(Cliente=MARIA)", "V-1", "DIPIRONA GOTAS", "Total Geral"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// Esc in the period panel leaves it and the booklet panel, back on the customer list.
TEST_F(ImpressosTelaContaTest, EscNoPeriodoSaiDosPaineis)
{
    escolher();
    tela->PnTipoCarne->show();
    tela->BtRelatorio->setEnabled(true);
    tela->BtRelatorio->click();
    ASSERT_TRUE(tela->PnRelatorio->isVisible());
    QTest::keyClick(tela->InicioRelato, Qt::Key_Escape);
    EXPECT_FALSE(tela->PnRelatorio->isVisible());
    EXPECT_FALSE(tela->PnTipoCarne->isVisible());
    EXPECT_TRUE(tela->DbgCliente->hasFocus() || !QApplication::focusWidget());
    EXPECT_FALSE(tela->EdCliente->hasFocus());
}

// The history is of the customer the list stands on, not of the account shown before the list
// moved on to another.
TEST_F(ImpressosTelaContaTest, HistoricoDoClienteDaLista)
{
    tabelasVazias({"venda", "vendadet", "movihst", "dethst", "oshst", "osdethst", "os", "osdet", "hstconta"});
    for (const char* t : {"CriaRadiog", "CriaRadiogDT"})
        ASSERT_TRUE(CriarTabelaRegistrada(t, &QvDbGlobal().Rede)) << t;
    db->exec("insert into cliente (fantasia,nome,empresa) values ('JOSEFA','JOSEFA','LOJA')");
    const QString hoje = QDate::currentDate().toString("yyyy-MM-dd");
    for (const char* linha : {"('LOJA','V-1','MARIA','", "('LOJA','V-2','JOSEFA','"})
        db->exec("insert into venda (empresa,numero,cliente,data,tipo,total,vendedor) values " +
                 QString(linha) + hoje + "','1',100,'JOAO')");
    escolher();
    ASSERT_TRUE(tela->contaVisivel());
    tela->EdCliente->setText("JOSEFA");
    QTest::keyClick(tela->EdCliente, Qt::Key_Return);
    ASSERT_EQ(tela->ClienteDaLinha(), "JOSEFA");
    tela->BtRelatorio->setEnabled(true);
    tela->BtRelatorio->click();
    tela->InicioRelato->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    tela->FimRelato->setText(QDate::currentDate().toString("dd/MM/yyyy"));
    tela->RelatoSigaClick();
    ASSERT_TRUE(PreImprime);
    ASSERT_NE(PreImprime->relatorio(), nullptr);
    const QString texto = TextoRelatorioConta(*PreImprime->relatorio());
    EXPECT_TRUE(texto.contains("(Cliente=JOSEFA)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("V-2")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("V-1")) << texto.toStdString();
}
