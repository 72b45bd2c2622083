/*
 * Builds a hidden panel of booklet print options and shows or hides its printer row to suit the
 * chosen kind. The constructor creates the widgets, ties the kind list to CbTipoCarneClick and
 * makes the panel the event filter of the printer list, whose Enter and Esc become clicks on the
 * two buttons. The panel prints nothing itself; the work is left to whoever connects to those
 * buttons.
 */
#include "account/ui/painel_carne.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPainelCarne::TPainelCarne(QWidget* parent) : QGroupBox("Escolha o Tipo do Carnê", parent)
{
    setObjectName("PnTipoCarne");
    auto* f = new QFormLayout(this);
    CbTipoCarne = new QComboBox(this);
    CbTipoCarne->setObjectName("CbTipoCarne");
    CbTipoCarne->addItems(TiposCarne());
    f->addRow(CbTipoCarne);
    LbNomeImpressora = new QLabel("Escolha a Impressora", this);
    NomeImpressora = new QComboBox(this);
    NomeImpressora->setObjectName("NomeImpressora");
    NomeImpressora->installEventFilter(this);
    f->addRow(LbNomeImpressora, NomeImpressora);
    CarneEmissao = new QLineEdit(this);
    CarneEmissao->setObjectName("CarneEmissao");
    // With this mask a blank field's text() is "//", not an empty string, so an isEmpty() test
    // does not detect it.
    CarneEmissao->setInputMask("99/99/9999");
    CarneVenda = new QLineEdit(this);
    CarneVenda->setObjectName("CarneVenda");
    f->addRow("  Emissão :", CarneEmissao);
    f->addRow(" Venda :", CarneVenda);
    auto* botoes = new QHBoxLayout;
    SigaImprimeCarne = new QPushButton("Enter", this);
    SigaImprimeCarne->setObjectName("SigaImprimeCarne");
    SigaImprimeCarne->setToolTip("Executar");
    SaidaImprimeCarne = new QPushButton("Esc", this);
    SaidaImprimeCarne->setObjectName("SaidaImprimeCarne");
    botoes->addWidget(SigaImprimeCarne);
    botoes->addWidget(SaidaImprimeCarne);
    f->addRow(botoes);
    // Connected last because addItems already moves the index from -1 to 0, and a handler run at
    // that point would use the printer label and list before they exist. Index 0 keeps the printer
    // row, which matches the state just built.
    connect(CbTipoCarne, &QComboBox::currentIndexChanged, this, [this] { CbTipoCarneClick(); });
    hide();
}

const QStringList& TPainelCarne::TiposCarne()
{
    static const QStringList tipos{"Carnê Formulário Pré-Impresso Padrão Nivaro",
                                   "Carnê Formulário Pré-Impresso Configuravel", "Carnê Impressão Completa",
                                   "Carnê completo com código de barras do cliente"};
    return tipos;
}

void TPainelCarne::CbTipoCarneClick()
{
    // The configurable booklet is found by its position, 1, in TiposCarne, so reordering that list
    // would hide the printer for another kind.
    const bool impressora = CbTipoCarne->currentText() != TiposCarne().at(1);
    LbNomeImpressora->setVisible(impressora);
    NomeImpressora->setVisible(impressora);
}

bool TPainelCarne::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter in the printer list confirms the panel, Esc leaves it; other keys move through the list.
    if (objeto == NomeImpressora && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            SigaImprimeCarne->click();
        else if (tecla == Qt::Key_Escape)
            SaidaImprimeCarne->click();
        else
            return QGroupBox::eventFilter(objeto, evento);
        return true;
    }
    return QGroupBox::eventFilter(objeto, evento);
}
