#pragma once

#include "widgets/editores_grade.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

// Types into an editing grid as a clerk does: the first key reaches the grid and opens the
// current cell's box, the next ones go into the box; keys such as Enter, Tab, F3 and Esc go to the
// box while one is open, else to the grid.

// The cell box the grid has open, or null.
inline QWidget* EditorAberto(QAbstractItemView* grade)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : grade->viewport()->findChildren<QWidget*>(EditoresGrade::NomeEditor))
        if (!w->isHidden())
            return w;
    return nullptr;
}

inline QWidget* AlvoDaTecla(QAbstractItemView* grade)
{
    QWidget* alvo = EditorAberto(grade);
    if (auto* combo = qobject_cast<QComboBox*>(alvo); combo && combo->lineEdit())
        return combo->lineEdit();
    return alvo ? alvo : grade;
}

inline void DigitarNaGrade(QAbstractItemView* grade, const QString& texto)
{
    for (const QChar c : texto) {
        if (c.unicode() < 128)
            QTest::keyClicks(AlvoDaTecla(grade), QString(c));
        else // an accented letter: its Latin-1 key, its own text
            QTest::sendKeyEvent(QTest::Click, AlvoDaTecla(grade), Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

inline void TeclaNaGrade(QAbstractItemView* grade, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(AlvoDaTecla(grade), tecla, mods);
}

// Enter until the current column shows `campo` (at most one turn of the row); false when it
// never does.
template <typename NomeCampo>
bool EnterAteColuna(QAbstractItemView* grade, const QString& campo, NomeCampo nome)
{
    for (int i = 0; i <= grade->model()->columnCount(); ++i) {
        if (nome(grade->currentIndex().column()).compare(campo, Qt::CaseInsensitive) == 0)
            return true;
        TeclaNaGrade(grade, Qt::Key_Return);
    }
    return false;
}
