#include "registries/ui/cliente_fixture.h"

#include "registries/ui/cores_grade.h"

#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/form_routines.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class ClienteFiltroTest : public ClienteJanelaTest
{
protected:
    QLabel* rotulo(const QString& edit) { return janela->PnFiltro->findChild<QLabel*>("LbFt" + edit); }
    void filtrar()
    {
        janela->FiltroOffClick();
        janela->SigaFiltroClick();
    }
};

TEST_F(ClienteFiltroTest, UnfilteredListStopsAt100AndTheOpeningFilterListsEveryCompanyCustomer)
{
    db->exec(
        "insert into cliente (id_cliente,Fantasia,Nome,Empresa,ativo) select seq,concat('C',lpad(seq,3,'0')),"
        "'X','LOJA','S' from seq_1_to_250");
    auto& w = abrir();
    // Every company ticked, as at opening: the company clause applies, so no cap.
    EXPECT_EQ(w.principal().recordCount(), 250);
    EXPECT_EQ(w.windowTitle(), "250 Cliente(s)");
    EXPECT_EQ(listados().first(), "C001") << "ordered by trade name";
    EXPECT_TRUE(w.condicaoFiltro().contains("Empresa='LOJA'")) << w.condicaoFiltro().toStdString();

    // No criterion and no company ticked, the user seeing every company: the whole table, capped.
    for (int i = 0; i < w.CbEmpresa->count(); ++i)
        w.CbEmpresa->item(i)->setCheckState(Qt::Unchecked);
    filtrar();
    EXPECT_TRUE(w.condicaoFiltro().isEmpty());
    EXPECT_EQ(w.principal().recordCount(), 100);
    EXPECT_EQ(w.windowTitle(), "250 Cliente(s) Mostrado apenas 100 - Use Filtro");

    // A user restricted to some companies sees none until one is ticked.
    EstadoVariaveis().EmpresaGrupo = {"LOJA", "FILIAL"};
    filtrar();
    EXPECT_EQ(w.principal().recordCount(), 0);
}

TEST_F(ClienteFiltroTest, ExtraCriteriaAndBirthdayRangeBuildTheCondition)
{
    cliente(1, "ANA", "Aniversario='28/02',facebook='ana.fb'");
    cliente(2, "BIA", "Aniversario='01/03'");
    cliente(3, "CAIO", "Aniversario='03/03',facebook='caio'");
    cliente(4, "DANI", "Aniversario='15/01',ciente='RADIO'");
    auto& w = abrir();
    w.filtro("InicioFiltro")->setText("28/02");
    w.filtro("FimFiltro")->setText("02/03");
    filtrar();
    EXPECT_EQ(listados(), (QStringList{"ANA", "BIA"}));
    EXPECT_EQ(w.descricaoFiltro(), "(Emp=LOJ)");

    w.LimparFiltroClick();
    w.filtro("FIltroFaceBook")->setText("ANA");
    filtrar();
    EXPECT_EQ(listados(), QStringList{"ANA"});
    EXPECT_EQ(w.descricaoFiltro(), "(Emp=LOJ)(facebook=ANA)");

    w.LimparFiltroClick();
    w.filtro("FiltroMidiaIndicacao")->setText("RAD");
    filtrar();
    EXPECT_EQ(listados(), QStringList{"DANI"});

    // "Cancelar" blanks the criteria: only the companies and the clone rule remain.
    w.CancelaFiltroClick();
    EXPECT_EQ(listados().size(), 4);
    EXPECT_TRUE(w.filtro("FiltroMidiaIndicacao")->text().isEmpty());
}

TEST_F(ClienteFiltroTest, LabelClicksPutTheirColumnsAtTheHeadOfTheOrder)
{
    cliente(1, "ZECA", "cidade='ARACAJU',bairro='B'");
    cliente(2, "ALFA", "cidade='SANTOS',bairro='A'");
    cliente(3, "BETA", "cidade='ARACAJU',bairro='A'");
    auto& w = abrir();
    EXPECT_EQ(listados(), (QStringList{"ALFA", "BETA", "ZECA"}));
    w.TituloClick(IndiceColuna(w.DbgPrincipal, "fantasia"));
    QLabel* cidade = rotulo("EdCidade");
    ASSERT_TRUE(cidade);
    const QColor cinza = cidade->palette().color(QPalette::Window);
    QTest::mouseClick(cidade, Qt::LeftButton);
    EXPECT_EQ(w.prefixoOrdem(), "cidade,");
    EXPECT_EQ(listados(), (QStringList{"BETA", "ZECA", "ALFA"}));
    EXPECT_NE(cidade->palette().color(QPalette::Window), cinza);
    QTest::mouseClick(cidade, Qt::LeftButton);
    EXPECT_EQ(w.prefixoOrdem(), "cidade,cidade,");
    EXPECT_EQ(cidade->palette().color(QPalette::Window), cinza);
    EXPECT_TRUE(w.principal().sql().endsWith("order by cidade,cidade,fantasia", Qt::CaseInsensitive))
        << w.principal().sql().toStdString();

    QTest::mouseClick(rotulo("FiltroBairro"), Qt::LeftButton);
    EXPECT_EQ(listados(), (QStringList{"BETA", "ZECA", "ALFA"}));
    EXPECT_EQ(w.prefixoOrdem(), "cidade,cidade,bairro,");

    w.CancelaFiltroClick();
    EXPECT_TRUE(w.prefixoOrdem().isEmpty());
    EXPECT_EQ(listados(), (QStringList{"ALFA", "BETA", "ZECA"}));
    EXPECT_EQ(w.DbgPrincipal->model()->headerData(1, Qt::Horizontal).toString(), "Empresa (F3)");
}

TEST_F(ClienteFiltroTest, TitleClickOrdersUnlessARowIsBeingEdited)
{
    cliente(1, "ZECA", "nome='ALFA SA'");
    cliente(2, "ALFA", "nome='ZULU SA'");
    auto& w = abrir();
    const int colunaNome = IndiceColuna(w.DbgPrincipal, "nome");
    ASSERT_GE(colunaNome, 0);
    w.TituloClick(colunaNome);
    EXPECT_EQ(listados(), (QStringList{"ZECA", "ALFA"}));
    EXPECT_TRUE(w.condicaoFiltro().contains("Empresa='LOJA'")) << "the filter stays";

    w.principal().edit();
    EXPECT_TRUE(Abortou([&] { w.TituloClick(0); }));
    EXPECT_TRUE(mensagens->saw("Você está em modo de Inclusão não é possível redefinir order de exibição"));
    EXPECT_EQ(w.campoOrdem().toLower(), "nome");
}

TEST_F(ClienteFiltroTest, SearchTriesEachFilledFieldAndTheLastOneTells)
{
    cliente(1, "ALFA", "nome='ALFA COMERCIO',cpf='111.111.111-11'");
    cliente(2, "BETA", "nome='BETA SERVICOS',cgc='12345678/0001-99'");
    cliente(3, "GAMA", "empresa='OUTRA',cpf='222.222.222-22'");
    auto& w = abrir();
    ASSERT_EQ(listados(), (QStringList{"ALFA", "BETA"}));
    w.PesquisarClick();
    // Typing in one field empties the others.
    QTest::keyClicks(w.BcCpf, "11111111111");
    QTest::keyClicks(w.EdRazaoSocial, "beta");
    EXPECT_EQ(w.BcCpf->text(), "..-");
    EXPECT_EQ(w.EdRazaoSocial->text(), "BETA");
    w.SigaPesquisarClick();
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "BETA");
    EXPECT_TRUE(mensagens->shown.empty());

    // A CPF of the table whose customer is not listed: no message, the cursor stays.
    w.EdRazaoSocial->clear();
    w.BcCpf->setText("222.222.222-22");
    w.SigaPesquisarClick();
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "BETA");
    EXPECT_TRUE(mensagens->shown.empty());

    w.BcCpf->clear();
    w.BcCnpj->setText("99999999/9999-99");
    w.SigaPesquisarClick();
    EXPECT_TRUE(mensagens->saw("não foi localizado nada parecido"));

    w.BcCnpj->setText("12345678/0001-99");
    w.principal().first();
    w.SigaPesquisarClick();
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "BETA");

    // An alphanumeric CNPJ typed in lower case is searched in upper case.
    w.BcCnpj->clear();
    w.BcCnpj->setCursorPosition(0);
    QTest::keyClicks(w.BcCnpj, "12abc345/01de35");
    EXPECT_EQ(w.BcCnpj->text(), "12ABC345/01DE-35");
}

TEST_F(ClienteFiltroTest, UserWithoutTheRightListsOnlyHisOwnCustomers)
{
    EstadoVariaveis().ListaDireitos.removeAll("cliveroutrovendedor");
    cliente(1, "ALFA", "vendedor='ANA'");
    cliente(2, "BETA", "vendedor='BRUNO'");
    auto& w = abrir();
    EXPECT_EQ(listados(), QStringList{"ALFA"});
    QLineEdit* vendedor = w.filtro("EdVendedor");
    EXPECT_TRUE(vendedor->isReadOnly());
    w.LimparFiltroClick();
    w.CancelaFiltroClick();
    EXPECT_EQ(vendedor->text(), "ANA");
    EXPECT_EQ(listados(), QStringList{"ALFA"});
}

TEST_F(ClienteFiltroTest, KeysRefreshCloseAndTypeTheDecimalComma)
{
    cliente(1, "ALFA");
    auto& w = abrir();
    db->exec("insert into cliente (id_cliente,Fantasia,Nome,Empresa,ativo) values (2,'BETA','B','LOJA','S')");
    QTest::keyClick(w.DbgPrincipal, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(listados(), (QStringList{"ALFA", "BETA"}));

    QLineEdit* limite = w.campo("limitecredito");
    ASSERT_TRUE(limite);
    mensagens->answer("SIM");
    limite->setFocus();
    limite->selectAll();
    QTest::keyClicks(limite, "1.5");
    EXPECT_EQ(limite->text(), "1,5");
    EXPECT_EQ(w.principal().state(), Dataset::State::Edit);

    // Esc closes the window even while the customer is being edited.
    QTest::keyClick(limite, Qt::Key_Escape);
    EXPECT_TRUE(janela.isNull() || !janela->isVisible());
}

// While the print panel is up the save button is off, and Alt+S saves nothing; leaving the
// panel turns it on again and Alt+S saves the customer being edited.
TEST_F(ClienteFiltroTest, PrintPanelHoldsTheSaveButtonAndAltS)
{
    cliente(1, "ALFA");
    auto& w = abrir();
    QLineEdit* bairro = w.campo("bairro");
    ASSERT_TRUE(bairro);
    mensagens->answer("SIM");
    bairro->setFocus();
    bairro->selectAll();
    QTest::keyClicks(bairro, "CENTRO");
    ASSERT_EQ(w.principal().state(), Dataset::State::Edit);

    QTest::keyClick(bairro, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(w.PnImprimir->isVisible());
    EXPECT_FALSE(w.BtGravar->isEnabled());
    QTest::keyClick(bairro, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w.principal().state(), Dataset::State::Edit) << "nothing saved under the print panel";

    QTest::keyClick(w.CbTipoListagem, Qt::Key_Escape);
    ASSERT_TRUE(w.isVisible()) << "Esc on the print panel leaves the panel, not the window";
    EXPECT_FALSE(w.PnImprimir->isVisible());
    EXPECT_TRUE(w.BtGravar->isEnabled());
    QTest::keyClick(bairro, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w.principal().state(), Dataset::State::Browse);
    EXPECT_EQ(value("select bairro from cliente where id_cliente=1"), "CENTRO");
}

TEST(CoresGradeCliente, InactiveRowIsRedEvenOnTheIdColumnExceptTheFocusedCell)
{
    const auto cor = [](int linha, bool inativo, bool leitura, bool focada) {
        return CorCelulaCadastro(linha, inativo, leitura, focada, OrdemCores::InativoSobreLeitura);
    };
    EXPECT_EQ(cor(2, false, false, false).fundo, QColor(223, 239, 255));
    EXPECT_FALSE(cor(1, false, false, false).fundo.isValid());
    EXPECT_EQ(cor(1, false, true, false).fundo, QColor(192, 192, 192));
    EXPECT_EQ(cor(1, true, true, false).fundo, QColor(Qt::red));
    EXPECT_EQ(cor(1, true, true, false).fonte, QColor(Qt::white));
    EXPECT_EQ(cor(2, true, false, true).fundo, QColor(Qt::yellow));
    EXPECT_EQ(cor(2, true, false, true).fonte, QColor(Qt::black));
    // The supplier grid keeps its read-only column silver on a deactivated row.
    EXPECT_EQ(CorCelulaCadastro(1, true, true, false).fundo, QColor(192, 192, 192));
}

// In the search panel Enter walks trade name, company name, CPF and CNPJ; only the CNPJ's Enter
// searches, with whatever was typed in the fields before it.
TEST_F(ClienteFiltroTest, SearchEnterWalksTheFieldsAndTheCnpjSearches)
{
    cliente(1, "ALFA");
    cliente(2, "BETA");
    auto& w = abrir();
    w.PesquisarClick();
    QTest::keyClicks(w.EdCliente, "be");
    QTest::keyClick(w.EdCliente, Qt::Key_Return);
    EXPECT_TRUE(w.PnPesquisar->isVisible()) << "the trade name's Enter moves on";
    EXPECT_EQ(w.focusWidget(), w.EdRazaoSocial);
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "ALFA");
    QTest::keyClick(w.EdRazaoSocial, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.BcCpf);
    QTest::keyClick(w.BcCpf, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.BcCnpj);
    QTest::keyClick(w.BcCnpj, Qt::Key_Return);
    EXPECT_FALSE(w.PnPesquisar->isVisible());
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "BETA");
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
}

// Enter leads from page to page: the zone to the address's CEP, the price table to the credit
// analysis's gross salary, the work CEP back to the complementary data (saving the customer),
// the address's e-mail to the grid's first column, and the grid's last column to the type box.
TEST_F(ClienteFiltroTest, EnterLeadsFromPageToPageAndBackToTheGrid)
{
    cliente(1, "ALFA");
    auto& w = abrir();
    const auto pagina = [&w] { return w.Pagina->currentWidget()->objectName(); };
    const auto enter = [&w](const QString& objeto, const QString& coluna) {
        QLineEdit* e = w.campoNaPagina(objeto, coluna);
        EXPECT_TRUE(e) << coluna.toStdString();
        if (!e)
            return;
        w.Pagina->setCurrentWidget(w.Pagina->findChild<QWidget*>(objeto));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
    };
    enter("Complemento", "zona");
    EXPECT_EQ(pagina(), "Endereco");
    EXPECT_EQ(w.focusWidget(), w.campoNaPagina("Endereco", "cep"));

    enter("PgCondicaoComercial", "tabelapreco");
    EXPECT_EQ(pagina(), "PgAnalise");
    EXPECT_EQ(w.focusWidget(), w.campoNaPagina("PgAnalise", "salariobruto"));

    mensagens->answer("SIM");
    QLineEdit* cep = w.campoNaPagina("PgAnalise", "cepcomercial");
    ASSERT_TRUE(cep);
    w.Pagina->setCurrentWidget(w.Pagina->findChild<QWidget*>("PgAnalise"));
    cep->setFocus();
    QTest::keyClicks(cep, "11000");
    ASSERT_EQ(w.principal().state(), Dataset::State::Edit);
    QTest::keyClick(cep, Qt::Key_Return);
    EXPECT_EQ(pagina(), "Complemento");
    EXPECT_EQ(w.principal().state(), Dataset::State::Browse);
    EXPECT_EQ(value("select cepcomercial from cliente where id_cliente=1"), "11000");
    EXPECT_EQ(w.focusWidget(), w.DbgPrincipal);
    EXPECT_EQ(w.DbgPrincipal->currentIndex().column(), 0);

    for (const auto& [objeto, coluna] : {std::pair{"Endereco", "email"}, std::pair{"PgCobranca", "celularcob"}}) {
        auto* m = w.DbgPrincipal->model();
        w.DbgPrincipal->setCurrentIndex(m->index(0, 1));
        enter(objeto, coluna);
        EXPECT_EQ(w.focusWidget(), w.DbgPrincipal) << coluna;
        EXPECT_EQ(w.DbgPrincipal->currentIndex().column(), 0) << coluna;
    }

    auto* m = w.DbgPrincipal->model();
    w.DbgPrincipal->setFocus();
    w.DbgPrincipal->setCurrentIndex(m->index(0, m->columnCount() - 1));
    QTest::keyClick(w.DbgPrincipal, Qt::Key_Return);
    EXPECT_EQ(pagina(), "Complemento");
    EXPECT_EQ(w.focusWidget(), w.campoNaPagina("Complemento", "tipocli"));
    EXPECT_EQ(mensagens->shown.size(), 1u) << "only the edit's question: " << mensagens->last().text.toStdString();
}

// The food-service editions end their page on the customer-since date: Enter there goes back to
// the grid's first column.
TEST_F(ClienteFiltroTest, EnterOnTheFoodServiceCustomerSinceGoesBackToTheGrid)
{
    struct Modulo
    {
        QString antes = EstadoVariaveis().NomeModulo;
        ~Modulo() { EstadoVariaveis().NomeModulo = antes; }
    } modulo;
    EstadoVariaveis().NomeModulo = "Nivaro Tarvel";
    cliente(1, "ALFA");
    auto& w = abrir();
    QLineEdit* desde = w.campoNaPagina("PgTarvel", "clientedesde");
    ASSERT_TRUE(desde);
    w.Pagina->setCurrentWidget(w.Pagina->findChild<QWidget*>("PgTarvel"));
    w.DbgPrincipal->setCurrentIndex(w.DbgPrincipal->model()->index(0, 1));
    desde->setFocus();
    QTest::keyClick(desde, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.DbgPrincipal);
    EXPECT_EQ(w.DbgPrincipal->currentIndex().column(), 0);
}

// The filter panel's own buttons: "&Filtrar" works only while the panel shows and the filter
// button rests meanwhile; leaving the panel by any way gives the filter button back. Enter on the
// last date goes round to the trade name, and Alt+S saves the customer even with the panel up.
TEST_F(ClienteFiltroTest, FilterPanelButtonsFollowThePanelAndAltSStillSaves)
{
    cliente(1, "ALFA");
    cliente(2, "BETA");
    auto& w = abrir();
    EXPECT_EQ(w.SigaFiltro->text(), "&Filtrar");
    EXPECT_EQ(w.SigaFiltro->toolTip(), "Filtrar Agora (Alt +F)");
    EXPECT_EQ(w.CancelaFiltro->toolTip(), "Cancelar Filtro");
    EXPECT_EQ(w.LimparFiltro->toolTip(), "Limpar campos do filtro ( ALT + L )");
    EXPECT_FALSE(w.SigaFiltro->isEnabled()) << "off while the panel is hidden";
    EXPECT_TRUE(w.BtFiltro->isEnabled());

    QTest::mouseClick(w.BtFiltro, Qt::LeftButton);
    ASSERT_TRUE(w.PnFiltro->isVisible());
    EXPECT_FALSE(w.BtFiltro->isEnabled());
    EXPECT_TRUE(w.SigaFiltro->isEnabled());
    EXPECT_EQ(w.focusWidget(), w.filtro("EdNomeCliente")) << w.focusWidget()->objectName().toStdString();

    QLineEdit* fim = w.filtro("DataFim");
    fim->setFocus();
    QTest::keyClick(fim, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.filtro("EdNomeCliente"))
        << "the fields go round: " << w.focusWidget()->objectName().toStdString();

    QTest::keyClicks(w.filtro("EdNomeCliente"), "BE");
    QTest::mouseClick(w.SigaFiltro, Qt::LeftButton);
    EXPECT_FALSE(w.PnFiltro->isVisible());
    EXPECT_EQ(listados(), QStringList{"BETA"});
    EXPECT_TRUE(w.BtFiltro->isEnabled());
    EXPECT_FALSE(w.SigaFiltro->isEnabled());

    // Esc leaves the panel and gives the filter button back too.
    QTest::keyClick(w.DbgPrincipal, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(w.PnFiltro->isVisible());
    EXPECT_FALSE(w.BtFiltro->isEnabled());
    QTest::keyClick(w.filtro("EdNomeCliente"), Qt::Key_Escape);
    EXPECT_FALSE(w.PnFiltro->isVisible());
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.BtFiltro->isEnabled());

    // A customer being edited is saved by Alt+S while the filter panel shows; the list stays.
    QLineEdit* bairro = w.campo("bairro");
    ASSERT_TRUE(bairro);
    mensagens->answer("SIM");
    bairro->setFocus();
    bairro->selectAll();
    QTest::keyClicks(bairro, "CENTRO");
    ASSERT_EQ(w.principal().state(), Dataset::State::Edit);
    QTest::keyClick(bairro, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(w.PnFiltro->isVisible());
    QTest::keyClick(w.filtro("EdNomeCliente"), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w.principal().state(), Dataset::State::Browse);
    EXPECT_EQ(value("select bairro from cliente where id_cliente=2"), "CENTRO");
    EXPECT_TRUE(w.PnFiltro->isVisible()) << "saving leaves the panel where it is";
}

// Tab at the list's last column is the grid's own: the customer window does not take it away.
TEST_F(ClienteFiltroTest, TabNaUltimaColunaFicaNaGrade)
{
    cliente(1, "ALFA");
    cliente(2, "BETA");
    auto& w = abrir();
    w.show();
    w.activateWindow();
    auto* m = w.DbgPrincipal->model();
    w.DbgPrincipal->setFocus();
    w.DbgPrincipal->setCurrentIndex(m->index(0, m->columnCount() - 1));
    QTest::keyClick(w.DbgPrincipal, Qt::Key_Tab);
    EXPECT_EQ(w.focusWidget(), w.DbgPrincipal) << w.focusWidget()->objectName().toStdString();
}

// The search panel runs and leaves by its buttons too, for a clerk on the mouse.
TEST_F(ClienteFiltroTest, PainelDeBuscaTemSeusBotoes)
{
    cliente(1, "ALFA");
    cliente(2, "BETA");
    auto& w = abrir();
    QTest::mouseClick(w.BtBusca, Qt::LeftButton);
    ASSERT_TRUE(w.PnPesquisar->isVisible());
    QStringList textos;
    for (QLabel* l : w.PnPesquisar->findChildren<QLabel*>())
        textos << l->text();
    EXPECT_TRUE(textos.contains("Pesquisar Cliente")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("Nome Fantasia")) << textos.join('|').toStdString();
    auto* siga = w.PnPesquisar->findChild<QPushButton*>("SigaPesquisar");
    auto* saida = w.PnPesquisar->findChild<QPushButton*>("SaidaPesquisar");
    ASSERT_TRUE(siga && saida);
    EXPECT_EQ(siga->text(), "Enter");
    EXPECT_EQ(saida->text(), "Esc");

    QTest::keyClicks(w.EdCliente, "be");
    QTest::mouseClick(siga, Qt::LeftButton);
    EXPECT_FALSE(w.PnPesquisar->isVisible());
    EXPECT_EQ(w.principal().fieldByName("fantasia").asString(), "BETA");

    QTest::mouseClick(w.BtBusca, Qt::LeftButton);
    ASSERT_TRUE(w.PnPesquisar->isVisible());
    QTest::mouseClick(saida, Qt::LeftButton);
    EXPECT_FALSE(w.PnPesquisar->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
}
