/*
 * Shows the scale's weight in a small frameless window and hands each captured weight to the
 * caller as text. The label BalancaPesoLiquido is the meeting point: lerPeso asks the device for a
 * reading, the OnLePeso callback writes it into the label, and CapturaPeso reads it back from
 * there, because no weight travels as a return value. The constructor sets up the line before
 * opening the port, lerPeso may reopen it after an error, and closeEvent closes it.
 */
#include "devices/ui/geral_balanca.h"

#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "devices/balanca_configuracao.h"
#include "devices/scale.h"
#include "platform/sql/clock.h"
#include "widgets/screen_helpers.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <cmath>

QString PesoAnteriorBalanca;

namespace {

// The display of the scale drawn behind the digits.
QPixmap FundoDoMostrador(const QSize& tamanho)
{
    QPixmap fundo(tamanho);
    // A new pixmap holds undefined pixels, so it is cleared first; the corners outside the rounded
    // outline then let the panel's colour through.
    fundo.fill(Qt::transparent);
    QPainter p(&fundo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(QColor(45, 45, 45));
    // The outline is inset by 1 because the pen is 2 wide and straddles the edge: for 212 x 83 the
    // rectangle is 210 x 81 and the stroke stays inside the pixmap.
    p.drawRoundedRect(QRectF(1, 1, tamanho.width() - 2, tamanho.height() - 2), 8, 8);
    return fundo;
}

QLabel* PainelDePeso(QWidget* pai, const QRect& area, const QColor& corTexto, const QString& texto)
{
    auto* painel = new QLabel(texto, pai);
    painel->setGeometry(area);
    painel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    painel->setAutoFillBackground(true);
    QPalette cores = painel->palette();
    cores.setColor(QPalette::Window, Qt::black);
    cores.setColor(QPalette::WindowText, corTexto);
    painel->setPalette(cores);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(21);
    fonte.setBold(true);
    painel->setFont(fonte);
    return painel;
}

// The number of the entry chosen in one of the scale's lists, -1 when none was.
int IndiceDaLista(const char* nome)
{
    // A missing or non-numeric setting fails the conversion and gives -1, which keeps "nothing
    // chosen" apart from a stored 0, a valid first entry.
    bool ok = false;
    const int indice = Settings().value(QLatin1String(nome)).toInt(&ok);
    return ok ? indice : -1;
}

// "##0.000" with the decimal comma.
QString FormatarPeso(double peso)
{
    // QString::number ignores the locale and writes a point without group separators, so the one
    // replacement is enough: 1.25 becomes "1.250" and then "1,250".
    return QString::number(peso, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TGeralBalanca::TGeralBalanca(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // An accepted close destroys the window, so a pointer kept by the creating screen must not be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("TGeralBalanca"));
    resize(387, 138);
    setAutoFillBackground(true);
    QPalette cores = palette();
    cores.setColor(QPalette::Window, cores.color(QPalette::Button));
    setPalette(cores);

    PnPeso = new QFrame(this);
    PnPeso->setObjectName(QStringLiteral("PnPeso"));
    PnPeso->setFrameShape(QFrame::NoFrame);
    PnPeso->setGeometry(130, 39, 212, 83);
    ImPeso = new QLabel(PnPeso);
    ImPeso->setObjectName(QStringLiteral("ImPeso"));
    ImPeso->setGeometry(0, 0, 212, 83);
    ImPeso->setScaledContents(true);
    ImPeso->setPixmap(FundoDoMostrador(QSize(212, 83)));
    BalancaPesoLiquido =
        PainelDePeso(PnPeso, QRect(21, 52, 155, 25), QColor(0, 255, 0), QStringLiteral("0.000"));
    BalancaPesoLiquido->setObjectName(QStringLiteral("BalancaPesoLiquido"));
    PesoAntes = PainelDePeso(PnPeso, QRect(21, 12, 158, 25), Qt::red, QStringLiteral("Antes = 0.000"));
    PesoAntes->setObjectName(QStringLiteral("PesoAntes"));
    PesoAntes->hide();

    ZEDiBAL1 = new TZEDiBAL(this);
    // The callback holds the raw this pointer, so it must not fire once the window is gone. Its
    // second argument is ignored; only the weight is used.
    ZEDiBAL1->OnLePeso = [this](double peso, const QByteArray&) { ZEDiBAL1LePeso(peso); };

    AjustarTela(this);
    PesoAnteriorBalanca.clear();
    balanca_ = Settings().text(QStringLiteral("Balanca"));
    // Without a scale that this check accepts, the window still exists with all its labels but no
    // port is opened; CapturaPeso repeats the same check before it reads.
    if (!BalancaConfiguradaGenerica(balanca_))
        return;
    // The port is closed while the model and line parameters change, and Ativar comes last so that
    // it opens with all of them in place.
    ZEDiBAL1->Desativar();
    ZEDiBAL1->SetModelo(ModeloDaBalancaConfigurada(balanca_));
    TZEDiDevice& porta = ZEDiBAL1->Device();
    const LinhaBalanca linha =
        LinhaDaBalancaConfigurada(balanca_, IndiceDaLista("BalancaDataBits"), IndiceDaLista("BalancaParity"),
                                  IndiceDaLista("BalancaStopBits"));
    porta.SetHandShake(linha.handShake);
    porta.SetParity(linha.paridade);
    porta.SetStop(linha.parada);
    porta.SetData(linha.dados);
    porta.SetBaud(BaudDaBalancaConfigurada(
        balanca_, int(Settings().integer(QStringLiteral("BalancaBaudrate"))), porta.Baud()));
    // The setting holds only the number: 3 gives "COM3".
    porta.SetPorta(QStringLiteral("COM") +
                   QString::number(Settings().integer(QStringLiteral("PortaBalanca"))));
    ZEDiBAL1->Ativar();
}

TGeralBalanca::~TGeralBalanca() = default;

TGeralBalanca* BalancaDaMaquina(QWidget* parent)
{
    if (Settings().text(QStringLiteral("Balanca")).trimmed().isEmpty())
        return nullptr;
    // An exception from opening the port in the constructor ends here as a message and a null
    // result, so callers must test the pointer.
    try {
        return new TGeralBalanca(parent);
    } catch (const std::exception& e) {
        MostrarMensagem(QString::fromUtf8(e.what()), "Atenção", "OK", {.cor = Vermelho});
        return nullptr;
    }
}

// The window shrinks to just the panel: the panel moves to the corner, takes the new width, and
// only then lends its size to the window. A largura of 0 or less keeps the current width. The
// parameters come as top, then left, while move() takes left first.
void TGeralBalanca::ExibirBalanca(int topo, int esquerda, const QColor& cor, int largura)
{
    PnPeso->move(0, 0);
    if (largura > 0)
        PnPeso->resize(largura, PnPeso->height());
    // The display's picture fills the panel at whatever width the sale screen gives it.
    ImPeso->setGeometry(PnPeso->rect());
    resize(PnPeso->size());
    move(esquerda, topo);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(PnPeso)}) {
        QPalette cores = w->palette();
        cores.setColor(QPalette::Window, cor);
        w->setPalette(cores);
        w->setAutoFillBackground(true);
    }
    show();
}

// Runs for each reading the device reports. A negative weight is a status and not a mass: the
// label is put back to "0,000", which CapturaPeso takes as "nothing read", and a message is chosen
// from the device's last value.
void TGeralBalanca::ZEDiBAL1LePeso(double peso)
{
    BalancaPesoLiquido->setText(FormatarPeso(peso));
    if (TextoParaValor(BalancaPesoLiquido->text()) < 0)
        BalancaPesoLiquido->setText(QStringLiteral("0,000"));
    if (peso >= 0)
        return;
    OpcoesMensagem opcoes;
    opcoes.padrao = QStringLiteral("SIM");
    // Truncation goes toward zero, so -1.9 selects -1 and -0.5 selects 0. The 0 case is reached
    // only when the reported weight was negative, since zero and positive weights have already
    // returned. Other codes show no message.
    switch (int(std::trunc(ZEDiBAL1->UltimoPesoLido()))) {
    case -10:
        MostrarMensagem(QStringLiteral("Sobrepeso !"), QStringLiteral("Alerta"), QStringLiteral("ERRO"),
                        opcoes);
        break;
    case -2:
        MostrarMensagem(QStringLiteral("Peso Negativo !"), QStringLiteral("Alerta"), QStringLiteral("ERRO"),
                        opcoes);
        break;
    case -1:
        MostrarMensagem(QStringLiteral("Peso Instavel ! \n Tente Nova Leitura"), QStringLiteral("Alerta"),
                        QStringLiteral("ERRO"), opcoes);
        break;
    case 0:
        MostrarMensagem(QStringLiteral("TimeOut !\n Coloque o produto sobre a Balança!"),
                        QStringLiteral("Alerta"), QStringLiteral("ERRO"), opcoes);
        break;
    default:
        break;
    }
}

// Asks for one reading, whose value arrives through ZEDiBAL1LePeso. Failures are not passed on:
// the label simply keeps its text. With reconectar the port is closed and reopened after a pause,
// but no new reading is made here; that is left to the caller's next call.
void TGeralBalanca::lerPeso(int timeOut, bool reconectar)
{
    try {
        ZEDiBAL1->LePeso(timeOut);
    } catch (const std::exception&) {
        if (!reconectar)
            return;
        // A scale that stopped answering is reopened before the next try.
        try {
            // Closing and reopening have separate handlers, so a close that fails does not prevent
            // the attempt to reopen.
            ZEDiBAL1->Desativar();
        } catch (const std::exception&) {
        }
        Clock::pause(2000);
        try {
            ZEDiBAL1->Ativar();
        } catch (const std::exception&) {
        }
    }
}

QString TGeralBalanca::CapturaPeso(const QString& produto, int timeOut)
{
    // The old weight is wiped first; otherwise a failed reading would return the previous
    // product's weight as this one's.
    BalancaPesoLiquido->setText(QStringLiteral("0,000"));
    if (!BalancaConfiguradaGenerica(balanca_))
        return BalancaPesoLiquido->text();
    lerPeso(timeOut, true);
    // A second silent attempt, which also profits from the port the first one may have reopened.
    // The operator is asked only if this one leaves zero as well.
    if (TextoParaValor(BalancaPesoLiquido->text()) == 0)
        lerPeso(timeOut, true);
    if (TextoParaValor(BalancaPesoLiquido->text()) <= 0) {
        // Zero means "still unweighed". The loop ends when a reading puts a weight in the label or
        // when a refusal writes "-1", which is not zero. For example, two empty readings, then
        // "SIM" and a reading of 1.25 return "1,250".
        while (TextoParaValor(BalancaPesoLiquido->text()) == 0) {
            OpcoesMensagem opcoes;
            opcoes.padrao = QStringLiteral("SIM");
            const QString resposta =
                MostrarMensagem(NomeUsuario + ", produto [" + produto + "] precisa ser pesado deseja que " +
                                    "tente conectar com a balança ?",
                                QStringLiteral("Responda-me"), QStringLiteral("?"), opcoes);
            if (resposta != QLatin1String("SIM"))
                BalancaPesoLiquido->setText(QStringLiteral("-1"));
            else
                lerPeso(timeOut, false);
        }
    }
    return BalancaPesoLiquido->text();
}

void TGeralBalanca::LembrarPesoAnterior()
{
    // Takes the label as it stands, so it must run before the next CapturaPeso resets it to
    // "0,000".
    PesoAnteriorBalanca = BalancaPesoLiquido->text();
    PesoAntes->setText(QStringLiteral("Antes = ") + PesoAnteriorBalanca);
    PesoAntes->show();
}

void TGeralBalanca::closeEvent(QCloseEvent* evento)
{
    // An error while closing the port is swallowed so that the window still closes and is freed.
    try {
        ZEDiBAL1->Desativar();
    } catch (const std::exception&) {
    }
    evento->accept();
}
