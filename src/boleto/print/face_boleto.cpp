/*
 * Layout functions call Face to append report elements to one band, while the title data is read
 * later, as the band prints. Fixed labels, frames and the bank logo are settled at build time;
 * values, bar codes and file pictures carry an expression that picks the row's entry from the
 * shared vector. Rules that must change an element for each title go through antesDeImprimir, as
 * the QR code does. Row n of the report must therefore be entry n of that vector.
 */
#include "boleto/print/face_boleto.h"

#include "boleto/engine/titulo.h"
#include "devices/printer_image.h"

namespace boleto::impressao {

namespace {

QFont Fonte(const Estilo& e)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(e.pontos);
    f.setBold(e.negrito);
    return f;
}

report::ReportElement Elemento(report::ElementKind tipo, const QRectF& r)
{
    report::ReportElement e;
    e.kind = tipo;
    e.rect = r;
    return e;
}

} // namespace

Valor De(QString ValoresBoleto::*membro)
{
    return [membro](const ValoresBoleto& v) { return v.*membro; };
}

Valor Fixo(const QString& texto)
{
    return [texto](const ValoresBoleto&) { return texto; };
}

// An empty list gives an empty string; {"a", "b"} gives "a" and "b" on two lines.
Valor Linhas(QStringList ValoresBoleto::*membro)
{
    return [membro](const ValoresBoleto& v) { return (v.*membro).join(QLatin1Char('\n')); };
}

report::ReportElement& Face::texto(const QRectF& r, const Valor& valor, Estilo estilo)
{
    report::ReportElement e = Elemento(report::ElementKind::Text, r);
    Valores valores = ctx_.valores;
    // The lambda holds its own shared pointer because it runs after the Face is gone. A row that
    // is not valid prints as empty text, and at() throws if the report has more rows than there
    // are values.
    e.expression = [valores, valor](const report::ReportRow& linha) {
        return linha.valid() ? valor(valores->at(size_t(linha.index()))) : QString();
    };
    e.font = Fonte(estilo);
    e.alignment = estilo.alinhamento;
    e.wordWrap = estilo.quebra;
    return band_.add(std::move(e));
}

report::ReportElement& Face::rotulo(const QRectF& r, const QString& texto, Estilo estilo)
{
    report::ReportElement e = Elemento(report::ElementKind::Text, r);
    e.text = texto;
    e.font = Fonte(estilo);
    e.alignment = estilo.alinhamento;
    e.wordWrap = estilo.quebra;
    return band_.add(std::move(e));
}

// An empty label frees its strip: the value then starts 1 below the top instead of 9. In a box 26
// high with a label, the value gets 26 - 9 - 1 = 16. A null valor leaves just the frame and label.
void Face::campo(const QRectF& r, const QString& rotulo, const Valor& valor, Estilo estilo)
{
    caixa(r, 0.5);
    if (!rotulo.isEmpty())
        this->rotulo(QRectF(r.left() + 2, r.top() + 1, r.width() - 4, 9), rotulo, {5.5});
    if (valor) {
        const double topo = rotulo.isEmpty() ? r.top() + 1 : r.top() + 9;
        texto(QRectF(r.left() + 3, topo, r.width() - 6, r.bottom() - topo - 1), valor, estilo);
    }
}

void Face::campoDuplo(const QRectF& r, const QString& rotulo, const Valor& primeira, const Valor& segunda,
                      Estilo estiloPrimeira, Estilo estiloSegunda)
{
    caixa(r, 0.5);
    this->rotulo(QRectF(r.left() + 2, r.top() + 1, r.width() - 4, 9), rotulo, {5.5});
    // For a height of 26 each value gets 8.5: the first spans 8 to 16.5, the second 16.5 to 25,
    // one pixel above the frame.
    const double meio = (r.height() - 9) / 2;
    texto(QRectF(r.left() + 3, r.top() + 8, r.width() - 6, meio), primeira, estiloPrimeira);
    texto(QRectF(r.left() + 3, r.top() + 8 + meio, r.width() - 6, r.height() - 9 - meio), segunda,
          estiloSegunda);
}

void Face::linha(const QPointF& a, const QPointF& b, double largura, Qt::PenStyle estilo)
{
    report::ReportElement e = Elemento(report::ElementKind::Line, QRectF(a, b).normalized());
    // A horizontal line gives a rectangle of height 0, which Qt counts as empty, so it gets a
    // token height.
    if (e.rect.height() < 1 && e.rect.width() >= 1)
        e.rect.setHeight(0.1);
    e.pen = QPen(Qt::black, largura, estilo);
    band_.add(std::move(e));
}

void Face::caixa(const QRectF& r, double largura)
{
    report::ReportElement e = Elemento(report::ElementKind::Box, r);
    e.pen = QPen(Qt::black, largura);
    band_.add(std::move(e));
}

void Face::logoBanco(const QRectF& r)
{
    if (ctx_.logoBanco.isNull())
        return;
    report::ReportElement e = Elemento(report::ElementKind::Picture, r);
    e.picture = ctx_.logoBanco;
    band_.add(std::move(e));
}

void Face::codigoBarras(const QRectF& r)
{
    // Interleaved 2 of 5 encodes digits in pairs, so the digit count must be even; 44 digits make
    // 22 pairs.
    report::ReportElement e = Elemento(report::ElementKind::Barcode, r);
    e.symbology = report::Symbology::Interleaved2of5;
    Valores valores = ctx_.valores;
    e.expression = [valores](const report::ReportRow& linha) {
        return linha.valid() ? valores->at(size_t(linha.index())).codigoBarras : QString();
    };
    band_.add(std::move(e));
}

void Face::qrPix(const QRectF& r, std::function<bool(const ValoresBoleto&)> mostrar)
{
    report::ReportElement e = Elemento(report::ElementKind::Picture, r);
    // The element count at this moment tells apart several QR codes in one band, and the rule
    // below finds its own by that name. It stays hidden until the rule has seen a title.
    e.name = QStringLiteral("qr%1").arg(band_.elements.size());
    e.visible = false;
    const QString nome = e.name;
    band_.add(std::move(e));
    antesDeImprimir([nome, mostrar](report::Band& b, const ValoresBoleto& v) {
        report::ReportElement* qr = b.find(nome);
        // Both properties are set again for each title, so a title without PIX text does not show
        // the code of the one before.
        qr->visible = !v.pix.trimmed().isEmpty() && (!mostrar || mostrar(v));
        qr->picture = qr->visible ? ImagemQr(v.pix) : QImage();
        return true;
    });
}

void Face::logoEmpresa(const QRectF& r)
{
    report::ReportElement e = Elemento(report::ElementKind::Picture, r);
    Valores valores = ctx_.valores;
    e.expression = [valores](const report::ReportRow& linha) {
        return linha.valid() ? valores->at(size_t(linha.index())).titulo->ArquivoLogoEmpresa : QString();
    };
    band_.add(std::move(e));
}

void Face::corte(double y, double esquerda, double direita)
{
    linha(QPointF(esquerda + 14, y), QPointF(direita, y), 0.7, Qt::DashLine);
    rotulo(QRectF(esquerda, y - 7, 14, 14), QStringLiteral("\u2702"), {9});
}

void Face::antesDeImprimir(std::function<bool(report::Band&, const ValoresBoleto&)> regra)
{
    Valores valores = ctx_.valores;
    // Rules chain instead of replacing each other: earlier ones run first, and the first false
    // skips the band and the rules after it. Without a valid row the new rule is not asked and the
    // band may print.
    auto anterior = std::move(band_.beforePrint);
    band_.beforePrint = [anterior, regra, valores](report::Band& b, const report::ReportRow& linha) {
        if (anterior && !anterior(b, linha))
            return false;
        return !linha.valid() || regra(b, valores->at(size_t(linha.index())));
    };
}

QImage ImagemQr(const QString& texto)
{
    QImage modulos;
    DesenharQRCode(texto, modulos, qrAuto);
    // Whole pixels per module: a stretched picture would blur the edges the readers need.
    return modulos.scaled(modulos.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace boleto::impressao
