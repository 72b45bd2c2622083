#include "core/session/globais.h"
#include "nota_caixa_fixture.h"
#include "printing/db_fast_report.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/modelos_arquivo.h"
#include "receipts/documentos_caixa.h"
#include "receipts/nota_balcao.h"
#include "receipts/ui/caixa_impressao.h"
#include "support/scripted_dialogs.h"
#include "printing/ui/show_memo.h"

#include <QTextEdit>

namespace {

QByteArray JobBalcao(const QList<QByteArray>& linhas)
{
    QByteArray bytes = "\n\r"; // the raw job opens with an empty line
    for (const QByteArray& l : linhas)
        bytes += l + "\n\r";
    return bytes;
}

} // namespace

// The 31-column counter note: short and long descriptions, a cancelled item, the discount and
// the checkout's payments above 0,001 only.
TEST(NotaBalcao, ThirtyOneColumnLines)
{
    NotaBalcaoVenda v;
    v.pedido.numero = "VN77";
    v.pedido.vendedor = "MÁRIO DA SILVA SAURO LONGO";
    v.pedido.itensLidos = true;
    v.pedido.itens = {
        {.detalhada = "DIPIRONA 1G!", .qtdeTexto = "2", .total = 15.8, .precoVenda = 7.9},
        {.detalhada = "DIPIRONA 1G!!", .qtdeTexto = "2", .total = 15.8, .precoVenda = 7.9},
        {.detalhada = "SORO FISIOLÓGICO 500ML", .tipo = "R", .qtdeTexto = "1"},
    };
    v.total = 90; // the sale's total, net of its discount
    v.desconto = 10;
    v.pedido.formas[0] = "DINHEIRO";
    v.pedido.pagamentos[0] = 90;
    v.pedido.formas[1] = "PIX";
    v.pedido.pagamentos[1] = 0.001;
    v.pedido.formas[2] = "PIX";
    v.pedido.pagamentos[2] = 5;
    ContextoNota ctx;
    ctx.empresaNome = "FARMÁCIA SÃO JOÃO DO NORTE E DO SUL";
    ctx.data = "15/12/2026";
    ctx.hora = "09:05";
    ctx.troco = 2.5;
    const QStringList l = LinhasNotaBalcao31(v, ctx, 1, 1);
    for (const char* esperada :
         {"*FARMACIA SAO JOAO DO NORTE E*", "Vendedor:MÁRIO DA SILVA SAUR", "Data    :15/12/2026 Hora :09:05",
          "2   DIPIRONA 1G!   7,90   15,80", "1   SORO FISIOLO ( Cancelado )", "  Total:    100,00",
          "  Desconto:     10,00", "  Total a Pagar:     90,00", "  Em DINHEIRO R$:    90,00",
          "    Em PIX R$:     5,00", "  Troco:      2,50", " Cupom nao tem validade Fiscal"})
        EXPECT_TRUE(l.contains(QString::fromUtf8(esperada))) << esperada << "\n"
                                                             << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains("2   " + QString("DIPIRONA 1G!!").leftJustified(26)));
    EXPECT_TRUE(l.contains(QString(17, ' ') + "  7,90" + " " + "  15,80"));
    EXPECT_EQ(l.filter("PIX").size(), 1);
    EXPECT_EQ(l.mid(0, 3), QStringList({" ", " ", ""}));

    // Without discount only the amount to pay; items that cannot be read end the note early.
    v.desconto = 0;
    EXPECT_TRUE(l.filter("Total:").size() == 1 && !LinhasNotaBalcao31(v, ctx, 1, 1).filter("Total:").size());
    v.pedido.itensLidos = false;
    EXPECT_TRUE(LinhasNotaBalcao31(v, ctx, 1, 1).last().startsWith("-----"));
    EXPECT_TRUE(LinhasNotaBalcao31(v, ctx, 1, 1).filter("Total a Pagar").isEmpty());
}

class NotaBalcaoTest : public NotaCaixaTest
{
protected:
    void SetUp() override
    {
        NotaCaixaTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"empresa", "configgeral", "os", "osdet"});
        criarTabelaLog();
        db->exec("update vendadet set detalhada=descricao");
    }
    void TearDown() override
    {
        PrepararFast("0");
        RelatorioFastAtual().reset();
        NotaCaixaTest::TearDown();
    }
};

// "Ingresso": one ticket per unit of each item (the 1,5 item gives none), byte for byte on the
// queue; the excluded printer and unknown models print nothing.
TEST_F(NotaBalcaoTest, AdmissionTicketsOnePerUnit)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    TCaixaImpressao imp;
    imp.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    for (const auto& [modelo, impressora] :
         {std::pair{"Ingresso", "Bematech - MP2100TH"}, {"Ticket de Produto", ""}, {"ingresso", ""}})
        EXPECT_FALSE(imp.NotaBalcao(modelo, impressora, "000123", "LOJA", 0, 1)) << modelo;
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);

    ASSERT_TRUE(imp.NotaBalcao("Ingresso", "", "000123", "LOJA", 0, 1));
    const QByteArray caixa("|_______________________________________________|");
    const QList<QByteArray> ingresso = {
        " ",
        " ",
        "",
        " \x1b\x0f\x1b\x0e"
        "FARMACIA SAO JOAO\x12\x14",
        caixa,
        "|    000123 - 15/12/2026 09:05:00          |",
        caixa,
        "             \x1b\x0f\x1b\x0eI N G R E S S O\x12\x14",
        QByteArray(50, ' '),
        " \x1b\x0f\x1b\x0e"
        "DIPIRONA GOTAS 20ML\x12\x14",
        caixa,
        "|Obrigado                                       |",
        "|                                               |",
        caixa,
        "|            Tarvel www.zefra.com.br            |",
        caixa,
        " ",
        " ",
    };
    EXPECT_EQ(esperarTrabalhos(queueName(), out, 1), JobBalcao(ingresso + ingresso));
}

// "Genérica" shows the note in the text viewer; a thermal model prints it once per copy (one at
// least) as one page job on the named printer.
TEST_F(NotaBalcaoTest, GenericNoteIsShownAndThermalModelsPrintTheCopies)
{
    addQueue();
    tornarPadrao(queueName());
    const QString out = addQueue("_termica");
    TCaixaImpressao imp;
    QString mostrado;
    dialogos.whenOpened<TShowMemoForm>([&](TShowMemoForm& f) {
        mostrado = f.Memo->toPlainText();
        f.close();
    });
    ASSERT_TRUE(imp.NotaBalcao("Genérica", "", "000123", "LOJA", 0, 3));
    EXPECT_TRUE(mostrado.contains("2   DIPIRONA GOTAS 20ML")) << mostrado.toStdString();
    EXPECT_EQ(mostrado.count("Numero  :000123"), 1);

    ASSERT_TRUE(imp.NotaBalcao("Bematech - MP4200TH", queueName(1), "000123", "LOJA", 0, 0));
    const QString texto = TextoPdf(esperarTrabalhos(queueName(1), out, 1)).simplified();
    EXPECT_EQ(texto.count("Numero :000123"), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total a Pagar: 1.253,30"));
    EXPECT_TRUE(texto.contains("1.300,00")) << texto.toStdString();
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);
}

// The template members read back from the queue: the counter note, the fast-food note with
// its ticket, and a template whose document is missing, which prints nothing and tells so.
TEST_F(NotaBalcaoTest, CounterAndFastFoodTemplates)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.NotaBalcao("Térmica Fast", "", "000123", "LOJA", 46.70, 1));
    QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 1)).simplified();
    for (const char* t : {"FARMÁCIA SÃO JOÃO", "Número: 000123", "Vendedor: MÁRIO", "DIPIRONA GOTAS 20ML",
                          "2 x 7,90 = 15,80", "Total a Pagar: 1.253,30", "Troco: 46,70", "Obrigado"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Desconto:"));

    db->exec("update venda set numero='VN0000000045' where numero='000123'");
    db->exec("update vendadet set numero='VN0000000045' where numero='000123'");
    ASSERT_TRUE(imp.NotaFastFood("VN0000000045", "Térmica Fast", false, 1, 0, 1253.30, 7));
    texto = TextoPdf(esperarTrabalhos(queueName(), out, 2)).simplified();
    for (const char* t : {"SENHA: 004", "Contra Vale: 7,00", "Total a Pagar: 1.253,30", "PAPEL TOALHA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    EXPECT_FALSE(imp.BalcaoFastReportImp("Venda", "venda", "vendadet", "LOJA", "NAOEXISTE", "nao", "", 0, 1));
    EXPECT_TRUE(mensagens->saw("Não foi encontrado registro para os dados informados!!!)"));
    EXPECT_EQ(DbFrp(), nullptr);
    EXPECT_EQ(trabalhosNaFila(queueName()), 2);
}

// A sale posted with a discount keeps its total net of it: the counter note and its template show
// the items' sum, the discount and that total to pay, never the discount taken off a second time.
TEST_F(NotaBalcaoTest, ADiscountedSaleIsPaidItsOwnTotal)
{
    db->exec("update venda set descontototal=10,total=1243.30 where numero='000123'");
    addQueue();
    tornarPadrao(queueName());
    const QString out = addQueue("_termica");
    TCaixaImpressao imp;
    int trabalhos = 0;
    for (const char* modelo : {"Bematech - MP4200TH", "Térmica Fast"}) {
        ASSERT_TRUE(imp.NotaBalcao(QString::fromUtf8(modelo), queueName(1), "000123", "LOJA", 0, 1));
        const QString texto = TextoPdf(esperarTrabalhos(queueName(1), out, ++trabalhos)).simplified();
        for (const char* t : {"Total: 1.253,30", "Desconto: 10,00", "Total a Pagar: 1.243,30"})
            EXPECT_TRUE(texto.contains(t)) << modelo << ": " << t << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains("1.233,30")) << modelo << "\n" << texto.toStdString();
    }
}

// A new installation's letterhead still holds the text it was seeded with: the note is headed by
// the company's own name instead, its legal name once the registry has one.
TEST_F(NotaBalcaoTest, ANewInstallationsNoteIsHeadedByTheCompany)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    Settings().set("Empresa", "Configure Nome da Sua Empresa");
    db->exec("delete from empresa");
    db->exec("insert into empresa (descricao,razaosocial,ativo) values ('LOJA','FARMACIA NIVARO LTDA','S')");
    EmpresaPadrao = "LOJA";
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.NotaBalcao("Térmica Fast", "", "000123", "LOJA", 0, 1));
    const QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 1)).simplified();
    EXPECT_TRUE(texto.contains("FARMACIA NIVARO LTDA")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Configure Nome")) << texto.toStdString();
}

// The receipt template chosen by the cash desk's paper: the receivables (cash at its original
// amount with the change, whatever the expected amount became), an unlisted instalment left out;
// a listed one adds the template acknowledgement of debt.
TEST_F(NotaBalcaoTest, ReceiptTemplateAndItsAcknowledgementOfDebt)
{
    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("update configgrla0 set CaixaPapel='Bobina Térmica FastReport',caixaviasvenda='1'");
    db->exec("insert into cliente (fantasia,codigo,atividade) values ('JOSÉ DA SILVA','C77','FARMÁCIA')");
    db->exec("insert into recpag (documento,cliente,formapagamento,valorprevisto,valororiginal,valorreal,"
             "datavencimento,tipolancamento) values "
             "('000123-1','JOSÉ DA SILVA','DINHEIRO',52,50,52,'2026-12-15',''),"
             "('000123-2','JOSÉ DA SILVA','CREDIÁRIO',1203.30,1203.30,0,'2027-01-15',''),"
             "('000123-3','JOSÉ DA SILVA','CHEQUE',99,99,0,'2027-01-15','DISTRIBUIDO')");
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 5));
    EXPECT_EQ(imp.escolha().layout, LayoutNota::FastReportVenda);
    QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 1)).simplified();
    for (const char* t : {"FARMÁCIA SÃO JOÃO", "Venda", "Cliente: JOSÉ DA SILVA", "Troco: 5,00",
                          "Em DINHEIRO R$:55,00", "Total: 1.253,30"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("CREDIARIO"));
    EXPECT_FALSE(texto.contains("CHEQUE"));

    Settings().set("FormaPagamentoComprovante", "CREDIÁRIO,CARTÃO");
    ASSERT_TRUE(imp.NotaVenda("venda", "vendadet", "LOJA", "000123", "P", 5));
    texto = TextoPdf(esperarTrabalhos(queueName(), out, 3)).simplified();
    for (const char* t : {"Termo de reconhecimento de dívida", "Número: 000123", "JOSÉ DA SILVA", "Cód: C77",
                          "Atv: FARMÁCIA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// The service voucher of a service order: cancelled items left out, the latest finishing date,
// the customer by its tax number, on the raw model's text page.
TEST_F(NotaBalcaoTest, ServiceVoucherOfAServiceOrder)
{
    ComprovanteServico c;
    c.numero = "OS1";
    c.empresaNome = "LAVANDERIA";
    c.cliente = "ANA";
    c.clienteEncontrado = true;
    c.clienteNome = c.clienteFantasia = "ANA";
    c.cpf = "000.000.000-00";
    c.cgc = "12.345.678/0001-95";
    c.itens = {{"2", "CAMISA", 10, 20}};
    c.total = 20;
    ContextoNota ctx;
    const QStringList l = LinhasComprovanteServico(c, ctx);
    EXPECT_TRUE(l.contains("CNPJ:12.345.678/0001-95"));
    EXPECT_TRUE(l.contains(" 2" + QString(8, ' ') + "R$10,00" + QString(13, ' ') + "R$20,00"))
        << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains("TOTAL A PAGAR:" + QString(16, ' ') + "R$20,00"));
    EXPECT_FALSE(l.filter("Razao Social").size());

    const QString out = addQueue();
    tornarPadrao(queueName());
    db->exec("insert into os (empresa,numero,cliente,total,descontototal,observacao) values "
             "('LOJA','OS9','ANA',30,2,'Sem goma')");
    db->exec("insert into osdet (empresa,numero,qtde,detalhada,tipo,precovenda,total,terminoservico) values "
             "('LOJA','OS9',1,'CALÇA','',30,30,'2026-12-18 10:00:00'),"
             "('LOJA','OS9',1,'CANCELADA','R',5,5,'2026-12-10 10:00:00'),"
             "('LOJA','OS9',1,'TERNO','',0,0,'2026-12-20 16:00:00')");
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.BobinaComprovanteServico("OS9", "LOJA"));
    // Raw text on the default destination.
    const QString texto = QString::fromLatin1(esperarTrabalhos(queueName(), out, 1));
    for (const char* t :
         {"COMPROVANTE DE SERVICOS", "Cliente:ANA", "TERNO", "R$2,00", "Obs:Sem goma", "20/12/2026"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("CANCELADA"));
}

// The cash desk's extra document: the template the caller names, over the sale, its items
// with their products, on the machine's local printer; a name with no layout prints nothing.
TEST_F(NotaBalcaoTest, ExtraDocumentOnTheLocalPrinter)
{
    addQueue();
    tornarPadrao(queueName());
    const QString out = addQueue("_local");
    tabelas({"estoque", "vendedor"});
    db->exec("insert into estoque (empresa,codigo,descricao) values ('LOJA','123','DIPIRONA')");
    Settings().set("ImpressoraPadraoLocal", queueName(1));
    TCaixaImpressao imp;
    ASSERT_TRUE(
        imp.ImpressaoExtraCaixa("orcamentobalcao.fr3", "venda", "vendadet", "LOJA", "000123", nullptr));
    const QString texto = TextoPdf(esperarTrabalhos(queueName(1), out, 1)).simplified();
    for (const char* t :
         {"Número: 000123", "Cliente: JOSÉ DA SILVA", "DIPIRONA GOTAS 20ML", "Total: 1.253,30"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("PAPEL TOALHA")); // no product row: the join leaves it out
    EXPECT_EQ(DbFrp(), nullptr);

    EXPECT_FALSE(imp.ImpressaoExtraCaixa("naoexiste.fr3", "venda", "vendadet", "LOJA", "000123", nullptr));
    EXPECT_TRUE(mensagens->saw("naoexiste.fr3"));
    EXPECT_EQ(trabalhosNaFila(queueName(1)), 1);
    EXPECT_EQ(trabalhosNaFila(queueName()), 0);
}

namespace {

// A shop's layout of the roll, 80 mm wide, whose title band prints `titulo`.
report::LayoutDocument ModeloDeRoloComTitulo(const QString& titulo)
{
    using namespace report;
    LayoutDocument modelo;
    modelo.pageMm = {80, 120};
    modelo.continuous = true;
    modelo.marginsMm = {3, 3, 3, 3};
    modelo.bands.push_back(
        {.kind = BandKind::Title, .height = 20, .elements = {{.rect = {0, 0, 280, 18}, .text = titulo}}});
    return modelo;
}

} // namespace

// The cash desk's extra document in a layout the shop drew: the sale and its items on the local
// printer.
TEST_F(NotaBalcaoTest, ExtraDocumentInTheShopsOwnLayout)
{
    using namespace report;
    const QString out = addQueue("_local");
    tabelas({"estoque", "vendedor"});
    db->exec("insert into estoque (empresa,codigo,descricao) values ('LOJA','123','DIPIRONA')");
    Settings().set("ImpressoraPadraoLocal", queueName());
    LayoutDocument modelo = ModeloDeRoloComTitulo("Venda [Frx01.\"numero\"] - [TituloPrincipal]");
    modelo.bands.push_back({.kind = BandKind::Detail,
                            .height = 16,
                            .data = "Frx02",
                            .elements = {{.rect = {0, 0, 280, 16}, .text = "[Frx02.\"descricao\"]"}}});
    ASSERT_TRUE(GravarModeloImpressao("extracaixa.fr3", modelo));
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.ImpressaoExtraCaixa("extracaixa.fr3", "venda", "vendadet", "LOJA", "000123", nullptr));
    const QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 1)).simplified();
    EXPECT_TRUE(texto.contains("Venda 000123")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DIPIRONA GOTAS 20ML")) << texto.toStdString();
    EXPECT_EQ(mensagens->count(), 0);
}

// A new installation's letterhead: the template acknowledgement of debt and the extra document
// are headed by the company's own name, as the other notes are.
TEST_F(NotaBalcaoTest, ANewInstallationsTemplateDocumentsAreHeadedByTheCompany)
{
    using namespace report;
    const QString out = addQueue();
    tornarPadrao(queueName());
    tabelas({"estoque", "vendedor"});
    Settings().set("ImpressoraPadraoLocal", queueName());
    Settings().set("Empresa", "Configure Nome da Sua Empresa");
    db->exec("delete from empresa");
    db->exec("insert into empresa (descricao,razaosocial,ativo) values ('LOJA','FARMACIA NIVARO LTDA','S')");
    EmpresaPadrao = "LOJA";
    const LayoutDocument modelo = ModeloDeRoloComTitulo("[TituloPrincipal] / [TituloSecundario]");
    ASSERT_TRUE(GravarModeloImpressao("extracaixa.fr3", modelo));
    TCaixaImpressao imp;
    ASSERT_TRUE(imp.ImpressaoExtraCaixa("extracaixa.fr3", "venda", "vendadet", "LOJA", "000123", nullptr));
    QString texto = TextoPdf(esperarTrabalhos(queueName(), out, 1)).simplified();
    EXPECT_TRUE(texto.contains("FARMACIA NIVARO LTDA / Volte sempre")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Configure Nome")) << texto.toStdString();

    ASSERT_TRUE(imp.FastReconhecimentoDivida("000123", "JOSÉ DA SILVA", {}, {}, {}, {}));
    texto = TextoPdf(esperarTrabalhos(queueName(), out, 2)).simplified();
    EXPECT_TRUE(texto.contains("FARMACIA NIVARO LTDA")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Configure Nome")) << texto.toStdString();
}
