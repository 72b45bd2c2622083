/*
 * Gives lookups and pickers one way to read and write their target, be it a widget, a dataset
 * field or a connection named by a word.
 */
#include "widgets/dialogs/alvo_texto.h"

#include "core/config/settings_files.h"
#include "core/db/qv_db.h"
#include "platform/sql/dataset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

QString TextoDoControle(const QWidget* controle)
{
    if (!controle)
        return {};
    if (auto* edit = qobject_cast<const QLineEdit*>(controle))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(controle))
        return combo->currentText();
    return controle->property("text").toString();
}

// A fixed combo can only select an entry it already has: for text not in its list findText returns
// -1, which clears the selection.
void DefinirTextoControle(QWidget* controle, const QString& texto)
{
    if (!controle)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(controle))
        edit->setText(texto);
    else if (auto* combo = qobject_cast<QComboBox*>(controle); combo && combo->isEditable())
        combo->setEditText(texto);
    else if (combo)
        combo->setCurrentIndex(combo->findText(texto));
    else
        controle->setProperty("text", texto);
}

// The word's case is ignored, and an empty or unknown word gives the shared connection.
Connection* ConexaoDaPalavra(const QString& palavra)
{
    TQvDb& db = QvDbGlobal();
    const QString p = palavra.toLower();
    if (p == "tmp")
        return &ConexaoLocalOuRede(db.Tmp, db.Rede);
    if (p == "local" || p == "nivarolocal")
        return &ConexaoLocalOuRede(db.Local, db.Rede);
    return &db.Rede;
}

// Looked up on each call, so it follows the dataset's present fields.
Field* CampoAlvo::campo() const
{
    return dataset && !nome.isEmpty() ? dataset->findField(nome) : nullptr;
}
