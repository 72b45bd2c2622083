#include "products/ui/promotions/promocoes_tela.h"

#include "products/promocoes_fixture.h"

#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/dataset.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "products/ui/registry/janelas_produtos.h"
#include "support/zefra_test.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

// Header grid columns and item grid columns as the screen lays them out.
enum { ColEmpresa = 0, ColTitulo = 3, ColInicio = 4, ColFim = 6 };
enum { ColCodigo = 0, ColValor = 2 };

class TelaPromocoesTest : public PromocoesTest
{
protected:
    void SetUp() override
    {
        PromocoesTest::SetUp();
        tela = std::make_unique<TPromocoesTela>();
        tela->EscolherEmpresa = [this] { return empresaEscolhida; };
    }
    void TearDown() override
    {
        tela.reset();
        PromocoesTest::TearDown();
    }
    // Types into a cell of a grid as the user does.
    bool digitar(ctrlTDBGrid* grade, int coluna, const QString& texto)
    {
        QAbstractItemModel* m = grade->model();
        const int linha =
            grade == tela->DbgPromocao ? tela->ArqPromo().recNo() - 1 : tela->ArqPromoDet().recNo() - 1;
        return m->setData(m->index(linha, coluna), texto);
    }
    // A new header through "Incluir" on the header grid.
    void novaPromocao(const QString& titulo, const QString& inicio, const QString& fim)
    {
        tela->DbgPromocaoEnter();
        tela->BtIncluirClick();
        digitar(tela->DbgPromocao, ColTitulo, titulo);
        digitar(tela->DbgPromocao, ColInicio, inicio);
        digitar(tela->DbgPromocao, ColFim, fim);
    }
    // A new item through "Incluir" on the item grid.
    void novoItem(const QString& codigo, const QString& valor)
    {
        tela->DbgPromocaoDetEnter();
        tela->BtIncluirClick();
        digitar(tela->DbgPromocaoDet, ColCodigo, codigo);
        if (!valor.isEmpty())
            digitar(tela->DbgPromocaoDet, ColValor, valor);
    }
    // A promotion written as the screen leaves it, created `dias` days ago.
    void promocao(const QString& titulo, const QString& inicio, const QString& fim, int dias,
                  const QString& item = {})
    {
        const QString criada = "now() - interval " + QString::number(dias) + " day";
        db->exec(
            "insert into promocoes (empresa,nomepromocao,datainicio,datafim,operador,datacriacao) values "
            "('LOJA','" +
            titulo + "','" + inicio + "','" + fim + "','ANA'," + criada + ")");
        if (!item.isEmpty())
            db->exec(
                "insert into promocoes (empresa,nomepromocao,datainicio,datafim,codigo,descricao,precovenda,"
                "operador,datacriacao) values ('LOJA','" +
                titulo + "','" + inicio + "','" + fim + "','" + item + "','CAFE',8,'ANA'," + criada + ")");
    }

    std::unique_ptr<TPromocoesTela> tela;
    QString empresaEscolhida = "LOJA";
};

} // namespace

TEST_F(TelaPromocoesTest, CabecalhoEItemGravadosPelaTelaLevamOPeriodo)
{
    tela->FormCreate();
    novaPromocao("NATAL", "10/12/2026", "01/12/2026");
    EXPECT_EQ(tela->ArqPromo().fieldByName("operador").asString(), "ANA");

    EXPECT_FALSE(tela->BtGravarClick());
    EXPECT_TRUE(mensagens->saw("O início da promoção não pode ser depois do seu fim!"));
    EXPECT_EQ(tela->ArqPromo().state(), Dataset::State::Insert) << "kept for the user to mend";
    EXPECT_EQ(count("select count(*) from promocoes"), 0);

    ASSERT_TRUE(digitar(tela->DbgPromocao, ColFim, "20/12/2026"));
    ASSERT_TRUE(tela->BtGravarClick());
    EXPECT_EQ(value("select concat(empresa,' ',nomepromocao,' ',datainicio,' ',datafim,' ',operador) from "
                    "promocoes"),
              "LOJA NATAL 2026-12-10 2026-12-20 ANA");

    // A supplier code brings the product's own code, description and price.
    novoItem("F-1", {});
    EXPECT_EQ(tela->ArqPromoDet().fieldByName("codigo").asString(), "001");
    EXPECT_EQ(tela->ArqPromoDet().fieldByName("descricao").asString(), "CAFE");
    EXPECT_DOUBLE_EQ(tela->ArqPromoDet().fieldByName("precovenda").asFloat(), 10);
    ASSERT_TRUE(digitar(tela->DbgPromocaoDet, ColValor, "8.5"));
    ASSERT_TRUE(tela->BtGravarClick());
    EXPECT_EQ(value("select concat(round(precovenda,2),' ',datainicio,' ',datafim) from promocoes where "
                    "codigo='001'"),
              "8.50 2026-12-10 2026-12-20");

    // An unknown code is not taken.
    novoItem("999", {});
    EXPECT_TRUE(
        mensagens->saw("Não foi encontrado o produto tanto pelo código interno quanto pelo de fábrica"));
    EXPECT_TRUE(tela->ArqPromoDet().fieldByName("codigo").asString().isEmpty());
    tela->BtCancelarClick();

    // Starting to change the header stamps every row at once; saving carries the period.
    NomeUsuario = "BIA";
    tela->DbgPromocaoEnter();
    ASSERT_TRUE(digitar(tela->DbgPromocao, ColFim, "24/12/2026"));
    EXPECT_EQ(value("select group_concat(distinct operadoralteracao) from promocoes"), "BIA");
    ASSERT_TRUE(tela->BtGravarClick());
    EXPECT_EQ(value("select datafim from promocoes where codigo='001'"), "2026-12-24");
}

TEST_F(TelaPromocoesTest, ItemEmOutraPromocaoDoMesmoPeriodoEntraERepetidoNaMesmaERecusado)
{
    promocao("NATAL", "2026-12-01", "2026-12-10", 2, "001");
    tela->FormCreate();
    novaPromocao("FIM DE ANO", "05/12/2026", "31/12/2026");
    ASSERT_TRUE(tela->BtGravarClick());

    novoItem("001", "7");
    EXPECT_TRUE(tela->BtGravarClick());
    EXPECT_EQ(count("select count(*) from promocoes where codigo='001'"), 2);

    // The same product again in this promotion is refused, and the row stays for the user to mend.
    novoItem("001", "6");
    EXPECT_FALSE(tela->BtGravarClick());
    EXPECT_TRUE(mensagens->saw("O produto [001] já está na promoção [FIM DE ANO]"));
    EXPECT_EQ(tela->ArqPromoDet().state(), Dataset::State::Insert);
    EXPECT_EQ(count("select count(*) from promocoes where codigo='001'"), 2);

    // Another product goes in, and Enter in the last column saves it and starts the next one.
    digitar(tela->DbgPromocaoDet, ColCodigo, "002");
    tela->DbgPromocaoDet->setCurrentIndex(
        tela->DbgPromocaoDet->model()->index(tela->ArqPromoDet().recNo() - 1, ColValor));
    QTest::keyClick(tela->DbgPromocaoDet, Qt::Key_Return);
    EXPECT_EQ(count("select count(*) from promocoes where nomepromocao='FIM DE ANO' and codigo='002'"), 1);
    EXPECT_EQ(tela->ArqPromoDet().state(), Dataset::State::Insert) << "the next item started";
}

TEST_F(TelaPromocoesTest, EmpresaComItensExclusaoEFiltro)
{
    promocao("NATAL", "2026-12-01", "2026-12-10", 3, "001");
    promocao("VERAO", "2027-01-05", "2027-01-31", 1);
    tela->FormCreate();
    ASSERT_EQ(tela->ArqPromo().recordCount(), 2);
    EXPECT_EQ(tela->ArqPromo().fieldByName("nomepromocao").asString(), "VERAO") << "newest first";
    EXPECT_EQ(tela->ArqPromoDet().recordCount(), 0);

    // Without items the company may change; with one it may not.
    empresaEscolhida = "FILIAL";
    tela->EmpresaF3();
    ASSERT_TRUE(tela->BtGravarClick());
    EXPECT_EQ(value("select empresa from promocoes where nomepromocao='VERAO'"), "FILIAL");
    ASSERT_TRUE(tela->ArqPromo().locate({"nomepromocao"}, {"NATAL"}));
    EXPECT_EQ(tela->ArqPromoDet().recordCount(), 1) << "moving to a header reads its items";
    tela->EmpresaF3();
    EXPECT_TRUE(mensagens->saw("Não é possivel mudar a empresa quando tem itens associados a promoção!"));
    EXPECT_EQ(tela->ArqPromo().state(), Dataset::State::Browse);
    ASSERT_TRUE(digitar(tela->DbgPromocao, ColEmpresa, "FILIAL"));
    EXPECT_FALSE(tela->BtGravarClick()) << "typed by hand, refused the same";
    tela->BtCancelarClick();
    EXPECT_EQ(value("select group_concat(distinct empresa) from promocoes where nomepromocao='NATAL'"),
              "LOJA");

    // Filters: the title alone, one period alone, and a period with one date is not used.
    tela->EdtNomePromocao->setText("VER");
    tela->FiltroSigaClick();
    EXPECT_EQ(tela->ArqPromo().recordCount(), 1);
    tela->EdtNomePromocao->clear();
    tela->InicioPromoB->setText("01/12/2026");
    tela->FimPromoB->setText("15/12/2026");
    tela->FiltroSigaClick();
    ASSERT_EQ(tela->ArqPromo().recordCount(), 1);
    EXPECT_EQ(tela->ArqPromo().fieldByName("nomepromocao").asString(), "NATAL");
    tela->FimPromoB->clear();
    tela->FiltroSigaClick();
    EXPECT_EQ(tela->ArqPromo().recordCount(), 2);

    // Deleting a header takes its items with it.
    tela->DbgPromocaoEnter();
    ASSERT_TRUE(tela->ArqPromo().locate({"nomepromocao"}, {"NATAL"}));
    mensagens->answer("SIM");
    tela->BtExcluirClick();
    EXPECT_TRUE(mensagens->saw("ANA, deseja excluir NATAL ?"));
    EXPECT_EQ(count("select count(*) from promocoes where nomepromocao='NATAL'"), 0);
    EXPECT_EQ(tela->ArqPromo().recordCount(), 1);
}

TEST_F(TelaPromocoesTest, AbreComAsCinquentaMaisNovasEAnularMostraTodas)
{
    db->exec("insert into promocoes (empresa,nomepromocao,datainicio,datafim,datacriacao) select 'LOJA',"
             "concat('P',seq),'2026-12-01','2026-12-02',now() - interval seq day from seq_1_to_51");
    tela->FormCreate();
    EXPECT_EQ(tela->ArqPromo().recordCount(), 50);
    EXPECT_EQ(tela->ArqPromo().fieldByName("nomepromocao").asString(), "P1");
    tela->FiltroAnularClick();
    EXPECT_EQ(tela->ArqPromo().recordCount(), 51);
}

TEST_F(TelaPromocoesTest, MenuDeEstoqueAbreAsTelasPeloNomeEPromocoesUmaVezSo)
{
    // Whatever the products area registers is put back as it was, whatever the outcome.
    const QStringList daArea{"TEstoqueCadastro", "TEstoqueAjuste", "TEstoqueAjustePreco", "TPromocoesTela"};
    QStringList jaRegistradas;
    for (const QString& nome : daArea)
        if (JanelaRegistrada(nome))
            jaRegistradas << nome;
    const auto restaurar = qScopeGuard([&] {
        for (const QString& nome : daArea)
            if (!jaRegistradas.contains(nome))
                RegistrarJanela(nome, {});
    });
    RegistrarJanelasProdutos();
    for (const char* nome : {"TEstoqueCadastro", "TEstoqueAjustePreco", "TPromocoesTela"})
        EXPECT_TRUE(JanelaRegistrada(nome)) << nome;

    AbrirJanela("TPromocoesTela", "Promoção");
    AbrirJanela("TPromocoesTela", "Promoção");
    QList<TPromocoesTela*> abertas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<TPromocoesTela*>(w); t && t != tela.get() && t->isVisible())
            abertas << t;
    ASSERT_EQ(abertas.size(), 1) << "the second call brings the open one to the front";
    abertas.front()->SaidaGeralClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The hours are typed into a "99:99" box; a blank box clears the hour and an impossible one is
// refused with a message, keeping what was there.
TEST_F(TelaPromocoesTest, HorasMascaradasERecusadasQuandoInvalidas)
{
    enum { ColHora = 5, ColHoraFim = 7 };
    tela->FormCreate();
    novaPromocao("NATAL", "10/12/2026", "20/12/2026");
    const QModelIndex celula = tela->DbgPromocao->model()->index(tela->ArqPromo().recNo() - 1, ColHora);
    // The delegate reads the column from the grid the option names.
    QStyleOptionViewItem opcao;
    opcao.widget = tela->DbgPromocao;
    std::unique_ptr<QWidget> editor(tela->DbgPromocao->itemDelegateForIndex(celula)->createEditor(
        tela->DbgPromocao->viewport(), opcao, celula));
    auto* caixa = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_TRUE(caixa);
    EXPECT_EQ(caixa->inputMask(), "99:99");

    struct Caso
    {
        int coluna;
        const char* digitado;
        const char* guardado;
        bool recusado;
    };
    const Caso casos[] = {
        {ColHora, "08:30", "08:30", false},    {ColHora, "25:00", "08:30", true},
        {ColHora, "12:61", "08:30", true},     {ColHora, "  :  ", "", false},
        {ColHoraFim, "23:59", "23:59", false}, {ColHoraFim, "9 :1 ", "23:59", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens->shown.clear();
        digitar(tela->DbgPromocao, c.coluna, c.digitado);
        const char* campo = c.coluna == ColHora ? "horainicio" : "horafim";
        EXPECT_EQ(tela->ArqPromo().fieldByName(campo).asString(), c.guardado);
        EXPECT_EQ(mensagens->saw("hora inválida"), c.recusado);
    }
    ASSERT_TRUE(tela->BtGravarClick());
    EXPECT_EQ(value("select concat(ifnull(horainicio,''),'/',horafim) from promocoes"), "/23:59");
}

TEST_F(TelaPromocoesTest, PrecoDeMilharesRedigitadoNoItem)
{
    db->exec("insert into estoque (codigo,codigofornecedor,empresa,descricao,precovenda) values "
             "('003','F-3','LOJA','CAFETEIRA',1250)");
    tela->FormCreate();
    novaPromocao("NATAL", "01/12/2026", "20/12/2026");
    ASSERT_TRUE(tela->BtGravarClick());
    novoItem("003", {});
    QAbstractItemModel* m = tela->DbgPromocaoDet->model();
    const QModelIndex valor = m->index(tela->ArqPromoDet().recNo() - 1, ColValor);
    // The cell's editor starts from the price as the grid shows it, thousands point and all.
    ASSERT_EQ(m->data(valor, Qt::EditRole).toString(), "1.250,00");
    ASSERT_TRUE(digitar(tela->DbgPromocaoDet, ColValor, "1.199,90"));
    ASSERT_TRUE(tela->BtGravarClick());
    EXPECT_EQ(value("select round(precovenda,2) from promocoes where codigo='003'"), "1199.90");
    EXPECT_FALSE(mensagens->saw("O valor do produto não pode ficar em branco!"));
}

// An item typed in the item grid belongs to the header it was typed under: moving to another
// header saves it first, a refused item keeps the header in place, and deleting the header takes
// an item still being typed along with the saved ones.
TEST_F(TelaPromocoesTest, ItemDigitadoFicaAoIrParaOutraPromocao)
{
    promocao("NATAL", "2026-12-01", "2026-12-10", 3, "001");
    promocao("VERAO", "2027-01-05", "2027-01-31", 1);
    tela->FormCreate();
    ASSERT_EQ(tela->ArqPromo().fieldByName("nomepromocao").asString(), "VERAO");
    const auto irPara = [this](int linha) {
        tela->DbgPromocao->setCurrentIndex(tela->DbgPromocao->model()->index(linha, ColTitulo));
    };

    novoItem("002", "4,5");
    irPara(1);
    EXPECT_EQ(tela->ArqPromo().fieldByName("nomepromocao").asString(), "NATAL");
    EXPECT_EQ(value("select concat(nomepromocao,' ',round(precovenda,2)) from promocoes where codigo='002'"),
              "VERAO 4.50");

    novoItem("001", {});
    digitar(tela->DbgPromocaoDet, ColValor, "0");
    irPara(0);
    EXPECT_TRUE(mensagens->saw("O valor do produto não pode ficar em branco!"));
    EXPECT_EQ(tela->ArqPromo().fieldByName("nomepromocao").asString(), "NATAL")
        << "kept for the user to mend";
    EXPECT_EQ(tela->ArqPromoDet().state(), Dataset::State::Insert);

    tela->DbgPromocaoEnter();
    mensagens->answer("SIM");
    tela->BtExcluirClick();
    EXPECT_EQ(count("select count(*) from promocoes where nomepromocao='NATAL'"), 0);
    EXPECT_EQ(tela->ArqPromo().fieldByName("nomepromocao").asString(), "VERAO");
}
