/*
 * Builds a small modal dialog that takes a two-character machine code and stores it in the global
 * CodigoMaquina. The constructor ties the confirm button to the field's validator; Executar shows
 * the dialog and writes the global only after an accepted, complete code, so cancelling leaves the
 * earlier value as it was.
 */
#include "admin/frm_escolher_maquina.h"

#include "core/session/globais.h"
#include "platform/ui/dialog_service.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmEscolherMaquina::TFrmEscolherMaquina(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Número da máquina");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Informe o número desta máquina (uma letra e um dígito, ex.: a0):", this));
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName("EdCodigo");
    EdCodigo->setMaxLength(2);
    EdCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z][0-9]"), EdCodigo));
    layout->addWidget(EdCodigo);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Ok)->setText("Confirmar");
    botoes->button(QDialogButtonBox::Cancel)->setText("Cancelar");
    // The field starts empty and textChanged has not fired yet, so the button must be disabled by
    // hand. Typing "a" is still incomplete; "a0" enables it.
    botoes->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(EdCodigo, &QLineEdit::textChanged, this, [this, botoes] {
        botoes->button(QDialogButtonBox::Ok)->setEnabled(EdCodigo->hasAcceptableInput());
    });
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
}

bool TFrmEscolherMaquina::Executar()
{
    TFrmEscolherMaquina janela;
    if (ExecModal(janela) != QDialog::Accepted || !janela.EdCodigo->hasAcceptableInput())
        return false;
    // The validator takes either case, so "A0" is stored as "a0" to keep one spelling per machine.
    CodigoMaquina = janela.EdCodigo->text().toLower();
    return true;
}
