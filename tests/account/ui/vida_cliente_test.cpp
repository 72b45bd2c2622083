#include "account/ui/tela_conta_fixture.h"

#include "widgets/dialogs/f3_ajuda_sql.h"

#include "boleto/receivables/boleto_bancario.h"
#include "core/config/settings.h"
#include "core/db/momento_servidor.h"
#include "core/files/ajuda.h"
#include "core/services/janelas_registradas.h"
#include "core/session/variaveis_estado.h"
#include "finance/ganchos_financeiro.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "support/usuarios_liberacao.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/senha_liberacao.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

// Every button of the debts page pressed before an account is shown tells the user to press Enter
// on the name and leaves the focus on the customer list, where that Enter is pressed.
TEST_F(VidaClienteTest, SemContaFocaListaDeClientes)
{
    EstadoVariaveis().ListaDireitos << "vidagerarcarne";
    const std::vector<std::pair<const char*, std::function<void()>>> botoes = {
        {"Selecionar", [&] { tela->SelecionarClick(); }}, {"Boleto", [&] { tela->BtBoleto->click(); }},
        {"Extrato", [&] { tela->BtExtratoClick(); }},     {"Fatura", [&] { tela->ImFaturaClick(); }},
        {"Baixa", [&] { tela->BaixaClick(); }},           {"Carne", [&] { tela->BtCarneClick(); }}};
    for (const auto& [nome, apertar] : botoes) {
        SCOPED_TRACE(nome);
        tela->EdCliente->setFocus();
        const int antes = mensagens->count();
        try {
            apertar();
        } catch (const SilentAbort&) {
        }
        ASSERT_EQ(mensagens->count(), antes + 1);
        EXPECT_EQ(mensagens->last().text,
                  "ANA, defina Primeiro o [Cliente] pressionando (Enter) sobre o nome !!!");
        EXPECT_EQ(tela->focusWidget(), tela->DbgCliente);
        EXPECT_FALSE(tela->DbgDebitos->isVisible());
    }
    // With the account shown, a statement without open entries and an invoice without marks are
    // refused the same way.
    escolher();
    tela->EdCliente->setFocus();
    EXPECT_THROW(tela->ImFaturaClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("selecione primeiro os lançamentos a serem impressos !!!"));
    EXPECT_EQ(tela->focusWidget(), tela->DbgCliente);
    escolher();
    db->exec("update recpag set tipo='4'");
    tela->AnalisaCredito();
    tela->EdCliente->setFocus();
    EXPECT_THROW(tela->BtExtratoClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("não existem débitos para este [Cliente] !!!"));
    EXPECT_EQ(tela->focusWidget(), tela->DbgCliente);
}

TEST_F(VidaClienteTest, ListaMarcaEBaixaUmaEntrada)
{
    // The message focuses the customer list and ends the handler, as every refusal with a focus.
    EXPECT_THROW(tela->BaixaClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("defina Primeiro o [Cliente]"));
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    escolher();
    ASSERT_EQ(tela->DbgDebitos->rowCount(), 2);
    // The columns in the shop's order: document, issue, form, due date, amount, state.
    const QStringList colunas{"V-1",      "01/05/24",
                              "DINHEIRO", QDate::currentDate().addDays(-7).toString("dd/MM/yyyy"),
                              "100,00",   "Vencido"};
    for (int c = 0; c < colunas.size(); ++c)
        EXPECT_EQ(tela->DbgDebitos->item(0, c)->text(), colunas[c]) << c;
    EXPECT_EQ(tela->DbgDebitos->item(1, 5)->text(), "A Vencer");
    emit tela->DbgDebitos->cellDoubleClicked(1, 0);
    EXPECT_EQ(tela->marcas(), QStringList({aVencer}));
    EXPECT_EQ(tela->EdSelecionado->text(), "50,00");
    EXPECT_EQ(value("select anexado from recpag where recno=" + aVencer), "C");

    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->EdValorReal->text(), "50,00");
    tela->BtSigaBaixa->click();
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "4");
    EXPECT_EQ(count("select count(*) from caixa"), 1);
    EXPECT_EQ(tela->DbgDebitos->rowCount(), 1);
}

// A settlement opened with nothing marked marks the current entry itself, in the list and in this
// machine's marks table; a moved due date whose extension is not confirmed is put back, with the
// focus on it, and nothing is written.
TEST_F(VidaClienteTest, BaixaSemMarcaGuardaAMarcaERecusaDaProrrogacaoVoltaAoVencimento)
{
    escolher();
    ASSERT_EQ(tela->DbgDebitos->rowCount(), 2);
    tela->DbgDebitos->setCurrentCell(1, 0);
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->marcas(), QStringList({aVencer}));
    const ResultSet marcados = QvDbGlobal().Tmp.query("select marca from marca" + CodigoMaquina);
    ASSERT_EQ(marcados.rows.size(), 1u);
    EXPECT_EQ(marcados.rows[0][0].value_or(QString()), aVencer);

    const QString vencimento = tela->EdDataVencimento->text();
    tela->EdDataVencimento->setText(QDate::currentDate().addDays(40).toString("dd/MM/yyyy"));
    tela->EdValorReal->setFocus();
    mensagens->answer("NAO");
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("isso caracteriza Prorrogação de pagamento"));
    EXPECT_TRUE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->EdDataVencimento->text(), vencimento);
    EXPECT_EQ(tela->focusWidget(), tela->EdDataVencimento);
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
    EXPECT_EQ(count("select count(*) from caixa"), 0);
}

// The settlement panel shows the entry's own amount, read only and captioned "Valor Previsto",
// beside the amount due today that it proposes to receive.
TEST_F(VidaClienteTest, PainelDaBaixaMostraOValorPrevisto)
{
    escolher();
    tela->EdMulta->setText("2,00");
    tela->EdJuros->setText("0,10");
    tela->MarcarLinha(0);
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->DbValorPrevisto->text(), "100,00");
    EXPECT_TRUE(tela->DbValorPrevisto->isReadOnly());
    EXPECT_TRUE(tela->DbValorPrevisto->isVisible());
    auto* formulario = qobject_cast<QFormLayout*>(tela->PnBaixa->layout());
    ASSERT_TRUE(formulario);
    auto* rotulo = qobject_cast<QLabel*>(formulario->labelForField(tela->DbValorPrevisto));
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), "Valor Previsto");
    // Seven days overdue: 2 % once and 0,1 % a day.
    EXPECT_EQ(tela->EdValorReal->text(), "102,70");
}

// Paying above the entry's amount is asked; any answer but "SIM" settles nothing and puts the
// focus back on the value.
TEST_F(VidaClienteTest, ValorAcimaNaoConfirmadoVoltaAoValor)
{
    escolher();
    tela->MarcarLinha(1);
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    tela->EdValorReal->setText("80,00");
    tela->EdBaixaDocumento->setFocus();
    mensagens->answer("NAO");
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("ANA, o valor que esta sendo pago é maior que o valor previsto. Confirma ?"));
    EXPECT_TRUE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->focusWidget(), tela->EdValorReal);
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
    EXPECT_EQ(count("select count(*) from caixa"), 0);
}

// Without a deposit account for what is received the settlement panel stays closed, the user is
// told where to set it, and the focus goes to the customer list.
TEST_F(VidaClienteTest, BaixaSemContaDeRecebimentoFocaOsClientes)
{
    db->exec("update configpramvex set VendaContaCliente=''");
    escolher();
    tela->MarcarLinha(1);
    tela->DbgDebitos->setFocus();
    mensagens->shown.clear();
    EXPECT_THROW(tela->BaixaClick(), SilentAbort);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, não existe conta corrente definida para onde vai o recebimento, "
                                      "verifique na configuração deste Módulo.");
    EXPECT_EQ(mensagens->last().title, "Operação Abortada...");
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->focusWidget(), tela->DbgCliente);
}

// The refusals of the settlement that name a box: a blank payment form and an instalment count
// below 1 before any question, a value of zero with a payment date and a payment date after today
// once the dates are read. Each is told with the focus on its box, and nothing is settled.
TEST_F(VidaClienteTest, RecusasDaBaixaFocamSeuCampo)
{
    escolher();
    tela->MarcarLinha(1);
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    const QDate hoje = QDate::currentDate();
    struct Caso
    {
        QString forma, qtde, valor, pagamento, recusa;
        QWidget* foco;
    };
    // Paid above the amount in the first two: the question would come first were the refusals
    // not ahead of it.
    const Caso casos[] = {
        {"", "1", "80,00", hoje.toString("dd/MM/yyyy"),
         "ANA, a forma de pagamento não pode ficar em branco !!!", tela->EdForma},
        {"DINHEIRO", "0", "80,00", hoje.toString("dd/MM/yyyy"),
         "ANA, a quantidade de parcelas tem que ser maior ou igual a 1 !!!", tela->EdQtde},
        {"DINHEIRO", "1", "0,00", hoje.toString("dd/MM/yyyy"),
         "ANA, a data do pagamento está preenchida então o valor pago não pode ficar zerado !!!",
         tela->EdValorReal},
        {"DINHEIRO", "1", "50,00", hoje.addDays(1).toString("dd/MM/yyyy"),
         "ANA, a data do pagamento não pode ser maior que a data de hoje [" + hoje.toString("dd/MM/yyyy") +
             "] verifique !!!",
         tela->EdDataPagamento},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recusa.toStdString());
        tela->EdForma->setCurrentText(c.forma);
        tela->EdQtde->setText(c.qtde);
        tela->EdValorReal->setText(c.valor);
        tela->EdDataPagamento->setText(c.pagamento);
        tela->EdBaixaDocumento->setFocus();
        mensagens->shown.clear();
        EXPECT_THROW(tela->SigaBaixaClick(), SilentAbort);
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_EQ(mensagens->last().text, c.recusa);
        EXPECT_EQ(tela->focusWidget(), c.foco);
        EXPECT_TRUE(tela->PnBaixa->isVisible());
        EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
    }
    EXPECT_EQ(count("select count(*) from caixa"), 0);
}

// The settlement takes today from the program's clock, the database server's, as the balance
// panel does: with the server three days ahead of this machine, the overdue entry is ten days late,
// not seven, and is paid and stamped on the server's day. A workstation clock a day off would
// otherwise settle with a payment date and a fine that disagree with the panel.
TEST_F(VidaClienteTest, BaixaDatadaPeloRelogioDoServidor)
{
    db->exec("update cliente set multa=2,juros=0.1 where fantasia='MARIA'");
    const ServidorAdiantado adiantado(3);
    const QDate servidor = QDate::currentDate().addDays(3);
    ASSERT_EQ(DataHoje(), servidor);
    escolher();
    ASSERT_EQ(tela->DbgDebitos->rowCount(), 2);
    EXPECT_EQ(tela->SaldoCorrigidoLb->text(), "153,00 "); // 100 + 2,00 + 10 days of 0,10, and 50
    emit tela->DbgDebitos->cellDoubleClicked(0, 0);
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->EdDataPagamento->text(), servidor.toString("dd/MM/yyyy"));
    EXPECT_EQ(tela->EdValorReal->text(), "103,00");
    // The fine and interest take the amount past the entry's: the user confirms it.
    mensagens->answer("SIM");
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("o valor que esta sendo pago é maior que o valor previsto. Confirma ?"));
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    EXPECT_EQ(value("select concat(tipo,'|',datapagamento,'|',valorreal) from recpag where recno=" + vencido),
              "4|" + servidor.toString("yyyy-MM-dd") + "|103.0000");
    EXPECT_EQ(value("select concat(dataemissao,'|',date(datahoraemissao),'|',valor) from caixa"),
              servidor.toString("yyyy-MM-dd") + "|" + servidor.toString("yyyy-MM-dd") + "|103.0000");
}

// The program last read the server's clock hours ago (at the login, say): the settlement asks it
// again, and the cash row is stamped with the server's moment of the settlement.
TEST_F(VidaClienteTest, BaixaNaHoraDoServidorMesmoComALeituraAntiga)
{
    const RelogioServidor antes{DataServidor, DataServidorTexto, DataHoraServidorValor, DataHoraServidorTexto,
                                HoraServidor};
    escolher();
    emit tela->DbgDebitos->cellDoubleClicked(1, 0);
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    AdotarDataHoraServidor(QDateTime::currentDateTime().addSecs(-5 * 3600));
    tela->BtSigaBaixa->click();
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    EXPECT_EQ(value("select count(*) from caixa where abs(timestampdiff(minute,datahoraemissao,now()))<30"),
              "1")
        << value("select concat(datahoraemissao,' / ',now()) from caixa").toStdString();
    AdotarRelogioServidor(antes);
}

TEST_F(VidaClienteTest, FormaDesconhecidaRecusadaEParcialPedeADiferenca)
{
    escolher();
    tela->DbgDebitos->setCurrentCell(1, 0);
    tela->BtBaixa->click();
    tela->EdForma->setCurrentText("VALE");
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("Forma de Pagamento [VALE] não encontrada"));
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
    EXPECT_EQ(count("select count(*) from caixa"), 0);

    tela->EdForma->setCurrentText("DINHEIRO");
    tela->EdValorReal->setText("20,00");
    tela->BtSigaBaixa->click();
    ASSERT_TRUE(tela->GrDiferenca->isVisible());
    EXPECT_EQ(tela->GrDiferenca->title(), " Pagamento da Diferença = 30,00 ");
    tela->EdDataPagamentoDiferenca->setText(QDate::currentDate().addDays(10).toString("dd/MM/yyyy"));
    // Both receipts offered, both declined.
    mensagens->answer("NAO");
    mensagens->answer("NAO");
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("Deseja imprimir recibo de pagamento ?"));
    EXPECT_TRUE(mensagens->saw("Deseja imprimir recibo de prorrogação de pagamento ?"));
    EXPECT_EQ(
        linhas("select tipo,cast(valorprevisto as decimal(12,2)) from recpag where documento like 'V-2%' "
               "order by recno"),
        QStringList({"4|50.00", "2|30.00"}));
}

TEST_F(VidaClienteTest, VariasMarcadasDistribuidasNumaParcelaPaga)
{
    escolher();
    tela->MarcarLinha(0);
    tela->MarcarLinha(1);
    tela->EdMulta->setText("2,00");
    tela->EdJuros->setText("0,00");
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnDistribuir->isVisible());
    EXPECT_EQ(tela->DtValorAtual->text(), "152,00");
    EXPECT_FALSE(tela->EdDocumento->isVisible());
    EXPECT_FALSE(tela->SigaDistribuir->isEnabled());
    tela->Incluir->click();
    EXPECT_EQ(tela->DbgPagarTmp->item(0, 3)->text(), "152,00");
    // The payment form and the account come from their F3 lists only.
    tela->DbgPagarTmp->setCurrentCell(0, 4);
    QTest::keyClicks(tela->DbgPagarTmp, "X");
    EXPECT_TRUE(mensagens->saw("ANA, para alterar este campo use [ F3 ] !!!"));
    EXPECT_EQ(tela->DbgPagarTmp->item(0, 4)->text(), "");
    const auto escolherNaLista = [this](const QString& coluna, const QString& valor, const QString& titulo) {
        dialogos.whenOpened<TF3AjudaSql>([=](TF3AjudaSql& f) {
            EXPECT_EQ(f.windowTitle(), titulo);
            f.Query.locate({coluna}, {valor});
            f.DbgF3DblClick();
        });
    };
    escolherNaLista("Descricao", "DINHEIRO", "Formas de Pagamento");
    QTest::keyClick(tela->DbgPagarTmp, Qt::Key_F3);
    EXPECT_EQ(tela->DbgPagarTmp->item(0, 4)->text(), "DINHEIRO");
    EXPECT_EQ(tela->DbgPagarTmp->currentColumn(), 5);
    tela->DbgPagarTmp->setCurrentCell(0, 6);
    escolherNaLista("ClienteConta", "CAIXA", "Conta Depósito");
    QTest::keyClick(tela->DbgPagarTmp, Qt::Key_F3);
    EXPECT_EQ(tela->DbgPagarTmp->item(0, 6)->text(), "CAIXA");
    ASSERT_TRUE(tela->SigaDistribuir->isEnabled());
    // The plan stands in this machine's work table, which the writing reads.
    EXPECT_EQ(linhas(QvDbGlobal().Tmp, "select cast(valorprevisto as decimal(9,2)),datapagamento is not null,"
                                       "formapagamento,clienteconta from temppagara7"),
              QStringList({"152.00|1|DINHEIRO|CAIXA"}));
    QvDbGlobal().Tmp.execute("update temppagara7 set numerodocumento='CHQ 1'");
    mensagens->answer("SIM");
    tela->SigaDistribuir->click();
    EXPECT_FALSE(tela->PnDistribuir->isVisible());
    EXPECT_EQ(
        linhas("select tipo,tipolancamento,cast(valorreal as decimal(12,2)) from recpag order by recno"),
        QStringList({"4|DISTRIBUIDO|102.00", "4|DISTRIBUIDO|50.00", "4|DISTRIBUIDOR|152.00"}));
    EXPECT_EQ(value("select numerodocumento from recpag where tipolancamento='DISTRIBUIDOR'"), "CHQ 1");
    EXPECT_EQ(tela->DbgDebitos->rowCount(), 0);
}

// Saving a row paid by a card form of three terms splits it into three instalments, due and paid
// 30, 60 and 90 days on, each with its share of the fee; nothing being left, the plan is written
// at once from the work table.
TEST_F(VidaClienteTest, GravarDivideCartaoEGravaOPlano)
{
    db->exec("update formapag set p1=30,p2=60,p3=90 where descricao='CARTAO'");
    escolher();
    tela->EdMulta->setText("0,00");
    tela->EdJuros->setText("0,00");
    tela->MarcarLinha(0);
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    tela->BtDistribuir->click();
    ASSERT_TRUE(tela->PnDistribuir->isVisible());
    EXPECT_EQ(tela->DtValorAtual->text(), "100,00");
    // The entry replaced stands beside the plan.
    ASSERT_TRUE(tela->EdDocumento->isVisible());
    EXPECT_EQ(tela->EdDocumento->text(), "V-1");
    EXPECT_EQ(tela->EdValorPrevisto->text(), "100,00");
    tela->Incluir->click();
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    // A paid row without its account is refused on the account's column.
    tela->DbgPagarTmp->item(0, 2)->setText(hoje);
    tela->DbgPagarTmp->item(0, 3)->setText("100,00");
    tela->DbgPagarTmp->item(0, 4)->setText("CARTAO");
    tela->DbgPagarTmp->item(0, 6)->setText("");
    tela->DbgPagarTmp->setCurrentCell(0, 0);
    tela->Gravar->click();
    EXPECT_TRUE(mensagens->saw("é necessário definir a conta Corrente"));
    EXPECT_EQ(tela->DbgPagarTmp->currentColumn(), 6);
    EXPECT_EQ(tela->DbgPagarTmp->rowCount(), 1);

    tela->DbgPagarTmp->item(0, 6)->setText("BANCO");
    mensagens->answer("SIM"); // write the plan
    mensagens->answer("NAO"); // no payment receipt
    tela->DbgPagarTmp->setCurrentCell(0, 0);
    tela->Gravar->click();
    EXPECT_TRUE(mensagens->saw("Deseja distribuir os valores agora ?"));
    const QDate d = QDate::currentDate();
    EXPECT_EQ(
        linhas("select documento,tipo,datavencimento,cast(valorprevisto as decimal(9,2)),"
               "cast(valorreal as decimal(9,2)) from recpag where documento like 'V-1D%' order by documento"),
        QStringList({"V-1D01|4|" + d.addDays(30).toString("yyyy-MM-dd") + "|33.33|31.66",
                     "V-1D02|4|" + d.addDays(60).toString("yyyy-MM-dd") + "|33.33|31.66",
                     "V-1D03|4|" + d.addDays(90).toString("yyyy-MM-dd") + "|33.34|31.68"}));
    // The instalments' fees share the payment's 5,00 to the cent: 95,00 received net.
    EXPECT_EQ(value("select cast(sum(valorreal) as decimal(9,2)) from recpag where documento like 'V-1D%'"),
              "95.00");
    EXPECT_EQ(count("select count(*) from recpag where documento='V-1'"), 0);
    EXPECT_EQ(linhas(QvDbGlobal().Tmp, "select count(*) from temppagara7"), QStringList({"3"}));
}

// The plan grid's keys: the change told and brought down at the next key, the form and account only
// from their lists (F3), Enter through the columns and saving at the last, Esc leaving.
TEST_F(VidaClienteTest, TeclasDaGradeDoPlano)
{
    escolher();
    tela->EdMulta->setText("0,00");
    tela->EdJuros->setText("0,00");
    tela->MarcarLinha(1);
    tela->BtBaixa->click();
    tela->BtDistribuir->click();
    ASSERT_TRUE(tela->PnDistribuir->isVisible());
    tela->DbgPagarTmp->setFocus();
    QTest::keyClick(tela->DbgPagarTmp, Qt::Key_Insert);
    ASSERT_EQ(tela->DbgPagarTmp->rowCount(), 1);
    QTableWidget* g = tela->DbgPagarTmp;
    EXPECT_EQ(g->currentColumn(), 3); // the new row waits on its amount paid
    g->setCurrentCell(0, 3);
    // Typed with a point, read with the decimal comma.
    g->item(0, 3)->setText("70.00");
    EXPECT_TRUE(mensagens->saw(" Troco = 20,00"));
    EXPECT_EQ(g->item(0, 2)->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_EQ(g->item(0, 3)->text(), "50,00");

    // An edit under way is dropped by Cancelar: the grid as the work table holds it.
    g->setCurrentCell(0, 5);
    g->openPersistentEditor(g->item(0, 5));
    ASSERT_TRUE(g->isPersistentEditorOpen(g->item(0, 5)));
    tela->Cancelar->click();
    EXPECT_FALSE(g->isPersistentEditorOpen(g->item(0, 5)));
    EXPECT_EQ(g->item(0, 3)->text(), "50,00");
    EXPECT_EQ(g->currentColumn(), 5);

    // Typing into the form is refused; F3 lists the forms and the cursor moves on.
    g->setCurrentCell(0, 4);
    mensagens->shown.clear();
    QTest::keyClick(g, Qt::Key_X);
    EXPECT_TRUE(mensagens->saw("para alterar este campo use [ F3 ]"));
    EXPECT_EQ(g->item(0, 4)->text(), "DINHEIRO");
    dialogos.whenOpened<TF3AjudaSql>([](TF3AjudaSql& f) {
        QTest::keyClicks(f.EditF2, "CART");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    QTest::keyClick(g, Qt::Key_F3);
    EXPECT_EQ(g->item(0, 4)->text(), "CARTAO");
    EXPECT_EQ(g->item(0, 6)->text(), "BANCO");
    EXPECT_EQ(g->currentColumn(), 5);

    // Enter at the last column saves the row (a form of one instalment here): nothing being left,
    // the plan's question comes; declined, the panel stays.
    db->exec("update formapag set qtdediv=1 where descricao='CARTAO'");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->currentColumn(), 6);
    mensagens->answer("NAO");
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("Deseja distribuir os valores agora ?"));
    EXPECT_EQ(g->currentColumn(), 0);
    EXPECT_TRUE(tela->PnDistribuir->isVisible());
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(tela->PnDistribuir->isVisible());
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
}

// A receipt that cannot be prepared after the settlement was written says so, never that nothing
// was written.
TEST_F(VidaClienteTest, BaixaGravadaMesmoSemORecibo)
{
    QvDbGlobal().Tmp.execute("drop table temprecpaga7");
    escolher();
    tela->MarcarLinha(1);
    tela->BtBaixa->click();
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("a baixa foi gravada, mas o recibo não pôde ser preparado"));
    EXPECT_FALSE(mensagens->saw("nada foi alterado"));
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "4");
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->DbgDebitos->rowCount(), 1);
}

// The balances panel: the open total against the limit (colours, "Rec&Usado"), the corrected
// total with MARIA's own fine and interest, and the pages' lists.
TEST_F(VidaClienteTest, SaldosCoresEPaginas)
{
    db->exec("update cliente set limitecredito=120,multa=2,juros=0.1 where fantasia='MARIA'");
    // With a limit only the entries of forms that use up the credit count.
    db->exec("update formapag set DebitarLimiteCreditoCliente='S'");
    escolher();
    EXPECT_TRUE(tela->PnSaldo->isVisible());
    EXPECT_EQ(tela->EdMulta->text(), "2,00");
    EXPECT_EQ(tela->EdJuros->text(), "0,10");
    EXPECT_EQ(tela->Saldo->text(), "150,00 ");
    EXPECT_EQ(tela->SaldoCorrigidoLb->text(), "152,70 "); // 100 + 2,00 + 7 days of 0,10
    EXPECT_EQ(tela->SaldoDisponivel->text(), "-32,70 ");
    EXPECT_EQ(tela->Saldo->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_TRUE(tela->BtRecusado->isEnabled());
    EXPECT_EQ(tela->Paginas->tabText(0), "&1 - Pagamentos em Aberto ( Barra de Espaço Seleciona )");
    EXPECT_EQ(tela->DbgDebitos->item(0, 3)->foreground().color(), QColor(Qt::red)); // "Vencido"
    // A document typed narrows the list, quoted as typed; the balances still cover every entry.
    for (const auto& [documento, linhas] :
         {std::pair{"V-2", 1}, std::pair{"V-2' or ''='", 0}, std::pair{"", 2}}) {
        tela->DocumentoFinanceiro->setText(documento);
        QTest::keyClick(tela->DocumentoFinanceiro, Qt::Key_Return);
        EXPECT_EQ(tela->DbgDebitos->rowCount(), linhas) << documento;
        EXPECT_EQ(tela->Saldo->text(), "150,00 ");
    }

    // Exactly at the limit: within.
    db->exec("update cliente set limitecredito=150 where fantasia='MARIA'");
    tela->EscolherCliente("MARIA");
    EXPECT_EQ(tela->Saldo->palette().color(QPalette::Window), QColor(Qt::green));
    EXPECT_FALSE(tela->BtRecusado->isEnabled());

    // The pages load their lists when their tab is clicked.
    const QDate hoje = QDate::currentDate();
    db->exec(
        "insert into recpag (tipo,cliente,documento,datavencimento,datapagamento,valorprevisto,valorreal) "
        "values ('4','MARIA','P-1','" +
        hoje.addDays(-10).toString("yyyy-MM-dd") + "','" + hoje.addDays(-7).toString("yyyy-MM-dd") +
        "',30,30)");
    tabelasVazias({"contat", "creditos", "clientefidelidade"});
    db->exec("insert into contat (fantasia,contato,cargo) values ('MARIA','JOAO','FILHO')");
    db->exec("insert into creditos (fantasia,data,motivo,valor) values ('MARIA',now(),'DEVOLUCAO',-5)");
    db->exec("update cliente set credito=12.5 where fantasia='MARIA'");
    db->exec("insert into clientefidelidade (fantasia,empresa,numero,valorbonus,valorutilizado) values "
             "('MARIA','LOJA','1',10,0),('MARIA','LOJA','2',10,4)");
    emit tela->Paginas->tabBarClicked(TVidaCliente::PaginaPago);
    ASSERT_EQ(tela->DbgPago->rowCount(), 1);
    EXPECT_EQ(tela->DbgPago->item(0, 7)->text(), "Atraso  = 0003");
    tela->OrdenarPago(7);
    EXPECT_TRUE(mensagens->saw("essa coluna não pode ser Ordenada"));
    emit tela->Paginas->tabBarClicked(TVidaCliente::PaginaContatos);
    ASSERT_EQ(tela->DbgContato->rowCount(), 1);
    EXPECT_EQ(tela->DbgContato->item(0, 0)->text(), "JOAO");
    emit tela->Paginas->tabBarClicked(TVidaCliente::PaginaCreditos);
    ASSERT_EQ(tela->DbgCreditos->rowCount(), 1);
    EXPECT_EQ(tela->DbgCreditos->item(0, 2)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(tela->LbSaldoCreditos->text(), "Saldo 12,50");
    emit tela->Paginas->tabBarClicked(TVidaCliente::PaginaFidelidade);
    EXPECT_EQ(tela->PgFidelidadeTotal->tabText(0), "Bônus disponível = 16,00");
    EXPECT_EQ(tela->DbgFidelidadeDisponivel->rowCount(), 2);
    // The bonuses' selected cell, in the list with the focus, yellow with black text; the rows
    // of an even record light blue.
    EXPECT_EQ(tela->DbgFidelidadeDisponivel->item(1, 0)->background().color(), QColor(223, 239, 255));
    for (QTableWidget* g : {tela->DbgFidelidadeDisponivel, tela->DbgFidelidadeUsado}) {
        g->setFocus();
        EXPECT_EQ(g->palette().color(QPalette::Active, QPalette::Highlight), QColor(Qt::yellow));
        EXPECT_EQ(g->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::black));
    }

    // Alt keys switch pages without loading; Alt+2 and Alt+3 do nothing on the debts page.
    tela->TeclaAlt(Qt::Key_1);
    EXPECT_EQ(tela->Paginas->currentIndex(), TVidaCliente::PaginaDebitos);
    tela->TeclaAlt(Qt::Key_2);
    EXPECT_EQ(tela->Paginas->currentIndex(), TVidaCliente::PaginaDebitos);
    db->exec("insert into creditos (fantasia,data,motivo,valor) values ('MARIA',now(),'BONUS',5)");
    tela->TeclaAlt(Qt::Key_5);
    EXPECT_EQ(tela->Paginas->currentIndex(), TVidaCliente::PaginaCreditos);
    EXPECT_EQ(tela->DbgCreditos->rowCount(), 1);
    tela->TeclaAlt(Qt::Key_3);
    EXPECT_EQ(tela->Paginas->currentIndex(), TVidaCliente::PaginaContatos);
    // Up at the top of a list and Tab go back to the customer's name; Ctrl+Delete is swallowed.
    for (const auto tecla : {Qt::Key_Up, Qt::Key_Tab}) {
        tela->DbgContato->setCurrentCell(0, 0);
        QKeyEvent evento(QEvent::KeyPress, tecla, Qt::NoModifier);
        EXPECT_TRUE(tela->eventFilter(tela->DbgContato, &evento));
    }
    QKeyEvent apagar(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(tela->eventFilter(tela->DbgContato, &apagar));
    QKeyEvent abaixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_FALSE(tela->eventFilter(tela->DbgContato, &abaixo));

    // The commercial address: Enter in the CEP stores it and returns to the debts.
    emit tela->Paginas->tabBarClicked(TVidaCliente::PaginaAssinatura);
    tela->EdEnderecoComercial->setText("RUA D'ÁGUA, 5");
    tela->EdCepComercial->setText("40000-000");
    QTest::keyClick(tela->EdCepComercial, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("Gravado informação em Cliente"));
    EXPECT_EQ(value("select concat(enderecocomercial,'|',cepcomercial) from cliente where fantasia='MARIA'"),
              "RUA D'ÁGUA, 5|40000-000");
    EXPECT_EQ(tela->Paginas->currentIndex(), TVidaCliente::PaginaDebitos);
}

// Reading the open entries, or only the balances, says so in the notice, closed when done.
TEST_F(VidaClienteTest, AnaliseAvisaOQueVerifica)
{
    escolher();
    const struct
    {
        TVidaCliente::Analise oque;
        const char* aviso;
    } casos[] = {
        {TVidaCliente::Analise::Lista, "Verificando Pagamentos em Aberto..."},
        {TVidaCliente::Analise::ManterTaxas, "Verificando Pagamentos em Aberto..."},
        {TVidaCliente::Analise::Saldos, "Verificando Saldo..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        ScopedScriptedProgress progresso;
        tela->AnalisaCredito(c.oque);
        QStringList avisos;
        for (const ScriptedProgress::Report& r : progresso->reports)
            if (r.kind == "alert")
                avisos << r.text;
        EXPECT_EQ(avisos, (QStringList{QString::fromUtf8(c.aviso), QString()}));
        EXPECT_EQ(tela->Saldo->text(), "150,00 ");
    }
}

// MARIA has no rates of her own: her boxes show the settings' defaults as the plain numbers they
// are. A fine typed in the box outlives the next analysis; the interest returns to the default.
TEST_F(VidaClienteTest, TaxasPadraoComoNumeroSimples)
{
    db->exec("update configpramvex set MultaAtraso=2.5,JurosMora=0.33");
    if (count("select count(*) from configpramvex") == 0) {
        db->exec("insert into configpramvex (MultaAtraso,JurosMora) values (2.5,0.33)");
    }
    escolher();
    EXPECT_EQ(tela->EdMulta->text(), "2,5");
    EXPECT_EQ(tela->EdJuros->text(), "0,33");
    tela->EdMulta->setText("4");
    tela->EdJuros->setText("1");
    tela->AnalisaCredito(TVidaCliente::Analise::Lista);
    EXPECT_EQ(tela->EdMulta->text(), "4");
    EXPECT_EQ(tela->EdJuros->text(), "0,33");
    // Rates of her own show two decimals; a negative one none at all.
    db->exec("update cliente set multa=-1,juros=0.5 where fantasia='MARIA'");
    escolher();
    EXPECT_EQ(tela->EdMulta->text(), "0,00");
    EXPECT_EQ(tela->EdJuros->text(), "0,50");
}

TEST_F(VidaClienteTest, SelecionarTudoProjetarMultaELiberarTaxa)
{
    escolher();
    // Twice: every listed debt marked, then every mark cleared.
    tela->BtSelecionar->click();
    EXPECT_EQ(tela->marcas(), QStringList({vencido, aVencer}));
    EXPECT_EQ(tela->EdSelecionado->text(), "150,00");
    EXPECT_EQ(count("select count(*) from recpag where anexado='C'"), 2);
    tela->BtSelecionar->click();
    EXPECT_TRUE(tela->marcas().isEmpty());
    EXPECT_EQ(count("select count(*) from recpag where anexado='C'"), 0);

    // The projection needs a fine; with one it adds the fine to every listed entry (the interest
    // to the overdue one as well) once the user agrees.
    tela->EdMulta->setText("0,00");
    EXPECT_THROW(tela->CkProjetar->click(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("Para projetar multa é necessário colocar o Juros"));
    EXPECT_FALSE(tela->CkProjetar->isChecked());
    tela->EdMulta->setText("2,00");
    tela->EdJuros->setText("0,10");
    mensagens->answer("SIM");
    tela->CkProjetar->click();
    EXPECT_EQ(value("select valorprevisto from recpag where recno=" + vencido), "102.7000");
    EXPECT_EQ(value("select valorprevisto from recpag where recno=" + aVencer), "51.0000");
    EXPECT_EQ(value("select operador from recpag where recno=" + aVencer), "ANA (a7)");
    EXPECT_EQ(tela->EdMulta->text(), "2,00"); // the typed rates stay

    // A changed rate asks for a release; refused, the box goes back.
    tabelasVazias({"vendedor", "vensenblob"});
    CriarUsuariosLiberacao(*db);
    db->exec("insert into vensenblob (id_vendedor,nome,status) values (1,'liberajuros','T')");
    QFocusEvent entrada(QEvent::FocusIn);
    QApplication::sendEvent(tela->EdMulta, &entrada);
    tela->EdMulta->setText("9,00");
    dialogos.whenOpened<TSenhaLiberacao>([](TSenhaLiberacao& j) { j.AutorizacaoSenhaSaida->click(); });
    tela->MultaExit();
    EXPECT_EQ(tela->EdMulta->text(), "2,00");
    // Released by the supervisor, the debts are read again with the typed rate.
    tela->EdMulta->setText("9,00");
    dialogos.whenOpened<TSenhaLiberacao>([](TSenhaLiberacao& j) {
        j.ApelidoAutorizacaoSenha->setEditText("SUP");
        QTest::keyClick(j.ApelidoAutorizacaoSenha, Qt::Key_Return);
        QTest::keyClicks(j.SenhaAutorizacaoSenha, "1234");
        QTest::keyClick(j.SenhaAutorizacaoSenha, Qt::Key_Return);
    });
    tela->MultaExit();
    EXPECT_EQ(tela->EdMulta->text(), "9,00");
    // The interest refused is also told.
    QFocusEvent entradaJuros(QEvent::FocusIn);
    QApplication::sendEvent(tela->EdJuros, &entradaJuros);
    tela->EdJuros->setText("1,00");
    dialogos.whenOpened<TSenhaLiberacao>([](TSenhaLiberacao& j) { j.AutorizacaoSenhaSaida->click(); });
    EXPECT_THROW(tela->JurosExit(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, Juros não foi alterado !!!"));
    EXPECT_EQ(tela->EdJuros->text(), "0,10");
}

// The chooser hands a customer back only past its checks: a negative limit never; arrears past
// the tolerated days only with a release; an over-limit sale only for the selling callers.
TEST_F(VidaClienteTest, EscolhaChecaLimiteAtrasoECredito)
{
    tabelasVazias({"vendedor", "vensenblob"});
    CriarUsuariosLiberacao(*db);
    db->exec("insert into vensenblob (id_vendedor,nome,status) values (1,'caixaliberalimite','T')");
    tabelasVazias({"cfblob"});
    db->exec("update formapag set DebitarLimiteCreditoCliente='S'");
    const QVariant diasAntes = Settings().value("DiasAtrasoBloqueio");
    const auto supervisor = [this](bool libera) {
        dialogos.whenOpened<TSenhaLiberacao>([libera](TSenhaLiberacao& j) {
            if (!libera) {
                j.AutorizacaoSenhaSaida->click();
                return;
            }
            j.ApelidoAutorizacaoSenha->setEditText("SUP");
            QTest::keyClick(j.ApelidoAutorizacaoSenha, Qt::Key_Return);
            QTest::keyClicks(j.SenhaAutorizacaoSenha, "1234");
            QTest::keyClick(j.SenhaAutorizacaoSenha, Qt::Key_Return);
        });
    };
    struct Caso
    {
        const char* nome;
        double limite;
        int diasLoja;
        const char* origem;
        bool senhaCredito;           // "vidasenhacredito": an over-limit sale refused outright
        std::vector<int> liberacoes; // the releases asked, in turn: 1 given, 0 refused
        const char* mensagem;
        bool escolhido;
        const char* liberado;
    } casos[] = {
        {"nada a checar", 0, 0, "movimento", true, {}, nullptr, true, "T"},
        {"limite negativo", -1, 0, "movimento", true, {}, "limite de Crédito Negativo", false, "F"},
        {"atraso de 7 com 10 tolerados", 0, 10, "movimento", true, {}, nullptr, true, "T"},
        {"atraso recusado",
         0,
         5,
         "movimento",
         true,
         {0},
         "maior que a qtde de dias Suportavel que é = 5",
         false,
         "F"},
        {"atraso liberado", 0, 5, "movimento", true, {1}, "Cliente em Débito", true, "T"},
        {"limite estourado, sem liberação", 120, 0, "movimento", true, {}, "crédito estourado", false, "F"},
        {"limite estourado liberado", 120, 0, "movimento", false, {1}, "crédito estourado", true, "T"},
        {"limite estourado recusado", 120, 0, "agenda", false, {0}, "crédito estourado", false, "F"},
        {"limite estourado fora da venda", 120, 0, "producao", true, {}, nullptr, true, "T"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update cliente set limitecredito=" + QString::number(c.limite) + " where fantasia='MARIA'");
        db->exec("delete from cfblob where nome='vidasenhacredito'");
        db->exec(QString("insert into cfblob (nome,status) values ('vidasenhacredito','") +
                 (c.senhaCredito ? "T" : "F") + "')");
        Settings().set("DiasAtrasoBloqueio", c.diasLoja);
        dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
            EXPECT_TRUE(conta.contaVisivel()); // the name found whole shows the account at once
            for (int l : c.liberacoes)
                supervisor(l == 1);
            conta.SigaClienteClick();
            if (c.mensagem) {
                EXPECT_TRUE(mensagens->saw(c.mensagem));
            }
            if (conta.isVisible())
                conta.BtSair->click();
        });
        const auto r = TVidaCliente::VidaMostrarEscolha("MARIA", "LOJA", "", "", c.origem);
        EXPECT_EQ(r.escolha.Fantasia, c.escolhido ? "MARIA" : "");
        EXPECT_EQ(r.liberado, c.liberado);
        if (c.escolhido) {
            EXPECT_EQ(r.escolha.Codigo, "15");
        }
    }
    Settings().set("DiasAtrasoBloqueio", diasAntes);
    // The caller's default customer opens with its account hidden.
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        EXPECT_FALSE(conta.contaVisivel());
        EXPECT_EQ(conta.Paginas->tabText(0), "&1 - ( Enter sobre o Nome do Cliente para Ver Débitos )");
        conta.BtSair->click();
    });
    EXPECT_EQ(TVidaCliente::VidaMostrarEscolha("MARIA", "LOJA", "MARIA", "", "movimento").escolha.Fantasia,
              "");
}

// The customer chosen leaves its picture for the selling screens.
TEST_F(VidaClienteTest, EscolhaDeixaAFotoDoCliente)
{
    QImage foto(6, 4, QImage::Format_RGB32);
    foto.fill(QColor(10, 200, 30));
    QByteArray png;
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    foto.save(&saida, "PNG");
    db->exec("update cliente set foto=0x" + QString::fromLatin1(png.toHex()) + " where fantasia='MARIA'");
    EstadoVariaveis().ImagemCliente = {};
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) { conta.SigaClienteClick(); });
    const auto r = TVidaCliente::VidaMostrarEscolha("MARIA", "LOJA", "", "", "producao");
    EXPECT_EQ(r.escolha.Fantasia, "MARIA");
    const QImage escolhida = EstadoVariaveis().ImagemCliente;
    EstadoVariaveis().ImagemCliente = {};
    ASSERT_EQ(escolhida.size(), QSize(6, 4));
    EXPECT_EQ(escolhida.pixelColor(3, 2), QColor(10, 200, 30));
}

// The boleto button hands the marked debts to the boletos of receivables: each checked, numbered
// from the bank account's counter and shown on the boleto form.
TEST_F(VidaClienteTest, BoletoDosMarcados)
{
    EXPECT_THROW(tela->BtBoleto->click(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("defina Primeiro o [Cliente]"));
    tabelasVazias({"banco"});
    db->exec("insert into formapag (descricao,ativo,usarboleto) values ('BOLETO','S','S')");
    db->exec("update formapag set usarboleto='N' where descricao='DINHEIRO'");
    db->exec("update conta set nossonumero='41' where clienteconta='BANCO'");
    db->exec("update recpag set clienteconta='BANCO',formapagamento='BOLETO' where recno=" + aVencer);
    escolher();
    // A cash entry cannot go on a boleto: refused, nothing numbered.
    emit tela->DbgDebitos->cellDoubleClicked(0, 0);
    tela->BtBoleto->click();
    EXPECT_TRUE(mensagens->saw("forma de pagamento DINHEIRO não autorizada para geração de boleto"));
    EXPECT_EQ(value("select numerodocumento from recpag where recno=" + aVencer), "");
    emit tela->DbgDebitos->cellDoubleClicked(0, 0);
    emit tela->DbgDebitos->cellDoubleClicked(1, 0);
    tela->BtBoleto->click();
    EXPECT_TRUE(FecharBoletoMostrado());
    EXPECT_EQ(value("select numerodocumento from recpag where recno=" + aVencer), "42");
    EXPECT_EQ(value("select nossonumero from conta where clienteconta='BANCO'"), "42");
}

// The pets page of the pet shops: the customer's pets, a dead one struck out in red, and the pet
// chosen handed back with the customer; "Rec&Usado" leaves a customer over its limit unchosen.
TEST_F(VidaClienteTest, AnimaisNoPetERecusado)
{
    const QString moduloAntes = EstadoVariaveis().NomeModulo;
    EstadoVariaveis().NomeModulo = "RARUVOZIVO";
    tabelasVazias({"petanimal", "cfblob"});
    db->exec("update cliente set id_cliente=recno where fantasia='MARIA'");
    const QString id = value("select id_cliente from cliente where fantasia='MARIA'");
    db->exec("insert into petanimal (id_cliente,nome,falecimento) values (" + id + ",'REX','2024-01-02')," +
             "(" + id + ",'TOTO',null)");
    const QVariant diasAntes = Settings().value("DiasAtrasoBloqueio");
    Settings().set("DiasAtrasoBloqueio", 0);
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        ASSERT_TRUE(conta.Paginas->isTabVisible(TVidaCliente::PaginaAnimal));
        emit conta.Paginas->tabBarClicked(TVidaCliente::PaginaAnimal);
        ASSERT_EQ(conta.DbgPetAnimal->rowCount(), 2);
        EXPECT_TRUE(conta.DbgPetAnimal->item(0, 0)->font().strikeOut());
        EXPECT_EQ(conta.DbgPetAnimal->item(0, 0)->foreground().color(), QColor(Qt::red));
        EXPECT_FALSE(conta.DbgPetAnimal->item(1, 0)->font().strikeOut());
        conta.DbgPetAnimal->setCurrentCell(1, 0);
        conta.SigaClienteClick();
    });
    const auto r = TVidaCliente::VidaMostrarEscolha("MARIA", "LOJA", "", "", "pet");
    EstadoVariaveis().NomeModulo = moduloAntes;
    Settings().set("DiasAtrasoBloqueio", diasAntes);
    EXPECT_EQ(r.escolha.Fantasia, "MARIA");
    EXPECT_EQ(r.escolha.NomeAnimal, "TOTO");
    EXPECT_EQ(r.escolha.IdCliente, id);

    // Over its limit the customer may be refused outright.
    db->exec("update cliente set limitecredito=10 where fantasia='MARIA'");
    db->exec("update formapag set DebitarLimiteCreditoCliente='S'");
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        ASSERT_TRUE(conta.BtRecusado->isEnabled());
        conta.BtRecusado->click();
    });
    EXPECT_EQ(TVidaCliente::VidaMostrarEscolha("MARIA", "LOJA", "", "", "pet").escolha.Fantasia, "");
}

// With no account shown the pages are of the customer the list stands on, not of the account
// shown before the list moved on; the debts tab then leaves the name box as typed.
TEST_F(VidaClienteTest, PaginasDoClienteDaLista)
{
    tabelasVazias({"contat", "clientefidelidade"});
    db->exec("insert into cliente (fantasia,nome,empresa) values ('JOSEFA','JOSEFA','LOJA')");
    db->exec("insert into clientefidelidade (fantasia,empresa,numero,valorbonus,valorutilizado) values "
             "('MARIA','LOJA','1',10,4),('JOSEFA','LOJA','2',10,3)");
    // The bonuses' sub-page opened on the account's customer.
    escolher();
    emit tela->Paginas->tabBarClicked(TVidaCliente::PaginaFidelidade);
    tela->PgFidelidadeTotal->setCurrentIndex(0);
    db->exec("insert into contat (fantasia,contato,cargo) values ('MARIA','JOAO','FILHO'),"
             "('JOSEFA','PEDRO','IRMAO')");
    escolher();
    ASSERT_TRUE(tela->contaVisivel());
    tela->EdCliente->setText("JOSEFA");
    QTest::keyClick(tela->EdCliente, Qt::Key_Return);
    ASSERT_FALSE(tela->contaVisivel());
    ASSERT_EQ(tela->ClienteDaLinha(), "JOSEFA");
    // A bonuses' sub-page switched to: the list's customer too.
    tela->PgFidelidadeTotal->setCurrentIndex(1);
    ASSERT_EQ(tela->DbgFidelidadeUsado->rowCount(), 1);
    EXPECT_EQ(tela->DbgFidelidadeUsado->item(0, 1)->text(), "2");
    emit tela->Paginas->tabBarClicked(TVidaCliente::PaginaContatos);
    ASSERT_EQ(tela->DbgContato->rowCount(), 1);
    EXPECT_EQ(tela->DbgContato->item(0, 0)->text(), "PEDRO");
    tela->EdCliente->setText("JOS");
    emit tela->Paginas->tabBarClicked(TVidaCliente::PaginaDebitos);
    EXPECT_EQ(tela->EdCliente->text(), "JOS");
    // The account shown: the pages are its customer's.
    escolher();
    emit tela->Paginas->tabBarClicked(TVidaCliente::PaginaContatos);
    ASSERT_EQ(tela->DbgContato->rowCount(), 1);
    EXPECT_EQ(tela->DbgContato->item(0, 0)->text(), "JOAO");
}

// A customer of the blocked activity, or of another type than the one the shop shows, is never
// handed back.
TEST_F(VidaClienteTest, AtividadeBloqueadaETipoForaDoPerfil)
{
    tabelasVazias({"cfblob"});
    db->exec("update cliente set atividade='INADIMPLENTE',tipocli='A' where fantasia='MARIA'");
    const QVariant bloqueioAntes = Settings().value("AtividadeBloqueio");
    const QVariant tipoAntes = Settings().value("VidaExibirTipoCliente");
    struct Caso
    {
        const char *bloqueio, *tipo, *mensagem;
    } casos[] = {
        {"INADIMPLENTE", "", "este cliente está com Atividade Bloqueada na Configuração"},
        {"", "B", "[Cliente] fora do perfil da configuração !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Settings().set("AtividadeBloqueio", QString(c.bloqueio));
        Settings().set("VidaExibirTipoCliente", QString(c.tipo));
        dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
            EXPECT_THROW(conta.SigaClienteClick(), SilentAbort);
            EXPECT_TRUE(mensagens->saw(c.mensagem));
            EXPECT_TRUE(conta.isVisible());
            conta.BtSair->click();
        });
        EXPECT_EQ(TVidaCliente::VidaMostrarEscolha("MARIA", "LOJA", "", "", "movimento").escolha.Fantasia,
                  "");
    }
    // The type of the list's customer is checked first: a name typed that is not found does not
    // go on to the registering while the list stands on a customer out of the profile.
    Settings().set("AtividadeBloqueio", QString());
    Settings().set("VidaExibirTipoCliente", "B");
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        conta.EdCliente->setText("NINGUEM");
        mensagens->shown.clear();
        EXPECT_THROW(conta.SigaClienteClick(), SilentAbort);
        EXPECT_TRUE(mensagens->saw("[Cliente] fora do perfil da configuração !!!"));
        EXPECT_FALSE(mensagens->saw("não Encontrado"));
        conta.BtSair->click();
    });
    TVidaCliente::VidaMostrarEscolha("MARIA", "LOJA", "", "", "movimento");
    // Opened on the whole name of a customer out of the profile, the account is not shown: the
    // type is told first, as an Enter on the name would tell it. Of the right type it shows.
    for (const char* tipo : {"B", "A"}) {
        SCOPED_TRACE(tipo);
        Settings().set("VidaExibirTipoCliente", QString(tipo));
        mensagens->shown.clear();
        bool visivel = false;
        dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
            visivel = conta.contaVisivel();
            conta.BtSair->click();
        });
        TVidaCliente::VidaMostrarEscolha("MARIA", "LOJA", "", "", "movimento");
        EXPECT_EQ(mensagens->saw("[Cliente] fora do perfil da configuração !!!"), QString(tipo) == "B");
        EXPECT_EQ(visivel, QString(tipo) == "A");
    }
    Settings().set("AtividadeBloqueio", bloqueioAntes);
    Settings().set("VidaExibirTipoCliente", tipoAntes);
}

// Settling, issuing boletos and seeing the payments each need their right: without it the
// button is disabled, and the paid list is neither shown nor read.
TEST_F(VidaClienteTest, DireitosDaBaixaDoBoletoEDosPagos)
{
    db->exec(
        "insert into recpag (empresa,tipo,documento,datadocumento,cliente,datavencimento,datapagamento,"
        "valorprevisto,valorreal) values ('LOJA','4','P-1','2024-05-01','MARIA','2024-05-10','2024-05-10',"
        "30,30)");
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "com os direitos" : "sem os direitos");
        EstadoVariaveis().ListaDireitos = direitos;
        if (!direito)
            for (const char* d : {"geralestbaixarecebimento", "vidagerarboleto", "vidaverfinanceiro"})
                EstadoVariaveis().ListaDireitos.removeAll(d);
        const auto conta = std::make_unique<TVidaCliente>();
        conta->show();
        EXPECT_EQ(conta->BtBaixa->isEnabled(), direito);
        EXPECT_EQ(conta->BtBoleto->isEnabled(), direito);
        conta->EdCliente->setText("MARIA");
        QTest::keyClick(conta->EdCliente, Qt::Key_Return);
        QTest::keyClick(conta->DbgCliente, Qt::Key_Return);
        ASSERT_TRUE(conta->contaVisivel());
        emit conta->Paginas->tabBarClicked(TVidaCliente::PaginaPago);
        EXPECT_EQ(conta->DbgPago->isVisible(), direito);
        EXPECT_EQ(conta->DbgPago->rowCount(), direito ? 1 : 0);
        conta->OrdenarPago(0);
        EXPECT_EQ(conta->DbgPago->rowCount(), direito ? 1 : 0);
    }
    EstadoVariaveis().ListaDireitos = direitos;
}

// Leaving the settlement's discount checks it: the right to grant one, its sign, a limit set and
// the limit's share of the entry. An accepted discount fixes the amount received and the due
// date; a refused one stays in the box and no settlement runs while it is there, even from a
// click on "Executar" that left the box. Leaving the payment form brings its instalment count.
// The settlement panel's date captions pop the date picker up for their box (the discount's caption
// for the due date), none for a locked box; the discount's caption says whether the user may give one.
TEST_F(VidaClienteTest, TeclasDoPainelDaBaixa)
{
    ASSERT_NO_FATAL_FAILURE(abrirBaixaEmCheque());
    // The instalments come from the payment form: the count is never typed.
    EXPECT_TRUE(tela->EdQtde->isReadOnly());
    // A point typed in an amount is its decimal comma: "20.5" never reads as 205.
    for (QLineEdit* campo : {tela->EdValorReal, tela->EdBaixaDesconto}) {
        campo->clear();
        QTest::keyClicks(campo, "20.5");
        EXPECT_EQ(campo->text(), "20,5") << campo->objectName().toStdString();
    }
    tela->EdBaixaDesconto->setText("0,00");
    // Enter on a part of the amount due shows the remainder's group, and on the full amount hides it.
    tela->EdValorReal->setText("20,00");
    QTest::keyClick(tela->EdValorReal, Qt::Key_Return);
    EXPECT_TRUE(tela->GrDiferenca->isVisible());
    EXPECT_EQ(tela->GrDiferenca->title(), " Pagamento da Diferença = 30,00 ");
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
    tela->EdValorReal->setText("50,00");
    QTest::keyClick(tela->EdValorReal, Qt::Key_Tab);
    EXPECT_FALSE(tela->GrDiferenca->isVisible());
    // Esc leaves the panel only; the account stays open with nothing written.
    QTest::keyClick(tela->EdValorReal, Qt::Key_Escape);
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    ASSERT_TRUE(tela && tela->isVisible());
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    // Enter on the full amount confirms the settlement.
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    EXPECT_EQ(tela->EdValorReal->text(), "50,00");
    mensagens->answer("NAO");
    QTest::keyClick(tela->EdValorReal, Qt::Key_Return);
    EXPECT_FALSE(tela->PnBaixa->isVisible());
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "4");
    EXPECT_EQ(count("select count(*) from caixa"), 1);
}

TEST_F(VidaClienteTest, RotulosDaBaixaAbremOCalendarioEDizemODireitoAoDesconto)
{
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    escolher();
    emit tela->DbgDebitos->cellDoubleClicked(1, 0);
    for (const bool direito : {true, false}) {
        SCOPED_TRACE(direito);
        EstadoVariaveis().ListaDireitos = direitos;
        if (direito)
            EstadoVariaveis().ListaDireitos << "vidabaixareceberdesconto";
        tela->BtBaixa->click();
        ASSERT_TRUE(tela->PnBaixa->isVisible());
        EXPECT_EQ(tela->LbBaixaDesconto->toolTip(),
                  direito ? QStringLiteral(u"desconto no pagamento")
                          : QStringLiteral(u"usuário sem direito a fornecer desconto"));
        tela->BtSaidaBaixa->click();
    }
    EstadoVariaveis().ListaDireitos = direitos;
    tela->BtBaixa->click();
    ASSERT_TRUE(tela->PnBaixa->isVisible());
    tela->GrDiferenca->show();
    const struct
    {
        QLabel* rotulo;
        QLineEdit* caixa;
        QDate dia;
    } casos[] = {{tela->LbBaixaVencimento, tela->EdDataVencimento, QDate::currentDate().addDays(40)},
                 {tela->LbBaixaDesconto, tela->EdDataVencimento, QDate::currentDate().addDays(41)},
                 {tela->LbBaixaPagamento, tela->EdDataPagamento, QDate::currentDate().addDays(-1)},
                 {tela->LbData, tela->EdDataPagamentoDiferenca, QDate::currentDate().addDays(30)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo->objectName().toStdString());
        bool aberto = false;
        dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
            aberto = true;
            cal.CalendarioData->setSelectedDate(c.dia);
            cal.BtOk->click();
        });
        QTest::mouseClick(c.rotulo, Qt::LeftButton);
        EXPECT_TRUE(aberto);
        EXPECT_TRUE(c.caixa->text().startsWith(c.dia.toString("dd/MM/yyyy")))
            << c.caixa->text().toStdString();
    }
    // A locked due date takes no date from its captions: no picker opens.
    tela->EdDataVencimento->setReadOnly(true);
    const QString vencimento = tela->EdDataVencimento->text();
    const auto abertas = dialogos.windowsRun.size();
    for (QLabel* rotulo : {tela->LbBaixaVencimento, tela->LbBaixaDesconto})
        QTest::mouseClick(rotulo, Qt::LeftButton);
    EXPECT_EQ(dialogos.windowsRun.size(), abertas);
    EXPECT_EQ(tela->EdDataVencimento->text(), vencimento);
    tela->BtSaidaBaixa->click();
}

// The one-entry plan deletes the entry it replaces: less than its amount distributed is the rest
// given away, which only a discount the user may grant does.
TEST_F(VidaClienteTest, DistribuirMenosQueAEntradaPedeODireitoAoDesconto)
{
    const QVariant limiteAntes = Settings().value("DescontoMaximo");
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    escolher();
    tela->MarcarLinha(1);
    struct Caso
    {
        bool direito;
        const char* valor;
        const char* mensagem; // nullptr: the plan opens
    };
    const Caso casos[] = {
        {false, "20,00", "ANA, usuário não tem direito a conceder desconto !!!"},
        {true, "44,99", "ANA, o desconto está maior que o % definido"},
        {true, "45,00", nullptr},
        {false, "50,00", nullptr},
    };
    Settings().set("DescontoMaximo", 10);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EstadoVariaveis().ListaDireitos = direitos;
        if (c.direito)
            EstadoVariaveis().ListaDireitos << "vidabaixareceberdesconto";
        tela->BtBaixa->click();
        ASSERT_TRUE(tela->PnBaixa->isVisible());
        tela->EdValorReal->setText(c.valor);
        mensagens->shown.clear();
        tela->BtDistribuir->click();
        if (c.mensagem) {
            EXPECT_TRUE(mensagens->saw(c.mensagem));
            EXPECT_FALSE(tela->PnDistribuir->isVisible());
            EXPECT_TRUE(tela->PnBaixa->isVisible());
            tela->SaidaBaixaClick();
        } else {
            EXPECT_TRUE(mensagens->shown.empty());
            ASSERT_TRUE(tela->PnDistribuir->isVisible());
            EXPECT_EQ(tela->DtValorAtual->text(), c.valor);
            tela->SaidaDistribuirClick();
        }
    }
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
    EstadoVariaveis().ListaDireitos = direitos;
    Settings().set("DescontoMaximo", limiteAntes);
}

TEST_F(VidaClienteTest, DescontoDaBaixaPeloDireitoELimite)
{
    const QVariant limiteAntes = Settings().value("DescontoMaximo");
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    ASSERT_NO_FATAL_FAILURE(abrirBaixaEmCheque());
    const auto sair = [](QWidget* w) {
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(w, &saida);
    };
    for (const auto& [forma, qtde] :
         std::vector<std::pair<QString, QString>>{{"CARTAO", "3"}, {"CHEQUE", "1"}, {"DINHEIRO", "1"}}) {
        tela->EdForma->setCurrentText(forma);
        sair(tela->EdForma);
        EXPECT_EQ(tela->EdQtde->text(), qtde) << forma.toStdString();
    }
    struct Caso
    {
        bool direito;
        double limite;
        const char* digitado;
        const char* mensagem; // nullptr: accepted
        const char* valorReal;
        bool travado;
    };
    const Caso casos[] = {
        {false, 10, "5,00", "ANA, usuário não tem direito a conceder desconto !!!", "50,00", false},
        {true, 10, "-1,00", "ANA, desconto negativo não é permitido !!!", "50,00", false},
        {true, 0, "1,00", "ANA, não foi definido limite de descontos nem na configuração nem no direito",
         "50,00", false},
        {true, 10, "5,01",
         "ANA, o desconto está maior que o % definido na configuracao / direito do usuário [10%]", "50,00",
         false},
        {true, 12.5, "6,26", "[12,5%]", "50,00", false},
        {true, 12.5, "6,25", nullptr, "43,75", true},
        {true, 10, "5,00", nullptr, "45,00", true},
        {false, 0, "0,00", nullptr, "50,00", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        EstadoVariaveis().ListaDireitos = direitos;
        if (c.direito)
            EstadoVariaveis().ListaDireitos << "vidabaixareceberdesconto";
        Settings().set("DescontoMaximo", c.limite);
        mensagens->shown.clear();
        tela->EdBaixaDesconto->setText(c.digitado);
        sair(tela->EdBaixaDesconto);
        if (c.mensagem)
            EXPECT_TRUE(mensagens->saw(c.mensagem));
        else
            EXPECT_TRUE(mensagens->shown.empty());
        EXPECT_EQ(tela->EdBaixaDesconto->text(), c.digitado);
        EXPECT_EQ(tela->EdValorReal->text(), c.valorReal);
        EXPECT_EQ(tela->EdValorReal->isReadOnly(), c.travado);
        EXPECT_EQ(tela->EdDataVencimento->isReadOnly(), c.travado);
    }
    EstadoVariaveis().ListaDireitos = direitos;
    EstadoVariaveis().ListaDireitos << "vidabaixareceberdesconto";
    Settings().set("DescontoMaximo", 10);
    // A message or a list taking the focus for a moment does not leave the box.
    tela->EdBaixaDesconto->setText("5,01");
    mensagens->shown.clear();
    for (const Qt::FocusReason motivo : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent saida(QEvent::FocusOut, motivo);
        QApplication::sendEvent(tela->EdBaixaDesconto, &saida);
    }
    EXPECT_TRUE(mensagens->shown.empty());
    // Refused on leaving the box for "Executar": told once, nothing settled.
    tela->EdBaixaDesconto->setText("5,01");
    sair(tela->EdBaixaDesconto);
    mensagens->shown.clear();
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->shown.empty());
    // Never left, checked by "Executar" itself.
    tela->EdBaixaDesconto->setText("7,00");
    tela->BtSigaBaixa->click();
    EXPECT_TRUE(mensagens->saw("o desconto está maior que o % definido"));
    EXPECT_EQ(value("select tipo from recpag where recno=" + aVencer), "2");
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    // Within the limit it settles the entry less the discount.
    tela->EdBaixaDesconto->setText("5,00");
    sair(tela->EdBaixaDesconto);
    mensagens->answer("NAO");
    tela->BtSigaBaixa->click();
    EXPECT_EQ(value("select concat(tipo,'|',round(valorreal,2)) from recpag where recno=" + aVencer),
              "4|45.00");
    EstadoVariaveis().ListaDireitos = direitos;
    Settings().set("DescontoMaximo", limiteAntes);
}

// The footer sums up the registration of the list's customer, the two extra fields under the
// shop's own labels (the health plan in the dental edition), and the debts' value column names the
// installation's currency; in a pet shop with "petvidaanimal" the chooser opens on the pets.
TEST_F(VidaClienteTest, RodapeDoCadastroEAnimaisAoAbrir)
{
    const QVariant extra1Antes = Settings().value("ClienteExtra1"),
                   extra2Antes = Settings().value("ClienteExtra2");
    Settings().set("ClienteExtra1", "Convênio");
    Settings().set("ClienteExtra2", "Matrícula");
    db->exec("update cliente set historico='BOA PAGADORA',formapagamento='DINHEIRO',vencimento=10,"
             "extra1='UNIMED',extra2='123',endereco='RUA A',bairro='CENTRO',referencia='PERTO',diasjuros=5,"
             "tipocli='VAREJO',atividade='PROFESSORA' where fantasia='MARIA'");
    const QString moedaAntes = SimboloMoeda;
    SimboloMoeda = "Kz";
    {
        const auto conta = std::make_unique<TVidaCliente>();
        conta->show();
        // The debts' value column carries the installation's currency.
        EXPECT_EQ(conta->DbgDebitos->horizontalHeaderItem(4)->text(), "Kz Débito");
        SimboloMoeda = moedaAntes;
        EXPECT_EQ(conta->RotuloExtra1->text(), " Convênio:");
        EXPECT_EQ(conta->RotuloExtra2->text(), " Matrícula:");
        conta->EdCliente->setText("MARIA");
        QTest::keyClick(conta->EdCliente, Qt::Key_Return);
        QTest::keyClick(conta->DbgCliente, Qt::Key_Return);
        QStringList rodape;
        for (QLabel* l : {conta->LbHistorico, conta->LbFormaUsual, conta->LbVencimentoUsual, conta->LbExtra1,
                          conta->LbExtra2, conta->LbEndereco, conta->LbBairro, conta->LbReferencia,
                          conta->LbCarencia, conta->LbTipoCliente, conta->LbAtividade})
            rodape << l->text();
        EXPECT_EQ(rodape, QStringList({"BOA PAGADORA", "DINHEIRO", "10", "UNIMED", "123", "RUA A", "CENTRO",
                                       "PERTO", "5", "VAREJO", "PROFESSORA"}));
    }
    Settings().set("ClienteExtra1", extra1Antes);
    Settings().set("ClienteExtra2", extra2Antes);
    // The dental edition shows the health plan in the activity's place, whatever module is open.
    const QString sistemaAntes = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Dental Nivaro";
    db->exec("update cliente set planosaude='ODONTO' where fantasia='MARIA'");
    {
        const auto conta = std::make_unique<TVidaCliente>();
        conta->show();
        EXPECT_EQ(conta->RotuloAtividade->text(), " Plano Saúde:");
        conta->EdCliente->setText("MARIA");
        QTest::keyClick(conta->EdCliente, Qt::Key_Return);
        QTest::keyClick(conta->DbgCliente, Qt::Key_Return);
        EXPECT_EQ(conta->LbAtividade->text(), "ODONTO");
    }
    EstadoVariaveis().SistemaAtivo = sistemaAntes;

    const QString moduloAntes = EstadoVariaveis().NomeModulo;
    EstadoVariaveis().NomeModulo = "NIVARO AEROVO PET";
    tabelasVazias({"petanimal", "cfblob"});
    db->exec("update cliente set id_cliente=recno where fantasia='MARIA'");
    db->exec("insert into petanimal (id_cliente,nome) select id_cliente,'REX' from cliente where "
             "fantasia='MARIA'");
    for (const bool opcao : {false, true}) {
        SCOPED_TRACE(opcao ? "com petvidaanimal" : "sem petvidaanimal");
        db->exec("delete from cfblob where nome='petvidaanimal'");
        if (opcao)
            db->exec("insert into cfblob (nome,status) values ('petvidaanimal','T')");
        int pagina = -1, animais = -1;
        dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
            pagina = conta.Paginas->currentIndex();
            animais = conta.DbgPetAnimal->rowCount();
            conta.SairClick();
        });
        TVidaCliente::VidaMostrarEscolha("MAR", "LOJA", "", "", "pet");
        EXPECT_EQ(pagina, opcao ? TVidaCliente::PaginaAnimal : TVidaCliente::PaginaDebitos);
        EXPECT_EQ(animais, opcao ? 1 : 0);
    }
    EstadoVariaveis().NomeModulo = moduloAntes;
}

// A name not found is registered only with the right and a "SIM"; the new customer is handed back
// past the activity check like any other (a blocked activity refuses it), and a registry left
// without the customer hands nothing back.
TEST_F(VidaClienteTest, CadastroDoNaoEncontrado)
{
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    const QVariant bloqueioAntes = Settings().value("AtividadeBloqueio");
    Settings().set("AtividadeBloqueio", "BLOQUEADA");
    QString atividadeNova; // what the registry writes; empty: the user gives up in the registry
    QStringList abertos;   // the name, company and CPF text the registry opened with
    GanchosFinanceiro ganchos = GanchosDoFinanceiro();
    ganchos.EditarCliente = [&](const QString& nome, const QString& empresa, const QString&,
                                const QString& texto) {
        abertos << nome + "|" + empresa + "|" + texto;
        if (!atividadeNova.isEmpty())
            db->exec("insert into cliente (fantasia,nome,empresa,atividade) values (" +
                     ListaAspas({nome, nome, empresa, atividadeNova}) + ")");
    };
    const GanchosFinanceiro antes = InstalarGanchosFinanceiro(ganchos);
    struct Caso
    {
        const char* nome;
        bool direito;
        const char* resposta; // nullptr: not asked
        const char* atividade;
        const char* mensagem;
        bool escolhido;
    };
    const Caso casos[] = {
        {"sem direito", false, nullptr, "", "ANA, [Cliente] [NOVO] não Encontrado !!!", false},
        {"não quis", true, "NAO", "", "[NOVO] não Encontrado. Deseja Cadastra-lo ?", false},
        {"cadastrado", true, "SIM", "PROFESSORA", nullptr, true},
        {"atividade bloqueada", true, "SIM", "BLOQUEADA", "está com Atividade Bloqueada", false},
        {"desistiu no cadastro", true, "SIM", "", nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from cliente where fantasia='NOVO'");
        EstadoVariaveis().ListaDireitos = direitos;
        if (c.direito)
            EstadoVariaveis().ListaDireitos << "aeiincluircliente";
        atividadeNova = c.atividade;
        mensagens->shown.clear();
        abertos.clear();
        if (c.resposta)
            mensagens->answer(c.resposta);
        dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
            conta.EdCliente->setText("NOVO");
            conta.CpfCliente->setText("123.456.789-09");
            try {
                conta.SigaClienteClick();
            } catch (const SilentAbort&) {
            }
            if (conta.isVisible())
                conta.SairClick();
        });
        const auto r = TVidaCliente::VidaMostrarEscolha("", "LOJA", "", "", "movimento");
        if (c.mensagem) {
            EXPECT_TRUE(mensagens->saw(c.mensagem));
        }
        EXPECT_EQ(r.escolha.Fantasia, c.escolhido ? "NOVO" : "");
        // The registry gets the typed name with the CPF typed in its box.
        const bool aberto = c.resposta && QString(c.resposta) == "SIM";
        EXPECT_EQ(abertos, aberto ? QStringList{"NOVO|LOJA|123.456.789-09"} : QStringList{});
    }
    InstalarGanchosFinanceiro(antes);
    EstadoVariaveis().ListaDireitos = direitos;
    Settings().set("AtividadeBloqueio", bloqueioAntes);
}

// "Acesso completo" opens the customer registry on the name box's customer, on a new one of that
// name only with the right and a "SIM", else empty; the list then holds the name's customer, so
// one just registered can be chosen, and the typing starts again in the search box.
TEST_F(VidaClienteTest, AcessoCompletoAbreOCadastroEListaDeNovo)
{
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    QStringList abertos;
    GanchosFinanceiro ganchos = GanchosDoFinanceiro();
    ganchos.EditarCliente = [&](const QString& nome, const QString& empresa, const QString& modo,
                                const QString& texto) {
        abertos << nome + "|" + empresa + "|" + modo + "|" + texto;
        if (nome == "NOVA")
            db->exec("insert into cliente (fantasia,nome,empresa) values ('NOVA','NOVA','LOJA')");
    };
    const GanchosFinanceiro antes = InstalarGanchosFinanceiro(ganchos);
    struct Caso
    {
        const char* nome;
        bool direito;
        const char* resposta; // nullptr: not asked
        const char* aberto;   // the name, company, mode and CPF text the registry opened with
        QStringList lista;
    };
    const Caso casos[] = {
        {"", true, nullptr, "||M|123.456.789-09", {}},
        {"MARIA", false, nullptr, "MARIA|||123.456.789-09", {"MARIA"}},
        {"NOVA", false, nullptr, "||M|123.456.789-09", {}},
        {"NOVA", true, "NAO", "||M|123.456.789-09", {}},
        {"NOVA", true, "SIM", "NOVA|||123.456.789-09", {"NOVA"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + (c.direito ? " com direito" : " sem direito"));
        EstadoVariaveis().ListaDireitos = direitos;
        if (c.direito)
            EstadoVariaveis().ListaDireitos << "aeiincluircliente";
        abertos.clear();
        mensagens->shown.clear();
        if (c.resposta)
            mensagens->answer(c.resposta);
        tela->EdCliente->setText(c.nome);
        tela->CpfCliente->setText("123.456.789-09");
        tela->BtAcessoCompleto->click();
        EXPECT_EQ(abertos, QStringList({c.aberto}));
        EXPECT_EQ(mensagens->saw("] não encontrado. Deseja cadastra-lo ?"), c.resposta != nullptr);
        QStringList lista;
        for (int l = 0; l < tela->DbgCliente->rowCount(); ++l)
            lista << tela->DbgCliente->item(l, 0)->text();
        EXPECT_EQ(lista, c.lista);
        EXPECT_FALSE(tela->contaVisivel());
    }
    InstalarGanchosFinanceiro(antes);
    EstadoVariaveis().ListaDireitos = direitos;
}

// In prospect mode both ways into the prospect registry, registering a name not found and
// "Acesso completo", hand it the typed name; a prospect registered there is handed back.
TEST_F(VidaClienteTest, CadastroDoPotencialRecebeONomeDigitado)
{
    tabelasVazias({"clipot"});
    EstadoVariaveis().ListaDireitos << "aeiincluircliente";
    QStringList pedidos;
    RegistrarAbridorDocumento("ClientePotencial", [&](const PedidoDocumento& p) {
        pedidos << p.registro;
        if (!p.registro.isEmpty())
            db->exec("insert into clipot (fantasia,nome) values (" + ListaAspas({p.registro, p.registro}) +
                     ")");
    });
    struct Caso
    {
        const char* nome;
        bool acessoCompleto; // else Enter on the name box
        const char* escolhido;
    };
    const Caso casos[] = {
        {"PEDRO NOVO", false, "PEDRO NOVO"},
        {"LUCIA NOVA", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pedidos.clear();
        if (!c.acessoCompleto)
            mensagens->answer("SIM");
        dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
            conta.EdCliente->setText(c.nome);
            try {
                if (c.acessoCompleto)
                    conta.BtAcessoCompleto->click();
                else
                    conta.SigaClienteClick();
            } catch (const SilentAbort&) {
            }
            if (conta.isVisible())
                conta.SairClick();
        });
        const auto r = TVidaCliente::VidaMostrarEscolha("", "LOJA", "", "P", "movimento");
        EXPECT_EQ(pedidos, QStringList({c.nome}));
        EXPECT_EQ(r.escolha.Fantasia, c.escolhido);
    }
}

// "Acesso completo" on a prospect opens its registry and leaves the screen as it was: the list
// and the account shown stay.
TEST_F(VidaClienteTest, AcessoCompletoDoPotencialMantemATela)
{
    tabelasVazias({"clipot"});
    db->exec("insert into clipot (fantasia,nome) values ('PEDRO','PEDRO'),('PAULO','PAULO')");
    QStringList pedidos;
    RegistrarAbridorDocumento("ClientePotencial", [&](const PedidoDocumento& p) { pedidos << p.registro; });
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        conta.ListarClientes("P");
        ASSERT_EQ(conta.DbgCliente->rowCount(), 2);
        conta.EscolherCliente("PEDRO");
        ASSERT_TRUE(conta.contaVisivel());
        conta.BtAcessoCompleto->click();
        EXPECT_EQ(conta.DbgCliente->rowCount(), 2);
        EXPECT_TRUE(conta.contaVisivel());
        conta.SairClick();
    });
    TVidaCliente::VidaMostrarEscolha("", "LOJA", "", "P", "movimento");
    EXPECT_EQ(pedidos, QStringList{"PEDRO"});
}

// Each box and grid is pale yellow while it has the focus; left, it gets its base colour back, a
// read-only box silver.
TEST_F(VidaClienteTest, CoresDeEntradaESaida)
{
    const auto foco = [](QWidget* w, QEvent::Type tipo) {
        QFocusEvent e(tipo, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
        return w->palette().color(QPalette::Base);
    };
    const QColor amarelo(255, 255, 128), prata(192, 192, 192);
    for (QWidget* w : {static_cast<QWidget*>(tela->CpfCliente), static_cast<QWidget*>(tela->EdJuros),
                       static_cast<QWidget*>(tela->DbgCliente)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(foco(w, QEvent::FocusIn), amarelo);
        EXPECT_EQ(foco(w, QEvent::FocusOut), QApplication::palette(w).color(QPalette::Base));
    }
    EXPECT_EQ(foco(tela->EdSelecionado, QEvent::FocusIn), amarelo);
    EXPECT_EQ(foco(tela->EdSelecionado, QEvent::FocusOut), prata);
}

// A right click on "Siga" or "Esc" opens the help at the button's topic.
TEST_F(VidaClienteTest, AjudaNoBotaoDireito)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkpath("help"));
    QFile ajuda(pasta.filePath("help/help_nivaro_operacional.chm"));
    ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
    ajuda.write("ajuda");
    ajuda.close();
    const QString pastaAntes = PastaSistema;
    PastaSistema = pasta.path();
    const auto abridorAntes = AbridorAjuda;
    std::vector<int> topicos;
    AbridorAjuda = [&](const QString&, int topico) {
        topicos.push_back(topico);
        return true;
    };
    tela->BtSiga->setProperty("tag", 7);
    emit tela->BtSiga->customContextMenuRequested({1, 1});
    emit tela->BtSair->customContextMenuRequested({1, 1});
    AbridorAjuda = abridorAntes;
    PastaSistema = pastaAntes;
    EXPECT_EQ(topicos, std::vector<int>({7, 0}));
    EXPECT_TRUE(tela->isVisible());
}

// Each way of settling offers its receipts in its own words and, when the user declines, logs
// the refusal under its own operation and text.
TEST_F(VidaClienteTest, RecibosRecusadosNasPalavrasDeCadaBaixa)
{
    const QStringList direitos = EstadoVariaveis().ListaDireitos;
    const QVariant limiteAntes = Settings().value("DescontoMaximo");
    struct Caso
    {
        const char* nome;
        std::function<void()> preparar;
        QStringList perguntas;
        QStringList registros; // operation|detail of each refusal
    };
    const auto sair = [](QWidget* w) {
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(w, &saida);
    };
    const QString pagamento1 = "ANA, Deseja imprimir recibo de pagamento ? ";
    const QString pagamento2 = "ANA, Deseja imprimir recibo de pagamento ?  ";
    const QString prorrogacao = "ANA, Deseja imprimir recibo de prorrogação de pagamento ? ";
    const Caso casos[] = {
        {"total",
         [] {},
         {pagamento1},
         {"Prorrogação Impressão|Não imprimiu recibo de pagamento do cliente = MARIA por desistência do "
          "operador"}},
        {"desconto",
         [&] {
             EstadoVariaveis().ListaDireitos << "vidabaixareceberdesconto";
             Settings().set("DescontoMaximo", 10);
             tela->EdBaixaDesconto->setText("5,00");
             sair(tela->EdBaixaDesconto);
         },
         {pagamento2},
         // The log writes each word of an operation with a capital, as it always has.
         {"Recibo de Pagamento|Não imprimiu recibo de pagamento do cliente = MARIA por desistência do "
          "operador"}},
        {"parcial",
         [&] {
             tela->EdValorReal->setText("20,00");
             tela->BtSigaBaixa->click();
             tela->EdDataPagamentoDiferenca->setText(QDate::currentDate().addDays(10).toString("dd/MM/yyyy"));
         },
         {pagamento2, prorrogacao},
         {"Prorrogação Impressão|Não imprimiu Recibo de Pagamento do Cliente = MARIA por desistência do "
          "operador",
          "Prorrogação Impressão|Não imprimiu Recibo de Prorrogação do Cliente = MARIA por desistência do "
          "operador"}},
        {"prorrogacao",
         [&] {
             mensagens->answer("SIM"); // the extension is confirmed
             tela->EdDataVencimento->setText(QDate::currentDate().addDays(20).toString("dd/MM/yyyy"));
         },
         {prorrogacao},
         {"Prorrogação Impressão|Não imprimiu recibo de prorrogação do Cliente = MARIA por desistência do "
          "operador."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstadoVariaveis().ListaDireitos = direitos;
        db->exec("delete from recpag");
        db->exec("delete from " + NomeTabelaLog);
        receber("V-9", 50, QDate::currentDate().addDays(7));
        escolher();
        tela->MarcarLinha(0);
        tela->BtBaixa->click();
        ASSERT_TRUE(tela->PnBaixa->isVisible());
        c.preparar();
        mensagens->shown.clear();
        tela->BtSigaBaixa->click();
        EXPECT_FALSE(tela->PnBaixa->isVisible());
        QStringList perguntas;
        for (const MessageRequest& m : mensagens->shown)
            if (m.kind == "?" && m.text.contains("imprimir recibo"))
                perguntas << m.text;
        EXPECT_EQ(perguntas, c.perguntas);
        EXPECT_EQ(linhas("select operacao,substring_index(convert(detalhe using utf8mb4),'\\n',-1) from " +
                         NomeTabelaLog + " where detalhe like '%Não imprimiu%' order by 1 desc,2"),
                  c.registros);
    }
    EstadoVariaveis().ListaDireitos = direitos;
    Settings().set("DescontoMaximo", limiteAntes);
}

// Deleting a row, like saving one, writes the plan at once when nothing is left to distribute:
// the question comes again after a row the plan does not need is taken away.
TEST_F(VidaClienteTest, ExcluirSemRestanteGravaOPlano)
{
    escolher();
    tela->EdMulta->setText("0,00");
    tela->EdJuros->setText("0,00");
    tela->MarcarLinha(1);
    tela->BtBaixa->click();
    tela->BtDistribuir->click();
    ASSERT_TRUE(tela->PnDistribuir->isVisible());
    tela->Incluir->click();
    tela->DbgPagarTmp->setCurrentCell(0, 0);
    mensagens->answer("NAO"); // not yet
    tela->Gravar->click();
    EXPECT_TRUE(mensagens->saw("Deseja distribuir os valores agora ?"));
    EXPECT_TRUE(tela->SigaDistribuir->isEnabled());
    tela->Incluir->click();
    ASSERT_EQ(tela->DbgPagarTmp->rowCount(), 2);
    mensagens->shown.clear();
    mensagens->answer("SIM"); // write the plan
    mensagens->answer("NAO"); // no extension receipt
    tela->Excluir->click();
    EXPECT_TRUE(mensagens->saw("Deseja distribuir os valores agora ?"));
    EXPECT_FALSE(tela->PnDistribuir->isVisible());
    EXPECT_EQ(linhas("select documento,tipo,cast(valorprevisto as decimal(9,2)) from recpag where documento "
                     "like 'V-2%' order by recno"),
              QStringList({"V-2D01|2|50.00"}));
}

// A part payment's remainder due before today is asked about: confirmed it is written so, else
// refused with nothing written.
TEST_F(VidaClienteTest, DiferencaAntesDeHojePerguntada)
{
    struct Caso
    {
        const char* resposta;
        const char* recusa; // nullptr: settled
        QStringList escritas;
    };
    const QDate ontem = QDate::currentDate().addDays(-1);
    const Caso casos[] = {
        {"NAO", "ANA, a data do pagamento não pode ser menor que a data de hoje !!!", {"V-9|2|50.00|null"}},
        {"SIM", nullptr, {"V-9|4|50.00|null", "V-9D|2|30.00|" + ontem.toString("yyyy-MM-dd")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        db->exec("delete from recpag");
        receber("V-9", 50, QDate::currentDate().addDays(7));
        escolher();
        tela->MarcarLinha(0);
        tela->BtBaixa->click();
        tela->EdValorReal->setText("20,00");
        tela->BtSigaBaixa->click();
        ASSERT_TRUE(tela->GrDiferenca->isVisible());
        tela->EdDataPagamentoDiferenca->setText(ontem.toString("dd/MM/yyyy"));
        mensagens->shown.clear();
        mensagens->answer(c.resposta);
        tela->BtSigaBaixa->click();
        EXPECT_TRUE(mensagens->saw(
            "ANA, a data de pagamento da diferença está menor que a data de hoje isto está correto ? "));
        if (c.recusa) {
            EXPECT_TRUE(mensagens->saw(c.recusa));
            EXPECT_TRUE(tela->PnBaixa->isVisible());
            EXPECT_EQ(count("select count(*) from caixa"), 0);
            tela->SaidaBaixaClick();
        }
        EXPECT_EQ(linhas("select documento,tipo,cast(valorprevisto as decimal(9,2)),"
                         "if(tipo='2' and documento<>'V-9',datavencimento,null) from recpag order by recno"),
                  c.escritas);
        db->exec("delete from caixa");
    }
}

// The dates of the settlement panel as typed: one that holds no day is told with its caption and
// settles nothing; a day written "dd/mm/yy" is taken like any other.
TEST_F(VidaClienteTest, DatasDigitadasNaBaixa)
{
    const QDate hoje = QDate::currentDate(), antigo = hoje.addDays(7), novo = hoje.addDays(30);
    struct Caso
    {
        const char* nome;
        QString vencimento, pagamento, valor, diferenca;
        const char* recusa;    // nullptr: written
        QStringList respostas; // the questions answered, in order
        QStringList escritas;  // the customer's entries afterwards
    };
    const QString hojeSql = hoje.toString("yyyy-MM-dd");
    const Caso casos[] = {
        {"vencimento sem dia",
         "31/02/2031",
         hoje.toString("dd/MM/yyyy"),
         "50,00",
         {},
         "ANA a data do Vencimento está Incorreta, por favor Verifique.",
         {},
         {"V-2|2|50.00|null"}},
        {"vencimento de ano curto",
         novo.toString("dd/MM/yy"),
         hoje.toString("dd/MM/yyyy"),
         "50,00",
         {},
         nullptr,
         {"SIM", "NAO"},
         {"V-2|2|50.00|" + novo.toString("yyyy-MM-dd")}},
        {"pagamento sem dia",
         antigo.toString("dd/MM/yyyy"),
         "30/02/2030",
         "50,00",
         {},
         "ANA a data do Pagamento está Incorreta, por favor Verifique.",
         {},
         {"V-2|2|50.00|null"}},
        {"pagamento de ano curto",
         antigo.toString("dd/MM/yyyy"),
         hoje.toString("dd/MM/yy"),
         "50,00",
         {},
         nullptr,
         {"NAO"},
         {"V-2|4|50.00|" + hojeSql}},
        {"diferença sem dia",
         antigo.toString("dd/MM/yyyy"),
         hoje.toString("dd/MM/yyyy"),
         "20,00",
         "99/99/9999",
         "ANA a data do pagamento da diferença está Incorreta, por favor Verifique.",
         {},
         {"V-2|2|50.00|null"}},
        {"diferença de ano curto",
         antigo.toString("dd/MM/yyyy"),
         hoje.toString("dd/MM/yyyy"),
         "20,00",
         novo.toString("dd/MM/yy"),
         nullptr,
         {"NAO", "NAO"},
         {"V-2|4|50.00|" + hojeSql, "V-2D|2|30.00|" + novo.toString("yyyy-MM-dd")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag where documento like 'V-2%'");
        db->exec("delete from caixa");
        aVencer = receber("V-2", 50, antigo);
        escolher();
        tela->MarcarLinha(1);
        tela->BtBaixa->click();
        ASSERT_TRUE(tela->PnBaixa->isVisible());
        tela->EdValorReal->setText(c.valor);
        if (!c.diferenca.isEmpty()) {
            tela->BtSigaBaixa->click();
            ASSERT_TRUE(tela->GrDiferenca->isVisible());
            tela->EdDataPagamentoDiferenca->setText(c.diferenca);
        }
        tela->EdDataVencimento->setText(c.vencimento);
        tela->EdDataPagamento->setText(c.pagamento);
        mensagens->shown.clear();
        for (const QString& r : c.respostas)
            mensagens->answer(r);
        tela->BtSigaBaixa->click();
        if (c.recusa) {
            EXPECT_TRUE(mensagens->saw(c.recusa));
            EXPECT_TRUE(tela->PnBaixa->isVisible());
            EXPECT_EQ(count("select count(*) from caixa"), 0);
            tela->SaidaBaixaClick();
        } else {
            EXPECT_FALSE(tela->PnBaixa->isVisible());
        }
        // Settled entries by their payment day, open ones moved by their due date.
        EXPECT_EQ(
            linhas("select documento,tipo,cast(valorprevisto as decimal(9,2)),if(tipo='4',datapagamento,"
                   "if(datavencimento<>" +
                   ColocarAspas(antigo.toString("yyyy-MM-dd")) +
                   ",datavencimento,null)) from recpag where documento like 'V-2%' order by recno"),
            c.escritas);
    }
}
