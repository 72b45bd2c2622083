#pragma once

#include <QPoint>
#include <QString>

class QMenu;
class QWidget;

// The pop-up menu of the documents a short reference designates (an activity's `objeto`, a
// payable's or receivable's `documento`). Choosing an entry minimises the calling form and opens
// the document in its own screen.

// Fills `menu` with the entries; false when the reference designates nothing found.
bool MontarMenuModulos(QMenu& menu, const QString& referencia, const QString& empresa, QWidget* formulario);

// The menu at `posicao`, or the user's nickname with " não foi encontrado nenhum documento
// relacionado a [" + the reference + "] !!!".
void VerificarModulosMenu(const QString& referencia, const QString& empresa, QWidget* formulario,
                          QPoint posicao);
