/*
 * Helpers that screens call around their widgets: they close or find open windows, search lists,
 * memos and grid columns, read the keyboard lock lights and silence a Dataset while code walks
 * through it. Most answer straight from what they are given and keep nothing. Two things outlive a
 * call: the guarded pointers to screens and controls, of which RetornarFormularioAnterior consumes
 * one, and the single set of saved handlers. DesligarEventos fills that set and ReligarEventos
 * puts it back, so the two must be called in that order and on the same dataset.
 */
#include "widgets/form_routines.h"
#include "widgets/janela_retorno_estoque.h"

#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>

#include <array>
#include <functional>
#include <iterator>

// Guarded pointers: when the widget is destroyed they turn null by themselves, so a screen freed
// in the meantime reads as none.
QPointer<QWidget> FormularioRetorno;
QPointer<QWidget> FocoRetornoRelatorio;
QPointer<QWidget> FormRetornoRelatorio;
QPointer<QWidget> JanelaRetornoEstoque;

QPushButton* BotaoNaBarra(QBoxLayout* barra, QWidget* pai, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    // Enter moves through the screen's boxes; it never clicks a bar button.
    b->setAutoDefault(false);
    barra->addWidget(b);
    return b;
}

namespace {

// Every Before/After handler the walk could set off; the calculated fields stay attached.
using Evento = std::function<void(Dataset&)> Dataset::*;
// Pointers to members let one loop save and clear the handlers and another restore them. A handler
// that is not listed here keeps firing during a walk.
constexpr Evento EventosDesligados[] = {
    &Dataset::beforeInsert, &Dataset::afterInsert,  &Dataset::beforeEdit,   &Dataset::afterEdit,
    &Dataset::afterCancel,  &Dataset::beforeScroll, &Dataset::afterScroll,  &Dataset::beforePost,
    &Dataset::afterPost,    &Dataset::afterCommit,  &Dataset::beforeDelete, &Dataset::afterDelete,
    &Dataset::onNewRecord,  &Dataset::afterOpen,
};
constexpr std::size_t TotalEventos = std::size(EventosDesligados);

// handlers[i] holds what was taken from EventosDesligados[i], so both loops must run over the same
// table in the same order.
struct EventosSalvos
{
    std::array<std::function<void(Dataset&)>, TotalEventos> handlers;
    std::function<void(Dataset&)> onCalcFields;
};
EventosSalvos salvos;

// The lock lights of the keyboards, as the kernel shows them.
bool LuzTeclado(const QString& nome)
{
    const QDir leds("/sys/class/leds");
    // One entry per keyboard: for "capslock" the pattern matches a name such as
    // "input3::capslock". One lit keyboard is enough for true; with no entry at all the loop is
    // skipped and the answer is false.
    for (const QString& led :
         leds.entryList({"*::" + nome}, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)) {
        QFile brilho(leds.filePath(led + "/brightness"));
        // The kernel gives the brightness as text with a line end, so "1\n" is trimmed and read as
        // 1. A file that cannot be opened counts as a light that is off.
        if (brilho.open(QIODevice::ReadOnly) && brilho.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

QLabel* Painel(QStatusBar* barra, const QString& nome)
{
    // The object name is the key: the first call creates the label, owned by the bar, and later
    // calls find that one again instead of adding another.
    auto* painel = barra->findChild<QLabel*>(nome);
    if (!painel) {
        painel = new QLabel(barra);
        painel->setObjectName(nome);
        barra->addPermanentWidget(painel);
    }
    return painel;
}

} // namespace

bool AlgumMarcado(QListWidget* lista)
{
    if (!lista)
        return false;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

void FecharFormsDaClasse(const QMetaObject& classe, bool liberar)
{
    // Closing one window may close or free another: each is held by a guarded pointer.
    QList<QPointer<QWidget>> janelas;
    // The meta-object's address is compared, so a derived class with its own Q_OBJECT is not
    // matched.
    for (QWidget* w : FormulariosAbertos())
        if (w->metaObject() == &classe)
            janelas << w;
    for (const QPointer<QWidget>& w : janelas) {
        if (!w)
            continue;
        w->close();
        // The pointer is tested again because close() may already have destroyed the window. One
        // with WA_DeleteOnClose is left to Qt, which frees it once the close is accepted; the
        // others are freed here even if they refused to close.
        if (liberar && w && !w->testAttribute(Qt::WA_DeleteOnClose))
            w->deleteLater();
    }
}

bool FormAbertoPorTitulo(const QString& titulo)
{
    for (QWidget* w : FormulariosAbertos())
        if (w->windowTitle() == titulo)
            return true;
    return false;
}

void RetornarFormularioAnterior()
{
    if (FormularioRetorno) {
        FormAberto(FormularioRetorno, wsMaximized, 1);
        // Forgotten after one use, so a second call goes to the other branch.
        FormularioRetorno = nullptr;
    } else if (ConfigLocalAtiva("troperativo")) {
        FormAbertoPorNome("TropperUsuario", wsNormal, true);
    }
}

bool CapsLockLigado()
{
    return LuzTeclado("capslock");
}
bool NumLockLigado()
{
    return LuzTeclado("numlock");
}

// The texts are a snapshot of the lights at the time of the call; a screen calls again to refresh
// them. Painel1 is created first and so stands to the left of Painel2.
void StatusTeclado(QStatusBar* barra)
{
    if (!barra)
        return;
    QFont f = barra->font();
    f.setPointSize(8);
    barra->setFont(f);
    Painel(barra, "Painel1")->setText(CapsLockLigado() ? "MAIÚSCULAS" : "minúsculas");
    Painel(barra, "Painel2")->setText(NumLockLigado() ? "NUM" : "");
}

int IndiceNaLista(QListWidget* lista, const QString& texto)
{
    if (!lista)
        return -1;
    // Any part of the item matches, in either case: "ana" finds "Mariana". The first match wins,
    // and an empty text matches the first item.
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text().toLower().contains(texto.toLower()))
            return i;
    return -1;
}

int IndiceNoMemo(QPlainTextEdit* memo, const QString& texto)
{
    if (!memo)
        return -1;
    // Lines are split at the line breaks of the text, so a long line wrapped on screen still
    // counts as one.
    const QStringList linhas = memo->toPlainText().split('\n');
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].toLower().contains(texto.toLower()))
            return i;
    return -1;
}

bool ExisteNaLista(QListWidget* lista, const QString& texto)
{
    if (!lista)
        return false;
    // Both sides get the same treatment before an exact comparison, so here a part of an item's
    // text is not a match, unlike in IndiceNaLista.
    const QString procurado = TirarEspacos(MaiusculasSql(texto));
    for (int i = 0; i < lista->count(); ++i)
        if (TirarEspacos(MaiusculasSql(lista->item(i)->text())) == procurado)
            return true;
    return false;
}

int IndiceColuna(ctrlTDBGrid* grade, const QString& campo)
{
    if (!grade || !grade->model())
        return -1;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (grade->nomeCampo(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int IndiceModulo(const QString& modulo)
{
    // Only the argument is normalised; the list's entries are compared as they stand and must
    // already be in this form to match.
    const QString nome = TirarNumerosBarras(modulo.toUpper());
    const QStringList& lista = EstadoVariaveis().ListaModulos;
    for (int i = 0; i < 24 && i < lista.size(); ++i)
        if (lista[i] == nome)
            return i;
    return 24;
}

void DesligarEventos(Dataset& d)
{
    for (std::size_t i = 0; i < TotalEventos; ++i) {
        salvos.handlers[i] = d.*EventosDesligados[i];
        d.*EventosDesligados[i] = nullptr;
    }
    // The calculated fields keep their handler: the walk still reads them.
    salvos.onCalcFields = d.onCalcFields;
    // The grids bound to it stop following the walk.
    d.disableControls();
}

// Handlers assigned between the two calls, onCalcFields included, are overwritten by the saved
// ones. Called on another dataset, it would give that one the first one's handlers.
void ReligarEventos(Dataset& d)
{
    for (std::size_t i = 0; i < TotalEventos; ++i)
        d.*EventosDesligados[i] = salvos.handlers[i];
    d.onCalcFields = salvos.onCalcFields;
    // The grids follow again, from where the walk left the cursor.
    d.enableControls();
}
