#include "widgets/tools/calculadora.h"

#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora_fita.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TCalculadora> Calculadora;

namespace {
QPushButton* Botao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(44, 36);
    return b;
}
} // namespace

TCalculadora::TCalculadora(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("Calculadora");
    setWindowTitle("Calculadora");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("semEsc", true); // Esc is one of the calculator's own keys
    auto* raiz = new QVBoxLayout(this);
    PnHP = new QFrame(this);
    PnHP->setObjectName("PnHP");
    raiz->addWidget(PnHP);
    auto* g = new QGridLayout(PnHP);

    Bobina = new QPlainTextEdit(PnHP);
    Bobina->setObjectName("Bobina");
    Bobina->setReadOnly(true);
    Bobina->setFont(QFont("DejaVu Sans Mono", 10));
    Bobina->setMinimumHeight(160);
    Bobina->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->addWidget(Bobina, 0, 0, 1, 5);

    HpOperacao = new QLabel(PnHP);
    HpOperacao->setObjectName("HpOperacao");
    HpOperacao->setAlignment(Qt::AlignCenter);
    HpOperacao->setFrameShape(QFrame::Panel);
    HpOperacao->setMinimumWidth(30);
    HpDisplay = new QLabel("0", PnHP);
    HpDisplay->setObjectName("HpDisplay");
    HpDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HpDisplay->setFrameShape(QFrame::Panel);
    HpDisplay->setFrameShadow(QFrame::Sunken);
    QFont f = HpDisplay->font();
    f.setPointSize(16);
    f.setBold(true);
    HpDisplay->setFont(f);
    g->addWidget(HpOperacao, 1, 0);
    g->addWidget(HpDisplay, 1, 1, 1, 4);

    // The typing box keeps the focus; the keys typed in it (or on the tape) go to the machine.
    Edit1 = new QLineEdit(PnHP);
    Edit1->setObjectName("Edit1");
    Edit1->setFixedSize(1, 1);
    Edit1->setProperty("enterProprio", true); // Enter is the calculator's "="
    g->addWidget(Edit1, 2, 0);

    HpRetrocede = Botao(PnHP, "HpRetrocede", "&Retroceder", "Retroceder");
    HpClear = Botao(PnHP, "HpClear", "&Limpar", "Limpar");
    HpMaisMenos = Botao(PnHP, "HpMaisMenos", "+/-", "+/-");
    HpOff = Botao(PnHP, "HpOff", "&OFF", "Desligar");
    g->addWidget(HpRetrocede, 3, 0, 1, 2);
    g->addWidget(HpClear, 3, 2, 1, 2);
    g->addWidget(HpOff, 3, 4);

    // Keys laid out as on the desk machine; each carries its key text in its hint.
    const struct
    {
        const char* nome;
        const char* tecla;
        int linha, coluna;
    } teclas[] = {
        {"SpeedButton8", "7", 4, 0},  {"SpeedButton9", "8", 4, 1},  {"SpeedButton10", "9", 4, 2},
        {"SpeedButton13", "/", 4, 3}, {"SpeedButton19", "%", 4, 4}, {"SpeedButton5", "4", 5, 0},
        {"SpeedButton6", "5", 5, 1},  {"SpeedButton7", "6", 5, 2},  {"SpeedButton14", "*", 5, 3},
        {"TeclaHP", "1", 6, 0},       {"SpeedButton2", "2", 6, 1},  {"SpeedButton3", "3", 6, 2},
        {"SpeedButton15", "-", 6, 3}, {"SpeedButton4", "0", 7, 0},  {"SpeedButton22", ",", 7, 1},
        {"SpeedButton16", "+", 7, 3}, {"SpeedButton17", "=", 6, 4},
    };
    for (const auto& t : teclas) {
        QPushButton* b = Botao(PnHP, t.nome, t.tecla, t.tecla);
        g->addWidget(b, t.linha, t.coluna);
        Teclas << b;
        connect(b, &QPushButton::clicked, this, [this, b] { HPClick(b); });
    }
    g->addWidget(HpMaisMenos, 7, 2);

    connect(HpClear, &QPushButton::clicked, this, &TCalculadora::HpClearClick);
    connect(HpRetrocede, &QPushButton::clicked, this, &TCalculadora::HpRetrocedeClick);
    connect(HpMaisMenos, &QPushButton::clicked, this, &TCalculadora::HpMaisMenosClick);
    connect(HpOff, &QPushButton::clicked, this, &TCalculadora::HpOffClick);
    Edit1->installEventFilter(this);
    Bobina->installEventFilter(this);
    AjustarTela(this);
    Atualizar();
    setFixedSize(sizeHint());
}

void TCalculadora::Atualizar()
{
    const FitaCalculadora& fita = EstadoCalculadora();
    HpDisplay->setText(fita.display);
    HpOperacao->setText(fita.operacao);
    Bobina->setPlainText(fita.bobina.join('\n'));
    Bobina->moveCursor(QTextCursor::End);
    // The tape scrolls once it holds 16 lines.
    Bobina->setVerticalScrollBarPolicy(fita.bobina.size() >= 16 ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
}

void TCalculadora::HPClick(QPushButton* botao)
{
    EstadoCalculadora().MostraDisplay(botao->toolTip());
    Atualizar();
    Edit1->setFocus();
}

void TCalculadora::HpClearClick()
{
    EstadoCalculadora().HpClear();
    Atualizar();
}

void TCalculadora::HpRetrocedeClick()
{
    EstadoCalculadora().HpRetrocede();
    Atualizar();
}

void TCalculadora::HpMaisMenosClick()
{
    EstadoCalculadora().HpMaisMenos();
    Atualizar();
}

void TCalculadora::HpOffClick()
{
    close();
}

bool TCalculadora::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == Edit1 || objeto == Bobina) && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (!EstadoCalculadora().Digitar(tecla->key(), tecla->text()))
            close();
        else
            Atualizar();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void AbrirCalculadora(const QString& modo)
{
    if (!Calculadora)
        Calculadora = new TCalculadora();
    Calculadora->HpClearClick();
    if (modo == "N") {
        Calculadora->show();
        Calculadora->raise();
        Calculadora->Edit1->setFocus();
        return;
    }
    ExecModal(*Calculadora);
}
