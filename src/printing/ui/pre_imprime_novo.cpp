#include "printing/ui/pre_imprime_novo.h"

#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/report/report_output.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "printing/ui/email_enviar.h"
#include "printing/ui/email_enviar_regras.h"
#include "printing/ui/preview_window_parts.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/form_routines.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/window_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

using visualizador::BotaoBarra;

QLineEdit* Campo(QWidget* pai, const QString& nome, const QString& texto = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

} // namespace

TPreImprimeNovo::TPreImprimeNovo(std::shared_ptr<report::PreparedReport> relatorio, QWidget* formRelatorio,
                                 const QString& recnoRelatorio, Dataset* dados)
    : relatorio_(std::move(relatorio)), formRelatorio_(formRelatorio), recnoRelatorio_(recnoRelatorio),
      dados_(dados)
{
    setObjectName("PreImprimeNovo");
    setWindowTitle("Visualizador de Relatório");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    layout->addLayout(barra);
    visualizador::BotoesSaidaZoom(this, barra);
    BtProxima = BotaoBarra(this, barra, "BtProxima", ">", "Próxima Página");
    BtAnterior = BotaoBarra(this, barra, "BtAnterior", "<", "Página Anterior");
    LblPreviewPage = new QLabel("1/1", this);
    barra->addWidget(LblPreviewPage);
    BtBaixo = BotaoBarra(this, barra, "BtBaixo", "v", "Fim da Página");
    BtCima = BotaoBarra(this, barra, "BtCima", "^", "Topo da Página");
    BtUltima = BotaoBarra(this, barra, "BtUltima", ">|", "Última Página");
    BtPrimeira = BotaoBarra(this, barra, "BtPrimeira", "|<", "Primeira Página");
    BtCalcular = BotaoBarra(this, barra, "BtCalcular", "Máquina", "Calculadora");
    BtEmail = BotaoBarra(this, barra, "BtEmail", "E-mail", "Enviar Email");
    BtImpressao = BotaoBarra(this, barra, "BtImpressao", "Imprima", "Enviar para Impressora");
    BtPdf = BotaoBarra(this, barra, "BtPdf", "PDF", "Salvar em formato PDF");
    // The tip is the system's own, spelling and all.
    BtExcel = BotaoBarra(this, barra, "BtExcel", "Excel", "Salvar em formato Excle");
    BtTxt = BotaoBarra(this, barra, "BtTxt", "Txt", "Salvar em formato TXT");
    BtVarias = BotaoBarra(this, barra, "BtVarias", "Várias", "Vizualizar varias páginas");
    BtHtml = BotaoBarra(this, barra, "BtHtml", "HTML", "Salvar em formato web html");
    spZoom = Campo(this, "spZoom", "90 %");
    spZoom->setMaximumWidth(70);
    barra->addWidget(spZoom);
    barra->addStretch();

    rlViewer = new report::ReportPreview(this);
    rlViewer->setObjectName("rlViewer");
    layout->addWidget(rlViewer, 1);
    connect(rlViewer, &report::ReportPreview::viewChanged, this, [this](int pagina, int total, int zoom) {
        LblPreviewPage->setText(QString("Pág. %1/%2").arg(pagina).arg(total));
        spZoom->setText(QString("%1 %").arg(zoom));
    });

    // Print panel.
    visualizador::MontarPainelImpressora(
        this, {" Impressão", " Impressora Padrão ", "Nome", " Faixa de Impressão ", "Imprimir ( Enter )"});

    // Save panel.
    PnGravar = new QFrame(this);
    PnGravar->setObjectName("PnGravar");
    PnGravar->setFrameShape(QFrame::Panel);
    PnGravar->setAutoFillBackground(true);
    auto* gg = new QGridLayout(PnGravar);
    LbGravar = new QLabel(" Gravar Arquivo", PnGravar);
    gg->addWidget(LbGravar, 0, 0, 1, 4);
    GravarDiretorio = Campo(PnGravar, "GravarDiretorio");
    gg->addWidget(GravarDiretorio, 1, 0, 1, 4);
    GravarArquivos = new QListWidget(PnGravar);
    GravarArquivos->setObjectName("GravarArquivos");
    gg->addWidget(GravarArquivos, 6, 0, 1, 4);
    auto* faixaGravacao = new QGroupBox(" Faixa de Gravação ", PnGravar);
    faixaGravacao->setObjectName("GrupoFaixaGravacao");
    auto* gf = new QGridLayout(faixaGravacao);
    GravarTodas = new QRadioButton("Todas", faixaGravacao);
    FaixaGravar = new QRadioButton("Página", faixaGravacao);
    GravarInicio = Campo(faixaGravacao, "GravarInicio", "1");
    GravarFim = Campo(faixaGravacao, "GravarFim", "1");
    gf->addWidget(GravarTodas, 0, 0, 1, 3);
    gf->addWidget(FaixaGravar, 1, 0);
    gf->addWidget(GravarInicio, 1, 1);
    gf->addWidget(GravarFim, 1, 2);
    gg->addWidget(faixaGravacao, 2, 0, 2, 4);
    gg->addWidget(new QLabel(" Nome Arquivo :", PnGravar), 4, 0);
    FileName = Campo(PnGravar, "FileName");
    gg->addWidget(FileName, 4, 1, 1, 3);
    BtGravar = new QPushButton("&Gravar", PnGravar);
    BtCancelar = new QPushButton("Cancela ( Esc )", PnGravar);
    gg->addWidget(BtGravar, 5, 0, 1, 2);
    gg->addWidget(BtCancelar, 5, 2, 1, 2);
    PnGravar->hide();
    for (QWidget* campo :
         std::initializer_list<QWidget*>{GravarDiretorio, GravarArquivos, GravarInicio, GravarFim, FileName})
        visualizador::RealcarAoEntrar(campo);
    // The file list follows the folder; a double click saves over the file picked.
    connect(GravarDiretorio, &QLineEdit::textChanged, this, &TPreImprimeNovo::listarArquivosGravar);
    connect(GravarArquivos, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        FileName->setText(item->text());
        BtGravarClick();
    });

    visualizador::LigarPaginas(this, rlViewer);
    connect(BtZoomMais, &QPushButton::clicked, this, [this] {
        const int z = despacho::ZoomDoTexto(spZoom->text());
        rlViewer->setZoom(z + 10);
    });
    connect(BtZoomMenus, &QPushButton::clicked, this, [this] {
        const int z = despacho::ZoomDoTexto(spZoom->text());
        rlViewer->setZoom(z - 10);
    });
    connect(BtBaixo, &QPushButton::clicked, rlViewer, &report::ReportPreview::scrollToBottom);
    connect(BtCima, &QPushButton::clicked, rlViewer, &report::ReportPreview::scrollToTop);
    // Several pages side by side; the next click comes back to one page, shown whole.
    connect(BtVarias, &QPushButton::clicked, this, [this] {
        variasPaginas_ = !variasPaginas_;
        if (variasPaginas_)
            rlViewer->setSeveralPages(true);
        else
            rlViewer->showFullPage();
    });
    connect(BtCalcular, &QPushButton::clicked, this, [] { AbrirCalculadora("M"); });
    connect(BtImpressao, &QPushButton::clicked, this, &TPreImprimeNovo::BtImpressaoClick);
    connect(SigaImpressao, &QPushButton::clicked, this, &TPreImprimeNovo::SigaImpressaoClick);
    connect(CancelaImpressao, &QPushButton::clicked, this, [this] {
        EscolherImpressora->hide();
        setFocus();
    });
    for (QPushButton* b : {BtPdf, BtExcel, BtTxt, BtHtml})
        connect(b, &QPushButton::clicked, this, [this, b] { BtSalvarClick(b); });
    connect(BtGravar, &QPushButton::clicked, this, &TPreImprimeNovo::BtGravarClick);
    connect(BtCancelar, &QPushButton::clicked, this, [this] {
        PnGravar->hide();
        setFocus();
    });
    connect(BtEmail, &QPushButton::clicked, this, &TPreImprimeNovo::BtEmailClick);
    connect(spZoom, &QLineEdit::editingFinished, this, &TPreImprimeNovo::aplicarZoom);
    visualizador::LigarCaixaZoom(spZoom, BtZoomMais, BtZoomMenus, true);

    rlViewer->setReport(relatorio_.get());
}

void TPreImprimeNovo::mostrar()
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    rlViewer->setZoom(despacho::ZoomInicial(tela ? tela->geometry().width() : 1024));
    showMaximized();
    setFocus();
}

void TPreImprimeNovo::aplicarZoom()
{
    rlViewer->setZoom(despacho::ZoomDoTexto(spZoom->text()));
}

void TPreImprimeNovo::BtImpressaoClick()
{
    if (!ExisteImpressoraSistema())
        return;
    visualizador::EncherImpressoras(NomeImpressora);
    visualizador::PrepararFaixa(relatorio_->pageCount(), Todas, FaixaPagina, PaginaInicio, PaginaFim);
    visualizador::MostrarPainel(this, EscolherImpressora, NomeImpressora);
}

void TPreImprimeNovo::SigaImpressaoClick()
{
    if (!despacho::FaixaValida(PaginaInicio->text(), PaginaFim->text())) {
        PaginaInicio->setFocus();
        return;
    }
    EscolherImpressora->hide();
    // The chosen printer prints this report only: the user's default stays as it was. Both are
    // found again by their names, as the list was read when the box was filled and a queue added
    // or removed since then moves the others.
    const auto posicao = [this](int indice) {
        const int agora = PosicaoImpressora(NomeImpressora->itemText(indice));
        return agora >= 0 ? agora : indice;
    };
    const int anterior = posicao(int(TextoParaInteiro(IndiceImpressoraAnterior)));
    SelecionarImpressora("", posicao(NomeImpressora->currentIndex()));
    const report::PageRange faixa{int(TextoParaInteiro(PaginaInicio->text())),
                                  int(TextoParaInteiro(PaginaFim->text()))};
    despacho::Imprimir(*relatorio_, 1, faixa);
    SelecionarImpressora("", anterior);
    setFocus();
}

void TPreImprimeNovo::BtSalvarClick(QPushButton* botao)
{
    FileName->clear();
    visualizador::PrepararFaixa(relatorio_->pageCount(), GravarTodas, FaixaGravar, GravarInicio, GravarFim);
    if (botao == BtPdf) {
        // Changing a window's flags hides it: the preview is shown again after the dialog.
        const bool visivel = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        const QString nome = ChooseSaveFile(this, "Salvar em formato PDF", CaminhoSistema("pdf"), "*.pdf");
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (visivel)
            show();
        const QString arquivo = despacho::NomeComExtensao(nome, ".pdf");
        if (!nome.isEmpty() && !report::WritePdf(*relatorio_, arquivo))
            visualizador::AvisarGravacaoFalhou(arquivo);
        return;
    }
    struct Tipo
    {
        QPushButton* botao;
        const char* tipo;
        const char* pasta;
        const char* titulo;
        const char* mascara;
    };
    const Tipo tipos[] = {
        {BtTxt, "TXT", "txt", " Defina o Nome e Local da Gravação do Arquivo TXT", "*.txt"},
        {BtExcel, "XLS", "xls", " Defina o Nome e Local da Gravação do Arquivo XLS", "*.xls;*.xlsx"},
        {BtHtml, "HTML", "htm", " Defina o Nome e Local da Gravação do Arquivo Html", "*.htm;*.html"}};
    for (const Tipo& t : tipos) {
        if (t.botao != botao)
            continue;
        tipoGravar_ = t.tipo;
        mascaraGravar_ = QString(t.mascara).split(';');
        GravarDiretorio->setText(CaminhoSistema(t.pasta));
        LbGravar->setText(t.titulo);
    }
    listarArquivosGravar();
    visualizador::MostrarPainel(this, PnGravar, FileName);
}

void TPreImprimeNovo::listarArquivosGravar()
{
    GravarArquivos->clear();
    GravarArquivos->addItems(
        QDir(GravarDiretorio->text()).entryList(mascaraGravar_, QDir::Files, QDir::Name));
}

void TPreImprimeNovo::BtGravarClick()
{
    if (!visualizador::NomeArquivoDefinido(FileName))
        return;
    const QString nome = FileName->text().trimmed();
    QDir().mkpath(GravarDiretorio->text());
    const QString pasta = GravarDiretorio->text() + "/";
    bool ok = false;
    if (tipoGravar_ == "HTML") {
        // The pages as they print, each picture a JPEG file beside the page.
        ok = report::WritePagesHtml(
            *relatorio_, pasta + despacho::NomeComExtensao(nome, ".htm"),
            {int(TextoParaInteiro(GravarInicio->text())), int(TextoParaInteiro(GravarFim->text()))},
            ImagensHtml);
    } else if (tipoGravar_ == "TXT") {
        // Written aside first, then copied line by line without accents and blank lines.
        const QString final = pasta + despacho::NomeComExtensao(nome, ".txt");
        ok = report::WriteText(*relatorio_, final + "z") && despacho::CopiarTextoGravado(final + "z", final);
        QFile::remove(final + "z");
    } else if (tipoGravar_ == "XLS")
        ok = report::WriteXlsx(*relatorio_, pasta + despacho::NomeComExtensao(nome, ".xlsx"));
    if (!ok)
        visualizador::AvisarGravacaoFalhou(pasta + nome);
    PnGravar->hide();
    setFocus();
}

void TPreImprimeNovo::BtEmailClick()
{
    showMinimized();
    const QStringList imagens = despacho::PrepararEmail(*relatorio_);
    auto* janela = new TFormEmailEnviar;
    janela->ImageFilesMemo = imagens;
    if (formRelatorio_)
        formRelatorio_->showMinimized();
    janela->CriarEmailUnico(CaminhoSistema("webmail.htm"), CaminhoSistema("webxml.htm"));
    showMaximized();
}

void TPreImprimeNovo::keyPressEvent(QKeyEvent* event)
{
    const bool painel = EscolherImpressora->isVisible() || PnGravar->isVisible();
    if (visualizador::RolarComTecla(rlViewer, event->key()))
        return;
    switch (event->key()) {
    case Qt::Key_PageDown:
        rlViewer->nextPage();
        break;
    case Qt::Key_PageUp:
        rlViewer->previousPage();
        break;
    case Qt::Key_Plus:
        BtZoomMais->click();
        break;
    case Qt::Key_Minus:
        BtZoomMenus->click();
        break;
    case Qt::Key_Escape:
        if (EscolherImpressora->isVisible())
            CancelaImpressao->click();
        else if (PnGravar->isVisible())
            BtCancelar->click();
        else
            close();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (EscolherImpressora->isVisible())
            SigaImpressao->click();
        else if (PnGravar->isVisible())
            BtGravar->click();
        else if (!painel)
            QWidget::keyPressEvent(event);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

void TPreImprimeNovo::closeEvent(QCloseEvent* event)
{
    ClienteEmFoco.clear();
    VendedorDocumento.clear();
    RetornarFormularioAnterior();
    if (dados_ && dados_->active()) {
        const qint64 recno = TextoParaInteiro(recnoRelatorio_);
        try {
            if (recno > 0)
                dados_->locate({"recno"}, {QString::number(recno)});
            else if (recnoRelatorio_ != "N")
                dados_->first();
        } catch (...) {
            // Where the dataset stands after a report is a convenience; it never blocks closing.
        }
    }
    // The screen that asked for the report comes back; a preview closes only itself.
    if (formRelatorio_ && formRelatorio_->isMinimized())
        formRelatorio_->showMaximized();
    if (QWidget* foco = FocoRetornoRelatorio.data()) {
        // A masked edit reads the report's dataset again when it is entered.
        if (auto* mascara = qobject_cast<QLineEdit*>(foco);
            mascara && !mascara->inputMask().isEmpty() && dados_ && dados_->active())
            dados_->close();
        foco->activateWindow();
        foco->setFocus();
    }
    QWidget::closeEvent(event);
}

TPreImprimeNovo::~TPreImprimeNovo()
{
    if (FormRetornoRelatorio)
        FormAberto(FormRetornoRelatorio, wsMaximized, 1);
}
