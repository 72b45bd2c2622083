#include "compra_fixture.h"

#include "checkout/ui/lista_produtos_tela.h"
#include "core/db/qv_db.h"
#include "core/db/trava_codigo_produto.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/nfe/incoming/associacao_codigos.h"
#include "fiscal/nfe/incoming/ui/associa_codigos.h"
#include "fiscal/nfe/incoming/ui/nota_entrada_xml.h"
#include "platform/report/report_dialogs.h"
#include "products/record/cascata_codigo.h"
#include "products/ui/registry/estoque_cadastro.h"
#include "products/ui/units/unidade_relacionada_escolha.h"
#include "support/unidade_com_trava.h"
#include "tables/ui/tabelas_admin.h"
#include "widgets/dialogs/f3_ajuda_sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>

namespace {

const QColor Verde{149, 255, 149};
const QColor Amarelo{255, 255, 128};
const QColor VermelhoCelula{223, 32, 32};
const QColor Cinza{200, 200, 200};
const QColor AzulClaro{223, 239, 255};

class AssociacaoTelaTest : public CompraXmlTest
{
protected:
    void SetUp() override
    {
        CompraXmlTest::SetUp();
        if (IsSkipped())
            return;
        for (const char* t : {"unidade", "estoqueunidade", "natureza", "codorigfornec", "tabcest", "cfblob"})
            db->exec(QString("delete from ") + t);
        // The product search the shell installs.
        InstalarProcuraProdutoAssociacao(
            [](const QString& empresa, const QString& modulo, const QString& condicao) {
                return TListaProdutosCaixa::Mostrar(empresa, modulo, condicao);
            });
    }
    void TearDown() override
    {
        InstalarProcuraProdutoAssociacao(nullptr);
        CompraXmlTest::TearDown();
    }
    // The entry in the relation-list mode on a supplier note of `itens` items.
    void lancar(TNotaEntradaXml& tela, int itens, bool extra1 = false)
    {
        const NotaFornecedor nota = GerarNotaFornecedor(pasta, itens);
        tela.ArquivoOpcoes = pasta.filePath("opcoes.ini");
        tela.CbEmpresa->setCurrentText("LOJA");
        tela.EdNomeXml->setText(GravarArquivoTeste(pasta.filePath("nota.xml"), nota.xml));
        tela.CkRelaciona->setChecked(true);
        tela.CkNoCadastroPreencherExtra1ComCprod->setChecked(extra1);
        tela.BtSiga->click();
    }
    static QString celula(TFormAssociaCod& f, int linha, const char* campo)
    {
        const QTableWidgetItem* item = f.DbGridProdutos->item(linha, TFormAssociaCod::Coluna(campo));
        return item ? item->text() : QString();
    }
};

// The previews the case is shown: caption and the texts laid on the pages.
class PreviasAssociacao : public report::ReportDialogs
{
public:
    explicit PreviasAssociacao(QStringList& previas) : previas_(previas) {}
    void preview(const report::PreparedReport& relatorio, const report::PreviewRequest& pedido) override
    {
        QStringList textos;
        for (const report::PreparedPage& pagina : relatorio.pages)
            for (const report::PreparedItem& item : pagina.items)
                textos << item.text;
        previas_ << pedido.caption + ": " + textos.join(' ');
    }
    bool setupPrinter(QPrinter&) override { return false; }

private:
    QStringList& previas_;
};

} // namespace

// The rows are painted by their product: active green, inactive yellow, none red on the supplier's
// columns, a sale price not above zero red, the read-only columns grey; the unit offers the related
// units and refuses any other text; F3 on the nature and on the product code fill them.
TEST_F(AssociacaoTelaTest, GradePintaOfereceUnidadesEPesquisaComF3)
{
    produtos(3);
    db->exec("update estoque set precovenda=12 where codigo='9000'");
    db->exec("delete from estoque where codigo='9001'");
    // A price with cents comes to the row as it is.
    db->exec("update estoque set ativo='N',precovenda=8.75 where codigo='9002'");
    associados({"9000", "9002"});
    db->exec("insert into estoqueunidade (unidade) values ('CX'),('FD'),('CX')");
    db->exec("insert into natureza (codigo,descricao) values ('1102','COMPRA PARA COMERCIALIZACAO'),"
             "('1403','COMPRA COM ST')");
    QStringList vistos;
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        ASSERT_EQ(f.DbGridProdutos->rowCount(), 3);
        const int codigo = TFormAssociaCod::Coluna("codigo");
        EXPECT_EQ(f.CorCelula(0, codigo), Verde);
        EXPECT_EQ(f.CorCelula(0, TFormAssociaCod::Coluna("precovenda")), Verde) << "the product's price came";
        EXPECT_EQ(f.CorCelula(0, TFormAssociaCod::Coluna("codigobarra")), Cinza);
        EXPECT_EQ(f.CorCelula(2, codigo), Amarelo);
        EXPECT_DOUBLE_EQ(celula(f, 2, "precovenda").toDouble(), 8.75);
        for (const char* campo : {"codigobarra", "descricaofornec", "cfop", "ncm", "precovenda"})
            EXPECT_EQ(f.CorCelula(1, TFormAssociaCod::Coluna(campo)), VermelhoCelula) << campo;
        EXPECT_EQ(f.CorCelula(1, codigo), AzulClaro) << "the second record's own background";
        EXPECT_TRUE(f.DbGridProdutos->item(1, TFormAssociaCod::Coluna("descricaofornec"))->font().bold());

        // The unit: the related units once each; a text that is none of them is not taken.
        EXPECT_EQ(f.UnidadesOferecidas, (QStringList{"CX", "FD"}));
        f.DbGridProdutos->editItem(f.DbGridProdutos->item(0, TFormAssociaCod::Coluna("unidade")));
        auto* caixa = f.DbGridProdutos->findChild<QComboBox*>("CbUnidade");
        ASSERT_TRUE(caixa);
        EXPECT_EQ(caixa->count(), 2);
        caixa->setCurrentText("zz");
        QTest::keyClick(caixa, Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid takes the editor's text once events run
        EXPECT_TRUE(mensagens->saw("ANA [zz] está incorreto, esse campo só pode ser alterado clicando e "
                                   "escolhendo entre as opções disponíveis !!!"));
        EXPECT_EQ(celula(f, 0, "unidade"), "");
        EXPECT_TRUE(f.DigitarUnidade(0, "fd"));
        EXPECT_EQ(celula(f, 0, "unidade"), "FD");
        // F3 on the nature: the chosen code, and the next column.
        f.DbGridProdutos->setCurrentCell(0, TFormAssociaCod::Coluna("cfop"));
        dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& ajuda) {
            vistos << ajuda.windowTitle();
            ajuda.Query.locate({"codigo"}, {"1403"});
            ajuda.DbgF3DblClick();
        });
        QTest::keyClick(f.DbGridProdutos, Qt::Key_F3);
        EXPECT_EQ(celula(f, 0, "cfop"), "1403");
        EXPECT_EQ(f.DbGridProdutos->currentColumn(), TFormAssociaCod::Coluna("ncm"));

        // F3 on the code of the row without a product: the product search's choice, its price and
        // unit; the row turns green.
        f.DbGridProdutos->setCurrentCell(1, codigo);
        dialogos.whenOpened<TListaProdutosCaixa>([&](TListaProdutosCaixa& lista) {
            vistos << lista.windowTitle();
            ASSERT_TRUE(lista.produtos().locate({"codigo"}, {"9000"}));
            lista.PnEscolhaTranfereClick();
        });
        QTest::keyClick(f.DbGridProdutos, Qt::Key_F3);
        EXPECT_EQ(celula(f, 1, "codigo"), "9000");
        EXPECT_EQ(celula(f, 1, "unidade"), "UN");
        EXPECT_EQ(celula(f, 1, "precovenda").toDouble(), 12);
        EXPECT_EQ(f.CorCelula(1, codigo), Verde);
        EXPECT_EQ(f.CorCelula(1, TFormAssociaCod::Coluna("descricaofornec")), Verde);
        // A code typed does the same; Enter walks the columns and from the last back to the first.
        f.DbGridProdutos->item(2, codigo)->setText("9000");
        EXPECT_EQ(celula(f, 2, "precovenda").toDouble(), 12);
        EXPECT_EQ(f.CorCelula(2, codigo), Verde);
        f.DbGridProdutos->setCurrentCell(2, TFormAssociaCod::Coluna("precovenda"));
        QTest::keyClick(f.DbGridProdutos, Qt::Key_Return);
        EXPECT_EQ(f.DbGridProdutos->currentColumn(), 0);
        QTest::keyClick(f.DbGridProdutos, Qt::Key_Return);
        EXPECT_EQ(f.DbGridProdutos->currentColumn(), 1);
        f.BtSaida->click();
    });
    TNotaEntradaXml tela;
    lancar(tela, 3);
    EXPECT_EQ(vistos.size(), 2) << vistos.join(",").toStdString();
    EXPECT_EQ(count("select count(*) from venda"), 0);
}

// Where the shop sells in related units, a product given to a row asks which of its related units
// the supplier's unit is: the row takes that unit and how many of the product's it holds; with the
// XML's units taken as they come ("xmlignoraunidrelacionada") nothing is asked. Without related
// units in use the related quantity is not shown.
TEST_F(AssociacaoTelaTest, ProdutoDaLinhaEscolheAUnidadeRelacionada)
{
    produtos(2);
    db->exec("update estoque set precovenda=12");
    db->exec("delete from estoque where codigo='9001'");
    int escolhas = 0;
    const auto abrir = [&](bool ignorarUnidades, const QString& esperada, const QString& qtde) {
        dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
            const int coluna = TFormAssociaCod::Coluna("qtderelacionada");
            EXPECT_FALSE(f.DbGridProdutos->isColumnHidden(coluna));
            f.DbGridProdutos->item(1, TFormAssociaCod::Coluna("codigo"))->setText("9000");
            EXPECT_EQ(celula(f, 1, "unidade"), esperada);
            EXPECT_EQ(celula(f, 1, "qtderelacionada").toDouble(), qtde.toDouble());
            EXPECT_EQ(celula(f, 1, "precovenda").toDouble(), 12);
            f.BtSaida->click();
        });
        if (!ignorarUnidades)
            dialogos.whenOpened<TEstoqueUnidadeRelacionada>([&](TEstoqueUnidadeRelacionada& janela) {
                ++escolhas;
                ASSERT_TRUE(janela.EstoqueUnidade.locate({"unidade"}, {"CX"}));
                janela.Escolher();
            });
        TNotaEntradaXml tela;
        lancar(tela, 2);
    };
    db->exec(
        "insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda) "
        "select 'LOJA',recno,'FD',6,'B6','FARDO 6',15 from estoque where codigo='9000' union all "
        "select 'LOJA',recno,'CX',12,'B12','CAIXA 12',30 from estoque where codigo='9000'");
    abrir(false, "CX", "12");
    EXPECT_EQ(escolhas, 1);

    db->exec("delete from codorigfornec");
    db->exec("insert into cfblob (nome,status) values ('xmlignoraunidrelacionada','T')");
    abrir(true, "UN", "0");
    EXPECT_EQ(escolhas, 1) << "the XML's units are taken as they come";

    db->exec("delete from codorigfornec");
    db->exec("delete from cfblob");
    db->exec("delete from estoqueunidade");
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        EXPECT_TRUE(f.DbGridProdutos->isColumnHidden(TFormAssociaCod::Coluna("qtderelacionada")));
        f.BtSaida->click();
    });
    TNotaEntradaXml tela;
    lancar(tela, 2);
}

// The CEST of an NCM is the row whose NCM holds it; the NCM is the supplier's text, its "%" and "_"
// taken as characters.
TEST_F(AssociacaoTelaTest, CestPorNcmTomaOsCaracteresDoNcm)
{
    db->exec("insert into tabcest (ncm,cest) values ('30049099','1300100')");
    const std::pair<const char*, const char*> casos[] = {
        {"30049099", "1300100"}, {"3004", "1300100"}, {"%", ""}, {"_", ""}, {"3004%", ""}, {"3004_099", ""},
    };
    for (const auto& [ncm, cest] : casos)
        EXPECT_EQ(CestPorNcm(ncm), cest) << ncm;
}

// Concluding with rows without a product asks to create them: declined, the form stays; a row
// without a sale price has its new product removed again and the completion stops; with the price
// the product is created from the row (unit registered, CEST of its NCM, the XML code in extra1)
// and the note is posted through it.
TEST_F(AssociacaoTelaTest, ConcluirCadastraOsProdutosQueFaltam)
{
    produtos(1);
    db->exec("update estoque set precovenda=12 where codigo='9000'");
    associados({"9000"});
    db->exec("insert into cfblob (nome,status) values ('xmlcadastrodireto','T')");
    db->exec("insert into tabcest (ncm,cest) values ('30049099','1300100')");
    int vezes = 0;
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        ++vezes;
        ASSERT_EQ(f.DbGridProdutos->rowCount(), 2);
        EXPECT_EQ(celula(f, 1, "codigo"), "");
        const QString pergunta = "ANA, existem itens sem código de estoque relacionado";
        mensagens->answer("NAO");
        f.BtConcluir->click();
        EXPECT_TRUE(mensagens->saw(pergunta));
        EXPECT_EQ(f.Estado, "");
        EXPECT_EQ(count("select count(*) from estoque"), 1);

        mensagens->answer("SIM");
        f.BtConcluir->click();
        EXPECT_TRUE(
            mensagens->saw("ANA, item sem relacionamento, cadastro não concluído. Para itens a ser "
                           "cadastrado automaticamente, é necessário ter o valor de Venda para seguir "
                           "adiante! A operação será abortada, verifique os registros no grid!"));
        EXPECT_EQ(f.Estado, "");
        EXPECT_EQ(count("select count(*) from estoque"), 1) << "the product without a price is removed";
        EXPECT_EQ(count("select count(*) from codorigfornec where codigo is null"), 1);

        f.DbGridProdutos->item(1, TFormAssociaCod::Coluna("precovenda"))->setText("25,50");
        mensagens->answer("SIM");
        f.BtConcluir->click();
        EXPECT_EQ(f.Estado, "SIGA");
    });
    TNotaEntradaXml tela;
    lancar(tela, 2, true);
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(mensagens->saw("ANA, Arquivo XML incluido no movimento de estoque/Compra com o número [CP-"));
    ASSERT_EQ(count("select count(*) from estoque where empresa='LOJA'"), 2);
    const auto campo = [this](const char* coluna) {
        return value(QString("select %1 from estoque where empresa='LOJA' and codigo='9001'").arg(coluna));
    };
    EXPECT_EQ(campo("descricao"), value("select descricaofornec from codorigfornec where nitem=2"));
    EXPECT_EQ(campo("ativo"), "S");
    EXPECT_DOUBLE_EQ(campo("precovenda").toDouble(), 25.5);
    // The note's unit value has cents: the new product costs what the note says.
    EXPECT_DOUBLE_EQ(campo("precocompra").toDouble(), 10.3333);
    EXPECT_EQ(campo("estoqueextra1"), "9001") << "the XML's product code";
    EXPECT_EQ(campo("cest"), "1300100");
    EXPECT_DOUBLE_EQ(campo("saldo").toDouble(), 3) << "the purchase moved it in";
    EXPECT_EQ(count("select count(*) from unidade where descricao='" + campo("unidade") + "'"), 1);
    EXPECT_EQ(count("select count(*) from vendadet where codigo='9001'"), 1);
}

// Another workstation saves the code drawn for the row's product between the draw and the insert:
// the product takes the next code, never a second row of the other's.
TEST_F(AssociacaoTelaTest, CodigoQueOutraEstacaoGravaNoMeioNaoSeRepete)
{
    produtos(1);
    db->exec("insert into codorigfornec (empresa,codigobarra,descricaofornec,unidade,ncm,precocompra) values "
             "('LOJA','A1','PARACETAMOL 750','CX','30049099',4)");
    const QString recno = value("select recno from codorigfornec");
    const QString sessao = QvDbGlobal().Rede.query("select connection_id()").rows.at(0).at(0).value_or("");
    QString codigo;
    {
        UnidadeComTrava outra(*db, AssuntoTravaCodigoProduto("LOJA", "9001"), sessao,
                              {"insert into estoque (empresa,codigo,descricao) values "
                               "('LOJA','9001','OUTRA ESTACAO')"});
        codigo = CadastrarProdutoAssociacao(
            recno,
            [] {
                int largura = 0;
                return SugerirCodigoProduto("LOJA", largura);
            },
            "CX", false, false);
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_EQ(codigo, "9002");
    EXPECT_EQ(value("select group_concat(concat(codigo,' ',descricao) order by codigo) from estoque "
                    "where codigo<>'9000'"),
              "9001 OUTRA ESTACAO,9002 PARACETAMOL 750");
}

// An inactive product is pointed out when concluding: "SIM" keeps the form open to replace it;
// going on closes the form and the capture is refused, nothing posted.
TEST_F(AssociacaoTelaTest, ProdutoInativoPerguntaEDepoisRecusaACaptura)
{
    produtos(1);
    db->exec("update estoque set precovenda=12,ativo='N' where codigo='9000'");
    associados({"9000"});
    const QString pergunta =
        "ANA, existe um ou mais itens marcados em amarelo que no cadastro de estoque está "
        "definido como INATIVO. Escolha outro para o lugar dos itens marcados! \r\n"
        "Deseja ficar na tela para a sua verificação?";
    int vezes = 0;
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        ++vezes;
        ASSERT_EQ(f.DbGridProdutos->rowCount(), 1);
        ASSERT_EQ(celula(f, 0, "codigo"), "9000");
        mensagens->answer("SIM");
        f.BtConcluir->click();
        EXPECT_TRUE(mensagens->saw(pergunta));
        EXPECT_EQ(f.Estado, "") << "the form stays open for the user to replace the product";

        mensagens->answer("NAO");
        f.BtConcluir->click();
        EXPECT_EQ(f.Estado, "SIGA");
    });
    TNotaEntradaXml tela;
    lancar(tela, 1);
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(mensagens->saw("ANA, existe um ou mais itens que no cadastro de estoque está marcado como "
                               "INATIVO, a operação será abortada!"));
    EXPECT_FALSE(mensagens->saw("ANA, Arquivo XML incluido no movimento de estoque/Compra"));
    EXPECT_EQ(count("select count(*) from vendadet where codigo='9000'"), 0);
}

// Without the direct registration the product is created without a price and the registry opens
// on it for the user to complete; the price typed there makes it the row's product.
TEST_F(AssociacaoTelaTest, SemCadastroDiretoORegistroCompletaOProduto)
{
    tabelas({"configsped", "pisanp", "generoitem", "pisservico", "kit", "grademovimento", "osdet", "dethst",
             "vendedorcom", "osdethst", "matprima", "produtos", "prodthst", "cotacao", "estoquepreco",
             "estoquereferencia", "tempempresava0"});
    for (const char* t : {"configsped", "tempempresava0"})
        db->exec(QString("delete from ") + t);
    db->exec("insert into tempempresava0 (descricao) values ('LOJA')");
    EstadoVariaveis().ListaDireitos = {"estincluirestoque", "estalterarestoque", "estalterarpreco"};
    EstadoVariaveis().EmpresaVisivel = {"LOJA"};
    EstadoVariaveis().EmpresaGrupo = {"LOJA"};
    produtos(1);
    db->exec("update estoque set precovenda=12 where codigo='9000'");
    associados({"9000"});
    QString mostrado, precoAoAbrir;
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        dialogos.whenOpened<TEstoqueCadastro>([&](TEstoqueCadastro& cadastro) {
            mostrado = cadastro.principal().fieldByName("codigo").asString();
            precoAoAbrir = cadastro.principal().fieldByName("precovenda").asString();
            cadastro.principal().fieldByName("precovenda").setAsString("19,90");
            cadastro.GravarClick();
            cadastro.SaidaClick();
        });
        mensagens->answer("SIM");
        f.BtConcluir->click();
        EXPECT_EQ(f.Estado, "SIGA");
    });
    TNotaEntradaXml tela;
    lancar(tela, 2);
    // The registry closed for good is freed with the events, while its database is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mostrado, "9001");
    EXPECT_EQ(precoAoAbrir.toDouble(), 0) << "created without the row's price";
    EXPECT_DOUBLE_EQ(value("select precovenda from estoque where codigo='9001'").toDouble(), 19.9);
    EXPECT_EQ(value("select codigo from codorigfornec where nitem=2"), "9001");
    EXPECT_EQ(count("select count(*) from vendadet where codigo='9001'"), 1);
}

// The association takes the screen: the entry waits minimised while it is open and comes back as
// it was when it closes, left or concluded; left, the entry stays open with nothing posted.
TEST_F(AssociacaoTelaTest, EntradaMinimizadaDuranteAAssociacao)
{
    produtos(1);
    TNotaEntradaXml tela;
    tela.show();
    bool minimizada = false;
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        minimizada = tela.isMinimized();
        f.BtSaida->click();
    });
    lancar(tela, 1);
    EXPECT_TRUE(minimizada);
    EXPECT_FALSE(tela.isMinimized());
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(count("select count(*) from venda"), 0);
    tela.close();
}

// The form's header shows the supplier's note: its issuer, number (10 digits), tax regime code,
// series, model and nature of operation.
TEST_F(AssociacaoTelaTest, CabecalhoMostraANotaDoFornecedor)
{
    produtos(1);
    QStringList cabecalho;
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        for (const QLineEdit* ed : {f.EdFantasia, f.EdCnpj, f.EdRazaoSocial, f.EdNumeroNota, f.EdCrt,
                                    f.EdSerie, f.EdModelo, f.EdNatureza}) {
            EXPECT_TRUE(ed->isReadOnly()) << ed->objectName().toStdString();
            cabecalho << ed->text();
        }
        f.BtSaida->click();
    });
    TNotaEntradaXml tela;
    lancar(tela, 1);
    EXPECT_EQ(cabecalho.join('|'), "Farmacia Zefra|11222333000181|Drogaria Sao Joao & Filhos "
                                   "Ltda|0000001520|3|1|55|VENDA DE MERCADORIA");
}

// The form's other buttons: "Continuar" writes the grid's edits and keeps the form; the whole
// relation file opens in the table editor (the form waiting minimised) with the grid's edits in it,
// and what is changed there is what the grid shows afterwards; the CFOP x situation code relation
// opens in its editor; the DANFE of the note being associated is previewed.
TEST_F(AssociacaoTelaTest, BotoesGravamAbremAsTabelasEMostramODanfe)
{
    produtos(2);
    db->exec("update estoque set precovenda=12");
    associados({"9000", "9001"});
    QStringList previas, editores;
    report::InstallReportDialogs(std::make_unique<PreviasAssociacao>(previas));
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        ASSERT_EQ(f.DbGridProdutos->rowCount(), 2);
        const int venda = TFormAssociaCod::Coluna("precovenda");
        f.DbGridProdutos->setCurrentCell(0, venda);
        f.DbGridProdutos->editItem(f.DbGridProdutos->item(0, venda));
        auto* editor = f.DbGridProdutos->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        editor->setText("25,50");
        f.BtSalvar->click();
        EXPECT_DOUBLE_EQ(value("select precovenda from codorigfornec where nitem=1").toDouble(), 25.5)
            << "the cell being typed is written too";
        EXPECT_EQ(f.Estado, "");

        f.DbGridProdutos->item(1, venda)->setText("30");
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
            editores << tela.windowTitle();
            EXPECT_TRUE(f.isMinimized());
            EXPECT_DOUBLE_EQ(value("select precovenda from codorigfornec where nitem=2").toDouble(), 30);
            db->exec("update codorigfornec set descricaofornec='EDITADA NA TABELA' where nitem=2");
            tela.close();
        });
        f.BtEditar->click();
        EXPECT_TRUE(f.isMaximized());
        EXPECT_EQ(celula(f, 1, "descricaofornec"), "EDITADA NA TABELA");

        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& tela) {
            editores << tela.windowTitle();
            tela.close();
        });
        f.BtnCombinarEntrada->click();
        f.btnVisualizarNfe->click();
        f.BtConcluir->click();
        EXPECT_EQ(value("select descricaofornec from codorigfornec where nitem=2"), "EDITADA NA TABELA")
            << "concluding keeps what the editor wrote";
        EXPECT_EQ(f.Estado, "SIGA");
    });
    TNotaEntradaXml tela;
    lancar(tela, 2);
    report::InstallReportDialogs(nullptr);
    ASSERT_EQ(editores.size(), 2);
    EXPECT_TRUE(editores[0].contains("Relação de Produtos - Associação entre códigos"))
        << editores[0].toStdString();
    EXPECT_TRUE(editores[1].contains("Relação para entrada de XML")) << editores[1].toStdString();
    ASSERT_EQ(previas.size(), 1);
    EXPECT_TRUE(previas[0].startsWith("DANFe: ")) << previas[0].toStdString();
    EXPECT_TRUE(previas[0].contains("Drogaria Sao Joao & Filhos Ltda")) << previas[0].toStdString();
}

// What the user associated is kept when the form is left without concluding, by "Saída", by
// Escape or by the window's close button: the next note of the supplier finds those products
// associated; only the rows still without a product are dropped.
TEST_F(AssociacaoTelaTest, SaidaGuardaOQueFoiAssociado)
{
    produtos(2);
    db->exec("update estoque set precovenda=12");
    const std::function<void(TFormAssociaCod&)> saidas[] = {
        [](TFormAssociaCod& f) { f.BtSaida->click(); },
        [](TFormAssociaCod& f) {
            f.DbGridProdutos->setFocus();
            QTest::keyClick(f.DbGridProdutos, Qt::Key_Escape);
        },
        [](TFormAssociaCod& f) { f.close(); },
    };
    int caso = 0;
    for (const auto& sair : saidas) {
        SCOPED_TRACE(caso++);
        db->exec("delete from codorigfornec");
        dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
            ASSERT_EQ(f.DbGridProdutos->rowCount(), 2);
            ASSERT_TRUE(celula(f, 0, "codigo").isEmpty());
            f.DbGridProdutos->item(0, TFormAssociaCod::Coluna("codigo"))->setText("9001");
            f.DbGridProdutos->item(0, TFormAssociaCod::Coluna("precovenda"))->setText("14,50");
            sair(f);
        });
        TNotaEntradaXml tela;
        lancar(tela, 2);
        EXPECT_EQ(count("select count(*) from venda"), 0);
        EXPECT_EQ(value("select concat_ws('|',codigobarra,codigo,precovenda) from codorigfornec"),
                  "9000|9001|14.5000");
        EXPECT_EQ(count("select count(*) from codorigfornec"), 1) << "the row without a product goes";
    }
}

// The association takes the whole screen: the note's rows are many and wide.
TEST_F(AssociacaoTelaTest, AssociacaoAbreMaximizada)
{
    produtos(1);
    bool maximizada = false;
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        maximizada = f.isMaximized();
        f.BtSaida->click();
    });
    TNotaEntradaXml tela;
    lancar(tela, 1);
    EXPECT_TRUE(maximizada);
}

// The grid's titles take the shop's colours, centred, as the program's other grids; the cell the
// user is on is yellow.
TEST_F(AssociacaoTelaTest, TitulosDaGradeNasCoresDaLojaECelulaAtualAmarela)
{
    produtos(1);
    const QColor solida = EstadoVariaveis().CorSolida, fonte = EstadoVariaveis().CorSolidaFonte;
    EstadoVariaveis().CorSolida = QColor(128, 0, 0);
    EstadoVariaveis().CorSolidaFonte = QColor(255, 255, 0);
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        for (const char* campo : {"nitem", "codigo", "precovenda"}) {
            SCOPED_TRACE(campo);
            const QTableWidgetItem* titulo =
                f.DbGridProdutos->horizontalHeaderItem(TFormAssociaCod::Coluna(campo));
            ASSERT_TRUE(titulo);
            EXPECT_EQ(titulo->background().color(), QColor(128, 0, 0));
            EXPECT_EQ(titulo->foreground().color(), QColor(255, 255, 0));
            EXPECT_EQ(titulo->textAlignment(), int(Qt::AlignCenter));
        }
        // The cell the user is on is yellow, with black text, whatever the row's colour.
        EXPECT_EQ(f.DbGridProdutos->palette().color(QPalette::Active, QPalette::Highlight),
                  QColor(255, 255, 0));
        EXPECT_EQ(f.DbGridProdutos->palette().color(QPalette::Inactive, QPalette::Highlight),
                  QColor(255, 255, 0));
        EXPECT_EQ(f.DbGridProdutos->palette().color(QPalette::Active, QPalette::HighlightedText),
                  QColor(Qt::black));
        f.BtSaida->click();
    });
    TNotaEntradaXml tela;
    lancar(tela, 1);
    EstadoVariaveis().CorSolida = solida;
    EstadoVariaveis().CorSolidaFonte = fonte;
}

// The prices read as money: the sale price with 2 decimals, the purchase price per shop unit with
// 4, the thousands grouped and the decimal comma. Only the painting: the cell keeps the row's
// value, and saving the grid writes a sale price of 4 decimals back untouched.
TEST_F(AssociacaoTelaTest, PrecosMostradosComoDinheiro)
{
    produtos(1);
    db->exec("update estoque set precovenda=1234.5678");
    associados({"9000"});
    dialogos.whenOpened<TFormAssociaCod>([&](TFormAssociaCod& f) {
        ASSERT_EQ(f.DbGridProdutos->rowCount(), 1);
        const auto mostrado = [&](const char* campo) {
            const QModelIndex indice = f.DbGridProdutos->model()->index(0, TFormAssociaCod::Coluna(campo));
            const auto* delegado =
                qobject_cast<const QStyledItemDelegate*>(f.DbGridProdutos->itemDelegateForIndex(indice));
            return delegado ? delegado->displayText(indice.data(), QLocale::c()) : indice.data().toString();
        };
        const struct
        {
            const char* campo;
            QString valor, visto;
        } casos[] = {
            {"precovenda", "1234.5678", "1.234,57"},
            {"precovenda", "0,5", "0,50"},
            {"precovenda", "", ""},
            {"precocompra", "10.33333", "10,3333"},
            {"precocompra", "2500", "2.500,0000"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(QString("%1 %2").arg(c.campo, c.valor).toStdString());
            f.DbGridProdutos->item(0, TFormAssociaCod::Coluna(c.campo))->setText(c.valor);
            EXPECT_EQ(mostrado(c.campo), c.visto);
        }
        f.DbGridProdutos->item(0, TFormAssociaCod::Coluna("precovenda"))->setText("1234.5678");
        f.BtSalvar->click();
        EXPECT_EQ(value("select precovenda from codorigfornec where nitem=1"), "1234.5678");
        f.BtSaida->click();
    });
    TNotaEntradaXml tela;
    lancar(tela, 1);
}
