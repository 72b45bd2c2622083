/*
 * Gives the program's forms their common behaviour: scaling to the screen, focus colours, Enter
 * and Escape, scrolling of oversized windows, window searches, help menus and button pictures.
 * AjustarTela marks a form and scales it once; a single application-wide event filter reads that
 * mark at key and focus events. The functions share state through dynamic properties on the
 * windows, such as the closing mark that the filter writes and FormulariosAbertos reads. The
 * button functions look for picture files on disk, try a download for a missing one and fall back
 * on a drawn placeholder.
 */
#include "widgets/screen_helpers.h"

#include "core/files/ajuda.h"
#include "core/files/file_routines.h"
#include "core/net/download.h"
#include "core/net/internet.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/image_gen.h"
#include "widgets/frm_aviso.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Marks a window closed that frees itself on close and is waiting for its deletion.
constexpr const char* kFechadaParaLiberar = "fechadaParaLiberar";

// Each kind of control says it in its own way: a grid is read-only without edit triggers, a combo
// when nothing can be typed into it. Other widgets answer through a "readOnly" property, and count
// as writable when they have none.
bool SomenteLeitura(QWidget* c)
{
    if (auto* e = qobject_cast<QLineEdit*>(c))
        return e->isReadOnly();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(c))
        return s->isReadOnly();
    if (auto* m = qobject_cast<QPlainTextEdit*>(c))
        return m->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(c))
        return t->isReadOnly();
    if (auto* v = qobject_cast<QAbstractItemView*>(c))
        return v->editTriggers() == QAbstractItemView::NoEditTriggers;
    if (auto* cb = qobject_cast<QComboBox*>(c))
        return !cb->isEditable();
    return c->property("readOnly").toBool();
}

// A combo counts only while it is editable; a plain drop-down list keeps its colour on focus.
bool CaixaDeEdicao(QWidget* c)
{
    return qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
           qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c) ||
           (qobject_cast<QComboBox*>(c) && static_cast<QComboBox*>(c)->isEditable());
}

void SelecionarTudo(QWidget* c)
{
    if (auto* e = qobject_cast<QLineEdit*>(c))
        e->selectAll();
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(c))
        s->selectAll();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(c))
        m->selectAll();
    else if (auto* t = qobject_cast<QTextEdit*>(c))
        t->selectAll();
    else if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->lineEdit())
        cb->lineEdit()->selectAll();
}

bool Multilinha(QWidget* c)
{
    return qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c);
}

// A grid's cell box (or the line of a cell's drop-down) stands on the grid's viewport: its keys
// are the grid's, handled by the grid's editors.
bool EditorDeCelula(QWidget* w)
{
    // The climb starts at the parent and stops at the window, so the grid itself is not taken for
    // one of its own editors.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p && p != w->window(); p = p->parentWidget())
        if (auto* grade = qobject_cast<QAbstractItemView*>(p->parentWidget());
            grade && grade->viewport() == p)
            return true;
    return false;
}

bool MarcadoPorAjustarTela(QWidget* w)
{
    // The mark sits on the window and not on each control, so controls added after AjustarTela are
    // covered too.
    return w && w->window() && w->window()->property("ajustarTela").toBool();
}

// The next control of the form's tab order that can take the focus.
QWidget* ProximoControle(QWidget* atual)
{
    QWidget* janela = atual->window();
    // The focus chain is a ring, so the walk ends on coming back to the start; null then means
    // that no other control qualifies.
    for (QWidget* w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
        if (w->window() != janela || !w->isVisible() || !w->isEnabled())
            continue;
        // TabFocus is compared whole because it shares a bit with the other policies. A widget
        // with a focus proxy is passed over, as it would hand the focus to another.
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy())
            return w;
    }
    return nullptr;
}

// The behaviour common to the system's forms; one filter for the whole application, acting
// only on the windows that AjustarTela has set up.
class ComportamentoTelas : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const auto tipo = evento->type();
        // Show and Close are handled for every window, marked by AjustarTela or not. Showing a
        // window again removes its closing mark, so a reopened one is listed as open.
        if (tipo == QEvent::Show) {
            if (auto* janela = qobject_cast<QWidget*>(objeto); janela && janela->isWindow()) {
                janela->setProperty(kFechadaParaLiberar, false);
                CaberNaTela(janela);
            }
            return false;
        }
        // A window asked to close that frees itself on close: once hidden it only waits for its
        // deletion (an ignored close leaves it shown).
        if (tipo == QEvent::Close) {
            if (auto* janela = qobject_cast<QWidget*>(objeto);
                janela && janela->isWindow() && janela->testAttribute(Qt::WA_DeleteOnClose))
                janela->setProperty(kFechadaParaLiberar, true);
            return false;
        }
        if (tipo != QEvent::KeyPress && tipo != QEvent::FocusIn && tipo != QEvent::FocusOut)
            return false;
        auto* w = qobject_cast<QWidget*>(objeto);
        // Keys typed in a cell editor are left to the grid, while its focus events still go on to
        // the colouring below.
        if (!w || !MarcadoPorAjustarTela(w) || (tipo == QEvent::KeyPress && EditorDeCelula(w)))
            return false;
        if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            // Pop-ups (a combo's list, a menu) take the focus for a moment: no colour change.
            if (motivo == Qt::PopupFocusReason)
                return false;
            if (CaixaDeEdicao(w) || qobject_cast<QAbstractItemView*>(w)) {
                const QColor janela = w->palette().color(QPalette::Window);
                if (tipo == QEvent::FocusIn)
                    CorEntradaSaida("1", w, CorEntrada, janela, CorEntrada, CorSaidaLeitura);
                else
                    CorEntradaSaida("0", w, CorEntrada, QApplication::palette(w).color(QPalette::Base),
                                    CorEntrada, CorSaidaLeitura);
            }
            return false;
        }
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Combinations with Ctrl or Alt stay free for shortcuts; Shift with Enter is still treated
        // as Enter.
        if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // A multi-line box needs Enter for its line breaks, and a control with "enterProprio"
            // set handles the key itself.
            if (Multilinha(w) || w->property("enterProprio").toBool())
                return false;
            // With the list dropped down, Enter has to reach the combo to pick the item.
            if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->view() && cb->view()->isVisible())
                return false;
            if (auto* botao = qobject_cast<QAbstractButton*>(w)) {
                botao->click();
                return true;
            }
            if (qobject_cast<QAbstractItemView*>(w))
                return false;
            if (QWidget* proximo = ProximoControle(w))
                proximo->setFocus(Qt::TabFocusReason);
            // Enter is consumed even when there is no next control, so it neither presses a
            // dialog's default button nor makes a line edit emit returnPressed. A control that
            // needs either must set "enterProprio".
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            QWidget* janela = w->window();
            // Escape never closes a main window, nor a window whose "semEsc" property is true.
            if (qobject_cast<QMainWindow*>(janela) || janela->property("semEsc").toBool())
                return false;
            // With the list dropped down, Escape closes the list and not the form.
            if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->view() && cb->view()->isVisible())
                return false;
            // A dialog is rejected so that its caller receives the Rejected result; other windows
            // go through the ordinary close, which their closeEvent may refuse.
            if (auto* dialogo = qobject_cast<QDialog*>(janela))
                dialogo->reject();
            else
                janela->close();
            return true;
        }
        return false;
    }
};

void InstalarComportamento()
{
    static ComportamentoTelas* filtro = nullptr;
    // Installs the filter once, since a second one would handle each key twice. Before the
    // application object exists nothing happens, and a later call tries again.
    if (!filtro && qApp) {
        filtro = new ComportamentoTelas(qApp);
        qApp->installEventFilter(filtro);
    }
}

// Multiplies fonts, positions and sizes by the factor, dropping fractions of a pixel. With 1.25, a
// 10 point font becomes 12.5 and a control at (10, 20) moves to (12, 25).
void EscalarForm(QWidget* form, double fator)
{
    auto escalarFonte = [fator](QWidget* w) {
        QFont f = w->font();
        // A font set in pixels reports a negative point size, so the size in use is the positive
        // one; the pixel size is kept at 1 or more.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * fator);
        else if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, int(f.pixelSize() * fator)));
        w->setFont(f);
    };
    auto escalarGeometria = [fator](QWidget* w) {
        const QRect g = w->geometry();
        w->setGeometry(int(g.x() * fator), int(g.y() * fator), int(g.width() * fator),
                       int(g.height() * fator));
    };
    // Children inherit the form's font; only those with a font of their own are scaled apart.
    escalarFonte(form);
    for (QWidget* filho : form->findChildren<QWidget*>()) {
        // Child windows, such as dialogs, are left at their own size.
        if (filho->isWindow())
            continue;
        if (filho->testAttribute(Qt::WA_SetFont))
            escalarFonte(filho);
        // Controls placed by a layout follow it; the others keep their place on the new scale.
        QWidget* pai = filho->parentWidget();
        if (pai && !pai->layout())
            escalarGeometria(filho);
    }
    form->resize(int(form->width() * fator), int(form->height() * fator));
}

// Paths the system writes with backslashes; the part below the program folder is lower-cased,
// as the original's file names are (the program folder itself keeps its case on this platform).
QString NormalizarBase(const QString& base)
{
    // With the program in "/opt/App", "/opt/App\BTN\Estoque\Gravar" becomes
    // "/opt/App/btn/estoque/gravar". The slashes must be turned first or the prefix might not
    // match. A path outside the program folder is lower-cased whole.
    QString b = base;
    b.replace('\\', '/');
    const QString programa = PastaPrograma();
    if (!programa.isEmpty() && b.startsWith(programa))
        return programa + b.mid(programa.size()).toLower();
    return b.toLower();
}

// The order of the endings is the order of preference; an empty result means that none of the
// files exists.
QString PrimeiroExistente(const QString& base, const QStringList& finais)
{
    for (const QString& f : finais)
        if (QFileInfo::exists(base + f))
            return base + f;
    return {};
}

// A placeholder picture for a button whose picture file is missing.
QImage PicturePadrao(int lado, bool destaque)
{
    QImage img(lado, lado, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(destaque ? QColor(90, 140, 220) : QColor(40, 90, 180));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, lado - 2, lado - 2), lado / 6.0, lado / 6.0);
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(lado / 2);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, "?");
    return img;
}

QImage CarregarImagem(const QString& arquivo, int lado, bool destaque)
{
    // A missing file and one that cannot be decoded both give a null image, and so the
    // placeholder.
    QImage img(arquivo);
    return img.isNull() ? PicturePadrao(lado, destaque) : img;
}

} // namespace

// Puts the filter in place before any form is adjusted. Windows without the AjustarTela mark then
// get the Show and Close handling alone.
void InstalarAjusteTelas()
{
    InstalarComportamento();
}

// Puts the content of a window that needs more room than TelaMinima into a scroll area. The filter
// calls it at each Show, so "rolagemTela" guards against wrapping the same window twice.
void CaberNaTela(QWidget* janela)
{
    // A main window lays out its own bars; a pop-up or a tip is not a window a person moves.
    if (!janela || !janela->layout() || qobject_cast<QMainWindow*>(janela) ||
        janela->property("rolagemTela").toBool() || janela->windowType() == Qt::Popup ||
        janela->windowType() == Qt::ToolTip)
        return;
    // The larger of the layout's own minimum and the one set on the window counts, taken per
    // dimension.
    const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if (minimo.width() <= TelaMinima.width() && minimo.height() <= TelaMinima.height())
        return;
    janela->setProperty("rolagemTela", true);
    // The form's own layout, with every control in it, moves whole into the scrolled page.
    auto* conteudo = new QWidget;
    conteudo->setObjectName("ConteudoTela");
    // Setting the layout on another widget takes it off the window and reparents its controls;
    // only then can the window receive the new layout created below.
    conteudo->setLayout(janela->layout());
    auto* rolagem = new QScrollArea;
    rolagem->setObjectName("RolagemTela");
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(conteudo);
    auto* raiz = new QVBoxLayout(janela);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(rolagem);
    // The window is being shown: its children were shown before it, and a layout shows a child
    // added now only on a later turn of the event loop.
    if (janela->isVisible())
        rolagem->show();
    // Panels the form places by hand (pop-ups over its controls) stay above the page.
    for (QWidget* filho : janela->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (filho != rolagem && !filho->isWindow())
            filho->raise();
    // The old minimum could hold the window above the limit, so it is lowered before the resize.
    // The maximum is raised where needed so as not to fall below the minimum.
    janela->setMinimumSize(janela->minimumSize().boundedTo(TelaMinima));
    janela->setMaximumSize(janela->maximumSize().expandedTo(janela->minimumSize()));
    if (janela->width() > TelaMinima.width() || janela->height() > TelaMinima.height())
        janela->resize(janela->size().boundedTo(TelaMinima));
}

// Picks the divisor that AjustarTela turns into a factor of 100 / divisor: 80 enlarges to 1.25,
// while 112 shrinks to about 0.89. Exact sizes are tried before proportions.
FatorTela EscalaDaTela(int w, int h)
{
    struct Linha
    {
        int w;
        int h; // 0: any height
        int d;
    };
    if (w >= 1536 && w <= 1549)
        return {70, false};
    static constexpr Linha tabela[] = {{1600, 900, 70}, {1440, 900, 70}, {1366, 768, 90}, {1360, 768, 85},
                                       {1280, 800, 80}, {1280, 768, 85}, {1280, 720, 90}, {1024, 768, 83},
                                       {960, 600, 107}, {800, 600, 112}};
    // The table has to win over the ratio: 1366 by 768 is listed with 90, but its ratio of 1.78
    // would give 70 below.
    for (const Linha& l : tabela)
        if (l.w == w && l.h == h)
            return {l.d, false};
    if (w == 640)
        return {0, true};
    // Guards the division against a height of zero. 1920 by 1080 has a ratio of 1.78 and gets 70;
    // 1920 by 1200 is exactly 1.6, passes neither test and gets the default value.
    if (h > 0) {
        const double razao = double(w) / double(h);
        if (razao > 1.7)
            return {70, false};
        if (razao > 1.6)
            return {80, false};
    }
    return {};
}

void AjustarTela(QWidget* form)
{
    // Set even when no form is given, so a call with null still changes the default locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (!form)
        return;
    // The filter and the mark come before the early returns, so a form that is not scaled still
    // has the common keys and colours.
    InstalarComportamento();
    form->setProperty("ajustarTela", true);
    // A form set up twice must not grow twice.
    if (form->property("escalado").toBool())
        return;
    form->setProperty("escalado", true);
    QScreen* tela = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QSize tamanho = tela->size();
    const FatorTela fator = EscalaDaTela(tamanho.width(), tamanho.height());
    if (fator.somenteFonte) {
        form->setFont(QFont("Sans Serif", 7));
        return;
    }
    // A divisor of 0 or 100 leaves the form at its designed size.
    if (fator.divisor > 0 && fator.divisor != 100)
        EscalarForm(form, 100.0 / fator.divisor);
}

void AtalhoTecla(QWidget* form, const QKeySequence& tecla, std::function<void()> acao)
{
    // The shortcut belongs to the form and acts while the form's window is active. The form is
    // also the connection's context, so the action cannot run after the form is gone.
    auto* atalho = new QShortcut(tecla, form);
    atalho->setContext(Qt::WindowShortcut);
    QObject::connect(atalho, &QShortcut::activated, form, std::move(acao));
}

void FocarControle(QWidget* controle, const QString& flag)
{
    // A hidden, disabled or unfocusable control is passed over quietly, but the flag still takes
    // effect. Abort comes last, after the focus has moved; the flag is accepted in either case.
    if (controle && controle->isVisible() && controle->isEnabled() && controle->focusPolicy() != Qt::NoFocus)
        controle->setFocus(Qt::OtherFocusReason);
    if (flag.toUpper() == "S")
        Abort();
}

void CursorPadrao()
{
    // Override cursors are stacked, so one restore would uncover the one below; the loop empties
    // the stack.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Centres the panel in an area of the given size, in its parent's coordinates: a panel 300 wide in
// 800 lands at x 250. A panel larger than the area gets a negative position.
void CentralizarPainel(QWidget* painel, QWidget* controle, int largura, int altura, bool mostrar,
                       const QString& flag)
{
    CursorPadrao();
    if (!painel)
        return;
    painel->setEnabled(true);
    painel->move((largura - painel->width()) / 2, (altura - painel->height()) / 2);
    // Without mostrar the panel is placed and enabled only; its visibility, the focus and the flag
    // are left alone.
    if (!mostrar)
        return;
    painel->setVisible(true);
    painel->setEnabled(true);
    painel->raise();
    // Tested after the panel is shown, because a control inside a hidden panel does not count as
    // visible.
    if (controle && controle->isVisible() && controle->isEnabled())
        controle->setFocus(Qt::OtherFocusReason);
    if (flag == "S")
        Abort();
}

void PintarFundo(QWidget* controle, const QColor& cor)
{
    QWidget* alvo = controle;
    if (auto* v = qobject_cast<QAbstractItemView*>(controle))
        alvo = v->viewport();
    // A view draws its background on the viewport, so the colour goes to both palettes. For other
    // controls the two are the same widget. The control must not be null.
    for (QWidget* w : {controle, alvo}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, cor);
        w->setPalette(p);
    }
}

void CorEntradaSaida(const QString& tipo, QWidget* controle, const QColor& entrada, const QColor& saida,
                     const QColor& entradaLeitura, const QColor& saidaLeitura)
{
    if (!controle)
        return;
    const bool leitura = SomenteLeitura(controle);
    // Only "1" means entering; any other text is taken as leaving.
    const bool entrando = tipo == "1";
    PintarFundo(controle, entrando ? (leitura ? entradaLeitura : entrada) : (leitura ? saidaLeitura : saida));
    // Item views are left out so that a focus change does not alter their selection.
    if (!qobject_cast<QAbstractItemView*>(controle))
        SelecionarTudo(controle);
}

namespace {
// Returns guarded pointers because closing or waiting on one window may delete another in the
// list.
QList<QPointer<QWidget>> JanelasVisiveis(const QString& nome)
{
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible())
            janelas << w;
    return janelas;
}
} // namespace

bool FecharJanelasVisiveis(const QString& nome)
{
    bool fechou = false;
    for (const QPointer<QWidget>& w : JanelasVisiveis(nome))
        fechou = (w && w->close()) || fechou;
    return fechou;
}

void EsperarJanelasModais(const QString& nome)
{
    for (const QPointer<QWidget>& w : JanelasVisiveis(nome))
        if (w) {
            // Qt ignores a change of modality on a visible window, so it is hidden first and shown
            // again.
            w->hide();
            w->setWindowModality(Qt::ApplicationModal);
            w->show();
            DialogService::current().waitUntilClosed(*w);
        }
}

QList<QWidget*> FormulariosAbertos()
{
    // Forms closed with "free on close" are deleted later, when control is back in the event
    // loop; until then a closed one is passed over. Deleting them here would also free whatever
    // else waits for its deletion (a cell editor left with Enter, say) while the calls that still
    // hold it are on the stack.
    InstalarComportamento();
    QList<QWidget*> forms;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || qobject_cast<QMenu*>(w))
            continue;
        const Qt::WindowType tipo = w->windowType();
        if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::Desktop)
            continue;
        if (w->property("fechado").toBool())
            continue;
        // Both conditions are needed: a window that refused to close keeps the mark but is still
        // visible, and remains in the list.
        if (w->property(kFechadaParaLiberar).toBool() && !w->isVisible())
            continue;
        forms << w;
    }
    return forms;
}

// Finds open forms by title and closes each match or changes its window state. The result tells
// that a title matched, even if the form then refused to close.
bool ProcurarFormPorTitulo(const QString& texto, int estado, bool fechar, const QString& exato)
{
    bool achou = false;
    const QList<QWidget*> forms = FormulariosAbertos();
    // The list is copied into guarded pointers because closing one form may delete another that is
    // still to be visited.
    for (const QPointer<QWidget>& form : QList<QPointer<QWidget>>(forms.begin(), forms.end())) {
        if (!form)
            continue;
        const QString titulo = form->windowTitle().trimmed();
        if (titulo.isEmpty())
            continue;
        // With "S" the whole title must match after both texts go through MinusculasAcentos;
        // otherwise texto may stand anywhere in the title, with its case respected. An empty texto
        // is then found in each title that is not blank.
        const bool igual = exato == "S" ? MinusculasAcentos(texto) == MinusculasAcentos(form->windowTitle())
                                        : form->windowTitle().contains(texto, Qt::CaseSensitive);
        if (!igual)
            continue;
        achou = true;
        if (fechar) {
            form->close();
        } else {
            if (QWidget* foco = form->focusWidget())
                foco->clearFocus();
            // A state other than wsMinimized or wsMaximized restores the normal window.
            form->setWindowState(estado == wsMinimized   ? Qt::WindowMinimized
                                 : estado == wsMaximized ? Qt::WindowMaximized
                                                         : Qt::WindowNoState);
        }
    }
    return achou;
}

// One shared set of pointers, created at the first call. Callers here test a pointer before use,
// as the controls may not exist yet.
ControlesGlobais& ControlesTela()
{
    static ControlesGlobais controles;
    return controles;
}

void MenuAjudaControle(QWidget* controle, QWidget* form, Qt::MouseButton botao, const QString& modulo)
{
    if (botao != Qt::RightButton || !controle)
        return;
    ControlesGlobais& v = ControlesTela();
    if (!v.CursoMenu || !v.HelpFoco || !v.HelpTotal)
        return; // the global-state form, which owns the help menu, does not exist yet
    const QString arquivo = CaminhoSistema("help/" + modulo + ".chm");
    if (form)
        form->setProperty("helpFile", arquivo);
    // The menu's actions carry the clicked control's details: its tag and tip on one, the module
    // on the other. They are filled before popup, which returns without waiting for a choice.
    v.HelpFoco->setData(controle->property("tag").toInt());
    v.HelpFoco->setToolTip(controle->toolTip());
    v.HelpTotal->setToolTip(modulo);
    v.CursoMenu->popup(QCursor::pos());
}

// Makes a right click on buttons and labels, and with caixas on edit boxes and grids too, open the
// help under the control's object name. Call it once per window, after the controls exist: a
// second call would connect each of them again.
void AjudaPeloBotaoDireito(QWidget* janela, bool caixas)
{
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        const bool controle =
            qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
            (caixas && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                        qobject_cast<QAbstractSpinBox*>(w)));
        // A combo's own editor and a view's inner parts go with their control.
        if (!controle || qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QAbstractItemView*>(w->parentWidget()))
            continue;
        // With this policy a right click emits the signal instead of opening the control's own
        // menu.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, w,
                         [w] { AbrirAjuda(w->objectName(), {}); });
    }
}

void FundoAleatorio(QLabel* imagem)
{
    if (!imagem)
        return;
    // The draw runs from 0 to 39 and 0 is turned into 1. The number is padded to three digits, so
    // 7 gives "g007.jpg"; if that file does not exist the label keeps its picture.
    int n = int(QRandomGenerator::global()->bounded(40));
    if (n == 0)
        n = 1;
    const QString arquivo = CaminhoSistema(QString("bmp/g%1.jpg").arg(n, 3, 10, QChar('0')));
    if (QFileInfo::exists(arquivo))
        imagem->setPixmap(QPixmap(arquivo));
}

// For an image button the end of the file name picks the state: "1.png" the first picture, "2.png"
// the second, and any other name changes nothing. A label takes whatever file is given.
void CarregarPngBotao(QWidget* alvo, const QString& arquivo)
{
    if (auto* botao = qobject_cast<TImageGen*>(alvo)) {
        const QString nome = arquivo.toLower();
        if (nome.endsWith("1.png")) {
            botao->setPicture1(QImage(arquivo));
            botao->show();
        } else if (nome.endsWith("2.png")) {
            botao->setPicture2(QImage(arquivo));
            botao->show();
        }
    } else if (auto* imagem = qobject_cast<QLabel*>(alvo)) {
        imagem->setPixmap(QPixmap(arquivo));
    }
}

// Loads a button's two pictures from files named after the base, with "1" or "2" and an extension
// added. With comPadrao a missing picture is first looked for online and then replaced by a
// placeholder; without it the button is hidden.
void CarregarImagemBotao(TImageGen* botao, const QString& baseDada, QWidget* legenda, bool comPadrao,
                         const QString& tamanho)
{
    if (!botao)
        return;
    const QString base = NormalizarBase(baseDada);
    const QString pasta = base.left(base.lastIndexOf('/') + 1);

    // A pair that lacks a picture is fetched from the maker's area first: the module and the
    // picture name are what follows "btn/" in the base.
    const QStringList primeiros{"1.bmp", "1.png", "1.jpg"};
    const QStringList segundos{"2.bmp", "2.png", "2.jpg"};
    const qsizetype btn = base.lastIndexOf("/btn/");
    if (comPadrao && btn >= 0 &&
        (PrimeiroExistente(base, primeiros).isEmpty() || PrimeiroExistente(base, segundos).isEmpty())) {
        // Skips the five characters of "/btn/": from ".../btn/estoque/gravar" the rest is
        // "estoque/gravar", giving module "estoque" and name "gravar". A base without a module
        // folder, or with deeper folders, is not fetched.
        const QString resto = base.mid(btn + 5);
        const qsizetype barra = resto.indexOf('/');
        if (barra > 0) {
            const QString modulo = resto.left(barra).trimmed();
            const QString nome = resto.mid(barra + 1).trimmed();
            if (!modulo.isEmpty() && !nome.isEmpty() && !nome.contains('/'))
                BaixarImagemBotao(base.left(btn + 5) + modulo + "/", nome, modulo);
        }
    }

    // Placeholder buttons: Indefinido32 or Indefinido64 of the folder, 1 and 2 for the two states
    // (the edition theme draws them into every button folder).
    auto indefinido = [&](const QString& lado, const QString& estado) {
        const QString b = pasta + "Indefinido" + lado + estado;
        return QFileInfo::exists(b + ".jpg") ? b + ".jpg" : b + ".bmp";
    };
    const int largura32 = ControlesTela().BtBase32 ? ControlesTela().BtBase32->width() : 32;

    // Searched only after the download attempt, so that a picture just fetched is found.
    const QString primeiro = PrimeiroExistente(base, {"1.bmp", "1.jpg", "1.png"});
    if (!primeiro.isEmpty()) {
        if (primeiro.endsWith(".png"))
            CarregarPngBotao(botao, primeiro);
        else
            botao->setPicture1(QImage(primeiro));
    } else if (!comPadrao) {
        botao->hide();
        if (legenda)
            legenda->hide();
    } else {
        // The width of the 32 pixel reference button decides: with 32, a button 30 wide takes the
        // small placeholder and one 48 wide the large. A tamanho of "64" forces the large one
        // here.
        const bool de32 = largura32 >= botao->width() && tamanho != "64";
        botao->setPicture1(CarregarImagem(indefinido(de32 ? "32" : "64", "1"), de32 ? 32 : 64, false));
    }
    if (!primeiro.isEmpty() || comPadrao) {
        botao->show();
        if (legenda)
            legenda->show();
    }

    const QString segundo = PrimeiroExistente(base, {"2.bmp", "2.jpg", "2.png"});
    if (!segundo.isEmpty()) {
        botao->setPicture2(QImage(segundo));
    } else if (!comPadrao) {
        botao->hide();
    } else {
        const bool de64 = botao->width() > largura32;
        botao->setPicture2(CarregarImagem(indefinido(de64 ? "64" : "32", "2"), de64 ? 64 : 32, true));
    }
}

// Fetches a button's missing pictures, as bitmaps only. It returns at once when no download host
// is set or the internet test fails.
void BaixarImagemBotao(const QString& pastaDada, const QString& nomeDado, const QString& moduloDado)
{
    if (HostDownload.trimmed().isEmpty() || !TestarInternet(false))
        return;
    // Lower case below the program folder only: the folder itself keeps its case here.
    const QString pasta = PastaMinuscula(pastaDada);
    const QString nome = nomeDado.toLower();
    const QString modulo = moduloDado.toLower();
    for (const char* final : {"1.bmp", "2.bmp"}) {
        const QString arquivo = nome + final;
        // Each state is tested apart, so a file already in the folder is not fetched again.
        if (!QFileInfo::exists(CaminhoArquivo(pasta + arquivo)))
            BaixarArquivo(pasta, "/public/btn/" + modulo + "/" + arquivo, arquivo);
    }
}

// Gives the position of the first identical text in the list of marks, case included, or -1 when
// it is absent.
int IndiceMarca(const QString& texto)
{
    return int(EstadoVariaveis().CbMarca.indexOf(texto));
}

// A text already in the list is added again; the result is always true.
bool AdicionarMarca(const QString& texto)
{
    EstadoVariaveis().CbMarca.append(texto);
    return true;
}

// The text "e" empties the whole list. Any other text removes its first occurrence only, so a mark
// added twice remains once. The result is true even when nothing was found.
bool RemoverMarca(const QString& texto)
{
    QStringList& marcas = EstadoVariaveis().CbMarca;
    if (texto == "e")
        marcas.clear();
    else if (const auto i = marcas.indexOf(texto); i >= 0)
        marcas.removeAt(i);
    return true;
}
