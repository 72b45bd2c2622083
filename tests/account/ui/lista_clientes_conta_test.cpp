#include "account/ui/tela_conta_fixture.h"

#include "account/lista_clientes.h"

#include "core/config/settings.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/ui/silent_abort.h"
#include "support/usuarios_liberacao.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/tools/geral_teclado.h"

#include <QApplication>
#include <QBuffer>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

namespace {

QStringList NomesDaLista(const QTableWidget* grade)
{
    QStringList nomes;
    for (int l = 0; l < grade->rowCount(); ++l)
        nomes << grade->item(l, 0)->text();
    return nomes;
}

} // namespace

class ListaClientesContaTest : public VidaClienteTest
{
protected:
    void SetUp() override
    {
        VidaClienteTest::SetUp();
        if (IsSkipped())
            return;
        db->exec(
            "insert into cliente (fantasia,nome,empresa,ativo,identidade,cpf,cgc,foneresidencial) values "
            "('MARIO','MARIO SOUZA','LOJA','S','RG-1','111.222','','7133330000'),"
            "('MARIANA','MARIANA INATIVA','LOJA','N','','','',''),"
            "('MAX','MAX LTDA','LOJA','S','','','12.345/0001','7133990000'),"
            "('O%NEIL','O NEIL','LOJA','S','','','',''),"
            "('OXNEIL','OX NEIL','LOJA','S','','','',''),"
            "('O''BRIEN \\\\ 1','O BRIEN','LOJA','S','','','','')");
    }
};

// Each character typed reads the list again, on the column of its box; what is typed is only ever
// a value (a "%" or "_" looked for as itself), an inactive customer is never listed and Backspace
// reads nothing.
TEST_F(ListaClientesContaTest, CadaCaracterDigitadoFiltraALista)
{
    struct Caso
    {
        const char* caixa;
        const char* digitado;
        QStringList nomes;
    };
    const std::vector<Caso> casos{
        {"EdCliente", "MAR", {"MARIA", "MARIO"}},
        {"EdCliente", "O", {"O%NEIL", "O'BRIEN \\ 1", "OXNEIL"}},
        {"EdCliente", "O%", {"O%NEIL"}},
        {"EdCliente", "O_", {}},
        {"EdCliente", "O'B", {"O'BRIEN \\ 1"}},
        {"EdCliente", "O'BRIEN \\", {"O'BRIEN \\ 1"}},
        {"RazaoSocialCliente", "MA", {"MARIA", "MARIO", "MAX"}},
        {"IdentidadeCliente", "RG", {"MARIO"}},
        {"CpfCliente", "111", {"MARIO"}},
        {"CnpjCliente", "12.3", {"MAX"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " " + c.digitado);
        auto* caixa = tela->findChild<QLineEdit*>(c.caixa);
        ASSERT_TRUE(caixa);
        for (auto* e : tela->findChildren<QLineEdit*>())
            e->clear();
        tela->ListarClientes({});
        QTest::keyClicks(caixa, c.digitado);
        EXPECT_EQ(caixa->text(), c.digitado);
        QStringList nomes = NomesDaLista(tela->DbgCliente);
        nomes.sort();
        EXPECT_EQ(nomes, c.nomes);
    }
    // Backspace reads nothing: MAX, which "MA" would list, stays out.
    tela->EdCliente->clear();
    QTest::keyClicks(tela->EdCliente, "MAR");
    QTest::keyClick(tela->EdCliente, Qt::Key_Backspace);
    EXPECT_EQ(tela->EdCliente->text(), "MA");
    EXPECT_EQ(NomesDaLista(tela->DbgCliente), (QStringList{"MARIA", "MARIO"}));
    // A key typed in another box, Backspace too, clears the CPF box; in the CPF box it stays.
    for (const auto& [caixa, tecla, fica] : {std::tuple{tela->CpfCliente, Qt::Key_Backspace, true},
                                             std::tuple{tela->RazaoSocialCliente, Qt::Key_Backspace, false},
                                             std::tuple{tela->EdCliente, Qt::Key_A, false}}) {
        SCOPED_TRACE(caixa->objectName().toStdString() + (tecla == Qt::Key_A ? " A" : " Backspace"));
        tela->CpfCliente->setText("111.222");
        QTest::keyClick(caixa, tecla);
        EXPECT_EQ(tela->CpfCliente->text().isEmpty(), !fica);
    }
    // The opening lists five named customers, never an inactive one; a name not whole lists
    // those containing it.
    tela->ListarClientes({});
    EXPECT_EQ(tela->DbgCliente->rowCount(), 5);
    EXPECT_FALSE(NomesDaLista(tela->DbgCliente).contains("MARIANA"));
    tela->ListarClientes("NEIL");
    EXPECT_EQ(NomesDaLista(tela->DbgCliente), (QStringList{"O%NEIL", "OXNEIL"}));
    // The table name is never taken from outside.
    EXPECT_EQ(TabelaListaClientes("cliente; drop table x"), "cliente");
    // Enter in the financial-document box, with no account shown, lists the customers holding a
    // receivable of that document.
    db->exec("insert into recpag (empresa,tipo,documento,cliente) values ('LOJA','2','DOC-77/a0','MAX')");
    ASSERT_FALSE(tela->contaVisivel());
    tela->DocumentoFinanceiro->setText("DOC-77");
    QTest::keyClick(tela->DocumentoFinanceiro, Qt::Key_Return);
    EXPECT_EQ(NomesDaLista(tela->DbgCliente), QStringList{"MAX"});
}

// Enter in the name box goes to the list; Enter on the list shows the account of its row, the
// next Enter chooses; Tab from the debts goes back to the list, hiding the account.
TEST_F(ListaClientesContaTest, EnterNaListaMostraAContaEDepoisEscolhe)
{
    const QVariant diasAntes = Settings().value("DiasAtrasoBloqueio");
    Settings().set("DiasAtrasoBloqueio", 0);
    QStringList passos;
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        EXPECT_EQ(conta.DbgCliente->rowCount(), 5);
        QTest::keyClicks(conta.EdCliente, "mari");
        QTest::keyClick(conta.EdCliente, Qt::Key_Return);
        EXPECT_FALSE(conta.contaVisivel());
        EXPECT_EQ(NomesDaLista(conta.DbgCliente), (QStringList{"MARIA", "MARIO"}));
        // The grid's moves bring its customer into the name box.
        QTest::keyClick(conta.DbgCliente, Qt::Key_Down);
        EXPECT_EQ(conta.EdCliente->text(), "MARIO");
        QTest::keyClick(conta.DbgCliente, Qt::Key_Up);
        EXPECT_EQ(conta.EdCliente->text(), "MARIA");
        QTest::keyClick(conta.DbgCliente, Qt::Key_Return);
        EXPECT_TRUE(conta.contaVisivel());
        EXPECT_EQ(conta.DbgDebitos->rowCount(), 2);
        passos << "conta";
        // Back to the customer grid: the account hidden until the next Enter.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        EXPECT_TRUE(conta.eventFilter(conta.DbgDebitos, &tab));
        EXPECT_FALSE(conta.contaVisivel());
        EXPECT_EQ(conta.ClienteDaLinha(), "MARIA");
        // Up at the top of the list goes to the name box.
        QTest::keyClick(conta.DbgCliente, Qt::Key_Up);
        EXPECT_TRUE(conta.EdCliente->hasFocus() || QApplication::focusWidget() == nullptr);
        QTest::keyClick(conta.EdCliente, Qt::Key_Down);
        QTest::keyClick(conta.DbgCliente, Qt::Key_Return);
        EXPECT_TRUE(conta.contaVisivel());
        passos << "escolha";
        QTest::keyClick(conta.DbgCliente, Qt::Key_Return);
    });
    const auto r = TVidaCliente::VidaMostrarEscolha("", "LOJA", "", "", "");
    EXPECT_EQ(passos, (QStringList{"conta", "escolha"}));
    EXPECT_EQ(r.escolha.Fantasia, "MARIA");
    EXPECT_EQ(r.liberado, "T");

    // A name typed that no customer begins is offered for registration (refused here: no right).
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        QTest::keyClicks(conta.EdCliente, "ZZ");
        QTest::keyClick(conta.EdCliente, Qt::Key_Return);
        EXPECT_TRUE(mensagens->saw("[ZZ] não Encontrado"));
        conta.SairClick();
    });
    EXPECT_EQ(TVidaCliente::VidaMostrarEscolha("", "LOJA", "", "", "").escolha.Fantasia, "");
    Settings().set("DiasAtrasoBloqueio", diasAntes);
}

// "Siga" is Enter on the list: with a name half typed it shows the account of the list's row,
// and chooses it the next time, never offering to register the half name.
TEST_F(ListaClientesContaTest, SigaComoEnterNaLista)
{
    const QVariant diasAntes = Settings().value("DiasAtrasoBloqueio");
    Settings().set("DiasAtrasoBloqueio", 0);
    QStringList passos;
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        QTest::keyClicks(conta.EdCliente, "mari");
        ASSERT_EQ(conta.ClienteDaLinha(), "MARIA");
        mensagens->shown.clear();
        try {
            conta.BtSiga->click();
        } catch (const SilentAbort&) {
            passos << "recusado";
        }
        EXPECT_FALSE(mensagens->saw("não Encontrado"));
        EXPECT_TRUE(conta.contaVisivel());
        EXPECT_EQ(conta.EdCliente->text(), "MARIA");
        passos << "conta";
        conta.BtSiga->click();
    });
    const auto r = TVidaCliente::VidaMostrarEscolha("", "LOJA", "", "", "");
    EXPECT_EQ(passos, QStringList{"conta"});
    EXPECT_EQ(r.escolha.Fantasia, "MARIA");
    Settings().set("DiasAtrasoBloqueio", diasAntes);
}

// A delivery looks its customer up by phone: the phone columns shown, the CPF and CNPJ boxes
// searching the two phones; a box that finds nothing says so.
TEST_F(ListaClientesContaTest, BuscaPorTelefoneNaEntrega)
{
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        EXPECT_EQ(conta.DbgCliente->columnCount(), 8);
        EXPECT_EQ(conta.DbgCliente->horizontalHeaderItem(2)->text(), "Fone Residencial");
        EXPECT_EQ(conta.LbCpf->text(), "Fone Residen");
        EXPECT_EQ(conta.LbCnpj->text(), "Fone Comercial");
        QTest::keyClicks(conta.CpfCliente, "713333");
        EXPECT_EQ(NomesDaLista(conta.DbgCliente), QStringList{"MARIO"});
        QTest::keyClick(conta.CpfCliente, Qt::Key_Return);
        QTest::keyClick(conta.DbgCliente, Qt::Key_Return);
        EXPECT_TRUE(conta.contaVisivel());
        EXPECT_EQ(conta.EdCliente->text(), "MARIO");
        conta.CpfCliente->setText("719");
        QTest::keyClick(conta.CpfCliente, Qt::Key_Return);
        EXPECT_TRUE(mensagens->saw("FoneResidencial não encontrado."));
        conta.SairClick();
    });
    EXPECT_EQ(TVidaCliente::VidaMostrarEscolha("", "LOJA", "", "", "Delivery").escolha.Fantasia, "");
    // The focus mode by module and origin: a Zuzuverida inclusion types in the CNPJ box (no
    // phone search), another origin of the same module in the name box.
    const QString moduloAntes = EstadoVariaveis().NomeModulo;
    EstadoVariaveis().NomeModulo = "Zuzuverida Sindicato";
    for (const auto& [origem, caixa] : std::vector<std::pair<QString, QString>>{
             {"parlenkincluir", "CnpjCliente"}, {"movimento", "EdCliente"}}) {
        SCOPED_TRACE(origem.toStdString());
        QString focada, rotuloCnpj;
        dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
            focada = conta.focusWidget() ? conta.focusWidget()->objectName() : QString();
            rotuloCnpj = conta.LbCnpj->text();
            conta.SairClick();
        });
        TVidaCliente::VidaMostrarEscolha("", "LOJA", "", "", origem);
        EXPECT_EQ(focada, caixa);
        EXPECT_EQ(rotuloCnpj, "CNPJ");
    }
    EstadoVariaveis().NomeModulo = moduloAntes;
    // The identity box confirms the customer found whole by it.
    tela->IdentidadeCliente->setText("RG-1");
    QTest::keyClick(tela->IdentidadeCliente, Qt::Key_Return);
    EXPECT_TRUE(tela->contaVisivel());
    EXPECT_EQ(tela->EdCliente->text(), "MARIO");
    // The code box: digits searched zero-padded, on Enter only.
    db->exec("update cliente set codigo='0000000042' where fantasia='MAX'");
    tela->ListarClientes({});
    QTest::keyClicks(tela->CodigoCliente, "4/2");
    EXPECT_EQ(tela->DbgCliente->rowCount(), 5);
    QTest::keyClick(tela->CodigoCliente, Qt::Key_Return);
    EXPECT_EQ(NomesDaLista(tela->DbgCliente), QStringList{"MAX"});
    tela->CodigoCliente->setText("ab");
    QTest::keyClick(tela->CodigoCliente, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("ANA, Código [ab] não encontrado."));
    tela->IdentidadeCliente->setText("RG-9");
    QTest::keyClick(tela->IdentidadeCliente, Qt::Key_Return);
    EXPECT_TRUE(mensagens->saw("Identidade não encontrada."));
}

// The columns take their share of the grid's width; the titles their colours.
TEST_F(ListaClientesContaTest, LargurasECoresDaLista)
{
    tela->ListarClientes({});
    tela->resize(1200, 700);
    QCoreApplication::processEvents();
    const int largura = tela->DbgCliente->viewport()->width();
    const QList<int> partes{30, 14, 13, 14, 16, 10};
    for (int c = 0; c < partes.size(); ++c)
        EXPECT_EQ(tela->DbgCliente->columnWidth(c), largura * partes[c] / 100) << c;
    EXPECT_EQ(tela->DbgCliente->horizontalHeaderItem(0)->foreground().color(), QColor(Qt::white));
    // Rows of an even record number light yellow.
    for (int l = 0; l < tela->DbgCliente->rowCount(); ++l) {
        const QString recno = value("select recno from cliente where fantasia=" +
                                    ColocarAspas(tela->DbgCliente->item(l, 0)->text()));
        EXPECT_EQ(tela->DbgCliente->item(l, 0)->background().color() == QColor(255, 255, 151),
                  recno.toInt() % 2 == 0);
    }
}

// A touch screen types in the name box through the on-screen keyboard; its confirmation acts as
// Enter there.
TEST_F(ListaClientesContaTest, TecladoNaTelaDigitaONome)
{
    const bool antes = Settings().flag("UsoTouchScreen");
    Settings().set("UsoTouchScreen", true);
    dialogos.whenOpened<TGeralTeclado>([](TGeralTeclado& t) {
        t.MemoTexto->setText("MARI");
        t.Image1Click();
    });
    QTest::mouseClick(tela->EdCliente, Qt::LeftButton);
    Settings().set("UsoTouchScreen", antes);
    EXPECT_EQ(tela->EdCliente->text(), "MARI");
    EXPECT_EQ(NomesDaLista(tela->DbgCliente), (QStringList{"MARIA", "MARIO"}));
}

// While a release is asked the account is out of sight; it comes back after.
TEST_F(ListaClientesContaTest, ContaForaDeVistaDuranteALiberacao)
{
    tabelasVazias({"vendedor", "vensenblob"});
    CriarUsuariosLiberacao(*db);
    const QVariant diasAntes = Settings().value("DiasAtrasoBloqueio");
    Settings().set("DiasAtrasoBloqueio", 3);
    bool foraDeVista = false;
    dialogos.whenOpened<TVidaCliente>([&](TVidaCliente& conta) {
        dialogos.whenOpened<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
            foraDeVista = conta.y() < -9000 && !conta.screen()->geometry().intersects(conta.frameGeometry());
            j.AutorizacaoSenhaSaida->click();
        });
        conta.SigaClienteClick();
        EXPECT_GE(conta.y(), 0);
        conta.SairClick();
    });
    const auto r = TVidaCliente::VidaMostrarEscolha("MARIA", "LOJA", "", "", "");
    Settings().set("DiasAtrasoBloqueio", diasAntes);
    EXPECT_TRUE(foraDeVista);
    EXPECT_EQ(r.liberado, "F");
}

// The pets page shows the picture of the pet of the row; every list's titles have their colours,
// the paid list's ordering column standing out.
TEST_F(ListaClientesContaTest, FotoDoAnimalECoresDosTitulos)
{
    const QString moduloAntes = EstadoVariaveis().NomeModulo;
    EstadoVariaveis().NomeModulo = "NIVARO AEROVO PET";
    tabelasVazias({"petanimal", "clientefidelidade"});
    db->exec("update cliente set id_cliente=recno where fantasia='MARIA'");
    const QString id = value("select id_cliente from cliente where fantasia='MARIA'");
    QImage imagem(40, 20, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    db->exec("insert into petanimal (id_cliente,nome,foto) values (" + ColocarAspas(id) + ",'REX'," +
             SqlBytesLiteral(png) + "),(" + ColocarAspas(id) + ",'TOTO',null)");
    auto conta = std::make_unique<TVidaCliente>();
    conta->show();
    conta->EscolherCliente("MARIA");
    emit conta->Paginas->tabBarClicked(TVidaCliente::PaginaAnimal);
    ASSERT_EQ(conta->DbgPetAnimal->rowCount(), 2);
    ASSERT_FALSE(conta->ImAnimal->pixmap().isNull());
    EXPECT_EQ(conta->ImAnimal->pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));
    conta->DbgPetAnimal->setCurrentCell(1, 0);
    EXPECT_TRUE(conta->ImAnimal->pixmap().isNull());
    conta->DbgPetAnimal->setCurrentCell(0, 0);
    EXPECT_FALSE(conta->ImAnimal->pixmap().isNull());
    // The pets follow the customer of the list's row.
    db->exec("update cliente set id_cliente=recno where fantasia='MARIO'");
    db->exec("insert into petanimal (id_cliente,nome) select id_cliente,'BOB' from cliente where "
             "fantasia='MARIO'");
    conta->ListarClientes("MARI");
    ASSERT_EQ(NomesDaLista(conta->DbgCliente), (QStringList{"MARIA", "MARIO"}));
    emit conta->Paginas->tabBarClicked(TVidaCliente::PaginaAnimal);
    conta->DbgCliente->setCurrentCell(1, 0);
    ASSERT_EQ(conta->DbgPetAnimal->rowCount(), 1);
    EXPECT_EQ(conta->DbgPetAnimal->item(0, 0)->text(), "BOB");
    EXPECT_TRUE(conta->ImAnimal->pixmap().isNull());
    conta->DbgCliente->setCurrentCell(0, 0);
    EXPECT_EQ(conta->DbgPetAnimal->rowCount(), 2);
    EstadoVariaveis().NomeModulo = moduloAntes;

    const auto titulo = [](QTableWidget* g, int c) {
        return std::pair{g->horizontalHeaderItem(c)->background().color(),
                         g->horizontalHeaderItem(c)->foreground().color()};
    };
    const QColor solida = EstadoVariaveis().CorSolida, verde(0, 128, 0), branco(Qt::white);
    EXPECT_EQ(titulo(conta->DbgPetAnimal, 0), std::pair(QColor(128, 0, 0), branco));
    for (QTableWidget* g : {conta->DbgContato, conta->DbgCreditos, conta->DbgCliente})
        EXPECT_EQ(titulo(g, 0), std::pair(solida, branco)) << g->objectName().toStdString();
    // An account shown: the debts' first title stands out.
    EXPECT_EQ(titulo(conta->DbgDebitos, 0), std::pair(verde, branco));
    EXPECT_EQ(titulo(conta->DbgDebitos, 1), std::pair(solida, branco));
    // The bonuses: "Processado" on those available, "R$ utilizado" on those used.
    emit conta->Paginas->tabBarClicked(TVidaCliente::PaginaFidelidade);
    conta->PgFidelidadeTotal->setCurrentIndex(0);
    EXPECT_EQ(titulo(conta->DbgFidelidadeDisponivel, 2), std::pair(verde, branco));
    EXPECT_EQ(titulo(conta->DbgFidelidadeDisponivel, 0), std::pair(solida, branco));
    conta->PgFidelidadeTotal->setCurrentIndex(1);
    EXPECT_EQ(titulo(conta->DbgFidelidadeUsado, 5), std::pair(verde, branco));
    EXPECT_EQ(titulo(conta->DbgFidelidadeUsado, 2), std::pair(solida, branco));
    emit conta->Paginas->tabBarClicked(TVidaCliente::PaginaPago);
    EXPECT_EQ(titulo(conta->DbgPago, 5), std::pair(verde, branco));
    EXPECT_EQ(titulo(conta->DbgPago, 0), std::pair(solida, branco));
    conta->OrdenarPago(0);
    EXPECT_EQ(titulo(conta->DbgPago, 0), std::pair(verde, branco));
    EXPECT_EQ(titulo(conta->DbgPago, 5), std::pair(solida, branco));
}

// The plan's entry type: hidden and fixed without the right; with it, the type typed is the new
// entry's.
TEST_F(ListaClientesContaTest, TipoDoLancamentoNoPlanoPeloDireito)
{
    const QStringList direitosAntes = EstadoVariaveis().ListaDireitos;
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "com direito" : "sem direito");
        EstadoVariaveis().ListaDireitos = direitosAntes;
        if (direito)
            EstadoVariaveis().ListaDireitos << "geralestbaixaalteratipo";
        escolher();
        tela->MarcarLinha(0);
        tela->MarcarLinha(1);
        tela->EdMulta->setText("0,00");
        tela->EdJuros->setText("0,00");
        tela->BtBaixa->click();
        ASSERT_TRUE(tela->PnDistribuir->isVisible());
        tela->Incluir->click();
        const int tipo = tela->DbgPagarTmp->columnCount() - 1;
        EXPECT_EQ(tela->DbgPagarTmp->horizontalHeaderItem(tipo)->text(), "Tipo");
        EXPECT_EQ(tela->DbgPagarTmp->isColumnHidden(tipo), !direito);
        auto* item = tela->DbgPagarTmp->item(0, tipo);
        EXPECT_EQ(item->text(), "NORMAL");
        EXPECT_EQ(bool(item->flags() & Qt::ItemIsEditable), direito);
        if (direito)
            item->setText("ACORDO");
        tela->DbgPagarTmp->item(0, 4)->setText("DINHEIRO");
        tela->DbgPagarTmp->item(0, 6)->setText("CAIXA");
        ASSERT_TRUE(tela->SigaDistribuir->isEnabled());
        mensagens->answer("SIM");
        tela->SigaDistribuir->click();
        EXPECT_EQ(value("select tipolancamento from recpag where tipo='4' and cliente='MARIA' "
                        "and tipolancamento not like 'DISTRIBUIDO' order by recno desc limit 1"),
                  direito ? "ACORDO" : "DISTRIBUIDOR");
        db->exec("delete from recpag");
        vencido = receber("V-1", 100, QDate::currentDate().addDays(-7));
        aVencer = receber("V-2", 50, QDate::currentDate().addDays(7));
    }
    EstadoVariaveis().ListaDireitos = direitosAntes;
}

// Angola shows its tax number in the identity's place and no CPF nor CNPJ; a clinic of patients and
// holders names its first two columns so.
TEST_F(ListaClientesContaTest, TitulosDeAngolaEDosPacientes)
{
    const QVariant paisAntes = Settings().value("pais");
    const QVariant nifAntes = Settings().value("AngolaNif");
    const QStringList locaisAntes = EstadoVariaveis().ListaConfigLocal;
    Settings().set("pais", "ANGOLA");
    Settings().set("AngolaNif", "Contribuinte");
    EstadoVariaveis().ListaConfigLocal << "paisvidatitular";
    auto conta = std::make_unique<TVidaCliente>();
    Settings().set("pais", paisAntes);
    Settings().set("AngolaNif", nifAntes);
    EstadoVariaveis().ListaConfigLocal = locaisAntes;
    conta->show();
    const auto titulo = [&](int c) { return conta->DbgCliente->horizontalHeaderItem(c)->text(); };
    EXPECT_EQ(titulo(0), "Nome Paciente");
    EXPECT_EQ(titulo(1), "Nome Titular");
    EXPECT_EQ(titulo(2), "Contribuinte");
    EXPECT_TRUE(conta->DbgCliente->isColumnHidden(3));
    EXPECT_TRUE(conta->DbgCliente->isColumnHidden(4));
    EXPECT_FALSE(conta->DbgCliente->isColumnHidden(5));
    EXPECT_TRUE(conta->CpfCliente->isHidden());
    EXPECT_TRUE(conta->CnpjCliente->isHidden());
    EXPECT_EQ(conta->LbIdentidade->text(), "Contribuinte");
    EXPECT_EQ(conta->windowTitle(), " Situação dos Pacientes");
    // The identity box searches and tells under the tax number's label.
    conta->IdentidadeCliente->setText("X-999");
    EXPECT_THROW(conta->EnterBusca(conta->IdentidadeCliente), SilentAbort);
    EXPECT_TRUE(mensagens->saw("ANA, Contribuinte não encontrada."));
    // Elsewhere the caption names the screen, and the customer type the shop requires.
    EXPECT_EQ(tela->windowTitle(), " Vida do Cliente com a Empresa");
    const QVariant tipoAntes = Settings().value("VidaExibirTipoCliente");
    Settings().set("VidaExibirTipoCliente", "ATACADO");
    EXPECT_EQ(TVidaCliente().windowTitle(), " Vida do Cliente com a Empresa Tipo Cliente = ATACADO");
    Settings().set("VidaExibirTipoCliente", tipoAntes);
    // Elsewhere the columns and boxes stand as usual.
    EXPECT_EQ(tela->DbgCliente->horizontalHeaderItem(0)->text(), "Nome Fantasia");
    EXPECT_FALSE(tela->DbgCliente->isColumnHidden(3));
    EXPECT_FALSE(tela->CpfCliente->isHidden());
}

// The picture beside the list is the customer's of the row the list stands on.
TEST_F(ListaClientesContaTest, FotoDoClienteSegueALinha)
{
    QImage imagem(30, 30, QImage::Format_RGB32);
    imagem.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    db->exec("update cliente set foto=" + SqlBytesLiteral(png) + " where fantasia='MARIO'");
    tela->ListarClientes("MARI");
    ASSERT_EQ(NomesDaLista(tela->DbgCliente), (QStringList{"MARIA", "MARIO"}));
    tela->DbgCliente->setCurrentCell(1, 0);
    ASSERT_FALSE(tela->ImFoto->pixmap().isNull());
    EXPECT_EQ(tela->ImFoto->pixmap().toImage().pixelColor(5, 5), QColor(Qt::green));
    tela->DbgCliente->setCurrentCell(0, 0);
    EXPECT_TRUE(tela->ImFoto->pixmap().isNull());
}
