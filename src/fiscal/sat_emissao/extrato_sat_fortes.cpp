/*
 * Lays out a SAT receipt as a stack of full-width bands and sends it to a single destination.
 * Imprimir builds the title, has Montar fill the report through MontadorExtratoSat, prepares the
 * pages and then picks the stream, PDF file, preview or printer, in that order. TipoExtrato
 * decides the layout: 2 is a cancellation, 1 a summary without items, and other values give the
 * itemised receipt. CFe must be set before printing, and CFeCanc as well for a cancellation. Bands
 * print in the order they are added, so the order of calls in Montar is the order on paper.
 */
#include "fiscal/sat_emissao/extrato_sat_fortes.h"

#include "devices/printer_image.h"
#include "fiscal/danfe/saida_impressos.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/document/cfe_canc.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_model.h"

#include <QFontMetricsF>
#include <QPrinterInfo>
#include <cmath>

namespace {

using report::Band;
using report::BandKind;
using report::ReportElement;

double ValorFortesSat(const cfe::Currency& v)
{
    return QString::fromStdString(v.formatar(4)).toDouble();
}

QFont FonteSat(int tamanho, bool negrito = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Sized in pixels, not points, to match the pixel units of the band heights and rectangles.
    f.setPixelSize(tamanho);
    f.setBold(negrito);
    return f;
}

// Lays the receipt out one band per block, each as tall as its text.
class MontadorExtratoSat
{
public:
    // Holds a reference to the report, which must outlive this object. The width is in pixels and
    // applies to each band.
    MontadorExtratoSat(report::Report& r, double largura) : r_(r), largura_(largura) {}

    // Measures the wrapped text first and makes the band fit it: a measured height of 21.3 gives
    // ceil(21.3) + 2 = 24 pixels.
    void texto(const QString& t, int tamanho = 9, bool negrito = false, int alinhamento = Qt::AlignHCenter)
    {
        const QFont f = FonteSat(tamanho, negrito);
        const QFontMetricsF m(f, &report::MeasureDevice());
        // The 10000 only leaves ample height, so that the width alone decides where lines break.
        // Empty text is measured as a space and therefore still takes up one line.
        const QRectF caixa =
            m.boundingRect(QRectF(0, 0, largura_, 10000), int(alinhamento) | Qt::TextWordWrap, t.isEmpty() ? " " : t);
        Band& b = r_.addBand(BandKind::Title, std::ceil(caixa.height()) + 2);
        ReportElement e;
        e.rect = QRectF(0, 0, largura_, b.height);
        e.text = t;
        e.font = f;
        e.alignment = alinhamento | Qt::AlignTop;
        // Has to agree with the TextWordWrap flag used for measuring; otherwise the drawn text
        // would not match the band's height.
        e.wordWrap = true;
        b.add(e);
    }
    // Puts two texts on one row, the second aligned right. Both use the same full-width rectangle,
    // and the height is that of a single line, with no measuring for wrapped text as in texto.
    void par(const QString& esquerda, const QString& direita, int tamanho = 9, bool negrito = false)
    {
        const QFont f = FonteSat(tamanho, negrito);
        Band& b = r_.addBand(BandKind::Title, QFontMetricsF(f, &report::MeasureDevice()).height() + 2);
        ReportElement e;
        e.rect = QRectF(0, 0, largura_, b.height);
        e.font = f;
        e.text = esquerda;
        b.add(e);
        e.text = direita;
        e.alignment = Qt::AlignRight | Qt::AlignVCenter;
        b.add(e);
    }
    void espaco(double altura) { r_.addBand(BandKind::Title, altura); }
    void regua()
    {
        Band& b = r_.addBand(BandKind::Title, 5);
        ReportElement e;
        e.kind = report::ElementKind::Line;
        // A rectangle of zero height makes the line horizontal, 2 pixels down in its 5-pixel band.
        e.rect = QRectF(0, 2, largura_, 0);
        b.add(e);
    }
    void barras(const QString& digitos)
    {
        Band& b = r_.addBand(BandKind::Title, 28);
        ReportElement e;
        e.kind = report::ElementKind::Barcode;
        e.symbology = report::Symbology::Code128;
        e.text = digitos;
        // Leaves 1 mm free on each side, hence the width less 2 mm, and 1 pixel above and below: 1
        // + 26 + 1 = 28.
        e.rect = QRectF(report::PixelsPerMm, 1, largura_ - 2 * report::PixelsPerMm, 26);
        b.add(e);
    }
    // The band takes the given height whatever the image holds, even when it is null.
    void figura(const QImage& imagem, double altura)
    {
        Band& b = r_.addBand(BandKind::Title, altura);
        ReportElement e;
        e.kind = report::ElementKind::Picture;
        e.picture = imagem;
        e.rect = QRectF(0, 0, largura_, altura);
        b.add(e);
    }

private:
    report::Report& r_;
    double largura_;
};

// Gives two lines, street above and district, city and postal code below. Street "Rua A", number
// "10" and an empty complement give "Rua A, 10" for the first. A CEP of 0 counts as not filled in.
QString EnderecoFortesSat(const cfe::TCFe& d)
{
    const auto& e = d.Emit.enderEmit;
    QString s = e.xLgr;
    if (!e.nro.isEmpty())
        s += ", " + e.nro;
    if (!e.xCpl.isEmpty())
        s += " - " + e.xCpl;
    s += "\n";
    if (!e.xBairro.isEmpty())
        s += e.xBairro;
    if (!e.xMun.isEmpty())
        s += " - " + e.xMun;
    if (e.CEP != 0)
        s += " - " + FormatarCEP(e.CEP);
    return s;
}

QString LinhaEmitenteSat(const cfe::TCFe& d)
{
    QString s = "CNPJ:" + d.Emit.CNPJ;
    if (!d.Emit.IE.isEmpty())
        s += " IE:" + d.Emit.IE;
    if (!d.Emit.IM.isEmpty())
        s += " IM:" + d.Emit.IM;
    return s;
}

// The callers skip blank documents unless ImprimeCPFNaoInformado is set, so the fixed phrase
// appears only with that option on.
QString DocumentoConsumidorFortesSat(const QString& doc)
{
    return doc.trimmed().isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO") : FormatarCNPJouCPF(doc.trimmed());
}

} // namespace

TZEDiSATExtratoFortes::TZEDiSATExtratoFortes()
{
    // Margins are in millimetres; Montar passes them to marginsMm as they stand.
    MargemInferior = 4;
    MargemSuperior = 2;
    MargemEsquerda = 2;
    MargemDireita = 2;
}

void TZEDiSATExtratoFortes::Montar(report::Report& r)
{
    const bool cancelamento = TipoExtrato == 2;
    const cfe::TCFe& d = *CFe;
    r.page.continuous = FormularioContinuo;
    // LarguraBobina is in pixels, while the page size is given in whole millimetres.
    const double larguraMm = std::round(LarguraBobina / report::PixelsPerMm);
    r.page.size = QPageSize(QSizeF(larguraMm, cancelamento ? 300 : 400), QPageSize::Millimeter);
    r.page.marginsMm = QMarginsF(MargemEsquerda, MargemSuperior, MargemDireita, MargemInferior);
    // Read after the page size and margins are set, because the usable width depends on both.
    const double largura = r.page.contentPixels().width();
    MontadorExtratoSat m(r, largura);

    if (LogoVisible && !PictureLogo.isNull())
        m.figura(PictureLogo, LogoHeigth);
    m.texto(d.Emit.xFant, 16, true);
    m.texto(d.Emit.xNome);
    m.texto(EnderecoFortesSat(d));
    m.texto(LinhaEmitenteSat(d), 11);
    m.espaco(7);
    const bool homologacao = d.ide.tpAmb == taHomologacao;
    // The test environment prints zeros in place of a number, even on a cancellation. Otherwise a
    // cancellation shows its own number unpadded and a sale pads to six digits: 123 becomes
    // "000123", and 1234567 stays whole.
    const QString numero = homologacao ? QStringLiteral("000000")
                           : cancelamento ? QString::number(CFeCanc->ide.nCFe)
                                          : QString::number(d.ide.nCFe).rightJustified(6, '0');
    m.texto(QString("EXTRATO N° <NUMERO> do CUPOM FISCAL ELETRÔNICO - SAT").replace("<NUMERO>", numero), 9, true);
    m.espaco(7);
    if (cancelamento)
        m.texto(QStringLiteral("CANCELAMENTO"), 11, true);
    if (homologacao) {
        m.texto(QStringLiteral("= T E S T E ="));
        m.espaco(9);
        for (int i = 0; i < 3; ++i)
            m.texto(QString(45, '>'));
        m.espaco(9);
    }

    const QDateTime emissao(d.ide.dEmi(), d.ide.hEmi());
    // Shared block for the key, barcodes and QR code, used once for a sale and twice for a
    // cancellation. With ImprimeQRCodeLateral the serial number and date move from above the key
    // to below the QR code.
    auto rodapeChave = [&](const QString& chave, int nserie, const QDateTime& quando, const QString& doc,
                           const QString& assinatura, double total) {
        if (!ImprimeQRCodeLateral) {
            m.par("SAT N°: " + NumeroSerieSat(nserie), QString(), 9, true);
            m.texto(DataHoraExtratoSat(quando));
        }
        m.texto(FormatarChaveAcesso(chave));
        // A 44-digit key is split into two Code128 symbols of 22 digits, which keeps each one
        // narrow enough for a receipt. The second starts at offset 22, so the halves neither
        // overlap nor leave a gap.
        m.barras(chave.left(22));
        m.barras(chave.mid(22, 22));
        m.espaco(9);
        // Stays null when ImprimeQRCode is off; the 135-pixel band is added either way.
        QImage qr;
        if (ImprimeQRCode)
            DesenharQRCode(CalcularConteudoQRCode(chave, doc, assinatura, total, quando), qr);
        m.figura(qr, 135);
        if (ImprimeQRCodeLateral)
            m.texto("N° Série SAT " + NumeroSerieSat(nserie) + "\n" + DataHoraExtratoSat(quando));
    };

    if (cancelamento) {
        m.texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), 9, true);
        if (!ImprimeQRCodeLateral && (!d.dest.CNPJCPF.trimmed().isEmpty() || ImprimeCPFNaoInformado))
            m.texto("CPF/CNPJ Consumidor: " + DocumentoConsumidorFortesSat(d.dest.CNPJCPF));
        m.par(QStringLiteral("TOTAL R$   "), DinheiroSat(ValorFortesSat(d.total.vCFe)), 11, true);
        // The first block identifies the cancelled receipt, so the key, date, signature and total
        // come from CFe. The second block takes the same set from CFeCanc, and mixing the two
        // would yield a QR code that matches neither document.
        rodapeChave(d.infCFe.ID, d.ide.nserieSAT, emissao, d.dest.CNPJCPF, d.ide.assinaturaQRCODE,
                    ValorFortesSat(d.total.vCFe));
        m.regua();
        m.texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"), 8, true);
        QString chaveCanc = CFeCanc->infCFe.ID;
        // The prefix must go before the key is split: its three letters would shift both
        // 22-character halves.
        if (chaveCanc.startsWith(QLatin1String("CFe")))
            chaveCanc = chaveCanc.mid(3);
        rodapeChave(chaveCanc, CFeCanc->ide.nserieSAT, QDateTime(CFeCanc->ide.dEmi(), CFeCanc->ide.hEmi()),
                    CFeCanc->dest.CNPJCPF, CFeCanc->ide.assinaturaQRCODE, ValorFortesSat(CFeCanc->total.vCFe));
        m.regua();
        if (!ImprimeQRCodeLateral)
            m.texto(MsgAppQRCode);
    } else {
        const bool resumido = TipoExtrato == 1;
        // An identified consumer is always printed in this layout, an unidentified one only when
        // ImprimeCPFNaoInformado asks for it. The two rules belong to the block and disappear with
        // it.
        if (!ImprimeQRCodeLateral && (!d.dest.CNPJCPF.trimmed().isEmpty() || ImprimeCPFNaoInformado)) {
            m.regua();
            m.texto("CPF/CNPJ Consumidor: " + DocumentoConsumidorFortesSat(d.dest.CNPJCPF));
            if (!d.dest.xNome.trimmed().isEmpty())
                m.texto("Razão Social/Nome: " + d.dest.xNome);
            m.regua();
        }
        if (!resumido) {
            m.texto(QStringLiteral("#|COD|DESC|QTD|UN| VL UN R$|(VLTR R$)*| VL ITEM R$"));
            m.regua();
            for (int i = 0; i < int(d.det.Count()); ++i) {
                const auto& item = d.det[i];
                // The EAN is used only when the option is on and the item has one; otherwise the
                // product's own code takes its place.
                const QString codigo = !item.prod.cEAN.trimmed().isEmpty() && ImprimeCodigoEan
                                           ? item.prod.cEAN.trimmed()
                                           : item.prod.cProd.trimmed();
                const QString qtd = FormatarQuantidade(item.prod.qCom);
                // An item with regraTruncamento uses a fixed mask of three decimals; the others
                // follow the mask configured in CasasDecimais.
                const QString unitario =
                    item.prod.regraTruncamento ? DinheiroSat(item.prod.vUnCom, ",0.000")
                                               : FormatarComMascara(TextoDoNumero(item.prod.vUnCom), CasasDecimais.MaskvUnCom);
                const double lei = ValorFortesSat(item.imposto.vItem12741);
                const QString tributo = lei > 0 ? " (" + DinheiroSat(lei) + ") " : QString();
                const QString seq = QString::number(item.nItem).rightJustified(3, '0');
                // Each item takes two rows: sequence, code and description first, then quantity,
                // unit and price with the item value on the right. Item 7 is numbered "007".
                m.par(seq + " " + codigo + " " + item.prod.xProd.trimmed(), QString());
                m.par(qtd + " " + item.prod.uCom.trimmed() + " X " + unitario + tributo,
                      DinheiroSat(ValorFortesSat(item.prod.vProd)));
                // Each adjustment has its own row and appears only when positive. The amounts
                // carry no sign of their own; the "-" or "+" comes from the mask.
                if (ImprimeDescAcrescItem) {
                    if (item.prod.vDesc.positivo())
                        m.par("desconto sobre item", DinheiroSat(ValorFortesSat(item.prod.vDesc), "-,0.00"));
                    if (item.prod.vOutro.positivo())
                        m.par("acréscimo sobre item", DinheiroSat(ValorFortesSat(item.prod.vOutro), "+,0.00"));
                    if (item.prod.vRatDesc.positivo())
                        m.par("rateio de desconto sobre subtotal",
                              DinheiroSat(ValorFortesSat(item.prod.vRatDesc), "-,0.00"));
                    if (item.prod.vRatAcr.positivo())
                        m.par("rateio de acréscimo sobre subtotal",
                              DinheiroSat(ValorFortesSat(item.prod.vRatAcr), "+,0.00"));
                }
            }
            m.espaco(7);
        }
        // Nets surcharges against discounts: 1.00 of vOutro and 3.50 of vDesc give -2.50, printed
        // as the absolute 2.50 with the minus mask. Equal amounts give 0 and no row.
        const double dif = ValorFortesSat(d.total.ICMSTot.vOutro) - ValorFortesSat(d.total.ICMSTot.vDesc);
        const double descSub = ValorFortesSat(d.total.DescAcrEntr.vDescSubtot);
        const double acresSub = ValorFortesSat(d.total.DescAcrEntr.vAcresSubtot);
        // The gross total is printed only when some adjustment separates it from the final total,
        // so a plain sale shows TOTAL alone.
        if (dif != 0 || descSub != 0 || acresSub != 0)
            m.par(QStringLiteral("Total Bruto de Itens"), DinheiroSat(ValorFortesSat(d.total.ICMSTot.vProd)), 11);
        if (dif != 0)
            m.par(QStringLiteral("Total de descontos / acréscimos sobre item"),
                  DinheiroSat(std::abs(dif), dif < 0 ? "-,0.00" : "+,0.00"), 11);
        if (descSub > 0)
            m.par(QStringLiteral("Desconto sobre subtotal"), DinheiroSat(descSub, "-,0.00"), 11);
        if (acresSub > 0)
            m.par(QStringLiteral("Acréscimo sobre subtotal"), DinheiroSat(acresSub, "+,0.00"), 11);
        m.par(QStringLiteral("TOTAL R$"), DinheiroSat(ValorFortesSat(d.total.vCFe)), 13, true);
        m.espaco(6);
        for (int i = 0; i < int(d.pgto.Count()); ++i)
            m.par(CodigoMPToDescricao(d.pgto[i].cMP), DinheiroSat(ValorFortesSat(d.pgto[i].vMP)), 11);
        if (d.pgto.vTroco.positivo())
            m.par(QStringLiteral("Troco R$"), DinheiroSat(ValorFortesSat(d.pgto.vTroco)), 13);
        // Collected before printing so that the space above is added only when there is at least
        // one remark.
        QStringList obs;
        if (d.Emit.cRegTrib == RTSimplesNacional)
            obs << QStringLiteral("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional");
        for (int i = 0; i < int(d.obsFisco.Count()); ++i)
            obs << d.obsFisco[i].xCampo + "-" + d.obsFisco[i].xTexto;
        if (!obs.isEmpty()) {
            m.espaco(6);
            for (const QString& o : obs)
                m.texto(o, 9, false, Qt::AlignLeft);
        }
        const double lei = ValorFortesSat(d.total.vCFeLei12741);
        // Contributor text is enough to open this block; without it, both the option and a
        // positive tax amount are needed. Inside, the tax rows depend on the amount alone.
        if (!d.infAdic.infCpl.trimmed().isEmpty() || (ImprimeMsgOlhoNoImposto && lei > 0)) {
            m.espaco(6);
            m.texto(QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"), 9, false, Qt::AlignLeft);
            // A semicolon marks a line break, so "A;B" prints on two lines. The replacement works
            // on a copy because the document is read-only here.
            if (!d.infAdic.infCpl.trimmed().isEmpty())
                m.texto(QString(d.infAdic.infCpl).replace(';', '\n'), 9, true, Qt::AlignLeft);
            if (lei > 0) {
                m.par(QStringLiteral("Valor aproximado dos Tributos deste Cupom"), DinheiroSat(lei), 9, true);
                m.texto(QStringLiteral("(Conforme Lei Fed. 12.741/2012)"), 9, false, Qt::AlignLeft);
            }
            // Explains the amounts in parentheses on the item rows, so the summary, which has no
            // such rows, omits it.
            if (!resumido && !ImprimeQRCodeLateral)
                m.texto(QStringLiteral("* Valor Aproximado dos Tributos dos Itens"), 9, false, Qt::AlignLeft);
        }
        rodapeChave(d.infCFe.ID, d.ide.nserieSAT, emissao, d.dest.CNPJCPF, d.ide.assinaturaQRCODE,
                    ValorFortesSat(d.total.vCFe));
        m.regua();
        if (!ImprimeQRCodeLateral)
            m.texto(MsgAppQRCode);
    }
    for (const QString& l : {Sistema, Site})
        if (!l.isEmpty())
            m.texto(l, 8);
    if (EspacoFinal > 0)
        m.espaco(EspacoFinal);
}

void TZEDiSATExtratoFortes::Imprimir()
{
    // Clears StreamSaida on every way out, including an exception during layout, so a later call
    // does not write to a stream left from this one. It only resets the pointer; the stream itself
    // is not deleted.
    struct LimparStream
    {
        QIODevice*& s;
        ~LimparStream() { s = nullptr; }
    } limpar{StreamSaida};
    report::Report r;
    const bool cancelamento = TipoExtrato == 2;
    QString chave = cancelamento ? CFeCanc->infCFe.ID : CFe->infCFe.ID;
    if (chave.startsWith(QLatin1String("CFe")))
        chave = chave.mid(3);
    // Also serves as the PDF name when NomeDocumento is empty, with the spaces of the formatted
    // key turned into underscores.
    r.title = QString(cancelamento ? "CFeCan" : "CFe") + "-" + FormatarChaveAcesso(chave).replace(' ', '_');
    Montar(r);
    const report::PreparedReport paginas = report::Prepare(r);
    report::PdfInfo info;
    info.title = r.title;
    // A stream takes priority over the filter and the preview option.
    if (StreamSaida) {
        GravarPDF(paginas, *StreamSaida, info);
        return;
    }
    if (Filtro == TZEDiSATExtratoFiltro::fiPDF) {
        const QString nome = NomeDocumento().isEmpty() ? r.title : NomeDocumento();
        // Keeps the value GravarPDF returns, so the object's PDF name reflects what was written.
        setArquivoPDF(GravarPDF(paginas, *this, nome, info));
        return;
    }
    if (Filtro != TZEDiSATExtratoFiltro::fiNenhum)
        return;
    if (MostraPreview) {
        ImprimirPaginas(paginas, *this, r.title);
        return;
    }
    // A receipt meant for a printer this machine does not have is a failed print, never a job on
    // whichever printer happens to be the default.
    const QString nome = Impressora.trimmed();
    // The check is skipped for a blank name or when MostraSetup is on. Names are compared without
    // regard to case.
    if (!nome.isEmpty() && !MostraSetup &&
        !QPrinterInfo::availablePrinterNames().contains(nome, Qt::CaseInsensitive))
        throw EZEDiNFeException(QStringLiteral("Impressora não encontrada: ") + nome);
    ImprimirNaImpressora(paginas, *this, MostraSetup);
}
