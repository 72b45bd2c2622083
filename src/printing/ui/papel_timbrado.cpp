/*
 * Builds a one-page letterhead report from two stored pictures and the caller's lines, then hands
 * it to the report window. The constructor loads the pictures, ImprimirPapelTimbrado fills the
 * text, and only then does Montar turn the fields into bands. A picture that is absent or can't be
 * decoded stays a null QImage, and Montar leaves out its element.
 */
#include "printing/ui/papel_timbrado.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "printing/ui/report_dispatch.h"

TPapelTimbrado::TPapelTimbrado()
{
    Dataset config(&QvDbGlobal().Rede);
    if (AbrirSql(config, &QvDbGlobal().Rede,
                 "select sindicatologotop,sindicatologobot from configdolmex limit 0,1") &&
        !config.isEmpty()) {
        QrTopo.loadFromData(config.fieldByName("sindicatologotop").asBytes());
        QrRodape.loadFromData(config.fieldByName("sindicatologobot").asBytes());
    }
}

report::Report TPapelTimbrado::Montar() const
{
    using namespace report;
    Report r;
    r.title = "Papel Timbrado";
    r.page.marginsMm = QMarginsF(5, 5, 5, 5);
    // The letterhead is an A4 sheet whatever the printer's paper: the band is measured on it.
    r.page.fixedSize = true;
    const double largura = r.page.contentPixels().width();
    // The 16 taken off covers the 15 of the footer band plus one spare pixel, so both bands fit on
    // one sheet.
    const double altura = r.page.contentPixels().height() - 16;
    // One sheet: the band fills the page and never grows.
    Band& folha = r.addBand(BandKind::Title, altura, "RLBand1");
    if (!QrTopo.isNull())
        folha.add(
            {.kind = ElementKind::Picture, .name = "QrTopo", .rect = {0, 0, largura, 97}, .picture = QrTopo});
    // The text runs from 100 to altura - 100, which leaves 3 pixels clear of each 97-pixel
    // picture.
    folha.add({.name = "RlTexto",
               .rect = {0, 100, largura, altura - 200},
               .text = RlTexto.join('\n'),
               .font = QFont("DejaVu Sans", 10),
               .alignment = Qt::AlignLeft | Qt::AlignTop,
               .wordWrap = true});
    if (!QrRodape.isNull())
        folha.add({.kind = ElementKind::Picture,
                   .name = "QrRodape",
                   .rect = {0, altura - 97, largura, 97},
                   .picture = QrRodape});
    Band& rodape = r.addBand(BandKind::PageFooter, 15, "RLBand2");
    rodape.add({.rect = {0, 2, largura, 12},
                .text = "Zefra - sistema de gestão",
                .font = QFont("DejaVu Sans", 6),
                .alignment = Qt::AlignRight | Qt::AlignVCenter});
    return r;
}

void ImprimirPapelTimbrado(const QStringList& texto)
{
    TPapelTimbrado papel;
    papel.RlTexto = texto;
    report::Report r = papel.Montar();
    ImprimirRelatorioFortes(nullptr, r, "N", "", 1, "N");
}
