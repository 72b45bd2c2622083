/*
 * Lets the user arrange the fields of a pre-printed booklet by dragging labels over a drawing
 * area. AssimilaCFDP loads the stored layout onto the labels, eventFilter turns mouse events on
 * them into moves or resizes, and GravaCFDP reads the labels back and stores them. Until a save,
 * the labels hold the current positions and layout_ the last loaded or stored ones. alterado_
 * records that something was pressed since then and makes closeEvent ask before the window goes.
 */
#include "account/ui/definicao_carne.h"

#include "account/impressao_carne.h"
#include "account/ui/relatorio_carne.h"

#include "core/config/settings_files.h"
#include "core/db/qv_db.h"
#include "core/files/ajuda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/wait_cursor.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A missing picture is no error: the button then shows its text alone.
QToolButton* BotaoDefineCarne(const char* nome, const QString& texto, const char* glifo, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QPixmap figura(CaminhoSistema(QString("bmp/") + glifo));
    if (!figura.isNull())
        b->setIcon(figura);
    return b;
}

// Loading, saving and the sample printout all get their connection here, so they choose the
// database in the same way.
Connection& ConexaoCarne()
{
    return ConexaoLocalOuRede(QvDbGlobal().Local, QvDbGlobal().Rede);
}

} // namespace

TDefineCarne::TDefineCarne(QWidget* parent) : QWidget(parent)
{
    setObjectName("TDefineCarne");
    setWindowTitle("Definição do Formato do Carnê Pré-Impresso");
    // Closing destroys the window, which is what lets AbrirDefinicaoCarne open a new one
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        setGeometry(QRect(QPoint(0, 0), tela->size()));
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    Gravar = BotaoDefineCarne("Gravar", "&Salvar", "gravar.bmp", this);
    Calcular = BotaoDefineCarne("Calcular", "&Total", "maquina.bmp", this);
    Imprimir = BotaoDefineCarne("Imprimir", "&Preview", "preview.bmp", this);
    Sair = BotaoDefineCarne("Sair", "Esc", "saida.bmp", this);
    Help = BotaoDefineCarne("Help", "F1 Help", "novo.bmp", this);
    // A left click on the button opens topic 216, a right click the topic kept in this property.
    Help->setProperty("tag", 1);
    Help->setContextMenuPolicy(Qt::CustomContextMenu);
    for (QToolButton* b : {Gravar, Calcular, Imprimir, Sair, Help})
        barra->addWidget(b);
    LbAtualizado = new QLabel(this);
    LbAtualizado->setObjectName("LbAtualizado");
    Coordenadas = new QLabel(this);
    Coordenadas->setObjectName("Coordenadas");
    Tamanho = new QLabel(this);
    Tamanho->setObjectName("Tamanho");
    PapelAlt = new QLineEdit(this);
    PapelAlt->setObjectName("PapelAlt");
    PapelLargura = new QLineEdit(this);
    PapelLargura->setObjectName("PapelLargura");
    barra->addWidget(LbAtualizado);
    barra->addWidget(new QLabel("Coordenadas", this));
    barra->addWidget(Coordenadas);
    barra->addWidget(new QLabel("Tamanho (pxs)", this));
    barra->addWidget(Tamanho);
    barra->addWidget(new QLabel("Altura (mm)", this));
    barra->addWidget(PapelAlt);
    barra->addWidget(new QLabel("Largura (mm)", this));
    barra->addWidget(PapelLargura);
    barra->addStretch();
    raiz->addLayout(barra);

    ModeloNotaFiscal = new QFrame(this);
    ModeloNotaFiscal->setObjectName("ModeloNotaFiscal");
    ModeloNotaFiscal->setAutoFillBackground(true);
    QPalette fundo = ModeloNotaFiscal->palette();
    fundo.setColor(QPalette::Window, QColor(255, 255, 224));
    ModeloNotaFiscal->setPalette(fundo);
    // Without tracking, move events arrive only while a button is held, and the cursor could not
    // change on mere hovering. The labels need it for the same reason.
    ModeloNotaFiscal->setMouseTracking(true);
    ModeloNotaFiscal->installEventFilter(this);
    raiz->addWidget(ModeloNotaFiscal, 1);
    StatusBar = new QStatusBar(this);
    raiz->addWidget(StatusBar);
    // The index ties everything together: label i shows field i, is named after its column and
    // takes its place from layout_.campos[i]. The labels are children of the area but in no
    // layout, which would otherwise override their dragged positions.
    for (int i = 0; i < CamposCarne; ++i) {
        auto* l = new QLabel(QString::fromUtf8(CampoDoIndice(i).legenda), ModeloNotaFiscal);
        l->setObjectName(ColunaImpressaoCarne(i));
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        l->setPalette(p);
        l->setMouseTracking(true);
        l->installEventFilter(this);
        campos_[size_t(i)] = l;
    }

    AjustarTela(this);
    alterado_ = false;
    AssimilaCFDP();

    connect(Gravar, &QToolButton::clicked, this, [this] { GravaCFDP(); });
    connect(Calcular, &QToolButton::clicked, this, [] { AbrirCalculadora("N"); });
    connect(Imprimir, &QToolButton::clicked, this, [this] { ImprimirClick(); });
    connect(Sair, &QToolButton::clicked, this, [this] { close(); });
    connect(Help, &QToolButton::clicked, this, [] { AbrirAjuda("216", {}); });
    connect(Help, &QToolButton::customContextMenuRequested, this,
            [this] { AbrirAjuda(Help->property("tag").toString(), {}); });
}

// Only left, top and width are stored for a field; its height comes from the label's own size
// hint.
void TDefineCarne::AssimilaCFDP()
{
    layout_ = LerLayoutCarne(ConexaoCarne());
    for (int i = 0; i < CamposCarne; ++i) {
        const PosicaoCarne& p = layout_.campos[size_t(i)];
        campos_[size_t(i)]->setGeometry(p.left, p.top, p.width, campos_[size_t(i)]->sizeHint().height());
    }
    // The height keeps the four decimals its column stores: a save after a drag writes back what
    // the box shows.
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Brazilian format would show 1234.5 as "1.234,5"; without the group separator the box reads
    // "1234,5". The shortest form also drops needless zeros, so 297 appears as "297".
    brasil.setNumberOptions(QLocale::OmitGroupSeparator);
    PapelAlt->setText(brasil.toString(Arredondar4(layout_.papelAlt), 'f', QLocale::FloatingPointShortest));
    PapelLargura->setText(QString::number(layout_.papelLargura));
    LbAtualizado->setText("Atualizado em " + layout_.atualizado.toString("dd/MM/yyyy HH:mm:ss"));
}

void TDefineCarne::GravaCFDP()
{
    // Working on a copy keeps whatever the screen does not edit. If the write throws, layout_ and
    // alterado_ stay as they were, and closing still asks about saving.
    LayoutCarne l = layout_;
    l.papelAlt = TextoParaValor(PapelAlt->text());
    l.papelLargura = int(TextoParaInteiro(PapelLargura->text()));
    for (int i = 0; i < CamposCarne; ++i) {
        const QLabel* c = campos_[size_t(i)];
        l.campos[size_t(i)] = {c->x(), c->y(), c->width()};
    }
    const QDateTime agora = QDateTime::currentDateTime();
    GravarLayoutCarne(ConexaoCarne(), l, agora);
    l.existe = true;
    // The round trip through text cuts the milliseconds, so memory holds the time to the whole
    // second: 14:05:09.730 becomes 14:05:09.
    l.atualizado = QDateTime::fromString(agora.toString("yyyy-MM-dd HH:mm:ss"), "yyyy-MM-dd HH:mm:ss");
    layout_ = l;
    LbAtualizado->setText("Atualizado em " + layout_.atualizado.toString("dd/MM/yyyy HH:mm:ss"));
    alterado_ = false;
}

void TDefineCarne::ImprimirClick()
{
    WaitCursor espera;
    PreencherImpCarneExemplo(ConexaoCarne(), DataHoje());
    // The wait cursor covers only the filling of the sample data and is given up before the
    // printing step.
    espera.release();
    ImprimirCarneConfiguravel(this);
    FocarControle(this, "N");
}

// Shows the label's live geometry in pixels, so eventFilter calls it after arrastar to display the
// new numbers.
void TDefineCarne::mostrarFoco(QLabel* rotulo)
{
    StatusBar->showMessage("Em Foco -> " + rotulo->text());
    Coordenadas->setText("(" + QString::number(rotulo->x()) + "," + QString::number(rotulo->y()) + ")");
    Tamanho->setText("(" + QString::number(rotulo->width()) + ")");
}

// posicao is relative to the label, not to the area. Whether the drag resizes or moves was settled
// at the press and is read from largura_.
void TDefineCarne::arrastar(QLabel* rotulo, const QPoint& posicao)
{
    if (largura_) {
        // One event, one pixel: narrower over the field, wider past its right edge.
        const int x = posicao.x();
        // Outside the label the pointer is converted to area coordinates first: a label at 100
        // with the pointer at 60 inside its own system passes 160.
        if (rotulo->rect().contains(posicao))
            rotulo->resize(LarguraSobreCampo(x, rotulo->width()), rotulo->height());
        else
            rotulo->resize(LarguraSobreArea(rotulo->x() + x, rotulo->x(), rotulo->width()), rotulo->height());
        return;
    }
    // Zero means the grab point is not yet known on that axis. The first move event fills it in
    // and so shifts nothing.
    if (pega_.x() == 0)
        pega_.setX(posicao.x());
    if (pega_.y() == 0)
        pega_.setY(posicao.y());
    // Grabbed at 12 and now at 17, a label at x 100 goes to 105. The pointer is then at 12 within
    // the label again, so pega_ stays valid for the next event without being updated.
    rotulo->move(rotulo->x() + posicao.x() - pega_.x(), rotulo->y() + posicao.y() - pega_.y());
}

// Serves both the area and its field labels. Events of the area are watched and then passed on,
// whereas the left press, the moves and the release that ends a drag are consumed on a label.
bool TDefineCarne::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ModeloNotaFiscal) {
        // The area shows the height cursor over its bottom edge; dragging it counts as a change,
        // though the area always fills the window and nothing of it is stored.
        if (evento->type() == QEvent::MouseMove) {
            const int y = static_cast<QMouseEvent*>(evento)->position().toPoint().y();
            // The last three pixels count as the edge: in an area 600 high, y from 597 on.
            ModeloNotaFiscal->setCursor(y >= ModeloNotaFiscal->height() - 3 ? Qt::SizeVerCursor
                                                                            : Qt::ArrowCursor);
        } else if (evento->type() == QEvent::MouseButtonPress) {
            alterado_ = true;
            StatusBar->showMessage("Em Foco -> " + ModeloNotaFiscal->objectName());
        }
        return QWidget::eventFilter(objeto, evento);
    }
    auto* rotulo = qobject_cast<QLabel*>(objeto);
    if (!rotulo || rotulo->parent() != ModeloNotaFiscal)
        return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() != Qt::LeftButton)
            break;
        // The press alone counts as a change, so a click without any movement also brings up the
        // question at closing.
        alterado_ = true;
        arrastado_ = rotulo;
        // Decided once per drag: the edge moves during a resize, and testing it again at each
        // event could switch to moving halfway.
        largura_ = NaBordaDeLargura(m->position().toPoint().x(), rotulo->width());
        pega_ = QPoint(0, 0);
        if (!largura_)
            rotulo->setCursor(Qt::PointingHandCursor);
        mostrarFoco(rotulo);
        return true;
    }
    case QEvent::MouseMove: {
        const auto* m = static_cast<QMouseEvent*>(evento);
        const QPoint p = m->position().toPoint();
        // Qt keeps sending moves to the pressed widget until the release, so the drag goes on with
        // the pointer outside the label. With no drag on this label, the move only picks the hover
        // cursor.
        if (arrastado_ == rotulo)
            arrastar(rotulo, p);
        else
            rotulo->setCursor(NaBordaDeLargura(p.x(), rotulo->width()) ? Qt::SizeHorCursor : Qt::ArrowCursor);
        mostrarFoco(rotulo);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (arrastado_ == rotulo) {
            arrastado_ = nullptr;
            rotulo->setCursor(Qt::ArrowCursor);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Only the answer "SIM" saves; with other answers the window closes and the changes are dropped.
// Clearing alterado_ keeps a further close event from asking again.
void TDefineCarne::closeEvent(QCloseEvent* evento)
{
    if (alterado_ && MostrarMensagem(NomeUsuario + ", O Lay-Out foi Alterado deseja grava-lo ?",
                                     "Responda-me", "?") == "SIM")
        GravaCFDP();
    alterado_ = false;
    QWidget::closeEvent(evento);
}

// The QPointer turns null by itself when the closed window is destroyed. While the window exists,
// a second call returns without creating or raising anything.
void AbrirDefinicaoCarne()
{
    static QPointer<TDefineCarne> aberta;
    if (aberta)
        return;
    WaitCursor espera;
    aberta = new TDefineCarne;
    aberta->show();
}
