/*
 * Window through which a card operation talks to the operator: it logs progress, shows messages
 * and a QR code, reports gateway status and opens the menus and input fields. It owns the
 * OperacaoTef it serves, built on the form itself, and callers reach the payment logic through
 * that object. Messages and the QR code share one panel, whose visibility is worked out again
 * after each change. While the form is at work the calling window can give up its place on top,
 * which is handed back when the form is destroyed. The dialog methods hand over to free functions
 * with this form as parent.
 */
#include "tef/ui/tef_nao_fiscal.h"

#include "devices/printer_image.h"
#include "tef/engine/tef_gerenciador.h"
#include "tef/ui/dialogos_tef.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

// The base gets no parent, so the caller never owns or deletes this form. `operacao_` receives
// `this` before the body has created any widget, so its construction must not call back into the
// form's display methods.
TTefNaoFiscal::TTefNaoFiscal(QWidget* chamador)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), chamador_(chamador), operacao_(this)
{
    setObjectName("TefNaoFiscal");
    setWindowTitle("TEF - Comunicação");
    // Closing must not free the form, since its creators hold it on the stack or in a unique_ptr.
    // ExecutarAdministrativoTef turns this on only after releasing its pointer.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet("background: navy; color: white; font-weight: bold;");
    layout->addWidget(Memo1, 1);

    pMensagem = new QWidget(this);
    pMensagem->setObjectName("pMensagem");
    auto* mensagens = new QVBoxLayout(pMensagem);
    lMensagemOperador = new QLabel(pMensagem);
    lMensagemOperador->setObjectName("lMensagemOperador");
    lMensagemCliente = new QLabel(pMensagem);
    lMensagemCliente->setObjectName("lMensagemCliente");
    // A click on the messages puts them away, uncovering the log.
    for (QWidget* w : std::initializer_list<QWidget*>{pMensagem, lMensagemOperador, lMensagemCliente})
        w->installEventFilter(this);
    for (QLabel* l : {lMensagemOperador, lMensagemCliente}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet("background: navy; color: white; font-weight: bold;");
        mensagens->addWidget(l);
    }
    lQRCode = new QLabel(pMensagem);
    lQRCode->setObjectName("lQRCode");
    lQRCode->setAlignment(Qt::AlignCenter);
    lQRCode->hide();
    mensagens->addWidget(lQRCode);
    pMensagem->hide();
    layout->addWidget(pMensagem);

    auto* painel1 = new QHBoxLayout;
    const std::pair<TZEDiTEFDTipo, const char*> seis[] = {{gpTefDial, "TEF_DIAL"},   {gpTefDisc, "TEF_DISC"},
                                                          {gpHiperTef, "HIPER_TEF"}, {gpCliSiTef, "CliSiTef"},
                                                          {gpVeSPague, "VeSPague"},  {gpTefAuttar, "Auttar"}};
    // Each light and checkbox pair starts hidden; AtualizarIndicadores reveals it once its gateway
    // is initialized.
    for (const auto& [tipo, legenda] : seis) {
        auto* luz = new QLabel(this);
        luz->setFixedSize(10, 10);
        luz->hide();
        auto* caixa = new QCheckBox(legenda, this);
        caixa->hide();
        painel1->addWidget(luz);
        painel1->addWidget(caixa);
        indicadores_.push_back({tipo, luz, caixa});
        // `tipo` is copied into the lambda because the loop variable is gone by the time of a
        // click. TEF(t) can throw EZEDiTEFErro, and the click then changes nothing in the engine.
        connect(caixa, &QCheckBox::toggled, this, [this, t = tipo](bool marcado) {
            try {
                operacao_.ZEDiTEFD1.TEF(t).Habilitado = marcado;
            } catch (const EZEDiTEFErro&) {
            }
        });
    }
    bCancelarResp = new QPushButton("CancelarResp", this);
    bCancelarResp->setObjectName("bCancelarResp");
    bCancelarResp->hide();
    // The click only raises a flag on the operation; it interrupts nothing by itself.
    connect(bCancelarResp, &QPushButton::clicked, this, [this] { operacao_.CancelarEspera = true; });
    painel1->addStretch();
    painel1->addWidget(bCancelarResp);
    layout->addLayout(painel1);

    auto* barra = new QHBoxLayout;
    auto* primeiro = new QLabel(this);
    primeiro->setFixedWidth(80);
    painelEstado_ = new QLabel(this);
    painelEstado_->setFixedWidth(140);
    painelEspera_ = new QLabel(this);
    painelEspera_->setMinimumWidth(200);
    barra->addWidget(primeiro);
    barra->addWidget(painelEstado_);
    barra->addWidget(painelEspera_, 1);
    layout->addLayout(barra);
    resize(520, 320);
}

// The flag goes back only to a caller that had it when RebaixarChamador ran; one that was never on
// top is left as it was.
TTefNaoFiscal::~TTefNaoFiscal()
{
    if (chamador_ && chamadorNoTopo_)
        chamador_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// The click is watched, not consumed: the event still goes on to the base class and the widget.
// The texts stay set, so the next message change brings the panel back with them.
bool TTefNaoFiscal::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress &&
        (objeto == pMensagem || objeto == lMensagemOperador || objeto == lMensagemCliente))
        pMensagem->hide();
    return QWidget::eventFilter(objeto, evento);
}

void TTefNaoFiscal::closeEvent(QCloseEvent* evento)
{
    // No closing while the engine holds the input.
    if (!isEnabled())
        evento->ignore();
    else
        QWidget::closeEvent(evento);
}

QString TTefNaoFiscal::TextoMemo() const
{
    return Memo1->toPlainText();
}
QString TTefNaoFiscal::TextoEspera() const
{
    return painelEspera_->text();
}

void TTefNaoFiscal::AdicionarMemo(const QString& linha)
{
    Memo1->appendPlainText(linha);
}
void TTefNaoFiscal::MostrarEstado(const QString& texto)
{
    painelEstado_->setText(texto);
}
void TTefNaoFiscal::MostrarEspera(const QString& texto)
{
    painelEspera_->setText(texto);
}

void TTefNaoFiscal::MostrarMensagemOperador(const QString& texto)
{
    lMensagemOperador->setText(texto);
    AjustarAreaMensagem();
}

void TTefNaoFiscal::MostrarMensagemCliente(const QString& texto)
{
    lMensagemCliente->setText(texto);
    AjustarAreaMensagem();
}

// The data is kept in `textoQRCode_` because a label holding a pixmap has no text for
// AjustarAreaMensagem to test.
void TTefNaoFiscal::MostrarQRCode(const QString& dados)
{
    textoQRCode_ = dados;
    if (dados.isEmpty()) {
        lQRCode->clear();
    } else {
        // One pixel per module from the painter, scaled whole so the modules stay square and
        // sharp for the customer's phone camera.
        QImage modulos;
        DesenharQRCode(dados, modulos, qrUTF8NoBOM);
        // Largest whole factor that keeps the code within 220 pixels: an image 29 wide gives 220 /
        // 29 = 7, so 203 pixels. One wider than 220 would give 0, hence the minimum of 1; the
        // inner max guards the division.
        const int fator = modulos.isNull() ? 1 : std::max(1, 220 / std::max(1, modulos.width()));
        lQRCode->setPixmap(
            QPixmap::fromImage(modulos.scaled(modulos.width() * fator, modulos.height() * fator,
                                              Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    AjustarAreaMensagem();
}

// The panel is decided from the contents, not from isVisible() of the labels, which is false for
// every child while the panel itself is hidden. It disappears only when both texts and the QR data
// are empty.
void TTefNaoFiscal::AjustarAreaMensagem()
{
    lMensagemOperador->setVisible(!lMensagemOperador->text().isEmpty());
    lMensagemCliente->setVisible(!lMensagemCliente->text().isEmpty());
    lQRCode->setVisible(!textoQRCode_.isEmpty());
    pMensagem->setVisible(!lMensagemOperador->text().isEmpty() || !lMensagemCliente->text().isEmpty() ||
                          !textoQRCode_.isEmpty());
}

void TTefNaoFiscal::MostrarBotaoCancelar(bool visivel)
{
    bCancelarResp->setVisible(visivel);
}

// Uses isHidden() because isVisible() would be false whenever the form is not on screen, even with
// the button switched on.
bool TTefNaoFiscal::BotaoCancelarVisivel() const
{
    return !bCancelarResp->isHidden();
}
// Disabling the form also blocks closing it, as closeEvent checks the same state.
void TTefNaoFiscal::Habilitar(bool habilitado)
{
    setEnabled(habilitado);
}

// A gateway that is not initialized only turns its light red; nothing is hidden, so a pair
// revealed earlier stays in view and one never revealed stays out of sight.
void TTefNaoFiscal::AtualizarIndicadores()
{
    for (const Indicador& i : indicadores_) {
        TZEDiTEFDClass* gp = nullptr;
        try {
            gp = &operacao_.ZEDiTEFD1.TEF(i.tipo);
        } catch (const EZEDiTEFErro&) {
            // The engine has no object to offer for this type, so its pair is left untouched.
            continue;
        }
        if (gp->Inicializado()) {
            i.luz->setStyleSheet("background: lime;");
            i.luz->show();
            i.caixa->show();
        } else {
            i.luz->setStyleSheet("background: red;");
        }
        // Without the blocker, setChecked would fire `toggled` and write Habilitado back to the
        // engine from a mere refresh.
        const QSignalBlocker bloqueio(i.caixa);
        i.caixa->setChecked(gp->Habilitado);
    }
}

// Runs once per form. ExecutarAdministrativoTef calls it and Exibir may call it again; a second
// pass would read the flag already cleared, record false, and the destructor would then restore
// nothing.
void TTefNaoFiscal::RebaixarChamador()
{
    if (!chamador_ || chamadorRebaixado_)
        return;
    chamadorRebaixado_ = true;
    chamadorNoTopo_ = chamador_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (chamadorNoTopo_)
        chamador_->setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

void TTefNaoFiscal::Exibir()
{
    RebaixarChamador();
    move(0, 0);
    show();
    raise();
}

// Returns early when nothing changes, which spares a visible form from being hidden and shown
// again.
void TTefNaoFiscal::ManterNoTopo(bool noTopo)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == noTopo)
        return;
    // A window whose flags change is hidden by them: a form on show comes back at once.
    const bool visivel = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, noTopo);
    if (visivel)
        show();
}

void TTefNaoFiscal::ExibirMenu(const QString& titulo, const QStringList& opcoes, const QStringList& memo,
                               int& item, int inicial)
{
    // A menu sent without a title still tells the operator what to do; the CliSiTef menu
    // (with its return button) shows the library's title as it comes.
    ExibirMenuTef(this, titulo.trimmed().isEmpty() ? QString("Escolha uma opção") : titulo, opcoes, memo,
                  item, false, nullptr, inicial);
}

bool TTefNaoFiscal::ObterCampo(const QString& titulo, QString& resposta, bool oculto)
{
    return ObterCampoTef(this, titulo, resposta, false, nullptr, oculto);
}

bool TTefNaoFiscal::ObterCampoFormatado(const QString& titulo, const FormatoCampoTef& formato,
                                        QString& resposta)
{
    return ObterCampoTef(this, titulo, formato, resposta);
}

// The leading :: is needed: inside the class the bare name finds this method, not the free
// function.
void TTefNaoFiscal::EscolherFuncaoBanese(int& item)
{
    ::EscolherFuncaoBanese(this, item);
}

// Unlike ExibirMenu, it passes the title unchanged, sends no memo lines and asks for the return
// button, whose outcome comes back in `voltar`.
void TTefNaoFiscal::ExibirMenuComRetorno(const QString& titulo, const QStringList& opcoes, int& item,
                                         bool& voltar)
{
    ExibirMenuTef(this, titulo, opcoes, {}, item, true, &voltar);
}

bool TTefNaoFiscal::ObterCampoComRetorno(const QString& titulo, int minimo, int maximo, int tipoCampo,
                                         int operacao, QString& resposta, bool& voltar)
{
    return ObterCampoTef(this, titulo, LimitesCampoTef{minimo, maximo, tipoCampo, operacao}, resposta, true,
                         &voltar);
}

void TTefNaoFiscal::ExibirOpcoes(const QString& titulo, const QStringList& opcoes, int& item)
{
    ExibirOpcoesTef(this, titulo, opcoes, item);
}
