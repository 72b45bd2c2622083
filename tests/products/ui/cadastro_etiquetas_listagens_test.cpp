#include "products/etiquetas_fixture.h"

#include "core/services/janelas_registradas.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "products/ui/labels/codigo_barra.h"
#include "products/ui/labels/painel_codigo_barra.h"
#include "products/ui/listings/estoque_impressao.h"
#include "products/ui/registry/estoque_cadastro.h"
#include "widgets/dialogs/calendario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The registry hands its own list (filter and order) to the label panel and to the listings.
class CadastroEtiquetasListagensTest : public EtiquetasTest
{
protected:
    void SetUp() override
    {
        EtiquetasTest::SetUp();
        if (IsSkipped())
            return;
        // The registry's own tables, beside the label tables of the machine.
        tabelasVazias({"configsped",
                       "tributo",
                       "natureza",
                       "tabcest",
                       "pisanp",
                       "generoitem",
                       "pisservico",
                       "kit",
                       "vendadet",
                       "venda",
                       "grademovimento",
                       "osdet",
                       "dethst",
                       "vendedorcom",
                       "osdethst",
                       "matprima",
                       "produtos",
                       "prodthst",
                       "validade",
                       "cotacao",
                       "estoquepreco",
                       "grade",
                       "estoqueunidade",
                       "precohora",
                       "estoquereferencia",
                       "tempempresava0",
                       "vendedor",
                       "numerolivre",
                       "empresa"});
        db->exec("delete from configgeral");
        db->exec("insert into configgeral (empresa,nomeprecovenda) values ('FARMACIA CENTRAL','R$ Venda')");
        EmpresaPadrao = "LOJA";
        EmpresaLocal = "LOJA";
        EstadoVariaveis().ListaDireitos = {"estincluirestoque", "estalterarestoque", "estexcluirestoque",
                                           "estimprimirestoque"};
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
        EstadoVariaveis().EmpresaGrupo = {"LOJA"};
        db->exec("insert into tempempresava0 (descricao) values ('LOJA')");
        PastaSistema = pasta.path() + "/" + db->name();
        QDir().mkpath(PastaSistema);
        for (const auto& [codigo, descricao, etiquetas] :
             {std::tuple{"00010", "COPO D'AGUA", 2}, std::tuple{"00011", "GARRAFA", 0},
              std::tuple{"00012", "COPO D'AGUA GRANDE", 1}, std::tuple{"00020", "COPO D'AGUA", 3}})
            db->exec(
                QString("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo,precovenda,"
                        "codbarra) values ('LOJA',%1,%2,'UN','Produto','S',10,%3)")
                    .arg(ColocarAspas(codigo), ColocarAspas(QString::fromUtf8(descricao)))
                    .arg(etiquetas));
    }
    void TearDown() override
    {
        delete janela.data();
        EtiquetasTest::TearDown();
    }
    // The registry filtered by code and description as the user types them, ordered by description.
    TEstoqueCadastro& filtrado(const QString& codigo, const QString& descricao)
    {
        janela = new TEstoqueCadastro;
        janela->FormShow();
        janela->LimpaCamposClick();
        janela->CodigoFiltro->setText(codigo);
        janela->DescricaoFiltro->setText(descricao);
        janela->PnFiltro->show();
        janela->FiltroSigaClick();
        return *janela;
    }
    // Runs `passo` on the modal window of that class while it is up, then closes it.
    template <typename Janela> void quandoAbrir(std::function<void(Janela&)> passo)
    {
        dialogos.whenOpened<Janela>([passo](Janela& w) {
            passo(w);
            w.close();
        });
    }
    // The registry's print button answered with listing `linha` (counted from 0) of the company
    // LOJA to the PDF, `antes` run on the listing window first; the text of that PDF, once the
    // listing said nothing.
    QString listar(TEstoqueCadastro& t, int linha, std::function<void(TEstoqueImpressao&)> antes = {})
    {
        QFile::remove(PastaSistema + "/Tablet/relimg.pdf");
        bool listou = false;
        quandoAbrir<TEstoqueImpressao>([&](TEstoqueImpressao& tela) {
            if (antes)
                antes(tela);
            tela.ModoSaida = "G";
            if (tela.CbEmpresaPreview->findText("LOJA") < 0)
                tela.CbEmpresaPreview->addItem("LOJA");
            tela.CbEmpresaPreview->setCurrentText("LOJA");
            tela.CbTipoListagem->setCurrentRow(linha);
            tela.BtSigaClick();
            listou = true;
        });
        t.DefineImprimir();
        EXPECT_TRUE(listou);
        EXPECT_EQ(mensagens->count(), 0) << mensagens->last().text.toStdString();
        return listou ? TextoPdf(PastaSistema + "/Tablet/relimg.pdf") : QString();
    }
    // The registry's labels panel run to the end: the products and quantities it listed for the
    // label window, as "code" x "quantity" in code order.
    QString etiquetasGeradas(TEstoqueCadastro& t)
    {
        t.BtCodigoBarraClick();
        auto* painel = t.PnCodigoBarra->findChild<TPainelCodigoBarra*>();
        EXPECT_TRUE(painel);
        if (!painel)
            return QString();
        quandoAbrir<TCodigoBarra>([](TCodigoBarra&) {});
        painel->SigaCodigoBarra->click();
        return value("select group_concat(concat(codigo,'x',round(qtde)) order by codigo) from " +
                     tmp(TabelaListaEtiquetas()));
    }
    // The registry filtered by a reference code, one of its two modes that join another table.
    TEstoqueCadastro& porReferencia(const QString& referencia)
    {
        janela = new TEstoqueCadastro;
        janela->FormShow();
        janela->LimpaCamposClick();
        janela->EdCodigoReferencia->setText(referencia);
        janela->PnFiltro->show();
        janela->FiltroSigaClick();
        return *janela;
    }
    void referencia(const QString& codigo, const QString& codigoBarra)
    {
        db->exec("insert into estoquereferencia (id_estoque,codigobarra) select recno," +
                 ColocarAspas(codigoBarra) + " from estoque where codigo=" + ColocarAspas(codigo));
    }
    QStringList codigosDaLista(Dataset& ds)
    {
        QStringList codigos;
        for (ds.first(); !ds.eof(); ds.next())
            codigos << ds.fieldByName("codigo").asString();
        return codigos;
    }

    QTemporaryDir pasta;
    QPointer<TEstoqueCadastro> janela;
};

TEST_F(CadastroEtiquetasListagensTest, ListagemImprimeOsProdutosQueOCadastroFiltrou)
{
    // A typed quote reaches the listing only through the registry's own escaped condition.
    TEstoqueCadastro& t = filtrado("0001", "COPO D'AGUA");
    ASSERT_EQ(codigosDaLista(t.principal()), QStringList({"00010", "00012"}));
    // Listing 26: code, description, balance.
    const QString texto =
        listar(t, 25, [](TEstoqueImpressao& tela) { EXPECT_EQ(tela.CampoOrdem, "Codigo"); });
    EXPECT_TRUE(texto.contains("00010")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("00012"));
    EXPECT_FALSE(texto.contains("00011")) << "outside the description filter";
    EXPECT_FALSE(texto.contains("00020")) << "outside the code filter";
    EXPECT_TRUE(texto.contains("(Emp:LOJA)" + t.tituloFiltro())) << texto.toStdString();
}

TEST_F(CadastroEtiquetasListagensTest, PainelDeEtiquetasGeraSoOsProdutosDoFiltro)
{
    TEstoqueCadastro& t = filtrado("0001", "COPO D'AGUA");
    t.BtCodigoBarraClick();
    auto* painel = t.PnCodigoBarra->findChild<TPainelCodigoBarra*>();
    ASSERT_TRUE(painel);
    EXPECT_TRUE(t.PnCodigoBarra->isVisible());
    int linhasNaTela = -1;
    quandoAbrir<TCodigoBarra>(
        [&](TCodigoBarra& tela) { linhasNaTela = tela.DbgCpEtiqueta->model()->rowCount(); });
    painel->SigaCodigoBarra->click();
    // 00020 has labels too, but the registry's filter leaves it out; 00011 has none.
    EXPECT_EQ(linhasNaTela, 2);
    EXPECT_EQ(value("select group_concat(concat(codigo,'x',round(qtde)) order by codigo) from " +
                    tmp(TabelaListaEtiquetas())),
              "00010x2,00012x1");
    // The registry then lists the products with labels, under its filter and order.
    EXPECT_EQ(codigosDaLista(t.principal()), QStringList({"00010", "00012"}));

    painel->SaidaBarra->click();
    EXPECT_FALSE(t.PnCodigoBarra->isVisible());
}

TEST_F(CadastroEtiquetasListagensTest, FiltroPorReferenciaChegaInteiroAoPainelEAListagem)
{
    // 00012 has labels but no such reference; 00011 has the reference but no labels.
    referencia("00010", "REF'1");
    referencia("00020", "REF'1");
    referencia("00011", "REF'1");
    referencia("00012", "REF2");
    TEstoqueCadastro& t = porReferencia("REF'1");
    ASSERT_EQ(codigosDaLista(t.principal()), QStringList({"00010", "00011", "00020"}));

    // Listing 26 takes the company on top of the registry's condition; listing 41 (pictures)
    // takes the condition whole, however long.
    for (const int linha : {25, 40}) {
        SCOPED_TRACE(linha + 1);
        const QString texto = listar(t, linha);
        for (const char* codigo : {"00010", "00011", "00020"})
            EXPECT_TRUE(texto.contains(codigo)) << codigo << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains("00012")) << "another reference";
    }

    EXPECT_EQ(etiquetasGeradas(t), "00010x2,00020x3");
    EXPECT_EQ(codigosDaLista(t.principal()), QStringList({"00010", "00020"}));
}

// With every company box of the filter checked, a user who may see fewer companies than the group
// has labels and lists only the products of those he sees; one who sees them all gets them all.
TEST_F(CadastroEtiquetasListagensTest, EtiquetasEListagemSoDasEmpresasQueOUsuarioVe)
{
    struct Caso
    {
        QStringList visiveis;
        const char* etiquetas;
        bool outraNaListagem;
    };
    const Caso casos[] = {
        {{"LOJA"}, "00010x2,00012x1", false},
        {{"LOJA", "OUTRA"}, "00010x2,00012x1,00013x4", true},
    };
    EstadoVariaveis().EmpresaGrupo = {"LOJA", "OUTRA"};
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo,precovenda,codbarra) "
             "values ('OUTRA','00013','COPO DA OUTRA','UN','Produto','S',10,4)");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.visiveis.join(',').toStdString());
        EstadoVariaveis().EmpresaVisivel = c.visiveis;
        delete janela.data();
        db->exec(
            "update estoque set codbarra=case codigo when '00010' then 2 when '00012' then 1 when '00020' "
            "then 3 when '00013' then 4 else 0 end");
        TEstoqueCadastro& t = filtrado("0001", "");

        // Listing 41: the registry's condition whole.
        const QString texto = listar(t, 40);
        EXPECT_TRUE(texto.contains("00010")) << texto.toStdString();
        EXPECT_EQ(texto.contains("00013"), c.outraNaListagem) << texto.toStdString();

        EXPECT_EQ(etiquetasGeradas(t), c.etiquetas);
    }
}

TEST_F(CadastroEtiquetasListagensTest, BotaoDeGradeDoPainelAbreACombinacaoDoCadastro)
{
    tabelasVazias({"gradedesc1", "gradedesc2"});
    db->exec("insert into gradedesc1 (gradedesc1) values ('AZUL')");
    db->exec("insert into gradedesc2 (gradedesc2) values ('P')");
    janela = new TEstoqueCadastro;
    janela->FormShow();
    janela->show();
    janela->BtCodigoBarraClick();
    auto* painel = janela->PnCodigoBarra->findChild<TPainelCodigoBarra*>();
    ASSERT_TRUE(painel);
    EXPECT_FALSE(janela->PnCombinarGrade->isVisible());
    painel->BtCriarGrade->click();
    EXPECT_TRUE(janela->PnCombinarGrade->isVisible());
    EXPECT_GE(janela->CbGradeDesc1->findText("AZUL"), 0);
    EXPECT_GE(janela->CbGradeDesc2->findText("P"), 0);
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(CadastroEtiquetasListagensTest, BotaoDeGradeSemCadastroAvisaQueNaoEstaDisponivel)
{
    TPainelCodigoBarra painel;
    painel.BtCriarGrade->click();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("Criação de códigos para grade"));
}

TEST_F(CadastroEtiquetasListagensTest, CalendariosDoPeriodoEscrevemAsDatas)
{
    TPainelCodigoBarra painel;
    const std::pair<QPushButton*, QLineEdit*> calendarios[] = {{painel.ImInicioCompra, painel.InicioCompra},
                                                               {painel.ImFimCompra, painel.FimCompra}};
    int dia = 3;
    for (const auto& [botao, data] : calendarios) {
        EXPECT_EQ(botao->toolTip(), "Calendário");
        dialogos.whenOpened<TCalendario>([dia](TCalendario& c) {
            c.CalendarioData->setSelectedDate(QDate(2026, 11, dia));
            c.BtOk->click();
        });
        botao->click();
        EXPECT_EQ(data->text(), QString("%1/11/2026").arg(dia, 2, 10, QChar('0')));
        ++dia;
    }
}

TEST_F(CadastroEtiquetasListagensTest, ConfigurarEtiquetaComecaComAListaDaMaquinaVazia)
{
    EstadoVariaveis().ListaDireitos.append("estoqueconfigestoque");
    etiqueta("0001", "3");
    janela = new TEstoqueCadastro;
    janela->FormShow();
    int linhasAoAbrir = -1;
    RegistrarJanela("TEstoqueConfigEtiqueta",
                    [&] { linhasAoAbrir = count("select count(*) from " + tmp(TabelaListaEtiquetas())); });
    ASSERT_TRUE(janela->BtConfig->isEnabled());
    janela->BtConfig->click();
    EXPECT_EQ(linhasAoAbrir, 0) << "the settings opened on the list an earlier selection left";
    LimparJanelasRegistradas();
}

// "Preview" of the filter panel (and Alt+P while the panel is shown) applies the filter, closes
// the panel and opens the listing of what the list then shows; a bound that is no value stops
// the filter and nothing is listed.
TEST_F(CadastroEtiquetasListagensTest, PreviewDoFiltroFiltraEAbreAListagem)
{
    janela = new TEstoqueCadastro;
    TEstoqueCadastro& t = *janela;
    t.FormShow();
    ASSERT_TRUE(t.Preview);
    EXPECT_EQ(t.Preview->toolTip(), QString::fromUtf8("Visualiza Impressão"));
    EXPECT_TRUE(t.PnFiltro->isAncestorOf(t.Preview));
    int listagens = 0;
    const auto listar = [&] {
        dialogos.whenOpened<TEstoqueImpressao>([&](TEstoqueImpressao& tela) {
            ++listagens;
            tela.close();
        });
    };
    listar();
    t.BtFiltro->click();
    ASSERT_TRUE(t.PnFiltro->isVisible());
    t.LimpaCamposClick();
    t.MenorVenda->setText("abc");
    try {
        t.Preview->click();
    } catch (const SilentAbort&) {
    }
    EXPECT_EQ(listagens, 0);
    EXPECT_TRUE(t.PnFiltro->isVisible());

    t.MenorVenda->clear();
    t.CodigoFiltro->setText("0001");
    t.Preview->click();
    EXPECT_EQ(listagens, 1);
    EXPECT_FALSE(t.PnFiltro->isVisible());
    EXPECT_EQ(codigosDaLista(t.principal()), QStringList({"00010", "00011", "00012"}));

    listar();
    t.BtFiltro->click();
    t.CodigoFiltro->setText("0002");
    QTest::keyClick(t.CodigoFiltro, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(listagens, 2);
    EXPECT_EQ(codigosDaLista(t.principal()), QStringList({"00020"}));
}
