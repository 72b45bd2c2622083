/*
 * Shows a prepared report in a preview window and sends it to a printer, or prints it straight
 * away. ImprimirRelatorioQR is the way in: it adjusts the layout, prepares the pages and, by the
 * mode's first letter, either fills the single preview window or dispatches the job. In the
 * window, the print button opens a small frame for printer and page range, and its OK button
 * prints. The printer index is shared global state: the window may change it while open, and
 * closing puts the former one back.
 */
#include "printing/pre_imprime.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "printing/printer_choice.h"
#include "printing/report_dispatch.h"
#include "shell/startup/support_files.h"
#include "widgets/tools/calculadora.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The window deletes itself on closing and this pointer then turns null, which tells
// ImprimirRelatorioQR to make a new one.
QPointer<TPreImprime> PreImprime;

namespace {

QPushButton* Botao(QWidget* pai, QHBoxLayout* barra, const QString& nome, const QString& texto,
                   const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    // The buttons take no focus, so the keys keep reaching the window's own key handler.
    b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(b);
    return b;
}

// The right edge of the widest element of a band kind.
double LarguraBanda(const report::Report& r, report::BandKind tipo)
{
    // Stays 0 when the report has no such band or its bands are empty; the caller takes that as
    // nothing to centre on.
    double largura = 0;
    for (const report::Band& b : r.bands)
        if (b.kind == tipo)
            for (const report::ReportElement& e : b.elements)
                largura = std::max(largura, e.rect.right());
    return largura;
}

} // namespace

TPreImprime::TPreImprime()
{
    setObjectName("PreImprime");
    setWindowTitle("Pré Impressão");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    layout->addLayout(barra);
    ImprimirPreImpressao = Botao(this, barra, "ImprimirPreImpressao", "Im&prima", "Enviar para Impressora");
    Calcular = Botao(this, barra, "Calcular", "Máquina", "Calculadora");
    Sair = Botao(this, barra, "Sair", "Esc", "Saída ");
    ZoomMais = Botao(this, barra, "ZoomMais", "+", "Ampliar");
    ZoomMenus = Botao(this, barra, "ZoomMenus", "-", "Reduzir");
    Baixo = Botao(this, barra, "Baixo", "End", "Fim da Página");
    Cima = Botao(this, barra, "Cima", "Home", "Topo da Página");
    Fim = Botao(this, barra, "Fim", ">|", "Última Página");
    Proxima = Botao(this, barra, "Proxima", "Pg Dn", "Próxima Página");
    Anterior = Botao(this, barra, "Anterior", "Pg Up", "Página Anterior");
    Primeira = Botao(this, barra, "Primeira", "|<", "Primeira Página");
    barra->addWidget(new QLabel("Página", this));
    PaginaAtual = new QLabel("1", this);
    barra->addWidget(PaginaAtual);
    barra->addWidget(new QLabel("de", this));
    TotalPagina = new QLabel("1", this);
    barra->addWidget(TotalPagina);
    barra->addStretch();
    MyPrevForm = new report::ReportPreview(this);
    layout->addWidget(MyPrevForm, 1);
    // Keeps both labels in step with the preview. The total is more than display: the last-page
    // button reads its target from that label.
    connect(MyPrevForm, &report::ReportPreview::viewChanged, this, [this](int pagina, int total, int) {
        PaginaAtual->setText(QString::number(pagina));
        TotalPagina->setText(QString::number(total));
    });

    // Belongs to no layout, so it floats over the pages and is centred by hand when shown. The
    // filled background keeps the pages from showing through.
    EscolherImpressora = new QFrame(this);
    EscolherImpressora->setFrameShape(QFrame::Panel);
    EscolherImpressora->setAutoFillBackground(true);
    auto* g = new QGridLayout(EscolherImpressora);
    g->addWidget(new QLabel(" Impressora ", EscolherImpressora), 0, 0, 1, 4);
    g->addWidget(new QLabel("Nome:", EscolherImpressora), 1, 0);
    NomeImpressora = new QComboBox(EscolherImpressora);
    g->addWidget(NomeImpressora, 1, 1, 1, 3);
    g->addWidget(new QLabel(" Faixa de Impressão ", EscolherImpressora), 2, 0, 1, 4);
    // The two radio buttons exclude each other because they share a parent.
    Todas = new QRadioButton("Todas", EscolherImpressora);
    FaixaPagina = new QRadioButton("Página", EscolherImpressora);
    PaginaInicio = new QLineEdit("1", EscolherImpressora);
    PaginaFim = new QLineEdit("1", EscolherImpressora);
    g->addWidget(Todas, 3, 0, 1, 4);
    g->addWidget(FaixaPagina, 4, 0);
    g->addWidget(PaginaInicio, 4, 1);
    g->addWidget(new QLabel("a", EscolherImpressora), 4, 2);
    g->addWidget(PaginaFim, 4, 3);
    SigaImpressao = new QPushButton("OK ( Enter )", EscolherImpressora);
    CancelaImpressao = new QPushButton("Cancela ( Esc )", EscolherImpressora);
    g->addWidget(SigaImpressao, 5, 0, 1, 2);
    g->addWidget(CancelaImpressao, 5, 2, 1, 2);
    EscolherImpressora->hide();
    // textEdited answers to typing and not to setText, so filling the fields when the frame opens
    // leaves "Todas" selected.
    for (QLineEdit* e : {PaginaInicio, PaginaFim})
        connect(e, &QLineEdit::textEdited, FaixaPagina, [this] { FaixaPagina->setChecked(true); });

    // The label is written from the page the preview reports afterwards, not from the number asked
    // for, so a request it did not follow is not displayed.
    const auto pagina = [this](int p) {
        MyPrevForm->setCurrentPage(p);
        PaginaAtual->setText(QString::number(MyPrevForm->currentPage()));
    };
    connect(Primeira, &QPushButton::clicked, this, [pagina] { pagina(1); });
    connect(Anterior, &QPushButton::clicked, this, [this, pagina] { pagina(MyPrevForm->currentPage() - 1); });
    connect(Proxima, &QPushButton::clicked, this, [this, pagina] { pagina(MyPrevForm->currentPage() + 1); });
    connect(Fim, &QPushButton::clicked, this,
            [this, pagina] { pagina(int(TextoParaInteiro(TotalPagina->text()))); });
    connect(Cima, &QPushButton::clicked, MyPrevForm, &report::ReportPreview::scrollToTop);
    connect(Baixo, &QPushButton::clicked, this, [this] {
        // Going to the top first makes the 2000 count from there, whatever the position was
        // before.
        MyPrevForm->scrollToTop();
        MyPrevForm->scrollVertically(2000);
    });
    connect(ZoomMais, &QPushButton::clicked, this, [this] { MyPrevForm->setZoom(MyPrevForm->zoom() + 30); });
    connect(ZoomMenus, &QPushButton::clicked, this, [this] { MyPrevForm->setZoom(MyPrevForm->zoom() - 30); });
    connect(Calcular, &QPushButton::clicked, this, [] { AbrirCalculadora("M"); });
    connect(Sair, &QPushButton::clicked, this, &QWidget::close);
    connect(ImprimirPreImpressao, &QPushButton::clicked, this, &TPreImprime::ImprimirPreImpressaoClick);
    connect(SigaImpressao, &QPushButton::clicked, this, &TPreImprime::SigaImpressaoClick);
    connect(CancelaImpressao, &QPushButton::clicked, this, [this] {
        EscolherImpressora->hide();
        // Gives the keyboard back to the window; otherwise it would stay with the hidden frame's
        // controls.
        setFocus();
    });

    // Right-button help: the panels, buttons, labels, range fields and the pages answer it.
    const std::pair<QWidget*, const char*> nomes[] = {
        {MyPrevForm, "MyPrevForm"},
        {EscolherImpressora, "EscolherImpressora"},
        {PaginaInicio, "PaginaInicio"},
        {PaginaFim, "PaginaFim"},
        {PaginaAtual, "PaginaAtual"},
        {TotalPagina, "TotalPagina"},
        {Todas, "Todas"},
        {FaixaPagina, "FaixaPagina"},
        {SigaImpressao, "SigaImpressao"},
        {CancelaImpressao, "CancelaImpressao"},
    };
    // The names double as help topics, so a control that already has one keeps it.
    for (const auto& [controle, nome] : nomes)
        if (controle->objectName().isEmpty())
            controle->setObjectName(nome);
    // Must come after the children are created, as it covers those that exist now. Labels are
    // included because QLabel derives from QFrame.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QFrame*>(w) || qobject_cast<QAbstractButton*>(w) || w == PaginaInicio ||
            w == PaginaFim || MyPrevForm->isAncestorOf(w))
            w->installEventFilter(this);
    // Installed separately because isAncestorOf does not count the widget itself.
    MyPrevForm->installEventFilter(this);
}

bool TPreImprime::eventFilter(QObject* objeto, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The page area's inner widgets answer with the preview's name.
        QObject* controle = objeto;
        while (controle && controle->objectName().isEmpty())
            controle = controle->parent();
        AbrirAjuda(controle ? controle->objectName() : QString(), {});
        // The right click ends here and does not reach the control.
        return true;
    }
    return QWidget::eventFilter(objeto, event);
}

void TPreImprime::PrepararPreImpressao(std::shared_ptr<report::PreparedReport> relatorio)
{
    // The window shares ownership because the preview is given a bare pointer; the report has to
    // live as long as it is shown.
    relatorio_ = std::move(relatorio);
    MyPrevForm->setReport(relatorio_.get());
    // The window may be reused for another report, so zoom, page and labels start afresh.
    MyPrevForm->setZoom(100);
    MyPrevForm->setCurrentPage(1);
    PaginaAtual->setText("1");
    TotalPagina->setText(QString::number(relatorio_->pageCount()));
    showMaximized();
    raise();
}

void TPreImprime::ImprimirPreImpressaoClick()
{
    // Nothing opens without a prepared report or without a printer in the system.
    if (!relatorio_ || !ExisteImpressoraSistema())
        return;
    // Each opening of the frame starts from the former printer, not from the one picked last in
    // this window.
    IndiceImpressora = IndiceImpressoraAnterior;
    NomeImpressora->clear();
    NomeImpressora->addItems(ListaImpressoras());
    NomeImpressora->setCurrentIndex(int(TextoParaInteiro(IndiceImpressora)));
    const int paginas = relatorio_->pageCount();
    Todas->setChecked(true);
    Todas->setText(despacho::TextoTodas(paginas));
    PaginaInicio->setText("1");
    // The range starts as the whole report. With a single page both ends are 1 and the range
    // controls are disabled.
    PaginaFim->setText(paginas < 2 ? QString("1") : QString::number(paginas));
    for (QWidget* w : std::initializer_list<QWidget*>{FaixaPagina, PaginaInicio, PaginaFim})
        w->setEnabled(paginas >= 2);
    // The frame's final size is needed for centring: 300 wide in a window of 1000 puts it at 350.
    EscolherImpressora->adjustSize();
    EscolherImpressora->move((width() - EscolherImpressora->width()) / 2,
                             (height() - EscolherImpressora->height()) / 2);
    EscolherImpressora->show();
    EscolherImpressora->raise();
    NomeImpressora->setFocus();
}

void TPreImprime::SigaImpressaoClick()
{
    // Equal numbers pass and print one page. On a wrong range the frame stays open with the cursor
    // in the first field.
    if (TextoParaInteiro(PaginaFim->text()) < TextoParaInteiro(PaginaInicio->text())) {
        MostrarMensagem(NomeUsuario +
                            ", a página final da faixa não pode ser menor que a Inicial., por favor "
                            "Verifique !!!",
                        "Erro", "OK");
        PaginaInicio->setFocus();
        return;
    }
    EscolherImpressora->hide();
    IndiceImpressora = QString::number(NomeImpressora->currentIndex());
    // The default printer is touched only when another was picked; closeEvent undoes it.
    if (IndiceImpressora != IndiceImpressoraAnterior)
        DefinirImpressoraPadrao();
    SelecionarImpressora("", NomeImpressora->currentIndex());
    despacho::Imprimir(
        *relatorio_, 1,
        {int(TextoParaInteiro(PaginaInicio->text())), int(TextoParaInteiro(PaginaFim->text()))});
    setFocus();
}

// Page and zoom keys click the matching buttons, so both ways share one handler; the other
// movement keys scroll the preview directly.
void TPreImprime::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        MyPrevForm->scrollVertically(10);
        break;
    case Qt::Key_Up:
        MyPrevForm->scrollVertically(-10);
        break;
    case Qt::Key_End:
        MyPrevForm->scrollToBottom();
        break;
    case Qt::Key_Home:
        MyPrevForm->scrollToTop();
        break;
    case Qt::Key_PageDown:
        Proxima->click();
        break;
    case Qt::Key_PageUp:
        Anterior->click();
        break;
    case Qt::Key_Right:
        MyPrevForm->scrollHorizontally(10);
        break;
    case Qt::Key_Left:
        MyPrevForm->scrollHorizontally(-10);
        break;
    case Qt::Key_Plus:
        ZoomMais->click();
        break;
    case Qt::Key_Minus:
        ZoomMenus->click();
        break;
    case Qt::Key_Escape:
        // The first Esc closes the printer frame if it is open, the next one the window.
        if (EscolherImpressora->isVisible())
            CancelaImpressao->click();
        else
            close();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TPreImprime::closeEvent(QCloseEvent* event)
{
    // The printer chosen in the window was the default while it was open only.
    if (IndiceImpressora != IndiceImpressoraAnterior) {
        // Set back before the default printer is restored, so the index is right even if that call
        // throws.
        IndiceImpressora = IndiceImpressoraAnterior;
        try {
            DefinirImpressoraPadrao();
        } catch (const std::exception&) {
            // The printer of before may have gone meanwhile; the window still closes.
        }
        SelecionarImpressora("", int(TextoParaInteiro(IndiceImpressoraAnterior)));
    }
    QWidget::closeEvent(event);
}

// Changes the caller's report in place, margins or title positions, before preparing it. A mode
// starting with "V" previews; others print at once.
void ImprimirRelatorioQR(QWidget* formRelatorio, report::Report& relatorio, const QString& titulo1,
                         const QString& titulo2, const QString& titulo3, const QString& modo)
{
    (void)formRelatorio;
    LerTamanhoPapel();
    const double largura = relatorio.page.contentPixels().width();
    if (modo == "PNF" || modo == "VNF") {
        const double rodape = LarguraBanda(relatorio, report::BandKind::PageFooter);
        if (rodape > 0) {
            // The note is centred on its footer: the margin takes half of what the footer leaves.
            const double lado =
                std::max(0.0, (relatorio.page.sizePixels().width() - rodape) / 2 / report::PixelsPerMm);
            // On a page 800 px wide with a footer reaching 700, each side gets 50 px, converted to
            // millimetres. A footer wider than the page gives 0 rather than a negative margin.
            QMarginsF m = relatorio.page.marginsMm;
            m.setLeft(lado);
            m.setRight(lado);
            relatorio.page.marginsMm = m;
        }
    } else {
        // Titles are found by name in whichever band holds them and centred on the content width;
        // empty names are skipped.
        for (report::Band& b : relatorio.bands)
            for (const QString& nome : {titulo1, titulo2, titulo3})
                if (report::ReportElement* e = nome.isEmpty() ? nullptr : b.find(nome))
                    e->rect.moveLeft((largura - e->rect.width()) / 2);
    }
    // Preparation comes after the layout changes, as the pages are made from the report as it
    // stands at this moment.
    auto preparado = std::make_shared<report::PreparedReport>(report::Prepare(relatorio));
    if (modo.startsWith('V')) {
        // A preview still open is reused, and its earlier report is replaced.
        if (!PreImprime)
            PreImprime = new TPreImprime;
        PreImprime->PrepararPreImpressao(preparado);
        return;
    }
    despacho::Imprimir(*preparado, 1);
}
