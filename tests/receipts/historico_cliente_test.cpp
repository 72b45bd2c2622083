#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "nota_caixa_fixture.h"
#include "platform/report/report_output.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"
#include "printing/ui/pre_imprime.h"
#include "receipts/ui/historico_cliente.h"
#include "schema/generico_db.h"
#include "support/zefra_test.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

using report::TableSource;

// This machine's on/off options for one case, put back after it.
class OpcoesLocais
{
public:
    explicit OpcoesLocais(const QStringList& opcoes) : antigas_(EstadoVariaveis().ListaConfigLocal)
    {
        EstadoVariaveis().ListaConfigLocal = opcoes;
    }
    ~OpcoesLocais() { EstadoVariaveis().ListaConfigLocal = antigas_; }

private:
    QStringList antigas_;
};

// Two documents in memory: the first with two items and two receivables, the second with one
// item and none.
struct HistoricoEmMemoria
{
    TableSource sangria{{"Documento", "Data", "Vendedor", "Descontos", "Acrescimo", "Total",
                         "TotalPagamentosPrevisto", "TotalPagamentosRealizado"}};
    TableSource moviment{{"Documento", "Codigo", "Descricao", "QtdeEntrada", "Desconto", "Acrescimo",
                          "ValorEntrada", "ValorSaida"}};
    TableSource receTmp{{"CustoPrincipal", "FormaPagamento", "ClienteConta", "Data", "ValorPrevisto",
                         "DataPagamento", "ValorReal"}};
    TableSource fPagar{{"FormaPagamento", "Entrada", "Saida"}};
    HistoricoEmMemoria()
    {
        sangria.addRow({"V1", "01/12/2026", "ANA", "0", "0", "30", "30", "10"});
        sangria.addRow({"V2", "02/12/2026", "BIA", "0", "0", "5", "0", "0"});
        moviment.addRow({"V1", "11", "DIPIRONA", "1", "0", "0", "10", "10"});
        moviment.addRow({"V2", "33", "GAZE", "1", "0", "0", "5", "5"});
        moviment.addRow({"V1", "22", "SORO", "2", "0", "0", "10", "20"});
        receTmp.addRow({"V1", "CARTEIRA", "0001", "10/12/2026", "10", "10/12/2026", "10"});
        receTmp.addRow({"V1", "CARTEIRA", "0001", "10/01/2027", "20", "", "0"});
        fPagar.addRow({"CARTEIRA", "30", "10"});
    }
    FontesHistoricoCliente fontes() const { return {&sangria, &moviment, &receTmp, &fPagar}; }
};

// Every text of the laid-out pages, in drawing order.
QStringList Textos(const report::PreparedReport& r)
{
    QStringList t;
    for (const report::PreparedPage& p : r.pages)
        for (const report::PreparedItem& i : p.items)
            if (i.kind == report::ElementKind::Text)
                t << i.text;
    return t;
}

// The text Poppler reads from a PDF, keeping the page's layout.
QString TextoDoPdf(const QString& arquivo)
{
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The work tables of the customer account in this machine's scratch database, opened as the
// account screen opens them and handed over as they are.
class HistoricoClienteTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        CodigoMaquina = "a0";
        GenericoDbGlobal();
        for (const char* tabela : {"tempsangria", "tempmoviment", "tempreceber", "tempformapagar"})
            LimparTabela(tabela + CodigoMaquina, "tmp");
    }
    QString tmp(const QString& tabela) const { return "`" + db->name() + "tmp`." + tabela + "a0"; }
    std::unique_ptr<Dataset> abrir(const QString& tabela)
    {
        auto d = std::make_unique<Dataset>(&QvDbGlobal().Tmp);
        AbrirSql(*d, &QvDbGlobal().Tmp, "select * from " + tabela + CodigoMaquina + " order by recno");
        return d;
    }
};

// Two sales read back from the PDF: each document's items and receivables print under it, not
// under the other (the items were written interleaved), with the document's totals of
// receivables, the summary by payment form and the captions of the heading and the summary.
TEST_F(HistoricoClienteTest, PdfPrintsEachDocumentWithItsOwnItemsAndReceivables)
{
    db->exec("insert into " + tmp("tempsangria") +
             " (documento,data,vendedor,descontos,acrescimo,total,TotalPagamentosPrevisto,"
             "TotalPagamentosRealizado) values "
             "('000101','2026-12-01','MÁRIO',1.5,0,1253.3,1253.3,300),"
             "('000102','2026-12-05','LÚCIA',0,2.25,48.9,48.9,48.9)");
    db->exec("insert into " + tmp("tempmoviment") +
             " (documento,codigo,descricao,qtdeentrada,desconto,acrescimo,valorentrada,valorsaida) values "
             "('000101','123','DIPIRONA GOTAS 20ML',2,0.5,0,7.9,15.8),"
             "('000102','777','PROTETOR SOLAR FPS 50',1,0,2.25,46.65,48.9),"
             "('000101','456','PAPEL TOALHA FOLHA DUPLA',3,1,0,412.5,1237.5)");
    db->exec(
        "insert into " + tmp("tempreceber") +
        " (custoprincipal,formapagamento,clienteconta,data,valorprevisto,datapagamento,valorreal) values "
        "('000101','CREDIÁRIO','CONTA 7','2027-01-05',953.3,null,0),"
        "('000102','DINHEIRO','CAIXA','2026-12-05',48.9,'2026-12-05',48.9),"
        "('000101','CHEQUE','CONTA 9','2026-12-10',300,'2026-12-10',300)");
    db->exec("insert into " + tmp("tempformapagar") +
             " (formapagamento,entrada,saida) values ('CREDIÁRIO',953.3,0),('CHEQUE',300,300),"
             "('DINHEIRO',48.9,48.9)");
    auto sangria = abrir("tempsangria"), moviment = abrir("tempmoviment"), receTmp = abrir("tempreceber"),
         fPagar = abrir("tempformapagar");
    const report::DatasetSource s(*sangria), m(*moviment), rt(*receTmp), fp(*fPagar);
    LegendasHistoricoCliente l;
    l.Empresa = "FARMÁCIA SÃO JOÃO";
    l.SubTitulo = "Cliente: JOSÉ DA SILVA  Período: 01/12/2026 a 15/12/2026";
    l.QrVendas = "1.302,20";
    l.QrDevolucao = "12,00";
    l.momento = QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5));
    const report::PreparedReport r = PrepararHistoricoCliente({&s, &m, &rt, &fp}, l);
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.page.size.id(), QPageSize::Letter);
    EXPECT_EQ(r.page.orientation, QPageLayout::Portrait);

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("historico.pdf");
    ASSERT_TRUE(report::WritePdf(r, pdf));
    const QStringList linhas = TextoDoPdf(pdf).split('\n');
    // The first line holding every piece, in order; -1 when none.
    const auto linha = [&](const QStringList& pedacos) {
        for (int i = 0; i < linhas.size(); ++i) {
            qsizetype de = 0;
            bool todos = true;
            for (const QString& p : pedacos) {
                de = linhas[i].indexOf(p, de);
                if (de < 0) {
                    todos = false;
                    break;
                }
                de += p.size();
            }
            if (todos)
                return i;
        }
        return -1;
    };
    const int titulo = linha({"Histórico de Compras do Cliente", "Página:", "1"});
    const int doc1 = linha({"Doc:", "000101", "Data:", "01/12/2026", "Vend/Func", "MÁRIO", "Desc:", "1,50",
                            "Acrés:", "0,00", "Total:", "1.253,30"});
    const int doc2 = linha({"Doc:", "000102", "05/12/2026", "LÚCIA", "Acrés:", "2,25", "Total:", "48,90"});
    const struct
    {
        const char* caso;
        QStringList pedacos;
        int depoisDe, antesDe;
    } casos[] = {
        {"empresa", {"FARMÁCIA SÃO JOÃO"}, titulo, doc1},
        {"data", {"Data:", "15/12/2026"}, titulo - 1, doc1},
        {"subtítulo", {"Cliente: JOSÉ DA SILVA"}, titulo, doc1},
        {"hora", {"Hora:", "09:30:05"}, titulo, doc1},
        {"títulos dos itens",
         {"Código", "Descrição do Produto", "Qtde", "Descontos R$", "Acréscimos R$", "Preço Unitário",
          "Total"},
         doc1,
         doc2},
        {"item 1", {"123", "DIPIRONA GOTAS 20ML", "2", "0,50", "0,00", "7,90", "15,80"}, doc1, doc2},
        {"item 2", {"456", "PAPEL TOALHA FOLHA DUPLA", "3", "1,00", "412,50", "1.237,50"}, doc1, doc2},
        {"títulos dos pagamentos",
         {"Forma de Pagamento", "Conta Corrente", "Data Vencimento", "Valor Previsto", "Data Pagamento",
          "Valor Pago"},
         doc1,
         doc2},
        {"a receber", {"CREDIÁRIO", "CONTA 7", "05/01/2027", "953,30", "0,00"}, doc1, doc2},
        {"recebido", {"CHEQUE", "CONTA 9", "10/12/2026", "300,00", "10/12/2026", "300,00"}, doc1, doc2},
        {"total do documento 1", {"Total:", "1.253,30", "Total:", "300,00"}, doc1, doc2},
        {"item do documento 2", {"777", "PROTETOR SOLAR FPS 50", "1", "2,25", "46,65", "48,90"}, doc2, 1000},
        {"recebido do documento 2",
         {"DINHEIRO", "CAIXA", "05/12/2026", "48,90", "05/12/2026", "48,90"},
         doc2,
         1000},
        {"forma 1", {"Forma:", "CREDIÁRIO", "Previsto R$:", "953,30", "Realizado R$:", "0,00"}, doc2, 1000},
        {"forma 3", {"Forma:", "DINHEIRO", "Previsto R$:", "48,90", "Realizado R$:", "48,90"}, doc2, 1000},
        {"resumo 1", {"Vendas:", "1.302,20", "Ordem de Serviço:", "0,00", "Pedidos:", "0,00"}, doc2, 1000},
        {"resumo 2", {"Tratamento:", "0,00", "Orçamento:", "0,00", "Devolução:", "12,00"}, doc2, 1000},
    };
    ASSERT_GE(titulo, 0) << linhas.join('\n').toStdString();
    ASSERT_GT(doc1, titulo) << linhas.join('\n').toStdString();
    ASSERT_GT(doc2, doc1) << linhas.join('\n').toStdString();
    for (const auto& c : casos) {
        const int i = linha(c.pedacos);
        EXPECT_GT(i, c.depoisDe) << c.caso;
        EXPECT_LT(i, c.antesDe) << c.caso;
    }
    // The totals of the first document come after both of its receivables, the summary by form
    // after the last document's receivable.
    EXPECT_GT(linha({"Total:", "1.253,30", "Total:", "300,00"}), linha({"CHEQUE", "CONTA 9"}));
    EXPECT_GT(linha({"Forma:", "CREDIÁRIO"}), linha({"DINHEIRO", "CAIXA"}));
    // The second document's totals line is its own: 48,90 twice.
    EXPECT_GT(linha({"Total:", "48,90", "Total:", "48,90"}), linha({"DINHEIRO", "CAIXA"}));
}

// The payment bands print light yellow only while this machine's option asks for it; the
// other bands never take a colour.
TEST(HistoricoCliente, PaymentBandsAreYellowOnlyWithTheMachineOption)
{
    const HistoricoEmMemoria h;
    const struct
    {
        QStringList opcoes;
        QColor fundo;
    } casos[] = {{{"imprimeamarelo"}, QColor(0xFF, 0xFF, 0xF2)}, {{}, QColor(Qt::white)}};
    for (const auto& c : casos) {
        const OpcoesLocais opcoes(c.opcoes);
        const report::PreparedReport r = PrepararHistoricoCliente(h.fontes(), {});
        QList<QColor> fundos;
        for (const report::PreparedItem& i : r.pages.at(0).items)
            if (i.kind == report::ElementKind::Box && i.background.isValid())
                fundos << i.background;
        // The payments' title, two receivables, nothing else coloured.
        EXPECT_EQ(fundos, QList<QColor>(3, c.fundo)) << c.opcoes.join(',').toStdString();
    }
}

// What prints for the shapes a history can take: a document without receivables has neither the
// payments' titles nor their totals; no data leaves the heading and the summary at "0,00"; the
// logo stands at 110 x 48 whatever the picture's size.
TEST(HistoricoCliente, DocumentsWithoutReceivablesAndAnEmptyHistory)
{
    const OpcoesLocais opcoes({});
    HistoricoEmMemoria h;
    LegendasHistoricoCliente l;
    l.Imagem = QImage(300, 300, QImage::Format_RGB32);
    l.Imagem.fill(Qt::red);
    const report::PreparedReport r = PrepararHistoricoCliente(h.fontes(), l);
    const QStringList t = Textos(r);
    EXPECT_EQ(t.count("Forma de Pagamento"), 1);
    // Each document's own "Total:", and the two totals of receivables of the first only.
    EXPECT_EQ(t.count("Total:"), 2 + 2);
    EXPECT_EQ(t.count("Doc:"), 2);
    const auto logo =
        std::find_if(r.pages.at(0).items.begin(), r.pages.at(0).items.end(),
                     [](const report::PreparedItem& i) { return i.kind == report::ElementKind::Picture; });
    ASSERT_NE(logo, r.pages.at(0).items.end());
    EXPECT_EQ(logo->rect.size(), QSizeF(110, 48));
    EXPECT_EQ(logo->aspect, Qt::IgnoreAspectRatio);

    const report::PreparedReport vazio = PrepararHistoricoCliente({}, {});
    ASSERT_EQ(vazio.pageCount(), 1);
    const QStringList tv = Textos(vazio);
    EXPECT_TRUE(tv.contains("Histórico de Compras do Cliente"));
    EXPECT_FALSE(tv.contains("Doc:"));
    EXPECT_EQ(tv.count("0,00"), 6);
}

// A linked source without its link column cannot place its rows, and a source without a column
// its band prints would print blanks: both refused, never printed under the wrong document.
TEST(HistoricoCliente, SourcesMissingALinkOrAPrintedColumnAreRefused)
{
    const OpcoesLocais opcoes({});
    const HistoricoEmMemoria h;
    TableSource itensSemLigacao({"Codigo", "Descricao"});
    itensSemLigacao.addRow({"11", "DIPIRONA"});
    TableSource recebimentosSemLigacao({"FormaPagamento", "ValorPrevisto"});
    recebimentosSemLigacao.addRow({"CARTEIRA", "10"});
    TableSource formasSemSaida({"FormaPagamento", "Entrada"});
    formasSemSaida.addRow({"CARTEIRA", "30"});
    const struct
    {
        const char* caso;
        FontesHistoricoCliente fontes;
    } casos[] = {
        {"itens sem documento", {&h.sangria, &itensSemLigacao, &h.receTmp, &h.fPagar}},
        {"recebimentos sem documento", {&h.sangria, &h.moviment, &recebimentosSemLigacao, &h.fPagar}},
        {"formas sem o realizado", {&h.sangria, &h.moviment, &h.receTmp, &formasSemSaida}},
    };
    for (const auto& c : casos)
        EXPECT_THROW(PrepararHistoricoCliente(c.fontes, {}), std::out_of_range) << c.caso;
    EXPECT_NO_THROW(PrepararHistoricoCliente(h.fontes(), {}));
}

// The caller's two exits through the listings' exit: the preview shows the pages and sends
// nothing; printing at once sends one job to the default destination, read back from the queue.
class HistoricoClienteImpressaoTest : public NotaCaixaTest
{
};

TEST_F(HistoricoClienteImpressaoTest, PrintingSendsOneJobAndThePreviewShowsThePages)
{
    const OpcoesLocais opcoes({});
    const QString saida = addQueue();
    tornarPadrao(queueName());
    HistoricoEmMemoria h;
    ImprimirHistoricoCliente(h.fontes(), {}, "P");
    const QString texto = TextoPdf(esperarTrabalhos(queueName(), saida, 1)).simplified();
    for (const char* t : {"Histórico de Compras do Cliente", "Doc: V1", "DIPIRONA", "Doc: V2", "GAZE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;

    ImprimirHistoricoCliente(h.fontes(), {}, "V");
    ASSERT_TRUE(PreImprime);
    ASSERT_NE(PreImprime->relatorio(), nullptr);
    EXPECT_TRUE(Textos(*PreImprime->relatorio()).contains("DIPIRONA"));
    // Closed as the other note tests close their previews, leaving the printer choice alone.
    delete PreImprime.data();
    EXPECT_EQ(trabalhosNaFila(queueName()), 1);
}
