#include "loja_nova.h"

#include "shell/login/login_frame.h"
#include "shell/main/menu_principal.h"
#include "shell/startup/inicio.h"
#include "widgets/frm_aviso.h"

#include "support/medida_desempenho.h"

#include <QApplication>
#include <QDir>
#include <iostream>
#include <vector>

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

// The new shop five times, each on an installation of its own: the median of each step, and of
// the first start up to the main window's login (where the data lives and the structuring).
// Goal: the first start in 6 s at most.
TEST_F(LojaNovaTest, DISABLED_DesempenhoDeUmaLojaNova)
{
    constexpr int Rodadas = 5;
    std::vector<Jornada> jornadas(Rodadas);
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        if (rodada > 0) {
            // A new installation, as the next case would have it.
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
            mensagens->shown.clear();
        }
        abrirLojaNova(jornadas[size_t(rodada)]);
        ASSERT_FALSE(HasFatalFailure());
    }
    jornadas.front().imprimir("Uma loja nova, passo a passo (a primeira vez):");
    std::cout << "Uma loja nova, medianas de " << Rodadas << " vezes:\n";
    std::vector<double> inicio, pausas, total;
    for (size_t passo = 0; passo < jornadas.front().tempos().size(); ++passo) {
        std::vector<double> ms;
        for (const Jornada& j : jornadas)
            ms.push_back(j.tempos().at(passo).second);
        std::cout << "  " << jornadas.front().tempos()[passo].first.toStdString() << ": " << Mediana(ms)
                  << " ms\n";
    }
    for (const Jornada& j : jornadas) {
        double t = 0, primeiro = 0, pausado = 0;
        for (size_t passo = 0; passo < j.tempos().size(); ++passo) {
            t += j.tempos()[passo].second;
            if (passo < 2) {
                primeiro += j.tempos()[passo].second;
                pausado += j.pausas()[passo];
            }
        }
        inicio.push_back(primeiro);
        pausas.push_back(pausado);
        total.push_back(t);
    }
    // The program's own pauses are waited for real in a shop; the tests' clock skips them.
    std::cout << "  primeiro início até a janela principal: " << Mediana(inicio)
              << " ms, com as pausas do programa " << Mediana(inicio) + Mediana(pausas)
              << " ms (goal: <= 6000 ms); total: " << Mediana(total) << " ms\n";
}
