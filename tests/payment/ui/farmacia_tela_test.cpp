#include "payment/lancamento_fixture.h"
#include "payment/servidor_farmacia.h"
#include "printing/cups_fixture.h"

#include "payment/ui/farmacia_popular.h"

#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"
#include "support/widgets/digitar_grade.h"

#include <QCoreApplication>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// The column of the grid whose title is this one; -1 when none is.
int ColunaPeloTitulo(const QTableView* g, const QString& titulo)
{
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->model()->headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    return -1;
}

} // namespace

// The programme's screen over the rows of a request made from the checkout items.
class FarmaciaTelaTest : public LancamentoTest
{
protected:
    void SetUp() override
    {
        LancamentoTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (cliente,vendedor) values ('CONSUMIDOR','JOAO')");
        db->exec("update itbalcaoa0 set codigofornecedor=concat('789',codigo)");
    }
};

// "ABRIR" makes one row per item under the next request code; the prescription typed on a row is
// stored on it; closing with unsent rows asks, and "SIM" gives them all up.
TEST_F(FarmaciaTelaTest, SolicitacaoDosItensDadosDaReceitaEDesistencia)
{
    db->exec("insert into farmaciapopular (empresa,codigosolicitafarmacia,status,numero) values "
             "('LOJA','00000041','Venda Fechada','VN-1')");
    mensagens->answer("NAO");
    mensagens->answer("SIM");
    dialogos.whenOpened<TformFarmacia>([this](TformFarmacia& t) {
        EXPECT_TRUE(t.btEnviaSolicitacao->isVisibleTo(&t));
        EXPECT_FALSE(t.btEstorno->isVisibleTo(&t));
        EXPECT_FALSE(t.BtIncluir->isVisibleTo(&t));
        EXPECT_EQ(t.DbgProdEnviar->model()->rowCount(), 2);
        t.EdDataReceita->setText("01/03/2026 09:00:00");
        t.EdCrm->setText("CRM55");
        t.EdCrmUf->setText("ba");
        t.EdQtdePrescrita->setText("2");
        t.EdQtdeSolicitada->setText("1");
        t.BtGravar->click();
        EXPECT_EQ(
            value("select concat(crm,'|',crmuf,'|',qtdeprescrita*1e0,'|',datareceita) from farmaciapopular "
                  "where codigofornecedor='789P1'"),
            "crm55|BA|2|2026-03-01 09:00:00");
        t.reject(); // "NAO": the screen stays
        EXPECT_TRUE(t.isVisible());
        t.reject(); // "SIM"
    });
    ASSERT_TRUE(TformFarmacia::ExecutarOperacao("ABRIR", {}));
    EXPECT_EQ(count("select count(*) from farmaciapopular where status='Aberto'"), 0);
    EXPECT_TRUE(mensagens->saw("deseja desistir dos lançamentos ?"));
    EXPECT_EQ(count("select count(*) from farmaciapopular"), 1);
}

TEST_F(FarmaciaTelaTest, SolicitacaoAbertaMostradaSemCriarOutra)
{
    db->exec("insert into farmaciapopular (empresa,codigosolicitafarmacia,status,codigofornecedor) values "
             "('LOJA','00000007','Pré-Autorizado','789X')");
    dialogos.whenOpened<TformFarmacia>([](TformFarmacia& t) {
        EXPECT_EQ(t.DbgProdEnviar->model()->rowCount(), 1);
        t.reject();
    });
    ASSERT_TRUE(TformFarmacia::ExecutarOperacao("ABRIR", {}));
    EXPECT_EQ(count("select count(*) from farmaciapopular"), 1);
}

TEST_F(FarmaciaTelaTest, RegistroCanceladoNaoSeAltera)
{
    db->exec(
        "insert into farmaciapopular (empresa,codigosolicitafarmacia,status,numero,codigofornecedor) values "
        "('LOJA','00000007','Cancelado','VN-2','789X')");
    mensagens->answer("SIM");
    dialogos.whenOpened<TformFarmacia>([](TformFarmacia& t) {
        // The reversal list hides its value columns until its edit mode shows them.
        const auto oculta = [&t](const QString& titulo) {
            const int c = ColunaPeloTitulo(t.DbgProdEnviar, titulo);
            return c >= 0 && t.DbgProdEnviar->isColumnHidden(c);
        };
        EXPECT_TRUE(oculta("R$ SUS"));
        EXPECT_TRUE(oculta("Ambiente"));
        EXPECT_FALSE(oculta("Status"));
        t.BtEditar->click();
        EXPECT_FALSE(oculta("R$ SUS"));
        t.EdQtdeDevolvida->setText("1");
        t.BtGravar->click();
        t.reject();
    });
    ASSERT_TRUE(TformFarmacia::ExecutarOperacao("CANCELAR", {}));
    EXPECT_TRUE(mensagens->saw("Não é possivél alterar registro com este status[Cancelado]!"));
    EXPECT_EQ(value("select ifnull(qtdedevolvida,0)*1e0 from farmaciapopular"), "0");
}

// The request's date and the patient's CPF typed in the list: Enter walks the columns and, from the
// last but one, saves the row and hands over to the prescription's date; Esc in a cell gives the
// row back; a row past "Aberto" takes no key and says why.
TEST_F(FarmaciaTelaTest, DataECpfDigitadosNaLista)
{
    db->exec(
        "insert into farmaciapopular (empresa,codigosolicitafarmacia,status,codigofornecedor,cpfcli) values "
        "('LOJA','00000007','Pré-Autorizado','789X','11111111111')");
    bool aberta = false;
    dialogos.whenOpened<TformFarmacia>([&](TformFarmacia& t) {
        aberta = true;
        QTableView* g = t.DbgProdEnviar;
        ASSERT_EQ(g->model()->rowCount(), 1);
        const auto ir = [&](const QString& titulo) {
            g->setCurrentIndex(g->model()->index(0, ColunaPeloTitulo(g, titulo)));
        };
        g->setFocus();
        ir("CPF Cliente");
        DigitarNaGrade(g, "2");
        EXPECT_EQ(EditorAberto(g), nullptr);
        EXPECT_TRUE(mensagens->saw("Não é possivél alterar registro com este status[Pré-Autorizado]!"));
        t.reject();
    });
    ASSERT_TRUE(TformFarmacia::ExecutarOperacao("ABRIR", {}));
    ASSERT_TRUE(aberta);
    db->exec("delete from farmaciapopular");

    aberta = false;
    dialogos.whenOpened<TformFarmacia>([&](TformFarmacia& t) {
        aberta = true;
        QTableView* g = t.DbgProdEnviar;
        ASSERT_EQ(g->model()->rowCount(), 2);
        const auto coluna = [&](const QString& titulo) { return ColunaPeloTitulo(g, titulo); };
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, coluna("Cod.Solcitação")));
        DigitarNaGrade(g, "9");
        EXPECT_EQ(EditorAberto(g), nullptr) << "the request code is only shown";

        g->setCurrentIndex(g->model()->index(0, coluna("Data Solicitação")));
        DigitarNaGrade(g, "05032026");
        TeclaNaGrade(g, Qt::Key_Return);
        EXPECT_EQ(g->currentIndex().column(), coluna("Data Solicitação") + 1);
        g->setCurrentIndex(g->model()->index(0, coluna("CPF Cliente")));
        DigitarNaGrade(g, "123456789091");
        TeclaNaGrade(g, Qt::Key_Tab);
        g->setCurrentIndex(g->model()->index(0, coluna("Status")));
        TeclaNaGrade(g, Qt::Key_Return);
        EXPECT_TRUE(t.EdDataReceita->hasFocus());
        EXPECT_EQ(value("select concat(cpfcli,'|',datasolicitacao) from farmaciapopular where "
                        "codigofornecedor='789P1'"),
                  "12345678909|2026-03-05")
            << "the CPF takes its 11 characters";

        // Esc in a cell gives the row back as stored.
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, coluna("CPF Cliente")));
        TeclaNaGrade(g, Qt::Key_F2);
        QTest::keyClick(AlvoDaTecla(g), Qt::Key_A, Qt::ControlModifier);
        DigitarNaGrade(g, "999");
        TeclaNaGrade(g, Qt::Key_Escape);
        EXPECT_EQ(g->model()->index(0, coluna("CPF Cliente")).data().toString(), "12345678909");
        t.BtGravar->click();
        EXPECT_EQ(value("select cpfcli from farmaciapopular where codigofornecedor='789P1'"), "12345678909");
        mensagens->answer("SIM");
        t.reject();
    });
    ASSERT_TRUE(TformFarmacia::ExecutarOperacao("ABRIR", {}));
    ASSERT_TRUE(aberta);
}

// The reversal list: the current row's authorised amounts and message history below the list;
// the filter panel opens on the authorisation box, "Filtrar" narrows the list (the value columns
// hidden again, even after the edit mode showed them), "Cancelar" brings back the latest requests
// and "Fechar" only hides the panel; Enter in a box moves to the next one.
TEST_F(FarmaciaTelaTest, ListaDeEstornoComFiltroEValoresDaLinha)
{
    db->exec(
        "insert into farmaciapopular (empresa,codigosolicitafarmacia,status,numero,codigofornecedor,cpfcli,"
        "codigoautsus,qtdeautorizada,vlpaciente,vlsus,mensagem) values "
        "('LOJA','00000007','Venda Fechada','VN-1','789A','11111111111','500',1,3.5,1226.5,"
        "'Fase 1 - Autorizado'),"
        "('LOJA','00000008','Venda Fechada','VN-2','789B','22222222222','600',2,0,40,'Fase 1 - Outro')");
    mensagens->answer("SIM");
    bool aberta = false;
    dialogos.whenOpened<TformFarmacia>([&](TformFarmacia& t) {
        aberta = true;
        QTableView* g = t.DbgProdEnviar;
        const auto oculta = [g](const QString& titulo) {
            const int c = ColunaPeloTitulo(g, titulo);
            return c >= 0 && g->isColumnHidden(c);
        };
        const auto codigos = [g] {
            QStringList r;
            for (int i = 0; i < g->model()->rowCount(); ++i)
                r << g->model()->index(i, 0).data().toString();
            return r.join(",").toStdString();
        };
        ASSERT_EQ(codigos(), "00000008,00000007");
        EXPECT_EQ(t.EdVlSus->text(), "40,00");
        EXPECT_EQ(t.MmMensagem->toPlainText(), "Fase 1 - Outro");

        t.FiltroOff->click();
        EXPECT_TRUE(t.PnFiltro->isVisible());
        EXPECT_TRUE(t.FilCodAutorizaSus->hasFocus());
        QTest::keyClick(t.FilCodAutorizaSus, Qt::Key_Return);
        EXPECT_TRUE(t.filDataSolicita->hasFocus()) << "Enter moves to the next box";
        QTest::keyClicks(t.FilCpfCliente, "111.111.111-11");
        t.SpeedButton1->click();
        EXPECT_FALSE(t.PnFiltro->isVisible());
        ASSERT_EQ(codigos(), "00000007");
        EXPECT_EQ(t.EdQtdeAutorizada->text(), "1");
        EXPECT_EQ(t.EdVlPaciente->text(), "3,50");
        EXPECT_EQ(t.EdVlSus->text(), "1.226,50");
        EXPECT_EQ(t.MmMensagem->toPlainText(), "Fase 1 - Autorizado");
        EXPECT_TRUE(t.EdVlSus->isReadOnly());

        t.BtEditar->click(); // "SIM"
        EXPECT_FALSE(oculta("R$ SUS"));
        t.EdCrm->setFocus();
        QTest::keyClick(t.EdCrm, Qt::Key_Return);
        EXPECT_TRUE(t.EdCrmUf->hasFocus());
        t.FiltroOff->click();
        t.SpeedButton1->click();
        EXPECT_TRUE(oculta("R$ SUS"));
        EXPECT_TRUE(oculta("Qtde Autoriz"));

        t.FiltroOff->click();
        t.SpeedButton3->click(); // "Fechar": the list stays as it is
        EXPECT_FALSE(t.PnFiltro->isVisible());
        EXPECT_EQ(codigos(), "00000007");
        t.FiltroOff->click();
        t.SpeedButton2->click(); // "Cancelar": the latest requests again
        EXPECT_FALSE(t.PnFiltro->isVisible());
        EXPECT_EQ(codigos(), "00000008,00000007");
        t.reject();
    });
    ASSERT_TRUE(TformFarmacia::ExecutarOperacao("CANCELAR", {}));
    ASSERT_TRUE(aberta);
}

// Closing asks to give up the unsent requests only when the list shows one: a list filtered to a
// closed sale closes without the question (which says "SIM" by itself) and another till's request
// being typed stays.
TEST_F(FarmaciaTelaTest, FecharSemPedidoAbertoNaListaNaoApagaOutroCaixa)
{
    db->exec(
        "insert into farmaciapopular (empresa,codigosolicitafarmacia,status,numero,codigofornecedor,cpfcli,"
        "maquina) values "
        "('LOJA','00000007','Venda Fechada','VN-1','789A','11111111111','a0'),"
        "('LOJA','00000008','Aberto',null,'789B','33333333333','b7')");
    const struct
    {
        const char* nome;
        const char* cpfFiltro; // empty: the latest requests, the open one among them
        bool pergunta;
    } casos[] = {
        {"lista filtrada na venda fechada", "111.111.111-11", false},
        {"lista com o pedido aberto", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.pergunta)
            mensagens->answer("SIM");
        dialogos.whenOpened<TformFarmacia>([&](TformFarmacia& t) {
            if (*c.cpfFiltro) {
                t.FiltroOff->click();
                QTest::keyClicks(t.FilCpfCliente, c.cpfFiltro);
                t.SpeedButton1->click();
                ASSERT_EQ(t.DbgProdEnviar->model()->rowCount(), 1);
            }
            t.reject();
            EXPECT_FALSE(t.isVisible());
        });
        ASSERT_TRUE(TformFarmacia::ExecutarOperacao("CANCELAR", {}));
        EXPECT_EQ(mensagens->saw("deseja desistir dos lançamentos ?"), c.pergunta);
        EXPECT_EQ(count("select count(*) from farmaciapopular where status='Aberto'"), c.pergunta ? 0 : 1);
    }
}

// "Incluir" in the reversal and query list: a new row on the request's date, typed and saved,
// stored as an open request of this company, machine and checkout salesperson; it joins the
// request stood on while that one is still open, and takes the next code otherwise.
TEST_F(FarmaciaTelaTest, IncluirLinhaSemCodigoDeSolicitacao)
{
    const struct
    {
        const char* nome;
        const char* existente; // the row already listed; empty: none
        const char* codigo;    // the code the new row is stored under
    } casos[] = {
        {"lista vazia", "", "00000001"},
        {"pedido ainda aberto", "('LOJA','00000007','Aberto',null,'789X')", "00000007"},
        {"pedido já fechado", "('LOJA','00000041','Venda Fechada','VN-1','789X')", "00000042"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from farmaciapopular");
        if (*c.existente)
            db->exec(QString("insert into farmaciapopular (empresa,codigosolicitafarmacia,status,numero,"
                             "codigofornecedor) values ") +
                     c.existente);
        bool aberta = false;
        dialogos.whenOpened<TformFarmacia>([&](TformFarmacia& t) {
            aberta = true;
            QTableView* g = t.DbgProdEnviar;
            const auto coluna = [g](const QString& titulo) { return ColunaPeloTitulo(g, titulo); };
            ASSERT_TRUE(t.BtIncluir->isVisibleTo(&t));
            const int antes = g->model()->rowCount();
            t.BtIncluir->click();
            ASSERT_EQ(g->model()->rowCount(), antes + 1);
            EXPECT_EQ(g->currentIndex().column(), coluna("Data Solicitação")) << "the third column";
            EXPECT_TRUE(g->hasFocus());
            const int linha = g->currentIndex().row();
            DigitarNaGrade(g, "05032026");
            TeclaNaGrade(g, Qt::Key_Return);
            g->setCurrentIndex(g->model()->index(linha, coluna("CPF Cliente")));
            DigitarNaGrade(g, "12345678909");
            TeclaNaGrade(g, Qt::Key_Tab);
            t.BtGravar->click();
            EXPECT_EQ(value("select concat_ws('|',codigosolicitafarmacia,empresa,maquina,vendedor,status,"
                            "datasolicitacao) from farmaciapopular where cpfcli='12345678909'"),
                      QString(c.codigo) + "|LOJA|a0|JOAO|Aberto|2026-03-05");
            mensagens->answer("SIM");
            t.reject();
        });
        ASSERT_TRUE(TformFarmacia::ExecutarOperacao("CANCELAR", {}));
        ASSERT_TRUE(aberta);
    }
}

// The linked receipt of a closed programme sale prints on this machine's consumer-note printer
// when one is set, not on the default printer.
TEST_F(FarmaciaTelaTest, CupomVinculadoNaImpressoraDaNotaConsumidor)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString padrao = "FarmaciaTela_padrao_" + pid;
    const QString consumidor = "FarmaciaTela_consumidor_" + pid;
    AdicionarFilaCaptura(padrao);
    const QString saida = AdicionarFilaCaptura(consumidor);
    DefinirImpressoraPadrao(padrao);
    ajuste("ImpressoraNotaConsumidor", consumidor);
    ProgramaFarmaciaTeste programa;
    db->exec("update empresa set farmaciausuario='FARM01',farmaciasenha='segredoFarmacia',"
             "farmaciaambiente='Homologação',cnpj='12.345.678/0001-90',farmaciapagamento='FARMACIA POPULAR' "
             "where descricao='LOJA'");
    db->exec("insert into farmaciapopular (empresa,codigosolicitafarmacia,codigofornecedor,descricao,status,"
             "codigoautsus,cupomfiscal,qtdeautorizada,vlsus,vlpaciente,maquina,numero) values "
             "('LOJA','00000007','789P1','P1','Aguardando Fechamento','123456','000451',1,9,1,'a0','VN-9')");
    struct Pasta
    {
        QString antes = PastaSistema;
        ~Pasta() { PastaSistema = antes; }
    } pasta;
    PastaSistema = programa.servidor->root.path();
    ASSERT_TRUE(TformFarmacia::ExecutarOperacao("VINCULADO", "VN-9"));
    EXPECT_EQ(value("select status from farmaciapopular"), "Venda Fechada");
    EXPECT_EQ(EsperarTrabalhosConcluidos(consumidor, 1), 1);
    EXPECT_TRUE(EsperarSaidaCups(saida).contains("CUPOM VINCULADO"));
    cups_job_t* jobs = nullptr;
    const int noPadrao =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, padrao.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(noPadrao, jobs);
    EXPECT_EQ(noPadrao, 0);
}
