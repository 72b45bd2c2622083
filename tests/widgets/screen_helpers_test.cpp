/*
 * Tests the helpers shared by the screens: keyboard and focus behaviour, panel placement, the
 * search for open forms, the brand list, button pictures, notices, oversized windows and help on
 * the right button. Real widgets are shown and driven with events sent directly to them, and the
 * event loop is run by hand between an action and its check. Helpers that end a handler early do
 * so by throwing SilentAbort. The picture tests redirect the system folder to a temporary one, and
 * one of them downloads from a local FTP peer. Notices that wait for an answer get it from a
 * scripted handler.
 */
#include "core/net/peers.h"
#include "core/net/servicos_rede.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/clock.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/image_gen.h"
#include "support/ajuda_teste.h"
#include "support/zefra_test.h"
#include "widgets/frm_aviso.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Sends a press and a release to the given widget, whichever one has the focus. The events may
// live on the stack because sendEvent delivers them before it returns. Pending events are then
// run, so that a focus change has settled before the caller checks it.
void Tecla(QWidget* w, int tecla)
{
    QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

// A widget gets keyboard focus when its window is the active one, so the window is made active
// explicitly before a test looks at hasFocus().
void Ativar(QWidget* janela)
{
    janela->show();
    janela->activateWindow();
    QApplication::setActiveWindow(janela);
    QApplication::processEvents();
}

// Base is the palette role a text box uses for its background.
QColor Fundo(QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

// A form of three edit boxes (the second disabled, the third read-only), a memo and a button.
struct FormEdicao
{
    // Declared first because the other members pass its address as their parent. It owns them and
    // deletes them when it is destroyed.
    QDialog form;
    // Qt's default tab order follows the order of creation, so the order of these members is the
    // order in which Enter walks through them.
    QLineEdit* a = new QLineEdit(&form);
    QLineEdit* desligado = new QLineEdit(&form);
    QLineEdit* leitura = new QLineEdit(&form);
    QTextEdit* memo = new QTextEdit(&form);
    QPushButton* botao = new QPushButton("Gravar", &form);
    int cliques = 0;

    FormEdicao()
    {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{a, desligado, leitura, memo, botao})
            layout->addWidget(w);
        desligado->setEnabled(false);
        leitura->setReadOnly(true);
        leitura->setText("fixo");
        QObject::connect(botao, &QPushButton::clicked, [this] { ++cliques; });
        // The controls already have their parent and their enabled or read-only state when
        // AjustarTela receives the form.
        AjustarTela(&form);
        Ativar(&form);
        // The tests start from here with the focus in the first box, which therefore already has
        // the colour of an entered box.
        a->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

// Both sides of the screen decide. 1366x768 gives 90 but 1360x768 gives 85, so the height is not
// enough; 1680x1000 gives 80 but 1680x1050 gives 0, so neither is the width. Of the sizes listed,
// 640x480 alone sets somenteFonte.
TEST(AjustarTela, ScaleFollowsTheScreenTable)
{
    struct Caso
    {
        int w, h, divisor;
        bool fonte;
    };
    const Caso casos[] = {{1920, 1080, 70, false}, {1280, 1024, 0, false}, {1540, 864, 70, false},
                          {640, 480, 0, true},     {1366, 768, 90, false}, {1360, 768, 85, false},
                          {800, 600, 112, false},  {1680, 1050, 0, false}, {1440, 900, 70, false},
                          {1680, 1000, 80, false}, {1920, 1200, 0, false}, {1024, 768, 83, false}};
    for (const Caso& c : casos) {
        const FatorTela f = EscalaDaTela(c.w, c.h);
        EXPECT_EQ(f.divisor, c.divisor) << c.w << "x" << c.h;
        EXPECT_EQ(f.somenteFonte, c.fonte) << c.w << "x" << c.h;
    }
}

TEST(AjustarTela, EnterMovesToTheNextEnabledControlAndPressesButtons)
{
    FormEdicao f;
    ASSERT_TRUE(f.a->hasFocus());
    // Key_Return is the main key and Key_Enter the one on the number pad; both have to move the
    // focus.
    Tecla(f.a, Qt::Key_Return);
    EXPECT_TRUE(f.leitura->hasFocus()) << "the disabled box is skipped";
    Tecla(f.leitura, Qt::Key_Enter);
    EXPECT_TRUE(f.memo->hasFocus());
    Tecla(f.memo, Qt::Key_Return);
    EXPECT_TRUE(f.memo->hasFocus()) << "a memo keeps its Enter for new lines";
    f.botao->setFocus();
    QApplication::processEvents();
    Tecla(f.botao, Qt::Key_Return);
    // Tecla sends both a press and a release, so a count of exactly 1 also rules out a click on
    // each of them.
    EXPECT_EQ(f.cliques, 1);
}

TEST(AjustarTela, EnteringAnEditBoxPaintsItPaleYellowAndLeavingPaintsItBack)
{
    FormEdicao f;
    // No action is needed before this check: the constructor has already put the focus in this
    // box.
    EXPECT_EQ(Fundo(f.a), QColor(255, 255, 128));
    f.a->setText("abc");
    f.leitura->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Fundo(f.leitura), QColor(255, 255, 128));
    // The expected colour is taken from the application's palette for this kind of widget, so the
    // test does not depend on the theme.
    EXPECT_EQ(Fundo(f.a), QApplication::palette(f.a).color(QPalette::Base));
    f.memo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Fundo(f.leitura), QColor(192, 192, 192)) << "a read-only box is left silver";
}

TEST(AjustarTela, EscClosesADialogButNotTheMainWindow)
{
    {
        // The inner block destroys the dialog before the main window is shown and made active.
        FormEdicao f;
        Tecla(f.a, Qt::Key_Escape);
        EXPECT_FALSE(f.form.isVisible());
    }
    QMainWindow principal;
    auto* edit = new QLineEdit(&principal);
    // The main window takes ownership of the edit box.
    principal.setCentralWidget(edit);
    AjustarTela(&principal);
    Ativar(&principal);
    edit->setFocus();
    Tecla(edit, Qt::Key_Escape);
    EXPECT_TRUE(principal.isVisible());
}

// The second argument decides what follows the focus attempt. "S", in either case, throws
// SilentAbort even when the control is hidden and cannot take the focus, which ends the calling
// handler; "N" lets it continue.
TEST(FocarControle, SkipsAControlThatCannotTakeFocusAndEndsTheHandlerOnS)
{
    QWidget form;
    auto* oculto = new QLineEdit(&form);
    auto* visivel = new QLineEdit(&form);
    visivel->move(0, 40);
    Ativar(&form);
    // Hidden after the form is shown, so that the form's own show does not matter to its state.
    oculto->hide();
    EXPECT_THROW(FocarControle(oculto, "S"), SilentAbort);
    EXPECT_THROW(FocarControle(oculto, "s"), SilentAbort);
    EXPECT_NO_THROW(FocarControle(visivel, "N"));
    QApplication::processEvents();
    EXPECT_TRUE(visivel->hasFocus());
}

TEST(CentralizarPainel, PositionsAndOnlyShowsAndAbortsWhenAsked)
{
    QWidget form;
    form.resize(500, 400);
    auto* painel = new QWidget(&form);
    painel->resize(101, 51);
    painel->setEnabled(false);
    painel->hide();
    Ativar(&form);
    // Without the show flag the panel is placed and enabled but stays hidden, and the "S" does not
    // abort.
    EXPECT_NO_THROW(CentralizarPainel(painel, nullptr, 500, 400, false, "S"));
    // (500 - 101) / 2 = 199.5 and (400 - 51) / 2 = 174.5, both cut to whole pixels.
    EXPECT_EQ(painel->pos(), QPoint(199, 174));
    EXPECT_TRUE(painel->isEnabled());
    EXPECT_TRUE(painel->isHidden());
    auto* edit = new QLineEdit(painel);
    // The panel is shown before the exception leaves the call, as the next check confirms.
    EXPECT_THROW(CentralizarPainel(painel, edit, 500, 400, true, "S"), SilentAbort);
    EXPECT_TRUE(painel->isVisible());
    CentralizarPainel(painel, nullptr, 50, 30, true, "N");
    // (50 - 101) / 2 = -25.5 becomes -25 and (30 - 51) / 2 = -10.5 becomes -10. Rounding down
    // would give -26 and -11.
    EXPECT_EQ(painel->pos(), QPoint(-25, -10)) << "divisions truncate towards zero";
}

TEST(ProcurarFormPorTitulo, ExactIgnoresCaseOtherwiseContainsCaseSensitive)
{
    QWidget form;
    form.setWindowTitle("Cadastro de Clientes");
    form.show();
    EXPECT_TRUE(ProcurarFormPorTitulo("CADASTRO DE CLIENTES", wsNormal, false, "S"));
    EXPECT_TRUE(ProcurarFormPorTitulo("Clientes", wsNormal, false, "N"));
    EXPECT_FALSE(ProcurarFormPorTitulo("clientes", wsNormal, false, "N"));
    // The true flag closes the form that was found, so this call comes after the plain searches.
    EXPECT_TRUE(ProcurarFormPorTitulo("Clientes", wsNormal, true, "N"));
    EXPECT_FALSE(form.isVisible());
}

// Listing the open forms passes over one closed that frees itself, and deletes nothing: whatever
// waits for its deletion is still there for the calls that hold it until the event loop runs.
TEST(FormulariosAbertos, PassesOverAFormClosedToBeFreedAndDeletesNothingEarly)
{
    // Allocated on the heap because WA_DeleteOnClose makes Qt delete it after an accepted close.
    auto* liberada = new QWidget;
    liberada->setAttribute(Qt::WA_DeleteOnClose);
    liberada->setWindowTitle("Liberada ao fechar");
    liberada->show();
    QWidget escondida;
    escondida.setWindowTitle("Escondida");
    escondida.show();
    escondida.hide();
    QWidget recusa;
    recusa.setWindowTitle("Recusa fechar");
    struct Recusar : QObject
    {
        // Ignoring the event makes close() return false, and returning true keeps the widget's own
        // handler from accepting it.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::Close)
                return false;
            e->ignore();
            return true;
        }
    } recusar;
    // This widget lives on the stack, so an accepted close would schedule the deletion of memory
    // Qt does not own. The filter installed next refuses the close.
    recusa.setAttribute(Qt::WA_DeleteOnClose);
    recusa.installEventFilter(&recusar);
    recusa.show();

    ASSERT_TRUE(FormulariosAbertos().contains(liberada));
    // An object unrelated to the forms that also waits for deletion. A QPointer turns null when
    // its object dies, so it shows whether the listing ran pending deletions.
    QPointer<QObject> pendente = new QObject;
    pendente->deleteLater();
    QPointer<QWidget> fechada = liberada;
    // An accepted close only posts the deletion; the widget exists until that event is delivered.
    liberada->close();
    EXPECT_FALSE(recusa.close());

    const QList<QWidget*> abertos = FormulariosAbertos();
    EXPECT_TRUE(fechada) << "deleted by the listing";
    EXPECT_TRUE(pendente) << "deleted by the listing";
    EXPECT_FALSE(abertos.contains(fechada.data()));
    EXPECT_TRUE(abertos.contains(&escondida)) << "a hidden form is still open";
    EXPECT_TRUE(abertos.contains(&recusa)) << "a close it refused leaves it open";
    EXPECT_FALSE(ProcurarFormPorTitulo("Liberada ao fechar", wsNormal, false, "S"));

    // Deferred deletions are delivered on request here, since the test does not return to an event
    // loop that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fechada);
    EXPECT_FALSE(pendente);
}

// The brand list lives on the global-state form, which the family's reset takes away.
class Marcas : public ZefraTestBase
{
};

TEST_F(Marcas, AddFindRemoveAndClear)
{
    // "e" is a command that empties the list, not a brand. It gives the test a known start, so
    // Bayer gets index 0 and EMS index 1.
    RemoverMarca("e");
    AdicionarMarca("Bayer");
    AdicionarMarca("EMS");
    EXPECT_EQ(IndiceMarca("EMS"), 1);
    // Removing a brand that is not listed still answers true and leaves both entries in place.
    EXPECT_TRUE(RemoverMarca("Ausente"));
    EXPECT_EQ(EstadoVariaveis().CbMarca.size(), 2);
    RemoverMarca("Bayer");
    // The indices close up after a removal, so an index kept from before it may point to another
    // brand.
    EXPECT_EQ(IndiceMarca("EMS"), 0);
    RemoverMarca("e");
    EXPECT_TRUE(EstadoVariaveis().CbMarca.isEmpty());
}

class ImagemBotaoTest : public ZefraTestBase
{
protected:
    void SetUp() override
    {
        ZefraTestBase::SetUp();
        // CaminhoSistema now resolves inside the temporary folder, where the tests place and look
        // for pictures.
        PastaSistema = dir.path();
    }
    // Writes a picture of one colour, in the format its extension names. The folder is created
    // first because QImage::save does not do so. A failed assertion ends this helper but not the
    // test that called it.
    void Gravar(const QString& relativo, const QColor& cor, int lado = 32)
    {
        QImage img(lado, lado, QImage::Format_RGB32);
        img.fill(cor);
        QDir().mkpath(QFileInfo(CaminhoSistema(relativo)).absolutePath());
        ASSERT_TRUE(img.save(CaminhoSistema(relativo)));
    }
    QTemporaryDir dir;
};

TEST_F(ImagemBotaoTest, LoadsBothPicturesAndShowsTheCaption)
{
    Gravar("btn/zefra/venda1.bmp", Qt::red);
    Gravar("btn/zefra/venda2.png", Qt::green);
    QWidget form;
    TImageGen botao(&form);
    QLabel legenda("Venda", &form);
    // Hidden explicitly, so showing the form does not reveal them and their visibility comes from
    // the call under test.
    botao.hide();
    legenda.hide();
    form.show();
    // The path has no number or extension: 1 and 2 are added for the two pictures, which may
    // differ in type, here .bmp and .png. Backslashes and capitals still find the lower-case
    // files.
    CarregarImagemBotao(&botao, CaminhoSistema("btn\\ZEFRA\\Venda"), &legenda, false, "32");
    EXPECT_TRUE(botao.isVisible());
    EXPECT_TRUE(legenda.isVisible());
    EXPECT_EQ(botao.Picture1().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(botao.Picture2().pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(ImagemBotaoTest, MissingPicturesHideTheButtonOrFallBackToThePlaceholder)
{
    QWidget form;
    TImageGen botao(&form);
    QLabel legenda("Nada", &form);
    form.show();
    CarregarImagemBotao(&botao, CaminhoSistema("btn/zefra/nada"), &legenda, false, "32");
    EXPECT_FALSE(botao.isVisible());
    EXPECT_FALSE(legenda.isVisible());

    // The placeholders the start-up draws into every edition's button folder.
    Gravar("btn/zefra/Indefinido321.bmp", Qt::darkCyan);
    // The name is built from "Indefinido", the size passed as "32" and the picture's number, so
    // 321 is picture 1 at size 32.
    Gravar("btn/zefra/Indefinido322.bmp", Qt::cyan);
    botao.resize(32, 32);
    CarregarImagemBotao(&botao, CaminhoSistema("btn/zefra/nada"), &legenda, true, "32");
    EXPECT_TRUE(botao.isVisible());
    EXPECT_TRUE(legenda.isVisible());
    const QImage esperado(CaminhoSistema("btn/zefra/Indefinido321.bmp"));
    // Two null images compare equal, so a missing file would make the comparison below pass for
    // nothing.
    ASSERT_FALSE(esperado.isNull());
    // QImage equality also compares the pixel format, so both sides are brought to the same one.
    EXPECT_EQ(botao.Picture1().convertToFormat(QImage::Format_RGB32),
              esperado.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(botao.Picture2().size(), QSize(32, 32));
}

TEST_F(ImagemBotaoTest, AMissingPairIsFetchedFromTheMakersAreaBeforeItIsLoaded)
{
    FtpPeer ftp;
    ASSERT_GT(ftp.port, 0);
    // Puts a picture on the peer's disk, where the download looks for this edition's buttons.
    const auto noServidor = [&ftp](const QString& nome, const QColor& cor) {
        QImage img(32, 32, QImage::Format_RGB32);
        img.fill(cor);
        QDir().mkpath(ftp.file("public/btn/zefra"));
        ASSERT_TRUE(img.save(ftp.file("public/btn/zefra/" + nome), "BMP"));
    };
    noServidor("venda1.bmp", Qt::red);
    noServidor("venda2.bmp", Qt::green);
    noServidor("troca1.bmp", Qt::blue);
    noServidor("troca2.bmp", Qt::blue);
    HostDownload = ftp.address();
    UsuarioDownload = "loja";
    SenhaDownload = "segredo";
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = ftp.port;
    // Runs on every way out of the test, including an early return by a failed assertion, so later
    // tests do not inherit these services.
    const auto restaurar = qScopeGuard([] { RestaurarServicosRede(); });

    QWidget form;
    TImageGen botao(&form);
    QLabel legenda("Venda", &form);
    form.show();
    botao.resize(32, 32);
    // The pictures are missing on disk and the defaults are allowed, so the pair is downloaded,
    // stored under lower-case names and then loaded.
    CarregarImagemBotao(&botao, CaminhoSistema("btn\\ZEFRA\\Venda"), &legenda, true, "32");
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_TRUE(QFileInfo::exists(CaminhoSistema("btn/zefra/venda1.bmp")));
    EXPECT_TRUE(QFileInfo::exists(CaminhoSistema("btn/zefra/venda2.bmp")));
    EXPECT_TRUE(botao.isVisible());
    EXPECT_EQ(botao.Picture1().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(botao.Picture2().pixelColor(0, 0), QColor(Qt::green));

    // Without the defaults nothing is fetched: the button without pictures is hidden.
    CarregarImagemBotao(&botao, CaminhoSistema("btn/zefra/troca"), &legenda, false, "32");
    // The troca pair does exist on the server, so its absence here shows that no download took
    // place.
    EXPECT_FALSE(QFileInfo::exists(CaminhoSistema("btn/zefra/troca1.bmp")));
    EXPECT_FALSE(botao.isVisible());
    EXPECT_EQ(mensagens->count(), 0);
}

TEST(MostrarAviso, QuestionWithCountdownLeftAloneAnswersSim)
{
    QString resposta;
    // Nobody answers: the countdown does, well within a generous bound however loaded the machine.
    ScriptedDialogs::program().whenOpened<TFrmAviso>([](TFrmAviso& aviso) {
        // qWaitFor keeps the event loop running, which the countdown needs to advance. Its result
        // is dropped because the answer is checked after the call.
        static_cast<void>(QTest::qWaitFor([&] { return !aviso.isVisible(); }, 30000));
    });
    MostrarAviso("Continuar ?", "Aviso", "ERRO1", Qt::white, Qt::black, 10, nullptr, 5, resposta);
    EXPECT_EQ(resposta, "SIM");
    // The global pointer is null again once the notice has closed.
    EXPECT_EQ(FrmAviso, nullptr);
}

TEST(MostrarAviso, PlusKindAddsLinesWithoutModalityAndXClosesIt)
{
    QString resposta;
    // The "+" kind is not modal, so the call returns while the window stays open. The second call
    // finds that window through FrmAviso and appends its text as a new line.
    MostrarAviso("Primeira", "Aviso", "+", Qt::white, Qt::black, 10, nullptr, 0, resposta);
    MostrarAviso("Segunda", "Aviso", "+", Qt::white, Qt::black, 10, nullptr, 0, resposta);
    ASSERT_NE(FrmAviso, nullptr);
    EXPECT_TRUE(FrmAviso->isVisible());
    EXPECT_FALSE(FrmAviso->isModal());
    EXPECT_EQ(FrmAviso->MemoMensagem->toPlainText(), "Primeira\nSegunda");
    // "x" is a command to close the open notice; its texts are empty because nothing is displayed.
    MostrarAviso("", "", "x", Qt::white, Qt::black, 10, nullptr, 0, resposta);
    EXPECT_EQ(FrmAviso, nullptr);
}

TEST(MostrarAviso, NoticeWithoutButtonsClosedByTheSmallButtonAnswersNao)
{
    // Starts with a value that is not an answer, so "NAO" has to come from the notice.
    QString resposta = "?";
    ScriptedDialogs::program().whenOpened<TFrmAviso>([](TFrmAviso& aviso) {
        EXPECT_EQ(FrmAviso, &aviso);
        EXPECT_FALSE(aviso.BtSim->isVisible());
        EXPECT_FALSE(aviso.BtOk->isVisible());
        aviso.Btx1->click();
    });
    MostrarAviso("Aguarde", "Aviso", "?", Qt::white, Qt::black, 10, nullptr, 0, resposta);
    EXPECT_EQ(resposta, "NAO");
}

// A window too big for a laptop's screen gets its controls in a scroll area when shown; one that
// fits, or a main window, keeps its own layout. The controls stay the window's, and a panel the
// form places by hand stays above the page.
TEST(CaberNaTela, OnlyAWindowTooBigForTheLaptopScrollsItsControls)
{
    InstalarAjusteTelas();
    struct Caso
    {
        const char* nome;
        // Compared with a limit of 1366x728 for the whole window, so 1300x650 fits, while 2000 is
        // too tall and 1750 too wide.
        QSize minimo; // what the form's controls ask for
        bool principal;
        bool rola;
    };
    const Caso casos[] = {
        {"fits", {1000, 600}, false, false},       {"nearly the laptop", {1300, 650}, false, false},
        {"too tall", {900, 2000}, false, true},    {"too wide", {1750, 300}, false, true},
        {"main window", {900, 2000}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QWidget> janela =
            c.principal ? std::make_unique<QMainWindow>() : std::make_unique<QWidget>();
        QWidget* corpo = janela.get();
        if (auto* m = qobject_cast<QMainWindow*>(janela.get())) {
            // A main window manages its own layout, so the controls go into a central widget,
            // which it then owns.
            corpo = new QWidget;
            m->setCentralWidget(corpo);
        }
        auto* layout = new QVBoxLayout(c.principal ? corpo : janela.get());
        auto* campo = new QLineEdit;
        campo->setObjectName("Campo");
        campo->setMinimumSize(c.minimo);
        layout->addWidget(campo);
        // Given a parent but no layout, so it stands for a panel the form positions itself.
        auto* painel = new QLabel("painel", janela.get());
        janela->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(janela->findChild<QWidget*>("RolagemTela") != nullptr, c.rola);
        // The search goes through all levels, so the control is found even after it has moved into
        // the scroll area's page.
        EXPECT_EQ(janela->findChild<QLineEdit*>("Campo"), campo);
        if (c.rola) {
            // The real lower bound is the larger of the layout's hint and the explicit minimum;
            // either could keep the window bigger than the screen.
            const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
            EXPECT_LE(minimo.width(), 1366);
            EXPECT_LE(minimo.height(), 728);
            EXPECT_LE(janela->width(), 1366);
            EXPECT_LE(janela->height(), 728);
            // Qt keeps sibling widgets in stacking order, so the last direct child is the one on
            // top.
            const QList<QWidget*> filhos = janela->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            EXPECT_EQ(filhos.last(), painel) << "the hand-placed panel is above the page";
        }
        // Shown again, it is not wrapped twice.
        janela->hide();
        janela->show();
        QCoreApplication::processEvents();
        // Adjusting runs when a window is shown, so a second show must recognise the existing
        // scroll area instead of adding another.
        EXPECT_EQ(janela->findChildren<QWidget*>("RolagemTela").size(), c.rola ? 1 : 0);
    }
}

// The right button opens the help at the control's topic: on buttons and captions always, on the
// typing boxes only when asked; an editable combo box answers once, not again through its own
// line edit.
TEST_F(ImagemBotaoTest, BotaoDireitoAbreAAjudaNoTopicoDoControle)
{
    AjudaDoTeste ajuda;
    for (const bool caixas : {false, true}) {
        QDialog janela;
        auto* botao = new QPushButton("Siga", &janela);
        auto* legenda = new QLabel("Nome", &janela);
        auto* caixa = new QLineEdit(&janela);
        auto* lista = new QComboBox(&janela);
        // Made editable before the help is connected, since the inner line edit does not exist
        // until then.
        lista->setEditable(true);
        AjudaPeloBotaoDireito(&janela, caixas);
        ajuda.abertas.clear();
        for (QWidget* w : std::initializer_list<QWidget*>{botao, legenda, caixa, lista, lista->lineEdit()})
            emit w->customContextMenuRequested({});
        // The button and the caption make 2. With the typing boxes the edit box and the combo box
        // bring it to 4; the fifth signal, from the combo's own line edit, adds nothing.
        EXPECT_EQ(ajuda.abertas.size(), caixas ? 4 : 2) << ajuda.abertas.join(' ').toStdString();
        EXPECT_EQ(caixa->contextMenuPolicy(), caixas ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    }
    // The list still holds the last round, whose first entry came from the button: the help file
    // and the topic number, joined by a colon.
    EXPECT_EQ(ajuda.abertas.value(0), "help_nivaro_operacional.chm:0");
}
