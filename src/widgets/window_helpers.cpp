/*
 * Drives the progress window and the floating alert, and brings open windows to the front.
 * Progress calls reach it directly or through the installed ProgressService, and both ways end in
 * the same functions, which look up the open window before making one. UltimoProgresso is the
 * shortcut for that lookup. The rest stands apart: grid titles, the column width kept in the
 * session, and an application-wide filter that restarts the messenger's timer.
 */
#include "widgets/window_helpers.h"

#include "core/session/sessao.h"
#include "platform/ui/progress_service.h"

#include "core/db/table_declaration.h"
#include "core/session/qv_tempo.h"
#include "core/text/conversoes.h"
#include "platform/sql/clock.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/form_routines.h"
#include "widgets/frm_alerta.h"
#include "widgets/nivaro_progresso.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

int& PercentualTela = SessaoDoPrograma.sessao.PercentualTela;

namespace {

QSize TamanhoTela()
{
    QScreen* tela = QGuiApplication::primaryScreen();
    return tela ? tela->size() : QSize(1024, 768);
}

// A bar's value is held within its range.
void PorNoIntervalo(QProgressBar* barra, int valor)
{
    // QProgressBar ignores a value outside its range, so without the clamp a 5 sent to a bar
    // ending at 3 would leave the old value showing instead of a full bar.
    barra->setValue(std::clamp(valor, barra->minimum(), barra->maximum()));
}

TNivaroProgresso* ProgressoAberto();

// The window this module opened last: the structuring routines ask for the open window at every
// table, and a visible one answers without a walk over every top-level window.
QPointer<TNivaroProgresso> UltimoProgresso;

// The structuring routines tell each table they work on; while a progress window is open its
// text follows them, near the top of the screen, and the window repaints.
void ProgressoDeEstrutura(const QString&, const QString& texto)
{
    TNivaroProgresso* janela = ProgressoAberto();
    if (!janela)
        return;
    janela->LbProgresso->setText(texto);
    janela->move(janela->x(), 20);
    // The caller is still busy in its own work, so the new text is painted only if pending events
    // are handled here.
    QCoreApplication::processEvents();
}

// With usarMaximo false, maximo is ignored and the bar keeps the maximum it was built with.
TNivaroProgresso* CriarProgresso(int maximo, bool usarMaximo)
{
    // The window takes the structuring's display only where none is installed yet.
    if (!ProgressoEstruturacao)
        ProgressoEstruturacao = ProgressoDeEstrutura;
    auto* janela = new TNivaroProgresso();
    // The window takes its size from the panel before the panel is stretched over it below; the
    // two steps cannot be swapped.
    janela->resize(janela->PnGeral->width(), janela->PnGeral->height() + 60);
    const QSize tela = TamanhoTela();
    // A 400x100 panel gives a 400x160 window; on a 1024x768 screen it lands at x = 624 / 2 = 312
    // and y = (768 - 187) / 2 = 290.
    janela->move((tela.width() - janela->width()) / 2, (tela.height() - (janela->height() + 27)) / 2);
    janela->PnGeral->setGeometry(janela->rect());
    if (usarMaximo)
        janela->AndamentoX->setMaximum(maximo);
    janela->AndamentoX->setValue(0);
    janela->show();
    janela->raise();
    UltimoProgresso = janela;
    return janela;
}

TNivaroProgresso* ProgressoAberto()
{
    // The QPointer turns null when its window is deleted, so a destroyed window falls through to
    // the search by class and name.
    if (UltimoProgresso && UltimoProgresso->isVisible())
        return UltimoProgresso;
    for (QWidget* w : FormulariosAbertos())
        if (auto* p = qobject_cast<TNivaroProgresso*>(w);
            p && MinusculasAcentos(p->objectName()) == "nivaroprogresso")
            return p;
    return nullptr;
}

} // namespace

// Each call that does not close the window moves the main bar one step, the creating call
// included: with maximo 3, the third call fills it. maximo counts only when the window is created
// here; empty texts and a topo of 0 leave what is shown.
void MostrarProgressoJanela(const QString& titulo, const QString& texto, int topo, int maximo, int etapa)
{
    if (texto.toLower() == "fechar" || titulo.toLower() == "fechar") {
        if (TNivaroProgresso* aberto = ProgressoAberto())
            aberto->close();
        return;
    }
    TNivaroProgresso* janela = ProgressoAberto();
    if (!janela)
        janela = CriarProgresso(maximo, true);
    if (!titulo.isEmpty())
        janela->setWindowTitle(titulo);
    if (!texto.isEmpty())
        janela->LbProgresso->setText(texto);
    if (topo > 0)
        janela->move(janela->x(), topo);
    // The first positive etapa becomes the second bar's maximum and later ones are held to it: 5
    // and then 4 shows 4 of 5, while 7 would show 5. An etapa of 0 hides the panel, so the next
    // positive one sets a new maximum.
    if (etapa > 0 && janela->PnPizza->isHidden()) {
        janela->PnPizza->show();
        janela->PrgPizza->setMaximum(etapa);
        janela->PrgPizza->setValue(0);
    } else if (etapa == 0) {
        janela->PnPizza->hide();
    }
    // A maximum of 0 is Qt's busy indicator, which has no steps to advance.
    if (janela->AndamentoX->maximum() > 0)
        PorNoIntervalo(janela->AndamentoX, janela->AndamentoX->value() + 1);
    if (!janela->PnPizza->isHidden())
        PorNoIntervalo(janela->PrgPizza, etapa);
    QCoreApplication::processEvents();
}

// "criar" makes a new window even if one is open, while "andamento" makes one only if none is.
// Neither applies maximo; "remontar" does, on the open window. Other commands do nothing.
void ControlarProgressoJanela(const QString& comandoDado, int maximo)
{
    const QString comando = comandoDado.toLower();
    if (comando == "fechar") {
        FecharFormsDaClasse(TNivaroProgresso::staticMetaObject, true);
        Clock::pause(2000);
    } else if (comando == "remontar") {
        if (TNivaroProgresso* aberto = ProgressoAberto())
            aberto->AndamentoX->setMaximum(maximo);
    } else if (comando == "criar" || (comando == "andamento" && !ProgressoAberto())) {
        CriarProgresso(maximo, false);
    }
}

// Every alert reuses one window, so a new text replaces the one showing; an empty text closes it.
void MostrarAlertaJanela(const QString& texto, int segundos)
{
    TFrmAlerta& alerta = FrmAlertaGlobal();
    alerta.PnAlerta->hide();
    if (texto.isEmpty()) {
        alerta.close();
    } else {
        alerta.AlertaLabel->setText(" " + texto + " ");
        alerta.resize(alerta.PnAlerta->size());
        alerta.PnAlerta->move(0, 0);
        alerta.PnAlerta->show();
        alerta.move(alerta.x(), (TamanhoTela().height() - alerta.height()) / 2);
        QCoreApplication::processEvents();
        alerta.show();
        // Below one second the alert has no time limit, and the stop also cancels a countdown left
        // by the previous alert.
        if (segundos < 1) {
            alerta.TempoExibir->stop();
        } else {
            alerta.TempoExibir->setInterval(Clock::scaled(segundos * 1000));
            alerta.TempoExibir->start();
        }
    }
    QCoreApplication::processEvents();
}

// Both names go through MinusculasAcentos before they are compared, and the first match wins. With
// mostrar false the window is left untouched and estado is unused.
bool FormAbertoPorNome(const QString& nomeDado, int estado, bool mostrar)
{
    const QString nome = MinusculasAcentos(nomeDado);
    QWidget* achado = nullptr;
    for (QWidget* w : FormulariosAbertos())
        if (MinusculasAcentos(w->objectName()) == nome) {
            achado = w;
            break;
        }
    if (!achado)
        return false;
    if (mostrar) {
        achado->setVisible(true);
        achado->setWindowState(estado == wsMinimized   ? Qt::WindowMinimized
                               : estado == wsMaximized ? Qt::WindowMaximized
                                                       : Qt::WindowNoState);
        achado->raise();
        if (estado != wsMinimized) {
            achado->activateWindow();
            if (QWidget* foco = achado->focusWidget())
                foco->clearFocus();
        }
    }
    return true;
}

bool FormAberto(QWidget* form, int estado, int mostrar, const QString&)
{
    // The given pointer may be stale: it is compared, never used, until it is found open.
    const bool aberto = form && FormulariosAbertos().contains(form);
    // With mostrar at 0 this only answers whether the form is open.
    if (!aberto || mostrar == 0)
        return aberto;
    form->setWindowState(estado == wsMinimized   ? Qt::WindowMinimized
                         : estado == wsMaximized ? Qt::WindowMaximized
                                                 : Qt::WindowNoState);
    form->raise();
    form->activateWindow();
    form->setFocus();
    // A frameless window asked to be minimised is hidden instead, and the result is still true.
    if ((form->windowFlags() & Qt::FramelessWindowHint) && estado == wsMinimized)
        form->hide();
    else
        form->setVisible(true);
    return true;
}

void FormatarTitulosGrade(ctrlTDBGrid* grade, const QColor& corTitulo, const QColor& corFonte, int indice)
{
    if (!grade || !grade->model())
        return;
    const int colunas = grade->model()->columnCount();
    for (int c = 0; c < colunas; ++c) {
        if (grade->isColumnHidden(c))
            continue;
        grade->setTitulo(c, {Qt::AlignCenter, corTitulo, corFonte});
    }
    // This must follow the loop, which would otherwise overwrite the highlight. The title is read
    // back so that only its colours change; a negative indice highlights none.
    if (indice >= 0) {
        auto t = grade->titulo(indice);
        t.cor = QColor(0, 128, 0);
        t.corFonte = Qt::white;
        grade->setTitulo(indice, t);
    }
}

// The order of the tests matters: 1536 to 1549 also lies within 1440 to 1600, so 1540 gives 110
// only because it is tested first, while 1500 gives 135. Widths no test takes, such as 1366 or
// 1680, end at 110.
int PercentualParaLargura(int w)
{
    if (w >= 1536 && w < 1550)
        return 110;
    if (w >= 1920)
        return 145;
    if (w == 1024)
        return 100;
    if (w >= 1440 && w <= 1600)
        return 135;
    if (w < 1024 || (w > 1024 && w <= 1280))
        return 130;
    return 110;
}

void EscalaTela()
{
    // PercentualTela is a reference, so this writes the session's own field.
    PercentualTela = PercentualParaLargura(TamanhoTela().width());
}

namespace {

class ProgressoEmJanelas : public ProgressService
{
public:
    void show(const QString& titulo, const QString& texto, int topo, int maximo, int etapa) override
    {
        MostrarProgressoJanela(titulo, texto, topo, maximo, etapa);
    }
    void control(const QString& comando, int maximo) override { ControlarProgressoJanela(comando, maximo); }
    void alert(const QString& texto, int segundos) override { MostrarAlertaJanela(texto, segundos); }
};

} // namespace

void InstalarJanelasProgresso()
{
    // The service is handed ownership of the object.
    ProgressService::install(std::make_unique<ProgressoEmJanelas>());
}

namespace {

// Watches the whole application, acting only on the widgets of its window.
class MovimentoReiniciaMensageiro : public QObject
{
public:
    explicit MovimentoReiniciaMensageiro(QWidget* janela) : QObject(janela), janela_(janela)
    {
        // Mouse events go to the child widget under the pointer, so a filter on the window alone
        // would miss them.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        // Until QvTempo exists there is no timer to restart. The event is only observed and goes
        // on to its receiver.
        if (QvTempo && (tipo == QEvent::MouseMove || tipo == QEvent::HoverMove || tipo == QEvent::Enter))
            if (auto* w = qobject_cast<QWidget*>(objeto); w && w->window() == janela_)
                ReiniciarTimer(&QvTempo->TimerSaidaTropperAlerta);
        return QObject::eventFilter(objeto, evento);
    }

private:
    // Compared but never dereferenced.
    QWidget* janela_;
};

} // namespace

void ReiniciarMensageiroAoMover(QWidget* janela)
{
    // The window is the filter's parent and deletes it, so no pointer is kept. Each call adds
    // another filter.
    new MovimentoReiniciaMensageiro(janela);
}
