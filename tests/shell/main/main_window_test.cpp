#include "core/session/globais.h"
#include "platform/ui/message_service.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/variaveis.h"
#include "support/zefra_test.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace {

// The main window of this edition with a login that only counts its openings and menu frames
// that record which area built them.
class MainWindowTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        TVariaveis& v = VariaveisGlobais();
        v.NomeModulo = "Nivaro Rerazaz Zefra";
        // Already the edition's word: choosing the "Zefra" area changes nothing and starts
        // no database activation.
        v.SistemaAtivo = "Zefra";
        TMenuPrincipal::AbrirLoginPrincipal() = [this](TMenuPrincipal& principal, QLabel* logo) {
            ++logins;
            ultimoLogo = logo;
            return new QWidget(&principal);
        };
        for (const char* area : {"Zefra", "Estoque", "Fiscal"})
            TMenuPrincipal::RegistrarFrameMenu(area, [this, area](TMenuPrincipal& principal) {
                // The frame before this one must be gone already.
                vivosAoCriar.push_back(int(std::count_if(
                    frames.begin(), frames.end(), [](const QPointer<QWidget>& f) { return !f.isNull(); })));
                auto* frame = new QWidget(&principal);
                frame->setObjectName(area);
                frames.push_back(frame);
                return frame;
            });
        janela = std::make_unique<TMenuPrincipal>();
    }
    void TearDown() override
    {
        janela.reset();
        for (const char* area : {"Zefra", "Estoque", "Fiscal"})
            TMenuPrincipal::RegistrarFrameMenu(area, {});
        TMenuPrincipal::AbrirLoginPrincipal() = {};
        ZefraTestBase::TearDown();
    }

    QStringList legendas() const
    {
        QStringList l;
        for (int i = 0; i < janela->MenuErp->count(); ++i)
            l << janela->MenuErp->item(i)->text();
        return l;
    }

    std::unique_ptr<TMenuPrincipal> janela;
    int logins = 0;
    QLabel* ultimoLogo = nullptr;
    std::vector<QPointer<QWidget>> frames;
    std::vector<int> vivosAoCriar;
};

TEST_F(MainWindowTest, ListaDeAreasDaEdicaoZefraAbreAPrimeiraArea)
{
    janela->MontaMenu();

    EXPECT_EQ(legendas(), QStringList({"Zefra", "Estoque", "Módulos", "Fiscal", "Tabelas", "Relatórios",
                                       "Utilitários", "Vídeo aula", "Atualizar"}));
    QList<int> icones;
    for (int i = 0; i < janela->MenuErp->count(); ++i)
        icones << janela->MenuErp->item(i)->data(Qt::UserRole).toInt();
    EXPECT_EQ(icones, QList<int>({26, 3, 7, 37, 14, 9, 6, 36, 13}));
    EXPECT_FALSE(janela->MenuErp->isHidden());
    ASSERT_TRUE(janela->FrameModulo());
    EXPECT_EQ(janela->FrameModulo()->objectName(), "Zefra");
}

TEST_F(MainWindowTest, OutrosModulosTemSuasListas)
{
    EXPECT_TRUE(AreasDoModulo("Nivaro Qualquer").isEmpty());
    EXPECT_EQ(AreasDoModulo("Nivaro Financeiro").size(),
              8); // "Financeiro" then the common areas but "Estoque"
    EXPECT_EQ(AreasDoModulo("Nivaro Financeiro").at(1), (AreaMenu{"Módulos", 7}));
    EXPECT_EQ(AreasDoModulo("Nivaro Sped").size(), 2);
}

TEST_F(MainWindowTest, TrocarDeAreaLiberaOFrameAnteriorAntesDeCriarOutro)
{
    janela->MontaMenu();
    janela->MenuErp->setCurrentRow(3); // Fiscal
    ASSERT_EQ(janela->FrameModulo()->objectName(), "Fiscal");
    EXPECT_EQ(janela->ContextoAjudaMenu, -8);
    janela->MenuErp->setCurrentRow(1); // Estoque

    EXPECT_EQ(janela->FrameModulo()->objectName(), "Estoque");
    EXPECT_EQ(janela->ContextoAjudaMenu, -5);
    EXPECT_EQ(vivosAoCriar, std::vector<int>({0, 0, 0}));
    janela->MenuErp->setCurrentRow(6); // Utilitários
    EXPECT_EQ(janela->FrameModulo()->objectName(), "FrameMenuUtil");
    // Without the fixture's stand-in the pharmacy area opens the program's own frame, silently.
    TMenuPrincipal::RegistrarFrameMenu("Zefra", {});
    ScopedScriptedMessages mensagens;
    janela->MenuErp->setCurrentRow(0); // Zefra
    ASSERT_TRUE(janela->FrameModulo());
    EXPECT_EQ(janela->FrameModulo()->objectName(), "FrameMenuZefra");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(MainWindowTest, FecharAJanelaVoltaAoLoginSemFechar)
{
    janela->EntradaSenha();
    janela->MontaMenu();

    EXPECT_FALSE(janela->close());

    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(janela->MenuErp->isHidden());
    EXPECT_EQ(janela->FrameModulo(), nullptr);
    EXPECT_TRUE(janela->FrameLogin());
}

// The close box and Alt+F4 reach the window as the window system's own close: the user stays
// where he is, logged in, on his area.
TEST_F(MainWindowTest, FecharPelaBordaDaJanelaNaoFazNada)
{
    janela->EntradaSenha();
    janela->MontaMenu();
    QPointer<QWidget> frame = janela->FrameModulo();
    ASSERT_TRUE(frame);

    QCloseEvent fechar;
    // Delivered as the window system delivers it: sendEvent would clear the flag.
    QSpontaneKeyEvent::setSpontaneous(&fechar);
    qApp->notify(janela.get(), &fechar);

    EXPECT_FALSE(fechar.isAccepted());
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(janela->MenuErp->isHidden());
    EXPECT_EQ(janela->FrameModulo(), frame.data());
}

TEST_F(MainWindowTest, EscSaiDoModuloDepoisQueOTecladoTermina)
{
    janela->EntradaSenha();
    janela->MontaMenu();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(janela.get(), &esc);

    EXPECT_EQ(logins, 1); // not yet: the log-off waits for the timer
    EXPECT_TRUE(QTest::qWaitFor([&] { return logins == 2; }));
    EXPECT_TRUE(janela->MenuErp->isHidden());
}

TEST_F(MainWindowTest, ParametroBuscaTiraOLogoDoClienteDoLogin)
{
    janela->EntradaSenha();
    EXPECT_EQ(ultimoLogo, janela->LogoCliente);
    ParametroPrograma = "BUSCA";
    janela->EntradaSenha();
    EXPECT_EQ(ultimoLogo, nullptr);
    janela->EntradaSenha(); // and on every later return to the login
    EXPECT_EQ(ultimoLogo, nullptr);
}

// The main window's activation starts the login, which closes the windows of the start-up (its
// boxes, the splash). Started inside the activation, it deleted the window the activation still
// had to tell of its deactivation, and the program died at its second start: the login begins
// once the activation is over.
TEST_F(MainWindowTest, OLoginComecaDepoisQueAAtivacaoDaJanelaTerminou)
{
    auto* anterior = new QWidget;
    anterior->show();
    QApplication::setActiveWindow(anterior);
    QPointer<QWidget> vigia(anterior);
    TMenuPrincipal::AbrirLoginPrincipal() = [&](TMenuPrincipal& principal, QLabel*) {
        delete vigia.data();
        ++logins;
        return new QWidget(&principal);
    };
    // Not shown: showing it would bring the database to the program's version first.
    QApplication::setActiveWindow(janela.get());
    EXPECT_EQ(logins, 0) << "the login began inside the activation";
    EXPECT_TRUE(QTest::qWaitFor([&] { return logins == 1; }));
    EXPECT_TRUE(vigia.isNull());
    EXPECT_TRUE(janela->FrameLogin());
    // Activated again, the window starts no second login.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(janela.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(logins, 1);
}

// The first show picks the button folder: the report families share one, the bakery and the
// restaurant have their own, a few families keep what they had, any other edition its own word.
TEST(PastaBotoesNaAbertura, SegueAEdicaoEOTipoDeNegocio)
{
    const struct
    {
        const char* sistema;
        const char* tipo;
        const char* pasta;
    } casos[] = {
        {"Zefra", "", "zefra"},
        {"Frente de Caixa", "", "frentedecaixa"},
        {"Núcleo", "Padaria", "relatorio"},
        {"Migrador", "", "relatorio"},
        {"Zefra", "Padaria", "padaria"},
        {"Tarvel", "", "gourmet"},
        {"Estoque", "", "antes"},
        {"Cobrança", "Loja", "antes"},
        {"Sped", "", "antes"},
        {"", "", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TMenuPrincipal::PastaBotoesNaAbertura(QString::fromUtf8(c.sistema), c.tipo, "antes"),
                  QString::fromUtf8(c.pasta))
            << c.sistema << " / " << c.tipo;
}

// The menu column is as wide as the screen's width asks (the widths' table is tested with the
// window helpers), and the shared width the login frame sits beside is that same one.
TEST_F(MainWindowTest, LarguraDoMenuDaTelaEAMesmaDoLogin)
{
    ASSERT_TRUE(QGuiApplication::primaryScreen());
    const int antes = std::exchange(PercentualTela, -1);
    janela->DefinirLarguraMenu();
    EXPECT_EQ(janela->LarguraMenu, PercentualParaLargura(QGuiApplication::primaryScreen()->size().width()));
    EXPECT_EQ(PercentualTela, janela->LarguraMenu);
    PercentualTela = antes;
}

} // namespace
