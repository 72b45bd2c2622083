/*
 * Collects text from on-screen keys and hands it to the control it was opened for. AbrirTeclado
 * decides whether to open, and Executar picks one of the two panels, runs the dialog modally and
 * returns whether the user confirmed. Key buttons go through Panel75Click into the panel's text
 * box; Siga or Enter leads to Confirmar, which writes to the target and sets confirmado_. Leaving
 * by Esc writes nothing. Each keyboard object serves a single Executar call, which also schedules
 * its deletion.
 */
#include "widgets/tools/geral_teclado.h"

#include "core/config/settings.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "platform/ui/dialog_service.h"
#include "widgets/password_style.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Panel75Click puts this style back after the flash, so it has to remain the one the constructor
// gives the letter keys.
const char* EstiloTecla = "QPushButton { background: #800000; color: white; border: 2px outset #a04040; "
                          "font-weight: bold; }";
const char* EstiloTeclaApertada =
    "QPushButton { background: yellow; color: black; border: 2px inset #808000; "
    "font-weight: bold; }";

QPushButton* Tecla(QWidget* pai, const QString& legenda, const QString& caractere)
{
    auto* b = new QPushButton(legenda, pai);
    // The hint is the data Panel75Click types, so it can differ from the legend: the "Espaço" key
    // carries a single blank. Changing a hint changes what the key writes.
    b->setToolTip(caractere);
    // Without focus of its own, a clicked key leaves the cursor in the text box, where eventFilter
    // watches for Enter and Esc.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(48, 44);
    return b;
}

// Builds the command buttons. Their hint is help text for the user, unlike a key's, so they are
// kept out of the key lists that are connected to Panel75Click.
QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(40);
    return b;
}

} // namespace

TGeralTeclado::TGeralTeclado(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("GeralTeclado");
    setWindowTitle("Teclado");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("semEsc", true);
    auto* raiz = new QVBoxLayout(this);

    // Both panels are built whatever the mode, and Executar hides one. They share Alt+S and Alt+L,
    // which works because Qt ignores the shortcuts of hidden buttons.
    PnLetras = new QFrame(this);
    PnLetras->setObjectName("PnLetras");
    auto* letras = new QVBoxLayout(PnLetras);
    MemoTexto = new QLineEdit(PnLetras);
    MemoTexto->setObjectName("MemoTexto");
    MemoTexto->setProperty("enterProprio", true);
    letras->addWidget(MemoTexto);
    for (const QString& fileira :
         {QString("1234567890"), QString("QWERTYUIOP"), QString("ASDFGHJKL/"), QString("ZXCVBNM,.")}) {
        auto* linha = new QHBoxLayout;
        for (const QChar c : fileira) {
            QPushButton* t = Tecla(PnLetras, c, c);
            t->setStyleSheet(EstiloTecla);
            TeclasLetras << t;
            linha->addWidget(t);
        }
        letras->addLayout(linha);
    }
    QPushButton* espaco = Tecla(PnLetras, "Espaço", " ");
    espaco->setStyleSheet(EstiloTecla);
    TeclasLetras << espaco;
    letras->addWidget(espaco);
    auto* botoesLetras = new QHBoxLayout;
    LetraSiga = Botao(PnLetras, "LetraSiga", "&Siga", "(ALT + S) ou (Enter)");
    LetraLimpar = Botao(PnLetras, "LetraLimpar", "&Limpar", "Limpar (Alt + L)");
    LetraSaida = Botao(PnLetras, "LetraSaida", "Esc", "Saída");
    for (QPushButton* b : {LetraSiga, LetraLimpar, LetraSaida})
        botoesLetras->addWidget(b);
    letras->addLayout(botoesLetras);
    raiz->addWidget(PnLetras);

    PnNumeros = new QFrame(this);
    PnNumeros->setObjectName("PnNumeros");
    auto* numeros = new QGridLayout(PnNumeros);
    MemoNumero = new QPlainTextEdit(PnNumeros);
    MemoNumero->setObjectName("MemoNumero");
    MemoNumero->setProperty("enterProprio", true);
    MemoNumero->setFixedHeight(48);
    numeros->addWidget(MemoNumero, 0, 0, 1, 4);
    // Grid positions start at row 1 because the text box fills row 0. The letters are ordinary
    // keys here: "F" appends an F just as "7" appends a 7.
    const struct
    {
        const char* nome;
        const char* caractere;
        int linha, coluna;
    } pad[] = {
        {"Bt7", "7", 1, 0}, {"Bt8", "8", 1, 1},       {"Bt9", "9", 1, 2}, {"BtF", "F", 1, 3},
        {"Bt4", "4", 2, 0}, {"Bt5", "5", 2, 1},       {"Bt6", "6", 2, 2}, {"BtG", "G", 2, 3},
        {"Bt1", "1", 3, 0}, {"Bt2", "2", 3, 1},       {"Bt3", "3", 3, 2}, {"BtM", "M", 3, 3},
        {"Bt0", "0", 4, 0}, {"BtVirgula", ",", 4, 1}, {"BtP", "P", 4, 3},
    };
    for (const auto& k : pad) {
        QPushButton* t = Tecla(PnNumeros, k.caractere, k.caractere);
        t->setObjectName(k.nome);
        TeclasNumeros << t;
        numeros->addWidget(t, k.linha, k.coluna);
    }
    NumeroSiga = Botao(PnNumeros, "NumeroSiga", "&Siga", "(ALT + S) ou (Enter)");
    ImagemLimparNumero = Botao(PnNumeros, "ImagemLimparNumero", "&Limpar", "(ALT + L) Limpar");
    ImagemSaidaNumero = Botao(PnNumeros, "ImagemSaidaNumero", "Esc", "Saída (Esc)");
    ImCalculo = Botao(PnNumeros, "ImCalculo", "&Calcular", "(Alt + C) calculadora");
    numeros->addWidget(NumeroSiga, 5, 0);
    numeros->addWidget(ImagemLimparNumero, 5, 1);
    numeros->addWidget(ImCalculo, 5, 2);
    numeros->addWidget(ImagemSaidaNumero, 5, 3);
    raiz->addWidget(PnNumeros);

    // This runs after both lists are filled; a key added to a list later would have no handler.
    // The button is captured by value, as the loop variable changes.
    for (QPushButton* t : TeclasLetras + TeclasNumeros)
        connect(t, &QPushButton::clicked, this, [this, t] { Panel75Click(t); });
    connect(LetraSiga, &QPushButton::clicked, this, &TGeralTeclado::Image1Click);
    connect(NumeroSiga, &QPushButton::clicked, this, &TGeralTeclado::NumeroSigaClick);
    connect(LetraLimpar, &QPushButton::clicked, this, &TGeralTeclado::SpeedButton1Click);
    connect(ImagemLimparNumero, &QPushButton::clicked, this, &TGeralTeclado::ImagemLimparNumeroClick);
    connect(LetraSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(ImagemSaidaNumero, &QPushButton::clicked, this, &QDialog::reject);
    connect(ImCalculo, &QPushButton::clicked, this, &TGeralTeclado::ImFastCalculadoraClick);
    // The filter sits on the boxes themselves because they receive the keystrokes first; a plain
    // text edit would take Enter as a line break.
    MemoTexto->installEventFilter(this);
    MemoNumero->installEventFilter(this);
    AjustarTela(this);
}

bool TGeralTeclado::Executar(QWidget* controle, int topo, int esquerda, const QString& modo,
                             const QString& campo)
{
    // Only Confirmar sets this to true, so closing in another way answers false.
    confirmado_ = false;
    alvo_ = controle;
    topo_ = topo;
    esquerda_ = esquerda;
    modo_ = modo;
    campo_ = campo;
    if (modo != "A") {
        PnLetras->hide();
        PnNumeros->show();
        if (qobject_cast<QLineEdit*>(controle))
            setWindowTitle("Digite " + PrimeiraMaiuscula(controle->toolTip()));
        MemoNumero->setFocus();
    } else {
        PnNumeros->hide();
        PnLetras->show();
        if (campo == "senha") {
            // setStyle does not take ownership of a style, so the text box is made its parent and
            // deletes it along with itself.
            auto* estilo = new EstiloSenha;
            estilo->setParent(MemoTexto);
            MemoTexto->setStyle(estilo);
            MemoTexto->setEchoMode(QLineEdit::Password);
        }
        MemoTexto->setFocus();
    }
    // Measured after one panel is hidden, since layouts leave hidden widgets out; the window then
    // fits the panel in use.
    adjustSize();
    setFixedSize(sizeHint());
    // Deleted on closing: the result is read before the dialog goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ExecModal(*this);
    const bool resultado = confirmado_;
    // The answer is already copied, and deletion waits for the event loop, so this method can
    // still return normally. The caller must not use the dialog afterwards, and it has to have
    // been created with new.
    deleteLater();
    return resultado;
}

void TGeralTeclado::Panel75Click(QPushButton* tecla)
{
    // Membership in the list tells the panels apart. Pad keys return before the flash, which would
    // otherwise end by giving them the letter keys' style.
    if (TeclasNumeros.contains(tecla)) {
        // Moves to the end first, so the character is appended even if the user has clicked in the
        // middle of the number.
        MemoNumero->moveCursor(QTextCursor::End);
        MemoNumero->insertPlainText(tecla->toolTip());
        return;
    }
    MemoTexto->setText(MemoTexto->text() + tecla->toolTip());
    // The key flashes as a key pressed on a real keyboard would.
    tecla->setStyleSheet(EstiloTeclaApertada);
    // repaint draws at once instead of waiting for the event loop, so the yellow is on screen
    // before the pause begins.
    tecla->repaint();
    Clock::pause(100);
    tecla->setStyleSheet(EstiloTecla);
    tecla->repaint();
}

void TGeralTeclado::Confirmar(const QString& texto)
{
    // The guarded pointer turns null if the target is destroyed while the keyboard is open; every
    // cast below then fails and nothing is written.
    QWidget* alvo = alvo_;
    if (auto* grade = qobject_cast<ctrlTDBGrid*>(alvo)) {
        if (auto* modelo = qobject_cast<DatasetModel*>(grade->model()); modelo && modelo->hasDataset()) {
            Dataset& ds = modelo->dataset();
            // A grid is written through its dataset, in the field named by campo_. Only a browsing
            // dataset needs switching to edit; one already being edited or inserted keeps its
            // state. The row is not posted here.
            if (ds.state() == Dataset::State::Browse)
                ds.edit();
            ds.fieldByName(campo_).setAsString(texto);
        }
    } else if (auto* linha = qobject_cast<QLineEdit*>(alvo)) {
        linha->setText(texto);
    } else if (auto* painel = qobject_cast<QLabel*>(alvo)) {
        painel->setText(texto);
    }
    confirmado_ = true;
    accept();
}

void TGeralTeclado::Image1Click()
{
    Confirmar(MemoTexto->text());
}

void TGeralTeclado::NumeroSigaClick()
{
    Confirmar(MemoNumero->toPlainText());
}

void TGeralTeclado::SpeedButton1Click()
{
    MemoTexto->clear();
    MemoTexto->setFocus();
}

void TGeralTeclado::ImagemLimparNumeroClick()
{
    MemoNumero->clear();
    MemoNumero->setFocus();
}

void TGeralTeclado::ImFastCalculadoraClick()
{
    // Any mode but "N" is modal, so the keyboard waits until the calculator closes. No number is
    // taken back from it here.
    AbrirCalculadora("M");
}

bool TGeralTeclado::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == MemoTexto || objeto == MemoNumero) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (objeto == MemoTexto)
                Image1Click();
            else
                NumeroSigaClick();
            // Returning true consumes the key, so neither the box nor the dialog acts on it again.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool AbrirTeclado(QWidget* controle, int topo, int esquerda, const QString& modo, const QString& forcar,
                  const QString& campo)
{
    // Tested before `forcar`, so even "S" does not open the keyboard for a combo box.
    if (qobject_cast<QComboBox*>(controle))
        return false;
    if (!Settings().flag("UsoTouchScreen") && forcar != "S")
        return false;
    // Being a child of the target's window keeps the keyboard with that window; a null control
    // gives a dialog without a parent.
    auto* teclado = new TGeralTeclado(controle ? controle->window() : nullptr);
    return teclado->Executar(controle, topo, esquerda, modo, campo);
}
