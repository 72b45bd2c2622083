/*
 * Reads and writes print layouts as JSON and turns them into reports. A band or element with a
 * negative baseIndex is the layout's own; otherwise baseIndex is its position in a base report and
 * changed lists what it alters there. ReadLayout() gives a document, MergeDerived() fills a
 * derived one with the base's current values, and BuildLayout() applies it to a copy of the base.
 * The JSON keys are also the entries of changed, so a property has to carry the same key in
 * ElementJson(), ReadElement(), Apply() and MergeDerived().
 */
#include "platform/report/layout_document.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <array>

namespace report {

namespace {

const QString FormatName = QStringLiteral("zefra-modelo");

struct KindName
{
    BandKind kind;
    const char* name;
};
// Written to files and matched letter for letter on reading, so renaming one makes files that use
// it unreadable.
constexpr std::array<KindName, 7> BandKinds{{
    {BandKind::Title, "titulo"},
    {BandKind::PageHeader, "cabecalho"},
    {BandKind::GroupHeader, "grupo"},
    {BandKind::Detail, "detalhe"},
    {BandKind::GroupFooter, "rodapegrupo"},
    {BandKind::Summary, "sumario"},
    {BandKind::PageFooter, "rodape"},
}};

struct SymbologyEntry
{
    Symbology symbology;
    const char* name;
};
constexpr std::array<SymbologyEntry, 7> Symbologies{{
    {Symbology::Code128, "code128"},
    {Symbology::Code39, "code39"},
    {Symbology::Interleaved2of5, "i25"},
    {Symbology::Ean13, "ean13"},
    {Symbology::Ean8, "ean8"},
    {Symbology::UpcA, "upca"},
    {Symbology::QrCode, "qrcode"},
}};

// A QR code is a Barcode element with a type name of its own. ElementKindOf() maps both names back
// to Barcode, and ReadLayout() restores the symbology from the name "qrcode".
QString ElementKindName(const LayoutElement& e)
{
    switch (e.kind) {
    case ElementKind::Text:
        return "texto";
    case ElementKind::Line:
        return "linha";
    case ElementKind::Box:
        return "caixa";
    case ElementKind::Picture:
        return "imagem";
    case ElementKind::Barcode:
        return e.symbology == Symbology::QrCode ? "qrcode" : "barras";
    }
    return "texto";
}

std::optional<ElementKind> ElementKindOf(const QString& name)
{
    if (name == "texto")
        return ElementKind::Text;
    if (name == "linha")
        return ElementKind::Line;
    if (name == "caixa")
        return ElementKind::Box;
    if (name == "imagem")
        return ElementKind::Picture;
    if (name == "barras" || name == "qrcode")
        return ElementKind::Barcode;
    return std::nullopt;
}

// Names the horizontal part alone; the vertical part is not written, and AlignmentOf() takes it
// from its caller on the way back. Left covers every other value.
QString AlignmentName(int alignment)
{
    if (alignment & Qt::AlignHCenter)
        return "centro";
    if (alignment & Qt::AlignRight)
        return "direita";
    return "esquerda";
}

int AlignmentOf(const QString& name, int vertical)
{
    if (name == "centro")
        return Qt::AlignHCenter | vertical;
    if (name == "direita")
        return Qt::AlignRight | vertical;
    return Qt::AlignLeft | vertical;
}

// The properties of an element as the file writes them; `all` for an element of the layout's
// own, otherwise only those the layout changes in a base element.
QJsonObject ElementJson(const LayoutElement& e)
{
    // An own element writes the properties its kind uses; a base element writes its position, its
    // name and what was changed, so element 3 moved sideways gives "modelo" 3, "nome" and "x".
    const bool all = e.baseIndex < 0;
    const auto has = [&](const char* key) { return all || e.changed.contains(QString::fromLatin1(key)); };
    QJsonObject o;
    if (all) {
        o["tipo"] = ElementKindName(e);
    } else {
        o["modelo"] = e.baseIndex;
    }
    if (!e.name.isEmpty())
        o["nome"] = e.name;
    if (has("x"))
        o["x"] = e.rect.x();
    if (has("y"))
        o["y"] = e.rect.y();
    if (has("largura"))
        o["largura"] = e.rect.width();
    if (has("altura"))
        o["altura"] = e.rect.height();
    // For an own element absence leaves the default, so just a hidden one is marked. A change to a
    // base element is written with either value, as the base may itself hide what the layout
    // shows.
    if (has("visivel") && (!all || !e.visible))
        o["visivel"] = e.visible;
    const bool texto = e.kind == ElementKind::Text || e.kind == ElementKind::Barcode;
    if (texto && has("texto"))
        o["texto"] = e.text;
    if (e.kind == ElementKind::Text && has("mascara") && (!all || !e.mask.isEmpty()))
        o["mascara"] = e.mask;
    if (e.kind == ElementKind::Picture && has("imagem"))
        o["imagem"] = e.picture;
    if (e.kind == ElementKind::Text && has("fonte"))
        o["fonte"] = QJsonObject{
            {"nome", e.fontFamily}, {"tamanho", e.fontSize}, {"negrito", e.bold}, {"italico", e.italic}};
    if (e.kind == ElementKind::Text && has("alinhamento"))
        o["alinhamento"] = AlignmentName(e.alignment);
    if (e.kind == ElementKind::Text && has("quebra") && (!all || e.wordWrap))
        o["quebra"] = e.wordWrap;
    if (e.kind == ElementKind::Barcode && e.symbology != Symbology::QrCode && has("simbologia"))
        o["simbologia"] = SymbologyName(e.symbology);
    if ((e.kind == ElementKind::Line || e.kind == ElementKind::Box) && has("espessura"))
        o["espessura"] = e.penWidth;
    return o;
}

// Takes over the properties present in the file and leaves the rest of e as it came. Each key
// found goes into changed, which for a base element is the record of what the layout alters;
// ReadLayout() empties the set again for an own element.
void ReadElement(const QJsonObject& o, LayoutElement& e)
{
    // Tests and marks at once: a key that is present counts as changed even when its value turns
    // out unreadable.
    const auto take = [&](const char* key) {
        const bool there = o.contains(QString::fromLatin1(key));
        if (there)
            e.changed.insert(QString::fromLatin1(key));
        return there;
    };
    if (o.contains("nome"))
        e.name = o["nome"].toString();
    // moveLeft and moveTop shift the rectangle and keep its size, where setLeft would change the
    // width.
    if (take("x"))
        e.rect.moveLeft(o["x"].toDouble());
    if (take("y"))
        e.rect.moveTop(o["y"].toDouble());
    if (take("largura"))
        e.rect.setWidth(o["largura"].toDouble());
    if (take("altura"))
        e.rect.setHeight(o["altura"].toDouble());
    if (take("visivel"))
        e.visible = o["visivel"].toBool(true);
    if (take("texto"))
        e.text = o["texto"].toString();
    if (take("mascara"))
        e.mask = o["mascara"].toString();
    if (take("imagem"))
        e.picture = o["imagem"].toString();
    if (take("fonte")) {
        const QJsonObject f = o["fonte"].toObject();
        // A missing family or size keeps the value e has, while a missing bold or italic turns it
        // off.
        e.fontFamily = f["nome"].toString(e.fontFamily);
        e.fontSize = f["tamanho"].toDouble(e.fontSize);
        e.bold = f["negrito"].toBool(false);
        e.italic = f["italico"].toBool(false);
    }
    if (take("alinhamento"))
        e.alignment = AlignmentOf(o["alinhamento"].toString(), e.alignment & Qt::AlignVertical_Mask);
    if (take("quebra"))
        e.wordWrap = o["quebra"].toBool();
    if (take("simbologia")) {
        const QString nome = o["simbologia"].toString();
        for (const auto& s : Symbologies)
            if (nome == QLatin1String(s.name))
                e.symbology = s.symbology;
    }
    if (take("espessura"))
        e.penWidth = o["espessura"].toDouble(1);
}

QFont FontOf(const LayoutElement& e)
{
    QFont font(e.fontFamily);
    // Qt wants a size above 0. A font set in pixels reports -1 points, which LayoutElementOf()
    // copies, and is drawn at 8 points here.
    font.setPointSizeF(e.fontSize > 0 ? e.fontSize : 8);
    font.setBold(e.bold);
    font.setItalic(e.italic);
    return font;
}

// Group 1 is a dataset or a plain name and group 2 a column, empty for a plain name:
// [Frx01."campo"] gives Frx01 and campo, [Nome] gives Nome. Without Unicode properties \w takes
// ASCII letters, digits and underscore, so brackets around a plain name with an accent or a space
// are ordinary text. The static pattern is compiled once for all calls.
const QRegularExpression& ValuePattern()
{
    // [Frx01."campo"] or [Nome]
    static const QRegularExpression pattern(QStringLiteral(R"(\[(\w+)(?:\.\"([^\"\]]+)\")?\])"));
    return pattern;
}

// The text of a column of a named dataset: the row being printed when the band prints that
// dataset, else its first row; empty when the dataset or the column is not there.
QString SourceValue(const LayoutContext& context, const QString& source, const QString& column,
                    const QString& rowSource, const ReportRow* row)
{
    // The printed row's dataset is settled here: a column it lacks gives empty text without a
    // search among the named datasets.
    if (row && row->valid() && source.compare(rowSource, Qt::CaseInsensitive) == 0) {
        const int c = row->source()->columnIndex(column);
        return c < 0 ? QString() : row->source()->text(row->index(), c);
    }
    for (const auto& [name, s] : context.sources)
        if (name.compare(source, Qt::CaseInsensitive) == 0) {
            if (!s || s->rowCount() == 0)
                return {};
            const int c = s->columnIndex(column);
            return c < 0 ? QString() : s->text(0, c);
        }
    return {};
}

// Finds the value by the same rules as SourceValue() but returns its raw bytes; a change to one
// lookup belongs in both.
QByteArray SourceBytes(const LayoutContext& context, const QString& source, const QString& column,
                       const QString& rowSource, const ReportRow* row)
{
    if (row && row->valid() && source.compare(rowSource, Qt::CaseInsensitive) == 0) {
        const int c = row->source()->columnIndex(column);
        return c < 0 ? QByteArray() : row->source()->bytes(row->index(), c);
    }
    for (const auto& [name, s] : context.sources)
        if (name.compare(source, Qt::CaseInsensitive) == 0) {
            if (!s || s->rowCount() == 0)
                return {};
            const int c = s->columnIndex(column);
            return c < 0 ? QByteArray() : s->bytes(0, c);
        }
    return {};
}

// Gets a picture from a column or a file. A reference such as [Frx01."foto"], with or without
// brackets, has its bytes tried as an image first; bytes that are no image are read as a file
// name. Other references are expanded as text and taken as a file name. A name that is empty or
// cannot be loaded gives a null image.
QImage PictureOf(const QString& reference, const LayoutContext& context, const QString& rowSource,
                 const ReportRow* row)
{
    QImage picture;
    const QRegularExpressionMatch field =
        QRegularExpression(QStringLiteral(R"(^\s*\[?(\w+)\.\"([^\"]+)\"\]?\s*$)")).match(reference);
    QString file;
    if (field.hasMatch()) {
        const QByteArray bytes = SourceBytes(context, field.captured(1), field.captured(2), rowSource, row);
        if (picture.loadFromData(bytes))
            return picture;
        file = QString::fromUtf8(bytes).trimmed();
    } else {
        file = ExpandLayoutText(reference, context, rowSource, row).trimmed();
    }
    if (file.isEmpty())
        return {};
    // With pictureFolder "/dados/img" the name "logo.png" becomes "/dados/img/logo.png"; an
    // absolute path is used as it is.
    if (QFileInfo(file).isRelative() && !context.pictureFolder.isEmpty())
        file = QDir(context.pictureFolder).filePath(file);
    picture.load(file);
    return picture;
}

// The value a text prints, the mask applied when the text is one value alone.
QString TextValue(const LayoutElement& e, const LayoutContext& context, const QString& rowSource,
                  const ReportRow* row)
{
    const QString text = ExpandLayoutText(e.text, context, rowSource, row);
    // The mask applies when a single reference fills the trimmed text: [Frx01."valor"] is
    // formatted, while the same reference after "Total: " is not.
    if (e.mask.isEmpty() || !ValuePattern().match(e.text.trimmed()).hasMatch() ||
        ValuePattern().match(e.text.trimmed()).capturedLength() != e.text.trimmed().size())
        return text;
    bool ok = false;
    // A decimal comma is read as a point, so "12,50" becomes 12.5. "1.234,50" turns into
    // "1.234.50", which is no number, and prints as it came.
    const double value = QString(text).trimmed().replace(',', '.').toDouble(&ok);
    return ok ? FormatNumber(value, e.mask) : text;
}

// Puts a layout element's properties on a report element: all of them for an element of the
// layout's own, the changed ones on a base element.
void Apply(const LayoutElement& e, ReportElement& r, const LayoutContext& context, const QString& rowSource)
{
    // The tests below look at e.kind, which ReadLayout() does not fill for a base element;
    // MergeDerived() copies it from the base, so a derived layout read from a file needs that step
    // first.
    const bool all = e.baseIndex < 0;
    const auto has = [&](const char* key) { return all || e.changed.contains(QString::fromLatin1(key)); };
    if (all) {
        r.kind = e.kind;
        r.name = e.name;
    }
    if (has("x"))
        r.rect.moveLeft(e.rect.x());
    if (has("y"))
        r.rect.moveTop(e.rect.y());
    if (has("largura"))
        r.rect.setWidth(e.rect.width());
    if (has("altura"))
        r.rect.setHeight(e.rect.height());
    if (has("visivel"))
        r.visible = e.visible;
    if (has("texto") && (e.kind == ElementKind::Text || e.kind == ElementKind::Barcode)) {
        r.column.clear();
        r.text.clear();
        // Text without a reference is stored as it is. Text with one is expanded for each row at
        // printing time, and [PAGE] also counts as one: with no value or column of that name it
        // comes out of the expansion unchanged.
        const bool plain = !ValuePattern().match(e.text).hasMatch();
        if (plain && e.mask.isEmpty()) {
            r.text = e.text;
            r.expression = {};
        } else {
            // The function outlives this call, so it holds copies of the element, the context and
            // the dataset name instead of references.
            LayoutElement copy = e;
            r.expression = [copy, context, rowSource](const ReportRow& row) {
                return TextValue(copy, context, rowSource, &row);
            };
        }
    } else if (has("mascara") && e.kind == ElementKind::Text) {
        // Reached when the mask is changed and the text is not: the base's content stays and the
        // report gets the mask. In the branch above TextValue() applies it.
        r.mask = e.mask;
    }
    if (has("imagem") && e.kind == ElementKind::Picture) {
        r.column.clear();
        r.picture = {};
        const QString reference = e.picture;
        // With the rows of Frx01 being printed, [Frx01."foto"] leads to the column foto, read row
        // by row. A picture from elsewhere is loaded once, now, and a dataset it names gives its
        // first row.
        const bool perRow = !rowSource.isEmpty() && reference.contains(rowSource, Qt::CaseInsensitive);
        if (perRow) {
            // A picture of the band's own rows changes from row to row: drawn from the row's bytes.
            r.expression = {};
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral(R"(\.\"([^\"]+)\")")).match(reference);
            r.column = m.hasMatch() ? m.captured(1) : QString();
        } else {
            r.picture = PictureOf(reference, context, {}, nullptr);
        }
    }
    if (has("fonte") && e.kind == ElementKind::Text)
        r.font = FontOf(e);
    if (has("alinhamento") && e.kind == ElementKind::Text)
        r.alignment = e.alignment;
    if (has("quebra") && e.kind == ElementKind::Text)
        r.wordWrap = e.wordWrap;
    if (has("simbologia") && e.kind == ElementKind::Barcode)
        r.symbology = e.symbology;
    if (all && e.kind == ElementKind::Barcode && e.symbology == Symbology::QrCode)
        r.symbology = Symbology::QrCode;
    if (has("espessura") && (e.kind == ElementKind::Line || e.kind == ElementKind::Box))
        r.pen.setWidthF(e.penWidth);
}

} // namespace

QString BandKindName(BandKind kind)
{
    for (const auto& k : BandKinds)
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    return "detalhe";
}

QStringList BandKindNames()
{
    QStringList names;
    for (const auto& k : BandKinds)
        names << QString::fromLatin1(k.name);
    return names;
}

QString SymbologyName(Symbology symbology)
{
    for (const auto& s : Symbologies)
        if (s.symbology == symbology)
            return QString::fromLatin1(s.name);
    return "code128";
}

QStringList SymbologyNames()
{
    QStringList names;
    for (const auto& s : Symbologies)
        if (s.symbology != Symbology::QrCode)
            names << QString::fromLatin1(s.name);
    return names;
}

// Leaves out what a reader can take from the base: a derived layout that changed nothing but the
// height of band 2 gives one entry in "bandas", with "modelo" 2, its name, "altura" and an empty
// "elementos".
QByteArray WriteLayout(const LayoutDocument& d)
{
    QJsonObject o{{"formato", FormatName}, {"versao", LayoutVersion}, {"titulo", d.title}};
    if (!d.base.isEmpty())
        o["base"] = d.base;
    // ReadLayout() takes the presence of "pagina" as a changed page, so writing it for an
    // unchanged one would freeze the base's page into the layout.
    if (d.base.isEmpty() || d.pageChanged)
        o["pagina"] = QJsonObject{{"largura", d.pageMm.width()},
                                  {"altura", d.pageMm.height()},
                                  {"orientacao", d.landscape ? "paisagem" : "retrato"},
                                  {"margens", QJsonArray{d.marginsMm.left(), d.marginsMm.top(),
                                                         d.marginsMm.right(), d.marginsMm.bottom()}},
                                  {"continua", d.continuous}};
    QJsonArray bandas;
    for (const LayoutBand& b : d.bands) {
        QJsonObject bo;
        const bool all = b.baseIndex < 0;
        if (all)
            bo["tipo"] = BandKindName(b.kind);
        else
            bo["modelo"] = b.baseIndex;
        if (!b.name.isEmpty())
            bo["nome"] = b.name;
        if (all || b.changed.contains("altura"))
            bo["altura"] = b.height;
        if (all || b.changed.contains("visivel"))
            if (!all || !b.visible)
                bo["visivel"] = b.visible;
        if (all && !b.data.isEmpty())
            bo["dados"] = b.data;
        if (all && !b.groupColumn.isEmpty())
            bo["agrupar"] = b.groupColumn;
        QJsonArray elementos;
        for (const LayoutElement& e : b.elements)
            if (e.baseIndex < 0 || !e.changed.isEmpty())
                elementos.append(ElementJson(e));
        bo["elementos"] = elementos;
        // A base band without changes to itself or its elements is skipped; positions are stored,
        // so the gap does not shift the others.
        if (all || b.changed.size() || !elementos.isEmpty())
            bandas.append(bo);
    }
    o["bandas"] = bandas;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Builds the document or returns none with the reason in error, which may be null. A band or
// element of unknown type refuses the whole file. Positions in the base are checked for being 0 or
// more, as the base report is not at hand; MergeDerived() and BuildLayout() skip those past the
// end.
std::optional<LayoutDocument> ReadLayout(const QByteArray& text, QString* error)
{
    const auto fail = [&](const QString& why) -> std::optional<LayoutDocument> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parse{};
    const QJsonDocument json = QJsonDocument::fromJson(text, &parse);
    if (!json.isObject())
        return fail("o arquivo não é um modelo de impressão deste sistema");
    const QJsonObject o = json.object();
    if (o["formato"].toString() != FormatName)
        return fail("o arquivo não é um modelo de impressão deste sistema");
    if (o["versao"].toInt() < 1 || o["versao"].toInt() > LayoutVersion)
        return fail(
            QString("o modelo é da versão %1, mais nova que a deste sistema").arg(o["versao"].toInt()));
    LayoutDocument d;
    d.title = o["titulo"].toString();
    d.base = o["base"].toString();
    d.pageChanged = d.base.isEmpty() || o.contains("pagina");
    if (o.contains("pagina")) {
        const QJsonObject p = o["pagina"].toObject();
        d.pageMm = QSizeF(p["largura"].toDouble(210), p["altura"].toDouble(297));
        d.landscape = p["orientacao"].toString() == "paisagem";
        const QJsonArray m = p["margens"].toArray();
        // Left, top, right, bottom, in the order WriteLayout() gives them; a list of another
        // length leaves the default margins.
        if (m.size() == 4)
            d.marginsMm = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
        d.continuous = p["continua"].toBool();
        if (d.pageMm.width() <= 0 || d.pageMm.height() <= 0)
            return fail("o tamanho da página do modelo não é válido");
    }
    for (const QJsonValue bv : o["bandas"].toArray()) {
        const QJsonObject bo = bv.toObject();
        LayoutBand b;
        if (bo.contains("modelo")) {
            b.baseIndex = bo["modelo"].toInt(-1);
            if (b.baseIndex < 0 || d.base.isEmpty())
                return fail("o modelo cita uma banda de um modelo base que não tem");
        } else {
            const QString tipo = bo["tipo"].toString();
            bool known = false;
            for (const auto& k : BandKinds)
                if (tipo == QLatin1String(k.name)) {
                    b.kind = k.kind;
                    known = true;
                }
            if (!known)
                return fail("o modelo tem uma banda de tipo desconhecido [" + tipo + "]");
        }
        b.name = bo["nome"].toString();
        if (bo.contains("altura")) {
            b.height = bo["altura"].toDouble(b.height);
            b.changed.insert("altura");
        }
        if (bo.contains("visivel")) {
            b.visible = bo["visivel"].toBool(true);
            b.changed.insert("visivel");
        }
        b.data = bo["dados"].toString();
        b.groupColumn = bo["agrupar"].toString();
        for (const QJsonValue ev : bo["elementos"].toArray()) {
            const QJsonObject eo = ev.toObject();
            LayoutElement e;
            if (eo.contains("modelo")) {
                e.baseIndex = eo["modelo"].toInt(-1);
                // An element's position counts within its band in the base, so an own band cannot
                // hold a base element.
                if (e.baseIndex < 0 || b.baseIndex < 0)
                    return fail("o modelo cita um elemento de um modelo base que não tem");
            } else {
                const QString tipo = eo["tipo"].toString();
                const std::optional<ElementKind> kind = ElementKindOf(tipo);
                if (!kind)
                    return fail("o modelo tem um elemento de tipo desconhecido [" + tipo + "]");
                e.kind = *kind;
                if (tipo == "qrcode")
                    e.symbology = Symbology::QrCode;
            }
            ReadElement(eo, e);
            if (e.baseIndex < 0)
                e.changed.clear();
            b.elements.push_back(std::move(e));
        }
        d.bands.push_back(std::move(b));
    }
    return d;
}

// Copies the text and replaces each reference on the way: "Total [Qtd] un" with Qtd at 3 gives
// "Total 3 un". A plain name is sought first among the context's values, then among the columns of
// the printed row, so a value hides a column of the same name. What is inserted is not expanded
// again.
QString ExpandLayoutText(const QString& text, const LayoutContext& context, const QString& rowSource,
                         const ReportRow* row)
{
    QString out;
    qsizetype at = 0;
    for (auto it = ValuePattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString name = m.captured(1);
        if (m.capturedLength(2) > 0) {
            out += SourceValue(context, name, m.captured(2), rowSource, row);
            continue;
        }
        bool found = false;
        for (const auto& [key, value] : context.values)
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                out += value;
                found = true;
                break;
            }
        if (!found && row && row->valid() && row->source()->columnIndex(name) >= 0) {
            // A column of the rows being printed, as a base layout's column reads.
            out += row->source()->text(row->index(), row->source()->columnIndex(name));
            found = true;
        }
        if (!found)
            out += m.captured(0); // [PAGE], [PAGES]: the report layer fills them in
    }
    out += text.mid(at);
    return out;
}

// Describes a base element in layout terms, with nothing marked as changed. A column becomes a
// reference such as [nome], which ExpandLayoutText() finds again in the printed row. An expression
// or a loaded picture is not carried over; BuildLayout() keeps the base's own as long as that
// property is not marked.
LayoutElement LayoutElementOf(const ReportElement& r, int index)
{
    LayoutElement e;
    e.kind = r.kind;
    e.name = r.name;
    e.rect = r.rect;
    e.visible = r.visible;
    e.text = r.column.isEmpty() ? r.text : QString("[%1]").arg(r.column);
    e.mask = r.mask;
    e.fontFamily = r.font.family();
    e.fontSize = r.font.pointSizeF();
    e.bold = r.font.bold();
    e.italic = r.font.italic();
    e.alignment = r.alignment;
    e.wordWrap = r.wordWrap;
    e.symbology = r.symbology;
    e.penWidth = r.pen.widthF();
    e.baseIndex = index;
    return e;
}

LayoutBand LayoutBandOf(const Band& band, int index)
{
    LayoutBand b;
    b.kind = band.kind;
    b.name = band.name;
    b.height = band.height;
    b.visible = band.visible;
    b.baseIndex = index;
    for (size_t i = 0; i < band.elements.size(); ++i)
        b.elements.push_back(LayoutElementOf(band.elements[i], int(i)));
    return b;
}

// Describes the base with nothing marked as changed, so that WriteLayout() writes neither page nor
// bands for it. Bands and elements are tied to the base by position alone: a base that reorders
// them or inserts one in between makes saved layouts change the wrong ones, while additions at the
// end leave the positions intact.
LayoutDocument DerivedLayout(const QString& baseName, const Report& base)
{
    LayoutDocument d;
    d.base = baseName; // the title stays the base's: it may carry the data of the moment
    d.pageChanged = false;
    const QSizeF mm = base.page.size.size(QPageSize::Millimeter);
    d.pageMm = mm;
    d.landscape = base.page.orientation == QPageLayout::Landscape;
    d.marginsMm = base.page.marginsMm;
    d.continuous = base.page.continuous;
    for (size_t i = 0; i < base.bands.size(); ++i)
        d.bands.push_back(LayoutBandOf(base.bands[i], int(i)));
    return d;
}

// Starts from a full description of the current base and lays the derived layout's changes over
// it. Own bands and elements go to the end, which keeps the positions of the base's. The marks in
// changed are carried along, so the result can still be written or built as a derived layout.
LayoutDocument MergeDerived(const LayoutDocument& derived, const Report& base)
{
    LayoutDocument d = DerivedLayout(derived.base, base);
    if (!derived.title.isEmpty())
        d.title = derived.title;
    if (derived.pageChanged) {
        d.pageChanged = true;
        d.pageMm = derived.pageMm;
        d.landscape = derived.landscape;
        d.marginsMm = derived.marginsMm;
        d.continuous = derived.continuous;
    }
    for (const LayoutBand& b : derived.bands) {
        if (b.baseIndex < 0) {
            d.bands.push_back(b);
            continue;
        }
        if (b.baseIndex >= int(d.bands.size()))
            continue;
        LayoutBand& target = d.bands[size_t(b.baseIndex)];
        target.changed = b.changed;
        if (b.changed.contains("altura"))
            target.height = b.height;
        if (b.changed.contains("visivel"))
            target.visible = b.visible;
        for (const LayoutElement& e : b.elements) {
            if (e.baseIndex < 0) {
                target.elements.push_back(e);
                continue;
            }
            if (e.baseIndex >= int(target.elements.size()))
                continue;
            LayoutElement& t = target.elements[size_t(e.baseIndex)];
            // Copied because t, a reference into the band, is overwritten whole by the next line.
            // With the base at x 10, y 5 and a layout that changed just x to 20, y is then put
            // back and the element stands at 20, 5.
            const LayoutElement original = t;
            t = e;
            // What the derived layout leaves alone stays as the base draws it.
            const auto keep = [&](const char* key) { return !e.changed.contains(QString::fromLatin1(key)); };
            // Taken from the base in any case, since ReadLayout() does not know it.
            t.kind = original.kind;
            if (keep("x"))
                t.rect.moveLeft(original.rect.x());
            if (keep("y"))
                t.rect.moveTop(original.rect.y());
            if (keep("largura"))
                t.rect.setWidth(original.rect.width());
            if (keep("altura"))
                t.rect.setHeight(original.rect.height());
            if (keep("visivel"))
                t.visible = original.visible;
            if (keep("texto"))
                t.text = original.text;
            if (keep("mascara"))
                t.mask = original.mask;
            if (keep("imagem"))
                t.picture = original.picture;
            if (keep("fonte")) {
                t.fontFamily = original.fontFamily;
                t.fontSize = original.fontSize;
                t.bold = original.bold;
                t.italic = original.italic;
            }
            if (keep("alinhamento"))
                t.alignment = original.alignment;
            if (keep("quebra"))
                t.wordWrap = original.wordWrap;
            if (keep("simbologia"))
                t.symbology = original.symbology;
            if (keep("espessura"))
                t.penWidth = original.penWidth;
        }
    }
    return d;
}

// Works on a copy, so the base report stays as it was; without a base it starts from an empty
// report. Bands are handled in document order: a base band is changed in place and an own one is
// added at the end.
Report BuildLayout(const LayoutDocument& d, const LayoutContext& context, const Report* base)
{
    Report r = base ? *base : Report{};
    if (!base || d.title.size())
        r.title = d.title.isEmpty() ? r.title : d.title;
    if (!base || d.pageChanged) {
        // ExactMatch keeps the measure given, where a fuzzy match could move it to a standard size
        // close by.
        r.page.size = QPageSize(d.pageMm, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
        r.page.orientation = d.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        r.page.marginsMm = d.marginsMm;
        r.page.continuous = d.continuous;
    }
    QString reportSource;
    for (const LayoutBand& b : d.bands) {
        Band* band = nullptr;
        if (b.baseIndex >= 0) {
            if (!base || b.baseIndex >= int(r.bands.size()))
                continue; // the base no longer has that band: nothing to change
            // Valid for this band alone: a later push_back may move the vector's contents.
            band = &r.bands[size_t(b.baseIndex)];
            if (b.changed.contains("altura"))
                band->height = b.height;
            if (b.changed.contains("visivel"))
                band->visible = b.visible;
        } else {
            r.bands.push_back(Band{.kind = b.kind, .name = b.name, .height = b.height, .visible = b.visible});
            band = &r.bands.back();
            // The first own detail band with a dataset decides the rows the report runs over;
            // later ones do not change it.
            if (b.kind == BandKind::Detail && !b.data.isEmpty() && reportSource.isEmpty()) {
                reportSource = b.data;
                // When the name is not found the source stays what the base had, and without one
                // an empty table stands in.
                for (const auto& [name, s] : context.sources)
                    if (name.compare(b.data, Qt::CaseInsensitive) == 0)
                        r.source = s;
                if (!r.source)
                    r.source = std::make_shared<TableSource>(QStringList{});
            }
            if (b.kind == BandKind::GroupHeader && !b.groupColumn.isEmpty())
                r.groups.push_back(Group{.column = b.groupColumn});
        }
        // A detail band prints the rows of the report's dataset; other bands read first rows.
        const QString rowSource =
            b.kind == BandKind::Detail || b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter
                ? reportSource
                : QString();
        for (const LayoutElement& e : b.elements) {
            if (e.baseIndex >= 0) {
                if (e.baseIndex < int(band->elements.size()))
                    Apply(e, band->elements[size_t(e.baseIndex)], context, rowSource);
                continue;
            }
            ReportElement element;
            Apply(e, element, context, rowSource);
            band->elements.push_back(std::move(element));
        }
    }
    // Covers a layout without a detail dataset, and lets the loop below ask for columns without a
    // null test.
    if (!r.source)
        r.source = std::make_shared<TableSource>(QStringList{});
    // A picture named after a column its rows lack draws nothing, rather than stopping the print.
    for (Band& band : r.bands)
        for (ReportElement& e : band.elements)
            if (e.kind == ElementKind::Picture && !e.column.isEmpty() && r.source->columnIndex(e.column) < 0)
                e.column.clear();
    return r;
}

} // namespace report
