/*
 * Opens the main window's menu frames and sub-menu and checks which frame appears, which buttons
 * the user's rights enable and what a click leads to. `MontaMenu` must run before an area is
 * chosen, and `MontaSubMenu` before `FrameSubMenu()` is used. The frames depend on program-wide
 * state such as `ListaDireitos`, `NomeModulo` and `PastaSistema`, so the tests set it before they
 * build a frame or press a button. Notices are counted through `mensagens`, and modal windows are
 * scripted through `dialogos`.
 */
#include "../../core/net/peers.h"
#include "core/config/settings.h"
#include "core/net/servicos_rede.h"
#include "core/files/ajuda.h"
#include "core/session/globais.h"
#include "platform/ui/message_service.h"
#include "platform/widgets/image_gen.h"
#include "shell/main/frame_menu_fiscal.h"
#include "shell/main/frame_menu_modulos.h"
#include "shell/main/frame_menu_tabelas.h"
#include "shell/main/frame_menu_zefra.h"
#include "shell/main/frame_sub_menu.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/support_files.h"
#include "shell/startup/variaveis.h"
#include "shell/support/frm_telefones_nivaro.h"
#include "shell/support/janelas_suporte.h"
#include "support/zefra_test.h"
#include "widgets/glyphs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The shipped main window of the pharmacy edition, with its own menu frames; only the login
// and the pharmacy's own area (another subsystem's) stand in.
class MenuFramesTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        TVariaveis& v = VariaveisGlobais();
        v.NomeModulo = "Nivaro Rerazaz Zefra";
        v.SistemaAtivo = "Zefra";
        NomeUsuario = "ANA";
        TMenuPrincipal::AbrirLoginPrincipal() = [this](TMenuPrincipal& principal, QLabel*) {
            ++logins;
            return new QWidget(&principal);
        };
        // A plain QWidget rather than a `TFrameMenu`, so searches for `TFrameMenu` children do not
        // count it.
        TMenuPrincipal::RegistrarFrameMenu("Zefra", [](TMenuPrincipal& p) { return new QWidget(&p); });
        janela = std::make_unique<TMenuPrincipal>();
        janela->resize(1280, 800);
    }
    void TearDown() override
    {
        // The window goes first, while the hooks it may call still exist. The login hook captures
        // this fixture, so it must be emptied before the fixture is destroyed; an empty function
        // for "Zefra" brings back the program's own frame.
        janela.reset();
        TMenuPrincipal::RegistrarFrameMenu("Zefra", {});
        TMenuPrincipal::AbrirLoginPrincipal() = {};
        ZefraTestBase::TearDown();
    }

    // Chooses the area of that caption in the list, as a click would.
    void Escolher(const QString& area)
    {
        // The caption must match exactly one item. A failed ASSERT leaves only this helper, not
        // the test that called it, so the caller goes on with the area it had before.
        const auto itens = janela->MenuErp->findItems(area, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << area.toStdString();
        janela->MenuErp->setCurrentItem(itens.first());
    }

    std::unique_ptr<TMenuPrincipal> janela;
    int logins = 0;
};

TEST_F(MenuFramesTest, EscolherUmaAreaAbreOFrameDoMenuDelaAoLadoDaColuna)
{
    janela->MontaMenu();
    const struct
    {
        const char* area;
        const char* frame;
    } casos[] = {{"Módulos", "FrameMenuModulos"},      {"Fiscal", "FrameMenuFiscal"},
                 {"Tabelas", "FrameMenuTabelas"},      {"Relatórios", "FrameMenuRelato"},
                 {"Vídeo aula", "FrameMenuVideoAula"}, {"Atualizar", "FrameMenuAtualiza"}};
    for (const auto& c : casos) {
        Escolher(QString::fromUtf8(c.area));
        QWidget* frame = janela->FrameModulo();
        ASSERT_TRUE(frame) << c.area;
        EXPECT_EQ(frame->objectName(), c.frame);
        EXPECT_FALSE(frame->isHidden()) << c.area;
        // The frame begins 30 pixels to the right of the menu column and 80 from the top: with a
        // column of 200 it would be at (230, 80).
        EXPECT_EQ(frame->pos(), QPoint(janela->LarguraMenu + 30, 80)) << c.area;
        // The static cast relies on all six frames of the table being `TFrameMenu`; unlike
        // `qobject_cast`, it would not give null for another type.
        EXPECT_EQ(static_cast<TFrameMenu*>(frame)->NomeBase, "BaseAmarelo1") << "the pharmacy's colour";
        EXPECT_FALSE(frame->findChildren<QToolButton*>().isEmpty());
    }
    EXPECT_EQ(mensagens->count(), 0);
    // Six areas were chosen in a row without running the event loop, so a former frame merely
    // waiting for a deferred delete would still be counted here.
    EXPECT_EQ(janela->findChildren<TFrameMenu*>().size(), 1) << "one area frame at a time";
}

TEST_F(MenuFramesTest, BotaoDeModuloAindaNaoConstruidoAvisaQueNaoEstaDisponivel)
{
    janela->MontaMenu();
    Escolher("Módulos");
    auto* modulos = qobject_cast<TFrameMenuModulos*>(janela->FrameModulo());
    ASSERT_TRUE(modulos);
    QTest::mouseClick(modulos->BtFinanceiro, Qt::LeftButton);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->saw("[Financeiro] não está disponível"));
}

TEST_F(MenuFramesTest, TabelasLiberamSoOsBotoesDosDireitosDoUsuario)
{
    VariaveisGlobais().ListaDireitos = QStringList{"estadover", "aeivercliente"};
    // Built directly, without going through the area list. It lives on the stack and is destroyed
    // before `TearDown` deletes its parent window, so it is not deleted twice.
    TFrameMenuTabelas tabelas(janela.get());
    tabelas.MontaMenu();
    EXPECT_TRUE(tabelas.Estado->isEnabled());
    EXPECT_TRUE(tabelas.Cliente->isEnabled()) << "rights compare without case";
    for (QToolButton* b :
         {tabelas.Cidade, tabelas.Fornecedor, tabelas.Vendedor, tabelas.Empresa, tabelas.Dolar, tabelas.Setor,
          tabelas.BtClientePotencial, tabelas.OrigemIndicacao, tabelas.FormaPagamento})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(MenuFramesTest, FiscalMostraSoOArquivoDoModuloQueOTemNoNome)
{
    // A module named after one file shows that button alone: "Nivaro Sped Fiscal" shows `BtSped`
    // but not `BtSpedPisCofins`. The pharmacy's name contains none of these words and shows all
    // three.
    const struct
    {
        const char* modulo;
        bool sped, sintegra, cofins;
    } casos[] = {{"Nivaro Rerazaz Zefra", true, true, true},
                 {"Nivaro Sped Fiscal", true, false, false},
                 {"Nivaro Sintegra", false, true, false},
                 {"Nivaro Pis Cofins", false, false, true}};
    for (const auto& c : casos) {
        VariaveisGlobais().NomeModulo = c.modulo;
        TFrameMenuFiscal fiscal(janela.get());
        fiscal.MontaMenu();
        // `isHidden()` reports whether the button itself was hidden; `isVisible()` would also
        // depend on the window being on screen, and nothing shows it here.
        EXPECT_EQ(!fiscal.BtSped->isHidden(), c.sped) << c.modulo;
        EXPECT_EQ(!fiscal.BtSintegra->isHidden(), c.sintegra) << c.modulo;
        EXPECT_EQ(!fiscal.BtSpedPisCofins->isHidden(), c.cofins) << c.modulo;
    }
}

TEST_F(MenuFramesTest, SubMenuMontaOsDozeBotoesComOsDireitos)
{
    janela->MontaSubMenu();
    auto* subMenu = qobject_cast<TFrameSubMenu*>(janela->FrameSubMenu());
    ASSERT_TRUE(subMenu);
    EXPECT_EQ(subMenu->Botoes.size(), 12);
    EXPECT_EQ(subMenu->NomeBase, "BaseAmarelo1");
    EXPECT_FALSE(subMenu->ImMenuAgendaTelefone->isEnabled()) << "no right agendaver";
    EXPECT_EQ(subMenu->ImMenuSaida->toolTip(), "Trocar de Usuário");
    EXPECT_FALSE(subMenu->isHidden());

    // Every button of the row draws the picture of what it opens, never the name's initials.
    for (const char* glifo : {"suporte48", "ponto48", "troper48", "telefone48", "VideoAula48", "Parlenk48",
                              "agenda48", "nivaro48", "ajuda48", "info48", "maquina48", "saida48"})
        EXPECT_TRUE(GlifoTemSimbolo(glifo)) << glifo;

    // The new right is checked on a sub-menu built again, and the frame is fetched anew because
    // the old pointer may no longer be the current one.
    VariaveisGlobais().ListaDireitos = QStringList{"agendaver"};
    janela->MontaSubMenu();
    subMenu = qobject_cast<TFrameSubMenu*>(janela->FrameSubMenu());
    EXPECT_TRUE(subMenu->ImMenuAgendaTelefone->isEnabled());
}

TEST_F(MenuFramesTest, SubMenuTropperDesativadoDizQueEstaDesativado)
{
    janela->MontaSubMenu();
    auto* subMenu = qobject_cast<TFrameSubMenu*>(janela->FrameSubMenu());
    QTest::mouseClick(subMenu->ImMenuTropper, Qt::LeftButton);
    ASSERT_EQ(mensagens->count(), 1);
    // The notice begins with `NomeUsuario`, which `SetUp` made "ANA".
    EXPECT_TRUE(mensagens->saw("ANA, o tropper esta desativado verificar configuração local !!!"));
}

// The support phones are received again at every click, so a picture the maker changed reaches
// the shop; the window then shows the new one.
TEST_F(MenuFramesTest, SubMenuTelefonesRecebeOsContatosDeNovoACadaClique)
{
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    QTemporaryDir pasta;
    const QString pastaAntes = PastaSistema;
    PastaSistema = pasta.path();
    HostDownload = ftp.address();
    UsuarioDownload = "loja";
    SenhaDownload = "segredo";
    // The width marks where a picture came from: 50 for the old local copy, 120 for the one on the
    // server. Reading 120 in the window proves that the click replaced the file first, and 0 would
    // mean that the window never opened.
    auto imagem = [](int largura, const QString& arquivo) {
        QImage contatos(largura, 80, QImage::Format_RGB32);
        contatos.fill(Qt::white);
        return contatos.save(arquivo, "BMP");
    };
    ASSERT_TRUE(imagem(50, pasta.filePath("telefonenivaro.bmp"))) << "the picture of before";
    QDir().mkpath(ftp.file("public/util"));
    ASSERT_TRUE(imagem(120, ftp.file("public/util/telefonenivaro.bmp")));

    RegistrarJanelasSuporte();
    janela->MontaSubMenu();
    auto* subMenu = qobject_cast<TFrameSubMenu*>(janela->FrameSubMenu());
    int largura = 0;
    // Queued before the click, as the script has to read the picture and close the window while
    // the click is still being handled.
    dialogos.whenOpened<TFrmTelefonesNivaro>([&](TFrmTelefonesNivaro& t) {
        largura = t.ImContatoNivaro->pixmap().width();
        t.close();
    });
    QTest::mouseClick(subMenu->ImMenuTelefone, Qt::LeftButton);
    EXPECT_EQ(largura, 120);
    // `last()` is read only when there is a message, so the failure text is also valid for an
    // empty list.
    EXPECT_EQ(mensagens->count(), 0) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
    PastaSistema = pastaAntes;
    HostDownload.clear();
    UsuarioDownload.clear();
    SenhaDownload.clear();
}

TEST_F(MenuFramesTest, TrocarDeUsuarioVoltaAoLoginDepoisDoClique)
{
    // This is the first login counted. The click on the exit button only starts `TimerSubMenu`, so
    // the count stays at 1 until the event loop runs the timer and the log-out makes it 2.
    janela->EntradaSenha();
    janela->MontaMenu();
    janela->MontaSubMenu();
    auto* subMenu = qobject_cast<TFrameSubMenu*>(janela->FrameSubMenu());
    QTest::mouseClick(subMenu->ImMenuSaida, Qt::LeftButton);
    EXPECT_EQ(logins, 1) << "the click finishes first";
    EXPECT_TRUE(janela->TimerSubMenu->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return logins == 2; }));
    EXPECT_TRUE(janela->MenuErp->isHidden());
}

// A log-out closes the windows of the user who leaves, before the login shows; a window kept for
// the whole session (it refuses its close) stays.
TEST_F(MenuFramesTest, SairFechaAsJanelasDoUsuarioAntesDoLogin)
{
    class Janela : public QWidget
    {
    public:
        bool fica = false;

    protected:
        // An ignored close leaves the window open, which is how `fica` imitates a window kept for
        // the session.
        void closeEvent(QCloseEvent* e) override { fica ? e->ignore() : e->accept(); }
    };
    janela->EntradaSenha();
    janela->MontaMenu();
    janela->MontaSubMenu();
    QPointer<Janela> caixa = new Janela;
    // An accepted close deletes this window by itself, so it is watched through a QPointer. The
    // session's window lacks the attribute because its `unique_ptr` owns it.
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    caixa->show();
    auto sessao = std::make_unique<Janela>();
    sessao->fica = true;
    sessao->show();
    auto* subMenu = qobject_cast<TFrameSubMenu*>(janela->FrameSubMenu());
    QTest::mouseClick(subMenu->ImMenuSaida, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logins == 2; }));
    // Delete-on-close uses a deferred delete; sending those events now makes sure the QPointer is
    // cleared before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(caixa) << "the leaving user's window is closed";
    EXPECT_TRUE(sessao->isVisible()) << "the session's own window stays";
    EXPECT_TRUE(janela->MenuErp->isHidden());
    sessao->fica = false;
    sessao.reset();
}

TEST_F(MenuFramesTest, F1NaListaAbreAAjudaGeral)
{
    QTemporaryDir pasta;
    PastaSistema = pasta.path();
    QDir().mkpath(pasta.path() + "/help");
    // An empty file is enough, since the replaced opener only notes the path. The temporary QFile
    // closes it at the end of the statement.
    QFile(pasta.path() + "/help/help_nivaro_operacional.chm").open(QIODevice::WriteOnly);
    QString aberto;
    const auto anterior = AbridorAjuda;
    AbridorAjuda = [&](const QString& caminho, int) {
        aberto = caminho;
        return true;
    };
    janela->MontaMenu();
    QTest::keyClick(janela->MenuErp, Qt::Key_F1);
    // Put back before the test ends, because the replacement writes to the local `aberto`.
    AbridorAjuda = anterior;
    PastaSistema.clear();
    EXPECT_EQ(aberto, pasta.path() + "/help/help_nivaro_operacional.chm");
    EXPECT_EQ(mensagens->count(), 0);
}

} // namespace

TEST_F(MenuFramesTest, FrameDaFarmaciaHabilitaCadaBotaoPeloDireitoDoUsuario)
{
    // The program's own pharmacy frame, not the fixture's stand-in.
    TMenuPrincipal::RegistrarFrameMenu("Zefra", {});
    VariaveisGlobais().ListaDireitos = {"caixaver"};
    janela->MontaMenu();
    auto* zefra = qobject_cast<TFrameMenuZefra*>(janela->FrameModulo());
    ASSERT_TRUE(zefra);
    EXPECT_TRUE(zefra->ImMenuCaixa->isEnabled());
    EXPECT_FALSE(zefra->ImMenuBalcao->isEnabled());
    EXPECT_FALSE(zefra->ImMenuReceita->isEnabled());
    // Enabled although the only right given is "caixaver", while the counter and the prescriptions
    // stay disabled for want of theirs.
    EXPECT_TRUE(zefra->ImMenuPreco->isEnabled()) << "the price update needs no right";
    EXPECT_EQ(zefra->NomeBase, "BaseAmarelo1");
    EXPECT_EQ(mensagens->count(), 0);
}
