#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/valor_extenso.h"
#include "documents/print/fatura_pre_impressa.h"
#include "documents/print/layouts_movimento.h"
#include "documents/print/notas_folha.h"
#include "impressao_fixture.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_output.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/modelos_arquivo.h"
#include "printing/ui/pre_imprime.h"
#include "printing/ui/pre_imprime_fast.h"
#include "schema/table_registry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <iostream>

namespace {

// The sheet written as the printer would get it, a PDF in `pasta`; its path, or empty when it
// could not be written.
QString PdfDaFolha(const FolhaMovimento& folha, const QTemporaryDir& pasta)
{
    report::Report r = RelatorioFolhaMovimento(folha);
    const report::PreparedReport p = report::Prepare(r);
    const QString arquivo = pasta.filePath("folha.pdf");
    return report::WritePdf(p, arquivo) ? arquivo : QString();
}

// The sheet as the printer would get it, read back as text.
QString TextoFolha(const FolhaMovimento& folha)
{
    QTemporaryDir pasta;
    const QString arquivo = PdfDaFolha(folha, pasta);
    return arquivo.isEmpty() ? QString() : ImpressaoMovimentoTest::TextoPdf(arquivo).simplified();
}

// The pictures the sheet's PDF holds, as `pdfimages -list` counts them.
int ImagensFolha(const FolhaMovimento& folha)
{
    QTemporaryDir pasta;
    const QString arquivo = PdfDaFolha(folha, pasta);
    if (arquivo.isEmpty())
        return -1;
    QProcess lista;
    lista.start("pdfimages", {"-list", arquivo});
    lista.waitForFinished(60000);
    // Two heading lines, then one line per picture.
    const QStringList linhas =
        QString::fromUtf8(lista.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return int(linhas.size()) - 2;
}

} // namespace

// The rental and related-unit notes carry the company's logo in their heading.
TEST_F(ImpressaoMovimentoTest, TheRentalAndRelatedUnitNotesShowTheCompanysLogo)
{
    vendaSemeada();
    db->exec("update venda set tipo='L'");
    tipo("Locação", "L", "venda", "vendadet");
    const QImage antes = EstadoVariaveis().EmpresaLogo;
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(Qt::red);
    EstadoVariaveis().EmpresaLogo = logo;
    ImpressaoMovimento ctx = contexto("Locação");
    EXPECT_EQ(ImagensFolha(FolhaLocacao(ctx, false)), 1);
    EXPECT_EQ(ImagensFolha(FolhaLocacao(ctx, true)), 1);
    EstadoVariaveis().EmpresaLogo = antes;
}

// The new-model quote is headed by the company's logo, as the shop's other sheet notes are.
TEST_F(ImpressaoMovimentoTest, TheNewModelQuoteShowsTheCompanysLogo)
{
    vendaSemeada();
    const QImage antes = EstadoVariaveis().EmpresaLogo;
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    EstadoVariaveis().EmpresaLogo = logo;
    ImpressaoMovimento ctx = contexto();
    const FolhaMovimento f = FolhaOrcamentoModeloNovo(ctx);
    EstadoVariaveis().EmpresaLogo = antes;
    EXPECT_EQ(f.logo, logo);
    EXPECT_EQ(ImagensFolha(f), 1);
}

// The A4 note with image writes its PDF and page picture into the installation's tablet folder.
// On a workstation whose work table does not exist yet, the table is made and opened again, so
// the items print; an item whose product left the registry is left out.
TEST_F(ImpressaoMovimentoTest, TheImageNoteWritesItsFilesForTheTabletWithItsItems)
{
    // The installation's own tablet folder, emptied of an earlier print.
    QDir(CaminhoSistema("Tablet")).removeRecursively();
    vendaSemeada();
    db->exec("delete from estoque where codigo='ABCDEFGH'");
    QvDbGlobal().Tmp.execute("drop table if exists tempvendadeta0");
    ImpressaoMovimento ctx = contexto();
    EXPECT_EQ(SigaImprimir("Nota Simples A4 com Imagem", ctx), RotinaImpressao::NotaA4Foto);
    const QString pdf = CaminhoSistema("Tablet/t1t1.pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << QDir(CaminhoSistema("Tablet")).entryList().join(",").toStdString();
    EXPECT_TRUE(QFile::exists(CaminhoSistema("Tablet/p001t1t1.jpg")));
    const QString texto = TextoPdf(pdf).simplified();
    EXPECT_TRUE(texto.contains("DIPIRONA SÓDICA")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("PAPEL"));
    EXPECT_FALSE(texto.contains("RESERVADO"));
    Dataset trabalho(&QvDbGlobal().Tmp);
    trabalho.setSql("select count(*) from tempvendadeta0");
    trabalho.open();
    EXPECT_EQ(trabalho.field(0).asInteger(), 1);
    QDir(CaminhoSistema("Tablet")).removeRecursively();
}

// A sale without payments asks before the image note; "NAO" prints nothing.
TEST_F(ImpressaoMovimentoTest, TheImageNoteOfASaleWithoutPaymentsAsksFirst)
{
    QDir(CaminhoSistema("Tablet")).removeRecursively();
    vendaSemeada();
    db->exec("delete from recpag");
    tipo("Venda", "1", "venda", "vendadet");
    mensagens->answer("NAO");
    ImpressaoMovimento ctx = contexto();
    SigaImprimir("Nota Simples A4 com Imagem", ctx);
    EXPECT_TRUE(mensagens->saw("não existe pagamentos associados deseja imprimir mesmo assim ?"));
    EXPECT_FALSE(QFile::exists(CaminhoSistema("Tablet/t1t1.pdf")));
}

// The half-sheet note's emission stamp is the moment of printing by the server's clock, read at
// the print, not this workstation's; a note of an order without the emission option has none.
TEST_F(ImpressaoMovimentoTest, TheHalfSheetNoteStampsTheServersTimeOfPrinting)
{
    vendaSemeada();
    ConexaoRede()->execute("set timestamp=unix_timestamp('2020-01-02 03:04:05')");
    struct Caso
    {
        const char* tipoNome;
        const char* codigo;
        const char* carimbo;
    };
    const Caso casos[] = {
        {"Venda", "1", "Emissão: 02/01/2020 03:04"},
        {"Pedido Cliente", "D", nullptr},
    };
    for (const Caso& c : casos) {
        tipo(c.tipoNome, c.codigo, "venda", "vendadet");
        ImpressaoMovimento ctx = contexto(c.tipoNome);
        const QStringList cabecalho = FolhaNotaA5(ctx, "Nota Simples A5", false).cabecalho;
        const QStringList emissao = cabecalho.filter("Emissão:");
        if (c.carimbo) {
            EXPECT_EQ(emissao, QStringList({c.carimbo}))
                << c.tipoNome << ": " << cabecalho.join("|").toStdString();
        } else {
            EXPECT_TRUE(emissao.isEmpty()) << c.tipoNome << ": " << cabecalho.join("|").toStdString();
        }
    }
    ConexaoRede()->execute("set timestamp=default");
    DataHoraServidor(ConexaoRede());
}

// The A5 payments: only receivables of the document's company, of the side its type posts; the
// priceless A5 prints neither payments nor prices; a surcharge in the items reads "Acréscimo:".
TEST_F(ImpressaoMovimentoTest, TheHalfSheetNoteListsThePaymentsOfItsSide)
{
    vendaSemeada();
    db->exec(
        "insert into recpag (empresa,tipo,cliente,documento,valorprevisto,valorreal,datavencimento,"
        "formapagamento) values ('LOJA','1','JOSÉ DA SILVA','VN-00000001/a0-F02',5,0,'2027-02-15','PAGAR')");
    tipo("Venda", "1", "venda", "vendadet");
    ImpressaoMovimento ctx = contexto();
    FolhaMovimento f = FolhaNotaA5(ctx, "Nota Simples A5", false);
    ASSERT_EQ(f.memo.size(), 2) << f.memo.join("|").toStdString(); // the receivable, then the observation
    EXPECT_TRUE(f.memo[0].startsWith("Pag a Vencer  :VN-00000001/a0-F01  Venc:15/01/2027  R$:27,40  BOLETO"));
    EXPECT_EQ(f.titulo, "PEDIDO DE VENDA");
    const QString texto = TextoFolha(f);
    EXPECT_TRUE(texto.contains("JOSÉ DA SILVA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Pag a Vencer :VN-00000001/a0-F01"));
    ASSERT_EQ(f.totais.size(), 3);
    EXPECT_EQ(f.totais[0].second, "28,00"); // the total before the item discounts
    EXPECT_EQ(f.totais[1], qMakePair(QString("Outros Descontos R$:"), QString("0,60")));
    EXPECT_FALSE(texto.contains("RESERVADO"));

    FolhaMovimento semPreco = FolhaNotaA5(ctx, "Nota Simples A5 sem Preço", false);
    EXPECT_EQ(semPreco.memo, QStringList({"Entregar à tarde"}));
    EXPECT_TRUE(semPreco.totais.isEmpty());
    const QString textoSemPreco = TextoFolha(semPreco);
    EXPECT_FALSE(textoSemPreco.contains("15,80"));
    EXPECT_TRUE(textoSemPreco.contains("Volume"));

    // The Letter form has the same price columns but the surcharge.
    const auto titulos = [](const FolhaMovimento& folha) {
        QStringList t;
        for (const ColunaFolha& c : folha.colunas)
            t << c.titulo;
        return t;
    };
    EXPECT_TRUE(titulos(f).contains("%Acré"));
    // Without prices the columns are those filled in by hand at the delivery.
    EXPECT_EQ(titulos(semPreco),
              QStringList({"Código", "Descrição", "Un", "Qtde", "Entrega", "Produzido", "Volume", "Visto"}));
    EXPECT_EQ(titulos(FolhaNotaA5(ctx, "Nota Simples A5 Letter", true)),
              QStringList({"Código", "Descrição", "Un", "Qtde", "Preço R$", "%Des", "Pagar R$"}));

    // Receivables of another company stop the walk.
    db->exec("update recpag set empresa='FILIAL'");
    tipo("Venda", "1", "venda", "vendadet");
    EXPECT_EQ(FolhaNotaA5(ctx, "Nota Simples A5", false).memo, QStringList({"Entregar à tarde"}));
    // No discount but a surcharge in the items: that of the two lines printed, the removed
    // line's left out.
    db->exec("update vendadet set vldesconto=0, vlacrescimo=2");
    const auto totais = FolhaNotaA5(ctx, "Nota Simples A5", false).totais;
    EXPECT_TRUE(std::any_of(totais.begin(), totais.end(),
                            [](const auto& t) { return t.first == "Acréscimo:" && t.second == "4,00"; }));
}

// The half-sheet note's totals count the item discounts of the lines it prints, whatever type
// code the lines carry (a pre-order's lines carry "D"), never those of a removed line.
TEST_F(ImpressaoMovimentoTest, TheHalfSheetNoteTotalsCountTheDiscountsOfItsLines)
{
    vendaSemeada();
    db->exec("update vendadet set vldesconto=1 where tipo='R'");
    const struct
    {
        const char *tipoNome, *codigo, *codigoItens;
    } casos[] = {{"Venda", "1", ""}, {"Venda", "1", "1"}, {"Pré-Pedido", "D", "D"}};
    for (const auto& caso : casos) {
        db->exec(QString("update venda set tipo='%1'").arg(caso.codigo));
        db->exec(QString("update vendadet set tipo='%1' where tipo<>'R'").arg(caso.codigoItens));
        tipo(QString::fromUtf8(caso.tipoNome), caso.codigo, "venda", "vendadet");
        ImpressaoMovimento ctx = contexto(QString::fromUtf8(caso.tipoNome));
        const auto totais = FolhaNotaA5(ctx, "Nota Simples A5", false).totais;
        ASSERT_EQ(totais.size(), 3) << caso.tipoNome << " " << caso.codigoItens;
        EXPECT_EQ(totais[0].second, "28,00") << caso.tipoNome << " " << caso.codigoItens;
        EXPECT_EQ(totais[1], qMakePair(QString("Outros Descontos R$:"), QString("0,60")))
            << caso.tipoNome << " " << caso.codigoItens;
        EXPECT_EQ(totais[2].second, "27,40") << caso.tipoNome << " " << caso.codigoItens;
    }
    // A total kept with a half cent is printed at the cent the customer pays, halves up.
    db->exec("update venda set total=20.115");
    tipo("Pré-Pedido", "D", "venda", "vendadet");
    ImpressaoMovimento ctx = contexto("Pré-Pedido");
    const auto meioCentavo = FolhaNotaA5(ctx, "Nota Simples A5", false).totais;
    ASSERT_EQ(meioCentavo.size(), 3);
    EXPECT_EQ(meioCentavo[0].second, "20,72");
    EXPECT_EQ(meioCentavo[2].second, "20,12");
}

// The half-sheet note lists the document's items written on its machine or on none: a row of
// the same number written on another machine is not the document's.
TEST_F(ImpressaoMovimentoTest, TheHalfSheetNoteListsTheItemsOfTheDocumentsMachine)
{
    vendaSemeada();
    db->exec("insert into vendadet (empresa,numero,maquina,tipo,codigo,descricao,detalhada,unidade,qtde,"
             "precovenda,total) values "
             "('LOJA','VN-00000001/a0','b1','','P9','OUTRA MÁQUINA','OUTRA MÁQUINA','UN',1,3,3),"
             "('LOJA','VN-00000001/a0','','','P8','SEM MÁQUINA','SEM MÁQUINA','UN',1,4,4),"
             "('LOJA','VN-00000001/a0','a0',null,'P7','TIPO VAZIO','TIPO VAZIO','UN',1,5,5)");
    tipo("Venda", "1", "venda", "vendadet");
    ImpressaoMovimento ctx = contexto();
    for (const char* layout : {"Nota Simples A5", "Nota Simples A5 sem Preço"}) {
        const QString texto = TextoFolha(FolhaNotaA5(ctx, layout, false));
        EXPECT_TRUE(texto.contains("DIPIRONA SÓDICA")) << layout << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains("SEM MÁQUINA")) << layout;
        EXPECT_TRUE(texto.contains("TIPO VAZIO")) << layout;
        EXPECT_FALSE(texto.contains("OUTRA MÁQUINA")) << layout;
        EXPECT_FALSE(texto.contains("RESERVADO")) << layout;
    }
}

// The rental note: each item's days between its start and its return, the unit price as the form
// heads it, and the form's closing block with the person responsible.
TEST_F(ImpressaoMovimentoTest, TheRentalNoteCountsTheDaysAndClosesWithItsNotices)
{
    vendaSemeada();
    db->exec("update vendadet set inicioservico='2026-12-15', terminoservico='2026-12-22' where codigo='P1'");
    const QString tituloAntes = Settings().text("titulovendedor");
    Settings().set("titulovendedor", "Responsável / Vendedor");
    db->exec("update venda set tipo='L'");
    tipo("Locação", "L", "venda", "vendadet");
    ImpressaoMovimento ctx = contexto("Locação");
    const FolhaMovimento f = FolhaLocacao(ctx, false);
    QStringList titulos;
    for (const ColunaFolha& c : f.colunas)
        titulos << c.titulo;
    EXPECT_EQ(titulos, QStringList({"Código", "Código Forn", "Descrição do Produto", "Und", "Qtde", "R$ unitário",
                                    "Data Devolução", "Dias", "Pagar"}));
    const QString texto = TextoFolha(f);
    EXPECT_TRUE(texto.contains("DIPIRONA SÓDICA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(" 7 ")) << texto.toStdString(); // seven days out
    // The item removed from the rental is neither listed nor counted.
    EXPECT_FALSE(texto.contains("RESERVADO")) << texto.toStdString();
    ASSERT_FALSE(f.totais.isEmpty());
    EXPECT_EQ(f.totais[0], qMakePair(QString("Qtde Itens:"), TextoGeral(3)));
    for (const char* linha : {"Responsável / Vendedor: MÁRIO", "Data Recebimento:", "Aceite do Cliente:",
                              "Não é documento Fiscal - Não é Válido como Garantia de Mercadoria",
                              "É vedada a autenticação deste documento"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
    // The related-unit note closes with the amount to pay, under its own caption.
    const FolhaMovimento unidade = FolhaLocacao(ctx, true);
    ASSERT_FALSE(unidade.totais.isEmpty());
    EXPECT_EQ(unidade.totais.last().first, "Total a Pagar R$:");
    Settings().set("titulovendedor", tituloAntes);
}

// The complete invoice refuses a document without receivables; with them it shows the last
// one's value and the amounts in words of every one, and closes the panel. An item removed from
// the document (kind "R") is not billed, and the invoice does not list it.
TEST_F(ImpressaoMovimentoTest, TheCompleteInvoiceNeedsReceivables)
{
    vendaSemeada();
    bool fechado = false;
    ImpressaoMovimento ctx = contexto();
    ctx.fecharPainel = [&] { fechado = true; };
    FolhaMovimento f = FolhaFaturaCompleta(ctx);
    const QString texto = TextoFolha(f);
    EXPECT_TRUE(texto.contains("Fatura Número: VN-00000001/a0-F01 Vencimento: 15/01/2027 Valor: 27,40"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("VINTE E SETE")) << texto.toStdString();
    EXPECT_EQ(f.totais.last(), qMakePair(QString("Líquido a Receber R$:"), QString("26,13")));
    EXPECT_TRUE(texto.contains("DIPIRONA SÓDICA")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("RESERVADO")) << texto.toStdString();

    db->exec("delete from recpag");
    tipo("Venda", "1", "venda", "vendadet");
    SigaImprimir("Fatura Completa", ctx);
    EXPECT_TRUE(mensagens->saw("Não existe Pagamentos Associados Impossível Imprimir Fatura."));
    EXPECT_FALSE(fechado);
}

// A built-in document template prints our layout under the template's name over the numbered
// queries the screen fills; a shop's own template the program has no layout for is told.
TEST_F(ImpressaoMovimentoTest, TheTemplateLayoutsReadTheDocumentsQueries)
{
    vendaSemeada();
    QString texto;
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& janela) {
        QTemporaryDir pasta;
        report::WritePdf(*RelatorioFastAtual(), pasta.filePath("m.pdf"));
        texto = TextoPdf(pasta.filePath("m.pdf")).simplified();
        janela.close();
    });
    ImpressaoMovimento ctx = contexto();
    EXPECT_EQ(SigaImprimir("Orçamento fr3", ctx), RotinaImpressao::Modelo);
    EXPECT_TRUE(texto.contains("DIPIRONA SÓDICA")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("RESERVADO"));
    EXPECT_TRUE(texto.contains("FARMÁCIA SÃO JOÃO"));
    EXPECT_TRUE(texto.contains("Total R$: 27,40")) << texto.toStdString();
    // The templates that read the items as the screen shows them leave a removed item (kind "R")
    // out too, from the lines and from the total of boxes; each prints the document's total.
    const struct
    {
        const char* layout;
        const char* totais; // as the page's text reads them
    } comoMostrados[] = {
        {"Nota Simples fr3", "Total R$: 27,40"},
        {"Nota A4 com total de caixas fr3", "Total de Caixas: Total R$: 3 27,40"},
        {"Nota Simples matricial", "Total R$: 27,40"},
    };
    for (const auto& c : comoMostrados) {
        texto.clear();
        dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& janela) {
            QTemporaryDir pasta;
            report::WritePdf(*RelatorioFastAtual(), pasta.filePath("m.pdf"));
            texto = TextoPdf(pasta.filePath("m.pdf")).simplified();
            janela.close();
        });
        EXPECT_EQ(SigaImprimir(c.layout, ctx), RotinaImpressao::Modelo) << c.layout;
        EXPECT_TRUE(texto.contains("DIPIRONA SÓDICA")) << c.layout << texto.toStdString();
        EXPECT_FALSE(texto.contains("RESERVADO")) << c.layout << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.totais)) << c.layout << texto.toStdString();
    }

    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('venda','Nota da Loja','notadaloja.fr3','S')");
    EXPECT_EQ(SigaImprimir("Nota da Loja", ctx), RotinaImpressao::Personalizado);
    EXPECT_FALSE(mensagens->shown.empty());
    // A name with no row prints nothing and says nothing.
    const size_t antes = mensagens->shown.size();
    EXPECT_EQ(SigaImprimir("Sem Cadastro", ctx), RotinaImpressao::Personalizado);
    EXPECT_EQ(mensagens->shown.size(), antes);
}

// The invoice on pre-printed paper: one form per receivable of the document, each field where
// the machine's layout row puts it (a field the user moved prints in its new place), the customer
// block from the registry and the amount in words; without receivables it is refused.
TEST_F(ImpressaoMovimentoTest, ThePrePrintedInvoicePlacesEachFieldByTheLayoutRow)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaLocConfigDp", nullptr));
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqImpDup", nullptr));
    vendaSemeada();
    db->exec("update configdp set clileft=150, clitop=260");
    const QString impdup = PrimeiroNaoVazio(NomeTabelaMaquina("impdup"), "impdup" + CodigoMaquina);
    bool fechado = false;
    ImpressaoMovimento ctx = contexto();
    ctx.fecharPainel = [&] { fechado = true; };
    ctx.modo = "V";
    SigaImprimir("Fatura Pré Impressa", ctx);
    EXPECT_TRUE(fechado);
    ASSERT_FALSE(PreImprime.isNull());
    // The paper and the places are the layout row's, as stored (a height of 153,0000 mm).
    const report::PreparedReport* mostrado = PreImprime->relatorio();
    ASSERT_NE(mostrado, nullptr);
    ASSERT_GE(mostrado->pageCount(), 1);
    EXPECT_NEAR(mostrado->pageLayout(0).fullRect(QPageLayout::Millimeter).width(), 213, 0.5);
    EXPECT_NEAR(mostrado->pageLayout(0).fullRect(QPageLayout::Millimeter).height(), 153, 0.5);
    bool noLugar = false;
    for (const auto& item : mostrado->pages[0].items)
        if (item.text == "JOSÉ DA SILVA ME")
            noLugar = std::abs(item.rect.left() - 150) < 1 && std::abs(item.rect.top() - 260) < 1;
    EXPECT_TRUE(noLugar);
    delete PreImprime.data();
    EXPECT_EQ(count("select count(*) from " + impdup), 1);
    EXPECT_EQ(
        value("select concat_ws('|',cliente,cpfcgc,endereco,fatura,duplicata,vencimentofatura) from " +
              impdup),
        "JOSÉ DA SILVA ME|123.456.789-09|Rua das Flores 10|VN-00000001/a0|VN-00000001/a0-F01|2027-01-15");

    Dataset duplicatas(&QvDbGlobal().Local);
    duplicatas.setSql("select * from " + impdup);
    duplicatas.open();
    QHash<QString, double> posicoes;
    for (const auto& [coluna, valor] : {std::pair{"clileft", 150.0},
                                        {"clitop", 260.0},
                                        {"cliwidth", 490.0},
                                        {"papelalt", 153.0},
                                        {"papellargura", 213.0},
                                        {"extleft", 140.0},
                                        {"exttop", 373.0},
                                        {"extwidth", 560.0}})
        posicoes.insert(coluna, valor);
    report::Report r =
        RelatorioFaturaPreImpressa(posicoes, std::make_shared<report::DatasetSource>(duplicatas));
    const report::PreparedReport p = report::Prepare(r);
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_NEAR(p.pageLayout(0).fullRect(QPageLayout::Millimeter).width(), 213, 0.5);
    EXPECT_NEAR(p.pageLayout(0).fullRect(QPageLayout::Millimeter).height(), 153, 0.5);
    bool clienteNoLugar = false;
    for (const auto& item : p.pages[0].items)
        if (item.text == "JOSÉ DA SILVA ME")
            clienteNoLugar = std::abs(item.rect.left() - 150) < 1 && std::abs(item.rect.top() - 260) < 1;
    EXPECT_TRUE(clienteNoLugar);
    QTemporaryDir pasta;
    ASSERT_TRUE(report::WritePdf(p, pasta.filePath("fatura.pdf")));
    const QString texto = TextoPdf(pasta.filePath("fatura.pdf"));
    EXPECT_TRUE(texto.contains("VINTE E SETE")) << texto.toStdString();

    db->exec("delete from recpag");
    tipo("Venda", "1", "venda", "vendadet");
    fechado = false;
    SigaImprimir("Fatura Pré Impressa", ctx);
    EXPECT_TRUE(mensagens->saw("Não existe Pagamentos Associados Impossível Imprimir Fatura."));
    EXPECT_FALSE(fechado);
}

// A layout the shop drew and registered under its own title prints the document and its items.
TEST_F(ImpressaoMovimentoTest, TheShopsOwnLayoutPrintsTheDocumentAndItsItems)
{
    using namespace report;
    vendaSemeada();
    LayoutDocument modelo;
    modelo.bands.push_back({.kind = BandKind::Title,
                            .height = 20,
                            .elements = {{.rect = {0, 0, 500, 18},
                                          .text = "Pedido [Frx01.\"numero\"] de [Frx01.\"cliente\"]"}}});
    modelo.bands.push_back(
        {.kind = BandKind::Detail,
         .height = 16,
         .data = "Frx02",
         .elements = {{.rect = {0, 0, 300, 16}, .text = "[Frx02.\"descricao\"]"},
                      {.rect = {320, 0, 100, 16}, .text = "[Frx02.\"total\"]", .mask = "#,##0.00"}}});
    ASSERT_TRUE(GravarModeloImpressao("notadaloja.fr3", modelo));
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('venda','Nota da Loja','notadaloja.fr3','S')");
    QStringList textos;
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& janela) {
        for (const auto& pagina : RelatorioFastAtual()->pages)
            for (const auto& item : pagina.items)
                textos << item.text;
        janela.close();
    });
    ImpressaoMovimento ctx = contexto();
    EXPECT_EQ(SigaImprimir("Nota da Loja", ctx), RotinaImpressao::Personalizado);
    ASSERT_FALSE(textos.isEmpty()) << (mensagens->shown.empty() ? "" : mensagens->last().text.toStdString());
    EXPECT_EQ(textos.front(), "Pedido VN-00000001/a0 de JOSÉ DA SILVA");
    EXPECT_TRUE(textos.contains("DIPIRONA SÓDICA"));
    EXPECT_TRUE(textos.contains("15,80"));
}

// The new-model quote: with prices it shows the price and line-total columns; with the option
// to print quotes without prices those two columns go, but the quote's totals still print.
TEST_F(ImpressaoMovimentoTest, TheNewModelQuoteWithoutPricesKeepsItsTotals)
{
    vendaSemeada();
    ImpressaoMovimento ctx = contexto();
    const auto campos = [](const FolhaMovimento& f) {
        QStringList l;
        for (const ColunaFolha& c : f.colunas)
            l << c.coluna;
        return l;
    };
    const FolhaMovimento comPreco = FolhaOrcamentoModeloNovo(ctx);
    EXPECT_EQ(campos(comPreco), QStringList({"detalhada", "qtde", "precovenda", "total"}));
    ASSERT_FALSE(comPreco.totais.isEmpty());
    EXPECT_EQ(comPreco.totais.first(), qMakePair(QString("Total  da Nota R$:"), QString("27,40")));
    EXPECT_EQ(comPreco.totais.last(), qMakePair(QString("Total  a Pagar R$:"), QString("27,40")));

    opcao("movimentoimprimaorcamentosempreco");
    const FolhaMovimento semPreco = FolhaOrcamentoModeloNovo(ctx);
    EXPECT_EQ(campos(semPreco), QStringList({"detalhada", "qtde"}));
    EXPECT_EQ(semPreco.totais, comPreco.totais);
    const QString texto = TextoFolha(semPreco);
    EXPECT_FALSE(texto.contains("7,90")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("27,40")) << texto.toStdString();
}

// Both half-sheet notes name their party's tax number alike: a customer by a CPF that holds a
// number, else by the CNPJ; a supplier by its CNPJ, even when its CPF is filled.
TEST_F(ImpressaoMovimentoTest, TheLetterNoteNamesThePartysTaxNumber)
{
    vendaSemeada();
    db->exec("insert into fornec (fantasia,nome,cgc) values "
             "('JOSÉ DA SILVA','JOSÉ FORNECEDOR','98.765.432/0001-10')");
    const struct
    {
        const char* nome;
        const char* preparo;
        const char* tipoNome;
        const char* tipo;
        const char* linha;
    } casos[] = {
        {"cliente com cpf", "", "Venda", "1", "CPF/CNPJ: 123.456.789-09"},
        {"cliente sem cpf", "update cliente set cpf='000.000.000-00',cgc='12.345.678/0001-90'", "Venda", "1",
         "CPF/CNPJ: 12.345.678/0001-90"},
        {"fornecedor", "", "Compra", "2", "CPF/CNPJ: 98.765.432/0001-10"},
        {"fornecedor com cpf", "update fornec set cpf='111.222.333-96'", "Compra", "2",
         "CPF/CNPJ: 98.765.432/0001-10"},
    };
    for (const auto& c : casos) {
        if (*c.preparo)
            db->exec(c.preparo);
        db->exec(QString("update venda set tipo='") + c.tipo + "'");
        tipo(c.tipoNome, c.tipo, "venda", "vendadet");
        ImpressaoMovimento ctx = contexto(c.tipoNome);
        for (const bool letter : {true, false}) {
            const FolhaMovimento f =
                FolhaNotaA5(ctx, letter ? "Nota Simples A5 Letter" : "Nota Simples A5", letter);
            EXPECT_TRUE(
                std::any_of(f.parte.begin(), f.parte.end(),
                            [&](const QString& l) { return l.startsWith(QString::fromUtf8(c.linha)); }))
                << c.nome << (letter ? " (Letter)" : " (A5)") << ": " << f.parte.join("|").toStdString();
        }
    }
}

// In Angola the rental note closes its totals with the net total in dollars at the rate of the
// document's date (the last rate before it), to the cent; elsewhere it has no dollar line.
TEST_F(ImpressaoMovimentoTest, TheRentalNoteInAngolaShowsTheTotalInDollars)
{
    vendaSemeada();
    tabelas({"dolar"});
    db->exec("delete from dolar");
    db->exec("insert into dolar (data,valor) values ('2026-12-10',3),('2026-12-20',9)");
    db->exec("update venda set tipo='L'");
    tipo("Locação", "L", "venda", "vendadet");
    const QString paisAntes = Pais;
    const struct
    {
        const char* pais;
        const char* dolar; // "" no line
    } casos[] = {{"ANGOLA", "9,13"}, {"BRASIL", ""}};
    for (const auto& c : casos) {
        Pais = c.pais;
        ImpressaoMovimento ctx = contexto("Locação");
        const FolhaMovimento f = FolhaLocacao(ctx, false);
        QString dolar;
        for (const auto& t : f.totais)
            if (t.first == "Valor em US$:")
                dolar = t.second;
        EXPECT_EQ(dolar, c.dolar) << c.pais; // 27,40 at 3 on 15/12
    }
    Pais = paisAntes;
}

// The edition's contracts print the customer's contract value in words, and the document's total
// for the set-up: a contract of 1.500,50 is not read as nothing. A removed item is not listed.
TEST_F(ImpressaoMovimentoTest, TheEditionsContractStatesTheContractValueInWords)
{
    db->exec("create table clicont (recno int auto_increment primary key,cliente varchar(60),valor double(16,4))");
    vendaSemeada();
    db->exec("insert into clicont (cliente,valor) values ('JOSÉ DA SILVA',1500.50)");
    QString texto;
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& janela) {
        QTemporaryDir pasta;
        report::WritePdf(*RelatorioFastAtual(), pasta.filePath("k.pdf"));
        texto = TextoPdf(pasta.filePath("k.pdf")).simplified();
        janela.close();
    });
    ImpressaoMovimento ctx = contexto();
    EXPECT_EQ(SigaImprimir("KAV contrato", ctx), RotinaImpressao::ContratoKav);
    EXPECT_TRUE(texto.contains("Valor do contrato: " + ValorPorExtenso(1500.50).simplified())) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Valor da implantação: " + ValorPorExtenso(27.40).simplified()))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("DIPIRONA SÓDICA")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("RESERVADO")) << texto.toStdString();
}

// The documents screen steps aside while a template is previewed and comes back maximised after
// it: the built-in document templates and the edition's contracts.
TEST_F(ImpressaoMovimentoTest, TheScreenWaitsMinimisedUnderATemplatesPreview)
{
    db->exec(
        "create table clicont (recno int auto_increment primary key,cliente varchar(60),valor double(16,4))");
    vendaSemeada();
    QWidget tela;
    tela.show();
    for (const auto& [layout, rotina] : {std::pair{"Orçamento fr3", RotinaImpressao::Modelo},
                                         {"Nota Simples matricial", RotinaImpressao::Modelo},
                                         {"KAV contrato", RotinaImpressao::ContratoKav}}) {
        tela.showNormal();
        bool mostrado = false, minimizada = false;
        dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& janela) {
            mostrado = true;
            minimizada = tela.isMinimized();
            janela.close();
        });
        ImpressaoMovimento ctx = contexto();
        ctx.tela = &tela;
        EXPECT_EQ(SigaImprimir(QString::fromUtf8(layout), ctx), rotina) << layout;
        EXPECT_TRUE(mostrado) << layout;
        EXPECT_TRUE(minimizada) << layout;
        EXPECT_TRUE(tela.isMaximized()) << layout;
    }
}

// The complete invoice's customer block carries the state, the fax and the municipal
// registration; in Angola the registrations and the withholdings are off and the net amount is
// the invoice's value.
TEST_F(ImpressaoMovimentoTest, TheCompleteInvoiceShowsTheCustomersBlockAndAngolasNetAmount)
{
    vendaSemeada();
    db->exec("update cliente set uf='BA',fax='7133334444',inscricaoestadual='123456',"
             "inscricaomunicipal='IM-778'");
    const QString paisAntes = Pais;
    const struct
    {
        const char* pais;
        bool registros;
        bool retencoes;
        const char* liquido;
    } casos[] = {{"BRASIL", true, true, "26,13"}, {"ANGOLA", false, false, "27,40"}};
    for (const auto& c : casos) {
        Pais = c.pais;
        ImpressaoMovimento ctx = contexto();
        const FolhaMovimento f = FolhaFaturaCompleta(ctx);
        const QString parte = f.parte.join('|');
        EXPECT_TRUE(parte.contains("Salvador - BA")) << c.pais << ": " << parte.toStdString();
        EXPECT_TRUE(parte.contains("Fax: 7133334444")) << c.pais << ": " << parte.toStdString();
        EXPECT_EQ(parte.contains("Inscrição Municipal: IM-778"), c.registros) << c.pais;
        EXPECT_EQ(parte.contains("IE: 123456"), c.registros) << c.pais;
        QStringList rotulos;
        for (const auto& t : f.totais)
            rotulos << t.first;
        for (const char* retencao : {"I.R. R$:", "C.S.L.L. R$:", "P.I.S. R$:", "COFINS R$:"})
            EXPECT_EQ(rotulos.contains(retencao), c.retencoes) << c.pais << " " << retencao;
        ASSERT_FALSE(f.totais.isEmpty());
        EXPECT_EQ(f.totais.last(), qMakePair(QString("Líquido a Receber R$:"), QString(c.liquido))) << c.pais;
    }
    Pais = paisAntes;
}

// The complete invoice's value and its amount in words state the same amount to the cent: a
// four-place instalment rounds its half cent up in both, and an instalment grossed up by a card
// fee is written in words as the value the line prints.
TEST_F(ImpressaoMovimentoTest, TheCompleteInvoicesValueAndItsWordsAgree)
{
    vendaSemeada();
    db->exec("insert into formapag (descricao,administracao) values ('CARTÃO VISA','10')");
    const struct
    {
        const char* previsto;
        const char* forma;
        const char* valor;    // as the invoice line prints it
        const char* extenso;  // the words under it
        const char* errado;   // words of another amount
    } casos[] = {
        {"6.405", "BOLETO", "Valor: 6,41", "SEIS REAIS E QUARENTA E UM CENTAVOS", "QUARENTA CENTAVOS"},
        {"90", "CARTÃO VISA", "Valor: 100,00", "CEM REAIS", "NOVENTA REAIS"},
    };
    for (const auto& c : casos) {
        db->exec(QString("update recpag set valorprevisto=%1,formapagamento='%2'")
                     .arg(QString::fromUtf8(c.previsto), QString::fromUtf8(c.forma)));
        tipo("Venda", "1", "venda", "vendadet");
        ImpressaoMovimento ctx = contexto();
        const QString texto = TextoFolha(FolhaFaturaCompleta(ctx));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.valor))) << c.previsto << ": " << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.extenso))) << c.previsto << ": " << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(c.errado))) << c.previsto << ": " << texto.toStdString();
    }
}

// The half-sheet and rental notes close a customer's address line with its reference point (a
// supplier has none); the half-sheet note prints on the left half of an A4 sheet across, the Letter
// note across the Letter sheet.
TEST_F(ImpressaoMovimentoTest, TheHalfSheetNotesAddressAndTheLetterSheet)
{
    vendaSemeada();
    db->exec("update cliente set referencia='Perto da praça'");
    db->exec("insert into fornec (fantasia,nome,cgc,endereco,numero,bairro,cidade,referencia) values "
             "('JOSÉ DA SILVA','JOSÉ FORNECEDOR','98.765.432/0001-10','Rua B','2','Centro','Feira',"
             "'Ao lado do posto')");
    const struct
    {
        const char* tipoNome;
        const char* tipo;
        const char* endereco;
    } casos[] = {
        {"Venda", "1", "Endereço: Rua das Flores,10 - Centro - Salvador Perto da praça   CEP: 40000-000"},
        {"Compra", "2", "Endereço: Rua B,2 - Centro - Feira   CEP: "},
    };
    for (const auto& c : casos) {
        db->exec(QString("update venda set tipo='") + c.tipo + "'");
        tipo(c.tipoNome, c.tipo, "venda", "vendadet");
        ImpressaoMovimento ctx = contexto(c.tipoNome);
        for (const bool letter : {false, true}) {
            const FolhaMovimento f =
                FolhaNotaA5(ctx, letter ? "Nota Simples A5 Letter" : "Nota Simples A5", letter);
            EXPECT_TRUE(f.parte.contains(QString::fromUtf8(c.endereco)))
                << c.tipoNome << (letter ? " (Letter)" : " (A5)") << ": " << f.parte.join("|").toStdString();
            // The sheet across: Letter whole, or A4 with the note on its left half.
            QTemporaryDir pasta;
            const QString pdf = PdfDaFolha(f, pasta);
            ASSERT_FALSE(pdf.isEmpty());
            QProcess info;
            info.start("pdfinfo", {pdf});
            info.waitForFinished(60000);
            const QString saida = QString::fromUtf8(info.readAllStandardOutput());
            EXPECT_TRUE(saida.contains(letter ? "792 x 612 pts" : "842 x 595 pts")) << saida.toStdString();
            if (!letter) {
                QProcess caixas;
                caixas.start("pdftotext", {"-bbox", pdf, "-"});
                caixas.waitForFinished(60000);
                const QString html = QString::fromUtf8(caixas.readAllStandardOutput());
                double direita = 0;
                const QRegularExpression xMax("xMax=\"([0-9.]+)\"");
                for (auto m = xMax.globalMatch(html); m.hasNext();)
                    direita = std::max(direita, m.next().captured(1).toDouble());
                EXPECT_GT(direita, 100);
                EXPECT_LT(direita, 841.89 / 2) << c.tipoNome;
            }
        }
    }
    // The rental note's customer block closes its address the same way.
    db->exec("update venda set tipo='L'");
    tipo("Locação", "L", "venda", "vendadet");
    ImpressaoMovimento ctx = contexto("Locação");
    const FolhaMovimento locacao = FolhaLocacao(ctx, false);
    EXPECT_TRUE(locacao.parte.contains(QString::fromUtf8(casos[0].endereco))) << locacao.parte.join("|").toStdString();
}

// The A4 note with image prints each item's IPI rate in its own column; its items come from the
// work table, so the item-number column stays empty.
TEST_F(ImpressaoMovimentoTest, TheImageNotePrintsTheItemsIpiRate)
{
    vendaSemeada();
    db->exec("update vendadet set ipi=12.5 where codigo='P1'");
    tipo("Venda", "1", "venda", "vendadet");
    ImpressaoMovimento ctx = contexto();
    const FolhaMovimento f = FolhaNotaA4Foto(ctx);
    QStringList titulos;
    for (const ColunaFolha& c : f.colunas)
        titulos << c.titulo;
    EXPECT_TRUE(titulos.contains("% IPI")) << titulos.join("|").toStdString();
    const QString texto = TextoFolha(f);
    EXPECT_TRUE(texto.contains("12,50")) << texto.toStdString();
    ASSERT_TRUE(f.itens);
    const int item = f.itens->columnIndex("item");
    ASSERT_GE(item, 0);
    ASSERT_GT(f.itens->rowCount(), 0);
    for (int i = 0; i < f.itens->rowCount(); ++i)
        EXPECT_TRUE(f.itens->text(i, item).isEmpty()) << i;
}
