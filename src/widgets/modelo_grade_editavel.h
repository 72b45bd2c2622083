#pragma once

#include "platform/sql/dataset_model.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>

// How a column's cell is typed: its letter case, its mask, its pick list. What is not said here
// follows the field's kind (numbers take the decimal comma, dates their mask, texts their size).
struct EditorColuna
{
    enum class Caixa { Livre, Maiusculas, PrimeiraMaiuscula, Minusculas };
    Caixa caixa = Caixa::Livre;
    QString mascara{};       // an input mask ("99/99/9999"); empty: the field's kind decides
    QStringList lista{};     // a pick list: the cell drops it down
    bool listaLivre = false; // the list also takes a text typed in
    int comprimento = 0;     // at most this many characters; 0: the field's size
};

// A dataset as an editing grid shows it: a typed cell goes through the field's own handlers.
// With postarAoDigitar the row is posted at once (a refused row stays in edit); without it the
// row stays in edit until the screen saves it, as a form whose row is checked as a whole does.
// Its cell editors are those of EditoresGrade.
class ModeloGradeEditavel : public DatasetModel
{
public:
    using DatasetModel::DatasetModel;
    QSet<QString> somenteLeitura; // fields shown but not typed into (lower case)
    bool postarAoDigitar = true;
    // Asked before a browsed row is typed into (a right, a question): false leaves it as stored.
    // A screen whose edit goes through its own handler puts the row in edit here.
    std::function<bool(Dataset&)> antesEditar;
    // Called as a typed cell puts a browsed row in edit, before the value is taken.
    std::function<void(Dataset&)> aoIniciarEdicao;
    // Esc in a cell drops the row's pending edit: the screen's cancel, or the dataset's.
    std::function<void(Dataset&)> aoCancelar;

    // The editor of a field's column (by name, any case).
    void definirEditor(const QString& campo, const EditorColuna& editor);
    // Forgets every column's editor (a grid that shows another table).
    void limparEditores() { editores_.clear(); }
    // The column's editor, completed from its field's kind.
    EditorColuna editor(const QModelIndex& index) const;
    const Field* campo(const QModelIndex& index) const;

    // Moves to the cell's row and asks for its edit; false when refused (the row stays as stored).
    bool iniciarEdicao(const QModelIndex& index);
    // Drops the current row's pending insert or edit.
    void cancelarLinha();
    // Whether the last typed cell was refused (its field's rule, or a text it cannot hold).
    bool ultimaRecusada() const { return recusada_; }
    void esquecerRecusa() { recusada_ = false; }

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QHash<QString, EditorColuna> editores_;
    bool recusada_ = false;
};

class QAbstractItemView;

// The field of an editing grid's current cell (null without one, or while its dataset is closed),
// and its name in lower case (empty then).
const Field* CampoAtualDaGrade(const QAbstractItemView* grade);
QString ColunaAtualDaGrade(const QAbstractItemView* grade);
