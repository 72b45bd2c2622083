#include "production/ui/impressao_producao.h"
#include "production/ui/janelas_producao.h"
#include "production/ui/movimento_producao.h"

#include "account/ui/vida_cliente.h"
#include "admin/ui/visualizar.h"
#include "checkout/ui/lista_produtos_tela.h"
#include "core/services/janelas_registradas.h"
#include "documents/ui/estoque_saida.h"
#include "documents/ui/pagamento_venda.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/pre_imprime_novo.h"
#include "production/producao_fixture.h"
#include "schema/table_registry.h"
#include "support/widgets/digitar_grade.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/modelo_grade_editavel.h"

#include <QApplication>
#include <QBrush>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

// The screen offscreen over the private server, for a user who sees the three kinds.
class TelaProducaoTest : public ProducaoTest
{
protected:
    void SetUp() override
    {
        ProducaoTest::SetUp();
        if (IsSkipped())
            return;
        direitos({"producaover", "orproducaover", "producaocanceladaver", "producaovervalores",
                  "orproducaovervalores", "producaolancardespesa", "producaolancarreceita"});
    }
    void TearDown() override
    {
        tela.reset();
        ProducaoTest::TearDown();
    }
    TMovimentoProducao& abrir()
    {
        tela = std::make_unique<TMovimentoProducao>();
        tela->show();
        return *tela;
    }
    QStringList numeros(TMovimentoProducao& t)
    {
        QStringList n;
        for (t.Producao.first(); !t.Producao.eof(); t.Producao.next())
            n << t.Producao.fieldByName("Numero").asString();
        t.Producao.first();
        return n;
    }
    std::unique_ptr<TMovimentoProducao> tela;
};

TEST_F(TelaProducaoTest, TheOpenerShowsOneOrderOrTheWholeListOfTheKind)
{
    const QString um = ordem("OP-1");
    ordem("OP-2");
    ordem("OR-1", "3");
    LimparJanelasRegistradas();
    RegistrarJanelasProducao();
    QStringList vistos;
    QString titulo;
    dialogos.whenOpened<TMovimentoProducao>([&](TMovimentoProducao& t) {
        vistos = numeros(t);
        titulo = t.windowTitle();
        t.close();
    });
    PedidoDocumento pedido;
    pedido.registro = um;
    ASSERT_TRUE(AbrirDocumentoRegistrado("Produção", pedido));
    EXPECT_EQ(vistos, QStringList{"OP-1"});
    EXPECT_EQ(titulo, "Ordem de Produção Qtde=( 1 )");

    dialogos.whenOpened<TMovimentoProducao>([&](TMovimentoProducao& t) {
        vistos = numeros(t);
        t.close();
    });
    ASSERT_TRUE(AbrirDocumentoRegistrado("Produção", PedidoDocumento{}));
    EXPECT_EQ(vistos, (QStringList{"OP-1", "OP-2"}));
    LimparJanelasRegistradas();
}

// The messenger's window steps aside while the screen is open and comes back to its normal state
// when the screen closes, even after it was minimised meanwhile.
TEST_F(TelaProducaoTest, TheMessengerStepsAsideWhileTheScreenIsOpen)
{
    auto mensageiro = std::make_unique<QWidget>();
    mensageiro->setObjectName("TropperUsuario");
    mensageiro->show();
    TMovimentoProducao& t = abrir();
    EXPECT_TRUE(mensageiro->isMinimized());
    mensageiro->showMinimized();
    t.close();
    (void)tela.release(); // the screen deletes itself once closed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mensageiro->isMinimized());
}

// The top bar shows the user's name one letter a line and the company's logo; the order grid its
// vertical caption.
TEST_F(TelaProducaoTest, TheTopBarShowsTheUserAndTheCompanysLogo)
{
    QImage logo(30, 10, QImage::Format_RGB32);
    logo.fill(Qt::green);
    EstadoVariaveis().EmpresaLogo = logo;
    TMovimentoProducao& t = abrir();
    EstadoVariaveis().EmpresaLogo = QImage();
    EXPECT_EQ(t.PnNomeOutro->toPlainText(), "A\nN\nA");
    EXPECT_EQ(t.PnNomeOutro->toolTip(), "ANA");
    EXPECT_EQ(t.Memo3->text(), "P\ne\nd\ni\nd\no\ns");
    EXPECT_FALSE(t.ImCliente->pixmap().isNull());
    EXPECT_EQ(t.MemoProducao->toolTip(), "Descrição Livre");
}

TEST_F(TelaProducaoTest, TheTypeSelectorListsTheKindsTheUserMaySee)
{
    ordem("OP-1");
    ordem("OR-1", "3");
    direitos({"orproducaover"});
    TMovimentoProducao& t = abrir();
    ASSERT_EQ(t.CbTipo->count(), 1);
    EXPECT_EQ(t.CbTipo->currentText(), "Orçamento");
    EXPECT_EQ(numeros(t), QStringList{"OR-1"});
    EXPECT_TRUE(t.BtEntrega->isVisible());
    EXPECT_EQ(t.windowTitle(), "Orçamento Qtde=( 1 )");
}

// Each kind captions the customer as its keys work, shows the order's origin, conclusion, RPS and
// invoice where they belong, keeps the payments page from quotes and greys a cancelled order's memos.
// The cancelled kind leaves the conclusion, RPS and invoice as the kind before it left them.
TEST_F(TelaProducaoTest, EachKindCaptionsTheCustomerAndShowsItsColumnsAndPages)
{
    ordem("OP-1");
    TMovimentoProducao& t = abrir();
    auto* modelo = qobject_cast<DatasetModel*>(t.DbgProducao->model());
    auto oculta = [&](const char* campo) {
        return t.DbgProducao->isColumnHidden(modelo->columnOfField(campo));
    };
    auto pagamentos = [&] {
        for (int i = 0; i < t.PgRodape->count(); ++i)
            if (t.PgRodape->widget(i)->objectName() == "PgPagamentos")
                return t.PgRodape->isTabVisible(i);
        ADD_FAILURE();
        return false;
    };
    struct Caso
    {
        const char* tipo;
        const char* legenda;
        bool origem, conclusao, pagina;
        QColor memo;
    };
    const QColor janela = t.palette().color(QPalette::Base);
    const Caso casos[] = {
        {"Orçamento", "[F3] Cliente [F4] Cliente Potencial", false, false, false, janela},
        {"Cancelada", "Cliente", true, false, true, QColor(192, 192, 192)},
        {"Produção", "Cliente [F3]", true, true, true, janela},
        {"Cancelada", "Cliente", true, true, true, QColor(192, 192, 192)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        t.CbTipo->setCurrentText(QString::fromUtf8(c.tipo));
        ASSERT_EQ(t.CbTipo->currentText(), QString::fromUtf8(c.tipo));
        EXPECT_EQ(modelo->headerData(modelo->columnOfField("Cliente"), Qt::Horizontal).toString(),
                  QString::fromUtf8(c.legenda));
        EXPECT_EQ(oculta("orcamentoorigem"), !c.origem);
        for (const char* campo : {"Conclusao", "rps", "NF"})
            EXPECT_EQ(oculta(campo), !c.conclusao) << campo;
        EXPECT_EQ(pagamentos(), c.pagina);
        EXPECT_EQ(t.MemoProducao->palette().color(QPalette::Base), c.memo);
        EXPECT_EQ(t.MemoDetalhe->palette().color(QPalette::Base), c.memo);
    }
}

TEST_F(TelaProducaoTest, FilterPanelNarrowsTheListAndCancelBringsItBack)
{
    ordem("OP-1");
    ordem("OP-2");
    db->exec("update producao set cliente='MARIA' where numero='OP-2'");
    TMovimentoProducao& t = abrir();
    EXPECT_EQ(numeros(t).size(), 2);
    t.BtFiltro->click();
    EXPECT_TRUE(t.PnFiltro->isVisible());
    t.ClienteFiltro->setText("MAR");
    t.FiltroSiga->click();
    EXPECT_FALSE(t.PnFiltro->isVisible());
    EXPECT_EQ(numeros(t), QStringList{"OP-2"});
    EXPECT_EQ(t.BtFiltro->text(), "&Filtro on");
    t.ClienteFiltro->setText("X' or '1'='1");
    t.FiltroSiga->click();
    EXPECT_TRUE(numeros(t).isEmpty());
    t.BtFiltro->click();
    t.CancelaFiltro->click();
    EXPECT_EQ(numeros(t).size(), 2);
    EXPECT_FALSE(t.PnFiltro->isVisible());
    EXPECT_EQ(t.ClienteFiltro->text(), "X' or '1'='1"); // the fields keep their texts
}

// The panel's buttons act while it is open; closing it by "Esc", the Esc key, filtering or
// cancelling gives the order grid back; a wrong emission date names its field and filters nothing.
TEST_F(TelaProducaoTest, FilterPanelButtonsFollowItsOpeningAndAWrongEmissionDateNamesItsField)
{
    db->exec("insert into vendedor (Empresa,Nome) values ('LOJA','BETO')");
    ordem("OP-1");
    ordem("OP-2");
    db->exec("update producao set cliente='MARIA' where numero='OP-2'");
    TMovimentoProducao& t = abrir();
    const auto fechado = [&](const char* como) {
        SCOPED_TRACE(como);
        EXPECT_FALSE(t.PnFiltro->isVisible());
        EXPECT_TRUE(t.BtFiltro->isEnabled());
        EXPECT_FALSE(t.CancelaFiltro->isEnabled());
        EXPECT_FALSE(t.LimpaCampos->isEnabled());
        EXPECT_EQ(t.FiltroSiga->text(), "Filtrar");
    };
    const auto abrirPainel = [&] {
        t.BtFiltro->click();
        ASSERT_TRUE(t.PnFiltro->isVisible());
        EXPECT_FALSE(t.BtFiltro->isEnabled());
        EXPECT_TRUE(t.CancelaFiltro->isEnabled());
        EXPECT_TRUE(t.LimpaCampos->isEnabled());
        EXPECT_EQ(t.FiltroSiga->text(), "&Filtrar");
    };
    fechado("ao abrir a tela");
    // The direction pair starts with neither ticked; ticking one unticks the other.
    EXPECT_FALSE(t.CkDecrescente->isChecked());
    EXPECT_FALSE(t.CkCrescente->isChecked());
    t.CkDecrescente->setChecked(true);
    t.CkCrescente->setChecked(true);
    EXPECT_FALSE(t.CkDecrescente->isChecked());
    ASSERT_TRUE(t.findChild<QPushButton*>("Del"));
    EXPECT_EQ(t.findChild<QPushButton*>("Del")->toolTip(), "Click no Campo e Tecle DEL");

    abrirPainel();
    t.ClienteFiltro->setText("MAR");
    const struct
    {
        QLineEdit* campo;
        const char* mensagem;
    } datas[] = {{t.EmissaoInicioFiltro, "ANA a data Inicial está Incorreta, por favor Verifique."},
                 {t.EmissaoFimFiltro, "ANA a data Final está Incorreta, por favor Verifique."}};
    for (const auto& d : datas) {
        SCOPED_TRACE(d.mensagem);
        d.campo->setText("31/02/2026");
        EXPECT_THROW(t.FiltroSigaClick(), SilentAbort);
        EXPECT_EQ(mensagens->last().text, d.mensagem);
        EXPECT_TRUE(t.PnFiltro->isVisible());
        EXPECT_EQ(numeros(t).size(), 2);
        d.campo->clear();
    }

    ASSERT_GE(t.FuncionarioFiltro->findText("BETO"), 0);
    t.FuncionarioFiltro->setCurrentText("BETO");
    QTest::keyClick(t.FuncionarioFiltro, Qt::Key_Delete);
    EXPECT_TRUE(t.FuncionarioFiltro->currentText().isEmpty());
    EXPECT_EQ(t.FuncionarioFiltro->currentIndex(), -1);

    QTest::keyClick(&t, Qt::Key_Escape);
    fechado("pela tecla Esc");
    EXPECT_EQ(numeros(t).size(), 2);
    abrirPainel();
    t.SaidaObjetos->click();
    fechado("pelo botão Esc");
    abrirPainel();
    t.FiltroSiga->click();
    fechado("filtrando");
    EXPECT_EQ(numeros(t), QStringList{"OP-2"});
    abrirPainel();
    t.CancelaFiltro->click();
    fechado("anulando o filtro");
    EXPECT_EQ(numeros(t).size(), 2);
}

// The conclusion date of an item is hidden for quotes, shown for orders; the cancelled view keeps it
// as the view before left it.
TEST_F(TelaProducaoTest, TheItemConclusionColumnFollowsTheViewAndTheCancelledViewKeepsIt)
{
    ordem("OP-1");
    TMovimentoProducao& t = abrir();
    ASSERT_EQ(t.CbTipo->count(), 3);
    const struct
    {
        const char* visao;
        bool oculta;
    } passos[] = {{"Produção", false},
                  {"Cancelada", false},
                  {"Orçamento", true},
                  {"Cancelada", true},
                  {"Produção", false}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.visao);
        t.CbTipo->setCurrentText(p.visao);
        EXPECT_EQ(t.DbgProdutos->isColumnHidden(13), p.oculta);
    }
}

TEST_F(TelaProducaoTest, ProfitBoxesShowEachOrdersOwnFiguresAndTheNegativeFilterUsesThem)
{
    ordem("OP-1");
    ordem("OP-2");
    db->exec("update producao set total=100");
    const QString i = item("OP-1", "01", "P1", 1);
    const QString j = item("OP-2", "01", "P1", 1);
    materia("OP-1", i, "M1", 1, "LOJA", 30);
    materia("OP-2", j, "M1", 1, "LOJA", 130);
    TMovimentoProducao& t = abrir();
    ASSERT_EQ(t.Producao.fieldByName("Numero").asString(), "OP-1");
    EXPECT_EQ(t.EdCustoMatPrima->text(), "30,00");
    EXPECT_EQ(t.LucroReal->text(), "70,00");
    EXPECT_EQ(t.EdLucroPercentual->text(), "70,00");
    t.CkLucroNegativo->setChecked(true);
    t.FiltroSiga->click();
    EXPECT_EQ(numeros(t), QStringList{"OP-2"});
    EXPECT_EQ(t.LucroReal->text(), "-30,00");
    // Cancelling the filter lists every order again; the tick stays for the next filtering.
    t.CancelaFiltroClick();
    EXPECT_EQ(numeros(t), (QStringList{"OP-1", "OP-2"}));
    EXPECT_TRUE(t.CkLucroNegativo->isChecked());
    t.FiltroSiga->click();
    EXPECT_EQ(numeros(t), QStringList{"OP-2"});
}

TEST_F(TelaProducaoTest, DeliveryPanelTurnsTheQuoteIntoAnOrder)
{
    db->exec("delete from contador");
    db->exec("insert into contador (recno) values (1)");
    ordem("OR-7", "3");
    const QString i = item("OR-7", "01", "P1", 1);
    materia("OR-7", i, "M1", 3);
    direitos({"orproducaover"});
    TMovimentoProducao& t = abrir();
    t.BtEntrega->click();
    ASSERT_TRUE(t.PnEntrega->isVisible());
    t.EdEntrega->setText(hoje.addDays(-1).toString("dd/MM/yyyy"));
    EXPECT_THROW(t.EntregaSigaClick(), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA, o prazo de entrega não pode ser menor que a data de hoje !!!");
    t.EdEntrega->setText(hoje.addDays(3).toString("dd/MM/yyyy"));
    mensagens->answer("SIM");
    t.EntregaSiga->click();
    EXPECT_TRUE(value("select numero from producao").startsWith("OP-00000001/"));
    EXPECT_DOUBLE_EQ(saldo("M1"), 97);
    EXPECT_TRUE(numeros(t).isEmpty()); // the quote view no longer lists it
}

// Posting an order writes its header and what follows it (the deadline on its items, the customer
// on its receivables, the conclusion of its pending work and the balance it produces) as one unit:
// whichever of them the server refuses, nothing of the post stays and the order is still in edit.
TEST_F(TelaProducaoTest, AFailureAfterTheHeaderLeavesNothingOfThePost)
{
    ordem("OP-1");
    const QString a = item("OP-1", "01", "P1", 2);
    materia("OP-1", a, "M1", 1);
    db->exec("insert into recpag (Empresa,Documento,Tipo,Cliente) values ('LOJA','OP-1-F1','2','JOSE')");
    direitos({"producaover", "producaoalterar"});
    for (const char* tabela : {"produtos", "recpag", "estoque"}) {
        SCOPED_TRACE(tabela);
        db->exec(QString("create trigger recusa_") + tabela + " before update on " + tabela +
                 " for each row signal sqlstate '45000' set message_text='recusado'");
        TMovimentoProducao& t = abrir();
        t.Producao.edit();
        t.Producao.fieldByName("Cliente").setAsString("maria");
        t.Producao.fieldByName("PrazoEntrega").setAsDateTime(QDateTime(hoje.addDays(5), QTime(0, 0)));
        t.Producao.fieldByName("Conclusao").setAsDateTime(QDateTime(hoje, QTime(17, 0)));
        mensagens->answer("SIM");
        EXPECT_ANY_THROW(t.Producao.post());
        EXPECT_EQ(t.Producao.state(), Dataset::State::Edit);
        EXPECT_EQ(
            value("select concat_ws('|',cliente,coalesce(conclusao,'-'),coalesce(prazoentrega,'-')) from "
                  "producao"),
            "JOSE|-|-");
        EXPECT_EQ(value("select coalesce(dataentrega,'-') from produtos"), "-");
        EXPECT_EQ(value("select coalesce(dataconclusao,'-') from produtos"), "-");
        EXPECT_EQ(value("select coalesce(dataconclusao,'-') from matprima"), "-");
        EXPECT_EQ(value("select cliente from recpag"), "JOSE");
        EXPECT_DOUBLE_EQ(saldo("P1"), 10);
        t.Producao.cancel();
        tela.reset();
        db->exec(QString("drop trigger recusa_") + tabela);
    }
}

TEST_F(TelaProducaoTest, ConclusionItemFlagAndExpenseFromTheGrids)
{
    ordem("OP-1");
    item("OP-1", "01", "P1", 1);
    TMovimentoProducao& t = abrir();
    // Editing an order needs its right.
    EXPECT_THROW(t.DuploClickProducao(12), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA você não tem direito a Alterar este Arquivo");
    EstadoVariaveis().ListaDireitos << "producaoalterar";
    // The conclusion column of the order grid stamps now; the user posts it.
    t.DuploClickProducao(12);
    ASSERT_EQ(t.Producao.state(), Dataset::State::Edit);
    mensagens->answer("SIM");
    t.Producao.post();
    EXPECT_TRUE(mensagens->saw("deseja que eu conclua todos os processos e produtos pendentes"));
    EXPECT_FALSE(value("select dataconclusao from produtos").isEmpty());
    EXPECT_DOUBLE_EQ(saldo("P1"), 11);

    // Any other item column flags the item, and again clears it; the flag shows by the row's
    // colour, its own column is not shown.
    t.DuploClickProdutos(1);
    EXPECT_EQ(value("select marca from produtos"), "*");
    EXPECT_TRUE(t.DbgProdutos->isColumnHidden(
        qobject_cast<DatasetModel*>(t.DbgProdutos->model())->columnOfField("Marca")));
    t.DuploClickProdutos(1);
    EXPECT_TRUE(value("select marca from produtos").isEmpty());

    db->exec("insert into fornec (Fantasia) values ('ACME')");
    t.Despesa->click();
    ASSERT_TRUE(t.PnPagarDespesa->isVisible());
    t.FornecedorDespesa->setCurrentText("ACME");
    t.ValorDespesa->setText("12,50");
    t.HistoricoDespesa->setText("FRETE");
    t.SigaDespesa->click();
    EXPECT_FALSE(t.PnPagarDespesa->isVisible());
    EXPECT_EQ(value("select documento from recpag where tipo='1'"), "OP-1");
    EXPECT_EQ(t.Despesas.recordCount(), 1);
}

// An order whose entries were archived shows them from the archive in the active view; the
// active table's row of the same record number belongs to another order and stays out. Both
// grids, in the active and the history views.
TEST_F(TelaProducaoTest, ArchivedEntriesShowFromTheArchiveWhateverRowHasTheirNumber)
{
    ordem("OP-1");
    db->exec("insert into hstconta (Recno,Empresa,Documento,Tipo) values (51,'LOJA','OP-1-F1','2'),"
             "(52,'LOJA','OP-1','1')");
    db->exec("insert into recpag (Recno,Empresa,Documento,Tipo) values (51,'LOJA','OP-9-F1','2'),"
             "(52,'LOJA','OP-9','1')");
    EstadoVariaveis().ListaDireitos << "producaoverhistorico";
    TMovimentoProducao& t = abrir();
    ASSERT_EQ(t.RecPag.recordCount(), 1);
    EXPECT_EQ(t.RecPag.fieldByName("Documento").asString(), "OP-1-F1");
    ASSERT_EQ(t.Despesas.recordCount(), 1);
    EXPECT_EQ(t.Despesas.fieldByName("Documento").asString(), "OP-1");

    // The history view reads the archive first and the active table when the archive has none.
    db->exec("insert into prodhst (Empresa,Numero,Tipo,Cliente,Data) select Empresa,Numero,Tipo,Cliente,"
             "Data from producao");
    db->exec("delete from hstconta");
    db->exec("update recpag set Documento='OP-1-F1' where Tipo='2'");
    db->exec("insert into hstconta (Recno,Empresa,Documento,Tipo) values (52,'LOJA','OP-7','1')");
    db->exec("update recpag set Recno=53 where Tipo='1'");
    db->exec("insert into recpag (Recno,Empresa,Documento,Tipo) values (54,'LOJA','OP-1','1')");
    t.BtHistorico->click();
    ASSERT_EQ(t.RecPag.recordCount(), 1);
    EXPECT_EQ(t.RecPag.fieldByName("Documento").asString(), "OP-1-F1");
    ASSERT_EQ(t.Despesas.recordCount(), 1);
    EXPECT_EQ(t.Despesas.fieldByName("Documento").asString(), "OP-1");
}

// The payments page's status line shows the history of the entry of the grid entered or moved
// in, receivable or payable.
TEST_F(TelaProducaoTest, TheStatusLineShowsTheHistoryOfTheEntryOfEitherGrid)
{
    ordem("OP-1");
    db->exec(
        "insert into recpag (Empresa,Documento,Tipo,historico) values ('LOJA','OP-1-F1','2','PARCELA 1'),"
        "('LOJA','OP-1','1','FRETE'),('LOJA','OP-1B','3','TINTA')");
    TMovimentoProducao& t = abrir();
    QApplication::setActiveWindow(&t);
    for (int p = 0; p < t.PgRodape->count(); ++p)
        if (t.PgRodape->widget(p)->objectName() == "PgPagamentos")
            t.PgRodape->setCurrentIndex(p);
    t.DbgDespesa->setFocus();
    EXPECT_EQ(t.PnHistorico->text(), " FRETE");
    t.DbgDespesa->setCurrentIndex(t.DbgDespesa->model()->index(1, 0));
    EXPECT_EQ(t.PnHistorico->text(), " TINTA");
    t.DbgReceita->setFocus();
    EXPECT_EQ(t.PnHistorico->text(), " PARCELA 1");
}

// Without an item, or with one whose product is not in the registry, the calculator does not open
// and the items' page comes back.
TEST_F(TelaProducaoTest, PriceCalculatorWithoutAnItemToPriceGoesBackToTheItems)
{
    ordem("OR-1", "3");
    direitos({"orproducaover"});
    TMovimentoProducao& t = abrir();
    for (const bool comItem : {false, true}) {
        SCOPED_TRACE(comItem);
        if (comItem) {
            item("OR-1", "01", "X9", 1);
            t.MontaProdutos();
        }
        t.Pg->setCurrentIndex(1);
        EXPECT_THROW(t.BtCalcularPrecoVendaClick(), SilentAbort);
        EXPECT_EQ(mensagens->last().text,
                  comItem ? "ANA, não foi encontrato esse ítem [X9] no cadastro de estoque !!!"
                          : "ANA, necessário salvar um produto no orçamento antes de solicitar calcular de "
                            "preço !!!");
        EXPECT_EQ(t.Pg->currentIndex(), 0);
        EXPECT_FALSE(t.PnCalcularPreco->isVisible());
    }
}

TEST_F(TelaProducaoTest, PriceCalculatorRefusesAHundredPercentAndPricesTheItem)
{
    ordem("OR-1", "3");
    const QString i = item("OR-1", "01", "P1", 2);
    materia("OR-1", i, "M1", 1, "LOJA", 100);
    direitos({"orproducaover"});
    TMovimentoProducao& t = abrir();
    t.BtCalcularPrecoVenda->click();
    ASSERT_TRUE(t.PnCalcularPreco->isVisible());
    EXPECT_EQ(t.EdCustoMateriaPrima->text(), "100,0000");
    t.EdCustoOperacional->setText("60");
    t.EdCustoImposto->setText("40");
    EXPECT_THROW(t.BtSigaCalcularPrecoClick(), SilentAbort);
    EXPECT_TRUE(mensagens->last().text.contains("precisa ser menor que 100"));
    t.EdCustoImposto->setText("20");
    t.BtSigaCalcularPreco->click();
    EXPECT_EQ(t.EdPrecoVenda->text(), "500,00");
    EXPECT_DOUBLE_EQ(value("select precovenda from produtos").toDouble(), 500);
    EXPECT_DOUBLE_EQ(value("select total from producao").toDouble(), 1000);
    // The screen shows the order's total the price gave it.
    EXPECT_EQ(t.TotalGeral->text(), "1.000,00");
}

// The door page writes its measures into the item as the item's editing does: an item the user may
// not edit (here a concluded one, without the right to reopen it) keeps its description.
TEST_F(TelaProducaoTest, TheDoorPageWritesTheItemUnderItsEditingRefusals)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1, 0, ",Detalhada,DataConclusao", ",'PORTA',now()");
    direitos({"producaover", "produtosalterar"});
    TMovimentoProducao& t = abrir();
    t.BtCalcularPrecoVenda->click();
    ASSERT_TRUE(t.PnCalcularPreco->isVisible());
    t.EdLva->setText("3000");
    t.EdHr->setText("3000");
    EXPECT_THROW(t.BtSigaCalcularPortaClick(), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA, você não tem direito a desconcluir um produto !!!");
    EXPECT_EQ(value("select detalhada from produtos"), "PORTA");
    EstadoVariaveis().ListaDireitos << "produtosdesconcluir";
    t.BtSigaCalcularPortaClick();
    EXPECT_TRUE(value("select detalhada from produtos").contains("LVA=3.000,00;"));
    EXPECT_EQ(t.EdCp->text(), "2,98");
}

// The calculated price goes into the item as a typed price does: an order that became a sale or
// is concluded keeps its price and total.
TEST_F(TelaProducaoTest, ThePriceCalculatorLeavesASoldOrConcludedOrderAsItIs)
{
    struct Caso
    {
        const char* coluna;
        const char* valor;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"VendaGerada", "'V-9'",
         "ANA não é possível alterar preço em uma Ordem de Produção que já foi gerado venda  [V-9]"},
        {"Conclusao", "now()", "ANA não é possível alterar preço em uma Ordem de Produção concluída !!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        db->exec("delete from producao");
        db->exec("delete from produtos");
        db->exec("delete from matprima");
        ordem("OP-1", "Z", QString(",") + c.coluna, QString(",") + c.valor);
        const QString i = item("OP-1", "01", "P1", 2, 20, ",PrecoVenda", ",10");
        materia("OP-1", i, "M1", 1, "LOJA", 100);
        TMovimentoProducao& t = abrir();
        t.BtCalcularPrecoVenda->click();
        ASSERT_TRUE(t.PnCalcularPreco->isVisible());
        EXPECT_THROW(t.BtSigaCalcularPrecoClick(), SilentAbort);
        EXPECT_EQ(mensagens->last().text, c.mensagem);
        EXPECT_DOUBLE_EQ(value("select precovenda from produtos").toDouble(), 10);
        EXPECT_DOUBLE_EQ(value("select total from produtos").toDouble(), 20);
        tela.reset();
    }
}

// A stored raw material whose code was changed is refused and goes back to what it was.
TEST_F(TelaProducaoTest, AStoredRawMaterialWhoseCodeChangedGoesBack)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    materia("OP-1", i, "M1", 1);
    direitos({"producaover", "materiaprimaalterar"});
    TMovimentoProducao& t = abrir();
    ASSERT_EQ(t.MatPrima.recordCount(), 1);
    t.MatPrima.edit();
    t.MatPrima.fieldByName("Codigo").setValue("S1");
    EXPECT_THROW(t.MatPrima.post(), SilentAbort);
    EXPECT_EQ(mensagens->last().text,
              "Não é Permitido alterar um Código Digitado !!! Exclua o Registro e inclua Outro.");
    EXPECT_EQ(t.MatPrima.state(), Dataset::State::Browse);
    EXPECT_EQ(t.MatPrima.fieldByName("Codigo").asString(), "M1");
    EXPECT_EQ(value("select codigo from matprima"), "M1");
}

TEST_F(TelaProducaoTest, TypedCellsRunTheFieldRules)
{
    ordem("OP-1");
    direitos({"producaover", "producaoalterar", "produtosalterar", "materiaprimaalterar"});
    TMovimentoProducao& t = abrir();
    auto coluna = [](QTableView* g, const QString& titulo) {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    };
    auto digitar = [&](QTableView* g, const QString& titulo, const QString& texto) {
        const int c = coluna(g, titulo);
        EXPECT_GE(c, 0) << titulo.toStdString();
        const int linha = std::max(0, g->model()->rowCount() - 1);
        return g->model()->setData(g->model()->index(linha, c), texto, Qt::EditRole);
    };

    // Down past the last item starts one with its defaults; a code names its product.
    t.DbgProdutos->setFocus();
    QTest::keyClick(t.DbgProdutos, Qt::Key_Down);
    ASSERT_EQ(t.Produtos.state(), Dataset::State::Insert);
    EXPECT_EQ(t.Produtos.fieldByName("Item").asString(), "01");
    EXPECT_FALSE(digitar(t.DbgProdutos, "Código [ F3 ]", "NADA"));
    EXPECT_EQ(mensagens->last().text, "Código de Produto não Existe !!!");
    EXPECT_TRUE(digitar(t.DbgProdutos, "Código [ F3 ]", " p1 "));
    EXPECT_EQ(value("select descricao from produtos"), "PRODUTO P1");
    EXPECT_TRUE(digitar(t.DbgProdutos, "Qtde", "2"));
    EXPECT_TRUE(digitar(t.DbgProdutos, "R$ Venda", "10,5"));
    EXPECT_DOUBLE_EQ(value("select total from produtos").toDouble(), 21);
    EXPECT_DOUBLE_EQ(value("select total from producao").toDouble(), 21);

    // A raw material: the code fills it, the description is never typed, and the quantity only
    // while the row is new.
    t.DbgMateriaPrima->setFocus();
    QTest::keyClick(t.DbgMateriaPrima, Qt::Key_Down);
    ASSERT_EQ(t.MatPrima.state(), Dataset::State::Insert);
    EXPECT_FALSE(digitar(t.DbgMateriaPrima, "Descrição da Matéria Prima [ F3 ]", "X"));
    EXPECT_EQ(mensagens->last().text, "ANA, use [F3] para preencher este Campo !!!");
    t.MatPrima.fieldByName("EmpresaBaixa").setAsString("LOJA");
    EXPECT_TRUE(digitar(t.DbgMateriaPrima, "Código [F3]", "m1"));
    EXPECT_EQ(value("select descricao from matprima"), "CHAPA ACO");
    EXPECT_DOUBLE_EQ(value("select total from matprima").toDouble(), 2.5);
    EXPECT_EQ(value("select operador from matprima"), "ANA");
    EXPECT_FALSE(digitar(t.DbgMateriaPrima, "Qtde", "3"));
    EXPECT_EQ(mensagens->last().text, "ANA os Campos em Cinza não podem ser Alterados !!!");
}

// An item typed by keys, as the clerk does: the code's box takes its text and Enter moves right,
// a typed point is the decimal comma, Tab takes the text as Enter does; Esc in a cell drops a new
// item, and Enter on the empty description of a new raw material drops it.
TEST_F(TelaProducaoTest, AnItemIsTypedByKeys)
{
    ordem("OP-1");
    direitos({"producaover", "producaoalterar", "produtosalterar", "materiaprimaalterar"});
    TMovimentoProducao& t = abrir();
    QTableView* g = t.DbgProdutos;
    auto coluna = [](QTableView* grade, const QString& titulo) {
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    };
    auto ir = [&](QTableView* grade, const QString& titulo) {
        const int c = coluna(grade, titulo);
        ASSERT_GE(c, 0) << titulo.toStdString();
        grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), c));
    };

    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(t.Produtos.state(), Dataset::State::Insert);
    ir(g, "Código [ F3 ]");
    DigitarNaGrade(g, "p1");
    TeclaNaGrade(g, Qt::Key_Return);
    EXPECT_EQ(EditorAberto(g), nullptr);
    EXPECT_EQ(value("select descricao from produtos"), "PRODUTO P1");
    EXPECT_EQ(g->currentIndex().column(), coluna(g, "Código [ F3 ]") + 1) << "Enter moves one column right";
    ir(g, "Qtde");
    DigitarNaGrade(g, "2.5");
    TeclaNaGrade(g, Qt::Key_Tab);
    ir(g, "R$ Venda");
    DigitarNaGrade(g, "10");
    TeclaNaGrade(g, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(value("select qtde from produtos").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(value("select total from produtos").toDouble(), 25);

    // A second item started and dropped by Esc in its cell.
    QTest::keyClick(g, Qt::Key_Down);
    ASSERT_EQ(t.Produtos.state(), Dataset::State::Insert);
    ir(g, "Código [ F3 ]");
    DigitarNaGrade(g, "p");
    TeclaNaGrade(g, Qt::Key_Escape);
    EXPECT_EQ(t.Produtos.state(), Dataset::State::Browse);
    EXPECT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(count("select count(*) from produtos"), 1);

    // Enter on the empty description of a new raw material drops it.
    QTableView* m = t.DbgMateriaPrima;
    m->setFocus();
    QTest::keyClick(m, Qt::Key_Down);
    ASSERT_EQ(t.MatPrima.state(), Dataset::State::Insert);
    ir(m, "Descrição da Matéria Prima [ F3 ]");
    TeclaNaGrade(m, Qt::Key_Return);
    EXPECT_EQ(t.MatPrima.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from matprima"), 0);
}

TEST_F(TelaProducaoTest, ANewHeaderTakesTheNextNumberOfItsKind)
{
    db->exec("delete from contador");
    db->exec("insert into contador (recno) values (1)");
    direitos({"orproducaover"});
    TMovimentoProducao& t = abrir();
    t.DbgProducao->setFocus();
    QTest::keyClick(t.DbgProducao, Qt::Key_Down);
    ASSERT_EQ(t.Producao.state(), Dataset::State::Insert);
    EXPECT_EQ(t.Producao.fieldByName("Tipo").asString(), "3");
    try {
        t.Producao.fieldByName("Cliente").setAsString("maria");
        t.Producao.post();
    } catch (const SilentAbort&) {
        FAIL() << mensagens->last().text.toStdString();
    }
    const LinhaSql o = linha("select * from producao");
    EXPECT_TRUE(o.value("numero").startsWith("OR-00000001/")) << o.value("numero").toStdString();
    EXPECT_EQ(o.value("cliente"), "MARIA");
    EXPECT_EQ(o.value("operador"), "ANA");
}

TEST_F(TelaProducaoTest, TitleClickSortsAndTheComplexityPageFillsItsBoxes)
{
    ordem("OP-1");
    ordem("OP-2");
    db->exec("update producao set cliente='ANTONIO' where numero='OP-2'");
    TMovimentoProducao& t = abrir();
    EXPECT_EQ(numeros(t), (QStringList{"OP-1", "OP-2"}));
    t.DbgProducao->horizontalHeader()->sectionClicked(3); // "Nome do Cliente [ F3 ]"
    EXPECT_EQ(numeros(t), (QStringList{"OP-2", "OP-1"}));

    tabelas({"prodcomplexidade"});
    const QString i = item("OP-2", "01", "P1", 1, 50);
    db->exec("insert into processo (Empresa,Numero,id_produto) values ('LOJA','OP-2'," + i + ")");
    db->exec("delete from prodcomplexidade");
    db->exec("insert into prodcomplexidade (qtprocesso,qtproduzir,acrescimopercentual) values (1,1,10)");
    item("OP-2", "02", "A0", 1);
    t.MontaProdutos();
    EXPECT_EQ(t.Produtos.fieldByName("Item").asString(), "01");
    t.DbgProdutos->horizontalHeader()->sectionClicked(1); // "Código [ F3 ]"
    EXPECT_EQ(t.Produtos.fieldByName("Codigo").asString(), "A0");
    t.DbgProdutos->horizontalHeader()->sectionClicked(0); // "Ítem"
    EXPECT_EQ(t.Produtos.fieldByName("Item").asString(), "01");
    for (int p = 0; p < t.PgRodape->count(); ++p)
        if (t.PgRodape->widget(p)->objectName() == "PgComplexidade")
            t.PgRodape->setCurrentIndex(p);
    EXPECT_EQ(t.EdQtdeProcesso->text(), "1");
    EXPECT_EQ(t.EdCustoComplexidade->text(), "5,00");
}

TEST_F(TelaProducaoTest, F3PicksAStepsActivityAndAPointTypedIsTheDecimalComma)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,qtde) values ('LOJA','OP-1','P1'," + i +
             ",2)");
    direitos({"producaover", "processosalterar", "produtosalterar"});
    TMovimentoProducao& t = abrir();
    ASSERT_EQ(t.Processo.recordCount(), 1);
    t.DbgProcesso->setFocus();
    t.DbgProcesso->setCurrentIndex(t.DbgProcesso->model()->index(0, 0));
    QString titulo;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        f.Query.locate({"Atividade"}, {"CORTE"});
        f.DbgF3DblClick();
    });
    QTest::keyClick(t.DbgProcesso, Qt::Key_F3);
    EXPECT_EQ(titulo, "Relação de Atividades");
    EXPECT_EQ(value("select id_prodativ from processo"), "7");
    EXPECT_DOUBLE_EQ(value("select custo from processo").toDouble(), 25); // 12,50 x 2

    const int qtde = 11; // "Qtde" in the item grid
    ASSERT_EQ(t.DbgProdutos->model()->headerData(qtde, Qt::Horizontal).toString(), "Qtde");
    EXPECT_TRUE(t.DbgProdutos->model()->setData(t.DbgProdutos->model()->index(0, qtde), "1.5", Qt::EditRole));
    EXPECT_DOUBLE_EQ(value("select qtde from produtos").toDouble(), 1.5);
}

// A step's machine and operator are picked with F3 from their tables, as its activity is: the
// chosen one's id is written to the step.
TEST_F(TelaProducaoTest, F3PicksAStepsMachineAndOperator)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,qtde,id_prodativ) values "
             "('LOJA','OP-1','P1'," +
             i + ",2,7)");
    db->exec("delete from operador");
    db->exec("delete from maquina");
    db->exec("insert into operador (operador,id_operador) values ('PEDRO',3),('PAULO',5)");
    db->exec("insert into maquina (maquina,id_maquina) values ('SERRA',4),('PRENSA',6)");
    direitos({"producaover", "processosalterar"});
    struct Caso
    {
        const char* campo;
        const char* coluna; // shown in the lookup
        const char* escolha;
        const char* titulo;
        const char* id;
    };
    const Caso casos[] = {{"id_operador", "Operador", "PAULO", "Relação de Operadores", "5"},
                          {"id_maquina", "Maquina", "PRENSA", "Relação de Maquinas", "6"}};
    TMovimentoProducao& t = abrir();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(t.Processo.recordCount(), 1);
    auto* modelo = qobject_cast<DatasetModel*>(t.DbgProcesso->model());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        const int coluna = modelo->columnOfField(c.campo);
        ASSERT_GE(coluna, 0);
        t.DbgProcesso->setFocus();
        t.DbgProcesso->setCurrentIndex(modelo->index(0, coluna));
        QString titulo;
        dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
            titulo = f.windowTitle();
            f.Query.locate({c.coluna}, {c.escolha});
            f.DbgF3DblClick();
        });
        QTest::keyClick(t.DbgProcesso, Qt::Key_F3);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(value(QString("select ") + c.campo + " from processo"), c.id);
    }
}

// The order grid shows the operation nature, picked with F3 among the natures (code and
// description listed), and the moment the order was created, which is not typed.
// The grids show amounts with their cents, measures with three places and each date-time as its
// column writes it; a cell being typed shows its value as it is.
TEST_F(TelaProducaoTest, TheGridsShowTheirValuesInTheirColumnsFormats)
{
    ordem("OP-1", "Z", ",Comissao,Conclusao", ",5,'2026-03-04 10:20:00'");
    const QString i = item("OP-1", "01", "P1", 2, 2469, ",PrecoVenda,PrecoCusto,Acrescimo,DataEntrega",
                           ",1234.5,7.25,10,'2026-05-06 08:09:00'");
    db->exec("insert into matprima (Empresa,Numero,id_produto,Codigo,Qtde,Largura,Altura,MetroQuadrado,"
             "PrecoVenda,Tipo) values ('LOJA','OP-1'," +
             i + ",'M1',1,0.5,2,1,3.5,'1')");
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,Previsao) values ('LOJA','OP-1','P1'," +
             i + ",'2026-07-08 09:10:00')");
    direitos({"producaover", "producaovervalores", "produtosvervalores", "materiaprimaproducaovervalores",
              "producaovercomissao"});
    db->exec("insert into cfblob (nome,status) values ('modeloproducao','T')");
    TMovimentoProducao& t = abrir();
    struct Caso
    {
        QTableView* grade;
        const char* campo;
        const char* texto;
    };
    const Caso casos[] = {
        {t.DbgProducao, "Comissao", "5,00"},           {t.DbgProducao, "Conclusao", "04/03 10:20"},
        {t.DbgProdutos, "PrecoVenda", "1.234,50"},     {t.DbgProdutos, "PrecoCusto", "7,25"},
        {t.DbgProdutos, "Acrescimo", "10,00"},         {t.DbgProdutos, "Total", "2.469,00"},
        {t.DbgProdutos, "DataEntrega", "06/05 08:09"}, {t.DbgMateriaPrima, "Largura", "0,500"},
        {t.DbgMateriaPrima, "MetroQuadrado", "1,000"}, {t.DbgMateriaPrima, "PrecoVenda", "3,50"},
        {t.DbgProcesso, "Previsao", "08/07/26 09:10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        auto* modelo = qobject_cast<DatasetModel*>(c.grade->model());
        const int coluna = modelo->columnOfField(c.campo);
        ASSERT_GE(coluna, 0);
        EXPECT_EQ(modelo->data(modelo->index(0, coluna)).toString(), c.texto);
    }
    auto* itens = qobject_cast<DatasetModel*>(t.DbgProdutos->model());
    EXPECT_EQ(itens->data(itens->index(0, itens->columnOfField("PrecoVenda")), Qt::EditRole).toString(),
              "1234,5");
}

TEST_F(TelaProducaoTest, TheOrderGridPicksItsNatureAndShowsWhenItWasCreated)
{
    tabelas({"natureza"});
    db->exec("delete from natureza");
    db->exec("insert into natureza (Codigo,Descricao) values ('5101','VENDA PRODUCAO'),('5102','REVENDA')");
    ordem("OP-1", "Z", ",Emissao", ",'2026-03-04 10:20:00'");
    direitos({"producaover", "producaoalterar"});
    TMovimentoProducao& t = abrir();
    QApplication::setActiveWindow(&t);
    auto* modelo = qobject_cast<DatasetModel*>(t.DbgProducao->model());
    const int natureza = modelo->columnOfField("natureza"), emissao = modelo->columnOfField("emissao");
    ASSERT_GE(natureza, 0);
    ASSERT_GE(emissao, 0);
    EXPECT_EQ(modelo->headerData(natureza, Qt::Horizontal).toString(), "Natureza [ F3 ]");
    EXPECT_FALSE(t.DbgProducao->isColumnHidden(natureza));
    EXPECT_FALSE(t.DbgProducao->isColumnHidden(emissao));
    EXPECT_FALSE(modelo->flags(modelo->index(0, emissao)) & Qt::ItemIsEditable);
    t.DbgProducao->setFocus();
    t.DbgProducao->setCurrentIndex(modelo->index(0, natureza));
    QString titulo;
    bool descricao = false;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        descricao = f.Query.findField("Descricao") != nullptr;
        f.Query.locate({"Codigo"}, {"5102"});
        f.DbgF3DblClick();
    });
    QTest::keyClick(t.DbgProducao, Qt::Key_F3);
    EXPECT_EQ(titulo, "Natureza da Operação");
    EXPECT_TRUE(descricao);
    EXPECT_EQ(value("select natureza from producao"), "5102");
}

// The occurrence and destination lookups offer their table's editor under its right: held, the
// editing button names the lookup; either way the editor is handed the right to check, so a user
// without it meets the editor's refusal. A lookup without a table of its own offers no editing.
TEST_F(TelaProducaoTest, F3EditsTheOccurrenceAndDestinationTablesUnderTheirRights)
{
    ordem("OP-1");
    item("OP-1", "01", "P1", 1);
    struct Caso
    {
        const char* grade;
        const char* campo;
        const char* direito; // held besides seeing the orders; empty: none
        bool edita;
        const char* dica;          // the editing button's hint; nullptr: not compared
        const char* tabela;        // the editor asked for; nullptr: none
        const char* direitoEditor; // the right the editor is handed
    };
    const Caso casos[] = {
        {"DbgProducao", "ocorrencia", "tabelaocorrenciaver", true, "Situação / Ocorrência da [OP]", "tabocor",
         "tabelaocorrenciaver"},
        {"DbgProducao", "ocorrencia", "", true, nullptr, "tabocor", "tabelaocorrenciaver"},
        {"DbgProducao", "destino", "tabeladestinover", true, "Destino Final da [OP]", "destino",
         "tabeladestinover"},
        {"DbgProdutos", "destino", "", true, nullptr, "destino", "tabeladestinover"},
        {"DbgProducao", "responsavel", "tabeladestinover", false, "Acesso a Tabela", nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.campo + " " + c.direito);
        QStringList chaves{"producaover"};
        if (*c.direito)
            chaves << c.direito;
        direitos(chaves);
        TMovimentoProducao& t = abrir();
        QTableView* g = QString(c.grade) == "DbgProducao" ? t.DbgProducao : t.DbgProdutos;
        Dataset& ds = g == t.DbgProducao ? t.Producao : t.Produtos;
        auto* modelo = qobject_cast<DatasetModel*>(g->model());
        ASSERT_TRUE(modelo);
        int coluna = -1;
        for (int i = 0; i < modelo->columnCount() && coluna < 0; ++i)
            if (modelo->fieldIndex(i) >= 0 && ds.field(modelo->fieldIndex(i)).name().toLower() == c.campo)
                coluna = i;
        ASSERT_GE(coluna, 0);
        QString tabela = "-", direitoEditor;
        TF3AjudaSql::EditorTabela() = [&](const QString& tab, const QString&, const QString& dir, QWidget*,
                                          const QString&) {
            tabela = tab;
            direitoEditor = dir;
        };
        bool aberta = false, edita = false;
        QString dica;
        dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
            aberta = true;
            edita = f.BtEditar->isEnabled();
            dica = f.BtEditar->toolTip();
            f.EditarClick();
            f.reject();
        });
        g->setFocus();
        g->setCurrentIndex(modelo->index(0, coluna));
        QTest::keyClick(g, Qt::Key_F3);
        TF3AjudaSql::EditorTabela() = {};
        EXPECT_TRUE(aberta);
        EXPECT_EQ(edita, c.edita);
        if (c.dica) {
            EXPECT_EQ(dica, QString::fromUtf8(c.dica));
        }
        EXPECT_EQ(tabela, c.tabela ? QString(c.tabela) : QString("-"));
        EXPECT_EQ(direitoEditor, QString(c.direitoEditor));
        tela.reset();
    }
}

TEST_F(TelaProducaoTest, LongTextsOpenInTheViewerAndSaveBackWithTheRight)
{
    ordem("OP-1");
    item("OP-1", "01", "P1", 1);
    TMovimentoProducao& t = abrir();
    QString titulo;
    dialogos.whenOpened<TVisualizar>([&](TVisualizar& v) {
        titulo = v.windowTitle();
        v.MemoView->setPlainText("PINTAR DE AZUL");
        v.BtSalvar->click();
    });
    EstadoVariaveis().ListaDireitos << "produtosalterar";
    t.ImZoomDetalhe->click();
    EXPECT_EQ(titulo, "Descrição detalhada de [PRODUTO P1]");
    EXPECT_EQ(value("select detalhada from produtos"), "PINTAR DE AZUL");
    EXPECT_EQ(t.MemoDetalhe->toPlainText(), "PINTAR DE AZUL");
}

// The order's free text, the item's detailed description and the notes of a raw material and of a
// process step are typed in their memos, as the grids are, and stored when the memo is left; a cancelled
// order's are read only. A refusal of the row (without the right to change it) leaves the stored text and
// shows it again.
TEST_F(TelaProducaoTest, TheMemosAreTypedWhereTheGridsAre)
{
    for (const auto& [numero, tipo] : {std::pair{"OP-1", "Z"}, {"ORC-1", "3"}, {"OP-2", "Y"}}) {
        ordem(numero, tipo);
        const QString recno = item(numero, "1", "P1", 1);
        materia(numero, recno, "M1", 1);
        db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,id_prodativ,qtde) values ('LOJA','" +
                 QString(numero) + "','P1'," + recno + ",7,1)");
    }
    const struct
    {
        const char *tipo, *numero;
        QStringList direitos;
        bool digitavel, gravado;
    } casos[] = {
        {"Produção",
         "OP-1",
         {"producaoalterar", "produtosalterar", "materiaprimaalterar", "processosalterar"},
         true,
         true},
        {"Orçamento",
         "ORC-1",
         {"orproducaoalterar", "orcamentomateriaprimaalterar", "processosalterar"},
         true,
         true},
        {"Produção", "OP-1", {}, true, false},
        {"Cancelada", "OP-2", {"producaoalterar", "produtosalterar"}, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.numero + (c.direitos.isEmpty() ? " sem direitos" : ""));
        for (const char* tabela : {"producao", "matprima", "processo"})
            db->exec(QString("update ") + tabela + " set observacao=''");
        db->exec("update produtos set detalhada=''");
        direitos(QStringList{"producaover", "orproducaover", "producaocanceladaver"} + c.direitos);
        TMovimentoProducao& t = abrir();
        t.CbTipo->setCurrentText(c.tipo);
        ASSERT_EQ(t.Producao.fieldByName("Numero").asString(), c.numero);
        for (QPlainTextEdit* m : {t.MemoProducao, t.MemoDetalhe, t.MemoMateriaPrima, t.MemoProcesso})
            EXPECT_EQ(m->isReadOnly(), !c.digitavel) << m->objectName().toStdString();
        if (c.digitavel) {
            const struct
            {
                QPlainTextEdit* memo;
                const char *texto, *sql;
            } memos[] = {
                {t.MemoProducao, "ENTREGAR NA LOJA", "select observacao from producao where numero='"},
                {t.MemoDetalhe, "PINTAR DE AZUL", "select detalhada from produtos where numero='"},
                {t.MemoMateriaPrima, "CORTAR EM DUAS", "select observacao from matprima where numero='"},
                {t.MemoProcesso, "SECAR UM DIA", "select observacao from processo where numero='"}};
            for (const auto& m : memos) {
                if (m.memo == t.MemoMateriaPrima || m.memo == t.MemoProcesso)
                    t.PgRodape->setCurrentWidget(m.memo->parentWidget());
                m.memo->setFocus();
                QApplication::processEvents();
                m.memo->setPlainText(m.texto);
                try {
                    t.DbgProdutos->setFocus();
                    QApplication::processEvents();
                } catch (const SilentAbort&) {
                }
                EXPECT_EQ(value(QString(m.sql) + c.numero + "'"), c.gravado ? m.texto : "");
                EXPECT_EQ(m.memo->toPlainText(), c.gravado ? m.texto : "");
            }
        }
        tela.reset();
    }
}

TEST_F(TelaProducaoTest, CharacteristicBoxesShowTheirCaptionsListsAndWriteTheItem)
{
    tabelas({"titulo01", "titulo02"});
    db->exec("delete from titulo01");
    db->exec("insert into titulo01 (Descricao) values ('AZUL'),('VERDE')");
    db->exec("delete from configproducao");
    db->exec("insert into configproducao (Titulo01,Titulo02) values ('COR','ACABAMENTO')");
    opcao("VisivelTitulo01");
    ordem("OP-1");
    item("OP-1", "01", "P1", 1);
    direitos({"producaover", "produtosalterar"});
    TMovimentoProducao& t = abrir();
    EXPECT_TRUE(t.PnTitulo->isVisible());
    EXPECT_TRUE(t.LbCaracteristica[0]->isVisible());
    EXPECT_FALSE(t.LbCaracteristica[1]->isVisible());
    EXPECT_EQ(t.LbCaracteristica[0]->text(), "COR");
    EXPECT_EQ(t.DbCaracteristica[0]->findText("VERDE") >= 0, true);
    t.DbCaracteristica[0]->setCurrentText("verde");
    t.GravarCaracteristica(1);
    EXPECT_EQ(value("select caracteristica01 from produtos"), "VERDE");
    // A click on the caption opens its table's editor (this program has no lookup-table screen:
    // the notice names it) and the list is read again afterwards.
    db->exec("insert into titulo01 (Descricao) values ('PRETO')");
    EXPECT_LT(t.DbCaracteristica[0]->findText("PRETO"), 0);
    EXPECT_EQ(t.LbCaracteristica[0]->toolTip(), "Click aqui pra Editar a Tabela");
    QTest::mouseClick(t.LbCaracteristica[0], Qt::LeftButton);
    EXPECT_TRUE(mensagens->saw("a função [TTabelasAdmin.EditarTitulo01] não está disponível"));
    EXPECT_GE(t.DbCaracteristica[0]->findText("PRETO"), 0);
}

// Enter in a characteristic box writes it and goes to the next box shown; in the last one it
// finishes the item and goes down to its raw materials.
TEST_F(TelaProducaoTest, EnterInTheCharacteristicBoxesGoesBoxByBoxThenToTheRawMaterials)
{
    db->exec("delete from configproducao");
    db->exec("insert into configproducao (Titulo01,Titulo03,Titulo04) values ('COR','LADO','VIDRO')");
    for (const char* chave : {"VisivelTitulo01", "VisivelTitulo03", "VisivelTitulo04"})
        opcao(chave);
    ordem("OP-1");
    item("OP-1", "01", "P1", 1);
    direitos({"producaover", "produtosalterar"});
    TMovimentoProducao& t = abrir();
    QApplication::setActiveWindow(&t);
    struct Passo
    {
        int caixa; // 0-based
        const char* texto;
        const char* coluna;
        QWidget* depois;
    };
    const Passo passos[] = {{0, "azul", "caracteristica01", t.DbCaracteristica[2]},
                            {2, "esquerdo", "caracteristica03", t.DbCaracteristica[3]},
                            {3, "fume", "caracteristica04", t.DbgMateriaPrima}};
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.coluna);
        QComboBox* caixa = t.DbCaracteristica[p.caixa];
        caixa->setFocus();
        caixa->lineEdit()->setText(p.texto);
        QTest::keyClick(caixa->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(value(QString("select ") + p.coluna + " from produtos"), QString(p.texto).toUpper());
        EXPECT_EQ(QApplication::focusWidget() == p.depois ||
                      (p.depois != t.DbgMateriaPrima &&
                       QApplication::focusWidget() == static_cast<QComboBox*>(p.depois)->lineEdit()),
                  true);
    }
    EXPECT_EQ(t.Produtos.state(), Dataset::State::Browse);
}

TEST_F(TelaProducaoTest, EveryFilterFieldReachesTheList)
{
    db->exec("insert into vendedor (Empresa,Nome) values ('LOJA','BETO')");
    ordem("OP-1", "Z", ",Vendedor,PrazoEntrega", ",'BETO','2027-01-10'");
    ordem("OP-2", "Z", ",Vendedor,PrazoEntrega", ",'CARLA','2027-03-10'");
    TMovimentoProducao& t = abrir();
    EXPECT_GE(t.FuncionarioFiltro->findText("BETO"), 0);
    t.FuncionarioFiltro->setCurrentText("BETO");
    t.FiltroSiga->click();
    EXPECT_EQ(numeros(t), QStringList{"OP-1"});
    t.BtFiltro->click();
    t.LimpaCampos->click();
    EXPECT_TRUE(t.FuncionarioFiltro->currentText().isEmpty());
    t.PrazoInicioFiltro->setText("01/02/2027");
    t.FiltroSiga->click();
    EXPECT_EQ(numeros(t), QStringList{"OP-2"});
    t.BtFiltro->click();
    t.LimpaCampos->click();
    t.SituacaoProcesso->setCurrentIndex(1);
    t.FiltroSiga->click();
    EXPECT_EQ(numeros(t).size(), 2); // the steps' conditions restrict no list
}

// "Limpar Campos" empties the typed fields and the lists but keeps the ticks and the pending or
// concluded choices of the raw materials and the steps.
TEST_F(TelaProducaoTest, ClearingTheFilterFieldsKeepsTheTicksAndTheSituations)
{
    ordem("OP-1");
    TMovimentoProducao& t = abrir();
    t.BtFiltro->click();
    t.DocumentoFiltro->setText("OP-1");
    t.CodigoFiltro->setText("M1");
    t.OcorrenciaFiltro->setCurrentText("X");
    t.CkAtraso->setChecked(true);
    t.Ck50->setChecked(true);
    t.SituacaoMateriaPrima->setCurrentText("Pendente");
    t.SituacaoProcesso->setCurrentText(QString::fromUtf8("Processo Concluído"));
    t.LimpaCampos->click();
    EXPECT_TRUE(t.DocumentoFiltro->text().isEmpty());
    EXPECT_TRUE(t.CodigoFiltro->text().isEmpty());
    EXPECT_TRUE(t.OcorrenciaFiltro->currentText().isEmpty());
    EXPECT_TRUE(t.CkAtraso->isChecked());
    EXPECT_TRUE(t.Ck50->isChecked());
    EXPECT_EQ(t.SituacaoMateriaPrima->currentText(), "Pendente");
    EXPECT_EQ(t.SituacaoProcesso->currentText(), QString::fromUtf8("Processo Concluído"));
    t.SaidaObjetosClick();
}

// The raw material's and the step's memos enter as their grids: the item typed above is posted, and
// "Excluir" deletes the row of the memo's grid, never the order the focus came from.
TEST_F(TelaProducaoTest, TheFooterMemosEnterAsTheirGrids)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    materia("OP-1", i, "M1", 1);
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,qtde,id_prodativ) values "
             "('LOJA','OP-1','P1'," +
             i + ",2,7)");
    direitos(
        {"producaover", "producaoalterar", "produtosalterar", "materiaprimaalterar", "processosalterar"});
    struct Caso
    {
        const char* memo;
        const char* apagada; // the table that loses its row
    };
    for (const Caso& c : {Caso{"MemoMateriaPrima", "matprima"}, Caso{"MemoProcesso", "processo"}}) {
        SCOPED_TRACE(c.memo);
        TMovimentoProducao& t = abrir();
        QApplication::setActiveWindow(&t);
        if (QString(c.memo) == "MemoProcesso")
            t.PgRodape->setCurrentIndex(1);
        t.DbgProducao->setFocus();
        t.DbgProdutos->setFocus();
        t.Produtos.edit();
        t.Produtos.fieldByName("DataEntrega").setAsDateTime(QDateTime(hoje, QTime(10, 0)));
        t.findChild<QPlainTextEdit*>(c.memo)->setFocus();
        EXPECT_EQ(t.Produtos.state(), Dataset::State::Browse);
        EXPECT_FALSE(value("select dataentrega from produtos").isEmpty());
        mensagens->answer("SIM");
        t.BtExcluir->click();
        EXPECT_EQ(count(QString("select count(*) from ") + c.apagada), 0);
        EXPECT_EQ(count("select count(*) from producao"), 1);
        EXPECT_EQ(count("select count(*) from produtos"), 1);
        tela.reset();
    }
}

TEST_F(TelaProducaoTest, ItemPicturesFromTheRowOrFromTheirFile)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1, 0, ",caminhofoto", ",'/nao/existe/foto.png'");
    QImage imagem(4, 3, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    db->exec("update produtos set fotoproduto=" + SqlBytesLiteral(png) + " where recno=" + i);
    TMovimentoProducao& t = abrir();
    t.Pg->setCurrentIndex(1);
    ASSERT_FALSE(t.ImLogo->pixmap().isNull());
    EXPECT_EQ(t.ImLogo->pixmap().size(), QSize(4, 3));
    const int antes = mensagens->count();
    t.Pg->setCurrentIndex(2);
    EXPECT_EQ(mensagens->count(), antes + 1);
    EXPECT_EQ(mensagens->last().text,
              "ANA, não foi possivel carregar a imagem [/nao/existe/foto.png] Verifique !!!");
    db->exec("update produtos set caminhofoto=''");
    t.MontaProdutos();
    t.Pg->setCurrentIndex(0);
    t.Pg->setCurrentIndex(2);
    EXPECT_EQ(mensagens->count(), antes + 1); // a blank path shows the default picture, no message
}

// The footer's complexity page and the item's picture pages follow the item that becomes
// current, as another item is picked or another order's items are listed; the complexity's
// caption is navy when its table has the step and red otherwise.
TEST_F(TelaProducaoTest, TheComplexityAndPicturePagesFollowTheCurrentItem)
{
    tabelas({"prodcomplexidade"});
    db->exec("delete from prodcomplexidade");
    db->exec("insert into prodcomplexidade (qtprocesso,qtproduzir,acrescimopercentual) values (1,2,10)");
    const QString arquivo = QDir(QDir::tempPath()).filePath("zefra_item_foto_prod.png");
    QImage imagem(5, 2, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(arquivo, "PNG"));
    ordem("OP-1");
    ordem("OP-2");
    const QString a = item("OP-1", "01", "P1", 2, 50);
    item("OP-1", "02", "P2", 3, 80);
    item("OP-2", "01", "P1", 1, 10, ",caminhofoto", ",'" + arquivo + "'");
    db->exec("insert into processo (Empresa,Numero,id_produto) values ('LOJA','OP-1'," + a + ")");
    TMovimentoProducao& t = abrir();
    auto vermelha = [&] {
        return t.LbProdComplexidade->palette().color(QPalette::WindowText) == QColor(Qt::red);
    };
    for (int p = 0; p < t.PgRodape->count(); ++p)
        if (t.PgRodape->widget(p)->objectName() == "PgComplexidade")
            t.PgRodape->setCurrentIndex(p);
    ASSERT_EQ(t.Produtos.fieldByName("Item").asString(), "01");
    EXPECT_EQ(t.EdCustoComplexidade->text(), "5,00");
    EXPECT_EQ(t.LbProdComplexidade->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    t.Produtos.next();
    EXPECT_EQ(t.EdQtdeProduzir->text(), "3");
    EXPECT_EQ(t.EdCustoComplexidade->text(), "falta dados");
    EXPECT_TRUE(vermelha());
    EXPECT_EQ(value("select complexidadecusto from produtos where numero='OP-1' and item='02'").toDouble(),
              0);
    t.Produtos.prior();
    EXPECT_EQ(t.EdCustoComplexidade->text(), "5,00");

    // The picture from the item's file: another order's item becomes current on that page.
    t.Pg->setCurrentIndex(2);
    EXPECT_NE(t.ImagemHd->pixmap().size(), QSize(5, 2));
    t.Producao.next();
    ASSERT_EQ(t.Produtos.fieldByName("Numero").asString(), "OP-2");
    EXPECT_EQ(t.CaminhoFoto->text(), arquivo);
    EXPECT_EQ(t.ImagemHd->pixmap().size(), QSize(5, 2));
    QFile::remove(arquivo);
}

// Enter in the boxes of the floating panels goes on to the next box; the filter's situation goes
// back to its number and the expense's history back to its supplier; an item being typed is
// finished first and its raw materials come next.
TEST_F(TelaProducaoTest, EnterInThePanelsGoesToTheNextBox)
{
    ordem("OP-1");
    item("OP-1", "01", "P1", 1);
    direitos({"producaover", "produtosalterar", "producaolancardespesa"});
    TMovimentoProducao& t = abrir();
    QApplication::setActiveWindow(&t);
    const auto enter = [](QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    };
    t.BtFiltro->click();
    enter(t.DocumentoFiltro);
    EXPECT_EQ(QApplication::focusWidget(), t.RecnoFiltro);
    enter(t.OcorrenciaFiltro);
    EXPECT_EQ(QApplication::focusWidget(), t.DocumentoFiltro);

    t.Produtos.edit();
    t.Produtos.fieldByName("DataEntrega").setAsDateTime(QDateTime(hoje, QTime(10, 0)));
    enter(t.RecnoFiltro);
    EXPECT_EQ(t.Produtos.state(), Dataset::State::Browse);
    EXPECT_FALSE(value("select dataentrega from produtos").isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), t.DbgMateriaPrima);
    t.SaidaObjetosClick();

    t.Despesa->click();
    ASSERT_TRUE(t.PnPagarDespesa->isVisible());
    enter(t.ValorDespesa);
    EXPECT_EQ(QApplication::focusWidget(), t.HistoricoDespesa);
    enter(t.HistoricoDespesa);
    EXPECT_EQ(QApplication::focusWidget(), t.FornecedorDespesa);
}

TEST_F(TelaProducaoTest, EnterOnAnEmptyDescriptionDropsTheNewRowAndUpLeavesIt)
{
    ordem("OP-1");
    direitos({"producaover", "produtosalterar"});
    TMovimentoProducao& t = abrir();
    t.DbgProdutos->setFocus();
    QTest::keyClick(t.DbgProdutos, Qt::Key_Down);
    ASSERT_EQ(t.Produtos.state(), Dataset::State::Insert);
    t.DbgProdutos->setCurrentIndex(t.DbgProdutos->model()->index(0, 3)); // "Descrição [ F3 ]"
    QTest::keyClick(t.DbgProdutos, Qt::Key_Return);
    EXPECT_EQ(t.Produtos.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from produtos"), 0);

    QTest::keyClick(t.DbgProdutos, Qt::Key_Down);
    ASSERT_EQ(t.Produtos.state(), Dataset::State::Insert);
    QTest::keyClick(t.DbgProdutos, Qt::Key_Up);
    EXPECT_EQ(t.Produtos.state(), Dataset::State::Browse);
    // Insert inserts nothing.
    QTest::keyClick(t.DbgProdutos, Qt::Key_Insert);
    EXPECT_EQ(t.Produtos.state(), Dataset::State::Browse);
}

// Enter on the order's last column posts the header and goes down to the items; Enter on an item's
// total keeps a described item where it is and drops a new one without a description, going down
// to its raw materials.
TEST_F(TelaProducaoTest, EnterOnTheOrdersLastColumnAndOnTheItemsTotalGoDown)
{
    ordem("OP-1");
    item("OP-1", "01", "P1", 1);
    direitos({"producaover", "producaoalterar", "produtosalterar", "produtosvervalores"});
    TMovimentoProducao& t = abrir();
    QApplication::setActiveWindow(&t);
    auto* ordem = qobject_cast<DatasetModel*>(t.DbgProducao->model());
    auto* itens = qobject_cast<DatasetModel*>(t.DbgProdutos->model());
    int ultima = -1;
    for (int c = 0; c < ordem->columnCount(); ++c)
        if (!t.DbgProducao->isColumnHidden(c))
            ultima = c;
    t.DbgProducao->setFocus();
    t.DbgProducao->setCurrentIndex(ordem->index(0, ultima));
    t.Producao.edit();
    t.Producao.fieldByName("Titulo").setAsString("PORTAO");
    QTest::keyClick(t.DbgProducao, Qt::Key_Return);
    EXPECT_EQ(t.Producao.state(), Dataset::State::Browse);
    EXPECT_EQ(value("select titulo from producao"), "PORTAO");
    EXPECT_TRUE(t.DbgProdutos->hasFocus());
    EXPECT_EQ(t.DbgProdutos->currentIndex().column(), 0);

    const int total = itens->columnOfField("Total");
    t.DbgProdutos->setCurrentIndex(itens->index(0, total));
    QTest::keyClick(t.DbgProdutos, Qt::Key_Return);
    EXPECT_TRUE(t.DbgProdutos->hasFocus());
    EXPECT_EQ(t.DbgProdutos->currentIndex().column(), total);

    QTest::keyClick(t.DbgProdutos, Qt::Key_Down);
    ASSERT_EQ(t.Produtos.state(), Dataset::State::Insert);
    t.DbgProdutos->setCurrentIndex(itens->index(1, total));
    QTest::keyClick(t.DbgProdutos, Qt::Key_Return);
    EXPECT_EQ(t.Produtos.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from produtos"), 1);
    EXPECT_TRUE(t.DbgMateriaPrima->hasFocus());
}

TEST_F(TelaProducaoTest, SeeSaleListsTheSalesOfTheOrderInTheDocumentsScreen)
{
    ordem("OP-1");
    db->exec("insert into venda (Empresa,Numero,Tipo,Placa,Cliente,Data) values "
             "('LOJA','VN-1','1','OP-1','JOSE',curdate()),('LOJA','VN-2','1','OP-2','JOSE',curdate())");
    direitos({"producaover", "producaovervenda", "movimentover", "vendaver"});
    TMovimentoProducao& t = abrir();
    ASSERT_TRUE(t.BtVerVenda->isEnabled());
    t.BtVerVenda->click();
    TEstoqueSaida* vendas = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<TEstoqueSaida*>(w); e && e->isVisible())
            vendas = e;
    ASSERT_TRUE(vendas);
    EXPECT_EQ(vendas->PlacaFiltro->text(), "OP-1");
    EXPECT_TRUE(vendas->PlacaFiltro->isReadOnly());
    EXPECT_EQ(vendas->PlacaFiltro->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(vendas->CbTipo->count(), 1);
    EXPECT_EQ(vendas->CbTipo->currentText(), "Venda");
    // Pressed again, the screen already open comes forward: no second one.
    t.BtVerVenda->click();
    int abertas = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<TEstoqueSaida*>(w); e && e->isVisible())
            ++abertas;
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(vendas->PlacaFiltro->text(), "OP-1");
    vendas->close();
    delete vendas;
}

TEST_F(TelaProducaoTest, ReceitaChecksFirstThenOpensThePaymentPlanOnTheOrder)
{
    tabelas({"formapag", "caixa", "ccustop", "ccustos"});
    ordem("OP-1");
    TMovimentoProducao& t = abrir();
    EXPECT_THROW(t.ReceitaClick(), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA O Total a Pagar está Zerado!!!  Verifique Por Favor.");
    db->exec("update producao set total=90");
    t.MontaProducao();
    QString legenda;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        legenda = p.EnviarParaContas->text();
        p.reject();
    });
    t.Receita->click();
    EXPECT_EQ(legenda, "F8 - Distribua os Valores acima para Contas a Receber / Recebidas");
}

// The order's total follows its items as they are written and its discount and surcharge as they
// are typed: the screen's total, its profit and the receivable's check read the total just worked
// out, not the one the order had before.
TEST_F(TelaProducaoTest, AnItemWrittenGivesTheOrderItsNewTotalOnScreen)
{
    tabelas({"formapag", "caixa", "ccustop", "ccustos"});
    ordem("OP-1");
    direitos({"producaover", "producaoalterar", "produtosalterar", "producaovervalores"});
    TMovimentoProducao& t = abrir();
    const struct
    {
        const char *qtde, *preco, *total;
    } itens[] = {{"2", "10", "20,00"}, {"1", "5,5", "25,50"}};
    for (const auto& i : itens) {
        SCOPED_TRACE(i.total);
        t.Produtos.last();
        t.Produtos.insert();
        t.Produtos.fieldByName("Codigo").setAsString("P1");
        t.Produtos.fieldByName("Qtde").setAsString(i.qtde);
        t.Produtos.fieldByName("PrecoVenda").setAsString(i.preco);
        t.Produtos.post();
        EXPECT_EQ(t.TotalGeral->text(), i.total);
        EXPECT_EQ(t.Producao.fieldByName("Numero").asString(), "OP-1");
    }
    // An item deleted: the order keeps being the current one, with the total of what is left.
    ordem("OP-0");
    t.MontaProducao();
    ASSERT_TRUE(t.Producao.locate({"Numero"}, {"OP-1"}));
    ASSERT_EQ(t.Produtos.recordCount(), 2);
    t.Produtos.first();
    t.DbgProducao->setFocus();
    QApplication::processEvents();
    t.DbgProdutos->setFocus();
    QApplication::processEvents();
    mensagens->answer("SIM");
    t.ExcluirClick();
    EXPECT_EQ(value("select count(*) from produtos where numero='OP-1'"), "1");
    EXPECT_EQ(t.Producao.fieldByName("Numero").asString(), "OP-1");
    EXPECT_EQ(t.Produtos.recordCount(), 1);
    EXPECT_EQ(t.TotalGeral->text(), "5,50");

    // The discount and the surcharge typed under the order are its own, and its total follows.
    const struct
    {
        QLineEdit* caixa;
        const char *texto, *coluna;
        double valor;
        const char* total;
    } totais[] = {{t.DescontoTotal, "0,50", "descontototal", 0.5, "5,00"},
                  {t.AcrescimoTotal, "1", "acrescimototal", 1, "6,00"}};
    for (const auto& c : totais) {
        SCOPED_TRACE(c.coluna);
        ASSERT_FALSE(c.caixa->isReadOnly());
        c.caixa->setFocus();
        QApplication::processEvents();
        c.caixa->setText(c.texto);
        t.DbgProdutos->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(value(QString("select ") + c.coluna + " from producao where numero='OP-1'").toDouble(),
                  c.valor);
        EXPECT_EQ(t.TotalGeral->text(), c.total);
    }
    EXPECT_EQ(value("select total from producao where numero='OP-1'").toDouble(), 6);

    bool aberta = false;
    dialogos.whenOpened<TPagamentoVenda>([&](TPagamentoVenda& p) {
        aberta = true;
        p.reject();
    });
    t.ReceitaClick();
    EXPECT_TRUE(aberta);
}

TEST_F(TelaProducaoTest, ProductSearchFillsTheNewRawMaterialWithARawMaterialOnly)
{
    ordem("OP-1");
    item("OP-1", "01", "P1", 2);
    direitos({"producaover", "materiaprimaalterar"});
    TMovimentoProducao& t = abrir();
    t.DbgMateriaPrima->setFocus();
    QTest::keyClick(t.DbgMateriaPrima, Qt::Key_Down);
    ASSERT_EQ(t.MatPrima.state(), Dataset::State::Insert);
    QStringList listados;
    dialogos.whenOpened<TListaProdutosCaixa>([&](TListaProdutosCaixa& l) {
        for (l.produtos().first(); !l.produtos().eof(); l.produtos().next())
            listados << l.produtos().fieldByName("codigo").asString();
        l.produtos().locate({"codigo"}, {"M1"});
        l.DbgProduto->setCurrentIndex(l.DbgProduto->model()->index(l.produtos().recNo() - 1, 0));
        l.Transferir();
        l.PnEscolhaTranfereClick();
    });
    t.BtVerProduto->click();
    listados.sort();
    EXPECT_EQ(listados, (QStringList{"M1", "S1"}));
    EXPECT_EQ(t.MatPrima.fieldByName("Codigo").asString(), "M1");
    EXPECT_EQ(t.MatPrima.fieldByName("Descricao").asString(), "CHAPA ACO");
}

// F3 on a product column opens the product search for a new item or raw material; a raw material
// already posted keeps its product. F3 on a company column lists the companies the user may see.
// A double click on those columns does what F3 does. Each search moves the grid as its column says.
TEST_F(TelaProducaoTest, F3AndADoubleClickOnProductAndCompanyColumnsOpenTheirSearches)
{
    ordem("OP-1");
    ordem("OP-2"); // no items: its company may change
    const QString i = item("OP-1", "01", "P1", 2);
    opcao("producaomateriaprimaempresa");
    const QString visiveis = "tempempresav" + CodigoMaquina;
    tabelas({visiveis});
    db->exec("delete from " + visiveis);
    db->exec("insert into " + visiveis + " (descricao) values ('LOJA'),('FILIAL')");
    direitos({"producaover", "producaoalterar", "produtosalterar", "materiaprimaalterar"});
    auto colunaDe = [](QTableView* g, const char* campo) {
        return qobject_cast<DatasetModel*>(g->model())->columnOfField(campo);
    };
    struct Caso
    {
        const char* grade;
        const char* campo;
        bool nova;           // a new row is started first
        bool duplo;          // a double click instead of F3
        const char* escolha; // the product or company chosen; nullptr: no search may open
        const char* mensagem;
        int direita; // the columns the grid moves right
    };
    const Caso casos[] = {
        {"DbgProdutos", "Codigo", true, false, "P2", nullptr, 0},
        {"DbgProdutos", "Descricao", true, false, "P2", nullptr, 0},
        {"DbgMateriaPrima", "Descricao", true, false, "M1", nullptr, 1},
        {"DbgMateriaPrima", "Codigo", true, true, "M1", nullptr, 1},
        {"DbgMateriaPrima", "Codigo", false, false, nullptr,
         "ANA não é permitido alterar uma Matéria Prima já lançada !!! Exclua o registro e inclua outro.", 0},
        {"DbgMateriaPrima", "Descricao", false, true, nullptr,
         "ANA não é permitido alterar uma Matéria Prima já lançada !!! Exclua o registro e inclua outro.", 0},
        {"DbgMateriaPrima", "empresabaixa", false, false, "FILIAL", nullptr, 1},
        {"DbgProducao", "Empresa", false, true, "FILIAL", nullptr, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.campo + (c.nova ? " new" : "") + (c.duplo ? " dbl" : ""));
        db->exec("delete from matprima");
        materia("OP-1", i, "M1", 1);
        db->exec("update producao set empresa='LOJA'");
        TMovimentoProducao& t = abrir();
        QApplication::setActiveWindow(&t);
        QTableView* g = t.findChild<QTableView*>(c.grade);
        ASSERT_TRUE(g);
        Dataset& ds = g == t.DbgProducao ? t.Producao : g == t.DbgProdutos ? t.Produtos : t.MatPrima;
        g->setFocus();
        if (c.nova) {
            g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 0));
            QTest::keyClick(g, Qt::Key_Down);
            ASSERT_EQ(ds.state(), Dataset::State::Insert);
        }
        const int coluna = colunaDe(g, c.campo);
        ASSERT_GE(coluna, 0);
        g->setCurrentIndex(g->model()->index(g == t.DbgProducao ? 1 : std::max(0, ds.recNo() - 1), coluna));
        bool aberta = false;
        QString titulo;
        const bool empresas = QString(c.campo).contains("mpresa");
        if (c.escolha && !empresas)
            dialogos.whenOpened<TListaProdutosCaixa>([&](TListaProdutosCaixa& l) {
                aberta = true;
                l.produtos().locate({"codigo"}, {c.escolha});
                l.DbgProduto->setCurrentIndex(l.DbgProduto->model()->index(l.produtos().recNo() - 1, 0));
                l.Transferir();
                l.PnEscolhaTranfereClick();
            });
        if (c.escolha && empresas)
            dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
                aberta = true;
                titulo = f.windowTitle();
                f.Query.locate({"Descricao"}, {c.escolha});
                f.DbgF3DblClick();
            });
        const size_t antes = mensagens->shown.size();
        if (c.duplo) {
            if (g == t.DbgProducao)
                t.DuploClickProducao(coluna);
            else
                t.DuploClickMateriaPrima(coluna);
        } else {
            QTest::keyClick(g, Qt::Key_F3);
        }
        EXPECT_EQ(aberta, c.escolha != nullptr);
        if (c.mensagem) {
            ASSERT_GT(mensagens->shown.size(), antes);
            EXPECT_EQ(mensagens->last().text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(value("select codigo from matprima"), "M1");
        }
        if (c.escolha) {
            const QString campo = QString(c.campo).toLower();
            const QString esperado = campo == "descricao" && g == t.DbgMateriaPrima ? QString("CHAPA ACO")
                                     : campo == "descricao"                         ? QString("PRODUTO P2")
                                                                                    : QString(c.escolha);
            if (campo == "descricao" && g == t.DbgProdutos) {
                EXPECT_EQ(ds.fieldByName("Codigo").asString(), "P2");
            } else {
                EXPECT_EQ(ds.fieldByName(c.campo).asString(), esperado);
            }
            if (!c.nova && QString(c.campo).contains("mpresa")) {
                EXPECT_EQ(titulo, "Empresas do Grupo");
                EXPECT_EQ(value(g == t.DbgProducao ? "select empresa from producao where numero='OP-2'"
                                                   : "select empresabaixa from matprima"),
                          "FILIAL");
            }
        }
        EXPECT_EQ(g->currentIndex().column(), coluna + c.direita);
        if (ds.state() != Dataset::State::Browse)
            ds.cancel();
        tela.reset();
    }
}

// F3 and F4 on a quote's customer ask for the company first while its column shows blank, the grid
// going back to that column and the customer untouched; with a company, F4 chooses in the account
// and the salesperson's column comes next.
TEST_F(TelaProducaoTest, F3AndF4OnAQuotesCustomerAskForTheCompanyFirstAndF4GoesOnToTheSalesperson)
{
    ordem("OR-1", "3", {}, {}, "");
    tabelas({"configpramvex"});
    db->exec("update producao set cliente='MARIA'");
    db->exec(
        "insert into cliente (fantasia,nome,empresa) values ('MARIA','MARIA','LOJA'),('ROSA','ROSA','LOJA')");
    direitos({"orproducaover", "orproducaoalterar"});
    TMovimentoProducao& t = abrir();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(t.CbTipo->currentText(), QString::fromUtf8("Orçamento"));
    QTableView* g = t.DbgProducao;
    auto* modelo = qobject_cast<DatasetModel*>(g->model());
    const int cliente = modelo->columnOfField("Cliente"), vendedor = modelo->columnOfField("Vendedor");
    for (const Qt::Key tecla : {Qt::Key_F3, Qt::Key_F4}) {
        SCOPED_TRACE(tecla == Qt::Key_F3 ? "F3" : "F4");
        // No account may open: the watchdog fails a window nothing answers.
        g->setFocus();
        g->setCurrentIndex(modelo->index(0, cliente));
        QTest::keyClick(g, tecla);
        EXPECT_EQ(mensagens->last().text, "ANA defina primeiro a Empresa !!!");
        EXPECT_EQ(g->currentIndex().column(), 0);
        EXPECT_EQ(value("select cliente from producao"), "MARIA");
    }
    t.Producao.cancel();
    tela.reset();
    db->exec("update producao set empresa='LOJA'");
    TMovimentoProducao& u = abrir();
    QApplication::setActiveWindow(&u);
    g = u.DbgProducao;
    modelo = qobject_cast<DatasetModel*>(g->model());
    bool aberta = false;
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        aberta = true;
        conta.EscolherCliente("ROSA");
        conta.SigaClienteClick();
    });
    g->setFocus();
    g->setCurrentIndex(modelo->index(0, cliente));
    QTest::keyClick(g, Qt::Key_F4);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(u.Producao.fieldByName("Cliente").asString(), "ROSA");
    EXPECT_EQ(g->currentIndex().column(), vendedor);
    u.Producao.cancel();
}

// The raw material's employee shows with its production company and is picked with F3 among the
// employees, not dismissed, of the order's company or of the producing one; when it was changed
// shows with who changed it.
TEST_F(TelaProducaoTest, TheRawMaterialsEmployeeShowsWithItsCompanyAndIsPickedAmongItsCompaniesStaff)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 2);
    materia("OP-1", i, "M1", 1, "FILIAL");
    db->exec("delete from vendedor");
    db->exec(
        "insert into vendedor (Empresa,Nome,Demissao) values ('LOJA','BETO',null),('FILIAL','CARLA',null),"
        "('OUTRA','DIDI',null),('LOJA','EVA','2026-01-01')");
    direitos({"producaover", "materiaprimaalterar"});
    {
        TMovimentoProducao& t = abrir();
        auto* modelo = qobject_cast<DatasetModel*>(t.DbgMateriaPrima->model());
        ASSERT_GE(modelo->columnOfField("vendedor"), 0);
        ASSERT_GE(modelo->columnOfField("datahoraalteracao"), 0);
        EXPECT_TRUE(t.DbgMateriaPrima->isColumnHidden(modelo->columnOfField("vendedor")));
        EXPECT_TRUE(t.DbgMateriaPrima->isColumnHidden(modelo->columnOfField("datahoraalteracao")));
        tela.reset();
    }
    opcao("producaomateriaprimaempresa");
    opcao("producaomatprimaexibiroperador");
    TMovimentoProducao& t = abrir();
    QApplication::setActiveWindow(&t);
    auto* modelo = qobject_cast<DatasetModel*>(t.DbgMateriaPrima->model());
    const int coluna = modelo->columnOfField("vendedor");
    EXPECT_FALSE(t.DbgMateriaPrima->isColumnHidden(coluna));
    EXPECT_FALSE(t.DbgMateriaPrima->isColumnHidden(modelo->columnOfField("datahoraalteracao")));
    EXPECT_EQ(modelo->headerData(coluna, Qt::Horizontal).toString(), QString::fromUtf8("Funcionário [F3]"));
    QStringList listados;
    QString titulo;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        for (f.Query.first(); !f.Query.eof(); f.Query.next())
            listados << f.Query.fieldByName("Nome").asString();
        f.Query.locate({"Nome"}, {"CARLA"});
        f.DbgF3DblClick();
    });
    t.DbgMateriaPrima->setFocus();
    t.DbgMateriaPrima->setCurrentIndex(modelo->index(0, coluna));
    QTest::keyClick(t.DbgMateriaPrima, Qt::Key_F3);
    listados.sort();
    EXPECT_EQ(titulo, QString::fromUtf8("Funcionários"));
    EXPECT_EQ(listados, (QStringList{"BETO", "CARLA"}));
    EXPECT_EQ(value("select vendedor from matprima"), "CARLA");
    EXPECT_EQ(t.DbgMateriaPrima->currentIndex().column(), coluna + 1);
}

TEST_F(TelaProducaoTest, PreviewOpensThePrintDialogOnTheCurrentOrderButNotOnACancelledItem)
{
    tabelas({"impressaotipo", "tipoimp", "clipot", "grade", "gradedesc1", "gradedesc2", "configgeral"});
    ordem("OR-1", "3");
    const QString i = item("OR-1", "01", "P1", 1);
    direitos({"orproducaover"});
    TMovimentoProducao& t = abrir();
    t.BtPreview->click();
    TImpressaoProducao* dialogo = t.findChild<TImpressaoProducao*>();
    ASSERT_TRUE(dialogo);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_GT(dialogo->CbTipoListagem->count(), 0);
    dialogo->close();
    delete dialogo;

    db->exec("update produtos set tipo='Y' where recno=" + i);
    t.MontaProdutos();
    t.BtPreview->click();
    EXPECT_EQ(mensagens->last().text, "ANA não é possivel imprimir uma Ordem de Produção Cancelada.");
    EXPECT_FALSE(t.findChild<TImpressaoProducao*>());
}

// Each grid's titles take its colours (navy for orders and items, purple for raw materials, orange
// for process steps), the column it is sorted by highlighted green.
TEST_F(TelaProducaoTest, TitlesTakeTheGridsColoursWithTheSortColumnHighlighted)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    materia("OP-1", i, "M1", 1);
    db->exec("insert into processo (Empresa,Numero,id_produto,Codigo) values ('LOJA','OP-1'," + i + ",1)");
    TMovimentoProducao& t = abrir();
    const QColor verde(0, 128, 0), marinho(0, 0, 128), roxo(128, 0, 128), laranja(255, 128, 0);
    const auto fundo = [](QTableView* grade, int coluna) {
        return grade->model()->headerData(coluna, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(fundo(t.DbgProducao, 1), verde); // "Documento", the number
    EXPECT_EQ(fundo(t.DbgProducao, 3), marinho);
    t.DbgProducao->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(fundo(t.DbgProducao, 3), verde);
    EXPECT_EQ(fundo(t.DbgProducao, 1), marinho);
    EXPECT_EQ(
        t.DbgProducao->model()->headerData(1, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
        QColor(Qt::white));
    EXPECT_EQ(fundo(t.DbgProdutos, 0), verde); // "Ítem"
    EXPECT_EQ(fundo(t.DbgProdutos, 1), marinho);
    int codigo = -1;
    for (int c = 0; c < t.DbgMateriaPrima->model()->columnCount(); ++c)
        if (fundo(t.DbgMateriaPrima, c) == verde)
            codigo = c;
    ASSERT_GE(codigo, 0);
    EXPECT_EQ(
        t.MatPrima.field(static_cast<ModeloGradeEditavel*>(t.DbgMateriaPrima->model())->fieldIndex(codigo))
            .name()
            .toLower(),
        "codigo");
    EXPECT_EQ(fundo(t.DbgMateriaPrima, codigo == 0 ? 1 : 0), roxo);
    EXPECT_EQ(fundo(t.DbgProcesso, 0), verde);
    EXPECT_EQ(fundo(t.DbgProcesso, 1), laranja);
}

// A process step's cost, not typed, is drawn silver, its quantity white.
TEST_F(TelaProducaoTest, TheStepsCostIsDrawnSilver)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    db->exec(
        "insert into processo (Empresa,Numero,Codigo,id_produto,qtde,custo) values ('LOJA','OP-1','P1'," + i +
        ",2,25)");
    TMovimentoProducao& t = abrir();
    for (int p = 0; p < t.PgRodape->count(); ++p)
        if (t.PgRodape->widget(p)->objectName() == "PgProcesso")
            t.PgRodape->setCurrentIndex(p);
    ASSERT_EQ(t.Processo.recordCount(), 1);
    auto* modelo = qobject_cast<DatasetModel*>(t.DbgProcesso->model());
    const auto fundo = [&](const char* campo) {
        const QRect celula = t.DbgProcesso->visualRect(modelo->index(0, modelo->columnOfField(campo)));
        return t.DbgProcesso->viewport()->grab().toImage().pixelColor(celula.left() + 2, celula.center().y());
    };
    EXPECT_EQ(fundo("custo"), QColor(192, 192, 192));
    EXPECT_EQ(fundo("qtde"), QColor(Qt::white));
}

// The history view paints its grids silver where no rule paints a cell; the active view white.
TEST_F(TelaProducaoTest, TheHistoryViewsGridsAreSilver)
{
    db->exec("insert into prodhst (Empresa,Numero,Tipo,Cliente,Data,Total) values "
             "('LOJA','OP-8','Z','JOSE',curdate(),0),('LOJA','OP-9','Z','JOSE',curdate(),0)");
    ordem("OP-1");
    ordem("OP-2");
    EstadoVariaveis().ListaDireitos << "producaoverhistorico";
    TMovimentoProducao& t = abrir();
    const auto fundo = [&] {
        // The customer cell of the first order: not the selected one, no rule paints it.
        const QRect celula = t.DbgProducao->visualRect(t.DbgProducao->model()->index(0, 3));
        return t.DbgProducao->viewport()->grab().toImage().pixelColor(celula.right() - 4,
                                                                      celula.center().y());
    };
    EXPECT_EQ(fundo(), QColor(Qt::white));
    t.BtHistorico->click();
    ASSERT_EQ(numeros(t), (QStringList{"OP-8", "OP-9"}));
    EXPECT_EQ(fundo(), QColor(192, 192, 192));
    for (QTableView* grade : {t.DbgProducao, t.DbgProdutos, t.DbgMateriaPrima, t.DbgProcesso})
        EXPECT_EQ(grade->palette().color(QPalette::Base), QColor(192, 192, 192))
            << grade->objectName().toStdString();
    t.BtAtivo->click();
    EXPECT_EQ(fundo(), QColor(Qt::white));
}

// The print dialog's listings get the list's sort column by its title, its direction and its limit.
TEST_F(TelaProducaoTest, ThePrintDialogTakesTheListsSortTitleDirectionAndLimit)
{
    tabelas({"impressaotipo", "tipoimp", "clipot", "grade", "gradedesc1", "gradedesc2", "configgeral"});
    ordem("OP-1");
    ordem("OP-2");
    db->exec("update producao set cliente='ANTONIO' where numero='OP-2'");
    TMovimentoProducao& t = abrir();
    const auto lista = [&] {
        t.BtPreview->click();
        TImpressaoProducao* dialogo = t.findChild<TImpressaoProducao*>();
        EXPECT_TRUE(dialogo);
        const ListaProducao l = dialogo ? dialogo->contexto().lista : ListaProducao{};
        delete dialogo;
        return l;
    };
    ListaProducao l = lista();
    EXPECT_EQ(l.ordem, "Numero");
    EXPECT_EQ(l.tituloOrdem, "Documento");
    EXPECT_FALSE(l.decrescente);
    EXPECT_FALSE(l.limitar50);
    t.DbgProducao->horizontalHeader()->sectionClicked(3);
    t.BtFiltro->click();
    t.CkDecrescente->setChecked(true);
    t.Ck50->setChecked(true);
    t.FiltroSiga->click();
    EXPECT_EQ(numeros(t), (QStringList{"OP-1", "OP-2"})); // JOSE before ANTONIO, descending
    l = lista();
    EXPECT_EQ(l.ordem.toLower(), "cliente");
    EXPECT_EQ(l.tituloOrdem, "Cliente [F3]"); // the caption the orders mode gives it
    EXPECT_TRUE(l.decrescente);
    EXPECT_TRUE(l.limitar50);
}

// The listings print the orders the list holds: a raw-material filter, the negative profit and
// the companies the user may see narrow the list, and the listing's condition with it.
TEST_F(TelaProducaoTest, TheListingsPrintTheOrdersTheListHolds)
{
    tabelas({"impressaotipo", "tipoimp", "clipot", "grade", "gradedesc1", "gradedesc2", "configgeral"});
    ordem("OP-1");
    ordem("OP-2");
    ordem("OP-3", "Z", {}, {}, "FILIAL");
    db->exec("update producao set total=100");
    const QString i = item("OP-1", "01", "P1", 1);
    materia("OP-1", i, "M1", 1, "LOJA", 130);
    TMovimentoProducao& t = abrir();
    const auto listados = [&] {
        t.BtPreview->click();
        TImpressaoProducao* dialogo = t.findChild<TImpressaoProducao*>();
        EXPECT_TRUE(dialogo);
        const QString condicao = dialogo ? dialogo->contexto().lista.condicao : QString();
        delete dialogo;
        QStringList n;
        for (const LinhaSql& l :
             TProducaoDb(QvDbGlobal().Rede)
                 .Linhas("select numero from producao producao" +
                         (condicao.isEmpty() ? QString() : " where " + condicao) + " order by numero"))
            n << l.value("numero");
        return n;
    };
    EXPECT_EQ(listados(), (QStringList{"OP-1", "OP-2", "OP-3"}));
    struct Caso
    {
        const char* filtro;
        std::function<void()> aplicar, desfazer;
        QStringList lista;
    };
    const Caso casos[] = {
        {"raw material", [&] { t.CodigoFiltro->setText("M1"); }, [&] { t.CodigoFiltro->clear(); }, {"OP-1"}},
        {"negative profit",
         [&] { t.CkLucroNegativo->setChecked(true); },
         [&] { t.CkLucroNegativo->setChecked(false); },
         {"OP-1"}},
        {"visible companies",
         [&] {
             EstadoVariaveis().EmpresaGrupo = {"LOJA", "FILIAL"};
             EstadoVariaveis().EmpresaVisivel = {"LOJA"};
         },
         [&] { EstadoVariaveis().EmpresaVisivel.clear(); },
         {"OP-1", "OP-2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        c.aplicar();
        t.FiltroSigaClick();
        EXPECT_EQ(numeros(t), c.lista);
        EXPECT_EQ(listados(), c.lista);
        c.desfazer();
        t.FiltroSigaClick();
    }
}

TEST_F(TelaProducaoTest, CostPageWritesTheHeaderAndTheUserFieldFollowsItsRight)
{
    ordem("OP-1");
    direitos({"producaover", "producaoalterar"});
    TMovimentoProducao& t = abrir();
    EXPECT_EQ(t.UsuarioFt->text(), "ANA");
    EXPECT_TRUE(t.UsuarioFt->isReadOnly());
    EXPECT_EQ(t.UsuarioFt->palette().color(QPalette::Base), QColor(192, 192, 192));
    QLineEdit* maoObra = nullptr;
    for (const auto& [coluna, caixa] : t.CustosOp)
        if (coluna == "customaoobra")
            maoObra = caixa;
    ASSERT_TRUE(maoObra);
    maoObra->setText("1.250,75");
    maoObra->setModified(true);
    emit maoObra->editingFinished();
    EXPECT_DOUBLE_EQ(value("select customaoobra from producao").toDouble(), 1250.75);

    EstadoVariaveis().ListaDireitos << "producaoveropoutros";
    t.EditarProducao();
    EXPECT_TRUE(t.UsuarioFt->text().isEmpty());
    EXPECT_FALSE(t.UsuarioFt->isReadOnly());
    EXPECT_EQ(t.UsuarioFt->palette().color(QPalette::Base), QColor(Qt::white));
}

// With this machine's scratch database and its flag table.
class MarcasProducaoTest : public TelaProducaoTest
{
protected:
    bool scratch() const override { return true; }
    // This machine's flag table, and an order with two items, the second flagged by another machine.
    std::pair<QString, QString> doisItens()
    {
        EXPECT_TRUE(CriarTabelaRegistrada("CriaTmpMarca", &QvDbGlobal().Tmp));
        ordem("OP-1");
        const QString a = item("OP-1", "01", "P1", 1);
        const QString b = item("OP-1", "02", "P2", 1);
        db->exec("update produtos set marca='*' where recno=" + b);
        return {a, b};
    }
    static bool MarcadoAqui(TMovimentoProducao& t, const QString& recno)
    {
        return t.MarcadoAqui(recno, false);
    }
    static size_t marcadosAqui()
    {
        return QvDbGlobal().Tmp.query("select marca from marca" + CodigoMaquina).rows.size();
    }
};

TEST_F(MarcasProducaoTest, FlagsThisMachineSetAreClearedWhenTheOrderGridIsEntered)
{
    const auto [a, b] = doisItens();
    // A flag another machine left is not this machine's to clear while nothing is flagged here.
    TMovimentoProducao& t = abrir();
    t.LimparMarcas();
    EXPECT_EQ(value("select marca from produtos where recno=" + b), "*");

    t.Produtos.locate({"recno"}, {a});
    t.DuploClickProdutos(1);
    EXPECT_EQ(value("select marca from produtos where recno=" + a), "*");
    EXPECT_EQ(marcadosAqui(), 1u);
    t.LimparMarcas();
    EXPECT_EQ(count("select count(*) from produtos where marca='*'"), 0);
    EXPECT_EQ(marcadosAqui(), 0u);
}

// The flag follows this machine's table: an item another machine flagged is flagged here by a
// double click too. A click on an order clears this machine's flags unless the current item is
// one of them.
TEST_F(MarcasProducaoTest, AClickOnAnOrderClearsTheFlagsUnlessTheCurrentItemIsFlaggedHere)
{
    const auto [a, b] = doisItens();
    TMovimentoProducao& t = abrir();
    const auto aqui = [] { return marcadosAqui(); };
    t.Produtos.locate({"recno"}, {b});
    t.DuploClickProdutos(1);
    EXPECT_EQ(value("select marca from produtos where recno=" + b), "*");
    EXPECT_EQ(aqui(), 1u);

    t.Produtos.locate({"recno"}, {b});
    t.DbgProducao->clicked(t.DbgProducao->model()->index(0, 1));
    EXPECT_EQ(value("select marca from produtos where recno=" + b), "*"); // the current item is flagged here
    EXPECT_EQ(aqui(), 1u);
    t.Produtos.locate({"recno"}, {a});
    t.DbgProducao->clicked(t.DbgProducao->model()->index(0, 1));
    EXPECT_EQ(count("select count(*) from produtos where marca='*'"), 0);
    EXPECT_EQ(aqui(), 0u);
}

// The order's memo, its cost boxes and its totals enter as the order grid does: this machine's
// flags are cleared and a raw material being typed is dropped. The item's detailed description
// enters as the item grid does (the price panel closes, a raw material typed is dropped), and
// leaving the last total goes back to the order grid on its first column.
TEST_F(MarcasProducaoTest, TheOrdersSatellitesEnterAsItsGridAndLeavingTheLastTotalGoesBack)
{
    const auto [a, b] = doisItens();
    const QString i = a;
    materia("OP-1", i, "M1", 1);
    direitos(
        {"producaover", "producaovervalores", "producaoalterar", "produtosalterar", "materiaprimaalterar"});
    TMovimentoProducao& t = abrir();
    QApplication::setActiveWindow(&t);
    const auto materiasAntes = count("select count(*) from matprima");
    // A raw material being typed in its grid, and an item flagged here.
    const auto preparar = [&] {
        t.Produtos.locate({"recno"}, {a});
        if (!MarcadoAqui(t, a))
            t.DuploClickProdutos(1);
        EXPECT_EQ(marcadosAqui(), 1u);
        t.Produtos.locate({"recno"}, {a});
        t.PgRodape->setCurrentIndex(0);
        t.DbgMateriaPrima->setFocus();
        t.DbgMateriaPrima->setCurrentIndex(
            t.DbgMateriaPrima->model()->index(t.DbgMateriaPrima->model()->rowCount() - 1, 0));
        QTest::keyClick(t.DbgMateriaPrima, Qt::Key_Down);
        EXPECT_EQ(t.MatPrima.state(), Dataset::State::Insert);
    };
    std::vector<std::pair<QString, QWidget*>> satelites = {{"MemoProducao", t.MemoProducao},
                                                           {"DescontoTotal", t.DescontoTotal},
                                                           {"AcrescimoTotal", t.AcrescimoTotal}};
    for (const auto& [coluna, caixa] : t.CustosOp)
        satelites.emplace_back(coluna, caixa);
    for (const auto& [nome, controle] : satelites) {
        SCOPED_TRACE(nome.toStdString());
        preparar();
        t.PgRodape->setCurrentWidget(t.PgRodape->findChild<QWidget*>("PgCustos"));
        controle->setFocus();
        ASSERT_TRUE(controle->hasFocus());
        EXPECT_EQ(marcadosAqui(), 0u);
        EXPECT_EQ(count("select count(*) from produtos where marca='*'"), 0);
        EXPECT_EQ(t.MatPrima.state(), Dataset::State::Browse);
        EXPECT_EQ(count("select count(*) from matprima"), materiasAntes);
        db->exec("update produtos set marca='*' where recno=" + b); // the other machine's flag again
    }

    // The detailed description: the price panel closes and the raw material typed is dropped.
    preparar();
    t.PnCalcularPreco->show();
    t.MemoDetalhe->setFocus();
    ASSERT_TRUE(t.MemoDetalhe->hasFocus());
    EXPECT_FALSE(t.PnCalcularPreco->isVisible());
    EXPECT_EQ(t.MatPrima.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from matprima"), materiasAntes);

    // Tab out of the last total: back to the order grid, on its first column.
    t.DbgProducao->setCurrentIndex(t.DbgProducao->model()->index(0, 4));
    t.AcrescimoTotal->setFocus();
    QTest::keyClick(t.AcrescimoTotal, Qt::Key_Tab);
    EXPECT_TRUE(t.DbgProducao->hasFocus());
    EXPECT_EQ(t.DbgProducao->currentIndex().column(), 1);
    EXPECT_EQ(t.DbgProducao->currentIndex().row(), 0);
}

// Costs and prices show by the clerk's rights, per kind of document; where a raw material is
// taken from and who wrote it, by the network settings.
TEST_F(TelaProducaoTest, ValueAndOperatorColumnsFollowTheirRightsAndSettings)
{
    ordem("OP-1");
    auto oculta = [](QTableView* g, const QString& titulo) {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return g->isColumnHidden(c);
        ADD_FAILURE() << titulo.toStdString();
        return false;
    };
    const QStringList valoresItem = {"Custo",  "Acres Custo %", "R$ Venda",
                                     "Desc %", "Total",         "R$ Custo Prod"};
    // Without the area measure the cost factor is captioned as the cost.
    const QStringList valoresMateria = {"R$ Custo", "R$ Uni", "Total"};
    const struct
    {
        const char* nome;
        QStringList direitos;
        QStringList opcoes;
        const char* tipo;
        bool valoresItem, valoresMateria, extrasMateria;
    } casos[] = {
        {"sem direitos nem opções", {"producaover"}, {}, "Produção", false, false, false},
        {"valores da ordem",
         {"producaover", "produtosvervalores", "materiaprimaproducaovervalores"},
         {},
         "Produção",
         true,
         true,
         false},
        {"o direito da ordem não vale no orçamento",
         {"orproducaover", "produtosvervalores", "materiaprimaproducaovervalores"},
         {},
         "Orçamento",
         true,
         false,
         false},
        {"valores do orçamento",
         {"orproducaover", "materiaprimaorcamentovervalores"},
         {"producaomateriaprimaempresa", "producaomatprimaexibiroperador"},
         "Orçamento",
         false,
         true,
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from cfblob");
        for (const QString& o : c.opcoes)
            opcao(o);
        direitos(c.direitos);
        TMovimentoProducao& t = abrir();
        ASSERT_EQ(t.CbTipo->currentText(), c.tipo);
        for (const QString& titulo : valoresItem)
            EXPECT_EQ(oculta(t.DbgProdutos, titulo), !c.valoresItem) << titulo.toStdString();
        for (const QString& titulo : valoresMateria)
            EXPECT_EQ(oculta(t.DbgMateriaPrima, titulo), !c.valoresMateria) << titulo.toStdString();
        EXPECT_EQ(oculta(t.DbgMateriaPrima, "Emp Produção [F3] "), !c.extrasMateria);
        EXPECT_EQ(oculta(t.DbgMateriaPrima, "Concluído"), !c.extrasMateria);
        EXPECT_EQ(oculta(t.DbgMateriaPrima, "Operador"), !c.extrasMateria);
        tela.reset();
    }
}

// The item grid carries the item's taxes to be typed and its cost per unit of quantity; the IPI
// typed there reaches the order's total.
TEST_F(TelaProducaoTest, TheItemGridTypesTheTaxesAndShowsTheCostPerUnit)
{
    ordem("OP-1");
    item("OP-1", "1", "P1", 4, 100, ",PrecoCusto,PrecoVenda", ",10,25");
    item("OP-1", "2", "P2", 0, 0, ",PrecoCusto", ",10");
    direitos({"producaover", "producaoalterar", "produtosalterar", "produtosvervalores"});
    TMovimentoProducao& t = abrir();
    auto coluna = [&t](const QString& titulo) {
        for (int c = 0; c < t.DbgProdutos->model()->columnCount(); ++c)
            if (t.DbgProdutos->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        ADD_FAILURE() << titulo.toStdString();
        return 0;
    };
    auto celula = [&](int linha, const QString& titulo) {
        return t.DbgProdutos->model()->index(linha, coluna(titulo));
    };
    ASSERT_EQ(t.DbgProdutos->model()->rowCount(), 2);
    const struct
    {
        const char* titulo;
        bool digitavel;
    } colunas[] = {
        {"% Icms", true}, {"Trib cst", true}, {"% Iss", true}, {"% IPI", true}, {"R$ Custo Prod", false}};
    for (const auto& c : colunas) {
        SCOPED_TRACE(c.titulo);
        EXPECT_FALSE(t.DbgProdutos->isColumnHidden(coluna(c.titulo)));
        EXPECT_EQ(bool(t.DbgProdutos->model()->flags(celula(0, c.titulo)) & Qt::ItemIsEditable), c.digitavel);
    }
    // Cost 10 over a quantity of 4; no quantity, no cost per unit.
    EXPECT_EQ(t.DbgProdutos->model()->data(celula(0, "R$ Custo Prod")).toString(), "2,5000");
    EXPECT_EQ(t.DbgProdutos->model()->data(celula(1, "R$ Custo Prod")).toString(), "0,0000");

    EXPECT_TRUE(t.DbgProdutos->model()->setData(celula(0, "% IPI"), "10", Qt::EditRole));
    t.Produtos.post();
    EXPECT_EQ(value("select ipi from produtos where item='1'").toDouble(), 10);
    EXPECT_EQ(value("select total from producao where numero='OP-1'").toDouble(), 110);
}

// The item measures by the network settings: with height and width the unit count is typed and
// makes the quantity, which is then not typed; with the length the count stays hidden. The
// header's object and who last changed it show by their settings.
TEST_F(TelaProducaoTest, ItemMeasuresAndHeaderExtrasFollowTheSettings)
{
    ordem("OP-1");
    auto coluna = [](QTableView* g, const QString& titulo) {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        ADD_FAILURE() << titulo.toStdString();
        return 0;
    };
    auto oculta = [&](QTableView* g, const QString& titulo) { return g->isColumnHidden(coluna(g, titulo)); };
    auto digitar = [&](QTableView* g, const QString& titulo, const QString& texto) {
        const int linha = std::max(0, g->model()->rowCount() - 1);
        return g->model()->setData(g->model()->index(linha, coluna(g, titulo)), texto, Qt::EditRole);
    };
    const struct
    {
        const char* nome;
        QStringList opcoes;
        bool unidades, alturaLargura, comprimento, cabecalho;
    } casos[] = {
        {"nenhuma", {}, false, false, false, false},
        {"altura e largura", {"producaoprodutosalturalargura"}, true, true, false, false},
        {"comprimento",
         {"producaoprodutoscomprimento", "producaoprodutosalturalargura"},
         false,
         true,
         true,
         false},
        {"cabeçalho", {"producaoexibiroperador", "producaovisivelobjeto"}, false, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from cfblob");
        for (const QString& o : c.opcoes)
            opcao(o);
        direitos({"producaover", "producaoalterar", "produtosalterar"});
        TMovimentoProducao& t = abrir();
        EXPECT_EQ(oculta(t.DbgProdutos, "Qtde Uni"), !c.unidades);
        EXPECT_EQ(oculta(t.DbgProdutos, "Altura"), !c.alturaLargura);
        EXPECT_EQ(oculta(t.DbgProdutos, "Largura"), !c.alturaLargura);
        EXPECT_EQ(oculta(t.DbgProdutos, "Comprimento"), !c.comprimento);
        for (const char* titulo : {"Objeto", "Operador Alterou", "Alterou"})
            EXPECT_EQ(oculta(t.DbgProducao, titulo), !c.cabecalho) << titulo;
        tela.reset();
    }

    // Typing the measures of a new item: 3 units of 2 × 1,5 make 9; the quantity is not typed.
    db->exec("delete from cfblob");
    opcao("producaoprodutosalturalargura");
    TMovimentoProducao& t = abrir();
    t.DbgProdutos->setFocus();
    QTest::keyClick(t.DbgProdutos, Qt::Key_Down);
    ASSERT_EQ(t.Produtos.state(), Dataset::State::Insert);
    EXPECT_DOUBLE_EQ(t.Produtos.fieldByName("QtdeUn").asFloat(), 1);
    EXPECT_TRUE(digitar(t.DbgProdutos, "Código [ F3 ]", "p1"));
    EXPECT_TRUE(digitar(t.DbgProdutos, "Altura", "2"));
    EXPECT_TRUE(digitar(t.DbgProdutos, "Largura", "1,5"));
    EXPECT_TRUE(digitar(t.DbgProdutos, "Qtde Uni", "3"));
    EXPECT_DOUBLE_EQ(t.Produtos.fieldByName("Qtde").asFloat(), 9);
    EXPECT_FALSE(digitar(t.DbgProdutos, "Qtde", "4"));
    EXPECT_EQ(mensagens->last().text, "ANA os Campos em Cinza não podem ser Alterados !!!");
    EXPECT_DOUBLE_EQ(t.Produtos.fieldByName("Qtde").asFloat(), 9);
}

// The eleventh characteristic, as the configuration screen offers it ("visivettitulo11"), shows
// its caption and box like the others.
TEST_F(TelaProducaoTest, TheEleventhCharacteristicShowsByTheKeyTheConfigurationOffers)
{
    tabelas({"titulo11"});
    db->exec("delete from configproducao");
    db->exec("insert into configproducao (Titulo11) values ('GRAVACAO')");
    opcao("visivettitulo11");
    ordem("OP-1");
    direitos({"producaover"});
    TMovimentoProducao& t = abrir();
    EXPECT_TRUE(t.PnTitulo->isVisible());
    EXPECT_TRUE(t.LbCaracteristica[10]->isVisible());
    EXPECT_TRUE(t.DbCaracteristica[10]->isVisible());
    EXPECT_EQ(t.LbCaracteristica[10]->text(), "GRAVACAO");
    for (int i : {0, 9, 11})
        EXPECT_FALSE(t.LbCaracteristica[i]->isVisible()) << i;
}

// The raw-material measure columns and their captions by the measuring mode: width, length and
// area only by area; with the item length the cost factor reads "R$ Custo" and the area "L x C";
// by weight the unit count and the cost factor hide.
TEST_F(TelaProducaoTest, RawMaterialMeasureColumnsFollowTheMeasuringMode)
{
    ordem("OP-1");
    auto coluna = [](QTableView* g, const QString& titulo) {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        return -1;
    };
    const struct
    {
        const char* nome;
        QStringList opcoes;
        QStringList mostradas, ocultas, ausentes;
    } casos[] = {
        {"por unidade", {}, {"R$ Custo", "Qtde Un"}, {"Largura", "Comprimento", "M x M"}, {"F.C.(custo)"}},
        {"por área",
         {"modeloproducao"},
         {"Largura", "Comprimento", "M x M", "F.C.(custo)", "Qtde Un"},
         {},
         {"R$ Custo", "L x C"}},
        {"área com o comprimento do item",
         {"modeloproducao", "producaoprodutoscomprimento"},
         {"Largura", "Comprimento", "L x C", "R$ Custo", "Qtde Un"},
         {},
         {"M x M", "F.C.(custo)"}},
        {"por peso sem o comprimento",
         {"modeloproducao", "producaomatprimapeso"},
         {"Largura", "Comprimento", "L x C", "R$ Uni"},
         {"Qtde Un", "F.C.(custo)"},
         {"M x M"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from cfblob");
        for (const QString& o : c.opcoes)
            opcao(o);
        direitos({"producaover", "materiaprimaproducaovervalores"});
        TMovimentoProducao& t = abrir();
        QTableView* g = t.DbgMateriaPrima;
        for (const QString& titulo : c.mostradas) {
            ASSERT_GE(coluna(g, titulo), 0) << titulo.toStdString();
            EXPECT_FALSE(g->isColumnHidden(coluna(g, titulo))) << titulo.toStdString();
        }
        for (const QString& titulo : c.ocultas) {
            ASSERT_GE(coluna(g, titulo), 0) << titulo.toStdString();
            EXPECT_TRUE(g->isColumnHidden(coluna(g, titulo))) << titulo.toStdString();
        }
        for (const QString& titulo : c.ausentes)
            EXPECT_LT(coluna(g, titulo), 0) << titulo.toStdString();
        tela.reset();
    }
}

// The date-time cells take their typed text by their rules: a conclusion typed without a day
// ("  /  /", "00/00/0000") is no conclusion and empties without a word, a wrong one says
// "Data Invalida !!!"; the delivery, the raw material's conclusion and the step's forecast and end
// say "Data hora invalida !!!". Either way the cell is left empty, and a good one is stored.
TEST_F(TelaProducaoTest, DateTimeCellsTakeTheirTypedTextByTheirRules)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    materia("OP-1", i, "M1", 1);
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,id_prodativ,qtde) values "
             "('LOJA','OP-1','P1'," +
             i + ",7,1)");
    direitos(
        {"producaover", "producaoalterar", "produtosalterar", "materiaprimaalterar", "processosalterar"});
    TMovimentoProducao& t = abrir();
    const struct
    {
        QTableView* grade;
        const char* titulo;
        const char* tabela;
        const char* coluna;
        const char* texto;
        const char* guardado; // empty: left empty
        const char* aviso;    // empty: no message
    } casos[] = {
        {t.DbgProducao, "Conclusão", "producao", "conclusao", "  /  /       :  ", "", ""},
        {t.DbgProducao, "Conclusão", "producao", "conclusao", "00/00/0000 00:00", "", ""},
        {t.DbgProducao, "Conclusão", "producao", "conclusao", "31/02/2027 10:00", "", "Data Invalida !!!"},
        {t.DbgProdutos, "Concluído", "produtos", "dataconclusao", "  /  /", "", ""},
        {t.DbgProdutos, "Concluído", "produtos", "dataconclusao", "45/13/2027", "", "Data Invalida !!!"},
        {t.DbgProdutos, "Entregar", "produtos", "dataentrega", "32/01/2027 08:00", "",
         "Data hora invalida !!!"},
        {t.DbgProdutos, "Entregar", "produtos", "dataentrega", "05/01/2027 08:30", "2027-01-05 08:30:00", ""},
        {t.DbgMateriaPrima, "Concluído", "matprima", "dataconclusao", "ab/cd/efgh", "",
         "Data hora invalida !!!"},
        {t.DbgProcesso, "Previsão", "processo", "previsao", "10/01/2027 09:00", "2027-01-10 09:00:00", ""},
        {t.DbgProcesso, "Fim", "processo", "fim", "99/99/9999 99:99", "", "Data hora invalida !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.texto);
        QAbstractItemModel* m = c.grade->model();
        int coluna = -1;
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString() == QString::fromUtf8(c.titulo))
                coluna = k;
        ASSERT_GE(coluna, 0);
        const int antes = mensagens->count();
        try {
            m->setData(m->index(0, coluna), QString(c.texto), Qt::EditRole);
        } catch (const SilentAbort&) {
        }
        // A raw material written is recounted, which may say a word of its own.
        QStringList novas;
        for (size_t k = size_t(antes); k < mensagens->shown.size(); ++k)
            novas << mensagens->shown[k].text;
        if (QString(c.aviso).isEmpty()) {
            EXPECT_FALSE(novas.join('|').contains("invalida", Qt::CaseInsensitive))
                << novas.join('|').toStdString();
        } else {
            EXPECT_TRUE(novas.contains(QString::fromUtf8(c.aviso))) << novas.join('|').toStdString();
        }
        EXPECT_EQ(value(QString("select ") + c.coluna + " from " + c.tabela), QString(c.guardado));
    }
    EXPECT_EQ(count("select count(*) from producao where conclusao is not null"), 0);

    // Emptying a filled conclusion by typing asks the right the double click asks; the step's start
    // is typed only with its own right.
    db->exec("update producao set conclusao='2027-01-02 10:00:00'");
    t.PgRodape->setCurrentIndex(1);
    t.MontaProducao();
    auto digitar = [&](QTableView* g, const QString& titulo, const QString& texto) {
        QAbstractItemModel* m = g->model();
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString() == titulo)
                try {
                    return m->setData(m->index(0, k), texto, Qt::EditRole);
                } catch (const SilentAbort&) {
                    return false;
                }
        ADD_FAILURE() << titulo.toStdString();
        return false;
    };
    const struct
    {
        QStringList direitos;
        const char* conclusao;
        const char* inicio;
    } porDireito[] = {
        {{"processosalterar", "producaoalterar"}, "2027-01-02 10:00:00", ""},
        {{"processosalterar", "producaoalterar", "producaodesconcluir", "processosalterardatacomeco"},
         "",
         "2027-01-10 08:00:00"},
    };
    for (const auto& c : porDireito) {
        SCOPED_TRACE(c.direitos.join(' ').toStdString());
        direitos(c.direitos);
        digitar(t.DbgProducao, "Conclusão", "  /  /       :  ");
        if (QString(c.conclusao).isEmpty()) {
            EXPECT_NE(mensagens->last().text, "ANA, você não tem direito a desconcluir OP !!!");
        } else {
            EXPECT_EQ(mensagens->last().text, "ANA, você não tem direito a desconcluir OP !!!");
        }
        if (t.Producao.state() != Dataset::State::Browse)
            t.Producao.post();
        EXPECT_EQ(value("select conclusao from producao"), QString(c.conclusao));
        digitar(t.DbgProcesso, "Começo", "10/01/2027 08:00");
        if (QString(c.inicio).isEmpty()) {
            EXPECT_EQ(mensagens->last().text, "Você não tem Direito a Alterar este Arquivo");
        }
        EXPECT_EQ(value("select inicio from processo"), QString(c.inicio));
    }
}

// A raw material changed after its first post goes into the field-change log, each changed column
// with its value before and after; a column left as it was is not named.
TEST_F(TelaProducaoTest, AChangedRawMaterialLogsEachColumnItChanged)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 2);
    const QString m = materia("OP-1", i, "M1", 2);
    direitos({"producaover", "materiaprimaalterar"});
    TMovimentoProducao& t = abrir();
    QAbstractItemModel* grade = t.DbgMateriaPrima->model();
    int perda = -1;
    for (int k = 0; k < grade->columnCount(); ++k)
        if (grade->headerData(k, Qt::Horizontal).toString() == "% Perda")
            perda = k;
    ASSERT_GE(perda, 0);
    ASSERT_TRUE(grade->setData(grade->index(0, perda), QString("5"), Qt::EditRole));
    EXPECT_DOUBLE_EQ(value("select perdapercentual from matprima").toDouble(), 5);
    const QString log = NomeTabelaLogDe(DataHoje());
    ASSERT_EQ(count("select count(*) from information_schema.tables where table_schema=database() and "
                    "table_name='" +
                    log + "'"),
              1);
    const QString onde = " from " + log + " where operacao='Alteração Arquivo' and detalhe like " +
                         "'%Alteração Matprima (Registro=" + m + ")%'";
    ASSERT_EQ(count("select count(*)" + onde), 1);
    const QString detalhe = value("select detalhe" + onde);
    EXPECT_TRUE(detalhe.contains("Campo [perdapercentual]")) << detalhe.toStdString();
    EXPECT_FALSE(detalhe.contains("Campo [codigo]")) << detalhe.toStdString();
}

// An order written in a filtered list stays in it when the list is built again, though the filter
// would not pick it; the others the filter leaves out stay out, and writing it again changes nothing.
TEST_F(TelaProducaoTest, AnOrderWrittenInAFilteredListStaysInIt)
{
    db->exec("delete from contador");
    db->exec("insert into contador (recno) values (1)");
    ordem("OP-1");
    ordem("OP-2");
    db->exec("update producao set cliente='MARIA' where numero='OP-2'");
    direitos({"producaover", "producaoalterar"});
    TMovimentoProducao& t = abrir();
    t.BtFiltro->click();
    t.ClienteFiltro->setText("MAR");
    t.FiltroSiga->click();
    ASSERT_EQ(numeros(t), QStringList{"OP-2"});

    t.DbgProducao->setFocus();
    QTest::keyClick(t.DbgProducao, Qt::Key_Down);
    ASSERT_EQ(t.Producao.state(), Dataset::State::Insert);
    try {
        t.Producao.fieldByName("Cliente").setAsString("joao");
        t.Producao.post();
    } catch (const SilentAbort&) {
        FAIL() << mensagens->last().text.toStdString();
    }
    const QString novo = value("select numero from producao where cliente='JOAO'");
    ASSERT_FALSE(novo.isEmpty());
    for (int vez = 0; vez < 2; ++vez) {
        t.DbgProducao->horizontalHeader()->sectionClicked(3); // sorted by customer: the list again
        EXPECT_EQ(numeros(t), (QStringList{novo, "OP-2"})) << vez;
        t.Producao.first();
        t.Producao.edit();
        t.Producao.fieldByName("Titulo").setAsString("PORTAO");
        t.Producao.post();
    }
    EXPECT_EQ(value("select titulo from producao where cliente='JOAO'"), "PORTAO");
}

// A raw-material quantity the kit does not confirm is emptied and the cursor waits on it; a
// quantity of zero sends the cursor to the units, and the quantity the kit suggests is taken
// without a question.
TEST_F(TelaProducaoTest, AQuantityTheKitDoesNotConfirmIsEmptiedForTypingAgain)
{
    ordem("OP-1");
    item("OP-1", "01", "P1", 2);
    db->exec("insert into kitprima (Empresa,CodigoProduto,Codigo,Qtde) values ('LOJA','P1','M1',3)");
    direitos({"producaover", "materiaprimaalterar"});
    TMovimentoProducao& t = abrir();
    QAbstractItemModel* m = t.DbgMateriaPrima->model();
    auto coluna = [&](const QString& titulo) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == titulo)
                return c;
        ADD_FAILURE() << titulo.toStdString();
        return 0;
    };
    auto digitar = [&](const QString& titulo, const QString& texto) {
        try {
            return m->setData(m->index(0, coluna(titulo)), texto, Qt::EditRole);
        } catch (const SilentAbort&) {
            return false;
        }
    };
    t.DbgMateriaPrima->setFocus();
    QTest::keyClick(t.DbgMateriaPrima, Qt::Key_Down);
    ASSERT_EQ(t.MatPrima.state(), Dataset::State::Insert);
    t.MatPrima.fieldByName("EmpresaBaixa").setAsString("LOJA");
    t.DbgMateriaPrima->setCurrentIndex(m->index(0, coluna("Código [F3]")));
    mensagens->answer("NAO");
    digitar("Código [F3]", "m1"); // the code brings the quantity 1: the kit wants 3 x 2
    EXPECT_TRUE(mensagens->last().text.contains("Total=[6]")) << mensagens->last().text.toStdString();
    EXPECT_EQ(t.MatPrima.state(), Dataset::State::Insert);
    EXPECT_DOUBLE_EQ(t.MatPrima.fieldByName("Qtde").asFloat(), 0);
    EXPECT_EQ(t.DbgMateriaPrima->currentIndex().column(), coluna("Qtde"));
    EXPECT_EQ(count("select count(*) from matprima"), 0);

    t.DbgMateriaPrima->setCurrentIndex(m->index(0, coluna("Código [F3]")));
    EXPECT_THROW(t.MatPrima.post(), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "Quantidade do Produto tem que ser Maior que Zero !!!");
    EXPECT_EQ(t.DbgMateriaPrima->currentIndex().column(), coluna("Qtde Un"));

    const int antes = mensagens->count();
    EXPECT_TRUE(digitar("Qtde", "6"));
    for (size_t k = size_t(antes); k < mensagens->shown.size(); ++k)
        EXPECT_FALSE(mensagens->shown[k].text.contains("Kit")) << mensagens->shown[k].text.toStdString();
    EXPECT_DOUBLE_EQ(value("select qtde from matprima").toDouble(), 6);
}

// A double click on an empty start or end of a step stamps the server's time, as every time these
// screens write; the start only with its own right.
TEST_F(TelaProducaoTest, AStepsStartAndEndTakeTheServersTimeOnADoubleClick)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,id_prodativ,qtde) values "
             "('LOJA','OP-1','P1'," +
             i + ",7,1)");
    direitos({"producaover", "processosalterar"});
    TMovimentoProducao& t = abrir();
    t.PgRodape->setCurrentIndex(1);
    t.MontaProducao();
    ASSERT_FALSE(t.Processo.isEmpty());
    // The server's clock as the program holds it, far from this machine's.
    const QDateTime servidor(QDate(2027, 3, 4), QTime(5, 6, 7));
    DataHoraServidorValor = servidor;
    t.DuploClickProcesso(3);
    EXPECT_EQ(mensagens->last().text, "Você não tem Direito a Alterar este Arquivo");
    EXPECT_EQ(value("select inicio from processo"), "");
    direitos({"producaover", "processosalterar", "processosalterardatacomeco"});
    DataHoraServidorValor = servidor;
    t.DuploClickProcesso(3);
    DataHoraServidorValor = servidor;
    t.DuploClickProcesso(4);
    EXPECT_EQ(value("select inicio from processo"), "2027-03-04 05:06:07");
    EXPECT_EQ(value("select fim from processo"), "2027-03-04 05:06:07");
}

// Deleting a step in the history view deletes the archived step, never the active step that has
// the same record number.
TEST_F(TelaProducaoTest, DeletingAStepInTheHistoryViewDeletesTheArchivedOne)
{
    db->exec("insert into prodhst (Empresa,Numero,Tipo,Cliente,Data,Total) values "
             "('LOJA','OP-8','Z','JOSE',curdate(),0)");
    db->exec("insert into prodthst (Recno,Empresa,Numero,Item,Codigo,Tipo,Qtde) values "
             "(900,'LOJA','OP-8','01','P1','Z',1)");
    db->exec("insert into prochst (Recno,Empresa,Numero,Codigo,id_produto,id_prodativ,qtde) values "
             "(77,'LOJA','OP-8','P1',900,7,1)");
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    db->exec("insert into processo (Recno,Empresa,Numero,Codigo,id_produto,id_prodativ,qtde) values "
             "(77,'LOJA','OP-1','P1'," +
             i + ",7,1)");
    direitos({"producaover", "producaoverhistorico"});
    TMovimentoProducao& t = abrir();
    t.BtHistorico->click();
    ASSERT_EQ(numeros(t), QStringList{"OP-8"});
    t.PgRodape->setCurrentIndex(1);
    t.MontaProducao();
    ASSERT_EQ(t.Processo.fieldByName("recno").asString(), "77");
    t.DbgProcesso->setFocus();
    mensagens->answer("SIM");
    t.BtExcluir->click();
    EXPECT_EQ(count("select count(*) from prochst"), 0);
    EXPECT_EQ(count("select count(*) from processo where recno=77"), 1);
}

// The print dialog opened in the history view prints the archived order; in the active view the
// active one.
TEST_F(TelaProducaoTest, ThePrintDialogOfTheHistoryViewPrintsTheArchivedOrder)
{
    tabelas({"impressaotipo", "tipoimp", "clipot", "grade", "gradedesc1", "gradedesc2", "configgeral"});
    db->exec("insert into prodhst (Empresa,Numero,Tipo,Cliente,Data,Total) values "
             "('LOJA','OP-8','Z','JOSE',curdate(),0)");
    ordem("OP-1");
    direitos({"producaover", "producaoverhistorico"});
    TMovimentoProducao& t = abrir();
    for (const bool historico : {false, true}) {
        if (historico)
            t.BtHistorico->click();
        t.BtPreview->click();
        TImpressaoProducao* dialogo = t.findChild<TImpressaoProducao*>();
        ASSERT_TRUE(dialogo);
        EXPECT_EQ(dialogo->contexto().historico, historico);
        EXPECT_EQ(dialogo->contexto().numero, historico ? "OP-8" : "OP-1");
        dialogo->close();
        delete dialogo;
    }
}

// The header's commission shows with its right, the header's project and the item's destination
// with their settings; the item's destination is picked with F3 from the destinations.
TEST_F(TelaProducaoTest, CommissionProjectAndItemDestinationShowByTheirRightAndSettings)
{
    ordem("OP-1");
    item("OP-1", "01", "P1", 1);
    auto oculta = [](QTableView* g, const QString& titulo) {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == titulo)
                return g->isColumnHidden(c);
        ADD_FAILURE() << titulo.toStdString();
        return false;
    };
    const struct
    {
        QStringList direitos, opcoes;
        bool comissao, projeto, destino;
    } casos[] = {
        {{"producaover"}, {}, false, false, false},
        {{"producaover", "producaovercomissao"}, {}, true, false, false},
        {{"producaover"}, {"producaoprojeto"}, false, true, false},
        {{"producaover"}, {"producaodestinoproduto"}, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.direitos + c.opcoes).join(' ').toStdString());
        db->exec("delete from cfblob");
        for (const QString& o : c.opcoes)
            opcao(o);
        direitos(c.direitos);
        TMovimentoProducao& t = abrir();
        EXPECT_EQ(oculta(t.DbgProducao, "% Com"), !c.comissao);
        EXPECT_EQ(oculta(t.DbgProducao, "Projeto"), !c.projeto);
        EXPECT_EQ(oculta(t.DbgProdutos, "Destino [F3]"), !c.destino);
        tela.reset();
    }
}

// A new order waits on its issue date when its company is filled (on its company when blank); a
// new raw material and a new step wait on their first column.
TEST_F(TelaProducaoTest, ANewRowWaitsOnTheColumnItsRuleNames)
{
    ordem("OP-1");
    const QString i = item("OP-1", "01", "P1", 1);
    materia("OP-1", i, "M1", 1);
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto,id_prodativ,qtde) values "
             "('LOJA','OP-1','P1'," +
             i + ",7,1)");
    direitos({"producaover", "producaoalterar", "materiaprimaalterar", "processosalterar"});
    const auto titulo = [](QTableView* g) {
        return g->model()->headerData(g->currentIndex().column(), Qt::Horizontal).toString();
    };
    for (const QString& empresa : {QString("LOJA"), QString()}) {
        SCOPED_TRACE(empresa.toStdString());
        EmpresaPadrao = empresa;
        TMovimentoProducao& t = abrir();
        t.DbgProducao->setFocus();
        t.DbgProducao->setCurrentIndex(t.DbgProducao->model()->index(0, 7)); // "Título"
        QTest::keyClick(t.DbgProducao, Qt::Key_Down);
        ASSERT_EQ(t.Producao.state(), Dataset::State::Insert);
        EXPECT_EQ(titulo(t.DbgProducao), empresa.isEmpty() ? "Empresa [ F3 ]" : QString::fromUtf8("Emissão"));
        t.Producao.cancel();
        tela.reset();
    }
    EmpresaPadrao = "LOJA";
    TMovimentoProducao& t = abrir();
    for (const auto& [g, ds] : {std::pair{t.DbgMateriaPrima, &t.MatPrima}, {t.DbgProcesso, &t.Processo}}) {
        SCOPED_TRACE(g->objectName().toStdString());
        t.PgRodape->setCurrentWidget(g);
        t.MontaProducao();
        g->setFocus();
        ASSERT_EQ(g->model()->rowCount(), 1);
        g->setCurrentIndex(g->model()->index(0, 4));
        QTest::keyClick(g, Qt::Key_Down);
        ASSERT_EQ(ds->state(), Dataset::State::Insert);
        int primeira = 0;
        while (g->isColumnHidden(primeira))
            ++primeira;
        EXPECT_EQ(g->currentIndex().column(), primeira);
        ds->cancel();
    }
}

// The print dialog gets the item grid's sort; after drawing an RPS number the order list shows
// it with the same order still current.
TEST_F(TelaProducaoTest, ThePrintDialogKeepsTheItemSortAndTheCurrentOrderAfterAnRps)
{
    tabelas({"impressaotipo", "tipoimp", "clipot", "grade", "gradedesc1", "gradedesc2", "configgeral"});
    ordem("OP-1");
    ordem("OP-2");
    item("OP-2", "01", "P1", 1);
    TMovimentoProducao& t = abrir();
    ASSERT_EQ(numeros(t), (QStringList{"OP-1", "OP-2"}));
    t.DbgProducao->setCurrentIndex(t.DbgProducao->model()->index(1, 3));
    ASSERT_EQ(t.Producao.fieldByName("numero").asString(), "OP-2");
    t.DbgProdutos->horizontalHeader()->sectionClicked(1);
    t.BtPreview->click();
    TImpressaoProducao* dialogo = t.findChild<TImpressaoProducao*>();
    ASSERT_TRUE(dialogo);
    EXPECT_EQ(dialogo->contexto().ordemProdutos.toLower(), "codigo");
    const auto rps = dialogo->CbTipoListagem->findItems("RPS - Nota de Serviço", Qt::MatchExactly);
    ASSERT_EQ(rps.size(), 1);
    dialogo->CbTipoListagem->setCurrentItem(rps.front());
    mensagens->answer("SIM");
    dialogo->SigaPreview->click();
    const QString numero = db->value("select ifnull(rps,'') from producao where numero='OP-2'");
    ASSERT_FALSE(numero.isEmpty());
    EXPECT_EQ(t.Producao.fieldByName("numero").asString(), "OP-2");
    EXPECT_EQ(t.Producao.fieldByName("rps").asString(), numero);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TPreImprimeNovo*>(w))
            w->close();
    delete dialogo;
}
