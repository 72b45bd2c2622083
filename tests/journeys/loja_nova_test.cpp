#include "loja_nova.h"

#include "shell/login/login_frame.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/inicio.h"
#include "widgets/frm_aviso.h"

#include <QApplication>
#include <QDir>

// A new shop: the first start of a new installation folder up to a cashier who can log in.
TEST_F(LojaNovaTest, UmaLojaNovaDoPrimeiroInicioAoCaixa)
{
    Jornada j;
    abrirLojaNova(j);
}

// A first start stopped at the structuring's box (the database made, no supervisor yet) leaves an
// installation whose next start neither asks again where the data lives nor structures again: it
// goes on at the login of the first password, and the shop opens from there.
TEST_F(LojaNovaTest, UmPrimeiroInicioParadoNaEstruturacaoContinuaNaPrimeiraSenha)
{
    Jornada j;
    primeiroInicio(j);
    ASSERT_FALSE(HasFatalFailure());
    fecharPrograma();
    const size_t mostradas = mensagens->shown.size();
    j.passo("segundo início", [&] {
        QDir::setCurrent(PastaSistema);
        PrepararPrograma();
        ASSERT_TRUE(MenuPrincipal);
        janela()->show();
        QApplication::setActiveWindow(janela());
        QCoreApplication::processEvents();
        EXPECT_EQ(mensagensDesde(int(mostradas)), QStringList{}) << "the start structured again";
        auto* login = qobject_cast<TFrameSenhaEntrada*>(janela()->FrameLogin());
        ASSERT_TRUE(login) << "no login after the second start";
        EXPECT_EQ(login->LbTituloLogin->text(), "Primeira Senha");
    });
    ASSERT_FALSE(HasFatalFailure());
    continuarLojaNova(j);
}

// Stopped once the first password was saved, the next start asks the supervisor's password on the
// module's own login, not a first password again, and the supervisor logs in with it.
TEST_F(LojaNovaTest, UmPrimeiroInicioParadoDepoisDaPrimeiraSenhaPedeASenhaDoSupervisor)
{
    Jornada j;
    primeiroInicio(j);
    ASSERT_FALSE(HasFatalFailure());
    j.passo("Primeira Senha", [&] { entrar(Supervisor, SenhaSupervisor); });
    ASSERT_EQ(NomeUsuario.toUpper(), Supervisor);
    fecharPrograma();
    j.passo("segundo início", [&] {
        QDir::setCurrent(PastaSistema);
        PrepararPrograma();
        ASSERT_TRUE(MenuPrincipal);
        janela()->show();
        QApplication::setActiveWindow(janela());
        QCoreApplication::processEvents();
        auto* login = qobject_cast<TFrameSenhaEntrada*>(janela()->FrameLogin());
        ASSERT_TRUE(login) << "no login after the second start";
        EXPECT_TRUE(login->LbTituloLogin->text().startsWith("Acesso ao Módulo"))
            << login->LbTituloLogin->text().toStdString();
        // The module's in-use file a stopped program leaves: the login warns of the abnormal stop
        // and goes on.
        QString aviso;
        dialogos.whenOpened<TFrmAviso>([&](TFrmAviso& janela) {
            aviso = janela.MemoMensagem->toPlainText();
            janela.BtOk->click();
        });
        entrar(Supervisor, SenhaSupervisor);
        EXPECT_TRUE(aviso.contains("foi desligado de maneira incorreta")) << aviso.toStdString();
        EXPECT_EQ(NomeUsuario.toUpper(), Supervisor);
        EXPECT_EQ(TipoUsuarioAtivo, "SUPERVISOR");
    });
}

TEST_F(LojaNovaTest, DISABLED_DesempenhoDeUmaLojaNova)
{
    Jornada j;
    abrirLojaNova(j);
    j.imprimir("Uma loja nova, passo a passo:");
}
