/*
 * Shows prepared boleto pages in a window of their own, with buttons to turn pages, print and save
 * a PDF. The window shares ownership of the pages and keeps the output settings it was opened
 * with, so printing and saving use the same pages that are on show, without preparing them again.
 * Errors of type EZEDiBoleto end in a message box here, because the actions are started by button
 * clicks and have no caller to catch them.
 */
#include "boleto/print/boleto_preview.h"

#include "boleto/print/boleto_fc_fortes.h"
#include "boleto/print/pdf_senha.h"

#include "boleto/engine/excecoes.h"

#include "platform/report/report_output.h"
#include "platform/report/report_preview.h"
#include "platform/ui/message_service.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void AvisarBoleto(const QString& texto, const QString& tipo)
{
    MessageRequest pedido;
    pedido.text = texto;
    pedido.title = QStringLiteral("Atenção");
    pedido.kind = tipo;
    MessageService::current().show(pedido);
}

} // namespace

// The window deletes itself on closing, so it must be created with new and not be used after that.
TZEDiBoletoPreview::TZEDiBoletoPreview(std::shared_ptr<const report::PreparedReport> paginas,
                                       const QString& titulo, Saida saida)
    : QWidget(nullptr, Qt::Window), paginas_(std::move(paginas)), saida_(std::move(saida)),
      preview_(new report::ReportPreview(this)), pagina_(new QLabel(this))
{
    setObjectName(QStringLiteral("ZEDiBoletoPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    // Adds the buttons to the bar in the order of the calls. The window is the context of the
    // connection, so the action cannot run once the window is gone.
    const auto botao = [&](const QString& nome, const QString& texto, auto acao) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        connect(b, &QPushButton::clicked, this, acao);
        barra->addWidget(b);
        return b;
    };
    botao(QStringLiteral("BtPrimeira"), QStringLiteral("|<"), [this] { preview_->firstPage(); });
    botao(QStringLiteral("BtAnterior"), QStringLiteral("<"), [this] { preview_->previousPage(); });
    botao(QStringLiteral("BtProxima"), QStringLiteral(">"), [this] { preview_->nextPage(); });
    botao(QStringLiteral("BtUltima"), QStringLiteral(">|"), [this] { preview_->lastPage(); });
    barra->addWidget(pagina_);
    barra->addStretch();
    botao(QStringLiteral("BtImprimir"), QStringLiteral("&Imprimir"), [this] { imprimir(); });
    botao(QStringLiteral("BtSalvarPdf"), QStringLiteral("Salvar &PDF"), [this] { salvarPdf(); });
    botao(QStringLiteral("BtFechar"), QStringLiteral("&Fechar"), [this] { close(); });
    raiz->addLayout(barra);
    raiz->addWidget(preview_, 1);
    connect(preview_, &report::ReportPreview::viewChanged, this, [this](int atual, int total, int) {
        pagina_->setText(QStringLiteral("Página %1 de %2").arg(atual).arg(total));
    });
    // The preview receives a bare pointer; paginas_ is what keeps the pages alive while they are
    // shown.
    preview_->setReport(paginas_.get());
    // Sets the first text by hand, so that it does not depend on setReport emitting viewChanged.
    pagina_->setText(QStringLiteral("Página 1 de %1").arg(paginas_->pageCount()));
    resize(900, 700);
}

// False covers both a cancelled print dialog and a failed job; only the failure shows a message.
bool TZEDiBoletoPreview::imprimir()
{
    try {
        return ImprimirBoletos(*paginas_, saida_.impressora, saida_.copias, saida_.confirmarImpressora,
                               saida_.tituloTrabalho);
    } catch (const EZEDiBoleto& e) {
        AvisarBoleto(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
}

// Returns the path written, or an empty string after a failure. The name gets ".pdf" only when it
// has no extension: "boleto" becomes "boleto.pdf", and a name with another extension is kept.
QString TZEDiBoletoPreview::salvarPdf()
{
    QString arquivo = saida_.arquivoPdf;
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".pdf");
    try {
        if (!report::WritePdf(*paginas_, arquivo))
            throw EZEDiBoleto(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
        // The password is applied to the file on disk, so this has to come after WritePdf.
        if (!saida_.senhaPdf.isEmpty())
            ProtegerPdfComSenha(arquivo, saida_.senhaPdf);
    } catch (const EZEDiBoleto& e) {
        AvisarBoleto(e.Mensagem(), QStringLiteral("ERRO"));
        return {};
    }
    return arquivo;
}

// Returns as soon as the window is shown. Nobody keeps the pointer, as closing the window frees
// it.
void AbrirPreviewBoleto(std::shared_ptr<const report::PreparedReport> paginas, const QString& titulo,
                        TZEDiBoletoPreview::Saida saida)
{
    auto* janela = new TZEDiBoletoPreview(std::move(paginas), titulo, std::move(saida));
    janela->show();
}
