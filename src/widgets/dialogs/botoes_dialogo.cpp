/*
 * Builds the buttons the picking dialogs share and lets Enter in a box press one of them. The
 * Enter handling is an event filter placed on the box, so it sees the key before the box does.
 */
#include "widgets/dialogs/botoes_dialogo.h"

#include "widgets/glyphs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

QPushButton* BotaoDialogo(QWidget* pai, const QString& nome, const QString& legenda, const QString& dica,
                          const QString& glifo)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setIcon(QPixmap::fromImage(DesenharGlifo(glifo)));
    b->setAutoDefault(false);
    return b;
}

void BotoesSigaSaida(QDialog* janela, QPushButton*& siga, QPushButton*& saida)
{
    siga = BotaoDialogo(janela, "BtSiga", "&Siga", "Executar função", "siga32");
    saida = BotaoDialogo(janela, "BtSaida", "Esc", "Saída", "saida32");
    QObject::connect(saida, &QPushButton::clicked, janela, &QDialog::reject);
}

void LinhaDeBotoes(QFormLayout* forma, QPushButton* primeiro, QPushButton* segundo)
{
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(primeiro);
    botoes->addWidget(segundo);
    forma->addRow(botoes);
}

namespace {
// Child of the box it filters, so it is deleted with it; the guarded pointer turns null if the
// button goes first.
class EnterPressionaBotao : public QObject
{
public:
    EnterPressionaBotao(QWidget* caixa, QPushButton* botao) : QObject(caixa), botao_(botao) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        // With the list open, Enter must reach the combo to pick the highlighted entry.
        if (auto* cb = qobject_cast<QComboBox*>(objeto); cb && cb->view() && cb->view()->isVisible())
            return false;
        if (botao_ && botao_->isEnabled())
            botao_->click();
        // Enter is consumed even when the button is disabled, so it goes no further than this
        // filter.
        return true;
    }

private:
    QPointer<QPushButton> botao_;
};
} // namespace

void EnterConfirma(QWidget* caixa, QPushButton* siga)
{
    caixa->setProperty("enterProprio", true);
    // Calling this twice for one box adds a second filter; Qt runs the newest first and it
    // consumes Enter, so the last button given wins.
    caixa->installEventFilter(new EnterPressionaBotao(caixa, siga));
}
