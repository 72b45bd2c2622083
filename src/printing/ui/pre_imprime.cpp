/*
 * Sends a report either straight to the printer or to one shared preview window, after centring it
 * on the page. ImprimirRelatorioQR adjusts the report, prepares its pages and picks the exit by
 * the mode; for a preview it reuses the window held in PreImprime or creates it. In the window,
 * keys and buttons end in the same click handlers. Printing takes two steps: one click opens the
 * printer panel, and the panel's confirmation selects the printer and prints. A printer chosen
 * there changes the default, and closeEvent puts the earlier one back.
 */
#include "printing/ui/pre_imprime.h"

#include "core/files/ajuda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "printing/ui/preview_window_parts.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/form_routines.h"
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

QPointer<TPreImprime> PreImprime;

namespace {

using visualizador::BotaoBarra;

// The right edge of the widest element of a band kind.
double LarguraBanda(const report::Report& r, report::BandKind tipo)
{
    // Stays 0 when there is no band of that kind or its bands are empty, and the caller takes 0 as
    // nothing to centre on. Elements at 0 to 300 and 250 to 700 give 700, since right edges are
    // compared, not widths summed.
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
    // Closing deletes the window, and the deletion clears the QPointer PreImprime, so a later
    // ImprimirRelatorioQR creates a new window instead of using a dead one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    layout->addLayout(barra);
    ImprimirPreImpressao =
        BotaoBarra(this, barra, "ImprimirPreImpressao", "Im&prima", "Enviar para Impressora");
    Calcular = BotaoBarra(this, barra, "Calcular", "Máquina", "Calculadora");
    Sair = BotaoBarra(this, barra, "Sair", "Esc", "Saída ");
    // Help is asked with the right button on the control in doubt, this one included.
    Help = BotaoBarra(this, barra, "Help", "F1 Help", "Click Botão Direito do Mouse em Cima da Dúvida");
    ZoomMais = BotaoBarra(this, barra, "ZoomMais", "+", "Ampliar");
    ZoomMenus = BotaoBarra(this, barra, "ZoomMenus", "-", "Reduzir");
    Baixo = BotaoBarra(this, barra, "Baixo", "End", "Fim da Página");
    Cima = BotaoBarra(this, barra, "Cima", "Home", "Topo da Página");
    Fim = BotaoBarra(this, barra, "Fim", ">|", "Última Página");
    Proxima = BotaoBarra(this, barra, "Proxima", "Pg Dn", "Próxima Página");
    Anterior = BotaoBarra(this, barra, "Anterior", "Pg Up", "Página Anterior");
    Primeira = BotaoBarra(this, barra, "Primeira", "|<", "Primeira Página");
    barra->addWidget(new QLabel("Página", this));
    PaginaAtual = new QLabel("1", this);
    barra->addWidget(PaginaAtual);
    barra->addWidget(new QLabel("de", this));
    TotalPagina = new QLabel("1", this);
    barra->addWidget(TotalPagina);
    barra->addStretch();
    MyPrevForm = new report::ReportPreview(this);
    layout->addWidget(MyPrevForm, 1);
    // The labels follow the view itself, so a page change that doesn't come from the buttons is
    // shown too.
    connect(MyPrevForm, &report::ReportPreview::viewChanged, this, [this](int pagina, int total, int) {
        PaginaAtual->setText(QString::number(pagina));
        TotalPagina->setText(QString::number(total));
    });

    // The panel must be built before the connects and the help list below, which already use
    // SigaImpressao, CancelaImpressao, the range fields and NomeImpressora.
    visualizador::MontarPainelImpressora(
        this, {{}, " Impressora ", "Nome:", " Faixa de Impressão ", "OK ( Enter )"});

    // The label reads the page back from the preview instead of showing p, because Anterior on
    // page 1 asks for page 0 and Proxima on the last page asks for one past the end.
    const auto pagina = [this](int p) {
        MyPrevForm->setCurrentPage(p);
        PaginaAtual->setText(QString::number(MyPrevForm->currentPage()));
    };
    connect(Primeira, &QPushButton::clicked, this, [pagina] { pagina(1); });
    connect(Anterior, &QPushButton::clicked, this, [this, pagina] { pagina(MyPrevForm->currentPage() - 1); });
    connect(Proxima, &QPushButton::clicked, this, [this, pagina] { pagina(MyPrevForm->currentPage() + 1); });
    // The last page is taken from the text of TotalPagina, so that label must hold nothing but the
    // number.
    connect(Fim, &QPushButton::clicked, this,
            [this, pagina] { pagina(int(TextoParaInteiro(TotalPagina->text()))); });
    connect(Cima, &QPushButton::clicked, MyPrevForm, &report::ReportPreview::scrollToTop);
    // Going to the top first makes the 2000 a distance from the top of the page, so pressing the
    // button again lands in the same place.
    connect(Baixo, &QPushButton::clicked, this, [this] {
        MyPrevForm->scrollToTop();
        MyPrevForm->scrollVertically(2000);
    });
    // From the 100 set when a report is loaded, each click asks for 30 more or less: 130, 160, or
    // 70, 40.
    connect(ZoomMais, &QPushButton::clicked, this, [this] { MyPrevForm->setZoom(MyPrevForm->zoom() + 30); });
    connect(ZoomMenus, &QPushButton::clicked, this, [this] { MyPrevForm->setZoom(MyPrevForm->zoom() - 30); });
    connect(Calcular, &QPushButton::clicked, this, [] { AbrirCalculadora("M"); });
    connect(Sair, &QPushButton::clicked, this, &QWidget::close);
    connect(ImprimirPreImpressao, &QPushButton::clicked, this, &TPreImprime::ImprimirPreImpressaoClick);
    connect(SigaImpressao, &QPushButton::clicked, this, &TPreImprime::SigaImpressaoClick);
    // Focus returns to the window itself so that its keyPressEvent receives the navigation keys
    // again once the panel is gone.
    connect(CancelaImpressao, &QPushButton::clicked, this, [this] {
        EscolherImpressora->hide();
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
    // The range turns light yellow while typed in; the printer list shares the window's zoom
    // and exit keys.
    visualizador::RealcarAoEntrar(PaginaInicio);
    visualizador::RealcarAoEntrar(PaginaFim);
    NomeImpressora->installEventFilter(this);

    // These names are what the help lookup receives. Only empty ones are filled, so a name a
    // control was given when it was built stays.
    for (const auto& [controle, nome] : nomes)
        if (controle->objectName().isEmpty())
            controle->setObjectName(nome);
    // QLabel derives from QFrame, so the labels are caught by the frame test. The search sees the
    // widgets that exist at this point; a control added to the window later needs its own
    // installEventFilter.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QFrame*>(w) || qobject_cast<QAbstractButton*>(w) || w == PaginaInicio ||
            w == PaginaFim || MyPrevForm->isAncestorOf(w))
            w->installEventFilter(this);
    // isAncestorOf is false for the preview itself, hence this separate call. If the loop has
    // already installed the filter, Qt moves it to the front and does not run it twice.
    MyPrevForm->installEventFilter(this);
}

bool TPreImprime::eventFilter(QObject* objeto, QEvent* event)
{
    // With the focus in the printer list these three keys still act on the window: Escape hides
    // the panel, plus and minus zoom. Returning true keeps the combo box from handling the same
    // key as well.
    if (objeto == NomeImpressora && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_Plus || tecla->key() == Qt::Key_Minus) {
            keyPressEvent(tecla);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The page area's inner widgets answer with the preview's name.
        QObject* controle = objeto;
        while (controle && controle->objectName().isEmpty())
            controle = controle->parent();
        // The climb may end without a named ancestor; the help is then opened with an empty name.
        // The click is consumed, so the control under the mouse never sees the right button.
        AbrirAjuda(controle ? controle->objectName() : QString(), {});
        return true;
    }
    return QWidget::eventFilter(objeto, event);
}

void TPreImprime::PrepararPreImpressao(std::shared_ptr<report::PreparedReport> relatorio)
{
    // The preview gets a bare pointer, so relatorio_ must own the report as long as it is shown.
    // Replacing it can free the previous report, which is why setReport has to follow at once. The
    // argument must not be null, as pageCount is read from it below.
    relatorio_ = std::move(relatorio);
    MyPrevForm->setReport(relatorio_.get());
    MyPrevForm->setZoom(100);
    MyPrevForm->setCurrentPage(1);
    PaginaAtual->setText("1");
    // Fim reads its target from this label, so it is set here without waiting for viewChanged.
    TotalPagina->setText(QString::number(relatorio_->pageCount()));
    showMaximized();
    raise();
}

void TPreImprime::ImprimirPreImpressaoClick()
{
    // With no report loaded or no printer on the system the click does nothing, and the panel
    // stays closed.
    if (!relatorio_ || !ExisteImpressoraSistema())
        return;
    // The list is filled again at each opening, so it shows the queues as they are now;
    // SigaImpressaoClick relies on this list for its fallback position.
    visualizador::EncherImpressoras(NomeImpressora);
    visualizador::PrepararFaixa(relatorio_->pageCount(), Todas, FaixaPagina, PaginaInicio, PaginaFim);
    visualizador::MostrarPainel(this, EscolherImpressora, NomeImpressora);
}

void TPreImprime::SigaImpressaoClick()
{
    // The fields are compared as numbers: as text, "10" would come before "9". Equal values pass
    // and give a single page. On a refusal the panel stays open with the focus on the first field.
    if (TextoParaInteiro(PaginaFim->text()) < TextoParaInteiro(PaginaInicio->text())) {
        MostrarMensagem(NomeUsuario +
                            ", a página final da faixa não pode ser menor que a Inicial., por favor "
                            "Verifique !!!",
                        "Erro", "OK");
        PaginaInicio->setFocus();
        return;
    }
    EscolherImpressora->hide();
    // Must be read before the selection below changes the current printer; otherwise closeEvent
    // would have the new printer to restore.
    const QString antes = ImpressoraAtual();
    // The chosen printer by its name: the box was filled when it opened, and a queue added or
    // removed since then moves the others in the list.
    const QString escolhida = NomeImpressora->currentText();
    const int posicao = PosicaoImpressora(escolhida);
    // The position is looked up again by name. If the box was filled with A, B, C and A has since
    // gone, choosing C gives 1 and not the box's 2. When the name is not found, the box's own
    // position is used.
    IndiceImpressora = QString::number(posicao >= 0 ? posicao : NomeImpressora->currentIndex());
    if (IndiceImpressora != IndiceImpressoraAnterior) {
        // Only the first change is remembered. Going from A to B and then to C keeps A, the
        // printer to restore on closing.
        if (!impressoraAntes_)
            impressoraAntes_ = antes;
        if (posicao >= 0)
            DefinirImpressoraPadrao(escolhida);
        else
            DefinirImpressoraPadrao();
    }
    if (posicao >= 0) {
        SelecionarImpressora(escolhida, -1);
        PrintDos().PrinterName.clear(); // the raw printer follows the default, as it did
    } else {
        SelecionarImpressora("", NomeImpressora->currentIndex());
    }
    // The range comes from the two fields whether Todas or FaixaPagina is marked, so the fields
    // must hold the whole range when all pages are wanted.
    despacho::Imprimir(
        *relatorio_, 1,
        {int(TextoParaInteiro(PaginaInicio->text())), int(TextoParaInteiro(PaginaFim->text()))});
    setFocus();
}

void TPreImprime::keyPressEvent(QKeyEvent* event)
{
    // Scrolling keys are tried first, and one that is handled there never reaches the switch.
    if (visualizador::RolarComTecla(MyPrevForm, event->key()))
        return;
    // The keys click the buttons instead of repeating their work, so a change to a button's
    // handler applies to its key too.
    switch (event->key()) {
    case Qt::Key_PageDown:
        Proxima->click();
        break;
    case Qt::Key_PageUp:
        Anterior->click();
        break;
    case Qt::Key_Plus:
        ZoomMais->click();
        break;
    case Qt::Key_Minus:
        ZoomMenus->click();
        break;
    case Qt::Key_Escape:
        // Escape works in two steps: it first dismisses the open printer panel, and the next press
        // closes the window.
        if (EscolherImpressora->isVisible())
            CancelaImpressao->click();
        else
            close();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The print panel's "OK ( Enter )".
        if (EscolherImpressora->isVisible())
            SigaImpressao->click();
        else
            QWidget::keyPressEvent(event);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TPreImprime::closeEvent(QCloseEvent* event)
{
    // The printer chosen in the window was the default while it was open only. A printer the
    // program chose while the window was open, with none chosen in it, stays.
    if (impressoraAntes_) {
        const QString antes = *impressoraAntes_;
        // The value is copied and the member cleared before anything is restored, so another close
        // event doesn't restore the printer a second time.
        impressoraAntes_.reset();
        SelecionarImpressora(antes, -1);
        try {
            if (PosicaoImpressora(antes) >= 0)
                DefinirImpressoraPadrao(antes);
        } catch (const std::exception&) {
            // The printer of before may have gone meanwhile; the window still closes.
        }
    }
    RetornarFormularioAnterior();
    // FormOrigem is a QPointer and turns null if the screen was destroyed while the preview was
    // open. A screen that isn't minimized is left as it is.
    if (FormOrigem && FormOrigem->isMinimized())
        FormOrigem->showMaximized();
    // Focus is given after the screen is back up, because showing a window can move the focus.
    if (QWidget* foco = FocoRetornoRelatorio.data())
        foco->setFocus();
    QWidget::closeEvent(event);
}

void ImprimirRelatorioQR(QWidget* formRelatorio, report::Report& relatorio, const QString& titulo1,
                         const QString& titulo2, const QString& titulo3, const QString& modo)
{
    // The paper is settled before any width is read, since both ways of centring below are
    // measured on the page.
    despacho::PapelDaImpressora(relatorio);
    const double largura = relatorio.page.contentPixels().width();
    if (modo == "PNF" || modo == "VNF") {
        // On a page 794 pixels wide, a footer reaching 700 leaves 94, so each side gets 47 pixels,
        // converted to millimetres because margins are kept in them. A footer wider than the page
        // gives 0, not a negative margin, and without a footer the margins stay as they were.
        const double rodape = LarguraBanda(relatorio, report::BandKind::PageFooter);
        if (rodape > 0) {
            // The note is centred on its footer: the margin takes half of what the footer leaves.
            const double lado =
                std::max(0.0, (relatorio.page.sizePixels().width() - rodape) / 2 / report::PixelsPerMm);
            QMarginsF m = relatorio.page.marginsMm;
            m.setLeft(lado);
            m.setRight(lado);
            relatorio.page.marginsMm = m;
        }
    } else {
        // Empty names are skipped, and so are bands without the element; a name found in several
        // bands is centred in each. With 700 of content, a title 300 wide starts at 200, while one
        // 800 wide starts at -50 and overhangs both sides equally.
        for (report::Band& b : relatorio.bands)
            for (const QString& nome : {titulo1, titulo2, titulo3})
                if (report::ReportElement* e = nome.isEmpty() ? nullptr : b.find(nome))
                    e->rect.moveLeft((largura - e->rect.width()) / 2);
    }
    // Preparing comes after the centring so that the pages carry the new positions. The shared
    // pointer lets the preview window keep them after this function returns.
    auto preparado = std::make_shared<report::PreparedReport>(report::Prepare(relatorio));
    if (modo.startsWith('V')) {
        if (!PreImprime)
            PreImprime = new TPreImprime;
        // Set on each call, as a window already open may have been called by another screen
        // before.
        PreImprime->FormOrigem = formRelatorio;
        PreImprime->PrepararPreImpressao(preparado);
        return;
    }
    despacho::Imprimir(*preparado, 1);
}
