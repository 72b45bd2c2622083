#include "shell/main/menu_pictures.h"

#include "widgets/glyphs.h"
#include "widgets/pictures.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <tuple>

namespace {

// A pharmacy cross, the edition's mark.
void Cruz(QPainter& p, const QRectF& r, const QColor& cor)
{
    const qreal t = r.width() / 3.0;
    QPainterPath cruz;
    // The two bars overlap in the middle: winding fill keeps the crossing solid.
    cruz.setFillRule(Qt::WindingFill);
    cruz.addRoundedRect(QRectF(r.left() + t, r.top(), t, r.height()), t / 4, t / 4);
    cruz.addRoundedRect(QRectF(r.left(), r.top() + t, r.width(), t), t / 4, t / 4);
    p.fillPath(cruz.simplified(), cor);
}

} // namespace

QColor CorModulo(const QString& palavra)
{
    struct
    {
        const char* palavra;
        QColor cor;
    } const cores[] = {
        {"Zefra", CorLaranja},       {"Pet", {46, 139, 87}},        {"Estoque", {139, 90, 43}},
        {"Oficina", {218, 165, 32}}, {"Tarvel", {128, 64, 0}},      {"Produção", {105, 105, 105}},
        {"Caixa", {30, 90, 180}},    {"Financeiro", {30, 90, 180}}, {"Sindicato", {128, 64, 0}},
    };
    for (const auto& c : cores)
        if (palavra == QString::fromUtf8(c.palavra))
            return c.cor;
    return {30, 90, 180};
}

QImage DesenharFundoPrincipal(const QSize& tamanho, const QColor& cor)
{
    QImage imagem(tamanho.expandedTo({64, 64}), QImage::Format_RGB32);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient degrade(0, 0, imagem.width(), imagem.height());
    degrade.setColorAt(0, cor.lighter(175));
    degrade.setColorAt(0.55, cor.lighter(125));
    degrade.setColorAt(1, cor);
    p.fillRect(imagem.rect(), degrade);
    // Soft rings give the flat colour some depth without stealing the eye from the menus.
    const int w = imagem.width(), h = imagem.height();
    p.setPen(Qt::NoPen);
    for (const auto& [cx, cy, raio, alfa] :
         {std::tuple{0.82, 0.25, 0.35, 40}, std::tuple{0.95, 0.9, 0.45, 30},
          std::tuple{0.35, 1.05, 0.3, 25}}) {
        QRadialGradient luz(cx * w, cy * h, raio * w);
        luz.setColorAt(0, QColor(255, 255, 255, alfa));
        luz.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(luz);
        p.drawEllipse(QPointF(cx * w, cy * h), raio * w, raio * w);
    }
    // A large faint cross in the lower right corner: the pharmacy edition's watermark.
    const qreal lado = std::min(w, h) * 0.28;
    Cruz(p, QRectF(w - lado * 1.35, h - lado * 1.6, lado, lado), QColor(255, 255, 255, 45));
    return imagem;
}

QImage DesenharLogoModulo(const QString& titulo, const QColor& cor, int largura)
{
    const int altura = 56;
    QImage imagem = Transparente(std::max(largura, 60), altura);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF selo(4, 4, altura - 8, altura - 8);
    QLinearGradient degrade(selo.topLeft(), selo.bottomRight());
    degrade.setColorAt(0, cor.lighter(130));
    degrade.setColorAt(1, cor.darker(115));
    p.setBrush(degrade);
    p.setPen(QPen(cor.darker(140), 1.5));
    p.drawRoundedRect(selo, 10, 10);
    Cruz(p, selo.adjusted(11, 11, -11, -11), Qt::white);
    QFont fonte("Arial");
    fonte.setPixelSize(17);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(cor.darker(150));
    p.drawText(QRectF(altura, 0, imagem.width() - altura, altura), Qt::AlignLeft | Qt::AlignVCenter, titulo);
    return imagem;
}

QImage DesenharLogoNivaro()
{
    QImage imagem = Transparente(170, 52);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 60, 140));
    p.drawEllipse(QRectF(2, 6, 40, 40));
    p.setBrush(QColor(255, 200, 60));
    p.drawEllipse(QRectF(14, 18, 16, 16));
    QFont fonte("Arial");
    fonte.setPixelSize(26);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(QColor(20, 60, 140));
    p.drawText(QRectF(48, 0, 122, 38), Qt::AlignLeft | Qt::AlignVCenter, "Nivaro");
    fonte.setPixelSize(10);
    fonte.setBold(false);
    p.setFont(fonte);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(49, 34, 122, 16), Qt::AlignLeft | Qt::AlignVCenter, "sistemas de gestão");
    return imagem;
}

QImage DesenharLogoParceiro()
{
    QImage imagem = Transparente(120, 52);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(QRectF(1, 8, 118, 36), 8, 8);
    QFont fonte("Arial");
    fonte.setPixelSize(12);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(QRectF(1, 8, 118, 36), Qt::AlignCenter, "Revenda\nautorizada");
    return imagem;
}

QImage DesenharIconeArea(int numero, const QString& legenda)
{
    // Each common area shows the glyph of what it holds; a module's own first area shows the
    // module's mark, a tile of a colour of its own with the module's cross or initial.
    static const QHash<QString, QString> glifos = {
        {"Estoque", "estoque"},   {"Módulos", "micro"},      {"Fiscal", "impfiscal"},
        {"Tabelas", "lista"},     {"Relatórios", "grafico"}, {"Utilitários", "setup"},
        {"Vídeo aula", "camera"}, {"Atualizar", "atualiza"},
    };
    if (const auto glifo = glifos.constFind(legenda); glifo != glifos.constEnd())
        return DesenharGlifo(*glifo, 32);
    const QColor cor = QColor::fromHsv((numero * 47) % 360, 170, 210);
    QImage imagem = Transparente(32, 32);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient degrade(0, 0, 0, 32);
    degrade.setColorAt(0, cor.lighter(125));
    degrade.setColorAt(1, cor.darker(120));
    p.setBrush(degrade);
    p.setPen(QPen(cor.darker(150), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 7, 7);
    if (legenda == "Zefra") {
        Cruz(p, QRectF(8, 8, 16, 16), Qt::white);
        return imagem;
    }
    QFont fonte("Arial");
    fonte.setPixelSize(17);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, legenda.left(1).toUpper());
    return imagem;
}

QImage DesenharBase(const QString& nome, const QSize& tamanho)
{
    static const QHash<QString, QColor> cores = {
        {"Amarelo", {230, 180, 20}}, {"Azul", {30, 90, 180}},    {"Verde", {46, 139, 87}},
        {"Marrom", {139, 90, 43}},   {"Cinza", {120, 120, 120}},
    };
    if (!nome.startsWith("Base") || nome.size() < 6)
        return {};
    const QString cor = nome.mid(4, nome.size() - 5);
    const int tom = nome.right(1).toInt();
    if (!cores.contains(cor))
        return {};
    const QColor base = tom == 0 ? cores[cor].lighter(130) : tom == 2 ? cores[cor].darker(125) : cores[cor];
    QImage imagem(tamanho.expandedTo({32, 32}), QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient degrade(0, 0, 0, imagem.height());
    degrade.setColorAt(0, base.lighter(150));
    degrade.setColorAt(0.5, base);
    degrade.setColorAt(1, base.darker(115));
    QPainterPath faixa;
    faixa.addRoundedRect(QRectF(imagem.rect()).adjusted(1, 1, -1, -1), 12, 12);
    p.fillPath(faixa, degrade);
    p.setPen(QPen(base.darker(140), 1.5));
    p.drawPath(faixa);
    return imagem;
}
