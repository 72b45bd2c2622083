/*
 * Fetches the portal's page for an access key and ends the dialog once a page proves to be the
 * result. The direct fetch and the saved file each give a PaginaPortal, and only one whose
 * resultado is set goes on to concluir, which fills Resposta and accepts the dialog. A page
 * without it leaves the dialog open, so the user can try again or go through the browser.
 * RecuperarXmlPortal runs the dialog and copies Resposta out before the dialog is destroyed.
 */
#include "fiscal/nfe/incoming/ui/consulta_portal.h"

#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "fiscal/nfe/incoming/pagina_portal.h"
#include "platform/ui/dialog_service.h"

#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TFSCConsultaNFe::TFSCConsultaNFe(const QString& chave, const QString& pasta, QWidget* parent)
    : QDialog(parent), chave_(chave), pasta_(pasta)
{
    setObjectName("FSCConsultaNFe");
    setWindowTitle("Recupera XML");
    auto* raiz = new QVBoxLayout(this);
    panelStatus = new QLabel("Carregando...", this);
    panelStatus->setObjectName("panelStatus");
    panelStatus->setWordWrap(true);
    raiz->addWidget(panelStatus);
    auto* barra = new QHBoxLayout;
    BtBuscar = new QPushButton("Consultar", this);
    BtBuscar->setObjectName("BtBuscar");
    BtNavegador = new QPushButton("Abrir no navegador", this);
    BtNavegador->setObjectName("BtNavegador");
    BtLerPagina = new QPushButton("Ler página salva", this);
    BtLerPagina->setObjectName("BtLerPagina");
    BtSaida = new QPushButton("Saída", this);
    BtSaida->setObjectName("BtSaida");
    for (QPushButton* b : {BtBuscar, BtNavegador, BtLerPagina, BtSaida})
        barra->addWidget(b);
    raiz->addLayout(barra);
    connect(BtBuscar, &QPushButton::clicked, this, [this] { BuscarClick(); });
    connect(BtNavegador, &QPushButton::clicked, this, [this] { AbrirNavegadorClick(); });
    connect(BtLerPagina, &QPushButton::clicked, this, [this] { LerPaginaSalvaClick(); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFSCConsultaNFe::EnderecoPortal()
{
    // A setting made only of spaces counts as empty after the trim, so it falls back to the
    // national portal as well.
    const QString e = Settings().text("portalnfeendereco").trimmed();
    return e.isEmpty() ? QStringLiteral("https://www.nfe.fazenda.gov.br") : e;
}

void TFSCConsultaNFe::concluir(const PaginaPortal& pagina)
{
    // A save the disk refused is told and the page still counts; so is a page that could not be
    // read, as the entry goes on to a file that is not there and would name only the file.
    if (!pagina.mensagem.isEmpty())
        MostrarMensagem(pagina.mensagem, "Atenção", "OK", {.cor = Vermelho});
    // Resposta is written only here, so a dialog left through "Saída" keeps the default sucesso of
    // false. On success the text goes out empty, even when a warning was shown just above.
    Resposta.sucesso = pagina.sucesso;
    Resposta.mensagem = pagina.sucesso ? QString() : pagina.mensagem;
    accept();
}

void TFSCConsultaNFe::BuscarClick()
{
    const PaginaPortal pagina = BuscarPaginaPortal(EnderecoPortal(), chave_, pasta_);
    // resultado tells that the page is the consultation's result, and sucesso how it turned out:
    // concluir takes both outcomes, while a page without resultado leaves the dialog open.
    if (pagina.resultado) {
        concluir(pagina);
        return;
    }
    // The portal asks for a person (its captcha): the page opens in the browser, and the result
    // the user saves there is read back.
    panelStatus->setText(
        pagina.mensagem.isEmpty()
            ? "A consulta pede a confirmação de uma pessoa: resolva-a no navegador, salve a página do "
              "resultado e escolha \"Ler página salva\"."
            : pagina.mensagem);
    // A message means the attempt went wrong in a way already told on the panel, so the browser
    // opens only when there is none.
    if (pagina.mensagem.isEmpty())
        AbrirNavegadorClick();
}

void TFSCConsultaNFe::AbrirNavegadorClick()
{
    QDesktopServices::openUrl(QUrl(EnderecoConsultaPortal(EnderecoPortal(), chave_)));
}

void TFSCConsultaNFe::LerPaginaSalvaClick()
{
    const QString arquivo =
        ChooseOpenFile(this, "Página do resultado da consulta", {}, "Páginas (*.htm *.html)");
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        MostrarMensagem("Não foi possível ler o arquivo " + arquivo, "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    const PaginaPortal pagina = LerPaginaPortal(QString::fromUtf8(f.readAll()), chave_, pasta_);
    // The dialog stays open after a wrong page, so another file can be chosen straight away.
    if (!pagina.resultado) {
        panelStatus->setText("A página escolhida não é o resultado da consulta completa da NF-e.");
        return;
    }
    concluir(pagina);
}

TFSCConsultaNFeResposta RecuperarXmlPortal(const QString& chave, const QString& pasta, QWidget* parent)
{
    TFSCConsultaNFe janela(chave, pasta, parent);
    const int resultado = ExecModal(janela);
    TFSCConsultaNFeResposta r = janela.Resposta;
    if (resultado != QDialog::Accepted)
        r.mensagem = "Consulta cancelada pelo usuário";
    return r;
}
