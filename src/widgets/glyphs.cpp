/*
 * Draws the button glyphs and sample photographs in code, working everything out from the
 * picture's name. A name is lowered, loses ".bmp" and its final digits, and the base that remains
 * picks both the symbol and the tile's colour, while the digits give the side. DesenharGlifo
 * paints the tile in pixels first and then either writes letters or scales the painter to a unit
 * square and lets DesenharSimbolo draw. The same name and side therefore choose the same symbol
 * and colour on every run. Names outside the symbol table still get a usable tile with their
 * initials.
 */
#include "widgets/glyphs.h"

#include "widgets/pictures.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegularExpression>

namespace {

// Adding a symbol takes three steps: a value here, its names in Grupos and its drawing in
// DesenharSimbolo. Iniciais doubles as the answer for names found in no group.
enum class Simbolo {
    Iniciais,
    Direita,
    Esquerda,
    Cima,
    Baixo,
    Visto,
    Xis,
    Mais,
    Relogio,
    Lupa,
    Impressora,
    Envelope,
    Engrenagem,
    Chave,
    Cadeado,
    Pessoa,
    Pessoas,
    Dinheiro,
    Documento,
    Grafico,
    Atualizar,
    Camera,
    Telefone,
    Calendario,
    Carro,
    Monitor,
    Disco,
    Casa,
    Filtro,
    Lampada,
    Caixa,
};

struct Grupo
{
    Simbolo simbolo;
    // The names are separated by commas with no spaces, because the split does not trim: a space
    // would become part of the name and it would never match.
    const char* nomes; // base names, lower case, without the size digits
};

// Which symbol each glyph shows; every other name shows its initials.
constexpr Grupo Grupos[] = {
    {Simbolo::Direita, "avancar,paradireita,siga,go,play,deliveryviajando,rapidez,expedicao"},
    {Simbolo::Esquerda, "retornar,paraesquerda,saida,fecharativo,fecharinativo"},
    {Simbolo::Cima, "paracima,upload,ativar"},
    {Simbolo::Baixo, "parabaixo,download,baixa"},
    {Simbolo::Visto, "check,imtrue,recebido,deliveryconcluido,finrecebido,finpagas,fincompagas,"
                     "desbloqueio,mesalivre,noteverde"},
    {Simbolo::Xis, "imfalse,cancela,cancelar,excluir,del,stop,proibido,rejeitado,notevermelho,bomba"},
    {Simbolo::Mais, "incluir,novo,zoommais,deliverynovopedido,clone"},
    {Simbolo::Relogio, "relogio,ponto,standby,deliveryfazendo"},
    {Simbolo::Lupa, "busca,preview,zoommenus,info,infox,help,ajuda,f3dbedit"},
    {Simbolo::Impressora, "print,impfiscal,impgourmet,impressora,etiqueta,barra"},
    {Simbolo::Envelope, "envelope,email,mala,jornal,informativo,megafone,troper"},
    {Simbolo::Engrenagem, "setup,config,util,maquina,modulo,modulos,procedimento,global"},
    {Simbolo::Chave, "chave,chaves,certificado,direitos"},
    {Simbolo::Cadeado, "bloqueio,custodia"},
    {Simbolo::Pessoa, "usuario,vendedor,cliente,fornec,trabalhador,autor,profissao,menino,menina,perfil,"
                      "mediador,solucionador,mestre,master,corpo,clipot,climkt,revenda,posvenda"},
    {Simbolo::Pessoas, "usuarios,rede"},
    {Simbolo::Dinheiro, "dolar,money,pagar,finpagar,finreceber,fincompagar,desconto,dolmex,venda,compra,"
                        "fatura,boleto,mesaconta,tributo,imposto"},
    {Simbolo::Documento, "nfe,nfese,contrato,ata,relato,log,lista,anote,sped,sintegra,natureza,ficheiro,"
                         "tabela,obs,quadro,ocorrencia,projeto,etapa,pdf,html,excel,msdos,sql,nivaro"},
    {Simbolo::Grafico, "grafico,indicador,movimento,rateio,arvore,parlenk"},
    {Simbolo::Atualizar, "atualiza,refresh,restaura,backup,converte,replicacaoativa,replicacaooff,"
                         "replicacaoon,ordenar"},
    {Simbolo::Camera, "camera,foto,scanner,captura,videoaula"},
    {Simbolo::Telefone, "telefone,fone,handset,celular,fax,suporte"},
    {Simbolo::Calendario, "agenda,agendavisita,data"},
    {Simbolo::Carro, "carro,oficina,transporte,moto"},
    {Simbolo::Monitor, "micro,internet,html,ip,antena,tablet"},
    {Simbolo::Disco, "gravar,arquivar"},
    {Simbolo::Casa, "casa,balcao,unidade,estado"},
    {Simbolo::Filtro, "filtroon,filtroof,filtrar"},
    {Simbolo::Lampada, "ideia,smile,cores"},
    {Simbolo::Caixa, "estoque,kit,contagem"},
};

// A glyph's name in lower case without ".bmp".
QString NomeSemExtensao(const QString& nome)
{
    QString n = nome.toLower();
    // The name is already lowered, so "Relogio19.BMP" also loses its ending and becomes
    // "relogio19".
    if (n.endsWith(".bmp"))
        n.chop(4);
    return n;
}

QString BaseDoNome(const QString& nome)
{
    // Only digits at the very end go: "relogio19.bmp" gives "relogio", while "f3dbedit" keeps its
    // 3.
    static const QRegularExpression digitos("\\d+$");
    return NomeSemExtensao(nome).remove(digitos);
}

Simbolo SimboloDe(const QString& base)
{
    // The comma lists are split once, on the first lookup. The first group to claim a name keeps
    // it: "html" stands under both Documento and Monitor and shows the document, so the order of
    // Grupos matters.
    static const QHash<QString, Simbolo> mapa = [] {
        QHash<QString, Simbolo> m;
        for (const Grupo& g : Grupos)
            for (const QString& n : QString::fromLatin1(g.nomes).split(','))
                if (!m.contains(n))
                    m.insert(n, g.simbolo);
        return m;
    }();
    return mapa.value(base, Simbolo::Iniciais);
}

// A colour of the name's own, the same on every run (Qt's string hash is seeded per process).
QColor CorDoNome(const QString& base)
{
    // FNV-1a over the UTF-16 units of the name. The arithmetic must stay unsigned, since the
    // product is meant to wrap.
    uint h = 2166136261u;
    for (const QChar c : base)
        h = (h ^ c.unicode()) * 16777619u;
    // Hue covers 0 to 359, while saturation stays within 150 to 209 and value within 150 to 199,
    // so no tile is too pale for the white symbol. The shifts take the three parts from different
    // bits of the hash.
    return QColor::fromHsv(int(h % 360), 150 + int((h >> 9) % 60), 150 + int((h >> 17) % 50));
}

// Symbols are drawn in a square of side 1 (the tile's inner part spans 0.2 to 0.8).
void Seta(QPainter& p, qreal angulo)
{
    p.save();
    // The arrow's points lie around the origin, so it turns about the tile's centre. Angles grow
    // clockwise because y points down: 0 points right and -90 points up.
    p.translate(0.5, 0.5);
    p.rotate(angulo);
    QPainterPath s;
    s.moveTo(-0.27, -0.08);
    s.lineTo(0.02, -0.08);
    s.lineTo(0.02, -0.22);
    s.lineTo(0.29, 0);
    s.lineTo(0.02, 0.22);
    s.lineTo(0.02, 0.08);
    s.lineTo(-0.27, 0.08);
    s.closeSubpath();
    p.fillPath(s, Qt::white);
    p.restore();
}

// Expects a painter already scaled so that the tile's side is 1; pen widths are in that unit too,
// so the 0.08 stroke is about 2.6 pixels wide on a side of 32. The pen and brush are left changed
// for the caller.
void DesenharSimbolo(QPainter& p, Simbolo s)
{
    const QPen traco(Qt::white, 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen fino(Qt::white, 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The starting state for each symbol is a thick outline without fill; the cases change the pen
    // or brush where they need something else.
    p.setPen(traco);
    p.setBrush(Qt::NoBrush);
    switch (s) {
    case Simbolo::Direita:
        return Seta(p, 0);
    case Simbolo::Esquerda:
        return Seta(p, 180);
    case Simbolo::Cima:
        return Seta(p, -90);
    case Simbolo::Baixo:
        return Seta(p, 90);
    case Simbolo::Visto:
        p.drawPolyline(QPolygonF{{0.25, 0.52}, {0.43, 0.7}, {0.76, 0.3}});
        return;
    case Simbolo::Xis:
        p.drawLine(QPointF(0.3, 0.3), QPointF(0.7, 0.7));
        p.drawLine(QPointF(0.7, 0.3), QPointF(0.3, 0.7));
        return;
    case Simbolo::Mais:
        p.drawLine(QPointF(0.5, 0.26), QPointF(0.5, 0.74));
        p.drawLine(QPointF(0.26, 0.5), QPointF(0.74, 0.5));
        return;
    case Simbolo::Relogio:
        p.setPen(fino);
        p.drawEllipse(QPointF(0.5, 0.5), 0.27, 0.27);
        p.drawPolyline(QPolygonF{{0.5, 0.32}, {0.5, 0.5}, {0.63, 0.58}});
        return;
    case Simbolo::Lupa:
        p.drawEllipse(QPointF(0.44, 0.44), 0.17, 0.17);
        p.drawLine(QPointF(0.57, 0.57), QPointF(0.74, 0.74));
        return;
    case Simbolo::Impressora:
        p.setPen(fino);
        p.drawRect(QRectF(0.34, 0.24, 0.32, 0.18));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.24, 0.42, 0.52, 0.22), 0.04, 0.04);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.34, 0.6, 0.32, 0.16));
        return;
    case Simbolo::Envelope:
        p.setPen(fino);
        p.drawRect(QRectF(0.24, 0.32, 0.52, 0.36));
        p.drawPolyline(QPolygonF{{0.24, 0.32}, {0.5, 0.53}, {0.76, 0.32}});
        return;
    case Simbolo::Engrenagem:
        p.save();
        p.translate(0.5, 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // Eight turns of 45 degrees make a full circle of teeth. Each reaches from 0.29 to 0.17
        // from the centre, so the disc of radius 0.2 drawn afterwards covers their inner ends and
        // joins them.
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-0.045, -0.29, 0.09, 0.12));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 0.2, 0.2);
        p.restore();
        return;
    case Simbolo::Chave:
        p.setPen(fino);
        p.drawEllipse(QPointF(0.36, 0.5), 0.1, 0.1);
        p.drawLine(QPointF(0.46, 0.5), QPointF(0.76, 0.5));
        p.drawLine(QPointF(0.66, 0.5), QPointF(0.66, 0.6));
        p.drawLine(QPointF(0.74, 0.5), QPointF(0.74, 0.6));
        return;
    case Simbolo::Cadeado:
        p.setPen(fino);
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from the right, so this is
        // the upper half of the ellipse. It ends at y 0.39, the middle of its rectangle, where the
        // two straight sides of the shackle begin.
        p.drawArc(QRectF(0.36, 0.24, 0.28, 0.3), 0, 180 * 16);
        p.drawLine(QPointF(0.36, 0.39), QPointF(0.36, 0.46));
        p.drawLine(QPointF(0.64, 0.39), QPointF(0.64, 0.46));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.3, 0.46, 0.4, 0.3), 0.04, 0.04);
        return;
    case Simbolo::Pessoa:
    case Simbolo::Pessoas: {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The scale shrinks the head and shoulders around x but leaves the head's centre at 0.38
        // and the top of the shoulders at 0.5. At 0.8 two figures fit side by side; their
        // shoulders are 0.32 wide and overlap slightly in the middle.
        const auto boneco = [&](qreal x, qreal escala) {
            p.drawEllipse(QPointF(x, 0.38), 0.1 * escala, 0.1 * escala);
            p.drawChord(QRectF(x - 0.2 * escala, 0.5, 0.4 * escala, 0.4 * escala), 0, 180 * 16);
        };
        if (s == Simbolo::Pessoas) {
            boneco(0.36, 0.8);
            boneco(0.64, 0.8);
        } else {
            boneco(0.5, 1);
        }
        return;
    }
    case Simbolo::Documento:
        p.setPen(fino);
        p.drawPolygon(QPolygonF{{0.3, 0.22}, {0.6, 0.22}, {0.7, 0.32}, {0.7, 0.78}, {0.3, 0.78}});
        for (qreal y : {0.42, 0.52, 0.62})
            p.drawLine(QPointF(0.38, y), QPointF(0.62, y));
        return;
    case Simbolo::Grafico:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.26, 0.5, 0.12, 0.26));
        p.drawRect(QRectF(0.44, 0.34, 0.12, 0.42));
        p.drawRect(QRectF(0.62, 0.24, 0.12, 0.52));
        return;
    case Simbolo::Atualizar:
        p.setPen(fino);
        // The arc runs from 30 to 310 degrees, leaving a gap of 80 on the right. The filled
        // triangle sits on the end at 30 degrees as the arrowhead.
        p.drawArc(QRectF(0.26, 0.26, 0.48, 0.48), 30 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{{0.72, 0.22}, {0.76, 0.44}, {0.56, 0.36}});
        return;
    case Simbolo::Camera:
        p.setPen(fino);
        p.drawRoundedRect(QRectF(0.22, 0.34, 0.56, 0.38), 0.05, 0.05);
        p.drawRect(QRectF(0.4, 0.26, 0.2, 0.08));
        p.drawEllipse(QPointF(0.5, 0.53), 0.11, 0.11);
        return;
    case Simbolo::Telefone:
        p.setPen(fino);
        p.drawRoundedRect(QRectF(0.36, 0.22, 0.28, 0.56), 0.05, 0.05);
        p.drawLine(QPointF(0.45, 0.7), QPointF(0.55, 0.7));
        return;
    case Simbolo::Calendario:
        p.setPen(fino);
        p.drawRect(QRectF(0.26, 0.3, 0.48, 0.44));
        p.drawLine(QPointF(0.26, 0.41), QPointF(0.74, 0.41));
        p.drawLine(QPointF(0.36, 0.24), QPointF(0.36, 0.33));
        p.drawLine(QPointF(0.64, 0.24), QPointF(0.64, 0.33));
        return;
    case Simbolo::Carro:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.2, 0.45, 0.6, 0.17), 0.05, 0.05);
        p.drawPolygon(QPolygonF{{0.32, 0.46}, {0.4, 0.33}, {0.62, 0.33}, {0.7, 0.46}});
        // Dark wheels, drawn last, stand out against the white body they overlap.
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QPointF(0.34, 0.63), 0.07, 0.07);
        p.drawEllipse(QPointF(0.66, 0.63), 0.07, 0.07);
        return;
    case Simbolo::Monitor:
        p.setPen(fino);
        p.drawRect(QRectF(0.24, 0.26, 0.52, 0.36));
        p.drawLine(QPointF(0.5, 0.62), QPointF(0.5, 0.72));
        p.drawLine(QPointF(0.36, 0.74), QPointF(0.64, 0.74));
        return;
    case Simbolo::Disco:
        p.setPen(fino);
        p.drawRect(QRectF(0.26, 0.26, 0.48, 0.48));
        // The brush turns white only after the outer square is drawn, so the square stays hollow
        // and just the two inner parts are filled.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.36, 0.26, 0.28, 0.14));
        p.drawRect(QRectF(0.34, 0.54, 0.32, 0.2));
        return;
    case Simbolo::Casa:
        p.setPen(fino);
        p.drawPolyline(QPolygonF{{0.22, 0.5}, {0.5, 0.25}, {0.78, 0.5}});
        p.drawPolyline(QPolygonF{{0.3, 0.45}, {0.3, 0.75}, {0.7, 0.75}, {0.7, 0.45}});
        return;
    case Simbolo::Filtro:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(
            QPolygonF{{0.24, 0.28}, {0.76, 0.28}, {0.56, 0.5}, {0.56, 0.74}, {0.44, 0.66}, {0.44, 0.5}});
        return;
    case Simbolo::Lampada:
        p.setPen(fino);
        p.drawEllipse(QPointF(0.5, 0.42), 0.17, 0.17);
        p.drawLine(QPointF(0.43, 0.66), QPointF(0.57, 0.66));
        p.drawLine(QPointF(0.45, 0.74), QPointF(0.55, 0.74));
        return;
    case Simbolo::Caixa:
        // A carton seen from the front and above.
        p.setPen(fino);
        p.drawPolygon(QPolygonF{{0.26, 0.38}, {0.5, 0.27}, {0.74, 0.38}, {0.5, 0.49}});
        p.drawPolyline(QPolygonF{{0.26, 0.38}, {0.26, 0.64}, {0.5, 0.76}, {0.74, 0.64}, {0.74, 0.38}});
        p.drawLine(QPointF(0.5, 0.49), QPointF(0.5, 0.76));
        return;
    // DesenharGlifo writes these two as text before it would come here, because they need the base
    // name and a font size in pixels.
    case Simbolo::Iniciais:
    case Simbolo::Dinheiro: // letters, drawn by the caller
        break;
    }
}

// Takes the first two letters, skipping other characters: "zefra" gives "Ze" and "a4b" gives "Ab".
// A base without letters, such as the empty one left by a name made of digits, gives "?".
QString Iniciais(const QString& base)
{
    QString letras;
    for (const QChar c : base)
        if (c.isLetter()) {
            letras += letras.isEmpty() ? c.toUpper() : c.toLower();
            if (letras.size() == 2)
                break;
        }
    return letras.isEmpty() ? QStringLiteral("?") : letras;
}

} // namespace

int LadoGlifo(const QString& nome)
{
    static const QRegularExpression digitos("(\\d+)$");
    const auto m = digitos.match(NomeSemExtensao(nome));
    if (m.hasMatch()) {
        const int lado = m.captured(1).toInt();
        // Digits outside 16 to 128 are taken as part of the name and not as a size: "excluir22"
        // gives 22, but "nfe4" gives 32. A number too long for an int converts to 0 and so also
        // ends at 32. BaseDoNome removes the digits in either case.
        if (lado >= 16 && lado <= 128)
            return lado;
    }
    return 32;
}

bool GlifoTemSimbolo(const QString& nome)
{
    // The money names count as having a symbol, although theirs is written as a character.
    return SimboloDe(BaseDoNome(nome)) != Simbolo::Iniciais;
}

QImage DesenharGlifo(const QString& nome, int lado)
{
    // A negative side is treated like 0 and also comes from the name.
    if (lado <= 0)
        lado = LadoGlifo(nome);
    const QString base = BaseDoNome(nome);
    // These two are settled before the symbol table is asked, so "config" shows its overlay here
    // and not the gear of its group.
    if (base == "semdireito" || base == "config") {
        // The overlays of refused and switched-off buttons: the same drawings the rights
        // checks fall back to (their side is half the size asked), on a white ground.
        return SobreBranco(base == "semdireito" ? DesenharSemDireito(lado * 2) : DesenharConfig(lado * 2));
    }
    QImage img(lado, lado, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and this format has no transparency, so whatever the
    // tile leaves uncovered must be given a colour first.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const Simbolo simbolo = SimboloDe(base);
    // The tile goes down first, in pixel coordinates; the symbol or letters are painted over it.
    DesenharLadrilho(p, lado, CorDoNome(base));
    if (simbolo == Simbolo::Iniciais || simbolo == Simbolo::Dinheiro) {
        const bool sinal = simbolo == Simbolo::Dinheiro;
        QFont f;
        f.setBold(true);
        // On a side of 32 the sign is 19 pixels high and the initials 12. The floor of 7 matters
        // on small tiles: a side of 16 would give initials of only 6.
        f.setPixelSize(std::max(7, sinal ? lado * 3 / 5 : lado * 2 / 5));
        p.setFont(f);
        p.setPen(Qt::white);
        // Among the money names only "desconto" shows a percent sign; the others show a dollar
        // sign.
        p.drawText(img.rect(), Qt::AlignCenter,
                   !sinal               ? Iniciais(base)
                   : base == "desconto" ? QStringLiteral("%")
                                        : QStringLiteral("$"));
        return img;
    }
    // The scaling must wait until the text branch has returned, since font sizes and the image's
    // rectangle are in pixels. From here on, 1 means the whole side.
    p.scale(lado, lado);
    DesenharSimbolo(p, simbolo);
    return img;
}

// Draws from the number alone, so the same number gives the same picture each time. The number
// must not be negative, because its remainder indexes the table of hues.
QImage DesenharFotografia(int numero)
{
    const int w = 320, h = 240;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Each number gets its own time of day: skies from dawn orange through blue to dusk violet.
    static constexpr int matizes[] = {200, 25, 215, 270, 190, 35, 230, 290, 205, 15};
    // Number 1 takes hue 25 and number 10 takes hue 200. Number 11 repeats the sky of 1, but its
    // sun and dolphin stand elsewhere.
    const int matiz = matizes[numero % 10];
    QLinearGradient ceu(0, 0, 0, h * 0.55);
    ceu.setColorAt(0, QColor::fromHsv(matiz, 160, 230));
    // The remainder keeps the hue below 360, as fromHsv requires, should a hue of 330 or more join
    // the table.
    ceu.setColorAt(1, QColor::fromHsv((matiz + 30) % 360, 60, 255));
    // The horizon lies at 0.55 of the height, y 132. Sky and sea together cover the whole image,
    // which is why it needs no fill beforehand.
    p.fillRect(QRectF(0, 0, w, h * 0.55), ceu);
    QLinearGradient mar(0, h * 0.55, 0, h);
    // The gradient's points are in picture coordinates, so the lighter blue starts at the horizon
    // and darkens to the bottom edge.
    mar.setColorAt(0, QColor(20, 110, 170));
    mar.setColorAt(1, QColor(5, 40, 90));
    p.fillRect(QRectF(0, h * 0.55, w, h * 0.45), mar);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 140));
    // The centre stays within x 40 to 279 and y 40 to 89, so with its radius of 18 the sun remains
    // inside the picture and above the horizon.
    p.drawEllipse(QPointF(40 + (numero * 53) % 240, 40 + (numero * 17) % 50), 18, 18);
    // The dolphin leaps across the picture, a little further along in each photograph.
    p.save();
    // The body is outlined around the origin, so it is moved to the horizon before being tilted.
    // Number 1 lands at x 89 with a tilt of -14 degrees; the tilt ranges from -25 to 24.
    p.translate(60 + (numero * 29) % 200, h * 0.55);
    p.rotate(-25 + (numero * 11) % 50);
    QPainterPath golfinho;
    golfinho.moveTo(-50, 10);
    golfinho.cubicTo(-30, -35, 30, -40, 55, -5);
    golfinho.lineTo(68, -2);
    golfinho.lineTo(55, 4);
    golfinho.cubicTo(30, -18, -20, -12, -42, 14);
    golfinho.lineTo(-58, 24);
    golfinho.lineTo(-52, 8);
    golfinho.lineTo(-66, 2);
    golfinho.closeSubpath();
    // A second closed outline adds the back fin, filled in the same call as the body.
    golfinho.moveTo(-2, -26);
    golfinho.lineTo(-14, -44);
    golfinho.lineTo(12, -28);
    golfinho.closeSubpath();
    p.fillPath(golfinho, QColor(70, 90, 110));
    p.restore();
    // The half-transparent white lets the sea show through the wave lines. They come after the
    // restore, so they stay level whatever the dolphin's tilt.
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    for (int i = 0; i < 6; ++i) {
        // Six lines, 16 apart, run from y 144 to 224. A line that starts near the right edge is
        // cut off there and does not continue on the left.
        const qreal y = h * 0.6 + i * 16;
        p.drawLine(QPointF((i * 47 + numero * 13) % w, y), QPointF((i * 47 + numero * 13) % w + 40, y));
    }
    return img;
}

QList<QImage> DesenharFigurasBase(const QStringList& palavras, int lado)
{
    QList<QImage> figuras;
    // The pictures keep the order of the words and repeated words are drawn again, so an index
    // into the list of words also fits the result. A side of 0 lets each word's own digits decide.
    for (const QString& palavra : palavras)
        figuras << DesenharGlifo(palavra, lado);
    return figuras;
}

QImage SobreBranco(const QImage& imagem)
{
    QImage fundo(imagem.size(), QImage::Format_RGB32);
    // The white must be there before the picture is drawn: transparent pixels let it through and
    // half-transparent ones blend with it.
    fundo.fill(Qt::white);
    QPainter p(&fundo);
    p.drawImage(0, 0, imagem);
    return fundo;
}
