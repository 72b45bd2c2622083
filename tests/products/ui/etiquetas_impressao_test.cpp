#include "products/etiquetas_fixture.h"

#include "platform/report/report_output.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"
#include "printing/ui/pre_imprime_novo.h"
#include "products/labels/configuracao_etiqueta.h"
#include "products/labels/formularios_fixos.h"
#include "products/labels/tabela_impressao.h"
#include "products/ui/labels/layouts_etiqueta.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct CasoLinhas
{
    const char* layout;
    int colunas;
    const char* esperado; // print rows separated by "/"
};

} // namespace

TEST_F(EtiquetasTest, CopiasEnchemAsLinhasDeImpressaoConformeOLayout)
{
    const CasoLinhas casos[] = {
        {"Genérica", 3, "A A B/C C C/C"},
        // Seven positions at most: the copies fill one row and no empty row is left behind.
        {"Genérica", 9, "A A B C C C C"},
        {"", 0, "A/A/B/C/C/C/C"},
        {"JetForm - 3 Linhas", 4, "A A B C/C C C"},
        {"JetForm - 3 Linhas", 3, "A A B/C C C/C"},
        // The four-position form closes its rows after four labels, so no copy is lost.
        {"JetForm - 3 Linhas", 7, "A A B C/C C C"},
        {"JetForm - 3 Linhas Grade", 4, "A A/B C/C C/C"},
        {"JetForm - 2 Linhas", 1, "A/A/B/C/C/C/C"},
        {"Vários Preços", 7, "A A B C C C/C"},
        // The two-strip sheet has two labels across.
        {"JetForm - 2 colunas", 3, "A A/B C/C C/C"},
        {"JetForm - 2 colunas", 1, "A/A/B/C/C/C/C"},
    };
    etiqueta("A", "2");
    etiqueta("B", "1");
    etiqueta("X", "2.5"); // a fraction of a label prints none
    etiqueta("C", "4");
    for (const CasoLinhas& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.colunas));
        MontarTabelaImpressao({.layout = QString::fromUtf8(c.layout), .qtdeColunas = c.colunas});
        EXPECT_EQ(linhasImpressas().join('/'), QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(value("select FantasiaB from " + tmp(TabelaCodBarra()) + " limit 1"), "Farmácia Zefra");
    // The shop's name stands also in the positions a row leaves empty.
    MontarTabelaImpressao({.layout = QString::fromUtf8("Genérica"), .qtdeColunas = 3});
    EXPECT_EQ(value("select concat_ws('|',Cod2,FantasiaB,FantasiaG) from " + tmp(TabelaCodBarra()) +
                    " order by recno desc limit 1"),
              "|Farmácia Zefra|Farmácia Zefra");
}

TEST_F(EtiquetasTest, VariosPrecosDividePelasParcelasEFabricaTrocaOCodigoDaLista)
{
    etiqueta("A", "1", 30, {}, "FAB-A");
    MontarTabelaImpressao({.layout = "Vários Preços", .qtdeColunas = 6, .parcelas = {3, 1, 1, 1}});
    EXPECT_EQ(value("select round(Preco1,2) from " + tmp(TabelaCodBarra())), "10.00");
    MontarTabelaImpressao({.layout = "Vários Preços", .qtdeColunas = 6, .parcelas = {0, 1, 1, 1}});
    EXPECT_EQ(value("select round(Preco1,2) from " + tmp(TabelaCodBarra())), "30.00");
    // Other layouts never divide.
    MontarTabelaImpressao({.layout = "Genérica", .qtdeColunas = 6, .parcelas = {3, 1, 1, 1}});
    EXPECT_EQ(value("select round(Preco1,2) from " + tmp(TabelaCodBarra())), "30.00");

    MontarTabelaImpressao({.layout = "Genérica", .qtdeColunas = 2, .codigoFabrica = true});
    EXPECT_EQ(linhasImpressas(), QStringList{"FAB-A"});
    EXPECT_EQ(value("select codigo from " + tmp(TabelaListaEtiquetas())), "FAB-A")
        << "kept for the next print";
}

TEST_F(EtiquetasTest, LinhaQueOServidorRecusaFicaDeForaEAsOutrasImprimem)
{
    // The server refuses the print row of one product; the labels of the others still print.
    db->exec("create trigger `" + db->name() + "tmp`.recusa_etiqueta before insert on " +
             tmp(TabelaCodBarra()) +
             " for each row if new.Cod1='RECUSADO' then signal sqlstate '45000' set message_text='recusado'; "
             "end if");
    etiqueta("A", "1");
    etiqueta("RECUSADO", "1");
    etiqueta("C", "1");
    EXPECT_EQ(MontarTabelaImpressao({.layout = QString::fromUtf8("Genérica"), .qtdeColunas = 1}), 2);
    EXPECT_EQ(linhasImpressas(), (QStringList{"A", "C"}));
}

TEST_F(EtiquetasTest, TresLinhasIIFechadaNaSegundaEtiquetaVaiSemOsTextosDaGrade)
{
    struct Caso
    {
        int colunas;
        const char* esperado; // extra3A|grupoA|gradeDesc1A of each print row, separated by "/"
    };
    // Rows closed at their second label leave out the third extra, the group and the grid
    // descriptions; a row closed at its first label, and the open row at the end, carry them.
    const Caso casos[] = {{2, "||/E3|G|P"}, {1, "E3|G|P/E3|G|P/E3|G|P"}};
    etiqueta("A", "3");
    db->exec("update " + tmp(TabelaListaEtiquetas()) + " set extra3='E3',grupo='G',gradedesc1='P'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colunas);
        MontarTabelaImpressao({.layout = "JetForm - 3 Linhas II", .qtdeColunas = c.colunas});
        EXPECT_EQ(value("select "
                        "group_concat(concat_ws('|',ifnull(extra3A,''),ifnull(grupoA,''),ifnull(gradeDesc1A,'"
                        "')) order by recno "
                        "separator '/') from " +
                        tmp(TabelaCodBarra())),
                  c.esperado);
    }
}

TEST_F(EtiquetasTest, AmostraDoTesteTemSeteLinhasDeSeteEtiquetas)
{
    MontarTabelaTeste();
    EXPECT_EQ(count("select count(*) from " + tmp(TabelaCodBarra()) + " where Cod7<>''"), 7);
    EXPECT_EQ(value("select round(Preco3,2) from " + tmp(TabelaCodBarra()) + " order by recno limit 1,1"),
              "60.90");
    EXPECT_EQ(value("select Descricao5 from " + tmp(TabelaCodBarra()) + " limit 1"),
              QString::fromUtf8("DESCRIÇÃO DO PRODUTO EM DUAS LINHAS"));
}

// The printed page of the generic layout, read back as a reader and a PDF viewer would.
class EtiquetaImpressaTest : public EtiquetasTest
{
protected:
    report::PreparedReport imprimir(const ConfiguracaoEtiqueta& config, const OpcoesEtiqueta& opcoes)
    {
        MontarTabelaImpressao({.layout = config.ImpressoraBarra, .qtdeColunas = config.QtdeColunas});
        codBar = std::make_unique<Dataset>(&QvDbGlobal().Tmp);
        codBar->setSql("select * from " + TabelaCodBarra());
        codBar->open();
        auto r = RelatorioEtiquetas(config.ImpressoraBarra, std::make_shared<report::DatasetSource>(*codBar),
                                    config, opcoes);
        EXPECT_TRUE(r.has_value());
        return report::Prepare(*r);
    }
    ConfiguracaoEtiqueta geometria(const QString& layout, const QString& simbologia = {})
    {
        ConfiguracaoEtiqueta c;
        c.ImpressoraBarra = layout;
        c.QtdeColunas = 3;
        c.AlturaBarra = 50;
        c.ComprimentoBarra = 200;
        c.DistanciaBarras = 40;
        c.AlturaEtiqueta = 110;
        c.TopoBarra = 10;
        c.LeftBarra = 5;
        c.ImprimeNomeBarra = "T";
        c.tipoeancodbarra = simbologia;
        return c;
    }
    std::unique_ptr<Dataset> codBar;
    QTemporaryDir pasta;
};

TEST_F(EtiquetaImpressaTest, GenericaImprimeBarrasQueOLeitorDecodificaComOsCodigosDosProdutos)
{
    etiqueta("7891000", "2", 12.5, "DIPIRONA 500MG");
    etiqueta("7892000", "1", 7.9, "SORO FISIOLOGICO");
    etiqueta("7893000", "1", 3, "GAZE ESTERIL");
    const report::PreparedReport pagina = imprimir(geometria("Genérica"), {});
    ASSERT_EQ(pagina.pageCount(), 1);
    const QString imagem = pasta.filePath("etiquetas.png");
    ASSERT_TRUE(SalvarTopoPagina(pagina, imagem));
    // The reader reports two equal symbols of one page once; the page draws both.
    EXPECT_EQ(LerCodigos(imagem), (QStringList{"CODE-39:7891000", "CODE-39:7892000", "CODE-39:7893000"}));
    QStringList desenhados;
    for (const auto& item : pagina.pages[0].items)
        if (item.kind == report::ElementKind::Barcode)
            desenhados << item.text;
    EXPECT_EQ(desenhados, (QStringList{"7891000", "7891000", "7892000", "7893000"}));

    const QString pdf = pasta.filePath("etiquetas.pdf");
    ASSERT_TRUE(report::WritePdf(pagina, pdf));
    const QString texto = TextoPdf(pdf);
    for (const char* t : {"DIPIRONA 500MG", "SORO FISIOLOGICO", "GAZE ESTERIL", "R$12,50", "R$7,90"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// Each price row of the several-prices sheet shows its price divided by its instalments, to the
// cent: the first with the currency symbol, the others without.
TEST_F(EtiquetaImpressaTest, VariosPrecosMostraCadaParcelaNoCentavo)
{
    etiqueta("4455", "1", 100);
    db->exec("update " + tmp(TabelaListaEtiquetas()) + " set precounitario=100,desconto=1000.5");
    OpcoesEtiqueta opcoes;
    opcoes.parcelas = {3, 3, 2, 0};
    ConfiguracaoEtiqueta c = geometria("Vários Preços");
    c.QtdeColunas = 1;
    MontarTabelaImpressao({.layout = c.ImpressoraBarra, .qtdeColunas = 1, .parcelas = opcoes.parcelas});
    codBar = std::make_unique<Dataset>(&QvDbGlobal().Tmp);
    codBar->setSql("select * from " + TabelaCodBarra());
    codBar->open();
    auto r =
        RelatorioEtiquetas(c.ImpressoraBarra, std::make_shared<report::DatasetSource>(*codBar), c, opcoes);
    ASSERT_TRUE(r.has_value());
    const report::PreparedReport pagina = report::Prepare(*r);
    ASSERT_EQ(pagina.pageCount(), 1);
    QStringList precos;
    for (const auto& item : pagina.pages[0].items)
        if (item.kind == report::ElementKind::Text && item.text.contains(QRegularExpression("\\d,\\d\\d$")))
            precos << item.text;
    EXPECT_EQ(precos, (QStringList{"R$33,33", "33,33", "500,25"}));
}

TEST_F(EtiquetaImpressaTest, GenericaEmDoisDeCincoIntercaladoESemPrecos)
{
    etiqueta("123456", "1", 9.99);
    etiqueta("987654", "1", 9.99);
    OpcoesEtiqueta opcoes;
    opcoes.CkSemPreco = true;
    const report::PreparedReport pagina = imprimir(geometria("Genérica", "bcCode2OF5Interleaved"), opcoes);
    const QString imagem = pasta.filePath("i25.png");
    ASSERT_TRUE(SalvarTopoPagina(pagina, imagem));
    EXPECT_EQ(LerCodigos(imagem), (QStringList{"I2/5:123456", "I2/5:987654"}));
    for (const auto& item : pagina.pages[0].items)
        EXPECT_FALSE(item.text.startsWith("R$")) << "no price printed";
}

TEST_F(EtiquetaImpressaTest, PosicoesDaGenericaSeguemOComprimentoEADistancia)
{
    etiqueta("1", "3");
    ConfiguracaoEtiqueta c = geometria("Genérica");
    c.ComprimentoBarra = 105;
    c.DistanciaBarras = 3;
    codBar = nullptr;
    const report::PreparedReport pagina = imprimir(c, {});
    QList<double> esquerdas;
    for (const auto& item : pagina.pages[0].items)
        if (item.kind == report::ElementKind::Barcode)
            esquerdas << item.rect.left() - pagina.page.contentPixels().left();
    ASSERT_EQ(esquerdas.size(), 3);
    EXPECT_NEAR(esquerdas[0], 2, 0.01);
    EXPECT_NEAR(esquerdas[1], 110, 0.01);
    EXPECT_NEAR(esquerdas[2], 218, 0.01);
}

TEST_F(EtiquetaImpressaTest, FormulariosFixosImprimemBarrasLegiveisEEscondemPrecos)
{
    etiqueta("AB12", "2", 5);
    for (const QString& layout : {QString("JetForm - 2 Linhas"), QString("JetForm - 3 Linhas"),
                                  QString("JetForm - 3 Linhas II"), QString("JetForm - 3 Linhas Grade"),
                                  QString("JetForm - 3 BARRAS Grade"), QString("JetForm - 2 colunas")}) {
        SCOPED_TRACE(layout.toStdString());
        OpcoesEtiqueta opcoes;
        opcoes.CkImprimaPrecoAcima = opcoes.CkImprimaPrecoAbaixo = true;
        ConfiguracaoEtiqueta c = geometria(layout);
        c.QtdeColunas = 2;
        const report::PreparedReport pagina = imprimir(c, opcoes);
        const QString imagem = pasta.filePath("fixo.png");
        ASSERT_TRUE(SalvarTopoPagina(pagina, imagem));
        const QStringList lidos = LerCodigos(imagem);
        ASSERT_FALSE(lidos.isEmpty());
        for (const QString& l : lidos)
            EXPECT_EQ(l, "CODE-39:AB12");
        bool preco = false;
        for (const auto& item : pagina.pages[0].items) {
            preco = preco || item.text.contains("5,00");
            // The two-strip sheet is read turned round: every text of it is upside down.
            if (layout == "JetForm - 2 colunas" && item.kind == report::ElementKind::Text) {
                EXPECT_EQ(item.rotation, 180) << item.text.toStdString();
            }
        }
        EXPECT_TRUE(preco);

        if (layout.contains("Grade"))
            continue; // the grid forms take the margins only
        opcoes.CkSemPreco = true;
        const report::PreparedReport semPreco = imprimir(c, opcoes);
        for (const auto& item : semPreco.pages[0].items)
            EXPECT_FALSE(item.text.contains("5,00")) << item.text.toStdString();
    }
    EXPECT_EQ(LinhasDescricao("DESCRICAO DO PRODUTO EM DUAS LINHAS DE TEXTO"),
              std::pair(QString("DESCRICAO DO PRODUTO EM D"), QString("UAS LINHAS DE TEXTO")));
}

// A label of the two-part sheets shows its sale price on both parts; the second price of the list
// row is not a price of these sheets.
TEST_F(EtiquetaImpressaTest, FolhasDeDuasPartesMostramOPrecoDeVendaNasDuas)
{
    etiqueta("AB12", "1", 5);
    db->exec("update " + tmp(TabelaListaEtiquetas()) + " set precounitario=7");
    OpcoesEtiqueta opcoes;
    opcoes.CkImprimaPrecoAcima = opcoes.CkImprimaPrecoAbaixo = true;
    for (const QString& layout :
         {QString("JetForm - 2 Linhas"), QString("JetForm - 3 Linhas"), QString("JetForm - 3 Linhas II")}) {
        SCOPED_TRACE(layout.toStdString());
        ConfiguracaoEtiqueta c = geometria(layout);
        c.QtdeColunas = 2;
        const report::PreparedReport pagina = imprimir(c, opcoes);
        QStringList precos;
        for (const auto& item : pagina.pages.at(0).items)
            if (item.text.startsWith("R$") && item.rect.left() - pagina.page.contentPixels().left() < 150)
                precos << item.text;
        EXPECT_EQ(precos, (QStringList{"R$5,00", "R$5,00"}));
    }
}

// The fixed sheets print at the places their label stock is cut for: the page's top and left
// margins are the settings' own, the bar codes of the three-bar grid sheet stand at their rows,
// and the turned texts of the two-strip sheet, prices included, are right-aligned.
TEST(FormulariosFixosTest, LugaresDasFolhasFixas)
{
    ConfiguracaoEtiqueta c;
    c.TopoBarra = 10;
    c.LeftBarra = 5;
    c.AlturaRodape = 20;
    const auto formulario = [&](const QString& layout) {
        auto r = RelatorioFormularioFixo(layout, std::make_shared<report::TableSource>(QStringList{}), c, {});
        EXPECT_TRUE(r.has_value()) << layout.toStdString();
        return r ? *r : report::Report{};
    };
    for (const QString layout :
         {"JetForm - 2 Linhas", "JetForm - 3 Linhas", "JetForm - 3 Linhas II", "JetForm - 2 colunas"})
        EXPECT_EQ(formulario(layout).page.marginsMm, QMarginsF(5, 10, 0, 0)) << layout.toStdString();
    // The grid sheets keep their 1 mm at the right; the left is the settings' alone.
    for (const QString layout : {"JetForm - 3 Linhas Grade", "JetForm - 3 BARRAS Grade"})
        EXPECT_EQ(formulario(layout).page.marginsMm, QMarginsF(5, 10, 1, 0)) << layout.toStdString();

    const report::Report tresBarras = formulario("JetForm - 3 BARRAS Grade");
    QList<double> topos;
    for (const report::ReportElement& e : tresBarras.bands.at(0).elements)
        if (e.kind == report::ElementKind::Barcode && e.rect.left() == 5)
            topos << e.rect.top();
    EXPECT_EQ(topos, (QList<double>{137, 184, 230}));
    // On both grid sheets the last code line holds the code at its left and the price at its right,
    // side by side in every position.
    for (const QString layout : {"JetForm - 3 Linhas Grade", "JetForm - 3 BARRAS Grade"}) {
        const report::Report grade = formulario(layout);
        for (const report::ReportElement& preco : grade.bands.at(0).elements) {
            if (!preco.name.startsWith("PrecoGrade_"))
                continue;
            int aoLado = 0;
            for (const report::ReportElement& e : grade.bands.at(0).elements)
                if (e.name.startsWith("Cod") && e.kind == report::ElementKind::Text &&
                    e.name.section('_', -1) == preco.name.section('_', -1) &&
                    e.rect.top() == preco.rect.top()) {
                    ++aoLado;
                    EXPECT_FALSE(e.rect.intersects(preco.rect))
                        << layout.toStdString() << " " << e.name.toStdString();
                    EXPECT_LT(e.rect.left(), preco.rect.left());
                }
            EXPECT_EQ(aoLado, 1) << layout.toStdString() << " " << preco.name.toStdString();
        }
    }

    const report::Report duasColunas = formulario("JetForm - 2 colunas");
    int textos = 0;
    for (const report::ReportElement& e : duasColunas.bands.at(0).elements)
        if (e.kind == report::ElementKind::Text) {
            ++textos;
            EXPECT_TRUE(e.alignment & Qt::AlignRight) << e.name.toStdString();
        }
    EXPECT_GT(textos, 0);
}

TEST_F(EtiquetasTest, TituloDeModeloSemCadastroAvisaENaoImprime)
{
    etiqueta("A", "1");
    MontarTabelaImpressao({.layout = "Minha Etiqueta", .qtdeColunas = 2});
    ImprimirEtiquetas(nullptr, "Minha Etiqueta", {}, {}, nullptr);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->saw("[Minha Etiqueta] não está cadastrado"))
        << mensagens->last().text.toStdString();
}

TEST_F(EtiquetaImpressaTest, APrevisaoDasEtiquetasSobreviveAoFimDaRotinaEFechaSoElaMesma)
{
    etiqueta("7891000", "1", 12.5, "DIPIRONA 500MG");
    MontarTabelaImpressao({.layout = "Genérica", .qtdeColunas = 3});
    QWidget tela;
    tela.show();
    ImprimirEtiquetas(&tela, "Genérica", geometria("Genérica"), {}, nullptr);
    TPreImprimeNovo* previa = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TPreImprimeNovo*>(w); p && p->isVisible())
            previa = p;
    ASSERT_TRUE(previa);
    // The rows the routine read are gone with it: the window keeps its own pages only.
    EXPECT_EQ(previa->dadosRelatorio(), nullptr);
    previa->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isVisible()) << "the label screen stays open";
}
