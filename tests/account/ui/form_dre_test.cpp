#include "account/conta_fixture.h"

#include "account/ui/form_dre.h"
#include "account/ui/grafico_dre.h"
#include "finance/ui/cpr_contas.h"
#include "finance/ui/janelas_financeiro.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/report/report_output.h"
#include "platform/ui/progress_service.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_fast.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/tools/calculadora.h"

#include <QAction>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The income statement's chart and print over seeded entries of the three months before this one.
class FormDreTest : public ContaClienteTest
{
protected:
    void SetUp() override
    {
        ContaClienteTest::SetUp();
        if (IsSkipped())
            return;
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
        tabelasVazias({"vendedor"});
        const QDate hoje = QDate::currentDate();
        primeiro = QDate(hoje.year(), hoje.month(), 1).addMonths(-3);
        // Vendas: 100 in the first month, nothing in the second, 50.50 in the third.
        recebido("VENDAS", 100, primeiro.addDays(4));
        recebido("VENDAS", 50.5, primeiro.addMonths(2).addDays(9));
        // A month shows only when it holds a value: rent paid in the second.
        recebido("ALUGUEL", 20, primeiro.addMonths(1).addDays(5), "3");
        tela = new TFormDre;
        tela->show();
        tela->DataInicio->setText(primeiro.toString("dd/MM/yyyy"));
        tela->DataFim->setText(primeiro.addMonths(3).addDays(-1).toString("dd/MM/yyyy"));
    }
    void TearDown() override
    {
        delete tela.data();
        ContaClienteTest::TearDown();
    }
    void recebido(const QString& centro, double valor, const QDate& dia, const QString& tipo = "4")
    {
        db->exec("insert into recpag (empresa,tipo,custoprincipal,valorprevisto,valorreal,datavencimento,"
                 "datapagamento,tipolancamento) values ('LOJA','" +
                 tipo + "'," + ColocarAspas(centro) + "," + QString::number(valor, 'f', 2) + "," +
                 QString::number(valor, 'f', 2) + ",'" + dia.toString("yyyy-MM-dd") + "','" +
                 dia.toString("yyyy-MM-dd") + "','NORMAL')");
    }
    bool temRdegraf() { return !QvDbGlobal().Tmp.query("show tables like 'rdegraf'").rows.empty(); }
    QDate primeiro;
    QPointer<TFormDre> tela;
};

TEST_F(FormDreTest, GraficoDaLinhaMesAMes)
{
    tela->BtGrafico->click(); // no statement yet
    EXPECT_TRUE(mensagens->saw("escolha uma linha da DRE para o gráfico"));
    EXPECT_FALSE(tela->Grafico);
    tela->BtSiga->click();
    ASSERT_EQ(tela->SortGrid->item(0, 0)->text(), "  (+) Vendas");
    tela->SortGrid->setCurrentCell(0, 2);
    tela->BtGrafico->click();
    ASSERT_TRUE(tela->Grafico);
    TGraficoDre& g = *tela->Grafico;
    EXPECT_TRUE(g.isVisible());
    EXPECT_TRUE(g.windowFlags() & Qt::WindowStaysOnTopHint);
    const QList<QPointF> totais = g.Series1->points(), medias = g.Series2->points();
    ASSERT_EQ(totais.size(), 3);
    ASSERT_EQ(medias.size(), 3);
    const double esperados[] = {100, 0, 50.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(totais[i].y(), esperados[i]) << i;
        EXPECT_DOUBLE_EQ(medias[i].y(), 50.17) << i;
    }
    EXPECT_EQ(g.dados.rotulos, QStringList({"001", "002", "003"}));
    EXPECT_EQ(g.Series1->name(), "Total Geral = 150,50");
    EXPECT_EQ(g.Series2->name(), "Média = 50,17");
    EXPECT_EQ(g.Series1->color(), QColor(Qt::red));
    EXPECT_EQ(g.Series2->color(), QColor(Qt::green));
    const QString titulo = g.Grafico1->chart()->title();
    EXPECT_TRUE(titulo.contains("Progressão de (+) Vendas")) << titulo.toStdString();
    EXPECT_TRUE(titulo.contains("média mensal = 50,17")) << titulo.toStdString();
    EXPECT_FALSE(g.Imprimir->isEnabled());
    g.Calcular->click(); // the calculator, not modal
    ASSERT_TRUE(Calculadora);
    EXPECT_TRUE(Calculadora->isVisible());
    delete Calculadora.data();
    EXPECT_TRUE(temRdegraf());
    // A second chart replaces the first, over the subtotal row.
    tela->SortGrid->setCurrentCell(1, 1);
    tela->BtGrafico->click();
    ASSERT_TRUE(tela->Grafico);
    EXPECT_EQ(tela->Grafico->Series1->name(), "Total Geral = 150,50");
    tela->Grafico->SaidaGrafico1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tela->Grafico);
    EXPECT_FALSE(temRdegraf());
    // The grid's menu at the mouse draws the current row as well.
    tela->SortGrid->setCurrentCell(0, 2);
    emit tela->SortGrid->customContextMenuRequested({5, 5});
    ASSERT_TRUE(tela->MenuGrade->isVisible());
    tela->MenuGrade->findChild<QAction*>("MenuItem2")->trigger();
    tela->MenuGrade->hide();
    ASSERT_TRUE(tela->Grafico);
    EXPECT_EQ(tela->Grafico->Series1->name(), "Total Geral = 150,50");
    tela->Grafico->SaidaGrafico1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(temRdegraf());
    // A plain click on a cell makes it current and offers the same menu over it.
    tela->SortGrid->setCurrentCell(0, 0);
    const QRect celula = tela->SortGrid->visualRect(tela->SortGrid->model()->index(1, 1));
    QTest::mouseClick(tela->SortGrid->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(tela->SortGrid->currentRow(), 1);
    EXPECT_EQ(tela->SortGrid->currentColumn(), 1);
    ASSERT_TRUE(tela->MenuGrade->isVisible());
    tela->MenuGrade->findChild<QAction*>("MenuItem2")->trigger();
    tela->MenuGrade->hide();
    ASSERT_TRUE(tela->Grafico);
    EXPECT_EQ(tela->Grafico->Series1->name(), "Total Geral = 150,50");
    tela->Grafico->SaidaGrafico1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(temRdegraf());
}

TEST_F(FormDreTest, ImpressaoLidaDoPdf)
{
    int previas = 0;
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
        ++previas;
        previa.close();
    });
    recebido("O'BRIEN", 7, primeiro.addMonths(1).addDays(2));
    tela->BtSiga->click();
    mensagens->shown.clear();
    tela->BtPreview->click();
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_FALSE(tela->isMinimized());
    ASSERT_TRUE(RelatorioFastAtual());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("dre.pdf");
    ASSERT_TRUE(report::WritePdf(*RelatorioFastAtual(), pdf));
    QProcess leitor;
    leitor.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(leitor.waitForFinished());
    const QString texto = QString::fromUtf8(leitor.readAllStandardOutput()).simplified();
    const auto mes = [&](int m) { return primeiro.addMonths(m).toString("yyyy/MM"); };
    for (const QString& esperado :
         QStringList{"DRE - Demonstrativo resultado do exercício",
                     "período de " + tela->DataInicio->text() + " até " + tela->DataFim->text() +
                         " | empresas despesa(LOJA) | empresas receita(LOJA)",
                     "Ano/Mês " + mes(0) + " " + mes(1) + " " + mes(2) + " Total",
                     "(+) O'brien 0,00 7,00 0,00 7,00", "(+) Vendas 100,00 0,00 50,50 150,50",
                     "(+) Sub Total 100,00 7,00 50,50 157,50", "(-) Aluguel 0,00 20,00 0,00 20,00",
                     "(-) Sub Total 0,00 20,00 0,00 20,00", "Saldo 100,00 -13,00 50,50 137,50"})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // The print table is gone.
    EXPECT_TRUE(QvDbGlobal().Tmp.query("show tables like 'tmp%'").rows.empty());
}

// The print tells its five steps as it builds the print table, and closes the notice at its end;
// a refused print tells none.
TEST_F(FormDreTest, ImpressaoMostraSuasCincoEtapas)
{
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& previa) { previa.close(); });
    tela->BtSiga->click();
    for (const bool recusada : {false, true}) {
        SCOPED_TRACE(recusada);
        if (recusada) {
            for (int m = 1; m <= 10; ++m)
                recebido("ALUGUEL", 20, primeiro.addMonths(-m).addDays(5), "3");
            tela->DataInicio->setText(primeiro.addMonths(-10).toString("dd/MM/yyyy"));
            tela->BtSiga->click();
        }
        ScopedScriptedProgress progresso;
        tela->BtPreview->click();
        QStringList textos;
        for (const ScriptedProgress::Report& r : progresso->reports)
            textos << r.kind + ":" + r.text;
        if (recusada)
            EXPECT_TRUE(textos.isEmpty()) << textos.join(" | ").toStdString();
        else
            EXPECT_EQ(textos, QStringList({"show:1 / 5 ", "show:2 / 5 ", "show:3 / 5 ", "show:4 / 5 ",
                                           "show:5 / 5 ", "show:fechar"}));
    }
}

TEST_F(FormDreTest, ImpressaoDeTrezeMesesRecusada)
{
    // No preview is expected: one opened unanswered would fail the case.
    for (int m = 1; m <= 10; ++m)
        recebido("ALUGUEL", 20, primeiro.addMonths(-m).addDays(5), "3");
    tela->DataInicio->setText(primeiro.addMonths(-10).toString("dd/MM/yyyy"));
    tela->BtSiga->click();
    ASSERT_EQ(tela->SortGrid->columnCount(), 15);
    tela->BtPreview->click();
    EXPECT_TRUE(mensagens->saw("a quantidade máxima de colunas deve ser menor ou igual a 12"));
    EXPECT_TRUE(QvDbGlobal().Tmp.query("show tables like 'tmp%'").rows.empty());
}

// Each user's companies of the two sides: stored by "Salvar", ticked again at the next opening,
// and the statement computed over them into this machine's work table, which the next window
// shows before "Siga".
TEST_F(FormDreTest, EmpresasDoUsuarioETabelaDeTrabalho)
{
    EstadoVariaveis().EmpresaVisivel = {"LOJA", "O'BRIEN"};
    IdUsuario = "7";
    db->exec("insert into vendedor (id_vendedor,apelido) values ('7','ANA')");
    db->exec("insert into recpag "
             "(empresa,tipo,custoprincipal,valorprevisto,valorreal,datavencimento,datapagamento,"
             "tipolancamento) values ('O''BRIEN','4','SERVICOS',7,7,'" +
             primeiro.toString("yyyy-MM-dd") + "','" + primeiro.toString("yyyy-MM-dd") + "','NORMAL')");
    delete tela.data();
    tela = new TFormDre;
    tela->show();
    tela->DataInicio->setText(primeiro.toString("dd/MM/yyyy"));
    tela->DataFim->setText(primeiro.addMonths(3).addDays(-1).toString("dd/MM/yyyy"));
    // Nothing stored: every visible company ticked on both sides.
    ASSERT_EQ(tela->CbEmpresaReceita->count(), 2);
    EXPECT_EQ(tela->Marcadas(tela->CbEmpresaReceita), QStringList({"LOJA", "O'BRIEN"}));
    tela->BtConfig->click();
    EXPECT_TRUE(tela->PnFiltro->isVisible());
    tela->LbEmpresaReceita->click(); // all ticked: the header unticks them all
    EXPECT_TRUE(tela->Marcadas(tela->CbEmpresaReceita).isEmpty());
    tela->CbEmpresaReceita->item(1)->setCheckState(Qt::Checked);
    tela->BtSalvarFiltro->click();
    EXPECT_TRUE(mensagens->saw("ANA, dados armazenados !!!"));
    EXPECT_FALSE(tela->PnFiltro->isVisible());
    EXPECT_EQ(value("select rdeempresareceita from vendedor where id_vendedor=7"), "O'BRIEN\r\n");

    tela->BtSiga->click();
    QStringList rotulos;
    for (int l = 0; l < tela->SortGrid->rowCount(); ++l)
        rotulos << tela->SortGrid->item(l, 0)->text();
    // Only O'BRIEN's revenue; LOJA's expenses still count.
    EXPECT_EQ(rotulos, QStringList({"  (+) Servicos", "  (+) Sub Total ", "  (-) Aluguel", "  (-) Sub Total ",
                                    "  Saldo "}));
    EXPECT_EQ(QvDbGlobal().Tmp.query("select count(*) from tempdre" + CodigoMaquina).rows[0][0], "2");

    // The next window ticks what was stored and shows the last calculation at once.
    delete tela.data();
    tela = new TFormDre;
    EXPECT_EQ(tela->Marcadas(tela->CbEmpresaReceita), QStringList({"O'BRIEN"}));
    EXPECT_EQ(tela->Marcadas(tela->CbEmpresaDespesa), QStringList({"LOJA", "O'BRIEN"}));
    ASSERT_EQ(tela->SortGrid->rowCount(), 5);
    EXPECT_EQ(tela->SortGrid->item(0, 0)->text(), "  (+) Servicos");
}

// "Calculadora" opens the calculator modally; a click on "Início" or "Fim" pops the calendar up
// and writes the day picked into its date.
TEST_F(FormDreTest, CalculadoraECalendarioDasDatas)
{
    bool calculadora = false;
    dialogos.whenOpened<TCalculadora>([&](TCalculadora& c) {
        calculadora = true;
        c.close();
    });
    tela->BtCalculadora->click();
    EXPECT_TRUE(calculadora);
    const struct
    {
        QPushButton* rotulo;
        QLineEdit* data;
        QDate dia;
    } casos[] = {{tela->LbInicio, tela->DataInicio, QDate(2024, 2, 1)},
                 {tela->LbFim, tela->DataFim, QDate(2024, 11, 30)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo->objectName().toStdString());
        bool aberto = false;
        dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
            aberto = true;
            cal.CalendarioData->setSelectedDate(c.dia);
            cal.BtOk->click();
        });
        c.rotulo->click();
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(c.data->text().startsWith(c.dia.toString("dd/MM/yyyy"))) << c.data->text().toStdString();
    }
}

// "Acessar financeiro" opens the payables and receivables screen on the cell's result centre and
// month: the dates and kinds of the case, and only the companies ticked on the row's side.
TEST_F(FormDreTest, AcessarFinanceiroNoCentroMesEEmpresasDaLinha)
{
    RegistrarJanelasFinanceiro();
    EstadoVariaveis().EmpresaVisivel = {"LOJA", "O'BRIEN"};
    EstadoVariaveis().ListaDireitos = {"cprverrecebido", "cprverpago", "cprvercomissaopagas",
                                       "cprverusuariologado", "cprverreceber"};
    Connection& tmp = QvDbGlobal().Tmp;
    tmp.execute("create table if not exists marca" + CodigoMaquina + " (marca varchar(200))");
    tmp.execute("drop table if exists tempempresav" + CodigoMaquina);
    tmp.execute("create table tempempresav" + CodigoMaquina + " (Descricao varchar(15))");
    tmp.execute("insert into tempempresav" + CodigoMaquina + " values ('LOJA'),('O''BRIEN')");
    // The other company sells and pays rent in the same months; another centre sells beside.
    const struct
    {
        const char *tipo, *centro;
        QDate dia;
    } outras[] = {{"4", "VENDAS", primeiro.addDays(2)}, {"3", "ALUGUEL", primeiro.addMonths(1).addDays(8)}};
    for (const auto& o : outras)
        db->exec("insert into recpag (empresa,tipo,custoprincipal,valorprevisto,valorreal,datavencimento,"
                 "datapagamento,tipolancamento) values ('O''BRIEN'," +
                 ListaAspas({o.tipo, o.centro}) + ",7,7," +
                 ListaAspas({o.dia.toString("yyyy-MM-dd"), o.dia.toString("yyyy-MM-dd")}) + ",'NORMAL')");
    recebido("SERVICOS", 3, primeiro.addDays(6));
    // An open receivable of next month: the cell of a month to come lists the open entries by due date.
    const QDate hoje = QDate::currentDate(), proximo = QDate(hoje.year(), hoje.month(), 1).addMonths(1);
    recebido("VENDAS", 12, proximo.addDays(3), "2");
    delete tela.data();
    tela = new TFormDre;
    tela->show();
    tela->DataInicio->setText(primeiro.toString("dd/MM/yyyy"));
    tela->DataFim->setText(proximo.addMonths(1).addDays(-1).toString("dd/MM/yyyy"));
    // The revenue is LOJA's alone; the expenses are both companies'.
    ASSERT_EQ(tela->CbEmpresaReceita->count(), 2);
    tela->CbEmpresaReceita->item(1)->setCheckState(Qt::Unchecked);
    tela->BtSiga->click();
    const auto linhaDe = [&](const QString& rotulo) {
        for (int l = 0; l < tela->SortGrid->rowCount(); ++l)
            if (tela->SortGrid->item(l, 0)->text() == rotulo)
                return l;
        return -1;
    };
    int colunaProxima = -1;
    for (int c = 1; c < tela->SortGrid->columnCount(); ++c)
        if (tela->SortGrid->horizontalHeaderItem(c)->text() == proximo.toString("yyyy/MM"))
            colunaProxima = c;
    ASSERT_GT(colunaProxima, 0);
    // Next month is of next year in December: then the cell covers open and settled entries.
    const QStringList tiposProximo =
        hoje.month() == 12 ? QStringList{"Receber", "Recebido"} : QStringList{"Receber"};
    const struct
    {
        const char* rotulo;
        int coluna;
        QDate mes;
        QStringList tipos;
        QString escolhido;
        QStringList empresas;
        qint64 lancamentos;
        bool vencimento = false;
    } casos[] = {
        {"  (+) Vendas", 1, primeiro, {"Recebido"}, "Recebido", {"LOJA"}, 1},
        {"  (-) Aluguel",
         2,
         primeiro.addMonths(1),
         {"Pagas", "Comiss Paga"},
         "Pagas",
         {"LOJA", "O'BRIEN"},
         2},
        {"  (+) Vendas", colunaProxima, proximo, tiposProximo, "Receber", {"LOJA"}, 1, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        const int linha = linhaDe(QString::fromUtf8(c.rotulo));
        ASSERT_GE(linha, 0);
        tela->SortGrid->setCurrentCell(linha, c.coluna);
        bool aberta = false;
        dialogos.whenOpened<TCprContas>([&](TCprContas& t) {
            aberta = true;
            QStringList tipos, empresas;
            for (int i = 0; i < t.CbTipoConta->count(); ++i)
                tipos << t.CbTipoConta->itemText(i);
            for (int i = 0; i < t.CbEmpresa->count(); ++i)
                if (t.CbEmpresa->item(i)->checkState() == Qt::Checked)
                    empresas << t.CbEmpresa->item(i)->text();
            EXPECT_EQ(tipos, c.tipos);
            EXPECT_EQ(t.CbTipoConta->currentText(), c.escolhido);
            EXPECT_EQ(empresas, c.empresas);
            EXPECT_EQ(t.EdPrincipal->currentText().trimmed().toUpper(),
                      QString::fromUtf8(c.rotulo).mid(6).trimmed().toUpper());
            EXPECT_FALSE(t.EdPrincipal->isEnabled());
            // The payment dates for settled entries, the due dates for open ones; the other pair empty.
            QLineEdit* inicio = c.vencimento ? t.InicioPrevisto : t.InicioRealizado;
            QLineEdit* fim = c.vencimento ? t.FimPrevisto : t.FimRealizado;
            QLineEdit* outro = c.vencimento ? t.InicioRealizado : t.InicioPrevisto;
            EXPECT_EQ(inicio->text(), c.mes.toString("dd/MM/yyyy"));
            EXPECT_EQ(fim->text(), c.mes.addMonths(1).addDays(-1).toString("dd/MM/yyyy"));
            EXPECT_TRUE(outro->text().remove(QLatin1Char('/')).trimmed().isEmpty());
            EXPECT_EQ(t.contagem(), c.lancamentos);
            t.close();
        });
        tela->BtFinanceiro->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(tela->isMaximized());
    }
}

// "Acessar financeiro" opens nothing from the label column, a subtotal, the balance or the total
// column, nor from a cell whose entries the user may not see; each says why, and the statement
// is not left minimised.
TEST_F(FormDreTest, AcessarFinanceiroRecusaTotaisETituloESemDireito)
{
    RegistrarJanelasFinanceiro();
    EstadoVariaveis().ListaDireitos = {"cprverpago"};
    tela->BtSiga->click();
    ASSERT_EQ(tela->SortGrid->rowCount(), 5);
    ASSERT_EQ(tela->SortGrid->item(1, 0)->text(), "  (+) Sub Total ");
    const QString titulo = "ANA, você não pode ver o financeiro de uma célula título !!!";
    const QString total = "ANA, você não pode ver o financeiro de uma célula totalizadora !!!";
    const struct
    {
        int linha, coluna;
        QString mensagem;
    } casos[] = {
        {0, 0, titulo},                                                    // the label column
        {1, 1, total},                                                     // the revenue subtotal
        {4, 2, total},                                                     // the balance
        {0, 4, total},                                                     // the total column
        {0, 1, "ANA, você não tem direito a ver financeiro recebido !!!"}, // revenue settled, no right
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString() + " " + std::to_string(c.linha) + "," +
                     std::to_string(c.coluna));
        const int antes = mensagens->count();
        tela->SortGrid->setCurrentCell(c.linha, c.coluna);
        tela->BtFinanceiro->click();
        ASSERT_EQ(mensagens->count(), antes + 1);
        EXPECT_EQ(mensagens->last().text, c.mensagem);
        EXPECT_FALSE(tela->isMinimized());
        EXPECT_FALSE(ContasAbertas());
    }
}

// The current month is the program's, the server's date every entry is dated by, not this
// workstation's clock: its dates open on it, and in it only what was received up to that day
// and what falls due from it count.
TEST_F(FormDreTest, MesCorrenteEODaDataDoPrograma)
{
    struct DataRestaurada
    {
        QDate antes = DataServidor;
        ~DataRestaurada() { DataServidor = antes; }
    } restaurada;
    const QDate programa(QDate::currentDate().year() - 2, 3, 15);
    DataServidor = programa;
    recebido("VENDAS", 40, programa.addDays(-5), "2"); // open, fell due before that day
    recebido("VENDAS", 25, programa, "2");             // open, due that day
    recebido("VENDAS", 10, programa.addDays(-10));     // received before it
    recebido("VENDAS", 7, programa.addDays(5));        // received after it
    delete tela.data();
    tela = new TFormDre;
    tela->show();
    EXPECT_EQ(tela->DataInicio->text(), programa.toString("01/MM/yyyy"));
    EXPECT_EQ(tela->DataFim->text(), programa.toString("31/12/yyyy"));
    tela->DataInicio->setText(programa.toString("01/MM/yyyy"));
    tela->DataFim->setText(programa.toString("31/MM/yyyy"));
    tela->BtSiga->click();
    ASSERT_EQ(tela->SortGrid->columnCount(), 3);
    // The grid's columns: the centre 150 wide, each month 100, the total 105.
    const int larguras[] = {150, 100, 105};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(tela->SortGrid->columnWidth(c), larguras[c]) << c;
    EXPECT_EQ(tela->SortGrid->horizontalHeaderItem(1)->text(), programa.toString("yyyy/MM"));
    ASSERT_EQ(tela->SortGrid->item(0, 0)->text(), "  (+) Vendas");
    EXPECT_EQ(tela->SortGrid->item(0, 1)->text(), "35,00");
}

// A date that is none is refused by the system's date check, naming the date and focusing it;
// nothing is calculated.
TEST_F(FormDreTest, DataErradaRecusadaPelaVerificacaoDeData)
{
    const QString inicio = primeiro.toString("dd/MM/yyyy"),
                  fim = primeiro.addMonths(1).toString("dd/MM/yyyy");
    const struct
    {
        QString inicio, fim;
        const char* recusa;
        QLineEdit* foco;
    } casos[] = {
        {"31/02/2026", fim, "ANA a data início está Incorreta, por favor Verifique.", tela->DataInicio},
        {"", fim, "ANA a data início está Incorreta, por favor Verifique.", tela->DataInicio},
        {inicio, "99/99/9999", "ANA a data fim está Incorreta, por favor Verifique.", tela->DataFim},
        {"31/02/2026", "99/99/9999", "ANA a data início está Incorreta, por favor Verifique.",
         tela->DataInicio},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recusa);
        QvDbGlobal().Tmp.execute("delete from tempdre" + CodigoMaquina);
        mensagens->shown.clear();
        tela->DataInicio->setText(c.inicio);
        tela->DataFim->setText(c.fim);
        tela->BtSiga->click();
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, QString::fromUtf8(c.recusa));
        EXPECT_TRUE(mensagens->last().focus == c.foco);
        EXPECT_EQ(QvDbGlobal().Tmp.query("select count(*) from tempdre" + CodigoMaquina).rows[0][0], "0");
    }
    // A year of two digits is read as the check reads it.
    mensagens->shown.clear();
    tela->DataInicio->setText(primeiro.toString("dd/MM/yy"));
    tela->DataFim->setText(primeiro.addMonths(3).addDays(-1).toString("dd/MM/yy"));
    tela->BtSiga->click();
    EXPECT_EQ(mensagens->count(), 0);
    ASSERT_GT(tela->SortGrid->rowCount(), 1);
    EXPECT_EQ(tela->SortGrid->item(0, 0)->text(), "  (+) Vendas");
}

// While the months are computed the progress names each month the loop moves on to, the month
// without its leading zero, and closes at the end.
TEST_F(FormDreTest, CalculoMostraOMesSeguinte)
{
    ScopedScriptedProgress progresso;
    tela->BtSiga->click();
    QStringList textos, esperados;
    for (const ScriptedProgress::Report& r : progresso->reports)
        textos << r.kind + ":" + r.text;
    for (int m = 1; m <= 3; ++m) {
        const QDate seguinte = primeiro.addMonths(m);
        esperados << "show:" + QString::number(seguinte.month()) + "/" + QString::number(seguinte.year());
    }
    esperados << "show:fechar";
    EXPECT_EQ(textos, esperados) << textos.join(" | ").toStdString();
}

// As the window shows, the messenger in use on this workstation comes forward (left as it is
// without the option) and the grid takes the focus.
TEST_F(FormDreTest, AoMostrarTrazOMensageiroEFocaAGrade)
{
    for (const bool ativo : {false, true}) {
        SCOPED_TRACE(ativo);
        auto mensageiro = std::make_unique<QWidget>();
        mensageiro->setObjectName("TropperUsuario");
        mensageiro->showMinimized();
        if (ativo)
            EstadoVariaveis().ListaConfigLocal << "troperativo";
        delete tela.data();
        tela = new TFormDre;
        tela->show();
        EXPECT_EQ(mensageiro->isMinimized(), !ativo);
        EXPECT_EQ(tela->focusWidget(), tela->SortGrid);
        EstadoVariaveis().ListaConfigLocal.removeAll("troperativo");
        mensageiro.reset();
    }
}
