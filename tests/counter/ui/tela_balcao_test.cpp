#include "counter/balcao_fixture.h"

#include "checkout/caixa_db.h"
#include "checkout/captura_balcao.h"
#include "checkout/ui/tela_caixa.h"
#include "checkout/ui/validade_tela.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/documents/kits.h"
#include "core/documents/movement_writers.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/liberacao.h"
#include "core/session/qv_tempo.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "counter/envio_balcao.h"
#include "counter/ui/dialogos_balcao.h"
#include "counter/ui/tela_balcao.h"
#include "devices/ambiente_dispositivos.h"
#include "devices/ui/geral_balanca.h"
#include "platform/sql/clock.h"
#include "platform/sql/transaction.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/cups_fixture.h"
#include "printing/ui/imprimir_fast.h"
#include "products/ui/grid/grade_lancamento.h"
#include "products/ui/units/unidade_relacionada_escolha.h"
#include "receipts/nota_a4.h"
#include "stock/ui/kit_tela.h"
#include "support/caixa_de_doze.h"
#include "support/display_cliente_pty.h"
#include "support/scripted_dialogs.h"
#include "support/widgets/digitar_grade.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/esc_preco.h"
#include "widgets/tools/geral_teclado.h"

#include <QApplication>
#include <QBrush>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

// The counter screen over the private server: entry, pre-sale panel, send, quote, exchange, the
// cash desk capturing what the counter sent, and the dialogs the cash desk opens by name.
class TelaBalcaoTest : public BalcaoTest
{
protected:
    void SetUp() override
    {
        BalcaoTest::SetUp();
        if (IsSkipped())
            return;
        entrada.reset();
        caixa.reset();
        db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','ANA',0)");
        EmpresaPadrao = "LOJA";
        EmpresaLocal = "LOJA";
        ajusteMaquina("BalcaoCliente", "MARIA");
        ajusteMaquina("BalcaoVendedor", "JOAO");
        // The companies the user may work in, as the login lists them on this workstation.
        db->exec("create table if not exists " + db->name() +
                 "tmp.tempempresava0 (Recno int, Descricao varchar(15), id_empresa int)");
        db->exec("delete from " + db->name() + "tmp.tempempresava0");
        db->exec("insert into " + db->name() + "tmp.tempempresava0 (Descricao) values ('LOJA'),('FILIAL')");
        LimparJanelasRegistradas();
        RegistrarJanelasBalcao();
    }
    void TearDown() override
    {
        for (QPointer<QWidget> w : {QPointer<QWidget>(tela), QPointer<QWidget>(caixaTela)})
            if (w) {
                mensagens->answer("SIM");
                w->close();
                delete w.data();
            }
        LimparJanelasRegistradas();
        BalcaoTest::TearDown();
    }
    TCaixaBalcao& abrir()
    {
        tela = new TCaixaBalcao;
        tela->show();
        return *tela;
    }
    // The sale's 5,00 put on the card in the pre-sale panel, nothing in cash.
    void previaNoCartao()
    {
        tela->PreviaForma[0]->addItem("CARTAO");
        tela->PreviaForma[0]->setCurrentText("CARTAO");
        tela->PreviaValor[0]->setText("0,00");
        tela->PreviaValor[1]->setText("5,00");
    }
    // The counter with two of P1 entered and the item's discount panel open (F10).
    void painelDoItemComDoisP1()
    {
        EstadoVariaveis().ListaConfigLocal = {"balcaoverdesconto"};
        abrir();
        digitar(tela->DEntrada, "P1*2");
        QTest::keyClick(tela, Qt::Key_F10);
        ASSERT_TRUE(tela->PnDesconto->isVisible());
    }
    void digitar(QLineEdit* campo, const QString& texto)
    {
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    void preencher(QLineEdit* campo, const QString& texto)
    {
        campo->setText(texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    QPushButton* botao(const QString& nome) { return tela->findChild<QPushButton*>(nome); }
    QPointer<TCaixaBalcao> tela;
    QPointer<TBalcao> caixaTela;
};

namespace {
// The texts of the report last prepared, page after page, joined by "|".
QString TextosDoRelatorioAtual()
{
    QStringList textos;
    for (const auto& pagina : RelatorioAtual()->pages)
        for (const auto& item : pagina.items)
            textos << item.text.simplified();
    return textos.join('|');
}
} // namespace

// The clock runs while the counter is in use: showing it and starting a new sale switch it on
// again after something switched it off (a support-file installer does).
TEST_F(TelaBalcaoTest, MostrarEComecarNovaVendaLigamORelogio)
{
    TQvTempo tempo;
    tempo.TmRelogio.setInterval(3600000); // no tick inside the case
    TCaixaBalcao& t = abrir();
    EXPECT_TRUE(tempo.TmRelogio.isActive());
    tempo.TmRelogio.stop();
    t.LimparDados();
    EXPECT_TRUE(tempo.TmRelogio.isActive());
    tempo.TmRelogio.stop();
    t.hide();
    t.show();
    EXPECT_TRUE(tempo.TmRelogio.isActive());
    PararTimers();
}

TEST_F(TelaBalcaoTest, DigitaPrevisaoEnviaEOCaixaCapturaECobra)
{
    abrir();
    EXPECT_EQ(tela->NomeCliente->text(), " MARIA");
    EXPECT_EQ(tela->NomeVendedor->text(), " JOAO");
    digitar(tela->DEntrada, "p1*2");
    digitar(tela->DEntrada, "P2");
    EXPECT_EQ(tela->TotalDisplay->text(), "17,00");
    EXPECT_EQ(tela->DbgVenda->model()->rowCount(), 2);

    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_TRUE(tela->PnPrevia->isVisible());
    EXPECT_EQ(tela->PreviaValor[0]->text(), "17,00");
    // The send waits for "Fazer Prévia".
    EXPECT_FALSE(botao("EnviarCaixa")->isEnabled());
    preencher(tela->PreviaValor[0], "7,00");
    EXPECT_EQ(tela->PreviaValor[1]->text(), "10,00"); // the rest falls into the second form
    db->exec("insert into formapag (descricao,dias) values ('CARTAO',0)");
    tela->PreviaForma[0]->addItem("CARTAO");
    tela->PreviaForma[0]->setCurrentText("CARTAO");
    botao("SigaPrevia")->click();
    EXPECT_EQ(tela->PreviaPagamento->toPlainText().toStdString(),
              ("R$ 7,00 -  " + DataHoje().toString("dd/MM/yyyy") + " - F01 - DINHEIRO\nR$ 10,00 -  " +
               DataHoje().toString("dd/MM/yyyy") + " - F02 - CARTAO")
                  .toStdString());
    ASSERT_TRUE(botao("EnviarCaixa")->isEnabled());
    mensagens->answer("SIM");
    botao("EnviarCaixa")->click();
    const QString numero = value("select numero from transito");
    ASSERT_TRUE(numero.startsWith("OR"));
    EXPECT_EQ(count("select count(*) from ittrans where numero=" + ColocarAspas(numero)), 2);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(tela->TotalDisplay->text(), "0,00");
    EXPECT_FALSE(tela->PnPrevia->isVisible());

    // The cash desk of the shop captures it with its payment plan.
    tela->close();
    caixaTela = new TBalcao;
    caixaTela->caixa().venda.empresa = "LOJA";
    ASSERT_TRUE(CapturarPreVenda(caixaTela->caixa(), "LOJA", numero));
    caixaTela->RecarregarItens();
    EXPECT_EQ(caixaTela->TotalDisplay->text(), "17,00");
    EXPECT_EQ(
        value("select concat(cast(pagamento1 as double),'|',forma2,'|',cast(pagamento2 as double)) from "
              "cfbalcaoa0")
            .toStdString(),
        "7|CARTAO|10");
}

TEST_F(TelaBalcaoTest, EtiquetaDeBalancaSemProdutoERecusada)
{
    ajuste("CodigoToledo", "2");
    NomearTabelasConfiguracao();
    db->exec("update configgrla0 set codigotoledo='2'");
    abrir();
    tela->caixa().PrefixoToledo = "2";
    digitar(tela->DEntrada, "P1");
    // A label no product answers to is refused: never the product of the previous entry.
    digitar(tela->DEntrada, "2999999007500");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
    EXPECT_TRUE(mensagens->saw("Código do produto [2999999] empresa [LOJA] não encontrado."));
    // The counter reads the product's key in the label's first 7 characters only: 7,50 of a
    // product at 10,00 a kilo is 0,750; a product coded by the first 5 is not the label's.
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','2000123','QUEIJO','KG','S','Produto',10,10),('LOJA','20001','PRESUNTO','KG','S',"
        "'Produto',10,10)");
    digitar(tela->DEntrada, "2000123007505");
    digitar(tela->DEntrada, "2000199007505");
    EXPECT_EQ(itens("codigo,qtde*1e0,total*1e0"), "P1:1:5 2000123:0.75:7.5");
    EXPECT_TRUE(mensagens->saw("Código do produto [2000199] empresa [LOJA] não encontrado."));
}

// A label that carries its amount sells the quantity, to the thousandth, whose price comes to that
// amount: never parts of a thousandth of a kilo that no stock counts.
TEST_F(TelaBalcaoTest, EtiquetaDeBalancaComValorVendeEmMilesimos)
{
    ajuste("CodigoToledo", "2");
    NomearTabelasConfiguracao();
    db->exec("update configgrla0 set codigotoledo='2'");
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','2000124','QUEIJO','KG','S','Produto',10,3),('LOJA','2000125','MORTADELA','KG','S',"
        "'Produto',10,2.99),('LOJA','2000126','SALAME','KG','S','Produto',10,7)");
    abrir();
    tela->caixa().PrefixoToledo = "2";
    struct Caso
    {
        const char* etiqueta;
        const char* item;
    };
    const Caso casos[] = {
        {"2000124010000", "2000124:3.333:10"}, // 3,00 x 3,333 = 9,999: 10,00 at the cent
        {"2000125005000", "2000125:1.672:5"},  // 2,99 x 1,672 = 4,99928
        {"2000126001001", "2000126:0.143:1"},  // 7,00 x 0,143 = 1,001
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.etiqueta);
        db->exec("delete from itbalcaoa0");
        digitar(tela->DEntrada, c.etiqueta);
        EXPECT_EQ(itens("codigo,round(qtde,6)*1e0,total*1e0").toStdString(), c.item);
    }
}

TEST_F(TelaBalcaoTest, OrcamentoTrocaECapturaPelasTeclasEBotoes)
{
    EstadoVariaveis().ListaDireitos = {"caixatrocaproduto", "balcaoexcluiritem"};
    EstadoVariaveis().ListaConfigLocal = {"trocabalcao"};
    abrir();
    digitar(tela->DEntrada, "P1");
    QTest::keyClick(tela, Qt::Key_F5);
    botao("SigaPrevia")->click();
    mensagens->answer("NAO"); // no prepayment is asked without the option: the answer is the print's
    mensagens->answers.clear();
    botao("BtOrcamento")->click();
    const QString numero = value("select numero from os");
    ASSERT_TRUE(numero.startsWith("OR"));
    EXPECT_TRUE(mensagens->saw("Número do Orçamento = [ " + numero + " ]"));
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);

    // Captured back into the counter through its dialog.
    dialogos.whenOpened<TCaixaCapturarOrcamento>([&](TCaixaCapturarOrcamento& d) {
        mensagens->answer("SIM");
        digitar(d.OrcamentoNumero, numero.mid(3, 8));
        QTest::keyClick(d.OrcamentoData, Qt::Key_Return);
        QTest::keyClick(d.OrcamentoNome, Qt::Key_Return);
    });
    botao("BtCapturarOr")->click();
    EXPECT_EQ(itens("codigo,tipo").toStdString(), "P1:C");
    EXPECT_EQ(count("select count(*) from os"), 0);
    EXPECT_EQ(tela->TotalDisplay->text(), "5,00");

    // A returned product goes in as a "D" row and takes its credit off the total.
    dialogos.whenOpened<TCxTrocarProduto>([&](TCxTrocarProduto& d) {
        digitar(d.CodigoTroca, "P2");
        EXPECT_EQ(d.EdDescricao->text(), "PRODUTO P2");
        EXPECT_EQ(d.EdTotal->text(), "7,00");
        QTest::keyClick(d.QtdeTroca, Qt::Key_Return);
        EXPECT_EQ(d.lancados, 1);
        d.reject();
    });
    botao("BalcaoTroca")->click();
    EXPECT_EQ(itens("codigo,tipo").toStdString(), "P1:C P2:D");
    EXPECT_EQ(tela->TotalDisplay->text(), "-2,00");
    // A sale with returned goods cannot become a quote.
    tela->PreviaPagamento->setPlainText("x");
    botao("BtOrcamento")->click();
    EXPECT_TRUE(mensagens->saw("não é permitido gerar orçamento com itens devolvidos"));
}

// F8 at the counter offers the active salespeople of the company or of none, and keeps the one
// chosen in this machine's checkout record.
TEST_F(TelaBalcaoTest, VendedorEscolhidoNoBalcao)
{
    db->exec("insert into vendedor (empresa,nome,percentual,demissao) values ('LOJA','BETO',0,'2026-01-10'),"
             "('','DINA',0,null),('OUTRA','CARLA',0,null)");
    liberacao->vendedorEscolhido = "DINA";
    abrir();
    QTest::keyClick(tela, Qt::Key_F8);
    EXPECT_EQ(liberacao->vendedoresOferecidos.join(","), "ANA,DINA,JOAO");
    EXPECT_EQ(tela->NomeVendedor->text(), " DINA");
    EXPECT_EQ(value("select vendedor from cfbalcaoa0"), "DINA");
}

// The exchange dialog as the clerk works it: the product's detail in the memo, its other prices
// offered, a code asked for first, a scale label at its rounded amount and a grid cell tied to
// the returned row.
TEST_F(TelaBalcaoTest, TrocaMostraDetalheEscolhePrecoEtiquetaEGrade)
{
    EstadoVariaveis().ListaDireitos = {"caixatrocaproduto"};
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal = {"trocabalcao"};
    db->exec("update estoque set detalhada='PRODUTO DOIS DETALHADO',precopromocao=6 where codigo='P2'");
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','20001','QUEIJO','KG','S','Produto',1,3),('LOJA','CAM','CAMISA','UN','S','Produto',1,40)");
    db->exec("delete from grade");
    db->exec("insert into grade (id_estoque,codigofornecedor) select recno,'CAM-AZUL' from estoque where "
             "codigo='CAM'");
    ajuste("CodigoFilizola", "2");
    ajuste("EstoqueNegativo", true);
    abrir();
    digitar(tela->DEntrada, "P1*3");
    dialogos.whenOpened<TCxTrocarProduto>([&](TCxTrocarProduto& d) {
        QTest::keyClick(d.TrocaDesconto, Qt::Key_Return);
        EXPECT_TRUE(mensagens->saw("informe primeiro o código do produto !!!"));
        // The promotional price, picked in the price choice.
        dialogos.whenOpened<TFrmEscPreco>([](TFrmEscPreco& e) { QTest::keyClicks(e.DbgPreco, "2"); });
        digitar(d.CodigoTroca, "P2");
        EXPECT_EQ(d.MemoDetalhada->toPlainText(), "PRODUTO DOIS DETALHADO");
        EXPECT_EQ(d.EdPrecoVenda->text(), "6,00");
        QTest::keyClick(d.QtdeTroca, Qt::Key_Return);
        EXPECT_TRUE(d.MemoDetalhada->toPlainText().isEmpty());
        // 10,00 on the label at 3,00 a kilo: 3,333 kg for exactly 10,00.
        digitar(d.CodigoTroca, "200010101000");
        EXPECT_EQ(d.CodigoTroca->text(), "200010101000");
        EXPECT_EQ(d.EdTotal->text(), "10,00");
        QTest::keyClick(d.EdTotal, Qt::Key_Return);
        // The grid cell's own code.
        digitar(d.CodigoTroca, "CAM-AZUL");
        EXPECT_EQ(d.EdDescricao->text(), "CAMISA");
        // A discount that leaves nothing is refused before the grid records the cell.
        d.TrocaDesconto->clear();
        digitar(d.TrocaDesconto, "40");
        QTest::keyClick(d.EdTotal, Qt::Key_Return);
        EXPECT_TRUE(mensagens->saw("o valor da troca não pode ser menor ou igual a zero !!!"));
        EXPECT_EQ(count("select count(*) from grademovimento"), 0);
        d.TrocaDesconto->clear();
        digitar(d.TrocaDesconto, "0");
        QTest::keyClick(d.QtdeTroca, Qt::Key_Return);
        EXPECT_EQ(d.lancados, 3);
        d.reject();
    });
    botao("BalcaoTroca")->click();
    EXPECT_EQ(itens("codigo,tipo,cast(precovenda as double),cast(total as double)").toStdString(),
              "P1:B:5:15 P2:D:6:6 20001:D:3:10 CAM:D:40:40");
    EXPECT_EQ(value("select concat(tipo,'|',id_vendadet) from grademovimento"),
              "7|a0" + value("select max(recno) from itbalcaoa0"));
    EXPECT_TRUE(dialogos.unused().isEmpty()) << dialogos.unused().join(",").toStdString();
    db->exec("delete from grade");
    EstadoVariaveis().ListaConfigLocal = locais;
}

TEST_F(TelaBalcaoTest, CaixaAbreTrocaCapturaEBuscaRapidaDoBalcao)
{
    db->exec(
        "insert into estoquereferencia (id_estoque,codigobarra) select recno,'789000' from estoque where "
        "codigo='P2'");
    caixaTela = new TBalcao;
    caixaTela->caixa().venda.empresa = "LOJA";
    caixaTela->show();
    // A counter opened after it on the same machine does not take the cash desk's dialogs over.
    abrir();
    tela->hide();
    EXPECT_TRUE(JanelaRegistrada("TCaixaTroca"));
    // Insert: the quick search, whose transfer enters the product in the cash desk's sale.
    // The product's group picture shows beside it; the screen clears itself after a while
    // without a search and keeps the product chosen.
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    figura.save(&buffer, "PNG");
    db->exec("delete from grupo where descricao='REMEDIOS'");
    db->exec("insert into grupo (descricao,jpeg) values ('REMEDIOS',x'" + QString::fromLatin1(png.toHex()) +
             "')");
    db->exec("update estoque set grupo='REMEDIOS' where codigo='P2'");
    dialogos.whenOpened<TBuscaProduto>([&](TBuscaProduto& d) {
        digitar(d.EdBusca, "789000");
        EXPECT_EQ(d.DbDescricao->text(), "PRODUTO P2");
        EXPECT_EQ(d.LbValor->text(), "R$ 7,00");
        EXPECT_FALSE(d.DbFoto->isHidden());
        EXPECT_FALSE(d.DbFoto->pixmap().isNull());
        EXPECT_TRUE(d.Limpeza->isActive());
        EXPECT_EQ(d.Limpeza->interval(), 150000);
        d.Limpeza->setInterval(1);
        for (int i = 0; i < 200 && !d.LbValor->text().isEmpty(); ++i)
            QTest::qWait(5);
        EXPECT_EQ(d.LbValor->text(), "");
        EXPECT_TRUE(d.DbFoto->isHidden());
        QTest::keyClick(d.EdBusca, Qt::Key_T);
    });
    QTest::keyClick(caixaTela, Qt::Key_Insert);
    EXPECT_EQ(itens("codigo").toStdString(), "P2");
    // The reference barcode that found the product is used up by the transfer.
    EXPECT_EQ(count("select count(*) from estoquereferencia"), 0);
    // F6: the exchange of goods on the cash desk's sale.
    EstadoVariaveis().ListaDireitos = {"caixatrocaproduto"};
    dialogos.whenOpened<TCxTrocarProduto>([&](TCxTrocarProduto& d) {
        digitar(d.CodigoTroca, "P1");
        QTest::keyClick(d.QtdeTroca, Qt::Key_Return);
        d.reject();
    });
    QTest::keyClick(caixaTela, Qt::Key_F6);
    EXPECT_EQ(itens("codigo,tipo").toStdString(), "P2:C P1:D");
    // F7 with no quote of the company pending says so, and the capture does not open.
    db->exec("delete from os");
    db->exec(
        "insert into os (empresa,numero,tipo,cliente,total) values ('OUTRA','OR-00000009/a0','3','JOSE',9)");
    QTest::keyClick(caixaTela, Qt::Key_F7);
    EXPECT_TRUE(mensagens->saw("não existe orçamento pendente para capturar !!!"));
    // F7 with items pending: a quote is captured only into an empty sale.
    db->exec(
        "insert into os (empresa,numero,tipo,cliente,total) values ('LOJA','OR-00000005/a0','3','MARIA',5)");
    dialogos.whenOpened<TCaixaCapturarOrcamento>([&](TCaixaCapturarOrcamento& d) {
        mensagens->answer("SIM");
        digitar(d.OrcamentoNome, "MAR");
        // Refused, the dialog goes back to its list.
        EXPECT_EQ(QApplication::focusWidget(), d.DbgCapturarOrcamento);
        d.reject();
    });
    QTest::keyClick(caixaTela, Qt::Key_F7);
    EXPECT_TRUE(mensagens->saw("existem itens Pendentes na Tela"));
}

// The cash desk's quote capture lists the pending quotes by the counter's show-captures option,
// the one the settings offer; an option of another name offered nowhere lists nothing, and the
// dialog then opens without its list.
TEST_F(TelaBalcaoTest, CapturaDeOrcamentoDoCaixaListaPelaOpcaoOferecida)
{
    db->exec("delete from os");
    db->exec(
        "insert into os (empresa,numero,tipo,cliente,total) values ('LOJA','OR-00000005/a0','3','MARIA',5)");
    caixaTela = new TBalcao;
    caixaTela->caixa().venda.empresa = "LOJA";
    caixaTela->show();
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    struct Caso
    {
        const char* opcao;
        int linhas;
        bool lista;
    };
    for (const Caso& c : {Caso{"balcaoverorcamentocapturar", 1, true},
                          Caso{"caixaverorcamentocapturar", 0, false}, Caso{"", 0, false}}) {
        SCOPED_TRACE(c.opcao);
        EstadoVariaveis().ListaConfigLocal = QStringList{c.opcao};
        int linhas = -1;
        bool lista = !c.lista;
        dialogos.whenOpened<TCaixaCapturarOrcamento>([&](TCaixaCapturarOrcamento& d) {
            linhas = d.DbgCapturarOrcamento->rowCount();
            lista = d.DbgCapturarOrcamento->isVisible();
            d.reject();
        });
        QTest::keyClick(caixaTela, Qt::Key_F7);
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(lista, c.lista);
    }
    EstadoVariaveis().ListaConfigLocal = locais;
}

// Each checkout captures a quote as itself: with only "estoquenegativoorcamento" on, the counter
// takes a line short of balance, the cash desk (whose negative stock is off) leaves it out.
TEST_F(TelaBalcaoTest, OrcamentoCapturadoComoOCaixaQueCaptura)
{
    opcaoRede("estoquenegativoorcamento");
    for (const bool noCaixa : {false, true}) {
        SCOPED_TRACE(noCaixa ? "cash desk" : "counter");
        db->exec("delete from itbalcaoa0");
        db->exec("delete from os");
        db->exec("delete from osdet");
        db->exec("insert into os (empresa,numero,tipo,maquina,cliente,vendedor,total,data) values "
                 "('LOJA','OR-00000042/a0','3','a0','MARIA','JOAO',145,'2026-12-14')");
        db->exec("insert into osdet (empresa,numero,maquina,codigo,descricao,qtde,precovenda,total,tipo) "
                 "values ('LOJA','OR-00000042/a0','a0','P1','PRODUTO P1',1,5,5,''),"
                 "('LOJA','OR-00000042/a0','a0','P2','PRODUTO P2',20,7,140,'')");
        mensagens->shown.clear();
        dialogos.whenOpened<TCaixaCapturarOrcamento>([&](TCaixaCapturarOrcamento& d) {
            mensagens->answer("SIM");
            digitar(d.OrcamentoNumero, "42");
            QTest::keyClick(d.OrcamentoData, Qt::Key_Return);
            QTest::keyClick(d.OrcamentoNome, Qt::Key_Return);
        });
        if (noCaixa) {
            caixaTela = new TBalcao;
            caixaTela->caixa().venda.empresa = "LOJA";
            caixaTela->show();
            QTest::keyClick(caixaTela, Qt::Key_F7);
        } else {
            abrir();
            botao("BtCapturarOr")->click();
        }
        EXPECT_EQ(itens("codigo"), noCaixa ? "P1" : "P1 P2");
        EXPECT_EQ(mensagens->saw(" Ítem = P2 PRODUTO P2 LOJA\r\nSaldo insuficiente."), noCaixa);
        EXPECT_EQ(count("select count(*) from os"), 0);
        for (QPointer<QWidget> w : {QPointer<QWidget>(tela), QPointer<QWidget>(caixaTela)})
            if (w) {
                mensagens->answer("SIM");
                w->close();
                delete w.data();
            }
        mensagens->shown.clear();
    }
}

// The counter's quick search: a product transferred after a reference barcode found it uses that
// barcode up; one found by its own code, or a search left without transferring, keeps the
// barcodes, also one that found an earlier product of the same lookup.
TEST_F(TelaBalcaoTest, BuscaRapidaUsaAReferenciaQueAchouOProduto)
{
    struct Caso
    {
        QStringList digitados;
        Qt::Key tecla; // T transfers, F finishes without transferring
        const char* itens;
        const char* referencias; // the barcodes left
    };
    const Caso casos[] = {
        {{"789000"}, Qt::Key_T, "P2", "789111"},
        {{"P2"}, Qt::Key_T, "P2", "789000,789111"},
        {{"789000", "P1"}, Qt::Key_T, "P1", "789000,789111"},
        {{"789000", "789111"}, Qt::Key_T, "P1", "789000"},
        {{"789000"}, Qt::Key_F, "", "789000,789111"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitados.join(' ').toStdString() + (c.tecla == Qt::Key_T ? " T" : " F"));
        abrir();
        db->exec("delete from estoquereferencia");
        db->exec(
            "insert into estoquereferencia (id_estoque,codigobarra) select recno,if(codigo='P2','789000',"
            "'789111') from estoque where codigo in ('P1','P2') and empresa='LOJA'");
        dialogos.whenOpened<TBuscaProduto>([&](TBuscaProduto& d) {
            for (const QString& digitado : c.digitados)
                digitar(d.EdBusca, digitado);
            QTest::keyClick(d.EdBusca, c.tecla);
        });
        botao("ImBinoculo")->click();
        EXPECT_EQ(itens("codigo"), c.itens);
        EXPECT_EQ(value("select group_concat(codigobarra order by codigobarra) from estoquereferencia"),
                  c.referencias);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
        db->exec("delete from itbalcaoa0");
    }
}

// The quick search left by Esc, or closed, from any of its controls transfers nothing, however a
// product had been found; the price found is shown in red.
TEST_F(TelaBalcaoTest, BuscaRapidaDeixadaNaoTransfere)
{
    for (const bool fechar : {false, true}) {
        SCOPED_TRACE(fechar ? "closed" : "Esc on a button");
        abrir();
        dialogos.whenOpened<TBuscaProduto>([&](TBuscaProduto& d) {
            digitar(d.EdBusca, "P2");
            ASSERT_EQ(d.escolhido, "P2");
            // The price is shown in red.
            for (QLabel* rotulo : {d.LbPreco, d.LbValor})
                EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), QColor(Qt::red));
            auto* transfere = d.findChild<QPushButton*>("PnEscolhaTranfere");
            transfere->setFocus();
            if (fechar)
                d.close();
            else
                QTest::keyClick(transfere, Qt::Key_Escape);
        });
        botao("ImBinoculo")->click();
        EXPECT_EQ(itens("codigo"), "");
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
}

// The quick search shows the program's brand picture from the program folder with its hint and
// the company logo beside it on a panel of the same size; a click on the brand picture leaves
// the screen, and a product already found is not transferred by it.
TEST_F(TelaBalcaoTest, BuscaRapidaMostraAMarcaEOLogoEOCliqueNaMarcaSai)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString pastaAntes = PastaSistema;
    const QImage logoAntes = EstadoVariaveis().EmpresaLogo;
    const auto restaurar = qScopeGuard([&] {
        PastaSistema = pastaAntes;
        EstadoVariaveis().EmpresaLogo = logoAntes;
    });
    PastaSistema = pasta.path();
    ASSERT_TRUE(QDir().mkpath(CaminhoSistema("bmp")));
    QImage marca(60, 40, QImage::Format_RGB32);
    marca.fill(Qt::blue);
    ASSERT_TRUE(marca.save(CaminhoSistema("bmp/lgreg.bmp"), "BMP"));
    QImage logo(120, 40, QImage::Format_RGB32);
    logo.fill(Qt::green);
    EstadoVariaveis().EmpresaLogo = logo;
    abrir();
    bool aberto = false;
    dialogos.whenOpened<TBuscaProduto>([&](TBuscaProduto& d) {
        aberto = true;
        EXPECT_TRUE(d.PnNivaro->isVisibleTo(&d));
        EXPECT_EQ(d.PnNivaro->size(), QSize(65, 45));
        EXPECT_EQ(d.ImagemNivaro->pixmap().toImage().pixelColor(10, 10), QColor(Qt::blue));
        EXPECT_EQ(d.ImagemNivaro->toolTip(), "Click aqui para Sair");
        EXPECT_TRUE(d.PnCliente->isVisibleTo(&d));
        EXPECT_EQ(d.PnCliente->size(), d.PnNivaro->size());
        EXPECT_EQ(d.ImagemCliente->pixmap().toImage().pixelColor(30, 10), QColor(Qt::green));
        digitar(d.EdBusca, "P2");
        ASSERT_EQ(d.escolhido, "P2");
        QTest::mouseClick(d.ImagemNivaro, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << "the click left the screen";
    });
    botao("ImBinoculo")->click();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(itens("codigo"), "") << "the product found is not transferred by the click";
}

TEST_F(TelaBalcaoTest, TipoDePrecoEmpresaEPrecoDoItemDepoisDoPrimeiroItem)
{
    abrir();
    EXPECT_TRUE(tela->CbTipoPreco->isEnabled());
    tela->CbTipoPreco->setCurrentIndex(2);
    tela->CbTipoPrecoChange();
    EXPECT_EQ(tela->caixa().venda.tipoPreco, "2");
    digitar(tela->DEntrada, "P1");
    // Once the sale has items neither the price type nor the company change.
    tela->CbTipoPreco->setCurrentIndex(1);
    EXPECT_THROW(tela->CbTipoPrecoChange(), SilentAbort);
    EXPECT_EQ(tela->CbTipoPreco->currentIndex(), 2);
    EXPECT_TRUE(mensagens->saw("não é possível alterar o tipo de preço uma vez já iniciada a venda"));
    tela->CbEmpresaBalcao->setCurrentText("FILIAL");
    EXPECT_THROW(tela->CbEmpresaBalcaoChange(), SilentAbort);
    EXPECT_EQ(tela->CbEmpresaBalcao->currentText(), "LOJA");
    EXPECT_TRUE(mensagens->saw("não é possível alterar a empresa padrão com itens pendentes"));
    // The item's price through the price dialog, with the right only.
    EXPECT_THROW(tela->DbgVendaDblClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar preço no balcão"));
    EXPECT_EQ(mensagens->last().title + "|" + mensagens->last().kind, "Alerta|ERRO");
    EstadoVariaveis().ListaDireitos = {"balcaoalterarpreco"};
    dialogos.whenOpened<TFrmCaixaAlterarPreco>([](TFrmCaixaAlterarPreco& d) {
        d.EdPreco->setText("4,50");
        d.Confirmar();
    });
    tela->DbgVendaDblClick();
    EXPECT_EQ(tela->TotalDisplay->text(), "4,50");
}

// The quantity typed in the items grid goes through the item's rules: with the right it is taken,
// Enter saves and sums the row and keeps it current, then walks the columns back to the entry; a
// key on the price column is the price change; without the right the quantity takes no key.
// Beside the item line the counter shows the serials collected for the item the grid stands on,
// each in parentheses in a small font, or else the item's supplier's code; the line itself
// follows the row as well.
TEST_F(TelaBalcaoTest, LinhaEMemoDoItemSeguemAGrade)
{
    abrir();
    digitar(tela->DEntrada, "P1");
    digitar(tela->DEntrada, "P2");
    const QString recnoP1 = value("select recno from itbalcaoa0 where codigo='P1'");
    db->exec("update itbalcaoa0 set codigofornecedor='FAB2' where codigo='P2'");
    db->exec("insert into " + db->name() +
             "tmp.tempseriala0 (codigo,registro,codigofornecedor) values ('P1'," + recnoP1 + ",'S1'),('P1'," +
             recnoP1 + ",'S2'),('P1'," + recnoP1 + ",'S3')");
    tela->caixa().AbrirItens(); // newest first: P2
    EXPECT_EQ(tela->PnCod->text(), "FAB2");
    EXPECT_EQ(tela->PnCod->font().pointSize(), 12);
    QTableView* grade = tela->DbgVenda;
    grade->setCurrentIndex(grade->model()->index(1, 0));
    EXPECT_EQ(tela->PnProduto->text(), "  PRODUTO P1 x 1 = 5,00");
    EXPECT_EQ(tela->PnCod->text(), "(S1)(S2)(S3)");
    EXPECT_EQ(tela->PnCod->font().pointSize(), 6);
    grade->setCurrentIndex(grade->model()->index(0, 0));
    EXPECT_EQ(tela->PnCod->text(), "FAB2");
    EXPECT_EQ(tela->PnCod->font().pointSize(), 12);
}

// A draw that falls on the program's logo shows it beside the counter's sale; the cash desk keeps
// the picture it has.
TEST_F(TelaBalcaoTest, SorteioDoLogoMostraOLogoDoPrograma)
{
    QImage& logo = SessaoDoPrograma.sessao.LogoDereduro;
    const QImage logoAntes = logo;
    logo = QImage(32, 32, QImage::Format_RGB32);
    logo.fill(Qt::green);
    abrir();
    digitar(tela->DEntrada, "P1");
    TCaixaDb& caixa = tela->caixa();
    caixa.ExistemFiguras = true;
    caixa.MostrarFotoProduto = false;
    caixa.FiguraRandomica = false;
    caixa.MaiorGrupo = 5;
    const SorteioFigura sorteiaOLogo = [](qint64) { return qint64(1); };
    QLabel caixaTela;
    caixaTela.resize(40, 40);
    MostrarFiguraDoItem(&caixaTela, caixa, false, sorteiaOLogo);
    EXPECT_TRUE(caixaTela.pixmap().isNull());
    MostrarFiguraDoItem(tela->ImFigura, caixa, true, sorteiaOLogo);
    const QImage mostrada = tela->ImFigura->pixmap().toImage();
    logo = logoAntes;
    ASSERT_FALSE(mostrada.isNull());
    EXPECT_EQ(QColor(mostrada.pixel(mostrada.width() / 2, mostrada.height() / 2)), QColor(Qt::green));
}

TEST_F(TelaBalcaoTest, QuantidadeDigitadaNaGradeDeItens)
{
    // Without the right to change quantities the column takes no key.
    EstadoVariaveis().ListaDireitos = {};
    abrir();
    digitar(tela->DEntrada, "P1");
    QTableView* grade = tela->DbgVenda;
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 6));
    DigitarNaGrade(grade, "7");
    EXPECT_EQ(EditorAberto(grade), nullptr);
    mensagens->answer("SIM");
    tela->close();
    delete tela.data();

    EstadoVariaveis().ListaDireitos = {"balcaoalterarqtde"};
    abrir();
    digitar(tela->DEntrada, "P1");
    ASSERT_EQ(tela->TotalDisplay->text(), "5,00");
    grade = tela->DbgVenda;
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 1));
    DigitarNaGrade(grade, "9");
    EXPECT_EQ(EditorAberto(grade), nullptr) << "the code is only shown";
    grade->setCurrentIndex(grade->model()->index(0, 6));
    DigitarNaGrade(grade, "3");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(tela->TotalDisplay->text(), "15,00");
    EXPECT_EQ(value("select concat(qtde*1e0,'|',total*1e0) from itbalcaoa0"), "3|15");
    EXPECT_EQ(grade->currentIndex().row(), 0);
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(grade->currentIndex().column(), 7) << "Enter walks the columns";
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(tela->focusWidget(), tela->DEntrada) << "from the last column back to the entry";

    // A key on the price column asks for the price change, refused without its right.
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(0, 4));
    DigitarNaGrade(grade, "4");
    EXPECT_EQ(EditorAberto(grade), nullptr);
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar preço no balcão"));
}

// The boxes column shows after the description only on a workstation that sells by boxes; a
// number of boxes typed there becomes the quantity of the product's area, and Enter walks on in
// the order the grid shows.
TEST_F(TelaBalcaoTest, CaixasDigitadasNaGradeComCalculoDeCaixa)
{
    db->exec("update estoque set area=2.5 where codigo='P1'");
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaDireitos = {"balcaoalterarqtde"};
    for (const bool ligado : {false, true}) {
        SCOPED_TRACE(ligado);
        EstadoVariaveis().ListaConfigLocal = ligado ? QStringList{"balcaocalculocaixa"} : QStringList{};
        abrir();
        digitar(tela->DEntrada, "P1");
        QTableView* grade = tela->DbgVenda;
        const int caixas = grade->model()->columnCount() - 1;
        EXPECT_EQ(grade->model()->headerData(caixas, Qt::Horizontal).toString(), "Cx");
        EXPECT_EQ(grade->isColumnHidden(caixas), !ligado);
        EXPECT_EQ(grade->horizontalHeader()->visualIndex(caixas), 3);
        if (ligado) {
            grade->setFocus();
            grade->setCurrentIndex(grade->model()->index(0, caixas));
            DigitarNaGrade(grade, "4");
            TeclaNaGrade(grade, Qt::Key_Return);
            EXPECT_EQ(value("select qtde*1e0 from itbalcaoa0"), "10");
            TeclaNaGrade(grade, Qt::Key_Return);
            EXPECT_EQ(grade->currentIndex().column(), 3) << "from the boxes to the unit";
        }
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
    EstadoVariaveis().ListaConfigLocal = locais;
}

// Where the shop joins equal items, a product entered again (with its own quantity, as a kit's
// component or by another grid cell's code) adds to its line and the line's total follows; the
// cells' movements belong to that line; a returned line takes nothing. Otherwise every entry is
// a line of its own.
TEST_F(TelaBalcaoTest, ProdutoRepetidoJuntaNaLinhaPelaOpcao)
{
    db->exec("insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde) values "
             "('KIT1','LOJA','P1','1',0,2),('KIT1','LOJA','P2','1',3,1)");
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','CAM','CAMISA','UN','S','Produto',5,40)");
    db->exec("delete from grade");
    db->exec("insert into grade (id_estoque,codigofornecedor) select recno,'CAM-AZUL' from estoque where "
             "codigo='CAM' union all select recno,'CAM-VERDE' from estoque where codigo='CAM'");
    ajuste("EstoqueNegativo", true); // the cells' own balance is not what this case is about
    const struct
    {
        bool juntar;
        QString depoisDoKit;
        QString depoisDaDevolucao;
    } casos[] = {
        {false, "P1:1:5 P1:2:10 P1:2:10 P2:1:3", "P1:1:5 P1:2:10 P1:2:10 P2:1:3 P1:1:5"},
        {true, "P1:5:25 P2:1:3", "P1:5:25 P2:1:3 P1:1:5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.juntar);
        db->exec("delete from cfblob where nome='balcaojuntaritens'");
        if (c.juntar)
            opcaoRede("balcaojuntaritens");
        abrir();
        digitar(tela->DEntrada, "P1");
        digitar(tela->DEntrada, "P1*2");
        digitar(tela->DEntrada, "KIT1");
        EXPECT_EQ(itens("codigo,qtde*1e0,total*1e0"), c.depoisDoKit);
        EXPECT_EQ(tela->TotalDisplay->text(), "28,00");
        db->exec("update itbalcaoa0 set tipo='D' where codigo='P1'");
        digitar(tela->DEntrada, "P1");
        EXPECT_EQ(itens("codigo,qtde*1e0,total*1e0"), c.depoisDaDevolucao);
        digitar(tela->DEntrada, "CAM-AZUL");
        digitar(tela->DEntrada, "CAM-VERDE");
        EXPECT_EQ(value("select group_concat(concat_ws(':',codigo,qtde*1e0,total*1e0) separator ' ') "
                        "from itbalcaoa0 where codigo='CAM'"),
                  c.juntar ? "CAM:2:80" : "CAM:1:40 CAM:1:40");
        EXPECT_EQ(count("select count(*) from grademovimento m join itbalcaoa0 i on "
                        "m.id_vendadet=concat('a0',i.recno) and i.codigo='CAM'"),
                  2);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
        db->exec("delete from itbalcaoa0");
        db->exec("delete from grademovimento");
    }
    db->exec("delete from grade");
}

// At the counter a code is an internal code (as typed, then with leading zeros) and a reference
// barcode before it is a supplier's code: "777" is A's code and B's supplier code, "55" is C's
// code "0055", and B's supplier code "888" still finds B.
TEST_F(TelaBalcaoTest, CodigoInternoAntesDoCodigoDeFabrica)
{
    db->exec("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,ativo,tipoproduto,saldo,"
             "precovenda) values ('LOJA','777','','PRODUTO A','UN','S','Produto',10,1),"
             "('LOJA','B1','777','PRODUTO B','UN','S','Produto',10,2),"
             "('LOJA','B2','55','PRODUTO D','UN','S','Produto',10,4),"
             "('LOJA','0055','','PRODUTO C','UN','S','Produto',10,3),"
             "('LOJA','B3','888','PRODUTO E','UN','S','Produto',10,5)");
    abrir();
    for (const char* codigo : {"777", "55", "888"})
        digitar(tela->DEntrada, codigo);
    EXPECT_EQ(itens("codigo,total*1e0"), "777:1 0055:3 B3:5");
}

// On a machine that asks for it ("caixaexigeconfirmacao") the counter shows every product a code
// found before it goes in, with the product's own factory code whatever code found it (a
// reference barcode is no factory code); Esc rejects and writes nothing, Enter accepts. A
// machine without the option asks nothing (an unexpected dialog would fail the case).
TEST_F(TelaBalcaoTest, ProdutoDoCodigoConfirmadoQuandoAMaquinaExige)
{
    db->exec("update estoque set codigofornecedor='FAB-1' where codigo='P1'");
    db->exec("update estoque set codigofornecedor='' where codigo='P2'");
    db->exec("delete from estoquereferencia");
    db->exec("insert into estoquereferencia (id_estoque,codigobarra) select recno,if(codigo='P1','789111',"
             "'789222') from estoque where codigo in ('P1','P2') and empresa='LOJA'");
    struct Caso
    {
        bool exige;
        const char* digitado;
        Qt::Key tecla;
        const char* produto; // the product shown
        const char* fabrica; // the factory code shown, "-" when its line is hidden
        const char* linha;   // codigo:codigofornecedor written, empty when rejected
    };
    const Caso casos[] = {
        {false, "P1", Qt::Key_Return, "", "", "P1:FAB-1"},
        {true, "P1", Qt::Key_Escape, "P1", "FAB-1", ""},
        {true, "P1", Qt::Key_Return, "P1", "FAB-1", "P1:FAB-1"},
        {true, "789111", Qt::Key_Return, "P1", "FAB-1", "P1:789111"},
        {true, "789222", Qt::Key_Return, "P2", "-", "P2:789222"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + (c.exige ? " asked" : " not asked"));
        EstadoVariaveis().ListaConfigLocal = c.exige ? QStringList{"caixaexigeconfirmacao"} : QStringList{};
        db->exec("delete from itbalcaoa0");
        abrir();
        QString produto, fabrica;
        if (c.exige) {
            dialogos.whenOpened<TConfirmaProduto>([&](TConfirmaProduto& d) {
                EXPECT_EQ(d.windowTitle(), "Confirmação de Produto");
                EXPECT_EQ(d.EdEmpresa->text(), "LOJA");
                EXPECT_TRUE(d.PnEscolhaPreco->text().startsWith(" " + SimboloMoeda + " "));
                EXPECT_EQ(d.LbCodigoFabrica->isHidden(), d.PnEscolhaCodigoFornecedor->isHidden());
                produto = d.PnEscolhaCodigo->text().trimmed();
                fabrica = d.PnEscolhaCodigoFornecedor->isHidden()
                              ? QStringLiteral("-")
                              : d.PnEscolhaCodigoFornecedor->text().trimmed();
                QTest::keyClick(&d, c.tecla);
            });
        }
        digitar(tela->DEntrada, c.digitado);
        EXPECT_EQ(produto, c.produto);
        EXPECT_EQ(fabrica, c.fabrica);
        EXPECT_EQ(itens("codigo,codigofornecedor"), c.linha);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
}

// P1 is also sold in boxes of 12 ("CX", barcode CX12P1, 50,00 a box). At the counter alone the box's
// own code sells the box; the product's code offers its units in the units' window, where Enter
// takes the box and Esc the product's own unit; a code no product nor unit answers to is refused.
TEST_F(TelaBalcaoTest, UnidadeRelacionadaPeloCodigoEPelaListaDoProduto)
{
    tabelas({"estoqueunidade"});
    CadastrarCaixaDeDozeDoP1(*db);
    db->exec("update estoque set saldo=100 where codigo='P1'");
    abrir();
    const QString colunas =
        "codigo,unidade,ifnull(detalhada,''),ifnull(qtderelacionada,0)*1e0,precovenda*1e0,total*1e0";
    digitar(tela->DEntrada, "CX12P1");
    EXPECT_EQ(itens(colunas), "P1:CX:CAIXA COM 12:12:50:50") << "the box's own code, no window";

    QString titulo;
    dialogos.whenOpened<TEstoqueUnidadeRelacionada>([&titulo](TEstoqueUnidadeRelacionada& d) {
        titulo = d.Titulo->text();
        d.DbgEstoqueUnidade->setCurrentIndex(d.DbgEstoqueUnidade->model()->index(0, 0));
        QTest::keyClick(d.DbgEstoqueUnidade, Qt::Key_Return);
    });
    digitar(tela->DEntrada, "P1");
    EXPECT_EQ(titulo, "Unidades relacionadas a [PRODUTO P1]");
    dialogos.whenOpened<TEstoqueUnidadeRelacionada>(
        [](TEstoqueUnidadeRelacionada& d) { d.BtSaida->click(); });
    digitar(tela->DEntrada, "P1");
    EXPECT_EQ(itens(colunas), "P1:CX:CAIXA COM 12:12:50:50 P1:CX:CAIXA COM 12:12:50:50 P1:UN::0:5:5");
    EXPECT_EQ(tela->TotalDisplay->text(), "105,00");

    digitar(tela->DEntrada, "CX99");
    EXPECT_TRUE(mensagens->saw("código do produto [CX99] não existe"));
    mensagens->shown.clear();
}

// Where the shop joins equal items, a controlled medicine's row takes more only while its batch
// still holds it: otherwise the entry is a row of its own and asks for its batch, and giving the
// batch up leaves the sale as it was. A batch of 5 never goes out as 6.
TEST_F(TelaBalcaoTest, MedicamentoControladoJuntaSoNoLoteQueCobre)
{
    opcaoRede("balcaojuntaritens");
    db->exec("alter table estoque add column if not exists sngpc varchar(1)");
    db->exec("update estoque set sngpc='T',saldo=100 where codigo='P1'");
    db->exec("delete from validade");
    db->exec("insert into validade (empresa,codigo,lote,saldo,validade) values "
             "('LOJA','P1','L1',5,'2027-01-01'),('LOJA','P1','L2',10,'2027-02-01')");
    auto antiga = InstalarEscolhaLote(EscolherLoteNoDialogo);
    EstadoVariaveis().ListaDireitos << "balcaoalterarqtde"; // for the grid below
    abrir();
    struct Caso
    {
        const char* digitado;
        int lote; // the batch's row chosen in the dialog; -1: the dialog must not open; -2: given up
        const char* depois;
    };
    const Caso casos[] = {
        {"P1*3", 0, "P1:3:L1"},          {"P1*2", -1, "P1:5:L1"}, // L1 still holds 2
        {"P1", 1, "P1:5:L1 P1:1:L2"},                             // L1 holds nothing more
        {"P1*4", -1, "P1:5:L1 P1:5:L2"},                          // joins the row whose batch holds it
        {"P1*6", -2, "P1:5:L1 P1:5:L2"},                          // no batch holds 6 more
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        int aberturas = 0;
        const int lote = c.lote;
        const auto escolher = [&aberturas, lote](TGeralValidade& d) {
            ++aberturas;
            if (lote < 0) {
                d.reject();
                return;
            }
            d.lotes().first();
            for (int i = 0; i < lote; ++i)
                d.lotes().next();
            d.EfetivaTransferencia();
        };
        // A dialog that must not open gets no answer: the watchdog fails a case that leaves one.
        if (lote != -1)
            dialogos.whenOpened<TGeralValidade>(escolher);
        digitar(tela->DEntrada, c.digitado);
        EXPECT_EQ(aberturas, lote == -1 ? 0 : 1);
        EXPECT_EQ(itens("codigo,qtde*1e0,lote"), c.depois);
    }
    InstalarEscolhaLote(antiga);
    // A quantity typed in the grid is held to the row's batch the same way: L2's row (the newest,
    // first in the grid) may take the whole batch of 10, never 11; L1's row has all of its 5.
    const struct
    {
        int linha;
        const char* qtde;
        const char* depois;
    } edicoes[] = {{0, "11", "P1:5:L1 P1:5:L2"}, {0, "10", "P1:5:L1 P1:10:L2"}, {1, "6", "P1:5:L1 P1:10:L2"}};
    for (const auto& e : edicoes) {
        SCOPED_TRACE(e.qtde);
        mensagens->shown.clear();
        QTableView* grade = tela->DbgVenda;
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(e.linha, 6));
        DigitarNaGrade(grade, e.qtde);
        TeclaNaGrade(grade, Qt::Key_Return);
        EXPECT_EQ(itens("codigo,qtde*1e0,lote"), e.depois);
        EXPECT_EQ(mensagens->saw("quantidade superior ao solicitado"), QString(e.qtde) != "10");
    }
    mensagens->answer("SIM");
    tela->close();
    delete tela.data();
}

// The customer account answering as the chooser: it records what it was opened on and whether the
// counter stood aside meanwhile, and confirms the case's customer.
struct ContaEscolhendo : LiberacaoCaixaTeste
{
    QString resposta;
    QStringList aberturas;
    std::function<bool()> balcaoVisivel;
    QString VidaMostrar(const QString& cliente, const QString& empresa) override
    {
        aberturas << cliente + "|" + empresa + "|" + (balcaoVisivel() ? "visível" : "escondido");
        return resposta;
    }
};

// F3 and the customer button choose the customer in the customer account and take it back into
// the sale: the pre-sale row, the salesperson (the customer's own with the network option), the
// customer's price list and the credit left.
TEST_F(TelaBalcaoTest, ClienteEscolhidoNaContaEntraNaVenda)
{
    db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','BETO',0)");
    db->exec("insert into cliente (fantasia,empresa,preco,vendedor,limitecredito) values "
             "('JOSE','LOJA',2,'BETO',100),('D''AVILA','LOJA',0,'',0)");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "exibirlimite";
    struct Caso
    {
        const char* nome;
        bool vendedorDoCliente;
        const char* escolhido;
        const char* cliente;  // on the screen and in the pre-sale row afterwards
        const char* vendedor; // likewise
        bool precoFixo;       // the price list fixed by the customer
        bool saldo;           // the credit left shown
    };
    const Caso casos[] = {
        {"customer with price list and limit", false, "JOSE", "JOSE", "JOAO", true, true},
        {"the customer's salesperson by option", true, "JOSE", "JOSE", "BETO", true, true},
        {"a customer without salesperson keeps the sale's", true, "D'AVILA", "D'AVILA", "JOAO", false, false},
        {"nothing chosen", false, "", "MARIA", "JOAO", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from cfblob where nome='caixausarvendedorcliente'");
        if (c.vendedorDoCliente)
            opcaoRede("caixausarvendedorcliente");
        db->exec("update cfbalcaoa0 set cliente='MARIA',vendedor='JOAO'");
        auto conta = std::make_shared<ContaEscolhendo>();
        conta->resposta = c.escolhido;
        conta->balcaoVisivel = [this] { return tela && tela->isVisible(); };
        const auto antes = GanchosNegocio::instalar(conta);
        abrir();
        QTest::keyClick(tela, Qt::Key_F3);
        tela->findChild<QPushButton*>("BalcaoCliente")->click();
        GanchosNegocio::instalar(antes);
        const QString primeiro = QString("MARIA|LOJA|escondido");
        const QString segundo = QString(*c.escolhido ? c.escolhido : "MARIA") + "|LOJA|escondido";
        EXPECT_EQ(conta->aberturas.join(" / ").toStdString(), (primeiro + " / " + segundo).toStdString());
        EXPECT_TRUE(tela->isVisible());
        EXPECT_EQ(tela->NomeCliente->text().toStdString(), (" " + QString(c.cliente)).toStdString());
        EXPECT_EQ(tela->NomeVendedor->text().toStdString(), (" " + QString(c.vendedor)).toStdString());
        EXPECT_EQ(value("select concat(cliente,'/',vendedor) from cfbalcaoa0").toStdString(),
                  (QString(c.cliente) + "/" + c.vendedor).toStdString());
        EXPECT_EQ(!tela->CbTipoPreco->isEnabled(), c.precoFixo);
        EXPECT_EQ(tela->PnSaldo->isVisible(), c.saldo);
        if (c.saldo) {
            EXPECT_EQ(tela->PnSaldo->text(), "Saldo = 100,00");
        }
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

TEST_F(TelaBalcaoTest, BotoesDeOutrasAreasMostramOAvisoComONome)
{
    EstadoVariaveis().ListaDireitos = {"movimentover"};
    abrir();
    botao("BtZefraAutorizacao")->show();
    struct Caso
    {
        const char* botao;
        const char* funcao;
    };
    const Caso casos[] = {
        {"BalcaoCliente", "TVidaCliente.VidaMostrar"},
        {"BtZefraAutorizacao", "Programa farmácia popular (solicitação)"},
        {"BalcaoMovimento", "Acesso a Movimento de Estoque (documentos)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        const int antes = mensagens->count();
        botao(c.botao)->click();
        ASSERT_EQ(mensagens->count(), antes + 1);
        EXPECT_EQ(mensagens->last().text.toStdString(), ("ANA, a função [" + QString(c.funcao) +
                                                         "] não está disponível nesta versão do sistema !!!")
                                                            .toStdString());
    }
}

// The buttons say what they do; the documents button follows its right; the price names fall back
// to the shop's currency; a configured salesperson cannot be swapped.
TEST_F(TelaBalcaoTest, DicasDireitosMoedaEVendedorFixo)
{
    const QString simbolo = SimboloMoeda;
    SimboloMoeda = "Gs";
    EstadoVariaveis().ListaDireitos = {};
    ajusteMaquina("Numerocaixa", "07");
    abrir();
    SimboloMoeda = simbolo;
    EXPECT_EQ(tela->findChild<QLabel*>("NomeUsuario")->text(), "ANA");
    EXPECT_EQ(tela->findChild<QLabel*>("NumCaixa")->text(), "07");
    const std::pair<const char*, const char*> dicas[] = {
        {"BalcaoCliente", "Escolher cliente"},
        {"BtCapturarOr", "Capturar orçamento"},
        {"BtCapturarBalcao", "Capturar balcão enviado pro caixa"},
        {"BalcaoMovimento", "Acesso a Movimento de Estoque"},
        {"BalcaoDesconto", "Desconto no Ítem"},
    };
    for (const auto& [nome, dica] : dicas)
        EXPECT_EQ(botao(nome)->toolTip().toStdString(), dica) << nome;
    EXPECT_EQ(tela->PreviaObserva->placeholderText(), "Observações para o caixa");
    EXPECT_EQ(tela->PreviaCheque->placeholderText(), "Número do 1o. Cheque");
    EXPECT_EQ(botao("BalcaoPagar")->toolTip(), "Forma de Pagamento");
    EXPECT_FALSE(botao("BalcaoMovimento")->isEnabled());
    EXPECT_EQ(tela->CbTipoPreco->itemText(1).toStdString(), "Gs Venda");
    EXPECT_EQ(tela->CbTipoPreco->itemText(4).toStdString(), "Gs Prom Revenda");
    // The pre-sale's totals and discounts and the item's discount are told in the shop's currency;
    // the sale's discount and its labels are for the machines that give it.
    const std::pair<const char*, const char*> legendas[] = {{"LbTotalBalcao", "Total em Gs"},
                                                            {"LbLiquidoBalcao", "Valor Líquido Gs"},
                                                            {"LbDescontoBalcao", "Desc Gs"},
                                                            {"LbDescontoReal", "Desconto Gs"}};
    for (const auto& [nome, legenda] : legendas) {
        auto* l = tela->findChild<QLabel*>(nome);
        ASSERT_NE(l, nullptr) << nome;
        EXPECT_EQ(l->text().toStdString(), legenda);
    }
    for (const char* nome : {"LbDescontoBalcao", "LbDescontoPreviaPer"})
        EXPECT_TRUE(tela->findChild<QLabel*>(nome)->isHidden()) << nome;
    mensagens->answer("SIM");
    tela->close();
    delete tela.data();

    EstadoVariaveis().ListaDireitos = {"movimentover"};
    opcaoRede("balcaovendedorfixo");
    abrir();
    EXPECT_TRUE(botao("BalcaoMovimento")->isEnabled());
    // A pre-sale captured back keeps its salesperson.
    tela->PnNumeroVenda->setText("OR000001");
    tela->PnNumeroVenda->show();
    const int antes = mensagens->count();
    botao("BalcaoVendedor")->click();
    ASSERT_EQ(mensagens->count(), antes + 1);
    EXPECT_EQ(mensagens->last().text.toStdString(),
              "ANA, não é possível alterar o vendedor, definido em configuração !!!");
    EXPECT_EQ(mensagens->last().kind.toStdString(), "ERRO");
    EXPECT_EQ(tela->NomeVendedor->text(), " JOAO");
}

// The documents screen opens over the counter, the counter stepping aside meanwhile, as the cash
// desk's in a shop; a machine without its cash-desk number opens nothing.
TEST_F(TelaBalcaoTest, MovimentoAbreSobreOBalcaoComoFrenteDeCaixa)
{
    EstadoVariaveis().ListaDireitos = {"movimentover"};
    const QString negocio = EstadoVariaveis().TipoNegocio;
    EstadoVariaveis().TipoNegocio = "Loja";
    EstadoVariaveis().SistemaAtivo = "Balcão";
    QString sistemaDurante;
    bool balcaoVisivel = true;
    abrir();
    RegistrarJanela("TEstoqueSaida", [&] {
        sistemaDurante = EstadoVariaveis().SistemaAtivo;
        balcaoVisivel = tela->isVisible();
    });
    botao("BalcaoMovimento")->click();
    EXPECT_EQ(sistemaDurante.toStdString(), "Frente de Caixa");
    EXPECT_FALSE(balcaoVisivel);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(EstadoVariaveis().SistemaAtivo.toStdString(), "Balcão");

    const QString maquina = CodigoMaquina;
    CodigoMaquina.clear();
    sistemaDurante.clear();
    botao("BalcaoMovimento")->click();
    CodigoMaquina = maquina;
    EstadoVariaveis().TipoNegocio = negocio;
    EXPECT_TRUE(sistemaDurante.isEmpty());
    EXPECT_TRUE(mensagens->saw("é obrigatório definir o número do caixa"));
    EXPECT_TRUE(tela->isVisible());
}

// The machine's item order, as the configuration offers it, orders the counter's items and its
// column title stands out; the chronological order highlights nothing.
TEST_F(TelaBalcaoTest, OrdemDosItensDaConfiguracao)
{
    struct Caso
    {
        const char* ordem;
        const char* sql;
        int coluna;
    };
    const Caso casos[] = {
        {"DESCRIÇÃO", "order by recno desc,descricao", 2},
        {"CÓDIGO INTERNO", "order by recno desc,codigo", 1},
        {"CÓDIGO DE FÁBRICA", "order by recno desc,codigofornecedor", -1},
        {"CRONOLÓGICA", "order by recno desc,recno", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ordem);
        ajusteMaquina("OrdemProdutos", QString::fromUtf8(c.ordem));
        abrir();
        digitar(tela->DEntrada, "P1");
        EXPECT_TRUE(tela->caixa().BalcaoMaq.sql().endsWith(c.sql))
            << tela->caixa().BalcaoMaq.sql().toStdString();
        for (int coluna : {1, 2})
            EXPECT_EQ(
                tela->DbgVenda->model()->headerData(coluna, Qt::Horizontal, Qt::BackgroundRole).isValid(),
                coluna == c.coluna)
                << coluna;
        // The factory code has no column: the label "Cód Fáb." turns green with white text.
        const bool fabrica = QString::fromUtf8(c.ordem) == "CÓDIGO DE FÁBRICA";
        EXPECT_EQ(tela->LbCodFab->text(), "Cód Fáb.");
        EXPECT_EQ(tela->LbCodFab->autoFillBackground(), fabrica);
        EXPECT_EQ(tela->LbCodFab->palette().color(QPalette::Window) == QColor(Qt::green), fabrica);
        EXPECT_EQ(tela->LbCodFab->palette().color(QPalette::WindowText) == QColor(Qt::white), fabrica);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
}

// Entering the cash amount proposes what the other forms leave to pay, and keeps it in the row.
TEST_F(TelaBalcaoTest, DinheiroPropoeORestoAoEntrar)
{
    abrir();
    digitar(tela->DEntrada, "P1*2");
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_TRUE(tela->PnPrevia->isVisible());
    tela->PreviaValor[1]->setText("4,00");
    tela->PreviaValor[2]->setText("1,50");
    QFocusEvent entrada(QEvent::FocusIn);
    QApplication::sendEvent(tela->PreviaValor[0], &entrada);
    EXPECT_EQ(tela->PreviaValor[0]->text(), "4,50");
    EXPECT_EQ(value("select cast(pagamento1 as double) from cfbalcaoa0").toStdString(), "4.5");
    // Forms that already cover the bill leave nothing in cash.
    tela->PreviaValor[1]->setText("12,00");
    QApplication::sendEvent(tela->PreviaValor[0], &entrada);
    EXPECT_EQ(tela->PreviaValor[0]->text(), "0,00");
}

// A fresh pre-sale lays everything out in cash: the items less the returned goods, below zero when
// the goods returned are worth more (the change the prepayment's cash row gives back).
TEST_F(TelaBalcaoTest, DinheiroDaPreviaDescontaADevolucaoAbaixoDeZero)
{
    struct Caso
    {
        QStringList entradas;
        const char* devolvido; // the code marked as returned, or nothing
        const char* dinheiro;
        const char* noRegistro;
    };
    const Caso casos[] = {
        {{"P1*2"}, "", "10,00", "10"},
        {{"P2", "P1"}, "P1", "2,00", "2"},
        {{"P1", "P2"}, "P2", "-2,00", "-2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entradas.join(' ').toStdString());
        abrir();
        for (const QString& e : c.entradas)
            digitar(tela->DEntrada, e);
        db->exec(QString("update itbalcaoa0 set tipo='D' where codigo='%1'").arg(c.devolvido));
        tela->caixa().AbrirItens();
        QTest::keyClick(tela, Qt::Key_F5);
        ASSERT_TRUE(tela->PnPrevia->isVisible());
        EXPECT_EQ(tela->PreviaValor[0]->text(), c.dinheiro);
        EXPECT_EQ(value("select cast(pagamento1 as double) from cfbalcaoa0"), c.noRegistro);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
        db->exec("delete from itbalcaoa0");
    }
}

// A fresh pre-sale takes the shop's instalment days into its row (P1 to P6), over whatever the last
// pre-sale left there; a blank setting writes 0, which the plan reads as its default days.
TEST_F(TelaBalcaoTest, PreviaNovaLevaOsDiasDasParcelasDaLoja)
{
    const char* dias[] = {"28", "56", "", "84", "112", "140"};
    for (int i = 0; i < 6; ++i)
        Settings().set(QString("Parcela%1").arg(i + 1), QString(dias[i]));
    abrir();
    db->exec("update cfbalcaoa0 set p1=99,p2=99,p3=99,p4=99,p5=99,p6=99,p7=99");
    digitar(tela->DEntrada, "P1*2");
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_TRUE(tela->PnPrevia->isVisible());
    EXPECT_EQ(value("select concat_ws(',',p1,p2,p3,p4,p5,p6,p7) from cfbalcaoa0"), "28,56,0,84,112,140,99");
}

// Switching the items to their promotion prices and back sets the cash amount of the pre-sale to
// the new total less the discount and the returned goods; the other forms stay as laid out.
TEST_F(TelaBalcaoTest, PromocaoRefazODinheiroDaPrevia)
{
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal = {"balcaoalternapreco"};
    db->exec("update estoque set precopromocao=4 where codigo='P1'");
    db->exec("update estoque set precopromocao=6 where codigo='P2'");
    abrir();
    digitar(tela->DEntrada, "P1*2");
    digitar(tela->DEntrada, "P2");
    digitar(tela->DEntrada, "P2");
    db->exec("update itbalcaoa0 set tipo='D' where recno=(select max(recno) from itbalcaoa0)");
    tela->caixa().AbrirItens();
    db->exec("update cfbalcaoa0 set desconto=1,pagamento2=3");
    struct Passo
    {
        const char* botao; // the caption before the click
        const char* itens;
        const char* registro; // pagamento1|pagamento2
        const char* dinheiro;
    };
    const Passo passos[] = {
        {"&Desconto", "P1:4 P2:6 P2:6", "7|3", "7,00"},
        {"&Acrescimo", "P1:5 P2:7 P2:7", "9|3", "9,00"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.botao);
        ASSERT_EQ(botao("DescontoEspecial")->text(), p.botao);
        ASSERT_TRUE(botao("DescontoEspecial")->isEnabled());
        botao("DescontoEspecial")->click();
        EXPECT_EQ(itens("codigo,cast(precovenda as double)"), p.itens);
        EXPECT_EQ(value("select concat(cast(pagamento1 as double),'|',cast(pagamento2 as double)) from "
                        "cfbalcaoa0"),
                  p.registro);
        EXPECT_EQ(tela->PreviaValor[0]->text(), p.dinheiro);
    }
    EstadoVariaveis().ListaConfigLocal = locais;
}

// While the counter is open the program is the counter (an item deleted there is logged as the
// counter's), and closing it gives the active system back by the module's name, or the one it
// had before when the module names none.
TEST_F(TelaBalcaoTest, SistemaAtivoEOBalcaoEnquantoAberto)
{
    const QString log = NomeTabelaLogDe(QDate::fromString(value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    const QString modulo = EstadoVariaveis().NomeModulo;
    const QString sistema = EstadoVariaveis().SistemaAtivo;
    liberacao->resposta = true;
    const struct
    {
        const char* modulo;
        const char* depois;
    } casos[] = {
        {"Zefra Farma", "Zefra"},
        {"Pet Shop", "Pet"},
        {"OTICA", "Otica"},
        {"Caixa Loja", "Frente de Caixa"},
        {"PRODUCAO", "Producao"},
        // The module as the shell names it matches none: the system before the counter comes back.
        {"ZEFRA", "Anterior"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modulo);
        db->exec("delete from " + log);
        EstadoVariaveis().NomeModulo = c.modulo;
        EstadoVariaveis().SistemaAtivo = "Anterior";
        abrir();
        EXPECT_EQ(EstadoVariaveis().SistemaAtivo.toStdString(), "Balcão");
        digitar(tela->DEntrada, "P1");
        mensagens->answer("SIM");
        botao("BalcaoExcluir")->click();
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
        EXPECT_EQ(count("select count(*) from " + log + " where Operacao='Excluir Ítem'"), 1);
        tela->close();
        delete tela.data();
        EXPECT_EQ(EstadoVariaveis().SistemaAtivo.toStdString(), c.depois);
    }
    EstadoVariaveis().NomeModulo = modulo;
    EstadoVariaveis().SistemaAtivo = sistema;
}

// The product registry's button opens the registry for those who may see the stock file; others
// are told and nothing opens.
TEST_F(TelaBalcaoTest, CadastroDeProdutosPeloDireitoDeVerOEstoque)
{
    int aberturas = 0;
    RegistrarJanela("TEstoqueCadastro", [&] { ++aberturas; });
    abrir();
    const struct
    {
        bool direito;
        int aberturas;
        bool recusado;
    } casos[] = {{false, 0, true}, {true, 1, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direito);
        EstadoVariaveis().ListaDireitos = c.direito ? QStringList{"estverestoque"} : QStringList{};
        aberturas = 0;
        mensagens->shown.clear();
        botao("ImMicroscopio")->click();
        EXPECT_EQ(aberturas, c.aberturas);
        EXPECT_EQ(mensagens->saw(", você não tem direito a acessar o arquivo de estoque, verifique com o "
                                 "supoervisor do sistema !!!"),
                  c.recusado);
    }
    EstadoVariaveis().ListaDireitos.clear();
}

// The customer's credit left, shown where the machine shows it, follows the items: each one
// entered takes its total from it and a deleted one gives it back.
TEST_F(TelaBalcaoTest, SaldoDoClienteAcompanhaOsItens)
{
    db->exec("insert into cliente (fantasia,empresa,preco,limitecredito) values ('JOSE','LOJA',0,100)");
    ajusteMaquina("BalcaoCliente", "JOSE");
    const QStringList antigas = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal << "exibirlimite";
    liberacao->resposta = true;
    abrir();
    EXPECT_EQ(tela->PnSaldo->text(), "Saldo = 100,00");
    const struct
    {
        const char* passo;
        const char* saldo;
    } passos[] = {{"P1", "Saldo = 95,00"},
                  {"excluir", "Saldo = 100,00"},
                  {"*2", "Saldo = 100,00"},
                  {"P1", "Saldo = 90,00"}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.passo);
        if (QString(p.passo) == "excluir") {
            mensagens->answer("SIM");
            botao("BalcaoExcluir")->click();
        } else {
            digitar(tela->DEntrada, p.passo);
        }
        EXPECT_TRUE(tela->PnSaldo->isVisible());
        EXPECT_EQ(tela->PnSaldo->text(), p.saldo);
    }
    EstadoVariaveis().ListaConfigLocal = antigas;
}

// Alt+U in the entry goes to the price type.
TEST_F(TelaBalcaoTest, AltUNaEntradaVaiAoTipoDePreco)
{
    abrir();
    tela->DEntrada->setFocus();
    QTest::keyClick(tela->DEntrada, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(tela->focusWidget(), tela->CbTipoPreco);
    EXPECT_EQ(tela->DEntrada->text(), "");
}

// A payment form released by a supervisor is logged with the supervisor's name.
TEST_F(TelaBalcaoTest, FormaLiberadaFicaNoLogComQuemLiberou)
{
    const QString log = NomeTabelaLogDe(QDate::fromString(value("select curdate()"), "yyyy-MM-dd"));
    CriarTabelaLog(log);
    db->exec("delete from " + log);
    db->exec("insert into formapag (descricao,dias) values ('CARTAO',0)");
    ajusteMaquina("FormaPagamentoSenha", "(CARTAO)");
    abrir();
    digitar(tela->DEntrada, "P1");
    QTest::keyClick(tela, Qt::Key_F5);
    previaNoCartao();
    const QString liberador = UsuarioLiberador;
    UsuarioLiberador = "SUP";
    liberacao->resposta = true;
    botao("SigaPrevia")->click();
    UsuarioLiberador = liberador;
    ASSERT_EQ(liberacao->pedidos.size(), 1);
    EXPECT_EQ(liberacao->pedidos.at(0).toStdString(),
              "Liberação de Forma de Pagamento|liberaformapagamentoespecial|Liberado Forma de Pagamento [ "
              "CARTAO   ]");
    EXPECT_TRUE(value("select Detalhe from " + log + " where Operacao='Liberação Forma Pagamento'")
                    .endsWith("\nLiberado Pagamento Cliente:MARIA Forma:(CARTAO,,), Liberado por:SUP"))
        << value("select Detalhe from " + log).toStdString();
    EXPECT_TRUE(botao("EnviarCaixa")->isEnabled());
}

// A private person paying with a method the machine keeps for companies needs a release, which
// names every method of the layout, the cash line first as the panel names it.
TEST_F(TelaBalcaoTest, PessoaFisicaPedeLiberacaoDaFormaNomeandoOPainel)
{
    db->exec("insert into formapag (descricao,dias) values ('CARTAO',0)");
    db->exec("insert into cliente (fantasia,empresa,cgc) values ('MARIA','LOJA','')");
    ajusteMaquina("FormaPagamentoPessoaFisica", "(CARTAO)");
    abrir();
    EXPECT_EQ(tela->findChild<QLabel*>("PreviaForma1")->text(), "Dinheiro");
    digitar(tela->DEntrada, "P1");
    QTest::keyClick(tela, Qt::Key_F5);
    previaNoCartao();
    liberacao->resposta = false;
    botao("SigaPrevia")->click();
    ASSERT_EQ(liberacao->pedidos.size(), 1);
    EXPECT_EQ(liberacao->pedidos.at(0).toStdString(),
              "Liberar Pagamento Pessoa Física|AutorizaPagamentoPessoaFisica|Liberado Forma de Pagamento "
              "Pessoa Física [ Dinheiro CARTAO   ]");
    EXPECT_FALSE(botao("EnviarCaixa")->isEnabled());
}

// A sale below the minimum profit opens its payment only once a supervisor releases it.
TEST_F(TelaBalcaoTest, LucroAbaixoDoMinimoPedeLiberacaoParaPagar)
{
    opcaoRede("vendapedirsenhalucroabaixo");
    ajuste("lucrominimovenda", 10);
    abrir();
    digitar(tela->DEntrada, "P1"); // sold at its purchase price: no profit
    liberacao->resposta = false;
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_FALSE(tela->PnPrevia->isVisible());
    ASSERT_EQ(liberacao->pedidos.size(), 1);
    EXPECT_TRUE(liberacao->pedidos.at(0).startsWith("Liberação de Venda Lucro Baixo|liberavendalucroabaixo|"))
        << liberacao->pedidos.at(0).toStdString();
    liberacao->resposta = true;
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_TRUE(tela->PnPrevia->isVisible());
    EXPECT_EQ(liberacao->pedidos.size(), 2);
}

// A pseudo-terminal pair stands for the reader's serial line; the screen holds the port while it
// is open and lets it go when it closes.
TEST_F(TelaBalcaoTest, LeitorSerialEntraOCodigoEFechaComATela)
{
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    ajusteMaquina("LeitorPorta", QString::fromLocal8Bit(ptsname(mestre)));
    ajusteMaquina("LeitorSerial", "Generico");
    ajusteMaquina("LeitorBaudrate", "9600");
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','00123','LIDO','UN','S','Produto',50,2)");
    abrir();
    ASSERT_EQ(::write(mestre, "123\r", 4), 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 1; }, 5000));
    mensagens->answer("SIM");
    tela->close();
    delete tela.data();
    // Closed with the screen: a new counter opens the same port without complaint.
    const int antes = mensagens->count();
    abrir();
    EXPECT_EQ(mensagens->count(), antes);
    ASSERT_EQ(::write(mestre, "123\r", 4), 4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return count("select count(*) from itbalcaoa0") == 1; }, 5000));
    ::close(mestre);
}

// Ringing up 1,000 items at the counter against the movement writer storing the same items, and
// the send of them as one pre-sale against bare inserts of the same rows, in the same run.
TEST_F(TelaBalcaoTest, DISABLED_DesempenhoDaEntradaEDoEnvio)
{
    db->exec("update estoque set saldo=1000000");
    const int n = 1000;
    abrir();
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < n; ++i) {
        tela->DEntrada->setText(i % 2 ? "P1" : "P2");
        QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    }
    const double balcaoMs = relogio.nsecsElapsed() / 1e6;
    ASSERT_EQ(count("select count(*) from itbalcaoa0"), n);

    relogio.restart();
    GravarMovimentoDeReferencia(n);
    const double escritorMs = relogio.nsecsElapsed() / 1e6;

    const PreVendaBalcao p = preVendaDeMaria();
    mensagens->answer("SIM");
    relogio.restart();
    const QString numero = EnviarPreVendaBalcao(p).numero;
    const double envioMs = relogio.nsecsElapsed() / 1e6;
    ASSERT_FALSE(numero.isEmpty());
    ASSERT_EQ(count("select count(*) from ittrans"), n);

    // The same rows, each by a bare insert of its own, in one unit.
    Connection& rede = *ConexaoRede();
    const QString colunas =
        "QtdeRelacionada,codigo,codigofornecedor,sittrib,unidade,descricao,detalhada,empresa,"
        "maquina,empresabaixa,FormaPagamento,classificacaofiscal,tipo,vendedor,tipoproduto,"
        "tipopreco,precovenda,vldesconto,vlacrescimo,icms,basereducao,qtde,total,desconto,"
        "acrescimo,comissao,lote,vlcomissao";
    const ResultSet enviados = rede.query("select " + colunas + " from ittrans order by recno");
    relogio.restart();
    RunInTransaction(rede, [&] {
        rede.execute("insert into transito (numero,empresa,cliente,vendedor,maquina,origem) values "
                     "('BARE','LOJA','MARIA','JOAO','a0','B')");
        for (const auto& linha : enviados.rows) {
            QStringList valores{"'BARE'"};
            for (const auto& v : linha)
                valores << (v ? ColocarAspas(*v) : QStringLiteral("null"));
            rede.execute("insert into ittrans (numero," + colunas + ") values (" + valores.join(',') + ")");
        }
    });
    const double cruMs = relogio.nsecsElapsed() / 1e6;
    std::printf("balcão: %d itens em %.1f ms (%.2f ms por item); escritor de movimento: %.1f ms; razão %.1f\n"
                "envio: %.1f ms; inserções cruas: %.1f ms; razão %.2f\n",
                n, balcaoMs, balcaoMs / n, escritorMs, balcaoMs / escritorMs, envioMs, cruMs,
                envioMs / cruMs);
}

TEST_F(TelaBalcaoTest, UmLeitorPorPortaEntreCaixaEBalcao)
{
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    // Both screens read the reader from the workstation's row as they open.
    ajusteMaquina("LeitorPorta", QString::fromLocal8Bit(ptsname(mestre)));
    ajusteMaquina("LeitorSerial", "Generico");
    caixaTela = new TBalcao;
    caixaTela->caixa().venda.empresa = "LOJA";
    // The cash desk holds the port: the counter opened beside it says so and reads nothing.
    abrir();
    EXPECT_TRUE(mensagens->saw("ANA, um outro programa já está usando a porta, ou a mesma não existe!"));
    delete caixaTela.data();
    ::close(mestre);
}

TEST_F(TelaBalcaoTest, NumeroDeSerieEntraSeuProdutoENumeroDoBalcaoNaoRepete)
{
    db->exec("insert into serie (empresa,codigo,codigobarra) values ('LOJA','P2','SN0001')");
    db->exec("insert into transito (numero,empresa) values ('777','LOJA')");
    opcaoRede("caixavendasemserial");
    abrir();
    digitar(tela->DEntrada, "SN0001");
    EXPECT_EQ(itens("codigo").toStdString(), "P2");
    QTest::keyClick(tela, Qt::Key_F5);
    tela->NumeroBalcao->setText("777");
    QTest::keyClick(tela->NumeroBalcao, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("Este Número de Nota de Balcão já existe Impossível Duplicar"));
}

TEST_F(TelaBalcaoTest, DesligamentoAnormalRetomaAVendaInterrompida)
{
    db->exec("insert into itbalcaoa0 (codigo,descricao,qtde,precovenda,total,tipo,empresa) values "
             "('P1','PRODUTO P1',2,5,10,'B','LOJA')");
    db->exec("update cfbalcaoa0 set cliente='JOSE',vendedor='ANA'");
    DesligamentoAnormal = true;
    abrir();
    DesligamentoAnormal = false;
    EXPECT_EQ(tela->NomeCliente->text(), " JOSE");
    EXPECT_EQ(tela->NomeVendedor->text(), " ANA");
    EXPECT_EQ(tela->TotalDisplay->text(), "10,00");
    // After a normal end the counter opens empty with the default customer and salesperson.
    mensagens->answer("SIM");
    tela->close();
    delete tela.data();
    abrir();
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(tela->NomeCliente->text(), " MARIA");
}

// A pre-sale captured back and interrupted by an abnormal end: its number is gone from the screen,
// but the pre-sale row still holds the layout it came with, and the discount reaches the cash desk.
TEST_F(TelaBalcaoTest, PreVendaCapturadaRetomadaGuardaDescontoEPagamentos)
{
    db->exec("insert into itbalcaoa0 (numero,codigo,descricao,qtde,precovenda,total,tipo,empresa) values "
             "('OR-00000007/26','P1','PRODUTO P1',2,5,10,'B','LOJA')");
    db->exec("update cfbalcaoa0 set cliente='JOSE',vendedor='ANA',tipovenda='Balcão',desconto=2,pagamento1=8,"
             "pagamento2=0,pagamento3=0,pagamento4=0,obs='DINHEIRO 8,00'");
    DesligamentoAnormal = true;
    abrir();
    DesligamentoAnormal = false;
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_TRUE(tela->PnPrevia->isVisible());
    EXPECT_EQ(tela->PreviaValor[0]->text(), "8,00");
    EXPECT_EQ(tela->PreviaDescontoReal->text(), "2,00");
    EXPECT_EQ(tela->PreviaPagamento->toPlainText(), "DINHEIRO 8,00");
    botao("SigaPrevia")->click();
    mensagens->answer("SIM");
    botao("EnviarCaixa")->click();
    EXPECT_EQ(value("select concat_ws('|',cliente,desconto,total,pagamento1) from transito"),
              "JOSE|2.0000|8.0000|8.0000");
}

// A discount given and its items then deleted one by one: leaving the counter, with nothing to
// ask, still takes the discount off the pre-sale row.
TEST_F(TelaBalcaoTest, SairDoBalcaoZeraODescontoMesmoSemItens)
{
    EstadoVariaveis().ListaDireitos = {"balcaoexcluiritem"};
    abrir();
    digitar(tela->DEntrada, "P1");
    db->exec("update cfbalcaoa0 set desconto=2");
    mensagens->answer("SIM");
    botao("BalcaoExcluir")->click();
    ASSERT_EQ(count("select count(*) from itbalcaoa0"), 0);
    tela->close();
    EXPECT_EQ(value("select desconto from cfbalcaoa0"), "0.0000");
}

// A sale resumed without its salesperson: every road a code comes by (the product search, a kit,
// the reader) opens the salesperson's choice first and enters nothing; the code waits in the entry.
TEST_F(TelaBalcaoTest, SemVendedorNenhumCaminhoLancaAntesDaEscolha)
{
    struct Caso
    {
        const char* nome;
        std::function<void(TCaixaBalcao&)> lancar;
        const char* naEntrada; // what the entry holds afterwards
    };
    const Caso casos[] = {
        {"F2, the product search", [](TCaixaBalcao& t) { QTest::keyClick(&t, Qt::Key_F2); }, ""},
        {"a kit picked in the list",
         [this](TCaixaBalcao& t) {
             dialogos.whenOpened<TKitTmpForm>([](TKitTmpForm& f) { f.KitSigaClick(); });
             t.findChild<QPushButton*>("BtKit")->click();
         },
         "KIT1"},
        {"a code handed by the reader", [](TCaixaBalcao& t) { t.EntrarTexto("P1"); }, "P1"},
    };
    // The kit of one P1.
    db->exec("drop table if exists " + TabelaKits());
    db->exec(
        "insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde,descricao) values "
        "('KIT1','LOJA','P1','1',0,1,'UNIDADE')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("update cfbalcaoa0 set cliente='JOSE',vendedor=''");
        liberacao->vendedoresOferecidos.clear();
        liberacao->vendedorEscolhido = "ANA";
        DesligamentoAnormal = true;
        abrir();
        DesligamentoAnormal = false;
        c.lancar(*tela);
        EXPECT_FALSE(liberacao->vendedoresOferecidos.isEmpty());
        EXPECT_EQ(tela->NomeVendedor->text(), " ANA");
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
        EXPECT_EQ(tela->DEntrada->text(), c.naEntrada);
        // With the salesperson chosen the waiting code goes in.
        if (*c.naEntrada) {
            QTest::keyClick(tela->DEntrada, Qt::Key_Return);
            EXPECT_EQ(value("select concat(codigo,'/',vendedor) from itbalcaoa0"), "P1/ANA");
        }
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
}

// F2 is the product search from the entry, not from the sale's grid: there it opens nothing (here
// the search would first ask for the missing salesperson).
TEST_F(TelaBalcaoTest, F2NaGradeNaoAbreABuscaDeProdutos)
{
    db->exec("update cfbalcaoa0 set cliente='JOSE',vendedor=''");
    liberacao->vendedoresOferecidos.clear();
    liberacao->vendedorEscolhido.clear();
    DesligamentoAnormal = true;
    abrir();
    DesligamentoAnormal = false;
    tela->DbgVenda->setFocus();
    QTest::keyClick(tela->DbgVenda, Qt::Key_F2);
    EXPECT_TRUE(liberacao->vendedoresOferecidos.isEmpty());
    tela->DEntrada->setFocus();
    QTest::keyClick(tela->DEntrada, Qt::Key_F2);
    EXPECT_FALSE(liberacao->vendedoresOferecidos.isEmpty());
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
}

// A key typed with no salesperson opens the salesperson's choice and is dropped; with one chosen
// the keys type again.
TEST_F(TelaBalcaoTest, TeclaSemVendedorAbreAEscolhaDoVendedor)
{
    db->exec("update cfbalcaoa0 set cliente='JOSE',vendedor=''");
    liberacao->vendedorEscolhido = "ANA";
    DesligamentoAnormal = true;
    abrir();
    DesligamentoAnormal = false;
    QTest::keyClick(tela->DEntrada, Qt::Key_P);
    EXPECT_FALSE(liberacao->vendedoresOferecidos.isEmpty());
    EXPECT_EQ(tela->NomeVendedor->text(), " ANA");
    EXPECT_EQ(tela->DEntrada->text(), "");
    QTest::keyClicks(tela->DEntrada, "p1");
    EXPECT_EQ(tela->DEntrada->text(), "P1");
}

// Ctrl keys do nothing while the entry holds fewer than 7 characters (Ctrl+Backspace keeps "P1",
// and clears a whole barcode), Ctrl+Enter, a line feed, enters nothing, and Tab stays in the entry.
TEST_F(TelaBalcaoTest, CtrlNaEntradaCurtaLinhaNovaETabNaoSaemDaEntrada)
{
    abrir();
    QTest::keyClicks(tela->DEntrada, "P1");
    QTest::keyClick(tela->DEntrada, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(tela->DEntrada->text(), "P1");
    QTest::keyClick(tela->DEntrada, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    EXPECT_EQ(tela->DEntrada->text(), "P1");
    tela->DEntrada->setText("7891234567890");
    QTest::keyClick(tela->DEntrada, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(tela->DEntrada->text(), "");
    QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    QTest::keyClicks(tela->DEntrada, "P1");
    QTest::keyClick(tela->DEntrada, Qt::Key_Return);
    EXPECT_EQ(itens("codigo"), "P1");
    // Tab keeps the focus in the entry, also from the sale's grid.
    QTest::keyClick(tela->DEntrada, Qt::Key_Tab);
    EXPECT_EQ(tela->focusWidget(), tela->DEntrada);
    tela->DbgVenda->setFocus();
    QTest::keyClick(tela->DbgVenda, Qt::Key_Tab);
    EXPECT_EQ(tela->focusWidget(), tela->DEntrada);
}

TEST_F(TelaBalcaoTest, PreVendaCapturadaVoltaParaAFilaAoFechar)
{
    abrir();
    digitar(tela->DEntrada, "P1");
    QTest::keyClick(tela, Qt::Key_F5);
    botao("SigaPrevia")->click();
    mensagens->answer("SIM");
    botao("EnviarCaixa")->click();
    const QString numero = value("select numero from transito");
    ASSERT_FALSE(numero.isEmpty());
    dialogos.whenOpened<TBalcaoCapturar>([&](TBalcaoCapturar& d) {
        mensagens->answer("SIM");
        digitar(d.BalcaoNumero, numero);
    });
    QTest::keyClick(tela, Qt::Key_F9);
    EXPECT_EQ(tela->PnNumeroVenda->text(), numero);
    EXPECT_EQ(count("select count(*) from transito"), 0);
    // Its payment layout comes back with it.
    QTest::keyClick(tela, Qt::Key_F5);
    EXPECT_EQ(tela->PreviaValor[0]->text(), "5,00");
    EXPECT_FALSE(tela->PreviaPagamento->toPlainText().isEmpty());
    QTest::keyClick(tela, Qt::Key_Escape);
    // Leaving, the salesperson is told and the pre-sale returns under its number.
    mensagens->answer("SIM");
    tela->close();
    EXPECT_TRUE(mensagens->saw("os dados serão devolvidos para a fila de Orçamento"));
    EXPECT_EQ(value("select numero from transito"), numero);
    EXPECT_EQ(count("select count(*) from ittrans where numero=" + ColocarAspas(numero)), 1);
}

TEST_F(TelaBalcaoTest, TabelaDePrecoDoClienteFixaOTipoEOSaldoAparece)
{
    db->exec("insert into cliente (fantasia,preco,limitecredito) values ('MARIA',3,100)");
    EstadoVariaveis().ListaConfigLocal = {"exibirlimite"};
    abrir();
    EXPECT_EQ(tela->CbTipoPreco->currentIndex(), 3);
    EXPECT_FALSE(tela->CbTipoPreco->isEnabled());
    EXPECT_EQ(tela->caixa().venda.tipoPreco, "3");
    EXPECT_TRUE(tela->PnSaldo->isVisibleTo(tela));
    EXPECT_EQ(tela->PnSaldo->text(), "Saldo = 100,00");
    // A customer without a price list gives the choice back.
    db->exec("update cliente set preco=0,limitecredito=0");
    tela->DefinirPrecoBalcao();
    EXPECT_EQ(tela->CbTipoPreco->currentIndex(), 0);
    EXPECT_TRUE(tela->CbTipoPreco->isEnabled());
    EXPECT_FALSE(tela->PnSaldo->isVisibleTo(tela));
}

TEST_F(TelaBalcaoTest, NotaDoEnvioPerguntaEPassaAoLayoutDoPapel)
{
    RelatorioFastAtual().reset();
    ajuste("EnviarCaixaPapel", "Nota balcão Fr3");
    abrir();
    digitar(tela->DEntrada, "P1");
    QTest::keyClick(tela, Qt::Key_F5);
    botao("SigaPrevia")->click();
    mensagens->answer("SIM"); // send
    mensagens->answer("SIM"); // print
    botao("EnviarCaixa")->click();
    EXPECT_TRUE(
        mensagens->saw("deseja imprimir orçamento enviado ao caixa com tipo de papel [Nota balcão Fr3] ?"));
    EXPECT_EQ(count("select count(*) from transito"), 1);
    // The note's template is laid out over the pre-sale just written and printed at once.
    ASSERT_TRUE(RelatorioFastAtual());
    QStringList textos;
    for (const auto& pagina : RelatorioFastAtual()->pages)
        for (const auto& item : pagina.items)
            textos << item.text;
    const QString nota = textos.join('|');
    const QString numero = value("select numero from transito");
    for (const QString& esperado : {"Número: " + numero, QString("Cliente: MARIA"), QString("Vendedor: JOAO"),
                                    QString("PRODUTO P1"), QString("Total: 5,00")})
        EXPECT_TRUE(nota.contains(esperado)) << esperado.toStdString() << "\n" << nota.toStdString();
    EXPECT_FALSE(mensagens->saw("não está disponível"));
}

// The sent pre-sale's template prints on the printer current at start-up, by its name, whatever
// printer a receipt selected since; the default printer is not changed.
TEST_F(TelaBalcaoTest, NotaDoEnvioFr3SaiNaImpressoraDoInicio)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    const QStringList filas{"TelaBalcao_NotaInicio", "TelaBalcao_NotaRecibo"};
    const QString saida = AdicionarFilaCaptura(filas[0]);
    const QString recibo = AdicionarFilaCaptura(filas[1]);
    const QString padrao = NomeImpressoraPadrao();
    const QString inicialAntes = NomeImpressoraInicial, indiceAntes = IndiceImpressora;
    NomeImpressoraInicial = filas[0];
    SelecionarImpressora(filas[1], -1);
    ajuste("EnviarCaixaPapel", "Nota balcão Fr3");
    abrir();
    digitar(tela->DEntrada, "P1");
    QTest::keyClick(tela, Qt::Key_F5);
    botao("SigaPrevia")->click();
    mensagens->answer("SIM"); // send
    mensagens->answer("SIM"); // print
    botao("EnviarCaixa")->click();
    const QString texto = TextoPdf(EsperarSaidaCups(saida)).simplified();
    EXPECT_TRUE(texto.contains("PRODUTO P1")) << texto.toStdString();
    EXPECT_FALSE(QFile::exists(recibo));
    EXPECT_EQ(NomeImpressoraPadrao(), padrao);
    // The next cases print on the default printer again.
    NomeImpressoraInicial = inicialAntes;
    IndiceImpressora = "-1";
    SelecionarImpressora("", -1);
    IndiceImpressora = indiceAntes;
    RemoverFilasCaptura(filas);
}

// The sheet notes of a sent pre-sale: the gross amount, the sale's discount and the net amount of
// its header, the payment lines and the quote observation under them.
TEST_F(TelaBalcaoTest, NotaEmFolhaDoEnvioTrazDescontoEPagamentos)
{
    EstadoVariaveis().ListaConfigLocal = {"caixadescontototalvisivel"};
    ajuste("DescontoMaximo", 50);
    ajusteMaquina("ObsOrcamento", "VALIDO POR 5 DIAS");
    ajuste("EnviarCaixaPapel", "A4");
    RelatorioAtual().reset();
    abrir();
    digitar(tela->DEntrada, "P1*2");
    QTest::keyClick(tela, Qt::Key_F5);
    preencher(tela->PreviaDescontoReal, "1,00");
    preencher(tela->PreviaValor[0], "9,00");
    botao("SigaPrevia")->click();
    const QStringList pagamentos = tela->PreviaPagamento->toPlainText().split('\n');
    mensagens->answer("SIM"); // send
    mensagens->answer("SIM"); // print
    botao("EnviarCaixa")->click();
    ASSERT_TRUE(RelatorioAtual());
    const QString nota = TextosDoRelatorioAtual();
    for (const char* esperado : {"|10,00|", "|1,00|", "|9,00|", "- DINHEIRO", "VALIDO POR 5 DIAS"})
        EXPECT_TRUE(nota.contains(QString::fromUtf8(esperado))) << esperado << "\n" << nota.toStdString();

    // The A5 sheet of the same pre-sale: the same amounts, no fiscal note number.
    const QString numero = value("select numero from transito");
    const NotaCaixaA4 a5 =
        MontarNotaA5Balcao("LOJA", numero, "BALCAO", pagamentos, QDateTime::currentDateTime());
    EXPECT_EQ(a5.Soma.trimmed().toStdString(), "10,00");
    EXPECT_EQ(a5.Desconto.trimmed().toStdString(), "1,00");
    EXPECT_EQ(a5.Liquido.trimmed().toStdString(), "9,00");
    EXPECT_FALSE(a5.nfVisivel);
    EXPECT_EQ(a5.QrMemo1, pagamentos);
    ASSERT_EQ(a5.itens.size(), 1);
    EXPECT_EQ(a5.itens.at(0).detalhada.toStdString(), "PRODUTO P1");
}

// The quote's sheet adds up to its lines: the gross is what the counter shows after the items' own
// discounts, and the payment lines laid out for it are its observation.
TEST_F(TelaBalcaoTest, OrcamentoEmFolhaSomaAsLinhasETrazOsPagamentos)
{
    EstadoVariaveis().ListaConfigLocal = {"balcaoverdesconto"};
    ajuste("BalcaoPapel", "A4");
    RelatorioAtual().reset();
    abrir();
    digitar(tela->DEntrada, "P1*2");
    QTest::keyClick(tela, Qt::Key_F10);
    tela->DescontoP->setText("10");
    QTest::keyClick(tela->DescontoP, Qt::Key_Return);
    ASSERT_EQ(tela->TotalDisplay->text(), "9,00");
    QTest::keyClick(tela, Qt::Key_F5);
    botao("SigaPrevia")->click();
    mensagens->answer("SIM"); // print
    botao("BtOrcamento")->click();
    ASSERT_TRUE(RelatorioAtual());
    const QString nota = TextosDoRelatorioAtual();
    EXPECT_TRUE(nota.contains("Total da Nota R$:|9,00|Total a Pagar R$:|9,00|")) << nota.toStdString();
    EXPECT_TRUE(nota.contains("- F01 - DINHEIRO")) << nota.toStdString();
}

// The item panel shows the item's quantity, price and total; the quantity is typed there with
// the right to change it and goes through the item rules; the sale's total leaves the item out
// while the panel is open.
TEST_F(TelaBalcaoTest, PainelDoItemMudaAQuantidadeComODireito)
{
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal = {"balcaoverdesconto"};
    struct Caso
    {
        QStringList direitos;
        const char* quantidade;
        const char* item; // qtde:vldesconto:total of P1
        const char* mensagem;
    };
    const Caso casos[] = {
        {{"balcaoalterarqtde"}, "3", "3:1.5:13.5", ""},
        {{"balcaoalterarqtde"}, "1,5", "1.5:0.75:6.75", ""},
        {{}, "3", "1:0.5:4.5", ""},
        {{"balcaoalterarqtde"}, "-2", "1:5", "não são permitidos valores negativos"}, // nothing applied
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.quantidade) + (c.direitos.isEmpty() ? " sem direito" : ""));
        EstadoVariaveis().ListaDireitos = c.direitos;
        mensagens->shown.clear();
        abrir();
        digitar(tela->DEntrada, "P2");
        digitar(tela->DEntrada, "P1");
        ASSERT_EQ(tela->TotalDisplay->text(), "12,00");
        tela->DbgVenda->setCurrentIndex(tela->DbgVenda->model()->index(1, 1));
        QTest::keyClick(tela, Qt::Key_F10);
        ASSERT_TRUE(tela->PnDesconto->isVisible());
        EXPECT_EQ(tela->DbCodigo->text(), "P1");
        EXPECT_EQ(tela->DbQuantidade->text(), "1");
        EXPECT_EQ(tela->DbDescontoUnitario->text(), "5,00");
        EXPECT_EQ(tela->DbValorTotal->text(), "5,00");
        EXPECT_TRUE(tela->DbDescontoUnitario->isReadOnly());
        EXPECT_EQ(tela->DbQuantidade->isReadOnly(), c.direitos.isEmpty());
        EXPECT_EQ(tela->TotalDisplay->text(), "7,00");
        if (!tela->DbQuantidade->isReadOnly())
            tela->DbQuantidade->setText(c.quantidade);
        QTest::keyClick(tela->DbQuantidade, Qt::Key_Return);
        EXPECT_EQ(tela->focusWidget(), tela->DescontoP);
        tela->DescontoP->setText("10");
        QTest::keyClick(tela->DescontoP, Qt::Key_Return);
        EXPECT_EQ(value("select concat_ws(':',qtde*1e0,vldesconto*1e0,total*1e0) from itbalcaoa0 where "
                        "codigo='P1'"),
                  c.item);
        if (*c.mensagem) {
            EXPECT_TRUE(mensagens->saw(c.mensagem));
        }
        // Left with Esc, the panel gives the item back to the total (a refusal left it open).
        if (!tela->PnDesconto->isVisible())
            QTest::keyClick(tela, Qt::Key_F10);
        ASSERT_TRUE(tela->PnDesconto->isVisible());
        QTest::keyClick(tela, Qt::Key_Escape);
        EXPECT_FALSE(tela->PnDesconto->isVisible());
        EXPECT_EQ(tela->TotalDisplay->text(),
                  ValorTela(7 + value("select total from itbalcaoa0 where codigo='P1'").toDouble()));
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
        db->exec("delete from itbalcaoa0");
    }
    EstadoVariaveis().ListaConfigLocal = locais;
}

TEST_F(TelaBalcaoTest, PainelDoItemDaDescontoEMedidas)
{
    EstadoVariaveis().ListaConfigLocal = {"balcaoverdesconto", "usarmetrocubico"};
    abrir();
    digitar(tela->DEntrada, "P1*2");
    QTest::keyClick(tela, Qt::Key_F10);
    ASSERT_TRUE(tela->PnDesconto->isVisible());
    tela->DescontoP->setText("10");
    QTest::keyClick(tela->DescontoP, Qt::Key_Return);
    EXPECT_EQ(itens("cast(vldesconto as double),cast(total as double)").toStdString(), "1:9");
    EXPECT_EQ(tela->TotalDisplay->text(), "9,00");
    // By measure: 2 × 1,5 pieces at 5,00.
    QTest::keyClick(tela, Qt::Key_F10);
    tela->DbAltura->setText("2");
    tela->DbLargura->setText("1,5");
    QTest::keyClick(tela->DbQtde, Qt::Key_Return);
    EXPECT_EQ(itens("cast(qtde as double),cast(total as double),descricao").toStdString(),
              "3:15:PRODUTO P1 [L=1,5 A=2 E=1]");
}

// The item panel works the item's gross, its discount and its total exactly, each rounded once at
// the cent with the halves up: half a unit at 5,35 is 2,68 (the doubles made it 2,67, and 20% of
// it 0,53), 20% of that 0,54 and the total 2,675 − 0,54 = 2,14.
TEST_F(TelaBalcaoTest, PainelDoItemDescontaAoCentavoExato)
{
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal = {"balcaoverdesconto"};
    EstadoVariaveis().ListaDireitos = {"balcaoalterarqtde"};
    produto("P9", 10, ",precovenda,precocompra", ",5.35,5");
    abrir();
    digitar(tela->DEntrada, "P9");
    QTest::keyClick(tela, Qt::Key_F10);
    ASSERT_TRUE(tela->PnDesconto->isVisible());
    tela->DbQuantidade->setText("0,5");
    QTest::keyClick(tela->DbQuantidade, Qt::Key_Return);
    ASSERT_EQ(tela->focusWidget(), tela->DescontoP);
    tela->DescontoP->setText("20");
    QTest::keyClick(tela->DescontoP, Qt::Key_Return);
    EXPECT_EQ(itens("cast(qtde as double),cast(vldesconto as double),cast(total as double)").toStdString(),
              "0.5:0.54:2.14");
    EXPECT_EQ(tela->TotalDisplay->text(), "2,14");
    EstadoVariaveis().ListaConfigLocal = locais;
}

// Esc leaves the item panel with the item as it was, the sale's total back, and the salesperson
// typing in the entry again.
TEST_F(TelaBalcaoTest, EscNoPainelDoItemVoltaAEntradaSemMudarOItem)
{
    ASSERT_NO_FATAL_FAILURE(painelDoItemComDoisP1());
    tela->DescontoP->setText("10");
    QTest::keyClick(tela->DescontoP, Qt::Key_Escape);
    EXPECT_FALSE(tela->PnDesconto->isVisible());
    EXPECT_EQ(itens("cast(ifnull(vldesconto,0) as double),cast(total as double)").toStdString(), "0:10");
    EXPECT_EQ(tela->TotalDisplay->text(), "10,00");
    EXPECT_EQ(tela->focusWidget(), tela->DEntrada);
}

TEST_F(TelaBalcaoTest, CoresDasLinhasDoItem)
{
    abrir();
    digitar(tela->DEntrada, "P1");
    digitar(tela->DEntrada, "P2");
    db->exec("update itbalcaoa0 set tipo='D' where codigo='P2'");
    db->exec("update itbalcaoa0 set empresa='FILIAL' where codigo='P1'");
    tela->caixa().AbrirItens();
    QAbstractItemModel* m = tela->DbgVenda->model();
    auto cor = [&](const QString& codigo, int papel) {
        for (int linha = 0; linha < m->rowCount(); ++linha)
            if (m->index(linha, 1).data().toString() == codigo)
                return m->index(linha, 2).data(papel).value<QColor>();
        return QColor();
    };
    EXPECT_EQ(cor("P2", Qt::BackgroundRole), QColor(Qt::cyan));    // returned
    EXPECT_EQ(cor("P1", Qt::BackgroundRole), QColor(249, 124, 0)); // another company
    EXPECT_EQ(cor("P1", Qt::ForegroundRole), QColor(Qt::white));
}

// The clock shows the working date with its weekday and the server's hour and minute, and ticks
// every minute; the date and clock panels and the clock picture pop the calendar up.
TEST_F(TelaBalcaoTest, RelogioECalendarioDosPaineisDeDataEHora)
{
    const QDate dataAntes = DataServidor;
    const QString textoAntes = DataHoraServidorTexto;
    DataServidor = QDate(2026, 12, 15);
    DataHoraServidorTexto = "15/12/2026 07:45:12";
    abrir();
    EXPECT_EQ(tela->DataNow->text(), " Ter, 15/12/26");
    EXPECT_EQ(tela->HoraNow->text(), " 07:45");
    EXPECT_TRUE(tela->Relogio->isActive());
    EXPECT_EQ(tela->Relogio->interval(), Clock::scaled(60000));
    DataHoraServidorTexto = "16/12/2026 00:01:59";
    DataServidor = QDate(2026, 12, 16);
    tela->RelogioTimer();
    EXPECT_EQ(tela->DataNow->text(), " Qua, 16/12/26");
    EXPECT_EQ(tela->HoraNow->text(), " 00:01");
    DataServidor = dataAntes;
    DataHoraServidorTexto = textoAntes;

    for (QLabel* painel : {tela->DataNow, tela->HoraNow, tela->ImRelogio}) {
        int abertos = 0;
        dialogos.whenOpened<TCalendario>([&](TCalendario& cal) {
            ++abertos;
            cal.BtEsc->click();
        });
        QTest::mouseClick(painel, Qt::LeftButton);
        EXPECT_EQ(abertos, 1) << painel->objectName().toStdString();
    }
}

// The multiplier typed on the on-screen keyboard of the quantity panel is the quantity of the
// next item; zero, a negative or a cancelled keyboard leaves 1 or the previous multiplier.
TEST_F(TelaBalcaoTest, TecladoDaQuantidadeDefineOMultiplicador)
{
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','00123','TECLADO','UN','S','Produto',50,2)");
    abrir();
    const struct
    {
        const char* digitado;
        bool confirma;
        double multiplicador;
        const char* painel;
    } casos[] = {
        {"3", true, 3, "3"},  {"1,5", true, 1.5, "1.5"}, {"0", true, 1, "1"},
        {"-2", true, 1, "1"}, {"7", false, 1, "1"},
    };
    for (const auto& c : casos) {
        bool aberto = false;
        dialogos.whenOpened<TGeralTeclado>([&](TGeralTeclado& t) {
            aberto = true;
            t.MemoNumero->setPlainText(c.digitado);
            if (c.confirma)
                t.NumeroSigaClick();
            else
                t.reject();
        });
        QTest::mouseClick(tela->QtdeDisplay, Qt::LeftButton);
        EXPECT_TRUE(aberto) << c.digitado;
        EXPECT_DOUBLE_EQ(tela->caixa().venda.multiplicador, c.multiplicador) << c.digitado;
        EXPECT_EQ(tela->QtdeDisplay->text(), c.painel) << c.digitado;
    }
    dialogos.whenOpened<TGeralTeclado>([](TGeralTeclado& t) {
        t.MemoNumero->setPlainText("4");
        t.NumeroSigaClick();
    });
    QTest::mouseClick(tela->QtdeDisplay, Qt::LeftButton);
    ASSERT_TRUE(tela->EntrarTexto("00123"));
    EXPECT_EQ(itens("codigo,qtde"), "00123:4.0000");
    EXPECT_EQ(tela->QtdeDisplay->text(), "1") << "the multiplier serves one item";
}

// A multiplier typed at the counter that is none, not a number or below zero is refused in the
// counter's words, and nothing goes in.
TEST_F(TelaBalcaoTest, MultiplicadorRecusadoNasPalavrasDoBalcao)
{
    abrir();
    const struct
    {
        const char* digitado;
        const char* mensagem;
    } casos[] = {
        {"*0", ", Informe a Quantidade a multiplicar !!!"},
        {"*ABC", ", Informe a Quantidade a multiplicar !!!"},
        {"*-2", ", a Quantidade a multiplicar não pode ser negativa !!!"},
        {"P1*0", ", Informe a Quantidade a multiplicar !!!"},
        {"P1*-2", ", a Quantidade a multiplicar não pode ser negativa !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens->shown.clear();
        EXPECT_FALSE(tela->EntrarTexto(c.digitado));
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
    }
}

// A click back in the entry leaves the pre-sale panel and the item's panel; the total the item's
// panel changed comes back.
TEST_F(TelaBalcaoTest, CliqueNaEntradaFechaOsPaineis)
{
    painelDoItemComDoisP1();
    QApplication::setActiveWindow(tela);
    EXPECT_EQ(tela->TotalDisplay->text(), "0,00");
    QTest::mouseClick(tela->DEntrada, Qt::LeftButton);
    EXPECT_FALSE(tela->PnDesconto->isVisible());
    EXPECT_EQ(tela->TotalDisplay->text(), "10,00");
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_TRUE(tela->PnPrevia->isVisible());
    QTest::mouseClick(tela->DEntrada, Qt::LeftButton);
    EXPECT_FALSE(tela->PnPrevia->isVisible());
    EXPECT_EQ(tela->focusWidget(), tela->DEntrada);
}

// At the counter a multiplier serves the next code entered, written or refused: after a refusal
// the next item goes in one at a time.
TEST_F(TelaBalcaoTest, MultiplicadorVoltaAUmDepoisDeUmaRecusa)
{
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','PARADO','PRODUTO PARADO','UN','N','Produto',50,2)");
    abrir();
    const struct
    {
        const char* recusado;
        const char* mensagem;
    } casos[] = {
        {"NAOEXISTE", "] não existe, verifique !!!"},
        {"PARADO", "] inativo. verifique no cadastro de estoque !!!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recusado);
        db->exec("delete from itbalcaoa0");
        mensagens->shown.clear();
        digitar(tela->DEntrada, "*3");
        EXPECT_EQ(tela->QtdeDisplay->text(), "3");
        digitar(tela->DEntrada, c.recusado);
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(tela->QtdeDisplay->text(), "1");
        digitar(tela->DEntrada, "P1");
        EXPECT_EQ(itens("codigo,qtde"), "P1:1.0000");
    }
}

// A shortage typed at the counter answers to the quotes' option "estoquenegativoorcamento" (a
// yellow warning, the item goes in), at the cash desk to "EstoqueNegativo" alone; the counter's
// lines are "B", the cash desk's "C". Three units asked of a product with one in stock; a recount
// offered is declined.
TEST_F(TelaBalcaoTest, SaldoInsuficienteSegueAOrigemDaEntrada)
{
    struct Caso
    {
        bool balcao;
        bool negativo;             // "EstoqueNegativo"
        bool negativoOrcamento;    // "estoquenegativoorcamento"
        const char* caixaMostrada; // title of the balance box; empty: none
        bool recontagem;           // the recount was offered
        const char* linhas;        // codigo:tipo of the rows written; empty: none
    };
    const Caso casos[] = {
        {true, false, false, "Saldo insuficiente", true, ""},
        {true, true, false, "Saldo insuficiente", true, ""},
        {true, false, true, "Alerta Saldo", false, "P1:B:3.0000"},
        {true, true, true, "", false, "P1:B:3.0000"},
        {false, false, false, "Saldo insuficiente", true, ""},
        {false, true, false, "Saldo insuficiente", false, ""},
        {false, false, true, "Saldo insuficiente", true, ""},
        {false, true, true, "", false, "P1:C:3.0000"},
    };
    db->exec("update estoque set saldo=1 where codigo='P1'");
    abrir();
    novoCaixa();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.balcao ? "balcao" : "caixa") + (c.negativo ? " EstoqueNegativo" : "") +
                     (c.negativoOrcamento ? " estoquenegativoorcamento" : ""));
        db->exec("delete from cfblob");
        if (c.negativo)
            opcaoRede("EstoqueNegativo");
        if (c.negativoOrcamento)
            opcaoRede("estoquenegativoorcamento");
        db->exec("delete from itbalcaoa0");
        mensagens->shown.clear();
        bool lancou = false;
        if (c.balcao) {
            tela->EntrarTexto("*3");
            lancou = tela->EntrarTexto("P1");
        } else {
            try {
                entrada->Entrar("*3");
                lancou = entrada->Entrar("P1");
            } catch (const SilentAbort&) {
            }
        }
        QStringList titulos;
        for (const auto& m : mensagens->shown)
            if (m.title == "Saldo insuficiente" || m.title == "Alerta Saldo")
                titulos << m.title;
        EXPECT_EQ(titulos.join('|'), QString::fromUtf8(c.caixaMostrada));
        EXPECT_EQ(mensagens->saw("Deseja que reconte o código [P1]"), c.recontagem);
        EXPECT_EQ(lancou, *c.linhas != 0);
        EXPECT_EQ(itens("codigo,tipo,qtde"), QString::fromUtf8(c.linhas));
    }
    db->exec("delete from cfblob");
    mensagens->shown.clear();
}

// The company logo at the top, the product's own picture beside the sale once it is entered.
TEST_F(TelaBalcaoTest, LogoEFiguraDoProduto)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::red);
    const QString arquivo = pasta.filePath("foto.png");
    ASSERT_TRUE(foto.save(arquivo));
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda,"
             "LocalFotoProduto) values ('LOJA','00777','FOTO','UN','S','Produto',50,2," +
             ColocarAspas(arquivo) + ")");
    auto& estado = EstadoVariaveis();
    const QImage logoAntes = estado.EmpresaLogo;
    const QStringList locaisAntes = estado.ListaConfigLocal;
    QImage logo(64, 64, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    estado.EmpresaLogo = logo;
    estado.ListaConfigLocal << "mostrefotoproduto";
    // The customer's and salesperson's pictures and the "siga" glyph come from the program folder.
    ASSERT_TRUE(QDir(pasta.path()).mkpath("bmp"));
    for (const char* nome : {"bmp/cliente.bmp", "bmp/vendedor.bmp", "bmp/siga.bmp"}) {
        QImage figura(16, 16, QImage::Format_RGB32);
        figura.fill(Qt::green);
        ASSERT_TRUE(figura.save(pasta.filePath(nome), "BMP"));
    }
    const QString pastaAntes = PastaSistema;
    PastaSistema = pasta.path();
    abrir();
    PastaSistema = pastaAntes;
    estado.EmpresaLogo = logoAntes;
    estado.ListaConfigLocal = locaisAntes;
    EXPECT_FALSE(tela->ImLogo->pixmap().isNull());
    EXPECT_EQ(tela->ImLogo->pixmap().height(), 48);
    for (QLabel* figura : {tela->ImCliente, tela->ImVendedor})
        EXPECT_EQ(figura->pixmap().size(), QSize(16, 16)) << figura->objectName().toStdString();
    for (const char* nome : {"SigaPrevia", "BtOrcamento", "BalcaoEsc", "BalcaoCalculo", "BalcaoDesconto"})
        EXPECT_FALSE(botao(nome)->icon().isNull()) << nome;
    ASSERT_TRUE(tela->EntrarTexto("00777"));
    const QImage mostrada = tela->ImFigura->pixmap().toImage();
    ASSERT_FALSE(mostrada.isNull());
    EXPECT_EQ(QColor(mostrada.pixel(mostrada.width() / 2, mostrada.height() / 2)), QColor(Qt::red));
}

// With the display option on, the customer display on this machine's port shows the counter
// free, then the total after each item; with the option off it gets nothing.
// A machine with a scale: the counter shows the weighing window beside the sale, in the system's
// solid colour, and a weighable product rung up takes the weight the scale reads; the window
// closes with the counter.
TEST_F(TelaBalcaoTest, BalancaDaMaquinaPesaNaJanelaAoLadoDaVenda)
{
    // A Toledo scale on a pseudo-terminal answering every request (ENQ) with 1,250 kg.
    const DisplayClientePty balanca;
    ASSERT_TRUE(balanca.aberto());
    std::atomic<bool> parar{false};
    std::thread peso([&] {
        char c;
        while (!parar) {
            pollfd p{balanca.mestre, POLLIN, 0};
            if (poll(&p, 1, 50) > 0 && ::read(balanca.mestre, &c, 1) == 1 && c == '\x05')
                (void)!::write(balanca.mestre,
                               "\x02"
                               "001250\x03",
                               8);
        }
    });
    const AmbienteDispositivos ambiente = AmbienteDispositivosAtual();
    const auto fim = qScopeGuard([&] {
        parar = true;
        peso.join();
        AmbienteDispositivosAtual() = ambiente;
    });
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    AmbienteDispositivosAtual() = {pasta.path(), pasta.filePath("dev"), pasta.filePath("sys")};
    const QString link = pasta.filePath("balanca");
    ASSERT_TRUE(QFile::link(balanca.porta, link));
    {
        QFile portas(pasta.filePath("portas.ini"));
        ASSERT_TRUE(portas.open(QIODevice::WriteOnly));
        portas.write(("[Portas]\nCOM4=" + link + "\n").toUtf8());
    }
    ajuste("Balanca", "Toledo Genérica");
    ajuste("PortaBalanca", 4);
    ajuste("BalancaBaudrate", 2);
    db->exec("update estoque set pesavel='S' where codigo='P1'");

    // A scale port that does not open is told, and the counter opens without the window.
    ajuste("PortaBalanca", 9);
    const int antes = mensagens->count();
    abrir();
    EXPECT_EQ(mensagens->count(), antes + 1);
    EXPECT_FALSE(tela->findChild<TGeralBalanca*>());
    tela->close();
    delete tela.data();

    ajuste("PortaBalanca", 4);
    abrir();
    QPointer<TGeralBalanca> janela = tela->findChild<TGeralBalanca*>();
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->palette().color(QPalette::Window), EstadoVariaveis().CorSolida);
    digitar(tela->DEntrada, "P1");
    EXPECT_EQ(value("select concat(round(qtde,3)*1e0,'|',round(total,2)*1e0) from itbalcaoa0"), "1.25|6.25");
    EXPECT_EQ(janela->PesoAntes->text(), "Antes = 1,250");

    mensagens->answer("SIM");
    tela->close();
    delete tela.data();
    EXPECT_FALSE(janela);
}

TEST_F(TelaBalcaoTest, DisplayDoClienteMostraTotalEBalcaoLivre)
{
    const DisplayClientePty display;
    ASSERT_TRUE(display.aberto());
    ajuste("DisplayPorta", display.porta);
    db->exec(
        "insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo,precovenda) values "
        "('LOJA','00123','DISPLAY','UN','S','Produto',50,2.5)");
    const auto lido = [&] { return display.lido(); };
    auto& estado = EstadoVariaveis();
    const QStringList locaisAntes = estado.ListaConfigLocal;
    estado.ListaConfigLocal << "displaytorregertec";
    abrir();
    EXPECT_TRUE(lido().endsWith(QByteArray("\x0C\x1F\x24\x01\x01  Balcao Livre")));
    ASSERT_TRUE(tela->EntrarTexto("00123"));
    EXPECT_TRUE(lido().endsWith(QByteArray("\x0C\x1F\x24\x01\x01 Total = 2,50")));
    estado.ListaConfigLocal = locaisAntes;
    ASSERT_TRUE(tela->EntrarTexto("00123"));
    EXPECT_EQ(lido(), QByteArray()) << "the option off writes nothing";
}

// The quote capture by date and name: a typed date that does not exist stops the search with its
// message, even with a name typed; a short year is this century's; several quotes found stay in
// the list with the advice to double-click one (the list, hidden by the show-captures option off,
// then shows them); the date is typed by its digits into its mask.
TEST_F(TelaBalcaoTest, CapturaDeOrcamentoRecusaDataInexistenteEListaOsAchados)
{
    db->exec("insert into os (empresa,numero,tipo,cliente,total,data) values "
             "('LOJA','OR-00000004/a0','3','MARTA',3,'2026-11-20'),"
             "('LOJA','OR-00000005/a0','3','MARIA',5,'2026-12-01'),"
             "('LOJA','OR-00000006/a0','3','MARIO',7,'2026-12-03')");
    abrir();
    bool aberto = false;
    dialogos.whenOpened<TCaixaCapturarOrcamento>([&](TCaixaCapturarOrcamento& d) {
        aberto = true;
        EXPECT_FALSE(d.DbgCapturarOrcamento->isVisible()) << "the show-captures option is off";
        const QString recusa =
            NomeUsuario + " a data para capturar orçamento está Incorreta, por favor Verifique.";
        for (const char* nome : {"", "MAR"}) {
            SCOPED_TRACE(nome);
            d.OrcamentoData->setText("31/02/2026");
            d.OrcamentoNome->setText(nome);
            d.Pesquisar();
            EXPECT_EQ(mensagens->last().text, recusa);
            EXPECT_EQ(mensagens->last().focus, d.OrcamentoData);
            EXPECT_EQ(d.DbgCapturarOrcamento->rowCount(), 0) << "no search was made";
        }
        d.OrcamentoData->setText("01/12/26");
        d.OrcamentoNome->setText("MAR");
        d.Pesquisar();
        EXPECT_EQ(d.DbgCapturarOrcamento->rowCount(), 2);
        EXPECT_TRUE(d.DbgCapturarOrcamento->isVisible());
        EXPECT_EQ(mensagens->last().text, NomeUsuario +
                                              ", foram encontrados mais de 1 resultado na pesquisa "
                                              "duplo click sobre o número desejado para continuar.");
        EXPECT_FALSE(d.capturado);
        // The date is typed by its digits, the slashes standing in the box: from 03/12/2026 on
        // only MARIO's quote is found, and asked about.
        d.OrcamentoData->clear();
        d.OrcamentoData->setFocus();
        d.OrcamentoData->setCursorPosition(0);
        QTest::keyClicks(d.OrcamentoData, "03122026");
        EXPECT_EQ(d.OrcamentoData->text(), "03/12/2026");
        mensagens->answer("NAO");
        d.Pesquisar();
        EXPECT_EQ(d.DbgCapturarOrcamento->rowCount(), 1);
        EXPECT_TRUE(mensagens->saw("[OR-00000006/a0] Pertence a [MARIO] no valor de [7,00] ?"));
        d.reject();
    });
    botao("BtCapturarOr")->click();
    EXPECT_TRUE(aberto);
}

// The lists of both capture dialogs answer the keyboard: Down leaves the number for the list, Up
// on its first row goes back, Delete removes nothing, Enter captures the current row (the quote
// after its question). The quote list has orange titles, and a quote of an even record number is
// painted light blue.
TEST_F(TelaBalcaoTest, ListasDeCapturaPeloTeclado)
{
    const QStringList locais = EstadoVariaveis().ListaConfigLocal;
    EstadoVariaveis().ListaConfigLocal = {"balcaoverorcamentocapturar"};
    db->exec("insert into os (recno,empresa,numero,tipo,maquina,cliente,total,data) values "
             "(7,'LOJA','OR-00000007/a0','3','a0','MARTA',3,'2026-11-20'),"
             "(8,'LOJA','OR-00000008/a0','3','a0','MARIA',5,'2026-12-01')");
    db->exec("insert into osdet (empresa,numero,maquina,codigo,descricao,qtde,precovenda,total,tipo) values "
             "('LOJA','OR-00000008/a0','a0','P1','PRODUTO P1',1,5,5,'')");
    abrir();
    dialogos.whenOpened<TCaixaCapturarOrcamento>([&](TCaixaCapturarOrcamento& d) {
        QTableWidget* g = d.DbgCapturarOrcamento;
        ASSERT_EQ(g->rowCount(), 2);
        // The titles orange with black letters.
        EXPECT_EQ(g->model()->headerData(2, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(),
                  QColor(255, 128, 64));
        EXPECT_EQ(g->model()->headerData(2, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
                  QColor(Qt::black));
        for (int i = 0; i < 2; ++i) {
            const bool par = g->item(i, 0)->text().toInt() % 2 == 0;
            EXPECT_EQ(g->item(i, 5)->background().color() == QColor(223, 239, 255), par) << i;
        }
        d.OrcamentoNumero->setFocus();
        QTest::keyClick(d.OrcamentoNumero, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), g);
        EXPECT_EQ(g->currentRow(), 0);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(g->rowCount(), 2);
        QTest::keyClick(g, Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), d.OrcamentoNumero);
        QTest::keyClick(d.OrcamentoNumero, Qt::Key_Down);
        // The list is newest first: its first row is the quote of MARIA.
        ASSERT_EQ(g->item(0, 5)->text(), "MARIA");
        mensagens->answer("SIM");
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_TRUE(mensagens->saw(", o documento a ser capturada Pertence a [MARIA] no valor de [5,00] ?"));
    });
    botao("BtCapturarOr")->click();
    EXPECT_EQ(itens("codigo"), "P1");
    EXPECT_EQ(count("select count(*) from os where numero='OR-00000008/a0'"), 0);
    db->exec("delete from itbalcaoa0");

    db->exec("insert into transito (numero,empresa,cliente,vendedor,maquina,origem,total) values "
             "('OR-00000011/a0','LOJA','MARIA','JOAO','a0','B',5)");
    db->exec("insert into ittrans (numero,empresa,codigo,descricao,qtde,precovenda,total,tipo) values "
             "('OR-00000011/a0','LOJA','P1','PRODUTO P1',1,5,5,'')");
    dialogos.whenOpened<TBalcaoCapturar>([&](TBalcaoCapturar& d) {
        QTableWidget* g = d.DbgCapturarBalcao;
        ASSERT_EQ(g->rowCount(), 1);
        d.BalcaoNumero->setFocus();
        QTest::keyClick(d.BalcaoNumero, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), g);
        QTest::keyClick(g, Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), d.BalcaoNumero);
        QTest::keyClick(d.BalcaoNumero, Qt::Key_Down);
        QTest::keyClick(g, Qt::Key_Return);
    });
    QTest::keyClick(tela, Qt::Key_F9);
    EXPECT_EQ(tela->PnNumeroVenda->text(), "OR-00000011/a0");
    EXPECT_EQ(itens("codigo"), "P1");
    EXPECT_EQ(count("select count(*) from transito"), 0);
    EstadoVariaveis().ListaConfigLocal = locais;
}

// A captured quote's price list, as the counter's list names it, becomes the sale's list: the
// list shows it and the products typed next are priced by it, without the price choice.
TEST_F(TelaBalcaoTest, OrcamentoCapturadoTrazSuaListaDePreco)
{
    abrir();
    const QString lista = tela->CbTipoPreco->itemText(2);
    ASSERT_FALSE(lista.isEmpty());
    db->exec("update estoque set precopromocao=4 where codigo='P2'");
    db->exec("insert into os (empresa,numero,tipo,maquina,cliente,vendedor,total,data,tiposervico) values "
             "('LOJA','OR-00000009/a0','3','a0','MARIA','JOAO',5,'2026-12-01','" +
             lista + "')");
    db->exec("insert into osdet (empresa,numero,maquina,codigo,descricao,qtde,precovenda,total,tipo) values "
             "('LOJA','OR-00000009/a0','a0','P1','PRODUTO P1',1,5,5,'')");
    dialogos.whenOpened<TCaixaCapturarOrcamento>([&](TCaixaCapturarOrcamento& d) {
        mensagens->answer("SIM");
        digitar(d.OrcamentoNumero, "9");
        QTest::keyClick(d.OrcamentoData, Qt::Key_Return);
        QTest::keyClick(d.OrcamentoNome, Qt::Key_Return);
    });
    botao("BtCapturarOr")->click();
    EXPECT_EQ(itens("codigo"), "P1");
    EXPECT_EQ(tela->CbTipoPreco->currentIndex(), 2);
    EXPECT_EQ(tela->caixa().venda.tipoPreco, "2");
    digitar(tela->DEntrada, "P2");
    EXPECT_EQ(itens("codigo,cast(precovenda as double)"), "P1:5 P2:4");
}

// "Grade" is there only where products have grids; it opens the current item's quantities by size
// and colour, kept under the machine's code and the item's number, and says why when it cannot.
TEST_F(TelaBalcaoTest, GradeDoItemAtualPeloBotao)
{
    tabelas({"gradedesc1", "gradedesc2"});
    db->exec("delete from grade");
    db->exec("delete from grademovimento");
    abrir();
    EXPECT_TRUE(botao("BtGrade")->isHidden());
    delete tela.data();
    // Some product of the shop has a grid; the items' own rows are written as a grid entry leaves them.
    db->exec("insert into grade (id_estoque) values (999)");
    abrir();
    ASSERT_FALSE(botao("BtGrade")->isHidden());
    QString legenda, solicitado;
    dialogos.whenOpened<TGradeLancamento>([&](TGradeLancamento& g) {
        legenda = g.windowTitle();
        solicitado = QString::number(g.distribuicao().solicitado(), 'g', 10);
        g.reject();
    });
    const struct
    {
        const char* nome;
        std::function<void()> preparar;
        const char* mensagem; // the notice, or "" when the grid opens
    } casos[] = {
        {"venda vazia", [] {}, "ANA arquivo vazio !!!"},
        {"item sem grade", [&] { digitar(tela->DEntrada, "P1"); },
         "ANA não existe movimentação de grade relacionado a esse registro !!!"},
        {"item com grade",
         [&] {
             digitar(tela->DEntrada, "*3");
             digitar(tela->DEntrada, "P2");
             const QString recno = value("select max(recno) from itbalcaoa0");
             db->exec(
                 "insert into grademovimento (empresa,numero,maquina,codigo,id_grade,tipo,qtde,id_vendadet) "
                 "values ('LOJA','','a0','P2',1,'3',3,'a0" +
                 recno + "')");
             // The grid's current row is the item the button is about.
             QAbstractItemModel* m = tela->DbgVenda->model();
             for (int linha = 0; linha < m->rowCount(); ++linha)
                 if (m->index(linha, 1).data().toString() == "P2")
                     tela->DbgVenda->setCurrentIndex(m->index(linha, 1));
         },
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        mensagens->shown.clear();
        dialogos.windowsRun.clear();
        botao("BtGrade")->click();
        if (*c.mensagem) {
            ASSERT_FALSE(mensagens->shown.empty());
            EXPECT_EQ(mensagens->last().text, QString::fromUtf8(c.mensagem));
            EXPECT_EQ(mensagens->last().title + "|" + mensagens->last().kind, "Atenção !!!|ERRO");
            EXPECT_FALSE(dialogos.windowsRun.contains("TGradeLancamento"));
        } else {
            EXPECT_TRUE(dialogos.windowsRun.contains("TGradeLancamento"));
            // The counter's items are quotes to the grid, and the whole quantity is the item's.
            EXPECT_TRUE(legenda.contains("Orçamento")) << legenda.toStdString();
            EXPECT_EQ(solicitado, "3");
        }
    }
}

// The company choice offers the companies the user may work in (the workstation's list the login
// builds), not every company of the group.
TEST_F(TelaBalcaoTest, EmpresasDoBalcaoSaoAsQueOUsuarioPodeVer)
{
    db->exec("delete from " + db->name() + "tmp.tempempresava0");
    db->exec("insert into " + db->name() + "tmp.tempempresava0 (Descricao) values ('LOJA')");
    abrir();
    QStringList oferecidas;
    for (int i = 0; i < tela->CbEmpresaBalcao->count(); ++i)
        oferecidas << tela->CbEmpresaBalcao->itemText(i);
    EXPECT_EQ(oferecidas, QStringList{"LOJA"});
    EXPECT_EQ(tela->CbEmpresaBalcao->currentText(), "LOJA");
}

// The machine's price type: blank or "1" leaves the choice free; the lowest of the digits 2 to 5
// fixes that list; a setting without any of them selects none, the sale's type then "-1" (or
// "0", every price, where the list has no "Todos").
TEST_F(TelaBalcaoTest, TipoDePrecoDaMaquinaAoAbrir)
{
    const struct
    {
        const char* aplicar;
        bool semTodos; // the machine's option "balcaoprecotodos"
        int indice;
        bool livre;
        const char* tipoVenda;
    } casos[] = {
        {"", false, 0, true, ""},    {"1", false, 0, true, ""},    {"25", false, 1, false, "1"},
        {"3", false, 2, false, "2"}, {"9", false, -1, true, "-1"}, {"9", true, -1, true, ""},
        {"2", true, 1, false, "2"},  {"5", true, 3, false, "4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.aplicar) + (c.semTodos ? " sem Todos" : ""));
        ajuste("TipoPrecoAplicar", c.aplicar);
        EstadoVariaveis().ListaConfigLocal = c.semTodos ? QStringList{"balcaoprecotodos"} : QStringList{};
        abrir();
        EXPECT_EQ(tela->CbTipoPreco->currentIndex(), c.indice);
        EXPECT_EQ(tela->CbTipoPreco->isEnabled(), c.livre);
        EXPECT_EQ(tela->caixa().venda.tipoPreco, c.tipoVenda);
        // A customer without a price list gives the machine's own type back.
        tela->DefinirPrecoBalcao();
        EXPECT_EQ(tela->CbTipoPreco->currentIndex(), c.indice);
        EXPECT_EQ(tela->CbTipoPreco->isEnabled(), c.livre);
        delete tela.data();
    }
}

// A new sale takes the machine's default customer and salesperson; a machine that names none
// leaves both blank, so the first code asks for them and no item is booked to the user.
TEST_F(TelaBalcaoTest, NovaVendaComOClienteEOVendedorDaMaquina)
{
    const struct
    {
        const char* cliente;
        const char* vendedor;
        const char* cabecalho; // cliente/vendedor of the pre-sale row
        int itens;             // items after "P1" is typed
    } casos[] = {
        {"MARIA", "JOAO", "MARIA/JOAO", 1},
        {"", "", "/", 0},
        {"MARIA", "", "MARIA/", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + "/" + c.vendedor);
        ajusteMaquina("BalcaoCliente", c.cliente);
        ajusteMaquina("BalcaoVendedor", c.vendedor);
        liberacao->vendedorEscolhido.clear();
        abrir();
        EXPECT_EQ(tela->NomeCliente->text().trimmed(), c.cliente);
        EXPECT_EQ(tela->NomeVendedor->text().trimmed(), c.vendedor);
        EXPECT_EQ(value("select concat(cliente,'/',vendedor) from cfbalcaoa0"), c.cabecalho);
        digitar(tela->DEntrada, "P1");
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), c.itens);
        EXPECT_EQ(count("select count(*) from itbalcaoa0 where vendedor='ANA'"), 0);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
}

// "Valor Líquido" is what the customer is left to pay: the counter's total (the items after their
// own discounts) less the sale's discount; with no sale discount it is the counter's total.
TEST_F(TelaBalcaoTest, ValorLiquidoEOTotalDoBalcaoMenosODescontoDaVenda)
{
    ASSERT_NO_FATAL_FAILURE(painelDoItemComDoisP1());
    tela->DescontoP->setText("10");
    QTest::keyClick(tela->DescontoP, Qt::Key_Return);
    ASSERT_EQ(tela->TotalDisplay->text(), "9,00");
    tela->PreviaClick();
    for (const char* nome : {"LbDescontoBalcao", "LbDescontoPreviaPer"})
        EXPECT_FALSE(tela->findChild<QLabel*>(nome)->isHidden()) << nome;
    EXPECT_EQ(tela->PreviaTotal->text(), "10,00");
    EXPECT_EQ(tela->PreviaLiquido->text(), "9,00");
    // The item's discount is 10% of the items before it.
    EXPECT_EQ(tela->DescontoBalcaoConcedido->text(), "10,00");
    tela->PreviaDescontoReal->setText("2,00");
    tela->PreviaDescontoRealExit();
    EXPECT_EQ(tela->PreviaLiquido->text(), "7,00");
    tela->SomaBalcao();
    EXPECT_EQ(tela->PreviaLiquido->text(), "7,00");
    // By percentage: 10% of the 10,00 before the items' discounts.
    tela->PreviaDescontoPercentual->setText("10");
    tela->PreviaDescontoPercentualExit();
    EXPECT_EQ(tela->PreviaDescontoReal->text(), "1,00");
    EXPECT_EQ(tela->PreviaLiquido->text(), "8,00");
}

// The last item deleted ends the sale's salesperson, unless the machine names a default one or
// the shop fixes the salesperson once shown.
TEST_F(TelaBalcaoTest, UltimoItemExcluidoLevaOVendedorDaVenda)
{
    const struct
    {
        const char* nome;
        const char* padrao; // the machine's default salesperson
        bool fixo;          // the shop's option "caixabalcaovendedorclientefixo"
        const char* fica;   // the salesperson afterwards
    } casos[] = {
        {"sem padrão", "", false, ""},
        {"padrão da máquina", "JOAO", false, "ANA"},
        {"vendedor fixo", "", true, "ANA"},
    };
    EstadoVariaveis().ListaDireitos = {"balcaoexcluiritem"};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ajusteMaquina("BalcaoVendedor", c.padrao);
        db->exec("delete from cfblob where nome='caixabalcaovendedorclientefixo'");
        if (c.fixo)
            opcaoRede("caixabalcaovendedorclientefixo");
        abrir();
        tela->NomeVendedor->clear();
        liberacao->vendedorEscolhido = "ANA";
        tela->VendedorClick();
        ASSERT_EQ(tela->NomeVendedor->text(), " ANA");
        digitar(tela->DEntrada, "P1");
        ASSERT_EQ(count("select count(*) from itbalcaoa0 where vendedor='ANA'"), 1);
        mensagens->answer("SIM");
        botao("BalcaoExcluir")->click();
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);
        EXPECT_EQ(tela->NomeVendedor->text().trimmed(), c.fica);
        EXPECT_EQ(value("select vendedor from cfbalcaoa0"), c.fica);
        tela->close();
        delete tela.data();
    }
}

// The item panel shows the item it is about; a surcharge is typed in percent of the unit price or
// in money; where the machine sells by measure the description typed is the item's.
TEST_F(TelaBalcaoTest, PainelDoItemMostraOItemEAcrescimoEmDinheiro)
{
    const struct
    {
        const char* nome;
        QStringList locais;
        std::function<void(TCaixaBalcao&)> digitar;
        const char* item; // descricao:vlacrescimo:total afterwards
    } casos[] = {
        {"acréscimo em percentual",
         {"balcaoverdesconto"},
         [](TCaixaBalcao& t) {
             t.AcrescimoP->setText("10");
             QTest::keyClick(t.AcrescimoP, Qt::Key_Return);
         },
         "PRODUTO P1:0.5:10.5"},
        {"acréscimo em dinheiro",
         {"balcaoverdesconto"},
         [](TCaixaBalcao& t) {
             t.AcrescimoR->setText("1,50");
             QTest::keyClick(t.AcrescimoR, Qt::Key_Return);
         },
         "PRODUTO P1:1.5:11.5"},
        {"descrição por medida",
         {"balcaoverdesconto", "usarmetrocubico"},
         [](TCaixaBalcao& t) {
             EXPECT_FALSE(t.DbProduto->isReadOnly());
             t.DbProduto->setText("PRODUTO P1 AZUL");
             QTest::keyClick(t.DescontoP, Qt::Key_Return);
         },
         "PRODUTO P1 AZUL:0:10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from itbalcaoa0");
        EstadoVariaveis().ListaConfigLocal = c.locais;
        abrir();
        digitar(tela->DEntrada, "P1*2");
        QTest::keyClick(tela, Qt::Key_F10);
        ASSERT_TRUE(tela->PnDesconto->isVisible());
        EXPECT_EQ(tela->DbCodigo->text(), "P1");
        EXPECT_TRUE(tela->DbCodigo->isReadOnly());
        EXPECT_EQ(tela->DbProduto->text(), "PRODUTO P1");
        c.digitar(*tela);
        EXPECT_FALSE(tela->PnDesconto->isVisible());
        EXPECT_EQ(itens("descricao,cast(vlacrescimo as double),cast(total as double)").toStdString(), c.item);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
}

// "Kit" lists the company's kits; the one picked goes into the sale as many times as asked.
TEST_F(TelaBalcaoTest, KitEscolhidoNaListaEntraNaVenda)
{
    db->exec("drop table if exists " + TabelaKits());
    db->exec(
        "insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde,descricao) values "
        "('KIT1','LOJA','P1','1',0,1,'CESTA'),('KIT1','LOJA','P2','1',0,2,'CESTA')");
    abrir();
    dialogos.whenOpened<TKitTmpForm>([](TKitTmpForm& f) {
        f.EdQtde->setText("2");
        f.KitSigaClick();
    });
    botao("BtKit")->click();
    EXPECT_EQ(itens("codigo,round(qtde,3)*1e0,vendedor"), "P1:2:JOAO P2:4:JOAO");
    EXPECT_EQ(tela->TotalDisplay->text(), "38,00");
    EXPECT_EQ(tela->QtdeDisplay->text(), "1");
}

// A number of kits with decimals is taken as it is, not raised to one kit.
TEST_F(TelaBalcaoTest, KitsFracionadosEntramComoPedidos)
{
    db->exec("drop table if exists " + TabelaKits());
    db->exec(
        "insert into kit (kitcodigo,empresa,codigoproduto,tipopreco,valor,kitdoubleqtde,descricao) values "
        "('KIT1','LOJA','P1','1',0,1,'CESTA'),('KIT1','LOJA','P2','1',0,2,'CESTA')");
    struct Caso
    {
        const char* kits;
        const char* itens;
    };
    const Caso casos[] = {{"0,5", "P1:0.5 P2:1"}, {"1,5", "P1:1.5 P2:3"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.kits);
        abrir();
        dialogos.whenOpened<TKitTmpForm>([&](TKitTmpForm& f) {
            f.EdQtde->setText(c.kits);
            f.KitSigaClick();
        });
        botao("BtKit")->click();
        EXPECT_EQ(itens("codigo,round(qtde,3)*1e0"), c.itens);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
        db->exec("delete from itbalcaoa0");
    }
}

// A machine whose counter item table went missing gets it made again as the counter opens, and
// sells at once.
TEST_F(TelaBalcaoTest, TabelaDeItensAusenteECriadaAoAbrir)
{
    db->exec("drop table itbalcaoa0");
    abrir();
    EXPECT_FALSE(mensagens->saw("não foi possível abrir os ítens do balcão"));
    digitar(tela->DEntrada, "P1");
    EXPECT_EQ(itens("codigo,vendedor"), "P1:JOAO");
    EXPECT_EQ(tela->TotalDisplay->text(), "5,00");
}

// Without a company registered the counter does not open; the company check says why.
TEST_F(TelaBalcaoTest, SemEmpresaCadastradaOBalcaoNaoAbre)
{
    db->exec("delete from empresa");
    EXPECT_EQ(TCaixaBalcao::FormaAtende(), nullptr);
    EXPECT_TRUE(mensagens->saw("sua tabela de empresas está vazia"));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->inherits("TCaixaBalcao"));
}

// A money discount typed after a percentage is judged on its own: its percentage is worked out
// again and a release is asked for above the maximum.
TEST_F(TelaBalcaoTest, DescontoEmDinheiroDigitadoRefazOPercentual)
{
    ajuste("DescontoMaximo", 10);
    EstadoVariaveis().ListaConfigLocal = {"balcaoverdesconto"};
    abrir();
    digitar(tela->DEntrada, "P1*2");
    tela->PreviaClick();
    tela->PreviaDescontoPercentual->setText("5");
    tela->PreviaDescontoPercentualExit();
    ASSERT_EQ(tela->PreviaDescontoReal->text(), "0,50");
    liberacao->pedidos.clear();
    liberacao->resposta = false;
    tela->PreviaDescontoReal->clear();
    QTest::keyClicks(tela->PreviaDescontoReal, "3,00");
    EXPECT_EQ(tela->PreviaDescontoPercentual->text(), "0,00");
    tela->PreviaDescontoRealExit();
    ASSERT_EQ(liberacao->pedidos.size(), 1);
    EXPECT_TRUE(liberacao->pedidos.at(0).startsWith("Liberação de Desconto|CaixaDesconto|"));
    EXPECT_EQ(tela->PreviaDescontoReal->text(), "0,00");
    EXPECT_EQ(tela->PreviaLiquido->text(), "10,00");
}

// Opening the pre-sale panel for a new sale starts from the machine's methods with no day list:
// the days and the method of the sale sent before do not shape the next one's instalments.
TEST_F(TelaBalcaoTest, NovaPreviaComecaSemAListaDeDiasEComAsFormasDaMaquina)
{
    db->exec("insert into formapag (descricao,dias) values ('CREDIARIO',0),('CHEQUE',0)");
    ajusteMaquina("FormaPagamentoDias", "CREDIARIO");
    ajuste("CaixaForma2", "CHEQUE");
    abrir();
    digitar(tela->DEntrada, "P1*2");
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_EQ(tela->PreviaForma[0]->currentText(), "CHEQUE");
    preencher(tela->PreviaValor[0], "4,00");
    ASSERT_EQ(tela->PreviaValor[1]->text(), "6,00");
    tela->PreviaForma[0]->setCurrentText("CREDIARIO");
    ASSERT_TRUE(tela->Pb[0]->isVisible());
    tela->Pb[0]->setText("30");
    tela->Pb[1]->setText("60");
    botao("SigaPrevia")->click();
    const QString hoje = DataHoje().toString("dd/MM/yyyy");
    EXPECT_EQ(tela->PreviaPagamento->toPlainText(),
              "R$ 4,00 -  " + hoje + " - F01 - DINHEIRO\nR$ 3,00 -  " +
                  DataHoje().addDays(30).toString("dd/MM/yyyy") + " - F01 - CREDIARIO\nR$ 3,00 -  " +
                  DataHoje().addDays(60).toString("dd/MM/yyyy") + " - F02 - CREDIARIO");
    mensagens->answer("SIM");
    botao("EnviarCaixa")->click();
    ASSERT_EQ(count("select count(*) from transito"), 1);

    digitar(tela->DEntrada, "P1");
    QTest::keyClick(tela, Qt::Key_F5);
    for (QLineEdit* d : tela->Pb) {
        EXPECT_FALSE(d->isVisible()) << d->objectName().toStdString();
        EXPECT_TRUE(d->text().isEmpty()) << d->objectName().toStdString();
    }
    EXPECT_EQ(tela->PreviaForma[0]->currentText(), "CHEQUE");
    preencher(tela->PreviaValor[0], "3,00");
    botao("SigaPrevia")->click();
    EXPECT_EQ(tela->PreviaPagamento->toPlainText(),
              "R$ 3,00 -  " + hoje + " - F01 - DINHEIRO\nR$ 2,00 -  " + hoje + " - F02 - CHEQUE");
}

// The machine's default method for form 2 may be one paid on a list of days: the list shows as
// soon as form 2 gets an amount, with no change of the method, and the plan follows it.
TEST_F(TelaBalcaoTest, ListaDeDiasDaFormaPadraoApareceComOValor)
{
    db->exec("insert into formapag (descricao,dias) values ('CREDIARIO',0)");
    ajusteMaquina("FormaPagamentoDias", "CREDIARIO");
    ajuste("CaixaForma2", "CREDIARIO");
    abrir();
    digitar(tela->DEntrada, "P1*2");
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_EQ(tela->PreviaForma[0]->currentText(), "CREDIARIO");
    EXPECT_FALSE(tela->Pb[0]->isVisible());
    preencher(tela->PreviaValor[0], "4,00");
    ASSERT_EQ(tela->PreviaValor[1]->text(), "6,00");
    ASSERT_TRUE(tela->Pb[0]->isVisible());
    // The list shown is required before the plan is made.
    botao("SigaPrevia")->click();
    EXPECT_FALSE(botao("EnviarCaixa")->isEnabled());
    EXPECT_TRUE(mensagens->last().text.contains("exige o Preenchimento do P1,P2,P3"))
        << mensagens->last().text.toStdString();
    tela->Pb[0]->setText("30");
    tela->Pb[1]->setText("60");
    botao("SigaPrevia")->click();
    const QString hoje = DataHoje().toString("dd/MM/yyyy");
    EXPECT_EQ(tela->PreviaPagamento->toPlainText(),
              "R$ 4,00 -  " + hoje + " - F01 - DINHEIRO\nR$ 3,00 -  " +
                  DataHoje().addDays(30).toString("dd/MM/yyyy") + " - F01 - CREDIARIO\nR$ 3,00 -  " +
                  DataHoje().addDays(60).toString("dd/MM/yyyy") + " - F02 - CREDIARIO");
    // Without an amount on form 2 the list goes away again.
    preencher(tela->PreviaValor[0], "10,00");
    ASSERT_EQ(tela->PreviaValor[1]->text(), "0,00");
    EXPECT_FALSE(tela->Pb[0]->isVisible());
}

// A special method put into the layout after "Fazer Prévia" is released before the quote is made
// of it; a refusal writes no quote. A quote whose confirmation runs on the spot asks only once.
TEST_F(TelaBalcaoTest, OrcamentoPedeLiberacaoDaFormaEspecialMudadaDepoisDaPrevia)
{
    db->exec("insert into formapag (descricao,dias) values ('CARTAO',0)");
    ajusteMaquina("FormaPagamentoSenha", "(CARTAO)");
    const struct
    {
        const char* nome;
        bool previaAntes; // "Fazer Prévia" pressed with cash alone before the method changes
        bool libera;
        int pedidos;
        int orcamentos;
        const char* formas; // as the release names them: the quote's names the cash line too
    } casos[] = {
        {"mudada depois, liberada", true, true, 1, 1, "Dinheiro CARTAO  "},
        {"mudada depois, recusada", true, false, 1, 0, "Dinheiro CARTAO  "},
        {"prévia na hora", false, true, 1, 1, "CARTAO  "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from os");
        db->exec("delete from osdet");
        liberacao->pedidos.clear();
        liberacao->resposta = c.libera;
        abrir();
        digitar(tela->DEntrada, "P1");
        QTest::keyClick(tela, Qt::Key_F5);
        if (c.previaAntes) {
            botao("SigaPrevia")->click();
            ASSERT_TRUE(liberacao->pedidos.isEmpty());
        }
        previaNoCartao();
        mensagens->answer("NAO"); // the print
        mensagens->answers.clear();
        botao("BtOrcamento")->click();
        ASSERT_EQ(liberacao->pedidos.size(), c.pedidos);
        EXPECT_EQ(
            liberacao->pedidos.at(0).toStdString(),
            "Liberação de Forma de Pagamento|liberaformapagamentoespecial|Liberado Forma de Pagamento [ " +
                std::string(c.formas) + " ]");
        EXPECT_EQ(count("select count(*) from os"), c.orcamentos);
        EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1 - c.orcamentos);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
    }
}

// The prepayment of a quote writes its cash-register rows under the register number the counter
// shows, without the blanks the machine's setting may carry.
TEST_F(TelaBalcaoTest, PrepagamentoDoOrcamentoNoCaixaDaTela)
{
    EstadoVariaveis().ListaConfigLocal = {"recebevendafutura"};
    ajusteMaquina("Numerocaixa", " 7");
    abrir();
    ASSERT_EQ(tela->findChild<QLabel*>("NumCaixa")->text(), "7");
    digitar(tela->DEntrada, "P1");
    QTest::keyClick(tela, Qt::Key_F5);
    botao("SigaPrevia")->click();
    mensagens->answers.clear(); // the prepayment question says "SIM" by itself, the print "NAO"
    botao("BtOrcamento")->click();
    ASSERT_TRUE(mensagens->saw("antecipação de pagamento"));
    EXPECT_EQ(
        value("select group_concat(concat('[',NumeroCaixa,']:',cast(valor as double),':',formapagamento)) "
              "from caixa")
            .toStdString(),
        "[7]:5:DINHEIRO");
}

// A sale holding returned goods is refused as a quote before its payment is confirmed, so no
// supervisor is asked to release a method for a quote that cannot be made.
TEST_F(TelaBalcaoTest, OrcamentoComDevolucaoRecusadoAntesDasLiberacoes)
{
    EstadoVariaveis().ListaDireitos = {"caixatrocaproduto", "balcaoexcluiritem"};
    EstadoVariaveis().ListaConfigLocal = {"trocabalcao"};
    ajusteMaquina("FormaPagamentoSenha", "(DINHEIRO)");
    abrir();
    digitar(tela->DEntrada, "P1*3");
    dialogos.whenOpened<TCxTrocarProduto>([&](TCxTrocarProduto& d) {
        digitar(d.CodigoTroca, "P2");
        QTest::keyClick(d.QtdeTroca, Qt::Key_Return);
        d.reject();
    });
    botao("BalcaoTroca")->click();
    ASSERT_EQ(itens("codigo,tipo").toStdString(), "P1:B P2:D");
    QTest::keyClick(tela, Qt::Key_F5);
    ASSERT_EQ(tela->PreviaValor[0]->text(), "8,00");
    liberacao->resposta = true;
    botao("BtOrcamento")->click();
    EXPECT_TRUE(mensagens->saw("não é permitido gerar orçamento com itens devolvidos"));
    EXPECT_TRUE(liberacao->pedidos.isEmpty()) << liberacao->pedidos.join('\n').toStdString();
    EXPECT_EQ(count("select count(*) from os"), 0);
}

// A plan line due beyond its method's longest term (`maxdias`) is refused before the plan is
// written: a term met exactly passes, one day more is refused, a method without a term never is.
TEST_F(TelaBalcaoTest, PreviaRecusaParcelaAlemDoPrazoDaForma)
{
    const QDate hoje = QDate::fromString(value("select curdate()"), "yyyy-MM-dd");
    const struct
    {
        int maxdias, dias;
        bool aceita;
    } casos[] = {{30, 30, true}, {30, 31, false}, {0, 400, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.maxdias) + " " + std::to_string(c.dias));
        db->exec("delete from formapag");
        db->exec(
            QString("insert into formapag (descricao,dias,maxdias) values ('CARTAO',0,%1)").arg(c.maxdias));
        const QString plano = db->name() + "tmp.temppagara0";
        abrir();
        digitar(tela->DEntrada, "P1");
        QTest::keyClick(tela, Qt::Key_F5);
        previaNoCartao();
        tela->PreviaData[0]->setText(hoje.addDays(c.dias).toString("dd/MM/yyyy"));
        mensagens->shown.clear();
        db->exec("delete from " + plano);
        botao("SigaPrevia")->click();
        EXPECT_EQ(mensagens->saw("A quantidade de Dias pra Receber esta maior que a Definida na Forma de "
                                 "Pagamento [ CARTAO=30 dia(s) ] Impossível Continuar !!!"),
                  !c.aceita);
        EXPECT_EQ(botao("EnviarCaixa")->isEnabled(), c.aceita);
        EXPECT_EQ(count("select count(*) from " + plano), c.aceita ? 1 : 0);
        mensagens->answer("SIM");
        tela->close();
        delete tela.data();
        db->exec("delete from itbalcaoa0");
    }
}
