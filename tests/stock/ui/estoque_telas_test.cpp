#include "core/config/settings.h"
#include "core/documents/documentos_fixture.h"
#include "core/documents/stock_checks.h"
#include "core/documents/stock_postings.h"
#include "core/documents/transferencia_estoque.h"
#include "core/services/janelas_registradas.h"
#include "platform/ui/progress_service.h"
#include "stock/ui/contagem_estoque_tela.h"
#include "stock/ui/janelas_estoque.h"
#include "stock/ui/transferencia_tela.h"
#include "support/widgets/digitar_grade.h"

#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The stock screens and the count engine they install, on the test's own server.
class EstoqueTelasTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"produtos", "producao", "matprima", "saldohst", "validade", "unidade", "serie",
                       "seriecp", "serievn", "grupo", "subgrupo", "fornec"});
        tabelas({"configfiscal"});
        RegistrarJanelasEstoque();
    }
    void TearDown() override
    {
        InstalarContagemSaldo({});
        LimparJanelasRegistradas();
        DocumentosTest::TearDown();
    }
};

TEST_F(EstoqueTelasTest, ShortBalanceRecountRunsTheRealEngine)
{
    produto("P1", 50);
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','CP-1','2'),('LOJA','VN-1','1')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
             "('LOJA','CP-1','2','P1','UN',8,'2024-01-01'),('LOJA','VN-1','1','P1','UN',3,'2024-01-02')");
    EXPECT_DOUBLE_EQ(RecontarSaldo("P1", "LOJA", false, false, nullptr), 5);
    EXPECT_DOUBLE_EQ(saldo("P1"), 5);
    EXPECT_FALSE(mensagens->saw("não está disponível"));
}

// The recount of one product in one company gives it the reserved quantity of its open
// reservations, rebuilds its own batches, and leaves the batches of the company that wrote an item
// off its stock as they were, however often it runs.
TEST_F(EstoqueTelasTest, OneProductRecountKeepsItsReservationsAndTheOtherCompanysBatches)
{
    produto("P1", 50, ",reservado", ",9");
    db->exec("insert into estoque (empresa,codigo,unidade,tipoproduto,saldo) values "
             "('FILIAL','P1','UN','Produto',40)");
    db->exec("insert into venda (empresa,numero,tipo,data,pedidofim) values "
             "('LOJA','CP-1','2','2024-01-01',null),"
             "('LOJA','RS-1','H',curdate(),curdate()+interval 5 day)," // open
             "('LOJA','RS-2','H',curdate(),curdate()-interval 1 day)," // lapsed
             "('FILIAL','VN-1','1','2024-01-03',null)");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,lote,empresabaixa,data) values "
             "('LOJA','CP-1','2','P1','UN',8,'L1','','2024-01-01'),"
             "('LOJA','RS-1','H','P1','UN',2,'L1','',curdate()),"
             "('LOJA','RS-2','H','P1','UN',1,'L1','',curdate()),"
             "('FILIAL','VN-1','1','P1','UN',3,'L1','LOJA','2024-01-03')"); // off the store's stock
    db->exec("insert into validade (empresa,codigo,lote,saldo) values ('LOJA','P1','L1',999),"
             "('FILIAL','P1','L1',40)");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_DOUBLE_EQ(RecontarSaldo("P1", "LOJA", false, false, nullptr), 8 - 2 - 1 - 3);
        EXPECT_EQ(value("select concat(round(saldo,2),'/',round(reservado,2)) from estoque where "
                        "codigo='P1' and empresa='LOJA'"),
                  "2.00/2.00");
        // A batch counts by the item's company: the branch's sale is in the branch's batch.
        EXPECT_EQ(value("select group_concat(empresa,'=',round(saldo,2) order by empresa) from validade"),
                  "FILIAL=40.00,LOJA=5.00");
    }
}

TEST_F(EstoqueTelasTest, TheRecountWindowCountsInTheBackground)
{
    produto("P1", 50);
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','CP-1','2')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
             "('LOJA','CP-1','2','P1','UN',8,'2024-01-01')");
    auto* tela = new TFrmContagemEstoque;
    // The window is fitted to the screen as every form is, its buttons carry their glyphs.
    EXPECT_TRUE(tela->property("ajustarTela").toBool());
    EXPECT_FALSE(tela->BtSiga->icon().isNull());
    EXPECT_FALSE(tela->BtSaida->icon().isNull());
    tela->MostraContagem(false, {});
    EXPECT_TRUE(tela->PnProgresso->isHidden());
    const ResultadoContagem r = tela->BtSigaClick(true);
    EXPECT_TRUE(r.executada) << r.erro.toStdString();
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
    EXPECT_TRUE(tela->LbProgresso->text().startsWith("ANA, contagem concluída com sucesso"));
    // The stage gauge took one step per stage of the full count, the history's included.
    EXPECT_FALSE(tela->PnProgresso->isHidden());
    EXPECT_EQ(tela->Etapa->maximum(), 10);
    EXPECT_EQ(tela->Etapa->value(), 10);
    delete tela;
}

// The full count makes the history table when the database lacks it, or lacks its recno, and
// counts as it would with the table there.
TEST_F(EstoqueTelasTest, TheFullCountMakesTheHistoryTableWhenItIsMissing)
{
    produto("P1", 50);
    db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','CP-1','2')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
             "('LOJA','CP-1','2','P1','UN',8,'2024-01-01')");
    for (const char* preparo : {"drop table saldohst", "alter table saldohst drop column recno"}) {
        SCOPED_TRACE(preparo);
        db->exec(preparo);
        auto* tela = new TFrmContagemEstoque;
        tela->MostraContagem(false, {});
        const ResultadoContagem r = tela->BtSigaClick(true);
        EXPECT_TRUE(r.executada) << r.erro.toStdString();
        EXPECT_DOUBLE_EQ(saldo("P1"), 8);
        EXPECT_EQ(value("select count(*) from saldohst where codigo='P1' and recno is not null"), "1");
        delete tela;
    }
}

// "Siga" runs the full count, which also drops an item left without its document; Alt+S runs the
// quick count, which only counts the balances and closes the window.
TEST_F(EstoqueTelasTest, SigaRunsTheFullCountAndAltSTheQuickOne)
{
    for (const bool completa : {true, false}) {
        SCOPED_TRACE(completa ? "Siga" : "Alt+S");
        db->exec("delete from estoque");
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        produto("P1", 50);
        db->exec("insert into venda (empresa,numero,tipo) values ('LOJA','CP-1','2')");
        db->exec("insert into vendadet (empresa,numero,tipo,codigo,unidade,qtde,data) values "
                 "('LOJA','CP-1','2','P1','UN',8,'2024-01-01'),('LOJA','VN-9','1','P1','UN',1,'2024-01-02')");
        QPointer<TFrmContagemEstoque> tela = new TFrmContagemEstoque;
        tela->MostraContagem(false, {});
        if (completa)
            tela->BtSiga->click();
        else
            QTest::keyClick(tela, Qt::Key_S, Qt::AltModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_DOUBLE_EQ(saldo("P1"), completa ? 8 : 7);
        EXPECT_EQ(value("select count(*) from vendadet where numero='VN-9'"), completa ? "0" : "1");
        EXPECT_EQ(tela.isNull(), !completa); // the quick count closes the window
        if (completa) {
            // The full count's window closes by itself 20 seconds later, or at once with Esc.
            EXPECT_TRUE(tela->TempoSaida->isActive());
            EXPECT_EQ(tela->TempoSaida->interval(), 20000);
            tela->BtSaida->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(tela.isNull());
        }
        delete tela.data();
    }
}

TEST_F(EstoqueTelasTest, ReplenishmentTransferMovesTheShortfallInOneUnit)
{
    db->exec("insert into estoque "
             "(empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,minimo,precocusto) values "
             "('LOJA','P1','PRODUTO 1','UN','S','Produto',30,2,2.5),('FILIAL','P1','PRODUTO "
             "1','UN','S','Produto',1,10,0),"
             "('LOJA','P2','PRODUTO 2','UN','S','Produto',4,0,1),('FILIAL','P2','PRODUTO "
             "2','UN','S','Produto',0,9,0),"
             "('LOJA','P3','PRODUTO 3','UN','S','Produto',5,0,1)");
    EXPECT_EQ(CapturarTransferencia("LOJA", "LOJA", {}), "CbCapOrigem");
    {
        // The capture tells each stage while it runs and closes its notice at the end.
        ScopedScriptedProgress progresso;
        EXPECT_TRUE(CapturarTransferencia("LOJA", "FILIAL", {}).isEmpty());
        QStringList alertas;
        for (const auto& rep : progresso->reports)
            if (rep.kind == "alert")
                alertas << rep.text;
        EXPECT_EQ(alertas, (QStringList{"Criando Arquivo de Transferência", "Excluindo não Disponível",
                                        "Ajustando Saldo", ""}));
    }
    const QString lista = TabelaTransferencia();
    EXPECT_TRUE(lista.startsWith("transfere"));
    // P1 lacks 9 at the branch; P2 lacks 9 but the shop has 4: the suggestion stops at 4; P3 is
    // not in the branch and drops out.
    EXPECT_EQ(value("select group_concat(concat(codigo,':',round(sugestao)) order by codigo) from " + lista),
              "P1:9,P2:4");
    const ResultadoTransferencia r = ExecutarTransferencia("LOJA", "FILIAL");
    ASSERT_TRUE(r.feita);
    EXPECT_TRUE(r.numeroEntrada.startsWith("EI")) << r.numeroEntrada.toStdString();
    EXPECT_TRUE(r.numeroSaida.startsWith("SI")) << r.numeroSaida.toStdString();
    EXPECT_DOUBLE_EQ(saldo("P1"), 21);
    EXPECT_DOUBLE_EQ(saldo("P1", "FILIAL"), 10);
    EXPECT_DOUBLE_EQ(saldo("P2", "FILIAL"), 4);
    EXPECT_DOUBLE_EQ(r.total, 9 * 2.5 + 4);
    EXPECT_EQ(count("select count(*) from " + lista), 0);
    EXPECT_EQ(value("select placa from venda where numero='" + r.numeroEntrada + "'"), r.numeroSaida);
}

// "Siga" on a list whose companies are the same or left empty (the list keeps no companies: the
// window opened again shows them empty) refuses with the focus on the company to mend, and
// writes nothing: a transfer from or to no company would leave documents of no company.
TEST_F(EstoqueTelasTest, ReplenishmentExecutionRefusesTheSameOrAnEmptyCompany)
{
    db->exec("insert into estoque "
             "(empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,minimo,precocusto) values "
             "('LOJA','P1','PRODUTO 1','UN','S','Produto',30,2,2.5),"
             "('FILIAL','P1','PRODUTO 1','UN','S','Produto',1,10,0)");
    ASSERT_TRUE(CapturarTransferencia("LOJA", "FILIAL", {}).isEmpty());
    const QString lista = TabelaTransferencia();
    const int documentos = count("select count(*) from venda");
    const struct
    {
        const char *origem, *destino, *mensagem, *foco;
    } casos[] = {
        {"LOJA", "LOJA", "ANA, empresa destino não pode ser igual a origem !!!", "CbDestino"},
        {"", "FILIAL", "ANA, defina a Empresa Origem para transferir !!!", "CbOrigem"},
        {"LOJA", "", "ANA, defina a Empresa Destino para transferir !!!", "CbDestino"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " > " + c.destino);
        mensagens->answer("NAO"); // no recount first
        QString focado;
        dialogos.whenOpened<TEstoqueTransferencia>([&](TEstoqueTransferencia& f) {
            f.CbOrigem->setCurrentIndex(f.CbOrigem->findText(c.origem));
            f.CbDestino->setCurrentIndex(f.CbDestino->findText(c.destino));
            f.SigaTransfere->click();
            focado = f.focusWidget() ? f.focusWidget()->objectName() : QString();
            f.SaidaTransfere->click();
        });
        (new TEstoqueTransferencia)->MostraTransfere();
        EXPECT_EQ(mensagens->last().text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(focado, c.foco);
        EXPECT_EQ(count("select count(*) from venda"), documentos);
        EXPECT_EQ(count("select count(*) from " + lista), 1) << "the list stays to be transferred";
    }
}

TEST_F(EstoqueTelasTest, ReplenishmentListIsAdjustedInItsGridAndKeepsTheUsersChanges)
{
    db->exec("insert into estoque "
             "(empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,minimo,precocusto,peso) values "
             "('LOJA','P1','PRODUTO 1','UN','S','Produto',30,2,2.5,1),"
             "('FILIAL','P1','PRODUTO 1','UN','S','Produto',1,10,0,1)");
    const QString lista = TabelaTransferencia();
    const auto coluna = [](QTableView* g, const char* campo) {
        auto* m = g->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == campo)
                return m->index(0, c);
        return QModelIndex();
    };
    // The clerk captures the list, types a suggestion above the shop's balance (refused), then
    // one it has, and unticks the line with Space; Enter closes the window.
    mensagens->answer("NAO"); // no recount first
    QString peso;
    dialogos.whenOpened<TEstoqueTransferencia>([&](TEstoqueTransferencia& f) {
        f.CapturarTransfere->click();
        f.CbCapOrigem->setCurrentText("LOJA");
        f.CbCapDestino->setCurrentText("FILIAL");
        f.SigaCap->click();
        QTableView* g = f.DbgOrigem;
        ASSERT_EQ(g->model()->rowCount(), 1);
        g->setCurrentIndex(coluna(g, "Sugestão"));
        DigitarNaGrade(g, "40");
        TeclaNaGrade(g, Qt::Key_Tab);
        EXPECT_TRUE(
            mensagens->saw("ANA, o saldo sugerido não pode ser maior que o disponivel na Origem !!!"));
        ASSERT_TRUE(EditorAberto(g)) << "the refused suggestion stays to be mended";
        TeclaNaGrade(g, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible()) << "Esc in the cell drops the line's change, not the window";
        EXPECT_EQ(value("select sugestao from " + lista), "9.0000");
        DigitarNaGrade(g, "5.5");
        TeclaNaGrade(g, Qt::Key_Tab);
        peso = f.EdPeso->text();
        g->setCurrentIndex(coluna(g, "Código"));
        TeclaNaGrade(g, Qt::Key_Space);
        TeclaNaGrade(g, Qt::Key_Return);
    });
    auto* tela = new TEstoqueTransferencia;
    tela->MostraTransfere();
    EXPECT_EQ(value("select concat(transfere,'|',sugestao) from " + lista), "N|5.5000");
    EXPECT_EQ(peso, "5,5") << "the weight of the selected lines, at the time the line was saved";

    // Opening the window again shows the list as the user left it.
    mensagens->answer("NAO");
    QString visto;
    dialogos.whenOpened<TEstoqueTransferencia>([&](TEstoqueTransferencia& f) {
        visto = coluna(f.DbgOrigem, "Transfere").data().toString() + "|" +
                coluna(f.DbgOrigem, "Sugestão").data().toString();
        f.SaidaTransfere->click();
    });
    (new TEstoqueTransferencia)->MostraTransfere();
    EXPECT_EQ(visto, "N|5,5");
}

// The capture panel's "Todos" and "Nenhum" tick every line of a list or none, its "Esc" hides it;
// a click on a column title orders the list by that column; lines left out are written in red.
TEST_F(EstoqueTelasTest, ReplenishmentCapturePanelListsAndTheListsOrder)
{
    db->exec("delete from grupo");
    db->exec("insert into grupo (descricao) values ('BELEZA'),('REMEDIOS')");
    db->exec("insert into estoque "
             "(empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,minimo,precocusto,peso) values "
             "('LOJA','P1','PRODUTO B','UN','S','Produto',30,2,2.5,1),"
             "('FILIAL','P1','PRODUTO B','UN','S','Produto',1,10,0,1),"
             "('LOJA','P2','PRODUTO A','UN','N','Produto',30,2,2.5,1),"
             "('FILIAL','P2','PRODUTO A','UN','S','Produto',1,10,0,1)");
    db->exec("update estoque set grupo='BELEZA'");
    const auto marcados = [](QListWidget* l) {
        int n = 0;
        for (int i = 0; i < l->count(); ++i)
            n += l->item(i)->checkState() == Qt::Checked;
        return n;
    };
    const auto coluna = [](QTableView* g, const QString& titulo) {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    };
    mensagens->answer("NAO");
    dialogos.whenOpened<TEstoqueTransferencia>([&](TEstoqueTransferencia& f) {
        f.CapturarTransfere->click();
        EXPECT_EQ(marcados(f.CkGrupo), 2);
        f.BtGrupoNenhum->click();
        EXPECT_EQ(marcados(f.CkGrupo), 0);
        f.BtGrupoTodos->click();
        EXPECT_EQ(marcados(f.CkGrupo), 2);
        f.SaidaCap->click();
        EXPECT_FALSE(f.PnEmpCap->isVisibleTo(&f));
        f.CapturarTransfere->click();
        f.CbCapOrigem->setCurrentText("LOJA");
        f.CbCapDestino->setCurrentText("FILIAL");
        f.SigaCap->click();
        QTableView* g = f.DbgOrigem;
        ASSERT_EQ(g->model()->rowCount(), 2);
        const int codigo = coluna(g, "Código"), descricao = coluna(g, "Descrição");
        // Selected lines first: P1; P2's product is inactive, its line left out and red.
        EXPECT_EQ(g->model()->index(0, codigo).data().toString(), "P1");
        EXPECT_EQ(g->model()->index(1, codigo).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        EXPECT_FALSE(g->model()->index(0, codigo).data(Qt::ForegroundRole).isValid());
        g->horizontalHeader()->sectionClicked(descricao);
        EXPECT_EQ(g->model()->index(0, codigo).data().toString(), "P2");
        g->horizontalHeader()->sectionClicked(codigo);
        EXPECT_EQ(g->model()->index(0, codigo).data().toString(), "P1");
        // Without related units in use their quantity is not shown.
        EXPECT_EQ(coluna(g, "Qtde relac"), -1);
        EXPECT_GE(coluna(g, "Und"), 0);
        f.SaidaTransfere->click();
    });
    const bool usava = Settings().flag("UsaUnidadeRelacionada");
    Settings().set("UsaUnidadeRelacionada", false);
    (new TEstoqueTransferencia)->MostraTransfere();

    // With them in use the unit is chosen with F3 and the line's quantity of it shows.
    Settings().set("UsaUnidadeRelacionada", true);
    mensagens->answer("NAO");
    dialogos.whenOpened<TEstoqueTransferencia>([&](TEstoqueTransferencia& f) {
        EXPECT_GE(coluna(f.DbgOrigem, "Qtde relac"), 0);
        EXPECT_GE(coluna(f.DbgOrigem, "Und [F3]"), 0);
        f.SaidaTransfere->click();
    });
    (new TEstoqueTransferencia)->MostraTransfere();
    Settings().set("UsaUnidadeRelacionada", usava);
}

// The group list restricts the capture when anything in it is ticked, everything included: a
// product without a group is then left out; with nothing ticked every product is captured.
TEST_F(EstoqueTelasTest, ReplenishmentCaptureByTickedGroups)
{
    db->exec("delete from grupo");
    db->exec("insert into grupo (descricao) values ('BELEZA'),('REMEDIOS')");
    db->exec("insert into estoque "
             "(empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,minimo,grupo) values "
             "('LOJA','P1','PRODUTO 1','UN','S','Produto',30,0,'BELEZA'),"
             "('FILIAL','P1','PRODUTO 1','UN','S','Produto',1,10,'BELEZA'),"
             "('LOJA','P2','PRODUTO 2','UN','S','Produto',30,0,'REMEDIOS'),"
             "('FILIAL','P2','PRODUTO 2','UN','S','Produto',1,10,'REMEDIOS'),"
             "('LOJA','P3','PRODUTO 3','UN','S','Produto',30,0,''),"
             "('FILIAL','P3','PRODUTO 3','UN','S','Produto',1,10,'')");
    const struct
    {
        const char* marcar; // "todos", "nenhum" or the one group ticked
        const char* capturados;
    } casos[] = {{"todos", "P1,P2"}, {"nenhum", "P1,P2,P3"}, {"REMEDIOS", "P2"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.marcar);
        mensagens->answer("NAO");
        dialogos.whenOpened<TEstoqueTransferencia>([&](TEstoqueTransferencia& f) {
            f.CapturarTransfere->click();
            const QString marcar = caso.marcar;
            if (marcar == "todos") {
                f.BtGrupoTodos->click();
            } else {
                f.BtGrupoNenhum->click();
                for (int i = 0; i < f.CkGrupo->count(); ++i)
                    if (f.CkGrupo->item(i)->text() == marcar)
                        f.CkGrupo->item(i)->setCheckState(Qt::Checked);
            }
            f.CbCapOrigem->setCurrentText("LOJA");
            f.CbCapDestino->setCurrentText("FILIAL");
            f.SigaCap->click();
            f.SaidaTransfere->click();
        });
        (new TEstoqueTransferencia)->MostraTransfere();
        EXPECT_EQ(value("select group_concat(codigo order by codigo) from " + TabelaTransferencia()),
                  caso.capturados);
    }
}
