/*
 * Makes the rows of a dataset editable from a grid, writing each accepted text straight into the
 * dataset's current record. A view first calls iniciarEdicao, which moves to the row and asks
 * antesEditar; setData then puts the dataset into edit, stores the text and, with postarAoDigitar,
 * posts it. SilentAbort is caught in all of these, so a refusal by a hook or by the dataset
 * becomes a plain false. Field names are compared in lower case throughout.
 */
#include "widgets/modelo_grade_editavel.h"

#include <QAbstractItemView>

#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"

#include <stdexcept>

void ModeloGradeEditavel::definirEditor(const QString& campo, const EditorColuna& editor)
{
    editores_.insert(campo.toLower(), editor);
}

const Field* ModeloGradeEditavel::campo(const QModelIndex& index) const
{
    if (!index.isValid() || !hasDataset())
        return nullptr;
    // The const_cast is there because this const method needs the dataset through the non-const
    // accessor.
    Dataset& d = const_cast<ModeloGradeEditavel*>(this)->dataset();
    const int f = fieldIndex(index.column());
    return f >= 0 && f < d.fieldCount() ? &d.field(f) : nullptr;
}

EditorColuna ModeloGradeEditavel::editor(const QModelIndex& index) const
{
    const Field* f = campo(index);
    if (!f)
        return {};
    // What was registered for the column wins; the field's type only fills in a missing mask or a
    // length of 0.
    EditorColuna e = editores_.value(f->name().toLower());
    if (e.mascara.isEmpty()) {
        // The mask of the system's date and time boxes; the blank reads back as a space.
        if (f->type() == FieldType::Date)
            e.mascara = "99/99/9999;_";
        else if (f->type() == FieldType::Time)
            e.mascara = "99:99;_";
    }
    if (e.comprimento == 0 && (f->type() == FieldType::String))
        e.comprimento = f->size();
    return e;
}

Qt::ItemFlags ModeloGradeEditavel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = DatasetModel::flags(index);
    const Field* f = campo(index);
    if (!f)
        return fl;
    // The field's name is lowered before the search, so somenteLeitura must hold its names in
    // lower case.
    return somenteLeitura.contains(f->name().toLower()) ? fl : fl | Qt::ItemIsEditable;
}

QVariant ModeloGradeEditavel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::EditRole && index.isValid() && hasDataset() && index.row() < rowCount()) {
        const int f = fieldIndex(index.column());
        Dataset& d = const_cast<ModeloGradeEditavel*>(this)->dataset();
        return f >= 0 && f < d.fieldCount() ? d.displayTextAt(index.row(), f) : QVariant();
    }
    return DatasetModel::data(index, role);
}

bool ModeloGradeEditavel::iniciarEdicao(const QModelIndex& index)
{
    if (!index.isValid() || !hasDataset())
        return false;
    Dataset& d = dataset();
    try {
        // Rows count from 0 and records from 1, so row 0 is record 1.
        if (d.recNo() != index.row() + 1)
            d.setRecNo(index.row() + 1);
        // The question is put only while browsing; a row already being edited or inserted was
        // opened earlier and is not asked about again.
        if (d.state() == Dataset::State::Browse && antesEditar && !antesEditar(d))
            return false;
    } catch (const SilentAbort&) {
        return false;
    }
    return true;
}

void ModeloGradeEditavel::cancelarLinha()
{
    if (!hasDataset())
        return;
    Dataset& d = dataset();
    if (d.state() != Dataset::State::Edit && d.state() != Dataset::State::Insert)
        return;
    try {
        // When set, aoCancelar replaces the plain cancel, so it has to undo the edit itself.
        if (aoCancelar)
            aoCancelar(d);
        else
            d.cancel();
    } catch (const SilentAbort&) {
    }
}

bool ModeloGradeEditavel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    recusada_ = false;
    if (role != Qt::EditRole || !index.isValid() || !hasDataset())
        return false;
    Dataset& d = dataset();
    // Assumed refused until the end is reached, so every early exit below leaves the mark
    // standing.
    recusada_ = true;
    try {
        // Moving away posts the row being edited; the row being edited stays as it is.
        if (d.recNo() != index.row() + 1)
            d.setRecNo(index.row() + 1);
        if (d.state() == Dataset::State::Browse) {
            if (antesEditar && !antesEditar(d))
                return false;
            // antesEditar may have started the edit itself, so the state is read again before edit
            // is called.
            if (d.state() == Dataset::State::Browse)
                d.edit();
            if (aoIniciarEdicao)
                aoIniciarEdicao(d);
        }
        d.field(fieldIndex(index.column())).setAsString(value.toString());
        // An abort while posting also counts as a refusal, although the field has already received
        // the text.
        if (postarAoDigitar)
            d.post();
    } catch (const SilentAbort&) {
        return false;
    } catch (const std::invalid_argument&) {
        return false; // a text the field cannot hold is not taken
    }
    recusada_ = false;
    return true;
}

const Field* CampoAtualDaGrade(const QAbstractItemView* grade)
{
    const auto* modelo = grade ? dynamic_cast<const ModeloGradeEditavel*>(grade->model()) : nullptr;
    // The cast gives null for a view with no model or with another kind of model, so callers may
    // pass any grid, or null.
    if (!modelo || !modelo->hasDataset() || !const_cast<ModeloGradeEditavel*>(modelo)->dataset().active())
        return nullptr;
    return modelo->campo(grade->currentIndex());
}

QString ColunaAtualDaGrade(const QAbstractItemView* grade)
{
    const Field* campo = CampoAtualDaGrade(grade);
    return campo ? campo->name().toLower() : QString();
}
