/*
 * Chooses the colours and fonts of grid cells and paints them. The row rules take a plain struct
 * or a few flags and test their conditions in a fixed order where a later match replaces earlier
 * colours, so moving a block changes what the user sees. The delegate asks the rule it was built
 * with by row and column, then hands the adjusted option to Qt's own painting. A colour left
 * invalid means that the grid keeps its own. The header model at the end marks the ordering column
 * by the same idea.
 */
#include "documents/ui/pintura_movimento.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QPainter>

PinturaCelula PinturaDocumento(const LinhaDocumento& l)
{
    PinturaCelula p;
    // A dispatch is blue until its series reads "OK".
    if (l.expedicao && l.serie != "OK") {
        p.fundo = Qt::white;
        p.fonte = Qt::blue;
    }
    if (l.focada) {
        p.fundo = Qt::yellow;
        p.fonte = Qt::black;
    }
    // Tested after the focus, so a focused cell that is read-only or historic stays grey here;
    // PinturaItem tests the focus last and gives yellow.
    if (l.somenteLeitura || l.historico) {
        p.fundo = QColor(192, 192, 192);
        p.fonte = Qt::black;
    }
    return p;
}

PinturaCelula PinturaItem(const LinhaItem& l)
{
    PinturaCelula p;
    auto cor = [&p](QColor fonte, QColor fundo) {
        p.fonte = fonte;
        p.fundo = fundo;
    };
    if (l.tipo == "R") {
        cor(Qt::red, Qt::white);
        // The later rules set colours only, so a type "R" line stays bold, italic and struck out
        // even when focus turns it yellow.
        p.negrito = p.italico = p.riscado = true;
    }
    if (l.converte == "M")
        cor(Qt::red, Qt::white);
    else if (l.converte == "S")
        cor(Qt::blue, Qt::white);
    // An empty quantity converts to 0 and so does not count as cancelled.
    const double cancelado = l.qtdCancelado.trimmed().toDouble();
    if (l.converte == "*" || l.tipo == "X" || cancelado != 0 || l.detalhada.contains("[Troca]"))
        cor(Qt::black, Qt::cyan);
    // A dispatch line fully delivered.
    if (l.expedicao && l.entregue == l.qtde)
        cor(Qt::white, Qt::green);
    // Comes after the cyan and delivered rules, so a delivered dispatch line with "G" ends green
    // on white, not white on green.
    if (l.converte == "G")
        cor(Qt::green, Qt::white);
    else if (l.converte == "R")
        cor(Qt::red, Qt::white);
    if (l.somenteLeitura || l.historico)
        cor(Qt::black, QColor(192, 192, 192));
    if (l.focada)
        cor(Qt::black, Qt::yellow);
    return p;
}

QColor CorSituacaoNota(SituacaoNota situacao)
{
    switch (situacao) {
    case SituacaoNota::Autorizada:
        return QColor(0, 160, 0);
    case SituacaoNota::Pendente:
        return QColor(230, 160, 0);
    case SituacaoNota::Contingencia:
        return QColor(0, 90, 200);
    case SituacaoNota::Cancelada:
        return QColor(200, 0, 0);
    case SituacaoNota::Nenhuma:
        // Leaves the switch for the invalid colour below; paint() tests for Nenhuma first and
        // never asks for its colour.
        break;
    }
    return {};
}

PinturaGradeMovimento::PinturaGradeMovimento(QObject* parent, Regra pintura, Nota nota)
    : EditoresGrade(parent), pintura_(std::move(pintura)), nota_(std::move(nota))
{}

void PinturaGradeMovimento::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const auto* grade = qobject_cast<const QAbstractItemView*>(option.widget);
    // Only the current cell of a grid that holds the keyboard focus counts; when focus moves
    // elsewhere the yellow goes away.
    const bool focada = grade && grade->hasFocus() && grade->currentIndex() == index;
    QStyleOptionViewItem o = option;
    // Calling an empty std::function throws, so a grid built without `nota` is treated as having
    // no glyphs.
    const SituacaoNota nota = nota_ ? nota_(index.row(), index.column()) : SituacaoNota::Nenhuma;
    if (nota_ && nota != SituacaoNota::Nenhuma) {
        // The invoice glyph at the left, the number 27 pixels further right, black on white.
        painter->fillRect(option.rect, Qt::white);
        // A 15 pixel circle centred on the row: with the cell's left at 100 and its centre at y 50
        // it covers x 104 to 118 and y 43 to 57, and the text area starts at 127.
        const QRect glifo(option.rect.left() + 4, option.rect.center().y() - 7, 15, 15);
        // The view uses one painter for its cells, so the brush, the pen and the antialiasing must
        // be put back before the text is drawn.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(CorSituacaoNota(nota));
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(glifo);
        painter->restore();
        o.rect.setLeft(option.rect.left() + 27);
        o.palette.setColor(QPalette::Text, Qt::black);
        o.palette.setColor(QPalette::HighlightedText, Qt::black);
        // With the selected state left on, the style would paint its highlight over the white and
        // the glyph.
        o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, o, index);
        return;
    }
    // Without a rule the default PinturaCelula has invalid colours and no font flags, so the cell
    // keeps the grid's colours.
    const PinturaCelula p = pintura_ ? pintura_(index.row(), index.column(), focada) : PinturaCelula{};
    if (p.fundo.isValid())
        painter->fillRect(option.rect, p.fundo);
    if (p.fonte.isValid()) {
        o.palette.setColor(QPalette::Text, p.fonte);
        o.palette.setColor(QPalette::HighlightedText, p.fonte);
    }
    // Bold and italic are added to what the option already has, while strike-out is set from the
    // rule alone.
    o.font.setBold(o.font.bold() || p.negrito);
    o.font.setItalic(o.font.italic() || p.italico);
    o.font.setStrikeOut(p.riscado);
    // A cell with its own background gives up the selection highlight, which would otherwise cover
    // it; a cell without one still shows as selected.
    if (p.fundo.isValid())
        o.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, o, index);
}

PinturaCelula PinturaRecPag(const LinhaRecPag& l)
{
    PinturaCelula p;
    p.fundo = l.historico ? QColor(192, 192, 192) : QColor(Qt::white);
    p.fonte = Qt::black;
    // Due yesterday is red, due tomorrow green and due today stays black. The validity test
    // matters because a null QDate sorts before real dates and would read as overdue.
    if (l.vencimento.isValid() && l.vencimento < l.hoje)
        p.fonte = Qt::red;
    if (l.vencimento.isValid() && l.vencimento > l.hoje)
        p.fonte = QColor(0, 128, 0);
    if (l.pago)
        p.fonte = Qt::blue;
    if (l.tipo == "8") {
        p.fundo = Qt::black;
        p.fonte = Qt::white;
    }
    // Changes the text only, so a historic row of type "0" is magenta on grey.
    if (l.tipo == "0")
        p.fonte = Qt::magenta;
    if ((l.tipo == "2" || l.tipo == "4") && l.marcada) {
        p.fundo = Qt::yellow;
        p.fonte = Qt::black;
    }
    if (l.focada) {
        p.fundo = Qt::yellow;
        p.fonte = Qt::black;
    }
    return p;
}

// The text colour stays invalid on ordinary rows, tinted or not, so the grid's own is kept; only
// grey and yellow cells force black.
PinturaCelula PinturaParcelaPlano(int linha, bool somenteLeitura, bool focada)
{
    PinturaCelula p;
    // Record numbers count from 1: the second, fourth... rows are tinted.
    if ((linha + 1) % 2 == 0)
        p.fundo = QColor(0xDF, 0xEF, 0xFF);
    if (somenteLeitura) {
        p.fundo = QColor(0xC8, 0xC8, 0xC8);
        p.fonte = Qt::black;
    }
    if (focada) {
        p.fundo = Qt::yellow;
        p.fonte = Qt::black;
    }
    return p;
}

QVariant ModeloGradeOrdenada::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Without an `ordem` function or a dataset there is no column to mark, and the base class
    // answers as it does for the other roles.
    if (orientation == Qt::Horizontal && (role == Qt::BackgroundRole || role == Qt::ForegroundRole) &&
        ordem && hasDataset()) {
        const int campo = fieldIndex(section);
        // The const_cast is there because dataset() is reached through a non-const object; the
        // code below only reads field names.
        Dataset& dados = const_cast<ModeloGradeOrdenada*>(this)->dataset();
        // The range test must come before field(campo), since a section may have no field behind
        // it. Spaces and case are ignored: " Vencimento " matches VENCIMENTO.
        if (campo >= 0 && campo < dados.fieldCount() &&
            dados.field(campo).name().compare(ordem().trimmed(), Qt::CaseInsensitive) == 0)
            return QBrush(role == Qt::BackgroundRole ? Qt::green : Qt::white);
        // An empty value leaves the title in the header's own colours.
        return {};
    }
    return ModeloGradeEditavel::headerData(section, orientation, role);
}
