#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A button of the shared dialogs: its object name, caption, hint and the glyph of the
// global-state form's buttons ("siga32", "saida32", ...). It never takes Enter as the dialog's
// default button: the dialogs decide what Enter does.
QPushButton* BotaoDialogo(QWidget* pai, const QString& nome, const QString& legenda, const QString& dica,
                          const QString& glifo);
