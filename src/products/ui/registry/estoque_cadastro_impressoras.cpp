// The printer combos of the registry's fast-food tab.
#include "products/ui/registry/estoque_cadastro.h"

#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

void TEstoqueCadastro::montarImpressorasTarvel()
{
    QStringList impressoras;
    int atual = -1;
    // A machine whose printers cannot be listed still opens the registry: the combos keep
    // what was added and the field can be typed.
    try {
        impressoras = ListaImpressoras();
        atual = PosicaoImpressoraAtual();
    } catch (const std::exception& e) {
        qWarning("Impressoras do fast food: %s", e.what());
    }
    const auto combo = [&](const char* coluna, const char* nome) -> QComboBox* {
        QLineEdit* edit = campo(coluna);
        if (!edit)
            return nullptr;
        // The bound edit becomes the combo's own text, so typing keeps the field's rules.
        auto* c = new QComboBox(edit->parentWidget());
        c->setObjectName(nome);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // A long printer name widens the list, not the page: the registry keeps to the screen.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(30);
        c->addItem("    ");
        c->addItems(impressoras);
        if (QLayout* layout = edit->parentWidget()->layout())
            delete layout->replaceWidget(edit, c);
        const QString texto = edit->text();
        c->setLineEdit(edit);
        if (atual >= 0 && atual + 1 < c->count())
            c->setCurrentIndex(atual + 1);
        edit->setText(texto);
        // A printer chosen from the list is written as if typed.
        connect(c, &QComboBox::activated, this, [this, c, coluna](int) {
            if (!PedirEdicao())
                return;
            principal().fieldByName(coluna).setAsString(c->currentText());
        });
        return c;
    };
    DbImpressora = combo("impressoragourmet", "DbImpressora");
    DbImpressoraRede = combo("impressoragourmetrede", "DbImpressoraRede");
}
