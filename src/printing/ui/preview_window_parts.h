#pragma once

#include "platform/report/report_preview.h"

#include <QPushButton>
#include <QString>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The pieces the report preview windows share: their toolbar buttons, the printer panel with
// its page range, the centred panels and the keys that move the pages.
namespace visualizador {

// A toolbar button, named, with its tip. It never takes the focus: the window's keys drive the
// pages.
QPushButton* BotaoBarra(QWidget* pai, QHBoxLayout* barra, const QString& nome, const QString& texto,
                        const QString& dica);

// The exit and zoom buttons that open the toolbar of the template and report windows.
template <class Janela> void BotoesSaidaZoom(Janela* janela, QHBoxLayout* barra)
{
    janela->BtSair = BotaoBarra(janela, barra, "BtSair", "Esc", "Saída ( esc )");
    janela->BtZoomMais = BotaoBarra(janela, barra, "BtZoomMais", "+", "Ampliar");
    janela->BtZoomMenus = BotaoBarra(janela, barra, "BtZoomMenus", "-", "Reduzir");
}

// The zoom box of a preview window: "+" and "-" typed in it press the zoom buttons and the keys it
// has no use for (the pages' and the window's: arrows, page keys, Esc, Enter) go to the window;
// with `soSinais` every other character typed is discarded, the box only showing the zoom. It is
// light yellow while it has the focus.
void LigarCaixaZoom(QLineEdit* caixa, QPushButton* mais, QPushButton* menos, bool soSinais);

// A field light yellow while it has the focus, in its own colour again when left.
void RealcarAoEntrar(QWidget* campo);

// The exit button closes those windows; their page buttons move the pages.
template <class Janela> void LigarPaginas(Janela* janela, report::ReportPreview* paginas)
{
    QObject::connect(janela->BtSair, &QPushButton::clicked, janela, &QWidget::close);
    QObject::connect(janela->BtProxima, &QPushButton::clicked, paginas, &report::ReportPreview::nextPage);
    QObject::connect(janela->BtAnterior, &QPushButton::clicked, paginas,
                     &report::ReportPreview::previousPage);
    QObject::connect(janela->BtPrimeira, &QPushButton::clicked, paginas, &report::ReportPreview::firstPage);
    QObject::connect(janela->BtUltima, &QPushButton::clicked, paginas, &report::ReportPreview::lastPage);
}

// The captions of a printer panel: its heading (none when empty), the frames around the printer
// and around the page range, the label of the printer list and the print button.
struct TextosPainelImpressora
{
    QString titulo;
    QString impressora;
    QString nome;
    QString faixa;
    QString siga;
};

// The printer panel: printer name, all pages or a page range, print and cancel. Built hidden;
// editing the range chooses it.
struct PainelImpressora
{
    QFrame* quadro;
    QComboBox* nome;
    QRadioButton *todas, *faixa;
    QLineEdit *inicio, *fim;
    QPushButton *siga, *cancela;
};
PainelImpressora CriarPainelImpressora(QWidget* janela, const TextosPainelImpressora& textos);

// The printer panel built into the window's members of the same names.
template <class Janela> void MontarPainelImpressora(Janela* janela, const TextosPainelImpressora& textos)
{
    const PainelImpressora p = CriarPainelImpressora(janela, textos);
    janela->EscolherImpressora = p.quadro;
    janela->NomeImpressora = p.nome;
    janela->Todas = p.todas;
    janela->FaixaPagina = p.faixa;
    janela->PaginaInicio = p.inicio;
    janela->PaginaFim = p.fim;
    janela->SigaImpressao = p.siga;
    janela->CancelaImpressao = p.cancela;
}

// The printers of the machine, with the one the reports print on chosen; the printer a window
// chose before is forgotten.
void EncherImpressoras(QComboBox* nome);

// All pages chosen, the range set to the whole report and editable only for two pages or more.
void PrepararFaixa(int paginas, QRadioButton* todas, QRadioButton* faixa, QLineEdit* inicio, QLineEdit* fim);

// Shows a panel in the middle of its window, above the pages, with the focus on `foco`.
void MostrarPainel(QWidget* janela, QFrame* painel, QWidget* foco);

// Scrolls the pages for the arrow, Home and End keys; false for any other key.
bool RolarComTecla(report::ReportPreview* paginas, int tecla);

// True when a file name was typed; otherwise tells the user and puts the focus on the name.
bool NomeArquivoDefinido(QLineEdit* nome);
// Tells that a save wrote no file (a folder that cannot be written, a full disk): the user
// must not take a missing file for a saved one.
void AvisarGravacaoFalhou(const QString& arquivo);

} // namespace visualizador
