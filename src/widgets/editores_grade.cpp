#include "widgets/editores_grade.h"

#include "widgets/modelo_grade_editavel.h"
#include "widgets/virgula_decimal.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpressionValidator>

namespace {

QString NaCaixa(const QString& texto, EditorColuna::Caixa caixa)
{
    switch (caixa) {
    case EditorColuna::Caixa::Livre:
        return texto;
    case EditorColuna::Caixa::Maiusculas:
        return texto.toUpper();
    case EditorColuna::Caixa::Minusculas:
        return texto.toLower();
    case EditorColuna::Caixa::PrimeiraMaiuscula:
        return texto.isEmpty() ? texto : texto.left(1).toUpper() + texto.mid(1);
    }
    return texto;
}

// Keeps the text of a box in its column's case as it is typed, the cursor where it was.
void SeguirCaixa(QLineEdit* edit, EditorColuna::Caixa caixa)
{
    if (caixa == EditorColuna::Caixa::Livre)
        return;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, caixa](const QString& t) {
        const QString novo = NaCaixa(t, caixa);
        if (novo == t)
            return;
        const int pos = edit->cursorPosition();
        edit->setText(novo);
        edit->setModified(true); // still the user's typing
        edit->setCursorPosition(pos);
    });
}

QAbstractItemView* GradeDoEditor(const QWidget* editor)
{
    for (QWidget* w = editor ? editor->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* v = qobject_cast<QAbstractItemView*>(w))
            return v;
    return nullptr;
}

} // namespace

QString TextoEditorGrade(const QWidget* editor)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    const auto* edit = qobject_cast<const QLineEdit*>(editor);
    if (!edit)
        return {};
    if (edit->inputMask().isEmpty())
        return edit->text();
    // Nothing typed reads as empty: the mask's literals alone are no value (a letter mask such as
    // ">A<" counts as typed as well as a digit one).
    QLineEdit vazio;
    vazio.setInputMask(edit->inputMask());
    if (edit->displayText() == vazio.displayText())
        return {};
    return edit->displayText().replace('_', ' ');
}

QWidget* EditoresGrade::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    auto* modelo = const_cast<ModeloGradeEditavel*>(dynamic_cast<const ModeloGradeEditavel*>(index.model()));
    if (!modelo)
        return QStyledItemDelegate::createEditor(parent, option, index);
    // The row's edit is asked for as the first key reaches it: refused, no box opens.
    if (!modelo->iniciarEdicao(index))
        return nullptr;
    const EditorColuna e = modelo->editor(index);
    const Field* campo = modelo->campo(index);
    QWidget* editor = nullptr;
    QLineEdit* edit = nullptr;
    if (!e.lista.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->addItems(e.lista);
        combo->setEditable(e.listaLivre);
        combo->setInsertPolicy(QComboBox::NoInsert);
        editor = combo;
        edit = combo->lineEdit();
    } else {
        edit = new QLineEdit(parent);
        edit->setFrame(false);
        editor = edit;
        if (!e.mascara.isEmpty())
            edit->setInputMask(e.mascara);
    }
    if (edit) {
        SeguirCaixa(edit, e.caixa);
        if (e.comprimento > 0 && e.mascara.isEmpty())
            edit->setMaxLength(e.comprimento);
        if (campo && e.mascara.isEmpty() && e.lista.isEmpty()) {
            if (campo->type() == FieldType::Float) {
                edit->installEventFilter(new VirgulaDecimal(edit));
                edit->setValidator(
                    new QRegularExpressionValidator(QRegularExpression("-?[0-9]*,?[0-9]*"), edit));
            } else if (campo->type() == FieldType::Integer || campo->type() == FieldType::SmallInt ||
                       campo->type() == FieldType::LargeInt) {
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), edit));
            }
        }
    }
    editor->setObjectName(NomeEditor);
    return editor;
}

void EditoresGrade::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString texto = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const int i = combo->findText(texto);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setEditText(texto);
        else if (!texto.isEmpty()) {
            // A stored value the list no longer offers stays until another is chosen: a box
            // opened and left must not write the list's first item over it.
            combo->insertItem(0, texto);
            combo->setCurrentIndex(0);
        }
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(texto);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void EditoresGrade::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A box opened and left untouched writes nothing: the field's rules run for a typed text only.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, TextoEditorGrade(editor), Qt::EditRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        if (edit->isModified())
            model->setData(index, TextoEditorGrade(editor), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool EditoresGrade::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* editor = qobject_cast<QWidget*>(objeto);
    if (!editor || evento->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    QAbstractItemView* grade = GradeDoEditor(editor);
    auto* modelo = grade ? dynamic_cast<ModeloGradeEditavel*>(grade->model()) : nullptr;
    if (!grade || !modelo)
        return QStyledItemDelegate::eventFilter(objeto, evento);
    const auto* combo = qobject_cast<QComboBox*>(editor);
    switch (tecla->key()) {
    case Qt::Key_Escape:
        // The box closes untaken, and the row's pending change goes with it.
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        modelo->cancelarLinha();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (combo && combo->view()->isVisible())
            return QStyledItemDelegate::eventFilter(objeto, evento);
        [[fallthrough]];
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_F3: {
        // The text is taken, and the key then does in the grid what it does there. A text the
        // row refuses stays in its box (the message has been shown), for the user to mend or Esc.
        modelo->esquecerRecusa();
        emit commitData(editor);
        if (modelo->ultimaRecusada())
            return true;
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        QKeyEvent copia(QEvent::KeyPress, tecla->key(), tecla->modifiers(), tecla->text());
        QCoreApplication::sendEvent(grade, &copia);
        return true;
    }
    default:
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }
}

CoresEditoresGrade::CoresEditoresGrade(QObject* parent, const QColor& corLinhaPar, bool prataSomenteLeitura)
    : EditoresGrade(parent), corLinhaPar_(corLinhaPar), prata_(prataSomenteLeitura)
{}

QColor CoresEditoresGrade::fundo(const QModelIndex& index, bool focada) const
{
    if (focada)
        return Qt::yellow;
    if (linhaVerde && linhaVerde(index.row()))
        return QColor(0, 128, 0); // green
    if (prata_ && !(index.flags() & Qt::ItemIsEditable))
        return QColor(192, 192, 192); // silver
    return (index.row() + 1) % 2 == 0 ? corLinhaPar_ : QColor(Qt::white);
}

void CoresEditoresGrade::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    EditoresGrade::initStyleOption(option, index);
    const auto* grade = qobject_cast<const QAbstractItemView*>(option->widget);
    const QColor cor = fundo(index, grade && grade->hasFocus() && grade->currentIndex() == index);
    option->backgroundBrush = cor;
    option->palette.setColor(QPalette::Text, Qt::black);
    option->palette.setColor(QPalette::HighlightedText, Qt::black);
    option->palette.setColor(QPalette::Highlight, cor);
}
