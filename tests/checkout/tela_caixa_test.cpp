/*
 * Drives the cash desk window with key events, button clicks and direct handler calls, then checks
 * both what the window shows and the rows left in the database. A test seeds rows, rights and
 * machine options first, opens the window with abrir(), types entries with digitar(), and reads
 * the sale back through itens(), count() and value(). Answers to questions and handlers for
 * dialogs are queued before the action that needs them, because the dialog opens and closes inside
 * that action. LeitorCaixaTest adds a pseudo-terminal and stores its name in the settings before
 * the window opens. The sale of this machine, a0, lives in the table itbalcaoa0, so row counts
 * there tell whether an entry was accepted.
 */
#include "rules/caixa_fixture.h"

#include "checkout/leitor_caixa.h"
#include "checkout/lista_produtos_tela.h"
#include "checkout/rules/consultas_caixa.h"
#include "checkout/tela_caixa.h"
#include "checkout/telas_farmacia.h"
#include "checkout/validade_tela.h"
#include "core/documents/movement_writers.h"
#include "core/services/janelas_registradas.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include "core/db/activity_log.h"
#include "core/db/tabela_log.h"
#include "core/session/variaveis_estado.h"

#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

// The cash desk screen over the private server: typed entries, keys, buttons, closing, and the
// barcode reader on a pseudo-terminal.
class TelaCaixaTest : public CaixaTest
{
protected:
    void SetUp() override
    {
        CaixaTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the preparation below would still run for a skipped test.
        if (IsSkipped())
            return;
        // The window has its own caixa() and entrada(), so the pair inherited from the fixture is
        // released before it is opened.
        entrada.reset();
        caixa.reset();
        db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','ANA',0)");
        EmpresaPadrao = "LOJA";
    }
    void TearDown() override
    {
        // The pointer is null when the test never opened the window, or when closing it already
        // led to its deletion; both cases skip this block.
        if (tela) {
            // A sale that still has items asks before closing, so the "SIM" must be queued before
            // close().
            mensagens->answer("SIM");
            tela->close();
            // Deletes the window at once instead of waiting for an event loop, so it is gone
            // before the base TearDown runs.
            delete tela.data();
        }
        CaixaTest::TearDown();
    }
    // Opens the window with the company already set on its sale. Options and settings that the
    // window reads while opening have to be in place before this call.
    TBalcao& abrir()
    {
        tela = new TBalcao;
        tela->caixa().venda.empresa = "LOJA";
        tela->show();
        return *tela;
    }
    // Enters one line as a user would, character by character and then Return, so the filtering
    // the entry field applies to keys takes part. The text may be a code, "code*quantity", or
    // "*quantity" for the next item.
    void digitar(const QString& texto)
    {
        QTest::keyClicks(tela->DEntrada, texto);
        QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    }
    // Becomes null by itself when the window is destroyed, which is how the closing tests see that
    // it is gone.
    QPointer<TBalcao> tela;
};

TEST_F(TelaCaixaTest, DigitadoNoCampoDeEntradaEntraNaVendaESomaNoVisor)
{
    abrir();
    // The code is typed in lower case and stored as P1; two units at 5,00 give the 10,00 expected
    // on the display.
    digitar("p1*2");
    EXPECT_EQ(tela->TotalDisplay->text(), "10,00");
    EXPECT_EQ(tela->PnProduto->text(), "  PRODUTO P1 x 2 = 10,00");
    // An apostrophe or a percent sign typed never reaches the statement; "." is the comma.
    digitar("p'2%");
    // Multiplying by 1e0 turns a decimal column into a floating-point value, so the server prints
    // 2 and not a number padded with zeros.
    EXPECT_EQ(itens("codigo,qtde*1e0"), "P1:2 P2:1");
    // A quantity without a code adds no item. It waits in the quantity display and applies to the
    // next code, so the P1 below is entered with 1.5.
    digitar("*1.5");
    EXPECT_EQ(tela->QtdeDisplay->text(), "1.5");
    digitar("P1");
    EXPECT_EQ(itens("codigo,qtde*1e0"), "P1:2 P2:1 P1:1.5");
    // 2 x 5,00 plus 1 x 7,00 plus 1.5 x 5,00 makes 10,00 + 7,00 + 7,50 = 24,50.
    EXPECT_EQ(tela->TotalDisplay->text(), "24,50");
    EXPECT_EQ(tela->DbgVenda->model()->rowCount(), 3);
}

TEST_F(TelaCaixaTest, F4ExcluiOItemPerguntandoAntes)
{
    // The right to delete an item is granted before the window opens, so that F4 gets as far as
    // its question.
    EstadoVariaveis().ListaDireitos = {"caixaexcluiritem"};
    abrir();
    digitar("P1");
    // Refusing must leave the row in place; the same key answered with "SIM" then removes it and
    // returns the panels to the state of an empty sale.
    mensagens->answer("NAO");
    QTest::keyClick(tela, Qt::Key_F4);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    mensagens->answer("SIM");
    QTest::keyClick(tela, Qt::Key_F4);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(tela->PnProduto->text(), "  Caixa Livre");
    EXPECT_EQ(tela->TotalDisplay->text(), "0,00");
    EXPECT_TRUE(mensagens->saw("deseja excluir o ítem [ PRODUTO P1 ]"));
}

// Runs through functions whose key or button answers with a notice carrying the user's name and
// the function's full title.
TEST_F(TelaCaixaTest, BotoesDeAreasPorVirMostramOAvisoComONome)
{
    abrir();
    struct Caso
    {
        const char* botao;
        Qt::Key tecla;
        const char* funcao;
    };
    // Key_unknown marks a function tried through its button; for the other rows the key is pressed
    // and the button name serves only to label a failure.
    const Caso casos[] = {
        {"BtCxDesconto", Qt::Key_F10, "F10 Desc (desconto do pagamento)"},
        {"BtCxUtil", Qt::Key_F11, "F11 útil (utilitários do caixa)"},
        {"BtTroca", Qt::Key_F6, "F6 Troca (troca de mercadorias do balcão)"},
        {"BtCapturarOrcamento", Qt::Key_F7, "F7 Capt OR (captura de orçamento do balcão)"},
        {"BtBuscaRapida", Qt::Key_Insert, "Busca rápida de produtos (balcão)"},
        {"BtContaCliente", Qt::Key_unknown, "Conta do cliente (crediário)"},
        {"BtFarmaPopular", Qt::Key_unknown, "Programa farmácia popular (pagamento)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        const int antes = mensagens->count();
        if (c.tecla != Qt::Key_unknown)
            QTest::keyClick(tela, c.tecla);
        else
            tela->botao(c.botao)->click();
        // Exactly one more message is required, so a key that does nothing and a key that warns
        // twice both fail here.
        ASSERT_EQ(mensagens->count(), antes + 1);
        EXPECT_EQ(mensagens->last().text.toStdString(), ("ANA, a função [" + QString(c.funcao) +
                                                         "] não está disponível nesta versão do sistema !!!")
                                                            .toStdString());
    }
}

// F5 pays only a sale with a customer, a salesperson and items; then it asks the window
// registry for the payment, which the payment's library registers (here none is: the notice).
TEST_F(TelaCaixaTest, F5ConfereAVendaAntesDeAbrirOPagamento)
{
    abrir();
    struct Caso
    {
        const char* nome;
        std::function<void()> preparar;
        const char* mensagem;
    };
    // The cases build on one another over a single sale, so their order matters. The first finds
    // no items, the second enters P1 and clears the customer, the third restores the customer and
    // clears the salesperson, and the last restores the salesperson. P1 is typed only once, which
    // is why one item at 5,00 remains at the end.
    const Caso casos[] = {
        {"sem itens", [] {}, "ANA, O Total a pagar está Zerado!!!  Verifique Por Favor."},
        {"sem cliente",
         [this] {
             digitar("P1");
             tela->caixa().venda.cliente.clear();
         },
         "ANA, nome do cliente não pode ficar em Branco !!!  Verifique Por Favor."},
        {"sem vendedor",
         [this] {
             tela->caixa().venda.cliente = "CONSUMIDOR";
             tela->caixa().venda.vendedor.clear();
         },
         "ANA, nome do vendedor não pode ficar em Branco !!!  Verifique Por Favor."},
        {"pronta", [this] { tela->caixa().venda.vendedor = "ANA"; },
         "ANA, a função [F5 Pagar (pagamento e recibos do caixa)] não está disponível nesta versão do "
         "sistema !!!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        const int antes = mensagens->count();
        QTest::keyClick(tela, Qt::Key_F5);
        ASSERT_EQ(mensagens->count(), antes + 1);
        EXPECT_EQ(mensagens->last().text.toStdString(), c.mensagem);
    }
    // Not paid: the sale stays as it was.
    EXPECT_EQ(itens("codigo"), "P1");
    EXPECT_EQ(tela->TotalDisplay->text(), "5,00");
}

TEST_F(TelaCaixaTest, FecharComItensPerguntaEAbandonarLiberaAPreVenda)
{
    // The pre-sale is seeded as already captured by a0, this machine, so abandoning the sale has a
    // mark to clear.
    db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,capturamaquina) values "
             "('00000012','b2','MARIA','ANA','LOJA',5,'a0')");
    abrir();
    digitar("P1");
    mensagens->answer("NAO");
    // With "NAO" the close is refused: close() returns false, and the window and its item survive.
    EXPECT_FALSE(tela->close());
    EXPECT_TRUE(tela);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    mensagens->answer("SIM");
    tela->close();
    // Deferred deletions are normally carried out by a running event loop. The test has none at
    // this point, so they are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tela);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(value("select capturamaquina from transito"), "");
}

TEST_F(TelaCaixaTest, CapturaDoBalcaoPeloBotao)
{
    // The note comes from another machine, b2, and carries no capture mark yet.
    db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,tipopreco) values "
             "('00000012','b2','MARIA','ANA','LOJA',5,'1')");
    db->exec("insert into ittrans (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
             "('LOJA','00000012','P1','PRODUTO P1',1,5,5,'B')");
    abrir();
    // The number is typed short, as 12, and must find the note stored as 00000012.
    dialogos.answerInput("12");
    mensagens->answer("SIM");
    QTest::keyClick(tela, Qt::Key_F9);
    EXPECT_TRUE(
        mensagens->saw("a nota de Balcão a ser capturada [00000012] Pertence a [MARIA] no valor de [5,00]"));
    // The item keeps the number of the note it came from, which ties the sale to the captured
    // note.
    EXPECT_EQ(itens("codigo,numero"), "P1:00000012");
    EXPECT_EQ(tela->TotalDisplay->text(), "5,00");
    // Capturing marks the note with this machine's number, the same mark that closing the sale
    // clears.
    EXPECT_EQ(value("select capturamaquina from transito"), "a0");
}

TEST_F(TelaCaixaTest, InformacoesDoSistemaRecusamTrocarOTipoDePrecoComVendaIniciada)
{
    abrir();
    // The information window receives no pointer to the cash desk, yet it changes the sale of the
    // one that is open, so abrir() has to come first.
    auto* info = new TGeralInfoSistema;
    info->MostrarInfo();
    EXPECT_EQ(info->NumeroCaixa->text(), "a0");
    EXPECT_FALSE(info->VersaoMySql->text().isEmpty());
    // With an empty sale the choice goes straight through: index 2 becomes price type "2".
    info->CbTipoPreco->setCurrentIndex(2);
    EXPECT_EQ(tela->caixa().venda.tipoPreco, "2");
    digitar("P1");
    info->CbTipoPreco->setCurrentIndex(1);
    // Once P1 is in the sale the change is undone in the list as well, so the list keeps showing
    // the type the sale really uses.
    EXPECT_EQ(info->CbTipoPreco->currentIndex(), 2);
    EXPECT_TRUE(mensagens->saw("não é possível alterar o tipo de preço uma vez já iniciada a venda"));
    info->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TelaCaixaTest, ReceitaRetidaIncluiEExclui)
{
    tabelas({"zefrareceita"});
    // The counts below cover the whole table, so rows from elsewhere would spoil them.
    db->exec("delete from zefrareceita");
    auto* receitas = new TZefraReceitaRetida;
    receitas->BtIncluirClick();
    receitas->receitas().fieldByName("empresa").setAsString("LOJA");
    receitas->receitas().fieldByName("numero").setAsString("000123");
    receitas->receitas().fieldByName("dataprescricao").setAsDate(QDate(2026, 12, 1));
    receitas->BtSalvarClick();
    // The test never sets tipouso; "HUMANO" has to be filled in by the screen or the table when
    // the record is created or saved.
    EXPECT_EQ(value("select concat(numero,'|',tipouso) from zefrareceita"), "000123|HUMANO");
    // Part of the number is enough, so 0001 finds 000123. An empty date leaves the date out of the
    // filter, as an empty number does further down.
    receitas->Filtrar("0001", {});
    EXPECT_EQ(receitas->receitas().recordCount(), 1);
    // The button takes the number from an input prompt, so the answer is queued before the click;
    // 9 matches no record.
    dialogos.answerInput("9");
    receitas->findChild<QPushButton*>("BtFiltro")->click();
    EXPECT_EQ(receitas->receitas().recordCount(), 0);
    receitas->Filtrar({}, QDate(2027, 1, 1));
    EXPECT_EQ(receitas->receitas().recordCount(), 0);
    receitas->Filtrar({}, QDate(2026, 12, 1));
    EXPECT_EQ(receitas->receitas().recordCount(), 1);
    // The deletion works on the current record, the one the last filter brought back, and its
    // question quotes that record's number.
    mensagens->answer("SIM");
    receitas->BtExcluirClick();
    EXPECT_TRUE(mensagens->saw("excluir a receita associada ao movimento de número[000123]"));
    EXPECT_EQ(count("select count(*) from zefrareceita"), 0);
    receitas->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TelaCaixaTest, ImportacaoDePrecosPeloDialogo)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("lista.txt");
    // One fixed-width record of 432 characters. The barcode takes 13 characters from position 252,
    // and three prices of 11 digits fill positions 399 to 431. Each replacement is as long as the
    // part it replaces, so nothing after it shifts.
    QString linha(432, ' ');
    linha.replace(252, 13, "7890000000017");
    linha.replace(399, 33, QStringLiteral("00000100000") + "00000080000" + "00000120000");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linha.toLatin1() + "\r\n");
    // Closing flushes the line to disk, so the dialog, which opens the file by its path, finds the
    // complete record.
    f.close();
    // The import finds the product by this code, so it must equal the barcode written in the line.
    db->exec("update estoque set codigofornecedor='7890000000017' where codigo='P1'");
    auto* dialogo = new TRelImportFarmacia;
    // The company is checked before a file is asked for, which is why no file answer has been
    // queued yet.
    dialogo->BtnSigaClick(); // no company yet
    EXPECT_TRUE(mensagens->saw("informe o nome da empresa"));
    dialogo->CbEmpresaTxt->setCurrentText("LOJA");
    dialogos.answerFile(caminho);
    dialogo->BtnSigaClick();
    EXPECT_TRUE(mensagens->saw("Processo realizado com sucesso!"));
    // The third price is the one that becomes the selling price. Its last two digits are cents, so
    // 00000120000 is 1200,00.
    EXPECT_EQ(value("select precovenda*1e0 from estoque where codigo='P1'"), "1200");
    dialogo->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A pseudo-terminal pair stands for the reader's serial line: the screen reads the slave side,
// the case writes what the reader sends on the master side.
class LeitorCaixaTest : public TelaCaixaTest
{
protected:
    void SetUp() override
    {
        TelaCaixaTest::SetUp();
        if (IsSkipped())
            return;
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        mestre = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(mestre, 0);
        // The slave side can be opened only after grantpt and unlockpt, so both come before its
        // name reaches the settings.
        ASSERT_EQ(grantpt(mestre), 0);
        ASSERT_EQ(unlockpt(mestre), 0);
        // ptsname returns a buffer that a later call may overwrite, so the name is copied at once.
        escravo = QString::fromLocal8Bit(ptsname(mestre));
        // The product can be reached by its full barcode, 7891234567895, or by its code 00123,
        // which a scan of 123 also finds.
        db->exec(
            "insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,ativo,tipoproduto,saldo,"
            "precovenda) values ('LOJA','00123','7891234567895','LIDO','UN','S','Produto',50,2)");
        // The reader's settings are stored before abrir(), because the window opens the port while
        // it is opening.
        ajuste("leitorporta", escravo);
        ajuste("leitorserial", "Generico");
        ajuste("leitorbaudrate", "9600");
    }
    void TearDown() override
    {
        // The window is closed first, so the reader lets go of the slave side before the master
        // side disappears under it.
        TelaCaixaTest::TearDown();
        if (mestre >= 0)
            ::close(mestre);
    }
    // Requires the whole block to be written at once. A failed assertion leaves only this helper,
    // and the calling test goes on with the failure recorded.
    void enviar(const QByteArray& dados)
    {
        ASSERT_EQ(::write(mestre, dados.constData(), dados.size()), dados.size());
    }
    // Stays at -1 until a terminal is opened, so TearDown closes nothing for a skipped test.
    int mestre = -1;
    QString escravo;
};

TEST_F(LeitorCaixaTest, CadaCodigoLidoEntraUmaVezMesmoEmPedacos)
{
    abrir();
    enviar("78912345");
    // Keeps the event loop running so the first part is read on its own. The pause has to stay
    // shorter than the silence after which a code without a terminator is accepted, or 78912345
    // would be taken as a complete code.
    QTest::qWait(20);
    enviar("67895\r");
    // Reading needs a running event loop, which qWaitFor provides. It returns as soon as the item
    // appears; 5000 ms is only the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 1; }, 5000));
    // Two scans back to back: two items, never one joined code.
    enviar("123\r123\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 3; }, 5000));
    // Letters and control bytes of the reader are dropped.
    enviar("AB\x02"
           "123\x03\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 4; }, 5000));
    EXPECT_EQ(itens("codigo"), "00123 00123 00123 00123");
    // What the reader sends must not remain as text in the entry field, where it would mix with
    // the next typed entry.
    EXPECT_TRUE(tela->DEntrada->text().isEmpty());
}

TEST_F(LeitorCaixaTest, CodigoSemTerminadorEntraQuandoOLeitorSilencia)
{
    abrir();
    // No carriage return is sent, so only the pause after the last digit can complete the code.
    enviar("123");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 1; }, 5000));
    EXPECT_EQ(itens("codigo"), "00123");
}

TEST_F(LeitorCaixaTest, PortaQueNaoExisteAvisa)
{
    // Replaces the pseudo-terminal stored by SetUp. The warning is expected from abrir() alone,
    // without any entry being typed.
    ajuste("leitorporta", "/dev/zefra-sem-leitor");
    abrir();
    EXPECT_TRUE(mensagens->saw("Um outro programa já está usando a porta, ou a mesma não existe"));
}

// Ringing up items through the entry field (rules and totals included) against the movement
// writer storing the same items as one sale, in the same run.
TEST_F(TelaCaixaTest, DISABLED_DesempenhoDoCampoDeEntrada)
{
    // The DISABLED_ prefix keeps this measurement out of normal runs; it has to be asked for with
    // the GoogleTest option for disabled tests. The large balance keeps the thousand units from
    // running short of stock.
    db->exec("update estoque set saldo=1000000");
    const int n = 1000;
    abrir();
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < n; ++i) {
        // The text is set in one step so that the time covers entering the item and not the key
        // events of each character.
        tela->DEntrada->setText(i % 2 ? "P1" : "P2");
        QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    }
    const double caixaMs = relogio.nsecsElapsed() / 1e6;
    // Confirms that no entry was refused; otherwise the time per item would be divided by the
    // wrong number.
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), n);
    CabecalhoMovimento cabecalho;
    cabecalho.tabela = "venda";
    cabecalho.empresa = "LOJA";
    cabecalho.cliente = "CONSUMIDOR";
    cabecalho.tipo = "1";
    cabecalho.contador = "VN";
    // The movement is built outside both timed sections, with the same alternation of P1 at 5 and
    // P2 at 7, so only the writing is compared.
    std::vector<ItemMovimento> movimento;
    for (int i = 0; i < n; ++i) {
        ItemMovimento item;
        item.Empresa = "LOJA";
        item.Codigo = i % 2 ? "P1" : "P2";
        item.Tipo = "1";
        item.Qtde = "1";
        item.PrecoVenda = i % 2 ? "5" : "7";
        item.Total = item.PrecoVenda;
        movimento.push_back(item);
    }
    // The clock starts again here, leaving out the count and the building of the list.
    relogio.restart();
    GravarMovimento(cabecalho, "vendadet", "S", movimento);
    const double escritorMs = relogio.nsecsElapsed() / 1e6;
    std::printf(
        "caixa: %d itens em %.1f ms (%.2f ms por item); escritor de movimento: %.1f ms (%.2f ms por item); "
        "razão %.1f\n",
        n, caixaMs, caixaMs / n, escritorMs, escritorMs / n, caixaMs / escritorMs);
}

TEST_F(TelaCaixaTest, DuploCliqueAlteraOPrecoDoItemDentroDoMinimo)
{
    db->exec("update estoque set precominimo=4 where codigo='P1'");
    abrir();
    // The checks come in order: first an item must exist, then the user must hold the right, and
    // only then does the dialog open. The three double clicks stop at one stage after another.
    tela->DbgVendaDblClick();
    EXPECT_TRUE(mensagens->saw("não existe lançamento para alterar preço"));
    digitar("P1*2");
    tela->DbgVendaDblClick();
    EXPECT_TRUE(mensagens->saw("você não tem direito para alterar o preço"));
    EstadoVariaveis().ListaDireitos = {"caixaalterarpreco"};
    // The handler runs while the double click below is still in progress, so it has to be
    // registered beforehand.
    dialogos.whenOpened<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco& d) {
        EXPECT_EQ(d.EdPreco->text(), "5,00");
        d.EdPreco->setText("3,00");
        d.Confirmar(); // below the minimum: refused, the dialog stays
        d.EdPreco->setText("4,50");
        d.Confirmar();
    });
    tela->DbgVendaDblClick();
    EXPECT_TRUE(mensagens->saw("Valor não pode ser menor que o preço Mínimo"));
    // 4.5 is above the minimum of 4, and the line total is recalculated for two units: 2 x 4.5 =
    // 9.
    EXPECT_EQ(itens("precovenda*1e0,total*1e0"), "4.5:9");
    EXPECT_EQ(tela->TotalDisplay->text(), "9,00");
}

TEST_F(TelaCaixaTest, CadaItemConfirmadoQuandoAMaquinaExige)
{
    // The option is added before the window opens; with it an item enters the sale only after its
    // dialog is accepted.
    EstadoVariaveis().ListaConfigLocal << "caixaexigeconfirmacao";
    abrir();
    dialogos.whenOpened<TConfirmaProduto>([](TConfirmaProduto& c) {
        EXPECT_EQ(c.LbDescricao->text(), " PRODUTO P1");
        // Rejecting drops the entry altogether, so P1 has to be typed again for the second dialog.
        c.reject();
    });
    digitar("P1");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    dialogos.whenOpened<TConfirmaProduto>([](TConfirmaProduto& c) { c.accept(); });
    digitar("P1");
    EXPECT_EQ(itens("codigo"), "P1");
}

TEST_F(TelaCaixaTest, LoteDoMedicamentoControladoEscolhidoNoDialogo)
{
    db->exec("alter table estoque add column if not exists sngpc varchar(1)");
    // The product's own balance is raised to 100, so the limits met below come from the batches
    // and not from the stock.
    db->exec("update estoque set sngpc='T',saldo=100 where codigo='P1'");
    db->exec("insert into validade (empresa,codigo,lote,saldo,validade) values "
             "('LOJA','P1','L1',0,'2027-01-01'),('LOJA','P1','L2',5,'2027-02-01')");
    // The batch chooser is shared beyond this test. The one in place is kept and put back once the
    // last entry is done.
    auto antiga = InstalarEscolhaLote(EscolherLoteNoDialogo);
    abrir();
    // Six units are asked for. L1 has balance 0 and L2 has 5, so both transfers are refused, and
    // leaving the dialog cancels the item.
    dialogos.whenOpened<TGeralValidade>([](TGeralValidade& d) {
        d.lotes().first();
        d.EfetivaTransferencia(); // nothing left in L1
        d.lotes().next();
        d.EfetivaTransferencia(); // 6 asked, 5 in L2
        d.reject();
    });
    digitar("P1*6");
    EXPECT_TRUE(mensagens->saw("não existe quantidade alguma para ser transferida"));
    EXPECT_TRUE(mensagens->saw("quantidade superior ao solicitado"));
    EXPECT_TRUE(mensagens->saw("a transação não foi concluída"));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    dialogos.whenOpened<TGeralValidade>([](TGeralValidade& d) {
        // The last batch is L2, whose 5 units cover the 5 asked for. The handler does not accept
        // the dialog itself; a transfer that succeeds is enough to let the item in.
        d.lotes().last();
        d.EfetivaTransferencia();
    });
    digitar("P1*5");
    InstalarEscolhaLote(antiga);
    EXPECT_EQ(itens("codigo,qtde*1e0,lote"), "P1:5:L2");
}

TEST_F(TelaCaixaTest, F3EscolheOClienteEMostraOCreditoQueSobra)
{
    db->exec("insert into cliente (fantasia,nome,limitecredito) values ('MARIA','MARIA SILVA',150)");
    abrir();
    digitar("P1*4");
    // The title is copied inside the handler, since the search window is closed by the time it is
    // compared.
    QString titulo;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        // The double click takes the current row, so the cursor is placed on MARIA first.
        f.Query.locate({"fantasia"}, {"MARIA"});
        f.DbgF3DblClick();
    });
    QTest::keyClick(tela, Qt::Key_F3);
    EXPECT_EQ(titulo, "Clientes");
    EXPECT_EQ(tela->caixa().venda.cliente, "MARIA");
    EXPECT_TRUE(tela->PnSaldo->isVisible());
    // The limit of 150 less four units at 5,00 leaves 130; the next P1 brings it to 125, so the
    // panel follows each item and not just the choice of customer.
    EXPECT_EQ(tela->PnSaldo->text(), "Saldo = 130,00");
    digitar("P1");
    EXPECT_EQ(tela->PnSaldo->text(), "Saldo = 125,00");
}

TEST_F(TelaCaixaTest, ValidadeDoLoteDeUmaCompra)
{
    // No handler is registered yet: a purchase without a batch number is turned away with "LT" and
    // a message, before any dialog is needed.
    EXPECT_EQ(TGeralValidade::ExecutarValidade("P1", "LOJA", "", "Compra"), "LT");
    EXPECT_TRUE(mensagens->saw("não é possível lançar validade sem definir o número do Lote"));
    dialogos.whenOpened<TGeralValidade>([](TGeralValidade& d) {
        Dataset& lote = d.lotes();
        // A new row, already holding the product, the company and the batch.
        EXPECT_EQ(lote.state(), Dataset::State::Insert);
        EXPECT_EQ(lote.fieldByName("lote").asString(), "L7");
        // Saving checks one date after the other. The first attempt stops at the missing
        // manufacturing date, the second at the missing expiry date, and the third stores the row.
        EXPECT_FALSE(d.ValidadeSalvarClick());
        lote.fieldByName("fabricacao").setAsDate(QDate(2026, 1, 10));
        EXPECT_FALSE(d.ValidadeSalvarClick());
        lote.fieldByName("validade").setAsDate(QDate(2028, 1, 10));
        lote.fieldByName("saldo").setAsFloat(12);
        EXPECT_TRUE(d.ValidadeSalvarClick());
        d.accept();
    });
    // An empty result means the batch was recorded, as opposed to the "LT" above.
    EXPECT_EQ(TGeralValidade::ExecutarValidade("P1", "LOJA", "L7", "Compra"), "");
    EXPECT_TRUE(mensagens->saw("a data de fabricação não pode ficar em branco"));
    EXPECT_TRUE(mensagens->saw("a data de validade não pode ficar em Branco"));
    // concat_ws leaves out null columns, so a field that was not stored would shorten the text and
    // fail the comparison.
    EXPECT_EQ(value("select concat_ws('|',empresa,codigo,lote,fabricacao,validade,saldo*1e0) from validade"),
              "LOJA|P1|L7|2026-01-10|2028-01-10|12");
}

TEST_F(TelaCaixaTest, BotaoGradeDizQuandoNaoHaGradeParaOItem)
{
    db->exec("delete from grade");
    db->exec("delete from grademovimento");
    abrir();
    // The three clicks meet three states in turn: no grade registered at all, a grade but no item
    // in the sale, and an item without grade movement.
    tela->botao("BtGrade")->click();
    EXPECT_TRUE(mensagens->saw("não existe grade de tamanhos associada aos produtos"));
    // The row only has to make the table non-empty; it does not need to belong to a product in the
    // sale.
    db->exec("insert into grade (id_estoque) values (999)");
    tela->botao("BtGrade")->click();
    EXPECT_TRUE(mensagens->saw("arquivo vazio"));
    digitar("P1");
    tela->botao("BtGrade")->click();
    EXPECT_TRUE(mensagens->saw("não existe movimentação de grade relacionado a esse registro"));
}

TEST_F(TelaCaixaTest, FecharSemItensLiberaACapturaDoCaixa)
{
    // One pre-sale is held by this machine, a0, and one by b1. Closing may release only the first.
    db->exec("insert into transito (numero,maquina,cliente,vendedor,empresa,total,capturamaquina) values "
             "('00000012','b2','MARIA','ANA','LOJA',5,'a0'),('00000013','b2','JOSE','ANA','LOJA',5,'b1')");
    abrir();
    // An empty sale closes without a question, so no answer is queued.
    EXPECT_TRUE(tela->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // concat gives null when one part is null, and group_concat skips nulls; without ifnull a
    // released row could vanish from the result.
    EXPECT_EQ(value("select group_concat(concat(numero,':',ifnull(capturamaquina,'')) order by numero) from "
                    "transito"),
              "00000012:,00000013:b1");
}

TEST_F(TelaCaixaTest, AbandonarAVendaDevolveOsSeriaisEEsvaziaOsColetados)
{
    db->exec("insert into serie (empresa,codigo,codigobarra,numero) values ('LOJA','P1','S1','NF1')");
    db->exec("insert into seriecp (empresa,codigobarra,numero) values ('LOJA','S1','NF1')");
    abrir();
    // The serial number is asked for again after S1, and the empty answer ends the collection.
    dialogos.answerInput("S1");
    dialogos.answerInput("");
    mensagens->answer("SIM");
    tela->botao("BtNumeroSerie")->click();
    EXPECT_EQ(itens("codigo,codigofornecedor"), "P1:S1");
    // The sale posted would take S1 out of the stock of serials; here it was taken by hand.
    db->exec("delete from serie where codigobarra='S1'");
    mensagens->answer("SIM");
    EXPECT_TRUE(tela->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The row deleted above has to be back, with the number it had before.
    EXPECT_EQ(value("select numero from serie where codigobarra='S1'"), "NF1");
    // The collected serials are kept per machine in a second database, named after the main one
    // with "tmp" added.
    EXPECT_EQ(count("select count(*) from " + db->name() + "tmp.tempseriala0"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
}

TEST_F(TelaCaixaTest, FiguraDoProdutoAoLadoDaVenda)
{
    QImage imagem(40, 20, QImage::Format_RGB32);
    // One solid colour stored as PNG, which loses nothing, lets the pixel be compared exactly.
    imagem.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    // The server reads a 0x literal as bytes, so the picture goes in without quoting or escaping.
    db->exec("update estoque set fotoproduto=0x" + QString::fromLatin1(png.toHex()) + " where codigo='P1'");
    EstadoVariaveis().ListaConfigLocal << "mostrefotoproduto";
    abrir();
    digitar("P2"); // no picture: nothing shown
    EXPECT_TRUE(tela->ImFigura->pixmap().isNull());
    digitar("P1");
    ASSERT_FALSE(tela->ImFigura->pixmap().isNull());
    // The middle is sampled through the size of the shown picture, which need not be the original
    // 40 x 20.
    EXPECT_EQ(tela->ImFigura->pixmap().toImage().pixelColor(tela->ImFigura->pixmap().width() / 2,
                                                            tela->ImFigura->pixmap().height() / 2),
              QColor(Qt::red));
}

// With "CaixaPedeCodFab" each item waits in the supplier's-code prompt: Esc leaves it waiting
// (the entry field enters nothing meanwhile), Enter stores the code typed and posts it.
TEST_F(TelaCaixaTest, CodigoDeFabricaPedidoPorItem)
{
    // The list of options is global, so it is copied here and put back at the end.
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "caixapedecodfab";
    abrir();
    digitar("P1");
    // isVisibleTo asks whether the panel would show inside the window, whatever the state of the
    // window itself.
    EXPECT_TRUE(tela->PnCodigoFabrica->isVisibleTo(tela));
    QTest::keyClick(tela->EdCodigoFabrica, Qt::Key_Escape);
    EXPECT_FALSE(tela->PnCodigoFabrica->isVisibleTo(tela));
    digitar("P2");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    // Brings the prompt back for the item still waiting. That item is P1, since the P2 typed in
    // the meantime was ignored.
    tela->entrada().pedirCodigoFabrica();
    QTest::keyClicks(tela->EdCodigoFabrica, "lote9");
    QTest::keyClick(tela->EdCodigoFabrica, Qt::Key_Return);
    EXPECT_FALSE(tela->PnCodigoFabrica->isVisibleTo(tela));
    // The typed lote9 is stored in capitals, and the waiting item is posted only now.
    EXPECT_EQ(itens("codigo,codigofornecedor"), "P1:LOTE9");
    EXPECT_EQ(tela->TotalDisplay->text(), "5,00");
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// A related unit's own barcode sells its product in that unit: the unit, its description, its
// quantity and its price go into the item.
TEST_F(TelaCaixaTest, CodigoDaUnidadeRelacionadaEntraComAUnidade)
{
    tabelas({"estoqueunidade"});
    db->exec("delete from estoqueunidade");
    // The unit is tied to the product by the stock row's recno, so that value is selected instead
    // of written as a fixed number.
    db->exec(
        "insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda) "
        "select 'LOJA',recno,'CX',12,'CX12P1','CAIXA COM 12',50 from estoque where codigo='P1' and "
        "empresa='LOJA'");
    abrir();
    digitar("CX12P1");
    // 50 is the price of the whole box of 12, not of one piece: one box is sold, so the total is
    // 50 and not 600.
    EXPECT_EQ(itens("codigo,unidade,detalhada,qtderelacionada*1e0,precovenda*1e0,total*1e0"),
              "P1:CX:CAIXA COM 12:12:50:50");
    digitar("CX99");
    EXPECT_TRUE(mensagens->saw("código do produto [CX99] não existe"));
    mensagens->shown.clear();
}

// The batch list of the editing mode: the filter bar narrows it by company and by the start of
// code, serial and batch; a column title orders it; "&Excluir" deletes the row after "SIM".
TEST_F(TelaCaixaTest, ListaDeLotesFiltradaOrdenadaEExcluida)
{
    db->exec("insert into validade (empresa,codigo,lote,numeroserie,validade,saldo) values "
             "('LOJA','P1','L1','S9','2028-05-01',3),('LOJA','P1','X2','S1','2027-01-01',4),"
             "('LOJA','P2','L3','','2026-12-31',5),('OUTRA','P1','L4','','2029-01-01',6)");
    // Lists the batches in their current order. It leaves the cursor past the last row, so code
    // that needs a current row must position it again.
    auto lotes = [this](TGeralValidade& d) {
        QStringList l;
        for (d.lotes().first(); !d.lotes().eof(); d.lotes().next())
            l << d.lotes().fieldByName("lote").asString();
        return l.join(' ');
    };
    dialogos.whenOpened<TGeralValidade>([&](TGeralValidade& d) {
        struct Caso
        {
            const char* empresa;
            const char* codigo;
            const char* lote;
            const char* serie;
            const char* esperado;
        };
        // Typed text is compared by its beginning and without regard to case: "p" with "l" keeps
        // L1, L4 and L3 and drops X2. An empty field sets no condition, and a filter without
        // matches gives an empty list.
        const Caso casos[] = {
            {"", "", "", "", "L1 X2 L4 L3"}, {"LOJA", "", "", "", "L1 X2 L3"},
            {"", "p", "l", "", "L1 L4 L3"},  {"LOJA", "P1", "", "S", "L1 X2"},
            {"", "", "Z", "", ""},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.empresa) + "/" + c.codigo + "/" + c.lote + "/" + c.serie);
            d.CbEmpresaValidade->setCurrentText(c.empresa);
            for (const auto& [edicao, texto] :
                 {std::pair{d.EdCodigoValidade, c.codigo}, std::pair{d.EdLoteValidade, c.lote},
                  std::pair{d.EdNumeroSerie, c.serie}}) {
                // The fields keep the text of the previous case, so each is cleared before typing.
                edicao->clear();
                QTest::keyClicks(edicao, texto);
            }
            d.findChild<QPushButton*>("ValidadeBusca")->click();
            EXPECT_EQ(lotes(d), c.esperado);
        }
        d.CbEmpresaValidade->setCurrentText("LOJA");
        d.EdCodigoValidade->clear();
        d.EdLoteValidade->clear();
        d.EdNumeroSerie->clear();
        d.ValidadeBuscaClick();
        d.DbgValidadeTitleClick(5); // validade
        // By expiry date the order is 2026-12-31, 2027-01-01, 2028-05-01. By serial it is empty,
        // S1, S9, which happens to give the same sequence of batches.
        EXPECT_EQ(lotes(d), "L3 X2 L1");
        d.DbgValidadeTitleClick(3); // numeroserie
        EXPECT_EQ(lotes(d), "L3 X2 L1");
        // Listing left the cursor at the end, so it is moved to the second row, X2, the one to be
        // deleted.
        d.lotes().first();
        d.lotes().next();
        mensagens->answer("NAO");
        d.ValidadeExcluirClick();
        mensagens->answer("SIM");
        d.ValidadeExcluirClick();
        EXPECT_EQ(lotes(d), "L3 L1");
        d.reject();
    });
    TGeralValidade::ExecutarValidade("P1", "LOJA", "L1", "Venda");
    EXPECT_TRUE(mensagens->saw("deseja excluir este registro"));
    // X2 is gone and L4 of the other company, hidden by the filter, is untouched.
    EXPECT_EQ(value("select group_concat(lote order by lote) from validade"), "L1,L3,L4");
}

// With the price by payment form an item typed is refused and the product search opens on it
// with its price panel: the form chosen there goes with the item entered.
TEST_F(TelaCaixaTest, PrecoPelaFormaDePagamentoEscolhidoNaBusca)
{
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "pagamentoprecopercentual";
    // The percentages are added to the price of 5: CARTAO with 10 gives 5,50 and DINHEIRO with 0
    // keeps 5,00.
    db->exec("insert into formapag (descricao,PERCENTUALPRECO) values ('CARTAO',10),('DINHEIRO',0)");
    abrir();
    QString formas;
    dialogos.whenOpened<TListaProdutosCaixa>([&](TListaProdutosCaixa& l) {
        // Transferir() is expected to bring up the price panel, so the table pointer is checked
        // only after it.
        l.Transferir();
        ASSERT_TRUE(l.DbgPreco);
        for (int i = 0; i < l.DbgPreco->rowCount(); ++i)
            formas += l.DbgPreco->item(i, 0)->text() + "=" + l.DbgPreco->item(i, 1)->text() + " ";
        // D moves to the form starting with that letter, DINHEIRO, and 1 then takes its price.
        QTest::keyClick(l.DbgPreco, Qt::Key_D);
        QTest::keyClick(l.DbgPreco, Qt::Key_1);
        EXPECT_EQ(l.PrecoListaEscolhido, "5,00");
    });
    digitar("P1");
    // Delivers what the refused entry left in the event queue before the results are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensagens->saw("Preço em Função da Forma de Pagamento"));
    EXPECT_EQ(formas, "CARTAO=5,50 DINHEIRO=5,00 ");
    EXPECT_EQ(itens("codigo,formapagamento"), "P1:DINHEIRO");
    EstadoVariaveis().ListaConfigLocal = antigas;
    mensagens->shown.clear();
}

// The product search's other-companies panel: the balances elsewhere, and the item sold from
// the company chosen there; a service has no balance to look at.
TEST_F(TelaCaixaTest, ProdutoCapturadoDeOutraEmpresaNaBusca)
{
    // FILIAL has 4 units and DEPOSITO none, so only FILIAL should be offered; LOJA, the selling
    // company, must not be listed either.
    db->exec(
        "insert into estoque (empresa,codigo,descricao,ativo,saldo,precovenda,tipoproduto) values "
        "('FILIAL','P1','PRODUTO P1','S',4,5,'Produto'),('DEPOSITO','P1','PRODUTO P1','S',0,5,'Produto')");
    db->exec("update estoque set tipoproduto='Serviço' where codigo='P2' and empresa='LOJA'");
    abrir();
    QString saldos;
    dialogos.whenOpened<TListaProdutosCaixa>([&](TListaProdutosCaixa& l) {
        l.produtos().locate({"codigo"}, {"P2"});
        // Locating moves only the dataset. The grid's row is set to match: record numbers start at
        // 1 and model rows at 0.
        l.DbgProduto->setCurrentIndex(l.DbgProduto->model()->index(l.produtos().recNo() - 1, 0));
        l.Capturar();
        EXPECT_TRUE(mensagens->saw("não tem sentido ver o saldo de (Serviço)"));
        l.produtos().locate({"codigo"}, {"P1"});
        l.DbgProduto->setCurrentIndex(l.DbgProduto->model()->index(l.produtos().recNo() - 1, 0));
        l.Capturar();
        ASSERT_TRUE(l.DbgFimdia);
        for (int i = 0; i < l.DbgFimdia->rowCount(); ++i)
            saldos += l.DbgFimdia->item(i, 0)->text() + " ";
        // Return takes the current row of the panel, where FILIAL is the only entry.
        QTest::keyClick(l.DbgFimdia, Qt::Key_Return);
    });
    tela->botao("BtCxProduto")->click();
    EXPECT_EQ(saldos, "FILIAL ");
    // The item stays a sale of LOJA, while the chosen company is kept apart in empresabaixa.
    EXPECT_EQ(itens("codigo,empresa,empresabaixa"), "P1:LOJA:FILIAL");
    mensagens->shown.clear();
}

// Alt+G opens the drawer of the machine's receipt layout when the machine's option is on; the
// opening is logged.
TEST_F(TelaCaixaTest, AltGAbreAGavetaQuandoAOpcaoDaMaquinaEstaLigada)
{
    // The log table's name depends on the date. The date is taken from the server, so a test
    // machine with another clock still looks at the server's day.
    const QString log = NomeTabelaLogDe(QDate::fromString(db->value("select curdate()"), "yyyy-MM-dd"));
    // The table has to exist before the first count, which is made before anything is logged.
    CriarTabelaLog(log);
    // The Epson layout sends the pulse to the default destination; with none there, nothing prints.
    db->exec("update configgrla0 set CaixaPapel='EPSON TM-T20'");
    abrir();
    // The option is changed with the window already open and must still take effect, so it is
    // looked up when the key is pressed. Off, the key logs nothing; on, it logs one opening.
    Settings().set("GavetaNaoFiscal", false);
    QTest::keyClick(tela, Qt::Key_G, Qt::AltModifier);
    const QString contagem = "select count(*) from " + log + " where Operacao='Gaveta de dinheiro Aberta'";
    EXPECT_EQ(db->value(contagem), "0");
    Settings().set("GavetaNaoFiscal", true);
    QTest::keyClick(tela, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(db->value(contagem), "1");
}
