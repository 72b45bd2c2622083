#include "production/apoio_producao.h"
#include "production/folha_producao.h"
#include "production/grade_producao.h"
#include "production/layouts_a4_producao.h"
#include "production/layouts_foto_producao.h"
#include "production/listagens_producao.h"
#include "production/ordem_impressa.h"
#include "production/regras_impressao.h"
#include "production/rps_producao.h"

#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

OpcoesFolhaProducao OpcoesTeste()
{
    OpcoesFolhaProducao o;
    for (int i = 0; i < 12; ++i)
        o.titulosCaracteristicas[size_t(i)] = QString("Car%1").arg(i + 1);
    o.titulosCaracteristicas[0] = "Cor";
    o.empresaNome = "Loja Central Ltda";
    o.hoje = QDate(2026, 12, 15);
    o.emissao = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    return o;
}

DestinoImpressao Destino(const QString& tipo, bool financeiro = false, int dias = 0, const QString& obs = {})
{
    return {tipo, financeiro, dias, obs};
}

// The colour at the middle of the picture of the first page (the tests' company has no logo),
// as the page is drawn.
QColor CorDaFoto(report::Report relatorio)
{
    const report::PreparedReport p = report::Prepare(relatorio);
    for (const auto& item : p.pages.front().items)
        if (item.kind == report::ElementKind::Picture) {
            const QImage pagina = report::RenderPage(p, 0, 96);
            const QPointF meio = item.rect.center();
            return pagina.pixelColor(meio.toPoint());
        }
    return {};
}

// Where the first text of a report that reads `texto` ends, from the top of its page.
double FimDoTexto(report::Report relatorio, const QString& texto)
{
    const report::PreparedReport p = report::Prepare(relatorio);
    for (const auto& pagina : p.pages)
        for (const auto& item : pagina.items)
            if (item.text == texto)
                return item.rect.bottom();
    return -1;
}

// The items of a report that reach past the right margin of their page.
int ForaDaPagina(report::Report relatorio)
{
    const double direita =
        relatorio.page.sizePixels().width() - relatorio.page.marginsMm.right() * report::PixelsPerMm;
    const report::PreparedReport p = report::Prepare(relatorio);
    int fora = 0;
    for (const auto& pagina : p.pages)
        for (const auto& item : pagina.items)
            fora += item.rect.right() > direita + 0.5;
    return fora;
}

QImage FotoDeCorImagem()
{
    QImage imagem(60, 40, QImage::Format_RGB32);
    imagem.fill(Qt::green);
    return imagem;
}

} // namespace

TEST(RegrasImpressaoProducao, EntregaDocumentoCustoENumeros)
{
    const QDate hoje(2026, 12, 15);
    struct
    {
        QDate prazo;
        int dias;
        QString esperado;
    } entregas[] = {
        {QDate(2026, 12, 25), 5, "Entrega:20/12/2026"},
        {QDate(2026, 12, 20), 5, "Entrega:15/12/2026"}, // on the day itself: moved
        {QDate(2026, 12, 18), 5, "Entrega:18/12/2026"}, // before today: the deadline as it is
        {QDate(), 5, "Entrega:"},
    };
    for (const auto& e : entregas)
        EXPECT_EQ(TextoEntregaProducao(e.prazo, e.dias, hoje), e.esperado)
            << e.prazo.toString().toStdString();

    LinhaImpressa c;
    c.definir("cpf", "..-");
    c.definir("cgc", "12345678000199");
    EXPECT_EQ(DocumentoClienteProducao(c), "12345678000199");
    c.definir("cpf", "123.456.789-01");
    EXPECT_EQ(DocumentoClienteProducao(c), "123.456.789-01");

    EXPECT_EQ(CustoUnitarioProducao(60, 0), "0,00");
    EXPECT_EQ(CustoUnitarioProducao(1000, 3), "333,33");
    EXPECT_EQ(NumeroSimplesProducao(2.5), "2,5");
    EXPECT_EQ(NumeroSimplesProducao(12), "12");
    EXPECT_EQ(ValorProducao(1234.5), "1.234,50");
}

// The quote's totals: the items' quantities, totals and IPI added exactly, the IPI once at the
// cent with its half going up, the quantity cut at two decimals.
TEST(RegrasImpressaoProducao, TotaisDosItensExatos)
{
    struct Item
    {
        const char *qtde, *total, *ipi;
    };
    const struct
    {
        const char* nome;
        std::vector<Item> itens;
        const char *qtdeItens, *soma, *ipi;
    } casos[] = {
        {"quantidades de centavos", {{"0.7", "0.1", "0"}, {"0.45", "0.2", "0"}}, "1,15", "0,30", "0,00"},
        {"corte sem arredondar", {{"0.29", "10", "0"}, {"0.009", "0", "0"}}, "0,29", "10,00", "0,00"},
        {"uma quantidade só", {{"0.57", "1", "0"}}, "0,57", "1,00", "0,00"},
        {"meio centavo de IPI", {{"1", "1.05", "10"}}, "1", "1,05", "0,11"},
        {"IPI somado antes de arredondar",
         {{"1", "0.25", "2"}, {"1", "0.25", "2"}, {"1", "0.25", "2"}},
         "3",
         "0,75",
         "0,02"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        OrdemImpressa o;
        for (const Item& i : c.itens) {
            LinhaImpressa l;
            l.definir("qtde", i.qtde);
            l.definir("total", i.total);
            l.definir("ipi", i.ipi);
            o.itens.push_back(l);
        }
        const folha::TotaisItens t = folha::SomarItens(o);
        EXPECT_EQ(QtdeItensProducao(t.qtde), c.qtdeItens);
        EXPECT_EQ(ValorProducao(t.soma), c.soma);
        EXPECT_EQ(ValorProducao(t.ipi), c.ipi);
    }
}

TEST_F(ProducaoImpressaTest, LeituraDaOrdemPorEmpresaComItensEmOrdemNumerica)
{
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    ASSERT_EQ(o.itens.size(), 2u);
    EXPECT_EQ(o.itens[0]["item"], "2");
    EXPECT_EQ(o.itens[1]["item"], "10");
    ASSERT_EQ(o.materias[0].size(), 2u);
    EXPECT_EQ(o.materias[1].size(), 1u);
    EXPECT_EQ(o.cliente["nome"], "Maria de Ávila Souza"); // a name with an apostrophe is looked up whole
    EXPECT_EQ(o.receber.size(), 3u); // the other company's receivable is not this order's
    EXPECT_EQ(o.vendedor["fonecomercial"], "7155550000");

    const OrdemImpressa f = LerOrdemImpressa(QvDbGlobal().Rede, "FABRICA", "OP-00000001/26");
    ASSERT_EQ(f.itens.size(), 1u);
    EXPECT_EQ(f.itens[0]["codigo"], "P99");
    EXPECT_EQ(f.receber.size(), 1u);

    // A quote's prospect stands in for the customer; without the fallback there is none.
    EXPECT_TRUE(LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OR-00000002/26").clienteProspecto);
    EXPECT_TRUE(LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OR-00000002/26", false).cliente.vazia());
    EXPECT_TRUE(LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-9' or '1'='1").producao.vazia());

    const auto destinos = LerDestinosImpressao(QvDbGlobal().Rede);
    ASSERT_GE(destinos.size(), 6u);
    EXPECT_EQ(destinos[0].tipo, "Administração");
    EXPECT_TRUE(destinos[0].financeiro);
}

TEST_F(ProducaoImpressaTest, FolhaDaOrdemDeProducaoPorDestino)
{
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    const report::Report r =
        NotaA4ProducaoNova(o, Destino("Silk", false, 5, "Conferir cores"), OpcoesTeste());
    const QString t = TextoPdfProducao(r);
    for (const char* esperado :
         {"Ordem de Produção", "Banner da feira", "OP-00000001/26", "Silk", "Maria de Ávila Souza",
          "123.456.789-01", "Entrega:15/01/2099", "Banner lona 2x1", "Adesivo vinil", "Tinta azul escura",
          "Entregar pela manhã", "Conferir cores", "Descrição da Matéria Prima", "T=4", "Qt=0,5"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_EQ(ForaDaPagina(r), 0);
    // Each raw material's area is its own length x width x quantity: the canvas (2 x 1, 2 of them)
    // covers 4, the ink and the vinyl, measured by neither, 0.
    EXPECT_EQ(t.count("T=4"), 1) << t.toStdString();
    EXPECT_EQ(t.count("T=0"), 2) << t.toStdString();
    // The raw material with an observation prints it in the description's place.
    EXPECT_FALSE(t.contains("Tinta L")) << t.toStdString();
    EXPECT_LT(t.indexOf("Banner lona 2x1"), t.indexOf("Adesivo vinil"));
    // A raw material without width and length shows no dimension cells.
    const report::PreparedReport p = [&] {
        report::Report c = r;
        return report::Prepare(c);
    }();
    int dimensoes = 0;
    for (const auto& pagina : p.pages)
        for (const auto& item : pagina.items)
            dimensoes += item.text == "X";
    EXPECT_EQ(dimensoes, 1);
}

TEST_F(ProducaoImpressaTest, ColunaDeQuantidadeDaFolhaPelasConfiguracoes)
{
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    struct
    {
        bool alturaLargura, comprimento;
        const char* cabecalho;
        const char* linha; // the banner's quantity cells, blanks closed up
    } casos[] = {
        {false, false, "Qtde", "M2218/01/99"},
        {true, false, "Qtde x Lar x Alt", "M211218/01/99"},        // qtdeun, width, height
        {true, true, "Qtde x Lar x Alt x Comp", "M2212018/01/99"}, // qtde, width, height, length
    };
    for (const auto& c : casos) {
        OpcoesFolhaProducao op = OpcoesTeste();
        op.alturaLargura = c.alturaLargura;
        op.comprimento = c.comprimento;
        const QString t = TextoPdfProducao(NotaA4ProducaoNova(o, Destino("Cliente"), op));
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.cabecalho))) << c.cabecalho << "\n" << t.toStdString();
        EXPECT_TRUE(QString(t).remove(' ').contains(c.linha)) << c.linha << "\n" << t.toStdString();
    }
}

TEST_F(ProducaoImpressaTest, FolhaDeLucratividadeNormalEPorEmpresaDeProducao)
{
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    OpcoesFolhaProducao op = OpcoesTeste();
    const QString t = TextoPdfProducao(NotaA4ProducaoLucro(o, Destino("Cliente", true), op));
    for (const char* esperado : {"Pag Efetivado :OP-00000001/26-01 Venc:01/12/2026 R$:100,00 Pago:01/12/2026 "
                                 "R$:100,00 DINHEIRO Num Doc.:D1",
                                 // a card payment shows its foreseen amount as paid
                                 "Pago:05/12/2026 R$:80,00 CARTÃO CRÉDITO",
                                 "Pag a Vencer :OP-00000001/26-03 Venc:05/01/2027 R$:50,00 BOLETO Doc.:B1",
                                 "Banner lona 2x1 (Cor=Azul)", "R$ Custo", "20,00", "Total = "})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();

    // One production company: its raw materials alone, its name as the title, no costs or memo;
    // the wider description and the area keep to the page.
    EXPECT_EQ(ForaDaPagina(NotaA4ProducaoLucro(o, Destino("Cliente", true), op, "FABRICA")), 0);
    op.areaMateriaPrima = true;
    EXPECT_EQ(ForaDaPagina(NotaA4ProducaoLucro(o, Destino("Cliente", true), op)), 0);
    const QString area = TextoPdfProducao(NotaA4ProducaoLucro(o, Destino("Cliente", true), op));
    // Each raw material's area, and their sum under the item (pdftotext may close the blanks up).
    EXPECT_TRUE(QString(area).remove(' ').contains("Lona2x1x2=4M2")) << area.toStdString();
    EXPECT_TRUE(QString(area).remove(' ').contains("Total=42,540,00")) << area.toStdString();
    op.areaMateriaPrima = false;
    const QString f = TextoPdfProducao(NotaA4ProducaoLucro(o, Destino("Cliente", true), op, "FABRICA"));
    EXPECT_TRUE(f.contains("FABRICA"));
    EXPECT_TRUE(f.contains("Tinta azul escura"));
    EXPECT_FALSE(f.contains("Lona")) << f.toStdString();
    EXPECT_FALSE(f.contains("Vinil"));
    EXPECT_FALSE(f.contains("R$ Custo"));
    EXPECT_FALSE(f.contains("Pag Efetivado"));
    EXPECT_TRUE(f.contains("L x A x Qtde"));
    EXPECT_TRUE(f.contains("0 x 0 x 0,5 = 0"));
}

TEST_F(ProducaoImpressaTest, OrcamentoComTotaisPagamentosERps)
{
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    OpcoesFolhaProducao op = OpcoesTeste();
    op.att = "Dona Maria";
    const QString t = TextoPdfProducao(NotaA4OrcamentoNovo(o, op, {.tipoOrcamento = true}));
    for (const char* esperado :
         {"Orçamento:", "OP-00000001/26", "Dona Maria", "Total da Nota R$ : 220,00", "Total de Ipi R$: 10,00",
          "Outros Desc. R$ : 10,00", "Total a Pagar R$ : 230,00", "Qtde Itens 6", "Pag a Vencer",
          "Entregar pela manhã", "Aceite do Cliente:", "7155550000"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();

    // The summary follows the items, or stands at the bottom of the page with the setting.
    const double fimPagina = 297 * report::PixelsPerMm;
    EXPECT_LT(FimDoTexto(NotaA4OrcamentoNovo(o, op, {}), "Total  a Pagar R$ :"), fimPagina / 2);
    op.rodapeNoFim = true;
    EXPECT_GT(FimDoTexto(NotaA4OrcamentoNovo(o, op, {}), "Total  a Pagar R$ :"), fimPagina - 150);
    op.rodapeNoFim = false;

    // Not financial and not printed as a quote: the observation alone.
    const QString s = TextoPdfProducao(NotaA4OrcamentoNovo(o, op, {}));
    EXPECT_FALSE(s.contains("Pag a Vencer"));
    EXPECT_TRUE(s.contains(QString::fromUtf8("Entregar pela manhã")));

    // The service RPS: its number and the RPS text as the memo.
    db->exec("update producao set rps='777' where numero='OP-00000001/26' and empresa='LOJA'");
    const OrdemImpressa r = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    const QString rps = TextoPdfProducao(
        NotaA4OrcamentoNovo(r, op, {.financeiro = true, .rps = true, .textoRps = "Emitir NFS-e"}));
    EXPECT_TRUE(rps.contains("RPS") && rps.contains("777")) << rps.toStdString();
    EXPECT_FALSE(rps.contains(QString::fromUtf8("Orçamento:")));
    EXPECT_TRUE(rps.contains("Emitir NFS-e"));
    EXPECT_FALSE(rps.contains("Pag a Vencer"));
}

TEST_F(ProducaoImpressaTest, FotosDesenhadasDaMemoriaDeCadaImpressao)
{
    guardarFoto(12, Qt::red);
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    QImage foto;
    QString erro;
    ASSERT_TRUE(FotoItemProducao(o.itens[0], foto, erro));
    const report::Report um = NotaA4Foto(o, 12, foto, Destino("Cliente"), OpcoesTeste());
    EXPECT_EQ(CorDaFoto(um), QColor(Qt::red));
    const QString t = TextoPdfProducao(um);
    EXPECT_TRUE(t.contains("Cor Azul")) << t.toStdString();
    EXPECT_TRUE(t.contains(QString::fromUtf8("Matéria Prima")));
    EXPECT_TRUE(t.contains("Qt=2"));
    // Each raw material's own area: the canvas covers 4, the ink 0.
    EXPECT_EQ(t.count("T=4"), 1) << t.toStdString();
    EXPECT_EQ(t.count("T=0"), 1) << t.toStdString();
    // The item sheet captions the customer's address "End:", the order sheet "Endereço:".
    EXPECT_TRUE(t.contains("End:")) << t.toStdString();
    EXPECT_FALSE(t.contains(QString::fromUtf8("Endereço:"))) << t.toStdString();

    // Two prints one after the other each show their own picture.
    guardarFoto(12, Qt::blue);
    const OrdemImpressa o2 = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    ASSERT_TRUE(FotoItemProducao(o2.itens[0], foto, erro));
    const report::Report x = NotaA4FotoX(o2, foto, Destino("Cliente", true), OpcoesTeste());
    EXPECT_EQ(CorDaFoto(x), QColor(Qt::blue));
    EXPECT_EQ(CorDaFoto(um), QColor(Qt::red));
    const QString tx = TextoPdfProducao(x);
    EXPECT_TRUE(tx.contains(QString::fromUtf8("Endereço:"))) << tx.toStdString();
    for (const char* esperado :
         {"Total da Nota R$ : 220,00", "Total de Ipi R$: 10,00",
          "Pago:01/12/2026 R$:100,00 DINHEIRO Conta:", "a Pagar em:05/01/2027 R$:50,00 BOLETO"})
        EXPECT_TRUE(tx.contains(QString::fromUtf8(esperado))) << esperado << "\n" << tx.toStdString();
    // Its summary stands at the bottom of the page.
    EXPECT_GT(FimDoTexto(x, "Total  a Pagar R$ :"), 297 * report::PixelsPerMm - 150);
    // A destination that is not financial prints no payment lines, but its observation.
    const QString n =
        TextoPdfProducao(NotaA4FotoX(o2, foto, Destino("Silk", false, 0, "Conferir cores"), OpcoesTeste()));
    EXPECT_FALSE(n.contains("a Pagar em:"));
    EXPECT_TRUE(n.contains("Conferir cores"));

    // A quote's prospect: its document from the prospects.
    const OrdemImpressa q = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OR-00000002/26");
    const QString tq = TextoPdfProducao(NotaA4FotoX(q, QImage(), Destino("Cliente", true), OpcoesTeste()));
    EXPECT_TRUE(tq.contains("99888777000166")) << tq.toStdString();
    EXPECT_TRUE(tq.contains("Lua Ltda"));

    // From the file the item names; a file that cannot be read stops the print.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("verde.png");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(FotoDeCor(Qt::green));
    }
    LinhaImpressa semFoto;
    semFoto.definir("caminhofoto", arquivo);
    ASSERT_TRUE(FotoItemProducao(semFoto, foto, erro));
    EXPECT_EQ(foto.pixelColor(1, 1), QColor(Qt::green));
    semFoto.definir("caminhofoto", pasta.filePath("sumiu.png"));
    EXPECT_FALSE(FotoItemProducao(semFoto, foto, erro));
    EXPECT_TRUE(erro.contains("sumiu.png"));
    // Neither stored nor named: printed without a picture.
    EXPECT_TRUE(FotoItemProducao(LinhaImpressa(), foto, erro));
    EXPECT_TRUE(foto.isNull());
}

TEST_F(ProducaoImpressaTest, ListagensEscrevemAsLinhasDaListaAfresh)
{
    Connection& rede = QvDbGlobal().Rede;
    Connection& tmp = QvDbGlobal().Tmp;
    const QString tabela = db->name() + "tmp.tempvendadeta0";
    ListaProducao lista;
    lista.ordem = "Empresa desc, Numero";
    for (int vez = 0; vez < 2; ++vez)
        EXPECT_EQ(MontarLinhasListagemProducao(rede, tmp, ListagemProducao::Simples, lista), 3);
    EXPECT_EQ(value("select count(*) from " + tabela), "3");
    EXPECT_EQ(value("select concat(qtde+0,'|',telefone,'|',situacao) from " + tabela +
                    " where numero='OP-00000001/26' and cliente like 'Maria%'"),
              "6.0000|7133330000|Em produção");
    // An order without items: quantity 0 in the order listing, no line in the item listing.
    db->exec("delete from produtos where numero='OR-00000002/26'");
    EXPECT_EQ(MontarLinhasListagemProducao(rede, tmp, ListagemProducao::ComNotaFiscal, lista), 3);
    EXPECT_EQ(value("select concat(qtde+0,'|',total+0) from " + tabela + " where numero='OR-00000002/26'"),
              "0.0000|200.0000");
    EXPECT_EQ(value("select lote from " + tabela + " where cliente like 'Maria%'"), "000123");
    EXPECT_EQ(MontarLinhasListagemProducao(rede, tmp, ListagemProducao::Produtos, lista), 3);
    EXPECT_EQ(value("select group_concat(titulo order by recno separator ';') from " + tabela),
              "P02 - Banner;P10 - Adesivo;P99 - Placa");
    // The list's condition, a value with an apostrophe quoted by the screen.
    lista.condicao = "cliente='Maria d''Ávila'";
    EXPECT_EQ(MontarLinhasListagemProducao(rede, tmp, ListagemProducao::ComValor, lista), 1);
    EXPECT_EQ(TerceiroTituloListagemProducao({}), "Todo o Arquivo (Ordem = Número)");
}

// The history view's listings list the archived orders and items, under the condition the screen
// writes with the active table's name.
TEST_F(ProducaoImpressaTest, ListagemDoHistoricoLeAsOrdensArquivadas)
{
    tabelas({"prodhst", "prodthst"});
    Connection& rede = QvDbGlobal().Rede;
    Connection& tmp = QvDbGlobal().Tmp;
    const QString tabela = db->name() + "tmp.tempvendadeta0";
    db->exec("insert into prodhst (empresa,numero,tipo,cliente,titulo,data,total,ocorrencia) values "
             "('LOJA','OP-00000007/25','Z','Gráfica Sol','Placa arquivada','2025-05-02',80,'Entregue')");
    db->exec("insert into prodthst (recno,empresa,numero,item,codigo,descricao,qtde,total,tipo) values "
             "(700,'LOJA','OP-00000007/25','01','P07','Placa',2,80,'Z')");
    ListaProducao lista;
    lista.condicao = "producao.Empresa='LOJA'";
    lista.historico = true;
    EXPECT_EQ(MontarLinhasListagemProducao(rede, tmp, ListagemProducao::ComValor, lista), 1);
    EXPECT_EQ(value("select concat(numero,'|',qtde+0,'|',total+0,'|',telefone) from " + tabela),
              "OP-00000007/25|2.0000|80.0000|7144440000");
    EXPECT_EQ(MontarLinhasListagemProducao(rede, tmp, ListagemProducao::Produtos, lista), 1);
    EXPECT_EQ(value("select concat(numero,'|',titulo) from " + tabela), "OP-00000007/25|P07 - Placa");
}

// The listing holds the orders the list shows: in its direction and, with "Mostrar 50 Registros",
// its first 50.
TEST_F(ProducaoImpressaTest, ListagemSegueADirecaoEOLimiteDaLista)
{
    Connection& rede = QvDbGlobal().Rede;
    Connection& tmp = QvDbGlobal().Tmp;
    const QString tabela = db->name() + "tmp.tempvendadeta0";
    QStringList mais;
    for (int i = 1; i <= 50; ++i)
        mais << QString("('LOJA','OP-9%1/26','Z','Cliente %1')").arg(i, 4, 10, QChar('0'));
    db->exec("insert into producao (Empresa,Numero,Tipo,Cliente) values " + mais.join(','));
    const QString todos = value("select count(*) from producao");
    const QString crescente = value("select group_concat(numero order by recno separator ';') from producao");
    const QString decrescente =
        value("select group_concat(numero order by recno desc separator ';') from producao");
    const struct
    {
        bool decrescente, limitar50;
        QString numeros;
    } casos[] = {{false, false, crescente},
                 {true, false, decrescente},
                 {true, true, decrescente.section(';', 0, 49)},
                 {false, true, crescente.section(';', 0, 49)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.decrescente) + std::to_string(c.limitar50));
        ListaProducao lista;
        lista.ordem = "recno";
        lista.decrescente = c.decrescente;
        lista.limitar50 = c.limitar50;
        EXPECT_EQ(MontarLinhasListagemProducao(rede, tmp, ListagemProducao::Simples, lista),
                  c.limitar50 ? 50 : todos.toInt());
        EXPECT_EQ(value("select group_concat(numero order by recno separator ';') from " + tabela),
                  c.numeros);
    }
}

TEST_F(ProducaoImpressaTest, GradeDeTamanhosECores)
{
    Connection& rede = QvDbGlobal().Rede;
    Connection& local = QvDbGlobal().Local;
    PedidoGradeProducao p{.tipo = TipoGradeProducao::Producao,
                          .destino = "Silk",
                          .numero = "OP-00000001/26",
                          .empresa = "LOJA",
                          .condicaoLista = {},
                          .marcados = {}};
    // No grid rows: refused before any work table exists.
    EXPECT_EQ(MontarGradeProducao(rede, local, p).recusa,
              QString::fromUtf8(" não existe movimentação de grade relacionado a esse registro !!!"));
    EXPECT_EQ(value("select count(*) from information_schema.tables where table_schema='" + db->name() +
                    "' and table_name='impproducaogradetemp'"),
              "0");

    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P'),(2,'M')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'Azul')");
    db->exec("insert into grade (recno,id_gradedesc1,id_gradedesc2) values (1,1,1),(2,2,1)");
    // Two rows of the same product and cell print as one line with both quantities; a row of the
    // other company under the same number is not this order's.
    db->exec("insert into grademovimento (empresa,numero,codigo,id_grade,qtde) values "
             "('LOJA','OP-00000001/26','P02',1,3),('LOJA','OP-00000001/26','P02',1,2),"
             "('LOJA','OP-00000001/26','P02',2,4),('FABRICA','OP-00000001/26','P02',2,9),"
             "('LOJA','OR-00000002/26','P02',1,7)");
    const GradeProducao g = MontarGradeProducao(rede, local, p);
    ASSERT_TRUE(g.recusa.isEmpty()) << g.recusa.toStdString();
    EXPECT_EQ(g.linhas, 3);
    EXPECT_EQ(g.modelo, "producaoorcamentograde.fr3");
    EXPECT_EQ(g.titulo, QString::fromUtf8("Ordem de Produção Grade"));
    const ResultSet linhas = local.query(g.consultaLinhas);
    ASSERT_EQ(linhas.rows.size(), 2u);
    EXPECT_EQ(value("select group_concat(concat(gradedesc1,'-',gradedesc2,'=',qtdegrade+0) order by "
                    "gradedesc1) from (" +
                    g.consultaLinhas + ") l"),
              "M-Azul=4.0000,P-Azul=5.0000");
    EXPECT_EQ(
        value(
            "select concat(cliente,'|',tipoimptipo,'|',matprimacodigo,'|',titulo) from impproducaogradetemp "
            "limit 1"),
        QString::fromUtf8("Maria d'Ávila|Silk|M01|Banner da feira"));

    // A quote fills no raw-material columns.
    p.tipo = TipoGradeProducao::Orcamento;
    p.numero = "OR-00000002/26";
    const GradeProducao q = MontarGradeProducao(rede, local, p);
    EXPECT_EQ(q.linhas, 1);
    EXPECT_EQ(value("select count(*) from impproducaogradetemp where matprimacodigo is not null"), "0");

    // The listing of the orders of the list.
    p.tipo = TipoGradeProducao::ProducaoListagem;
    p.condicaoLista = "Empresa='LOJA' and Numero like 'O%'"; // names the grid and the items have too
    const GradeProducao l = MontarGradeProducao(rede, local, p);
    EXPECT_EQ(l.linhas, 4);
    EXPECT_EQ(l.modelo, "producaolistagemgrade.fr3");
    EXPECT_EQ(local.query(l.consultaLinhas).rows.size(), 3u);
}

// In the history view the grid lines take the archived order, items and raw materials: an active
// order of the same number is not the archived one.
TEST_F(ProducaoImpressaTest, GradeDoHistoricoLeAsCopiasArquivadas)
{
    tabelas({"prodhst", "prodthst", "matphst"});
    Connection& rede = QvDbGlobal().Rede;
    Connection& local = QvDbGlobal().Local;
    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'P')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'Azul')");
    db->exec("insert into grade (recno,id_gradedesc1,id_gradedesc2) values (1,1,1)");
    db->exec("insert into prodhst (empresa,numero,tipo,cliente,titulo,data,total) values "
             "('LOJA','OP-00000001/26','Z','Gráfica Sol','Placa arquivada','2025-05-02',80)");
    db->exec("insert into prodthst (recno,empresa,numero,item,codigo,descricao,qtde,total,tipo) values "
             "(700,'LOJA','OP-00000001/26','01','P02','PLACA ARQUIVADA',2,80,'Z')");
    db->exec("insert into matphst (id_produto,empresa,numero,codigorelacao,codigo,descricao,qtde) values "
             "(700,'LOJA','OP-00000001/26','P02','M7','Chapa arquivada',3)");
    db->exec("insert into grademovimento (empresa,numero,codigo,id_grade,qtde) values "
             "('LOJA','OP-00000001/26','P02',1,3)");
    const QString linha = "select concat(cliente,'|',titulo,'|',descricao,'|',ifnull(matprimacodigo,''),'|',"
                          "totalitem+0) from impproducaogradetemp limit 1";
    const struct
    {
        TipoGradeProducao tipo;
        QString condicao;
        QString esperada; // a listing carries no raw material
    } casos[] = {
        {TipoGradeProducao::Producao, {}, "Gráfica Sol|Placa arquivada|PLACA ARQUIVADA|M7|80.0000"},
        {TipoGradeProducao::ProducaoListagem, "producao.Empresa='LOJA' and Numero like 'OP%'",
         "Gráfica Sol|Placa arquivada|PLACA ARQUIVADA||80.0000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        PedidoGradeProducao p{.tipo = c.tipo,
                              .destino = "Silk",
                              .numero = "OP-00000001/26",
                              .empresa = "LOJA",
                              .condicaoLista = c.condicao,
                              .marcados = {}};
        ASSERT_TRUE(MontarGradeProducao(rede, local, p).recusa.isEmpty());
        EXPECT_NE(value(linha), c.esperada);
        p.historico = true;
        const GradeProducao g = MontarGradeProducao(rede, local, p);
        ASSERT_TRUE(g.recusa.isEmpty()) << g.recusa.toStdString();
        EXPECT_EQ(g.linhas, 1);
        EXPECT_EQ(value(linha), c.esperada);
    }
}

TEST_F(ProducaoImpressaTest, GradeComFotosMarcadosECaminhos)
{
    Connection& rede = QvDbGlobal().Rede;
    Connection& tmp = QvDbGlobal().Tmp;
    db->exec("insert into grademovimento (empresa,numero,codigo,id_grade,qtde) values "
             "('LOJA','OP-00000001/26','P02',1,3),('LOJA','OP-00000001/26','P10',1,1)");
    guardarFoto(12, Qt::red);
    PedidoGradeProducao p;
    p.tipo = TipoGradeProducao::Orcamento;
    p.numero = "OP-00000001/26";
    p.empresa = "LOJA";
    p.foto = true;
    QStringList onze;
    for (int i = 0; i < 11; ++i)
        onze << QString::number(100 + i);
    p.marcados = onze;
    EXPECT_EQ(MontarGradeProducao(rede, tmp, p, false, "tmpfotogrd").recusa,
              ", selecione apenas dez registros !!!");
    QString aviso;
    EXPECT_TRUE(RecusaMarcadosGrade(onze.mid(0, 10), &aviso).isEmpty());
    EXPECT_TRUE(aviso.isEmpty());
    EXPECT_TRUE(RecusaMarcadosGrade({}, &aviso).isEmpty());
    EXPECT_EQ(aviso, QString::fromUtf8(", será exibido todos os registros !!!"));
    // The flags of this machine's table; none while it is not there.
    EXPECT_TRUE(LerMarcadosGrade(tmp).isEmpty());
    db->exec("create table " + db->name() + "tmp.marcaa0 (marca varchar(200))");
    db->exec("insert into " + db->name() + "tmp.marcaa0 values ('12'),('11')");
    EXPECT_EQ(LerMarcadosGrade(tmp), (QStringList{"12", "11"}));

    // Only the flagged item; its stored photo copied byte for byte.
    p.marcados = {"12"};
    const GradeProducao g = MontarGradeProducao(rede, tmp, p, true, "tmpfotogrd");
    ASSERT_TRUE(g.recusa.isEmpty()) << g.recusa.toStdString();
    EXPECT_EQ(g.linhas, 1);
    EXPECT_EQ(g.modelo, "producaoorcamentogradevalor-16052017.fr3");
    EXPECT_EQ(value("select md5(fotoproduto) from " + db->name() + "tmp.tmpfotogrd"),
              value("select md5(fotoproduto) from produtos where recno=12"));

    // A photo path that names a missing file stops the print, the path shown from its fourth character.
    db->exec("update produtos set caminhofoto='/tmp/nao/existe/foto.jpg' where recno=11");
    p.marcados = {"11"};
    EXPECT_EQ(MontarGradeProducao(rede, tmp, p, false, "tmpfotogrd").recusa,
              QString::fromUtf8(
                  ", Arquivo [p/nao/existe/foto.jpg] não existe, ou não é possível reconectar a unidade "
                  "mapeada. Verifique!!!)"));
}

TEST_F(ProducaoImpressaTest, NumeroDoRpsSorteadoUmaVezPorOrdem)
{
    Connection& rede = QvDbGlobal().Rede;
    const qint64 recno =
        value("select recno from producao where empresa='LOJA' and numero='OP-00000001/26'").toLongLong();
    const qint64 outra = value("select recno from producao where empresa='FABRICA'").toLongLong();
    const QString primeiro = NumerarRpsProducao(rede, "LOJA", recno);
    ASSERT_FALSE(primeiro.isEmpty());
    EXPECT_EQ(value("select rps from producao where recno=" + QString::number(recno)), primeiro);
    // Asked again, the order keeps its number and the counter stays where it is.
    const QString contador = value("select rps from contador");
    EXPECT_EQ(NumerarRpsProducao(rede, "LOJA", recno), primeiro);
    EXPECT_EQ(value("select rps from contador"), contador);
    // Another order draws the next one.
    const QString segundo = NumerarRpsProducao(rede, "FABRICA", outra);
    EXPECT_NE(segundo, primeiro);
    EXPECT_EQ(value("select rps from producao where recno=" + QString::number(outra)), segundo);
    EXPECT_TRUE(NumerarRpsProducao(rede, "LOJA", 999999).isEmpty());
    EXPECT_FALSE(rede.inTransaction());
}

TEST_F(ProducaoImpressaTest, RodapeNoFimDaUltimaPaginaSemCobrirOsItens)
{
    // 45 items fill the first page, so the summary starts a page of its own; 80 leave room on the
    // second. Either way it stands at the bottom of the last page, below the last item.
    for (const int quantos : {45, 80}) {
        const QString numero = QString("OP-%1/26").arg(quantos, 8, 10, QChar('0'));
        QStringList itens;
        for (int i = 1; i <= quantos; ++i)
            itens << QString("('LOJA','%2','%1','P%1','Peça %1','Peça número %1','UN',1,10,10)")
                         .arg(i)
                         .arg(numero);
        db->exec("insert into producao (empresa,numero,tipo,cliente,titulo,total) values ('LOJA','" + numero +
                 "','Z','Maria d''Ávila','Muitas peças',450)");
        db->exec("insert into produtos "
                 "(empresa,numero,item,codigo,descricao,detalhada,unidade,qtde,precovenda,total) "
                 "values " +
                 itens.join(","));
        const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", numero);
        report::Report r = NotaA4FotoX(o, FotoDeCorImagem(), Destino("Cliente"), OpcoesTeste());
        const report::PreparedReport p = report::Prepare(r);
        ASSERT_GE(p.pageCount(), 2) << quantos;
        double ultimoItem = -1, totais = -1, fim = -1;
        int paginaTotais = -1;
        for (int n = 0; n < p.pageCount(); ++n)
            for (const auto& item : p.pages[size_t(n)].items) {
                if (item.text == QString::fromUtf8("Peça número %1").arg(quantos))
                    ultimoItem = item.rect.bottom() + n * 10000.0;
                if (item.text == "Contato:") {
                    totais = item.rect.top() + n * 10000.0;
                    paginaTotais = n;
                }
                if (item.text.startsWith("Zefra"))
                    fim = item.rect.bottom();
            }
        EXPECT_EQ(paginaTotais, p.pageCount() - 1) << quantos;
        ASSERT_GT(ultimoItem, 0) << quantos;
        EXPECT_LT(ultimoItem, totais) << quantos;
        EXPECT_GT(fim, 297 * report::PixelsPerMm - 60) << quantos;
        int fotos = 0;
        for (const auto& pagina : p.pages)
            for (const auto& item : pagina.items)
                fotos += item.kind == report::ElementKind::Picture;
        EXPECT_EQ(fotos, 1) << quantos;
    }
}

TEST_F(ProducaoImpressaTest, OrdemSemItensImprimeCadaLayoutComTotaisZerados)
{
    db->exec("insert into producao (empresa,numero,tipo,cliente,titulo) values "
             "('LOJA','OP-00000009/26','Z','Ninguém','Vazia')");
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000009/26");
    ASSERT_FALSE(o.producao.vazia());
    ASSERT_TRUE(o.itens.empty());
    const OpcoesFolhaProducao op = OpcoesTeste();
    for (report::Report r :
         {NotaA4ProducaoNova(o, Destino("Cliente"), op), NotaA4ProducaoLucro(o, Destino("Cliente"), op),
          NotaA4ProducaoLucro(o, Destino("Cliente"), op, "LOJA"), NotaA4OrcamentoNovo(o, op, {}),
          NotaA4Foto(o, 12, QImage(), Destino("Cliente"), op),
          NotaA4FotoX(o, QImage(), Destino("Cliente"), op)}) {
        const QString t = TextoPdfProducao(r);
        EXPECT_TRUE(t.contains("OP-00000009/26")) << r.title.toStdString() << "\n" << t.toStdString();
    }
    EXPECT_TRUE(TextoPdfProducao(NotaA4OrcamentoNovo(o, op, {})).contains("Total da Nota R$ : 0,00"));
}

// An order printed from the history view is the archived one: its header, items and raw materials
// from the archive copies, its receivables from the archived entries; the active tables do not
// hold it.
TEST_F(ProducaoImpressaTest, UmaOrdemDoHistoricoSeLeDasCopiasArquivadas)
{
    tabelas({"prodhst", "prodthst", "matphst"});
    db->exec("insert into prodhst (empresa,numero,tipo,cliente,data,total) values "
             "('LOJA','OP-00000009/25','Z','Gráfica Sol','2025-05-02',80)");
    db->exec("insert into prodthst (recno,empresa,numero,item,codigo,detalhada,qtde,tipo) values "
             "(700,'LOJA','OP-00000009/25','01','P7','Placa arquivada',2,'Z')");
    db->exec("insert into matphst (id_produto,empresa,numero,sequencia,codigo,descricao,qtde) values "
             "(700,'LOJA','OP-00000009/25','1','M7','Chapa arquivada',3)");
    db->exec("insert into hstconta (empresa,documento,tipo,valorprevisto) values "
             "('LOJA','OP-00000009/25-F0','2',80)");

    EXPECT_TRUE(LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000009/25").producao.vazia());
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000009/25", false, true);
    ASSERT_FALSE(o.producao.vazia());
    ASSERT_EQ(o.itens.size(), 1u);
    EXPECT_EQ(o.itens[0]["detalhada"], "Placa arquivada");
    ASSERT_EQ(o.materias.size(), 1u);
    ASSERT_EQ(o.materias[0].size(), 1u);
    EXPECT_EQ(o.materias[0][0]["descricao"], "Chapa arquivada");
    ASSERT_EQ(o.receber.size(), 1u);
    EXPECT_EQ(o.receber[0]["documento"], "OP-00000009/25-F0");
    EXPECT_EQ(o.cliente["nome"], "Gráfica Sol Ltda");
}

// The quote's memo heads its summary, or with "producaoimprimirmemobottom" sits under the totals.
TEST_F(ProducaoImpressaTest, OMemoDoOrcamentoVaiParaBaixoDosTotaisComAConfiguracao)
{
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    const QString memo = o.producao["observacao"];
    ASSERT_FALSE(memo.isEmpty());
    OpcoesFolhaProducao op = OpcoesTeste();
    for (const bool noFim : {false, true}) {
        op.memoNoFim = noFim;
        const report::Report r = NotaA4OrcamentoNovo(o, op, {});
        const double fimMemo = FimDoTexto(r, memo), fimTotais = FimDoTexto(r, "Total  a Pagar R$ :");
        ASSERT_GT(fimMemo, 0) << noFim;
        ASSERT_GT(fimTotais, 0) << noFim;
        EXPECT_EQ(fimMemo > fimTotais, noFim) << fimMemo << " " << fimTotais;
    }
    db->exec("insert into cfblob (nome,status) values ('producaoimprimirmemobottom','T')");
    EXPECT_TRUE(OpcoesFolhaProducao::DaConfiguracao("LOJA").memoNoFim);
}

// A quote of a prospect printed where the customer rows read the customers alone (the production
// mode, the service RPS): the quote and the order with photo still show the prospect's document;
// the order sheets, which read the customers alone, show none.
TEST_F(ProducaoImpressaTest, DocumentoDoProspectoQuandoAsLinhasDoClienteLeemSoOsClientes)
{
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OR-00000002/26", false);
    ASSERT_TRUE(o.cliente.vazia());
    const OpcoesFolhaProducao op = OpcoesTeste();
    const struct
    {
        const char* layout;
        report::Report relatorio;
        bool documento;
    } casos[] = {
        {"quote", NotaA4OrcamentoNovo(o, op, {.tipoOrcamento = true}), true},
        {"service RPS", NotaA4OrcamentoNovo(o, op, {.rps = true}), true},
        {"order with photo", NotaA4FotoX(o, QImage(), Destino("Cliente"), op), true},
        {"production order", NotaA4ProducaoNova(o, Destino("Cliente"), op), false},
        {"item with photo", NotaA4Foto(o, 14, QImage(), Destino("Cliente"), op), false},
    };
    for (const auto& c : casos) {
        const QString t = TextoPdfProducao(c.relatorio);
        EXPECT_EQ(t.contains("99888777000166"), c.documento) << c.layout << "\n" << t.toStdString();
        // The customer rows themselves stay those of the customers: empty.
        EXPECT_FALSE(t.contains("Lua Ltda")) << c.layout;
    }
}

// The layouts take today and the emission moment from the program's clock, the database
// server's: the delivery moved earlier for a destination is judged against the server's date.
TEST_F(ProducaoImpressaTest, EntregaEEmissaoPeloRelogioDoServidor)
{
    const QString dataAntes = DataServidorTexto;
    const QDateTime horaAntes = DataHoraServidorValor;
    const auto repor = qScopeGuard([&] {
        DataServidorTexto = dataAntes;
        DataHoraServidorValor = horaAntes;
    });
    const OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    ASSERT_EQ(o.producao["prazoentrega"].left(10), "2099-01-20");
    const struct
    {
        QDate servidor;
        const char* entrega;
    } casos[] = {
        {QDate(2099, 1, 5), "Entrega:10/01/2099"},  // ten days earlier is still to come
        {QDate(2099, 1, 15), "Entrega:20/01/2099"}, // ten days earlier has passed: the deadline
    };
    for (const auto& c : casos) {
        DataServidorTexto = c.servidor.toString("dd/MM/yyyy");
        DataHoraServidorValor = QDateTime(c.servidor, QTime(8, 30));
        const OpcoesFolhaProducao op = OpcoesFolhaProducao::DaConfiguracao("LOJA");
        EXPECT_EQ(op.hoje, c.servidor);
        const QString t = TextoPdfProducao(NotaA4ProducaoNova(o, Destino("Cliente", false, 10), op));
        EXPECT_TRUE(t.contains(c.entrega)) << c.entrega << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(c.servidor.toString("dd/MM/yyyy") + " 08:30")) << t.toStdString();
    }
}

// The order with photo shows the first item's photo large and, small, the stored photo of the
// last item; without a stored photo on the last item the small cell is left out.
TEST_F(ProducaoImpressaTest, FotoEspecialComAFotoPequenaDoUltimoItem)
{
    const auto corDe = [](report::Report r, const QString& nome) -> QColor {
        const report::Band* b = r.band("RodapeFoto");
        if (!b)
            return {};
        for (const report::ReportElement& e : b->elements)
            if (e.name == nome && !e.picture.isNull())
                return e.picture.pixelColor(e.picture.width() / 2, e.picture.height() / 2);
        return {};
    };
    guardarFoto(12, Qt::red); // item 2, the first
    OrdemImpressa o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    QImage primeira;
    QString erro;
    ASSERT_TRUE(FotoItemProducao(o.itens.front(), primeira, erro));
    report::Report r = NotaA4FotoX(o, primeira, Destino("Cliente"), OpcoesTeste());
    EXPECT_EQ(corDe(r, "QrFotoTmp"), QColor(Qt::red));
    EXPECT_FALSE(corDe(r, "QrFoto").isValid());

    guardarFoto(11, Qt::blue); // item 10, the last
    o = LerOrdemImpressa(QvDbGlobal().Rede, "LOJA", "OP-00000001/26");
    r = NotaA4FotoX(o, primeira, Destino("Cliente"), OpcoesTeste());
    EXPECT_EQ(corDe(r, "QrFotoTmp"), QColor(Qt::red));
    EXPECT_EQ(corDe(r, "QrFoto"), QColor(Qt::blue));
    // Drawn on the page within its margins.
    EXPECT_EQ(ForaDaPagina(r), 0);
}
