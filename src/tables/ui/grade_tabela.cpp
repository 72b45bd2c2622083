/*
 * Decides how the cells and titles of the table grid look: colours, glyph, alignment and formatted
 * text. The view asks data() for each role, and data() asks cores() for the colours of an
 * unselected cell. The delegate then asks cores() again, as selected, for the one cell with the
 * focus. Roles and cells without a rule here fall through to ModeloGradeEditavel.
 */
#include "tables/ui/grade_tabela.h"

#include "tables/colunas_tabela.h"
#include "tables/pagina_complementar.h"

#include <QBrush>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

// Gathers what a painter may need about one cell and lets the detail rule or the table's painter
// choose. Without a dataset or a valid index the result carries no colours.
CoresCelula ModeloGradeTabela::cores(const QModelIndex& index, bool selecionada) const
{
    if (!hasDataset() || !index.isValid())
        return {};
    // dataset() is not const, hence the cast; the rows are only read here.
    const Dataset& dados = const_cast<ModeloGradeTabela*>(this)->dataset();
    const int f = fieldIndex(index.column());
    CelulaGrade celula;
    // A column that maps to no field gets an empty name instead of an access out of range. Names
    // are lower case because somenteLeitura is keyed that way.
    celula.coluna = f >= 0 && f < dados.fieldCount() ? dados.field(f).name().toLower() : QString();
    // Record numbers start at 1: grid row 0 is record 1.
    celula.numeroRegistro = index.row() + 1;
    celula.selecionada = selecionada;
    celula.somenteLeitura = somenteLeitura.contains(celula.coluna);
    const int linha = index.row();
    // Lets a painter colour a cell by another column of the same row. The name matches in any
    // letter case, and an unknown one gives an empty text.
    celula.valor = [&dados, linha](const QString& campo) {
        for (int i = 0; i < dados.fieldCount(); ++i)
            if (dados.field(i).name().compare(campo, Qt::CaseInsensitive) == 0)
                return dados.displayTextAt(linha, i);
        return QString();
    };
    return gradeDetalhe ? CoresCelulaDetalhe(celula) : PintarCelula(pintor, tabela, celula);
}

QVariant ModeloGradeTabela::data(const QModelIndex& index, int role) const
{
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        // This role carries no selection state, so the cell is painted as unselected; the delegate
        // corrects the focused one.
        const CoresCelula c = cores(index, false);
        const std::optional<QColor>& cor = role == Qt::BackgroundRole ? c.fundo : c.texto;
        // An empty variant leaves the view its own colour.
        return cor ? QVariant(QBrush(*cor)) : QVariant();
    }
    if (role == Qt::DecorationRole && cores(index, false).glifoOrganizador)
        return GlifoOrganizador();
    if (role == Qt::TextAlignmentRole && hasDataset() && index.isValid()) {
        const Dataset& dados = const_cast<ModeloGradeTabela*>(this)->dataset();
        const int f = fieldIndex(index.column());
        // Numbers go right unless their column is listed in esquerda; everything else, unmapped
        // columns included, goes left.
        if (f >= 0 && f < dados.fieldCount() && dados.field(f).isNumeric() &&
            !esquerda.contains(dados.field(f).name().toLower()))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The emptiness test spares tables without patterns a field lookup on every cell drawn.
    if (role == Qt::DisplayRole && !formatos.isEmpty() && hasDataset() && index.isValid()) {
        const Dataset& dados = const_cast<ModeloGradeTabela*>(this)->dataset();
        const int f = fieldIndex(index.column());
        if (f >= 0 && f < dados.fieldCount()) {
            const auto formato = formatos.constFind(dados.field(f).name().toLower());
            // The pattern is applied to the text the base model would show. A column without one
            // reaches the base call at the end.
            if (formato != formatos.cend())
                return TextoNoFormato(dados.field(f).type(),
                                      ModeloGradeEditavel::data(index, role).toString(), *formato);
        }
    }
    return ModeloGradeEditavel::data(index, role);
}

// Drawn once, on the first call, and shared afterwards. A QPixmap needs the running application,
// so it must not be called during static initialization.
QPixmap GlifoOrganizador()
{
    // A small tag: the style's decoration puts the text beside it, 27 pixels in.
    static const QPixmap glifo = [] {
        QPixmap p(22, 16);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setBrush(QColor(0, 102, 204));
        pintor.setPen(Qt::NoPen);
        pintor.drawPolygon(
            QPolygon({QPoint(0, 2), QPoint(15, 2), QPoint(21, 8), QPoint(15, 14), QPoint(0, 14)}));
        pintor.setBrush(Qt::white);
        pintor.drawEllipse(QPoint(15, 8), 2, 2);
        return p;
    }();
    return glifo;
}

QVariant ModeloGradeTabela::headerData(int section, Qt::Orientation orientation, int role) const
{
    // While colunaTitulo is -1 no section matches and every title keeps the base look.
    if (orientation == Qt::Horizontal && section == colunaTitulo) {
        if (role == Qt::BackgroundRole)
            return QBrush(FundoTituloOrdem);
        if (role == Qt::ForegroundRole)
            return QBrush(Qt::white);
    }
    return ModeloGradeEditavel::headerData(section, orientation, role);
}

// Runs after the base has filled the option, since it overrides part of it. Cells without the
// focus, or from another kind of model, keep what the base set.
void DelegadoGradeTabela::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    EditoresGrade::initStyleOption(option, index);
    const auto* modelo = dynamic_cast<const ModeloGradeTabela*>(index.model());
    if (!modelo || !(option->state & QStyle::State_HasFocus))
        return;
    const CoresCelula c = modelo->cores(index, true);
    // With this flag left on, the style would draw its own highlight over the painter's colours.
    option->state &= ~QStyle::State_Selected;
    if (c.fundo)
        option->backgroundBrush = QBrush(*c.fundo);
    if (c.texto)
        option->palette.setColor(QPalette::Text, *c.texto);
}
