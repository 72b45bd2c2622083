// The tax amounts of the registry's taxes tab.
#include "products/ui/registry/estoque_cadastro.h"

#include "products/lookups/consultas_fiscais.h"
#include "products/record/campos_calculados.h"

#include "core/services/progresso.h"
#include "core/session/globais.h"

#include <QGridLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

void TEstoqueCadastro::montarImpostos()
{
    QWidget* aba = pagina("PgImposto");
    if (!aba)
        return;
    // One row per tax: its percentage and its money value on the sale price, read-only.
    // Each tax keeps the caption its own tab gives it (PIS and Cofins: the calculation tab's).
    const auto legendaDe = [this](const char* percentual) {
        if (legendas_.contains(percentual))
            return legendas_.value(percentual);
        if (QString(percentual) == "pis")
            return QString("PIS");
        if (QString(percentual) == "cofins")
            return QString("Cofins");
        return QString(percentual);
    };
    // The rows whose captions the fiscal settings may rename carry the names those settings use.
    static const QHash<QString, QString> rotulosConfiguraveis{{"suframa", "LbImp08"},
                                                              {"cssl", "LbImp11"},
                                                              {"uea", "LbImp12"},
                                                              {"fmpes", "LbImp13"},
                                                              {"creditoestimulo", "LbImp14"},
                                                              {"imp_fti", "LbImp15"},
                                                              {"imp_ext01", "LbImp27"},
                                                              {"imp_ext02", "LbImp28"},
                                                              {"imp_ext03", "LbImp29"},
                                                              {"imp_ext04", "LbImp30"}};
    auto* grade = new QWidget(aba);
    grade->setObjectName("GradeImpostos");
    auto* layout = new QGridLayout(grade);
    int linha = 0;
    for (const auto& [calculado, percentual] : ImpostosCalculados) {
        if (!principal().findField(calculado) || !principal().findField(percentual))
            continue;
        auto* legenda = new QLabel(legendaDe(percentual), grade);
        legenda->setObjectName(rotulosConfiguraveis.value(percentual, QString("LbImp") + calculado));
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
        valor->setFocusPolicy(Qt::NoFocus);
        ligarCampo(valor, principal(), calculado);
        layout->addWidget(legenda, linha, 0);
        if (taxa->parentWidget() == grade)
            layout->addWidget(taxa, linha, 1);
        layout->addWidget(valor, linha, 2);
        ++linha;
    }
    BtCapturarImposto = new QPushButton("Capturar imposto", aba);
    BtCapturarImposto->setObjectName("BtCapturarImposto");
    connect(BtCapturarImposto, &QPushButton::clicked, this, [this] { CapturarImpostoClick(); });
    layout->addWidget(BtCapturarImposto, linha, 0, 1, 3);
    static_cast<QGridLayout*>(aba->layout())->addWidget(grade, 60, 0, 1, 6);
    // The amounts are worked out while the tab is shown and emptied when it is left.
    arquivos_->abaImpostosAtiva = [this] { return Pagina->currentWidget() == pagina("PgImposto"); };
    connect(Pagina, &QTabWidget::currentChanged, this, [this](int) {
        if (Pagina->currentWidget() == pagina("PgImposto"))
            CarregaLabelImposto();
        if (principal().active())
            principal().recalculate();
    });
}

void TEstoqueCadastro::CarregaLabelImposto()
{
    // The button's hint tells that the captions have been read.
    if (!BtCapturarImposto || !BtCapturarImposto->toolTip().isEmpty())
        return;
    MostrarAlerta("Aguarde um instante...", 0);
    BtCapturarImposto->setToolTip("Capturar impostos da configuração");
    BtCapturarImposto->setIcon(QIcon(CaminhoSistema("bmp/captura.bmp")));
    for (const auto& [rotulo, legenda] : LegendasImposto())
        if (auto* label = findChild<QLabel*>(rotulo)) {
            // An empty caption hides the label; its fields stay.
            label->setVisible(!legenda.trimmed().isEmpty());
            if (!legenda.trimmed().isEmpty())
                label->setText(legenda);
        }
    MostrarAlerta({}, 0);
}
