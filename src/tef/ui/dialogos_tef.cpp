/*
 * Runs the modal dialogs in which the operator answers a card gateway: a menu pick, a typed field
 * or an administrative function. The free functions build a dialog on the stack, fill its public
 * members, hide the calling form, run the dialog through ExecModal and show the form again before
 * reading the answer from the widgets. The caller's variable is written only on OK, so a cancelled
 * dialog leaves in it what was there before. Typed fields add one step: limits, mask and initial
 * text must be in place before AplicarLimites turns them into edit box rules, and accept checks
 * the minimum length on OK.
 */
#include "tef/ui/dialogos_tef.h"

#include "core/services/mensagem.h"
#include "platform/ui/dialog_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Builds the button row shared by the menu and the field dialog and hands the buttons back through
// the reference parameters, which are the dialog's own members. The dialog owns the buttons as
// their parent.
void BotoesDialogoTef(QDialog& d, QBoxLayout& layout, QPushButton*& ok, QPushButton*& cancelar,
                      QPushButton*& repetir)
{
    auto* botoes = new QHBoxLayout;
    ok = new QPushButton("&OK", &d);
    cancelar = new QPushButton("Cancelar", &d);
    repetir = new QPushButton("Repetir", &d);
    ok->setObjectName("BitBtn1");
    cancelar->setObjectName("BitBtn2");
    repetir->setObjectName("BitBtn3");
    // The connection calls accept virtually, so in the field dialog OK goes through its own
    // override and the length check there.
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
    // Closes with a result of its own, 3, distinct from Rejected (0) and Accepted (1). It does not
    // pass through accept, so a field too short to be confirmed can still go back.
    QObject::connect(repetir, &QPushButton::clicked, &d, [&d] { d.done(TTefNaoFiscalMenu::Repetir); });
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    botoes->addWidget(repetir);
    layout.addLayout(botoes);
}
} // namespace

TTefNaoFiscalMenu::TTefNaoFiscalMenu(QWidget* dono) : QDialog(dono)
{
    setWindowTitle("Menu cartões");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    layout->addWidget(Panel1);
    auto* divisor = new QSplitter(this);
    ListBox1 = new QListWidget(divisor);
    ListBox1->setObjectName("ListBox1");
    Memo1 = new QPlainTextEdit(divisor);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Stays hidden until showEvent finds text in it, so a menu without side text gives its whole
    // width to the list.
    Memo1->hide();
    layout->addWidget(divisor, 1);
    BotoesDialogoTef(*this, *layout, BitBtn1, BitBtn2, BitBtn3);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// Finishes the setup that depends on what the caller filled in after construction: the side text,
// the options and the initial position.
void TTefNaoFiscalMenu::showEvent(QShowEvent* evento)
{
    if (!Memo1->toPlainText().isEmpty()) {
        // The side text takes half the dialog less 10 pixels: a dialog 600 wide gives it 290.
        Memo1->setFixedWidth(qRound(width() / 2.0) - 10);
        Memo1->show();
    }
    ListBox1->setFocus();
    // With three options, an ItemInicial of 2 selects the last one, while 3 or -1 falls back to
    // row 0. An empty list is left without a current row, which OK then reports as -1.
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(ItemInicial >= 0 && ItemInicial < ListBox1->count() ? ItemInicial : 0);
    QDialog::showEvent(evento);
}

TTefNaoFiscalDadosDiversos::TTefNaoFiscalDadosDiversos(QWidget* dono) : QDialog(dono)
{
    setWindowTitle("OnObtemCampo");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    layout->addWidget(Panel1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    layout->addWidget(Edit1);
    BotoesDialogoTef(*this, *layout, BitBtn1, BitBtn2, BitBtn3);
}

// Retry and Cancel both leave `item` alone; only `voltar` tells them apart, and it is set to false
// as well as to true, so an old value in it does not survive.
void ExibirMenuTef(QWidget* formulario, const QString& titulo, const QStringList& opcoes,
                   const QStringList& memo, int& item, bool comRetry, bool* voltar, int itemInicial)
{
    TTefNaoFiscalMenu menu(formulario);
    menu.ItemInicial = itemInicial;
    menu.Panel1->setText(titulo);
    menu.ListBox1->addItems(opcoes);
    menu.Memo1->setPlainText(memo.join('\n'));
    menu.BitBtn3->setVisible(comRetry);
    // The form steps aside while the operator answers, and comes back whatever the answer.
    if (formulario)
        formulario->hide();
    const int resultado = ExecModal(menu);
    if (formulario)
        formulario->show();
    if (voltar)
        *voltar = resultado == TTefNaoFiscalMenu::Repetir;
    if (resultado == QDialog::Accepted)
        item = menu.ListBox1->currentRow();
}

// Lays out its own buttons in a column beside the list instead of using BotoesDialogoTef, since
// this menu has no Retry.
TTefNaoFiscalOpcoes::TTefNaoFiscalOpcoes(QWidget* dono) : QDialog(dono)
{
    setWindowTitle("Menu Opções");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* corpo = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    esquerda->addWidget(ListBox1, 1);
    pnlInformacao = new QLabel(this);
    pnlInformacao->setObjectName("pnlInformacao");
    esquerda->addWidget(pnlInformacao);
    corpo->addLayout(esquerda, 1);
    auto* botoes = new QVBoxLayout;
    BitBtn1 = new QPushButton("&OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("Cancelar", this);
    BitBtn2->setObjectName("BitBtn2");
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    corpo->addLayout(botoes);
}

// The first option is selected on showing, so OK pressed straight away answers 0 when there are
// options.
void TTefNaoFiscalOpcoes::showEvent(QShowEvent* evento)
{
    ListBox1->setFocus();
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    QDialog::showEvent(evento);
}

// Works as ExibirMenuTef does, without side text, Retry or a chosen initial position.
void ExibirOpcoesTef(QWidget* formulario, const QString& titulo, const QStringList& opcoes, int& item)
{
    TTefNaoFiscalOpcoes menu(formulario);
    menu.pnlInformacao->setText(titulo);
    menu.ListBox1->addItems(opcoes);
    if (formulario)
        formulario->hide();
    const int resultado = ExecModal(menu);
    if (formulario)
        formulario->show();
    if (resultado == QDialog::Accepted)
        item = menu.ListBox1->currentRow();
}

namespace {
// The box's blank in a masked field: what an untyped place shows.
constexpr QChar kBrancoMascara = u'_';

// The field's mask as the edit box takes it: each "@" an optional place taking `lugar`, every
// other character shown as it stands.
QString MascaraEdicaoTef(const QString& mascara, QChar lugar)
{
    // Characters with a meaning of their own in Qt's input mask. One standing in the gateway's
    // mask as plain text needs a backslash, or a literal "9" would become a place to type a digit
    // into.
    static const QString especiais = "AaNnXx90Dd#HhBb><!\\[]{};";
    QString edicao;
    for (const QChar c : mascara) {
        if (c == u'@') {
            edicao += lugar;
            continue;
        }
        if (especiais.contains(c))
            edicao += u'\\';
        edicao += c;
    }
    // The part after ";" tells Qt which character shows an empty place. With "9" as `lugar`,
    // "@@/@@" becomes "99/99;_".
    return edicao + u';' + kBrancoMascara;
}
} // namespace

// Turns the limits already stored in the members into rules of the edit box. It must run after
// they and the initial text are set, because it reads that text to refill the mask, to place the
// cursor and to decide on the "0,00" start.
void TTefNaoFiscalDadosDiversos::AplicarLimites()
{
    if (Mascara.contains(u'@')) {
        // The text is kept before the mask is installed and then set again through it, so that
        // "1234" under "@@/@@" shows as "12/34".
        const QString inicial = Edit1->text();
        Edit1->setInputMask(MascaraEdicaoTef(Mascara, LugarMascara));
        Edit1->setText(inicial);
        // Typing starts at the first place not yet filled (a masked box puts the cursor at its end).
        const QString tela = Edit1->displayText();
        int livre = 0;
        // Walks over the mask's own characters and the filled places. With "@@/@@" and an initial
        // "12" the box shows "12/__" and the cursor lands at 3, after the slash; with nothing left
        // to fill it lands at the end.
        while (livre < Mascara.size() && livre < tela.size() &&
               (Mascara.at(livre) != u'@' || tela.at(livre) != kBrancoMascara))
            ++livre;
        Edit1->setCursorPosition(livre);
    } else {
        // Zero means no maximum was given. An initial text longer than the maximum is cut to it by
        // the edit box. A masked field skips this, its number of places being the limit.
        if (TamanhoMaximo > 0)
            Edit1->setMaxLength(TamanhoMaximo);
        if (!PadraoCaracteres.isEmpty())
            Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(PadraoCaracteres), Edit1));
    }
    // An edit box holds one validator, so this one takes the place of any set above. It accepts
    // digits, points and commas in any order, and also an empty text.
    if (Operacao == CampoValor || Operacao == CampoCMC7) {
        Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.,]*"), Edit1));
        if (Operacao == CampoValor && Edit1->text().isEmpty())
            Edit1->setText("0,00");
    }
}

QString TTefNaoFiscalDadosDiversos::TextoDigitado() const
{
    if (Edit1->inputMask().isEmpty())
        return Edit1->text();
    // The shown text keeps one character per place of the mask; a hidden one shows no typed
    // character, so its text is taken less the mask's own characters.
    QString digitado;
    // Mask and shown text are compared position by position: "@@/@@" showing "12/3_" gives "123",
    // the slash and the unfilled place being left out.
    if (Edit1->echoMode() == QLineEdit::Normal) {
        const QString tela = Edit1->displayText();
        for (int i = 0; i < Mascara.size() && i < tela.size(); ++i)
            if (Mascara.at(i) == u'@' && tela.at(i) != kBrancoMascara)
                digitado += tela.at(i);
    } else {
        // "@" is let through although the mask contains it, because there it marks a place and is
        // not a character shown.
        for (const QChar c : Edit1->text())
            if (c == u'@' || !Mascara.contains(c))
                digitado += c;
    }
    return digitado;
}

// The minimum is compared with the characters typed, not with the mask's. With a minimum of 4,
// "12/__" counts 2, so the message appears and the dialog stays open; an empty answer passes only
// under AceitaVazio or when there is no minimum.
void TTefNaoFiscalDadosDiversos::accept()
{
    const int digitados = int(TextoDigitado().size());
    if (TamanhoMinimo > 0 && digitados < TamanhoMinimo && !(AceitaVazio && digitados == 0)) {
        MostrarMensagem("O Tamanho Mínimo para este campo e: " + QString::number(TamanhoMinimo), "Atenção",
                        "OK");
        Edit1->setFocus();
        return;
    }
    QDialog::accept();
}

namespace {
// Common end of the ObterCampoTef overloads, which prepare `dados` beforehand. It returns false
// for Retry as well as for Cancel, so a caller that offers Retry has to look at `voltar`.
bool ExecutarCampoTef(QWidget* formulario, TTefNaoFiscalDadosDiversos& dados, const QString& titulo,
                      QString& resposta, bool comRetry, bool* voltar)
{
    dados.setWindowTitle("Dados " + titulo);
    dados.Panel1->setText(titulo);
    dados.BitBtn3->setVisible(comRetry);
    if (formulario)
        formulario->hide();
    const int resultado = ExecModal(dados);
    if (formulario)
        formulario->show();
    if (voltar)
        *voltar = resultado == TTefNaoFiscalMenu::Repetir;
    // The dialog has closed but still exists, being owned by the caller, so its edit box can be
    // read here.
    if (resultado == QDialog::Accepted)
        resposta = dados.TextoDigitado();
    return resultado == QDialog::Accepted;
}
} // namespace

// AplicarLimites is not called and the minimum stays 0, so the box accepts any text, including
// none. `resposta` goes in as the initial text and comes out as the answer.
bool ObterCampoTef(QWidget* formulario, const QString& titulo, QString& resposta, bool comRetry, bool* voltar,
                   bool oculto)
{
    TTefNaoFiscalDadosDiversos dados(formulario);
    if (oculto)
        dados.Edit1->setEchoMode(QLineEdit::Password);
    dados.Edit1->setText(resposta);
    return ExecutarCampoTef(formulario, dados, titulo, resposta, comRetry, voltar);
}

bool ObterCampoTef(QWidget* formulario, const QString& titulo, const LimitesCampoTef& limites,
                   QString& resposta, bool comRetry, bool* voltar)
{
    TTefNaoFiscalDadosDiversos dados(formulario);
    dados.TamanhoMinimo = limites.TamanhoMinimo;
    dados.TamanhoMaximo = limites.TamanhoMaximo;
    dados.TipoCampo = limites.TipoCampo;
    dados.Operacao = limites.Operacao;
    // Set before AplicarLimites, which puts "0,00" in an amount only when the box is still empty.
    dados.Edit1->setText(resposta);
    dados.AplicarLimites();
    return ExecutarCampoTef(formulario, dados, titulo, resposta, comRetry, voltar);
}

// Operacao keeps its default, CampoTexto, so the amount and cheque rules stay out and the format
// alone governs the box.
bool ObterCampoTef(QWidget* formulario, const QString& titulo, const FormatoCampoTef& formato,
                   QString& resposta)
{
    TTefNaoFiscalDadosDiversos dados(formulario);
    dados.TamanhoMinimo = formato.TamanhoMinimo;
    dados.TamanhoMaximo = formato.TamanhoMaximo;
    dados.Mascara = formato.Mascara;
    dados.PadraoCaracteres = formato.PadraoCaracteres();
    dados.LugarMascara = formato.LugarMascara();
    dados.AceitaVazio = formato.AceitaVazio;
    // A field that takes no kind of character can only be confirmed or cancelled; OK then answers
    // with the initial value.
    dados.Edit1->setReadOnly(formato.SomenteLeitura());
    if (formato.Oculto)
        dados.Edit1->setEchoMode(QLineEdit::Password);
    dados.Edit1->setText(resposta);
    dados.AplicarLimites();
    return ExecutarCampoTef(formulario, dados, titulo, resposta, false, nullptr);
}

TTefNaoFiscalBaneseOpcoes::TTefNaoFiscalBaneseOpcoes(QWidget* dono) : QDialog(dono)
{
    setWindowTitle("Opções - Banese");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    RadioButton1 = new QRadioButton("Reimpressão", this);
    RadioButton2 = new QRadioButton("Cancelamento", this);
    RadioButton3 = new QRadioButton("Fechamento", this);
    // One option is checked from the start and radio buttons under the same parent exclude one
    // another, so OK always finds a choice.
    RadioButton1->setChecked(true);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        layout->addWidget(r);
    BitBtn1 = new QPushButton("&OK", this);
    BitBtn1->setObjectName("BitBtn1");
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(BitBtn1);
}

void EscolherFuncaoBanese(QWidget* formulario, int& item)
{
    TTefNaoFiscalBaneseOpcoes opcoes(formulario);
    if (formulario)
        formulario->hide();
    const int resultado = ExecModal(opcoes);
    if (formulario)
        formulario->show();
    // With the first two unchecked, the third must be the checked one, hence 3 without a test.
    // Closing the dialog by other means than OK leaves `item` unchanged.
    if (resultado == QDialog::Accepted)
        item = opcoes.RadioButton1->isChecked() ? 1 : opcoes.RadioButton2->isChecked() ? 2 : 3;
}
