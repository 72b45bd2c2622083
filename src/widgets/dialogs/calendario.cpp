/*
 * Lets the user pick a date in a frameless modal window and writes it to an edit box or a dataset
 * field. MostrarCalendario stores the target in two globals, places the window and runs it; the
 * month labels, the year spinner and the calendar all move one selected date, which BtOkClick then
 * transfers. The globals are shared by all pickers, so they must be set before the window opens.
 */
#include "widgets/dialogs/calendario.h"

#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "widgets/controle_campo.h"
#include "widgets/dialogs/botoes_dialogo.h"
#include "widgets/screen_helpers.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTime>

// Target of the current picker. The edit wins over the field when both are set, and its guarded
// pointer turns null if the box is destroyed.
QPointer<QLineEdit> CalendarioEdicao;
CampoAlvo CalendarioCampo;

namespace {
const char* const NomesMeses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const SiglasMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                   "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// The server's time when there is one, else this machine's. BtOkClick parses the result as
// HH:mm:ss for date-time fields, so HoraServidor must have that form.
QString HoraAtual()
{
    return HoraServidor.isEmpty() ? QTime::currentTime().toString("hh:mm:ss") : HoraServidor;
}
} // namespace

// Falls back to the first of the month when the day does not exist there: 31/01/2024 moved to
// month 2 gives 01/02/2024, not the 29th.
QDate MesmoDiaEm(const QDate& data, int mes, int ano)
{
    const QDate mesmo(ano, mes, data.day());
    return mesmo.isValid() ? mesmo : QDate(ano, mes, 1);
}

TCalendario::TCalendario(QWidget* parent) : QDialog(parent)
{
    setObjectName("Calendario");
    setWindowTitle("Calendário");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    PnCalendario = new QFrame(this);
    PnCalendario->setObjectName("PnCalendario");
    PnCalendario->setFrameShape(QFrame::Box);
    auto* fora = new QGridLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(PnCalendario);
    auto* grade = new QGridLayout(PnCalendario);

    for (int m = 0; m < 12; ++m) {
        auto* painel = new QLabel(SiglasMeses[m], PnCalendario);
        painel->setObjectName(NomesMeses[m]);
        painel->setAlignment(Qt::AlignCenter);
        painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        painel->setAutoFillBackground(true);
        painel->setToolTip("Duplo Click Transfere Data");
        painel->setProperty("mes", m + 1);
        painel->installEventFilter(this);
        Meses[m] = painel;
        // Two columns of six: January (m = 0) goes to row 0, column 0 and July (m = 6) to row 0,
        // column 1.
        grade->addWidget(painel, m % 6, m / 6);
    }
    AnoCalendario = new QSpinBox(PnCalendario);
    AnoCalendario->setObjectName("AnoCalendario");
    AnoCalendario->setRange(0, 3000);
    if (auto* ano = AnoCalendario->findChild<QLineEdit*>())
        ano->setReadOnly(true); // the year moves by the arrows only
    CalendarioData = new QCalendarWidget(PnCalendario);
    CalendarioData->setObjectName("CalendarioData");
    CalendarioData->setToolTip("Duplo Click Transfere Data");
    CalendarioData->installEventFilter(this);
    BtOk = BotaoDialogo(PnCalendario, "BtOk", "Siga", {}, "siga32");
    BtEsc = BotaoDialogo(PnCalendario, "BtEsc", "Esc", {}, "saida32");
    grade->addWidget(AnoCalendario, 6, 0, 1, 2);
    grade->addWidget(CalendarioData, 0, 2, 7, 1);
    grade->addWidget(BtOk, 7, 0, 1, 2);
    grade->addWidget(BtEsc, 7, 2);

    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtEsc, &QPushButton::clicked, this, [this] { BtEscClick(); });
    // Qt emits activated on a double click or Enter on a date, so both transfer it as the button
    // does.
    connect(CalendarioData, &QCalendarWidget::activated, this, [this](const QDate&) { BtOkClick(); });

    AjustarTela(this);
    const QDate hoje = DataHoje();
    // The order matters: MudaMes takes the day from the selected date and the year from the
    // spinner, so both are set before it runs.
    CalendarioData->setSelectedDate(hoje);
    AnoCalendario->setValue(hoje.year());
    MudaMes(hoje.month());
    // Connected last, so that setting the first year above does not run the handler.
    connect(AnoCalendario, &QSpinBox::valueChanged, this, [this](int ano) { AnoCalendarioChange(ano); });
}

// Highlights the month's label and moves the selection there, keeping the day where it exists. A
// month outside 1 to 12 becomes today's.
void TCalendario::MudaMes(int mes)
{
    if (mes < 1 || mes > 12)
        mes = DataHoje().month();
    for (QLabel* p : Meses) {
        const bool escolhido = p->property("mes").toInt() == mes;
        QPalette paleta = p->palette();
        paleta.setColor(QPalette::Window, escolhido ? QColor(0, 0, 128) : palette().color(QPalette::Button));
        paleta.setColor(QPalette::WindowText,
                        escolhido ? QColor(255, 255, 128) : palette().color(QPalette::WindowText));
        p->setPalette(paleta);
        p->setFrameShadow(escolhido ? QFrame::Sunken : QFrame::Raised);
    }
    const QDate alvo = MesmoDiaEm(CalendarioData->selectedDate(), mes, AnoCalendario->value());
    CalendarioData->setSelectedDate(alvo);
    CalendarioData->setCurrentPage(alvo.year(), alvo.month());
}

// With 20 May selected and today in March, stepping to 2026 selects 20 March 2026.
void TCalendario::AnoCalendarioChange(int ano)
{
    // The year spinner carries no month of its own: the month is today's, the day the one shown.
    const QDate alvo = MesmoDiaEm(CalendarioData->selectedDate(), DataHoje().month(), ano);
    CalendarioData->setSelectedDate(alvo);
    CalendarioData->setCurrentPage(alvo.year(), alvo.month());
}

void TCalendario::BtOkClick()
{
    const QString data = CalendarioData->selectedDate().toString("dd/MM/yyyy");
    if (CalendarioEdicao) {
        // The text already in the box decides the format: "10/05/2024 08:30:00" has a colon, so
        // the new date gets a time; an empty box gets the date alone.
        const bool comHora = CalendarioEdicao->text().contains(u':');
        CalendarioEdicao->setText(comHora ? data + " " + HoraAtual() : data);
    } else if (Field* campo = CalendarioCampo.campo()) {
        Dataset& ds = *CalendarioCampo.dataset;
        try {
            // Only a browsing dataset is put into edit; one already being edited or inserted keeps
            // its state. Nothing is posted here, so the change stays pending for the caller.
            if (ds.state() == Dataset::State::Browse)
                ds.edit();
            // A date column takes the date; a date-time column the date with the current time;
            // any other the text as a date box shows it.
            const QDate escolhida = CalendarioData->selectedDate();
            if (campo->type() == FieldType::Date)
                campo->setAsDate(escolhida);
            else if (campo->type() == FieldType::DateTime)
                campo->setAsDateTime(QDateTime(escolhida, QTime::fromString(HoraAtual(), "HH:mm:ss")));
            else
                campo->setAsString(data + " " + HoraAtual());
        } catch (const std::exception&) {
            // Second attempt for a field that refused the first value: the date as text without
            // the time. A failure here is swallowed too, and the window still closes as accepted.
            try {
                campo->setAsString(data);
            } catch (const std::exception&) {
            }
        }
    }
    accept();
}

void TCalendario::BtEscClick()
{
    reject();
}

// Qt sends a press before a double click, so a double click on a month first selects it through
// MudaMes and then transfers the date.
bool TCalendario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (auto* painel = qobject_cast<QLabel*>(objeto); painel && painel->property("mes").isValid()) {
        if (evento->type() == QEvent::MouseButtonPress) {
            MudaMes(painel->property("mes").toInt());
            return true;
        }
        if (evento->type() == QEvent::MouseButtonDblClick) {
            BtOkClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Accept and reject both end here, so the edit gets the focus back whichever way the window
// closes.
void TCalendario::done(int resultado)
{
    if (CalendarioEdicao)
        CalendarioEdicao->setFocus();
    QDialog::done(resultado);
}

// Blocks until the window closes. A topo of 0 centres it and ignores esquerda; otherwise the two
// are screen coordinates to open near.
void MostrarCalendario(QLineEdit* edicao, const CampoAlvo& campo, int topo, int esquerda)
{
    CalendarioEdicao = edicao;
    CalendarioCampo = campo;
    // The box the date goes to has the focus while the picker is up: the edit, or else the
    // control the field is shown in.
    if (edicao)
        edicao->setFocus();
    else if (QWidget* controle = ControleDoCampo(campo.dataset, campo.nome))
        controle->setFocus();
    TCalendario janela;
    janela.adjustSize();
    QScreen* tela = QGuiApplication::primaryScreen();
    const QRect r = tela ? tela->geometry() : QRect(0, 0, 1024, 768);
    const QSize painel = janela.PnCalendario->sizeHint();
    if (topo != 0) {
        // Pulled up when it would pass the bottom: on a 768 high screen a 300 high panel asked for
        // at 500 needs 820, so it goes to 443; asked for at 400 it stays there.
        const int y = r.height() < topo + painel.height() + 20 ? r.height() - painel.height() - 25 : topo;
        // The same for the right edge: at 1024 wide, a 400 wide panel asked for at 700 goes to
        // 619, while one asked for at 100 opens at 105.
        const int x = r.width() < esquerda + painel.width() ? r.width() - painel.width() - 5 : esquerda + 5;
        janela.move(x, y);
    } else {
        janela.move((r.width() - painel.width()) / 2, (r.height() - painel.height()) / 2);
    }
    ExecModal(janela);
}

QPushButton* RotuloCalendario(QWidget* pai, const QString& nome, const QString& texto, QLineEdit* edicao)
{
    auto* rotulo = new QPushButton(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setFlat(true);
    rotulo->setToolTip(QStringLiteral("Clique para escolher a data no calendário"));
    // The click handler keeps the plain pointer, so the edit must live as long as the button can
    // be clicked. The empty field target leaves the edit as the only destination.
    QObject::connect(rotulo, &QPushButton::clicked, rotulo, [edicao] { MostrarCalendario(edicao, {}, 0, 0); });
    return rotulo;
}
