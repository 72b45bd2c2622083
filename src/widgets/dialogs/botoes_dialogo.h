#pragma once

#include <QString>

class QDialog;
class QFormLayout;
class QPushButton;
class QWidget;

// A button of the shared dialogs: its object name, caption, hint and the glyph of the
// global-state form's buttons ("siga32", "saida32", ...). It never takes Enter as the dialog's
// default button: the dialogs decide what Enter does.
QPushButton* BotaoDialogo(QWidget* pai, const QString& nome, const QString& legenda, const QString& dica,
                          const QString& glifo);

// The "Siga" and "Saída" buttons of a picking dialog; Saída leaves the dialog, what Siga does is
// the dialog's own.
void BotoesSigaSaida(QDialog* janela, QPushButton*& siga, QPushButton*& saida);
// The buttons side by side as the last row of a dialog's form.
void LinhaDeBotoes(QFormLayout* forma, QPushButton* primeiro, QPushButton* segundo);
// Enter in `caixa` presses `siga` at once, as a confirmation, instead of moving on to the next
// control; Enter while the box's list is open still picks from the list.
void EnterConfirma(QWidget* caixa, QPushButton* siga);
