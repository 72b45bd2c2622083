#include "platform/ui/control_ref.h"
#include "platform/ui/message_service.h"
#include "platform/widgets/application.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A screen with two edit boxes, shown offscreen so that its controls can take the focus.
struct TelaControles
{
    TelaControles()
    {
        janela.resize(300, 100);
        outro->move(0, 40);
        janela.show();
        outro->setFocus();
    }
    QWidget* focado() const { return janela.focusWidget(); }

    QWidget janela;
    QLineEdit* campo = new QLineEdit(&janela);
    QLineEdit* outro = new QLineEdit(&janela);
};
} // namespace

// The application object focuses and raises the controls the services are handed.
TEST(ControlActionsTest, TheApplicationFocusesOnlyAControlThatCanTakeTheFocus)
{
    ASSERT_TRUE(dynamic_cast<Application*>(QCoreApplication::instance()));
    const struct
    {
        const char* caso;
        void (*preparar)(QLineEdit*);
        bool focado;
    } casos[] = {
        {"visible and enabled", [](QLineEdit*) {}, true},
        {"disabled", [](QLineEdit* c) { c->setEnabled(false); }, false},
        {"hidden", [](QLineEdit* c) { c->hide(); }, false},
        {"takes no focus", [](QLineEdit* c) { c->setFocusPolicy(Qt::NoFocus); }, false},
    };
    for (const auto& c : casos) {
        TelaControles tela;
        c.preparar(tela.campo);
        MessageService::focus(tela.campo);
        EXPECT_EQ(tela.focado(), c.focado ? tela.campo : tela.outro) << c.caso;
    }
}

TEST(ControlActionsTest, TheApplicationBringsTheControlToTheFrontOfItsSiblings)
{
    TelaControles tela;
    ASSERT_EQ(tela.janela.children().last(), tela.outro);
    MessageService::raise(tela.campo);
    EXPECT_EQ(tela.janela.children().last(), tela.campo);
    // An object that is no widget is passed over.
    QObject nada;
    EXPECT_NO_THROW(MessageService::focus(&nada));
    EXPECT_NO_THROW(MessageService::raise(&nada));
}
