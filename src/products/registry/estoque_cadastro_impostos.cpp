// The tax amounts of the registry's taxes tab.
#include "products/registry/estoque_cadastro.h"

#include "products/record/campos_calculados.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <utility>

// Builds the grid by walking ImpostosCalculados, whose pairs name an amount field and its
// percentage field. A pair gets a row only when the main dataset has both fields, so the pairs can
// list more taxes than a given database holds. If the tab page does not exist, nothing is built
// and nothing is connected.
void TEstoqueCadastro::montarImpostos()
{
    QWidget* aba = pagina("PgImposto");
    if (!aba)
        return;
    // One row per tax: its percentage and its money value on the sale price, read-only.
    static const std::pair<const char*, const char*> legendas[] = {
        {"icms", "% Icms"},
        {"reducaobase", "% Redução icms"},
        {"mva", "MVA"},
        {"iss", "ISS"},
        {"pis", "PIS"},
        {"cofins", "Cofins"},
        {"reducaoicmssubstituicao", "% red Icms subs"},
        {"suframa", "Suframa"},
        {"ipi", "IPI %"},
        {"irpj", "IRPJ"},
        {"cssl", "CSSL"},
        {"uea", "UEA"},
        {"fmpes", "% FMPES"},
        {"creditoestimulo", "% Créd estímulo"},
        {"imp_fti", "% FTI"},
        {"imp_ext01", "% Extra 1"},
        {"imp_ext02", "% Extra 2"},
        {"imp_ext03", "% Extra3"},
        {"imp_ext04", "% Extra 4"},
    };
    // Falls back to the column name itself, so a pair added to ImpostosCalculados without a
    // caption here still gets a label that tells it apart.
    const auto legendaDe = [](const char* percentual) {
        for (const auto& [coluna, texto] : legendas)
            if (QString(coluna) == percentual)
                return QString::fromUtf8(texto);
        return QString(percentual);
    };
    auto* grade = new QWidget(aba);
    grade->setObjectName("GradeImpostos");
    auto* layout = new QGridLayout(grade);
    int linha = 0;
    for (const auto& [calculado, percentual] : ImpostosCalculados) {
        if (!principal().findField(calculado) || !principal().findField(percentual))
            continue;
        auto* legenda = new QLabel(legendaDe(percentual), grade);
        legenda->setObjectName(QString("LbImp") + calculado);
        // The edit is reused only when it sits directly on this tab. One on another tab has to
        // stay there, since a widget has a single parent.
        QLineEdit* taxa = campo(percentual);
        if (!taxa || taxa->parentWidget() != aba) {
            // A percentage kept on another tab is edited here too, through the same field.
            taxa = new QLineEdit(grade);
            taxa->setObjectName(QString("DbImp") + percentual);
            ligarCampo(taxa, principal(), percentual);
        }
        auto* valor = new QLineEdit(grade);
        valor->setObjectName(QString("Db") + calculado);
        valor->setReadOnly(true);
        // Without focus the amount is skipped by the Tab key, so typing goes from one percentage
        // to the next.
        valor->setFocusPolicy(Qt::NoFocus);
        ligarCampo(valor, principal(), calculado);
        layout->addWidget(legenda, linha, 0);
        // A percentage edit already laid out on the tab keeps its place, and column 1 of its row
        // stays empty.
        if (taxa->parentWidget() == grade)
            layout->addWidget(taxa, linha, 1);
        layout->addWidget(valor, linha, 2);
        // Counts only the rows really added, so a skipped tax leaves no gap in the grid.
        ++linha;
    }
    // The cast is not checked at run time: the tab page must already have a QGridLayout when this
    // runs.
    static_cast<QGridLayout*>(aba->layout())->addWidget(grade, 60, 0, 1, 6);
    // The amounts are worked out while the tab is shown and emptied when it is left.
    arquivos_->abaImpostosAtiva = [this] { return Pagina->currentWidget() == pagina("PgImposto"); };
    // Recalculates on every change of tab, on entering and on leaving alike, because the test
    // above only answers whether the tab is shown and starts no calculation itself. A closed
    // dataset is left alone.
    connect(Pagina, &QTabWidget::currentChanged, this, [this](int) {
        if (principal().active())
            principal().recalculate();
    });
}
