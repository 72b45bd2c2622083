// The tax amounts of the registry's taxes tab.
#include "products/ui/registry/estoque_cadastro.h"

#include "products/lookups/consultas_fiscais.h"
#include "products/record/campos_calculados.h"

#include "core/services/progresso.h"
#include "core/session/globais.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <tuple>

void TEstoqueCadastro::montarImpostos()
{
    QWidget* aba = pagina("PgImposto");
    if (!aba)
        return;
    // One row per tax, in this order, under its own caption and label: its percentage and its
    // money value on the sale price, read-only. The fiscal settings may rename the labels from
    // "Suframa" on (`CarregaLabelImposto`).
    static const std::tuple<const char*, const char*, const char*> linhas[] = {
        {"LbImp01", "% Icms", "icms"},
        {"LbImp02", "% Redução icms", "reducaobase"},
        {"LbImp03", "MVA", "mva"},
        {"LbImp04", "ISS", "iss"},
        {"LbImp05", "PIS", "pis"},
        {"LbImp06", "Cofins", "cofins"},
        {"LbImp07", "% red Icms subs", "reducaoicmssubstituicao"},
        {"LbImp08", "Suframa", "suframa"},
        {"LbImp09", "IPI %", "ipi"},
        {"LbImp10", "IRPJ", "irpj"},
        {"LbImp11", "CSSL", "cssl"},
        {"LbImp12", "UEA", "uea"},
        {"LbImp13", "% FMPES", "fmpes"},
        {"LbImp14", "% Créd estímulo", "creditoestimulo"},
        {"LbImp15", "% FTI", "imp_fti"},
        {"LbImp27", "% Extra 1", "imp_ext01"},
        {"LbImp28", "% Extra 2", "imp_ext02"},
        {"LbImp29", "% Extra3", "imp_ext03"},
        {"LbImp30", "% Extra 4", "imp_ext04"},
    };
    const auto calculadoDe = [](const char* percentual) -> const char* {
        for (const auto& [calculado, taxa] : ImpostosCalculados)
            if (QString(taxa) == percentual)
                return calculado;
        return nullptr;
    };
    auto* grade = new QWidget(aba);
    grade->setObjectName("GradeImpostos");
    auto* layout = new QGridLayout(grade);
    int linha = 0;
    QLineEdit* ultima = nullptr;
    for (const auto& [rotulo, texto, percentual] : linhas) {
        const char* calculado = calculadoDe(percentual);
        if (!calculado || !principal().findField(calculado) || !principal().findField(percentual))
            continue;
        auto* legenda = new QLabel(QString::fromUtf8(texto), grade);
        legenda->setObjectName(rotulo);
        // A percentage another tab shows too is edited here through a second box on the same
        // field; one shown only here is the box the messages and the keys reach.
        QLineEdit* taxa = new QLineEdit(grade);
        const bool outraAba = campo(percentual) != nullptr;
        taxa->setObjectName(QString(outraAba ? "DbImp" : "Db") + percentual);
        if (!outraAba)
            campos_.insert(percentual, taxa);
        ligarCampo(taxa, principal(), percentual);
        auto* valor = new QLineEdit(grade);
        valor->setObjectName(QString("Db") + calculado);
        valor->setReadOnly(true);
        valor->setFocusPolicy(Qt::NoFocus);
        ligarCampo(valor, principal(), calculado);
        layout->addWidget(legenda, linha, 0);
        layout->addWidget(taxa, linha, 1);
        layout->addWidget(valor, linha, 2);
        ++linha;
        ultima = taxa;
    }
    if (ultima)
        VoltaDbgrid(ultima);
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
