/*
 * Drives the message window in two ways. Tests of answers go through Mostrar, which installs the
 * real display service, opens the window with MostrarMensagem and plays the user from a scripted
 * callback. Tests of layout, colour and countdown build a TDisplayNivaro themselves, call Montar
 * and read its widgets, mostly without showing it. In both, the answer is the text held in
 * Resposta.
 */
#include "core/services/mensagem.h"
#include "support/scripted_dialogs.h"
#include "widgets/display_nivaro.h"
#include "widgets/display_service.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shows a message through the program's real window and, while the window is up, lets the
// test act on it as a user would. Returns the answer, or "(aberta)" when the window stayed.
// With nobody answering, the window is watched until it closes by itself or `espera`
// milliseconds have gone by; a countdown that runs out closes it well within a generous bound,
// however loaded the machine.
QString Mostrar(const QString& tipo, OpcoesMensagem o, std::function<void(TDisplayNivaro&)> usuario,
                const QString& texto = "Joao, confirma a gravação ?", int espera = 500)
{
    // The previous service is kept and put back at the end, since the installed one is shared by
    // the whole program and later tests would otherwise open real windows.
    auto anterior = MessageService::install(std::make_unique<DisplayService>());
    bool aberta = false;
    // The callback has to be registered before the message is shown, because MostrarMensagem
    // returns only after the window has closed.
    ScriptedDialogs::program().whenOpened<TDisplayNivaro>(
        [&](TDisplayNivaro& w) {
            if (usuario) {
                usuario(w);
                // A mnemonic presses its button a moment later, as a click the user can see.
                static_cast<void>(QTest::qWaitFor([&] { return !w.isVisible(); }, 1000));
            } else {
                // Nobody answers: let a countdown run out first.
                static_cast<void>(QTest::qWaitFor([&] { return !w.isVisible(); }, espera));
            }
            // Read before the forced close below, which would hide the difference between a window
            // that answered and one that stayed.
            aberta = w.isVisible();
            if (aberta)
                w.close(); // the close box
        },
        false);
    const QString r = MostrarMensagem(texto, "Responda-me", tipo, o);
    MessageService::install(std::move(anterior));
    return aberta ? QString("(aberta)") : r;
}

void Tecla(TDisplayNivaro& w, Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // Keys go to the widget with the focus, as typed ones would; the window itself receives them
    // when nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, tecla, mod);
}

bool Visivel(QWidget* w)
{
    // isVisible() would be false for each child of a window not yet shown. isHidden() tells
    // whether the control itself was hidden, which is what Montar decides.
    return !w->isHidden();
}

int AlturaDe(int linhas)
{
    // Expected window height for a number of text lines, by screen width. Two lines give 2 * 25 +
    // 65 + 40 = 155 on a screen wider than 800 pixels, and 2 * 19 + 65 + 23 = 126 on a narrower
    // one.
    return QGuiApplication::primaryScreen()->geometry().width() > 800 ? linhas * 25 + 65 + 40
                                                                      : linhas * 19 + 65 + 23;
}

} // namespace

TEST(DisplayNivaro, ButtonsAnswerTheQuestionAndCloseTheWindow)
{
    struct Caso
    {
        const char* tipo;
        const char* botao;
        const char* resposta;
    };
    // An OK box still answers NAO, the value Resposta starts with, while the status kinds answer
    // with an empty text.
    const Caso casos[] = {{"?", "BtSim", "SIM"},   {"?", "BtNao", "NAO"},   {"ERRO1", "BtSim", "SIM"},
                          {"OK", "BtOk", "NAO"},   {"ERRO", "BtOk", "NAO"}, {"LIBERADO", "BtNovoOk", ""},
                          {"STOP", "BtNovoOk", ""}};
    for (const auto& c : casos) {
        const QString r = Mostrar(c.tipo, {}, [&](TDisplayNivaro& w) {
            auto* b = w.findChild<QPushButton*>(c.botao);
            // A failed assertion leaves just this lambda. Mostrar then waits its second, closes
            // the window and returns "(aberta)", so the comparison below fails too instead of the
            // test hanging.
            ASSERT_TRUE(b && b->isVisible()) << c.tipo << " " << c.botao;
            QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_EQ(r, c.resposta) << c.tipo << " " << c.botao;
    }
}

TEST(DisplayNivaro, KeysPressTheFocusedButtonAndEscIsNao)
{
    struct Caso
    {
        const char* tipo;
        int codigo;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        const char* resposta;
    };
    const Caso casos[] = {
        {"?", 0, Qt::Key_Return, Qt::NoModifier, "NAO"},  // a question starts on Não
        {"?", -1, Qt::Key_Return, Qt::NoModifier, "SIM"}, // unless its code puts it on Sim
        {"?", 0, Qt::Key_Escape, Qt::NoModifier, "NAO"},
        {"?", -1, Qt::Key_Escape, Qt::NoModifier, "NAO"},
        {"?", 0, Qt::Key_S, Qt::AltModifier, "SIM"},
        {"?", -1, Qt::Key_N, Qt::AltModifier, "NAO"},
        {"OK", 0, Qt::Key_Return, Qt::NoModifier, "NAO"},
        {"OK", 0, Qt::Key_Escape, Qt::NoModifier, "(aberta)"}, // no cancel button in an OK box
        {"AVISO", 0, Qt::Key_Escape, Qt::NoModifier, "(aberta)"},
        {"AVISO", 0, Qt::Key_Return, Qt::NoModifier, ""},
    };
    for (const auto& c : casos) {
        const QString r =
            Mostrar(c.tipo, {.codigo = c.codigo}, [&](TDisplayNivaro& w) { Tecla(w, c.tecla, c.mod); });
        EXPECT_EQ(r, c.resposta) << c.tipo << " code " << c.codigo << " key " << c.tecla;
    }
}

TEST(DisplayNivaro, CountdownAnswersByItself)
{
    // The 30000 is a ceiling, not a delay: the wait ends as soon as the window closes, after about
    // 5 seconds here and 2 below.
    EXPECT_EQ(Mostrar("?", {.tempo = 5}, nullptr, "Joao, confirma a gravação ?", 30000), "SIM");
    EXPECT_EQ(Mostrar("OK", {.tempo = 2}, nullptr, "Joao, confirma a gravação ?", 30000), "NAO");
    // The status panel has no countdown: it waits for its button.
    EXPECT_EQ(Mostrar("STOP", {.tempo = 2}, nullptr), "(aberta)");
}

TEST(DisplayNivaro, CountdownShowsTheSecondsLeftOnTheButton)
{
    TDisplayNivaro sim;
    sim.Montar("Continuar ?", "Responda-me", "?", 0, Amarelo, 3, 0, 0);
    // Without this the real timer could tick between two checks and shift the count.
    sim.TempoResposta->stop(); // ticked by hand
    sim.show();
    // A question starts on Não, and the first tick moves the focus to Sim, the answer the
    // countdown will give. The window's own focusWidget() is read, which does not depend on the
    // window being active.
    EXPECT_EQ(sim.focusWidget(), sim.BtNao);
    sim.TempoRespostaTimer();
    EXPECT_EQ(sim.BtSim->text(), "&Sim [2 seg]");
    EXPECT_EQ(sim.focusWidget(), sim.BtSim);
    sim.TempoRespostaTimer();
    EXPECT_EQ(sim.BtSim->text(), "&Sim [1 seg]");
    EXPECT_TRUE(sim.isVisible());
    // From 3, the ticks show 2, then 1, and the third closes the window with SIM instead of
    // showing 0.
    sim.TempoRespostaTimer();
    EXPECT_FALSE(sim.isVisible());
    EXPECT_EQ(sim.Resposta->text(), "SIM");

    TDisplayNivaro ok;
    ok.Montar("Gravado", "Atenção", "OK", 0, Verde, 2, 0, 0);
    ok.TempoResposta->stop();
    ok.show();
    ok.TempoRespostaTimer();
    EXPECT_EQ(ok.BtOk->text(), "Ok [1 seg]");
    ok.TempoRespostaTimer();
    EXPECT_FALSE(ok.isVisible());
    EXPECT_EQ(ok.Resposta->text(), "NAO");
}

TEST(DisplayNivaro, KindAndCodeChooseTheControlsAndTheWindowStyle)
{
    struct Caso
    {
        const char* tipo;
        int codigo;
        bool interrogacao, exclamacao, simNao, ok, noTopo;
    };
    const Caso casos[] = {
        {"?", 0, true, false, true, false, true},    {"ERRO1", 0, false, true, true, false, true},
        {"OK", 0, false, true, false, true, true},   {"ERRO", 1234, false, true, false, true, false},
        {"Erro", 0, false, true, false, true, true}, {"", 5, false, true, false, true, true},
    };
    for (const auto& c : casos) {
        TDisplayNivaro w;
        w.Montar("Mensagem", "Atenção", c.tipo, c.codigo, Vermelho, 0, 0, 0);
        EXPECT_FALSE(w.layoutStatus());
        EXPECT_EQ(Visivel(w.Interrogacao), c.interrogacao) << c.tipo;
        EXPECT_EQ(Visivel(w.Exclamacao), c.exclamacao) << c.tipo;
        EXPECT_EQ(Visivel(w.BtSim), c.simNao) << c.tipo;
        EXPECT_EQ(Visivel(w.BtNao), c.simNao) << c.tipo;
        EXPECT_EQ(Visivel(w.BtOk), c.ok) << c.tipo;
        EXPECT_EQ(bool(w.windowFlags() & Qt::WindowStaysOnTopHint), c.noTopo) << c.tipo;
        EXPECT_EQ(w.windowTitle(), "Atenção");
        // The answer is NAO before any button is pressed, so a window closed without one does not
        // count as a yes.
        EXPECT_EQ(w.Resposta->text(), "NAO");
    }

    TDisplayNivaro st;
    // The long text and the width of 900 are there to show that the status panel keeps its fixed
    // size, unlike the other kinds.
    st.Montar(QString(600, 'x'), "Acesso liberado", "LIBERADO", 5, Verde, 0, 900, 10);
    EXPECT_TRUE(st.layoutStatus());
    EXPECT_TRUE(Visivel(st.PnBase));
    EXPECT_FALSE(Visivel(st.PnMensagem));
    EXPECT_TRUE(Visivel(st.BtNovoOk));
    EXPECT_FALSE(Visivel(st.BtNovoSim) || Visivel(st.BtNovoNao));
    EXPECT_TRUE(st.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(st.size(), QSize(405, 255));
    EXPECT_EQ(st.LbTitulo->text(), "Acesso liberado");
    EXPECT_EQ(st.Resposta->text(), "");
}

TEST(DisplayNivaro, WidthAndHeightFollowTheTextTheKindAndTheCode)
{
    const QString curto(40, 'a');
    TDisplayNivaro a;
    a.Montar(curto, "Atenção", "OK", 0, Preto, 0, 0, 0);
    // The label's width depends on the font, so the expected width is taken from the label rather
    // than written as a number.
    EXPECT_EQ(a.width(), a.Lb->width() + 119);
    EXPECT_EQ(a.height(), AlturaDe(2));

    TDisplayNivaro b;
    b.Montar(QString(200, 'b'), "Atenção", "OK", 0, Preto, 0, 0, 0);
    // Long text stops widening the window at 509 and adds lines instead, four here against two
    // above.
    EXPECT_EQ(b.width(), 509);
    EXPECT_EQ(b.height(), AlturaDe(4));
    EXPECT_EQ(b.BtOk->x(), (509 - 100) / 2);

    struct Caso
    {
        const char* tipo;
        int codigo, largura, esperada;
    };
    // An esperada of 110 is a marker, not a width: the loop replaces it with the label's width
    // plus 119. A width given by the caller gains 20, so 300 becomes 320, and 700 becomes 720 even
    // with a code.
    const Caso casos[] = {{"?", 0, 0, 200},     {"?", 0, 300, 320}, {"OK", 5, 0, 600},
                          {"OK", 5000, 0, 110}, {"OK", -1, 0, 110}, {"OK", 1234, 700, 720}};
    for (const auto& c : casos) {
        TDisplayNivaro w;
        w.Montar("x", "t", c.tipo, c.codigo, Preto, 0, c.largura, 0);
        const int esperada = c.esperada == 110 ? w.Lb->width() + 119 : c.esperada;
        EXPECT_EQ(w.width(), esperada) << c.tipo << " " << c.codigo;
        // The pair is placed even in OK boxes, where it is hidden. At a width of 320, Sim starts
        // at (320 - 200) / 2 = 60 and Não at 172.
        EXPECT_EQ(w.BtNao->x(), w.BtSim->x() + 112);
        EXPECT_EQ(w.BtSim->x(), (w.width() - 200) / 2);
    }

    TDisplayNivaro topo;
    topo.Montar("x", "t", "OK", 0, Preto, 0, 0, 10);
    EXPECT_EQ(topo.y(), 10);
}

TEST(DisplayNivaro, ColourPaintsTextAndPanel)
{
    struct Caso
    {
        QColor cor, texto, fundo;
    };
    // Taken from a fresh window, as the face colour varies with the platform's style.
    const QColor face = TDisplayNivaro().palette().color(QPalette::Window);
    // Red is darkened for the panel, yellow is kept for the text over black, and black leaves the
    // panel in the window's face colour. The other two colours fill the panel as given, under
    // white text.
    const Caso casos[] = {{Vermelho, Qt::white, QColor(128, 0, 0)},
                          {Amarelo, Amarelo, Qt::black},
                          {QColor(0, 0, 128), Qt::white, QColor(0, 0, 128)},
                          {Verde, Qt::white, Verde},
                          {Preto, Preto, face}};
    for (const auto& c : casos) {
        TDisplayNivaro w;
        w.Montar("x", "t", "OK", 0, c.cor, 0, 0, 0);
        EXPECT_EQ(w.MemoMensagem->palette().color(QPalette::Text), c.texto) << c.cor.name().toStdString();
        EXPECT_EQ(w.MemoMensagem->palette().color(QPalette::Base), c.fundo) << c.cor.name().toStdString();
        // Montar puts an empty line before and after the text, so the memo does not hold the
        // message exactly as passed.
        EXPECT_EQ(w.MemoMensagem->toPlainText(), "\nx\n");
    }
}
