#include "fiscal/sat/issuing/extrato_sat_fortes.h"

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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <cmath>

namespace {

using report::Band;
using report::BandKind;
using report::ReportElement;

double ValorFortesSat(const cfe::Currency& v)
{
    return QString::fromStdString(v.formatar(4)).toDouble();
}

// `tamanho`: the character height in report pixels. The font is given in points, as the report
// layer draws it on any device: a size in pixels would be taken as the device's own, so a printer
// or the PDF at 300 dots per inch would draw the text at a third of the height its band was
// measured for.
QFont FonteSat(double tamanho, bool negrito = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(tamanho * 72.0 / report::PixelsPerInch);
    // Measured as drawn: without hinting the screen's rounded advances would lay a line out
    // narrower than the printer or the PDF draws it, and its last word would wrap out of its box.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(negrito);
    return f;
}

// Texts are measured on the screen's metrics and drawn at the printer's or the PDF's, where a line
// comes out a little wider: each is measured in a slightly narrower width than it is drawn in, so
// it never needs a line more than its box holds.
constexpr double kFolgaMedida = 0.94;

// Lays the receipt out one band per block, each as tall as its text.
class MontadorExtratoSat
{
public:
    MontadorExtratoSat(report::Report& r, double largura) : r_(r), largura_(largura) {}

    void texto(const QString& t, double tamanho = 9, bool negrito = false, int alinhamento = Qt::AlignHCenter)
    {
        const QFont f = FonteSat(tamanho, negrito);
        const QFontMetricsF m(f, &report::MeasureDevice());
        const QRectF caixa = m.boundingRect(QRectF(0, 0, largura_ * kFolgaMedida, 10000),
                                            int(alinhamento) | Qt::TextWordWrap, t.isEmpty() ? " " : t);
        Band& b = r_.addBand(BandKind::Title, std::ceil(caixa.height()) + 2);
        ReportElement e;
        e.rect = QRectF(0, 0, largura_, b.height);
        e.text = t;
        e.font = f;
        e.alignment = alinhamento | Qt::AlignTop;
        e.wordWrap = true;
        b.add(e);
    }
    // A one-line text whose font shrinks until it fits the width, never below `minimo` pixels (8 px
    // are 6 points).
    void textoAjustado(const QString& t, double tamanho, bool negrito, double minimo = 8)
    {
        while (tamanho > minimo &&
               QFontMetricsF(FonteSat(tamanho, negrito), &report::MeasureDevice()).horizontalAdvance(t) >
                   largura_ * kFolgaMedida)
            tamanho = std::max(minimo, tamanho - 0.5);
        texto(t, tamanho, negrito);
    }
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
        e.rect = QRectF(report::PixelsPerMm, 1, largura_ - 2 * report::PixelsPerMm, 26);
        b.add(e);
    }
    // The issuer's block under or beside the logo: the trade name, the company name and the
    // address, centred in the width the logo leaves.
    // `ajustar` (auto-size): a picture smaller than its box is drawn at its own size (centred in the
    // box when `centro`), not enlarged to the box.
    void cabecalho(const QImage* logo, bool lateral, double larguraLogo, double alturaLogo, bool centro,
                   bool esticar, bool ajustar, const QString& fantasia, const QString& razao,
                   const QString& endereco)
    {
        Band& b = r_.addBand(BandKind::Title, 0);
        double x = 0, y = 0, w = largura_;
        if (logo) {
            ReportElement e;
            e.kind = report::ElementKind::Picture;
            e.picture = *logo;
            e.pictureAspect = esticar ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
            if (lateral) {
                e.rect = QRectF(0, 0, larguraLogo, alturaLogo);
                x = larguraLogo;
                w = largura_ - larguraLogo;
            } else {
                e.rect = QRectF(centro ? (largura_ - larguraLogo) / 2 : 0, 0, larguraLogo, alturaLogo);
                y = alturaLogo;
            }
            const QSizeF propria = logo->size();
            if (ajustar && !esticar && propria.width() <= e.rect.width() &&
                propria.height() <= e.rect.height()) {
                const QPointF canto =
                    centro ? e.rect.center() - QPointF(propria.width() / 2, propria.height() / 2)
                           : e.rect.topLeft();
                e.rect = QRectF(canto, propria);
            }
            b.add(e);
        }
        y += colocar(b, fantasia, x, y, w, 16, true, Qt::AlignHCenter);
        y += colocar(b, razao, x, y, w, 9, false, Qt::AlignHCenter);
        y += colocar(b, endereco, x, y, w, 9, false, Qt::AlignHCenter);
        b.height = std::max(y, logo && lateral ? alturaLogo : 0.0);
    }
    // What stands beside a QR code: the consumer (when there is one to show), the SAT number with
    // the date-time, and at the bottom the app message above the item-tax note.
    struct TextoLateral
    {
        QString consumidor;
        int nserie = 0;
        QDateTime quando;
        QString mensagem;
        bool notaTributos = false;
    };
    // The QR panel, 135 px high (taller only when the lateral text needs it): the code centred in
    // the whole width, or in the left part with the lateral text in the right half.
    void qrCode(const QImage& qr, const TextoLateral* lateral)
    {
        Band& b = r_.addBand(BandKind::Title, 135);
        const double metade = std::round(largura_ / 2);
        if (!qr.isNull()) {
            ReportElement e;
            e.kind = report::ElementKind::Picture;
            e.picture = qr;
            e.rect = QRectF(0, 0, lateral ? largura_ - metade : largura_, 135);
            b.add(e);
        }
        if (!lateral)
            return;
        const double x = largura_ - metade + 2 * report::PixelsPerMm, w = metade - 2 * report::PixelsPerMm;
        double y = 0;
        if (!lateral->consumidor.isEmpty()) {
            y += colocar(b, QStringLiteral("Consumidor"), x, y, w, 11, true, Qt::AlignHCenter);
            y += colocar(b, lateral->consumidor, x, y, w, 9, false, Qt::AlignHCenter);
        }
        const double rotulo = std::round(w / 2);
        const double h = colocar(b, QStringLiteral("N° Série SAT "), x, y, rotulo, 9, true, Qt::AlignRight);
        colocar(b, NumeroSerieSat(lateral->nserie), x + rotulo, y, w - rotulo, 9, false, Qt::AlignLeft);
        y += h;
        y += colocar(b, DataHoraExtratoSat(lateral->quando), x, y, w, 9, false, Qt::AlignHCenter);
        const QString nota =
            lateral->notaTributos ? QStringLiteral("* Valor Aproximado dos Tributos dos Itens") : QString();
        const double hm = lateral->mensagem.isEmpty() ? 0 : altura(lateral->mensagem, FonteSat(7), w);
        const double hn = nota.isEmpty() ? 0 : altura(nota, FonteSat(7), w);
        const double fundo = std::max(135.0, y + hm + hn);
        if (hm > 0)
            colocar(b, lateral->mensagem, x, fundo - hn - hm, w, 7, false, Qt::AlignHCenter);
        if (hn > 0)
            colocar(b, nota, x, fundo - hn, w, 7, false, Qt::AlignLeft);
        b.height = fundo;
    }
    // One item: its number in the left column, the item's text in the memo between, and its
    // value at the right, level with the memo's last line.
    void item(const QString& sequencia, const QString& texto, const QString& valor)
    {
        const double memo = larguraMemoItem();
        const double h = altura(texto, FonteSat(9), memo);
        const double hValor = altura(valor, FonteSat(9), kLarguraValorItem);
        Band& b = r_.addBand(BandKind::Title, std::max(h, hValor));
        colocar(b, sequencia, 0, 0, kLarguraSequenciaItem, 9, false, Qt::AlignLeft);
        colocar(b, texto, kLarguraSequenciaItem, 0, memo, 9, false, Qt::AlignLeft);
        colocar(b, valor, largura_ - kLarguraValorItem, b.height - hValor, kLarguraValorItem, 9, false,
                Qt::AlignRight);
    }
    // The memo's columns: asterisks are added while the string is narrower than the memo, less two.
    int colunasItem() const
    {
        const QFontMetricsF m(FonteSat(9), &report::MeasureDevice());
        const double memo = larguraMemoItem();
        QString s = QStringLiteral("*");
        while (m.horizontalAdvance(s) < memo)
            s += QLatin1Char('*');
        return int(s.size()) - 2;
    }
    // True when the line stands on one line of the memo (letters are wider than asterisks).
    bool cabeNoMemo(const QString& linha) const
    {
        return QFontMetricsF(FonteSat(9), &report::MeasureDevice()).horizontalAdvance(linha) <=
               larguraMemoItem() * kFolgaMedida;
    }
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
    // Three digits and a gap in the item font (its digits are wider than the narrow fonts').
    static constexpr double kLarguraSequenciaItem = 22;
    static constexpr double kLarguraValorItem = 44;
    double larguraMemoItem() const
    {
        return std::max(1.0, largura_ - kLarguraSequenciaItem - kLarguraValorItem);
    }

    static double altura(const QString& t, const QFont& f, double largura, int alinhamento = Qt::AlignLeft)
    {
        const QFontMetricsF m(f, &report::MeasureDevice());
        return std::ceil(m.boundingRect(QRectF(0, 0, largura * kFolgaMedida, 10000),
                                        alinhamento | Qt::TextWordWrap, t.isEmpty() ? QStringLiteral(" ") : t)
                             .height()) +
               2;
    }
    // A wrapped text at (x, y) in the band, as tall as it needs; returns that height.
    static double colocar(Band& b, const QString& t, double x, double y, double largura, int tamanho,
                          bool negrito, int alinhamento)
    {
        const QFont f = FonteSat(tamanho, negrito);
        const double h = altura(t, f, largura, alinhamento);
        ReportElement e;
        e.rect = QRectF(x, y, largura, h);
        e.text = t;
        e.font = f;
        e.alignment = alinhamento | Qt::AlignTop;
        e.wordWrap = true;
        b.add(e);
        return h;
    }

    report::Report& r_;
    double largura_;
};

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

QString DocumentoConsumidorFortesSat(const QString& doc)
{
    return doc.trimmed().isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")
                                   : FormatarCNPJouCPF(doc.trimmed());
}

// Beside a QR code: the formatted document, " - " and the name when both; the name alone without a
// document ("CONSUMIDOR NÃO IDENTIFICADO" when there is neither and the option asks for it).
QString ConsumidorLateralSat(const QString& documento, const QString& nome, bool imprimeNaoInformado)
{
    QString n = nome.trimmed();
    const QString doc = documento.trimmed();
    if (n.isEmpty() && imprimeNaoInformado && doc.isEmpty())
        n = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    if (doc.isEmpty())
        return n;
    return FormatarCNPJouCPF(doc) + (n.isEmpty() ? QString() : " - " + n);
}

// The item's text in its memo. On one line: the description cut or padded to what the code,
// quantity, unit and price leave of the memo's columns (left out when they fill it). On two: the
// code and description (with the product's additional information, ";" breaking its lines), then
// the quantity, unit and price spread across the memo.
QString LinhaItemFortesSat(const MontadorExtratoSat& m, const cfe::TDetCollectionItem& item,
                           const QString& codigo, const QString& qtd, const QString& unitario,
                           const QString& tributo, bool umaLinha)
{
    const int colunas = m.colunasItem();
    const QString unidade = item.prod.uCom.trimmed();
    if (umaLinha) {
        const QString modelo = codigo + " [DesProd] " + qtd + " " + unidade + " X " + unitario + tributo;
        const QString descricao = item.prod.xProd.trimmed();
        for (int n = colunas - int(modelo.size()); n > 0; --n) {
            const QString linha =
                QString(modelo).replace("[DesProd]", descricao.left(n).leftJustified(n, ' '));
            if (m.cabeNoMemo(linha.trimmed()) || n == 1)
                return linha;
        }
        return QString(modelo).replace("[DesProd]", QString());
    }
    QString texto = codigo + " " + item.prod.xProd.trimmed();
    if (!item.infAdProd.trimmed().isEmpty())
        texto += "-" + QString(item.infAdProd).replace(';', '\n');
    const QString detalhe = qtd + "|" + unidade + " X " + unitario + "|" + tributo + "|" + "|";
    // The blanks after the last value show nothing and would only wrap into an empty line.
    const auto espalhar = [&detalhe](int c) {
        QString linha = PadSpaceSat(detalhe, c);
        while (linha.endsWith(' '))
            linha.chop(1);
        return linha;
    };
    QString espalhada = espalhar(colunas);
    for (int c = colunas - 1; c > 0 && !m.cabeNoMemo(espalhada); --c)
        espalhada = espalhar(c);
    return texto + "\n" + espalhada;
}

// The delivery address of a sale, each part only when its first field is filled; empty when the
// sale has none.
QString EntregaFortesSat(const cfe::TEntrega& e)
{
    if (e.xLgr.trimmed().isEmpty() && e.nro.trimmed().isEmpty() && e.xCpl.trimmed().isEmpty() &&
        e.xBairro.trimmed().isEmpty() && e.xMun.trimmed().isEmpty())
        return {};
    QString s = QStringLiteral("ENDEREÇO DE ENTREGA: ");
    if (!e.xLgr.trimmed().isEmpty())
        s += e.xLgr;
    if (!e.nro.trimmed().isEmpty())
        s += ", " + e.nro;
    if (!e.xCpl.trimmed().isEmpty())
        s += " " + e.xCpl;
    if (!e.xBairro.trimmed().isEmpty())
        s += " " + e.xBairro;
    if (!e.xMun.trimmed().isEmpty())
        s += " " + e.xMun + "-" + e.UF;
    return s;
}

} // namespace

TZEDiSATExtratoFortes::TZEDiSATExtratoFortes()
{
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
    const double larguraMm = std::round(LarguraBobina / report::PixelsPerMm);
    r.page.size = QPageSize(QSizeF(larguraMm, cancelamento ? 300 : 400), QPageSize::Millimeter);
    r.page.marginsMm = QMarginsF(MargemEsquerda, MargemSuperior, MargemDireita, MargemInferior);
    const double largura = r.page.contentPixels().width();
    MontadorExtratoSat m(r, largura);

    // The logo: the picture file `Logo` names when it loads, else the picture already set.
    bool temLogo = false;
    if (LogoVisible) {
        const QString arquivo = Logo.trimmed();
        QImage carregada;
        if (!arquivo.isEmpty() && QFile::exists(arquivo) && carregada.load(arquivo)) {
            PictureLogo = carregada;
            temLogo = true;
        } else {
            temLogo = PictureLogo.width() + PictureLogo.height() > 0;
        }
    }
    m.cabecalho(temLogo ? &PictureLogo : nullptr, ImprimeLogoLateral, LogoWidth, LogoHeigth, LogoCenter,
                LogoStretch, LogoAutoSize, d.Emit.xFant, d.Emit.xNome, EnderecoFortesSat(d));
    m.textoAjustado(LinhaEmitenteSat(d), 11, false);
    m.espaco(7);
    const bool homologacao = d.ide.tpAmb == taHomologacao;
    const QString numero = homologacao    ? QStringLiteral("000000")
                           : cancelamento ? QString::number(CFeCanc->ide.nCFe)
                                          : QString::number(d.ide.nCFe).rightJustified(6, '0');
    m.textoAjustado(
        QString("EXTRATO N° <NUMERO> do CUPOM FISCAL ELETRÔNICO - SAT").replace("<NUMERO>", numero), 9, true);
    m.espaco(7);
    if (cancelamento)
        m.texto(QStringLiteral("CANCELAMENTO"), 11, true);
    if (homologacao) {
        m.texto(QStringLiteral("= T E S T E ="));
        m.espaco(9);
        for (int i = 0; i < 3; ++i)
            // The test banner's marks are wider in our font than in the narrow ones: they may shrink
            // further to stay on the paper.
            m.textoAjustado(QString(45, '>'), 9, false, 5);
        m.espaco(9);
    }

    const QDateTime emissao(d.ide.dEmi(), d.ide.hEmi());
    // `consumidor`: the lateral consumer text (empty: no consumer block); `mensagem`: the app
    // message and, on a sale, the item-tax note go beside the code too.
    auto rodapeChave = [&](const QString& chave, int nserie, const QDateTime& quando, const QString& doc,
                           const QString& assinatura, double total, const QString& consumidor, bool mensagem,
                           bool notaTributos) {
        if (!ImprimeQRCodeLateral) {
            m.par("SAT N°: " + NumeroSerieSat(nserie), QString(), 9, true);
            m.texto(DataHoraExtratoSat(quando));
        }
        m.texto(FormatarChaveAcesso(chave));
        m.barras(chave.left(22));
        m.barras(chave.mid(22, 22));
        m.espaco(9);
        QImage qr;
        if (ImprimeQRCode)
            DesenharQRCode(CalcularConteudoQRCode(chave, doc, assinatura, total, quando), qr);
        MontadorExtratoSat::TextoLateral lateral;
        lateral.consumidor = consumidor;
        lateral.nserie = nserie;
        lateral.quando = quando;
        if (mensagem)
            lateral.mensagem = MsgAppQRCode;
        lateral.notaTributos = notaTributos;
        m.qrCode(qr, ImprimeQRCodeLateral ? &lateral : nullptr);
    };
    const QString consumidorLateral =
        ConsumidorLateralSat(d.dest.CNPJCPF, d.dest.xNome, ImprimeCPFNaoInformado);

    if (cancelamento) {
        m.texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), 9, true);
        if (!ImprimeQRCodeLateral && (!d.dest.CNPJCPF.trimmed().isEmpty() || ImprimeCPFNaoInformado))
            m.texto("CPF/CNPJ Consumidor: " + DocumentoConsumidorFortesSat(d.dest.CNPJCPF));
        m.par(QStringLiteral("TOTAL R$   "), DinheiroSat(ValorFortesSat(d.total.vCFe)), 11, true);
        rodapeChave(d.infCFe.ID, d.ide.nserieSAT, emissao, d.dest.CNPJCPF, d.ide.assinaturaQRCODE,
                    ValorFortesSat(d.total.vCFe), consumidorLateral, true, false);
        m.regua();
        m.texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO"), 8, true);
        QString chaveCanc = CFeCanc->infCFe.ID;
        if (chaveCanc.startsWith(QLatin1String("CFe")))
            chaveCanc = chaveCanc.mid(3);
        rodapeChave(chaveCanc, CFeCanc->ide.nserieSAT, QDateTime(CFeCanc->ide.dEmi(), CFeCanc->ide.hEmi()),
                    CFeCanc->dest.CNPJCPF, CFeCanc->ide.assinaturaQRCODE, ValorFortesSat(CFeCanc->total.vCFe),
                    {}, false, false);
        m.regua();
        if (!ImprimeQRCodeLateral)
            m.texto(MsgAppQRCode);
    } else {
        const bool resumido = TipoExtrato == 1;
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
                const QString codigo = !item.prod.cEAN.trimmed().isEmpty() && ImprimeCodigoEan
                                           ? item.prod.cEAN.trimmed()
                                           : item.prod.cProd.trimmed();
                const QString qtd = FormatarQuantidade(item.prod.qCom);
                const QString unitario =
                    item.prod.regraTruncamento
                        ? DinheiroSat(item.prod.vUnCom, ",0.000")
                        : FormatarComMascara(TextoDoNumero(item.prod.vUnCom), CasasDecimais.MaskvUnCom);
                const double lei = ValorFortesSat(item.imposto.vItem12741);
                const QString tributo = lei > 0 ? " (" + DinheiroSat(lei) + ") " : QString();
                const QString seq = QString::number(item.nItem).rightJustified(3, '0');
                m.item(seq, LinhaItemFortesSat(m, item, codigo, qtd, unitario, tributo, ImprimeEmUmaLinha),
                       DinheiroSat(ValorFortesSat(item.prod.vProd)));
                if (ImprimeDescAcrescItem) {
                    if (item.prod.vDesc.positivo())
                        m.par("desconto sobre item", DinheiroSat(ValorFortesSat(item.prod.vDesc), "-,0.00"));
                    if (item.prod.vOutro.positivo())
                        m.par("acréscimo sobre item",
                              DinheiroSat(ValorFortesSat(item.prod.vOutro), "+,0.00"));
                    if (item.prod.vRatDesc.positivo())
                        m.par("rateio de desconto sobre subtotal",
                              DinheiroSat(ValorFortesSat(item.prod.vRatDesc), "-,0.00"));
                    if (item.prod.vRatAcr.positivo())
                        m.par("rateio de acréscimo sobre subtotal",
                              DinheiroSat(ValorFortesSat(item.prod.vRatAcr), "+,0.00"));
                }
                const auto& issqn = item.imposto.ISSQN;
                if (issqn.vDeducISSQN.positivo()) {
                    m.par("Dedução para ISSQN", DinheiroSat(ValorFortesSat(issqn.vDeducISSQN), "-,0.00"));
                    m.par("Base de cálculo ISSQN", DinheiroSat(ValorFortesSat(issqn.vBC)));
                }
                const bool linhasDoItem = (ImprimeDescAcrescItem &&
                                           (item.prod.vDesc.positivo() || item.prod.vOutro.positivo() ||
                                            item.prod.vRatDesc.positivo() || item.prod.vRatAcr.positivo())) ||
                                          issqn.vDeducISSQN.positivo();
                if (linhasDoItem && i < int(d.det.Count()) - 1)
                    m.espaco(6);
            }
            m.espaco(7);
        }
        const double dif = ValorFortesSat(d.total.ICMSTot.vOutro) - ValorFortesSat(d.total.ICMSTot.vDesc);
        const double descSub = ValorFortesSat(d.total.DescAcrEntr.vDescSubtot);
        const double acresSub = ValorFortesSat(d.total.DescAcrEntr.vAcresSubtot);
        if (dif != 0 || descSub != 0 || acresSub != 0)
            m.par(QStringLiteral("Total Bruto de Itens"), DinheiroSat(ValorFortesSat(d.total.ICMSTot.vProd)),
                  11);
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
        const QString entrega = EntregaFortesSat(d.entrega);
        if (!entrega.isEmpty()) {
            m.espaco(6);
            m.texto(entrega, 9, false, Qt::AlignLeft);
        }
        const double lei = ValorFortesSat(d.total.vCFeLei12741);
        if (!d.infAdic.infCpl.trimmed().isEmpty() || (ImprimeMsgOlhoNoImposto && lei > 0)) {
            m.espaco(6);
            m.texto(QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"), 9, false, Qt::AlignLeft);
            if (!d.infAdic.infCpl.trimmed().isEmpty())
                m.texto(QString(d.infAdic.infCpl).replace(';', '\n'), 9, true, Qt::AlignLeft);
            if (lei > 0) {
                m.par(QStringLiteral("Valor aproximado dos Tributos deste Cupom"), DinheiroSat(lei), 9, true);
                m.texto(QStringLiteral("(Conforme Lei Fed. 12.741/2012)"), 9, false, Qt::AlignLeft);
            }
            if (!resumido && !ImprimeQRCodeLateral)
                m.texto(QStringLiteral("* Valor Aproximado dos Tributos dos Itens"), 9, false, Qt::AlignLeft);
        }
        rodapeChave(d.infCFe.ID, d.ide.nserieSAT, emissao, d.dest.CNPJCPF, d.ide.assinaturaQRCODE,
                    ValorFortesSat(d.total.vCFe), consumidorLateral, true, !resumido);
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
    r.title = QString(cancelamento ? "CFeCan" : "CFe") + "-" + FormatarChaveAcesso(chave).replace(' ', '_');
    Montar(r);
    const report::PreparedReport paginas = report::Prepare(r);
    report::PdfInfo info;
    info.title = r.title;
    if (Filtro != TZEDiSATExtratoFiltro::fiNenhum) {
        // SVG and PNG are not produced; a report without pages writes nothing.
        if (paginas.pageCount() == 0)
            return;
        if (Filtro == TZEDiSATExtratoFiltro::fiPDF) {
            if (StreamSaida) {
                GravarPDF(paginas, *StreamSaida, info);
                return;
            }
            setArquivoPDF(GravarPDF(paginas, *this, ArquivoDoFiltro(r.title, QStringLiteral(".pdf")), info));
        } else if (Filtro == TZEDiSATExtratoFiltro::fiHTML) {
            const QString nome = ArquivoDoFiltro(r.title, QStringLiteral(".html"));
            if (!report::WritePagesHtml(paginas, nome))
                throw EZEDiNFeException(QStringLiteral("Erro ao gerar HTML. Arquivo: ") + nome +
                                        QStringLiteral(" não pode ser gravado"));
            // The receipt names the consumer: the file is its user's alone.
            QFile::setPermissions(nome, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            setArquivoPDF(nome);
        }
        return;
    }
    if (MostraPreview) {
        ImprimirPaginas(paginas, *this, r.title);
        return;
    }
    ImprimirNaImpressora(paginas, *this, MostraSetup);
}

QString TZEDiSATExtratoFortes::ArquivoDoFiltro(const QString& titulo, const QString& extensao) const
{
    QString nome = NomeDocumento().trimmed().isEmpty() ? titulo : NomeDocumento().trimmed();
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!nome.contains(QLatin1Char('/')))
        nome = PathPDF() + nome;
    const QFileInfo arquivo(nome);
    const QString base =
        arquivo.fileName().contains(QLatin1Char('.')) ? arquivo.completeBaseName() : arquivo.fileName();
    const QString pasta = arquivo.path();
    if (!QDir().mkpath(pasta))
        throw EZEDiNFeException(QStringLiteral("Erro ao gerar o extrato. Diretório: ") + pasta +
                                QStringLiteral(" não pode ser criado"));
    return QDir(pasta).filePath(base + extensao);
}

namespace {

// The stream variants write PDF whatever the filter; the filter the caller chose comes back
// however the print ends.
struct FiltroPdfDuranteStream
{
    explicit FiltroPdfDuranteStream(TZEDiSATExtratoFiltro& f) : filtro(f), antes(f)
    {
        filtro = TZEDiSATExtratoFiltro::fiPDF;
    }
    ~FiltroPdfDuranteStream() { filtro = antes; }
    TZEDiSATExtratoFiltro& filtro;
    TZEDiSATExtratoFiltro antes;
};

} // namespace

void TZEDiSATExtratoFortes::ImprimirExtrato(QIODevice& saida, cfe::TCFe* cfe)
{
    FiltroPdfDuranteStream pdf(Filtro);
    TZEDiSATExtratoBase::ImprimirExtrato(saida, cfe);
}

void TZEDiSATExtratoFortes::ImprimirExtratoResumido(QIODevice& saida, cfe::TCFe* cfe)
{
    FiltroPdfDuranteStream pdf(Filtro);
    TZEDiSATExtratoBase::ImprimirExtratoResumido(saida, cfe);
}

void TZEDiSATExtratoFortes::ImprimirExtratoCancelamento(QIODevice& saida, cfe::TCFe* cfe,
                                                        cfecanc::TCFeCanc* canc)
{
    FiltroPdfDuranteStream pdf(Filtro);
    TZEDiSATExtratoBase::ImprimirExtratoCancelamento(saida, cfe, canc);
}
